/*
 * Checks two caption pairs by what they show: the lamp tests compare the displayed pixmap with an
 * expected image built by a local helper, and the value test compares the rectangles the layout
 * gives to the two labels. Each test, and each data row, builds a fresh pair, so nothing carries
 * over between them.
 */
#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqLabel.h"
#include "widgets/views/qwLabelStatus.h"
#include "widgets/views/qwLabelText.h"

#include <QLabel>
#include <QtTest>

namespace {
QImage shownImage(const qwLabelStatus& pair)
{
    // The pointer is null while the label holds no pixmap; a null image then fails the comparison
    // instead of crashing the test.
    const QPixmap* p = pair.lamp()->pixmap();
    return p ? p->toImage() : QImage();
}

// QImage comparison is exact to the pixel, so the expected lamp has to be scaled to the same size
// and with the same unsmoothed mode as the shown one.
QImage lamp(const char* resource)
{
    return QPixmap(QLatin1String(resource))
        .scaled(xqStyleSheet::iconSize_Large(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .toImage();
}
} // namespace

// The caption pairs: a caption with a lamp, a caption with a value.
class tst_qwLabelText : public QObject
{
    Q_OBJECT
private slots:
    void lampFollowsTheStatus();
    void ownImagesShowFromTheNextStatus();
    void valueAndCaption_data();
    void valueAndCaption();
};

void tst_qwLabelText::lampFollowsTheStatus()
{
    qwLabelStatus pair;
    pair.setText(QStringLiteral("GNSS"));
    QCOMPARE(pair.text(), QStringLiteral("GNSS"));
    const QImage off = lamp(":/gray.png");
    const QImage on = lamp(":/green.png");
    // Without this guard two missing resources would compare as equal null images, and two
    // identical lamps would hide a status that never changes.
    QVERIFY(!off.isNull() && !on.isNull() && off != on);
    QCOMPARE(shownImage(pair).size(), xqStyleSheet::iconSize_Large());
    QCOMPARE(shownImage(pair), off);
    pair.setStatus(true);
    QCOMPARE(shownImage(pair), on);
    pair.reset();
    QCOMPARE(shownImage(pair), off);
}

void tst_qwLabelText::ownImagesShowFromTheNextStatus()
{
    qwLabelStatus pair;
    QPixmap failed(10, 10);
    failed.fill(Qt::red);
    QPixmap fine(12, 12);
    fine.fill(Qt::blue);
    pair.setStatusPixmap(failed, fine);
    QCOMPARE(shownImage(pair), lamp(":/gray.png")); // unchanged for now
    pair.setStatus(true);
    QCOMPARE(shownImage(pair), fine.toImage()); // unscaled
    pair.reset();
    QCOMPARE(shownImage(pair), failed.toImage());
}

void tst_qwLabelText::valueAndCaption_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::newRow("stacked") << true;
    QTest::newRow("one-row") << false;
}

void tst_qwLabelText::valueAndCaption()
{
    QFETCH(bool, vertical);
    qwLabelText pair(nullptr, vertical);
    pair.setLabel(QStringLiteral("Model"));
    pair.setText(QStringLiteral("K765"));
    pair.resize(200, 80);
    // Showing the pair makes its layout run; the label geometries read below depend on that.
    pair.show();
    QCOMPARE(pair.text()->property("xLabelType"), QVariant(14));
    const QRect caption = pair.label()->geometry();
    const QRect value = pair.text()->geometry();
    // QRect::right() is left + width - 1, so a caption at x 0 that is 60 wide ends at 59 and the
    // value may start at 60 but not at 59.
    QVERIFY(value.left() > caption.right()); // the value at the right
    if (vertical)
        QVERIFY(value.top() > caption.top()); // below the caption
    else
        QCOMPARE(value.center().y(), caption.center().y());
    pair.reset();
    QVERIFY(pair.text()->text().isEmpty());
    QCOMPARE(pair.label()->text(), QStringLiteral("Model"));
}

QTEST_MAIN(tst_qwLabelText)
#include "tst_qwLabelText.moc"
