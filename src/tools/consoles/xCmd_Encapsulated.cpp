#include "xCmd_Encapsulated.h"

#include "core/xqWireGuard.h"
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

namespace {

// 8 and 14 go to all; 25, 26 and their forms without identifier carry the
// MEB destination only when asked.
bool mebCarriesDestination(const xCmd_Encapsulated::Input& input)
{
    const bool broadcastOnly = input.msgId == 8 || input.msgId == 14;
    const bool destinationOptional = !broadcastOnly && input.msgId != 6 && input.msgId != 12;
    return !(broadcastOnly || (destinationOptional && !input.mebDestination));
}

// The composer with the fields of the input and no data yet.
xData_NmeaEncapsulte composerOf(const xCmd_Encapsulated::Input& input)
{
    xData_NmeaEncapsulte c;
    c.m_MsgId = uint8_t(input.msgId);
    c.m_MsgIndex = uint8_t(input.msgIndex);
    c.m_Channel = int8_t(input.channel);
    c.m_Behaviour = uint8_t(input.behaviour);
    c.m_SeqId = uint8_t(input.seqId);
    c.m_MMSI = input.source.toUInt();
    c.m_DestMMSI = input.destination.toUInt();
    c.m_BinaryFlag = input.binaryFlag ? 1 : 0;
    c.m_BinLen = 0;
    return c;
}

// An MMSI typed as digits that are all zeros: no station has it.
bool isZeroMmsi(const QString& digits)
{
    return !digits.isEmpty() && digits.count(QLatin1Char('0')) == digits.size();
}

} // namespace

std::array<xCmd_Encapsulated::Carriage, 3> xCmd_Encapsulated::carriage(const Input& input)
{
    std::array<Carriage, 3> out{};
    const MsgKind* kind = kindOf(input.msgId);
    if (kind == nullptr)
        return out;
    const bool has[3] = {kind->abm, kind->bbm, kind->meb};
    const bool addressed[3] = {true, false, mebCarriesDestination(input)};
    for (size_t k = 0; k < 3; ++k) {
        if (!has[k])
            continue;
        // The pieces have their fixed sizes: the sentence of a full one,
        // numbered 1 of 1 with its checksum, shows whether one fits a line.
        xData_NmeaEncapsulte c = composerOf(input);
        if (k == 2 && !addressed[k])
            c.m_DestMMSI = xData_NmeaEncapsulte::NoDestination;
        const auto sentence = [&c, k] { return k == 0 ? c.getABM() : k == 1 ? c.getBBM() : c.getMEB('C'); };
        (void)(k == 0 ? c.genABM() : k == 1 ? c.genBBM() : c.genMEB('C')); // no data: the piece size alone
        const int piece = c.m_MaxChars;
        c.m_EncapData.assign(size_t(piece), '0');
        c.m_TotalSentence = 1;
        c.m_SentenceNo = 1;
        c.m_FillBits = 0;
        const int excess = int(sentence().size()) + 3 - int(xqWireGuard::MaxSentenceChars);
        // A full piece too long for a line leaves one shorter sentence alone.
        const int chars = excess <= 0 ? int(xData_NmeaEncapsulte::MaxSentences) * piece : piece - excess;
        const int slotBits = capacityBits(input.msgId, addressed[k]);
        out[k].bits = qMin(slotBits, qMax(0, chars) * 6);
        out[k].bySentences = chars * 6 < slotBits;
    }
    return out;
}

xCmd_Encapsulated::Result xCmd_Encapsulated::composeKinds(const Input& input)
{
    Result r;
    r.editors = editorsFor(input.msgId);
    r.data = readData(input.hex, input.applicationId, input.dac, input.functionId);
    if (!r.data.valid)
        return r;
    r.composed = true;

    xData_NmeaEncapsulte c = composerOf(input);
    c.m_BinLen = uint8_t(r.data.bytes.size());
    std::copy(r.data.bytes.begin(), r.data.bytes.end(), c.m_BinData.begin());
    c.m_Text = input.ascii.toStdString();

    const MsgKind* kind = kindOf(input.msgId);
    if (kind == nullptr)
        return r;
    // An empty MMSI field would go as 000000000, a number nobody typed; and
    // 000000000 addresses no station.
    const QString noDestination = isZeroMmsi(input.destination)
                                      ? QStringLiteral("Not sent: the destination MMSI %1 is all zeros, which is no "
                                                       "station's MMSI.")
                                            .arg(input.destination)
                                      : QStringLiteral("Not sent: the destination ID is empty.");
    const bool destinationUnfit = input.destination.isEmpty() || isZeroMmsi(input.destination);
    const QString noSource = QStringLiteral("Not sent: the source MMSI is empty.");
    if (kind->abm && destinationUnfit)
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
    const bool carriesDestination = mebCarriesDestination(input);
    if (!carriesDestination)
        c.m_DestMMSI = xData_NmeaEncapsulte::NoDestination;
    if (input.source.isEmpty() || (carriesDestination && destinationUnfit)) {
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
    // unseen; more than its sentences carry, a line too long to go: the kind
    // that cannot carry it says so instead.
    const bool text = input.msgId == 12 || input.msgId == 14;
    const bool addressed[3] = {true, false, mebCarriesDestination(input)};
    const std::array<Carriage, 3> carried = carriage(input);
    static const char* const kinds[3] = {"ABM", "BBM", "MEB"};
    for (size_t k = 0; k < 3; ++k) {
        if (!has[k] || !r.refusals[k].isEmpty() || lists[k]->isEmpty())
            continue;
        const int bits = carried[k].bits;
        // 25, 26 and their forms without identifier go either way.
        const bool eitherWay = input.msgId > 14;
        const QString which =
            carried[k].bySentences
                ? QStringLiteral("one %1 sentence with these fields (a full piece would make it longer than the %2 "
                                 "characters a sentence may have with its line end)")
                      .arg(QLatin1String(kinds[k]))
                      .arg(xqWireGuard::MaxSentenceChars + 2)
                : (!eitherWay      ? QStringLiteral("message %1")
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
