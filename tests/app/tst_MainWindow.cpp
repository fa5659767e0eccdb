/*
 * Tests the main window of an AIS and AtoN configuration program with Qt Test. One group of tests
 * builds a window on stub pages, feeds it bus messages straight through handleMsg and checks tabs,
 * title, dialogs, colours and icons. The end-to-end tests open a simulated device over a pty or
 * TCP and follow its data through the agent and the bus to the widgets, and edits back to the
 * device. The connected flag, the device information, the satellite data and the theme live
 * outside the window and survive it, so a test has to leave them as the next one expects. Message
 * boxes go through a shared seam that records what was shown and supplies the answers.
 */
#include "app/MainWindow.h"
#include "app/qManufacture.h"
#include "app/qdAbout.h"
#include "app/qwSplashScreen.h"
#include "app/xWindowTitle.h"
#include "core/qSessionEngine.h"
#include "core/qZarnAgent.h"
#include "core/xMsg.h"
#include "core/xqLanguist.h"
#include "core/xqSettings.h"
#include "device/xData_GNSS.h"
#include "device/xData_AtoN.h"
#include "device/xData_NmeaFtm_VER.h"
#include "device/xZarnDevice_T573.h"
#include "pages/aton/qwAtoNBasic.h"
#include "pages/aton/qwAtoNStation.h"
#include "pages/monitor/qwDatalog.h"
#include "pages/monitor/qwGnssView.h"
#include "pages/monitor/qwKeywordRecord.h"
#include "pages/monitor/qwSatelliteView.h"
#include "pages/monitor/xSatellitePlot.h"
#include "pages/settings/qwAuxiliary.h"
#include "pages/settings/qwConfigurationSetting.h"
#include "pages/settings/qwDeviceSetting.h"
#include "pages/settings/qwDeviceSetting_T57X.h"
#include "pages/settings/qwDeviceSetting_VELKO.h"
#include "pages/settings/qwAisSetting_K765.h"
#include "pages/settings/qwAisSetting_R310.h"
#include "pages/settings/qwDeviceFunctionality.h"
#include "pages/settings/qwShipStaticData.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/views/xqMyTabBar.h"
#include "widgets/views/xqTabWidget.h"
#include "support/xSimDevice.h"
#include "support/xWholeRoad.h"
#include "tWindowKit.h"
#include "app/qwStatusBar.h"
#include "device/xData_AppVerison.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqToolButton.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqInstrumentData.h"
#include "widgets/views/xqListWidget.h"
#include "widgets/views/xqProgressBar.h"
#include "widgets/views/xqSplitter.h"
#include "widgets/views/xqStatusBar.h"

#include <QProgressDialog>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {
using C = xZarnAppConfig;
using P = xPageRegistry;

// Counts how often a widget is shown.
class tShowCounter : public QObject
{
public:
    // The counter is only a filter on the widget and does not own it. QObject drops the filter
    // link when either side is destroyed, so the counter may outlive the widget, as it does in
    // endToEnd(), where the window is reset first.
    explicit tShowCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Counting events instead of polling isVisible() also catches a dialog that opens and
        // closes again between two polls.
        if (event->type() == QEvent::Show)
            ++m_Shows;
        // False lets the event travel on to the widget; true would swallow it and the watched
        // dialog would miss its own events.
        return false;
    }
    int m_Shows = 0;
};

// Fills just the four fields that can appear in the title, with the parameters in the order in
// which the title prints them: model, revision, serial number, unique identifier.
xData_NmeaFtm_VER ver(const char* model, const char* revision, const char* serial, const char* unique)
{
    xData_NmeaFtm_VER v;
    v.m_ModelCode = model;
    v.m_SoftwareRevision = revision;
    v.m_ManufacturerSerialNo = serial;
    v.m_UniqueIdentifier = unique;
    return v;
}
} // namespace

// Needed because titles() carries this type through a test data column, which stores its cells by
// meta type. The macro has to stand at global scope and before the first addColumn or QFETCH that
// uses the type.
Q_DECLARE_METATYPE(xData_NmeaFtm_VER)

class tst_MainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order declared here. initTestCase() runs once before
    // everything else, cleanup() runs after each test function and after each data row, and a slot
    // ending in _data only supplies the rows for the slot of the same name.
    void initTestCase();
    void cleanup();

    void personalities_data();
    void personalities();
    void layoutOfFirmwareAndEngineering_data();
    void layoutOfFirmwareAndEngineering();

    void tabRules_data();
    void tabRules();
    void titles_data();
    void titles();
    void fixedBrandTitleFollowsIdentificationOnly();
    void statusBarFollowsTheLinkForEveryBrand_data();
    void statusBarFollowsTheLinkForEveryBrand();

    void payloads_data();
    void payloads();
    void progressDialogOpensOnceAndClosesOnEmpty();
    void toggleMaxAnnouncesEachState();
    void toggleLayoutSwapsTheSplitter();
    void exitQuestion_data();
    void exitQuestion();
    void settingsProblemIsShown();

    void brandPictures_data();
    void brandPictures();
    void everyImageOfTheShellExists_data();
    void everyImageOfTheShellExists();
    void aboutShowsTheSameDialogAgain();

    void endToEnd_data();
    void endToEnd();
    void gnssPageEndToEnd_data();
    void gnssPageEndToEnd();
    void atonPageEndToEnd();
    void serialDataPageEndToEnd_data();
    void serialDataPageEndToEnd();
    void settingsPagesAreRegistered();
    void advancedSettingEndToEnd_data();
    void advancedSettingEndToEnd();
    void k765PageEndToEnd();

private:
    // The window belongs to the caller. Stub pages have to be declared before the call, so that
    // they are in place while the pages are created and, as locals die in reverse order, are still
    // there when the window goes.
    std::unique_ptr<MainWindow> build(int appType, int brand, int theme = C::Theme_Light);
    // Runs a space-separated script of steps against the window, so that a data row can describe a
    // whole session in one string. Messages go straight into handleMsg, so what the window does
    // within that call can be checked at once, without waiting for the queued bus.
    void apply(MainWindow& window, const QString& steps);

    // Serves as the working directory of the whole run and is deleted with the test object, so
    // settings files written here never touch the user's own.
    QTemporaryDir m_Dir;
    // Windows get a pointer to this member, so cleanup() assigns a fresh value to it and its
    // address stays the same for the whole run.
    tSeam m_Seam;
};

void tst_MainWindow::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    // The current directory belongs to the process, so this one call covers every window built
    // later. It has to come before the first of them, since the settings are read from a relative
    // path.
    QVERIFY(QDir::setCurrent(m_Dir.path())); // the agent keeps settings.json here
    // A static setting, made once for all windows of the run.
    MainWindow::setSelectionPauseMs(0);
}

void tst_MainWindow::cleanup()
{
    // Drops the notices, questions and prepared answer of the finished row. Without this a later
    // row that compares m_Notices or m_Asked with an exact list would also see the old entries.
    m_Seam = tSeam();
    // The theme is static too. Resetting it keeps the dark rows of the status bar test from
    // colouring the windows of later tests.
    xqStyleSheet::setTheme(xqStyleSheet::xTheme_None);
}

std::unique_ptr<MainWindow> tst_MainWindow::build(int appType, int brand, int theme)
{
    // The seam is handed over at construction because a window may already have something to
    // report while it starts, as settingsProblemIsShown() expects.
    return tWindow(appType, brand, &m_Seam, theme);
}

// Steps: "connect", "disconnect", "identify:N" (product type N, then the
// device-information update), "wifi:V", "switch:cfg|diag|gnss|vessel|wifi".
void tst_MainWindow::apply(MainWindow& window, const QString& steps)
{
    for (const QString& step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Everything after the first colon, so "identify:3" gives "3" and "wifi:-1" gives "-1". A
        // step without a colon gives an empty string.
        const QString arg = step.section(QLatin1Char(':'), 1);
        if (step == QLatin1String("connect")) {
            // The flag is set before the message, because the window may consult it while it
            // handles Session_Connected. The disconnect step keeps the same order.
            C::setSessionConnected(true);
            window.handleMsg(xMsg::Session_Connected, QVariant());
        } else if (step == QLatin1String("disconnect")) {
            C::setSessionConnected(false);
            window.handleMsg(xMsg::Session_Disconnected, QVariant());
        } else if (step.startsWith(QLatin1String("identify:"))) {
            // The product type is stored first and the message carries no payload, so the window
            // has to fetch the type from the store. Swapping the two lines would make it act on
            // the previous product.
            xZarnDeviceInfo::setProductType(arg.toInt());
            window.handleMsg(xMsg::Update_DeviceInfo, QVariant());
        } else if (step.startsWith(QLatin1String("wifi:"))) {
            window.handleMsg(xMsg::Update_WiFi_Tab, arg.toInt());
        } else if (step.startsWith(QLatin1String("switch:"))) {
            // Built once and shared by all calls. A name that is not in the map yields 0 from
            // value() and does not reach the QFAIL below, so a new switch target must be added
            // here.
            static const QMap<QString, int> ids{{"cfg", xMsg::Switch_Current_Tab_Configuration},
                                                {"diag", xMsg::Switch_Current_Tab_Diagnostic},
                                                {"gnss", xMsg::Switch_Current_Tab_GNSS},
                                                {"vessel", xMsg::Switch_Current_Tab_OtherVessel},
                                                {"wifi", xMsg::Switch_Current_Tab_WiFi}};
            window.handleMsg(ids.value(arg), QVariant());
        } else {
            // QFAIL returns from apply() only. The row is marked as failed, but the calling test
            // carries on with the steps done so far.
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }
}

// --- personalities ----------------------------------------------------------------

void tst_MainWindow::personalities_data()
{
    QTest::addColumn<int>("appType");
    QTest::addColumn<int>("brand");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("tabs");
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("barEnabled");

    // The tabs column lists the tab texts in order, joined by "|", with a "-" in front of a tab
    // that exists but is hidden. The steps column is the number of page ids the splash screen
    // counts, which can be higher than the number of tabs.
    QTest::newRow("0-default") << 0 << 3 << "AIS Utility" << "Serial Data|GNSS Status" << 2 << true;
    // Under brands 0 and 3, application types 1, 2 and 3 start with the tab bar disabled until a
    // device is connected. The tabs that depend on the product are created hidden, not left out,
    // so they can appear later without building a page.
    QTest::newRow("1-configuration")
        << 1 << 3 << "AIS Configuration Tool"
        << "Home Page|-Configuration|-Basic Setting|-Advanced Setting|GNSS Status|Diagnostics|Other Vessels|"
           "Serial Data|-Wi-Fi"
        << 9 << false;
    QTest::newRow("2-aton") << 2 << 3 << "AtoN System Configurator"
                            << "Home Page|Basic Setting|Advanced Setting|Diagnostics|GNSS Status|Serial Data" << 6
                            << false;
    const QString classB = "Home Page|Configuration|GNSS Status|Diagnostics|Other Vessels|Serial Data|-Wi-Fi";
    QTest::newRow("3-classb-brand0") << 3 << 0 << "AIS Configuration Tool" << classB << 7 << false;
    // The fixed brands 1 and 2 differ from brands 0 and 3 in two ways here: they have a title of
    // their own, and the tab bar is enabled from the start.
    QTest::newRow("3-classb-brand1-sorvan") << 3 << 1 << "Sorvan AIS System Configurator" << classB << 7 << true;
    QTest::newRow("3-classb-brand2-brannoc") << 3 << 2 << "Brannoc AIS Class B Configuration" << classB << 7 << true;
    QTest::newRow("3-classb-brand3") << 3 << 3 << "AIS Configuration Tool" << classB << 7 << false;
    QTest::newRow("4-firmware") << 4 << 3 << "Firmware Upgrade" << "Firmware Upgrade" << 1 << true;
    // Two page ids lead to a single tab, so the splash screen takes two steps while the tab line
    // has one entry.
    QTest::newRow("5-certification-two-ids-one-tab") << 5 << 3 << "AIS Utility" << "Certification" << 2 << true;
    QTest::newRow("6-device-functionality") << 6 << 3 << "Device System Setting"
                                            << "Device Functionality|Serial Data" << 2 << true;
    // Asks for brand 2 but expects the ZARN title, since this application type overrides the
    // requested brand. Fourteen tabs stand against fifteen steps, one more step than tabs as in
    // the certification row.
    QTest::newRow("7-datalogger-brand-forced-0")
        << 7 << 2 << "ZARN Datalogger"
        << "Serial Data|Home Page|Configuration|Basic Setting|Advanced Setting|GNSS Status|Diagnostics|"
           "Certification|Bin file|Firmware Upgrade|Other Vessels|Wi-Fi|Auxiliary|Device Functionality"
        << 15 << true;
}

void tst_MainWindow::personalities()
{
    QFETCH(int, appType);
    QFETCH(int, brand);
    QFETCH(QString, title);
    QFETCH(QString, tabs);
    QFETCH(int, steps);
    QFETCH(bool, barEnabled);

    tStubPages stubs;
    tStubTools tools;
    auto window = build(appType, brand);
    // Attached after the window is built, yet it still sees the start-up announcements, because
    // these are queued and delivered once the event loop runs in the QTRY below.
    tBusLog bus(*window);

    QCOMPARE(window->windowTitle(), title);
    QCOMPARE(tTabLine(*window), tabs);
    QCOMPARE(window->tabWidget()->currentIndex(), 0);
    QCOMPARE(window->tabWidget()->tabBar()->isEnabled(), barEnabled);
    QCOMPARE(window->splash()->maximum(), steps);
    // The value reaches the maximum, so each id was counted, including one that adds no tab. With
    // nine ids the bar must stand at 9, not at 8.
    QCOMPARE(window->splash()->value(), steps); // one step per id, the last one past the end
    QVERIFY(window->splash()->isHidden());

    // Every page but the Bin file page is on the bus.
    QList<tStubPage*> pages;
    // Not every id has a page in every application type, so null entries are skipped. The cast
    // needs no check because the stubs replace all pages in this test.
    for (int id = 0; id < P::PageIdCount; ++id)
        if (window->page(id))
            pages << static_cast<tStubPage*>(window->page(id));
    // Runs the event loop until Update_WindowState has reached each page on the bus. The checks
    // that follow do not wait, so they count on the other announcements having arrived by then.
    QTRY_VERIFY(std::all_of(pages.begin(), pages.end(), [](const tStubPage* page) {
        return page->m_Id == P::Page_BinFile || page->m_Received.contains(xMsg::Update_WindowState);
    }));
    // Compares in both directions: a page on the bus must have received the application type, and
    // the Bin file page must not have.
    for (const tStubPage* page : pages)
        QVERIFY2(page->m_Received.contains(xMsg::Update_AppType) == (page->m_Id != P::Page_BinFile),
                 qPrintable(page->objectName()));
    // The exact list also shows that the type is announced once, not repeated for each page.
    QCOMPARE(bus.payloads(xMsg::Update_AppType), QList<QVariant>{appType});
    QCOMPARE(bus.payloads(xMsg::Update_AppTitle).last().toString(), title);
    QCOMPARE(bus.payloads(xMsg::Update_WindowState), QList<QVariant>{int(Qt::WindowNoState)});

    // Matches the fixed version followed by the compiler's build date and time. The day is written
    // as [ 0-9]\d because __DATE__ pads a day below ten with a space.
    const QRegularExpression versionLine(
        QStringLiteral(R"(^3\.74\(260121-5\.15\.2\) \(Build [A-Z][a-z]{2} [ 0-9]\d \d{4} \d\d:\d\d:\d\d\)$)"));
    QVERIFY2(versionLine.match(window->about()->versionLabel()->text()).hasMatch(),
             qPrintable(window->about()->versionLabel()->text()));
    // Uses the brand in force, not the fetched one: the datalogger row asks for brand 2 and runs
    // as brand 0. Only the default brand has no logo.
    QCOMPARE(window->about()->logoLabel()->pixmap(Qt::ReturnByValue).isNull(), C::getBrand() == C::Brand_Default);
}

void tst_MainWindow::layoutOfFirmwareAndEngineering_data()
{
    QTest::addColumn<int>("appType");
    QTest::newRow("1-configuration") << 1;
    QTest::newRow("4-firmware") << 4;
    QTest::newRow("7-datalogger") << 7;
}

void tst_MainWindow::layoutOfFirmwareAndEngineering()
{
    QFETCH(int, appType);
    tStubPages stubs;
    // Built with the Sorvan brand on purpose, so that the brand check below can tell a kept brand
    // from the one the datalogger forces.
    auto window = build(appType, C::Brand_Sorvan);
    window->show();
    const bool firmware = appType == C::AppType_FirmwareUpgrade;
    // Each check below compares a property with one of these two flags, so a single body covers
    // all three rows. The configuration row is the plain case where both flags are false.
    const bool logger = appType == C::AppType_ZarnDataLogger;

    QCOMPARE(window->statusBar()->isHidden(), firmware);
    QCOMPARE(window->tabWidget()->tabBar()->isHidden(), firmware);
    QCOMPARE(window->toggleLayoutButton()->isHidden(), !logger);
    QCOMPARE(window->tabWidget()->tabPosition(), logger ? QTabWidget::West : QTabWidget::North);
    QCOMPARE(window->tabWidget()->tabBar()->isFolded(), logger);
    // Only the datalogger lets the user close the progress dialog from its title bar; in the other
    // types it goes away when the program says so.
    QCOMPARE(bool(window->progressDialog()->windowFlags() & Qt::WindowCloseButtonHint), logger);
    QVERIFY(!(window->progressDialog()->windowFlags() & Qt::WindowContextHelpButtonHint));
    QCOMPARE(C::isDebugMode(), logger);
    QCOMPARE(C::getBrand(), logger ? C::Brand_Zarn : C::Brand_Sorvan);
    QCOMPARE(window->splitter()->orientation(), Qt::Horizontal);
    QVERIFY(window->thinProgressBar()->isHidden());
}

// --- tabs and title ------------------------------------------------------------------

void tst_MainWindow::tabRules_data()
{
    QTest::addColumn<int>("appType");
    QTest::addColumn<int>("brand");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("tabs");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("barEnabled");

    // Type 1 has three views of the same nine tabs: nothing identified, an AtoN product, which
    // shows the two setting tabs, and a Class B product, which shows Configuration instead.
    const QString base1 = "Home Page|-Configuration|-Basic Setting|-Advanced Setting|GNSS Status|Diagnostics|"
                          "Other Vessels|Serial Data|-Wi-Fi";
    const QString aton1 = "Home Page|-Configuration|Basic Setting|Advanced Setting|GNSS Status|Diagnostics|"
                          "Other Vessels|Serial Data|-Wi-Fi";
    const QString classB1 = "Home Page|Configuration|-Basic Setting|-Advanced Setting|GNSS Status|Diagnostics|"
                            "Other Vessels|Serial Data|-Wi-Fi";
    QTest::newRow("1-b0-reset") << 1 << 0 << "" << base1 << "Home Page" << false;
    QTest::newRow("1-b0-connected") << 1 << 0 << "connect" << base1 << "Home Page" << true;
    // Products 1 and 2 count as AtoN, and 3, 4 and 5 as Class B. Product 0 below is unidentified
    // and leaves the tabs as they were at the start.
    for (int product : {1, 2})
        QTest::addRow("1-b0-aton-product-%d", product)
            << 1 << 0 << QStringLiteral("connect identify:%1").arg(product) << aton1 << "Home Page" << true;
    for (int product : {3, 4, 5})
        QTest::addRow("1-b0-classb-product-%d", product)
            << 1 << 0 << QStringLiteral("connect identify:%1").arg(product) << classB1 << "Home Page" << true;
    QTest::newRow("1-b0-unknown-product-0") << 1 << 0 << "connect identify:0" << base1 << "Home Page" << true;
    // Identification without a connection changes nothing: the product is an AtoN, but its tabs
    // stay hidden and the bar stays disabled.
    QTest::newRow("1-b0-identified-while-disconnected") << 1 << 0 << "identify:2" << base1 << "Home Page" << false;
    // The script first moves to Configuration, which the disconnect then hides. The window must
    // therefore also return to Home Page, not just restore the visible tabs.
    QTest::newRow("1-b0-disconnect-resets")
        << 1 << 0 << "connect identify:3 switch:cfg disconnect" << base1 << "Home Page" << false;
    // The last seven characters of the base line are "|-Wi-Fi". Cutting them off and adding
    // "|Wi-Fi" gives the same line with that tab visible.
    QTest::newRow("1-b0-wifi-shown") << 1 << 0 << "wifi:0" << base1.left(base1.size() - 7) + "|Wi-Fi"
                                     << "Home Page" << false;
    // A number of 0 or more shows the Wi-Fi tab and a negative one hides it again, so 3 followed
    // by -1 ends where it began.
    QTest::newRow("1-b0-wifi-shown-then-hidden") << 1 << 0 << "wifi:3 wifi:-1" << base1 << "Home Page" << false;
    // The one configuration message leads to different tabs: Basic Setting for an AtoN,
    // Configuration for Class B, and no move at all while the product is unknown, as the next rows
    // show.
    QTest::newRow("1-b0-switch-cfg-aton") << 1 << 0 << "connect identify:2 switch:cfg" << aton1 << "Basic Setting"
                                          << true;
    QTest::newRow("1-b0-switch-cfg-classb") << 1 << 0 << "connect identify:4 switch:cfg" << classB1
                                            << "Configuration" << true;
    QTest::newRow("1-b0-switch-cfg-unidentified") << 1 << 0 << "connect switch:cfg" << base1 << "Home Page" << true;
    // Switching works while the bar is disabled, because a disabled bar only stops the user's
    // clicks and not a tab change made by the program.
    QTest::newRow("1-b0-switch-diag") << 1 << 0 << "switch:diag" << base1 << "Diagnostics" << false;
    QTest::newRow("1-b0-switch-gnss") << 1 << 0 << "switch:gnss" << base1 << "GNSS Status" << false;
    QTest::newRow("1-b0-switch-vessel") << 1 << 0 << "switch:vessel" << base1 << "Other Vessels" << false;
    QTest::newRow("1-b0-switch-wifi") << 1 << 0 << "wifi:1 switch:wifi" << base1.left(base1.size() - 7) + "|Wi-Fi"
                                      << "Wi-Fi" << false;

    // With a fixed brand the setting tabs are visible from the start and the product has no
    // influence on them.
    const QString fixed1 = "Home Page|Configuration|Basic Setting|Advanced Setting|GNSS Status|Diagnostics|"
                           "Other Vessels|Serial Data|-Wi-Fi";
    QTest::newRow("1-b1-reset-keeps-tabs") << 1 << 1 << "" << fixed1 << "Home Page" << true;
    // After the disconnect Diagnostics is still the current tab, whereas brand 0 would have gone
    // back to Home Page.
    QTest::newRow("1-b1-connect-identify-disconnect")
        << 1 << 1 << "connect identify:2 switch:diag disconnect" << fixed1 << "Diagnostics" << true;
    QTest::newRow("1-b1-wifi") << 1 << 1 << "wifi:1" << fixed1.left(fixed1.size() - 7) + "|Wi-Fi" << "Home Page"
                               << true;

    const QString all2 = "Home Page|Basic Setting|Advanced Setting|Diagnostics|GNSS Status|Serial Data";
    QTest::newRow("2-b0-reset") << 2 << 0 << "" << all2 << "Home Page" << false;
    QTest::newRow("2-b0-connect-identify") << 2 << 0 << "connect identify:3" << all2 << "Home Page" << true;
    // This type has no Wi-Fi tab, so both the show request and the switch must pass without effect
    // and without failing on a missing page.
    QTest::newRow("2-b0-wifi-ignored") << 2 << 0 << "wifi:1 switch:wifi" << all2 << "Home Page" << false;
    QTest::newRow("2-b0-switch-cfg") << 2 << 0 << "connect identify:1 switch:cfg" << all2 << "Basic Setting"
                                     << true;
    QTest::newRow("2-b1-reset") << 2 << 1 << "disconnect" << all2 << "Home Page" << true;

    const QString base3 = "Home Page|Configuration|GNSS Status|Diagnostics|Other Vessels|Serial Data|-Wi-Fi";
    const QString wifi3 = "Home Page|Configuration|GNSS Status|Diagnostics|Other Vessels|Serial Data|Wi-Fi";
    QTest::newRow("3-b0-reset") << 3 << 0 << "" << base3 << "Home Page" << false;
    QTest::newRow("3-b0-connect-wifi") << 3 << 0 << "connect wifi:2" << wifi3 << "Home Page" << true;
    QTest::newRow("3-b0-wifi-gone-on-disconnect") << 3 << 0 << "connect wifi:2 disconnect" << base3 << "Home Page"
                                                  << false;
    // In type 3 identification leaves the tabs alone: even an AtoN product does not bring up the
    // two setting tabs.
    QTest::newRow("3-b0-identify-changes-no-tab") << 3 << 0 << "connect identify:2" << base3 << "Home Page" << true;
    QTest::newRow("3-b0-switch-cfg-classb") << 3 << 0 << "connect identify:3 switch:cfg" << base3
                                            << "Configuration" << true;
    // The Wi-Fi tab is tied to the link under a fixed brand as well: the disconnect hides it,
    // although the bar stays enabled and the other tabs stay visible.
    QTest::newRow("3-b1-wifi-gone-on-disconnect") << 3 << 1 << "wifi:2 disconnect" << base3 << "Home Page" << true;
    QTest::newRow("3-b1-wifi") << 3 << 1 << "connect wifi:0" << wifi3 << "Home Page" << true;
}

void tst_MainWindow::tabRules()
{
    QFETCH(int, appType);
    QFETCH(int, brand);
    QFETCH(QString, steps);
    QFETCH(QString, tabs);
    QFETCH(QString, current);
    QFETCH(bool, barEnabled);

    tStubPages stubs;
    auto window = build(appType, brand);
    apply(*window, steps);
    QCOMPARE(tTabLine(*window), tabs);
    QCOMPARE(tCurrentTab(*window), current);
    QCOMPARE(window->tabWidget()->tabBar()->isEnabled(), barEnabled);
    // Only the bar may be disabled before a connection. The first page has to stay usable whatever
    // the bar's state.
    QVERIFY(window->tabWidget()->widget(0)->isEnabled());
    // The flag is static and outlives the window, so a row whose steps end connected would
    // otherwise hand its connection to the next row.
    C::setSessionConnected(false);
}

void tst_MainWindow::titles_data()
{
    QTest::addColumn<int>("appType");
    QTest::addColumn<int>("brand");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<xData_NmeaFtm_VER>("identity");
    QTest::addColumn<QString>("title");

    // Only the datalogger puts the model code in the title. The same identity therefore gives four
    // extra parts in type 7 and three in types 1 and 3.
    const xData_NmeaFtm_VER full = ver("K765", "2.10.3", "SN2401-0042", "ZRN000123");
    QTest::newRow("7-all-four-fields") << 7 << 0 << true << full
                                       << "ZARN Datalogger -- K765 -- 2.10.3 -- SN2401-0042 -- ZRN000123";
    QTest::newRow("1-no-model-code") << 1 << 3 << true << full
                                     << "AIS Configuration Tool -- 2.10.3 -- SN2401-0042 -- ZRN000123";
    // An empty field is dropped together with its separator, so the title never shows two dashes
    // in a row.
    QTest::newRow("7-empty-field-skipped") << 7 << 0 << true << ver("K765", "2.10.3", "", "ZRN000123")
                                           << "ZARN Datalogger -- K765 -- 2.10.3 -- ZRN000123";
    // Nine zeros are treated like an empty identifier and left out.
    QTest::newRow("7-nine-zeros-is-no-identifier") << 7 << 0 << true << ver("T573", "1.0", "S1", "000000000")
                                                   << "ZARN Datalogger -- T573 -- 1.0 -- S1";
    QTest::newRow("1-nothing-stored") << 1 << 3 << true << xData_NmeaFtm_VER() << "AIS Configuration Tool";
    // A stored identity is not enough: without a connection the title stays at its base text.
    QTest::newRow("1-not-connected") << 1 << 3 << false << full << "AIS Configuration Tool";
    QTest::newRow("3-brannoc") << 3 << 2 << true << full
                               << "Brannoc AIS Class B Configuration -- 2.10.3 -- SN2401-0042 -- ZRN000123";
    QTest::newRow("5-certification") << 5 << 3 << true << ver("", "9", "", "") << "AIS Utility -- 9";
    // A type outside the known range falls back to the general title.
    QTest::newRow("8-unknown-app-type") << 8 << 3 << false << full << "AIS Utility";
}

void tst_MainWindow::titles()
{
    QFETCH(int, appType);
    QFETCH(int, brand);
    QFETCH(bool, connected);
    QFETCH(xData_NmeaFtm_VER, identity);
    QFETCH(QString, title);
    // The title is worked out by a static function from its arguments alone, so these rows need no
    // window and leave no state behind.
    QCOMPARE(xWindowTitle::text(appType, brand, connected, identity), title);
}

void tst_MainWindow::fixedBrandTitleFollowsIdentificationOnly()
{
    tStubPages stubs;
    auto window = build(C::AppType_AisClassB, C::Brand_Sorvan);
    const QString base = QStringLiteral("Sorvan AIS System Configurator");
    // The identity is stored before the connection, so the next check proves that connecting alone
    // does not put it in the title; it takes the device-information update.
    xData_NmeaCommon::updateByVER({"$AIVER", "1", "1", "AI", "ZRN", "ZRN000123", "SN7", "K765", "3.1", "1", "0"});
    apply(*window, QStringLiteral("connect"));
    QCOMPARE(window->windowTitle(), base);
    apply(*window, QStringLiteral("identify:3"));
    const QString identified = window->windowTitle();
    // Only the start and the end are compared, which leaves the parts between them to the rows of
    // titles().
    QVERIFY2(identified.startsWith(base + " -- ") && identified.endsWith(" -- ZRN000123"), qPrintable(identified));
    apply(*window, QStringLiteral("disconnect"));
    // For a fixed brand the identity stays in the title after the link is gone. Under the default
    // brand the title returns to its base, which endToEnd() checks.
    QCOMPARE(window->windowTitle(), identified);
}

void tst_MainWindow::statusBarFollowsTheLinkForEveryBrand_data()
{
    QTest::addColumn<int>("brand");
    QTest::addColumn<int>("theme");
    // The light theme shows one colour either way.
    for (int brand : {0, 1, 2, 3})
        QTest::addRow("brand-%d", brand) << brand << int(C::Theme_Dark);
    QTest::newRow("light") << 0 << int(C::Theme_Light);
}

void tst_MainWindow::statusBarFollowsTheLinkForEveryBrand()
{
    QFETCH(int, brand);
    QFETCH(int, theme);
    tStubPages stubs; // the status bar is the window's own
    auto window = build(C::AppType_AisClassB, brand, theme);
    window->show();
    // A lambda, so that each call reads the palette as it is at that moment; a stored colour would
    // miss the changes below.
    const auto colour = [&] { return window->innerStatusBar()->palette().color(QPalette::Window); };
    // Read after the window is built, because the colours depend on the theme it was built with.
    // Taken earlier they would belong to another theme.
    const QColor idle = xqStyleSheet::getColor(xqStyleSheet::xSC_STATUS_BAR_BK);
    const QColor linked = xqStyleSheet::getColor(xqStyleSheet::xSC_STATUS_BAR_BK_CONNECTED);
    // Makes sure the rows mean something: in the dark theme the two colours differ, so the later
    // comparisons can tell linked from idle. In the light theme they are equal and only the steps
    // themselves are exercised.
    QCOMPARE(idle != linked, theme == C::Theme_Dark);
    QTRY_COMPARE(colour(), idle);
    apply(*window, QStringLiteral("connect"));
    QCOMPARE(colour(), linked);
    window->setWindowState(Qt::WindowMaximized);
    // A maximised window makes the bar fully transparent. The wait is needed because the state
    // change arrives as an event, not within the call.
    QTRY_COMPARE(colour().alpha(), 0);
    window->setWindowState(Qt::WindowNoState);
    // Leaving the maximised state has to bring back the colour of the current link state, not the
    // idle one.
    QTRY_COMPARE(colour(), linked);
    apply(*window, QStringLiteral("disconnect"));
    QCOMPARE(colour(), idle);
}

// --- message handling ------------------------------------------------------------------

void tst_MainWindow::payloads_data()
{
    QTest::addColumn<int>("msg");
    QTest::addColumn<QVariant>("payload");
    QTest::addColumn<QString>("expect");

    // The expectation has the form "what:value"; the first part selects the check in payloads()
    // and the second is compared as text. An empty value means that nothing was shown.
    QTest::newRow("autoclose-text") << int(xMsg::MsgBox_AutoClose) << QVariant("Connect fail") << "notice:Connect fail";
    QTest::newRow("autoclose-point-ignored") << int(xMsg::MsgBox_AutoClose) << QVariant(QPoint(1, 2)) << "notice:";
    QTest::newRow("progress-text-point-ignored") << int(xMsg::Update_ProgressDialogText) << QVariant(QPoint(1, 2))
                                                 << "dialog:";
    QTest::newRow("progress-text") << int(xMsg::Update_ProgressDialogText) << QVariant("Send (1/3)")
                                   << "dialog:Send (1/3)";
    // A range of 0 to 0 is Qt's way of showing a busy bar without a percentage.
    QTest::newRow("bar-busy") << int(xMsg::Update_ProgressBar) << QVariant::fromValue(QList<int>{0, 0, 0})
                              << "bar:0-0";
    QTest::newRow("bar-hidden") << int(xMsg::Update_ProgressBar) << QVariant::fromValue(QList<int>{-1, 0, 0})
                                << "bar:0-1";
    // The expected 0-7 is the range that payloads() sets beforehand, so it proves that the payload
    // did not touch the bar. The text row below works the same way.
    QTest::newRow("bar-empty-list-ignored") << int(xMsg::Update_ProgressBar) << QVariant::fromValue(QList<int>())
                                            << "bar:0-7";
    QTest::newRow("bar-text-ignored") << int(xMsg::Update_ProgressBar) << QVariant("-1") << "bar:0-7";
    QTest::newRow("move-by-point") << int(xMsg::Update_WindowPosition) << QVariant(QPoint(10, -5)) << "moved:10,-5";
    // Text does not convert to a point, so the window moves by 0,0 and does not parse the numbers.
    QTest::newRow("move-by-text-is-nothing") << int(xMsg::Update_WindowPosition) << QVariant("10,5") << "moved:0,0";
    QTest::newRow("state-maximised") << int(xMsg::QT_SetWindowState) << QVariant(int(Qt::WindowMaximized))
                                     << "state:2";
    // Unlike most wrong payloads here, this one still has an effect: the text converts to 0, which
    // is the normal state, so the window leaves full screen.
    QTest::newRow("state-text-is-normal") << int(xMsg::QT_SetWindowState) << QVariant("max") << "state:0";
    QTest::newRow("wifi-text-ignored") << int(xMsg::Update_WiFi_Tab) << QVariant("show") << "wifi:hidden";
    QTest::newRow("wifi-number-shows") << int(xMsg::Update_WiFi_Tab) << QVariant(4) << "wifi:shown";
}

void tst_MainWindow::payloads()
{
    QFETCH(int, msg);
    QFETCH(QVariant, payload);
    QFETCH(QString, expect);

    tStubPages stubs;
    auto window = build(C::AppType_Configuration, C::Brand_Default);
    window->show();
    window->thinProgressBar()->setRange(0, 7); // a state none of the handled payloads gives
    // Full screen is state 4, so both expected results, 2 for maximised and 0 for normal, are real
    // changes. Starting from the normal state, "state:0" would pass even if the message did
    // nothing.
    window->setWindowState(Qt::WindowFullScreen);
    QTRY_VERIFY(window->isFullScreen());
    // Taken after the window has settled in full screen; an earlier position would mix that change
    // into the measured move.
    const QPoint from = window->pos();

    window->handleMsg(msg, payload);

    const QString what = expect.section(QLatin1Char(':'), 0, 0);
    // All that follows the first colon, so a value may itself contain colons.
    const QString value = expect.section(QLatin1Char(':'), 1);
    if (what == QLatin1String("notice"))
        QCOMPARE(m_Seam.m_Notices.join(QLatin1Char('/')), value);
    else if (what == QLatin1String("dialog")) {
        QCOMPARE(window->progressDialog()->labelText(), value);
        // Visibility is derived from the text: the dialog is open exactly when there is something
        // to say.
        QCOMPARE(window->progressDialog()->isVisible(), !value.isEmpty());
    } else if (what == QLatin1String("bar"))
        QCOMPARE(QStringLiteral("%1-%2").arg(window->thinProgressBar()->minimum()).arg(
                     window->thinProgressBar()->maximum()),
                 value);
    else if (what == QLatin1String("moved")) {
        const QPoint by = window->pos() - from;
        QCOMPARE(QStringLiteral("%1,%2").arg(by.x()).arg(by.y()), value);
    } else if (what == QLatin1String("state"))
        QTRY_COMPARE(QString::number(int(window->windowState())), value);
    else if (what == QLatin1String("wifi"))
        QCOMPARE(tTabs(*window)->isTabVisible(window->pageIndex(P::Page_WiFi)), value == QLatin1String("shown"));
    else
        QFAIL("unknown expectation");
}

void tst_MainWindow::progressDialogOpensOnceAndClosesOnEmpty()
{
    tStubPages stubs;
    auto window = build(C::AppType_Default, C::Brand_Default);
    window->show();
    QProgressDialog* dialog = window->progressDialog();
    QVERIFY(dialog->isHidden());
    // Installed while the dialog is still hidden, so the first opening is counted.
    tShowCounter shows(dialog);

    window->handleMsg(xMsg::Update_ProgressDialogText, QStringLiteral("Send command (1/2)"));
    window->handleMsg(xMsg::Update_ProgressDialogText, QStringLiteral("Send command (2/2)"));
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->labelText(), QStringLiteral("Send command (2/2)"));
    // Two texts, one show event: the second text only changes the label. Showing the dialog anew
    // for each command would make it flicker and could take the focus each time.
    QCOMPARE(shows.m_Shows, 1);
    QCOMPARE(dialog->maximum(), 0); // busy
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);

    window->handleMsg(xMsg::Update_ProgressDialogText, QString());
    QVERIFY(dialog->isHidden());
    QVERIFY(dialog->labelText().isEmpty());
    window->handleMsg(xMsg::Update_ProgressDialogText, QStringLiteral("again"));
    // After an empty text has closed the dialog, the next text opens it a second time, so the
    // count goes from 1 to 2.
    QCOMPARE(shows.m_Shows, 2);

    // A connection closes it.
    window->handleMsg(xMsg::Session_Connected, QVariant());
    QTRY_VERIFY(dialog->isHidden());
}

void tst_MainWindow::toggleMaxAnnouncesEachState()
{
    tStubPages stubs;
    auto window = build(C::AppType_Default, C::Brand_Default);
    window->show();
    tBusLog bus(*window);
    window->handleMsg(xMsg::Update_ToggleMax, QVariant());
    QTRY_VERIFY(window->isMaximized());
    window->handleMsg(xMsg::Update_Layout, QVariant()); // while maximised: nothing
    QVERIFY(window->isMaximized());
    window->handleMsg(xMsg::Update_ToggleMax, QVariant());
    QTRY_VERIFY(!window->isMaximized());
    // The window's own start-up announcement may come first.
    QTRY_VERIFY(bus.count(xMsg::Update_WindowState) >= 2);
    // Keeps the last two announcements: with three recorded, mid(1) drops the start-up one. Their
    // order matters, maximised first and then normal.
    QCOMPARE(bus.payloads(xMsg::Update_WindowState).mid(bus.count(xMsg::Update_WindowState) - 2),
             (QList<QVariant>{int(Qt::WindowMaximized), int(Qt::WindowNoState)}));
}

void tst_MainWindow::toggleLayoutSwapsTheSplitter()
{
    tStubPages stubs;
    tStubTools tools;
    auto window = build(C::AppType_ZarnDataLogger, C::Brand_Zarn);
    window->show();
    xqPushButton* button = window->toggleLayoutButton();
    // Compares rendered pixels, since two QIcon objects with the same picture do not compare as
    // equal.
    const auto iconImage = [&] { return button->icon().pixmap(24, 24).toImage(); };
    const QImage resting = iconImage();

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(window->splitter()->orientation(), Qt::Vertical);
    const QImage turned = iconImage();
    QVERIFY(turned != resting);
    // The expected image is turned here with the same angle and the same smooth mode. Another mode
    // would give different pixels at the edges and fail the exact comparison.
    QCOMPARE(turned, resting.transformed(QTransform().rotate(90), Qt::SmoothTransformation));

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(window->splitter()->orientation(), Qt::Horizontal);
    // The second click must give back the very first image. Turning the already turned picture
    // again would lead to 180 degrees instead.
    QCOMPARE(iconImage(), resting);
}

void tst_MainWindow::exitQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("no-keeps-the-window") << int(QMessageBox::No);
    QTest::newRow("yes-exits") << int(QMessageBox::Yes);
}

void tst_MainWindow::exitQuestion()
{
    QFETCH(int, answer);
    tStubPages stubs;
    auto window = build(C::AppType_Configuration, C::Brand_Default);
    window->show();
    QSignalSpy exited(window.get(), &MainWindow::exited);
    // Set before close(), because the question is asked and answered inside that call.
    m_Seam.m_Answer = answer;

    // close() returns false when the close event is refused, which is how the answer No shows up
    // here.
    const bool closed = window->close();

    QCOMPARE(m_Seam.m_Asked, QStringList{"Exit?"});
    QCOMPARE(m_Seam.m_Buttons, QMessageBox::Yes | QMessageBox::No);
    // No is the default button, so pressing Enter by habit does not end the program.
    QCOMPARE(m_Seam.m_Default, QMessageBox::No);
    const bool yes = answer == QMessageBox::Yes;
    QCOMPARE(closed, yes);
    QCOMPARE(window->isVisible(), !yes);
    QCOMPARE(exited.count(), yes ? 1 : 0);

    // The bus message asks the same question.
    m_Seam.m_Asked.clear();
    // In the Yes row the window is hidden by now, so it is shown again before the second request.
    // The cleared list then holds only the question from the bus message.
    window->show();
    window->handleMsg(xMsg::Event_Close, QVariant());
    QCOMPARE(m_Seam.m_Asked, QStringList{"Exit?"});
}

void tst_MainWindow::settingsProblemIsShown()
{
    {
        // The inner block closes the file, and so writes it out, before the window reads it.
        QFile bad(QStringLiteral("settings.json"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("{ not json");
    }
    tStubPages stubs;
    auto window = build(C::AppType_Default, C::Brand_Default);
    QVERIFY(!xqSettings::readProblem().isEmpty());
    // The notice comes after construction, once the event loop runs, hence the wait. The exact
    // list also shows that the problem is reported once.
    QTRY_COMPARE(m_Seam.m_Notices, QStringList{xqSettings::readProblem()});
    // The window goes before its files are removed, so that nothing it does with the settings on
    // its way out is left for the next test.
    window.reset();
    QFile::remove(QStringLiteral("settings.json"));
    // The unreadable file may have been set aside under a name starting with settings.json.bad, so
    // these copies are removed too.
    for (const QString& aside : QDir().entryList({QStringLiteral("settings.json.bad*")}))
        QFile::remove(aside);
}

// --- pictures and About ---------------------------------------------------------------

void tst_MainWindow::brandPictures_data()
{
    QTest::addColumn<int>("brand");
    QTest::addColumn<int>("product");
    QTest::addColumn<QString>("logo");
    QTest::addColumn<QString>("icon");

    // A brand with its own icon keeps it whatever the product: ZARN is paired with product 2,
    // which would give the AtoN triangle under the neutral brand.
    QTest::newRow("zarn") << 0 << 2 << ":/icon/ZARN_logo.jpg" << ":/icon/ZARN_icon.png";
    QTest::newRow("sorvan") << 1 << 1 << ":/icon/Sorvan_logo.png" << ":/icon/Sorvan_icon.png";
    QTest::newRow("brannoc") << 2 << 0 << ":/icon/Brannoc_logo.png" << ":/icon/Brannoc_icon.png";
    for (int product : {1, 2})
        QTest::addRow("neutral-aton-%d", product) << 3 << product << "" << ":/icon/AtoN_RedTriangle";
    // Anything that is not an AtoN product gets the AIS triangle, including 0 for nothing
    // identified and the unknown 9.
    for (int product : {0, 3, 4, 5, 9})
        QTest::addRow("neutral-ais-%d", product) << 3 << product << "" << ":/icon/AIS_RedTriangle";
}

void tst_MainWindow::brandPictures()
{
    QFETCH(int, brand);
    QFETCH(int, product);
    QFETCH(QString, logo);
    QFETCH(QString, icon);
    QCOMPARE(qManufacture::logoPath(brand), logo);
    QCOMPARE(qManufacture::iconPath(brand, product), icon);
    // An empty path is the neutral brand's "no logo" and has to give a null image; any other path
    // has to load.
    QCOMPARE(qManufacture::load(logo).isNull(), logo.isEmpty());
    QVERIFY(!qManufacture::load(icon).isNull());
    QVERIFY(qManufacture::load(QStringLiteral(":/icon/none.png")).isNull());
}

void tst_MainWindow::everyImageOfTheShellExists_data()
{
    QTest::addColumn<QString>("path");
    for (const char* path :
         {":/icon/ZARN_logo.jpg", ":/icon/ZARN_icon.png", ":/icon/ZARN_icon_2.png", ":/icon/Sorvan_logo.png",
          ":/icon/Sorvan_icon.png", ":/icon/Brannoc_logo.png", ":/icon/Brannoc_icon.png",
          ":/icon/AtoN_RedTriangle", ":/icon/AIS_RedTriangle", ":/analysis.png", ":/aton.png", ":/binFile.png",
          ":/boat.png", ":/certification.png", ":/clear.png", ":/command.png", ":/connected.png", ":/default.png",
          ":/delivery.png", ":/diagnostics.png", ":/disconnected.png", ":/envelope.png", ":/ethernet.png",
          ":/export.png", ":/fimwareUpgrade.png", ":/home.png", ":/import.png", ":/play.png", ":/refresh.png",
          ":/restore.png", ":/rs232male.png", ":/satellite.png", ":/serialData.png", ":/ship.png", ":/shipList.png",
          ":/stop_circled.png",
          ":/test.png", ":/vdlAnalysis.png", ":/wifi.png", ":/zoomin.png", ":/zoomout.png"})
        QTest::newRow(path) << QString::fromLatin1(path);
    // The icons of the page table are added from the table itself, so a new page is covered
    // without touching this list.
    for (const xPageRegistry::Row& row : xPageRegistry::rows())
        QTest::addRow("page-%d", row.id) << QString::fromLatin1(row.icon);
}

void tst_MainWindow::everyImageOfTheShellExists()
{
    QFETCH(QString, path);
    QVERIFY(!qManufacture::load(path).isNull());
}

void tst_MainWindow::aboutShowsTheSameDialogAgain()
{
    tStubPages stubs;
    auto window = build(C::AppType_Default, C::Brand_Zarn);
    qdAbout* about = window->about();
    QVERIFY(about->isHidden());
    QCOMPARE(about->windowTitle(), QStringLiteral("About"));
    QVERIFY(about->noticeView()->isReadOnly());
    QVERIFY(about->noticeView()->toPlainText().contains(QStringLiteral("Qt")));
    const QString version = about->versionLabel()->text();
    about->show();
    QVERIFY(about->isVisible());
    // Closing only hides the dialog. The window keeps the pointer and hands it out again below, so
    // the dialog must not be deleted on close.
    about->close();
    QVERIFY(about->isHidden());
    about->show();
    QCOMPARE(window->about(), about);
    QCOMPARE(about->versionLabel()->text(), version);
    QVERIFY(!about->logoLabel()->pixmap(Qt::ReturnByValue).isNull());
}

// --- end to end ----------------------------------------------------------------------------

void tst_MainWindow::endToEnd_data()
{
    QTest::addColumn<xSimDevice::Product>("product");
    QTest::addColumn<int>("link");
    QTest::addColumn<QString>("tabs");
    QTest::addColumn<QString>("icon");

    QTest::newRow("aton-over-pty") << xSimDevice::T573 << int(xSimDevice::LinkPty)
                                   << "Home Page|-Configuration|Basic Setting|Advanced Setting|GNSS Status|"
                                      "Diagnostics|Other Vessels|Serial Data|-Wi-Fi"
                                   << ":/icon/AtoN_RedTriangle";
    QTest::newRow("classb-over-tcp") << xSimDevice::K765 << int(xSimDevice::LinkTcp)
                                     << "Home Page|Configuration|-Basic Setting|-Advanced Setting|GNSS Status|"
                                        "Diagnostics|Other Vessels|Serial Data|-Wi-Fi"
                                     << ":/icon/AIS_RedTriangle";
}

void tst_MainWindow::endToEnd()
{
    QFETCH(xSimDevice::Product, product);
    QFETCH(int, link);
    QFETCH(QString, tabs);
    QFETCH(QString, icon);

    // Brings both sides to one pixel format so that they can be compared exactly. QIcon scales a
    // picture down to the requested size but never up, so the match relies on the pictures being
    // no larger than 64 by 64.
    const auto iconOf = [](const QIcon& i) {
        return i.pixmap(QSize(64, 64)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    const auto picture = [](const char* path) {
        return qManufacture::load(QString::fromLatin1(path)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    const QImage aisIcon = picture(":/icon/AIS_RedTriangle");

    tStubPages stubs;
    auto window = build(C::AppType_Configuration, C::Brand_Default);
    // Set before the link is opened, so that the start-up queries already run at the short
    // intervals and fit into the time limits below.
    window->agent()->setIntervals(xWholeRoad::FastIntervals);
    window->show();
    tBusLog bus(*window);
    tShowCounter dialogShows(window->progressDialog());
    const QString base = window->windowTitle();
    QCOMPARE(iconOf(window->windowIcon()), aisIcon);

    xSimDevice device(product);
    QVERIFY(tOpenLink(*window, device, link));

    QTRY_VERIFY_WITH_TIMEOUT(bus.count(xMsg::Update_DeviceInfo) > 0, 15000);
    QTRY_COMPARE(tTabLine(*window), tabs);
    const QString title = window->windowTitle();
    QVERIFY2(title.startsWith(base + " -- "), qPrintable(title));
    // The title ends with the serial number and then the unique identifier, both taken from the
    // simulated device, so the text must have travelled over the link.
    QVERIFY2(title.endsWith(QStringLiteral(" -- %1 -- %2").arg(xSimDevice::SerialNumber, xSimDevice::UniqueIdentifier)),
             qPrintable(title));
    QCOMPARE(iconOf(window->windowIcon()), picture(icon.toLatin1().constData()));
    QVERIFY(window->tabWidget()->tabBar()->isEnabled());

    // The status bar: state, the link's name, the clock and the version.
    const qwStatusBar* status = window->statusBarComponent();
    QCOMPARE(window->statusBar(), status->getStatusBar());
    QCOMPARE(status->field(qwStatusBar::State)->text(), QStringLiteral("   Connected"));
    QCOMPARE(status->field(qwStatusBar::Name)->text(),
             link == xSimDevice::LinkPty ? QStringLiteral("SerialPort::%1::115200").arg(device.hostPortName())
                                         : QStringLiteral("Ethernet 127.0.0.1:%1").arg(device.tcpPort()));
    QCOMPARE(status->field(qwStatusBar::Version)->text(),
             QStringLiteral("Utility: %1").arg(QString::fromStdString(xData_AppVerison::getAppVersion())));
    QTRY_VERIFY(!status->field(qwStatusBar::Clock)->text().isEmpty());

    // The agent's setting queries report their progress in the dialog.
    QTRY_VERIFY_WITH_TIMEOUT(dialogShows.m_Shows >= 1, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(window->progressDialog()->isHidden(), 30000);
    QVERIFY(window->progressDialog()->labelText().isEmpty());

    // Disconnect: the view goes back to its start.
    emit window->signal_Msg(xMsg::Session_Close, QVariant());
    QTRY_VERIFY(bus.count(xMsg::Session_Disconnected) > 0);
    QCOMPARE(window->windowTitle(), base);
    QCOMPARE(tTabLine(*window), QStringLiteral("Home Page|-Configuration|-Basic Setting|-Advanced Setting|"
                                               "GNSS Status|Diagnostics|Other Vessels|Serial Data|-Wi-Fi"));
    QTRY_COMPARE(status->field(qwStatusBar::State)->text(), QStringLiteral("Disconnected"));
    QVERIFY(!window->tabWidget()->tabBar()->isEnabled());
    // The product type is forgotten with the link. If it stayed, the icon and the tabs of the next
    // connection would start from the old device.
    QCOMPARE(xZarnDeviceInfo::productType(), 0);
    QCOMPARE(iconOf(window->windowIcon()), aisIcon);
    // The device was declared after the window and would be destroyed before it. The reset ends
    // the window while its peer still exists; the other end-to-end tests do the same.
    window.reset();
}

void tst_MainWindow::gnssPageEndToEnd_data()
{
    QTest::addColumn<int>("link");
    QTest::newRow("pty") << int(xSimDevice::LinkPty);
    QTest::newRow("tcp") << int(xSimDevice::LinkTcp);
}

// The registered GNSS page in a Class B window: selected through the window,
// it shows the simulated receiver's fix and satellites; then an odd cycle
// (a QZSS satellite, an elevation of 95, an SNR of 0) is counted and drawn
// without the satellites the plots leave out.
void tst_MainWindow::gnssPageEndToEnd()
{
    QFETCH(int, link);
    // Naming a page id here keeps the real page, while the rest stay stubs. The qobject_cast below
    // fails if a stub was created instead.
    tStubPages stubs{xPageRegistry::Page_GnssStatus};
    auto window = build(C::AppType_AisClassB, C::Brand_Default);
    window->agent()->setIntervals(xWholeRoad::FastIntervals);
    window->resize(1200, 800);
    window->show();
    // The page is painted and grabbed later, so the window must really be on the screen and have
    // its final size.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* page = qobject_cast<qwGnssView*>(window->page(xPageRegistry::Page_GnssStatus));
    QVERIFY(page);
    QCOMPARE(tTabs(*window)->tabText(window->pageIndex(xPageRegistry::Page_GnssStatus)), QStringLiteral("GNSS Status"));
    QCOMPARE(page->tile(qwGnssView::Tile_Fix)->value(), QStringLiteral("Lost"));

    xSimDevice device(xSimDevice::K765);
    QVERIFY(tOpenLink(*window, device, link));
    QTRY_VERIFY_WITH_TIMEOUT(C::isSessionConnected(), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(window->progressDialog()->isHidden(), 30000);
    window->handleMsg(xMsg::Switch_Current_Tab_GNSS, QVariant());
    QTRY_VERIFY(page->isVisible());
    QTRY_VERIFY(page->isSelected());

    // Returns five tile values followed by three satellite counts. Speed is at index 4, so mid(4)
    // later picks the speed and the counts.
    const auto values = [page] {
        QStringList out;
        for (qwGnssView::Tile t : {qwGnssView::Tile_Fix, qwGnssView::Tile_Utc, qwGnssView::Tile_Latitude,
                                   qwGnssView::Tile_Longitude, qwGnssView::Tile_SOG})
            out << page->tile(t)->value();
        for (xGnssTexts::Field f : {xGnssTexts::Field_InUse, xGnssTexts::Field_InTrack, xGnssTexts::Field_InView})
            out << page->treeValue(f)->text();
        return out;
    };
    device.startStreaming(300);
    QTRY_COMPARE_WITH_TIMEOUT(values(),
                              (QStringList{"3D", "2024/11/19 12:35:19", QString::fromUtf8("25\xC2\xB0" "02.1234' N"),
                                           QString::fromUtf8("121\xC2\xB0" "30.5678' E"), "0.50 kn", "8", "7", "8"}),
                              10000);
    // Stops the regular fix before the odd cycle is sent, since the next streamed one would
    // overwrite it.
    device.stopStreaming();

    device.sendSentence("$GPRMC,101500.00,A,2502.1234,N,12130.5678,E,010.0,054.7,191124,,,A");
    device.sendSentence("$GPGGA,101500.00,2502.1234,N,12130.5678,E,1,04,0.9,12.3,M,16.1,M,,");
    device.sendSentence("$GPGSA,A,3,03,08,10,,,,,,,,,,1.50,0.90,1.20");
    device.sendSentence("$GQGSA,A,3,193,,,,,,,,,,,,1.50,0.90,1.20");
    device.sendSentence("$GPGSV,1,1,03,03,95,230,40,08,31,170,00,10,08,058,31");
    device.sendSentence("$GQGSV,1,1,01,193,50,050,40");
    // The sentences name four satellites in use and four in view, yet the page shows three of
    // each, and two in track though three have an SNR above 0. The speed 010.0 appears as 10.00
    // kn.
    QTRY_COMPARE_WITH_TIMEOUT(values().mid(4), (QStringList{"10.00 kn", "3", "2", "3"}), 10000);

    // Bars for the two GPS satellites with a signal, both in use; the sky
    // plot keeps only the one whose elevation is real.
    const std::vector<xSatelliteMark> marks = xSatellitePlot::snapshot();
    // Lays the chart out again with the widget's own size, data and label height, so that the
    // rectangles match what the widget painted and can be used to look up pixels.
    const xSatellitePlot::BarChart bars = xSatellitePlot::barChart(
        page->barChart()->size(), marks, QFontMetrics(page->barChart()->barLabelFont()).height());
    const xSatellitePlot::SkyPlot sky = xSatellitePlot::skyPlot(page->skyPlot()->size(), marks);
    QCOMPARE(int(bars.bars.size()), 2);
    QVERIFY(std::all_of(bars.bars.begin(), bars.bars.end(), [](const auto& b) { return b.inUse; }));
    QVERIFY(sky.drawn);
    // Two satellites have bars, but the one with an elevation of 95 lies above the zenith at 90
    // and has no place on the sky plot, so one marker is left.
    QCOMPARE(int(sky.markers.size()), 1);
    const QImage chart = page->barChart()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (const auto& bar : bars.bars) {
        QVERIFY(!bar.rect.isEmpty());
        // Samples the middle of each bar, away from edges and labels. Pure green is the colour of
        // a satellite in use.
        QCOMPARE(chart.pixel(bar.rect.center()), qRgb(0, 255, 0));
    }

    // The end of the link returns the store to not available; the next
    // refresh shows it.
    if (link == int(xSimDevice::LinkTcp))
        device.dropLink();
    else
        emit window->signal_Msg(xMsg::Session_Close, QVariant());
    QTRY_VERIFY_WITH_TIMEOUT(!C::isSessionConnected(), 15000);
    QTRY_COMPARE(xData_GNSS::getSatelliteInView_count(), 0);
    // Hiding and showing makes the page read the store again.
    page->hide();
    page->show();
    QCOMPARE(values(), (QStringList{"Lost", "----/--/-- --:--:--", "--", "--", "--", "0", "0", "0"}));
    window.reset();
}

// The registered Basic Setting page in the configuration window: a T573
// shows its tab; Refresh lists the device's stations, an edit lights
// Program, Program and Refresh read the edit back, a confirmed Delete
// removes a station on the device, a disconnect empties the page.
void tst_MainWindow::atonPageEndToEnd()
{
    tStubPages stubs{xPageRegistry::Page_BasicSetting};
    auto window = build(C::AppType_Configuration, C::Brand_Default);
    window->agent()->setIntervals(xWholeRoad::FastIntervals);
    window->show();
    auto* page = qobject_cast<qwAtoNBasic*>(window->page(xPageRegistry::Page_BasicSetting));
    QVERIFY(page);
    const int tab = window->pageIndex(xPageRegistry::Page_BasicSetting);
    QCOMPARE(tTabs(*window)->tabText(tab), QStringLiteral("Basic Setting"));
    QVERIFY(!tTabs(*window)->isTabVisible(tab));
    const auto items = [page] {
        QStringList out;
        for (int i = 0; i < page->stationList()->count(); ++i)
            out << page->stationList()->item(i)->text();
        return out;
    };
    // The highlight is a property on the button that the style reads, so the test looks at the
    // property and not at colours.
    const auto highlighted = [page] {
        return page->programButton()->property("xBtnType").toInt() == xqPushButton::HighlightValue;
    };

    xSimDevice device(xSimDevice::T573);
    QVERIFY(tOpenLink(*window, device, xSimDevice::LinkTcp));
    QTRY_VERIFY_WITH_TIMEOUT(tTabs(*window)->isTabVisible(tab), 15000);
    // The start-up queries use the same link. Waiting until no command runs keeps their replies
    // apart from those that the Refresh click asks for.
    QTRY_VERIFY_WITH_TIMEOUT(window->progressDialog()->isHidden() && !window->agent()->isCommandRunning(), 30000);
    window->tabWidget()->setCurrentIndex(tab);

    const QString real = QString::number(xSimDevice::StationMmsi);
    page->refreshButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(items(), (QStringList{real, QString::number(xSimDevice::VirtualMmsi)}), 10000);
    QTRY_COMPARE(page->stationGroup()->title(), QStringLiteral("AtoN ( 2/16)"));
    qwAtoNStation* editor = page->stationEditor();
    QTRY_COMPARE(editor->ui().name->text(), QStringLiteral("SIM LIGHT"));
    // Program waits for the whole read (the schedules come last).
    QTRY_VERIFY_WITH_TIMEOUT(page->programButton()->isEnabled() && !page->isRefreshPending(), 10000);

    editor->ui().name->clear();
    // Typed as key events, so the text passes through the field's input handling and textEdited is
    // emitted, which setText() would not do. The lower-case name is later expected in capitals.
    QTest::keyClicks(editor->ui().name, "window light");
    QVERIFY(highlighted());
    page->programButton()->click();
    QVERIFY(!highlighted());
    // Refresh stays disabled while the commands are going out; the line after this uses its return
    // as the sign that programming has finished.
    QVERIFY(!page->refreshButton()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(page->refreshButton()->isEnabled(), 30000);
    page->refreshButton()->click();
    // Looks for the name in the device's own reply, which shows that the edit reached the device
    // and was not just kept in the editor.
    QTRY_VERIFY_WITH_TIMEOUT(page->replyBox()->toPlainText().contains(
                                 QStringLiteral("$AIACG,992501234,00,100,0,0,1,WINDOW LIGHT,0100200304,R*")),
                             10000);
    QTRY_COMPARE(editor->ui().name->text(), QStringLiteral("WINDOW LIGHT"));

    page->stationList()->setCurrentRow(1);
    QCOMPARE(editor->mmsi(), uint(xSimDevice::VirtualMmsi));
    // Deleting asks for confirmation inside click(), so the answer must be in place beforehand.
    // The answerer is set on the class, not on one box, and is therefore removed straight after.
    xqMessageBox::setAnswerer([](xqMessageBox&) { return int(QMessageBox::Yes); });
    editor->ui().deleteButton->click();
    xqMessageBox::setAnswerer({});
    QTRY_COMPARE_WITH_TIMEOUT(items(), QStringList{real}, 10000);
    // The list on the page could be emptied locally; this checks that the station is gone from the
    // device as well.
    QVERIFY(device.atoN().virtualStations().isEmpty());

    // The page hears the disconnect after the window (the bus is queued).
    emit window->signal_Msg(xMsg::Session_Close, QVariant());
    QTRY_VERIFY(!tTabs(*window)->isTabVisible(tab));
    QTRY_VERIFY(items().isEmpty());
    QVERIFY(page->stationGroup()->title().startsWith(QStringLiteral("AtoN ( 0/")));
    QVERIFY(!xData_AtoN::stationDataExist(xSimDevice::StationMmsi));
    window.reset();
}

void tst_MainWindow::serialDataPageEndToEnd_data()
{
    QTest::addColumn<int>("appType");
    QTest::addColumn<int>("link");
    QTest::newRow("configuration-pty") << int(C::AppType_Configuration) << int(xSimDevice::LinkPty);
    QTest::newRow("configuration-tcp") << int(C::AppType_Configuration) << int(xSimDevice::LinkTcp);
    QTest::newRow("datalogger-pty") << int(C::AppType_ZarnDataLogger) << int(xSimDevice::LinkPty);
    QTest::newRow("datalogger-tcp") << int(C::AppType_ZarnDataLogger) << int(xSimDevice::LinkTcp);
}

// The registered Serial Data page: streamed lines reach the raw log, the
// result fields, the keyword record and, in the datalogger, the filtered
// log; Send puts the previewed command on the link and the device's reply
// shows below its echo.
void tst_MainWindow::serialDataPageEndToEnd()
{
    QFETCH(int, appType);
    QFETCH(int, link);
    const bool datalogger = appType == C::AppType_ZarnDataLogger;
    const auto shown = [](qwTextLog* log) { return log->logView()->toPlainText(); };

    tStubPages stubs({P::Page_SerialData});
    tStubTools tools;
    auto window = build(appType, C::Brand_Default);
    window->agent()->setIntervals(xWholeRoad::FastIntervals);
    auto* page = qobject_cast<qwDatalog*>(window->page(P::Page_SerialData));
    QVERIFY(page);
    QCOMPARE(tTabs(*window)->tabText(window->pageIndex(P::Page_SerialData)), QStringLiteral("Serial Data"));
    window->show();
    // Unfolded, as the user does: a folded group's controls are disabled.
    page->patternGroup()->setChecked(true);
    page->sendGroup()->setChecked(true);
    // Row 0 looks for "$" as its start key and "," as its end key. Any NMEA line contains both, so
    // the Between_0 result must fill once data streams.
    page->keywordRecord()->startKeyField(0)->setText(QStringLiteral("$"));
    page->keywordRecord()->endKeyField(0)->setText(QStringLiteral(","));

    xSimDevice device(xSimDevice::K765);
    QVERIFY(tOpenLink(*window, device, link));
    QTRY_VERIFY_WITH_TIMEOUT(C::isSessionConnected(), 15000);

    page->presetButton(xDatalog::Preset_Gnss)->click();
    device.sendGnssFix();
    QTRY_VERIFY_WITH_TIMEOUT(shown(page->rawLog()).contains(QStringLiteral("$GPGSV")), 10000);
    QVERIFY(shown(page->rawLog()).contains(QStringLiteral("$GPRMC")));
    // The GNSS preset puts a pattern in the first row, and its result field must show a whole
    // matching line, not just a match mark.
    QVERIFY(page->resultField(0)->text().startsWith(QStringLiteral("$GPRMC")));
    if (datalogger) // each log flushes on its own timer
        QTRY_VERIFY_WITH_TIMEOUT(shown(page->filterLog()).contains(QStringLiteral("$GPRMC")), 5000);
    else
        QVERIFY(!shown(page->filterLog()).contains(QStringLiteral("$GPRMC")));
    QTRY_VERIFY_WITH_TIMEOUT(!page->keywordRecord()->resultField(xKeywordRecord::Between_0)->text().isEmpty(), 5000);

    // Once the start-up queries are through (the read that follows the VER
    // reply, a timer later, included), the page's command alone.
    QTRY_VERIFY_WITH_TIMEOUT(window->agent()->isIdentified() && !window->agent()->isReadingSettings()
                                 && !window->agent()->isCommandRunning(),
                             15000);
    // The start-up queries ask for VER as well. Clearing the device's record and the log ensures
    // that the command and reply found below come from the Send button.
    device.clearReceived();
    page->rawLog()->clear();
    page->commandField()->setText(QStringLiteral("$AIAIQ,VER"));
    page->sendButton()->click();
    // The page adds the checksum and the line end. The checksum is the XOR of the characters
    // between "$" and "*": the two "AI" pairs cancel, which leaves 51^2C^56^45^52 = 3C in hex.
    QTRY_VERIFY_WITH_TIMEOUT(device.received().contains(QByteArray("$AIAIQ,VER*3C\r\n")), 10000);
    // Trimmed because the sentence ends in CR LF, which the plain text of the log view does not
    // contain in that form.
    const QString reply = QString::fromLatin1(device.verSentence()).trimmed();
    QTRY_VERIFY_WITH_TIMEOUT(shown(page->rawLog()).contains(reply), 10000);
    const QString text = shown(page->rawLog());
    // Only the datalogger marks sent lines with a prefix. The trailing newline makes sure that the
    // echo is a line of its own and not run together with the reply.
    const QString echo = (datalogger ? QStringLiteral("[Tx__] ") : QString()) + QStringLiteral("$AIAIQ,VER*3C\n");
    QVERIFY2(text.indexOf(echo) >= 0, qPrintable(text));
    QVERIFY(text.indexOf(echo) < text.indexOf(reply));

    emit window->signal_Msg(xMsg::Session_Close, QVariant());
    QTRY_VERIFY_WITH_TIMEOUT(!C::isSessionConnected(), 10000);
    window.reset();
}

// Pages 3, 5 and 16 are the settings containers; in the datalogger every
// container's own tab bar is shown.
void tst_MainWindow::settingsPagesAreRegistered()
{
    tStubPages stubs{xPageRegistry::Page_Configuration, xPageRegistry::Page_AdvancedSetting,
                     xPageRegistry::Page_Auxiliary, xPageRegistry::Page_DeviceFunctionality};
    auto window = build(C::AppType_ZarnDataLogger, C::Brand_Default);
    QVERIFY(qobject_cast<qwDeviceFunctionality*>(window->page(xPageRegistry::Page_DeviceFunctionality)));
    auto* configuration = qobject_cast<qwConfigurationSetting*>(window->page(xPageRegistry::Page_Configuration));
    QVERIFY(configuration);
    // Without a device this container opens on the R310 page, while the two containers below open
    // on their default page.
    QCOMPARE(configuration->tabWidget()->currentWidget(), static_cast<QWidget*>(configuration->r310Page()));
    QCOMPARE(configuration->tabWidget()->count(), 4); // Default, K765, R310, K740
    QVERIFY(!configuration->tabWidget()->tabBar()->isHidden());
    const QList<qwSettingsContainer*> containers{
        qobject_cast<qwDeviceSetting*>(window->page(xPageRegistry::Page_AdvancedSetting)),
        qobject_cast<qwAuxiliary*>(window->page(xPageRegistry::Page_Auxiliary))};
    for (qwSettingsContainer* c : containers) {
        QVERIFY(c);
        QVERIFY(!c->tabWidget()->tabBar()->isHidden());
        QCOMPARE(c->tabWidget()->currentWidget(), c->defaultPage());
    }
    QCOMPARE(tTabs(*window)->tabText(window->pageIndex(xPageRegistry::Page_AdvancedSetting)),
             QStringLiteral("Advanced Setting"));
}

// The AtoN configurator with a VELKO, a T573, over TCP: the registered
// Advanced Setting page shows the product's tab with the device's values; an
// edit goes out with Program (Send) and the device keeps it; the T57X page
// reads it back with Refresh; closing the session leaves the page.
void tst_MainWindow::advancedSettingEndToEnd_data()
{
    QTest::addColumn<int>("product");
    QTest::newRow("velko") << int(xSimDevice::VELKO);
    QTest::newRow("t573") << int(xSimDevice::T573);
}

void tst_MainWindow::advancedSettingEndToEnd()
{
    QFETCH(int, product);
    const bool velko = product == xSimDevice::VELKO;
    tStubPages stubs{xPageRegistry::Page_AdvancedSetting};
    auto window = build(C::AppType_AtoN, C::Brand_Default);
    window->agent()->setIntervals(xWholeRoad::FastIntervals);
    window->show();
    auto* container = qobject_cast<qwDeviceSetting*>(window->page(xPageRegistry::Page_AdvancedSetting));
    QVERIFY(container);
    // The two pages have different class types, and a conditional expression needs a common one.
    // Casting the first to QWidget* lets the second convert by itself.
    QWidget* page = velko ? static_cast<QWidget*>(container->velkoPage()) : container->t57xPage();
    QVERIFY(page);
    // Outside the datalogger the container's tab bar is hidden, since the device and not the user
    // decides which product page is in front.
    QVERIFY(container->tabWidget()->tabBar()->isHidden());

    xSimDevice device{xSimDevice::Product(product)};
    QVERIFY(tOpenLink(*window, device, xSimDevice::LinkTcp));
    QTRY_COMPARE_WITH_TIMEOUT(container->tabWidget()->currentWidget(), page, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(window->progressDialog()->isHidden() && !window->agent()->isCommandRunning(), 30000);
    window->tabWidget()->setCurrentIndex(window->pageIndex(xPageRegistry::Page_AdvancedSetting));

    if (velko) {
        qwDeviceSetting_VELKO* v = container->velkoPage();
        QTRY_COMPARE_WITH_TIMEOUT(v->con1List()->currentText(), QStringLiteral("19200"), 10000);
        QTRY_COMPARE(v->intervalList()->currentText(), QStringLiteral("10"));
        v->con2List()->setCurrentIndex(0); // 115200
        v->programButton()->click();
        // The command must go out once. A second copy sent before the check would make the size 2,
        // and the wait would fail.
        QTRY_VERIFY_WITH_TIMEOUT(device.receivedStartingWith("$PZRN,C,ATN,3563,51,10,").size() == 1, 10000);
        QCOMPARE(device.parameter(24, 3).value, qint64(0));
    } else {
        qwDeviceSetting_T57X* t = container->t57xPage();
        QTRY_COMPARE_WITH_TIMEOUT(t->baudList(1)->currentData().toInt(), 3, 10000);
        QTRY_COMPARE(t->srmTextField()->text(), QStringLiteral("MAYDAY"));
        // Row and code are not the same: row 4 carries code 5. The command and the device's
        // parameter below both hold 5, so the item's data is sent and not its index.
        t->baudList(1)->setCurrentIndex(4); // 115200, code 5
        QVERIFY(t->isProgramHighlighted());
        t->programButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(device.receivedStartingWith("$PZRN,C,USER,183,1,5,").size() == 1, 60000);
        QCOMPARE(device.parameter(183, 2).value, qint64(5));
        // Spoils the program's stored copy with code 0. Refresh can then only show 5 again by
        // reading it from the device.
        xZarnDevice_T573::editSettings([](xZarnDevice_T573::Settings& s) { s.m_Baudrate[1] = 0; });
        t->refreshButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(t->baudList(1)->currentData().toInt(), 5, 15000);
        QVERIFY(!t->isProgramHighlighted());
    }

    emit window->signal_Msg(xMsg::Session_Close, QVariant());
    QTRY_COMPARE(container->tabWidget()->currentWidget(), container->defaultPage());
    window.reset();
}

// The K765 configuration in the running program: the device's values shown,
// an edit programmed, the device holding it, a read showing it back.
void tst_MainWindow::k765PageEndToEnd()
{
    tStubPages stubs{xPageRegistry::Page_Configuration};
    auto window = build(C::AppType_AisClassB, C::Brand_Default);
    window->agent()->setIntervals(xWholeRoad::FastIntervals);
    window->show();
    auto* container = qobject_cast<qwConfigurationSetting*>(window->page(xPageRegistry::Page_Configuration));
    QVERIFY(container);
    qwAisSetting_K765* page = container->k765Page();
    window->tabWidget()->setCurrentIndex(window->pageIndex(xPageRegistry::Page_Configuration));

    xSimDevice device(xSimDevice::K765);
    QVERIFY(tOpenLink(*window, device, xSimDevice::LinkTcp));
    QTRY_COMPARE_WITH_TIMEOUT(container->tabWidget()->currentWidget(), static_cast<QWidget*>(page), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(window->progressDialog()->isHidden() && !window->agent()->isCommandRunning(), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(page->updateRateList()->currentText(), QStringLiteral("5"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(page->staticData()->nameField()->text(), QStringLiteral("SIM VESSEL"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(page->programButton()->isEnabled(), 10000);

    // Chosen by text, with the leading space that belongs to the item. findText() gives -1 on no
    // match, so a changed label would deselect the list instead of picking another rate.
    page->port2List()->setCurrentIndex(page->port2List()->findText(QStringLiteral(" 9600-bps")));
    page->staticData()->callSignField()->setText(QStringLiteral("NEWCALL"));
    page->programButton()->click();
    // 9600 is code 1 on the device. Reading the device's parameter shows that the value was stored
    // there and not only sent.
    QTRY_COMPARE_WITH_TIMEOUT(device.parameter(183, 2).value, qint64(1), 20000);
    // Only the call sign was edited, so the ship's name must come back unchanged beside it in the
    // same sentence.
    QTRY_VERIFY_WITH_TIMEOUT(device.ownShipSentence("SSD").startsWith("$AISSD,NEWCALL,SIM VESSEL,"), 20000);
    // Reading while commands are still going out could mix old and new values, so both the agent
    // and the page have to be finished first.
    QTRY_VERIFY_WITH_TIMEOUT(!window->agent()->isCommandRunning() && !page->isSendingCommands(), 20000);

    // Puts wrong values in the fields without programming them. The read must replace both, which
    // proves that they come from the device.
    page->port2List()->setCurrentIndex(0);
    page->staticData()->callSignField()->setText(QStringLiteral("OTHER"));
    page->readButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(page->port2List()->currentText(), QStringLiteral(" 9600-bps"), 15000);
    QTRY_COMPARE_WITH_TIMEOUT(page->staticData()->callSignField()->text(), QStringLiteral("NEWCALL"), 15000);

    emit window->signal_Msg(xMsg::Session_Close, QVariant());
    // The static data belongs to the connected ship, so the page clears it when the session ends.
    QTRY_VERIFY_WITH_TIMEOUT(page->staticData()->callSignField()->text().isEmpty(), 10000);
    window.reset();
}

// Supplies main() with an application object and runs the slots of the class. As a class with
// Q_OBJECT is defined in this source file, the generated moc code has to be included after it, or
// its meta object would be missing when linking.
QTEST_MAIN(tst_MainWindow)
#include "tst_MainWindow.moc"
