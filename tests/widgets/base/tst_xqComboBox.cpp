/*
 * Drives a combo box whose items carry integer codes as item data, and checks what a page or a
 * user would see of it. Tests build a fresh box, mostly fill it from "text=code" strings through
 * one helper, then compare index, code, item flags, width or popup with the expected values; the
 * slots ending in _data supply the rows. The popup tests open the real list, by showPopup() or by
 * key and mouse events. Theme, font size and override cursor belong to the whole process, so a
 * test that changes them undoes it itself or leaves it to cleanup().
 */
#include "core/ui/xqStyleSheet.h"
#include "support/xCursorStack.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqListView.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

namespace {
// Items as "text=code"; a code "-" leaves the item without data.
void fill(xqComboBox& box, const QStringList& items)
{
    for (const QString& item : items) {
        // Everything after the first '=' is the code, so "South=-1" gives "-1". A text without '='
        // gives an empty code, which toInt() turns into 0.
        const QString code = item.section(QLatin1Char('='), 1);
        // The whole code must be "-" to mean no data; "-1" goes on to toInt() as a negative code.
        if (code == QLatin1String("-"))
            box.addItem(item.section(QLatin1Char('='), 0, 0));
        else
            box.addItem_Int(item.section(QLatin1Char('='), 0, 0), code.toInt());
    }
}
} // namespace

// The choice that carries device codes: finding and selecting by code,
// reading codes and characters, hiding items, width and hover.
class tst_xqComboBox : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this after each test function and each data row, failed ones too. hoverCursor()
    // pushes a wait cursor and never pops it, so it counts on this call.
    void cleanup() { xCursorStack::take(); }

    void selectByCode_data();
    void selectByCode();
    void userChoiceIsAChange();
    void readCodes();
    void itemCharacter_data();
    void itemCharacter();
    void hideAndShowItems();
    void widthOfTheLongestText_data();
    void widthOfTheLongestText();
    void hoverCursor_data();
    void hoverCursor();
    void popupListAndDelegate();
    void sizeFollowsALaterFont();
    void popupTheSameHoweverOpened_data();
    void popupTheSameHoweverOpened();
};

// The test takes item 1 as the unchanged state, then moves to startIndex before it looks for the
// code. "changed" therefore tells whether the box, after the search by code, still differs from
// its last recorded state.
void tst_xqComboBox::selectByCode_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("startIndex");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("found");   // getIndexByValue
    QTest::addColumn<int>("current"); // after setCurrentIndexByValue
    QTest::addColumn<bool>("changed");

    const QStringList three{"Off=0", "Low=2", "High=7"};
    QTest::newRow("present") << three << 0 << 2 << 1 << 1 << false;
    QTest::newRow("absent-changes-nothing") << three << 1 << 9 << -1 << 1 << false;
    // A selection the page made before stays a change when the code is absent.
    QTest::newRow("absent-keeps-a-change") << three << 2 << 9 << -1 << 2 << true;
    // Code 7 sits at 0 and 2, and the recorded state was item 1. The box lands on 0 and yet
    // reports no change, so a code that is found also becomes the new recorded state.
    QTest::newRow("duplicate-takes-the-first") << QStringList{"A=7", "B=3", "C=7"} << 1 << 7 << 0 << 0 << false;
    QTest::newRow("negative-code") << QStringList{"North=1", "South=-1"} << 0 << -1 << 1 << 1 << false;
    QTest::newRow("empty") << QStringList{} << -1 << 0 << -1 << -1 << false;
}

void tst_xqComboBox::selectByCode()
{
    QFETCH(QStringList, items);
    QFETCH(int, startIndex);
    QFETCH(int, code);
    QFETCH(int, found);
    QFETCH(int, current);
    QFETCH(bool, changed);
    xqComboBox box;
    fill(box, items);
    // Three items give min(1, 2) = 1; an empty box gives min(1, -1) = -1, which means no
    // selection.
    box.setCurrentIndex(qMin(1, box.count() - 1));
    // Recorded before the move to startIndex, so that this move counts as a change. In the row
    // "absent-keeps-a-change" the record is 1 and the start is 2, and the failed search leaves
    // that difference standing.
    box.updatePreviousData();
    box.setCurrentIndex(startIndex);
    QCOMPARE(box.getIndexByValue(QVariant(code)), found);
    box.setCurrentIndexByValue(code);
    QCOMPARE(box.currentIndex(), current);
    QCOMPARE(box.isChanged(), changed);
}

// isChanged() compares the current index with the recorded one and does not remember that
// something happened: selecting code 2 records index 1, Down goes to 2 and is a change, Up returns
// to 1 and is none.
void tst_xqComboBox::userChoiceIsAChange()
{
    xqComboBox box;
    fill(box, {"Off=0", "Low=2", "High=7"});
    box.setCurrentIndexByValue(2);
    QVERIFY(!box.isChanged());
    QTest::keyClick(&box, Qt::Key_Down);
    QCOMPARE(box.currentIndex(), 2);
    QVERIFY(box.isChanged());
    QTest::keyClick(&box, Qt::Key_Up);
    QVERIFY(!box.isChanged());
}

// A result of 0 has several causes: an empty box, an index past the end, an item without data, or
// a real code 0. Callers can't tell them apart by the value. A negative index is not treated like
// one past the end, since it falls back to item 0.
void tst_xqComboBox::readCodes()
{
    xqComboBox box;
    QCOMPARE(box.getCurrentItemDataValue(), 0); // empty
    QCOMPARE(xqComboBox::getItemDataValue(&box, 0), 0);
    fill(box, {"A=5", "B=-", "C=9"});
    box.setCurrentIndex(2);
    QCOMPARE(box.getCurrentItemDataValue(), 9);
    QCOMPARE(xqComboBox::getItemDataValue(&box, -3), 5); // a negative index reads item 0
    QCOMPARE(xqComboBox::getItemDataValue(&box, 7), 0);
    box.setCurrentIndex(1);
    QCOMPARE(box.getCurrentItemDataValue(), 0); // no data
    // With index -1 the box holds no choice, but the reading still gives 5, the code of "A", and
    // not 0.
    box.setCurrentIndex(-1);
    QCOMPARE(box.getCurrentItemDataValue(), 5); // none current: item 0
}

void tst_xqComboBox::itemCharacter_data()
{
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<int>("character");
    QTest::newRow("letter") << QVariant(QChar('N')) << int('N');
    // Where char is signed this is -23, elsewhere 233. The test converts the result by the same
    // route, so the row holds on both.
    QTest::newRow("latin-1") << QVariant(QChar(0xE9)) << int(char(0xE9));
    // U+4E2D has no Latin-1 form, so it reads as 0 and is not cut down to its low byte 0x2D, which
    // would be a hyphen.
    QTest::newRow("above-255") << QVariant(QChar(0x4E2D)) << 0;
    QTest::newRow("no-character") << QVariant(QVariantList{1, 2}) << 0;
    QTest::newRow("no-data") << QVariant() << 0;
}

void tst_xqComboBox::itemCharacter()
{
    QFETCH(QVariant, data);
    QFETCH(int, character);
    xqComboBox box;
    QCOMPARE(xqComboBox::getItemData_Char(&box), char(0)); // empty
    // The first item added to an empty QComboBox becomes the current one, so the box now has a
    // choice to read from.
    box.addItem(QStringLiteral("x"), data);
    QCOMPARE(int(xqComboBox::getItemData_Char(&box)), character);
}

// Hiding does two things: it hides the row in the popup's list and clears the item's selectable
// and enabled flags. Disabling clears the same flags but leaves the row visible. Both must leave
// the item's other flags as they were.
void tst_xqComboBox::hideAndShowItems()
{
    xqComboBox box;
    fill(box, {"A=0", "B=1", "C=2", "D=3"});
    auto* items = qobject_cast<QStandardItemModel*>(box.model());
    QVERIFY(items);
    const Qt::ItemFlags usable = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // Taken before the item is touched, to show later that only the two usable flags were cleared.
    const Qt::ItemFlags others = items->item(2)->flags() & ~usable;
    // Hidden before the popup was ever opened: the list it opens on hides it.
    box.setItemShow(2, false);
    box.showPopup();
    auto* list = qobject_cast<xqListView*>(box.view());
    QVERIFY(list);
    QVERIFY(list->isRowHidden(2));
    QCOMPARE(items->item(2)->flags() & usable, Qt::ItemFlags());
    QCOMPARE(items->item(2)->flags() & ~usable, others);
    box.setItemShow(2, true);
    QVERIFY(!list->isRowHidden(2));
    QCOMPARE(items->item(2)->flags() & usable, usable);
    box.setItemEnabled(1, false);
    QVERIFY(!list->isRowHidden(1));
    QCOMPARE(items->item(1)->flags() & usable, Qt::ItemFlags());
    // count() is 4 here, one past the last row 3, and -1 lies before the first.
    box.setItemShow(box.count(), false); // out of range: nothing
    box.setItemEnabled(-1, false);
    // Rows 0 and 3 are the ends next to the two bad indexes. Row 1 is left out because it was
    // disabled above.
    for (int row : {0, 3})
        QCOMPARE(items->item(row)->flags() & usable, usable);
    QCOMPARE(box.view(), list);
    box.hidePopup();
}

// The minimum width grows with the character count of the longest text and with the font size:
// five characters give 50 at size 9 and 75 at size 14. Shorter texts add nothing, and an empty box
// gets 0.
void tst_xqComboBox::widthOfTheLongestText_data()
{
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("minimumWidth");
    QTest::newRow("one-and-five") << 9 << QStringList{"A=0", "ABCDE=1"} << 50;
    QTest::newRow("equal-longest") << 9 << QStringList{"ABCDE=0", "VWXYZ=1"} << 50;
    QTest::newRow("larger-font") << 14 << QStringList{"North=1", "South=-1"} << 75;
    QTest::newRow("empty") << 9 << QStringList{} << 0;
}

void tst_xqComboBox::widthOfTheLongestText()
{
    QFETCH(int, fontSize);
    QFETCH(QStringList, items);
    QFETCH(int, minimumWidth);
    xqStyleSheet::setTheFontSize(fontSize);
    xqComboBox box;
    fill(box, items);
    box.adjustWidth();
    // Put back before the comparison, because a failing QCOMPARE returns at once and the larger
    // size would stay for the tests that follow.
    xqStyleSheet::setTheFontSize(9);
    QCOMPARE(box.minimumWidth(), minimumWidth);
}

void tst_xqComboBox::hoverCursor_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("shown");
    QTest::newRow("enabled-hand") << true << "hand";
    QTest::newRow("disabled-forbidden") << false << "forbidden";
}

void tst_xqComboBox::hoverCursor()
{
    QFETCH(bool, enabled);
    QFETCH(QString, shown);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor); // someone else's, before the hover
    xqComboBox box;
    box.setEnabled(enabled);
    QSignalSpy hovered(&box, &xqComboBox::hovered);
    xCursorStack::sendEnter(&box);
    // The top of the stack comes first: the box's own cursor lies over the wait cursor. Leaving
    // must take off that one only, so "busy" alone remains.
    QCOMPARE(xCursorStack::peek(), (QStringList{shown, "busy"}));
    xCursorStack::sendLeave(&box);
    QCOMPARE(xCursorStack::peek(), QStringList{"busy"});
    // One signal for the enter and one for the leave, on a disabled box too.
    QCOMPARE(hovered.size(), 2);
}

// A font set once the box is built (the theme's size changed) resizes it:
// only the constructor's own fonts leave the popup alone.
void tst_xqComboBox::sizeFollowsALaterFont()
{
    xqComboBox box;
    box.addItem(QStringLiteral("a fairly long entry"));
    // QComboBox keeps its computed size hint, so asking here makes the later call prove that the
    // new font discards it.
    const QSize before = box.sizeHint();
    QFont larger = box.font();
    larger.setPointSize(larger.pointSize() * 2);
    box.setFont(larger);
    QVERIFY2(box.sizeHint().width() > before.width(),
             qPrintable(QStringLiteral("%1 wide, as before").arg(box.sizeHint().width())));
}

// However the user opens the popup of a box on a themed page, and whatever he
// did first on the closed box (a letter typed, a wheel turn, an arrow key),
// it is the popup showPopup() opens on an untouched box: the theme's list,
// framed, with the box's font.
void tst_xqComboBox::popupTheSameHoweverOpened_data()
{
    QTest::addColumn<QString>("first"); // what is done before the popup opens
    QTest::addColumn<QString>("open");  // how it is opened
    QTest::newRow("click") << "" << "click";
    QTest::newRow("f4") << "" << "f4";
    QTest::newRow("letter-then-f4") << "letter" << "f4";
    QTest::newRow("letter-then-click") << "letter" << "click";
    QTest::newRow("wheel-then-alt-down") << "wheel" << "alt-down";
    QTest::newRow("down-then-click") << "down" << "click";
}

// The first box gives the reference popup and the second goes through the row's steps. Both hold
// the same items, share one page and one layout, and so must give popups of equal size and frame.
void tst_xqComboBox::popupTheSameHoweverOpened()
{
    QFETCH(QString, first);
    QFETCH(QString, open);
    xqStyleSheet::setTheme(xqStyleSheet::xTheme_Light);
    // Runs on an early return from a failed check as well. Being declared before the page, it runs
    // after the page is destroyed, so the widgets never see the theme go.
    const auto plain = qScopeGuard([] { xqStyleSheet::setTheme(xqStyleSheet::xTheme_None); });
    QWidget page;
    page.setStyleSheet(xqComboBox::genStyleSheet() + xqListView::genStyleSheet());
    auto* layout = new QHBoxLayout(&page);
    xqComboBox* boxes[2] = {new xqComboBox(&page), new xqComboBox(&page)};
    for (xqComboBox* box : boxes) {
        fill(*box, {"Alpha=0", "Bravo=1", "Charlie=2", "Delta=3"});
        layout->addWidget(box);
    }
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // QComboBox puts its view inside a framed popup container, so the view's parent is the popup
    // itself.
    const auto popupOf = [](xqComboBox* box) { return qobject_cast<QFrame*>(box->view()->parentWidget()); };

    boxes[0]->showPopup();
    QFrame* expected = popupOf(boxes[0]);
    // The popup may need turns of the event loop to appear, so this retries and doesn't check just
    // once.
    QTRY_VERIFY(expected->isVisible());
    QCOMPARE(expected->font().family(), boxes[0]->font().family());
    const QSize expectedSize = expected->size();
    const int expectedFrame = expected->frameWidth();
    boxes[0]->hidePopup();

    xqComboBox* box = boxes[1];
    if (first == QLatin1String("letter")) {
        // QComboBox searches its items by typed letters; the four texts start with different
        // letters, so C can only reach "Charlie" at index 2.
        QTest::keyClick(box, Qt::Key_C);
        QCOMPARE(box->currentIndex(), 2);
    } else if (first == QLatin1String("down")) {
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(box->currentIndex(), 1);
    } else if (first == QLatin1String("wheel")) {
        const QPoint at = box->rect().center();
        // An angle of -120 is one wheel notch towards the user, which moves the choice one item
        // on, from 0 to 1.
        QWheelEvent turn(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(box, &turn);
        QCOMPARE(box->currentIndex(), 1);
    }
    if (open == QLatin1String("click"))
        QTest::mouseClick(box, Qt::LeftButton);
    else if (open == QLatin1String("f4"))
        QTest::keyClick(box, Qt::Key_F4);
    else
        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    QFrame* popup = popupOf(box);
    QTRY_VERIFY(popup->isVisible());
    QVERIFY(qobject_cast<xqListView*>(box->view()));
    QCOMPARE(popup->font().family(), box->font().family());
    QCOMPARE(popup->font().pointSize(), box->font().pointSize());
    QCOMPARE(popup->frameWidth(), expectedFrame);
    QCOMPARE(popup->size(), expectedSize);
    box->hidePopup();
}

// Three checks in one: a delegate set early survives the opening of the popup, a list sizes itself
// to its content, and the delegate gives its own row size.
void tst_xqComboBox::popupListAndDelegate()
{
    xqComboBox box;
    box.addItem(QStringLiteral("one"));
    QCOMPARE(box.maxVisibleItems(), 10);
    // A delegate set before the popup was ever opened draws its items.
    auto* rows = new xqComboBoxItemDelegate(&box);
    box.setItemDelegate(rows);
    box.showPopup(); // the popup the user opens
    QVERIFY(qobject_cast<xqListView*>(box.view()));
    QCOMPARE(box.view()->itemDelegate(), rows);
    box.hidePopup();

    xqListView list;
    // An odd width, set only so that a call that should do nothing can be seen to leave it.
    list.setMinimumWidth(33);
    list.resizeToNormal(); // no model: unchanged
    QCOMPARE(list.minimumWidth(), 33);
    QStandardItemModel model;
    list.setModel(&model);
    list.resizeToNormal(); // no rows: unchanged
    QCOMPARE(list.minimumWidth(), 33);
    model.appendRow(new QStandardItem(QStringLiteral("a fairly long entry")));
    list.resizeToNormal();
    // The width is the column's own hint plus 32 pixels.
    QCOMPARE(list.minimumWidth(), list.sizeHintForColumn(0) + 32);

    xqComboBoxItemDelegate delegate;
    // The long entry doesn't widen the hint: the width stays 1 and the row is 40 high.
    QCOMPARE(delegate.sizeHint(QStyleOptionViewItem(), model.index(0, 0)), QSize(1, 40));
}

// The .moc file is included after the class because a Q_OBJECT class declared in a .cpp file needs
// its generated code in the same unit.
QTEST_MAIN(tst_xqComboBox)
#include "tst_xqComboBox.moc"
