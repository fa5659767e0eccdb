#pragma once
// AIS payloads and sentences for the log tools' tests, built here field by
// field with an armoring of their own, so that fixtures do not come from the
// code under test.

#include "tstSentence.h"

#include "ais/xData_AisMsgPacket.h"

#include <QString>
#include <QVector>

#include <cstdint>

namespace tstAisLines {

// Fields written MSB first.
class Bits
{
public:
    Bits& add(int64_t value, int n) // n up to 64
    {
        for (int i = n - 1; i >= 0; --i)
            m_Bits.push_back(uint8_t((uint64_t(value) >> i) & 1));
        return *this;
    }
    Bits& text(const QByteArray& t, int chars)
    {
        for (int i = 0; i < chars; ++i)
            add(i < t.size() ? (uint8_t(t[i]) & 0x3F) : 0, 6);
        return *this;
    }
    int size() const { return m_Bits.size(); }
    // Six-bit armoring; fill bits pad the last character.
    QString armoured(int* fill = nullptr) const
    {
        QString out;
        for (int i = 0; i < m_Bits.size(); i += 6) {
            int v = 0;
            for (int j = 0; j < 6; ++j)
                v = (v << 1) | (i + j < m_Bits.size() ? m_Bits[i + j] : 0);
            out += QChar(v < 40 ? v + 48 : v + 56);
        }
        if (fill != nullptr)
            *fill = out.size() * 6 - m_Bits.size();
        return out;
    }

private:
    QVector<uint8_t> m_Bits;
};

inline Bits header(int msgId, uint32_t mmsi)
{
    return Bits().add(msgId, 6).add(0, 2).add(mmsi, 30);
}

// Message 18, 168 bits: SOG 12.3 kn, COG 45.6, heading 78.
inline QString msg18(uint32_t mmsi, int32_t lat, int32_t lon)
{
    return header(18, mmsi)
        .add(0, 8).add(123, 10).add(1, 1).add(lon, 28).add(lat, 27).add(456, 12).add(78, 9).add(30, 6)
        .add(0, 2).add(1, 1).add(0, 1).add(0, 1).add(1, 1).add(0, 1).add(0, 1).add(1, 1).add(1, 1).add(393222, 19)
        .armoured();
}

inline QString msg24A(uint32_t mmsi, const QByteArray& name)
{
    return header(24, mmsi).add(0, 2).text(name, 20).armoured();
}

inline QString msg24B(uint32_t mmsi, int shipType)
{
    return header(24, mmsi).add(1, 2).add(shipType, 8).text("ZRN", 7).text("", 7).add(0, 30).add(1, 4).add(0, 2)
        .armoured();
}

// Message 1 of a Class A station, 168 bits.
inline QString msg1(uint32_t mmsi)
{
    return header(1, mmsi).add(0, 64).add(0, 64).add(0, 2).armoured();
}

// The sentence with its checksum, without line end.
inline QString withChecksum(const QString& body)
{
    return tstSentence::withChecksum(body).chopped(2);
}

// "!AIVDM,count,number,seq,channel,payload,fill*hh" without line end.
inline QString vdm(const QString& payload, int fill = 0, const QString& channel = "A", int count = 1,
                   int number = 1, const QString& seq = QString(), const QString& formatter = "VDM")
{
    return withChecksum(QStringLiteral("!AI%1,%2,%3,%4,%5,%6,%7")
                            .arg(formatter).arg(count).arg(number).arg(seq, channel, payload).arg(fill));
}

// A transmitted packet as the pipeline announces it: channel, time (hhmmss),
// slot, armoured payload, power value and millivolts.
inline xData_AisMsgPacket packet(char channel, uint32_t time, uint16_t slot, const QString& payload,
                                 uint16_t power = 0, uint16_t mVolt = 0)
{
    xData_AisMsgPacket p;
    p.m_Channel = channel;
    p.m_Time = time;
    p.m_SlotNo = slot;
    p.m_EncapData = payload.toStdString();
    p.setTxPower(power, mVolt);
    p.setTxMsg();
    return p;
}

} // namespace tstAisLines
