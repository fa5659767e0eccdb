#pragma once
// Settings model of the T57X AtoN stations (T573 and T571): a process-wide
// mirror of the station's settings read from its "USER" replies, the 25
// met/hydro XDR mapping parameters, the three production parameters, the
// configuration sentences and the built-in-test status flags.
//
// The mirror is one Settings record guarded by xZarnDevice_T573::Lock: read a
// copy with settings(), change it with editSettings() (an XDR row edits its
// slot the same way).

#include "device/xPZRNPar.h"
#include "device/xZarnMirror.h"
#include "device/xZarnProduct.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class xZarnDevice_T573 : public xZarnMirror<xZarnDevice_T573>
{
public:
    static constexpr int XdrSlotCount = 25;
    // Title of each XDR slot; a slot without a title is never composed.
    static constexpr std::array<std::string_view, XdrSlotCount> m_XdrMappingLabel = {
        "",
        "Wind Direction",
        "Air Temperature",
        "Relative Humidity",
        "Dew Point",
        "Air Pressure",
        "Horizontal Visibility",
        "Water Level",
        "Surface Current Speed",
        "Surface Current Direction",
        "Current Speed #2",
        "Current Direction #2",
        "Current Speed #3",
        "Current Direction #3",
        "Wave Height",
        "",
        "Wave Direction",
        "Swell Height",
        "",
        "Swell Direction",
        "",
        "Water Temperature",
        "",
        "",
        ""};

    // Production parameters (m_DeviceSettings elements).
    enum DeviceSetting { Setting_SerialNumber = 0, Setting_MaxStation = 1, Setting_VdmTx = 2 };

    // The values before any constructor runs.
    struct Settings
    {
        int32_t m_IsType3 = 0; // the connected T57X is a T573
        int32_t m_BiitStatus = 0;
        int32_t m_MaxStationCount = 5;
        std::array<uint32_t, 2> m_Baudrate{5, 5}; // baud codes of serial ports 1 and 2
        // 32 bits wide, as the device's fields: a value beyond 8 bits is
        // the device's and must not wrap.
        int32_t m_DummayVdoOutput = 0;
        int32_t m_GnssOutputInterval = 0;
        uint32_t m_GnssSystemSelect = 0;
        int32_t m_GnssDynamicModel = 0;
        // The device reported its dynamic model, or the user chose one, since
        // the last reset: only then is it sent (nothing else stands for it).
        bool m_GnssDynamicModelKnown = false;
        int32_t m_EnableNmea0183 = 0;
        std::array<int32_t, 3> m_DigitalInput_Functionality{};
        int32_t m_AlarmEnabled = 0;
        // Wake-up sources 1 to 5; a sixth entry is the page's own and never
        // read from or sent to the device.
        std::array<int32_t, 6> m_WakeupSrc{};
        int32_t m_GsensorThreshold = -127; // negative: detection off
        std::string m_GsensorSrmText;
        uint32_t m_GsensorCooldown_second = 0;
        int32_t m_LanternStatusPort = 0;
        int32_t m_Modbus_Enabled = -1;
        int32_t m_Modbus_Address = 1; // the page edits the low 8 bits
        int32_t m_AtoNStatusBitsSource = 0;
        int32_t m_Light_Fitted = 0;
        int32_t m_RACON_Fitted = 0;
        int32_t m_RACON_Monitored = 0;
        int32_t m_OutputAllAisMsg = 0;
        int32_t m_RedundantEnable = 0;
        int32_t m_RedundanntMasterSlave = 0;
        int32_t m_RepeaterFunc = 0;
        std::array<int32_t, 4> m_RepeatMsg{}; // sub ids 114, 6, 8, 21
        std::array<xPZRNPar, XdrSlotCount> m_XdrMapping{};
        std::array<xPZRNPar, 3> m_DeviceSettings{};
        // What the device reported in this link session, row by row.
        xZarnProduct::Reported m_Reported;
    };

    // Titles, comments and defaults.
    xZarnDevice_T573() { reset(); }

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

    // The defaults; keeps the dummy VDO output, the GNSS dynamic model, the
    // alarm output, the lantern port, the status-bit source, the light and
    // RACON settings and the status number.
    static void reset();

    // A "USER" reply with status "R"; true when its function is the model's.
    static bool updatePzrnPar(const xPZRNPar& par);

    static std::vector<std::string> getQueryRequest();
    // Whether a USER 183 sub id is one of the station's settings (one its
    // store reads and its page programs).
    static bool hasUser183(int32_t subId);
    static std::vector<std::string> getQueryRequest_AtoNStation();
    // The configuration sentences with the status letter: a setting the
    // device reported and nobody changed goes back as it came; one neither
    // reported nor changed is left out.
    static std::vector<std::string> getSentence(char ssf);
    // The USER queries whose settings the page programs and the device has
    // not answered in this link session ("USER 183"); empty once read.
    static std::vector<std::string> unread();
    // The XDR slots that have a title, with the status letter (a command to
    // program, a report in an export); a slot neither reported nor edited
    // since the reset is left out.
    static std::vector<std::string> getSentence_XDR(char ssf);
    // The production parameters, as commands; a field as the device reported
    // it goes as it came.
    static std::vector<std::string> getDeviceInfo();
    // The device reported the production parameter (a DeviceSetting) in this
    // link session.
    static bool productionReported(int setting);

    static bool IsType3();
    // Set by the product detection after each VER reply.
    static void setIsType3(bool isType3);

    static bool status_Power();
    static bool status_Error();

private:
    // The settings as the device reports them, row by row.
    static std::vector<xZarnProduct::ParRow> rows(const Settings& s);
};
