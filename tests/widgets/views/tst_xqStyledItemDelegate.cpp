#include "widgets/base/xqLabel.h"
#include "widgets/views/qCablePinDef.h"
#include "widgets/views/xqItemDelegate.h"
#include "widgets/views/xqStyledItemDelegate.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {
// One row as the pin pages write it: "No", " Cable color " (record in role
// 257, name as text, text colour as foreground), "Pin Definition".
struct tPinTable
{
    tPinTable()
    {
        model.setHorizontalHeaderLabels({"No", " Cable color ", "Pin Definition"});
    }
    QModelIndex addRow(qCablePinDef* pin, bool withRecord = true)
    {
        const int row = model.rowCount();
        model.setItem(row, 0, new QStandardItem(QStringLiteral("%1").arg(pin->m_PinNo, 2)));
        auto* colour = new QStandardItem(pin->m_CableColor);
        if (withRecord)
            colour->setData(QVariant::fromValue(pin), qCablePinDef::Role);
        colour->setData(pin->m_TextColor, Qt::ForegroundRole);
        model.setItem(row, 1, colour);
        model.setItem(row, 2, new QStandardItem(pin->m_PinDef));
        return model.index(row, 1);
    }
    QStandardItemModel model;
};

// The cell painted into a white image of its own size.
QImage paintCell(const QAbstractItemDelegate& delegate, const QModelIndex& index, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(QPoint(0, 0), size);
    option.state = QStyle::State_Enabled;
    option.font = QFont(QStringLiteral("Arial"), 9);
    option.fontMetrics = QFontMetrics(option.font);
    delegate.paint(&p, option, index);
    p.end();
    return image;
}

// Colour of the bottom row, left to right, where no text reaches.
QList<QRgb> bottomRow(const QImage& image)
{
    QList<QRgb> row;
    for (int x = 0; x < image.width(); ++x)
        row << image.pixel(x, image.height() - 1);
    return row;
}

// The leftmost column holding a pixel of `colour`, or -1.
int firstColumnWith(const QImage& image, QRgb colour)
{
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) == colour)
                return x;
    return -1;
}
} // namespace

// Pin records in table cells, the delegate that paints them as wires, and
// the label-editor delegate.
class tst_xqStyledItemDelegate : public QObject
{
    Q_OBJECT
private slots:
    void recordType();
    void wirePainting_data();
    void wirePainting();
    void cellsWithoutAWireArePlain_data();
    void cellsWithoutAWireArePlain();
    void recordCellsAreNeverEdited();
    void labelEditorWritesBackOnlyText_data();
    void labelEditorWritesBackOnlyText();
};

void tst_xqStyledItemDelegate::recordType()
{
    // Registered first: the two sides of a comparison are evaluated in no set order.
    const int id = qMetaTypeId<qCablePinDef*>();
    QCOMPARE(QMetaType::type("qCablePinDef *"), id);
    QCOMPARE(QByteArray(QMetaType::typeName(id)), QByteArray("qCablePinDef*"));
    qCablePinDef pin;
    QCOMPARE(pin.m_PinNo, 0);
    QVERIFY(pin.m_Colors.isEmpty() && pin.m_CableColor.isEmpty());
    QVERIFY(!pin.m_TextColor.isValid());
    pin.m_PinNo = 3;
    pin.m_CableColor = QStringLiteral("Red");
    pin.m_Colors = {Qt::red};
    pin.m_TextColor = Qt::black;
    pin.init();
    QCOMPARE(pin.m_PinNo, 0);
    QVERIFY(pin.m_Colors.isEmpty() && pin.m_CableColor.isEmpty());
    QCOMPARE(pin.m_TextColor, QColor(Qt::black)); // kept
}

// w = width / 20: the wire colour fills the cell, the stripe lies between w
// and 2w, the name starts at 2w.
void tst_xqStyledItemDelegate::wirePainting_data()
{
    QTest::addColumn<QList<QColor>>("colours");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("stripe");
    const QColor orange(255, 165, 0);
    QTest::newRow("plain-wire") << QList<QColor>{orange} << 200 << false;
    QTest::newRow("striped-wire") << QList<QColor>{orange, Qt::white} << 200 << true;
    QTest::newRow("three-colours-as-two") << QList<QColor>{orange, Qt::white, orange} << 200 << true;
    QTest::newRow("narrow-cell-no-stripe") << QList<QColor>{orange, Qt::white} << 19 << false;
}

void tst_xqStyledItemDelegate::wirePainting()
{
    QFETCH(QList<QColor>, colours);
    QFETCH(int, width);
    QFETCH(bool, stripe);
    qCablePinDef pin;
    pin.m_PinNo = 1;
    pin.m_CableColor = QStringLiteral("WWWW");
    pin.m_Colors = colours;
    pin.m_TextColor = Qt::black;
    tPinTable table;
    const QModelIndex cell = table.addRow(&pin);
    xqStyledItemDelegate delegate;
    const QImage image = paintCell(delegate, cell, QSize(width, 40));

    const int w = width / 20;
    const QList<QRgb> row = bottomRow(image);
    for (int x = 0; x < width; ++x) {
        const bool inStripe = stripe && x >= w && x < 2 * w;
        QCOMPARE(QColor(row[x]), inStripe ? colours[1] : colours[0]);
    }
    QCOMPARE(QColor(image.pixel(w + w / 2, 1)), stripe ? colours[1] : colours[0]); // stripe at 1.5 w
    if (width >= 100) { // room for the name: it follows the stripe
        const int text = firstColumnWith(image, qRgb(0, 0, 0));
        QVERIFY(text >= 2 * w);
        QVERIFY(text < 4 * w);
    }
}

// No record, another type, a null record or a record without colours: the
// base class paints the cell; nothing of a wire appears.
void tst_xqStyledItemDelegate::cellsWithoutAWireArePlain_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("no-record") << "none";
    QTest::newRow("other-type") << "text";
    QTest::newRow("null-record") << "null";
    QTest::newRow("empty-colour-list") << "empty";
}

void tst_xqStyledItemDelegate::cellsWithoutAWireArePlain()
{
    QFETCH(QString, kind);
    qCablePinDef pin;
    pin.m_CableColor = QStringLiteral("Red");
    pin.m_TextColor = Qt::black;
    if (kind != QLatin1String("empty"))
        pin.m_Colors = {Qt::red};
    tPinTable table;
    const QModelIndex cell = table.addRow(&pin, kind == QLatin1String("empty"));
    if (kind == QLatin1String("text"))
        table.model.setData(cell, QStringLiteral("not a record"), qCablePinDef::Role);
    if (kind == QLatin1String("null"))
        table.model.setData(cell, QVariant::fromValue<qCablePinDef*>(nullptr), qCablePinDef::Role);
    xqStyledItemDelegate delegate;
    QStyledItemDelegate plain;
    const QImage image = paintCell(delegate, cell, QSize(200, 40));
    QCOMPARE(image, paintCell(plain, cell, QSize(200, 40)));
    QCOMPARE(firstColumnWith(image, qRgb(255, 0, 0)), -1);
}

// The colour cell edits as the base class does and nothing about a record is
// ever written back; a column-0 cell whose display value is a record gets a
// read-only label that shows the colour name.
void tst_xqStyledItemDelegate::recordCellsAreNeverEdited()
{
    qCablePinDef pin;
    pin.m_CableColor = QStringLiteral("Orange/White");
    pin.m_Colors = {QColor(255, 165, 0), Qt::white};
    tPinTable table;
    const QModelIndex colourCell = table.addRow(&pin);
    xqStyledItemDelegate delegate;
    QWidget parent;
    QStyleOptionViewItem option;

    std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, option, colourCell));
    QVERIFY(qobject_cast<QLineEdit*>(editor.get())); // the base class's editor for text
    delegate.setEditorData(editor.get(), colourCell);
    QCOMPARE(qobject_cast<QLineEdit*>(editor.get())->text(), QStringLiteral("Orange/White"));

    const QModelIndex recordCell = table.model.index(0, 0);
    table.model.setData(recordCell, QVariant::fromValue(&pin), Qt::DisplayRole);
    std::unique_ptr<QWidget> label(delegate.createEditor(&parent, option, recordCell));
    QVERIFY(qobject_cast<xqLabel*>(label.get())); // the styled label
    QCOMPARE(label->parent(), &parent);
    delegate.setEditorData(label.get(), recordCell);
    QCOMPARE(qobject_cast<QLabel*>(label.get())->text(), QStringLiteral("Orange/White"));
    qobject_cast<QLabel*>(label.get())->setText(QStringLiteral("changed"));
    delegate.setModelData(label.get(), &table.model, recordCell);
    QCOMPARE(qobject_cast<QLabel*>(label.get())->text(), QStringLiteral("Orange/White"));
    QCOMPARE(recordCell.data(Qt::DisplayRole).value<qCablePinDef*>(), &pin);

    // A record in another column's display value: never written back either.
    const QModelIndex defCell = table.model.index(0, 2);
    table.model.setData(defCell, QVariant::fromValue(&pin), Qt::DisplayRole);
    std::unique_ptr<QWidget> other(delegate.createEditor(&parent, option, defCell));
    QVERIFY(!qobject_cast<QLabel*>(other.get()));
    delegate.setModelData(other.get(), &table.model, defCell);
    QCOMPARE(defCell.data(Qt::DisplayRole).value<qCablePinDef*>(), &pin);
}

// The vessel list's delegate: a label shows the cell's text; what the label
// holds goes back unless it is empty.
void tst_xqStyledItemDelegate::labelEditorWritesBackOnlyText_data()
{
    QTest::addColumn<QString>("labelText");
    QTest::addColumn<QString>("cell");
    QTest::newRow("text-written-back") << "244123456" << "244123456";
    QTest::newRow("empty-label-leaves-the-cell") << "" << "PILOT 7";
}

void tst_xqStyledItemDelegate::labelEditorWritesBackOnlyText()
{
    QFETCH(QString, labelText);
    QFETCH(QString, cell);
    QStandardItemModel model(1, 2);
    model.setData(model.index(0, 1), QStringLiteral("PILOT 7"));
    const QModelIndex index = model.index(0, 1);
    xqItemDelegate delegate;
    QWidget parent;
    QStyleOptionViewItem option;
    option.rect = QRect(10, 20, 120, 18);
    std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, option, index));
    auto* label = qobject_cast<xqLabel*>(editor.get()); // the styled label
    QVERIFY(label);
    QCOMPARE(label->parent(), &parent);
    delegate.updateEditorGeometry(label, option, index);
    QCOMPARE(label->geometry(), option.rect);
    delegate.setEditorData(label, index);
    QCOMPARE(label->text(), QStringLiteral("PILOT 7"));
    label->setText(labelText);
    delegate.setModelData(label, &model, index);
    QCOMPARE(index.data().toString(), cell);
}

QTEST_MAIN(tst_xqStyledItemDelegate)
#include "tst_xqStyledItemDelegate.moc"
