/*
 * Counts received packets per channel and measures them against an expected rate, in total and per
 * lap. Packets only raise counters. Time enters through the tick, which compares the clock with
 * the last second it counted, refreshes the display texts and walks the passed seconds through one
 * or more laps. Each lap that ends yields a row and clears the per-lap counters, while the totals
 * run on until a start or reset. The ratio is held as an integer in hundredths, so expected counts
 * come from integer division and are cut to whole messages.
 */
#include "xRxRateRecorder.h"

#include "xRecordRow.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

constexpr char Letters[xRxRateRecorder::Channels] = {'A', 'B', 'G', 'H'};

using xRecordRow::twoDigits;

// count x 100 / expected in single precision; "--" when nothing was expected.
bool ratioOf(uint64_t count, int64_t expected, float& out)
{
    // Low rates over short spans do reach 0: 0.10 over a 5 second lap is 10 * 5 / 100 = 0. The
    // output is left untouched then, so callers must test the result before using it.
    if (expected == 0)
        return false;
    out = float(count) * 100.0f / float(expected);
    return true;
}

// Blanks around the number are ignored; text that is no integer, or one beyond 32 bits, counts as
// 0.
int32_t int32Of(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

} // namespace

int xRxRateRecorder::channelIndex(char channel)
{
    for (int i = 0; i < Channels; ++i)
        if (Letters[i] == channel)
            return i;
    return -1;
}

// The index must be 0 to Channels - 1; it is not checked here, so a -1 from channelIndex must not
// be passed on.
QChar xRxRateRecorder::channelLetter(int index)
{
    return QLatin1Char(Letters[index]);
}

xRxRateRecorder::xRxRateRecorder(Clock clock) : m_Clock(std::move(clock))
{
    // Each clock function is filled in separately, so a caller may supply just one. Both must be
    // set before the start time is read below.
    if (!m_Clock.m_MonotonicMs) {
        // The lambda shares ownership of the timer, which therefore outlives this constructor and
        // stays the same one when the clock is copied.
        auto timer = std::make_shared<QElapsedTimer>();
        timer->start();
        m_Clock.m_MonotonicMs = [timer] { return int64_t(timer->elapsed()); };
    }
    if (!m_Clock.m_TimeOfDay)
        m_Clock.m_TimeOfDay = [] { return QTime::currentTime(); };
    m_StartMs = m_Clock.m_MonotonicMs();
    updateRemark();
}

void xRxRateRecorder::setRatioText(const QString& text)
{
    // Read as the decimal the user typed: 0.29 is 29 hundredths (as a double
    // times 100 it is 28.999... and would lose one); digits past the second
    // decimal are cut off.
    static const QRegularExpression decimal(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
    const QString t = text.trimmed();
    const QRegularExpressionMatch m = decimal.match(t);
    // The pattern also matches an empty text, a lone sign or a lone point; requiring a digit on
    // either side sends those to the conversion below, which fails and gives 0.
    if (m.hasMatch() && (!m.capturedRef(2).isEmpty() || !m.capturedRef(3).isEmpty())) {
        // Padding makes one decimal count as tenths: "3.5" gives "50" here and 350 in all.
        const QString hundredths = (m.captured(3) + QStringLiteral("00")).left(2);
        bool ok = false;
        const qlonglong whole = m.capturedRef(2).isEmpty() ? 0 : m.capturedRef(2).toLongLong(&ok);
        const qlonglong v = whole * 100 + hundredths.toInt();
        const bool fits = (ok || m.capturedRef(2).isEmpty()) && v <= qlonglong(std::numeric_limits<int>::max());
        // The sign is captured apart from the digits because a whole part of "-0" would lose it:
        // "-0.5" gives -50.
        m_RatioX100 = fits ? int(m.captured(1) == QLatin1String("-") ? -v : v) : 0;
        return;
    }
    // Reached by forms the pattern does not take, such as an exponent: "1e1" gives 1000.
    bool ok = false;
    const double v = std::trunc(t.toDouble(&ok) * 100.0);
    const bool fits = ok && std::isfinite(v) && std::fabs(v) <= double(std::numeric_limits<int>::max());
    m_RatioX100 = fits ? int(v) : 0;
}

xRxRateRecorder::RatioInput xRxRateRecorder::ratioInput(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{0,2})(?:\\.(\\d{0,2}))?$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return RatioInput::Invalid;
    const int hundredths = m.capturedRef(1).toInt() * 100 + (m.captured(2) + QStringLiteral("00")).left(2).toInt();
    // An empty text gives 0 and so is Intermediate, which lets the field be cleared while typing.
    return hundredths >= 10 && hundredths <= 3750 ? RatioInput::Acceptable : RatioInput::Intermediate;
}

void xRxRateRecorder::setLapLength(int seconds)
{
    m_LapLength = qBound(MinLap, seconds, MaxLap);
}

void xRxRateRecorder::setRemarkTerms(const QString& initial, const QString& step)
{
    m_InitialText = initial;
    m_StepText = step;
}

void xRxRateRecorder::setChannelTicked(int index, bool ticked)
{
    if (index >= 0 && index < Channels)
        m_Ticked[size_t(index)] = ticked;
}

void xRxRateRecorder::setFilter(Filter filter)
{
    m_Filter = std::move(filter);
}

int64_t xRxRateRecorder::expectedPerLap() const
{
    // For example 375 * 60 / 100 = 225; with a 7 second lap, 26.25 is cut to 26.
    return int64_t(m_RatioX100) * m_LapLength / 100;
}

QString xRxRateRecorder::msgPerLapText() const
{
    return QStringLiteral("%1 Msg/per_lap").arg(expectedPerLap());
}

int64_t xRxRateRecorder::elapsedMs() const
{
    return m_Clock.m_MonotonicMs() - m_StartMs;
}

void xRxRateRecorder::handleRxAisMsgLog(const xData_AisMsgPacket& packet)
{
    if (packet.channel() == xData_AisMsgPacket::defChannel || (m_Filter && !m_Filter(packet)))
        return;
    const int ch = channelIndex(packet.channel());
    if (ch < 0)
        return;
    ++m_RxCount[size_t(ch)];
    ++m_LapRxCount[size_t(ch)];
}

void xRxRateRecorder::clearCounts()
{
    m_LapNo = 1;
    m_RxCount = {};
    m_LapRxCount = {};
    // The second of the restart is not counted as a new one.
    m_LastSecond = 0;
    m_StartMs = m_Clock.m_MonotonicMs();
    m_LapSecond = 0;
    updateRemark();
}

void xRxRateRecorder::startRecord()
{
    m_IsRecording = true;
    clearCounts();
    updateDisp();
}

void xRxRateRecorder::stopRecord()
{
    m_IsRecording = false;
}

void xRxRateRecorder::resetRecord()
{
    clearCounts();
}

void xRxRateRecorder::updateRemark()
{
    // The first lap shows the initial value itself: initial 100 and step 5 give 110 in lap 3. The
    // product is taken in 64 bits, where two 32-bit factors cannot overflow.
    m_Remark = int64_t(int32Of(m_InitialText)) + int64_t(int32Of(m_StepText)) * (m_LapNo - 1);
}

void xRxRateRecorder::updateDisp()
{
    const int64_t ms = elapsedMs();
    const int64_t secs = ms / 1000;
    const int64_t days = secs / 86400;
    m_Duration = (days > 0 ? QStringLiteral("%1 ").arg(days) : QString())
                 + QStringLiteral("%1:%2:%3").arg(twoDigits(secs % 86400 / 3600), twoDigits(secs % 3600 / 60),
                                                  twoDigits(secs % 60));
    if (ms < 1000)
        return;
    // Based on the whole time since the start, unlike the rows, which use the expected count of
    // one lap.
    const int64_t expected = int64_t(m_RatioX100) * secs / 100;
    for (size_t i = 0; i < size_t(Channels); ++i) {
        m_CountText[i] = QStringLiteral("%1/%2").arg(m_RxCount[i]).arg(expected);
        float r = 0;
        m_RatioText[i] = ratioOf(m_RxCount[i], expected, r) ? QString::number(double(r), 'f', 2)
                                                            : QStringLiteral("--");
    }
}

xRxRateRecorder::Tick xRxRateRecorder::handle_OneSecond()
{
    Tick tick;
    // Whole seconds since Start. Every second that passed counts, a late
    // tick's too: a lap lasts its length in time, however late the ticks.
    const int64_t s = elapsedMs() / 1000;
    // Calls within an already counted second end here, so the caller may poll far more often than
    // once a second.
    if (s <= m_LastSecond)
        return tick;
    const int64_t passed = s - m_LastSecond;
    m_LastSecond = s;
    updateDisp();
    tick.m_Counted = true;
    // A tick after a long stall (a machine woken from sleep) must not build a
    // row for every second that passed: only the rows of the laps that ended
    // and the row of the last second are ever seen.
    int64_t left = passed;
    while (left > 0) {
        // At least 1, since the lap length may have been lowered below the seconds already run;
        // the loop would otherwise not advance.
        const int64_t toLapEnd = std::max<int64_t>(1, int64_t(m_LapLength) - m_LapSecond);
        // With 60 second laps, a lap at second 58 and 5 seconds passed, the first step of 2 ends
        // the lap and the next one of 3 leaves the new lap at second 3. Packets counted up to this
        // tick all fall to the first lap that ends.
        const int64_t step = std::min(left, toLapEnd);
        left -= step;
        m_LapSecond += int(step);
        m_LapProgress = QStringLiteral("%1/%2").arg(m_LapSecond).arg(m_LapLength);
        if (m_LapSecond < m_LapLength) {
            tick.m_RunningRow = genRowData(2);
            break;
        }
        endLap(tick);
    }
    return tick;
}

void xRxRateRecorder::endLap(Tick& tick)
{
    // The row must be built before the lap number, counters and remark move on, as it reads all
    // three.
    tick.m_RunningRow = genRowData(2);
    // Appended, not assigned, because one late tick can finish several laps.
    tick.m_LapRow += tick.m_RunningRow + QStringLiteral("\r\n");
    ++m_LapNo;
    m_LapRxCount = {};
    updateRemark();
    m_LapSecond = 0;
}

QString xRxRateRecorder::genRowData(int kind) const
{
    QStringList items;
    if (kind < 0) {
        items << QStringLiteral("    Time") << QStringLiteral("Lap") << QStringLiteral("Sec");
        for (int i = 0; i < Channels; ++i)
            if (m_Ticked[size_t(i)])
                items << QStringLiteral("Ch %1").arg(channelLetter(i));
        items << QStringLiteral("Count");
        for (int i = 0; i < Channels; ++i)
            if (m_Ticked[size_t(i)])
                items << QStringLiteral("Ratio%1").arg(channelLetter(i));
        items << QStringLiteral("Remark");
    } else {
        const QTime now = m_Clock.m_TimeOfDay();
        const int64_t expected = expectedPerLap();
        // The field widths match the header's titles (8, 3, 3, then 4 per channel, 5, and 6 per
        // ratio), so a change to one needs the other.
        items << QStringLiteral("%1:%2:%3").arg(twoDigits(now.hour()), twoDigits(now.minute()),
                                                twoDigits(now.second()))
              << QStringLiteral("%1").arg(m_LapNo, 3) << QStringLiteral("%1").arg(m_LapLength, 3);
        for (size_t i = 0; i < size_t(Channels); ++i)
            if (m_Ticked[i])
                items << QStringLiteral("%1").arg(m_LapRxCount[i], 4);
        items << QStringLiteral("%1").arg(expected, 5);
        for (size_t i = 0; i < size_t(Channels); ++i) {
            if (!m_Ticked[i])
                continue;
            float r = 0;
            items << (ratioOf(m_LapRxCount[i], expected, r) ? QString::asprintf("%6.2f", double(r))
                                                            : QStringLiteral("--").rightJustified(6));
        }
        items << remarkText();
    }
    return xRecordRow::join(items);
}
