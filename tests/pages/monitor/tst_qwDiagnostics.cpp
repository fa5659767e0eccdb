// The Diagnostics page on its own: counting and the tick, the latched system
// check, the alarm rows, what each app type shows, the buttons that follow the
// session, the diagnosis report, the settings export and the settings import
// through the answered modal seams (support/xModalAnswers.h).

#include "core/xLinkEnd.h"
#include "pages/monitor/qwDiagnostics.h"

#include "tstLampSet.h"
#include "tstSentence.h"

#include "core/qZarnData.h"
#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "device/xData_GNSS.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"
#include "nmea/xNmea0183_Formatters.h"
#include "pages/monitor/qwAlarmStatus.h"
#include "pages/monitor/qwGrpNMEA0183_VER.h"
#include "pages/monitor/qwGrpStatus.h"
#include "pages/traffic/qwTextLog.h"
#include "support/xModalAnswers.h"
#include "widgets/base/qwLabelSwitchButton.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/qwLabelStatus.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqMyTabBar.h"
#include "widgets/views/xqTabWidget.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

using C = xZarnAppConfig;

// Routes a sentence by a plain substring test: "$AIVER,..." or "$AIALR,..." goes to the common
// store, everything else, such as "$GPRMC,...", to the GNSS store. The test covers the whole body,
// so a GNSS sentence with "VER" or "ALR" in a field would land in the wrong store. Both stores are
// static and outlive the page. Feeding tells the page nothing; a VER or ALR still has to be
// announced through handleMsg.
void feed(const char* body)
{
    const QByteArray b(body);
    const int type = (b.contains("VER") || b.contains("ALR")) ? xNmeaFmt::DT_Common : xNmeaFmt::DT_Gnss;
    const auto f = tstSentence::fieldsOf(body, type);
    if (type == xNmeaFmt::DT_Gnss)
        xData_GNSS::updateByNmea0183(f);
    else
        xData_NmeaCommon::updateByNmea0183(f);
}

// 'R' received, 'T' transmitted, anything else neither; then the channel.
QVariant packet(char direction, char channel)
{
    qZarnData d;
    if (direction == 'R')
        d.m_AisMsgPacket.setRxMsg();
    else if (direction == 'T')
        d.m_AisMsgPacket.setTxMsg();
    // A channel of '\0' stands for a packet without one, which the page must not count.
    d.m_AisMsgPacket.m_Channel = channel;
    // The payload is the same for every packet, so only direction and channel can make a
    // difference between test rows.
    d.m_AisMsgPacket.m_EncapData = "13aDp<PP000IwSlN?Wm@0?wN2<1T";
    return QVariant::fromValue(d);
}

// The four counters as the count table, the elapsed labels and the group show them.
QString shownCounts(const qwDiagnostics& page)
{
    // The index runs Rx A, Rx B, Tx A, Tx B: two packets received on B read "0 2 0 0 | 0 2 0 0".
    // Both label sets are read, so a tick that updates only one of them shows up as two different
    // halves.
    QStringList table, group;
    for (int i = 0; i < xDiagCounters::CounterCount; ++i) {
        table << page.tableCount(i)->text();
        group << page.statisticValue(i)->text();
    }
    return table.join(' ') + " | " + group.join(' ');
}

// MMSI, power, fix, received, transmitted as lit on the page.
QString lamps(const qwDiagnostics& page)
{
    std::array<bool, xSystemCheck::LampCount> lit{};
    for (int i = 0; i < xSystemCheck::LampCount; ++i) {
        // On is a tick on green, off a cross on red: look at the face above the mark.
        const QImage shown = page.checkLamp(i)->lamp()->pixmap(Qt::ReturnByValue).toImage();
        // Samples the middle column a fifth of the way down, for example row 8 of a 40 pixel high
        // image. Width and height come from the image itself, so the spot stays the same on a
        // scaled display.
        const QColor face = shown.pixelColor(shown.width() / 2, shown.height() / 5);
        // Strictly greener than red counts as lit, so a neutral grey face reads as off.
        lit[size_t(i)] = face.green() > face.red();
    }
    // A lit lamp gives its letter and a dark one a dot, so only the third letter's neighbour "R"
    // lit reads "...R.".
    return lampSetText(lit, "MPFRT");
}

// Both steps are needed: the tick checks the global session flag, while the message enables the
// session's buttons and starts the page's timer. The flag goes first so that it already holds when
// the page handles the message.
void connectPage(qwDiagnostics& page)
{
    C::setSessionConnected(true);
    page.handleMsg(xMsg::Session_Connected, QVariant());
}

// Mirror of connectPage. The message makes the page stop its timer and drop lamps, counts and
// alarm rows, with the flag already false by then.
void disconnectPage(qwDiagnostics& page)
{
    C::setSessionConnected(false);
    page.handleMsg(xMsg::Session_Disconnected, QVariant());
}

// Reads without the Text flag, so CR LF pairs reach the comparison unchanged. A file that cannot
// be opened gives "<missing>", which keeps it apart from an empty one.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Fixed report time: it must come back as 20260102_030405 in the proposed file name and as
// "20260102 03:04:05" inside the report.
const QDateTime kNow(QDate(2026, 1, 2), QTime(3, 4, 5));

} // namespace

// Each test builds its own page, but the configuration, the device data and the NMEA stores are
// static and shared by all of them, which is why init puts them back. Files written to m_Dir also
// stay there for the tests and rows that follow.
class tst_qwDiagnostics : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void countsPerChannel_data();
    void countsPerChannel();
    void counterWrapsTo0();
    void countsGainingDigitsKeepTheirPlace();
    void tickGating_data();
    void tickGating();
    void lampsLatchUntilRefresh();
    void alarmRows();
    void shownByAppType_data();
    void shownByAppType();
    void buttonsFollowTheSession();
    void reportThroughTheDialog();
    void reportFailures();
    void settingsExport_data();
    void settingsExport();
    void settingsImport_data();
    void settingsImport();
    void languageChange();

private:
    // The data logger is the default because it is the type that shows all the groups. The page is
    // returned hidden; a test that clicks or reads the labels has to show it.
    std::unique_ptr<qwDiagnostics> makePage(int appType = C::AppType_ZarnDataLogger);

    // Also the current directory during the run, so relative paths proposed by the page resolve in
    // here. It is removed with the test object.
    QTemporaryDir m_Dir;
    QTemporaryDir m_Home;
};

// Runs once before the first test. A failed check here makes Qt Test skip the test functions, so
// none of them runs without its folders.
void tst_qwDiagnostics::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    QVERIFY(m_Home.isValid());
    QVERIFY(QDir::setCurrent(m_Dir.path()));
    // The report proposes the desktop folder: keep it inside the test.
    qputenv("HOME", m_Home.path().toUtf8());
    // Qt looks for the desktop in user-dirs.dirs under XDG_CONFIG_HOME first. With an inherited
    // value the user's own entry would win over the Desktop folder below HOME that the report test
    // expects.
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DESKTOP_DIR");
}

// Qt Test calls this before each test function and again before each data row, so rows cannot
// inherit a session, product type or alarm from one another.
void tst_qwDiagnostics::init()
{
    C::restoreStartValues();
    C::setSessionConnected(false);
    xLinkEnd::forgetUnit();
    xZarnDeviceInfo::setProductType(0);
    // Each call takes one id from the alarm queue and -1 means it is empty. An id left over would
    // be handed to the next test's first "ALR" message in place of its own.
    while (xData_NmeaCommon::getALRNumber() != -1) {
    }
}

// Runs after a failed test too, so its early return leaves no static state behind.
void tst_qwDiagnostics::cleanup()
{
    init();
}

// The app type is set before the page is constructed, so the constructor already sees the one the
// test asked for.
std::unique_ptr<qwDiagnostics> tst_qwDiagnostics::makePage(int appType)
{
    C::setAppType(C::xZarnAppType(appType));
    auto page = std::make_unique<qwDiagnostics>();
    page->resize(900, 700);
    return page;
}

// --- counting and the tick -----------------------------------------------------

void tst_qwDiagnostics::countsPerChannel_data()
{
    // One message id serves the whole row, whatever packets it carries.
    QTest::addColumn<int>("msg");
    QTest::addColumn<QString>("packets"); // direction and channel per packet
    QTest::addColumn<QString>("shown");
    // The direction flag inside the packet decides the counter, not the message id: "all-four"
    // sends its transmitted packets under the Rx message and still expects them in the Tx columns.
    const int rx = xMsg::Update_RxAisMsgLog, tx = xMsg::Update_TxAisMsgLog;
    QTest::newRow("rx-a") << rx << "RA" << "1 0 0 0 | 1 0 0 0";
    QTest::newRow("rx-b-twice") << rx << "RBRB" << "0 2 0 0 | 0 2 0 0";
    QTest::newRow("tx-a") << tx << "TA" << "0 0 1 0 | 0 0 1 0";
    QTest::newRow("tx-b") << tx << "TB" << "0 0 0 1 | 0 0 0 1";
    QTest::newRow("all-four") << rx << "RARBTATB" << "1 1 1 1 | 1 1 1 1";
    QTest::newRow("no-channel-not-counted") << rx << "R-T-" << "0 0 0 0 | 0 0 0 0";
    QTest::newRow("other-channel-not-counted") << rx << "RCT1" << "0 0 0 0 | 0 0 0 0";
    QTest::newRow("neither-direction-not-counted") << tx << "-A-B" << "0 0 0 0 | 0 0 0 0";
}

// The labels change on the tick, not on the packet, so handle_Timeout has to run before they are
// read. The tick in turn needs the session open and the page current.
void tst_qwDiagnostics::countsPerChannel()
{
    QFETCH(int, msg);
    QFETCH(QString, packets);
    QFETCH(QString, shown);
    auto page = makePage();
    page->show();
    connectPage(*page);
    page->setCurrentWidget(true);
    // Takes two characters per packet: "RBRB" gives R on B at i = 0 and again at i = 2. The bound
    // i + 1 < size leaves out an unpaired last character. A '-' channel is passed as '\0', and a
    // '-' direction sets neither flag in packet().
    for (int i = 0; i + 1 < packets.size(); i += 2)
        page->handleMsg(msg, packet(packets[i].toLatin1(), packets[i + 1] == '-' ? '\0' : packets[i + 1].toLatin1()));
    page->handle_Timeout();
    QCOMPARE(shownCounts(*page), shown);
}

// The counters are quint16, so the packet after 65535 brings the value to 0. The labels must then
// show "0" rather than keep the old text.
void tst_qwDiagnostics::counterWrapsTo0()
{
    auto page = makePage();
    page->show();
    connectPage(*page);
    page->setCurrentWidget(true);
    const QVariant rxA = packet('R', 'A');
    // Sends 65535 packets with no tick between them; the tick afterwards shows the total in one
    // step.
    for (int i = 0; i < 65535; ++i)
        page->handleMsg(xMsg::Update_RxAisMsgLog, rxA);
    page->handle_Timeout();
    QCOMPARE(page->tableCount(xDiagCounters::Rx_A)->text(), QStringLiteral("65535"));
    page->handleMsg(xMsg::Update_RxAisMsgLog, rxA);
    page->handle_Timeout();
    QCOMPARE(page->tableCount(xDiagCounters::Rx_A)->text(), QStringLiteral("0"));
    QCOMPARE(page->statisticValue(xDiagCounters::Rx_A)->text(), QStringLiteral("0"));
}

// A count that gains a digit between two layouts is neither cut nor moves
// what is beside it: the labels hold the widest count from the start.
void tst_qwDiagnostics::countsGainingDigitsKeepTheirPlace()
{
    auto page = makePage();
    page->resize(1000, 700);
    page->show();
    // Geometry is only meaningful once the window is really on screen, as the layout may not have
    // run before.
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    connectPage(*page);
    page->setCurrentWidget(true);
    // Layout requests are posted, not run at once. Delivering them here makes the rectangles taken
    // next the settled ones; otherwise the later comparison could fail on the first layout alone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QList<QLabel*> labels{page->tableCount(xDiagCounters::Rx_A), page->statisticValue(xDiagCounters::Rx_A)};
    QList<QRect> before;
    for (QLabel* label : labels)
        before << label->geometry();
    const QVariant rxA = packet('R', 'A');
    // Keeps running through all the steps, so going from 9 to 10 sends a single packet and the
    // whole test sends 65535.
    int count = 0;
    // The values sit on both sides of each gained digit, and 65535 is the widest count a quint16
    // can hold.
    for (const int reach : {9, 10, 99, 100, 999, 1000, 9999, 10000, 65535}) {
        for (; count < reach; ++count)
            page->handleMsg(xMsg::Update_RxAisMsgLog, rxA);
        page->handle_Timeout();
        // Checked before the pending layout runs: the label already has its new text but still its
        // old width, so a larger size hint here means digits cut off on screen.
        for (int i = 0; i < labels.size(); ++i)
            QVERIFY2(labels[i]->sizeHint().width() <= before[i].width(),
                     qPrintable(QStringLiteral("%1 needs %2 px of %3")
                                    .arg(labels[i]->text())
                                    .arg(labels[i]->sizeHint().width())
                                    .arg(before[i].width())));
        // Now lets the layout act on the new text. If it moves or widens a label, the geometry no
        // longer matches the one taken at the start.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (int i = 0; i < labels.size(); ++i)
            QCOMPARE(labels[i]->geometry(), before[i]);
    }
}

void tst_qwDiagnostics::tickGating_data()
{
    // The three switches are the tick's conditions. The first row has them all on, and each later
    // row turns exactly one off.
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("current");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("lit");
    QTest::newRow("open-current-visible") << true << true << true << "1 0 0 0 | 1 0 0 0" << "...R.";
    QTest::newRow("not-current") << true << false << true << "0 0 0 0 | 0 0 0 0" << ".....";
    QTest::newRow("no-session") << false << true << true << "0 0 0 0 | 0 0 0 0" << ".....";
    // The lamps follow the tick, the labels only a visible page.
    QTest::newRow("hidden") << true << true << false << "0 0 0 0 | 0 0 0 0" << "...R.";
}

// The tick is called directly, so the result does not depend on the timer's interval.
void tst_qwDiagnostics::tickGating()
{
    QFETCH(bool, connected);
    QFETCH(bool, current);
    QFETCH(bool, visible);
    QFETCH(QString, shown);
    QFETCH(QString, lit);
    auto page = makePage();
    page->setVisible(visible);
    connectPage(*page);
    // Overrides the flag connectPage has just set. The page gets the connect message in every row,
    // so "no-session" differs from the others by the global flag alone.
    C::setSessionConnected(connected);
    page->setCurrentWidget(current);
    page->handleMsg(xMsg::Update_RxAisMsgLog, packet('R', 'A'));
    page->handle_Timeout();
    QCOMPARE(shownCounts(*page), shown);
    QCOMPARE(lamps(*page), lit);
    QCOMPARE(page->counters().value(xDiagCounters::Rx_A), quint16(1)); // counted whatever the tick does
}

// Lit lamps stay lit while the link lasts when their conditions go (the fix
// lost, the identity gone) until the page refresh; a lost link takes the
// lamps and the counts at once, on the page in sight.
void tst_qwDiagnostics::lampsLatchUntilRefresh()
{
    auto page = makePage();
    page->show();
    // Brings all five lamps on from any state, and is used again after the refresh. VER is
    // announced with a message, while the GNSS sentences are only put in the store, where the tick
    // has to find them. One packet received on B and one transmitted on A give the counts "0 1 1
    // 0".
    const auto lightAll = [&] {
        connectPage(*page);
        page->setCurrentWidget(true);
        xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_Velko);
        feed("$AIVER,1,1,AI,ZRN,412345678,SN-9,K765,1.2.3,A,0");
        page->handleMsg(xMsg::Update_Nmea0183_Formatter, QStringLiteral("VER"));
        feed("$GPRMC,123519.00,A,2502.1234,N,12130.5678,E,000.5,054.7,191124,,,A");
        feed("$GPGSA,A,3,03,08,,,,,,,,,,,1.50,0.90,1.20");
        feed("$GPGSV,1,1,02,03,40,100,30,08,30,010,35");
        page->handleMsg(xMsg::Update_RxAisMsgLog, packet('R', 'B'));
        page->handleMsg(xMsg::Update_TxAisMsgLog, packet('T', 'A'));
        page->handle_Timeout();
    };
    lightAll();
    QCOMPARE(lamps(*page), QStringLiteral("MPFRT"));
    QCOMPARE(shownCounts(*page), QStringLiteral("0 1 1 0 | 0 1 1 0"));
    QCOMPARE(page->serialNumber()->text(), QStringLiteral("SN-9"));
    QCOMPARE(page->firmwareVersion()->text(), QStringLiteral("1.2.3"));

    // The receiver reports the fix gone.
    feed("$GPRMC,123520.00,V,,,,,,,191124,,,N");
    feed("$GPGSA,A,1,,,,,,,,,,,,,,,");
    feed("$GPGSV,1,1,01,03,40,100,");
    // Makes sure the store itself reports no fix. Otherwise the lamp could stay lit simply because
    // the sentences were not taken, and the latch would not be tested.
    QCOMPARE(xData_GNSS::fixMode(), 1);
    xZarnDeviceInfo::setProductType(0);
    feed("$AIVER,1,1,AI,ZRN,000000000,SN-9,K765,1.2.3,A,0");
    // This tick sees the lost fix, product type 0 and an all-zero MMSI, and must not switch off a
    // lamp.
    page->handle_Timeout();
    QCOMPARE(lamps(*page), QStringLiteral("MPFRT"));

    // The refresh clears the lamps right away, without waiting for a tick.
    QTest::mouseClick(page->pageRefreshButton(), Qt::LeftButton);
    QCOMPARE(lamps(*page), QStringLiteral("....."));
    // A tick lights only what holds now. R and T stay dark as well, so packets from before the
    // refresh no longer light them.
    page->handle_Timeout();
    QCOMPARE(lamps(*page), QStringLiteral("....."));

    lightAll();
    QCOMPARE(lamps(*page), QStringLiteral("MPFRT"));
    // No tick follows: the disconnect itself has to clear lamps and labels, as the timer stops
    // with the session and nothing would repaint them later.
    disconnectPage(*page);
    QCOMPARE(lamps(*page), QStringLiteral("....."));
    QCOMPARE(shownCounts(*page), QStringLiteral("0 0 0 0 | 0 0 0 0"));
}

void tst_qwDiagnostics::alarmRows()
{
    auto page = makePage();
    // The supervised ids. Id 5 is not among them, so alarmRow(5) gives a null pointer.
    const QList<int> ids{1, 2, 3, 4, 7};
    // One character per row in the order of ids, not of arrival: 'x' before any report, otherwise
    // the condition letter from the ALR sentence.
    const auto conditions = [&] {
        QString out;
        for (int id : ids)
            out += QLatin1Char(page->alarmRow(id)->condition());
        return out;
    };
    QCOMPARE(conditions(), QStringLiteral("xxxxx"));
    QCOMPARE(page->alarmRow(7)->description(), QStringLiteral("Direct synchronisation"));
    QCOMPARE(page->alarmRow(5), nullptr);

    // One announcement takes one id from the queue; unsupervised ids are dropped.
    feed("$AIALR,123519.00,007,A,V,Direct synchronisation");
    feed("$AIALR,123520.00,005,A,V,Other alarm");
    feed("$AIALR,123521.00,001,V,V,Tx status");
    // Three announcements for three queued ids. The order is 7, 5, 1: 7 sets the last character to
    // A, 5 has no row and changes nothing, 1 sets the first to V, giving "VxxxA". With fewer calls
    // the id 1 would stay queued.
    for (int i = 0; i < 3; ++i)
        page->handleMsg(xMsg::Update_Nmea0183_Formatter, QStringLiteral("ALR"));
    QCOMPARE(conditions(), QStringLiteral("VxxxA"));
    page->handleMsg(xMsg::Update_Nmea0183_Formatter, QStringLiteral("alr"));
    page->handleMsg(xMsg::Update_Nmea0183_Formatter, QStringLiteral("ALR")); // empty queue
    // With nothing queued, an announcement must leave the rows as they are and not reset them.
    QCOMPARE(conditions(), QStringLiteral("VxxxA"));

    // The next link may be another device: no row keeps what the last one reported.
    disconnectPage(*page);
    connectPage(*page);
    QCOMPARE(conditions(), QStringLiteral("xxxxx"));
    feed("$AIALR,123522.00,002,A,V,Antenna VSWR");
    page->handleMsg(xMsg::Update_Nmea0183_Formatter, QStringLiteral("ALR"));
    // Only id 2 is set, so the A and V of the earlier link have not come back with the new
    // session.
    QCOMPARE(conditions(), QStringLiteral("xAxxx"));

    page->show();
    QTest::mouseClick(page->alarmRefreshButton(), Qt::LeftButton);
    QCOMPARE(conditions(), QStringLiteral("xxxxx"));
}

void tst_qwDiagnostics::shownByAppType_data()
{
    // "full" is true for the data logger alone; the other three types expect the same reduced
    // page.
    QTest::addColumn<int>("appType");
    QTest::addColumn<bool>("full");
    QTest::newRow("configuration") << int(C::AppType_Configuration) << false;
    QTest::newRow("aton") << int(C::AppType_AtoN) << false;
    QTest::newRow("classb") << int(C::AppType_AisClassB) << false;
    QTest::newRow("datalogger") << int(C::AppType_ZarnDataLogger) << true;
}

void tst_qwDiagnostics::shownByAppType()
{
    QFETCH(int, appType);
    QFETCH(bool, full);
    auto page = makePage(appType);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    // The casts give the list one element type, which the differing pointer classes would not
    // deduce. These groups and the refresh button must be seen for every app type.
    for (QWidget* w : {static_cast<QWidget*>(page->statusGroup()), static_cast<QWidget*>(page->checkGroup()),
                       static_cast<QWidget*>(page->deviceGroup()), static_cast<QWidget*>(page->statisticGroup()),
                       static_cast<QWidget*>(page->pageRefreshButton())})
        QVERIFY(w->isVisible());
    // isVisible is true only if every parent is shown too, so for the data logger these groups
    // must really be on the front tab and not just unhidden. For the other types the tab bar goes
    // with them.
    QCOMPARE(page->identityGroup()->isVisible(), full);
    QCOMPARE(page->tableGroup()->isVisible(), full);
    QCOMPARE(page->alarmGroup()->isVisible(), full);
    QCOMPARE(page->tabs()->tabBar()->isVisible(), full);
    QCOMPARE(page->tabs()->currentIndex(), 0);
    QCOMPARE(page->identityGroup()->moreLabel()->isVisible(), false);
}

void tst_qwDiagnostics::buttonsFollowTheSession()
{
    auto page = makePage();
    // One digit per button in list order. The first three, table refresh and the two exports, need
    // a session; generate, import and the other two refresh buttons do not, hence "0001111"
    // without a link.
    const auto enabled = [&] {
        QString out;
        for (xqPushButton* b : {page->tableRefreshButton(), page->exportSettingButton(), page->exportDiagnosisButton(),
                                page->generateButton(), page->importSettingButton(), page->alarmRefreshButton(),
                                page->pageRefreshButton()})
            out += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return out;
    };
    QCOMPARE(enabled(), QStringLiteral("0001111"));
    QVERIFY(!page->timer().isActive());
    connectPage(*page);
    QCOMPARE(enabled(), QStringLiteral("1111111"));
    QVERIFY(page->timer().isActive());
    disconnectPage(*page);
    QCOMPARE(enabled(), QStringLiteral("0001111"));
    QVERIFY(!page->timer().isActive());

    // "Export Setting" asks the main window for its settings export.
    connectPage(*page);
    page->show();
    // The page does not run this export itself: it sends one signal to its parent, with the
    // message id as first argument and the menu action as second.
    QSignalSpy toParent(page.get(), &xqWidget::signalMsgToParent);
    QTest::mouseClick(page->exportSettingButton(), Qt::LeftButton);
    QCOMPARE(toParent.count(), 1);
    QCOMPARE(toParent.at(0).at(0).toInt(), int(xMsg::MenuAction));
    QCOMPARE(toParent.at(0).at(1).toInt(), int(xMsg::MenuAction_ExportSetting));
}

// --- report ----------------------------------------------------------------------

// "Generate" asks where, proposing the desktop, and writes what
// cfgReportContent gives, with LF line ends; a second report replaces the file.
void tst_qwDiagnostics::reportThroughTheDialog()
{
    auto page = makePage();
    // Besides fixing the file name, this lets the file be compared with a later call of
    // cfgReportContent, which would otherwise carry a newer time.
    page->setReportClock([] { return kNow; });
    page->show();
    connectPage(*page);
    feed("$GPRMC,123519.00,V,,,,,,,191124,,,N"); // a receiver without a position
    // No tick is called in this test, so the "2" and "1" expected in the report must come from the
    // counters and not from the label texts.
    page->handleMsg(xMsg::Update_RxAisMsgLog, packet('R', 'A'));
    page->handleMsg(xMsg::Update_RxAisMsgLog, packet('R', 'A'));
    page->handleMsg(xMsg::Update_TxAisMsgLog, packet('T', 'B'));

    const QString target = m_Dir.filePath("report.txt");
    {
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Longer than the report on purpose: if the file were opened without truncating, a tail of
        // 'z' would remain and break both the comparison and the JSON.
        old.write(QByteArray(20000, 'z'));
    }
    // Has to exist before the click: it answers the file dialog with m_Paths and collects the
    // requests and message boxes, so no real modal dialog stops the test.
    xModalAnswers modal;
    modal.m_Paths = QStringList{target};
    QTest::mouseClick(page->generateButton(), Qt::LeftButton);
    QCOMPARE(modal.m_Requests.size(), 1);
    const xqFileDialog::Request& r = modal.m_Requests.first();
    QCOMPARE(r.kind, xqFileDialog::SaveFile);
    QCOMPARE(r.caption, QStringLiteral("Save Report File"));
    QCOMPARE(r.filter, QStringLiteral("Log Files(*.txt)"));
    // Made of the unit's identifier, here nine zeros as no VER was fed, and the fixed clock.
    QCOMPARE(QFileInfo(r.path).fileName(), QStringLiteral("Diagnostics_000000000_20260102_030405.txt"));
    QCOMPARE(QFileInfo(r.path).absolutePath(), QDir(m_Home.path()).filePath("Desktop"));
    QVERIFY(modal.m_Boxes.isEmpty());

    const QByteArray bytes = fileBytes(target);
    QCOMPARE(QString::fromUtf8(bytes), page->cfgReportContent());
    QVERIFY(!bytes.contains('\r'));
    QVERIFY(bytes.contains('\n'));
    const QJsonObject doc = QJsonDocument::fromJson(bytes).object();
    const QJsonObject os = doc.value("OperatingSystem").toObject();
    QCOMPARE(os.value("Type").toString(), QSysInfo::productType());
    QCOMPARE(os.value("Version").toString(), QSysInfo::productVersion());
    QCOMPARE(os.value("Architecture").toString(), QSysInfo::currentCpuArchitecture());
    const QJsonObject diag = doc.value("Diagnostics").toObject();
    // The counts are written as JSON strings. A number would make toString return an empty string
    // and fail here.
    QCOMPARE(diag.value("RxCountChA").toString(), QStringLiteral("2"));
    QCOMPARE(diag.value("TxCountChB").toString(), QStringLiteral("1"));
    QCOMPARE(doc.value("AisConfigurationTool").toObject().value("SystemTime").toString(),
             QStringLiteral("20260102 03:04:05"));
    // Before any VER the store's placeholder identifier stands in the report.
    QCOMPARE(doc.value("DeviceVersion").toObject().value("UniqueIdentifier").toString(), QStringLiteral("000000000"));
    QCOMPARE(doc.value("GNSS").toObject().value("Latitude").toString(), QStringLiteral("--"));

    // "Export Diagnosis" writes the same report.
    const QString second = m_Dir.filePath("second.txt");
    modal.m_Paths = QStringList{second};
    QTest::mouseClick(page->exportDiagnosisButton(), Qt::LeftButton);
    // Byte for byte the same, which works because the clock is fixed and no packet arrived between
    // the two clicks.
    QCOMPARE(fileBytes(second), bytes);
}

// No session is opened: generating a report has to work without one, up to the file dialog and the
// error box.
void tst_qwDiagnostics::reportFailures()
{
    auto page = makePage();
    page->show();
    // With m_Paths left empty, the dialog is answered as cancelled.
    xModalAnswers modal;

    // Cancelled: nothing written, nothing said.
    QTest::mouseClick(page->generateButton(), Qt::LeftButton);
    QCOMPARE(modal.m_Requests.size(), 1);
    QVERIFY(modal.m_Boxes.isEmpty());

    // A path under a regular file cannot be opened.
    const QString blocker = m_Dir.filePath("blocker");
    {
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // A regular file used as a folder fails to open for every user, whereas a write-protected
    // folder would not stop root.
    modal.m_Paths = QStringList{blocker + "/report.txt"};
    QTest::mouseClick(page->generateButton(), Qt::LeftButton);
    // The list covers both clicks, so exactly one entry also confirms that the cancelled one added
    // none.
    QCOMPARE(modal.m_Boxes, QStringList{QStringLiteral("File open fail")});
    QVERIFY(!QFileInfo::exists(blocker + "/report.txt"));
}

// --- settings export --------------------------------------------------------------

void tst_qwDiagnostics::settingsExport_data()
{
    // displayOn is the log's record switch; flushedBefore tells whether the old line has already
    // moved from the pending text to the shown text when clearLog is called.
    QTest::addColumn<bool>("displayOn");
    QTest::addColumn<bool>("flushedBefore");
    QTest::newRow("recording-off-pending-old-text") << false << false;
    QTest::newRow("recording-off-shown-old-text") << false << true;
    QTest::newRow("recording-on-pending-old-text") << true << false;
}

// The export holds exactly the sentences appended since clearLog, whatever the
// log's display switch and whether its flush ran: nothing older, nothing lost.
void tst_qwDiagnostics::settingsExport()
{
    QFETCH(bool, displayOn);
    QFETCH(bool, flushedBefore);
    auto page = makePage();
    page->show();
    connectPage(*page);
    qwTextLog* log = page->sentenceLog();
    log->recordSwitch()->handel_stateusChange(displayOn); // as the user's switch
    QCOMPARE(log->log().isDisplayOn(), displayOn);
    // The line that must not reach the file. Depending on the row it is still pending or already
    // shown when clearLog comes, so both places have to be emptied.
    log->appendTheString(QStringLiteral("$OLD,line*00\r\n"));
    if (flushedBefore)
        log->handle_TimerUpdateText();

    // Supplies both the MMSI expected in the proposed file name and the content get_VER returns
    // below.
    feed("$AIVER,1,1,AT,ZRN,123456789,SN-77,T573-AIS-AtoN,ATON-2.1.7,B,0");
    page->clearLog();
    const std::vector<std::string> ver = xData_NmeaCommon::get_VER('R');
    page->appendCommands(ver);
    // The second sentence has letters outside ASCII, to show that the text goes through the log
    // and into the file as UTF-8.
    page->appendCommands({"$AIAID,C,1,2*00\r\n", "$PZRN,ÄÖ,1*00\r\n"});

    const QString target = m_Dir.filePath(QStringLiteral("setting-%1.txt").arg(QTest::currentDataTag()));
    // Clears what an earlier run of the row may have left, so the bytes read later come from this
    // export.
    QFile::remove(target);
    xModalAnswers modal;
    // The log's own flush runs while the dialog is open, as a modal loop lets it.
    xqFileDialog::setAnswerer([&](const xqFileDialog::Request& request) {
        log->handle_TimerUpdateText();
        modal.m_Requests << request;
        return target;
    });
    page->exportSetting();
    QCOMPARE(modal.m_Requests.size(), 1);
    // Only the start of the name is compared; the MMSI 123456789 comes from the VER fed above.
    QVERIFY2(QFileInfo(modal.m_Requests.first().path).fileName().startsWith("Setting_123456789_"),
             qPrintable(modal.m_Requests.first().path));
    QCOMPARE(modal.m_Boxes, QStringList{QStringLiteral("Export complete")});

    QByteArray expected;
    for (const std::string& s : ver)
        expected += QByteArray::fromStdString(s);
    expected += "$AIAID,C,1,2*00\r\n";
    expected += QStringLiteral("$PZRN,ÄÖ,1*00\r\n").toUtf8();
    const QByteArray bytes = fileBytes(target);
    // The file opens with a header that ends in an empty line. The first "\r\n\r\n" marks that
    // end, since the leading "\r\n" is followed by text; adding 4 skips it, and the rest must
    // equal the sentences exactly.
    QVERIFY2(bytes.startsWith("\r\nExport record "), bytes.constData());
    // The file gets the lines as the log took them, CR LF ends and all.
    QCOMPARE(bytes.mid(bytes.indexOf("\r\n\r\n") + 4), expected);
    // Guards the comparison above: if get_VER returned nothing, expected would lack the VER line
    // and the file could still match it.
    QVERIFY(expected.startsWith("$AIVER,"));
}

// --- settings import --------------------------------------------------------------

void tst_qwDiagnostics::settingsImport_data()
{
    // Cancel, a missing name and a folder share one outcome: the "File not exist" box and no
    // message to the parent. The folder row shows that a path which merely exists is not enough.
    QTest::addColumn<QString>("answer"); // "" cancel; a name in the test folder
    QTest::addColumn<bool>("exists");
    QTest::newRow("cancel") << "" << false;
    QTest::newRow("missing-file") << "nothing.txt" << false;
    QTest::newRow("a-folder") << "folder" << false;
    QTest::newRow("file") << "settings.txt" << true;
}

void tst_qwDiagnostics::settingsImport()
{
    QFETCH(QString, answer);
    QFETCH(bool, exists);
    // Runs for every row; mkpath also succeeds when the folder is already there.
    QDir(m_Dir.path()).mkpath("folder");
    {
        QFile f(m_Dir.filePath("settings.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The MMSI belongs to another unit, yet the page is expected to pass the file on: at this
        // point it hands over the path alone.
        f.write("$AIVER,1,1,AI,OTHER,999999999,X,Y,Z,A,0\r\n$PZRN,1,2\r\n");
    }
    auto page = makePage();
    page->show();
    QSignalSpy toParent(page.get(), &xqWidget::signalMsgToParent);
    xModalAnswers modal;
    if (!answer.isEmpty())
        modal.m_Paths = QStringList{QDir(m_Dir.path()).filePath(answer)};
    QTest::mouseClick(page->importSettingButton(), Qt::LeftButton);

    QCOMPARE(modal.m_Requests.size(), 1);
    QCOMPARE(modal.m_Requests.first().kind, xqFileDialog::OpenFile);
    QCOMPARE(modal.m_Requests.first().caption, QStringLiteral("Open setting file"));
    QCOMPARE(modal.m_Requests.first().filter, QStringLiteral("Text file(*.txt)"));
    // Before any import the dialog starts in the current directory, written with the platform's
    // own separator.
    QCOMPARE(modal.m_Requests.first().path, QStringLiteral(".") + QDir::separator());
    if (!exists) {
        QCOMPARE(modal.m_Boxes, QStringList{QStringLiteral("File not exist")});
        QCOMPARE(modal.m_Titles, QStringList{QStringLiteral(" ")});
        QCOMPARE(modal.m_Icons, QList<int>{QMessageBox::Information});
        QCOMPARE(toParent.count(), 0);
        return;
    }
    const QString absolute = QFileInfo(m_Dir.filePath(answer)).absoluteFilePath();
    QVERIFY(modal.m_Boxes.isEmpty());
    QCOMPARE(toParent.count(), 1);
    QCOMPARE(toParent.at(0).at(0).toInt(), int(xMsg::ImportSetting));
    // The parent gets an absolute path, so the file can still be found if the current directory
    // changes later.
    QCOMPARE(toParent.at(0).at(1).toString(), absolute);
    // The next dialog starts at the file imported last.
    QTest::mouseClick(page->importSettingButton(), Qt::LeftButton);
    QCOMPARE(modal.m_Requests.last().path, absolute);
}

// Update_Language sets the texts again from the installed translation
// (context "xqLanguist"), the alarm rows' too.
void tst_qwDiagnostics::languageChange()
{
    auto page = makePage();
    // Installing does not hand over ownership, so the translator has to live as long as it is
    // installed. Should a comparison fail and return early, its destructor takes it out of the
    // application.
    QTranslator chinese;
    QVERIFY(chinese.load(QDir(QStringLiteral(ZARN_QM_DIR)).filePath(QStringLiteral("monitor_zh_TW.qm"))));
    QCoreApplication::installTranslator(&chinese);
    // The test relies on this message, not on the installation, to bring the new texts onto the
    // page.
    page->handleMsg(xMsg::Update_Language, QVariant());
    QCOMPARE(page->checkGroup()->title(), QStringLiteral("系統檢查"));
    QCOMPARE(page->alarmRow(1)->descriptionLabel()->text(), QStringLiteral("發射狀態"));
    QCoreApplication::removeTranslator(&chinese);
    // With no translator installed the lookup falls back to the source texts, so the same message
    // brings the English ones back.
    page->handleMsg(xMsg::Update_Language, QVariant());
    QCOMPARE(page->checkGroup()->title(), QStringLiteral("System Check"));
    QCOMPARE(page->alarmRow(1)->descriptionLabel()->text(), QStringLiteral("Tx status"));
}

// Creates the application object before the test object, as widgets cannot exist without it. The
// moc include after it is needed because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(tst_qwDiagnostics)
#include "tst_qwDiagnostics.moc"
