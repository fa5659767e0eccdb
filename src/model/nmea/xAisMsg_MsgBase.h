#pragma once
// The bit reader: one armored AIS payload, its de-armored bits and the
// header values read from them. Belongs to the one thread that uses it.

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
    // when fewer than n bits remain.
    int32_t getFieldData(uint8_t n, bool isSigned);
    // Six-bit text characters while at least six bits remain and fewer than
    // bits have been taken; returned as read (trailing '@' and spaces kept).
    std::string getStringData(uint16_t bits);
    // The same into out, reusing its buffer.
    void getStringData(uint16_t bits, std::string& out);
    // All remaining whole bytes; fewer than eight remaining bits stay unread.
    std::string getRestBinData();
    // Bits not yet read.
    uint16_t remainBit() const;

    int32_t m_BitPos = 0;
    uint8_t m_MsgId = NotRead8;
    uint8_t m_RepeatIndicator = NotRead8;
    uint32_t m_UserId = NotRead32;
    uint8_t m_FillBits = 0;
    uint16_t m_BitLen = 0;
    std::string m_EncapData;
    uint8_t m_BinData[BufferBytes] = {};

protected:
    // m_BinData holds the stored payload's bits: set by convertToBinData,
    // cleared with the payload, so that the codec de-armors a payload once.
    bool m_BinDataCurrent = false;
};
