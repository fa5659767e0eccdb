#pragma once
// Reader of the static-data text block that the R310 and K740 transponders
// list their settings in: lines between a start and an end marker, each
// holding "label = value", "label=value" or "label :(value".
//
// The reader is plain: the block state and the label table belong to the
// model instance that a settings page owns and feeds line by line; the model
// applies the item that the reader finds.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

class xZarnStaticData
{
public:
    // Label text -> item id, walked in ascending byte order of the label.
    using LabelTable = std::map<std::string, int32_t>;

    // The three value patterns, tried in this order: the prefix, then one or
    // more word characters (letters, digits, '_'), a minus sign before them
    // included, which are the value.
    struct ValuePattern
    {
        std::string_view prefix;
    };
    static constexpr std::array<ValuePattern, 3> regExpPattern = {{{":("}, {"= "}, {"="}}};

    static constexpr std::array<std::string_view, 3> StartMarkers = {"STATIC DATA", "DEVICE DATA START",
                                                                     "SYSTEM DATA START"};
    static constexpr std::array<std::string_view, 3> EndMarkers = {"END OF STATIC DATA", "DEVICE DATA END",
                                                                   "SYSTEM DATA END"};

    // The table of a model's labels ({text, id} entries).
    template <typename Label, size_t N>
    static LabelTable labelTable(const std::array<Label, N>& labels)
    {
        LabelTable table;
        for (const Label& l : labels)
            table.emplace(std::string(l.text), l.id);
        return table;
    }

    struct Item
    {
        int32_t id;
        std::string value;
    };

    // One received line. Outside a block (state 0) a start marker opens one and
    // the same line is read; inside (state 1) an end marker closes it and the
    // line is not read. The item is that of the first label (byte order) in the
    // line whose value follows it: the value is looked for only between the
    // label and the next label in the line, so one label never takes another's value.
    static std::optional<Item> readLine(int32_t& state, const LabelTable& labels, std::string_view line);

    // A model's block and the link session it opened in. A block whose end
    // line was lost is closed by its link's end: the next unit's lines are
    // read only inside a block of its own (a block that lost its start line
    // is not read, and its unit's static data stays unread).
    class Block
    {
    public:
        // readLine on this block.
        std::optional<Item> readLine(const LabelTable& labels, std::string_view line);
        // Inside a block opened in this link session.
        bool isOpen() const;

    private:
        int32_t m_State = 0;
        uint64_t m_Session = 0;
    };

    // The value pattern that matches first in the text (patterns in order, each
    // its leftmost match); the value without its prefix.
    static std::optional<std::string> findValue(std::string_view text);

    // Baud code of a rate in bits per second: 115200 0, 57600 1, 38400 2,
    // 19200 3, 14400 4, 9600 5, 4800 6, any other rate 7.
    static uint32_t baudCode(int64_t bitsPerSecond);

    // The decimal number at the start of a value; false when it holds none
    // (a word such as ON) or it does not fit 32 bits.
    static bool number(const std::string& value, int32_t& out);

    // The settings every transponder lists alike (one label, one meaning):
    // the fields of its mirror they go into.
    struct SharedFields
    {
        int32_t& dummyVdo;
        int32_t& monitoring;
        int32_t& gnssOn;
        int32_t& gnssInterval;
        int32_t& dynamicModel;
        int32_t& forceTx;
        int32_t& oem;
    };
    // The item of a shared label applied to the fields: true when it was
    // taken, false when its value stores nothing (no number); none for a
    // label the models do not share. A number is kept whole as the device
    // lists it (a flag's 204, a dynamic model's 300), so the page shows and
    // programming sends back what was read.
    static std::optional<bool> applyShared(std::string_view label, const std::string& value, const SharedFields& f);

    // A model's item of a shared label, applied to its mirror under its lock
    // (its GNSS output flag named by `gnssOn`; the other fields are named
    // alike in every model).
    template <typename Model, typename Settings>
    static std::optional<bool> applySharedItem(const Item& item, int32_t Settings::*gnssOn)
    {
        std::optional<bool> shared;
        // The mirror's own edit: what the device lists is no edit of the user's.
        Model::xZarnMirror::editSettings([&](Settings& s) {
            shared = applyShared(labelOf(Model::StaticDataLabels, item.id), item.value,
                                 {s.m_DummayVdoOutput, s.m_Monitoring, s.*gnssOn, s.m_GnssOutputInterval,
                                  s.m_GnssDynamicModel, s.m_EnableForceTx, s.m_OEM_Model});
        });
        return shared;
    }

    // The $PDBG id of the setting a static-data label lists (0: none).
    static int32_t debugIdOf(std::string_view label);
    // The item's value as the $PDBG field it stands for, when the label
    // lists the setting's number itself (DSC Monitor, GPS_RI, ...); empty
    // for one listed another way (a word, a baud rate, an inverted flag).
    template <typename Label, size_t N>
    static std::string listedNumber(const Item& item, const std::array<Label, N>& labels)
    {
        const std::string_view label = labelOf(labels, item.id);
        int32_t n = 0;
        if (!isNumberLabel(label) || !number(item.value, n))
            return {};
        return std::to_string(n);
    }
    static bool isNumberLabel(std::string_view label);

    // The label of an item id in a model's label list; empty when none has it.
    template <typename Label, size_t N>
    static std::string_view labelOf(const std::array<Label, N>& labels, int32_t id)
    {
        for (const Label& l : labels)
            if (l.id == id)
                return l.text;
        return {};
    }

private:
    static bool contains(std::string_view line, const std::array<std::string_view, 3>& markers);
    // Where the next label of the table begins after pos (npos when none does).
    static size_t nextLabelAt(const LabelTable& labels, std::string_view line, size_t pos);
};
