"""A small anti-aliased rasteriser for the program's own icon drawings.

Shapes are tested at several sample points per pixel; each shape's coverage is composited
over the canvas with its colour. Pixel (i, j) covers the square [i, i+1] x [j, j+1], with y
growing downwards, so a one-pixel line along x = 7.5 lands exactly on column 7.
"""

import math

SAMPLES = 5  # per axis; 25 samples per pixel


def _seg_dist2(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy
    if ll == 0.0:
        return (px - ax) ** 2 + (py - ay) ** 2
    t = ((px - ax) * dx + (py - ay) * dy) / ll
    t = 0.0 if t < 0.0 else 1.0 if t > 1.0 else t
    qx, qy = ax + t * dx, ay + t * dy
    return (px - qx) ** 2 + (py - qy) ** 2


def _in_polygon(px, py, pts):
    inside = False
    n = len(pts)
    j = n - 1
    for i in range(n):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > py) != (yj > py):
            xc = xi + (py - yi) * (xj - xi) / (yj - yi)
            if px < xc:
                inside = not inside
        j = i
    return inside


class Shape:
    """A region given by a membership test and a bounding box."""

    def __init__(self, test, box):
        self.test = test
        self.box = box  # (x0, y0, x1, y1)

    def __or__(self, other):
        a, b = self, other
        box = (min(a.box[0], b.box[0]), min(a.box[1], b.box[1]),
               max(a.box[2], b.box[2]), max(a.box[3], b.box[3]))
        return Shape(lambda x, y: a.test(x, y) or b.test(x, y), box)

    def __sub__(self, other):
        a, b = self, other
        return Shape(lambda x, y: a.test(x, y) and not b.test(x, y), a.box)

    def __and__(self, other):
        a, b = self, other
        box = (max(a.box[0], b.box[0]), max(a.box[1], b.box[1]),
               min(a.box[2], b.box[2]), min(a.box[3], b.box[3]))
        return Shape(lambda x, y: a.test(x, y) and b.test(x, y), box)


def union(shapes):
    shapes = list(shapes)
    box = (min(s.box[0] for s in shapes), min(s.box[1] for s in shapes),
           max(s.box[2] for s in shapes), max(s.box[3] for s in shapes))
    return Shape(lambda x, y: any(s.test(x, y) for s in shapes), box)


def segment(a, b, width=1.0, cap="round"):
    """A stroke from a to b; round caps, or butt caps that end exactly at the points."""
    (ax, ay), (bx, by) = a, b
    r = width / 2.0
    r2 = r * r
    box = (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r)
    if cap == "round":
        return Shape(lambda x, y: _seg_dist2(x, y, ax, ay, bx, by) <= r2, box)
    dx, dy = bx - ax, by - ay
    ll = math.hypot(dx, dy) or 1.0
    ux, uy = dx / ll, dy / ll

    def test(x, y):
        t = (x - ax) * ux + (y - ay) * uy
        if t < 0.0 or t > ll:
            return False
        d = -(x - ax) * uy + (y - ay) * ux
        return abs(d) <= r
    if cap == "square":
        return segment((ax - ux * r, ay - uy * r), (bx + ux * r, by + uy * r), width, "butt")
    return Shape(test, box)


def polyline(points, width=1.0, closed=False, cap="round"):
    pts = list(points)
    if closed:
        pts = pts + [pts[0]]
    return union(segment(pts[i], pts[i + 1], width, cap) for i in range(len(pts) - 1))


def dashed(points, width=1.0, dash=2.0, gap=1.5, closed=False):
    """A polyline cut into dashes of the given lengths, measured along the whole path."""
    pts = list(points)
    if closed:
        pts = pts + [pts[0]]
    pieces = []
    on, left = True, dash
    for i in range(len(pts) - 1):
        (ax, ay), (bx, by) = pts[i], pts[i + 1]
        seglen = math.hypot(bx - ax, by - ay)
        pos = 0.0
        while pos < seglen - 1e-9:
            step = min(left, seglen - pos)
            if on:
                t0, t1 = pos / seglen, (pos + step) / seglen
                pieces.append(segment((ax + (bx - ax) * t0, ay + (by - ay) * t0),
                                      (ax + (bx - ax) * t1, ay + (by - ay) * t1), width, "butt"))
            pos += step
            left -= step
            if left <= 1e-9:
                on = not on
                left = dash if on else gap
    return union(pieces)


def polygon(points):
    pts = [tuple(p) for p in points]
    box = (min(p[0] for p in pts), min(p[1] for p in pts),
           max(p[0] for p in pts), max(p[1] for p in pts))
    return Shape(lambda x, y: _in_polygon(x, y, pts), box)


def rect(x0, y0, x1, y1):
    return Shape(lambda x, y: x0 <= x <= x1 and y0 <= y <= y1, (x0, y0, x1, y1))


def disc(cx, cy, r):
    r2 = r * r
    return Shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r2, (cx - r, cy - r, cx + r, cy + r))


def ellipse(cx, cy, rx, ry):
    return Shape(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0,
                 (cx - rx, cy - ry, cx + rx, cy + ry))


def ring(cx, cy, r, width=1.0):
    lo, hi = (r - width / 2.0) ** 2, (r + width / 2.0) ** 2
    rr = r + width / 2.0
    return Shape(lambda x, y: lo <= (x - cx) ** 2 + (y - cy) ** 2 <= hi,
                 (cx - rr, cy - rr, cx + rr, cy + rr))


def ellipse_ring(cx, cy, rx, ry, width=1.0, a0=0.0, a1=360.0):
    """An elliptical stroke, optionally only the part between angles a0 and a1 (degrees,
    counter-clockwise as seen on screen, 0 pointing right)."""
    n = max(16, int((abs(a1 - a0) / 360.0) * 64))
    pts = []
    for k in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * k / n)
        pts.append((cx + rx * math.cos(a), cy - ry * math.sin(a)))
    return polyline(pts, width)


def arc(cx, cy, r, a0, a1, width=1.0):
    """A circular stroke from angle a0 to a1 in degrees, counter-clockwise on screen."""
    return ellipse_ring(cx, cy, r, r, width, a0, a1)


def arc_point(cx, cy, r, a):
    a = math.radians(a)
    return (cx + r * math.cos(a), cy - r * math.sin(a))


class Canvas:
    def __init__(self, w, h, background=None):
        self.w, self.h = w, h
        # Premultiplied RGBA floats 0..1.
        if background is None:
            self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]
        else:
            r, g, b = (c / 255.0 for c in background)
            self.px = [[r, g, b, 1.0] for _ in range(w * h)]
        self.aa = True

    def fill(self, shape, colour, alpha=1.0):
        """Composites colour (r, g, b 0..255, or a function of x, y giving one) over the canvas
        where the shape lies."""
        x0 = max(0, int(math.floor(shape.box[0])))
        y0 = max(0, int(math.floor(shape.box[1])))
        x1 = min(self.w, int(math.ceil(shape.box[2])) + 1)
        y1 = min(self.h, int(math.ceil(shape.box[3])) + 1)
        n = SAMPLES if self.aa else 1
        offs = [(k + 0.5) / n for k in range(n)]
        for j in range(y0, y1):
            for i in range(x0, x1):
                hits = 0
                acc = [0.0, 0.0, 0.0]
                for oy in offs:
                    for ox in offs:
                        x, y = i + ox, j + oy
                        if shape.test(x, y):
                            hits += 1
                            if callable(colour):
                                c = colour(x, y)
                                acc[0] += c[0]
                                acc[1] += c[1]
                                acc[2] += c[2]
                if not hits:
                    continue
                cov = hits / float(n * n) * alpha
                if callable(colour):
                    c = [v / hits / 255.0 for v in acc]
                else:
                    c = [v / 255.0 for v in colour]
                p = self.px[j * self.w + i]
                for k in range(3):
                    p[k] = c[k] * cov + p[k] * (1.0 - cov)
                p[3] = cov + p[3] * (1.0 - cov)

    def rgba_rows(self):
        """Rows of straight (not premultiplied) 8-bit RGBA, top row first."""
        rows = []
        for j in range(self.h):
            row = []
            for i in range(self.w):
                r, g, b, a = self.px[j * self.w + i]
                if a <= 0.0:
                    row.append((0, 0, 0, 0))
                    continue
                row.append(tuple(int(round(min(1.0, v / a) * 255)) for v in (r, g, b)) +
                           (int(round(a * 255)),))
            rows.append(row)
        return rows

    def rgb_rows(self):
        return [[p[:3] for p in row] for row in self.rgba_rows()]
