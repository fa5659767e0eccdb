#pragma once
// Process-wide store of the last proprietary line: the last "$PZRN" reply as a
// parameter record, the text of a proprietary TXT reply with the transmit-power
// report it may carry, and the debug pairs of "$PDBG" reports not yet announced.
//
// The router thread writes it through updateByNmea0183 and reads it right after;
// other threads only read copies. An xData_ZARN object holds nothing: all state
// is static, guarded by xData_ZARN::Lock.

#include "device/xDebugPar.h"
#include "device/xPZRNPar.h"
#include "nmea/xNmea0183_Formatters.h"
#include "nmea/xStoreGuard.h"

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

class xData_ZARN : public xStoreGuard<xData_ZARN>
{
public:
    // Function groups whose replies are stored as parameters.
    static constexpr std::array<std::string_view, 8> m_PZRN_Fmt = {"CFG", "ATN", "T573", "K765",
                                                                  "USER", "DFU", "ZARN", "N2K"};
    // Older three-letter proprietary formatters ("$PDBG", "$PZRN", ...); the parser files them as proprietary.
    static constexpr const std::array<std::string_view, 6>& m_ZARN_OldFmt = xNmeaFmt::ZarnOldFmt;

    // Classifies and stores one proprietary line (field 0 is the address field).
    // False when the line was not taken: not proprietary, short or malformed.
    static bool updateByNmea0183(const std::vector<std::string>& fields);
    // Whether a proprietary line is in the form the store reads a setting
    // from: a "$PZRN" line only as a reply (status "R"; a command or a query
    // sets nothing); the other proprietary lines as they are.
    static bool takes(const std::vector<std::string>& fields);
    // Whether the store reads such a line: one it takes whose parameter
    // numbers and text (a "$PZRN" reply of a parameter group) it can hold.
    static bool readable(const std::vector<std::string>& fields);

    // What the last line left, as copies.
    static bool isPzrn()
    {
        Lock lock;
        return m_IsPzrn;
    }
    static bool isTxPwr()
    {
        Lock lock;
        return m_IsTxPwr;
    }
    static std::string formatter()
    {
        Lock lock;
        return m_Formatter;
    }
    static xPZRNPar pzrnData()
    {
        Lock lock;
        return m_PZRNData;
    }
    static uint16_t txPowerValue()
    {
        Lock lock;
        return m_TxPower_value;
    }
    static uint16_t txPowerMilliVolt()
    {
        Lock lock;
        return m_TxPower_mVolt;
    }
    static int32_t txFrequency()
    {
        Lock lock;
        return m_TxFrequency;
    }
    static std::string format_TXT_Text()
    {
        Lock lock;
        return m_Text;
    }
    // Oldest queued debug pair, removed from the queue; (0, 0) when empty.
    static xDebugPar getDebugPar();
    static bool hasDebugPar();
    // Takes the oldest queued pair in one step, so a reader never sees the
    // queue change between "is there one" and "take it".
    static bool takeDebugPar(xDebugPar& out);

    static bool isPzrnGroup(std::string_view group);
    static bool isOldFormatter(std::string_view formatter);
    // A reply number: "x..." and "0x..." are hexadecimal, anything else decimal;
    // the whole field is the number. False when it is none ("12X") or it does
    // not fit in 64 bits.
    static bool convertToInt(std::string_view text, int64_t& out);
    // "1520-mV" and "1.52" (volts) both give 1520; anything else gives 0.
    static uint16_t getTxPower_mV(std::string_view text);

private:
    static bool updatePZRN(const std::vector<std::string>& fields) ZARN_REQUIRES(s_Mutex);
    static bool updatePZRN_Par(const std::vector<std::string>& fields, const std::string& group) ZARN_REQUIRES(s_Mutex);
    // A parameter reply's function, sub id and value (absent, no value); false
    // when the reply has other than seven fields or a number field no number.
    static bool readParameterNumbers(const std::vector<std::string>& fields, int64_t (&number)[3]);
    static void updatePZRN_ZARN(const std::vector<std::string>& fields) ZARN_REQUIRES(s_Mutex);
    static void updatePZRN_TxPower(const std::vector<std::string>& fields) ZARN_REQUIRES(s_Mutex);
    static bool updateDBG(const std::vector<std::string>& fields) ZARN_REQUIRES(s_Mutex);

    static inline bool m_IsPzrn ZARN_GUARDED_BY(s_Mutex) = false;
    static inline bool m_IsTxPwr ZARN_GUARDED_BY(s_Mutex) = false;
    static inline std::string m_Formatter ZARN_GUARDED_BY(s_Mutex);
    static inline std::string m_Text ZARN_GUARDED_BY(s_Mutex);
    static inline xPZRNPar m_PZRNData ZARN_GUARDED_BY(s_Mutex);
    static inline std::deque<xDebugPar> m_DebugPar ZARN_GUARDED_BY(s_Mutex);
    static inline uint16_t m_TxPower_value ZARN_GUARDED_BY(s_Mutex) = 0;
    static inline uint16_t m_TxPower_mVolt ZARN_GUARDED_BY(s_Mutex) = 0;
    static inline int32_t m_TxFrequency ZARN_GUARDED_BY(s_Mutex) = 0;
};
