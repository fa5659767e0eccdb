// The encapsulated message composer apart from its widgets: the typed data,
// the ABM, BBM and MEB sentences, their pieces, and the test conversions.

#include "tools/consoles/xCmd_Encapsulated.h"

#include "nmea/xNmea0183_ex.h"
#include "widgets/base/xqWidget.h"

#include "tstConsole.h"

#include <QtTest>

namespace {

using Input = xCmd_Encapsulated::Input;

// Starts from the defaults of Input, so a row's expected sentences also rest on the default
// payload, destination, source and channel; changing a default in Input moves expectations across
// this whole test.
Input withMsg(int msgId)
{
    Input in;
    in.msgId = msgId;
    return in;
}

// n bytes counting up from 1, as typed.
QString hexBytes(int n)
{
    // Leaves a blank after the last byte too, which readData() has to skip. The mask wraps the
    // count at a byte: the 255th is "ff", the 256th "00", so 300 bytes are still two digits each.
    QString s;
    for (int i = 0; i < n; ++i)
        s += QStringLiteral("%1 ").arg((i + 1) & 0xFF, 2, 16, QLatin1Char('0'));
    return s;
}

} // namespace

// Needed for addColumn<Input>() and QFETCH(Input, ...). It has to stand at global scope, which is
// why it comes after the unnamed namespace and before the first test that uses it.
Q_DECLARE_METATYPE(Input)

class tst_xCmd_Encapsulated : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    // Qt Test pairs a slot with the one of the same name plus "_data" and runs it once per row
    // added there, so the two must be renamed together. Column names and types must match the
    // QFETCH lines exactly, or the test aborts at run time.
    void sentences_data();
    void sentences();
    void editors_data();
    void editors();
    void data_data();
    void data();
    void invalidKeepsPanes();
    void emptyMmsi_data();
    void emptyMmsi();
    void pieces_data();
    void pieces();
    void capacity_data();
    void capacity();
    void sentenceCarriage_data();
    void sentenceCarriage();
    void testConversions_data();
    void testConversions();
};

void tst_xCmd_Encapsulated::defaults()
{
    // The default message is 6, an addressed one, hence no BBM. The 7 bytes are the two of the
    // application identifier (0000) and five typed ones. They make 56 bits, which take 10 armored
    // characters of 6 bits; the 4 bits left over are the fill count closing each sentence.
    const auto r = xCmd_Encapsulated::compose(Input{});
    QVERIFY(r.composed);
    QCOMPARE(r.data.sizeLabel, QString("Bin data size 7"));
    QCOMPARE(r.data.sizeField, QString("00007E3B3C3E7E"));
    QCOMPARE(r.data.encapsulated, QString("001v>khvOP"));
    QCOMPARE(r.abm, QStringList{"!AIABM,1,1,0,000001028,0,06,001v>khvOP,4"});
    QCOMPARE(r.bbm, QStringList{});
    QCOMPARE(r.meb, QStringList{"!AIMEB,1,1,0,0,991234567,06,1,0,000001028,0,C,001v>khvOP,4"});
    // Each line as the page base sends it (with its checksum) is a sentence the parser takes.
    for (const QString& s : r.abm + r.meb)
        QVERIFY(!tstConsole::parsedFields(QString::fromStdString(xNmea0183_ex::appendChecksum(s.toStdString(), false)))
                     .isEmpty());
}

void tst_xCmd_Encapsulated::sentences_data()
{
    QTest::addColumn<Input>("input");
    QTest::addColumn<QStringList>("abm");
    QTest::addColumn<QStringList>("bbm");
    QTest::addColumn<QStringList>("meb");

    // A broadcast has no ABM, and its MEB leaves the destination field empty although the input
    // still holds the default destination.
    QTest::newRow("id-8-broadcast") << withMsg(8) << QStringList{}
                                    << QStringList{"!AIBBM,1,1,0,0,08,001v>khvOP,4"}
                                    << QStringList{"!AIMEB,1,1,0,0,991234567,08,1,0,,0,C,001v>khvOP,4"};
    {
        // Messages 12 and 14 take their payload from the text and not from the hex bytes. "HELLO"
        // is five 6-bit characters, H = 8, E = 5, L = 12, O = 15, which armor to "85<<?" with no
        // fill bits; no application identifier goes before them.
        Input in = withMsg(12);
        in.ascii = "HELLO";
        QTest::newRow("id-12-text") << in << QStringList{"!AIABM,1,1,0,000001028,0,12,85<<?,0"} << QStringList{}
                                    << QStringList{"!AIMEB,1,1,0,0,991234567,12,1,0,000001028,0,C,85<<?,0"};
    }
    // Without text there is nothing to send, yet sentences() still expects composed to be true: an
    // empty payload gives empty lists and is not invalid input.
    QTest::newRow("id-12-without-text") << withMsg(12) << QStringList{} << QStringList{} << QStringList{};
    {
        Input in = withMsg(14);
        in.ascii = "HELLO";
        QTest::newRow("id-14-text-broadcast") << in << QStringList{} << QStringList{"!AIBBM,1,1,0,0,14,85<<?,0"}
                                              << QStringList{"!AIMEB,1,1,0,0,991234567,14,1,0,,0,C,85<<?,0"};
    }
    // Messages 25 and 26 go either way, so both ABM and BBM are made. The MEB carries the
    // destination only if mebDestination is set; this row and the next show the two cases.
    QTest::newRow("id-25-no-meb-destination")
        << withMsg(25) << QStringList{"!AIABM,1,1,0,000001028,0,25,001v>khvOP,4"}
        << QStringList{"!AIBBM,1,1,0,0,25,001v>khvOP,4"}
        << QStringList{"!AIMEB,1,1,0,0,991234567,25,1,0,,0,C,001v>khvOP,4"};
    {
        Input in = withMsg(26);
        in.mebDestination = true;
        QTest::newRow("id-26-meb-destination")
            << in << QStringList{"!AIABM,1,1,0,000001028,0,26,001v>khvOP,4"}
            << QStringList{"!AIBBM,1,1,0,0,26,001v>khvOP,4"}
            << QStringList{"!AIMEB,1,1,0,0,991234567,26,1,0,000001028,0,C,001v>khvOP,4"};
    }
    QTest::newRow("id-70-no-meb") << withMsg(70) << QStringList{"!AIABM,1,1,0,000001028,0,70,001v>khvOP,4"}
                                  << QStringList{"!AIBBM,1,1,0,0,70,001v>khvOP,4"} << QStringList{};
    {
        // Channel -1 is written out in ABM but becomes an empty field in MEB. Short identifiers
        // are padded to nine digits, so "1" goes as 000000001. The message index 7 and the binary
        // flag appear in the MEB alone.
        Input in;
        in.channel = -1;
        in.seqId = 9;
        in.msgIndex = 7;
        in.binaryFlag = true;
        in.destination = "1"; // empty ones and zeros are refused (emptyMmsi)
        in.source = "0";
        QTest::newRow("channel-none-seq-9-short-ids")
            << in << QStringList{"!AIABM,1,1,9,000000001,-1,06,001v>khvOP,4"} << QStringList{}
            << QStringList{"!AIMEB,1,1,9,,000000000,06,7,0,000000001,1,C,001v>khvOP,4"};
    }
    {
        // Behaviour 2 clears the channel in MEB even though one is chosen, while ABM still carries
        // the 3.
        Input in;
        in.channel = 3;
        in.behaviour = 2;
        QTest::newRow("behaviour-2-empties-meb-channel")
            << in << QStringList{"!AIABM,1,1,0,000001028,3,06,001v>khvOP,4"} << QStringList{}
            << QStringList{"!AIMEB,1,1,0,,991234567,06,1,2,000001028,0,C,001v>khvOP,4"};
    }
    {
        // Both sources of bytes have to be off for an empty payload: with the identifier on, an
        // empty editor still gives two bytes, as "dac-1-fi-1" in data_data() shows.
        Input in;
        in.applicationId = false;
        in.hex = "";
        QTest::newRow("no-data-no-sentence") << in << QStringList{} << QStringList{} << QStringList{};
    }
}

void tst_xCmd_Encapsulated::sentences()
{
    QFETCH(Input, input);
    QFETCH(QStringList, abm);
    QFETCH(QStringList, bbm);
    QFETCH(QStringList, meb);
    // The three lists are compared whole, so a row also proves that kinds the message does not
    // have stay empty.
    const auto r = xCmd_Encapsulated::compose(input);
    QVERIFY(r.composed);
    QCOMPARE(r.abm, abm);
    QCOMPARE(r.bbm, bbm);
    QCOMPARE(r.meb, meb);
}

void tst_xCmd_Encapsulated::editors_data()
{
    QTest::addColumn<int>("msgId");
    // An int stands in for an optional bool: 1 and 0 are its values, -1 means that it holds none
    // and the editor keeps its present state.
    QTest::addColumn<int>("asciiReadOnly"); // -1: left as it is
    QTest::addColumn<int>("hexEnabled");

    for (int id : {6, 8})
        QTest::addRow("id-%d-binary", id) << id << 1 << 1;
    for (int id : {12, 14})
        QTest::addRow("id-%d-text", id) << id << 0 << 0;
    // These ids can follow either a text or a binary message, and neither editor may be switched
    // by choosing them.
    for (int id : {25, 26, 70, 71})
        QTest::addRow("id-%d-unchanged", id) << id << -1 << -1;
}

void tst_xCmd_Encapsulated::editors()
{
    QFETCH(int, msgId);
    QFETCH(int, asciiReadOnly);
    QFETCH(int, hexEnabled);
    const auto e = xCmd_Encapsulated::editorsFor(msgId);
    // The optional is tested before it is read; an unset one maps to -1 and so can't be mistaken
    // for false.
    QCOMPARE(e.asciiReadOnly ? int(*e.asciiReadOnly) : -1, asciiReadOnly);
    QCOMPARE(e.hexEnabled ? int(*e.hexEnabled) : -1, hexEnabled);
}

void tst_xCmd_Encapsulated::data_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<bool>("applicationId");
    QTest::addColumn<int>("dac");
    QTest::addColumn<int>("fi");
    QTest::addColumn<QString>("sizeField"); // empty: invalid
    QTest::addColumn<QString>("sizeLabel"); // invalid: a part of the refusal

    // Blanks and a "0x" before a byte are dropped. With the identifier on, two bytes go in front,
    // so two typed bytes count as 4.
    QTest::newRow("prefix-and-blanks") << "0x7E 0x3B" << true << 0 << 0 << "00007E3B" << "Bin data size 4";
    QTest::newRow("identifier-off") << "0x7E 0x3B" << false << 0 << 0 << "7E3B" << "Bin data size 2";
    // The identifier is 16 bits, the DAC in the upper 10 and the FI in the lower 6: 1 * 64 + 1 =
    // 65 = 0x0041. At the limits, 1023 * 64 + 63 = 65535 = 0xFFFF.
    QTest::newRow("dac-1-fi-1") << "" << true << 1 << 1 << "0041" << "Bin data size 2";
    QTest::newRow("dac-and-fi-at-their-limits") << "" << true << 1023 << 63 << "FFFF" << "Bin data size 2";
    // Three digits count as two bytes, but the size field keeps the three digits and shows no
    // added zero.
    QTest::newRow("odd-digits-first-alone") << "7E3" << false << 0 << 0 << "7E3" << "Bin data size 2";
    QTest::newRow("lower-case-digits") << "7e3b" << false << 0 << 0 << "7E3B" << "Bin data size 2";
    // Reading ends at the line break, so the "zz" after it, refused on the first line, does no
    // harm here.
    QTest::newRow("second-line-ignored") << "7E\nzz" << false << 0 << 0 << "7E" << "Bin data size 1";
    // Only the lower-case "0x" is a prefix; the capital X is refused as a stray character and
    // named in the reason. A tab is no blank either, and is named by its code as it can't be seen.
    QTest::newRow("upper-case-prefix") << "0X7E" << true << 0 << 0 << "" << "\"X\"";
    QTest::newRow("tab") << "7E\t3B" << true << 0 << 0 << "" << "\"\\x09\"";
    QTest::newRow("stray-character") << "7E 3G" << true << 0 << 0 << "" << "\"G\"";
    // The limit of 149 bytes includes the identifier, so 147 typed bytes are the most with it on.
    // One more gives the 150 of the next row, and the reason states that total, not the 148 typed.
    QTest::newRow("149-bytes-with-identifier") << hexBytes(147) << true << 0 << 0 << "0000" + hexBytes(147).remove(' ').toUpper()
                                               << "Bin data size 149";
    QTest::newRow("150-bytes-with-identifier") << hexBytes(148) << true << 0 << 0 << "" << "150 bytes";
    QTest::newRow("300-bytes") << hexBytes(300) << false << 0 << 0 << "" << "300 bytes";
}

void tst_xCmd_Encapsulated::data()
{
    QFETCH(QString, editor);
    QFETCH(bool, applicationId);
    QFETCH(int, dac);
    QFETCH(int, fi);
    QFETCH(QString, sizeField);
    QFETCH(QString, sizeLabel);
    const auto d = xCmd_Encapsulated::readData(editor, applicationId, dac, fi);
    // An empty sizeField column marks a row as invalid, so a valid row with no bytes at all can't
    // be expressed in this table.
    QCOMPARE(d.valid, !sizeField.isEmpty());
    QCOMPARE(d.sizeField, sizeField);
    // A refused input has to leave the size label empty and put the reason in refusal; for such
    // rows the sizeLabel column holds the text to look for in that reason.
    if (!d.valid) {
        QCOMPARE(d.encapsulated, QString("invalid"));
        QVERIFY2(d.refusal.contains(sizeLabel), qPrintable(d.refusal));
        QVERIFY(d.sizeLabel.isEmpty());
        return;
    }
    QCOMPARE(d.sizeLabel, sizeLabel);
    QVERIFY(d.refusal.isEmpty());
    // The armored text de-armors to the bytes read.
    std::vector<uint8_t> back(size_t(d.bytes.size()) + 1);
    uint16_t bits = 0;
    // The last argument is 0, so the fill bits are decoded as data: 7 bytes come back from 10
    // characters as 60 bits. The buffer's extra byte leaves room for them, and bits / 8 below
    // drops them again, since 60 / 8 is 7.
    xNmea0183_ex::convertEncapToBin(back.data(), back.size(), &bits, d.encapsulated.toStdString(), 0);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(back.data()), bits / 8), d.bytes);
}

void tst_xCmd_Encapsulated::invalidKeepsPanes()
{
    Input in = withMsg(12);
    in.ascii = "HELLO";
    in.hex = "0X01"; // still read and still deciding, though the editor is disabled
    const auto r = xCmd_Encapsulated::compose(in);
    // composed is what tells this case from a message with nothing to send: the lists are empty in
    // both, but here they say nothing about what the panes should show.
    QVERIFY(!r.composed);
    QVERIFY(r.abm.isEmpty() && r.bbm.isEmpty() && r.meb.isEmpty());
    QCOMPARE(r.data.encapsulated, QString("invalid"));
    QVERIFY(r.data.sizeLabel.isEmpty());
}

// An empty MMSI field refuses the kinds that carry it (it would go as
// 000000000), with the reason; the others still compose.
void tst_xCmd_Encapsulated::emptyMmsi_data()
{
    QTest::addColumn<int>("msgId");
    QTest::addColumn<bool>("mebDestination");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("refused"); // A, B, M: the kinds refused

    // Message 6 needs the destination in ABM and in MEB, so both are refused. The broadcast in the
    // next row carries it nowhere and goes.
    QTest::newRow("addressed-no-destination") << 6 << false << "991234567" << "" << "AM";
    QTest::newRow("broadcast-no-destination") << 8 << false << "991234567" << "" << "";
    // ABM always needs a destination, whatever mebDestination says; that flag only decides whether
    // MEB is refused as well.
    QTest::newRow("msg25-destination-unchecked") << 25 << false << "991234567" << "" << "A";
    QTest::newRow("msg25-destination-checked") << 25 << true << "991234567" << "" << "AM";
    QTest::newRow("no-source") << 14 << false << "" << "1028" << "M";
    // The source is carried by MEB alone. Message 70 has no MEB, so an empty source refuses
    // nothing.
    QTest::newRow("msg70-no-source") << 70 << false << "" << "1028" << "";
    // 000000000 addresses no station: refused as typed; a zero source goes.
    QTest::newRow("zero-destination") << 6 << false << "991234567" << "0" << "AM";
    QTest::newRow("zero-destination-nine-digits") << 12 << false << "991234567" << "000000000" << "AM";
    QTest::newRow("zero-destination-msg25-unchecked") << 25 << false << "991234567" << "0" << "A";
    QTest::newRow("zero-destination-broadcast") << 8 << false << "991234567" << "000000000" << "";
    QTest::newRow("zero-source-goes") << 6 << false << "0" << "1028" << "";
}

void tst_xCmd_Encapsulated::emptyMmsi()
{
    QFETCH(int, msgId);
    QFETCH(bool, mebDestination);
    QFETCH(QString, source);
    QFETCH(QString, destination);
    QFETCH(QString, refused);
    Input in = withMsg(msgId);
    // Gives messages 12 and 14 a payload. Without it their lists would be empty for want of text,
    // and the check on the panes would fail for the wrong reason.
    in.ascii = "HELLO";
    in.mebDestination = mebDestination;
    in.source = source;
    in.destination = destination;
    const auto r = xCmd_Encapsulated::compose(in);
    const std::array<const QStringList*, 3> panes = {&r.abm, &r.bbm, &r.meb};
    // The pointer is read straight away, so a new row needs an id that kindOf() knows.
    const xCmd_Encapsulated::MsgKind* kind = xCmd_Encapsulated::kindOf(msgId);
    const std::array<bool, 3> has = {kind->abm, kind->bbm, kind->meb};
    // Index 0, 1, 2 stands for ABM, BBM, MEB in panes, has and refusals alike, and "ABM"[k] is the
    // letter of that kind in the refused column; the order must stay the same in all four.
    for (int k = 0; k < 3; ++k) {
        const bool isRefused = refused.contains(QLatin1Char("ABM"[k]));
        QCOMPARE(!r.refusals[size_t(k)].isEmpty(), isRefused);
        // A pane may be empty for two reasons, the message lacks the kind or the kind is refused,
        // and only the second may leave a reason behind.
        QCOMPARE(!panes[size_t(k)]->isEmpty(), has[size_t(k)] && !isRefused);
        // With the source empty, the MEB reason has to name the source. Otherwise it names the
        // destination and tells an empty field from one of all zeros.
        if (isRefused)
            QVERIFY2(source.isEmpty() && k == 2 ? r.refusals[size_t(k)].contains("source")
                                                : r.refusals[size_t(k)].contains("destination")
                                                      && r.refusals[size_t(k)].contains(destination.isEmpty() ? "empty" : "all zeros"),
                     qPrintable(r.refusals[size_t(k)]));
    }
}

// A payload longer than a piece: sentences numbered 1..n with the same
// sequential id, pieces of the kind's length, fill bits only in the last.
void tst_xCmd_Encapsulated::pieces_data()
{
    QTest::addColumn<Input>("input");
    QTest::addColumn<char>("kind");
    QTest::addColumn<int>("pieceLength");
    // Position of the payload after splitting at the commas, counting the formatter as 0. ABM has
    // it at 7; BBM lacks the destination and has it at 6; MEB has it at 12.
    QTest::addColumn<int>("pieceField");

    Input in;
    // 149 bytes are 1192 bits, or 199 characters holding 1194. That is past the 117 bytes
    // capacity_data() allows for message 6, so the two tests together expect the sentences to be
    // there beside the refusal; capacity() does not look at the list of a refused kind.
    in.hex = hexBytes(147); // 199 characters with the identifier, 2 fill bits
    in.seqId = 4;
    QTest::newRow("abm-47") << in << 'A' << 47 << 7;
    Input broadcast = in;
    broadcast.msgId = 8;
    QTest::newRow("bbm-57") << broadcast << 'B' << 57 << 6;
    // The MEB piece shrinks with the fields in front of it. A nine-digit destination costs nine
    // characters, 38 against 29, and the channel that behaviour 2 empties gives one back, making
    // 39 and 30.
    QTest::newRow("meb-with-destination-29") << in << 'M' << 29 << 12;
    QTest::newRow("meb-broadcast-38") << broadcast << 'M' << 38 << 12;
    Input stored = in;
    stored.behaviour = 2;
    QTest::newRow("meb-non-volatile-30") << stored << 'M' << 30 << 12;
    Input storedBroadcast = broadcast;
    storedBroadcast.behaviour = 2;
    QTest::newRow("meb-non-volatile-broadcast-39") << storedBroadcast << 'M' << 39 << 12;
}

void tst_xCmd_Encapsulated::pieces()
{
    QFETCH(Input, input);
    QFETCH(char, kind);
    QFETCH(int, pieceLength);
    QFETCH(int, pieceField);
    const auto r = xCmd_Encapsulated::compose(input);
    const QStringList lines = kind == 'A' ? r.abm : kind == 'B' ? r.bbm : r.meb;
    // Rounds up: 199 characters in pieces of 47 make 5 sentences, four full ones and a last one of
    // 199 - 188 = 11.
    const int total = (r.data.encapsulated.size() + pieceLength - 1) / pieceLength;
    QCOMPARE(lines.size(), total);
    QString joined;
    for (int i = 0; i < lines.size(); ++i) {
        // A plain split works because armored text has no comma. The composed lines carry no
        // checksum yet, so the last field is the bare fill count.
        const QStringList f = lines[i].split(',');
        QCOMPARE(f[1], QString::number(total));
        QCOMPARE(f[2], QString::number(i + 1));
        QCOMPARE(f[3], QString::number(input.seqId));
        const QString piece = f[pieceField];
        QCOMPARE(piece.size(), i + 1 < total ? pieceLength : r.data.encapsulated.size() - i * pieceLength);
        // The 2 belongs to the payload of pieces_data(); a row with another number of bytes may
        // need another fill count here.
        QCOMPARE(f.last(), QString(i + 1 < total ? "0" : "2"));
        joined += piece;
    }
    // Joining the pieces in order must give back the whole payload, which catches a character lost
    // or doubled at a cut.
    QCOMPARE(joined, r.data.encapsulated);
}

// What one message carries (five slots, one for message 25), at and one past
// its bound: beyond it the kind is refused with the reason, the others go.
void tst_xCmd_Encapsulated::capacity_data()
{
    QTest::addColumn<int>("msgId");
    QTest::addColumn<bool>("mebDestination");
    QTest::addColumn<int>("size"); // bytes with the identifier, or characters of 12 and 14
    QTest::addColumn<QString>("refused"); // A, B, M: the kinds refused

    // 117 bytes are 936 bits, the same room as the 156 characters of message 12. A broadcast has
    // no address to carry and gains four bytes: 121 against 117, and likewise 16 against 12 for
    // message 25 and 118 against 114 for message 26.
    QTest::newRow("6-117-bytes") << 6 << false << 117 << "";
    QTest::newRow("6-118-bytes") << 6 << false << 118 << "AM";
    QTest::newRow("8-121-bytes") << 8 << false << 121 << "";
    QTest::newRow("8-122-bytes") << 8 << false << 122 << "BM";
    QTest::newRow("12-156-characters") << 12 << false << 156 << "";
    QTest::newRow("12-157-characters") << 12 << false << 157 << "AM";
    QTest::newRow("14-161-characters") << 14 << false << 161 << "";
    QTest::newRow("25-12-bytes") << 25 << true << 12 << "";
    QTest::newRow("25-13-bytes-addressed") << 25 << true << 13 << "AM";
    // ABM is held to the addressed bound even when MEB goes as a broadcast, so 16 bytes refuse A
    // alone and 17 pass the broadcast bound too.
    QTest::newRow("25-16-bytes-broadcast") << 25 << false << 16 << "A";
    QTest::newRow("25-17-bytes") << 25 << false << 17 << "ABM";
    QTest::newRow("70-13-bytes") << 70 << false << 13 << "A";
    QTest::newRow("26-114-bytes") << 26 << true << 114 << "";
    QTest::newRow("26-115-bytes-addressed") << 26 << true << 115 << "AM";
    QTest::newRow("26-118-bytes-broadcast") << 26 << false << 118 << "A";
    // Message 71 has no MEB, so only the two letters can be refused here although the size is over
    // both bounds.
    QTest::newRow("71-119-bytes") << 71 << false << 119 << "AB";
}

void tst_xCmd_Encapsulated::capacity()
{
    QFETCH(int, msgId);
    QFETCH(bool, mebDestination);
    QFETCH(int, size);
    QFETCH(QString, refused);
    Input in = withMsg(msgId);
    in.mebDestination = mebDestination;
    // The size column is the size as the composer counts it: text is one character each, while hex
    // bytes get two more from the identifier, so two fewer are typed.
    if (msgId == 12 || msgId == 14)
        in.ascii = QString(size, QLatin1Char('A'));
    else
        in.hex = hexBytes(size - 2);
    const auto r = xCmd_Encapsulated::compose(in);
    // Too large a message is refused kind by kind; the input itself was read, so composed stays
    // true.
    QVERIFY(r.composed);
    const xCmd_Encapsulated::MsgKind* kind = xCmd_Encapsulated::kindOf(msgId);
    const std::array<bool, 3> has = {kind->abm, kind->bbm, kind->meb};
    for (int k = 0; k < 3; ++k) {
        const QString& why = r.refusals[size_t(k)];
        if (refused.contains(QLatin1Char("ABM"[k]))) {
            // The reason must give the actual size and the bound, in the same unit as the size
            // column.
            QVERIFY2(why.contains(QString::number(size)) && why.contains("at most"), qPrintable(why));
            continue;
        }
        QVERIFY2(why.isEmpty(), qPrintable(why));
        if (has[size_t(k)])
            QVERIFY(!(k == 0 ? r.abm : k == 1 ? r.bbm : r.meb).isEmpty());
    }
}

// The channel's "-1" goes into ABM and BBM one character longer than any
// other channel: a full piece then makes a sentence longer than a line may
// be, and the message fits only in one shorter sentence. At and one past
// that: within it every sentence passes the wire guard, past it the kind is
// refused with the reason. MEB leaves the field empty and keeps its slots.
void tst_xCmd_Encapsulated::sentenceCarriage_data()
{
    QTest::addColumn<int>("msgId");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("size"); // bytes with the identifier, or characters of 12 and 14
    QTest::addColumn<QString>("refused"); // A, B, M: the kinds refused

    // With 47 characters and channel "-1" an ABM sentence is 76 characters up to the end of the
    // payload, then 2 for the fill field, 3 for the checksum and 2 for the line end: 83, one more
    // than the 82 that NMEA 0183 allows. 46 characters just fit.
    QTest::newRow("12-abm-channel-none-46") << 12 << -1 << 46 << "";
    QTest::newRow("12-abm-channel-none-47") << 12 << -1 << 47 << "A";
    // Channel 3 is one character long, so full pieces of 47 fit and the bound is again that of the
    // message.
    QTest::newRow("12-abm-channel-3-156") << 12 << 3 << 156 << "";
    QTest::newRow("14-bbm-channel-none-56") << 14 << -1 << 56 << "";
    QTest::newRow("14-bbm-channel-none-57") << 14 << -1 << 57 << "B";
    // Bytes reach the same bound through the armoring: 34 bytes are 272 bits or 46 characters, 35
    // are 280 bits or 47. For BBM, 42 bytes give 56 characters and 43 give 58, past its 56.
    QTest::newRow("6-abm-channel-none-34-bytes") << 6 << -1 << 34 << "";
    QTest::newRow("6-abm-channel-none-35-bytes") << 6 << -1 << 35 << "A";
    QTest::newRow("8-bbm-channel-none-42-bytes") << 8 << -1 << 42 << "";
    QTest::newRow("8-bbm-channel-none-43-bytes") << 8 << -1 << 43 << "B";
    QTest::newRow("26-abm-channel-none-35-bytes") << 26 << -1 << 35 << "A";
}

void tst_xCmd_Encapsulated::sentenceCarriage()
{
    QFETCH(int, msgId);
    QFETCH(int, channel);
    QFETCH(int, size);
    QFETCH(QString, refused);
    Input in = withMsg(msgId);
    in.channel = channel;
    if (msgId == 12 || msgId == 14)
        in.ascii = QString(size, QLatin1Char('A'));
    else
        in.hex = hexBytes(size - 2);
    const auto r = xCmd_Encapsulated::compose(in);
    QVERIFY(r.composed);
    const std::array<const QStringList*, 3> panes = {&r.abm, &r.bbm, &r.meb};
    for (int k = 0; k < 3; ++k) {
        const QString& why = r.refusals[size_t(k)];
        if (refused.contains(QLatin1Char("ABM"[k]))) {
            // The bound in the reason is expected to be size - 1, so a refused row must be exactly
            // one past the limit.
            QVERIFY2(why.contains(QString::number(size)) && why.contains(QStringLiteral("at most %1").arg(size - 1)),
                     qPrintable(why));
            continue;
        }
        QVERIFY2(why.isEmpty(), qPrintable(why));
        // An index below 0 means that no line was refused. Kinds the message does not have pass as
        // well, their list being empty.
        const xqWidget::xLineRefusal line = xqWidget::firstRefusedLine(*panes[size_t(k)], xqWidget::xSendData_NMEA0183);
        QVERIFY2(line.index < 0, qPrintable(line.line + ": " + line.reason));
    }
}

void tst_xCmd_Encapsulated::testConversions_data()
{
    QTest::addColumn<QString>("encap");
    // Rows with fromBin set read the other way round: bin is what is typed and encap what is
    // expected.
    QTest::addColumn<QString>("bin"); // "-": Bin keeps its text
    QTest::addColumn<bool>("fromBin");

    // Bits short of a byte are filled up with zeros and kept: one character of 6 bits gives a
    // whole byte, and "OP" with 12 bits gives 7E and 00.
    QTest::newRow("encap-0") << "0" << "00" << false;
    QTest::newRow("encap-OP") << "OP" << "7E00" << false;
    QTest::newRow("encap-bad-character") << "0X" << "-" << false;
    QTest::newRow("encap-empty") << "" << "-" << false;
    // 133 characters are 798 bits, 99 bytes of FF and six more ones, which make FC once two zeros
    // fill the byte. Past the size limit the result is the text "invalid", not an absent value as
    // for a bad character.
    QTest::newRow("encap-133-characters") << QString(133, 'w') << QString(198, 'F') + "FC" << false;
    QTest::newRow("encap-140-refused") << QString(140, 'w') << "invalid" << false;
    QTest::newRow("bin-7E") << "OP" << "7E" << true;
    // Unlike readData(), which refuses a stray character, this conversion skips it: "7x e" reads
    // as 7E.
    QTest::newRow("bin-non-hex-skipped") << "OP" << "7x e" << true;
    // 149 bytes are 1192 bits: 198 characters hold 1188, and the last four ones with two fill
    // zeros make 60, armored as "t".
    QTest::newRow("bin-149-bytes") << QString(198, 'w') + "t" << QString(298, 'F') << true;
    QTest::newRow("bin-150-refused") << "invalid" << QString(300, 'F') << true;
    QTest::newRow("bin-300-refused") << "invalid" << QString(600, '0') << true;
}

void tst_xCmd_Encapsulated::testConversions()
{
    QFETCH(QString, encap);
    QFETCH(QString, bin);
    QFETCH(bool, fromBin);
    if (fromBin) {
        QCOMPARE(xCmd_Encapsulated::binToEncap(bin), encap);
        return;
    }
    const auto got = xCmd_Encapsulated::encapToBin(encap);
    // encapToBin() returns no value when Bin should keep its text; "-" can stand for that since no
    // hex output contains it.
    QCOMPARE(got.value_or("-"), bin);
}

// Runs the slots without an application object, so nothing tested here may create a widget or need
// an event loop.
QTEST_APPLESS_MAIN(tst_xCmd_Encapsulated)
#include "tst_xCmd_Encapsulated.moc"
