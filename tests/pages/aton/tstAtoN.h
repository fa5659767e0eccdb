#pragma once
// Helpers of the AtoN configurator tests: schedules written and read as the
// CBR sentence body that composes them ("$AICBR,mmsi,id,index,hA,mA,slotA,
// intervalA,scheme,hB,mB,slotB,intervalB,status").

#include "device/xAtoNMsgSchedule.h"
#include "device/xData_AtoN.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtTest>

namespace tstAtoN {

// Stores the schedule a CBR body describes (read here field by field, not by
// the store's reader); false when the store refuses it.
inline bool store(const QString& body)
{
    const QStringList f = body.split(QLatin1Char(','));
    if (f.size() < 13)
        return false;
    xAtoNMsgSchedule s;
    s.m_MMSI = f[1].toUInt();
    s.m_MsgId = int8_t(f[2].toInt());
    s.m_MsgIdIndex = uint8_t(f[3].toUInt());
    s.m_AccessScheme = uint8_t(f[8].toUInt());
    for (int ch = 0, at = 4; ch < 2; ++ch, at += 5) {
        s.m_StartHour[size_t(ch)] = uint8_t(f[at].toUInt());
        s.m_StartMinute[size_t(ch)] = uint8_t(f[at + 1].toUInt());
        s.m_StartSlot[size_t(ch)] = int16_t(f[at + 2].toInt());
        s.m_SlotInterval[size_t(ch)] = f[at + 3].toInt();
    }
    return xData_AtoN::updateSchedule(s);
}

// The stored schedule's CBR body with status C, empty when none is stored.
inline QString stored(uint32_t mmsi, int msgId, int index)
{
    const std::optional<xAtoNMsgSchedule> s = xData_AtoN::getSchedule(uint8_t(msgId), uint8_t(index), int32_t(mmsi));
    if (!s)
        return QString();
    const QString line = QString::fromStdString(s->gen_CBR('C'));
    return line.left(line.indexOf(QLatin1Char('*')));
}

// Changes the stored record of `mmsi` in place, under the store's lock.
template <typename Edit>
void editStation(uint32_t mmsi, Edit change)
{
    xData_AtoN::Lock lock;
    xAtoNStationData* r = xData_AtoN::getStationData(mmsi);
    QVERIFY(r);
    change(*r);
}

// Empty when the device received exactly these lines, one a second from
// `start`: line i never before i + 1 seconds (a 50 ms clock margin);
// otherwise what went wrong. The link and a busy device only delay a line,
// so the time between two arrivals says nothing of the page's pace.
inline QString pacedOneASecond(const QByteArrayList& received, const QVector<qint64>& at, const QStringList& lines,
                               qint64 start)
{
    if (received.size() != lines.size())
        return QStringLiteral("%1 lines received, %2 sent").arg(received.size()).arg(lines.size());
    for (int i = 0; i < received.size(); ++i) {
        if (QString::fromLatin1(received[i]).simplified() != lines[i])
            return QStringLiteral("line %1: %2").arg(i).arg(QString::fromLatin1(received[i]));
        if (at[i] - start < (i + 1) * 1000 - 50)
            return QStringLiteral("line %1 early, at %2 ms").arg(i).arg(at[i] - start);
    }
    return QString();
}

} // namespace tstAtoN
