#pragma once
// Reads log lines one at a time and tells which of them complete an AIS
// message 18 or 24 of a Class B station. Owns its line parser, VDM/VDO
// assembly and codec: a log is never mixed with live traffic. Plain C++ (no
// Qt), so that it can be fuzzed on its own; one instance per reading thread.

#include "ais/xAisMsg.h"
#include "ais/xData_AisMsgAssembler.h"
#include "ais/xData_AisObject.h"
#include "nmea/xNmea0183.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The station message that one line completed.
struct xClassBSighting
{
    uint32_t m_MMSI = 0;
    uint8_t m_MsgId = 0;  // 18 or 24
    uint8_t m_PartNo = 0; // message 24 only
    // Message 18 with a position below 90 and 180 degrees; message 24 has none.
    bool m_HasPosition = false;
    int32_t m_Latitude = xData_AisObject::NotAvailableLat; // 1/10000 minute
    int32_t m_Longitude = xData_AisObject::NotAvailableLon;
};

class xClassBLineReader
{
public:
    // Bits up to the end of message 18's latitude: a shorter message has no position.
    static constexpr int Msg18PositionBits = 112;

    // Parses one line as read (without its line end). True when it completed
    // a message 18 or 24 whose MMSI is not 0: sighting() tells which, and
    // earlierFragments() holds the lines of the message's earlier sentences
    // (empty for a single-sentence message). A message counts once, on the
    // sentence that completes it.
    bool readLine(std::string_view line);
    const xClassBSighting& sighting() const { return m_Sighting; }
    const std::vector<std::string>& earlierFragments() const { return m_Earlier; }

    // True when the text holds "VDO" or "VDM" (case-sensitive) anywhere.
    static bool isContainPattern(std::string_view text);
    // Below 90 degrees of latitude and 180 of longitude (1/10000 minute).
    static bool isValidPosition(int32_t latitude, int32_t longitude);
    // White space trimmed and every inner run of it made one blank.
    static void simplify(std::string_view line, std::string& out);

private:
    // Lines of the fragments taken so far of one direction's and channel's message.
    struct PendingLines
    {
        bool m_IsTx = false;
        char m_Channel = 0;
        std::vector<std::string> m_Lines;
    };

    bool decode(const xData_AisMsgPacket& packet);
    PendingLines& pendingOf(bool isTx, char channel);
    void keepFragment(std::string_view line, bool isTx);
    void takeEarlier(const xData_AisMsgPacket& packet);

    std::string m_Simplified;
    xNmea0183 m_Parser;
    xData_AisMsgAssembler m_Assembler;
    xAisMsg m_AisMsg;
    xData_AisObject m_Record;
    std::vector<PendingLines> m_Pending;
    std::vector<std::string> m_Earlier;
    xClassBSighting m_Sighting;
};
