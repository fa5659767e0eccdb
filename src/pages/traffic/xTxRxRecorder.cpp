/*
 * Counts AIS packets by direction and channel, and turns the counts into comma-separated rows, one
 * for each minute change seen during a session. Bus messages feed the counters through
 * handleMsg(), while handle_OneSecond() watches the clock and says when a row is due. Minute
 * counters restart after each row; the totals run on until resetRecord().
 */
#include "pages/traffic/xTxRxRecorder.h"

#include "core/qZarnData.h"
#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"

#include <QStringList>

namespace {

constexpr qint64 DayMs = 24 * 3600 * 1000;

QString twoDigits(qint64 v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

QString count5(uint32_t v)
{
    return QStringLiteral("%1").arg(v, 5);
}

// Whole seconds only: the tick compares seconds, the rows show them.
QTime wholeSecond(const QTime& t)
{
    return QTime(t.hour(), t.minute(), t.second());
}

} // namespace

xTxRxRecorder::xTxRxRecorder(Clock clock) : m_Clock(clock.orSystem())
{
    m_Time = wholeSecond(m_Clock.m_TimeOfDay());
    m_DurationStart = m_Clock.m_MonotonicMs();
    // A record made while a session is open (its repetitions still coming)
    // keeps the duration it starts with.
    m_SessionSeen = xZarnAppConfig::isSessionConnected();
    m_StartText = timeText(m_Time);
}

void xTxRxRecorder::handleMsg(int msg, const QVariant& payload)
{
    switch (msg) {
    case xMsg::Session_Connected:
        // Only the first connect after a disconnect restarts the duration; a repeated message
        // would otherwise hold it near zero.
        if (!m_SessionSeen)
            m_DurationStart = m_Clock.m_MonotonicMs();
        m_SessionSeen = true;
        break;
    case xMsg::Session_Disconnected:
        m_SessionSeen = false;
        break;
    case xMsg::Update_RxAisMsgLog:
    case xMsg::Update_TxAisMsgLog:
        // Read in place: the record is the bus's own for this call.
        if (payload.userType() == qMetaTypeId<qZarnData>())
            handle_AisMsgPacket(static_cast<const qZarnData*>(payload.constData())->m_AisMsgPacket);
        break;
    default: break;
    }
}

bool xTxRxRecorder::handle_AisMsgPacket(const xData_AisMsgPacket& packet)
{
    if (packet.channel() == xData_AisMsgPacket::defChannel)
        return false;
    if (m_Filter && !m_Filter(packet))
        return false;
    const Direction dir = packet.isTxMsg() ? Tx : Rx;
    // A packet on another channel adds to the total only, so the total can exceed A and B
    // together.
    if (packet.channel() == 'A' || packet.channel() == 'B') {
        const int ch = packet.channel() == 'A' ? Ch_A : Ch_B;
        ++m_Count[dir][size_t(ch)];
        ++m_Minute[dir][size_t(ch)];
    }
    ++m_Count[dir][Total];
    return true;
}

xTxRxRecorder::Tick xTxRxRecorder::handle_OneSecond()
{
    Tick tick;
    const QTime now = wholeSecond(m_Clock.m_TimeOfDay());
    // Calls may come more often than once a second; those within the same second do nothing.
    if (now == m_Time)
        return tick;
    const QTime last = m_Time;
    // Moved on even without a session, so a minute that changes while disconnected gives no row
    // later. Its counts stay in m_Minute and go into the next row.
    m_Time = now;
    if (!xZarnAppConfig::isSessionConnected())
        return tick;
    // Compared with the last tick, not with second 0: a late tick from 10:05:59 to 10:06:01 still
    // gives the row. The hour catches a clock set by exactly one hour.
    if (now.minute() != last.minute() || now.hour() != last.hour()) {
        // The row is made before the number goes up and the minute counters are zeroed, as it
        // reads both; its time is the new minute's.
        tick.m_Row = genRowData(2);
        ++m_RowNo;
        zeroMinute();
    }
    tick.m_Refresh = true;
    return tick;
}

QString xTxRxRecorder::resetRecord()
{
    m_RowNo = 0;
    m_DurationStart = m_Clock.m_MonotonicMs();
    m_Count = {};
    zeroMinute();
    m_StartText = timeText(m_Clock.m_TimeOfDay());
    // The heading and a row 0 of zero counts, so the next minute's row is number 1.
    QString rows = genRowData(-1) + genRowData(2);
    m_RowNo = 1;
    return rows;
}

QString xTxRxRecorder::genRowData(int kind) const
{
    QStringList fields;
    if (kind < 0) {
        fields = QStringList{QStringLiteral("  No"),  QStringLiteral("    Time"), QStringLiteral(" Rx A"),
                             QStringLiteral(" Rx B"), QStringLiteral(" Tx A"),     QStringLiteral(" Tx B"),
                             QStringLiteral("RxCnt"), QStringLiteral("TxCnt")};
    } else {
        // The four channel columns hold the minute's counts, the last two the totals since the
        // reset. Padding keeps the columns under the headings until a number outgrows its width.
        fields = QStringList{QStringLiteral("%1").arg(m_RowNo, 4), timeText(m_Time),
                             count5(m_Minute[Rx][Ch_A]),           count5(m_Minute[Rx][Ch_B]),
                             count5(m_Minute[Tx][Ch_A]),           count5(m_Minute[Tx][Ch_B]),
                             count5(m_Count[Rx][Total]),           count5(m_Count[Tx][Total])};
    }
    QString row;
    for (const QString& f : fields)
        row += f + QLatin1Char(',');
    return row + QStringLiteral("\r\n");
}

QString xTxRxRecorder::endText() const
{
    return timeText(m_Clock.m_TimeOfDay());
}

QString xTxRxRecorder::durationText() const
{
    return durationText(m_Clock.m_MonotonicMs() - m_DurationStart);
}

QString xTxRxRecorder::durationText(qint64 ms)
{
    if (ms < 0)
        ms = 0;
    // 90061000 ms is 1 day and 3661 s, shown as "1 01:01:01"; under a day the day figure is left
    // out.
    const qint64 days = ms / DayMs;
    const qint64 s = (ms % DayMs) / 1000;
    const QString time = twoDigits(s / 3600) + QLatin1Char(':') + twoDigits(s / 60 % 60) + QLatin1Char(':')
                         + twoDigits(s % 60);
    return days > 0 ? QStringLiteral("%1 ").arg(days) + time : time;
}

QString xTxRxRecorder::countText(Direction dir, Column col) const
{
    return count5(m_Count[dir][col]);
}

QString xTxRxRecorder::timeText(const QTime& t)
{
    return twoDigits(t.hour()) + QLatin1Char(':') + twoDigits(t.minute()) + QLatin1Char(':') + twoDigits(t.second());
}

void xTxRxRecorder::zeroMinute()
{
    m_Minute = {};
}
