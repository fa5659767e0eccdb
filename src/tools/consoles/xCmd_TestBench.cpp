/*
 * Builds TST test command sentences from the values of the controls and judges whether a typed
 * test id may go out. compose puts the id in as typed, unchecked, so a caller has to ask refusal
 * before sending. The functions keep no state, and stopSentences takes no input.
 */
#include "xCmd_TestBench.h"

QString xCmd_TestBench::subClassText(int data)
{
    if (data <= 0 || data >= SubClassCount)
        return QStringLiteral("@ = none");
    return QStringLiteral("%1=%2").arg(QChar(char16_t(u'a' + data - 1))).arg(data);
}

QString xCmd_TestBench::testIdText(int item)
{
    if (item < 0 || item >= int(TestIds.size()))
        return QString();
    return QString::number(TestIds[size_t(item)].data);
}

QString xCmd_TestBench::compose(const Input& input)
{
    QString s = xCmdSentence::prefix(xCmdSentence::formOf(input.forms)) + QStringLiteral("TST,");
    s += input.testId;
    s += QLatin1Char(',') + QString::number(input.subType) + QLatin1Char(',');
    // Adding 96 maps 1 to 'a' and 26 to 'z'; with 0 the field stays empty but its comma remains.
    if (input.subClass > 0 && input.subClass < SubClassCount)
        s += QChar(char16_t(96 + input.subClass));
    s += QLatin1Char(',');
    if (input.runMode > 0 && input.runMode <= 26)
        s += QChar(char16_t(64 + input.runMode));
    s += QLatin1Char(',');
    return xCmdSentence::preview(s);
}

std::array<QString, 2> xCmd_TestBench::stopSentences()
{
    return {xCmdSentence::preview(QStringLiteral("$PZRN,C,TST,0,0,,,")),
            xCmdSentence::preview(QStringLiteral("$PTST,0,0,,,"))};
}

QString xCmd_TestBench::refusal(const Input& input)
{
    bool digits = !input.testId.isEmpty();
    // toLongLong alone would accept "-1" or "+5", hence the digit test.
    for (const QChar c : input.testId)
        digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    bool ok = false;
    const qint64 id = input.testId.toLongLong(&ok);
    if (digits && ok && id <= 2147483647)
        return QString();
    return QStringLiteral("Not sent: the test id \"%1\" is no whole number from 0 to 2147483647.").arg(input.testId);
}
