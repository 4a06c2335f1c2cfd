#!/usr/bin/python3
"""Draws assets/tank_diagram.png, the dimension sketch next to Quorvel's inputs.

A glass tank in an oblique view, as a technical drawing: every glass edge is a
double black line (outer and inner face), blue lines trace the inside of the
walls at the rim, at the water surface and at the top of the substrate, the
five panels carry their numbers, and dimension lines mark the outer height h,
length a and width b and, at the right, the air gap ha, water height hw and
substrate height hg.

The program shows the picture scaled down by about 2.4 and treats the grey
background as transparent, so everything is drawn with crisp, aliased lines in
pure black and pure blue, two to three pixels wide, on plain grey.  Numbers and
letters come from the small single-stroke font below.

Needs Debian's python3-pil.  Run:  /usr/bin/python3 assets/draw_tank_diagram.py
"""

import math
import os

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "tank_diagram.png")

W, H = 824, 435
GREY = (133, 133, 133)
BLACK = (0, 0, 0)
BLUE = (0, 0, 255)

LINE = 2            # glass edges, water lines, dimension lines
GLYPH_LINE = 3      # letters and numbers
GLYPH_H = 30        # height of digits and of h, b; x-height is a bit lower

# --------------------------------------------------------------------------
# the tank, in screen pixels along the three drawing axes

ORIGIN = (112, 370)          # outer front-left bottom corner
AXIS_A = (460, -56)          # along the length (front left to back right)
AXIS_B = (108, -108)         # along the width (front to back)
HEIGHT = 190                 # outer height
GLASS = 10                   # glass thickness, in units of the axes above
RIM_TRACE = 18               # the blue rim line runs this far below the top
AIR_GAP = 36                 # rim to water surface
SUBSTRATE = 30               # floor to top of substrate

LEN_A = math.hypot(*AXIS_A)
LEN_B = math.hypot(*AXIS_B)
DIR_A = (AXIS_A[0] / LEN_A, AXIS_A[1] / LEN_A)
DIR_B = (AXIS_B[0] / LEN_B, AXIS_B[1] / LEN_B)


def P(x, y, z):
    """Screen point of tank coordinates: x along the length, y front to back,
    z up, all in pixels along their drawing axes."""
    return (ORIGIN[0] + x * DIR_A[0] + y * DIR_B[0],
            ORIGIN[1] + x * DIR_A[1] + y * DIR_B[1] - z)


def rect_at(z, inset):
    """The four corners of a horizontal rectangle at height z, inset from the
    outer walls by `inset`, in the order front-left, front-right, back-right,
    back-left."""
    x0, x1 = inset, LEN_A - inset
    y0, y1 = inset, LEN_B - inset
    return [P(x0, y0, z), P(x1, y0, z), P(x1, y1, z), P(x0, y1, z)]


# --------------------------------------------------------------------------
# a single-stroke font: each glyph is a list of polylines on a grid where the
# digits and tall letters run from y = 0 (top) to y = 1 (baseline)


def arc(cx, cy, rx, ry, a0, a1, n=36):
    pts = []
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        pts.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return pts


GLYPHS = {
    "1": (0.62, [[(0.12, 0.22), (0.34, 0.0), (0.34, 1.0)], [(0.12, 1.0), (0.56, 1.0)]]),
    "2": (0.62, [arc(0.3, 0.27, 0.24, 0.25, 195, 380) + [(0.05, 1.0), (0.57, 1.0)]]),
    "3": (0.62, [arc(0.29, 0.25, 0.22, 0.23, 205, 450) + arc(0.29, 0.74, 0.25, 0.26, 270, 515)]),
    "4": (0.62, [[(0.45, 1.0), (0.45, 0.0), (0.03, 0.68), (0.59, 0.68)]]),
    "5": (0.62, [[(0.53, 0.0), (0.11, 0.0), (0.07, 0.45)] + arc(0.3, 0.69, 0.26, 0.31, 222, 500)]),
    "a": (0.6, [arc(0.27, 0.69, 0.22, 0.31, 0, 360, 48), [(0.49, 0.38), (0.49, 1.0)]]),
    "b": (0.6, [[(0.07, 0.0), (0.07, 1.0)], arc(0.3, 0.69, 0.23, 0.31, 0, 360, 48)]),
    "h": (0.6, [[(0.07, 0.0), (0.07, 1.0)],
                [(0.07, 0.62)] + arc(0.3, 0.62, 0.23, 0.24, 180, 360) + [(0.53, 1.0)]]),
    "w": (0.68, [[(0.02, 0.38), (0.17, 1.0), (0.34, 0.55), (0.51, 1.0), (0.66, 0.38)]]),
    "g": (0.6, [arc(0.27, 0.66, 0.22, 0.28, 0, 360, 48),
                [(0.49, 0.38), (0.49, 1.12)] + arc(0.28, 1.12, 0.21, 0.2, 0, 160)]),
}
GAP = 0.1


def text_size(text):
    width = sum(GLYPHS[c][0] for c in text) + GAP * (len(text) - 1)
    bottom = 1.32 if "g" in text else 1.0
    top = 0.0 if any(c in "12345bh" for c in text) else 0.38
    return width * GLYPH_H, top * GLYPH_H, bottom * GLYPH_H


def draw_text(d, text, cx, cy, knockout=False):
    """Draws text centred on (cx, cy); with knockout, clears a grey box first
    so that lines behind the label do not run through it."""
    w, top, bottom = text_size(text)
    x = round(cx - w / 2)
    y = round(cy - (top + bottom) / 2)
    if knockout:
        pad = 5
        d.rectangle([x - pad, y + top - pad, x + w + pad, y + bottom + pad], fill=GREY)
    for c in text:
        adv, strokes = GLYPHS[c]
        for stroke in strokes:
            pts = [(round(x + px * GLYPH_H), round(y + py * GLYPH_H)) for px, py in stroke]
            d.line(pts, fill=BLACK, width=GLYPH_LINE, joint="curve")
        x += (adv + GAP) * GLYPH_H


# --------------------------------------------------------------------------
# dimension lines


def rounded(p):
    return (round(p[0]), round(p[1]))


def arrow_head(d, tip, direction, length=12, half=4.5):
    dx, dy = direction
    n = math.hypot(dx, dy)
    dx, dy = dx / n, dy / n
    bx, by = tip[0] - dx * length, tip[1] - dy * length
    d.polygon([rounded(tip), rounded((bx - dy * half, by + dx * half)),
               rounded((bx + dy * half, by - dx * half))], fill=BLACK)


def dimension(d, p0, p1):
    """A dimension line from p0 to p1 with arrow heads at both ends."""
    d.line([rounded(p0), rounded(p1)], fill=BLACK, width=LINE)
    arrow_head(d, p1, (p1[0] - p0[0], p1[1] - p0[1]))
    arrow_head(d, p0, (p0[0] - p1[0], p0[1] - p1[1]))


def extension(d, p, direction, start, end):
    """An extension line leaving point p: from `start` to `end` pixels along
    the unit direction."""
    a = (p[0] + direction[0] * start, p[1] + direction[1] * start)
    b = (p[0] + direction[0] * end, p[1] + direction[1] * end)
    d.line([rounded(a), rounded(b)], fill=BLACK, width=LINE)


def offset(p, direction, dist):
    return (p[0] + direction[0] * dist, p[1] + direction[1] * dist)


# --------------------------------------------------------------------------


def polyline(d, pts, colour, closed=False):
    pts = [rounded(p) for p in pts]
    if closed:
        pts = pts + [pts[0]]
    d.line(pts, fill=colour, width=LINE)


def draw_tank(d):
    """The glass box as built: the bottom pane carries the four walls, the end
    panes cover the ends of the front and back panes.  Each glass edge shows
    as two lines: its outer face and the joint or inner face beside it."""
    t = GLASS
    a, b = LEN_A, LEN_B
    # blue traces on the inside of the walls: rim, water surface, substrate
    for z in (HEIGHT - RIM_TRACE, HEIGHT - AIR_GAP, t + SUBSTRATE):
        polyline(d, rect_at(z, t), BLUE, closed=True)
    # outer box: bottom and top rectangles and the four vertical corners
    bottom, top = rect_at(0, 0), rect_at(HEIGHT, 0)
    polyline(d, bottom, BLACK, closed=True)
    polyline(d, top, BLACK, closed=True)
    for p, q in zip(bottom, top):
        polyline(d, [p, q], BLACK)
    # top face of the bottom pane, seen on all four sides
    polyline(d, rect_at(t, 0), BLACK, closed=True)
    # inner edge of the rim
    polyline(d, rect_at(HEIGHT, t), BLACK, closed=True)
    # joints between the end panes and the front and back panes: down the
    # outside of the long panes and across the top of the rim
    for x, y, y_in in ((t, 0, t), (a - t, 0, t), (t, b, b - t), (a - t, b, b - t)):
        polyline(d, [P(x, y, t), P(x, y, HEIGHT), P(x, y_in, HEIGHT)], BLACK)


def draw_panel_numbers(d):
    t = GLASS
    labels = [
        ("1", P(LEN_A * 0.40, 0, HEIGHT * 0.37)),              # front
        ("2", P(LEN_A * 0.68, LEN_B, HEIGHT * 0.78)),           # back
        ("3", P(0, LEN_B * 0.5, HEIGHT * 0.56)),                # left end
        ("4", P(LEN_A, LEN_B * 0.5, HEIGHT * 0.5)),             # right end
        ("5", P(LEN_A * 0.773, LEN_B * 0.65, t)),               # bottom
    ]
    for text, (x, y) in labels:
        draw_text(d, text, x, y, knockout=True)


def draw_dimensions(d):
    t = GLASS
    left = (-1.0, 0.0)
    right = (1.0, 0.0)
    # h: outer height, at the front-left corner
    base, top = P(0, 0, 0), P(0, 0, HEIGHT)
    for p in (base, top):
        extension(d, p, left, 6, 52)
    dimension(d, offset(base, left, 44), offset(top, left, 44))
    mid = offset(P(0, 0, HEIGHT / 2), left, 44)
    draw_text(d, "h", mid[0] - 24, mid[1])

    # a: length, below the front bottom edge
    down_a = (-DIR_A[1], DIR_A[0])            # perpendicular, pointing down
    p0, p1 = P(0, 0, 0), P(LEN_A, 0, 0)
    for p in (p0, p1):
        extension(d, p, down_a, 6, 42)
    q0, q1 = offset(p0, down_a, 34), offset(p1, down_a, 34)
    dimension(d, q0, q1)
    m = offset(P(LEN_A / 2, 0, 0), down_a, 34 + 24)
    draw_text(d, "a", m[0], m[1])

    # b: width, below the right bottom edge
    out_b = (-DIR_B[1], DIR_B[0])             # perpendicular, pointing down right
    p0, p1 = P(LEN_A, 0, 0), P(LEN_A, LEN_B, 0)
    for p in (p0, p1):
        extension(d, p, out_b, 6, 42)
    q0, q1 = offset(p0, out_b, 34), offset(p1, out_b, 34)
    dimension(d, q0, q1)
    m = offset(P(LEN_A, LEN_B / 2, 0), out_b, 34 + 26)
    draw_text(d, "b", m[0], m[1])

    # ha, hw, hg: one line at the right, split at the water surface and the
    # top of the substrate, measured at the back-right corner
    x_edge = P(LEN_A, LEN_B, 0)[0]
    levels = [HEIGHT, HEIGHT - AIR_GAP, t + SUBSTRATE, t]
    pts = []
    for z in levels:
        p = P(LEN_A, LEN_B, z)
        extension(d, p, right, 6, 56)
        pts.append(offset(p, right, 46))
    for (p0, p1), name in zip(zip(pts, pts[1:]), ("ha", "hw", "hg")):
        dimension(d, p0, p1)
        w, tp, bt = text_size(name)
        ymid = (p0[1] + p1[1]) / 2
        draw_text(d, name, p0[0] + 14 + w / 2, ymid)
    return x_edge


def main():
    img = Image.new("RGB", (W, H), GREY)
    d = ImageDraw.Draw(img)
    draw_tank(d)
    draw_panel_numbers(d)
    draw_dimensions(d)
    colours = {c for _, c in img.getcolors(1 << 16)}
    assert colours <= {GREY, BLACK, BLUE}, colours
    assert img.getpixel((0, H - 1)) == GREY
    img.save(OUT, optimize=True)
    print("wrote", OUT, img.size, img.mode)


if __name__ == "__main__":
    main()
