// The test command console apart from its widgets: preset rows, what a row's
// Send makes of its text, the texts kept between runs, and the resend countdown.

#include "tools/consoles/xCmd_TestCmd.h"

#include "core/xqSecretLine.h"
#include "core/xqSettings.h"

#include "tstConsole.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Texts = xCmd_TestCmd::Texts;

// Text that does not parse, or whose top level is no object, gives an empty object. A slip in one
// of the JSON literals below would therefore be read as settings without any entry, not reported
// as an error.
QJsonObject settingsOf(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}

// Fills the rows only; the two command sets and the resend commands stay empty. The read tests
// start from this, so a row that a setting does not cover shows up as its preset.
Texts presets()
{
    Texts t;
    t.rows = xCmd_TestCmd::presetRows();
    return t;
}

} // namespace

// Needed for the Texts column of writeSetting_data(), and placed outside the unnamed namespace
// because the macro works only in the global one.
Q_DECLARE_METATYPE(Texts)

class tst_xCmd_TestCmd : public QObject
{
    Q_OBJECT

private slots:
    // A slot named with _data supplies the rows for the slot of the same name; presetRows() and
    // survivesRestart() have none and run once.
    void presetRows();
    void rowSentence_data();
    void rowSentence();
    void readSetting_data();
    void readSetting();
    void writeSetting_data();
    void writeSetting();
    void survivesRestart();
    void countdown_data();
    void countdown();
};

void tst_xCmd_TestCmd::presetRows()
{
    const QStringList rows = xCmd_TestCmd::presetRows();
    QCOMPARE(rows.size(), 10);
    QCOMPARE(rows[0], QString("$AIAIQ,VER*3C"));
    QCOMPARE(rows[1], QString("$PZRN,C,DBG,1,888,,,,,,*1D"));
    QCOMPARE(rows[8], QString("!VTMEB,1,1,3,0,990123456,06,01,0,000001028,1,C,OSfGjwp,0"));
    // The service number's placeholder, never the number.
    QCOMPARE(rows[xCmd_TestCmd::ServiceRow], QString("$PZRN,C,USER,999,6746,[masked],"));
    // The preset queries already carry their right checksums.
    for (int i : {0, 2, 3, 4, 5, 6, 7})
        QCOMPARE(xCmd_TestCmd::rowSentence(rows[i]), rows[i]);
}

void tst_xCmd_TestCmd::rowSentence_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("sent");

    QTest::newRow("wrong-checksum-replaced") << "$AIAIQ,VER*00" << "$AIAIQ,VER*3C";
    // A sentence starting with an exclamation mark is treated like one starting with a dollar
    // sign; neither character counts in the XOR.
    QTest::newRow("meb-preset-gets-one") << "!VTMEB,1,1,3,0,990123456,06,01,0,000001028,1,C,OSfGjwp,0"
                                         << "!VTMEB,1,1,3,0,990123456,06,01,0,000001028,1,C,OSfGjwp,0*4E";
    QTest::newRow("user-preset-gets-one") << "$PZRN,C,USER,999,6746,12345678,"
                                          << "$PZRN,C,USER,999,6746,12345678,*76";
    QTest::newRow("blanks-around-simplified") << "  $AIAIQ,VER  " << "$AIAIQ,VER*3C";
    // A TAG block before the sentence goes as typed; the sentence gets its checksum.
    QTest::newRow("tag-block-kept-sentence-gets-one") << "\\s:r3*08\\$AIAIQ,VER"
                                                      << "\\s:r3*08\\$AIAIQ,VER*3C";
    // The first star in this text belongs to the TAG block, whose own checksum is 08. Only the one
    // after the sentence is replaced, and 3C is the same as without a block, so the block stays
    // out of the XOR.
    QTest::newRow("tag-block-kept-sentence-checksum-replaced") << "\\s:r3*08\\$AIAIQ,VER*00"
                                                               << "\\s:r3*08\\$AIAIQ,VER*3C";
    QTest::newRow("empty-stays-empty") << "" << "";
    // Blanks alone count as an empty row. The result is empty text, not a checksum standing by
    // itself.
    QTest::newRow("blanks-send-nothing") << "   " << "";
}

void tst_xCmd_TestCmd::rowSentence()
{
    QFETCH(QString, row);
    QFETCH(QString, sent);
    QCOMPARE(xCmd_TestCmd::rowSentence(row), sent);
    if (!sent.isEmpty())
        QVERIFY(!tstConsole::parsedFields(sent).isEmpty());
}

void tst_xCmd_TestCmd::readSetting_data()
{
    QTest::addColumn<QJsonObject>("settings");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("set0");
    QTest::addColumn<QString>("set1");
    QTest::addColumn<QString>("commands");

    const QStringList preset = presets().rows;
    // What a saved list of two must give: rows 0 and 1 replaced, the other eight still presets.
    QStringList twoRows = preset;
    twoRows[0] = "A";
    twoRows[1] = "B";

    // The entry belongs to another page, so its CommandLines must not be picked up.
    QTest::newRow("no-entry-keeps-presets") << settingsOf(R"({"other":{"CommandLines":["X"]}})") << preset << ""
                                            << "" << "";
    QTest::newRow("shorter-rows-keep-the-rest")
        << settingsOf(R"({"qwCmd_TestCmd":{"CommandLines":["A","B"]}})") << twoRows << "" << "" << "";
    {
        QStringList all;
        QJsonArray longer;
        // Twelve saved values meet ten rows: 0 to 9 are taken, 10 and 11 are dropped, and the list
        // does not grow.
        for (int i = 0; i < 12; ++i) {
            longer.append(QString::number(i));
            if (i < preset.size())
                all << QString::number(i);
        }
        QJsonObject page{{"CommandLines", longer}};
        QTest::newRow("longer-rows-fill-only-existing") << QJsonObject{{"qwCmd_TestCmd", page}} << all << "" << ""
                                                        << "";
    }
    // Two saved lines give two line ends, so the set finishes with an empty line ready for typing.
    // The resend commands differ: they are joined with a line end between them and none after the
    // last.
    QTest::newRow("set-ends-with-an-empty-line")
        << settingsOf(R"({"qwCmd_TestCmd":{"CommandSet0":["$AIAIQ,VER","$AIAIQ,AID"]}})") << preset
        << "$AIAIQ,VER\n$AIAIQ,AID\n" << "" << "";
    QTest::newRow("blank-saved-line-restored-empty")
        << settingsOf(R"({"qwCmd_TestCmd":{"CommandSet1":["A","","B"]}})") << preset << "" << "A\n\nB\n" << "";
    QTest::newRow("commands-as-lines")
        << settingsOf(R"({"qwCmd_TestCmd":{"CommandSet_AutoResend":["A","B"]}})") << preset << "" << "" << "A\nB";
    QTest::newRow("empty-arrays-keep-the-editors")
        << settingsOf(R"({"qwCmd_TestCmd":{"CommandLines":[],"CommandSet0":[],"CommandSet_AutoResend":[]}})")
        << preset << "" << "" << "";
    // A string, an object and a number stand where arrays belong. QJsonValue turns these into an
    // empty array, which leaves the editors as an empty saved list does.
    QTest::newRow("not-arrays-read-as-empty")
        << settingsOf(R"({"qwCmd_TestCmd":{"CommandLines":"A","CommandSet0":{"a":1},"CommandSet1":5}})") << preset
        << "" << "" << "";
    {
        QStringList rows = preset;
        rows[0] = "";
        rows[1] = "B";
        // An element that is not a string still takes up its place. The 7 empties row 0 and B
        // stays in row 1; the null gives an empty first line in the set, not a missing one.
        QTest::newRow("non-string-element-reads-empty")
            << settingsOf(R"({"qwCmd_TestCmd":{"CommandLines":[7,"B"],"CommandSet0":[null,"X"]}})") << rows << "\nX\n"
            << "" << "";
    }
    QTest::newRow("entry-not-an-object") << settingsOf(R"({"qwCmd_TestCmd":["A"]})") << preset << "" << "" << "";
    {
        // A file of an earlier run that holds the number: read as the placeholder.
        QJsonArray saved;
        for (const QString& row : preset)
            saved.append(row);
        // The made-up number uses the digits 1 to 8 in another order than the row in
        // rowSentence_data(), and order does not matter to an XOR, so the checksum is 76 again.
        saved[xCmd_TestCmd::ServiceRow] = "$PZRN,C,USER,999,6746,24681357,*76";
        QStringList rows = preset;
        // The checksum is masked too. As the rest of the row can be read, it would give away the
        // XOR of the number's digits.
        rows[xCmd_TestCmd::ServiceRow] = "$PZRN,C,USER,999,6746,[masked],*--";
        QTest::newRow("number-of-an-earlier-file-masked")
            << QJsonObject{{"qwCmd_TestCmd", QJsonObject{{"CommandLines", saved}}}} << rows << "" << "" << "";
    }
}

void tst_xCmd_TestCmd::readSetting()
{
    QFETCH(QJsonObject, settings);
    QFETCH(QStringList, rows);
    QFETCH(QString, set0);
    QFETCH(QString, set1);
    QFETCH(QString, commands);
    // readSetting() changes the texts it is given and does not return new ones, so the starting
    // presets are part of what is tested.
    Texts t = presets();
    xCmd_TestCmd::readSetting(settings, t);
    QCOMPARE(t.rows, rows);
    QCOMPARE(t.sets[0], set0);
    QCOMPARE(t.sets[1], set1);
    QCOMPARE(t.commands, commands);
}

void tst_xCmd_TestCmd::writeSetting_data()
{
    QTest::addColumn<Texts>("texts");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("readBack"); // set 0, set 1, commands as the editors show them again

    // What was typed is kept: runs of blanks, a tab, blanks at the ends; only
    // empty lines of an editor are left out.
    Texts t;
    // The empty row in the middle is saved as an empty string. A row is found again by its
    // position, and leaving it out would move the third row up to the second.
    t.rows = QStringList{"  $AIAIQ,VER*3C ", "", "$PZRN,C,USER,183,1402,0,AB  CD"};
    t.sets[0] = "A\nB\n";
    // Of these four lines only the second is dropped. The third holds three blanks, which is not
    // empty, and is saved as typed.
    t.sets[1] = "A\n\n   \n  B  C\tD";
    t.commands = "$AIAIQ,VER\n$PZRN,C,USER,183,1402,0,AB  CD ";
    // The backslash and t inside the raw strings is a JSON escape, so it matches the real tab
    // typed above. Set 1 comes back with a line end it was typed without, as reading adds one to
    // each line of a set.
    QTest::newRow("as-typed-empty-lines-skipped")
        << t
        << R"({"CommandLines":["  $AIAIQ,VER*3C ","","$PZRN,C,USER,183,1402,0,AB  CD"],"CommandSet0":["A","B"],)"
           R"("CommandSet1":["A","   ","  B  C\tD"],)"
           R"("CommandSet_AutoResend":["$AIAIQ,VER","$PZRN,C,USER,183,1402,0,AB  CD "]})"
        << QStringList{"A\nB\n", "A\n   \n  B  C\tD\n", "$AIAIQ,VER\n$PZRN,C,USER,183,1402,0,AB  CD "};
    {
        // The service row's placeholder is the program's, not the user's:
        // left out, so that the next start has the preset again, and a
        // saved service row is what someone typed there.
        Texts preset = presets();
        // Marks the service row as still showing the program's own text. This flag, not the text
        // of the row, stands for the fact that nobody typed there.
        preset.placeholder = true;
        // mid(0, ServiceRow) takes the rows before the service row, indexes 0 to 8. That works as
        // a way to leave it out because the service row is the last of the ten.
        const QJsonObject entry{{"CommandLines", QJsonArray::fromStringList(preset.rows.mid(0, xCmd_TestCmd::ServiceRow))},
                                {"CommandSet0", QJsonArray()},
                                {"CommandSet1", QJsonArray()},
                                {"CommandSet_AutoResend", QJsonArray()}};
        QTest::newRow("service-placeholder-not-kept")
            << preset << QString::fromUtf8(QJsonDocument(entry).toJson()) << QStringList{"", "", ""};
    }
    QTest::newRow("empty-editors") << Texts{}
                                   << R"({"CommandLines":[],"CommandSet0":[],"CommandSet1":[],)"
                                      R"("CommandSet_AutoResend":[]})"
                                   << QStringList{"", "", ""};
}

void tst_xCmd_TestCmd::writeSetting()
{
    QFETCH(Texts, texts);
    QFETCH(QString, entry);
    QFETCH(QStringList, readBack);
    // Starts with two things to watch: another page's entry, which has to survive, and an old key
    // in this page's own entry, which has to go because the entry is replaced as a whole.
    QJsonObject settings = settingsOf(R"({"other":{"x":1},"qwCmd_TestCmd":{"Old":true}})");
    xCmd_TestCmd::writeSetting(settings, texts);
    // Both sides are compared as parsed objects, so the order of keys and the spacing of the
    // expected text do not matter.
    QCOMPARE(settings.value("qwCmd_TestCmd").toObject(), QJsonDocument::fromJson(entry.toUtf8()).object());
    QCOMPARE(settings.value("other").toObject(), (QJsonObject{{"x", 1}}));

    Texts again = presets();
    again.placeholder = true; // as a new page has it
    xCmd_TestCmd::readSetting(settings, again);
    // The extra brackets keep the commas of the braced list from being taken as separate arguments
    // of the macro.
    QCOMPARE((QStringList{again.sets[0], again.sets[1], again.commands}), readBack);
    // The service row read back is the placeholder only when none was saved.
    const int saved = settings.value("qwCmd_TestCmd").toObject().value("CommandLines").toArray().size();
    // Nine saved rows fill indexes 0 to 8 and do not reach the service row at index 9, so the flag
    // stays set. A tenth saved row would have to clear it.
    QCOMPARE(again.placeholder, saved <= xCmd_TestCmd::ServiceRow);
}

// Through the settings file, as at program exit and the next start.
void tst_xCmd_TestCmd::survivesRestart()
{
    QTemporaryDir dir;
    const QString start = QDir::currentPath();
    // saveToFile() and readFromFile() take no path, so the working directory is moved to a
    // temporary one before either is called.
    QVERIFY(QDir::setCurrent(dir.path()));

    Texts before = presets();
    before.rows[3] = "$AIAIQ,SPO*31";
    // The two blanks in the name matter: a row simplified while being saved or read would come
    // back with one.
    before.rows[4] = "$PZRN,C,USER,183,1402,0,AB  CD";
    before.sets[1] = "$PZRN,Q,K765,599,,,\n$AIAIQ,VER\n$PZRN,C,USER,183,1402,0,AB  CD\n";
    before.commands = "$AIAIQ,VER\n$PZRN,C,USER,183,1402,0,AB  CD";
    QJsonObject written;
    xCmd_TestCmd::writeSetting(written, before);
    xqSettings::setSettingJson(written);
    QVERIFY(xqSettings::saveToFile());

    // Empties the settings held in memory, so that what is compared below can only have come from
    // the file.
    xqSettings::setSettingJson(QJsonObject());
    xqSettings::readFromFile();
    Texts after = presets();
    xCmd_TestCmd::readSetting(xqSettings::settingJson(), after);
    // Put back before the comparisons, because a QCOMPARE that fails returns from the function at
    // once and would leave later tests in the temporary directory.
    QDir::setCurrent(start);

    QCOMPARE(after.rows, before.rows);
    QCOMPARE(after.sets[0], QString());
    QCOMPARE(after.sets[1], before.sets[1]);
    QCOMPARE(after.commands, before.commands);
}

// Each step: "t" ticks with the period and the auto-resend box, "s" is Stop;
// each tick records "<shown>", "+" when it sends and "!" when it stops the timer.
void tst_xCmd_TestCmd::countdown_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("periods");
    QTest::addColumn<QString>("autoResend");
    QTest::addColumn<QStringList>("seen");

    // Counting starts at 3 and a tick shows the value after counting down: 2, 1, then 0 with a
    // send. The next tick begins again from the period and shows 2, not 3.
    QTest::newRow("period-3-after-stop")
        << 3 << QList<int>{3, 3, 3, 3, 3, 3} << "yyyyyy" << QStringList{"2", "1", "0+", "2", "1", "0+"};
    // A new period does not shorten a count under way. The 10 runs down to its send on the tenth
    // tick, and only then does the 3 apply, giving the last three ticks.
    QTest::newRow("period-changed-mid-count")
        << 10 << QVector<int>(13, 3).toList() << QString(13, 'y')
        << QStringList{"9", "8", "7", "6", "5", "4", "3", "2", "1", "0+", "2", "1", "0+"};
    // With the box off, the count still ends with its send; the same tick then stops the timer.
    QTest::newRow("auto-resend-off-ends-after-the-period")
        << 2 << QList<int>{2, 2} << "yn" << QStringList{"1", "0+!"};
    // The shortest period: the count goes from 1 to 0 within a tick, so both ticks send and
    // neither shows a 1.
    QTest::newRow("period-1-every-tick") << 1 << QList<int>{1, 1} << "yy" << QStringList{"0+", "0+"};
}

void tst_xCmd_TestCmd::countdown()
{
    QFETCH(int, start);
    QFETCH(QList<int>, periods);
    QFETCH(QString, autoResend);
    QFETCH(QStringList, seen);
    // One countdown serves the whole row, since a tick depends on what the ones before it left.
    xCmd_TestCmd::Countdown c(start);
    QStringList got;
    for (int i = 0; i < periods.size(); ++i) {
        // Period and box are given anew on each tick, as a user may change them in between. The
        // autoResend text needs one letter per period; any letter but y means off.
        const auto tick = c.tick(periods[i], autoResend[i] == 'y');
        got << QString::number(tick.shown) + (tick.send ? "+" : "") + (tick.stopTimer ? "!" : "");
    }
    QCOMPARE(got, seen);
}

// Gives the tests a core application but no graphical one, so anything added here has to do
// without widgets.
QTEST_GUILESS_MAIN(tst_xCmd_TestCmd)
#include "tst_xCmd_TestCmd.moc"
