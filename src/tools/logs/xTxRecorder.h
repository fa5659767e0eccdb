#pragma once
// The transmit record without its page: one text row per own transmitted AIS
// packet (running number, time, slot, channel, message id, MMSI, transmit
// power value and millivolts) and, per channel A and B, the number of packets
// and the mean of their power value.
//
// A packet is dropped only when it is a true repeat of the last one recorded:
// the same message index, or the same time, slot, channel and payload. The
// last one is remembered from construction ("none" at first) and kept by
// resetRecord, so a repeat announced after a reset is still dropped.

#include "ais/xData_AisMsgPacket.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class xTxRecorder
{
public:
    // Header items for a packet without channel, otherwise the data row of
    // the packet with the running number. A payload too short for its header
    // shows message id 255 and MMSI 4294967295.
    static QStringList genRowData(const xData_AisMsgPacket& packet, uint64_t index);
    // Every item followed by a comma (no line end).
    static QString getRowString(const QStringList& items);
    // The header row with its CR LF.
    static QString headerRow();

    // The export of the record: the chooser's caption and filter, and what is
    // appended to the chosen file: CR LF, "Export Tx Record " with the time
    // stamp, CR LF, then every row shown (lines of the log's view), each
    // with CR LF, in UTF-8.
    static constexpr const char* ExportCaption = "Select a file to export";
    static constexpr const char* ExportFilter = "Text Files(*.txt)";
    static QByteArray exportText(const QString& stamp, const QString& shownRows);

    // Records one packet: its row with CR LF, or an empty text when the
    // packet has no channel or repeats the last one recorded.
    QString handleTxAisMsgLog(const xData_AisMsgPacket& packet);
    // Running number and both channels' counts and sums back to 0.
    void resetRecord();
    // Counts one packet of channel 'A' or 'B' (other channels are not counted).
    void updateTxCountPower(char channel, unsigned int power);

    uint64_t txIndex() const { return m_TxIndex; }
    // Channel 0 is A, 1 is B.
    uint64_t txCount(int channel) const { return m_TxCount[size_t(channel)]; }
    // Truncated mean of the power values counted; 0 before the first.
    uint64_t txPowerAvg(int channel) const;

private:
    struct LastPacket
    {
        int32_t m_MsgIndex = 0;
        uint32_t m_Time = 0;
        uint16_t m_Slot = 0;
        char m_Channel = 0;
        std::string m_Payload;
    };
    bool isRepeat(const xData_AisMsgPacket& packet) const;

    uint64_t m_TxIndex = 0;
    std::array<uint64_t, 2> m_TxCount{};
    std::array<uint64_t, 2> m_TxPowerSum{};
    std::optional<LastPacket> m_Last;
};
