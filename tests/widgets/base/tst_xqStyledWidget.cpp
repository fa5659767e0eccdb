/*
 * Checks the helpers that styled widgets have in common. The hover cursor test runs steps written
 * as short strings and compares the whole override cursor stack that is left. The variant tests
 * read a painted pixel or compare generated style sheet text. Cursor stack, theme and font size
 * are global to the process, so cleanup() empties the stack after each test function or data row,
 * and the generator test sets theme and font size back at its end.
 */
#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqOverrideCursor.h"
#include "widgets/base/xqStyledWidget.h"
#include "widgets/base/xqWidget.h"
#include "support/xCursorStack.h"

#include <QGuiApplication>
#include <QLabel>
#include <QtTest>

#include <map>
#include <memory>

namespace {
// A widget with the hover cursor of a styled class.
struct tHover
{
    tHover() : widget(std::make_unique<QWidget>()), cursor(std::make_unique<xqOverrideCursor>(widget.get()))
    {
        // hide() sends a hide event only to a widget that was shown, so the ".hide" step needs
        // this.
        widget->show();
    }
    // Must stay declared before cursor: members are built in this order, and the cursor is given
    // widget.get(). Destruction runs in reverse, so the cursor goes while its widget still exists.
    std::unique_ptr<QWidget> widget;
    std::unique_ptr<xqOverrideCursor> cursor;
};

// grab() renders the widget off screen, so it need not be shown. The centre of a 40 x 40 label is
// (20, 20), where an empty label paints nothing but its background.
QRgb pixelOf(QWidget& widget)
{
    return widget.grab().toImage().pixel(widget.width() / 2, widget.height() / 2);
}
} // namespace

// What every styled class shares: the hover cursor, the style property and
// its re-polish, rules and their generation.
class tst_xqStyledWidget : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { xCursorStack::take(); }

    void hoverCursorTakesBackOnlyItsOwn_data();
    void hoverCursorTakesBackOnlyItsOwn();
    void stylePropertySelectsTheVariant();
    void ruleOfAVariant();
    void generatorsDependOnThemeAndFontSizeOnly();
};

void tst_xqStyledWidget::hoverCursorTakesBackOnlyItsOwn_data()
{
    // Steps: "A+hand" widget A's enter pushes a hand, "A-" its leave, "A.hide",
    // "A.delete"; "busy+" another part pushes a busy cursor, "busy-" restores.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("stack"); // what is left, top first
    QTest::newRow("enter-leave") << QStringList{"A+hand", "A-"} << QStringList{};
    QTest::newRow("busy-before-the-hover-stays") << QStringList{"busy+", "A+hand", "A-"} << QStringList{"busy"};
    // The hand lies under the busy cursor when A is left. A plain restoreOverrideCursor() would
    // take the top one, which is the wrong one here.
    QTest::newRow("busy-during-the-hover-stays") << QStringList{"A+hand", "busy+", "A-"} << QStringList{"busy"};
    QTest::newRow("busy-ended-during-the-hover") << QStringList{"A+hand", "busy+", "busy-", "A-"} << QStringList{};
    QTest::newRow("leave-without-enter-touches-nothing") << QStringList{"busy+", "A-"} << QStringList{"busy"};
    QTest::newRow("hidden-while-hovered") << QStringList{"busy+", "A+hand", "A.hide"} << QStringList{"busy"};
    QTest::newRow("destroyed-while-hovered") << QStringList{"A+hand", "busy+", "A.delete"} << QStringList{"busy"};
    QTest::newRow("enter-twice-one-cursor") << QStringList{"A+hand", "A+hand", "A-"} << QStringList{};
    // The second push finds A's hand buried under "busy". The hand goes and the new shape lands on
    // top, so A still owns one cursor.
    QTest::newRow("enter-again-disabled-replaces")
        << QStringList{"A+hand", "busy+", "A+forbidden"} << QStringList{"forbidden", "busy"};
    QTest::newRow("two-widgets-crossing")
        << QStringList{"A+hand", "B+text", "busy+", "A-"} << QStringList{"busy", "text"};
    // "busy-" restores whatever is on top, which is A's hand. The later "A-" finds its own cursor
    // gone and has to leave the remaining "busy" in place.
    QTest::newRow("leave-after-the-other-part-took-it")
        << QStringList{"busy+", "A+hand", "busy-", "A-"} << QStringList{"busy"};
}

void tst_xqStyledWidget::hoverCursorTakesBackOnlyItsOwn()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, stack);
    std::map<QChar, tHover> widgets;
    for (const QString& step : steps) {
        // The busy steps are matched first; otherwise "busy+" would be read as a widget named 'b'
        // with the unknown action "usy+".
        if (step == QLatin1String("busy+")) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        } else if (step == QLatin1String("busy-")) {
            QGuiApplication::restoreOverrideCursor();
        } else {
            // The first mention of a letter creates its shown widget and cursor. "A+hand" gives
            // key 'A' and action "+hand", whose mid(1) is the shape name "hand".
            tHover& w = widgets[step.at(0)];
            const QString action = step.mid(1);
            if (action.startsWith(QLatin1Char('+')))
                w.cursor->push(QCursor(xCursorStack::shapeOf(action.mid(1))));
            else if (action == QLatin1String("-"))
                w.cursor->pop();
            else if (action == QLatin1String(".hide"))
                w.widget->hide();
            else if (action == QLatin1String(".delete"))
                w.cursor.reset();
        }
    }
    // Read while the map is still alive, so no destructor of a hover cursor can tidy the stack
    // before it is compared.
    QCOMPARE(xCursorStack::take(), stack);
}

void tst_xqStyledWidget::stylePropertySelectsTheVariant()
{
    QLabel label;
    label.resize(40, 40);
    label.setStyleSheet(QStringLiteral("QLabel {background-color: #ffff0000;}"
                                       "QLabel[xLabelType=\"12\"] {background-color: #ff00ff00;}"));
    QCOMPARE(pixelOf(label), qRgb(255, 0, 0));
    // A changed property alone does not make Qt match the attribute selectors again; the green
    // pixel shows that the label was also polished anew.
    xqStyledWidget::setStyleProperty(&label, "xLabelType", 12);
    QCOMPARE(pixelOf(label), qRgb(0, 255, 0));
    xqStyledWidget::setStyleProperty(&label, QStringLiteral("xLabelType"), 12); // again: the same look
    QCOMPARE(pixelOf(label), qRgb(0, 255, 0));
    xqStyledWidget::setStyleProperty(&label, "xLabelType", 5); // no variant: the plain look
    QCOMPARE(pixelOf(label), qRgb(255, 0, 0));
}

void tst_xqStyledWidget::ruleOfAVariant()
{
    xqStyleSheet builder;
    // Text already in the builder before the rule starts; the expected string below does not
    // contain it.
    builder.addContent(QStringLiteral("left: over;"));
    xqStyledWidget::rule(builder, xqStyledWidget::variantSelector(QStringLiteral("QLabel"),
                                                                    QStringLiteral("xLabelType"), 12))
        .setBackgroundColor(QColor(0, 255, 0, 0x80));
    // An invalid colour comes out as opaque black, #ff000000. Alpha is written first, so 0x80 with
    // green gives #8000ff00.
    builder.setForegroundColor(QColor());
    QCOMPARE(builder.genStyleSheet(),
             QStringLiteral("QLabel[xLabelType=\"12\"] {background-color: #8000ff00;color: #ff000000;}"));
}

void tst_xqStyledWidget::generatorsDependOnThemeAndFontSizeOnly()
{
    xqStyleSheet::setTheme(xqStyleSheet::xTheme_Light);
    xqStyleSheet::setTheFontSize(9);
    // Generates for a theme and size other than the current ones (light, 9), which must be back in
    // force afterwards.
    const QString dark = xqStyledWidget::generate(&xqWidget::genStyleSheet, xqStyleSheet::xTheme_Dark, 12);
    QCOMPARE(xqStyleSheet::getTheme(), xqStyleSheet::xTheme_Light); // both restored
    QCOMPARE(xqStyleSheet::getFontSize(), 9);
    QVERIFY(dark != xqWidget::genStyleSheet());
    QCOMPARE(xqStyledWidget::generate(&xqWidget::genStyleSheet, xqStyleSheet::xTheme_Dark, 12), dark);
    // With dark and 12 now set globally, a direct call must give the same text as generate() did;
    // any other input to the generator would show as a difference.
    xqStyleSheet::setTheme(xqStyleSheet::xTheme_Dark);
    xqStyleSheet::setTheFontSize(12);
    QCOMPARE(xqWidget::genStyleSheet(), dark);
    xqStyleSheet::setTheme(xqStyleSheet::xTheme_None);
    xqStyleSheet::setTheFontSize(9);
}

QTEST_MAIN(tst_xqStyledWidget)
#include "tst_xqStyledWidget.moc"
