/*
 * Checks how an xqListWidget sizes itself to its entries, shows its scroll bar under the pointer
 * and builds its style rules. The minimum width is the sum of the scroll bar's hint, the widest
 * entry and 10, so the tests give entries fixed size hints and the bar its own sheet to get exact
 * numbers. A counting delegate stands between the list and its entries to show how many are
 * measured again after a change. The theme is static state of xqStyleSheet, so cleanup() resets it
 * after every row.
 */
#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStyledWidget.h"
#include "widgets/views/xqListWidget.h"
#include "widgets/views/xqScrollBar.h"

#include <QEnterEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QtTest>

namespace {
// Counts the entries the list measures.
class CountingDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The base class returns the item's own size hint when one is set, so counting does not alter
    // the widths.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        ++measured;
        return QStyledItemDelegate::sizeHint(option, index);
    }
    // Mutable because Qt declares sizeHint() const.
    mutable int measured = 0;
};

// Passing the list to the constructor appends the item and gives the list ownership. The explicit
// hint makes the width independent of font and text.
QListWidgetItem* entry(xqListWidget& list, int width)
{
    auto* item = new QListWidgetItem(QStringLiteral("entry"), &list);
    item->setSizeHint(QSize(width, 20));
    return item;
}
} // namespace

// The transparent item list of the vertical tab list and the station list.
class tst_xqListWidget : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { xqStyleSheet::setTheme(xqStyleSheet::xTheme_None); }

    void ownLookIsTransparent();
    void minimumWidthFollowsTheWidestEntry();
    void minimumWidthWithinTheOwnersBounds();
    void fitMeasuresOnlyWhatChanged_data();
    void fitMeasuresOnlyWhatChanged();
    void bothSettersSetTheListViewProperty();
    void scrollBarShowsWhilePointerIsOver_data();
    void scrollBarShowsWhilePointerIsOver();
    void redRules_data();
    void redRules();
};

void tst_xqListWidget::ownLookIsTransparent()
{
    xqListWidget list;
    QCOMPARE(list.styleSheet(), QStringLiteral("QListWidget {background: transparent;border: none;}"));
    QCOMPARE(list.font().family(), QStringLiteral("Arial"));
    QCOMPARE(list.font().pointSize(), xqStyleSheet::getFontSize());
}

// Scroll bar hint (16 under the application's scroll-bar rules) + widest
// entry + 10, after resizeToNormal and after every resize.
void tst_xqListWidget::minimumWidthFollowsTheWidestEntry()
{
    xqListWidget list;
    // The test application has no style sheet of its own, so the bar gets its rules directly; the
    // 16 in the sums below depends on them.
    list.verticalScrollBar()->setStyleSheet(xqScrollBar::genStyleSheet());
    QCOMPARE(list.verticalScrollBar()->sizeHint().width(), 16);
    entry(list, 60);
    entry(list, 100);
    list.resizeToNormal();
    list.show(); // a hidden widget gets its resize events only when shown
    // 16 for the bar + 100 for the widest entry + 10 = 126.
    QCOMPARE(list.minimumWidth(), 126);
    // Clears the earlier result, so the next check passes only if the resize itself sets the
    // minimum again.
    list.setMinimumWidth(0);
    list.resize(300, 200);
    QCOMPARE(list.minimumWidth(), 126);
    entry(list, 150);
    // The width has to differ from 300, since resizing to the current size sends no event.
    list.resize(310, 200);
    QCOMPARE(list.minimumWidth(), 176);
}

// The fit stays within what the owner allows: a fixed width (a folded tab
// list) is kept, a maximum bounds the minimum, an empty list fits its bar.
void tst_xqListWidget::minimumWidthWithinTheOwnersBounds()
{
    xqListWidget list;
    list.verticalScrollBar()->setStyleSheet(xqScrollBar::genStyleSheet());
    list.show();
    list.resizeToNormal();
    // Without entries the widest counts as 0: 16 + 0 + 10 = 26.
    QCOMPARE(list.minimumWidth(), 26);
    entry(list, 100);
    // Sets minimum and maximum to 50. The fit wants 126 but must not raise the minimum, or the
    // list would no longer be fixed.
    list.setFixedWidth(50);
    list.resizeToNormal();
    list.resize(60, 100);
    QCOMPARE(list.minimumWidth(), 50);
    QCOMPARE(list.maximumWidth(), 50);
    list.setMinimumWidth(0);
    list.setMaximumWidth(80);
    list.resizeToNormal();
    // The fit again wants 126, and the maximum of 80 cuts it down.
    QCOMPARE(list.minimumWidth(), 80);
    list.setMaximumWidth(QWIDGETSIZE_MAX);
    list.setMinimumWidth(0);
    // With the bounds lifted, the resize alone brings back the full 126, so the earlier limits
    // left no trace in the fit.
    list.resize(200, 100);
    QCOMPARE(list.minimumWidth(), 126);
}

void tst_xqListWidget::fitMeasuresOnlyWhatChanged_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("measured");
    QTest::addColumn<int>("minimum");
    // Entries 60, 100 and 80 wide: 16 + 100 + 10 before the change.
    QTest::newRow("nothing") << "nothing" << 0 << 126;
    QTest::newRow("wider-added-last") << "append-150" << 1 << 176;
    // widestEntry() measures the new entry before the counter is reset, so the fit finds nothing
    // left to measure.
    QTest::newRow("wider-added-measured-as-it-came") << "append-150-measured" << 0 << 176;
    // Inserting in front shifts the known entries down, but only the new one is measured.
    QTest::newRow("narrower-added-first") << "prepend-40" << 1 << 126;
    // Once the widest shrinks, any other entry may be the widest, so all three are measured: 60,
    // 50 and 80 give 16 + 80 + 10 = 106.
    QTest::newRow("widest-narrowed") << "narrow-widest" << 3 << 106;
    // The same search over the two that remain, 60 and 80.
    QTest::newRow("widest-removed") << "remove-widest" << 2 << 106;
    // A new font or icon size can change every entry, so all are measured again; the fixed hints
    // keep the result at 126.
    QTest::newRow("font") << "font" << 3 << 126;
    QTest::newRow("icon-size") << "icon-size" << 3 << 126;
}

// The fit keeps the widest entry between resizes: a thousand-station list
// must not be measured whole at every resize, yet a narrower or removed
// entry still narrows it.
void tst_xqListWidget::fitMeasuresOnlyWhatChanged()
{
    QFETCH(QString, change);
    QFETCH(int, measured);
    QFETCH(int, minimum);
    xqListWidget list;
    CountingDelegate delegate;
    list.setItemDelegate(&delegate);
    list.verticalScrollBar()->setStyleSheet(xqScrollBar::genStyleSheet());
    entry(list, 60);
    entry(list, 100);
    entry(list, 80);
    list.show();
    list.resizeToNormal();
    QCOMPARE(list.minimumWidth(), 126);

    // Builds the item outside the list, so its size hint is already set when the list learns of
    // the new row. entry() would add it first and change it afterwards.
    const auto added = [](int width) {
        auto* item = new QListWidgetItem(QStringLiteral("entry"));
        item->setSizeHint(QSize(width, 20));
        return item;
    };
    if (change == QLatin1String("append-150")) {
        list.addItem(added(150));
    } else if (change == QLatin1String("append-150-measured")) {
        list.addItem(added(150));
        QCOMPARE(list.widestEntry(), 150);
    } else if (change == QLatin1String("prepend-40")) {
        list.insertItem(0, added(40));
    } else if (change == QLatin1String("narrow-widest")) {
        list.item(1)->setSizeHint(QSize(50, 20));
    } else if (change == QLatin1String("remove-widest")) {
        // takeItem() hands ownership back to the caller, who has to delete the item.
        delete list.takeItem(1);
    } else if (change == QLatin1String("font")) {
        QFont f = list.font();
        f.setPointSize(f.pointSize() + 3);
        list.setFont(f);
    } else if (change == QLatin1String("icon-size")) {
        list.setIconSize(list.iconSize() + QSize(4, 4));
    }
    delegate.measured = 0; // the view may measure for its own layout
    // Any minimum found afterwards comes from this fit and not from the one before the change.
    list.setMinimumWidth(0);
    list.resizeToNormal();
    QCOMPARE(delegate.measured, measured);
    QCOMPARE(list.minimumWidth(), minimum);
}

void tst_xqListWidget::bothSettersSetTheListViewProperty()
{
    xqListWidget a;
    xqListWidget b;
    a.setTheProperty(9);
    b.setPropertyStatus(9);
    QCOMPARE(a.property("xListViewType").toInt(), 9);
    QCOMPARE(b.property("xListViewType").toInt(), 9);
    // On this class setPropertyStatus() writes the list view property in place of xStatus.
    QVERIFY(!b.property("xStatus").isValid());
}

void tst_xqListWidget::scrollBarShowsWhilePointerIsOver_data()
{
    QTest::addColumn<int>("entries");
    QTest::newRow("more-than-it-shows") << 40;
    QTest::newRow("fewer-than-it-shows") << 1;
}

// With few entries Qt hides the bar's container, so only the bar's own flag
// can follow the pointer there.
void tst_xqListWidget::scrollBarShowsWhilePointerIsOver()
{
    QFETCH(int, entries);
    xqListWidget list;
    for (int i = 0; i < entries; ++i)
        entry(list, 50);
    list.resize(200, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QScrollBar* bar = list.verticalScrollBar();
    // Sent by hand, so the result does not depend on where the real pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), list.mapToGlobal(QPoint(5, 5)));
    QEvent leave(QEvent::Leave);
    // The second round shows that the bar comes back after a leave has hidden it.
    for (int round = 0; round < 2; ++round) {
        QApplication::sendEvent(&list, &enter);
        QVERIFY(!bar->isHidden());
        // isVisible() also needs every parent to be shown, which holds only when there is
        // something to scroll; isHidden() reads the bar's own flag.
        if (entries > 1)
            QVERIFY(bar->isVisible());
        QApplication::sendEvent(&list, &leave);
        QVERIFY(bar->isHidden());
    }
}

void tst_xqListWidget::redRules_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("fontSize");
    QTest::newRow("light-9pt") << int(xqStyleSheet::xTheme_Light) << 9;
    QTest::newRow("dark-14pt") << int(xqStyleSheet::xTheme_Dark) << 14;
}

void tst_xqListWidget::redRules()
{
    QFETCH(int, theme);
    QFETCH(int, fontSize);
    // Gives the colour digits without a leading #, which the template below adds.
    const auto c = [theme](int role) { return xqStyleSheet::colorText(xqStyleSheet::getColor(theme, role)); };
    using S = xqStyleSheet;
    // The theme sets the colours and the size sets %2, while the red backgrounds are the same for
    // both rows. The font name is put in last, after the numbered places are filled, so nothing in
    // it can be taken for one.
    const QString expected =
        QStringLiteral("QListView {font-family: \"{MONO}\";font-weight: bold;outline: 0;padding: 0px;margin: 0px;"
                       "border: none;background-color: red;color: #%1;}"
                       "QListView::item {padding-top: 5px;padding-bottom: 5px;padding-left: 4px;padding-right: 0px;"
                       "border-style: solid;border-top-width: 1px;border-bottom-width: 1px;border-right-width: 0px;"
                       "border-left-width: 1px;border-color: transparent;font-size: %2pt;color: #%1;"
                       "background-color: red;}"
                       "QListView::item:selected {background-color: #%3;color: #%4;}"
                       "QListView::item:hover {border-color: #%5;}"
                       "QListView QScrollBar {background-color: red;}")
            .arg(c(S::xSC_COLOR))
            .arg(fontSize)
            .arg(c(S::xSC_BTN_BK), c(S::xSC_HOVER), c(S::xSC_BORDER_HOVER))
            .replace(QStringLiteral("{MONO}"), S::monospacedFont());
    QCOMPARE(xqStyledWidget::generate(&xqListWidget::genStyleSheet, S::xTheme(theme), fontSize), expected);
}

QTEST_MAIN(tst_xqListWidget)
#include "tst_xqListWidget.moc"
