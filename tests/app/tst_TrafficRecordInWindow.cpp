// The Tx/Rx count record and its text log inside the running window, in the
// datalogger: a page of the window's registry holds the record adopted on
// its message tree, as the Ship List holds it; the simulated device connects
// through the window's engine, its traffic is counted per direction and
// channel under the filter panel, a minute's row goes to the log's recording
// file, and the export proposes a name with the device's identifier.

#include "app/MainWindow.h"
#include "app/xPageRegistry.h"
#include "core/qZarnAgent.h"
#include "core/xMsg.h"
#include "pages/traffic/qwAisMsgFilter.h"
#include "pages/traffic/qwFileWriter.h"
#include "pages/traffic/qwTextLog.h"
#include "pages/traffic/qwTxRxRecord.h"
#include "pages/traffic/tstLogDir.h"
#include "pages/traffic/tstTxRxRows.h"
#include "support/xModalAnswers.h"
#include "support/xSessionLink.h"
#include "support/xSimDevice.h"
#include "support/xWholeRoad.h"
#include "tWindowKit.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/xqPlainTextEdit.h"

#include <QFileInfo>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

using C = xZarnAppConfig;
using P = xPageRegistry;

const QDateTime kFileTime(QDate(2026, 3, 5), QTime(7, 15, 2));

// The view shows rows with line feeds only.
QString shown(const QString& rows)
{
    return QString(rows).replace("\r\n", "\n");
}

} // namespace

Q_DECLARE_METATYPE(xSimDevice::Link)

class tst_TrafficRecordInWindow : public QObject
{
    Q_OBJECT
private slots:
    void countsRecordsAndExports_data();
    void countsRecordsAndExports();
};

void tst_TrafficRecordInWindow::countsRecordsAndExports_data()
{
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::newRow("pty") << xSimDevice::LinkPty;
    QTest::newRow("tcp") << xSimDevice::LinkTcp;
}

void tst_TrafficRecordInWindow::countsRecordsAndExports()
{
    QFETCH(xSimDevice::Link, link);
    tstLogDir dir; // the agent keeps its settings in the working directory
    xModalAnswers modal;
    MainWindow::setSelectionPauseMs(0);

    // The record's clock, moved by the test.
    qint64 ms = 0;
    QTime time(10, 0, 58);
    qwTxRxRecord* record = nullptr;
    tStubPages stubs;
    P::Override recordPage(P::Page_SerialData, [&](QWidget* parent) -> QWidget* {
        auto* page = new xqWidget(parent);
        record = new qwTxRxRecord(page, xTxRxRecorder::Clock{[&] { return ms; }, [&] { return time; }},
                                  [] { return kFileTime; });
        page->addChildWidget(record);
        (new QVBoxLayout(page))->addWidget(record);
        return page;
    });
    tConfigure(C::AppType_ZarnDataLogger, C::Brand_Default);
    xSimDevice device(xSimDevice::K765); // outlives the window, which ends the link first
    auto window = std::make_unique<MainWindow>(Qt::Window, nullptr);
    window->agent()->setIntervals(xWholeRoad::FastIntervals);
    QVERIFY(record);
    QVERIFY(window->page(P::Page_SerialData)->isAncestorOf(record));
    window->show();
    record->filter()->msgIdList(xAisMsgFilter::xFilter_Deny)->setPlainText("24");

    xSimDevice scene(xSimDevice::K765);
    scene.setTrafficTargets(40);
    const QByteArrayList lines = scene.nextTrafficLines(300);
    const tstTxRxRows::Counts counts = tstTxRxRows::countsOf(lines, 24);

    QVERIFY2(device.start(link), qPrintable(device.errorString()));
    auto* session = new xSessionLink(window->sessionEngine());
    session->setParent(window.get());
    QVERIFY(window->addMessageBox(session));
    device.attach(window->sessionEngine());
    session->open();
    QTRY_VERIFY_WITH_TIMEOUT(C::isSessionConnected(), 15000);
    // The version reply names the device.
    QTRY_COMPARE_WITH_TIMEOUT(QString::fromStdString(xData_NmeaCommon::FtmVER().m_UniqueIdentifier),
                              QString::fromLatin1(xSimDevice::UniqueIdentifier), 15000);

    // Recording to the datalogger's proposed file, in ../LogFile.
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
                 + shown(tstTxRxRows::Header + tstTxRxRows::row(0, "10:00:58", 0, 0, 0, 0, 0, 0) + minuteRow)
                       .toUtf8());

    emit window->signal_Msg(xMsg::Session_Close, QVariant());
    QTRY_VERIFY(!C::isSessionConnected());
    window.reset();
}

QTEST_MAIN(tst_TrafficRecordInWindow)
#include "tst_TrafficRecordInWindow.moc"
