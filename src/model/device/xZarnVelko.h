#pragma once
// Settings model of the VELKO AtoN variant: the RS-232 baud rates, the GPS
// output interval and the maximum station count, read from the device's
// "ATN" replies and sent back as "ATN" commands. The device agent builds the
// VELKO query list itself.
//
// What goes back: a setting the device reported in this link session and
// nobody changed goes as its value field came (the interval, reported under
// function 25, as the function 3563 commands that set it); one the user
// changed goes as the model holds it; one neither reported nor changed is
// left out (the device keeps whatever it holds).
//
// The mirror is one Settings record guarded by xZarnVelko::Lock: read a copy
// with settings(), change it with editSettings().

#include "device/xZarnMirror.h"
#include "device/xZarnProduct.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class xPZRNPar;

class xZarnVelko : public xZarnMirror<xZarnVelko>
{
public:
    // The values before any constructor runs.
    struct Settings
    {
        std::array<uint32_t, 2> m_RS232Baudrate{0, 0}; // baud codes of RS-232 ports 1 and 2
        // 0: output off. 32 bits wide, as the device's field: a value beyond
        // 8 bits is the device's and must not wrap.
        int32_t m_GpsOutputInterval = 5;
        int8_t m_MaxStationCount = 5;
        // What the device reported in this link session, row by row.
        xZarnProduct::Reported m_Reported;
    };

    // Baud codes 0, interval 1, maximum station count 5.
    xZarnVelko() { reset(); }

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

    // The values above, nothing reported.
    static void reset();
    // A new link session: the values stay as they are, none counts as
    // reported until the device reports it again.
    static void forgetReported();
    // An "ATN" reply with status "R"; anything else changes nothing.
    static void updatePzrnPar(const xPZRNPar& par);
    // The "ATN" commands ('C'), or for the settings export ('R') the
    // settings as the device reports them (function 25 for the interval),
    // each left out or taken as the commands are.
    static std::vector<std::string> getSentence(char ssf);
    // The ATN queries whose settings the page programs and the device has not
    // answered in this link session ("ATN 24"); empty once read.
    static std::vector<std::string> unread();
    // The queries of the AtoN stations, as the read after connection asks
    // them: what the AtoN page's Refresh sends.
    static std::vector<std::string> getQueryRequest_AtoNStation();

private:
    // The settings as the device reports them, row by row.
    static std::vector<xZarnProduct::ParRow> rows(const Settings& s);
};
