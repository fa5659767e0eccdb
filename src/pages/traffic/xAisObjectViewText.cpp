/*
 * Turns one AIS target record into the texts of a detail tree. A constant row table holds captions
 * and nesting, and values() formats the record into a list which that table refers to by index.
 * The single-value functions test for the not-available code before they scale a number, or look a
 * code up in a small table with a fallback text. The row table, the Value enum and the order in
 * values() depend on one another and have to change together.
 */
#include "pages/traffic/xAisObjectViewText.h"

#include "ais/xAisNotAvailable.h"
#include "core/qNmea0183Module.h"

#include <cmath>

namespace {
using V = xAisObjectViewText;

// Group rows sit at these indexes of the row table.
enum : int { UtcGroup = 5, PositionGroup = 8, AtoNGroup = 24, IndicatorsGroup = 29, FlagsGroup = 32 };

// An entry is caption, tool tip, index into values() and index of the parent row. The group
// constants above are positions in this very table, so a row added before a group shifts it and
// the groups after it: one more row above "UTC" makes UtcGroup 6, PositionGroup 9 and so on.
constexpr std::array<V::Row, V::RowCount> kRows = {{
    {"MMSI", "", V::Mmsi, -1},
    {"Ship Name", "", V::ShipName, -1},
    {"Call Sign", "", V::CallSign, -1},
    {"Vendor ID", "", V::VendorId, -1},
    {"Navigational Status", "", V::NavStatus, -1},
    {"UTC", "", -1, -1},
    {"Date", "", V::UtcDate, UtcGroup},
    {"Time", "", V::UtcTime, UtcGroup},
    {"Position", "", -1, -1},
    {"Latitude", "", V::Latitude, PositionGroup},
    {"Longitude", "", V::Longitude, PositionGroup},
    {"Altitude (meter)", "", V::Altitude, PositionGroup},
    {"SOG (knot)", "speed over ground", V::Sog, -1},
    {"COG", "course over ground", V::Cog, -1},
    {"ROT", "rate of turn", V::Rot, -1},
    {"Position Accuracy", "", V::PosAccuracy, -1},
    {"Heading", "true heading", V::Heading, -1},
    {"Time Stamp", "", V::TimeStamp, -1},
    {"Communication State", "", V::CommState, -1},
    {"Destination", "", V::Destination, -1},
    {"EPFS", "type of electronic position fixing device", V::Epfs, -1},
    {"Tx Ctl Longrange Broadcast Msg", "transmission control for longrange broadcast message", V::TxCtlLongRange, -1},
    {"Dimension", "", V::Dimension, -1},
    {"Ship Type / Cargo Type", "", V::ShipType, -1},
    {"AtoN", "", -1, -1},
    {"Name of AtoN", "", V::AtoNName, AtoNGroup},
    {"Type of AtoN", "", V::AtoNType, AtoNGroup},
    {"AtoN Status", "", V::AtoNStatus, AtoNGroup},
    {"Virtual AtoN Flag", "", V::VirtualAtoN, AtoNGroup},
    {"Indicators", "", -1, -1},
    {"Manoeuvre Indicator", "", V::Manoeuvre, IndicatorsGroup},
    {"Off Position Indicator", "", V::OffPosition, IndicatorsGroup},
    {"Flags", "", -1, -1},
    {"ClassB Uint Flag", "", V::ClassBUnitFlag, FlagsGroup},
    {"ClassB Display Flag", "", V::ClassBDisplayFlag, FlagsGroup},
    {"ClassB DSC Flag", "", V::ClassBDscFlag, FlagsGroup},
    {"ClassB Band Flag", "", V::ClassBBandFlag, FlagsGroup},
    {"ClassB Msg 22 Flag", "", V::ClassBMsg22Flag, FlagsGroup},
    {"Mode Flag", "", V::ModeFlag, FlagsGroup},
    {"RAIM Flag", "", V::RaimFlag, FlagsGroup},
    {"Communication State Select Flag", "", V::CommStateSelectFlag, FlagsGroup},
}};

// The index is the status code, with a text for each of 0 to 15. Neighbouring literals without a
// comma between them form one entry; a comma added there would shift all later codes by one.
constexpr const char* kNavStatus[] = {
    "Under way using engine",
    "At anchor",
    "Not under command",
    "Restricted maneuverability",
    "Constrained by her draught",
    "Moored",
    "Aground",
    "Engaged in fishing",
    "Under way sailing",
    "Reserved for future amendment of navigational status for ships carrying DG, HS, or MP, or IMO hazard or "
    "pollutant category C, high speed craft (HSC)",
    "Reserved for future amendment of navigational status for ships carrying dangerous goods (DG), harmful "
    "substances (HS) or marine pollutants (MP), or IMO hazard or pollutant category A, wing in ground (WIG)",
    "Power-driven vessel towing astern (regional use)",
    "Power-driven vessel pushing ahead or towing alongside (regional use)",
    "Reserved for future use",
    "AIS-SART (active), MOB-AIS, EPIRB-AIS",
    "Also used by AIS-SART, MOB-AIS and EPIRBAIS under test",
};

// Types 9 to 14 have no name.
constexpr const char* kEpfs[] = {
    "Undefined", "Global position system (GPS)", "GNSS (GLONASS)", "Combined GPS/GLONASS", "Loran-C", "Chayka",
    "Integrated navigation system", "Surveyed", "Galileo", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    "Internal GNSS",
};

// Time stamps 60 to 63: no second, and why.
constexpr const char* kTimeStampSpecial[] = {"N/A", "Manual input mode", "Dead reckoning mode",
                                             "Positioning system inoperative"};
constexpr unsigned kFirstSpecialTimeStamp = 60;

constexpr const char* kManoeuvre[] = {"Not available", "Not engaged in special manoeuvre", "Engaged in special manoeuvre"};
constexpr const char* kPosAccuracy[] = {"Low", "High"};

// N is deduced from the array, so the bound follows the table when entries are added. A value past
// the end and a null entry both give the fallback: in kEpfs 8 is "Galileo", 9 meets a null pointer
// and 16 lies past the end.
template <size_t N>
QString fromTable(const char* const (&table)[N], unsigned value, const char* otherwise)
{
    const char* text = value < N ? table[value] : nullptr;
    return QString::fromLatin1(text ? text : otherwise);
}

// The width is a minimum that pads and does not cut: 7 gives "07", 123 stays "123".
QString twoDigits(unsigned v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// Whole-number division and remainder keep the digit exact, with no rounding: 123 gives "12.3" and
// 5 gives "0.5".
QString tenths(unsigned v)
{
    return QStringLiteral("%1.%2").arg(v / 10).arg(v % 10);
}

// Given as a code point, so the sign does not depend on the encoding of the source file.
const QString kDegree = QString(QChar(0x00B0));

constexpr int kRotFast = 127;
constexpr double kRotFactor = 4.733;
} // namespace

// Without an '@', find() returns npos and substr() keeps the whole text. "ABC@@@" becomes "ABC",
// and a field that starts with '@' becomes empty.
QString xAisObjectViewText::aisText(const std::string& text)
{
    // '@' is six-bit code 0, the end of the text: what follows it is padding
    // (or an extension sent after a short name), not part of the name.
    return QString::fromStdString(text.substr(0, text.find('@')));
}

QString xAisObjectViewText::timeStampText(uint8_t second)
{
    if (second < kFirstSpecialTimeStamp)
        return QString::number(second);
    // The special codes count from 0 in their table: 61 - 60 = 1 is "Manual input mode". From 64
    // on the index is past the end and the text is "N/A".
    return fromTable(kTimeStampSpecial, second - kFirstSpecialTimeStamp, "N/A");
}

const std::array<xAisObjectViewText::Row, xAisObjectViewText::RowCount>& xAisObjectViewText::rows()
{
    return kRows;
}

QString xAisObjectViewText::notAvailableText()
{
    return QString::fromLatin1(xAisNotAvailable::Text);
}

QString xAisObjectViewText::sogText(uint16_t sog)
{
    // The not-available test has to come first, since tenths() would print that code as a real
    // speed.
    return xAisNotAvailable::sog(sog) ? notAvailableText() : tenths(sog);
}

QString xAisObjectViewText::cogText(uint16_t cog)
{
    return xAisNotAvailable::cog(cog) ? notAvailableText() : tenths(cog) + kDegree;
}

QString xAisObjectViewText::headingText(uint16_t heading)
{
    // Unlike the course, the heading is in whole degrees and does not go through tenths().
    return xAisNotAvailable::heading(heading) ? notAvailableText() : QString::number(heading) + kDegree;
}

// The order of the tests matters: the not-available code and the two codes without a measured rate
// must be gone before the formula, which would turn them into believable rates.
QString xAisObjectViewText::rotText(int8_t rot)
{
    if (xAisNotAvailable::rot(rot))
        return notAvailableText();
    // 127 and -127: turning faster than 5 degrees per 30 s, no indicator to say how fast.
    if (rot == kRotFast || rot == -kRotFast)
        return QStringLiteral("> 5%1/30 s %2").arg(kDegree, rot > 0 ? QStringLiteral("right") : QStringLiteral("left"));
    // The field carries 4.733 times the square root of degrees per minute.
    const double perMinute = std::pow(rot / kRotFactor, 2);
    // Squaring dropped the sign, so it is put back here. For -20 the quotient is about -4.226 and
    // its square 17.86, which is shown as -17.9 degrees per minute.
    return QStringLiteral("%1%2/min").arg((rot < 0 ? -perMinute : perMinute), 0, 'f', 1).arg(kDegree);
}

QString xAisObjectViewText::positionText(int position, int style, char axis)
{
    // Latitude and longitude have a not-available test each, and the axis letter picks it. Any
    // letter other than 'N' or 'S' is treated as a longitude.
    const bool latitude = axis == 'N' || axis == 'S';
    if (latitude ? xAisNotAvailable::latitude(position) : xAisNotAvailable::longitude(position))
        return notAvailableText();
    return qNmea0183Module::formatPos(position, style, static_cast<unsigned char>(axis));
}

QString xAisObjectViewText::utcDateText(uint16_t year, uint8_t month, uint8_t day)
{
    // The month alone decides, whatever year and day hold. Otherwise 2024, 3, 7 gives
    // "2024/03/07".
    if (month == 0)
        return QStringLiteral("----/--/--");
    return QStringLiteral("%1/%2/%3").arg(year).arg(twoDigits(month), twoDigits(day));
}

QString xAisObjectViewText::utcTimeText(uint8_t hour, uint8_t minute, uint8_t second)
{
    if (hour == 24)
        return QStringLiteral("--");
    return QStringLiteral("%1:%2:%3").arg(twoDigits(hour), twoDigits(minute), twoDigits(second));
}

QString xAisObjectViewText::altitudeText(uint16_t altitude)
{
    // Whole metres, as message 9 sends them.
    return xAisNotAvailable::altitude(altitude) ? notAvailableText() : QString::number(altitude);
}

QString xAisObjectViewText::dimensionText(uint32_t dimension)
{
    // A and B 9 bits, C and D 6 bits; all four 0 is "reference point not available".
    if (dimension == 0)
        return notAvailableText();
    // A sits in bits 21 to 29, B in 12 to 20, C in 6 to 11 and D in 0 to 5. The word 209797765 is
    // 100 * 2^21 + 20 * 2^12 + 10 * 2^6 + 5 and gives A 100, B 20, C 10, D 5.
    return QStringLiteral("A %1 m, B %2 m, C %3 m, D %4 m")
        .arg((dimension >> 21) & 0x1FFu)
        .arg((dimension >> 12) & 0x1FFu)
        .arg((dimension >> 6) & 0x3Fu)
        .arg(dimension & 0x3Fu);
}

QString xAisObjectViewText::navStatusText(uint8_t status)
{
    // The table covers 0 to 15 without a gap, so "Undefined" appears from 16 on.
    return fromTable(kNavStatus, status, "Undefined");
}

QString xAisObjectViewText::posAccuracyText(uint8_t accuracy)
{
    return fromTable(kPosAccuracy, accuracy, "N/A");
}

QString xAisObjectViewText::manoeuvreText(uint8_t indicator)
{
    return fromTable(kManoeuvre, indicator, "N/A");
}

QString xAisObjectViewText::epfsText(uint8_t type)
{
    return fromTable(kEpfs, type, "N/A");
}

QString xAisObjectViewText::atonStatusText(uint8_t status)
{
    // With the top three bits set, the other five are shown as two pairs and a single bit: 0xF5 is
    // 11110101 and reads "111 10 10 1". Any other value is shown as eight plain binary digits, so
    // 0x20 reads "00100000b".
    if ((status >> 5) == 7)
        return QStringLiteral("111 %1 %2 %3")
            .arg((status >> 3) & 3, 2, 2, QLatin1Char('0'))
            .arg((status >> 1) & 3, 2, 2, QLatin1Char('0'))
            .arg(uint(status & 1));
    return QStringLiteral("%1b").arg(uint(status), 8, 2, QLatin1Char('0'));
}

QStringList xAisObjectViewText::values(const xData_AisObject& o, int positionStyle)
{
    QStringList v;
    v.reserve(ValueCount);
    // The order of this chain is the order of the Value enum, because a row finds its text by
    // position: Latitude is 7 and so must be the eighth text. A field left out or moved would put
    // the texts after it beside the wrong captions, and the compiler would not notice.
    v << QString::number(o.m_MMSI) << aisText(o.m_ShipName) << aisText(o.m_CallSign) << aisText(o.m_VendorId)
      << navStatusText(o.m_NavStatus)
      << utcDateText(o.m_UtcYear, o.m_UtcMonth, o.m_UtcDay) << utcTimeText(o.m_UtcHour, o.m_UtcMinute, o.m_UtcSecond)
      << positionText(o.m_Latitude, positionStyle, 'N') << positionText(o.m_Longitude, positionStyle, 'E')
      << altitudeText(o.m_Altitude)
      << sogText(o.m_Sog) << cogText(o.m_Cog) << rotText(o.m_Rot) << posAccuracyText(o.m_PosAccuracy)
      << headingText(o.m_Heading) << timeStampText(o.m_TimeStamp) << QString::number(o.m_RadioStatus)
      << aisText(o.m_Destination) << epfsText(o.m_EpfdType) << QString::number(o.m_LongRangeCtrl)
      << dimensionText(o.m_Dimension) << QString::number(o.m_ShipType)
      << aisText(o.m_AtoNName) << QString::number(o.m_AtoNType) << atonStatusText(o.m_AtoNStatus)
      << QString::number(o.m_VirtualAtoN)
      << manoeuvreText(o.m_Manoeuvre) << QString::number(o.m_OffPosition)
      << QString::number(o.m_CsUnit) << QString::number(o.m_DisplayFlag) << QString::number(o.m_DscFlag)
      << QString::number(o.m_BandFlag) << QString::number(o.m_Msg22Flag) << QString::number(o.m_AssignedMode)
      << QString::number(o.m_Raim) << QString::number(o.m_CommStateFlag);
    return v;
}
