/*
 * Puts a real xqGroupBox through toggles, enter and leave events and mouse clicks, then checks
 * what shows from outside: parents, visibility, signals, properties and the stack of override
 * cursors. A slot whose name ends in _data fills a table, and the slot it is named after runs once
 * for each row. The boxes are local to each test, but the cursor stack belongs to the whole
 * application. cleanup() therefore takes it down after every row, because several rows end with a
 * busy cursor still pushed and the next row must not find it.
 */
#include "support/xCursorStack.h"
#include "widgets/base/xqWidget.h"
#include "widgets/base/xqWidgetGroup.h"
#include "widgets/views/xqGroupBox.h"

#include <QLabel>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// A foldable box holding three labels in its layout.
struct tFoldable
{
    // The layout and its labels are in place before setFoldable(true), so the box has content to
    // take over from the start.
    tFoldable()
    {
        auto* layout = new QVBoxLayout(&box);
        for (const char* name : {"first", "second", "third"}) {
            auto* label = new QLabel(QLatin1String(name), &box);
            label->setObjectName(QLatin1String(name));
            layout->addWidget(label);
            labels << label;
        }
        box.setFoldable(true);
        box.show();
    }
    // Reads the layout of the content widget, not of the box, so the names appear only once the
    // content has moved there. Without a layout the result is an empty list, which fails a
    // comparison instead of crashing.
    QStringList order() const
    {
        QStringList names;
        QLayout* layout = box.contentWidget()->layout();
        for (int i = 0; layout && i < layout->count(); ++i)
            if (QWidget* w = layout->itemAt(i)->widget())
                names << w->objectName();
        return names;
    }
    xqGroupBox box;
    // Borrowed pointers: the labels are children in the box's widget tree and are deleted with it.
    QList<QLabel*> labels;
};
} // namespace

// The group box: folding its content, its tile hover, its click, its cursor,
// and that change tracking never counts it.
class tst_xqGroupBox : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { xCursorStack::take(); }

    void foldingMovesTheContentOnce();
    void boxWithoutLayoutKeepsItsChildren();
    void checkableButNotFoldable();
    void tileHover_data();
    void tileHover();
    void clickableCursor_data();
    void clickableCursor();
    void releaseSignalsOnlyWhenClickable();
    void neverCountsAsChanged();
};

void tst_xqGroupBox::foldingMovesTheContentOnce()
{
    tFoldable f;
    // Nothing called setCheckable(), so this shows that setFoldable(true) turns it on.
    QVERIFY(f.box.isCheckable());
    QVERIFY(f.box.isChecked()); // expanded
    QSignalSpy state(&f.box, &xqGroupBox::stateChangeds);
    f.box.setChecked(false);
    QCOMPARE(f.order(), (QStringList{"first", "second", "third"}));
    // The labels now hang under the content widget, so hiding that one widget hides all three.
    for (QLabel* label : f.labels)
        QCOMPARE(label->parentWidget(), f.box.contentWidget());
    QVERIFY(!f.box.contentWidget()->isVisible());
    QVERIFY(!f.labels[0]->isVisible());
    f.box.setChecked(true);
    QVERIFY(f.labels[0]->isVisible());
    QCOMPARE(f.order(), (QStringList{"first", "second", "third"}));
    QCOMPARE(state.size(), 2);
    // The argument is 0 for the fold and for the unfold alike, so a receiver cannot tell the
    // direction from it.
    for (const QList<QVariant>& args : state)
        QCOMPARE(args.at(0).toInt(), 0);
}

// Without a layout there is nothing to move: the children stay where they
// are, shown, whatever the box's state; toggling again never loops.
void tst_xqGroupBox::boxWithoutLayoutKeepsItsChildren()
{
    xqGroupBox box;
    auto* child = new QLabel(QStringLiteral("free"), &box);
    box.setFoldable(true);
    box.show();
    // The box starts checked, so each of the five values is a real change. The last one leaves it
    // unchecked, which makes the later setChecked(true) a toggle too.
    for (bool checked : {false, true, false, true, false}) {
        box.setChecked(checked);
        QCOMPARE(child->parentWidget(), &box);
        QVERIFY(child->isVisible());
        QVERIFY(!box.contentWidget()->isVisible());
    }
    // A layout set later is adopted at the next toggle.
    auto* layout = new QVBoxLayout(&box);
    // The child already belongs to the box, so adding it to the layout does not move it; only the
    // toggle below does.
    layout->addWidget(child);
    box.setChecked(true);
    QCOMPARE(child->parentWidget(), box.contentWidget());
    QVERIFY(child->isVisible());
}

// Being checkable alone must not move anything: the toggle is still signalled, but the child and
// the layout stay with the box.
void tst_xqGroupBox::checkableButNotFoldable()
{
    xqGroupBox box;
    auto* layout = new QVBoxLayout(&box);
    auto* child = new QLabel(QStringLiteral("stays"), &box);
    layout->addWidget(child);
    box.setCheckable(true);
    box.show();
    QSignalSpy state(&box, &xqGroupBox::stateChangeds);
    box.setChecked(false);
    QCOMPARE(state.size(), 1);
    QCOMPARE(child->parentWidget(), &box);
    QCOMPARE(box.layout(), layout);
    box.setFoldable(false); // a checkable box stays checkable
    QVERIFY(box.isCheckable());
}

// Only 1 and 4 change under the pointer, to 2 and 5; 6 and 7 look the same. The invalid QVariant
// stands for a box whose property was never set.
void tst_xqGroupBox::tileHover_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("hovered"); // the property while the pointer is over it
    QTest::newRow("home-tile") << QVariant(1) << QVariant(2);
    QTest::newRow("gnss-tile") << QVariant(4) << QVariant(5);
    QTest::newRow("wifi-selected") << QVariant(6) << QVariant(6);
    QTest::newRow("wifi-unselected") << QVariant(7) << QVariant(7);
    QTest::newRow("none") << QVariant() << QVariant();
}

void tst_xqGroupBox::tileHover()
{
    QFETCH(QVariant, value);
    QFETCH(QVariant, hovered);
    xqGroupBox box;
    if (value.isValid())
        box.setTheProperty(value);
    const QByteArray name = xqGroupBox::m_PropertyName.toUtf8();
    xCursorStack::sendEnter(&box);
    // The hover value is visible only in the Qt property that style rules read, while
    // theProperty() goes on reporting the value that was set.
    QCOMPARE(box.property(name), hovered);
    QCOMPARE(box.theProperty(), value); // its own value is kept
    xCursorStack::sendLeave(&box);
    QCOMPARE(box.property(name), value);
}

void tst_xqGroupBox::clickableCursor_data()
{
    // Steps: "busy+" another part pushes a busy cursor; "enter"/"leave";
    // "click:0/1" sets the clickable flag.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("whileOver"); // top of the stack after the steps before "leave"
    QTest::addColumn<QStringList>("after");
    QTest::newRow("clickable") << QStringList{"click:1", "enter", "leave"} << "hand" << QStringList{};
    QTest::newRow("not-clickable-busy-stays") << QStringList{"busy+", "enter", "leave"} << "busy"
                                              << QStringList{"busy"};
    QTest::newRow("clickable-busy-stays") << QStringList{"busy+", "click:1", "enter", "leave"} << "hand"
                                          << QStringList{"busy"};
    // The box is not clickable at "enter", so it pushes nothing. "leave" must then pop nothing, or
    // it would remove the other part's busy cursor.
    QTest::newRow("made-clickable-while-over") << QStringList{"busy+", "enter", "click:1", "leave"} << "busy"
                                               << QStringList{"busy"};
    // The hand goes on at "enter" and stays when the flag is cleared. "leave" must still pop it,
    // taking the stack from hand, busy to busy.
    QTest::newRow("made-unclickable-while-over") << QStringList{"busy+", "click:1", "enter", "click:0", "leave"}
                                                 << "hand" << QStringList{"busy"};
}

void tst_xqGroupBox::clickableCursor()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, whileOver);
    QFETCH(QStringList, after);
    xqGroupBox box;
    for (const QString& step : steps) {
        if (step == QLatin1String("busy+")) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        } else if (step == QLatin1String("enter")) {
            xCursorStack::sendEnter(&box);
        } else if (step == QLatin1String("leave")) {
            // Index 0 is the top of the stack. value(0) gives an empty string for an empty stack,
            // so a missing cursor is a failed comparison and not an out-of-range access.
            QCOMPARE(xCursorStack::peek().value(0), whileOver);
            xCursorStack::sendLeave(&box);
        } else {
            box.setClickable(step.endsWith(QLatin1Char('1')));
        }
    }
    QCOMPARE(xCursorStack::peek(), after);
}

void tst_xqGroupBox::releaseSignalsOnlyWhenClickable()
{
    xqGroupBox box;
    box.resize(100, 60);
    box.show();
    QSignalSpy released(&box, &xqGroupBox::single_MouseRelease);
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(50, 40));
    QCOMPARE(released.size(), 0);
    box.setClickable(true);
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(50, 40));
    // The same click at the same point now counts once, so the flag alone made the difference, and
    // the earlier click was dropped, not delivered late.
    QCOMPARE(released.size(), 1);
}

void tst_xqGroupBox::neverCountsAsChanged()
{
    xqWidget page;
    auto* box = new xqGroupBox(&page);
    box->setFoldable(true);
    QWidget noPage;
    new xqGroupBox(&noPage); // registers nowhere
    QCOMPARE(page.widgetGroup()->widgets().size(), 1);
    // Takes the current state as the baseline, so the toggle and the property change that follow
    // are the only differences isChanged() could report.
    page.widgetGroup()->updatePreviousData();
    box->setChecked(false);
    box->setTheProperty(6);
    QVERIFY(!page.widgetGroup()->isChanged());
}

QTEST_MAIN(tst_xqGroupBox)
#include "tst_xqGroupBox.moc"
