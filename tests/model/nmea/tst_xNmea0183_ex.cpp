/*
 * Runs the sentence functions of xNmea0183_ex, and the de-armoring of xAisMsg_ex, on fixed inputs
 * and compares what comes back with results written out as literals. Each table slot, named with
 * _data, declares typed columns and fills rows; the slot of the same name without that ending
 * fetches one row by column name and makes the comparisons, so both must agree on names and types.
 * The last test has no table: it armors generated bytes, de-armors them and expects the same bytes
 * again. Slots and rows share no state, so their order does not matter.
 */
#include "nmea/xAisMsg_ex.h"
#include "nmea/xNmea0183_ex.h"

#include <QtTest>

#include <QRandomGenerator>

#include <climits>

// Qt Test finds tests through the meta-object, so a test has to be a private slot here. For each
// it looks for a slot of the same name plus _data, runs that first and then calls the test once
// per row. Renaming only one of a pair leaves the test without its columns, and QFETCH fails.
// armorRoundTrip has no partner and runs once.
class tst_xNmea0183_ex : public QObject
{
    Q_OBJECT
private slots:
    void checksum_data();
    void checksum();
    void appendChecksum_data();
    void appendChecksum();
    void getPosition_data();
    void getPosition();
    void formatPos_data();
    void formatPos();
    void fixedFields_data();
    void fixedFields();
    void utcTime_data();
    void utcTime();
    void parseNumbers_data();
    void parseNumbers();
    void sentenceSafeText_data();
    void sentenceSafeText();
    void escapedText_data();
    void escapedText();
    void armor_data();
    void armor();
    void dearmor_data();
    void dearmor();
    void armorRoundTrip();
};

void tst_xNmea0183_ex::checksum_data()
{
    // The expected sums are worked out by hand, not by the code under test.
    QTest::addColumn<QByteArray>("sentence");
    // The sum is the exclusive or of the bytes between the start character and the star, or the
    // end of the text if there is no star. The rows without any such byte expect 0.
    QTest::addColumn<int>("expected");
    QTest::newRow("empty") << QByteArray() << 0x00;
    QTest::newRow("start-only") << QByteArray("$") << 0x00;
    QTest::newRow("empty-body-with-star") << QByteArray("$*") << 0x00;
    QTest::newRow("dollar-without-star") << QByteArray("$AIAIQ,VER") << 0x3C;
    QTest::newRow("dollar-with-star-ignores-rest") << QByteArray("$AIAIQ,VER*99\r\n") << 0x3C;
    // Longer than sixteen and no multiple of eight: every step of the sum.
    QTest::newRow("bang-without-star") << QByteArray("!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0") << 0x24;
    // The digits after the star say 23 and the expected sum is still 24: what follows the star is
    // neither summed nor taken as the answer.
    QTest::newRow("bang-with-star") << QByteArray("!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*23\r\n") << 0x24;
    // Bytes above 127 count with all eight bits. The ASCII part ends at 68, C2 turns that into AA
    // and B0 into 1A.
    QTest::newRow("bytes-above-127") << QByteArray("$PZRN,C,USER,\xC2\xB0") << 0x1A;
}

void tst_xNmea0183_ex::checksum()
{
    QFETCH(QByteArray, sentence);
    QFETCH(int, expected);
    const std::string_view text(sentence.constData(), size_t(sentence.size()));
    QCOMPARE(xNmea0183_ex::calChecksum(text), expected);
    // The body alone, as a TAG block's or a typed line's is summed.
    const int star = sentence.indexOf('*');
    // Cuts out what calChecksum has to find by itself, so that both functions must reach the same
    // sum. In "$AIAIQ,VER*99" the star is at index 10, so mid(1, 9) gives "AIAIQ,VER"; without a
    // star the length -1 takes everything to the end. For "$*" the length is 0 and the body is
    // empty.
    const QByteArray body = sentence.mid(1, star < 0 ? -1 : star - 1);
    QCOMPARE(xNmea0183_ex::checksum(std::string_view(body.constData(), size_t(body.size()))), expected);
}

void tst_xNmea0183_ex::appendChecksum_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("crlf");
    QTest::addColumn<QString>("expected");
    QTest::newRow("query-no-crlf") << "$AIAIQ,VER" << false << "$AIAIQ,VER*3C";
    QTest::newRow("pdbg-crlf") << "$PDBG,163,0,,,,,," << true << "$PDBG,163,0,,,,,,*15\r\n";
    QTest::newRow("old-checksum-recomputed") << "$AIAIQ,VER*3C" << true << "$AIAIQ,VER*3C\r\n";
    // Everything from the star on, the line end included, is replaced by the new sum, so the
    // result has one checksum and one line end. Appending to the text as it stands would double
    // both.
    QTest::newRow("wrong-old-checksum-and-crlf") << "$AIAIQ,VER*99\r\n" << true << "$AIAIQ,VER*3C\r\n";
    // Empty text gets neither a checksum nor a line end, even with crlf set.
    QTest::newRow("empty-stays-empty") << "" << true << "";
    QTest::newRow("rmc") << "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W" << false
                         << "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A";
    // G, P, G, P and the two commas cancel out in pairs. The sum 0 must still be written as two
    // digits, "00".
    QTest::newRow("zero-checksum-two-digits") << "$GPGP,," << false << "$GPGP,,*00";
}

void tst_xNmea0183_ex::appendChecksum()
{
    QFETCH(QString, text);
    QFETCH(bool, crlf);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(xNmea0183_ex::appendChecksum(text.toStdString(), crlf)), expected);
}

void tst_xNmea0183_ex::getPosition_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("hemisphere");
    QTest::addColumn<int>("expected");
    // Positions are integers in 1/10000 of a minute. "4807.038" is 48 degrees and 07.038 minutes:
    // 48 * 60 + 7.038 = 2887.038 minutes, which is 28870380.
    QTest::newRow("lat-north") << "4807.038" << QChar('N') << 28870380;
    // The two digits before the point are the minutes and all digits before those are degrees, so
    // "011" and "31" give 691 minutes. That is why two and three degree digits need no separate
    // handling by the caller.
    QTest::newRow("lon-east-3-degree-digits") << "01131.000" << QChar('E') << 6910000;
    QTest::newRow("lat-south") << "4807.038" << QChar('S') << -28870380;
    QTest::newRow("lon-west") << "01131.000" << QChar('W') << -6910000;
    // Only capital S and W make the result negative in these rows; a lower-case s leaves it
    // positive.
    QTest::newRow("lower-case-hemisphere-stays-positive") << "4807.038" << QChar('s') << 28870380;
    QTest::newRow("nothing-after-point") << "4807." << QChar('N') << 28870000;
    // Digits past the fourth decimal are dropped, not rounded: 2887.03856 minutes would be
    // 28870385.6 and becomes 28870385.
    QTest::newRow("fraction-truncated") << "4807.03856" << QChar('N') << 28870385;
    QTest::newRow("only-fraction") << ".5" << QChar('N') << 0;
    QTest::newRow("empty") << "" << QChar('N') << 0;
    // The decimal point is required, though digits after it are not: "4807." is read, "4807" gives
    // 0.
    QTest::newRow("no-point") << "4807" << QChar('N') << 0;
    QTest::newRow("letters-in-fraction") << "4807.abcd" << QChar('N') << 0;
    QTest::newRow("180-degrees") << "18000.0000" << QChar('W') << -108000000;
    // Beyond 32 bits in the intermediate product: failure value, never overflow.
    QTest::newRow("degree-field-overflows") << "2147483647.0" << QChar('N') << 0;
    QTest::newRow("degree-field-out-of-int-range") << "99999999999.0" << QChar('N') << 0;
}

void tst_xNmea0183_ex::getPosition()
{
    QFETCH(QString, text);
    QFETCH(QChar, hemisphere);
    QFETCH(int, expected);
    QCOMPARE(xNmea0183_ex::getPosition(text.toStdString(), hemisphere.toLatin1()), expected);
}

void tst_xNmea0183_ex::formatPos_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("style");
    QTest::addColumn<QChar>("axis");
    QTest::addColumn<QString>("expected");
    const QString deg = QString(QChar(0x00B0));
    // Styles 1 and 5 write decimal degrees, 28870380 / 600000 = 48.1173, with eight and six
    // decimals. Style 3 turns the fraction of the minute into seconds, 0.038 * 60 = 2.28, and does
    // not pad them to two digits.
    QTest::newRow("style1") << 28870380 << 1 << QChar('N') << "48.11730000" + deg + " N";
    QTest::newRow("style3-seconds-no-leading-zero") << 28870380 << 3 << QChar('N') << "48" + deg + "07'2.2800\" N";
    QTest::newRow("style4") << 28870380 << 4 << QChar('N') << "4807.0380 N";
    QTest::newRow("style5") << 28870380 << 5 << QChar('N') << "48.117300 N";
    QTest::newRow("style-default") << 28870380 << 0 << QChar('N') << "48" + deg + "07.0380' N";
    QTest::newRow("south") << -28870380 << 4 << QChar('N') << "4807.0380 S";
    // The sign becomes a letter only on the axes N and E, as N or S and as E or W. With W or X as
    // the axis the number stands alone and the sign is lost, as this row shows.
    QTest::newRow("axis-W-no-suffix") << -28870380 << 4 << QChar('W') << "4807.0380";
    // Degrees are not padded here: 11 degrees give "1131.0000", where convertPos2FixedLenField
    // with width 3 gives "01131.0000".
    QTest::newRow("east") << 6910000 << 4 << QChar('E') << "1131.0000 E";
    QTest::newRow("west") << -6910000 << 4 << QChar('E') << "1131.0000 W";
    QTest::newRow("other-axis-no-suffix") << 6910000 << 4 << QChar('X') << "1131.0000";
    QTest::newRow("lat-not-available") << 54600000 << 2 << QChar('N') << "--";
    // One degree is 600000, so 54000000 is exactly 90 degrees. The limit itself already counts as
    // out of range on the N axis, and 53999999, or 89 degrees 59.9999 minutes, is the largest
    // latitude shown.
    QTest::newRow("lat-90-at-limit") << 54000000 << 2 << QChar('N') << "--";
    QTest::newRow("lat-just-below-90") << 53999999 << 4 << QChar('N') << "8959.9999 N";
    QTest::newRow("lon-not-available") << 108600000 << 2 << QChar('E') << "--";
    QTest::newRow("lon-120-ok-on-E") << 72000000 << 4 << QChar('E') << "12000.0000 E";
    // The range depends on the axis: 120 degrees is written on E and refused on N.
    QTest::newRow("lon-120-on-N-axis-out") << 72000000 << 4 << QChar('N') << "--";
    // INT_MIN has no positive counterpart in an int, so it must be refused or widened before the
    // sign is taken off.
    QTest::newRow("int-min") << INT_MIN << 4 << QChar('E') << "--";
    QTest::newRow("zero") << 0 << 4 << QChar('N') << "000.0000 N";
}

void tst_xNmea0183_ex::formatPos()
{
    QFETCH(int, position);
    QFETCH(int, style);
    QFETCH(QChar, axis);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(xNmea0183_ex::formatPos(position, style, axis.toLatin1())), expected);
}

void tst_xNmea0183_ex::fixedFields_data()
{
    QTest::addColumn<QString>("kind");
    // Wide enough for both kinds: an unsigned 32-bit number and a signed position. Qt Test wants
    // the exact column type in each row, hence the qint64 casts; a plain int literal would be
    // rejected at run time.
    QTest::addColumn<qint64>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    QTest::newRow("int-padded") << "int" << qint64(7) << 3 << "007";
    // The width is a minimum. A number with more digits is written in full, so the field grows
    // instead of losing digits.
    QTest::newRow("int-never-cut") << "int" << qint64(1234) << 3 << "1234";
    QTest::newRow("int-zero-width-9") << "int" << qint64(0) << 9 << "000000000";
    QTest::newRow("int-max-unsigned") << "int" << qint64(4294967295LL) << 2 << "4294967295";
    QTest::newRow("pos-lat") << "pos" << qint64(28870380) << 2 << "4807.0380";
    // For positions the width counts the degree digits only; two minute digits, the point and four
    // decimals follow. 6910000 is 11 degrees 31 minutes, so width 3 gives "011" and "31.0000".
    QTest::newRow("pos-lon") << "pos" << qint64(6910000) << 3 << "01131.0000";
    QTest::newRow("pos-sign-dropped") << "pos" << qint64(-6910000) << 3 << "01131.0000";
    // The magnitude 2147483648 is 3579 degrees with 83648 left over, which is 8.3648 minutes.
    // Taking the absolute value in an int would overflow on this input.
    QTest::newRow("pos-int-min") << "pos" << qint64(INT_MIN) << 3 << "357908.3648";
}

void tst_xNmea0183_ex::fixedFields()
{
    QFETCH(QString, kind);
    QFETCH(qint64, value);
    QFETCH(int, width);
    QFETCH(QString, expected);
    const std::string got = kind == "int" ? xNmea0183_ex::Int2FixedField(uint32_t(value), width)
                                          : xNmea0183_ex::convertPos2FixedLenField(int(value), width);
    QCOMPARE(QString::fromStdString(got), expected);
}

void tst_xNmea0183_ex::utcTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    // 12 * 3600 + 35 * 60 + 19 = 45319 seconds since midnight.
    QTest::newRow("plain") << "123519" << 45319;
    QTest::newRow("fraction-ignored") << "123519.75" << 45319;
    QTest::newRow("midnight") << "000000" << 0;
    QTest::newRow("last-second") << "235959" << 86399;
    // Failure is -1 because 0 is a valid time, midnight.
    QTest::newRow("too-short") << "1235" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("letters") << "12ab19" << -1;
    // This text has the required six characters, so a length check alone would let it through;
    // each character must be a digit.
    QTest::newRow("sign-inside") << "-12519" << -1;
}

void tst_xNmea0183_ex::utcTime()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(xNmea0183_ex::getUtcTime_seconds(text.toStdString()), expected);
}

void tst_xNmea0183_ex::parseNumbers_data()
{
    // Picks the function that parseNumbers calls, and for the "lead" rows the number base as well.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("int-plain") << "i64" << "123" << true << qint64(123);
    QTest::newRow("int-space-sign") << "i64" << "  -45" << true << qint64(-45);
    QTest::newRow("int-plus-sign") << "i64" << "+8" << true << qint64(8);
    QTest::newRow("int-blanks-around") << "i64" << " 7 " << true << qint64(7);
    // A field is a number only whole: read up to a stray character, it
    // would be a value the device never sent.
    QTest::newRow("int-trailing-letter") << "i64" << "12X" << false << qint64(0);
    QTest::newRow("int-one-digit-then-letter") << "i64" << "1X" << false << qint64(0);
    QTest::newRow("int-blank-inside") << "i64" << "1 2" << false << qint64(0);
    QTest::newRow("int-empty") << "i64" << "" << false << qint64(0);
    QTest::newRow("int-no-digits") << "i64" << "x1" << false << qint64(0);
    QTest::newRow("int-only-sign") << "i64" << "-" << false << qint64(0);
    // The negative range reaches one further than the positive one, so this text is valid while
    // the same digits without the sign, in the next row, overflow.
    QTest::newRow("int64-min") << "i64" << "-9223372036854775808" << true << qint64(LLONG_MIN);
    QTest::newRow("int64-overflow") << "i64" << "9223372036854775808" << false << qint64(0);
    QTest::newRow("int32-max") << "i32" << "2147483647" << true << qint64(INT_MAX);
    QTest::newRow("int32-overflow") << "i32" << "2147483648" << false << qint64(0);
    QTest::newRow("int32-trailing-letter") << "i32" << "-5m" << false << qint64(0);
    QTest::newRow("hex-either-case") << "hex" << " aF9" << true << qint64(0xAF9);
    QTest::newRow("hex-negative") << "hex" << "-1" << true << qint64(-1);
    QTest::newRow("hex-trailing-non-digit") << "hex" << "-1g" << false << qint64(0);
    QTest::newRow("hex-int64-min") << "hex" << "-8000000000000000" << true << qint64(LLONG_MIN);
    QTest::newRow("hex-int64-overflow") << "hex" << "8000000000000000" << false << qint64(0);
    // The x is no hex digit, so a 0x prefix makes the field invalid instead of being skipped.
    QTest::newRow("hex-no-prefix-read") << "hex" << "0x1F" << false << qint64(0);
    QTest::newRow("hex-uint64-wraps-not") << "hex" << "1FFFFFFFFFFFFFFFF" << false << qint64(0);
    // This is 2 to the power of 64, plus 3. Digits summed up in 64 bits without a check would wrap
    // round to 3 and look like a good value.
    QTest::newRow("int-beyond-uint64-wraps-not") << "i64" << "18446744073709551619" << false << qint64(0);
    QTest::newRow("hex-no-digits") << "hex" << "+" << false << qint64(0);
    // Two decimals are kept, so the result is in hundredths. In binary floating point 0.29 * 100
    // comes out just below 29, and cutting it off would give 28.
    QTest::newRow("fixed-knots") << "fix2" << "0.29" << true << qint64(29);
    QTest::newRow("fixed-dop") << "fix2" << "2.1" << true << qint64(210);
    QTest::newRow("fixed-integer") << "fix2" << "12" << true << qint64(1200);
    // The third decimal decides the rounding: the 5 in 0.295 lifts 29 to 30, the 4 in 0.2949
    // leaves 29.
    QTest::newRow("fixed-rounds-half-up") << "fix2" << "0.295" << true << qint64(30);
    QTest::newRow("fixed-rounds-down") << "fix2" << "0.2949" << true << qint64(29);
    QTest::newRow("fixed-negative") << "fix2" << "-1.05" << true << qint64(-105);
    QTest::newRow("fixed-leading-point") << "fix2" << ".5" << true << qint64(50);
    QTest::newRow("fixed-empty") << "fix2" << "" << false << qint64(0);
    QTest::newRow("fixed-point-only") << "fix2" << "." << false << qint64(0);
    QTest::newRow("fixed-blanks-around") << "fix2" << " 5.2 " << true << qint64(520);
    QTest::newRow("fixed-trailing-letter") << "fix2" << "5.2X" << false << qint64(0);
    QTest::newRow("fixed-second-point") << "fix2" << "1.2.3" << false << qint64(0);
    // Texts that are no device's field are read as far as the number goes.
    QTest::newRow("leading-decimal-stops-at-letter") << "lead10" << " -12abc" << true << qint64(-12);
    QTest::newRow("leading-hex-stops-at-non-digit") << "lead16" << "1Fg" << true << qint64(31);
    QTest::newRow("leading-no-digit") << "lead10" << "x1" << false << qint64(0);
    QTest::newRow("leading-overflow") << "lead10" << "9223372036854775808x" << false << qint64(0);
}

void tst_xNmea0183_ex::parseNumbers()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(qint64, expected);
    const std::string s = text.toStdString();
    if (kind == "i64") {
        int64_t v = 0;
        // In every branch v starts at 0 and the failing rows expect 0, so a half-read number left
        // behind by a failed call is caught too.
        QCOMPARE(xNmea0183_ex::parseInt64(s, v), ok);
        QCOMPARE(qint64(v), expected);
    } else if (kind == "hex") {
        int64_t v = 0;
        QCOMPARE(xNmea0183_ex::parseHex64(s, v), ok);
        QCOMPARE(qint64(v), expected);
    } else if (kind == "i32") {
        int32_t v = 0;
        QCOMPARE(xNmea0183_ex::parseInt32(s, v), ok);
        QCOMPARE(qint64(v), expected);
    } else if (kind.startsWith("lead")) {
        int64_t v = 0;
        // The base is the number after "lead" in the kind, 10 or 16.
        QCOMPARE(xNmea0183_ex::parseLeading(s, kind.mid(4).toInt(), v), ok);
        QCOMPARE(qint64(v), expected);
    } else {
        int64_t v = 0;
        // Any kind not matched above ends up here, so a new kind needs its own branch. The 2 is
        // the fixed number of decimals; it is not read from "fix2".
        QCOMPARE(xNmea0183_ex::parseFixed(s, 2, v), ok);
        QCOMPARE(qint64(v), expected);
    }
}

void tst_xNmea0183_ex::sentenceSafeText_data()
{
    QTest::addColumn<QByteArray>("text");
    // The length limit for sentenceSafeText; -1 means no limit.
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<bool>("reserved");
    QTest::addColumn<QByteArray>("safe");
    QTest::addColumn<bool>("asItStands"); // isSentenceText
    QTest::newRow("plain-name") << QByteArray("SEA LION 2") << -1 << false << QByteArray("SEA LION 2") << true;
    QTest::newRow("framing-characters") << QByteArray("A,B*C$D!E\\F^G~H") << -1 << true << QByteArray("ABCDEFGH")
                                        << false;
    QTest::newRow("line-breaks") << QByteArray("NAME\r\n$GPRMC") << -1 << true << QByteArray("NAMEGPRMC") << false;
    // The explicit size 4 is needed because without it QByteArray would stop at the NUL and the
    // row would test only "A".
    QTest::newRow("nul-and-del") << QByteArray("A\0B\x7F", 4) << -1 << true << QByteArray("AB") << false;
    // Reserved characters go first and the limit is applied to what is left: "ABCDEF" cut to 3 is
    // "ABC". Cutting first would leave "A,B" and then only "AB".
    QTest::newRow("cut-after-removal") << QByteArray("A,BCDEF") << 3 << true << QByteArray("ABC") << false;
    // Bytes above 127 are not reserved and are kept, yet isSentenceText says no to them. So its
    // answer is not simply the opposite of hasReservedCharacter.
    QTest::newRow("eight-bit-kept") << QByteArray("\xC3\xA9") << -1 << false << QByteArray("\xC3\xA9") << false;
    QTest::newRow("c1-control") << QByteArray("A\xC2\x85") << -1 << false << QByteArray("A\xC2\x85") << false;
    QTest::newRow("two-blanks") << QByteArray("AB  12") << -1 << false << QByteArray("AB  12") << true;
    QTest::newRow("single-blanks-at-the-ends") << QByteArray(" A B ") << -1 << false << QByteArray(" A B ") << true;
    QTest::newRow("empty") << QByteArray() << -1 << false << QByteArray() << true;
}

void tst_xNmea0183_ex::sentenceSafeText()
{
    QFETCH(QByteArray, text);
    QFETCH(int, maxLength);
    QFETCH(bool, reserved);
    QFETCH(QByteArray, safe);
    QFETCH(bool, asItStands);
    const std::string_view view(text.constData(), size_t(text.size()));
    QCOMPARE(xNmea0183_ex::hasReservedCharacter(view), reserved);
    QCOMPARE(QByteArray::fromStdString(xNmea0183_ex::sentenceSafeText(view, maxLength)), safe);
    QCOMPARE(xNmea0183_ex::isSentenceText(view), asItStands);
}

void tst_xNmea0183_ex::escapedText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("escaped");   // isEscapedText: a device's field as it may come
    QTest::addColumn<QByteArray>("held"); // decodeEscapes: what the device holds
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QByteArray>("safe"); // sentenceSafeEscapedText
    // An escape is a caret and two hex digits giving the character code: ^2C is the comma. It
    // holds a reserved character without the character itself appearing in the sentence.
    QTest::newRow("comma-escaped") << QByteArray("SEA^2CSTAR") << true << QByteArray("SEA,STAR") << -1
                                   << QByteArray("SEA^2CSTAR");
    QTest::newRow("lower-case-hex") << QByteArray("A^2aB") << true << QByteArray("A*B") << -1 << QByteArray("A^2aB");
    QTest::newRow("caret-escaped") << QByteArray("^5E") << true << QByteArray("^") << -1 << QByteArray("^5E");
    QTest::newRow("cut-before-the-escape") << QByteArray("AB^2CC") << true << QByteArray("AB,C") << 2
                                           << QByteArray("AB");
    // The limit counts characters as the device holds them: A, B and the comma are 3, though they
    // take five bytes in the sentence. With limit 2 the whole escape is dropped, never a part of
    // it.
    QTest::newRow("escape-counts-one") << QByteArray("AB^2CC") << true << QByteArray("AB,C") << 3
                                       << QByteArray("AB^2C");
    // B alone is not two hex digits, so this caret starts no escape. decodeEscapes leaves it as it
    // is, while sentenceSafeEscapedText removes it as a reserved character.
    QTest::newRow("caret-without-digits") << QByteArray("A^B") << false << QByteArray("A^B") << -1 << QByteArray("AB");
    QTest::newRow("caret-at-the-end") << QByteArray("AB^2") << false << QByteArray("AB^2") << -1
                                      << QByteArray("AB2");
    QTest::newRow("bare-comma") << QByteArray("A,B") << false << QByteArray("A,B") << -1 << QByteArray("AB");
    QTest::newRow("plain") << QByteArray("AB  cd") << true << QByteArray("AB  cd") << -1 << QByteArray("AB  cd");
}

void tst_xNmea0183_ex::escapedText()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, escaped);
    QFETCH(QByteArray, held);
    QFETCH(int, maxLength);
    QFETCH(QByteArray, safe);
    const std::string_view view(text.constData(), size_t(text.size()));
    QCOMPARE(xNmea0183_ex::isEscapedText(view), escaped);
    QCOMPARE(QByteArray::fromStdString(xNmea0183_ex::decodeEscapes(view)), held);
    QCOMPARE(QByteArray::fromStdString(xNmea0183_ex::sentenceSafeEscapedText(view, maxLength)), safe);
}

void tst_xNmea0183_ex::armor_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fillBits");
    QTest::newRow("three-bytes-no-fill") << QByteArray::fromHex("040000") << "1000" << 0;
    // Each character carries six bits, and zero bits fill up the last one. FF gives 111111, which
    // is 63 or "w", and 11 with four fill bits, 110000, which is 48 or "h".
    QTest::newRow("one-byte-fill-4") << QByteArray::fromHex("ff") << "wh" << 4;
    QTest::newRow("two-bytes-fill-2") << QByteArray::fromHex("ffff") << "wwt" << 2;
    QTest::newRow("empty") << QByteArray() << "" << 0;
    // Values 39 and 40 armor to the characters either side of the alphabet's gap.
    QTest::newRow("alphabet-gap") << QByteArray::fromHex("9e89e8") << "W`W`" << 0;
    QTest::newRow("real-msg1-start") << QByteArray::fromHex("0457461d64c0") << "15M67FC0" << 0;
}

void tst_xNmea0183_ex::armor()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(int, fillBits);
    // No row expects 99, so a call that leaves fill unwritten fails, also for empty input where 0
    // is expected.
    uint8_t fill = 99;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    QCOMPARE(QString::fromStdString(xNmea0183_ex::convertBinToEncap("", &fill, data, uint16_t(bytes.size()))), text);
    QCOMPARE(int(fill), fillBits);
    // The fill-bit pointer is optional.
    QCOMPARE(QString::fromStdString(xNmea0183_ex::convertBinToEncap("", nullptr, data, uint16_t(bytes.size()))), text);
}

void tst_xNmea0183_ex::dearmor_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("fillBits");
    QTest::addColumn<int>("outSize");
    // Judges the characters only: the rows with a bad fill count or too small a buffer are valid
    // text and still de-armor to nothing.
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("strictBits");  // xNmea0183_ex: refuses characters outside the alphabet
    QTest::addColumn<int>("lenientBits"); // xAisMsg_ex: counts them as 63
    QTest::addColumn<QByteArray>("lenientOut");
    // One character is six bits, less four fill bits leaves two: binary 11, stored from the top of
    // the byte as C0.
    QTest::newRow("w-fill-4") << QByteArray("w") << 4 << 8 << true << 2 << 2 << QByteArray::fromHex("c0");
    QTest::newRow("four-chars") << QByteArray("1000") << 0 << 8 << true << 24 << 24 << QByteArray::fromHex("040000");
    QTest::newRow("empty") << QByteArray() << 0 << 8 << true << 0 << 0 << QByteArray();
    QTest::newRow("empty-fill-2") << QByteArray() << 2 << 8 << true << 0 << 0 << QByteArray();
    QTest::newRow("X-outside-alphabet") << QByteArray("X") << 0 << 8 << false << 0 << 6 << QByteArray::fromHex("fc");
    // The second character counts as 63 in the lenient reading: 000000 and 111111 fill twelve
    // bits, 03 F0. The strict one refuses the whole text, the good first character included.
    QTest::newRow("gap-char-5f") << QByteArray("0_") << 0 << 8 << false << 0 << 12 << QByteArray::fromHex("03f0");
    QTest::newRow("x-above-alphabet") << QByteArray("x") << 0 << 8 << false << 0 << 6 << QByteArray::fromHex("fc");
    // B0 is the character "0" with the top bit set. Masking to seven bits would turn it into valid
    // text.
    QTest::newRow("top-bit-set") << QByteArray("\xb0") << 0 << 8 << false << 0 << 6 << QByteArray::fromHex("fc");
    // Fill bits pad out one six-bit character, so more than 5 or fewer than 0 is refused by both
    // functions.
    QTest::newRow("fill-6-refused") << QByteArray("ww") << 6 << 8 << true << 0 << 0 << QByteArray();
    QTest::newRow("fill-negative-refused") << QByteArray("ww") << -1 << 8 << true << 0 << 0 << QByteArray();
    // Four characters need 24 bits, or three bytes. With room for two nothing is delivered, rather
    // than the part that would fit.
    QTest::newRow("output-too-small") << QByteArray("wwww") << 0 << 2 << true << 0 << 0 << QByteArray();
    QTest::newRow("output-exactly-enough") << QByteArray("wwww") << 0 << 3 << true << 24 << 24
                                           << QByteArray::fromHex("ffffff");
}

void tst_xNmea0183_ex::dearmor()
{
    QFETCH(QByteArray, text);
    QFETCH(int, fillBits);
    QFETCH(int, outSize);
    QFETCH(bool, valid);
    QFETCH(int, strictBits);
    QFETCH(int, lenientBits);
    QFETCH(QByteArray, lenientOut);
    const std::string_view view(text.constData(), size_t(text.size()));
    QCOMPARE(xNmea0183_ex::isValidString(view), valid);

    // A guard byte after the allowed output shows that nothing is written past it.
    QByteArray strict(outSize + 1, '\x55');
    // An impossible count to begin with, so that a refusal that does not set the count to 0 is
    // noticed.
    uint16_t count = 777;
    QCOMPARE(xNmea0183_ex::convertEncapToBin(reinterpret_cast<uint8_t*>(strict.data()), size_t(outSize), &count, view,
                                             fillBits),
             strictBits);
    QCOMPARE(int(count), strictBits);
    // A refused text must leave the whole buffer as it was, so the check for bad input has to come
    // before the first write.
    if (strictBits == 0)
        QCOMPARE(strict, QByteArray(outSize + 1, '\x55'));
    QCOMPARE(strict.at(outSize), '\x55');

    QByteArray lenient(outSize + 1, '\x55');
    count = 777;
    QCOMPARE(xAisMsg_ex::convertEncapToBin(reinterpret_cast<uint8_t*>(lenient.data()), size_t(outSize), &count, view,
                                           fillBits),
             lenientBits);
    QCOMPARE(int(count), lenientBits);
    // Compares only the bytes the row names; when it expects no output this holds for any buffer,
    // and the count and the guard byte do the checking.
    QCOMPARE(lenient.left(lenientOut.size()), lenientOut);
    QCOMPARE(lenient.at(outSize), '\x55');
}

void tst_xNmea0183_ex::armorRoundTrip()
{
    // A fixed seed gives the same bytes in every run, so a failure can be repeated.
    QRandomGenerator rng(20240611);
    // Lengths from 0 up meet each case of the fill: a multiple of three bytes needs 0 fill bits,
    // one byte more needs 4, two bytes more need 2.
    for (int n = 0; n <= 200; ++n) {
        QByteArray bytes(n, '\0');
        for (auto& b : bytes)
            b = char(rng.bounded(256));
        uint8_t fill = 99;
        const std::string text = xNmea0183_ex::convertBinToEncap(
            "", &fill, reinterpret_cast<const uint8_t*>(bytes.constData()), uint16_t(n));
        // The bits divided by six, rounded up: one byte gives (8 + 5) / 6 = 2 characters, three
        // bytes give 29 / 6 = 4.
        QCOMPARE(text.size(), size_t((n * 8 + 5) / 6));
        QVERIFY(xNmea0183_ex::isValidString(text));
        QByteArray back(n + 1, '\0');
        uint16_t bits = 0;
        // The fill reported by the armoring goes straight back in. Without it the padding would
        // count as data: one byte would return as 12 bits instead of 8.
        QCOMPARE(xNmea0183_ex::convertEncapToBin(reinterpret_cast<uint8_t*>(back.data()), size_t(back.size()), &bits,
                                                 text, fill),
                 n * 8);
        QCOMPARE(back.left(n), bytes);
        // And back again: the bytes of the de-armored bits armor to the same text.
        QCOMPARE(xNmea0183_ex::convertBinToEncap("", nullptr, reinterpret_cast<const uint8_t*>(back.constData()),
                                                 uint16_t(n)),
                 text);
    }
}

// Makes a main() without an application object, so a test that needs an event loop would not work
// here. The class is declared in this .cpp, so its moc output has to be included after it.
QTEST_APPLESS_MAIN(tst_xNmea0183_ex)
#include "tst_xNmea0183_ex.moc"
