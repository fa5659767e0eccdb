#!/usr/bin/env python3
"""Draws the pictures the monitoring pages name into src/pages/monitor/images:
the lamps of the status lights (":/orange.png", ":/red.png", ":/blue.png", in
the look of the grey and green lamps of draw_widget_images.py), the globe
behind the sky plot (":/earth.png", 160 x 160 on a transparent ground) and the
Diagnostics page's system-check marks (":/good.png" a white tick on green,
":/fail.png" a white cross on red). Run it again after changing a shape."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_widget_images import coverage, lamp, png  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "src", "pages", "monitor", "images")

# Land as (longitude, latitude, radius) blobs in degrees, seen from above 20 N 10 E.
LAND = [
    (15, 50, 18), (30, 55, 16), (60, 50, 22), (90, 55, 20), (20, 10, 20), (25, -10, 16),
    (-5, 40, 8), (45, 25, 12), (-60, 50, 18), (-100, 45, 20), (-80, 30, 10), (-60, -10, 18),
]
VIEW_LON, VIEW_LAT = math.radians(10), math.radians(20)


def sphere_point(nx, ny):
    """Longitude and latitude (radians) under the disc point (nx, ny), |n| <= 1."""
    nz = math.sqrt(max(0.0, 1 - nx * nx - ny * ny))
    # Rotate the view back: tilt by the view latitude, then turn by its longitude.
    y = ny * math.cos(VIEW_LAT) + nz * math.sin(VIEW_LAT)
    z = -ny * math.sin(VIEW_LAT) + nz * math.cos(VIEW_LAT)
    return VIEW_LON + math.atan2(nx, z), math.asin(max(-1.0, min(1.0, y)))


def is_land(lon, lat):
    for blon, blat, r in LAND:
        d = math.acos(max(-1.0, min(1.0, math.sin(lat) * math.sin(math.radians(blat))
                                    + math.cos(lat) * math.cos(math.radians(blat))
                                    * math.cos(lon - math.radians(blon)))))
        if d <= math.radians(r):
            return True
    return False


def earth(size):
    c = size / 2
    rad = c - 1

    def pixel(x, y):
        a = coverage(lambda px, py: (px - c) ** 2 + (py - c) ** 2 <= rad ** 2, x, y)
        if a == 0:
            return (0, 0, 0, 0)
        nx, ny = (x + 0.5 - c) / rad, (c - y - 0.5) / rad
        nx, ny = max(-1.0, min(1.0, nx)), max(-1.0, min(1.0, ny))
        if nx * nx + ny * ny > 1:
            s = math.hypot(nx, ny)
            nx, ny = nx / s, ny / s
        lon, lat = sphere_point(nx, ny)
        base = (46, 120, 60) if is_land(lon, lat) else (20, 60, 140)
        # Darker towards the rim, so the disc reads as a globe behind white lines.
        shade = 0.45 + 0.55 * math.sqrt(max(0.0, 1 - nx * nx - ny * ny))
        return tuple(round(v * shade) for v in base) + (round(255 * a),)

    return pixel


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def mark(size, rim, face, strokes):
    """A lamp with white strokes (segments in unit coordinates) across its face."""
    base = lamp(size, rim, face)
    width = size * 0.07

    def on_stroke(px, py):
        return any(segment_distance(px / size, py / size, *s) * size <= width for s in strokes)

    def pixel(x, y):
        r, g, b, a = base(x, y)
        w = coverage(on_stroke, x, y)
        return (round(r + (255 - r) * w), round(g + (255 - g) * w), round(b + (255 - b) * w), a)

    return pixel


def main():
    os.makedirs(OUT, exist_ok=True)
    png(os.path.join(OUT, "orange.png"), 32, 32, lamp(32, (150, 80, 10), (250, 150, 30)))
    png(os.path.join(OUT, "red.png"), 32, 32, lamp(32, (130, 20, 20), (220, 40, 40)))
    png(os.path.join(OUT, "blue.png"), 32, 32, lamp(32, (20, 60, 140), (50, 120, 230)))
    png(os.path.join(OUT, "earth.png"), 160, 160, earth(160))
    tick = [(0.28, 0.52, 0.43, 0.68), (0.43, 0.68, 0.73, 0.33)]
    cross = [(0.32, 0.32, 0.68, 0.68), (0.32, 0.68, 0.68, 0.32)]
    png(os.path.join(OUT, "good.png"), 32, 32, mark(32, (20, 110, 40), (40, 190, 70), tick))
    png(os.path.join(OUT, "fail.png"), 32, 32, mark(32, (130, 20, 20), (220, 40, 40), cross))


if __name__ == "__main__":
    main()
