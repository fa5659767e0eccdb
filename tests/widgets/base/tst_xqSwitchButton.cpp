#include "support/xCursorStack.h"
#include "widgets/base/qwLabelSwitchButton.h"
#include "widgets/base/xqLongPress.h"
#include "widgets/base/xqSwitchButton.h"

#include <QSignalSpy>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

Q_DECLARE_METATYPE(Qt::MouseButton)

namespace {
// A switch of the labelled switch's size, painted once so its knob rests.
struct tSwitch
{
    tSwitch()
    {
        widget.setFixedSize(55, 20);
        widget.grab();
    }
    xqSwitchButton widget;
};

// Ticks of the slide until it stops: the knob's offsets after each moving tick.
QList<int> slide(xqSwitchButton& s, int atMost = 50)
{
    QList<int> moves;
    while (s.isSliding() && atMost-- > 0) {
        s.updateValue();
        if (s.isSliding())
            moves << s.startX();
    }
    return moves;
}

void press(QWidget& w, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(&w, button, Qt::NoModifier, QPoint(5, 5));
}
} // namespace

// The painted switch (slide, reversal, silent setChecked, colours), the
// labelled switch with its user values and change state, and the long-press
// filter.
class tst_xqSwitchButton : public QObject
{
    Q_OBJECT
private slots:
    void freshSwitchIsOn();
    void slide_data();
    void slide();
    void narrowSwitchStopsSliding();
    void setCheckedIsSilentAndAtOnce();
    void withoutAnimationTheKnobJumps();
    void trackColours();
    void labelledSwitchValues_data();
    void labelledSwitchValues();
    void labelledSwitchUserToggle();
    void labelledSwitchTexts();
    void longPress_data();
    void longPress();
    void secondPressDoesNotRestartTheHold();
};

void tst_xqSwitchButton::freshSwitchIsOn()
{
    tSwitch s;
    QVERIFY(s.widget.checked());
    QCOMPARE(s.widget.textOn(), QStringLiteral("On"));
    QCOMPARE(s.widget.startX(), 35); // knob at the right
    QVERIFY(!s.widget.isSliding());
}

void tst_xqSwitchButton::slide_data()
{
    // Presses: before the first tick, then after the given number of ticks.
    QTest::addColumn<QList<int>>("pressAfterTicks");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QList<int>>("moves"); // knob offsets after the moving ticks of the last slide
    QTest::addColumn<int>("rest");

    QTest::newRow("off-seven-ticks-and-one") << QList<int>{0} << Qt::LeftButton << false
                                             << QList<int>{30, 25, 20, 15, 10, 5, 0} << 0;
    QTest::newRow("right-button-toggles-too") << QList<int>{0} << Qt::RightButton << false
                                              << QList<int>{30, 25, 20, 15, 10, 5, 0} << 0;
    QTest::newRow("off-and-on-again") << QList<int>{0, 8} << Qt::LeftButton << true
                                      << QList<int>{5, 10, 15, 20, 25, 30, 35} << 35;
    QTest::newRow("reversed-mid-slide") << QList<int>{0, 3} << Qt::LeftButton << true
                                        << QList<int>{25, 30, 35} << 35;
}

void tst_xqSwitchButton::slide()
{
    QFETCH(QList<int>, pressAfterTicks);
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, checked);
    QFETCH(QList<int>, moves);
    QFETCH(int, rest);
    tSwitch s;
    QSignalSpy status(&s.widget, &xqSwitchButton::statusChanged);
    QList<int> lastMoves;
    for (int ticks : pressAfterTicks) {
        for (int i = 0; i < ticks; ++i)
            s.widget.updateValue();
        press(s.widget, button);
        QCOMPARE(s.widget.step(), 5);
        QVERIFY(s.widget.isSliding());
    }
    QCOMPARE(::slide(s.widget), moves); // then one more tick puts it to rest and stops
    QVERIFY(!s.widget.isSliding());
    QCOMPARE(s.widget.startX(), rest);
    QCOMPARE(s.widget.checked(), checked);
    QCOMPARE(status.size(), pressAfterTicks.size());
    QCOMPARE(status.last().at(0).toBool(), checked);
}

// Under 10 px wide the tenth of the width is 0: the knob still moves a pixel
// a tick and comes to rest.
void tst_xqSwitchButton::narrowSwitchStopsSliding()
{
    xqSwitchButton widget;
    widget.setFixedSize(8, 4);
    widget.grab();
    const int on = widget.startX();
    press(widget);
    QCOMPARE(widget.step(), 1);
    const QList<int> moves = ::slide(widget);
    QVERIFY(!widget.isSliding());
    QCOMPARE(moves.size(), on);
    QCOMPARE(widget.startX(), 0);
}

void tst_xqSwitchButton::setCheckedIsSilentAndAtOnce()
{
    tSwitch s;
    QSignalSpy status(&s.widget, &xqSwitchButton::statusChanged);
    s.widget.setChecked(true); // the current state: nothing
    QCOMPARE(s.widget.startX(), 35);
    s.widget.setChecked(false);
    QCOMPARE(s.widget.startX(), 0);
    QVERIFY(!s.widget.isSliding());
    QVERIFY(status.isEmpty());
}

void tst_xqSwitchButton::withoutAnimationTheKnobJumps()
{
    tSwitch s;
    s.widget.setAnimation(false);
    press(s.widget);
    QVERIFY(!s.widget.isSliding());
    QCOMPARE(s.widget.startX(), 0);
    QVERIFY(!s.widget.checked());
}

void tst_xqSwitchButton::trackColours()
{
    tSwitch s;
    const auto pixel = [&s](int x) { return s.widget.grab().toImage().pixel(x, 10); };
    // A spot of the track clear of the knob and of the text.
    QCOMPARE(pixel(5), s.widget.bgColorOn().rgb());
    QCOMPARE(pixel(45), qRgb(255, 255, 255)); // the knob
    s.widget.setChecked(false);
    QCOMPARE(pixel(50), s.widget.bgColorOff().rgb());
    QCOMPARE(pixel(10), qRgb(255, 255, 255));
}

void tst_xqSwitchButton::labelledSwitchValues_data()
{
    // "on:v,off:w" sets the user values first; then a code is applied.
    QTest::addColumn<QString>("userData");
    QTest::addColumn<bool>("startChecked");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QVariant>("current");
    QTest::newRow("default-off-code") << "" << true << 0 << false << QVariant(0);
    QTest::newRow("default-on-code") << "" << false << 1 << true << QVariant(1);
    QTest::newRow("default-unknown-code-leaves-it") << "" << false << 7 << false << QVariant(0);
    QTest::newRow("own-codes-off") << "on:5,off:9" << true << 9 << false << QVariant(9);
    QTest::newRow("own-codes-on") << "on:5,off:9" << false << 5 << true << QVariant(5);
    QTest::newRow("own-codes-old-code-unknown") << "on:5,off:9" << true << 0 << true << QVariant(5);
}

// Whatever the program sets is the unchanged state, and it emits nothing.
void tst_xqSwitchButton::labelledSwitchValues()
{
    QFETCH(QString, userData);
    QFETCH(bool, startChecked);
    QFETCH(int, code);
    QFETCH(bool, checked);
    QFETCH(QVariant, current);
    qwLabelSwitchButton labelled;
    QCOMPARE(labelled.getCurrentUserData(), QVariant(1)); // on at start
    if (!userData.isEmpty()) {
        const QStringList p = userData.split(QLatin1Char(','));
        labelled.setUserData(p[0].section(QLatin1Char(':'), 1).toInt(), p[1].section(QLatin1Char(':'), 1).toInt());
    }
    labelled.setChecked(startChecked);
    QSignalSpy status(&labelled, &qwLabelSwitchButton::statusChanged);
    labelled.setCurrentStatusByUserData(code);
    QCOMPARE(labelled.isChecked(), checked);
    QCOMPARE(labelled.getCurrentUserData(), current);
    QVERIFY(!labelled.isChanged());
    QVERIFY(status.isEmpty());
}

void tst_xqSwitchButton::labelledSwitchUserToggle()
{
    qwLabelSwitchButton labelled;
    labelled.setupConnection(); // again: still one link
    labelled.setText(QStringLiteral("DSC monitoring"));
    QCOMPARE(labelled.text(), QStringLiteral("DSC monitoring"));
    QCOMPARE(labelled.switchButton()->size(), QSize(55, 20));
    QSignalSpy status(&labelled, &qwLabelSwitchButton::statusChanged);
    press(*labelled.switchButton());
    QCOMPARE(status.size(), 1);
    QCOMPARE(status.at(0).at(0).toBool(), false);
    QVERIFY(labelled.isChanged());
    QCOMPARE(labelled.getCurrentUserData(), QVariant(0));
    press(*labelled.switchButton());
    QVERIFY(!labelled.isChanged()); // back where it was stored
    press(*labelled.switchButton());
    labelled.updatePreviousData();
    QVERIFY(!labelled.isChanged());
}

void tst_xqSwitchButton::labelledSwitchTexts()
{
    QTranslator chinese;
    QVERIFY(chinese.load(QDir(QStringLiteral(ZARN_QM_DIR)).filePath(QStringLiteral("switch_zh_TW.qm"))));
    qwLabelSwitchButton labelled;
    QCOMPARE(labelled.switchButton()->textOn(), QStringLiteral("On"));
    QCoreApplication::installTranslator(&chinese);
    labelled.updateText();
    QCOMPARE(labelled.switchButton()->textOn(), QString::fromUtf8("開"));
    QCOMPARE(labelled.switchButton()->textOff(), QString::fromUtf8("關"));
    xqSwitchButton plain;
    plain.updateText();
    QCOMPARE(plain.textOff(), QString::fromUtf8("關"));
    QCoreApplication::removeTranslator(&chinese);
    labelled.updateText();
    QCOMPARE(labelled.switchButton()->textOff(), QStringLiteral("Off"));
}

void tst_xqSwitchButton::longPress_data()
{
    // Events on the watched widget, with waits ("wait" lets the hold run out).
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("emitted");
    QTest::newRow("held") << QStringList{"press", "wait"} << 1;
    QTest::newRow("released-early") << QStringList{"press", "release", "wait"} << 0;
    QTest::newRow("second-press-while-held-one-signal") << QStringList{"press", "press", "wait"} << 1;
    QTest::newRow("two-held-presses") << QStringList{"press", "wait", "release", "press", "wait"} << 2;
    QTest::newRow("right-button") << QStringList{"right", "wait"} << 1;
}

void tst_xqSwitchButton::longPress()
{
    QFETCH(QStringList, events);
    QFETCH(int, emitted);
    QWidget watched;
    xqLongPress filter(&watched, 50);
    watched.installEventFilter(&filter);
    QSignalSpy spy(&filter, &xqLongPress::signal_LongPress);
    const QTimer* hold = filter.findChild<QTimer*>();
    QVERIFY(hold);
    for (const QString& e : events) {
        if (e == QLatin1String("press"))
            QTest::mousePress(&watched, Qt::LeftButton);
        else if (e == QLatin1String("right"))
            QTest::mousePress(&watched, Qt::RightButton);
        else if (e == QLatin1String("release"))
            QTest::mouseRelease(&watched, Qt::LeftButton);
        else
            QVERIFY(QTest::qWaitFor([hold] { return !hold->isActive(); }, 10000)); // the hold ran out, or ended
    }
    QCOMPARE(spy.size(), emitted);
}

// The hold counts from the first press. No event loop runs between the two
// presses, so the timer's remaining time tells whether it was restarted.
void tst_xqSwitchButton::secondPressDoesNotRestartTheHold()
{
    QWidget watched;
    xqLongPress filter(&watched, 1000);
    watched.installEventFilter(&filter);
    auto* hold = filter.findChild<QTimer*>();
    QVERIFY(hold);
    QTest::mousePress(&watched, Qt::LeftButton);
    QTest::qSleep(200); // the time measured, not a wait: any longer, a restart still shows
    QTest::mousePress(&watched, Qt::LeftButton);
    QVERIFY(hold->isActive());
    QVERIFY2(hold->remainingTime() <= 850, qPrintable(QString::number(hold->remainingTime())));
}

QTEST_MAIN(tst_xqSwitchButton)
#include "tst_xqSwitchButton.moc"
