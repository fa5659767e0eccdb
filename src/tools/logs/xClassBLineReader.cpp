/*
 * Turns log lines, one after another, into Class B sightings. A line passes a cheap text search,
 * blank clean-up, the sentence parser and the fragment assembly; a completed message is then
 * decoded, and its station, message number and position are stored for the caller. Lines must come
 * in the order of the log, since fragments wait in m_Pending for the sentence that completes their
 * message. The next readLine empties m_Earlier, so the caller has to use it before then.
 */
#include "xClassBLineReader.h"

#include <cstdlib>

namespace {

constexpr size_t F_FragNo = 2;
constexpr size_t F_Channel = 4;

bool isLineBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

bool xClassBLineReader::isContainPattern(std::string_view text)
{
    for (size_t at = text.find("VD"); at != std::string_view::npos; at = text.find("VD", at + 1)) {
        if (at + 2 < text.size() && (text[at + 2] == 'O' || text[at + 2] == 'M'))
            return true;
    }
    return false;
}

bool xClassBLineReader::isValidPosition(int32_t latitude, int32_t longitude)
{
    // The limits are degrees * 60 * 10000: 90 gives 54000000 and 180 gives 108000000, both
    // excluded. Widening to 64 bits comes first because the absolute value of the smallest int32_t
    // does not fit in 32 bits.
    return std::abs(int64_t(latitude)) < 54000000 && std::abs(int64_t(longitude)) < 108000000;
}

void xClassBLineReader::simplify(std::string_view line, std::string& out)
{
    // Most lines have nothing to simplify.
    bool clean = !line.empty() && !isLineBlank(line.front()) && !isLineBlank(line.back());
    // A tab, or a blank followed by another one, ends the check and sends the line to the slow
    // copy below.
    for (size_t i = 0; clean && i + 1 < line.size(); ++i)
        clean = !isLineBlank(line[i]) || (line[i] == ' ' && !isLineBlank(line[i + 1]));
    if (clean) {
        out.assign(line);
        return;
    }
    out.clear();
    bool gap = false;
    for (char c : line) {
        if (isLineBlank(c)) {
            // Blanks before the first character open no gap, and a gap at the end is never
            // written, so "  a \t b " becomes "a b".
            gap = !out.empty();
            continue;
        }
        if (gap)
            out += ' ';
        gap = false;
        out += c;
    }
}

bool xClassBLineReader::readLine(std::string_view line)
{
    m_Earlier.clear();
    if (!isContainPattern(line))
        return false;
    simplify(line, m_Simplified);
    m_Simplified += "\r\n";
    m_Parser.processLineData(m_Simplified);
    if (!m_Parser.isValid())
        return false;
    const std::vector<std::string>& fields = m_Parser.data().m_Fields;
    // substr throws when its start lies past the end, so shorter fields leave here. A field of
    // exactly 3 characters gives an empty formatter, which matches neither type.
    if (fields[0].size() < 3)
        return false;
    const std::string_view formatter = std::string_view(fields[0]).substr(3, 3);
    const bool isTx = formatter == "VDO";
    if (!isTx && formatter != "VDM")
        return false;

    switch (m_Assembler.updateByNmea0183(fields)) {
    case xAisAssembly::Fragment:
        keepFragment(line, isTx);
        return false;
    case xAisAssembly::RxComplete:
        takeEarlier(m_Assembler.m_Vdm);
        return decode(m_Assembler.m_Vdm);
    case xAisAssembly::TxComplete:
        takeEarlier(m_Assembler.m_Vdo);
        return decode(m_Assembler.m_Vdo);
    default:
        return false;
    }
}

xClassBLineReader::PendingLines& xClassBLineReader::pendingOf(bool isTx, char channel)
{
    for (PendingLines& p : m_Pending)
        if (p.m_IsTx == isTx && p.m_Channel == channel)
            return p;
    // Growing the vector can move its entries, so a reference from an earlier call must not be
    // used after this one.
    m_Pending.push_back(PendingLines{isTx, channel, {}});
    return m_Pending.back();
}

void xClassBLineReader::keepFragment(std::string_view line, bool isTx)
{
    const std::vector<std::string>& fields = m_Parser.data().m_Fields;
    const char channel = fields[F_Channel].empty() ? char(xData_AisMsgPacket::defChannel) : fields[F_Channel][0];
    PendingLines& pending = pendingOf(isTx, channel);
    // The assembly took this fragment, so a first one starts its message over
    // and a later one continues the lines kept.
    if (fields[F_FragNo] == "1")
        pending.m_Lines.clear();
    pending.m_Lines.emplace_back(line);
}

void xClassBLineReader::takeEarlier(const xData_AisMsgPacket& packet)
{
    if (packet.m_FragCount <= 1)
        return;
    PendingLines& pending = pendingOf(packet.isTxMsg(), packet.channel());
    // The completing line is not among those kept: a message of 3 sentences needs exactly 2 here.
    // With another count the lines are dropped, and the message is reported without its earlier
    // sentences.
    if (pending.m_Lines.size() + 1 == packet.m_FragCount)
        m_Earlier.swap(pending.m_Lines);
    pending.m_Lines.clear();
}

bool xClassBLineReader::decode(const xData_AisMsgPacket& packet)
{
    if (packet.m_EncapData.empty())
        return false;
    m_AisMsg.setAisChannelIdx(packet.channelIdx());
    m_AisMsg.setMsgPacketData(packet);
    // The header first: most messages of a log are no Class B station's.
    const uint8_t id = m_AisMsg.getMessageId();
    const uint32_t mmsi = m_AisMsg.userId();
    // 38 bits are the message number (6), the repeat indicator (2) and the MMSI (30); a shorter
    // payload has no whole MMSI.
    if ((id != 18 && id != 24) || mmsi == 0 || m_AisMsg.m_BitLen < 38) {
        m_Earlier.clear();
        return false;
    }
    // The record is reused for each message, so values of the previous station must go before the
    // codec fills it.
    m_Record.reset();
    m_AisMsg.setAisObject(&m_Record);
    // decode, not process: process would also touch the codec's process-wide
    // "last appended packet", which belongs to the live traffic.
    m_AisMsg.m_Enable = true;
    if (!m_AisMsg.decode()) { // too short for its id: no sighting
        m_Earlier.clear();
        return false;
    }
    m_Sighting = xClassBSighting();
    m_Sighting.m_MMSI = mmsi;
    m_Sighting.m_MsgId = id;
    if (id == 24) {
        m_Sighting.m_PartNo = m_Record.m_PartNo;
    } else if (m_AisMsg.m_BitLen >= Msg18PositionBits
               && isValidPosition(m_Record.m_Latitude, m_Record.m_Longitude)) {
        m_Sighting.m_HasPosition = true;
        m_Sighting.m_Latitude = m_Record.m_Latitude;
        m_Sighting.m_Longitude = m_Record.m_Longitude;
    }
    return true;
}
