/*
 * Tests the line parser xNmea0183 for its verdict on a line, the fields it cuts, the formatter and
 * data type it finds, and the tag block before the sentence. A line goes in through
 * processLineData, which leaves the fields as strings, or processLineViews, which leaves them as
 * views into the caller's text. A parser holds the result of its last line until the next call, so
 * several tests feed one parser line after line to see that nothing is carried over. The closing
 * test runs whole log files and compares totals.
 */
#include "nmea/xNmea0183.h"
#include "nmea/xNmea0183_ex.h"

#include <QFile>
#include <QMap>
#include <QtTest>

using TypeCounts = QMap<int, int>;

namespace {

// A row's sentence with its checksum (tested on its own in tst_xNmea0183_ex).
QByteArray withChecksum(const QByteArray& body, bool crlf = true)
{
    // The checksum is the XOR of the characters between the start character and the '*', hence the
    // substr(1). For $AIAIQ,VER the two AI pairs cancel out and the rest gives 3C. A value below
    // 16 has one hex digit and is padded, as 5 becomes 05, because the parser refuses a sentence
    // with a single digit.
    const int cs = xNmea0183_ex::checksum(std::string_view(body.constData(), size_t(body.size())).substr(1));
    QByteArray out = body + '*' + QByteArray::number(cs, 16).rightJustified(2, '0').toUpper();
    return crlf ? out + "\r\n" : out;
}

QStringList toQt(const std::vector<std::string>& v)
{
    // Latin-1 turns each byte into one character, and the size is passed along, so high bytes and
    // NULs in a field reach the comparison unchanged.
    QStringList out;
    for (const auto& s : v)
        out << QString::fromLatin1(s.data(), int(s.size()));
    return out;
}

// The fields of the parser's last line, cut as views.
QStringList viewTexts(const xNmea0183& parser)
{
    // The views point into the text given to processLineViews, so that text must still exist when
    // this is called; the copies made here are independent of it.
    QStringList out;
    for (std::string_view f : parser.fieldViews())
        out << QString::fromLatin1(f.data(), int(f.size()));
    return out;
}

} // namespace

class tst_xNmea0183 : public QObject
{
    Q_OBJECT
private slots:
    void classify_data();
    void classify();
    void textAfterChecksum_data();
    void textAfterChecksum();
    void tagBlock_data();
    void tagBlock();
    void fieldEndsAtEveryPlace_data();
    void fieldEndsAtEveryPlace();
    void parserIsReusedAcrossLines();
    void fieldsOverTheLineBefore_data();
    void fieldsOverTheLineBefore();
    void formatterTables();
    void realLogs_data();
    void realLogs();
};

void tst_xNmea0183::classify_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("formatter");
    // The numbers are those of the tables checked in formatterTables. A formatter found in no
    // table gives 0, and so does a refused line, which is why valid is a column of its own.
    QTest::addColumn<int>("dataType");

    const QByteArray rmc = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W";
    const QStringList rmcFields = {"$GPRMC", "123519", "A", "4807.038", "N", "01131.000", "E",
                                   "022.4", "084.4", "230394", "003.1", "W"};
    QTest::newRow("nine-chars-or-fewer") << QByteArray("$GPAA*\r\n") << false << QStringList() << "" << 0;
    QTest::newRow("rmc-without-line-end-taken") << withChecksum(rmc, false) << true << rmcFields << "RMC" << 3;
    QTest::newRow("rmc-gnss") << withChecksum(rmc) << true << rmcFields << "RMC" << 3;
    QTest::newRow("rmc-bad-checksum") << QByteArray(rmc + "*00\r\n") << false << QStringList() << "" << 0;
    // An query has Q as the last letter of its address and is reported as "__Q", with type 0. The
    // VER it asks for does not choose the type, although VER has type 2 in the standard table.
    QTest::newRow("checksum-lower-case") << QByteArray("$AIAIQ,VER*3c\r\n") << true << QStringList{"$AIAIQ", "VER"}
                                         << "__Q" << 0;
    // A comma always opens another field, even right before the '*': eight commas give nine
    // fields, the last six of them empty.
    QTest::newRow("pdbg-proprietary") << QByteArray("$PDBG,163,0,,,,,,*15\r\n") << true
                                      << QStringList{"$PDBG", "163", "0", "", "", "", "", "", ""} << "DBG" << 1;
    // "$GPGP,," has checksum 00; a non-hex digit must not read as 0.
    QTest::newRow("checksum-00") << QByteArray("$GPGP,,*00\r\n") << true << QStringList{"$GPGP", "", ""}
                                 << "GP," << 0;
    QTest::newRow("checksum-G0-refused") << QByteArray("$GPGP,,*G0\r\n") << false << QStringList() << "" << 0;
    QTest::newRow("checksum-0G-refused") << QByteArray("$GPGP,,*0G\r\n") << false << QStringList() << "" << 0;
    // The checksum is right here. The line is refused because without a comma it has only one
    // field.
    QTest::newRow("no-comma-one-field") << withChecksum("$GPRMCXYZ") << false << QStringList() << "" << 0;
    // The characters sum to 48, not 4A, and the second line end must not hide that.
    QTest::newRow("wrong-checksum-then-extra-line-end") << QByteArray("$GPRMC,1,2*4A\r\n\r\n") << false
                                                        << QStringList() << "" << 0;
    QTest::newRow("no-start-character") << QByteArray("GPRMC,1,2,3*00\r\n") << false << QStringList() << "" << 0;
    QTest::newRow("vdm-seven-fields")
        << withChecksum("!AIVDM,1,1,,A,15M67FC000G?ufbE`FepT@3n00Sa,0") << true
        << QStringList{"!AIVDM", "1", "1", "", "A", "15M67FC000G?ufbE`FepT@3n00Sa", "0"} << "VDM" << 4;
    QTest::newRow("query") << QByteArray("$AIAIQ,VER*3C\r\n") << true << QStringList{"$AIAIQ", "VER"} << "__Q"
                           << 0;
    QTest::newRow("pzrn-proprietary") << withChecksum("$PZRN,R,AIS,8001,0,123,,") << true
                                      << QStringList{"$PZRN", "R", "AIS", "8001", "0", "123", "", ""} << "ZRN"
                                      << 1;
    QTest::newRow("aitxt-common") << withChecksum("$AITXT,01,01,21,Hello") << true
                                  << QStringList{"$AITXT", "01", "01", "21", "Hello"} << "TXT" << 2;
    // TXT is in both tables. The P after the start character sends the search to the proprietary
    // one first, giving 1 where $AITXT gives 2.
    QTest::newRow("ptxt-proprietary") << withChecksum("$PTXT,hello,world") << true
                                      << QStringList{"$PTXT", "hello", "world"} << "TXT" << 1;
    // VDM is missing from the proprietary table, so the search goes on in the standard one and
    // finds 4.
    QTest::newRow("proprietary-not-in-list-uses-standard")
        << withChecksum("$PVDM,1,1,,A,abc,0") << true << QStringList{"$PVDM", "1", "1", "", "A", "abc", "0"}
        << "VDM" << 4;
    QTest::newRow("unknown-formatter") << withChecksum("$GPVTG,054.7,T,034.4,M") << true
                                       << QStringList{"$GPVTG", "054.7", "T", "034.4", "M"} << "VTG" << 0;
    QTest::newRow("aton-aid") << withChecksum("$AIAID,R,123456789,0,1") << true
                              << QStringList{"$AIAID", "R", "123456789", "0", "1"} << "AID" << 6;
    QTest::newRow("tagblock-config-cpc") << withChecksum("$AICPC,R,1,1,0") << true
                                         << QStringList{"$AICPC", "R", "1", "1", "0"} << "CPC" << 7;
    QTest::newRow("classb-ssd") << withChecksum("$AISSD,CALL,NAME,1,2,3,4,0,AI") << true
                                << QStringList{"$AISSD", "CALL", "NAME", "1", "2", "3", "4", "0", "AI"} << "SSD"
                                << 5;
    // The octal escape takes at most three digits, so \0002 is a NUL followed by the character 2.
    // The length 12 is needed because a QByteArray made from the bare literal would end at the
    // NUL. The parser cuts there as at a comma, giving 1 and 2 as separate fields.
    QTest::newRow("nul-ends-a-field") << withChecksum(QByteArray("$GPGGA,1\0002,3", 12)) << true
                                      << QStringList{"$GPGGA", "1", "2", "3"} << "GGA" << 3;
    QTest::newRow("only-start-and-crlf") << QByteArray("$\r\n") << false << QStringList() << "" << 0;
    QTest::newRow("truncated-after-star") << QByteArray("$GPGGA,1,2,3*\r\n") << false << QStringList() << ""
                                          << 0;
    // The bytes above 127 go into the checksum and come out in the field as they were. The t ends
    // the hex escape before it, as it is no hex digit.
    QTest::newRow("high-bytes-in-field") << withChecksum("$GPTXT,\xC3\xA9t\xC3\xA9") << true
                                         << QStringList{"$GPTXT", QString::fromLatin1("\xC3\xA9t\xC3\xA9")} << "TXT"
                                         << 2;
}

void tst_xNmea0183::classify()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, valid);
    QFETCH(QStringList, fields);
    QFETCH(QString, formatter);
    QFETCH(int, dataType);

    xNmea0183 parser;
    parser.processLineData(line.toStdString());
    QCOMPARE(parser.isValid(), valid);
    const xNmea0183_Data data = parser.getNmea0183Data();
    QStringList got;
    for (const auto& f : data.m_Fields)
        got << QString::fromLatin1(f.data(), int(f.size()));
    QCOMPARE(got, fields);
    // getFields is compared for valid lines only; for a refused line the check above has already
    // shown that the data holds no fields.
    if (valid)
        QCOMPARE(toQt(parser.getFields()), got);
    QCOMPARE(QString::fromStdString(data.getFormatter()), formatter);
    QCOMPARE(data.getDataType(), dataType);

    // The same line cut into views of its text only: the same verdict and
    // fields, no copies in the result.
    const std::string text = line.toStdString();
    xNmea0183 views;
    views.processLineViews(text);
    QCOMPARE(views.isValid(), valid);
    QCOMPARE(viewTexts(views), fields);
    QVERIFY(views.data().m_Fields.empty());
    QCOMPARE(QString::fromStdString(views.data().getFormatter()), formatter);
    QCOMPARE(views.data().getDataType(), dataType);

    // One parser for every row in turn, as for a stream of lines: what the
    // lines before left (a standard "TXT" before a proprietary one) changes
    // nothing.
    static xNmea0183 stream;
    // The parser is static, so it lives on from one call of this function to the next, and each
    // row meets whatever the row before left in it. The row "ptxt-proprietary" follows
    // "aitxt-common" for this reason: the same formatter has to change from type 2 to type 1.
    stream.processLineViews(text);
    QCOMPARE(stream.isValid(), valid);
    QCOMPARE(QString::fromStdString(stream.data().getFormatter()), formatter);
    QCOMPARE(stream.data().getDataType(), dataType);
}

void tst_xNmea0183::textAfterChecksum_data()
{
    QTest::addColumn<QByteArray>("bare");   // the sentence as the device framed it
    QTest::addColumn<QByteArray>("suffix"); // what follows its two checksum digits
    QTest::addColumn<bool>("valid");

    const QByteArray vdm = "!AIVDM,1,1,,A,15B4FT5000JRP>PE6E68Nbkl0PS5,0*70";
    const QByteArray vdm6 = "!AIVDM,1,1,,A,6Ewg=<5<S?Ko:8T,2*51";
    const QByteArray rmc = withChecksum("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W", false);
    // Real receiver and shore-feed lines.
    QTest::newRow("receiver-id-and-time") << vdm << QByteArray(",b003669794,1272412827\r\n") << true;
    QTest::newRow("signal-slot-time-fields")
        << vdm6 << QByteArray(",d-128,S2207,t002758.00,T58.8605434,r09SCHA1,1272414480\r\n") << true;
    QTest::newRow("trailing-blanks") << rmc << QByteArray("   \r\n") << true;
    // The suffix is a backslash, r, a backslash and n as four plain characters, followed by one
    // real line feed.
    QTest::newRow("line-end-as-text") << rmc << QByteArray("\\r\\n\n") << true;
    QTest::newRow("lf-only") << vdm << QByteArray("\n") << true;
    QTest::newRow("cr-only") << vdm << QByteArray("\r") << true;
    QTest::newRow("nothing-after") << vdm << QByteArray() << true;
    // The first '*' ends the sentence; the second one and its 99 are part of the appended text.
    QTest::newRow("star-in-appended-text") << vdm << QByteArray(",x*99\r\n") << true;
    QByteArray wrong = vdm;
    // The last digit of *70 becomes 1, so the sentence claims 71 while its text still sums to 70.
    wrong[wrong.size() - 1] = '1';
    QTest::newRow("wrong-checksum-with-fields-refused") << wrong << QByteArray(",b003669794,1272412827\r\n") << false;
    // Cutting one character leaves *7, and a single digit is not read as 07.
    QTest::newRow("one-checksum-digit-refused") << vdm.left(vdm.size() - 1) << QByteArray() << false;
}

// Whatever follows the checksum, a sentence with a good checksum is taken
// with exactly the fields of the bare sentence; a bad checksum still refuses it.
void tst_xNmea0183::textAfterChecksum()
{
    QFETCH(QByteArray, bare);
    QFETCH(QByteArray, suffix);
    QFETCH(bool, valid);

    xNmea0183 reference;
    reference.processLineData((bare + "\r\n").toStdString());
    xNmea0183 parser;
    parser.processLineData((bare + suffix).toStdString());
    QCOMPARE(parser.isValid(), valid);
    if (!valid)
        return;
    // Without this check two refused lines would compare as equal, both with no fields.
    QVERIFY(reference.isValid());
    QCOMPARE(toQt(parser.getNmea0183Data().m_Fields), toQt(reference.getNmea0183Data().m_Fields));
    QCOMPARE(parser.getNmea0183Data().getFormatter(), reference.getNmea0183Data().getFormatter());
    QCOMPARE(parser.getNmea0183Data().getDataType(), reference.getNmea0183Data().getDataType());
}

void tst_xNmea0183::tagBlock_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("unixTime");
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("group");

    // Most rows write *00 after the tag block whatever its text, and they are taken all the same:
    // s:ABC,c:123 would sum to 4C. The verdict in this table rests on the checksum of the sentence
    // alone.
    const QByteArray vdm = withChecksum("!AIVDM,1,1,,B,13F?Vv700<DJuLEtvep`iToV0<00,0");
    // An absent number reads as -1 and an absent source as an empty text, so those values in a row
    // mean that the tag did not supply them.
    QTest::newRow("source-and-time") << QByteArray("\\s:ABC,c:123*00\\" + vdm) << true << qint64(123) << "ABC" << -1
                                     << -1 << -1;
    QTest::newRow("no-tag") << vdm << true << qint64(-1) << "" << -1 << -1 << -1;
    // A time is one only whole: read up to the letter, it would be a time
    // the line never carried.
    QTest::newRow("time-with-trailing-letters") << QByteArray("\\c:12x*00\\" + vdm) << true << qint64(-1) << "" << -1
                                                << -1 << -1;
    QTest::newRow("time-without-digits") << QByteArray("\\c:x*00\\" + vdm) << true << qint64(-1) << "" << -1 << -1
                                         << -1;
    // 4102444800 is above 2147483647, the largest signed 32-bit number, so the time must be kept
    // in 64 bits.
    QTest::newRow("time-after-2038") << QByteArray("\\c:4102444800*00\\" + vdm) << true << qint64(4102444800LL)
                                     << "" << -1 << -1 << -1;
    // The number is kept as it came; a time in milliseconds is not scaled down to seconds.
    QTest::newRow("time-in-milliseconds") << QByteArray("\\c:1418169601123*00\\" + vdm) << true
                                          << qint64(1418169601123LL) << "" << -1 << -1 << -1;
    // Twenty nines exceed 9223372036854775807, the largest signed 64-bit number. The time is then
    // absent, neither cut short nor set to the limit.
    QTest::newRow("time-beyond-64-bits-absent") << QByteArray("\\c:99999999999999999999*00\\" + vdm) << true
                                                << qint64(-1) << "" << -1 << -1 << -1;
    // The three parts are the sentence's number, the total and the group's id, in this order.
    QTest::newRow("group-single-digits") << QByteArray("\\g:1-2-3*00\\" + vdm) << true << qint64(-1) << "" << 1 << 2
                                         << 3;
    QTest::newRow("group-two-numbers") << QByteArray("\\g:1-2*00\\" + vdm) << true << qint64(-1) << "" << 1 << 2
                                       << -1;
    QTest::newRow("group-multi-digit") << QByteArray("\\g:10-12-5*00\\" + vdm) << true << qint64(-1) << "" << 10
                                       << 12 << 5;
    // Each part is read by itself: the total does not fit into 32 bits and becomes -1, while the 1
    // before it and the 3 after it are kept.
    QTest::newRow("group-number-beyond-32-bits-absent") << QByteArray("\\g:1-99999999999-3*00\\" + vdm) << true
                                                        << qint64(-1) << "" << 1 << -1 << 3;
    QTest::newRow("group-unreadable") << QByteArray("\\g:a-b-c*00\\" + vdm) << true << qint64(-1) << "" << -1 << -1
                                      << -1;
    QTest::newRow("real-orbcomm")
        << QByteArray("\\g:1-2-1604,s:rORBCOMM008,c:1418169601,T:2014-12-10 00.00.01*37\\"
                      "!AIVDM,2,1,6,A,53@o0E000001Q0CG37U8u<Tp4q@D00000000000018330400000000000000,0*63\r\n")
        << true << qint64(1418169601) << "rORBCOMM008" << 1 << 2 << 1604;
    QTest::newRow("tag-without-checksum-keeps-backslash")
        << QByteArray("\\s:ABC,c:77\\" + vdm) << true << qint64(77) << "ABC" << -1 << -1 << -1;
    // With no '*' in the tag, the closing backslash ends the last value: the source is ABC,
    // without the backslash.
    QTest::newRow("tag-without-checksum-source-last")
        << QByteArray("\\c:77,s:ABC\\" + vdm) << true << qint64(77) << "ABC" << -1 << -1 << -1;
    QTest::newRow("text-between-tag-and-start-dropped")
        << QByteArray("\\c:5*00\\junk" + vdm) << true << qint64(5) << "" << -1 << -1 << -1;
    // Reading stops at the first tag. The time stays 5 rather than 9, and the source X of the
    // second tag does not fill the empty one.
    QTest::newRow("second-tag-ignored") << QByteArray("\\c:5*00\\\\c:9,s:X*00\\" + vdm) << true << qint64(5) << ""
                                        << -1 << -1 << -1;
    // The sentence fails on its checksum, but the tag was read before it and keeps its values. A
    // caller that uses the tag data therefore has to look at isValid separately.
    QTest::newRow("failed-sentence-keeps-tag") << QByteArray("\\c:42,s:S1*00\\!AIVDM,1,1,,B,abc,0*00\r\n") << false
                                               << qint64(42) << "S1" << -1 << -1 << -1;
}

void tst_xNmea0183::tagBlock()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, valid);
    QFETCH(qint64, unixTime);
    QFETCH(QString, source);
    QFETCH(int, number);
    QFETCH(int, total);
    QFETCH(int, group);

    xNmea0183 parser;
    parser.processLineData(line.toStdString());
    QCOMPARE(parser.isValid(), valid);
    const xNmea0183_Data data = parser.getNmea0183Data();
    QCOMPARE(qint64(data.m_TagBlockData.m_UnixTime), unixTime);
    QCOMPARE(QString::fromStdString(data.m_TagBlockData.m_Source), source);
    QCOMPARE(data.m_TagBlockData.m_SentenceNumber, number);
    QCOMPARE(data.m_TagBlockData.m_SentenceTotal, total);
    QCOMPARE(data.m_TagBlockData.m_GroupId, group);
    if (valid) {
        QCOMPARE(data.m_Fields.front(), std::string("!AIVDM"));
        QCOMPARE(data.getDataType(), 4);
    }
}

void tst_xNmea0183::fieldEndsAtEveryPlace_data()
{
    // Commas, a NUL and a changed character at every place of the text, so
    // that each falls at each position of whatever blocks the parser reads.
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QStringList>("fields");
    // Each step makes the second field one character longer and moves all that follows by one
    // place: the second comma stands at index 7 + n. Twenty steps in a row take it through every
    // offset of an 8-byte or 16-byte block.
    for (int n = 0; n < 20; ++n) {
        const QByteArray x(n, 'x');
        const QByteArray body = "$GPTXT," + x + ",yy" + QByteArray(1, '\0') + "z,";
        const QStringList fields{"$GPTXT", QString::fromLatin1(x), "yy", "z", ""};
        const QByteArray line = withChecksum(body);
        QTest::newRow(qPrintable(QStringLiteral("fields-%1").arg(n))) << line << true << fields;
        // Commas, NULs and another '*' after the checksum are no fields, wherever the '*' falls.
        const QByteArray appended = withChecksum(body, false) + ",b00366" + QByteArray(1, '\0') + "9794*00,,\r\n";
        QTest::newRow(qPrintable(QStringLiteral("text-after-checksum-%1").arg(n))) << appended << true << fields;
        QByteArray changed = line;
        // The body has 13 + n characters, so the index is always 1 + n: past the start character
        // and before the '*'. Flipping one bit of one character always changes an XOR checksum, so
        // the old digits no longer fit.
        changed[1 + n % (body.size() - 1)] = changed[1 + n % (body.size() - 1)] ^ 0x20;
        QTest::newRow(qPrintable(QStringLiteral("changed-%1").arg(n))) << changed << false << QStringList();
    }
}

void tst_xNmea0183::fieldEndsAtEveryPlace()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, valid);
    QFETCH(QStringList, fields);
    // The text needs a name of its own, since the views read further down point into it; a
    // temporary would be gone by then.
    const std::string text = line.toStdString();
    xNmea0183 parser;
    parser.processLineViews(text);
    QCOMPARE(parser.isValid(), valid);
    QCOMPARE(viewTexts(parser), fields);
}

void tst_xNmea0183::parserIsReusedAcrossLines()
{
    // Nothing of a longer, tagged, valid line may survive into the next one.
    xNmea0183 parser;
    // This line has seven fields, a group, a source and a time. The next has three fields and no
    // tag, so anything left over would show up as an extra field or as tag data that differs from
    // a fresh object.
    parser.processLineData(
        ("\\g:1-2-3,s:X,c:9*00\\" + withChecksum("!AIVDM,1,1,,A,15M67FC000G?ufbE`FepT@3n00Sa,0")).toStdString());
    QVERIFY(parser.isValid());
    parser.processLineData(withChecksum("$GPGLL,4916.45,N").toStdString());
    QVERIFY(parser.isValid());
    xNmea0183_Data data = parser.getNmea0183Data();
    QCOMPARE(data.m_Fields, (std::vector<std::string>{"$GPGLL", "4916.45", "N"}));
    QCOMPARE(data.m_TagBlockData, xNmea0183_TagBlockData());
    QCOMPARE(parser.getFields(), data.m_Fields);
    QVERIFY(!parser.m_IsProprietary);
    // More fields than the line before: the kept strings and new ones.
    parser.processLineData(withChecksum("!AIVDM,1,1,,B,13u?etPv2;0n:dDPwUM1U1Cb069D,0").toStdString());
    QCOMPARE(parser.getNmea0183Data().m_Fields,
             (std::vector<std::string>{"!AIVDM", "1", "1", "", "B", "13u?etPv2;0n:dDPwUM1U1Cb069D", "0"}));

    // A refused line must also clear the result: the data equals a newly made object, not the
    // valid sentence before it.
    parser.processLineData("garbage line\r\n");
    QVERIFY(!parser.isValid());
    QCOMPARE(parser.getNmea0183Data(), xNmea0183_Data());
    QVERIFY(parser.getFields().empty());
}

void tst_xNmea0183::fieldsOverTheLineBefore_data()
{
    // The second line's fields are written over the first one's strings:
    // fields of the same length, of another length, empty ones and the last
    // field before the '*' must all read as the second line has them.
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QStringList>("fields");
    const QByteArray vdm = "!AIVDM,1,1,,A,15M67FC000G?ufbE`FepT@3n00Sa,0";
    // Equal lengths are the hard case for strings that are reused: a field left unwritten by
    // mistake could not be told by its size, only by its text.
    QTest::newRow("same-lengths-new-texts")
        << vdm << QByteArray("!AIVDO,2,2,7,B,13u?etPv2;0n:dDPwUM1U1Cb069D,2")
        << QStringList{"!AIVDO", "2", "2", "7", "B", "13u?etPv2;0n:dDPwUM1U1Cb069D", "2"};
    QTest::newRow("empty-fields-filled-and-emptied")
        << vdm << QByteArray("!AIVDM,,1,3,,15M67FC000G?ufbE`FepT@3n00Sa,")
        << QStringList{"!AIVDM", "", "1", "3", "", "15M67FC000G?ufbE`FepT@3n00Sa", ""};
    QTest::newRow("longer-and-shorter") << vdm << QByteArray("!AIVDM,12,1,,AB,5,0")
                                        << QStringList{"!AIVDM", "12", "1", "", "AB", "5", "0"};
    QTest::newRow("fewer-fields") << vdm << QByteArray("!AIVDM,1,1") << QStringList{"!AIVDM", "1", "1"};
    QTest::newRow("more-fields") << QByteArray("$GPGLL,4916.45,N") << vdm
                                 << QStringList{"!AIVDM", "1", "1", "", "A", "15M67FC000G?ufbE`FepT@3n00Sa", "0"};
    QTest::newRow("last-field-same-length") << QByteArray("$GPTXT,01,01,02,ab") << QByteArray("$GPTXT,01,01,02,cd")
                                            << QStringList{"$GPTXT", "01", "01", "02", "cd"};
    QTest::newRow("last-field-emptied") << QByteArray("$GPTXT,01,01,02,ab") << QByteArray("$GPTXT,01,01,02,")
                                        << QStringList{"$GPTXT", "01", "01", "02", ""};
}

void tst_xNmea0183::fieldsOverTheLineBefore()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, line);
    QFETCH(QStringList, fields);
    xNmea0183 parser;
    parser.processLineData(withChecksum(before).toStdString());
    // The first line has to be valid, or there would be no old fields for the second one to
    // overwrite.
    QVERIFY(parser.isValid());
    parser.processLineData(withChecksum(line).toStdString());
    QVERIFY(parser.isValid());
    QCOMPARE(toQt(parser.data().m_Fields), fields);
    QCOMPARE(toQt(parser.getFields()), fields);
}

void tst_xNmea0183::formatterTables()
{
    xNmea0183 parser;
    // "TXT" stands in both tables; the proprietary one only counts for "$P" sentences.
    QCOMPARE(parser.m_PropFmtMap.at("TXT"), 1);
    QCOMPARE(parser.m_StdFmtMap.at("TXT"), 2);
    const QMap<QString, int> expected = {
        {"AAR", 6}, {"ACE", 6}, {"ACF", 6}, {"ACG", 6}, {"AID", 6}, {"CBR", 6}, {"MEB", 6}, {"RMC", 3},
        {"GGA", 3}, {"GSA", 3}, {"GSV", 3}, {"GLL", 3}, {"CPC", 7}, {"CPD", 7}, {"CPG", 7}, {"CPN", 7},
        {"CPR", 7}, {"CPS", 7}, {"CPT", 7}, {"TBR", 7}, {"TBS", 7}, {"VER", 2}, {"CEK", 2}, {"AKE", 2},
        {"SPO", 2}, {"ALR", 2}, {"TXT", 2}, {"VDO", 4}, {"VDM", 4}, {"VSI", 4}, {"SSD", 5}, {"VSD", 5}};
    // The equal size together with the lookup of every key below proves that the tables match: an
    // added formatter fails here, a missing or changed one in the loop. A new formatter needs its
    // entry in this list.
    QCOMPARE(int(parser.m_StdFmtMap.size()), expected.size());
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QCOMPARE(parser.m_StdFmtMap.at(it.key().toStdString()), it.value());
    QCOMPARE(int(parser.m_PropFmtMap.size()), 6);

    // The first insertion of a key wins.
    xFmtTable table;
    // BBB comes first with 1 and then again with 2, and it stays 1; CCC is new in the second call
    // and gets 2.
    xNmea0183_ex::initFmtTable(table, std::vector<std::string>{"AAA", "BBB"}, 1);
    const char* const more[] = {"BBB", "CCC", ""};
    xNmea0183_ex::initFmtTable(table, more, 2);
    QCOMPARE(table.at("BBB"), 1);
    QCOMPARE(table.at("CCC"), 2);
}

void tst_xNmea0183::realLogs_data()
{
    // Figures from an independent script; see tests/data/nmea/README.md.
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("valid");
    QTest::addColumn<TypeCounts>("byType");
    // Lines less valid gives the refused ones, here 345 - 263 = 82. The counts by type cover the
    // valid lines only and add up to their number, as 164 + 1149 + 183 = 1496 for the transponder
    // log.
    QTest::newRow("all-types-trailing-fields") << "all-types.aivdm" << 345 << 263 << QMap<int, int>{{4, 263}};
    QTest::newRow("classb") << "classb-msg18-24-27.log" << 280 << 276 << QMap<int, int>{{4, 276}};
    QTest::newRow("receiver") << "receiver-mixed-with-empty-payloads.txt" << 898 << 898 << QMap<int, int>{{4, 898}};
    QTest::newRow("sixbit") << "sixbit-text-edge-cases.log" << 28 << 20 << QMap<int, int>{{4, 20}};
    QTest::newRow("tagblock") << "tagblock-grouped.nmea" << 5 << 5 << QMap<int, int>{{4, 5}};
    QTest::newRow("transponder") << "transponder-ais-gnss.log" << 1500 << 1496
                                 << QMap<int, int>{{0, 164}, {3, 1149}, {4, 183}};
}

void tst_xNmea0183::realLogs()
{
    QFETCH(QString, file);
    QFETCH(int, lines);
    QFETCH(int, valid);
    // The alias is needed because QFETCH is a macro: the comma in QMap<int, int> would split it
    // into two arguments.
    QFETCH(TypeCounts, byType);

    QFile f(QStringLiteral(ZARN_TEST_DATA_DIR "/nmea/") + file);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
    xNmea0183 parser;
    int count = 0, ok = 0;
    QMap<int, int> got;
    while (!f.atEnd()) {
        QByteArray line = f.readLine();
        // Whatever line end the log has, one CR LF takes its place, including on a last line that
        // had none. A blank line becomes a bare CR LF and still counts in the number of lines.
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        line += "\r\n";
        ++count;
        parser.processLineData(line.toStdString());
        if (parser.isValid()) {
            ++ok;
            ++got[parser.getNmea0183Data().getDataType()];
        }
    }
    QCOMPARE(count, lines);
    QCOMPARE(ok, valid);
    // Only types that occurred have an entry, so a type missing from the row fails the comparison
    // just as a wrong count does.
    QCOMPARE(got, byType);
}

// The macro supplies a main without an application object, which is enough as nothing here needs
// an event loop. The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be
// included after it.
QTEST_APPLESS_MAIN(tst_xNmea0183)
#include "tst_xNmea0183.moc"
