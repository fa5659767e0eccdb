#pragma once
// The rules of the chaining list (the widgets qwAtoN_ChainingSetting and its
// rows qwAtoN_MMSI_Configuration): row 0 shows the device's chaining parent,
// rows 1 to 10 the first ten chaining children the AtoN store holds (the
// store keeps each child once). A row's button sets (1) or deletes (0) its
// MMSI with one AID command, after which the device's AID list is read again.
//
// The widgets mirror rows() after each call and send what command() returns:
// the sentence through the page base's sendCommand with flag 1 (checksum and
// CR LF added there), then FollowUpQuery with Send_DelayToSendComamnds.

#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <optional>

class xAtoNChainingList
{
public:
    static constexpr int RowCount = 11; // the parent, then ten children
    static constexpr const char* FollowUpQuery = "$AIAIQ,AID*31\r\n";
    static constexpr int MmsiDigits = 9;

    struct Row
    {
        char type = 'C';      // 'P' parent, 'C' child
        QString text;         // the MMSI field without mask blanks
        uint32_t ownMmsi = 0; // the device's real station, first in the command
        // Set when the row is shown from the store, not while the user types:
        // a shown MMSI is read-only with "Delete" (0), an empty row editable
        // with "  Set " (1).
        bool readOnly = false;
        QString buttonText = QStringLiteral("  Set ");
        int buttonValue = 1;
        // Why the button sends nothing for what the row holds (for its tool
        // tip; an empty row says it waits for a number); empty when it can.
        QString refusal;

        QString label() const { return type == 'P' ? QStringLiteral("Parent") : QStringLiteral("Child "); }
        // The refusal of what the user typed, shown beside the row; empty
        // for an empty row or one shown from the store.
        QString shownRefusal() const { return readOnly || text.isEmpty() ? QString() : refusal; }
        // The button follows the field's text and the refusal.
        bool isButtonEnabled() const { return !text.isEmpty() && refusal.isEmpty(); }
    };

    xAtoNChainingList();

    const std::array<Row, RowCount>& rows() const { return m_Rows; }
    // Empties every row and forgets the own MMSI; the row types stay.
    void reset();
    // Session_Disconnected resets; Update_Nmea0183_Formatter "AID" shows the
    // store again. True when the rows may have changed.
    bool handleMsg(int msg, const QVariant& var);
    void updateData_Chaining();
    // What the user typed into a row's field, kept as typed (false for a row
    // shown from the store). A number goes only whole (nine digits, not all
    // zeros): anything else stays in the field, refused until it is one.
    bool setText(int row, const QString& typed);
    // The row's AID command without checksum, and the store's chaining
    // parent and child list emptied (the AID replies that follow fill them);
    // none for an empty row or one that refuses (Row::refusal).
    std::optional<QString> command(int row);
    // Why a row's command cannot go: the device's own station not read yet
    // (it heads every command), or a number that is not a whole MMSI.
    static QString unreadText();
    static QString partialText(const QString& text);
    // What keeps an AID headed by the own station `own` from naming the
    // station `text`: the own station not read yet (none), or a number that
    // is not a whole MMSI. The rows and the page's Add judge by it, each
    // saying why in its own words.
    enum class AidFault { None, OwnUnread, NoMmsi };
    static AidFault aidFault(uint32_t own, const QString& text);
    // Why an empty row's Set is held: nothing typed.
    static QString emptyText();

private:
    void setMmsi(int row, uint32_t mmsi, char type);
    static void updateDisplay(Row& r);
    static void judge(Row& r);

    uint32_t m_RealMmsi = 0;
    std::array<Row, RowCount> m_Rows;
};
