/*
 * Tests a table model that answers through a record of callbacks, and a list model that shows
 * buttons as rows of three columns. The callback tests fill a record with lambdas, either the
 * model's own or one handed to it, and then read the results through the ordinary Qt model
 * interface. The button tests append buttons and read back cells and insertion signals. The record
 * has to outlive a model that uses it, which one test arranges through nested scopes.
 */
#include "widgets/views/xqAbstractTableModel.h"
#include "widgets/views/xqButtonListModel.h"

#include <QAbstractItemModelTester>
#include <QPixmap>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {
// A 3 x 2 table of "r,c" texts.
void fillShape(xqItemModelApi& api)
{
    // A valid parent is a cell, and cells of a table have no children, so both counts must drop to
    // 0 there; otherwise the model would look like an endless tree.
    api.m_RowCount = [](const QModelIndex& parent) { return parent.isValid() ? 0 : 3; };
    api.m_ColumnCount = [](const QModelIndex& parent) { return parent.isValid() ? 0 : 2; };
}

void fillData(xqItemModelApi& api)
{
    // Roles other than display get an invalid QVariant, meaning no answer; for display, row 2 and
    // column 0 give "2,0".
    api.m_Data = [](const QModelIndex& index, int role) -> QVariant {
        if (role != Qt::DisplayRole)
            return QVariant();
        return QStringLiteral("%1,%2").arg(index.row()).arg(index.column());
    };
}

QIcon icon(Qt::GlobalColor colour)
{
    QPixmap pixmap(8, 8);
    pixmap.fill(colour);
    return QIcon(pixmap);
}
} // namespace

// The callback table model and the button list model.
class tst_xqAbstractTableModel : public QObject
{
    Q_OBJECT
private slots:
    void callbacksAnswer_data();
    void callbacksAnswer();
    void flagsOnlyAdd();
    void givenRecordStaysTheCallers();
    void tableModelTester();
    void buttonColumns_data();
    void buttonColumns();
    void buttonListGrows();
};

void tst_xqAbstractTableModel::callbacksAnswer_data()
{
    QTest::addColumn<bool>("shape");
    QTest::addColumn<bool>("data");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QVariant>("cell"); // at (1, 1)
    QTest::newRow("fresh") << false << false << 0 << 0 << QVariant();
    QTest::newRow("shape-without-data") << true << false << 3 << 2 << QVariant();
    QTest::newRow("shape-and-data") << true << true << 3 << 2 << QVariant(QStringLiteral("1,1"));
}

void tst_xqAbstractTableModel::callbacksAnswer()
{
    QFETCH(bool, shape);
    QFETCH(bool, data);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QVariant, cell);
    xqAbstractTableModel model;
    if (shape)
        fillShape(*model.itemModelApi());
    if (data)
        fillData(*model.itemModelApi());
    QCOMPARE(model.rowCount(), rows);
    QCOMPARE(model.columnCount(), columns);
    // In the fresh case the table has 0 rows, so (1, 1) is out of range; data() on an invalid
    // index gives an invalid QVariant, which is the expected cell.
    QCOMPARE(model.index(1, 1).data(), cell);
    QCOMPARE(model.data(QModelIndex(), Qt::DisplayRole), QVariant());
    // Writing can only be tried where a cell exists. The model must refuse the write and still
    // return the old value afterwards.
    if (rows > 0) {
        QVERIFY(!model.setData(model.index(1, 1), QStringLiteral("x")));
        QCOMPARE(model.index(1, 1).data(), cell);
    }
}

void tst_xqAbstractTableModel::flagsOnlyAdd()
{
    xqAbstractTableModel model;
    fillShape(*model.itemModelApi());
    const Qt::ItemFlags base = model.flags(model.index(0, 0));
    QCOMPARE(base, Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren);
    // Column 0 gets no flags at all from the callback. If the model replaced its flags instead of
    // combining them, that cell would lose selectable and enabled, and the comparison with base
    // would fail.
    model.itemModelApi()->m_Flags = [](const QModelIndex& index) {
        return index.column() == 1 ? Qt::ItemFlags(Qt::ItemIsEditable) : Qt::ItemFlags(Qt::NoItemFlags);
    };
    QCOMPARE(model.flags(model.index(0, 0)), base);
    QCOMPARE(model.flags(model.index(0, 1)), base | Qt::ItemIsEditable);
}

// A given record is used, not taken: the model never deletes it (ASan would
// report a double delete), and null brings back the model's own.
void tst_xqAbstractTableModel::givenRecordStaysTheCallers()
{
    // Declared outside the inner block so that it is destroyed after the model, which still points
    // to it when the block ends.
    auto given = std::make_unique<xqItemModelApi>();
    fillShape(*given);
    fillData(*given);
    {
        xqAbstractTableModel model;
        xqItemModelApi* own = model.itemModelApi();
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.setItemModelApi(given.get());
        // Swapping the record sends no modelReset, although the row count goes from 0 to 3 with
        // it.
        QCOMPARE(reset.count(), 0);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.index(2, 0).data().toString(), QStringLiteral("2,0"));
        // Null selects the model's own record again, the same object as before; its callbacks were
        // never filled, hence 0 rows.
        model.setItemModelApi(nullptr);
        QCOMPARE(model.itemModelApi(), own);
        QCOMPARE(model.rowCount(), 0);
        // Set once more so that the model is destroyed while it holds the caller's record, the
        // case in which a wrong delete would happen.
        model.setItemModelApi(given.get());
    }
    QCOMPARE(given->m_RowCount(QModelIndex()), 3); // still alive and whole
}

void tst_xqAbstractTableModel::tableModelTester()
{
    xqAbstractTableModel model;
    fillShape(*model.itemModelApi());
    fillData(*model.itemModelApi());
    // The tester runs its consistency checks as soon as it is constructed and reports a breach as
    // a failure of this test, so the callbacks must be filled before this line.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.index(2, 1).data().toString(), QStringLiteral("2,1"));
}

void tst_xqAbstractTableModel::buttonColumns_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("answers");
    QTest::newRow("display") << int(Qt::DisplayRole) << true;
    QTest::newRow("decoration") << int(Qt::DecorationRole) << false;
    QTest::newRow("edit") << int(Qt::EditRole) << false;
}

// The columns are icon, text and extra icon, and all three answer in the display role alone.
// Asking for the decoration role gives nothing, even for the icon columns, so a view needs a
// delegate that reads icons from the display role.
void tst_xqAbstractTableModel::buttonColumns()
{
    QFETCH(int, role);
    QFETCH(bool, answers);
    xqButtonListModel model;
    xqButton button(QStringLiteral("Connect"), icon(Qt::red));
    button.m_ExtraIcon = icon(Qt::blue);
    model.appendButton(button);
    QCOMPARE(model.columnCount(), 3);
    const QVariant first = model.index(0, 0).data(role);
    const QVariant text = model.index(0, 1).data(role);
    const QVariant extra = model.index(0, 2).data(role);
    QCOMPARE(first.isValid(), answers);
    QCOMPARE(text.isValid(), answers);
    QCOMPARE(extra.isValid(), answers);
    if (answers) {
        // The icons are filled with one colour, so the centre pixel of the 8 x 8 image is enough
        // to tell them apart; red first and blue last also proves that the two icons are not
        // swapped.
        QCOMPARE(first.value<QIcon>().pixmap(8, 8).toImage().pixel(4, 4), QColor(Qt::red).rgb());
        QCOMPARE(text.toString(), QStringLiteral("Connect"));
        QCOMPARE(extra.value<QIcon>().pixmap(8, 8).toImage().pixel(4, 4), QColor(Qt::blue).rgb());
    }
    // Three columns are numbered 0 to 2, so 3 is the first one out of range.
    QVERIFY(!model.index(0, 3).isValid());
    QVERIFY(xqButton().m_Text.isEmpty() && xqButton().m_Icon.isNull());
    QVERIFY(xqButton(QStringLiteral("Read"), icon(Qt::red)).m_ExtraIcon.isNull());
}

void tst_xqAbstractTableModel::buttonListGrows()
{
    // No model tester here: the icons travel in Qt::DisplayRole, which the
    // tester wants convertible to text.
    xqButtonListModel model;
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QCOMPARE(model.rowCount(), 0);
    model.appendButton(xqButton(QStringLiteral("Read"), QIcon()));
    model.appendButton(xqButton(QStringLiteral("Write"), icon(Qt::green)));
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(inserted.count(), 2);
    // rowsInserted carries parent, first row and last row. The second signal's argument 1 is
    // therefore the first row inserted, and it must be 1 because the list already held one button.
    QCOMPARE(inserted.at(1).at(1).toInt(), 1);
    QCOMPARE(model.index(1, 1).data().toString(), QStringLiteral("Write"));
    QCOMPARE(model.buttons().size(), 2);
}

QTEST_MAIN(tst_xqAbstractTableModel)
#include "tst_xqAbstractTableModel.moc"
