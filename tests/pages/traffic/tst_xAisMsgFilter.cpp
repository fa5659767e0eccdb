// The AIS message filter: which lines are numbers, the rule over the four
// lists (deny wins, non-empty allow lists), and packets read by their header.

#include "pages/traffic/xAisMsgFilter.h"

#include "tstAisHeader.h"

#include <QtTest>

#include <optional>

// Qt Test passes column values through QVariant, so this type must be registered before addColumn
// and QFETCH can carry it.
Q_DECLARE_METATYPE(std::optional<uint32_t>)

class tst_xAisMsgFilter : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs a slot whose name ends in _data first, then calls the slot of the same name
    // once for each row it added. The pairing is by name alone, so rename both together.
    void lineNumber_data();
    void lineNumber();
    void isAllow_data();
    void isAllow();
    void packets_data();
    void packets();
};

void tst_xAisMsgFilter::lineNumber_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<std::optional<uint32_t>>("number");
    QTest::newRow("digits") << "211000042" << std::optional<uint32_t>(211000042);
    QTest::newRow("spaces-around") << "  24 \t" << std::optional<uint32_t>(24);
    // A list saved with Windows line ends leaves "\r" at the end of each line after a split at
    // "\n".
    QTest::newRow("carriage-return") << "5\r" << std::optional<uint32_t>(5);
    QTest::newRow("largest-32-bit") << "4294967295" << std::optional<uint32_t>(4294967295u);
    QTest::newRow("33-bit-is-no-number") << "4294967296" << std::optional<uint32_t>();
    QTest::newRow("letters-after-digits") << "123abc" << std::optional<uint32_t>();
    QTest::newRow("blank") << "" << std::optional<uint32_t>();
    QTest::newRow("spaces-only") << "   " << std::optional<uint32_t>();
    QTest::newRow("negative") << "-1" << std::optional<uint32_t>();
    QTest::newRow("two-numbers") << "1 2" << std::optional<uint32_t>();
}

void tst_xAisMsgFilter::lineNumber()
{
    QFETCH(QString, line);
    QFETCH(std::optional<uint32_t>, number);
    QCOMPARE(xAisMsgFilter::lineNumber(line), number);
    // The line "x" comes first, so the search has to skip a line that is no number and go on to
    // the next one.
    if (number)
        QVERIFY(xAisMsgFilter::isInTheList(*number, "x\n" + line + "\n"));
    // No row holds the number 0. A line that fails to parse must not count as 0, or "123abc" would
    // match MMSI 0.
    QVERIFY(!xAisMsgFilter::isInTheList(0, line));
}

// A number on a deny list refuses the message. Otherwise each allow list that has text must
// contain its number. With "1001\n1002" as MMSI allow list and "4" as id deny list, MMSI 1002
// passes with id 27 and is refused with id 4.
void tst_xAisMsgFilter::isAllow_data()
{
    QTest::addColumn<QStringList>("lists"); // MMSI allow, MMSI deny, id allow, id deny
    QTest::addColumn<uint32_t>("mmsi");
    QTest::addColumn<uint32_t>("msgId");
    QTest::addColumn<bool>("allowed");

    const QStringList none{"", "", "", ""};
    QTest::newRow("all-empty-passes") << none << 211000042u << 1u << true;
    QTest::newRow("mmsi-on-both-lists-refused") << QStringList{"1001", "1001", "", ""} << 1001u << 1u << false;
    QTest::newRow("id-on-both-lists-refused") << QStringList{"", "", "18", "18"} << 1001u << 18u << false;
    QTest::newRow("mmsi-denied") << QStringList{"", "7\n1001\n", "", ""} << 1001u << 1u << false;
    QTest::newRow("other-mmsi-passes-deny-list") << QStringList{"", "7\n1001\n", "", ""} << 1002u << 1u << true;
    QTest::newRow("id-denied") << QStringList{"", "", "", "5"} << 1001u << 5u << false;
    QTest::newRow("mmsi-allowed-any-id") << QStringList{"1001\n1002", "", "", "4"} << 1002u << 27u << true;
    QTest::newRow("mmsi-allowed-id-denied") << QStringList{"1001\n1002", "", "", "4"} << 1002u << 4u << false;
    QTest::newRow("mmsi-not-on-allow-list") << QStringList{"1001\n1002", "", "", ""} << 1003u << 1u << false;
    QTest::newRow("id-allow-list") << QStringList{"", "", "1\n18", ""} << 9u << 18u << true;
    QTest::newRow("id-not-on-allow-list") << QStringList{"", "", "1\n18", ""} << 9u << 24u << false;
    QTest::newRow("spaces-around-numbers") << QStringList{" 1001 ", "", "  18", ""} << 1001u << 18u << true;
    // Only an empty string switches an allow list off. Text without a single number still counts
    // as a list, and since nothing can match it, every message is refused.
    QTest::newRow("blank-only-allow-list-lets-nothing-through")
        << QStringList{"\n\n  \n", "", "", ""} << 1001u << 1u << false;
    QTest::newRow("words-only-id-allow-list") << QStringList{"", "", "all", ""} << 1001u << 1u << false;
    QTest::newRow("123abc-denies-nothing") << QStringList{"", "123abc", "", ""} << 123u << 1u << true;
    // 4294967296 is 2 to the power 32, which cut to 32 bits would be 0 and would deny MMSI 0.
    QTest::newRow("33-bit-line-is-not-mmsi-0") << QStringList{"", "4294967296", "", ""} << 0u << 1u << true;
    QTest::newRow("mmsi-0-listed") << QStringList{"", "0", "", ""} << 0u << 1u << false;
}

void tst_xAisMsgFilter::isAllow()
{
    QFETCH(QStringList, lists);
    QFETCH(uint32_t, mmsi);
    QFETCH(uint32_t, msgId);
    QFETCH(bool, allowed);
    xAisMsgFilter f;
    // Each row must bring exactly four strings, in the order named at the "lists" column.
    f.setMmsiList(xAisMsgFilter::xFilter_Allow, lists[0]);
    f.setMmsiList(xAisMsgFilter::xFilter_Deny, lists[1]);
    f.setMsgIdList(xAisMsgFilter::xFilter_Allow, lists[2]);
    f.setMsgIdList(xAisMsgFilter::xFilter_Deny, lists[3]);
    QCOMPARE(f.isAllow(mmsi, msgId), allowed);

    // An edit applies to the next message: emptied lists let everything through.
    for (int i = 0; i < 2; ++i) {
        // The cast reaches both lists only while the allow and deny values of the enum are 0 and
        // 1.
        f.setMmsiList(xAisMsgFilter::xFilter(i), QString());
        f.setMsgIdList(xAisMsgFilter::xFilter(i), QString());
    }
    // For the rows refused above, this shows that setting a list replaces the old numbers and does
    // not add to them.
    QVERIFY(f.isAllow(mmsi, msgId));
}

void tst_xAisMsgFilter::packets_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("fill");
    QTest::addColumn<char>("channel");
    QTest::addColumn<QString>("mmsiDeny");
    QTest::addColumn<uint32_t>("msgId");
    QTest::addColumn<uint32_t>("mmsi");
    QTest::addColumn<bool>("allowed");

    // The message id takes 6 bits, the repeat indicator 2 and the user id 30. These 38 bits need
    // seven six-bit characters, 42 bits, which leaves the 4 fill bits given in the rows.
    const QByteArray h18 = QByteArray::fromStdString(tstAisHeader::payload(18, 211000042));
    QTest::newRow("channel-a") << h18 << 4 << 'A' << "" << 18u << 211000042u << true;
    // The lists are empty and the header reads well, so the missing channel alone causes the
    // refusal.
    QTest::newRow("no-channel-refused") << h18 << 4 << char(0) << "" << 18u << 211000042u << false;
    QTest::newRow("denied-by-header-mmsi") << h18 << 4 << 'B' << "211000042" << 18u << 211000042u << false;
    QTest::newRow("largest-user-id") << QByteArray::fromStdString(tstAisHeader::payload(27, 0x3FFFFFFF)) << 4 << 'B' << ""
                                     << 27u << uint32_t(0x3FFFFFFF) << true;
    // An empty payload must still give a header, with id 0 and MMSI 0. The deny list "0" then
    // matches that MMSI.
    QTest::newRow("empty-payload-reads-zeros") << QByteArray() << 0 << 'A' << "0" << 0u << 0u << false;
}

void tst_xAisMsgFilter::packets()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, fill);
    QFETCH(char, channel);
    QFETCH(QString, mmsiDeny);
    QFETCH(uint32_t, msgId);
    QFETCH(uint32_t, mmsi);
    QFETCH(bool, allowed);
    xData_AisMsgPacket p;
    p.m_EncapData = payload.toStdString();
    p.m_FillBits = uint8_t(fill);
    p.m_Channel = channel;
    const xAisMsgFilter::Header h = xAisMsgFilter::header(p);
    // The header is compared before the rule, so a failing row tells a misread packet from a wrong
    // decision.
    QCOMPARE(h.m_MsgId, msgId);
    QCOMPARE(h.m_UserId, mmsi);
    xAisMsgFilter f;
    f.setMmsiList(xAisMsgFilter::xFilter_Deny, mmsiDeny);
    QCOMPARE(f.isAllow(p), allowed);
}

QTEST_GUILESS_MAIN(tst_xAisMsgFilter)
#include "tst_xAisMsgFilter.moc"
