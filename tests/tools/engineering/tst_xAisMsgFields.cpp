/*
 * Tests the row tables and the composer for AIS messages against each other and against a
 * read-back of the payload. The usual path is that show() turns a record into row texts, a test
 * edits some of them, store() or compose() puts them into the record, and aisReadBack() decodes
 * the payload so that a second show() can be compared with the first. The record is passed by
 * reference and carries state between calls, so a test that needs start values takes a new
 * xData_AisObject. Row numbers in the data are indexes from 0 unless a comment there counts from
 * 1.
 */
#include "tools/engineering/xAisMsgCompose.h"
#include "tools/engineering/xAisMsgFields.h"

#include "aisReadBack.h"
#include "tstSentence.h"

#include <QtTest>

namespace {

using Positions = xAisMsgFields::Positions;

// Editor 1 and 2 as the composer page sets them at construction.
const Positions StartPositions{15600000, 73200000, 15000000, 72600000};

// Drops the names, so that the list can be edited by index and handed to store() or compose(),
// which take plain values in the same order.
QStringList valuesOf(const QList<xAisMsgFields::Row>& rows)
{
    QStringList out;
    for (const auto& r : rows)
        out << r.value;
    return out;
}


// Six-bit text from the air keeps its trailing '@' padding.
QString unpadded(QString s)
{
    // Only the end is trimmed. rowError() refuses a typed '@' (see the SEA@STAR row), so nothing
    // the user entered is lost here.
    while (s.endsWith(QLatin1Char('@')))
        s.chop(1);
    return s;
}

// The page's composition with its start choices and the given rows.
xAisMsgCompose::Output composeRows(int msgId, const QStringList& values, xData_AisObject& record,
                                   const Positions& positions = StartPositions, bool partB = false,
                                   const QString& text = QString())
{
    // Formatter, channel and sequence stay at the Input defaults, which start a one-part message
    // with !AIVDO,1,1,0,A. A successful call changes the record; one with errors leaves it as it
    // was.
    xAisMsgCompose::Input in;
    in.msgId = msgId;
    in.partB = partB;
    in.values = values;
    in.text = text;
    in.positions = positions;
    return xAisMsgCompose::compose(in, record);
}

} // namespace

// No record is kept as a member, so the tests do not depend on the order they run in. Qt Test
// finds the rows for a slot through the slot of the same name with _data appended, so the two must
// be renamed together.
class tst_xAisMsgFields : public QObject
{
    Q_OBJECT

private slots:
    void messageItems();
    void showStore_data();
    void showStore();
    void unfitRowsRefused_data();
    void unfitRowsRefused();
    void everyRowsLimits_data();
    void everyRowsLimits();
    void sharedMembers();
    void assignedModeWithoutStationB();
    void reservationsEndAtOffsetZero_data();
    void reservationsEndAtOffsetZero();
    void positionUse_data();
    void positionUse();
    void firstComposition();
    void testItemRegion3();
    void sentenceSplit_data();
    void sentenceSplit();
    void roundTrip_data();
    void roundTrip();
    void vendorIdGoesOutAsTyped_data();
    void vendorIdGoesOutAsTyped();
    void lengthLimits_data();
    void lengthLimits();
};

void tst_xAisMsgFields::messageItems()
{
    const QStringList& items = xAisMsgFields::messageItems();
    QCOMPARE(items.size(), 27);
    // The number is padded to two digits: index 0 must read "(01) " and index 26 "(27) ". A list
    // out of step with the message numbers fails at its first wrong entry and prints it.
    for (int i = 0; i < items.size(); ++i)
        QVERIFY2(items[i].startsWith(QStringLiteral("(%1) ").arg(i + 1, 2, 10, QLatin1Char('0'))), qPrintable(items[i]));
}

// A typed value stored and shown again: what the user sees after switching
// messages back and forth.
void tst_xAisMsgFields::showStore_data()
{
    QTest::addColumn<int>("msgId");
    QTest::addColumn<bool>("partB");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");

    // The limit rows type the largest value their field takes: 9 bits give 511, 6 bits 63, 10 bits
    // 1023. Values beyond the range belong in unfitRowsRefused_data().
    QTest::newRow("dimension-A-511-limit") << 5 << false << 5 << "511" << "Dimension A" << "511";
    QTest::newRow("dimension-B-511-limit") << 5 << false << 6 << "511" << "Dimension B" << "511";
    QTest::newRow("dimension-C-63-limit") << 5 << false << 7 << "63" << "Dimension C" << "63";
    QTest::newRow("dimension-D-63-limit") << 5 << false << 8 << "63" << "Dimension D" << "63";
    QTest::newRow("dac-1023-limit") << 6 << false << 3 << "1023" << "DAC" << "1023";
    QTest::newRow("function-id-63-limit") << 8 << false << 1 << "63" << "Function identifier" << "63";
    // The lowest value of a signed 8-bit field is a legal entry and must keep its sign on the way
    // through the record.
    QTest::newRow("rate-of-turn-minus-128") << 1 << false << 1 << "-128" << "Rate of turn" << "-128";
    QTest::newRow("rate-of-turn-127-limit") << 1 << false << 1 << "127" << "Rate of turn" << "127";
    QTest::newRow("navigational-status-15-limit") << 1 << false << 0 << "15" << "Navigational status" << "15";
    QTest::newRow("sog-1023-limit") << 18 << false << 0 << "1023" << "SOG" << "1023";
    QTest::newRow("destination-30-bits-limit") << 10 << false << 0 << "1073741823" << "Destination ID"
                                               << "1073741823";
    QTest::newRow("communication-state-19-bits-limit") << 1 << false << 9 << "524287" << "Communication state"
                                                       << "524287";
    QTest::newRow("increment-A-10-bits-limit") << 16 << false << 2 << "1023" << "Increment A" << "1023";
    // Blanks around a number are dropped when it is read and do not come back, while the text rows
    // below keep theirs as part of the value.
    QTest::newRow("blanks-around-a-number") << 4 << false << 0 << " 2024 " << "UTC year" << "2024";
    QTest::newRow("eta-packed") << 5 << false << 10 << "1596" << "ETA" << "1596";
    QTest::newRow("text-as-typed") << 5 << false << 3 << " MY SHIP " << "Name" << " MY SHIP ";
    QTest::newRow("binary-data-as-typed") << 6 << false << 5 << "7E3B" << "Binary data" << "7E3B";
    QTest::newRow("slot-offset") << 15 << false << 2 << "4095" << "Slot offset 1.1" << "4095";
    // Message 24 has two row tables: with partB true, row 1 is the vendor ID; with false, the
    // single row is the name.
    QTest::newRow("part-B-vendor") << 24 << true << 1 << "ZRN" << "Vendor ID" << "ZRN";
    QTest::newRow("part-A-name") << 24 << false << 0 << "ZARN" << "Name" << "ZARN";
    QTest::newRow("message-19-dte") << 19 << false << 13 << "1" << "DTE" << "1";
    QTest::newRow("message-23-tx-rx-mode") << 23 << false << 2 << "3" << "Tx/Rx mode" << "3";
}

// Goes through the record without composing a message, so a failure here points to rowError(),
// store() or show() and not to the payload.
void tst_xAisMsgFields::showStore()
{
    QFETCH(int, msgId);
    QFETCH(bool, partB);
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(QString, shown);

    xData_AisObject record;
    // store() takes the whole list, so the rows are filled from the record first and then only the
    // one under test is changed.
    QStringList values = valuesOf(xAisMsgFields::show(msgId, partB, record));
    values[row] = typed;
    // store() is called directly below, without the refusal compose() would give, so the value has
    // to be shown to fit first.
    QCOMPARE(xAisMsgFields::rowError(msgId, partB, row, typed), QString());
    xAisMsgFields::store(msgId, partB, values, QString(), StartPositions, record);
    const QList<xAisMsgFields::Row> rows = xAisMsgFields::show(msgId, partB, record);
    // value(row) gives a default Row for an index out of range, so a shortened table fails the
    // comparison instead of reading past the end.
    QCOMPARE(rows.value(row).name, name);
    QCOMPARE(rows.value(row).value, shown);
    // Storing what is shown changes nothing.
    xData_AisObject again = record;
    xAisMsgFields::store(msgId, partB, valuesOf(rows), QString(), StartPositions, again);
    QCOMPARE(valuesOf(xAisMsgFields::show(msgId, partB, again)), valuesOf(rows));
}

// What cannot go into the message as shown is refused with the reason, and
// the composition then stores nothing and makes no sentence: never a value's
// low bits, never a text changed or cut.
void tst_xAisMsgFields::unfitRowsRefused_data()
{
    QTest::addColumn<int>("msgId");
    QTest::addColumn<bool>("partB");
    QTest::addColumn<int>("row"); // xAisMsgFields::TextRow for the text row
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reason"); // a part of it

    // The full text pins the wording once: row name, typed value in quotes, then the range.
    // Several rows below look for the range alone.
    QTest::newRow("dimension-A-600") << 5 << false << 5 << "600" << "Dimension A: \"600\" is not a number from 0 to 511";
    QTest::newRow("dimension-C-70") << 5 << false << 7 << "70" << "from 0 to 63";
    QTest::newRow("dac-2000") << 8 << false << 0 << "2000" << "from 0 to 1023";
    QTest::newRow("function-id-64") << 8 << false << 1 << "64" << "from 0 to 63";
    QTest::newRow("sequence-number-7") << 6 << false << 0 << "7" << "from 0 to 3";
    QTest::newRow("retransmit-3") << 12 << false << 2 << "3" << "from 0 to 1";
    QTest::newRow("rate-of-turn-128") << 1 << false << 1 << "128" << "from -128 to 127";
    QTest::newRow("navigational-status-16") << 1 << false << 0 << "16" << "from 0 to 15";
    QTest::newRow("sog-1024") << 1 << false << 2 << "1024" << "from 0 to 1023";
    // Message 27 has 6 bits for speed where message 1 has 10, so 123 is refused here though it is
    // accepted there.
    QTest::newRow("message-27-sog-123") << 27 << false << 3 << "123" << "SOG: \"123\" is not a number from 0 to 63";
    QTest::newRow("message-27-cog-3600") << 27 << false << 4 << "3600" << "from 0 to 511";
    QTest::newRow("destination-minus-1") << 10 << false << 0 << "-1" << "from 0 to 1073741823";
    QTest::newRow("increment-A-1024") << 16 << false << 2 << "1024" << "Increment A: \"1024\" is not a number from 0 to 1023";
    // Empty input is not taken as 0; a cleared number row stops the composition.
    QTest::newRow("empty-is-no-number") << 9 << false << 0 << "" << "Altitude (GNSS): \"\" is not a number";
    QTest::newRow("trailing-letters") << 4 << false << 0 << "12abc" << "is not a number";
    QTest::newRow("name-lower-case") << 5 << false << 3 << "my ship" << "Name: \"m\" has no six-bit code";
    // '@' is the padding of six-bit text, so one typed at the end could not be told from fill
    // after reading back.
    QTest::newRow("name-with-at") << 5 << false << 3 << "SEA@STAR" << "\"@\" has no six-bit code";
    QTest::newRow("name-21-characters") << 19 << false << 5 << QString(21, 'N') << "at most 20 characters";
    QTest::newRow("call-sign-8-characters") << 5 << false << 2 << "ABCDEFGH" << "Call sign: at most 7 characters";
    QTest::newRow("aton-name-utf8") << 21 << false << 1 << QString::fromUtf8("BØJE") << "has no six-bit code";
    // The reason names the first character that has no code, here the z of zrn.
    QTest::newRow("vendor-id-lower-case") << 24 << true << 1 << "zrn" << "Vendor ID: \"z\" has no six-bit code";
    QTest::newRow("safety-text-lower-case") << 14 << false << int(xAisMsgFields::TextRow) << "hello"
                                            << "Safety related text: \"h\" has no six-bit code";
    // One byte over: 88 header bits and 8 x 115 data bits already make 1008, the longest message.
    QTest::newRow("binary-data-116-bytes") << 6 << false << 5 << QString(116, 'x') << "at most 115 bytes";
}

// Checks the same refusal twice: from rowError() alone, then from a whole composition, whose error
// map must hold the identical reason under that row's key.
void tst_xAisMsgFields::unfitRowsRefused()
{
    QFETCH(int, msgId);
    QFETCH(bool, partB);
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, reason);

    const QString why = xAisMsgFields::rowError(msgId, partB, row, typed);
    QVERIFY2(why.contains(reason), qPrintable(why));

    xData_AisObject record;
    QStringList values = valuesOf(xAisMsgFields::show(msgId, partB, record));
    // This has to come before the typed value is set, since that may itself be row 3 or 4 of
    // message 27 and must win.
    if (msgId == 27) // a new record's speed and course (1023, 3600) are no message 27 values either
        values[3] = values[4] = QStringLiteral("0");
    QString text;
    // The safety-related text travels outside the values list; TextRow is a key for it and not an
    // index.
    if (row == xAisMsgFields::TextRow)
        text = typed;
    else
        values[row] = typed;
    const auto out = composeRows(msgId, values, record, StartPositions, partB, text);
    // Exactly one key is expected: the other rows must raise no errors of their own, or the reason
    // could not be tied to the typed row.
    QCOMPARE(out.errors.keys(), QList<int>{row});
    QCOMPARE(out.errors.value(row), why);
    QVERIFY(out.payload.isEmpty() && out.sentences.isEmpty());
    // Nothing stored: the record shows what it showed before.
    QCOMPARE(valuesOf(xAisMsgFields::show(msgId, partB, record)),
             valuesOf(xAisMsgFields::show(msgId, partB, xData_AisObject())));
    // The message number has to stay as well, so compose() must not write it to the record before
    // the rows have passed.
    QCOMPARE(record.m_MsgId, xData_AisObject().m_MsgId);
}

// One record for all messages: a value typed under one message shows under
// every message that uses the same member.
// What every row of a message holds, as its refusal of an unfit value says:
// a number's range ("low..high"), a text's characters ("Nc") or the binary
// data's bytes ("Nb"), in row order, the safety-related text last.
void tst_xAisMsgFields::everyRowsLimits_data()
{
    QTest::addColumn<int>("msgId");
    QTest::addColumn<bool>("partB");
    QTest::addColumn<QString>("limits");

    // An unsigned field of n bits gives 0..2^n - 1: 14 bits 16383, 19 bits 524287, 30 bits
    // 1073741823. The signed rate of turn gives -128..127. A row added, dropped or moved changes
    // the string and fails its message. Messages 17, 25 and 26 have no entry here; sentenceSplit()
    // covers them as empty payloads.
    const QList<std::tuple<const char*, int, bool, const char*>> messages = {
        {"message-1", 1, false, "0..15 -128..127 0..1023 0..1 0..4095 0..511 0..63 0..3 0..1 0..524287"},
        {"message-2", 2, false, "0..15 -128..127 0..1023 0..1 0..4095 0..511 0..63 0..3 0..1 0..524287"},
        {"message-3", 3, false, "0..15 -128..127 0..1023 0..1 0..4095 0..511 0..63 0..3 0..1 0..524287"},
        {"message-4", 4, false, "0..16383 0..15 0..31 0..31 0..63 0..63 0..1 0..15 0..1 0..1 0..524287"},
        {"message-5", 5, false,
         "0..3 0..1073741823 7c 20c 0..255 0..511 0..511 0..63 0..63 0..15 0..1048575 0..255 20c 0..1"},
        {"message-6", 6, false, "0..3 0..1073741823 0..1 0..1023 0..63 115b"},
        {"message-7", 7, false, "0..1073741823 0..3 0..1073741823 0..3 0..1073741823 0..3 0..1073741823 0..3"},
        {"message-8", 8, false, "0..1023 0..63 119b"},
        {"message-9", 9, false, "0..4095 0..1023 0..1 0..4095 0..63 0..1 0..1 0..1 0..1 0..1 0..524287"},
        {"message-10", 10, false, "0..1073741823"},
        {"message-11", 11, false, "0..16383 0..15 0..31 0..31 0..63 0..63 0..1 0..15 0..1 0..1 0..524287"},
        {"message-12", 12, false, "0..3 0..1073741823 0..1 156c"},
        {"message-13", 13, false, "0..1073741823 0..3 0..1073741823 0..3 0..1073741823 0..3 0..1073741823 0..3"},
        {"message-14", 14, false, "161c"},
        {"message-15", 15, false, "0..1073741823 0..63 0..4095 0..63 0..4095 0..1073741823 0..63 0..4095"},
        {"message-16", 16, false, "0..1073741823 0..4095 0..1023 0..1073741823 0..4095 0..1023"},
        {"message-18", 18, false,
         "0..1023 0..1 0..4095 0..511 0..63 0..1 0..1 0..1 0..1 0..1 0..1 0..1 0..1 0..524287"},
        {"message-19", 19, false,
         "0..1023 0..1 0..4095 0..511 0..63 20c 0..255 0..511 0..511 0..63 0..63 0..15 0..1 0..1 0..1"},
        {"message-20", 20, false,
         "0..4095 0..15 0..7 0..2047 0..4095 0..15 0..7 0..2047 0..4095 0..15 0..7 0..2047 0..4095 0..15 0..7 0..2047"},
        {"message-21", 21, false, "0..31 20c 0..1 0..511 0..511 0..63 0..63 0..15 0..63 0..1 0..255 0..1 0..1 0..1"},
        {"message-22", 22, false, "0..4095 0..4095 0..15 0..1 0..1 0..1073741823 0..1073741823 0..7"},
        {"message-23", 23, false, "0..15 0..255 0..3 0..15 0..15"},
        {"message-24-part-A", 24, false, "20c"},
        {"message-24-part-B", 24, true, "0..255 7c 7c 0..511 0..511 0..63 0..63 0..15"},
        {"message-27", 27, false, "0..1 0..1 0..15 0..63 0..511 0..1"},
    };
    for (const auto& [name, id, partB, limits] : messages)
        QTest::newRow(name) << id << partB << QString::fromLatin1(limits);
}

// Recovers the limits from the refusal texts by probing each row with values it has to refuse. The
// wording of rowError() is therefore part of the test, and the two patterns below must be changed
// along with it.
void tst_xAisMsgFields::everyRowsLimits()
{
    QFETCH(int, msgId);
    QFETCH(bool, partB);
    QFETCH(QString, limits);

    const QRegularExpression range(QStringLiteral("from (-?\\d+) to (\\d+)"));
    // One letter is enough to tell the units apart: c from characters, b from bytes, which gives
    // 20c or 115b.
    const QRegularExpression most(QStringLiteral("at most (\\d+) (c|b)"));
    QStringList got;
    QList<int> rows;
    for (int row = 0; row < xAisMsgFields::rowCount(msgId, partB); ++row)
        rows << row;
    // rowCount() does not include the text row, so it is added by hand, and last, as the expected
    // strings have it.
    if (xAisMsgFields::hasTextRow(msgId))
        rows << xAisMsgFields::TextRow;
    for (const int row : rows) {
        // "x" is no number, so a number row answers with its range. A text row refuses it for want
        // of a six-bit code and a binary row accepts it; neither answer matches the range pattern,
        // and the loop goes on to the length probe.
        QString why = xAisMsgFields::rowError(msgId, partB, row, QStringLiteral("x"));
        if (const auto m = range.match(why); m.hasMatch()) {
            got << m.captured(1) + QStringLiteral("..") + m.captured(2);
            continue;
        }
        // 'A' has a six-bit code, so length is the only fault left, and 1100 is far above the
        // largest limit in the table, 161.
        why = xAisMsgFields::rowError(msgId, partB, row, QString(1100, QLatin1Char('A')));
        const auto m = most.match(why);
        QVERIFY2(m.hasMatch(), qPrintable(why));
        got << m.captured(1) + m.captured(2);
    }
    QCOMPARE(got.join(QLatin1Char(' ')), limits);
}

// Passes one record through several store() and show() calls without a reset; a new record for
// each message would hide the sharing being tested.
void tst_xAisMsgFields::sharedMembers()
{
    xData_AisObject record;
    QStringList values = valuesOf(xAisMsgFields::show(1, false, record));
    values[2] = QStringLiteral("123"); // SOG
    xAisMsgFields::store(1, false, values, QString(), StartPositions, record);
    // Pairs of message number and SOG row. Message 27 shows 123 although its own field ends at 63:
    // show() does not limit a value, the refusal comes from rowError().
    const QList<QPair<int, int>> sogRows{{9, 1}, {18, 0}, {19, 0}, {27, 3}};
    for (const auto& [msgId, row] : sogRows) {
        const auto rows = xAisMsgFields::show(msgId, false, record);
        QCOMPARE(rows.value(row).name, QStringLiteral("SOG"));
        QCOMPARE(rows.value(row).value, QStringLiteral("123"));
    }
    // Dimension typed under message 5 shows under 19, 21 and part B of 24.
    values = valuesOf(xAisMsgFields::show(5, false, record));
    // Rows 5 to 8 are dimensions A to D. The same four start at row 7 in message 19 and at row 3
    // in messages 21 and 24 part B, hence the different mid() positions below.
    values[5] = "100", values[6] = "20", values[7] = "5", values[8] = "6";
    xAisMsgFields::store(5, false, values, QString(), StartPositions, record);
    QCOMPARE(valuesOf(xAisMsgFields::show(19, false, record)).mid(7, 4), (QStringList{"100", "20", "5", "6"}));
    QCOMPARE(valuesOf(xAisMsgFields::show(21, false, record)).mid(3, 4), (QStringList{"100", "20", "5", "6"}));
    QCOMPARE(valuesOf(xAisMsgFields::show(24, true, record)).mid(3, 4), (QStringList{"100", "20", "5", "6"}));
}

void tst_xAisMsgFields::assignedModeWithoutStationB()
{
    xData_AisObject record;
    // Rows 0 to 2 belong to station A, rows 3 to 5 to station B, each led by the station's ID.
    // With ID B at 0 the typed 44 and 55 are dropped and show as 0, so no assignment is left
    // without a station.
    xAisMsgFields::store(16, false, {"111", "22", "33", "0", "44", "55"}, QString(), StartPositions, record);
    QCOMPARE(valuesOf(xAisMsgFields::show(16, false, record)), (QStringList{"111", "22", "33", "0", "0", "0"}));
    // The same record is stored again with an ID B: the earlier clearing must leave no trace.
    xAisMsgFields::store(16, false, {"111", "22", "33", "444", "44", "55"}, QString(), StartPositions, record);
    QCOMPARE(valuesOf(xAisMsgFields::show(16, false, record)), (QStringList{"111", "22", "33", "444", "44", "55"}));
}

void tst_xAisMsgFields::reservationsEndAtOffsetZero_data()
{
    QTest::addColumn<QStringList>("offsets"); // rows 1, 5, 9, 13
    QTest::addColumn<QStringList>("kept");    // the offsets shown afterwards

    QTest::newRow("all-four") << QStringList{"10", "20", "30", "40"} << QStringList{"10", "20", "30", "40"};
    // The second block has offset 0 and ends the list: 30 and 40 were typed, but blocks 3 and 4
    // are cleared with it.
    QTest::newRow("row-5-zero-clears-2-to-4") << QStringList{"10", "0", "30", "40"}
                                              << QStringList{"10", "0", "0", "0"};
    QTest::newRow("row-9-zero-clears-3-and-4") << QStringList{"10", "20", "0", "40"}
                                               << QStringList{"10", "20", "0", "0"};
    // The first block is kept whatever its offset, and a 0 there does not end the list, so 20, 30
    // and 40 stay.
    QTest::newRow("block-1-kept-at-zero") << QStringList{"0", "20", "30", "40"}
                                          << QStringList{"0", "20", "30", "40"};
}

void tst_xAisMsgFields::reservationsEndAtOffsetZero()
{
    QFETCH(QStringList, offsets);
    QFETCH(QStringList, kept);

    QStringList values;
    // Each block is its offset followed by 3, 7 and 100, all non-zero so that a cleared block can
    // be told from a kept one.
    for (int block = 0; block < 4; ++block)
        values << offsets[block] << "3" << "7" << "100";
    xData_AisObject record;
    xAisMsgFields::store(20, false, values, QString(), StartPositions, record);
    const QStringList shown = valuesOf(xAisMsgFields::show(20, false, record));
    for (int block = 0; block < 4; ++block) {
        // Indexes count from 0 here: the data's rows 1, 5, 9 and 13 are shown[0], [4], [8] and
        // [12].
        QCOMPARE(shown[block * 4], kept[block]);
        // A 0 in block 0 is a kept value and not a cleared block, so its 3, 7 and 100 must still
        // be there.
        const bool cleared = kept[block] == "0" && block > 0;
        const QStringList rest = cleared ? QStringList{"0", "0", "0"} : QStringList{"3", "7", "100"};
        QCOMPARE(shown.mid(block * 4 + 1, 3), rest);
    }
}

void tst_xAisMsgFields::positionUse_data()
{
    QTest::addColumn<int>("msgId");
    QTest::addColumn<int>("addressed");
    QTest::addColumn<bool>("group");
    QTest::addColumn<int>("digits");

    // Four digits go with positions in 1/10000 minute, one digit with those in 1/10 minute, and 0
    // with a disabled group.
    QTest::newRow("1") << 1 << 0 << true << 4;
    QTest::newRow("4") << 4 << 0 << true << 4;
    QTest::newRow("9") << 9 << 0 << true << 4;
    QTest::newRow("11") << 11 << 0 << true << 4;
    QTest::newRow("18") << 18 << 0 << true << 4;
    QTest::newRow("21") << 21 << 0 << true << 4;
    QTest::newRow("27-tenths") << 27 << 0 << true << 1;
    QTest::newRow("23-corners") << 23 << 0 << true << 1;
    // For message 22 the record's addressed flag decides: the broadcast form takes the editors as
    // corners, the addressed form has no position. These two rows differ in that flag alone.
    QTest::newRow("22-broadcast") << 22 << 0 << true << 1;
    QTest::newRow("22-addressed") << 22 << 1 << false << 0;
    QTest::newRow("5") << 5 << 0 << false << 0;
    QTest::newRow("17") << 17 << 0 << false << 0;
    QTest::newRow("25") << 25 << 0 << false << 0;
    QTest::newRow("26") << 26 << 0 << false << 0;
}

void tst_xAisMsgFields::positionUse()
{
    QFETCH(int, msgId);
    QFETCH(int, addressed);
    QFETCH(bool, group);
    QFETCH(int, digits);

    xData_AisObject record;
    // Set before the calls below, because they read the flag from the record; show() then also
    // passes it on to store() as a row value, so it survives the store.
    record.m_Addressed = uint8_t(addressed);
    QCOMPARE(xAisMsgFields::positionGroupEnabled(msgId, record), group);
    QCOMPARE(xAisMsgFields::positionDigits(msgId, record), digits);

    // Only a message that uses the editors takes their position.
    const xData_AisObject before = record;
    xAisMsgFields::store(msgId, false, valuesOf(xAisMsgFields::show(msgId, false, record)), QString(),
                         {-1000, -2000, -3000, -4000}, record);
    // Some messages write m_Latitude and the corner messages m_NeLat, so a change in either
    // counts. The editor values are multiples of 1000 because corners are held in tenths: -1000
    // becomes -1, while -999 would become 0.
    const bool took = record.m_Latitude != before.m_Latitude || record.m_NeLat != before.m_NeLat;
    QCOMPARE(took, group);
}

// The page composes message 1 at construction from its rows as they show the
// record: the "not available" values a new record holds.
void tst_xAisMsgFields::firstComposition()
{
    xData_AisObject record;
    const QStringList shown = valuesOf(xAisMsgFields::show(1, false, record));
    QCOMPARE(shown, (QStringList{"0", "-128", "1023", "0", "3600", "511", "0", "0", "0", "393222"}));
    const auto out = composeRows(1, shown, record);
    QCOMPARE(out.sentences, QStringList{"!AIVDO,1,1,0,A,101r4Q@P?w8fN<0>p9P>4?v01P06,0*44"});
    // 28 characters of 6 bits are the 168 bits of message 1, with nothing left to fill.
    QCOMPARE(out.payload.size(), 28);

    // msgId is not set, so the payload comparison below also requires its default to be message 1.
    xAisMsgCompose::Input in;
    in.values = shown;
    in.positions = StartPositions;
    in.formatter = QStringLiteral("VDM");
    in.channel = 1;
    const auto vdm = xAisMsgCompose::compose(in, record);
    // Only O to M and A to B differ in the checked text, so the XOR checksum moves by 02 ^ 03 =
    // 01, from 44 to 45.
    QCOMPARE(vdm.sentences, QStringList{"!AIVDM,1,1,0,B,101r4Q@P?w8fN<0>p9P>4?v01P06,0*45"});
    QCOMPARE(vdm.payload, out.payload);

    // The sequential message identifier is one digit.
    in.sequence = 10;
    // A bad sequence belongs to no row, so it is reported under a key of its own, and like a bad
    // row it leaves no sentence.
    const auto refused = xAisMsgCompose::compose(in, record);
    QCOMPARE(refused.errors.keys(), QList<int>{xAisMsgCompose::SequenceError});
    QVERIFY(refused.sentences.isEmpty());
}

// Test number 3 after construction: message 22 shown from the record, rows 1
// to 6 and the editors set from the region, composed again.
void tst_xAisMsgFields::testItemRegion3()
{
    xData_AisObject record;
    // Brings the record to the state it has after the page's first message, so that message 22 is
    // composed from a used record and not a new one.
    composeRows(1, valuesOf(xAisMsgFields::show(1, false, record)), record);

    const auto region = xAisMsgCompose::testRegion(3);
    // Has to come before region-> is used: QVERIFY leaves the function when the optional is empty.
    QVERIFY(region.has_value());
    QCOMPARE(QString::fromLatin1(region->name), QStringLiteral("Region 3"));
    QStringList values = valuesOf(xAisMsgFields::show(22, false, record));
    const QStringList regionRows = xAisMsgCompose::testRegionRows(*region);
    // The region supplies the leading rows; those after them keep what the record shows.
    for (int i = 0; i < regionRows.size(); ++i)
        values[i] = regionRows[i];
    // Positions takes latitude before longitude, with the north-east corner as editor 1 and the
    // south-west corner as editor 2.
    const Positions corners{region->neLatitude, region->neLongitude, region->swLatitude, region->swLongitude};
    const auto out = composeRows(22, values, record, corners);
    QCOMPARE(out.sentences, QStringList{"!AIVDO,1,1,0,A,F01r4QAv9v<0;f1vT0E63pL20000,0*00"});

    const xData_AisObject o = aisReadBack(out.payload, out.fillBits);
    QCOMPARE(int(o.m_ChannelA), 2018);
    QCOMPARE(int(o.m_ChannelB), 2019);
    // Corners are in tenths of a minute: 32400 / 600 is 54 degrees north and 6000 / 600 is 10
    // degrees east. The south-west corner is one degree less in both, 53 and 9.
    QCOMPARE(o.m_NeLat, 32400);
    QCOMPARE(o.m_NeLon, 6000);
    QCOMPARE(o.m_SwLat, 31800);
    QCOMPARE(o.m_SwLon, 5400);
    // A number without a region gives an empty optional and not a default region, so a caller has
    // to test the result before using it.
    QVERIFY(!xAisMsgCompose::testRegion(0).has_value());
    QVERIFY(!xAisMsgCompose::testRegion(12).has_value());
}

void tst_xAisMsgFields::sentenceSplit_data()
{
    QTest::addColumn<int>("msgId");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QList<int>>("parts"); // payload characters per sentence
    QTest::addColumn<int>("fillBits");

    // 71 characters hold 426 bits, of which 2 are fill; the first sentence takes 60 characters and
    // the second the other 11.
    QTest::newRow("message-5-60-and-11-fill-2") << 5 << QStringList() << QList<int>{60, 11} << 2;
    QTest::newRow("message-1-one-sentence") << 1 << QStringList() << QList<int>{28} << 0;
    // A message without payload still gives one sentence with an empty payload field, not an empty
    // list.
    QTest::newRow("message-17-empty") << 17 << QStringList() << QList<int>{0} << 0;
    QTest::newRow("message-25-empty") << 25 << QStringList() << QList<int>{0} << 0;
    QTest::newRow("message-26-empty") << 26 << QStringList() << QList<int>{0} << 0;
    // 88 + 8 x 34 bits: 360 bits, 60 characters; one byte more: 62 characters.
    QTest::newRow("message-6-exactly-60") << 6 << QStringList{"0", "0", "0", "0", "0", QString(34, 'x')}
                                          << QList<int>{60} << 0;
    QTest::newRow("message-6-62") << 6 << QStringList{"0", "0", "0", "0", "0", QString(35, 'x')}
                                  << QList<int>{60, 2} << 4;
    // The longest message, 1008 bits: three sentences, none over 82 characters.
    QTest::newRow("message-8-119-bytes-three-sentences") << 8 << QStringList{"1", "1", QString(119, 'x')}
                                                         << QList<int>{60, 60, 48} << 0;
}

void tst_xAisMsgFields::sentenceSplit()
{
    QFETCH(int, msgId);
    QFETCH(QStringList, values);
    QFETCH(QList<int>, parts);
    QFETCH(int, fillBits);

    xData_AisObject record;
    // An empty list in the data stands for the rows as a new record shows them.
    if (values.isEmpty())
        values = valuesOf(xAisMsgFields::show(msgId, false, record));
    const auto out = composeRows(msgId, values, record);
    QVERIFY(out.errors.isEmpty());
    QCOMPARE(out.sentences.size(), parts.size());
    QCOMPARE(int(out.fillBits), fillBits);
    for (int i = 0; i < parts.size(); ++i) {
        const QStringList f = out.sentences[i].split(',');
        // The payload alphabet has no comma, so the data cannot change the number of fields, and
        // split() keeps an empty payload as a field.
        QCOMPARE(f.size(), 7);
        QCOMPARE(f[1], QString::number(parts.size()));
        QCOMPARE(f[2], QString::number(i + 1));
        QCOMPARE(f[5].size(), parts[i]);
        // The payload's fill bits in the last sentence, 0 before it: a receiver
        // takes each sentence's count off its part (gpsdecode read message 6's
        // 35 bytes as 276 bits with the count in both).
        QCOMPARE(f[6].left(1), QString::number(i + 1 == parts.size() ? fillBits : 0));
        // A full part counts 15 characters up to the payload, 60 in it and 5 for the fill digit
        // and checksum with their separators: 80, and CR LF make 82. A 61st payload character
        // would go over.
        QVERIFY(out.sentences[i].size() <= xAisMsgCompose::MaxSentenceChars);
        // The checksum is worked out again from the text before '*' and not taken from the
        // sentence. The composer's sentences carry no line end, so it is added for the comparison.
        const QString body = out.sentences[i].section('*', 0, 0);
        QCOMPARE(out.sentences[i] + "\r\n", tstSentence::withChecksum(body));
    }
    // Both sides of the limit: 60 characters stay whole, 61 leave one over, and 121 make parts of
    // 60, 60 and 1.
    QCOMPARE(xAisMsgCompose::splitPayload(QString(60, '0')).size(), 1);
    QCOMPARE(xAisMsgCompose::splitPayload(QString(61, '0')), (QStringList{QString(60, '0'), "0"}));
    QCOMPARE(xAisMsgCompose::splitPayload(QString(121, '0')).size(), 3);
}

// Every message the composer writes, from rows holding distinct values that
// fit their fields: the codec reads back the values put in.
void tst_xAisMsgFields::roundTrip_data()
{
    QTest::addColumn<int>("msgId");
    QTest::addColumn<bool>("partB");
    QTest::addColumn<QStringList>("overrides"); // "row=value"
    QTest::addColumn<QList<int>>("unsent");    // rows the chosen form does not carry

    // 17, 25 and 26 are left out because their payload is empty and there is nothing to read back.
    // 22 and 24 follow below with one entry for each of their forms.
    for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 19, 20, 21, 23, 27})
        QTest::newRow(qPrintable(QStringLiteral("message-%1").arg(id))) << id << false << QStringList()
                                                                        << QList<int>();
    // Row 4 is the addressed flag that selects the form of message 22.
    QTest::newRow("message-22-addressed") << 22 << false << QStringList{"4=1"} << QList<int>();
    // The rows a form leaves out stand for nothing: a value there holds the message.
    QTest::newRow("message-22-broadcast") << 22 << false << QStringList{"4=0", "5=0", "6=0"} << QList<int>{5, 6};
    QTest::newRow("message-24-part-A") << 24 << false << QStringList() << QList<int>();
    QTest::newRow("message-24-part-B") << 24 << true << QStringList() << QList<int>();
    // Zeros in rows 3 to 7 leave a single request, and the unused rows must still read back as 0.
    QTest::newRow("message-15-one-request") << 15 << false << QStringList{"3=0", "4=0", "5=0", "6=0", "7=0"}
                                            << QList<int>();
    QTest::newRow("message-16-station-A-only") << 16 << false << QStringList{"3=0", "4=0", "5=0"} << QList<int>();
}

void tst_xAisMsgFields::roundTrip()
{
    QFETCH(int, msgId);
    QFETCH(bool, partB);
    QFETCH(QStringList, overrides);
    QFETCH(QList<int>, unsent);

    // The values are made from the field table itself, so a row added to a message is tested
    // without a change to this data.
    const QList<xAisRowSpec> table = xAisMsgFields::rows(msgId, partB);
    QStringList values;
    // Multiplying the index gives neighbouring rows different numbers where the width allows, so
    // swapped fields show up. Signed rows and those that are no plain field get at most 63, clear
    // of the sign bit of an 8-bit field. The others are masked to their width: row 5 gives 190 in
    // 9 bits, but 190 & 63 = 62 in 6 bits. The cap at 16 keeps the shift well inside an int.
    for (int i = 0; i < table.size(); ++i) {
        const xAisField& f = table[i].field;
        // The row number goes into the text, so two texts exchanged between rows would be noticed.
        if (f.kind == xAisField::Text)
            values << QStringLiteral("T%1").arg(i);
        else if (f.kind == xAisField::BytesToEnd)
            values << QStringLiteral("bin%1").arg(i);
        else if (table[i].kind != xAisRowSpec::Field || f.isSigned)
            values << QString::number((i * 5 + 1) & 0x3F);
        else
            values << QString::number((i * 37 + 5) & ((1 << qMin<int>(f.bits, 16)) - 1));
    }
    // Applied last so that an override replaces the made-up value: "4=1" sets values[4] to "1".
    for (const QString& o : overrides)
        values[o.section('=', 0, 0).toInt()] = o.section('=', 1);
    // The first pair is not a multiple of 1000, so the digits lost in the coarser position formats
    // are visible in the comparisons below.
    const Positions positions{-15353020, 72980849, 20400000, -100800000};
    const QString text = xAisMsgFields::hasTextRow(msgId) ? QStringLiteral("SAFETY 1") : QString();

    xData_AisObject record;
    const auto out = composeRows(msgId, values, record, positions, partB, text);
    // The condition guards first(), which needs a non-empty container; the text may be evaluated
    // when the check succeeds too.
    QVERIFY2(out.errors.isEmpty(), qPrintable(out.errors.isEmpty() ? QString() : out.errors.first()));
    QVERIFY(!out.payload.isEmpty());
    const xData_AisObject o = aisReadBack(out.payload, out.fillBits);
    QCOMPARE(o.m_MsgId, msgId);
    QCOMPARE(o.m_MMSI, 2000005u);

    // What the composer stored (after its own rules) is what the codec reads.
    const QStringList sent = valuesOf(xAisMsgFields::show(msgId, partB, record));
    const QStringList read = valuesOf(xAisMsgFields::show(msgId, partB, o));
    QCOMPARE(sent.size(), table.size());
    for (int i = 0; i < table.size(); ++i) {
        if (unsent.contains(i))
            continue;
        // The row name is joined to both sides so that a failure tells which row differs. Only the
        // read side is unpadded, because the stored text is as typed.
        QCOMPARE(QString(table[i].name) + '=' + unpadded(read[i]), QString(table[i].name) + '=' + sent[i]);
        if (overrides.isEmpty()) // no rule of the message changes a typed value that fits
            QCOMPARE(sent[i], values[i]);
    }
    if (!text.isEmpty())
        QCOMPARE(unpadded(xAisMsgFields::showText(o)), text);

    // The record is passed as well as the message number: message 22 has corners or no position
    // depending on the addressed flag that compose() has stored by now.
    switch (xAisMsgFields::positionUse(msgId, record)) {
    case xAisMsgFields::PositionUse::Editor1:
        QCOMPARE(o.m_Latitude, positions.latitude1);
        QCOMPARE(o.m_Longitude, positions.longitude1);
        break;
    case xAisMsgFields::PositionUse::Editor1Tenth:
        // Integer division cuts toward zero: -15353020 / 1000 * 1000 is -15353000, and the decoded
        // position must have lost exactly the same digits.
        QCOMPARE(o.m_Latitude, positions.latitude1 / 1000 * 1000);
        QCOMPARE(o.m_Longitude, positions.longitude1 / 1000 * 1000);
        break;
    case xAisMsgFields::PositionUse::Corners:
        // Corners stay in tenths and are not scaled back: -15353020 is expected as -15353.
        QCOMPARE(o.m_NeLat, positions.latitude1 / 1000);
        QCOMPARE(o.m_NeLon, positions.longitude1 / 1000);
        QCOMPARE(o.m_SwLat, positions.latitude2 / 1000);
        QCOMPARE(o.m_SwLon, positions.longitude2 / 1000);
        break;
    case xAisMsgFields::PositionUse::None:
        break;
    }
}

// Message 24B's "Vendor ID" row is 42 bits: all seven characters go out,
// which the codec reads as vendor, unit model and serial number.
void tst_xAisMsgFields::vendorIdGoesOutAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("serial");
    // D E F G = 4 5 6 7: model 0001, serial 00 000101 000110 000111.
    QTest::newRow("seven-characters") << "ABCDEFG" << "ABC" << 1 << 20871;
    // 1 2 3 4 = 49 50 51 52: model 1100, serial 01 110010 110011 110100.
    QTest::newRow("letters-and-digits") << "ZRN1234" << "ZRN" << 12 << 470260;
    // The four characters not typed go out as '@', code 0, which leaves model and serial number at
    // 0.
    QTest::newRow("three-characters") << "ZRN" << "ZRN" << 0 << 0;
    // A and B are 1 and 2: model 0000, serial 01 000010 and two zero characters, which is 262144 +
    // 8192 = 270336.
    QTest::newRow("five-characters") << "ZRNAB" << "ZRN" << 0 << 270336;
}

void tst_xAisMsgFields::vendorIdGoesOutAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, vendor);
    QFETCH(int, model);
    QFETCH(int, serial);
    xData_AisObject record;
    QStringList values = valuesOf(xAisMsgFields::show(24, true, record));
    // Row 1 is a single text for the user, although three members come out of it when the payload
    // is read.
    values[1] = typed;
    const auto out = composeRows(24, values, record, StartPositions, true);
    const xData_AisObject o = aisReadBack(out.payload, out.fillBits);
    QCOMPARE(unpadded(QString::fromStdString(o.m_VendorId)), vendor);
    QCOMPARE(int(o.m_UnitModel), model);
    QCOMPARE(int(o.m_SerialNo), serial);
    // Showing the decoded record has to join the three members into the typed text again, without
    // padding at its end, and the sender's own record must show the same.
    QCOMPARE(valuesOf(xAisMsgFields::show(24, true, o)).value(1), typed);
    QCOMPARE(valuesOf(xAisMsgFields::show(24, true, record)).value(1), typed);
}

// The longest text each free field takes fits the message and reads back
// whole; one more is refused with the reason.
void tst_xAisMsgFields::lengthLimits_data()
{
    QTest::addColumn<int>("msgId");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("limit");

    // 88 header bits leave 920 of the 1008, which are 115 bytes. Message 8 has 56 header bits and
    // leaves 952, which are 119 bytes.
    QTest::newRow("message-6-binary-data") << 6 << 5 << 115;
    QTest::newRow("message-8-binary-data") << 8 << 2 << 119;
    // At six bits a character, message 12 comes to 72 + 6 x 156 = 1008 bits and message 14 to 40 +
    // 6 x 161 = 1006, where one more character no longer fits.
    QTest::newRow("message-12-safety-text") << 12 << int(xAisMsgFields::TextRow) << 156;
    QTest::newRow("message-14-safety-text") << 14 << int(xAisMsgFields::TextRow) << 161;
    // -1 reports that the message has no such row, as opposed to a limit of 0.
    QTest::newRow("message-1-no-text-row") << 1 << int(xAisMsgFields::TextRow) << -1;
}

void tst_xAisMsgFields::lengthLimits()
{
    QFETCH(int, msgId);
    QFETCH(int, row);
    QFETCH(int, limit);

    QCOMPARE(xAisMsgFields::maxBytes(msgId, false, row), limit);
    // Without a text row even a long text is no error, and there is no field to fill, so the rest
    // of the test does not apply.
    if (limit < 0) {
        QVERIFY(xAisMsgFields::rowError(msgId, false, row, QString(300, 'A')).isEmpty());
        return;
    }
    QString longest;
    // The alphabet is repeated instead of one letter, so that a text cut or shifted on its way is
    // noticed in the comparison.
    for (int i = 0; i < limit; ++i)
        longest += QChar('A' + i % 26);
    // Exactly the limit passes and one character more fails, which tests the boundary from both
    // sides.
    QVERIFY(xAisMsgFields::rowError(msgId, false, row, longest).isEmpty());
    QVERIFY(!xAisMsgFields::rowError(msgId, false, row, longest + 'A').isEmpty());
    QVERIFY(xAisMsgFields::rowError(msgId, false, row, longest + 'A').contains(QString::number(limit)));
    // Two bytes in UTF-8 count twice.
    QVERIFY(!xAisMsgFields::rowError(msgId, false, row, longest.left(limit - 1) + QChar(0xD8)).isEmpty());

    // The other rows come from a new record and fit their fields, so only the long value can cause
    // an error.
    QStringList values = valuesOf(xAisMsgFields::show(msgId, false, xData_AisObject()));
    QString text;
    if (row == xAisMsgFields::TextRow)
        text = longest;
    else
        values[row] = longest;
    xData_AisObject record;
    const auto out = composeRows(msgId, values, record, StartPositions, false, text);
    QVERIFY(out.errors.isEmpty());
    const xData_AisObject o = aisReadBack(out.payload, out.fillBits);
    // Only the text needs its padding removed; the application data must come back byte for byte.
    if (row == xAisMsgFields::TextRow)
        QCOMPARE(unpadded(xAisMsgFields::showText(o)), longest);
    else
        QCOMPARE(QString::fromStdString(o.m_AppData), longest);
    // Counts the bits in use without the fill: message 14 has 168 characters, 1008 bits, less 2 of
    // fill, so 1006.
    QVERIFY(out.payload.size() * 6 - out.fillBits <= 1008);
}

// The tests need no application object, so the appless main is enough. The .moc include after it
// is required because a Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(tst_xAisMsgFields)
#include "tst_xAisMsgFields.moc"
