#pragma once
// Settings model of the K765 family of Class B transponders (the K765 and the
// OEM models detected with it): a process-wide mirror of the device's
// settings (encryption included), the reader of its "USER" replies, the configuration and
// production sentences, the status flags and the device section of the
// diagnosis report.
//
// The mirror is one Settings record guarded by xZarnDevice_K765::Lock: read a
// copy with settings(), change it with editSettings().

#include "device/xZarnProduct.h"
#include "device/xZarnMirror.h"

// The declaration only: the whole JSON header costs every includer over a second.
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class xZarnDevice_K765 : public xZarnMirror<xZarnDevice_K765>
{
public:
    // The values before any constructor runs.
    struct Settings
    {
        uint16_t m_Status = 0;
        std::string m_Serial_Number;
        std::string m_Model_Code;
        // As wide as the device's fields: a code beyond 8 bits is the device's
        // and must not wrap.
        int32_t m_Manufacture = 0;
        int32_t m_WiFi_Module = 0; // the device's code: 0 none, 1 u-blox NINA, other ConJing; -1 after reset
        std::array<uint32_t, 2> m_Baudrate{3, 0}; // NMEA port 1, port 2 (baud codes)
        // The settings' fields are 32 bits wide on the device: none wraps here.
        int32_t m_DummayVdoOutput = 0;
        int32_t m_GnssOutputInterval = 0; // seconds, 0 off
        uint32_t m_GnssSystemSelect = 0;  // 0x1 GPS, 0x2 Galileo, 0x4 GLONASS, 0x8 BeiDou
        int32_t m_GnssDynamicModel = 0;   // 4: altitude above 500 m
        int32_t m_DscMonitoringEnable = 1;
        int32_t m_NmeaConverterEnable = 0;
        int32_t m_AlarmEnabled = 0;
        // Encryption of the device's messages (USER 108): offered when the
        // function is above 0; the three settings are sent only then.
        int32_t m_Encryption_Function = 0;   // sub id 2
        int32_t m_Encryption_Enable = 0;     // sub id 3
        int32_t m_Encryption_Addressed = 0;  // sub id 4
        uint32_t m_Encryption_Dest_MMSI = 0; // sub id 5
        // What the device reported in this link session, row by row.
        xZarnProduct::Reported m_Reported;
    };

    // The defaults.
    xZarnDevice_K765() { reset(); }

    // Runs edit(Settings&) on the mirror under the lock: a setting it
    // changes counts as set until the device reports it.
    template <typename Edit>
    static void editSettings(Edit&& edit)
    {
        xZarnMirror::editSettings([&](Settings& s) {
            edit(s);
            s.m_Reported.noteEdits(rows(s));
        });
    }

    static void reset();

    // A "USER" reply with status "R"; true when it is one of the model's.
    static bool updatePzrnPar(const xPZRNPar& par);
    // A "USER" 999 reply (production data) with status "R"; true when taken.
    static bool updateDeviceInfo(const xPZRNPar& par);

    static std::vector<std::string> getQueryRequest();
    // The USER 183 configuration sentences with the status letter, then the
    // USER 108 encryption settings while the device offers encryption.
    // A setting the device reported and nobody changed goes back as it came;
    // one neither reported nor changed is left out.
    static std::vector<std::string> getSentence(char ssf);
    // The USER queries whose settings the page programs and the device has
    // not answered in this link session ("USER 183"); empty once read.
    static std::vector<std::string> unread();
    // The production data: serial number, manufacturer, Wi-Fi module. A row
    // the device reported in this link session and nobody changed goes back
    // with its fields as they came.
    static std::vector<std::string> getDeviceInfo();
    // The USER 183 sub ids the K765 has (what its store reads and its page
    // programs); the station's other sub ids under 183 are not its settings.
    static constexpr std::array<int32_t, 9> User183SubIds = {1, 2, 29, 51, 52, 53, 101, 115, 1000};
    static bool hasUser183(int32_t subId);
    // The production rows' sub ids (4, 6251, 6253), in the order above.
    static constexpr std::array<int32_t, 3> ProductionSubIds = {4, 6251, 6253};
    // The device reported the production row in this link session.
    static bool productionReported(int32_t subId);
    // The row's value field as the device reported it, while nobody changed
    // the row; nothing otherwise.
    static std::optional<std::string> productionValueField(int32_t subId);

    static nlohmann::json genJsonData();

    static bool status_Power();
    static bool status_Error();
    static bool status_TxTimout();
    static bool status_Warning();
    // The module kind in the pages' codes (xZarnProduct::WiFiModuleKind).
    static int32_t wifiModuleKind();

private:
    // The settings as the device reports them, row by row.
    static std::vector<xZarnProduct::ParRow> rows(const Settings& s);
};
