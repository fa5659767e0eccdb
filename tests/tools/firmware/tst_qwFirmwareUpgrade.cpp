#include "../../app/tWindowKit.h"

#include "core/xqObject.h"
#include "support/xDropUrls.h"
#include "support/xModalAnswers.h"
#include "support/xWholeRoad.h"
#include "widgets/base/xqCheckBox.h"
#include "firmware/xDFU.h"
#include "tools/firmware/qwFirmwareUpgrade.h"
#include "tools/firmware/qwSTM_Bootloader.h"

#include <QCheckBox>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QtTest>

#include <atomic>
#include <future>
#include <optional>
#include <utility>

Q_DECLARE_METATYPE(xSimDevice::Product)
Q_DECLARE_METATYPE(xSimDevice::Link)
Q_DECLARE_METATYPE(xSimStmBootloader::Fault)
Q_DECLARE_METATYPE(xSTM_BootloaderProbe::Answer)

namespace {
using Page = qwFirmwareUpgrade;
const QByteArray kGuard = "00012345";
const QByteArray kNewVersion = "2.2.0";
const xDFUScrambler kScrambler{0xA5, 0x17};
const QByteArray kConfig = "[Service]\nMidGuard=00012345\n[Firmware]\nScramblerXor=0xA5\nScramblerAdd=0x17\n";

QByteArray firmware()
{
    QByteArray raw(1000, '\0');
    for (int i = 0; i < raw.size(); ++i)
        raw[i] = char((i * 7 + 3) & 0xFF);
    return raw;
}

// Converts the firmware into an image file in `folder`: ".pdfu" (text) or
// ".sbin" (code blocks) with a ".csv" list naming it. Returns the image's path.
QString writeImage(const QString& folder, bool text, const std::string& model, const QString& stem = "app",
                   const QByteArray& version = kNewVersion)
{
    const QString rawPath = QDir(folder).filePath("app.bin");
    QFile rawFile(rawPath);
    if (!rawFile.open(QIODevice::WriteOnly) || rawFile.write(firmware()) != firmware().size())
        return QString();
    rawFile.close();
    xDFU converter;
    converter.setScrambler(kScrambler);
    converter.setModelCode(model);
    converter.m_Version = version.toStdString();
    converter.m_InputFile = rawPath.toStdString();
    const QString imagePath = QDir(folder).filePath(stem + (text ? ".pdfu" : ".sbin"));
    converter.m_OutputFile = imagePath.toStdString();
    if (!(text ? converter.convertBinToPDFU() : converter.convertBinToSbin()).ok())
        return QString();
    if (!text) {
        QFile list(QDir(folder).filePath(stem == "app" ? QString("list.csv") : stem + ".csv"));
        if (!list.open(QIODevice::WriteOnly) || list.write(stem.toLatin1() + ".sbin," + version + "\r\n") <= 0)
            return QString();
    }
    return imagePath;
}

// The test firmware as the image a product takes (".sbin" with its list for
// type 1, ".pdfu" otherwise), in a folder of its own.
struct tProductImage
{
    explicit tProductImage(xSimDevice::Product product)
        : path(writeImage(dir.path(), xSimDevice::info(product).productType != 1, xSimDevice::info(product).modelCode))
    {
    }
    bool isValid() const { return dir.isValid() && !path.isEmpty(); }
    QTemporaryDir dir;
    const QString path;
};

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Whether the device holds exactly the image at imagePath: code blocks as
// sent (type 1), or text lines that unscramble to the firmware, padded with FFh.
bool holdsImage(xSimDevice& device, int type, const QString& imagePath)
{
    if (type == 1)
        return device.dfu().codeBlocks() == fileBytes(imagePath);
    QByteArray plain;
    for (const QByteArray& line : device.dfu().dataLines())
        for (char b : QByteArray::fromHex(line))
            plain += char(kScrambler.decrypt(uint8_t(b)));
    return plain == firmware() + QByteArray(24, char(0xFF));
}

class tTiming
{
public:
    // shortWaits: the waits that end a faulty run, cut to a few seconds
    // (still far above one answer's round trip on a loaded machine).
    // Otherwise the run is not about a time-out and never has one: on a
    // loaded machine the simulated device, which answers on the test's
    // thread, can take longer than a real one may, and a run that hangs is
    // ended by the test's own wait, which says where it stands.
    explicit tTiming(bool shortWaits = false) : m_Saved(Page::timing())
    {
        Page::timing().readyFirstMs = 100;
        Page::timing().readyRepeatMs = 100;
        Page::timing().versionQueryMs = 200;
        const int waitMs = shortWaits ? 3000 : kNever;
        Page::timing().readyTimeoutMs = waitMs;
        Page::timing().ackWaitMs = shortWaits ? 1500 : kNever;
        Page::timing().confirmTimeoutMs = waitMs;
        Page::timing().versionTimeoutMs = waitMs;
    }
    ~tTiming() { Page::timing() = m_Saved; }

private:
    static constexpr int kNever = 24 * 3600 * 1000; // beyond any wait of a test
    xFirmwareTransfer::Timing m_Saved;
};

// A window (engineering mode unless told otherwise) with the real page 12
// and stub pages and tools elsewhere, its agent at a test's pace, connected
// through the bar to a simulated device.
// A model code given replaces the one the device's VER reply names.
struct tRig
{
    explicit tRig(xSimDevice::Product product, int appType = xZarnAppConfig::AppType_ZarnDataLogger,
                  const QByteArray& modelCode = QByteArray())
        : device(product), appType(appType), modelCode(modelCode)
    {
        if (this->modelCode.isEmpty())
            this->modelCode = xSimDevice::info(product).modelCode;
    }
    // The window without a link: the page as the program starts.
    bool open()
    {
        stubs = std::make_unique<tStubPages>(std::initializer_list<int>{xPageRegistry::Page_FirmwareUpgrade});
        tools = std::make_unique<tStubTools>();
        window = tWindow(appType, 0, &seam);
        window->agent()->setIntervals(xWholeRoad::FastIntervals);
        page = window->findChild<Page*>();
        bar = window->sessionConnection();
        return page && bar;
    }
    bool connect(xSimDevice::Link link)
    {
        if (!device.start(link))
            return false;
        device.dfu().setUpgradedVersion(kNewVersion);
        if (modelCode != xSimDevice::info(device.product()).modelCode) {
            const xSimDevice::ProductInfo& p = xSimDevice::info(device.product());
            device.setReply("$AIAIQ,VER", {QByteArray("$AIVER,1,1,") + p.deviceType + ",ZRN,"
                                           + xSimDevice::UniqueIdentifier + ',' + xSimDevice::SerialNumber + ','
                                           + modelCode + ',' + p.softwareRevision + ',' + p.hardwareRevision + ",0"});
        }
        ports = std::make_unique<tPorts>(QStringList{device.hostPortName()});
        if (!window && !open())
            return false;
        bar->queryVerBox()->setChecked(true);
        tConnectBar(*bar, device, link);
        const QString model = QString::fromLatin1(modelCode);
        return QTest::qWaitFor([&] { return page->deviceModelText() == model && page->browseButton()->isEnabled(); },
                               15000);
    }
    ~tRig() { window.reset(); } // the link closes before the device goes

    xSimDevice device;
    int appType;
    QByteArray modelCode;
    tSeam seam;
    std::unique_ptr<tPorts> ports;
    std::unique_ptr<tStubPages> stubs;
    std::unique_ptr<tStubTools> tools;
    std::unique_ptr<MainWindow> window;
    Page* page = nullptr;
    qwSessionConnection* bar = nullptr;
};

// Runs the transfer the page was started on to its end.
bool tRunsToTheEnd(Page* page, int timeoutMs = 60000)
{
    return QTest::qWaitFor([&] { return !page->transfer().isRunning(); }, timeoutMs);
}

// How a run went, for a failure message: its end (or where it stands) and
// the last lines of the page's log, as much as the message has room for.
QByteArray tRunStory(const Page* page)
{
    const xFirmwareTransfer& run = page->transfer();
    const QString end = run.isRunning()
                            ? QStringLiteral("still running: stage %1, block %2").arg(run.stage()).arg(run.blockIndex())
                            : QStringLiteral("ended: ") + run.result().text;
    return (end + QStringLiteral("\nthe log's end:\n") + page->logText().right(600)).toLocal8Bit();
}
// A T573 image of kNewVersion larger than the page reads on its own thread.
QString largeImage(const QTemporaryDir& dir)
{
    const QString rawPath = dir.filePath("large.bin");
    {
        QByteArray raw(700 * 1024, '\0');
        for (int i = 0; i < raw.size(); ++i)
            raw[i] = char((i * 13 + 5) & 0xFF);
        QFile f(rawPath);
        if (!f.open(QIODevice::WriteOnly) || f.write(raw) != raw.size())
            return QString();
    }
    xDFU converter;
    converter.setScrambler(kScrambler);
    converter.setModelCode(xSimDevice::info(xSimDevice::T573).modelCode);
    converter.m_Version = kNewVersion.toStdString();
    converter.m_InputFile = rawPath.toStdString();
    const QString path = dir.filePath("large.pdfu");
    converter.m_OutputFile = path.toStdString();
    return converter.convertBinToPDFU().ok() ? path : QString();
}

// Holds the page's image reader before it reads; released at the latest
// when the test leaves, before the page waits for its reader.
struct tReadGate
{
    std::promise<void> open;
    std::shared_future<void> opened = open.get_future().share();
    std::atomic<bool> held{false};
    bool released = false;
    void release()
    {
        if (!std::exchange(released, true))
            open.set_value();
    }
    ~tReadGate() { release(); }
};

// Takes the lines the program received and notes when one starting with
// `prefix` came.
class tLineWatch : public xqObject
{
public:
    explicit tLineWatch(const QByteArray& prefix) : m_Prefix(prefix) { serve(this, msgTable()); }
    bool seen() const { return m_Seen; }

private:
    static const xqMsgTable<tLineWatch>& msgTable()
    {
        static const xqMsgTable<tLineWatch> table{
            {xMsg::Session_DataReceive,
             [](tLineWatch& w, const QVariant& var) {
                 w.m_Seen = w.m_Seen || var.toByteArray().startsWith(w.m_Prefix);
             }},
        };
        return table;
    }
    QByteArray m_Prefix;
    bool m_Seen = false;
};

} // namespace

class tst_qwFirmwareUpgrade : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void upgradesEndToEnd_data();
    void upgradesEndToEnd();
    void imageChecks_data();
    void imageChecks();
    void refusedImageSaysWhy_data();
    void refusedImageSaysWhy();
    void manualDisconnectEndsARun();
    void exitDuringARunSaysWhatItLeaves();
    void startWaitsForALink();
    void reasonStaysUntilTheUnitIdentifies();
    void identityAfterTheEndKeepsTheLoss();
    void largeImageIsReadAside();
    void largeImageReadMeanwhile_data();
    void largeImageReadMeanwhile();
    void faultsThroughThePage_data();
    void faultsThroughThePage();
    void cancelledChooserChangesNothing_data();
    void cancelledChooserChangesNothing();
    void bootloaderProbeOverTheLink_data();
    void bootloaderProbeOverTheLink();
    void dragAndDrop_data();
    void dragAndDrop();
    void dragRefused_data();
    void dragRefused();
    void layoutOfThePersonality_data();
    void layoutOfThePersonality();
    void folderLists_data();
    void folderLists();
    void startRefusedWithoutTheGuard();

private:
    QTemporaryDir m_Dir;
    QString m_SavedCurrent;
};

void tst_qwFirmwareUpgrade::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    m_SavedCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_Dir.path())); // ./config.ini
    QVERIFY(tWriteConfig(m_Dir.path(), kConfig));
}

void tst_qwFirmwareUpgrade::cleanupTestCase()
{
    QDir::setCurrent(m_SavedCurrent);
}

void tst_qwFirmwareUpgrade::upgradesEndToEnd_data()
{
    QTest::addColumn<xSimDevice::Product>("product");
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::addColumn<bool>("loaded"); // the device streams traffic all along
    QTest::newRow("t2-pty") << xSimDevice::T573 << xSimDevice::LinkPty << false;
    QTest::newRow("t2-tcp") << xSimDevice::T573 << xSimDevice::LinkTcp << false;
    QTest::newRow("t3-pty") << xSimDevice::K765 << xSimDevice::LinkPty << false;
    QTest::newRow("t1-pty") << xSimDevice::VELKO << xSimDevice::LinkPty << false;
    // Under load the announcement and its raw code blocks still reach the
    // device in the order sent: they share one road.
    QTest::newRow("t1-pty-busy-road") << xSimDevice::VELKO << xSimDevice::LinkPty << true;
}

// The user's way, in the running window: connect through the bar, the page
// learns the device, an image is chosen and checked, Start runs the transfer
// to the simulated device, which ends holding the exact image; the program is
// busy meanwhile and the run completes only on the device's confirmation.
void tst_qwFirmwareUpgrade::upgradesEndToEnd()
{
    QFETCH(xSimDevice::Product, product);
    QFETCH(xSimDevice::Link, link);
    QFETCH(bool, loaded);
    const int type = xSimDevice::info(product).productType;
    const tProductImage image(product);
    QVERIFY(image.isValid());
    const QString& imagePath = image.path;

    tTiming timing;
    xModalAnswers modal;
    modal.m_Paths = QStringList{imagePath};
    tRig rig(product);
    QVERIFY2(rig.connect(link), qPrintable(rig.device.errorString()));
    xSimDevice& device = rig.device;
    Page* page = rig.page;
    qwSessionConnection* bar = rig.bar;
    QVERIFY(!page->startButton()->isEnabled());

    page->browseButton()->click();
    QVERIFY2(page->startButton()->isEnabled(), qPrintable(page->logText()));
    QCOMPARE(page->newVersionText(), QString::fromLatin1(kNewVersion));
    QVERIFY2(modal.m_Boxes.isEmpty(), qPrintable(modal.m_Boxes.join('|')));

    if (loaded)
        device.startTraffic(500, 400);
    page->startButton()->click();
    QVERIFY(page->transfer().isRunning());
    QVERIFY(!page->startButton()->isEnabled() && !page->browseButton()->isEnabled());
    bool busy = false;
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     busy = busy || xZarnAppConfig::appStatus() == xZarnAppConfig::AppStatus_FirmwareUpgrade;
                     return !page->transfer().isRunning();
                 },
                 60000),
             tRunStory(page).constData());
    QVERIFY2(page->transfer().result().text == "Firmware upgrade complete.", tRunStory(page).constData());
    QVERIFY(busy);
    QCOMPARE(xZarnAppConfig::appStatus(), xZarnAppConfig::AppStatus_Idle);

    QVERIFY(holdsImage(device, type, imagePath));
    if (type == 1) {
        QCOMPARE(modal.m_Boxes, QStringList());
    } else {
        QTRY_COMPARE(device.dfu().jumpGuard(), kGuard);
        QCOMPARE(modal.m_Boxes, QStringList{"Firmware upgrade finish."});
    }
    QTRY_COMPARE(bar->rawReceiverCount(), 0); // a type-1 run released the raw bytes
}

void tst_qwFirmwareUpgrade::imageChecks_data()
{
    QTest::addColumn<xSimDevice::Product>("device");
    QTest::addColumn<QByteArray>("deviceModel"); // the VER model code; empty: the simulated device's own
    QTest::addColumn<QString>("imageModel");
    QTest::addColumn<QString>("damage"); // none, suffix, checksum, cut
    QTest::addColumn<bool>("skip");
    QTest::addColumn<bool>("startable");
    QTest::addColumn<QStringList>("boxes");
    const QString model = "The selected file does not match the device model.";
    const QString incomplete = "The file content is incomplete..";
    const QString invalid = "Invalid firmware file.\r\nPlease check.";
    const QString t573 = "T573-AIS-AtoN"; // the simulated device's model code
    const QByteArray own;
    QTest::newRow("same-model") << xSimDevice::T573 << own << t573 << "none" << false << true << QStringList();
    // A "T573" image also fits a "T571" device, but only under these exact
    // model codes; any other code must match the device's whole code.
    QTest::newRow("t573-image-on-t571") << xSimDevice::T571 << QByteArray("T571") << "T573" << "none" << false
                                        << true << QStringList();
    QTest::newRow("t573-image-on-t573") << xSimDevice::T573 << QByteArray("T573") << "T573" << "none" << false
                                        << true << QStringList();
    QTest::newRow("t571-image-not-on-t573") << xSimDevice::T573 << QByteArray("T573") << "T571" << "none" << false
                                            << false << QStringList{model};
    QTest::newRow("t571-image-on-t571") << xSimDevice::T571 << QByteArray("T571") << "T571" << "none" << false
                                        << true << QStringList();
    QTest::newRow("t573-image-not-on-t571-long-code") << xSimDevice::T571 << own << "T573" << "none" << false
                                                      << false << QStringList{model};
    QTest::newRow("t573-long-image-not-on-t571-long-code") << xSimDevice::T571 << own << t573 << "none" << false
                                                           << false << QStringList{model};
    QTest::newRow("t571-long-image-not-on-t573-long-code") << xSimDevice::T573 << own << "T571-AIS-AtoN" << "none"
                                                           << false << false << QStringList{model};
    QTest::newRow("model-codes-are-case-sensitive") << xSimDevice::T573 << own << "t573-ais-aton" << "none"
                                                    << false << false << QStringList{model};
    QTest::newRow("other-model-skip-check") << xSimDevice::T573 << own << "K765" << "none" << true << true
                                            << QStringList{model};
    QTest::newRow("wrong-suffix") << xSimDevice::T573 << own << t573 << "suffix" << true << false
                                  << QStringList{invalid};
    QTest::newRow("checksum") << xSimDevice::T573 << own << t573 << "checksum" << false << false
                              << QStringList{incomplete};
    QTest::newRow("checksum-skip-check") << xSimDevice::T573 << own << t573 << "checksum" << true << true
                                         << QStringList{incomplete};
    // A data line missing would leave the device without firmware: never startable.
    QTest::newRow("incomplete-skip-check") << xSimDevice::T573 << own << t573 << "cut" << true << false
                                           << QStringList{incomplete, incomplete};
}

// The checks of a chosen image against the connected device: the boxes the
// user sees, and whether Start becomes possible.
void tst_qwFirmwareUpgrade::imageChecks()
{
    QFETCH(xSimDevice::Product, device);
    QFETCH(QByteArray, deviceModel);
    QFETCH(QString, imageModel);
    QFETCH(QString, damage);
    QFETCH(bool, skip);
    QFETCH(bool, startable);
    QFETCH(QStringList, boxes);
    QTemporaryDir images;
    QVERIFY(images.isValid());
    QString path = writeImage(images.path(), true, imageModel.toStdString());
    QVERIFY(!path.isEmpty());
    QByteArray text = fileBytes(path);
    if (damage == "suffix") {
        path = images.filePath("app.txt");
    } else if (damage == "checksum") {
        const int at = text.size() - 258; // first digit of the last data line
        text[at] = text[at] == 'A' ? 'B' : 'A';
    } else if (damage == "cut") {
        text.chop(258);
    }
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(text) == text.size());
    out.close();

    xModalAnswers modal;
    modal.m_Paths = QStringList{path};
    tRig rig(device, xZarnAppConfig::AppType_ZarnDataLogger, deviceModel);
    QVERIFY2(rig.connect(xSimDevice::LinkTcp), qPrintable(rig.device.errorString()));
    rig.page->skipCheckBox()->setChecked(skip);
    rig.page->browseButton()->click();
    QVERIFY2(modal.m_Boxes == boxes, qPrintable(modal.m_Boxes.join(" | ")));
    QCOMPARE(rig.page->startButton()->isEnabled(), startable);
    QCOMPARE(rig.page->guidanceStep(), startable ? 2 : 1);
    if (damage == "suffix")
        QCOMPARE(rig.page->newVersionText(), QString("N/A"));
    QVERIFY(rig.device.dfu().dataLines().isEmpty());
}

void tst_qwFirmwareUpgrade::refusedImageSaysWhy_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty-file") << "app.pdfu" << QByteArray() << "The file is empty.";
    QTest::newRow("not-an-image") << "app.pdfu" << QByteArray("hello\r\nworld\r\n")
                                  << "The file is not a firmware image.";
    QTest::newRow("wrong-suffix") << "app.txt" << QByteArray("hello\r\n")
                                  << "The file is not a firmware image (*.pdfu).";
}

// In the firmware personality the log pane is folded away: a refused image
// says why under the guidance, and Start stays off.
void tst_qwFirmwareUpgrade::refusedImageSaysWhy()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QTemporaryDir images;
    QVERIFY(images.isValid());
    const QString path = images.filePath(name);
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
    out.close();

    xModalAnswers modal;
    modal.m_Paths = QStringList{path};
    tRig rig(xSimDevice::T573, xZarnAppConfig::AppType_FirmwareUpgrade);
    QVERIFY2(rig.connect(xSimDevice::LinkTcp), qPrintable(rig.device.errorString()));
    rig.page->browseButton()->click();
    QVERIFY(!rig.page->startButton()->isEnabled());
    QCOMPARE(rig.page->guidanceStep(), 1);
    QVERIFY2(rig.page->guidanceText().split('\n').contains(reason), qPrintable(rig.page->guidanceText()));
}

// The user's disconnect during a run ends it as failed, with the reason; the
// program is idle again and the page back at its start.
void tst_qwFirmwareUpgrade::manualDisconnectEndsARun()
{
    const tProductImage image(xSimDevice::T573);
    QVERIFY(image.isValid());
    const QString& path = image.path;
    tTiming timing;
    xModalAnswers modal;
    modal.m_Paths = QStringList{path};
    tRig rig(xSimDevice::T573);
    QVERIFY(rig.connect(xSimDevice::LinkPty));
    rig.device.dfu().setFault(xSimDfu::NeverReady);
    rig.page->browseButton()->click();
    rig.page->startButton()->click();
    QVERIFY2(rig.page->transfer().isRunning(), qPrintable(modal.m_Boxes.join(" | ") + rig.page->logText()));
    // Well into the run: waiting for a bootloader that never answers.
    QTRY_COMPARE_WITH_TIMEOUT(rig.page->transfer().stage(), xFirmwareTransfer::Stage_WaitBootloader, 30000);
    rig.bar->connectButton()->click(); // Disconnect
    QTRY_VERIFY(!rig.page->transfer().isRunning());
    QCOMPARE(rig.page->transfer().result().text,
             QString("Firmware upgrade failed: the connection was closed by the user."));
    QCOMPARE(xZarnAppConfig::appStatus(), xZarnAppConfig::AppStatus_Idle);
    QVERIFY(!rig.page->startButton()->isEnabled());
    QCOMPARE(rig.page->guidanceStep(), 0);
    // The failure stays in sight, over the page's return to its start and the
    // next connection, until the next run.
    const QString failure = QStringLiteral("Firmware upgrade failed: the connection was closed by the user.");
    QVERIFY2(rig.page->guidanceText().contains(failure), qPrintable(rig.page->guidanceText()));
    rig.device.dfu().clearFaults();
    QTRY_COMPARE(rig.bar->connectButton()->text(), QStringLiteral("   Connect"));
    tConnectBar(*rig.bar, rig.device, xSimDevice::LinkPty);
    QVERIFY2(QTest::qWaitFor([&] { return rig.page->browseButton()->isEnabled() && rig.page->guidanceStep() == 1; },
                             15000),
             qPrintable(QStringLiteral("browse %1 step %2 connected %3 model %4")
                            .arg(rig.page->browseButton()->isEnabled())
                            .arg(rig.page->guidanceStep())
                            .arg(xZarnAppConfig::isSessionConnected())
                            .arg(rig.page->deviceModelText())));
    QVERIFY2(rig.page->guidanceText().contains(failure), qPrintable(rig.page->guidanceText()));
    modal.m_Paths = QStringList{path};
    rig.page->browseButton()->click();
    QTRY_VERIFY(rig.page->startButton()->isEnabled());
    rig.page->startButton()->click();
    QVERIFY(rig.page->transfer().isRunning());
    QVERIFY(!rig.page->guidanceText().contains(failure));
    QVERIFY2(tRunsToTheEnd(rig.page), tRunStory(rig.page).constData());
}

// Exit during a run names the run and what ending it leaves the device in;
// No keeps the window and the run.
void tst_qwFirmwareUpgrade::exitDuringARunSaysWhatItLeaves()
{
    const tProductImage image(xSimDevice::T573);
    QVERIFY(image.isValid());
    tTiming timing;
    xModalAnswers modal;
    modal.m_Paths = QStringList{image.path};
    tRig rig(xSimDevice::T573);
    QVERIFY(rig.connect(xSimDevice::LinkPty));
    rig.device.dfu().setFault(xSimDfu::NeverReady);
    rig.page->browseButton()->click();
    rig.page->startButton()->click();
    QVERIFY2(rig.page->transfer().isRunning(), qPrintable(modal.m_Boxes.join(" | ") + rig.page->logText()));
    rig.window->show();
    rig.seam.m_Answers = {QMessageBox::No};
    QVERIFY(!rig.window->close());
    QCOMPARE(rig.seam.m_Asked.size(), 1);
    const QString asked = rig.seam.m_Asked.first();
    QVERIFY2(asked.contains(QStringLiteral("firmware upgrade is running")) && asked.contains(QStringLiteral("loader")),
             qPrintable(asked));
    QVERIFY(rig.window->isVisible() && rig.page->transfer().isRunning());
    rig.bar->connectButton()->click(); // Disconnect ends the run
    QTRY_VERIFY(!rig.page->transfer().isRunning());
}

// A run cut by a lost link leaves Start off while no link is there, the
// reason in the guidance; at the next link the device names itself again
// and Start comes back with the image still chosen.
void tst_qwFirmwareUpgrade::startWaitsForALink()
{
    const tProductImage image(xSimDevice::T573);
    QVERIFY(image.isValid());
    tTiming timing(true);
    xModalAnswers modal;
    modal.m_Paths = QStringList{image.path};
    tRig rig(xSimDevice::T573);
    QVERIFY2(rig.connect(xSimDevice::LinkTcp), qPrintable(rig.device.errorString()));
    rig.device.dfu().setFault(xSimDfu::DropLink, 3);
    rig.page->browseButton()->click();
    rig.page->startButton()->click();
    QVERIFY(rig.page->transfer().isRunning());
    QVERIFY2(tRunsToTheEnd(rig.page, 90000), tRunStory(rig.page).constData());
    QTRY_VERIFY(!xZarnAppConfig::isSessionConnected());
    QCoreApplication::processEvents();
    QVERIFY(!rig.page->startButton()->isEnabled());
    QCOMPARE(rig.page->guidanceStep(), 0);
    QVERIFY2(rig.page->guidanceText().contains(QStringLiteral("[Connect]")), qPrintable(rig.page->guidanceText()));
    QVERIFY2(rig.page->guidanceText().contains(rig.page->transfer().result().text),
             qPrintable(rig.page->guidanceText()));

    rig.device.dfu().clearFaults();
    QTRY_COMPARE(rig.bar->connectButton()->text(), QStringLiteral("   Connect"));
    tConnectBar(*rig.bar, rig.device, xSimDevice::LinkTcp);
    QVERIFY2(
        QTest::qWaitFor([&] { return rig.page->browseButton()->isEnabled() && rig.page->guidanceStep() == 1; }, 15000),
        qPrintable(QStringLiteral("step %1 connected %2 guidance %3")
                       .arg(rig.page->guidanceStep())
                       .arg(xZarnAppConfig::isSessionConnected())
                       .arg(rig.page->guidanceText())));
    modal.m_Paths = QStringList{image.path};
    rig.page->browseButton()->click();
    QTRY_VERIFY(rig.page->startButton()->isEnabled());
    QCOMPARE(rig.page->guidanceStep(), 2);
}

// The unit a cut run left in its loader answers nothing: connected again,
// Start stays off and the run's failure stays in sight until it names itself.
void tst_qwFirmwareUpgrade::reasonStaysUntilTheUnitIdentifies()
{
    const tProductImage image(xSimDevice::T573);
    QVERIFY(image.isValid());
    tTiming timing(true);
    xModalAnswers modal;
    modal.m_Paths = QStringList{image.path};
    tRig rig(xSimDevice::T573);
    QVERIFY2(rig.connect(xSimDevice::LinkTcp), qPrintable(rig.device.errorString()));
    rig.device.dfu().setFault(xSimDfu::DropLink, 3);
    rig.page->browseButton()->click();
    rig.page->startButton()->click();
    QVERIFY(rig.page->transfer().isRunning());
    QVERIFY2(tRunsToTheEnd(rig.page, 90000), tRunStory(rig.page).constData());
    QTRY_VERIFY(!xZarnAppConfig::isSessionConnected());
    const QString failure = rig.page->transfer().result().text;
    QVERIFY(!failure.isEmpty());

    rig.device.dfu().clearFaults();
    rig.device.setAnswering(false); // in its loader
    QTRY_COMPARE(rig.bar->connectButton()->text(), QStringLiteral("   Connect"));
    tConnectBar(*rig.bar, rig.device, xSimDevice::LinkTcp);
    QTRY_VERIFY(xZarnAppConfig::isSessionConnected());
    QTRY_VERIFY(rig.page->guidanceText().contains(QStringLiteral("identify")));
    QVERIFY(!rig.page->startButton()->isEnabled());
    QVERIFY2(rig.page->guidanceText().contains(failure), qPrintable(rig.page->guidanceText()));
}

// The agent announces a unit's identity a moment after its VER came; the
// link can end meanwhile, the page hearing of the end before the agent empties
// the identity. That late announcement, the unit still named, leaves the page
// telling the loss: no file to choose without a link.
void tst_qwFirmwareUpgrade::identityAfterTheEndKeepsTheLoss()
{
    tRig rig(xSimDevice::T573);
    QVERIFY2(rig.connect(xSimDevice::LinkTcp), qPrintable(rig.device.errorString()));
    QCOMPARE(rig.page->guidanceStep(), 1);
    rig.device.dropLink();
    QTRY_VERIFY(!xZarnAppConfig::isSessionConnected());
    QTRY_VERIFY2(rig.page->guidanceText().contains(QStringLiteral("was lost")), qPrintable(rig.page->guidanceText()));
    QTRY_COMPARE(xZarnDeviceInfo::productType(), int(xZarnDeviceInfo::Product_None));
    const QString lost = rig.page->guidanceText();

    // The store as it was before the agent heard of the end.
    xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_T57X);
    const auto restore = qScopeGuard([] { xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_None); });
    rig.window->messageCenter()->handleMsg(xMsg::Update_DeviceInfo, QVariant());
    QCoreApplication::processEvents();
    QCOMPARE(rig.page->guidanceText(), lost);
    QCOMPARE(rig.page->guidanceStep(), 0);
}

// A large image is read off the window's thread: while its reader is held
// the window's loop runs, the page says it reads and Start stays off; the
// image read enables Start.
void tst_qwFirmwareUpgrade::largeImageIsReadAside()
{
    QTemporaryDir dir;
    const QString path = largeImage(dir);
    QVERIFY(!path.isEmpty());
    QVERIFY(QFileInfo(path).size() > qwFirmwareUpgrade::ReadHereBytes);

    xModalAnswers modal;
    modal.m_Paths = QStringList{path};
    tRig rig(xSimDevice::T573);
    QVERIFY2(rig.connect(xSimDevice::LinkTcp), qPrintable(rig.device.errorString()));
    tReadGate gate;
    rig.page->setImageReadGate([&gate] {
        gate.held = true;
        gate.opened.wait();
    });
    rig.page->browseButton()->click();
    QTRY_VERIFY(gate.held.load());
    bool loopRan = false;
    QTimer::singleShot(0, rig.page, [&loopRan] { loopRan = true; });
    QTRY_VERIFY(loopRan);
    QVERIFY(rig.page->isReadingImage());
    QVERIFY(!rig.page->startButton()->isEnabled());
    QVERIFY2(rig.page->guidanceText().contains(QStringLiteral("Reading the firmware image...")),
             qPrintable(rig.page->guidanceText()));
    gate.release();
    QTRY_VERIFY(rig.page->startButton()->isEnabled());
    QVERIFY(!rig.page->isReadingImage());
    QCOMPARE(rig.page->guidanceStep(), 2);
    QCOMPARE(rig.page->newVersionText(), QString(kNewVersion));
}

void tst_qwFirmwareUpgrade::largeImageReadMeanwhile_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::newRow("other-file-chosen") << "other";
    QTest::newRow("link-ended") << "disconnect";
    QTest::newRow("window-closed") << "close";
}

// What the user does while a large image is read: the image read does not
// stand for another file chosen meanwhile, nor after the page was reset.
void tst_qwFirmwareUpgrade::largeImageReadMeanwhile()
{
    QFETCH(QString, meanwhile);
    QTemporaryDir dir;
    const QString path = largeImage(dir);
    QVERIFY(!path.isEmpty());
    const QString other = dir.filePath("other.pdfu");
    {
        QFile f(other);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("no image\r\n") > 0);
    }

    xModalAnswers modal;
    modal.m_Paths = QStringList{path};
    tRig rig(xSimDevice::T573);
    QVERIFY2(rig.connect(xSimDevice::LinkTcp), qPrintable(rig.device.errorString()));
    tReadGate gate;
    rig.page->setImageReadGate([&gate] {
        gate.held = true;
        gate.opened.wait();
    });
    rig.page->browseButton()->click();
    QTRY_VERIFY(gate.held.load());
    if (meanwhile == "other") {
        modal.m_Paths = QStringList{other};
        rig.page->browseButton()->click();
    } else if (meanwhile == "close") {
        // The read goes on as the window goes: the page waits for it, and
        // its result, posted to the page, is dropped with it.
        gate.release();
        rig.window.reset();
        return;
    } else {
        rig.bar->connectButton()->click();
        QTRY_VERIFY(!xZarnAppConfig::isSessionConnected());
    }
    gate.release();
    QTRY_VERIFY(!rig.page->isReadingImage());
    QVERIFY(!rig.page->startButton()->isEnabled());
    QVERIFY(rig.page->newVersionText() != QString(kNewVersion));
    QVERIFY2(!rig.page->guidanceText().contains(QStringLiteral("[Start]")), qPrintable(rig.page->guidanceText()));
}

void tst_qwFirmwareUpgrade::faultsThroughThePage_data()
{
    QTest::addColumn<xSimDevice::Product>("product");
    QTest::addColumn<int>("fault"); // an xSimDfu::Fault; -1: none
    QTest::addColumn<int>("block");
    QTest::addColumn<QByteArray>("afterJump"); // the version VER reports after the jump; empty: the old one
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("text");
    const int complete = xFirmwareTransfer::Result::Complete;
    const int warning = xFirmwareTransfer::Result::CompleteWithWarning;
    const int failed = xFirmwareTransfer::Result::Failed;
    const QString done = QStringLiteral("Firmware upgrade complete.");
    const QByteArray upgraded = kNewVersion;
    QTest::newRow("t2-lost-ack") << xSimDevice::T573 << int(xSimDfu::LoseAck) << 3 << upgraded << complete << done;
    QTest::newRow("t2-lost-first-ack") << xSimDevice::T573 << int(xSimDfu::LoseAck) << 1 << upgraded << complete
                                       << done;
    QTest::newRow("t1-lost-ack") << xSimDevice::VELKO << int(xSimDfu::LoseAck) << 2 << upgraded << complete << done;
    QTest::newRow("t2-never-ready") << xSimDevice::T573 << int(xSimDfu::NeverReady) << 0 << upgraded << failed
                                    << "Firmware upgrade failed: the device did not report ready for the firmware "
                                       "upgrade.";
    QTest::newRow("t1-never-ready") << xSimDevice::VELKO << int(xSimDfu::NeverReady) << 0 << upgraded << failed
                                    << "Firmware upgrade failed: the device did not report ready for the firmware "
                                       "upgrade.";
    QTest::newRow("t2-never-confirms") << xSimDevice::T573 << int(xSimDfu::NeverConfirms) << 0 << upgraded
                                       << failed << "Firmware upgrade failed: the device did not confirm the new "
                                                    "firmware.";
    QTest::newRow("t1-never-confirms") << xSimDevice::VELKO << int(xSimDfu::NeverConfirms) << 0 << upgraded
                                       << failed << "Firmware upgrade failed: the device did not confirm the "
                                                    "checksum.";
    QTest::newRow("t2-link-dropped") << xSimDevice::T573 << int(xSimDfu::DropLink) << 3 << upgraded << failed
                                     << "Firmware upgrade failed: the link to the device is lost while the blocks "
                                        "went out; the device may be waiting in its loader for the firmware.";
    // The window asked for the version when the run started, and announces
    // its answer late: that answer is no word of the new firmware.
    QTest::newRow("t3-silent-after-the-jump")
        << xSimDevice::K765 << int(xSimDfu::NeverConfirms) << 0 << upgraded << warning
        << "Firmware upgrade finished, but the device did not report its version.";
    QTest::newRow("t3-keeps-its-old-version")
        << xSimDevice::K765 << -1 << 0 << QByteArray() << warning
        << "Firmware upgrade finished, but the device reports version " + QString(xSimDevice::info(xSimDevice::K765)
                                                                                      .softwareRevision)
               + " instead of " + QString(kNewVersion) + ".";
}

// A device that loses an acknowledgement, never gets ready, never confirms,
// drops the link mid-transfer or comes back with the old firmware, in the
// running window over a pty: a lost acknowledgement costs a resend and the
// image still arrives exact; a silent device ends the run with its reason.
// Either way the program is idle again and the raw bytes are released.
void tst_qwFirmwareUpgrade::faultsThroughThePage()
{
    QFETCH(xSimDevice::Product, product);
    QFETCH(int, fault);
    QFETCH(int, block);
    QFETCH(QByteArray, afterJump);
    QFETCH(int, outcome);
    QFETCH(QString, text);
    const int type = xSimDevice::info(product).productType;
    const tProductImage image(product);
    QVERIFY(image.isValid());
    const QString& imagePath = image.path;

    tTiming timing(true);
    xModalAnswers modal;
    modal.m_Paths = QStringList{imagePath};
    tRig rig(product);
    QVERIFY2(rig.connect(xSimDevice::LinkPty), qPrintable(rig.device.errorString()));
    if (fault >= 0)
        rig.device.dfu().setFault(xSimDfu::Fault(fault), block);
    rig.device.dfu().setUpgradedVersion(afterJump);
    rig.page->browseButton()->click();
    QVERIFY2(rig.page->startButton()->isEnabled(), qPrintable(rig.page->logText()));
    rig.page->startButton()->click();
    QVERIFY(rig.page->transfer().isRunning());
    QVERIFY2(tRunsToTheEnd(rig.page, 90000), tRunStory(rig.page).constData());

    const xFirmwareTransfer::Result result = rig.page->transfer().result();
    QVERIFY2(int(result.outcome) == outcome && result.text == text, tRunStory(rig.page).constData());
    QVERIFY2(rig.page->logText().contains(result.text), qPrintable(rig.page->logText()));
    QCOMPARE(xZarnAppConfig::appStatus(), xZarnAppConfig::AppStatus_Idle);
    QTRY_COMPARE(rig.bar->rawReceiverCount(), 0);
    if (outcome == xFirmwareTransfer::Result::Failed)
        return;
    QVERIFY(holdsImage(rig.device, type, imagePath));
    if (fault == xSimDfu::LoseAck)
        QVERIFY(rig.device.dfu().arrivals(block) >= 2);
}

void tst_qwFirmwareUpgrade::cancelledChooserChangesNothing_data()
{
    QTest::addColumn<bool>("chosenBefore");
    QTest::newRow("no-image-yet") << false;
    QTest::newRow("after-a-good-image") << true;
}

// Cancelling the file chooser leaves the page as it was: no box, the same
// image, version, log, guidance step and Start state.
void tst_qwFirmwareUpgrade::cancelledChooserChangesNothing()
{
    QFETCH(bool, chosenBefore);
    const tProductImage image(xSimDevice::T573);
    QVERIFY(image.isValid());
    const QString& imagePath = image.path;
    xModalAnswers modal;
    tRig rig(xSimDevice::T573);
    QVERIFY2(rig.connect(xSimDevice::LinkTcp), qPrintable(rig.device.errorString()));
    if (chosenBefore) {
        modal.m_Paths = QStringList{imagePath};
        rig.page->browseButton()->click();
        QVERIFY(rig.page->startButton()->isEnabled());
    }
    QCoreApplication::processEvents();
    const bool startable = rig.page->startButton()->isEnabled();
    const QString version = rig.page->newVersionText();
    const QString log = rig.page->logText();
    const int step = rig.page->guidanceStep();
    const int requests = modal.m_Requests.size();

    QVERIFY(modal.m_Paths.isEmpty()); // the chooser is cancelled
    rig.page->browseButton()->click();
    QCoreApplication::processEvents();
    QCOMPARE(modal.m_Requests.size(), requests + 1);
    QCOMPARE(modal.m_Boxes, QStringList());
    QCOMPARE(rig.page->startButton()->isEnabled(), startable);
    QCOMPARE(rig.page->newVersionText(), version);
    QCOMPARE(rig.page->logText(), log);
    QCOMPARE(rig.page->guidanceStep(), step);
    if (chosenBefore) {
        // The image chosen before still runs to the device.
        tTiming timing;
        rig.page->startButton()->click();
        QVERIFY(rig.page->transfer().isRunning());
        QVERIFY2(tRunsToTheEnd(rig.page), tRunStory(rig.page).constData());
        QVERIFY2(rig.page->transfer().result().text == "Firmware upgrade complete.", tRunStory(rig.page).constData());
        QVERIFY(holdsImage(rig.device, 2, imagePath));
    }
}

void tst_qwFirmwareUpgrade::bootloaderProbeOverTheLink_data()
{
    QTest::addColumn<int>("button"); // 0 Get command, 1 Get Version, 2 Get ID
    QTest::addColumn<xSimStmBootloader::Fault>("fault");
    QTest::addColumn<bool>("evaluate");
    QTest::addColumn<xSTM_BootloaderProbe::Answer>("answer");
    QTest::addColumn<QByteArray>("frame"); // the answer kept; empty: not checked
    using P = xSTM_BootloaderProbe;
    QTest::newRow("get") << 0 << xSimStmBootloader::None << true << P::Answer_Get << QByteArray();
    QTest::newRow("get-version") << 1 << xSimStmBootloader::None << true << P::Answer_NotParsed
                                 << QByteArray("\x79\x31\x00\x00\x79", 5);
    QTest::newRow("get-id") << 2 << xSimStmBootloader::None << true << P::Answer_NotParsed
                            << QByteArray("\x79\x01\x04\x10\x79", 5);
    QTest::newRow("get-nack") << 0 << xSimStmBootloader::Nack << true << P::Answer_Nack << QByteArray();
    QTest::newRow("get-short") << 0 << xSimStmBootloader::ShortAnswer << true << P::Answer_ShortGet << QByteArray();
    QTest::newRow("evaluation-off") << 0 << xSimStmBootloader::None << false << P::Answer_Dropped << QByteArray();
}

// The bootloader page on the window's bus, the device an STM32 bootloader
// behind a pty: a button's command leaves as raw bytes through the bar and
// the device's raw answer comes back to the page, every byte value intact.
void tst_qwFirmwareUpgrade::bootloaderProbeOverTheLink()
{
    QFETCH(int, button);
    QFETCH(xSimStmBootloader::Fault, fault);
    QFETCH(bool, evaluate);
    QFETCH(xSTM_BootloaderProbe::Answer, answer);
    QFETCH(QByteArray, frame);
    xModalAnswers modal;
    tRig rig(xSimDevice::VELKO);
    QVERIFY2(rig.connect(xSimDevice::LinkPty), qPrintable(rig.device.errorString()));
    // The agent's reading at connection is through: none of its queries
    // lands in the bootloader among the page's commands.
    QTRY_VERIFY_WITH_TIMEOUT(!rig.window->agent()->isCommandRunning(), 15000);
    // A read that gave up on its last answers leaves them on their way, and
    // they must not reach the bootloader as its first answer: a query sent
    // behind every line of the program is answered behind every line of the
    // device, so once its answer is in the link is quiet.
    auto watch = std::make_unique<tLineWatch>("$PZRNM,QUIET,DONE");
    QVERIFY(rig.window->messageCenter()->addComponent(watch.get()));
    rig.device.setReply("$PZRNM,QUIET", {"$PZRNM,QUIET,DONE"});
    QVERIFY(rig.page->sendCommand("$PZRNM,QUIET", xqWidget::xSendData_WithoutPromptInConsole) != 0);
    QTRY_VERIFY_WITH_TIMEOUT(watch->seen(), 15000);
    watch.reset();
    rig.device.setStmBootloader(true);
    rig.device.stm().setFault(fault);

    auto* stm = new qwSTM_Bootloader;
    QVERIFY(rig.window->messageCenter()->addComponent(stm));
    QTRY_COMPARE(rig.bar->rawReceiverCount(), 1);
    stm->rxEnableBox()->setChecked(evaluate);
    xqPushButton* buttons[] = {stm->getCommandButton(), stm->getVersionButton(), stm->getIdButton()};
    buttons[button]->click();
    const QByteArray command = QByteArray(1, char(button)) + char(0xFF - button);
    QTRY_COMPARE_WITH_TIMEOUT(rig.device.stm().commands(), command, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(stm->answerCount(), 1, 10000);
    QCOMPARE(stm->lastAnswer(), answer);
    if (answer == xSTM_BootloaderProbe::Answer_Get) {
        QCOMPARE(int(stm->probe().usart().m_BootloaderVersion), 0x31);
        QCOMPARE(stm->probe().usart().commandCount(), 11);
    }
    if (!frame.isEmpty()) {
        const std::vector<uint8_t> data = stm->probe().usart().data();
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(data.data()), int(data.size())), frame);
    }
    delete stm; // gives the raw bytes back
    QTRY_COMPARE(rig.bar->rawReceiverCount(), 0);
}

void tst_qwFirmwareUpgrade::dragAndDrop_data()
{
    QTest::addColumn<xSimDevice::Product>("product");
    QTest::addColumn<QStringList>("drops"); // per drop, URLs joined by "|": image, folder, raw, missing, web
    QTest::addColumn<bool>("startable");
    QTest::addColumn<int>("checks"); // of a ".pdfu" image, in all
    QTest::addColumn<QStringList>("boxes");
    const QString invalid = "Invalid firmware file.\r\nPlease check.";
    QTest::newRow("image") << xSimDevice::T573 << QStringList{"image"} << true << 1 << QStringList();
    // The path shown already: the file may have changed, so it is checked again.
    QTest::newRow("same-image-twice") << xSimDevice::T573 << QStringList{"image", "image"} << true << 2
                                      << QStringList();
    // A folder is no ".pdfu" file: one box per drop.
    QTest::newRow("folder-on-t2") << xSimDevice::T573 << QStringList{"folder"} << false << 0
                                  << QStringList{invalid};
    QTest::newRow("only-local-files-that-exist") << xSimDevice::T573 << QStringList{"missing|web|image"} << true << 1
                                                 << QStringList();
    QTest::newRow("nothing-usable") << xSimDevice::T573 << QStringList{"missing|web"} << false << 0
                                    << QStringList();
    // Type 1 takes the images that the folder's lists name, whatever was dropped.
    QTest::newRow("folder-on-t1") << xSimDevice::VELKO << QStringList{"folder"} << true << 0 << QStringList();
    QTest::newRow("any-file-of-the-folder-on-t1") << xSimDevice::VELKO << QStringList{"raw"} << true << 0
                                                  << QStringList();
}

// Files and folders dropped on the page go where a chosen file goes: each
// drop is checked once, and only a usable image makes Start possible.
void tst_qwFirmwareUpgrade::dragAndDrop()
{
    QFETCH(xSimDevice::Product, product);
    QFETCH(QStringList, drops);
    QFETCH(bool, startable);
    QFETCH(int, checks);
    QFETCH(QStringList, boxes);
    const int type = xSimDevice::info(product).productType;
    const tProductImage image(product);
    QVERIFY(image.isValid());
    const QString& imagePath = image.path;
    const QMap<QString, QUrl> urls{
        {"image", QUrl::fromLocalFile(imagePath)},
        {"folder", QUrl::fromLocalFile(image.dir.path())},
        {"raw", QUrl::fromLocalFile(image.dir.filePath("app.bin"))},
        {"missing", QUrl::fromLocalFile(image.dir.filePath("gone.pdfu"))},
        {"web", QUrl("https://example.com/app.pdfu")},
    };

    tTiming timing;
    xModalAnswers modal;
    tRig rig(product);
    QVERIFY2(rig.connect(xSimDevice::LinkTcp), qPrintable(rig.device.errorString()));
    QVERIFY(rig.page->acceptDrops());
    for (const QString& drop : drops) {
        QList<QUrl> list;
        for (const QString& name : drop.split('|'))
            list << urls.value(name);
        QVERIFY(xDropUrls(rig.page, list));
    }
    QCOMPARE(rig.page->startButton()->isEnabled(), startable);
    QCOMPARE(rig.page->guidanceStep(), startable ? 2 : 1);
    QCOMPARE(rig.page->logText().count("DFU model: "), checks);
    QVERIFY2(modal.m_Boxes == boxes, qPrintable(modal.m_Boxes.join(" | ")));
    QVERIFY(modal.m_Requests.isEmpty()); // no chooser opened
    if (!startable)
        return;
    QCOMPARE(rig.page->newVersionText(), QString::fromLatin1(kNewVersion));
    if (type == 1)
        QVERIFY2(rig.page->logText().contains("Image chosen: " + QDir::toNativeSeparators(imagePath)),
                 qPrintable(rig.page->logText()));
    // What was dropped runs to the device.
    rig.page->startButton()->click();
    QVERIFY2(tRunsToTheEnd(rig.page), tRunStory(rig.page).constData());
    QVERIFY2(rig.page->transfer().result().text == "Firmware upgrade complete.", tRunStory(rig.page).constData());
    QVERIFY(holdsImage(rig.device, type, imagePath));
}

void tst_qwFirmwareUpgrade::dragRefused_data()
{
    QTest::addColumn<QString>("when");
    QTest::newRow("no-device-yet") << "no-device";
    QTest::newRow("text-without-files") << "text";
    QTest::newRow("during-a-run") << "running";
}

// The page takes a drag only of files, and only while an image may be
// chosen: before a device is known and during a run nothing dropped counts.
void tst_qwFirmwareUpgrade::dragRefused()
{
    QFETCH(QString, when);
    const tProductImage image(xSimDevice::T573);
    QVERIFY(image.isValid());
    const QString& imagePath = image.path;
    tTiming timing(true);
    xModalAnswers modal;
    tRig rig(xSimDevice::T573);
    if (when == "no-device") {
        QVERIFY(rig.open());
    } else {
        QVERIFY2(rig.connect(xSimDevice::LinkPty), qPrintable(rig.device.errorString()));
    }
    if (when == "running") {
        rig.device.dfu().setFault(xSimDfu::NeverReady);
        modal.m_Paths = QStringList{imagePath};
        rig.page->browseButton()->click();
        rig.page->startButton()->click();
        QVERIFY(rig.page->transfer().isRunning());
    }
    const QString log = rig.page->logText();
    const QString path = rig.page->pathField()->text();
    if (when == "text") {
        QMimeData mime;
        mime.setText(imagePath);
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(rig.page, &enter);
        QVERIFY(!enter.isAccepted());
    } else {
        QVERIFY(!xDropUrls(rig.page, {QUrl::fromLocalFile(imagePath)}));
    }
    QCOMPARE(rig.page->pathField()->text(), path);
    QCOMPARE(rig.page->logText(), log);
    QVERIFY(!rig.page->startButton()->isEnabled() || when == "running");
    if (when == "running") {
        // Nor onto the path field itself.
        const QString copy = QFileInfo(imagePath).absolutePath() + "/copy.pdfu";
        QVERIFY(QFile::copy(imagePath, copy));
        QVERIFY(!xDropUrls(rig.page->pathField(), {QUrl::fromLocalFile(copy)}));
        QCOMPARE(rig.page->pathField()->text(), path);
        QVERIFY(rig.page->transfer().isRunning());
        QVERIFY(!rig.page->startButton()->isEnabled());
        // A path shown during the run is checked when it ends: this one is
        // no image, so Start stays off rather than run the old image.
        const QString other = QFileInfo(imagePath).absolutePath() + "/notes.txt";
        rig.page->pathField()->setText(QDir::toNativeSeparators(other));
        QVERIFY(tRunsToTheEnd(rig.page, 30000)); // never ready: the run fails on its bound
        QVERIFY(rig.page->logText().endsWith("Invalid file"));
        QVERIFY(!rig.page->startButton()->isEnabled());
    }
}

void tst_qwFirmwareUpgrade::layoutOfThePersonality_data()
{
    QTest::addColumn<int>("appType");
    QTest::newRow("firmware-tool") << int(xZarnAppConfig::AppType_FirmwareUpgrade);
    QTest::newRow("engineering") << int(xZarnAppConfig::AppType_ZarnDataLogger);
}

// The firmware upgrade tool shows the page alone: its areas appear as the
// user gets to them, the log starts collapsed and the engineering row is
// hidden. The engineering mode shows everything at once, in a scroll area,
// the log open, with Skip check and the "Test" popup.
void tst_qwFirmwareUpgrade::layoutOfThePersonality()
{
    QFETCH(int, appType);
    const bool tool = appType == xZarnAppConfig::AppType_FirmwareUpgrade;
    const tProductImage image(xSimDevice::T573);
    QVERIFY(image.isValid());
    const QString& imagePath = image.path;
    tTiming timing;
    xModalAnswers modal;
    tRig rig(xSimDevice::T573, appType);
    QVERIFY(rig.open());
    Page* page = rig.page;
    rig.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
    rig.window->tabWidget()->setCurrentWidget(page);
    QVERIFY(page->isVisible());

    const auto* splitter = page->findChild<QSplitter*>();
    QVERIFY(splitter);
    QTRY_VERIFY(splitter->sizes().value(0) > 0);
    QCOMPARE(splitter->sizes().value(1) > 0, !tool); // the log group
    QCOMPARE(page->findChild<QScrollArea*>() != nullptr, !tool);
    QCOMPARE(page->skipCheckBox()->isVisible(), !tool);
    QPushButton* test = page->testButton();
    QCOMPARE(test->text(), QString("Test"));
    QCOMPARE(test->isVisible(), !tool);

    // Before a device: guidance step 0, the areas out of reach.
    QCOMPARE(page->guidanceStep(), 0);
    QCOMPARE(page->fileArea()->isVisible(), !tool);
    QCOMPARE(page->startArea()->isVisible(), !tool);
    QVERIFY(!page->browseButton()->isEnabled() || tool);
    QVERIFY(!page->startButton()->isEnabled());
    QCOMPARE(page->percentText(), QString("0.00%"));
    QVERIFY(page->guidanceText().contains("Select serial port"));
    // A link, over whatever kind, before the device says who it is: no port
    // is left to choose.
    page->slotMsgFromParent(xMsg::Session_Connected, QVariant());
    QVERIFY2(!page->guidanceText().contains("serial port"), qPrintable(page->guidanceText()));

    // A device: the image can be chosen, not yet started.
    QVERIFY2(rig.connect(xSimDevice::LinkPty), qPrintable(rig.device.errorString()));
    QCOMPARE(page->guidanceStep(), 1);
    QVERIFY(page->fileArea()->isVisible() && page->fileArea()->isEnabled());
    QCOMPARE(page->startArea()->isVisible(), !tool);
    QVERIFY(!page->startArea()->isEnabled() || tool);
    QVERIFY2(page->guidanceText().contains("Choose the firmware upgrade file"), qPrintable(page->guidanceText()));

    // An image: Start in reach.
    modal.m_Paths = QStringList{imagePath};
    page->browseButton()->click();
    QCOMPARE(page->guidanceStep(), 2);
    QVERIFY(page->startArea()->isVisible() && page->startArea()->isEnabled());
    QVERIFY(page->startButton()->isEnabled());

    if (!tool) {
        // "Test" shows the waiting popup and hides it again; a run starts
        // without it.
        QVERIFY(!page->isWaitingPopupShown());
        test->click();
        QVERIFY(page->isWaitingPopupShown());
        test->click();
        QVERIFY(!page->isWaitingPopupShown());
        test->click();
        QVERIFY(page->isWaitingPopupShown());
    }
    page->startButton()->click();
    QVERIFY(!page->isWaitingPopupShown());
    QCOMPARE(page->guidanceStep(), 3);
    QVERIFY2(tRunsToTheEnd(page), tRunStory(page).constData());
    QVERIFY2(page->transfer().result().text == "Firmware upgrade complete.", tRunStory(page).constData());
    QVERIFY(holdsImage(rig.device, 2, imagePath));
    QVERIFY(!page->isWaitingPopupShown());
    QCOMPARE(modal.m_Boxes, QStringList{"Firmware upgrade finish."});
}

void tst_qwFirmwareUpgrade::folderLists_data()
{
    QTest::addColumn<QStringList>("lists"); // "<list name>:<image stem>:<version>:<state>"; state: good, bad, gone
    QTest::addColumn<QString>("chosen");    // the stem of the image that runs; empty: Start stays off
    QTest::addColumn<QString>("version");    // as the page shows it
    QTest::addColumn<bool>("goodFirst");     // a folder with a good 3.0 image chosen before
    // Lists are read in name order, so the same folder always gives the same image.
    QTest::newRow("last-list-in-name-order") << QStringList{"b.csv:second:2.0:good", "a.csv:first:1.0:good"}
                                             << "second" << "2.0" << false;
    QTest::newRow("one-good-list") << QStringList{"a.csv:first:1.0:good"} << "first" << "1.0" << false;
    // The last line names an image that does not verify: nothing half-checked
    // runs, and no version stands as the one that would.
    QTest::newRow("last-image-broken") << QStringList{"a.csv:first:1.0:good", "b.csv:second:2.0:bad"} << QString()
                                       << "N/A" << false;
    // A line naming a missing image is skipped.
    QTest::newRow("missing-image-skipped") << QStringList{"a.csv:first:1.0:good", "b.csv:second:2.0:gone"}
                                           << "first" << "1.0" << false;
    QTest::newRow("no-list") << QStringList() << QString() << "N/A" << false;
    QTest::newRow("good-folder-then-no-list") << QStringList() << QString() << "N/A" << true;
}

// A VELKO device takes the ".sbin" images that the ".csv" lists of the
// chosen file's folder name; only a complete, verified image enables Start,
// and the log names the image chosen.
void tst_qwFirmwareUpgrade::folderLists()
{
    QFETCH(QStringList, lists);
    QFETCH(QString, chosen);
    QFETCH(QString, version);
    QFETCH(bool, goodFirst);
    QTemporaryDir images;
    QVERIFY(images.isValid());
    QDir folder(images.path());
    QTemporaryDir before;
    QVERIFY(before.isValid());
    QStringList firstFolder;
    if (goodFirst) {
        firstFolder << writeImage(before.path(), false, "VELKO-AIS-ATON", "before", "3.0");
        QVERIFY(!firstFolder.last().isEmpty());
    }
    for (const QString& entry : lists) {
        const QStringList f = entry.split(':');
        const QString stem = f[1];
        if (f[3] != "gone") {
            QTemporaryDir scratch;
            const QString made = writeImage(scratch.path(), false, "VELKO-AIS-ATON", stem, f[2].toLatin1());
            QVERIFY(!made.isEmpty());
            QByteArray bytes = fileBytes(made);
            if (f[3] == "bad")
                bytes.chop(10); // the end record cut short
            QFile out(folder.filePath(stem + ".sbin"));
            QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
        }
        QFile list(folder.filePath(f[0]));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("# firmware\r\n" + stem.toLatin1() + ".sbin," + f[2].toLatin1() + "\r\n");
    }
    QFile raw(folder.filePath("readme.txt"));
    QVERIFY(raw.open(QIODevice::WriteOnly) && raw.write("the chooser needs a file\n") > 0);
    raw.close();

    tTiming timing;
    xModalAnswers modal;
    modal.m_Paths = firstFolder + QStringList{raw.fileName()};
    tRig rig(xSimDevice::VELKO);
    QVERIFY2(rig.connect(xSimDevice::LinkPty), qPrintable(rig.device.errorString()));
    if (goodFirst) {
        rig.page->browseButton()->click();
        QVERIFY(rig.page->startButton()->isEnabled());
        QCOMPARE(rig.page->newVersionText(), QStringLiteral("3.0"));
    }
    rig.page->browseButton()->click();
    QCOMPARE(rig.page->startButton()->isEnabled(), !chosen.isEmpty());
    QCOMPARE(modal.m_Boxes, QStringList());
    QCOMPARE(rig.page->newVersionText(), version);
    if (chosen.isEmpty()) {
        QCOMPARE(rig.page->guidanceStep(), 1);
        return;
    }
    const QString imagePath = folder.filePath(chosen + ".sbin");
    const QStringList picks = rig.page->logText().split('\n').filter(QRegularExpression("^Image chosen: "));
    QVERIFY2(!picks.isEmpty() && picks.last() == "Image chosen: " + QDir::toNativeSeparators(imagePath),
             qPrintable(rig.page->logText()));
    QCOMPARE(rig.page->newVersionText(), version);
    rig.page->startButton()->click();
    QVERIFY2(tRunsToTheEnd(rig.page), tRunStory(rig.page).constData());
    QVERIFY2(rig.page->transfer().result().text == "Firmware upgrade complete.", tRunStory(rig.page).constData());
    QCOMPARE(rig.device.dfu().codeBlocks(), fileBytes(imagePath));
}

// Without the service guard of the jump command, Start refuses a type-2 or
// type-3 run before anything goes to the device and says why.
void tst_qwFirmwareUpgrade::startRefusedWithoutTheGuard()
{
    QVERIFY(tWriteConfig(m_Dir.path(), "[Firmware]\nScramblerXor=0xA5\nScramblerAdd=0x17\n"));
    const tProductImage image(xSimDevice::K765);
    QVERIFY(image.isValid());
    const QString& imagePath = image.path;
    xModalAnswers modal;
    modal.m_Paths = QStringList{imagePath};
    tRig rig(xSimDevice::K765);
    const bool connected = rig.connect(xSimDevice::LinkPty);
    rig.page->browseButton()->click();
    const bool startable = rig.page->startButton()->isEnabled();
    const int received = rig.device.received().size();
    rig.page->startButton()->click();
    // A line the page sends now reaches the device behind anything Start sent.
    rig.page->sendCommand(QStringLiteral("$ZZMRK,1"), xqWidget::xSendData_NMEA0183);
    const bool marked = QTest::qWaitFor([&] { return !rig.device.receivedStartingWith("$ZZMRK").isEmpty(); }, 30000);
    const QStringList boxes = modal.m_Boxes;
    const QByteArrayList after = rig.device.received().mid(received);
    QVERIFY(tWriteConfig(m_Dir.path(), kConfig));

    QVERIFY(connected && startable && marked);
    QVERIFY(!rig.page->transfer().isRunning());
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().contains("MidGuard"), qPrintable(boxes.first()));
    QVERIFY2(rig.page->logText().endsWith(boxes.first()), qPrintable(rig.page->logText()));
    for (const QByteArray& line : after)
        QVERIFY2(!line.contains("DFU") && !line.startsWith("$AIAIQ,VER"), line.constData());
    QCOMPARE(xZarnAppConfig::appStatus(), xZarnAppConfig::AppStatus_Idle);
    QVERIFY(rig.page->startButton()->isEnabled()); // the image is still good once the guard is set
}

QTEST_MAIN(tst_qwFirmwareUpgrade)
#include "tst_qwFirmwareUpgrade.moc"
