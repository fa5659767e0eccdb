/*
 * Tests the table that owns the schedule rows and steers them by the connected device. Device
 * information sets which access schemes the rows may use, and an AID reply moves the rows to the
 * real station's MMSI, after which they show its stored schedules. Most tests call the table
 * directly, with device settings and the store filled by hand; the last one runs a simulated
 * device and passes its messages through tTableHost. Device settings, the real station and the
 * schedules are global state, so init() runs before each test.
 */
#include "core/xLinkEnd.h"
#include "pages/aton/xAtoNScheduleTable.h"

#include "tstAtoN.h"
#include "tstSentence.h"

#include "core/xMsg.h"
#include "core/xqObject.h"
#include "device/xData_AtoN.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"
#include "device/xZarnDevice_T573.h"
#include "support/xWholeRoad.h"

#include <QTemporaryDir>
#include <QtTest>

// QtTest can put these enums into data columns and fetch them only if they are known as metatypes;
// the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(xSimDevice::Product)
Q_DECLARE_METATYPE(xSimDevice::Link)

namespace {

// Plays the widget: the table and its rows get the bus messages of their host.
class tTableHost : public xqObject
{
public:
    tTableHost()
    {
        // The table comes before its rows: on an AID it gives them their new MMSI, so that they
        // handle the same message under the right key. With this as context the connection ends
        // together with the host.
        connect(this, &xqObject::signalMsgToChild, this, [this](int msg, const QVariant& var) {
            m_Table.handleMsg(msg, var);
            for (const auto& row : m_Table.rows())
                row->handleMsg(msg, var);
        });
    }
    xAtoNScheduleTable m_Table;
};

// Both values are global and stay until the next call.
void setDevice(int productType, bool isType3)
{
    xZarnDeviceInfo::setProductType(productType);
    xZarnDevice_T573::setIsType3(isType3);
}

} // namespace

class tst_xAtoNScheduleTable : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void rowsByKey();
    void emptyTable();
    void deviceAtoNType_data();
    void deviceAtoNType();
    void aidRetargetsTheRows_data();
    void aidRetargetsTheRows();
    void rowsFollowTheDevice_data();
    void rowsFollowTheDevice();

private:
    // A member, so that the directory outlasts the single tests; it is deleted together with this
    // object.
    QTemporaryDir m_Dir;
};

void tst_xAtoNScheduleTable::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    QVERIFY(QDir::setCurrent(m_Dir.path())); // the agent's settings store writes here
}

// QtTest calls this before each data row too, so a row does not inherit the device type of the one
// before it.
void tst_xAtoNScheduleTable::init()
{
    xLinkEnd::forgetUnit();
    setDevice(0, false);
}

void tst_xAtoNScheduleTable::rowsByKey()
{
    xAtoNScheduleTable table;
    QCOMPARE(table.nextGridRow(), 2);
    // The key holds the message number in its high byte and the index in its low byte: 0x1500 is
    // message 0x15 = 21, index 0.
    xAtoNScheduleRow* row = table.addSchedule(0x1500);
    QVERIFY(row);
    QCOMPARE(int(row->msgId()), 21);
    QCOMPARE(int(row->msgIdIndex()), 0);
    QCOMPARE(row->mmsi(), 0u);
    // A key can be added once; the second attempt returns null and uses up no grid row.
    QVERIFY(!table.addSchedule(0x1500));
    QCOMPARE(table.rows().size(), size_t(1));
    QCOMPARE(table.nextGridRow(), 3);
    for (int key : xAtoNScheduleTable::T57XKeys)
        table.addSchedule(key);
    QCOMPARE(table.rows().size(), size_t(7));
    QCOMPARE(int(table.rows()[2]->msgId()), 6);
    QCOMPARE(int(table.rows()[2]->msgIdIndex()), 2);
    // One CBR per row, in row order.
    const std::vector<std::string> sentences = table.getSentence('C');
    QCOMPARE(sentences.size(), size_t(7));
    // The MMSI is padded to nine digits and the message number to two, so these 20 characters end
    // just after the message field.
    QCOMPARE(QString::fromStdString(sentences[3]).left(20), QStringLiteral("$AICBR,000000000,06,"));
    QCOMPARE(xAtoNScheduleTable::hoverText(-1, -1), QString());
    QCOMPARE(xAtoNScheduleTable::hoverText(21, 1), QStringLiteral("off-position message 21 transmission schedule."));

    table.updatePreviousData();
    QVERIFY(!table.isChanged());
    // A change on one channel of one row is enough to make the whole table changed.
    table.rows()[4]->setChannelTicked(1, true);
    QVERIFY(table.isChanged());
}

void tst_xAtoNScheduleTable::emptyTable()
{
    xAtoNScheduleTable table;
    QVERIFY(!table.isChanged());
    QVERIFY(table.getSentence('C').empty());
    table.reset();
    // Type 3, which leaves both schemes open, also applies while no device is known.
    QCOMPARE(table.deviceAtoNType(), 3);
}

void tst_xAtoNScheduleTable::deviceAtoNType_data()
{
    // The isType3 flag matters for product type 2, where it decides between AtoN type 3 and 1.
    // Product types 1 and 3 leave the table at type 3 although the flag is false.
    QTest::addColumn<int>("productType");
    QTest::addColumn<bool>("isType3");
    QTest::addColumn<int>("type");
    QTest::newRow("t573") << 2 << true << 3;
    QTest::newRow("t571-fatdma-only") << 2 << false << 1;
    QTest::newRow("velko-unchanged") << 1 << false << 3;
    QTest::newRow("class-b-unchanged") << 3 << false << 3;
}

void tst_xAtoNScheduleTable::deviceAtoNType()
{
    QFETCH(int, productType);
    QFETCH(bool, isType3);
    QFETCH(int, type);
    xAtoNScheduleTable table;
    xAtoNScheduleRow* row = table.addSchedule(0x1500);
    // Scheme 1 is chosen first, so that type 1 has something to force back to 0.
    row->selectAccessScheme(1);
    setDevice(productType, isType3);
    const xAtoNScheduleTable::Reaction r = table.handleMsg(xMsg::Update_DeviceInfo, QVariant());
    QCOMPARE(table.deviceAtoNType(), type);
    QCOMPARE(r.written, type == 1);
    QCOMPARE(row->view().schemeEnabled, type != 1);
    QCOMPARE(row->view().scheme, type == 1 ? 0 : 1);
    // Field 8, counted from 0 at "$AICBR", is the access scheme; reading it from the store shows
    // that the forced change was written and not just displayed.
    QCOMPARE(tstAtoN::stored(0, 21, 0).section(',', 8, 8), type == 1 ? QStringLiteral("0") : QStringLiteral("1"));
    // reset frees the lists again.
    table.reset();
    QCOMPARE(table.deviceAtoNType(), 3);
    QVERIFY(row->view().schemeEnabled);
}

void tst_xAtoNScheduleTable::aidRetargetsTheRows_data()
{
    QTest::addColumn<int>("productType");
    QTest::addColumn<QString>("formatter");
    QTest::addColumn<uint>("real");
    QTest::addColumn<bool>("retargeted");
    QTest::newRow("t57x-aid") << 2 << "AID" << 201000005u << true;
    QTest::newRow("velko-aid") << 1 << "AID" << 201000005u << true;
    QTest::newRow("class-b-aid-nothing") << 3 << "AID" << 201000005u << false;
    QTest::newRow("lower-case-nothing") << 2 << "aid" << 201000005u << false;
    QTest::newRow("cbr-not-the-tables") << 2 << "CBR" << 201000005u << false;
    QTest::newRow("no-real-station-nothing") << 2 << "AID" << 0u << false;
}

void tst_xAtoNScheduleTable::aidRetargetsTheRows()
{
    QFETCH(int, productType);
    QFETCH(QString, formatter);
    QFETCH(uint, real);
    QFETCH(bool, retargeted);
    xAtoNScheduleTable table;
    table.addSchedule(0x1500);
    table.addSchedule(0x0602);
    // The flag is true for all rows, so no forced scheme change mixes with the retargeting.
    setDevice(productType, true);
    xAtoNStationData station;
    station.m_MMSI = real;
    station.m_StationType = xAtoNStationData::Type_Real;
    xData_AtoN::setRealStation(station);
    // Only message 21 gets a schedule. The row for key 0x0602 has none under the new MMSI but must
    // move there as well.
    QVERIFY(tstAtoN::store("$AICBR,201000005,21,0,01,02,0003,4500,0,00,00,-1,375,R"));
    const xAtoNScheduleTable::Reaction r = table.handleMsg(xMsg::Update_Nmea0183_Formatter, formatter);
    QCOMPARE(r.rowsShown, retargeted);
    for (const auto& row : table.rows())
        QCOMPARE(row->mmsi(), retargeted ? 201000005u : 0u);
    QCOMPARE(table.rows()[0]->view().channel[0].ticked, retargeted);
    // The same reply again (a burst lists many stations) shows nothing anew;
    // a schedule stored meanwhile shows.
    QVERIFY(!table.handleMsg(xMsg::Update_Nmea0183_Formatter, formatter).rowsShown);
    // The scheme differs from the earlier schedule, 1 instead of 0, so the table has something new
    // to show.
    QVERIFY(tstAtoN::store("$AICBR,201000005,21,0,01,02,0003,4500,1,00,00,-1,375,R"));
    QCOMPARE(table.handleMsg(xMsg::Update_Nmea0183_Formatter, formatter).rowsShown, retargeted);
}

void tst_xAtoNScheduleTable::rowsFollowTheDevice_data()
{
    QTest::addColumn<xSimDevice::Product>("product");
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::newRow("t573-pty") << xSimDevice::T573 << xSimDevice::LinkPty;
    QTest::newRow("t571-tcp") << xSimDevice::T571 << xSimDevice::LinkTcp;
}

// End to end: the device's identity sets the rows' scheme rule; its AID and
// CBR replies move the rows to the real station and show its schedules.
void tst_xAtoNScheduleTable::rowsFollowTheDevice()
{
    QFETCH(xSimDevice::Product, product);
    QFETCH(xSimDevice::Link, link);
    const bool t573 = product == xSimDevice::T573;
    xWholeRoad road;
    // Not deleted here: the host is handed over to road.
    auto* host = new tTableHost;
    QVERIFY(road.adoptPage(host));
    xAtoNScheduleTable& table = host->m_Table;
    xAtoNScheduleRow* onPosition = table.addSchedule(0x1500);
    xAtoNScheduleRow* offPosition = table.addSchedule(0x1501);
    onPosition->selectAccessScheme(1); // chosen before any device is known

    QVERIFY(road.connectDevice(product, link));
    QVERIFY(road.waitForText(xMsg::Update_Nmea0183_Formatter, QStringLiteral("CBR"), 20000));
    // Polls while events are processed, because the reply may have reached the hub before the host
    // has passed it to the table.
    QTRY_COMPARE(onPosition->mmsi(), uint(xSimDevice::StationMmsi));
    QCOMPARE(offPosition->mmsi(), uint(xSimDevice::StationMmsi));
    QCOMPARE(table.deviceAtoNType(), t573 ? 3 : 1);
    // The scheme chosen for MMSI 0 stays with a T573 and is forced back on a T571.
    QCOMPARE(tstAtoN::stored(0, 21, 0).section(',', 8, 8), t573 ? QStringLiteral("1") : QStringLiteral("0"));

    // "$AICBR,992501234,21,0,00,00,0100,3375,0,00,00,1225,3375,R"
    const xAtoNScheduleRow::View& v = onPosition->view();
    // v refers to the row's live view, so each poll sees the current slot.
    QTRY_COMPARE(v.channel[0].startSlot, 100); // the host handles the reply after the hub
    QCOMPARE(v.scheme, 0);
    QCOMPARE(v.schemeEnabled, t573);
    QCOMPARE(v.channel[1].startSlot, 1225);
    // 3375 is not in the list, so the next larger item is displayed; the sentence checked below
    // still carries the reported 3375.
    QCOMPARE(v.interval(0), 4500);
    QVERIFY(!offPosition->view().channel[0].ticked);
    QCOMPARE(offPosition->view().schemeEnabled, t573);
    // What Program would send for these rows is what the device reported.
    QCOMPARE(QByteArray::fromStdString(onPosition->getSentence('R')),
             tstSentence::withChecksum("$AICBR,992501234,21,0,00,00,0100,3375,0,00,00,1225,3375,R"));
}

// As there is no GUI application, the host is a plain xqObject and not a widget.
QTEST_GUILESS_MAIN(tst_xAtoNScheduleTable)
#include "tst_xAtoNScheduleTable.moc"
