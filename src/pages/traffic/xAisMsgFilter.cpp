/*
 * Decides which AIS messages pass the allow and deny lists. Edited list text is parsed once into
 * sorted numbers, which contains() then searches for each message. A packet takes the path
 * header(), which decodes its two ids, and then isAllow() on the numbers. isInTheList() skips the
 * stored lists and parses the given text on each call, with the same lineNumber() rules.
 */
#include "pages/traffic/xAisMsgFilter.h"

#include "ais/xAisMsg.h"

#include <QStringList>

#include <algorithm>

namespace {

QStringList linesOf(const QString& text)
{
    return text.split(QLatin1Char('\n'));
}

} // namespace

void xAisMsgFilter::List::set(const QString& text)
{
    // Taken from the raw text, not from the parsed numbers: "abc" gives true with no numbers, so
    // as an allow list it refuses every value.
    m_HasText = !text.isEmpty();
    m_Numbers.clear();
    for (const QString& line : linesOf(text))
        if (const auto n = lineNumber(line))
            m_Numbers.push_back(*n);
    // contains() searches by halving and needs this order; duplicates do no harm.
    std::sort(m_Numbers.begin(), m_Numbers.end());
}

bool xAisMsgFilter::List::contains(uint32_t value) const
{
    return std::binary_search(m_Numbers.begin(), m_Numbers.end(), value);
}

void xAisMsgFilter::setMmsiList(xFilter which, const QString& text)
{
    m_Mmsi[size_t(which)].set(text);
}

void xAisMsgFilter::setMsgIdList(xFilter which, const QString& text)
{
    m_MsgId[size_t(which)].set(text);
}

bool xAisMsgFilter::isAllow(uint32_t mmsi, uint32_t msgId) const
{
    if (m_Mmsi[xFilter_Deny].contains(mmsi))
        return false;
    if (m_MsgId[xFilter_Deny].contains(msgId))
        return false;
    if (m_Mmsi[xFilter_Allow].m_HasText && !m_Mmsi[xFilter_Allow].contains(mmsi))
        return false;
    if (!m_MsgId[xFilter_Allow].m_HasText)
        return true;
    return m_MsgId[xFilter_Allow].contains(msgId);
}

bool xAisMsgFilter::isAllow(const xData_AisMsgPacket& packet) const
{
    if (packet.channel() == xData_AisMsgPacket::defChannel)
        return false;
    const Header h = header(packet);
    return isAllow(h.m_UserId, h.m_MsgId);
}

bool xAisMsgFilter::isInTheList(uint32_t value, const QString& text)
{
    // An empty optional equals no number, so an unreadable line does not match 0 either.
    for (const QString& line : linesOf(text))
        if (lineNumber(line) == value)
            return true;
    return false;
}

std::optional<uint32_t> xAisMsgFilter::lineNumber(const QString& line)
{
    bool ok = false;
    const uint n = line.toUInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return uint32_t(n);
}

xAisMsgFilter::Header xAisMsgFilter::header(const xData_AisMsgPacket& packet)
{
    // A codec per thread: reading a header touches no record and no shared state.
    thread_local xAisMsg codec;
    codec.setEncapData(packet.m_EncapData, packet.m_FillBits);
    Header h;
    h.m_MsgId = codec.getMessageId();
    h.m_UserId = codec.userId();
    return h;
}
