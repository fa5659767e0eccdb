#include "../../app/tWindowKit.h"

#include "core/ui/xqMessageBox.h"
#include "widgets/base/xqCheckBox.h"
#include "firmware/xDFU.h"
#include "tools/firmware/qwFirmwareUpgrade.h"

#include <QtTest>

#include <optional>

Q_DECLARE_METATYPE(xSimDevice::Product)
Q_DECLARE_METATYPE(xSimDevice::Link)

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

// Message boxes answered at once, their texts kept.
class tBoxes
{
public:
    tBoxes()
    {
        xqMessageBox::setAnswerer([this](xqMessageBox& box) {
            m_Texts << box.text();
            return int(QMessageBox::Ok);
        });
    }
    ~tBoxes() { xqMessageBox::setAnswerer({}); }
    QStringList m_Texts;
};

class tChooser
{
public:
    explicit tChooser(QString path)
    {
        Page::fileChooser() = [path](QWidget*, const QString&, const QString&, const QString&) { return path; };
    }
    ~tChooser() { Page::fileChooser() = {}; }
};

class tTiming
{
public:
    tTiming() : m_Saved(Page::timing())
    {
        Page::timing().readyFirstMs = 100;
        Page::timing().readyRepeatMs = 100;
        Page::timing().versionQueryMs = 200;
    }
    ~tTiming() { Page::timing() = m_Saved; }

private:
    xFirmwareTransfer::Timing m_Saved;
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

    xSimDevice device(product);
    QVERIFY2(device.start(link), qPrintable(device.errorString()));
    device.dfu().setUpgradedVersion(kNewVersion);
    tTiming timing;
    tBoxes boxes;
    tChooser chooser(imagePath);
    tPorts ports({device.hostPortName()});
    tStubPages stubs({xPageRegistry::Page_FirmwareUpgrade});
    tSeam seam;
    std::unique_ptr<MainWindow> window = tWindow(xZarnAppConfig::AppType_ZarnDataLogger, 0, &seam);
    Page* page = window->findChild<Page*>();
    QVERIFY(page);
    qwSessionConnection* bar = window->sessionConnection();
    bar->queryVerBox()->setChecked(true);
    tBusLog bus(*window);

    tConnectBar(*bar, device, link);
    QTRY_VERIFY_WITH_TIMEOUT(page->deviceModelText() == QLatin1String(xSimDevice::info(product).modelCode), 15000);
    QTRY_VERIFY(page->browseButton()->isEnabled());
    QVERIFY(!page->startButton()->isEnabled());

    page->browseButton()->click();
    QVERIFY2(page->startButton()->isEnabled(), qPrintable(page->logText()));
    QCOMPARE(page->newVersionText(), QString::fromLatin1(kNewVersion));
    QVERIFY2(boxes.m_Texts.isEmpty(), qPrintable(boxes.m_Texts.join('|')));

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

    if (type == 1) {
        QCOMPARE(device.dfu().codeBlocks(), fileBytes(imagePath));
        QCOMPARE(boxes.m_Texts, QStringList());
    } else {
        // What the device holds unscrambles to the firmware, padded with FFh.
        QByteArray plain;
        for (const QByteArray& line : device.dfu().dataLines())
            for (char b : QByteArray::fromHex(line))
                plain += char(kScrambler.decrypt(uint8_t(b)));
        QCOMPARE(plain, firmware() + QByteArray(24, char(0xFF)));
        QTRY_COMPARE(device.dfu().jumpGuard(), kGuard);
        QCOMPARE(boxes.m_Texts, QStringList{"Firmware upgrade finish."});
    }
    QTRY_COMPARE(bar->rawReceiverCount(), 0); // a type-1 run released the raw bytes
    window.reset(); // the link closes before the device goes
}

QTEST_MAIN(tst_qwFirmwareUpgrade)
#include "tst_qwFirmwareUpgrade.moc"
