#!/usr/bin/env python3
"""Draws the editor's 96 x 96 window icon (runtime/logo/KIV_MVEditor_96x96.ico), and with
--hicolor the desktop icons packaging/icons/<size>/kiv-mv-layout-editor.png for the install.

The picture: a dark monitor with a blue screen split into a multiview of four windows, one of
them highlighted. Written with the standard library only (a PNG image inside an ICO container).
"""
import os
import struct
import sys
import zlib

SIZE = 96
HICOLOR_SIZES = (16, 24, 32, 48, 64, 128, 256)
SAMPLES = 4  # per axis, when the picture is scaled


def pixel(x, y):
    # Monitor body with a stand.
    if 40 <= x < 56 and 76 <= y < 86:
        return (60, 60, 60, 255)
    if 26 <= x < 70 and 86 <= y < 90:
        return (60, 60, 60, 255)
    if 4 <= x < 92 and 10 <= y < 76:
        # Screen area inside a 4-pixel bezel.
        if 8 <= x < 88 and 14 <= y < 72:
            # Four windows with 2-pixel gaps; the top-left one is highlighted.
            col = 0 if x < 48 else 1
            row = 0 if y < 43 else 1
            gap_x = x in (47, 48)
            gap_y = y in (42, 43)
            if gap_x or gap_y:
                return (30, 40, 60, 255)
            if (col, row) == (0, 0):
                return (255, 192, 0, 255)
            return (68, 114, 196, 255) if (col + row) % 2 else (143, 170, 220, 255)
        return (40, 40, 40, 255)
    return (0, 0, 0, 0)


def scaled_pixel(x, y, size):
    # Average of SAMPLES x SAMPLES points of the 96-pixel drawing, with premultiplied alpha.
    total = [0, 0, 0, 0]
    for j in range(SAMPLES):
        for i in range(SAMPLES):
            sx = int((x + (i + 0.5) / SAMPLES) * SIZE / size)
            sy = int((y + (j + 0.5) / SAMPLES) * SIZE / size)
            r, g, b, a = pixel(sx, sy)
            total[0] += r * a
            total[1] += g * a
            total[2] += b * a
            total[3] += a
    if total[3] == 0:
        return (0, 0, 0, 0)
    n = SAMPLES * SAMPLES
    return (round(total[0] / total[3]), round(total[1] / total[3]), round(total[2] / total[3]),
            round(total[3] / n))


def png_bytes(size=SIZE):
    raw = bytearray()
    for y in range(size):
        raw.append(0)
        for x in range(size):
            raw.extend(pixel(x, y) if size == SIZE else scaled_pixel(x, y, size))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def write_hicolor():
    root = os.path.join(os.path.dirname(__file__), "..", "packaging", "icons")
    for size in HICOLOR_SIZES:
        folder = os.path.join(root, str(size))
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "kiv-mv-layout-editor.png"), "wb") as f:
            f.write(png_bytes(size))


def main():
    if "--hicolor" in sys.argv[1:]:
        write_hicolor()
        return
    png = png_bytes()
    ico = struct.pack("<HHH", 0, 1, 1)
    ico += struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(png), 6 + 16)
    ico += png
    out = os.path.join(os.path.dirname(__file__), "..", "runtime", "logo", "KIV_MVEditor_96x96.ico")
    with open(out, "wb") as f:
        f.write(ico)


if __name__ == "__main__":
    main()
