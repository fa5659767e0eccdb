#pragma once
// The rules of the message schedule table (the widget qwMsgSchedule): its
// rows, keyed by message id x 256 + index, the device AtoN type they follow
// and the real station's MMSI they are re-targeted to.
//
// The table owns the rows' rules (xAtoNScheduleRow); the widget builds one
// row widget over each row that addSchedule returns, lays out the header
// from Header/ColumnStretch, and after handleMsg refreshes what the reaction
// names. The rows handle their own CBR/AAR messages (xAtoNScheduleRow::handleMsg).

#include "pages/aton/xAtoNScheduleRow.h"

#include <QVariant>

#include <array>
#include <memory>
#include <string>
#include <vector>

class xAtoNScheduleTable
{
public:
    // The schedules the T57X settings page shows, in this order.
    static constexpr std::array<int, 6> T57XKeys = {0x000, 0x602, 0x606, 0x803, 0xC02, 0xE02};

    struct HeaderLabel
    {
        const char* text; // translated in the context "xqLanguist"
        int row;          // 0: the first header row, 1: the second
        int column;
        int columnSpan;
        int styleKind;
        bool bold;
    };
    static constexpr std::array<HeaderLabel, 14> Header = {{
        {QT_TRANSLATE_NOOP("xqLanguist", "Message Scheduling"), 0, 0, 3, 1, true},
        {QT_TRANSLATE_NOOP("xqLanguist", "Channel A"), 0, 3, 4, 2, true},
        {QT_TRANSLATE_NOOP("xqLanguist", "Channel B"), 0, 7, 4, 3, true},
        {QT_TRANSLATE_NOOP("xqLanguist", "Msg. ID"), 1, 0, 1, 1, false},
        {QT_TRANSLATE_NOOP("xqLanguist", "Name"), 1, 1, 1, 1, false},
        {QT_TRANSLATE_NOOP("xqLanguist", "Access Scheme"), 1, 2, 1, 1, false},
        {QT_TRANSLATE_NOOP("xqLanguist", "Enable"), 1, 3, 1, 2, false},
        {QT_TRANSLATE_NOOP("xqLanguist", "Start UTC"), 1, 4, 1, 2, false},
        {QT_TRANSLATE_NOOP("xqLanguist", "Start Slot"), 1, 5, 1, 2, false},
        {QT_TRANSLATE_NOOP("xqLanguist", "Interval"), 1, 6, 1, 2, false},
        {QT_TRANSLATE_NOOP("xqLanguist", "Enable"), 1, 7, 1, 3, false},
        {QT_TRANSLATE_NOOP("xqLanguist", "Start UTC"), 1, 8, 1, 3, false},
        {QT_TRANSLATE_NOOP("xqLanguist", "Start Slot"), 1, 9, 1, 3, false},
        {QT_TRANSLATE_NOOP("xqLanguist", "Interval"), 1, 10, 1, 3, false},
    }};
    static constexpr std::array<int, 11> ColumnStretch = {10, 10, 15, 5, 10, 10, 15, 5, 10, 10, 15};
    static constexpr int HeaderRows = 2;

    static constexpr uint8_t msgIdOf(int key) { return uint8_t((key >> 8) & 0xFF); }
    static constexpr uint8_t indexOf(int key) { return uint8_t(key & 0xFF); }
    // The description line for a hovered row; empty for message id -1.
    static QString hoverText(int msgId, int index);

    xAtoNScheduleTable() = default;
    xAtoNScheduleTable(const xAtoNScheduleTable&) = delete;
    xAtoNScheduleTable& operator=(const xAtoNScheduleTable&) = delete;

    // A new row for MMSI 0 with the key's message id and index, appended;
    // null when a row with that message id and index exists.
    xAtoNScheduleRow* addSchedule(int key);
    const std::vector<std::unique_ptr<xAtoNScheduleRow>>& rows() const { return m_Rows; }
    // The grid row the next added row takes.
    int nextGridRow() const { return HeaderRows + int(m_Rows.size()); }
    int deviceAtoNType() const { return m_DeviceAtoNType; }

    void updatePreviousData();
    bool isChanged() const;
    std::vector<std::string> getSentence(char status) const;
    // Device AtoN type 3, every row shows the store again, then the type's rule.
    void reset();
    // Every row's updateDisp_AccessScheme with the device AtoN type; true
    // when a row wrote into the store.
    bool updateData_AccessScheme();

    // What the widget refreshes after a bus message.
    struct Reaction
    {
        bool rowsShown = false; // show every row's view again
        bool written = false;   // a row wrote into the store: emit signal_DataChanged(true)
        bool texts = false;     // Update_Language: header texts and the rows' updateText
    };
    // The table's own ids: Update_DeviceInfo of a T57X, Update_Language,
    // Update_Nmea0183_Formatter "AID" while an AtoN device is connected.
    Reaction handleMsg(int msg, const QVariant& var);
    Reaction handle_Nmea0183(const QString& formatter);

private:
    std::vector<std::unique_ptr<xAtoNScheduleRow>> m_Rows;
    int m_DeviceAtoNType = 3;
};
