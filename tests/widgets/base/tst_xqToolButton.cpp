/*
 * Checks xqToolButton from its generated style rules to its behaviour as a live widget. The rule
 * tests compare style sheet text with golden templates, whose colour names in braces are looked up
 * in the light and dark tables. The other tests build real buttons and read back icon colours, the
 * override cursor stack, the graphics effect with its animation, or the text. Theme and cursor
 * stack are shared by the whole process, so tests change them freely and cleanup() resets them.
 */
#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStyledWidget.h"
#include "widgets/base/xqToolButton.h"
#include "xButtonIcon.h"
#include "support/xLogCapture.h"
#include "support/xCursorStack.h"
#include "xGolden.h"

#include <QGraphicsColorizeEffect>
#include <QGraphicsDropShadowEffect>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {
// Keys are the names written in braces in the golden texts. Values are alpha, red, green, blue in
// hex without '#', which the templates carry themselves. CLEAR is the BORDER colour with alpha 00,
// in both tables.
const xGolden::Colors kLight = {
    {"TAB_BK", "ffececec"},   {"TAB_BK_2", "ffe5e5ea"},    {"COLOR", "ff000000"},         {"BORDER", "7f9fa6ad"},
    {"CLEAR", "009fa6ad"},    {"CHECKED_BK", "ffe5e5e5"},  {"COLOR_HOVER", "ff000000"},   {"BORDER_HOVER", "ff0000ff"},
    {"DISABLED", "ff707070"}, {"BORDER_DISABLED", "ff9fa6ad"}, {"HOVER_BK", "ffc0dcf3"}};
// Needs the same keys as kLight, since one golden text is compared in both themes.
const xGolden::Colors kDark = {
    {"TAB_BK", "ff1c1c1e"},   {"TAB_BK_2", "ff494949"},    {"COLOR", "ffd0d0d0"},         {"BORDER", "ff666666"},
    {"CLEAR", "00666666"},    {"CHECKED_BK", "ff404040"},  {"COLOR_HOVER", "ffffffff"},   {"BORDER_HOVER", "ff00ffff"},
    {"DISABLED", "ffa0a0a0"}, {"BORDER_DISABLED", "ff606060"}, {"HOVER_BK", "ff0000ff"}};

} // namespace


// The styled tool button: rules, the icon registry with its fixed-colour
// buttons, the hover cursor, the colour pulse and text hiding.
class tst_xqToolButton : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void rules_data();
    void rules();
    void noPropertyUntilGivenOne();
    void registryRecoloursTheLiving();
    void hoverCursorBalance_data();
    void hoverCursorBalance();
    void pulse();
    void pulseEndsWithTheShadow();
    void textHiding();
};

void tst_xqToolButton::cleanup()
{
    // Done here and not at the end of each test, because a failing QCOMPARE returns from the test
    // function at once and would skip it.
    xGolden::restoreLook();
    xCursorStack::take();
}

void tst_xqToolButton::rules_data()
{
    QTest::addColumn<xqStyledWidget::Generator>("generator");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<QString>("golden");
    // Shared by types 8 and 9. %1 takes the font size; the names in braces pass through arg()
    // untouched.
    const QString tabBlock = "font-size: %1pt;font-weight: bold;background-color: transparent;border-width: 0px;"
                             "border-style: solid;border-color: blue;padding-left: 4px;padding-right: 4px;"
                             "margin: 0px;border-radius: 0px;color: #{COLOR};";
    // Types 8 and 9 use the font size plus 2, type 10 the size itself: 9 gives 11pt and 9pt. The
    // :checked rules come after the :hover rule of equal weight, so a checked tab keeps its
    // checked background under the mouse.
    const auto tabBar = [&](int fontSize) {
        return "QToolButton[xToolBtnType=\"8\"] {" + tabBlock.arg(fontSize + 2)
               + "}"
                 "QToolButton[xToolBtnType=\"9\"] {"
               + tabBlock.arg(fontSize + 2)
               + "margin: 0px;}"
                 "QToolButton[xToolBtnType=\"10\"] {font-size: "
               + QString::number(fontSize)
               + "pt;margin: 0px;padding: 0px;spacing: 0px;"
                 "background-color: transparent;border: none;font-family: \"{MONO}\";}"
                 "QToolButton[xToolBtnType=\"8\"]:hover, QToolButton[xToolBtnType=\"9\"]:hover "
                 "{background-color: #{HOVER_BK};}"
                 "QToolButton[xToolBtnType=\"8\"]:checked {color: #{COLOR};background-color: #{TAB_BK};}"
                 "QToolButton[xToolBtnType=\"9\"]:checked {color: #{COLOR};background-color: #{TAB_BK_2};}";
    };
    const QString iconOnly = "QToolButton[xToolBtnType=\"4\"] {background-color: transparent;border: none;"
                             "padding: 4px;border-width: 0px;border-style: solid;border-radius: 4px;"
                             "color: #{COLOR};border-color: #{BORDER};}"
                             "QToolButton[xToolBtnType=\"4\"]:hover {background-color: #{CHECKED_BK};}";
    const QString flat = "QToolButton[xToolBtnType=\"3\"] {background-color: transparent;border: none;}";
    // The comparison is on text, so the order of the blocks and the repeated background-color
    // count too. '+' binds tighter than '<<', so the three shared blocks join the literal before
    // the row receives it.
    QTest::newRow("whole")
        << &xqToolButton::genStyleSheet << 9
        << "QToolButton[toolButtonStyle=\"0\"] {background-color: transparent;background-color: #{TAB_BK};"
           "padding: 4px;border-width: 1px;border-style: solid;border-radius: 4px;color: #{COLOR};"
           "border-color: #{BORDER};}"
           "QToolButton[toolButtonStyle=\"2\"] {background-color: #{CLEAR};padding-left: 8px;padding-right: 8px;"
           "padding-top: 2px;padding-bottom: 2px;border-width: 1px;border-style: solid;border-radius: 4px;"
           "text-align: center;color: #{COLOR};border-color: #{BORDER};}"
           "QToolButton:hover {background-color: #{CHECKED_BK};color: #{COLOR_HOVER};"
           "border-color: #{BORDER_HOVER};}"
           "QToolButton:disabled {color: #{DISABLED};border-color: #{BORDER_DISABLED};}"
           "QToolButton::menu-button {width: 0px;}"
           "QToolButton::menu-arrow {image: none;}"
           "QToolButton::menu-indicator {width: 0px;}"
               + tabBar(9) + iconOnly + flat;
    // Only the tab bar part, at 12: types 8 and 9 must read 14pt and type 10 must read 12pt, which
    // a size fixed in the generator would fail.
    QTest::newRow("tab-bar-sizes-follow-the-font-size") << &xqToolButton::genStyleSheet_TabBar << 12 << tabBar(12);
}

void tst_xqToolButton::rules()
{
    QFETCH(xqStyledWidget::Generator, generator);
    QFETCH(int, fontSize);
    QFETCH(QString, golden);
    xGolden::compareInThemes(generator, fontSize, golden, kLight, kDark);
}

void tst_xqToolButton::noPropertyUntilGivenOne()
{
    xqToolButton button;
    // property() returns an invalid QVariant for a dynamic property never set, so none of the
    // xToolBtnType selectors match a new button; only the general rules apply.
    QVERIFY(!button.property("xToolBtnType").isValid());
    QCOMPARE(button.iconSize(), xqStyleSheet::iconSize());
    QCOMPARE(button.theParent(), nullptr);
    button.setTheProperty(4);
    QCOMPARE(button.property("xToolBtnType"), QVariant(4));

    QWidget parent;
    auto* child = new xqToolButton(&parent);
    QCOMPARE(child->theParent(), &parent);
}

void tst_xqToolButton::registryRecoloursTheLiving()
{
    xqStyleSheet::setTheme(xqStyleSheet::xTheme_Light);
    // Held by pointer so that one button can be destroyed in the middle while the others keep
    // their indexes.
    std::vector<std::unique_ptr<xqToolButton>> buttons;
    for (int i = 0; i < 3; ++i) {
        buttons.push_back(std::make_unique<xqToolButton>());
        // Red is the text colour of neither theme, so an icon that was passed over cannot be
        // mistaken for a recoloured one.
        buttons.back()->setIcon(xButtonIcon::filled(Qt::red));
    }
    // A registry still holding this button would reach a destroyed object in updateAllIconTheme()
    // below.
    buttons[1].reset(); // one goes: the others stay registered
    xqToolButton fixed;
    fixed.setText(QStringLiteral("Browse"));
    fixed.setToolTip(QStringLiteral("Log folder"));
    fixed.setIcon(xButtonIcon::filled(Qt::red));
    fixed.setIconFixColor(true);
    QVERIFY(fixed.isIconFixColor());
    // Registered but without an icon: the update has to pass over it and must not give it one.
    xqToolButton noIcon;

    xqStyleSheet::setTheme(xqStyleSheet::xTheme_Dark);
    QStringList logged;
    {
        // The capture covers just the update call, so debug output from building the buttons or
        // changing the theme stays out of the list.
        xLogCapture debug(QtDebugMsg);
        xqToolButton::updateAllIconTheme();
        logged = debug.lines();
    }
    const QColor dark = xqStyleSheet::getColor(xqStyleSheet::xSC_COLOR);
    QCOMPARE(xButtonIcon::colorOf(*buttons[0]), dark);
    QCOMPARE(xButtonIcon::colorOf(*buttons[2]), dark);
    QCOMPARE(xButtonIcon::colorOf(fixed), QColor(Qt::red));
    QVERIFY(noIcon.icon().isNull());
    // Exactly one line: only the fixed-colour button reports itself, with its text and tool tip.
    // The inner quotes are those qDebug() puts around a QString.
    QCOMPARE(logged, QStringList{QStringLiteral("\"Browse\" \"Log folder\" fix color")});

    // A button can follow another colour of the theme than the default one; updateIconTheme()
    // applies it to this button alone.
    buttons[2]->setTheColorId(xqStyleSheet::xSC_LABEL_CLICKABLE);
    buttons[2]->updateIconTheme();
    QCOMPARE(xButtonIcon::colorOf(*buttons[2]), xqStyleSheet::getColor(xqStyleSheet::xSC_LABEL_CLICKABLE));
    // The fixed colour holds against the update of a single button as well as against the update
    // of all.
    fixed.updateIconTheme();
    QCOMPARE(xButtonIcon::colorOf(fixed), QColor(Qt::red));
}

void tst_xqToolButton::hoverCursorBalance_data()
{
    // "end" is how the hover stops: the mouse leaves, the button is hidden, or it is destroyed.
    // "shown" is the cursor expected while hovering, which depends on the enabled state.
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("busyDuring");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("shown");
    QTest::newRow("enabled-leave") << true << false << "leave" << "hand";
    QTest::newRow("disabled-leave") << false << false << "leave" << "forbidden";
    QTest::newRow("busy-during-leave") << true << true << "leave" << "hand";
    QTest::newRow("busy-during-hide") << true << true << "hide" << "hand";
    QTest::newRow("disabled-busy-during-delete") << false << true << "delete" << "forbidden";
}

void tst_xqToolButton::hoverCursorBalance()
{
    QFETCH(bool, enabled);
    QFETCH(bool, busyDuring);
    QFETCH(QString, end);
    QFETCH(QString, shown);
    // Owned by pointer so that the "delete" row can destroy the button while it is still hovered.
    auto button = std::make_unique<xqToolButton>();
    button->setEnabled(enabled);
    button->show();
    QSignalSpy hover(button.get(), &xqToolButton::hovered);
    xCursorStack::sendEnter(button.get());
    QCOMPARE(xCursorStack::peek(), QStringList{shown});
    // This lands on top of the button's own cursor, so the button has to take its cursor from
    // beneath it when the hover ends.
    if (busyDuring)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (end == QLatin1String("leave"))
        xCursorStack::sendLeave(button.get());
    else if (end == QLatin1String("hide"))
        button->hide();
    else
        button.reset();
    // However the hover ended, the button's cursor is gone and the busy one, if set, is all that
    // remains.
    QCOMPARE(xCursorStack::take(), busyDuring ? QStringList{"busy"} : QStringList{});
    // The signal is checked only where a leave event was sent: one emission for the enter and one,
    // with false, for the leave.
    if (end == QLatin1String("leave")) {
        QCOMPARE(hover.count(), 2);
        QCOMPARE(hover.at(1).at(0).toBool(), false);
    }
}

void tst_xqToolButton::pulse()
{
    xqToolButton button;
    // The effect is in place from construction on; strength 0 keeps it from tinting the button
    // until the pulse starts.
    auto* effect = qobject_cast<QGraphicsColorizeEffect*>(button.graphicsEffect());
    QVERIFY(effect);
    QCOMPARE(effect->strength(), 0.0);
    auto* animation = button.findChild<QPropertyAnimation*>();
    QVERIFY(animation);
    QCOMPARE(animation->state(), QAbstractAnimation::Stopped);

    button.setTheEffect(1);
    QCOMPARE(effect->strength(), 1.0);
    QCOMPARE(animation->state(), QAbstractAnimation::Running);
    QCOMPARE(animation->startValue(), QVariant(QColor(Qt::blue)));
    QCOMPARE(animation->endValue(), QVariant(QColor(Qt::red)));
    // -1 makes the animation loop until it is stopped.
    QCOMPARE(animation->loopCount(), -1);
    // Serves as a marker: a restart would set the time back to 0. No event loop runs in this test,
    // so the time does not advance by itself.
    animation->setCurrentTime(600);
    button.setTheEffect(1); // running: left as it is, not restarted
    QCOMPARE(animation->currentTime(), 600);
    // An unknown number changes nothing, so the pulse that is running goes on.
    button.setTheEffect(7); // no such effect
    QCOMPARE(animation->state(), QAbstractAnimation::Running);
    button.setTheEffect(0);
    QCOMPARE(effect->strength(), 0.0);
    QCOMPARE(animation->state(), QAbstractAnimation::Stopped);
}

// The shadow replaces the colour effect, which Qt deletes: the pulse has
// nothing left to drive and does nothing.
void tst_xqToolButton::pulseEndsWithTheShadow()
{
    QWidget window;
    auto* button = new xqToolButton(&window);
    // Started first, so the animation is running at the moment its effect is replaced.
    button->setTheEffect(1);
    button->setupGraphicsEffect();
    QVERIFY(qobject_cast<QGraphicsDropShadowEffect*>(button->graphicsEffect()));
    // The window is never shown, so isVisible() would be false in any case; isVisibleTo() asks
    // about the button relative to its window.
    QVERIFY(button->isVisibleTo(&window));
    // Both calls come after the colour effect was deleted. They must not touch it, nor put a new
    // one in place of the shadow.
    button->setTheEffect(1);
    button->setTheEffect(0);
    QVERIFY(qobject_cast<QGraphicsDropShadowEffect*>(button->graphicsEffect()));
    // The pulse begun before the shadow must have ended, and the call with 1 must not have started
    // it again.
    QCOMPARE(button->findChild<QPropertyAnimation*>()->state(), QAbstractAnimation::Stopped);
}

void tst_xqToolButton::textHiding()
{
    xqToolButton button;
    button.setText(QStringLiteral("Delete"));
    // Nothing has been saved yet, so restoring here would wipe the text.
    button.setTextHide(false); // never hidden: the text stays
    QCOMPARE(button.text(), QStringLiteral("Delete"));
    button.setTextHide(true);
    // Hiding twice must not save the now empty text over "Delete"; the last comparison would then
    // find an empty string.
    button.setTextHide(true);
    QCOMPARE(button.text(), QString());
    button.setTextHide(false);
    QCOMPARE(button.text(), QStringLiteral("Delete"));
}

QTEST_MAIN(tst_xqToolButton)
#include "tst_xqToolButton.moc"
