/*
 * Checks item views by what can be measured from outside: column widths, focus and selection after
 * mouse events, regions of paint events, pixels of grabs and the exact style text. Tests that
 * depend on sight or focus show the view and wait for its window before they act. The theme and
 * the font size are state shared by all tests; the theme is reset after each run, while the font
 * size is put back by the test that changes it.
 */
#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStyledWidget.h"
#include "widgets/views/xqTableView.h"
#include "widgets/views/xqTreeView.h"
#include "widgets/views/xqTreeWidget.h"
#include "xRuleText.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QtTest>

// Item views: the table's own model, focus release and repaints of changed
// cells, the tree widget's colours, and the table and tree rules.
class tst_xqTableView : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after every test function and every data row, so a theme set in one of
    // them cannot colour the next.
    void cleanup() { xqStyleSheet::setTheme(xqStyleSheet::xTheme_None); }
    void ownModelAndFont();
    void fitWidths_data();
    void fitWidths();
    void pressOnEmptySpace_data();
    void pressOnEmptySpace();
    void columnsFitWhenShown();
    void changedCellsRepaintWhatIsInSight_data();
    void changedCellsRepaintWhatIsInSight();
    void treeWidgetIsWhiteOnBlack_data();
    void treeWidgetIsWhiteOnBlack();
    void menuRulesOnlyForValue1_data();
    void menuRulesOnlyForValue1();
    void rules_data();
    void rules();
};

// A minimum of 0 marks a hidden column. In the first row the minimums add up to 160, so 200 leaves
// 40 for three columns: 13 each, and the one pixel over goes to the first, giving 64, 93 and 43.
void tst_xqTableView::fitWidths_data()
{
    QTest::addColumn<QVector<int>>("minimums");
    QTest::addColumn<int>("available");
    QTest::addColumn<QVector<int>>("widths");
    QTest::newRow("room-left-shared-evenly") << QVector<int>{50, 80, 30} << 200 << QVector<int>{64, 93, 43};
    // Two pixels are left for three columns, so the equal share is 0 and the first two columns get
    // one pixel each.
    QTest::newRow("odd-pixels-to-the-first") << QVector<int>{50, 80, 30} << 162 << QVector<int>{51, 81, 30};
    QTest::newRow("exactly-enough") << QVector<int>{50, 80, 30} << 160 << QVector<int>{50, 80, 30};
    QTest::newRow("too-narrow-keeps-the-titles") << QVector<int>{50, 80, 30} << 100 << QVector<int>{50, 80, 30};
    // The 20 pixels left go to the two shown columns, 10 each; the zeros neither receive a share
    // nor count as sharers.
    QTest::newRow("hidden-columns-stay-hidden") << QVector<int>{0, 40, 0, 40} << 100 << QVector<int>{0, 50, 0, 50};
    // With no column to share among, the free 100 pixels must stay unused and the widths remain 0.
    QTest::newRow("nothing-shown") << QVector<int>{0, 0} << 100 << QVector<int>{0, 0};
}

// Columns never narrower than their titles: the room left is shared, a
// narrower table keeps them whole (and scrolls).
void tst_xqTableView::fitWidths()
{
    QFETCH(QVector<int>, minimums);
    QFETCH(int, available);
    QFETCH(QVector<int>, widths);
    // The calculation is a static function of its arguments, so it can be tested without building
    // a table.
    QCOMPARE(xqTableView::fitWidths(minimums, available), widths);
}

void tst_xqTableView::ownModelAndFont()
{
    xqStyleSheet::setTheFontSize(12);
    // Created on the heap because the test deletes it halfway to see what happens to the model.
    auto* table = new xqTableView;
    // A QPointer turns null when its object is destroyed, so it can still be asked after the table
    // is gone.
    QPointer<QAbstractItemModel> model = table->model();
    QVERIFY(qobject_cast<QStandardItemModel*>(model));
    // Being a child of the table is what makes the model die with it, as the last check confirms.
    QCOMPARE(model->parent(), table);
    QCOMPARE(model->rowCount(), 0);
    QCOMPARE(table->font().family(), QStringLiteral("Arial"));
    QCOMPARE(table->font().pointSize(), 12);
    xqTreeWidget tree;
    QCOMPARE(tree.font().pointSize(), 12);
    // The size is shared and cleanup() does not touch it, so it is set to 9 here for the tests
    // that follow.
    xqStyleSheet::setTheFontSize(9);
    delete table;
    QVERIFY(!model);
}

void tst_xqTableView::pressOnEmptySpace_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("keepsFocus");
    QTest::addColumn<bool>("keepsSelection");
    QTest::newRow("on-a-cell") << "cell" << true << true;
    QTest::newRow("below-the-last-row") << "below" << false << false;
    QTest::newRow("right-of-the-last-column") << "right" << false << false;
}

void tst_xqTableView::pressOnEmptySpace()
{
    QFETCH(QString, where);
    QFETCH(bool, keepsFocus);
    QFETCH(bool, keepsSelection);

    xqTableView table;
    auto* model = qobject_cast<QStandardItemModel*>(table.model());
    // Two rows and two columns leave free space below and to the right in a 400 by 300 table,
    // which the two empty-space cases need.
    model->setRowCount(2);
    model->setColumnCount(2);
    table.resize(400, 300);
    table.show();
    // A widget gets keyboard focus only in an active window, so hasFocus() would be false without
    // this wait.
    QVERIFY(QTest::qWaitForWindowActive(&table));
    table.selectRow(1);
    table.setFocus();
    QVERIFY(table.hasFocus());

    const QRect last = table.visualRect(model->index(1, 1));
    // The cell case presses inside the selected row 1, so its selection should survive. The other
    // two points lie 20 pixels past the bottom or right edge of the last cell.
    const QPoint at = where == QLatin1String("cell")    ? table.visualRect(model->index(1, 0)).center()
                      : where == QLatin1String("below") ? QPoint(last.center().x(), last.bottom() + 20)
                                                        : QPoint(last.right() + 20, last.center().y());
    // Item views take mouse events on their viewport; the position is in viewport coordinates, as
    // visualRect() returns it.
    QTest::mousePress(table.viewport(), Qt::LeftButton, {}, at);
    // Checked between press and release, because the focus must already be gone after the press.
    QCOMPARE(table.hasFocus(), keepsFocus);
    // A press the base handling saw on empty space lets the release clear
    // the selection.
    QTest::mouseRelease(table.viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(table.selectionModel()->hasSelection(), keepsSelection);
}

// Rows that arrive while the table is out of sight are measured once it is
// shown; then rows arriving in sight are, those below it are not (the rows in
// sight stay the same).
void tst_xqTableView::columnsFitWhenShown()
{
    xqTableView table;
    auto* model = qobject_cast<QStandardItemModel*>(table.model());
    model->setColumnCount(2);
    table.setColumnsFitTitles(true);
    table.resize(300, 200);
    const int before = table.columnWidth(0);
    // Width of n letters W in the table's font. A cell also needs margins, so the checks ask for
    // at least this width and not for an exact one.
    const auto wide = [&](int n) { return table.fontMetrics().horizontalAdvance(QString(n, QLatin1Char('W'))); };
    model->appendRow({new QStandardItem(QString(60, QLatin1Char('W'))), new QStandardItem(QStringLiteral("x"))});
    // The table is not shown yet, so even a text of 60 letters must leave the width alone.
    QCOMPARE(table.columnWidth(0), before);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QVERIFY(table.columnWidth(0) >= wide(60));
    model->appendRow({new QStandardItem(QString(90, QLatin1Char('W'))), new QStandardItem(QStringLiteral("x"))});
    // No event loop runs between the insertion and this check, so the column has to be widened
    // during the append itself.
    QVERIFY(table.columnWidth(0) >= wide(90));

    // Fifty short rows are more than a table 200 pixels high can show, so the next appended row
    // lands out of sight.
    for (int i = 0; i < 50; ++i)
        model->appendRow({new QStandardItem(QStringLiteral("w")), new QStandardItem(QStringLiteral("x"))});
    const int filled = table.columnWidth(0);
    // rowAt() returns -1 below the last row, so this proves that no free space is left at the
    // bottom.
    QVERIFY(table.rowAt(table.viewport()->height() - 1) >= 0); // the rows fill the view
    model->appendRow({new QStandardItem(QString(150, QLatin1Char('W'))), new QStandardItem(QStringLiteral("x"))});
    // The 150-letter row lies below the visible part and must not be measured.
    QCOMPARE(table.columnWidth(0), filled);
    // Row 0 is in sight because the table was never scrolled, so this 120-letter row has to widen
    // the column.
    model->insertRow(0, {new QStandardItem(QString(120, QLatin1Char('W'))), new QStandardItem(QStringLiteral("x"))});
    QVERIFY(table.columnWidth(0) >= wide(120));
}

// Top, bottom and column describe the change that is announced; the last column describes the part
// expected to be painted. "last" stands for the last row in sight, which depends on the row height
// and is found at run time.
void tst_xqTableView::changedCellsRepaintWhatIsInSight_data()
{
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("column"); // -1: every column
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QString>("repainted"); // "none", "rows a-b", "column c rows a-b", "all"
    QTest::newRow("rows-out-of-sight") << 500 << 900 << -1 << false << "none";
    QTest::newRow("rows-in-sight") << 2 << 4 << -1 << false << "rows 2-4";
    QTest::newRow("rows-from-sight-on") << 3 << 900 << -1 << false << "rows 3-last";
    QTest::newRow("one-column-of-every-row") << 0 << 999 << 1 << false << "column 1 rows 0-last";
    // Column 2 is hidden by the test, so a change in it has nothing to paint even though its rows
    // are in sight.
    QTest::newRow("hidden-column") << 0 << 999 << 2 << false << "none";
    // The same rows out of sight as in the first case, but with edit triggers set the whole
    // viewport is repainted.
    QTest::newRow("editable-goes-qts-way") << 500 << 900 << -1 << true << "all";
}

// A change of many cells repaints the rows of it in sight, not the table.
void tst_xqTableView::changedCellsRepaintWhatIsInSight()
{
    QFETCH(int, top);
    QFETCH(int, bottom);
    QFETCH(int, column);
    QFETCH(bool, editable);
    QFETCH(QString, repainted);

    xqTableView table;
    auto* model = qobject_cast<QStandardItemModel*>(table.model());
    model->setRowCount(1000);
    model->setColumnCount(4);
    table.setColumnHidden(2, true);
    table.setEditTriggers(editable ? QAbstractItemView::DoubleClicked : QAbstractItemView::NoEditTriggers);
    table.resize(400, 300);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QRegion painted;
    QRegion marks;
    // Adds the region of each paint event to the region it was given, and returns false so that
    // the widget still paints. Two instances keep the viewport and the header apart.
    struct Spy : QObject
    {
        QRegion& region;
        explicit Spy(QRegion& r) : region(r) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                region += static_cast<QPaintEvent*>(e)->region();
            return false;
        }
    } spy(painted), markSpy(marks);
    // The header is painted in the same pass as the viewport: once it shows a
    // change asked for after another, the viewport's is painted too.
    QWidget* marker = table.verticalHeader()->viewport();
    marker->installEventFilter(&markSpy);
    // Clears the marks, asks the header for an update and runs the event loop until that paint
    // arrives, or gives up after 10 seconds and returns false.
    const auto paintedSoFar = [&] {
        marks = QRegion();
        marker->update();
        return QTest::qWaitFor([&] { return !marks.isEmpty(); }, 10000);
    };
    // Lets paints still pending from showing the window finish before the spy is installed, so
    // that only the announced change is counted.
    QVERIFY(paintedSoFar());
    table.viewport()->installEventFilter(&spy);

    const int last = table.rowAt(table.viewport()->height() - 1);
    // The rows need this range: row 4 must be in sight for "rows 2-4", and row 500 must be out of
    // sight for "none".
    QVERIFY(last > 4 && last < 500);
    // The signal is emitted without changing any data, since only the announced range matters
    // here. Column -1 becomes columns 0 to 3.
    emit model->dataChanged(model->index(top, column < 0 ? 0 : column), model->index(bottom, column < 0 ? 3 : column));
    QVERIFY(paintedSoFar());
    // The full-width strip from the top of row a to the bottom of row b, cut to the viewport
    // because the last row may be only partly in sight.
    const auto rowsRect = [&](int a, int b) {
        const int y = table.rowViewportPosition(a);
        return QRect(0, y, table.viewport()->width(), table.rowViewportPosition(b) + table.rowHeight(b) - y)
            .intersected(table.viewport()->rect());
    };
    // Stays a null rectangle for "none", which equals the bounding rectangle of an empty region.
    QRect want;
    // For "rows 3-last" the part after the blank is "3-last" and the piece before the dash gives
    // 3; the end is then the last row in sight. For "rows 2-4" the piece after the dash gives 4.
    if (repainted == QLatin1String("all"))
        want = table.viewport()->rect();
    else if (repainted.startsWith(QLatin1String("rows")))
        want = rowsRect(repainted.section(' ', 1).section('-', 0, 0).toInt(),
                        repainted.endsWith(QLatin1String("last")) ? last : repainted.section('-', 1).toInt());
    else if (repainted.startsWith(QLatin1String("column"))) {
        want = rowsRect(0, last);
        // setLeft() keeps the right edge and so changes the width; setWidth() therefore has to
        // come second.
        want.setLeft(table.columnViewportPosition(column));
        want.setWidth(table.columnWidth(column));
    }
    // Paint events may come in pieces, so the outer bounds of all of them are compared.
    QCOMPARE(painted.boundingRect(), want);
}

void tst_xqTableView::treeWidgetIsWhiteOnBlack_data()
{
    xRuleText::addThemeRows();
}

void tst_xqTableView::treeWidgetIsWhiteOnBlack()
{
    QFETCH(int, theme);
    xqStyleSheet::setTheme(xqStyleSheet::xTheme(theme));
    xqTreeWidget tree;
    tree.setStyleSheet(xqTreeWidget::genStyleSheet());
    // Without a header the item sits at the very top, where the search below looks at the first 30
    // pixel rows.
    tree.setHeaderHidden(true);
    tree.resize(200, 100);
    // Solid block characters give areas of the full text colour; thin letters might have only
    // blended edge pixels.
    auto* item = new QTreeWidgetItem(&tree, {QStringLiteral("███████")});
    Q_UNUSED(item)
    tree.show();
    const QImage image = tree.grab().toImage();
    // This point lies well below the single item, so it shows the plain background.
    QCOMPARE(image.pixelColor(150, 90).rgb(), QColor(Qt::black).rgb());
    bool white = false;
    for (int x = 0; x < image.width() && !white; ++x)
        for (int y = 0; y < 30 && !white; ++y)
            white = image.pixelColor(x, y).rgb() == QColor(Qt::white).rgb();
    QVERIFY(white);
}

void tst_xqTableView::menuRulesOnlyForValue1_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("menuLook");
    QTest::newRow("no-property") << QVariant() << false;
    QTest::newRow("value-0") << QVariant(int(xqTreeView::xTreeView_None)) << false;
    QTest::newRow("value-1") << QVariant(int(xqTreeView::xTreeView_Menu)) << true;
}

void tst_xqTableView::menuRulesOnlyForValue1()
{
    QFETCH(QVariant, value);
    QFETCH(bool, menuLook);
    xqStyleSheet::setTheme(xqStyleSheet::xTheme_Light);
    QWidget window;
    window.setStyleSheet(xqTreeView::genStyleSheet());
    auto* tree = new xqTreeView(&window);
    tree->resize(200, 100);
    // The model is empty, so the pixel read later shows the background and no item.
    tree->setModel(new QStandardItemModel(tree));
    // An invalid value means that the property is not set at all, which must look the same as
    // value 0.
    if (value.isValid())
        xqStyledWidget::setStyleProperty(tree, xqTreeView::m_PropertyName, value);
    window.show();
    const QColor seen = tree->grab().toImage().pixelColor(100, 80);
    // Works in both directions: with value 1 the menu background must be there, and in the other
    // rows it must not be.
    QCOMPARE(seen.rgb() == xqStyleSheet::getColor(xqStyleSheet::xSC_PAGELIST_BK).rgb(), menuLook);
}

void tst_xqTableView::rules_data()
{
    xRuleText::addThemeRows();
    // The shared helper adds the theme rows; the row without a theme is added here because the
    // table's rules are expected to be empty for it.
    QTest::newRow("none") << int(xqStyleSheet::xTheme_None);
}

void tst_xqTableView::rules()
{
    QFETCH(int, theme);
    using namespace xRuleText;
    // getColor() is given a role but no theme, so the theme has to be set before the expected text
    // is put together.
    xqStyleSheet::setTheme(xqStyleSheet::xTheme(theme));
    // The border lines shared by the header sections and the corner button, kept in the order in
    // which they must appear.
    const QStringList boxed = {QStringLiteral("border-style: none;"), QStringLiteral("border: 1px solid;"),
                               colour(QStringLiteral("border-color"), QColor(128, 128, 128))};
    const QString table =
        rule(QStringLiteral("QTableView"),
             {role(QStringLiteral("background-color"), xqStyleSheet::xSC_TABLE_BK),
              theme == xqStyleSheet::xTheme_Dark ? role(QStringLiteral("color"), xqStyleSheet::xSC_COLOR)
                                                 : colour(QStringLiteral("color"), QColor(100, 100, 100)),
              QStringLiteral("font-family: Calibri;"),
              QStringLiteral("font-size: 10pt;"), QStringLiteral("text-align: center;")})
        + rule(QStringLiteral("QHeaderView"), {role(QStringLiteral("background"), xqStyleSheet::xSC_CONFIG_CONTENT_BK)})
        + rule(QStringLiteral("QHeaderView::section"),
               QStringList{role(QStringLiteral("background"), xqStyleSheet::xSC_CONFIG_CONTENT_BK),
                           role(QStringLiteral("color"), xqStyleSheet::xSC_COLOR_HOVER),
                           QStringLiteral("font-family: Arial;"), QStringLiteral("font-size: 12pt;")}
                   + boxed)
        + rule(QStringLiteral("QTableCornerButton::section"),
               QStringList{role(QStringLiteral("background-color"), xqStyleSheet::xSC_CONFIG_CONTENT_BK)} + boxed);
    QCOMPARE(xqTableView::getStyleSheet(), theme == xqStyleSheet::xTheme_None ? QString() : table);

    const QString S = QStringLiteral("QTreeView[xTreeViewType=\"1\"]");
    // The text colour with alpha 0: the item's background and border are fully transparent until
    // it is selected or hovered.
    QColor clear = xqStyleSheet::getColor(xqStyleSheet::xSC_COLOR);
    clear.setAlpha(0);
    const QString menu =
        rule(S, {role(QStringLiteral("background-color"), xqStyleSheet::xSC_PAGELIST_BK),
                 role(QStringLiteral("selection-background-color"), xqStyleSheet::xSC_BTN_CHECKED_BK)})
        + rule(S + QStringLiteral("::item"),
               {QStringLiteral("height: 47px;"), QStringLiteral("border-left-width: 2px;"),
                QStringLiteral("border-style: solid;"), role(QStringLiteral("color"), xqStyleSheet::xSC_COLOR),
                colour(QStringLiteral("background-color"), clear), colour(QStringLiteral("border-color"), clear)})
        + rule(S + QStringLiteral("::item:selected, ") + S + QStringLiteral("::branch:selected"),
               {role(QStringLiteral("color"), xqStyleSheet::xSC_COLOR_CHECKED),
                role(QStringLiteral("background-color"), xqStyleSheet::xSC_BTN_CHECKED_BK),
                role(QStringLiteral("border-color"), xqStyleSheet::xSC_BORDER_HOVER)})
        + rule(S + QStringLiteral("::item:hover, ") + S + QStringLiteral("::branch:hover"),
               {role(QStringLiteral("background-color"), xqStyleSheet::xSC_BTN_CHECKED_BK),
                role(QStringLiteral("border-color"), xqStyleSheet::xSC_BTN_CHECKED_BK)});
    QCOMPARE(xqTreeView::genStyleSheet_Menu(), menu);
    // The general tree rule comes first and the menu rules follow. Both are expected for every
    // theme, also for none, unlike the table's text.
    QCOMPARE(xqTreeView::genStyleSheet(),
             rule(QStringLiteral("QTreeView"), {QStringLiteral("border: none;"), QStringLiteral("outline: none;"),
                                                QStringLiteral("show-decoration-selected: 1;")})
                 + menu);
    // Black and white are fixed here, so the text is the same in every row, matching the pixels
    // checked in treeWidgetIsWhiteOnBlack().
    QCOMPARE(xqTreeWidget::genStyleSheet(),
             rule(QStringLiteral("QTreeWidget"),
                  {QStringLiteral("border: none;"), QStringLiteral("outline: none;"),
                   QStringLiteral("show-decoration-selected: 1;"),
                   colour(QStringLiteral("background-color"), QColor(0, 0, 0)),
                   colour(QStringLiteral("color"), QColor(255, 255, 255))}));
}

QTEST_MAIN(tst_xqTableView)
#include "tst_xqTableView.moc"
