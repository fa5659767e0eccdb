#!/usr/bin/env python3
"""Class B stations of a log, worked out apart from the code under test.

    ./make-classb-stations.py ../../../data/nmea/classb-msg18-24-27.log > classb-msg18-24-27.stations

One output line per station, in the order of its first message 18 or 24:
MMSI, number of lines kept, then the last valid position of a message 18
(latitude and longitude in 1/10000 minute) or "-" "-" when none.

Rules, written from the AIS and NMEA 0183 definitions: the sentence starts at
the first '$' or '!', ends with '*' and two hex digits whose value is the XOR
of the characters between; VDM and VDO with seven fields; single-sentence
messages only (the log holds no others); payload de-armored six bits a
character, the bit count reduced by the fill bits; message id the first 6
bits, MMSI bits 8-37; message 18 longitude bits 57-84 and latitude bits 85-111
as signed numbers, valid when the message holds 112 bits and they are below 90
and 180 degrees; MMSI 0 is no station.
"""
import sys


def bits_of(payload, fill):
    out = []
    for ch in payload:
        v = ord(ch) - 48
        if v > 40:
            v -= 8
        if v < 0 or v > 63:
            return None
        out.extend((v >> (5 - i)) & 1 for i in range(6))
    return out[:len(out) - fill] if fill else out


def number(bits, start, n, signed=False):
    if start + n > len(bits):
        return 0
    v = 0
    for b in bits[start:start + n]:
        v = (v << 1) | b
    if signed and bits[start]:
        v -= 1 << n
    return v


def main(path):
    stations = {}
    order = []
    for raw in open(path, 'rb').read().split(b'\n'):
        line = raw.rstrip(b'\r').decode('latin-1')
        start = min([i for i in (line.find('!'), line.find('$')) if i >= 0], default=-1)
        if start < 0:
            continue
        sentence = line[start:].strip()
        if len(sentence) < 6 or sentence[-3] != '*':
            continue
        body = sentence[1:-3]
        cs = 0
        for ch in body:
            cs ^= ord(ch)
        if '%02X' % cs != sentence[-2:].upper():
            continue
        fields = body.split(',')
        if len(fields) < 7 or fields[0][2:5] not in ('VDM', 'VDO') or fields[1] != '1':
            continue
        bits = bits_of(fields[5], int(fields[6] or 0))
        if not bits or len(bits) < 38:
            continue
        msg_id, mmsi = number(bits, 0, 6), number(bits, 8, 30)
        if msg_id not in (18, 24) or mmsi == 0:
            continue
        if mmsi not in stations:
            stations[mmsi] = [0, None]
            order.append(mmsi)
        stations[mmsi][0] += 1
        if msg_id == 18 and len(bits) >= 112:
            lon, lat = number(bits, 57, 28, True), number(bits, 85, 27, True)
            if abs(lat) < 54000000 and abs(lon) < 108000000:
                stations[mmsi][1] = (lat, lon)
    for mmsi in order:
        count, pos = stations[mmsi]
        print(mmsi, count, *(pos if pos else ('-', '-')))


main(sys.argv[1])
