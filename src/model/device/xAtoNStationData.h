#pragma once
// The configuration of one AtoN station, as the AID, ACF, ACG and ACE
// sentences carry it. A plain value record; the AtoN store keeps them.
// Every composer returns a whole sentence (talker AI, checksum, CR LF) with
// the status character the caller gives ('C' configure, 'R' read-back form).

#include <cstdint>
#include <string>

class xAtoNStationData
{
public:
    // Station type codes.
    enum xStationType : int {
        Type_Real = 0,
        Type_Virtual = 1,
        Type_Synthetic = 2,
        Type_ChainingParent = 3,
        Type_ChainingChild = 4,
        Type_Destination = 5,
        Type_None = 6,
    };
    static constexpr int MaxNameLength = 34;
    static constexpr uint16_t MaxOffPositionThreshold = 1000;
    static constexpr uint64_t MaxDimension = 9999999999ULL; // AAABBBCCDD

    xAtoNStationData() = default;
    void reset() { *this = xAtoNStationData(); }

    // Refused (false, nothing changed) when longer than the ACG name field or
    // holding a reserved character.
    bool setName(const std::string& name);

    // The AID letter of a station type; 0 for a type without one.
    static char aidLetter(int stationType);

    // ownMmsi: the AtoN unit the sentence is for; action 1 adds, 0 deletes (only
    // written with status 'C').
    std::string get_AID(uint32_t ownMmsi, int action, char status) const;
    std::string get_ACF(char status) const;
    std::string get_ACG(char status) const;
    std::string get_ACE(char status) const;

    uint32_t m_MMSI = 0; // 0: no station
    // Dimensions A, B, C, D in metres as the decimal AAABBBCCDD (up to ten digits).
    uint64_t m_Dimension = 0;
    int32_t m_Latitude = 54600000;   // 1/10000 minute; 91 degrees: not available
    int32_t m_Longitude = 108600000; // 181 degrees: not available
    uint16_t m_OffPositionThreshold = 1000; // metres
    uint16_t m_TxChannelA = 2087;
    uint16_t m_TxChannelB = 2088;
    uint16_t m_RxChannelA = 2087;
    uint16_t m_RxChannelB = 2088;
    uint8_t m_TypeOfEPFS = 0;
    uint8_t m_TypeOfAtoN = 0;
    uint8_t m_PositionAccuracy = 0;
    int32_t m_StationType = Type_None;
    uint8_t m_PowerLevel = 0;
    uint8_t m_AtoNStatus = 0; // as read from ACG/ACE; composed as "00"
    uint8_t m_Acknowledgement = 0;
    uint8_t m_SyncLostBehaviour = 1;
    uint8_t m_OffPositionBehaviour = 0;
    std::string m_Name;

private:
    std::string getACx(const char* address, char status) const;
};
