#pragma once
// Process-wide store of the own ship's static and voyage data of a Class B
// transponder, as the SSD and VSD sentences carry them.
//
// The router thread feeds the replies; the Class B pages read and edit the
// values on the GUI thread. All state is static, guarded by
// xData_AisClassB::Lock and reached through the accessors below (copies).
// Constructing an xData_AisClassB object resets the own-ship data.

#include "nmea/xNmea0183_Formatters.h"
#include "nmea/xStoreGuard.h"

// The declaration only: the whole JSON header costs every includer over a second.
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class xData_AisClassB : public xStoreGuard<xData_AisClassB>
{
public:
    static constexpr const std::array<std::string_view, 2>& m_AisClssB_Fmt = xNmeaFmt::ClassBFmt;

    // Longest texts the sentences carry.
    static constexpr int CallSignLength = 7;
    static constexpr int ShipNameLength = 20;
    static constexpr int DestinationLength = 20;

    xData_AisClassB() { reset(); }

    // Empty texts, ETA "246000", type of ship 37, every other number 0.
    static void reset();

    // SSD or VSD by the formatter of field 0; false when the sentence was not
    // taken (another formatter, too few fields, a number field without a number).
    static bool updateByNmea0183(const std::vector<std::string>& fields);
    // Whether updateByNmea0183 would take the sentence, by its fields alone.
    static bool readable(const std::vector<std::string>& fields);
    static bool updateBySSD(const std::vector<std::string>& fields);
    static bool updateByVSD(const std::vector<std::string>& fields);

    // The text without its trailing '@' fill characters.
    static std::string checkString(std::string_view text);

    // An SSD sentence from the given values, with checksum and CR LF: texts cut
    // to their field lengths without reserved characters, dimensions clamped,
    // the DTE flag's low bit. Touches no stored value.
    static std::string composeSSD(std::string_view callSign, std::string_view shipName, uint32_t a, uint32_t b,
                                  uint32_t c, uint32_t d, uint32_t dte, std::string_view source);
    // The sentences to program. A field the device reported in this link
    // session and nobody changed goes back as it came (its escapes, digits
    // and length kept); without a reply, a sentence nobody changed is not
    // sent (empty), as nothing stands for the device's values.
    static std::string get_SSD();
    static std::string get_VSD();
    // SSD, then VSD, those that are sent.
    static std::vector<std::string> getConfigSentence();
    // Whether the device's SSD or VSD reply came in this link session.
    static bool ssdReported();
    static bool vsdReported();
    static nlohmann::json getJsonData();

    // The low 16 bits of the stored dimensions.
    static uint16_t dimension_A() { return static_cast<uint16_t>(copyOf(m_Pos_Ref_A)); }
    static uint16_t dimension_B() { return static_cast<uint16_t>(copyOf(m_Pos_Ref_B)); }
    static uint16_t dimension_C() { return static_cast<uint16_t>(copyOf(m_Pos_Ref_C)); }
    static uint16_t dimension_D() { return static_cast<uint16_t>(copyOf(m_Pos_Ref_D)); }

    static uint32_t mmsi() { return copyOf(m_MMSI); }
    static std::string callSign() { return copyOf(m_CallSign); }
    static std::string shipName() { return copyOf(m_ShipName); }
    static uint32_t posRefA() { return copyOf(m_Pos_Ref_A); }
    static uint32_t posRefB() { return copyOf(m_Pos_Ref_B); }
    static uint32_t posRefC() { return copyOf(m_Pos_Ref_C); }
    static uint32_t posRefD() { return copyOf(m_Pos_Ref_D); }
    static uint32_t dteFlag() { return copyOf(m_DTE_Flag); }
    static std::string sourceIdentifier() { return copyOf(m_SourceIdentifier); }
    static uint32_t typeOfShipCargoCategory() { return copyOf(m_TypeOfShip_CargoCategory); }
    static uint32_t draught() { return copyOf(m_Draught); } // tenths of a metre
    static uint32_t personsOnBoard() { return copyOf(m_PersonsOnBoard); }
    static std::string destination() { return copyOf(m_Destinaion); }
    static std::string etaUtc() { return copyOf(m_ETA_UTC); }
    static uint32_t etaDay() { return copyOf(m_ETA_Day); }
    static uint32_t etaMonth() { return copyOf(m_ETA_Month); }
    static uint32_t navigationalStatus() { return copyOf(m_NavigationalStatus); }
    static uint32_t regionalApplication() { return copyOf(m_RegionalApplication); }

    static void setMMSI(uint32_t mmsi);
    // Texts that go into the sentences: refused (false, nothing changed) when
    // longer than the field or holding a reserved character.
    static bool setCallSign(const std::string& text) { return setText(m_CallSign, text, CallSignLength); }
    static bool setShipName(const std::string& text) { return setText(m_ShipName, text, ShipNameLength); }
    static bool setDestination(const std::string& text) { return setText(m_Destinaion, text, DestinationLength); }
    // A text as the store held it before (the device's, escapes kept): put
    // back as it was, unchecked, when the user's edit of it is undone.
    static void keepCallSign(const std::string& held);
    static void keepShipName(const std::string& held);
    static void setPosRef(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    static void setTypeOfShipCargoCategory(uint32_t type);
    static void setNavigationalStatus(uint32_t status);

private:
    // The reply stored; false when not taken.
    static bool storeSSD(const std::vector<std::string>& fields);
    static bool storeVSD(const std::vector<std::string>& fields);
    static bool setText(std::string& member, const std::string& text, int maxLength);
    // The fields after the address as the store composes them; the lock is held.
    static std::vector<std::string> ssdFields();
    static std::vector<std::string> vsdFields();
    // The values behind each field, before any clamp or cut: what tells an
    // edited field from one left as it was read.
    static std::vector<std::string> ssdValues();
    static std::vector<std::string> vsdValues();
    // A sentence: a field whose value is what the store held right after the
    // last reply goes as the device reported it, any other as composed;
    // without a reply, nothing when no value changed since the reset.
    static std::string programmed(const char* address, const std::vector<std::string>& composed,
                                  const std::vector<std::string>& values, const std::vector<std::string>& reported,
                                  const std::vector<std::string>& valuesThen);

    static inline uint32_t m_MMSI = 0;
    static inline std::string m_CallSign;
    static inline std::string m_ShipName;
    static inline uint32_t m_Pos_Ref_A = 0;
    static inline uint32_t m_Pos_Ref_B = 0;
    static inline uint32_t m_Pos_Ref_C = 0;
    static inline uint32_t m_Pos_Ref_D = 0;
    static inline uint32_t m_DTE_Flag = 0;
    static inline std::string m_SourceIdentifier;
    static inline uint32_t m_TypeOfShip_CargoCategory = 37;
    static inline uint32_t m_Draught = 0;
    static inline uint32_t m_PersonsOnBoard = 0;
    static inline std::string m_Destinaion;
    static inline std::string m_ETA_UTC;
    static inline uint32_t m_ETA_Day = 0;
    static inline uint32_t m_ETA_Month = 0;
    static inline uint32_t m_NavigationalStatus = 0;
    static inline uint32_t m_RegionalApplication = 0;
    // The fields of the last reply as they came (empty before one), and the
    // values the store held right after it (or after the reset).
    static inline std::vector<std::string> m_SsdReported;
    static inline std::vector<std::string> m_SsdDerived;
    static inline std::vector<std::string> m_VsdReported;
    static inline std::vector<std::string> m_VsdDerived;
};
