/*
 * Checks the rules behind the AtoN page without opening its window: the sentences it composes,
 * which buttons it enables and why, and how it takes in replies. Most tests feed sentences through
 * the parser into the static xData_AtoN store, then ask xAtoNConfigPage what it makes of that
 * store. Store, product type and session flag are shared by the whole process, so init() and
 * cleanup() put them back around each test. The last test drives tPageHost, which joins page,
 * station editor and boxes, against a simulated device: replies fill the store, the store fills
 * the boxes, and the command box is what Program sends.
 */
#include "core/xLinkEnd.h"
#include "pages/aton/xAtoNConfigPage.h"

#include "pages/aton/xAtoNStationEditor.h"
#include "tstAtoN.h"
#include "tstSentence.h"

#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "device/xData_AtoN.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"
#include "device/xZarnDevice_T573.h"
#include "device/xZarnVelko.h"
#include "support/xWholeRoad.h"
#include "widgets/base/xqWidget.h"

#include <QPlainTextDocumentLayout>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

// Lets the link kind serve as a column of test data in programReadBackAddDelete. The macro must
// stand at global scope, ahead of the addColumn and QFETCH that name the type.
Q_DECLARE_METATYPE(xSimDevice::Link)

namespace {

using tstSentence::withChecksum;

// Turns composed sentences into a list that QCOMPARE can report by its first differing entry. The
// host also uses it for the payload of a batch message. Line ends stay on, so a caller comparing
// with trimmed text has to strip them from its own side.
QStringList lines(const std::vector<std::string>& sentences)
{
    QStringList out;
    for (const std::string& s : sentences)
        out << QString::fromStdString(s);
    return out;
}

// Lets the tables hold sentence bodies without a checksum, so a field can be changed there without
// working out the new sum. Bodies pass through Latin-1, so they must not hold characters beyond
// it.
QStringList withChecksums(const QStringList& bodies)
{
    QStringList out;
    for (const QString& b : bodies)
        out << QString::fromLatin1(withChecksum(b.toLatin1()));
    return out;
}

// Puts a device reply into the store by the parser's own path, so a test starts from what real
// input would leave behind. The body comes without its checksum. VER goes to the common store, as
// it describes the unit and not a station; other replies go to the AtoN store, which must accept
// them or the test fails.
void feed(const QByteArray& body)
{
    xNmea0183 parser;
    parser.processLineData(withChecksum(body).toStdString());
    QVERIFY(parser.isValid());
    if (body.startsWith("$AIVER"))
        xData_NmeaCommon::updateByNmea0183(parser.getFields());
    else
        QVERIFY(xData_AtoN::updateByNmea0183(parser.getFields()));
}

// Plays the page widget on the page base: the page's rules and its station
// editor, the command box, the reply box and the buttons.
class tPageHost : public xqWidget
{
public:
    // Wires the three inputs the page reacts to: messages from the road, the end of a command
    // batch, and changes in the editor. reset() stands last so that a change the editor reports
    // during it already reaches the page and the box.
    tPageHost()
    {
        // A plain-text layout, as a plain text edit requires of its document. The layout is a
        // child of the document and is deleted with it.
        m_CommandBox.setDocumentLayout(new QPlainTextDocumentLayout(&m_CommandBox));
        connect(this, &xqWidget::signalMsgToChild, this, [this](int msg, const QVariant& var) { handle(msg, var); });
        connect(this, &xqWidget::signal_SendCommandsEnded, this,
                [this](bool complete) { m_Page.batchFinished(complete); });
        // The box is composed from the store and not from the editor's fields, so an edit has to
        // be in the store by the time this listener runs. The error flag is passed as false: in
        // this host a field in error does not hold Program back.
        m_Editor.addDataChangedListener([this](bool) {
            m_Page.editorChanged(m_Editor.isChanged(), false);
            m_CommandBox.setPlainText(xAtoNConfigPage::boxParagraphs(xAtoNConfigPage::getSettingCmds('C')).join('\n'));
        });
        reset();
    }

    // The store is emptied first. If the editor's reset then reports a change, the listener
    // composes the box from an empty store and not from stations that are about to vanish.
    void reset()
    {
        xData_AtoN::reset();
        m_Page.resetList();
        m_Page.setNewMmsiText(QString());
        m_Editor.reset();
    }
    // Empties everything before asking, so whatever is listed afterwards has come from the
    // device's replies. A product without queries, such as 3, is left with an empty page and
    // nothing is sent.
    void refresh()
    {
        reset();
        const std::vector<std::string> queries = xAtoNConfigPage::refreshQueries(xZarnDeviceInfo::productType());
        if (!queries.empty())
            emitMsgToParent(xMsg::Send_DelayToSendComamnds, lines(queries));
    }
    // Checks the button and the composed command separately, since both can refuse. The AID goes
    // out at once; the Refresh follows after RefreshClickMs, so the device has been sent the new
    // station before it is asked for its list. The timer is bound to the host and dies with it.
    void add(const QString& mmsi)
    {
        m_Page.setNewMmsiText(mmsi);
        QVERIFY(m_Page.buttons(xZarnDeviceInfo::productType()).add);
        const xAtoNConfigPage::AddCommand c = xAtoNConfigPage::addCommand(mmsi);
        QVERIFY2(c.refusal.isEmpty(), qPrintable(c.refusal));
        emitMsgToParent(xMsg::Send_NMEA0183_Data, QString::fromStdString(c.aid));
        QTimer::singleShot(xAtoNConfigPage::RefreshClickMs, this, [this] { refresh(); });
    }
    // The page must hear whether the batch was taken. True marks it as running, which disables the
    // buttons until signal_SendCommandsEnded leads to batchFinished(); false leaves the highlight
    // lit, because the edits have not gone out.
    bool program()
    {
        const bool taken = sendCommands(&m_CommandBox, xAtoNConfigPage::ProgramFlags, xAtoNConfigPage::ProgramIntervalMs);
        m_Page.programStarted(taken);
        return taken;
    }
    void show(uint32_t mmsi) { m_Editor.setMMSI(mmsi); }

    xAtoNConfigPage m_Page;
    xAtoNStationEditor m_Editor;
    QTextDocument m_CommandBox;
    QStringList m_ReplyBox;

private:
    // The editor and its two rows see a message before the product filter, so they also get those
    // the page ignores. After the filter, a deletion and a reply are the two messages handled
    // here.
    void handle(int msg, const QVariant& var)
    {
        m_Editor.handleMsg(msg, var);
        for (int i = 0; i < 2; ++i)
            m_Editor.row(i).handleMsg(msg, var);
        if (!xAtoNConfigPage::acts(msg, xZarnDeviceInfo::productType()))
            return;
        if (msg == xMsg::Delete_Station) {
            // The AID must be composed before reset(), because deleteStation() looks the station
            // up in the store that reset() empties. An unknown station gives no command, and then
            // nothing is sent or cleared. Deleting the real station is followed by the VER query,
            // deleting another one by a delayed Refresh.
            const auto c = xAtoNConfigPage::deleteStation(var.toUInt());
            if (!c)
                return;
            emitMsgToParent(xMsg::Send_NMEA0183_Data, QString::fromStdString(c->aid));
            reset();
            if (c->wasReal)
                emitMsgToParent(xMsg::Send_DelayToSendComamnds, QStringList{xAtoNConfigPage::VerQuery});
            else
                QTimer::singleShot(xAtoNConfigPage::RefreshClickMs, this, [this] { refresh(); });
            return;
        }
        if (msg != xMsg::Update_Nmea0183_Formatter)
            return;
        const xAtoNConfigPage::Reply kind = xAtoNConfigPage::replyKind(var.toString());
        if (kind == xAtoNConfigPage::Reply_Stations) {
            // Has to be read before updateStationData(), which adds the new items. The editor is
            // moved to the first station only when the list was empty, so a later AID reply does
            // not take the user away from the station being edited.
            const bool wasEmpty = m_Page.items().empty();
            if (!m_Page.updateStationData().empty() && wasEmpty)
                show(m_Page.items().front()); // the first item becomes current
        }
        // Station and settings replies both change the store, so the reply box is composed anew
        // from the whole store with status R instead of collecting the lines received. The editor
        // is refreshed after show(), so it already has its station.
        if (kind != xAtoNConfigPage::Reply_None) {
            m_ReplyBox = xAtoNConfigPage::boxParagraphs(xAtoNConfigPage::getSettingCmds('R'));
            m_Editor.updateDisp();
        }
    }
};

} // namespace

class tst_xAtoNConfigPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void settingCommands_data();
    void settingCommands();
    void addAndDeleteCommands();
    void stationCountAndTitle_data();
    void stationCountAndTitle();
    void buttons_data();
    void buttons();
    void programSaysWhyItIsRefused_data();
    void programSaysWhyItIsRefused();
    void unreadSettings_data();
    void unreadSettings();
    void linesThatCannotGo_data();
    void linesThatCannotGo();
    void programHighlightAndBatch();
    void linkLostDuringProgram_data();
    void linkLostDuringProgram();
    void messagesByProduct_data();
    void messagesByProduct();
    void stationList();
    void boxAndReplies();
    // Shares the table, so the stepwise build is held to the same sentences as the one made in a
    // single call.
    void settingCommandsInSteps_data() { settingCommands_data(); }
    void settingCommandsInSteps();
    void boxTextIsTheParagraphsJoined_data();
    void boxTextIsTheParagraphsJoined();
    void programReadBackAddDelete_data();
    void programReadBackAddDelete();

private:
    // The tests run with this directory as the current one. It is removed when the test object
    // goes, which takes the settings written there with it.
    QTemporaryDir m_Dir;
};

void tst_xAtoNConfigPage::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    QVERIFY(QDir::setCurrent(m_Dir.path())); // the agent's settings store writes here
}

// Forgets the unit a previous test left in the static stores. The product type is set because the
// host reads it when it refreshes, adds or filters messages; tests that pass a product number to
// buttons() do not depend on it.
void tst_xAtoNConfigPage::init()
{
    xLinkEnd::forgetUnit();
    xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_T57X);
}

// QtTest calls this after a failed test too, so the connected flag set by the end-to-end test does
// not reach the one that runs next.
void tst_xAtoNConfigPage::cleanup()
{
    xZarnAppConfig::setSessionConnected(false);
}

void tst_xAtoNConfigPage::settingCommands_data()
{
    QTest::addColumn<QByteArrayList>("replies"); // fed to the stores first
    QTest::addColumn<char>("status");
    QTest::addColumn<QStringList>("sentences");

    // With no station stored, the set is still complete: one AID, ACF and ACG and two CBR lines,
    // built from default values for station 000000000.
    QTest::newRow("empty-store") << QByteArrayList() << 'C'
                                 << QStringList{"$AIAID,000000000,1,000000000,,C",
                                                "$AIACF,000000000,0,9100.0000,N,18100.0000,E,0,2087,2088,2087,2088,0,0,,C",
                                                "$AIACG,000000000,00,1000,0,0,1,,0000000000,C",
                                                "$AICBR,000000000,21,0,00,00,-1,0,0,00,00,-1,0,C",
                                                "$AICBR,000000000,21,1,00,00,-1,0,0,00,00,-1,0,C"};
    // Station 201000009 is fed before 201000005, so the ascending order expected below cannot come
    // from the order of arrival. Only 201000005 gets a schedule; the others show the defaults.
    const QByteArrayList stations = {"$AIAID,201000001,,201000001,R,R", "$AIAID,201000001,,201000009,V,R",
                                     "$AIAID,201000001,,201000005,V,R",
                                     "$AICBR,201000005,21,0,01,02,0003,4500,0,00,00,-1,375,R"};
    // Sentences are grouped by kind, with the real station first in each group. Its own AID is
    // headed by 000000000, the others by its MMSI. It has two CBR lines, a virtual station one,
    // which makes 3 + 3 + 3 + 4 = 13 for these three stations. Status R leaves the third AID field
    // empty where C writes 1, and the schedule fed for 201000005 comes back with its values
    // unchanged.
    QTest::newRow("real-then-others-ascending")
        << stations << 'R'
        << QStringList{"$AIAID,000000000,,201000001,R,R",
                       "$AIAID,201000001,,201000005,V,R",
                       "$AIAID,201000001,,201000009,V,R",
                       "$AIACF,201000001,0,9100.0000,N,18100.0000,E,0,2087,2088,2087,2088,0,0,0,R",
                       "$AIACF,201000005,0,9100.0000,N,18100.0000,E,0,2087,2088,2087,2088,0,0,1,R",
                       "$AIACF,201000009,0,9100.0000,N,18100.0000,E,0,2087,2088,2087,2088,0,0,1,R",
                       "$AIACG,201000001,00,1000,0,0,1,,0000000000,R",
                       "$AIACG,201000005,00,1000,0,0,1,,0000000000,R",
                       "$AIACG,201000009,00,1000,0,0,1,,0000000000,R",
                       "$AICBR,201000001,21,0,00,00,-1,0,0,00,00,-1,0,R",
                       "$AICBR,201000001,21,1,00,00,-1,0,0,00,00,-1,0,R",
                       "$AICBR,201000005,21,0,01,02,0003,4500,0,00,00,-1,375,R",
                       "$AICBR,201000009,21,0,00,00,-1,0,0,00,00,-1,0,R"};
    // The VER reply decides the layout: ACE takes the place of ACG and AAR that of CBR, and the
    // two schedules are numbered 1 and 2 instead of 0 and 1. mid(0, 1) keeps just the real station
    // from the list above.
    QTest::newRow("older-ver-layout-ace-and-aar")
        << (QByteArrayList{"$AIVER,1,1,7,AI,VENDR,UNIT01,SN1,MODEL-X,1.0.0,A"} + stations.mid(0, 1)) << 'C'
        << QStringList{"$AIAID,000000000,1,201000001,R,C",
                       "$AIACF,201000001,0,9100.0000,N,18100.0000,E,0,2087,2088,2087,2088,0,0,0,C",
                       "$AIACE,201000001,00,1000,0,0,1,,0000000000,C",
                       "$AIAAR,201000001,21,1,00,00,-1,0,0,00,00,-1,0,C",
                       "$AIAAR,201000001,21,2,00,00,-1,0,0,00,00,-1,0,C"};
}

// Every station in the store, no VER; the store itself is left as it was.
void tst_xAtoNConfigPage::settingCommands()
{
    QFETCH(QByteArrayList, replies);
    QFETCH(char, status);
    QFETCH(QStringList, sentences);
    for (const QByteArray& r : replies)
        feed(r);
    // A station without stored schedules still gets CBR lines with defaults. The count shows that
    // composing them adds no schedule to the store, which would make settings look present that
    // the device has not reported.
    const auto before = xData_AtoN::scheduleDataList().size();
    QCOMPARE(lines(xAtoNConfigPage::getSettingCmds(status)), withChecksums(sentences));
    QCOMPARE(xData_AtoN::scheduleDataList().size(), before);
}

// Composed a station a turn, the sentences are those of the store when the
// build began: a station stored meanwhile waits for the next build.
void tst_xAtoNConfigPage::settingCommandsInSteps()
{
    QFETCH(QByteArrayList, replies);
    QFETCH(char, status);
    QFETCH(QStringList, sentences);
    for (const QByteArray& r : replies)
        feed(r);
    // The set of stations is fixed by the constructor. Station 201000003 arrives before the first
    // step and would sort between 201000001 and 201000005, so a build reading the live store would
    // show it. step() returns true once the last station is done, and take() comes after that.
    xAtoNConfigPage::SettingCmdsBuild build(status);
    QVERIFY(xData_AtoN::addStation(201000003, 'V'));
    while (!build.step(1)) {
    }
    QCOMPARE(lines(build.take()), withChecksums(sentences));
}

void tst_xAtoNConfigPage::addAndDeleteCommands()
{
    // No real station yet: the AID it heads would name station 000000000.
    xAtoNConfigPage::AddCommand add = xAtoNConfigPage::addCommand("123456789");
    QVERIFY(add.aid.empty());
    QVERIFY2(add.refusal.startsWith(QStringLiteral("Not read from the device yet: AID")), qPrintable(add.refusal));
    QCOMPARE(QString::fromLatin1(xAtoNConfigPage::VerQuery), QString::fromLatin1(withChecksum("$AIAIQ,VER")));

    feed("$AIAID,201000001,,201000001,R,R");
    feed("$AIAID,201000001,,201000002,V,R");
    add = xAtoNConfigPage::addCommand("000000042");
    QCOMPARE(QString::fromStdString(add.aid), QString::fromLatin1(withChecksum("$AIAID,201000001,1,000000042,V,C")));
    QVERIFY(add.refusal.isEmpty());
    // An MMSI already in the store composes nothing, whether it belongs to the real station or to
    // a virtual one.
    for (const char* known : {"201000001", "201000002"})
        QVERIFY(xAtoNConfigPage::addCommand(known).aid.empty());

    // MMSI 0 is what realStation() reports when there is no real station, so it must not pass as
    // one that can be deleted.
    QVERIFY(!xAtoNConfigPage::deleteStation(201000099));
    QVERIFY(!xAtoNConfigPage::deleteStation(0));
    // A deletion takes the station out of the store at once, without waiting for the device. Its
    // AID has 0 in the field where Add writes 1.
    std::optional<xAtoNConfigPage::DeleteCommand> del = xAtoNConfigPage::deleteStation(201000002);
    QVERIFY(del);
    QCOMPARE(QString::fromStdString(del->aid), QString::fromLatin1(withChecksum("$AIAID,201000001,0,201000002,V,C")));
    QVERIFY(!del->wasReal);
    QVERIFY(!xData_AtoN::stationDataExist(201000002));
    // The sentence still carries 201000001 at its head, so it is composed before the real station
    // leaves the store. wasReal tells the caller which follow-up to send.
    del = xAtoNConfigPage::deleteStation(201000001);
    QVERIFY(del);
    QCOMPARE(QString::fromStdString(del->aid), QString::fromLatin1(withChecksum("$AIAID,201000001,0,201000001,R,C")));
    QVERIFY(del->wasReal);
    QCOMPARE(xData_AtoN::realStation().m_MMSI, 0u);

    // The queries come without a line end, so it is removed from the expected ones before the two
    // joined texts are compared.
    QCOMPARE(lines(xAtoNConfigPage::refreshQueries(2)).join(' '),
             withChecksums({"$AIAIQ,AID", "$AIAIQ,ACF", "$AIAIQ,ACG", "$AIAIQ,CBR"}).join(' ').remove("\r\n"));
    // The VELKO's are those of its read after connection.
    QCOMPARE(lines(xAtoNConfigPage::refreshQueries(1)).join(' '),
             withChecksums({"$AIAIQ,AID", "$AIAIQ,ACF", "$AIAIQ,ACG", "$AIAIQ,CBR", "$AIAIQ,ACE", "$AIAIQ,AAR"})
                 .join(' ')
                 .remove("\r\n"));
    QVERIFY(xAtoNConfigPage::refreshQueries(3).empty());
}

void tst_xAtoNConfigPage::stationCountAndTitle_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("productType");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("title");
    // Both numbers take two places, so 3 of 5 reads " 3/ 5" and 3 of 16 reads " 3/16". Without a
    // connection the count shows 0 whatever the store holds, while the limit stays.
    QTest::newRow("connected-two-others") << true << 2 << 5 << "AtoN ( 3/ 5)";
    QTest::newRow("disconnected-fixed-text") << false << 2 << 5 << "AtoN ( 0/ 5)";
    QTest::newRow("t57x-limit-16") << true << 2 << 16 << "AtoN ( 3/16)";
    QTest::newRow("velko-limit-12") << true << 1 << 12 << "AtoN ( 3/12)";
    QTest::newRow("class-b-5") << true << 3 << 5 << "AtoN ( 3/ 5)";
}

void tst_xAtoNConfigPage::stationCountAndTitle()
{
    QFETCH(bool, connected);
    QFETCH(int, productType);
    QFETCH(int, limit);
    QFETCH(QString, title);
    // The two limits differ from each other and from 5, so a limit read from the wrong product's
    // settings would show. Product 3 has no setting here and gets 5.
    xZarnDevice_T573::editSettings([](xZarnDevice_T573::Settings& s) { s.m_MaxStationCount = 16; });
    xZarnVelko::editSettings([](xZarnVelko::Settings& s) { s.m_MaxStationCount = 12; });
    feed("$AIAID,201000001,,201000001,R,R");
    feed("$AIAID,201000001,,201000002,V,R");
    feed("$AIAID,201000001,,201000003,V,R");
    // The real station counts as well: one real and two virtual make 3. The title below takes the
    // row's own limit and not the one from the settings, which is why a row for product 2 can
    // expect 5.
    QCOMPARE(xAtoNConfigPage::stationCount(), 3);
    QCOMPARE(xAtoNConfigPage::maxStationCount(productType), productType == 1 ? 12 : productType == 2 ? 16 : 5);
    QCOMPARE(xAtoNConfigPage::groupTitle(connected, xAtoNConfigPage::stationCount(), limit), title);
}

void tst_xAtoNConfigPage::buttons_data()
{
    QTest::addColumn<QString>("newMmsi");
    QTest::addColumn<int>("others");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("add");
    QTest::addColumn<bool>("field");
    QTest::newRow("nine-digits") << "123456789" << 1 << 5 << true << true;
    QTest::newRow("eight-digits") << "12345678" << 1 << 5 << false << true;
    QTest::newRow("letter-among-nine") << "12345678A" << 1 << 5 << false << true;
    QTest::newRow("ten-digits") << "1234567890" << 1 << 5 << false << true;
    QTest::newRow("blank") << " 23456789" << 1 << 5 << false << true;
    // Zeros stand for no station: Add sent a station 000000000.
    QTest::newRow("all-zeros") << "000000000" << 1 << 5 << false << true;
    // The unit's own station adds one to the others, so 4 others make 5 of 5 and the limit is
    // reached. Then the field is closed too. With a wrong MMSI it stays open, since the user can
    // still correct what was typed. A limit of 0 or below counts as reached.
    QTest::newRow("limit-reached") << "123456789" << 4 << 5 << false << false;
    QTest::newRow("limit-0") << "123456789" << 0 << 0 << false << false;
    QTest::newRow("limit-negative") << "123456789" << 0 << -3 << false << false;
}

void tst_xAtoNConfigPage::buttons()
{
    QFETCH(QString, newMmsi);
    QFETCH(int, others);
    QFETCH(int, limit);
    QFETCH(bool, add);
    QFETCH(bool, field);
    xZarnDevice_T573::editSettings([&](xZarnDevice_T573::Settings& s) { s.m_MaxStationCount = limit; });
    feed("$AIAID,201000001,,201000001,R,R"); // the unit's own station heads Add's AID
    for (int i = 0; i < others; ++i)
        QVERIFY(xData_AtoN::addStation(uint32_t(201000010 + i), 'V'));
    xAtoNConfigPage page;
    page.setNewMmsiText(newMmsi);
    const xAtoNConfigPage::Buttons b = page.buttons(2);
    QCOMPARE(b.add, add);
    QCOMPARE(b.newMmsiField, field);
    // A held Add says why: it kept its usual tool tip for an MMSI it would not send.
    if (!field)
        QCOMPARE(b.addToolTip, QStringLiteral("Current station count reach limit"));
    else if (add)
        QCOMPARE(b.addToolTip, QStringLiteral("Add an AtoN Station"));
    else
        QVERIFY2(b.addToolTip.contains(QLatin1String("nine digits")), qPrintable(b.addToolTip));
}

void tst_xAtoNConfigPage::unreadSettings_data()
{
    // The replies the store got; what Program would send without the device
    // having reported it.
    QTest::addColumn<QList<QByteArray>>("replies");
    QTest::addColumn<QStringList>("unread");
    const QByteArray aid = "$AIAID,201000001,,201000001,R,R";
    const QByteArray aidV = "$AIAID,201000001,,201000002,V,R";
    const QByteArray acf = "$AIACF,201000001,1,2502.1234,N,12130.5678,E,1,2087,2088,2087,2088,0,1,0,R";
    const QByteArray acfV = "$AIACF,201000002,7,2503.0000,N,12131.0000,E,1,2087,2088,2087,2088,0,5,1,R";
    const QByteArray acg = "$AIACG,201000001,00,100,0,0,1,LIGHT,0100200304,R";
    const QByteArray acgV = "$AIACG,201000002,00,1000,0,0,1,BUOY,0000000000,R";
    const QByteArray cbr0 = "$AICBR,201000001,21,0,00,00,0100,3375,0,00,00,1225,3375,R";
    const QByteArray cbr1 = "$AICBR,201000001,21,1,00,00,-1,375,0,00,00,-1,375,R";
    const QByteArray cbrV = "$AICBR,201000002,21,0,00,00,0200,2250,0,00,00,1300,2250,R";
    using L = QList<QByteArray>;
    // Builds the expected entry, for example "ACF, CBR of station 201000001": one entry a station,
    // with its missing kinds in the order ACF, ACG, CBR.
    const auto of = [](const char* what, const char* mmsi) { return QStringLiteral("%1 of station %2").arg(QLatin1String(what), QLatin1String(mmsi)); };
    // Without the real station there is nothing to name the other settings by, so the AID stands
    // alone.
    QTest::newRow("nothing") << L{} << QStringList{"AID"};
    QTest::newRow("whole-read") << L{aid, aidV, acf, acfV, acg, acgV, cbr0, cbr1, cbrV} << QStringList{};
    // ACE counts as the answer for ACG and AAR for CBR, even though no VER reply is fed. AAR
    // numbers 1 and 2 fill the same two schedules as CBR 0 and 1.
    QTest::newRow("older-layout-replies") << L{aid, acf, "$AIACE,201000001,00,100,0,0,1,LIGHT,0100200304,R",
                                               "$AIAAR,201000001,21,1,00,00,0100,3375,0,00,00,1225,3375,R",
                                               "$AIAAR,201000001,21,2,00,00,-1,375,0,00,00,-1,375,R"}
                                          << QStringList{};
    QTest::newRow("acf-unanswered") << L{aid, acg, cbr0, cbr1} << QStringList{of("ACF", "201000001")};
    QTest::newRow("acg-unanswered") << L{aid, acf, cbr0, cbr1} << QStringList{of("ACG", "201000001")};
    QTest::newRow("cbr-unanswered") << L{aid, acf, acg} << QStringList{of("CBR", "201000001")};
    // The real station has two schedules and Program composes both, so one CBR reply out of two
    // still leaves CBR unread.
    QTest::newRow("off-position-schedule-missing") << L{aid, acf, acg, cbr0} << QStringList{of("CBR", "201000001")};
    QTest::newRow("virtual-station-without-its-replies")
        << L{aid, aidV, acf, acg, cbr0, cbr1} << QStringList{of("ACF, ACG, CBR", "201000002")};
    QTest::newRow("several-unanswered") << L{aid, acg} << QStringList{of("ACF, CBR", "201000001")};
    QTest::newRow("each-station-named")
        << L{aid, aidV, acg, acgV, cbr0, cbr1, cbrV} << QStringList{of("ACF", "201000001"), of("ACF", "201000002")};
    // The station list again (a Refresh) sets the real station's schedules
    // back: they are unread until their replies come again.
    QTest::newRow("station-list-again") << L{aid, acf, acg, cbr0, cbr1, aid} << QStringList{of("CBR", "201000001")};
}

// Until the device reported every line Program composes, Program refuses,
// naming what was not read and of which station.
void tst_xAtoNConfigPage::unreadSettings()
{
    QFETCH(QList<QByteArray>, replies);
    QFETCH(QStringList, unread);
    for (const QByteArray& reply : replies)
        feed(reply);
    // The page does not consult the store for this itself: the list is asked for here and handed
    // over with setUnread(). An empty list enables Program, otherwise the refusal must name each
    // entry.
    QCOMPARE(xAtoNConfigPage::unread(), unread);
    xAtoNConfigPage page;
    page.setUnread(xAtoNConfigPage::unread());
    const xAtoNConfigPage::Buttons b = page.buttons(2);
    QCOMPARE(b.program, unread.isEmpty());
    for (const QString& what : unread)
        QVERIFY2(b.programRefusal.startsWith(QStringLiteral("Not read from the device yet: "))
                     && b.programRefusal.contains(what),
                 qPrintable(b.programRefusal));
}

void tst_xAtoNConfigPage::linesThatCannotGo_data()
{
    QTest::addColumn<QString>("name"); // of the virtual station, threshold 1000
    QTest::addColumn<bool>("refused");
    // NMEA 0183 allows 82 characters including the line end. Here the part before the name takes
    // 31, the 33 characters of the name make 64, and ",0000000000,C" with checksum and line end
    // adds 18, which gives exactly 82. One more letter makes 83. The escape ^2C counts as the
    // three characters sent: that name has 34 and also makes 83, whereas counted as one character
    // it would give 81 and pass.
    QTest::newRow("fits") << QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456") << false;
    QTest::newRow("one-character-too-long") << QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ01234567") << true;
    QTest::newRow("escapes-counted-as-sent") << QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ01234^2C") << true;
}

// Program sends all of the box or nothing: a sentence the road would refuse
// refuses the whole, naming the line and why, before anything is sent.
void tst_xAtoNConfigPage::linesThatCannotGo()
{
    QFETCH(QString, name);
    QFETCH(bool, refused);
    feed("$AIAID,201000001,,201000001,R,R");
    feed("$AIAID,201000001,,201000002,V,R");
    feed("$AIACG,201000002,00,1000,0,0,1,BUOY,0000000000,R");
    {
        // The name is written straight into the stored station, so the lock is held for the write
        // and released by the closing brace before the sentences are composed.
        xData_AtoN::Lock lock;
        xData_AtoN::getStationData(201000002)->m_Name = name.toStdString();
    }
    const QString why = xAtoNConfigPage::lineRefusal(xAtoNConfigPage::getSettingCmds('C'));
    QCOMPARE(!why.isEmpty(), refused);
    if (refused) {
        QVERIFY2(why.contains(QStringLiteral("$AIACG,201000002,00,1000,0,0,1,") + name), qPrintable(why));
        QVERIFY2(why.contains(QStringLiteral("characters long")), qPrintable(why));
        // The page is handed the reason and returns it word for word, so the user reads which line
        // is too long.
        xAtoNConfigPage page;
        page.setLineRefusal(why);
        QVERIFY(!page.buttons(2).program);
        QCOMPARE(page.buttons(2).programRefusal, why);
    }
}

void tst_xAtoNConfigPage::programSaysWhyItIsRefused_data()
{
    QTest::addColumn<bool>("changed"); // the editor's state
    QTest::addColumn<bool>("error");
    QTest::addColumn<bool>("program");
    QTest::addColumn<bool>("highlighted");
    // Each from a field in error: corrected, put back, or still in error.
    QTest::newRow("corrected") << true << false << true << true;
    QTest::newRow("put-back-as-read") << false << false << true << false;
    QTest::newRow("still-in-error") << true << true << false << false;
}

// Program disabled by a field in error comes with the reason (the page shows
// it as the button's tool tip); enabled, it has none to give.
void tst_xAtoNConfigPage::programSaysWhyItIsRefused()
{
    QFETCH(bool, changed);
    QFETCH(bool, error);
    QFETCH(bool, program);
    QFETCH(bool, highlighted);
    // A new page holds no unread list and no refused line, so the editor's error is the one thing
    // that can disable Program here. Starting from an error shows that the next report replaces
    // it.
    xAtoNConfigPage page;
    page.editorChanged(true, true); // a field in error before
    page.editorChanged(changed, error);
    const xAtoNConfigPage::Buttons b = page.buttons(2);
    QCOMPARE(b.program, program);
    QCOMPARE(b.programHighlighted, highlighted);
    QCOMPARE(b.programRefusal.isEmpty(), program);
    if (!program)
        QVERIFY2(b.programRefusal.contains(QStringLiteral("Program sends nothing until it is corrected")),
                 qPrintable(b.programRefusal));
}

void tst_xAtoNConfigPage::programHighlightAndBatch()
{
    // A unit with room for the station typed: Add waits only for the batch.
    xZarnDevice_T573::editSettings([](xZarnDevice_T573::Settings& s) { s.m_MaxStationCount = 5; });
    feed("$AIAID,201000001,,201000001,R,R"); // the unit's own station heads Add's AID
    xAtoNConfigPage page;
    page.setNewMmsiText("123456789");
    page.editorChanged(true, false);
    QVERIFY(page.buttons(2).programHighlighted);
    // A batch refused (one already runs) keeps the highlight.
    page.programStarted(false);
    QVERIFY(page.buttons(2).programHighlighted);
    page.programStarted(true);
    // buttons() returns a snapshot, so it is asked for again after each step. A running batch
    // holds Program, Refresh, Add and Delete together, since they would send into it or change the
    // store it was composed from.
    xAtoNConfigPage::Buttons b = page.buttons(2);
    QVERIFY(!b.programHighlighted);
    QVERIFY(!b.program && !b.refresh && !b.add && !b.deleteStation);
    page.batchFinished(true);
    b = page.buttons(2);
    QVERIFY(b.program && b.refresh && b.add && b.deleteStation);
    QVERIFY(!b.programHighlighted);
    // A batch that did not reach the device whole (a lost link): Program
    // lights again, also through a later report of no change.
    page.editorChanged(true, false);
    page.programStarted(true);
    page.batchFinished(false);
    QVERIFY(page.buttons(2).programHighlighted);
    // The editor has nothing changed now, but the device did not get the whole batch. The page
    // remembers that apart from the editor's state, and in this sequence the complete batch below
    // is what clears it.
    page.editorChanged(false, false);
    QVERIFY(page.buttons(2).programHighlighted);
    page.programStarted(true);
    page.batchFinished(true);
    page.editorChanged(false, false);
    QVERIFY(!page.buttons(2).programHighlighted);
    // An editor in error: no highlight, Program off.
    page.editorChanged(true, true);
    b = page.buttons(2);
    QVERIFY(!b.programHighlighted && !b.program);
}

void tst_xAtoNConfigPage::linkLostDuringProgram_data()
{
    QTest::addColumn<bool>("resetFirst"); // the disconnection's reset before the batch's end
    QTest::newRow("batch-ends-then-reset") << false;
    QTest::newRow("reset-then-batch-ends") << true;
}

// A lost link cuts a Program: the page is reset on the disconnection and the
// batch ends incomplete, in either order. Until then its edits count as
// unsent (the window names them as dropped); afterwards the emptied page
// lights nothing, whichever came first.
void tst_xAtoNConfigPage::linkLostDuringProgram()
{
    QFETCH(bool, resetFirst);
    xAtoNConfigPage page;
    page.editorChanged(true, false);
    page.programStarted(true);
    QVERIFY(!page.buttons(2).programHighlighted);
    // The highlight goes out as soon as the batch starts, but the edits count as unsent until it
    // ends. The two answers differ while a batch runs and must not be derived from one another.
    QVERIFY(page.hasUnsentEdits());
    const auto reset = [&] {
        page.resetList();
        page.editorChanged(false, false); // the editor reset reports no change
    };
    // In the first order resetList() also has to forget the edits of the running batch, or its
    // incomplete end would light the emptied page. In the second, batchFinished(false) lights
    // Program and the reset has to put it out again.
    if (resetFirst) {
        reset();
        page.batchFinished(false);
    } else {
        page.batchFinished(false);
        reset();
    }
    QVERIFY(!page.buttons(2).programHighlighted);
    QVERIFY(!page.hasUnsentEdits());
    // Whichever came first, the page no longer counts a batch as running, so Program is enabled
    // again.
    QVERIFY(page.buttons(2).program);
    // The next Program that falls short lights again.
    page.editorChanged(true, false);
    page.programStarted(true);
    page.batchFinished(false);
    QVERIFY(page.buttons(2).programHighlighted);
}

void tst_xAtoNConfigPage::messagesByProduct_data()
{
    QTest::addColumn<int>("msg");
    QTest::addColumn<QList<int>>("actingProducts");
    const QList<int> aton{1, 2};
    const QList<int> all{0, 1, 2, 3, 4, 5};
    QTest::newRow("connected") << int(xMsg::Session_Connected) << aton;
    QTest::newRow("formatter") << int(xMsg::Update_Nmea0183_Formatter) << aton;
    QTest::newRow("t573-update") << int(xMsg::Update_CorVaneT573) << aton;
    QTest::newRow("delete-station") << int(xMsg::Delete_Station) << aton;
    QTest::newRow("disconnected") << int(xMsg::Session_Disconnected) << all;
    QTest::newRow("language") << int(xMsg::Update_Language) << all;
    QTest::newRow("style") << int(xMsg::Update_StyleSheet) << all;
    // An empty list means that the page acts on this message for none of the six products.
    QTest::newRow("device-info-not-the-pages") << int(xMsg::Update_DeviceInfo) << QList<int>();
}

void tst_xAtoNConfigPage::messagesByProduct()
{
    QFETCH(int, msg);
    QFETCH(QList<int>, actingProducts);
    // Runs through products 0 to 5 and not just those in the row, so a message acted on for a
    // product too many fails as well.
    for (int product = 0; product <= 5; ++product)
        QCOMPARE(xAtoNConfigPage::acts(msg, product), actingProducts.contains(product));
}

void tst_xAtoNConfigPage::stationList()
{
    xAtoNConfigPage page;
    // The store takes a virtual station before the real one is known, but the page lists nothing
    // yet. Once the real station arrives, the waiting one is listed with the rest.
    feed("$AIAID,201000001,,201000009,V,R"); // no real station yet: no items
    QVERIFY(page.updateStationData().empty());
    feed("$AIAID,201000001,,201000001,R,R");
    feed("$AIAID,201000001,,201000005,V,R");
    QCOMPARE(page.updateStationData(), (std::vector<uint32_t>{201000001, 201000005, 201000009}));
    feed("$AIAID,201000001,,201000005,V,R");
    feed("$AIAID,201000001,,201000002,V,R");
    // The call returns just the stations that are new to the list. 201000002 goes to the end
    // although it is lower than 201000005: items already shown keep their places, and ascending
    // order holds only among those added together.
    QCOMPARE(page.updateStationData(), std::vector<uint32_t>{201000002});
    QCOMPARE(page.items(), (std::vector<uint32_t>{201000001, 201000005, 201000009, 201000002}));
    QCOMPARE(xAtoNConfigPage::itemText(42), QStringLiteral("000000042"));


    {
        xData_AtoN::Lock lock;
        // The type is set directly in the store. The look below must then follow it: a synthetic
        // station shares icon 2 with the real one and differs by its tool tip, while a virtual one
        // has icon 3.
        xData_AtoN::getStationData(201000005)->m_StationType = xAtoNStationData::Type_Synthetic;
    }
    const auto look = [](uint32_t mmsi) {
        const auto l = xAtoNConfigPage::itemLook(mmsi);
        return l ? QStringLiteral("%1 %2").arg(l->iconId).arg(l->toolTip) : QStringLiteral("unchanged");
    };
    QCOMPARE(look(201000001), QStringLiteral("2 201000001\r\nReal Station"));
    QCOMPARE(look(201000009), QStringLiteral("3 201000009\r\nVirtual Station"));
    QCOMPARE(look(201000005), QStringLiteral("2 201000005\r\nSynthetic Station"));
    QCOMPARE(look(201000077), QStringLiteral("unchanged"));
    // Empties the page's own list; the stations fed above are still in the store.
    page.resetList();
    QVERIFY(page.items().empty());
}

void tst_xAtoNConfigPage::boxTextIsTheParagraphsJoined_data()
{
    QTest::addColumn<QStringList>("sentences"); // as UTF-8
    QTest::newRow("none") << QStringList{};
    QTest::newRow("plain lines") << QStringList{"$AIAID,1,,2,R,R*00\r\n", "$AIACF,1*00\r\n"};
    QTest::newRow("blanks at the ends, runs inside") << QStringList{" \t$A,B  C*00 \r\n", "\v$D\f"};
    QTest::newRow("all blank and empty") << QStringList{"  \r\n", "", "$E"};
    QTest::newRow("a name's letters beyond ASCII") << QStringList{"$AIACG,1,LUZ ÁGUA*00\r\n", "ÉCLAT,2"};
    // These blanks take two or three bytes each in UTF-8, so a single pass over the sentences
    // cannot find the ends by testing single bytes. It has to trim the same characters as the
    // version made paragraph by paragraph.
    QTest::newRow("wide white space at the ends")
        << QStringList{QString(QChar(0x00A0)) + "$F*00" + QChar(0x3000), QString(QChar(0x2028)) + " $G "};
}

// The box's text made in one pass is the text of its paragraphs joined.
void tst_xAtoNConfigPage::boxTextIsTheParagraphsJoined()
{
    QFETCH(QStringList, sentences);
    std::vector<std::string> in;
    for (const QString& s : sentences)
        in.push_back(s.toStdString());
    QCOMPARE(xAtoNConfigPage::boxText(in), xAtoNConfigPage::boxParagraphs(in).join(QLatin1Char('\n')));
}

// Two sentences give three paragraphs: the list ends with a "\r\n" of its own, which a reader of
// the box has to skip.
void tst_xAtoNConfigPage::boxAndReplies()
{
    // Trimmed at the ends; a name's run of blanks stays, as its checksum has it.
    QCOMPARE(xAtoNConfigPage::boxParagraphs({"$A,B  C*00\r\n", " $D\r\n"}),
             (QStringList{"$A,B  C*00", "$D", "\r\n"}));
    // AID is kept apart from the settings replies because it also updates the station list. The
    // match is exact, so "aid" in lower case is not taken for it.
    QCOMPARE(xAtoNConfigPage::replyKind("AID"), xAtoNConfigPage::Reply_Stations);
    for (const char* f : {"ACF", "ACG", "CBR", "ACE", "AAR"})
        QCOMPARE(xAtoNConfigPage::replyKind(f), xAtoNConfigPage::Reply_Settings);
    for (const char* f : {"aid", "VER", "MEB", ""})
        QCOMPARE(xAtoNConfigPage::replyKind(f), xAtoNConfigPage::Reply_None);
}

void tst_xAtoNConfigPage::programReadBackAddDelete_data()
{
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::newRow("pty") << xSimDevice::LinkPty;
    QTest::newRow("tcp") << xSimDevice::LinkTcp;
}

// End to end with a T573: Refresh lists the device's stations and its replies;
// an edit highlights Program; Program sends the command box a line a second;
// after Refresh the device reports the edit; Add and Delete change its list.
void tst_xAtoNConfigPage::programReadBackAddDelete()
{
    QFETCH(xSimDevice::Link, link);
    xWholeRoad road;
    auto* host = new tPageHost;
    QVERIFY(road.adoptPage(host));
    QVERIFY(road.connectDevice(xSimDevice::T573, link));
    xZarnAppConfig::setSessionConnected(true);
    // Waits for that batch to end, since a Program is refused while another batch runs.
    QTRY_COMPARE_WITH_TIMEOUT(road.progressBarFirsts(), (QList<int>{0, -1}), 20000); // the agent's own batch
    const uint32_t real = xSimDevice::StationMmsi;

    // Clears what the connection has already asked, so the CBR query awaited below is the one sent
    // by this Refresh.
    road.device()->clearReceived();
    host->refresh();
    QTRY_COMPARE_WITH_TIMEOUT(host->m_Page.items(), (std::vector<uint32_t>{real, xSimDevice::VirtualMmsi}), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!road.device()->receivedStartingWith("$AIAIQ,CBR").isEmpty(), 10000);
    // simplified() takes the line end off the expected sentence, as the box holds trimmed
    // paragraphs.
    QTRY_VERIFY(host->m_ReplyBox.contains(QString::fromLatin1(withChecksum("$AIACG,992501234,00,100,0,0,1,SIM LIGHT,0100200304,R")).simplified()));
    QTRY_COMPARE(host->m_Editor.view().name, QStringLiteral("SIM LIGHT"));
    QCOMPARE(host->m_Editor.mmsi(), real);
    // Every reply is in before the edit (a later CBR reply would replace it).
    QTRY_VERIFY(host->m_ReplyBox.contains(QString::fromLatin1(withChecksum("$AICBR,992501234,21,0,00,00,0100,3375,0,00,00,1225,3375,R")).simplified()));

    // Edit, Program.
    QVERIFY(host->m_Editor.setName("EDITED LIGHT"));
    host->m_Editor.selectPower(1);
    host->m_Editor.row(0).setChannelTicked(1, false);
    QVERIFY(host->m_Page.buttons(2).programHighlighted);
    // Leaves just the batch in the received list. The start time is taken before program(), so
    // that the pacing check can also judge the first line.
    road.device()->clearReceived();
    const qint64 start = xSimDevice::clockMs();
    QVERIFY(host->program());
    QVERIFY(!host->m_Page.buttons(2).programHighlighted);
    QVERIFY(!host->m_Page.buttons(2).refresh);
    // The box ends with blank lines from its last paragraph, and these are no commands, so empty
    // parts are dropped before the comparison with what the device received.
    const QStringList box = host->m_CommandBox.toPlainText().split('\n', Qt::SkipEmptyParts);
    // Two stations make 2 AID, 2 ACF, 2 ACG and 3 CBR lines. At one a second these nine need about
    // nine seconds, so 30 leave room for a slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(!host->m_Page.isBatchRunning(), 30000);
    const QByteArrayList received = road.device()->received();
    const QString paced = tstAtoN::pacedOneASecond(received, road.device()->receivedTimes(), box, start);
    QVERIFY2(paced.isEmpty(), qPrintable(paced));

    // Read back: the device reports the edit.
    host->refresh();
    // refresh() has emptied store, list and editor, so the new name can come back only through the
    // device's reply.
    QTRY_VERIFY_WITH_TIMEOUT(host->m_ReplyBox.contains(QString::fromLatin1(withChecksum("$AIACG,992501234,00,100,0,0,1,EDITED LIGHT,0100200304,R")).simplified()), 10000);
    QTRY_COMPARE(host->m_Editor.view().name, QStringLiteral("EDITED LIGHT"));
    // The editor's choice 1 is stored as power level 5: selectPower() takes a position in the list
    // and not the level itself.
    QCOMPARE(int(xData_AtoN::realStation().m_PowerLevel), 5);
    // Field 11 was 1225 in the reply awaited before the edit. Unticking channel 1 of the first row
    // turns it into -1, while the rest of the schedule is not checked here.
    QTRY_COMPARE(tstAtoN::stored(real, 21, 0).section(',', 11, 11), QStringLiteral("-1"));

    // Add a station: sent at once, then Refresh lists it.
    host->add("992509002");
    QTRY_COMPARE_WITH_TIMEOUT(host->m_Page.items(),
                              (std::vector<uint32_t>{real, xSimDevice::VirtualMmsi, 992509002}), 10000);
    // Asks the simulated device itself, so the test does not rest on the page's list alone.
    QCOMPARE(road.device()->atoN().virtualStations(), (QList<quint32>{xSimDevice::VirtualMmsi, 992509002}));

    // Delete the first virtual one (as the editor's confirmed Delete asks).
    road.send(xMsg::Delete_Station, uint(xSimDevice::VirtualMmsi));
    // The message reaches handle() as it would from a window. The station is not the real one, so
    // a delayed Refresh follows the AID, and the shorter list comes from the device and not from
    // the local removal.
    QTRY_COMPARE_WITH_TIMEOUT(host->m_Page.items(), (std::vector<uint32_t>{real, 992509002}), 10000);
    QCOMPARE(road.device()->atoN().virtualStations(), QList<quint32>{992509002});
    QVERIFY(road.sentLines().contains(QString::fromLatin1(withChecksum("$AIAID,992501234,0,992509001,V,C"))));
}

// Makes the application object that the text document and its layout need. The moc file is
// included below because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(tst_xAtoNConfigPage)
#include "tst_xAtoNConfigPage.moc"
