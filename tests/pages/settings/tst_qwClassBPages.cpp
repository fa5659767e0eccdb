// The K740 and R310 configuration pages: fresh pages, the K740's GNSS ROM and
// NMEA version rules, the sentences each control ends in, the R310's Wi-Fi
// port and encryption rules, the Wi-Fi report (message 87), the static-data
// text of message 6, and the read, edit, program and read-back flow against
// the simulated devices over a pty pair and over TCP.
#include "core/xLinkEnd.h"
#include "pages/settings/qwAisSetting_K740.h"
#include "pages/settings/qwAisSetting_R310.h"
#include "pages/settings/qwConfigurationSetting.h"
#include "pages/settings/qwEncryptionKey.h"
#include "pages/settings/qwShipDimension.h"
#include "pages/settings/qwShipStaticData.h"

#include "core/xMsg.h"
#include "core/xqLanguist.h"
#include "core/xZarnAppConfig.h"
#include "core/xqSecretLine.h"
#include "device/xData_AisClassB.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"
#include "device/xZarnDevice_K740.h"
#include "device/xZarnDevice_R310.h"
#include "support/xPageLink.h"
#include "support/xWholeRoad.h"
#include "tSettingsKit.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "widgets/views/xqTabWidget.h"

#include <QListView>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

using K740 = xZarnDevice_K740::Settings;
using R310 = xZarnDevice_R310::Settings;

// Reads the row-hidden flag of the list view behind the combo box, which is where a hidden entry
// shows up: the model still counts it and findText() still finds it. A view that is no QListView
// counts as not shown.
bool itemShown(const xqComboBox* box, int i)
{
    const auto* view = qobject_cast<const QListView*>(box->view());
    return view && !view->isRowHidden(i);
}

// Looks at the item flags alone, so an entry can be hidden and still enabled. The ROM 2 row of
// k740GnssRules expects just that: galileoShown false, galileoEnabled true.
bool itemEnabled(const xqComboBox* box, int i)
{
    return box->model()->flags(box->model()->index(i, 0)) & Qt::ItemIsEnabled;
}

// A device that reported its settings as the model holds them (what a read
// in this link session leaves): the page programs them back as they came.
void readDevice(bool k740)
{
    // The static data first: reading it takes a model object, which resets the model.
    const QStringList block = k740 ? QStringList{"STATIC DATA", "DSC Monitor = 0", "GPS_OnOff = 1", "GPS_RI = 1",
                                                 "GPS_NAV5_dynModel = 0"}
                                   : QStringList{"STATIC DATA", "Output VDO per second = OFF", "DSC Monitor = 0",
                                                 "GPS_OnOff = 1", "GPS_RI = 1", "GPS_NAV5_dynModel = 5", "OEM = 0",
                                                 "EnableForceTx = 0", "NMEA_1_TX = 38400", "NMEA_1_RX = 38400",
                                                 "NMEA_2_TX = 4800", "NMEA_2_RX = 4800"};
    // The model object serves only to parse the block. What it parsed stays in the static
    // settings, which are read back below after the object is gone.
    if (k740) {
        xZarnDevice_K740 model;
        for (const QString& line : block)
            model.parserStaticData(line.toStdString());
    } else {
        xZarnDevice_R310 model;
        for (const QString& line : block)
            model.parserStaticData(line.toStdString());
    }
    // Builds one reply as the device would send it and feeds it to the model's own parser. QVERIFY
    // returns from the lambda alone, so a refused reply marks the test as failed but the reports
    // after it still run.
    const auto report = [k740](int function, int sub, qint64 value) {
        xPZRNPar reply;
        reply.setSSF('R');
        reply.setFormatter("CFG");
        reply.setFunctionId(function);
        reply.setSubId(sub);
        reply.setValue(value);
        QVERIFY(k740 ? xZarnDevice_K740::updatePzrnPar(reply) : xZarnDevice_R310::updatePzrnPar(reply));
    };
    if (k740) {
        // A copy, not a view of the model: each value reported below is the one held before the
        // first report, whatever the replies change on the way.
        const K740 s = xZarnDevice_K740::settings();
        report(183, 1, s.m_Baudrate[0]);
        report(183, 2, s.m_Baudrate[1]);
        report(183, 1000, s.m_GNSS_NMEA_Version);
        report(183, 3000, s.m_NMEA2000_Converter);
        report(31, 7, s.m_ALR_DisableFlag);
        report(31, 8, s.m_GnssSystemSelect);
        report(31, 4, s.m_TxAisMsg27_Enable);
        // 75 and 76 are written out instead of being taken from the model. The "K740 fixed 75 and
        // 76" row expects the same two numbers in the page's sentences.
        report(31, 5, 75);
        report(31, 6, 76);
        report(888, 29, s.m_DummayVdoOutput);
    } else {
        const R310 s = xZarnDevice_R310::settings();
        report(108, 3, s.m_Encryption_Enable);
        report(108, 4, s.m_Encryption_Addressed);
        report(108, 5, s.m_Dest_MMSI);
        report(108, 6, s.m_ALR_Flag);
        report(61108, 8, s.m_GnssSystemSelect);
        report(61108, 183, s.m_GNSS_NMEA_Version);
    }
    // The own-ship data comes last: the SSD with call sign, name and dimensions, then the VSD.
    // Failing here returns from this helper only, so the calling test goes on with its status
    // already set to failed.
    QVERIFY(xData_AisClassB::updateBySSD({"$AISSD", "CALL", "NAME", "1", "2", "3", "4", "0", "AI"}));
    QVERIFY(xData_AisClassB::updateByVSD({"$AIVSD", "37", "0.0", "0", "", "", "00", "00", "0", "0"}));
}

// Picks an entry by its text. When no entry matches, the check returns before setCurrentIndex(-1)
// could clear the box. Choosing the entry already current emits no change signal, so a caller that
// needs an edit must start from another entry.
void selectText(xqComboBox* box, const QString& text)
{
    const int i = box->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    box->setCurrentIndex(i);
}

// Calls pollTick() directly, so no timer or event loop is involved, and returns the payload of
// each Update_WiFi_Tab message sent meanwhile. The spy lives for this call only: reports from
// earlier ticks are not counted again.
QList<QVariant> wifiReports(qwSettingsPage& page, int ticks)
{
    QSignalSpy up(&page, &xqWidget::signalMsgToParent);
    for (int i = 0; i < ticks; ++i)
        page.pollTick();
    QList<QVariant> out;
    for (const QList<QVariant>& args : up)
        if (args.at(0).toInt() == xMsg::Update_WiFi_Tab)
            out << args.at(1);
    return out;
}

} // namespace

// Qt Test runs the private slots in the order declared, and a slot ending in _data supplies the
// rows for the slot of the same name without it. The device settings are static and reached
// without a page, so a test can change them behind a page's back and then send the update message
// that makes the page read them.
class tst_qwClassBPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void freshK740();
    void freshR310();
    void k740GnssRules_data();
    void k740GnssRules();
    void k740GalileoForcesV41();
    void sentences_data();
    void sentences();
    void r310WiFiPort();
    void r310Encryption();
    void r310KeyLineInThePane_data();
    void r310KeyLineInThePane();
    void wifiReport();
    void staticDataText();
    void receivedPane_data();
    void receivedPane();
    void receivedPaneMasksAcrossReads();
    void disconnectionResetsTheOwnShipGroup_data();
    void disconnectionResetsTheOwnShipGroup();
    void endToEnd_data();
    void endToEnd();

private:
    // Becomes the current directory in initTestCase(), so a file opened by a relative path lands
    // here. QTemporaryDir removes it when the test object goes.
    QTemporaryDir m_Dir;
};

// Runs once before all tests. Failing here makes Qt Test skip the tests, so none runs in the
// directory the program was started from.
void tst_qwClassBPages::initTestCase()
{
    xqLanguist::updateText(); // the shared texts, as the program fills them at start
    QVERIFY(m_Dir.isValid());
    QVERIFY(QDir::setCurrent(m_Dir.path()));
}

// Runs before each test and again before each data row, since configuration, link and product type
// are global and would otherwise carry over. Product type 0 means that no product is connected
// until a test sets one.
void tst_qwClassBPages::init()
{
    xZarnAppConfig::restoreStartValues();
    xLinkEnd::forgetUnit();
    xZarnDeviceInfo::setProductType(0);
}

// Checks the page as built, with no device report and no update message, then makes one edit to
// see what it writes to the model.
void tst_qwClassBPages::freshK740()
{
    qwAisSetting_K740 page;
    QCOMPARE(page.port1List()->currentText(), QStringLiteral("38400"));
    QCOMPARE(page.port2List()->currentText(), QStringLiteral("38400"));
    QCOMPARE(page.intervalList()->currentText(), QStringLiteral("Disable Output"));
    QCOMPARE(page.modeList()->currentIndex(), 0);
    QCOMPARE(page.dscList()->currentText(), QStringLiteral("Disable"));
    QCOMPARE(page.dummyVdoList()->currentText(), QStringLiteral("Disable"));
    QCOMPARE(page.alarmList()->currentText(), QStringLiteral("Enable"));
    QVERIFY(!page.msg27Box()->isChecked());
    QVERIFY(!page.converterBox()->isChecked());
    QCOMPARE(page.systemList()->currentText(), QStringLiteral("GPS + GLONASS"));
    // The page is never shown here, so isVisible() would be false for every child. isHidden()
    // tells whether the widget itself was hidden, which is what these checks need.
    QVERIFY(page.nmeaVersionCaption()->isHidden());
    QVERIFY(page.staticData()->navStatusList()->isHidden());
    QVERIFY(page.readButton()->isHidden()); // app type 7 only
    QVERIFY(page.resetButton()->isHidden());
    QVERIFY(!page.isProgramHighlighted());
    // An edit of another list leaves the Mode as the model holds it: the
    // entry shown for a value no entry has is none the user chose.
    page.dscList()->setCurrentIndex(1);
    QCOMPARE(int(xZarnDevice_K740::settings().m_GnssDynamicModel), 0);
    // Shows that the edit did reach the model. Without this check, an edit that was lost
    // altogether would also leave the Mode at 0.
    QCOMPARE(int(xZarnDevice_K740::settings().m_Monitoring), 1);
}

// The counterpart for the R310. Its ports are addressed by index: 0 and 1 are the output and input
// of NMEA 1, 2 and 3 those of NMEA 2, and the later tests rely on that order.
void tst_qwClassBPages::freshR310()
{
    qwAisSetting_R310 page;
    QCOMPARE(page.portList(0)->currentText(), QStringLiteral("38400")); // NMEA 1 Output
    QCOMPARE(page.portList(1)->currentText(), QStringLiteral("38400")); // NMEA 1 Input
    QCOMPARE(page.portList(2)->currentText(), QStringLiteral("4800"));  // NMEA 2 Output
    QCOMPARE(page.portList(3)->currentText(), QStringLiteral("4800"));  // NMEA 2 Input
    QCOMPARE(page.intervalList()->currentText(), QStringLiteral("Disable Output"));
    QCOMPARE(page.modeList()->currentText(), QStringLiteral("At sea level"));
    QCOMPARE(page.dscList()->currentText(), QStringLiteral("Disable"));
    QCOMPARE(page.dummyVdoList()->currentText(), QStringLiteral("Disable"));
    QCOMPARE(page.alarmList()->currentText(), QStringLiteral("Enable"));
    QVERIFY(page.systemCaption()->isHidden());
    QVERIFY(page.nmeaVersionCaption()->isHidden());
    QVERIFY(page.destMmsiField()->text().isEmpty());
    QVERIFY(page.encryptionGroup()->isHidden());
    // Unlike the K740 page, this one offers Read without app type 7, while Reset stays hidden on
    // both.
    QVERIFY(!page.readButton()->isHidden());
    QVERIFY(page.resetButton()->isHidden());
    QVERIFY(!page.pollTimer().isActive());
}

// version is the index the model holds, not the version number: 2 is V4.0, 3 is V4.1 and -1 is
// unknown. system is the entry of the system list, where 3 and 4 are the ones with Galileo. The
// four bool columns are what the page must show for that combination.
void tst_qwClassBPages::k740GnssRules_data()
{
    QTest::addColumn<int>("rom");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("system");
    QTest::addColumn<bool>("galileoShown");
    QTest::addColumn<bool>("galileoEnabled");
    QTest::addColumn<bool>("versionRowShown");
    QTest::addColumn<bool>("versionListEnabled");

    QTest::newRow("ROM 2: no Galileo") << 2 << 3 << 0 << false << true << true << true;
    // The one row in which Galileo is seen but cannot be chosen, and so the one in which the
    // entries must carry a tooltip giving the reason.
    QTest::newRow("ROM 3, V4.0: Galileo disabled") << 3 << 2 << 0 << true << false << true << true;
    QTest::newRow("ROM 3, V4.1: Galileo offered") << 3 << 3 << 1 << true << true << true << true;
    QTest::newRow("ROM 3, Galileo chosen: version fixed") << 3 << 3 << 4 << true << true << true << false;
    // With the version unknown, the version row is hidden and its list disabled, yet Galileo stays
    // on offer: the block applies to a known V4.0, not to a missing answer.
    QTest::newRow("ROM 3, version unknown") << 3 << -1 << 0 << true << true << false << false;
}

// Puts one combination straight into the model, has the page refresh, compares the lists with the
// expected flags, and finally edits an unrelated list to see that the version in the model is left
// alone.
void tst_qwClassBPages::k740GnssRules()
{
    QFETCH(int, rom);
    QFETCH(int, version);
    QFETCH(int, system);
    QFETCH(bool, galileoShown);
    QFETCH(bool, galileoEnabled);
    QFETCH(bool, versionRowShown);
    QFETCH(bool, versionListEnabled);
    qwAisSetting_K740 page;
    xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_K740);
    // editSettings() changes the model. The test then sends Update_UserData_K740 so that the page
    // takes the values over.
    xZarnDevice_K740::editSettings([&](K740& s) {
        s.m_GNSS_ROM_Version = int8_t(rom);
        s.m_GNSS_NMEA_Version = int8_t(version);
        s.m_GnssSystemSelect = system;
    });
    page.handleMsg(xMsg::Update_UserData_K740, QVariant());
    // Entries 3 and 4 both include Galileo and must follow the same rule, tooltip included. In the
    // rows where they are hidden or enabled the tooltip must be empty, so an old reason may not
    // linger.
    for (int entry : {3, 4}) {
        QCOMPARE(itemShown(page.systemList(), entry), galileoShown);
        QCOMPARE(itemEnabled(page.systemList(), entry), galileoEnabled);
        const QString tip = page.systemList()->itemData(entry, Qt::ToolTipRole).toString();
        QCOMPARE(tip, galileoShown && !galileoEnabled ? QStringLiteral("GNSS NMEA Version shoud be V4.1") : QString());
    }
    QCOMPARE(!page.nmeaVersionCaption()->isHidden(), versionRowShown);
    QCOMPARE(page.nmeaVersionList()->isEnabled(), versionListEnabled);
    QCOMPARE(page.systemList()->currentIndex(), system);
    // An unknown version is never written by an edit.
    page.dscList()->setCurrentIndex(1);
    // The field is an int8_t, which would be compared and printed as a character, hence the cast
    // to int. In the last row the value must still be -1 after the edit.
    QCOMPARE(int(xZarnDevice_K740::settings().m_GNSS_NMEA_Version), version);
}

void tst_qwClassBPages::k740GalileoForcesV41()
{
    qwAisSetting_K740 page;
    xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_K740);
    xZarnDevice_K740::editSettings([](K740& s) {
        s.m_GNSS_ROM_Version = 2;
        s.m_GNSS_NMEA_Version = 3;
        s.m_GnssSystemSelect = 1;
    });
    page.handleMsg(xMsg::Update_UserData_K740, QVariant());
    QVERIFY(!itemShown(page.systemList(), 3));
    // The receiver's banner names ROM 3: the next refresh offers Galileo.
    xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_K740);
    page.handleMsg(xMsg::Update_xPZRN_Text, QStringLiteral("$PZRN,R,DBG,204,0,0,ROM 3.01"));
    page.handleMsg(xMsg::Update_UserData_K740, QVariant());
    QVERIFY(itemShown(page.systemList(), 3));
    page.systemList()->setCurrentIndex(3); // GPS + Galileo
    // The entry's text ends in a space, and the comparison is exact, so the space belongs here.
    QCOMPARE(page.nmeaVersionList()->currentText(), QStringLiteral("V4.1 "));
    QVERIFY(!page.nmeaVersionList()->isEnabled());
    QCOMPARE(int(xZarnDevice_K740::settings().m_GNSS_NMEA_Version), 3);
    QCOMPARE(int(xZarnDevice_K740::settings().m_GnssSystemSelect), 3);
    page.systemList()->setCurrentIndex(1); // GPS
    QVERIFY(page.nmeaVersionList()->isEnabled());
}

// Each row names a model, one of its lists and the entry to choose, and the complete sentence
// bodies that must then be in the command pane. A list name other than "interval" and "alarm"
// falls through to the port list of the model: port 2 on the K740, the NMEA 1 input on the R310.
void tst_qwClassBPages::sentences_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QStringList>("lines"); // each must be in the pane

    // Switched off, the output keeps the interval it had (1 s).
    QTest::newRow("K740 output off") << "K740" << "interval" << "Disable Output"
                                     << QStringList{"$PDBG,50,1,,,,,,", "$PDBG,51,1,,,,,,"};
    // The output stays on as the device listed it: the interval alone goes.
    QTest::newRow("K740 output 5 s") << "K740" << "interval" << "5" << QStringList{"$PDBG,51,5,,,,,,"};
    // The value sent is a disable flag, so it runs against the text: "Enable" sends 0 and
    // "Disable" sends 1. The R310 rows below follow the same sense under 108,6.
    QTest::newRow("K740 alarm enabled") << "K740" << "alarm" << "Enable" << QStringList{"$PZRN,C,CFG,31,7,0,"};
    QTest::newRow("K740 alarm disabled") << "K740" << "alarm" << "Disable" << QStringList{"$PZRN,C,CFG,31,7,1,"};
    QTest::newRow("K740 fixed 75 and 76") << "K740" << "alarm" << "Enable"
                                          << QStringList{"$PZRN,C,CFG,31,5,75,", "$PZRN,C,CFG,31,6,76,"};
    // Ports go out as a code, not as the rate: here 4800 becomes 6, and in the R310 row below 9600
    // becomes 5.
    QTest::newRow("K740 port 2 at 4800") << "K740" << "port2" << "4800" << QStringList{"$PZRN,C,CFG,183,2,6,"};
    QTest::newRow("R310 output 3 s") << "R310" << "interval" << "3" << QStringList{"$PDBG,51,3,,,,,,"};
    QTest::newRow("R310 alarm disabled") << "R310" << "alarm" << "Disable" << QStringList{"$PZRN,C,CFG,108,6,1,"};
    QTest::newRow("R310 alarm enabled") << "R310" << "alarm" << "Enable" << QStringList{"$PZRN,C,CFG,108,6,0,"};
    QTest::newRow("R310 NMEA 1 input") << "R310" << "port1" << "9600" << QStringList{"$PDBG,42,5,,,,,,"};
}

// Builds the page, gives it a device's complete report, makes one edit and reads the resulting
// command pane. The report has to come before the edit, because the refresh would otherwise put
// the model's values over the choice.
void tst_qwClassBPages::sentences()
{
    QFETCH(QString, model);
    QFETCH(QString, list);
    QFETCH(QString, choice);
    QFETCH(QStringList, lines);
    std::unique_ptr<qwSettingsPage> page;
    xqComboBox* box = nullptr;
    if (model == QLatin1String("K740")) {
        // The typed pointer is kept just to reach the lists of this page. The unique_ptr owns the
        // page from the next line on, and box points into it, so neither may be used once the page
        // is gone.
        auto* k740 = new qwAisSetting_K740;
        page.reset(k740);
        box = list == QLatin1String("interval") ? k740->intervalList()
              : list == QLatin1String("alarm")  ? k740->alarmList()
                                                : k740->port2List();
    } else {
        auto* r310 = new qwAisSetting_R310;
        page.reset(r310);
        box = list == QLatin1String("interval") ? r310->intervalList()
              : list == QLatin1String("alarm")  ? r310->alarmList()
                                                : r310->portList(1);
    }
    readDevice(model == QLatin1String("K740"));
    page->refreshFromModel();
    // From another entry, so the choice is an edit.
    box->setCurrentIndex(box->findText(choice) == 0 ? 1 : 0);
    selectText(box, choice);
    const QStringList pane = tPaneBodies(*page);
    for (const QString& line : lines)
        QVERIFY2(pane.contains(line), qPrintable(line + QStringLiteral(" not in\n") + pane.join(QLatin1Char('\n'))));
    // The own-ship sentences lead the pane, SSD before VSD. value() gives an empty string past the
    // end, so a pane that is too short fails the check instead of asserting.
    QVERIFY(pane.value(0).startsWith(QLatin1String("$AISSD,")));
    QVERIFY(pane.value(1).startsWith(QLatin1String("$AIVSD,")));
}

// Sets the NMEA 2 output to 9600 and sees its sentence (39 with code 5), then reports a Wi-Fi
// module in the model. From then on the output list and its caption are hidden, the input's
// caption stands for both directions, and the 39 sentence must be gone from the pane although 9600
// had been chosen.
void tst_qwClassBPages::r310WiFiPort()
{
    qwAisSetting_R310 page;
    xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_R310);
    readDevice(false);
    page.refreshFromModel();
    selectText(page.portList(2), QStringLiteral("9600"));
    QVERIFY(tPaneBodies(page).contains(QStringLiteral("$PDBG,39,5,,,,,,")));
    xZarnDevice_R310::editSettings([](R310& s) { s.m_Enable_WiFi_Module_Model = 1; });
    page.handleMsg(xMsg::Update_UserData_R310, QVariant());
    QVERIFY(page.portList(2)->isHidden());
    QVERIFY(page.portCaption(2)->isHidden());
    QCOMPARE(page.portCaption(3)->text(), QStringLiteral("NMEA 2 Input/Output"));
    for (const QString& line : tPaneBodies(page))
        QVERIFY2(!line.startsWith(QLatin1String("$PDBG,39,")), qPrintable(line));
    QCOMPARE(page.pollTimer().isActive(), false);
}

// m_Encryption_Function decides whether the group is shown and whether the three sentences 108,3
// to 108,5 are in the pane. The test goes from off to on, then fills in the destination MMSI and
// the key.
void tst_qwClassBPages::r310Encryption()
{
    qwAisSetting_R310 page;
    xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_R310);
    // Reads the pane afresh on each call, so the same lambda serves before and after every change.
    const auto encryptionLines = [&page] {
        QStringList out;
        for (const QString& line : tPaneBodies(page))
            if (line.startsWith(QLatin1String("$PZRN,C,CFG,108,3,")) || line.startsWith(QLatin1String("$PZRN,C,CFG,108,4,"))
                || line.startsWith(QLatin1String("$PZRN,C,CFG,108,5,")))
                out << line;
        return out;
    };
    readDevice(false);
    QVERIFY(encryptionLines().isEmpty());
    QVERIFY(page.encryptionGroup()->isHidden());
    xZarnDevice_R310::editSettings([](R310& s) {
        s.m_Encryption_Function = 1;
        s.m_Dest_MMSI = 0;
    });
    page.handleMsg(xMsg::Update_UserData_R310, QVariant());
    QVERIFY(!page.encryptionGroup()->isHidden());
    QCOMPARE(encryptionLines().size(), 3);
    // An MMSI of 0 stands for none set and is shown as an empty field, not as "0".
    QVERIFY(page.destMmsiField()->text().isEmpty());
    page.destMmsiField()->setText(QStringLiteral("211000042"));
    // Setting the text is enough to write the number into the model; no separate commit is needed.
    // The sentence in the pane follows at once.
    QCOMPARE(xZarnDevice_R310::settings().m_Dest_MMSI, 211000042u);
    QVERIFY(encryptionLines().contains(QStringLiteral("$PZRN,C,CFG,108,5,211000042,")));
    // The key: no CEK line until one is typed, then masked in the pane.
    QVERIFY(!page.commandPane()->toPlainText().contains(QLatin1String("CEK")));
    page.keyEditor()->m_Key->setText(QStringLiteral("KEY12345"));
    QVERIFY(page.commandPane()->toPlainText().contains(QLatin1String("CEK")));
    // The sentence carries the key as upper-case hex, two digits per byte, so eight characters
    // make sixteen digits. The search is for that form, because the plain text would not be found
    // even if the key were shown.
    QVERIFY(!page.commandPane()->toPlainText().contains(QString::fromLatin1(QByteArray("KEY12345").toHex().toUpper())));
    // Guards the loop below, which would pass without checking anything if the list were empty.
    QVERIFY(page.getSettingCmds().size() > 0);
    // The pane has its key line at this point, but the list of setting commands must not hold one,
    // not even masked.
    for (const std::string& line : page.getSettingCmds())
        QVERIFY(line.find("CEK") == std::string::npos);
}

// from and to describe an edit of the key line as text. An empty from leaves the line alone and
// "*" takes the whole line out. Taking it out is allowed: Program then runs, just without a key,
// so sent is true there too.
void tst_qwClassBPages::r310KeyLineInThePane_data()
{
    QTest::addColumn<QString>("from"); // in the pane's key line, replaced by
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("sent");
    QTest::newRow("as-written") << QString() << QString() << true;
    QTest::newRow("sequence-edited") << QStringLiteral("CEK,1,") << QStringLiteral("CEK,2,") << false;
    QTest::newRow("mask-edited") << QStringLiteral("[masked]") << QStringLiteral("[masked]0") << false;
    QTest::newRow("line-removed") << QStringLiteral("*") << QString() << true; // the whole line
}

// The key line shows the key masked: as written it goes out as the real
// sentence; edited it stands for none, and Program sends nothing and says why.
void tst_qwClassBPages::r310KeyLineInThePane()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, sent);
    xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_R310);
    qwAisSetting_R310 page;
    page.setProgramPaceMs(1);
    xPageLink<xqWidget> pageLink(&page); // the link writes every line
    readDevice(false);
    xPZRNPar cfg183; // the one CFG 183 reply readDevice leaves out
    cfg183.setSSF('R');
    cfg183.setFormatter("CFG");
    cfg183.setFunctionId(183);
    cfg183.setSubId(29);
    cfg183.setValue(xZarnDevice_R310::settings().m_DummayVdoOutput);
    QVERIFY(xZarnDevice_R310::updatePzrnPar(cfg183));
    page.handleMsg(xMsg::Update_UserData_R310, QVariant());
    // With every setting reported, nothing holds Program back yet. A refusal later in the test can
    // therefore only come from the key line.
    QCOMPARE(page.programRefusal(), QString());
    page.keyEditor()->m_Key->setText(QStringLiteral("KEY12345"));
    const QString keyHex = QString::fromLatin1(QByteArray("KEY12345").toHex().toUpper());
    QStringList pane = page.commandPane()->toPlainText().split(QLatin1Char('\n'));
    // The two dots match any two-character talker before CEK. The position is kept because the
    // edit is made on the list of lines and the pane is then set again as a whole.
    const int at = pane.indexOf(QRegularExpression(QStringLiteral("^\\$..CEK,.*")));
    QVERIFY(at >= 0);
    if (from == QLatin1String("*"))
        pane.removeAt(at);
    else if (!from.isEmpty())
        pane[at].replace(from, to);
    page.commandPane()->setPlainText(pane.join(QLatin1Char('\n')));
    // Stays empty for the two rows that are sent. For the others it is the edited line without
    // surrounding blanks, the form in which the refusal text quotes it.
    const QString edited = from.isEmpty() || from == QLatin1String("*") ? QString() : pane.at(at).trimmed();
    QCOMPARE(page.programButton()->isEnabled(), sent);
    if (!sent)
        QCOMPARE(page.programButton()->toolTip(), qwSettingsPage::maskedLineText(edited));

    // Made after all edits, so it collects only what sending causes.
    QSignalSpy up(&page, &xqWidget::signalMsgToParent);
    QCOMPARE(page.sendConfigure(), sent);
    QTRY_VERIFY_WITH_TIMEOUT(!page.isSendingCommands(), 10000);
    QStringList lines;
    QStringList boxes;
    // Sorts the messages into lines for the device and message boxes. Lines go out under two
    // message numbers, and both must be gathered or a key sent under the second would be missed.
    for (const QList<QVariant>& args : up) {
        const int msg = args.at(0).toInt();
        if (msg == xMsg::Send_NMEA0183_Data || msg == xMsg::Send_NMEA0183_Data_WithoutPromptInConsole)
            lines << args.at(1).toString();
        else if (msg == xMsg::MsgBox_AutoClose)
            boxes << args.at(1).toString();
    }
    if (!sent) {
        QCOMPARE(lines, QStringList());
        QCOMPARE(boxes, QStringList{qwSettingsPage::maskedLineText(edited)});
        QVERIFY2(!edited.contains(keyHex), qPrintable(edited)); // the reason shows no key
        return;
    }
    QVERIFY(boxes.isEmpty());
    QVERIFY(!lines.isEmpty());
    // The real key must go out exactly when the pane's line was left as written. With the line
    // removed the other sentences are sent but no key is, which is why this compares with from and
    // not with sent.
    const bool keySent = std::any_of(lines.cbegin(), lines.cend(), [&](const QString& l) { return l.contains(keyHex); });
    QCOMPARE(keySent, from.isEmpty());
    // The mask is for display only and must not reach the device in any sentence.
    for (const QString& line : lines)
        QVERIFY2(!line.contains(xqSecretLine::maskText()), qPrintable(line));
}

// A report is sent when the Wi-Fi state changes, not on each poll, so several ticks give at most
// one. Each block has its own page, and with it its own memory of the last state.
void tst_qwClassBPages::wifiReport()
{
    xZarnAppConfig::setSessionConnected(true);
    {
        qwAisSetting_K740 page;
        xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_K740);
        xZarnDevice_K740::editSettings([](K740& s) { s.m_WiFi_Module_Model = -1; });
        QCOMPARE(wifiReports(page, 3), QList<QVariant>{}); // none fitted: nothing new to say
        xZarnDevice_K740::editSettings([](K740& s) {
            s.m_WiFi_Module_Model = 2;
            s.m_Status = 100; // powered
        });
        // Three ticks, one report: the first finds the new state, the other two find it unchanged.
        // The expected value comes from the model itself, so the next line pins it to a fixed kind
        // as well.
        QCOMPARE(wifiReports(page, 3), QList<QVariant>{QVariant(int(xZarnDevice_K740::wifiModuleKind()))});
        QCOMPARE(xZarnDevice_K740::wifiModuleKind(), int(xZarnProduct::WiFi_Nina));
        page.handleMsg(xMsg::Session_Disconnected, QVariant());
        // Back at -1, the page has no state to compare with, so what an earlier session reported
        // does not silence the first report of the next one.
        QCOMPARE(page.lastWiFiState(), -1);
    }
    {
        qwAisSetting_R310 page;
        xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_R310);
        xZarnDevice_R310::editSettings([](R310& s) {
            s.m_WiFi_Module_Model = 1;
            s.m_Status = 1000; // powered
        });
        QCOMPARE(wifiReports(page, 2), QList<QVariant>{QVariant(int(xZarnProduct::WiFi_ConJing))});
        // Bridge mode: no report, no query.
        xZarnAppConfig::setWiFiBridgeMode(true);
        xZarnDevice_R310::editSettings([](R310& s) { s.m_Status = 0; });
        // The status has just changed to unpowered, yet six ticks stay silent in bridge mode. The
        // change is not lost: the first tick after bridge mode ends reports it.
        QCOMPARE(wifiReports(page, 6), QList<QVariant>{});
        xZarnAppConfig::setWiFiBridgeMode(false);
        QCOMPARE(wifiReports(page, 1), QList<QVariant>{QVariant(int(xZarnProduct::WiFi_Unpowered))});
    }
}

// Sets an output interval of 1 in the model, sends a block while no R310 is connected, then sends
// one from an R310. The starting value of 1 makes it visible whether a line was taken.
void tst_qwClassBPages::staticDataText()
{
    qwAisSetting_R310 page;
    xZarnDevice_R310::editSettings([](R310& s) {
        s.m_GnssOutput_Enabled = 1;
        s.m_GnssOutputInterval = 1;
        s.m_Monitoring = 0;
    });
    page.refreshFromModel();
    // Another product's text changes nothing.
    page.handleMsg(xMsg::Session_DataReceive, QByteArray("STATIC DATA\r\n"));
    page.handleMsg(xMsg::Session_DataReceive, QByteArray("GPS_RI = 7\r\n"));
    QCOMPARE(page.intervalList()->currentText(), QStringLiteral("1"));

    xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_R310);
    // The device's reads as they come: a line cut between two, a read cut at
    // a NUL byte.
    const QByteArrayList reads{"STATIC DATA\r\n",      "GPS_RI = 7\r\n",          "DSC Mon",
                               "itor = 1\r\nGPS_RI = seven\r\n", "NMEA_1_RX = 9600\r\n",
                               QByteArray("GpsModuleType = 2\0junk\r\n", 24), "END OF STATIC DATA\r\n",
                               "GPS_RI = 9\r\n"};
    // "DSC Mon" and "itor = 1" must be joined across two reads. The read with the NUL has its
    // length of 24 given (17 characters, the NUL, "junk" and the line end), since a plain C string
    // would stop at 17. GPS_RI goes to 7, ignores "seven", and ignores 9 because the block has
    // ended.
    for (const QByteArray& read : reads)
        page.handleMsg(xMsg::Session_DataReceive, read);
    QCOMPARE(page.intervalList()->currentText(), QStringLiteral("7")); // the garbled line and the one after the block changed nothing
    QCOMPARE(page.dscList()->currentText(), QStringLiteral("Enable"));
    QCOMPARE(page.portList(1)->currentText(), QStringLiteral("9600"));
    QVERIFY(!page.systemCaption()->isHidden());
    // Values that come from the device are no edits, so Program is not lit.
    QVERIFY(!page.isProgramHighlighted());
}

// The text is expected only when both conditions hold: app type 7 and the page's own product
// connected. The last two rows drop one condition each.
void tst_qwClassBPages::receivedPane_data()
{
    QTest::addColumn<bool>("k740");
    QTest::addColumn<bool>("engineering"); // app type 7, where the pane is shown
    QTest::addColumn<bool>("ownProduct");  // the connected product is the page's
    QTest::addColumn<QString>("shown");
    const QString text = QStringLiteral("STATIC DATA\nGPS_RI = 7\n");
    QTest::newRow("r310-engineering") << false << true << true << text;
    QTest::newRow("k740-engineering") << true << true << true << text;
    QTest::newRow("r310-another-product") << false << true << false << QString();
    QTest::newRow("r310-outside-engineering") << false << false << true << QString();
}

// What the device sends the page shows in the received-data pane, where the
// pane is shown; the settings in it are read all the same.
void tst_qwClassBPages::receivedPane()
{
    QFETCH(bool, k740);
    QFETCH(bool, engineering);
    QFETCH(bool, ownProduct);
    QFETCH(QString, shown);
    if (engineering)
        xZarnAppConfig::setAppType(xZarnAppConfig::AppType_ZarnDataLogger);
    std::unique_ptr<qwClassBPage> page;
    if (k740)
        page = std::make_unique<qwAisSetting_K740>();
    else
        page = std::make_unique<qwAisSetting_R310>();
    const int product = k740 ? xZarnDeviceInfo::Product_K740 : xZarnDeviceInfo::Product_R310;
    xZarnDeviceInfo::setProductType(ownProduct ? product : xZarnDeviceInfo::Product_T57X);
    // T57X stands in for a connected product that belongs to neither page.
    page->handleMsg(xMsg::Session_DataReceive, QByteArray("STATIC DATA\r\n"));
    page->handleMsg(xMsg::Session_DataReceive, QByteArray("GPS_RI = 7\r\n"));
    // The reads end their lines in CR LF, but the pane's plain text has a bare LF, so the expected
    // text has no CR.
    QCOMPARE(page->receivedPane()->toPlainText(), shown);
    // The page itself is not on screen. isVisibleTo() tells whether the pane would be seen if the
    // page were, and this depends on the app type, not on the product.
    QCOMPARE(page->receivedPane()->isVisibleTo(page.get()), engineering);
}

// The pane gets the device's reads as they come: a VDL key message's later
// fragment, with other traffic before it and its line cut between two reads,
// is masked like the first.
void tst_qwClassBPages::receivedPaneMasksAcrossReads()
{
    xZarnAppConfig::setAppType(xZarnAppConfig::AppType_ZarnDataLogger);
    qwAisSetting_K740 page;
    xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_K740);
    // The first read is fragment 1 of 2 with sequence number 3. The second brings an unrelated
    // one-part VDM and the start of fragment 2, and the third brings its end. The masking
    // therefore has to remember the message across reads and across the line in between.
    for (const char* read : {"!AIVDO,2,1,3,A,600000000000uq3oT>jQ,0*1B\r\n",
                             "!AIVDM,1,1,,B,13u?etPv2;0n:dDPwUM1U1Cb069D,0*24\r\n!AIVDO,2,2,3,A,MtP4SA",
                             "FN9btog000,0*47\r\n"})
        page.handleMsg(xMsg::Session_DataReceive, QByteArray(read));
    const QString shown = page.receivedPane()->toPlainText();
    // Fragment 2 is looked for in its two halves, as it was cut, so that neither half may slip
    // through alone.
    QVERIFY2(!shown.contains("uq3oT") && !shown.contains("MtP4SA") && !shown.contains("FN9btog000"), qPrintable(shown));
    // The ordinary VDM must come through unchanged: masking is for the key message, not for all
    // traffic.
    QVERIFY2(shown.contains("!AIVDM,1,1,,B,13u?etPv2;0n:dDPwUM1U1Cb069D,0*24"), qPrintable(shown));
}

void tst_qwClassBPages::disconnectionResetsTheOwnShipGroup_data()
{
    QTest::addColumn<bool>("k740");
    QTest::newRow("k740") << true;
    QTest::newRow("r310") << false;
}

// The page resets the own-ship group within its own disconnection handling;
// the group's own reset, queued behind, finds nothing left to change and
// Program stays dark.
void tst_qwClassBPages::disconnectionResetsTheOwnShipGroup()
{
    QFETCH(bool, k740);
    std::unique_ptr<qwClassBPage> page;
    if (k740)
        page = std::make_unique<qwAisSetting_K740>();
    else
        page = std::make_unique<qwAisSetting_R310>();
    xZarnAppConfig::setSessionConnected(true);
    // Types as a user would, key by key, so the field sends the signals of a real edit; setText()
    // would not emit textEdited.
    QTest::keyClicks(page->staticData()->nameField(), QStringLiteral("OLD NAME"));
    page->refreshFromModel(); // as after a read
    QVERIFY(!page->isProgramHighlighted());

    // The session is marked as ended before the message is delivered, so the page handles it with
    // the connection already down.
    xZarnAppConfig::setSessionConnected(false);
    page->handleMsg(xMsg::Session_Disconnected, QVariant());
    QVERIFY(page->staticData()->nameField()->text().isEmpty());
    QVERIFY(!page->isProgramHighlighted());
    page->staticData()->handleMsg(xMsg::Session_Disconnected, QVariant());
    QVERIFY(page->staticData()->nameField()->text().isEmpty());
    QVERIFY(!page->isProgramHighlighted());
}

void tst_qwClassBPages::endToEnd_data()
{
    QTest::addColumn<int>("product");
    QTest::addColumn<int>("link");
    QTest::addColumn<int>("paceMs"); // 0: the page's own, which one row proves
    QTest::newRow("R310 pty") << int(xSimDevice::R310) << int(xSimDevice::LinkPty) << 0;
    QTest::newRow("R310 tcp") << int(xSimDevice::R310) << int(xSimDevice::LinkTcp) << 40;
    QTest::newRow("K740 pty") << int(xSimDevice::K740) << int(xSimDevice::LinkPty) << 40;
    QTest::newRow("K740 tcp") << int(xSimDevice::K740) << int(xSimDevice::LinkTcp) << 40;
}

// Runs the configuration container against a simulated device over a real link: the first read
// fills the page, three edits are programmed, Read fetches them back and Reset returns the device
// to its start values. Each stage waits for the one before it, because the page sends its lines
// over time and not in one go.
void tst_qwClassBPages::endToEnd()
{
    QFETCH(int, product);
    QFETCH(int, link);
    QFETCH(int, paceMs);
    const bool r310 = product == xSimDevice::R310;
    xZarnAppConfig::setAppType(xZarnAppConfig::AppType_ZarnDataLogger); // Read and Reset shown
    xWholeRoad road;
    auto* container = new qwConfigurationSetting;
    QVERIFY(road.adoptPage(container));
    // Both pages are cast to their common base, since the conditional operator needs one type for
    // its two branches.
    qwClassBPage* page = r310 ? static_cast<qwClassBPage*>(container->r310Page())
                              : static_cast<qwClassBPage*>(container->k740Page());
    auto* interval = r310 ? container->r310Page()->intervalList() : container->k740Page()->intervalList();
    auto* dsc = r310 ? container->r310Page()->dscList() : container->k740Page()->dscList();
    const int update = r310 ? xMsg::Update_UserData_R310 : xMsg::Update_UserData_K740;
    if (paceMs > 0)
        page->setProgramPaceMs(paceMs);
    const int pace = paceMs > 0 ? paceMs : qwClassBPage::ProgramPaceMs;
    QVERIFY(road.connectDevice(xSimDevice::Product(product), xSimDevice::Link(link)));
    xSimDevice* device = road.device();

    // The device's values: its static-data text, its SSD.
    QTRY_COMPARE_WITH_TIMEOUT(container->tabWidget()->currentWidget(), static_cast<QWidget*>(page), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(interval->currentText(), r310 ? QStringLiteral("5") : QStringLiteral("1"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(page->staticData()->nameField()->text(), QStringLiteral("SIM VESSEL"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(road.progressBarFirsts(), (QList<int>{0, -1}), 10000);
    QVERIFY(tReadSettled(road, [&] { return page->isSendingCommands(); }));
    QTRY_COMPARE_WITH_TIMEOUT(dsc->currentText(), QStringLiteral("Enable"), 10000);
    QVERIFY(!page->isChanged());
    // In app type 7 the received-data pane shows the text the values came in.
    QVERIFY(page->receivedPane()->toPlainText().contains(QStringLiteral("STATIC DATA")));

    // Edit and program: the device takes the lines a pace apart.
    selectText(interval, QStringLiteral("3"));
    dsc->setCurrentIndex(0);
    page->dimension()->spinBox(1)->setValue(33);
    QVERIFY(page->isProgramHighlighted());
    // Drops what the first read sent, so only the lines of this Program run are counted.
    device->clearReceived();
    const qint64 clicked = xSimDevice::clockMs();
    page->programButton()->click();
    page->programButton()->click(); // a batch runs: nothing new
    // The page sends what the pane shows, so its non-empty lines are the number the device must
    // receive. With the second click ignored the count stays the same; a second batch would exceed
    // it.
    const int lines = page->commandPane()->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts).size();
    // Picks the arrival times of configuration sentences alone, so queries or other traffic on the
    // link do not disturb the count.
    const auto programmed = [device] {
        QVector<qint64> times;
        const QByteArrayList received = device->received();
        for (int i = 0; i < received.size(); ++i)
            if (received[i].startsWith("$PZRN,C") || received[i].startsWith("$PDBG")
                || received[i].startsWith("$AISSD") || received[i].startsWith("$AIVSD"))
                times << device->receivedTimes().value(i);
        return times;
    };
    QTRY_COMPARE_WITH_TIMEOUT(programmed().size(), lines, 30000);
    const QVector<qint64> times = programmed();
    for (int k = 0; k < times.size(); ++k)
        QVERIFY2(times[k] - clicked >= k * pace,
                 qPrintable(QStringLiteral("line %1 after %2 ms").arg(k).arg(times[k] - clicked)));
    QCOMPARE(device->debugValue(51), qint64(3));
    QCOMPARE(device->debugValue(101), qint64(0));
    // 40 and 33 are the first two dimensions. The 33 is the edit of spinBox(1), while the call
    // sign, the name and the 40 went back unchanged.
    QVERIFY(device->ownShipSentence("SSD").startsWith("$AISSD,SIMCALL,SIM VESSEL,40,33,"));
    QVERIFY(!page->isProgramHighlighted()); // stored as unchanged on Program

    // Read shows them back.
    const int reads = road.seen(update).size();
    // Empties the own-ship data on the program's side. The 33 found below can then only have come
    // back from the device.
    xData_AisClassB::reset();
    page->readButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(road.seen(update).size() > reads, 10000);
    QVERIFY(tReadSettled(road, [&] { return page->isSendingCommands(); }));
    QTRY_COMPARE_WITH_TIMEOUT(interval->currentText(), QStringLiteral("3"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(dsc->currentText(), QStringLiteral("Disable"), 10000);
    QTRY_COMPARE(page->dimension()->spinBox(1)->value(), 33);

    // Reset: the device goes back to 38400 and 1 s.
    page->resetButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!device->receivedStartingWith("$PZRN,C,DBG,100,108").isEmpty(), 10000);
    QTRY_COMPARE(device->debugValue(51), qint64(1));
}

// The class with Q_OBJECT is defined in this .cpp, so its generated moc code has to be included
// here, or the test would not link.
QTEST_MAIN(tst_qwClassBPages)
#include "tst_qwClassBPages.moc"
