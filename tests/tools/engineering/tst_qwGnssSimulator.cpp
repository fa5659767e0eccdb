// The GNSS simulator page: what it shows at start, how its rows read its
// controls, the clock in both modes (on the clock the test moves), the send
// cycle and message 4 as the page hands them over, the fields that hold a
// batch back, the region test; and, in the engineering window reached
// through the tool panel's row, the send cycle against the simulated device
// over a pty and over TCP, on the test's clock and once in real time.

#include "support/xPageLink.h"
#include "support/xWholeRoad.h"
#include "../../app/tWindowKit.h"
#include "tstSentence.h"

#include "app/qwCommand.h"
#include "app/xToolRegistry.h"
#include "core/qDataRouter.h"
#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "core/xqThread.h"
#include "pages/settings/qwRegionSetting.h"
#include "tools/engineering/qwGnssSentence.h"
#include "tools/engineering/qwGnssSimulator.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/views/qwGnssPosition.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqPlainTextEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

#include <functional>

#include <memory>

Q_DECLARE_METATYPE(xSimDevice::Link)

namespace {
using Page = qwGnssSimulator;
using F = xGnssSimValues;

// The clock the page reads; the test moves it.
struct tClock
{
    QDateTime now = QDateTime(QDate(2024, 5, 20), QTime(10, 0, 0), Qt::UTC);
    Page::Clock fn()
    {
        return [this] { return now; };
    }
    void at(int hour, int minute, int second) { now = QDateTime(now.date(), QTime(hour, minute, second), now.timeSpec()); }
};

// Every line the page hands up to send, in order, on a link open meanwhile
// (the feeds switch on only then).
struct tSent
{
    explicit tSent(Page& page)
    {
        xZarnAppConfig::beginSessionLink();
        xZarnAppConfig::setSessionConnected(true);
        m_Link = std::make_unique<xPageLink<xqWidget>>(&page); // the link writes every line
        QObject::connect(&page, &xqWidget::signalMsgToParent, &page, [this](int msg, const QVariant& var) {
            if (msg == xMsg::Send_NMEA0183_Data)
                lines << var.toString();
            else if (msg == xMsg::Update_ProgressDialogText || msg == xMsg::Update_ProgressBar)
                progress << var;
        });
    }
    ~tSent() { xZarnAppConfig::setSessionConnected(false); }
    tSent(const tSent&) = delete;
    tSent& operator=(const tSent&) = delete;
    QStringList starting(const QString& prefix) const
    {
        QStringList out;
        for (const QString& l : lines)
            if (l.startsWith(prefix))
                out << l;
        return out;
    }
    QStringList lines;
    QVariantList progress;
    std::unique_ptr<xPageLink<xqWidget>> m_Link;
};

// The page acts on the clock's new second (its timer is running) and has
// sent all it started.
bool actsAt(Page& page, tClock& clock, int hour, int minute, int second)
{
    clock.at(hour, minute, second);
    const qint64 s = clock.now.toSecsSinceEpoch();
    return QTest::qWaitFor([&] { return page.lastSecond() == s && !page.isSendingCommands(); }, 10000);
}

QString boxes(const Page& page)
{
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(page.yearBox()->value())
        .arg(page.monthBox()->value())
        .arg(page.dayBox()->value())
        .arg(page.hourBox()->value())
        .arg(page.minuteBox()->value())
        .arg(page.secondBox()->value());
}

// The UTC time field of an RMC line ("hhmmss").
QString rmcTime(const QString& line)
{
    return line.section(QLatin1Char(','), 1, 1).left(6);
}

bool checksumValid(const QByteArray& line)
{
    const int star = line.lastIndexOf('*');
    return star > 0 && line.endsWith("\r\n") && tstSentence::withChecksum(line.left(star)) == line;
}

void tickRows(Page& page, std::initializer_list<Page::Row> rows)
{
    for (Page::Row r : rows)
        page.row(r)->setChecked(true);
}

// Unfolds one of the page's groups, as the user does before using it.
void openGroup(Page& page, const QString& title)
{
    for (xqGroupBox* g : page.findChildren<xqGroupBox*>())
        if (g->title() == title)
            g->setChecked(true);
}

void switchOn(QPushButton* button)
{
    if (!button->isChecked())
        button->click();
}
} // namespace

class tst_qwGnssSimulator : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void startState();
    void rowsReadTheirControls_data();
    void rowsReadTheirControls();
    void gettersReadTheirControls_data();
    void gettersReadTheirControls();
    void automaticClockIsUtc_data();
    void automaticClockIsUtc();
    void manualClock_data();
    void manualClock();
    void skippedSecondsAreNotCaughtUp();
    void manualFieldTypedPastItsRangeOutlivesTheTick_data();
    void manualFieldTypedPastItsRangeOutlivesTheTick();
    void nothingWhileTheTimerIsOff();
    void firstActingTickSends();
    void countdownThroughThePage();
    void slowLineIsTold();
    void toggleCheckedSendsAllElevenQuietly();
    void msg04AheadOfTheBatch();
    void msg04HeldForItsMmsiSaysWhy_data();
    void msg04HeldForItsMmsiSaysWhy();
    void fieldErrorHoldsTheBatch_data();
    void fieldErrorHoldsTheBatch();
    void positionBeyondTheEndsHoldsTheFeed_data();
    void positionBeyondTheEndsHoldsTheFeed();
    void regionTest();
    void feedsTheDevice_data();
    void feedsTheDevice();
    void feedEndsWithItsLink_data();
    void feedEndsWithItsLink();
    void feedSwitchedOnAfterTheLinkEnded_data();
    void feedSwitchedOnAfterTheLinkEnded();
    void realTimeThroughTheToolRow();

private:
    QTemporaryDir m_Dir;
    QString m_SavedCurrent;
};

void tst_qwGnssSimulator::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    m_SavedCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_Dir.path())); // the agent writes its settings here
    MainWindow::setSelectionPauseMs(0);
}

void tst_qwGnssSimulator::cleanupTestCase()
{
    QDir::setCurrent(m_SavedCurrent);
}

void tst_qwGnssSimulator::startState()
{
    tClock clock;
    Page page(nullptr, clock.fn());
    QCOMPARE(page.objectName(), QStringLiteral("qwGnssSimulator"));
    QStringList formatters;
    for (int r = 0; r < Page::RowCount; ++r) {
        formatters << page.row(Page::Row(r))->formatter();
        QVERIFY(!page.row(Page::Row(r))->isChecked());
    }
    QCOMPARE(formatters.join(','), QStringLiteral("RMC,VTG,GGA,GSA,GLL,GNS,DTM,GBS,HDG,HDT,THS"));
    QCOMPARE(page.row(Page::RMC)->text(),
             QStringLiteral("$GPRMC,000000.00,A,2535.3020,N,12138.0849,E,12.34,123.4,010100,,,A,S*2D"));
    QCOMPARE(page.row(Page::VTG)->text(), QStringLiteral("$GPVTG,123.4,T,123.4,M,12.34,N,22.8537,K,A*2E"));
    QCOMPARE(page.row(Page::RMC)->line()->cursorPosition(), 0);
    QCOMPARE(page.getAisMsg04_Vdo(), QStringLiteral("!AIVDO,1,1,0,A,401r4QAu0@P00`dk;R>a4g102H00,0*53\r\n"));
    QCOMPARE(page.preview()->toPlainText(), QString());
    QVERIFY(!page.timer()->isActive());
    QVERIFY(!page.enableTimerBox()->isChecked());
    QCOMPARE(page.periodBox()->value(), 1);
    QCOMPARE(page.countdownLabel()->text(), QString());
    QCOMPARE(page.gnssOnButton()->text(), QStringLiteral("GNSS On"));
    QVERIFY(!page.gnssOnButton()->isChecked() && !page.txMsg04Button()->isChecked());
    QCOMPARE(page.mmsiField()->text(), QStringLiteral("002000005"));
    QCOMPARE(page.msg04Line()->text(), QString());
    QCOMPARE(page.minutePerNmField()->text(), QStringLiteral("1.76436"));
    QCOMPARE(page.regionPositionBox()->count(), 10);
    QCOMPARE(page.regionPositionBox()->currentText(), QStringLiteral("Default"));
    QCOMPARE(page.region1()->channelA()->text(), QStringLiteral("2022"));
    QCOMPARE(page.region2()->channelB()->text(), QStringLiteral("2020"));
    QCOMPARE(page.region2()->longitude_NE(), 7200000);
    QCOMPARE(page.positionEditor()->latitude(), Page::DefaultLatitude);
    QCOMPARE(page.positionEditor()->longitude(), Page::DefaultLongitude);
    for (xqSpinBox* box : {page.yearBox(), page.monthBox(), page.dayBox(), page.hourBox(), page.minuteBox(),
                           page.secondBox()})
        QVERIFY(!box->isEnabled());
    QVERIFY(!page.isChanged());
    // Folded: the date and time, the position and the region test.
    const QStringList titles{"UTC Date Time", "GNSS Position Setting", "GNSS setting 2",
                             "Region Test",   "Output sentence",       "AIS Message 04"};
    QStringList open;
    for (xqGroupBox* g : page.findChildren<xqGroupBox*>())
        if (titles.contains(g->title()) && g->isFoldable() && g->isChecked())
            open << g->title();
    open.sort();
    QCOMPARE(open, (QStringList{"AIS Message 04", "GNSS setting 2", "Output sentence"}));

    // "UTC Manually" opens the date and time boxes to typing.
    page.manualBox()->setChecked(true);
    openGroup(page, QStringLiteral("UTC Date Time"));
    QVERIFY(page.hourBox()->isEnabled() && page.yearBox()->isEnabled() && page.timezoneBox()->isEnabled());
}

void tst_qwGnssSimulator::rowsReadTheirControls_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("body");
    const int rmc = Page::RMC, vtg = Page::VTG, gga = Page::GGA, gsa = Page::GSA, gll = Page::GLL, gns = Page::GNS,
              gbs = Page::GBS, hdg = Page::HDG, ths = Page::THS;
    QTest::newRow("talker-none") << "talker" << "" << rmc
                                 << "$RMC,000000.00,A,2535.3020,N,12138.0849,E,12.34,123.4,010100,,,A,S";
    QTest::newRow("talker-one") << "talker" << "G" << hdg << "$GHDG,123.4,,,,";
    // Kept as typed; the batch is held while it shows (fieldErrorHoldsTheBatch).
    QTest::newRow("talker-third-key-kept") << "talker" << "GNX" << ths << "$GNXTHS,123.4,S";
    QTest::newRow("sog-0") << "sog" << "0" << vtg << "$GPVTG,123.4,T,123.4,M,0,N,0,K,A";
    QTest::newRow("sog-102.4") << "sog" << "102.4" << vtg << "$GPVTG,123.4,T,123.4,M,102.4,N,189.645,K,A";
    QTest::newRow("cog") << "cog" << "359.9" << rmc
                         << "$GPRMC,000000.00,A,2535.3020,N,12138.0849,E,12.34,359.9,010100,,,A,S";
    QTest::newRow("fix-2d-second-field-of-gsa")
        << "fix" << "2" << gsa << "$GPGSA,M,2,00,01,02,03,04,05,06,07,08,09,10,11,4.35,3.24,2.91,0";
    QTest::newRow("pdop-vdop") << "pdop" << "9.9" << gsa
                               << "$GPGSA,M,3,00,01,02,03,04,05,06,07,08,09,10,11,9.9,3.24,2.91,0";
    QTest::newRow("hdop-altitude-in-gga") << "altitude" << "-12.5" << gga
                                          << "$GPGGA,000000.00,2535.3020,N,12138.0849,E,1,05,3.24,-12.5,M,17.2,M,,";
    QTest::newRow("nav-V-ends-rmc") << "nav" << "V" << rmc
                                    << "$GPRMC,000000.00,A,2535.3020,N,12138.0849,E,12.34,123.4,010100,,,A,V";
    QTest::newRow("nav-V-gns-keeps-S") << "nav" << "V" << gns
                                       << "$GPGNS,000000.00,2535.3020,N,12138.0849,E,A,14,3.24,52.7,6.5,,,S";
    QTest::newRow("status-V-in-gll") << "status" << "V" << gll << "$GPGLL,2535.3020,N,12138.0849,E,000000.00,V,A";
    QTest::newRow("mode-D-in-vtg") << "mode" << "D" << vtg << "$GPVTG,123.4,T,123.4,M,12.34,N,22.8537,K,D";
    QTest::newRow("errors-in-gbs-unchanged") << "errlon" << "-0.5" << gbs
                                             << "$GPGBS,000000.00,-3.2,-0.5,0.0,0,0.0,0.0,0.0,,";
    QTest::newRow("heading") << "heading" << "7" << hdg << "$GPHDG,7,,,,";
    QTest::newRow("south-west") << "position" << "-600001" << gll
                                << "$GPGLL,0100.0001,S,00100.0001,W,000000.00,A,A";
}

// Each control feeds its fields (the generators themselves are checked on
// their own); edits show at the next rebuild.
void tst_qwGnssSimulator::rowsReadTheirControls()
{
    QFETCH(QString, control);
    QFETCH(QString, value);
    QFETCH(int, row);
    QFETCH(QString, body);
    tClock clock;
    Page page(nullptr, clock.fn());
    const QMap<QString, F::Field> fields{{"talker", F::Talker},   {"sog", F::Sog},           {"cog", F::Cog},
                                         {"pdop", F::Pdop},       {"altitude", F::Altitude}, {"heading", F::Heading},
                                         {"errlon", F::ExpErrorLongitude}};
    const QMap<QString, xqComboBox*> combos{{"fix", page.fixModeBox()},
                                            {"nav", page.navigationalStatusBox()},
                                            {"status", page.statusBox()},
                                            {"mode", page.modeIndicatorBox()}};
    if (fields.contains(control)) {
        page.field(fields[control])->clear();
        QTest::keyClicks(page.field(fields[control]), value);
    } else if (combos.contains(control)) {
        xqComboBox* box = combos[control];
        const int index = control == "fix" ? box->getIndexByValue(value.toInt()) : box->findText(value);
        QVERIFY(index >= 0);
        box->setCurrentIndex(index);
    } else {
        page.setPosition(value.toInt(), value.toInt()); // rebuilds
    }
    page.handleChange();
    QCOMPARE(page.row(Page::Row(row))->text(), tstSentence::withChecksum(body).trimmed());
}

void tst_qwGnssSimulator::gettersReadTheirControls_data()
{
    QTest::addColumn<int>("field"); // -1: a combo box
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("getter");
    QTest::newRow("sog-as-typed") << int(F::Sog) << " 012.50" << "SOG";
    QTest::newRow("cog-as-typed") << int(F::Cog) << "359.90" << "COG";
    QTest::newRow("altitude-negative") << int(F::Altitude) << "-12.5" << "Altitude";
    QTest::newRow("pdop") << int(F::Pdop) << "9.9" << "PDOP";
    QTest::newRow("hdop-empty") << int(F::Hdop) << "" << "HDOP";
    QTest::newRow("vdop") << int(F::Vdop) << "1.05" << "VDOP";
    QTest::newRow("status-V") << -1 << "V" << "Status";
    QTest::newRow("mode-D") << -1 << "D" << "ModeIndicator";
    QTest::newRow("nav-V") << -1 << "V" << "NavigationalStatus";
}

// The page's value getters give the texts and letters its controls hold, as
// the sentences carry them.
void tst_qwGnssSimulator::gettersReadTheirControls()
{
    QFETCH(int, field);
    QFETCH(QString, value);
    QFETCH(QString, getter);
    tClock clock;
    Page page(nullptr, clock.fn());
    const QMap<QString, std::function<QString()>> getters{
        {"SOG", [&] { return page.getSOG(); }},
        {"COG", [&] { return page.getCOG(); }},
        {"Altitude", [&] { return page.getAltitude(); }},
        {"PDOP", [&] { return page.getPDOP(); }},
        {"HDOP", [&] { return page.getHDOP(); }},
        {"VDOP", [&] { return page.getVDOP(); }},
        {"Status", [&] { return page.getStatus(); }},
        {"ModeIndicator", [&] { return page.getModeIndicator(); }},
        {"NavigationalStatus", [&] { return page.getNavigationalStatus(); }},
    };
    const QMap<QString, xqComboBox*> combos{{"Status", page.statusBox()},
                                            {"ModeIndicator", page.modeIndicatorBox()},
                                            {"NavigationalStatus", page.navigationalStatusBox()}};
    if (field >= 0) {
        page.field(F::Field(field))->setText(value);
    } else {
        xqComboBox* box = combos[getter];
        QVERIFY(box->findText(value) >= 0);
        box->setCurrentIndex(box->findText(value));
    }
    QCOMPARE(getters[getter](), value);
}

void tst_qwGnssSimulator::automaticClockIsUtc_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("timezone");
    QTest::addColumn<QString>("utc");
    const auto at = [](int offset) {
        return QDateTime(QDate(2024, 3, 10), QTime(12, 0, 7), QTimeZone(offset));
    };
    QTest::newRow("taipei") << at(8 * 3600) << -8 << "24-3-10 4:0:7";
    QTest::newRow("new-york-day-before") << at(-5 * 3600) << 5 << "24-3-10 17:0:7";
    QTest::newRow("india-half-hour") << at(5 * 3600 + 1800) << -5 << "24-3-10 6:30:7";
    QTest::newRow("utc") << at(0) << 0 << "24-3-10 12:0:7";
    QTest::newRow("kiribati-next-day") << QDateTime(QDate(2024, 3, 10), QTime(3, 0, 7), QTimeZone(14 * 3600)) << -14
                                       << "24-3-9 13:0:7";
}

// "Timezone" starts at minus the PC's offset, so a new page's automatic clock
// shows real UTC; the boxes are overwritten every second.
void tst_qwGnssSimulator::automaticClockIsUtc()
{
    QFETCH(QDateTime, now);
    QFETCH(int, timezone);
    QFETCH(QString, utc);
    tClock clock;
    clock.now = now;
    Page page(nullptr, clock.fn());
    QCOMPARE(page.timezoneBox()->value(), timezone);
    page.handle_Timeout();
    QCOMPARE(boxes(page), utc);
    QVERIFY(page.row(Page::RMC)->text().startsWith("$GPRMC," + now.toUTC().toString("hhmmss") + ".00,"));
    QVERIFY(page.row(Page::RMC)->text().contains("," + now.toUTC().toString("ddMMyy") + ",,,"));
    // Another timezone moves the clock by whole hours.
    page.timezoneBox()->setValue(timezone + 1);
    clock.now = clock.now.addSecs(1);
    page.handle_Timeout();
    QCOMPARE(page.hourBox()->value(), now.toUTC().addSecs(3601).time().hour());
}

void tst_qwGnssSimulator::manualClock_data()
{
    QTest::addColumn<QList<int>>("typed"); // year, month, day, hour, minute, second
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("msg04");
    QTest::newRow("24-00-00-is-the-next-midnight") << QList<int>{24, 5, 20, 24, 0, 0} << "24-5-21 0:0:1"
                                                   << "24-5-21 0:0:2" << "";
    QTest::newRow("31-february-clamped") << QList<int>{1, 2, 31, 12, 0, 0} << "1-2-28 12:0:1" << "1-2-28 12:0:2"
                                         << "";
    QTest::newRow("31-april-clamped-at-midnight") << QList<int>{24, 4, 31, 23, 59, 59} << "24-5-1 0:0:0"
                                                  << "24-5-1 0:0:1" << "";
    QTest::newRow("century-rolls-to-2000")
        << QList<int>{99, 12, 31, 23, 59, 59} << "0-1-1 0:0:0" << "0-1-1 0:0:1"
        << "!AIVDO,1,1,0,A,401r4QAu0@P00`dk;R>a4g102H00,0*53";
}

// Manual mode runs from the typed date and time, one second per acting tick,
// whatever the PC's clock and "Timezone" say; a date that does not exist is
// taken as its month's last day.
void tst_qwGnssSimulator::manualClock()
{
    QFETCH(QList<int>, typed);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, msg04);
    tClock clock;
    Page page(nullptr, clock.fn());
    page.manualBox()->setChecked(true);
    page.timezoneBox()->setValue(7);
    const QList<xqSpinBox*> order{page.yearBox(), page.monthBox(), page.dayBox(),
                                  page.hourBox(), page.minuteBox(), page.secondBox()};
    for (int i = 0; i < order.size(); ++i)
        order[i]->setValue(typed[i]);
    page.handle_Timeout();
    QCOMPARE(boxes(page), first);
    if (!msg04.isEmpty())
        QCOMPARE(page.msg04Line()->text(), msg04);
    page.handle_Timeout(); // the same second of the PC: nothing
    QCOMPARE(boxes(page), first);
    clock.now = clock.now.addSecs(1);
    page.handle_Timeout();
    QCOMPARE(boxes(page), second);
}

void tst_qwGnssSimulator::manualFieldTypedPastItsRangeOutlivesTheTick_data()
{
    QTest::addColumn<int>("field"); // year, month, day, hour, minute, second
    QTest::addColumn<QString>("typed");
    QTest::newRow("month-13") << 1 << "13";
    QTest::newRow("day-32") << 2 << "32";
    QTest::newRow("minute-75") << 4 << "75";
}

// In manual mode a date or time field typed past its range stays as typed,
// refused in sight, while the clock ticks on: the next second does not write
// the clock's value over it.
void tst_qwGnssSimulator::manualFieldTypedPastItsRangeOutlivesTheTick()
{
    QFETCH(int, field);
    QFETCH(QString, typed);
    tClock clock;
    Page page(nullptr, clock.fn());
    page.manualBox()->setChecked(true);
    openGroup(page, QStringLiteral("UTC Date Time"));
    const QList<xqSpinBox*> order{page.yearBox(), page.monthBox(),  page.dayBox(),
                                  page.hourBox(), page.minuteBox(), page.secondBox()};
    xqSpinBox* box = order[field];
    QVERIFY(box->isEnabled());
    box->selectAll();
    QTest::keyClicks(box, typed);
    const QString refusal = box->refusal();
    QVERIFY(!refusal.isEmpty());
    clock.now = clock.now.addSecs(1);
    page.handle_Timeout();
    QCOMPARE(box->cleanText(), typed);
    QCOMPARE(box->refusal(), refusal);
    QCOMPARE(page.secondBox()->value(), 1); // the clock ran on
}

// A GUI thread blocked for seconds does not catch up: the automatic clock
// jumps, the manual one falls behind.
void tst_qwGnssSimulator::skippedSecondsAreNotCaughtUp()
{
    tClock clock;
    Page page(nullptr, clock.fn());
    tSent sent(page);
    tickRows(page, {Page::RMC});
    switchOn(page.gnssOnButton());
    clock.at(10, 0, 5);
    page.handle_Timeout();
    QTRY_VERIFY(!page.isSendingCommands());
    clock.at(10, 0, 9);
    page.handle_Timeout();
    QTRY_VERIFY(!page.isSendingCommands());
    QCOMPARE(sent.lines.size(), 2);
    QCOMPARE(rmcTime(sent.lines[1]), QStringLiteral("100009"));

    page.manualBox()->setChecked(true);
    page.hourBox()->setValue(12);
    clock.at(10, 0, 13);
    page.handle_Timeout();
    QCOMPARE(boxes(page), QStringLiteral("24-5-20 12:0:10"));
}

// With "Enable Timer" off nothing is sent, whatever else is on.
void tst_qwGnssSimulator::nothingWhileTheTimerIsOff()
{
    tClock clock;
    Page page(nullptr, clock.fn());
    tSent sent(page);
    tickRows(page, {Page::RMC, Page::GGA});
    switchOn(page.gnssOnButton());
    switchOn(page.txMsg04Button());
    QCOMPARE(page.gnssOnButton()->text(), QStringLiteral("GNSS Off"));
    QVERIFY(!page.timer()->isActive()); // all that would send: idle, nothing can come
    QCOMPARE(page.lastSecond(), qint64(-1));
    QCOMPARE(sent.lines, QStringList());
    QCOMPARE(page.countdownLabel()->text(), QString());

    // Switched on and off again: it stops.
    page.enableTimerBox()->setChecked(true);
    QVERIFY(actsAt(page, clock, 10, 0, 20));
    const int before = sent.lines.size();
    QCOMPARE(before, 3); // message 4 and the two rows
    page.enableTimerBox()->setChecked(false);
    QVERIFY(!page.timer()->isActive()); // nothing can come
    QCOMPARE(sent.lines.size(), before);
}

// The first acting tick after "GNSS On" sends the ticked rows, in row order;
// with the period at 1 every acting tick does, and the label shows " 1".
void tst_qwGnssSimulator::firstActingTickSends()
{
    tClock clock;
    Page page(nullptr, clock.fn());
    tSent sent(page);
    tickRows(page, {Page::GGA, Page::RMC});
    page.enableTimerBox()->setChecked(true);
    QVERIFY(actsAt(page, clock, 10, 0, 4));
    QCOMPARE(sent.lines, QStringList()); // "GNSS On" is off
    QCOMPARE(page.countdownLabel()->text(), QString());
    page.gnssOnButton()->click();
    QCOMPARE(page.gnssOnButton()->text(), QStringLiteral("GNSS Off"));
    for (int s : {5, 6, 7}) {
        QVERIFY(actsAt(page, clock, 10, 0, s));
        QCOMPARE(page.countdownLabel()->text(), QStringLiteral(" 1"));
    }
    QCOMPARE(sent.lines.size(), 6);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(sent.lines[2 * i].startsWith("$GPRMC,10000" + QString::number(5 + i) + ".00,"));
        QVERIFY(sent.lines[2 * i + 1].startsWith("$GPGGA,10000" + QString::number(5 + i) + ".00,"));
        QVERIFY(checksumValid(sent.lines[2 * i].toLatin1()));
    }
    page.gnssOnButton()->click();
    QCOMPARE(page.gnssOnButton()->text(), QStringLiteral("GNSS On"));
    QVERIFY(actsAt(page, clock, 10, 0, 8));
    QCOMPARE(sent.lines.size(), 6);
}

// Off and on again continues the countdown; a new period counts from the
// next reload.
void tst_qwGnssSimulator::countdownThroughThePage()
{
    tClock clock;
    Page page(nullptr, clock.fn());
    tSent sent(page);
    tickRows(page, {Page::HDT});
    page.periodBox()->setValue(3);
    page.enableTimerBox()->setChecked(true);
    page.gnssOnButton()->click();
    QString labels;
    QList<int> batches;
    const auto step = [&](int s) {
        if (!actsAt(page, clock, 10, 1, s))
            return false;
        labels += page.countdownLabel()->text() + '|';
        batches << sent.lines.size();
        return true;
    };
    QVERIFY(step(0)); // sends, 3
    QVERIFY(step(1)); // 2
    page.gnssOnButton()->click();
    QVERIFY(step(2)); // off: kept
    QVERIFY(step(3));
    page.gnssOnButton()->click();
    QVERIFY(step(4)); // 1
    page.periodBox()->setValue(5);
    QVERIFY(step(5)); // sends, reloaded with 5
    QVERIFY(step(6)); // 4
    QCOMPARE(labels, QStringLiteral(" 3| 2| 2| 2| 1| 5| 4|"));
    QCOMPARE(batches, (QList<int>{1, 1, 1, 1, 1, 2, 2}));
}

// A period's sentences that take longer than the period (a slow line): a
// batch that falls due while the last one is still going out is skipped, and
// the page says so, then how often the sentences actually go out; once a
// batch goes on time again, the note goes.
void tst_qwGnssSimulator::slowLineIsTold()
{
    tClock clock;
    Page page(nullptr, clock.fn());
    tSent sent(page);
    tickRows(page, {Page::RMC, Page::GGA});
    page.enableTimerBox()->setChecked(true);
    page.gnssOnButton()->click();
    const auto at = [&](int second) {
        clock.at(10, 2, second);
        const qint64 s = clock.now.toSecsSinceEpoch();
        return QTest::qWaitFor([&] { return page.lastSecond() == s; }, 10000);
    };
    sent.m_Link->setAnswering(false); // the line does not carry the first sentence yet
    QVERIFY(at(0));
    QTRY_COMPARE(sent.lines.size(), 1);
    QVERIFY(page.paceNote()->text().isEmpty());
    QVERIFY(at(1));
    QCOMPARE(page.paceNote()->text(), QStringLiteral("Skipped: the sentences of the last period are still going out"));
    QVERIFY(at(2));
    QCOMPARE(sent.lines.size(), 1);
    page.cancelCommands(); // the slow batch ends
    QVERIFY(!page.isSendingCommands());
    sent.m_Link->setAnswering(true);
    QVERIFY(at(3));
    QCOMPARE(page.paceNote()->text(),
             QStringLiteral("The sentences of one period take longer than 1 s: they go out every 3 s"));
    QTRY_VERIFY(!page.isSendingCommands());
    QVERIFY(at(4));
    QVERIFY(page.paceNote()->text().isEmpty());
    QTRY_COMPARE(sent.lines.size(), 5);
}

// "Toggle checked" ticks every row (from the next rebuild on); the eleven
// lines go at 50 ms, in row order, without the progress dialog.
void tst_qwGnssSimulator::toggleCheckedSendsAllElevenQuietly()
{
    tClock clock;
    Page page(nullptr, clock.fn());
    tSent sent(page);
    page.gnssOnButton()->click();
    page.enableTimerBox()->setChecked(true);
    page.toggleCheckedButton()->click();
    for (int r = 0; r < Page::RowCount; ++r)
        QVERIFY(page.row(Page::Row(r))->isChecked());
    QVERIFY(actsAt(page, clock, 10, 2, 0));
    QStringList formatters;
    for (const QString& line : sent.lines)
        formatters << line.mid(3, 3);
    QCOMPARE(formatters.join(','), QStringLiteral("RMC,VTG,GGA,GSA,GLL,GNS,DTM,GBS,HDG,HDT,THS"));
    QCOMPARE(page.preview()->blockCount(), 11);
    QCOMPARE(sent.progress, QVariantList{QString()}); // only the closing empty text
    page.toggleCheckedButton()->click();
    QVERIFY(!page.row(Page::THS)->isChecked());
    QVERIFY(actsAt(page, clock, 10, 2, 1));
    QCOMPARE(sent.lines.size(), 11);
}

// Message 4 leaves at the simulated seconds 0, 10, ... ahead of that second's
// batch, whether or not "GNSS On" is on.
void tst_qwGnssSimulator::msg04AheadOfTheBatch()
{
    tClock clock;
    Page page(nullptr, clock.fn());
    tSent sent(page);
    tickRows(page, {Page::RMC});
    switchOn(page.txMsg04Button());
    page.enableTimerBox()->setChecked(true);
    QVERIFY(actsAt(page, clock, 10, 0, 9));
    QCOMPARE(sent.lines, QStringList());
    QVERIFY(page.msg04Line()->text().startsWith("!AIVDO,1,1,337.5,A,"));
    QVERIFY(actsAt(page, clock, 10, 0, 10));
    QCOMPARE(sent.lines.size(), 1);
    QCOMPARE(sent.lines[0], page.msg04Line()->text() + "\r\n");
    QVERIFY(sent.lines[0].startsWith("!AIVDO,1,1,375,A,"));
    QVERIFY(checksumValid(sent.lines[0].toLatin1()));

    switchOn(page.gnssOnButton());
    for (int s = 11; s <= 20; ++s)
        QVERIFY(actsAt(page, clock, 10, 0, s));
    const QStringList vdo = sent.starting("!AIVDO");
    QCOMPARE(vdo.size(), 2);
    QVERIFY(vdo[1].startsWith("!AIVDO,1,1,750,A,"));
    // At second 20: message 4, then that second's RMC.
    QCOMPARE(sent.lines.size(), 12);
    QCOMPARE(sent.lines[10], vdo[1]);
    QVERIFY(sent.lines[11].startsWith("$GPRMC,100020.00,"));
    // The MMSI field feeds it.
    page.mmsiField()->setText(QStringLiteral("123456789"));
    QVERIFY(actsAt(page, clock, 10, 0, 30));
    QVERIFY(sent.starting("!AIVDO").last() != vdo[1]);
    QVERIFY(sent.starting("!AIVDO").last().startsWith("!AIVDO,1,1,1125,A,41"));
}

void tst_qwGnssSimulator::msg04HeldForItsMmsiSaysWhy_data()
{
    QTest::addColumn<QString>("mmsi");
    QTest::addColumn<bool>("feed"); // "GNSS On": a batch every second
    QTest::newRow("short-feed-off") << "1234" << false;
    QTest::newRow("short-feed-on") << "1234" << true;
    QTest::newRow("zeros-feed-on") << "000000000" << true;
    // Keys the MMSI form refuses are kept, shown, and hold message 4.
    QTest::newRow("letter-kept") << "99250123a" << false;
    QTest::newRow("tenth-digit-kept") << "9925012345" << true;
}

// An MMSI that names no station whole holds message 4: the field and the
// note say why as it is typed and for as long as it holds (a batch's second
// included), and stop saying so once it is mended and message 4 goes.
void tst_qwGnssSimulator::msg04HeldForItsMmsiSaysWhy()
{
    QFETCH(QString, mmsi);
    QFETCH(bool, feed);
    tClock clock;
    Page page(nullptr, clock.fn());
    tSent sent(page);
    tickRows(page, {Page::RMC});
    switchOn(page.txMsg04Button());
    if (feed)
        switchOn(page.gnssOnButton());
    page.enableTimerBox()->setChecked(true);
    const auto held = [&page] { return page.paceNote()->text().startsWith(QStringLiteral("Message 4 not sent: MMSI")); };

    page.mmsiField()->clear();
    QTest::keyClicks(page.mmsiField(), mmsi);
    QCOMPARE(page.mmsiField()->text(), mmsi); // every key kept
    QVERIFY(page.mmsiField()->isError());
    // The field's own refusal, the one the note gives.
    QVERIFY(!page.mmsiField()->refusal().isEmpty());
    QVERIFY2(held(), qPrintable(page.paceNote()->text()));
    QVERIFY2(page.paceNote()->text().endsWith(page.mmsiField()->refusal()), qPrintable(page.paceNote()->text()));
    for (int s : {10, 11, 12}) {
        QVERIFY(actsAt(page, clock, 10, 0, s));
        QVERIFY2(held(), qPrintable(QStringLiteral("%1 s: %2").arg(s).arg(page.paceNote()->text())));
    }
    QCOMPARE(sent.starting("!AIVDO"), QStringList());

    page.mmsiField()->setText(QStringLiteral("992501234"));
    QVERIFY(!page.mmsiField()->isError());
    QVERIFY2(!held(), qPrintable(page.paceNote()->text()));
    QVERIFY(actsAt(page, clock, 10, 0, 20));
    QCOMPARE(sent.starting("!AIVDO").size(), 1);
    QVERIFY2(!held(), qPrintable(page.paceNote()->text()));

    // Message 4 switched off: nothing is held, the field still marked.
    page.mmsiField()->setText(mmsi);
    QVERIFY(held());
    page.txMsg04Button()->click();
    QVERIFY2(!held(), qPrintable(page.paceNote()->text()));
    QVERIFY(page.mmsiField()->isError());
    QVERIFY(!page.mmsiField()->refusal().isEmpty());
}

void tst_qwGnssSimulator::fieldErrorHoldsTheBatch_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text"); // typed key by key, or pasted
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<bool>("error");
    QTest::addColumn<QString>("note"); // a part of the reason the page shows
    const QString sentence = QStringLiteral("a character a sentence cannot carry");
    QTest::newRow("talker-comma") << int(F::Talker) << "G," << false << true << sentence;
    QTest::newRow("heading-star") << int(F::Heading) << "1*2" << false << true << sentence;
    QTest::newRow("altitude-dollar") << int(F::Altitude) << "$5" << false << true << sentence;
    QTest::newRow("hdop-two-blanks-go-as-typed") << int(F::Hdop) << "3  2" << false << false << QString();
    QTest::newRow("error-latitude-backslash") << int(F::ExpErrorLatitude) << "-3\\2" << false << true << sentence;
    QTest::newRow("vdop-tilde") << int(F::Vdop) << "2.9~" << false << true << sentence;
    QTest::newRow("error-longitude-minus-is-fine")
        << int(F::ExpErrorLongitude) << "-5.09" << false << false << QString();
    QTest::newRow("pdop-empty-is-fine") << int(F::Pdop) << "" << false << false << QString();
    // Keys a limit or a number form would swallow are kept and refused.
    QTest::newRow("talker-third-key") << int(F::Talker) << "GPS" << false << true << "Talker ID takes 2 characters";
    QTest::newRow("talker-two-go") << int(F::Talker) << "GN" << false << false << QString();
    QTest::newRow("cog-letter") << int(F::Cog) << "12a" << false << true << "COG degree takes 0 to 360";
    QTest::newRow("cog-past-its-top") << int(F::Cog) << "361" << false << true << "COG degree takes 0 to 360";
    QTest::newRow("cog-comma") << int(F::Cog) << "1,5" << false << true << sentence;
    QTest::newRow("cog-minus") << int(F::Cog) << "-5" << false << true << "COG degree takes 0 to 360";
    QTest::newRow("sog-fifth-decimal") << int(F::Sog) << "1.23456" << false << true << "at most 4 decimals";
    QTest::newRow("sog-four-decimals-go") << int(F::Sog) << "1.2345" << false << false << QString();
    QTest::newRow("sog-past-its-top") << int(F::Sog) << "102.5" << false << true << "SOG knot takes 0 to 102.4";
    // A paste is kept whole and refused as typed keys are.
    QTest::newRow("talker-pasted-three") << int(F::Talker) << "GPS" << true << true << "Talker ID takes 2 characters";
    QTest::newRow("cog-pasted-comma") << int(F::Cog) << "12,5" << true << true << sentence;
    QTest::newRow("sog-pasted-goes") << int(F::Sog) << "12.5" << true << false << QString();
}

// A typed text that would break its sentence is the field's own refusal, its
// error state, and the reason the page shows; no batch leaves while one does,
// and the next reload after the mend sends.
void tst_qwGnssSimulator::fieldErrorHoldsTheBatch()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(bool, pasted);
    QFETCH(bool, error);
    QFETCH(QString, note);
    tClock clock;
    Page page(nullptr, clock.fn());
    tSent sent(page);
    xqLineEdit* edit = page.field(F::Field(field));
    const QString start = edit->text();
    tickRows(page, {Page::RMC, Page::GGA, Page::GSA, Page::GBS, Page::HDT});
    switchOn(page.txMsg04Button());
    switchOn(page.gnssOnButton());
    page.enableTimerBox()->setChecked(true);
    edit->clear();
    if (pasted) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(edit, text);
    }
    QCOMPARE(edit->text(), text); // every key kept
    QCOMPARE(edit->isError(), error);
    QCOMPARE(page.hasFieldError(), error);
    QVERIFY2(note.isEmpty() ? !page.paceNote()->text().contains(QStringLiteral("Not sent"))
                            : page.paceNote()->text().contains(note),
             qPrintable(page.paceNote()->text()));
    QCOMPARE(edit->refusal(), error ? page.paceNote()->text() : QString());
    QVERIFY(actsAt(page, clock, 10, 0, 0));
    QCOMPARE(sent.starting("$").size(), error ? 0 : 5);
    if (!error) { // a field the user typed goes as typed; the talker heads the sentences
        const QString part = field == int(F::Talker) ? QLatin1Char('$') + text : QLatin1Char(',') + text + QLatin1Char(',');
        QVERIFY(!sent.starting("$").filter(part).isEmpty());
    }
    QCOMPARE(sent.starting("!AIVDO").size(), 1); // message 4 takes none of these fields
    QCOMPARE(page.countdownLabel()->text(), QStringLiteral(" 1"));

    edit->setText(start);
    QVERIFY(!edit->isError());
    QVERIFY(actsAt(page, clock, 10, 0, 1));
    QCOMPARE(sent.starting("$").size(), error ? 5 : 10);
    for (const QString& line : sent.starting("$"))
        QVERIFY2(checksumValid(line.toLatin1()), qPrintable(line));
}

void tst_qwGnssSimulator::positionBeyondTheEndsHoldsTheFeed_data()
{
    QTest::addColumn<int>("latitude"); // 1/10000 minute
    QTest::addColumn<int>("longitude");
    QTest::addColumn<QString>("reason"); // a part of it; empty: the feed goes
    QTest::newRow("90-south-180-west-sharp") << -54000000 << -108000000 << QString();
    QTest::newRow("not-available") << 54600000 << 108600000 << QString();
    QTest::newRow("latitude-91-30") << 54900000 << 0 << QString::fromUtf8("Latitude 91°30.0000' N is no position");
    QTest::newRow("longitude-180-30") << 0 << 108300000 << QString::fromUtf8("Longitude 180°30.0000' E is no position");
}

// A position no device takes holds the sentences and message 4, the note
// says why; once mended, the next second sends again.
void tst_qwGnssSimulator::positionBeyondTheEndsHoldsTheFeed()
{
    QFETCH(int, latitude);
    QFETCH(int, longitude);
    QFETCH(QString, reason);
    tClock clock;
    Page page(nullptr, clock.fn());
    tSent sent(page);
    tickRows(page, {Page::RMC, Page::GGA, Page::GLL});
    switchOn(page.txMsg04Button());
    switchOn(page.gnssOnButton());
    page.enableTimerBox()->setChecked(true);
    page.positionEditor()->setLatLon(latitude, longitude);
    QCOMPARE(page.hasFieldError(), !reason.isEmpty());
    QVERIFY2(reason.isEmpty() ? page.paceNote()->text().isEmpty() : page.paceNote()->text().contains(reason),
             qPrintable(page.paceNote()->text()));
    QVERIFY(actsAt(page, clock, 10, 0, 0));
    QCOMPARE(sent.starting("$").size(), reason.isEmpty() ? 3 : 0);
    QCOMPARE(sent.starting("!AIVDO").size(), reason.isEmpty() ? 1 : 0);

    page.setDefaultPos();
    QVERIFY(page.paceNote()->text().isEmpty());
    QVERIFY(actsAt(page, clock, 10, 0, 1));
    QCOMPARE(sent.starting("$").size(), reason.isEmpty() ? 6 : 3);
}

// The test points, the factor typed or computed, and the guards, through the
// page's controls.
void tst_qwGnssSimulator::regionTest()
{
    tClock clock;
    Page page(nullptr, clock.fn());
    openGroup(page, QStringLiteral("GNSS Position Setting"));
    openGroup(page, QStringLiteral("Region Test"));
    xqComboBox* items = page.regionPositionBox();
    QList<int> longitudes;
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}) {
        items->setCurrentIndex(i);
        QCOMPARE(page.positionEditor()->latitude(), 33300000);
        longitudes << page.positionEditor()->longitude();
    }
    QCOMPARE(longitudes, (QList<int>{7288000, 7130000, 6900000, 6670000, 6530000, 6300000, 6070000, 5912000,
                                     5911000, 7289000}));
    QVERIFY(page.row(Page::GLL)->text().startsWith("$GPGLL,5530.0000,N,01208.9000,E,")); // rebuilt

    // A typed factor counts at the next choice.
    page.minutePerNmField()->setText(QStringLiteral("2"));
    items->setCurrentIndex(1);
    QCOMPARE(page.positionEditor()->longitude(), 7200000 + 100000);
    items->setCurrentIndex(2);
    QCOMPARE(page.positionEditor()->longitude(), 7200000 - 80000);
    // Choosing the current item again does nothing.
    page.setDefaultPos();
    items->setCurrentIndex(2);
    QCOMPARE(page.positionEditor()->longitude(), Page::DefaultLongitude);
    page.defaultButton()->click();
    QCOMPARE(page.positionEditor()->latitude(), Page::DefaultLatitude);

    // "Minute/NM" reads region 1: just below 1 on the equator; at the pole the
    // field keeps its text.
    page.region1()->setPosition_NorthEast(600000, 6600000);
    page.region1()->setPosition_SouthWest(-600000, 6000000);
    page.minutePerNmButton()->click();
    QCOMPARE(page.minutePerNmField()->text(), QStringLiteral("0.999345"));
    page.region1()->setPosition_NorthEast(54000000, 6600000);
    page.region1()->setPosition_SouthWest(54000000, 6000000);
    page.minutePerNmButton()->click();
    QCOMPARE(page.minutePerNmField()->text(), QStringLiteral("0.999345"));
    // A region at the not-available latitude leaves the position alone.
    page.region2()->setPosition_NorthEast(qwGnssPosition::NotAvailableLatitude, 7200000);
    page.region2()->setPosition_SouthWest(qwGnssPosition::NotAvailableLatitude, 6600000);
    items->setCurrentIndex(3);
    QCOMPARE(page.positionEditor()->latitude(), Page::DefaultLatitude);
    QCOMPARE(page.positionEditor()->longitude(), Page::DefaultLongitude);
    // Region 1 at the pole itself is still reached.
    items->setCurrentIndex(6);
    QCOMPARE(page.positionEditor()->latitude(), 54000000);
}

void tst_qwGnssSimulator::feedsTheDevice_data()
{
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::newRow("pty") << xSimDevice::LinkPty;
    QTest::newRow("tcp") << xSimDevice::LinkTcp;
}

// The engineering window with the simulator under its tool row, on the
// test's clock: three rows ticked and period 2 reach the device every second
// second, 50 ms apart, checksums valid; message 4 goes ahead of the batch at
// the seconds divisible by 10. Closing the engineering panel ends the feed.
void tst_qwGnssSimulator::feedsTheDevice()
{
    QFETCH(xSimDevice::Link, link);
    tClock clock;
    clock.at(10, 0, 8);
    Page* page = nullptr;
    xToolRegistry::Override row(xToolRegistry::Tool_GnssSimulator, [&](QWidget* parent) -> xqWidget* {
        page = new Page(parent, clock.fn());
        return page;
    });
    tStubPages stubs;
    tSeam seam;
    xSimDevice device(xSimDevice::T573);
    struct Batch
    {
        int second;
        qint64 calledAfter;
    };
    QList<Batch> batches;
    {
        tStubTools tools{xToolRegistry::Tool_GnssSimulator}; // the other tools are not looked at
        auto window = tWindow(xZarnAppConfig::AppType_ZarnDataLogger, 0, &seam);
        QVERIFY(page && window->commandPanel());
        QVERIFY(window->commandPanel()->tabWidget()->indexOf(page) >= 0);
        QVERIFY(tOpenLink(*window, device, link));
        QTRY_VERIFY_WITH_TIMEOUT(xZarnAppConfig::isSessionConnected(), 15000);

        tickRows(*page, {Page::RMC, Page::VTG, Page::GGA});
        page->periodBox()->setValue(2);
        page->gnssOnButton()->click();
        page->txMsg04Button()->click();
        page->enableTimerBox()->setChecked(true);
        QVERIFY(actsAt(*page, clock, 10, 0, 8)); // the first acting tick sends
        QTRY_COMPARE_WITH_TIMEOUT(device.receivedStartingWith("$GP").size(), 3, 10000);

        int expected = 3, expectedVdo = 0;
        for (int s = 9; s <= 22; ++s) {
            const qint64 before = xSimDevice::clockMs();
            QVERIFY(actsAt(*page, clock, 10, 0, s));
            if (s % 2 == 0) {
                batches.push_back({s, before});
                expected += 3;
            }
            expectedVdo += s % 10 == 0;
            QTRY_COMPARE_WITH_TIMEOUT(device.receivedStartingWith("$GP").size(), expected, 10000);
            QTRY_COMPARE_WITH_TIMEOUT(device.receivedStartingWith("!AIVDO").size(), expectedVdo, 10000);
        }

        // The panel closed: the feed ends with it. Seconds later (10:00:30
        // would carry message 4 too) nothing more has reached the device; a
        // line sent behind them on the one ordered road has.
        window->commandPanel()->close();
        for (int s = 23; s <= 30; ++s)
            QVERIFY(actsAt(*page, clock, 10, 0, s));
        page->sendCommand(QStringLiteral("$ZZTXT,01,01,01,MARK"));
        QTRY_COMPARE_WITH_TIMEOUT(device.receivedStartingWith("$ZZTXT").size(), 1, 10000);
        QCOMPARE(device.receivedStartingWith("$GP").size(), expected);
        QCOMPARE(device.receivedStartingWith("!AIVDO").size(), expectedVdo);
        QVERIFY(!page->gnssOnButton()->isChecked() && !page->txMsg04Button()->isChecked());
        QCOMPARE(page->gnssOnButton()->text(), QStringLiteral("GNSS On"));
        window.reset();
    }

    // What the device received of the page, in order, with arrival times.
    QByteArrayList lines;
    QVector<qint64> times;
    const QByteArrayList received = device.received();
    const QVector<qint64> at = device.receivedTimes();
    for (int i = 0; i < received.size(); ++i) {
        if (received[i].startsWith("$GP") || received[i].startsWith("!AIVDO")) {
            lines << received[i];
            times << at[i];
        }
    }
    for (const QByteArray& l : lines)
        QVERIFY2(checksumValid(l), l.constData());
    // From 10:00:08 every second second: RMC, VTG, GGA; message 4 ahead of the
    // batches of 10:00:10 and 10:00:20.
    QStringList shape;
    for (const QByteArray& l : lines)
        shape << (l.startsWith("!AIVDO") ? QString::fromLatin1(l.left(l.indexOf(",A,")))
                                          : QString::fromLatin1(l.mid(3, 3) + (l.startsWith("$GPRMC") ? l.mid(7, 6) : "")));
    QCOMPARE(shape.join(' '), QStringLiteral("RMC100008 VTG GGA !AIVDO,1,1,375 RMC100010 VTG GGA RMC100012 VTG GGA "
                                             "RMC100014 VTG GGA RMC100016 VTG GGA RMC100018 VTG GGA "
                                             "!AIVDO,1,1,750 RMC100020 VTG GGA RMC100022 VTG GGA"));
    // Paced: the k-th line of a batch leaves k x 50 ms after the tick, never sooner.
    for (const Batch& b : batches) {
        const QByteArray head = "$GPRMC,1000" + QByteArray::number(b.second) + ".00,";
        int j = 0;
        while (j < lines.size() && !lines[j].startsWith(head))
            ++j;
        QVERIFY(j + 2 < lines.size());
        for (int k = 0; k < 3; ++k) {
            QVERIFY2(times[j + k] >= b.calledAfter + (k + 1) * Page::LineIntervalMs,
                     qPrintable(QStringLiteral("second %1 line %2").arg(b.second).arg(k)));
            QVERIFY(times[j + k] < b.calledAfter + 10000);
        }
    }
}

void tst_qwGnssSimulator::feedEndsWithItsLink_data()
{
    QTest::addColumn<bool>("lost"); // the link was lost, or the user disconnected
    QTest::newRow("link-lost") << true;
    QTest::newRow("disconnected") << false;
}

// Both feeds on for a K765; its link ends; the user connects an R310. The
// feeds ended with the first link: both switches show off and the note says
// why; seconds pass while the R310 is identified and read, message 4's
// second among them, and it gets none of the simulator's lines.
void tst_qwGnssSimulator::feedEndsWithItsLink()
{
    QFETCH(bool, lost);
    tClock clock;
    clock.at(10, 0, 8);
    Page* page = nullptr;
    xToolRegistry::Override row(xToolRegistry::Tool_GnssSimulator, [&](QWidget* parent) -> xqWidget* {
        page = new Page(parent, clock.fn());
        return page;
    });
    tStubPages stubs;
    tSeam seam;
    xSimDevice unitA(xSimDevice::K765);
    xSimDevice unitB(xSimDevice::R310);
    tStubTools tools{xToolRegistry::Tool_GnssSimulator}; // the other tools are not looked at
    auto window = tWindow(xZarnAppConfig::AppType_ZarnDataLogger, 0, &seam);
    QVERIFY(page);
    window->agent()->setIntervals(xWholeRoad::FastIntervals);
    window->sessionConnection()->autoReconnectBox()->setChecked(false);
    QVERIFY(tOpenLink(*window, unitA, xSimDevice::LinkTcp));
    QTRY_VERIFY_WITH_TIMEOUT(xZarnAppConfig::isSessionConnected(), 15000);
    tickRows(*page, {Page::RMC});
    page->gnssOnButton()->click();
    page->txMsg04Button()->click();
    page->enableTimerBox()->setChecked(true);
    QVERIFY(actsAt(*page, clock, 10, 0, 8));
    QTRY_COMPARE_WITH_TIMEOUT(unitA.receivedStartingWith("$GPRMC").size(), 1, 10000);

    if (lost)
        unitA.dropLink();
    else
        window->sessionConnection()->connectButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!xZarnAppConfig::isSessionConnected(), 15000);
    QTRY_VERIFY(!page->gnssOnButton()->isChecked());
    QVERIFY(!page->txMsg04Button()->isChecked());
    QCOMPARE(page->gnssOnButton()->text(), QStringLiteral("GNSS On"));
    QVERIFY2(page->paceNote()->text().contains(QStringLiteral("link ended")), qPrintable(page->paceNote()->text()));

    QVERIFY(tOpenLink(*window, unitB, xSimDevice::LinkTcp));
    QTRY_VERIFY_WITH_TIMEOUT(xZarnAppConfig::isSessionConnected(), 15000);
    for (int s = 9; s <= 12; ++s)
        QVERIFY(actsAt(*page, clock, 10, 0, s));
    // A line sent now arrives behind anything the page put on the road.
    page->sendCommand(QStringLiteral("$ZZTXT,01,01,01,MARK"));
    QTRY_COMPARE_WITH_TIMEOUT(unitB.receivedStartingWith("$ZZTXT").size(), 1, 10000);
    QCOMPARE(unitB.receivedStartingWith("$GP"), QByteArrayList());
    QCOMPARE(unitB.receivedStartingWith("!AIVDO"), QByteArrayList());
    QVERIFY2(page->paceNote()->text().contains(QStringLiteral("link ended")), qPrintable(page->paceNote()->text()));
    window.reset();
}

void tst_qwGnssSimulator::feedSwitchedOnAfterTheLinkEnded_data()
{
    QTest::addColumn<bool>("duringTheEnd"); // the end still held in the router, or passed
    QTest::newRow("during-the-end") << true;
    QTest::newRow("no-link") << false;
}

// A K765's link is lost; the user switches both feeds on while its end is
// still on the road (the router kept busy), or once no link is open, then
// connects an R310. The feeds were switched on for a link that ended, or for
// none: seconds pass while the R310 is identified and read, and it gets
// none of the simulator's lines.
void tst_qwGnssSimulator::feedSwitchedOnAfterTheLinkEnded()
{
    QFETCH(bool, duringTheEnd);
    QSemaphore gate; // holds the router while the test wants; outlives the window
    tClock clock;
    clock.at(10, 0, 8);
    Page* page = nullptr;
    xToolRegistry::Override row(xToolRegistry::Tool_GnssSimulator, [&](QWidget* parent) -> xqWidget* {
        page = new Page(parent, clock.fn());
        return page;
    });
    tStubPages stubs;
    tSeam seam;
    xSimDevice unitA(xSimDevice::K765);
    xSimDevice unitB(xSimDevice::R310);
    tStubTools tools{xToolRegistry::Tool_GnssSimulator}; // the other tools are not looked at
    auto window = tWindow(xZarnAppConfig::AppType_ZarnDataLogger, 0, &seam);
    QVERIFY(page);
    tBusLog bus(*window);
    window->agent()->setIntervals(xWholeRoad::FastIntervals);
    window->sessionConnection()->autoReconnectBox()->setChecked(false);
    QVERIFY(tOpenLink(*window, unitA, xSimDevice::LinkTcp));
    QTRY_VERIFY_WITH_TIMEOUT(xZarnAppConfig::isSessionConnected(), 15000);
    tickRows(*page, {Page::RMC});
    page->enableTimerBox()->setChecked(true);

    const auto open = qScopeGuard([&gate] { gate.release(); }); // a failed check never leaves the router held
    if (duringTheEnd)
        xqThread::runLater(window->dataRouter(), [&gate] { gate.acquire(); });
    unitA.dropLink();
    QTRY_VERIFY_WITH_TIMEOUT(!xZarnAppConfig::isSessionConnected(), 15000);
    // The end is past the parser stage (and, while held, not past the router).
    const auto pastParser = [&bus] {
        for (const QVariant& v : bus.payloads(xMsg::Session_LinkEnded))
            if (xMsg::linkEndedStage(v.toInt()) == xMsg::LinkEndedAfterParser)
                return true;
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(pastParser(), 10000);
    if (!duringTheEnd)
        QTRY_COMPARE_WITH_TIMEOUT(window->sessionConnection()->endsOnRoad(), 0, 15000);
    page->gnssOnButton()->click();
    page->txMsg04Button()->click();
    // Refused in sight: both show off and the note says why.
    QVERIFY(!page->gnssOnButton()->isChecked() && !page->txMsg04Button()->isChecked());
    QCOMPARE(page->gnssOnButton()->text(), QStringLiteral("GNSS On"));
    QVERIFY2(page->paceNote()->text().startsWith(QStringLiteral("Not connected")), qPrintable(page->paceNote()->text()));
    gate.release();

    QVERIFY(tOpenLink(*window, unitB, xSimDevice::LinkTcp));
    QTRY_VERIFY_WITH_TIMEOUT(xZarnAppConfig::isSessionConnected(), 15000);
    for (int s = 9; s <= 12; ++s)
        QVERIFY(actsAt(*page, clock, 10, 0, s));
    // A line sent now arrives behind anything the page put on the road.
    page->sendCommand(QStringLiteral("$ZZTXT,01,01,01,MARK"));
    QTRY_COMPARE_WITH_TIMEOUT(unitB.receivedStartingWith("$ZZTXT").size(), 1, 10000);
    QCOMPARE(unitB.receivedStartingWith("$GP"), QByteArrayList());
    QCOMPARE(unitB.receivedStartingWith("!AIVDO"), QByteArrayList());
    window.reset();
}

// The program's own row, the PC's own clock: "GNSS simulator" in the
// engineering panel sends real UTC once a second.
void tst_qwGnssSimulator::realTimeThroughTheToolRow()
{
    tStubPages stubs;
    tSeam seam;
    xSimDevice device(xSimDevice::K765);
    tStubTools tools{xToolRegistry::Tool_GnssSimulator}; // the other tools are not looked at
    auto window = tWindow(xZarnAppConfig::AppType_ZarnDataLogger, 0, &seam);
    QVERIFY(window->commandPanel());
    xqTabWidget* tabs = window->commandPanel()->tabWidget();
    Page* page = nullptr;
    const QTabBar* bar = tabs->tabBar()->findChild<QTabBar*>();
    for (int i = 0; i < bar->count(); ++i)
        if (bar->tabText(i) == QStringLiteral("GNSS simulator"))
            page = qobject_cast<Page*>(tabs->widget(i));
    QVERIFY(page);
    QVERIFY(tOpenLink(*window, device, xSimDevice::LinkPty));
    QTRY_VERIFY_WITH_TIMEOUT(xZarnAppConfig::isSessionConnected(), 15000);

    tickRows(*page, {Page::RMC});
    page->gnssOnButton()->click();
    page->enableTimerBox()->setChecked(true);
    QTRY_VERIFY_WITH_TIMEOUT(device.receivedStartingWith("$GPRMC").size() >= 3, 20000);
    page->enableTimerBox()->setChecked(false);
    const QDateTime received = QDateTime::currentDateTimeUtc();
    QByteArrayList rmc = device.receivedStartingWith("$GPRMC");
    QDateTime previous;
    for (const QByteArray& l : rmc) {
        QVERIFY(checksumValid(l));
        const QList<QByteArray> f = l.split(',');
        const QDateTime sent = QDateTime::fromString(QString::fromLatin1(f[9] + f[1].left(6)), "ddMMyyhhmmss");
        QVERIFY(sent.isValid());
        QDateTime utc = sent;
        utc.setTimeSpec(Qt::UTC);
        utc = utc.addYears(100); // two-digit years read as 19xx
        QVERIFY2(qAbs(utc.secsTo(received)) < 60, l.constData());
        if (previous.isValid())
            QVERIFY(previous < utc);
        previous = utc;
    }
    // Stopped: its timer idle, and a line sent now arrives behind every line it sent.
    QVERIFY(!page->timer()->isActive());
    page->sendCommand(QStringLiteral("$ZZMRK,1"), xqWidget::xSendData_NMEA0183);
    QTRY_VERIFY_WITH_TIMEOUT(!device.receivedStartingWith("$ZZMRK").isEmpty(), 20000);
    const QByteArrayList got = device.received(); // the window's own queries may come later
    bool marked = false;
    for (const QByteArray& l : got) {
        marked = marked || l.startsWith("$ZZMRK");
        QVERIFY2(!(marked && l.startsWith("$GPRMC")), l.constData());
    }
    window.reset();
}

QTEST_MAIN(tst_qwGnssSimulator)
#include "tst_qwGnssSimulator.moc"
