// The traffic views in the running window: the Other Vessels page comes from
// the page table, the window's own target model feeds it, and a simulated
// device streams a traffic scene over a pty or loopback TCP.

#include "app/MainWindow.h"
#include "core/qZarnAgent.h"
#include "core/xMsg.h"
#include "pages/traffic/qAisObjectData.h"
#include "pages/traffic/qwOtherVessels.h"
#include "pages/traffic/qwShipList.h"
#include "pages/traffic/qwVesselList.h"
#include "support/xSimDevice.h"
#include "support/xWholeRoad.h"
#include "pages/traffic/tstTrafficViews.h"
#include "tWindowKit.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqPushButton.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(xSimDevice::Link)

namespace {
using C = xZarnAppConfig;
using P = xPageRegistry;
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
    qwShipList* ships = nullptr;
    if (appType == C::AppType_ZarnDataLogger) {
        // Until the engineering panel holds it, the Ship List joins the bus
        // the way the panel relays to it: every message, after the window's.
        ships = new qwShipList(window.get());
        QVERIFY(window->addMessageBox(ships));
    }
    window->show();

    xSimDevice device(xSimDevice::K765);
    QVERIFY2(device.start(link), qPrintable(device.errorString()));
    {
        tPorts ports({device.hostPortName()});
        tConnectBar(*window->sessionConnection(), device, link);
    }
    QTRY_VERIFY_WITH_TIMEOUT(C::isSessionConnected(), 15000);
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
        QCOMPARE(ships->sourceModel()->rowCount(), kTargets + 2);
        QVERIFY(ships->sourceModel()->item(ships->rowOf(xSimDevice::OwnMmsi), qwShipList::ColTx)->text().toInt() > 0);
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

QTEST_MAIN(tst_MainWindowTraffic)
#include "tst_MainWindowTraffic.moc"
