// The Serial Data page in the running window: it comes from the page table
// under id 2, shows what a simulated device streams over a pty or loopback
// TCP, puts its command on the link and shows the reply below the echo; in
// the datalogger the filtered log and the keyword record follow the link.

#include "app/MainWindow.h"
#include "core/qZarnAgent.h"
#include "core/xMsg.h"
#include "pages/monitor/qwDatalog.h"
#include "pages/monitor/qwKeywordRecord.h"
#include "support/xSessionLink.h"
#include "support/xSimDevice.h"
#include "support/xWholeRoad.h"
#include "tWindowKit.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqPlainTextEdit.h"

#include <QTemporaryDir>
#include <QtTest>

// Runs one full console round trip per data row, each app type crossed with each link kind. A row
// builds its own window, sets up the page, connects a simulated device and checks the streamed
// sentences; only when the agent has gone quiet does it send a command and look for the echo and
// reply. Data crosses the link asynchronously, so arrivals are polled with timeouts. The rows
// share just the working directory and the seam.
Q_DECLARE_METATYPE(xSimDevice::Link)

namespace {
using C = xZarnAppConfig;
using P = xPageRegistry;

// Line breaks come back as a bare line feed, so expected texts end in \n although the link carries
// \r\n.
QString shown(qwConsoleLog* log)
{
    return log->logView()->toPlainText();
}
} // namespace

class tst_MainWindowSerialData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void consoleEndToEnd_data();
    void consoleEndToEnd();

private:
    QTemporaryDir m_Dir;
    tSeam m_Seam;
};

void tst_MainWindowSerialData::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    // The agent keeps settings.json in the working directory; this keeps it inside the temporary
    // folder.
    QVERIFY(QDir::setCurrent(m_Dir.path()));
    MainWindow::setSelectionPauseMs(0);
}

void tst_MainWindowSerialData::consoleEndToEnd_data()
{
    QTest::addColumn<int>("appType");
    QTest::addColumn<xSimDevice::Link>("link");
    // The int casts are needed because QTest requires each value to have exactly its column's
    // type.
    QTest::newRow("configuration-pty") << int(C::AppType_Configuration) << xSimDevice::LinkPty;
    QTest::newRow("configuration-tcp") << int(C::AppType_Configuration) << xSimDevice::LinkTcp;
    QTest::newRow("datalogger-pty") << int(C::AppType_ZarnDataLogger) << xSimDevice::LinkPty;
    QTest::newRow("datalogger-tcp") << int(C::AppType_ZarnDataLogger) << xSimDevice::LinkTcp;
}

void tst_MainWindowSerialData::consoleEndToEnd()
{
    QFETCH(int, appType);
    QFETCH(xSimDevice::Link, link);
    const bool datalogger = appType == C::AppType_ZarnDataLogger;

    tStubPages stubs({P::Page_SerialData});
    auto window = tWindow(appType, C::Brand_Default, &m_Seam);
    window->agent()->setIntervals(xWholeRoad::FastIntervals);
    auto* page = qobject_cast<qwDatalog*>(window->page(P::Page_SerialData));
    QVERIFY(page);
    window->show();
    // Unfolded, as the user does: a folded group's controls are disabled.
    page->patternGroup()->setChecked(true);
    page->sendGroup()->setChecked(true);
    page->keywordRecord()->startKeyField(0)->setText(QStringLiteral("$"));
    page->keywordRecord()->endKeyField(0)->setText(QStringLiteral(","));

    xSimDevice device(xSimDevice::K765);
    QVERIFY2(device.start(link), qPrintable(device.errorString()));
    auto* session = new xSessionLink(window->sessionEngine());
    session->setParent(window.get());
    QVERIFY(window->addMessageBox(session));
    device.attach(window->sessionEngine());
    session->open();
    QTRY_VERIFY_WITH_TIMEOUT(C::isSessionConnected(), 15000);

    page->presetButton(xDatalog::Preset_Gnss)->click();
    device.sendGnssFix();
    QTRY_VERIFY_WITH_TIMEOUT(shown(page->rawLog()).contains(QStringLiteral("$GPGSV")), 10000);
    // Checked without a wait, so this relies on RMC reaching the log no later than GSV.
    QVERIFY(shown(page->rawLog()).contains(QStringLiteral("$GPRMC")));
    QVERIFY(page->resultField(0)->text().startsWith(QStringLiteral("$GPRMC")));
    // Compared with the flag, so the configuration app must also leave the sentence out of its
    // filtered log.
    QCOMPARE(shown(page->filterLog()).contains(QStringLiteral("$GPRMC")), datalogger);
    QTRY_VERIFY_WITH_TIMEOUT(!page->keywordRecord()->resultField(xKeywordRecord::Between_0)->text().isEmpty(), 5000);

    // Once the start-up queries are through, the page's command alone.
    QTRY_VERIFY_WITH_TIMEOUT(!window->agent()->isCommandRunning(), 15000);
    // The agent can be idle between two queries; the pause and second check catch one that starts
    // in the gap.
    QTest::qWait(1000);
    QTRY_VERIFY_WITH_TIMEOUT(!window->agent()->isCommandRunning(), 15000);
    device.clearReceived();
    // An earlier version reply left in the log could otherwise satisfy the checks below.
    page->rawLog()->clear();
    page->commandField()->setText(QStringLiteral("$AIAIQ,VER"));
    page->sendButton()->click();
    // The field holds no checksum; sending adds it with the line end. XOR over "AIAIQ,VER": the
    // two AI pairs cancel, then 51^2C^56^45^52 gives 3C in hex.
    QTRY_VERIFY_WITH_TIMEOUT(device.received().contains(QByteArray("$AIAIQ,VER*3C\r\n")), 10000);
    const QString reply = QString::fromLatin1(device.verSentence()).trimmed();
    QTRY_VERIFY_WITH_TIMEOUT(shown(page->rawLog()).contains(reply), 10000);
    const QString text = shown(page->rawLog());
    const QString echo = (datalogger ? QStringLiteral("[Tx__] ") : QString()) + QStringLiteral("$AIAIQ,VER*3C\n");
    QVERIFY2(text.indexOf(echo) >= 0, qPrintable(text));
    QVERIFY(text.indexOf(echo) < text.indexOf(reply));

    emit window->signal_Msg(xMsg::Session_Close, QVariant());
    QTRY_VERIFY_WITH_TIMEOUT(!C::isSessionConnected(), 10000);
    // Destroyed while the device still exists; at scope exit the later-declared device would go
    // first.
    window.reset();
}

QTEST_MAIN(tst_MainWindowSerialData)
#include "tst_MainWindowSerialData.moc"
