#!/usr/bin/env python3
"""Draws the small images the widget style sheets and lamps name
(":/triangle_up.png", ":/triangle_down.png", ":/gray.png", ":/green.png")
into src/widgets/base/images. Plain Python, no imaging library: each pixel is
sampled 4 x 4 times for smooth edges. Run it again after changing a shape."""

import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "src", "widgets", "base", "images")
SUB = 4


def png(path, width, height, pixel):
    rows = b""
    for y in range(height):
        rows += b"\0"
        for x in range(width):
            rows += bytes(pixel(x, y))
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    head = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(rows, 9))
                + chunk(b"IEND", b""))


def coverage(inside, x, y):
    hits = 0
    for j in range(SUB):
        for i in range(SUB):
            if inside(x + (i + 0.5) / SUB, y + (j + 0.5) / SUB):
                hits += 1
    return hits / (SUB * SUB)


def triangle(pointing_up, width, height, rgb):
    def inside(px, py):
        t = (py / height) if pointing_up else (1 - py / height)
        half = t * width / 2
        return abs(px - width / 2) <= half
    return lambda x, y: rgb + (round(255 * coverage(inside, x, y)),)


def lamp(size, rim, face):
    c = size / 2
    def pixel(x, y):
        a = coverage(lambda px, py: (px - c) ** 2 + (py - c) ** 2 <= (c - 0.5) ** 2, x, y)
        inner = coverage(lambda px, py: (px - c) ** 2 + (py - c) ** 2 <= (c - 2.5) ** 2, x, y)
        # The face with a light spot up left, inside a darker rim.
        d = ((x + 0.5 - c * 0.7) ** 2 + (y + 0.5 - c * 0.7) ** 2) ** 0.5 / size
        lit = max(0.0, 0.45 - d)
        col = [round(min(255, f + (255 - f) * lit)) for f in face]
        mix = [round(r * (1 - inner) + f * inner) for r, f in zip(rim, col)]
        return tuple(mix) + (round(255 * a),)
    return pixel


def main():
    os.makedirs(OUT, exist_ok=True)
    grey = (96, 96, 96)
    png(os.path.join(OUT, "triangle_up.png"), 7, 4, triangle(True, 7, 4, grey))
    png(os.path.join(OUT, "triangle_down.png"), 7, 4, triangle(False, 7, 4, grey))
    png(os.path.join(OUT, "gray.png"), 32, 32, lamp(32, (110, 110, 110), (170, 170, 170)))
    png(os.path.join(OUT, "green.png"), 32, 32, lamp(32, (20, 110, 40), (40, 190, 70)))


if __name__ == "__main__":
    main()
