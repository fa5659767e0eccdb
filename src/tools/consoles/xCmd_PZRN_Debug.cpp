/*
 * Joins hand-typed fields with commas into a configuration or query line; xCmd_PZRN::query()
 * builds its query here too.
 */
#include "xCmd_PZRN_Debug.h"

#include "tools/consoles/xCmdSentence.h"

QString xCmd_PZRN_Debug::composeConfig(const Input& input)
{
    return xCmdSentence::composed(QStringLiteral("$PZRN,C,") + input.formatter + QLatin1Char(',') + input.functionId
                                 + QLatin1Char(',') + input.subId + QLatin1Char(',') + input.value
                                 + QLatin1Char(',') + input.text);
}

QString xCmd_PZRN_Debug::composeQuery(const QString& formatter, const QString& functionId)
{
    // The three closing commas leave sub id, value and text empty, so a query has as many fields
    // as a configuration.
    return xCmdSentence::composed(QStringLiteral("$PZRN,Q,") + formatter + QLatin1Char(',') + functionId
                                 + QStringLiteral(",,,"));
}
