#include "pages/aton/qwDimensionPaint.h"

#include "core/ui/xqStyleSheet.h"

#include <QImage>
#include <QtTest>

Q_DECLARE_METATYPE(xqStyleSheet::xTheme)

namespace {

// A background no colour of the drawing has.
const QColor kBackground(40, 90, 160);

// The schematic painted at its current size over the background.
QImage paint(qwDimensionPaint& w)
{
    QImage image(w.size(), QImage::Format_ARGB32);
    image.fill(kBackground);
    w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// True when the pixel is the colour, antialiasing aside.
bool near(const QColor& pixel, const QColor& colour)
{
    return qAbs(pixel.red() - colour.red()) <= 8 && qAbs(pixel.green() - colour.green()) <= 8
           && qAbs(pixel.blue() - colour.blue()) <= 8;
}

QString describe(const QColor& c)
{
    return c.name();
}

} // namespace

class tst_qwDimensionPaint : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { xqStyleSheet::setTheme(xqStyleSheet::xTheme_Light); }
    void minimumSizes();
    void pixels_data();
    void pixels();
    void oddSizesPaint_data();
    void oddSizesPaint();
};

void tst_qwDimensionPaint::minimumSizes()
{
    qwDimensionPaint w;
    QCOMPARE(w.shapType(), 2);
    QCOMPARE(w.minimumSize(), QSize(150, 150));
    w.setShapType(0);
    QCOMPARE(w.minimumSize(), QSize(250, 100));
    w.setShapType(5); // draws the ship, keeps the ship's minimum
    QCOMPARE(w.minimumSize(), QSize(250, 100));
    w.setShapType(1);
    QCOMPARE(w.minimumSize(), QSize(150, 150));
}

void tst_qwDimensionPaint::pixels_data()
{
    QTest::addColumn<xqStyleSheet::xTheme>("theme");
    QTest::addColumn<int>("shape");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("reference"); // inside the red reference dot
    QTest::addColumn<QPoint>("probe");     // inside a filled arrowhead, or on the hull's 3-px line
    QTest::addColumn<bool>("probeIsContrast");
    // Floating at 150 x 150: centre (70, 86), radius 62; the right arm's
    // outer arrowhead spans x 122 to 128 around y 86.
    QTest::newRow("floating-dark") << xqStyleSheet::xTheme_Dark << 2 << QSize(150, 150) << QPoint(70, 86)
                                   << QPoint(126, 86) << true;
    QTest::newRow("floating-light") << xqStyleSheet::xTheme_Light << 2 << QSize(150, 150) << QPoint(70, 86)
                                    << QPoint(126, 86) << true;
    // Fixed at 150 x 150: reference at (43, 117); the up arm's outer
    // arrowhead tip at (43, 18), its base 4 px below.
    QTest::newRow("fixed-dark") << xqStyleSheet::xTheme_Dark << 1 << QSize(150, 150) << QPoint(43, 117)
                                << QPoint(43, 20) << true;
    QTest::newRow("fixed-light") << xqStyleSheet::xTheme_Light << 1 << QSize(150, 150) << QPoint(43, 117)
                                 << QPoint(43, 20) << true;
    // Ship at 250 x 100: reference square at (167, 30); the stern is the
    // 3-px line x = 208 in the theme's line colour.
    QTest::newRow("ship-dark") << xqStyleSheet::xTheme_Dark << 0 << QSize(250, 100) << QPoint(170, 33)
                               << QPoint(208, 20) << false;
    QTest::newRow("ship-light") << xqStyleSheet::xTheme_Light << 0 << QSize(250, 100) << QPoint(170, 33)
                                << QPoint(208, 20) << false;
}

// The red reference point and the contrast colour in both themes (the
// letters are not probed: their font may be missing).
void tst_qwDimensionPaint::pixels()
{
    QFETCH(xqStyleSheet::xTheme, theme);
    QFETCH(int, shape);
    QFETCH(QSize, size);
    QFETCH(QPoint, reference);
    QFETCH(QPoint, probe);
    QFETCH(bool, probeIsContrast);
    xqStyleSheet::setTheme(theme);
    qwDimensionPaint w;
    w.setShapType(shape);
    w.resize(size);
    const QImage image = paint(w);
    QVERIFY2(near(image.pixelColor(reference), Qt::red), qPrintable(describe(image.pixelColor(reference))));
    const QColor expected = probeIsContrast
                                ? (theme == xqStyleSheet::xTheme_Dark ? QColor(Qt::white) : QColor(Qt::black))
                                : xqStyleSheet::getColor(xqStyleSheet::xSC_COLOR);
    QVERIFY2(near(image.pixelColor(probe), expected),
             qPrintable(describe(image.pixelColor(probe)) + " expected " + describe(expected)));
}

void tst_qwDimensionPaint::oddSizesPaint_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QSize>("size");
    for (int shape : {0, 1, 2, 7}) {
        const QByteArray s = QByteArray::number(shape);
        QTest::newRow(s + "-1x1") << shape << QSize(1, 1);
        QTest::newRow(s + "-9x26") << shape << QSize(9, 26);
        QTest::newRow(s + "-tall-narrow") << shape << QSize(20, 600);
        QTest::newRow(s + "-wide-flat") << shape << QSize(600, 17);
    }
}

// Sizes the geometry has no room in paint without a crash; a shape that
// does not fit leaves the widget's background alone.
void tst_qwDimensionPaint::oddSizesPaint()
{
    QFETCH(int, shape);
    QFETCH(QSize, size);
    qwDimensionPaint w;
    w.setShapType(shape);
    w.setMinimumSize(0, 0);
    w.resize(size);
    QCOMPARE(w.size(), size);
    const QImage image = paint(w);
    QCOMPARE(image.size(), size);
    if (shape != 0 && shape != 7 && size.width() < 10)
        QCOMPARE(image.pixelColor(0, 0), kBackground);
}

QTEST_MAIN(tst_qwDimensionPaint)
#include "tst_qwDimensionPaint.moc"
