#pragma once
// AIS payloads for the traffic tests, built field by field with the bit writer
// as a sender lays them out (not with the codec under test), then armored with
// the exact fill bits.

#include "ais/xData_AisMsgPacket.h"
#include "nmea/xData_AisMsgCodec.h"
#include "nmea/xNmea0183_ex.h"

#include <QString>

#include <cstdint>
#include <string>

class tPayload
{
public:
    // The header: message id, repeat indicator, user id.
    tPayload(int msgId, int repeat, uint32_t mmsi) { n(6, msgId).n(2, repeat).n(30, qint64(mmsi)); }

    // A number field; a negative value is written as its two's complement.
    tPayload& n(int bits, qint64 value)
    {
        m_Bits.appendFieldData(uint32_t(value), bits);
        return *this;
    }
    // A text field of bits / 6 six-bit characters, padded with '@'.
    tPayload& t(int bits, const char* text)
    {
        m_Bits.appendFieldString(text, bits);
        return *this;
    }
    tPayload& spare(int bits)
    {
        for (; bits > 32; bits -= 32)
            n(32, 0);
        return n(bits, 0);
    }

    QString text() const
    {
        const int bits = m_Bits.getBitLen();
        std::string out;
        for (int at = 0; at < bits; at += 6) {
            uint8_t v = 0;
            for (int k = 0; k < 6; ++k) {
                const int bit = at + k;
                const bool one = bit < bits && (m_Bits.getBinDatAddr()[bit / 8] >> (7 - bit % 8)) & 1;
                v = uint8_t(v << 1 | (one ? 1 : 0));
            }
            out += xNmea0183_ex::binToEncaptulated(v);
        }
        return QString::fromStdString(out);
    }
    int fillBits() const { return (6 - m_Bits.getBitLen() % 6) % 6; }

    // As the data router hands it on: received (VDM) or own (VDO), on a
    // channel ('A', 'B', or 0 for none).
    xData_AisMsgPacket packet(bool transmitted, char channel) const
    {
        xData_AisMsgPacket p;
        p.m_EncapData = text().toStdString();
        p.m_FillBits = uint8_t(fillBits());
        p.m_Channel = channel;
        p.m_FragCount = p.m_FragNo = 1;
        if (transmitted)
            p.setTxMsg();
        else
            p.setRxMsg();
        return p;
    }

private:
    xData_AisMsgCodec m_Bits;
};

// Positions in 1/10000 minute.
constexpr int tDegree = 600000;
