/*
 * Tests a button that paints its own face, first as plain calculations and then as pixels. The
 * rectangles of layoutFace and the colours of colorsFor are checked without a button, and the
 * drawing tests then grab a shown or resized button and look for those colours in the image. The
 * remaining tests cover the numbering, the highlight, the icon registry and the hover cursor. The
 * theme, the cursor stack and the button counter are process-wide, so cleanup() runs between tests
 * and the counter test has to come first.
 */
#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqPaintButton.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqWidget.h"
#include "xButtonIcon.h"
#include "support/xCursorStack.h"
#include "xGolden.h"

#include <QPainter>
#include <QtTest>

#include <memory>

namespace {
QColor role(int r)
{
    return xqStyleSheet::getColor(r);
}

// Compares channel by channel with the limit included, so 3 accepts 27 against 30 but not 26.
// Alpha is ignored, and a tolerance of 0 asks for the exact colour.
bool near(const QColor& a, const QColor& b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

// Whether some pixel of the rectangle is within `tolerance` of the colour.
bool shows(const QImage& image, const QRect& rect, const QColor& color, int tolerance)
{
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <=. A
    // null rectangle has them at -1, so nothing is scanned and the answer is false.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (near(image.pixelColor(x, y), color, tolerance))
                return true;
    return false;
}
} // namespace

// The self-painted button: its face by state, its content layout, the
// highlight a click takes away, its own registry and counter.
class tst_xqPaintButton : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void firstButtonIsNumberOne(); // must run first: the counter is process-wide
    void layout_data();
    void layout();
    void colorsByState_data();
    void colorsByState();
    void facesByState_data();
    void facesByState();
    void textColours();
    void clickClearsTheHighlight();
    void registryApartFromThePushButtons();
    void hoverCursor();
};

// Qt Test calls this after each data row as well as after each plain test, and also when a check
// has failed, so a cursor left on the stack does not reach the next row.
void tst_xqPaintButton::cleanup()
{
    xGolden::restoreLook();
    xCursorStack::take();
}

void tst_xqPaintButton::firstButtonIsNumberOne()
{
    // nextNumber() only reads the number the next button will get: 1 before any exists, 2 after
    // the first. Reading it does not use it up, which is why it can be compared repeatedly here.
    QCOMPARE(xqPaintButton::nextNumber(), 1);
    const int pushCount = xqPushButton::nextNumber();
    xqPaintButton first;
    QCOMPARE(xqPaintButton::nextNumber(), 2);
    QCOMPARE(xqPushButton::nextNumber(), pushCount); // counted apart
    first.init(&first);                         // set up again: a new number
    QCOMPARE(xqPaintButton::nextNumber(), 3);
    QVERIFY(!first.property("xBtnType").isValid()); // no style value until given one
    QVERIFY(!first.theProperty().isValid());
    QCOMPARE(first.font().family(), xqStyleSheet::fontFamily(0));
    QCOMPARE(first.minimumHeight(), xqStyleSheet::minimumHight());
}

void tst_xqPaintButton::layout_data()
{
    QTest::addColumn<QSize>("button");
    QTest::addColumn<QSize>("icon"); // empty: no icon
    QTest::addColumn<QSize>("text");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<QRect>("iconRect"); // null: not drawn
    QTest::addColumn<QRect>("textRect");
    // Text without an icon gets the whole face less 2 pixels on each side: 100x40 becomes 96x36 at
    // (2, 2).
    QTest::newRow("text-only-in-the-content") << QSize(100, 40) << QSize() << QSize(30, 14) << false << QRect()
                                              << QRect(2, 2, 96, 36);
    QTest::newRow("text-only-hovered-still-shown") << QSize(100, 40) << QSize() << QSize(30, 14) << true << QRect()
                                                   << QRect(2, 2, 96, 36);
    QTest::newRow("hovered-icon-alone-centred") << QSize(100, 40) << QSize(20, 20) << QSize(30, 14) << true
                                                << QRect(40, 10, 20, 20) << QRect();
    // Icon, a gap of 2 and text form one centred row: 20 + 2 + 30 = 52, (100 - 52) / 2 = 24 for
    // the icon, and 24 + 20 + 2 = 46 for the text.
    QTest::newRow("icon-and-text-side-by-side") << QSize(100, 40) << QSize(20, 20) << QSize(30, 14) << false
                                                << QRect(24, 10, 20, 20) << QRect(46, 13, 30, 14);
    QTest::newRow("text-taller-than-the-icon") << QSize(100, 40) << QSize(16, 16) << QSize(40, 24) << false
                                               << QRect(21, 12, 16, 16) << QRect(39, 8, 40, 24);
    // The expected 12 depends on halving twice: the row, as tall as its taller part, starts at (41
    // - 20) / 2 = 10, and the text sits (20 - 15) / 2 = 2 below that. Centring the text directly
    // in the button would give (41 - 15) / 2 = 13.
    QTest::newRow("odd-sizes-truncate") << QSize(101, 41) << QSize(20, 20) << QSize(31, 15) << false
                                        << QRect(24, 10, 20, 20) << QRect(46, 12, 31, 15);
    // The row is 20 + 2 + 61 = 83 wide, so its start is -43 / 2 = -21, where rounding down would
    // give -22. The icon is then cut off at the left and the text starts at 1.
    QTest::newRow("wider-than-the-button-truncates-towards-zero")
        << QSize(40, 24) << QSize(20, 20) << QSize(61, 14) << false << QRect(-21, 2, 20, 20) << QRect(1, 5, 61, 14);
}

void tst_xqPaintButton::layout()
{
    QFETCH(QSize, button);
    QFETCH(QSize, icon);
    QFETCH(QSize, text);
    QFETCH(bool, hovered);
    QFETCH(QRect, iconRect);
    QFETCH(QRect, textRect);
    const xqPaintButton::Layout layout = xqPaintButton::layoutFace(button, icon, text, hovered);
    QCOMPARE(layout.icon, iconRect);
    QCOMPARE(layout.text, textRect);
}

void tst_xqPaintButton::colorsByState_data()
{
    // Later states win: pressed over hover, disabled over everything.
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("fill"); // a role; -1 the gradient, -2 light grey
    QTest::addColumn<int>("border");
    QTest::addColumn<int>("text"); // a role; -1 white
    using S = xqStyleSheet;
    QTest::newRow("plain") << "" << -1 << int(S::xSC_BTN_BORDER) << -1;
    QTest::newRow("focused") << "focus" << -1 << int(S::xSC_EDIT_BORDER_HOVER) << -1;
    QTest::newRow("hovered") << "hover" << int(S::xSC_BTN_HOVER_BK) << int(S::xSC_EDIT_BORDER_HOVER)
                             << int(S::xSC_EDIT_BORDER_HOVER);
    QTest::newRow("pressed-over-hover") << "hover pressed" << int(S::xSC_BTN_PRESSED_BK)
                                        << int(S::xSC_EDIT_BORDER_HOVER) << int(S::xSC_EDIT_BORDER_HOVER);
    QTest::newRow("disabled-over-all") << "focus hover pressed disabled" << -2 << int(S::xSC_BTN_BORDER)
                                       << int(S::xSC_COLOR_DISABLED);
}

void tst_xqPaintButton::colorsByState()
{
    QFETCH(QString, state);
    QFETCH(int, fill);
    QFETCH(int, border);
    QFETCH(int, text);
    for (auto theme : {xqStyleSheet::xTheme_Light, xqStyleSheet::xTheme_Dark}) {
        // role() looks colours up in the current theme, so the theme must be set before both the
        // call and the comparisons.
        xqStyleSheet::setTheme(theme);
        const auto c = xqPaintButton::colorsFor(state.contains(QLatin1String("focus")),
                                                state.contains(QLatin1String("hover")),
                                                state.contains(QLatin1String("pressed")),
                                                state.contains(QLatin1String("disabled")));
        // An invalid fill is how colorsFor reports the gradient, so -1 is compared with a default
        // QColor.
        QCOMPARE(c.fill, fill == -1 ? QColor() : fill == -2 ? QColor(192, 192, 192) : role(fill));
        QCOMPARE(c.border, role(border));
        QCOMPARE(c.text, text == -1 ? QColor(Qt::white) : role(text));
    }
}

void tst_xqPaintButton::facesByState_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QString>("state"); // hover, pressed, left (pressed, then the pointer left), disabled
    QTest::addColumn<QColor>("fill");   // invalid: the gradient
    QTest::addColumn<int>("border");
    using S = xqStyleSheet;
    for (auto theme : {S::xTheme_Light, S::xTheme_Dark}) {
        const QString name = theme == S::xTheme_Light ? QStringLiteral("light-") : QStringLiteral("dark-");
        // The fill colours are resolved while the rows are built, so each theme has to be active
        // here already. The test sets it again for its own row.
        xqStyleSheet::setTheme(theme);
        QTest::newRow(qPrintable(name + "gradient")) << int(theme) << "" << QColor() << int(S::xSC_BTN_BORDER);
        QTest::newRow(qPrintable(name + "hover")) << int(theme) << "hover" << role(S::xSC_BTN_HOVER_BK)
                                                  << int(S::xSC_EDIT_BORDER_HOVER);
        QTest::newRow(qPrintable(name + "pressed")) << int(theme) << "pressed" << role(S::xSC_BTN_PRESSED_BK)
                                                    << int(S::xSC_EDIT_BORDER_HOVER);
        QTest::newRow(qPrintable(name + "pressed-and-left")) << int(theme) << "left" << role(S::xSC_BTN_PRESSED_BK)
                                                             << int(S::xSC_EDIT_BORDER_HOVER);
        QTest::newRow(qPrintable(name + "disabled-grey")) << int(theme) << "disabled" << QColor(192, 192, 192)
                                                          << int(S::xSC_BTN_BORDER);
    }
    // cleanup() follows the rows, not this data function, so the theme is put back by hand.
    xqStyleSheet::setTheme(S::xTheme_None);
}

// The face as drawn: fill in the middle, border at the edge, and for the
// gradient its colours from top to bottom.
void tst_xqPaintButton::facesByState()
{
    QFETCH(int, theme);
    QFETCH(QString, state);
    QFETCH(QColor, fill);
    QFETCH(int, border);
    xqStyleSheet::setTheme(xqStyleSheet::xTheme(theme));
    xqPaintButton button;
    button.resize(100, 40);
    button.show();
    // The order matters for "left": enter, press, then leave while still down. The button must
    // keep its pressed fill and the hover border even though the pointer has gone.
    if (state == QLatin1String("hover") || state == QLatin1String("left"))
        xCursorStack::sendEnter(&button);
    if (state == QLatin1String("pressed") || state == QLatin1String("left"))
        button.setDown(true);
    if (state == QLatin1String("left"))
        xCursorStack::sendLeave(&button);
    if (state == QLatin1String("disabled"))
        button.setEnabled(false);
    const QImage face = button.grab().toImage();
    // Halfway down the left edge, away from the corners, so only the border is hit.
    QCOMPARE(face.pixelColor(1, 20), role(border));
    if (fill.isValid()) {
        QCOMPARE(face.pixelColor(50, 20), fill);
        return;
    }
    const bool light = theme != xqStyleSheet::xTheme_Dark;
    const QColor top = light ? QColor(30, 139, 250) : QColor(120, 120, 120);
    const QColor bottom = light ? QColor(25, 28, 116) : QColor(68, 68, 68);
    for (int y : {5, 20, 34}) {
        // Half a pixel is added to sample the row at its centre. In the light theme row 20 gives t
        // = 0.5125 and the colour (27, 82, 181). Rows 5 and 34 keep clear of the border, and the
        // tolerance of 3 absorbs rounding in the painting.
        const qreal t = (y + 0.5) / 40.0;
        const QColor expected(qRound(top.red() + (bottom.red() - top.red()) * t),
                              qRound(top.green() + (bottom.green() - top.green()) * t),
                              qRound(top.blue() + (bottom.blue() - top.blue()) * t));
        QVERIFY2(near(face.pixelColor(50, y), expected, 3), qPrintable(face.pixelColor(50, y).name()));
    }
}

// Beside an icon the text takes the state's colour; alone it is white.
void tst_xqPaintButton::textColours()
{
    xqStyleSheet::setTheme(xqStyleSheet::xTheme_Light);
    QFont big(xqStyleSheet::fontFamily(0), 20, QFont::Black);
    const QColor disabledText = role(xqStyleSheet::xSC_COLOR_DISABLED);
    for (bool withIcon : {false, true}) {
        xqPaintButton button;
        button.setFont(big);
        button.setText(QStringLiteral("MMM"));
        if (withIcon)
            button.setIcon(xButtonIcon::filled(Qt::black, 20));
        button.resize(160, 50);
        // A disabled face is flat light grey, so white found in the text area comes from the
        // letters and not from the background.
        button.setEnabled(false);
        const QImage face = button.grab().toImage();
        const QFontMetrics metrics(big);
        // Repeats the button's own layout with the same font and sizes to learn where the text was
        // painted. It is passed as not hovered, since a hovered button with an icon shows no text.
        const auto layout =
            xqPaintButton::layoutFace(button.size(), withIcon ? button.iconSize() : QSize(),
                                      QSize(metrics.horizontalAdvance(button.text()), metrics.height()), false);
        QVERIFY(!layout.text.isNull());
        QCOMPARE(shows(face, layout.text, Qt::white, 0), !withIcon);
        // The tolerance of 6 allows for smoothed letter edges. The exact search for white above
        // needs a fully covered pixel, which the large, heavy letters provide.
        QCOMPARE(shows(face, layout.text, disabledText, 6), withIcon);
        if (withIcon) // the icon is drawn white whatever its own colour
            QCOMPARE(face.pixelColor(layout.icon.center()), QColor(Qt::white));
    }
}

void tst_xqPaintButton::clickClearsTheHighlight()
{
    xqWidget page;
    auto* button = new xqPaintButton(&page);
    button->resize(80, 30);
    page.show();
    button->setTheProperty(3);
    // The highlight shows as style value 1 over the button's own 3, which is kept and comes back
    // with the click.
    button->setHighlight(true);
    QCOMPARE(button->property("xBtnType").toInt(), 1);
    int seenByThePage = -1;
    // Starts from -1 so that a click that never arrives fails the test. The page must already see
    // 3: the highlight has to be gone before its slot runs, or a slot that sets a new highlight
    // would have it wiped afterwards.
    connect(button, &QPushButton::clicked, &page, [&] { seenByThePage = button->property("xBtnType").toInt(); });
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(seenByThePage, 3);
    QCOMPARE(button->property("xBtnType").toInt(), 3);
    QCOMPARE(button->theProperty(), QVariant(3));
}

void tst_xqPaintButton::registryApartFromThePushButtons()
{
    xqStyleSheet::setTheme(xqStyleSheet::xTheme_Light);
    std::vector<std::unique_ptr<xqPaintButton>> paint;
    for (int i = 0; i < 3; ++i) {
        paint.push_back(std::make_unique<xqPaintButton>());
        paint.back()->setIcon(xButtonIcon::filled(Qt::red));
        paint.back()->setTheColorId(xqStyleSheet::xSC_COLOR);
    }
    // A second init() must not leave a second entry behind. If one survived the reset below,
    // updateAllIconTheme() would reach a deleted button.
    paint[2]->init(paint[2].get()); // registered twice, removed whole when it goes
    xqPushButton push;
    push.setIcon(xButtonIcon::filled(Qt::red));
    push.setTheColorId(xqStyleSheet::xSC_COLOR);
    paint[2].reset();
    paint[1].reset();

    xqStyleSheet::setTheme(xqStyleSheet::xTheme_Dark);
    xqPaintButton::updateAllIconTheme();
    const QColor dark = role(xqStyleSheet::xSC_COLOR);
    QCOMPARE(xButtonIcon::colorOf(*paint[0]), dark);
    // The push button has a colour id too, so it would have turned dark if the paint buttons'
    // update had touched it. Its icon is still the red it was given.
    QCOMPARE(xButtonIcon::colorOf(push), QColor(Qt::red)); // the paint registry holds no push button
    xqPushButton::updateAllIconTheme();
    QCOMPARE(xButtonIcon::colorOf(push), dark); // and deleting paint buttons left the push registry alone
}

void tst_xqPaintButton::hoverCursor()
{
    xqPaintButton button;
    button.show();
    xCursorStack::sendEnter(&button);
    QCOMPARE(xCursorStack::peek(), QStringList{"hand"});
    xCursorStack::sendLeave(&button);
    // With style value 11 entering pushes no cursor. The empty stack after this enter also shows
    // that the first leave took the hand away, and the final take() that leaving without a pushed
    // cursor keeps the stack empty.
    button.setTheProperty(11);
    xCursorStack::sendEnter(&button);
    QCOMPARE(xCursorStack::peek(), QStringList{});
    xCursorStack::sendLeave(&button);
    QCOMPARE(xCursorStack::take(), QStringList{});
}

QTEST_MAIN(tst_xqPaintButton)
#include "tst_xqPaintButton.moc"
