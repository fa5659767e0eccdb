#!/usr/bin/env python3
"""Writes fixture.log, the hand-made log of the analysis golden test.

    ./make-fixture.py > fixture.log

Run once by hand; the test only reads its output. The AIS payloads are packed
here field by field (ITU-R M.1371 layouts, IEC 61162-1 six-bit armoring) and
every checksum is computed here, independently of the program. The expected
outputs in expected/ were worked out by hand from the log, with distances
and degrees computed by expected-numbers.py.
"""
import sys


def sixbit_text(text, chars):
    out = []
    for c in text.ljust(chars, '@')[:chars]:
        v = ord(c)
        out.append(v - 64 if v >= 64 else v)
    return out


class Bits:
    def __init__(self):
        self.bits = ''

    def u(self, value, n):
        self.bits += format(value & ((1 << n) - 1), '0%db' % n)
        return self

    def text(self, text, chars):
        for v in sixbit_text(text, chars):
            self.u(v, 6)
        return self

    def armored(self):
        fill = (6 - len(self.bits) % 6) % 6
        bits = self.bits + '0' * fill
        chars = ''
        for i in range(0, len(bits), 6):
            v = int(bits[i:i + 6], 2)
            chars += chr(v + 48 if v < 40 else v + 56)
        return chars, fill


def msg1(mmsi, lat, lon, sog, cog, ts, nav):
    b = Bits().u(1, 6).u(0, 2).u(mmsi, 30).u(nav, 4).u(-128, 8).u(sog, 10).u(0, 1)
    b.u(lon, 28).u(lat, 27).u(cog, 12).u(511, 9).u(ts, 6).u(0, 2).u(0, 3).u(0, 1).u(0, 19)
    return b.armored()


def msg18(mmsi, lat, lon, sog, cog):
    b = Bits().u(18, 6).u(0, 2).u(mmsi, 30).u(0, 8).u(sog, 10).u(1, 1).u(lon, 28).u(lat, 27)
    b.u(cog, 12).u(511, 9).u(12, 6).u(0, 2).u(1, 1).u(0, 1).u(0, 1).u(1, 1).u(0, 1).u(0, 1).u(0, 1).u(1, 1).u(0, 19)
    return b.armored()


def msg5(mmsi, imo, callsign, name):
    b = Bits().u(5, 6).u(0, 2).u(mmsi, 30).u(0, 2).u(imo, 30).text(callsign, 7).text(name, 20).u(70, 8)
    b.u(100, 9).u(20, 9).u(5, 6).u(6, 6).u(1, 4).u(0, 20).u(50, 8).text('KEELUNG', 20).u(0, 1).u(0, 1)
    return b.armored()


def sentence(body):
    cs = 0
    for c in body[1:]:
        cs ^= ord(c)
    return '%s*%02X' % (body, cs)


def tag(body):
    cs = 0
    for c in body:
        cs ^= ord(c)
    return '\\%s*%02X\\' % (body, cs)


def deg(d, m):
    """Degrees and minutes in 1/10000 minute."""
    return round((d * 60 + m) * 10000)


lines = []
lines.append('hello world')
p, f = msg1(111222333, deg(25, 3), deg(121, 30), 0, 0, 0, 0)
lines.append(sentence('!AIVDO,1,1,,,%s,%d' % (p, f)))
lines.append(sentence('$AIVER,1,1,,AI,ZRN,SN12345,K765,FW1.2.3,HW1,1'))
lines.append('2024-05-01 12:34:56 ' + sentence('$GPRMC,123456,A,2503.1234,N,12130.5678,E,0.0,0.0,010524,,,A'))
p, f = msg1(123456789, deg(25, 4), deg(121, 31), 123, 2345, 30, 0)
lines.append('[rec] ' + tag('s:test,c:1714566900') + sentence('!AIVDM,1,1,,A,%s,%d' % (p, f)))
p, f = msg1(2, -deg(5, 7.25), -deg(5, 7.5), 1023, 3600, 60, 15)
lines.append(sentence('!AIVDM,1,1,,B,%s,%d' % (p, f)))
p, f = msg1(987654321, deg(91, 0), deg(181, 0), 0, 5, 10, 0)
lines.append(sentence('!AIVDM,1,1,,,%s,%d' % (p, f)))
p, f = msg5(123456789, 9876543, '-CALL', '=SUM(A1),X')
lines.append(sentence('!AIVDM,2,1,3,A,%s,0' % p[:60]))
lines.append(sentence('!AIVDM,2,2,3,A,%s,%d' % (p[60:], f)))
lines.append(sentence('!AIVDM,2,2,3,A,%s,%d' % (p[60:], f)))
p, f = msg18(111222333, deg(25, 3), deg(121, 30), 50, 900)
lines.append(sentence('!AIVDO,1,1,,A,%s,%d' % (p, f)))
lines.append(sentence('$PZRN,R,TXT,000,TX_PWR,1.3'))
lines.append(sentence('$PZRN,R,TXT,000,TX_PWR,1.29'))
p, f = msg1(555, deg(25, 4), deg(121, 31), 0, 0, 0, 0)
lines.append(sentence('!AIVDM,1,1,,A,%s,%d' % (p, f))[:-2] + '00')
lines.append(sentence('$ABCD,'))   # 11 characters with CR LF: skipped
lines.append(sentence('$ABCDE,'))  # 12 characters with CR LF: parsed
lines.append(sentence('$GPRMC,123601,A,2503.1234,N,12130.5678,E,0.0,0.0,010524,,,A'))
p, f = msg1(123456789, deg(25, 5), deg(121, 32), 124, 2350, 1, 0)
lines.append(sentence('!AIVDM,1,1,,A,%s,%d' % (p, f)))
# The last line has no line end.
sys.stdout.write('\r\n'.join(lines))
