// The Diagnostics and Home pages in the running window: both come from the
// page table, the window's own receive road feeds them, and a simulated
// device (a Class B transponder or an AtoN station) answers over a pty or
// loopback TCP.

#include "app/MainWindow.h"
#include "core/qZarnAgent.h"
#include "core/xMsg.h"
#include "device/xData_AisClassB.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"
#include "pages/monitor/qwAlarmStatus.h"
#include "pages/monitor/qwDiagnostics.h"
#include "pages/monitor/qwHomePage.h"
#include "pages/monitor/xHomeData.h"
#include "support/xModalAnswers.h"
#include "support/xSimDevice.h"
#include "support/xWholeRoad.h"
#include "tWindowKit.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/qwLabelText.h"
#include "nmea/xNmea0183_ex.h"

#include <QProgressDialog>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(xSimDevice::Link)
Q_DECLARE_METATYPE(xSimDevice::Product)

namespace {
using C = xZarnAppConfig;
using P = xPageRegistry;
using H = xHomeData;

// "$..." with its checksum and CR LF.
QByteArray sentence(const QByteArray& body)
{
    const int cs = xNmea0183_ex::checksum(std::string_view(body.constData(), size_t(body.size())).substr(1));
    return body + '*' + QByteArray::number(cs, 16).rightJustified(2, '0').toUpper() + "\r\n";
}

QString homeValue(const qwHomePage* home, int pair)
{
    return home->pair(pair)->text()->text();
}

QString counts(const qwDiagnostics* diag)
{
    QStringList out;
    for (int i = 0; i < xDiagCounters::CounterCount; ++i)
        out << diag->statisticValue(i)->text();
    return out.join(' ');
}
} // namespace

class tst_MainWindowMonitor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pagesAreInThePageTable_data();
    void pagesAreInThePageTable();
    void monitorEndToEnd_data();
    void monitorEndToEnd();

private:
    QTemporaryDir m_Dir;
    tSeam m_Seam;
};

void tst_MainWindowMonitor::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    QVERIFY(QDir::setCurrent(m_Dir.path())); // the agent keeps settings.json here
    MainWindow::setSelectionPauseMs(0);
}

void tst_MainWindowMonitor::pagesAreInThePageTable_data()
{
    QTest::addColumn<int>("appType");
    QTest::addColumn<bool>("listed");
    QTest::newRow("configuration") << int(C::AppType_Configuration) << true;
    QTest::newRow("aton") << int(C::AppType_AtoN) << true;
    QTest::newRow("classb") << int(C::AppType_AisClassB) << true;
    QTest::newRow("datalogger") << int(C::AppType_ZarnDataLogger) << true;
    QTest::newRow("firmware") << int(C::AppType_FirmwareUpgrade) << false;
}

// The page table's own creators build both pages, under their tabs, on the bus.
void tst_MainWindowMonitor::pagesAreInThePageTable()
{
    QFETCH(int, appType);
    QFETCH(bool, listed);
    tStubPages stubs({P::Page_Diagnostics, P::Page_HomePage});
    auto window = tWindow(appType, C::Brand_Default, &m_Seam);
    auto* diag = qobject_cast<qwDiagnostics*>(window->page(P::Page_Diagnostics));
    auto* home = qobject_cast<qwHomePage*>(window->page(P::Page_HomePage));
    QCOMPARE(diag != nullptr, listed);
    QCOMPARE(home != nullptr, listed);
    if (!listed)
        return;
    QCOMPARE(tTabs(*window)->tabText(window->pageIndex(P::Page_Diagnostics)), QStringLiteral("Diagnostics"));
    QCOMPARE(tTabs(*window)->tabText(window->pageIndex(P::Page_HomePage)), QStringLiteral("Home Page"));
    QSignalSpy diagReached(diag, &xqWidget::signalMsgToChild);
    QSignalSpy homeReached(home, &xqWidget::signalMsgToChild);
    emit window->signal_Msg(xMsg::Session_Disconnected, QVariant());
    QTRY_VERIFY(!diagReached.isEmpty());
    QTRY_VERIFY(!homeReached.isEmpty());
}

void tst_MainWindowMonitor::monitorEndToEnd_data()
{
    QTest::addColumn<xSimDevice::Product>("product");
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::newRow("k765-pty") << xSimDevice::K765 << xSimDevice::LinkPty;
    QTest::newRow("k765-tcp") << xSimDevice::K765 << xSimDevice::LinkTcp;
    QTest::newRow("t573-pty") << xSimDevice::T573 << xSimDevice::LinkPty;
    QTest::newRow("t573-tcp") << xSimDevice::T573 << xSimDevice::LinkTcp;
}

// The datalogger's window with both pages: Home shows the MMSI and the Class
// B values or the AtoN name; Diagnostics counts the device's traffic per
// channel and shows its alarm 7; an imported file is replayed without its
// identity line; a disconnection clears and disables Home and leaves the
// counters as they were.
void tst_MainWindowMonitor::monitorEndToEnd()
{
    QFETCH(xSimDevice::Product, product);
    QFETCH(xSimDevice::Link, link);
    const bool classB = product == xSimDevice::K765;

    tStubPages stubs({P::Page_Diagnostics, P::Page_HomePage});
    auto window = tWindow(C::AppType_ZarnDataLogger, C::Brand_Default, &m_Seam);
    window->agent()->setIntervals(xWholeRoad::FastIntervals);
    window->resize(1200, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* diag = qobject_cast<qwDiagnostics*>(window->page(P::Page_Diagnostics));
    auto* home = qobject_cast<qwHomePage*>(window->page(P::Page_HomePage));
    QVERIFY(diag && home);
    QVERIFY(!home->isEnabled());

    xSimDevice device(product);
    QVERIFY(tOpenLink(*window, device, link));
    QTRY_VERIFY_WITH_TIMEOUT(home->isEnabled(), 15000);
    QVERIFY(diag->exportSettingButton()->isEnabled());
    const xSimDevice::ProductInfo& info = xSimDevice::info(product);
    QTRY_COMPARE_WITH_TIMEOUT(xZarnDeviceInfo::productType(), info.productType, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(window->progressDialog()->isHidden(), 30000);

    // The device's own identifier is no number: no MMSI, but an AtoN
    // station's own (the one it transmits as). A numeric identifier is one.
    if (classB)
        QCOMPARE(homeValue(home, H::Pair_Mmsi), QString());
    else
        QTRY_COMPARE(homeValue(home, H::Pair_Mmsi), QStringLiteral("992501234"));
    // The device holds the own-ship data it reports below: the version reply
    // makes the agent read the settings again, and whenever that read's
    // answers arrive (before or after the device's own report) they say the
    // same.
    const QByteArray ssd = "$AISSD,CALL9,SEA DOG,10,20,3,4,1,AI";
    const QByteArray vsd = "$AIVSD,52,5.2,12,HARBOUR,123000,07,12,5,1";
    if (classB) {
        device.setOwnShipSentence(ssd);
        device.setOwnShipSentence(vsd);
    }
    device.sendSentence(sentence(QByteArray("$AIVER,1,1,") + info.deviceType + ",ZRN,211000042,SN2401-0042," +
                                 info.modelCode + "," + info.softwareRevision + "," + info.hardwareRevision + ",0"));
    QTRY_COMPARE(homeValue(home, H::Pair_Mmsi), QStringLiteral("211000042"));
    QCOMPARE(xData_AisClassB::mmsi(), 211000042u);
    QTRY_COMPARE(diag->serialNumber()->text(), QStringLiteral("SN2401-0042"));

    if (classB) {
        QTRY_VERIFY(home->pair(H::Pair_ShipName)->isVisibleTo(home));
        QVERIFY(!home->pair(H::Pair_AtoNName)->isVisibleTo(home));
        device.sendSentence(ssd);
        device.sendSentence(vsd);
        QTRY_COMPARE(homeValue(home, H::Pair_ShipName), QStringLiteral("SEA DOG"));
        QTRY_COMPARE(homeValue(home, H::Pair_CallSign), QStringLiteral("CALL9"));
        QTRY_COMPARE(homeValue(home, H::Pair_VesselType), QStringLiteral("52 = Tug"));
    } else {
        QTRY_VERIFY(home->pair(H::Pair_AtoNName)->isVisibleTo(home));
        QVERIFY(!home->pair(H::Pair_ShipName)->isVisibleTo(home));
        QTRY_COMPARE(homeValue(home, H::Pair_AtoNName), QStringLiteral("SIM LIGHT"));
    }

    // Diagnostics, selected: the scene's received and own messages on A and B.
    window->handleMsg(xMsg::Switch_Current_Tab_Diagnostic, QVariant());
    QTRY_VERIFY(diag->isCurrentWidget());
    device.sendAisTraffic();
    QTRY_COMPARE_WITH_TIMEOUT(counts(diag), QStringLiteral("1 1 1 1"), 10000);
    device.sendAlarm(7, true, "Direct synchronisation");
    QTRY_COMPARE(diag->alarmRow(7)->condition(), 'A');

    // The settings import: the agent replays the file as received lines, but
    // never another device's identity.
    const QString file = m_Dir.filePath(QStringLiteral("import-%1.txt").arg(QTest::currentDataTag()));
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(sentence("$AIVER,1,1,AI,OTHER,999999999,SN-OTHER,X,9.9,A,0"));
        f.write(sentence("$AIALR,123519.00,004,A,V,Rx Channel 2"));
    }
    {
        xModalAnswers modal;
        modal.m_Paths = QStringList{file};
        QTest::mouseClick(diag->importSettingButton(), Qt::LeftButton);
        QVERIFY(modal.m_Boxes.isEmpty());
    }
    QTRY_COMPARE(diag->alarmRow(4)->condition(), 'A');
    QTest::qWait(100); // the Home page takes its messages from an inbox of its own, not ordered behind this page's
    QCOMPARE(xData_NmeaCommon::FtmVER().m_UniqueIdentifier, std::string("211000042"));
    QCOMPARE(homeValue(home, H::Pair_Mmsi), QStringLiteral("211000042"));

    // The end of the link.
    emit window->signal_Msg(xMsg::Session_Close, QVariant());
    QTRY_VERIFY(!C::isSessionConnected());
    QTRY_VERIFY(!home->isEnabled());
    for (int i = 0; i < H::PairCount; ++i)
        QCOMPARE(homeValue(home, i), QString());
    QVERIFY(!diag->exportSettingButton()->isEnabled());
    QTRY_COMPARE(counts(diag), QStringLiteral("0 0 0 0")); // nothing of the ended link stays
}

QTEST_MAIN(tst_MainWindowMonitor)
#include "tst_MainWindowMonitor.moc"
