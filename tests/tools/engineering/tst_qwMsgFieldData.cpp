// The composers' field row: the value's text in and out, the bit length held
// to its range, retiring and re-using a row, and the bit-length box that never
// shows, whether the row keeps its controls or a page lays them out.

#include "tools/engineering/qwMsgFieldData.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/base/xqWidget.h"

#include <QGridLayout>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

class tst_qwMsgFieldData : public QObject
{
    Q_OBJECT
private slots:
    void numbersInFull_data();
    void numbersInFull();
    void bitLenHeldToItsRange_data();
    void bitLenHeldToItsRange();
    void retireAndReuse();
    void bitLenNeverShows_data();
    void bitLenNeverShows();
    void textAsTypedAndItsSignal();
    void rowEndsWithItsPage();
};

void tst_qwMsgFieldData::numbersInFull_data()
{
    QTest::addColumn<uint>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("largest") << 4294967295u << "4294967295";
    QTest::newRow("zero") << 0u << "0";
    QTest::newRow("sign-bit-set-stays-unsigned") << 2147483648u << "2147483648";
    QTest::newRow("no-leading-zeros") << 2000005u << "2000005";
}

void tst_qwMsgFieldData::numbersInFull()
{
    QFETCH(uint, value);
    QFETCH(QString, text);
    qwMsgFieldData row;
    row.setFieldData(value);
    QCOMPARE(row.getFiledData(), text);
    QCOMPARE(row.fieldWidget()->text(), text);
}

void tst_qwMsgFieldData::bitLenHeldToItsRange_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("held");
    QTest::newRow("200-held-at-128") << 200 << 128;
    QTest::newRow("128") << 128 << 128;
    QTest::newRow("30") << 30 << 30;
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("minus-5-held-at-0") << -5 << 0;
}

void tst_qwMsgFieldData::bitLenHeldToItsRange()
{
    QFETCH(int, bits);
    QFETCH(int, held);
    qwMsgFieldData row;
    QCOMPARE(row.getBitLen(), 0);
    row.setBitLen(bits);
    QCOMPARE(row.getBitLen(), held);
}

// A row retired between two messages keeps the value typed into it; the
// owner names it again when it brings it back.
void tst_qwMsgFieldData::retireAndReuse()
{
    xqWidget page;
    auto* grid = new QGridLayout(&page);
    qwMsgFieldData row(&page);
    grid->addWidget(row.m_FieldName, 0, 0);
    grid->addWidget(row.m_BitLen, 0, 1);
    grid->addWidget(row.m_FieldData, 0, 2);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    row.setFieldName(QStringLiteral("MMSI"));
    row.setFieldData(QStringLiteral("123456789"));
    row.setBitLen(30);
    QVERIFY(row.m_FieldName->isVisible() && row.m_FieldData->isVisible());

    row.setFieldEnabled(false);
    QVERIFY(!row.m_FieldName->isVisible());
    QVERIFY(!row.m_FieldData->isVisible());
    QCOMPARE(row.m_FieldName->text(), QString());
    QCOMPARE(row.getBitLen(), 0);
    QCOMPARE(row.getFiledData(), QStringLiteral("123456789"));

    row.setFieldEnabled(true);
    QVERIFY(row.m_FieldName->isVisible() && row.m_FieldData->isVisible());
    QCOMPARE(row.m_FieldName->text(), QString());
    QCOMPARE(row.getBitLen(), 0);
    QCOMPARE(row.getFiledData(), QStringLiteral("123456789"));
}

void tst_qwMsgFieldData::bitLenNeverShows_data()
{
    QTest::addColumn<bool>("laidOutByThePage");
    QTest::newRow("in-the-row") << false;
    QTest::newRow("in-the-page-grid") << true;
}

void tst_qwMsgFieldData::bitLenNeverShows()
{
    QFETCH(bool, laidOutByThePage);
    xqWidget page;
    auto* grid = new QGridLayout(&page);
    qwMsgFieldData row(&page);
    if (laidOutByThePage) {
        grid->addWidget(row.m_FieldName, 0, 0);
        grid->addWidget(row.m_BitLen, 0, 1);
        grid->addWidget(row.m_FieldData, 0, 2);
    }
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const auto check = [&](const char* step) {
        if (!row.m_BitLen->isHidden() || row.m_BitLen->isVisible())
            QFAIL(step);
    };
    check("shown");
    row.setBitLen(64);
    check("setBitLen");
    row.setFieldEnabled(true);
    check("enabled");
    row.setFieldEnabled(false);
    check("retired");
    row.setFieldEnabled(true);
    row.setFieldName(QStringLiteral("Name"));
    row.setFieldData(7u);
    check("reused");
    // The holder itself never shows over the page either.
    QVERIFY(!row.isVisible());
}

void tst_qwMsgFieldData::textAsTypedAndItsSignal()
{
    qwMsgFieldData row;
    QSignalSpy changes(row.fieldWidget(), &QLineEdit::textChanged);
    row.setFieldData(QStringLiteral("  AB C  "));
    QCOMPARE(row.getFiledData(), QStringLiteral("  AB C  "));
    QCOMPARE(changes.count(), 1); // the owner hears its own writes
    QTest::keyClicks(row.fieldWidget(), QStringLiteral(" x "));
    QCOMPARE(row.getFiledData(), QStringLiteral("  AB C   x "));
    QCOMPARE(changes.count(), 4);
}

// Made on a page, the row goes with it, also when the page laid its controls
// out elsewhere.
void tst_qwMsgFieldData::rowEndsWithItsPage()
{
    auto* page = new xqWidget;
    auto* grid = new QGridLayout(page);
    QPointer<qwMsgFieldData> row = new qwMsgFieldData(page);
    QPointer<xqLineEdit> editor = row->m_FieldData;
    grid->addWidget(row->m_FieldData, 0, 2);
    delete page;
    QVERIFY(row.isNull());
    QVERIFY(editor.isNull());
}

QTEST_MAIN(tst_qwMsgFieldData)
#include "tst_qwMsgFieldData.moc"
