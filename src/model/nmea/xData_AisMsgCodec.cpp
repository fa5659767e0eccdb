/*
 * Packs message fields into the buffer bit by bit. Numbers, characters and whole bytes go through
 * appendFieldData, which alone sets bits, while appendSpare moves only the position.
 */
#include "xData_AisMsgCodec.h"

#include <algorithm>
#include <cstring>

void xData_AisMsgCodec::reset()
{
    std::memset(m_BinData, 0, sizeof m_BinData);
    m_BitLen = 0;
}

void xData_AisMsgCodec::appendFieldData(uint32_t value, int n)
{
    if (n < 1 || n > 32)
        return;
    for (int i = n - 1; i >= 0 && m_BitLen < MaxBits; --i, ++m_BitLen) {
        // Bits are ORed in, so the target bits must still be zero. Value 5 in 3 bits at position 6
        // sets 0x02 in byte 0 and 0x80 in byte 1.
        if ((value >> i) & 1u)
            m_BinData[m_BitLen / 8] |= static_cast<uint8_t>(0x80u >> (m_BitLen % 8));
    }
}

void xData_AisMsgCodec::appendSpare(int n)
{
    // Comparing n with the room left keeps a huge n from overflowing the sum.
    if (n > 0)
        m_BitLen = static_cast<uint16_t>(n >= MaxBits - m_BitLen ? MaxBits : m_BitLen + n);
}

void xData_AisMsgCodec::appendFieldString(const std::string& text, int n)
{
    if (n == -1)
        n = static_cast<int>(std::min<size_t>(text.size(), MaxBits)) * 6; // the rest would not fit
    for (int i = 0; i < n / 6 && m_BitLen < MaxBits; ++i) {
        const uint8_t c = size_t(i) < text.size() ? static_cast<uint8_t>(text[size_t(i)]) : 0;
        appendFieldData(c & 63u, 6);
    }
}

void xData_AisMsgCodec::appendBinData(const uint8_t* bytes, int count)
{
    if (bytes == nullptr)
        return;
    for (int i = 0; i < count && m_BitLen < MaxBits; ++i)
        appendFieldData(bytes[i], 8);
}
