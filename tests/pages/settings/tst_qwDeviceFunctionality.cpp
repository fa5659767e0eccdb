// The device patch page: the exact-match lookup of the configured unit, panes
// refilled on every VER, cleared on disconnection, refused drops, and Apply
// against the simulated device over a pty pair and over TCP; then the page
// against VELKO units in generated states (serial number, firmware text,
// station count and settings over their whole domains, the identity in one
// sentence or four, replies lost).
#include "core/xLinkEnd.h"
#include "pages/settings/qwDeviceFunctionality.h"

#include "core/xMsg.h"
#include "core/xTxItem.h"
#include "core/xZarnAppConfig.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"
#include "nmea/xNmea0183_ex.h"
#include "pages/monitor/qwGrpNMEA0183_VER.h"
#include "support/xDeviceCheck.h"
#include "support/xDeviceStates.h"
#include "support/xLogCapture.h"
#include "support/xWholeRoad.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/qwLabelText.h"
#include "widgets/views/xqPlainTextEdit.h"

#include <QMimeData>
#include <QtTest>

namespace {

const QString kPatched = QStringLiteral("ZRN240042");

void announceSerial(qwDeviceFunctionality& page, const char* serial)
{
    xData_NmeaCommon::updateByVER({"$AIVER", "1", "1", "AT", "ZRN", "ZRN000123", serial, "AIS-ATON", "1.4.0", "A", "0"});
    page.handle_OtherMsg(xMsg::Update_Nmea0183_Formatter, QStringLiteral("VER"));
}

QStringList lines(const xqPlainTextEdit* pane)
{
    return pane->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class tst_qwDeviceFunctionality : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void lookup_data();
    void lookup();
    void panesAreRefilledAndCleared();
    void dropsAreRefused();
    void commandPaneInEngineeringOnly();
    void applyEndToEnd_data();
    void applyEndToEnd();
    void generatedStates_data();
    void generatedStates();

private:
    void writeConfig(const QByteArray& text);
    QTemporaryDir m_Dir;
    int m_Writes = 0;
};

void tst_qwDeviceFunctionality::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    QVERIFY(QDir::setCurrent(m_Dir.path()));
}

void tst_qwDeviceFunctionality::writeConfig(const QByteArray& text)
{
    QFile file(m_Dir.filePath(QStringLiteral("config.ini")));
    QVERIFY(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
    QCOMPARE(file.write(text), qint64(text.size()));
    QVERIFY(file.flush());
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(++m_Writes), QFileDevice::FileModificationTime));
}

void tst_qwDeviceFunctionality::init()
{
    xZarnAppConfig::restoreStartValues();
    xZarnAppConfig::setAppType(xZarnAppConfig::AppType_DeviceFunctionality);
    xLinkEnd::forgetUnit();
    writeConfig("[Service]\nPatchSerial=" + kPatched.toLatin1() + "\n");
}

void tst_qwDeviceFunctionality::lookup_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QByteArray>("serial");
    QTest::addColumn<bool>("patched");
    const QByteArray configured = "[Service]\nPatchSerial=ZRN240042\n";
    QTest::newRow("the unit") << configured << QByteArray("ZRN240042") << true;
    QTest::newRow("other letter case") << configured << QByteArray("zrn240042") << false;
    QTest::newRow("surrounding blanks") << configured << QByteArray(" ZRN240042") << false;
    QTest::newRow("another unit") << configured << QByteArray("ZRN240043") << false;
    QTest::newRow("no serial") << configured << QByteArray("") << false;
    QTest::newRow("not configured") << QByteArray() << QByteArray("ZRN240042") << false;
}

void tst_qwDeviceFunctionality::lookup()
{
    QFETCH(QByteArray, config);
    QFETCH(QByteArray, serial);
    QFETCH(bool, patched);
    writeConfig(config);
    xZarnAppConfig::setSessionConnected(true);
    xLogCapture log;
    qwDeviceFunctionality page;
    announceSerial(page, serial.constData());
    if (patched) {
        QCOMPARE(lines(page.descriptionPane()), QStringList{"Set AtoN stations count to 16."});
        QCOMPARE(lines(page.commandPane()), (QStringList{"$PZRN,C,ATN,22,0,16,*39", "$AIAIQ,VER*3C"}));
        // The configured unit is named by its key in the log, never by its number.
        QVERIFY(!log.lines().join('\n').contains(QString::fromLatin1(serial)));
        QVERIFY(log.lines().join('\n').contains("[Service] PatchSerial"));
    } else {
        QCOMPARE(lines(page.descriptionPane()), QStringList{"No patch need to apply."});
        QVERIFY(page.commandPane()->toPlainText().isEmpty());
    }
    QCOMPARE(page.applyButton()->isEnabled(), patched);
}

void tst_qwDeviceFunctionality::panesAreRefilledAndCleared()
{
    xZarnAppConfig::setSessionConnected(true);
    qwDeviceFunctionality page;
    QVERIFY(!page.applyButton()->isEnabled());
    announceSerial(page, "ZRN240042");
    announceSerial(page, "ZRN240042");
    QCOMPARE(lines(page.descriptionPane()).size(), 1);
    QCOMPARE(lines(page.commandPane()).size(), 2);
    QVERIFY(page.applyButton()->isEnabled());

    for (int msg : {int(xMsg::Session_Diconnect_Manually), int(xMsg::Session_Disconnected)}) {
        announceSerial(page, "ZRN240042");
        page.handle_OtherMsg(msg, QVariant());
        QVERIFY(page.descriptionPane()->toPlainText().isEmpty());
        QVERIFY(page.commandPane()->toPlainText().isEmpty());
        QVERIFY(!page.applyButton()->isEnabled());
    }
    // The emptied identity announced after the link ended is no device.
    xZarnAppConfig::setSessionConnected(false);
    announceSerial(page, "");
    QVERIFY(page.descriptionPane()->toPlainText().isEmpty());
}

void tst_qwDeviceFunctionality::dropsAreRefused()
{
    qwDeviceFunctionality page;
    QVERIFY(page.acceptDrops());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(m_Dir.filePath(QStringLiteral("a.bin")))});
    QDragEnterEvent event(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    event.setAccepted(true);
    QCoreApplication::sendEvent(&page, &event);
    QVERIFY(!event.isAccepted());
}

void tst_qwDeviceFunctionality::commandPaneInEngineeringOnly()
{
    {
        qwDeviceFunctionality page;
        QVERIFY(page.commandPane()->isHidden());
    }
    xZarnAppConfig::setAppType(xZarnAppConfig::AppType_ZarnDataLogger);
    qwDeviceFunctionality page;
    QVERIFY(!page.commandPane()->isHidden());
}

void tst_qwDeviceFunctionality::applyEndToEnd_data()
{
    QTest::addColumn<int>("link");
    QTest::newRow("pty") << int(xSimDevice::LinkPty);
    QTest::newRow("tcp") << int(xSimDevice::LinkTcp);
}

void tst_qwDeviceFunctionality::applyEndToEnd()
{
    QFETCH(int, link);
    xZarnDeviceInfo::setProductType(0);
    xWholeRoad road;
    auto* page = new qwDeviceFunctionality;
    QVERIFY(road.adoptPage(page));
    // The VELKO holds its station count under ATN 22.
    // This unit left the factory with 5.
    QVERIFY(road.connectDevice(xSimDevice::VELKO, xSimDevice::Link(link), 10000,
                               [](xSimDevice& d) { d.setParameter(22, 0, 5); }));
    xSimDevice* device = road.device();
    device->setSerialNumber(kPatched.toLatin1());
    QTRY_COMPARE_WITH_TIMEOUT(road.progressBarFirsts().value(1, 0), -1, 10000);
    device->clearReceived();
    road.send(xMsg::Query_Version, QVariant());
    QTRY_VERIFY_WITH_TIMEOUT(page->applyButton()->isEnabled(), 10000);
    // The agent's settings read that follows this VER reply, through.
    const auto reads = [device] {
        int n = 0;
        for (const QByteArray& line : device->received())
            n += line.startsWith("$PZRN,Q,ATN,25,") ? 1 : 0;
        return n;
    };
    QTRY_VERIFY_WITH_TIMEOUT(reads() > 0, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!road.agent().isCommandRunning(), 10000);

    xDeviceCheck check(road);
    QVERIFY(check.settle());
    check.mark();
    device->clearReceived();
    const qint64 clicked = xSimDevice::clockMs();
    page->applyButton()->click();
    page->applyButton()->click(); // the batch runs: nothing new
    QTRY_VERIFY_WITH_TIMEOUT(device->received().size() >= 2, 10000);
    const QByteArrayList got = device->received().mid(0, 2);
    QCOMPARE(got, (QByteArrayList{"$PZRN,C,ATN,22,0,16,*39\r\n", "$AIAIQ,VER*3C\r\n"}));
    const QVector<qint64> times = device->receivedTimes();
    QVERIFY(times[1] - clicked >= qwDeviceFunctionality::ApplyIntervalMs);
    // The station count alone changes: nothing else the device holds.
    QVERIFY(check.settle([page] { return page->isSendingCommands(); }));
    QCOMPARE(check.changed(), QByteArrayList{"ATN 22,0"});
    QCOMPARE(device->parameter(22, 0).value, qint64(16));
    QVERIFY2(check.dropped().isEmpty(), qPrintable(check.droppedText()));
    // The re-read VER runs the lookup again: one description line, Apply ready again.
    QTRY_VERIFY(page->applyButton()->isEnabled());
    QCOMPARE(lines(page->descriptionPane()).size(), 1);
}

namespace {

constexpr const char* kVersionQuery = "$AIAIQ,VER";

// The units a device may be: the configured one as its VER carries it, and
// serial numbers that differ from it only a little or altogether (escapes,
// blanks, lower case, empty, longer).
xDeviceField serialNumber()
{
    return {"serial number", [](xCheckRandom& r) {
                const QByteArray key = kPatched.toLatin1();
                static const QVector<QByteArray> near = {key.toLower(), " " + key, key + " ", key + "0",
                                                         key.left(8), "ZRN240043", QByteArray()};
                const QByteArray serial = r.branch(20) ? key
                                          : r.branch(50) ? r.pick(near)
                                                         : xDeviceStates::drawText(r, key.size());
                return xDeviceChange{"serial number [" + serial + "]",
                                     [serial](xSimDevice& d) { d.setSerialNumber(serial); }};
            }};
}

xDeviceField softwareRevision()
{
    return {"firmware", [](xCheckRandom& r) {
                const QByteArray revision = xDeviceStates::drawText(r, 12);
                return xDeviceChange{"firmware [" + revision + "]",
                                     [revision](xSimDevice& d) { d.setSoftwareRevision(revision); }};
            }};
}

// An identity too long for one sentence comes in four: the page looks the
// unit up after each, and the last decides.
xDeviceField verInFour()
{
    return {"VER in four", [](xCheckRandom&) {
                return xDeviceChange{"VER in four sentences", [](xSimDevice& d) { d.setVerInFour(true); }};
            }};
}

// A VELKO in any state: its settings, station count, identity; the version
// query and the settings read's queries lost.
xDeviceStates patchStates()
{
    QVector<xDeviceField> fields = xDeviceStates(xSimDevice::VELKO).fields();
    // The station count the patch sets, as a unit may hold it.
    fields << xDeviceStates::parameter(22, 0, {5, 16, 32}, 0, 127) << serialNumber() << softwareRevision()
           << verInFour();
    // The version query, then the settings read the agent sends after it.
    const QByteArrayList queries{kVersionQuery, "$PZRN,Q,ATN,22,0,0,", "$PZRN,Q,ATN,24,0,0,", "$PZRN,Q,ATN,25,0,0,"};
    return xDeviceStates(fields, queries, xCheckBudgets::DeviceFunctionalityStates);
}

// One road and one page for every state: each state is a new unit on a new
// link, the stores as at the program's start.
class PatchRig
{
public:
    PatchRig() : m_Road(qZarnAgent::xIntervals{0, 0, 0, 5})
    {
        m_Page = new qwDeviceFunctionality;
        m_OnRoad = m_Road.adoptPage(m_Page) && m_Road.connectDevice(xSimDevice::VELKO, xSimDevice::LinkPty);
    }


    QString check(const xDeviceState& state)
    {
        if (!m_OnRoad)
            return QStringLiteral("the page is not on the road");
        const auto prepare = [&](xSimDevice& d) {
            xZarnAppConfig::setAppType(xZarnAppConfig::AppType_DeviceFunctionality);
            // The configured unit as it left the factory, unless the state
            // makes it another.
            d.setSerialNumber(kPatched.toLatin1());
            d.setParameter(22, 0, 5);
            state.applyTo(d);
        };
        if (!m_Road.reconnectDevice(xSimDevice::VELKO, xSimDevice::LinkPty, 10000, prepare))
            return QStringLiteral("the device does not connect");
        const bool unidentified = state.silenced().contains(kVersionQuery);
        const auto detected = [] {
            return xZarnDeviceInfo::productType() == xSimDevice::info(xSimDevice::VELKO).productType;
        };
        xDeviceCheck check(m_Road);
        check.setQuietMs(20);
        if (!check.settle([&] { return !unidentified && !detected(); }))
            return QStringLiteral("the read does not end");
        const xSimDevice& device = *m_Road.device();

        // What the page shows is the unit as it holds itself.
        const auto shown = [this](xDeviceIdentity::Row row) {
            return m_Page->identityGroup()->row(row)->text()->text();
        };
        const QByteArray serial = device.verSentence().split(',').value(6);
        const QByteArray revision = device.verSentence().split(',').value(8);
        const auto held = [](const QByteArray& wire) {
            return QString::fromStdString(xNmea0183_ex::decodeEscapes(wire.toStdString()));
        };
        const bool patched = !unidentified && serial == kPatched.toLatin1();
        QStringList wrong;
        const QStringList description = lines(m_Page->descriptionPane());
        if (unidentified) {
            if (!description.isEmpty() || !shown(xDeviceIdentity::Row_SerialNumber).isEmpty())
                wrong << QStringLiteral("no VER came, yet the page shows [%1] [%2]")
                             .arg(description.join('|'), shown(xDeviceIdentity::Row_SerialNumber));
        } else {
            if (shown(xDeviceIdentity::Row_SerialNumber) != held(serial))
                wrong << QStringLiteral("serial number shown [%1], held [%2]")
                             .arg(shown(xDeviceIdentity::Row_SerialNumber), held(serial));
            if (shown(xDeviceIdentity::Row_FirmwareVersion) != held(revision))
                wrong << QStringLiteral("firmware shown [%1], held [%2]")
                             .arg(shown(xDeviceIdentity::Row_FirmwareVersion), held(revision));
            const QStringList expected{patched ? QStringLiteral("Set AtoN stations count to 16.")
                                               : QString::fromLatin1(qwDeviceFunctionality::NoPatch)};
            if (description != expected)
                wrong << QStringLiteral("the page says [%1], not [%2]").arg(description.join('|'), expected.join('|'));
        }
        if (m_Page->applyButton()->isEnabled() != patched)
            wrong << QStringLiteral("Apply is %1").arg(patched ? "disabled" : "enabled");
        if (!wrong.isEmpty())
            return wrong.join('\n');

        // Any other unit, or none identified: Apply is held and the page says
        // why (both checked above), so there is nothing a click could send.
        if (!patched)
            return QString();
        // Apply: the station count alone becomes 16 on the configured unit.
        xDeviceCheck::Row apply;
        apply.edit = [](QWidget*) {};
        if (patched && device.parameter(22, 0).value != 16)
            apply.expected = {{"ATN 22,0", "16,"}};
        const QString applied = check.program(apply, m_Page, m_Page->applyButton(),
                                              [this] { return m_Page->isSendingCommands(); });
        if (!applied.isEmpty())
            return QStringLiteral("Apply:\n") + applied;
        QByteArrayList commands;
        for (const QByteArray& line : check.sent())
            if (!line.startsWith("$PZRN,Q,") && !line.contains("AIQ,")) // the reads' queries
                commands << line.trimmed();
        const QByteArrayList patch{patched ? QByteArrayList{"$PZRN,C,ATN,22,0,16,*39"} : QByteArrayList{}};
        if (commands != patch)
            return QStringLiteral("Apply sent [%1]").arg(QString::fromLatin1(commands.join('|')));
        // The VER the patch asks for again looks the unit up afresh.
        if (patched && (!m_Page->applyButton()->isEnabled() || lines(m_Page->descriptionPane()).size() != 1))
            return QStringLiteral("after the patch the unit's VER did not bring the page back");
        return QString();
    }

private:
    xWholeRoad m_Road;
    qwDeviceFunctionality* m_Page = nullptr;
    bool m_OnRoad = false;
};

} // namespace

void tst_qwDeviceFunctionality::generatedStates_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    const int states = patchStates().count();
    constexpr int slice = 50;
    for (int first = 0; first < states; first += slice)
        QTest::addRow("states %d-%d", first, first + qMin(slice, states - first) - 1)
            << first << qMin(slice, states - first);
}

void tst_qwDeviceFunctionality::generatedStates()
{
    QFETCH(int, first);
    QFETCH(int, count);
    const xDeviceStates states = patchStates();
    PatchRig rig;
    const QString wrong = states.check([&](const xDeviceState& state) { return rig.check(state); }, first, count);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QTEST_MAIN(tst_qwDeviceFunctionality)
#include "tst_qwDeviceFunctionality.moc"
