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
#include "support/xSessionLink.h"
#include "support/xSimDevice.h"
#include "support/xWholeRoad.h"
#include "tWindowKit.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqPushButton.h"

#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(xSimDevice::Link)

namespace {
using C = xZarnAppConfig;
using P = xPageRegistry;

// "mmsi name" of every row of the vessel table, sorted.
QStringList vesselRows(const qwVesselList* list)
{
    QStringList out;
    const QStandardItemModel* m = list->rowModel();
    for (int row = 0; row < m->rowCount(); ++row)
        out << m->index(row, qwVesselList::ColMmsi).data().toString() + ' '
                   + m->index(row, qwVesselList::ColName).data().toString();
    out.sort();
    return out;
}

// A class A position report of station 265547250.
const QByteArray kMarkerPayload("13u?etPv2;0n:dDPwUM1U1Cb069D");
constexpr uint32_t kMarker = 265547250;

bool hasEntry(uint32_t mmsi)
{
    qAisObjectData::Lock lock;
    return qAisObjectData::getAisData(mmsi) != nullptr;
}

// Stations whose Ship List row differs from their entry's counts ("no row"
// for a station without one).
QStringList shipListMismatches(const qwShipList* ships, const QVector<uint32_t>& stations)
{
    QStringList out;
    qAisObjectData::Lock lock;
    for (uint32_t mmsi : stations) {
        const qAisObjectData* entry = qAisObjectData::getAisData(mmsi);
        if (!entry) {
            out << QStringLiteral("%1 no entry").arg(mmsi);
            continue;
        }
        const xData_AisObject* o = entry->AisObjectData();
        const QString want =
            QStringLiteral("%1 %2 %3").arg(mmsi, 9, 10, QLatin1Char('0')).arg(o->m_RxCount).arg(o->m_TxCount);
        const int row = ships->rowOf(mmsi);
        QString got = QStringLiteral("no row");
        if (row >= 0) {
            const QStandardItemModel* m = ships->sourceModel();
            got = QStringList{m->item(row, qwShipList::ColMmsi)->text(), m->item(row, qwShipList::ColRx)->text(),
                              m->item(row, qwShipList::ColTx)->text()}
                      .join(' ');
        }
        if (got != want)
            out << got + " != " + want;
    }
    return out;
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
    tConfigure(appType, C::Brand_Default);
    MainWindow window(Qt::Window, nullptr);
    window.setMsgBoxSeam(&m_Seam);
    auto* page = qobject_cast<qwOtherVessels*>(window.page(P::Page_OtherVessels));
    QCOMPARE(page != nullptr, listed);
    if (!page)
        return;
    QCOMPARE(tTabs(window)->tabText(window.pageIndex(P::Page_OtherVessels)), QStringLiteral("Other Vessels"));
    // On the bus: a disconnection broadcast reaches it.
    QSignalSpy reached(page, &xqWidget::signalMsgToChild);
    emit window.signal_Msg(xMsg::Session_Disconnected, QVariant());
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
    tConfigure(appType, C::Brand_Default);
    auto window = std::make_unique<MainWindow>(Qt::Window, nullptr);
    window->setMsgBoxSeam(&m_Seam);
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
    auto* session = new xSessionLink(window->sessionEngine());
    session->setParent(window.get());
    QVERIFY(window->addMessageBox(session));
    device.attach(window->sessionEngine());
    session->open();
    QTRY_VERIFY_WITH_TIMEOUT(C::isSessionConnected(), 15000);
    device.startTraffic(kTargets, 400);

    qwVesselList* list = page->vesselList();
    QStringList expected;
    QVector<uint32_t> stations{xSimDevice::OwnMmsi, kMarker};
    for (int i = 0; i < kTargets; ++i) {
        expected << QStringLiteral("%1 %2").arg(xSimDevice::trafficMmsi(i), 9, 10, QLatin1Char('0'))
                        .arg(QString::fromLatin1(xSimDevice::trafficName(i)));
        stations << xSimDevice::trafficMmsi(i);
    }
    expected.sort();
    QTRY_COMPARE_WITH_TIMEOUT(vesselRows(list), expected, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(list->titleValue(qwVesselList::OwnMmsi)->text(), QString::number(xSimDevice::OwnMmsi),
                              10000);
    QCOMPARE(list->titleValue(qwVesselList::OwnVesselType)->text(), QString::number(xSimDevice::OwnShipType));
    QCOMPARE(list->titleValue(qwVesselList::VesselCount)->text(), QString::number(kTargets));
    QCOMPARE(list->rowOf(xSimDevice::OwnMmsi), -1);
    QCOMPARE(list->clearButton()->isVisibleTo(page), ships != nullptr);

    // A quiet link: the marker station, sent last, is the last one announced,
    // so nothing of the scene is left on its way when the link closes.
    device.stopTraffic();
    device.sendSentence(QByteArray("!AIVDM,1,1,,A,") + kMarkerPayload + ",0");
    QTRY_VERIFY_WITH_TIMEOUT(hasEntry(kMarker), 10000);
    if (ships) {
        // Once the link is quiet every row shows its entry's counts; the own
        // ship's transmissions are counted under its MMSI.
        QTRY_COMPARE_WITH_TIMEOUT(shipListMismatches(ships, stations), QStringList(), 15000);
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
