#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the program's icon: four component tiles (the window's frame colours) and a
multiplication sign. Writes the 16-colour 32 x 32 image, larger renderings, the SVG and the
Windows .ico (palette and 32-bit images) into packaging/icons/, and the installer's pictures
at 100, 150 and 200 % into packaging/windows/pictures/. Pure standard library, so it runs anywhere."""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "packaging", "icons")
# Installed under the application id, which the build defines (packaging/CMakeLists.txt).
NAME = "qorvel-calc"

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


def rgba(size):
    """The design as 32-bit pixels, rows top to bottom: (r, g, b, a)."""
    return [[PALETTE[c] + ((0,) if c == TRANSPARENT else (255,)) for c in row]
            for row in raster(size)]


def dib32(size):
    """A 32-bit image as an .ico holds it below 256 pixels: a bitmap, bottom row first, in
    BGRA, twice as high as it is wide, and its 1-bit mask."""
    pixels = rgba(size)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b"".join(bytes((b, g, r, a)) for row in reversed(pixels) for r, g, b, a in row)
    stride = (size + 31) // 32 * 4
    mask = b""
    for row in reversed(pixels):
        bits = 0
        for i, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits |= 1 << (stride * 8 - 1 - i)
        mask += bits.to_bytes(stride, "big")
    return header + colour + mask


def png32(size):
    raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in rgba(size))
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def ico(images):
    """images: (size, bits per pixel, data)."""
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries, blobs = b"", b""
    for size, bits, data in images:
        colours = 16 if size == 32 and bits == 8 else 0
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, colours, 0, 1, bits,
                               len(data), offset)
        blobs += data
        offset += len(data)
    return header + entries + blobs


def bmp8(width, height, pixels):
    """An uncompressed 8-bit Windows bitmap, the kind the installer's pages load."""
    stride = (width + 3) // 4 * 4
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    rows = b"".join(bytes(row) + b"\x00" * (stride - width) for row in reversed(pixels))
    offset = 14 + 40 + len(palette)
    return (struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
            + struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(rows), 0, 0,
                          len(PALETTE), 0)
            + palette + rows)


def picture(width, height, icon_size, left, top):
    """White, with the icon's design drawn at icon_size at (left, top)."""
    canvas = [[WHITE] * width for _ in range(height)]
    for j, row in enumerate(raster(icon_size)):
        for i, c in enumerate(row):
            if c != TRANSPARENT:
                canvas[top + j][left + i] = c
    return canvas


def installer_pictures(scale):
    """The installer's welcome and finish picture (164 x 314 at 100 %) and its header picture
    (150 x 57), drawn for each scale rather than stretched."""
    w, h, icon = round(164 * scale), round(314 * scale), round(96 * scale)
    welcome = bmp8(w, h, picture(w, h, icon, (w - icon) // 2, round(48 * scale)))
    w, h, icon = round(150 * scale), round(57 * scale), round(48 * scale)
    header = bmp8(w, h, picture(w, h, icon, w - icon - round(6 * scale), (h - icon) // 2))
    return welcome, header


def c_header(size):
    """The window's own icon as palette indexes, so starting the program decodes no image."""
    rows = raster(size)
    body = ",\n".join("    " + ", ".join(str(v) for v in row) for row in rows)
    colours = ", ".join("0x%02x%02x%02x%02x" % ((0 if i == TRANSPARENT else 255,) + c)
                        for i, c in enumerate(PALETTE))
    return ("// Generated by scripts/make-icons.py from the same design as packaging/icons/.\n"
            "#pragma once\n\n#include <QRgb>\n\n// clang-format off\nnamespace qorvel::window_icon {\n\n"
            f"inline constexpr int Size = {size};\n"
            f"inline constexpr QRgb Colours[] = {{{colours}}};\n"
            f"inline constexpr unsigned char Pixels[Size * Size] = {{\n{body}}};\n\n"
            "} // namespace qorvel::window_icon\n// clang-format on\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    images = {}
    for size in (16, 24, 32, 48, 256):
        images[size] = png(size)
        with open(os.path.join(OUT, f"{NAME}-{size}.png"), "wb") as f:
            f.write(images[size])
    with open(os.path.join(OUT, f"{NAME}.svg"), "w") as f:
        f.write(svg())
    header = os.path.join(os.path.dirname(__file__), "..", "window", "WindowIconData.h")
    with open(header, "w") as f:
        f.write(c_header(32))
    pictures = os.path.join(os.path.dirname(__file__), "..", "packaging", "windows", "pictures")
    os.makedirs(pictures, exist_ok=True)
    for percent in (100, 150, 200):
        welcome, header = installer_pictures(percent / 100)
        with open(os.path.join(pictures, f"welcome-{percent}.bmp"), "wb") as f:
            f.write(welcome)
        with open(os.path.join(pictures, f"header-{percent}.bmp"), "wb") as f:
            f.write(header)
    with open(os.path.join(OUT, "qorvel-calc.ico"), "wb") as f:
        # The palette images for the oldest readers, and 32-bit ones, which Windows prefers.
        f.write(ico([(size, 8, images[size]) for size in (16, 24, 32, 48, 256)]
                    + [(size, 32, dib32(size)) for size in (16, 24, 32, 48)]
                    + [(256, 32, png32(256))]))


if __name__ == "__main__":
    main()
