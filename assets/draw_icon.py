#!/usr/bin/python3
"""Draws Quorvel's application icon: a glass tank with water, sand, a plant and
one fish.

The design lives once, as a list of shapes on a 256 x 256 grid.  From it this
script writes
  assets/quorvel.svg                                  the scalable icon, and
  assets/icons/hicolor/<N>x<N>/apps/quorvel.png       for N = 16 ... 256,
rendering the PNGs with PIL (drawn large, then reduced with a box filter).
The small sizes leave out the fine details and keep every outline at least one
pixel wide, so the tank still reads at 16 x 16.  The main edges lie on a
16-unit grid, which puts them on whole pixels at 16, 32, 64, 128 and 256.

Needs Debian's python3-pil.  Run:  /usr/bin/python3 assets/draw_icon.py
"""

import os

from PIL import Image, ImageChops, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
SVG_OUT = os.path.join(HERE, "quorvel.svg")
PNG_DIR = os.path.join(HERE, "icons", "hicolor")
SIZES = (16, 24, 32, 48, 64, 128, 256)

GRID = 256

# colours
FRAME = "#1b2a38"
AIR = "#e4f5fb"
WATER_TOP = "#62cdee"
WATER_BOTTOM = "#126aa8"
SAND_TOP = "#ecc981"
SAND_BOTTOM = "#c49a52"
PLANT = "#3bab4a"
PLANT_DARK = "#25803a"
FISH_TOP = "#ffa040"
FISH_BOTTOM = "#ee6410"
FIN = "#e2560a"
BAND = "#ffffff"
STONE = "#7f8890"
EYE = "#ffffff"
PUPIL = "#1b2a38"

# the tank on the grid
TANK_L, TANK_R = 16, 240
TANK_T, TANK_B = 48, 224
RIM = 16                    # height of the dark top rim and of the base
AIR_B = 80                  # water surface


def wall_width(size):
    """Side walls: 8 grid units, but never thinner than one pixel."""
    return max(8.0, GRID / size)


def snap(v, size):
    """The grid value nearest to v that falls on a pixel edge at this size."""
    px = GRID / size
    return round(v / px) * px


# --------------------------------------------------------------------------
# paths: lists of ("M", x, y), ("L", x, y), ("C", x1, y1, x2, y2, x, y), ("Z",)


def path_to_svg(path):
    out = []
    for cmd in path:
        if cmd[0] == "Z":
            out.append("Z")
        else:
            out.append(cmd[0] + " " + " ".join(_num(v) for v in cmd[1:]))
    return " ".join(out)


def _num(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def path_to_polygon(path, k, steps=24):
    pts = []
    cur = (0.0, 0.0)
    for cmd in path:
        if cmd[0] in ("M", "L"):
            cur = (cmd[1], cmd[2])
            pts.append(cur)
        elif cmd[0] == "C":
            x0, y0 = cur
            x1, y1, x2, y2, x3, y3 = cmd[1:]
            for i in range(1, steps + 1):
                t = i / steps
                u = 1 - t
                pts.append((u**3 * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t**3 * x3,
                            u**3 * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t**3 * y3))
            cur = (x3, y3)
    return [(x * k, y * k) for x, y in pts]


# --------------------------------------------------------------------------
# the design


def sand_path(left, right, floor):
    return [("M", left, 190),
            ("C", 64, 180, 104, 196, 144, 190),
            ("C", 176, 185, 208, 182, right, 188),
            ("L", right, floor), ("L", left, floor), ("Z",)]


PLANT_LEAVES = [
    [("M", 44, 196), ("C", 30, 160, 36, 128, 46, 108), ("C", 52, 140, 56, 170, 52, 196), ("Z",)],
    [("M", 50, 196), ("C", 56, 164, 66, 142, 78, 132), ("C", 74, 160, 66, 182, 58, 198), ("Z",)],
]
PLANT_SMALL = [[("M", 36, 196), ("L", 44, 116), ("L", 56, 196), ("Z",)]]

FISH_TAIL = [("M", 166, 140), ("L", 210, 110), ("C", 202, 128, 202, 152, 210, 170), ("Z",)]
FISH_DORSAL = [("M", 104, 118), ("C", 116, 94, 144, 96, 160, 124), ("Z",)]
FISH_ANAL = [("M", 128, 160), ("C", 140, 174, 152, 172, 160, 156), ("Z",)]
FISH_BAND = [("M", 118, 113), ("C", 129, 126, 129, 154, 118, 167),
             ("C", 110, 154, 110, 126, 118, 113), ("Z",)]
REFLECTION = [("M", 184, 80), ("L", 208, 80), ("L", 176, 176), ("L", 152, 176), ("Z",)]


def shapes(size):
    """Everything to draw at this pixel size, back to front.

    Each entry is (kind, data, paint) where paint is a colour, or a
    ("grad", top colour, bottom colour, y0, y1) vertical gradient, plus an
    opacity.
    """
    tank = tuple(snap(v, size) for v in (TANK_L, TANK_T, TANK_R, TANK_B))
    px = GRID / size
    wall = max(px, snap(wall_width(size), size))
    inner_l, inner_r = tank[0] + wall, tank[2] - wall
    air_t, air_b = snap(TANK_T + RIM, size), snap(AIR_B, size)
    floor = snap(TANK_B - RIM, size)
    big = size >= 32
    out = []
    # soft floor shadow under the tank
    if size >= 48:
        out.append(("ellipse", (24, 220, 232, 240), "#000000", 0.18))
    # dark frame: rim, walls and base in one rounded block
    out.append(("rrect", tank + (10 if big else 0,), FRAME, 1.0))
    # air gap under the rim, then the water
    out.append(("rect", (inner_l, air_t, inner_r, air_b), AIR, 1.0))
    out.append(("rect", (inner_l, air_b, inner_r, floor),
                ("grad", WATER_TOP, WATER_BOTTOM, air_b, floor), 1.0))
    if size >= 48:
        # light band on the water surface
        out.append(("rect", (inner_l, air_b, inner_r, air_b + 5), "#ffffff", 0.55))
    # plant
    if size >= 24:
        leaves = PLANT_LEAVES if big else PLANT_SMALL
        for i, leaf in enumerate(leaves):
            out.append(("path", leaf, PLANT if i == 0 else PLANT_DARK, 1.0))
    # sand and a stone
    out.append(("path", sand_path(inner_l, inner_r, floor),
                ("grad", SAND_TOP, SAND_BOTTOM, 182, floor), 1.0))
    if big:
        out.append(("ellipse", (182, 176, 222, 202), STONE, 1.0))
        out.append(("ellipse", (190, 179, 206, 187), "#b4bcc2", 0.8))
    # bubbles
    if size >= 48:
        for (cx, cy, r) in ((80, 116, 6), (72, 98, 5)):
            out.append(("ring", (cx, cy, r, 2.5), "#ffffff", 0.9))
    # the fish, facing left
    out.append(("path", FISH_TAIL, FIN, 1.0))
    if big:
        out.append(("path", FISH_DORSAL, FIN, 1.0))
        out.append(("path", FISH_ANAL, FIN, 1.0))
    body = (76, 110, 172, 168) if size >= 24 else (80, 112, 176, 160)
    out.append(("ellipse", body, ("grad", FISH_TOP, FISH_BOTTOM, body[1], body[3]), 1.0))
    if big:
        out.append(("path", FISH_BAND, BAND, 1.0))
    if size >= 24:
        out.append(("ellipse", (88, 124, 106, 142), EYE, 1.0))
        out.append(("ellipse", (91, 128, 101, 138), PUPIL, 1.0))
    else:
        out.append(("rect", (96, 128, 112, 144), PUPIL, 1.0))
    # reflection on the front glass
    if big:
        out.append(("path", REFLECTION, "#ffffff", 0.16))
    return out


# --------------------------------------------------------------------------
# SVG


def svg_paint(paint, ids):
    if isinstance(paint, tuple):
        key = paint[1:]
        if key not in ids:
            ids[key] = "g%d" % (len(ids) + 1)
        return "url(#%s)" % ids[key]
    return paint


def write_svg():
    ids = {}
    body = []
    for kind, data, paint, opacity in shapes(GRID):
        fill = svg_paint(paint, ids)
        op = "" if opacity == 1.0 else ' fill-opacity="%s"' % _num(opacity)
        if kind == "rect":
            x0, y0, x1, y1 = data
            body.append('  <rect x="%s" y="%s" width="%s" height="%s" fill="%s"%s/>'
                        % (_num(x0), _num(y0), _num(x1 - x0), _num(y1 - y0), fill, op))
        elif kind == "rrect":
            x0, y0, x1, y1, r = data
            body.append('  <rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"%s/>'
                        % (_num(x0), _num(y0), _num(x1 - x0), _num(y1 - y0), _num(r), fill, op))
        elif kind == "ellipse":
            x0, y0, x1, y1 = data
            body.append('  <ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"%s/>'
                        % (_num((x0 + x1) / 2), _num((y0 + y1) / 2), _num((x1 - x0) / 2),
                           _num((y1 - y0) / 2), fill, op))
        elif kind == "ring":
            cx, cy, r, w = data
            sop = "" if opacity == 1.0 else ' stroke-opacity="%s"' % _num(opacity)
            body.append('  <circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="%s"%s/>'
                        % (_num(cx), _num(cy), _num(r - w / 2), fill, _num(w), sop))
        elif kind == "path":
            body.append('  <path d="%s" fill="%s"%s/>' % (path_to_svg(data), fill, op))
    defs = []
    for (top, bottom, y0, y1), gid in ids.items():
        defs.append('    <linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="0" y1="%s" x2="0" y2="%s">\n'
                    '      <stop offset="0" stop-color="%s"/>\n'
                    '      <stop offset="1" stop-color="%s"/>\n'
                    '    </linearGradient>' % (gid, _num(y0), _num(y1), top, bottom))
    text = ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<!-- Quorvel application icon: a glass tank with one fish. '
            'Written by assets/draw_icon.py. -->\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">\n'
            '  <title>Quorvel</title>\n'
            '  <defs>\n' + "\n".join(defs) + '\n  </defs>\n'
            + "\n".join(body) + '\n</svg>\n')
    with open(SVG_OUT, "w", encoding="utf-8") as f:
        f.write(text)
    print("wrote", SVG_OUT)


# --------------------------------------------------------------------------
# PNG


def rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def paint_layer(paint, opacity, canvas, k):
    if isinstance(paint, tuple):
        _, top, bottom, y0, y1 = paint
        c0, c1 = rgb(top), rgb(bottom)
        layer = Image.new("RGBA", (canvas, canvas))
        d = ImageDraw.Draw(layer)
        for y in range(canvas):
            t = min(1.0, max(0.0, (y / k - y0) / (y1 - y0)))
            d.line([(0, y), (canvas, y)],
                   fill=tuple(int(round(a + (b - a) * t)) for a, b in zip(c0, c1)) + (255,))
    else:
        layer = Image.new("RGBA", (canvas, canvas), rgb(paint) + (255,))
    return layer, int(round(255 * opacity))


def render_png(size):
    factor = max(4, 1024 // size)
    canvas = size * factor
    k = canvas / GRID
    img = Image.new("RGBA", (canvas, canvas), (0, 0, 0, 0))
    for kind, data, paint, opacity in shapes(size):
        mask = Image.new("L", (canvas, canvas), 0)
        md = ImageDraw.Draw(mask)
        if kind == "rect":
            x0, y0, x1, y1 = data
            md.rectangle([x0 * k, y0 * k, x1 * k - 1, y1 * k - 1], fill=255)
        elif kind == "rrect":
            x0, y0, x1, y1, r = data
            md.rounded_rectangle([x0 * k, y0 * k, x1 * k - 1, y1 * k - 1], radius=r * k, fill=255)
        elif kind == "ellipse":
            x0, y0, x1, y1 = data
            md.ellipse([x0 * k, y0 * k, x1 * k - 1, y1 * k - 1], fill=255)
        elif kind == "ring":
            cx, cy, r, w = data
            md.ellipse([(cx - r) * k, (cy - r) * k, (cx + r) * k, (cy + r) * k], fill=255)
            ri = r - w
            md.ellipse([(cx - ri) * k, (cy - ri) * k, (cx + ri) * k, (cy + ri) * k], fill=0)
        elif kind == "path":
            md.polygon(path_to_polygon(data, k), fill=255)
        layer, alpha = paint_layer(paint, opacity, canvas, k)
        layer.putalpha(ImageChops.multiply(mask, Image.new("L", mask.size, alpha)))
        img.alpha_composite(layer)
    out = img.resize((size, size), Image.BOX)
    path = os.path.join(PNG_DIR, "%dx%d" % (size, size), "apps", "quorvel.png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    out.save(path, optimize=True)
    print("wrote", path, out.size, out.mode)


def main():
    write_svg()
    for size in SIZES:
        render_png(size)


if __name__ == "__main__":
    main()
