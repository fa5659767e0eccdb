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
    static uint16_t dimension_A()
    {
        Lock lock;
        return static_cast<uint16_t>(m_Pos_Ref_A);
    }
    static uint16_t dimension_B()
    {
        Lock lock;
        return static_cast<uint16_t>(m_Pos_Ref_B);
    }
    static uint16_t dimension_C()
    {
        Lock lock;
        return static_cast<uint16_t>(m_Pos_Ref_C);
    }
    static uint16_t dimension_D()
    {
        Lock lock;
        return static_cast<uint16_t>(m_Pos_Ref_D);
    }

    static uint32_t mmsi()
    {
        Lock lock;
        return m_MMSI;
    }
    static std::string callSign()
    {
        Lock lock;
        return m_CallSign;
    }
    static std::string shipName()
    {
        Lock lock;
        return m_ShipName;
    }
    static uint32_t posRefA()
    {
        Lock lock;
        return m_Pos_Ref_A;
    }
    static uint32_t posRefB()
    {
        Lock lock;
        return m_Pos_Ref_B;
    }
    static uint32_t posRefC()
    {
        Lock lock;
        return m_Pos_Ref_C;
    }
    static uint32_t posRefD()
    {
        Lock lock;
        return m_Pos_Ref_D;
    }
    static uint32_t dteFlag()
    {
        Lock lock;
        return m_DTE_Flag;
    }
    static std::string sourceIdentifier()
    {
        Lock lock;
        return m_SourceIdentifier;
    }
    static uint32_t typeOfShipCargoCategory()
    {
        Lock lock;
        return m_TypeOfShip_CargoCategory;
    }
    static uint32_t draught()
    {
        Lock lock;
        return m_Draught;
    } // tenths of a metre
    static uint32_t personsOnBoard()
    {
        Lock lock;
        return m_PersonsOnBoard;
    }
    static std::string destination()
    {
        Lock lock;
        return m_Destinaion;
    }
    static std::string etaUtc()
    {
        Lock lock;
        return m_ETA_UTC;
    }
    static uint32_t etaDay()
    {
        Lock lock;
        return m_ETA_Day;
    }
    static uint32_t etaMonth()
    {
        Lock lock;
        return m_ETA_Month;
    }
    static uint32_t navigationalStatus()
    {
        Lock lock;
        return m_NavigationalStatus;
    }
    static uint32_t regionalApplication()
    {
        Lock lock;
        return m_RegionalApplication;
    }

    static void setMMSI(uint32_t mmsi);
    // Texts that go into the sentences: refused (false, nothing changed) when
    // longer than the field or holding a reserved character.
    static bool setCallSign(const std::string& text)
    {
        Lock lock;
        return setText(m_CallSign, text, CallSignLength);
    }
    static bool setShipName(const std::string& text)
    {
        Lock lock;
        return setText(m_ShipName, text, ShipNameLength);
    }
    static bool setDestination(const std::string& text)
    {
        Lock lock;
        return setText(m_Destinaion, text, DestinationLength);
    }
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
    // The member is one of the store's; the caller holds the lock.
    static bool setText(std::string& member, const std::string& text, int maxLength) ZARN_REQUIRES(s_Mutex);
    // The fields after the address as the store composes them.
    static std::vector<std::string> ssdFields() ZARN_REQUIRES(s_Mutex);
    static std::vector<std::string> vsdFields() ZARN_REQUIRES(s_Mutex);
    // The values behind each field, before any clamp or cut: what tells an
    // edited field from one left as it was read.
    static std::vector<std::string> ssdValues() ZARN_REQUIRES(s_Mutex);
    static std::vector<std::string> vsdValues() ZARN_REQUIRES(s_Mutex);
    // A sentence: a field whose value is what the store held right after the
    // last reply goes as the device reported it, any other as composed;
    // without a reply, nothing when no value changed since the reset.
    static std::string programmed(const char* address, const std::vector<std::string>& composed,
                                  const std::vector<std::string>& values, const std::vector<std::string>& reported,
                                  const std::vector<std::string>& valuesThen);

    static inline uint32_t m_MMSI ZARN_GUARDED_BY(s_Mutex) = 0;
    static inline std::string m_CallSign ZARN_GUARDED_BY(s_Mutex);
    static inline std::string m_ShipName ZARN_GUARDED_BY(s_Mutex);
    static inline uint32_t m_Pos_Ref_A ZARN_GUARDED_BY(s_Mutex) = 0;
    static inline uint32_t m_Pos_Ref_B ZARN_GUARDED_BY(s_Mutex) = 0;
    static inline uint32_t m_Pos_Ref_C ZARN_GUARDED_BY(s_Mutex) = 0;
    static inline uint32_t m_Pos_Ref_D ZARN_GUARDED_BY(s_Mutex) = 0;
    static inline uint32_t m_DTE_Flag ZARN_GUARDED_BY(s_Mutex) = 0;
    static inline std::string m_SourceIdentifier ZARN_GUARDED_BY(s_Mutex);
    static inline uint32_t m_TypeOfShip_CargoCategory ZARN_GUARDED_BY(s_Mutex) = 37;
    static inline uint32_t m_Draught ZARN_GUARDED_BY(s_Mutex) = 0;
    static inline uint32_t m_PersonsOnBoard ZARN_GUARDED_BY(s_Mutex) = 0;
    static inline std::string m_Destinaion ZARN_GUARDED_BY(s_Mutex);
    static inline std::string m_ETA_UTC ZARN_GUARDED_BY(s_Mutex);
    static inline uint32_t m_ETA_Day ZARN_GUARDED_BY(s_Mutex) = 0;
    static inline uint32_t m_ETA_Month ZARN_GUARDED_BY(s_Mutex) = 0;
    static inline uint32_t m_NavigationalStatus ZARN_GUARDED_BY(s_Mutex) = 0;
    static inline uint32_t m_RegionalApplication ZARN_GUARDED_BY(s_Mutex) = 0;
    // The fields of the last reply as they came (empty before one), and the
    // values the store held right after it (or after the reset).
    static inline std::vector<std::string> m_SsdReported ZARN_GUARDED_BY(s_Mutex);
    static inline std::vector<std::string> m_SsdDerived ZARN_GUARDED_BY(s_Mutex);
    static inline std::vector<std::string> m_VsdReported ZARN_GUARDED_BY(s_Mutex);
    static inline std::vector<std::string> m_VsdDerived ZARN_GUARDED_BY(s_Mutex);
};
