#include "xAisMsg_MsgBase.h"

#include "xAisMsg_ex.h"

#include <cstring>

void xAisMsg_MsgBase::reset()
{
    // The message id goes back to "not read" too, so that asking for it after a
    // new payload reads the new header instead of answering 0.
    m_MsgId = NotRead8;
    m_RepeatIndicator = NotRead8;
    m_UserId = NotRead32;
    m_FillBits = 0;
    m_EncapData.clear();
    clearBinData();
    m_BinDataCurrent = false;
}

void xAisMsg_MsgBase::clearBinData()
{
    std::memset(m_BinData, 0, m_BinBytes);
    m_BinBytes = 0;
}

void xAisMsg_MsgBase::setEncapData(const std::string& payload, uint8_t fillBits)
{
    reset();
    m_EncapData = payload;
    m_FillBits = fillBits;
}

void xAisMsg_MsgBase::convertToBinData()
{
    m_BinDataCurrent = true;
    clearBinData();
    if (m_EncapData.size() > size_t(MaxPayloadChars)) {
        m_BitLen = 0;
        return;
    }
    if (xAisMsg_ex::convertEncapToBin(m_BinData, BufferBytes, &m_BitLen, m_EncapData, m_FillBits) > 0)
        m_BinBytes = static_cast<uint16_t>((m_EncapData.size() * 6 + 7) / 8);
}

std::string xAisMsg_MsgBase::getStringData(uint16_t bits)
{
    std::string out;
    getStringData(bits, out);
    return out;
}

void xAisMsg_MsgBase::getStringData(uint16_t bits, std::string& out)
{
    // Gathered here and handed over at once: a name is twenty characters,
    // a text at most what the buffer holds.
    char text[MaxPayloadChars];
    size_t n = 0;
    for (int taken = 0; remainBit() >= 6 && taken < bits; taken += 6) {
        const uint32_t v = pickBits(static_cast<uint16_t>(m_BitPos), 6);
        m_BitPos += 6;
        text[n++] = static_cast<char>(v < 32 ? v + 64 : v);
    }
    out.assign(text, n);
}

std::string xAisMsg_MsgBase::getRestBinData()
{
    std::string out;
    out.reserve(remainBit() / 8);
    while (remainBit() >= 8) {
        out += static_cast<char>(pickBits(static_cast<uint16_t>(m_BitPos), 8));
        m_BitPos += 8;
    }
    return out;
}
