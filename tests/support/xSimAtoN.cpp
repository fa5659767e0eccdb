/*
 * Holds a simulated device's configuration as the very lines it reports, mapped by formatter and
 * then by key, beside the station, parent, destination and child numbers. command() and report()
 * change it, replies() reads it back by formatter, and state() flattens it into one map. A
 * station's number sits in the station fields, in the keys and inside the lines, so renumber() and
 * forget() have to treat them together.
 */
#include "support/xSimAtoN.h"

namespace {

// The configuration as the device reports it at first.
constexpr const char* kInitialLines[] = {
    "$AIACF,992501234,1,2502.1234,N,12130.5678,E,1,2087,2088,2087,2088,0,1,0,R",
    "$AIACF,992509001,7,2503.0000,N,12131.0000,E,1,2087,2088,2087,2088,0,5,1,R",
    "$AIACG,992501234,00,100,0,0,1,SIM LIGHT,0100200304,R",
    "$AIACE,992501234,00,100,0,0,1,SIM LIGHT,0100200304,R",
    "$AIACG,992509001,00,1000,0,0,1,SIM BUOY,0000000000,R",
    "$AIACE,992509001,00,1000,0,0,1,SIM BUOY,0000000000,R",
    "$AICBR,992509001,21,0,00,00,0200,2250,0,00,00,1300,2250,R",
    "$AICBR,992501234,21,1,00,00,-1,375,0,00,00,-1,375,R",
    "$AICBR,992501234,21,0,00,00,0100,3375,0,00,00,1225,3375,R",
    "$AICBR,992501234,00,0,00,00,0100,2250,0,00,00,1225,2250,R",
    "$AICBR,992501234,06,2,00,00,0200,4500,0,00,00,-1,375,R",
    "$AICBR,992501234,06,6,00,00,0300,4500,0,00,00,-1,375,R",
    "$AICBR,992501234,08,3,00,00,0400,2250,0,00,00,1400,2250,R",
    "$AICBR,992501234,12,2,00,00,-1,375,0,00,00,-1,375,R",
    "$AICBR,992501234,14,2,00,00,-1,375,0,00,00,-1,375,R",
    "$AIAAR,992501234,21,1,00,00,0100,3375,0,00,00,1225,3375,R",
};

// 1234 becomes 000001234. The fixed width is what lets a key's prefix stand for exactly one
// station.
QByteArray mmsi9(quint32 mmsi)
{
    return QByteArray::number(mmsi).rightJustified(9, '0');
}

// Writes `mmsi` even when it returns false: 0 for text that is no number, a value cut to 32 bits
// for one too large.
bool readMmsi(const QByteArray& field, quint32& mmsi)
{
    bool ok = false;
    const qulonglong v = field.toULongLong(&ok);
    mmsi = quint32(v);
    return ok && v <= 999999999;
}

// "$AIACF" gives "ACF"; an empty list gives an empty formatter.
QByteArray formatterOf(const QByteArrayList& fields)
{
    return fields.value(0).mid(3);
}

} // namespace

xSimAtoN::xSimAtoN()
{
    for (const char* line : kInitialLines) {
        const QByteArrayList fields = QByteArray(line).split(',');
        const QByteArray f = formatterOf(fields);
        m_Lines[f][key(fields, f)] = line;
    }
}

// CBR and AAR hold several lines per station, told apart by fields 2 and 3; the other kinds keep
// one. The numbers lose their leading zeros, so "$AICBR,992501234,06,2" gets the key
// "992501234,6,2" and a later command with a plain 6 replaces that line.
QByteArray xSimAtoN::key(const QByteArrayList& fields, const QByteArray& formatter)
{
    quint32 mmsi = 0;
    readMmsi(fields.value(1), mmsi);
    QByteArray k = mmsi9(mmsi);
    if (formatter == "CBR" || formatter == "AAR")
        k += ',' + QByteArray::number(fields.value(2).toInt()) + ',' + QByteArray::number(fields.value(3).toInt());
    return k;
}

bool xSimAtoN::command(const QByteArrayList& fields, int maxStations)
{
    if (fields.size() < 3 || fields.last() != "C")
        return false;
    const QByteArray f = formatterOf(fields);
    if (f == "AID")
        return commandAid(fields, maxStations);
    // The counts take in the sentence name and the closing letter. Beyond them only the number and
    // its station are checked; other fields are stored as sent.
    static const QMap<QByteArray, int> kFieldCount = {{"ACF", 16}, {"ACG", 10}, {"ACE", 10}, {"CBR", 14}, {"AAR", 14}};
    quint32 mmsi = 0;
    if (!kFieldCount.contains(f) || fields.size() != kFieldCount.value(f) || !readMmsi(fields[1], mmsi)
        || !isStation(mmsi))
        return false;
    QByteArrayList reply = fields;
    reply.last() = "R";
    const QByteArray line = reply.join(',');
    // ACG and ACE mirror each other: a change to one rewrites the other with the same fields, so
    // both queries agree.
    if (f == "ACG" || f == "ACE") {
        QByteArrayList other = reply;
        other[0] = f == "ACG" ? "$AIACE" : "$AIACG";
        m_Lines[formatterOf(other)][key(other, formatterOf(other))] = other.join(',');
    }
    m_Lines[f][key(fields, f)] = line;
    return true;
}

// Stores the line as it stands, without the checks of command(), and keeps the ACG and ACE pair in
// step likewise.
void xSimAtoN::report(const QByteArray& line)
{
    const QByteArrayList fields = line.split(',');
    const QByteArray f = formatterOf(fields);
    m_Lines[f][key(fields, f)] = line;
    if (f == "ACG" || f == "ACE") {
        QByteArrayList other = fields;
        other[0] = f == "ACG" ? "$AIACE" : "$AIACG";
        m_Lines[formatterOf(other)][key(other, formatterOf(other))] = other.join(',');
    }
}

// Refuses a `to` that is 0, over nine digits or already a station, since two stations' lines would
// then share keys. Parent, destination and children keep their numbers.
bool xSimAtoN::renumber(quint32 from, quint32 to)
{
    if (!isStation(from) || to == 0 || to > 999999999 || isStation(to))
        return false;
    if (from == m_Real)
        m_Real = to;
    else
        m_Virtual.replace(m_Virtual.indexOf(from), to);
    const QByteArray oldPrefix = mmsi9(from);
    for (auto& lines : m_Lines) {
        // Moved lines wait here so that the walk does not meet keys it has just written. Going
        // from 992509001 to 992509002, the key "992509001,21,0" becomes "992509002,21,0", and
        // field 1 of the line follows.
        QMap<QByteArray, QByteArray> moved;
        for (auto it = lines.begin(); it != lines.end();) {
            if (!it.key().startsWith(oldPrefix)) {
                ++it;
                continue;
            }
            QByteArrayList fields = it.value().split(',');
            fields[1] = mmsi9(to);
            moved.insert(mmsi9(to) + it.key().mid(oldPrefix.size()), fields.join(','));
            it = lines.erase(it);
        }
        for (auto it = moved.cbegin(); it != moved.cend(); ++it)
            lines.insert(it.key(), it.value());
    }
    return true;
}

// Field 2 is 1 to add and 0 to delete, field 3 the number, field 4 the role letter; field 1 is not
// looked at.
bool xSimAtoN::commandAid(const QByteArrayList& fields, int maxStations)
{
    quint32 mmsi = 0;
    if (fields.size() != 6 || (fields[2] != "0" && fields[2] != "1") || !readMmsi(fields[3], mmsi))
        return false;
    const bool add = fields[2] == "1";
    const QByteArray type = fields[4];
    if (type == "D") {
        // The number as it comes, 000000000 too: the device does not judge it.
        if (!add && (!m_HasDestination || m_Destination != mmsi))
            return false;
        // 0 can be a real destination, so the flag tells it from none: adding 000000000 when none
        // is held counts as a change, adding it again does not.
        const bool changed = m_HasDestination != add || m_Destination != mmsi;
        m_HasDestination = add;
        m_Destination = add ? mmsi : 0;
        return changed;
    }
    // From here on 0 is refused, because m_Real and m_Parent use it for none.
    if (mmsi == 0)
        return false;
    if (type == "C") {
        // Refuses both adding a child already held and deleting one that is not.
        if (add == m_Children.contains(mmsi))
            return false;
        if (add)
            m_Children << mmsi;
        else
            m_Children.removeAll(mmsi);
        return true;
    }
    if (type == "P") {
        // Adding overwrites the parent held, but a delete must name it.
        if (!add && m_Parent != mmsi)
            return false;
        m_Parent = add ? mmsi : 0;
        return true;
    }
    if (type != "R" && type != "V")
        return false;
    if (!add) {
        // The letter names the station's role: the real one goes with R, a
        // virtual one with V; any other pairing deletes nothing.
        if (!isStation(mmsi) || (mmsi == m_Real) != (type == "R"))
            return false;
        forget(mmsi);
        return true;
    }
    if (isStation(mmsi))
        return false;
    if (type == "R") {
        // A second real station is refused until the first is deleted.
        if (m_Real != 0)
            return false;
        m_Real = mmsi;
        return true;
    }
    // With a limit of 3, two virtual stations fill it (1 + 2 >= 3), even while m_Real is 0.
    if (1 + m_Virtual.size() >= maxStations)
        return false; // the station limit, the real station counted
    m_Virtual << mmsi;
    return true;
}

// Its lines go too, so the same number added again starts without any.
void xSimAtoN::forget(quint32 mmsi)
{
    if (mmsi == m_Real)
        m_Real = 0;
    m_Virtual.removeAll(mmsi);
    const QByteArray prefix = mmsi9(mmsi);
    for (auto& lines : m_Lines) {
        for (auto it = lines.begin(); it != lines.end();)
            it = it.key().startsWith(prefix) ? lines.erase(it) : std::next(it);
    }
}

// AID answers are built from the numbers held at each call; other formatters give their stored
// lines in key order, an unknown one an empty list.
QByteArrayList xSimAtoN::replies(const QByteArray& formatter) const
{
    if (formatter != "AID")
        return m_Lines.value(formatter).values();
    const QByteArray own = mmsi9(m_Real);
    const auto aid = [&](quint32 mmsi, const char* type) {
        return "$AIAID," + own + ",," + mmsi9(mmsi) + ',' + type + ",R";
    };
    QByteArrayList out;
    if (m_Real != 0)
        out << aid(m_Real, "R");
    for (quint32 mmsi : m_Virtual)
        out << aid(mmsi, "V");
    if (m_Parent != 0)
        out << aid(m_Parent, "P");
    if (m_HasDestination)
        out << aid(m_Destination, "D");
    for (quint32 mmsi : m_Children)
        out << aid(mmsi, "C");
    return out;
}

// Keys look like "AID V 992509001" or "CBR 992501234,6,2". The role letter keeps a number that is
// both parent and child as two entries.
QMap<QByteArray, QByteArray> xSimAtoN::state() const
{
    QMap<QByteArray, QByteArray> out;
    for (const QByteArray& line : replies("AID")) {
        const QByteArrayList f = line.split(',');
        out.insert("AID " + f.value(4) + ' ' + f.value(3), line);
    }
    for (auto lines = m_Lines.cbegin(); lines != m_Lines.cend(); ++lines)
        for (auto it = lines.value().cbegin(); it != lines.value().cend(); ++it)
            out.insert(lines.key() + ' ' + it.key(), it.value());
    return out;
}
