#include "pages/monitor/xKeywordRecord.h"

#include "core/xMsg.h"
#include "core/xqSecretLine.h"
#include "pages/traffic/xTextLog.h"

#include <algorithm>

xKeywordRecord::xKeywordRecord(Clock clock) : m_Clock(clock.orSystem())
{
    resetRecord();
}

void xKeywordRecord::setKeyPattern(int k, const xKeyPattern& pattern)
{
    if (k == 0 || k == 1)
        m_Patterns[size_t(k)] = pattern;
}

void xKeywordRecord::setKeyPair(int j, const xKeyPair& pair)
{
    if (j == 0 || j == 1)
        m_Pairs[size_t(j)] = pair;
}

xKeywordRecord::xKeyPattern xKeywordRecord::keyPattern(int k) const
{
    return k == 0 || k == 1 ? m_Patterns[size_t(k)] : xKeyPattern();
}

xKeywordRecord::xKeyPair xKeywordRecord::keyPair(int j) const
{
    return j == 0 || j == 1 ? m_Pairs[size_t(j)] : xKeyPair();
}

int xKeywordRecord::handleMsg(int msg, const QVariant& payload)
{
    if (msg != xMsg::Session_DataReceive)
        return 0;
    // Masked whole first: a piece cut out of a key line could not be told
    // from any other text. Every byte of the line counts, a NUL and a byte
    // that is no UTF-8 too: a row holds the bytes that came.
    return processSentence(xTextLog::decodeText(m_Secrets.masked(payload.toByteArray())));
}

namespace {

// Characters of s from `from` on, `count` of them; a negative count gives
// the rest, a start past the end nothing.
QString piece(const QString& s, int from, int count)
{
    if (from > s.size())
        return QString();
    return count < 0 ? s.mid(from) : s.mid(from, count);
}

} // namespace

bool xKeywordRecord::cutAround(const QString& s, const xKeyPattern& pattern, QString* out)
{
    if (pattern.m_Pattern.isEmpty())
        return false;
    const int p = s.indexOf(pattern.m_Pattern, 0, Qt::CaseSensitive);
    if (p < 0)
        return false;
    const int start = pattern.m_Before == 0 ? 0 : std::max(0, p - pattern.m_Before);
    const int end = pattern.m_After == 0 ? s.size()
                                         : std::min(s.size(), p + pattern.m_Pattern.size() + pattern.m_After);
    *out = piece(s, start, end - start);
    return true;
}

bool xKeywordRecord::cutBetween(const QString& s, const xKeyPair& pair, QString* out)
{
    if (pair.m_Start.isEmpty() || pair.m_End.isEmpty())
        return false;
    const int a = s.indexOf(pair.m_Start, 0, Qt::CaseSensitive);
    const int b = s.indexOf(pair.m_End, 0, Qt::CaseSensitive);
    if (a < 0 || b < 0)
        return false;
    const int from = a + pair.m_Start.size();
    *out = piece(s, from, b - from);
    return true;
}

int xKeywordRecord::processSentence(const QString& line)
{
    // The line as it came but for its line end: a cut-out and the row it
    // makes hold the bytes of the line, runs of blanks and tabs included.
    QString s = line;
    if (s.endsWith(QLatin1Char('\n')))
        s.chop(s.endsWith(QLatin1String("\r\n")) ? 2 : 1);
    int set = 0;
    for (int k = 0; k < 2; ++k)
        if (cutAround(s, m_Patterns[size_t(k)], &m_Fields[size_t(Match_0 + k)]))
            set |= 1 << (Match_0 + k);
    for (int j = 0; j < 2; ++j)
        if (cutBetween(s, m_Pairs[size_t(j)], &m_Fields[size_t(Between_0 + j)]))
            set |= 1 << (Between_0 + j);
    return set;
}

QString xKeywordRecord::field(int kind) const
{
    return kind >= 0 && kind < FieldCount ? m_Fields[size_t(kind)] : QString();
}

void xKeywordRecord::clearFields()
{
    m_Fields.fill(QString());
}

void xKeywordRecord::startRecord()
{
    if (m_Running)
        return;
    m_Running = true;
    m_Lap = 1;
    updateRemark();
    clearFields();
    m_LastSecond = 0;
    m_StopwatchStart = m_Clock.m_MonotonicMs();
    m_SecondInLap = 0;
}

void xKeywordRecord::stopRecord()
{
    m_Running = false;
}

QString xKeywordRecord::resetRecord()
{
    m_Lap = 1;
    m_StopwatchStart = m_Clock.m_MonotonicMs();
    // The stopwatch starts again at second 0: the last second seen goes with
    // it, or the next tick would count a second at once.
    m_LastSecond = 0;
    m_SecondInLap = 0;
    m_Fields[Match_0].clear();
    m_Fields[Match_1].clear();
    updateRemark();
    return headerRow();
}

int xKeywordRecord::stopwatchSecond() const
{
    const qint64 ms = m_Clock.m_MonotonicMs() - m_StopwatchStart;
    return int((ms < 0 ? 0 : ms) / 1000 % 60);
}

xKeywordRecord::xTick xKeywordRecord::handle_OneSecond()
{
    xTick tick;
    if (!m_Running)
        return tick;
    const int v = stopwatchSecond();
    if (v == m_LastSecond)
        return tick;
    m_LastSecond = v;

    // One counted second.
    ++m_SecondInLap;
    tick.m_Counted = true;
    tick.m_ClockText = QStringLiteral("%1/%2").arg(m_SecondInLap).arg(m_LapLength);
    if (m_SecondInLap < m_LapLength)
        return tick;

    // The lap ends: a row per non-empty field, in field order.
    for (int kind = 0; kind < FieldCount; ++kind) {
        if (m_Fields[size_t(kind)].isEmpty())
            continue;
        tick.m_Rows += genRowData(kind);
        m_Fields[size_t(kind)].clear();
    }
    ++m_Lap;
    updateRemark();
    m_SecondInLap = 0;
    tick.m_LapEnded = true;
    return tick;
}

QString xKeywordRecord::headerRow()
{
    return QStringLiteral("    Time,Lap,Sec,Remark,MatchSentence,\r\n");
}

QString xKeywordRecord::genRowData(int kind) const
{
    if (kind < 0)
        return headerRow();
    const QTime now = m_Clock.m_TimeOfDay();
    const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    QString row = two(now.hour()) + QLatin1Char(':') + two(now.minute()) + QLatin1Char(':') + two(now.second());
    row += QLatin1Char(',') + QStringLiteral("%1").arg(m_Lap, 3);
    row += QLatin1Char(',') + QStringLiteral("%1").arg(m_LapLength, 3);
    row += QLatin1Char(',') + remarkText();
    row += QStringLiteral(",\"%1\",\r\n").arg(field(kind));
    return row;
}

void xKeywordRecord::setLapLength(int seconds)
{
    m_LapLength = std::clamp(seconds, MinLapSeconds, MaxLapSeconds);
}

qint64 xKeywordRecord::fieldNumber(const QString& text)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok ? v : 0;
}

void xKeywordRecord::updateRemark()
{
    m_Remark = fieldNumber(m_InitialText) + fieldNumber(m_StepText) * (m_Lap - 1);
}
