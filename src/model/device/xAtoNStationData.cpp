/*
 * Writes one AtoN station's settings as sentences, field by field from the record, and lets
 * appendChecksum finish each one. ACG and ACE share their layout in getACx and differ only in the
 * address. The dimension is capped on the way out; the other settings written with to_string go
 * out as held.
 */
#include "xAtoNStationData.h"

#include "nmea/xNmea0183_ex.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace {

std::string statusText(char status)
{
    // The view covers just this one character, which needs no terminating zero.
    return xNmea0183_ex::sentenceSafeText(std::string_view(&status, 1));
}

std::string mmsi9(uint32_t mmsi)
{
    return xNmea0183_ex::Int2FixedField(mmsi, 9);
}

} // namespace

bool xAtoNStationData::setName(const std::string& name)
{
    // The length counts bytes: 34 pass, 35 are refused. Both tests come before the assignment, so
    // a refused name leaves the old one.
    if (name.size() > static_cast<size_t>(MaxNameLength) || xNmea0183_ex::hasReservedCharacter(name))
        return false;
    m_Name = name;
    return true;
}

char xAtoNStationData::aidLetter(int stationType)
{
    // The station type is the index: 1 and 2 share V, and 5 gives D. Type_None (6) and negative
    // values lie outside the table and give 0, which get_AID writes as an empty field.
    static constexpr char letters[] = {'R', 'V', 'V', 'P', 'C', 'D'};
    return stationType >= 0 && stationType < int(sizeof letters) ? letters[stationType] : '\0';
}

std::string xAtoNStationData::get_AID(uint32_t ownMmsi, int action, char status) const
{
    std::string s = "$AIAID," + mmsi9(ownMmsi) + ",";
    // The comma that ends this field is added in either case, so without an action the later
    // fields keep their places.
    if (status == 'C')
        s += std::to_string(action & 1);
    s += "," + mmsi9(m_MMSI) + ",";
    if (const char letter = aidLetter(m_StationType))
        s += letter;
    s += "," + statusText(status);
    return xNmea0183_ex::appendChecksum(s, true);
}

std::string xAtoNStationData::get_ACF(char status) const
{
    std::string s = "$AIACF," + mmsi9(m_MMSI) + ",";
    s += std::to_string(m_TypeOfEPFS) + ",";
    // The hemisphere letter comes from the sign; zero counts as north and, for the longitude, as
    // east.
    s += xNmea0183_ex::convertPos2FixedLenField(m_Latitude, 2) + (m_Latitude < 0 ? ",S," : ",N,");
    s += xNmea0183_ex::convertPos2FixedLenField(m_Longitude, 3) + (m_Longitude < 0 ? ",W," : ",E,");
    s += std::to_string(m_PositionAccuracy) + ",";
    s += std::to_string(m_RxChannelA) + "," + std::to_string(m_RxChannelB) + ",";
    s += std::to_string(m_TxChannelA) + "," + std::to_string(m_TxChannelB) + ",";
    s += std::to_string(m_PowerLevel) + ",";
    s += std::to_string(m_TypeOfAtoN) + ",";
    // Station types from 3 up leave this field empty.
    if (m_StationType >= Type_Real && m_StationType <= Type_Synthetic)
        s += std::to_string(m_StationType);
    s += "," + statusText(status);
    return xNmea0183_ex::appendChecksum(s, true);
}

std::string xAtoNStationData::get_ACG(char status) const
{
    return getACx("$AIACG,", status);
}

std::string xAtoNStationData::get_ACE(char status) const
{
    return getACx("$AIACE,", status);
}

std::string xAtoNStationData::getACx(const char* address, char status) const
{
    char dimension[24];
    // Always ten digits: A 5, B 7, C 2 and D 3 are held as 50070203 and written as 0050070203.
    // Without the cap a larger value would widen the field.
    std::snprintf(dimension, sizeof dimension, "%010" PRIu64, std::min(m_Dimension, MaxDimension));
    std::string s = address + mmsi9(m_MMSI) + ",00,";
    // Each value as the record holds it: what the device reported goes back
    // the same (the editor keeps what the user sets within the limits).
    s += std::to_string(m_OffPositionThreshold) + ",";
    s += std::to_string(m_Acknowledgement) + ",";
    s += std::to_string(m_OffPositionBehaviour) + ",";
    s += std::to_string(m_SyncLostBehaviour) + ",";
    // A name as the device reported it keeps its escapes ("BUOY^2C1"), and
    // its length: a name too long for the sentence is refused before sending.
    s += xNmea0183_ex::sentenceSafeEscapedText(m_Name) + ",";
    s += dimension;
    s += "," + statusText(status);
    return xNmea0183_ex::appendChecksum(s, true);
}
