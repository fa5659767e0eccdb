/*
 * Builds the NMEA sentence that carries an AtoN configuration in AIS message 6 or 25, either as
 * VDO or VDM or as an ABM or BBM. compose() drives the rest: it checks the input, writes the heads
 * and then the configuration into one bit writer, converts the bits to payload characters and has
 * updateVDM wrap them. The writer only appends, so the order of the calls is the order of the
 * bits. Errors are collected by row index or by a constant for the other inputs.
 */
#include "xAtoNVdlCompose.h"

#include "core/xFieldText.h"

#include "ais/xAisMsg.h"
#include "ais/xAisMsgLayout.h"
#include "nmea/xNmea0183_ex.h"

const QList<xAtoNVdlCompose::Item>& xAtoNVdlCompose::messageItems()
{
    static const QList<Item> items{{"Msg  6", 6}, {"Msg 25", 25}};
    return items;
}

const QStringList& xAtoNVdlCompose::formatterItems()
{
    static const QStringList items{QStringLiteral("VDO"), QStringLiteral("VDM"), QStringLiteral("ABM/BBM")};
    return items;
}

void xAtoNVdlCompose::writeHeads(const Input& in, xData_AisMsgCodec& writer)
{
    using L = xAisMsgLayout;
    const auto fid = static_cast<uint32_t>(in.functionId);
    // Message 6 to no one (destination 0), message 25 broadcast and
    // unstructured; the configuration follows as the binary data.
    xData_AisObject head;
    head.m_MsgId = in.msgId;
    head.m_MMSI = static_cast<uint32_t>(xFieldText::number(in.sourceMmsi));
    head.m_Dac = xAtoNVdlLayout::Dac;
    head.m_Fi = static_cast<uint8_t>(in.functionId);
    // For a BBM neither branch writes anything, so its data starts directly with the
    // configuration's own head.
    if (!isBinaryMessageSentence(in.formatter)) {
        xAisMsg::encodeFields(writer, head, L::Header);
        xAisMsg::encodeFields(writer, head,
                              in.msgId == 6 ? xAisFields(L::AddressedBinary) : xAisFields(L::SlotBinaryFlags));
    } else if (in.msgId == 6) {
        // An ABM's data is message 6's from the application id on.
        xAisMsg::encodeFields(writer, head, L::SlotBinaryApp);
    }
    // The configuration's own head, DAC 990's.
    writer.appendFieldData(xAtoNVdlLayout::Dac, 10);
    // With the 10 bits of the DAC before it and the 30 of the MMSI after it, this head takes 46
    // bits.
    writer.appendFieldData(fid, 6);
    writer.appendFieldData(static_cast<uint32_t>(xFieldText::number(in.atonMmsi)), 30);
}

QMap<int, QString> xAtoNVdlCompose::inputErrors(const Input& in)
{
    QMap<int, QString> out;
    const int rows = int(xAtoNVdlLayout::rowsOf(in.functionId).rows.size());
    for (int row = 0; row < rows; ++row) {
        // Rows missing from the input read as empty text and are checked as such.
        const QString reason = xAtoNVdlLayout::rowError(in.functionId, row, in.rows.value(row));
        if (!reason.isEmpty())
            out.insert(row, reason);
    }
    const QString key = xAtoNVdlLayout::keyError(in.functionId, in.aesKey);
    if (!key.isEmpty())
        out.insert(KeyError, key);
    // An ABM or BBM carries no source: the device sends it as its own.
    if (const QString mmsi = xFieldText::mmsiError(QStringLiteral("Source MMSI"), in.sourceMmsi);
        !mmsi.isEmpty() && !isBinaryMessageSentence(in.formatter))
        out.insert(SourceMmsiError, mmsi);
    if (const QString mmsi = xFieldText::mmsiError(QStringLiteral("MMSI of AtoN"), in.atonMmsi); !mmsi.isEmpty())
        out.insert(AtoNMmsiError, mmsi);
    return out;
}

xAtoNVdlCompose::Output xAtoNVdlCompose::compose(const Input& in)
{
    Output out;
    out.errors = inputErrors(in);
    // Nine zeros compose: the page shows what the message would carry, and
    // holds it for that MMSI alone.
    QMap<int, QString> blocking = out.errors;
    // Lifts the block only for a full nine digits; a shorter entry still stops the composition.
    // The error itself stays in out.errors for the caller.
    if (xFieldText::isNineDigits(in.sourceMmsi))
        blocking.remove(SourceMmsiError);
    if (xFieldText::isNineDigits(in.atonMmsi))
        blocking.remove(AtoNMmsiError);
    if (!blocking.isEmpty()) {
        // The caller still gets the rows of the function, while payload and sentence stay unset.
        out.layout = xAtoNVdlLayout::rowsOf(in.functionId);
        return out;
    }
    xData_AisMsgCodec writer;
    writer.reset();
    writeHeads(in, writer);
    // Continues in the same writer, directly behind the heads.
    out.layout = xAtoNVdlLayout::write(in.functionId, in.rows, in.latitude, in.longitude, in.aesKey, writer);
    out.bits = writer.getBitLen();
    // Rounds up to whole bytes: 46 bits need 6.
    const auto bytes = static_cast<uint16_t>((out.bits + 7) / 8);
    // Also sets out.fillBits through the pointer, so it has to run before updateVDM, which prints
    // that number.
    out.payload =
        QString::fromStdString(xNmea0183_ex::convertBinToEncap({}, &out.fillBits, writer.getBinDatAddr(), bytes));
    out.sentence = updateVDM(in, out.payload, out.fillBits);
    // The long sentence stays in the output beside its error. updateVDM returns it without line
    // end, hence the 2 added to both numbers.
    if (out.sentence.size() > MaxSentenceChars)
        out.errors.insert(SentenceError,
                          QStringLiteral("The sentence would be %1 characters long with its line end; a device takes "
                                         "at most %2: shorten the message")
                              .arg(out.sentence.size() + 2)
                              .arg(MaxSentenceChars + 2));
    return out;
}

QString xAtoNVdlCompose::updateVDM(const Input& in, const QString& payload, uint8_t fillBits)
{
    QString text;
    const bool binary = isBinaryMessageSentence(in.formatter);
    if (!binary)
        text = QStringLiteral("!AI") + in.formatter;
    else
        text = in.msgId == 6 ? QStringLiteral("!AIABM") : QStringLiteral("!AIBBM");
    // The "1,1" says sentence one of one: a long message is not split. Message 6 as ABM with
    // sequence 3 on channel 0 starts "!AIABM,1,1,3," followed by the MMSI, "1,6," and the payload.
    text += QStringLiteral(",1,1,%1,").arg(in.sequence);
    if (binary && in.msgId == 6)
        text += in.atonMmsi + QLatin1Char(',');
    // VDO and VDM name the channel by letter, ABM and BBM by number.
    if (!binary)
        text += in.channel == 0 ? QStringLiteral("A,") : QStringLiteral("B,");
    else
        text += in.channel == 0 ? QStringLiteral("1,") : QStringLiteral("2,");
    if (binary)
        text += in.msgId == 6 ? QStringLiteral("6,") : QStringLiteral("70,");
    text += payload + QLatin1Char(',') + QStringLiteral("%1*").arg(fillBits);
    // The text already ends in '*', where the checksum belongs. simplified() then removes white
    // space at the end, so the length check in compose() counts the sentence alone.
    return QString::fromStdString(xNmea0183_ex::appendChecksum(text.toStdString(), true)).simplified();
}
