/*
 * Drives the vessel page through its message handler and compares its table, title row and target
 * model with expected values. A station is first put into the model with hear(), then announced to
 * the page; the announcement just queues it, and drainQueue() or the table's timer turns the queue
 * into rows. That order matters, because an announced station without a model entry gets no row.
 * The last test replaces these direct calls with a simulated device whose messages reach the page
 * over a bus. The model's entries, the application type and the session flag are static state, so
 * they are reset between tests.
 */
#include "pages/traffic/qwOtherVessels.h"

#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "device/xData_NmeaCommon.h"
#include "pages/traffic/qwShipList.h"
#include "pages/traffic/qwVesselList.h"
#include "support/xWholeRoad.h"
#include "tstTrafficViews.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqPushButton.h"

#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <memory>

// Lets the enum travel through a QVariant, which QTest::addColumn and QFETCH need for a column of
// this type. The macro specialises a Qt template, so it stands at global scope, outside the
// anonymous namespace.
Q_DECLARE_METATYPE(xSimDevice::Link)

namespace {
constexpr uint32_t kA = 412000001;
constexpr uint32_t kB = 412000002;
} // namespace

class tst_qwOtherVessels : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void announcementsShownAtTheNextFlush();
    void disconnectionEmptiesTheTableAndTheModel();
    void forgottenStationsLeaveBothTables();
    void onlyVerChangesTheOwnMmsiText();
    void languageChangeRetranslatesTheTable();
    void trafficEndToEnd_data();
    void trafficEndToEnd();

private:
    // Held by pointer so that a test can drop it early: the end-to-end test resets it before it
    // creates a model of its own.
    std::unique_ptr<tTrafficModel> m_Model;
};

// QtTest runs this before each test function and again before each data row. The application type
// is set before a test builds its page.
void tst_qwOtherVessels::init()
{
    xZarnAppConfig::setAppType(xZarnAppConfig::AppType_Configuration);
    m_Model = std::make_unique<tTrafficModel>();
}

// Runs after a failed test too, so a test that stops at a QCOMPARE does not pass its application
// type or session flag on to the next one.
void tst_qwOtherVessels::cleanup()
{
    m_Model.reset();
    xZarnAppConfig::setAppType(xZarnAppConfig::AppType_Default);
    xZarnAppConfig::setSessionConnected(false);
}

// Three announcements of a new station before the flush: one row, read
// once. A flush with nothing announced does nothing.
void tst_qwOtherVessels::announcementsShownAtTheNextFlush()
{
    qwOtherVessels page;
    QCOMPARE(page.objectName(), QStringLiteral("qwOtherVessels"));
    QCOMPARE(page.property("xWidgetType").toInt(), 12);
    qwVesselList* list = page.vesselList();
    for (int i = 0; i < 3; ++i) {
        m_Model->hear(kA);
        // The payload is a vector of MMSIs here and a plain uint further down; the page takes both
        // forms.
        page.handle_OtherMsg(xMsg::Update_AisObjectData, QVariant::fromValue(QVector<uint>{kA}));
    }
    // Three announcements of one MMSI count as one queued station, and the table stays empty until
    // the flush.
    QCOMPARE(page.queuedCount(), 1);
    QCOMPARE(list->rowModel()->rowCount(), 0);
    // The spy is attached before the flush, so its count of 1 proves a single insertion and not
    // three that end in one row.
    QSignalSpy inserted(list->rowModel(), &QAbstractItemModel::rowsInserted);
    page.drainQueue();
    QCOMPARE(page.queuedCount(), 0);
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(tVesselRows(list), QStringList{"412000001 "});
    QCOMPARE(list->titleValue(qwVesselList::VesselCount)->text(), QStringLiteral("1"));
    page.drainQueue();
    QCOMPARE(list->rowModel()->rowCount(), 1);
    // The table's own timer flushes too.
    m_Model->hear(kB);
    page.handle_OtherMsg(xMsg::Update_AisObjectData, QVariant(uint(kB)));
    // The macro runs the event loop while it waits, which gives the table's timer its chance to
    // fire; 10000 ms is the upper bound, not a fixed delay.
    QTRY_COMPARE_WITH_TIMEOUT(list->rowModel()->rowCount(), 2, 10000);
}

// Disconnected: table and model empty at once; stations still queued find no
// entry and add no rows.
void tst_qwOtherVessels::disconnectionEmptiesTheTableAndTheModel()
{
    qwOtherVessels page;
    qwVesselList* list = page.vesselList();
    m_Model->hear(kA);
    page.handle_OtherMsg(xMsg::Update_AisObjectData, QVariant(uint(kA)));
    page.drainQueue();
    m_Model->hear(kB);
    // kB is left in the queue on purpose, so that the disconnection arrives while a station is
    // still waiting.
    page.handle_OtherMsg(xMsg::Update_AisObjectData, QVariant(uint(kB)));
    page.handle_OtherMsg(xMsg::Session_Disconnected, QVariant());
    QCOMPARE(list->rowModel()->rowCount(), 0);
    QCOMPARE(qAisObjectData::entryCount(), 0);
    // kB is still announced but its model entry is gone, so this flush must leave the table at 0
    // rows.
    page.drainQueue();
    QCOMPARE(list->rowModel()->rowCount(), 0);
    QCOMPARE(list->titleValue(qwVesselList::VesselCount)->text(), QStringLiteral("0"));
}

// The tables show what the model holds: a station the model forgets (the
// least recently heard past its limit) leaves the vessel table and the Ship
// List at their next flush; one heard again before that keeps its row.
void tst_qwOtherVessels::forgottenStationsLeaveBothTables()
{
    // The limit is static and would shrink the model for later tests. The scope guard puts it back
    // even when a failing comparison returns from the middle of the test.
    qAisObjectData::setEntryLimit(3);
    const auto restore = qScopeGuard([] { qAisObjectData::setEntryLimit(xData_AisDataBase::MaxTargets); });
    qwOtherVessels page;
    qwShipList ships;
    // The model hears the station before either table is told, since both read their rows from the
    // model when they flush.
    const auto hear = [&](uint32_t mmsi) {
        m_Model->hear(mmsi);
        page.handle_OtherMsg(xMsg::Update_AisObjectData, QVariant(uint(mmsi)));
        ships.handleMsg(xMsg::Update_AisObjectData, QVariant(uint(mmsi)));
    };
    // Collects the Ship List's MMSIs, sorted so that the comparison does not depend on row order.
    // If rowOf() disagrees with the row where an MMSI is shown, an extra string enters the list,
    // so the comparison fails and prints the wrong row.
    const auto shipRows = [&] {
        QStringList out;
        const QAbstractItemModel* shown = ships.tableView()->model();
        for (int row = 0; row < shown->rowCount(); ++row) {
            const QString mmsi = shown->index(row, qwShipList::ColMmsi).data().toString();
            out << mmsi;
            if (ships.rowOf(mmsi.toUInt()) != row)
                out << QStringLiteral("(index says row %1)").arg(ships.rowOf(mmsi.toUInt()));
        }
        out.sort();
        return out;
    };
    constexpr uint32_t kC = 412000003, kD = 412000004, kE = 412000005;
    hear(kA);
    hear(kB);
    hear(kC);
    page.drainQueue();
    QCOMPARE(tVesselRows(page.vesselList()).size(), 3);

    // With a limit of 3 and the order C B A, hearing A again gives A C B. D then pushes out B, now
    // the least recent, although A was the first to arrive.
    hear(kA); // most recent now: A C B
    hear(kD); // B goes: D A C
    page.drainQueue();
    ships.flush();
    QCOMPARE(tVesselRows(page.vesselList()), (QStringList{"412000001 ", "412000003 ", "412000004 "}));
    QCOMPARE(shipRows(), (QStringList{"412000001", "412000003", "412000004"}));
    QCOMPARE(page.vesselList()->titleValue(qwVesselList::VesselCount)->text(), QStringLiteral("3"));

    // C goes, then comes back before the flush; A goes. The tables' own timers flush.
    hear(kE);
    // From D A C, station E pushes out C and gives E D A; C then returns, pushes out A and gives C
    // E D. At the flush C has an entry again, so its row stays.
    hear(kC);
    QTRY_COMPARE_WITH_TIMEOUT(tVesselRows(page.vesselList()),
                              (QStringList{"412000003 ", "412000004 ", "412000005 "}), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(shipRows(), (QStringList{"412000003", "412000004", "412000005"}), 10000);
    QCOMPARE(qAisObjectData::entryCount(), 3);

    // The own ship takes D's place in the model but has no row in the vessel
    // table: D's row goes at the next flush, the rows found by their MMSI as
    // before.
    constexpr uint32_t kOwn = 211000042;
    // Hearing C and then E leaves the order E C D, so D is certain to be the entry that the own
    // ship pushes out.
    hear(kC);
    hear(kE);
    m_Model->hear(kOwn, true);
    page.handle_OtherMsg(xMsg::Update_AisObjectData, QVariant(uint(kOwn)));
    ships.handleMsg(xMsg::Update_AisObjectData, QVariant(uint(kOwn)));
    QTRY_COMPARE_WITH_TIMEOUT(tVesselRows(page.vesselList()), (QStringList{"412000003 ", "412000005 "}), 10000);
    // Removing D's row may shift the rows below it. Reading the MMSI back through rowOf() shows
    // that the lookup still leads to the right row.
    for (const uint32_t mmsi : {kC, kE})
        QCOMPARE(page.vesselList()->rowModel()->index(page.vesselList()->rowOf(mmsi), qwVesselList::ColMmsi).data(),
                 QVariant(QStringLiteral("%1").arg(mmsi, 9, 10, QLatin1Char('0'))));
    QTRY_COMPARE_WITH_TIMEOUT(shipRows(), (QStringList{"211000042", "412000003", "412000005"}), 10000);
    // The model holds three entries, but the own ship is not counted here, so the title says 2.
    QCOMPARE(page.vesselList()->titleValue(qwVesselList::VesselCount)->text(), QStringLiteral("2"));
}

// The version data is changed after the page is built, so the label can get the MMSI from a
// message alone. A GGA message must leave it empty although the MMSI is already stored; VER then
// shows it. The guard puts zeros back, because the stored data is static.
void tst_qwOtherVessels::onlyVerChangesTheOwnMmsiText()
{
    qwOtherVessels page;
    const auto restore = qScopeGuard([] {
        xData_NmeaCommon::updateByVER({"$AIVER", "1", "1", "AI", "ZRN", "000000000", "", "", "", "", "0"});
    });
    xData_NmeaCommon::updateByVER({"$AIVER", "1", "1", "AI", "ZRN", "211000042", "", "", "", "", "0"});
    xqLabel* own = page.vesselList()->titleValue(qwVesselList::OwnMmsi);
    page.handle_OtherMsg(xMsg::Update_Nmea0183_Formatter, QStringLiteral("GGA"));
    QCOMPARE(own->text(), QString());
    page.handle_OtherMsg(xMsg::Update_Nmea0183_Formatter, QStringLiteral("VER"));
    QCOMPARE(own->text(), QStringLiteral("211000042"));
}

// The translator is installed when the page already has its English texts, and the first caption
// check shows that installing it changes nothing by itself. The texts change with the
// Update_Language message. A caption without a translation keeps its source text.
void tst_qwOtherVessels::languageChangeRetranslatesTheTable()
{
    qwOtherVessels page;
    qwVesselList* list = page.vesselList();
    QTranslator chinese;
    QVERIFY(chinese.load(QDir(QStringLiteral(ZARN_QM_DIR)).filePath(QStringLiteral("traffic_zh_TW.qm"))));
    QVERIFY(QCoreApplication::installTranslator(&chinese));
    const auto remove = qScopeGuard([&] { QCoreApplication::removeTranslator(&chinese); });
    QCOMPARE(list->titleCaption(qwVesselList::OwnMmsi)->text(), QStringLiteral("Own MMSI:"));
    page.handle_OtherMsg(xMsg::Update_Language, QVariant());
    QCOMPARE(list->titleCaption(qwVesselList::OwnMmsi)->text(), QString::fromUtf8("本船 MMSI:"));
    QCOMPARE(list->titleCaption(qwVesselList::VesselCount)->text(), QString::fromUtf8("船舶數量:"));
    QCOMPARE(list->titleCaption(qwVesselList::OwnCog)->text(), QStringLiteral("COG:")); // not in the translation
    QCOMPARE(list->clearButton()->text(), QString::fromUtf8("清除"));
    QCOMPARE(list->clearButton()->toolTip(), QString::fromUtf8("清除船舶列表"));
}

// Crosses two application types with two kinds of link, four runs in all. The application type
// travels as an int and is cast back in the test.
void tst_qwOtherVessels::trafficEndToEnd_data()
{
    QTest::addColumn<int>("appType");
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::newRow("configuration-pty") << int(xZarnAppConfig::AppType_Configuration) << xSimDevice::LinkPty;
    QTest::newRow("configuration-tcp") << int(xZarnAppConfig::AppType_Configuration) << xSimDevice::LinkTcp;
    QTest::newRow("datalogger-pty") << int(xZarnAppConfig::AppType_ZarnDataLogger) << xSimDevice::LinkPty;
    QTest::newRow("datalogger-tcp") << int(xZarnAppConfig::AppType_ZarnDataLogger) << xSimDevice::LinkTcp;
}

// The device streams a traffic scene: the page lists every station by name
// with the own ship in the title row, the Ship List counts every message, and
// a disconnection empties the page.
void tst_qwOtherVessels::trafficEndToEnd()
{
    QFETCH(int, appType);
    QFETCH(xSimDevice::Link, link);
    constexpr int kTargets = 12;
    xZarnAppConfig::setAppType(xZarnAppConfig::xZarnAppType(appType));
    const bool datalogger = xZarnAppConfig::isZarnDataLogger();
    QTemporaryDir dir;
    // Relative paths used during the run now resolve inside the temporary directory.
    QVERIFY(QDir::setCurrent(dir.path()));

    m_Model.reset(); // the road's own model is registered on its bus
    // Entries left over from earlier tests would show up as extra rows, so the static model starts
    // empty.
    clearTargetModel();
    xWholeRoad road;
    auto model = std::make_unique<qAisObjectData>();
    // The guard is the last of the three to be declared and therefore runs first: the model is
    // destroyed while the bus it was added to still exists.
    const auto down = qScopeGuard([&] { model.reset(); });
    QVERIFY(road.bus().addMessageBox(model.get()));
    auto* page = new qwOtherVessels;
    QVERIFY(road.adoptPage(page));
    // Stays null for the configuration type, and the Ship List checks below are skipped then.
    qwShipList* ships = nullptr;
    if (datalogger) {
        ships = new qwShipList;
        QVERIFY(road.adoptPage(ships));
    }
    // The pages are adopted before the device is connected, so they are in place when its first
    // messages arrive.
    QVERIFY(road.connectDevice(xSimDevice::K765, link));
    road.device()->startTraffic(kTargets, 400);

    qwVesselList* list = page->vesselList();
    QTRY_COMPARE_WITH_TIMEOUT(tVesselRows(list), tSceneRows(kTargets), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(list->titleValue(qwVesselList::OwnMmsi)->text(), QString::number(xSimDevice::OwnMmsi),
                              10000);
    QCOMPARE(list->ownMMSI(), xSimDevice::OwnMmsi);
    QCOMPARE(list->titleValue(qwVesselList::OwnVesselType)->text(), QString::number(xSimDevice::OwnShipType));
    QCOMPARE(list->titleValue(qwVesselList::VesselCount)->text(), QString::number(kTargets));
    // A result of -1 means no row: the own ship appears in the title row and not among the
    // vessels.
    QCOMPARE(list->rowOf(xSimDevice::OwnMmsi), -1);
    // isVisibleTo() asks whether the button would show if the page did, so the check does not need
    // the page on screen.
    QCOMPARE(list->clearButton()->isVisibleTo(page), datalogger);

    // A quiet link: the marker station's announcement is the last one.
    tEndTraffic(*road.device());
    // Once the newest recorded announcement holds the marker, the scene's announcements have gone
    // over the bus before it. The counts compared next no longer move between two reads.
    QTRY_VERIFY_WITH_TIMEOUT(
        qAisObjectData::stationsOf(road.seen(xMsg::Update_AisObjectData).last().var).contains(tMarkerMmsi), 10000);
    if (ships) {
        // Every station's row shows the model's counts.
        QTRY_COMPARE_WITH_TIMEOUT(tShipListMismatches(ships, tSceneStations(kTargets)), QStringList(), 10000);
        // 12 targets plus the own ship and the marker station make 14 rows.
        QCOMPARE(ships->tableModel()->rowCount(), kTargets + 2);
        QVERIFY(ships->tableView()->model()->index(ships->rowOf(xSimDevice::OwnMmsi), qwShipList::ColTx).data().toInt()
                > 0);
    }

    // Closing is a request; the test waits for the Session_Disconnected message that follows
    // before it expects an empty page.
    road.send(xMsg::Session_Close);
    QTRY_VERIFY_WITH_TIMEOUT(!road.seen(xMsg::Session_Disconnected).isEmpty(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(list->rowModel()->rowCount(), 0, 10000);
    QCOMPARE(list->titleValue(qwVesselList::OwnMmsi)->text(), QString());
    QCOMPARE(list->titleValue(qwVesselList::VesselCount)->text(), QStringLiteral("0"));
    QCOMPARE(qAisObjectData::entryCount(), 0);
}

QTEST_MAIN(tst_qwOtherVessels)
#include "tst_qwOtherVessels.moc"
