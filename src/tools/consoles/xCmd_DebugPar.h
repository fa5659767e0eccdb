#pragma once
// The two plainest builders of the "Commands" page: the debug parameter
// command (four id/value pairs after "DBG") and the text parameter command
// (a text id and a text after "TPS"). Fields go into the sentence as typed:
// a comma adds fields; a '*' stays, and the sentence is refused for sending.

#include "tools/consoles/xCmdBuilder.h"
#include "tools/consoles/xCmdSentence.h"

#include <array>

class xCmd_PDBG
{
public:
    static constexpr int PairCount = 4;

    struct Input
    {
        std::array<QString, PairCount> ids;
        std::array<QString, PairCount> values;
        xCmdSentence::FormBoxes forms{}; // PZRN, AIS, DSC; do not count for the highlight
    };

    static QString compose(const Input& input);
    static bool sameTracked(const Input& a, const Input& b) { return a.ids == b.ids && a.values == b.values; }
    static constexpr bool SendClearsHighlight = false;

    using Model = xCmdBuilder<xCmd_PDBG>;
};

class xCmd_PTPS
{
public:
    static constexpr int TextIdMax = 2147483647;

    struct Input
    {
        int textId = 0;
        QString text;
        bool pzrn = false; // does not count for the highlight
    };

    static QString compose(const Input& input);
    static bool sameTracked(const Input& a, const Input& b) { return a.textId == b.textId && a.text == b.text; }
    static constexpr bool SendClearsHighlight = false;

    using Model = xCmdBuilder<xCmd_PTPS>;
};
