#include "core/xLinkEnd.h"
#include "app/MainWindow.h"
#include "app/qwSessionConnection.h"
#include "app/qwStatusBar.h"
#include "app/xSerialPorts.h"
#include "core/qLinkSupervisor.h"
#include "core/qSessionEngine.h"
#include "core/qZarnAgent.h"
#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "core/xqThread.h"
#include "device/xData_Main.h"
#include "support/xModalAnswers.h"
#include "support/xSimDevice.h"
#include "support/xWholeRoad.h"
#include "tWindowKit.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace {
using C = xZarnAppConfig;
using Bar = qwSessionConnection;

// A port list of the test's making: name, description, identifiers, in use.
struct tPort
{
    QString name;
    QString description;
    quint16 vid = 0;
    quint16 pid = 0;
    bool inUse = false;
    bool gone = false; // still listed by the system, its device unplugged
};

class tPortTable
{
public:
    explicit tPortTable(QList<tPort> ports)
        : m_Ports(std::make_shared<QList<tPort>>(std::move(ports))),
          m_Override(
              [list = m_Ports] {
                  QList<xSerialPortRecord> out;
                  for (const tPort& p : *list)
                      out << xSerialPortRecord{p.name, p.name, p.description, true, p.vid, p.pid};
                  return out;
              },
              [list = m_Ports](const QString& name) {
                  for (const tPort& p : *list)
                      if (p.name == name)
                          return p.gone ? xSerialPorts::State::Gone
                                        : p.inUse ? xSerialPorts::State::InUse : xSerialPorts::State::Free;
                  return xSerialPorts::State::Gone;
              })
    {
    }
    QList<tPort>& ports() { return *m_Ports; }

private:
    std::shared_ptr<QList<tPort>> m_Ports;
    xSerialPorts::Override m_Override;
};

QStringList entries(const xqComboBox* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

// A window with stub pages and a simulated device on a link; the bar lists
// the device's pty. Members end in reverse order: the window before the device.
struct tRig
{
    explicit tRig(xSimDevice::Product product) : device(product) {}
    xSimDevice device;
    std::unique_ptr<tPorts> ports;
    std::unique_ptr<tStubPages> stubs;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<tBusLog> bus;
    Bar* bar = nullptr;
};

// A detection period no test outlasts: the test takes the steps itself.
constexpr int kNeverMs = 3600 * 1000;

void detectionSteps(Bar& bar, int steps)
{
    for (int i = 0; i < steps; ++i)
        bar.handle_AutoDetectBaudrate();
}

// The intervals the bar reads at construction, for one test.
class tIntervals
{
public:
    explicit tIntervals(const Bar::Intervals& intervals) : m_Saved(Bar::intervals()) { Bar::intervals() = intervals; }
    ~tIntervals() { Bar::intervals() = m_Saved; }

private:
    Bar::Intervals m_Saved;
};

// Runs `turn` once, on the supervisor's own call, as it hands the engine the
// first open: what the user does while that open is on its way.
void whenTheOpenGoes(Bar& bar, QObject* context, bool& turned, std::function<void()> turn)
{
    QObject::connect(
        bar.supervisor(), &qLinkSupervisor::signal_SessionEngine, context,
        [&turned, turn = std::move(turn)](int type, const QVariant&) {
            if (type != qSessionEngine::Cmd_Open || turned)
                return;
            turned = true;
            turn();
        },
        Qt::DirectConnection);
}

} // namespace

class tst_qwSessionConnection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    // The bar alone.
    void startsAtItsDefaults_data();
    void startsAtItsDefaults();
    void portEntries_data();
    void portEntries();
    void aGonePortIsNotListed();
    void refreshKeepsTheChosenPort();
    void noPortDisablesConnect();
    void connectionNames_data();
    void connectionNames();
    void remoteAddressKeepsEveryKey_data();
    void remoteAddressKeepsEveryKey();
    void fourQuickRefreshesRevealTheBaudList();
    void presetsComeFromConfig_data();
    void presetsComeFromConfig();
    void busSwitchesTheBoxesAlsoWhileHidden_data();
    void busSwitchesTheBoxesAlsoWhileHidden();

    // The bar in the window, against the simulated device.
    void openAnnouncesAndRepeatsUntilVer_data();
    void openAnnouncesAndRepeatsUntilVer();
    void tcpPaceFollowsTheBridgeRate();
    void autoBaudConnectKeepsTheNetworkLinkUp();
    void autoBaudOnTheOpenPortTriesItsFirstRate();
    void failedOpenAnnouncesNothing_data();
    void failedOpenAnnouncesNothing();
    void theOpenPortIsInUseButDisconnectStaysUsable();
    void sentencesGoOutInOrderAndOnlyWhileOpen_data();
    void sentencesGoOutInOrderAndOnlyWhileOpen();
    void rawBytesBothWaysOnlyWhileAsked_data();
    void rawBytesBothWaysOnlyWhileAsked();
    void bridgeModeRelaysEachLineTwice_data();
    void bridgeModeRelaysEachLineTwice();
    void passphraseRepliesAreMaskedUntilAnswered_data();
    void passphraseRepliesAreMaskedUntilAnswered();
    void autoDetectFindsTheDeviceRate();
    void autoDetectOfASilentDevice_data();
    void autoDetectOfASilentDevice();
    void anEmptiedIdentityIsNoAnswer();
    void closeAskedWhileOpeningWins_data();
    void closeAskedWhileOpeningWins();
    void replugReconnectsAndDropsWhatWaited_data();
    void replugReconnectsAndDropsWhatWaited();

private:
    std::unique_ptr<MainWindow> build(int appType = C::AppType_ZarnDataLogger);
    // Starts the device (silent unless it answers) and builds the window.
    bool setUp(tRig& rig, int link, bool answering);
    // setUp with a silent device, then the link opened without version query.
    bool setUpOpen(tRig& rig, int link);

    QTemporaryDir m_Dir;
    tSeam m_Seam;
    // No test here looks at the engineering panel's tools; building them all
    // for every window cost most of each row.
    tStubTools m_Tools;
};

void tst_qwSessionConnection::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    QVERIFY(QDir::setCurrent(m_Dir.path())); // settings.json and config.ini live here
    MainWindow::setSelectionPauseMs(0);
}

void tst_qwSessionConnection::cleanup()
{
    m_Seam = tSeam();
    QFile::remove(m_Dir.filePath(QStringLiteral("config.ini")));
}

std::unique_ptr<MainWindow> tst_qwSessionConnection::build(int appType)
{
    tConfigure(appType, C::Brand_Default);
    auto window = std::make_unique<MainWindow>(Qt::Window, nullptr);
    window->setMsgBoxSeam(&m_Seam);
    window->agent()->setIntervals(xWholeRoad::FastIntervals);
    return window;
}

bool tst_qwSessionConnection::setUp(tRig& rig, int link, bool answering)
{
    if (!rig.device.start(xSimDevice::Link(link))) {
        qWarning() << rig.device.errorString();
        return false;
    }
    rig.device.setAnswering(answering);
    rig.ports = std::make_unique<tPorts>(QStringList{rig.device.hostPortName()});
    rig.stubs = std::make_unique<tStubPages>();
    rig.window = build();
    rig.bar = rig.window->sessionConnection();
    rig.bus = std::make_unique<tBusLog>(*rig.window);
    return true;
}

bool tst_qwSessionConnection::setUpOpen(tRig& rig, int link)
{
    if (!setUp(rig, link, false))
        return false;
    rig.bar->queryVerBox()->setChecked(false);
    tConnectBar(*rig.bar, rig.device, link);
    return QTest::qWaitFor(
        [&] { return rig.device.isHostConnected() && rig.bus->count(xMsg::Session_Connected) == 1; }, 5000);
}

// --- the bar alone ------------------------------------------------------------------------

void tst_qwSessionConnection::startsAtItsDefaults_data()
{
    QTest::addColumn<int>("appType");
    QTest::addColumn<bool>("baudShown");
    QTest::addColumn<bool>("engineering"); // Q VER, Auto Reconnect and presets shown
    for (int type = 0; type <= C::AppType_ZarnDataLogger; ++type)
        QTest::addRow("type %d", type) << type << (type != 3 && type != 4) << (type == 7);
}

void tst_qwSessionConnection::startsAtItsDefaults()
{
    QFETCH(int, appType);
    QFETCH(bool, baudShown);
    QFETCH(bool, engineering);
    tPortTable ports({{"ttyS0", "", 0, 0, false}});
    tConfigure(appType, C::Brand_Default);
    Bar bar(nullptr);

    QCOMPARE(bar.baudList()->currentText(), QStringLiteral("115200-bps"));
    QCOMPARE(bar.getBaudrate(), 115200);
    QCOMPARE(entries(bar.baudList()), (QStringList{"Auto detect", "115200-bps", "57600-bps", "38400-bps",
                                                   "19200-bps", "9600-bps", "4800-bps"}));
    QCOMPARE(bar.remoteAddress()->text(), QStringLiteral("127.0.0.1"));
    QCOMPARE(bar.remotePort()->value(), 8030);
    QCOMPARE(bar.connectButton()->text(), QStringLiteral("   Connect"));
    QVERIFY(bar.connectButton()->isEnabled());
    QVERIFY(bar.isSerialEnable());
    QVERIFY(!bar.ethernetRow()->isVisibleTo(&bar));
    QCOMPARE(bar.baudList()->isVisibleTo(bar.serialRow()), baudShown);
    // The serial line behind a network bridge: 38400 until chosen.
    QCOMPARE(bar.getTcpBaudrate(), 38400);
    QCOMPARE(entries(bar.tcpBaudList()), (QStringList{"115200-bps", "57600-bps", "38400-bps", "19200-bps",
                                                      "9600-bps", "4800-bps"}));
    QCOMPARE(bar.tcpBaudList()->isVisibleTo(bar.ethernetRow()), baudShown);
    QCOMPARE(bar.queryVerBox()->isVisibleTo(&bar), engineering);
    QVERIFY(bar.queryVerBox()->isChecked());
    QCOMPARE(bar.autoReconnectBox()->isVisibleTo(bar.serialRow()), engineering);
    QVERIFY(!bar.autoReconnectBox()->isChecked());
    QCOMPARE(bar.gatehouseButton()->isVisibleTo(bar.ethernetRow()), engineering);
    QCOMPARE(bar.kvqZarnButton()->isVisibleTo(bar.ethernetRow()), engineering);
    QVERIFY(!Bar::showsConnected());
}

void tst_qwSessionConnection::portEntries_data()
{
    QTest::addColumn<bool>("logger");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("inUse");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("connectEnabled");

    const QString d23 = QStringLiteral("USB Serial Port ABCDEFG");  // 23 characters
    const QString d24 = QStringLiteral("USB Serial Port ABCDEFGH"); // 24 characters
    QTest::newRow("23 shown whole") << false << d23 << false << "ttyUSB0 [" + d23 + "]" << true;
    QTest::newRow("24 cut to 20") << false << d24 << false << "ttyUSB0 [USB Serial Port ABCD...]" << true;
    QTest::newRow("no description") << false << "" << false << "ttyUSB0" << true;
    QTest::newRow("in use") << false << "" << true << "ttyUSB0 - IN USE" << false;
    QTest::newRow("type 7 whole with ids") << true << d24 << false << "ttyUSB0 [" + d24 + "] [VID:0403, PID:6001]"
                                           << true;
    QTest::newRow("type 7 in use") << true << "" << true << "ttyUSB0 [VID:0403, PID:6001] - IN USE" << false;
}

void tst_qwSessionConnection::portEntries()
{
    QFETCH(bool, logger);
    QFETCH(QString, description);
    QFETCH(bool, inUse);
    QFETCH(QString, entry);
    QFETCH(bool, connectEnabled);
    tPortTable ports({{"ttyUSB0", description, 0x0403, 0x6001, inUse}, {"ttyS1", "", 0, 0, false}});
    tConfigure(logger ? C::AppType_ZarnDataLogger : C::AppType_Default, C::Brand_Default);
    Bar bar(nullptr);

    QCOMPARE(bar.portList()->itemText(0), entry);
    QCOMPARE(bar.portList()->itemData(0).toString(), QStringLiteral("ttyUSB0"));
    QCOMPARE(bar.portList()->itemData(0, Qt::ToolTipRole).toString(), description);
    QCOMPARE(bar.portList()->currentIndex(), 0);
    QCOMPARE(bar.connectButton()->isEnabled(), connectEnabled);
}

// An unplugged adapter the system still lists is gone, not in use: it is not
// offered; with nothing else there, Connect is off.
void tst_qwSessionConnection::aGonePortIsNotListed()
{
    tPortTable ports({{"ttyUSB0", "", 0, 0, false, true}, {"ttyS1", "", 0, 0, true, false}});
    tConfigure(C::AppType_Default, C::Brand_Default);
    Bar bar(nullptr);
    QCOMPARE(entries(bar.portList()), QStringList{"ttyS1 - IN USE"});
    ports.ports()[1].gone = true;
    bar.onRefreshPortList();
    QCOMPARE(entries(bar.portList()), QStringList{});
    QVERIFY(!bar.connectButton()->isEnabled());
}

// The chosen port stays chosen by its name across refreshes, whatever its
// entry says; a port that went is never silently replaced by another.
void tst_qwSessionConnection::refreshKeepsTheChosenPort()
{
    tPortTable ports({{"ttyA", "", 0, 0, false}, {"ttyB", "", 0, 0, false}, {"ttyC", "", 0, 0, false}});
    tConfigure(C::AppType_Default, C::Brand_Default);
    Bar bar(nullptr);
    bar.portList()->setCurrentIndex(2);

    bar.refreshButton()->click();
    QCOMPARE(bar.portList()->currentText(), QStringLiteral("ttyC"));

    // Another program takes it: the entry changes, the port stays chosen.
    ports.ports()[2].inUse = true;
    bar.refreshButton()->click();
    QCOMPARE(entries(bar.portList()), (QStringList{"ttyA", "ttyB", "ttyC - IN USE"}));
    QCOMPARE(bar.portList()->currentText(), QStringLiteral("ttyC - IN USE"));
    QCOMPARE(bar.portList()->currentData().toString(), QStringLiteral("ttyC"));

    // A preferred port is chosen when it is listed.
    QVERIFY(bar.refreshSerialPortDisp(bar.portList(), QStringLiteral("ttyB")));
    QCOMPARE(bar.portList()->currentText(), QStringLiteral("ttyB"));
    QVERIFY(bar.connectButton()->isEnabled());

    // Gone, it is not replaced by another port: nothing is chosen, the list
    // says why, and Connect waits for a choice.
    for (const QString& how : {QStringLiteral("refresh"), QStringLiteral("preferred")}) {
        QVERIFY(bar.refreshSerialPortDisp(bar.portList(), QStringLiteral("ttyB")));
        ports.ports().removeAt(1);
        if (how == QLatin1String("refresh"))
            bar.refreshButton()->click();
        else
            QVERIFY(!bar.refreshSerialPortDisp(bar.portList(), QStringLiteral("ttyB")));
        QCOMPARE(bar.portList()->currentIndex(), -1);
        QCOMPARE(bar.portList()->placeholderText(), QStringLiteral("ttyB is no longer listed: choose a port"));
        QVERIFY(!bar.connectButton()->isEnabled());
        ports.ports().insert(1, {"ttyB", "", 0, 0, false});
    }
    bar.portList()->setCurrentIndex(0);
    QVERIFY(bar.connectButton()->isEnabled());
    QCOMPARE(bar.getSerailPort(), QStringLiteral("ttyA"));
}

void tst_qwSessionConnection::noPortDisablesConnect()
{
    tPortTable ports({});
    tConfigure(C::AppType_Default, C::Brand_Default);
    Bar bar(nullptr);
    QString name;
    connect(&bar, &Bar::updateConnectName, this, [&name](const QString& n) { name = n; });
    bar.handleChange(0);

    QCOMPARE(bar.getSerailPort(), QStringLiteral("NoSerialPort"));
    QCOMPARE(name, QStringLiteral("SerialPort::NoSerialPort::115200"));
    QVERIFY(!bar.connectButton()->isEnabled());

    // The TCP row needs no port.
    bar.toggleButton()->click();
    QVERIFY(bar.connectButton()->isEnabled());
}

void tst_qwSessionConnection::connectionNames_data()
{
    QTest::addColumn<bool>("tcp");
    QTest::addColumn<int>("baudIndex");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("name");

    QTest::newRow("serial 115200") << false << 1 << "" << 0 << "SerialPort::ttyUSB3::115200";
    QTest::newRow("serial 4800") << false << 6 << "" << 0 << "SerialPort::ttyUSB3::4800";
    QTest::newRow("serial auto") << false << 0 << "" << 0 << "SerialPort::ttyUSB3::Auto";
    QTest::newRow("tcp") << true << 1 << "10.0.0.7" << 10110 << "Ethernet 10.0.0.7:10110";
    QTest::newRow("tcp being typed") << true << 1 << "10.0" << 1 << "Ethernet 10.0:1";
}

void tst_qwSessionConnection::connectionNames()
{
    QFETCH(bool, tcp);
    QFETCH(int, baudIndex);
    QFETCH(QString, address);
    QFETCH(int, port);
    QFETCH(QString, name);
    tPortTable ports({{"ttyUSB3", "", 0, 0, false}});
    tConfigure(C::AppType_Default, C::Brand_Default);
    Bar bar(nullptr);
    QString shown;
    connect(&bar, &Bar::updateConnectName, this, [&shown](const QString& n) { shown = n; });

    if (tcp) {
        bar.toggleButton()->click();
        QCOMPARE(bar.toggleButton()->text(), QStringLiteral("Remote IP"));
        // Each change of the fields renames the link at once.
        bar.remoteAddress()->setText(address);
        bar.remotePort()->setValue(port);
    } else {
        QCOMPARE(bar.toggleButton()->text(), QStringLiteral("Serial Port"));
        bar.baudList()->setCurrentIndex(baudIndex);
    }
    if (baudIndex == 1 && !tcp)
        bar.handleChange(0);
    QCOMPARE(shown, name);
    QCOMPARE(bar.getConnectName(), name);
}

// The remote address keeps every key typed and every pasted character; what
// is no IPv4 address shows the field's error state and the reason in the
// row, and Connect is not offered while it does.
void tst_qwSessionConnection::remoteAddressKeepsEveryKey_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<bool>("refused");
    QTest::newRow("loopback") << "127.0.0.1" << false << false;
    QTest::newRow("top octets") << "255.255.255.255" << false << false;
    QTest::newRow("zeros") << "0.0.0.0" << false << false;
    QTest::newRow("being typed") << "192.168." << false << true;
    QTest::newRow("octet 256") << "256.1.1.1" << false << true;
    QTest::newRow("five parts") << "1.2.3.4.5" << false << true;
    QTest::newRow("letters") << "a.b.c.d" << false << true;
    QTest::newRow("host name") << "localhost" << false << true;
    QTest::newRow("pasted with a blank") << "10.0.0.1 " << true << true;
    QTest::newRow("pasted") << "10.0.0.1" << true << false;
}

void tst_qwSessionConnection::remoteAddressKeepsEveryKey()
{
    QFETCH(QString, text);
    QFETCH(bool, pasted);
    QFETCH(bool, refused);
    tPortTable ports({});
    tConfigure(C::AppType_Default, C::Brand_Default);
    Bar bar(nullptr);
    bar.toggleButton()->click();
    QVERIFY(bar.isEthernetEnable());
    xqLineEdit* field = bar.remoteAddress();
    field->clear();
    if (pasted) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(field, text);
    }
    QCOMPARE(field->text(), text);
    QCOMPARE(field->isError(), refused);
    QCOMPARE(bar.connectButton()->isEnabled(), !refused);
    const auto* note = bar.findChild<QLabel*>(QStringLiteral("remoteIpNote"));
    QVERIFY(note);
    QCOMPARE(note->isVisibleTo(&bar), refused);
    if (refused)
        QVERIFY2(note->text().contains(QStringLiteral("IPv4 address")), qPrintable(note->text()));
}

void tst_qwSessionConnection::fourQuickRefreshesRevealTheBaudList()
{
    tPortTable ports({{"ttyS0", "", 0, 0, false}});
    tIntervals slow(Bar::Intervals{500, 1000, 2000, 600000}); // no reset of the count in this test
    tConfigure(C::AppType_AisClassB, C::Brand_Default);
    Bar bar(nullptr);
    for (int i = 0; i < 3; ++i)
        bar.refreshButton()->click();
    QVERIFY(!bar.baudList()->isVisibleTo(bar.serialRow()));
    bar.onTimer_OneSecond(); // a second passed: the count starts again
    for (int i = 0; i < 3; ++i)
        bar.refreshButton()->click();
    QVERIFY(!bar.baudList()->isVisibleTo(bar.serialRow()));
    bar.refreshButton()->click();
    QVERIFY(bar.baudList()->isVisibleTo(bar.serialRow()));
}

void tst_qwSessionConnection::presetsComeFromConfig_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("gatehouse");
    QTest::addColumn<QString>("kvqZarn");
    QTest::addColumn<QStringList>("told"); // what the window says

    const QByteArray both = "[Connection]\nGatehouseAddress=10.1.2.3\nGatehousePort=4001\n"
                            "KvqZarnAddress=10.9.8.7\nKvqZarnPort=5002\n";
    const QString gate = QStringLiteral(
        "This server is not configured: set GatehouseAddress and GatehousePort under [Connection] in config.ini.");
    const QString kvq = QStringLiteral(
        "This server is not configured: set KvqZarnAddress and KvqZarnPort under [Connection] in config.ini.");
    QTest::newRow("both") << both << "Ethernet 10.1.2.3:4001" << "Ethernet 10.9.8.7:5002" << QStringList{};
    QTest::newRow("none: nothing filled, both told")
        << QByteArray() << "Ethernet 127.0.0.1:8030" << "Ethernet 127.0.0.1:8030" << QStringList{gate, kvq};
    QTest::newRow("port missing") << QByteArray("[Connection]\nGatehouseAddress=10.1.2.3\n")
                                  << "Ethernet 127.0.0.1:8030" << "Ethernet 127.0.0.1:8030"
                                  << QStringList{gate, kvq};
    QTest::newRow("malformed address") << QByteArray("[Connection]\nKvqZarnAddress=10.1.2\nKvqZarnPort=5002\n")
                                       << "Ethernet 127.0.0.1:8030" << "Ethernet 127.0.0.1:8030"
                                       << QStringList{gate, kvq};
}

void tst_qwSessionConnection::presetsComeFromConfig()
{
    QFETCH(QByteArray, config);
    QFETCH(QString, gatehouse);
    QFETCH(QString, kvqZarn);
    QFETCH(QStringList, told);
    QVERIFY(tWriteConfig(m_Dir.path(), config));
    tPortTable ports({});
    tConfigure(C::AppType_ZarnDataLogger, C::Brand_Default);
    Bar bar(nullptr);
    QStringList notices;
    connect(&bar, &xqWidget::signalMsgToParent, &bar, [&](int msg, const QVariant& var) {
        if (msg == xMsg::MsgBox_AutoClose)
            notices << var.toString();
    });
    bar.toggleButton()->click();

    bar.gatehouseButton()->click();
    QCOMPARE(bar.getConnectName(), gatehouse);
    bar.remoteAddress()->setText(QStringLiteral("127.0.0.1"));
    bar.remotePort()->setValue(8030);
    bar.kvqZarnButton()->click();
    QCOMPARE(bar.getConnectName(), kvqZarn);
    QVERIFY(!Bar::showsConnected()); // a preset never connects
    QCOMPARE(notices, told);
}

void tst_qwSessionConnection::busSwitchesTheBoxesAlsoWhileHidden_data()
{
    QTest::addColumn<int>("msg");
    QTest::addColumn<QVariant>("payload");
    QTest::addColumn<bool>("autoReconnect");
    QTest::addColumn<bool>("queryVer");
    QTest::newRow("auto reconnect on") << int(xMsg::Session_SetAutoReconnectEnabled) << QVariant(true) << true << true;
    QTest::newRow("q ver off") << int(xMsg::Session_SetQueryVerEnabled) << QVariant(false) << false << false;
    QTest::newRow("no value: unchanged") << int(xMsg::Session_SetQueryVerEnabled) << QVariant() << false << true;
    QTest::newRow("an id above the table") << int(xMsg::Transmit_AT_Command) << QVariant(false) << false << true;
}

void tst_qwSessionConnection::busSwitchesTheBoxesAlsoWhileHidden()
{
    QFETCH(int, msg);
    QFETCH(QVariant, payload);
    QFETCH(bool, autoReconnect);
    QFETCH(bool, queryVer);
    tPortTable ports({});
    tConfigure(C::AppType_AisClassB, C::Brand_Default);
    Bar bar(nullptr);
    bar.handleMsg(msg, payload);
    QCOMPARE(bar.autoReconnectBox()->isChecked(), autoReconnect);
    QCOMPARE(bar.queryVerBox()->isChecked(), queryVer);
}

// --- in the window ------------------------------------------------------------------------------

void tst_qwSessionConnection::openAnnouncesAndRepeatsUntilVer_data()
{
    QTest::addColumn<int>("link");
    QTest::addColumn<bool>("queryVer");
    QTest::newRow("pty") << int(xSimDevice::LinkPty) << true;
    QTest::newRow("tcp") << int(xSimDevice::LinkTcp) << true;
    QTest::newRow("pty without Q VER") << int(xSimDevice::LinkPty) << false;
}

void tst_qwSessionConnection::openAnnouncesAndRepeatsUntilVer()
{
    QFETCH(int, link);
    QFETCH(bool, queryVer);
    tIntervals fast(Bar::Intervals{500, 300, 2000, 1000});
    tRig rig(xSimDevice::K765);
    QVERIFY(setUp(rig, link, false));
    xSimDevice& device = rig.device;
    MainWindow* window = rig.window.get();
    Bar* bar = rig.bar;
    tBusLog& bus = *rig.bus;
    bar->queryVerBox()->setChecked(queryVer);

    tConnectBar(*bar, device, link);
    QTRY_VERIFY(bus.count(xMsg::Session_Connected) >= 1);
    QVERIFY(device.isHostConnected());
    QTRY_COMPARE(bar->connectButton()->text(), QStringLiteral("Disconnect"));
    QVERIFY(!bar->toggleButton()->isEnabled());
    QTRY_VERIFY(!bar->serialRow()->isEnabled()); // on the bar's own Session_Connected, one hop later
    QVERIFY(C::isSessionConnected());
    const qwStatusBar* status = window->statusBarComponent();
    QTRY_COMPARE(status->field(qwStatusBar::State)->text(), QStringLiteral("   Connected"));

    if (!queryVer) {
        QTest::qWait(1000); // past the first period: a repetition never started has no tick to wait for
        QCOMPARE(bus.count(xMsg::Session_Connected), 1);
        QCOMPARE(bus.count(xMsg::Query_Version), 0);
        return;
    }
    // Silent device: the query goes out again each period; the link was
    // announced once, at its open (pages start afresh on each announcement).
    QTRY_VERIFY_WITH_TIMEOUT(bus.count(xMsg::Query_Version) >= 4, 10000);
    QCOMPARE(bus.count(xMsg::Session_Connected), 1);
    // The query follows the announcement (other traffic may come between on a
    // loaded machine).
    QVERIFY(bus.ids().indexOf(xMsg::Session_Connected) < bus.ids().indexOf(xMsg::Query_Version));
    QVERIFY(bar->isQueryingVersion());
    if (link == xSimDevice::LinkTcp) {
        // The link ends unanswered: the repetition ends with it.
        bar->connectButton()->click();
        QTRY_VERIFY(bus.count(xMsg::Session_Disconnected) == 1);
        QVERIFY(!bar->isQueryingVersion());
        bus.clear();
        tConnectBar(*bar, device, link);
        // The bar starts its repetition on its own Session_Connected, one hop
        // after the bus carried it.
        QTRY_VERIFY_WITH_TIMEOUT(bus.count(xMsg::Session_Connected) >= 1 && bar->isQueryingVersion(), 10000);
        bus.clear();
    }

    // The device answers VER: the repetition ends.
    device.setAnswering(true);
    QTRY_VERIFY_WITH_TIMEOUT(bus.payloads(xMsg::Update_Nmea0183_Formatter).contains(QStringLiteral("VER")), 10000);
    const int after = bus.count(xMsg::Query_Version);
    QTest::qWait(1000); // past the next period: a stopped repetition has no tick to wait for
    QCOMPARE(bus.count(xMsg::Query_Version), after);
    QCOMPARE(bus.count(xMsg::Session_Connected), link == xSimDevice::LinkTcp ? 0 : 1);

    // The user disconnects.
    bar->connectButton()->click();
    QTRY_VERIFY(bus.count(xMsg::Session_Disconnected) == 1);
    QVERIFY(!bar->isQueryingVersion());
    QVERIFY(bus.count(xMsg::Session_Diconnect_Manually) == 1);
    QTRY_VERIFY(!window->sessionEngine()->isOpen());
    QTRY_VERIFY(!device.isHostConnected() || link == xSimDevice::LinkPty); // a pty has no hang-up to see
    QCOMPARE(bar->connectButton()->text(), QStringLiteral("   Connect"));
    QVERIFY(!C::isSessionConnected());
    QTRY_VERIFY(bar->serialRow()->isEnabled() && bar->ethernetRow()->isEnabled());
    QTRY_COMPARE(status->field(qwStatusBar::State)->text(), QStringLiteral("Disconnected"));
}

// A TCP link is paced at the rate chosen for the serial line behind the
// bridge: the engine has it from the open on, and a new choice at once.
void tst_qwSessionConnection::tcpPaceFollowsTheBridgeRate()
{
    tRig rig(xSimDevice::K765);
    QVERIFY(setUp(rig, xSimDevice::LinkTcp, false));
    Bar* bar = rig.bar;
    qSessionEngine* engine = rig.window->sessionEngine();
    bar->tcpBaudList()->setCurrentIndex(bar->tcpBaudList()->findData(4800));
    bar->queryVerBox()->setChecked(false);
    tConnectBar(*bar, rig.device, xSimDevice::LinkTcp);
    QTRY_VERIFY(rig.bus->count(xMsg::Session_Connected) >= 1);
    QCOMPARE(engine->tcpLineRate(), 4800);
    bar->tcpBaudList()->setCurrentIndex(bar->tcpBaudList()->findData(19200));
    QCOMPARE(engine->tcpLineRate(), 19200);
    // The serial port's rate is another line's.
    bar->baudList()->setCurrentIndex(bar->baudList()->findData(9600));
    QCOMPARE(engine->tcpLineRate(), 19200);
}

// The user connects over the network and, while the link comes up, turns the
// bar to a serial port at Auto and clicks Connect; the bus hands that Connect
// over once the link is up. The link up keeps its kind: the engine goes on
// calling it open, and it ends as a network link.
void tst_qwSessionConnection::autoBaudConnectKeepsTheNetworkLinkUp()
{
    tIntervals noSteps(Bar::Intervals{kNeverMs, 1000, 2000, 1000});
    xSimDevice device(xSimDevice::K765);
    QVERIFY2(device.start(xSimDevice::LinkTcp), qPrintable(device.errorString()));
    device.setAnswering(false);
    tStubPages stubs;
    const QString port = m_Dir.filePath(QStringLiteral("ttyAuto"));
    tPortTable ports({{port, "", 0, 0, false}});
    auto window = build();
    Bar* bar = window->sessionConnection();
    qSessionEngine* engine = window->sessionEngine();
    tBusLog bus(*window);
    bar->queryVerBox()->setChecked(false);
    bool turned = false;
    whenTheOpenGoes(*bar, this, turned, [&] {
        bar->toggleButton()->click();
        bar->refreshSerialPortDisp(bar->portList(), port);
        bar->baudList()->setCurrentIndex(0);
    });
    tConnectBar(*bar, device, xSimDevice::LinkTcp);
    QTRY_VERIFY_WITH_TIMEOUT(turned && bus.count(xMsg::Session_Connected) == 1 && device.isHostConnected(), 10000);
    QVERIFY(bar->isSerialEnable());

    bar->handleMsg(xMsg::Session_Connect, QVariant());
    QVERIFY(bar->isDetecting());
    QCOMPARE(engine->type(), qSessionEngine::SESSION_TYPE_TCP_CLIENT);
    QVERIFY(engine->isOpen());

    bar->connectButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(bus.count(xMsg::Session_Disconnected) == 1 && !engine->isOpen(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!device.isHostConnected(), 10000);
}

// A port opens at 38400; as the open goes out the user turns the rate to
// Auto and clicks Connect, which the bus hands over once the link is up. The
// detection's first rate is then what the port runs at, not the rate the
// link came up with while the list names another.
void tst_qwSessionConnection::autoBaudOnTheOpenPortTriesItsFirstRate()
{
    tIntervals noSteps(Bar::Intervals{kNeverMs, 1000, 2000, 1000});
    tRig rig(xSimDevice::T573);
    QVERIFY(setUp(rig, xSimDevice::LinkPty, false));
    Bar* bar = rig.bar;
    bar->queryVerBox()->setChecked(false);
    bar->baudList()->setCurrentIndex(bar->baudList()->findText(QStringLiteral("38400-bps")));
    bool turned = false;
    whenTheOpenGoes(*bar, this, turned, [&] { bar->baudList()->setCurrentIndex(0); }); // "Auto detect"
    tConnectBar(*bar, rig.device, xSimDevice::LinkPty);
    QTRY_VERIFY_WITH_TIMEOUT(turned && rig.bus->count(xMsg::Session_Connected) == 1 && rig.device.isHostConnected(),
                             10000);
    QCOMPARE(rig.device.hostBaudRate(), 38400);

    bar->handleMsg(xMsg::Session_Connect, QVariant());
    QVERIFY(bar->isDetecting());
    detectionSteps(*bar, 2); // the first rate's Connect
    QTRY_VERIFY_WITH_TIMEOUT(rig.bus->count(xMsg::Session_Connected) == 2, 10000);
    QCOMPARE(rig.bus->count(xMsg::Session_Disconnected), 1); // the 38400 link ended first
    QCOMPARE(bar->baudList()->currentText(), QStringLiteral("115200-bps"));
    QCOMPARE(rig.device.hostBaudRate(), 115200);
}

void tst_qwSessionConnection::failedOpenAnnouncesNothing_data()
{
    QTest::addColumn<bool>("tcp");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("why"); // how the box goes on after "Connect fail: "
    QTest::newRow("serial port that is gone") << false << "" << "the serial port ";
    QTest::newRow("closed loopback port") << true << "127.0.0.1" << "127.0.0.1:%1 refused the connection";
}

// The port's no-error report at the start of a failed open must not count as
// an open. The box says why, in words, the system's text after them.
void tst_qwSessionConnection::failedOpenAnnouncesNothing()
{
    QFETCH(bool, tcp);
    QFETCH(QString, address);
    QFETCH(QString, why);
    QTcpServer closed; // a port nobody listens on once it is closed
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    tStubPages stubs;
    tPortTable ports({{m_Dir.filePath(QStringLiteral("ttyGone")), "", 0, 0, false}});
    auto window = build();
    Bar* bar = window->sessionConnection();
    tBusLog bus(*window);

    if (tcp) {
        bar->toggleButton()->click();
        bar->remoteAddress()->setText(address);
        bar->remotePort()->setValue(port);
    }
    QVERIFY(bar->connectButton()->isEnabled());
    bar->connectButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(m_Seam.m_Notices.size(), 1, 10000);
    const QString told = m_Seam.m_Notices.first();
    QVERIFY2(told.startsWith(QStringLiteral("Connect fail: ") + (why.contains("%1") ? why.arg(port) : why)),
             qPrintable(told));
    QTest::qWait(300); // a while for a late announcement: nothing follows a failed open
    QCOMPARE(bus.count(xMsg::Session_Connected), 0);
    QCOMPARE(bus.count(xMsg::Query_Version), 0);
    QCOMPARE(bar->connectButton()->text(), QStringLiteral("   Connect"));
    QVERIFY(!C::isSessionConnected());
}

// The trial open finds the port this program holds taken, as the system does.
void tst_qwSessionConnection::theOpenPortIsInUseButDisconnectStaysUsable()
{
    xSimDevice device(xSimDevice::K765);
    QVERIFY2(device.start(xSimDevice::LinkPty), qPrintable(device.errorString()));
    device.setAnswering(false);
    tStubPages stubs;
    qSessionEngine* engine = nullptr;
    const QString path = device.hostPortName();
    xSerialPorts::Override ports([path] { return QList<xSerialPortRecord>{{path, path, QString(), false, 0, 0}}; },
                                 [&engine](const QString&) {
                                     return engine && engine->isOpen() ? xSerialPorts::State::InUse
                                                                       : xSerialPorts::State::Free;
                                 });
    auto window = build();
    engine = window->sessionEngine();
    Bar* bar = window->sessionConnection();
    tBusLog bus(*window);
    tConnectBar(*bar, device, xSimDevice::LinkPty);
    QTRY_COMPARE(bar->connectButton()->text(), QStringLiteral("Disconnect"));

    // The row is disabled while connected; a rate change of the detection or
    // a rebuild of the list still runs the trial open.
    QTRY_VERIFY(!bar->serialRow()->isEnabled());
    bar->baudList()->setCurrentIndex(2);
    QVERIFY(bar->connectButton()->isEnabled());
    bar->onRefreshPortList();
    QCOMPARE(entries(bar->portList()), QStringList{path + " [VID:0000, PID:0000] - IN USE"});
    QVERIFY(bar->connectButton()->isEnabled());

    bar->connectButton()->click();
    QTRY_VERIFY(!engine->isOpen());
    QTRY_COMPARE(entries(bar->portList()), QStringList{path + " [VID:0000, PID:0000]"}); // rebuilt on the disconnection
    QCOMPARE(bar->connectButton()->text(), QStringLiteral("   Connect"));
}

void tst_qwSessionConnection::sentencesGoOutInOrderAndOnlyWhileOpen_data()
{
    QTest::addColumn<int>("link");
    QTest::newRow("pty") << int(xSimDevice::LinkPty);
    QTest::newRow("tcp") << int(xSimDevice::LinkTcp);
}

void tst_qwSessionConnection::sentencesGoOutInOrderAndOnlyWhileOpen()
{
    QFETCH(int, link);
    tRig rig(xSimDevice::K765);
    QVERIFY(setUp(rig, link, false));
    xSimDevice& device = rig.device;
    MainWindow* window = rig.window.get();
    Bar* bar = rig.bar;
    tBusLog& bus = *rig.bus;
    bar->queryVerBox()->setChecked(false);
    const auto outcomes = [&] {
        QStringList out;
        for (const QVariant& v : bus.payloads(xMsg::Session_DataTransmit_Outcome)) {
            const xTxOutcome o = v.value<xTxOutcome>();
            out << QStringLiteral("%1 %2 %3").arg(o.item.id).arg(o.result).arg(o.reason);
        }
        return out;
    };

    // Sent while closed: refused at once, never written, not even after the open.
    const xTxItem early = xTxItem::make(QStringLiteral("test"), "$PZRN,EARLY\r\n");
    emit window->signal_Msg(xMsg::Send_NMEA0183_Data, QVariant::fromValue(early));
    QTRY_COMPARE(outcomes(), QStringList{QStringLiteral("%1 2 not connected").arg(early.id)});

    tConnectBar(*bar, device, link);
    QTRY_VERIFY(device.isHostConnected() && bus.count(xMsg::Session_Connected) == 1);
    // Sentences and raw bytes share one road: they leave in the order sent.
    // The long one (a line, no sentence: those are held to 82 characters) is
    // written in pieces on a busy link; what follows waits.
    const xTxItem first = xTxItem::make(QStringLiteral("test"), "$PZRN,FIRST\r\n");
    const xTxItem raw = xTxItem::make(QStringLiteral("test"), "RAW\r\n", true);
    const xTxItem second = xTxItem::make(QStringLiteral("test"), "SECOND," + QByteArray(3000, 'x') + "\r\n");
    emit window->signal_Msg(xMsg::Send_NMEA0183_Data, QVariant::fromValue(first));
    emit window->signal_Msg(xMsg::Session_DataTransmit_RawData, QVariant::fromValue(raw));
    emit window->signal_Msg(xMsg::Send_NMEA0183_Data_WithoutPromptInConsole, QVariant::fromValue(second));
    QVERIFY(device.waitForReceived(3));
    QCOMPARE(device.received(), (QByteArrayList{first.bytes, raw.bytes, second.bytes}));
    QTRY_COMPARE(outcomes().mid(1), (QStringList{QStringLiteral("%1 0 ").arg(first.id), QStringLiteral("%1 0 ").arg(raw.id),
                                                QStringLiteral("%1 0 ").arg(second.id)}));
    QCOMPARE(window->sessionEngine()->txPending(), 0);
}

void tst_qwSessionConnection::rawBytesBothWaysOnlyWhileAsked_data()
{
    sentencesGoOutInOrderAndOnlyWhileOpen_data();
}

// All 256 byte values go out unchanged, in turn with sentences, and come in
// unchanged as Session_DataReceive_RawData only between a receiver's request
// and its release; another receiver's release does not end a request.
void tst_qwSessionConnection::rawBytesBothWaysOnlyWhileAsked()
{
    QFETCH(int, link);
    tRig rig(xSimDevice::K765);
    QVERIFY(setUpOpen(rig, link));
    xSimDevice& device = rig.device;
    MainWindow* window = rig.window.get();
    Bar* bar = rig.bar;
    tBusLog& bus = *rig.bus;

    QByteArray all;
    for (int v = 0; v < 256; ++v)
        all.append(char(v));
    all.append('\n'); // the device records lines
    const QByteArray before = "$PZRN,BEFORE\r\n";
    const QByteArray after = "$PZRN,AFTER\r\n";
    emit window->signal_Msg(xMsg::Send_NMEA0183_Data, QString::fromLatin1(before));
    emit window->signal_Msg(xMsg::Session_DataTransmit_RawData, all);
    emit window->signal_Msg(xMsg::Send_NMEA0183_Data, QString::fromLatin1(after));
    QTRY_VERIFY(!device.received().isEmpty() && device.received().last() == after);
    QCOMPARE(device.received().join(), before + all + after);

    const auto rawIn = [&bus] {
        QByteArray got;
        for (const QVariant& v : bus.payloads(xMsg::Session_DataReceive_RawData))
            got += v.toByteArray();
        return got;
    };
    const auto ask = [window](const char* who, bool on) {
        emit window->signal_Msg(xMsg::Update_SessionRawData, QVariantList{QString::fromLatin1(who), on});
    };
    // What came in raw while the device sent every byte value and a marker
    // line; the marker's line proves the bytes were read.
    const auto roundTrip = [&](const QByteArray& marker) -> QByteArray {
        bus.clear();
        device.sendRaw(all + marker);
        if (!QTest::qWaitFor([&] {
                return bus.count(xMsg::Session_DataReceive) > 0 &&
                       bus.payloads(xMsg::Session_DataReceive).last().toByteArray() == marker;
            }, 10000))
            return "marker line never came";
        // A read's raw bytes go on the bus ahead of its lines.
        return rawIn();
    };

    QVERIFY(roundTrip("$NONE*00\r\n").isEmpty()); // nobody asked
    ask("probe", true);
    ask("upgrade", true);
    QTRY_COMPARE(bar->rawReceiverCount(), 2);
    QCOMPARE(roundTrip("$ONE*00\r\n"), all + "$ONE*00\r\n");
    ask("probe", false);
    QTRY_COMPARE(bar->rawReceiverCount(), 1);
    QCOMPARE(roundTrip("$TWO*00\r\n"), all + "$TWO*00\r\n");
    ask("upgrade", false);
    emit window->signal_Msg(xMsg::Update_SessionRawData, QStringLiteral("malformed"));
    QTRY_COMPARE(bar->rawReceiverCount(), 0);
    QVERIFY(roundTrip("$OFF*00\r\n").isEmpty());
}

void tst_qwSessionConnection::bridgeModeRelaysEachLineTwice_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("atCommands");
    QTest::newRow("bridge on") << 1 << 1;
    QTest::newRow("bridge off") << 0 << 0;
}

void tst_qwSessionConnection::bridgeModeRelaysEachLineTwice()
{
    QFETCH(int, mode);
    QFETCH(int, atCommands);
    tRig rig(xSimDevice::K765);
    QVERIFY(setUpOpen(rig, xSimDevice::LinkTcp));
    xSimDevice& device = rig.device;
    MainWindow* window = rig.window.get();
    tBusLog& bus = *rig.bus;

    emit window->signal_Msg(xMsg::Set_WiFi_BridgeMode, mode);
    QTRY_COMPARE(C::isWiFiBridgetMode(), mode != 0);
    bus.clear();
    device.sendRaw("+UMLA:1,D4CA6E000001\r\n");
    QTRY_COMPARE(bus.count(xMsg::Session_DataReceive), 1);
    QTRY_COMPARE(bus.count(xMsg::Update_AT_Command), atCommands); // announced after the line
    // And no second one: a later line and its announcement come behind it.
    device.sendRaw("+UMLA:2,D4CA6E000002\r\n");
    QTRY_COMPARE(bus.count(xMsg::Session_DataReceive), 2);
    QTRY_COMPARE(bus.count(xMsg::Update_AT_Command), 2 * atCommands);
    QCOMPARE(bus.payloads(xMsg::Session_DataReceive).first().toByteArray(), QByteArray("+UMLA:1,D4CA6E000001\r\n"));
    if (atCommands)
        QCOMPARE(bus.payloads(xMsg::Update_AT_Command),
                 (QList<QVariant>{QByteArray("+UMLA:1,D4CA6E000001\r\n"), QByteArray("+UMLA:2,D4CA6E000002\r\n")}));
}

void tst_qwSessionConnection::passphraseRepliesAreMaskedUntilAnswered_data()
{
    // Steps: "out:<line>" written to the device, "in:<line>" sent by it,
    // "bridge:<mode>", "reconnect", "raw:off" (the raw receiver leaves).
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("received"); // Session_DataReceive, in order
    QTest::addColumn<bool>("rawFlows");        // raw bytes reach a receiver afterwards

    const QString query = QStringLiteral("out:AT+PSK=?");
    const QString reply = QStringLiteral("in:+ok=0,Harbour pw 1");
    const QString masked = QStringLiteral("+ok=0,[masked]");
    QTest::newRow("answered") << QStringList{"bridge:1", query, reply} << QStringList{masked} << true;
    QTest::newRow("late-after-another-command")
        << QStringList{"bridge:1", query, "out:AT+APCHAN=?", "in:+ok=6", reply} << QStringList{"+ok=6", masked}
        << true;
    QTest::newRow("late-after-bridge-off") << QStringList{"bridge:1", query, "bridge:0", reply} << QStringList{masked}
                                           << true;
    // A NINA module keeps its passphrase to itself (tag 8 is never listed):
    // a reply naming one is masked on the line road all the same.
    QTest::newRow("nina-late-after-bridge-off")
        << QStringList{"raw:off", "bridge:1", "out:AT+UWAPC=0", "bridge:0", "in:+UWAPC:0,8,\"Harbour pw 1\""}
        << QStringList{"+UWAPC:0,8,[masked]"} << false;
    QTest::newRow("typed-lower-case") << QStringList{"bridge:1", "out:at+psk=?", reply} << QStringList{masked} << true;
    QTest::newRow("each-query-one-reply")
        << QStringList{"bridge:1", query, query, reply, "in:+ok=0,Quay pw 22", "in:+ok=1,Quay"}
        << QStringList{masked, masked, "+ok=1,Quay"} << true;
    QTest::newRow("ssid-alike-without-query") << QStringList{"bridge:1", "out:AT+APSSID=?", "in:+ok=1,Quay"}
                                              << QStringList{"+ok=1,Quay"} << true;
    // Only the passphrase reply has the form "+ok=0,...": masked with no
    // query before it.
    QTest::newRow("reply-shape-without-query") << QStringList{"bridge:1", "out:AT+APSSID=?", reply}
                                               << QStringList{masked} << true;
    QTest::newRow("setting-awaits-no-passphrase")
        << QStringList{"bridge:1", "out:AT+PSK=0,Harbour pw 1", "in:+ok", "in:+ok=1,Quay"}
        << QStringList{"+ok", "+ok=1,Quay"} << true;
    QTest::newRow("unanswered-query-holds-raw-bytes") << QStringList{"bridge:1", query, "bridge:0"} << QStringList{}
                                                      << false;
    QTest::newRow("link-end-clears") << QStringList{"bridge:1", query, "reconnect", "bridge:1", "in:+ok=1,Quay"}
                                     << QStringList{"+ok=1,Quay"} << true;
}

// A ConJing module answers a passphrase query with "+ok=0,<passphrase>",
// possibly after later commands went out or the bridge was switched off:
// the link masks each such reply once per query it wrote, on the line road
// (Session_DataReceive, Update_AT_Command) and by withholding raw bytes. A
// NINA passphrase reply is masked by its keyword, also after the bridge.
void tst_qwSessionConnection::passphraseRepliesAreMaskedUntilAnswered()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, received);
    QFETCH(bool, rawFlows);
    tRig rig(xSimDevice::K765);
    QVERIFY(setUpOpen(rig, xSimDevice::LinkTcp));
    xSimDevice& device = rig.device;
    MainWindow* window = rig.window.get();
    Bar* bar = rig.bar;
    tBusLog& bus = *rig.bus;
    emit window->signal_Msg(xMsg::Update_SessionRawData, QVariantList{QStringLiteral("probe"), true});
    QTRY_COMPARE(bar->rawReceiverCount(), 1);
    bus.clear();

    int lines = 0;
    for (const QString& step : steps) {
        const QString arg = step.section(':', 1);
        if (step.startsWith("out:")) {
            const int before = device.received().size();
            emit window->signal_Msg(xMsg::Send_NMEA0183_Data, arg + "\r\n");
            QVERIFY(device.waitForReceived(before + 1));
        } else if (step.startsWith("in:")) {
            device.sendRaw(arg.toLatin1() + "\r\n");
            ++lines;
            QTRY_COMPARE(bus.count(xMsg::Session_DataReceive), lines);
        } else if (step.startsWith("bridge:")) {
            emit window->signal_Msg(xMsg::Set_WiFi_BridgeMode, arg.toInt());
            QTRY_COMPARE(C::isWiFiBridgetMode(), arg.toInt() != 0);
        } else if (step == "raw:off") {
            emit window->signal_Msg(xMsg::Update_SessionRawData, QVariantList{QStringLiteral("probe"), false});
            QTRY_COMPARE(bar->rawReceiverCount(), 0);
        } else if (step == "reconnect") {
            bar->connectButton()->click();
            QTRY_VERIFY(bus.count(xMsg::Session_Disconnected) == 1);
            QTRY_VERIFY(!window->sessionEngine()->isOpen());
            QTRY_COMPARE(bar->connectButton()->text(), QStringLiteral("   Connect"));
            tConnectBar(*bar, device, xSimDevice::LinkTcp);
            QTRY_VERIFY_WITH_TIMEOUT(device.isHostConnected() && window->sessionEngine()->isOpen(), 10000);
        }
    }
    QStringList got;
    for (const QVariant& v : bus.payloads(xMsg::Session_DataReceive))
        got << QString::fromLatin1(v.toByteArray()).trimmed();
    QCOMPARE(got, received);
    for (int msg : {xMsg::Session_DataReceive, xMsg::Update_AT_Command, xMsg::Session_DataReceive_RawData})
        for (const QVariant& v : bus.payloads(msg))
            QVERIFY2(!v.toByteArray().contains("pw"), qPrintable(QString::fromLatin1(v.toByteArray())));

    // Raw bytes flow again once no passphrase reply is due and the bridge is off.
    emit window->signal_Msg(xMsg::Set_WiFi_BridgeMode, 0);
    bus.clear();
    device.sendRaw("$PZRN,RAW*00\r\n");
    QTRY_COMPARE(bus.count(xMsg::Session_DataReceive), 1);
    // A read's raw bytes go on the bus ahead of its lines.
    QCOMPARE(bus.count(xMsg::Session_DataReceive_RawData) > 0, rawFlows);
}

// Real intervals: the detection's pace is what the user sees.
void tst_qwSessionConnection::autoDetectFindsTheDeviceRate()
{
    tRig rig(xSimDevice::T573);
    QVERIFY(setUp(rig, xSimDevice::LinkPty, true));
    xSimDevice& device = rig.device;
    device.setBaudRate(38400);
    MainWindow* window = rig.window.get();
    Bar* bar = rig.bar;
    QElapsedTimer clock;
    qint64 openedAt = -1;
    QList<int> ratesOpened;
    connect(window->messageCenter(), &qMessageCenter::signal_SendMsgObject2, this, [&](int msg, const QVariant&) {
        if (msg != xMsg::Session_Connected || openedAt >= 0)
            return;
        ratesOpened << bar->getBaudrate();
        if (ratesOpened.last() == 38400)
            openedAt = clock.elapsed();
    });

    bar->refreshSerialPortDisp(bar->portList(), device.hostPortName());
    bar->baudList()->setCurrentIndex(0); // "Auto detect"
    clock.start();
    bar->connectButton()->click();
    QTRY_VERIFY(bar->isDetecting()); // on the click's Session_Connect, one hop later
    QVERIFY(!window->sessionEngine()->isOpen()); // nothing opens at once

    QTRY_VERIFY_WITH_TIMEOUT(!bar->isDetecting(), 30000);
    QVERIFY(window->sessionEngine()->isOpen());
    QCOMPARE(bar->baudList()->currentText(), QStringLiteral("38400-bps"));
    QCOMPARE(device.hostBaudRate(), 38400);
    // 115200 and 57600 are tried first and take two seconds each after the
    // first idle tick; how much longer a loaded machine takes is not the pace.
    QCOMPARE(ratesOpened, (QList<int>{115200, 57600, 38400}));
    QVERIFY2(openedAt >= 4000, qPrintable(QString::number(openedAt)));
    QVERIFY(bar->connectButton()->text() == QStringLiteral("Disconnect"));
    QTest::qWait(1200); // past the next detection tick, were it still going: nothing follows it
    QVERIFY(window->sessionEngine()->isOpen());
    QCOMPARE(bar->baudList()->currentText(), QStringLiteral("38400-bps"));
}

void tst_qwSessionConnection::autoDetectOfASilentDevice_data()
{
    QTest::addColumn<bool>("userDisconnects");
    QTest::newRow("every rate tried") << false;
    QTest::newRow("the user disconnects at the first rate") << true;
}

void tst_qwSessionConnection::autoDetectOfASilentDevice()
{
    QFETCH(bool, userDisconnects);
    // Where the user acts at a given rate, the test takes the detection's
    // steps itself: a loaded machine's open can outlast any period.
    tIntervals fast(Bar::Intervals{userDisconnects ? kNeverMs : 100, 1000, 2000, 1000});
    tRig rig(xSimDevice::T573);
    QVERIFY(setUp(rig, xSimDevice::LinkPty, false));
    xModalAnswers modal;
    xSimDevice& device = rig.device;
    MainWindow* window = rig.window.get();
    Bar* bar = rig.bar;
    tBusLog& bus = *rig.bus;
    const qSessionEngine* engine = window->sessionEngine();
    bar->refreshSerialPortDisp(bar->portList(), device.hostPortName());
    bar->baudList()->setCurrentIndex(0);
    bar->connectButton()->click();
    QTRY_VERIFY(bar->isDetecting());

    if (userDisconnects) {
        detectionSteps(*bar, 2); // idle, then the open at the first rate
        QTRY_COMPARE_WITH_TIMEOUT(bar->connectButton()->text(), QStringLiteral("Disconnect"), 10000);
        QCOMPARE(bar->baudList()->currentText(), QStringLiteral("115200-bps"));
        bar->connectButton()->click();
        QVERIFY(!bar->isDetecting());
        QTRY_VERIFY_WITH_TIMEOUT(!engine->isOpen(), 10000);
        const int connects = bus.count(xMsg::Session_Connect);
        detectionSteps(*bar, 5); // the steps of a whole rate change nothing now
        // A while for an open they would start: nothing follows one.
        QTest::qWait(100);
        QCOMPARE(bus.count(xMsg::Session_Connect), connects);
        QVERIFY(!engine->isOpen());
        QCOMPARE(bar->baudList()->currentText(), QStringLiteral("115200-bps"));
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!bar->isDetecting(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!engine->isOpen(), 10000);
    QTRY_COMPARE(bar->connectButton()->text(), QStringLiteral("   Connect"));
    // No rate passes for found: the list is back on "Auto detect".
    QCOMPARE(bar->baudList()->currentText(), QStringLiteral("Auto detect"));
    QCOMPARE(bus.count(xMsg::Session_Connect), 1 + 6); // the click, then one per rate
    // The detection does not end without a word, and the word stays until
    // the user answers it (a box that closes itself may go unread).
    QCOMPARE(modal.m_Boxes, QStringList{QStringLiteral("Auto detect: no device answered on %1 at any baud rate.")
                                            .arg(device.hostPortName())});
    QCOMPARE(m_Seam.m_Notices, QStringList());
}

// A lost link announces VER with the identity emptied; arriving once the next
// rate is open, it neither ends the detection nor the version query.
void tst_qwSessionConnection::anEmptiedIdentityIsNoAnswer()
{
    tIntervals fast(Bar::Intervals{kNeverMs, 300, 2000, 1000});
    tRig rig(xSimDevice::T573);
    QVERIFY(setUp(rig, xSimDevice::LinkPty, false));
    MainWindow* window = rig.window.get();
    Bar* bar = rig.bar;
    tBusLog& bus = *rig.bus;
    bar->refreshSerialPortDisp(bar->portList(), rig.device.hostPortName());
    bar->baudList()->setCurrentIndex(0);
    bar->connectButton()->click();
    QTRY_VERIFY(bar->isDetecting());
    detectionSteps(*bar, 2);
    QTRY_COMPARE_WITH_TIMEOUT(bar->connectButton()->text(), QStringLiteral("Disconnect"), 10000);

    xLinkEnd::forgetUnit(); // what a lost link leaves
    emit window->signal_Msg(xMsg::Update_Nmea0183_Formatter, QStringLiteral("VER"));
    // A marker behind it: once the bar has it, the VER was handled.
    emit window->signal_Msg(xMsg::Session_SetAutoReconnectEnabled, true);
    QTRY_VERIFY(bar->autoReconnectBox()->isChecked());
    QVERIFY(bar->isDetecting());
    const int queries = bus.count(xMsg::Query_Version);
    QTRY_VERIFY_WITH_TIMEOUT(bus.count(xMsg::Query_Version) > queries, 10000); // the query repeats
    detectionSteps(*bar, 3); // two waits for VER, then the next rate
    QCOMPARE(bar->baudList()->currentText(), QStringLiteral("57600-bps"));
    bar->connectButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!window->sessionEngine()->isOpen(), 10000);
}

// The open command goes to the engine directly, the close over the bus, whose
// batched delivery can hand the close to a busy engine first. A close asked
// for while an open is on its way waits for the open's result, and an open
// asked for meanwhile waits for that close: the last request is what holds.
void tst_qwSessionConnection::closeAskedWhileOpeningWins_data()
{
    QTest::addColumn<int>("link");
    QTest::addColumn<bool>("reopen"); // Session_Connect again after the close
    QTest::newRow("pty, closed") << int(xSimDevice::LinkPty) << false;
    QTest::newRow("pty, closed and opened again") << int(xSimDevice::LinkPty) << true;
    QTest::newRow("tcp, closed") << int(xSimDevice::LinkTcp) << false;
    QTest::newRow("tcp, closed and opened again") << int(xSimDevice::LinkTcp) << true;
}

void tst_qwSessionConnection::closeAskedWhileOpeningWins()
{
    QFETCH(int, link);
    QFETCH(bool, reopen);
    tRig rig(xSimDevice::K765);
    QVERIFY(setUp(rig, link, false));
    MainWindow* window = rig.window.get();
    Bar* bar = rig.bar;
    tBusLog& bus = *rig.bus;
    qSessionEngine* engine = window->sessionEngine();
    bar->queryVerBox()->setChecked(false);

    // The engine thread is held until every request is made.
    QSemaphore held;
    struct tRelease
    {
        QSemaphore& held;
        ~tRelease() { held.release(); }
    } release{held};
    xqThread::runLater(engine, [&held] { held.acquire(); });

    tConnectBar(*bar, rig.device, link);
    QTRY_COMPARE(bus.count(xMsg::Session_Connect), 1);
    emit window->signal_Msg(xMsg::Session_Diconnect, QVariant());
    QTRY_VERIFY(bar->isCloseWaiting()); // held back: the open is still on its way
    QCOMPARE(bus.count(xMsg::Session_Close), 0);
    if (reopen)
        emit window->signal_Msg(xMsg::Session_Connect, QVariant());
    QTRY_COMPARE(bus.count(xMsg::Session_Connect), reopen ? 2 : 1);
    held.release();

    // Whatever ran first on the engine thread, the link ends as last asked.
    QTRY_VERIFY_WITH_TIMEOUT(bus.count(xMsg::Session_Disconnected) >= 1, 10000);
    if (reopen) {
        QTRY_VERIFY_WITH_TIMEOUT(engine->isOpen() && bus.count(xMsg::Session_Connected) == 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(rig.device.isHostConnected(), 10000);
        QCOMPARE(bar->connectButton()->text(), QStringLiteral("Disconnect"));
        QVERIFY(C::isSessionConnected());
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!engine->isOpen(), 10000);
        QTRY_COMPARE(bar->connectButton()->text(), QStringLiteral("   Connect"));
        QCOMPARE(bus.count(xMsg::Session_Connected), 0);
        QVERIFY(!C::isSessionConnected());
    }
    QCOMPARE(bus.count(xMsg::Session_Close), 1);
    QVERIFY(m_Seam.m_Notices.isEmpty());
}

void tst_qwSessionConnection::replugReconnectsAndDropsWhatWaited_data()
{
    QTest::addColumn<bool>("userDisconnects");
    QTest::newRow("unplugged and plugged in") << false;
    QTest::newRow("user disconnects") << true;
}

// What waited for a link that went away is answered "not sent" and never
// reaches the device later, whether the user or the adapter ended the link;
// a lost link is opened again when the device comes back.
void tst_qwSessionConnection::replugReconnectsAndDropsWhatWaited()
{
    QFETCH(bool, userDisconnects);
    tRig rig(xSimDevice::K765);
    QVERIFY(setUp(rig, xSimDevice::LinkPty, false));
    xSimDevice& device = rig.device;
    MainWindow* window = rig.window.get();
    Bar* bar = rig.bar;
    tBusLog& bus = *rig.bus;
    bar->queryVerBox()->setChecked(false);
    bar->autoReconnectBox()->setChecked(true);
    bar->baudList()->setCurrentIndex(bar->baudList()->findData(4800)); // a slow line: the items wait
    tConnectBar(*bar, device, xSimDevice::LinkPty);
    QTRY_VERIFY(device.isHostConnected() && bus.count(xMsg::Session_Connected) == 1);

    // 3000 bytes (a line, no sentence: those are held to 82 characters) take
    // over six seconds at 4800 baud: both are still waiting.
    const xTxItem first = xTxItem::make(QStringLiteral("test"), "ONE," + QByteArray(3000, 'x') + "\r\n");
    const xTxItem second = xTxItem::make(QStringLiteral("test"), "$PZRN,TWO\r\n");
    emit window->signal_Msg(xMsg::Send_NMEA0183_Data, QVariant::fromValue(first));
    emit window->signal_Msg(xMsg::Send_NMEA0183_Data, QVariant::fromValue(second));
    QTRY_COMPARE(window->sessionEngine()->txPending(), 2);

    if (userDisconnects) {
        bar->connectButton()->click();
        QTRY_COMPARE(bus.count(xMsg::Session_Disconnected), 1);
    } else {
        device.dropLink(); // the adapter is pulled
        QTRY_VERIFY_WITH_TIMEOUT(bus.count(xMsg::Session_Disconnected) == 1, 10000);
        QVERIFY(!C::isSessionConnected());
        QCOMPARE(bar->connectButton()->text(), QStringLiteral("   Connect"));
    }
    QStringList answered;
    for (const QVariant& v : bus.payloads(xMsg::Session_DataTransmit_Outcome)) {
        const xTxOutcome o = v.value<xTxOutcome>();
        QVERIFY2(!o.isWritten(), qPrintable(o.item.text().left(20)));
        answered << QString::number(o.item.id);
    }
    QCOMPARE(answered, (QStringList{QString::number(first.id), QString::number(second.id)}));
    QCOMPARE(window->sessionEngine()->txPending(), 0);

    if (userDisconnects) {
        bar->connectButton()->click();
    } else {
        QElapsedTimer clock;
        clock.start();
        device.clearReceived();
        QVERIFY(device.replug());
        QTRY_VERIFY_WITH_TIMEOUT(bus.count(xMsg::Session_Connected) == 2, 10000);
        // Found at the first reconnection tick after its return.
        QVERIFY2(clock.elapsed() < 2000 + 3000, qPrintable(QString::number(clock.elapsed())));
    }
    QTRY_VERIFY_WITH_TIMEOUT(device.isHostConnected() && C::isSessionConnected(), 10000);
    // Nothing of before follows the new open: a marker sent now is the first line.
    device.clearReceived();
    const xTxItem marker = xTxItem::make(QStringLiteral("test"), "$PZRN,MARK\r\n");
    emit window->signal_Msg(xMsg::Send_NMEA0183_Data, QVariant::fromValue(marker));
    QVERIFY(device.waitForReceived(1));
    QCOMPARE(device.received(), QByteArrayList{marker.bytes});
}

QTEST_MAIN(tst_qwSessionConnection)
#include "tst_qwSessionConnection.moc"
