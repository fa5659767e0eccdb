// The proprietary parameter console apart from its widgets: which replies it
// takes, the groups and rows they form, and the queries it sends. Replies
// come from reply lines through the proprietary reply reader, as on the
// receive road.

#include "tools/consoles/xCmd_PZRN.h"

#include "device/xData_ZARN.h"
#include "nmea/xNmea0183.h"
#include "nmea/xNmea0183_ex.h"

#include <QtTest>

namespace {

// The record the reply reader makes of "$PZRN,R,<rest>".
xPZRNPar reply(const QString& rest)
{
    // The reader keeps its last record in data shared by the whole class, which the next reply
    // overwrites; the copy returned here stays as it was. A line the reader does not take ends the
    // run at once, since that is a mistake in the test's own data and not a result.
    xNmea0183 parser;
    parser.processLineData(xNmea0183_ex::appendChecksum("$PZRN,R," + rest.toStdString(), true));
    if (!parser.isValid() || !xData_ZARN::updateByNmea0183(parser.getFields()) || !xData_ZARN::pzrnData().isUpdated())
        qFatal("the reply reader does not take %s", qPrintable(rest));
    return xData_ZARN::pzrnData();
}

// "key[row keys...]" per group, "!" marking a disabled one.
QStringList layoutOf(const xCmd_PZRN& console)
{
    // Groups and rows are listed by index, so the text shows their order as well as their keys.
    // Values are left out: a row that was updated looks the same as before.
    QStringList out;
    for (int g = 0; g < console.groupCount(); ++g) {
        QStringList rows;
        for (int r = 0; r < console.group(g).rowCount(); ++r)
            rows << QString::fromStdString(console.group(g).key(r));
        out << (console.isDisabled(g) ? "!" : "") + QString::fromStdString(console.groupKey(g)) + "["
                   + rows.join(' ') + "]";
    }
    return out;
}

} // namespace

// Each test builds its own console or group and feeds it records made by reply(), so no groups
// pass from one test to the next. The intake tests cover filtering, grouping and row placement;
// the query tests compare whole sentences with their checksums.
class tst_xCmd_PZRN : public QObject
{
    Q_OBJECT

private slots:
    void intake_data();
    void intake();
    void intakeResults();
    void queryClears();
    void groupRows();
    void headerQuery_data();
    void headerQuery();
};

void tst_xCmd_PZRN::intake_data()
{
    QTest::addColumn<QString>("formatter");
    QTest::addColumn<QString>("functionId");
    QTest::addColumn<QStringList>("replies");
    QTest::addColumn<QStringList>("layout");

    // Formatter, function id and sub-id form the row key, so the second reply lands in the row of
    // the first and no row is added.
    QTest::newRow("same-key-updates-in-place")
        << "K765" << "599" << QStringList{"K765,599,1,5,", "K765,599,1,6,NEW"} << QStringList{"K765_599[K765_599_1]"};
    QTest::newRow("sub-ids-in-arrival-order")
        << "K765" << "599" << QStringList{"K765,599,5,0,", "K765,599,1,0,", "K765,599,30,0,"}
        << QStringList{"K765_599[K765_599_5 K765_599_1 K765_599_30]"};
    // An empty sub-id field reads as the largest int, which then stands in the key like any other
    // number.
    QTest::newRow("absent-sub-id-keys-max-int")
        << "K765" << "599" << QStringList{"K765,599,,7,"} << QStringList{"K765_599[K765_599_2147483647]"};
    QTest::newRow("case-different-formatter-dropped")
        << "k765" << "599" << QStringList{"K765,599,1,5,"} << QStringList{};
    // One reply differs in the function id, the other in the formatter; either is enough to be
    // dropped.
    QTest::newRow("other-function-dropped")
        << "K765" << "599" << QStringList{"K765,600,1,5,", "CFG,599,1,5,"} << QStringList{};
    // Function id 0 lets every function of the formatter in, one group for each, and marks those
    // groups disabled. The third reply joins the first group although another was opened in
    // between.
    QTest::newRow("function-id-0-takes-all-disabled")
        << "K765" << "0" << QStringList{"K765,600,1,5,", "K765,599,1,5,", "K765,600,2,5,"}
        << QStringList{"!K765_600[K765_600_1 K765_600_2]", "!K765_599[K765_599_1]"};
    QTest::newRow("empty-function-id-reads-0")
        << "K765" << "" << QStringList{"K765,17,1,5,"} << QStringList{"!K765_17[K765_17_1]"};
    QTest::newRow("non-numeric-function-id-reads-0")
        << "K765" << "abc" << QStringList{"K765,17,1,5,"} << QStringList{"!K765_17[K765_17_1]"};
    QTest::newRow("hex-reply-value")
        << "CFG" << "30" << QStringList{"CFG,30,1,0x10,"} << QStringList{"CFG_30[CFG_30_1]"};
}

void tst_xCmd_PZRN::intake()
{
    QFETCH(QString, formatter);
    QFETCH(QString, functionId);
    QFETCH(QStringList, replies);
    QFETCH(QStringList, layout);
    xCmd_PZRN console;
    // The filters go along with each reply, as the fields may change between a query and its
    // answers.
    for (const QString& r : replies)
        console.intake(formatter, functionId, reply(r));
    QCOMPARE(layoutOf(console), layout);
}

// What each reply tells the page to do with its widgets.
void tst_xCmd_PZRN::intakeResults()
{
    xCmd_PZRN console;
    auto first = console.intake("K765", "599", reply("K765,599,3,1,"));
    QVERIFY(first.taken && first.newGroup && !first.disabled);
    QCOMPARE(first.group, 0);
    QCOMPARE(first.row.row, 0);
    QVERIFY(first.row.isNew);

    auto again = console.intake("K765", "599", reply("K765,599,3,2,"));
    QVERIFY(again.taken && !again.newGroup && !again.row.isNew);
    QCOMPARE(again.row.row, 0);

    // Sub-id 1 comes after 3 and gets row 1: rows are numbered by arrival, so indices already
    // given out stay valid.
    auto next = console.intake("K765", "599", reply("K765,599,1,2,"));
    QVERIFY(!next.newGroup && next.row.isNew);
    QCOMPARE(next.row.row, 1);

    // The field changed after the query: the rest of its replies are dropped.
    auto dropped = console.intake("K76", "599", reply("K765,599,4,2,"));
    QVERIFY(!dropped.taken);
    QCOMPARE(console.group(0).rowCount(), 2);

    // A group once disabled stays so whatever the field reads later.
    xCmd_PZRN all;
    QVERIFY(all.intake("K765", "0", reply("K765,1,1,1,")).disabled);
    // Read with function id 1 this reply alone would not disable anything; the mark comes from the
    // group that the reply before it opened.
    QVERIFY(all.intake("K765", "1", reply("K765,1,2,1,")).disabled);
    QVERIFY(all.isDisabled(0));
}

void tst_xCmd_PZRN::queryClears()
{
    xCmd_PZRN console;
    console.intake("K765", "599", reply("K765,599,1,5,"));
    // Building the sentence also empties the console, so the replies that follow start new groups
    // from index 0.
    QCOMPARE(console.query("K765", "599"), QString("$PZRN,Q,K765,599,,,*0D"));
    QCOMPARE(console.groupCount(), 0);
    // Fields as typed, not checked.
    QCOMPARE(console.query("", ""), QString("$PZRN,Q,,,,,*47"));
    // Replies before any query are taken when they pass the filters.
    console.intake("K765", "599", reply("K765,599,1,5,"));
    console.clear();
    QCOMPARE(console.groupCount(), 0);
}

void tst_xCmd_PZRN::groupRows()
{
    xCmd_PZRNGroup group;
    // Fed straight to a group, past the console's filters. The fourth reply repeats sub-id 3, so
    // four replies leave three rows.
    for (const char* r : {"K765,599,20,0,", "K765,599,3,0,", "K765,599,100,0,", "K765,599,3,9,"})
        group.intake(reply(r));
    QCOMPARE(group.rowCount(), 3);
    QCOMPARE(group.rowOf("K765_599_3"), 1);
    QCOMPARE(group.rowOf("K765_599_4"), -1);
    // Key order is byte-wise: "100" < "20" < "3".
    QCOMPARE(group.rowsInKeyOrder(), (std::vector<int>{2, 0, 1}));
}

void tst_xCmd_PZRN::headerQuery_data()
{
    QTest::addColumn<QString>("formatter");
    QTest::addColumn<QString>("functionId");
    QTest::addColumn<QString>("sentence");

    QTest::newRow("as-the-console") << "K765" << "599" << "$PZRN,Q,K765,599,,,*0D";
    // Here the function id goes through a number, so "x1" becomes 0, while the console's query()
    // sends its fields as typed.
    QTest::newRow("function-id-not-a-number") << "K765" << "x1" << "$PZRN,Q,K765,0,,,*08";
    // A comma inside the formatter would split the field and shift those after it, so the field is
    // sent empty and the function id keeps its place.
    QTest::newRow("reserved-formatter-left-out") << "K7,65" << "599" << "$PZRN,Q,,599,,,*72";
}

void tst_xCmd_PZRN::headerQuery()
{
    QFETCH(QString, formatter);
    QFETCH(QString, functionId);
    QFETCH(QString, sentence);
    QCOMPARE(xCmd_PZRNGroup::headerQuery(formatter, functionId), sentence);
}

QTEST_APPLESS_MAIN(tst_xCmd_PZRN)
#include "tst_xCmd_PZRN.moc"
