/*
 * Builds one comma-separated text row per recorded packet and keeps the power totals of both
 * channels. handleTxAisMsgLog filters the packet, remembers it in m_Last, takes the next number,
 * has genRowData and getRowString make the row, then passes the power value to updateTxCountPower.
 * headerRow takes the same path with a default packet, so headings and data share one column
 * layout. exportText works on rows already shown and touches no recorder state.
 */
#include "xTxRecorder.h"

#include "ais/xAisMsg.h"
#include "core/xqByteText.h"
#include "xRecordRow.h"

namespace {

// The items must stay in the order of the data list in genRowData. The padding follows its widths:
// Time is 9 wide for a blank and hh:mm:ss, MMSI for 9 digits.
const QString Header[] = {
    QStringLiteral("TxCnt"), QStringLiteral("Time").rightJustified(9), QStringLiteral("Slot"),
    QStringLiteral("Ch"),    QStringLiteral("Msg"),                    QStringLiteral("MMSI").rightJustified(9),
    QStringLiteral(" PWR"),  QStringLiteral("PWR_mV"),
};

using xRecordRow::twoDigits;

void readHeader(const xData_AisMsgPacket& packet, xAisMsg& codec, int& msgId, uint32_t& mmsi)
{
    msgId = xAisMsg_MsgBase::NotRead8;
    mmsi = xAisMsg_MsgBase::NotRead32;
    codec.setEncapData(packet.m_EncapData, packet.m_FillBits);
    codec.convertToBinData();
    // An AIS message opens with 6 bits of message id, 2 of repeat indicator and 30 of MMSI,
    // together 38. With fewer, both outputs keep the NotRead values set above.
    if (codec.m_BitLen < 38)
        return;
    msgId = codec.getMessageId();
    mmsi = codec.userId();
}

} // namespace

QStringList xTxRecorder::genRowData(const xData_AisMsgPacket& packet, uint64_t index)
{
    if (packet.channel() == xData_AisMsgPacket::defChannel)
        return QStringList(std::begin(Header), std::end(Header));
    // The codec is reused by later calls on the same thread, so readHeader has to load the new
    // payload before it reads a field.
    thread_local xAisMsg codec;
    int msgId = 0;
    uint32_t mmsi = 0;
    readHeader(packet, codec, msgId, mmsi);
    const uint32_t t = packet.getTime();
    return {
        QStringLiteral("%1").arg(index, 5, 10, QLatin1Char('0')),
        QStringLiteral(" %1:%2:%3").arg(twoDigits(t / 10000), twoDigits(t % 10000 / 100), twoDigits(t % 100)),
        QStringLiteral("%1").arg(packet.getSlotNo(), 4),
        QStringLiteral(" %1").arg(QLatin1Char(packet.channel())),
        QStringLiteral("%1").arg(msgId, 3),
        QStringLiteral("%1").arg(mmsi, 9, 10, QLatin1Char('0')),
        QStringLiteral("%1").arg(packet.getTxPwr_Value(), 4),
        QStringLiteral("%1").arg(packet.getTxPwr_mVolt(), 6),
    };
}

QString xTxRecorder::getRowString(const QStringList& items)
{
    return xRecordRow::join(items);
}

QString xTxRecorder::headerRow()
{
    return getRowString(genRowData(xData_AisMsgPacket(), 0)) + QStringLiteral("\r\n");
}

QByteArray xTxRecorder::exportText(const QString& stamp, const QString& shownRows)
{
    QByteArray out = "\r\nExport Tx Record " + stamp.toUtf8() + "\r\n";
    for (const QString& row : shownRows.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        out += xqByteText::bytes(row);
        // The split removes just the LF, so a row may still carry its CR; adding another would end
        // it in CR CR LF.
        if (!row.endsWith(QLatin1Char('\r')))
            out += '\r';
        out += '\n';
    }
    return out;
}

bool xTxRecorder::isRepeat(const xData_AisMsgPacket& p) const
{
    if (!m_Last)
        return false;
    // Either test is enough: an equal index drops the packet whatever its payload, and the second
    // catches the same transmission under a new index.
    return p.m_MsgIndex == m_Last->m_MsgIndex
           || (p.getTime() == m_Last->m_Time && p.getSlotNo() == m_Last->m_Slot && p.channel() == m_Last->m_Channel
               && p.m_EncapData == m_Last->m_Payload);
}

QString xTxRecorder::handleTxAisMsgLog(const xData_AisMsgPacket& packet)
{
    if (packet.channel() == xData_AisMsgPacket::defChannel || isRepeat(packet))
        return QString();
    if (!m_Last)
        m_Last = LastPacket();
    m_Last->m_MsgIndex = packet.m_MsgIndex;
    m_Last->m_Time = packet.getTime();
    m_Last->m_Slot = packet.getSlotNo();
    m_Last->m_Channel = packet.channel();
    m_Last->m_Payload = packet.m_EncapData;
    // Counted before the row is built, so the first row reads 00001, and a dropped packet uses up
    // no number.
    ++m_TxIndex;
    const QString row = getRowString(genRowData(packet, m_TxIndex)) + QStringLiteral("\r\n");
    updateTxCountPower(packet.channel(), packet.getTxPwr_Value());
    return row;
}

void xTxRecorder::resetRecord()
{
    m_TxIndex = 0;
    m_TxCount = {};
    m_TxPowerSum = {};
}

void xTxRecorder::updateTxCountPower(char channel, unsigned int power)
{
    // Guards the array index below, where 'A' gives 0 and 'B' gives 1. A packet of another channel
    // still has its row and number.
    if (channel != 'A' && channel != 'B')
        return;
    const size_t ch = size_t(channel - 'A');
    ++m_TxCount[ch];
    m_TxPowerSum[ch] += power;
}

uint64_t xTxRecorder::txPowerAvg(int channel) const
{
    const size_t ch = size_t(channel);
    // The count is tested first because an unused channel would divide by 0. Values 10 and 13
    // average to 11.
    return m_TxCount[ch] == 0 ? 0 : m_TxPowerSum[ch] / m_TxCount[ch];
}
