/*
 * Pins down, to the pixel, what G::draw returns for a ship (shape 0), a fixed AtoN (1) and a
 * floating one (2). A Drawing carries its items as a list of variants; itemsOf pulls out one kind,
 * and strokes, letterAt and reference narrow that further. Each shape is compared in detail at one
 * size, while two data tables cover minimum sizes and very small, negative and huge areas. The
 * tests index into the extracted lists, so the order in which items are drawn is part of what they
 * fix.
 */
#include "pages/aton/xDimensionGeometry.h"

#include <QtTest>

using G = xDimensionGeometry;

namespace {

template <typename T>
std::vector<T> itemsOf(const G::Drawing& d)
{
    // Copies the matches, so the result outlives the Drawing, and keeps their order, which the
    // tests rely on when they pick hull[0] or heads[2].
    std::vector<T> out;
    for (const G::Item& i : d.items)
        if (const T* t = std::get_if<T>(&i))
            out.push_back(*t);
    return out;
}

// The width tells parts apart: in the ship drawing 3 picks the hull and 1 the thin lines.
std::vector<QLine> strokes(const G::Drawing& d, int width)
{
    std::vector<QLine> out;
    for (const G::Stroke& s : itemsOf<G::Stroke>(d))
        if (s.width == width)
            out.push_back(s.line);
    return out;
}

QPoint letterAt(const G::Drawing& d, const QString& text)
{
    for (const G::Letter& l : itemsOf<G::Letter>(d))
        if (l.text == text)
            return l.baseline;
    // No such letter: a point far from the expected ones, so the comparison fails and prints it.
    return QPoint(-9999, -9999);
}

// The red reference point's circle.
QRect reference(const G::Drawing& d)
{
    for (const G::Circle& c : itemsOf<G::Circle>(d))
        if (c.colour == G::Colour_Reference)
            return c.box;
    // An empty rectangle equals none of the expected 6 by 6 boxes, so a missing circle fails the
    // test.
    return QRect();
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data first fills the table for
// its namesake. Rename the two together, or QFETCH finds no data.
class tst_xDimensionGeometry : public QObject
{
    Q_OBJECT
private slots:
    void minimumSizes_data();
    void minimumSizes();
    void shipAt250x100();
    void fixedAtoNAt150x150();
    void floatingAtoNAt150x150();
    void oddSizes_data();
    void oddSizes();
};

void tst_xDimensionGeometry::minimumSizes_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QSize>("minimum"); // invalid: the previous one is kept
    QTest::addColumn<int>("drawn");
    QTest::newRow("ship") << 0 << QSize(250, 100) << 0;
    QTest::newRow("fixed") << 1 << QSize(150, 150) << 1;
    QTest::newRow("floating") << 2 << QSize(150, 150) << 2;
    QTest::newRow("5-keeps-the-size-draws-the-ship") << 5 << QSize() << 0;
    QTest::newRow("negative-keeps-the-size-draws-the-ship") << -1 << QSize() << 0;
}

void tst_xDimensionGeometry::minimumSizes()
{
    QFETCH(int, shape);
    QFETCH(QSize, minimum);
    QFETCH(int, drawn);
    // A shape such as 5 yields no value; value_or turns that into the table's invalid QSize(),
    // which is -1 by -1.
    QCOMPARE(G::minimumSize(shape).value_or(QSize()), minimum);
    QCOMPARE(G::draw(shape, 250, 100).shape, drawn);
    QCOMPARE(G::InitialShape, 2);
}

void tst_xDimensionGeometry::shipAt250x100()
{
    const G::Drawing d = G::draw(0, 250, 100);
    // Hull: x 2 to 208, y 2 to 58, bow tip (2, 30), straight part from x 53.
    const std::vector<QLine> hull = strokes(d, 3);
    // QCOMPARE returns from the test when it fails, so this count also guards the indexing below.
    QCOMPARE(hull.size(), size_t(5));
    const std::vector<QPoint> corners = {hull[0].p1(), hull[1].p1(), hull[2].p1(), hull[3].p1(), hull[4].p1()};
    QCOMPARE(corners, (std::vector<QPoint>{{2, 30}, {53, 58}, {208, 58}, {208, 2}, {53, 2}}));
    QCOMPARE(hull[4].p2(), QPoint(2, 30)); // closed
    QCOMPARE(reference(d), QRect(167, 30, 6, 6));
    // A and B on y 80, C and D on x 230: the last four thin lines.
    const std::vector<QLine> thin = strokes(d, 1);
    QCOMPARE(thin.size(), size_t(10));
    // A ends at x 165 and B starts at 167, leaving 166 free between them; C and D leave y 29 free
    // the same way.
    QCOMPARE(std::vector<QLine>(thin.end() - 4, thin.end()),
             (std::vector<QLine>{QLine(3, 80, 165, 80), QLine(167, 80, 207, 80), QLine(230, 57, 230, 30),
                                 QLine(230, 28, 230, 3)}));
    QCOMPARE(letterAt(d, "A"), QPoint(79, 95));
    QCOMPARE(letterAt(d, "D"), QPoint(237, 21));
    QCOMPARE(itemsOf<G::Triangle>(d).size(), size_t(8));
    for (const G::Letter& l : itemsOf<G::Letter>(d))
        QVERIFY(l.letterFont && l.colour == G::Colour_Line);
}

void tst_xDimensionGeometry::fixedAtoNAt150x150()
{
    const G::Drawing d = G::draw(1, 150, 150);
    // hh 134, s 67: up 101, down 33, left 30, right 37 around (43, 117).
    QCOMPARE(reference(d), QRect(QPoint(40, 114), QPoint(45, 119)));
    const std::vector<G::Outline> outline = itemsOf<G::Outline>(d);
    QCOMPARE(outline.size(), size_t(1));
    // QRect built from two points includes both: 43 - 30 = 13 and 117 - 101 = 16 at the top left,
    // 43 + 37 - 1 = 79 and 117 + 33 - 1 = 149 at the bottom right.
    QCOMPARE(outline[0].rect, QRect(QPoint(13, 16), QPoint(79, 149)));
    // The arms up, right, down, left: from 5 px off the reference point to
    // 2 px short of their length, each turned a quarter clockwise.
    QCOMPARE(strokes(d, 1), (std::vector<QLine>{QLine(43, 112, 43, 18), QLine(48, 117, 78, 117),
                                                QLine(43, 122, 43, 148), QLine(38, 117, 15, 117)}));
    const std::vector<G::Triangle> heads = itemsOf<G::Triangle>(d);
    QCOMPARE(heads.size(), size_t(8));
    // Two heads for each of four arms, so heads[2] is on the second arm, the right one. Its tip is
    // that arm's outer end, its base 4 px back and 3 px to either side.
    QCOMPARE(heads[2].points, (std::array<QPoint, 3>{QPoint(78, 117), QPoint(74, 120), QPoint(74, 114)}));
    // The letters do not follow the arms' drawing order: A is up, B down, C left and D right.
    QCOMPARE(letterAt(d, "A"), QPoint(45, 68));
    QCOMPARE(letterAt(d, "B"), QPoint(45, 140));
    QCOMPARE(letterAt(d, "C"), QPoint(22, 115));
    QCOMPARE(letterAt(d, "D"), QPoint(60, 115));
    QCOMPARE(letterAt(d, "N"), QPoint(37, 14));
    for (const G::Triangle& t : heads)
        QCOMPARE(t.colour, G::Colour_Contrast);
}

void tst_xDimensionGeometry::floatingAtoNAt150x150()
{
    const G::Drawing d = G::draw(2, 150, 150);
    // Centre (70, 86), radius 62.
    const std::vector<G::Circle> circles = itemsOf<G::Circle>(d);
    QCOMPARE(circles.size(), size_t(2));
    // The buoy comes before the reference point in the list. Its box runs from 70 - 62 = 8 to 70 +
    // 62 - 1 = 131, twice the radius across.
    QCOMPARE(circles[0].box, QRect(QPoint(8, 24), QPoint(131, 147)));
    QVERIFY(!circles[0].filled);
    QCOMPARE(circles[0].colour, G::Colour_Contrast);
    QCOMPARE(reference(d), QRect(QPoint(67, 83), QPoint(72, 88)));
    // Here the arms run right, down, left, up, from 6 px off the centre to 3 px short of the
    // radius: 70 + 6 = 76 to 70 + 62 - 3 = 129.
    QCOMPARE(strokes(d, 1), (std::vector<QLine>{QLine(76, 86, 129, 86), QLine(70, 92, 70, 145),
                                                QLine(64, 86, 11, 86), QLine(70, 80, 70, 27)}));
    const std::vector<G::Triangle> heads = itemsOf<G::Triangle>(d);
    QCOMPARE(heads[1].points, (std::array<QPoint, 3>{QPoint(130, 86), QPoint(124, 88), QPoint(124, 84)}));
    QCOMPARE(letterAt(d, "A"), QPoint(72, 54));
    QCOMPARE(letterAt(d, "C"), QPoint(38, 84));
    QCOMPARE(letterAt(d, "N"), QPoint(64, 22));
}

void tst_xDimensionGeometry::oddSizes_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("drawn");
    for (int shape : {0, 1, 2}) {
        const QByteArray s = QByteArray::number(shape);
        // The ship still yields items at sizes where both AtoN shapes yield none, so only shape 0
        // expects a drawing in these three rows.
        QTest::newRow(s + "-empty") << shape << QSize(0, 0) << (shape == 0);
        QTest::newRow(s + "-one-pixel") << shape << QSize(1, 1) << (shape == 0);
        QTest::newRow(s + "-negative") << shape << QSize(-20, -20) << (shape == 0);
        QTest::newRow(s + "-tall-narrow") << shape << QSize(12, 900) << true;
        QTest::newRow(s + "-wide-flat") << shape << QSize(900, 30) << true;
        QTest::newRow(s + "-huge") << shape << QSize(16777215, 16777215) << true;
    }
    // This row and the next sit on either side of the limit: one pixel less each way and the
    // drawing is empty.
    QTest::newRow("floating-smallest-buoy") << 2 << QSize(11, 28) << true;
    QTest::newRow("floating-no-buoy") << 2 << QSize(10, 27) << false;
    QTest::newRow("fixed-no-structure") << 1 << QSize(100, 16) << false;
    // At 150 high the structure is 134 by 67, leaving 16 px above it. The same proportions give a
    // height of 1 and no width at 17, and 2 by 1 at 18.
    QTest::newRow("fixed-structure-of-no-width") << 1 << QSize(1, 17) << false;
    QTest::newRow("fixed-smallest-structure") << 1 << QSize(1, 18) << true;
}

// No crash, and nothing of negative size: an AtoN shape too small for its
// structure or buoy draws nothing.
void tst_xDimensionGeometry::oddSizes()
{
    QFETCH(int, shape);
    QFETCH(QSize, size);
    QFETCH(bool, drawn);
    const G::Drawing d = G::draw(shape, size);
    QCOMPARE(!d.items.empty(), drawn);
    // These loops pass on an empty drawing, so the check above is what catches one that should
    // have had items.
    for (const G::Circle& c : itemsOf<G::Circle>(d))
        QVERIFY(c.box.width() >= 1 && c.box.height() >= 1);
    for (const G::Outline& o : itemsOf<G::Outline>(d))
        QVERIFY(o.rect.width() >= 1 && o.rect.height() >= 1);
}

// Runs without a GUI application, which is enough for points, lines and rectangles. A test using
// QPixmap or font metrics would need QTEST_MAIN.
QTEST_GUILESS_MAIN(tst_xDimensionGeometry)
#include "tst_xDimensionGeometry.moc"
