#pragma once
// Settings model of the R310 Class B transponder: a process-wide mirror of the
// device's settings, the reader of its "CFG" replies and of its static-data
// text block, the "CFG" and "$PDBG" configuration sentences, the status flags
// and the device section of the diagnosis report.
//
// The mirror is one Settings record guarded by xZarnDevice_R310::Lock: read a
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
#include <set>
#include <string>
#include <vector>

class xPZRNPar;

class xZarnDevice_R310 : public xZarnMirror<xZarnDevice_R310>
{
public:
    // The values before any constructor runs.
    struct Settings
    {
        int16_t m_Status = 0;
        // NMEA port 1 TX, port 1 RX, port 2 TX, port 2 RX (baud codes)
        std::array<uint32_t, 4> m_Baudrate{2, 2, 6, 6};
        // The settings are kept as the device reported them, 32 bits wide:
        // none wraps to its low 8 bits.
        int32_t m_GNSS_NMEA_Version = -1;
        int32_t m_WiFi_Module_Model = 255; // 0 default, 1 ConJing, 2 u-blox NINA, 255 (or -1) none fitted
        uint8_t m_Enable_WiFi_Module_Model = 0;
        int32_t m_GnssModule = 1;
        int32_t m_GnssDynamicModel = 5;
        int32_t m_GnssSystemSelect = 0;
        int32_t m_GnssOutputInterval = 0;
        int32_t m_GnssOutput_Enabled = 0;
        int32_t m_DummayVdoOutput = 0;
        int32_t m_Monitoring = 0;
        int32_t m_ALR_Flag = 0; // not 0: the device's alarm sentences are off
        int32_t m_AlarmEnabled = 0;
        int32_t m_Encryption_Function = 0;
        int32_t m_Encryption_Enable = 0;
        int32_t m_Encryption_Addressed = 0;
        uint32_t m_Dest_MMSI = 0;
        int32_t m_OEM_Model = 0;
        int32_t m_EnableForceTx = 0;
        // What the device reported in this link session, row by row.
        xZarnProduct::Reported m_Reported;
        // The same for its $PDBG settings, read from its static data and
        // its CFG 183 replies.
        xZarnProduct::Reported m_DebugReported;
        // The $PDBG ids of those among them it reported under CFG 183.
        std::set<int32_t> m_DebugFromCfg;
    };

    // Static-data item ids.
    enum Item : int32_t {
        Item_OutputVdo = 1,
        Item_DscMonitor,
        Item_Nmea1Tx,
        Item_Nmea1Rx,
        Item_Nmea2Tx,
        Item_Nmea2Rx,
        Item_SrmBox,
        Item_GpsOnOff,
        Item_WiFiModule,
        Item_MultipleBaudRate,
        Item_GpsRi,
        Item_DynModel,
        Item_EncryptionEnabled,
        Item_EncryptionAddressed,
        Item_EncryptionDestMmsi,
        Item_EnableForceTx,
        Item_Oem,
        Item_GpsModuleType,
    };
    struct Label
    {
        std::string_view text;
        Item id;
    };
    static const std::array<Label, 18> StaticDataLabels;

    // Fills the label table, closes the block, sets the reset values.
    xZarnDevice_R310();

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

    // Status 0, baud codes 2 2 6 6, NMEA version -1, Wi-Fi none and off, GNSS
    // module 1, dynamic model 5, system selection 0; the rest is kept.
    static void reset();

    // A "CFG" reply with status "R"; true when it is one of the model's and
    // stored. Status replies (8117) are stored but reported false.
    static bool updatePzrnPar(const xPZRNPar& par);

    static std::vector<std::string> getQueryRequest();
    // The "CFG" configuration sentences with the status letter.
    static std::vector<std::string> getSentence_PZARN(char ssf);
    // The CFG queries whose settings the page programs and the device has not
    // answered in this link session ("CFG 108"); empty once read.
    static std::vector<std::string> unread();
    // The CFG 183 sub id under which the R310 reports the $PDBG setting
    // `debugId` (0: none; the static data lists it then).
    static int32_t cfgSubOfDebugId(int32_t debugId);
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

    // The device section of the diagnosis report. The encryption key is masked.
    static nlohmann::json genJsonData();

    static bool status_Power();
    static bool status_TxTimout();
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
