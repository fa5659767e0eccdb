// The connector pin pages: each model's table in its row order with its
// colours and text colours, the header texts, sorting, the pictures, the
// product-type gate of the language and style messages, and a painted striped
// wire.
#include "pages/settings/qwAuxiliary.h"
#include "pages/settings/qwAuxiliary_PinPages.h"

#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "device/xZarnDeviceInfo.h"
#include "widgets/views/qCablePinDef.h"
#include "widgets/views/xqTabWidget.h"
#include "widgets/views/xqTableView.h"

#include <QHeaderView>
#include <QTabBar>
#include <QStandardItemModel>
#include <QtTest>

namespace {

// Reads the cells top to bottom in the model's current row order, so the result follows any sort
// applied before the call. Every row needs an item in column c, because item() returns null for an
// unset cell and the text is read without a check.
QStringList column(const QStandardItemModel* model, int c)
{
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r)
        out << model->item(r, c)->text();
    return out;
}

// Pads each number with a space to two characters, so 8 becomes " 8" and 12 stays "12". The
// padding matters when text is sorted: a space orders before any digit, which puts " 9" ahead of
// "10".
QStringList numbers(std::initializer_list<int> list)
{
    QStringList out;
    for (int n : list)
        out << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char(' '));
    return out;
}

// The caller owns the returned page; the tests hold it in a unique_ptr. Any name other than T573
// or K765 gives the R310 page, so a misspelt model in a data row would test R310 rather than fail
// here.
qwAuxiliaryPinPage* make(const QString& model)
{
    if (model == QLatin1String("T573"))
        return new qwAuxiliary_T573;
    if (model == QLatin1String("K765"))
        return new qwAuxiliary_K765;
    return new qwAuxiliary_R310;
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order declared
// here. A slot ending in _data fills the table for the slot of the same name, which then runs once
// for each row.
class tst_qwAuxiliaryPins : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void tables_data();
    void tables();
    void colours_data();
    void colours();
    void sortingOnlyWhenAsked();
    void messagesFollowTheProduct_data();
    void messagesFollowTheProduct();
    void stripedCellIsPainted();
    void containerShowsTheModelsPage();
};

// Runs before every test function and every data row. The product type is static and outlives a
// page, so a type set by one row would otherwise still hold in the next.
void tst_qwAuxiliaryPins::init()
{
    xZarnAppConfig::restoreStartValues();
    xZarnDeviceInfo::setProductType(0);
}

// The numbers are listed in the row order each page starts with, which need not be ascending: K765
// opens with pin 8.
void tst_qwAuxiliaryPins::tables_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QStringList>("no");
    QTest::addColumn<int>("pictures");
    QTest::newRow("T573") << "T573" << numbers({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}) << 3;
    QTest::newRow("K765") << "K765" << numbers({8, 9, 1, 2, 3, 4, 11, 7, 6, 5, 12, 10}) << 2;
    QTest::newRow("R310") << "R310" << numbers({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) << 2;
}

void tst_qwAuxiliaryPins::tables()
{
    QFETCH(QString, model);
    QFETCH(QStringList, no);
    QFETCH(int, pictures);
    std::unique_ptr<qwAuxiliaryPinPage> page(make(model));
    QCOMPARE(page->objectName(), QStringLiteral("qwAuxiliary_") + model);
    const QStandardItemModel* m = page->model();
    QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("No"));
    QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral(" Cable color "));
    QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Pin Definition"));
    QCOMPARE(m->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Description"));
    QCOMPARE(column(m, 0), no);
    // The column comparison above returns on a mismatch, so no.at(r) stays in range here. Each row
    // is then checked against the pin object its colour cell carries, which ties the number,
    // colour name and definition to the same pin.
    for (int r = 0; r < m->rowCount(); ++r) {
        auto* pin = m->item(r, 1)->data(qCablePinDef::Role).value<qCablePinDef*>();
        // value() gives null when the role is unset or holds another type, so this check must come
        // before the pin is used.
        QVERIFY(pin);
        QCOMPARE(QStringLiteral("%1").arg(pin->m_PinNo, 2, 10, QLatin1Char(' ')), no.at(r));
        QCOMPARE(m->item(r, 1)->text(), pin->m_CableColor);
        QCOMPARE(m->item(r, 2)->text(), pin->m_PinDef);
    }
    QCOMPARE(page->pictures().size(), pictures);
    // A pixmap that failed to load is null but still counts in the list, so the size alone would
    // not reveal it.
    for (const QPixmap& p : page->pictures())
        QVERIFY(!p.isNull());
    QCOMPARE(page->tabWidget()->count(), 1);
    QVERIFY(page->table()->verticalHeader()->isHidden());
}

// The row is a zero-based position in the page's starting order, not a pin number: K765 row 5
// holds pin 4, T573 row 15 holds pin 16. A striped wire lists three colours, main, stripe and main
// again; a plain one lists a single colour.
void tst_qwAuxiliaryPins::colours_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("colours"); // #AARRGGBB
    QTest::addColumn<QString>("text");        // empty: invalid

    QTest::newRow("T573 striped orange") << "T573" << 2 << "Orange/White"
                                         << QStringList{"#ffffa500", "#ffffffff", "#ffffa500"} << "";
    QTest::newRow("T573 striped black, white text") << "T573" << 15 << "Black/White"
                                                    << QStringList{"#ff000000", "#ffffffff", "#ff000000"}
                                                    << "#ffffffff";
    QTest::newRow("T573 reserved pin") << "T573" << 8 << "Green" << QStringList{"#ff00ff00"} << "";
    QTest::newRow("K765 red, black text") << "K765" << 0 << "Red" << QStringList{"#ffff0000"} << "#ff000000";
    QTest::newRow("K765 own green") << "K765" << 5 << "Green" << QStringList{"#ff30d158"} << "#ff000000";
    QTest::newRow("R310 grey, white text") << "R310" << 5 << "Grey" << QStringList{"#ffa0a0a4"} << "#ffffffff";
    QTest::newRow("R310 light green") << "R310" << 11 << "Light green" << QStringList{"#ff00ff00"} << "";
}

void tst_qwAuxiliaryPins::colours()
{
    QFETCH(QString, model);
    QFETCH(int, row);
    QFETCH(QString, name);
    QFETCH(QStringList, colours);
    QFETCH(QString, text);
    std::unique_ptr<qwAuxiliaryPinPage> page(make(model));
    const QStandardItem* cell = page->model()->item(row, 1);
    QCOMPARE(cell->text(), name);
    auto* pin = cell->data(qCablePinDef::Role).value<qCablePinDef*>();
    QStringList got;
    for (const QColor& c : pin->m_Colors)
        got << c.name(QColor::HexArgb);
    QCOMPARE(got, colours);
    // With no foreground set, data() returns an empty QVariant and the colour read from it is
    // invalid, which is what an empty text column expects.
    const QVariant foreground = cell->data(Qt::ForegroundRole);
    const QColor fg = foreground.value<QColor>();
    if (text.isEmpty())
        QVERIFY(!fg.isValid());
    else
        QCOMPARE(fg.name(QColor::HexArgb), text);
    if (model == QLatin1String("T573") && row == 8)
        QVERIFY(page->model()->item(row, 2)->text().isEmpty());
}

// Enabling sorting on a Qt table view sorts at once by the header's current section, so the first
// row is checked to prove that the page's own order survived. Only the explicit sort may bring pin
// 1 to the top.
void tst_qwAuxiliaryPins::sortingOnlyWhenAsked()
{
    qwAuxiliary_K765 page;
    QVERIFY(page.table()->isSortingEnabled());
    QCOMPARE(column(page.model(), 0).first(), QStringLiteral(" 8"));
    page.table()->sortByColumn(0, Qt::AscendingOrder);
    QCOMPARE(column(page.model(), 0), numbers({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

void tst_qwAuxiliaryPins::messagesFollowTheProduct_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("productType");
    QTest::addColumn<bool>("follows");
    // The same product type can give opposite results: with 0 the T573 page follows the message
    // while the K765 page ignores it.
    QTest::newRow("R310 page, R310") << "R310" << 4 << true;
    QTest::newRow("R310 page, K765") << "R310" << 3 << false;
    QTest::newRow("K765 page, K765") << "K765" << 3 << true;
    QTest::newRow("K765 page, none") << "K765" << 0 << false;
    QTest::newRow("T573 page, none") << "T573" << 0 << true;
}

void tst_qwAuxiliaryPins::messagesFollowTheProduct()
{
    QFETCH(QString, model);
    QFETCH(int, productType);
    QFETCH(bool, follows);
    std::unique_ptr<qwAuxiliaryPinPage> page(make(model));
    // Set after the page is built, so the page must look at the product type when the message
    // arrives, not at construction.
    xZarnDeviceInfo::setProductType(productType);
    // The tab's title, changed behind the page, comes back only when it follows.
    auto* bar = page->tabWidget()->findChild<QTabBar*>();
    QVERIFY(bar);
    bar->setTabText(0, QStringLiteral("changed"));
    page->handleMsg(xMsg::Update_Language, QVariant());
    // Compares two booleans, so both outcomes are tested: a following page restores "Pin Assign",
    // and any other must leave "changed" in place.
    QCOMPARE(bar->tabText(0) == QLatin1String("Pin Assign"), follows);
}

void tst_qwAuxiliaryPins::stripedCellIsPainted()
{
    qwAuxiliary_T573 page;
    page.resize(1200, 800);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    xqTableView* view = page.table();
    view->setColumnWidth(1, 200);
    // Has to precede visualRect(), whose result is in viewport coordinates and moves with
    // scrolling. For the same reason the viewport is grabbed below, not the whole view.
    view->scrollTo(page.model()->index(2, 1)); // the table's pane may be narrower than its columns
    const QRect cell = view->visualRect(page.model()->index(2, 1)); // Orange/White
    QVERIFY(cell.isValid());
    const QImage image = view->viewport()->grab().toImage();
    const int y = cell.center().y();
    const int w = cell.width();
    // Main colour at the left edge, the white stripe between 1/20 and 2/20 of the width.
    QCOMPARE(QColor(image.pixel(cell.left() + w / 40, y)).name(), QStringLiteral("#ffa500"));
    // With a column of about 200 pixels the stripe covers roughly 10 to 20; the sample before this
    // one falls near 5 and this one near 15, each well away from an edge.
    QCOMPARE(QColor(image.pixel(cell.left() + w * 3 / 40, y)).name(), QStringLiteral("#ffffff"));
    QCOMPARE(QColor(image.pixel(cell.right() - 3, y)).name(), QStringLiteral("#ffa500"));
}

// The product type is set before each VER message, since the container picks its tab from the type
// while handling that message. K740 is expected to select the first tab.
void tst_qwAuxiliaryPins::containerShowsTheModelsPage()
{
    qwAuxiliary container;
    QCOMPARE(container.tabWidget()->count(), 4);
    xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_K765);
    container.handleMsg(xMsg::Update_Nmea0183_Formatter, QStringLiteral("VER"));
    QCOMPARE(container.tabWidget()->currentWidget(), static_cast<QWidget*>(container.k765Page()));
    xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_R310);
    container.handleMsg(xMsg::Update_Nmea0183_Formatter, QStringLiteral("VER"));
    QCOMPARE(container.tabWidget()->currentWidget(), static_cast<QWidget*>(container.r310Page()));
    xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_K740);
    container.handleMsg(xMsg::Update_Nmea0183_Formatter, QStringLiteral("VER"));
    QCOMPARE(container.tabWidget()->currentIndex(), 0);
}

// Supplies main() with the application object the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_qwAuxiliaryPins)
#include "tst_qwAuxiliaryPins.moc"
