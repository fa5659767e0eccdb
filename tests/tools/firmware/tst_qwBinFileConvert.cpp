// The "Bin file" page through its own controls: the target at start, the
// names it builds, conversion and merge with what they write (read back
// through the image model and compared with the merge layout), refusals that
// leave the disk as it was, drops, the file dialog and the log pane.

#include "firmware/xDFU.h"
#include "firmware/xFirmwareMerge.h"
#include "support/xModalAnswers.h"
#include "tBinFilePage.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
// Spells out the time returned by tStampTime, so the two have to change together.
const QString kStamp = QStringLiteral("20240131_095807");
constexpr int kStartMs = 10000; // the start-up click takes 100 ms; generous under load
} // namespace

// Drives a real page with clicks, text and drops inside a temporary working folder. QTest runs
// init and cleanup around every data row, so each row starts with a fresh config.ini and two input
// files and leaves the folder empty. The page itself is built inside each test, and its results
// are read from its fields, its log and the files on disk.
class tst_qwBinFileConvert : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void startsOnTheClassBTarget();
    void noTargetIsUnknownType();
    void names_data();
    void names();
    void namesFollowTheirTriggers();
    void convert_data();
    void convert();
    void convertRefused_data();
    void convertRefused();
    void merge_data();
    void merge();
    void mergeRefused_data();
    void mergeRefused();
    void dropsOnBothPaths();
    void browse();
    void clearEmptiesTheLog();

private:
    // A page on the fixed clock, its start-up click done.
    std::unique_ptr<qwBinFileConvert> startedPage();
    // Gives the full path in the temporary folder, which is also the current folder, so config.ini
    // written by its bare name lands beside these files.
    QString path(const QString& name) const { return m_Dir->filePath(name); }
    // The names of the files in the folder, config.ini and the inputs aside.
    QStringList written() const;

    // Owns the folder and deletes it when destroyed, after cleanupTestCase has moved the process
    // out of it.
    std::unique_ptr<QTemporaryDir> m_Dir;
    // The folder the process started in, put back at the end.
    QString m_StartDir;
};

void tst_qwBinFileConvert::initTestCase()
{
    // Before anything opens config.ini: its reader binds to this folder.
    m_StartDir = QDir::currentPath();
    // Created after the start folder is saved and before any test writes config.ini by its
    // relative name.
    m_Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Dir->isValid());
    QVERIFY(QDir::setCurrent(m_Dir->path()));
}

void tst_qwBinFileConvert::cleanupTestCase()
{
    // A current folder cannot be removed on some platforms, so the process leaves it before m_Dir
    // goes.
    QDir::setCurrent(m_StartDir);
}

void tst_qwBinFileConvert::init()
{
    // Rewritten for every row, because some tests replace the configuration or the inputs with
    // their own.
    QVERIFY(tWriteIni(tFirmwareIni));
    // The seed 7 makes these bytes start at 7 and the application's at 0, so the two inputs cannot
    // be mistaken for each other.
    QVERIFY(tWriteFile(path(QStringLiteral("boot.bin")), tFirmware(5000, 7)));
    QVERIFY(tWriteFile(path(QStringLiteral("app.rel.bin")), tFirmware(300)));
}

void tst_qwBinFileConvert::cleanup()
{
    QDir dir(m_Dir->path());
    // Takes the inputs, config.ini and any output, so a file written by one row cannot show up in
    // written() of the next.
    for (const QString& name : dir.entryList(QDir::Files))
        dir.remove(name);
}

QStringList tst_qwBinFileConvert::written() const
{
    // Sorted by name, so the list can be compared directly with an expected one.
    QStringList out = QDir(m_Dir->path()).entryList(QDir::Files, QDir::Name);
    out.removeAll(QStringLiteral("config.ini"));
    out.removeAll(QStringLiteral("boot.bin"));
    out.removeAll(QStringLiteral("app.rel.bin"));
    return out;
}

// The caller owns the page. A start-up click that does not arrive in time gives only a warning
// here, and the checks of the calling test then decide the outcome.
std::unique_ptr<qwBinFileConvert> tst_qwBinFileConvert::startedPage()
{
    auto page = std::make_unique<qwBinFileConvert>();
    // Set before the event loop runs, so names built from here on carry the fixed stamp.
    page->setClock(tStampTime);
    tBinFilePage ui(page.get());
    // Waiting this way processes events, which the delayed start-up click needs in order to
    // arrive.
    if (!QTest::qWaitFor([&] { return ui.target(QStringLiteral("K745"))->isChecked(); }, kStartMs))
        qWarning("the start-up click has not come");
    return page;
}

void tst_qwBinFileConvert::startsOnTheClassBTarget()
{
    auto page = startedPage();
    tBinFilePage ui(page.get());
    // Checked again because startedPage returns the page even when its wait runs out.
    QVERIFY(ui.target(QStringLiteral("K745"))->isChecked());
    QCOMPARE(page->targetType(), 3);
    QCOMPARE(ui.modelCode()->text(), QStringLiteral("AIS-B-CS"));
    QCOMPARE(ui.version()->text(), QStringLiteral("1.0"));
    QVERIFY(!ui.button("convert")->isEnabled());
    QVERIFY(!ui.button("merge")->isEnabled());
    // Read-only stops typing, not setText, which is how the other tests fill these fields.
    QVERIFY(ui.boot()->isReadOnly() && ui.app()->isReadOnly() && ui.merge()->isReadOnly());
    QVERIFY(ui.output()->isReadOnly() && !ui.output()->isEnabled());
    QVERIFY(ui.log().isEmpty());

    // One target at a time, and a checked one stays checked when clicked.
    ui.clickTarget(QStringLiteral("VELKO"));
    QVERIFY(ui.target(QStringLiteral("VELKO"))->isChecked());
    QVERIFY(!ui.target(QStringLiteral("K745"))->isChecked());
    // This target has no model code, so the previous target's text is cleared rather than kept.
    QCOMPARE(ui.modelCode()->text(), QString());
    QCOMPARE(page->targetType(), 1);
    // A plain check box would be switched off by the second click.
    ui.clickTarget(QStringLiteral("VELKO"));
    QVERIFY(ui.target(QStringLiteral("VELKO"))->isChecked());
}

// Before the start-up click no target is chosen.
void tst_qwBinFileConvert::noTargetIsUnknownType()
{
    // Built directly and without running the event loop, so the start-up click stays pending for
    // the whole test.
    qwBinFileConvert page;
    tBinFilePage ui(&page);
    // Setting the path already tries to build the output name, which logs the first line.
    ui.app()->setText(path(QStringLiteral("app.rel.bin")));
    QCOMPARE(ui.output()->text(), QString());
    QCOMPARE(ui.log(), QStringList{QStringLiteral("unknow type")});
    // Called directly rather than through the button; it logs the same line a second time and
    // stops before writing.
    page.onConvert();
    QCOMPARE(ui.log(), (QStringList{QStringLiteral("unknow type"), QStringLiteral("unknow type")}));
    QVERIFY(written().isEmpty());
}

void tst_qwBinFileConvert::names_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("output"); // "<ts>" stands for the stamp
    QTest::addColumn<QString>("merge");
    // Each row gives both names for one target. The output name depends on the target, while the
    // merge name has the same form for every target.
    QTest::newRow("t573") << "T573" << "1.0" << "SW_AIS_AtoN_1.0_<ts>.pdfu" << "app_1.0_<ts>.bin";
    QTest::newRow("k745") << "K745" << "1.0" << "SW_AIS-B-CS_1.0_<ts>.pdfu" << "app_1.0_<ts>.bin";
    QTest::newRow("k790") << "K790" << "2.1" << "SW_AIS-B-SO_2.1_<ts>.pdfu" << "app_2.1_<ts>.bin";
    // The version is left out of the .sbin name but still appears in the merge name.
    QTest::newRow("velko-no-version") << "VELKO" << "1.0" << "app_<ts>.sbin" << "app_1.0_<ts>.bin";
    // Both "/" and ":" turn into "_"; a kept "/" would point into another folder.
    QTest::newRow("version-made-file-name-safe") << "T573" << "1/2:3" << "SW_AIS_AtoN_1_2_3_<ts>.pdfu"
                                                 << "app_1_2_3_<ts>.bin";
}

void tst_qwBinFileConvert::names()
{
    QFETCH(QString, target);
    QFETCH(QString, version);
    QFETCH(QString, output);
    QFETCH(QString, merge);
    auto page = startedPage();
    tBinFilePage ui(page.get());
    // Target and version come before the paths, because the output name is built when the
    // application path changes and does not follow later edits of either.
    ui.clickTarget(target);
    ui.version()->setText(version);
    ui.boot()->setText(path(QStringLiteral("boot.bin")));
    ui.app()->setText(path(QStringLiteral("app.rel.bin")));
    // Both names are placed in the application file's folder.
    const QString folder = QFileInfo(path(QStringLiteral("app.rel.bin"))).absolutePath() + QLatin1Char('/');
    // The copy is needed because replace() changes the string it is called on, and the fetched one
    // is const.
    QCOMPARE(ui.output()->text(), folder + QString(output).replace(QStringLiteral("<ts>"), kStamp));
    QCOMPARE(ui.merge()->text(), folder + QString(merge).replace(QStringLiteral("<ts>"), kStamp));
    QVERIFY(ui.button("convert")->isEnabled());
    QVERIFY(ui.button("merge")->isEnabled());
}

// The output name changes with the application path or on Convert; the merge
// name with either path or the version; a missing file disables Merge.
void tst_qwBinFileConvert::namesFollowTheirTriggers()
{
    auto page = startedPage();
    tBinFilePage ui(page.get());
    // Leaves the start target, so the expected name shows that the clicked one is used.
    ui.clickTarget(QStringLiteral("T573"));
    ui.app()->setText(path(QStringLiteral("app.rel.bin")));
    const QString folder = QFileInfo(path(QStringLiteral("app.rel.bin"))).absolutePath() + QLatin1Char('/');
    const QString t573 = folder + QStringLiteral("SW_AIS_AtoN_1.0_") + kStamp + QStringLiteral(".pdfu");
    QCOMPARE(ui.output()->text(), t573);
    QCOMPARE(ui.merge()->text(), QString()); // no bootloader yet
    QVERIFY(!ui.button("merge")->isEnabled());

    ui.boot()->setText(path(QStringLiteral("boot.bin")));
    QCOMPARE(ui.merge()->text(), folder + QStringLiteral("app_1.0_") + kStamp + QStringLiteral(".bin"));

    ui.version()->setText(QStringLiteral("1.1"));
    // Only the version changed, and the merge name is rebuilt at once; the output name, compared
    // next, is not.
    QCOMPARE(ui.merge()->text(), folder + QStringLiteral("app_1.1_") + kStamp + QStringLiteral(".bin"));
    QCOMPARE(ui.output()->text(), t573); // not refreshed by the version

    ui.clickTarget(QStringLiteral("VELKO"));
    QCOMPARE(ui.output()->text(), t573); // not refreshed by the target
    // Convert rebuilds the output name before it writes, so the field and the file both take the
    // new target's form.
    QTest::mouseClick(ui.button("convert"), Qt::LeftButton);
    QCOMPARE(ui.output()->text(), folder + QStringLiteral("app_") + kStamp + QStringLiteral(".sbin"));
    QCOMPARE(written(), QStringList{QStringLiteral("app_") + kStamp + QStringLiteral(".sbin")});

    // No file of this name is created, so the path is set but leads nowhere; the merge name is
    // emptied along with the button.
    ui.boot()->setText(path(QStringLiteral("gone.bin")));
    QVERIFY(!ui.button("merge")->isEnabled());
    QCOMPARE(ui.merge()->text(), QString());

    // A cleared application path: Convert off, Merge off.
    ui.boot()->setText(path(QStringLiteral("boot.bin")));
    QVERIFY(ui.button("merge")->isEnabled());
    ui.app()->setText(QString());
    QVERIFY(!ui.button("convert")->isEnabled());
    QVERIFY(!ui.button("merge")->isEnabled());
}

void tst_qwBinFileConvert::convert_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("modelCode"); // "" for a code-block image
    QTest::addColumn<int>("blocks");
    // Blocks hold 128 bytes and a partial one counts as whole: 300 bytes need 3, since 2 * 128 =
    // 256 is too few.
    QTest::newRow("velko-300") << "VELKO" << 300 << "app_<ts>.sbin" << "" << 3;
    // An exact multiple gets no extra block: 512 / 128 = 4.
    QTest::newRow("velko-512") << "VELKO" << 512 << "app_<ts>.sbin" << "" << 4;
    // The model code stored in the image is T573, although the file name says AIS_AtoN.
    QTest::newRow("t573-300") << "T573" << 300 << "SW_AIS_AtoN_1.0_<ts>.pdfu" << "T573" << 3;
    QTest::newRow("k745-256") << "K745" << 256 << "SW_AIS-B-CS_1.0_<ts>.pdfu" << "AIS-B-CS" << 2;
    // 700 / 128 is a little under 5.5, so 6 blocks.
    QTest::newRow("k790-700") << "K790" << 700 << "SW_AIS-B-SO_1.0_<ts>.pdfu" << "AIS-B-SO" << 6;
}

// What Convert writes reads back through the image model as the same firmware.
void tst_qwBinFileConvert::convert()
{
    QFETCH(QString, target);
    QFETCH(int, size);
    QFETCH(QString, file);
    QFETCH(QString, modelCode);
    QFETCH(int, blocks);
    const QByteArray raw = tFirmware(size);
    // Replaces the 300 bytes from init; it must happen before the path is set and Convert is
    // clicked.
    QVERIFY(tWriteFile(path(QStringLiteral("app.rel.bin")), raw));
    auto page = startedPage();
    tBinFilePage ui(page.get());
    ui.clickTarget(target);
    ui.app()->setText(path(QStringLiteral("app.rel.bin")));
    QTest::mouseClick(ui.button("convert"), Qt::LeftButton);
    QCOMPARE(ui.log(), QStringList{QStringLiteral("convert complete")});
    const QString name = QString(file).replace(QStringLiteral("<ts>"), kStamp);
    QCOMPARE(written(), QStringList{name});

    xDFU image;
    // The same two values as ScramblerXor and ScramblerAdd in tFirmwareIni; reading back depends
    // on them matching.
    image.setScrambler(xDFUScrambler{0x5A, 0x21});
    image.m_InputFile = path(name).toStdString();
    QVERIFY2(image.checkInputFile().ok(), image.m_InputFile.c_str());
    QVERIFY(image.isComplete());
    QCOMPARE(image.getTotalBlockCount(), blocks);
    // A code-block image has no model code to compare, so these rows end with the file type and
    // block count.
    if (modelCode.isEmpty()) {
        QCOMPARE(image.m_FileType, int32_t(xDFU::TypeCodeBlock_v1));
        return;
    }
    QCOMPARE(image.m_FileType, int32_t(xDFU::TypeText));
    QCOMPARE(QString::fromStdString(image.m_ModelCode), modelCode);
    QCOMPARE(QString::fromStdString(image.m_Version), QStringLiteral("1.0"));
    QByteArray padded = raw;
    // The last block is filled up with 0xFF. For 300 bytes, 300 % 128 = 44 and 128 - 44 = 84 are
    // added, giving 384. The outer modulo turns the 128 of an exact multiple such as 256 into 0.
    padded.append(QByteArray((128 - size % 128) % 128, char(0xFF)));
    QCOMPARE(image.m_BinData, tBytes(padded));
}

void tst_qwBinFileConvert::convertRefused_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("modelCode"); // typed over the target's, "-" to keep it
    QTest::addColumn<QString>("logged");    // part of the one log line
    // The marker is present but the scrambler values are not, so an existing [Firmware] section is
    // not sufficient.
    QTest::newRow("text-not-configured") << QByteArray("[Firmware]\nMarkerTag=1\n") << "T573" << "1.0" << "-"
                                         << "not configured";
    // An empty config.ini refuses the .sbin form as well.
    QTest::newRow("code-block-not-configured") << QByteArray() << "VELKO" << "1.0" << "-" << "not configured";
    // From here the configuration is complete, so the refusal comes from the typed text alone.
    QTest::newRow("version-with-comma") << tFirmwareIni << "K745" << "1,0" << "-" << "version";
    QTest::newRow("model-code-with-star") << tFirmwareIni << "K790" << "1.0" << "AIS*B" << "model code";
}

// A refused conversion logs why, never "convert complete", and writes nothing.
void tst_qwBinFileConvert::convertRefused()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, target);
    QFETCH(QString, version);
    QFETCH(QString, modelCode);
    QFETCH(QString, logged);
    // Replaces the configuration from init before the page exists.
    QVERIFY(tWriteIni(ini));
    auto page = startedPage();
    tBinFilePage ui(page.get());
    // Must precede the typed model code, because choosing a target fills that field with its own.
    ui.clickTarget(target);
    ui.version()->setText(version);
    if (modelCode != QLatin1String("-"))
        ui.modelCode()->setText(modelCode);
    ui.app()->setText(path(QStringLiteral("app.rel.bin")));
    QTest::mouseClick(ui.button("convert"), Qt::LeftButton);
    // One line in total means the reason is logged and no "convert complete" follows it.
    const QStringList log = ui.log();
    QCOMPARE(log.size(), 1);
    // Looks for a part of the line in any letter case, so the wording around it may change.
    QVERIFY2(log.front().contains(logged, Qt::CaseInsensitive), qPrintable(log.front()));
    QVERIFY(written().isEmpty());
}

void tst_qwBinFileConvert::merge_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("bootSize");
    QTest::addColumn<int>("appSize");
    QTest::addColumn<QStringList>("log");
    // The end is the same for every row. Bootloader and application areas fill 131072 + 913408 =
    // 1044480 bytes, hex ff000; 24 more give ff018, and 4096 - 24 = 4072 of padding reach 100000,
    // exactly 1 MiB.
    const QStringList tail{QStringLiteral("Merge size 000ff000"), QStringLiteral("write DFU size 24"),
                           QStringLiteral("Merge size 000ff018"), QStringLiteral("write padding size 4072"),
                           QStringLiteral("Merge size 00100000"), QStringLiteral("Merge file close")};
    // The size logged is the bootloader's; the padding fills the application area, 913408 - 300 =
    // 913108.
    QTest::newRow("t573") << "T573" << 5000 << 300
                          << QStringList{QStringLiteral("File size 5000"), QStringLiteral("write padding size 913108")}
                                 + tail;
    // Both inputs at their largest: 0x20000 is 131072, and an application of 913408 leaves 0 bytes
    // to pad.
    QTest::newRow("k745-exact-fit") << "K745" << 0x20000 << 913408
                                    << QStringList{QStringLiteral("File size 131072"),
                                                   QStringLiteral("write padding size 0")}
                                           + tail;
    // The other extreme, one byte each: 913408 - 1 = 913407.
    QTest::newRow("k790") << "K790" << 1 << 1
                          << QStringList{QStringLiteral("File size 1"), QStringLiteral("write padding size 913407")}
                                 + tail;
}

// The merged file is the layout of both inputs with the configured marker.
void tst_qwBinFileConvert::merge()
{
    QFETCH(QString, target);
    QFETCH(int, bootSize);
    QFETCH(int, appSize);
    QFETCH(QStringList, log);
    // Different seeds, so swapped inputs would give a different image.
    const QByteArray boot = tFirmware(bootSize, 9);
    const QByteArray app = tFirmware(appSize, 1);
    QVERIFY(tWriteFile(path(QStringLiteral("boot.bin")), boot));
    QVERIFY(tWriteFile(path(QStringLiteral("app.rel.bin")), app));
    auto page = startedPage();
    tBinFilePage ui(page.get());
    ui.clickTarget(target);
    ui.boot()->setText(path(QStringLiteral("boot.bin")));
    ui.app()->setText(path(QStringLiteral("app.rel.bin")));
    QTest::mouseClick(ui.button("merge"), Qt::LeftButton);
    QCOMPARE(ui.log(), log);
    const QString name = QStringLiteral("app_1.0_") + kStamp + QStringLiteral(".bin");
    QCOMPARE(written(), QStringList{name});
    // Built from the MidGuard text and the MarkerTag number that tFirmwareIni holds; a change
    // there has to be made here too.
    const std::optional<uint64_t> marker = xFirmwareMerge::marker("12345678", 0x12345678);
    // An empty optional must stop the test here, before it is dereferenced for the layout.
    QVERIFY(marker);
    const QByteArray merged = tReadFile(path(name));
    QCOMPARE(merged.size(), 1048576);
    QVERIFY(tBytes(merged) == xFirmwareMerge::layout(tBytes(boot), tBytes(app), *marker));

    // Again within the same second: the same name, the file replaced.
    QTest::mouseClick(ui.button("merge"), Qt::LeftButton);
    // The second run adds its lines below the first; the log is not cleared between runs.
    QCOMPARE(ui.log(), log + log);
    QCOMPARE(written(), QStringList{name});
    QCOMPARE(tReadFile(path(name)), merged);
}

void tst_qwBinFileConvert::mergeRefused_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("bootSize");
    QTest::addColumn<int>("appSize");
    QTest::addColumn<QStringList>("log");
    // This target has no merge: the click leaves no file and no log line either.
    QTest::newRow("velko-writes-nothing") << tFirmwareIni << "VELKO" << 100 << 100 << QStringList();
    // 0x20001 is 131073, one byte over the bootloader area.
    QTest::newRow("bootloader-too-large")
        << tFirmwareIni << "T573" << 0x20001 << 100
        << QStringList{QStringLiteral("Bootloader file too large: 131073 bytes, at most 131072")};
    // One byte over the application area; the size that just fits is a row of merge_data.
    QTest::newRow("application-too-large")
        << tFirmwareIni << "K745" << 100 << 913409
        << QStringList{QStringLiteral("App file too large: 913409 bytes, at most 913408")};
    // MidGuard is missing here, and the marker needs both values.
    QTest::newRow("marker-not-configured")
        << QByteArray("[Firmware]\nMarkerTag=0x12345678\n") << "K790" << 100 << 100
        << QStringList{QStringLiteral("Merge marker not configured ([Service] MidGuard and [Firmware] MarkerTag)")};
}

// A refused merge leaves no file, and an earlier image of that name as it was.
void tst_qwBinFileConvert::mergeRefused()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, target);
    QFETCH(int, bootSize);
    QFETCH(int, appSize);
    QFETCH(QStringList, log);
    QVERIFY(tWriteIni(ini));
    QVERIFY(tWriteFile(path(QStringLiteral("boot.bin")), tFirmware(bootSize)));
    QVERIFY(tWriteFile(path(QStringLiteral("app.rel.bin")), tFirmware(appSize)));
    const QString name = QStringLiteral("app_1.0_") + kStamp + QStringLiteral(".bin");
    auto page = startedPage();
    tBinFilePage ui(page.get());
    ui.clickTarget(target);
    ui.boot()->setText(path(QStringLiteral("boot.bin")));
    ui.app()->setText(path(QStringLiteral("app.rel.bin")));
    // The name is filled in even for a merge that will be refused, and it confirms where the
    // earlier image has to be placed below.
    QCOMPARE(ui.merge()->text(), QFileInfo(path(name)).absoluteFilePath());

    QTest::mouseClick(ui.button("merge"), Qt::LeftButton);
    QCOMPARE(ui.log(), log);
    // The limits and the marker must be settled before the output is created, or an empty or
    // partial file would remain.
    QVERIFY(written().isEmpty());

    // Takes the exact name the merge would use. Opening that file for writing before the checks
    // would already have emptied it.
    QVERIFY(tWriteFile(path(name), "earlier image"));
    QTest::mouseClick(ui.button("merge"), Qt::LeftButton);
    QCOMPARE(tReadFile(path(name)), QByteArray("earlier image"));
    QCOMPARE(written(), QStringList{name});
}

// Files dropped from the desktop fill both paths and what follows from them.
void tst_qwBinFileConvert::dropsOnBothPaths()
{
    auto page = startedPage();
    tBinFilePage ui(page.get());
    QVERIFY(tDrop(ui.app(), path(QStringLiteral("app.rel.bin"))));
    // The field may hold the platform's own separators, while path() uses forward slashes.
    QCOMPARE(QDir::fromNativeSeparators(ui.app()->text()), path(QStringLiteral("app.rel.bin")));
    QVERIFY(ui.button("convert")->isEnabled());
    QVERIFY(!ui.button("merge")->isEnabled());
    // No target was clicked, so the name follows the start target K745.
    QVERIFY(ui.output()->text().endsWith(QStringLiteral("SW_AIS-B-CS_1.0_") + kStamp + QStringLiteral(".pdfu")));

    QVERIFY(tDrop(ui.boot(), path(QStringLiteral("boot.bin"))));
    QCOMPARE(QDir::fromNativeSeparators(ui.boot()->text()), path(QStringLiteral("boot.bin")));
    QVERIFY(ui.button("merge")->isEnabled());
    QVERIFY(ui.merge()->text().endsWith(QStringLiteral("/app_1.0_") + kStamp + QStringLiteral(".bin")));

    // A path that does not exist is not taken.
    QVERIFY(tDrop(ui.boot(), path(QStringLiteral("gone.bin"))));
    QCOMPARE(QDir::fromNativeSeparators(ui.boot()->text()), path(QStringLiteral("boot.bin")));
}

void tst_qwBinFileConvert::browse()
{
    auto page = startedPage();
    tBinFilePage ui(page.get());
    // Stands in for the user at the file dialogs: it hands out m_Paths in order and records each
    // request in m_Requests.
    xModalAnswers modal;

    // Application first, then bootloader, matching the order of the clicks below.
    modal.m_Paths = QStringList{path(QStringLiteral("app.rel.bin")), path(QStringLiteral("boot.bin"))};
    QTest::mouseClick(ui.button("browseApplication"), Qt::LeftButton);
    QCOMPARE(modal.m_Requests.size(), 1);
    // Copied, so the values compared below do not depend on the list, which later dialogs may
    // extend.
    const xqFileDialog::Request asked = modal.m_Requests.front();
    QCOMPARE(int(asked.kind), int(xqFileDialog::OpenFile));
    QCOMPARE(asked.parent, page.get());
    QCOMPARE(QStringList({asked.caption, asked.path, asked.filter}),
             QStringList({QStringLiteral("Open File"), QStringLiteral("."), QStringLiteral("All Files (*)")}));
    QCOMPARE(ui.app()->text(), path(QStringLiteral("app.rel.bin")));
    QVERIFY(ui.button("convert")->isEnabled());

    QTest::mouseClick(ui.button("browseBootloader"), Qt::LeftButton);
    QCOMPARE(ui.boot()->text(), path(QStringLiteral("boot.bin")));
    QVERIFY(ui.button("merge")->isEnabled());

    // Cancelled (no answer left): the field is emptied.
    QTest::mouseClick(ui.button("browseApplication"), Qt::LeftButton);
    // Cancelling does not keep the earlier path, so both buttons go off, as with an application
    // path cleared by hand.
    QCOMPARE(ui.app()->text(), QString());
    QVERIFY(!ui.button("convert")->isEnabled());
    QVERIFY(!ui.button("merge")->isEnabled());
}

void tst_qwBinFileConvert::clearEmptiesTheLog()
{
    auto page = startedPage();
    tBinFilePage ui(page.get());
    // With no scrambler values every conversion is refused with one line, so two clicks give two
    // lines and no file.
    QVERIFY(tWriteIni(QByteArray()));
    ui.app()->setText(path(QStringLiteral("app.rel.bin")));
    QTest::mouseClick(ui.button("convert"), Qt::LeftButton);
    QTest::mouseClick(ui.button("convert"), Qt::LeftButton);
    QCOMPARE(ui.log().size(), 2);
    auto* log = page->findChild<xqPlainTextEdit*>(QStringLiteral("log"));
    // characterCount includes the closing paragraph separator, so the last cursor position is one
    // less.
    QCOMPARE(log->textCursor().position(), log->document()->characterCount() - 1); // scrolled to the end
    QTest::mouseClick(ui.button("clear"), Qt::LeftButton);
    QVERIFY(ui.log().isEmpty());
}

// Widgets need an application object, which this macro creates before it runs the tests.
QTEST_MAIN(tst_qwBinFileConvert)
#include "tst_qwBinFileConvert.moc"
