#pragma once
// The frequency command: "$PFRQ,<freq A>,<code A>,<freq B>,<code B>" or the
// same fields after "$PZRN,C,FRQ". A code is 10 x the Tx/Rx mode plus the
// bandwidth. Frequencies are whole hertz.

#include "tools/consoles/xCmdBuilder.h"

#include <QtGlobal>

#include <array>
#include <cstdint>

class xCmd_PFRQ
{
public:
    static constexpr int32_t FrequencyMax = 999999999;
    static constexpr int32_t FrequencyStep = 25000;

    struct Item
    {
        const char* text;
        const char* toolTip; // empty: none
        int data;
    };
    static constexpr std::array<Item, 4> Bandwidths = {{
        {"25", "(0) 25 KHz", 0},
        {"12.5", "(1) 12.5 KHz", 1},
        {"25 (half)", "(2) 25 KHz (half)", 2},
        {"12.5 (half)", "(3) 12.5 KHz (half)", 3},
    }};
    static constexpr std::array<Item, 3> Modes = {{
        {"Tx+Rx", "", 0},
        {"Rx only", "", 1},
        {"Tx only", "", 2},
    }};

    struct Preset
    {
        const char* text;
        const char* toolTip;
        int32_t a;
        int32_t b;
    };
    // The buttons "Default", "156.025" and "DSC": both channel frequencies at once.
    static constexpr std::array<Preset, 3> PresetButtons = {{
        {"Default", "Set 161.975 162.025", 161975000, 162025000},
        {"156.025", "Set 156.025", 156025000, 156025000},
        {"DSC", "Set 156.525", 156525000, 156525000},
    }};
    // The four editable "Set Freq" columns at start-up (A above, B below).
    struct Pair
    {
        int32_t a;
        int32_t b;
    };
    static constexpr std::array<Pair, 4> PresetPairs = {{
        {160975000, 161025000},
        {156025000, 156025000},
        {160625000, 160725000},
        {156525000, 156525000},
    }};

    struct Channel
    {
        int32_t frequency = 0;
        int bandwidth = 0; // item data
        int mode = 0;      // item data
        QString intermediate; // the IF field as typed; does not count for the highlight
    };

    struct Input
    {
        std::array<Channel, 2> channels = {{{161975000, 0, 0, QStringLiteral("21400000")},
                                            {162025000, 0, 0, QStringLiteral("45000000")}}};
        bool pzrn = false; // does not count for the highlight
    };

    static int code(const Channel& channel) { return 10 * channel.mode + channel.bandwidth; }
    // The "Freq + IF" label: the frequency plus the IF read as a decimal number
    // (0 when it is none), in 64 bits so that no sum overflows.
    static qint64 frequencyPlusIf(const Channel& channel);
    static QString compose(const Input& input);
    static bool sameTracked(const Input& a, const Input& b);
    static constexpr bool SendClearsHighlight = true;

    using Model = xCmdBuilder<xCmd_PFRQ>;
};
