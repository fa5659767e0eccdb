// The "Bin file" page in the running window: the page table's own creator
// builds it under its tab, off the bus; a user drops a bootloader and an
// application, converts the application for each target and merges it with
// the bootloader for each target that takes a merged image.

#include "app/MainWindow.h"
#include "core/xMsg.h"
#include "firmware/xDFU.h"
#include "firmware/xFirmwareMerge.h"
#include "tWindowKit.h"
#include "tools/firmware/tBinFilePage.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
using C = xZarnAppConfig;
using P = xPageRegistry;
} // namespace

// Runs the main window against a temporary working directory and checks one of its pages through
// the widgets. The setup slot makes that directory current and writes the ini there before a
// window is built. One test checks, for each application type, whether the page exists and that it
// stays off the bus. The other drops two files, converts and merges for each target, then compares
// the files on disk with images computed independently. Both tests pass the same seam object to
// their windows.
class tst_MainWindowBinFile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void binFileIsInThePageTable_data();
    void binFileIsInThePageTable();
    void convertForEachTargetAndMerge();

private:
    QTemporaryDir m_Dir;
    QString m_StartDir;
    tSeam m_Seam;
};

void tst_MainWindowBinFile::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    // Saved before the change of directory so that cleanup can return to it.
    m_StartDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_Dir.path())); // config.ini and the agent's settings live here
    MainWindow::setSelectionPauseMs(0);
    QVERIFY(tWriteIni(tFirmwareIni));
}

void tst_MainWindowBinFile::cleanupTestCase()
{
    // Leaves the temporary directory before m_Dir's destructor deletes it, since some platforms
    // refuse to remove a current directory.
    QDir::setCurrent(m_StartDir);
}

void tst_MainWindowBinFile::binFileIsInThePageTable_data()
{
    QTest::addColumn<int>("appType");
    QTest::addColumn<bool>("listed");
    // The int casts match the column type declared above, which QFETCH also has to name.
    QTest::newRow("datalogger") << int(C::AppType_ZarnDataLogger) << true;
    QTest::newRow("configuration") << int(C::AppType_Configuration) << false;
    QTest::newRow("firmware") << int(C::AppType_FirmwareUpgrade) << false;
}

void tst_MainWindowBinFile::binFileIsInThePageTable()
{
    QFETCH(int, appType);
    QFETCH(bool, listed);
    // The page named here stays real while Page_SerialData becomes a stub, as the two casts below
    // rely on. Declared before the window, the stubs outlive it.
    tStubPages stubs({P::Page_BinFile});
    auto window = tWindow(appType, C::Brand_Default, &m_Seam);
    auto* page = qobject_cast<qwBinFileConvert*>(window->page(P::Page_BinFile));
    QCOMPARE(page != nullptr, listed);
    // For the unlisted types a null page is the expected result, already checked above.
    if (!page)
        return;
    QCOMPARE(tTabs(*window)->tabText(window->pageIndex(P::Page_BinFile)), QStringLiteral("Bin file"));
    // Off the bus: a broadcast that reaches the other pages does not reach it.
    auto* stub = dynamic_cast<tStubPage*>(window->page(P::Page_SerialData));
    QVERIFY(stub);
    QSignalSpy reached(page, &xqWidget::signalMsgToChild);
    emit window->signal_Msg(xMsg::Session_Disconnected, QVariant());
    // Waiting for the stub proves the broadcast went out; without that, an empty spy would prove
    // nothing. The extra event pass then gives a late delivery its chance to show up.
    QTRY_VERIFY(stub->m_Received.contains(xMsg::Session_Disconnected));
    QCoreApplication::processEvents();
    QVERIFY(reached.isEmpty());
}

void tst_MainWindowBinFile::convertForEachTargetAndMerge()
{
    tStubPages stubs({P::Page_BinFile});
    auto window = tWindow(C::AppType_ZarnDataLogger, C::Brand_Default, &m_Seam);
    window->show();
    auto* page = qobject_cast<qwBinFileConvert*>(window->page(P::Page_BinFile));
    QVERIFY(page);
    window->tabWidget()->setCurrentIndex(window->pageIndex(P::Page_BinFile));
    // A clock that moves a second on every reading: every file gets a name of its own.
    QDateTime now = tStampTime();
    // File names carry a stamp that is only fine to the second, so a fixed clock would let the
    // three merges share one name and break the counts at the end.
    page->setClock([&now] { return now = now.addSecs(1); });
    tBinFilePage ui(page);
    QTRY_VERIFY_WITH_TIMEOUT(ui.target(QStringLiteral("K745"))->isChecked(), 10000);

    const QByteArray boot = tFirmware(0x3000, 3);
    const QByteArray app = tFirmware(70000, 5);
    const QString folder = m_Dir.path() + QStringLiteral("/fw");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(tWriteFile(folder + QStringLiteral("/boot.bin"), boot));
    QVERIFY(tWriteFile(folder + QStringLiteral("/app.rel.bin"), app));
    QVERIFY(tDrop(ui.boot(), folder + QStringLiteral("/boot.bin")));
    QVERIFY(tDrop(ui.app(), folder + QStringLiteral("/app.rel.bin")));
    QVERIFY(ui.button("convert")->isEnabled());
    QVERIFY(ui.button("merge")->isEnabled());

    const std::optional<uint64_t> marker = xFirmwareMerge::marker("12345678", 0x12345678);
    QVERIFY(marker);
    // Computed once, from the unpadded application, because every merging target must produce
    // these same bytes.
    const std::vector<uint8_t> merged = xFirmwareMerge::layout(tBytes(boot), tBytes(app), *marker);
    QByteArray padded = app;
    // Pads with 0xFF to a multiple of 128: 70000 % 128 is 112, so 16 bytes are added, giving
    // 70016. The outer modulo keeps an exact multiple from gaining 128 more.
    padded.append(QByteArray((128 - app.size() % 128) % 128, char(0xFF)));

    for (const char* target : {"VELKO", "T573", "K745", "K790"}) {
        const QString box = QLatin1String(target);
        ui.clickTarget(box);
        QVERIFY(ui.target(box)->isChecked());
        QTest::mouseClick(ui.button("convert"), Qt::LeftButton);
        QCOMPARE(ui.log().constLast(), QStringLiteral("convert complete"));
        const QString output = ui.output()->text();
        QVERIFY2(QFileInfo(output).absolutePath() == QFileInfo(folder).absoluteFilePath(), qPrintable(output));

        xDFU image;
        image.setScrambler(xDFUScrambler{0x5A, 0x21});
        image.m_InputFile = output.toStdString();
        QVERIFY2(image.checkInputFile().ok(), qPrintable(box));
        QVERIFY(image.isComplete());
        if (box == QLatin1String("VELKO")) {
            QCOMPARE(image.m_FileType, int32_t(xDFU::TypeCodeBlock_v1));
            // 70000 / 256 is 273 full records; the remaining 112 bytes take one more and the end
            // record makes 275.
            QCOMPARE(image.getTotalBlockCount(), 70000 / 256 + 2); // data records and the end record
        } else {
            QCOMPARE(QString::fromStdString(image.m_ModelCode), ui.modelCode()->text());
            QCOMPARE(image.m_BinData, tBytes(padded));
        }

        QTest::mouseClick(ui.button("merge"), Qt::LeftButton);
        if (box == QLatin1String("VELKO")) {
            // The last log line is unchanged, so the click on merge logged nothing.
            QCOMPARE(ui.log().constLast(), QStringLiteral("convert complete")); // no merged image for it
            continue;
        }
        QCOMPARE(ui.log().constLast(), QStringLiteral("Merge file close"));
        QVERIFY(tBytes(tReadFile(ui.merge()->text())) == merged);
    }
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    QCOMPARE(files.filter(QStringLiteral(".sbin")).size(), 1);
    QCOMPARE(files.filter(QStringLiteral(".pdfu")).size(), 3);
    // The anchored pattern leaves out the dropped boot.bin and app.rel.bin, which sit in the same
    // folder.
    QCOMPARE(files.filter(QRegularExpression(QStringLiteral("^app_1\\.0_\\d{8}_\\d{6}\\.bin$"))).size(), 3);
    QCOMPARE(files.filter(QStringLiteral("SW_AIS-B-SO_1.0_")).size(), 1);
    // The count backs up the last-line checks in the loop: after VELKO the log already ends with
    // this text, so T573's check alone could pass on the old line.
    QCOMPARE(ui.log().count(QStringLiteral("convert complete")), 4);
}

QTEST_MAIN(tst_MainWindowBinFile)
#include "tst_MainWindowBinFile.moc"
