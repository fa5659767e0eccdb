/*
 * Turns one set of simulated GNSS values into an AIS message 4 record, has the codec encode it and
 * armors the resulting bytes as text. Both public generators go through payload: genAisMsg04
 * returns the armored text alone, while getAisMsg04_Vdo also collects the fill bits and wraps both
 * in a sentence. No state is kept between calls.
 */
#include "xAisMsg04.h"

#include "ais/xAisMsg.h"
#include "nmea/xNmea0183_ex.h"

// Multiplying before halving keeps the arithmetic in integers: second 1 gives 37, second 59 gives
// 2212.
uint32_t xAisMsg04::slotNumber(int utcSecond)
{
    return static_cast<uint32_t>(utcSecond * 75 / 2);
}

// At second 10 this is 98304 + 375 = 98679.
uint32_t xAisMsg04::communicationState(int utcSecond)
{
    // sync state (2 bits) 0, slot time-out (3 bits) 6, sub-message (14 bits)
    return (6u << 14) | (slotNumber(utcSecond) & 0x3FFFu);
}

QString xAisMsg04::genAisMsg04(const xGnssSimValues& v)
{
    return payload(v, nullptr);
}

QString xAisMsg04::payload(const xGnssSimValues& v, uint8_t* fillBits)
{
    xData_AisObject o;
    o.m_MsgId = 4;
    o.m_RepeatIndicator = 0;
    bool ok = false;
    // Text that is not a decimal number goes out as MMSI 0.
    const qulonglong mmsi = v.mmsi.toULongLong(&ok, 10);
    o.m_MMSI = ok ? static_cast<uint32_t>(mmsi) : 0;
    o.m_UtcYear = static_cast<uint16_t>(2000 + v.year);
    o.m_UtcMonth = static_cast<uint8_t>(v.month);
    o.m_UtcDay = static_cast<uint8_t>(v.day);
    o.m_UtcHour = static_cast<uint8_t>(v.hour);
    o.m_UtcMinute = static_cast<uint8_t>(v.minute);
    o.m_UtcSecond = static_cast<uint8_t>(v.second);
    o.m_PosAccuracy = 1;
    o.m_Longitude = v.longitude;
    o.m_Latitude = v.latitude;
    o.m_EpfdType = 1; // GPS
    o.m_LongRangeCtrl = 0;
    o.m_Raim = 1;
    o.m_RadioStatus = communicationState(v.second);

    xAisMsg codec;
    codec.setAisObject(&o);
    codec.encode();
    const xData_AisMsgCodec bits = codec.getAisMsgCodec();
    const auto bytes = static_cast<uint16_t>((bits.getBitLen() + 7) / 8);
    return QString::fromStdString(xNmea0183_ex::convertBinToEncap({}, fillBits, bits.getBinDatAddr(), bytes));
}

QString xAisMsg04::getAisMsg04_Vdo(const xGnssSimValues& v)
{
    uint8_t fill = 0;
    const QString data = payload(v, &fill);
    const QString text = QStringLiteral("!AIVDO,1,1,%1,A,%2,%3")
                             .arg(QString::number(v.second * 37.5, 'g', 6), data, QString::number(fill));
    return QString::fromStdString(xNmea0183_ex::appendChecksum(text.toStdString(), true));
}
