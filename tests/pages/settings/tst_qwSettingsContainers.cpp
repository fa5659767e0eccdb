// The three settings containers: which tab the product type and the bus
// messages select, and when the tab bar shows.
#include "pages/settings/qwAuxiliary.h"
#include "pages/settings/qwConfigurationSetting.h"
#include "pages/settings/qwDeviceSetting.h"
#include "pages/settings/qwDeviceSetting_VELKO.h"
#include "pages/settings/qwAisSetting_K740.h"
#include "pages/settings/qwAisSetting_K765.h"
#include "pages/settings/qwAisSetting_R310.h"

#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "device/xData_AisClassB.h"
#include "device/xZarnDeviceInfo.h"
#include "device/xZarnDevice_K740.h"
#include "device/xZarnDevice_K765.h"
#include "device/xZarnDevice_R310.h"
#include "device/xZarnDevice_T573.h"
#include "widgets/views/xqMyTabBar.h"
#include "widgets/views/xqTabWidget.h"

#include <QtTest>

#include <memory>

namespace {

// Any kind other than "device" and "config" gives qwAuxiliary, which is how the "aux" rows get
// theirs. The caller owns the container, so each row starts from a fresh one.
std::unique_ptr<qwSettingsContainer> make(const QString& kind)
{
    if (kind == QLatin1String("device"))
        return std::make_unique<qwDeviceSetting>();
    if (kind == QLatin1String("config"))
        return std::make_unique<qwConfigurationSetting>();
    return std::make_unique<qwAuxiliary>();
}

// The default page is recognised by its pointer and reported as "Default"; another page is
// reported by its object name, so the tab column has to hold exactly that name.
QString shownTab(const qwSettingsContainer& c)
{
    QWidget* page = c.tabWidget()->currentWidget();
    return page == c.defaultPage() ? QStringLiteral("Default") : page->objectName();
}

} // namespace

// QtTest runs the private slots as tests, pairs tabs_data() with tabs() by name, and calls
// cleanup() after every row as well as after every plain test.
class tst_qwSettingsContainers : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void tabs_data();
    void tabs();
    void exportFollowsTheProduct();
};

void tst_qwSettingsContainers::cleanup()
{
    // The application settings and the product type are static and outlive the containers; without
    // this reset one row's product or app type would leak into the next test.
    xZarnAppConfig::restoreStartValues();
    xZarnDeviceInfo::setProductType(0);
}

// Steps run in order: "type:N" sets the product type (no message), "26",
// "61", "22:TEXT", "44:N" send that message to the container.
void tst_qwSettingsContainers::tabs_data()
{
    QTest::addColumn<QString>("container");
    QTest::addColumn<int>("appType");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<bool>("barShown");

    // The column is declared as int, so the app types are held as int here and cast back to the
    // enum in tabs().
    const int cfg = xZarnAppConfig::AppType_Configuration;
    const int aton = xZarnAppConfig::AppType_AtoN;
    const int logger = xZarnAppConfig::AppType_ZarnDataLogger;
    const QString velko = QStringLiteral("qwDeviceSetting_VELKO");

    QTest::newRow("device-start") << "device" << cfg << "" << "Default" << false;
    QTest::newRow("device-velko") << "device" << aton << "type:1 26" << velko << false;
    // The second 26 has to move the tab off the VELKO page that the first one selected, so the
    // choice is made anew on each announcement.
    QTest::newRow("device-t57x") << "device" << aton << "type:1 26 type:2 26" << "qwDeviceSetting_T57X" << false;
    QTest::newRow("device-k765") << "device" << cfg << "type:3 26" << "Default" << false;
    QTest::newRow("device-disconnected") << "device" << aton << "type:1 26 type:0 26" << "Default" << false;
    // The same product type as in device-velko, but neither the VER text nor 61 makes this
    // container look at it.
    QTest::newRow("device-ver-is-not-its-message") << "device" << aton << "type:1 22:VER 61" << "Default" << false;
    QTest::newRow("device-app-type-7") << "device" << cfg << "44:7" << "Default" << true;
    // Showing the bar is one-way here: after 44:7 a later 44:1 does not hide it, while 44:2 alone
    // in the next row never shows it.
    QTest::newRow("device-bar-stays") << "device" << cfg << "44:7 44:1" << "Default" << true;
    QTest::newRow("device-other-app-type") << "device" << cfg << "44:2" << "Default" << false;
    // No steps at all: the app type in force at construction is enough to show the bar.
    QTest::newRow("device-logger-shows-bar") << "device" << logger << "" << "Default" << true;

    const QString r310 = QStringLiteral("qwAisSetting_R310");
    QTest::newRow("config-start") << "config" << cfg << "" << r310 << false;
    QTest::newRow("config-ignores-velko") << "config" << cfg << "type:1 61 44:7" << r310 << false;
    // Unlike the device container, which shows its bar on 44:7 with no product set, this one keeps
    // it hidden; with product 5 in the next row the same message shows it.
    QTest::newRow("config-ignores-no-device") << "config" << cfg << "44:7" << r310 << false;
    QTest::newRow("config-k740-query") << "config" << cfg << "type:5 61 44:7" << "qwAisSetting_K740" << true;
    QTest::newRow("config-k765-ver") << "config" << cfg << "type:3 22:VER" << "qwAisSetting_K765" << false;
    // The formatter text is matched case-sensitively: "ver" leaves the start page where "VER"
    // selects the K765 one.
    QTest::newRow("config-ver-case") << "config" << cfg << "type:3 22:ver" << r310 << false;
    QTest::newRow("config-logger") << "config" << logger << "" << r310 << true;

    QTest::newRow("aux-start-aton") << "aux" << aton << "" << "qwAuxiliary_T573" << false;
    QTest::newRow("aux-start-other") << "aux" << cfg << "" << "Default" << false;
    QTest::newRow("aux-k765-ver") << "aux" << cfg << "type:3 22:VER" << "qwAuxiliary_K765" << false;
    QTest::newRow("aux-k740-has-none") << "aux" << cfg << "type:4 22:VER type:5 22:VER" << "Default" << false;
    // An AtoN start shows qwAuxiliary_T573, so "Default" proves that VER with product type 0 moved
    // the tab away; setting the type afterwards sends no message and changes nothing.
    QTest::newRow("aux-ver-before-detection") << "aux" << aton << "22:VER type:2" << "Default" << false;
    // The product is known a second after the VER reply: the detection's own announcement selects it.
    QTest::newRow("aux-follows-the-detection") << "aux" << cfg << "22:VER type:2 26" << "qwAuxiliary_T573" << false;
    QTest::newRow("aux-device-info-of-none") << "aux" << cfg << "type:3 26 type:0 26" << "Default" << false;
    QTest::newRow("aux-app-type-7") << "aux" << cfg << "type:0 44:7" << "Default" << true;
    QTest::newRow("aux-logger") << "aux" << logger << "" << "Default" << true;
}

void tst_qwSettingsContainers::tabs()
{
    QFETCH(QString, container);
    QFETCH(int, appType);
    QFETCH(QString, steps);
    QFETCH(QString, tab);
    QFETCH(bool, barShown);

    // Both values must be set before make(), because the start tab and the bar already depend on
    // the app type during construction.
    xZarnAppConfig::setAppType(xZarnAppConfig::xZarnAppType(appType));
    xZarnDeviceInfo::setProductType(0);
    auto c = make(container);
    QCOMPARE(c->objectName(), QString::fromLatin1(c->metaObject()->className()));
    QCOMPARE(c->tabWidget()->widget(0), c->defaultPage());
    // SkipEmptyParts makes an empty steps string run no step, instead of one empty step sent as
    // message 0.
    for (const QString& step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString arg = step.section(QLatin1Char(':'), 1);
        // "22:VER" gives msg 22 and arg "VER"; "26" gives msg 26 and an empty arg. "type:3" gives
        // msg 0, as "type" is no number, so the prefix is tested first below.
        const int msg = step.section(QLatin1Char(':'), 0, 0).toInt();
        if (step.startsWith(QLatin1String("type:")))
            xZarnDeviceInfo::setProductType(arg.toInt());
        else if (msg == xMsg::Update_Nmea0183_Formatter)
            c->slotMsgFromParent(msg, arg);
        else if (msg == xMsg::Update_AppType)
            c->slotMsgFromParent(msg, arg.toInt());
        else
            c->slotMsgFromParent(msg, QVariant());
    }
    QCOMPARE(shownTab(*c), tab);
    // The container is never shown in this test, so isVisible() would be false in every row;
    // isHidden() tells whether the bar itself was hidden.
    QCOMPARE(!c->tabWidget()->tabBar()->isHidden(), barShown);
    QCOMPARE(c->isTabBarShown(), barShown);
}

// The settings export follows the connected product: the T57X page of
// Advanced Setting for an AtoN station, the product's own page of
// Configuration (own ship first, no key) for a Class B transponder.
void tst_qwSettingsContainers::exportFollowsTheProduct()
{
    qwDeviceSetting device;
    qwConfigurationSetting configuration;
    qwAuxiliary auxiliary;
    // The export carries what the devices reported: one setting each, and the own ship.
    const auto reply = [](const char* group, int function, int sub, int value) {
        xPZRNPar p;
        p.setSSF('R');
        p.setFormatter(group);
        p.setFunctionId(function);
        p.setSubId(sub);
        p.setValue(value);
        return p;
    };
    // All the device models are filled before the loop, so an empty export below comes from the
    // product type and not from missing data.
    QVERIFY(xZarnDevice_T573::updatePzrnPar(reply("USER", 183, 1, 5)));
    QVERIFY(xZarnDevice_K765::updatePzrnPar(reply("USER", 183, 1, 3)));
    QVERIFY(xZarnDevice_R310::updatePzrnPar(reply("CFG", 108, 6, 0)));
    QVERIFY(xZarnDevice_K740::updatePzrnPar(reply("CFG", 183, 1, 3)));
    QVERIFY(xData_AisClassB::updateBySSD({"$AISSD", "CALL", "NAME", "1", "2", "3", "4", "0", "AI"}));
    // The test's own map from product to page; nullptr means that Configuration must export
    // nothing for that type.
    const auto classBPage = [&](int type) -> const qwSettingsPage* {
        switch (type) {
        case xZarnDeviceInfo::Product_K765: return configuration.k765Page();
        case xZarnDeviceInfo::Product_R310: return configuration.r310Page();
        case xZarnDeviceInfo::Product_K740: return configuration.k740Page();
        default: return nullptr;
        }
    };
    // Starts at 0, no product, and ends at Product_K740; a product type with a higher value would
    // need this bound raised to be covered.
    for (int type = 0; type <= xZarnDeviceInfo::Product_K740; ++type) {
        xZarnDeviceInfo::setProductType(type);
        const std::vector<std::string> lines = device.getSettingCmds();
        // Having a page is not enough: type 1 selects the VELKO page in tabs(), yet its export
        // must be empty.
        QCOMPARE(lines.empty(), type != xZarnDeviceInfo::Product_T57X);
        if (!lines.empty()) {
            // No schedule was reported: the export writes none as a default.
            for (const std::string& line : lines)
                QVERIFY2(line.rfind("$AICBR,", 0) != 0, line.c_str());
            // The USER 183,1 reply fed in above must come back as the last line, in report form;
            // its value is not compared.
            QVERIFY(QByteArray::fromStdString(lines.back()).startsWith("$PZRN,R,USER,183,1,"));
        }
        const std::vector<std::string> classB = configuration.getSettingCmds();
        const qwSettingsPage* page = classBPage(type);
        // A failed QCOMPARE leaves the test function, so front() below is reached only with at
        // least one line.
        QCOMPARE(classB.empty(), page == nullptr);
        if (page) {
            // The container must hand on the page's lines unchanged and in the same order.
            QCOMPARE(classB, page->getSettingCmds());
            QVERIFY2(QByteArray::fromStdString(classB.front()).startsWith("$AISSD,"), classB.front().c_str());
            bool report = false;
            for (const std::string& line : classB) {
                // Searched for anywhere in the line, not just at its start, so a key sentence
                // fails the test whatever its prefix.
                QVERIFY2(line.find("CEK") == std::string::npos, line.c_str());
                // rfind() from position 0 can match only at the start of the line. One such line
                // is enough, since the own ship line is not a $PZRN one.
                report = report || line.rfind("$PZRN,R,", 0) == 0;
            }
            QVERIFY(report); // the product's parameters, in report form
        }
        QVERIFY(auxiliary.getSettingCmds().empty());
    }
}

QTEST_MAIN(tst_qwSettingsContainers)
#include "tst_qwSettingsContainers.moc"
