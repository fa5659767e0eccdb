// "Setup before shipping" over stub production tabs: the tab bar laid out
// once above the pages, the tab an identified device brings to the front
// (connection, app type, product type), the product model's updates reaching
// only their tab, "Send Commands" pacing the tab in view at 300 ms with
// progress and refusing a second batch; and, in the engineering window
// reached through its tool row, a K765 bringing its tab to the front and the
// tab's commands reaching the device over a pty and over TCP.

#include "support/xPageLink.h"
#include "tToolPage.h"

#include "core/qZarnAgent.h"
#include "core/xMsg.h"
#include "model/device/xZarnDeviceInfo.h"
#include "tools/engineering/qwProductSetting.h"
#include "tools/engineering/qwProductSetting_K765.h"
#include "tools/engineering/qwProductSetting_T573.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/xqMyTabBar.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "widgets/views/xqTabWidget.h"

#include <QElapsedTimer>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

Q_DECLARE_METATYPE(xSimDevice::Link)

namespace {
using Page = qwProductSetting;

// A production tab that counts its refreshes and holds a command pane.
class tTab : public qwProductTab
{
public:
    using qwProductTab::qwProductTab;
    QTextDocument* getCommands() override { return &m_Doc; }
    void updateDispData() override { ++m_Updates; }
    QTextDocument m_Doc;
    int m_Updates = 0;
};

struct tPage
{
    tTab* t573 = nullptr;
    tTab* k765 = nullptr;
    Page page{nullptr, Page::Tabs{[this](QWidget* p) { return t573 = new tTab(p); },
                                  [this](QWidget* p) { return k765 = new tTab(p); }}};
};
} // namespace

class tst_qwProductSetting : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void frame();
    void tabChoice_data();
    void tabChoice();
    void updatesReachOnlyTheirTab();
    void sendCommandsPaced();
    void deviceBringsItsTab_data();
    void deviceBringsItsTab();

private:
    QTemporaryDir m_Dir;
    QString m_SavedCurrent;
};

void tst_qwProductSetting::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    m_SavedCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_Dir.path()));
    MainWindow::setSelectionPauseMs(0);
}

void tst_qwProductSetting::cleanupTestCase()
{
    QDir::setCurrent(m_SavedCurrent);
}

void tst_qwProductSetting::init()
{
    tConfigure(xZarnAppConfig::AppType_ZarnDataLogger, 0);
}

// Opens on T573; one tab bar, in the column above the pages; without a maker
// each tab is the model's own.
void tst_qwProductSetting::frame()
{
    tPage p;
    Page& page = p.page;
    QCOMPARE(page.objectName(), QStringLiteral("qwProductSetting"));
    QCOMPARE(page.tabWidget()->currentIndex(), int(Page::Tab_T573));
    QCOMPARE(page.tabWidget()->widget(0), p.t573);
    QCOMPARE(page.tabWidget()->widget(1), p.k765);
    page.resize(600, 500);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    int bars = 0;
    for (QTabBar* bar : page.findChildren<QTabBar*>())
        bars += bar->isVisible();
    QCOMPARE(bars, 1);
    QWidget* bar = page.tabWidget()->tabBar();
    QVERIFY(!page.tabWidget()->isAncestorOf(bar));
    QVERIFY(bar->mapTo(&page, QPoint()).y() < page.tabWidget()->mapTo(&page, QPoint()).y());

    Page plain;
    QVERIFY(qobject_cast<qwProductSetting_K765*>(plain.tab(Page::Tab_K765)));
    QVERIFY(qobject_cast<qwProductSetting_T573*>(plain.tab(Page::Tab_T573)));
}

void tst_qwProductSetting::tabChoice_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("appType");
    QTest::addColumn<int>("productType");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("unknown");
    const int t573 = Page::Tab_T573, k765 = Page::Tab_K765, app7 = xZarnAppConfig::AppType_ZarnDataLogger;
    QTest::newRow("k765-to-front") << true << app7 << 3 << t573 << k765 << false;
    QTest::newRow("t57x-to-front") << true << app7 << 2 << k765 << t573 << false;
    QTest::newRow("velko-stays") << true << app7 << 1 << k765 << k765 << false;
    QTest::newRow("r310-stays") << true << app7 << 4 << t573 << t573 << false;
    QTest::newRow("type-5-stays") << true << app7 << 5 << k765 << k765 << false;
    QTest::newRow("type-0-unknown") << true << app7 << 0 << t573 << t573 << true;
    QTest::newRow("type-6-unknown") << true << app7 << 6 << k765 << k765 << true;
    QTest::newRow("type-minus-1-unknown") << true << app7 << -1 << t573 << t573 << true;
    QTest::newRow("closed-link") << false << app7 << 3 << t573 << t573 << false;
    QTest::newRow("other-app-type") << true << 1 << 3 << t573 << t573 << false;
}

void tst_qwProductSetting::tabChoice()
{
    QFETCH(bool, connected);
    QFETCH(int, appType);
    QFETCH(int, productType);
    QFETCH(int, start);
    QFETCH(int, expected);
    QFETCH(bool, unknown);
    tPage p;
    p.page.tabWidget()->setCurrentIndex(start);
    xZarnAppConfig::setAppType(xZarnAppConfig::xZarnAppType(appType));
    xZarnAppConfig::setSessionConnected(connected);
    xZarnDeviceInfo::setProductType(productType);
    if (unknown)
        QTest::ignoreMessage(QtDebugMsg, "unknoe product type");
    emit p.page.signalMsgToChild(xMsg::Update_DeviceInfo, QVariant());
    QCOMPARE(p.page.tabWidget()->currentIndex(), expected);
    xZarnAppConfig::setSessionConnected(false);
}

void tst_qwProductSetting::updatesReachOnlyTheirTab()
{
    tPage p;
    for (int front : {int(Page::Tab_T573), int(Page::Tab_K765)}) {
        p.t573->m_Updates = p.k765->m_Updates = 0;
        p.page.tabWidget()->setCurrentIndex(front);
        emit p.page.signalMsgToChild(xMsg::Update_CorVaneT573, QVariant());
        QCOMPARE(p.t573->m_Updates, 1);
        QCOMPARE(p.k765->m_Updates, 0);
        emit p.page.signalMsgToChild(xMsg::Update_UserData_K765, QVariant());
        emit p.page.signalMsgToChild(xMsg::Update_DeviceInfo, QVariant()); // not connected: nothing
        QCOMPARE(p.t573->m_Updates, 1);
        QCOMPARE(p.k765->m_Updates, 1);
    }
}

// The pane of the tab in view, one non-empty line per 300 ms (never sooner),
// "$" lines without "*" completed; progress start, texts, end, completion;
// a second click while the batch runs sends nothing more.
void tst_qwProductSetting::sendCommandsPaced()
{
    tPage p;
    p.t573->m_Doc.setPlainText(QStringLiteral("$PZRN,T573ONLY"));
    p.k765->m_Doc.setPlainText(QStringLiteral("$PZRN,A,1\n\n$PZRN,B,2*66\nAT+X"));
    p.page.tabWidget()->setCurrentIndex(Page::Tab_K765);
    xPageLink<xqWidget> link(&p.page); // the link writes every line
    QSignalSpy up(&p.page, &xqWidget::signalMsgToParent);
    QSignalSpy complete(&p.page, &xqWidget::signal_SendCommandsComplete);
    QElapsedTimer clock;
    QList<qint64> at;
    connect(&p.page, &xqWidget::signalMsgToParent, &p.page, [&](int msg, const QVariant&) {
        if (msg == xMsg::Send_NMEA0183_Data)
            at << clock.elapsed();
    });
    clock.start();
    p.page.sendButton()->click();
    p.page.sendButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!p.page.isSendingCommands(), 10000);
    QTest::qWait(700); // a second batch would have begun by now

    QStringList lines, texts;
    QList<QList<int>> bars;
    for (const QList<QVariant>& m : up) {
        const int id = m[0].toInt();
        if (id == xMsg::Send_NMEA0183_Data)
            lines << m[1].toString();
        else if (id == xMsg::Update_ProgressBar)
            bars << m[1].value<QList<int>>();
        else if (id == xMsg::Update_ProgressDialogText)
            texts << m[1].toString();
    }
    QCOMPARE(lines, (QStringList{tstSentence::withChecksum(QStringLiteral("$PZRN,A,1")),
                                 QStringLiteral("$PZRN,B,2*66\r\n"), QStringLiteral("AT+X\r\n")}));
    QCOMPARE(bars, (QList<QList<int>>{{0, 0, 0}, {-1, 0, 0}}));
    // A text for each line with more to come, then the text cleared.
    QCOMPARE(texts.size(), 3);
    QVERIFY(texts[0].endsWith(QLatin1String(" (1/3)")) && texts[1].endsWith(QLatin1String(" (2/3)")));
    QVERIFY(texts.last().isEmpty());
    QCOMPARE(complete.size(), 1);
    for (int k = 0; k < at.size(); ++k)
        QVERIFY2(at[k] >= (k + 1) * Page::SendIntervalMs, qPrintable(QString::number(at[k])));
}

void tst_qwProductSetting::deviceBringsItsTab_data()
{
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::newRow("pty") << xSimDevice::LinkPty;
    QTest::newRow("tcp") << xSimDevice::LinkTcp;
}

// The program's own row: a K765 identified brings the K765 tab to the front,
// and, once its production data is read, its pane's lines reach the device in
// order.
void tst_qwProductSetting::deviceBringsItsTab()
{
    QFETCH(xSimDevice::Link, link);
    tStubPages stubs;
    tSeam seam;
    xSimDevice device(xSimDevice::K765);
    tStubTools tools{xToolRegistry::Tool_ProductSetting}; // the other tools are not looked at
    auto window = tWindow(xZarnAppConfig::AppType_ZarnDataLogger, 0, &seam);
    Page* page = tToolPage<Page>(*window, QStringLiteral("Setup before shipping"));
    QVERIFY(page);
    QCOMPARE(page->tabWidget()->currentIndex(), int(Page::Tab_T573));
    QVERIFY(tOpenLink(*window, device, link));
    QTRY_COMPARE_WITH_TIMEOUT(page->tabWidget()->currentIndex(), int(Page::Tab_K765), 15000);
    QCOMPARE(xZarnDeviceInfo::productType(), int(xZarnDeviceInfo::Product_K765));

    auto* tab = qobject_cast<qwProductSetting_K765*>(page->tab(Page::Tab_K765));
    QVERIFY(tab);
    QTRY_COMPARE_WITH_TIMEOUT(tab->rowEdit(qwProductSetting_K765::Row_SerialNumber)->text(),
                              QStringLiteral("K765Y0042"), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(window->progressDialog()->isHidden() && !window->agent()->isCommandRunning(), 15000);
    device.clearReceived();
    tab->commandPane()->setPlainText(QStringLiteral("$PZRN,Q,ONE\n$PZRN,Q,TWO"));
    page->sendButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(tReceived(device, "$PZRN,Q,"),
                              (QStringList{QString::fromLatin1(tstSentence::withChecksum("$PZRN,Q,ONE").trimmed()),
                                           QString::fromLatin1(tstSentence::withChecksum("$PZRN,Q,TWO").trimmed())}),
                              10000);
}

QTEST_MAIN(tst_qwProductSetting)
#include "tst_qwProductSetting.moc"
