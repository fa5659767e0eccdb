/*
 * Checks how a model code selects the connected product and how that choice decides what happens
 * to a $PZRN reply. identify() supplies a code, updatebyNmeaVER() matches it against the product
 * codes, and the resulting type determines whether updateByPZRN() takes a reply. The type and the
 * T57X settings are static state shared by the tests, so they have to be restored before each row.
 * Types appear as plain numbers: 0 none, 1 Velko, 2 T57X, 3 K765 family, 4 R310, 5 K740.
 */
#include "device/xZarnDeviceInfo.h"
#include "device/xZarnDevice_K740.h"
#include "device/xZarnDevice_K765.h"
#include "device/xZarnDevice_R310.h"
#include "device/xZarnDevice_T573.h"
#include "device/xZarnProductTable.h"
#include "device/xZarnVelko.h"
#include "tstProduct.h"

#include <QtTest>

using namespace tstProduct;

class tst_xZarnDeviceInfo : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void detection_data();
    void detection();
    void everyK765FamilyCode_data();
    void everyK765FamilyCode();
    void everyRowsCodesAreItsOwn_data();
    void everyRowsCodesAreItsOwn();
    void handOff_data();
    void handOff();
    void aisAtoN_data();
    void aisAtoN();
    void resetKeepsTheT573Flag();
    void debugIdsUnderCfg183_data();
    void debugIdsUnderCfg183();
};

void tst_xZarnDeviceInfo::init()
{
    // Qt Test calls init() before every data row. Creating a temporary of each model puts its
    // shared state back to the start; handOff() relies on this, as its t57x-own-reply row leaves a
    // baud value of 3 and the next row expects 5.
    xZarnDeviceInfo::reset();
    xZarnDevice_T573();
    xZarnDevice_K765();
    xZarnDevice_R310();
    xZarnDevice_K740();
    xZarnVelko();
}

void tst_xZarnDeviceInfo::detection_data()
{
    QTest::addColumn<QString>("before"); // model code detected first; empty: none
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("recognised");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("type3");

    QTest::newRow("velko") << "" << "AIS-ATON" << true << 1 << false;
    // A product's code may lie anywhere in the model code, and the first match wins. This one
    // holds both AIS-ATON and T57, and must become type 1, not 2.
    QTest::newRow("velko-test-runs-before-t57") << "" << "AIS-ATON-T573" << true << 1 << false;
    QTest::newRow("t573-sets-type3") << "" << "T573" << true << 2 << true;
    // T573 is detected first so that the flag is set; T571 keeps type 2 but must clear it.
    QTest::newRow("t571-clears-type3") << "T573" << "T571" << true << 2 << false;
    QTest::newRow("t57-anywhere-in-code") << "" << "ZARN-T572-B" << true << 2 << false;
    QTest::newRow("sorvan-is-k765-family") << "" << "Sorvan-AIS" << true << 3 << false;
    QTest::newRow("k765-family-before-r310") << "" << "R-310/K765" << true << 3 << false;
    QTest::newRow("r310") << "" << "R-310" << true << 4 << false;
    QTest::newRow("k740") << "" << "K-740" << true << 5 << false;
    QTest::newRow("r310-without-hyphen-unknown") << "" << "R310" << false << 0 << false;
    QTest::newRow("case-sensitive") << "" << "k-740" << false << 0 << false;
    // A code that is not recognised returns false and changes nothing, so the type of the device
    // detected before stays, here 5.
    QTest::newRow("empty-code-keeps-k740") << "K-740" << "" << false << 5 << false;
    QTest::newRow("unknown-code-keeps-t573") << "T573" << "X100" << false << 2 << true;
}

void tst_xZarnDeviceInfo::detection()
{
    QFETCH(QString, before);
    QFETCH(QString, model);
    QFETCH(bool, recognised);
    QFETCH(int, type);
    QFETCH(bool, type3);

    if (!before.isEmpty()) {
        identify(before);
        QVERIFY(xZarnDeviceInfo::updatebyNmeaVER());
    }
    identify(model);
    QCOMPARE(xZarnDeviceInfo::updatebyNmeaVER(), recognised);
    QCOMPARE(xZarnDeviceInfo::productType(), type);
    QCOMPARE(xZarnDevice_T573::IsType3(), type3);
}

// A code another row's code lies in would be taken for that product (rows
// are tried in order); a type listed twice would have one row unused.
void tst_xZarnDeviceInfo::everyRowsCodesAreItsOwn_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("type");
    // The rows come from the product table itself, so a new product is covered without an edit
    // here. The format's %s needs a terminated string, which a string_view does not promise, hence
    // the copy into a std::string.
    for (const xZarnProductTable::Row& row : xZarnProductTable::rows())
        for (std::string_view code : row.modelCodes)
            QTest::addRow("%s-%s", row.name.data(), std::string(code).c_str())
                << QString::fromUtf8(code.data(), int(code.size())) << int(row.type);
}

void tst_xZarnDeviceInfo::everyRowsCodesAreItsOwn()
{
    QFETCH(QString, model);
    QFETCH(int, type);

    identify(model);
    QVERIFY(xZarnDeviceInfo::updatebyNmeaVER());
    QCOMPARE(xZarnDeviceInfo::productType(), type);
    const xZarnProductTable::Row* row = xZarnProductTable::find(type);
    QVERIFY(row);
    QCOMPARE(int(row->type), type);
    // find() returns a single row, so only this count exposes a second row of the same type.
    int rowsOfType = 0;
    for (const xZarnProductTable::Row& r : xZarnProductTable::rows())
        rowsOfType += int(r.type) == type ? 1 : 0;
    QCOMPARE(rowsOfType, 1);
}

void tst_xZarnDeviceInfo::everyK765FamilyCode_data()
{
    QTest::addColumn<QString>("model");
    // The codes are written out by hand: if one were dropped from the table, the table-driven test
    // would merely have one row less, while this one fails.
    for (const char* code : {"K765", "K745", "K790", "Q37", "TRUX-820", "Brannoc-AIS-SO", "Brannoc-AIS", "P6200",
                             "Sorvan-AIS", "AIS-B-CS", "AIS-B-SO"})
        QTest::newRow(code) << QString(code);
}

void tst_xZarnDeviceInfo::everyK765FamilyCode()
{
    QFETCH(QString, model);
    identify(model);
    QVERIFY(xZarnDeviceInfo::updatebyNmeaVER());
    QCOMPARE(xZarnDeviceInfo::productType(), 3);
}

void tst_xZarnDeviceInfo::handOff_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<char>("ssf");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("function");
    QTest::addColumn<int>("sub");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("t573Baud"); // what the T57X model holds afterwards

    QTest::newRow("none-takes-nothing") << 0 << 'R' << "USER" << 183 << 1 << false << 5;
    QTest::newRow("velko-any-reply-counts") << 1 << 'R' << "CFG" << 1 << 1 << true << 5;
    QTest::newRow("velko-query-not-passed") << 1 << 'Q' << "ATN" << 24 << 2 << false << 5;
    // handOff() sends the value 3 and the T57X model starts with 5, so a 3 in the last column
    // proves that the reply reached that model.
    QTest::newRow("t57x-own-reply") << 2 << 'R' << "USER" << 183 << 1 << true << 3;
    QTest::newRow("t57x-command-never-passed") << 2 << 'C' << "USER" << 183 << 1 << false << 5;
    QTest::newRow("t57x-foreign-group") << 2 << 'R' << "CFG" << 183 << 1 << false << 5;
    QTest::newRow("k765-status-reply") << 3 << 'R' << "USER" << 8117 << 1234 << true << 5;
    // The same reply that changes the T57X baud value under type 2 is taken here too, but the T57X
    // model must keep its 5.
    QTest::newRow("k765-does-not-feed-t57x") << 3 << 'R' << "USER" << 183 << 1 << true << 5;
    // Function id 8117 gives false for the R310 and the K740, but true for the K765 above.
    QTest::newRow("r310-status-not-announced") << 4 << 'R' << "CFG" << 8117 << 1234 << false << 5;
    QTest::newRow("r310-setting") << 4 << 'R' << "CFG" << 183 << 10 << true << 5;
    QTest::newRow("k740-setting") << 5 << 'R' << "CFG" << 600 << 11 << true << 5;
    QTest::newRow("k740-status-not-announced") << 5 << 'R' << "CFG" << 8117 << 134 << false << 5;
    QTest::newRow("type-out-of-range") << 6 << 'R' << "USER" << 183 << 1 << false << 5;
}

void tst_xZarnDeviceInfo::handOff()
{
    QFETCH(int, type);
    QFETCH(char, ssf);
    QFETCH(QString, group);
    QFETCH(int, function);
    QFETCH(int, sub);
    QFETCH(bool, taken);
    QFETCH(int, t573Baud);

    xZarnDeviceInfo::setProductType(type);
    QCOMPARE(xZarnDeviceInfo::updateByPZRN(reply(group, function, sub, 3, {}, ssf)), taken);
    QCOMPARE(int(xZarnDevice_T573::settings().m_Baudrate[0]), t573Baud);
}

void tst_xZarnDeviceInfo::aisAtoN_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("aton");
    QTest::newRow("none") << 0 << false;
    QTest::newRow("velko") << 1 << true;
    QTest::newRow("t57x") << 2 << true;
    QTest::newRow("k765") << 3 << false;
    QTest::newRow("r310") << 4 << false;
    QTest::newRow("k740") << 5 << false;
}

void tst_xZarnDeviceInfo::aisAtoN()
{
    QFETCH(int, type);
    QFETCH(bool, aton);
    xZarnDeviceInfo::setProductType(type);
    QCOMPARE(xZarnDeviceInfo::isAisAtoN(), aton);
}

void tst_xZarnDeviceInfo::resetKeepsTheT573Flag()
{
    identify("T573");
    xZarnDeviceInfo::updatebyNmeaVER();
    xZarnDeviceInfo::reset();
    // No product is selected after the reset, yet IsType3() still answers true. The flag alone
    // therefore does not tell that a T573 is connected.
    QCOMPARE(xZarnDeviceInfo::productType(), 0);
    QVERIFY(xZarnDevice_T573::IsType3()); // cleared by the T57X model's own reset
}

void tst_xZarnDeviceInfo::debugIdsUnderCfg183_data()
{
    QTest::addColumn<int>("debugId");
    QTest::addColumn<int>("sub"); // 0: reported under no CFG 183 sub id
    QTest::newRow("40-under-10") << 40 << 10;
    QTest::newRow("38-under-21") << 38 << 21;
    QTest::newRow("29-under-its-own-id") << 29 << 29;
    QTest::newRow("703-under-53") << 703 << 53;
    QTest::newRow("41-unlisted") << 41 << 0;
    // The lookup goes one way: debug id 40 leads to sub id 10, but 10 given as a debug id finds
    // nothing and yields 0.
    QTest::newRow("10-a-sub-id-not-a-debug-id") << 10 << 0;
}

// The reply order expects a "$PDBG" setting's reply under the CFG 183 sub
// id the R310 reports it with, whichever product is connected.
void tst_xZarnDeviceInfo::debugIdsUnderCfg183()
{
    QFETCH(int, debugId);
    QFETCH(int, sub);
    QCOMPARE(int(xZarnProductTable::cfgSubOfDebugId(debugId)), sub);
}

QTEST_APPLESS_MAIN(tst_xZarnDeviceInfo)
#include "tst_xZarnDeviceInfo.moc"
