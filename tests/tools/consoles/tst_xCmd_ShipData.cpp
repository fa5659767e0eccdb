// The builders of the "Ship Data" page apart from their widgets: MID, SSD,
// SPO, SPW and EPV as previewed, fields in error, and what the stores read
// back from the sentences.

#include "core/xLinkEnd.h"
#include "tools/consoles/xCmd_ShipData.h"

#include "device/xData_AisClassB.h"
#include "device/xData_NmeaCommon.h"
#include "nmea/xNmea0183_ex.h"

#include "tstConsole.h"

#include <QtTest>

namespace {

// Bridges two string types: parsedFields() gives QString fields, while the stores'
// updateByNmea0183() takes a vector of std::string. Only the read-back tests need it; the other
// tests merely check that the parsed list is not empty.
std::vector<std::string> fieldsOf(const QString& line)
{
    std::vector<std::string> out;
    for (const QString& f : tstConsole::parsedFields(line))
        out.push_back(f.toStdString());
    return out;
}

// A made-up password: nothing of the device's own.
const QString kPassword = QStringLiteral("Made-up&pw9");

} // namespace

// QTest::addColumn and QFETCH move a column's value through Qt's meta type system. The macro has
// to stand in the global namespace, outside the unnamed one above. Another struct used as a column
// type wants the same line.
Q_DECLARE_METATYPE(xCmd_SSD::Input)
Q_DECLARE_METATYPE(xCmd_EPV::Input)

class tst_xCmd_ShipData : public QObject
{
    Q_OBJECT

private slots:
    // QTest pairs slots by name: mid_data() fills the table, then mid() runs once for each of its
    // rows. ssdReadBack() has no _data partner and runs once.
    void mid_data();
    void mid();
    void ssd_data();
    void ssd();
    void ssdReadBack();
    void spo_data();
    void spo();
    void epv_data();
    void epv();
    void refusals_data();
    void refusals();
};

void tst_xCmd_ShipData::mid_data()
{
    QTest::addColumn<bool>("mmsiOn");
    QTest::addColumn<int>("mmsi");
    QTest::addColumn<bool>("imoOn");
    QTest::addColumn<int>("imo");
    QTest::addColumn<bool>("pzrn");
    QTest::addColumn<QString>("sentence");

    // The expected checksums are written out, not computed. Here the body without the number,
    // PMID,, gives 10; the eight zeros cancel in pairs and the 5 (0x35) turns it into 25.
    QTest::newRow("mmsi-padded-to-9") << true << 5 << false << 0 << false << "$PMID,000000005,*25";
    // Both numbers are set here but switched off. Their fields stay empty, so a number behind an
    // off switch never reaches the sentence.
    QTest::newRow("both-off") << false << 5 << false << 7 << false << "$PMID,,*10";
    QTest::newRow("pzrn-form") << false << 0 << false << 0 << true << "$PZRN,C,MID,,*15";
    QTest::newRow("imo-padded-to-7") << false << 0 << true << 12345 << false << "$PMID,,0012345*21";
    // Seven digits is a least width, not a limit: a longer number is not cut.
    QTest::newRow("imo-ten-digits-in-full") << false << 0 << true << 1234567890 << false << "$PMID,,1234567890*11";
    // The sign counts towards the nine characters: a minus, seven zeros and the 5.
    QTest::newRow("negative-keeps-its-sign") << true << -5 << false << 0 << false << "$PMID,-00000005,*38";
}

void tst_xCmd_ShipData::mid()
{
    QFETCH(bool, mmsiOn);
    QFETCH(int, mmsi);
    QFETCH(bool, imoOn);
    QFETCH(int, imo);
    QFETCH(bool, pzrn);
    QFETCH(QString, sentence);
    // The values are matched by position, and two bools and two ints look alike to the compiler. A
    // change in the order of the input's members has to be followed here.
    const QString got = xCmd_PMID::compose({mmsiOn, mmsi, imoOn, imo, pzrn});
    QCOMPARE(got, sentence);
    // The comparison above pins the text; this one shows that the sentence parser accepts it too,
    // checksum included.
    QVERIFY(!tstConsole::parsedFields(got).isEmpty());
}

void tst_xCmd_ShipData::ssd_data()
{
    QTest::addColumn<xCmd_SSD::Input>("input");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QVector<int>>("errors");

    QTest::newRow("defaults") << xCmd_SSD::Input{} << "$AISSD,,,0,0,0,0,0,AI*74" << QVector<int>{};
    xCmd_SSD::Input external;
    // Taken from the builder's own table, so the expected EX also pins which entry stands second
    // there. The checksum follows from the defaults row: AI to EX changes the XOR by 0x15, and 74
    // becomes 61.
    external.source = xCmd_SSD::Sources[1].data;
    QTest::newRow("external") << external << "$AISSD,,,0,0,0,0,0,EX*61" << QVector<int>{};
    // Typed in small letters and expected in capitals. 511 and 63 are the largest dimensions
    // tried, and the flag goes as 1.
    QTest::newRow("upper-case-and-limits") << xCmd_SSD::Input{"abc1234", "my ship", 511, 511, 63, 63, true, "AI"}
                                           << "$AISSD,ABC1234,MY SHIP,511,511,63,63,1,AI*07" << QVector<int>{};
    // Seven characters of call sign and twenty of ship name, both carried uncut.
    QTest::newRow("longest-texts") << xCmd_SSD::Input{"ABC1234", "ABCDEFGHIJKLMNOPQRST", 0, 0, 0, 0, false, "AI"}
                                   << "$AISSD,ABC1234,ABCDEFGHIJKLMNOPQRST,0,0,0,0,0,AI*24" << QVector<int>{};
    // A row in error expects an empty sentence: one bad field holds back the whole preview, not
    // just its own part.
    QTest::newRow("comma-in-call-sign") << xCmd_SSD::Input{"AB,C", "", 0, 0, 0, 0, false, "AI"} << ""
                                        << QVector<int>{xCmd_SSD::CallSign};
    QTest::newRow("star-in-name") << xCmd_SSD::Input{"", "SHIP*1", 0, 0, 0, 0, false, "AI"} << ""
                                  << QVector<int>{xCmd_SSD::ShipName};
    // Both fields are reported together, not just the first one found, and in this order.
    QTest::newRow("both-in-error") << xCmd_SSD::Input{"^", "$", 0, 0, 0, 0, false, "AI"} << ""
                                   << QVector<int>{xCmd_SSD::CallSign, xCmd_SSD::ShipName};
}

void tst_xCmd_ShipData::ssd()
{
    QFETCH(xCmd_SSD::Input, input);
    QFETCH(QString, sentence);
    QFETCH(QVector<int>, errors);
    const xCmdComposed got = xCmd_SSD::compose(input);
    QCOMPARE(got.preview, sentence);
    // Copied into a QVector because that is the type of the column. The comparison is by order as
    // well as by content.
    QCOMPARE(QVector<int>(got.errors.begin(), got.errors.end()), errors);
    if (got.ok())
        QVERIFY(!tstConsole::parsedFields(got.preview).isEmpty());
}

// The own-ship store reads back what the builder composed.
void tst_xCmd_ShipData::ssdReadBack()
{
    // The store is reached through static calls, so its values are shared by the whole test
    // program and not created fresh for this test.
    xLinkEnd::forgetUnit();
    // The four dimensions differ from one another, so two swapped fields would show below. The
    // small letters check that the capitals are in the sentence itself, as the store is compared
    // with DL1ABC and NORDLICHT.
    const xCmdComposed got = xCmd_SSD::compose({"dl1abc", "nordlicht", 12, 34, 5, 6, true, "EX"});
    QVERIFY(xData_AisClassB::updateByNmea0183(fieldsOf(got.preview)));
    QCOMPARE(xData_AisClassB::callSign(), std::string("DL1ABC"));
    QCOMPARE(xData_AisClassB::shipName(), std::string("NORDLICHT"));
    QCOMPARE(xData_AisClassB::posRefA(), 12u);
    QCOMPARE(xData_AisClassB::posRefB(), 34u);
    QCOMPARE(xData_AisClassB::posRefC(), 5u);
    QCOMPARE(xData_AisClassB::posRefD(), 6u);
    QCOMPARE(xData_AisClassB::dteFlag(), 1u);
    QCOMPARE(xData_AisClassB::sourceIdentifier(), std::string("EX"));
}

void tst_xCmd_ShipData::spo_data()
{
    QTest::addColumn<QString>("reported"); // the device's SPO reply; empty: none came
    QTest::addColumn<QString>("mmsi");
    QTest::addColumn<bool>("vdm");
    QTest::addColumn<bool>("vdo");
    QTest::addColumn<QString>("sentence"); // without checksum; empty: refused

    // Outputs no list here offers, as a device may hold them.
    const QString device = QStringLiteral("$AISPO,211000001,E,1,0,1,1,1,0,0,0,0,1,0,1,R");
    // Two things happen to an untouched reply: its closing R becomes C, and the other fields are
    // copied. The two switches are the fields at index 12 and 13, counting the formatter as 0;
    // here they hold 1 and 0, which match vdm on and vdo off.
    QTest::newRow("untouched-as-reported")
        << device << "211000001" << true << false << "$AISPO,211000001,E,1,0,1,1,1,0,0,0,0,1,0,1,C";
    QTest::newRow("vdo-turned-on") << device << "211000001" << true << true
                                   << "$AISPO,211000001,E,1,0,1,1,1,0,0,0,0,1,1,1,C";
    QTest::newRow("vdm-turned-off") << device << "211000001" << false << false
                                    << "$AISPO,211000001,E,1,0,1,1,1,0,0,0,0,0,0,1,C";
    // An empty MMSI is accepted and sent as an empty field. It does not fall back to the number
    // the device reported.
    QTest::newRow("empty-mmsi") << device << "" << true << false << "$AISPO,,E,1,0,1,1,1,0,0,0,0,1,0,1,C";
    // A switch left as the device has it goes as its field came.
    QTest::newRow("switch-field-as-it-came")
        << "$AISPO,211000001,E,0,1,1,0,0,0,0,0,0,2,00,0,R" << "211000001" << true << false
        << "$AISPO,211000001,E,0,1,1,0,0,0,0,0,0,2,00,0,C";
    // Without a reply there are no fields to copy, so nothing can be composed even though the MMSI
    // is good.
    QTest::newRow("not-read") << "" << "211000001" << true << false << "";
    QTest::newRow("reserved-in-mmsi") << device << "2110,1" << true << false << "";
}

void tst_xCmd_ShipData::spo()
{
    QFETCH(QString, reported);
    QFETCH(QString, mmsi);
    QFETCH(bool, vdm);
    QFETCH(bool, vdo);
    QFETCH(QString, sentence);
    std::vector<std::string> fields;
    if (!reported.isEmpty())
        for (const QString& f : reported.split(QLatin1Char(',')))
            fields.push_back(f.toStdString());
    // With no reply the field list is passed empty, and that is what the builder answers with
    // NotRead.
    const xCmdComposed got = xCmd_SPO::compose({mmsi, vdm, vdo, fields});
    // The table holds these sentences without a checksum, so it is added here before comparing.
    QCOMPARE(got.preview, sentence.isEmpty()
                              ? QString()
                              : QString::fromStdString(xNmea0183_ex::appendChecksum(sentence.toStdString(), false)));
    QCOMPARE(got.ok(), !sentence.isEmpty());
    // Refused with a reason: a field in error names itself (refusals), else not read.
    QCOMPARE(got.refusal.isEmpty(), got.ok());
    // Comparing two bools checks both directions: NotRead is given when no reply came and no field
    // is in error, and in no other case. The row with a comma in its MMSI must therefore give a
    // different reason.
    QCOMPARE(got.refusal == QString::fromLatin1(xCmd_SPO::NotRead), reported.isEmpty() && got.errors.empty());
    if (!got.ok())
        return;
    // The common store reads the two VSI switches back.
    xData_NmeaCommon::setVsiWithVdm(vdm ? 0 : 1);
    // Both switches start at the opposite of what is expected. With vdm true the store begins at
    // 0, so the comparisons below can pass only if the sentence changed it.
    xData_NmeaCommon::setVsiWithVdo(vdo ? 0 : 1);
    xData_NmeaCommon::updateByNmea0183(fieldsOf(got.preview));
    // Compared as on or off, not as a number: the row that keeps the device's own 2 in this field
    // counts as on.
    QCOMPARE(xData_NmeaCommon::vsiWithVdm() != 0, vdm);
    QCOMPARE(xData_NmeaCommon::vsiWithVdo() != 0, vdo);
    xLinkEnd::forgetUnit();
}

void tst_xCmd_ShipData::epv_data()
{
    QTest::addColumn<xCmd_EPV::Input>("input");
    QTest::addColumn<QString>("spw");
    QTest::addColumn<QString>("epv");
    QTest::addColumn<QVector<int>>("errors");

    // The inputs below are built as a chain of copies: user from in, id from user, blanks from id.
    // A change to an early one alters the expected sentences of those copied from it.
    xCmd_EPV::Input in;
    in.password = kPassword;
    QTest::newRow("defaults") << in << "$AISPW,EPV,,2,Made-up&pw9*30" << "$AIEPV,C,AI,,106,*1B" << QVector<int>{};
    xCmd_EPV::Input user = in;
    // The level is in SPW only. 2 becoming 1 changes the XOR by 3, so its checksum goes from 30 to
    // 33 while the EPV sentence stays the same.
    user.level = xCmd_EPV::Levels[0].data;
    QTest::newRow("user-level-changes-spw-only") << user << "$AISPW,EPV,,1,Made-up&pw9*33" << "$AIEPV,C,AI,,106,*1B"
                                                 << QVector<int>{};
    xCmd_EPV::Input id = user;
    id.uniqueId = "UNIT01";
    id.value = "211000001";
    QTest::newRow("unique-id-in-both") << id << "$AISPW,EPV,UNIT01,1,Made-up&pw9*34"
                                       << "$AIEPV,C,AI,UNIT01,106,211000001*2F" << QVector<int>{};
    // The value ends the sentence: blanks at its end are the user's, and go.
    xCmd_EPV::Input blanks = id;
    // Two blanks cancel in an XOR, so the checksum would be 1E without them as well. Only the
    // comparison of the text tells whether they were kept.
    blanks.value = "2110  ";
    QTest::newRow("value-trailing-blanks") << blanks << "$AISPW,EPV,UNIT01,1,Made-up&pw9*34"
                                           << "$AIEPV,C,AI,UNIT01,106,2110  *1E" << QVector<int>{};
    xCmd_EPV::Input badPassword = in;
    // The password is in SPW alone, yet EPV must be empty too: the two sentences are composed as a
    // pair or not at all.
    badPassword.password = "pw,2";
    QTest::newRow("comma-in-password") << badPassword << "" << "" << QVector<int>{xCmd_EPV::Password};
    xCmd_EPV::Input badValue = in;
    badValue.value = "1*2";
    badValue.protectedSentence = "EP!";
    // The errors are expected with the sentence field before the value, whatever order they were
    // set in above.
    QTest::newRow("star-in-value-bang-in-sentence")
        << badValue << "" << "" << QVector<int>{xCmd_EPV::ProtectedSentence, xCmd_EPV::Value};
    xCmd_EPV::Input badId = in;
    badId.uniqueId = "U\tNIT";
    QTest::newRow("tab-in-unique-id") << badId << "" << "" << QVector<int>{xCmd_EPV::UniqueId};
}

void tst_xCmd_ShipData::epv()
{
    QFETCH(xCmd_EPV::Input, input);
    QFETCH(QString, spw);
    QFETCH(QString, epv);
    QFETCH(QVector<int>, errors);
    const xCmd_EPV::Result got = xCmd_EPV::compose(input);
    QCOMPARE(got.spw, spw);
    QCOMPARE(got.epv, epv);
    QCOMPARE(QVector<int>(got.errors.begin(), got.errors.end()), errors);
    if (!got.ok()) {
        // A refused input must not leave a masked sentence to show either.
        QVERIFY(got.spwShown.isEmpty());
        return;
    }
    QVERIFY(!tstConsole::parsedFields(got.spw).isEmpty());
    QVERIFY(!tstConsole::parsedFields(got.epv).isEmpty());
    // Shown masked: neither the password nor its checksum (the XOR of its characters).
    QVERIFY(!got.spwShown.contains(input.password));
    // Sections 0 to 3 run up to the level, as in $AISPW,EPV,UNIT01,1. The checksum is hidden along
    // with the password because the rest of the sentence is readable: XORing that with the
    // checksum would give the XOR of the password's characters.
    QCOMPARE(got.spwShown, got.spw.section(',', 0, 3) + ",[masked]*--");
}

// A field a sentence cannot carry refuses its builder with a reason that
// names the field and the character, a masked field's character unnamed.
void tst_xCmd_ShipData::refusals_data()
{
    // The field column is a key that refusals() uses to pick the builder and the member to fill.
    // The named column lists pieces that must all occur in the refusal, so its wording around them
    // is free.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("named");

    QTest::newRow("ssd-call-sign-comma") << "ssd.callSign" << "AB,C" << QStringList{"\",\"", "call sign"};
    QTest::newRow("ssd-name-escape") << "ssd.shipName" << "SEA^2CSTAR" << QStringList{"\"^\"", "ship name"};
    QTest::newRow("spo-mmsi-star") << "spo.mmsi" << "2110*1" << QStringList{"\"*\"", "MMSI"};
    // A control character is expected as its code, a backslash and x09, since the tab itself could
    // not be seen in a message.
    QTest::newRow("epv-value-tab") << "epv.value" << "21\t10" << QStringList{"\\x09", "property value"};
    QTest::newRow("epv-unique-id-accent") << "epv.uniqueId" << QString::fromUtf8("UNIT\xc3\xa9")
                                          << QStringList{"printable ASCII", "unique identifier"};
    // Only the field is named here; that the character stays out is checked at the end of
    // refusals().
    QTest::newRow("epv-password-unnamed") << "epv.password" << "pw,2" << QStringList{"password"};
}

void tst_xCmd_ShipData::refusals()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QStringList, named);
    QString refusal;
    QString composed;
    if (field.startsWith("ssd")) {
        xCmd_SSD::Input in;
        (field == "ssd.callSign" ? in.callSign : in.shipName) = text;
        const xCmdComposed got = xCmd_SSD::compose(in);
        refusal = got.refusal;
        composed = got.preview;
    } else if (field == "spo.mmsi") {
        // Read from the device, so that only the MMSI stands in the way.
        const std::vector<std::string> reported = {"$AISPO", "UNIT01", "E", "0", "1", "1", "0", "0",
                                                   "0",      "0",      "0", "0", "0", "0", "0", "R"};
        const xCmdComposed got = xCmd_SPO::compose({text, false, false, reported});
        refusal = got.refusal;
        composed = got.preview;
    } else {
        xCmd_EPV::Input in;
        // A good password first, so that the field under test is the only one in error. The
        // epv.password row then overwrites it. That key is also the last branch of the choice
        // below, where any unlisted epv key would end up.
        in.password = kPassword;
        (field == "epv.value" ? in.value : field == "epv.uniqueId" ? in.uniqueId : in.password) = text;
        const xCmd_EPV::Result got = xCmd_EPV::compose(in);
        refusal = got.refusal;
        // Joined, so that one check covers both sentences: either of them left over would fail it.
        composed = got.epv + got.spw;
    }
    QVERIFY(composed.isEmpty());
    for (const QString& part : named)
        QVERIFY2(refusal.contains(part), qPrintable(refusal));
    // The typed text was pw,2. The test looks for any comma at all, so the wording of this refusal
    // cannot use one as punctuation either.
    if (field == "epv.password")
        QVERIFY2(!refusal.contains(QLatin1Char(',')), qPrintable(refusal));
}

// Runs without an application object, which fits tests that call the builders and stores directly
// and need neither widgets nor an event loop.
QTEST_APPLESS_MAIN(tst_xCmd_ShipData)
#include "tst_xCmd_ShipData.moc"
