// What a user sees of the running window at its default size, in both
// themes and, for what grows with its texts, in Traditional Chinese too: no
// page squeezed below what it needs (the GNSS chart keeps its height, tab
// titles, group titles, the connection bar's texts and table titles are
// whole, the datalogger's pages keep most of the width), and sampled texts
// readable (a contrast of at least 4.5:1 between a text's pixels and its
// background).
//
// With ZARN_SHOTS set to a folder, the GNSS page and the vessel table are
// also written there as PNG grabs, one per theme.

#include "../pages/traffic/tstAisPayload.h"
#include "app/qwCommand.h"
#include "app/qwMenuBar.h"
#include "core/xMsg.h"
#include "pages/monitor/qwGnssView.h"
#include "pages/monitor/qwHomePage.h"
#include "pages/monitor/qwSatelliteView.h"
#include "pages/traffic/qwOtherVessels.h"
#include "pages/traffic/qwVesselList.h"
#include "tWindowKit.h"
#include "widgets/base/xqLabel.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqMenu.h"
#include "widgets/views/xqTableView.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QProgressDialog>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <map>

namespace {
using C = xZarnAppConfig;
using P = xPageRegistry;

double luminance(QRgb c)
{
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of a text drawn in `area` of the image: its background is the
// area's most frequent colour, its text the pixel farthest from it (the
// glyphs' cores; anti-aliased edges lie between the two).
double textContrast(const QImage& image, const QRect& area)
{
    std::map<QRgb, int> counts;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000u];
    if (counts.empty())
        return 0;
    const QRgb background =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    double best = 1;
    for (const auto& c : counts)
        best = std::max(best, contrast(c.first, background));
    return best;
}

QImage grabOf(QWidget* w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// "!AIVDM" carrying a class A position report of the station.
QByteArray vdm(uint32_t mmsi)
{
    const tPayload p = tPayload(1, 0, mmsi).n(4, 0).n(8, 0).n(10, 100).n(1, 1).n(28, 121 * tDegree)
                           .n(27, 25 * tDegree).n(12, 900).n(9, 90).n(6, 10).n(2, 0).spare(3).n(1, 0).n(19, 0);
    return xqWidget::prepareCommand(QStringLiteral("!AIVDM,1,1,,A,%1,%2").arg(p.text()).arg(p.fillBits()), true)
        .toLatin1();
}

void saveShot(QWidget* w, const QString& name)
{
    const QString folder = qEnvironmentVariable("ZARN_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QVERIFY(w->grab().save(QDir(folder).filePath(name + QStringLiteral(".png"))));
}

const char* themeName(int theme)
{
    return theme == C::Theme_Dark ? "dark" : "light";
}

// Chooses the language from the menu (the translations are in the working
// folder) and waits until the window shows it.
void chooseLanguage(MainWindow& window, bool chinese)
{
    window.handleMsg(xMsg::MenuAction, chinese ? xMsg::MenuAction_Chinese : xMsg::MenuAction_English);
    const QString file = chinese ? QString::fromUtf8("檔案 ") : QStringLiteral("File ");
    QTRY_COMPARE(window.theMenuBar()->menu(qwMenuBar::xMenuId_File)->title(), file);
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents(); // the pages renew their texts a few queued hops later
}

// "class: text" of every shown label or button under `root` narrower than
// its text needs.
QStringList cutTexts(QWidget* root)
{
    QStringList out;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        QString text;
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap())
            text = l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            text = b->text();
        if (!text.trimmed().isEmpty() && w->width() < w->sizeHint().width())
            out << QStringLiteral("%1: %2 (%3 < %4)")
                       .arg(QLatin1String(w->metaObject()->className()), text)
                       .arg(w->width())
                       .arg(w->sizeHint().width());
    }
    return out;
}

// Every shown group box under `root` whose title's ink reaches past its
// frame (the title's own padding may).
QStringList cutGroupTitles(QWidget* root)
{
    QStringList out;
    for (QGroupBox* g : root->findChildren<QGroupBox*>()) {
        if (!g->isVisible() || g->title().isEmpty())
            continue;
        QStyleOptionGroupBox option;
        option.initFrom(g);
        option.text = g->title();
        option.lineWidth = 1;
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame
                             | (g->isCheckable() ? QStyle::SC_GroupBoxCheckBox : QStyle::SC_None);
        const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, g);
        const int inkEnd = label.left() + g->fontMetrics().tightBoundingRect(g->title()).right() + 1;
        if (inkEnd > g->width())
            out << QStringLiteral("%1 (%2 > %3)").arg(g->title()).arg(inkEnd).arg(g->width());
    }
    return out;
}
} // namespace

class tst_MainWindowLook : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pagesFitTheDefaultWindow_data();
    void pagesFitTheDefaultWindow();
    void tabTitlesWhole_data();
    void tabTitlesWhole();
    void connectionBarAndGroupTitlesWhole_data();
    void connectionBarAndGroupTitlesWhole();
    void dataloggerPagesKeepMostOfTheWidth();
    void readableTexts_data();
    void readableTexts();

private:
    QTemporaryDir m_Dir;
    xMsgBoxSeam m_Seam;
};

void tst_MainWindowLook::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    QVERIFY(QDir::setCurrent(m_Dir.path()));
    for (const char* qm : {"translate_zh_TW.qm", "translate_en_US.qm"})
        QVERIFY(QFile::copy(QDir(QStringLiteral(ZARN_QM_DIR)).filePath(QLatin1String(qm)), QLatin1String(qm)));
}

void tst_MainWindowLook::pagesFitTheDefaultWindow_data()
{
    QTest::addColumn<int>("appType");
    QTest::addColumn<int>("theme");
    QTest::addColumn<bool>("chinese");
    for (int app : {C::AppType_Default, C::AppType_Configuration, C::AppType_AtoN, C::AppType_AisClassB,
                    C::AppType_FirmwareUpgrade, C::AppType_Certification, C::AppType_DeviceFunctionality,
                    C::AppType_ZarnDataLogger}) {
        for (int theme : {C::Theme_Light, C::Theme_Dark})
            QTest::addRow("app%d-%s", app, themeName(theme)) << app << theme << false;
        QTest::addRow("app%d-light-chinese", app) << app << int(C::Theme_Light) << true;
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

void tst_MainWindowLook::tabTitlesWhole_data()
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
void tst_MainWindowLook::tabTitlesWhole()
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

void tst_MainWindowLook::connectionBarAndGroupTitlesWhole_data()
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
void tst_MainWindowLook::connectionBarAndGroupTitlesWhole()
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
void tst_MainWindowLook::dataloggerPagesKeepMostOfTheWidth()
{
    auto window = tWindow(C::AppType_ZarnDataLogger, C::Brand_Default, &m_Seam);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(window->commandPanel());
    const int pages = window->tabWidget()->width();
    const int panel = window->commandPanel()->width();
    QVERIFY2(pages >= 3 * panel / 2, qPrintable(QStringLiteral("%1 vs %2").arg(pages).arg(panel)));
}

void tst_MainWindowLook::readableTexts_data()
{
    QTest::addColumn<int>("theme");
    QTest::newRow("light") << int(C::Theme_Light);
    QTest::newRow("dark") << int(C::Theme_Dark);
}

// Sampled by pixel: the vessel table's selected first row with and without
// the focus, the progress dialog's text, and the Home page's Configuration
// group under the pointer with its "More..." link while disconnected.
void tst_MainWindowLook::readableTexts()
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

QTEST_MAIN(tst_MainWindowLook)
#include "tst_MainWindowLook.moc"
