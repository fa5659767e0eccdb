#!/usr/bin/env python3
"""Distances and decimal degrees of the fixture's expected outputs, computed
apart from the program: great circle by the spherical law of cosines (60
nautical miles per degree), positions in 1/10000 minute."""
import math


def deg(d, m):
    return round((d * 60 + m) * 10000)


def rad(p):
    return p / 600000.0 * math.pi / 180.0


def nm(a, b):
    (la1, lo1), (la2, lo2) = a, b
    if a == b:
        return 0.0
    c = math.cos(rad(la1)) * math.cos(rad(la2)) * math.cos(rad(lo1 - lo2)) + math.sin(rad(la1)) * math.sin(rad(la2))
    return math.acos(max(-1.0, min(1.0, c))) * 180.0 / math.pi * 60.0


rmc = (deg(25, 3.1234), deg(121, 30.5678))
a1 = (deg(25, 4), deg(121, 31))
b2 = (-deg(5, 7.25), -deg(5, 7.5))
own18 = (deg(25, 3), deg(121, 30))
a2 = (deg(25, 5), deg(121, 32))
print('CSV row 1 (last = RMC):      %g' % nm(rmc, a1))
print('CSV row 2 (last = row 1):    %g' % nm(a1, b2))
print('CSV row 6 (last = RMC 2):    %g' % nm(rmc, a2))
print('summary 000000002:           %.4f' % nm(b2, rmc))
print('summary 123456789:           %.4f' % nm(a2, rmc))
for name, p in (('a1', a1), ('b2', b2), ('own18', own18), ('a2', a2)):
    print('%-6s lon %f lat %f' % (name, p[1] / 600000.0, p[0] / 600000.0))
