#pragma once
// Identity of the connected device, as its VER reply reported it.

#include <cstdint>
#include <string>

class xData_NmeaFtm_VER
{
public:
    // The unique identifier reads as nine zeros while no device is identified.
    static constexpr const char* NoUniqueIdentifier = "000000000";

    xData_NmeaFtm_VER() = default;

    void reset() { *this = xData_NmeaFtm_VER(); }
    // Whether the identity names the unit: a command addressed to an empty
    // identifier, or to the nine zeros of no identity, reaches no device.
    static bool namesUnit(const std::string& id) { return !id.empty() && id != NoUniqueIdentifier; }
    std::string ManufacturerSerialNo() const { return m_ManufacturerSerialNo; }
    // What tells one unit from another: its maker, model and serial number.
    // The unique identifier is a setting (a ship's MMSI, which the
    // ship-static-data page clears and programs); it stands in only for a
    // unit that reports no serial number.
    std::string unit() const
    {
        std::string u = m_VendorId + '|' + m_ModelCode + '|' + m_ManufacturerSerialNo;
        if (m_ManufacturerSerialNo.empty())
            u += '|' + m_UniqueIdentifier;
        return u;
    }
    // A reply in a group of sentences names the unit once its last sentence
    // came: the first empties the serial number and model code the later ones bring.
    bool isWhole() const { return m_TotalSentenceNo <= 1 || m_SentenceNo >= m_TotalSentenceNo; }

    bool m_IsOldFormat = false; // the last VER used the older layout (no two-character device type in field 3)
    int32_t m_TotalSentenceNo = 0;
    int32_t m_SentenceNo = 0;
    int32_t m_SequentialId = 0;
    std::string m_DeviceType;
    std::string m_VendorId;
    std::string m_UniqueIdentifier = NoUniqueIdentifier;
    std::string m_ManufacturerSerialNo;
    std::string m_ModelCode;
    std::string m_SoftwareRevision;
    std::string m_HardwareRevision;

    bool operator==(const xData_NmeaFtm_VER& o) const
    {
        return m_IsOldFormat == o.m_IsOldFormat && m_TotalSentenceNo == o.m_TotalSentenceNo
               && m_SentenceNo == o.m_SentenceNo && m_SequentialId == o.m_SequentialId
               && m_DeviceType == o.m_DeviceType && m_VendorId == o.m_VendorId
               && m_UniqueIdentifier == o.m_UniqueIdentifier && m_ManufacturerSerialNo == o.m_ManufacturerSerialNo
               && m_ModelCode == o.m_ModelCode && m_SoftwareRevision == o.m_SoftwareRevision
               && m_HardwareRevision == o.m_HardwareRevision;
    }
    bool operator!=(const xData_NmeaFtm_VER& o) const { return !(*this == o); }
};
