#pragma once
// The AIS message composer's field rows: for each message id the rows in
// their order with their names, the record member behind each and the width
// of the message field the codec writes; and the one mapper between the rows'
// texts and the record (show, store). Row indexes count from 0 (row 1 is 0).
//
// Values: a numeric row shows its member in unsigned decimal (the rate of
// turn signed) and stores its text read as a decimal number; a text row holds
// the member's bytes as UTF-8. The four dimension rows share one word. Message
// 24B's "Vendor ID" row holds seven characters: the vendor's three and four
// more in the unit model and serial number bits behind them.
//
// What is shown is what is sent: rowError() says why a row cannot go as it
// stands (a number its field cannot hold whole, a character without a
// six-bit code, a text longer than its field), and the composition then
// stores nothing (xAisMsgCompose).

#include "ais/xAisMsgLayout.h"
#include "ais/xData_AisObject.h"

#include <QList>
#include <QString>
#include <QStringList>

struct xAisRowSpec
{
    // VendorId: message 24B's seven characters, which the codec reads as
    // vendor (3 characters), unit model (4 bits) and serial number (20 bits).
    enum Kind : uint8_t { Field, DimA, DimB, DimC, DimD, VendorId };
    const char* name;
    xAisField field; // member, width in the message, signedness
    uint8_t mask = 0; // bits kept on show and store; 0: the member's own
    Kind kind = Field;
};

class xAisMsgFields
{
public:
    static constexpr int MaxRows = 16;
    // The row below the sixteen field rows that carries the safety-related text.
    static constexpr int TextRow = MaxRows;
    static constexpr const char* TextRowName = "Safety related text";

    // Where a message takes its position from the two position editors.
    enum class PositionUse {
        None,
        Editor1,       // editor 1 gives latitude and longitude
        Editor1Tenth,  // the same, sent in 1/10 minute (message 27)
        Corners,       // editor 1 the north-east, editor 2 the south-west corner, 1/10 minute
    };
    // The editors' positions in 1/10000 minute, as the page keeps them.
    struct Positions
    {
        int latitude1 = 0;
        int longitude1 = 0;
        int latitude2 = 0;
        int longitude2 = 0;
    };
    struct Row
    {
        QString name;
        QString value;
    };

    // The message box's 27 items; an item's data is its index plus 1.
    static const QStringList& messageItems();
    // The rows of a message (part A or B of message 24); none for 17, 25, 26
    // or an id outside 1-27.
    static QList<xAisRowSpec> rows(int msgId, bool partB);
    static int rowCount(int msgId, bool partB) { return rows(msgId, partB).size(); }
    static bool hasTextRow(int msgId) { return msgId == 12 || msgId == 14; }

    // Names and values of the message's rows from the record.
    static QList<Row> show(int msgId, bool partB, const xData_AisObject& record);
    static QString showText(const xData_AisObject& record);
    // Writes the rows' texts (index 0 = row 1; missing rows read as empty), the
    // text row for messages 12 and 14 and the position the message uses into
    // the record. Message 24 also sets the part number. Nothing for a message
    // without rows.
    static void store(int msgId, bool partB, const QStringList& values, const QString& text,
                      const Positions& positions, xData_AisObject& record);

    // Message 22 reads the corners only in its broadcast form (addressed flag 0).
    static PositionUse positionUse(int msgId, const xData_AisObject& record);
    // Minute-fraction digits the editors show for the message: 4, 1, or 0 to
    // leave them as they are (a message without position).
    static int positionDigits(int msgId, const xData_AisObject& record);
    static bool positionGroupEnabled(int msgId, const xData_AisObject& record)
    {
        return positionUse(msgId, record) != PositionUse::None;
    }

    // The most bytes a row's text may hold so that the message stays within
    // its 1008 bits: "Binary data" of messages 6 and 8, the safety-related
    // text of 12 and 14; -1 for every other row.
    static int maxBytes(int msgId, bool partB, int row);
    // Why a row's text (row TextRow: the safety-related text) cannot go into
    // the message as shown; empty when it can. A number must be a decimal
    // number its field and record member hold whole (never its low bits); a
    // text only six-bit characters, no more than its field holds; binary data
    // no more bytes than the message holds.
    static QString rowError(int msgId, bool partB, int row, const QString& text);
};
