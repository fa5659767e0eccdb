#include "core/xLinkEnd.h"
#include "pages/aton/xAtoNChainingList.h"

#include "tstSentence.h"

#include "core/xMsg.h"
#include "device/xData_AtoN.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"
#include "support/xInputDraws.h"
#include "support/xWholeRoad.h"
#include "widgets/base/xqWidget.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

QStringList texts(const xAtoNChainingList& list)
{
    QStringList out;
    for (const xAtoNChainingList::Row& r : list.rows())
        out << r.text;
    return out;
}

// Plays the list widget on the page base: its rows send their commands.
class tListHost : public xqWidget
{
public:
    tListHost()
    {
        connect(this, &xqWidget::signalMsgToChild, this,
                [this](int msg, const QVariant& var) { m_List.handleMsg(msg, var); });
    }
    void click(int row)
    {
        const std::optional<QString> command = m_List.command(row);
        if (!command)
            return;
        sendCommand(*command, xSendData_NMEA0183);
        emitMsgToParent(xMsg::Send_DelayToSendComamnds, QString::fromLatin1(xAtoNChainingList::FollowUpQuery));
    }
    xAtoNChainingList m_List;
};

} // namespace

class tst_xAtoNChainingList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void rowsAtStart();
    void rowsFromTheStore();
    void commands_data();
    void commands();
    void typing_data();
    void typing();
    void messages_data();
    void messages();
    void setShowsInTheNextAidReply();
    void typedInputGoesWhole();

private:
    QTemporaryDir m_Dir;
};

void tst_xAtoNChainingList::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    QVERIFY(QDir::setCurrent(m_Dir.path())); // the agent's settings store writes here
}

void tst_xAtoNChainingList::init()
{
    xLinkEnd::forgetUnit();
}

void tst_xAtoNChainingList::rowsAtStart()
{
    const xAtoNChainingList list;
    QCOMPARE(list.rows()[0].label(), QStringLiteral("Parent"));
    for (int i = 1; i < xAtoNChainingList::RowCount; ++i)
        QCOMPARE(list.rows()[size_t(i)].label(), QStringLiteral("Child "));
    for (const xAtoNChainingList::Row& r : list.rows()) {
        QVERIFY(r.text.isEmpty() && !r.readOnly && !r.isButtonEnabled());
        QCOMPARE(r.buttonText, QStringLiteral("  Set "));
        QCOMPARE(r.buttonValue, 1);
    }
}

// Eleven children stored: the first ten shown; a child 0 is an empty row.
void tst_xAtoNChainingList::rowsFromTheStore()
{
    QVERIFY(xData_AtoN::addStation(201000001, 'R'));
    QVERIFY(xData_AtoN::addStation(5678, 'P'));
    QVERIFY(xData_AtoN::addChaining_Child(0));
    for (uint32_t mmsi = 1001; mmsi <= 1010; ++mmsi)
        QVERIFY(xData_AtoN::addChaining_Child(mmsi));
    QVERIFY(xData_AtoN::addChaining_Child(1001)); // kept once
    QCOMPARE(xData_AtoN::getChaining_Child().size(), size_t(11));
    xAtoNChainingList list;
    list.updateData_Chaining();
    QStringList expected{"000005678", ""};
    for (int mmsi = 1001; mmsi <= 1009; ++mmsi)
        expected << QStringLiteral("%1").arg(mmsi, 9, 10, QLatin1Char('0'));
    QCOMPARE(texts(list), expected);
    QCOMPARE(list.rows()[0].type, 'P');
    QCOMPARE(list.rows()[0].buttonText, QStringLiteral("Delete"));
    QCOMPARE(list.rows()[0].buttonValue, 0);
    QVERIFY(list.rows()[0].readOnly);
    QVERIFY(!list.rows()[1].readOnly);
    for (const xAtoNChainingList::Row& r : list.rows())
        QCOMPARE(r.ownMmsi, 201000001u);

    // Fewer children later: the rows after them empty again.
    xData_AtoN::chainingListReset();
    QVERIFY(xData_AtoN::addChaining_Child(2002));
    list.updateData_Chaining();
    QCOMPARE(texts(list).mid(0, 3), (QStringList{"000005678", "000002002", ""}));
}

void tst_xAtoNChainingList::commands_data()
{
    QTest::addColumn<bool>("realKnown");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("line");     // empty: no command
    QTest::addColumn<QString>("refusal");     // a part of the row's reason; empty: none
    // The own station heads every command: unread, nothing goes (never own MMSI 0).
    QTest::newRow("child-set-before-any-aid-refused")
        << false << 3 << "000001234" << QByteArray() << "Not read from the device yet: AID";
    QTest::newRow("parent-delete-before-any-aid-refused")
        << false << 0 << QString() << QByteArray() << "Not read from the device yet: AID";
    QTest::newRow("child-set-with-own-mmsi") << true << 3 << "000005555"
                                             << tstSentence::withChecksum("$AIAID,201000001,1,000005555,C,C")
                                             << QString();
    // An MMSI goes whole, as typed: never padded, never all zeros.
    QTest::newRow("child-set-four-digits-refused")
        << true << 3 << "1234" << QByteArray() << "1234 is no MMSI: the chaining list sends an MMSI of nine digits";
    QTest::newRow("child-set-0-refused") << true << 3 << "0" << QByteArray() << "0 is no MMSI";
    QTest::newRow("child-set-all-zeros-refused") << true << 3 << "000000000" << QByteArray() << "000000000 is no MMSI";
    QTest::newRow("child-set-largest") << true << 3 << "999999999"
                                       << tstSentence::withChecksum("$AIAID,201000001,1,999999999,C,C") << QString();
    QTest::newRow("parent-delete") << true << 0 << QString()
                                   << tstSentence::withChecksum("$AIAID,201000001,0,000005678,P,C") << QString();
    // An empty row's Set is held with what it waits for.
    QTest::newRow("empty-row-nothing") << true << 5 << QString() << QByteArray() << "Nothing to set: type the MMSI";
}

// The command and the store's child list emptied (the parent stays).
void tst_xAtoNChainingList::commands()
{
    QFETCH(bool, realKnown);
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QByteArray, line);
    QFETCH(QString, refusal);
    if (realKnown)
        QVERIFY(xData_AtoN::addStation(201000001, 'R'));
    QVERIFY(xData_AtoN::addStation(5678, 'P'));
    QVERIFY(xData_AtoN::addChaining_Child(4321));
    xAtoNChainingList list;
    list.updateData_Chaining();
    if (!typed.isEmpty())
        QVERIFY(list.setText(row, typed));
    const xAtoNChainingList::Row& r = list.rows()[size_t(row)];
    QVERIFY2(refusal.isEmpty() ? r.refusal.isEmpty() : r.refusal.contains(refusal), qPrintable(r.refusal));
    QCOMPARE(r.isButtonEnabled(), !line.isEmpty());
    const std::optional<QString> command = list.command(row);
    if (line.isEmpty()) {
        QVERIFY(!command);
        QCOMPARE(xData_AtoN::getChaining_Child().size(), size_t(1)); // the store untouched
        return;
    }
    QVERIFY(command);
    QCOMPARE(xqWidget::prepareCommand(*command, true).toLatin1(), line);
    // The store forgets the chaining entries, parent included: the AID
    // replies that follow report what the device then holds.
    QVERIFY(xData_AtoN::getChaining_Child().empty());
    QCOMPARE(xData_AtoN::getChaining_ParentMMSI(), 0u);
    QCOMPARE(texts(list)[1], QStringLiteral("000004321")); // rows change only with the replies
}

void tst_xAtoNChainingList::typing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    // What is typed is taken into the field as typed; the button waits for
    // a whole number.
    QTest::newRow("four-digits") << "1234" << true << "1234" << false;
    QTest::newRow("nine-digits") << "123456789" << true << "123456789" << true;
    QTest::newRow("nine-zeros") << "000000000" << true << "000000000" << false;
    QTest::newRow("ten-digits") << "1234567890" << true << "1234567890" << false;
    QTest::newRow("letter") << "12a4" << true << "12a4" << false;
    QTest::newRow("sign") << "-12" << true << "-12" << false;
    QTest::newRow("blank") << "12345678 " << true << "12345678 " << false;
}

void tst_xAtoNChainingList::typing()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    QVERIFY(xData_AtoN::addStation(201000001, 'R'));
    xAtoNChainingList list;
    list.updateData_Chaining();
    QCOMPARE(list.setText(2, typed), accepted);
    QCOMPARE(list.rows()[2].text, text);
    // Typing keeps the row editable with "  Set "; the button follows the text.
    QCOMPARE(list.rows()[2].isButtonEnabled(), enabled);
    QVERIFY(!list.rows()[2].readOnly);
    QCOMPARE(list.rows()[2].buttonText, QStringLiteral("  Set "));
    QCOMPARE(list.rows()[2].buttonValue, 1);
}

void tst_xAtoNChainingList::messages_data()
{
    QTest::addColumn<int>("msg");
    QTest::addColumn<QVariant>("payload");
    QTest::addColumn<QString>("row0");
    QTest::newRow("aid") << int(xMsg::Update_Nmea0183_Formatter) << QVariant("AID") << "000005678";
    QTest::newRow("aid-lower-case") << int(xMsg::Update_Nmea0183_Formatter) << QVariant("aid") << "000000077";
    QTest::newRow("cbr") << int(xMsg::Update_Nmea0183_Formatter) << QVariant("CBR") << "000000077";
    QTest::newRow("not-text") << int(xMsg::Update_Nmea0183_Formatter) << QVariant() << "000000077";
    QTest::newRow("disconnected") << int(xMsg::Session_Disconnected) << QVariant() << "";
}

void tst_xAtoNChainingList::messages()
{
    QFETCH(int, msg);
    QFETCH(QVariant, payload);
    QFETCH(QString, row0);
    QVERIFY(xData_AtoN::addStation(201000001, 'R'));
    QVERIFY(xData_AtoN::addStation(77, 'P'));
    xAtoNChainingList list;
    list.updateData_Chaining();
    QVERIFY(xData_AtoN::addStation(201000001, 'R'));
    xData_AtoN::deleteStation(77);
    QVERIFY(xData_AtoN::addStation(5678, 'P'));
    list.handleMsg(msg, payload);
    QCOMPARE(list.rows()[0].text, row0);
    QCOMPARE(list.rows()[0].ownMmsi, row0.isEmpty() ? 0u : 201000001u);
}

// End to end: a Set sends the AID and the AID query; the device's next AID
// reply lists the child, which the row shows.
void tst_xAtoNChainingList::setShowsInTheNextAidReply()
{
    xWholeRoad road;
    auto* host = new tListHost;
    QVERIFY(road.adoptPage(host));
    QVERIFY(road.connectDevice(xSimDevice::T573, xSimDevice::LinkTcp));
    QTRY_COMPARE_WITH_TIMEOUT(host->m_List.rows()[1].ownMmsi, uint(xSimDevice::StationMmsi), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(road.progressBarFirsts(), (QList<int>{0, -1}), 20000);
    QCOMPARE(texts(host->m_List).join(QString()), QString());

    QVERIFY(host->m_List.setText(1, "000001234"));
    host->click(1);
    QTRY_VERIFY_WITH_TIMEOUT(host->m_List.rows()[1].readOnly, 10000); // shown from the device's reply
    QCOMPARE(host->m_List.rows()[1].text, QStringLiteral("000001234"));
    QCOMPARE(road.device()->atoN().chainingChildren(), QList<quint32>{1234});
    const QByteArrayList received = road.device()->received();
    const int set = received.indexOf(tstSentence::withChecksum("$AIAID,992501234,1,000001234,C,C"));
    QVERIFY(set >= 0);
    QCOMPARE(received.value(set + 1), QByteArray("$AIAIQ,AID*31\r\n"));

    // Delete it again: the device drops it, and its next reply no longer
    // lists it. (A late line of the reply before may reach the row first.)
    host->click(1);
    QTRY_VERIFY_WITH_TIMEOUT(road.device()->atoN().chainingChildren().isEmpty(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(road.device()->received().count("$AIAIQ,AID*31\r\n") >= 2, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(host->m_List.rows()[1].text, QString(), 10000);
}

// Generated typing into a child row, the own station read or not: a command
// carries the own station and exactly the nine digits the row shows, never
// all zeros; a row with text that sends nothing says why; what the row
// refuses to take leaves its text as it was.
void tst_xAtoNChainingList::typedInputGoesWhole()
{
    const xInputDraws draws(xInputDraws::EditorInput);
    const QString wrong = draws.check([](xCheckRandom& r) {
        xLinkEnd::forgetUnit();
        const bool read = r.chance(75);
        if (read && !xData_AtoN::addStation(201000001, 'R'))
            return QStringLiteral("no station");
        xAtoNChainingList list;
        list.updateData_Chaining();
        const QString before = QStringLiteral("12");
        list.setText(4, before);
        const QString typed = r.chance(60) ? xInputDraws::digits(r, 9) : xInputDraws::text(r, 12);
        const bool taken = list.setText(4, typed);
        const xAtoNChainingList::Row row = list.rows()[4];
        const QString what = QStringLiteral("[%1] (own station %2): ").arg(typed, read ? "read" : "unread");
        if (!taken && row.text != before)
            return what + QStringLiteral("refused, but the row holds [%1]").arg(row.text);
        const std::optional<QString> command = list.command(4);
        if (!command) {
            if (!row.text.isEmpty() && row.refusal.isEmpty())
                return what + QStringLiteral("nothing sent, no reason");
            return QString();
        }
        const QStringList fields = command->split(QLatin1Char(','));
        static const QRegularExpression whole(QStringLiteral("^\\d{9}$"));
        if (!read || fields.value(1) != QLatin1String("201000001"))
            return what + QStringLiteral("sent %1 without the own station").arg(*command);
        if (fields.value(3) != row.text || !whole.match(row.text).hasMatch() || row.text.toUInt() == 0)
            return what + QStringLiteral("sent %1 for the row's [%2]").arg(*command, row.text);
        return QString();
    });
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QTEST_MAIN(tst_xAtoNChainingList)
#include "tst_xAtoNChainingList.moc"
