// What a user sees of the running window at its default size, in both
// themes and in Traditional Chinese too: no page squeezed below what it
// needs (the GNSS chart keeps its height, table titles are whole).
// Whole and readable texts: tst_MainWindowTexts.
//
// CI shows each personality one way (light, dark or in Chinese), the way
// turning from one personality to the next (xSweepSample.h);
// ZARN_WINDOW_SWEEP=full shows every personality all three ways.
//
// With ZARN_SHOTS set to a folder, the GNSS page is also written there as a
// PNG grab, one per theme.

#include "pages/monitor/qwGnssView.h"
#include "pages/monitor/qwSatelliteView.h"
#include "pages/traffic/qwOtherVessels.h"
#include "pages/traffic/qwVesselList.h"
#include "support/xSweepSample.h"
#include "tLookKit.h"
#include "tWindowKit.h"
#include "widgets/views/xqTableView.h"

#include <QHeaderView>
#include <QtTest>

namespace {
using C = xZarnAppConfig;
} // namespace

class tst_MainWindowLook : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pagesFitTheDefaultWindow_data();
    void pagesFitTheDefaultWindow();

private:
    QTemporaryDir m_Dir;
    xMsgBoxSeam m_Seam;
};

void tst_MainWindowLook::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    tWorkInWithTranslations(m_Dir.path());
}

void tst_MainWindowLook::pagesFitTheDefaultWindow_data()
{
    QTest::addColumn<int>("appType");
    QTest::addColumn<int>("theme");
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<bool>("inSample");
    int group = 0;
    for (int app : {C::AppType_Default, C::AppType_Configuration, C::AppType_AtoN, C::AppType_AisClassB,
                    C::AppType_FirmwareUpgrade, C::AppType_Certification, C::AppType_DeviceFunctionality,
                    C::AppType_ZarnDataLogger}) {
        for (int theme : {C::Theme_Light, C::Theme_Dark})
            QTest::addRow("app%d-%s", app, themeName(theme))
                << app << theme << false << xSweepSample::runs(group, theme == C::Theme_Light ? 0 : 1, 3);
        QTest::addRow("app%d-light-chinese", app)
            << app << int(C::Theme_Light) << true << xSweepSample::runs(group, 2, 3);
        ++group;
    }
}

// Every page of the personality gets at least the room it asks for; the GNSS
// chart keeps its least height (its legend lines apart) and the vessel
// table's columns are no narrower than their titles (it scrolls instead).
void tst_MainWindowLook::pagesFitTheDefaultWindow()
{
    QFETCH(int, appType);
    QFETCH(int, theme);
    QFETCH(bool, chinese);
    QFETCH(bool, inSample);
    ZARN_SKIP_UNLESS_SAMPLED(inSample);
    auto window = tWindow(appType, C::Brand_Default, &m_Seam, theme);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    chooseLanguage(*window, chinese);
    xqTabWidget* tabs = window->tabWidget();
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QWidget* page = tabs->widget(i);
        // A page shown the first time may ask a few pixels more (its styled
        // texts); the window grows to them.
        const QSize need = page->minimumSizeHint();
        QTRY_VERIFY2(page->width() >= need.width() && page->height() >= need.height(),
                 qPrintable(QStringLiteral("%1 %2x%3 < %4x%5")
                                .arg(page->objectName())
                                .arg(page->width())
                                .arg(page->height())
                                .arg(need.width())
                                .arg(need.height())));
        if (auto* gnss = qobject_cast<qwGnssView*>(page)) {
            const qwSatelliteView* chart = gnss->barChart();
            const int least = xSatellitePlot::barChartMinimumHeight(QFontMetrics(chart->legendFont()).lineSpacing());
            QVERIFY2(chart->height() >= least, qPrintable(QStringLiteral("%1 < %2").arg(chart->height()).arg(least)));
            if (appType == C::AppType_Configuration)
                saveShot(window.get(), QStringLiteral("gnss-%1").arg(themeName(theme)));
        }
        if (auto* vessels = qobject_cast<qwOtherVessels*>(page)) {
            const xqTableView* table = vessels->vesselList()->tableView();
            const QHeaderView* header = table->horizontalHeader();
            for (int c = 0; c < header->count(); ++c)
                if (!table->isColumnHidden(c))
                    QVERIFY2(header->sectionSize(c) >= header->sectionSizeHint(c),
                             qPrintable(table->model()->headerData(c, Qt::Horizontal).toString()));
        }
    }
}

QTEST_MAIN(tst_MainWindowLook)
#include "tst_MainWindowLook.moc"
