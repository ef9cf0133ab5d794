"""The program's own drawings of its toolbar, menu and cursor pictures, axis icons and logo.

One visual language throughout: dark ink for existing geometry, blue for what a command
makes, red for what it removes, orange for snap markers and highlights. Coordinates are in
pixels of the target size; a one-pixel line on column k runs along x = k + 0.5.
"""

import math

from raster import (Canvas, arc, arc_point, dashed, disc, ellipse, ellipse_ring, polygon,
                    polyline, rect, ring, segment, union)

INK = (38, 42, 50)
GREY = (128, 134, 144)
LIGHT = (200, 206, 214)
BLUE = (30, 104, 212)
LBLUE = (150, 192, 242)
PALE = (214, 230, 250)
RED = (212, 48, 42)
GREEN = (38, 156, 68)
ORANGE = (242, 146, 24)
YELLOW = (250, 208, 64)
PAPER = (252, 252, 250)
BROWN = (150, 96, 48)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)


# ---- helpers -------------------------------------------------------------------------

def line(c, a, b, colour=INK, w=1.0, cap="round"):
    c.fill(segment(a, b, w, cap), colour)


def arrow(c, a, b, colour=INK, w=1.0, head=3.2, spread=0.6):
    """A stroke from a to b ending in a filled head whose tip is b."""
    (ax, ay), (bx, by) = a, b
    ll = math.hypot(bx - ax, by - ay)
    ux, uy = (bx - ax) / ll, (by - ay) / ll
    base = (bx - ux * head, by - uy * head)
    c.fill(segment(a, (bx - ux * head * 0.7, by - uy * head * 0.7), w, "butt"), colour)
    half = head * spread
    c.fill(polygon([(bx, by), (base[0] - uy * half, base[1] + ux * half),
                    (base[0] + uy * half, base[1] - ux * half)]), colour)


def arc_arrow(c, cx, cy, r, a0, a1, colour=INK, w=1.2, head=3.2, ry=None):
    """A (possibly elliptical) arc from a0 to a1 degrees with a head at the a1 end."""
    ry = r if ry is None else ry
    step = 6.0 if a1 > a0 else -6.0
    # Leave room for the head: stop the stroke short and aim the head along the tangent.
    back = math.degrees(head * 0.8 / max(r, ry))
    end = a1 - back if a1 > a0 else a1 + back
    c.fill(ellipse_ring(cx, cy, r, ry, w, a0, end), colour)
    tip = (cx + r * math.cos(math.radians(a1)), cy - ry * math.sin(math.radians(a1)))
    e = math.radians(end - step * 0.2)
    tail = (cx + r * math.cos(e), cy - ry * math.sin(e))
    ux, uy = tip[0] - tail[0], tip[1] - tail[1]
    ll = math.hypot(ux, uy)
    ux, uy = ux / ll, uy / ll
    base = (tip[0] - ux * head, tip[1] - uy * head)
    half = head * 0.6
    c.fill(polygon([tip, (base[0] - uy * half, base[1] + ux * half),
                    (base[0] + uy * half, base[1] - ux * half)]), colour)


def grip(c, x, y, colour=INK, inner=WHITE):
    """A 3 x 3 point marker centred on pixel (x, y)."""
    c.fill(rect(x - 1, y - 1, x + 2, y + 2), colour)
    c.fill(rect(x, y, x + 1, y + 1), inner)


def outline_rect(c, x0, y0, x1, y1, colour=INK, fill=None):
    """A one-pixel frame around pixel columns x0..x1 and rows y0..y1 inclusive."""
    if fill is not None:
        c.fill(rect(x0, y0, x1 + 1, y1 + 1), fill)
    c.fill(rect(x0, y0, x1 + 1, y1 + 1) - rect(x0 + 1, y0 + 1, x1, y1), colour)


def face(c, pts, fill, edge=INK, w=1.0, alpha=1.0):
    c.fill(polygon(pts), fill, alpha)
    if edge is not None:
        c.fill(polyline(pts, w, closed=True), edge)


def checker(c, shape, a=BLUE, b=PAPER, cell=3.0, x0=0.0, y0=0.0):
    def colour(x, y):
        return a if (int(math.floor((x - x0) / cell)) + int(math.floor((y - y0) / cell))) % 2 == 0 else b
    c.fill(shape, colour)


def page(c, x0=2.5, y0=1.5, x1=12.5, y1=14.5, fold=3.0, fill=PAPER):
    pts = [(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)]
    face(c, pts, fill)
    c.fill(polyline([(x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold)], 1.0), INK)


def star(c, cx, cy, r, colour=YELLOW, edge=INK):
    pts = []
    for k in range(10):
        a = math.radians(90 + k * 36)
        rr = r if k % 2 == 0 else r * 0.45
        pts.append((cx + rr * math.cos(a), cy - rr * math.sin(a)))
    face(c, pts, colour, edge, 0.8)


def pencil(c, tip, length=9.0, colour=YELLOW):
    """A pencil lying at 45 degrees whose point is at tip, body up and to the right."""
    tx, ty = tip
    ux, uy = math.sqrt(0.5), -math.sqrt(0.5)
    px, py = -uy, ux
    h = 1.7
    p0 = (tx + ux * 3, ty + uy * 3)
    p1 = (tx + ux * length, ty + uy * length)
    body = [(p0[0] + px * h, p0[1] + py * h), (p1[0] + px * h, p1[1] + py * h),
            (p1[0] - px * h, p1[1] - py * h), (p0[0] - px * h, p0[1] - py * h)]
    face(c, body, colour, INK, 0.8)
    face(c, [(tx, ty), (p0[0] + px * h, p0[1] + py * h), (p0[0] - px * h, p0[1] - py * h)],
         (240, 210, 170), INK, 0.8)
    c.fill(disc(tx + ux * 0.6, ty + uy * 0.6, 0.8), INK)


def floppy(c, x0, y0, s):
    """A diskette of side s with its top-left corner at (x0, y0)."""
    k = s / 13.0
    body = [(x0, y0), (x0 + s - 2 * k, y0), (x0 + s, y0 + 2 * k), (x0 + s, y0 + s), (x0, y0 + s)]
    face(c, body, BLUE, INK)
    c.fill(rect(x0 + 3 * k, y0 + 0.5, x0 + s - 3 * k, y0 + 5 * k), PAPER)
    c.fill(rect(x0 + s - 5.5 * k, y0 + 1.2 * k, x0 + s - 4 * k, y0 + 4.2 * k), INK)
    c.fill(rect(x0 + 2.5 * k, y0 + 8 * k, x0 + s - 2.5 * k, y0 + s - 0.5), LBLUE)


def tag(c, x0, y0, s=9.0, colour=ORANGE):
    """A label tag (a named selection block)."""
    pts = [(x0, y0 + s * 0.35), (x0 + s * 0.35, y0), (x0 + s, y0), (x0 + s, y0 + s * 0.65),
           (x0 + s * 0.35, y0 + s), (x0, y0 + s * 0.65)]
    pts = [(x0 + s - (p[0] - x0), p[1]) for p in pts]  # point to the right
    face(c, pts, colour, INK)
    c.fill(ring(x0 + s * 0.72, y0 + s * 0.5, s * 0.12, 0.8), INK)


# The cabinet-projected cube used by the standard-view pictures.
FTL, FTR, FBR, FBL = (2.5, 6.5), (10.5, 6.5), (10.5, 14.5), (2.5, 14.5)
BTL, BTR, BBR, BBL = (6.5, 2.5), (14.5, 2.5), (14.5, 10.5), (6.5, 10.5)
CUBE_FACES = {
    "top": [FTL, FTR, BTR, BTL],
    "bottom": [FBL, FBR, BBR, BBL],
    "front": [FTL, FTR, FBR, FBL],
    "back": [BTL, BTR, BBR, BBL],
    "left": [FTL, BTL, BBL, FBL],
    "right": [FTR, BTR, BBR, FBR],
}
HIDDEN_FACES = ("bottom", "back", "left")


def view_cube(c, which):
    hidden = which in HIDDEN_FACES
    c.fill(polygon(CUBE_FACES[which]), BLUE if not hidden else LBLUE, 0.9 if not hidden else 1.0)
    c.fill(dashed([BTL, BBL, BBR], 1.0, 1.5, 1.0) | dashed([BBL, FBL], 1.0, 1.5, 1.0), GREY)
    edges = [[FTL, FTR, FBR, FBL, FTL], [FTL, BTL, BTR, FTR], [BTR, BBR, FBR]]
    c.fill(union(polyline(e, 1.0) for e in edges), INK)
    if hidden:
        # Hidden faces are shown from behind: their own edges drawn in blue over the dashes.
        c.fill(polyline(CUBE_FACES[which], 1.0, closed=True), BLUE)


def iso_cube(c, cx, cy, r, tones=(LBLUE, BLUE, (20, 70, 150)), edge=INK, w=1.0):
    """An isometric cube of 'radius' r centred at (cx, cy): top, left and right faces."""
    h = r * 0.5
    top = (cx, cy - r)
    right = (cx + r * 0.866, cy - h)
    front = (cx, cy)
    left = (cx - r * 0.866, cy - h)
    down = r
    face(c, [top, right, front, left], tones[0], None)
    face(c, [left, front, (front[0], front[1] + down), (left[0], left[1] + down)], tones[1], None)
    face(c, [front, right, (right[0], right[1] + down), (front[0], front[1] + down)], tones[2], None)
    if edge is not None:
        outline = [top, right, (right[0], right[1] + down), (front[0], front[1] + down),
                   (left[0], left[1] + down), left]
        c.fill(polyline(outline, w, closed=True) | polyline([left, front, right], w) |
               segment(front, (front[0], front[1] + down), w), edge)


# ---- 16 x 16 pictures ------------------------------------------------------------------

def ic_line(c):
    line(c, (3.5, 12.5), (12.5, 3.5), BLUE, 1.4)
    grip(c, 3, 12)
    grip(c, 12, 3)


def ic_triangles(c):
    a, b, d, e = (1.5, 13.5), (5.5, 2.5), (9.5, 13.5), (14.5, 2.5)
    face(c, [a, b, d], LBLUE, None)
    face(c, [b, d, e], PALE, None)
    c.fill(polyline([a, b, d, e, b], 1.0) | segment(a, d, 1.0), BLUE)


def ic_text(c):
    c.fill(polyline([(2.5, 14.0), (8.0, 1.8), (13.5, 14.0)], 1.8) |
           segment((5.0, 9.5), (11.0, 9.5), 1.5), BLUE)


def ic_circle(c):
    c.fill(ring(8, 8, 6.0, 1.3), BLUE)
    line(c, (6.5, 8.5), (10.5, 8.5), INK, 1.0, "butt")
    line(c, (8.5, 6.5), (8.5, 10.5), INK, 1.0, "butt")


def ic_arc(c):
    c.fill(arc(8, 11, 6.5, 0, 180, 1.3), BLUE)
    grip(c, 1, 10)
    grip(c, 14, 10)
    c.fill(rect(7.5, 10.5, 9.5, 12.5), INK)


def ic_box(c):
    iso_cube(c, 8, 8.5, 7, tones=(PALE, PALE, LBLUE), edge=BLUE, w=1.2)


def ic_sphere(c):
    def shade(x, y):
        d = math.hypot(x - 6.0, y - 5.5) / 10.0
        t = max(0.0, min(1.0, d))
        return tuple(int(PALE[k] * (1 - t) + BLUE[k] * t) for k in range(3))
    c.fill(disc(8, 8, 6.6), shade)
    c.fill(ellipse_ring(8, 8, 6.4, 2.2, 0.8, 180, 360), (255, 255, 255))
    c.fill(ellipse_ring(8, 8, 2.4, 6.4, 0.8, -90, 90), (255, 255, 255))
    c.fill(ring(8, 8, 6.6, 1.0), INK)


def ic_array(c):
    for j in range(3):
        for i in range(3):
            x, y = 1 + i * 5, 1 + j * 5
            outline_rect(c, x, y, x + 3, y + 3, INK, BLUE if (i, j) == (0, 0) else PALE)


def ic_revolve(c):
    c.fill(dashed([(7.5, 0.5), (7.5, 15.5)], 1.0, 2.0, 1.5), GREY)
    profile = [(8.5, 6.5), (12.0, 8.0), (10.5, 11.0), (13.5, 14.5)]
    c.fill(polyline([(15.0 - x, y) for (x, y) in profile], 1.0), LBLUE)
    c.fill(polyline(profile, 1.4), BLUE)
    arc_arrow(c, 7.5, 4.0, 6.5, 200, 520, INK, 1.2, 3.2, ry=2.4)


def ic_extrude(c):
    base = [(0.5, 15.0), (9.5, 15.0), (15.0, 11.0), (6.0, 11.0)]
    top = [(p[0], p[1] - 9.0) for p in base]
    c.fill(polygon(base), BLUE)
    c.fill(polyline(base, 1.0, closed=True), INK)
    c.fill(dashed(top, 1.0, 1.5, 1.0, closed=True), INK)
    arrow(c, (7.75, 12.5), (7.75, 1.5), ORANGE, 2.0, 4.6, 0.7)


def ic_undo(c):
    arc_arrow(c, 8.5, 9.0, 5.2, -40, 195, BLUE, 1.8, 4.0)


def ic_norm(c):
    face(c, [(1.5, 13.5), (10.5, 14.5), (14.5, 9.5), (5.5, 9.0)], LBLUE, INK)
    arrow(c, (8.0, 11.8), (8.0, 1.5), RED, 1.4, 3.6)


def ic_meannorm(c):
    c.fill(polygon([(1, 11), (4, 8.2), (8, 7), (12, 8.2), (15, 11), (15, 15), (1, 15)]), LBLUE)
    c.fill(polyline([(1, 11), (4, 8.2), (8, 7), (12, 8.2), (15, 11)], 1.2), INK)
    arrow(c, (8.0, 7.0), (8.0, 0.8), RED, 1.2, 3.0)
    arrow(c, (3.5, 8.6), (0.8, 3.2), RED, 1.2, 3.0)
    arrow(c, (12.5, 8.6), (15.2, 3.2), RED, 1.2, 3.0)


# -- snap modes: grey geometry, orange marker outlined in ink.

def snap_marker_square(c, x, y, r=2.5):
    c.fill(rect(x - r - 0.5, y - r - 0.5, x + r + 0.5, y + r + 0.5) -
           rect(x - r + 1.0, y - r + 1.0, x + r - 1.0, y + r - 1.0), INK)
    c.fill(rect(x - r, y - r, x + r, y + r) - rect(x - r + 1.0, y - r + 1.0, x + r - 1.0, y + r - 1.0),
           ORANGE)


def ic_snapend(c):
    line(c, (2.5, 13.5), (10.5, 5.5), GREY, 1.4)
    snap_marker_square(c, 11.0, 5.0, 3.0)


def ic_snapmid(c):
    line(c, (1.5, 12.5), (14.5, 12.5), GREY, 1.4)
    face(c, [(8, 3.0), (13.0, 11.0), (3.0, 11.0)], ORANGE, INK, 1.0)
    c.fill(polygon([(8, 6.2), (10.2, 9.8), (5.8, 9.8)]), WHITE)


def ic_snapcenter(c):
    c.fill(ring(8, 8, 6.3, 1.3), GREY)
    c.fill(disc(8, 8, 3.2), INK)
    c.fill(disc(8, 8, 2.4), ORANGE)
    c.fill(disc(8, 8, 0.9), INK)


def ic_snapint(c):
    line(c, (1.5, 3.5), (14.5, 12.5), GREY, 1.3)
    line(c, (1.5, 12.5), (14.5, 3.5), GREY, 1.3)
    c.fill(segment((4.5, 4.5), (11.5, 11.5), 3.2) | segment((4.5, 11.5), (11.5, 4.5), 3.2), INK)
    c.fill(segment((4.9, 4.9), (11.1, 11.1), 1.7) | segment((4.9, 11.1), (11.1, 4.9), 1.7), ORANGE)


def ic_snapnea(c):
    c.fill(arc(8, 17, 13, 35, 145, 1.4), GREY)
    # An hourglass sitting on the curve.
    pts = [(4.5, 1.5), (11.5, 1.5), (4.5, 8.5), (11.5, 8.5)]
    c.fill(polygon(pts), ORANGE)
    c.fill(polyline(pts, 1.0, closed=True), INK)


def ic_snapgrid(c):
    for j in range(4):
        for i in range(4):
            c.fill(rect(1.5 + i * 4, 1.5 + j * 4, 2.5 + i * 4 + 0.01, 2.5 + j * 4 + 0.01), GREY)
    snap_marker_square(c, 10.0, 6.0, 2.5)


def ic_snapon(c):
    # A magnet: a red horseshoe with light poles, opening downwards.
    body = ring(8, 7, 4.8, 3.4) - rect(0, 7, 16, 16)
    legs = rect(1.5, 7, 4.9, 11.5) | rect(11.1, 7, 14.5, 11.5)
    c.fill(body | legs, RED)
    c.fill(rect(1.5, 11.5, 4.9, 14.5) | rect(11.1, 11.5, 14.5, 14.5), LIGHT)
    edge = ((ring(8, 7, 6.5, 1.0) | ring(8, 7, 3.1, 1.0)) - rect(0, 7, 16, 16)) | \
        polyline([(1.5, 7), (1.5, 14.5), (4.9, 14.5), (4.9, 7)], 1.0) | \
        polyline([(11.1, 7), (11.1, 14.5), (14.5, 14.5), (14.5, 7)], 1.0)
    c.fill(edge, INK)


def ic_snapline(c):
    line(c, (1.5, 13.5), (14.5, 2.5), BLUE, 1.3)
    for (x, y) in ((2, 13), (8, 8), (13, 3)):
        c.fill(polygon([(x + 0.5, y - 2.3), (x + 2.8, y + 0.5), (x + 0.5, y + 3.3), (x - 1.8, y + 0.5)]), ORANGE)
        c.fill(polyline([(x + 0.5, y - 2.3), (x + 2.8, y + 0.5), (x + 0.5, y + 3.3), (x - 1.8, y + 0.5)], 0.9, closed=True), INK)


# -- files

def ic_filenew(c):
    page(c, 2.5, 2.5, 12.5, 15.0)
    star(c, 11.5, 4.5, 4.3)


def ic_fileopen(c):
    back = [(1.5, 3.5), (5.5, 3.5), (7.0, 5.0), (13.5, 5.0), (13.5, 13.5), (1.5, 13.5)]
    face(c, back, (214, 160, 50), INK)
    front = [(1.5, 13.5), (4.0, 7.5), (15.5, 7.5), (13.0, 13.5)]
    face(c, front, YELLOW, INK)


def ic_filesave(c):
    floppy(c, 1.5, 1.5, 13.0)


def ic_filesaveas(c):
    floppy(c, 0.5, 0.5, 11.0)
    pencil(c, (6.5, 15.0), 11.0)


def ic_fileclose(c):
    c.fill(rect(2, 1.5, 10.5, 15) - rect(3.5, 3, 9, 15), INK)
    face(c, [(3.5, 3.0), (8.0, 4.5), (8.0, 15.0), (3.5, 15.0)], BROWN, INK, 0.8)
    c.fill(disc(7.0, 9.5, 0.7), YELLOW)
    arrow(c, (8.5, 8.5), (15.5, 8.5), RED, 2.0, 4.2, 0.75)


def ic_texfiles(c):
    page(c, 1.5, 1.5, 12.5, 15.0)
    checker(c, rect(3.5, 6.5, 10.5, 13.5), BLUE, PALE, 2.33, 3.5, 6.5)
    c.fill(polyline([(3.5, 6.5), (10.5, 6.5), (10.5, 13.5), (3.5, 13.5)], 0.8, closed=True), INK)


# -- drawing and modelling commands

def ic_poly(c):
    pts = [arc_point(8, 8.6, 6.8, 90 + k * 72) for k in range(5)]
    c.fill(polyline(pts, 1.3, closed=True), BLUE)
    for (x, y) in pts:
        grip(c, int(x), int(y))


def ic_rect(c):
    c.fill(polyline([(2.5, 3.5), (13.5, 3.5), (13.5, 12.5), (2.5, 12.5)], 1.3, closed=True), BLUE)
    grip(c, 2, 12)
    grip(c, 13, 3)


def ic_cam(c):
    face(c, [(4.5, 3.5), (10.5, 3.5), (11.5, 5.5), (3.5, 5.5)], GREY, INK, 0.9)
    face(c, [(1.5, 5.5), (14.5, 5.5), (14.5, 14.0), (1.5, 14.0)], (70, 76, 88), INK, 1.0)
    c.fill(disc(8, 9.7, 3.6), INK)
    c.fill(disc(8, 9.7, 2.6), LBLUE)
    c.fill(disc(7.2, 8.9, 0.9), WHITE)
    c.fill(rect(11.8, 6.6, 13.5, 7.8), ORANGE)


def ic_region(c):
    pts = [(1.5, 12.5), (4.5, 2.5), (11.5, 1.5), (14.5, 8.5), (9.5, 14.5)]
    c.fill(polygon(pts), LBLUE)
    c.fill(union(segment(pts[0], p, 0.8) for p in pts[2:4]), BLUE)
    c.fill(polyline(pts, 1.2, closed=True), INK)


def ic_area(c):
    pts = [(1.5, 2.5), (8.5, 2.5), (8.5, 8.5), (14.5, 8.5), (14.5, 14.5), (1.5, 14.5)]
    poly = polygon(pts)
    hatch = union(segment((k - 16, 16), (k, 0), 1.0) for k in range(3, 34, 3))
    c.fill(poly, PALE)
    c.fill(poly & hatch, BLUE)
    c.fill(polyline(pts, 1.0, closed=True), INK)


def ic_dist(c):
    c.fill(rect(0.5, 9.5, 15.5, 15.0), YELLOW)
    c.fill(polyline([(0.5, 9.5), (15.5, 9.5), (15.5, 15.0), (0.5, 15.0)], 1.0, closed=True), INK)
    for k in range(2, 15, 2):
        line(c, (k + 0.5, 10), (k + 0.5, 12.0 if k % 4 else 13.5), INK, 1.0, "butt")
    arrow(c, (7.5, 5.0), (1.0, 5.0), BLUE, 1.2, 3.2)
    arrow(c, (7.5, 5.0), (15.0, 5.0), BLUE, 1.2, 3.2)


def ic_trim(c):
    line(c, (5.5, 1.5), (5.5, 14.5), INK, 1.3)
    line(c, (1.0, 8.5), (5.0, 8.5), BLUE, 1.4)
    c.fill(dashed([(6.5, 8.5), (15.5, 8.5)], 1.4, 2.0, 1.2), RED)
    c.fill(segment((9.5, 4.5), (13.5, 12.5), 1.0) | segment((9.5, 12.5), (13.5, 4.5), 1.0), RED)


def ic_extend(c):
    line(c, (13.5, 1.5), (13.5, 14.5), INK, 1.3)
    line(c, (1.0, 8.5), (6.5, 8.5), BLUE, 1.4)
    c.fill(dashed([(7.0, 8.5), (10.0, 8.5)], 1.2, 1.5, 1.0), BLUE)
    arrow(c, (9.0, 8.5), (13.0, 8.5), BLUE, 1.2, 3.2, 0.7)


def ic_fillet(c):
    c.fill(dashed([(3.5, 8.0), (3.5, 3.5), (8.0, 3.5)], 1.0, 1.5, 1.0), GREY)
    line(c, (3.5, 8.5), (3.5, 15.0), INK, 1.3)
    line(c, (8.5, 3.5), (15.0, 3.5), INK, 1.3)
    c.fill(arc(8.5, 8.5, 5.0, 90, 180, 1.4), BLUE)


def ic_offset(c):
    c.fill(arc(15, 15, 12.5, 90, 180, 1.3), INK)
    c.fill(arc(15, 15, 7.0, 90, 180, 1.4), BLUE)
    arrow(c, (5.8, 5.8), (9.4, 9.4), ORANGE, 1.2, 2.8)


def ic_explode(c):
    d = 1.6
    pieces = [
        [(2.5, 6.5), (2.5, 2.5), (6.5, 2.5)],
        [(9.5, 2.5), (13.5, 2.5), (13.5, 6.5)],
        [(13.5, 9.5), (13.5, 13.5), (9.5, 13.5)],
        [(6.5, 13.5), (2.5, 13.5), (2.5, 9.5)],
    ]
    shifts = [(-d, -d), (d, -d), (d, d), (-d, d)]
    for pts, (sx, sy) in zip(pieces, shifts):
        c.fill(polyline([(x + sx + 0.5, y + sy + 0.5) for (x, y) in pts], 1.3), BLUE)
    star(c, 8.0, 8.2, 4.2, ORANGE)


def ic_slice(c):
    lower = [(1.5, 5.5), (10.5, 14.5), (1.5, 14.5)]
    upper = [(5.0, 1.5), (14.5, 1.5), (14.5, 11.0)]
    face(c, lower, LBLUE, INK)
    face(c, upper, LBLUE, INK)
    line(c, (0.8, 1.0), (15.2, 15.3), RED, 1.4)


def ic_ortho(c):
    line(c, (3.5, 1.5), (3.5, 12.5), BLUE, 1.4, "square")
    line(c, (3.5, 12.5), (14.5, 12.5), BLUE, 1.4, "square")
    c.fill(polyline([(3.5, 8.0), (8.0, 8.0), (8.0, 12.5)], 1.0), INK)


def ic_erase(c):
    # An eraser lying at 45 degrees above a wiped trace.
    c.fill(dashed([(1.0, 14.5), (15.0, 14.5)], 1.0, 1.5, 1.2), LIGHT)
    ux, uy = math.sqrt(0.5), -math.sqrt(0.5)
    px, py = -uy, ux
    o = (4.0, 12.0)

    def pt(a, b):
        return (o[0] + ux * a + px * b, o[1] + uy * a + py * b)
    sleeve = [pt(0, -2.6), pt(4.5, -2.6), pt(4.5, 2.6), pt(0, 2.6)]
    body = [pt(4.5, -2.6), pt(12.5, -2.6), pt(12.5, 2.6), pt(4.5, 2.6)]
    face(c, body, (236, 96, 120), INK)
    face(c, sleeve, PAPER, INK)


def ic_round(c):
    for k in (3.5, 8.5, 13.5):
        line(c, (k, 1.0), (k, 15.0), LIGHT, 1.0, "butt")
        line(c, (1.0, k), (15.0, k), LIGHT, 1.0, "butt")
    c.fill(disc(5.6, 11.2, 1.7), ORANGE)
    arrow(c, (6.5, 10.3), (12.4, 4.6), INK, 1.1, 3.0)
    c.fill(rect(12.5, 2.5, 15.5, 5.5), BLUE)


def ic_texuv(c):
    surf = [(0.5, 15.0), (10.5, 15.0), (15.5, 10.0), (5.5, 10.0)]
    checker(c, polygon(surf), BLUE, PALE, 2.5)
    c.fill(polyline(surf, 1.0, closed=True), INK)
    for x in (4.5, 8.5, 12.0):
        arrow(c, (x, 1.0), (x, 9.0), ORANGE, 1.1, 2.8)


def ic_texsp(c):
    def sphere_checker(x, y):
        dx, dy = (x - 8) / 6.6, (y - 8) / 6.6
        dz = math.sqrt(max(0.0, 1 - dx * dx - dy * dy))
        u = math.atan2(dx, dz) / math.pi * 4
        v = math.asin(max(-1.0, min(1.0, dy))) / math.pi * 4
        return BLUE if (int(math.floor(u + 8)) + int(math.floor(v + 8))) % 2 == 0 else PALE
    c.fill(disc(8, 8, 6.6), sphere_checker)
    c.fill(ring(8, 8, 6.6, 1.0), INK)


def ic_texyz(c):
    o = (4.5, 9.5)
    arrow(c, o, (4.5, 1.0), GREEN, 1.1, 2.8)
    arrow(c, o, (12.0, 9.5), RED, 1.1, 2.8)
    arrow(c, o, (0.5, 13.5), BLUE, 1.1, 2.8)
    checker(c, rect(9.5, 11.0, 15.5, 15.5), BLUE, PALE, 2.0, 9.5, 11.0)
    c.fill(polyline([(9.5, 11.0), (15.5, 11.0), (15.5, 15.5), (9.5, 15.5)], 0.9, closed=True), INK)


def ic_flip(c):
    face(c, [(1.0, 12.0), (10.5, 12.0), (15.0, 7.5), (5.5, 7.5)], LBLUE, INK)
    arrow(c, (8.0, 9.8), (8.0, 0.8), GREY, 1.2, 3.0)
    arrow(c, (8.0, 9.8), (8.0, 15.6), RED, 1.4, 3.0)


def ic_switch(c):
    line(c, (2.5, 12.5), (13.5, 12.5), BLUE, 1.3)
    grip(c, 2, 12)
    grip(c, 13, 12)
    arrow(c, (2.0, 3.5), (14.5, 3.5), INK, 1.1, 3.0)
    arrow(c, (14.0, 7.5), (1.5, 7.5), INK, 1.1, 3.0)


def ic_quad(c):
    pts = [(1.5, 2.5), (14.5, 1.5), (13.5, 14.5), (2.5, 13.5)]
    c.fill(polygon(pts), PALE)
    c.fill(dashed([pts[0], pts[2]], 1.0, 1.5, 1.2), GREY)
    line(c, pts[3], pts[1], BLUE, 1.4)
    c.fill(polyline(pts, 1.0, closed=True), INK)


# -- groups, links and selection blocks

def group_frame(c, x0=0.5, y0=0.5, x1=15.5, y1=15.5):
    c.fill(dashed([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], 1.0, 2.0, 1.2, closed=True), BLUE)


def ic_groupit(c):
    group_frame(c)
    c.fill(ring(5.0, 5.5, 2.6, 1.1), INK)
    outline_rect(c, 8, 3, 12, 7, INK, LBLUE)
    face(c, [(3.0, 13.0), (7.5, 13.0), (5.2, 9.0)], LBLUE, INK)
    c.fill(segment((9.0, 12.5), (13.0, 9.5), 1.2), INK)


def ic_groupedit(c):
    group_frame(c)
    c.fill(ring(5.0, 5.5, 2.6, 1.1), INK)
    outline_rect(c, 8, 3, 12, 7, INK, LBLUE)
    pencil(c, (3.0, 14.0), 13.0)


def chain_link(c, cx, cy, colour, w=1.6, rx=4.2, ry=2.2, angle=-45.0):
    a = math.radians(angle)
    pts = []
    for k in range(33):
        t = 2 * math.pi * k / 32
        x, y = rx * math.cos(t), ry * math.sin(t)
        pts.append((cx + x * math.cos(a) - y * math.sin(a), cy + x * math.sin(a) + y * math.cos(a)))
    c.fill(polyline(pts, w), colour)


def ic_link(c):
    chain_link(c, 5.3, 10.7, INK)
    chain_link(c, 10.7, 5.3, BLUE)


def ic_unlink(c):
    chain_link(c, 4.3, 11.7, INK)
    chain_link(c, 11.7, 4.3, BLUE)
    c.fill(segment((9.0, 9.0), (11.0, 11.0), 1.0) | segment((10.5, 7.8), (13.5, 8.6), 1.0) |
           segment((7.8, 10.5), (8.6, 13.5), 1.0), RED)


def ic_block(c):
    tag(c, 0.5, 3.5, 12.0)


def ic_jblock(c):
    tag(c, 0.5, 0.5, 11.0)
    c.fill(rect(9.5, 8, 12.5, 16) | rect(7, 10.5, 15, 13.5), WHITE)
    c.fill(rect(10.3, 8.8, 11.7, 15.2) | rect(7.8, 11.3, 14.2, 12.7), GREEN)


def ic_rmblock(c):
    tag(c, 0.5, 0.5, 11.0)
    c.fill(segment((8.5, 9.5), (14.5, 15.5), 3.4) | segment((8.5, 15.5), (14.5, 9.5), 3.4), WHITE)
    c.fill(segment((8.8, 9.8), (14.2, 15.2), 1.7) | segment((8.8, 15.2), (14.2, 9.8), 1.7), RED)


def ic_rmselblock(c):
    c.fill(dashed([(0.5, 0.5), (12.5, 0.5), (12.5, 11.5), (0.5, 11.5)], 1.0, 1.5, 1.0, closed=True), GREY)
    tag(c, 2.0, 2.0, 9.0)
    c.fill(rect(7, 10.5, 16, 15.5), WHITE)
    c.fill(rect(8, 11.8, 15, 14.2), RED)


# -- measuring and construction

def ic_dlen(c):
    line(c, (1.5, 5.0), (1.5, 14.5), INK, 1.0, "butt")
    line(c, (14.5, 5.0), (14.5, 14.5), INK, 1.0, "butt")
    arrow(c, (8.0, 8.5), (2.0, 8.5), BLUE, 1.1, 3.2, 0.7)
    arrow(c, (8.0, 8.5), (14.0, 8.5), BLUE, 1.1, 3.2, 0.7)
    c.fill(rect(5.0, 2.0, 11.0, 4.0), INK)


def ic_dang(c):
    o = (1.5, 14.5)
    ang = math.degrees(math.atan2(13.5, 8.5))
    c.fill(arc(o[0], o[1], 9.5, 0, ang, 1.4), BLUE)
    line(c, o, (15.5, 14.5), INK, 1.2)
    line(c, o, (10.0, 1.0), INK, 1.2)
    for a in (0.0, ang):
        p = arc_point(o[0], o[1], 9.5, a)
        c.fill(disc(p[0], p[1], 1.5), BLUE)


def ic_perpen(c):
    line(c, (0.5, 13.5), (15.5, 13.5), INK, 1.3)
    line(c, (8.5, 13.0), (8.5, 1.5), BLUE, 1.4)
    c.fill(polyline([(8.5, 9.5), (12.5, 9.5), (12.5, 13.5)], 1.0), INK)


def ic_tangl(c):
    c.fill(ring(6.5, 9.5, 5.2, 1.3), INK)
    p = arc_point(6.5, 9.5, 5.2, 45)
    d = (math.sqrt(0.5), math.sqrt(0.5))
    line(c, (p[0] - d[0] * 8, p[1] - d[1] * 8), (p[0] + d[0] * 6, p[1] + d[1] * 6), BLUE, 1.4)
    c.fill(disc(p[0], p[1], 1.6), ORANGE)


def ic_orioff(c):
    c.fill(dashed([(1.5, 14.5), (4.5, 11.5)], 1.0, 1.2, 1.0), GREY)
    grip(c, 1, 14, GREY)
    o = (6.0, 10.0)
    arrow(c, o, (15.5, 10.0), RED, 1.3, 3.4)
    arrow(c, o, (6.0, 0.5), GREEN, 1.3, 3.4)
    c.fill(disc(o[0], o[1], 1.8), INK)


# -- view navigation

def ic_viewmag2(c):
    c.fill(disc(6.5, 6.5, 4.6), PALE)
    c.fill(ring(6.5, 6.5, 4.6, 1.6), INK)
    line(c, (10.0, 10.0), (14.3, 14.3), INK, 2.6)
    c.fill(arc(6.5, 6.5, 2.7, 100, 170, 1.0), WHITE)


def ic_pan(c):
    for (dx, dy) in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        arrow(c, (8, 8), (8 + dx * 7.5, 8 + dy * 7.5), INK, 1.5, 3.8, 0.7)
    c.fill(disc(8, 8, 1.6), BLUE)


def ic_rotateview(c):
    iso_cube(c, 8, 8.6, 4.0, (PALE, LBLUE, BLUE), INK, 0.8)
    arc_arrow(c, 8, 8.5, 7.3, 200, 515, BLUE, 1.4, 3.6, ry=3.6)


def ic_viso(c):
    iso_cube(c, 8, 8.5, 7, tones=(LBLUE, BLUE, (20, 70, 150)))


def make_view(which):
    def draw(c):
        view_cube(c, which)
    draw.__name__ = "ic_v" + which
    return draw


PICTURES_16 = {
    "cam": ic_cam,
    "pan": ic_pan,
    "rotateview": ic_rotateview,
    "viewmag2": ic_viewmag2,
    "ic_arc": ic_arc,
    "ic_area": ic_area,
    "ic_array": ic_array,
    "ic_block": ic_block,
    "ic_box": ic_box,
    "ic_circle": ic_circle,
    "ic_dang": ic_dang,
    "ic_dist": ic_dist,
    "ic_dlen": ic_dlen,
    "ic_erase": ic_erase,
    "ic_explode": ic_explode,
    "ic_extend": ic_extend,
    "ic_extrude": ic_extrude,
    "ic_fileclose": ic_fileclose,
    "ic_filenew": ic_filenew,
    "ic_fileopen": ic_fileopen,
    "ic_filesave": ic_filesave,
    "ic_filesaveas": ic_filesaveas,
    "ic_fillet": ic_fillet,
    "ic_flip": ic_flip,
    "ic_groupedit": ic_groupedit,
    "ic_groupit": ic_groupit,
    "ic_jblock": ic_jblock,
    "ic_line": ic_line,
    "ic_link": ic_link,
    "ic_meannorm": ic_meannorm,
    "ic_norm": ic_norm,
    "ic_offset": ic_offset,
    "ic_orioff": ic_orioff,
    "ic_ortho": ic_ortho,
    "ic_perpen": ic_perpen,
    "ic_poly": ic_poly,
    "ic_quad": ic_quad,
    "ic_rect": ic_rect,
    "ic_region": ic_region,
    "ic_revolve": ic_revolve,
    "ic_rmblock": ic_rmblock,
    "ic_rmselblock": ic_rmselblock,
    "ic_round": ic_round,
    "ic_slice": ic_slice,
    "ic_snapcenter": ic_snapcenter,
    "ic_snapend": ic_snapend,
    "ic_snapgrid": ic_snapgrid,
    "ic_snapint": ic_snapint,
    "ic_snapline": ic_snapline,
    "ic_snapmid": ic_snapmid,
    "ic_snapnea": ic_snapnea,
    "ic_snapon": ic_snapon,
    "ic_sphere": ic_sphere,
    "ic_switch": ic_switch,
    "ic_tangl": ic_tangl,
    "ic_texfiles": ic_texfiles,
    "ic_texsp": ic_texsp,
    "ic_text": ic_text,
    "ic_texuv": ic_texuv,
    "ic_texyz": ic_texyz,
    "ic_triangles": ic_triangles,
    "ic_trim": ic_trim,
    "ic_undo": ic_undo,
    "ic_unlink": ic_unlink,
    "ic_vback": make_view("back"),
    "ic_vbottom": make_view("bottom"),
    "ic_vfront": make_view("front"),
    "ic_viso": ic_viso,
    "ic_vleft": make_view("left"),
    "ic_vright": make_view("right"),
    "ic_vtop": make_view("top"),
}


# ---- 32 x 32 cursors -------------------------------------------------------------------
# Drawn without smoothing on the exact grey (230, 230, 230) that the program turns
# transparent; every figure has a white rim so that it shows on dark and light backgrounds.
# The hot spot is pixel (16, 16), whose centre is (16.5, 16.5).

HOT = 16.5


def halo(c, shape_thin, shape_rim, colour=BLACK):
    c.fill(shape_rim, WHITE)
    c.fill(shape_thin, colour)


def cross_shapes(arm=12.0, gap=0.0):
    thin = union([segment((HOT - arm, HOT), (HOT - gap, HOT), 1.0, "butt"),
                  segment((HOT + gap, HOT), (HOT + arm, HOT), 1.0, "butt"),
                  segment((HOT, HOT - arm), (HOT, HOT - gap), 1.0, "butt"),
                  segment((HOT, HOT + gap), (HOT, HOT + arm), 1.0, "butt")])
    rim = union([segment((HOT - arm - 1, HOT), (HOT + arm + 1, HOT), 3.0, "butt"),
                 segment((HOT, HOT - arm - 1), (HOT, HOT + arm + 1), 3.0, "butt")])
    return thin, rim


def cur_crossi(c):
    thin, rim = cross_shapes(12.0)
    halo(c, thin, rim)


def cur_crosseli(c):
    thin, rim = cross_shapes(12.0)
    box_thin = rect(HOT - 4, HOT - 4, HOT + 4, HOT + 4) - rect(HOT - 3, HOT - 3, HOT + 3, HOT + 3)
    box_rim = rect(HOT - 5, HOT - 5, HOT + 5, HOT + 5) - rect(HOT - 2, HOT - 2, HOT + 2, HOT + 2)
    halo(c, thin | box_thin, rim | box_rim)


def magnifier(c, cx, cy, r, handle):
    lens = disc(cx, cy, r)
    c.fill(disc(cx, cy, r + 2.0) | segment((cx, cy), (cx + handle, cy + handle), 6.0), WHITE)
    c.fill(lens, PALE)
    c.fill(ring(cx, cy, r, 2.0) | segment((cx + r * 0.7, cy + r * 0.7), (cx + handle, cy + handle), 3.4), BLACK)


def cur_zoomim(c):
    magnifier(c, HOT, HOT, 7.0, 13.0)
    c.fill(rect(HOT - 3.5, HOT - 0.5, HOT + 3.5, HOT + 0.5) | rect(HOT - 0.5, HOT - 3.5, HOT + 0.5, HOT + 3.5), BLACK)


def cur_pani(c):
    for (dx, dy) in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        tip = (HOT + dx * 12.5, HOT + dy * 12.5)
        base = (HOT + dx * 7.0, HOT + dy * 7.0)
        px, py = -dy, dx
        c.fill(polygon([(tip[0] + dx * 1.5, tip[1] + dy * 1.5), (base[0] + px * 6, base[1] + py * 6),
                        (base[0] - px * 6, base[1] - py * 6)]) | segment((HOT, HOT), base, 4.0), WHITE)
    for (dx, dy) in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        tip = (HOT + dx * 12.0, HOT + dy * 12.0)
        base = (HOT + dx * 7.5, HOT + dy * 7.5)
        px, py = -dy, dx
        c.fill(polygon([tip, (base[0] + px * 4.2, base[1] + py * 4.2), (base[0] - px * 4.2, base[1] - py * 4.2)]) |
               segment((HOT, HOT), base, 2.0, "butt"), BLACK)
    c.fill(rect(HOT - 1.5, HOT - 1.5, HOT + 1.5, HOT + 1.5), BLACK)


def cur_rotatei(c):
    for a0, a1 in ((20, 160), (200, 340)):
        c.fill(arc(HOT, HOT, 9.0, a0 - 3, a1, 4.0), WHITE)
    for a0, a1 in ((20, 160), (200, 340)):
        c.fill(arc(HOT, HOT, 9.0, a0, a1 - 14, 1.6), BLACK)
        tip = arc_point(HOT, HOT, 9.0, a1)
        back = arc_point(HOT, HOT, 9.0, a1 - 16)
        ux, uy = tip[0] - back[0], tip[1] - back[1]
        ll = math.hypot(ux, uy)
        ux, uy = ux / ll, uy / ll
        base = (tip[0] - ux * 5, tip[1] - uy * 5)
        head = polygon([(tip[0] + ux, tip[1] + uy), (base[0] - uy * 3.6, base[1] + ux * 3.6),
                        (base[0] + uy * 3.6, base[1] - ux * 3.6)])
        c.fill(head, BLACK)
    c.fill(rect(HOT - 2.5, HOT - 2.5, HOT + 2.5, HOT + 2.5), WHITE)
    c.fill(rect(HOT - 1.5, HOT - 1.5, HOT + 1.5, HOT + 1.5), BLACK)


def cur_zoomwinm(c):
    thin, rim = cross_shapes(8.0)
    halo(c, thin, rim)
    frame = [(19.5, 19.5), (30.5, 19.5), (30.5, 28.5), (19.5, 28.5)]
    c.fill(polyline(frame, 3.0, closed=True, cap="square"), WHITE)
    c.fill(dashed(frame, 1.0, 2.0, 2.0, closed=True), BLACK)
    magnifier(c, 6.5, 6.5, 3.5, 5.0)


def cur_linki(c):
    box_thin = rect(HOT - 4, HOT - 4, HOT + 4, HOT + 4) - rect(HOT - 3, HOT - 3, HOT + 3, HOT + 3)
    box_rim = rect(HOT - 5, HOT - 5, HOT + 5, HOT + 5) - rect(HOT - 2, HOT - 2, HOT + 2, HOT + 2)
    halo(c, box_thin, box_rim)
    c.fill(rect(HOT - 0.5, HOT - 0.5, HOT + 0.5, HOT + 0.5), BLACK)

    def link(cx, cy, colour):
        a = math.radians(-45)
        pts = []
        for k in range(33):
            t = 2 * math.pi * k / 32
            x, y = 5.0 * math.cos(t), 2.6 * math.sin(t)
            pts.append((cx + x * math.cos(a) - y * math.sin(a), cy + x * math.sin(a) + y * math.cos(a)))
        c.fill(polyline(pts, 4.0), WHITE)
        c.fill(polyline(pts, 2.0), colour)
    link(22.5, 27.5, BLACK)
    link(27.5, 22.5, BLUE)


CURSORS = {
    "crossi": cur_crossi,
    "crosseli": cur_crosseli,
    "zoomim": cur_zoomim,
    "pani": cur_pani,
    "rotatei": cur_rotatei,
    "zoomwinm": cur_zoomwinm,
    "linki": cur_linki,
}


# ---- axis icons (16 x 16, opaque, drawn in a viewport's top-left corner) -----------------

TILE = (36, 38, 46)
TILE_EDGE = (110, 116, 130)


def axis_tile(c):
    c.fill(rect(0, 0, 16, 16), TILE)
    c.fill(rect(0, 0, 16, 16) - rect(1, 1, 15, 15), TILE_EDGE)


def axis_x(c):
    axis_tile(c)
    c.fill(segment((4.0, 3.5), (12.0, 12.5), 1.8) | segment((12.0, 3.5), (4.0, 12.5), 1.8), (236, 76, 64))


def axis_y(c):
    axis_tile(c)
    c.fill(segment((4.0, 3.5), (8.0, 8.2), 1.8) | segment((12.0, 3.5), (8.0, 8.2), 1.8) |
           segment((8.0, 8.0), (8.0, 12.8), 1.8, "butt"), (84, 206, 96))


def axis_z(c):
    axis_tile(c)
    c.fill(polyline([(4.2, 4.0), (11.8, 4.0), (4.2, 12.0), (11.8, 12.0)], 1.8), (96, 150, 255))


def axis_none(c):
    axis_tile(c)
    o = (5.0, 11.0)
    c.fill(segment(o, (12.5, 11.0), 1.4), (236, 76, 64))
    c.fill(segment(o, (5.0, 3.5), 1.4), (84, 206, 96))
    c.fill(segment(o, (2.5, 13.5), 1.4), (96, 150, 255))
    c.fill(disc(o[0], o[1], 1.3), (220, 222, 228))


AXIS_ICONS = {"icx": axis_x, "icy": axis_y, "icz": axis_z, "icb": axis_none}


# ---- logo: the window icon and the About picture ------------------------------------------

def logo(c, s):
    """The program's mark at size s: a shaded box carrying a small orange ball."""
    k = s / 48.0
    iso_cube(c, 24 * k, 27 * k, 19 * k, tones=(LBLUE, BLUE, (20, 70, 150)), edge=INK,
             w=max(1.0, 1.6 * k))
    if s >= 32:
        def shade(x, y):
            d = math.hypot(x - 21.5 * k, y - 10.0 * k) / (8.0 * k)
            t = max(0.0, min(1.0, d))
            return tuple(int((255, 222, 150)[i] * (1 - t) + (220, 110, 10)[i] * t) for i in range(3))
        c.fill(disc(24 * k, 13 * k, 6.0 * k), shade)
        c.fill(ring(24 * k, 13 * k, 6.0 * k, max(1.0, 1.2 * k)), INK)
