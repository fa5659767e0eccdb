// The settings import end to end, on generated device states: a device's
// settings exported as the settings export writes them (the page's export
// sentences), the file imported through the device agent (the Diagnostics
// page's import) while another unit is connected (its own identifier), then
// Program untouched. The connected unit then holds exactly the file's values
// for what the file sets, and keeps everything else as it held it: its
// identity, what the export leaves out (the key), and what the page does not
// program. The simulated device ignores, and counts as dropped, a command
// addressed to another unit.
//
// What the file sets is what it holds a line for (an export leaves out what
// the page does not program, and what the device did not report in a form
// the store takes). The file comes from the state under check (shrunk on a
// failure); the connected device holds another generated state, one per
// product. Neither leaves a query unanswered: a read that is not complete
// refuses Program, which the per-product checks cover.
//
// Time: a file state that draws it (xCheckBudget::timeEvery) is imported
// while an answer of several lines of the connected unit's read is under way:
// its first line came, the rest comes once the import waits for the read,
// or has ended. An answer is in when its last line is: what
// the file sets stands over the rest of the answer.
//
// Files written by hand add what no export holds: a byte above 0x7F (in
// Latin-1 or UTF-8), which the import refuses, saying so, while the file's
// other lines go in.
#include "tSettingsStates.h"

#include "core/qImportReplay.h"
#include "support/xImportFiles.h"

#include <QTemporaryDir>

#include <algorithm>
#include <limits>

Q_DECLARE_METATYPE(xDeviceState)


namespace {
using namespace tSettingsStates;
using namespace xImportFiles;

// Empty when the device connected in `held` holds, after the import of the
// export of `file` and an untouched Program, the file's values for what the
// file sets and its own for the rest.
QString importCheck(Rig& rig, xSimDevice::Product product, const xDeviceState& file, const xDeviceState& held,
                    const QString& path, xSimDevice::State* expected = nullptr, const QByteArray& underWay = {})
{
    xWholeRoad& road = rig.road();
    qwSettingsPage* page = rig.page();
    const auto reading = [&rig] { return !rig.detected(); };

    QString wrong = rig.connect(file);
    if (!wrong.isEmpty())
        return wrong;
    xDeviceCheck exported(road);
    exported.setQuietMs(0);
    if (!exported.settle(reading))
        return QStringLiteral("the file's device: the read does not end");
    // Answers its state holds late come once the line is quiet.
    if (road.device()->lateReplyCount() > 0) {
        road.device()->sendLateReplies();
        if (!exported.settle(reading))
            return QStringLiteral("the file's device: the read does not end");
    }
    const xSimDevice::State fileState = road.device()->state();
    QByteArray bytes;
    for (const std::string& line : page->getSettingCmds())
        bytes += QByteArray::fromStdString(line).trimmed() + "\r\n";
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
        return QStringLiteral("the file cannot be written");
    out.close();

    xDeviceState unit = held;
    if (!underWay.isEmpty())
        unit.changes << xDeviceChange{"time: the import while the answer to " + underWay
                                          + " is under way (its first line came)",
                                      [underWay](xSimDevice& d) {
                                          d.scheduleReply(underWay, {std::numeric_limits<int>::max(), {}, 1, 1});
                                      }};
    wrong = rig.connect(unit);
    if (!wrong.isEmpty())
        return wrong;
    xDeviceCheck check(road);
    check.setQuietMs(0);
    xSimDevice& device = *road.device();
    const int ended = road.texts(xMsg::MsgBox_AutoClose).size();
    if (underWay.isEmpty()) {
        if (!check.settle(reading))
            return QStringLiteral("the connected device: the read does not end");
    } else {
        // The query came, and what the device answered at once has reached
        // the pages.
        if (!QTest::qWaitFor([&] { return !device.receivedStartingWith(underWay + '*').isEmpty(); }, 30000))
            return QStringLiteral("the connected device: its read does not ask ") + QString::fromLatin1(underWay);
        if (!check.settle())
            return QStringLiteral("the connected device: the road is not quiet");
    }
    check.mark();
    const xSimDevice::State before = device.state();

    road.send(xMsg::ImportSetting, path);
    if (!underWay.isEmpty()) {
        // The rest of the answer once the import waits for the read, or
        // has ended.
        const auto importWaits = [&] {
            return road.texts(xMsg::MsgBox_AutoClose).size() > ended
                   || (road.agent().isImportRunning() && !road.agent().importWait().isEmpty());
        };
        if (!QTest::qWaitFor(importWaits, 30000))
            return QStringLiteral("the import neither waits nor ends");
        device.sendLateReplies();
    }
    if (!QTest::qWaitFor([&] { return road.texts(xMsg::MsgBox_AutoClose).size() > ended; }, 30000))
        return QStringLiteral("the import does not end");
    const QString notice = road.texts(xMsg::MsgBox_AutoClose).value(ended);
    // Every line went in, but the encryption rows of a unit that offers
    // none, which the end names.
    static const QRegularExpression complete(QStringLiteral("^Settings import complete: \\d+ line\\(s\\)"));
    const QRegularExpressionMatch head = complete.match(notice);
    if (!head.hasMatch() || notice.mid(head.capturedLength()) != notApplied(bytes, before))
        return QStringLiteral("the import ends: [%1], not with [%2]").arg(notice, notApplied(bytes, before));
    if (!check.settle(reading))
        return QStringLiteral("the imported lines do not settle");

    xDeviceCheck::Row untouched;
    untouched.edit = [](QWidget*) {};
    untouched.expected = expectedAfterImport(product, bytes, fileState, before);
    if (expected)
        *expected = untouched.expected;
    const auto programming = [page] { return page->isSendingCommands(); };
    wrong = check.program(untouched, page, page->programButton(), programming);
    if (wrong.isEmpty())
        return QString();
    const QString rule = underWay.isEmpty()
                             ? QString()
                             : QStringLiteral("the import went in while the answer to %1 was under way; an answer "
                                              "is in when its last line is, and what the file sets stands over it\n")
                                   .arg(QString::fromLatin1(underWay));
    return rule
           + QStringLiteral("Program after the import:\n%1\nthe connected device:\n%2").arg(wrong, unit.text());
}

} // namespace

namespace {
// Empty-handed on a fault: the file of `bytes` imported into the connected
// unit ends with a notice matching `notice`, and an untouched Program then
// leaves the device holding `expected` over what it held.
void importThenProgram(int product, const QByteArray& bytes, const xSimDevice::State& expected,
                       const QString& notice, const xDeviceCheckPrepare& held);
} // namespace

class tst_ImportDeviceCheck : public QObject
{
    Q_OBJECT
private slots:
    void files_data();
    void files();
    void fileBytes_data();
    void fileBytes();
    void states_data();
    void states();
    void carriedToAnotherUnit_data();
    void carriedToAnotherUnit();
    void duringSlowRead();
    void programWhileImporting_data();
    void programWhileImporting();
};

void tst_ImportDeviceCheck::files_data()
{
    QTest::addColumn<int>("product");
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<xSimDevice::State>("expected");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<xDeviceCheckPrepare>("held"); // the connected unit, beyond its own identity

    const int t573 = xSimDevice::T573;
    const QByteArray port2 = withChecksum("$PZRN,R,USER,183,2,1,");
    const QString refused = QStringLiteral("\n1 line(s) refused: a byte above 0x7F, which no device sends (a sentence "
                                           "carries printable ASCII only)");
    QTest::newRow("escaped-text-and-two-blanks-as-held")
        << t573 << QByteArrayList{withChecksum("$PZRN,R,USER,183,1402,0,HIT^2C  HELP"), port2}
        << xSimDevice::State{{"USER 183,1402", "0,HIT^2C  HELP"}, {"USER 183,2", "1,"}}
        << QStringLiteral("Settings import complete: 2 line(s)") << xDeviceCheckPrepare();
    QTest::newRow("latin1-byte-refused")
        << t573 << QByteArrayList{withChecksum("$PZRN,R,USER,183,1402,0,CAF\xC9"), port2}
        << xSimDevice::State{{"USER 183,2", "1,"}} << QStringLiteral("Settings import complete: 1 line(s)") + refused
        << xDeviceCheckPrepare();
    QTest::newRow("utf8-byte-refused")
        << t573 << QByteArrayList{port2, withChecksum("$PZRN,R,USER,183,1402,0,CAF\xC3\x89")}
        << xSimDevice::State{{"USER 183,2", "1,"}} << QStringLiteral("Settings import complete: 1 line(s)") + refused
        << xDeviceCheckPrepare();
    // What the road would drop or could not send back is named, not counted;
    // the file's other lines go in.
    const QByteArray help = withChecksum("$PZRN,R,USER,183,1402,0,HELP");
    const xSimDevice::State helpHeld{{"USER 183,1402", "0,HELP"}};
    const auto notApplied = [](const char* why) {
        return QStringLiteral("Settings import complete: 1 line(s)\n1 line(s) not applied (line 1): ")
               + QLatin1String(why);
    };
    QTest::newRow("nul-before-the-sentence")
        << t573 << QByteArrayList{QByteArray(1, '\0') + "$PZRN,R,USER,183,53,6,*5F", help} << helpHeld
        << notApplied("lines with a NUL byte before their sentence ends (a line is read up to its first NUL)")
        << xDeviceCheckPrepare();
    QTest::newRow("proprietary-started-with-bang")
        << t573 << QByteArrayList{"!PZRN,R,USER,183,53,6,*5F", help} << helpHeld
        << notApplied("proprietary sentences started with '!' (one starts with '$')") << xDeviceCheckPrepare();
    QTest::newRow("two-sentences-on-one-line")
        << t573 << QByteArrayList{"$PZRN,R,USER,183,2,1,*6C$PZRN,R,USER,183,53,6,*5F", help} << helpHeld
        << notApplied("lines holding two sentences (each sentence needs a line of its own)") << xDeviceCheckPrepare();
    QTest::newRow("longer-than-a-sentence-may-be")
        << t573 << QByteArrayList{withChecksum("$PZRN,R,USER,183,1402,0," + QByteArray(56, 'A')), port2}
        << xSimDevice::State{{"USER 183,2", "1,"}}
        << notApplied("sentences longer than the 82 characters, line end included, a sentence may have")
        << xDeviceCheckPrepare();
    QTest::newRow("value-past-32-bits")
        << t573 << QByteArrayList{"$PZRN,R,USER,183,2,99999999999,*64", help} << helpHeld
        << notApplied("reports with a value no setting can hold (its store refuses them)") << xDeviceCheckPrepare();
    QTest::newRow("byte-order-mark-before-the-first-line")
        << t573 << QByteArrayList{"\xEF\xBB\xBF" + port2, help}
        << xSimDevice::State{{"USER 183,2", "1,"}, {"USER 183,1402", "0,HELP"}}
        << QStringLiteral("Settings import complete: 2 line(s)") << xDeviceCheckPrepare();
    // The K740 and R310 report these settings in their static data; the
    // export writes them as the commands that set them.
    QTest::newRow("k740-debug-setting")
        << int(xSimDevice::K740) << QByteArrayList{withChecksum("$PDBG,101,0,,,,,,"), withChecksum("$PDBG,51,3,,,,,,")}
        << xSimDevice::State{{"PDBG 101", "0"}, {"PDBG 51", "3"}} << QStringLiteral("Settings import complete: 2 line(s)")
        << xDeviceCheckPrepare();
    // An earlier export wrote the destination and the XDR slots as commands.
    QTest::newRow("older-export-destination-and-xdr-slot")
        << t573
        << QByteArrayList{withChecksum("$AIAID,992501234,1,002570001,D,C"), withChecksum("$PZRN,C,USER,289,1,5,")}
        << xSimDevice::State{{"AID D 002570001", "$AIAID,992501234,,002570001,D,R"}, {"USER 289,1", "5,"}}
        << QStringLiteral("Settings import complete: 2 line(s)") << xDeviceCheckPrepare();
    // The TAG-block settings of another unit: the commands address this one.
    QTest::newRow("another-units-tag-block")
        << t573 << QByteArrayList{withChecksum("$ANCPC,OTHER9999,R,A,X,5"), withChecksum("$ANCPS,OTHER9999,R,A,X")}
        << xSimDevice::State{{"CPC", "A,X,5"}, {"CPS", "A,X"}} << QStringLiteral("Settings import complete: 2 line(s)")
        << xDeviceCheckPrepare();
    QTest::newRow("r310-debug-setting-it-reports-under-cfg")
        << int(xSimDevice::R310) << QByteArrayList{withChecksum("$PDBG,51,3,,,,,,"), withChecksum("$PDBG,101,0,,,,,,")}
        << xSimDevice::State{{"CFG 183,51", "3,"}, {"PDBG 101", "0"}}
        << QStringLiteral("Settings import complete: 2 line(s)") << xDeviceCheckPrepare();
    // A VELKO's file: its baud codes and interval, as the device reported
    // them (codes no list offers too), into a VELKO; into a transponder or
    // a station they are another product's settings.
    const QByteArrayList velkoFile = {withChecksum("$PZRN,R,ATN,24,2,9,"), withChecksum("$PZRN,R,ATN,24,3,1,"),
                                      withChecksum("$PZRN,R,ATN,25,51,7,")};
    QTest::newRow("velko-baud-code-no-list-offers")
        << int(xSimDevice::VELKO) << velkoFile
        << xSimDevice::State{{"ATN 24,2", "9,"}, {"ATN 24,3", "1,"}, {"ATN 25,51", "7,"}}
        << QStringLiteral("Settings import complete: 3 line(s)") << xDeviceCheckPrepare();
    QTest::newRow("velko-interval-negative")
        << int(xSimDevice::VELKO) << QByteArrayList{withChecksum("$PZRN,R,ATN,25,51,-1,"), withChecksum("$PZRN,R,ATN,24,2,1,")}
        << xSimDevice::State{{"ATN 24,2", "1,"}} << QStringLiteral("Settings import complete: 2 line(s)")
        << xDeviceCheckPrepare();
    const QString velkosOwn = QStringLiteral("\n3 line(s) not applied (line 1, 2, 3): settings of another product, "
                                             "which this unit does not take");
    QTest::newRow("velko-file-into-a-k765")
        << int(xSimDevice::K765) << velkoFile + QByteArrayList{port2} << xSimDevice::State{{"USER 183,2", "1,"}}
        << QStringLiteral("Settings import complete: 1 line(s)") + velkosOwn << xDeviceCheckPrepare();
    QTest::newRow("velko-file-into-a-t573")
        << t573 << velkoFile + QByteArrayList{port2} << xSimDevice::State{{"USER 183,2", "1,"}}
        << QStringLiteral("Settings import complete: 1 line(s)") + velkosOwn << xDeviceCheckPrepare();
    // A unit that offers no encryption takes none of the file's encryption
    // rows, and the end says so; the file's other rows go in.
    const QString offersNone = QStringLiteral("\n3 line(s) not applied (line 1, 2, 3): encryption settings, which "
                                              "this unit does not offer");
    struct Unit
    {
        const char* name;
        int product;
        QByteArray group; // of its parameters
        QByteArray other; // a row of another setting, "<sub>,<value>" of 183 or 108
    };
    for (const Unit& u : {Unit{"r310", int(xSimDevice::R310), "CFG", "108,6,1"},
                          Unit{"k765", int(xSimDevice::K765), "USER", "183,2,1"}}) {
        const QByteArray at = "$PZRN,R," + u.group + ',';
        const QByteArrayList lines = {withChecksum(at + "108,3,1,"), withChecksum(at + "108,4,1,"),
                                      withChecksum(at + "108,5,211000000,"), withChecksum(at + u.other + ',')};
        const QByteArray otherKey = u.group + ' ' + u.other.left(u.other.lastIndexOf(','));
        const QByteArray otherValue = u.other.mid(u.other.lastIndexOf(',') + 1) + ',';
        QTest::addRow("%s-encryption-rows-into-a-unit-without", u.name)
            << u.product << lines << xSimDevice::State{{otherKey, otherValue}}
            << QStringLiteral("Settings import complete: 1 line(s)") + offersNone
            << xDeviceCheckPrepare([](xSimDevice& d) { d.setParameter(108, 2, 0); });
        // The same rows into a unit that offers it: taken, nothing said.
        QTest::addRow("%s-encryption-rows-into-a-unit-with", u.name)
            << u.product << lines
            << xSimDevice::State{{u.group + " 108,3", "1,"}, {u.group + " 108,4", "1,"},
                                 {u.group + " 108,5", "211000000,"}, {otherKey, otherValue}}
            << QStringLiteral("Settings import complete: 4 line(s)") << xDeviceCheckPrepare([](xSimDevice& d) {
                   d.setParameter(108, 2, 1);
                   for (const int sub : {3, 4, 5})
                       d.setParameter(108, sub, 0);
               });
    }
}

// A file written by hand into a settings page, then Program: the device
// holds the file's values, as the file holds them, for the lines the import
// took, and the user learns of those it refused.
void tst_ImportDeviceCheck::files()
{
    QFETCH(int, product);
    QFETCH(QByteArrayList, lines);
    QFETCH(xSimDevice::State, expected);
    QFETCH(QString, notice);
    QFETCH(xDeviceCheckPrepare, held);
    importThenProgram(product, lines.join("\r\n") + "\r\n", expected, QRegularExpression::escape(notice), held);
}

void tst_ImportDeviceCheck::fileBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<xSimDevice::State>("expected");
    QTest::addColumn<QString>("notice"); // a pattern for the whole notice

    const QByteArray port2 = withChecksum("$PZRN,R,USER,183,2,1,");
    const QByteArray help = withChecksum("$PZRN,R,USER,183,1402,0,HELP");
    const xSimDevice::State both{{"USER 183,2", "1,"}, {"USER 183,1402", "0,HELP"}};
    const xSimDevice::State helpHeld{{"USER 183,1402", "0,HELP"}};
    const QString two = QRegularExpression::escape(QStringLiteral("Settings import complete: 2 line(s)"));
    const QString one = QRegularExpression::escape(QStringLiteral("Settings import complete: 1 line(s)"));
    QTest::newRow("lf") << port2 + "\n" + help + "\n" << both << two;
    QTest::newRow("cr") << port2 + "\r" + help + "\r" << both << two;
    QTest::newRow("mixed") << port2 + "\r" + help + "\n" << both << two;
    QTest::newRow("no-line-end-at-the-end") << port2 + "\r\n" + help << both << two;
    QTest::newRow("cr-no-line-end-at-the-end") << port2 + "\r" + help << both << two;
    QTest::newRow("byte-order-mark-and-cr") << "\xEF\xBB\xBF" + port2 + "\r" + help << both << two;
    // The road reads a line up to its first NUL: after the checksum it cuts
    // nothing of the sentence.
    QTest::newRow("nul-after-the-checksum") << port2 + QByteArray(1, '\0') + "\r\n" + help + "\r\n" << both << two;
    // A refused line is named by its number in the file, blank lines and
    // any line end counted.
    const QString bang =
        QRegularExpression::escape(QStringLiteral("\n1 line(s) not applied (line 3): proprietary sentences started "
                                                  "with '!' (one starts with '$')"));
    QTest::newRow("cr-blank-line-then-refused")
        << help + "\r\r!PZRN,R,USER,183,53,6,*5F\r" << helpHeld << one + bang;
    QTest::newRow("lf-blank-line-then-refused")
        << help + "\n\n!PZRN,R,USER,183,53,6,*5F" << helpHeld << one + bang;
    const QString past32 = QRegularExpression::escape(
        QStringLiteral("\n1 line(s) not applied (line 1): reports with a value no setting can hold (its store "
                       "refuses them)"));
    QTest::newRow("value-of-2-to-the-32")
        << withChecksum("$PZRN,R,USER,183,2,4294967296,") + "\r\n" + help << helpHeld << one + past32;
    QTest::newRow("negative-value-past-32-bits")
        << withChecksum("$PZRN,R,USER,183,2,-99999999999,") + "\r\n" + help << helpHeld << one + past32;
    // A UTF-16 file: none of its lines is a sentence as the road reads it;
    // none is counted as applied, and the end says why.
    QByteArray utf16le("\xFF\xFE");
    QByteArray utf16be;
    for (const char c : port2 + "\r\n" + help + "\r\n") {
        utf16le += c;
        utf16le += '\0';
        utf16be += '\0';
        utf16be += c;
    }
    const QString noneNamed = QStringLiteral("^Settings import complete: 0 line\\(s\\)\\n[\\s\\S]+");
    QTest::newRow("utf16le-with-byte-order-mark") << utf16le << xSimDevice::State() << noneNamed;
    QTest::newRow("utf16be") << utf16be << xSimDevice::State() << noneNamed;
}

// A file written byte by byte: its line ends, its first and last bytes are
// read as the road reads a line.
void tst_ImportDeviceCheck::fileBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(xSimDevice::State, expected);
    QFETCH(QString, notice);
    importThenProgram(xSimDevice::T573, bytes, expected, notice, xDeviceCheckPrepare());
}

namespace {

void importThenProgram(int product, const QByteArray& bytes, const xSimDevice::State& expected,
                       const QString& notice, const xDeviceCheckPrepare& held)
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("settings.txt"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    QVERIFY(out.write(bytes) == bytes.size());
    out.close();

    Rig rig{xSimDevice::Product(product)};
    xDeviceState unit;
    if (held)
        unit.changes << xDeviceChange{"the row's unit", held};
    QCOMPARE(rig.connect(ofAnotherUnit(unit)), QString());
    xWholeRoad& road = rig.road();
    xDeviceCheck check(road);
    check.setQuietMs(0);
    const auto reading = [&rig] { return !rig.detected(); };
    QVERIFY(check.settle(reading));
    check.mark();
    const int ended = road.texts(xMsg::MsgBox_AutoClose).size();
    road.send(xMsg::ImportSetting, path);
    QTRY_VERIFY(road.texts(xMsg::MsgBox_AutoClose).size() > ended);
    const QString told = road.texts(xMsg::MsgBox_AutoClose).value(ended);
    QVERIFY2(QRegularExpression(QStringLiteral("\\A(?:%1)\\z").arg(notice)).match(told).hasMatch(),
             qPrintable(QStringLiteral("the import ends: [%1]").arg(told)));
    QVERIFY(check.settle(reading));

    xDeviceCheck::Row untouched;
    untouched.edit = [](QWidget*) {};
    untouched.expected = expected;
    qwSettingsPage* page = rig.page();
    const QString wrong = check.program(untouched, page, page->programButton(),
                                        [page] { return page->isSendingCommands(); });
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

} // namespace

void tst_ImportDeviceCheck::states_data()
{
    QTest::addColumn<int>("product");
    QTest::addColumn<xCheckBudget>("budget");
    QTest::newRow("T573") << int(xSimDevice::T573) << xCheckBudgets::ImportT573;
    QTest::newRow("K765") << int(xSimDevice::K765) << xCheckBudgets::ImportK765;
    QTest::newRow("K740") << int(xSimDevice::K740) << xCheckBudgets::ImportK740;
    QTest::newRow("R310") << int(xSimDevice::R310) << xCheckBudgets::ImportR310;
    // The T571 shows the T573's page without its receiver's settings: the
    // T573 row draws that page's fields; this one the receiverless page.
    QTest::newRow("T571") << int(xSimDevice::T571) << xCheckBudgets::ImportT571;
    QTest::newRow("VELKO") << int(xSimDevice::VELKO) << xCheckBudgets::ImportVELKO;
}

void tst_ImportDeviceCheck::states()
{
    QFETCH(int, product);
    QFETCH(xCheckBudget, budget);
    const auto p = xSimDevice::Product(product);
    const xDeviceStates states(p, budget);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("settings.txt"));
    // The connected device's state: one drawn past the file's (its time
    // aside: the import draws its own).
    xDeviceState drawn = answering(states.state(xDeviceStates::seed(), states.count()));
    drawn.changes.erase(std::remove_if(drawn.changes.begin(), drawn.changes.end(),
                                       [](const xDeviceChange& c) { return c.times; }),
                        drawn.changes.end());
    const xDeviceState held = ofAnotherUnit(drawn);
    // An answer of several lines of the read, by the file state's draw (the
    // static-data text is a block of its own, not a reply the schedule holds).
    QByteArrayList several = states.partialQueries();
    several.removeAll("$PTST,,,,,16");
    const auto underWay = [&](const xDeviceState& file) -> QByteArray {
        if (!file.drawsTime() || several.isEmpty())
            return {};
        const QByteArray text = file.text().toLatin1();
        return several.at(int(qChecksum(text.constData(), uint(text.size())) % several.size()));
    };
    Rig rig(p);
    const QString wrong = states.check([&](const xDeviceState& file) {
        return importCheck(rig, p, answering(file), held, path, nullptr, underWay(file));
    });
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

// Settings exported from one unit and imported into another, then Program
// untouched: the other unit holds them. A T573's station destination, XDR
// slot and TAG-block settings; a VELKO's baud codes and GPS output interval.
void tst_ImportDeviceCheck::carriedToAnotherUnit_data()
{
    QTest::addColumn<int>("product");
    QTest::addColumn<xDeviceState>("file");
    QTest::addColumn<xSimDevice::State>("carried"); // what the other unit must then hold, among the rest

    xDeviceState t573;
    t573.changes << xDeviceChange{"destination 002570001", [](xSimDevice& d) {
                                      d.atoN().command({"$AIAID", "992501234", "1", "002570001", "D", "C"}, 16);
                                  }}
                 << xDeviceChange{"parameter 289,1 = 5 [T1]", [](xSimDevice& d) { d.setParameter(289, 1, 5, "T1"); }}
                 << xDeviceChange{"CPC = A", [](xSimDevice& d) { d.setTagBlockFlag("CPC", "A"); }};
    QTest::newRow("t573") << int(xSimDevice::T573) << t573
                          << xSimDevice::State{{"AID D 002570001", "$AIAID,992501234,,002570001,D,R"},
                                               {"USER 289,1", "5,T1"}};
    // The other unit starts from the simulated device's own values.
    xDeviceState velko;
    velko.changes << xDeviceChange{"baud codes 1 and 5, interval 7", [](xSimDevice& d) {
                                       d.setParameter(24, 2, 1);
                                       d.setParameter(24, 3, 5);
                                       d.setParameter(25, 51, 7);
                                   }};
    QTest::newRow("velko") << int(xSimDevice::VELKO) << velko
                           << xSimDevice::State{{"ATN 24,2", "1,"}, {"ATN 24,3", "5,"}, {"ATN 25,51", "7,"}};
    xDeviceState velkoOff;
    velkoOff.changes << xDeviceChange{"GPS output off", [](xSimDevice& d) { d.setParameter(25, 51, 0); }};
    QTest::newRow("velko-output-off") << int(xSimDevice::VELKO) << velkoOff
                                      << xSimDevice::State{{"ATN 25,51", "0,"}};
}

void tst_ImportDeviceCheck::carriedToAnotherUnit()
{
    QFETCH(int, product);
    QFETCH(xDeviceState, file);
    QFETCH(xSimDevice::State, carried);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto p = xSimDevice::Product(product);
    Rig rig(p);
    xSimDevice::State expected;
    const QString wrong = importCheck(rig, p, file, ofAnotherUnit(xDeviceState()),
                                      dir.filePath(QStringLiteral("settings.txt")), &expected);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    // What the check held the other unit to: the file's settings.
    for (auto it = carried.cbegin(); it != carried.cend(); ++it)
        QCOMPARE(expected.value(it.key()), it.value());
    if (product == xSimDevice::T573)
        QCOMPARE(expected.value("CPC").left(1), QByteArray("A"));
}

// A file imported while a slow line still carries the unit's read: the
// import waits until the read's last answer is in, to its last line (the
// answer to the last query comes in several), so no line of the unit's own
// replaces what the file set, and Program sends the file's values.
void tst_ImportDeviceCheck::duringSlowRead()
{
    const QByteArrayList lines = {withChecksum("$PZRN,R,USER,108,3,1,"), withChecksum("$PZRN,R,USER,108,4,1,"),
                                  withChecksum("$PZRN,R,USER,108,5,211000000,"),
                                  withChecksum("$PZRN,R,USER,183,2,1,")};
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("settings.txt"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    QVERIFY(out.write(lines.join("\r\n") + "\r\n") > 0);
    out.close();

    Rig rig{xSimDevice::K765};
    xDeviceState unit;
    unit.changes << xDeviceChange{"1200 baud, encryption offered and off", [](xSimDevice& d) {
                                      d.setLineRate(1200);
                                      d.setParameter(108, 2, 1);
                                      for (const int sub : {3, 4, 5})
                                          d.setParameter(108, sub, 0);
                                  }};
    QCOMPARE(rig.connect(ofAnotherUnit(unit)), QString());
    xWholeRoad& road = rig.road();
    xDeviceCheck check(road);
    check.setQuietMs(0);
    QTRY_VERIFY_WITH_TIMEOUT(rig.detected(), 20000); // the read's first query reached the unit
    check.mark();
    const int ended = road.texts(xMsg::MsgBox_AutoClose).size();
    road.send(xMsg::ImportSetting, path);
    QTRY_VERIFY_WITH_TIMEOUT(road.texts(xMsg::MsgBox_AutoClose).size() > ended, 60000);
    QCOMPARE(road.texts(xMsg::MsgBox_AutoClose).value(ended), QStringLiteral("Settings import complete: 4 line(s)"));
    QVERIFY(check.settle([&rig] { return !rig.detected(); }));

    xDeviceCheck::Row untouched;
    untouched.edit = [](QWidget*) {};
    untouched.expected = xSimDevice::State{
        {"USER 108,3", "1,"}, {"USER 108,4", "1,"}, {"USER 108,5", "211000000,"}, {"USER 183,2", "1,"}};
    qwSettingsPage* page = rig.page();
    const QString wrong = check.program(untouched, page, page->programButton(),
                                        [page] { return page->isSendingCommands(); });
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

// Program while an import runs (here it waits for a read whose answers the
// unit holds back) would send the settings before the file's lines set them:
// it is refused, the reason in sight, and nothing reaches the unit. Once the
// import is complete, Program sends the file's values.
void tst_ImportDeviceCheck::programWhileImporting_data()
{
    QTest::addColumn<int>("product");
    QTest::addColumn<QByteArray>("line");           // the file's one line
    QTest::addColumn<xSimDevice::State>("expected"); // what Program then sets
    QTest::newRow("k765") << int(xSimDevice::K765) << withChecksum("$PZRN,R,USER,183,2,1,")
                          << xSimDevice::State{{"USER 183,2", "1,"}};
    QTest::newRow("t573") << int(xSimDevice::T573) << withChecksum("$PZRN,R,USER,183,2,1,")
                          << xSimDevice::State{{"USER 183,2", "1,"}};
    QTest::newRow("r310") << int(xSimDevice::R310) << withChecksum("$PDBG,101,0,,,,,,")
                          << xSimDevice::State{{"PDBG 101", "0"}};
}

void tst_ImportDeviceCheck::programWhileImporting()
{
    QFETCH(int, product);
    QFETCH(QByteArray, line);
    QFETCH(xSimDevice::State, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("settings.txt"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    QVERIFY(out.write(line + "\r\n") > 0);
    out.close();

    Rig rig{xSimDevice::Product(product)};
    QCOMPARE(rig.connect(ofAnotherUnit(xDeviceState())), QString());
    xWholeRoad& road = rig.road();
    xDeviceCheck check(road);
    check.setQuietMs(0);
    QVERIFY(check.settle([&rig] { return !rig.detected(); }));
    qwSettingsPage* page = rig.page();
    QTRY_VERIFY_WITH_TIMEOUT(page->programButton()->isEnabled(), 10000);
    check.mark();

    // Read again, the answers held back; the import waits for them.
    xSimDevice* device = road.device();
    device->setHoldingReplies(true);
    QVERIFY(page->requestRefresh());
    road.send(xMsg::ImportSetting, path);
    QTRY_VERIFY(road.agent().isImportRunning());
    QTRY_VERIFY(!page->programButton()->isEnabled());
    QCOMPARE(page->programButton()->toolTip(), qImportReplay::programRefusedText());
    const int told = road.texts(xMsg::MsgBox_AutoClose).size();
    QVERIFY(!page->sendConfigure());
    QVERIFY(!page->isSendingCommands());
    QTRY_COMPARE(road.texts(xMsg::MsgBox_AutoClose).value(told), qImportReplay::programRefusedText());

    // The read's answers come; the import goes, then Program.
    device->setHoldingReplies(false);
    QTRY_VERIFY_WITH_TIMEOUT(road.texts(xMsg::MsgBox_AutoClose).size() > told + 1, 30000);
    QCOMPARE(road.texts(xMsg::MsgBox_AutoClose).value(told + 1), QStringLiteral("Settings import complete: 1 line(s)"));
    QVERIFY(check.settle([&rig] { return !rig.detected(); }));
    xDeviceCheck::Row untouched;
    untouched.edit = [](QWidget*) {};
    untouched.expected = expected;
    const QString wrong = check.program(untouched, page, page->programButton(),
                                        [page] { return page->isSendingCommands(); });
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QTEST_MAIN(tst_ImportDeviceCheck)
#include "tst_ImportDeviceCheck.moc"
