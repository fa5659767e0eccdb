#include "support/xReceiveRoad.h"

#include "core/qDataRouter.h"
#include "core/qNmea0183Module.h"
#include "core/qZarnData.h"
#include "core/xMsg.h"
#include "nmea/xNmea0183_ex.h"

#include <QtTest>

#include <algorithm>

namespace {
bool isRoadTraffic(int msg)
{
    return msg == xMsg::Session_DataReceive || msg == xMsg::Update_Nmea0183Data;
}

bool isMarkerLine(const xMsgEntry& e)
{
    return e.msg == xMsg::Update_Nmea0183Data && e.var.value<qZarnData>().m_Nmea0183Data.m_FormatterText == "MRK";
}

bool isMarkerSent(const xMsgEntry& e)
{
    return e.msg == xMsg::Session_DataTransmit && e.var.toByteArray().startsWith("MARK ");
}
} // namespace

xReceiveRoad::xReceiveRoad() : m_Stage(new qNmea0183Module), m_Router(new qDataRouter)
{
    m_Bus.addMessageBox(m_Stage);
    m_Bus.addMessageBox(m_Router);
    m_Bus.addMessageBox(&m_Pages);
}

xReceiveRoad::~xReceiveRoad()
{
    delete m_Stage;
    delete m_Router;
}

QVector<QPair<int, QVariant>> xReceiveRoad::feed(const QByteArrayList& lines)
{
    for (const QByteArray& line : lines)
        m_Bus.send(xMsg::Session_DataReceive, line);
    return collect(true);
}

QVector<QPair<int, QVariant>> xReceiveRoad::send(int msg, const QVariant& var)
{
    m_Bus.send(msg, var);
    QVector<QPair<int, QVariant>> out = collect(false);
    // The message itself came back to the recorder first.
    if (!out.isEmpty() && out.front().first == msg && out.front().second == var)
        out.removeFirst();
    return out;
}

QVector<QPair<int, QVariant>> xReceiveRoad::collect(bool throughParser)
{
    const QString pages = QString::fromLatin1(kPages);
    ++m_Markers;
    const QByteArray mark = QByteArray("MARK ") + QByteArray::number(m_Markers);
    if (throughParser) {
        const int before = m_Seen;
        m_Bus.send(xMsg::Session_DataReceive,
                   QByteArray::fromStdString(xNmea0183_ex::appendChecksum("$ZZMRK,0", true)));
        m_Ok = QTest::qWaitFor([&] {
            const QVector<xMsgEntry> seen = m_Journal.entriesOf(pages);
            return std::any_of(seen.begin() + before, seen.end(), isMarkerLine);
        }, 10000);
    }
    m_Bus.send(xMsg::Send_NMEA0183_Data, mark);
    QVector<QPair<int, QVariant>> out;
    m_Ok = m_Ok && QTest::qWaitFor([&] {
        const QVector<xMsgEntry> seen = m_Journal.entriesOf(pages);
        for (int i = m_Seen; i < seen.size(); ++i)
            if (isMarkerSent(seen[i]) && seen[i].var.toByteArray() == mark) {
                for (int k = m_Seen; k < i; ++k)
                    if (!isRoadTraffic(seen[k].msg) && !(seen[k].msg == xMsg::Send_NMEA0183_Data
                                                         && seen[k].var.toByteArray() == mark))
                        out.append({seen[k].msg, seen[k].var});
                m_Seen = i + 1;
                return true;
            }
        return false;
    }, 10000);
    return out;
}
