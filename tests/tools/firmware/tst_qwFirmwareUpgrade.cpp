#include "../../app/tWindowKit.h"

#include "support/xModalAnswers.h"
#include "widgets/base/xqCheckBox.h"
#include "firmware/xDFU.h"
#include "tools/firmware/qwFirmwareUpgrade.h"
#include "tools/firmware/qwSTM_Bootloader.h"

#include <QtTest>

#include <optional>

Q_DECLARE_METATYPE(xSimDevice::Product)
Q_DECLARE_METATYPE(xSimDevice::Link)
Q_DECLARE_METATYPE(xSimDfu::Fault)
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
QString writeImage(const QString& folder, bool text, const std::string& model)
{
    const QString rawPath = QDir(folder).filePath("app.bin");
    QFile rawFile(rawPath);
    if (!rawFile.open(QIODevice::WriteOnly) || rawFile.write(firmware()) != firmware().size())
        return QString();
    rawFile.close();
    xDFU converter;
    converter.setScrambler(kScrambler);
    converter.setModelCode(model);
    converter.m_Version = kNewVersion.toStdString();
    converter.m_InputFile = rawPath.toStdString();
    const QString imagePath = QDir(folder).filePath(text ? "app.pdfu" : "app.sbin");
    converter.m_OutputFile = imagePath.toStdString();
    if (!(text ? converter.convertBinToPDFU() : converter.convertBinToSbin()).ok())
        return QString();
    if (!text) {
        QFile list(QDir(folder).filePath("list.csv"));
        if (!list.open(QIODevice::WriteOnly) || list.write("app.sbin," + kNewVersion + "\r\n") <= 0)
            return QString();
    }
    return imagePath;
}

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
    explicit tTiming(bool shortWaits = false) : m_Saved(Page::timing())
    {
        Page::timing().readyFirstMs = 100;
        Page::timing().readyRepeatMs = 100;
        Page::timing().versionQueryMs = 200;
        if (shortWaits) {
            Page::timing().readyTimeoutMs = 3000;
            Page::timing().ackWaitMs = 1500;
            Page::timing().confirmTimeoutMs = 3000;
            Page::timing().versionTimeoutMs = 3000;
        }
    }
    ~tTiming() { Page::timing() = m_Saved; }

private:
    xFirmwareTransfer::Timing m_Saved;
};

// A window in engineering mode with the real page 12 and stub pages
// elsewhere, connected through the bar to a simulated device.
struct tRig
{
    explicit tRig(xSimDevice::Product product) : device(product) {}
    bool connect(xSimDevice::Link link)
    {
        if (!device.start(link))
            return false;
        device.dfu().setUpgradedVersion(kNewVersion);
        ports = std::make_unique<tPorts>(QStringList{device.hostPortName()});
        stubs = std::make_unique<tStubPages>(std::initializer_list<int>{xPageRegistry::Page_FirmwareUpgrade});
        window = tWindow(xZarnAppConfig::AppType_ZarnDataLogger, 0, &seam);
        page = window->findChild<Page*>();
        bar = window->sessionConnection();
        if (!page || !bar)
            return false;
        bar->queryVerBox()->setChecked(true);
        tConnectBar(*bar, device, link);
        const QString model = QLatin1String(xSimDevice::info(device.product()).modelCode);
        return QTest::qWaitFor([&] { return page->deviceModelText() == model && page->browseButton()->isEnabled(); },
                               15000);
    }
    ~tRig() { window.reset(); } // the link closes before the device goes

    xSimDevice device;
    tSeam seam;
    std::unique_ptr<tPorts> ports;
    std::unique_ptr<tStubPages> stubs;
    std::unique_ptr<MainWindow> window;
    Page* page = nullptr;
    qwSessionConnection* bar = nullptr;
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
    void manualDisconnectEndsARun();
    void faultsThroughThePage_data();
    void faultsThroughThePage();
    void cancelledChooserChangesNothing_data();
    void cancelledChooserChangesNothing();
    void bootloaderProbeOverTheLink_data();
    void bootloaderProbeOverTheLink();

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
    QTest::newRow("t2-pty") << xSimDevice::T573 << xSimDevice::LinkPty;
    QTest::newRow("t2-tcp") << xSimDevice::T573 << xSimDevice::LinkTcp;
    QTest::newRow("t3-pty") << xSimDevice::K765 << xSimDevice::LinkPty;
    QTest::newRow("t1-pty") << xSimDevice::VELKO << xSimDevice::LinkPty;
}

// The user's way, in the running window: connect through the bar, the page
// learns the device, an image is chosen and checked, Start runs the transfer
// to the simulated device, which ends holding the exact image; the program is
// busy meanwhile and the run completes only on the device's confirmation.
void tst_qwFirmwareUpgrade::upgradesEndToEnd()
{
    QFETCH(xSimDevice::Product, product);
    QFETCH(xSimDevice::Link, link);
    const int type = xSimDevice::info(product).productType;
    QTemporaryDir images;
    QVERIFY(images.isValid());
    const QString imagePath = writeImage(images.path(), type != 1, xSimDevice::info(product).modelCode);
    QVERIFY(!imagePath.isEmpty());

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
             qPrintable(page->logText()));
    QCOMPARE(page->transfer().result().text, QString("Firmware upgrade complete."));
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
    QTest::addColumn<QString>("imageModel");
    QTest::addColumn<QString>("damage"); // none, suffix, checksum, cut
    QTest::addColumn<bool>("skip");
    QTest::addColumn<bool>("startable");
    QTest::addColumn<QStringList>("boxes");
    const QString model = "The selected file does not match the device model.";
    const QString incomplete = "The file content is incomplete..";
    const QString invalid = "Invalid firmware file.\r\nPlease check.";
    const QString t573 = "T573-AIS-AtoN"; // the simulated device's model code
    QTest::newRow("same-model") << xSimDevice::T573 << t573 << "none" << false << true << QStringList();
    QTest::newRow("t571-image-not-t573") << xSimDevice::T573 << "T571-AIS-AtoN" << "none" << false << false
                                         << QStringList{model};
    QTest::newRow("other-model-skip-check") << xSimDevice::T573 << "K765" << "none" << true << true
                                            << QStringList{model};
    QTest::newRow("wrong-suffix") << xSimDevice::T573 << t573 << "suffix" << true << false << QStringList{invalid};
    QTest::newRow("checksum") << xSimDevice::T573 << t573 << "checksum" << false << false << QStringList{incomplete};
    QTest::newRow("checksum-skip-check") << xSimDevice::T573 << t573 << "checksum" << true << true
                                         << QStringList{incomplete};
    // A data line missing would leave the device without firmware: never startable.
    QTest::newRow("incomplete-skip-check") << xSimDevice::T573 << t573 << "cut" << true << false
                                           << QStringList{incomplete, incomplete};
}

// The checks of a chosen image against the connected device: the boxes the
// user sees, and whether Start becomes possible.
void tst_qwFirmwareUpgrade::imageChecks()
{
    QFETCH(xSimDevice::Product, device);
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
    tRig rig(device);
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

// The user's disconnect during a run ends it as failed, with the reason; the
// program is idle again and the page back at its start.
void tst_qwFirmwareUpgrade::manualDisconnectEndsARun()
{
    QTemporaryDir images;
    QVERIFY(images.isValid());
    const QString path = writeImage(images.path(), true, xSimDevice::info(xSimDevice::T573).modelCode);
    tTiming timing;
    xModalAnswers modal;
    modal.m_Paths = QStringList{path};
    tRig rig(xSimDevice::T573);
    QVERIFY(rig.connect(xSimDevice::LinkPty));
    rig.device.dfu().setFault(xSimDfu::NeverReady);
    rig.page->browseButton()->click();
    rig.page->startButton()->click();
    QVERIFY2(rig.page->transfer().isRunning(), qPrintable(modal.m_Boxes.join(" | ") + rig.page->logText()));
    QTest::qWait(300);
    rig.bar->connectButton()->click(); // Disconnect
    QTRY_VERIFY(!rig.page->transfer().isRunning());
    QCOMPARE(rig.page->transfer().result().text,
             QString("Firmware upgrade failed: the connection was closed by the user."));
    QCOMPARE(xZarnAppConfig::appStatus(), xZarnAppConfig::AppStatus_Idle);
    QVERIFY(!rig.page->startButton()->isEnabled());
    QCOMPARE(rig.page->guidanceStep(), 0);
}

void tst_qwFirmwareUpgrade::faultsThroughThePage_data()
{
    QTest::addColumn<xSimDevice::Product>("product");
    QTest::addColumn<xSimDfu::Fault>("fault");
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("text");
    const int complete = xFirmwareTransfer::Result::Complete;
    const int warning = xFirmwareTransfer::Result::CompleteWithWarning;
    const int failed = xFirmwareTransfer::Result::Failed;
    const QString done = QStringLiteral("Firmware upgrade complete.");
    QTest::newRow("t2-lost-ack") << xSimDevice::T573 << xSimDfu::LoseAck << 3 << complete << done;
    QTest::newRow("t2-lost-first-ack") << xSimDevice::T573 << xSimDfu::LoseAck << 1 << complete << done;
    QTest::newRow("t1-lost-ack") << xSimDevice::VELKO << xSimDfu::LoseAck << 2 << complete << done;
    QTest::newRow("t2-never-ready") << xSimDevice::T573 << xSimDfu::NeverReady << 0 << failed
                                    << "did not report ready";
    QTest::newRow("t1-never-ready") << xSimDevice::VELKO << xSimDfu::NeverReady << 0 << failed
                                    << "did not report ready";
    QTest::newRow("t2-never-confirms") << xSimDevice::T573 << xSimDfu::NeverConfirms << 0 << failed
                                       << "did not confirm the new firmware";
    QTest::newRow("t1-never-confirms") << xSimDevice::VELKO << xSimDfu::NeverConfirms << 0 << failed
                                       << "did not confirm the checksum";
    QTest::newRow("t2-link-dropped") << xSimDevice::T573 << xSimDfu::DropLink << 3 << failed
                                     << "link to the device is lost";
    // A version report sent before the jump can still arrive during the wait
    // (the window announces device info late); the warning may name it.
    QTest::newRow("t3-silent-after-the-jump") << xSimDevice::K765 << xSimDfu::NeverConfirms << 0 << warning
                                              << "Firmware upgrade finished, but the device ";
}

// A device that loses an acknowledgement, never gets ready, never confirms or
// drops the link mid-transfer, in the running window over a pty: a lost acknowledgement costs a resend and
// the image still arrives exact; a silent device ends the run with its reason.
// Either way the program is idle again and the raw bytes are released.
void tst_qwFirmwareUpgrade::faultsThroughThePage()
{
    QFETCH(xSimDevice::Product, product);
    QFETCH(xSimDfu::Fault, fault);
    QFETCH(int, block);
    QFETCH(int, outcome);
    QFETCH(QString, text);
    const int type = xSimDevice::info(product).productType;
    QTemporaryDir images;
    QVERIFY(images.isValid());
    const QString imagePath = writeImage(images.path(), type != 1, xSimDevice::info(product).modelCode);
    QVERIFY(!imagePath.isEmpty());

    tTiming timing(true);
    xModalAnswers modal;
    modal.m_Paths = QStringList{imagePath};
    tRig rig(product);
    QVERIFY2(rig.connect(xSimDevice::LinkPty), qPrintable(rig.device.errorString()));
    rig.device.dfu().setFault(fault, block);
    rig.page->browseButton()->click();
    QVERIFY2(rig.page->startButton()->isEnabled(), qPrintable(rig.page->logText()));
    rig.page->startButton()->click();
    QVERIFY(rig.page->transfer().isRunning());
    QVERIFY2(QTest::qWaitFor([&] { return !rig.page->transfer().isRunning(); }, 90000),
             qPrintable(rig.page->logText()));

    const xFirmwareTransfer::Result result = rig.page->transfer().result();
    QCOMPARE(int(result.outcome), outcome);
    QVERIFY2(result.text.contains(text), qPrintable(result.text));
    QVERIFY2(rig.page->logText().contains(result.text), qPrintable(rig.page->logText()));
    QCOMPARE(xZarnAppConfig::appStatus(), xZarnAppConfig::AppStatus_Idle);
    QTRY_COMPARE(rig.bar->rawReceiverCount(), 0);
    if (outcome == xFirmwareTransfer::Result::Failed) {
        QVERIFY(result.text.startsWith("Firmware upgrade failed: "));
        return;
    }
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
    QTemporaryDir images;
    QVERIFY(images.isValid());
    const QString imagePath = writeImage(images.path(), true, xSimDevice::info(xSimDevice::T573).modelCode);
    QVERIFY(!imagePath.isEmpty());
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
        QVERIFY2(QTest::qWaitFor([&] { return !rig.page->transfer().isRunning(); }, 60000),
                 qPrintable(rig.page->logText()));
        QCOMPARE(rig.page->transfer().result().text, QString("Firmware upgrade complete."));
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

QTEST_MAIN(tst_qwFirmwareUpgrade)
#include "tst_qwFirmwareUpgrade.moc"
