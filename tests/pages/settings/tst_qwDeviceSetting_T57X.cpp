// The T57X page: its frame in two app types, the lines Send carries with the
// defaults, the rules of its groups against the store (GNSS systems, G
// sensor, low-power preset, wake-up sources, status bits, alarm text), the
// reset commands and their guard, the messages it refreshes on, the status
// poll, and the read, edit, send and read-back flow against the simulated
// T573 over a pty pair and over TCP.
#include "core/xLinkEnd.h"
#include "pages/settings/qwDeviceSetting.h"
#include "pages/settings/qwDeviceSetting_T57X.h"
#include "pages/settings/qwEncryptionKey.h"
#include "pages/settings/qwPZRN_Element.h"
#include "pages/settings/qwTagBlock.h"
#include "widgets/base/xSettingsList.h"

#include "core/qImportReplay.h"
#include "core/qZarnData.h"
#include "core/ui/xqMessageBox.h"
#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "core/xqMsgInbox.h"
#include "device/xData_AtoN.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"
#include "device/xPZRNPar.h"
#include "device/xZarnDevice_T573.h"
#include "nmea/xNmea0183_ex.h"
#include "nmea/xData_TagBlock.h"
#include "support/xWholeRoad.h"
#include "widgets/base/qwLabelSwitchButton.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/base/xqSwitchButton.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "widgets/views/xqSplitter.h"
#include "widgets/views/xqTabWidget.h"

#include "tSettingsKit.h"
#include "tSettingsPane.h"

#include "nmea/xData_LinkSession.h"

#include <QtTest>

#include <limits>
#include <optional>

namespace {

using S = xZarnDevice_T573::Settings;
using P = qwDeviceSetting_T57X;

QStringList formatters(const QStringList& lines)
{
    QStringList out;
    for (const QString& line : lines)
        out << line.section(QLatin1Char(','), 0, 0).mid(3);
    return out;
}

// A user's toggle of a switch (the program's own settings are no edits).
void toggle(qwLabelSwitchButton* sw)
{
    xqSwitchButton* button = sw->switchButton();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// The order of the default lines, app type 0.
const QStringList kDefaultFormatters = [] {
    QStringList f = {"CBR", "CBR", "CBR", "CBR", "CBR", "CBR", "CPC", "CPS", "SPO"};
    for (int i = 0; i < 33; ++i)
        f << "RN"; // "$PZRN": formatter text after the talker; no dynamic model while none was reported
    return f;
}();

} // namespace

class tst_qwDeviceSetting_T57X : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void frame_data();
    void frame();
    void defaultLines_data();
    void defaultLines();
    void defaultSendIsPaced();
    void gnssRule_data();
    void gnssRule();
    void gsensor_data();
    void gsensor();
    void lowPowerPreset();
    void enableRules_data();
    void enableRules();
    void modbusAddress_data();
    void modbusAddress();
    void heldBeyondRange_data();
    void heldBeyondRange();
    void alarmText();
    // Six-bit characters that frame a sentence go armoured: no error shown,
    // Program not refused, the MEB carries them.
    void alarmTextArmoured_data();
    void alarmTextArmoured();
    void destinationLine_data();
    void destinationLine();
    void resetCommands_data();
    void resetCommands();
    void refreshMessages();
    void languageKeepsSelections();
    void poll_data();
    void poll();
    void endToEnd_data();
    void endToEnd();

private:
    void writeConfig(const QByteArray& text);
    void readDefaults();
    QTemporaryDir m_Dir;
};

void tst_qwDeviceSetting_T57X::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    QVERIFY(QDir::setCurrent(m_Dir.path())); // the agent keeps settings.json, config.ini is read here
}

void tst_qwDeviceSetting_T57X::init()
{
    xZarnAppConfig::restoreStartValues();
    // Each row starts where the program stands once the unit before left: the
    // unit forgotten, and the page's own reset of its model at the link's end.
    xLinkEnd::forgetUnit();
    {
        P page;
        page.slotMsgFromParent(xMsg::Session_Disconnected, QVariant());
    }
    xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_T57X);
    xData_AtoN::restoreMebData(12, 2, std::nullopt); // the alarm record, which a disconnection keeps
    xData_AtoN::setDestinationMMSI(0);
    xData_NmeaCommon::setVsiWithVdm(0);
    xData_NmeaCommon::setVsiWithVdo(0);
    P::poll() = xSettingsPoll();
    writeConfig("");
}

// A device that reported the model's start values (Modbus off): the page
// programs what a device reported, nothing it did not.
void tst_qwDeviceSetting_T57X::readDefaults()
{
    const auto report = [](int function, int sub, qint64 value, const char* text = "") {
        xPZRNPar reply;
        reply.setSSF('R');
        reply.setFormatter("USER");
        reply.setFunctionId(function);
        reply.setSubId(sub);
        reply.setValue(value);
        QVERIFY(reply.setReportedText(text));
        QVERIFY(xZarnDevice_T573::updatePzrnPar(reply));
    };
    for (const auto& [sub, value] : std::initializer_list<std::pair<int, qint64>>{
             {29, 0}, {51, 1}, {62, 1}, {52, 1}, {1000, 0}, {1224, 0}, {1225, 0}, {1226, 0}, {1227, 0}, {1228, 0},
             {1401, -127}, {1403, 10}, {401, 0}, {402, 0}, {403, 0}, {12601, 0}, {12602, 0}, {12603, 0}, {12604, 0},
             {2201, 0}, {5021, 0}, {5023, 1}, {13711, 0}, {6243901, 0}, {6243902, 0}, {2, 5}, {1, 5}})
        report(183, sub, value);
    report(183, 1402, 0, "COLLISION");
    for (int sub : {623203, 114, 6, 8, 21})
        report(623203, sub, 0);
    // Its identity names the unit the TAG-block, output and key commands address.
    const std::string id = xSimDevice::UniqueIdentifier;
    xData_NmeaCommon::updateByVER({"$AIVER", "1", "1", "AN", "ZRN", id, "SN1", "T573", "1.0", "A", "0"});
    QVERIFY(xData_TagBlock::setUniqueIdentifier(id));
    xData_NmeaCommon::updateBySPO({"$AISPO", id, "E", "0", "1", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "R"});
    QVERIFY(xData_TagBlock::updateByCPC({"$ANCPC", id, "R", "V", "V", "1"}));
    QVERIFY(xData_TagBlock::updateByCPS({"$ANCPS", id, "R", "V", "V"}));
    // A schedule of another station: the device's schedules were read.
    QVERIFY(xData_AtoN::updateByNmea0183({"$AIAID", "000000000", "", "201000099", "V", "R"}));
    QVERIFY(xData_AtoN::updateByNmea0183(
        {"$AICBR", "201000099", "21", "0", "00", "00", "-1", "0", "0", "00", "00", "-1", "0", "R"}));
    QVERIFY(xData_AtoN::scheduleReported());
}

void tst_qwDeviceSetting_T57X::cleanup()
{
    xqMessageBox::setAnswerer({});
    xZarnAppConfig::setSessionConnected(false);
}

void tst_qwDeviceSetting_T57X::writeConfig(const QByteArray& text)
{
    QFile file(m_Dir.filePath(QStringLiteral("config.ini")));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(text), qint64(text.size()));
    QVERIFY(file.flush());
    static int writes = 0;
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(++writes), QFileDevice::FileModificationTime));
}

void tst_qwDeviceSetting_T57X::frame_data()
{
    QTest::addColumn<int>("appType");
    QTest::addColumn<int>("tabs");
    QTest::addColumn<bool>("modbus");
    QTest::newRow("aton") << int(xZarnAppConfig::AppType_AtoN) << 6 << false;
    QTest::newRow("logger") << int(xZarnAppConfig::AppType_ZarnDataLogger) << 7 << true;
}

void tst_qwDeviceSetting_T57X::frame()
{
    QFETCH(int, appType);
    QFETCH(int, tabs);
    QFETCH(bool, modbus);
    xZarnAppConfig::setAppType(xZarnAppConfig::xZarnAppType(appType));
    P page;
    readDefaults();
    page.refreshFromModel();
    QCOMPARE(page.objectName(), QStringLiteral("qwDeviceSetting_T57X"));
    QCOMPARE(page.tabWidget()->count(), tabs);
    QCOMPARE(page.tabWidget()->currentIndex(), 0);
    QCOMPARE(page.xdrTabIndex(), modbus ? 6 : -1);
    QCOMPARE(page.modbusGroup()->isHidden(), !modbus);
    QCOMPARE(page.splitter()->sizes().value(1), 0); // the pane starts collapsed
    // One XDR row per titled record, untitled ones hidden.
    int titled = 0;
    for (std::string_view title : xZarnDevice_T573::m_XdrMappingLabel)
        titled += title.empty() ? 0 : 1;
    QCOMPARE(int(page.xdrRows().size()), modbus ? xZarnDevice_T573::XdrSlotCount : 0);
    int shown = 0;
    for (qwPZRN_Element* row : page.xdrRows())
        shown += row->getTextWidget()->isHidden() ? 0 : 1;
    QCOMPARE(shown, modbus ? titled : 0);
    QVERIFY(!page.isProgramHighlighted());
}

void tst_qwDeviceSetting_T57X::defaultLines_data()
{
    QTest::addColumn<int>("appType");
    QTest::newRow("aton") << int(xZarnAppConfig::AppType_AtoN);
    QTest::newRow("logger") << int(xZarnAppConfig::AppType_ZarnDataLogger);
}

// The defaults, as the pane shows them and Send takes them: the schedules,
// the TAG block, SPO, then the parameters ending with the port 2 and port 1
// baud rates; XDR only in app type 7; no MEB while no alarm text was typed,
// no CEK while no key is known, no destination (AID) while none was reported.
void tst_qwDeviceSetting_T57X::defaultLines()
{
    QFETCH(int, appType);
    xZarnAppConfig::setAppType(xZarnAppConfig::xZarnAppType(appType));
    P page;
    readDefaults();
    // The device reports one XDR slot: only that one goes back.
    xPZRNPar wind;
    wind.setSSF('R');
    wind.setFormatter("USER");
    wind.setFunctionId(289);
    wind.setSubId(1);
    wind.setValue('D');
    QVERIFY(wind.setReportedText("WIMWV"));
    QVERIFY(xZarnDevice_T573::updatePzrnPar(wind));
    page.refreshFromModel();
    const QStringList lines = paneLines(page);
    QStringList expected = kDefaultFormatters;
    const int xdr = appType == xZarnAppConfig::AppType_ZarnDataLogger ? 1 : 0;
    if (xdr)
        expected << "RN";
    QCOMPARE(formatters(lines), expected);
    const QStringList user = lines.mid(9, 33);
    QCOMPARE(user.value(0), QStringLiteral("$PZRN,C,USER,183,29,0,*45"));
    QCOMPARE(user.value(1), QStringLiteral("$PZRN,C,USER,183,51,1,*4B"));
    QCOMPARE(user.value(12), QStringLiteral("$PZRN,C,USER,183,1403,10,*79"));
    QVERIFY(user.value(10).startsWith(QStringLiteral("$PZRN,C,USER,183,1401,-127,")));
    QCOMPARE(user.value(11), QStringLiteral("$PZRN,C,USER,183,1402,0,COLLISION*17"));
    QVERIFY(user.value(26).startsWith(QStringLiteral("$PZRN,C,USER,623203,623203,0,")));
    QVERIFY(user.value(31).startsWith(QStringLiteral("$PZRN,C,USER,183,2,5,")));
    QVERIFY(user.value(32).startsWith(QStringLiteral("$PZRN,C,USER,183,1,5,")));
    for (const QString& line : lines.mid(42))
        QVERIFY2(line.startsWith(QStringLiteral("$PZRN,C,USER,289,")), qPrintable(line));
    // Dynamic Model: nothing reported, nothing chosen: the list shows an
    // entry, the pane programs none.
    QVERIFY(!xSettingsList::isTemporary(page.dynamicModelList()));
    const auto dynamicLine = [](int code) {
        return QString::fromStdString(
            xNmea0183_ex::appendChecksum("$PZRN,C,USER,183,53," + std::to_string(code) + ",", false));
    };
    for (const QString& line : lines)
        QVERIFY2(!line.startsWith(QStringLiteral("$PZRN,C,USER,183,53,")), qPrintable(line));
    // A device's 0 is the device's: kept as it came.
    xZarnAppConfig::setSessionConnected(true);
    xZarnDevice_T573::editSettings([](S& s) {
        s.m_GnssDynamicModel = 0;
        s.m_GnssDynamicModelKnown = true; // as after the device's reply
    });
    page.refreshFromModel();
    QVERIFY(xSettingsList::isTemporary(page.dynamicModelList()));
    QCOMPARE(paneLines(page).mid(9, 34).value(4), dynamicLine(0));
    xZarnAppConfig::setSessionConnected(false);
    for (const QString& line : lines)
        QVERIFY2(!line.contains(QStringLiteral("MEB")) && !line.contains(QStringLiteral("CEK")), qPrintable(line));
    QVERIFY(!page.isProgramHighlighted());
}

// Send with the defaults over TCP: the pane's lines in order, one every
// 750 ms, with the progress bar; the values stored as unchanged.
void tst_qwDeviceSetting_T57X::defaultSendIsPaced()
{
    xZarnDeviceInfo::setProductType(0);
    xZarnAppConfig::setAppType(xZarnAppConfig::AppType_AtoN);
    xWholeRoad road;
    auto* page = new P;
    readDefaults();
    page->refreshFromModel();
    QVERIFY(road.adoptPage(page));
    QVERIFY(road.connectDevice(xSimDevice::T573, xSimDevice::LinkTcp));
    QTRY_COMPARE_WITH_TIMEOUT(road.progressBarFirsts(), (QList<int>{0, -1}), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!road.agent().isCommandRunning(), 10000);
    // Back to the defaults, as before any device: the link's end taken in,
    // what the device reported forgotten, before the next one reports.
    const uint64_t session = xData_LinkSession::session();
    road.send(xMsg::Session_Disconnected);
    QTRY_VERIFY(!page->pollTimer().isActive());
    QTRY_VERIFY(xData_LinkSession::session() != session);
    xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_T57X);
    xData_AtoN::setDestinationMMSI(0);
    readDefaults(); // a device that reports the start values again
    // ... and the schedules of its real station, which the rows follow.
    const std::string real = std::to_string(xSimDevice::StationMmsi);
    QVERIFY(xData_AtoN::updateByNmea0183({"$AIAID", "000000000", "", real, "R", "R"}));
    for (const auto& [id, index] : {std::pair{"00", "0"}, {"06", "2"}, {"06", "6"}, {"08", "3"}, {"12", "2"}, {"14", "2"}})
        QVERIFY(xData_AtoN::updateByNmea0183(
            {"$AICBR", real, id, index, "00", "00", "-1", "375", "0", "00", "00", "-1", "375", "R"}));
    page->refreshFromModel();
    QCOMPARE(formatters(paneLines(*page)), kDefaultFormatters);

    road.device()->clearReceived();
    const int bars = road.progressBarFirsts().size();
    const qint64 clicked = xSimDevice::clockMs();
    page->programButton()->click();
    const QStringList expected = paneLines(*page); // as the edit handler refilled it
    page->programButton()->click(); // a batch runs: nothing more
    QVERIFY(!page->isProgramHighlighted());
    QCOMPARE(formatters(expected), kDefaultFormatters);
    QVERIFY(road.device()->waitForReceived(expected.size(), 60000));
    // The batch is over and all it wrote is at the device: a second one would show.
    QVERIFY(tReadSettled(road, [&] { return page->isSendingCommands(); }));
    QStringList got;
    for (const QByteArray& line : road.device()->received())
        got << QString::fromLatin1(line.trimmed());
    QCOMPARE(got, expected);
    const QVector<qint64> times = road.device()->receivedTimes();
    for (int k = 0; k < times.size(); ++k)
        QVERIFY2(times[k] - clicked >= k * P::ProgramPaceMs,
                 qPrintable(QStringLiteral("line %1 after %2 ms").arg(k).arg(times[k] - clicked)));
    QTRY_COMPARE(road.progressBarFirsts().mid(bars), (QList<int>{0, -1}));
}

// Boxes clicked in order (G GPS, L GLONASS, E Galileo, B BeiDou) or a mask
// reported: which are checked and enabled, and the mask stored.
void tst_qwDeviceSetting_T57X::gnssRule_data()
{
    QTest::addColumn<int>("reported"); // -1: none
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QString>("disabled");
    QTest::addColumn<int>("stored");
    QTest::newRow("gps-galileo") << -1 << "E" << "GE" << "B" << 0b0101;
    QTest::newRow("galileo-unchecked-again") << -1 << "EE" << "G" << "" << 0b0001;
    QTest::newRow("gps-beidou") << -1 << "B" << "GB" << "E" << 0b1001;
    QTest::newRow("galileo-beidou-alone") << -1 << "GEB" << "EB" << "GL" << 0b1100;
    QTest::newRow("galileo-beidou-one-off") << -1 << "GEBB" << "E" << "" << 0b0100;
    QTest::newRow("gps-glonass") << -1 << "L" << "GL" << "" << 0b0011;
    // A reported selection the rule does not admit shows as it is, each box
    // free; the rule acts on the user's first change.
    QTest::newRow("reported-gps-galileo-beidou") << 0b1101 << "" << "GEB" << "" << 0b1101;
    QTest::newRow("reported-all") << 0b1111 << "" << "GLEB" << "" << 0b1111;
    QTest::newRow("reported-all-beidou-off") << 0b1111 << "B" << "GLE" << "B" << 0b0111;
    QTest::newRow("reported-all-galileo-off") << 0b1111 << "E" << "GLB" << "E" << 0b1011;
    QTest::newRow("reported-galileo-beidou") << 0b1100 << "" << "EB" << "GL" << 0b1100;
}

void tst_qwDeviceSetting_T57X::gnssRule()
{
    QFETCH(int, reported);
    QFETCH(QString, clicks);
    QFETCH(QString, checked);
    QFETCH(QString, disabled);
    QFETCH(int, stored);
    const QString letters = QStringLiteral("GLEB"); // mask bit order
    P page; // defaults: GPS only
    readDefaults();
    page.refreshFromModel();
    if (reported >= 0) {
        xZarnDevice_T573::editSettings([&](S& s) { s.m_GnssSystemSelect = uint32_t(reported); });
        page.slotMsgFromParent(xMsg::Update_CorVaneT573, QVariant());
        QTRY_VERIFY(!page.isChanged()); // a report is no edit, and is not written back
    }
    for (QChar c : clicks)
        page.gnssBox(letters.indexOf(c))->click();
    QString isChecked;
    QString isDisabled;
    for (int bit = 0; bit < 4; ++bit) {
        if (page.gnssBox(bit)->isChecked())
            isChecked += letters.at(bit);
        if (!page.gnssBox(bit)->isEnabled())
            isDisabled += letters.at(bit);
    }
    QCOMPARE(isChecked, checked);
    QCOMPARE(isDisabled, disabled);
    QCOMPARE(int(xZarnDevice_T573::settings().m_GnssSystemSelect), stored);
}

// User: the switch and the spin -> the stored threshold. Device: the stored
// threshold -> switch, spin, fields enabled, label.
void tst_qwDeviceSetting_T57X::gsensor_data()
{
    QTest::addColumn<bool>("fromDevice");
    QTest::addColumn<int>("stored");   // device: reported; user: start value
    QTest::addColumn<int>("spin");     // user: typed
    QTest::addColumn<int>("toggles");  // user: switch clicks after typing
    QTest::addColumn<int>("threshold"); // stored after the user
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("shown"); // the spin box's text
    QTest::addColumn<QString>("label");

    QTest::newRow("user-off-20") << false << 20 << 20 << 1 << -20 << false << "20" << "3720 mg";
    QTest::newRow("user-off-on-20") << false << 20 << 20 << 2 << 20 << true << "20" << "3720 mg";
    QTest::newRow("user-on-typed") << false << 0 << 35 << 0 << 35 << true << "35" << "6510 mg";
    // Off with threshold 0 is the model's off value, never 0 (which reads as on).
    QTest::newRow("user-off-0") << false << 0 << 0 << 1 << P::GsensorOffValue << false << "0" << "0 mg";
    QTest::newRow("device-minus-35") << true << -35 << 0 << 0 << -35 << false << "35" << "6510 mg";
    QTest::newRow("device-0") << true << 0 << 0 << 0 << 0 << true << "0" << "0 mg";
    QTest::newRow("device-off-value") << true << -127 << 0 << 0 << -127 << false << "127" << "23622 mg";
    // Beyond the range: the device's magnitude, whole.
    QTest::newRow("device-int-min") << true << std::numeric_limits<int>::min() << 0 << 0
                                    << std::numeric_limits<int>::min() << false << "2147483648" << "399431958528 mg";
    QTest::newRow("device-above-127") << true << 300 << 0 << 0 << 300 << true << "300" << "55800 mg";
}

void tst_qwDeviceSetting_T57X::gsensor()
{
    QFETCH(bool, fromDevice);
    QFETCH(int, stored);
    QFETCH(int, spin);
    QFETCH(int, toggles);
    QFETCH(int, threshold);
    QFETCH(bool, on);
    QFETCH(QString, shown);
    QFETCH(QString, label);
    P page;
    readDefaults();
    page.refreshFromModel();
    if (fromDevice) {
        xPZRNPar reply;
        reply.setSSF('R');
        QVERIFY(reply.setData("USER", 183, 1401, stored, std::string()));
        QVERIFY(xZarnDevice_T573::updatePzrnPar(reply));
    } else {
        xZarnDevice_T573::editSettings([&](S& s) { s.m_GsensorThreshold = stored; });
    }
    page.slotMsgFromParent(xMsg::Update_CorVaneT573, QVariant());
    QTRY_COMPARE(page.gsensorSwitch()->isChecked(), stored >= 0);
    if (!fromDevice) {
        page.thresholdSpin()->setValue(spin);
        for (int i = 0; i < toggles; ++i)
            toggle(page.gsensorSwitch());
        QVERIFY(page.isProgramHighlighted() == (spin != stored || toggles % 2 == 1));
    } else {
        QVERIFY(!page.isChanged());
    }
    QCOMPARE(xZarnDevice_T573::settings().m_GsensorThreshold, threshold);
    QCOMPARE(page.gsensorSwitch()->isChecked(), on);
    QCOMPARE(page.thresholdSpin()->text(), shown);
    QCOMPARE(page.mgLabel()->text(), label);
    // The pane sends what the user set, or the device's value as it came.
    // (The pane masks a ten-digit value by its shape; the lines Program sends are compared.)
    const int sent = fromDevice ? stored : threshold;
    const std::vector<std::string> lines = page.genCommands('C');
    QVERIFY(std::find(lines.begin(), lines.end(),
                      xNmea0183_ex::appendChecksum("$PZRN,C,USER,183,1401," + std::to_string(sent) + ",", true))
            != lines.end());
    for (QWidget* w : {static_cast<QWidget*>(page.thresholdSpin()), static_cast<QWidget*>(page.cooldownSpin()),
                       static_cast<QWidget*>(page.srmTextField()), static_cast<QWidget*>(page.mgLabel())})
        QCOMPARE(w->isEnabled(), on);
}

// A threshold or cool-down the device holds beyond its spin box's range,
// then what the user does ("switch": detection toggled; "spin:N": the box set
// to N): the box's text, whether Program is refused, the value stored.
void tst_qwDeviceSetting_T57X::heldBeyondRange_data()
{
    QTest::addColumn<int>("sub");
    QTest::addColumn<qint64>("held");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<qint64>("stored");
    QTest::newRow("cooldown-300") << 1403 << qint64(300) << "" << "300" << false << qint64(300);
    QTest::newRow("cooldown-5") << 1403 << qint64(5) << "" << "5" << false << qint64(5);
    QTest::newRow("cooldown-32-bit-max") << 1403 << qint64(4294967295) << "" << "4294967295" << false
                                         << qint64(4294967295);
    QTest::newRow("cooldown-user-picks") << 1403 << qint64(300) << "spin:30" << "30" << false << qint64(30);
    QTest::newRow("cooldown-user-back-to-device") << 1403 << qint64(300) << "spin:30 spin:9" << "300" << false
                                                  << qint64(300);
    QTest::newRow("threshold-switched-refused") << 1401 << qint64(300) << "switch" << "300" << true << qint64(300);
    QTest::newRow("threshold-picked-then-switched") << 1401 << qint64(300) << "spin:50 switch" << "50" << false
                                                    << qint64(-50);
}

void tst_qwDeviceSetting_T57X::heldBeyondRange()
{
    QFETCH(int, sub);
    QFETCH(qint64, held);
    QFETCH(QString, steps);
    QFETCH(QString, shown);
    QFETCH(bool, refused);
    QFETCH(qint64, stored);
    P page;
    readDefaults();
    xPZRNPar reply;
    reply.setSSF('R');
    QVERIFY(reply.setData("USER", 183, sub, held, std::string()));
    QVERIFY(xZarnDevice_T573::updatePzrnPar(reply));
    page.refreshFromModel();
    xqSpinBox* spin = sub == 1401 ? page.thresholdSpin() : page.cooldownSpin();
    for (const QString& step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (step == QLatin1String("switch"))
            toggle(page.gsensorSwitch());
        else
            spin->setValue(step.section(QLatin1Char(':'), 1).toInt());
    }
    QCOMPARE(spin->text(), shown);
    QCOMPARE(page.programRefusal(), refused ? P::thresholdRefusalText(QString::number(held)) : QString());
    const S s = xZarnDevice_T573::settings();
    QCOMPARE(sub == 1401 ? qint64(s.m_GsensorThreshold) : qint64(s.m_GsensorCooldown_second), stored);
}

// "Low power" sets the listed widgets and so the store, lights Send and
// sends nothing.
void tst_qwDeviceSetting_T57X::lowPowerPreset()
{
    P page;
    readDefaults();
    page.refreshFromModel();
    xZarnDevice_T573::editSettings([](S& s) {
        s.m_GnssOutputInterval = 3;
        s.m_AlarmEnabled = 1;
        s.m_EnableNmea0183 = 1;
        s.m_GnssSystemSelect = 0b1010;
        s.m_WakeupSrc = {1, 1, 0, 1, 1, 0};
    });
    page.slotMsgFromParent(xMsg::Update_CorVaneT573, QVariant());
    QTRY_VERIFY(page.wakeupBox(0)->isChecked());
    QVERIFY(!page.isProgramHighlighted());
    QSignalSpy up(&page, &xqWidget::signalMsgToParent);
    page.lowPowerButton()->click();
    const S s = xZarnDevice_T573::settings();
    QCOMPARE(int(s.m_GnssOutputInterval), 0);
    QCOMPARE(s.m_AlarmEnabled, 0);
    QCOMPARE(s.m_EnableNmea0183, 0);
    QCOMPARE(s.m_GnssSystemSelect, 1u);
    QCOMPARE(s.m_WakeupSrc, (std::array<int32_t, 6>{0, 0, 0, 0, 0, 0}));
    QCOMPARE(page.outputIntervalList()->currentIndex(), 0);
    QVERIFY(!page.optionSwitch(P::Switch_AlarmOutput)->isChecked());
    QVERIFY(page.isProgramHighlighted());
    QVERIFY(paneLines(page).contains(QStringLiteral("$PZRN,C,USER,183,52,1,*48")));
    QTest::qWait(50);
    QCOMPARE(up.count(), 0);
}

// Steps on the widgets, then the enabled states and the store.
void tst_qwDeviceSetting_T57X::enableRules_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("expect");
    // usb, nmeaB: wake-up boxes; ext/ace: status-bit source; lantern:N;
    // red: redundancy; t571/t573: that station is connected (refresh).
    QTest::newRow("usb-then-nmea-b") << "enable usb nmeaB" << "wake=1,0,0,0,1 usb=0 nmeaB=1";
    QTest::newRow("nmea-b-then-usb") << "enable nmeaB usb" << "wake=1,0,1,0,0 usb=1 nmeaB=0";
    QTest::newRow("usb-unchecked-no-effect") << "enable usb usb" << "wake=1,0,0,0,0 usb=0 nmeaB=0";
    QTest::newRow("low-power-off-keeps-checks") << "enable usb enable" << "wake=0,0,1,0,0 wakeEnabled=0";
    QTest::newRow("low-power-starts-disabled") << "usb" << "wake=0,0,0,0,0 wakeEnabled=0";
    QTest::newRow("ace-disables-groups") << "" << "source=0 groups=0";
    QTest::newRow("external-enables-groups") << "ext" << "source=1 groups=1";
    QTest::newRow("external-then-ace") << "ext ace" << "source=0 groups=0";
    QTest::newRow("light-fitted-lights-send") << "ext light" << "source=1 light=1 lit=1";
    QTest::newRow("lantern-port-1-turns-modbus-off") << "modbus lantern:1" << "modbusGroup=0 modbus=0 address=0";
    QTest::newRow("lantern-port-2-keeps-modbus-off") << "modbus lantern:1 lantern:2"
                                                    << "modbusGroup=1 modbus=0 address=0";
    QTest::newRow("modbus-on-enables-address") << "modbus" << "modbusGroup=1 modbus=1 address=1";
    // The device holds Modbus on behind lantern status on port 1: shown as
    // it is, kept through another edit.
    QTest::newRow("device-modbus-behind-lantern-port-1-kept") << "held:lantern1,modbus1 ext"
                                                              << "modbusGroup=0 modbus=1 modbusHeld=1";
    // The device holds both wake-up inputs the page lets the user pick one of.
    QTest::newRow("device-usb-and-nmea-b-shown") << "held:usb,nmeaB" << "usb=1 nmeaB=1 wake=1,0,1,0,1";
    QTest::newRow("repeater-lights-send") << "rep" << "repeater=1 lit=1";
    QTest::newRow("repeater-back-off-dark") << "rep rep" << "repeater=0 lit=0";
    // Edited while the device's answers wait to be shown (a burst still
    // being delivered): the answer (baud 3) is shown and the edit kept on top.
    QTest::newRow("repeater-while-answers-wait") << "answer rep end"
                                                 << "baud=3 repeater=1 lit=1";
    QTest::newRow("modbus-switch-while-answers-wait") << "answer modbus end"
                                                      << "baud=3 modbus=1 lit=1";
    QTest::newRow("redundancy-role") << "red" << "role=1";
    QTest::newRow("redundancy-off") << "" << "role=0";
    QTest::newRow("output-all-rx-unknown") << "" << "allRx=0";
    QTest::newRow("output-all-rx-t573") << "t573" << "allRx=1";
    QTest::newRow("output-all-rx-t571") << "t571" << "allRx=0";
}

void tst_qwDeviceSetting_T57X::enableRules()
{
    QFETCH(QString, steps);
    QFETCH(QString, expect);
    xZarnAppConfig::setAppType(xZarnAppConfig::AppType_ZarnDataLogger);
    P page;
    readDefaults();
    page.refreshFromModel();
    std::optional<xqMsgBatch> delivery; // "answer" to "end": the answer's lines handed over together
    for (const QString& step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (step == QLatin1String("answer")) {
            delivery.emplace();
            xZarnDevice_T573::editSettings([](S& s) { s.m_Baudrate[0] = 3; });
            xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_T57X);
            page.handleMsg(xMsg::Update_CorVaneT573, QVariant());
        } else if (step == QLatin1String("end"))
            delivery.reset();
        else if (step == QLatin1String("usb"))
            page.wakeupBox(P::Wakeup_Usb)->click();
        else if (step == QLatin1String("nmeaB"))
            page.wakeupBox(P::Wakeup_NmeaB)->click();
        else if (step == QLatin1String("enable"))
            page.wakeupBox(P::Wakeup_Enable)->click();
        else if (step == QLatin1String("ext"))
            page.sourceBox(true)->click();
        else if (step == QLatin1String("ace"))
            page.sourceBox(false)->click();
        else if (step == QLatin1String("light"))
            page.fittedBox(0)->click();
        else if (step == QLatin1String("modbus"))
            toggle(page.modbusSwitch());
        else if (step.startsWith(QLatin1String("lantern:")))
            page.lanternPortList()->setCurrentIndex(step.section(QLatin1Char(':'), 1).toInt());
        else if (step == QLatin1String("rep"))
            page.repeaterGroup()->setChecked(!page.repeaterGroup()->isChecked());
        else if (step == QLatin1String("held:lantern1,modbus1")) {
            xZarnDevice_T573::editSettings([](S& held) {
                held.m_LanternStatusPort = 1;
                held.m_Modbus_Enabled = 1;
            });
            page.refreshFromModel();
        } else if (step == QLatin1String("held:usb,nmeaB")) {
            xZarnDevice_T573::editSettings([](S& held) { held.m_WakeupSrc = {1, 0, 1, 0, 1, 0}; });
            page.refreshFromModel();
        }
        else if (step == QLatin1String("red"))
            page.redundantBox()->click();
        else if (step == QLatin1String("t571") || step == QLatin1String("t573")) {
            xZarnDevice_T573::setIsType3(step == QLatin1String("t573"));
            page.slotMsgFromParent(xMsg::Update_CorVaneT573, QVariant());
            QTest::qWait(0);
            QCoreApplication::processEvents();
        }
    }
    const S s = xZarnDevice_T573::settings();
    for (const QString& item : expect.split(QLatin1Char(' '))) {
        const QString key = item.section(QLatin1Char('='), 0, 0);
        const QString value = item.section(QLatin1Char('='), 1);
        QString got;
        if (key == QLatin1String("wake")) {
            QStringList w;
            for (int i = 0; i < 5; ++i)
                w << QString::number(s.m_WakeupSrc[size_t(i)]);
            got = w.join(QLatin1Char(','));
        } else if (key == QLatin1String("usb")) {
            got = QString::number(page.wakeupBox(P::Wakeup_Usb)->isChecked());
        } else if (key == QLatin1String("nmeaB")) {
            got = QString::number(page.wakeupBox(P::Wakeup_NmeaB)->isChecked());
        } else if (key == QLatin1String("wakeEnabled")) {
            got = QString::number(page.wakeupBox(P::Wakeup_Usb)->isEnabled());
        } else if (key == QLatin1String("source")) {
            got = QString::number(s.m_AtoNStatusBitsSource);
        } else if (key == QLatin1String("groups")) {
            QCOMPARE(page.statusConfigGroup()->isEnabled(), page.logicGroup()->isEnabled());
            got = QString::number(page.logicGroup()->isEnabled());
        } else if (key == QLatin1String("light")) {
            got = QString::number(s.m_Light_Fitted);
        } else if (key == QLatin1String("lit")) {
            got = QString::number(page.isProgramHighlighted());
        } else if (key == QLatin1String("modbusGroup")) {
            got = QString::number(page.modbusGroup()->isEnabled());
        } else if (key == QLatin1String("modbusHeld")) {
            got = QString::number(s.m_Modbus_Enabled);
        } else if (key == QLatin1String("modbus")) {
            QCOMPARE(s.m_Modbus_Enabled, int(page.modbusSwitch()->isChecked()));
            got = QString::number(page.modbusSwitch()->isChecked());
        } else if (key == QLatin1String("address")) {
            got = QString::number(page.modbusAddress()->isEnabled());
        } else if (key == QLatin1String("baud")) {
            QCOMPARE(s.m_Baudrate[0], page.baudList(0)->currentData().toUInt());
            got = QString::number(s.m_Baudrate[0]);
        } else if (key == QLatin1String("repeater")) {
            got = QString::number(s.m_RepeaterFunc);
        } else if (key == QLatin1String("role")) {
            got = QString::number(page.redundantRoleList()->isEnabled());
        } else if (key == QLatin1String("allRx")) {
            got = QString::number(page.optionSwitch(P::Switch_OutputAllRx)->isEnabled());
        }
        QCOMPARE(key + QLatin1Char('=') + got, item);
    }
}

// The Modbus address the device holds, then the values the user sets
// (none: untouched): what the box shows, whether Program is refused, and
// the address the model holds for the device.
void tst_qwDeviceSetting_T57X::modbusAddress_data()
{
    QTest::addColumn<qint64>("held");
    QTest::addColumn<QList<int>>("typed");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("stored");
    QTest::newRow("in-range") << qint64(17) << QList<int>{} << 17 << false << 17;
    QTest::newRow("range-end") << qint64(247) << QList<int>{} << 247 << false << 247;
    QTest::newRow("beyond-range") << qint64(300) << QList<int>{} << 300 << false << 300;
    QTest::newRow("zero") << qint64(0) << QList<int>{} << 0 << false << 0;
    QTest::newRow("negative") << qint64(-1) << QList<int>{} << -1 << false << -1;
    QTest::newRow("32-bit-max") << qint64(2147483647) << QList<int>{} << 2147483647 << false << 2147483647;
    QTest::newRow("user-sets-in-range") << qint64(300) << QList<int>{17} << 17 << false << 17;
    QTest::newRow("user-sets-beyond") << qint64(300) << QList<int>{250} << 250 << true << 250;
    QTest::newRow("user-back-to-device-value") << qint64(300) << QList<int>{250, 300} << 300 << false << 300;
}

void tst_qwDeviceSetting_T57X::modbusAddress()
{
    QFETCH(qint64, held);
    QFETCH(QList<int>, typed);
    QFETCH(int, shown);
    QFETCH(bool, refused);
    QFETCH(int, stored);
    xZarnAppConfig::setAppType(xZarnAppConfig::AppType_ZarnDataLogger);
    P page;
    readDefaults();
    xPZRNPar reply;
    reply.setSSF('R');
    reply.setFormatter("USER");
    reply.setFunctionId(183);
    reply.setSubId(5023);
    reply.setValue(held);
    QVERIFY(xZarnDevice_T573::updatePzrnPar(reply));
    page.refreshFromModel();
    for (int value : typed)
        page.modbusAddress()->setValue(value);
    QCOMPARE(page.modbusAddress()->value(), shown);
    QCOMPARE(page.programRefusal(), refused ? P::modbusRefusalText(shown) : QString());
    QCOMPARE(page.programButton()->isEnabled(), !refused);
    QCOMPARE(xZarnDevice_T573::settings().m_Modbus_Address, stored);
}

// The off-position alarm text: untouched, Send carries no MEB lines (the
// device's own text is never erased); typed, both MEB lines carry it, to
// the destination typed; cleared before Send, the record is as it was.
void tst_qwDeviceSetting_T57X::alarmText()
{
    P page;
    readDefaults();
    page.refreshFromModel();
    QVERIFY(!xData_AtoN::getMebData(12, 2));
    page.destinationField()->setText(QStringLiteral("123456789"));
    QCOMPARE(xData_AtoN::getDestinationMMSI(), 123456789u);
    QVERIFY(!xData_AtoN::getMebData(12, 2));
    QCOMPARE(paneLines(page).value(0), QStringLiteral("$AIAID,000000000,1,123456789,D,C*5F"));
    QVERIFY(!paneLines(page).join(QLatin1Char(' ')).contains(QStringLiteral("MEB")));

    // Characters outside the six-bit class: kept as typed, refused by name;
    // the record keeps the last text the field took.
    QTest::keyClicks(page.alarmTextField(), QStringLiteral("off~pos{"));
    QCOMPARE(page.alarmTextField()->text(), QStringLiteral("OFF~POS{"));
    QCOMPARE(QString::fromStdString(xData_AtoN::getMebData(12, 2).value_or(xData_NmeaEncapsulte()).m_Text),
             QStringLiteral("OFF"));
    QVERIFY(!page.programButton()->isEnabled());
    QVERIFY2(page.programRefusal().startsWith(QStringLiteral("Alarm message text content: character 4 (\"~\")")),
             qPrintable(page.programRefusal()));
    page.alarmTextField()->clear();
    QTest::keyClicks(page.alarmTextField(), QStringLiteral("offpos"));
    QCOMPARE(page.alarmTextField()->text(), QStringLiteral("OFFPOS"));
    QVERIFY(page.isProgramHighlighted());
    const std::optional<xData_NmeaEncapsulte> record = xData_AtoN::getMebData(12, 2);
    QVERIFY(record);
    QCOMPARE(QString::fromStdString(record->m_Text), QStringLiteral("OFFPOS"));
    QCOMPARE(record->m_DestMMSI, 123456789u);
    QStringList meb;
    for (const QString& line : paneLines(page))
        if (line.startsWith(QStringLiteral("!AIMEB")))
            meb << line;
    QCOMPARE(meb.size(), 2);
    xData_NmeaEncapsulte text;
    text.m_MsgId = 12;
    text.m_Text = "OFFPOS";
    text.converBinToEncap();
    for (const QString& line : meb)
        QVERIFY2(line.contains(QString::fromStdString(text.m_EncapData)), qPrintable(line));
    const auto mebLines = [&] { return paneLines(page).join(QLatin1Char(' ')).count(QStringLiteral("!AIMEB")); };

    // Cleared again: the typed record is gone, Send carries no MEB lines.
    page.alarmTextField()->clear();
    QVERIFY(!xData_AtoN::getMebData(12, 2));
    QCOMPARE(mebLines(), 0);

    // With the device's own text: typed and cleared, the device's comes back.
    xData_NmeaEncapsulte device;
    device.m_MsgId = 12;
    device.m_MsgIndex = 2;
    device.m_Text = "DEVICE";
    QVERIFY(xData_AtoN::updateMebData(device, xData_AtoN::MebOrigin::Reported));
    QCOMPARE(mebLines(), 0); // the device holds its own text: Send leaves it alone
    QTest::keyClicks(page.alarmTextField(), QStringLiteral("help"));
    QCOMPARE(QString::fromStdString(xData_AtoN::getMebData(12, 2)->m_Text), QStringLiteral("HELP"));
    QCOMPARE(mebLines(), 2);
    page.alarmTextField()->clear();
    QCOMPARE(QString::fromStdString(xData_AtoN::getMebData(12, 2)->m_Text), QStringLiteral("DEVICE"));
    QCOMPARE(mebLines(), 0);

    // Sent: the text is the device's now, and clearing the field leaves it.
    QTest::keyClicks(page.alarmTextField(), QStringLiteral("help"));
    QVERIFY(page.sendConfigure());
    page.alarmTextField()->clear();
    QCOMPARE(QString::fromStdString(xData_AtoN::getMebData(12, 2)->m_Text), QStringLiteral("HELP"));
    QCOMPARE(mebLines(), 2);

    // The MMSI field keeps a letter typed into it, and refuses it by name.
    page.destinationField()->clear();
    QTest::keyClicks(page.destinationField(), QStringLiteral("12a3"));
    QCOMPARE(page.destinationField()->text(), QStringLiteral("12a3"));
    QCOMPARE(page.destinationField()->namedRefusal(),
             QStringLiteral("Destiantion MMSI: character 3 (\"a\") is not taken: digits 0-9 only"));
    QVERIFY(!page.programButton()->isEnabled());
}

void tst_qwDeviceSetting_T57X::alarmTextArmoured_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("comma") << QStringLiteral("WRECK,2NM");
    QTest::newRow("star-dollar-bang") << QStringLiteral("*$!");
    QTest::newRow("backslash-caret") << QStringLiteral("A\\B^C");
    QTest::newRow("blanks") << QStringLiteral("  OFF  ");
}

void tst_qwDeviceSetting_T57X::alarmTextArmoured()
{
    QFETCH(QString, typed);
    P page;
    readDefaults();
    page.refreshFromModel();
    page.destinationField()->setText(QStringLiteral("123456789"));
    QTest::keyClicks(page.alarmTextField(), typed);
    QCOMPARE(page.alarmTextField()->text(), typed);
    QVERIFY(!page.alarmTextField()->isError());
    QCOMPARE(page.programRefusal(), QString());
    xData_NmeaEncapsulte text;
    text.m_MsgId = 12;
    text.m_Text = typed.toStdString();
    text.converBinToEncap();
    int carried = 0;
    for (const QString& line : paneLines(page))
        if (line.startsWith(QStringLiteral("!AIMEB")))
            carried += line.contains(QLatin1Char(',') + QString::fromStdString(text.m_EncapData) + QLatin1Char(',')) ? 1 : 0;
    QCOMPARE(carried, 2);
}

void tst_qwDeviceSetting_T57X::destinationLine_data()
{
    QTest::addColumn<QStringList>("aid"); // the device's AID replies, fields
    QTest::addColumn<QString>("typed");   // into the destination field; empty: untouched
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("line");    // the pane's destination line; empty: none
    const QString real = QStringLiteral("201000001");
    const QStringList station{"$AIAID", real, "", real, "R", "R"};
    const QStringList destination{"$AIAID", real, "", "123456789", "D", "R"};
    QTest::newRow("none-reported-none-sent") << station << QString() << "000000000" << QString();
    QTest::newRow("empty-field-reported-none-sent")
        << (station + QStringList{"$AIAID", real, "", "", "D", "R"}) << QString() << "000000000" << QString();
    QTest::newRow("reported-goes-back-as-reported")
        << (station + destination) << QString() << "123456789" << "$AIAID,201000001,1,123456789,D,C*5D";
    QTest::newRow("typed-goes") << station << "987654321" << "987654321" << "$AIAID,201000001,1,987654321,D,C*5D";
    // The user's own zeros are what the user set.
    QTest::newRow("typed-zeros-go") << (station + destination) << "000000000" << "000000000"
                                    << "$AIAID,201000001,1,000000000,D,C*5C";
}

// The destination line carries what the device reported or the user set:
// a device that reported none is sent none, not a destination of MMSI 0;
// nor the one a former device reported before the reset.
void tst_qwDeviceSetting_T57X::destinationLine()
{
    QFETCH(QStringList, aid);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, line);
    xData_AtoN::setDestinationMMSI(555000555); // a former device's, kept over the reset
    P page;
    readDefaults();
    for (int at = 0; at < aid.size(); at += 6) {
        std::vector<std::string> fields;
        for (const QString& field : aid.mid(at, 6))
            fields.push_back(field.toStdString());
        xData_AtoN::updateByNmea0183(fields);
    }
    page.refreshFromModel();
    if (!typed.isEmpty()) {
        page.destinationField()->clear();
        QTest::keyClicks(page.destinationField(), typed);
    }
    QCOMPARE(page.destinationField()->text(), shown);
    QStringList lines;
    for (const QString& l : paneLines(page))
        if (l.startsWith(QStringLiteral("$AIAID")))
            lines << l;
    QCOMPARE(lines, line.isEmpty() ? QStringList() : QStringList{line});
}

void tst_qwDeviceSetting_T57X::resetCommands_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("sent"); // empty: a notice, nothing sent
    QTest::newRow("advanced") << QByteArray("[Service]\nResetGuard=012345678\n") << int(P::Reset_Advanced)
                              << "$PZRN,C,USER,183,012345678,1,*77\r\n";
    QTest::newRow("stations") << QByteArray("[Service]\nResetGuard=012345678\n") << int(P::Reset_Stations)
                              << "$PZRN,C,USER,183,012345678,2,*74\r\n";
    QTest::newRow("unset") << QByteArray() << int(P::Reset_Advanced) << "";
    QTest::newRow("eight-digits") << QByteArray("[Service]\nResetGuard=12345678\n") << int(P::Reset_Stations) << "";
    QTest::newRow("not-digits") << QByteArray("[Service]\nResetGuard=12345678x\n") << int(P::Reset_Advanced) << "";
}

void tst_qwDeviceSetting_T57X::resetCommands()
{
    QFETCH(QByteArray, config);
    QFETCH(int, value);
    QFETCH(QString, sent);
    writeConfig(config);
    QStringList notices;
    xqMessageBox::setAnswerer([&](xqMessageBox& box) {
        notices << box.text();
        return int(QMessageBox::Ok);
    });
    P page;
    readDefaults();
    page.refreshFromModel();
    QSignalSpy up(&page, &xqWidget::signalMsgToParent);
    page.resetButton(value)->click();
    QStringList lines;
    for (const QList<QVariant>& call : up)
        if (call.at(0).toInt() == xMsg::Send_NMEA0183_Data)
            lines << call.at(1).toString();
    QCOMPARE(lines, sent.isEmpty() ? QStringList() : QStringList{sent});
    QCOMPARE(notices, sent.isEmpty() ? QStringList{QString::fromLatin1(P::NotConfiguredText)} : QStringList());
}

// Which messages refresh the page, Refresh's highlight, and the reset on a
// disconnection.
void tst_qwDeviceSetting_T57X::refreshMessages()
{
    P page;
    readDefaults();
    page.refreshFromModel();
    QSignalSpy up(&page, &xqWidget::signalMsgToParent);
    const auto deviceSays = [&](int baud) { xZarnDevice_T573::editSettings([&](S& s) { s.m_Baudrate[0] = uint32_t(baud); }); };
    const auto shown = [&] { return page.baudList(0)->currentData().toInt(); };

    deviceSays(3);
    page.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("MEB"));
    QTest::qWait(20);
    QCOMPARE(shown(), 5);
    page.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("AID"));
    QTRY_COMPARE(shown(), 3);
    deviceSays(4);
    xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_K765);
    page.slotMsgFromParent(xMsg::Update_CorVaneT573, QVariant());
    QTest::qWait(20);
    QCOMPARE(shown(), 3);
    xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_T57X);
    page.slotMsgFromParent(xMsg::Update_CorVaneT573, QVariant());
    QTRY_COMPARE(shown(), 4);
    QVERIFY(!page.isProgramHighlighted());

    // A code the lists do not offer (2) is kept and sent back as the device has it.
    deviceSays(2);
    page.slotMsgFromParent(xMsg::Update_CorVaneT573, QVariant());
    QTRY_COMPARE(shown(), 2);
    page.baudList(1)->setCurrentIndex(0);
    QCOMPARE(xZarnDevice_T573::settings().m_Baudrate[0], 2u);

    // While a settings import runs (one that waits here) Refresh is refused,
    // saying why: its answers would replace the file's settings. The edit
    // stays lit and nothing is asked.
    {
        QTemporaryFile file;
        QVERIFY(file.open() && file.write("$A,1\n") == 5 && file.flush());
        qImportReplay import;
        import.setHold([] { return QStringLiteral("waits"); });
        QCOMPARE(import.start(file.fileName(), 0), qImportReplay::xStart::Started);
        page.refreshButton()->click();
        QVERIFY(page.isProgramHighlighted());
        QCOMPARE(up.count(), 1);
        QCOMPARE(up.at(0).at(0).toInt(), int(xMsg::MsgBox_AutoClose));
        QCOMPARE(up.at(0).at(1).toString(), qImportReplay::readRefusedText());
        up.clear();
    }
    // Refresh turns the highlight off before any reply and asks for the settings.
    QVERIFY(page.isProgramHighlighted());
    page.refreshButton()->click();
    QVERIFY(!page.isProgramHighlighted());
    QCOMPARE(up.count(), 1);
    QCOMPARE(up.at(0).at(0).toInt(), int(xMsg::Query_DeviceSetting));

    // A disconnection shows the defaults, Send dark.
    page.baudList(0)->setCurrentIndex(0);
    page.slotMsgFromParent(xMsg::Session_Connected, QVariant());
    QTRY_VERIFY(page.pollTimer().isActive());
    page.slotMsgFromParent(xMsg::Session_Disconnected, QVariant());
    QTRY_VERIFY(!page.pollTimer().isActive());
    QCOMPARE(shown(), 5);
    QCOMPARE(xZarnDevice_T573::settings().m_Baudrate[0], 5u);
    QVERIFY(!page.isProgramHighlighted());
}

// A language change refills the translated lists keeping each choice; it is
// no edit and writes nothing.
void tst_qwDeviceSetting_T57X::languageKeepsSelections()
{
    P page;
    readDefaults();
    page.refreshFromModel();
    page.dynamicModelList()->setCurrentIndex(1);  // at sea level, 5
    page.lanternPortList()->setCurrentIndex(2);   // port 2
    page.redundantRoleList()->setCurrentIndex(1); // slave, 0
    xZarnDevice_T573::editSettings([](S& s) { s.m_RedundanntMasterSlave = 1; }); // changed behind the page
    const QStringList pane = paneLines(page);
    page.slotMsgFromParent(xMsg::Update_Language, QVariant());
    QTest::qWait(20);
    QCOMPARE(page.dynamicModelList()->currentData().toInt(), 5);
    QCOMPARE(page.lanternPortList()->currentData().toInt(), 2);
    QCOMPARE(page.redundantRoleList()->currentData().toInt(), 0);
    QCOMPARE(xZarnDevice_T573::settings().m_RedundanntMasterSlave, 1); // not written back
    QCOMPARE(paneLines(page), pane);
}

// The status poll: ticks under given conditions; a DFU reply (or the start)
// makes the next qualifying tick only clear the skip flag.
void tst_qwDeviceSetting_T57X::poll_data()
{
    QTest::addColumn<int>("productType");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<QString>("dfuReply"); // status letter of a DFU reply before tick 3; empty: none
    QTest::addColumn<int>("queryTick");    // 0: none within 10 ticks
    QTest::newRow("t57x") << int(xZarnDeviceInfo::Product_T57X) << true << false << "" << 6;
    QTest::newRow("dfu-reply-delays") << int(xZarnDeviceInfo::Product_T57X) << true << false << "R" << 7;
    QTest::newRow("dfu-command-does-not") << int(xZarnDeviceInfo::Product_T57X) << true << false << "C" << 6;
    QTest::newRow("upgrade-running") << int(xZarnDeviceInfo::Product_T57X) << true << true << "" << 0;
    QTest::newRow("not-connected") << int(xZarnDeviceInfo::Product_T57X) << false << false << "" << 0;
    QTest::newRow("k765") << int(xZarnDeviceInfo::Product_K765) << true << false << "" << 0;
}

void tst_qwDeviceSetting_T57X::poll()
{
    QFETCH(int, productType);
    QFETCH(bool, connected);
    QFETCH(bool, busy);
    QFETCH(QString, dfuReply);
    QFETCH(int, queryTick);
    P page; // sets the skip flag: the first qualifying tick only clears it
    QSignalSpy up(&page, &xqWidget::signalMsgToParent);
    xZarnDeviceInfo::setProductType(productType);
    xZarnAppConfig::setSessionConnected(connected);
    xZarnAppConfig::setAppStatus(busy ? xZarnAppConfig::AppStatus_FirmwareUpgrade : xZarnAppConfig::AppStatus_Idle);
    int firstQuery = 0;
    for (int tick = 1; tick <= 10 && !firstQuery; ++tick) {
        if (tick == 3 && !dfuReply.isEmpty()) {
            xPZRNPar par;
            par.setFormatter("DFU");
            par.setSSF(dfuReply.at(0).toLatin1());
            page.slotMsgFromParent(xMsg::Update_xPZRN, qZarnData::variant(par));
        }
        page.pollTick();
        for (const QList<QVariant>& call : up) {
            QCOMPARE(call.at(0).toInt(), int(xMsg::Send_NMEA0183_Data_WithoutPromptInConsole));
            QCOMPARE(call.at(1).toString(), QStringLiteral("$PZRN,Q,USER,8117,,,*59\r\n"));
            firstQuery = tick;
        }
    }
    xZarnAppConfig::setAppStatus(xZarnAppConfig::AppStatus_Idle);
    QCOMPARE(firstQuery, queryTick);
    QVERIFY(up.count() <= 1);
}

void tst_qwDeviceSetting_T57X::endToEnd_data()
{
    QTest::addColumn<int>("link");
    QTest::addColumn<int>("product");
    QTest::newRow("t573-pty") << int(xSimDevice::LinkPty) << int(xSimDevice::T573);
    QTest::newRow("t571-tcp") << int(xSimDevice::LinkTcp) << int(xSimDevice::T571);
}

// A T573 or T571 connects through the Advanced Setting container: its values show;
// edits light Send; the device receives the batch in order, paced (at a test's
// pace here; defaultSendIsPaced keeps the page's own);
// Refresh reads back what it stored; a disconnection shows the defaults.
void tst_qwDeviceSetting_T57X::endToEnd()
{
    QFETCH(int, link);
    QFETCH(int, product);
    xZarnDeviceInfo::setProductType(0);
    xZarnAppConfig::setAppType(xZarnAppConfig::AppType_AtoN);
    xWholeRoad road;
    auto* container = new qwDeviceSetting;
    QVERIFY(road.adoptPage(container));
    P* page = container->t57xPage();
    page->setProgramPaceMs(50);
    QVERIFY(road.connectDevice(xSimDevice::Product(product), xSimDevice::Link(link)));
    xSimDevice& device = *road.device();

    // The device's values: port 1 code 5, port 2 code 3, interval 2, GPS+GLONASS.
    QTRY_COMPARE_WITH_TIMEOUT(container->tabWidget()->currentWidget(), static_cast<QWidget*>(page), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(page->baudList(1)->currentData().toInt(), 3, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(page->srmTextField()->text(), QStringLiteral("MAYDAY"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(road.progressBarFirsts(), (QList<int>{0, -1}), 10000);
    QVERIFY(tReadSettled(road, [&] { return page->isSendingCommands(); }));
    QCOMPARE(page->outputIntervalList()->currentData().toInt(), 2);
    QVERIFY(page->gnssBox(P::Gnss_GLONASS)->isChecked());
    QVERIFY(page->optionSwitch(P::Switch_DummyVdo)->isChecked());
    QVERIFY(page->repeaterGroup()->isChecked());
    // "Output all Rx messages" is for a T573 only.
    QCOMPARE(page->optionSwitch(P::Switch_OutputAllRx)->isEnabled(), product == xSimDevice::T573);
    QVERIFY(!page->isProgramHighlighted());
    QVERIFY(page->pollTimer().isActive());

    // Edits: port 2 to 38400 -> 57600 (code 4), GNSS interval 7, VSI with each VDM,
    // the TAG block's UNIX time on, a key.
    page->baudList(1)->setCurrentIndex(3);
    page->outputIntervalList()->setCurrentIndex(7);
    toggle(page->vsiSwitch(0));
    page->keyEditor()->m_Key->setText(QStringLiteral("SECRET"));
    page->tagBlock()->list(TBPar_CPC)->setCurrentIndex(1); // "Enabled"
    QVERIFY(page->isProgramHighlighted());
    const QStringList pane = paneLines(*page);
    QVERIFY(!pane.join(QLatin1Char(' ')).contains(QStringLiteral("SECRET"))); // the key never shows
    QCOMPARE(formatters(pane).count(QStringLiteral("CEK")), 1);

    device.clearReceived();
    const qint64 clicked = xSimDevice::clockMs();
    page->programButton()->click();
    QVERIFY(!page->isProgramHighlighted());
    QTRY_COMPARE_WITH_TIMEOUT(device.receivedStartingWith("$PZRN,C,USER,183,1,").size(), 1, 60000);
    // The batch is over and all it wrote is at the device.
    QVERIFY(tReadSettled(road, [&] { return page->isSendingCommands(); }));
    QByteArrayList received;
    QVector<qint64> times;
    for (int i = 0; i < device.received().size(); ++i) {
        if (device.received()[i].startsWith("$PZRN,Q,USER,8117")) // the poll goes on meanwhile
            continue;
        received << device.received()[i];
        times << device.receivedTimes()[i];
    }
    QCOMPARE(received.size(), pane.size());
    for (int k = 0; k < received.size(); ++k) {
        const QString line = QString::fromLatin1(received[k].trimmed());
        if (line.startsWith(QStringLiteral("$AICEK")))
            QVERIFY2(pane[k].contains(QStringLiteral("[masked]")), qPrintable(pane[k]));
        else
            QCOMPARE(line, xqWidget::prepareCommand(pane[k], true).trimmed());
        QVERIFY2(times[k] - clicked >= k * page->pattern().programPaceMs,
                 qPrintable(QStringLiteral("line %1 after %2 ms").arg(k).arg(times[k] - clicked)));
    }
    // The device keeps what it was sent.
    QCOMPARE(device.parameter(183, 2).value, qint64(4));
    QCOMPARE(device.parameter(183, 51).value, qint64(7));
    QCOMPARE(device.encryptionKey(), QByteArray("534543524554")); // "SECRET" as hexadecimal pairs
    QCOMPARE(device.outputSelection().value(12), QByteArray("1"));
    QCOMPARE(device.tagBlockFlag("CPC"), QByteArray("A"));

    // Refresh reads it back: the page shows the device, nothing changed.
    xZarnDevice_T573::editSettings([](S& s) {
        s.m_Baudrate[1] = 0;
        s.m_GnssOutputInterval = 1;
    });
    xData_NmeaCommon::setVsiWithVdm(0);
    xData_TagBlock::setTalkerFunction(TBPar_CPC, TBFunc_Off);
    const int reads = road.seen(xMsg::Update_CorVaneT573).size();
    page->refreshButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(road.seen(xMsg::Update_CorVaneT573).size() > reads, 10000);
    QVERIFY(tReadSettled(road, [&] { return page->isSendingCommands(); }));
    QCOMPARE(page->baudList(1)->currentData().toInt(), 4);
    QCOMPARE(page->outputIntervalList()->currentData().toInt(), 7);
    QVERIFY(page->vsiSwitch(0)->isChecked());
    QCOMPARE(page->tagBlock()->list(TBPar_CPC)->currentIndex(), 1);
    QVERIFY(!page->isChanged());
    QVERIFY(!page->isProgramHighlighted());

    // The poll asks for the status every fifth tick (no console echo).
    device.clearReceived();
    QTRY_VERIFY_WITH_TIMEOUT(!device.receivedStartingWith("$PZRN,Q,USER,8117").isEmpty(), 15000);

    // Disconnection: the defaults, Send dark.
    page->baudList(0)->setCurrentIndex(1);
    road.send(xMsg::Session_Disconnected);
    QTRY_VERIFY_WITH_TIMEOUT(!page->pollTimer().isActive(), 5000);
    QCOMPARE(page->baudList(1)->currentData().toInt(), 5);
    QVERIFY(!page->isProgramHighlighted());
}

QTEST_MAIN(tst_qwDeviceSetting_T57X)
#include "tst_qwDeviceSetting_T57X.moc"
