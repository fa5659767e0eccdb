/*
 * Checks a tab widget by running short text scripts against it and comparing three results: the
 * order of page notices and signals, the tab each part reports as current, and the page colours
 * found in a grab of the page area. Most selection cases are rows of script and expected journal,
 * run on a fresh tTabSet whose signal handlers write the journal. The other tests build their own
 * widgets to look at redirection from inside a notice, nesting, refused pages, layout order, a
 * hidden bar and icons. The last one compares the generated style text exactly, so the order of
 * rules and properties counts.
 */
#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStyledWidget.h"
#include "widgets/views/xqMyTabBar.h"
#include "widgets/views/xqTabBar.h"
#include "widgets/views/xqTabWidget.h"
#include "xRuleText.h"

#include <QFrame>
#include <QLayout>
#include <QListWidget>
#include <QStackedWidget>
#include <QtTest>

#include <map>
#include <memory>

namespace {
// The map is ordered by name, so the constructor meets p0 to p3, then q, then x, and gives them
// places 0 to 5. The colours must stay different from each other and from whatever else the page
// area draws, because pagesInArea() recognises a page by an exact pixel match.
const std::map<QString, QColor> kColours = {
    {QStringLiteral("p0"), QColor(200, 0, 0)},   {QStringLiteral("p1"), QColor(0, 200, 0)},
    {QStringLiteral("p2"), QColor(0, 0, 200)},   {QStringLiteral("p3"), QColor(200, 200, 0)},
    {QStringLiteral("q"), QColor(0, 200, 200)},  {QStringLiteral("x"), QColor(200, 0, 200)},
};

// Pages are transparent, as pages are under the application sheet, each
// with a swatch of its colour at its own place near the top left: the grab
// of the page area shows every page drawn, whichever lies on top.
void giveSwatch(QWidget* page, const QColor& colour, int place)
{
    auto* swatch = new QWidget(page);
    // Places are 15 pixels apart and a swatch is 10 wide, so none overlap: place 0 covers x 5 to
    // 14 and place 5 covers x 80 to 89.
    swatch->setGeometry(5 + 15 * place, 5, 10, 10);
    // A plain child widget does not fill itself with its Window colour unless this is set; without
    // it the swatch would not show in the grab.
    swatch->setAutoFillBackground(true);
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, colour);
    swatch->setPalette(palette);
}

// A tab widget with four pages (p0..p3), a plain widget (q) and a widget
// never added (x), each with its swatch. Records every selected-flag
// change of the pages ("p2+", "p0-") and every currentChanged ("c2"), in
// order.
class tTabSet
{
public:
    // The signals are connected before any tab exists, so the selection caused by the very first
    // add is journalled too. The widget is shown here, ahead of the steps, so that page visibility
    // means something in the checks.
    tTabSet() : m_Spare(std::make_unique<QWidget>()), m_Tabs(std::make_unique<xqTabWidget>())
    {
        m_Tabs->resize(400, 300);
        for (const auto& entry : kColours) {
            const QString name = entry.first;
            // Names starting with p become xqWidget pages, which carry the selected flag; q and x
            // are plain widgets. All start under the spare parent, so a page that no step adds is
            // still deleted with the set.
            QWidget* page = name.startsWith(QLatin1Char('p')) ? new xqWidget(m_Spare.get())
                                                              : new QWidget(m_Spare.get());
            // The size is read before the page is stored, so the first page gets place 0.
            giveSwatch(page, entry.second, int(m_Pages.size()));
            m_Pages[name] = page;
            // The cast gives null for q and x, which is why neither can ever appear in the
            // journal.
            if (auto* xPage = qobject_cast<xqWidget*>(page))
                QObject::connect(xPage, &xqWidget::signal_TabSelectedChange, xPage, [this, name](bool on) {
                    m_Journal << name + (on ? QStringLiteral("+") : QStringLiteral("-"));
                });
        }
        QObject::connect(m_Tabs.get(), &xqTabWidget::currentChanged, m_Tabs.get(),
                         [this](int index) { m_Journal << QStringLiteral("c%1").arg(index); });
        m_Tabs->show();
    }

    xqTabWidget& tabs() { return *m_Tabs; }
    // The name "null" stands for a null pointer, as in the step "w:null". Any other unknown name
    // makes at() throw.
    QWidget* page(const QString& name) const { return name == QLatin1String("null") ? nullptr : m_Pages.at(name); }
    // The tab bar holds a horizontal form and a list form at the same time; both are looked up
    // inside it so that selection() can compare them even while one is hidden.
    xqTabBar* horizontal() const { return m_Tabs->tabBar()->findChild<xqTabBar*>(); }
    QListWidget* list() const { return m_Tabs->tabBar()->findChild<QListWidget*>(); }
    // The stacked widget's parent is what gets grabbed, and layout() looks for the same widget as
    // the "pages" item.
    QWidget* pageArea() const { return m_Tabs->findChild<QStackedWidget*>()->parentWidget(); }
    QString journal() const { return m_Journal.join(QLatin1Char(' ')); }

    // Steps: "+p0" add, "=2" select, "w:p3" select by page, "click:1" user
    // click on the horizontal tab, "row:1" user choice in the list,
    // "hide:1"/"show:1" tab visibility, "west" tabs on the left.
    void run(const QString& steps)
    {
        // Steps run strictly from left to right, and extra blanks between them are skipped.
        for (const QString& step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // Everything after the first colon: "hide:-1" gives "-1", and a step without a colon
            // gives an empty string.
            const QString arg = step.section(QLatin1Char(':'), 1);
            if (step.startsWith(QLatin1Char('+')))
                m_Tabs->addTab(page(step.mid(1)), step.mid(1).toUpper());
            else if (step.startsWith(QLatin1Char('=')))
                m_Tabs->setCurrentIndex(step.mid(1).toInt());
            else if (step.startsWith(QLatin1String("w:")))
                m_Tabs->setCurrentWidget(page(arg));
            else if (step.startsWith(QLatin1String("click:")))
                QTest::mouseClick(horizontal(), Qt::LeftButton, {}, horizontal()->tabRect(arg.toInt()).center());
            else if (step.startsWith(QLatin1String("row:")))
                list()->setCurrentRow(arg.toInt());
            else if (step.startsWith(QLatin1String("hide:")))
                m_Tabs->setTabVisible(arg.toInt(), false);
            else if (step.startsWith(QLatin1String("show:")))
                m_Tabs->setTabVisible(arg.toInt(), true);
            else if (step == QLatin1String("west"))
                m_Tabs->setTabPosition(QTabWidget::West);
            else
                QTest::qFail(qPrintable(QStringLiteral("unknown step ") + step), __FILE__, __LINE__);
        }
    }

    // The pages whose colours show anywhere in the page area, by name.
    QString pagesInArea() const
    {
        // The grab renders the area with its child widgets, so a page wrongly left visible under
        // the current one still shows its swatch.
        const QImage image = pageArea()->grab().toImage();
        QStringList seen;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                for (const auto& entry : kColours)
                    if (entry.second.rgb() == image.pixel(x, y) && !seen.contains(entry.first))
                        seen << entry.first;
        // Sorting makes the result independent of where the swatches lie; with no page drawn the
        // result is an empty string.
        seen.sort();
        return seen.join(QLatin1Char(' '));
    }

private:
    std::unique_ptr<QWidget> m_Spare; // parent of the pages until added
    std::unique_ptr<xqTabWidget> m_Tabs;
    // Plain pointers without ownership: a page belongs to its parent widget, first the spare one
    // and then the tab widget.
    std::map<QString, QWidget*> m_Pages;
    QStringList m_Journal;
};
} // namespace

// The tab widget: selection protocol, tab visibility, layouts and rules.
class tst_xqTabWidget : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls a slot ending in _data first and then runs the slot of the same name once for
    // each row it added.
    void selection_data();
    void selection();
    void aPageSelectingAnotherTabWins();
    void aTabWidgetIsAPageToo();
    void badPagesChangeNothing();
    void layout_data();
    void layout();
    void aHiddenBarStaysHidden();
    void tabIconByPage();
    void rules_data();
    void rules();
};

// A journal reads in the order of events. For "+p0 +p1 =1" it is "p0+ c0 p0- p1+ c1": the first
// add selects tab 0, then the old page hears false, the new page hears true, and currentChanged
// comes last.
void tst_xqTabWidget::selection_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("journal");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("area"); // pages seen in the page area

    QTest::newRow("first-add-selects-tab-0") << "+p0" << "p0+ c0" << 0 << "p0";
    QTest::newRow("later-adds-keep-the-selection-and-its-page")
        << "+p0 +p1 +p2 +p3" << "p0+ c0" << 0 << "p0";
    QTest::newRow("adds-after-a-selection-keep-it") << "+p0 +p1 =1 +p2" << "p0+ c0 p0- p1+ c1" << 1 << "p1";
    // The plain widget is selected by being first, which gives c0 but no page entry; p0 arrives
    // later and is not selected, so it hears nothing.
    QTest::newRow("plain-widget-first-is-never-told") << "+q +p0" << "c0" << 0 << "q";
    QTest::newRow("select-2-after-0-tells-only-those-two")
        << "+p0 +p1 +p2 +p3 =2" << "p0+ c0 p0- p2+ c2" << 2 << "p2";
    // Choosing the current tab again still emits currentChanged but tells no page: the two "=0"
    // steps add "c0 c0", the first "=1" adds "p0- p1+ c1" and the second only "c1".
    QTest::newRow("repeated-selection-reaches-no-page") << "+p0 +p1 =0 =0 =1 =1"
                                                        << "p0+ c0 c0 c0 p0- p1+ c1 c1" << 1 << "p1";
    QTest::newRow("back-and-forth") << "+p0 +p1 +p2 =2 =0 =2"
                                    << "p0+ c0 p0- p2+ c2 p2- p0+ c0 p0- p2+ c2" << 2 << "p2";
    QTest::newRow("plain-widget-selected-old-page-hears-false")
        << "+p0 +q +p1 =1 =2" << "p0+ c0 p0- c1 p1+ c2" << 2 << "p1";
    QTest::newRow("select-by-page") << "+p0 +p1 +p2 w:p2" << "p0+ c0 p0- p2+ c2" << 2 << "p2";
    QTest::newRow("page-never-added-changes-nothing")
        << "+p0 +p1 =1 w:x w:null" << "p0+ c0 p0- p1+ c1" << 1 << "p1";
    // With two tabs the valid indexes are 0 and 1. The values -1, 2 and 99 must not even repeat
    // c1, unlike a repeated valid index.
    QTest::newRow("index-outside-the-tabs-changes-nothing")
        << "+p0 +p1 =1 =-1 =2 =99" << "p0+ c0 p0- p1+ c1" << 1 << "p1";
    // A second click on the current tab adds nothing, whereas a second setCurrentIndex() with the
    // same index emits again.
    QTest::newRow("user-click-on-a-tab") << "+p0 +p1 +p2 click:2 click:2" << "p0+ c0 p0- p2+ c2" << 2 << "p2";
    QTest::newRow("user-choice-in-the-list") << "west +p0 +p1 +p2 row:1" << "p0+ c0 p0- p1+ c1" << 1 << "p1";

    // Visibility: a page shows only while current.
    QTest::newRow("showing-another-tab-keeps-its-page-hidden")
        << "+p0 +p1 +p2 hide:2 show:2 show:1" << "p0+ c0" << 0 << "p0";
    QTest::newRow("showing-another-tab-keeps-its-page-hidden-west")
        << "west +p0 +p1 +p2 hide:1 show:1 show:2" << "p0+ c0" << 0 << "p0";
    QTest::newRow("hiding-the-current-tab-selects-the-next-visible")
        << "+p0 +p1 +p2 =1 hide:1" << "p0+ c0 p0- p1+ c1 p1- p2+ c2" << 2 << "p2";
    // No tab follows index 2, so the search turns back and finds tab 1.
    QTest::newRow("hiding-the-last-current-tab-selects-the-one-before")
        << "+p0 +p1 +p2 =2 hide:2" << "p0+ c0 p0- p2+ c2 p2- p1+ c1" << 1 << "p1";
    QTest::newRow("hiding-the-current-tab-west") << "west +p0 +p1 hide:0" << "p0+ c0 p0- p1+ c1" << 1 << "p1";
    QTest::newRow("hiding-a-plain-current-widget") << "+q +p0 hide:0" << "c0 p0+ c1" << 1 << "p0";
    // Hiding tab 1 changes nothing because it is not current. Hiding tab 0 then leaves no
    // candidate: the index stays 0 and p0 is not told false, but its page disappears. The "=0"
    // step adds one more c0 and must not bring the page back.
    QTest::newRow("no-visible-tab-left-leaves-the-area-empty")
        << "+p0 +p1 hide:1 hide:0 =0" << "p0+ c0 c0" << 0 << "";
    // The hidden tab never stopped being current, so its page returns without any new entry in the
    // journal.
    QTest::newRow("showing-the-hidden-current-tab-shows-its-page")
        << "+p0 +p1 hide:1 hide:0 show:0" << "p0+ c0" << 0 << "p0";
    QTest::newRow("visibility-outside-the-tabs-changes-nothing")
        << "+p0 +p1 hide:-1 hide:2 show:5" << "p0+ c0" << 0 << "p0";
}

void tst_xqTabWidget::selection()
{
    QFETCH(QString, steps);
    QFETCH(QString, journal);
    QFETCH(int, current);
    QFETCH(QString, area);

    tTabSet set;
    set.run(steps);
    QCOMPARE(set.journal(), journal);
    QCOMPARE(set.tabs().currentIndex(), current);
    // The widget, the bar, the horizontal form and the list must name the same tab, whichever form
    // is on screen.
    QCOMPARE(set.tabs().tabBar()->currentIndex(), current);
    QCOMPARE(set.horizontal()->currentIndex(), current);
    QCOMPARE(set.list()->currentRow(), current);
    QCOMPARE(set.pagesInArea(), area);
    for (int k = 0; k < set.tabs().count(); ++k) {
        QWidget* page = set.tabs().widget(k);
        if (auto* xPage = qobject_cast<xqWidget*>(page))
            QCOMPARE(xPage->isCurrentWidget(), k == current);
        // The current page is left out because it may rightly be invisible when its own tab is
        // hidden; the area text decides that case.
        if (k != current)
            QVERIFY2(!page->isVisible(), qPrintable(QStringLiteral("page %1 shown").arg(k)));
    }
}

void tst_xqTabWidget::aPageSelectingAnotherTabWins()
{
    tTabSet set;
    set.run(QStringLiteral("+p0 +p1 +p2"));
    auto* redirecting = qobject_cast<xqWidget*>(set.page(QStringLiteral("p1")));
    // This handler is connected after the journal's own, so "p1+" is written before the
    // redirection starts.
    QObject::connect(redirecting, &xqWidget::signal_TabSelectedChange, &set.tabs(), [&set](bool on) {
        // The page also hears false when it is left, and must not redirect a second time then.
        if (on)
            set.tabs().setCurrentIndex(2);
    });
    set.run(QStringLiteral("=1"));
    // The inner selection runs to its end inside the outer one, giving "p1- p2+ c2". The outer
    // call then has to notice that it was overtaken: no c1 follows.
    QCOMPARE(set.journal(), QStringLiteral("p0+ c0 p0- p1+ p1- p2+ c2"));
    QCOMPARE(set.tabs().currentIndex(), 2);
    QCOMPARE(set.list()->currentRow(), 2);
    QCOMPARE(set.pagesInArea(), QStringLiteral("p2"));
}

void tst_xqTabWidget::aTabWidgetIsAPageToo()
{
    xqTabWidget outer;
    auto* first = new xqWidget;
    auto* inner = new xqTabWidget;
    outer.addTab(first, QStringLiteral("First"));
    outer.addTab(inner, QStringLiteral("Inner"));
    // The spy starts after both adds, so the single signal counted next comes from the selection
    // alone.
    QSignalSpy told(inner, &xqWidget::signal_TabSelectedChange);
    outer.setCurrentIndex(1);
    QCOMPARE(told.count(), 1);
    QVERIFY(inner->isCurrentWidget());
    inner->setCurrentWidget(false); // the page's own flag, beside setCurrentWidget(QWidget*)
    QCOMPARE(told.count(), 2);
}

void tst_xqTabWidget::badPagesChangeNothing()
{
    xqTabWidget tabs;
    auto* page = new xqWidget;
    QCOMPARE(tabs.addTab(nullptr, QStringLiteral("Null")), -1);
    QCOMPARE(tabs.addTab(page, QStringLiteral("Page")), 0);
    // A page can have one tab only; the second add is refused with -1 and the first tab stays.
    QCOMPARE(tabs.addTab(page, QStringLiteral("Again")), -1);
    QCOMPARE(tabs.count(), 1);
    QCOMPARE(tabs.tabBar()->count(), 1);
    QCOMPARE(tabs.widget(1), nullptr);
    QCOMPARE(tabs.widget(-1), nullptr);
    QCOMPARE(tabs.indexOf(nullptr), -1);
}

// The items column lists the tab widget's own layout from first to last; listForm says whether the
// bar shows its list or its horizontal form.
void tst_xqTabWidget::layout_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("separate");
    QTest::addColumn<QString>("items");
    QTest::addColumn<bool>("listForm");

    QTest::newRow("north") << int(QTabWidget::North) << false << "bar pages" << false;
    QTest::newRow("south") << int(QTabWidget::South) << false << "pages bar" << false;
    QTest::newRow("west") << int(QTabWidget::West) << false << "bar line pages" << true;
    QTest::newRow("east") << int(QTabWidget::East) << false << "pages line bar" << true;
    QTest::newRow("separate-north") << int(QTabWidget::North) << true << "pages" << false;
    // A separate bar still turns into a list, but neither it nor the line enters the tab widget's
    // layout.
    QTest::newRow("separate-west-switches-only-the-form") << int(QTabWidget::West) << true << "pages" << true;
}

void tst_xqTabWidget::layout()
{
    QFETCH(int, position);
    QFETCH(bool, separate);
    QFETCH(QString, items);
    QFETCH(bool, listForm);

    QWidget host;
    auto* outside = new QVBoxLayout(&host);
    auto* tabs = new xqTabWidget;
    outside->addWidget(tabs);
    tabs->addTab(new xqWidget, QStringLiteral("One"));
    if (separate) {
        // The bar is taken out of the tab widget first and then given a place in the host's
        // layout, where it must stay visible through the position changes.
        tabs->setTabBarSeparate(true);
        outside->addWidget(tabs->tabBar());
    }
    // From another position first: the layout is built anew each time.
    tabs->setTabPosition(QTabWidget::East);
    tabs->setTabPosition(QTabWidget::North);
    tabs->setTabPosition(QTabWidget::TabPosition(position));
    // isVisible() is true only when all parents are shown too, so the host must be shown before
    // the checks.
    host.show();

    auto* line = tabs->findChild<QFrame*>(QStringLiteral("line"));
    QWidget* pages = tabs->findChild<QStackedWidget*>()->parentWidget();
    QStringList seen;
    for (int i = 0; i < tabs->layout()->count(); ++i) {
        QWidget* w = tabs->layout()->itemAt(i)->widget();
        // Whatever is not one of the three known widgets becomes "?", so a stray item makes the
        // comparison fail.
        seen << (w == tabs->tabBar() ? QStringLiteral("bar") : w == line ? QStringLiteral("line")
                                                             : w == pages ? QStringLiteral("pages")
                                                                          : QStringLiteral("?"));
    }
    QCOMPARE(seen.join(QLatin1Char(' ')), items);
    QCOMPARE(line->isVisible(), items.contains(QLatin1String("line")));
    QCOMPARE(line->frameShape(), QFrame::VLine);
    QCOMPARE(tabs->tabBar()->findChild<QListWidget*>()->isVisible(), listForm);
    QCOMPARE(tabs->tabBar()->findChild<xqTabBar*>()->isVisible(), !listForm);
    QVERIFY(tabs->tabBar()->isVisible());
}

void tst_xqTabWidget::aHiddenBarStaysHidden()
{
    xqTabWidget tabs;
    tabs.addTab(new xqWidget, QStringLiteral("One"));
    tabs.addTab(new xqWidget, QStringLiteral("Two"));
    tabs.show();
    tabs.tabBar()->hide();
    tabs.setupDisp();
    tabs.setTabVisible(1, false);
    tabs.setTabVisible(1, true);
    // isHidden() reports an explicit hide, so this fails if setupDisp() or a change of tab
    // visibility shows the bar again.
    QVERIFY(tabs.tabBar()->isHidden());
}

void tst_xqTabWidget::tabIconByPage()
{
    xqTabWidget tabs;
    auto* one = new xqWidget;
    auto* two = new xqWidget;
    QWidget never;
    tabs.addTab(one, QStringLiteral("One"));
    tabs.addTab(two, QStringLiteral("Two"));
    auto* list = tabs.tabBar()->findChild<QListWidget*>();
    // Copies of an icon share one cache key, so comparing keys tells whether an item holds this
    // very icon or kept its earlier one.
    const qint64 before = list->item(0)->icon().cacheKey();

    QPixmap red(16, 16);
    red.fill(Qt::red);
    const QIcon icon(red);
    tabs.setTabIcon(two, icon);
    // Neither a page that was never added nor a null page has a tab, so both calls must leave the
    // first item's icon as it was.
    tabs.setTabIcon(&never, icon);
    tabs.setTabIcon(nullptr, icon);
    QCOMPARE(list->item(1)->icon().cacheKey(), icon.cacheKey());
    QCOMPARE(list->item(0)->icon().cacheKey(), before);
}

void tst_xqTabWidget::rules_data()
{
    xRuleText::addThemeRows();
}

void tst_xqTabWidget::rules()
{
    QFETCH(int, theme);
    using namespace xRuleText;
    // One text serves every theme row, because all colours here are fixed values.
    const QString expected =
        rule(QStringLiteral("QTabWidget"), {QStringLiteral("border: 1px solid;"), QStringLiteral("padding: 0px;"),
                                            QStringLiteral("margin: 0px;"),
                                            colour(QStringLiteral("border-color"), QColor(0, 0, 0, 255))})
        + rule(QStringLiteral("QTabWidget::pane"),
               {QStringLiteral("border: 1px solid;"), colour(QStringLiteral("border-color"), QColor(166, 202, 240))})
        + rule(QStringLiteral("QTabWidget::tab-bar"),
               {QStringLiteral("padding: 0px;"), QStringLiteral("margin: 0px;"), QStringLiteral("spacing: 0px;"),
                colour(QStringLiteral("border-color"), QColor(255, 0, 0))})
        + rule(QStringLiteral("QTabWidget::left-corner"), {QStringLiteral("padding: 0px;"), QStringLiteral("spacing: 0px;")})
        + rule(QStringLiteral("QTabWidget::right-corner"),
               {colour(QStringLiteral("background-color"), QColor(255, 0, 0)), QStringLiteral("margin-top: 0px;")});
    QCOMPARE(xqStyledWidget::generate(&xqTabWidget::genStyleSheet, xqStyleSheet::xTheme(theme), 9), expected);
}

// Supplies main() with a QApplication, which widgets need. The moc include below it is required
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_xqTabWidget)
#include "tst_xqTabWidget.moc"
