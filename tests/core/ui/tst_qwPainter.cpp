/*
 * Checks where the painter puts text and which font it starts with, drawing into off-screen images
 * instead of widgets. The anchor rows pair alignment flags with the side of the reported bounds
 * that must meet the point, and along() turns that side into a coordinate on either axis. A second
 * test counts painted pixels, so wrong bounds cannot hide a wrong drawing position.
 */
#include "core/ui/qwPainter.h"
#include "core/ui/xqStyleSheet.h"

#include <QImage>
#include <QtTest>

Q_DECLARE_METATYPE(Qt::Alignment)

namespace {

// Where a side of the drawn text must sit relative to the anchor.
enum Edge { Start, Centre, End };

double along(const QRectF& r, bool horizontal, Edge edge)
{
    // With left 80 and width 40 the three edges come to 80, 100 and 120.
    const double lo = horizontal ? r.left() : r.top();
    const double size = horizontal ? r.width() : r.height();
    return edge == Start ? lo : edge == Centre ? lo + size / 2 : lo + size;
}

} // namespace

// The macro specialises a Qt template, so it has to stand at global scope, outside the unnamed
// namespace, and before the first addColumn or QFETCH that uses Edge.
Q_DECLARE_METATYPE(Edge)

class tst_qwPainter : public QObject
{
    Q_OBJECT
private slots:
    void anchoredText_data();
    void anchoredText();
    void textIsDrawnAtAnchor();
    void fontFamilyAndSize();
};

void tst_qwPainter::anchoredText_data()
{
    QTest::addColumn<Qt::Alignment>("flags");
    QTest::addColumn<Edge>("xEdge");
    QTest::addColumn<Edge>("yEdge");
    QTest::newRow("hcenter-only-stands-on-point") << Qt::Alignment(Qt::AlignHCenter) << Centre << End;
    QTest::newRow("no-flags-starts-and-stands-on-point") << Qt::Alignment() << Start << End;
    QTest::newRow("right-vcenter") << Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter) << End << Centre;
    QTest::newRow("left-vcenter") << Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter) << Start << Centre;
    QTest::newRow("left-top-hangs-from-point") << Qt::Alignment(Qt::AlignLeft | Qt::AlignTop) << Start << Start;
    QTest::newRow("centred-both") << Qt::Alignment(Qt::AlignCenter) << Centre << Centre;
    QTest::newRow("right-bottom") << Qt::Alignment(Qt::AlignRight | Qt::AlignBottom) << End << End;
    QTest::newRow("vcenter-wins-over-top") << Qt::Alignment(Qt::AlignVCenter | Qt::AlignTop) << Start << Centre;
}

void tst_qwPainter::anchoredText()
{
    QFETCH(Qt::Alignment, flags);
    QFETCH(Edge, xEdge);
    QFETCH(Edge, yEdge);
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    qwPainter painter(&image);
    QRectF bounds;
    painter.drawTheText(100.0, 50.0, flags, QStringLiteral("N 59°"), &bounds);
    // An empty rectangle has its start, centre and end in one spot, so the size is checked before
    // the edges.
    QVERIFY(bounds.width() > 5 && bounds.height() > 5);
    QVERIFY2(qAbs(along(bounds, true, xEdge) - 100.0) <= 0.5, qPrintable(QString::number(bounds.left())));
    QVERIFY2(qAbs(along(bounds, false, yEdge) - 50.0) <= 0.5, qPrintable(QString::number(bounds.top())));
}

void tst_qwPainter::textIsDrawnAtAnchor()
{
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixels are read.
        qwPainter painter(&image);
        painter.setPen(Qt::black);
        painter.drawTheText(100.0, 50.0, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("MMM"));
    }
    int inkLeft = 0;
    int inkRight = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Faint antialiased pixels count too, so right-aligned text may not touch column 100
            // or beyond at all.
            if (qAlpha(image.pixel(x, y)) > 0)
                (x < 100 ? inkLeft : inkRight)++;
        }
    }
    QVERIFY(inkLeft > 0);
    QCOMPARE(inkRight, 0);
}

void tst_qwPainter::fontFamilyAndSize()
{
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    {
        qwPainter painter(&image);
        QVERIFY(painter.isActive());
        QCOMPARE(painter.font().family(), QString("Arial"));
        painter.setFontSize(7);
        QCOMPARE(painter.font().pointSize(), 7);
        QCOMPARE(painter.font().family(), QString("Arial"));
    }
    // Built without a device, the painter is inactive and must get the same font once setWidget()
    // starts it on the image.
    qwPainter later;
    QVERIFY(!later.isActive());
    later.setWidget(&image);
    QVERIFY(later.isActive());
    QCOMPARE(later.font().family(), QString("Arial"));
    later.end();
}

QTEST_MAIN(tst_qwPainter)
#include "tst_qwPainter.moc"
