#include "core/xLinkEnd.h"
#include "pages/aton/qwAtoNBasic.h"

#include "pages/aton/qwAtoNStation.h"
#include "tstAtoN.h"
#include "tstScheduleControls.h"
#include "tstSentence.h"

#include "core/qImportReplay.h"
#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "core/ui/xqMessageBox.h"
#include "device/xData_AtoN.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"
#include "device/xZarnDevice_T573.h"
#include "support/xPageLink.h"
#include "support/xWholeRoad.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqToolButton.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqListWidget.h"
#include "widgets/views/xqPlainTextEdit.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTextDocument>
#include <QtTest>

#include <functional>

Q_DECLARE_METATYPE(xSimDevice::Link)

// What the user does on a schedule row.
using ScheduleEdit = std::function<void(qwAtoNMsgSchedule&)>;
Q_DECLARE_METATYPE(ScheduleEdit)
// What the user does on the station's editor.
using StationEdit = std::function<void(qwAtoNStation&)>;
Q_DECLARE_METATYPE(StationEdit)

namespace {

using tstSentence::withChecksum;

void feed(const QByteArray& body)
{
    xNmea0183 parser;
    parser.processLineData(withChecksum(body).toStdString());
    QVERIFY(parser.isValid());
    QVERIFY(xData_AtoN::updateByNmea0183(parser.getFields()));
}

// The replies of a whole read of the real station 201000001 (its name empty):
// Program sends only what the device reported.
void feedRead()
{
    feed("$AIAID,201000001,,201000001,R,R");
    feed("$AIACF,201000001,1,2502.1234,N,12130.5678,E,1,2087,2088,2087,2088,0,1,0,R");
    feed("$AIACG,201000001,00,1000,0,0,1,,0100200304,R");
    feed("$AICBR,201000001,21,0,00,00,0100,3375,0,00,00,1225,3375,R");
    feed("$AICBR,201000001,21,1,00,00,-1,375,0,00,00,-1,375,R");
}

QStringList items(const qwAtoNBasic& page)
{
    QStringList out;
    for (int i = 0; i < page.stationList()->count(); ++i)
        out << page.stationList()->item(i)->text();
    return out;
}

QStringList boxLines(const xqPlainTextEdit* box)
{
    return box->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool highlighted(const xqPushButton* button)
{
    return button->property("xBtnType").toInt() == xqPushButton::HighlightValue;
}

// What a message sent up carries: "id text".
QStringList sentUp(const QSignalSpy& spy)
{
    QStringList out;
    for (const QList<QVariant>& m : spy)
        out << QString::number(m.at(0).toInt()) + " " + m.at(1).toStringList().join(QLatin1Char('|'));
    return out;
}

QString typeNine(qwAtoNBasic& page, const QString& mmsi)
{
    page.newMmsiField()->clear();
    QTest::keyClicks(page.newMmsiField(), mmsi);
    return page.newMmsiField()->text();
}

} // namespace

class tst_qwAtoNBasic : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void titleAndAdd_data();
    void titleAndAdd();
    void stationListFromReplies();
    void aidReplyTouchesOneEntry();
    void itemLookFollowsTheStoredType_data();
    void itemLookFollowsTheStoredType();
    void storeAheadListedInTurns();
    void groupKeepsItsWidthAsTheCountGrows();
    void addAndDeleteSend();
    void programHighlightAndBatch();
    void programStopsAtTheLinksEnd_data();
    void programStopsAtTheLinksEnd();
    void lateReplyKeepsATypedEdit_data();
    void lateReplyKeepsATypedEdit();
    void lateScheduleReplyKeepsARowEdit_data();
    void lateScheduleReplyKeepsARowEdit();
    void replyAfterProgramShowsTheDevice_data();
    void replyAfterProgramShowsTheDevice();
    void programRightAfterABurstSendsWhatTheBoxShows();
    void largeBurstFillsBothBoxesWhole();
    void largeCommandBoxRefusesItsFirstLineThatCannotGo_data();
    void largeCommandBoxRefusesItsFirstLineThatCannotGo();
    void programReadBackAddDelete_data();
    void programReadBackAddDelete();

private:
    QTemporaryDir m_Dir;
};

void tst_qwAtoNBasic::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    QVERIFY(QDir::setCurrent(m_Dir.path())); // the agent's settings store writes here
}

void tst_qwAtoNBasic::init()
{
    xLinkEnd::forgetUnit();
    xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_T57X);
}

void tst_qwAtoNBasic::cleanup()
{
    xqMessageBox::setAnswerer({});
    xZarnAppConfig::setSessionConnected(false);
}

void tst_qwAtoNBasic::titleAndAdd_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("others");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("add");
    QTest::addColumn<bool>("field");
    QTest::newRow("two-others-nine-digits") << true << 2 << 5 << "123456789" << "AtoN ( 3/ 5)" << true << true;
    QTest::newRow("eight-digits") << true << 2 << 5 << "12345678" << "AtoN ( 3/ 5)" << false << true;
    QTest::newRow("letter-among-nine") << true << 2 << 5 << "1234a6789" << "AtoN ( 3/ 5)" << false << true;
    QTest::newRow("all-zeros") << true << 2 << 5 << "000000000" << "AtoN ( 3/ 5)" << false << true;
    QTest::newRow("limit-reached") << true << 4 << 5 << "123456789" << "AtoN ( 5/ 5)" << false << false;
    QTest::newRow("limit-0") << true << 0 << 0 << "123456789" << "AtoN ( 1/ 0)" << false << false;
    QTest::newRow("disconnected") << false << 2 << 5 << "123456789" << "AtoN ( 0/ 5)" << true << true;
}

// The group title, the Add button and the field follow the count, the limit
// and what was typed; Session_Connected does not enable Add for a bad MMSI.
void tst_qwAtoNBasic::titleAndAdd()
{
    QFETCH(bool, connected);
    QFETCH(int, others);
    QFETCH(int, limit);
    QFETCH(QString, typed);
    QFETCH(QString, title);
    QFETCH(bool, add);
    QFETCH(bool, field);
    xZarnAppConfig::setSessionConnected(connected);
    xZarnDevice_T573::editSettings([&](xZarnDevice_T573::Settings& s) { s.m_MaxStationCount = limit; });
    qwAtoNBasic page;
    QVERIFY(xData_AtoN::addStation(201000001, 'R')); // the unit's own station heads Add's AID
    for (int i = 0; i < others; ++i)
        QVERIFY(xData_AtoN::addStation(uint32_t(201000010 + i), 'V'));
    typeNine(page, typed);
    page.slotMsgFromParent(xMsg::Update_CorVaneT573, QVariant());
    page.slotMsgFromParent(xMsg::Session_Connected, QVariant());
    QTRY_COMPARE(page.stationGroup()->title(), title);
    QCOMPARE(page.addButton()->isEnabled(), add);
    QCOMPARE(page.newMmsiField()->isEnabled(), field);
    const QString tip = page.addButton()->toolTip();
    if (!field)
        QCOMPARE(tip, QStringLiteral("Current station count reach limit"));
    else if (add)
        QCOMPARE(tip, QStringLiteral("Add an AtoN Station"));
    else
        QVERIFY2(tip.contains(QLatin1String("nine digits")), qPrintable(tip));
}

// AID replies list the real station first, each station once; the first
// item is current and shown by the editor; the reply box follows the store.
void tst_qwAtoNBasic::stationListFromReplies()
{
    xZarnAppConfig::setSessionConnected(true);
    qwAtoNBasic page;
    feed("$AIAID,201000001,,201000009,V,R");
    page.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("AID"));
    QTRY_COMPARE(page.replyBox()->toPlainText().count(QStringLiteral("$AIAID")), 2);
    QVERIFY(items(page).isEmpty()); // no real station yet

    feed("$AIAID,201000001,,201000001,R,R");
    feed("$AIAID,201000001,,201000005,V,R");
    page.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("aid")); // not the formatter
    page.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QVariant());            // no text
    page.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("AID"));
    QTRY_COMPARE(items(page), (QStringList{"201000001", "201000005", "201000009"}));
    page.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("AID"));
    QTRY_COMPARE(page.stationList()->currentRow(), 0);
    QCOMPARE(items(page).size(), 3);
    QCOMPARE(page.stationEditor()->mmsi(), 201000001u);
    QCOMPARE(page.stationList()->item(1)->toolTip(), QStringLiteral("201000005\r\nVirtual Station"));
    QCOMPARE(page.stationList()->item(0)->toolTip(), QStringLiteral("201000001\r\nReal Station"));
    // The reply box follows once the burst of replies pauses.
    QTRY_COMPARE(boxLines(page.replyBox()).first(), QString::fromLatin1(withChecksum("$AIAID,000000000,,201000001,R,R")).simplified());

    page.stationList()->setCurrentRow(2);
    QCOMPARE(page.stationEditor()->mmsi(), 201000009u);
    // A class B transponder's formatter does nothing here.
    xZarnDeviceInfo::setProductType(3);
    feed("$AIAID,201000001,,201000007,V,R");
    page.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("AID"));
    page.slotMsgFromParent(xMsg::Delete_Station, uint(201000005));
    QTest::qWait(50); // for a refresh these might have started: a class B page acts on nothing to follow them
    QCOMPARE(items(page).size(), 3);
    QVERIFY(xData_AtoN::stationDataExist(201000005));
}

// An AID reply adds the item of the station it brought and touches no other
// item; the reply box is rebuilt once for a whole burst of replies.
void tst_qwAtoNBasic::aidReplyTouchesOneEntry()
{
    xZarnAppConfig::setSessionConnected(true);
    qwAtoNBasic page;
    feed("$AIAID,201000001,,201000001,R,R");
    feed("$AIAID,201000001,,201000002,V,R");
    feed("$AIAID,201000001,,201000003,V,R");
    page.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("AID"));
    QTRY_COMPARE(items(page).size(), 3);
    QTRY_VERIFY(!page.isRefreshPending());
    QCOMPARE(page.replyBox()->toPlainText().count(QStringLiteral("$AIAID")), 3);

    QAbstractItemModel* model = page.stationList()->model();
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    int rebuilds = 0; // each rebuild empties the box first
    connect(page.replyBox()->document(), &QTextDocument::contentsChange, this,
            [&](int, int removed, int) { rebuilds += removed > 0; });

    feed("$AIAID,201000001,,201000004,V,R");
    page.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("AID"));
    QCOMPARE(items(page), (QStringList{"201000001", "201000002", "201000003", "201000004"}));
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted.at(0).at(1).toInt(), 3);
    QCOMPARE(page.stationList()->item(3)->toolTip(), QStringLiteral("201000004\r\nVirtual Station"));
    QVERIFY(changed.isEmpty());
    QCOMPARE(rebuilds, 0);

    // A burst: thirty more stations, each announced on its own.
    for (uint32_t mmsi = 201000010; mmsi < 201000040; ++mmsi) {
        feed(QByteArray("$AIAID,201000001,,") + QByteArray::number(mmsi) + ",V,R");
        page.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("AID"));
    }
    QCOMPARE(inserted.size(), 31);
    QTRY_VERIFY(!page.isRefreshPending());
    QCOMPARE(rebuilds, 1);
    QCOMPARE(page.replyBox()->toPlainText().count(QStringLiteral("$AIAID")), 34);
    QVERIFY(changed.isEmpty()); // every look stood as it was
}

// An item shows its station's type: a later reply that changes the type
// gives the item the new look, and one that keeps it leaves it be. The type
// an ACF carries does not move a station out of its role: the unit's own
// station stays the real one, another stays virtual unless synthetic.
void tst_qwAtoNBasic::itemLookFollowsTheStoredType_data()
{
    QTest::addColumn<int>("row"); // 0 the unit's own station, 1 another
    QTest::addColumn<QByteArray>("typeField");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<int>("iconId");
    const QString own = QStringLiteral("201000001\r\nReal Station");
    QTest::newRow("synthetic") << 1 << QByteArray("2") << "201000002\r\nSynthetic Station"
                               << int(xAtoNConfigPage::IconReal);
    QTest::newRow("another-says-real") << 1 << QByteArray("0") << "201000002\r\nVirtual Station"
                                       << int(xAtoNConfigPage::IconVirtual);
    QTest::newRow("virtual-kept") << 1 << QByteArray("1") << "201000002\r\nVirtual Station"
                                  << int(xAtoNConfigPage::IconVirtual);
    QTest::newRow("none-reported") << 1 << QByteArray("") << "201000002\r\nVirtual Station"
                                   << int(xAtoNConfigPage::IconVirtual);
    QTest::newRow("own-says-virtual") << 0 << QByteArray("1") << own << int(xAtoNConfigPage::IconReal);
    QTest::newRow("own-says-synthetic") << 0 << QByteArray("2") << own << int(xAtoNConfigPage::IconReal);
}

void tst_qwAtoNBasic::itemLookFollowsTheStoredType()
{
    QFETCH(int, row);
    QFETCH(QByteArray, typeField);
    QFETCH(QString, toolTip);
    QFETCH(int, iconId);
    xZarnAppConfig::setSessionConnected(true);
    qwAtoNBasic page;
    feed("$AIAID,201000001,,201000001,R,R");
    feed("$AIAID,201000001,,201000002,V,R");
    page.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("AID"));
    QTRY_COMPARE(items(page).size(), 2);
    QTRY_VERIFY(!page.isRefreshPending());
    QCOMPARE(page.stationList()->item(1)->toolTip(), QStringLiteral("201000002\r\nVirtual Station"));
    page.stationList()->setCurrentRow(1);

    feed("$AIACF,20100000" + QByteArray::number(row + 1) + ",1,2502.1234,N,12130.5678,E,1,2087,2088,2087,2088,0,1,"
         + typeField + ",R");
    page.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("ACF"));
    QTRY_VERIFY(!page.isRefreshPending());
    QCOMPARE(page.stationList()->item(row)->toolTip(), toolTip);
    QCOMPARE(page.stationList()->item(row)->data(Qt::UserRole).toInt(), iconId);
    const int untouched = 1 - row;
    QCOMPARE(page.stationList()->item(untouched)->toolTip(),
             untouched == 0 ? QStringLiteral("201000001\r\nReal Station")
                            : QStringLiteral("201000002\r\nVirtual Station"));
}

// Replies are stored on another thread, so the store can run hundreds of
// stations ahead of the page: one reply lists a few of them, the rest follow
// on the next turns of the loop, in order, each once.
void tst_qwAtoNBasic::storeAheadListedInTurns()
{
    xZarnAppConfig::setSessionConnected(true);
    qwAtoNBasic page;
    feed("$AIAID,201000001,,201000001,R,R");
    QStringList all{"201000001"};
    for (uint32_t mmsi = 201000100; mmsi < 201000300; ++mmsi) {
        feed(QByteArray("$AIAID,201000001,,") + QByteArray::number(mmsi) + ",V,R");
        all << QString::number(mmsi);
    }
    page.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("AID"));
    QCOMPARE(items(page), all.mid(0, qwAtoNBasic::ListedPerTurn));
    QVERIFY(page.isRefreshPending());
    // A reply meanwhile lists the next few, not everything again.
    page.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("AID"));
    QCOMPARE(items(page), all.mid(0, 2 * qwAtoNBasic::ListedPerTurn));
    QTRY_COMPARE(items(page), all);
    QTRY_VERIFY(!page.isRefreshPending());
    QCOMPARE(page.stationList()->item(200)->toolTip(), QStringLiteral("201000299\r\nVirtual Station"));

    // A reset drops what was still waiting.
    for (uint32_t mmsi = 201000300; mmsi < 201000400; ++mmsi)
        feed(QByteArray("$AIAID,201000001,,") + QByteArray::number(mmsi) + ",V,R");
    page.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("AID"));
    QVERIFY(items(page).size() < all.size() + 100);
    page.reset();
    QVERIFY(!page.isRefreshPending());
    QCoreApplication::processEvents();
    QVERIFY(items(page).isEmpty());
}

// Add and Delete: the AID at once, then the version query (no real station
// before, or the real one deleted) or a Refresh 100 ms later.
// The count in the group's title gains digits as a burst of replies fills the
// store; the group keeps its width from the first station to the most the
// store holds, so no reply lays the page out anew.
void tst_qwAtoNBasic::groupKeepsItsWidthAsTheCountGrows()
{
    xZarnAppConfig::setSessionConnected(true);
    xZarnDevice_T573::editSettings([](xZarnDevice_T573::Settings& s) { s.m_MaxStationCount = 32; });
    qwAtoNBasic page;
    page.slotMsgFromParent(xMsg::Update_CorVaneT573, QVariant());
    const int width = page.stationGroup()->minimumSizeHint().width();
    uint32_t mmsi = 201000100;
    for (const size_t others : {size_t(9), size_t(99), size_t(999), xData_AtoN::MaxOtherStations}) {
        while (xData_AtoN::otherStationCount() < others)
            QVERIFY(xData_AtoN::addStation(mmsi++, 'V'));
        page.slotMsgFromParent(xMsg::Update_CorVaneT573, QVariant());
        QCOMPARE(page.stationGroup()->title(), QStringLiteral("AtoN (%1/32)").arg(others + 1));
        QCOMPARE(page.stationGroup()->minimumSizeHint().width(), width);
    }
}

void tst_qwAtoNBasic::addAndDeleteSend()
{
    xZarnAppConfig::setSessionConnected(true);
    qwAtoNBasic page;
    QSignalSpy up(&page, &xqWidget::signalMsgToParent);
    // The unit's own station unread: the AID would name station 000000000.
    QCOMPARE(typeNine(page, "123456789"), QStringLiteral("123456789"));
    QVERIFY(!page.addButton()->isEnabled());

    feed("$AIAID,201000001,,201000001,R,R");
    feed("$AIAID,201000001,,201000002,V,R");
    page.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("AID"));
    QTRY_COMPARE(items(page).size(), 2);
    up.clear();
    typeNine(page, "000000042");
    page.addButton()->click();
    const QString refresh = QStringLiteral("59 $AIAIQ,AID*31|$AIAIQ,ACF*39|$AIAIQ,ACG*38|$AIAIQ,CBR*2E");
    QCOMPARE(sentUp(up), QStringList{"57 " + QString::fromLatin1(withChecksum("$AIAID,201000001,1,000000042,V,C"))});
    QTRY_COMPARE(sentUp(up).size(), 2); // Refresh clicked 100 ms later
    QCOMPARE(sentUp(up).last(), refresh);
    QVERIFY(items(page).isEmpty()); // Refresh empties list and store until the replies come

    // Delete a virtual station: its AID, then Refresh; unknown MMSIs and
    // payloads that are no number do nothing.
    feed("$AIAID,201000001,,201000001,R,R");
    feed("$AIAID,201000001,,201000002,V,R");
    page.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("AID"));
    QTRY_COMPARE(items(page).size(), 2);
    up.clear();
    page.slotMsgFromParent(xMsg::Delete_Station, uint(201000077));
    page.slotMsgFromParent(xMsg::Delete_Station, QStringLiteral("aid"));
    QVERIFY(up.isEmpty());
    // The next delete's lines would come behind anything these sent.
    page.slotMsgFromParent(xMsg::Delete_Station, uint(201000002));
    QTRY_COMPARE(sentUp(up).size(), 2);
    QCOMPARE(sentUp(up), (QStringList{"57 " + QString::fromLatin1(withChecksum("$AIAID,201000001,0,201000002,V,C")),
                                      refresh}));
    // The real one: its AID, then the version query.
    feed("$AIAID,201000001,,201000001,R,R");
    up.clear();
    page.slotMsgFromParent(xMsg::Delete_Station, uint(201000001));
    QTRY_COMPARE(sentUp(up).size(), 2);
    QCOMPARE(sentUp(up).last(), QStringLiteral("59 $AIAIQ,VER*3C\r\n"));
}

// An edit lights Program and fills the command box; Program clears the
// light only when its batch was taken, and Program, Refresh, Add and Delete
// stay off while it runs.
void tst_qwAtoNBasic::programHighlightAndBatch()
{
    xZarnAppConfig::setSessionConnected(true);
    qwAtoNBasic page;
    xPageLink<xqWidget> link(&page);
    feedRead();
    page.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("AID"));
    QTRY_COMPARE(page.stationEditor()->mmsi(), 201000001u);
    QTRY_VERIFY(!page.isRefreshPending()); // the page took the whole read
    typeNine(page, "201000003");
    QVERIFY(!highlighted(page.programButton()));

    QTest::keyClicks(page.stationEditor()->ui().name, "N");
    QVERIFY(highlighted(page.programButton()));
    QVERIFY(page.commandBox()->toPlainText().contains(QStringLiteral("$AIACG,201000001,00,1000,0,0,1,N,")));

    // A batch already running: Program's is refused and the light stays.
    QTextDocument other(QStringLiteral("$PZRN,Q,1"));
    QVERIFY(page.sendCommands(&other, 0, 10000));
    page.programButton()->click();
    QVERIFY(highlighted(page.programButton()));
    QVERIFY(page.programButton()->isEnabled());
    page.cancelCommands();
    QVERIFY(!page.isSendingCommands());

    QSignalSpy up(&page, &xqWidget::signalMsgToParent);
    page.programButton()->click();
    QVERIFY(!highlighted(page.programButton()));
    QVERIFY(!page.programButton()->isEnabled() && !page.refreshButton()->isEnabled()
            && !page.addButton()->isEnabled() && !page.stationEditor()->ui().deleteButton->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(page.programButton()->isEnabled(), 20000);
    QVERIFY(page.refreshButton()->isEnabled() && page.addButton()->isEnabled()
            && page.stationEditor()->ui().deleteButton->isEnabled());
    QStringList sent;
    for (const QList<QVariant>& m : up)
        if (m.at(0).toInt() == xMsg::Send_NMEA0183_Data)
            sent << m.at(1).toString().simplified();
    QCOMPARE(sent, boxLines(page.commandBox()));
}

void tst_qwAtoNBasic::programStopsAtTheLinksEnd_data()
{
    QTest::addColumn<int>("end"); // what the page hears of the link's end first
    QTest::newRow("link-ended") << int(xMsg::Session_LinkEnded);
    QTest::newRow("disconnected") << int(xMsg::Session_Disconnected);
}

// The link ends while Program's first line is on its way: the rest of the
// batch, composed for that unit, never goes to the next one, and nothing of
// it lights Program once the page is reset.
void tst_qwAtoNBasic::programStopsAtTheLinksEnd()
{
    QFETCH(int, end);
    xZarnAppConfig::setSessionConnected(true);
    qwAtoNBasic page;
    // The end reaches the page before the first line's outcome does.
    xPageLink<xqWidget> link(&page, [&page, end](int index, const QByteArray&) {
        if (index == 0)
            QMetaObject::invokeMethod(
                &page,
                [&page, end] {
                    page.slotMsgFromParent(
                        end, end == xMsg::Session_LinkEnded ? xMsg::linkEnded(xMsg::LinkEndedAtLink, 0) : 0);
                },
                Qt::QueuedConnection);
        return xTxOutcome::Written;
    });
    feedRead();
    page.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("AID"));
    QTRY_COMPARE(page.stationEditor()->mmsi(), 201000001u);
    QTRY_VERIFY(!page.isRefreshPending());
    QTest::keyClicks(page.stationEditor()->ui().name, "N");
    const QStringList box = boxLines(page.commandBox());
    QVERIFY(box.size() > 1);
    page.programButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!page.isSendingCommands(), 20000);
    xZarnAppConfig::setSessionConnected(false);
    page.slotMsgFromParent(xMsg::Session_Disconnected, QVariant());
    QCOMPARE(link.items(), QByteArrayList{box.first().toLatin1() + "\r\n"});
    QVERIFY(!highlighted(page.programButton()));
}

// A reply of the read that comes after the user typed into the station (a
// slow device, a second read's answer): the typed text stays, and Program
// sends it; what the reply changed that the user did not touch, the editor
// shows.
void tst_qwAtoNBasic::lateReplyKeepsATypedEdit_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("acg"); // the command box's line of the station, from its start to the name
    QTest::newRow("the-same-sentence") << QByteArray("$AIACG,201000001,00,900,0,0,1,LATE,0100200304,R")
                                       << QStringLiteral("$AIACG,201000001,00,900,0,0,1,TYPED,");
    QTest::newRow("another-sentence")
        << QByteArray("$AIACF,201000001,1,2502.1234,N,12130.5678,E,1,2087,2088,2087,2088,0,3,0,R")
        << QStringLiteral("$AIACG,201000001,00,1000,0,0,1,TYPED,");
    QTest::newRow("a-schedule") << QByteArray("$AICBR,201000001,21,0,00,00,0200,3375,0,00,00,1225,3375,R")
                                << QStringLiteral("$AIACG,201000001,00,1000,0,0,1,TYPED,");
}

void tst_qwAtoNBasic::lateReplyKeepsATypedEdit()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, acg);
    xZarnAppConfig::setSessionConnected(true);
    qwAtoNBasic page;
    xPageLink<xqWidget> link(&page);
    feedRead();
    page.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("AID"));
    QTRY_COMPARE(page.stationEditor()->mmsi(), 201000001u);
    QTRY_VERIFY(!page.isRefreshPending());
    QTest::keyClicks(page.stationEditor()->ui().name, "TYPED");

    feed(reply);
    page.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QString::fromLatin1(reply.mid(3, 3)));
    QTRY_VERIFY(!page.isRefreshPending());
    QCOMPARE(page.stationEditor()->ui().name->text(), QStringLiteral("TYPED"));
    QVERIFY2(page.commandBox()->toPlainText().contains(acg), qPrintable(page.commandBox()->toPlainText()));
}

void tst_qwAtoNBasic::lateScheduleReplyKeepsARowEdit_data()
{
    using namespace tstScheduleControls;
    QTest::addColumn<int>("row");
    QTest::addColumn<ScheduleEdit>("edit");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("shown");  // the edited row as it shows after the reply
    QTest::addColumn<QString>("cbr");    // the command box's line of the edited row
    const ScheduleEdit tickB = [](qwAtoNMsgSchedule& r) { control<xqCheckBox>(r, EnableB)->click(); };
    const ScheduleEdit intervalA = [](qwAtoNMsgSchedule& r) { control<xqComboBox>(r, IntervalA)->setCurrentIndex(6); };
    const ScheduleEdit timeA = [](qwAtoNMsgSchedule& r) { control<xqTimeEdit>(r, TimeA)->setTime(QTime(7, 45)); };
    const QByteArray row0 = "$AICBR,201000001,21,0,00,00,0100,3375,0,00,00,1225,3375,R";
    const QByteArray row1 = "$AICBR,201000001,21,1,00,00,-1,375,0,00,00,-1,375,R";
    // The reply the device gives again for the row, and one that changed on
    // the device meanwhile: the user's edit stays, what the user did not
    // touch follows the reply.
    QTest::newRow("tick-the-same-reply") << 1 << tickB << row1 << "FATDMA | off 00:00x #-1 10 Sec.x | on 00:00 =0 10 Sec."
                                         << "$AICBR,201000001,21,1,00,00,-1,375,0,00,00,0000,375,C";
    QTest::newRow("tick-another-reply")
        << 1 << tickB << QByteArray("$AICBR,201000001,21,1,03,30,0200,750,0,00,00,-1,375,R")
        << "FATDMA | on 03:30 =200 20 Sec. | on 00:00 =0 10 Sec."
        << "$AICBR,201000001,21,1,03,30,0200,750,0,00,00,0000,375,C";
    QTest::newRow("interval-the-same-reply") << 0 << intervalA << row0
                                             << "FATDMA | on 00:00 =100 03 Min. | on 00:00 =1225 02 Min."
                                             << "$AICBR,201000001,21,0,00,00,0100,6750,0,00,00,1225,3375,C";
    QTest::newRow("time-another-reply")
        << 0 << timeA << QByteArray("$AICBR,201000001,21,0,00,00,0100,3375,0,00,00,1300,2250,R")
        << "FATDMA | on 07:45 =100 02 Min. | on 00:00 =1300 01 Min."
        << "$AICBR,201000001,21,0,07,45,0100,3375,0,00,00,1300,2250,C";
}

// A schedule reply that arrives after the user edited the station's schedule
// row (a late answer of the read) keeps the edit, as the station's fields do.
void tst_qwAtoNBasic::lateScheduleReplyKeepsARowEdit()
{
    QFETCH(int, row);
    QFETCH(ScheduleEdit, edit);
    QFETCH(QByteArray, reply);
    QFETCH(QString, shown);
    QFETCH(QString, cbr);
    xZarnAppConfig::setSessionConnected(true);
    qwAtoNBasic page;
    xPageLink<xqWidget> link(&page);
    feedRead();
    page.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("AID"));
    page.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("CBR"));
    QTRY_COMPARE(page.stationEditor()->mmsi(), 201000001u);
    QTRY_VERIFY(!page.isRefreshPending());
    qwAtoNMsgSchedule& edited = *page.stationEditor()->scheduleRow(row);
    edit(edited);
    QTRY_VERIFY(!page.isRefreshPending());

    feed(reply);
    page.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("CBR"));
    QTRY_VERIFY(!page.isRefreshPending());
    QCOMPARE(tstScheduleControls::shown(edited), shown);
    QVERIFY2(boxLines(page.commandBox()).join('\n').contains(cbr), qPrintable(page.commandBox()->toPlainText()));
}

void tst_qwAtoNBasic::replyAfterProgramShowsTheDevice_data()
{
    using namespace tstScheduleControls;
    QTest::addColumn<StationEdit>("sent");  // the edit Program sends
    QTest::addColumn<StationEdit>("later"); // an edit once the batch went (may be none)
    QTest::addColumn<QByteArray>("reply");  // what the device then reports, not what it was sent
    QTest::addColumn<QString>("row");       // schedule row 0 as it shows after the reply
    QTest::addColumn<QString>("name");
    const StationEdit intervalA = [](qwAtoNStation& e) {
        control<xqComboBox>(*e.scheduleRow(0), IntervalA)->setCurrentIndex(6);
    };
    const StationEdit timeA = [](qwAtoNStation& e) {
        control<xqTimeEdit>(*e.scheduleRow(0), TimeA)->setTime(QTime(7, 45));
    };
    const auto name = [](const char* text) {
        return StationEdit([text](qwAtoNStation& e) {
            e.ui().name->clear();
            QTest::keyClicks(e.ui().name, text);
        });
    };
    const QByteArray cbr = "$AICBR,201000001,21,0,00,00,0100,2250,0,00,00,1225,3375,R";
    const QByteArray acg = "$AIACG,201000001,00,1000,0,0,1,DEVICE NAME,0100200304,R";
    const QString rowOfReply = "FATDMA | on 00:00 =100 01 Min. | on 00:00 =1225 02 Min.";
    QTest::newRow("row-sent") << intervalA << StationEdit() << cbr << rowOfReply << QString();
    QTest::newRow("name-sent") << name("SENT NAME") << StationEdit() << acg << QString()
                               << QStringLiteral("DEVICE NAME");
    // What the user changed after the batch went is the user's again.
    QTest::newRow("row-sent-then-time-edited")
        << intervalA << timeA << cbr << "FATDMA | on 07:45 =100 01 Min. | on 00:00 =1225 02 Min." << QString();
    QTest::newRow("row-sent-then-name-typed")
        << intervalA << name("LATER NAME") << acg << QString() << QStringLiteral("LATER NAME");
}

// After a Program whose batch went, the device's report of what it was sent
// is what the editor shows (it holds what it holds, not what it was sent);
// an edit made once the batch went stays on top of it.
void tst_qwAtoNBasic::replyAfterProgramShowsTheDevice()
{
    QFETCH(StationEdit, sent);
    QFETCH(StationEdit, later);
    QFETCH(QByteArray, reply);
    QFETCH(QString, row);
    QFETCH(QString, name);
    xZarnAppConfig::setSessionConnected(true);
    qwAtoNBasic page;
    page.setProgramIntervalMs(1);
    xPageLink<xqWidget> link(&page);
    feedRead();
    page.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("AID"));
    page.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("CBR"));
    qwAtoNStation& editor = *page.stationEditor();
    QTRY_COMPARE(editor.mmsi(), 201000001u);
    QTRY_VERIFY(!page.isRefreshPending());
    sent(editor);
    QTRY_VERIFY(!page.isRefreshPending());

    QSignalSpy ended(&page, &xqWidget::signal_SendCommandsEnded);
    QTRY_VERIFY(page.programButton()->isEnabled());
    page.programButton()->click();
    QTRY_COMPARE(ended.size(), 1);
    QCOMPARE(ended.at(0).at(0).toBool(), true);
    if (later)
        later(editor);
    QTRY_VERIFY(!page.isRefreshPending());

    feed(reply);
    page.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QString::fromLatin1(reply.mid(3, 3)));
    QTRY_VERIFY(!page.isRefreshPending());
    if (!row.isEmpty())
        QCOMPARE(tstScheduleControls::shown(*editor.scheduleRow(0)), row);
    if (!name.isEmpty())
        QCOMPARE(editor.ui().name->text(), name);
}

// A burst of replies refreshes the editor at once and rebuilds the boxes on
// the loop's next turns. Program clicked in between sends the command box as
// the replies left it: what the box shows once rebuilt.
// Boxes of more lines than go in at one turn fill over several turns, both
// of them, to the text they would hold set at once, the caret where the user
// left it.
void tst_qwAtoNBasic::largeBurstFillsBothBoxesWhole()
{
    xZarnAppConfig::setSessionConnected(true);
    qwAtoNBasic page;
    feed("$AIAID,201000001,,201000001,R,R");
    page.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("AID"));
    QTRY_VERIFY(!page.isRefreshPending());
    QTextCursor caret = page.replyBox()->textCursor();
    caret.setPosition(5);
    page.replyBox()->setTextCursor(caret);

    const int stations = 2 * qwAtoNBasic::BoxLinesPerTurn / 4 + 10; // four lines a station: over two turns a box
    for (int i = 0; i < stations; ++i)
        feed("$AIAID,201000001,," + QByteArray::number(201001000 + i) + ",V,R");
    page.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("AID"));
    QTRY_VERIFY_WITH_TIMEOUT(!page.isRefreshPending(), 20000);
    for (const char status : {'C', 'R'}) {
        const xqPlainTextEdit* box = status == 'C' ? page.commandBox() : page.replyBox();
        QPlainTextEdit whole;
        whole.setPlainText(xAtoNConfigPage::boxText(xAtoNConfigPage::getSettingCmds(status)));
        QVERIFY(box->blockCount() > 2 * qwAtoNBasic::BoxLinesPerTurn);
        QCOMPARE(box->blockCount(), whole.blockCount());
        QCOMPARE(box->toPlainText(), whole.toPlainText());
    }
    QCOMPARE(page.replyBox()->textCursor().position(), 5);
}

void tst_qwAtoNBasic::largeCommandBoxRefusesItsFirstLineThatCannotGo_data()
{
    QTest::addColumn<QList<int>>("tooLong"); // stations (0 the first other) whose names cannot go
    QTest::addColumn<int>("named");          // the one the refusal names, -1 for none
    QTest::newRow("none") << QList<int>{} << -1;
    QTest::newRow("in-the-last-piece") << QList<int>{199} << 199;
    QTest::newRow("in-two-pieces-the-first") << QList<int>{5, 199} << 5;
}

// The command box fills a piece at a time and is checked as it fills: Program
// then refuses for the first line of the whole that cannot go, as it would for
// the box checked at once.
void tst_qwAtoNBasic::largeCommandBoxRefusesItsFirstLineThatCannotGo()
{
    QFETCH(QList<int>, tooLong);
    QFETCH(int, named);
    xZarnAppConfig::setSessionConnected(true);
    qwAtoNBasic page;
    feedRead();
    // 200 stations: their ACGs, after 401 AIDs and ACFs, run over two pieces of the fill.
    const int stations = 200;
    QVERIFY(2 * stations + 2 < 2 * qwAtoNBasic::BoxLinesPerTurn && 3 * stations + 2 > 2 * qwAtoNBasic::BoxLinesPerTurn);
    for (int i = 0; i < stations; ++i) {
        const QByteArray mmsi = QByteArray::number(201001000 + i);
        feed("$AIAID,201000001,," + mmsi + ",V,R");
        feed("$AIACF," + mmsi + ",1,2502.1234,N,12130.5678,E,1,2087,2088,2087,2088,0,1,1,R");
        feed("$AIACG," + mmsi + ",00,1000,0,0,1,,0100200304,R");
        feed("$AICBR," + mmsi + ",21,0,00,00,0100,3375,0,00,00,1225,3375,R");
    }
    const std::string name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234567"; // one character too many
    for (const int i : tooLong) {
        xData_AtoN::Lock lock;
        xData_AtoN::getStationData(uint32_t(201001000 + i))->m_Name = name;
    }
    page.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("AID"));
    QTRY_VERIFY_WITH_TIMEOUT(!page.isRefreshPending(), 20000);
    QVERIFY(page.commandBox()->blockCount() > 2 * qwAtoNBasic::BoxLinesPerTurn);
    const QString whole = xAtoNConfigPage::lineRefusal(xAtoNConfigPage::getSettingCmds('C'));
    QCOMPARE(page.programButton()->isEnabled(), named < 0);
    if (named < 0)
        return;
    QCOMPARE(page.programButton()->toolTip(), whole);
    QVERIFY2(whole.contains(QStringLiteral("$AIACG,%1,").arg(201001000 + named)), qPrintable(whole));
}

void tst_qwAtoNBasic::programRightAfterABurstSendsWhatTheBoxShows()
{
    xZarnAppConfig::setSessionConnected(true);
    qwAtoNBasic page;
    xPageLink<xqWidget> link(&page);
    feedRead();
    page.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("AID"));
    QTRY_COMPARE(page.stationEditor()->mmsi(), 201000001u);
    QTRY_VERIFY(!page.isRefreshPending());
    QVERIFY(!page.commandBox()->toPlainText().contains(QStringLiteral("BURST NAME")));

    // Program at the first turn after the editor took the reply.
    bool clicked = false;
    const QMetaObject::Connection first = connect(
        page.stationEditor(), &xqWidget::signal_DataChanged, &page,
        [&] {
            if (!std::exchange(clicked, true))
                page.programButton()->click();
        },
        Qt::QueuedConnection);
    QSignalSpy up(&page, &xqWidget::signalMsgToParent);
    feed("$AIACG,201000001,00,1000,0,0,1,BURST NAME,0100200304,R");
    page.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("ACG"));
    QTRY_VERIFY(clicked);
    disconnect(first);
    QTRY_VERIFY_WITH_TIMEOUT(page.programButton()->isEnabled() && !page.isRefreshPending(), 20000);
    QStringList sent;
    for (const QList<QVariant>& m : up)
        if (m.at(0).toInt() == xMsg::Send_NMEA0183_Data)
            sent << m.at(1).toString().simplified();
    QCOMPARE(sent, boxLines(page.commandBox()));
    QVERIFY(sent.join(QLatin1Char('|')).contains(QStringLiteral("BURST NAME")));
}

void tst_qwAtoNBasic::programReadBackAddDelete_data()
{
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::newRow("pty") << xSimDevice::LinkPty;
    QTest::newRow("tcp") << xSimDevice::LinkTcp;
}

// End to end with a T573: Refresh lists the device's stations and the reply
// box its replies; an edit lights Program; Program sends the command box a
// line a second; after Refresh the device reports the edit; Add and a
// confirmed Delete change its list.
void tst_qwAtoNBasic::programReadBackAddDelete()
{
    QFETCH(xSimDevice::Link, link);
    xWholeRoad road;
    auto* page = new qwAtoNBasic;
    QVERIFY(road.adoptPage(page));
    QVERIFY(road.connectDevice(xSimDevice::T573, link));
    xZarnAppConfig::setSessionConnected(true);
    QTRY_COMPARE_WITH_TIMEOUT(road.progressBarFirsts(), (QList<int>{0, -1}), 20000); // the agent's own batch
    const QString real = QString::number(xSimDevice::StationMmsi);
    const QString virt = QString::number(xSimDevice::VirtualMmsi);

    page->refreshButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(items(*page), (QStringList{real, virt}), 10000);
    // The read is through when the agent's batch of queries has ended.
    QTRY_COMPARE_WITH_TIMEOUT(road.progressBarFirsts(), (QList<int>{0, -1, 0, -1}), 10000);
    const QString cbr = QString::fromLatin1(withChecksum("$AICBR,992501234,21,0,00,00,0100,3375,0,00,00,1225,3375,R"));
    QTRY_VERIFY_WITH_TIMEOUT(boxLines(page->replyBox()).contains(cbr.simplified()), 10000);
    qwAtoNStation* editor = page->stationEditor();
    QTRY_COMPARE_WITH_TIMEOUT(editor->ui().name->text(), QStringLiteral("SIM LIGHT"), 10000);
    // The real station's lines come first: the virtual station's ACF, ACG and
    // CBR may still be on their way, and until they are stored and the page
    // has taken them Program is refused, naming them.
    QTRY_VERIFY2_WITH_TIMEOUT(page->programButton()->isEnabled(), qPrintable(page->programButton()->toolTip()),
                              10000);
    QVERIFY(!highlighted(page->programButton()));

    // While a settings import runs (one that waits here) Refresh is refused,
    // saying why: the stations stay listed and nothing is asked.
    {
        QTemporaryFile file;
        QVERIFY(file.open() && file.write("$A,1\n") == 5 && file.flush());
        qImportReplay import;
        import.setHold([] { return QStringLiteral("waits"); });
        QCOMPARE(import.start(file.fileName(), 0), qImportReplay::xStart::Started);
        QSignalSpy up(page, &xqWidget::signalMsgToParent);
        page->refreshButton()->click();
        QCOMPARE(up.count(), 1);
        QCOMPARE(up.at(0).at(0).toInt(), int(xMsg::MsgBox_AutoClose));
        QCOMPARE(up.at(0).at(1).toString(), qImportReplay::readRefusedText());
        QCOMPARE(items(*page), (QStringList{real, virt}));
        QCOMPARE(editor->ui().name->text(), QStringLiteral("SIM LIGHT"));
    }

    // Edit through the controls, Program.
    editor->ui().name->clear();
    QTest::keyClicks(editor->ui().name, "edited light");
    editor->ui().power->setCurrentIndex(1);
    QVERIFY(highlighted(page->programButton()));
    const QStringList box = boxLines(page->commandBox());
    QVERIFY(box.contains(QString::fromLatin1(withChecksum("$AIACG,992501234,00,100,0,0,1,EDITED LIGHT,0100200304,C")).simplified()));
    road.device()->clearReceived();
    const qint64 start = xSimDevice::clockMs();
    QVERIFY2(page->programButton()->isEnabled(), qPrintable(page->programButton()->toolTip()));
    page->programButton()->click();
    QVERIFY(!page->refreshButton()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(page->refreshButton()->isEnabled(), 30000);
    const QByteArrayList received = road.device()->received();
    const QString paced = tstAtoN::pacedOneASecond(received, road.device()->receivedTimes(), box, start);
    QVERIFY2(paced.isEmpty(), qPrintable(paced));

    // Read back: the device reports the edit.
    page->refreshButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(boxLines(page->replyBox()).contains(QString::fromLatin1(withChecksum("$AIACG,992501234,00,100,0,0,1,EDITED LIGHT,0100200304,R")).simplified()), 10000);
    QTRY_COMPARE(editor->ui().name->text(), QStringLiteral("EDITED LIGHT"));
    QCOMPARE(editor->ui().power->currentText(), QStringLiteral("5 Watt"));

    // Add a station: sent at once, then Refresh lists it.
    typeNine(*page, "992509002");
    page->addButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(items(*page), (QStringList{real, virt, "992509002"}), 10000);
    QCOMPARE(road.device()->atoN().virtualStations(), (QList<quint32>{xSimDevice::VirtualMmsi, 992509002}));

    // Delete the first virtual one with the editor's Delete, answered Yes.
    page->stationList()->setCurrentRow(1);
    QCOMPARE(editor->mmsi(), uint(xSimDevice::VirtualMmsi));
    int asked = 0;
    xqMessageBox::setAnswerer([&](xqMessageBox&) {
        ++asked;
        return int(QMessageBox::Yes);
    });
    editor->ui().deleteButton->click();
    QCOMPARE(asked, 1);
    QTRY_COMPARE_WITH_TIMEOUT(items(*page), (QStringList{real, "992509002"}), 10000);
    QCOMPARE(road.device()->atoN().virtualStations(), QList<quint32>{992509002});
    QVERIFY(road.sentLines().contains(QString::fromLatin1(withChecksum("$AIAID,992501234,0,992509001,V,C"))));
}

QTEST_MAIN(tst_qwAtoNBasic)
#include "tst_qwAtoNBasic.moc"
