/*
 * Fills compose inputs, passes them to xAtoNVdlCompose::compose and checks the resulting payload,
 * fill bits, bit count, sentence and errors. Expected values are literal sentences or bit
 * positions taken from the configuration's DAC, so a shifted field shows up as a wrong number, not
 * merely as a changed string. Whole messages are read back through aisReadBack, while ABM and BBM
 * data is unpacked to plain bits, because it has no message header. The layout's rowsOf, rowError
 * and keyError are asked separately, to prove that compose agrees with them. Tests share no state,
 * as each one builds its own Input.
 */
#include "tools/engineering/xAtoNVdlCompose.h"
#include "tools/engineering/xAtoNVdlLayout.h"

#include "aisReadBack.h"
#include "nmea/xAisMsg_ex.h"

#include <QtTest>

namespace {

using Input = xAtoNVdlCompose::Input;

// The given rows first, then what the page shows in a number row it names:
// 0 (a text row stays empty).
QStringList rows(int fid, QStringList first = {})
{
    // An id without a layout gives an empty row list here, so the padding for it is empty strings
    // only.
    const xAtoNVdlLayout::Result layout = xAtoNVdlLayout::rowsOf(fid);
    // The result has at least MaxRows entries whatever the function uses. unfitInputRefused relies
    // on this when it writes values[row] by index.
    while (first.size() < xAtoNVdlLayout::MaxRows) {
        const int i = first.size();
        first << (i < layout.rows.size() && layout.rows[i].number ? QStringLiteral("0") : QString());
    }
    return first;
}

// The message read back by the codec; its application data is the
// configuration message after message 6's own DAC and function id.
xData_AisObject decoded(const xAtoNVdlCompose::Output& out)
{
    return aisReadBack(out.payload, out.fillBits);
}

// Bits of the configuration message (from its DAC on) of a VDO message 6.
uint32_t configBits(const xData_AisObject& o, int pos, int n)
{
    // A zero width is answered here, so pickFieldData is asked only for one bit or more.
    if (n == 0)
        return 0;
    // The data is read as unsigned bytes, and a position counts from bit 0 of the first one. The
    // result is 32 bits wide, so callers read a longer field in parts, such as a 64-bit number as
    // 32 bits at 46 and 32 at 78.
    return xAisMsg_ex::pickFieldData(reinterpret_cast<const uint8_t*>(o.m_AppData.data()), uint16_t(pos),
                                     uint8_t(n));
}

// Leaves msgId, formatter and channel at Input's own start values, which give message 6 in a VDO
// on channel A. Callers count on that: they expect 88 bits before the configuration and read the
// result with the codec. The two coordinates count 1/10000 minute, so 600000 is one degree.
xAtoNVdlCompose::Output composeFunction(int fid, const QStringList& values, const QString& aesKey = QString(),
                                        int latitude = 0, int longitude = 0)
{
    Input in;
    in.functionId = fid;
    in.rows = values;
    in.aesKey = aesKey;
    in.latitude = latitude;
    in.longitude = longitude;
    // The two stations differ in their last digit, so a test that reads one where the other
    // belongs fails. Both must be accepted numbers, or their errors would join the ones a test is
    // looking for.
    in.sourceMmsi = QStringLiteral("992001235");
    in.atonMmsi = QStringLiteral("992001234");
    return xAtoNVdlCompose::compose(in);
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data first fills the
// table for the slot it is named after. Column names and types must match the QFETCH lines there
// exactly, since they are looked up by text at run time.
class tst_xAtoNVdlLayout : public QObject
{
    Q_OBJECT

private slots:
    void sentences_data();
    void sentences();
    void heads_data();
    void heads();
    void everyFunction();
    void fields_data();
    void fields();
    void textBytes_data();
    void textBytes();
    void unfitInputRefused_data();
    void unfitInputRefused();
    void payloadAsciiAndTheSentence();
};

void tst_xAtoNVdlLayout::sentences_data()
{
    QTest::addColumn<int>("msgId");
    QTest::addColumn<QString>("formatter");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("row0");
    QTest::addColumn<QString>("sentence");

    QTest::newRow("start-values") << 6 << "VDO" << 0 << "0"
                                  << "!AIVDO,1,1,0,A,600000000000up3oP0000000000000000000,0*2B";
    QTest::newRow("message-25-vdm-channel-B") << 25 << "VDM" << 1 << "0"
                                              << "!AIVDM,1,1,0,B,I000003oP0000000000000000000,0*50";
    // Row 0 is one bit at configuration bit 46. Here 16 bits of application id come first, so it
    // lands on bit 62, the third bit of the eleventh character (bits 60 to 65). That bit is worth
    // 8, hence the lone 8 in the payload.
    QTest::newRow("abm-destination-and-dac-twice")
        << 6 << "ABM/BBM" << 0 << "1" << "!AIABM,1,1,0,000000000,1,6,up3oP0000080000000000000,0*40";
    // Nothing precedes the configuration, so row 0 stays at bit 46, the fifth bit of the eighth
    // character, worth 2. The 128 bits need 22 characters, which hold 132, and the last 4 are
    // declared as fill.
    QTest::newRow("bbm-message-70-fill-4") << 25 << "ABM/BBM" << 0 << "1"
                                           << "!AIBBM,1,1,0,1,70,up00000200000000000000,4*5C";
    QTest::newRow("bbm-channel-B") << 25 << "ABM/BBM" << 1 << "1" << "!AIBBM,1,1,0,2,70,up00000200000000000000,4*5F";
}

void tst_xAtoNVdlLayout::sentences()
{
    QFETCH(int, msgId);
    QFETCH(QString, formatter);
    QFETCH(int, channel);
    QFETCH(QString, row0);
    QFETCH(QString, sentence);

    Input in;
    in.msgId = msgId;
    in.formatter = formatter;
    in.channel = channel;
    in.rows = rows(0, {row0});
    const auto out = xAtoNVdlCompose::compose(in);
    // The start values' nine zeros compose (the page shows the message) but
    // hold it: they name no station.
    QVERIFY2(out.errors.contains(xAtoNVdlCompose::AtoNMmsiError), qPrintable(out.errors.values().join(' ')));
    // Only the AtoN error is required. The source error is allowed but not demanded, so one loop
    // serves all formatters; any other key means that the composer refused something it should
    // accept.
    for (const int key : out.errors.keys())
        QVERIFY2(key == xAtoNVdlCompose::AtoNMmsiError || key == xAtoNVdlCompose::SourceMmsiError,
                 qPrintable(out.errors.value(key)));
    QCOMPARE(out.sentence, sentence);
    // Counting from the end finds the payload in every formatter, although VDO, ABM and BBM have
    // different numbers of fields before it. The last field holds the fill bits and checksum, and
    // the one before it is the payload.
    QCOMPARE(out.payload, sentence.section(',', -2, -2));
}

// The heads before the configuration message, with a station and a function
// that are not zero: the payload as sent, and each head field read back where
// a receiver reads it (the codec for a whole message; the bits of an ABM or
// BBM's data, which has no message header).
void tst_xAtoNVdlLayout::heads_data()
{
    QTest::addColumn<int>("msgId");
    QTest::addColumn<QString>("formatter");
    QTest::addColumn<int>("configStart"); // bits before the configuration's DAC
    QTest::addColumn<QString>("payload");
    QTest::addColumn<int>("fillBits");

    QTest::newRow("message-6-vdo") << 6 << "VDO" << 88 << "6>j2tlh00000urOoavj2tl`wwwwwP0000000" << 0;
    QTest::newRow("message-25-vdm") << 25 << "VDM" << 40 << "I>j2tlkoavj2tl`wwwwwP0000000" << 0;
    QTest::newRow("abm-application-id-first") << 6 << "ABM/BBM" << 16 << "urOoavj2tl`wwwwwP0000000" << 0;
    QTest::newRow("bbm-configuration-only") << 25 << "ABM/BBM" << 0 << "urOdPg=:?wwwwp00000000" << 4;
}

void tst_xAtoNVdlLayout::heads()
{
    QFETCH(int, msgId);
    QFETCH(QString, formatter);
    QFETCH(int, configStart);
    QFETCH(QString, payload);
    QFETCH(int, fillBits);

    constexpr int Fid = 39;
    Input in;
    in.msgId = msgId;
    in.formatter = formatter;
    in.functionId = Fid;
    // 17 is 10001 in 5 bits, and 1073741823 is 30 one bits. The solid run of ones makes both of
    // its edges visible: one bit of shift would change this number or its neighbour.
    in.rows = rows(Fid, {"17", "1073741823"});
    in.sourceMmsi = QStringLiteral("992001235");
    in.atonMmsi = QStringLiteral("992001234");
    const auto out = xAtoNVdlCompose::compose(in);
    QVERIFY2(out.errors.isEmpty(), qPrintable(out.errors.values().join(' ')));
    QCOMPARE(out.payload, payload);
    QCOMPARE(int(out.fillBits), fillBits);

    // 64 bytes are ample: the longest case, message 6 in a VDO, has 88 + 128 = 216 bits, or 27
    // bytes.
    uint8_t bin[64] = {};
    const int bits = xAisMsg_ex::convertEncapToBin(bin, sizeof bin, nullptr, out.payload.toStdString(), fillBits);
    // Whole bytes are compared, so the result is the same whether or not the fill bits are
    // counted. For the BBM, both 128 / 8 and 132 / 8 give 16.
    QCOMPARE(bits / 8, (configStart + xAtoNVdlLayout::ConfigBits) / 8);
    // Positions here count from the start of the payload, so configStart is added for each field.
    // In configBits they count from the configuration itself.
    const auto at = [&](int pos, int n) { return xAisMsg_ex::pickFieldData(bin, uint16_t(pos), uint8_t(n)); };
    QCOMPARE(at(configStart, 10), uint(xAtoNVdlLayout::Dac));
    QCOMPARE(at(configStart + 10, 6), uint(Fid));
    QCOMPARE(at(configStart + 16, 30), 992001234u);
    QCOMPARE(at(configStart + 46, 5), 17u);
    QCOMPARE(at(configStart + 51, 30), 1073741823u);
    if (xAtoNVdlCompose::isBinaryMessageSentence(formatter)) {
        if (msgId == 6) { // the ABM's data starts with message 6's application id
            QCOMPARE(at(0, 10), uint(xAtoNVdlLayout::Dac));
            QCOMPARE(at(10, 6), uint(Fid));
        }
        // The codec needs a complete message, and this data starts without a message id or source
        // station, so the bit checks above are all that can be done.
        return;
    }
    // The same fields are now read through the codec, which shows that its application data begins
    // exactly at the configuration's DAC for both message ids.
    const xData_AisObject o = decoded(out);
    QCOMPARE(o.m_MsgId, msgId);
    QCOMPARE(o.m_MMSI, 992001235u);
    QCOMPARE(int(o.m_AppData.size()) * 8, xAtoNVdlLayout::ConfigBits);
    QCOMPARE(configBits(o, 0, 10), uint(xAtoNVdlLayout::Dac));
    QCOMPARE(configBits(o, 16, 30), 992001234u);
    if (msgId == 6) {
        QCOMPARE(int(o.m_SeqNo), 0);
        QCOMPARE(o.m_DestId, 0u);
        QCOMPARE(int(o.m_Retransmit), 0);
        QCOMPARE(int(o.m_Dac), xAtoNVdlLayout::Dac);
        QCOMPARE(int(o.m_Fi), Fid);
    } else {
        // With both flags clear, message 25 has no destination and no application id of its own.
        // The configuration's DAC and function id therefore belong to the data, which is why they
        // are read from m_AppData and not from m_Dac and m_Fi.
        QCOMPARE(int(o.m_MsgAddressed), 0);
        QCOMPARE(int(o.m_MsgStructured), 0);
    }
}

// Every function makes a 128-bit configuration message, except 20 and 22,
// whose text follows 2 zero bits; the heads are 88, 40, 16 and 0 bits.
void tst_xAtoNVdlLayout::everyFunction()
{
    const QList<xAtoNVdlLayout::Function>& all = xAtoNVdlLayout::functions();
    QCOMPARE(all.size(), 33);
    // The item texts are in the order of the function list: 33 entries put function 41 at index 31
    // and function 42 at index 32. A function added before them moves both indexes.
    QCOMPARE(xAtoNVdlLayout::itemTexts().last(), QStringLiteral("(42) Query response AtoN name part 2"));
    // Function 42 repeats function 41's text but for its number.
    QCOMPARE(xAtoNVdlLayout::itemTexts().at(32), QString(xAtoNVdlLayout::itemTexts().at(31)).replace("41", "42"));
    for (const auto& f : all) {
        const bool mcr = f.id == 20 || f.id == 22;
        const int config = mcr ? 48 : xAtoNVdlLayout::ConfigBits;
        const QString name = QStringLiteral("function %1").arg(f.id);
        // Only the first entry spells out std::tuple. The element type is deduced from it, and the
        // other braces convert to that type.
        for (const auto& [msgId, formatter, head] :
             {std::tuple{6, "VDO", 88}, {25, "VDM", 40}, {6, "ABM/BBM", 16}, {25, "ABM/BBM", 0}}) {
            Input in;
            in.msgId = msgId;
            in.formatter = QString::fromLatin1(formatter);
            in.functionId = f.id;
            in.rows = rows(f.id);
            in.aesKey = QStringLiteral("0123456789ABCDEF");
            in.sourceMmsi = QStringLiteral("992001235");
            in.atonMmsi = QStringLiteral("992001234");
            const auto out = xAtoNVdlCompose::compose(in);
            // A sentence error is tolerated, because bits and payload are filled in even when the
            // sentence does not fit, and those two are what is measured here. A refused row, key
            // or station would leave them empty.
            QVERIFY2(out.errors.isEmpty() || out.errors.keys() == QList<int>{xAtoNVdlCompose::SentenceError},
                     qPrintable(name));
            QVERIFY2(out.bits == head + config, qPrintable(name));
            // Bits are rounded up to whole bytes, then to six-bit characters. Function 20 in a VDO
            // has 88 + 48 = 136 bits, already 17 bytes, and (136 + 5) / 6 gives 23 characters.
            QVERIFY2(out.payload.size() == (((head + config + 7) / 8) * 8 + 5) / 6, qPrintable(name));
        }
        const xAtoNVdlLayout::Result r = xAtoNVdlLayout::rowsOf(f.id);
        QVERIFY2(r.rows.size() >= 1 && r.rows.size() <= xAtoNVdlLayout::MaxRows, qPrintable(name));
        QCOMPARE(r.positionEnabled, f.id == 3 || f.id == 10);
        QCOMPARE(r.aesKeyEnabled, f.id == 16);
        QCOMPARE(xAtoNVdlCompose::isSecret(f.id), f.id == 16);
    }
    // 17 is not in the function list, as each function there has at least one row. An unknown id
    // must give no rows instead of those of a neighbour.
    QCOMPARE(xAtoNVdlLayout::rowsOf(17).rows.size(), 0);
    QCOMPARE(xAtoNVdlLayout::rowsOf(3).rows.size(), 4);
    QCOMPARE(xAtoNVdlLayout::rowsOf(13).rows.size(), 9);
    // The bit length of a text row is its largest size, 82 bytes of 8 bits, although the field
    // itself takes only as much room as the text typed.
    QCOMPARE(xAtoNVdlLayout::rowsOf(20).rows.value(0).bitLen, 656);
}

// One field of a function read back from the message: where the layout puts
// it (bit position from the configuration's DAC on), its width and value.
void tst_xAtoNVdlLayout::fields_data()
{
    QTest::addColumn<int>("fid");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("aesKey");
    QTest::addColumn<int>("latitude");
    QTest::addColumn<int>("longitude");
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("bits");
    QTest::addColumn<uint>("expected");

    const QString none;
    // DAC, function id and station take 10 + 6 + 30 = 46 bits, so a function's own fields start at
    // bit 46 in the cases below.
    QTest::newRow("common-head-aton-mmsi") << 0 << QStringList() << none << 0 << 0 << 16 << 30 << 992001234u;
    // Row 0 takes 1 bit and row 1 takes 30, which puts row 2 at 46 + 1 + 30 = 77.
    QTest::newRow("largest-in-2-bits") << 0 << QStringList{"0", "0", "3"} << none << 0 << 0 << 77 << 2 << 3u;
    QTest::newRow("largest-in-5-bits") << 4 << QStringList{"31"} << none << 0 << 0 << 46 << 5 << 31u;
    QTest::newRow("blanks-around-a-number") << 4 << QStringList{" 7 "} << none << 0 << 0 << 46 << 5 << 7u;
    // The five rows take 10 + 30 + 2 + 30 + 2 = 74 bits and end at bit 120. The last 2-bit row
    // therefore sits at 118, and the next case checks that the remaining 8 bits stay zero even
    // when the rows are full.
    QTest::newRow("function-2-fields-fill-74-bits")
        << 2 << QStringList{"0", "0", "0", "0", "3"} << none << 0 << 0 << 118 << 2 << 3u;
    QTest::newRow("function-2-trailing-zero-byte")
        << 2 << QStringList{"1023", "1073741823", "3", "1073741823", "3"} << none << 0 << 0 << 120 << 8 << 0u;
    // Negative coordinates go as two's complement cut to the field's width: -1 in 27 bits is 27
    // ones. The longitude of 5 beside it would show a sign that ran on into the next field.
    QTest::newRow("function-3-latitude-south") << 3 << QStringList{"1"} << none << -1 << 5 << 47 << 27 << 0x7FFFFFFu;
    QTest::newRow("function-3-longitude-west")
        << 3 << QStringList{"1"} << none << 5 << -600000 << 74 << 28 << (uint(-600000) & 0xFFFFFFFu);
    QTest::newRow("function-3-epfs-after-position") << 3 << QStringList{"1", "7"} << none << -1 << -1 << 102 << 4
                                                    << 7u;
    QTest::newRow("function-3-position-accuracy-first") << 3 << QStringList{"1"} << none << 0 << 0 << 46 << 1 << 1u;
    // The value is 55.5 degrees, as 33300000 / 600000 = 55.5. The latitude starts at bit 58 here,
    // not at 47 as in function 3, so the position has no fixed place of its own.
    QTest::newRow("function-10-latitude") << 10 << QStringList{"0"} << none << 33300000 << 0 << 58 << 27
                                          << 33300000u;
    // The 16 digits make 64 bits from bit 46 on, read here as two halves. The key comes before row
    // 0 in the message, so that row is found at 46 + 64 = 110.
    QTest::newRow("function-16-key-high") << 16 << QStringList{"3"} << "0123456789ABCDEF" << 0 << 0 << 46 << 32
                                          << 0x01234567u;
    QTest::newRow("function-16-key-low-lower-case") << 16 << QStringList{"3"} << "0123456789abcdef" << 0 << 0 << 78
                                                    << 32 << 0x89ABCDEFu;
    QTest::newRow("function-16-part-after-key") << 16 << QStringList{"3"} << "0123456789ABCDEF" << 0 << 0 << 110
                                                << 2 << 3u;
    // Fields wider than 32 bits take the row's whole number, high bits first.
    const QString bit63 = QStringLiteral("9223372036854775808");
    // The number is 2 to the power 63, too large for a signed 64-bit integer. Only the top bit is
    // set, so a signed conversion that fails or saturates would show here or in the low half.
    QTest::newRow("function-28-high-half") << 28 << QStringList{bit63} << none << 0 << 0 << 46 << 32 << 0x80000000u;
    QTest::newRow("function-28-low-half") << 28 << QStringList{bit63} << none << 0 << 0 << 78 << 32 << 0u;
    // A value that just fills 32 bits must land in the low half, at bit 78. If it were written
    // into the first 32 bits instead, this case and the next would both fail.
    QTest::newRow("function-28-32-bits-value-last") << 28 << QStringList{"4294967295"} << none << 0 << 0 << 78 << 32
                                                    << 0xFFFFFFFFu;
    QTest::newRow("function-28-32-bits-leading-zeros") << 28 << QStringList{"4294967295"} << none << 0 << 0 << 46
                                                       << 32 << 0u;
    QTest::newRow("function-28-all-64-bits") << 28 << QStringList{"18446744073709551615"} << none << 0 << 0 << 46
                                             << 32 << 0xFFFFFFFFu;
    QTest::newRow("function-28-then-filler") << 28 << QStringList{"18446744073709551615"} << none << 0 << 0 << 110
                                             << 18 << 0u;
    // The field is 48 bits wide, from 69 to 116: 16 high bits, then 32 low ones at 85. The value
    // is 2 to the power 48 minus 1, the largest that fits.
    QTest::newRow("function-38-payload-high-16-bits")
        << 38 << QStringList{"0", "0", "0", "0", "0", "281474976710655"} << none << 0 << 0 << 69 << 16 << 0xFFFFu;
    QTest::newRow("function-38-payload-low-32-bits")
        << 38 << QStringList{"0", "0", "0", "0", "0", "4294967296"} << none << 0 << 0 << 85 << 32 << 0u;
    // 4294967296 is 2 to the power 32, the first value that needs the high part: it reads 1 there
    // and 0 in the low part. Cut to 32 bits, it would vanish altogether.
    QTest::newRow("function-38-payload-bit-32") << 38 << QStringList{"0", "0", "0", "0", "0", "4294967296"} << none
                                                << 0 << 0 << 69 << 16 << 1u;
    QTest::newRow("function-38-payload-length-before")
        << 38 << QStringList{"0", "0", "0", "0", "63", "1"} << none << 0 << 0 << 63 << 6 << 63u;
    // The ninth row is the last of the function, and its 17 ones end at bit 112. An error in the
    // width of any row before it would move it away from 95.
    QTest::newRow("function-13-last-interval") << 13 << QStringList{"0", "0", "0", "0", "0", "0", "0", "0", "131071"}
                                               << none << 0 << 0 << 95 << 17 << 131071u;
}

void tst_xAtoNVdlLayout::fields()
{
    QFETCH(int, fid);
    QFETCH(QStringList, values);
    QFETCH(QString, aesKey);
    QFETCH(int, latitude);
    QFETCH(int, longitude);
    QFETCH(int, pos);
    QFETCH(int, bits);
    QFETCH(uint, expected);

    const auto out = composeFunction(fid, rows(fid, values), aesKey, latitude, longitude);
    // Checked before decoding, since a refused input has an empty payload and would fail further
    // down without its reason.
    QVERIFY2(out.errors.isEmpty(), qPrintable(out.errors.values().join(' ')));
    const xData_AisObject o = decoded(out);
    QCOMPARE(o.m_MsgId, 6);
    QCOMPARE(int(o.m_Dac), xAtoNVdlLayout::Dac);
    QCOMPARE(int(o.m_Fi), fid);
    QCOMPARE(int(o.m_AppData.size()) * 8, xAtoNVdlLayout::ConfigBits);
    QCOMPARE(configBits(o, 0, 10), uint(xAtoNVdlLayout::Dac));
    QCOMPARE(configBits(o, 10, 6), uint(fid));
    QCOMPARE(configBits(o, pos, bits), expected);
}

// Text fields as six-bit characters, and the byte text of functions 20 and 22.
void tst_xAtoNVdlLayout::textBytes_data()
{
    QTest::addColumn<int>("fid");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("read"); // the field read back as six-bit text, or the bytes after the 2 zero bits
    QTest::addColumn<int>("configBits");

    // The field holds 12 characters, so 9 typed ones leave 18 zero bits. Code 0 reads as @, which
    // is why three of them appear in the text read back.
    QTest::newRow("function-6-test-buoy-and-three-zeros") << 6 << "TEST BUOY" << "TEST BUOY@@@" << 128;
    QTest::newRow("function-8-all-10") << 8 << "ABCDEFGHIJ" << "ABCDEFGHIJ" << 128;
    QTest::newRow("function-6-six-bit-punctuation") << 6 << "!\"#$%&'()*+," << "!\"#$%&'()*+," << 128;
    QTest::newRow("function-26-version-text") << 26 << "V1.2" << "V1.2@@@@@@@" << 128;
    // With no text the data is 48 bits, exactly 6 bytes. substr(6) is then valid and gives an
    // empty string, where a shorter message would make it throw.
    QTest::newRow("function-20-empty") << 20 << "" << "" << 48;
    QTest::newRow("function-20-bytes-unchanged") << 20 << "$PZRN,Q*00" << "$PZRN,Q*00" << 48 + 80;
    QTest::newRow("function-22-utf8") << 22 << QString::fromUtf8("Ø") << QString::fromUtf8("Ø") << 48 + 16;
}

void tst_xAtoNVdlLayout::textBytes()
{
    QFETCH(int, fid);
    QFETCH(QString, typed);
    QFETCH(QString, read);
    QFETCH(int, configBits);

    // Function 26 has its text in row 1.
    const QStringList values = fid == 26 ? rows(fid, {"0", typed}) : rows(fid, {typed});
    const auto out = composeFunction(fid, values);
    QVERIFY(out.errors.isEmpty());
    QCOMPARE(out.bits, 88 + configBits);
    const xData_AisObject o = decoded(out);
    if (fid == 20 || fid == 22) {
        // The function ends its head at bit 46, and the 2 zero bits bring the text to bit 48, a
        // byte boundary. That lets the text be taken as whole bytes from byte 6. The leading :: is
        // needed because the fetched column configBits hides the function.
        QCOMPARE(::configBits(o, 46, 2), 0u);
        QCOMPARE(QByteArray::fromStdString(o.m_AppData.substr(6)), read.toUtf8());
        return;
    }
    // Function 26 has a 4-bit number in front of its text, so the text starts at 46 + 4 = 50.
    const int start = fid == 26 ? 50 : 46;
    QString text;
    for (int i = 0; i < read.size(); ++i) {
        const uint v = ::configBits(o, start + 6 * i, 6);
        // Six-bit codes below 32 stand for ASCII 64 to 95, the others for themselves: T is 20 + 64
        // = 84, while a blank stays 32.
        text += QChar(v < 32 ? v + 64 : v);
    }
    QCOMPARE(text, read);
}

// What cannot go as shown is refused with the reason, and nothing is
// composed: no payload, no sentence.
void tst_xAtoNVdlLayout::unfitInputRefused_data()
{
    QTest::addColumn<int>("fid");
    QTest::addColumn<int>("row"); // xAtoNVdlCompose::KeyError for the key
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reason"); // a part of it

    QTest::newRow("minus-1-in-2-bits") << 0 << 2 << "-1" << "\"-1\" is not a number from 0 to 3";
    QTest::newRow("letters") << 0 << 1 << "abc" << "MMSI of AtoN: \"abc\" is not a number from 0 to 1073741823";
    QTest::newRow("empty-number") << 0 << 0 << "" << "Create/delete: \"\" is not a number from 0 to 1";
    QTest::newRow("33-in-5-bits") << 4 << 0 << "33" << "from 0 to 31";
    QTest::newRow("beyond-64-bits") << 28 << 0 << "18446744073709551616" << "from 0 to 18446744073709551615";
    QTest::newRow("lower-case-has-no-six-bit-code") << 6 << 0 << "buoy" << "\"b\" has no six-bit code";
    QTest::newRow("at-ends-a-six-bit-text") << 6 << 0 << "SEA@STAR" << "\"@\" has no six-bit code";
    QTest::newRow("non-ascii") << 40 << 0 << QString::fromUtf8("BØJE") << "has no six-bit code";
    QTest::newRow("eleven-characters-in-ten") << 8 << 0 << "ABCDEFGHIJK" << "at most 10 characters";
    QTest::newRow("payload-ascii-83-bytes") << 20 << 0 << QString(83, 'A') << "at most 82 bytes";
    // These are 82 characters but 83 bytes, because the last one takes two in UTF-8. Counting
    // characters would let it through.
    QTest::newRow("payload-ascii-utf8-counts-bytes") << 22 << 0 << QString(81, 'A') + QChar(0xD8) << "at most 82";
    // A receiver reads a NUL as the text's end; half a surrogate pair has no
    // UTF-8 bytes.
    QTest::newRow("payload-ascii-nul") << 20 << 0 << QStringLiteral("8x=") + QChar(0) + QStringLiteral("S")
                                       << "character 4 (U+0000) cannot go";
    QTest::newRow("payload-ascii-half-pair") << 22 << 0 << QStringLiteral("AB") + QChar(0xD83D)
                                             << "character 3 (U+D83D) cannot go";
    QTest::newRow("key-15-digits") << 16 << int(xAtoNVdlCompose::KeyError) << "0123456789ABCDE"
                                   << "all 16 hexadecimal digits";
    QTest::newRow("key-empty") << 16 << int(xAtoNVdlCompose::KeyError) << "" << "all 16 hexadecimal digits";
}

void tst_xAtoNVdlLayout::unfitInputRefused()
{
    QFETCH(int, fid);
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, reason);

    // The row column doubles as the error key. KeyError is no row index, so it must be told apart
    // before values is indexed with it.
    const bool key = row == xAtoNVdlCompose::KeyError;
    QStringList values = rows(fid);
    if (!key)
        values[row] = typed;
    const QString aesKey = key ? typed : QStringLiteral("0123456789ABCDEF");
    // The layout's own check is asked first; compose must then report the very same text under the
    // same key.
    const QString why = key ? xAtoNVdlLayout::keyError(fid, aesKey) : xAtoNVdlLayout::rowError(fid, row, typed);
    QVERIFY2(why.contains(reason), qPrintable(why));
    const auto out = composeFunction(fid, values, aesKey);
    // The list must hold this one key only: a second error would mean that an input left at its
    // start value was refused too.
    QCOMPARE(out.errors.keys(), QList<int>{row});
    QCOMPARE(out.errors.value(row), why);
    QVERIFY(out.payload.isEmpty() && out.sentence.isEmpty());
    QCOMPARE(out.layout.rows.size(), xAtoNVdlLayout::rowsOf(fid).rows.size()); // the rows are still named
    // No such row, no key block: nothing to refuse.
    QVERIFY(xAtoNVdlLayout::rowError(fid, xAtoNVdlLayout::MaxRows, typed).isEmpty());
    QVERIFY(xAtoNVdlLayout::keyError(0, typed).isEmpty());
}

// "Payload ASCII" takes 82 bytes into the message, but one sentence (82
// characters with its line end) carries only 28 of them after the heads of
// message 6 in a VDO: a longer one is refused, never split or sent too long.
void tst_xAtoNVdlLayout::payloadAsciiAndTheSentence()
{
    for (int fid : {20, 22}) {
        QCOMPARE(xAtoNVdlLayout::maxBytes(fid, 0), xAtoNVdlLayout::PayloadAsciiMaxBytes);
        QVERIFY(xAtoNVdlLayout::rowError(fid, 0, QString(82, 'a')).isEmpty()); // bytes, not six-bit text
        // 28 bytes make 88 + 48 + 224 = 360 bits, or 60 characters. With 15 before and 5 after
        // them the sentence has 80, and the line end brings it to 82.
        const auto longest = composeFunction(fid, rows(fid, {QString(28, 'A')}));
        QVERIFY(longest.errors.isEmpty());
        QCOMPARE(longest.sentence.size() + 2, 82);
        QCOMPARE(QByteArray::fromStdString(decoded(longest).m_AppData.substr(6)), QByteArray(28, 'A'));

        // The row itself is acceptable at 82 bytes, so the message is composed and the sentence
        // stays readable in the result beside its error. A refused row leaves both empty, so
        // callers must look at errors before they use a sentence.
        const auto tooLong = composeFunction(fid, rows(fid, {QString(82, 'A')}));
        QCOMPARE(tooLong.bits, 88 + 48 + 82 * 8);
        QCOMPARE(tooLong.errors.keys(), QList<int>{xAtoNVdlCompose::SentenceError});
        // "!AIVDO,1,1,0,A," and ",0*hh" around 792 bits in 132 characters, CR LF.
        QCOMPARE(tooLong.sentence.size() + 2, 15 + 132 + 5 + 2);
        QVERIFY2(tooLong.errors.first().contains(QStringLiteral("154 characters")), qPrintable(tooLong.errors.first()));
        // One byte more gives 368 bits, which need 62 characters, so the sentence grows by two to
        // 84 and is over the limit.
        QCOMPARE(composeFunction(fid, rows(fid, {QString(29, 'A')})).errors.keys(),
                 QList<int>{xAtoNVdlCompose::SentenceError});
    }
    // -1 means that no byte limit applies, both for a six-bit text row and for a row that the
    // function does not have.
    QCOMPARE(xAtoNVdlLayout::maxBytes(6, 0), -1);
    QCOMPARE(xAtoNVdlLayout::maxBytes(20, 1), -1);
}

// No application object is created, so the tests must not need an event loop. The class is defined
// in this source file, so the moc output has to be included after it.
QTEST_APPLESS_MAIN(tst_xAtoNVdlLayout)
#include "tst_xAtoNVdlLayout.moc"
