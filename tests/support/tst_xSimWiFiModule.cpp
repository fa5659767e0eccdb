/*
 * Drives the WiFi module bridge from end to end against a simulated device, and checks the
 * simulator's own answers. Tests that need a link call start(), which builds a device, fits a
 * module and opens the host on it. Most of them hand command lists to tBridgeRun, which pairs the
 * stage machine with hand-advanced timers, feeds the returned lines to the machine and the module
 * model, and collects results and masked logs. The model settings are static, so init() puts them
 * back before a test. The remaining tests call xSimWiFiModule::takeLine directly and compare the
 * bytes it emits.
 */
#include "core/xqSecretLine.h"
#include "core/xqWiFiStageTimers.h"
#include "model/wifi/tstStageTimers.h"
#include "nmea/xNmea0183_ex.h"
#include "support/xSimDevice.h"
#include "support/xSimHost.h"
#include "wifi/xWiFiStageMachine.h"
#include "wifi/xWiFi_Module_ConJing.h"
#include "wifi/xWiFi_Module_Define.h"
#include "wifi/xWiFi_Module_NINA.h"

#include <QtTest>

#include <memory>

// QTest data columns and QFETCH need the type known to Qt's meta-type system. The macro has to
// stand at global scope, ahead of the first use as a column type.
Q_DECLARE_METATYPE(xSimDevice::Link)

using M = xWiFiStageMachine;
using NINA = xWiFi_Module_NINA;
using CJ = xWiFi_Module_ConJing;

namespace {
const QByteArray kBridgeOn = QByteArray::fromStdString(M::bridgeOnSentence());
const QByteArray kBridgeOff = QByteArray::fromStdString(M::bridgeOffSentence());

// Lets the models' std::string lists be compared with QByteArrayList literals; order and
// duplicates are kept.
QByteArrayList toList(const std::vector<std::string>& lines)
{
    QByteArrayList out;
    for (const std::string& l : lines)
        out << QByteArray::fromStdString(l);
    return out;
}

// A module page's command runs, headless, over a real link to the simulated
// device: the machine's sends go out through the session engine, the lines
// that come back go through the machine and then to the module model, as the
// module pages hand them on. Each tick waits until everything sent has
// reached the device and everything it answered has come back, so the run
// does not depend on the machine's load.
class tBridgeRun
{
public:
    // The callbacks capture this, so a run must stay where it was built. It must also be the first
    // writer on its device: m_Written starts at 0 and is compared with the device's full received
    // count. Lines the host already holds are skipped by starting m_Seen behind them.
    tBridgeRun(xSimHost& host, xSimDevice& device, bool conJing)
        : m_Host(host), m_Device(device), m_ConJing(conJing),
          m_Machine(conJing ? M::conJingProfile() : M::ninaProfile(), m_Timers)
    {
        M::Callbacks c;
        // Raw lines count towards m_Written like commands do, otherwise settle() would wait for a
        // count that can't match.
        c.sendRaw = [this](const std::string& t) { return write(t, false); };
        c.sendCommand = [this](const std::string& t, bool secret) { return write(t, secret); };
        // As the pages' debug lines reach the log: through the masking rule.
        c.debug = [this](const std::string& t) { m_Debug << xqSecretLine::masked(QByteArray::fromStdString(t)); };
        // The ConJing model has to know which query is open to make sense of a reply, as the reply
        // "+ok=..." does not name its command. The NINA replies carry their command's name, so
        // that model gets no such notice.
        c.commandSent = [this](const std::string& t) { m_CJ.noteCommandSent(t); };
        // A query given up must be forgotten by the model too, or its late reply could be read as
        // the answer to a later one.
        c.commandGivenUp = [this](const std::string&) { m_CJ.noteCommandGivenUp(); };
        // The result is stored before the read-back starts, so a write run is m_Results[0] and its
        // read-back m_Results[1]. Starting the read here makes the timers active again, which
        // keeps the loop in run() going through both.
        c.runEnded = [this](const M::RunResult& r) {
            m_Results << r;
            if (r.outcome == M::RunResult::ReadBackDue)
                read();
        };
        m_Machine.setCallbacks(std::move(c));
        m_Seen = m_Host.m_Lines.size();
    }

    // Starts the full read list for the module kind. It serves both a test's own read and the
    // read-back after a write.
    void read()
    {
        start(M::ReadRun, m_ConJing ? CJ::readCommands() : NINA::readCommands());
    }

    // Replaces whatever was queued and starts a run. The command strings are already built when
    // they come in, so a model setting changed afterwards does not alter what is sent. The kind
    // matters beyond the label: a write run ends with ReadBackDue and so leads to a read.
    void start(int kind, const std::vector<std::string>& commands)
    {
        m_Machine.clearCommands();
        for (const std::string& c : commands)
            m_Machine.appendToSendBuffer(c);
        m_Machine.startSendCommandProc(kind, kind == M::WriteRun ? "Write" : "Read");
    }

    // Ticks until the run and its read-back are over; false when a wait failed.
    bool run(const std::function<void(int tick)>& each = {})
    {
        // Time moves only through advance(), one tick per pass, so stage delays and timeouts cost
        // no real waiting. The count limits the loop to 999 ticks.
        for (int t = 1; t < 1000 && m_Timers.isActive(); ++t) {
            m_Timers.advance(m_Machine);
            if (!settle())
                return false;
            // Called after the tick's lines were handed on; whatever the callback makes the device
            // send is picked up by the next tick's settle().
            if (each)
                each(t);
        }
        return true;
    }

    // Waits for the link to go quiet, then hands every new line on.
    bool settle()
    {
        for (;;) {
            const bool quiet = QTest::qWaitFor(
                [&] {
                    const xSimWiFiModule* module = m_Device.wifiModule();
                    // Quiet means that the device has received as many lines as were written, the
                    // host holds as many as the device sent, and no module restart is pending. The
                    // restart counts because the module may still have output to come although
                    // both line counts match.
                    return m_Device.received().size() == m_Written && m_Host.m_Lines.size() == m_Device.sentLineCount()
                           && !(module && module->isRestarting());
                },
                10000);
            // After ten seconds without quiet the run gives up, which the tests see as a failed
            // run.
            if (!quiet)
                return false;
            // Handing a line to the machine can make it write the next command, so the link is
            // checked again until a quiet spell brings no new line. Returning after the first
            // batch would let the next tick start with answers still on their way.
            if (m_Seen == m_Host.m_Lines.size())
                return true;
            while (m_Seen < m_Host.m_Lines.size())
                take(m_Host.m_Lines[m_Seen++]);
        }
    }

    // Takes one received line through the masked console view, the stage machine and then the
    // model, in that order.
    void take(const QByteArray& bytes)
    {
        const std::string line = bytes.toStdString();
        // The open query is looked up before the machine sees the line, because the machine's
        // callbacks change it in m_CJ. A ConJing passphrase reply has no marking of its own, so
        // only the open query tells that the line must be masked.
        const bool pskReply = m_ConJing && m_CJ.m_AT_Keyword == "PSK";
        m_Shown << xqSecretLine::masked(bytes, pskReply ? xqSecretLine::Context::PassphraseReplyDue
                                                        : xqSecretLine::Context::Plain);
        const M::LineClass kind = m_Machine.process_AT_Command(line);
        // These classes carry nothing for the model. What is left goes on to the model of the
        // module kind in use.
        if (kind == M::LineEmpty || kind == M::LineData || kind == M::LinePrompt || kind == M::LineNoLine)
            return;
        if (m_ConJing) {
            m_CJ.readLine(line);
            return;
        }
        // The version line is offered separately, ahead of the reply parser, whose return value
        // decides only about the scan list.
        NINA::readVersionLine(line);
        int row = -1;
        // Scan reports come one line at a time, so the list is filtered again after each accepted
        // UWSCAN line. This keeps one row per SSID even when an access point is reported more than
        // once.
        if (m_NINA.readReplyLine(line) && m_NINA.m_AT_Keyword == "UWSCAN")
            m_NINA.filterScanList(row);
    }

    // Sends exactly one line per call; text holding two lines would upset the count that settle()
    // relies on. The count goes up before the write, and so the first id is 1.
    uint64_t write(const std::string& text, bool secret)
    {
        if (secret)
            m_Secret << QByteArray::fromStdString(text);
        ++m_Written;
        m_Host.write(QByteArray::fromStdString(text));
        return uint64_t(m_Written); // an id: 0 would say the line was refused
    }

    // Host and device are borrowed from the test and must outlive the run.
    xSimHost& m_Host;
    xSimDevice& m_Device;
    bool m_ConJing;
    // Declared ahead of m_Machine, which is given a reference to it in the constructor; members
    // are initialised in declaration order.
    tStageTimers m_Timers;
    M m_Machine;
    NINA m_NINA;
    CJ m_CJ;
    // Lines written so far, raw and command alike; settle() expects the device's received count to
    // reach it.
    int m_Written = 0;
    // Index in the host's line list of the next line to hand on. It moves forward before take()
    // runs, so a line is handed on once.
    int m_Seen = 0;
    QList<M::RunResult> m_Results;
    QByteArrayList m_Debug;
    QByteArrayList m_Shown;  // received lines as a console would show them
    QByteArrayList m_Secret; // lines sent as secret
};

// The NINA settings are static and would carry over from one test to the next. Several tests rely
// on these values, for example port 3333 staying in place when reads fail.
void ninaDefaults()
{
    NINA::setApSsid("RIZ-ErAz");
    NINA::setApPassphrase({});
    NINA::setChangePassphraseFlag(false);
    NINA::setApChannel(1);
    NINA::setPort(3333);
    NINA::setStatusFlag(1);
    NINA::setFirmwareVersion({});
    NINA::setApMacNumber({});
    NINA::setConnectStatus(0);
    NINA::setClientAuthentication(0);
}

// Does the same for the ConJing settings. The empty connect SSID and the default AP SSID are what
// the late-reply test expects to find untouched.
void conJingDefaults()
{
    CJ::setApSsid("RIZ-ErAz");
    CJ::setApPassphrase({});
    CJ::setApPassphraseEntered(false);
    CJ::setEnablePassphraseFlag(false);
    CJ::setApChannel(1);
    CJ::setStatusFlag(true);
    CJ::setConnectSsid({});
    CJ::setFirmwareVersion({});
}
} // namespace

// Test slots for the bridge, for both module kinds over it, and for the simulated module alone.
// QTest calls init() and cleanup() around each test function and data row; a test that needs a
// second device calls them itself in between.
class tst_xSimWiFiModule : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void bridgeOnAndOff_data();
    void bridgeOnAndOff();
    void lineEndsAndPrompts();
    void bridgeNeedsAModule();
    void ninaReadFillsTheModel_data();
    void ninaReadFillsTheModel();
    void ninaFailedLinesAreReported();
    void ninaProgramKeepsItsSettings_data();
    void ninaProgramKeepsItsSettings();
    void ninaJoinsAnAccessPoint();
    void conJingWriteAndReadBack_data();
    void conJingWriteAndReadBack();
    void conJingLateReplyChangesNothing();
    void answersAsScheduled_data();
    void answersAsScheduled();
    void ninaReadInRealTime();
    void ninaSpeaksAsInTheField_data();
    void ninaSpeaksAsInTheField();
    void ninaKeepsEachConfiguration_data();
    void ninaKeepsEachConfiguration();

private:
    // Returns false when the device or the host can't open the link, so callers wrap it in QVERIFY
    // to stop there.
    bool start(xSimDevice::Link link, xSimWiFiModule::Kind kind = xSimWiFiModule::NINA,
               xSimDevice::Product product = xSimDevice::K765);
    void addLinkRows();

    std::unique_ptr<xSimDevice> m_Device;
    // Declared after the device and therefore destroyed before it, the same order as in cleanup().
    std::unique_ptr<xSimHost> m_Host;
};

// The host is created here but opened in start(), as the device does not exist until a test has
// chosen its link, product and module.
void tst_xSimWiFiModule::init()
{
    m_Host = std::make_unique<xSimHost>();
    ninaDefaults();
    conJingDefaults();
    NINA::setPassphraseKey("test key");
}

void tst_xSimWiFiModule::cleanup()
{
    // The host goes first, since it was opened on the device and the device should still exist
    // while the host closes.
    m_Host.reset();
    m_Device.reset();
}

bool tst_xSimWiFiModule::start(xSimDevice::Link link, xSimWiFiModule::Kind kind, xSimDevice::Product product)
{
    m_Device = std::make_unique<xSimDevice>(product);
    // A T573 asked for with the default NINA kind stays without a module, which is how
    // bridgeNeedsAModule() gets its bare device. A ConJing module is fitted whatever the product.
    if (product == xSimDevice::K765 || kind == xSimWiFiModule::ConJing)
        m_Device->fitWiFiModule(kind);
    // A restart then takes no set time, so runs that restart the module need not wait for it.
    if (m_Device->wifiModule())
        m_Device->wifiModule()->setRestartMs(0);
    if (!m_Device->start(link)) {
        qWarning() << m_Device->errorString();
        return false;
    }
    return m_Host->open(*m_Device);
}

// Runs a test once over a pseudo-terminal and once over TCP. The column name has to match the
// QFETCH variable "link".
void tst_xSimWiFiModule::addLinkRows()
{
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::newRow("pty") << xSimDevice::LinkPty;
    QTest::newRow("tcp") << xSimDevice::LinkTcp;
}

void tst_xSimWiFiModule::bridgeOnAndOff_data()
{
    addLinkRows();
}

void tst_xSimWiFiModule::bridgeOnAndOff()
{
    QFETCH(xSimDevice::Link, link);
    QVERIFY(start(link));
    m_Device->startStreaming(50);
    QVERIFY(m_Host->waitForLines(7).size() >= 7); // NMEA flows

    m_Host->write(kBridgeOn);
    QTRY_VERIFY(m_Host->m_Lines.contains("OK\r\n"));
    QVERIFY(m_Device->isBridged());
    // The device's own output stops while the module has the line; what it
    // streamed before has all come.
    QTRY_COMPARE(m_Host->m_Lines.size(), m_Device->sentLineCount());
    // From here on new lines are addressed relative to seen. This works because the check above
    // waited until streaming had drained; a late NMEA line would otherwise be counted among the
    // module's five answer lines.
    int seen = m_Host->m_Lines.size();
    m_Host->write("AT+UWSSTAT\r\n");
    const QByteArrayList status = m_Host->waitForLines(seen + 5).mid(seen);
    QCOMPARE(status, (QByteArrayList{"+UWSSTAT:0,\"\"\r\n", "+UWSSTAT:1,000000000000\r\n", "+UWSSTAT:2,0\r\n",
                                     "+UWSSTAT:3,0\r\n", "OK\r\n"}));

    // A NMEA query is just another line for the module.
    seen = m_Host->m_Lines.size();
    m_Host->write("$AIAIQ,VER*3C\r\n");
    QCOMPARE(m_Host->waitForLines(seen + 1).mid(seen), QByteArrayList{"ERROR\r\n"});

    m_Host->write(kBridgeOff);
    QTRY_VERIFY(!m_Device->isBridged());
    // Index seen holds the ERROR from the step before, so seen + 1 is the first line after the
    // bridge closed.
    QTRY_VERIFY(m_Host->m_Lines.size() > seen + 1);
    QVERIFY(m_Host->m_Lines[seen + 1].startsWith("$GPRMC")); // NMEA resumes at once
    m_Device->stopStreaming();
    QTRY_COMPARE(m_Host->m_Lines.size(), m_Device->sentLineCount()); // what it streamed has all come
    seen = m_Host->m_Lines.size();
    // With the bridge closed the AT line gets no answer. The version query sent behind it proves
    // this without a timed wait: its reply is the very next line.
    m_Host->write("AT+UWSSTAT\r\n");
    m_Host->write("$AIAIQ,VER*3C\r\n");
    QCOMPARE(m_Host->waitForLines(seen + 1).mid(seen), QByteArrayList{m_Device->verSentence()});
    // The module saw the two lines sent while bridged and nothing else: neither the bridge
    // sentences nor the AT line sent after closing.
    QCOMPARE(m_Device->wifiModule()->commands(), (QByteArrayList{"AT+UWSSTAT", "$AIAIQ,VER*3C"}));
}

void tst_xSimWiFiModule::lineEndsAndPrompts()
{
    QVERIFY(start(xSimDevice::LinkPty));
    m_Host->write(kBridgeOn);
    m_Host->write("AT+UWCFG=0\n"); // NINA takes CR LF only
    m_Host->write("AT+UWCFG=0\r\n");
    // The first OK confirms the bridge and ERROR answers the line that ended in LF alone. The last
    // two lines belong to the accepted query.
    QCOMPARE(m_Host->waitForLines(4), (QByteArrayList{"OK\r\n", "ERROR\r\n", "+UWCFG:0,1\r\n", "OK\r\n"}));
    m_Device->wifiModule()->sendLinkDown();
    // The module sends this line unasked. value(4) gives an empty array if it does not come, so
    // the comparison fails instead of reading past the list.
    QCOMPARE(m_Host->waitForLines(5).value(4), QByteArray("+UUWLD:0,4\r\n"));

    // The second half needs another module kind, so the fixture is rebuilt by hand, with the
    // static settings reset as well.
    cleanup();
    init();
    QVERIFY(start(xSimDevice::LinkPty, xSimWiFiModule::ConJing));
    m_Host->write(kBridgeOn);
    m_Host->write("AT+WLANEN=?\r\n"); // ConJing takes LF only
    m_Host->write("AT+WLANEN=?\n");
    // The query ended by CR LF gets the error code; the one ended by LF gets its value and then
    // the prompt as a line of its own. The module's own lines end in CR LF although it does not
    // accept that ending.
    QCOMPARE(m_Host->waitForLines(4), (QByteArrayList{"+ok\r\n", "+ERR=-1\r\n", "+ok=1\r\n", "<+ok>\r\n"}));
}

void tst_xSimWiFiModule::bridgeNeedsAModule()
{
    // A T573 has no module; a K765 that ignores the sentence never confirms.
    QVERIFY(start(xSimDevice::LinkTcp, xSimWiFiModule::NINA, xSimDevice::T573));
    m_Host->write(kBridgeOn);
    m_Host->write("$AIAIQ,VER*3C\r\n");
    // The version reply being the first line shows that the bridge sentence brought no answer,
    // since a confirmation would have come ahead of it.
    QCOMPARE(m_Host->waitForLines(1), QByteArrayList{m_Device->verSentence()});
    QVERIFY(!m_Device->isBridged());

    cleanup();
    init();
    QVERIFY(start(xSimDevice::LinkTcp));
    m_Device->setBridging(false);
    m_Host->write(kBridgeOn);
    m_Host->write("$AIAIQ,VER*3C\r\n");
    QCOMPARE(m_Host->waitForLines(1), QByteArrayList{m_Device->verSentence()});
}

void tst_xSimWiFiModule::ninaReadFillsTheModel_data()
{
    addLinkRows();
}

void tst_xSimWiFiModule::ninaReadFillsTheModel()
{
    QFETCH(xSimDevice::Link, link);
    QVERIFY(start(link));
    xSimWiFiModule& module = *m_Device->wifiModule();
    // Setting names follow the command's numbers: "ap.2" is what AT+UWAPC=0,2 reads, here the
    // SSID, and "ap.4" is the channel.
    module.setSetting("ap.2", "Quay 9");
    module.setSetting("ap.4", "11");
    module.setSetting("port", "2000");
    tBridgeRun run(*m_Host, *m_Device, false);
    run.read();
    QVERIFY(run.run());

    QCOMPARE(run.m_Results.size(), 1);
    QCOMPARE(run.m_Results[0].outcome, M::RunResult::Finished);
    // All ten queries count as sent. The check at the end that the device received ten lines
    // starting with "AT" shows that none was sent twice.
    QCOMPARE(run.m_Results[0].sent, 10);
    QCOMPARE(run.m_Results[0].failed, 0);
    QCOMPARE(QByteArray::fromStdString(NINA::apSsid()), QByteArray("Quay 9"));
    QCOMPARE(NINA::apChannel(), uint8_t(11));
    QCOMPARE(NINA::port(), uint16_t(2000));
    QCOMPARE(NINA::statusFlag(), 1);
    QCOMPARE(QByteArray::fromStdString(NINA::apMac()), QByteArray("D4:CA:6E:12:34:56"));
    QCOMPARE(QByteArray::fromStdString(NINA::firmwareVersion()), QByteArray(xSimWiFiModule::NinaVersion));
    // One row per SSID, the strongest report kept.
    QCOMPARE(toList(run.m_NINA.m_Scan_SSID),
             (QByteArrayList{"\"Harbour Net\"", "\"Dock 7\"", "\"TOKYO_NET\"", "\"Quay Old\""}));
    // The scan lists run in parallel: row 0 is "Harbour Net" with this first BSSID and security 3,
    // which ninaJoinsAnAccessPoint() relies on when it selects row 0.
    QCOMPARE(toList(run.m_NINA.m_Scan_BSSID),
             (QByteArrayList{"04F0214D5A11", "04F0214D5A22", "04F0214D5A44", "04F0214D5A55"}));
    QCOMPARE(toList(run.m_NINA.m_Scan_Security), (QByteArrayList{"3", "0", "3", "2"}));
    // The device is back in data mode, with nothing left unanswered.
    QVERIFY(!m_Device->isBridged());
    QCOMPARE(run.m_Machine.moduleMode(), int(M::DataMode));
    QCOMPARE(m_Device->receivedStartingWith("AT").size(), 10);
}

void tst_xSimWiFiModule::ninaFailedLinesAreReported()
{
    QVERIFY(start(xSimDevice::LinkPty));
    // One command is refused and the next gets no reply at all. Both count as failed, and the run
    // still goes through all ten commands.
    m_Device->wifiModule()->setReply("AT+UDSC=1", {"ERROR"});
    m_Device->wifiModule()->setReply("AT+UWCFG=0", {});
    tBridgeRun run(*m_Host, *m_Device, false);
    run.read();
    QVERIFY(run.run());
    QCOMPARE(run.m_Results.size(), 1);
    QCOMPARE(QString::fromStdString(run.m_Results[0].failureText()), QString("2 of 10 commands failed"));
    // The port keeps the value from ninaDefaults().
    QCOMPARE(NINA::port(), uint16_t(3333));
}

void tst_xSimWiFiModule::ninaProgramKeepsItsSettings_data()
{
    addLinkRows();
}

void tst_xSimWiFiModule::ninaProgramKeepsItsSettings()
{
    QFETCH(xSimDevice::Link, link);
    QVERIFY(start(link));
    NINA::setApSsid("Quay  9");
    NINA::setApChannel(6);
    NINA::setChangePassphraseFlag(true);
    NINA::setApPassphrase("new pass 1");
    tBridgeRun run(*m_Host, *m_Device, false);
    // The commands are built and queued here, so the SSID set on the next line must not reach the
    // module. The read-back then replaces it in the model with "Quay  9".
    run.start(M::WriteRun, NINA::getAPSentence());
    NINA::setApSsid("changed meanwhile");
    QVERIFY(run.run());

    QCOMPARE(run.m_Results.size(), 2); // the write run and its read-back
    QCOMPARE(run.m_Results[0].outcome, M::RunResult::ReadBackDue);
    QCOMPARE(run.m_Results[0].sent, 27);
    QCOMPARE(run.m_Results[0].failed, 0);
    QCOMPARE(run.m_Results[1].outcome, M::RunResult::Finished);
    // Stored over AT&W and the restart, blanks as typed; read back into the model.
    const xSimWiFiModule& module = *m_Device->wifiModule();
    // storedSetting() gives what was kept by AT&W, setting() what is in force. The two blanks in
    // the SSID show that nothing along the way shortens them.
    QCOMPARE(module.storedSetting("ap.2"), QByteArray("Quay  9"));
    QCOMPARE(module.setting("ap.8"), QByteArray("new pass 1"));
    QCOMPARE(module.setting("ap.4"), QByteArray("6"));
    QCOMPARE(QByteArray::fromStdString(NINA::apSsid()), QByteArray("Quay  9"));
    QCOMPARE(NINA::apChannel(), uint8_t(6));
    // The passphrase went out once, as a secret line, and no log holds it.
    QCOMPARE(run.m_Secret, QByteArrayList{"AT+UWAPC=0,8,\"new pass 1\"\r\n"});
    QVERIFY(!run.m_Debug.join('\n').contains("new pass"));
    QVERIFY(run.m_Debug.contains("AT> AT+UWAPC=0,8,[masked]"));
}

void tst_xSimWiFiModule::ninaJoinsAnAccessPoint()
{
    QVERIFY(start(xSimDevice::LinkTcp));
    tBridgeRun run(*m_Host, *m_Device, false);
    // Client mode first (the station starts with the module), which scans too.
    run.start(M::ReadRun, NINA::getClientSentence());
    QVERIFY(run.run());
    QCOMPARE(NINA::statusFlag(), 0);
    QCOMPARE(m_Device->wifiModule()->storedSetting("sta.0"), QByteArray("1"));
    // Picks from the rows the first run scanned, so that run has to be over. The row also supplies
    // the authentication type, which the connect commands need.
    QVERIFY(run.m_NINA.selectScanRow(0));
    QCOMPARE(NINA::clientAuthentication(), uint8_t(3));
    NINA::takeClientPassphrase("harbour2024");
    run.start(M::WriteRun, NINA::getConnectSentence());
    QVERIFY(run.run());

    QVERIFY(m_Device->wifiModule()->isJoined());
    QCOMPARE(NINA::connectStatus(), uint8_t(2));
    QCOMPARE(QByteArray::fromStdString(NINA::connectSsid()), QByteArray("Harbour Net"));
    QCOMPARE(QByteArray::fromStdString(NINA::connectBssid()), QByteArray("04F0214D5A11"));
    QCOMPARE(run.m_Secret, QByteArrayList{"AT+UWSC=0,8,harbour2024\r\n"});
    // The received lines are checked as well as the sent ones, as an answer could carry the
    // passphrase back.
    QVERIFY(!run.m_Shown.join().contains("harbour2024"));
}

void tst_xSimWiFiModule::conJingWriteAndReadBack_data()
{
    addLinkRows();
}

void tst_xSimWiFiModule::conJingWriteAndReadBack()
{
    QFETCH(xSimDevice::Link, link);
    QVERIFY(start(link, xSimWiFiModule::ConJing));
    CJ::setApSsid("Quay  9");
    CJ::setApChannel(11);
    CJ::setEnablePassphraseFlag(true);
    CJ::setApPassphrase("new pass 1");
    // Marks the passphrase as typed by the user. The read-back clears the mark, which is checked
    // further down.
    CJ::setApPassphraseEntered(true);
    tBridgeRun run(*m_Host, *m_Device, true);
    run.start(M::WriteRun, CJ::getAPSentence());
    QVERIFY(run.run());

    QCOMPARE(run.m_Results.size(), 2);
    QCOMPARE(run.m_Results[0].sent, 15);
    QCOMPARE(run.m_Results[0].failed, 0);
    QCOMPARE(run.m_Results[1].sent, 15);
    QCOMPARE(run.m_Results[1].failed, 0);
    const xSimWiFiModule& module = *m_Device->wifiModule();
    QCOMPARE(module.storedSetting("apssid"), QByteArray("Quay  9"));
    QCOMPARE(module.storedSetting("appsk"), QByteArray("new pass 1"));
    // The security type follows from the enabled passphrase flag; the test does not set it
    // directly.
    QCOMPARE(module.storedSetting("apsec"), QByteArray("WPA2-PSK"));
    // Read back: the settings, the module's passphrase (no longer "entered"),
    // the version and the scan rows, while no view saw the passphrase.
    QCOMPARE(QByteArray::fromStdString(CJ::apSsid()), QByteArray("Quay  9"));
    QCOMPARE(CJ::apChannel(), uint8_t(11));
    QVERIFY(CJ::statusFlag());
    QCOMPARE(QByteArray::fromStdString(CJ::apPassphrase()), QByteArray("new pass 1"));
    QVERIFY(!CJ::apPassphraseEntered());
    QCOMPARE(QByteArray::fromStdString(CJ::firmwareVersion()), QByteArray(xSimWiFiModule::ConJingVersion));
    QCOMPARE(toList(run.m_CJ.m_Scan_SSID), (QByteArrayList{"Harbour Net", "Dock 7", "TOKYO_NET", "Quay Old"}));
    QCOMPARE(toList(run.m_CJ.m_Scan_Security), (QByteArrayList{"WPA2", "NONE", "WPA2", "WPA"}));
    QCOMPARE(run.m_Secret, QByteArrayList{"AT+PSK=0,new pass 1\n"});
    QVERIFY(!run.m_Shown.join().contains("new pass"));
    // The module does answer the passphrase query with the real value, and the model takes it. The
    // masked form here shows that the line came and was hidden by the open-query rule in take().
    QVERIFY(run.m_Shown.contains("+ok=0,[masked]\r\n"));
    QVERIFY(!run.m_Debug.join('\n').contains("new pass"));
    QVERIFY(!m_Device->isBridged());
}

void tst_xSimWiFiModule::conJingLateReplyChangesNothing()
{
    QVERIFY(start(xSimDevice::LinkPty, xSimWiFiModule::ConJing));
    xSimWiFiModule& module = *m_Device->wifiModule();
    module.setSetting("apssid", "Quay 9");
    module.setSetting("sta", "Harbour Net");
    // The module answers in order: the next query's answer waits behind it.
    module.holdReplies("AT+APSSID=?");
    module.holdReplies("AT+STA=?");
    tBridgeRun run(*m_Host, *m_Device, true);
    // With both answers held back, the machine gives up the first query and sends the second.
    run.start(M::ReadRun, {"AT+APSSID=?", "AT+STA=?"});
    // The late reply comes right after the query was given up, the next one went.
    QVERIFY(run.run([&](int) {
        // The second query in the module's log means the first was given up. Releasing now lets
        // "Quay 9" arrive while the station query is open, where a careless reader would store it
        // as the station's SSID.
        if (module.commands().contains("AT+STA=?"))
            module.releaseHeld();
    }));
    // Neither answer can be told from the other: the station's is not read.
    QCOMPARE(QByteArray::fromStdString(CJ::apSsid()), QByteArray("RIZ-ErAz"));
    QCOMPARE(QByteArray::fromStdString(CJ::connectSsid()), QByteArray());
    QCOMPARE(QString::fromStdString(run.m_Results.value(0).failureText()), QString("2 of 2 commands failed"));
}

// A schedule moves one answer, made when its command came, past later
// commands or repeats it; the other answers keep their order.
void tst_xSimWiFiModule::answersAsScheduled_data()
{
    QTest::addColumn<int>("afterLines");
    QTest::addColumn<QByteArray>("afterLine");
    QTest::addColumn<int>("copies");
    QTest::addColumn<QList<int>>("order"); // the commands whose answers come, in turn
    QTest::addColumn<int>("heldAtEnd");    // answers still held when the commands are through
    // Answer 0 waits for one further command, so it follows answer 1. Answer 3 belongs to the same
    // query text and keeps its place: a schedule works once.
    QTest::newRow("past-the-next-command") << 1 << QByteArray() << 1 << QList<int>{1, 0, 2, 3} << 0;
    QTest::newRow("past-two-commands") << 2 << QByteArray() << 1 << QList<int>{1, 2, 0, 3} << 0;
    // The answer waits for a command named by its text, which is the third one. It still shows the
    // old SSID, as it was made before that command changed it.
    QTest::newRow("past-a-named-command-made-before-it")
        << 0 << QByteArray("AT+APSSID=Pier") << 1 << QList<int>{1, 2, 0, 3} << 0;
    QTest::newRow("repeated") << 0 << QByteArray() << 2 << QList<int>{0, 0, 1, 2, 3} << 0;
    QTest::newRow("repeated-late") << 1 << QByteArray() << 2 << QList<int>{1, 0, 0, 2, 3} << 0;
    // Three commands follow the first, so a wait for nine is not met. One answer is still held at
    // the end and comes out through sendLateReplies().
    QTest::newRow("late-until-the-line-is-quiet") << 9 << QByteArray() << 1 << QList<int>{1, 2, 3, 0} << 1;
}

void tst_xSimWiFiModule::answersAsScheduled()
{
    QFETCH(int, afterLines);
    QFETCH(QByteArray, afterLine);
    QFETCH(int, copies);
    QFETCH(QList<int>, order);
    QFETCH(int, heldAtEnd);
    // The first query's answer is the SSID before the command that changes it.
    const QByteArrayList commands = {"AT+APSSID=?", "AT+OPMODE=?", "AT+APSSID=Pier", "AT+APSSID=?"};
    // An unscheduled module provides the reference answers. The schedule under test may reorder or
    // repeat these, but not change their bytes.
    xSimWiFiModule plain(xSimWiFiModule::ConJing);
    plain.setSetting("apssid", "Quay 9");
    QByteArrayList each; // each command's own answer
    connect(&plain, &xSimWiFiModule::output, this, [&each](const QByteArray& bytes) { each << bytes; });
    for (const QByteArray& c : commands)
        plain.takeLine(c + '\n');
    // The order column indexes into this list, so a command must produce exactly one output
    // signal, its prompt included.
    QCOMPARE(each.size(), commands.size());
    QVERIFY(each[0].startsWith("+ok=Quay 9"));
    QVERIFY(each[3].startsWith("+ok=Pier"));

    xSimWiFiModule module(xSimWiFiModule::ConJing);
    module.setSetting("apssid", "Quay 9");
    QByteArrayList out;
    connect(&module, &xSimWiFiModule::output, this, [&out](const QByteArray& bytes) { out << bytes; });
    module.scheduleReply("AT+APSSID=?", {afterLines, afterLine, copies});
    for (const QByteArray& c : commands)
        module.takeLine(c + '\n');
    // Counted before the flush below, which empties the queue.
    QCOMPARE(module.lateReplyCount(), heldAtEnd);
    module.sendLateReplies();
    QByteArrayList expected;
    for (const int i : order)
        expected << each[i];
    // The joined bytes are compared, so it does not matter how the module splits its output into
    // signals.
    QCOMPARE(out.join(), expected.join());
    QCOMPARE(module.lateReplyCount(), 0);
}

// Runs the same read with the real timers and Qt's event loop instead of hand-advanced ticks, to
// show that the machine and its timer driver work together.
void tst_xSimWiFiModule::ninaReadInRealTime()
{
    QVERIFY(start(xSimDevice::LinkPty));
    xqWiFiStageTimers timers;
    M machine(M::ninaProfile(), timers);
    NINA model;
    QList<M::RunResult> results;
    M::Callbacks c;
    uint64_t lastId = 0; // an id for each line: 0 would say it was refused
    c.sendRaw = [&](const std::string& t) {
        m_Host->write(QByteArray::fromStdString(t));
        return ++lastId;
    };
    c.sendCommand = [&](const std::string& t, bool) {
        m_Host->write(QByteArray::fromStdString(t));
        return ++lastId;
    };
    c.runEnded = [&](const M::RunResult& r) { results << r; };
    machine.setCallbacks(c);
    // The timers must be tied to the machine before the run starts, or no stage would ever be
    // advanced.
    timers.drive(machine);
    // The timers object is the connection's context, so the connection ends with it and does not
    // outlive the locals the lambda refers to.
    QObject::connect(&m_Host->m_Engine, &qSessionEngine::updateOneLine, &timers, [&](const QByteArray& line) {
        const std::string l = line.toStdString();
        const M::LineClass kind = machine.process_AT_Command(l);
        // Result codes and the other line classes end here; lines that may hold data go to the
        // model.
        if (kind == M::LineOther || kind == M::LineReply)
            model.readReplyLine(l);
    });
    for (const std::string& command : NINA::readCommands())
        machine.appendToSendBuffer(command);
    machine.startSendCommandProc(M::ReadRun, "Read");
    QTRY_VERIFY_WITH_TIMEOUT(!results.isEmpty(), 60000);
    QCOMPARE(results[0].outcome, M::RunResult::Finished);
    QCOMPARE(QByteArray::fromStdString(NINA::apMacNumber()), QByteArray(xSimWiFiModule::Mac));
    QVERIFY(!m_Device->isBridged());
    // Both timers must have stopped, as one left running would go on driving a finished machine.
    QVERIFY(!timers.m_Timer_CommandStage.isActive());
    QVERIFY(!timers.m_Timer_TimeOut.isActive());
}

// Each way a NINA in the field may speak, switched on alone; off, it answers
// as before.
void tst_xSimWiFiModule::ninaSpeaksAsInTheField_data()
{
    QTest::addColumn<QString>("speech");
    QTest::addColumn<QByteArray>("expected"); // to "AT+UWAPC=0,2", then "AT"
    const QByteArray ssid = "+UWAPC:0,2,\"RIZ-ErAz\"\r\n";
    QTest::newRow("plain") << "" << ssid + "OK\r\nOK\r\n";
    QTest::newRow("echo") << "echo" << "AT+UWAPC=0,2\r\n" + ssid + "OK\r\nAT\r\nOK\r\n";
    QTest::newRow("bare") << "bare" << QByteArray("+UWAPC:0,2,RIZ-ErAz\r\nOK\r\nOK\r\n");
    QTest::newRow("cut") << "cut" << QByteArray("+UWAPC:0,2,\"RIZ-\r\nOK\r\nOK\r\n");
    QTest::newRow("result-repeated") << "repeated" << ssid + "OK\r\nOK\r\nOK\r\n";
    // The bytes are the same as in the plain case, since a held OK looks like any other. The check
    // between the two commands is what tells the cases apart.
    QTest::newRow("result-late") << "late" << ssid + "OK\r\nOK\r\n";
}

void tst_xSimWiFiModule::ninaSpeaksAsInTheField()
{
    QFETCH(QString, speech);
    QFETCH(QByteArray, expected);
    xSimWiFiModule module(xSimWiFiModule::NINA);
    QByteArrayList out;
    connect(&module, &xSimWiFiModule::output, this, [&out](const QByteArray& bytes) { out << bytes; });
    module.setEcho(speech == "echo");
    module.setUnquoted(speech == "bare");
    if (speech == "cut")
        module.cutLines("AT+UWAPC=0,2", "+UWAPC:0,2,");
    if (speech == "repeated")
        module.repeatResult("AT+UWAPC=0,2");
    if (speech == "late")
        module.lateResult("AT+UWAPC=0,2", 1);
    module.takeLine("AT+UWAPC=0,2\r\n");
    // The late result code is held past the next command's answer.
    QCOMPARE(out.join().endsWith("OK\r\n"), speech != "late");
    module.takeLine("AT\r\n");
    QCOMPARE(out.join(), expected);
    // A result code goes twice or late once; the next answer's is as usual.
    out.clear();
    module.takeLine("AT+UWAPC=0,2\r\n");
    // A closing quote followed by a single OK shows that repeating and delaying are used up after
    // one answer. The bare and cut forms stay switched on, so there the quote is missing again.
    QCOMPARE(out.join().endsWith("\"\r\nOK\r\n"), speech != "bare" && speech != "cut");
}

// Each configuration keeps its own settings: a command for one sets or
// reads that one alone; an index the module does not have is refused.
void tst_xSimWiFiModule::ninaKeepsEachConfiguration_data()
{
    QTest::addColumn<bool>("passphraseReads");
    QTest::addColumn<QByteArrayList>("lines");   // sent in turn, CR LF added
    QTest::addColumn<QByteArray>("expected");    // all the module answered
    QTest::addColumn<QByteArrayList>("changed"); // "name=value", as held and kept alike after AT&W
    // The comma, the double blank and the two-byte UTF-8 letters check that a quoted value is
    // taken whole, neither split at the comma nor trimmed.
    const QByteArray passphrase = "Cfg 3, \xC3\xA9t\xC3\xA9  pass";
    QTest::newRow("station-passphrase-of-3") << false << QByteArrayList{"AT+UWSC=3,8,\"" + passphrase + '"', "AT&W"}
                                             << QByteArray("OK\r\nOK\r\n") << QByteArrayList{"sta3.8=" + passphrase};
    QTest::newRow("ssid-of-2-read-back")
        << false << QByteArrayList{"AT+UWAPC=2,2,\"Dock,2\"", "AT+UWAPC=2,2", "AT+UWAPC=0,2", "AT&W"}
        << QByteArray("OK\r\n+UWAPC:2,2,\"Dock,2\"\r\nOK\r\n+UWAPC:0,2,\"RIZ-ErAz\"\r\nOK\r\nOK\r\n")
        << QByteArrayList{"ap2.2=Dock,2"};
    // A value sent without quotes is stored as it is and read back in quotes. Configuration 0
    // still reads empty, so the two do not share a value.
    QTest::newRow("passphrase-of-1-read")
        << true << QByteArrayList{"AT+UWAPC=1,8,pier  one", "AT+UWAPC=1,8", "AT+UWAPC=0,8", "AT&W"}
        << QByteArray("OK\r\n+UWAPC:1,8,\"pier  one\"\r\nOK\r\n+UWAPC:0,8,\"\"\r\nOK\r\nOK\r\n")
        << QByteArrayList{"ap1.8=pier  one"};
    // With passphrase reads off, the query is accepted but answered by OK alone, although the
    // value is stored.
    QTest::newRow("passphrase-read-gives-nothing")
        << false << QByteArrayList{"AT+UWSC=1,8,\"pier  one\"", "AT+UWSC=1,8"} << QByteArray("OK\r\nOK\r\n")
        << QByteArrayList{"sta1.8=pier  one"};
    QTest::newRow("list-of-1") << false << QByteArrayList{"AT+UWSC=1"}
                               << QByteArray(
                                      "+UWSC:1,0,0\r\n+UWSC:1,2,\"\"\r\n+UWSC:1,5,1,1\r\n+UWSC:1,100,2\r\nOK\r\n")
                               << QByteArrayList{};
    // Index 3 is accepted in the first row, so 4 is the first one out of range. The form "01" is
    // refused too: the index is not simply converted to a number.
    QTest::newRow("no-such-configuration")
        << true
        << QByteArrayList{"AT+UWSC=4,8,\"harbour2024\"", "AT+UWAPC=4", "AT+UWAPC=01,8", "AT+UWSC=-1,8", "AT+UWAPCA=4,1"}
        << QByteArray("ERROR\r\nERROR\r\nERROR\r\nERROR\r\nERROR\r\n") << QByteArrayList{};
    // A five-character passphrase is below the eight that WPA asks for; channel 14 and a quote
    // inside a quoted value are refused as well.
    QTest::newRow("refused-for-3-as-for-0")
        << false << QByteArrayList{"AT+UWAPC=3,8,short", "AT+UWAPC=3,4,14", "AT+UWAPC=3,2,\"a\"b\""}
        << QByteArray("ERROR\r\nERROR\r\nERROR\r\n") << QByteArrayList{};
}

void tst_xSimWiFiModule::ninaKeepsEachConfiguration()
{
    QFETCH(bool, passphraseReads);
    QFETCH(QByteArrayList, lines);
    QFETCH(QByteArray, expected);
    QFETCH(QByteArrayList, changed);
    xSimWiFiModule module(xSimWiFiModule::NINA);
    module.setPassphraseReads(passphraseReads);
    // A full copy taken before the commands; comparing whole maps later also catches a change to a
    // setting the row does not name.
    const auto before = module.settings();
    QByteArrayList out;
    connect(&module, &xSimWiFiModule::output, this, [&out](const QByteArray& bytes) { out << bytes; });
    for (const QByteArray& line : lines)
        module.takeLine(line + "\r\n");
    QCOMPARE(out.join(), expected);
    auto after = before;
    // Splits at the first '=', so a value may itself contain one.
    for (const QByteArray& change : changed)
        after[change.left(change.indexOf('='))] = change.mid(change.indexOf('=') + 1);
    QCOMPARE(module.settings(), after);
    // Without AT&W the stored copy is not expected to follow, so it is compared only in rows that
    // send it.
    if (lines.contains("AT&W"))
        QCOMPARE(module.storedSettings(), after);
}

// Runs the tests with a QCoreApplication, so an event loop but no display is needed. The include
// after it brings in the meta-object code, which a Q_OBJECT class defined in a .cpp file requires.
QTEST_GUILESS_MAIN(tst_xSimWiFiModule)
#include "tst_xSimWiFiModule.moc"
