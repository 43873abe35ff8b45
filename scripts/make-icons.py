#!/usr/bin/env python3
"""Draws the program's icon: four component tiles (the window's frame colours) and a
multiplication sign. Writes the 16-colour 32 x 32 image, larger renderings, the SVG and the
Windows .ico into packaging/icons/. Pure standard library, so it runs anywhere."""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "packaging", "icons")
ID = "org.example.QorvelCalc"

# (r, g, b); index 0 is transparent. 16 entries at most.
PALETTE = [(0, 0, 0), (255, 192, 128), (255, 128, 0), (192, 0, 0), (255, 255, 255),
           (0, 0, 128), (64, 64, 64)]
TRANSPARENT, LIGHT_ORANGE, ORANGE, DARK_RED, WHITE, NAVY, OUTLINE = range(7)

# The design on a 32-unit grid: (x0, y0, x1, y1, colour) rectangles, then the sign.
TILES = [(1, 1, 31, 31, OUTLINE), (2, 2, 16, 16, LIGHT_ORANGE), (16, 2, 30, 16, ORANGE),
         (2, 16, 16, 30, DARK_RED), (16, 16, 30, 30, WHITE)]
SIGN_CENTRE, SIGN_HALF, SIGN_WIDTH = (16, 16), 8.5, 2.4


def colour_at(x, y):
    """Colour index of the design at grid point (x, y)."""
    cx, cy = SIGN_CENTRE
    dx, dy = x - cx, y - cy
    if abs(dx) <= SIGN_HALF and abs(dy) <= SIGN_HALF:
        if abs(dx - dy) <= SIGN_WIDTH or abs(dx + dy) <= SIGN_WIDTH:
            return NAVY
    colour = TRANSPARENT
    for x0, y0, x1, y1, c in TILES:
        if x0 <= x < x1 and y0 <= y < y1:
            colour = c
    return colour


def raster(size):
    scale = 32 / size
    return [[colour_at((i + 0.5) * scale, (j + 0.5) * scale) for i in range(size)]
            for j in range(size)]


def chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data
            + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def png(size):
    rows = raster(size)
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    plte = b"".join(bytes(c) for c in PALETTE)
    trns = b"\x00" + b"\xff" * (len(PALETTE) - 1)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 3, 0, 0, 0))
            + chunk(b"PLTE", plte) + chunk(b"tRNS", trns)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def svg():
    def hexc(i):
        return "#%02x%02x%02x" % PALETTE[i]
    rects = "".join(
        f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" fill="{hexc(c)}"/>'
        for x0, y0, x1, y1, c in TILES)
    cx, cy = SIGN_CENTRE
    h = SIGN_HALF
    sign = (f'<path d="M{cx - h} {cy - h}L{cx + h} {cy + h}M{cx + h} {cy - h}L{cx - h} {cy + h}" '
            f'stroke="{hexc(NAVY)}" stroke-width="{SIGN_WIDTH * 1.414:.2f}" stroke-linecap="square"/>')
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">'
            + rects + sign + "</svg>\n")


def ico(images):
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries, blobs = b"", b""
    for size, data in images:
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 16 if size == 32 else 0, 0,
                               1, 8, len(data), offset)
        blobs += data
        offset += len(data)
    return header + entries + blobs


def main():
    os.makedirs(OUT, exist_ok=True)
    images = {}
    for size in (32, 48, 256):
        images[size] = png(size)
        with open(os.path.join(OUT, f"{ID}-{size}.png"), "wb") as f:
            f.write(images[size])
    with open(os.path.join(OUT, f"{ID}.svg"), "w") as f:
        f.write(svg())
    with open(os.path.join(OUT, "qorvel-calc.ico"), "wb") as f:
        f.write(ico([(32, images[32]), (48, images[48]), (256, images[256])]))


if __name__ == "__main__":
    main()
