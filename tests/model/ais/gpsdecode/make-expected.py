#!/usr/bin/env python3
"""Expected decodes of the real logs in tests/data/nmea, made with gpsd's gpsdecode.

    ./make-expected.py ../../../data/nmea/all-types.aivdm > all-types.aivdm.txt

Run once by hand (Debian package gpsd-clients, gpsdecode 3.22); the tests only
read its output. The script assembles the messages itself (receiver fields
after the checksum cut, checksum checked, fragments joined per direction and
channel when count, sequential id and order agree), passes each message's
sentences to its own `gpsdecode -u -s` run (unscaled values, the two parts of
message 24 reported apart) and writes one line per message:

    <payload> <fill bits> TAB key=value TAB key=value ...

The keys name the target-record fields of this program (m_...) plus a few
derived ones (id, repeat, mmsi, radio20, appId, appData, m_VendorId3). A
message gpsdecode refuses (length out of its range, id 28 and above) has the
single value "refused". Texts are as gpsdecode prints them: up to the first '@',
trailing spaces removed. gpsdecode also fills fields of messages 7, 13 and 15
that lie partly or wholly beyond the end of a short message (zero bits read
past the end); those fields are left out. Left out as well: the application id
and data of addressed messages 25 and 26 (gpsdecode reads them right after the
destination id, without the two spare bits of this program's layout) and the
communication state of message 26, which gpsdecode reports as 0.
"""
import json
import re
import subprocess
import sys


def checked(sentence):
    m = re.match(r'^([!$][^*]*)\*([0-9A-Fa-f]{2})$', sentence)
    if not m:
        return None
    cs = 0
    for ch in m.group(1)[1:]:
        cs ^= ord(ch)
    return m.group(1) if cs == int(m.group(2), 16) else None


def messages(path):
    pending = {}
    for raw in open(path, encoding='latin-1').read().splitlines():
        i = raw.find('!')
        if i < 0:
            continue
        sentence = re.sub(r'(\*[0-9A-Fa-f]{2}),.*$', r'\1', raw[i:])
        body = checked(sentence)
        if body is None:
            continue
        f = body.split(',')
        if len(f) < 7 or f[0][3:6] not in ('VDM', 'VDO'):
            continue
        key = (f[0][3:6], f[4])
        count, number = int(f[1]), int(f[2])
        if count == 1:
            yield f[5], int(f[6]), [sentence]
            continue
        if number == 1:
            pending[key] = [count, 1, f[3], f[5], [sentence]]
            continue
        p = pending.get(key)
        if p and p[0] == count and p[2] == f[3] and p[1] + 1 == number:
            p[1] = number
            p[3] += f[5]
            p[4].append(sentence)
            if p[1] == p[0]:
                del pending[key]
                yield p[3], int(f[6]), p[4]


def bits_of(payload, fill):
    v = [(ord(c) - 48) if ord(c) < 0x60 else (ord(c) - 56) for c in payload]
    bits = ''.join(format(x, '06b') for x in v)
    return bits[:len(bits) - fill] if fill else bits


def part_number(payload):
    bits = bits_of(payload[:7], 0)
    return int(bits[38:40], 2) if len(bits) >= 40 else -1


# Where the fields of messages 7, 13 and 15 end (bit after their last bit).
FIELD_END = {
    7: {'mmsi1': 70, 'mmsi2': 102, 'mmsi3': 134, 'mmsi4': 166},
    15: {'mmsi1': 70, 'type1_1': 76, 'offset1_1': 88, 'type1_2': 96, 'offset1_2': 108, 'mmsi2': 140,
         'type2_1': 146, 'offset2_1': 158},
}
FIELD_END[13] = FIELD_END[7]


def b(v):
    return int(bool(v))


def dimension(j):
    if 'mothership_mmsi' in j:
        return j['mothership_mmsi']
    return (j['to_bow'] << 21) | (j['to_stern'] << 12) | (j['to_port'] << 6) | j['to_starboard']


def data_hex(j):
    bits, hexdata = j['data'].split(':')
    return hexdata[:2 * (int(bits) // 8)]


POSITION = [('status', 'm_NavStatus'), ('turn', 'm_Rot'), ('speed', 'm_Sog'), ('accuracy', 'm_PosAccuracy'),
            ('lon', 'm_Longitude'), ('lat', 'm_Latitude'), ('course', 'm_Cog'), ('heading', 'm_Heading'),
            ('second', 'm_TimeStamp'), ('maneuver', 'm_Manoeuvre'), ('raim', 'm_Raim'), ('radio', 'm_RadioStatus')]
PLAIN = {
    1: POSITION, 2: POSITION, 3: POSITION,
    4: [('accuracy', 'm_PosAccuracy'), ('lon', 'm_Longitude'), ('lat', 'm_Latitude'), ('epfd', 'm_EpfdType'),
        ('raim', 'm_Raim'), ('radio', 'm_RadioStatus')],
    5: [('imo', 'm_ImoNumber'), ('ais_version', 'm_AisVersion'), ('callsign', 'm_CallSign'),
        ('shipname', 'm_ShipName'), ('shiptype', 'm_ShipType'), ('epfd', 'm_EpfdType'), ('draught', 'm_Draught'),
        ('destination', 'm_Destination'), ('dte', 'm_Dte')],
    6: [('seqno', 'm_SeqNo'), ('dest_mmsi', 'm_DestId'), ('retransmit', 'm_Retransmit'), ('dac', 'm_Dac'),
        ('fid', 'm_Fi')],
    7: [('mmsi1', 'm_Dest0'), ('mmsi2', 'm_Dest1'), ('mmsi3', 'm_Dest2'), ('mmsi4', 'm_Dest3')],
    8: [('dac', 'm_Dac'), ('fid', 'm_Fi')],
    9: [('alt', 'm_Altitude'), ('speed', 'm_Sog'), ('accuracy', 'm_PosAccuracy'), ('lon', 'm_Longitude'),
        ('lat', 'm_Latitude'), ('course', 'm_Cog'), ('second', 'm_TimeStamp'), ('dte', 'm_Dte'),
        ('assigned', 'm_AssignedMode'), ('raim', 'm_Raim')],
    10: [('dest_mmsi', 'm_DestId')],
    12: [('seqno', 'm_SeqNo'), ('dest_mmsi', 'm_DestId'), ('retransmit', 'm_Retransmit'), ('text', 'm_SafetyText')],
    14: [('text', 'm_SafetyText')],
    15: [('mmsi1', 'm_Dest0'), ('type1_1', 'm_ReqMsgId11'), ('offset1_1', 'm_SlotOffset11'),
         ('type1_2', 'm_ReqMsgId12'), ('offset1_2', 'm_SlotOffset12'), ('mmsi2', 'm_Dest1'),
         ('type2_1', 'm_ReqMsgId21'), ('offset2_1', 'm_SlotOffset21')],
    16: [('mmsi1', 'm_AssignDestA'), ('offset1', 'm_AssignOffsetA'), ('increment1', 'm_AssignIncA'),
         ('mmsi2', 'm_AssignDestB'), ('offset2', 'm_AssignOffsetB'), ('increment2', 'm_AssignIncB')],
    18: [('speed', 'm_Sog'), ('accuracy', 'm_PosAccuracy'), ('lon', 'm_Longitude'), ('lat', 'm_Latitude'),
         ('course', 'm_Cog'), ('heading', 'm_Heading'), ('second', 'm_TimeStamp'), ('cs', 'm_CsUnit'),
         ('display', 'm_DisplayFlag'), ('dsc', 'm_DscFlag'), ('band', 'm_BandFlag'), ('msg22', 'm_Msg22Flag'),
         ('assigned', 'm_AssignedMode'), ('raim', 'm_Raim')],
    19: [('speed', 'm_Sog'), ('accuracy', 'm_PosAccuracy'), ('lon', 'm_Longitude'), ('lat', 'm_Latitude'),
         ('course', 'm_Cog'), ('heading', 'm_Heading'), ('second', 'm_TimeStamp'), ('shipname', 'm_ShipName'),
         ('shiptype', 'm_ShipType'), ('epfd', 'm_EpfdType'), ('raim', 'm_Raim'), ('dte', 'm_DisplayFlag'),
         ('assigned', 'm_AssignedMode')],
    20: [('%s%d' % (k, i), '%s%d' % (m, i - 1)) for i in range(1, 5)
         for k, m in (('offset', 'm_DlmOffset'), ('number', 'm_DlmSlots'), ('timeout', 'm_DlmTimeout'),
                      ('increment', 'm_DlmIncrement'))],
    21: [('aid_type', 'm_AtoNType'), ('name', 'm_AtoNName'), ('accuracy', 'm_PosAccuracy'), ('lon', 'm_Longitude'),
         ('lat', 'm_Latitude'), ('epfd', 'm_EpfdType'), ('second', 'm_TimeStamp'),
         ('off_position', 'm_OffPosition'), ('regional', 'm_AtoNStatus'), ('raim', 'm_Raim'),
         ('virtual_aid', 'm_VirtualAtoN'), ('assigned', 'm_AssignedMode')],
    22: [('channel_a', 'm_ChannelA'), ('channel_b', 'm_ChannelB'), ('txrx', 'm_TxRxMode'), ('power', 'm_Power'),
         ('addressed', 'm_Addressed'), ('band_a', 'm_BandwidthA'), ('band_b', 'm_BandwidthB'),
         ('zonesize', 'm_ZoneSize'), ('dest1', 'm_AddrDest1'), ('dest2', 'm_AddrDest2'), ('ne_lon', 'm_NeLon'),
         ('ne_lat', 'm_NeLat'), ('sw_lon', 'm_SwLon'), ('sw_lat', 'm_SwLat')],
    23: [('ne_lon', 'm_NeLon'), ('ne_lat', 'm_NeLat'), ('sw_lon', 'm_SwLon'), ('sw_lat', 'm_SwLat'),
         ('stationtype', 'm_StationType'), ('shiptype', 'm_ShipType'), ('txrx', 'm_TxRxMode'),
         ('interval', 'm_ReportInterval'), ('quiet', 'm_QuietTime')],
    25: [('addressed', 'm_MsgAddressed'), ('structured', 'm_MsgStructured')],
    26: [('addressed', 'm_MsgAddressed'), ('structured', 'm_MsgStructured')],
    27: [('status', 'm_NavStatus'), ('accuracy', 'm_PosAccuracy'), ('speed', 'm_Sog'), ('course', 'm_Cog'),
         ('raim', 'm_Raim'), ('gnss', 'm_PosLatency')],
}
PLAIN[11] = PLAIN[4]
PLAIN[13] = PLAIN[7]


def fields(j, payload, fill):
    t = j['type']
    out = [('id', t), ('repeat', j['repeat']), ('mmsi', j['mmsi'])]
    length = len(bits_of(payload, fill))
    for key, name in PLAIN.get(t, []):
        if FIELD_END.get(t, {}).get(key, 0) > length:
            continue
        if key in j:
            v = j[key]
            out.append((name, b(v) if isinstance(v, bool) else v))
    if t in (4, 11):
        m = re.match(r'(\d+)-(\d+)-(\d+)T(\d+):(\d+):(\d+)Z', j['timestamp'])
        out += list(zip(('m_UtcYear', 'm_UtcMonth', 'm_UtcDay', 'm_UtcHour', 'm_UtcMinute', 'm_UtcSecond'),
                        map(int, m.groups())))
    if t in (5, 19, 21) or (t == 24 and 'to_bow' in j or 'mothership_mmsi' in j):
        out.append(('m_Dimension', dimension(j)))
    if t == 5:
        m = re.match(r'(\d+)-(\d+)T(\d+):(\d+)Z', j['eta'])
        mo, d, h, mi = map(int, m.groups())
        out.append(('m_Eta', (mo << 16) | (d << 11) | (h << 6) | mi))
    addressed25 = t in (25, 26) and j.get('addressed')
    if t in (6, 8, 25, 26) and 'data' in j and not addressed25:
        out.append(('appData', data_hex(j)))
    if t in (25, 26):
        if j.get('addressed'):
            out.append(('m_DestId', j['dest_mmsi']))
        if j.get('structured') and not addressed25:
            out.append(('appId', j['app_id']))
    if t in (9, 18) and 'radio' in j:
        out.append(('radio20', j['radio']))
    if t == 24:
        if part_number(payload) == 0:
            out.append(('m_ShipName', j.get('shipname', '')))
        else:
            for key, name in (('shiptype', 'm_ShipType'), ('model', 'm_UnitModel'), ('serial', 'm_SerialNo'),
                              ('callsign', 'm_CallSign')):
                if key in j:
                    out.append((name, j[key]))
            if 'vendorid' in j:
                out.append(('m_VendorId3', j['vendorid'][:3]))
    if t == 27:
        out += [('m_Longitude', j['lon'] * 1000), ('m_Latitude', j['lat'] * 1000)]
    return out


for path in sys.argv[1:]:
    for payload, fill, sentences in messages(path):
        run = subprocess.run(['gpsdecode', '-u', '-s'], input='\n'.join(sentences) + '\n', capture_output=True, text=True)
        decoded = [json.loads(l) for l in run.stdout.splitlines() if l.startswith('{')]
        if not decoded:
            print('%s %d\trefused' % (payload, fill))
            continue
        print('%s %d\t%s' % (payload, fill, '\t'.join('%s=%s' % kv for kv in fields(decoded[-1], payload, fill))))
