/*
 * Joins typed fields into the debug and text parameter sentences and has xCmdSentence::composed
 * add the checksum.
 */
#include "xCmd_DebugPar.h"

QString xCmd_PDBG::compose(const Input& input)
{
    QString s = xCmdSentence::prefix(xCmdSentence::formOf(input.forms)) + QStringLiteral("DBG");
    // Empty pairs keep their commas: with no form box checked and only the first pair filled with
    // 1 and 2, the text is "$PDBG,1,2,,,,,,".
    for (int i = 0; i < PairCount; ++i)
        s += QLatin1Char(',') + input.ids[size_t(i)] + QLatin1Char(',') + input.values[size_t(i)];
    return xCmdSentence::composed(s);
}

QString xCmd_PTPS::compose(const Input& input)
{
    const QString form = input.pzrn ? xCmdSentence::prefix(xCmdSentence::Form::PZRN)
                                    : xCmdSentence::prefix(xCmdSentence::Form::Bare);
    return xCmdSentence::composed(form + QStringLiteral("TPS,") + QString::number(input.textId) + QLatin1Char(',')
                                 + input.text);
}
