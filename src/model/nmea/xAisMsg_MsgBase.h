#pragma once
// The bit reader: one armored AIS payload, its de-armored bits and the
// header values read from them. Belongs to the one thread that uses it.

#include "xAisMsg_ex.h"

#include <cstddef>
#include <cstdint>
#include <string>

class xAisMsg_MsgBase
{
public:
    // The buffer holds 1024 bytes: enough for 1365 armored characters. A
    // longer payload is not read at all (0 bits).
    static constexpr int BufferBytes = 1024;
    static constexpr int MaxPayloadChars = BufferBytes * 8 / 6;
    static constexpr uint8_t NotRead8 = 255;
    static constexpr uint32_t NotRead32 = 0xFFFFFFFFu;

    xAisMsg_MsgBase() = default;
    ~xAisMsg_MsgBase() = default;

    // Header values back to "not read", fill bits 0, payload and buffer
    // emptied; bit position and bit count stay.
    void reset();
    // reset, then keeps the payload and its fill bits.
    void setEncapData(const std::string& payload, uint8_t fillBits);
    // De-armors the stored payload into the buffer (characters outside the
    // alphabet count as 63) and sets m_BitLen; the bit position stays.
    void convertToBinData();
    // The next n bits (1-32), sign-extended when isSigned. 0 without moving
    // when fewer than n bits remain. Inline, as remainBit: the decoder reads
    // every field through them.
    int32_t getFieldData(uint8_t n, bool isSigned)
    {
        if (n < 1 || n > 32 || remainBit() < n)
            return 0;
        const int32_t v = fieldAt(static_cast<uint16_t>(m_BitPos), n, isSigned);
        m_BitPos += n;
        return v;
    }
    // The n bits (1-32) at pos as getFieldData reads them, without checking
    // or moving: for a caller that has checked that its fields all lie
    // within the message.
    int32_t fieldAt(uint16_t pos, uint8_t n, bool isSigned) const
    {
        uint32_t v = pickBits(pos, n);
        if (isSigned && n < 32 && ((v >> (n - 1)) & 1u))
            v |= ~0u << n;
        return static_cast<int32_t>(v);
    }
    // Six-bit text characters while at least six bits remain and fewer than
    // bits have been taken; returned as read (trailing '@' and spaces kept).
    std::string getStringData(uint16_t bits);
    // The same into out, reusing its buffer.
    void getStringData(uint16_t bits, std::string& out);
    // All remaining whole bytes; fewer than eight remaining bits stay unread.
    std::string getRestBinData();
    // Bits not yet read.
    uint16_t remainBit() const
    {
        if (m_BitPos < 0 || m_BitPos >= m_BitLen)
            return 0;
        return static_cast<uint16_t>(m_BitLen - m_BitPos);
    }

    int32_t m_BitPos = 0;
    uint8_t m_MsgId = NotRead8;
    uint8_t m_RepeatIndicator = NotRead8;
    uint32_t m_UserId = NotRead32;
    uint8_t m_FillBits = 0;
    uint16_t m_BitLen = 0;
    std::string m_EncapData;
    // Written by convertToBinData only: past the payload's bytes it is zero.
    // Eight bytes more than a payload fills, never written, so that a
    // field's eight-byte load stays inside it wherever the field starts.
    uint8_t m_BinData[BufferBytes + 8] = {};

protected:
    // Zeroes the bytes of m_BinData that the last payload wrote (all of them
    // the first time): a payload takes tens of bytes of the buffer.
    void clearBinData();
    // xAisMsg_ex::pickFieldData over the buffer, from one eight-byte load
    // (pos is below the payload's bits, so the load ends in the padding).
    uint32_t pickBits(uint16_t pos, uint8_t n) const
    {
        const uint8_t* b = m_BinData + pos / 8;
        // Spelled out, the compiler makes it one load and a byte swap.
        const uint64_t v = uint64_t(b[0]) << 56 | uint64_t(b[1]) << 48 | uint64_t(b[2]) << 40 | uint64_t(b[3]) << 32
                           | uint64_t(b[4]) << 24 | uint64_t(b[5]) << 16 | uint64_t(b[6]) << 8 | uint64_t(b[7]);
        return static_cast<uint32_t>((v << (pos % 8)) >> (64 - n));
    }

    // m_BinData holds the stored payload's bits: set by convertToBinData,
    // cleared with the payload, so that the codec de-armors a payload once.
    bool m_BinDataCurrent = false;
    uint16_t m_BinBytes = BufferBytes; // leading bytes of m_BinData that may not be zero
};
