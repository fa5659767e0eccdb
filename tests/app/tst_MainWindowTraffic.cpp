// The traffic views in the running window: the Other Vessels page comes from
// the page table, the window's own target model feeds it, and a simulated
// device streams a traffic scene over a pty or loopback TCP. The Ship List's
// Tx/Rx count record counts the same traffic per channel; on a page of the
// window's registry a record on an injected clock writes a minute's row to
// its recording file and exports its log under the device's identifier.

#include "app/MainWindow.h"
#include "app/qwCommand.h"
#include "core/qZarnAgent.h"
#include "core/xMsg.h"
#include "pages/traffic/qAisObjectData.h"
#include "pages/traffic/qwAisMsgFilter.h"
#include "pages/traffic/qwFileWriter.h"
#include "pages/traffic/qwOtherVessels.h"
#include "pages/traffic/qwShipList.h"
#include "pages/traffic/xShipTableModel.h"
#include "pages/traffic/qwTextLog.h"
#include "pages/traffic/qwTxRxRecord.h"
#include "pages/traffic/qwVesselList.h"
#include "pages/traffic/tstLogDir.h"
#include "pages/traffic/tstTrafficViews.h"
#include "pages/traffic/tstTxRxRows.h"
#include "support/xModalAnswers.h"
#include "support/xSimDevice.h"
#include "support/xWholeRoad.h"
#include "tWindowKit.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "widgets/views/xqTabWidget.h"
#include "widgets/views/xqTableView.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(xSimDevice::Link)

namespace {
using C = xZarnAppConfig;
using P = xPageRegistry;
using R = xTxRxRecorder;

// The sums of the Ship List's Rx and Tx columns, "rx/tx".
QString shipListSums(const qwShipList* ships)
{
    int sum[2] = {};
    const QAbstractItemModel* m = ships->tableModel();
    for (int row = 0; row < m->rowCount(); ++row) {
        sum[0] += m->index(row, qwShipList::ColRx).data().toInt();
        sum[1] += m->index(row, qwShipList::ColTx).data().toInt();
    }
    return QStringLiteral("%1/%2").arg(sum[0]).arg(sum[1]);
}

// The view shows rows with line feeds only.
QString shown(const QString& rows)
{
    return QString(rows).replace("\r\n", "\n");
}
} // namespace

class tst_MainWindowTraffic : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void otherVesselsIsInThePageTable_data();
    void otherVesselsIsInThePageTable();
    void trafficEndToEnd_data();
    void trafficEndToEnd();
    void countRecordRecordsAndExports_data();
    void countRecordRecordsAndExports();

private:
    QTemporaryDir m_Dir;
    tSeam m_Seam;
};

void tst_MainWindowTraffic::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    QVERIFY(QDir::setCurrent(m_Dir.path())); // the agent keeps settings.json here
    MainWindow::setSelectionPauseMs(0);
}

void tst_MainWindowTraffic::otherVesselsIsInThePageTable_data()
{
    QTest::addColumn<int>("appType");
    QTest::addColumn<bool>("listed");
    QTest::newRow("configuration") << int(C::AppType_Configuration) << true;
    QTest::newRow("classb") << int(C::AppType_AisClassB) << true;
    QTest::newRow("datalogger") << int(C::AppType_ZarnDataLogger) << true;
    QTest::newRow("aton") << int(C::AppType_AtoN) << false;
    QTest::newRow("firmware") << int(C::AppType_FirmwareUpgrade) << false;
}

// The page table's own creator builds the page, on the bus, under its tab.
void tst_MainWindowTraffic::otherVesselsIsInThePageTable()
{
    QFETCH(int, appType);
    QFETCH(bool, listed);
    tStubPages stubs({P::Page_OtherVessels});
    auto window = tWindow(appType, C::Brand_Default, &m_Seam);
    auto* page = qobject_cast<qwOtherVessels*>(window->page(P::Page_OtherVessels));
    QCOMPARE(page != nullptr, listed);
    if (!page)
        return;
    QCOMPARE(tTabs(*window)->tabText(window->pageIndex(P::Page_OtherVessels)), QStringLiteral("Other Vessels"));
    // On the bus: a disconnection broadcast reaches it.
    QSignalSpy reached(page, &xqWidget::signalMsgToChild);
    emit window->signal_Msg(xMsg::Session_Disconnected, QVariant());
    QTRY_VERIFY(!reached.isEmpty());
}

void tst_MainWindowTraffic::trafficEndToEnd_data()
{
    QTest::addColumn<int>("appType");
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::newRow("configuration-pty") << int(C::AppType_Configuration) << xSimDevice::LinkPty;
    QTest::newRow("configuration-tcp") << int(C::AppType_Configuration) << xSimDevice::LinkTcp;
    QTest::newRow("datalogger-pty") << int(C::AppType_ZarnDataLogger) << xSimDevice::LinkPty;
    QTest::newRow("datalogger-tcp") << int(C::AppType_ZarnDataLogger) << xSimDevice::LinkTcp;
}

// The device streams its scene: the Other Vessels page lists every station by
// name with the own ship in the title row; in the datalogger the Ship List
// counts every message; a disconnection empties the page and the model.
void tst_MainWindowTraffic::trafficEndToEnd()
{
    QFETCH(int, appType);
    QFETCH(xSimDevice::Link, link);
    constexpr int kTargets = 12;

    tStubPages stubs({P::Page_OtherVessels});
    auto window = tWindow(appType, C::Brand_Default, &m_Seam);
    window->agent()->setIntervals(xWholeRoad::FastIntervals);
    auto* page = qobject_cast<qwOtherVessels*>(window->page(P::Page_OtherVessels));
    QVERIFY(page);
    // The datalogger's engineering panel holds the Ship List as its first tool.
    qwShipList* ships = nullptr;
    if (appType == C::AppType_ZarnDataLogger) {
        QVERIFY(window->commandPanel());
        ships = qobject_cast<qwShipList*>(window->commandPanel()->tabWidget()->widget(0));
        QVERIFY(ships);
    }
    // The page in sight: one out of sight reads its stations as it comes into sight.
    window->setCurrentPageIndex(P::Page_OtherVessels);
    window->show();

    xSimDevice device(xSimDevice::K765);
    QVERIFY(tOpenLink(*window, device, link));
    QTRY_VERIFY_WITH_TIMEOUT(C::isSessionConnected(), 15000);
    // The Ship List sorted by MMSI, from the highest: new rows and changed
    // counts take their place as they come.
    if (ships)
        ships->tableView()->horizontalHeader()->setSortIndicator(qwShipList::ColMmsi, Qt::DescendingOrder);
    device.startTraffic(kTargets, 400);

    qwVesselList* list = page->vesselList();
    QTRY_COMPARE_WITH_TIMEOUT(tVesselRows(list), tSceneRows(kTargets), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(list->titleValue(qwVesselList::OwnMmsi)->text(), QString::number(xSimDevice::OwnMmsi),
                              10000);
    QCOMPARE(list->titleValue(qwVesselList::OwnVesselType)->text(), QString::number(xSimDevice::OwnShipType));
    QCOMPARE(list->titleValue(qwVesselList::VesselCount)->text(), QString::number(kTargets));
    QCOMPARE(list->rowOf(xSimDevice::OwnMmsi), -1);
    QCOMPARE(list->clearButton()->isVisibleTo(page), ships != nullptr);

    // A quiet link: once the marker station is known, nothing of the scene is
    // left on its way when the link closes.
    tEndTraffic(device);
    QTRY_VERIFY_WITH_TIMEOUT(tHasEntry(tMarkerMmsi), 10000);
    if (ships) {
        // Every row shows its entry's counts; the own ship's transmissions
        // are counted under its MMSI.
        QTRY_COMPARE_WITH_TIMEOUT(tShipListMismatches(ships, tSceneStations(kTargets)), QStringList(), 15000);
        QCOMPARE(ships->tableModel()->rowCount(), kTargets + 2);
        const QAbstractItemModel* shown = ships->tableView()->model();
        QVERIFY(shown->index(ships->rowOf(xSimDevice::OwnMmsi), qwShipList::ColTx).data().toInt() > 0);
        // The device's own MMSI on top; the others follow the MMSI downwards.
        QCOMPARE(ships->rowOf(xSimDevice::OwnMmsi), 0);
        for (int row = 2; row < shown->rowCount(); ++row)
            QVERIFY(shown->index(row - 1, qwShipList::ColMmsi).data().toString()
                    > shown->index(row, qwShipList::ColMmsi).data().toString());
        // Its count record took every message the rows counted, each on
        // channel A or B, and saw both channels in each direction. The rows
        // read the store; the record counts the messages the bus brings it,
        // which may still be on their way.
        const R& rec = ships->txRxRecord()->recorder();
        QTRY_COMPARE_WITH_TIMEOUT(
            QStringLiteral("%1/%2").arg(rec.count(R::Rx, R::Total)).arg(rec.count(R::Tx, R::Total)),
            shipListSums(ships), 15000);
        for (auto dir : {R::Rx, R::Tx}) {
            QVERIFY(rec.count(dir, R::Ch_A) > 0);
            QVERIFY(rec.count(dir, R::Ch_B) > 0);
            QCOMPARE(rec.count(dir, R::Ch_A) + rec.count(dir, R::Ch_B), rec.count(dir, R::Total));
        }
    }

    emit window->signal_Msg(xMsg::Session_Close, QVariant());
    QTRY_VERIFY_WITH_TIMEOUT(!C::isSessionConnected(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(list->rowModel()->rowCount(), 0, 10000);
    QCOMPARE(list->titleValue(qwVesselList::OwnMmsi)->text(), QString());
    QCOMPARE(list->titleValue(qwVesselList::VesselCount)->text(), QStringLiteral("0"));
    {
        qAisObjectData::Lock lock;
        QCOMPARE(qAisObjectData::entryCount(), 0);
    }
    window.reset();
}

void tst_MainWindowTraffic::countRecordRecordsAndExports_data()
{
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::newRow("pty") << xSimDevice::LinkPty;
    QTest::newRow("tcp") << xSimDevice::LinkTcp;
}

// In the datalogger a page of the registry holds a count record on its
// message tree, on a clock the test moves: the device's traffic lines are
// counted per direction and channel with message 24 denied, the minute's row
// goes to the recording file the strip proposes in ../LogFile, and the export
// is proposed under the identifier the device's version reply gave.
void tst_MainWindowTraffic::countRecordRecordsAndExports()
{
    QFETCH(xSimDevice::Link, link);
    tstLogDir dir; // the agent keeps its settings in the working directory
    xModalAnswers modal;
    const QDateTime fileTime(QDate(2026, 3, 5), QTime(7, 15, 2));
    qint64 ms = 0;
    QTime time(10, 0, 58);
    qwTxRxRecord* record = nullptr;
    tStubPages stubs;
    P::Override recordPage(P::Page_SerialData, [&](QWidget* parent) -> QWidget* {
        auto* page = new xqWidget(parent);
        record = new qwTxRxRecord(page, R::Clock{[&] { return ms; }, [&] { return time; }},
                                  [&] { return fileTime; });
        page->addChildWidget(record);
        (new QVBoxLayout(page))->addWidget(record);
        return page;
    });
    xSimDevice device(xSimDevice::K765); // outlives the window, which ends the link first
    auto window = tWindow(C::AppType_ZarnDataLogger, C::Brand_Default, &m_Seam);
    window->agent()->setIntervals(xWholeRoad::FastIntervals);
    QVERIFY(record);
    QVERIFY(window->page(P::Page_SerialData)->isAncestorOf(record));
    window->show();
    record->filter()->msgIdList(xAisMsgFilter::xFilter_Deny)->setPlainText("24");

    xSimDevice scene(xSimDevice::K765);
    scene.setTrafficTargets(40);
    const QByteArrayList lines = scene.nextTrafficLines(300);
    const tstTxRxRows::Counts counts = tstTxRxRows::countsOf(lines, 24);

    QVERIFY(tOpenLink(*window, device, link));
    QTRY_VERIFY_WITH_TIMEOUT(C::isSessionConnected(), 15000);
    QTRY_COMPARE_WITH_TIMEOUT(QString::fromStdString(xData_NmeaCommon::FtmVER().m_UniqueIdentifier),
                              QString::fromLatin1(xSimDevice::UniqueIdentifier), 15000);

    qwFileWriter* strip = record->textLog()->fileWriter();
    const QString recording = strip->filePath();
    QCOMPARE(QFileInfo(recording).fileName(), QString("TxRxRecord_2026-03-05_071502.txt"));
    record->textLog()->handle_TimerUpdateText(); // the first table is shown before the recording starts
    strip->recordBox()->click();
    QVERIFY(strip->isRecording());
    QCOMPARE(QFileInfo(recording).canonicalFilePath(),
             QFileInfo(dir.logFolder() + "/TxRxRecord_2026-03-05_071502.txt").canonicalFilePath());

    device.sendRaw(lines.join());
    QTRY_COMPARE_WITH_TIMEOUT(tstTxRxRows::countsText(record->recorder()), counts.text(), 20000);
    time = QTime(10, 0, 59);
    ms = 1000;
    record->handle_OneSecond();
    time = QTime(10, 1, 0);
    ms = 2000;
    record->handle_OneSecond();
    const QString minuteRow = counts.minuteRow(1, "10:01:00");
    QTRY_VERIFY(record->textLog()->logView()->toPlainText().endsWith(shown(minuteRow)));
    strip->recordBox()->click();
    QVERIFY(!strip->isRecording());
    QCOMPARE(tstLogDir::read(recording),
             tstLogDir::startMarker("20260305_071502") + minuteRow.toUtf8() + tstLogDir::stopMarker("20260305_071502"));

    modal.m_Paths << dir.path("export.txt");
    record->textLog()->saveButton()->click();
    QCOMPARE(modal.m_Requests.size(), 1);
    QCOMPARE(modal.m_Requests[0].path,
             QStringLiteral("Log_%1_20260305_071502.txt").arg(xSimDevice::UniqueIdentifier));
    QCOMPARE(modal.m_Boxes, QStringList{"Export complete"});
    QCOMPARE(tstLogDir::read(dir.path("export.txt")),
             "\r\nExport record 20260305_071502\r\n\r\n"
                 + (tstTxRxRows::Header + tstTxRxRows::row(0, "10:00:58", 0, 0, 0, 0, 0, 0) + minuteRow).toUtf8());

    emit window->signal_Msg(xMsg::Session_Close, QVariant());
    QTRY_VERIFY_WITH_TIMEOUT(!C::isSessionConnected(), 10000);
    window.reset();
}

QTEST_MAIN(tst_MainWindowTraffic)
#include "tst_MainWindowTraffic.moc"
