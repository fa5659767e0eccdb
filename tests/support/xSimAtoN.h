#pragma once
// The AtoN configuration a simulated AtoN device keeps: its real station, the
// virtual stations it transmits for, its chaining parent and children, and
// each station's ACF, ACG/ACE and CBR/AAR settings. Commands change it; its
// "R" replies report it.
//
// - "$AIAID,own,1,mmsi,R|V|C|P|D,C" adds the real station (R), a virtual one
//   (V; ignored beyond the station limit, the real station counted), or sets
//   a chaining child (C), the parent (P) or the destination of the station's
//   addressed messages (D); with 0 it deletes that station (and its
//   settings; the real one only with R, a virtual one only with V), chaining
//   entry or destination. A destination is taken as
//   given, 000000000 too; with none the device reports no "D" line.
// - It starts with two stations, each with its ACF, ACG/ACE and message 21
//   schedules; besides message 21 the real station has schedules for the
//   messages the T57X settings page lists (0; 6 index 2 and 6; 8 index 3;
//   12 and 14 index 2).
// - An ACF, ACG, ACE, CBR or AAR command with status C for a known station
//   replaces what the device reports for that station (ACG and ACE carry the
//   same settings, so either replaces both; CBR and AAR per message and index).
// - A command that is short or names an unknown station changes nothing.

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QMap>

class xSimAtoN
{
public:
    static constexpr quint32 StationMmsi = 992501234;
    static constexpr quint32 VirtualMmsi = 992509001;

    xSimAtoN();

    // A configuration command (the fields of a sentence without checksum);
    // true when it changed the configuration.
    bool command(const QByteArrayList& fields, int maxStations);
    // The "R" sentences (without checksum) for a query of this formatter;
    // empty for a formatter the device does not report.
    QByteArrayList replies(const QByteArray& formatter) const;

    // A report line (status R, without checksum) the device holds from now on
    // in place of its own for that station (and message): how a test gives
    // it a state it did not reach through commands. An ACG line stands for
    // the ACE one too.
    void report(const QByteArray& line);
    // The station `from` (real or virtual) under the MMSI `to` from now on,
    // its settings with it: another unit's stations. False when `from` is no
    // station or `to` is one already.
    bool renumber(quint32 from, quint32 to);

    // Everything it holds, one entry per station setting ("AID R <mmsi>",
    // "ACF <mmsi>", "CBR <mmsi>,<message>,<index>", ...).
    QMap<QByteArray, QByteArray> state() const;

    quint32 realMmsi() const { return m_Real; }
    bool hasDestination() const { return m_HasDestination; }
    quint32 destination() const { return m_Destination; } // 0 while it has none
    QList<quint32> virtualStations() const { return m_Virtual; }
    quint32 chainingParent() const { return m_Parent; }
    QList<quint32> chainingChildren() const { return m_Children; }

private:
    bool commandAid(const QByteArrayList& fields, int maxStations);
    bool isStation(quint32 mmsi) const { return mmsi != 0 && (mmsi == m_Real || m_Virtual.contains(mmsi)); }
    void forget(quint32 mmsi);
    static QByteArray key(const QByteArrayList& fields, const QByteArray& formatter);

    quint32 m_Real = StationMmsi;
    QList<quint32> m_Virtual{VirtualMmsi}; // in the order they were added
    quint32 m_Parent = 0;
    bool m_HasDestination = false;
    quint32 m_Destination = 0;
    QList<quint32> m_Children;
    // formatter -> key (MMSI, or MMSI,message,index) -> reply line
    QMap<QByteArray, QMap<QByteArray, QByteArray>> m_Lines;
};
