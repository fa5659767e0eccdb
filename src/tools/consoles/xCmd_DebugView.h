#pragma once
// The debug-view bit mask: "$PTST,,,,,<mask>" or "$PZRN,C,TST,,,,,<mask>",
// one bit per labelled box. Only bits 0 and 3 to 6 have a box on screen; the
// others exist, count for the highlight and stay 0.

#include "tools/consoles/xCmdBuilder.h"

#include <array>
#include <cstdint>

class xCmd_DebugView
{
public:
    static constexpr int BitCount = 16;
    // Label of each bit, bit 0 first.
    static constexpr std::array<const char*, BitCount> CheckBoxText = {
        "GPS",    "Bluetooth", "KeyPad",  "BIIT",    "Static Data", "Tx/Rx",   "Debug",   "bit[7]",
        "bit[8]", "bit[9]",    "bit[10]", "bit[11]", "bit[12]",     "bit[13]", "bit[14]", "bit[15]"};
    // The bits whose boxes are shown, left to right.
    static constexpr std::array<int, 5> ShownBits = {6, 5, 4, 3, 0};

    struct Input
    {
        std::array<bool, BitCount> bits{};
        bool pzrn = false; // the form box; does not count for the highlight
    };

    // Bit i of the mask is box i.
    static uint16_t mask(const std::array<bool, BitCount>& bits);
    static QString compose(const Input& input);
    static bool sameTracked(const Input& a, const Input& b) { return a.bits == b.bits; }
    static constexpr bool SendClearsHighlight = false;

    using Model = xCmdBuilder<xCmd_DebugView>;
};
