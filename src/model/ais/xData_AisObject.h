#pragma once
// Everything known about one AIS station: identity, category, position,
// motion, static and voyage data, the contents of addressed and broadcast
// messages, range and bearing from a reference position, counters and the
// station's most recent packets. The codec (xAisMsg) decodes into it and
// encodes from it. Positions are in 1/10000 minute (600000 per degree) unless
// a field says otherwise. Texts taken from the air keep their trailing '@'
// and spaces; views remove what they do not want.

#include "xData_AisMsgPacket.h"

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// Values of the DAC-990 AtoN application, filled by xAisMsg_AtoN.
class xData_AisObject_AtoN
{
public:
    void reset() {}

    uint16_t m_AppValue = 0;  // first 10 bits of the application data
    uint8_t m_FunctionId = 0; // next 6 bits
    uint8_t m_Func22Value = 0; // 2 bits of function 22
    std::string m_Data;        // remaining whole bytes of function 22
};

// One acknowledged or interrogated station of messages 7, 13 and 15.
struct xData_AisDest
{
    uint32_t m_MMSI = 0;
    uint8_t m_SeqNo = 0;
};

class xData_AisObject
{
public:
    static constexpr int NotAvailableLat = 54600000;  // 91 degrees
    static constexpr int NotAvailableLon = 108600000; // 181 degrees
    // Packets kept per station: the most recent ones; nothing reads more.
    static constexpr size_t MaxMsgList = 64;

    enum Category : uint8_t { ClassA = 0, ClassB = 1, BaseStation = 2, AtoN = 3, Other = 4 };

    // The reset values; the fields that reset keeps start at 0 or empty.
    xData_AisObject() = default;

    // Writes the reset values; the fields marked "kept" below and the packet
    // list keep theirs.
    void reset();
    // Empties the packet list.
    void clear() { m_MsgList.clear(); }
    // Appends a copy of the packet; the oldest goes when MaxMsgList are held.
    void appMsgList(const xData_AisMsgPacket& packet);
    std::vector<xData_AisMsgPacket> getAisMsgList() const { return {m_MsgList.begin(), m_MsgList.end()}; }
    void increaseTxCount() { ++m_TxCount; }
    void increaseRxCount() { ++m_RxCount; }
    // m_Range: great-circle distance in nautical miles from the reference
    // position to the record's (0 when they are equal), also returned.
    // Not-available positions are not checked.
    double setRangeRefPos(int lat, int lon);
    // m_Bearing: initial bearing 0 to below 360 degrees from the reference to
    // the record's position on the WGS-84 ellipsoid (0 for coincident points or
    // when the iteration does not converge).
    void setBearingRefPos(int lat, int lon);
    // Both, computed again only when the reference or the record's position
    // changed since the last call (the views read a record once per update
    // each; the bearing's iteration is the costly part).
    void setRangeBearingRefPos(int lat, int lon);
    // Great-circle distance in nautical miles (spherical law of cosines, 60
    // nautical miles per degree); 0 for equal points.
    static double Distance_GetDistance_nm(int lat1, int lon1, int lat2, int lon2);
    // The same in two steps, for a caller that measures from or to one
    // latitude again and keeps its sine and cosine: the same operations, so
    // the same result to the last bit (equal points are the caller's).
    struct xLatitudeTrig
    {
        double sin;
        double cos;
    };
    static xLatitudeTrig latitudeTrig(int lat);
    static double distanceFromTrig(const xLatitudeTrig& a, int lon1, const xLatitudeTrig& b, int lon2);

    double m_Range = -1.0;
    double m_Bearing = 0.0;             // kept
    // What setRangeBearingRefPos last computed from; not kept by reset.
    struct xRefPosKey
    {
        int32_t refLat, refLon, lat, lon;
        bool valid = false;
    } m_RangeBearingFrom{};
    int32_t m_MsgId = 0;                // kept; the id encode writes
    uint8_t m_RepeatIndicator = 0;      // kept; encode writes it, decoding does not set it
    uint32_t m_MMSI = 0;
    int32_t m_Latitude = NotAvailableLat;
    int32_t m_Longitude = NotAvailableLon;
    uint32_t m_Dimension = 0; // to bow 9, stern 9, port 6, starboard 6 bits, from the top
    uint8_t m_PosAccuracy = 0;
    uint8_t m_EpfdType = 0;
    uint8_t m_TimeStamp = 0;
    uint8_t m_Raim = 0;
    uint32_t m_RadioStatus = 393222;
    uint8_t m_Category = Other;
    uint16_t m_UtcYear = 0;
    uint8_t m_UtcMonth = 0;
    uint8_t m_UtcDay = 0;
    uint8_t m_UtcHour = 24;
    uint8_t m_UtcMinute = 60;
    uint8_t m_UtcSecond = 60;
    uint8_t m_LongRangeCtrl = 0;
    uint8_t m_AisVersion = 2;
    uint32_t m_ImoNumber = 0;
    uint32_t m_Eta = 1596; // month 4, day 5, hour 5, minute 6 bits, from the top
    uint8_t m_Draught = 0;  // 1/10 m
    std::string m_Destination; // kept
    uint8_t m_Dte = 0;
    uint8_t m_SeqNo = 0;      // kept
    uint32_t m_DestId = 0;    // kept
    uint8_t m_Retransmit = 0; // kept
    uint16_t m_Dac = 0;       // kept
    uint8_t m_Fi = 0;         // kept
    std::string m_AppData;    // kept
    std::array<xData_AisDest, 4> m_Dest{};
    uint16_t m_Altitude = 4095;
    uint8_t m_AltSensor = 0;
    uint8_t m_CommStateFlag = 0;
    std::string m_SafetyText; // kept
    uint16_t m_SlotOffset11 = 0;
    uint16_t m_SlotOffset12 = 0;
    uint16_t m_SlotOffset21 = 0;
    uint8_t m_ReqMsgId11 = 0;
    uint8_t m_ReqMsgId12 = 0;
    uint8_t m_ReqMsgId21 = 0;
    uint32_t m_AssignDestA = 0;
    uint16_t m_AssignOffsetA = 0;
    uint16_t m_AssignIncA = 0;
    uint32_t m_AssignDestB = 0;
    uint16_t m_AssignOffsetB = 0;
    uint16_t m_AssignIncB = 0;
    std::array<uint16_t, 4> m_DlmOffset{};
    std::array<uint8_t, 4> m_DlmSlots{};
    std::array<uint8_t, 4> m_DlmTimeout{};
    std::array<uint16_t, 4> m_DlmIncrement{};
    uint16_t m_ChannelA = 2087;
    uint16_t m_ChannelB = 2088;
    uint8_t m_TxRxMode = 0;
    uint8_t m_Power = 0;
    int32_t m_NeLon = NotAvailableLon; // area corners as transmitted, 1/10 minute
    int32_t m_NeLat = NotAvailableLat;
    int32_t m_SwLon = NotAvailableLon;
    int32_t m_SwLat = NotAvailableLat;
    uint8_t m_Addressed = 0;
    uint8_t m_BandwidthA = 0;
    uint8_t m_BandwidthB = 0;
    uint8_t m_ZoneSize = 4;
    uint32_t m_AddrDest1 = 0;
    uint32_t m_AddrDest2 = 0;
    uint8_t m_StationType = 0;
    uint8_t m_ReportInterval = 0;
    uint8_t m_QuietTime = 0;
    uint32_t m_TxCount = 0;
    uint32_t m_RxCount = 0;
    uint32_t m_SerialNo = 0; // kept
    uint16_t m_Sog = 1023;   // 1/10 knot (1-3, 18, 19), knots (9, 27)
    uint16_t m_Cog = 3600;   // 1/10 degree (1-3, 9, 18, 19), degrees (27)
    uint16_t m_Heading = 511;
    uint8_t m_AtoNType = 0;
    uint8_t m_OffPosition = 0;
    uint8_t m_AtoNStatus = 0;
    uint8_t m_VirtualAtoN = 0;
    uint8_t m_AssignedMode = 0;
    uint8_t m_MsgAddressed = 0;  // kept
    uint8_t m_MsgStructured = 0; // kept
    uint8_t m_NavStatus = 0;
    int8_t m_Rot = -128;
    uint8_t m_Manoeuvre = 0;
    uint8_t m_ShipType = 37;
    uint8_t m_UnitModel = 0; // kept
    uint8_t m_PosLatency = 1;
    uint8_t m_CsUnit = 1;
    uint8_t m_DisplayFlag = 0; // display flag of 18, DTE flag of 19
    uint8_t m_DscFlag = 0;
    uint8_t m_BandFlag = 1;
    uint8_t m_Msg22Flag = 0;
    uint8_t m_PartNo = 0;      // kept
    std::string m_AtoNName;    // name and name extension
    std::string m_ShipName;
    std::string m_VendorId;    // kept
    std::string m_CallSign;
    xData_AisObject_AtoN m_AtoN; // kept
    // Oldest first, at most MaxMsgList; a deque, so that a full list drops its
    // oldest packet without moving the others.
    std::deque<xData_AisMsgPacket> m_MsgList;

private:
    static double Bearing_GetBearing_deg(int lat1, int lon1, int lat2, int lon2);
};
