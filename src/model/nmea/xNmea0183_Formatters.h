#pragma once
// The formatter lists of the sentence families, in the order the parser's
// formatter tables are filled. The stores that own each family refer to these
// constants, so the parser and the stores can never disagree on a list.

#include <array>
#include <string_view>

namespace xNmeaFmt {

// Data-type codes that the data router dispatches on.
enum xDataType : int {
    DT_None = 0,
    DT_Proprietary = 1,
    DT_Common = 2,
    DT_Gnss = 3,
    DT_Ais = 4,
    DT_ClassB = 5,
    DT_AtoN = 6,
    DT_TagBlock = 7,
};

// Proprietary "$P" formatters (xData_ZARN).
inline constexpr std::array<std::string_view, 6> ZarnOldFmt = {"DBG", "TPS", "TST", "TXT", "FRQ", "ZRN"};
// IEC 62320-2 AtoN sentences (xData_AtoN).
inline constexpr std::array<std::string_view, 7> AtoNFmt = {"AAR", "ACE", "ACF", "ACG", "AID", "CBR", "MEB"};
// GNSS sentences (xData_GNSS).
inline constexpr std::array<std::string_view, 5> GnssFmt = {"RMC", "GGA", "GSA", "GSV", "GLL"};
// TAG-block configuration sentences (xData_TagBlock).
inline constexpr std::array<std::string_view, 9> TagBlockFmt = {"CPC", "CPD", "CPG", "CPN", "CPR",
                                                               "CPS", "CPT", "TBR", "TBS"};
// Common device sentences (xData_NmeaCommon).
inline constexpr std::array<std::string_view, 6> CommonFmt = {"VER", "CEK", "AKE", "SPO", "ALR", "TXT"};
// AIS sentences (xData_NmeaAisMsg).
inline constexpr std::array<std::string_view, 3> AisMsgFmt = {"VDO", "VDM", "VSI"};
// Class B own-ship sentences (xData_AisClassB).
inline constexpr std::array<std::string_view, 2> ClassBFmt = {"SSD", "VSD"};

} // namespace xNmeaFmt
