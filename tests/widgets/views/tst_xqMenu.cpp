/*
 * Checks the generated style sheets, the tool tip behaviour and the painted geometry of the menu,
 * menu bar and scroll bar widgets. The sheet texts are laid out as one table of rows per theme and
 * compared by a shared helper. The menu tests pop up a real menu, send it a help event and then
 * read QToolTip's global state, and the scroll bar tests grab the widget and look at single
 * pixels. Theme and tool tip belong to the whole application, so cleanup resets both after each
 * row.
 */
#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStyledWidget.h"
#include "widgets/views/xqMenu.h"
#include "widgets/views/xqMenuBar.h"
#include "widgets/views/xqScrollBar.h"
#include "xRuleTable.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QtTest>

namespace {
// The event is sent, not posted, so the widget has handled it when this returns and no hover delay
// is involved. `at` is in the widget's own coordinates; the global position is derived from it.
void requestToolTip(QWidget* widget, const QPoint& at)
{
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &help);
}

// Columns of one row of a grabbed image that have `colour`.
QList<int> columnsOf(const QImage& image, int y, QRgb colour)
{
    // The match is exact, alpha included, so blended edge pixels do not count. An opaque image
    // needs a `colour` with alpha 255, which QColor::rgb() gives.
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) == colour)
            columns << x;
    return columns;
}
} // namespace

// Menus, the menu bar and the application's scroll bars.
class tst_xqMenu : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        QToolTip::hideText();
        xqStyleSheet::setTheme(xqStyleSheet::xTheme_None);
    }

    void rules_data();
    void rules();
    void ownToolTip_data();
    void ownToolTip();
    void menuShowsTheHoveredEntrysToolTip();
    void menuHidesToolTipsWithoutAnEntry();
    void scrollBarMetrics();
    void scrollBarOwnBackground();
};

void tst_xqMenu::rules_data()
{
    xRuleTable::addColumns();
    using S = xqStyleSheet;
    // Each theme adds six rows: the menu, the menu bar, the whole scroll bar sheet and its three
    // parts on their own.
    for (int theme : xRuleTable::kThemes) {
        const auto c = [theme](int role) { return xRuleTable::colour(theme, role); };
        // The four-argument arg() fills the places in one pass, so %3 is the checked-button
        // background used for the selected entry. The # stands in the template, hence c() has to
        // return the digits alone.
        xRuleTable::addRow("menu", &xqMenu::genStyleSheet, theme,
            QStringLiteral("QMenu {border: 1px solid gray;background-color: #%1;color: #%2;padding: 10px;}"
                           "QMenu::item:selected {background-color: #%3;}"
                           "QMenu::item:checked {color: #%4;}"
                           "QMenu::item {padding: 5px 15px 5px 5px;}")
                .arg(c(S::xSC_TAB_CONTENT_BK), c(S::xSC_COLOR), c(S::xSC_BTN_CHECKED_BK), c(S::xSC_COLOR_CHECKED)));
        // The bar itself is expected in the content background with its alpha raised to 255, while
        // its items take the same role through c() without that change.
        QColor bar = S::getColor(theme, S::xSC_TAB_CONTENT_BK);
        bar.setAlpha(255);
        xRuleTable::addRow("menu-bar", &xqMenuBar::genStyleSheet, theme,
            QStringLiteral("QMenuBar {background-color: #%1;}"
                           "QMenuBar::item {background-color: transparent;background-color: #%2;color: #%3;}"
                           "QMenuBar::item:selected {background-color: #%4;}")
                .arg(S::colorText(bar), c(S::xSC_TAB_CONTENT_BK), c(S::xSC_COLOR), c(S::xSC_BTN_CHECKED_BK)));
        const QString lines =
            QStringLiteral("QScrollBar::add-line:horizontal {border: none;width: 0px;border-top-right-radius: 7px;"
                           "border-bottom-right-radius: 7px;subcontrol-position: right;subcontrol-origin: margin;}"
                           "QScrollBar::sub-line:horizontal {width: 0px;border-top-left-radius: 7px;"
                           "border-bottom-left-radius: 7px;subcontrol-position: left;subcontrol-origin: margin;}"
                           "QScrollBar::add-line:vertical {height: 0px;}"
                           "QScrollBar::sub-line:vertical {height: 0px;}");
        // %1 occurs twice and one arg() call fills both. Of the 16 pixel thickness, a margin of 6
        // on each side leaves a 4 pixel handle; under the pointer the margin of 3 leaves 10.
        const QString handles =
            QStringLiteral("QScrollBar::handle:vertical {background-color: #%1;border: none;border-radius: 2px;"
                           "min-height: 20px;margin: 6px;}"
                           "QScrollBar::handle:horizontal {background-color: #%1;border: none;border-radius: 2px;"
                           "min-width: 20px;margin: 6px;}"
                           "QScrollBar::handle:horizontal:hover, QScrollBar::handle:vertical:hover "
                           "{background-color: #%2;border-radius: 4px;margin: 3px;}")
                .arg(c(S::xSC_SCROLL_BAR_HANDLE), c(S::xSC_SCROLL_BAR_HANDLE_HOVER));
        const QString pages = QStringLiteral("QScrollBar::add-page:horizontal {background-color: transparent;}"
                                             "QScrollBar::add-page:vertical {background-color: transparent;}"
                                             "QScrollBar::sub-page:horizontal {background-color: transparent;}"
                                             "QScrollBar::sub-page:vertical {background-color: transparent;}");
        // Order matters: the corner and track rules come first, then lines, handles and pages. The
        // colours are written alpha first, so #003e3e42 is fully transparent and #ff3e3e42 opaque.
        // The three rows after this one check each part alone, which narrows a failure down.
        xRuleTable::addRow("scroll-bar", &xqScrollBar::genStyleSheet, theme,
            QStringLiteral("QAbstractScrollArea::corner {background-color: #ff3e3e42;}"
                           "QScrollBar:horizontal {background-color: #003e3e42;height: 16px;margin: 0;"
                           "border-radius: 4px;}"
                           "QScrollBar:vertical {background-color: #003e3e42;width: 16px;margin: 0;"
                           "border-radius: 4px;}")
                + lines + handles + pages);
        xRuleTable::addRow("scroll-bar-lines", &xqScrollBar::genStyleSheet_line, theme, lines);
        xRuleTable::addRow("scroll-bar-handles", &xqScrollBar::genStyleSheet_handle, theme, handles);
        xRuleTable::addRow("scroll-bar-pages", &xqScrollBar::genStyleSheet_page, theme, pages);
    }
}

void tst_xqMenu::rules()
{
    xRuleTable::compare();
}

void tst_xqMenu::ownToolTip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("iconText");
    QTest::addColumn<QString>("toolTip"); // set on the action when not null
    QTest::addColumn<QString>("own");
    QTest::newRow("tip-set") << "Save" << QString() << "Write the settings to a file" << "Write the settings to a file";
    QTest::newRow("no-tip") << "Open" << QString() << QString() << "";
    // For an action without a tip Qt's toolTip() returns the text stripped of mnemonics and dots,
    // here "Export", and "Save & Exit" in the next row. Comparing the tip with the raw text would
    // therefore take the fallback for a real tip.
    QTest::newRow("no-tip-mnemonic-and-dots") << "&Export..." << QString() << QString() << "";
    QTest::newRow("no-tip-double-ampersand") << "Save && Exit" << QString() << QString() << "";
    QTest::newRow("no-tip-icon-text-only") << "" << "Theme" << QString() << "";
    // Setting a tip equal to the text counts as having none, since toolTip() then returns the same
    // as the fallback would.
    QTest::newRow("tip-that-repeats-the-text") << "Open" << QString() << "Open" << "";
    QTest::newRow("tip-set-empty-text") << "" << QString() << "Language" << "Language";
}

// The tip an action was given; Qt's fallback to its text is no tip.
void tst_xqMenu::ownToolTip()
{
    QFETCH(QString, text);
    QFETCH(QString, iconText);
    QFETCH(QString, toolTip);
    QFETCH(QString, own);
    QAction action(text);
    // Null means "do not call the setter", which keeps Qt's own fallback from the text in force.
    if (!iconText.isNull())
        action.setIconText(iconText);
    if (!toolTip.isNull())
        action.setToolTip(toolTip);
    QCOMPARE(xqMenu::ownToolTip(&action), own);
}

// A tip shows where the pointer rests on an entry and goes with the menu's
// next event; an entry without a tip of its own shows none.
void tst_xqMenu::menuShowsTheHoveredEntrysToolTip()
{
    xqMenu menu;
    QAction* plain = menu.addAction(QStringLiteral("Open"));
    QAction* tipped = menu.addAction(QStringLiteral("Save"));
    tipped->setToolTip(QStringLiteral("Write the settings to a file"));
    menu.popup(QPoint(100, 100));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));

    menu.setActiveAction(tipped);
    const QPoint over = menu.actionGeometry(tipped).center();
    requestToolTip(&menu, over);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("Write the settings to a file"));

    // One pixel to the right is still over the same entry, so it is the move event that takes the
    // tip down, not leaving the entry. Qt hides a tip after a short delay, hence the polling
    // check.
    QTest::mouseMove(&menu, over + QPoint(1, 0));
    QTRY_VERIFY(!QToolTip::isVisible());

    // An entry without a tip of its own shows nothing (Qt would show its text)
    // and hides a tip that is up.
    QToolTip::showText(menu.mapToGlobal(over), QStringLiteral("someone else's tip"));
    // Without a tip on screen first, the check below that it disappears would pass for nothing.
    QVERIFY(QToolTip::isVisible());
    menu.setActiveAction(plain);
    // Qt still reports the text as the tip, so the empty result below has to come from the menu's
    // own handling.
    QCOMPARE(plain->toolTip(), QStringLiteral("Open"));
    requestToolTip(&menu, menu.actionGeometry(plain).center());
    QTRY_VERIFY(!QToolTip::isVisible());
    QCOMPARE(menu.font().family(), QStringLiteral("Arial"));
}

void tst_xqMenu::menuHidesToolTipsWithoutAnEntry()
{
    xqMenu menu;
    menu.addAction(QStringLiteral("Open"));
    menu.popup(QPoint(100, 100));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QToolTip::showText(QPoint(10, 10), QStringLiteral("someone else's tip"));
    QVERIFY(QToolTip::isVisible());
    menu.setActiveAction(nullptr);
    requestToolTip(&menu, QPoint(1, 1));
    QTRY_VERIFY(!QToolTip::isVisible());
}

// 16 px thick; at rest the handle is 4 px, centred; the track is clear.
void tst_xqMenu::scrollBarMetrics()
{
    // The theme has to be set before genStyleSheet() is called below and before the handle colour
    // is looked up, so that both speak of the same theme.
    xqStyleSheet::setTheme(xqStyleSheet::xTheme_Light);
    QWidget host;
    host.setStyleSheet(QStringLiteral("QWidget {background-color: #ffffffff;}") + xqScrollBar::genStyleSheet());
    auto* bar = new xqScrollBar(&host);
    bar->setOrientation(Qt::Vertical);
    bar->setRange(0, 1000);
    // A page of 10 in a range of 1000 would give a handle of about 2 pixels in 200, so the rule's
    // minimum of 20 decides. At value 0 it sits at the top, which puts row 14 inside it and row
    // 150 far below.
    bar->setPageStep(10);
    bar->setGeometry(0, 0, bar->sizeHint().width(), 200);
    host.resize(40, 200);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QCOMPARE(bar->sizeHint().width(), xqScrollBar::m_Width);
    QCOMPARE(xqScrollBar::m_Width, 16);
    QCOMPARE(xqScrollBar::m_Margin, 6);
    const QImage image = host.grab().toImage();
    const QRgb handle = xqStyleSheet::getColor(xqStyleSheet::xSC_SCROLL_BAR_HANDLE).rgb();
    QCOMPARE(columnsOf(image, 14, handle), (QList<int>{6, 7, 8, 9})); // a row inside the handle
    QCOMPARE(columnsOf(image, 150, handle), QList<int>{});               // the clear track
    QCOMPARE(image.pixel(8, 150), qRgb(255, 255, 255));
}

void tst_xqMenu::scrollBarOwnBackground()
{
    // The alpha of 4 is replaced by ff and the other channels follow in hex: 1, 2, 3 become
    // 010203.
    QCOMPARE(xqScrollBar::genStyleSheet_background(QColor(1, 2, 3, 4)), QStringLiteral("background-color: #ff010203;"));
    QScrollBar bar(Qt::Vertical);
    bar.setRange(0, 1000);
    bar.setPageStep(1);
    bar.resize(16, 200);
    xqScrollBar::setBackgroundColor(&bar, QColor(0, 128, 0, 10));
    QCOMPARE(bar.styleSheet(), QStringLiteral("QScrollBar {background: #ff008000;}"));
    QCOMPARE(bar.grab().toImage().pixel(8, 150), qRgb(0, 128, 0));
    xqScrollBar::setBackgroundColor(nullptr, Qt::red); // nothing to colour
}

QTEST_MAIN(tst_xqMenu)
#include "tst_xqMenu.moc"
