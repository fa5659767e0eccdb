#include "xCmd_Encapsulated.h"

#include "device/xData_NmeaEncapsulte.h"
#include "nmea/xNmea0183_ex.h"

#include <algorithm>

namespace {

QString armored(const QByteArray& bytes)
{
    return QString::fromStdString(xNmea0183_ex::convertBinToEncap(
        std::string(), nullptr, reinterpret_cast<const uint8_t*>(bytes.constData()), uint16_t(bytes.size())));
}

QStringList linesOf(const std::vector<std::string>& sentences)
{
    QStringList out;
    out.reserve(int(sentences.size()));
    for (const std::string& s : sentences)
        out.append(QString::fromStdString(s));
    return out;
}

bool isHexDigit(QChar c)
{
    return c.unicode() < 128 && xNmea0183_ex::hexDigitValue(char(c.unicode())) >= 0;
}

} // namespace

xCmd_Encapsulated::Data xCmd_Encapsulated::readData(const QString& editorText, bool applicationId, int dac,
                                                    int functionId)
{
    Data d;
    QString digits = editorText.section(QLatin1Char('\n'), 0, 0);
    digits.remove(QStringLiteral("0x"));
    digits.remove(QLatin1Char(' '));
    if (applicationId) {
        const int identifier = ((dac << 6) + (functionId & 0x3F)) & 0xFFFF;
        digits.prepend(QStringLiteral("%1").arg(identifier, 4, 16, QLatin1Char('0')));
    }
    const int byteCount = (digits.size() + 1) / 2;
    const auto stray = std::find_if_not(digits.begin(), digits.end(), isHexDigit);
    if (stray != digits.end()) {
        const ushort u = stray->unicode();
        const QString shown = u < 0x20 ? QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0')) : QString(*stray);
        d.refusal = QStringLiteral("Not sent: the binary data holds \"%1\", which is no hexadecimal digit.").arg(shown);
    } else if (byteCount > MaxBytes) {
        d.refusal = QStringLiteral("Not sent: %1 bytes of binary data (the application identifier included); a "
                                   "message carries at most %2.")
                        .arg(byteCount)
                        .arg(MaxBytes);
    }
    if (!d.refusal.isEmpty()) {
        d.encapsulated = QLatin1String(Invalid);
        return d;
    }
    d.valid = true;
    d.bytes = QByteArray::fromHex(digits.toLatin1());
    d.sizeLabel = QStringLiteral("Bin data size %1").arg(d.bytes.size());
    d.sizeField = digits.toUpper();
    d.encapsulated = armored(d.bytes);
    return d;
}

const xCmd_Encapsulated::MsgKind* xCmd_Encapsulated::kindOf(int msgId)
{
    const auto it =
        std::find_if(MsgIds.begin(), MsgIds.end(), [msgId](const MsgKind& k) { return k.id == msgId; });
    return it == MsgIds.end() ? nullptr : &*it;
}

xCmd_Encapsulated::Editors xCmd_Encapsulated::editorsFor(int msgId)
{
    if (msgId == 6 || msgId == 8)
        return {true, true};
    if (msgId == 12 || msgId == 14)
        return {false, false};
    return {};
}

xCmd_Encapsulated::Result xCmd_Encapsulated::composeKinds(const Input& input)
{
    Result r;
    r.editors = editorsFor(input.msgId);
    r.data = readData(input.hex, input.applicationId, input.dac, input.functionId);
    if (!r.data.valid)
        return r;
    r.composed = true;

    xData_NmeaEncapsulte c;
    c.m_MsgId = uint8_t(input.msgId);
    c.m_MsgIndex = uint8_t(input.msgIndex);
    c.m_Channel = int8_t(input.channel);
    c.m_Behaviour = uint8_t(input.behaviour);
    c.m_SeqId = uint8_t(input.seqId);
    c.m_MMSI = input.source.toUInt();
    c.m_DestMMSI = input.destination.toUInt();
    c.m_BinaryFlag = input.binaryFlag ? 1 : 0;
    c.m_BinLen = uint8_t(r.data.bytes.size());
    std::copy(r.data.bytes.begin(), r.data.bytes.end(), c.m_BinData.begin());
    c.m_Text = input.ascii.toStdString();

    const MsgKind* kind = kindOf(input.msgId);
    if (kind == nullptr)
        return r;
    // An empty MMSI field would go as 000000000, a number nobody typed.
    const QString noDestination = QStringLiteral("Not sent: the destination ID is empty.");
    const QString noSource = QStringLiteral("Not sent: the source MMSI is empty.");
    if (kind->abm && input.destination.isEmpty())
        r.refusals[0] = noDestination;
    else if (kind->abm) {
        c.genABM();
        r.abm = linesOf(c.getNmeaList());
    }
    if (kind->bbm) {
        c.genBBM();
        r.bbm = linesOf(c.getNmeaList());
    }
    if (!kind->meb)
        return r;
    const bool broadcastOnly = input.msgId == 8 || input.msgId == 14;
    const bool destinationOptional = !broadcastOnly && input.msgId != 6 && input.msgId != 12;
    const bool carriesDestination = !(broadcastOnly || (destinationOptional && !input.mebDestination));
    if (!carriesDestination)
        c.m_DestMMSI = xData_NmeaEncapsulte::NoDestination;
    if (input.source.isEmpty() || (carriesDestination && input.destination.isEmpty())) {
        r.refusals[2] = input.source.isEmpty() ? noSource : noDestination;
        return r;
    }
    c.genMEB('C');
    r.meb = linesOf(c.getNmeaList());
    return r;
}

xCmd_Encapsulated::Result xCmd_Encapsulated::compose(const Input& input)
{
    Result r = composeKinds(input);
    const MsgKind* kind = kindOf(input.msgId);
    if (!r.composed || kind == nullptr)
        return r;
    // A kind the message has that composed no sentence would offer a Send
    // that sends nothing: it says why instead.
    const bool has[3] = {kind->abm, kind->bbm, kind->meb};
    const QStringList* lists[3] = {&r.abm, &r.bbm, &r.meb};
    const QString nothing = input.msgId == 12 || input.msgId == 14 ? QStringLiteral("Not sent: the text is empty.")
                                : QStringLiteral("Not sent: there is no data to send.");
    for (size_t k = 0; k < 3; ++k)
        if (has[k] && r.refusals[k].isEmpty() && lists[k]->isEmpty())
            r.refusals[k] = nothing;

    // More than the message carries would be cut or dropped by the device,
    // unseen: the kind that cannot carry it says so instead.
    const bool text = input.msgId == 12 || input.msgId == 14;
    const bool broadcastOnly = input.msgId == 8 || input.msgId == 14;
    const bool mebAddressed = !broadcastOnly && (input.msgId == 6 || input.msgId == 12 || input.mebDestination);
    const bool addressed[3] = {true, false, mebAddressed};
    for (size_t k = 0; k < 3; ++k) {
        if (!has[k] || !r.refusals[k].isEmpty() || lists[k]->isEmpty())
            continue;
        const int bits = capacityBits(input.msgId, addressed[k]);
        // 25, 26 and their forms without identifier go either way.
        const bool eitherWay = input.msgId > 14;
        const QString which = (!eitherWay      ? QStringLiteral("message %1")
                               : addressed[k] ? QStringLiteral("an addressed message %1")
                                              : QStringLiteral("a broadcast message %1"))
                                  .arg(input.msgId);
        if (text && input.ascii.size() > bits / 6)
            r.refusals[k] = QStringLiteral("Not sent: %1 characters of text; %2 carries at most %3.")
                                .arg(input.ascii.size())
                                .arg(which)
                                .arg(bits / 6);
        else if (!text && r.data.bytes.size() > bits / 8)
            r.refusals[k] = QStringLiteral("Not sent: %1 bytes of binary data (the application identifier included); "
                                           "%2 carries at most %3.")
                                .arg(r.data.bytes.size())
                                .arg(which)
                                .arg(bits / 8);
    }
    return r;
}

int xCmd_Encapsulated::capacityBits(int msgId, bool addressed)
{
    // Five slots carry 1008 bits of a message, one slot 168. Before the data:
    // the message id, repeat indicator and source (38 bits); then 6 and 12
    // have sequence number, destination, retransmit flag and a spare (34),
    // 8 and 14 a spare (2), 25 and 26 the addressed and structured flags (2)
    // and, addressed, the destination and a spare (32). 26 ends in a spare and
    // its communication state (24).
    const int address = addressed ? 32 : 0;
    switch (msgId) {
    case 6:
    case 12: return 1008 - 38 - 34;
    case 8:
    case 14: return 1008 - 38 - 2;
    case 25:
    case 70: return 168 - 38 - 2 - address;
    case 26:
    case 71: return 1008 - 38 - 2 - address - 24;
    default: return 0;
    }
}

std::optional<QString> xCmd_Encapsulated::encapToBin(const QString& encap)
{
    if (encap.size() > MaxEncapChars)
        return QString::fromLatin1(Invalid);
    std::array<uint8_t, (MaxEncapChars * 6 + 7) / 8> out{};
    uint16_t bits = 0;
    if (xNmea0183_ex::convertEncapToBin(out.data(), out.size(), &bits, encap.toStdString(), 0) <= 0)
        return std::nullopt;
    const QByteArray bytes(reinterpret_cast<const char*>(out.data()), (bits + 7) / 8);
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QString xCmd_Encapsulated::binToEncap(const QString& bin)
{
    const QByteArray bytes = QByteArray::fromHex(bin.toLatin1());
    if (bytes.size() > MaxBytes)
        return QString::fromLatin1(Invalid);
    return armored(bytes);
}
