// Every text the window draws readable, in both themes and every
// personality, measured by pixel: labels, buttons, tab titles, header
// sections, table and tree cells, the status bar's fields and the texts
// controls paint themselves (the switches, the switch glyph's ON and OFF),
// at least 4.5:1 against their background, 3:1 when disabled; the faces the
// plain look does not show too: every button hovered and pressed, its icon
// at least 3:1, every switch in its other state (a switch glyph in both,
// scrolled into sight where its page holds it out). Measured on every page
// and engineering tool, first with no device (the page tabs disabled), then with
// the device connected and read, then after the other theme is chosen from
// the menu.
//
// Each row measures both themes (the one it starts in, then the other one
// chosen from the menu): CI starts each personality in one of them, the
// theme turning from one personality to the next (xSweepSample.h);
// ZARN_WINDOW_SWEEP=full starts every personality in both.
//
// With ZARN_CONTRAST_LOG set, each row's lowest ratios are written to the
// test's output.

#include "app/xAppLoop.h"
#include "core/qZarnAgent.h"
#include "support/xSweepSample.h"
#include "support/xWholeRoad.h"
#include "tLookKit.h"
#include "tWindowKit.h"

#include <QDeadlineTimer>
#include <QProgressDialog>
#include <iterator>
#include <QtTest>

Q_DECLARE_METATYPE(xSimDevice::Product)

namespace {
using C = xZarnAppConfig;

void settle()
{
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
}
} // namespace

class tst_MainWindowContrast : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyTextReadable_data();
    void everyTextReadable();

private:
    QTemporaryDir m_Dir;
    tSeam m_Seam;
};

void tst_MainWindowContrast::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    QVERIFY(QDir::setCurrent(m_Dir.path()));
}

void tst_MainWindowContrast::everyTextReadable_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("appType");
    QTest::addColumn<xSimDevice::Product>("product");
    QTest::addColumn<bool>("inSample");
    const struct {
        int app;
        xSimDevice::Product product;
    } personalities[] = {
        {C::AppType_Default, xSimDevice::K765},
        {C::AppType_Configuration, xSimDevice::K765},
        {C::AppType_AtoN, xSimDevice::T573},
        {C::AppType_AisClassB, xSimDevice::K765},
        {C::AppType_FirmwareUpgrade, xSimDevice::T573},
        {C::AppType_Certification, xSimDevice::K765},
        {C::AppType_DeviceFunctionality, xSimDevice::K765},
        {C::AppType_ZarnDataLogger, xSimDevice::K765},
    };
    for (int theme : {int(C::Theme_Light), int(C::Theme_Dark)})
        for (int i = 0; i < int(std::size(personalities)); ++i)
            QTest::addRow("app%d-%s", personalities[i].app, themeName(theme))
                << theme << personalities[i].app << personalities[i].product
                << xSweepSample::runs(i, theme == C::Theme_Light ? 0 : 1, 2);
}

void tst_MainWindowContrast::everyTextReadable()
{
    QFETCH(int, theme);
    QFETCH(int, appType);
    QFETCH(xSimDevice::Product, product);
    QFETCH(bool, inSample);
    ZARN_SKIP_UNLESS_SAMPLED(inSample);
    auto window = tWindow(appType, C::Brand_Default, &m_Seam, theme);
    window->agent()->setIntervals(xWholeRoad::FastIntervals);
    xAppLoop::runOne(window.get());
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    settle();

    double lowest[2][2] = {{21, 21}, {21, 21}}; // [light, dark][enabled, disabled]
    QStringList low;
    QSet<QString> measuredStates; // the faces of a look already hovered and pressed
    const auto measure = [&](const QString& when) {
        const auto look = [&](const QString& where) {
            settle();
            double* least = lowest[xqStyleSheet::isThemeDark() ? 1 : 0];
            for (const QString& text : tLowContrastTexts(window.get(), &least[0], &least[1]))
                low << QStringLiteral("%1, %2: %3").arg(when, where, text);
            for (const QString& text : tLowContrastStates(window.get(), &least[0], &measuredStates))
                low << QStringLiteral("%1, %2: %3").arg(when, where, text);
        };
        QTabBar* tabs = tTabs(*window);
        xqTabWidget* pages = window->tabWidget();
        const int current = pages->currentIndex();
        for (int i = 0; i < pages->count(); ++i) {
            if (!tabs->isTabVisible(i))
                continue;
            pages->setCurrentIndex(i);
            look(pages->widget(i)->objectName());
        }
        pages->setCurrentIndex(current);
        if (qwCommand* panel = window->commandPanel()) {
            for (int i = 0; i < panel->tabWidget()->count(); ++i) {
                panel->tabWidget()->setCurrentIndex(i);
                look(panel->tabWidget()->widget(i)->objectName());
            }
            panel->tabWidget()->setCurrentIndex(0);
        }
    };
    measure(QStringLiteral("no device"));

    xSimDevice device(product);
    QVERIFY(tOpenLink(*window, device, xSimDevice::LinkTcp));
    QTRY_VERIFY_WITH_TIMEOUT(C::isSessionConnected(), 15000);
    QTRY_COMPARE_WITH_TIMEOUT(xZarnDeviceInfo::productType(), xSimDevice::info(product).productType, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(window->progressDialog()->isHidden() && !window->agent()->isCommandRunning(), 30000);
    measure(QStringLiteral("connected"));

    // The other theme chosen from the menu: nothing keeps the first one's
    // colours (rows, the status bar's fields).
    // The window takes the new style sheet first and then tells its parts
    // (the status bar, the tabs) over the bus: measured once that message has
    // gone round, however long a loaded machine holds it.
    const QString before = window->styleSheet();
    tBusLog bus(*window);
    window->handleMsg(xMsg::MenuAction, theme == C::Theme_Dark ? xMsg::MenuAction_ThemeLight : xMsg::MenuAction_ThemeDark);
    QTRY_VERIFY(window->styleSheet() != before);
    QTRY_VERIFY(bus.count(xMsg::Update_StyleSheet) > 0);
    emit window->signal_Msg(xMsg::Update_GnssData, QStringLiteral("RMC")); // a position shown in the status bar
    // Each part then takes it from its own inbox, whose drains yield to the
    // event loop once their slice is spent, so a loaded machine delivers a
    // backlog one message a turn: measured again until every part has
    // recoloured (a part that keeps the old colours still fails at the end).
    const int kept = low.size();
    QDeadlineTimer recoloured(20000);
    for (;;) {
        measure(QStringLiteral("theme switched"));
        if (low.size() == kept || recoloured.hasExpired())
            break;
        low.erase(low.begin() + kept, low.end());
        QTest::qWait(100);
    }

    if (qEnvironmentVariableIsSet("ZARN_CONTRAST_LOG"))
        for (int dark : {0, 1})
            qInfo().noquote() << QStringLiteral("lowest in the %1 theme %2:1 enabled, %3:1 disabled")
                                     .arg(QLatin1String(dark ? "dark" : "light"))
                                     .arg(lowest[dark][0], 0, 'f', 2)
                                     .arg(lowest[dark][1], 0, 'f', 2);
    low.removeDuplicates();
    for (const QString& text : low)
        qInfo().noquote() << text;
    QVERIFY2(low.isEmpty(), qPrintable(QStringLiteral("%1 texts below their least contrast").arg(low.size())));
}

QTEST_MAIN(tst_MainWindowContrast)
#include "tst_MainWindowContrast.moc"
