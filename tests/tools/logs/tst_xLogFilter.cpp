/*
 * Tries the log filter in three ways: single rules on ready-made values, whole sentences judged in
 * order, and the static helpers that decode a payload and search a list. Each table row builds a
 * fresh filter and sets at most one list on it before anything is judged; a list number of -1 sets
 * none. A later fragment is judged by what became of the first one, so the order of the lines in a
 * row is part of the case.
 */
#include "tools/logs/xLogFilter.h"

#include <QtTest>

namespace {

// Splits at each comma and keeps empty fields, so positions hold: "!AIVDM,1,1,,B" gives five
// fields, the fourth empty. What follows the last comma is added after the loop; an empty sentence
// therefore gives one empty field.
std::vector<std::string> fieldsOf(const std::string& sentence)
{
    std::vector<std::string> fields;
    size_t at = 0;
    for (size_t comma; (comma = sentence.find(',', at)) != std::string::npos; at = comma + 1)
        fields.push_back(sentence.substr(at, comma - at));
    fields.push_back(sentence.substr(at));
    return fields;
}

// Payloads of real messages: message 1 from 366053209, message 5 from
// 369190000 in two fragments (the second begins with characters that read as
// message 8 from another station).
const std::string Msg1 = "!AIVDM,1,1,,B,15M67FC000G?ufbE`FepT@3n00Sa,0";
const std::string Msg5a = "!AIVDM,2,1,3,B,55P5TL01VIaAL@7WKO@mBplU@<PDhh000000001S;AJ::4A80?4i@E53,0";
// Shares the count 2, the sequence number 3 and the channel B with the first fragment, which is
// what ties the two together.
const std::string Msg5b = "!AIVDM,2,2,3,B,81Dp888888888880,2";
const std::string Rmc = "$GPRMC,123456,A,2503.1234,N,12130.5678,E,0.0,0.0,010524,,,A";

} // namespace

class tst_xLogFilter : public QObject
{
    Q_OBJECT
private slots:
    void rules_data();
    void rules();
    void fragments_data();
    void fragments();
    void header();
};

void tst_xLogFilter::rules_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<QString>("text");
    QTest::addColumn<uint>("mmsi");
    QTest::addColumn<uint>("msgId");
    QTest::addColumn<QString>("formatter");
    QTest::addColumn<bool>("isAis");
    QTest::addColumn<bool>("passes");

    using F = xLogFilter;
    QTest::newRow("no-lists-ais") << -1 << "" << 366053209u << 1u << "VDM" << true << true;
    QTest::newRow("no-lists-other") << -1 << "" << 0u << 0u << "RMC" << false << true;
    QTest::newRow("mmsi-denied") << int(F::MmsiDenied) << "1\n366053209\n" << 366053209u << 1u << "VDM" << true << false;
    QTest::newRow("mmsi-denied-other") << int(F::MmsiDenied) << "366053209" << 1u << 1u << "VDM" << true << true;
    // A line that is not AIS carries station 0, so a denied 0 drops it.
    QTest::newRow("mmsi-denied-zero-drops-non-ais") << int(F::MmsiDenied) << "0" << 0u << 0u << "RMC" << false << false;
    QTest::newRow("id-denied") << int(F::MsgIdDenied) << "5" << 1u << 5u << "VDM" << true << false;
    QTest::newRow("mmsi-allowed") << int(F::MmsiAllowed) << "366053209" << 366053209u << 1u << "VDM" << true << true;
    QTest::newRow("mmsi-allowed-not-listed") << int(F::MmsiAllowed) << "366053209" << 2u << 1u << "VDM" << true << false;
    // The reverse does not hold: an allowed 0 lets no other line in, though its number is 0 too.
    QTest::newRow("mmsi-allowed-non-ais") << int(F::MmsiAllowed) << "0" << 0u << 0u << "RMC" << false << false;
    QTest::newRow("id-allowed") << int(F::MsgIdAllowed) << "5" << 1u << 5u << "VDM" << true << true;
    QTest::newRow("id-allowed-non-ais") << int(F::MsgIdAllowed) << "0" << 0u << 0u << "VER" << false << false;
    QTest::newRow("entries-trimmed") << int(F::MmsiAllowed) << " 366053209 \r\n" << 366053209u << 1u << "VDM" << true << true;
    // An entry is a whole line. This one is no number, yet the list counts as in use, so nothing
    // passes.
    QTest::newRow("two-on-a-line-match-nothing") << int(F::MmsiAllowed) << "1,366053209" << 366053209u << 1u << "VDM" << true << false;
    QTest::newRow("blank-list-unused") << int(F::MmsiAllowed) << "\n \n" << 2u << 1u << "VDM" << true << true;
    // 4294967296 is 2^32, one more than 32 bits hold. Cut to 32 bits it would become 0 and drop
    // this line.
    QTest::newRow("number-too-big-ignored") << int(F::MmsiDenied) << "4294967296" << 0u << 0u << "RMC" << false << true;
    QTest::newRow("formatter-allowed-substring") << int(F::FormatterAllowed) << "VD" << 1u << 1u << "VDO" << true << true;
    QTest::newRow("formatter-allowed-other") << int(F::FormatterAllowed) << "VD" << 0u << 0u << "RMC" << false << false;
    QTest::newRow("formatter-denied") << int(F::FormatterDenied) << "VDO\n" << 1u << 1u << "VDO" << true << false;
    // The newline at the end leaves an empty last entry. An empty text is found in every
    // formatter, so a plain substring search would deny VDM as well.
    QTest::newRow("formatter-denied-blank-line-matches-nothing")
        << int(F::FormatterDenied) << "VDO\n" << 1u << 1u << "VDM" << true << true;
    QTest::newRow("formatter-case-sensitive") << int(F::FormatterDenied) << "rmc" << 0u << 0u << "RMC" << false << true;
}

void tst_xLogFilter::rules()
{
    QFETCH(int, list);
    QFETCH(QString, text);
    QFETCH(uint, mmsi);
    QFETCH(uint, msgId);
    QFETCH(QString, formatter);
    QFETCH(bool, isAis);
    QFETCH(bool, passes);
    xLogFilter filter;
    if (list >= 0)
        filter.setList(xLogFilter::List(list), text.toStdString());
    QCOMPARE(filter.PrepareFilter(mmsi, msgId, formatter.toStdString(), isAis), passes);
}

void tst_xLogFilter::fragments_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("verdicts"); // one character per line: 1 written, 0 not

    using F = xLogFilter;
    const QStringList all{QString::fromStdString(Msg1), QString::fromStdString(Msg5a), QString::fromStdString(Msg5b),
                          QString::fromStdString(Rmc)};
    QTest::newRow("no-lists") << -1 << "" << all << "1111";
    // The second fragment is written although its own payload reads as message 8: it shares the
    // verdict of the first.
    QTest::newRow("id-5-only") << int(F::MsgIdAllowed) << "5" << all << "0110";
    QTest::newRow("id-8-denied-keeps-second-fragment") << int(F::MsgIdDenied) << "8" << all << "1111";
    QTest::newRow("mmsi-denied-takes-both-fragments") << int(F::MmsiDenied) << "369190000" << all << "1001";
    // With no first fragment before it, its station is unknown, so even the list that allows that
    // station refuses it.
    QTest::newRow("orphan-fragment-as-unknown-line")
        << int(F::MmsiAllowed) << "369190000" << QStringList{QString::fromStdString(Msg5b)} << "0";
    QTest::newRow("orphan-fragment-without-lists") << -1 << "" << QStringList{QString::fromStdString(Msg5b)} << "1";
    // The first payload is too short for a header, and the second line ends before its payload
    // field. Both are refused even without lists.
    QTest::newRow("short-payload") << -1 << "" << QStringList{"!AIVDM,1,1,,B,15M67F,0", "!AIVDM,1,1,,B"} << "00";
    // The second fragment passes when it comes alone, but here it falls with its refused first
    // one.
    QTest::newRow("short-first-fragment-takes-the-second") << -1 << ""
                                                          << QStringList{"!AIVDM,2,1,3,B,55P5TL,0", QString::fromStdString(Msg5b)}
                                                          << "00";
    // A formatter list alone still judges every line, AIS or not.
    QTest::newRow("formatter-denied-vdm") << int(F::FormatterDenied) << "VDM" << all << "0001";
    QTest::newRow("formatter-allowed-rmc") << int(F::FormatterAllowed) << "RMC" << all << "0001";
    QTest::newRow("blank-list-as-none") << int(F::MmsiAllowed) << "\n \n" << all << "1111";
}

// One filter judges all lines of a row, since it must remember the first fragment when the second
// comes. The verdicts are gathered in one string, so a failure shows which line differs.
void tst_xLogFilter::fragments()
{
    QFETCH(int, list);
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QFETCH(QString, verdicts);
    xLogFilter filter;
    if (list >= 0)
        filter.setList(xLogFilter::List(list), text.toStdString());
    QString got;
    for (const QString& line : lines)
        got += filter.judge(fieldsOf(line.toStdString())) ? '1' : '0';
    QCOMPARE(got, verdicts);
}

void tst_xLogFilter::header()
{
    QCOMPARE(xLogFilter::Get_MMSI_MsgID("15M67FC000G?ufbE`FepT@3n00Sa"), (std::array<uint32_t, 2>{366053209, 1}));
    QCOMPARE(xLogFilter::Get_MMSI_MsgID("55P5TL01VIaAL@7"), (std::array<uint32_t, 2>{369190000, 5}));
    // Type, repeat indicator and station take 6 + 2 + 30 = 38 bits; six characters carry only 36.
    // Both numbers come back as 0, the type included.
    QCOMPARE(xLogFilter::Get_MMSI_MsgID("15M67F"), (std::array<uint32_t, 2>{0, 0}));
    QVERIFY(xLogFilter::isInTheList(5, "1\n\n5"));
    // An empty entry must not be read as the number 0.
    QVERIFY(!xLogFilter::isInTheList(0, "\n"));
    QVERIFY(xLogFilter::isInTheFormatterList("VDM", "RMC\nVD"));
    QVERIFY(!xLogFilter::isInTheFormatterList("VDM", "RMC\n"));
}

QTEST_GUILESS_MAIN(tst_xLogFilter)
#include "tst_xLogFilter.moc"
