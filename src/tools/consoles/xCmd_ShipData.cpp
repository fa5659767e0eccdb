#include "xCmd_ShipData.h"

#include "core/xqSecretLine.h"
#include "device/xData_AisClassB.h"
#include "device/xData_NmeaCommon.h"
#include "nmea/xNmea0183_ex.h"
#include "tools/consoles/xCmdSentence.h"
#include "widgets/base/xqLineEdit.h"

#include <algorithm>

namespace {

// Why a field's text cannot go in a sentence as shown, empty when it can:
// a reserved character would change the sentence's fields, a character
// outside printable ASCII makes the device drop the line. A masked field's
// character is not named.
QString fieldRefusal(const QString& text, const char* field, bool masked = false)
{
    for (const QChar c : text) {
        const ushort u = c.unicode();
        const bool outside = u < 0x20 || u > 0x7E;
        if (!outside && !xNmea0183_ex::isReservedCharacter(char(u)))
            continue;
        if (masked)
            return QStringLiteral("Not sent: the %1 holds a character a sentence cannot carry.")
                .arg(QLatin1String(field));
        if (outside) {
            const QString shown = u < 0x20 ? QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0')) : QString(c);
            return QStringLiteral("Not sent: a sentence carries printable ASCII only, and the %1 holds \"%2\".")
                .arg(QLatin1String(field), shown);
        }
        return QStringLiteral("Not sent: \"%1\" is reserved in a sentence, and the %2 holds it.")
            .arg(QString(c), QLatin1String(field));
    }
    return QString();
}

struct tField
{
    const QString* text;
    const char* name;
    bool masked;
};

// The builder's fields in error (by number) and the first one's reason.
template <size_t N, typename Out>
void checkFields(const std::array<tField, N>& fields, Out& out)
{
    for (size_t i = 0; i < N; ++i) {
        const QString why = fieldRefusal(*fields[i].text, fields[i].name, fields[i].masked);
        if (why.isEmpty())
            continue;
        out.errors.push_back(int(i));
        if (out.refusal.isEmpty())
            out.refusal = why;
    }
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
    // Only a-z are raised: another letter's capital may be other letters
    // (a sharp s, a ligature), which would change the name unseen.
    const QString callSign = xqLineEdit::latinCapitals(input.callSign);
    const QString shipName = xqLineEdit::latinCapitals(input.shipName);
    xCmdComposed out;
    checkFields<2, xCmdComposed>({{{&callSign, "call sign", false}, {&shipName, "ship name", false}}}, out);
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
    checkFields<1, xCmdComposed>({{{&input.mmsi, "MMSI", false}}}, out);
    // What was not read comes first: no edit of the MMSI makes Send possible
    // before the device's outputs are known.
    if (input.reported.empty())
        out.refusal = QString::fromLatin1(NotRead);
    if (!out.ok())
        return out;
    const std::string sentence = xData_NmeaCommon::composeReportedSPO(input.reported, input.mmsi.toStdString(),
                                                                      input.vsiWithVdm, input.vsiWithVdo, 'C');
    if (sentence.empty()) {
        out.refusal = QString::fromLatin1(NotRead);
    } else {
        // Shown, and refused when too long for a device to take.
        out.preview = xCmdSentence::preview(sentence);
        out.refusal = xCmdSentence::refusal(out.preview);
    }
    return out;
}

xCmd_EPV::Result xCmd_EPV::compose(const Input& input)
{
    Result out;
    checkFields<4, xCmd_EPV::Result>({{{&input.protectedSentence, "protected sentence", false},
                                       {&input.uniqueId, "unique identifier", false},
                                       {&input.password, "password", true},
                                       {&input.value, "property value", false}}},
                                     out);
    if (!out.ok())
        return out;
    const QChar comma = QLatin1Char(',');
    out.spw = xCmdSentence::composed(QStringLiteral("$AISPW,") + input.protectedSentence + comma + input.uniqueId
                                     + comma + QString::number(input.level) + comma + input.password);
    out.spwShown = xqSecretLine::masked(out.spw);
    // Composed whole: the last field ends the sentence, and blanks at its end are the user's.
    out.epv = xCmdSentence::composed(QStringLiteral("$AIEPV,C,AI,") + input.uniqueId + comma
                                     + QString::number(input.property) + comma + input.value);
    // Shown, and refused when too long for a device to take.
    out.refusal = xCmdSentence::refusal(out.epv);
    return out;
}
