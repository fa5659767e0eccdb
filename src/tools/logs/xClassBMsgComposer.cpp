/*
 * Fills one kept station record from typed values and encodes it as a Class B message 18, 24 part
 * A or 24 part B. Each build sets the message header through startMessage(), then its own fields,
 * and encode() turns the record into payload and sentence. The builds share that record and its
 * codec, so they must run one after the other.
 */
#include "xClassBMsgComposer.h"

#include "core/xFieldText.h"
#include "nmea/xNmea0183_ex.h"

#include <QRandomGenerator>

#include <algorithm>

xClassBMsgComposer::xClassBMsgComposer(RandomSource random)
{
    setRandomSource(std::move(random));
    m_AisMsg.setAisObject(&m_EditedStation);
}

void xClassBMsgComposer::setRandomSource(RandomSource random)
{
    // Calling an empty std::function throws, so an empty source is replaced by the global
    // generator.
    if (random)
        m_Random = std::move(random);
    else
        m_Random = [] { return QRandomGenerator::global()->generate(); };
}

uint32_t xClassBMsgComposer::mmsiOf(const QString& text)
{
    bool ok = false;
    // toUInt() fails on letters, a minus sign or a value above 4294967295, and each of these gives
    // 0.
    const uint value = text.trimmed().toUInt(&ok);
    return ok ? value : 0;
}

void xClassBMsgComposer::startMessage(int msgId, const QString& mmsiText)
{
    m_EditedStation.m_MsgId = msgId;
    m_EditedStation.m_RepeatIndicator = 0;
    m_EditedStation.m_MMSI = mmsiOf(mmsiText);
}

xClassBEncoded xClassBMsgComposer::buildMsg18(const QString& mmsiText, int32_t latitude, int32_t longitude)
{
    startMessage(18, mmsiText);
    xData_AisObject& o = m_EditedStation;
    // Scaled draws: the high part of r x n is uniform over 0..n-1.
    o.m_Sog = uint16_t(((uint64_t(m_Random()) * 19) >> 32) + 1);
    o.m_PosAccuracy = 1;
    o.m_Longitude = longitude;
    o.m_Latitude = latitude;
    // A draw of 0x80000000 gives 1800, half the range; the 64-bit product cannot overflow.
    o.m_Cog = uint16_t((uint64_t(m_Random()) * 3600) >> 32);
    // The shift keeps the top nine bits, so a draw of 0xFFFFFFFF gives 511.
    o.m_Heading = uint16_t(m_Random() >> 23);
    o.m_TimeStamp = 0;
    o.m_CsUnit = 1;
    o.m_DisplayFlag = 0;
    o.m_DscFlag = 0;
    o.m_BandFlag = 1;
    o.m_Msg22Flag = 0;
    o.m_AssignedMode = 0;
    o.m_Raim = 1;
    o.m_CommStateFlag = 1;
    o.m_RadioStatus = CommState;
    return encode();
}

xClassBEncoded xClassBMsgComposer::buildMsg24A(const QString& mmsiText, const QString& name)
{
    // Checked before startMessage(), so a refused name leaves the kept station unchanged.
    const QString error = xFieldText::sixBitError(QLatin1String(NameField), name, NameLength);
    if (!error.isEmpty()) {
        xClassBEncoded refused;
        refused.m_Error = error;
        return refused;
    }
    startMessage(24, mmsiText);
    m_EditedStation.m_PartNo = 0;
    m_EditedStation.m_ShipName = name.toUtf8().toStdString();
    return encode();
}

xClassBEncoded xClassBMsgComposer::buildMsg24B(const QString& mmsiText, int shipType)
{
    startMessage(24, mmsiText);
    xData_AisObject& o = m_EditedStation;
    o.m_PartNo = 1;
    // Clamped before the narrowing cast: 300 becomes 255, where the cast alone would give 44.
    o.m_ShipType = uint8_t(std::clamp(shipType, 0, 255));
    // "ZRN" and four zero characters: the vendor id's unit model and serial number are 0.
    o.m_VendorId = VendorId;
    o.m_UnitModel = 0;
    o.m_SerialNo = 0;
    o.m_CallSign.clear();
    o.m_Dimension = 0;
    o.m_EpfdType = 1;
    return encode();
}

xClassBEncoded xClassBMsgComposer::encode()
{
    m_AisMsg.encode();
    const xData_AisMsgCodec codec = m_AisMsg.getAisMsgCodec();
    // Rounded up so that a last partial byte is kept: 168 bits give 21 bytes, 169 give 22.
    const uint16_t bytes = uint16_t((codec.getBitLen() + 7) / 8);
    xClassBEncoded out;
    const std::string payload = xNmea0183_ex::convertBinToEncap(std::string(), &out.m_FillBits,
                                                                codec.getBinDatAddr(), bytes);
    out.m_Payload = QString::fromStdString(payload);
    out.m_Sentence = vdmSentence(out.m_Payload, out.m_FillBits);
    return out;
}

QString xClassBMsgComposer::vdmSentence(const QString& payload, int fillBits)
{
    // The payload must hold no '%' followed by a digit, or the second arg() could fill that
    // instead; the armouring alphabet has no '%'.
    const QString body = QStringLiteral("!AIVDM,1,1,0,A,%1,%2*").arg(payload).arg(fillBits);
    return QString::fromStdString(xNmea0183_ex::appendChecksum(body.toStdString(), true)).simplified();
}
