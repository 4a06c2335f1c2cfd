#!/usr/bin/python3
"""Draws assets/splash.png, the picture shown while Quorvel starts.

The upper half is a planted aquarium with a community of fish, the lower half
is white and carries the program name and the maker's mark.  Everything is
drawn at four times the final size and scaled down, which gives smooth edges.
All random choices come from fixed seeds, so the output is the same on every
run.

Needs Debian's python3-pil and the fonts-urw-base35 and fonts-dejavu-core
packages.  Run:  /usr/bin/python3 assets/draw_splash.py
"""

import math
import os
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "splash.png")

W, H = 251, 323          # final size
SCENE_H = 162            # rows 0..161 hold the aquarium
S = 4                    # supersampling factor
BW, BH = W * S, H * S
SW, SH = BW, SCENE_H * S

SCRIPT_FONTS = [
    "/usr/share/fonts/opentype/urw-base35/Z003-MediumItalic.otf",
    "/usr/share/fonts/type1/urw-base35/Z003-MediumItalic.t1",
]
SANS_FONTS = [
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
]
SANS_BOLD_FONTS = [
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
]


def load_font(paths, size):
    for path in paths:
        if os.path.exists(path):
            return ImageFont.truetype(path, size)
    raise SystemExit("missing font, tried: " + ", ".join(paths))


def lerp(a, b, t):
    return a + (b - a) * t


def mix(c1, c2, t):
    return tuple(int(round(lerp(a, b, t))) for a, b in zip(c1, c2))


def darker(colour, f):
    return tuple(max(0, int(c * f)) for c in colour[:3])


def lighter(colour, f):
    return tuple(min(255, int(c + (255 - c) * f)) for c in colour[:3])


def bezier(p0, p1, p2, p3, n):
    pts = []
    for i in range(n + 1):
        t = i / n
        u = 1 - t
        x = u**3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t**3 * p3[0]
        y = u**3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t**3 * p3[1]
        pts.append((x, y))
    return pts


def ribbon(centre, widths):
    """Polygon around a centre line, with the given half width per point."""
    left, right = [], []
    n = len(centre)
    for i, (x, y) in enumerate(centre):
        x0, y0 = centre[max(0, i - 1)]
        x1, y1 = centre[min(n - 1, i + 1)]
        dx, dy = x1 - x0, y1 - y0
        d = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / d, dx / d
        w = widths[i]
        left.append((x + nx * w, y + ny * w))
        right.append((x - nx * w, y - ny * w))
    return left + right[::-1]


def new_layer(w=SW, h=SH):
    return Image.new("RGBA", (w, h), (0, 0, 0, 0))


# --------------------------------------------------------------------------
# water, light and sand


def sand_line(x):
    """Top of the substrate at scene x (4x pixels): a gentle slope with ripples."""
    u = x / SW
    base = SH - 23 * S - 7 * S * u + 5 * S * math.sin(u * 5.1 + 0.7)
    return base + 1.2 * S * math.sin(u * 31.0)


def draw_water(scene):
    top = (150, 226, 236)
    mid = (40, 158, 186)
    bottom = (12, 78, 112)
    d = ImageDraw.Draw(scene)
    for y in range(SH):
        t = y / (SH - 1)
        if t < 0.55:
            c = mix(top, mid, t / 0.55)
        else:
            c = mix(mid, bottom, (t - 0.55) / 0.45)
        d.line([(0, y), (SW, y)], fill=c + (255,))


def draw_light_rays(scene, rng):
    rays = new_layer()
    d = ImageDraw.Draw(rays)
    for _ in range(9):
        x = rng.uniform(-0.1, 1.05) * SW
        w_top = rng.uniform(6, 16) * S
        w_bot = w_top * rng.uniform(2.2, 3.4)
        slant = 0.35 * SH
        a = rng.randint(40, 70)
        d.polygon(
            [(x, -4), (x + w_top, -4), (x + w_top + slant + w_bot, SH), (x + slant, SH)],
            fill=(255, 255, 235, a),
        )
    rays = rays.filter(ImageFilter.GaussianBlur(5 * S))
    # fade the rays out with depth
    fade = Image.new("L", (SW, SH))
    fd = ImageDraw.Draw(fade)
    for y in range(SH):
        fd.line([(0, y), (SW, y)], fill=int(255 * max(0.0, 1 - y / (SH * 0.95)) ** 1.3))
    rays.putalpha(ImageChops.multiply(rays.getchannel("A"), fade))
    scene.alpha_composite(rays)


def draw_surface(scene, rng):
    layer = new_layer()
    d = ImageDraw.Draw(layer)
    # bright meniscus band along the top edge
    for y in range(0, 5 * S):
        a = int(150 * (1 - y / (5 * S)))
        d.line([(0, y), (SW, y)], fill=(235, 252, 255, a))
    # rippling caustic lines just under the surface
    for k in range(3):
        y0 = (4 + 3 * k) * S
        pts = []
        for x in range(0, SW + 8, 8):
            pts.append((x, y0 + 1.6 * S * math.sin(x / (11.0 * S) + k * 1.7)
                        + 0.8 * S * math.sin(x / (3.7 * S) + k)))
        d.line(pts, fill=(255, 255, 255, 70 - 18 * k), width=S)
    scene.alpha_composite(layer.filter(ImageFilter.GaussianBlur(S * 0.6)))


def draw_caustics(scene, rng):
    """Soft light spots dancing over the sand."""
    layer = new_layer()
    d = ImageDraw.Draw(layer)
    for _ in range(70):
        x = rng.uniform(0, SW)
        y = sand_line(x) + rng.uniform(0, 12) * S
        r = rng.uniform(1.5, 4.0) * S
        d.ellipse([x - r * 1.6, y - r * 0.5, x + r * 1.6, y + r * 0.5],
                  fill=(255, 250, 215, rng.randint(40, 90)))
    scene.alpha_composite(layer.filter(ImageFilter.GaussianBlur(S)))


def draw_sand(scene, rng):
    layer = new_layer()
    d = ImageDraw.Draw(layer)
    pts = [(x, sand_line(x)) for x in range(0, SW + 4, 4)]
    d.polygon(pts + [(SW, SH), (0, SH)], fill=(214, 186, 132, 255))
    # deeper shade towards the front
    shade = new_layer()
    sd = ImageDraw.Draw(shade)
    for y in range(SH):
        t = (y - (SH - 32 * S)) / (32 * S)
        if t > 0:
            sd.line([(0, y), (SW, y)], fill=(120, 92, 52, int(110 * min(1.0, t))))
    mask = Image.new("L", (SW, SH))
    ImageDraw.Draw(mask).polygon(pts + [(SW, SH), (0, SH)], fill=255)
    shade.putalpha(ImageChops.multiply(shade.getchannel("A"), mask))
    layer.alpha_composite(shade)
    # gravel grains of several colours
    grains = [(236, 216, 170), (168, 138, 92), (120, 104, 88), (250, 240, 214),
              (190, 160, 112), (96, 84, 74), (226, 196, 150)]
    gd = ImageDraw.Draw(layer)
    for _ in range(1700):
        x = rng.uniform(0, SW)
        top = sand_line(x)
        y = rng.uniform(top + 1.5 * S, SH)
        depth = (y - top) / (SH - top + 1)
        r = rng.uniform(0.35, 0.8 + 1.3 * depth) * S
        c = rng.choice(grains)
        gd.ellipse([x - r * 1.2, y - r * 0.8, x + r * 1.2, y + r * 0.8], fill=c + (255,))
        gd.ellipse([x - r * 0.6, y - r * 0.7, x + r * 0.2, y - r * 0.1],
                   fill=lighter(c, 0.45) + (150,))
    scene.alpha_composite(layer)
    # soft highlight along the sand's crest
    rim = new_layer()
    ImageDraw.Draw(rim).line(pts, fill=(255, 240, 200, 120), width=2 * S)
    scene.alpha_composite(rim.filter(ImageFilter.GaussianBlur(S)))


def draw_rock(scene, cx, cy, rx, ry, colour, rng):
    layer = new_layer()
    d = ImageDraw.Draw(layer)
    pts = []
    n = 13
    for i in range(n):
        a = math.pi + math.pi * i / (n - 1)   # upper half outline, left to right
        k = rng.uniform(0.86, 1.08)
        pts.append((cx + math.cos(a) * rx * k, cy + math.sin(a) * ry * k))
    pts += [(cx + rx * 0.95, cy + ry * 0.12), (cx - rx * 0.95, cy + ry * 0.12)]
    d.polygon(pts, fill=colour + (255,))
    mask = layer.getchannel("A")
    # light from above left, shadow lower right
    light = new_layer()
    ld = ImageDraw.Draw(light)
    ld.ellipse([cx - rx * 0.85, cy - ry * 1.05, cx + rx * 0.25, cy - ry * 0.2],
               fill=lighter(colour, 0.45) + (170,))
    ld.ellipse([cx - rx * 0.1, cy - ry * 0.45, cx + rx * 1.2, cy + ry * 0.5],
               fill=darker(colour, 0.55) + (170,))
    light = light.filter(ImageFilter.GaussianBlur(rx * 0.18))
    # mottled surface
    md = ImageDraw.Draw(light)
    for _ in range(int(rx * ry / (S * S * 6))):
        x = rng.uniform(cx - rx, cx + rx)
        y = rng.uniform(cy - ry, cy)
        r = rng.uniform(0.4, 1.2) * S
        md.ellipse([x - r, y - r, x + r, y + r],
                   fill=rng.choice([darker(colour, 0.7), lighter(colour, 0.3)]) + (90,))
    light.putalpha(ImageChops.multiply(light.getchannel("A"), mask))
    layer.alpha_composite(light)
    # contact shadow on the sand
    shadow = new_layer()
    ImageDraw.Draw(shadow).ellipse([cx - rx * 1.1, cy - ry * 0.05, cx + rx * 1.25, cy + ry * 0.3],
                                   fill=(60, 44, 24, 120))
    scene.alpha_composite(shadow.filter(ImageFilter.GaussianBlur(S * 1.5)))
    scene.alpha_composite(layer)


# --------------------------------------------------------------------------
# plants


def draw_ribbon_leaf(d, x0, y0, height, lean, width, colour, rng, midrib=True):
    """A long grass-like leaf (Vallisneria style)."""
    sway = rng.uniform(-1, 1) * 10 * S
    p0 = (x0, y0)
    p1 = (x0 + lean * 0.1, y0 - height * 0.35)
    p2 = (x0 + lean * 0.6 + sway, y0 - height * 0.7)
    p3 = (x0 + lean + sway * 0.5, y0 - height)
    centre = bezier(p0, p1, p2, p3, 40)
    widths = [width * (1 - (i / 40) ** 3) * (0.75 + 0.25 * math.sin(i / 40 * math.pi))
              for i in range(41)]
    d.polygon(ribbon(centre, widths), fill=colour)
    if midrib:
        d.line(centre[:-3], fill=lighter(colour, 0.35) + (200,), width=max(1, int(S * 0.5)))


def draw_sword_plant(d, x0, y0, size, colour, rng):
    """Broad lance-shaped leaves fanning out from one crown."""
    n = 9
    for i in range(n):
        a = math.radians(lerp(-62, 62, i / (n - 1)) + rng.uniform(-6, 6))
        length = size * rng.uniform(0.75, 1.0) * (1 - 0.25 * abs(math.sin(a)))
        tip = (x0 + math.sin(a) * length, y0 - math.cos(a) * length)
        c1 = (x0 + math.sin(a) * length * 0.3, y0 - math.cos(a) * length * 0.45)
        c2 = (x0 + math.sin(a) * length * 0.8 + math.sin(a) * length * 0.15,
              y0 - math.cos(a) * length * 0.85 + abs(math.sin(a)) * length * 0.2)
        centre = bezier((x0, y0), c1, c2, tip, 30)
        widths = []
        for k in range(31):
            t = k / 30
            stalk = 0.5 * S
            blade = math.sin(min(1.0, max(0.0, (t - 0.25) / 0.75)) * math.pi) * size * 0.095
            widths.append(stalk + blade)
        c = mix(colour, lighter(colour, 0.3), rng.random() * 0.6)
        d.polygon(ribbon(centre, widths), fill=c + (255,))
        d.line(centre[4:-2], fill=darker(c, 0.7) + (255,), width=max(1, S // 2))
        # veins
        for k in range(10, 27, 4):
            (x, y) = centre[k]
            (xn, yn) = centre[k + 2]
            w = widths[k] * 0.8
            dx, dy = xn - x, yn - y
            dd = math.hypot(dx, dy) or 1
            nx, ny = -dy / dd, dx / dd
            for sgn in (1, -1):
                d.line([(x, y), (xn + nx * w * sgn, yn + ny * w * sgn)],
                       fill=darker(c, 0.8) + (160,), width=max(1, S // 3))


def draw_stem_plant(d, x0, y0, height, leaf_col, tip_col, rng):
    """A stem with whorls of narrow leaves that turn reddish towards the top."""
    lean = rng.uniform(-8, 8) * S
    n = 34
    centre = bezier((x0, y0), (x0, y0 - height * 0.4), (x0 + lean, y0 - height * 0.7),
                    (x0 + lean * 1.3, y0 - height), n)
    d.line(centre, fill=darker(leaf_col, 0.55) + (255,), width=max(1, S * 3 // 4))
    turn = rng.uniform(0, math.pi)
    for k in range(2, n + 1):
        x, y = centre[k]
        t = k / n
        L = (6.5 - 2.5 * t) * S
        for j in range(3):
            phase = turn + k * 0.9 + j * 2 * math.pi / 3
            side = math.cos(phase)             # -1..1: left..right as seen
            ang = math.radians(side * 62 + rng.uniform(-8, 8))
            reach = L * (0.45 + 0.55 * abs(side))
            ex = x + math.sin(ang) * reach
            ey = y - math.cos(ang) * reach * 0.9 - L * 0.25
            shade = 0.84 + 0.16 * math.sin(phase)  # leaves turned away are darker
            c = mix(leaf_col, tip_col, max(0.0, min(1.0, t ** 2.2 + rng.uniform(-0.08, 0.08))))
            c = darker(c, shade)
            leaf = ribbon([(x, y), (x + (ex - x) * 0.5, y + (ey - y) * 0.5 - S * 0.4), (ex, ey)],
                          [0.3 * S, 0.95 * S, 0.15 * S])
            d.polygon(leaf, fill=c + (255,))


def draw_background_plants(scene, rng):
    layer = new_layer()
    d = ImageDraw.Draw(layer)
    for _ in range(26):
        x = rng.uniform(-10, SW + 10)
        h = rng.uniform(60, 125) * S
        c = mix((30, 110, 100), (60, 140, 110), rng.random())
        draw_ribbon_leaf(d, x, sand_line(x) + 3 * S, h, rng.uniform(-25, 25) * S,
                         rng.uniform(1.6, 2.8) * S, c + (150,), rng, midrib=False)
    layer = layer.filter(ImageFilter.GaussianBlur(S * 1.1))
    scene.alpha_composite(layer)


def draw_midground_plants(scene, rng):
    layer = new_layer()
    d = ImageDraw.Draw(layer)
    # a tall grass clump at the back left and one at the back right
    for cx, count in ((18 * S, 14), (232 * S, 12), (128 * S, 8)):
        for _ in range(count):
            x = cx + rng.uniform(-14, 14) * S
            h = rng.uniform(85, 140) * S
            c = mix((40, 150, 60), (110, 190, 70), rng.random())
            draw_ribbon_leaf(d, x, sand_line(x) + 2 * S, h, rng.uniform(-30, 30) * S,
                             rng.uniform(1.4, 2.2) * S, c + (255,), rng)
    # red-tipped stem plants
    for x in (56 * S, 62 * S, 68 * S, 74 * S, 184 * S, 190 * S, 196 * S):
        draw_stem_plant(d, x, sand_line(x) + 2 * S, rng.uniform(62, 100) * S,
                        (64, 170, 60), (240, 84, 56), rng)
    scene.alpha_composite(layer)


def draw_foreground_plants(scene, rng):
    layer = new_layer()
    d = ImageDraw.Draw(layer)
    draw_sword_plant(d, 100 * S, sand_line(100 * S) + 4 * S, 54 * S, (52, 150, 52), rng)
    draw_sword_plant(d, 236 * S, sand_line(236 * S) + 4 * S, 30 * S, (70, 165, 55), rng)
    # low carpet of tiny leaves in a few clumps along the front
    clumps = [(12, 10), (62, 12), (150, 9), (184, 14), (206, 8)]
    for _ in range(300):
        cx, spread = rng.choice(clumps)
        x = (cx + rng.gauss(0, spread)) * S
        if not (0 <= x < SW):
            continue
        y = rng.uniform(sand_line(x) + 7 * S, SH + 2 * S)
        c = mix((60, 170, 60), (140, 210, 80), rng.random())
        r = rng.uniform(1.0, 1.8) * S
        a = rng.uniform(-0.9, 0.9)
        ex, ey = x + math.sin(a) * r * 2.2, y - math.cos(a) * r * 2.2
        d.polygon(ribbon([(x, y), ((x + ex) / 2, (y + ey) / 2), (ex, ey)],
                         [0.2 * S, r * 0.7, 0.15 * S]), fill=c + (235,))
    scene.alpha_composite(layer)


# --------------------------------------------------------------------------
# fish

class Fish:
    """One fish, drawn facing right at the origin of its own small canvas."""

    def __init__(self, length, height, body, belly, fin, tail="fork", stripes=(),
                 dorsal=(0.42, 0.68, 0.55), anal=(0.5, 0.72, 0.35), tail_len=0.32,
                 fin_alpha=200, peduncle=0.22, widest=0.38, eye=(0.13, -0.12),
                 spots=()):
        self.length = length * S
        self.height = height * S
        self.body, self.belly, self.fin = body, belly, fin
        self.tail = tail
        self.stripes = stripes
        self.dorsal, self.anal = dorsal, anal
        self.tail_len = tail_len
        self.fin_alpha = fin_alpha
        self.peduncle = peduncle
        self.widest = widest
        self.eye = eye
        self.spots = spots

    def half_height(self, u):
        c = self.widest
        if u <= c:
            e = math.sqrt(max(0.0, 1 - ((c - u) / c) ** 2)) ** 0.9
            return 0.5 * self.height * e
        t = (u - c) / (1 - c)
        e = math.cos(t * math.pi / 2) ** 1.3
        return 0.5 * self.height * (self.peduncle + (1 - self.peduncle) * e)

    def outline(self, ox, oy, n=48):
        lb = self.length
        top = [(ox + lb * (i / n), oy - self.half_height(i / n)) for i in range(n + 1)]
        bot = [(ox + lb * (i / n), oy + self.half_height(i / n) * 0.92) for i in range(n + 1)]
        return top + bot[::-1]

    def render(self, rng):
        lb, hb = self.length, self.height
        cw = int(lb * (1.0 + self.tail_len) + 8 * S)
        ch = int(hb * 2.6 + 8 * S)
        reach = self.tail_len * (1.7 if self.tail == "sword" else 1.15)
        cw = int(lb * (1.0 + reach) + 8 * S)
        ox, oy = 4 * S + lb * reach, ch / 2    # tail on the left, nose on the right
        img = Image.new("RGBA", (cw, ch), (0, 0, 0, 0))
        d = ImageDraw.Draw(img)
        # body coordinates run nose (u=0) to tail (u=1); we draw tail-left, nose-right
        def P(u, v):
            return (ox + lb * (1 - u), oy + v * hb)

        fin_col = self.fin + (self.fin_alpha,)
        ped = self.half_height(1.0)
        # tail
        tl = self.tail_len * lb
        tx = ox + 0.03 * lb
        if self.tail == "fork":
            d.polygon([(tx, oy - ped * 0.8), (tx - tl, oy - hb * 0.62), (tx - tl * 0.55, oy),
                       (tx - tl, oy + hb * 0.58), (tx, oy + ped * 0.8)], fill=fin_col)
        elif self.tail == "fan":
            pts = [(tx, oy - ped)]
            for i in range(21):
                a = math.radians(-50 + 100 * i / 20)
                r = tl * (1 + 0.08 * math.sin(i * 1.9))
                pts.append((tx - math.cos(a) * r, oy + math.sin(a) * r * 1.05))
            pts.append((tx, oy + ped))
            d.polygon(pts, fill=fin_col)
        elif self.tail == "round":
            d.ellipse([tx - tl, oy - hb * 0.42, tx + tl * 0.15, oy + hb * 0.42], fill=fin_col)
        elif self.tail == "sword":
            d.polygon([(tx, oy - ped), (tx - tl * 0.8, oy - hb * 0.55), (tx - tl * 0.7, oy),
                       (tx, oy + ped)], fill=fin_col)
            d.polygon([(tx, oy), (tx - tl * 0.5, oy + hb * 0.3), (tx - tl * 1.6, oy + hb * 0.72),
                       (tx - tl * 1.45, oy + hb * 0.42), (tx - tl * 0.4, oy - hb * 0.02)],
                      fill=(20, 20, 20, 240))
            d.polygon([(tx - tl * 0.3, oy + hb * 0.08), (tx - tl * 1.45, oy + hb * 0.5),
                       (tx - tl * 1.5, oy + hb * 0.6), (tx - tl * 0.4, oy + hb * 0.22)],
                      fill=(255, 210, 60, 255))
        # fin rays on the tail
        for i in range(5):
            v = -0.45 + 0.9 * i / 4
            d.line([(tx, oy + v * ped * 1.6), (tx - tl * 0.85, oy + v * hb * 1.1)],
                   fill=darker(self.fin, 0.75) + (110,), width=max(1, S // 3))
        # dorsal and anal fins
        u0, u1, hgt = self.dorsal
        if hgt > 0:
            a0 = P(u0, -self.half_height(u0) / hb + 0.04)
            a1 = P(u1, -self.half_height(u1) / hb + 0.04)
            top_u = u0 + (u1 - u0) * 0.75
            peak = P(top_u + 0.1, -self.half_height(top_u) / hb - hgt)
            d.polygon([a0, (lerp(a0[0], peak[0], 0.5), peak[1] + hb * 0.05), peak, a1], fill=fin_col)
        u0, u1, hgt = self.anal
        if hgt > 0:
            a0 = P(u0, self.half_height(u0) * 0.92 / hb - 0.04)
            a1 = P(u1, self.half_height(u1) * 0.92 / hb - 0.04)
            peak = P(u1 + 0.06, self.half_height(u1) / hb + hgt)
            d.polygon([a0, peak, a1], fill=fin_col)
        # body
        # outline() runs along x from ox; mirror it so the nose is on the right
        body_pts = [(2 * ox + lb - x, y) for (x, y) in self.outline(ox, oy)]
        mask = Image.new("L", img.size, 0)
        ImageDraw.Draw(mask).polygon(body_pts, fill=255)
        body = Image.new("RGBA", img.size, (0, 0, 0, 0))
        bd = ImageDraw.Draw(body)
        # countershading: darker back, pale belly
        y_top, y_bot = oy - hb / 2, oy + hb / 2
        for y in range(int(y_top) - 1, int(y_bot) + 2):
            t = min(1.0, max(0.0, (y - y_top) / (hb or 1)))
            if t < 0.5:
                c = mix(darker(self.body, 0.78), self.body, t / 0.5)
            else:
                c = mix(self.body, self.belly, (t - 0.5) / 0.5)
            bd.line([(0, y), (img.size[0], y)], fill=c + (255,))
        for st in self.stripes:
            kind = st[0]
            if kind == "h":         # band along the body: v0, v1, u_from, u_to, colour
                _, v0, v1, ua, ub, col = st
                xa, xb = P(ub, 0)[0], P(ua, 0)[0]
                bd.polygon([(xa, oy + v0 * hb), (xb, oy + v0 * hb + hb * 0.03),
                            (xb, oy + v1 * hb - hb * 0.02), (xa, oy + v1 * hb)], fill=col)
            elif kind == "v":       # band across the body: u_from, u_to, colour
                _, ua, ub, col = st
                xa, xb = P(ub, 0)[0], P(ua, 0)[0]
                bd.polygon([(xa, 0), (xb, 0), (xb + hb * 0.05, img.size[1]),
                            (xa + hb * 0.05, img.size[1])], fill=col)
            elif kind == "wave":    # wavy line along the body: v, colour, width
                _, v, col, wdt = st
                pts = []
                for i in range(40):
                    u = i / 39
                    pts.append(P(u, v + 0.05 * math.sin(u * 14 + v * 9)))
                bd.line(pts, fill=col, width=int(wdt * S))
        for (u, v, r, col) in self.spots:
            x, y = P(u, v)
            bd.ellipse([x - r * S, y - r * S, x + r * S, y + r * S], fill=col)
        # glossy highlight on the upper flank
        gloss = Image.new("RGBA", img.size, (0, 0, 0, 0))
        hx0, hy = P(0.72, -0.18)
        hx1, _ = P(0.16, -0.18)
        ImageDraw.Draw(gloss).ellipse([hx0, hy - hb * 0.09, hx1, hy + hb * 0.07],
                                      fill=(255, 255, 255, 80))
        gloss = gloss.filter(ImageFilter.GaussianBlur(hb * 0.06 + 1))
        body.alpha_composite(gloss)
        body.putalpha(mask)
        img.alpha_composite(body)
        d = ImageDraw.Draw(img)
        d.line(body_pts + [body_pts[0]], fill=darker(self.body, 0.55) + (150,),
               width=max(1, S // 2))
        # gill arc
        gx, gy = P(0.26, 0)
        gr = self.half_height(0.26) * 0.75
        d.arc([gx - gr * 0.7, gy - gr, gx + gr * 0.3, gy + gr], start=-60, end=60,
              fill=darker(self.body, 0.6) + (140,), width=max(1, S // 2))
        # pectoral fin
        px, py = P(0.32, 0.12)
        d.polygon([(px, py), (px - hb * 0.38, py + hb * 0.1), (px - hb * 0.3, py + hb * 0.25)],
                  fill=lighter(self.fin, 0.3) + (150,))
        # eye
        ex, ey = P(self.eye[0], self.eye[1])
        er = max(1.1 * S, hb * 0.11)
        d.ellipse([ex - er, ey - er, ex + er, ey + er], fill=(245, 240, 220, 255))
        d.ellipse([ex - er * 0.62, ey - er * 0.62, ex + er * 0.62, ey + er * 0.62],
                  fill=(15, 15, 20, 255))
        hr = er * 0.28
        d.ellipse([ex + er * 0.1, ey - er * 0.5, ex + er * 0.1 + hr * 2, ey - er * 0.5 + hr * 2],
                  fill=(255, 255, 255, 230))
        return img, (ox + lb * 0.5, oy)


class AngelFish(Fish):
    """A tall, flat fish with sail-like fins and dark vertical bars."""

    def render(self, rng):
        lb, hb = self.length, self.height
        cw, ch = int(lb * 2.0), int(hb * 3.4)
        img = Image.new("RGBA", (cw, ch), (0, 0, 0, 0))
        cx, cy = cw * 0.6, ch / 2
        # body: a rounded diamond
        body_pts = []
        for i in range(72):
            a = 2 * math.pi * i / 72
            x, y = math.cos(a), math.sin(a)
            r = 1 / (abs(x) ** 1.7 + abs(y) ** 1.7) ** (1 / 1.7)
            body_pts.append((cx + x * r * lb * 0.42, cy + y * r * hb * 0.5))
        fins = []
        for sgn in (-1, 1):
            lead = bezier((cx + lb * 0.12, cy + sgn * hb * 0.36), (cx + lb * 0.02, cy + sgn * hb * 0.95),
                          (cx - lb * 0.2, cy + sgn * hb * 1.3), (cx - lb * 0.42, cy + sgn * hb * 1.5), 20)
            trail = bezier((cx - lb * 0.42, cy + sgn * hb * 1.5), (cx - lb * 0.38, cy + sgn * hb * 1.0),
                           (cx - lb * 0.42, cy + sgn * hb * 0.45), (cx - lb * 0.34, cy + sgn * hb * 0.05), 20)
            fins.append(lead + trail)
        tail = [(cx - lb * 0.38, cy - hb * 0.1), (cx - lb * 0.72, cy - hb * 0.5),
                (cx - lb * 0.64, cy), (cx - lb * 0.72, cy + hb * 0.5), (cx - lb * 0.38, cy + hb * 0.1)]
        mask = Image.new("L", img.size, 0)
        md = ImageDraw.Draw(mask)
        for f in fins:
            md.polygon(f, fill=205)
        md.polygon(tail, fill=170)
        md.polygon(body_pts, fill=255)
        fill = Image.new("RGBA", img.size, self.body + (255,))
        fd = ImageDraw.Draw(fill)
        # silvery sheen: darker back and belly edges
        for y in range(ch):
            t = abs(y - cy) / (hb * 0.5)
            if t < 1:
                fd.line([(0, y), (cw, y)], fill=mix(lighter(self.body, 0.5), darker(self.body, 0.85), t) + (255,))
        # the bars continue into the fins
        for (ua, ub, col) in ((0.12, 0.2, (25, 25, 25, 255)), (0.42, 0.54, (25, 25, 25, 255)),
                              (0.8, 0.88, (40, 40, 40, 220))):
            xa = cx + lb * 0.42 - ua * lb
            xb = cx + lb * 0.42 - ub * lb
            fd.polygon([(xa + hb * 0.12, 0), (xb + hb * 0.12, 0), (xb - hb * 0.12, ch),
                        (xa - hb * 0.12, ch)], fill=col)
        gloss = Image.new("RGBA", img.size, (0, 0, 0, 0))
        ImageDraw.Draw(gloss).ellipse([cx - lb * 0.25, cy - hb * 0.38, cx + lb * 0.28, cy - hb * 0.08],
                                      fill=(255, 255, 255, 80))
        fill.alpha_composite(gloss.filter(ImageFilter.GaussianBlur(hb * 0.06)))
        fill.putalpha(mask)
        img.alpha_composite(fill)
        d = ImageDraw.Draw(img)
        d.line(body_pts + [body_pts[0]], fill=(110, 100, 80, 150), width=max(1, S // 2))
        for f in fins:
            d.line(f, fill=(150, 150, 140, 150), width=max(1, S // 2))
        # long ventral filaments
        d.line(bezier((cx + lb * 0.22, cy + hb * 0.3), (cx + lb * 0.15, cy + hb * 0.8),
                      (cx + lb * 0.05, cy + hb * 1.2), (cx - lb * 0.08, cy + hb * 1.55), 12),
               fill=(230, 225, 200, 230), width=max(1, S * 3 // 4))
        ex, ey = cx + lb * 0.26, cy - hb * 0.1
        er = hb * 0.085
        d.ellipse([ex - er, ey - er, ex + er, ey + er], fill=(200, 40, 30, 255))
        d.ellipse([ex - er * 0.55, ey - er * 0.55, ex + er * 0.55, ey + er * 0.55], fill=(10, 10, 10, 255))
        d.ellipse([ex, ey - er * 0.6, ex + er * 0.4, ey - er * 0.2], fill=(255, 255, 255, 230))
        return img, (cx, cy)


def place(scene, fish, x, y, face_left, tilt, rng):
    img, (ax, ay) = fish.render(rng)
    if face_left:
        img = img.transpose(Image.FLIP_LEFT_RIGHT)
        ax = img.size[0] - ax
    if tilt:
        img = img.rotate(tilt, resample=Image.BICUBIC, expand=False, center=(ax, ay))
    # faint shadow for depth
    shadow = Image.new("RGBA", img.size, (0, 30, 50, 0))
    shadow.putalpha(img.getchannel("A").point(lambda a: a * 35 // 255))
    shadow = shadow.filter(ImageFilter.GaussianBlur(S * 1.2))
    scene.alpha_composite(shadow, (int(x * S - ax + S), int(y * S - ay + 2 * S)))
    scene.alpha_composite(img, (int(x * S - ax), int(y * S - ay)))


def neon_tetra():
    return Fish(11, 3.6, body=(120, 120, 110), belly=(235, 235, 225), fin=(220, 225, 235),
                tail="fork", fin_alpha=120, tail_len=0.3, dorsal=(0.45, 0.6, 0.35),
                anal=(0.55, 0.72, 0.25),
                stripes=(("h", 0.02, 0.42, 0.45, 1.0, (226, 30, 40, 255)),
                         ("h", -0.2, 0.03, 0.1, 0.95, (40, 210, 255, 255)),
                         ("h", -0.12, 0.0, 0.1, 0.9, (120, 240, 255, 200))))


def cardinal_tetra():
    return Fish(12, 3.8, body=(120, 110, 110), belly=(240, 60, 60), fin=(220, 225, 235),
                tail="fork", fin_alpha=120, tail_len=0.3, dorsal=(0.45, 0.6, 0.35),
                anal=(0.55, 0.72, 0.25),
                stripes=(("h", 0.05, 0.5, 0.08, 1.0, (230, 30, 45, 255)),
                         ("h", -0.2, 0.05, 0.08, 0.95, (30, 200, 255, 255)),
                         ("h", -0.12, -0.02, 0.1, 0.9, (140, 245, 255, 200))))


def build_fish():
    """The community: (fish, x, y, face_left, tilt) in final-size pixels."""
    out = []
    # a school of neon and cardinal tetras crossing the middle
    school = [(150, 60, 4), (163, 55, -3), (160, 67, 2), (176, 62, 0), (172, 72, -4),
              (188, 57, 3), (186, 69, 1), (200, 64, -2), (141, 71, 5)]
    for i, (x, y, tilt) in enumerate(school):
        out.append(((cardinal_tetra() if i % 3 == 1 else neon_tetra()), x, y, True, tilt))
    # orange platies
    out.append((Fish(17, 8.5, body=(250, 120, 20), belly=(255, 190, 90), fin=(255, 140, 40),
                     tail="round", tail_len=0.3, dorsal=(0.4, 0.65, 0.4), anal=(0.55, 0.7, 0.25)),
                48, 96, False, -5))
    out.append((Fish(15, 7.5, body=(240, 70, 30), belly=(255, 160, 80), fin=(250, 110, 40),
                     tail="round", tail_len=0.3, dorsal=(0.4, 0.65, 0.35), anal=(0.55, 0.7, 0.25),
                     stripes=(("v", 0.8, 1.0, (20, 20, 20, 230)),)),
                98, 112, True, 4))
    # red swordtail
    out.append((Fish(20, 7, body=(225, 40, 30), belly=(255, 140, 100), fin=(235, 60, 40),
                     tail="sword", tail_len=0.32, dorsal=(0.38, 0.6, 0.45), anal=(0.55, 0.7, 0.2),
                     stripes=(("h", -0.03, 0.06, 0.1, 0.95, (255, 210, 60, 180)),)),
                200, 100, True, -3))
    # yellow: a lemon cichlid and a small yellow tetra
    out.append((Fish(24, 9.5, body=(255, 212, 20), belly=(255, 240, 130), fin=(255, 200, 20),
                     tail="round", tail_len=0.26, dorsal=(0.18, 0.85, 0.18), anal=(0.55, 0.85, 0.2),
                     fin_alpha=230, widest=0.35, peduncle=0.28,
                     stripes=(("h", -0.54, -0.4, 0.2, 0.9, (30, 30, 30, 200)),)),
                62, 36, False, 3))
    out.append((Fish(13, 5, body=(250, 225, 40), belly=(255, 250, 190), fin=(255, 210, 40),
                     tail="fork", tail_len=0.32, dorsal=(0.42, 0.6, 0.5), anal=(0.55, 0.75, 0.3),
                     spots=((0.3, -0.05, 0.7, (20, 20, 20, 220)),)),
                228, 40, True, -6))
    # blue: a blue gourami and a neon-blue cichlid
    out.append((Fish(26, 11, body=(70, 130, 210), belly=(170, 210, 245), fin=(90, 150, 220),
                     tail="round", tail_len=0.3, dorsal=(0.5, 0.85, 0.15), anal=(0.25, 0.9, 0.3),
                     fin_alpha=210, widest=0.45, peduncle=0.3,
                     spots=((0.5, 0.0, 1.4, (20, 40, 90, 230)), (0.92, 0.0, 1.3, (20, 40, 90, 230))),
                     stripes=(("wave", -0.15, (40, 90, 170, 150), 0.6),
                              ("wave", 0.15, (40, 90, 170, 150), 0.6))),
                150, 27, True, 2))
    out.append((Fish(19, 7.5, body=(30, 90, 230), belly=(120, 180, 255), fin=(40, 110, 240),
                     tail="fork", tail_len=0.3, dorsal=(0.2, 0.85, 0.2), anal=(0.55, 0.85, 0.25),
                     fin_alpha=230, widest=0.36,
                     stripes=(("v", 0.25, 0.32, (10, 30, 100, 200)), ("v", 0.45, 0.52, (10, 30, 100, 200)),
                              ("v", 0.65, 0.72, (10, 30, 100, 200)))),
                118, 84, False, -4))
    # an angelfish
    out.append((AngelFish(19, 19, body=(235, 230, 210), belly=(235, 230, 210),
                          fin=(225, 225, 215), fin_alpha=190),
                30, 62, False, 0))
    # a discus-like round fish
    out.append((Fish(22, 19, body=(230, 110, 40), belly=(245, 150, 70), fin=(220, 100, 40),
                     tail="round", tail_len=0.18, dorsal=(0.2, 0.95, 0.12), anal=(0.3, 0.95, 0.12),
                     widest=0.5, peduncle=0.3, eye=(0.13, -0.05), fin_alpha=230,
                     stripes=tuple(("wave", v, (40, 170, 220, 230), 0.9)
                                   for v in (-0.36, -0.2, -0.04, 0.12, 0.28))),
                180, 124, True, 0))
    # guppies with big colourful tails
    out.append((Fish(10.5, 4, body=(230, 170, 200), belly=(250, 235, 240), fin=(255, 80, 160),
                     tail="fan", tail_len=0.75, fin_alpha=235, dorsal=(0.4, 0.7, 0.5),
                     anal=(0.6, 0.75, 0.2), spots=((0.7, 0.0, 0.9, (255, 120, 30, 255)),)),
                88, 52, False, -8))
    out.append((Fish(10.5, 4, body=(160, 190, 230), belly=(235, 240, 250), fin=(80, 120, 255),
                     tail="fan", tail_len=0.75, fin_alpha=235, dorsal=(0.4, 0.7, 0.5),
                     anal=(0.6, 0.75, 0.2), spots=((0.7, 0.0, 0.9, (40, 200, 120, 255)),)),
                22, 118, False, 6))
    out.append((Fish(10.5, 4, body=(225, 210, 150), belly=(250, 245, 225), fin=(255, 190, 30),
                     tail="fan", tail_len=0.75, fin_alpha=235, dorsal=(0.4, 0.7, 0.5),
                     anal=(0.6, 0.75, 0.2), spots=((0.7, 0.0, 0.9, (230, 30, 60, 255)),)),
                154, 100, True, -4))
    return out


def draw_bubbles(scene, rng):
    layer = new_layer()
    d = ImageDraw.Draw(layer)
    # one rising column from an air stone behind the rocks, and a few strays
    columns = [(136, 132, 26), (243, 140, 12)]
    bubbles = []
    for bx, by, n in columns:
        y = by
        for i in range(n):
            y -= rng.uniform(3.0, 6.5)
            if y < 3:
                break
            r = 0.7 + (by - y) / by * 2.0 + rng.uniform(-0.3, 0.4)
            bubbles.append((bx + 1.8 * math.sin(i * 1.3) + rng.uniform(-0.8, 0.8), y, r))
    for _ in range(8):
        bubbles.append((rng.uniform(10, 240), rng.uniform(10, 110), rng.uniform(0.8, 1.6)))
    for x, y, r in bubbles:
        x, y, r = x * S, y * S, r * S
        d.ellipse([x - r, y - r, x + r, y + r], fill=(220, 250, 255, 45),
                  outline=(240, 255, 255, 200), width=max(1, int(S * 0.5)))
        hr = r * 0.35
        d.ellipse([x - r * 0.55, y - r * 0.6, x - r * 0.55 + hr * 2, y - r * 0.6 + hr * 2],
                  fill=(255, 255, 255, 230))
    scene.alpha_composite(layer)


def draw_vignette(scene):
    v = Image.new("L", (SW, SH), 0)
    d = ImageDraw.Draw(v)
    steps = 40
    for i in range(steps):
        t = i / steps
        d.rectangle([t * 22 * S, t * 14 * S, SW - t * 22 * S, SH - t * 6 * S],
                    outline=int(90 * (1 - t) ** 2))
    v = v.filter(ImageFilter.GaussianBlur(4 * S))
    dark = Image.new("RGBA", (SW, SH), (4, 30, 45, 255))
    dark.putalpha(v)
    scene.alpha_composite(dark)


def draw_scene():
    rng = random.Random(20261212)
    scene = Image.new("RGBA", (SW, SH), (0, 0, 0, 255))
    draw_water(scene)
    draw_light_rays(scene, rng)
    draw_background_plants(scene, rng)
    draw_sand(scene, rng)
    draw_caustics(scene, rng)
    draw_midground_plants(scene, rng)
    for cx, cy, rx, ry, col in ((140, 141, 17, 12, (120, 116, 110)),
                                (158, 146, 10, 7, (138, 122, 100)),
                                (30, 146, 13, 8, (104, 100, 98)),
                                (244, 143, 9, 6, (126, 112, 96))):
        x = cx * S
        draw_rock(scene, x, max(cy * S, sand_line(x) + ry * S * 0.7), rx * S, ry * S, col, rng)
    fish = build_fish()
    # the tetra school comes first in the list, so the larger fish swim in front of it
    for f, x, y, left, tilt in fish:
        place(scene, f, x, y, left, tilt, rng)
    draw_foreground_plants(scene, rng)
    draw_bubbles(scene, rng)
    draw_surface(scene, rng)
    draw_vignette(scene)
    return scene


# --------------------------------------------------------------------------
# lower half: name and maker


def draw_logo(d, cx, cy, size):
    """The maker's mark: a water drop holding two waves, inside a ring."""
    teal = (0, 122, 150)
    r = size / 2
    # drop outline: a circle bottom with a pointed top
    pts = []
    for i in range(121):
        a = math.pi * 2 * i / 120
        # teardrop curve: x = sin(a) * sin(a/2)^m, y = -cos(a)
        x = math.sin(a) * math.sin(a / 2) ** 1.2
        y = -math.cos(a)
        pts.append((cx + x * r * 0.78, cy + y * r))
    d.polygon(pts, fill=teal)
    # two white waves crossing the drop
    for k, (dy, w) in enumerate(((0.1, 0.11), (0.42, 0.11))):
        wave_top, wave_bot = [], []
        for i in range(41):
            t = i / 40
            x = cx + (t - 0.5) * r * 1.9
            y = cy + dy * r + math.sin(t * 2 * math.pi) * r * 0.12
            wave_top.append((x, y - w * r))
            wave_bot.append((x, y + w * r))
        d.polygon(wave_top + wave_bot[::-1], fill=(255, 255, 255))
    # the waves run past the drop's edge: the caller clips them to this outline
    return pts


def draw_lower(img):
    d = ImageDraw.Draw(img)
    d.rectangle([0, SH, BW, BH], fill=(255, 255, 255, 255))
    # thin rule between the aquarium and the white panel
    d.line([(0, SH), (BW, SH)], fill=(20, 60, 80, 255), width=S)

    # program name
    font = load_font(SCRIPT_FONTS, 76 * S)
    name = "Quorvel"
    box = d.textbbox((0, 0), name, font=font)
    tw = box[2] - box[0]
    x = (BW - tw) / 2 - box[0]
    y = SH + 14 * S - box[1]
    # soft shadow then the letters with a deep-water gradient
    text_mask = Image.new("L", img.size, 0)
    ImageDraw.Draw(text_mask).text((x, y), name, font=font, fill=255)
    shadow = Image.new("RGBA", img.size, (0, 40, 60, 0))
    shadow.putalpha(text_mask.point(lambda a: a * 50 // 255))
    shadow = shadow.filter(ImageFilter.GaussianBlur(2 * S))
    img.alpha_composite(shadow, (S, 2 * S))
    grad = Image.new("RGBA", img.size, (0, 0, 0, 0))
    gd = ImageDraw.Draw(grad)
    y0, y1 = y + box[1], y + box[3]
    for yy in range(int(y0), int(y1) + 1):
        t = (yy - y0) / max(1, (y1 - y0))
        gd.line([(0, yy), (BW, yy)], fill=mix((0, 120, 150), (8, 48, 100), t) + (255,))
    grad.putalpha(text_mask)
    img.alpha_composite(grad)
    name_bottom = y1

    # maker's mark and name
    logo_size = 28 * S
    logo_cy = name_bottom + 20 * S + logo_size / 2
    logo = Image.new("RGBA", img.size, (0, 0, 0, 0))
    ld = ImageDraw.Draw(logo)
    drop = draw_logo(ld, BW / 2, logo_cy, logo_size)
    drop_mask = Image.new("L", img.size, 0)
    ImageDraw.Draw(drop_mask).polygon(drop, fill=255)
    logo.putalpha(ImageChops.multiply(logo.getchannel("A"), drop_mask))
    img.alpha_composite(logo)

    small = load_font(SANS_BOLD_FONTS, 9 * S)
    maker = "QUORVEL WORKS"
    # letter-spaced small capitals
    spacing = 1.4 * S
    widths = [d.textlength(ch, font=small) for ch in maker]
    total = sum(widths) + spacing * (len(maker) - 1)
    mx = (BW - total) / 2
    my = logo_cy + logo_size / 2 + 7 * S
    for ch, wch in zip(maker, widths):
        d.text((mx, my), ch, font=small, fill=(40, 60, 75, 255))
        mx += wch + spacing


def main():
    img = Image.new("RGBA", (BW, BH), (255, 255, 255, 255))
    img.alpha_composite(draw_scene(), (0, 0))
    draw_lower(img)
    out = img.resize((W, H), Image.LANCZOS)
    # every pixel opaque, then the 1 px black frame
    out.putalpha(255)
    d = ImageDraw.Draw(out)
    d.rectangle([0, 0, W - 1, H - 1], outline=(0, 0, 0, 255))
    out.save(OUT, optimize=True)
    print("wrote", OUT, out.size, out.mode)


if __name__ == "__main__":
    main()
