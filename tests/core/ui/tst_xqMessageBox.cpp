/*
 * Runs message boxes modally and checks their look, buttons, timing and results. A modal call
 * blocks, so a test first queues a callback with whileShown(), which the box's own event loop then
 * runs; the callback records what it sees or ends the run, and the assertions mostly follow once
 * the call has returned. Installing an answerer replaces the modal run and lets a test decide the
 * result. Theme, font size and answerer are shared between tests, so cleanup() resets them.
 */
#include "core/ui/xqMessageBox.h"
#include "core/ui/xqStyleSheet.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QtTest>

#include <functional>

Q_DECLARE_METATYPE(xqStyleSheet::xTheme)

namespace {

// Runs the check once the modal run has begun.
void whileShown(int afterMs, std::function<void()> check)
{
    // Call this before the blocking call and let that run last longer than the delay: the checks
    // hold references to the test's locals and must fire while those exist.
    QTimer::singleShot(afterMs, qApp, std::move(check));
}

QImage iconImage(const QIcon& icon)
{
    // Used to compare icons by their pixels, as two icons built separately have different cache
    // keys even when they look the same.
    return icon.pixmap(xqStyleSheet::iconSize()).toImage();
}

} // namespace

class tst_xqMessageBox : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void construction();
    void styleRules_data();
    void styleRules();
    void autoCloseNotice();
    void secondNoticeExtendsOpenBox();
    void noticeAfterEarlyCloseRunsAgain();
    void yesNoDefaultsToNo();
    void askRunsModallyOrAnswers();
    void updateIcon_data();
    void updateIcon();
    void staticBoxIsShownAndReleased_data();
    void staticBoxIsShownAndReleased();
    void answererTakesTheModalRuns();
    void boxOfItsOwnTakesTheTheme_data();
    void boxOfItsOwnTakesTheTheme();
};

void tst_xqMessageBox::init()
{
    xqStyleSheet::setTheme(xqStyleSheet::xTheme_None);
    xqStyleSheet::setTheFontSize(9);
}

void tst_xqMessageBox::cleanup()
{
    init();
    // The answerer captures locals of the finished test by reference, so it has to be gone before
    // the next one, also when a failed check has left the test early.
    xqMessageBox::setAnswerer({});
}

void tst_xqMessageBox::construction()
{
    xqStyleSheet::setTheFontSize(11);
    xqMessageBox box;
    QCOMPARE(box.windowTitle(), QString(" "));
    // Qt itself adds the system-menu hint to any window with a title-bar button.
    QCOMPARE(box.windowFlags() & ~Qt::WindowSystemMenuHint, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint
                                    | Qt::WindowCloseButtonHint);
    QCOMPARE(box.maximumSize(), QSize(100, 100));
    QVERIFY(box.windowIcon().isNull());
    QCOMPARE(box.font().family(), QString("Arial"));
    QCOMPARE(box.font().pointSize(), 11);
}

void tst_xqMessageBox::styleRules_data()
{
    QTest::addColumn<xqStyleSheet::xTheme>("theme");
    QTest::addColumn<QString>("expected");
    // The colours are #AARRGGBB and the text is compared character by character, so a changed
    // space or order of rules fails too.
    const QString light = "QMessageBox {border: none;background-color: #ffffffff;}"
                          "QMessageBox QLabel {color: #ff000000;}";
    QTest::newRow("light-white-box-black-text") << xqStyleSheet::xTheme_Light << light;
    QTest::newRow("none-as-light") << xqStyleSheet::xTheme_None << light;
    QTest::newRow("dark-black-box-grey-text")
        << xqStyleSheet::xTheme_Dark
        << "QMessageBox {border: none;background-color: #ff000000;}QMessageBox QLabel {color: #ffd0d0d0;}";
}

void tst_xqMessageBox::styleRules()
{
    QFETCH(xqStyleSheet::xTheme, theme);
    QFETCH(QString, expected);
    xqStyleSheet::setTheme(theme);
    QCOMPARE(xqMessageBox::genStyleSheet(), expected);
}

void tst_xqMessageBox::autoCloseNotice()
{
    xqMessageBox box;
    bool shown = false;
    QString title;
    QString text;
    // Values are copied out during the run and checked after it, because the box is hidden by then
    // and a failing QVERIFY would leave just the lambda.
    whileShown(100, [&] {
        shown = box.isVisible();
        title = box.windowTitle();
        text = box.text();
    });
    QElapsedTimer clock;
    clock.start();
    box.popUpMsgBox_AutoClose("Connect fail");
    // The notice lasts about 2 seconds: 2000 ms less 5 % gives the lower limit of 1900, and 6000
    // leaves room for a slow machine.
    const qint64 elapsed = clock.elapsed();

    QVERIFY(shown);
    QCOMPARE(title, QString(" "));
    QCOMPARE(text, QString("Connect fail"));
    QVERIFY(!box.isVisible());
    // Qt's coarse timers may fire up to 5 % early.
    QVERIFY2(elapsed >= 1900, qPrintable(QString::number(elapsed)));
    QVERIFY2(elapsed < 6000, qPrintable(QString::number(elapsed)));
}

void tst_xqMessageBox::secondNoticeExtendsOpenBox()
{
    xqMessageBox box;
    // Neither variable can be -1 after a real call, so a callback that never ran is noticed.
    qint64 secondCallMs = -1;
    int secondResult = -1;
    bool openAfterFirstTimeout = false;
    QString textAfterFirstTimeout;
    QElapsedTimer clock;
    // The second call comes from inside the first one's event loop. It must replace the text,
    // restart the time and return NoButton at once; a nested run would hold it for the length of a
    // notice.
    whileShown(1000, [&] {
        QElapsedTimer call;
        call.start();
        secondResult = box.popUpMsgBox_AutoClose("second");
        secondCallMs = call.elapsed();
    });
    // The first notice alone would have closed at about 2000 ms, so a box open at 2500 shows that
    // the second call moved the end to about 3000, hence the limit of 2900 below.
    whileShown(2500, [&] {
        openAfterFirstTimeout = box.isVisible();
        textAfterFirstTimeout = box.text();
    });
    clock.start();
    box.popUpMsgBox_AutoClose("first");
    const qint64 elapsed = clock.elapsed();

    QVERIFY2(secondCallMs >= 0 && secondCallMs < 500, "the second notice must not start a modal run");
    QCOMPARE(secondResult, int(QMessageBox::NoButton));
    QVERIFY(openAfterFirstTimeout);
    QCOMPARE(textAfterFirstTimeout, QString("second"));
    QVERIFY(!box.isVisible());
    QVERIFY2(elapsed >= 2900, qPrintable(QString::number(elapsed)));
}

void tst_xqMessageBox::noticeAfterEarlyCloseRunsAgain()
{
    xqMessageBox box;
    whileShown(100, [&] { box.close(); }); // the user closes it early
    QElapsedTimer clock;
    clock.start();
    box.popUpMsgBox_AutoClose("first");
    // Well under 2 seconds, so the close ended the run and not the timer.
    QVERIFY(clock.elapsed() < 1500);
    QVERIFY(!box.isVisible());

    bool shownAgain = false;
    // The same box must start a fresh run here, not take the short path of a notice that is still
    // open.
    whileShown(100, [&] { shownAgain = box.isVisible() && box.text() == "again"; });
    box.popUpMsgBox_AutoClose("again"); // a new run, closed by its own timer
    QVERIFY(shownAgain);
    QVERIFY(!box.isVisible());
}

void tst_xqMessageBox::yesNoDefaultsToNo()
{
    xqMessageBox box;
    box.setIcon(QMessageBox::Information);
    box.setText("Exit?");
    box.addBtn_YesNo();
    // The cast gives both sides the same type, which QCOMPARE needs: defaultButton() returns a
    // QPushButton pointer, button() a QAbstractButton pointer.
    QCOMPARE(static_cast<QAbstractButton*>(box.defaultButton()), box.button(QMessageBox::No));
    QVERIFY(!box.button(QMessageBox::Yes)->icon().isNull());
    QVERIFY(!box.button(QMessageBox::No)->icon().isNull());

    whileShown(100, [&] {
        // Some platforms give the window no focus; the key then goes to the box itself, where
        // Return presses the default button.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &box;
        QTest::keyClick(target, Qt::Key_Return);
    });
    QCOMPARE(box.exec(), int(QMessageBox::No));
}

// The seam: a question runs modally until a test installs an answerer,
// which sees the built box (never shown) and decides the result.
void tst_xqMessageBox::askRunsModallyOrAnswers()
{
    xqMessageBox box;
    box.setText("Delete?");
    box.addBtn_YesNo();
    QString seen;
    // Starts as true so that the check below fails unless the answerer has run and set it.
    bool shown = true;
    xqMessageBox::setAnswerer([&](xqMessageBox& asked) {
        seen = asked.text();
        shown = asked.isVisible();
        return int(QMessageBox::Yes);
    });
    QCOMPARE(xqMessageBox::ask(box), int(QMessageBox::Yes));
    QCOMPARE(seen, QStringLiteral("Delete?"));
    QVERIFY(!shown);

    xqMessageBox::setAnswerer({});
    whileShown(100, [&] {
        QVERIFY(box.isVisible());
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &box;
        QTest::keyClick(target, Qt::Key_Return);
    });
    QCOMPARE(xqMessageBox::ask(box), int(QMessageBox::No));
}

void tst_xqMessageBox::updateIcon_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("button");
    // -1 stands for a button whose icon must stay as it was.
    QTest::addColumn<int>("icon");
    QTest::newRow("ok-only-gets-apply") << int(QMessageBox::Ok) << int(QMessageBox::Ok)
                                        << int(QStyle::SP_DialogApplyButton);
    QTest::newRow("yes-gets-apply") << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::Yes)
                                    << int(QStyle::SP_DialogApplyButton);
    QTest::newRow("no-gets-cancel") << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::No)
                                    << int(QStyle::SP_DialogCancelButton);
    QTest::newRow("other-buttons-untouched") << int(QMessageBox::Ok | QMessageBox::Cancel)
                                             << int(QMessageBox::Cancel) << -1;
}

void tst_xqMessageBox::updateIcon()
{
    QFETCH(int, buttons);
    QFETCH(int, button);
    QFETCH(int, icon);
    xqStyleSheet::setTheFontSize(10);
    QMessageBox box;
    box.setStandardButtons(QMessageBox::StandardButtons(buttons));
    QAbstractButton* target = box.button(QMessageBox::StandardButton(button));
    QVERIFY(target);
    const QIcon before = target->icon();
    xqMessageBox::updateIcon(&box);
    if (icon < 0) {
        // An unchanged cache key shows the icon was not replaced, even by one that looks alike.
        QCOMPARE(target->icon().cacheKey(), before.cacheKey());
        return;
    }
    QCOMPARE(iconImage(target->icon()),
             iconImage(xqStyleSheet::getIcon(QStyle::StandardPixmap(icon))));
    QCOMPARE(target->iconSize(), QSize(20, 20));
    QCOMPARE(target->font().family(), QString("Arial"));
    QCOMPARE(target->font().pointSize(), 10);

    xqMessageBox::updateIcon(nullptr); // nothing to decorate
}

void tst_xqMessageBox::staticBoxIsShownAndReleased_data()
{
    QTest::addColumn<bool>("plain");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");
    QTest::newRow("text-title-icon") << false << "Log" << int(QMessageBox::Warning);
    QTest::newRow("text-only-no-title-no-icon") << true << " " << int(QMessageBox::NoIcon);
}

void tst_xqMessageBox::staticBoxIsShownAndReleased()
{
    QFETCH(bool, plain);
    QFETCH(QString, title);
    QFETCH(int, icon);
    // The static call creates the box itself, so the test finds it as the active modal widget;
    // QPointer turns null once it is destroyed.
    QPointer<QMessageBox> seen;
    QString shownText;
    QString shownTitle;
    // Neither row expects Question, so a callback that found no box cannot pass by chance.
    QMessageBox::Icon shownIcon = QMessageBox::Question;
    whileShown(100, [&] {
        seen = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!seen)
            return;
        shownText = seen->text();
        shownTitle = seen->windowTitle();
        shownIcon = seen->icon();
        seen->close();
    });
    if (plain)
        xqMessageBox::popUpMsgBox("Write failed");
    else
        xqMessageBox::popUpMsgBox("Write failed", title, QMessageBox::Icon(icon));
    QCOMPARE(shownText, QString("Write failed"));
    QCOMPARE(shownTitle, title);
    QCOMPARE(int(shownIcon), icon);
    QVERIFY(seen.isNull()); // destroyed after its run
}

void tst_xqMessageBox::answererTakesTheModalRuns()
{
    QStringList seen;
    bool anyShown = false;
    xqMessageBox::setAnswerer([&](xqMessageBox& box) {
        // One string per box keeps text, title and icon together, and the list order shows which
        // call came when.
        seen << box.text() + "|" + box.windowTitle() + "|" + QString::number(box.icon());
        anyShown = anyShown || box.isVisible();
        return int(box.text() == "Claer log?" ? QMessageBox::Yes : QMessageBox::Ok);
    });
    xqMessageBox::popUpMsgBox("File open fail", " ", QMessageBox::Warning);
    xqMessageBox question;
    question.setText("Claer log?");
    question.addBtn_YesNo();
    QCOMPARE(xqMessageBox::ask(question), int(QMessageBox::Yes));
    xqMessageBox notice;
    // The notice also goes through the answerer and hands back its Ok, where a notice added to an
    // open box gives NoButton.
    QCOMPARE(notice.popUpMsgBox_AutoClose("Connect fail"), int(QMessageBox::Ok));
    QCOMPARE(seen, QStringList({"File open fail| |" + QString::number(QMessageBox::Warning),
                                "Claer log?| |" + QString::number(QMessageBox::NoIcon),
                                "Connect fail| |" + QString::number(QMessageBox::NoIcon)}));
    QVERIFY(!anyShown);

    // Without an answerer the box runs modally again.
    xqMessageBox::setAnswerer({});
    whileShown(100, [&] { question.done(QMessageBox::No); });
    QCOMPARE(xqMessageBox::ask(question), int(QMessageBox::No));
}

void tst_xqMessageBox::boxOfItsOwnTakesTheTheme_data()
{
    QTest::addColumn<xqStyleSheet::xTheme>("theme");
    QTest::newRow("dark") << xqStyleSheet::xTheme_Dark;
    QTest::newRow("light") << xqStyleSheet::xTheme_Light;
}

// A box without a parent is a window of its own, out of reach of the main
// window's style sheet: it runs with the theme's box rules; a box inside the
// window keeps the window's.
void tst_xqMessageBox::boxOfItsOwnTakesTheTheme()
{
    QFETCH(xqStyleSheet::xTheme, theme);
    xqStyleSheet::setTheme(theme);
    QStringList sheets;
    // The sheet is read at the point where the box would run, since that is when it has to be in
    // place; nothing is claimed about it before then.
    xqMessageBox::setAnswerer([&](xqMessageBox& box) {
        sheets << box.styleSheet();
        return int(QMessageBox::Ok);
    });
    xqMessageBox::popUpMsgBox("File open fail", " ", QMessageBox::Warning);
    QWidget window;
    xqMessageBox inside(&window);
    inside.setText("Exit?");
    xqMessageBox::ask(inside);
    QCOMPARE(sheets, QStringList({xqMessageBox::genStyleSheet(), QString()}));
}

QTEST_MAIN(tst_xqMessageBox)
#include "tst_xqMessageBox.moc"
