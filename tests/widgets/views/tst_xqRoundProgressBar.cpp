/*
 * Checks the round gauge from its stored numbers to its painted pixels, and then the style rules
 * of the linear bar. tGauge overrides the paint hooks to note the geometry, sweep and font size
 * they receive, and forwards to the real drawing. The render() helper paints such a gauge into an
 * image, which fills those notes without a window, and reports whether the highlight colour
 * appeared. The number tests use the setters and getters alone, while the clockwise test reads
 * single pixels of a plain gauge. The linear bar test switches the program-wide theme and resets
 * it at its end.
 */
#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStyledWidget.h"
#include "widgets/views/xqProgressBar.h"
#include "widgets/views/xqRoundProgressBar.h"

#include <QPainter>
#include <QtTest>

#include <cmath>

namespace {
// A gauge that records what its drawing steps were given.
class tGauge : public xqRoundProgressBar
{
public:
    using xqRoundProgressBar::valueToText;

    // Rises with each paint event, including those caused by render() and grab().
    int paints = 0;
    QRectF outer;
    QRectF inner;
    // The fields at -1 have not been written yet; a real sweep can be 0, so 0 could not mark that.
    double sweep = -1;
    double textDiameter = -1;
    int textPixels = -1;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        xqRoundProgressBar::paintEvent(event);
    }
    void drawBase(QPainter& p, const QRectF& baseRect, const QRectF& innerRect) override
    {
        // Noted before forwarding, so the values are those the paint code passed in, and the real
        // drawing still follows.
        outer = baseRect;
        inner = innerRect;
        xqRoundProgressBar::drawBase(p, baseRect, innerRect);
    }
    void drawValue(QPainter& p, const QRectF& baseRect, double value, double sweepDegrees, const QRectF& innerRect,
                   double innerDiameter) override
    {
        sweep = sweepDegrees;
        xqRoundProgressBar::drawValue(p, baseRect, value, sweepDegrees, innerRect, innerDiameter);
    }
    void drawText(QPainter& p, const QRectF& innerRect, double innerDiameter, double value) override
    {
        // The base call runs first because the text size is chosen inside it; the painter still
        // carries that font on return, and its pixel size is read from there.
        xqRoundProgressBar::drawText(p, innerRect, innerDiameter, value);
        textDiameter = innerDiameter;
        textPixels = p.font().pixelSize();
    }

};

// Paints the gauge into an image with the value part in pure blue and
// everything else white; whether any value part was drawn.
bool render(tGauge& gauge)
{
    // Edits a copy of the palette and sets it back, so roles not named here keep their colours.
    QPalette palette = gauge.palette();
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Shadow, QPalette::Text})
        palette.setColor(role, Qt::white);
    // Highlight is the one role given blue, so a blue pixel can come from the value part alone.
    palette.setColor(QPalette::Highlight, Qt::blue);
    gauge.setPalette(palette);
    // RGB32 has no transparency, so a fully covered pixel equals qRgb(0, 0, 255) exactly. Blended
    // edge pixels do not match, and one exact match is enough.
    QImage image(gauge.size(), QImage::Format_RGB32);
    gauge.render(&image);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(0, 0, 255))
                return true;
    return false;
}

QColor pixelAt(QWidget& widget, const QPointF& at)
{
    // Paints the widget anew at each call, so the pixel reflects the current value and style. The
    // point is rounded to whole pixels.
    return widget.grab().toImage().pixelColor(at.toPoint());
}
} // namespace

// The round gauge and the linear bar's own rules.
class tst_xqRoundProgressBar : public QObject
{
    Q_OBJECT
private slots:
    void setters_data();
    void setters();
    void sameValueTwiceNoRepaint();
    void valueText_data();
    void valueText();
    void drawingSteps_data();
    void drawingSteps();
    void textSize_data();
    void textSize();
    void valueSweepsClockwiseFromTwelve_data();
    void valueSweepsClockwiseFromTwelve();
    void linearBarRules_data();
    void linearBarRules();
};

// Each row: calls "range a b", "min a", "max a", "value a"; the stored ends and value.
void tst_xqRoundProgressBar::setters_data()
{
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("value");
    QTest::newRow("new") << QStringList{} << 0.0 << 100.0 << 0.0;
    QTest::newRow("range-given-backwards") << QStringList{"range 100 0"} << 0.0 << 100.0 << 0.0;
    // 150 above the old maximum 100 turns the range into 100..150, and the value 0 is then pulled
    // up to 100.
    QTest::newRow("minimum-above-maximum-swaps") << QStringList{"min 150"} << 100.0 << 150.0 << 100.0;
    // The first call gives 10..20 and lifts the value from 0 to 10; a maximum of 5 then swaps the
    // ends to 5..10, where 10 still fits.
    QTest::newRow("maximum-below-minimum-swaps") << QStringList{"range 10 20", "max 5"} << 5.0 << 10.0 << 10.0;
    QTest::newRow("value-above-range") << QStringList{"value 150"} << 0.0 << 100.0 << 100.0;
    QTest::newRow("value-below-range") << QStringList{"value -5"} << 0.0 << 100.0 << 0.0;
    QTest::newRow("range-shrinks-under-value") << QStringList{"value 80", "range 0 50"} << 0.0 << 50.0 << 50.0;
    QTest::newRow("range-moves-above-value") << QStringList{"value 20", "range 50 100"} << 50.0 << 100.0 << 50.0;
    // Both ends may be equal; the value then has a single place to go, and 30 becomes 7.
    QTest::newRow("zero-width-range") << QStringList{"value 30", "range 7 7"} << 7.0 << 7.0 << 7.0;
}

void tst_xqRoundProgressBar::setters()
{
    QFETCH(QStringList, calls);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, value);
    xqRoundProgressBar gauge;
    for (const QString& call : calls) {
        const QStringList parts = call.split(QLatin1Char(' '));
        const double a = parts.value(1).toDouble();
        if (parts[0] == QLatin1String("range"))
            gauge.setRange(a, parts.value(2).toDouble());
        else if (parts[0] == QLatin1String("min"))
            gauge.setMinimum(a);
        else if (parts[0] == QLatin1String("max"))
            gauge.setMaximum(a);
        else
            gauge.setValue(a);
    }
    QCOMPARE(gauge.minimum(), minimum);
    QCOMPARE(gauge.maximum(), maximum);
    QCOMPARE(gauge.value(), value);
}

void tst_xqRoundProgressBar::sameValueTwiceNoRepaint()
{
    tGauge gauge;
    gauge.resize(60, 60);
    gauge.show();
    QVERIFY(QTest::qWaitForWindowExposed(&gauge));
    gauge.setValue(40);
    // Showing the window may paint once with the value 0, so waiting for a sweep above 0 makes
    // sure that the paint for 40 has happened.
    QTRY_VERIFY(gauge.paints > 0 && gauge.sweep > 0);
    // Drains paints still pending, or a late one would be counted against the calls below.
    QCoreApplication::processEvents();
    const int paints = gauge.paints;
    gauge.setValue(40);
    // The same value through an int argument must also count as unchanged.
    gauge.setValue(int(40));
    // A negative number of decimals must not cause a repaint either.
    gauge.setDecimals(-1);
    // Expected to equal the format the gauge already has, so setting it again is no change.
    gauge.setFormat(QStringLiteral("%p%"));
    // Repaint requests are posted events; without this flush an unwanted repaint might arrive
    // after the comparison and go unnoticed.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(gauge.paints, paints);
    // The counterpart: a real change still repaints, so the steady count above is not the result
    // of a gauge that has stopped painting.
    gauge.setValue(41);
    QTRY_VERIFY(gauge.paints > paints);
}

void tst_xqRoundProgressBar::valueText_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // The %p marker is replaced, while the final % is plain text.
    QTest::newRow("new-gauge") << "%p%" << 1 << 0.0 << 100.0 << 0.0 << "0.0%";
    // %m is the number of steps, maximum minus minimum plus 1, so 0..9 gives 10 and a range of
    // zero width gives 1.
    QTest::newRow("value-and-steps") << "%v/%m" << 0 << 0.0 << 9.0 << 3.0 << "3/10";
    // The percentage is measured from the minimum: (75 - 50) / (100 - 50) is 50 %.
    QTest::newRow("percent-of-an-offset-range") << "%p%" << 0 << 50.0 << 100.0 << 75.0 << "50%";
    QTest::newRow("two-decimals") << "%v" << 2 << 0.0 << 10.0 << 2.5 << "2.50";
    QTest::newRow("every-occurrence") << "%v %v" << 0 << 0.0 << 10.0 << 4.0 << "4 4";
    QTest::newRow("case-sensitive") << "%V %P" << 0 << 0.0 << 10.0 << 4.0 << "%V %P";
    // The range is the divisor of the percentage, so a width of zero has to be handled apart and
    // reads as 0.
    QTest::newRow("zero-width-range-percent") << "%p%" << 1 << 5.0 << 5.0 << 5.0 << "0.0%";
    QTest::newRow("zero-width-range-steps") << "%m" << 0 << 5.0 << 5.0 << 5.0 << "1";
    QTest::newRow("empty-format") << "" << 1 << 0.0 << 100.0 << 50.0 << "";
}

void tst_xqRoundProgressBar::valueText()
{
    QFETCH(QString, format);
    QFETCH(int, decimals);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, value);
    QFETCH(QString, text);
    tGauge gauge;
    // An empty format goes through resetFormat(), so that row also fixes that a reset leaves no
    // text.
    if (format.isEmpty())
        gauge.resetFormat();
    else
        gauge.setFormat(format);
    gauge.setDecimals(decimals);
    // Comes before the value, because setValue() clamps to the range in force at that moment.
    gauge.setRange(minimum, maximum);
    gauge.setValue(value);
    QCOMPARE(gauge.valueToText(gauge.value()), text);
}

void tst_xqRoundProgressBar::drawingSteps_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("value");
    QTest::addColumn<QRectF>("outer");
    QTest::addColumn<double>("sweep");
    QTest::addColumn<bool>("valueDrawn");
    // The gauge takes the largest square at the top left, here 100 by 100, and insets the outer
    // circle by 1 on each side. The sweep is 360 degrees times the value's share of the range: 50
    // of 0..100 gives 180.
    QTest::newRow("wide-widget-top-left-square") << QSize(200, 100) << 0.0 << 100.0 << 50.0 << QRectF(1, 1, 98, 98)
                                                 << 180.0 << true;
    QTest::newRow("tall-widget") << QSize(60, 90) << 0.0 << 100.0 << 25.0 << QRectF(1, 1, 58, 58) << 90.0 << true;
    QTest::newRow("offset-range-half") << QSize(100, 100) << 50.0 << 100.0 << 75.0 << QRectF(1, 1, 98, 98) << 180.0
                                       << true;
    // A sweep of 0 must leave no highlighted pixel, not even a thin line.
    QTest::newRow("at-the-minimum") << QSize(100, 100) << 0.0 << 100.0 << 0.0 << QRectF(1, 1, 98, 98) << 0.0 << false;
    QTest::newRow("zero-width-range") << QSize(100, 100) << 30.0 << 30.0 << 30.0 << QRectF(1, 1, 98, 98) << 0.0
                                      << false;
}

void tst_xqRoundProgressBar::drawingSteps()
{
    QFETCH(QSize, size);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, value);
    QFETCH(QRectF, outer);
    QFETCH(double, sweep);
    QFETCH(bool, valueDrawn);
    tGauge gauge;
    gauge.resize(size);
    gauge.setRange(minimum, maximum);
    gauge.setValue(value);
    // Has to run first: painting is what fills the outer, inner and sweep fields compared below.
    QCOMPARE(render(gauge), valueDrawn);
    QCOMPARE(gauge.outer, outer);
    QCOMPARE(gauge.sweep, sweep);
    // Guards the range of zero width, where dividing by it would give NaN or infinity.
    QVERIFY(std::isfinite(gauge.sweep));
    // The inner circle scales with the full side and not with the inset outer circle: a side of
    // 100 gives a square of 75 at (12.5, 12.5), while the outer one is 98 wide.
    const double d = qMin(size.width(), size.height());
    QCOMPARE(gauge.inner, QRectF(d / 8, d / 8, d * 0.75, d * 0.75)); // the ring's inner circle, same centre
}

// 35 % of the inner diameter, 8 points less per decimal, never under 5 %.
void tst_xqRoundProgressBar::textSize_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("pixels");
    // A 202 px gauge: outer diameter 202, inner 151.5.
    QTest::newRow("no-decimals-35%") << 0 << 53;
    // Sizes are cut to whole pixels and not rounded: 27 % of 151.5 is 40.905 and gives 40.
    QTest::newRow("one-decimal-27%") << 1 << 40;
    QTest::newRow("two-decimals-19%") << 2 << 28;
    // 35 - 4 * 8 would leave 3 %, so the floor of 5 % applies: 7.575, cut to 7. Nine decimals
    // would even go negative.
    QTest::newRow("four-decimals-floor-5%") << 4 << 7;
    QTest::newRow("nine-decimals-floor-5%") << 9 << 7;
}

void tst_xqRoundProgressBar::textSize()
{
    QFETCH(int, decimals);
    QFETCH(int, pixels);
    tGauge gauge;
    gauge.resize(202, 202);
    gauge.setDecimals(decimals);
    // Called for its painting alone, which records the text size; the returned flag is of no
    // interest here.
    render(gauge);
    QCOMPARE(gauge.textDiameter, 151.5);
    QCOMPARE(gauge.textPixels, pixels);
}

// Half of 0..100 fills the right half of the ring (clockwise from twelve
// o'clock) in the highlight colour; the left half stays the window colour.
void tst_xqRoundProgressBar::valueSweepsClockwiseFromTwelve_data()
{
    QTest::addColumn<int>("style");
    QTest::newRow("ring") << int(xqRoundProgressBar::BarStyle_Ring);
    QTest::newRow("sector") << int(xqRoundProgressBar::BarStyle_Sector);
}

void tst_xqRoundProgressBar::valueSweepsClockwiseFromTwelve()
{
    QFETCH(int, style);
    xqRoundProgressBar gauge;
    QPalette palette = gauge.palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, Qt::white);
    palette.setColor(QPalette::Highlight, Qt::blue);
    gauge.setPalette(palette);
    // Leaves the gauge without text, so the samples depend on the shapes alone.
    gauge.resetFormat();
    gauge.setBarStyle(xqRoundProgressBar::BarStyle(style));
    // Puts the centre at 51, the outer radius at 50 and the inner one at 38.25, so a radius of 44
    // runs along the middle of the ring.
    gauge.resize(102, 102);
    gauge.setValue(50);
    // Points in the ring (between the inner and the outer circle), r = 44.
    QCOMPARE(pixelAt(gauge, QPointF(51 + 44, 51)), QColor(Qt::blue));
    // A diagonal offset of 31 both ways is about 43.8 from the centre, so it lies in the ring too.
    // Image y grows downwards, so plus 31 is the lower half.
    QCOMPARE(pixelAt(gauge, QPointF(51 + 31, 51 + 31)), QColor(Qt::blue));
    QCOMPARE(pixelAt(gauge, QPointF(51 - 31, 51 + 31)), QColor(Qt::white));
    QCOMPARE(pixelAt(gauge, QPointF(51 - 44, 51)), QColor(Qt::white));
    QCOMPARE(pixelAt(gauge, QPointF(51 + 31, 51 - 31)), QColor(Qt::blue));
    QCOMPARE(pixelAt(gauge, QPointF(51 - 31, 51 - 31)), QColor(Qt::white));
}

void tst_xqRoundProgressBar::linearBarRules_data()
{
    QTest::addColumn<int>("theme");
    QTest::newRow("light") << int(xqStyleSheet::xTheme_Light);
    QTest::newRow("dark") << int(xqStyleSheet::xTheme_Dark);
}

void tst_xqRoundProgressBar::linearBarRules()
{
    QFETCH(int, theme);
    using S = xqStyleSheet;
    const auto c = [theme](int role) { return S::colorText(S::getColor(theme, role)); };
    const QString expected = QStringLiteral("QProgressBar {color: #%1;}QProgressBar:focus {border-color: #%2;}"
                                            "QProgressBar:hover {border-color: #%3;}"
                                            "QProgressBar:disabled {color: #%4;}")
                                 .arg(c(S::xSC_COLOR), c(S::xSC_BORDER_FOCUS), c(S::xSC_BORDER_HOVER),
                                      c(S::xSC_COLOR_DISABLED));
    QCOMPARE(xqStyledWidget::generate(&xqProgressBar::genStyleSheet, S::xTheme(theme), 9), expected);
    // setupStyleSheet() is given no theme, so the current one has to be set before it is called.
    S::setTheme(S::xTheme(theme));
    xqProgressBar bar;
    QWidget other;
    bar.setupStyleSheet(&other);
    // The rules go to the widget passed in; the bar that supplies them keeps an empty sheet of its
    // own.
    QCOMPARE(other.styleSheet(), expected);
    QVERIFY(bar.styleSheet().isEmpty());
    // The theme is shared by the whole program, so it is put back for whatever runs next.
    S::setTheme(S::xTheme_None);
}

QTEST_MAIN(tst_xqRoundProgressBar)
#include "tst_xqRoundProgressBar.moc"
