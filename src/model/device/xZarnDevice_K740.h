#pragma once
// Settings model of the K740 Class B transponder, built like the R310's: a
// process-wide mirror of the device's settings, the reader of its "CFG"
// replies, of its static-data text block and of the GNSS receiver's ROM
// banner, the "CFG" and "$PDBG" configuration sentences, the status flags and
// the device section of the diagnosis report.
//
// The mirror is one Settings record guarded by xZarnDevice_K740::Lock: read a
// copy with settings(), change it with editSettings(). The page that owns an
// instance feeds it the received lines; the block state and the label table
// are that instance's own.

#include "device/xDebugPar.h"
#include "device/xZarnProduct.h"
#include "device/xZarnStaticData.h"
#include "device/xZarnMirror.h"

// The declaration only: the whole JSON header costs every includer over a second.
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class xZarnDevice_K740 : public xZarnMirror<xZarnDevice_K740>
{
public:
    // The values before any constructor runs.
    struct Settings
    {
        int8_t m_Status = 0;
        std::array<uint32_t, 2> m_Baudrate{0, 0}; // NMEA port A, port B (baud codes)
        // The settings are kept as the device reported them, 32 bits wide:
        // none wraps to its low 8 bits.
        int32_t m_GNSS_NMEA_Version = -1;         // -1 or less until the device reports one
        int8_t m_GNSS_ROM_Version = -1;           // 2 or 3
        int32_t m_GnssSystemSelect = -1;
        uint8_t m_WiFi_Enable = 0;
        int32_t m_WiFi_Module_Model = 0; // 0 ConJing, 2 u-blox NINA, other the default module; -1 after reset
        int32_t m_TxAisMsg27_Enable = 0;
        int32_t m_NMEA2000_Converter = 0;
        int32_t m_ALR_DisableFlag = 0;
        int32_t m_AlarmEnabled = 0;
        int32_t m_DummayVdoOutput = 0;
        int32_t m_Monitoring = 0;
        int32_t m_GnssOutputOnOff = 0;
        int32_t m_GnssOutputInterval = 0;
        int32_t m_GnssDynamicModel = 0;
        int32_t m_OEM_Model = 0;
        int32_t m_EnableForceTx = 0;
        // What the device reported in this link session, row by row.
        xZarnProduct::Reported m_Reported;
        // The same for its $PDBG settings, read from its static data.
        xZarnProduct::Reported m_DebugReported;
    };

    // Static-data item ids.
    enum Item : int32_t {
        Item_OutputVdo = 1,
        Item_DscMonitor,
        Item_NmeaA,
        Item_NmeaB,
        Item_SrmBox,
        Item_GpsOnOff,
        Item_WifiModule,
        Item_MultipleBaudRate,
        Item_GpsRi,
        Item_DynModel,
        Item_EncryptionEnabled,
        Item_EncryptionAddressed,
        Item_EncryptionDestMmsi,
        Item_EnableForceTx,
        Item_Oem,
        Item_WifiModel,
    };
    struct Label
    {
        std::string_view text;
        Item id;
    };
    static const std::array<Label, 16> StaticDataLabels;

    // Fills the label table, closes the block, sets the reset values.
    xZarnDevice_K740();

    // Runs edit(Settings&) on the mirror under the lock: a setting it
    // changes, CFG or $PDBG, counts as set until the device reports it. The
    // model's own readings of the device go through xZarnMirror::editSettings.
    template <typename Edit>
    static void editSettings(Edit&& edit)
    {
        xZarnMirror::editSettings([&](Settings& s) {
            edit(s);
            s.m_Reported.noteEdits(rows(s));
            s.m_DebugReported.noteEdits(debugSettingRows(s));
        });
    }

    // NMEA version -1, ROM version 2, system selection 0, Wi-Fi off and -1;
    // the rest is kept.
    static void reset();

    // A "CFG" reply with status "R"; true when it is one of the model's and
    // stored. Status replies (8117) are stored but reported false.
    static bool updatePzrnPar(const xPZRNPar& par);

    // Ends with a second version request while the NMEA version is unknown.
    static std::vector<std::string> getQueryRequest();
    static std::vector<std::string> getSentence_PZARN(char ssf);
    // The CFG queries whose settings the page programs and the device has not
    // answered in this link session ("CFG 31"); empty once read.
    static std::vector<std::string> unread();
    // The "$PDBG" configuration commands (the letter is not used).
    static std::vector<std::string> getSentence(char ssf);

    // One received line; true when a setting was stored from it. A line
    // listing a "$PDBG" setting is taken only when `current` (given) says
    // its id's report is no older than what was programmed since.
    bool parserStaticData(const std::string& line, const std::function<bool(int32_t)>& current = {});
    // A "$PDBG" pair received for a setting the page programs (an imported
    // settings file carries them so, as the export writes them): stored and
    // noted as the device's, as its static data would. False for another id.
    static bool updateDebugPar(const xDebugPar& pair);
    // A completed TXT text: talker, text identifier, message. True for every
    // text of talker GN (the GNSS receiver's banner), which may name its ROM.
    static bool updateNmea_Txt(const std::vector<std::string>& txt);

    static nlohmann::json genJsonData();

    static bool status_Power();
    static bool status_Error();
    static bool status_Silent();
    // The module kind in the pages' codes (xZarnProduct::WiFiModuleKind).
    static int32_t wifiModuleKind();

    // Whether a static-data block is being read (opened in this link session).
    bool staticDataOpen() const { return m_StaticData.isOpen(); }

    xZarnStaticData::Block m_StaticData;
    xZarnStaticData::LabelTable m_StaticDataLabels;

private:
    // The settings as the device reports them, row by row: its CFG ones and
    // its $PDBG ones.
    static std::vector<xZarnProduct::ParRow> rows(const Settings& s);
    static std::vector<xZarnProduct::ParRow> debugSettingRows(const Settings& s);
    static bool applyItem(const xZarnStaticData::Item& item);
};
