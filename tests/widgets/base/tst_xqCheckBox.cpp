/*
 * Drives a check box from code and with simulated enter and leave events, then compares what it
 * reports with what is expected. The change cases are data rows run through one routine; the
 * repeated set-up and the hover each get a test of their own. Every test builds its own box, so no
 * widget state carries over.
 */
#include "support/xCursorStack.h"
#include "widgets/base/xqCheckBox.h"

#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>

Q_DECLARE_METATYPE(Qt::CheckState)

// The check box: its previous state, its typed state signal and its hover.
class tst_xqCheckBox : public QObject
{
    Q_OBJECT
private slots:
    // Runs before the tests so that the signal spies can record the enum argument.
    void initTestCase() { qRegisterMetaType<Qt::CheckState>(); }
    void changes_data();
    void changes();
    void initAgainAddsNoSecondLink();
    void hoverOfADisabledBox();
};

void tst_xqCheckBox::changes_data()
{
    QTest::addColumn<QList<int>>("states"); // set one after the other after storing unchecked
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QList<int>>("signalled");
    QTest::newRow("checked") << QList<int>{2} << true << QList<int>{2};
    // Signals follow each step while the changed flag compares only the end with the stored state:
    // 0 to 2 to 0 signals twice yet counts as unchanged.
    QTest::newRow("toggled-twice") << QList<int>{2, 0} << false << QList<int>{2, 0};
    QTest::newRow("partial-counts-as-checked") << QList<int>{1} << true << QList<int>{1};
    QTest::newRow("partial-then-checked") << QList<int>{1, 2} << true << QList<int>{1, 2};
    QTest::newRow("same-state-no-signal") << QList<int>{0} << false << QList<int>{};
}

void tst_xqCheckBox::changes()
{
    QFETCH(QList<int>, states);
    QFETCH(bool, changed);
    QFETCH(QList<int>, signalled);
    xqCheckBox box;
    box.setTristate(true);
    box.updatePreviousData();
    // Attached after the state is stored, so it records only what the loop below causes.
    QSignalSpy spy(&box, &xqCheckBox::checkStateChanged);
    for (int s : states)
        box.setCheckState(Qt::CheckState(s)); // the program's changes signal like the user's
    QCOMPARE(box.isChanged(), changed);
    QList<int> got;
    for (const QList<QVariant>& args : spy)
        got << int(args.at(0).value<Qt::CheckState>());
    QCOMPARE(got, signalled);
}

// A second link would make the single click arrive twice, giving a count of 2.
void tst_xqCheckBox::initAgainAddsNoSecondLink()
{
    xqCheckBox box;
    box.init();
    box.init();
    QSignalSpy spy(&box, &xqCheckBox::checkStateChanged);
    box.click();
    QCOMPARE(spy.size(), 1);
}

void tst_xqCheckBox::hoverOfADisabledBox()
{
    xqCheckBox box;
    box.setToolTip(QStringLiteral("Send alarms"));
    box.show();
    QSignalSpy hovered(&box, &xqCheckBox::hovered);
    box.setEnabled(false);
    xCursorStack::sendEnter(&box);
    QCOMPARE(QToolTip::text(), QStringLiteral("Send alarms")); // the tip shows
    xCursorStack::sendLeave(&box);
    QCOMPARE(hovered.size(), 0); // but no hover is reported
    box.setEnabled(true);
    xCursorStack::sendEnter(&box);
    xCursorStack::sendLeave(&box);
    // Enter and leave report once each; the disabled pass added none.
    QCOMPARE(hovered.size(), 2);
    // The tool tip is shared by the whole application, so it is cleared here.
    QToolTip::hideText();
}

QTEST_MAIN(tst_xqCheckBox)
#include "tst_xqCheckBox.moc"
