// What a user reads in the running window at its default size: tab titles,
// group titles and the connection bar's texts whole (in Traditional Chinese
// too), the datalogger's pages keeping most of the width, and sampled texts
// readable in both themes (contrast ratios of relative luminance between a
// text's pixels and its background: 4.5:1, 3:1 for disabled text), the data
// tables in the theme's colours.
//
// With ZARN_SHOTS set to a folder, the vessel table is also written there as
// a PNG grab, one per theme.

#include "../pages/traffic/tstAisPayload.h"
#include "app/qwMenuBar.h"
#include "core/xMsg.h"
#include "pages/monitor/qwHomePage.h"
#include "pages/settings/qwDeviceFunctionality.h"
#include "pages/traffic/qwOtherVessels.h"
#include "pages/traffic/qwVesselList.h"
#include "tLookKit.h"
#include "tWindowKit.h"
#include "widgets/base/xqLabel.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqTableView.h"

#include <QAbstractButton>
#include <QProgressDialog>
#include <QtTest>

#include <algorithm>
#include <map>

namespace {
using C = xZarnAppConfig;
using P = xPageRegistry;

// "!AIVDM" carrying a class A position report of the station.
QByteArray vdm(uint32_t mmsi)
{
    const tPayload p = tPayload(1, 0, mmsi).n(4, 0).n(8, 0).n(10, 100).n(1, 1).n(28, 121 * tDegree)
                           .n(27, 25 * tDegree).n(12, 900).n(9, 90).n(6, 10).n(2, 0).spare(3).n(1, 0).n(19, 0);
    return xqWidget::prepareCommand(QStringLiteral("!AIVDM,1,1,,A,%1,%2").arg(p.text()).arg(p.fillBits()), true)
        .toLatin1();
}

// The colour most of `area` of the image shows.
QRgb backgroundOf(const QImage& image, const QRect& area)
{
    std::map<QRgb, int> counts;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000u];
    return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}
} // namespace

class tst_MainWindowTexts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void tabTitlesWhole_data();
    void tabTitlesWhole();
    void connectionBarAndGroupTitlesWhole_data();
    void connectionBarAndGroupTitlesWhole();
    void dataloggerPagesKeepMostOfTheWidth();
    void readableTexts_data();
    void readableTexts();
    void darkThemeContrast();

private:
    QTemporaryDir m_Dir;
    xMsgBoxSeam m_Seam;
};

void tst_MainWindowTexts::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    tWorkInWithTranslations(m_Dir.path());
}

void tst_MainWindowTexts::tabTitlesWhole_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<bool>("chinese");
    QTest::newRow("light") << int(C::Theme_Light) << false;
    QTest::newRow("dark") << int(C::Theme_Dark) << false;
    QTest::newRow("light-chinese") << int(C::Theme_Light) << true;
}

// Every page tab shown (as with a T57X connected): each tab holds its title
// as the tabs draw it (bold "Arial Black", as their rule says) and its 7 px
// padding and border on both sides; narrower, the title is cut at both ends.
void tst_MainWindowTexts::tabTitlesWhole()
{
    QFETCH(int, theme);
    QFETCH(bool, chinese);
    auto window = tWindow(C::AppType_Configuration, C::Brand_Default, &m_Seam, theme);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    chooseLanguage(*window, chinese);
    QTabBar* bar = tTabs(*window);
    QVERIFY(bar);
    for (int i = 0; i < bar->count(); ++i)
        bar->setTabVisible(i, true);
    QCoreApplication::processEvents();
    QFont drawn(QStringLiteral("Arial Black"));
    drawn.setPointSize(xqStyleSheet::getFontSize());
    drawn.setBold(true);
    const QFontMetrics metrics(drawn);
    for (int i = 0; i < bar->count(); ++i)
        QVERIFY2(bar->tabRect(i).width() >= metrics.horizontalAdvance(bar->tabText(i)) + 2 * (7 + 1),
                 qPrintable(QStringLiteral("%1: %2").arg(bar->tabText(i)).arg(bar->tabRect(i).width())));
}

void tst_MainWindowTexts::connectionBarAndGroupTitlesWhole_data()
{
    QTest::addColumn<int>("appType");
    QTest::addColumn<bool>("chinese");
    for (int app : {C::AppType_Configuration, C::AppType_ZarnDataLogger})
        for (bool chinese : {false, true})
            QTest::addRow("app%d-%s", app, chinese ? "chinese" : "english") << app << chinese;
}

// The connection bar's texts whole, on the serial and on the TCP row; every
// group title inside its frame on every page (all tabs shown, as with a
// device connected).
void tst_MainWindowTexts::connectionBarAndGroupTitlesWhole()
{
    QFETCH(int, appType);
    QFETCH(bool, chinese);
    auto window = tWindow(appType, C::Brand_Default, &m_Seam);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    chooseLanguage(*window, chinese);

    qwSessionConnection* bar = window->sessionConnection();
    for (int row = 0; row < 2; ++row) {
        QCoreApplication::processEvents();
        const QStringList cut = cutTexts(bar);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        bar->toggleButton()->click();
    }

    QTabBar* tabs = tTabs(*window);
    for (int i = 0; i < tabs->count(); ++i)
        tabs->setTabVisible(i, true);
    for (int i = 0; i < window->tabWidget()->count(); ++i) {
        QWidget* page = window->tabWidget()->widget(i);
        // Pages in fixed English: their size does not change with the language.
        if (page->inherits("qwGnssView") || page->inherits("qwBinFileConvert") || page->inherits("qwCertification"))
            continue;
        window->tabWidget()->setCurrentIndex(i);
        QCoreApplication::processEvents();
        const QStringList cut = cutGroupTitles(page);
        QVERIFY2(cut.isEmpty(), qPrintable(page->objectName() + QStringLiteral(": ") + cut.join(QStringLiteral(", "))));
    }
}

// The engineering panel beside the pages takes a third of the width, not half.
void tst_MainWindowTexts::dataloggerPagesKeepMostOfTheWidth()
{
    auto window = tWindow(C::AppType_ZarnDataLogger, C::Brand_Default, &m_Seam);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(window->commandPanel());
    const int pages = window->tabWidget()->width();
    const int panel = window->commandPanel()->width();
    QVERIFY2(pages >= 3 * panel / 2, qPrintable(QStringLiteral("%1 vs %2").arg(pages).arg(panel)));
}

void tst_MainWindowTexts::readableTexts_data()
{
    QTest::addColumn<int>("theme");
    QTest::newRow("light") << int(C::Theme_Light);
    QTest::newRow("dark") << int(C::Theme_Dark);
}

// Sampled by pixel: the vessel table's selected first row with and without
// the focus, the progress dialog's text, and the Home page's Configuration
// group under the pointer with its "More..." link while disconnected.
void tst_MainWindowTexts::readableTexts()
{
    QFETCH(int, theme);
    auto window = tWindow(C::AppType_Configuration, C::Brand_Default, &m_Seam, theme);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    // The vessel table with two stations, the first row selected.
    auto* vessels = qobject_cast<qwOtherVessels*>(window->page(P::Page_OtherVessels));
    QVERIFY(vessels);
    QTabBar* bar = tTabs(*window);
    bar->setTabVisible(window->pageIndex(P::Page_OtherVessels), true);
    window->tabWidget()->setCurrentIndex(window->pageIndex(P::Page_OtherVessels));
    for (uint32_t mmsi : {412000001u, 412000002u})
        emit window->signal_Msg(xMsg::Session_DataReceive, vdm(mmsi));
    xqTableView* table = vessels->vesselList()->tableView();
    QTRY_COMPARE_WITH_TIMEOUT(table->model()->rowCount(), 2, 10000);
    table->selectRow(0);
    const int mmsiColumn = qwVesselList::ColMmsi;
    for (bool focused : {true, false}) {
        if (focused) {
            window->activateWindow();
            table->setFocus();
            QTRY_VERIFY(table->hasFocus());
        } else {
            table->clearFocus();
            window->tabWidget()->setFocus();
        }
        QCoreApplication::processEvents();
        const QRect cell = table->visualRect(table->model()->index(0, mmsiColumn));
        const double ratio = textContrast(grabOf(table->viewport()), cell.adjusted(1, 1, -1, -1));
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("selected row %1: %2").arg(focused).arg(ratio)));
    }
    // Unselected, both stripes: readable, and as dark or light as the page.
    table->clearSelection();
    QCoreApplication::processEvents();
    {
        const QImage cells = grabOf(table->viewport());
        const QRgb page = backgroundOf(grabOf(vessels), vessels->rect());
        for (int row = 0; row < 2; ++row) {
            const QRect cell = table->visualRect(table->model()->index(row, mmsiColumn)).adjusted(1, 1, -1, -1);
            const double ratio = textContrast(cells, cell);
            QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("row %1: %2").arg(row).arg(ratio)));
            const QRgb background = backgroundOf(cells, cell);
            const QRgb other = theme == C::Theme_Dark ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
            QVERIFY2(contrast(background, page) < contrast(background, other),
                     qPrintable(QStringLiteral("row %1 on #%2").arg(row).arg(background & 0xFFFFFF, 6, 16, QLatin1Char('0'))));
        }
    }
    saveShot(window.get(), QStringLiteral("vessel-table-%1").arg(themeName(theme)));

    // The progress dialog the window shows for long operations.
    emit window->signal_Msg(xMsg::Update_ProgressDialogText, QStringLiteral("Reading device settings..."));
    auto* dialog = window->findChild<QProgressDialog*>();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    QLabel* text = dialog->findChild<QLabel*>();
    QVERIFY(text);
    QTRY_COMPARE(text->text(), QStringLiteral("Reading device settings..."));
    {
        const QImage image = grabOf(dialog);
        const QRect area(text->mapTo(dialog, QPoint(0, 0)), text->size());
        const double ratio = textContrast(image, area);
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("progress dialog: %1").arg(ratio)));
    }
    emit window->signal_Msg(xMsg::Update_ProgressDialogText, QString());

    // The Home page while disconnected, the pointer over its Configuration group.
    auto* home = qobject_cast<qwHomePage*>(window->page(P::Page_HomePage));
    QVERIFY(home);
    window->tabWidget()->setCurrentIndex(window->pageIndex(P::Page_HomePage));
    xqGroupBox* group = home->group(qwHomePage::Group_Static);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(group, &enter);
    QCoreApplication::processEvents();
    xqLabel* more = home->moreLabel(qwHomePage::Group_Static);
    {
        const QImage image = grabOf(group);
        const QRect area(more->mapTo(group, QPoint(0, 0)), more->size());
        const double ratio = textContrast(image, area);
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("More... link: %1").arg(ratio)));
    }
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(group, &leave);
}


// The dark theme as drawn (ratios of relative luminance, by pixel): a
// disabled button's text at least 3:1 (the device functionality page's
// Apply), an unselected page tab's title at least 4.5:1.
void tst_MainWindowTexts::darkThemeContrast()
{
    auto window = tStartInLanguage(
        [this] { return tWindow(C::AppType_DeviceFunctionality, C::Brand_Default, &m_Seam, C::Theme_Dark); }, false);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTabBar* bar = tTabs(*window);
    QStringList low;

    auto* functions = qobject_cast<qwDeviceFunctionality*>(window->page(P::Page_DeviceFunctionality));
    QVERIFY(functions);
    bar->setTabVisible(window->pageIndex(P::Page_DeviceFunctionality), true);
    window->tabWidget()->setCurrentIndex(window->pageIndex(P::Page_DeviceFunctionality));
    QCoreApplication::processEvents();
    QPushButton* apply = functions->applyButton();
    QVERIFY(!apply->isEnabled()); // no patch for an unknown unit
    {
        const double ratio = textContrast(grabOf(apply), apply->rect().adjusted(6, 6, -6, -6));
        if (ratio < 3)
            low << QStringLiteral("disabled Apply: %1").arg(ratio);
    }

    // A tab other than the current one, as the tabs are drawn.
    const int other = (bar->currentIndex() + 1) % bar->count();
    bar->setTabVisible(other, true);
    QCoreApplication::processEvents();
    {
        const double ratio = textContrast(grabOf(bar), bar->tabRect(other).adjusted(8, 8, -8, -8));
        if (ratio < 4.5)
            low << QStringLiteral("unselected tab \"%1\": %2").arg(bar->tabText(other)).arg(ratio);
    }

    QVERIFY2(low.isEmpty(), qPrintable(low.join(QLatin1Char('\n'))));
}

QTEST_MAIN(tst_MainWindowTexts)
#include "tst_MainWindowTexts.moc"
