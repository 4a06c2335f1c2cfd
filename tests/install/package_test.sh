#!/usr/bin/env bash
# Builds the Debian package, installs it into a temporary root with dpkg, checks the
# program, its desktop entry, metainfo and icons there, validates them, and removes it.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log") ||
    { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/package/quorvel_*.deb)
echo "package: $(basename "$deb")"
dpkg-deb --info "$deb" | grep -E 'Package|Version|Depends'

root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg() { command dpkg --root="$root" --force-not-root --force-depends --force-script-chrootless \
    --log=/dev/null "$@"; }

dpkg --install "$deb"
for file in usr/bin/quorvel \
    usr/share/applications/quorvel.desktop \
    usr/share/metainfo/org.quorvel.Quorvel.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/quorvel.svg \
    usr/share/icons/hicolor/48x48/apps/quorvel.png \
    usr/share/icons/hicolor/256x256/apps/quorvel.png; do
    [ -s "$root/$file" ] || { echo "missing after install: /$file"; exit 1; }
done
[ -x "$root/usr/bin/quorvel" ] || { echo "/usr/bin/quorvel is not executable"; exit 1; }
grep -qx 'Exec=quorvel' "$root/usr/share/applications/quorvel.desktop"
grep -qx 'Icon=quorvel' "$root/usr/share/applications/quorvel.desktop"
desktop-file-validate "$root/usr/share/applications/quorvel.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.quorvel.Quorvel.metainfo.xml"

dpkg --purge quorvel
left=$(find "$root" -type f -not -path "$root/var/lib/dpkg/*")
[ -z "$left" ] || { echo "left after removal:"; echo "$left"; exit 1; }
echo "installed and removed cleanly"
