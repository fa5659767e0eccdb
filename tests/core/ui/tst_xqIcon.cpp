/*
 * Draws icons by id into images and compares single pixels with expected colours, then checks how
 * an existing icon is recoloured. Theme and font size live in xqStyleSheet as shared state, so
 * init() sets a known pair before a test row, a test may override it before it renders, and
 * cleanup() puts a neutral pair back. The pixel and switch tests go through render(), which yields
 * one fixed image format; the recolour tests mostly start from sampleIcon(), whose opaque,
 * half-transparent and clear areas show what happens to alpha.
 */
#include "core/ui/xqIcon.h"
#include "core/ui/xqStyleSheet.h"
#include "support/tContrast.h"

#include <QIconEngine>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(xqStyleSheet::xTheme)

namespace {

// Written as 0xAARRGGBB and compared exactly, so an expected colour fixes the alpha as well: None
// matches a fully clear pixel, while the others demand alpha 255.
constexpr QRgb None = 0x00000000;
constexpr QRgb Black = 0xff000000;
constexpr QRgb White = 0xffffffff;
constexpr QRgb Red = 0xffff0000;
constexpr QRgb Green = 0xff006400; // a switch that is on
constexpr QRgb Grey = 0xff555555;  // a switch that is off

QImage render(int id, QSize size)
{
    return xqIcon::getIcon(id, 0, size).toImage().convertToFormat(QImage::Format_ARGB32);
}

int opaquePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) == 255;
    return count;
}

// Leftmost and rightmost column of opaque pixels that are neither the body
// colour nor inside the knob's columns: the label's ink.
QPair<int, int> labelColumns(const QImage& image, QRgb body, int knobLeft, int knobRight)
{
    // Starting from an impossible range means an image without ink returns first > last, for a
    // width of 40 {40, -1}, which a caller can test for.
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // The knob is white like the label, so colour alone could not tell them apart.
            if (x >= knobLeft && x <= knobRight)
                continue;
            // Partly transparent pixels at the track's rounded rim are not ink, though an opaque
            // blend of label and body colour is.
            if (qAlpha(p) == 255 && p != body) {
                first = qMin(first, x);
                last = qMax(last, x);
            }
        }
    }
    return {first, last};
}

// An icon that claims a size but hands out no pixmap.
class EmptyEngine : public QIconEngine
{
public:
    void paint(QPainter*, const QRect&, QIcon::Mode, QIcon::State) override {}
    QIconEngine* clone() const override { return new EmptyEngine; }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    // QIconEngine's own version would create a pixmap and call paint() on it; returning a null one
    // keeps this engine without a picture while actualSize() still agrees to the size asked for.
    QPixmap pixmap(const QSize&, QIcon::Mode, QIcon::State) override { return QPixmap(); }
};

// A 40 x 40 icon: an opaque red square, a half-transparent green one, the rest clear.
QIcon sampleIcon()
{
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(0, 0, 10, 10, QColor(255, 0, 0, 255));
    painter.fillRect(10, 0, 10, 10, QColor(0, 255, 0, 128));
    painter.end();
    return QIcon(QPixmap::fromImage(image));
}

} // namespace

class tst_xqIcon : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void canvas_data();
    void canvas();
    void pixels_data();
    void pixels();
    void dottedDiamondKeepsCross();
    void switchLabelSitsOppositeKnob_data();
    void switchLabelSitsOppositeKnob();
    void switchLabelReadsOnItsTrack_data();
    void switchLabelReadsOnItsTrack();
    void recolour_data();
    void recolour();
    void recolourEdgeCases();
    void recolourFromPath();
};

void tst_xqIcon::init()
{
    // QtTest calls this before each data row, but after the _data function has run, so rows must
    // not count on the theme set here.
    xqStyleSheet::setTheme(xqStyleSheet::xTheme_Light);
    xqStyleSheet::setTheFontSize(9);
}

void tst_xqIcon::cleanup()
{
    xqStyleSheet::setTheme(xqStyleSheet::xTheme_None);
    xqStyleSheet::setTheFontSize(9);
}

void tst_xqIcon::canvas_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QSize>("expected"); // empty: a null pixmap
    // Icon_Setting is skipped because its canvas stays 23 x 23 whatever is requested; its own rows
    // follow below.
    for (int id = 0; id <= 12; ++id) {
        if (id != xqIcon::Icon_Setting)
            QTest::addRow("id-%d-requested-size", id) << id << QSize(24, 28) << QSize(24, 28);
    }
    QTest::newRow("setting-always-23") << int(xqIcon::Icon_Setting) << QSize(40, 40) << QSize(23, 23);
    // An empty size leaves Icon_Close without a pixmap, as the last row shows, but not this icon.
    QTest::newRow("setting-23-even-for-empty") << int(xqIcon::Icon_Setting) << QSize() << QSize(23, 23);
    // Ids 0 to 12 have a glyph, so 13 and -1 test both sides just outside the range.
    QTest::newRow("id-13-none") << 13 << QSize(24, 24) << QSize();
    QTest::newRow("negative-id-none") << -1 << QSize(24, 24) << QSize();
    QTest::newRow("empty-size-none") << int(xqIcon::Icon_Close) << QSize(0, 24) << QSize();
}

void tst_xqIcon::canvas()
{
    QFETCH(int, id);
    QFETCH(QSize, requested);
    QFETCH(QSize, expected);
    const QPixmap pixmap = xqIcon::getIcon(id, 7, requested);
    if (expected.isEmpty()) {
        QVERIFY(pixmap.isNull());
        return;
    }
    QCOMPARE(pixmap.size(), expected);
    QVERIFY(pixmap.hasAlphaChannel());
    const QImage image = pixmap.toImage();
    // A canvas of the right size could still be blank, hence the search for painted pixels.
    QVERIFY(opaquePixels(image.convertToFormat(QImage::Format_ARGB32)) > 0);
}

void tst_xqIcon::pixels_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<xqStyleSheet::xTheme>("theme");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QRgb>("expected");
    const auto light = xqStyleSheet::xTheme_Light;
    const auto dark = xqStyleSheet::xTheme_Dark;
    const auto none = xqStyleSheet::xTheme_None;
    const QSize s24(24, 24);
    // Points are zero-based image pixels picked at places that show the geometry. Icon_AtoN at 24
    // x 24 is centred on (12, 12) with corners 11 away, at 1 and 23; its cross reaches 3 pixels,
    // so x = 15 is painted and 16 is clear. At 40 x 20 it keeps to the left 20 x 20 square, with
    // centre (10, 10) and corners at 1 and 19, which leaves (20, 10) clear.
    const struct {
        const char* name;
        int id;
        QSize size;
        // Rows with xTheme_Dark swap black and white where a colour follows the theme; the
        // chevron, setting, arrow and switch rows show glyphs that keep their colours, and
        // xTheme_None draws as light does.
        xqStyleSheet::xTheme theme;
        // Icon_Setting ignores the requested 24 and is 23 wide, so its centre is 11 and its four
        // painted points lie 2 away, at 9 and 13.
        QPoint at;
        QRgb expected;
    } rows[] = {
        {"chevron-apex", xqIcon::Icon_DownArrow, s24, light, {12, 7}, Black},
        {"chevron-black-in-dark", xqIcon::Icon_DownArrow, s24, dark, {12, 7}, Black},
        {"chevron-left-end", xqIcon::Icon_DownArrow, s24, light, {2, 17}, Black},
        {"chevron-open-below-apex", xqIcon::Icon_DownArrow, s24, light, {12, 13}, None},
        {"setting-top", xqIcon::Icon_Setting, s24, light, {11, 9}, Black},
        {"setting-bottom-rotated", xqIcon::Icon_Setting, s24, light, {11, 13}, Black},
        {"setting-left", xqIcon::Icon_Setting, s24, light, {9, 11}, Black},
        {"setting-right", xqIcon::Icon_Setting, s24, light, {13, 11}, Black},
        {"setting-hollow", xqIcon::Icon_Setting, s24, light, {11, 11}, None},
        {"setting-black-in-dark", xqIcon::Icon_Setting, s24, dark, {11, 9}, Black},
        {"aton-top-corner", xqIcon::Icon_AtoN, s24, light, {12, 1}, Black},
        {"aton-left-corner", xqIcon::Icon_AtoN, s24, light, {1, 12}, Black},
        {"aton-bottom-corner", xqIcon::Icon_AtoN, s24, light, {12, 23}, Black},
        {"aton-right-corner", xqIcon::Icon_AtoN, s24, light, {23, 12}, Black},
        {"aton-cross-centre", xqIcon::Icon_AtoN, s24, light, {12, 12}, Black},
        {"aton-cross-arm-right-3", xqIcon::Icon_AtoN, s24, light, {15, 12}, Black},
        {"aton-cross-arm-left-3", xqIcon::Icon_AtoN, s24, light, {9, 12}, Black},
        {"aton-cross-arm-up-3", xqIcon::Icon_AtoN, s24, light, {12, 9}, Black},
        {"aton-cross-arm-down-3", xqIcon::Icon_AtoN, s24, light, {12, 15}, Black},
        {"aton-past-arm", xqIcon::Icon_AtoN, s24, light, {16, 12}, None},
        {"aton-white-in-dark", xqIcon::Icon_AtoN, s24, dark, {12, 1}, White},
        {"aton-wide-top-corner", xqIcon::Icon_AtoN, QSize(40, 20), light, {10, 1}, Black},
        {"aton-wide-right-corner", xqIcon::Icon_AtoN, QSize(40, 20), light, {19, 10}, Black},
        {"aton-wide-bottom-corner", xqIcon::Icon_AtoN, QSize(40, 20), light, {10, 19}, Black},
        {"aton-wide-left-square-only", xqIcon::Icon_AtoN, QSize(40, 20), light, {20, 10}, None},
        {"menu-top-bar", xqIcon::Icon_Menu, s24, light, {6, 9}, Black},
        {"menu-middle-bar", xqIcon::Icon_Menu, s24, light, {18, 12}, Black},
        {"menu-bottom-bar", xqIcon::Icon_Menu, s24, light, {12, 15}, Black},
        {"menu-gap", xqIcon::Icon_Menu, s24, light, {12, 10}, None},
        {"menu-white-in-dark", xqIcon::Icon_Menu, s24, dark, {12, 12}, White},
        {"close-from-8-8", xqIcon::Icon_Close, s24, light, {8, 8}, Black},
        {"close-to-16-16", xqIcon::Icon_Close, s24, light, {16, 16}, Black},
        {"close-from-8-16", xqIcon::Icon_Close, s24, light, {8, 16}, Black},
        {"close-to-16-8", xqIcon::Icon_Close, s24, light, {16, 8}, Black},
        {"close-middle", xqIcon::Icon_Close, s24, light, {12, 12}, Black},
        {"close-between-arms", xqIcon::Icon_Close, s24, light, {12, 8}, None},
        {"close-white-in-dark", xqIcon::Icon_Close, s24, dark, {8, 8}, White},
        {"close-none-theme-black", xqIcon::Icon_Close, s24, none, {16, 16}, Black},
        {"minimise-bar", xqIcon::Icon_Minimum, s24, light, {12, 12}, Black},
        {"minimise-above-bar", xqIcon::Icon_Minimum, s24, light, {12, 9}, None},
        {"maximise-frame-corner", xqIcon::Icon_Maximum, s24, light, {7, 7}, Black},
        {"maximise-top-bar-second-row", xqIcon::Icon_Maximum, s24, light, {12, 8}, Black},
        {"maximise-inside-background", xqIcon::Icon_Maximum, s24, light, {12, 12}, White},
        {"maximise-far-corner", xqIcon::Icon_Maximum, s24, light, {17, 17}, Black},
        {"maximise-outside", xqIcon::Icon_Maximum, s24, light, {18, 18}, None},
        {"maximise-dark-frame", xqIcon::Icon_Maximum, s24, dark, {7, 7}, White},
        {"maximise-dark-inside", xqIcon::Icon_Maximum, s24, dark, {12, 12}, Black},
        {"restore-back-frame", xqIcon::Icon_Restore, s24, light, {20, 8}, Black},
        {"restore-back-inside", xqIcon::Icon_Restore, s24, light, {18, 11}, White},
        {"restore-front-frame", xqIcon::Icon_Restore, s24, light, {8, 12}, Black},
        {"restore-front-inside", xqIcon::Icon_Restore, s24, light, {9, 14}, White},
        {"restore-outside", xqIcon::Icon_Restore, s24, light, {8, 8}, None},
        {"restore-dark-front-inside", xqIcon::Icon_Restore, s24, dark, {9, 14}, Black},
        {"toggle-outer-corner", xqIcon::Icon_ToggleLayout, s24, light, {6, 6}, Black},
        {"toggle-shared-edge", xqIcon::Icon_ToggleLayout, s24, light, {12, 12}, Black},
        {"toggle-height-from-width", xqIcon::Icon_ToggleLayout, s24, light, {18, 18}, Black},
        {"toggle-pane-inside", xqIcon::Icon_ToggleLayout, s24, light, {9, 12}, None},
        {"toggle-white-in-dark", xqIcon::Icon_ToggleLayout, s24, dark, {6, 6}, White},
        {"toggle-black-with-none", xqIcon::Icon_ToggleLayout, s24, none, {6, 6}, Black},
        {"arrow-up-tip", xqIcon::Icon_ArrowUp, s24, light, {12, 1}, Red},
        {"arrow-up-filled", xqIcon::Icon_ArrowUp, s24, light, {12, 15}, Red},
        {"arrow-up-base-left", xqIcon::Icon_ArrowUp, s24, dark, {1, 22}, Red},
        {"arrow-up-outside", xqIcon::Icon_ArrowUp, s24, light, {2, 2}, None},
        {"switch-on-left-cap", xqIcon::Icon_SwitchOn, QSize(40, 20), light, {0, 10}, Green},
        {"switch-on-right-cap", xqIcon::Icon_SwitchOn, QSize(40, 20), light, {39, 10}, Green},
        {"switch-on-knob-right", xqIcon::Icon_SwitchOn, QSize(40, 20), light, {30, 10}, White},
        {"switch-on-knob-left-edge", xqIcon::Icon_SwitchOn, QSize(40, 20), light, {23, 10}, White},
        {"switch-on-body", xqIcon::Icon_SwitchOn, QSize(40, 20), dark, {20, 2}, Green},
        {"switch-off-knob-left", xqIcon::Icon_SwitchOff, QSize(40, 20), light, {10, 10}, White},
        {"switch-off-right-grey", xqIcon::Icon_SwitchOff, QSize(40, 20), light, {30, 3}, Grey},
        {"switch-off-right-cap", xqIcon::Icon_SwitchOff, QSize(40, 20), light, {39, 10}, Grey},
        {"switch-off-left-cap", xqIcon::Icon_SwitchOff, QSize(40, 20), light, {0, 10}, Grey},
    };
    for (const auto& r : rows)
        QTest::newRow(r.name) << r.id << r.size << r.theme << r.at << r.expected;
}

void tst_xqIcon::pixels()
{
    QFETCH(int, id);
    QFETCH(QSize, size);
    QFETCH(xqStyleSheet::xTheme, theme);
    QFETCH(QPoint, at);
    QFETCH(QRgb, expected);
    // The theme has to be set before rendering, since it is not passed to getIcon() but taken from
    // shared state.
    xqStyleSheet::setTheme(theme);
    const QImage image = render(id, size);
    const QRgb actual = image.pixel(at);
    QVERIFY2(actual == expected,
             qPrintable(QString("pixel %1 is %2").arg(actual, 8, 16, QLatin1Char('0')).arg(expected, 8, 16,
                                                                                            QLatin1Char('0'))));
}

void tst_xqIcon::dottedDiamondKeepsCross()
{
    const QImage solid = render(xqIcon::Icon_AtoN, QSize(24, 24));
    const QImage dotted = render(xqIcon::Icon_AtoN_Dotted, QSize(24, 24));
    for (const QPoint& p : {QPoint(12, 12), QPoint(15, 12), QPoint(9, 12), QPoint(12, 9), QPoint(12, 15),
                            QPoint(12, 1), QPoint(1, 12)})
        QCOMPARE(dotted.pixel(p), solid.pixel(p));
    // One pixel on, one off: roughly half of the diamond's pixels remain.
    const int cross = 13;
    // The cross is a centre pixel and four arms of three, 1 + 4 x 3 = 13, and is not dotted, so it
    // is taken off both counts.
    const int solidDiamond = opaquePixels(solid) - cross;
    const int dottedDiamond = opaquePixels(dotted) - cross;
    // The wide limits leave room for how the dots fall at the corners; of 44 diamond pixels, 12 to
    // 32 would pass.
    QVERIFY2(dottedDiamond > solidDiamond / 4 && dottedDiamond < solidDiamond * 3 / 4,
             qPrintable(QString("%1 of %2").arg(dottedDiamond).arg(solidDiamond)));
}

void tst_xqIcon::switchLabelSitsOppositeKnob_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("fontSize");
    QTest::newRow("on-default-font") << true << 9;
    QTest::newRow("off-default-font") << false << 9;
    QTest::newRow("on-larger-font") << true << 12;
    QTest::newRow("off-larger-font") << false << 12;
}

void tst_xqIcon::switchLabelSitsOppositeKnob()
{
    QFETCH(bool, on);
    QFETCH(int, fontSize);
    xqStyleSheet::setTheFontSize(fontSize);
    // The columns skipped below run from the knob to the near image edge, 22 to 39 or 0 to 18, so
    // the white knob and the cap behind it are not taken for a label.
    const QImage image = render(on ? xqIcon::Icon_SwitchOn : xqIcon::Icon_SwitchOff, QSize(40, 20));
    // The knob covers columns k - 8 to k + 8 (30 when on, 10 when off).
    const QPair<int, int> label =
        on ? labelColumns(image, Green, 22, 39) : labelColumns(image, Grey, 0, 18);
    QVERIFY2(label.second >= label.first, "no label ink");
    // The end next to the knob is checked, and the limits are the same for font sizes 9 and 12: a
    // larger label has to grow away from the knob. A few columns of slack cover the space around
    // the letters.
    if (on) {
        // "ON" ends at x = 21, left of the knob.
        QVERIFY2(label.second <= 21 && label.second >= 18, qPrintable(QString::number(label.second)));
    } else {
        // "OFF" starts at x = 19, right of the knob.
        QVERIFY2(label.first >= 19 && label.first <= 21, qPrintable(QString::number(label.first)));
    }
}

void tst_xqIcon::switchLabelReadsOnItsTrack_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("fontSize");
    for (int size : {9, 10, 11, 12})
        for (bool on : {true, false})
            QTest::addRow("%s-font-%d", on ? "on" : "off", size) << on << size;
}

// The glyph as a switch button shows it (48 x 24): its white label reads on
// the track (4.5:1, its strokes' cores against the track) and stays on it,
// whatever the font size.
void tst_xqIcon::switchLabelReadsOnItsTrack()
{
    QFETCH(bool, on);
    QFETCH(int, fontSize);
    xqStyleSheet::setTheFontSize(fontSize);
    const int w = 48;
    const QImage image = render(on ? xqIcon::Icon_SwitchOn : xqIcon::Icon_SwitchOff, QSize(w, 24));
    // The track runs from x = 2 to 45; the knob covers 28 to 44 when on, 4 to 20 when off.
    const QRgb track = image.pixel(on ? 8 : 40, 3);
    // QRect takes width and height, so the bands cover x = 5 to 26 when on and 21 to 43 when off,
    // rows 6 to 18, and stay clear of the knob.
    const QRect band = on ? QRect(5, 6, 22, 13) : QRect(21, 6, 23, 13);
    // 1 is the lowest possible contrast ratio. The maximum is kept because blended stroke edges
    // are close to the track; one fully painted stroke pixel is enough to pass.
    double best = 1;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x)
            best = std::max(best, contrast(image.pixel(x, y) | 0xff000000u, track));
    QVERIFY2(best >= 4.5, qPrintable(QStringLiteral("%1:1").arg(best, 0, 'f', 2)));
    const QPair<int, int> ink = on ? labelColumns(image, track, 28, w - 1) : labelColumns(image, track, 0, 20);
    QVERIFY2(ink.first >= 2 && ink.second <= 45,
             qPrintable(QStringLiteral("label from x = %1 to %2").arg(ink.first).arg(ink.second)));
}

void tst_xqIcon::recolour_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QRgb>("opaquePixel");
    QTest::addColumn<QRgb>("halfPixel");
    // The two expected pixels differ in alpha alone: 0xff stays 0xff and 0x80 (128) stays 0x80,
    // whatever the new colour.
    QTest::newRow("to-blue-keeps-alpha") << QColor(0, 0, 255) << QRgb(0xff0000ff) << QRgb(0x800000ff);
    QTest::newRow("to-dark-icon-colour") << xqStyleSheet::getColor(xqStyleSheet::xTheme_Dark,
                                                                   xqStyleSheet::xSC_ICON_COLOR)
                                         << QRgb(0xffffffff) << QRgb(0x80ffffff);
    // The colour's own alpha is not applied: with alpha 0 the shape is still painted, in black, at
    // the icon's alpha.
    QTest::newRow("transparent-colour-paints-black") << QColor(0, 0, 255, 0) << QRgb(0xff000000)
                                                     << QRgb(0x80000000);
}

void tst_xqIcon::recolour()
{
    QFETCH(QColor, colour);
    QFETCH(QRgb, opaquePixel);
    QFETCH(QRgb, halfPixel);
    const QIcon result = xqIcon::updateIconTheme(sampleIcon(), colour);
    QVERIFY(!result.isNull());
    // The 40 x 40 source is taken at most 32 x 32.
    const QList<QSize> sizes = result.availableSizes();
    QCOMPARE(sizes.size(), 1);
    QCOMPARE(sizes.first(), QSize(32, 32));
    const QImage image = result.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
    // Shrinking 40 to 32 scales by 0.8, so the red square covers 0 to 7 and the green one 8 to 15:
    // x = 2 is opaque and x = 10 half-transparent.
    QCOMPARE(image.pixel(2, 2), opaquePixel);
    const QRgb half = image.pixel(10, 2);
    // Colour stored premultiplied at alpha 128 loses precision, and scaling rounds as well, so
    // small differences are allowed.
    QVERIFY2(qAbs(qAlpha(half) - qAlpha(halfPixel)) <= 1 && qAbs(qRed(half) - qRed(halfPixel)) <= 2
                 && qAbs(qGreen(half) - qGreen(halfPixel)) <= 2 && qAbs(qBlue(half) - qBlue(halfPixel)) <= 2,
             qPrintable(QString::number(half, 16)));
    QCOMPARE(qAlpha(image.pixel(25, 25)), 0);
}

void tst_xqIcon::recolourEdgeCases()
{
    QVERIFY(xqIcon::updateIconTheme(QIcon(), Qt::red).isNull());

    const QIcon empty(new EmptyEngine);
    QVERIFY(!empty.isNull());
    // Equal cache keys mean the very same icon comes back, not a copy redrawn as blank.
    QCOMPARE(xqIcon::updateIconTheme(empty, Qt::red).cacheKey(), empty.cacheKey());

    // A small icon keeps its own size.
    QPixmap small(16, 16);
    small.fill(Qt::black);
    const QIcon recoloured = xqIcon::updateIconTheme(QIcon(small), Qt::white);
    // 32 is an upper limit and not a target size.
    QCOMPARE(recoloured.availableSizes(), QList<QSize>{QSize(16, 16)});
    QCOMPARE(recoloured.pixmap(QSize(16, 16)).toImage().pixel(8, 8), White);
}

void tst_xqIcon::recolourFromPath()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("link.png");
    // PNG is lossless and keeps alpha, so the file stands for the same 40 x 40 source; the
    // directory is deleted with dir.
    QVERIFY(sampleIcon().pixmap(QSize(40, 40)).save(path));

    const QIcon result = xqIcon::updateIconTheme(path, QColor(0, 0, 255));
    QVERIFY(!result.isNull());
    QCOMPARE(result.pixmap(QSize(32, 32)).toImage().pixel(2, 2), QRgb(0xff0000ff));

    // A path that cannot be loaded gives a null icon rather than an empty one, so callers can test
    // isNull().
    QVERIFY(xqIcon::updateIconTheme(dir.filePath("missing.png"), Qt::red).isNull());
    QVERIFY(xqIcon::updateIconTheme(QString(), Qt::red).isNull());
}

QTEST_MAIN(tst_xqIcon)
#include "tst_xqIcon.moc"
