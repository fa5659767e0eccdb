#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqLabel.h"
#include "widgets/views/xqImage.h"
#include "widgets/views/xqInstrumentData.h"
#include "widgets/views/xqPopupMessage.h"

#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// A two-coloured picture: left half red, right half blue.
QPixmap picture(int width, int height)
{
    QPixmap pixmap(width, height);
    QPainter p(&pixmap);
    p.fillRect(0, 0, width / 2, height, Qt::red);
    p.fillRect(width / 2, 0, width - width / 2, height, Qt::blue);
    return pixmap;
}

// The image widget on a green host, shown, so repaints reach the screen.
struct tShown
{
    explicit tShown(const QSize& size)
    {
        host.resize(size);
        QPalette palette = host.palette();
        palette.setColor(QPalette::Window, Qt::green);
        host.setPalette(palette);
        host.setAutoFillBackground(true);
        image = new xqImage(&host);
        image->resize(size);
    }
    QImage screen() { return host.grab().toImage(); }
    QWidget host;
    xqImage* image = nullptr;
};

// Calls the widget's paint handler with a partial rectangle only; the part
// lands where it lies in the widget.
void paintPart(QWidget* widget, QPaintDevice* device, const QRect& part)
{
    widget->render(device, part.topLeft(), QRegion(part), QWidget::RenderFlags());
}

// The tile's label that shows `text`.
xqLabel* tileLabel(xqInstrumentData& tile, const QString& text)
{
    for (xqLabel* label : tile.findChildren<xqLabel*>())
        if (label->text() == text)
            return label;
    return nullptr;
}
} // namespace

// The display widgets: scaled picture, busy notice and instrument tile.
class tst_xqImage : public QObject
{
    Q_OBJECT
private slots:
    void pictureFillsOneSide_data();
    void pictureFillsOneSide();
    void partialRepaintKeepsTheFullScale();
    void noPictureNoPainting();
    void newPictureWaitsForARepaint();
    void popupNotice();
    void instrumentTileClicks_data();
    void instrumentTileClicks();
    void instrumentTileLook();
};

// Scaled to the widget from the top-left corner, proportions kept; the band
// left over stays the host's green.
void tst_xqImage::pictureFillsOneSide_data()
{
    QTest::addColumn<QSize>("pixmap");
    QTest::addColumn<QSize>("widget");
    QTest::addColumn<QPoint>("red");
    QTest::addColumn<QPoint>("blue");
    QTest::addColumn<QPoint>("empty");
    QTest::newRow("wide-in-tall") << QSize(200, 100) << QSize(100, 200) << QPoint(10, 40) << QPoint(90, 40)
                                  << QPoint(50, 150);
    QTest::newRow("tall-in-wide") << QSize(50, 100) << QSize(200, 100) << QPoint(10, 50) << QPoint(40, 50)
                                  << QPoint(150, 50);
    QTest::newRow("small-picture-grows") << QSize(20, 10) << QSize(100, 100) << QPoint(10, 25) << QPoint(90, 25)
                                         << QPoint(50, 75);
}

void tst_xqImage::pictureFillsOneSide()
{
    QFETCH(QSize, pixmap);
    QFETCH(QSize, widget);
    QFETCH(QPoint, red);
    QFETCH(QPoint, blue);
    QFETCH(QPoint, empty);
    tShown shown(widget);
    shown.image->setPixmap(picture(pixmap.width(), pixmap.height()));
    const QImage screen = shown.screen();
    QCOMPARE(QColor(screen.pixel(red)), QColor(Qt::red));
    QCOMPARE(QColor(screen.pixel(blue)), QColor(Qt::blue));
    QCOMPARE(QColor(screen.pixel(empty)), QColor(Qt::green));
}

// An update of the lower-right part alone draws that part of the full-size
// picture, not a picture shrunk into it.
void tst_xqImage::partialRepaintKeepsTheFullScale()
{
    xqImage image;
    image.resize(100, 200);
    image.setPixmap(picture(200, 100)); // shown as 100 x 50 at the top
    QImage out(100, 200, QImage::Format_RGB32);
    out.fill(Qt::green);
    paintPart(&image, &out, QRect(50, 0, 50, 200));
    QCOMPARE(QColor(out.pixel(60, 10)), QColor(Qt::blue));
    QCOMPARE(QColor(out.pixel(60, 45)), QColor(Qt::blue));
    QCOMPARE(QColor(out.pixel(60, 100)), QColor(Qt::green));
    QCOMPARE(QColor(out.pixel(10, 10)), QColor(Qt::green)); // outside the part: untouched
}

void tst_xqImage::noPictureNoPainting()
{
    tShown shown(QSize(40, 40));
    QVERIFY(shown.image->pixmap().isNull());
    QCOMPARE(QColor(shown.screen().pixel(20, 20)), QColor(Qt::green));
}

void tst_xqImage::newPictureWaitsForARepaint()
{
    tShown shown(QSize(40, 40));
    shown.host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown.host));
    shown.image->setPixmap(picture(40, 40));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(shown.image->pixmap().size(), QSize(40, 40));
    QVERIFY(!shown.image->testAttribute(Qt::WA_WState_InPaintEvent));
    QCOMPARE(QColor(shown.screen().pixel(5, 20)), QColor(Qt::red)); // grab repaints
}

void tst_xqImage::popupNotice()
{
    xqPopupMessage popup;
    QVERIFY(popup.isHidden());
    QVERIFY(popup.isWindow());
    QVERIFY(popup.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(popup.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(popup.font().family(), QStringLiteral("Arial"));
    popup.setText(QStringLiteral("Wait device ready for firmware upgrade."));
    QCOMPARE(popup.text(), QStringLiteral("Wait device ready for firmware upgrade."));
    auto* layout = qobject_cast<QVBoxLayout*>(popup.layout());
    QVERIFY(layout);
    QCOMPARE(layout->count(), 2);
    auto* label = qobject_cast<QLabel*>(layout->itemAt(0)->widget());
    auto* bar = qobject_cast<QProgressBar*>(layout->itemAt(1)->widget());
    QVERIFY(label && bar);
    QCOMPARE(label->text(), popup.text());
    QCOMPARE(bar->maximum(), 0); // busy
    QCOMPARE(layout->stretch(0), 1);
    QCOMPARE(layout->stretch(1), 0);

    QPalette palette = popup.palette();
    palette.setColor(QPalette::Light, QColor(0, 0, 255));
    popup.setPalette(palette);
    popup.resize(200, 80);
    QImage out(200, 80, QImage::Format_ARGB32);
    out.fill(Qt::white);
    popup.render(&out, QPoint(), QRegion(), QWidget::RenderFlags());
    // Alpha 200 of blue over white, at a corner no child covers.
    const QColor corner = out.pixelColor(1, 1);
    QCOMPARE(corner.blue(), 255);
    QVERIFY(qAbs(corner.red() - 55) <= 1);
}

// A click on the name or on the value is the tile's click, once.
void tst_xqImage::instrumentTileClicks_data()
{
    QTest::addColumn<QString>("on");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("clicks");
    QTest::newRow("name") << "HDOP" << int(Qt::LeftButton) << 1;
    QTest::newRow("value") << "0.9" << int(Qt::LeftButton) << 1;
    QTest::newRow("value-right-button") << "0.9" << int(Qt::RightButton) << 0;
}

void tst_xqImage::instrumentTileClicks()
{
    QFETCH(QString, on);
    QFETCH(int, button);
    QFETCH(int, clicks);
    xqInstrumentData tile;
    tile.setName(QStringLiteral("HDOP"));
    tile.setValue(QStringLiteral("0.9"));
    tile.resize(120, 80);
    tile.show();
    QSignalSpy clicked(&tile, &xqInstrumentData::clicked);
    xqLabel* label = tileLabel(tile, on);
    QVERIFY(label);
    QTest::mouseClick(label, Qt::MouseButton(button));
    QCOMPARE(clicked.count(), clicks);
}

// The name small and light grey at the top left, the value half as large
// again, heavy and white, centred in the rest; both looks are the tile's
// own, whatever the application sheet holds.
void tst_xqImage::instrumentTileLook()
{
    xqStyleSheet::setTheFontSize(12);
    xqInstrumentData tile;
    xqStyleSheet::setTheFontSize(9);
    tile.setName(QStringLiteral("COG"));
    tile.setValue(QStringLiteral("271.4"));
    QCOMPARE(tile.name(), QStringLiteral("COG"));
    QCOMPARE(tile.value(), QStringLiteral("271.4"));
    QCOMPARE(tile.namePos(), int(xqInstrumentData::xName_TopLeft));
    tile.resize(200, 120);
    tile.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tile));
    xqLabel* name = tileLabel(tile, QStringLiteral("COG"));
    xqLabel* value = tileLabel(tile, QStringLiteral("271.4"));
    QVERIFY(name && value);

    QCOMPARE(name->font().pointSize(), 12);
    QCOMPARE(value->font().pointSize(), 18);
    QVERIFY(value->font().weight() > QFont::Bold);
    QCOMPARE(name->palette().color(QPalette::WindowText), QColor(Qt::lightGray));
    QCOMPARE(value->palette().color(QPalette::WindowText), QColor(Qt::white));

    QCOMPARE(name->geometry().topLeft(), QPoint(0, 0));
    QVERIFY(value->geometry().top() >= name->geometry().bottom());
    QVERIFY(qAbs(value->geometry().center().x() - tile.rect().center().x()) <= 1);
}

QTEST_MAIN(tst_xqImage)
#include "tst_xqImage.moc"
