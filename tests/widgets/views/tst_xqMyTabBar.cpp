/*
 * Tests a tab bar that has two forms, a horizontal strip of tabs and a vertical list with a
 * folding button, and checks that both agree on selection, visibility, titles and icons. A small
 * fixture shows the bar in a window and finds the inner widgets; the tests then drive it through
 * its calls or by mouse clicks and compare the two forms. The tab position decides which form is
 * visible, and folding narrows the list to its icons. Translator, theme and font size are
 * application-wide, so cleanup puts them back after each row.
 */
#include "core/ui/xqStyleSheet.h"
#include "support/xCursorStack.h"
#include "widgets/base/xGolden.h"
#include "widgets/base/xqStyledWidget.h"
#include "widgets/base/xqToolButton.h"
#include "widgets/views/xqMyTabBar.h"
#include "widgets/views/xqTabBar.h"
#include "xRuleText.h"

#include <QDir>
#include <QGuiApplication>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QTranslator>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {
// The red square covers pixels 4 to 11 both ways, so the centre of the 16 by 16 pixmap is opaque
// and its rim transparent.
QIcon redIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(4, 4, 8, 8, Qt::red);
    return QIcon(pixmap);
}

// The colour in the middle of an icon (where redIcon is opaque).
QColor middleOf(const QIcon& icon)
{
    // actualSize() does not scale a pixmap up: for redIcon the request for 32 by 32 yields 16 by
    // 16, and the pixel read is (8, 8), inside the square.
    const QPixmap pixmap = icon.pixmap(icon.actualSize(QSize(32, 32)));
    return pixmap.toImage().pixelColor(pixmap.width() / 2, pixmap.height() / 2);
}

// The image the folding button should show, for comparison pixel by pixel. A fast transform copies
// pixels without smoothing, so a half turn leaves the colours exact.
QImage arrow(int rotation)
{
    const QIcon icon = xqStyleSheet::getIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    QTransform turn;
    turn.rotate(rotation, Qt::ZAxis);
    return icon.pixmap(icon.actualSize(QSize(32, 32))).transformed(turn, Qt::FastTransformation).toImage();
}

QImage imageOf(const QIcon& icon)
{
    return icon.pixmap(icon.actualSize(QSize(32, 32))).toImage();
}

// The width an unfolded list needs: its scroll bar, its widest entry and 10 pixels more. It is
// worked out from the list's current contents, so it follows a change of titles or language.
int normalWidth(QListWidget* list)
{
    return list->verticalScrollBar()->sizeHint().width() + list->sizeHintForColumn(0) + 10;
}

// A bar with the entries "Home" and "Diagnostics", in a window of its own.
struct tBar
{
    // The layout reparents the bar to the host, so `host` owns the whole tree and `bar` is a plain
    // pointer that must not be deleted. The window is shown here because isVisible() is false for
    // children of a hidden window.
    tBar() : host(std::make_unique<QWidget>())
    {
        auto* box = new QVBoxLayout(host.get());
        bar = new xqMyTabBar;
        box->addWidget(bar);
        bar->addTab(redIcon(), QStringLiteral("Home"));
        bar->addTab(redIcon(), QStringLiteral("Diagnostics"));
        host->show();
    }
    QListWidget* list() const { return bar->findChild<QListWidget*>(); }
    xqTabBar* tabs() const { return bar->findChild<xqTabBar*>(); }
    // Yields null if the folding button is of another class, so a test should verify it before
    // use.
    xqToolButton* button() const { return qobject_cast<xqToolButton*>(bar->foldingButton()); }
    // Joins the text of all rows, hidden ones included. Two entries without text give "|" and
    // three give "||", which is how the folding rows describe a folded list.
    QString displayTexts() const
    {
        QStringList texts;
        for (int row = 0; row < list()->count(); ++row)
            texts << list()->item(row)->data(Qt::DisplayRole).toString();
        return texts.join(QLatin1Char('|'));
    }
    QString toolTips() const
    {
        QStringList texts;
        for (int row = 0; row < list()->count(); ++row)
            texts << list()->item(row)->toolTip();
        return texts.join(QLatin1Char('|'));
    }

    std::unique_ptr<QWidget> host;
    xqMyTabBar* bar = nullptr;
};
} // namespace

// The tab bar's two forms: folding, retranslation, selection, visibility and
// icons; the horizontal form's hover and rules.
class tst_xqMyTabBar : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void folding_data();
    void folding();
    void foldingButtonIsFlat_data();
    void foldingButtonIsFlat();
    void oneAnnouncementPerSelection();
    void visibilityInBothForms();
    void iconsTakeTheThemeColour();
    void styleValueOfBothForms();
    void horizontalFormSettings();
    void hoverLeavesOtherCursors_data();
    void hoverLeavesOtherCursors();
    void rules_data();
    void rules();

private:
    // A member, not a local, because the application keeps only a pointer to an installed
    // translator; it is loaded once and installed by the rows that need it.
    QTranslator m_Chinese;
};

void tst_xqMyTabBar::initTestCase()
{
    // ZARN_QM_DIR has to be a string literal defined by the build. If loading fails here, QtTest
    // runs none of the other tests.
    QVERIFY(m_Chinese.load(QDir(QStringLiteral(ZARN_QM_DIR)).filePath(QStringLiteral("tabbar_zh_TW.qm"))));
}

void tst_xqMyTabBar::cleanup()
{
    // Removing a translator that was not installed does nothing, so this is fine after rows
    // without a language step.
    QCoreApplication::removeTranslator(&m_Chinese);
    xqStyleSheet::setTheme(xqStyleSheet::xTheme_None);
    xqStyleSheet::setTheFontSize(9);
    xCursorStack::take();
}

void tst_xqMyTabBar::folding_data()
{
    // `steps` is a small script of words separated by spaces, run in order on a new bar; the other
    // columns give the state expected at the end. `rotation` is the turn of the button's arrow in
    // degrees.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<bool>("folded");
    QTest::addColumn<QString>("texts");

    const QString titles = QStringLiteral("Home|Diagnostics");
    QTest::newRow("north-unfolded") << "north" << "Collapse" << 0 << false << titles;
    QTest::newRow("north-folded") << "north fold" << "Expand" << 0 << true << "|";
    QTest::newRow("south-folded") << "south fold" << "Expand" << 0 << true << "|";
    QTest::newRow("south-unfolded") << "south fold unfold" << "Collapse" << 0 << false << titles;
    // The arrow reverses with each fold: for west it is turned by 180 when unfolded, for east when
    // folded. North and south leave it unturned in both states.
    QTest::newRow("west-unfolded") << "west" << "Collapse" << 180 << false << titles;
    QTest::newRow("west-folded") << "west fold" << "Expand" << 0 << true << "|";
    QTest::newRow("east-unfolded") << "east" << "Collapse" << 0 << false << titles;
    QTest::newRow("east-folded") << "east fold" << "Expand" << 180 << true << "|";
    // Setting a position also unfolds the bar, even when the position is the one it already has.
    QTest::newRow("west-again-ends-unfolded") << "west fold west" << "Collapse" << 180 << false << titles;
    QTest::newRow("east-after-folded-west-ends-unfolded") << "west fold east" << "Collapse" << 0 << false << titles;
    // setFolding(true) sets a state and may be repeated, whereas a click on the button toggles, as
    // the two rows after this one show.
    QTest::newRow("folding-twice-folds-once") << "west fold fold" << "Expand" << 0 << true << "|";
    QTest::newRow("button-click-folds") << "west click" << "Expand" << 0 << true << "|";
    QTest::newRow("second-click-unfolds") << "west click click" << "Collapse" << 180 << false << titles;
    QTest::newRow("entry-added-while-folded-shows-its-icon-only") << "west fold add" << "Expand" << 0 << true << "||";
    QTest::newRow("entry-added-while-folded-unfolds-with-its-title")
        << "west fold add unfold" << "Collapse" << 180 << false << titles + QStringLiteral("|Extra");
    QTest::newRow("language-unfolded") << "west lang" << "收合" << 180 << false << "首頁|診斷";
    // Retranslating must not bring the titles back into a folded list; only the tip changes. The
    // next row shows that the new titles appear on unfolding.
    QTest::newRow("language-while-folded-keeps-icons-only") << "west fold lang" << "展開" << 0 << true << "|";
    QTest::newRow("language-while-folded-then-unfold") << "west fold lang unfold" << "收合" << 180 << false
                                                       << "首頁|診斷";
    QTest::newRow("language-then-fold-and-unfold") << "east lang fold unfold" << "收合" << 0 << false << "首頁|診斷";
}

void tst_xqMyTabBar::folding()
{
    QFETCH(QString, steps);
    QFETCH(QString, tip);
    QFETCH(int, rotation);
    QFETCH(bool, folded);
    QFETCH(QString, texts);

    tBar t;
    // The words are matched one by one, and one that fits no branch has no effect, so a new kind
    // of step needs its own branch.
    for (const QString& step : steps.split(QLatin1Char(' '))) {
        if (step == QLatin1String("north"))
            t.bar->setTabPosition(QTabWidget::North);
        else if (step == QLatin1String("south"))
            t.bar->setTabPosition(QTabWidget::South);
        else if (step == QLatin1String("west"))
            t.bar->setTabPosition(QTabWidget::West);
        else if (step == QLatin1String("east"))
            t.bar->setTabPosition(QTabWidget::East);
        else if (step == QLatin1String("fold"))
            t.bar->setFolding(true);
        else if (step == QLatin1String("unfold"))
            t.bar->setFolding(false);
        else if (step == QLatin1String("click"))
            QTest::mouseClick(t.button(), Qt::LeftButton);
        else if (step == QLatin1String("add"))
            t.bar->addTab(redIcon(), QStringLiteral("Extra"));
        else if (step == QLatin1String("lang")) {
            // The translator goes in first, because updateText() can only pick up what is
            // installed when it runs.
            QCoreApplication::installTranslator(&m_Chinese);
            t.bar->updateText();
        }
    }
    QCoreApplication::processEvents(); // lays the window out

    QCOMPARE(t.bar->isFolded(), folded);
    QCOMPARE(t.button()->toolTip(), tip);
    // Compares whole images, so the shape, the direction and the colour of the arrow all have to
    // agree.
    QCOMPARE(imageOf(t.button()->icon()), arrow(rotation));
    QCOMPARE(t.button()->toolButtonStyle(), folded ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    QCOMPARE(t.displayTexts(), texts);

    const bool vertical = t.bar->tabPosition() == QTabWidget::West || t.bar->tabPosition() == QTabWidget::East;
    QCOMPARE(t.list()->isVisible(), vertical);
    QCOMPARE(t.button()->isVisible(), vertical);
    QCOMPARE(t.tabs()->isVisible(), !vertical);
    // Folded: 50 pixels exactly. Unfolded: at least the entries' normal width.
    if (folded) {
        // The limits are set in the horizontal positions too, where the list is hidden. Its actual
        // width is only checked when it is visible, since a layout leaves hidden widgets alone.
        QCOMPARE(t.list()->minimumWidth(), xqMyTabBar::FoldedWidth);
        QCOMPARE(t.list()->maximumWidth(), xqMyTabBar::FoldedWidth);
        if (vertical)
            QCOMPARE(t.list()->width(), xqMyTabBar::FoldedWidth);
    } else {
        // Unfolded, only the minimum is fixed and the layout may give the list more, hence the
        // comparison with >= below.
        QCOMPARE(t.list()->minimumWidth(), normalWidth(t.list()));
        if (vertical)
            QVERIFY(t.list()->width() >= normalWidth(t.list()));
    }
    // The tips carry the full translated titles even while the list is folded to icons. The tab's
    // data keeps the untranslated title, so a later change of language can start from it again.
    if (steps.contains(QLatin1String("lang"))) {
        QCOMPARE(t.toolTips(), QStringLiteral("首頁|診斷"));
        QCOMPARE(t.tabs()->tabText(0), QStringLiteral("首頁"));
        QCOMPARE(t.tabs()->tabData(0).toString(), QStringLiteral("Home")); // the source stays
    }
}

// The folding button shows no face and no border, folded or not, also
// before the application has a sheet of its own: the page shows through.
void tst_xqMyTabBar::foldingButtonIsFlat_data()
{
    QTest::addColumn<bool>("folded");
    QTest::newRow("unfolded") << false;
    QTest::newRow("folded") << true;
}

void tst_xqMyTabBar::foldingButtonIsFlat()
{
    QFETCH(bool, folded);
    tBar t;
    // A green window behind the bar makes a painted face or border stand out. The host has to fill
    // its own background, or the palette colour might not reach the grab.
    QPalette green = t.host->palette();
    green.setColor(QPalette::Window, Qt::green);
    t.host->setPalette(green);
    t.host->setAutoFillBackground(true);
    t.bar->setTabPosition(QTabWidget::West);
    // Folding comes after the position, because setting a position unfolds the bar.
    t.bar->setFolding(folded);
    t.host->resize(300, 400);
    QCoreApplication::processEvents();
    QVERIFY(t.button());
    QCOMPARE(t.button()->property("xToolBtnType").toInt(), 3);

    // The image below is of the host, so the button's rectangle is mapped into the host's
    // coordinates. The size check makes sure the sampled points lie apart from each other and from
    // the arrow.
    const QRect face(t.button()->mapTo(t.host.get(), QPoint(0, 0)), t.button()->size());
    QVERIFY(face.width() > 30 && face.height() > 10);
    const QImage screen = t.host->grab().toImage();
    // The edges and, just inside them, the corners away from the arrow.
    const QPoint centre = face.center();
    for (const QPoint& at : {QPoint(centre.x(), face.top()), QPoint(centre.x(), face.bottom()),
                             QPoint(face.left(), centre.y()), QPoint(face.right(), centre.y()),
                             face.topLeft() + QPoint(2, 2), face.bottomRight() - QPoint(2, 2)})
        QCOMPARE(screen.pixelColor(at), QColor(Qt::green));
}

void tst_xqMyTabBar::oneAnnouncementPerSelection()
{
    tBar t;
    // Created after the entries were added, so the announcements counted are those of the steps
    // below.
    QSignalSpy announced(t.bar, &xqMyTabBar::currentChanged);
    // The bar, the tabs and the list must all name the same index; each step below is checked this
    // way after its signal count.
    const auto agreeOn = [&t](int index) {
        return t.bar->currentIndex() == index && t.tabs()->currentIndex() == index && t.list()->currentRow() == index;
    };
    QVERIFY(agreeOn(0)); // the first entry added is current in both forms

    t.bar->setCurrentIndex(1);
    // Both forms change their current entry, yet the bar announces the change once.
    QCOMPARE(announced.count(), 1);
    t.bar->setCurrentIndex(1); // current in both forms already
    // Choosing the current entry again is announced as well, so a receiver has to cope with an
    // index that did not change.
    QCOMPARE(announced.count(), 2);
    QVERIFY(agreeOn(1));

    QTest::mouseClick(t.tabs(), Qt::LeftButton, {}, t.tabs()->tabRect(0).center());
    QCOMPARE(announced.count(), 3);
    QCOMPARE(announced.last().at(0).toInt(), 0);
    QVERIFY(agreeOn(0));

    t.list()->setCurrentRow(1); // a user's choice in the list
    QCOMPARE(announced.count(), 4);
    QVERIFY(agreeOn(1));

    // Two entries make 0 and 1 the valid indexes. Both -1 and 2 are ignored: no signal, and the
    // selection stays.
    t.bar->setCurrentIndex(-1);
    t.bar->setCurrentIndex(2);
    QCOMPARE(announced.count(), 4);
    QVERIFY(agreeOn(1));
}

void tst_xqMyTabBar::visibilityInBothForms()
{
    tBar t;
    t.bar->addTab(QIcon(), QStringLiteral("Extra"));
    QSignalSpy announced(t.bar, &xqMyTabBar::currentChanged);

    // Entry 0 is current, so hiding entry 1 moves no selection and announces nothing.
    t.bar->setTabVisible(1, false);
    QVERIFY(!t.tabs()->isTabVisible(1));
    QVERIFY(t.list()->isRowHidden(1));
    QCOMPARE(announced.count(), 0);
    t.bar->setTabVisible(1, true);
    QVERIFY(t.tabs()->isTabVisible(1));
    QVERIFY(!t.list()->isRowHidden(1));

    // With three entries the valid indexes are 0 to 2; these are the nearest ones outside and have
    // no effect.
    t.bar->setTabVisible(-1, false);
    t.bar->setTabVisible(3, false);
    QCOMPARE(announced.count(), 0);

    // Hiding the current entry: both forms move to the same visible one.
    t.bar->setTabVisible(0, false);
    QCOMPARE(announced.count(), 1);
    QCOMPARE(announced.last().at(0).toInt(), 1);
    QCOMPARE(t.tabs()->currentIndex(), 1);
    QCOMPARE(t.list()->currentRow(), 1);
}

void tst_xqMyTabBar::iconsTakeTheThemeColour()
{
    tBar t;
    const QColor black(0, 0, 0);
    // With no theme set, addTab() has turned the red icon black, so the colour comes from the bar
    // and not from the icon passed in.
    QCOMPARE(middleOf(t.list()->item(0)->icon()), black);

    // An icon set later keeps its own colour until updateStyleSheet() runs; the loop below then
    // finds it in the theme's text colour like the others.
    t.bar->setTabIcon(1, redIcon());
    t.bar->setTabIcon(5, QIcon()); // no such entry
    QCOMPARE(middleOf(t.list()->item(1)->icon()), QColor(Qt::red));

    for (auto theme : {xqStyleSheet::xTheme_Light, xqStyleSheet::xTheme_Dark}) {
        xqStyleSheet::setTheme(theme);
        // Has to follow setTheme(), since it recolours the icons from the theme in force at the
        // time.
        t.bar->updateStyleSheet();
        const QColor text = xqStyleSheet::getColor(xqStyleSheet::xSC_COLOR);
        QCOMPARE(middleOf(t.list()->item(0)->icon()), text);
        QCOMPARE(middleOf(t.list()->item(1)->icon()), text);
        const QImage button = imageOf(t.button()->icon());
        // Only fully opaque pixels are compared, as soft edges may be stored with rounded colours.
        // The count guards against an empty image, which would otherwise pass without a single
        // comparison.
        int opaque = 0;
        for (int x = 0; x < button.width(); ++x)
            for (int y = 0; y < button.height(); ++y)
                if (qAlpha(button.pixel(x, y)) == 255) {
                    QCOMPARE(button.pixelColor(x, y), text);
                    ++opaque;
                }
        QVERIFY(opaque > 0);
    }
}

void tst_xqMyTabBar::styleValueOfBothForms()
{
    tBar t;
    // Both inner widgets start with 9 and setTabBtnProperty() changes them together. The value
    // picks the rule for the selected tab: the sheet in rules() has one for 8 and one for 9.
    QCOMPARE(t.tabs()->property("xTabBarType").toInt(), 9);
    QCOMPARE(t.list()->property("xListViewType").toInt(), 9);
    t.bar->setTabBtnProperty(8);
    QCOMPARE(t.tabs()->property("xTabBarType").toInt(), 8);
    QCOMPARE(t.list()->property("xListViewType").toInt(), 8);
    QCOMPARE(t.bar->property("xWidgetType").toInt(), 4);
}

void tst_xqMyTabBar::horizontalFormSettings()
{
    // Set before the bar is built, whose font is expected at 11 points instead of the 9 that
    // cleanup restores.
    xqStyleSheet::setTheFontSize(11);
    xqTabBar plain;
    QVERIFY(plain.expanding());
    QVERIFY(plain.documentMode());
    QVERIFY(plain.isMovable());
    QCOMPARE(plain.elideMode(), Qt::ElideNone);
    QVERIFY(plain.autoFillBackground());
    QCOMPARE(plain.font().family(), QStringLiteral("Arial"));
    QCOMPARE(plain.font().pointSize(), 11);

    tBar t;
    // A tab bar on its own can be rearranged, but not the one inside the two-form bar, where tab
    // and list row are matched by index.
    QVERIFY(!t.tabs()->isMovable());
}

void tst_xqMyTabBar::hoverLeavesOtherCursors_data()
{
    QTest::addColumn<bool>("busyBefore");
    QTest::addColumn<bool>("busyDuring");
    QTest::newRow("no-other-cursor") << false << false;
    QTest::newRow("busy-before-the-hover") << true << false;
    QTest::newRow("busy-during-the-hover") << false << true;
    QTest::newRow("busy-before-and-during") << true << true;
}

void tst_xqMyTabBar::hoverLeavesOtherCursors()
{
    QFETCH(bool, busyBefore);
    QFETCH(bool, busyDuring);
    xqTabBar bar;
    bar.addTab(QStringLiteral("One"));
    bar.show();
    QSignalSpy hovered(&bar, &xqTabBar::hovered);

    // The override cursors that should remain, topmost first. That is why the busy cursor, set
    // later, is prepended to the wait cursor.
    QStringList expected;
    if (busyBefore) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        expected << xCursorStack::shapeName(Qt::WaitCursor);
    }
    xCursorStack::sendEnter(&bar);
    if (busyDuring) {
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        expected.prepend(xCursorStack::shapeName(Qt::BusyCursor));
    }
    // Leaving has to take away the hover's own cursor even when another lies on top of it. A bare
    // restoreOverrideCursor() would remove the busy cursor in the two rows that set one during the
    // hover.
    xCursorStack::sendLeave(&bar);

    // One signal for entering, with true, and one for leaving, with false, whatever other cursors
    // are set.
    QCOMPARE(hovered.count(), 2);
    QCOMPARE(hovered.at(0).at(0).toBool(), true);
    QCOMPARE(hovered.at(1).at(0).toBool(), false);
    QCOMPARE(xCursorStack::take(), expected);
}

void tst_xqMyTabBar::rules_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("fontSize");
    // The enum is passed as int to suit the column's type and is cast back in rules().
    QTest::newRow("light-9pt") << int(xqStyleSheet::xTheme_Light) << 9;
    QTest::newRow("dark-14pt") << int(xqStyleSheet::xTheme_Dark) << 14;
}

void tst_xqMyTabBar::rules()
{
    QFETCH(int, theme);
    QFETCH(int, fontSize);
    using namespace xRuleText;
    // Theme and font size come first, because the expected text below is built from helpers that
    // are given neither.
    xqStyleSheet::setTheme(xqStyleSheet::xTheme(theme));
    xqStyleSheet::setTheFontSize(fontSize);
    const QColor red(255, 0, 0);
    // selected(8) gives QTabBar[xTabBarType="8"]::tab:selected, a selector that only matches a bar
    // whose property has that value.
    const auto selected = [](int value) {
        return QStringLiteral("QTabBar[%1=\"%2\"]::tab:selected").arg(QStringLiteral("xTabBarType")).arg(value);
    };
    xqStyleSheet tabFontRule;
    tabFontRule.setFont_Default(QStringLiteral("Arial Black")); // the family the tabs draw in
    const QString tabFont = tabFontRule.getContent();
    // The sheet is compared as one string, so the order of rules and declarations counts. It also
    // matters to Qt, where a later declaration overrides an earlier one: in the tab rule the
    // theme's border colour replaces green, and the top border ends up 3 pixels wide with a grey
    // of its own. The last rule excludes selected tabs, so hovering does not recolour them.
    const QString expected =
        rule(QStringLiteral("QTabBar"),
             {tabFont, QStringLiteral("border-width: 0px;"), QStringLiteral("border-style: solid;"),
              QStringLiteral("border-color: red;"), QStringLiteral("qproperty-drawBase: 0;"),
              QStringLiteral("margin: 0px;"), QStringLiteral("text-align: left;")})
        + rule(QStringLiteral("QTabBar::tab"),
               {xGolden::fontDefault(), QStringLiteral("font-weight: bold;"), QStringLiteral("font-family: Arial Black;"),
                QStringLiteral("border-width: 1px;"), QStringLiteral("border-top-width: 3px;"),
                QStringLiteral("border-style: solid;"), QStringLiteral("border-color: green;"),
                QStringLiteral("qproperty-drawBase: 0;"), QStringLiteral("padding: 7px;"),
                QStringLiteral("margin: 0px;"), QStringLiteral("text-align: left;"),
                role(QStringLiteral("border-color"), xqStyleSheet::xSC_BORDER),
                colour(QStringLiteral("color"), QColor(224, 224, 224)),
                QStringLiteral("background-color:QLinearGradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 rgba(70, "
                               "70, 70, 255), stop: 0.5 rgba(90, 90, 90, 255), stop: 0.51 rgba(90, 90, 90, "
                               "255), stop: 1 rgba(20, 20, 20, 255));"),
                colour(QStringLiteral("border-top-color"), QColor(128, 128, 128))})
        + rule(QStringLiteral("QTabBar::tab:disabled"), {colour(QStringLiteral("color"), QColor(176, 176, 176))})
        + rule(QStringLiteral("QTabBar::tear"), {QStringLiteral("width: 0px;"), QStringLiteral("border: none;")})
        + rule(QStringLiteral("QTabBar::close-button"), {QStringLiteral("subcontrol-position: right;")})
        + rule(QStringLiteral("QTabBar::scroller"),
               {colour(QStringLiteral("background-color"), red), QStringLiteral("width: 50px;")})
        + rule(QStringLiteral("QTabBar QToolButton"), {colour(QStringLiteral("background-color"), red)})
        + rule(selected(8), {QStringLiteral("font-weight: bold;"),
                             role(QStringLiteral("background-color"), xqStyleSheet::xSC_CONFIG_CONTENT_BK),
                             role(QStringLiteral("border-bottom-color"), xqStyleSheet::xSC_CONFIG_CONTENT_BK),
                             role(QStringLiteral("color"), xqStyleSheet::xSC_TABBAR_SELECTED),
                             role(QStringLiteral("border-top-color"), xqStyleSheet::xSC_TABBAR_SELECTED)})
        + rule(selected(9), {role(QStringLiteral("background-color"), xqStyleSheet::xSC_TAB_CONTENT_BK_2),
                             role(QStringLiteral("border-bottom-color"), xqStyleSheet::xSC_TAB_CONTENT_BK_2),
                             role(QStringLiteral("color"), xqStyleSheet::xSC_COLOR)})
        + rule(QStringLiteral("QTabBar::tab:!selected:hover"),
               {role(QStringLiteral("background-color"), xqStyleSheet::xSC_HOVER_BK),
                role(QStringLiteral("color"), xqStyleSheet::xSC_EDIT_BORDER_HOVER)});
    QCOMPARE(xqTabBar::genStyleSheet(), expected);
}

QTEST_MAIN(tst_xqMyTabBar)
#include "tst_xqMyTabBar.moc"
