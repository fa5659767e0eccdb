/*
 * Builds the two-channel frequency sentence from the form's input, sums the label's frequency and
 * compares inputs for the highlight, keeping no state.
 */
#include "xCmd_PFRQ.h"

#include "tools/consoles/xCmdSentence.h"

qint64 xCmd_PFRQ::frequencyPlusIf(const Channel& channel)
{
    // Widening the first operand makes the addition 64-bit: 161975000 + 21400000 gives 183375000.
    return qint64(channel.frequency) + xCmdSentence::readInt(channel.intermediate);
}

QString xCmd_PFRQ::compose(const Input& input)
{
    QString s = input.pzrn ? QStringLiteral("$PZRN,C,FRQ") : QStringLiteral("$PFRQ");
    // Mode 2 with bandwidth 1 goes out as code 21.
    for (const Channel& ch : input.channels)
        s += QLatin1Char(',') + QString::number(ch.frequency) + QLatin1Char(',') + QString::number(code(ch));
    return xCmdSentence::preview(s);
}

bool xCmd_PFRQ::sameTracked(const Input& a, const Input& b)
{
    for (size_t i = 0; i < a.channels.size(); ++i) {
        const Channel& x = a.channels[i];
        const Channel& y = b.channels[i];
        if (x.frequency != y.frequency || x.bandwidth != y.bandwidth || x.mode != y.mode)
            return false;
    }
    return true;
}
