/*
 * Checks that the status bar paints the background colour it was last given, and that its
 * generated rules do not depend on the theme. The colour test looks at the bar's palette and at a
 * pixel of the window holding it. The rules test builds one expected text and compares it with the
 * generator's result for each theme row.
 */
#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStyledWidget.h"
#include "widgets/views/xqStatusBar.h"
#include "xRuleText.h"

#include <QVBoxLayout>
#include <QtTest>

// The status bar's background colour and its rules.
class tst_xqStatusBar : public QObject
{
    Q_OBJECT
private slots:
    void backgroundColour_data();
    void backgroundColour();
    void rulesAreTheSameInEveryTheme_data();
    void rulesAreTheSameInEveryTheme();
};

void tst_xqStatusBar::backgroundColour_data()
{
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("second");
    QTest::addColumn<QColor>("seen"); // in the middle of the bar, over a green window
    QTest::newRow("second-colour-wins") << QColor(Qt::red) << QColor(Qt::blue) << QColor(Qt::blue);
    // An alpha of 0 must let the green window through, and also must not leave the earlier red
    // behind.
    QTest::newRow("transparent-shows-the-window") << QColor(Qt::red) << QColor(0, 0, 255, 0) << QColor(Qt::green);
}

void tst_xqStatusBar::backgroundColour()
{
    QFETCH(QColor, first);
    QFETCH(QColor, second);
    QFETCH(QColor, seen);

    QWidget window;
    // The window fills itself with green, so any place the bar leaves unpainted is easy to tell
    // from both bar colours.
    window.setAutoFillBackground(true);
    QPalette green = window.palette();
    green.setColor(QPalette::Window, Qt::green);
    window.setPalette(green);
    auto* box = new QVBoxLayout(&window);
    auto* bar = new xqStatusBar(&window);
    box->addWidget(bar);
    window.resize(200, 60);
    window.show();

    bar->setBackgroundColor(first);
    // A second call has to replace the first colour, in the palette and on screen.
    bar->setBackgroundColor(second);
    QVERIFY(bar->autoFillBackground());
    // Qt picks the group by the widget's state, so a colour set for one group alone would change
    // when the window loses focus or the bar is disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QBrush brush = bar->palette().brush(group, bar->backgroundRole());
        QCOMPARE(brush.color(), second);
        // The pattern stays solid for the transparent colour too; the alpha is carried by the
        // colour itself.
        QCOMPARE(brush.style(), Qt::SolidPattern);
    }
    // geometry() is given in the parent's coordinates, and the parent is the grabbed window, so
    // the point needs no conversion.
    const QPoint middle = bar->geometry().center();
    // rgb() leaves out transparency, so the comparison is about the visible colour.
    QCOMPARE(window.grab().toImage().pixelColor(middle).rgb(), seen.rgb());
}

void tst_xqStatusBar::rulesAreTheSameInEveryTheme_data()
{
    xRuleText::addThemeRows();
}

void tst_xqStatusBar::rulesAreTheSameInEveryTheme()
{
    QFETCH(int, theme);
    using namespace xRuleText;
    // Built without looking at the fetched theme, so a rule that took a theme colour would fail in
    // at least one row where the text differs.
    const QString expected =
        rule(QStringLiteral("QStatusBar"),
             {QStringLiteral("border-top-width: 0px;"), QStringLiteral("border-right-width: 2px;"),
              QStringLiteral("border-bottom-width: 2px;"), QStringLiteral("border-left-width: 2px;"),
              QStringLiteral("border-style: solid;"), QStringLiteral("border-color: transparent;"),
              QStringLiteral("margin: 4px;")})
        + rule(QStringLiteral("QStatusBar::item"),
               {QStringLiteral("border: none;"), QStringLiteral("margin: 0px;"), QStringLiteral("padding: 0px;")});
    QCOMPARE(xqStyledWidget::generate(&xqStatusBar::genStyleSheet, xqStyleSheet::xTheme(theme), 9), expected);
}

QTEST_MAIN(tst_xqStatusBar)
#include "tst_xqStatusBar.moc"
