#!/usr/bin/env python3
"""Draws every picture the program loads and writes them into data/.

    python3 tools/icons/make_images.py            # rewrite data/images/* and data/Marbolt.ico
    python3 tools/icons/make_images.py --check    # verify the committed files match the drawings
    python3 tools/icons/make_images.py --sheet out.png   # also write an enlarged contact sheet

Only the Python standard library is used. The program itself reads the committed files and
never runs this script.
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # keep the source tree free of cache folders

import drawings  # noqa: E402
from formats import axis_icon_bmp_bytes, ico_bytes, png_bytes, read_png_rgba  # noqa: E402
from raster import Canvas  # noqa: E402

CURSOR_GREY = (230, 230, 230)
ABOUT_SIZE = 128
ICON_SIZES = (16, 32, 48)


def with_light_rim(rows, strength=0.5):
    """Puts a faint white rim under dark strokes so the pictures also read on dark toolbars;
    on light toolbars the rim disappears into the background."""
    h, w = len(rows), len(rows[0])
    out = [list(row) for row in rows]
    for j in range(h):
        for i in range(w):
            rim = 0.0
            for dj in (-1, 0, 1):
                for di in (-1, 0, 1):
                    jj, ii = j + dj, i + di
                    if 0 <= jj < h and 0 <= ii < w:
                        r, g, b, a = rows[jj][ii]
                        if a > 0 and (r * 3 + g * 6 + b) / 10.0 < 100:
                            rim = max(rim, a / 255.0 * strength)
            r, g, b, a = rows[j][i]
            fa = a / 255.0
            oa = fa + rim * (1.0 - fa)
            if oa <= 0.0:
                continue
            mix = [(v / 255.0 * fa + 1.0 * rim * (1.0 - fa)) / oa for v in (r, g, b)]
            out[j][i] = tuple(int(round(v * 255)) for v in mix) + (int(round(oa * 255)),)
    return out


def render_16(draw):
    c = Canvas(16, 16)
    draw(c)
    return with_light_rim(c.rgba_rows())


def render_cursor(draw):
    c = Canvas(32, 32, CURSOR_GREY)
    c.aa = False
    draw(c)
    return c.rgb_rows()


def render_axis(draw):
    c = Canvas(16, 16, (0, 0, 0))
    draw(c)
    return c.rgb_rows()


def render_logo(size, background=None):
    c = Canvas(size, size, background)
    drawings.logo(c, size)
    return c.rgba_rows() if background is None else c.rgb_rows()


def build():
    """Returns {relative path under data/: (bytes, rows for the sheet, sheet scale)}."""
    out = {}
    for name, draw in sorted(drawings.PICTURES_16.items()):
        rows = render_16(draw)
        out["images/%s.png" % name] = (png_bytes(rows, True), rows)
    for name, draw in sorted(drawings.CURSORS.items()):
        rows = render_cursor(draw)
        # The masked grey must stay exact, and no figure pixel may collide with it.
        out["images/%s.png" % name] = (png_bytes(rows, False), rows)
    for name, draw in sorted(drawings.AXIS_ICONS.items()):
        rows = render_axis(draw)
        out["images/%s.bmp" % name] = (axis_icon_bmp_bytes(rows), rows)
    about = render_logo(ABOUT_SIZE, CURSOR_GREY)
    out["images/marbo.png"] = (png_bytes(about, False), about)
    icons = [render_logo(s) for s in ICON_SIZES]
    out["Marbolt.ico"] = (ico_bytes(icons), icons[-1])
    return out


def contact_sheet(items, path, scale=4, columns=12):
    """Every picture enlarged on a light and a dark half, for looking at them by eye."""
    cell = 16 * scale + 8
    names = sorted(items)
    rows_n = (len(names) + columns - 1) // columns
    width = columns * cell * 2
    height = rows_n * cell
    sheet = [[(0, 0, 0)] * width for _ in range(height)]
    for half, bg in enumerate(((236, 236, 236), (40, 44, 52))):
        for j in range(height):
            for i in range(columns * cell):
                sheet[j][half * columns * cell + i] = bg
        for n, name in enumerate(names):
            rows = items[name][1]
            while len(rows[0]) > cell:  # halve large pictures until they fit
                rows = [row[::2] for row in rows[::2]]
            h, w = len(rows), len(rows[0])
            s = max(1, min(scale, (cell - 4) // w))
            ox = half * columns * cell + (n % columns) * cell + (cell - w * s) // 2
            oy = (n // columns) * cell + (cell - h * s) // 2
            for j in range(h):
                for i in range(w):
                    p = rows[j][i]
                    a = p[3] / 255.0 if len(p) == 4 else 1.0
                    col = tuple(int(p[k] * a + bg[k] * (1 - a)) for k in range(3))
                    for dy in range(s):
                        line = sheet[oy + j * s + dy]
                        for dx in range(s):
                            line[ox + i * s + dx] = col
    with open(path, "wb") as f:
        f.write(png_bytes(sheet, False))
    return names


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--data", default=os.path.join(HERE, "..", "..", "data"))
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--sheet")
    args = ap.parse_args()
    items = build()
    differ = []
    for rel, (data, _rows) in sorted(items.items()):
        path = os.path.normpath(os.path.join(args.data, rel))
        if args.check:
            try:
                with open(path, "rb") as f:
                    if f.read() != data:
                        differ.append(rel)
            except OSError:
                differ.append(rel)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    for rel, (data, rows) in items.items():
        if rel.endswith(".png") and len(rows[0][0]) == 3 and rel != "images/marbo.png":
            assert read_png_rgba(data)[0][0][:3] == CURSOR_GREY, rel
    if args.sheet:
        names = contact_sheet(items, args.sheet)
        print("sheet order:", " ".join(n.split("/")[-1].split(".")[0] for n in names))
    if args.check:
        for rel in differ:
            print("differs:", rel)
        print("%d passed, %d failed" % (len(items) - len(differ), len(differ)))
        return 1 if differ else 0
    print("wrote %d files under %s" % (len(items), os.path.normpath(args.data)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
