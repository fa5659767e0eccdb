#include "xCmd_ShipData.h"

#include "core/xqSecretLine.h"
#include "device/xData_AisClassB.h"
#include "device/xData_NmeaCommon.h"
#include "nmea/xNmea0183_ex.h"
#include "tools/consoles/xCmdSentence.h"

#include <algorithm>

namespace {

bool reserved(const QString& text)
{
    return xNmea0183_ex::hasReservedCharacter(text.toStdString());
}

// The field numbers whose texts hold a reserved character.
template <size_t N>
std::vector<int> fieldsInError(const std::array<const QString*, N>& texts)
{
    std::vector<int> errors;
    for (size_t i = 0; i < N; ++i)
        if (reserved(*texts[i]))
            errors.push_back(int(i));
    return errors;
}

QString padded(int value, int width)
{
    return QString::asprintf("%0*d", width, value);
}

} // namespace

QString xCmd_PMID::compose(const Input& input)
{
    QString s = input.pzrn ? QStringLiteral("$PZRN,C,MID,") : QStringLiteral("$PMID,");
    if (input.mmsiOn)
        s += padded(input.mmsi, MmsiWidth);
    s += QLatin1Char(',');
    if (input.imoOn)
        s += padded(input.imo, ImoWidth);
    return xCmdSentence::preview(s);
}

xCmdComposed xCmd_SSD::compose(const Input& input)
{
    const QString callSign = input.callSign.toUpper();
    const QString shipName = input.shipName.toUpper();
    xCmdComposed out;
    out.errors = fieldsInError<2>({&callSign, &shipName});
    if (!out.ok())
        return out;
    const auto dim = [](int v) { return uint32_t(std::max(v, 0)); };
    out.preview = xCmdSentence::preview(xData_AisClassB::composeSSD(
        callSign.toStdString(), shipName.toStdString(), dim(input.a), dim(input.b), dim(input.c), dim(input.d),
        input.dte ? 1 : 0, input.source.toStdString()));
    return out;
}

xCmdComposed xCmd_SPO::compose(const Input& input)
{
    xCmdComposed out;
    out.errors = fieldsInError<1>({&input.mmsi});
    if (!out.ok())
        return out;
    const std::string sentence = xData_NmeaCommon::composeReportedSPO(input.reported, input.mmsi.toStdString(),
                                                                      input.vsiWithVdm, input.vsiWithVdo, 'C');
    if (sentence.empty())
        out.refusal = QString::fromLatin1(NotRead);
    else
        out.preview = xCmdSentence::preview(sentence);
    return out;
}

xCmd_EPV::Result xCmd_EPV::compose(const Input& input)
{
    Result out;
    out.errors = fieldsInError<4>({&input.protectedSentence, &input.uniqueId, &input.password, &input.value});
    if (!out.ok())
        return out;
    const QChar comma = QLatin1Char(',');
    out.spw = xCmdSentence::preview(QStringLiteral("$AISPW,") + input.protectedSentence + comma + input.uniqueId
                                    + comma + QString::number(input.level) + comma + input.password);
    out.spwShown = xqSecretLine::masked(out.spw);
    out.epv = xCmdSentence::preview(QStringLiteral("$AIEPV,C,AI,") + input.uniqueId + comma
                                    + QString::number(input.property) + comma + input.value);
    return out;
}
