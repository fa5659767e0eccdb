#pragma once
// Assembly of VDM and VDO fragments into AIS packets, and the last VSI report.
//
// One instance per stream of sentences: the data router feeds the process-wide
// one behind xData_NmeaAisMsg; a log replay or analysis owns its own, so it
// never interleaves with live traffic. Not shared between threads.

#include "nmea/xAisMsg_MsgBase.h"
#include "xData_AisMsgPacket.h"
#include "xNmea0183_VSI.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What one sentence did to an assembly.
enum class xAisAssembly : uint8_t {
    NotTaken,   // not VDM/VDO/VSI, too few fields, malformed, or a fragment that continues nothing
    Fragment,   // a fragment taken; its message is not complete yet
    RxComplete, // m_Vdm was completed by this sentence
    TxComplete, // m_Vdo was completed by this sentence
    Vsi,        // m_Vsi holds this sentence's report
};

class xData_AisMsgAssembler
{
public:
    // Longest joined payload that the bit reader takes.
    static constexpr size_t MaxPayloadChars = xAisMsg_MsgBase::MaxPayloadChars;
    // Multi-sentence messages assembled at once per direction: one per channel.
    static constexpr size_t MaxPending = 4;

    // Dispatches on characters 3 to 5 of field 0 ("!AIVDM" gives VDM).
    xAisAssembly updateByNmea0183(const std::vector<std::string>& fields);
    xAisAssembly updateByVDM(const std::vector<std::string>& fields);
    xAisAssembly updateByVDO(const std::vector<std::string>& fields);
    xAisAssembly updateByVSI(const std::vector<std::string>& fields);
    // The same over fields that are views into a line (xNmea0183::fieldViews).
    xAisAssembly updateByNmea0183(const std::vector<std::string_view>& fields);
    xAisAssembly updateByVDM(const std::vector<std::string_view>& fields);
    xAisAssembly updateByVDO(const std::vector<std::string_view>& fields);
    xAisAssembly updateByVSI(const std::vector<std::string_view>& fields);

    // Forgets the unfinished messages; the last completed ones stay.
    void dropUnfinished()
    {
        m_PendingRx.clear();
        m_PendingTx.clear();
    }

    // The last received message completed (a default packet before the first).
    // A message is reported complete once, by the sentence that completed it.
    xData_AisMsgPacket m_Vdm;
    xData_AisMsgPacket m_Vdo; // the same for own messages
    xNmea0183_VSI m_Vsi;      // the last VSI report

private:
    template <typename Fields>
    xAisAssembly dispatch(const Fields& fields);
    template <typename Fields>
    xAisAssembly vsi(const Fields& fields);
    template <typename Fields>
    xAisAssembly assemble(xData_AisMsgPacket& done, std::vector<xData_AisMsgPacket>& pending, const Fields& fields,
                          bool isTx);

    // Unfinished multi-sentence messages, at most one per channel, oldest first.
    // A receiver hears one message at a time per channel, so fragments of one
    // channel follow each other; the two channels interleave.
    std::vector<xData_AisMsgPacket> m_PendingRx;
    std::vector<xData_AisMsgPacket> m_PendingTx;
};
