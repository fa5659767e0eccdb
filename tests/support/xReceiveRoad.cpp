#include "support/xReceiveRoad.h"

#include "core/qDataRouter.h"
#include "core/qNmea0183Module.h"
#include "core/qZarnData.h"
#include "core/xMsg.h"
#include "core/xqMsgInbox.h"

#include <QtTest>

#include <algorithm>

namespace {
bool isRoadTraffic(int msg)
{
    return msg == xMsg::Session_DataReceive || msg == xMsg::Update_Nmea0183Data || msg == xMsg::Session_LinkEnded;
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
    // The end of a link is the marker: the parser stage passes it on behind
    // the lines before it, and the router announces Session_Disconnected
    // only after it routed them and announced what they stored.
    const QString pages = QString::fromLatin1(kPages);
    // Only a sender's own messages keep their order on the bus. Lines another
    // component put on it (a replay) may still wait at the hub, which gives
    // its loop a turn between slices of a long run: the marker, sent from the
    // hub's side, would overtake them. It goes once every receiver is through
    // with everything sent so far.
    if (!QTest::qWaitFor([] { return xqMsgInbox::undeliveredMessages() == 0; }, 10000)) {
        m_Ok = false;
        return {};
    }
    ++m_Markers;
    m_Bus.send(xMsg::Session_LinkEnded,
               int(throughParser ? xMsg::LinkEndedAtLink : xMsg::LinkEndedAfterParser));
    QVector<QPair<int, QVariant>> out;
    m_Ok = QTest::qWaitFor([&] {
        const QVector<xMsgEntry> seen = m_Journal.entriesOf(pages);
        for (int i = m_Seen; i < seen.size(); ++i)
            if (seen[i].msg == xMsg::Session_Disconnected) {
                for (int k = m_Seen; k < i; ++k)
                    if (!isRoadTraffic(seen[k].msg))
                        out.append({seen[k].msg, seen[k].var});
                m_Seen = i + 1;
                return true;
            }
        return false;
    }, 10000);
    return out;
}
