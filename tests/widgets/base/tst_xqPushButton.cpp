/*
 * Drives a styled push button through its public methods and reads back what a user or page would
 * notice: generated sheet text, grabbed pixels, icons, override cursors, labels and sizes. Tests
 * that need several cases take their rows from a matching _data slot, and the expected sheets are
 * templates whose colour placeholders are filled per theme. The theme and the override cursor
 * stack belong to the whole process and outlive the buttons, so cleanup() runs after each test.
 * Within a test the theme is set before a sheet or icon is made, because their colours come from
 * the theme in force.
 */
#include "core/ui/xqIcon.h"
#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqStyledWidget.h"
#include "widgets/base/xqWidget.h"
#include "widgets/base/xqWidgetGroup.h"
#include "xButtonIcon.h"
#include "support/xLogCapture.h"
#include "support/xCursorStack.h"
#include "xGolden.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {
// Values are alpha, red, green and blue in hex without the hash sign, which the templates write
// themselves: border-color: #{BTN_BORDER} becomes #ffb3b0ad. FACE is the exception and holds the
// stops of a gradient.
const xGolden::Colors kLight = {
    {"BTN_BORDER", "ffb3b0ad"},     {"BTN_HOVER_BK", "ffd9ebf9"}, {"ACCENT", "ff0078d4"},
    {"BTN_PRESSED_BK", "ffdeecf9"}, {"DISABLED", "ff707070"},     {"COLOR", "ff000000"},
    {"CLEAR_BK", "00ffffff"},       {"BORDER_HOVER", "ff0000ff"}, {"DISABLED_BK", "ffc0c0c0"},
    {"BTN_DISABLED", "ff585858"},     {"HOVER_TEXT", "ff005a9e"},   {"PRESSED_TEXT", "ff005a9e"},
    {"FACE", "stop: 0 rgba(30, 139, 250, 255), stop: 1 rgba(25, 28, 116, 255)"}};
// Holds the same keys as kLight, since one template serves both themes; a key added to one table
// is needed in the other too.
const xGolden::Colors kDark = {
    {"BTN_BORDER", "ff666666"},     {"BTN_HOVER_BK", "ff666666"}, {"ACCENT", "ff00ffff"},
    {"BTN_PRESSED_BK", "ffb1b1b1"}, {"DISABLED", "ffa0a0a0"},     {"COLOR", "ffd0d0d0"},
    {"CLEAR_BK", "00a0a0a4"},       {"BORDER_HOVER", "ff00ffff"}, {"DISABLED_BK", "ff444444"},
    {"BTN_DISABLED", "ffa0a0a0"},     {"HOVER_TEXT", "ff00ffff"},   {"PRESSED_TEXT", "ff000000"},
    {"FACE", "stop: 0 rgba(120, 120, 120, 255), stop: 1 rgba(68, 68, 68, 255)"}};

// Counts the widgets it polishes.
class tPolishCount : public QProxyStyle
{
public:
    using QProxyStyle::polish;
    // Overrides the widget overload alone. The using-declaration above keeps the palette and
    // application overloads visible, which this one would otherwise hide.
    void polish(QWidget* widget) override
    {
        ++m_Polished;
        QProxyStyle::polish(widget);
    }
    // Runs on from construction without a reset, so a test compares two readings.
    int m_Polished = 0;
};

// grab() renders the widget into a pixmap. For the 80 x 30 buttons below the pixel read is (40,
// 15), well inside the border and, as they have no text or icon, on the bare face.
QRgb centreOf(QWidget& widget)
{
    return widget.grab().toImage().pixel(widget.width() / 2, widget.height() / 2);
}

// A button whose glyph painter the test hands in.
class tGlyphButton : public xqPushButton
{
public:
    using xqPushButton::setGlyphPainter;
};

} // namespace


// The styled push button: rules and their effect, the highlight, the icon
// registry, hover cursor, text hiding and retranslation, the switch glyph.
class tst_xqPushButton : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void rules_data();
    void rules();
    void facesUnderTheSheet();
    void highlightRoundTrip();
    void registryRecoloursTheLiving();

    void hoverCursorBalance_data();
    void hoverCursorBalance();
    void hoverSignal();

    void textHiding_data();
    void textHiding();
    void retranslation();
    void elidingTexts_data();
    void elidingTexts();

    void switchGlyph();
    void standardIcons();
    void windowGlyphs();
    void ownSheets();
    void effectsAndRotation();
    void countsItsInstances();
};

// Qt Test calls this after each test function and each data row, also when a failed check made the
// test return early, so a theme or cursor left behind can't reach the next one.
void tst_xqPushButton::cleanup()
{
    xGolden::restoreLook();
    xCursorStack::take();
}

// In "{{FONT}" the first brace opens the style rule and the second starts a placeholder. FONT is
// in neither colour table, so xGolden has to supply it.
void tst_xqPushButton::rules_data()
{
    QTest::addColumn<xqStyledWidget::Generator>("generator");
    QTest::addColumn<QString>("golden");
    // Left open on purpose: each use adds its own stops and the closing bracket, once through
    // {FACE} and once with fixed greens.
    const QString gradient = "background-color:QLinearGradient(x1: 0, y1: 0, x2: 0, y2: 1, ";
    // Order counts in this sheet. An attribute selector weighs as much as a pseudo-state, and of
    // two equal rules the later wins. So the colour for types 11 and 12 would beat the general
    // :disabled rule, which is why they have a :disabled rule of their own.
    QTest::newRow("whole")
        << &xqPushButton::genStyleSheet
        << "QPushButton {{FONT}padding-left: 4px;padding-right: 4px;padding-top: 4px;padding-bottom: 4px;"
           "border-width: 1px;border-style: solid;border-radius: 4px;margin: 1px;outline: 0;"
               + gradient
               + "{FACE});border-color: #{BTN_BORDER};color: #ffffffff;}"
                 "QPushButton:hover {background-color: #{BTN_HOVER_BK};border-color: #{ACCENT};color: #{HOVER_TEXT};}"
                 "QPushButton:focus {border-color: #{ACCENT};}"
                 "QPushButton:pressed {background-color: #{BTN_PRESSED_BK};border-color: #{ACCENT};color: #{PRESSED_TEXT};}"
                 "QPushButton:disabled {color: #{BTN_DISABLED};background-color: #{DISABLED_BK};}"
                 "QPushButton[xBtnType=\"3\"] {padding-left: 8px;padding-right: 8px;padding-top: 4px;"
                 "padding-bottom: 4px;border: none;outline: 0;background-color: transparent;color: #{COLOR};}"
                 "QPushButton[xBtnType=\"13\"] {padding-top: 2px;padding-bottom: 2px;padding-left: 2px;"
                 "padding-right: 2px;}"
                 "QPushButton[xBtnType=\"11\"], QPushButton[xBtnType=\"12\"] {font-weight: 570;border: 0px solid;"
                 "padding-left: 10px;padding-top: 3px;padding-bottom: 3px;background-color: #{CLEAR_BK};"
                 "color: #{COLOR};}"
                 "QPushButton[xBtnType=\"11\"]:disabled, QPushButton[xBtnType=\"12\"]:disabled "
                 "{color: #{DISABLED};}"
                 "QPushButton[xBtnType=\"12\"]:hover {color: #{BORDER_HOVER};}"
                 "QPushButton[xBtnType=\"5\"], QPushButton[xBtnType=\"6\"] {margin: 0px;padding: 0px;"
                 "background-color: transparent;border: none;padding: 0px;border-radius: 0px;}"
                 "QPushButton[xBtnType=\"5\"]:hover {background-color: #{BTN_HOVER_BK};}"
                 "QPushButton[xBtnType=\"6\"]:hover {background-color: #ffff0000;}"
                 "QPushButton[xBtnType=\"1\"] {background-color: #ff008000;"
               + gradient + "stop: 0 rgba(0, 200, 0, 255), stop: 1 rgba(0, 128, 0, 255));}";
    // This rule selects by the button's label and not by xBtnType, and it has its own generator;
    // the sheet in the row above doesn't contain it.
    QTest::newRow("yes-text-outside-the-whole")
        << &xqPushButton::genStyleSheet_Text
        << QStringLiteral("QPushButton[text=\"Yes\"] {background-color: #{CLEAR_BK};color: #{COLOR};}");
}

void tst_xqPushButton::rules()
{
    QFETCH(xqStyledWidget::Generator, generator);
    QFETCH(QString, golden);
    // One template is checked in both themes, filled from kLight for one and from kDark for the
    // other.
    xGolden::compareInThemes(generator, 9, golden, kLight, kDark);
}

// Under the applied sheet: the highlight's face is green, a value without
// rules looks plain, and a click takes the highlight away.
void tst_xqPushButton::facesUnderTheSheet()
{
    for (auto theme : {xqStyleSheet::xTheme_Light, xqStyleSheet::xTheme_Dark}) {
        // Comes before genStyleSheet(), whose text has the current theme's colours written into
        // it.
        xqStyleSheet::setTheme(theme);
        QWidget window;
        window.setStyleSheet(xqPushButton::genStyleSheet());
        auto* plain = new xqPushButton(&window);
        auto* other = new xqPushButton(&window);
        auto* highlighted = new xqPushButton(&window);
        // The faces are vertical gradients, so centre pixels can only be compared between buttons
        // of equal height.
        for (QWidget* b : {static_cast<QWidget*>(plain), static_cast<QWidget*>(other),
                           static_cast<QWidget*>(highlighted)})
            b->setFixedSize(80, 30);
        // At 30 pixels high and 40 apart the three don't overlap; the last one ends at 110, inside
        // the window's 120.
        other->move(0, 40);
        highlighted->move(0, 80);
        window.resize(100, 120);
        window.show();
        other->setTheProperty(42);
        highlighted->setHighlight(true);

        const QColor face = QColor::fromRgb(centreOf(*highlighted));
        // Halfway between the stops (0, 200, 0) and (0, 128, 0) the face is about (0, 164, 0),
        // which leaves room for rounding. The plain light face is about (28, 84, 183) there and
        // would fail on blue.
        QVERIFY2(face.green() > 100 && face.red() < 40 && face.blue() < 40, qPrintable(face.name()));
        QCOMPARE(centreOf(*other), centreOf(*plain));
        QVERIFY(centreOf(*plain) != centreOf(*highlighted));
        // If the click leaves focus on the button, the centre still matches: the :focus rule
        // changes only the border colour.
        QTest::mouseClick(highlighted, Qt::LeftButton);
        QCOMPARE(centreOf(*highlighted), centreOf(*plain));
    }
}

// Two values are in play: the xBtnType property is what the sheet sees, and theProperty() is what
// the page set. The highlight shows 1 in the first and leaves the second alone, so there is a
// value to return to.
void tst_xqPushButton::highlightRoundTrip()
{
    xqWidget page;
    auto* button = new xqPushButton(&page);
    button->resize(80, 30);
    page.show();
    button->setTheProperty(3);
    button->setHighlight(true);
    QCOMPARE(button->property("xBtnType").toInt(), 1);
    QCOMPARE(button->theProperty(), QVariant(3));

    // No button value here is -1, so the check below also fails if the click never reaches the
    // page's slot.
    int seenByThePage = -1;
    connect(button, &QPushButton::clicked, &page, [&] { seenByThePage = button->property("xBtnType").toInt(); });
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(seenByThePage, 3); // the button's own handler ran first
    QCOMPARE(button->property("xBtnType").toInt(), 3);
    QCOMPARE(button->theProperty(), QVariant(3));

    button->setHighlight(false); // never highlighted now: the kept value again
    QCOMPARE(button->property("xBtnType").toInt(), 3);
    button->setHighlight(true);
    button->setTheProperty(13); // a new value shows at once, which ends the highlight
    QCOMPARE(button->property("xBtnType").toInt(), 13);
    button->setHighlight(false);
    QCOMPARE(button->property("xBtnType").toInt(), 13);

    // A page sets the highlight after every reply of a burst: only a change
    // of look repolishes the button.
    auto* style = new tPolishCount;
    // QWidget::setStyle() doesn't take ownership, so the button is made the parent and deletes the
    // style with itself.
    style->setParent(button);
    button->setStyle(style);
    // Read after setStyle(), because installing a style on a widget already shown polishes it as
    // well.
    const int before = style->m_Polished;
    // Of the five calls only the first true (13 to 1) and the first false (1 to 13) change the
    // look, hence two polishes; the other three must return without touching the style.
    for (const bool on : {true, true, false, false, false})
        button->setHighlight(on);
    QCOMPARE(style->m_Polished - before, 2);
    QCOMPARE(button->property("xBtnType").toInt(), 13);
}

// updateAllIconTheme() is static and gets no list of buttons, so it relies on the buttons
// registering themselves and dropping out on destruction. The theme switches from light to dark
// and back, as a recolour shows only when the colour differs.
void tst_xqPushButton::registryRecoloursTheLiving()
{
    xqStyleSheet::setTheme(xqStyleSheet::xTheme_Light);
    // Held by pointer so that one button can be destroyed between the others; its slot stays as a
    // null pointer and the other indexes keep their meaning.
    std::vector<std::unique_ptr<xqPushButton>> buttons;
    for (int i = 0; i < 3; ++i) {
        buttons.push_back(std::make_unique<xqPushButton>());
        // Red is neither theme's text colour, so an icon that was passed over can't match by
        // chance.
        buttons.back()->setIcon(xButtonIcon::filled(Qt::red));
        buttons.back()->setTheColorId(xqStyleSheet::xSC_COLOR);
    }
    // If the destructor left its entry behind, the updates below would use a deleted button.
    buttons[1].reset(); // one goes: the others stay registered
    xqPushButton painted;
    painted.setTheIconId(xqIcon::Icon_Close);
    xqPushButton unknownId;
    unknownId.setIcon(xButtonIcon::filled(Qt::red));
    unknownId.setTheIconId(99);
    // QIcon's cache key changes when the icon is replaced or altered. An equal key after the
    // update shows that an unknown id left the icon as it was, where a rebuild would have given an
    // empty or new one.
    const qint64 unknownKey = unknownId.icon().cacheKey();
    xqPushButton noIcon;

    xqStyleSheet::setTheme(xqStyleSheet::xTheme_Dark);
    xqPushButton::updateAllIconTheme();
    const QColor dark = xqStyleSheet::getColor(xqStyleSheet::xSC_COLOR);
    QCOMPARE(xButtonIcon::colorOf(*buttons[0]), dark);
    QCOMPARE(xButtonIcon::colorOf(*buttons[2]), dark);
    QVERIFY(!painted.icon().isNull()); // rebuilt from the painted glyph, 24 x 24
    QCOMPARE(painted.icon().availableSizes(), QList<QSize>{QSize(24, 24)});
    QCOMPARE(unknownId.icon().cacheKey(), unknownKey);
    QVERIFY(noIcon.icon().isNull());

    xqStyleSheet::setTheme(xqStyleSheet::xTheme_Light);
    xqPushButton::updateAllIconTheme();
    QCOMPARE(xButtonIcon::colorOf(*buttons[2]), xqStyleSheet::getColor(xqStyleSheet::xSC_COLOR));
    // A new colour id on this button must not spread: buttons[0] is checked afterwards and still
    // has the old one.
    buttons[2]->setTheColorId(xqStyleSheet::xSC_LABEL_CLICKABLE);
    buttons[2]->updateIconTheme(); // one button alone
    QCOMPARE(xButtonIcon::colorOf(*buttons[2]), xqStyleSheet::getColor(xqStyleSheet::xSC_LABEL_CLICKABLE));
    QCOMPARE(xButtonIcon::colorOf(*buttons[0]), xqStyleSheet::getColor(xqStyleSheet::xSC_COLOR));
}

// Three ways to end the hover, three moments for the busy cursor and three kinds of button give 27
// rows, with names such as "disabled-busy-during-then-hide".
void tst_xqPushButton::hoverCursorBalance_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("busy"); // pushed "before" the enter, "during" the hover, or "none"
    QTest::addColumn<QString>("end");  // "leave", "hide" or "delete" while hovered
    QTest::addColumn<QString>("shown"); // the top of the stack right after the enter
    for (const char* end : {"leave", "hide", "delete"}) {
        for (const char* busy : {"none", "before", "during"}) {
            const QString tail = QStringLiteral("-busy-%1-then-%2").arg(QLatin1String(busy), QLatin1String(end));
            // A button of value 11 pushes no cursor, so the top after the enter is what lay there
            // before: "busy" if it was pushed first, otherwise nothing.
            const QString underneath = qstrcmp(busy, "before") == 0 ? QStringLiteral("busy") : QString();
            QTest::newRow(qPrintable("value-0" + tail)) << 0 << true << QString(busy) << QString(end) << "hand";
            QTest::newRow(qPrintable("disabled" + tail)) << 0 << false << QString(busy) << QString(end) << "forbidden";
            QTest::newRow(qPrintable("value-11" + tail)) << 11 << true << QString(busy) << QString(end) << underneath;
        }
    }
}

// Whatever happens while the pointer is over the button, the stack ends as
// it was before, with a busy cursor of another part of the program in place.
void tst_xqPushButton::hoverCursorBalance()
{
    QFETCH(int, value);
    QFETCH(bool, enabled);
    QFETCH(QString, busy);
    QFETCH(QString, end);
    QFETCH(QString, shown);
    // Held by pointer because the "delete" rows destroy the button while it is still hovered.
    auto button = std::make_unique<xqPushButton>();
    button->setTheProperty(value);
    button->setEnabled(enabled);
    button->show();
    if (busy == QLatin1String("before"))
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    xCursorStack::sendEnter(button.get());
    // value(0) gives an empty string when the stack is empty, which is what the value-11 rows
    // without an earlier busy cursor expect.
    QCOMPARE(xCursorStack::peek().value(0), shown);
    // The hard case: the wait cursor now lies on top of the button's own. restoreOverrideCursor()
    // removes whatever is topmost, so a plain pop on leaving would take "busy" away and leave
    // "hand" behind.
    if (busy == QLatin1String("during"))
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (end == QLatin1String("leave"))
        xCursorStack::sendLeave(button.get());
    else if (end == QLatin1String("hide"))
        button->hide();
    else
        button.reset();
    const QStringList expected = busy == QLatin1String("none") ? QStringList{} : QStringList{"busy"};
    // The wait cursor is not restored in this test, so it is take() that has to empty the stack
    // for the next row.
    QCOMPARE(xCursorStack::take(), expected);
}

void tst_xqPushButton::hoverSignal()
{
    xqPushButton button;
    button.setToolTip(QStringLiteral("Sends the sentence"));
    button.show();
    // Created after show(), so only the calls below are counted.
    QSignalSpy hover(&button, &xqPushButton::hovered);
    xCursorStack::sendEnter(&button);
    xCursorStack::sendLeave(&button);
    // A direct call emits as well, without any event and although the button is already not
    // hovered.
    button.animateHover(false);
    QCOMPARE(hover.count(), 3);
    QCOMPARE(hover.at(0).at(0).toBool(), true);
    QCOMPARE(hover.at(1).at(0).toBool(), false);
    QCOMPARE(hover.at(2).at(0).toBool(), false);
}

void tst_xqPushButton::textHiding_data()
{
    // Steps on a button showing "Send": "hide", "show", "set:<text>",
    // "update" (no translation installed).
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("text");
    QTest::newRow("hidden") << "hide" << "";
    QTest::newRow("hidden-and-back") << "hide show" << "Send";
    // The second hide finds an empty label and must not keep that as the text to restore.
    QTest::newRow("hidden-twice-loses-nothing") << "hide hide show" << "Send";
    QTest::newRow("restored-never-hidden-keeps-its-text") << "show" << "Send";
    QTest::newRow("restored-twice") << "hide show show" << "Send";
    // Setting a text ends the hiding, so the later show must not bring "Send" back over "Stop".
    QTest::newRow("text-set-while-hidden-stays") << "hide set:Stop show" << "Stop";
    // updateText() also ends the hiding: the label returns without a show step.
    QTest::newRow("retranslated-while-hidden-shows-it") << "hide update" << "Send";
    QTest::newRow("retranslated-then-restored") << "hide update show" << "Send";
    QTest::newRow("hidden-again-after-a-new-text") << "hide show set:Stop hide show" << "Stop";
}

void tst_xqPushButton::textHiding()
{
    QFETCH(QString, steps);
    QFETCH(QString, text);
    xqPushButton button;
    button.setText(QStringLiteral("Send"));
    // Steps are split at spaces, so a text given to set: can't contain one. What matches none of
    // the three names is taken as set:, and mid(4) cuts that prefix off: "set:Stop" gives "Stop".
    for (const QString& step : steps.split(QLatin1Char(' '))) {
        if (step == QLatin1String("hide"))
            button.setTextHide(true);
        else if (step == QLatin1String("show"))
            button.setTextHide(false);
        else if (step == QLatin1String("update"))
            button.updateText();
        else
            button.setText(step.mid(4));
    }
    QCOMPARE(button.text(), text);
}

// A real translation file, as the language menu installs one; the page's
// group retranslates its push buttons.
void tst_xqPushButton::retranslation()
{
    // QTranslator uninstalls itself when destroyed, so a check that fails halfway doesn't leave
    // later tests in Chinese.
    QTranslator chinese;
    QVERIFY(chinese.load(QDir(QStringLiteral(ZARN_QM_DIR)).filePath(QStringLiteral("buttons_zh_TW.qm"))));
    xqWidget page;
    auto* send = new xqPushButton(&page);
    send->setText(QStringLiteral("Send"));
    auto* later = new xqPushButton(&page); // no text yet

    // With no translator installed this call leaves the labels alone, and a button without text
    // must stay empty.
    page.widgetGroup()->updateText();
    QCOMPARE(send->text(), QStringLiteral("Send"));
    QCOMPARE(later->text(), QString());

    QVERIFY(QCoreApplication::installTranslator(&chinese));
    page.widgetGroup()->updateText();
    QCOMPARE(send->text(), QString::fromUtf8("傳送"));
    later->setText(QStringLiteral("Program device")); // captured by the next call
    page.widgetGroup()->updateText();
    QCOMPARE(later->text(), QString::fromUtf8("寫入設備"));

    send->setTextHide(true);
    QCOMPARE(send->text(), QString());
    QVERIFY(QCoreApplication::removeTranslator(&chinese));
    // Both labels can return to English only because each button keeps its source text; the
    // Chinese on show would be no key for a lookup. For the hidden button the same call brings the
    // label back.
    page.widgetGroup()->updateText();
    QCOMPARE(send->text(), QStringLiteral("Send")); // back, in English
    QCOMPARE(later->text(), QStringLiteral("Program device"));
}

void tst_xqPushButton::elidingTexts_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("shortBy"); // pixels under the widest text's hint
    QTest::addColumn<bool>("elided");
    QTest::newRow("widest-text-full-room") << QStringLiteral("Disconnect the device") << 0 << false;
    QTest::newRow("shorter-text-in-the-widest-room") << QStringLiteral("Connect") << 0 << false;
    QTest::newRow("short-of-room") << QStringLiteral("Disconnect the device") << 40 << true;
    QTest::newRow("shorter-text-fits-a-narrower-room") << QStringLiteral("Connect") << 40 << false;
}

// A button sized for the widest of its texts keeps that hint whichever it
// shows; a layout short of room narrows it to its least width, and what it
// draws is then its text elided, never a text running past its face.
void tst_xqPushButton::elidingTexts()
{
    QFETCH(QString, shown);
    QFETCH(int, shortBy);
    QFETCH(bool, elided);
    QWidget holder;
    auto* layout = new QHBoxLayout(&holder);
    auto* button = new xqPushButton(&holder);
    layout->addWidget(button);
    button->setIcon(button->style()->standardIcon(QStyle::SP_MediaPlay));
    button->setText(QStringLiteral("Disconnect the device"));
    // Measured before setElidingTexts(), with the longest text and the icon in place, so it is an
    // independent figure for the hint checked below.
    const int widest = button->sizeHint().width();
    button->setElidingTexts({QStringLiteral("Disconnect the device"), QStringLiteral("Connect")});
    button->setText(shown);
    QCOMPARE(button->sizeHint().width(), widest);
    // The layout can narrow the button only as far as this hint; were it equal to the full one,
    // the short rows could not occur.
    QVERIFY(button->minimumSizeHint().width() < widest);

    // Adding the layout's margins leaves the button exactly widest - shortBy pixels, so a row with
    // 40 makes it 40 narrower than its hint.
    holder.resize(widest + layout->contentsMargins().left() + layout->contentsMargins().right() - shortBy, 60);
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    QCOMPARE(button->width(), widest - shortBy);
    if (elided) {
        // U+2026 is the single ellipsis character that Qt puts at the cut.
        QVERIFY2(button->shownText().endsWith(QChar(0x2026)), qPrintable(button->shownText()));
        QVERIFY(button->fontMetrics().horizontalAdvance(button->shownText())
                < button->fontMetrics().horizontalAdvance(shown));
    } else {
        QCOMPARE(button->shownText(), shown);
    }
    // An explicit least width holds against the layout.
    button->setMinimumWidth(widest);
    // The layout reacts to the new minimum through a posted event, so the width is polled and not
    // read at once.
    QTRY_COMPARE(button->width(), widest);
    QCOMPARE(button->shownText(), shown);
}

void tst_xqPushButton::switchGlyph()
{
    // The reference is painted at the button's current icon size, so images of different sizes
    // can't compare equal.
    const auto glyph = [](int id, const xqPushButton& b) { return xqIcon::getIcon(id, 0, b.iconSize()).toImage(); };
    const auto shown = [](const xqPushButton& b) { return b.icon().pixmap(b.iconSize()).toImage(); };

    xqPushButton toggle;
    // The glyph follows the checked state only if the value is 14 and the button is checkable; the
    // two buttons at the end each lack one of these and stay without an icon.
    toggle.setTheProperty(14);
    toggle.setCheckable(true);
    toggle.setChecked(true);
    QCOMPARE(shown(toggle), glyph(xqIcon::Icon_SwitchOn, toggle));
    toggle.setChecked(false);
    QCOMPARE(shown(toggle), glyph(xqIcon::Icon_SwitchOff, toggle));
    toggle.setIconSize(QSize(40, 20));
    toggle.toggle();
    QCOMPARE(shown(toggle), glyph(xqIcon::Icon_SwitchOn, toggle)); // at its current size
    // A theme change paints the glyph again, in its own colours.
    xqPushButton::updateAllIconTheme();
    QCOMPARE(shown(toggle), glyph(xqIcon::Icon_SwitchOn, toggle));

    xqPushButton notCheckable;
    notCheckable.setTheProperty(14);
    // QAbstractButton ignores toggle() on a button that isn't checkable, so there is no state
    // change to paint.
    notCheckable.toggle();
    QVERIFY(notCheckable.icon().isNull());
    xqPushButton otherValue;
    otherValue.setCheckable(true);
    otherValue.toggle();
    QVERIFY(otherValue.icon().isNull());
}

void tst_xqPushButton::standardIcons()
{
    xqPushButton button;
    button.setTheIcon(QStyle::SP_DialogOkButton, QSize(16, 16));
    QVERIFY(!button.icon().isNull());
    QCOMPARE(button.iconSize(), QSize(16, 16));
    const qint64 key = button.icon().cacheKey();
    button.setTheIcon(9999, QSize(32, 32)); // no such icon: nothing changes
    QCOMPARE(button.icon().cacheKey(), key);
    QCOMPARE(button.iconSize(), QSize(16, 16));
    // An icon from the style leaves the id at -1, the value a new button has.
    QCOMPARE(button.getTheIconId(), -1);
}

void tst_xqPushButton::windowGlyphs()
{
    tGlyphButton button;
    button.resize(40, 30);
    button.paintMinimum(nullptr); // no painter yet: nothing drawn, nothing touched
    button.paintMaximum(nullptr);

    // Takes the paint method as a member pointer, so both glyphs are drawn the same way on a fresh
    // white image. The button is given nullptr again before the local painter goes out of scope,
    // or it would keep a dangling pointer.
    const auto draw = [&](void (xqPushButton::*glyph)(QPaintEvent*)) {
        QImage image(button.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        button.setGlyphPainter(&painter);
        (button.*glyph)(nullptr);
        button.setGlyphPainter(nullptr);
        return image;
    };
    const int cx = button.width() / 2;
    const int cy = button.height() / 2;
    const QImage minimum = draw(&xqPushButton::paintMinimum);
    QCOMPARE(minimum.pixelColor(cx, cy), QColor(Qt::black)); // a line through the centre
    QCOMPARE(minimum.pixelColor(cx - 4, cy), QColor(Qt::black));
    QCOMPARE(minimum.pixelColor(cx, cy - 4), QColor(Qt::white));
    // With the centre at (20, 15) the square's sides are at x = 16 and x = 23 and its top at y =
    // 11. The right side is 3 from the centre and not 4, which makes the square 8 pixels wide.
    const QImage maximum = draw(&xqPushButton::paintMaximum);
    QCOMPARE(maximum.pixelColor(cx - 4, cy), QColor(Qt::black)); // the square's left side
    QCOMPARE(maximum.pixelColor(cx + 3, cy), QColor(Qt::black)); // and its right one
    QCOMPARE(maximum.pixelColor(cx, cy - 4), QColor(Qt::black)); // its top
    QCOMPARE(maximum.pixelColor(cx, cy), QColor(Qt::white));     // hollow
}

void tst_xqPushButton::ownSheets()
{
    xqStyleSheet::setTheme(xqStyleSheet::xTheme_Light);
    xqPushButton button;
    button.setStyleSheet(QStringLiteral("QPushButton {color: red;}"));
    button.setBackgroundColor(QColor(0x12, 0x34, 0x56));
    // The whole sheet is replaced, so the red text rule is gone. The colour is written alpha
    // first: an opaque (0x12, 0x34, 0x56) becomes #ff123456.
    QCOMPARE(button.styleSheet(), QStringLiteral("QPushButton {background-color: #ff123456;}"));

    QWidget target;
    target.resize(40, 40);
    button.setupStyleSheet(&target);
    QVERIFY(!target.styleSheet().isEmpty());
    xLogCapture warnings(QtWarningMsg);
    // Grabbing polishes and paints the target although it was never shown, which makes Qt work
    // through the sheet; a rule it couldn't parse would be logged as a warning.
    target.grab();
    QCOMPARE(warnings.lines(), QStringList{});
}

void tst_xqPushButton::effectsAndRotation()
{
    QWidget window;
    auto* button = new xqPushButton(&window);
    QCOMPARE(button->iconRotateDeg(), 0.0);
    button->setIconRotateDeg(90.0);
    QCOMPARE(button->iconRotateDeg(), 90.0);
    button->setupGraphicsEffect();
    QVERIFY(qobject_cast<QGraphicsDropShadowEffect*>(button->graphicsEffect()));
    // The window is never shown, so isVisible() would be false; isVisibleTo() asks whether the
    // button would appear along with it.
    QVERIFY(button->isVisibleTo(&window));
    button->setTheUserData(QStringLiteral("station 2"));
    QCOMPARE(button->getTheUserData(), QVariant(QStringLiteral("station 2")));
}

void tst_xqPushButton::countsItsInstances()
{
    // Earlier tests have made buttons too, so only the difference is checked. Two buttons must add
    // exactly 2, which also shows that reading the number doesn't advance it.
    const int next = xqPushButton::nextNumber();
    xqPushButton a;
    xqPushButton b;
    QCOMPARE(xqPushButton::nextNumber(), next + 2);
    QCOMPARE(a.theProperty(), QVariant(0));
    QCOMPARE(a.property("xBtnType"), QVariant(0));
    QCOMPARE(a.getTheIconId(), -1);
    QCOMPARE(a.iconSize(), xqStyleSheet::iconSize());
    QCOMPARE(a.minimumHeight(), xqStyleSheet::minimumHight());
    QVERIFY(a.hasMouseTracking());
    QCOMPARE(b.font().family(), QStringLiteral("Arial"));
}

// The Q_OBJECT class is defined in a source file, so moc's output for it has to be included after
// the class.
QTEST_MAIN(tst_xqPushButton)
#include "tst_xqPushButton.moc"
