#pragma once
// The bit writer: AIS message fields written MSB-first into a fixed buffer.
// Copied by value to hand an encoded message on.

#include <cstdint>
#include <string>

class xData_AisMsgCodec
{
public:
    // 136 bytes, 1088 bits: more than the 1008 bits of the longest AIS message.
    // Bits past the end are dropped and the bit count stops there.
    static constexpr int BufferBytes = 136;
    static constexpr int MaxBits = BufferBytes * 8;

    xData_AisMsgCodec() = default;
    ~xData_AisMsgCodec() = default;

    // Buffer cleared, nothing written.
    void reset();
    // The low n bits (1-32) of value, ORed in MSB-first at the position.
    void appendFieldData(uint32_t value, int n);
    // Advances the position; the skipped bits keep their value.
    void appendSpare(int n);
    // n / 6 AIS six-bit characters: the low six bits of each byte of text,
    // 0 ('@') past its end. n = -1 writes the whole text; n below 6 nothing.
    void appendFieldString(const std::string& text, int n);
    // Whole bytes at the position (callers are on a byte boundary).
    void appendBinData(const uint8_t* bytes, int count);
    uint16_t getBitLen() const { return m_BitLen; }
    const uint8_t* getBinDatAddr() const { return m_BinData; }

    uint16_t m_BitLen = 0;
    uint8_t m_BinData[BufferBytes] = {};
};
