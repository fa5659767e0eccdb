#!/usr/bin/env python3
"""Expected analysis outputs of the real logs in tests/data/nmea.

    ./make-expected-real.py ../../../data/nmea/transponder-ais-gnss.log

Run once by hand (gpsdecode 3.22 of Debian's gpsd-clients); the test only reads
what it writes into expected/: <log>_Analysis.csv, <log>_LogInfo.txt,
<log>_Filter.txt, <log>_points.txt and <log>_shippoints.txt (the point
placemarks that the track and the ship-location documents must show to a
globe viewer: name, longitude, latitude).

Apart from the program: this script cuts and checks the lines, keeps the log
clock and the positions, joins the fragments and counts, following the
analysis rules; every AIS message is decoded by its own `gpsdecode -u -s` run.
A message gpsdecode refuses gets "*" in every cell after its message id (the
test takes "*" for any value).
"""
import json
import math
import os
import re
import subprocess
import sys

NA_LAT, NA_LON = 54600000, 108600000
POSITION_IDS = (1, 2, 3, 4, 18, 21)
CATEGORY = {1: 'Class A', 2: 'Class A', 3: 'Class A', 18: 'Class B', 4: 'Base Station', 11: 'Base Station',
            21: 'AtoN'}


def six(c):
    v = ord(c)
    return (v - 48 if v <= 88 else v - 56) & 63


def bits_of(payload, fill):
    bits = ''.join(format(six(c), '06b') for c in payload)
    return bits[:len(bits) - fill] if fill else bits


def checked(s):
    """The fields of a sentence that passes framing and checksum, else None.
    The sentence ends at its checksum: what a receiver appends after the two
    digits (its own fields, blanks) is not part of it."""
    m = re.match(r'^([!$][^*]*)\*([0-9A-Fa-f]{2})', s)
    if not m:
        return None
    cs = 0
    for ch in m.group(1)[1:]:
        cs ^= ord(ch)
    if cs != int(m.group(2), 16):
        return None
    f = m.group(1).split(',')
    return f if len(f) >= 2 else None


class Clock:
    def __init__(self):
        self.t = [1900, 1, 1, 24, 60, 60]

    def add_second(self):
        y, mo, d, h, mi, s = self.t
        s += 1
        if 0 <= s <= 59:
            self.t[5] = s
            return
        s = 0
        mi += 1
        if not 0 <= mi <= 59:
            mi = 0
            h += 1
            if not 0 <= h <= 23:
                h = 0
                d += 1
                dim = [31, 29 if (y % 4 == 0 and y % 100 != 0) or y % 400 == 0 else 28, 31, 30, 31, 30, 31, 31,
                       30, 31, 30, 31][mo - 1] if 1 <= mo <= 12 else 31
                if not 1 <= d <= dim:
                    d = 1
                    mo += 1
                    if not 1 <= mo <= 12:
                        mo = 1
                        y += 1
        self.t = [y, mo, d, h, mi, s]


def nm(la1, lo1, la2, lo2):
    if (la1, lo1) == (la2, lo2):
        return 0.0
    r = lambda p: p / 600000.0 * math.pi / 180.0
    c = math.cos(r(la1)) * math.cos(r(la2)) * math.cos(r(lo1 - lo2)) + math.sin(r(la1)) * math.sin(r(la2))
    return math.acos(max(-1.0, min(1.0, c))) * 180.0 / math.pi * 60.0


def available(lat, lon):
    return abs(lat) < 54000000 and abs(lon) < 108000000


def degmin(p, limit):
    if abs(p) >= limit:
        return ''
    a = abs(p)
    return '%d%02d.%04d' % (a // 600000, a % 600000 // 10000, a % 10000)


def degrees(p):
    a = abs(p)
    x = a // 600000 + (a % 600000 // 10000 + (a % 10000) / 10000.0) / 60.0
    return ('-' if p < 0 else '') + '%f' % x


def cell(text):
    text = ' '.join(text.split('@')[0].split())
    if text[:1] in ('=', '+', '-', '@'):
        text = "'" + text
    if any(c in text for c in ',"\r\n'):
        text = '"' + text.replace('"', '""') + '"'
    return text


def tenths(v, na):
    return 'N/A' if v == na else '%d.%d' % (v // 10, v % 10)


def decode(sentences):
    cut = [re.match(r'^[!$][^*]*\*[0-9A-Fa-f]{2}', s).group(0) for s in sentences]
    run = subprocess.run(['gpsdecode', '-u', '-s'], input=''.join(s + '\n' for s in cut),
                         capture_output=True, text=True)
    out = [json.loads(l) for l in run.stdout.splitlines() if l.startswith('{')]
    return out[-1] if out else None


def main(path):
    data = open(path, 'rb').read()
    base = os.path.splitext(os.path.basename(path))[0]
    lines = data.split(b'\n')
    if lines and lines[-1] == b'':
        lines.pop()
    clock = Clock()
    unix = -1
    own, last = (NA_LAT, NA_LON), (NA_LAT, NA_LON)
    start = end = None
    started = False
    gps_fixed = 0
    serial = firmware = ''
    ok = ng = 0
    tx = {'A': 0, 'B': 0}
    rx = {'A': 0, 'B': 0}
    minute = {'TA': 0, 'TB': 0, 'RA': 0, 'RB': 0}
    tx_id, rx_id, rx_mmsi, distance = {}, {}, {}, {}
    tracks = {}
    rows, times, counts = [], [], []
    first_row = [True]
    filtered = b''
    pending = {}
    first_verdict = {}

    def per_minute():
        y, mo, d, h, mi, s = clock.t
        times.append('%04d%02d%02d, %02d:%02d:%02d, ' % (y, mo, d, h, mi, s))
        counts.append(''.join('%9d, ' % minute[k] for k in ('TA', 'TB', 'RA', 'RB')) + '\n')
        if first_row[0]:
            first_row[0] = False
        else:
            for k in minute:
                minute[k] = 0

    def message(is_tx, channel, payload, fill, sentences):
        nonlocal own, last
        bits = bits_of(payload, fill)
        if len(bits) < 38:
            return
        mid, mmsi = int(bits[0:6], 2), int(bits[8:38], 2)
        j = decode(sentences)
        y, mo, d, h, mi, s = clock.t
        row = [str(len(rows) + 1), str(unix if unix > 0 else 0),
               '0000-00-00' if y == 1900 else '%04d-%02d-%02d' % (y, mo, d),
               '24:00:00' if h == 24 else '%02d:%02d:%02d' % (h, mi, s),
               'T' if is_tx else 'R', channel if channel in ('A', 'B') else '', CATEGORY.get(mid, ''),
               str(mmsi), str(mid)]
        lat, lon = NA_LAT, NA_LON
        if j is None:
            row += ['*'] * 12
        else:
            # Only what the target record holds for this message id (gpsdecode
            # also reports the positions and speeds inside binary messages).
            def take(key, ids, default):
                return j.get(key, default) if mid in ids else default
            scale = 1000 if mid == 27 else 1
            placed = (1, 2, 3, 4, 9, 11, 18, 19, 21, 27)
            lon = take('lon', placed, NA_LON // scale) * scale
            lat = take('lat', placed, NA_LAT // scale) * scale
            name = take('name', (21,), '') if mid == 21 else take('shipname', (5, 19, 24), '')
            moving = (1, 2, 3, 9, 18, 19, 27)
            row += [degmin(lon, 108000000), 'W' if lon < 0 else 'E', degmin(lat, 54000000), 'S' if lat < 0 else 'N',
                    '%g' % nm(last[0], last[1], lat, lon) if available(*last) and available(lat, lon) else 'N/A',
                    tenths(take('course', moving, 3600), 3600), tenths(take('speed', moving, 1023), 1023),
                    str(take('second', (1, 2, 3, 9, 18, 19, 21), 0)), str(take('status', (1, 2, 3, 27), 0)),
                    str(take('imo', (5,), 0)), cell(name), cell(take('callsign', (5, 24), ''))]
        rows.append(','.join(row) + ',')
        if mid in POSITION_IDS and j is not None:
            if is_tx:
                own = (lat, lon)
            last = (lat, lon)
            tracks.setdefault(mmsi, []).append((lat, lon, list(clock.t)))
        if available(lat, lon) and available(*own):
            distance[mmsi] = nm(lat, lon, own[0], own[1])
        key = ('T' if is_tx else 'R') + channel
        if is_tx:
            if channel in tx:
                tx[channel] += 1
                minute[key] += 1
            tx_id[mid] = tx_id.get(mid, 0) + 1
        else:
            if channel in rx:
                rx[channel] += 1
                minute[key] += 1
            rx_id[mid] = rx_id.get(mid, 0) + 1
            rx_mmsi[mmsi] = rx_mmsi.get(mmsi, 0) + 1

    for raw in lines:
        raw = raw.decode('latin-1')
        line = ' '.join(raw.split()) + '\r\n'
        at = line.find('$')
        if at < 0:
            at = line.find('!')
        if at < 0:
            continue
        tag = line.find('\\')
        line = line[tag if 0 <= tag < at else at:]
        if len(line) < 12:
            continue
        if '$PZRN,R,TXT,000,TX_PWR' in line:
            c, st = line.rfind(','), line.rfind('*')
            if c >= 0 and st >= 0:
                m = re.match(r'\s*\+?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?', line[c + 1:st] if c < st else line[c + 1:])
                if m:
                    if float(m.group(0)) >= 1.3:
                        ok += 1
                    else:
                        ng += 1
        if line.startswith('\\'):
            close = line.find('\\', 1)
            tagtext = line[:close + 1] if close > 0 else line[:at]
            m = re.search(r'c:\s*([-+]?\d+)', tagtext)
            if m and int(m.group(1)) > 0:
                t = int(m.group(1))
                t = t // 1000 if t > 253402300799 else t
                if t <= 253402300799:
                    unix = t
                    import datetime
                    u = datetime.datetime(1970, 1, 1) + datetime.timedelta(seconds=t)
                    clock.t = [u.year, u.month, u.day, u.hour, u.minute, u.second]
        sentence = line[line.find('!') if line.find('$') < 0 else min(p for p in (line.find('$'), line.find('!')) if p >= 0):]
        f = checked(sentence)
        if f is None:
            continue
        fmt = f[0][3:6]
        # The filtered copy (no lists): an AIS sentence needs a payload that
        # holds a header; a later fragment goes with its first one, and one
        # without a first fragment is copied like any line.
        copy = True
        if fmt in ('VDM', 'VDO'):
            copy = len(f) >= 6
            if copy:
                slot = (fmt, f[4][:1], f[3])
                later = f[1].isdigit() and f[2].isdigit() and int(f[1]) > 1 and int(f[2]) > 1
                if later:
                    copy = first_verdict.get(slot, True)
                else:
                    copy = len(f[5]) >= 7
                    if f[1].isdigit() and int(f[1]) > 1:
                        first_verdict[slot] = copy
        if copy:
            filtered += line.encode('latin-1') + b'\n'
        minute_before = clock.t[4]
        if fmt == 'RMC' or (fmt == 'VDO' and len(f) > 4 and f[4] == ''):
            if fmt == 'RMC' and len(f) >= 10:
                hh = mm = ss = 0
                if re.match(r'\d{6}', f[1]) and int(f[1][0:2]) * 3600 + int(f[1][2:4]) * 60 + int(f[1][4:6]) < 86400:
                    secs = int(f[1][0:2]) * 3600 + int(f[1][2:4]) * 60 + int(f[1][4:6])
                    hh, mm, ss = secs // 3600, secs // 60 % 60, secs % 60
                    clock.t[3:6] = [hh, mm, ss]
                gps_fixed = 1 if f[2] == 'A' else 0

                def pos(v, hemi):
                    if not v or not hemi or '.' not in v:
                        return 0
                    whole, frac = v.split('.', 1)
                    c = int(whole)
                    p = c * 10000 - (c // 100) * 400000 + int((frac + '0000')[:4])
                    return -p if hemi[0] in 'SW' else p
                lat = pos(f[3], f[4]) if f[3] and f[4] else NA_LAT
                lon = pos(f[5], f[6]) if f[5] and f[6] else NA_LON
                own = last = (lat, lon)
                date = (2000, 1, 1)
                if re.match(r'\d{6}', f[9]):
                    date = (2000 + int(f[9][4:6]), int(f[9][2:4]), int(f[9][0:2]))
                    clock.t[0:3] = list(date)
                stamp = list(date) + [hh, mm, ss]
                if not started:
                    start, started = stamp, True
                end = stamp
            elif fmt == 'VDO':
                clock.add_second()
            if clock.t[4] != minute_before:
                per_minute()
            continue
        if fmt == 'VER':
            if len(f) > 6:
                serial = f[6]
            if len(f) > 8:
                firmware = f[8]
            continue
        if fmt not in ('VDM', 'VDO') or len(f) < 7:
            continue
        is_tx = fmt == 'VDO'
        try:
            count, number = int(f[1]), int(f[2])
            fill = int(f[6]) if f[6] else 0
        except ValueError:
            continue
        channel = f[4][:1]
        key = (is_tx, channel)
        if not (1 <= count <= 9 and 1 <= number <= count and 0 <= fill <= 5):
            continue
        if count == 1:
            message(is_tx, channel, f[5], fill, [sentence])
        elif number == 1:
            pending[key] = [count, 1, f[3], f[5], [sentence]]
        else:
            p = pending.get(key)
            if p and p[0] == count and p[2] == f[3] and p[1] + 1 == number:
                p[1], p[3] = number, p[3] + f[5]
                p[4].append(sentence)
                if number == count:
                    del pending[key]
                    message(is_tx, channel, p[3], fill, p[4])

    header = ('No,UnixTime,UtcDate,UtcTime,Tx/Rx,Channel,Class,MMSI,MsgID,Longitude,LongitudeDirection,Latitude,'
              'LatitudeDirection,Distance,COG,SOG,TimeStamp,NavigationalStatus,IMO,Name,CallSign,')
    out = 'expected/' + base
    open(out + '_Analysis.csv', 'w', newline='').write(''.join(r + '\n' for r in [header] + rows))
    open(out + '_Filter.txt', 'wb').write(filtered)

    unset = [1900, 1, 1, 24, 60, 60]
    start, end = start or unset, end or unset
    import calendar

    def utc(t):
        return calendar.timegm((t[0], t[1], t[2], 0, 0, 0)) + t[3] * 3600 + t[4] * 60 + t[5]
    dur = utc(end) - utc(start)
    sep = '=' * 63 + '\n'
    stamp = lambda t: '%04d%02d%02d %02d:%02d:%02d' % tuple(t)
    s = sep + 'Log Time\n' + sep
    s += 'Log Start Time: %s\nLog End Time:   %s\n' % (stamp(start), stamp(end))
    q = lambda a, b: int(a / b)
    s += 'The Duration:   %d Day %d Hour %d Minute %d Second\n\n' % (q(dur, 86400), q(math.fmod(dur, 86400), 3600),
                                                                     q(math.fmod(dur, 3600), 60), math.fmod(dur, 60))
    s += sep + 'Device Info\n' + sep + 'The Serial Number: %s\nThe Firmware Number: %s\n\n' % (serial or '(NONE)',
                                                                                               firmware or '(NONE)')
    s += sep + 'GPS Position\n' + sep + 'GPS Position: %s\n\n' % ('Fixed' if gps_fixed == 1 else 'Not Fixed')
    s += sep + 'Tx Power\n' + sep + 'Tx Power OK: %d \nTx Power NG: %d \n\n' % (ok, ng)
    s += sep + 'File Info\n' + sep + 'File Size: %d Bytes\nFile Sentence Count: %d\n\n' % (len(data), len(lines))
    s += sep + 'Tx/Rx Count by Channel\n' + sep
    s += 'Tx ChA Count: %d \nTx ChB Count: %d \nRx ChA Count: %d \nRx ChB Count: %d \n\n' % (tx['A'], tx['B'], rx['A'],
                                                                                         rx['B'])
    for title, counts_by in (('Tx', tx_id), ('Rx', rx_id)):
        s += sep + '%s Count by Msg ID\n' % title + sep + 'Msg ID: %s Count\n' % title
        s += ''.join('%02d: %d\n' % (k, counts_by[k]) for k in sorted(counts_by)) + '\n'
    s += sep + 'Rx Count by MMSI\n' + sep + 'MMSI: Rx Count\n'
    s += ''.join('%09d: %d\n' % (k, rx_mmsi[k]) for k in sorted(rx_mmsi)) + '\n'
    s += sep + 'Tx/Rx Count by Time (One Minute)\n' + sep
    per_minute()
    per_minute()
    s += 'Date,     Time,     TxA Count, TxB Count, RxA Count, RxB Count,\n'
    s += ''.join(times[i] + counts[i + 1] for i in range(len(times) - 1)) + '\n'
    s += sep + 'Distance between Own Ship and Other Ship\n' + sep + 'MMSI: Distance(nm)'
    s += ''.join('\n%09d: %.4f' % (k, distance[k]) for k in sorted(distance))
    open(out + '_LogInfo.txt', 'w', newline='').write(s)

    def name(mmsi, t):
        return '%d %04d%02d%02d %02d:%02d:%02d' % tuple([mmsi] + t)
    points = []
    if available(*last):
        points.append((name(0, unset), degrees(last[1]), degrees(last[0])))
    for mmsi in sorted(tracks):
        pts = tracks[mmsi]
        for p in ([pts[0]] + ([pts[-1]] if len(pts) > 1 else [])):
            if available(p[0], p[1]):
                points.append((name(mmsi, p[2]), degrees(p[1]), degrees(p[0])))
    open(out + '_points.txt', 'w').write(''.join('%s\t%s\t%s\n' % p for p in points))
    ship = points[:1] if available(*last) else []
    for mmsi in sorted(tracks):
        p = tracks[mmsi][-1]
        if available(p[0], p[1]):
            ship.append((name(mmsi, p[2]), degrees(p[1]), degrees(p[0])))
    open(out + '_shippoints.txt', 'w').write(''.join('%s\t%s\t%s\n' % p for p in ship))


for path in sys.argv[1:]:
    main(path)
