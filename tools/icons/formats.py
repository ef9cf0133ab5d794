"""Writers for the image containers the program reads: PNG, the 24-bit axis-icon BMP and ICO.

Every writer is deterministic (no time stamps), so regenerating unchanged drawings leaves the
committed files byte for byte as they were.
"""

import struct
import zlib


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png_bytes(rows, alpha):
    """PNG of 8-bit RGBA (alpha True) or RGB rows, top row first."""
    h = len(rows)
    w = len(rows[0])
    raw = bytearray()
    for row in rows:
        raw.append(0)  # filter: none
        for p in row:
            raw.extend(p[:4] if alpha else p[:3])
    colour_type = 6 if alpha else 2
    ihdr = struct.pack(">IIBBBBB", w, h, 8, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", ihdr) +
            _chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + _chunk(b"IEND", b""))


def axis_icon_bmp_bytes(rows):
    """A 16 x 16 uncompressed 24-bit BMP: 54 header bytes and 768 pixel bytes, 822 in all.

    The view copies the 768 pixel bytes straight to the screen as R, G, B, bottom row first,
    so the pixels are stored in that order rather than in the usual B, G, R.
    """
    h = len(rows)
    w = len(rows[0])
    assert (w, h) == (16, 16)
    pixels = bytearray()
    for row in reversed(rows):
        for p in row:
            pixels.extend(p[:3])
    assert len(pixels) == 768
    file_header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info_header = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    data = file_header + info_header + bytes(pixels)
    assert len(data) == 822
    return data


def _ico_dib(rows):
    """One icon image as a 32-bit DIB with its AND mask, as an ICO entry stores it."""
    h = len(rows)
    w = len(rows[0])
    header = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = bytearray()
    for row in reversed(rows):
        for r, g, b, a in row:
            xor.extend((b, g, r, a))
    mask_stride = ((w + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        line = bytearray(mask_stride)
        for i, p in enumerate(row):
            if p[3] == 0:
                line[i // 8] |= 0x80 >> (i % 8)
        mask.extend(line)
    return header + bytes(xor) + bytes(mask)


def ico_bytes(images):
    """An ICO file holding the given RGBA images (each a list of rows), smallest first."""
    count = len(images)
    out = struct.pack("<HHH", 0, 1, count)
    offset = 6 + 16 * count
    blobs = []
    for rows in images:
        h = len(rows)
        w = len(rows[0])
        blob = _ico_dib(rows)
        out += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
        blobs.append(blob)
    return out + b"".join(blobs)


def read_png_rgba(data):
    """Reads back a PNG this module wrote (8-bit RGB or RGBA, filter 0) as RGBA rows."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    pos = 8
    idat = b""
    w = h = ctype = None
    while pos < len(data):
        (n,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and ctype in (2, 6)
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    bpp = 4 if ctype == 6 else 3
    rows = []
    stride = w * bpp + 1
    for j in range(h):
        line = raw[j * stride:(j + 1) * stride]
        assert line[0] == 0
        row = []
        for i in range(w):
            p = tuple(line[1 + i * bpp:1 + (i + 1) * bpp])
            row.append(p if bpp == 4 else p + (255,))
        rows.append(row)
    return rows
