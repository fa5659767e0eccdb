#!/usr/bin/env python3
"""Draws the images the program's shell names: the brand logos and icons
(":/icon/ZARN_logo.jpg", ...) and the page, menu and connection icons
(":/home.png", ...) into src/resources/images. Plain Python, no imaging
library: shapes are tested per sub-pixel (4 x 4 per pixel) for smooth edges,
and the PNG writer is the one of draw_widget_images.py. Run it again after
changing a shape.

The icons are drawn in one dark grey on transparent: the program recolours
them to the theme by their alpha. The logo named .jpg is written as PNG; the
program takes the format from the content."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_widget_images import png  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "resources", "images")
SUB = 4
INK = (48, 48, 48)


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.px = [[(0.0, 0.0, 0.0, 0.0) for _ in range(width)] for _ in range(height)]

    def paint(self, inside, rgb, box=None):
        x0, y0, x1, y1 = box if box else (0, 0, self.width, self.height)
        x0, y0 = max(0, int(x0) - 1), max(0, int(y0) - 1)
        x1, y1 = min(self.width, int(x1) + 2), min(self.height, int(y1) + 2)
        for y in range(y0, y1):
            for x in range(x0, x1):
                hits = 0
                for j in range(SUB):
                    for i in range(SUB):
                        if inside(x + (i + 0.5) / SUB, y + (j + 0.5) / SUB):
                            hits += 1
                if hits:
                    self.blend(x, y, rgb, hits / (SUB * SUB))

    def blend(self, x, y, rgb, a):
        r, g, b, da = self.px[y][x]
        out = a + da * (1 - a)
        mix = [(c * a + d * da * (1 - a)) / out for c, d in zip(rgb, (r, g, b))]
        self.px[y][x] = (mix[0], mix[1], mix[2], out)

    def pixel(self, x, y):
        r, g, b, a = self.px[y][x]
        return (round(r), round(g), round(b), round(255 * a))

    def save(self, name):
        png(os.path.join(OUT, name), self.width, self.height, self.pixel)


# --- shapes: each is a test "is this point inside" -------------------------------

def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, w, a0=None, a1=None):
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        if abs(d - r) > w / 2:
            return False
        if a0 is None:
            return True
        # Angles in degrees, counter-clockwise from east, y pointing up.
        ang = math.degrees(math.atan2(cy - y, x - cx)) % 360
        return (ang - a0) % 360 <= (a1 - a0) % 360
    return inside


def rect(x0, y0, x1, y1, radius=0):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        if radius <= 0:
            return True
        cx = min(max(x, x0 + radius), x1 - radius)
        cy = min(max(y, y0 + radius), y1 - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
    return inside


def frame(x0, y0, x1, y1, w, radius=0):
    return minus(rect(x0, y0, x1, y1, radius), rect(x0 + w, y0 + w, x1 - w, y1 - w, max(0, radius - w)))


def poly(points):
    def inside(x, y):
        hit = False
        n = len(points)
        for k in range(n):
            (ax, ay), (bx, by) = points[k], points[(k + 1) % n]
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                hit = not hit
        return hit
    return inside


def seg(ax, ay, bx, by, w):
    def inside(x, y):
        dx, dy = bx - ax, by - ay
        t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)
        t = min(1.0, max(0.0, t))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) <= w / 2
    return inside


def path(points, w):
    parts = [seg(*points[k], *points[k + 1], w) for k in range(len(points) - 1)]
    return lambda x, y: any(p(x, y) for p in parts)


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


def arrow(x, y0, y1, w, head):
    """A vertical arrow from y0 to y1 (the head at y1)."""
    sign = 1 if y1 > y0 else -1
    shaft = rect(x - w / 2, min(y0, y1 - sign * head), x + w / 2, max(y0, y1 - sign * head))
    if sign < 0:
        shaft = rect(x - w / 2, y1 + head * 0.9, x + w / 2, y0)
    tip = poly([(x - head, y1 - sign * head), (x + head, y1 - sign * head), (x, y1)])
    return union(shaft, tip)


def icon(name, *shapes):
    c = Canvas(64, 64)
    for s in shapes:
        c.paint(s, INK)
    c.save(name)


# --- a 5 x 7 letter set for the brand names ----------------------------------------

LETTERS = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "C": [".####", "#....", "#....", "#....", "#....", "#....", ".####"],
    "N": ["#...#", "##..#", "#.#.#", "#.#.#", "#..##", "#...#", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "V": ["#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."],
    "Z": ["#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"],
}


def word(canvas, text, x, y, cell, rgb):
    for ch in text:
        rows = LETTERS[ch]
        for j, line in enumerate(rows):
            for i, bit in enumerate(line):
                if bit == "#":
                    x0, y0 = x + i * cell, y + j * cell
                    canvas.paint(rect(x0 - 0.25, y0 - 0.25, x0 + cell + 0.25, y0 + cell + 0.25), rgb,
                                 (x0, y0, x0 + cell, y0 + cell))
        x += 6 * cell
    return x


def wave(canvas, x0, x1, y, amp, w, rgb):
    pts = [(x, y + amp * math.sin((x - x0) / (x1 - x0) * 4 * math.pi)) for x in range(int(x0), int(x1) + 1, 2)]
    canvas.paint(path(pts, w), rgb, (x0 - w, y - amp - w, x1 + w, y + amp + w))


def logo(name, text, rgb):
    cell = 8
    width = len(text) * 6 * cell + 2 * 24 - cell
    c = Canvas(width, 112)
    c.paint(rect(0, 0, width, 112, 12), (255, 255, 255))
    word(c, text, 24, 16, cell, rgb)
    wave(c, 24, width - 24, 90, 6, 5, rgb)
    c.save(name)


def brand_icon(name, letter, rgb, light=False):
    c = Canvas(64, 64)
    face, ink = ((255, 255, 255), rgb) if light else (rgb, (255, 255, 255))
    c.paint(rect(2, 2, 62, 62, 12), face)
    if light:
        c.paint(frame(2, 2, 62, 62, 3, 12), rgb)
    word(c, letter, 14, 11, 6, ink)
    c.save(name)


def red_triangle(name, aton):
    red = (214, 32, 32)
    c = Canvas(64, 64)
    c.paint(poly([(32, 4), (60, 58), (4, 58)]), red)
    if aton:
        # The chart symbol of an aid to navigation: a diamond.
        c.paint(poly([(32, 24), (42, 38), (32, 52), (22, 38)]), (255, 255, 255))
    else:
        c.paint(poly([(32, 24), (45, 50), (19, 50)]), (255, 255, 255))
    c.save(name)


def main():
    os.makedirs(os.path.join(OUT, "icon"), exist_ok=True)

    logo("icon/ZARN_logo.jpg", "ZARN", (16, 48, 112))
    logo("icon/Sorvan_logo.png", "SORVAN", (0, 118, 128))
    logo("icon/Brannoc_logo.png", "BRANNOC", (150, 24, 36))
    brand_icon("icon/ZARN_icon.png", "Z", (16, 48, 112))
    brand_icon("icon/ZARN_icon_2.png", "Z", (16, 48, 112), light=True)
    brand_icon("icon/Sorvan_icon.png", "S", (0, 118, 128))
    brand_icon("icon/Brannoc_icon.png", "B", (150, 24, 36))
    red_triangle("icon/AtoN_RedTriangle", True)
    red_triangle("icon/AIS_RedTriangle", False)

    icon("analysis.png", rect(8, 40, 18, 56), rect(24, 28, 34, 56), rect(40, 16, 50, 56),
         path([(6, 30), (22, 18), (36, 22), (58, 6)], 4))
    icon("aton.png", poly([(32, 4), (44, 22), (20, 22)]), rect(29, 22, 35, 46), rect(18, 44, 46, 50, 2),
         path([(10, 58), (20, 54), (32, 58), (44, 54), (54, 58)], 3))
    icon("arrow_enter.png", path([(52, 10), (52, 40), (22, 40)], 6), poly([(8, 40), (24, 26), (24, 54)]))
    icon("binFile.png", minus(frame(12, 4, 52, 60, 4, 3), poly([(40, 4), (52, 16), (52, 4)])),
         path([(38, 4), (38, 18), (52, 18)], 4), ring(26, 38, 6, 3), rect(36, 31, 40, 46))
    icon("boat.png", poly([(4, 40), (60, 40), (50, 56), (12, 56)]), rect(30, 6, 34, 40),
         poly([(36, 8), (56, 36), (36, 36)]), poly([(28, 14), (28, 36), (12, 36)]))
    icon("browse.png", union(rect(4, 14, 28, 22, 2), rect(4, 18, 60, 54, 3)))
    icon("certification.png", ring(32, 24, 16, 5), circle(32, 24, 8),
         poly([(20, 34), (26, 38), (20, 60), (16, 52)]), poly([(44, 34), (38, 38), (44, 60), (48, 52)]))
    icon("clear.png", ring(32, 32, 24, 5), seg(20, 20, 44, 44, 6), seg(44, 20, 20, 44, 6))
    icon("command.png", frame(4, 8, 60, 56, 4, 4), path([(14, 22), (24, 32), (14, 42)], 5),
         rect(28, 40, 46, 45))
    icon("connected.png", rect(4, 24, 24, 40, 3), rect(40, 24, 60, 40, 3), rect(22, 29, 42, 35),
         rect(24, 20, 28, 44), rect(36, 20, 40, 44))
    icon("disconnected.png", rect(2, 24, 20, 40, 3), rect(44, 24, 62, 40, 3), rect(20, 30, 26, 34),
         rect(38, 30, 44, 34), seg(36, 14, 28, 50, 4))
    icon("default.png", ring(32, 32, 14, 8),
         *[circle(32 + 22 * math.cos(k * math.pi / 4), 32 + 22 * math.sin(k * math.pi / 4), 5) for k in range(8)])
    icon("delivery.png", poly([(8, 22), (32, 10), (56, 22), (56, 48), (32, 60), (8, 48)]))
    icon("diagnostics.png", frame(4, 8, 60, 56, 4, 6),
         path([(8, 34), (20, 34), (26, 20), (34, 46), (40, 28), (44, 34), (56, 34)], 4))
    icon("envelope.png", frame(4, 12, 60, 52, 4, 3), path([(6, 15), (32, 36), (58, 15)], 4))
    icon("ethernet.png", minus(rect(8, 10, 56, 54, 4), union(rect(14, 16, 50, 40),
                                                            rect(24, 40, 40, 48))))
    icon("export.png", path([(8, 36), (8, 56), (56, 56), (56, 36)], 5), arrow(32, 44, 6, 6, 12))
    icon("import.png", path([(8, 36), (8, 56), (56, 56), (56, 36)], 5), arrow(32, 6, 46, 6, 12))
    icon("fimwareUpgrade.png", frame(12, 22, 44, 54, 4, 2),
         *[rect(4, y, 12, y + 3) for y in (26, 36, 46)], *[rect(44, y, 52, y + 3) for y in (26, 36, 46)],
         arrow(50, 26, 2, 5, 9))
    icon("home.png", poly([(32, 6), (60, 32), (52, 32), (52, 58), (12, 58), (12, 32), (4, 32)]))
    icon("play.png", ring(32, 32, 26, 5), poly([(24, 18), (48, 32), (24, 46)]))
    icon("stop_circled.png", ring(32, 32, 26, 5), rect(21, 21, 43, 43, 2))
    icon("refresh.png", ring(32, 32, 20, 6, 120, 60), poly([(46, 6), (58, 24), (38, 26)]))
    icon("restore.png", ring(32, 32, 20, 6, 120, 60), poly([(18, 6), (6, 24), (26, 26)]))
    icon("rs232male.png", minus(poly([(4, 16), (60, 16), (52, 48), (12, 48)]),
                                union(*[circle(14 + 9 * k, 26, 3) for k in range(5)],
                                      *[circle(18.5 + 9 * k, 38, 3) for k in range(4)])))
    icon("satellite.png", poly([(32, 20), (44, 32), (32, 44), (20, 32)]), seg(10, 54, 22, 42, 12),
         seg(42, 22, 54, 10, 12), seg(22, 42, 42, 22, 3), ring(40, 40, 14, 4, 270, 360), circle(50, 50, 3))
    icon("serialData.png", path([(4, 44), (14, 44), (14, 20), (26, 20), (26, 44), (38, 44), (38, 20),
                                 (50, 20), (50, 44), (60, 44)], 4))
    icon("ship.png", poly([(2, 36), (62, 36), (54, 54), (10, 54)]), rect(16, 22, 40, 36, 2),
         rect(22, 12, 30, 22))
    icon("shipList.png", *[poly([(4, y - 6), (14, y), (4, y + 6)]) for y in (14, 32, 50)],
         *[rect(20, y - 3, 60, y + 3, 2) for y in (14, 32, 50)])
    icon("test.png", frame(6, 6, 58, 58, 5, 6), path([(16, 32), (28, 44), (48, 18)], 6))
    icon("vdlAnalysis.png", ring(14, 20, 8, 4, 300, 60), ring(14, 20, 16, 4, 300, 60), circle(14, 20, 3),
         rect(28, 40, 36, 58), rect(40, 30, 48, 58), rect(52, 20, 60, 58))
    icon("wifi.png", ring(32, 52, 14, 6, 45, 135), ring(32, 52, 28, 6, 45, 135), ring(32, 52, 42, 6, 45, 135),
         circle(32, 52, 5))
    icon("zoomin.png", ring(26, 26, 18, 6), seg(40, 40, 58, 58, 8), rect(16, 23, 36, 29), rect(23, 16, 29, 36))
    icon("zoomout.png", ring(26, 26, 18, 6), seg(40, 40, 58, 58, 8), rect(16, 23, 36, 29))


if __name__ == "__main__":
    main()
