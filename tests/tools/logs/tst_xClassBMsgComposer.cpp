/*
 * Builds class B messages 18, 24A and 24B with xClassBMsgComposer and decodes them again with the
 * xAisMsg codec, so that the fields are checked after a full round trip. Payloads of static
 * reports are also compared with ones packed separately by tstAisLines, and sentences are put
 * through the xNmea0183 parser. The motion values of message 18 come from a random source passed
 * to the constructor; the tests replace it with fixed draws where exact values are expected. Input
 * that can't be encoded must give a reason and neither payload nor sentence.
 */
#include "tools/logs/xClassBMsgComposer.h"

#include "tstAisLines.h"

#include "ais/xAisMsg.h"
#include "support/xInputDraws.h"
#include "nmea/xNmea0183.h"

#include <QtTest>

#include <deque>

namespace {

// Decodes a composed payload with the codec, as a receiver would; the record
// gets the header's MMSI as the target database would give it.
xData_AisObject decoded(const xClassBEncoded& e)
{
    // The packet and the target object have to be set before decode(), which fills the object
    // through the pointer. The object is local and outlives the codec's use of it, and the caller
    // gets it by value.
    xData_AisMsgPacket p;
    p.m_Channel = 'A';
    p.m_EncapData = e.m_Payload.toStdString();
    p.m_FillBits = e.m_FillBits;
    xData_AisObject o;
    xAisMsg codec;
    codec.setMsgPacketData(p);
    codec.setAisObject(&o);
    codec.convertToBinData();
    codec.decode();
    o.m_MMSI = codec.userId();
    return o;
}

bool sentenceParses(const QString& sentence)
{
    xNmea0183 parser;
    parser.processLineData((sentence + "\r\n").toStdString());
    return parser.isValid();
}

} // namespace

class tst_xClassBMsgComposer : public QObject
{
    Q_OBJECT
private slots:
    void staticReport_data();
    void staticReport();
    void positionReport_data();
    void positionReport();
    void positionReportDrawsAnew();
    void mmsiField_data();
    void mmsiField();
    void editedSentence();
    void typedNamesGoAsShown();
};

void tst_xClassBMsgComposer::staticReport_data()
{
    QTest::addColumn<bool>("partB");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("sentence"); // empty: not checked
    QTest::addColumn<QString>("decodedName");
    QTest::addColumn<QString>("error"); // a part of the reason; empty: it encodes

    // A six-bit text field has a fixed length, and "@" (code 0) fills the rest: "TEST" needs 16 of
    // them to reach 20.
    const QString pad = "@@@@@@@@@@@@@@@@@@@@";
    // A fixed sentence pins payload and checksum. The first payload character shows the message
    // number: "H" is 72, and 72 - 48 = 24.
    QTest::newRow("24A-TEST") << false << "TEST" << 0 << "!AIVDM,1,1,0,A,H1mg=5A@E=@0000000000000000,2*56"
                              << "TEST" + pad.left(16) << QString();
    // The last character "4" holds the bits 000100: four bits of position device type, here 1, and
    // two spare bits.
    QTest::newRow("24B-type-37") << true << "" << 37 << "!AIVDM,1,1,0,A,H1mg=5DUJB>00000000000000004,0*7E"
                                 << QString() << QString();
    QTest::newRow("24A-name-20") << false << "ABCDEFGHIJKLMNOPQRST" << 0 << QString() << "ABCDEFGHIJKLMNOPQRST"
                                 << QString();
    QTest::newRow("24A-punctuation") << false << "SEA-STAR 2/[X]?" << 0 << QString()
                                     << "SEA-STAR 2/[X]?" + pad.left(5) << QString();
    // What has no six-bit code, or does not fit, is refused, never cut or changed.
    QTest::newRow("24A-name-25-refused") << false << "ABCDEFGHIJKLMNOPQRSTUVWXY" << 0 << QString() << QString()
                                         << "Ship Name: at most 20 characters";
    QTest::newRow("24A-lower-case-refused") << false << "sea star" << 0 << QString() << QString()
                                            << "Ship Name: \"s\" has no six-bit code";
    QTest::newRow("24A-umlaut-refused") << false << QString::fromUtf8("MÖWE") << 0 << QString() << QString()
                                        << QString::fromUtf8("\"Ö\" has no six-bit code");
    QTest::newRow("24A-at-sign-refused") << false << "SEA@STAR" << 0 << QString() << QString() << "\"@\"";
    QTest::newRow("24A-tab-refused") << false << "SEA\tSTAR" << 0 << QString() << QString() << "has no six-bit code";
    QTest::newRow("24A-empty-name") << false << "" << 0 << QString() << pad << QString();
    QTest::newRow("24B-type-255") << true << "" << 255 << QString() << QString() << QString();
    QTest::newRow("24B-type-0") << true << "" << 0 << QString() << QString() << QString();
}

void tst_xClassBMsgComposer::staticReport()
{
    QFETCH(bool, partB);
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(QString, sentence);
    QFETCH(QString, decodedName);
    QFETCH(QString, error);

    xClassBMsgComposer composer;
    const xClassBEncoded e = partB ? composer.buildMsg24B("123456789", type)
                                   : composer.buildMsg24A("123456789", name);
    // The row gives only a part of the reason, so contains() is used; on a failure the full reason
    // is printed.
    if (!error.isEmpty()) {
        QVERIFY2(e.m_Error.contains(error), qPrintable(e.m_Error));
        QVERIFY(e.m_Payload.isEmpty() && e.m_Sentence.isEmpty());
        return;
    }
    // Compared as text, not just tested for empty, so that an unexpected refusal shows its reason.
    QCOMPARE(e.m_Error, QString());
    if (!sentence.isEmpty())
        QCOMPARE(e.m_Sentence, sentence);
    // The sentence must be the one vdmSentence() makes from the same payload and fill bits.
    QCOMPARE(e.m_Sentence, xClassBMsgComposer::vdmSentence(e.m_Payload, e.m_FillBits));
    QVERIFY(sentenceParses(e.m_Sentence));
    // Part A: 160 bits in 27 characters and 2 fill bits; part B: 168 bits, 28 and 0.
    QCOMPARE(e.m_Payload.size(), partB ? 28 : 27);
    QCOMPARE(int(e.m_FillBits), partB ? 0 : 2);
    // The same bits as a payload built field by field here.
    QCOMPARE(e.m_Payload, partB ? tstAisLines::msg24B(123456789, type) : tstAisLines::msg24A(123456789, name.toUtf8()));

    const xData_AisObject o = decoded(e);
    QCOMPARE(o.m_MsgId, 24);
    QCOMPARE(o.m_MMSI, 123456789u);
    QCOMPARE(int(o.m_PartNo), partB ? 1 : 0);
    if (partB) {
        QCOMPARE(int(o.m_ShipType), type);
        QCOMPARE(QString::fromStdString(o.m_VendorId), QString("ZRN"));
        QCOMPARE(int(o.m_UnitModel), 0);
        QCOMPARE(o.m_SerialNo, 0u);
        QCOMPARE(QString::fromStdString(o.m_CallSign), QString("@@@@@@@"));
        QCOMPARE(o.m_Dimension, 0u);
        QCOMPARE(int(o.m_EpfdType), 1);
    } else {
        QCOMPARE(QString::fromStdString(o.m_ShipName), decodedName);
    }
}

void tst_xClassBMsgComposer::positionReport_data()
{
    // The expected values fit a draw scaled by its share of 2^32. For 0xB5000000 that share is
    // 181/256: 1 + 19 * 0.707 gives speed 14, 3600 * 0.707 gives course 2545, and 512 * 181/256
    // gives heading 362, fractions dropped.
    QTest::addColumn<uint>("draw"); // every draw of the random source
    QTest::addColumn<int>("sog");
    QTest::addColumn<int>("cog");
    QTest::addColumn<int>("heading");
    QTest::addColumn<int>("latitude");
    QTest::addColumn<int>("longitude");

    QTest::newRow("lowest-draws") << 0u << 1 << 0 << 0 << 15600000 << 73200000;
    QTest::newRow("highest-draws") << 0xFFFFFFFFu << 19 << 3599 << 511 << -15600000 << -73200000;
    QTest::newRow("middle-draws") << 0x80000000u << 10 << 1800 << 256 << 0 << 0;
    // The position is one unit below 90 and 180 degrees (54000000 and 108000000).
    QTest::newRow("heading-past-360") << 0xB5000000u << 14 << 2545 << 362 << 53999999 << 107999999;
}

void tst_xClassBMsgComposer::positionReport()
{
    QFETCH(uint, draw);
    QFETCH(int, sog);
    QFETCH(int, cog);
    QFETCH(int, heading);
    QFETCH(int, latitude);
    QFETCH(int, longitude);

    // The same number comes back for every draw, so a row's speed, course and heading all derive
    // from one value.
    xClassBMsgComposer composer([draw] { return uint32_t(draw); });
    const xClassBEncoded e = composer.buildMsg18("987654321", latitude, longitude);
    QCOMPARE(e.m_Payload.size(), 28);
    QCOMPARE(int(e.m_FillBits), 0);
    QVERIFY(e.m_Sentence.startsWith("!AIVDM,1,1,0,A," + e.m_Payload + ",0*"));
    QVERIFY(sentenceParses(e.m_Sentence));

    const xData_AisObject o = decoded(e);
    QCOMPARE(o.m_MsgId, 18);
    QCOMPARE(o.m_MMSI, 987654321u);
    QCOMPARE(int(o.m_Sog), sog);
    QCOMPARE(int(o.m_Cog), cog);
    QCOMPARE(int(o.m_Heading), heading);
    QCOMPARE(o.m_Latitude, latitude);
    QCOMPARE(o.m_Longitude, longitude);
    QCOMPARE(int(o.m_PosAccuracy), 1);
    QCOMPARE(int(o.m_TimeStamp), 0);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE((QList<int>{o.m_CsUnit, o.m_DisplayFlag, o.m_DscFlag, o.m_BandFlag, o.m_Msg22Flag}),
             (QList<int>{1, 0, 0, 1, 0}));
    QCOMPARE(int(o.m_AssignedMode), 0);
    QCOMPARE(int(o.m_Raim), 1);
    QCOMPARE(int(o.m_CommStateFlag), 1);
    // 393222 is 0x60006; its top bit is bit 18, so the value needs the full 19 bits of the field.
    QCOMPARE(o.m_RadioStatus, 393222u);
}

void tst_xClassBMsgComposer::positionReportDrawsAnew()
{
    // Two builds use up six draws: three zeros, then three highest values. The queue must not run
    // short, as front() on an empty deque is undefined.
    std::deque<uint32_t> draws{0, 0, 0, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    xClassBMsgComposer composer([&draws] {
        const uint32_t r = draws.front();
        draws.pop_front();
        return r;
    });
    const xClassBEncoded first = composer.buildMsg18("1", 0, 0);
    const xClassBEncoded second = composer.buildMsg18("1", 0, 0);
    QVERIFY(draws.empty()); // three draws a build
    QVERIFY(first.m_Sentence != second.m_Sentence);

    // The framework's generator by default: same inputs, new motion values.
    xClassBMsgComposer random;
    // Speed, course and heading allow 19 * 3600 * 512, about 35 million, combinations, so eight
    // equal payloads from a working generator are practically impossible.
    QSet<QString> payloads;
    for (int i = 0; i < 8; ++i) {
        const xClassBEncoded e = random.buildMsg18("1", 0, 0);
        const xData_AisObject o = decoded(e);
        QVERIFY(o.m_Sog >= 1 && o.m_Sog <= 19);
        QVERIFY(o.m_Cog < 3600);
        QVERIFY(o.m_Heading <= 511);
        payloads << e.m_Payload;
    }
    QVERIFY(payloads.size() > 1);
}

void tst_xClassBMsgComposer::mmsiField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<uint>("mmsi");
    QTest::newRow("empty-is-0") << "" << 0u;
    // Leading zeros must not switch to octal, where 01234 would be 668.
    QTest::newRow("leading-zeros") << "000001234" << 1234u;
    QTest::newRow("seven-digits") << "1234567" << 1234567u;
    // The largest nine-digit number still fits the 30-bit field, which ends at 1073741823.
    QTest::newRow("nine-digits") << "999999999" << 999999999u;
}

void tst_xClassBMsgComposer::mmsiField()
{
    QFETCH(QString, text);
    QFETCH(uint, mmsi);
    // Motion values don't matter here, so the draws are fixed at 0.
    xClassBMsgComposer composer([] { return 0u; });
    QCOMPARE(decoded(composer.buildMsg18(text, 0, 0)).m_MMSI, mmsi);
    QCOMPARE(decoded(composer.buildMsg24A(text, "X")).m_MMSI, mmsi);
    QCOMPARE(decoded(composer.buildMsg24B(text, 1)).m_MMSI, mmsi);
}

void tst_xClassBMsgComposer::editedSentence()
{
    // A sentence edited by hand: the checksum covers what is between "!" and "*".
    QCOMPARE(xClassBMsgComposer::vdmSentence("H1mg=5A@E=@0000000000000000", 2),
             QString("!AIVDM,1,1,0,A,H1mg=5A@E=@0000000000000000,2*56"));
    // The payload isn't a real message and 5 fill bits don't suit it: vdmSentence() wraps what it
    // is given, and the sentence still parses.
    QVERIFY(sentenceParses(xClassBMsgComposer::vdmSentence("anything", 5)));
}

// Generated ship names, upper case now and then: a name the composer takes
// decodes exactly as typed (padded with "@" to 20); one it refuses has a
// reason, no payload, and could not have gone as typed: written the old way,
// six low bits a byte and cut at 20, it reads back as another name, or it
// holds "@" (code 0, which a receiver reads as the end of the text).
void tst_xClassBMsgComposer::typedNamesGoAsShown()
{
    const xInputDraws draws(xInputDraws::EditorInput);
    // The lambda returns an empty string when a generated name holds up, otherwise a description
    // of what went wrong, which the last line prints.
    const QString wrong = draws.check([](xCheckRandom& r) {
        QString name = xInputDraws::text(r, 20);
        if (r.chance(50))
            name = name.toUpper();
        xClassBMsgComposer composer([] { return 0u; });
        const xClassBEncoded e = composer.buildMsg24A("123456789", name);
        // leftJustified() pads but doesn't cut, so a name over 20 characters stays longer than any
        // decoded name and can't equal one.
        const QString padded = name.leftJustified(20, QLatin1Char('@'));
        if (e.m_Error.isEmpty()) {
            const QString decodedName = QString::fromStdString(decoded(e).m_ShipName);
            return decodedName == padded ? QString()
                                         : QStringLiteral("[%1] decodes as [%2]").arg(name, decodedName);
        }
        // A refusal that still hands out a payload or sentence is a failure of its own.
        if (!e.m_Payload.isEmpty() || !e.m_Sentence.isEmpty())
            return QStringLiteral("[%1] refused (%2), but built %3").arg(name, e.m_Error, e.m_Sentence);
        xClassBEncoded old;
        // Shows what the refused name would have become. Six low bits of "sea" read back as "3%!"
        // (0x73 becomes 0x33), and the two UTF-8 bytes of "Ö" turn into "CV".
        old.m_Payload = tstAisLines::msg24A(123456789, name.toUtf8());
        old.m_FillBits = 2;
        const QString oldName = QString::fromStdString(decoded(old).m_ShipName);
        // "@" needs its own test, because a typed "@" at the end looks just like padding: "A" and
        // "A@" both pad to the same 20 characters.
        return oldName != padded || name.contains(QLatin1Char('@')) ? QString()
                                 : QStringLiteral("[%1] refused (%2), though it goes as typed").arg(name, e.m_Error);
    });
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QTEST_APPLESS_MAIN(tst_xClassBMsgComposer)
#include "tst_xClassBMsgComposer.moc"
