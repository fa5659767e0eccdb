/*
 * Tests a styled label: the style rules picked by its xLabelType property, its mouse and hover
 * signals, a detector for five quick clicks, and a layout() that fits the font to the label. Rule
 * tests compare generated sheets, as text, with golden strings whose {NAME} marks are filled from
 * a colour table for each theme. Mouse tests send events straight to the label and count signals
 * with spies, while the font tests measure at run time because metrics differ between machines.
 * Theme and font size are shared by the process, so the tests rely on cleanup() to put them back.
 */
#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqStyledWidget.h"
#include "support/xCursorStack.h"
#include "xGolden.h"

#include <QFontMetrics>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {
// The padding run that the goldens of types 6, 14 and 15 have in common. The sheets are compared
// as text, so the order of the properties counts too.
const QString kPad = QStringLiteral("padding-top: 2px;padding-bottom: 2px;padding-left: 5px;padding-right: 5px;"
                                    "spacing: 0px;");

// Keys are the marks without braces, values are alpha, red, green, blue in hex without '#', which
// the goldens write themselves. {FONT} and {MONO} have no entry in these tables.
const xGolden::Colors kLight = {{"COLOR", "ff000000"},     {"DISABLED", "ff707070"}, {"BLUE", "ff005a9e"},
                                {"LINK", "ff005a9e"},      {"CLEAR", "00000000"},    {"TITLE_BK", "ffacc8ea"},
                                {"TITLE_TEXT", "ff000000"}};
// LINK is a colour apart from BLUE here, whereas the light table has the same value for both.
// CLEAR is the text colour with alpha 00, so it is still fully transparent.
const xGolden::Colors kDark = {{"COLOR", "ffd0d0d0"},     {"DISABLED", "ffa0a0a0"}, {"BLUE", "ffa6caf0"},
                               {"LINK", "ffffffff"},      {"CLEAR", "00d0d0d0"},    {"TITLE_BK", "ff505050"},
                               {"TITLE_TEXT", "ffffffff"}};

const xGolden::Colors& colorsOf(int theme)
{
    // Themes other than the dark one get the light colours.
    return theme == xqStyleSheet::xTheme_Dark ? kDark : kLight;
}

// The text height a font of `points` needs for the label's text in its area.
int heightAt(const xqLabel& label, int points)
{
    QFont font = label.font();
    font.setPointSize(points);
    // The text is wrapped to the width of the label's own text area, so a larger size can add
    // lines as well as make them taller.
    const QRect bound = QFontMetrics(font).boundingRect(label.documentRect(), Qt::TextWordWrap, label.text());
    // QRect's bottom is top + height - 1, so this is one less than the height. areaHeight()
    // measures in the same way, and the two can be compared directly.
    return bound.bottom() - bound.top();
}

// An area 40 high runs from 0 to 39 and gives 39. Changing this formula alone would shift the
// limits in fitFont() by a pixel.
int areaHeight(const xqLabel& label)
{
    const QRect area = label.documentRect();
    return area.bottom() - area.top();
}

// The event goes to the widget whatever the position, so a point outside it still arrives, as it
// does while a pressed button holds the mouse. "button" is the one that caused the event and
// "held" those down after it: a move has no cause, and a release no longer holds its button.
void sendMouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint local)
{
    QMouseEvent event(type, local, w->mapToGlobal(local), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}
} // namespace


// The styled label: its rules, their effect, clicks, drags, hover, the
// multi-click detector, its own sheet and font fitting.
class tst_xqLabel : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void rules_data();
    void rules();
    void variantRulesTakeEffect_data();
    void variantRulesTakeEffect();

    void clicks_data();
    void clicks();
    void dragReportsEachStepsOffset();
    void hoverSignalsWithoutCursor();

    void multiClick_data();
    void multiClick();
    void switchingOnRestartsThePeriod();

    void ownSheet_data();
    void ownSheet();

    void documentRect_data();
    void documentRect();
    void fitFont_data();
    void fitFont();

    void countsItsInstances();
};

void tst_xqLabel::cleanup()
{
    // Done here and not at the end of each test, since a failed check leaves a test early and
    // variantRulesTakeEffect() ends with the dark theme set.
    xGolden::restoreLook();
    xCursorStack::take();
}

void tst_xqLabel::rules_data()
{
    QTest::addColumn<xqStyledWidget::Generator>("generator");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<QString>("golden");

    // Neighbouring literals are joined before the + signs apply, so each + kPad drops the padding
    // between two long pieces. The rules must stand in this order for the text to match.
    const QString whole =
        "QLabel {{FONT}color: #{COLOR};}"
        "QLabel:disabled {color: #{DISABLED};}"
        "QLabel[xLabelType=\"5\"] {font-family: \"Arial\";font-size: 8pt;padding-top: 0px;padding-bottom: 0px;"
        "padding-left: 2px;padding-right: 2px;margin: 0px;color: #{COLOR};background-color: transparent;}"
        "QLabel[xLabelType=\"13\"] {font-family: \"{MONO}\";}"
        "QLabel[xLabelType=\"1\"] {padding: 10px;color: #ffff0000;background-color: #fff5f5f5;}"
        "QLabel[xLabelType=\"2\"] {color: #ff000000;background-color: #fff0fff0;}"
        "QFrame QLabel[xLabelType=\"3\"] {color: #ffffffff;background-color: #fffff8dc;}"
        "QLabel[xLabelType=\"6\"] {font-family: \"Arial\";font-size: 11pt;font-weight: bold;"
        + kPad
        + "color: #{COLOR};background-color: #{CLEAR};}"
          "QLabel[xLabelType=\"11\"] {font-family: \"Arial\";color: #{BLUE};}"
          "QLabel[xLabelType=\"12\"] {font-family: \"Arial\";color: #{LINK};}"
          "QLabel[xLabelType=\"14\"] {font-family: \"Arial\";font-size: 14pt;font-weight: 900;"
        + kPad
        + "text-align: right;color: #{COLOR};}"
          "QLabel[xLabelType=\"15\"] {font-family: \"Arial\";font-size: 9pt;"
        + kPad + "text-align: right;font-weight: bold;color: #ffffffff;}";
    QTest::newRow("whole") << &xqLabel::genStyleSheet << 9 << whole;
    // The caption is two points above the font size: 9 gives 11 in the whole sheet, 12 gives 14
    // here.
    QTest::newRow("caption-sizes-follow-the-font-size")
        << &xqLabel::genStyleSheet_TabBar << 12
        << "QLabel[xLabelType=\"6\"] {font-family: \"Arial\";font-size: 14pt;font-weight: bold;" + kPad
               + "color: #{COLOR};background-color: #{CLEAR};}";
    // Five points above the font size: 9 gives 14, 12 gives 17.
    QTest::newRow("big-figures-follow-the-font-size")
        << &xqLabel::genStyleSheet_BoldBigger << 12
        << "QLabel[xLabelType=\"14\"] {font-family: \"Arial\";font-size: 17pt;font-weight: 900;" + kPad
               + "text-align: right;color: #{COLOR};}";
    // The value is one and a half times the font size, cut to a whole number: 9 gives 13.5 and so
    // 13. These two rules are absent from the whole sheet above and have to be asked for by
    // themselves.
    QTest::newRow("instrument-outside-the-whole")
        << &xqLabel::genStyleSheet_Instrument << 9
        << QStringLiteral("QLabel[xLabelType=\"8\"] {font-family: \"Tahoma\";font-size: 9pt;color: #ffc0c0c0;}"
                          "QLabel[xLabelType=\"9\"] {font-family: \"Tahoma\";font-size: 13pt;font-weight: 900;"
                          "color: #ffffffff;}");
    QTest::newRow("instrument-value-one-and-a-half-truncated")
        << &xqLabel::genStyleSheet_Instrument << 12
        << QStringLiteral("QLabel[xLabelType=\"8\"] {font-family: \"Tahoma\";font-size: 12pt;color: #ffc0c0c0;}"
                          "QLabel[xLabelType=\"9\"] {font-family: \"Tahoma\";font-size: 18pt;font-weight: 900;"
                          "color: #ffffffff;}");
}

void tst_xqLabel::rules()
{
    QFETCH(xqStyledWidget::Generator, generator);
    QFETCH(int, fontSize);
    QFETCH(QString, golden);
    // One golden serves both themes, because the themes differ only in the colours that fill the
    // marks.
    xGolden::compareInThemes(generator, fontSize, golden, kLight, kDark);
}

void tst_xqLabel::variantRulesTakeEffect_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("role"); // the text colour it gets
    QTest::newRow("link") << 12 << int(xqStyleSheet::xSC_LABEL_CLICKABLE);
    QTest::newRow("blue-text") << 11 << int(xqStyleSheet::xSC_LABEL_BlueText);
    // A value that no rule names falls back to the plain QLabel rule, so the label keeps the
    // normal text colour.
    QTest::newRow("no-rules-plain-look") << 42 << int(xqStyleSheet::xSC_COLOR);
    QTest::newRow("plain") << 0 << int(xqStyleSheet::xSC_COLOR);
}

// Goes past the sheet's text to its effect: the property is set on a live label and the colour is
// then read from its palette.
void tst_xqLabel::variantRulesTakeEffect()
{
    QFETCH(int, value);
    QFETCH(int, role);
    for (auto theme : {xqStyleSheet::xTheme_Light, xqStyleSheet::xTheme_Dark}) {
        xqStyleSheet::setTheme(theme);
        QWidget window;
        window.setStyleSheet(xqLabel::genStyleSheet());
        auto* label = new xqLabel(QStringLiteral("text"), &window);
        window.show();
        // Set after the window is shown on purpose. Qt does not match property selectors again
        // when a property changes, so the call itself must have the label styled anew, or the old
        // colour would stay.
        label->setTheProperty(value);
        QCOMPARE(label->property("xLabelType").toInt(), value);
        QCOMPARE(label->palette().color(QPalette::WindowText), xqStyleSheet::getColor(role));
    }
}

// Only the left button counts. A left double click gives two clicked signals and one
// doubleClicked: the first press and release make one click, the double-click event and its
// release make the other.
void tst_xqLabel::clicks_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("releaseOutside");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<int>("doubleClicked");
    QTest::newRow("left") << int(Qt::LeftButton) << false << false << 1 << 0;
    // Unlike a Qt push button, the label still reports the click when the button is let go outside
    // it.
    QTest::newRow("left-released-outside") << int(Qt::LeftButton) << true << false << 1 << 0;
    QTest::newRow("right") << int(Qt::RightButton) << false << false << 0 << 0;
    QTest::newRow("middle") << int(Qt::MiddleButton) << false << false << 0 << 0;
    QTest::newRow("left-double") << int(Qt::LeftButton) << false << true << 2 << 1;
    QTest::newRow("right-double") << int(Qt::RightButton) << false << true << 0 << 0;
}

void tst_xqLabel::clicks()
{
    QFETCH(int, button);
    QFETCH(bool, releaseOutside);
    QFETCH(bool, doubleClick);
    QFETCH(int, clicked);
    QFETCH(int, doubleClicked);
    xqLabel label(QStringLiteral("click me"));
    label.resize(100, 30);
    label.show();
    QSignalSpy clicks(&label, &xqLabel::clicked);
    QSignalSpy doubles(&label, &xqLabel::doubleClicked);
    const auto b = Qt::MouseButton(button);
    const QPoint inside(10, 10);
    // 500,500 lies far outside the label, which is 100 by 30.
    const QPoint release = releaseOutside ? QPoint(500, 500) : inside;
    // What the window system sends: press, release, and for a double click
    // the double-click event and a second release.
    sendMouse(&label, QEvent::MouseButtonPress, b, b, inside);
    sendMouse(&label, QEvent::MouseButtonRelease, b, Qt::NoButton, release);
    if (doubleClick) {
        sendMouse(&label, QEvent::MouseButtonDblClick, b, b, inside);
        sendMouse(&label, QEvent::MouseButtonRelease, b, Qt::NoButton, inside);
    }
    QCOMPARE(clicks.count(), clicked);
    QCOMPARE(doubles.count(), doubleClicked);
}

// The menu bar moves the window by each offset: the offsets of one drag add
// up to the way the pointer went.
void tst_xqLabel::dragReportsEachStepsOffset()
{
    xqLabel label(QStringLiteral("title"));
    label.resize(200, 30);
    label.show();
    QSignalSpy drags(&label, &xqLabel::signal_mouseDrag);
    sendMouse(&label, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, QPoint(5, 5)); // no button: no drag
    sendMouse(&label, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(10, 10));
    // From 10,10 to 25,13 is the first offset, 15,3.
    sendMouse(&label, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(25, 13));
    sendMouse(&label, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(25, 13)); // no way gone
    // From 25,13 to 20,4 is -5,-9. Each offset starts at the last position and not at the press:
    // together they make 10,-6, the whole way from 10,10 to 20,4.
    sendMouse(&label, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(20, 4));
    sendMouse(&label, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(20, 4));
    sendMouse(&label, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, QPoint(20, 4));
    sendMouse(&label, QEvent::MouseMove, Qt::NoButton, Qt::RightButton, QPoint(40, 4)); // right drag: nothing
    // Four moves gave nothing or were not drags of the left button, except these two: a step
    // without way is left out and not sent as 0,0.
    QCOMPARE(drags.count(), 2);
    const QVariant first = drags.at(0).at(0);
    // The argument must arrive as a real QPoint, since toPoint() on another type would quietly
    // give 0,0.
    QCOMPARE(first.userType(), int(QMetaType::QPoint));
    QCOMPARE(first.toPoint(), QPoint(15, 3));
    QCOMPARE(drags.at(1).at(0).toPoint(), QPoint(-5, -9));
}

// The label tells of enter and leave, true then false, whether enabled or not, but it never sets
// an override cursor: the stack stays empty during the hover.
void tst_xqLabel::hoverSignalsWithoutCursor()
{
    for (bool enabled : {true, false}) {
        xqLabel label(QStringLiteral("hover"));
        label.setEnabled(enabled);
        label.show();
        QSignalSpy hover(&label, &xqLabel::signal_hover);
        xCursorStack::sendEnter(&label);
        QCOMPARE(xCursorStack::peek(), QStringList{});
        xCursorStack::sendLeave(&label);
        QCOMPARE(hover.count(), 2);
        QCOMPARE(hover.at(0).at(0).toBool(), true);
        QCOMPARE(hover.at(1).at(0).toBool(), false);
    }
}

// The detector counts left clicks while it is on and signals at the fifth and at each one after
// it, until a tick sets the count back to zero. Seven clicks thus give three signals, for the
// fifth, sixth and seventh.
void tst_xqLabel::multiClick_data()
{
    // Steps: "on", "off", "c" a left click, "t" a tick of the one-second timer.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("multiClicks");
    QTest::newRow("four-clicks-nothing") << "on c c c c" << 0;
    QTest::newRow("fifth-click") << "on c c c c c" << 1;
    QTest::newRow("seventh-click-third-signal") << "on c c c c c c c" << 3;
    // Three clicks and then two would make five, but the tick between them drops the first three.
    QTest::newRow("tick-between-starts-again") << "on c c c t c c" << 0;
    QTest::newRow("after-a-tick-five-more") << "on c c c c c t c c c c c" << 2;
    // If the second "on" hooked the clicks up again, four clicks would count as eight and signal.
    QTest::newRow("switched-on-twice-counts-once") << "on on c c c c" << 0;
    QTest::newRow("switched-on-twice-fifth-click") << "on on c c c c c" << 1;
    QTest::newRow("off-counts-nothing") << "on off c c c c c" << 0;
    // The three clicks made while off are not counted, but the three before them are kept: 3 + 2 =
    // 5, one signal. Starting afresh at "on" would give none, and counting while off would give
    // four.
    QTest::newRow("count-kept-while-off") << "on c c c off c c c on c c" << 1;
    QTest::newRow("never-on") << "c c c c c c" << 0;
}

void tst_xqLabel::multiClick()
{
    QFETCH(QString, steps);
    QFETCH(int, multiClicks);
    xqLabel label(QStringLiteral("version"));
    label.resize(100, 30);
    label.show();
    QSignalSpy spy(&label, &xqLabel::signal_MultiClicked);
    // A step that is not "on", "off" or "c" is taken as a tick, so a mistyped row would tick and
    // not fail.
    for (const QString& step : steps.split(QLatin1Char(' '))) {
        if (step == QLatin1String("on") || step == QLatin1String("off")) {
            label.setMultiClickEvent(step == QLatin1String("on"));
            // The test ticks by hand: the real period must not end a count.
            if (auto* timer = label.findChild<QTimer*>())
                timer->stop();
        } else if (step == QLatin1String("c")) {
            QTest::mouseClick(&label, Qt::LeftButton);
        } else {
            // Calls the timer's slot directly, which makes a tick fall exactly between two clicks.
            label.onOneSecondTimer();
        }
    }
    QCOMPARE(spy.count(), multiClicks);
}

// One timer is made at the first switch-on and used again afterwards. Off stops it, and on starts
// a full period, so that clicks made just after it aren't cut off by what was left of an earlier
// one.
void tst_xqLabel::switchingOnRestartsThePeriod()
{
    xqLabel label;
    QVERIFY(!label.findChild<QTimer*>()); // off after construction: no timer
    label.setMultiClickEvent(true);
    auto* timer = label.findChild<QTimer*>();
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    label.setMultiClickEvent(false);
    QVERIFY(!timer->isActive());
    label.setMultiClickEvent(true);
    QCOMPARE(label.findChildren<QTimer*>().size(), 1); // the same timer again
    QVERIFY(timer->isActive());
    // Half the period is a wide margin for slow machines, yet still shows that the count of time
    // began anew.
    QVERIFY(timer->remainingTime() > 500);
}

// The label's own sheet has a weight, a size, a padding and then colours chosen by type: 1 title,
// 2 green, 3 yellow, others no colours. "keep" is no sheet but tells the test that the earlier one
// must remain.
void tst_xqLabel::ownSheet_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("sheet");
    const int light = xqStyleSheet::xTheme_Light;
    const int dark = xqStyleSheet::xTheme_Dark;
    QTest::newRow("native-look-leaves-it") << int(xqStyleSheet::xTheme_None) << int(QFont::Bold) << 2 << "keep";
    QTest::newRow("title-light") << light << int(QFont::Bold) << 1
                                 << "font-weight: Bold;font-size: 9pt;padding: 4px;color: #{TITLE_TEXT};"
                                    "background-color: #{TITLE_BK};";
    QTest::newRow("title-dark") << dark << int(QFont::Bold) << 1
                                << "font-weight: Bold;font-size: 9pt;padding: 4px;color: #{TITLE_TEXT};"
                                   "background-color: #{TITLE_BK};";
    QTest::newRow("green") << light << int(QFont::Normal) << 2
                           << "font-weight: Normal;font-size: 9pt;padding: 4px;color: #ff000000;"
                              "background-color: #fff0fff0;";
    QTest::newRow("yellow") << light << int(QFont::Normal) << 3
                            << "font-weight: Normal;font-size: 9pt;padding: 4px;color: #ff000000;"
                               "background-color: #fffff8dc;";
    // The dark theme's cells are dark shades, under its light text.
    QTest::newRow("green-dark") << dark << int(QFont::Normal) << 2
                                << "font-weight: Normal;font-size: 9pt;padding: 4px;color: #{COLOR};"
                                   "background-color: #ff203020;";
    QTest::newRow("yellow-dark") << dark << int(QFont::Normal) << 3
                                 << "font-weight: Normal;font-size: 9pt;padding: 4px;color: #{COLOR};"
                                    "background-color: #ff3a3420;";
    QTest::newRow("other-type-no-colours") << light << int(QFont::Normal) << 7
                                           << "font-weight: Normal;font-size: 9pt;padding: 4px;";
    // 51 is not the value of a QFont::Weight enumerator, so there is no name to write and the
    // whole property is dropped.
    QTest::newRow("weight-without-a-name-left-out") << light << 51 << 7 << "font-size: 9pt;padding: 4px;";
}

void tst_xqLabel::ownSheet()
{
    QFETCH(int, theme);
    QFETCH(int, weight);
    QFETCH(int, type);
    QFETCH(QString, sheet);
    xqStyleSheet::setTheme(xqStyleSheet::xTheme(theme));
    xqLabel label(QStringLiteral("cell"));
    // A sheet of its own beforehand shows the two outcomes apart: left untouched without a theme,
    // replaced as a whole with one.
    label.setStyleSheet(QStringLiteral("color: red;"));
    // The weight has to be set first, because setupStyleSheet() writes it into the sheet.
    label.setFontWeight(QFont::Weight(weight));
    label.setupStyleSheet(type);
    if (sheet == QLatin1String("keep"))
        QCOMPARE(label.styleSheet(), QStringLiteral("color: red;"));
    else
        QCOMPARE(label.styleSheet(), xGolden::fill(sheet, colorsOf(theme)));
    if (weight == QFont::Bold && sheet != QLatin1String("keep")) {
        // The label is never shown, so its sheet must be applied by hand before font() reflects
        // it.
        label.ensurePolished();
        QCOMPARE(label.font().weight(), int(QFont::Bold)); // Qt reads the enumerator's name
    }
}

// The text area is the label less its margin on all sides, less the margin once more on the side
// the text is aligned to. With margin 3 in 100 by 40 the first step gives 3,3 94x34; left
// alignment then gives 6,3 91x34. Centring adds no second step in its direction.
void tst_xqLabel::documentRect_data()
{
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("framed");
    QTest::addColumn<QRect>("rect"); // of a 100 x 40 label; x from the font for the framed row
    QTest::newRow("no-margin") << 0 << int(Qt::AlignLeft | Qt::AlignVCenter) << false << QRect(0, 0, 100, 40);
    QTest::newRow("margin-left-again") << 3 << int(Qt::AlignLeft | Qt::AlignVCenter) << false
                                       << QRect(6, 3, 91, 34);
    // Two sides are taken in: the right one makes the width 94 - 3 = 91, and the top one moves y
    // to 6 and leaves 34 - 3 = 31.
    QTest::newRow("margin-right-top") << 3 << int(Qt::AlignRight | Qt::AlignTop) << false << QRect(3, 6, 91, 31);
    QTest::newRow("margin-centred") << 3 << int(Qt::AlignCenter) << false << QRect(3, 3, 94, 34);
    // Only the bottom side gives way: 36 - 2 = 34 high, with y still 2.
    QTest::newRow("margin-bottom") << 2 << int(Qt::AlignHCenter | Qt::AlignBottom) << false
                                   << QRect(2, 2, 96, 34);
    // The rectangle stays empty because it depends on the font; the test works it out.
    QTest::newRow("framed-indent-from-x") << 1 << int(Qt::AlignLeft | Qt::AlignVCenter) << true << QRect();
}

void tst_xqLabel::documentRect()
{
    QFETCH(int, margin);
    QFETCH(int, alignment);
    QFETCH(bool, framed);
    QFETCH(QRect, rect);
    xqLabel label(QStringLiteral("text"));
    label.resize(100, 40);
    label.setMargin(margin);
    label.setAlignment(Qt::Alignment(alignment));
    if (framed) {
        label.setFrameStyle(QFrame::Box | QFrame::Plain);
        label.setLineWidth(2);
        // contentsRect() already leaves out the frame of 2 on each side, giving 96x36, and the
        // margin of 1 then gives 94x34.
        const QRect inner = label.contentsRect().adjusted(margin, margin, -margin, -margin);
        // With a frame, the left indent is half the width of an 'x' in the application's font,
        // less the margin. If that is not above zero, there is no indent.
        const int d = QApplication::fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin;
        rect = d > 0 ? inner.adjusted(d, 0, 0, 0) : inner;
        // A negative indent means that none was set and the automatic one applies, which is the
        // case reckoned here.
        QVERIFY(label.indent() < 0);
    }
    QCOMPARE(label.documentRect(), rect);
}

// "points" has two special values: -1 gives the font a pixel size, and 0 fits the label once first
// and takes that result as the start.
void tst_xqLabel::fitFont_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("points"); // the font's size before; -1 a pixel size
    QTest::addColumn<QString>("expect"); // grown, shrunk, same, kept, capped, smallest
    QTest::newRow("short-text-tall-label-grows") << "AIS" << QSize(300, 120) << 9 << "grown";
    QTest::newRow("long-text-small-label-shrinks")
        << "a long text that wraps" << QSize(90, 30) << 20 << "shrunk";
    // Fitting must settle: a second layout() on a label already fitted must not move the size up
    // or down by a point.
    QTest::newRow("fitted-once-stays") << "AIS" << QSize(300, 120) << 0 << "same";
    QTest::newRow("empty-text-kept") << "" << QSize(300, 120) << 9 << "kept";
    // A font of one point is left as it is, even with plenty of room to grow.
    QTest::newRow("one-point-kept") << "AIS" << QSize(300, 120) << 1 << "kept";
    QTest::newRow("pixel-size-kept") << "AIS" << QSize(300, 120) << -1 << "kept";
    // With no height at all no size fits, so shrinking has to stop at one point.
    QTest::newRow("no-room-ends-at-one") << "AIS" << QSize(300, 0) << 9 << "smallest";
    // Even a label this large must not grow the font past MaxFitPointSize.
    QTest::newRow("huge-label-capped") << "x" << QSize(30000, 30000) << 9 << "capped";
}

// Sizes come from the font metrics at run time: the result fits the label
// and one point more would not.
void tst_xqLabel::fitFont()
{
    QFETCH(QString, text);
    QFETCH(QSize, size);
    QFETCH(int, points);
    QFETCH(QString, expect);
    xqLabel label(text);
    label.setWordWrap(true);
    label.resize(size);
    QFont font = label.font();
    if (points < 0)
        font.setPixelSize(14);
    else if (points > 0)
        font.setPointSize(points);
    // A pixel-sized font reports -1 as its point size, so there is nothing to step from and
    // layout() leaves it alone.
    label.setFont(font);
    if (points == 0) { // start right at the size that fits
        label.layout();
        // Replaces the 0 by the fitted size, which the "same" check below compares with.
        points = label.font().pointSize();
    }
    const QFont before = label.font();
    label.layout();
    const int result = label.font().pointSize();
    if (expect == QLatin1String("kept")) {
        QCOMPARE(label.font(), before);
    } else if (expect == QLatin1String("same")) {
        QCOMPARE(result, points);
    } else if (expect == QLatin1String("grown")) {
        // Equal is allowed, because on some machines the starting size may already be the largest
        // that fits.
        QVERIFY(result >= points);
        // Growing may fill the area exactly, so the limit is "not above", and one point more must
        // go over.
        QVERIFY(heightAt(label, result) <= areaHeight(label));
        QVERIFY(heightAt(label, result + 1) > areaHeight(label));
    } else if (expect == QLatin1String("shrunk")) {
        QVERIFY(result < points);
        // Shrinking goes on until the text is strictly lower than the area. With an area of 39,
        // growing would accept 39, while shrinking goes on to 38 or less.
        QVERIFY(heightAt(label, result) < areaHeight(label));
        QVERIFY(heightAt(label, result + 1) >= areaHeight(label));
    } else if (expect == QLatin1String("smallest")) {
        QCOMPARE(result, 1);
    } else {
        QCOMPARE(result, xqLabel::MaxFitPointSize);
    }
}

// Both constructors raise the number, and asking for it does not: two labels between two calls
// make a difference of exactly 2.
void tst_xqLabel::countsItsInstances()
{
    const int next = xqLabel::nextNumber();
    xqLabel a;
    xqLabel b(QStringLiteral("b"));
    QCOMPARE(xqLabel::nextNumber(), next + 2);
    // A new label starts with Arial at the shared font size, before any sheet is applied.
    QCOMPARE(a.font().family(), QStringLiteral("Arial"));
    QCOMPARE(b.font().pointSize(), xqStyleSheet::getFontSize());
}

QTEST_MAIN(tst_xqLabel)
#include "tst_xqLabel.moc"
