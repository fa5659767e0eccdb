/*
 * Tests a splash screen whose progress bar climbs through a sorted list of 100 random steps and
 * which closes itself when its time is up. Most checks call the step slot directly, so they need
 * no waiting; a single test lets the timers run through the event loop, with a shortened duration.
 * Since the numbers are random, the tests compare the bar with the splash's own list or check
 * order and limits. The remaining tests cover the border that depends on the theme and the layout
 * made on request.
 */
#include "core/ui/xqStyleSheet.h"
#include "widgets/views/xqProgressBar.h"
#include "widgets/views/xqSplashScreen.h"

#include <QElapsedTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>

namespace {
// Counts the close events a widget receives.
class tCloseWatch : public QObject
{
public:
    int closes = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            ++closes;
        // Returning false lets the event go on to the widget, so watching does not hinder the
        // close.
        return false;
    }
};

QPixmap picture(Qt::GlobalColor colour = Qt::transparent)
{
    QPixmap pixmap(80, 60);
    pixmap.fill(colour);
    return pixmap;
}
} // namespace

// The five-second splash with its uneven, growing progress bar.
class tst_xqSplashScreen : public QObject
{
    Q_OBJECT
private slots:
    // Runs even when a check fails halfway through a test, so a theme set there does not reach the
    // next one.
    void cleanup() { xqStyleSheet::setTheme(xqStyleSheet::xTheme_None); }

    void stepsAreSortedDraws();
    void stepsNeverGoBackAndStopAtTheLast();
    void runsInRealTimeAndClosesUnshown();
    void defaultsAndNewRun();
    void redBorderOnlyWithATheme_data();
    void redBorderOnlyWithATheme();
    void barLaidOutOnRequest();
};

void tst_xqSplashScreen::stepsAreSortedDraws()
{
    xqSplashScreen splash(picture());
    const QList<int> steps = splash.randomNumbers();
    QCOMPARE(steps.size(), 100);
    // Equal neighbours are allowed, since the same number may be drawn more than once.
    QVERIFY(std::is_sorted(steps.begin(), steps.end()));
    // In a sorted list the first and last entries bound all the others, so two checks cover the
    // list.
    QVERIFY(steps.first() >= 0 && steps.last() <= 100);
    QCOMPARE(splash.progressBar()->minimum(), 0);
    QCOMPARE(splash.progressBar()->maximum(), 100);
    QCOMPARE(splash.progressBar()->value(), 0);
    QCOMPARE(splash.progressBar()->parent(), &splash);
}

// Steps past the hundredth (a second run's timers) change nothing.
void tst_xqSplashScreen::stepsNeverGoBackAndStopAtTheLast()
{
    xqSplashScreen splash(picture());
    const QList<int> steps = splash.randomNumbers();
    // Below the bar's minimum of 0, so the first comparison holds for any first step.
    int previous = -1;
    for (int i = 0; i < 100; ++i) {
        // Called directly, with no event loop running in between, so the splash's own timers
        // cannot add steps.
        splash.slot_UpdateProgress();
        QCOMPARE(splash.progressBar()->value(), steps.at(i));
        QVERIFY(splash.progressBar()->value() >= previous);
        previous = splash.progressBar()->value();
    }
    QCOMPARE(splash.progressBar()->value(), steps.last());
    // The list has entries 0 to 99; the index must stop at 100, or further calls would read past
    // the end.
    for (int i = 0; i < 50; ++i)
        splash.slot_UpdateProgress();
    QCOMPARE(splash.progressIndex(), 100);
    QCOMPARE(splash.progressBar()->value(), steps.last());
}

// The one real-time run, shortened to 500 ms: all 100 steps in order, then
// the close, without ever being shown.
void tst_xqSplashScreen::runsInRealTimeAndClosesUnshown()
{
    // Started before the splash is built, so the measured time covers its whole run and cannot
    // come out short.
    QElapsedTimer clock;
    clock.start();
    xqSplashScreen splash(picture(), nullptr, 500);
    tCloseWatch watch;
    splash.installEventFilter(&watch);
    QList<int> seen;
    // valueChanged is emitted for real changes alone, so repeated numbers leave no entry and the
    // list may be shorter than 100. That is why the count is checked through progressIndex().
    connect(splash.progressBar(), &QProgressBar::valueChanged, this, [&](int value) { seen << value; });
    // Runs the event loop that the timers need; the long limit leaves room for a slow machine and
    // does not delay a normal run.
    QTRY_COMPARE_WITH_TIMEOUT(watch.closes, 1, 20000);
    QVERIFY(clock.elapsed() >= 500);
    QCOMPARE(splash.progressIndex(), 100);
    QVERIFY(std::is_sorted(seen.begin(), seen.end()));
    QCOMPARE(splash.progressBar()->value(), splash.randomNumbers().last());
    QVERIFY(!splash.isVisible());
}

void tst_xqSplashScreen::defaultsAndNewRun()
{
    xqSplashScreen splash(picture());
    QCOMPARE(splash.duration(), 5000);
    QCOMPARE(xqSplashScreen::DefaultDurationMs, 5000);
    // Finishes the first run, so that the index going back to 0 is visible after init().
    for (int i = 0; i < 100; ++i)
        splash.slot_UpdateProgress();
    splash.init(nullptr);
    QCOMPARE(splash.progressIndex(), 0);
    QCOMPARE(splash.duration(), 5000);
    splash.slot_UpdateProgress();
    // The list is read after init(), so the check holds whether the numbers were kept or drawn
    // again.
    QCOMPARE(splash.progressBar()->value(), splash.randomNumbers().first());
}

// The sheet is a bare declaration, so it reaches the bar inside as well: a
// 10 px red border with the program's own themes, none with the native look.
void tst_xqSplashScreen::redBorderOnlyWithATheme_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<bool>("border");
    QTest::newRow("none") << int(xqStyleSheet::xTheme_None) << false;
    QTest::newRow("light") << int(xqStyleSheet::xTheme_Light) << true;
    QTest::newRow("dark") << int(xqStyleSheet::xTheme_Dark) << true;
}

void tst_xqSplashScreen::redBorderOnlyWithATheme()
{
    QFETCH(int, theme);
    QFETCH(bool, border);
    xqStyleSheet::setTheme(xqStyleSheet::xTheme(theme));
    xqSplashScreen splash(picture());
    QCOMPARE(splash.styleSheet(), border ? QStringLiteral("border: 10px solid red;") : QString());
    xqProgressBar* bar = splash.progressBar();
    bar->resize(100, 30);
    const QImage image = bar->grab().toImage();
    // Each point lies 1 pixel inside one side, well within the 10 pixel border. On a height of 30
    // the border leaves rows 10 to 19 free, so the centre at row 15 must not be red.
    for (const QPoint& edge : {QPoint(1, 15), QPoint(98, 15), QPoint(50, 1), QPoint(50, 28)})
        QCOMPARE(image.pixel(edge) == qRgb(255, 0, 0), border);
    QVERIFY(image.pixel(50, 15) != qRgb(255, 0, 0));
}

void tst_xqSplashScreen::barLaidOutOnRequest()
{
    xqSplashScreen splash(picture(Qt::white));
    // Construction alone adds no layout; setupDisp() installs one on the widget it is given.
    QVERIFY(!splash.layout());
    QWidget target;
    splash.setupDisp(&target);
    // Null both for a missing layout and for one of another kind.
    auto* layout = qobject_cast<QVBoxLayout*>(target.layout());
    QVERIFY(layout);
    QCOMPARE(layout->count(), 1);
    QCOMPARE(layout->itemAt(0)->widget(), splash.progressBar());
}

QTEST_MAIN(tst_xqSplashScreen)
#include "tst_xqSplashScreen.moc"
