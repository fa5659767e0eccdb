// Which query a setting's reply answers: the lines written and read in one
// link session, in order, and whether each reply read is current.
#include "core/xReplyOrder.h"

#include <QtTest>

namespace {
std::vector<std::string> fieldsOf(const QByteArray& line)
{
    std::vector<std::string> fields;
    for (const QByteArray& field : line.split(','))
        fields.push_back(field.toStdString());
    return fields;
}
} // namespace

class tst_xReplyOrder : public QObject
{
    Q_OBJECT
private slots:
    void init() { xReplyOrder::reset(); }
    void order_data();
    void order();
};

// "+ line": a command handed to the link (Program); "ended": its batch ended;
// "> line": written to the device; "< line": read from it, then whether the
// stores take it; "listed <id>": a static-data line listing that "$PDBG"
// setting read, then whether the page takes it; "reset": a new link session;
// "written off": the answers still owed are given up (an import's lines
// follow); "imported line": an import hands that line to the road (its
// reading follows as "< line"); "overdue KEY": a read's window for the queries of KEY written so
// far ended.
void tst_xReplyOrder::order_data()
{
    QTest::addColumn<QByteArrayList>("events");
    QTest::addColumn<QList<bool>>("current"); // one per line read

    const QByteArray askVsd = "> $AIAIQ,VSD*3C\r\n";
    QTest::newRow("answer-to-a-query-before-the-command-stale")
        << QByteArrayList{askVsd, "> $AIVSD,40,0.0,0,,000000,00,00,0,0*70\r\n", "< $AIVSD,37,0.0,0,,000000,00,00,0,0",
                          askVsd, "< $AIVSD,40,0.0,0,,000000,00,00,0,0"}
        << QList<bool>{false, true};
    // Answered before the command; a report after it that answers no query
    // changes nothing until one answers a later query.
    QTest::newRow("answered-before-the-command-then-a-report")
        << QByteArrayList{askVsd, "< $AIVSD,37,0.0,0,,000000,00,00,0,0", "> $AIVSD,40,0.0,0,,000000,00,00,0,0",
                          "< $AIVSD,40,0.0,0,,000000,00,00,0,0", askVsd, "< $AIVSD,40,0.0,0,,000000,00,00,0,0"}
        << QList<bool>{true, false, true};
    QTest::newRow("queries-either-side-of-the-command")
        << QByteArrayList{askVsd, "> $AIVSD,40,0.0,0,,000000,00,00,0,0", askVsd, "< $AIVSD,37,0.0,0,,000000,00,00,0,0",
                          "< $AIVSD,40,0.0,0,,000000,00,00,0,0"}
        << QList<bool>{false, true};
    // A function's answer holds a line per sub id: only the commanded one is stale.
    QTest::newRow("parameter-rows-of-one-answer")
        << QByteArrayList{"> $PZRN,Q,USER,183,,,*6C\r\n", "> $PZRN,C,USER,183,2,1,*7D\r\n", "< $PZRN,R,USER,183,1,0,",
                          "< $PZRN,R,USER,183,2,0,", "< $PZRN,R,USER,183,3,0,"}
        << QList<bool>{true, false, true};
    // A query with a sub id is answered with the whole function all the same.
    QTest::newRow("parameter-query-with-a-sub-id")
        << QByteArrayList{"> $PZRN,Q,ATN,24,0,0,", "> $PZRN,C,ATN,24,3,1,", "< $PZRN,R,ATN,24,1,0,",
                          "< $PZRN,R,ATN,24,3,0,", "> $PZRN,Q,ATN,24,0,0,", "< $PZRN,R,ATN,24,3,1,"}
        << QList<bool>{true, false, true};
    // A reply repeated after the command answers no query: what the command
    // set stands until an answer to a later query.
    QTest::newRow("answer-repeated-past-the-command")
        << QByteArrayList{askVsd, "> $AIVSD,40,0.0,0,,000000,00,00,0,0", "< $AIVSD,37,0.0,0,,000000,00,00,0,0",
                          "< $AIVSD,37,0.0,0,,000000,00,00,0,0", askVsd, "< $AIVSD,40,0.0,0,,000000,00,00,0,0",
                          "< $AIVSD,41,0.0,0,,000000,00,00,0,0"}
        << QList<bool>{false, false, true, true};
    // Schedules by station, message id and index, "00" and "0" alike.
    QTest::newRow("schedule-rows")
        << QByteArrayList{"> $AIAIQ,CBR", "> $AICBR,992501234,00,0,00,00,0100,4500,0,00,00,1225,2250,C",
                          "< $AICBR,992501234,06,2,00,00,0200,4500,0,00,00,-1,375,R",
                          "< $AICBR,992501234,0,0,00,00,0100,2250,0,00,00,1225,2250,R"}
        << QList<bool>{true, false};
    // A line is read as the device reads it: past the blanks and the TAG block before its sentence.
    // The output selection is one setting; the TAG-block query asks for both
    // of its settings, each of which a command sets alone.
    QTest::newRow("output-selection-answer-before-the-command-stale")
        << QByteArrayList{"> $AIAIQ,SPO", "> $AISPO,x,E,1,1,1,0,0,0,0,0,0,0,0,0,C",
                          "< $AISPO,992501234,E,0,1,1,0,0,0,0,0,0,0,0,0,R", "> $AIAIQ,SPO",
                          "< $AISPO,992501234,E,1,1,1,0,0,0,0,0,0,0,0,0,R"}
        << QList<bool>{false, true};
    QTest::newRow("tag-block-answer-before-the-command-stale")
        << QByteArrayList{"> $AITBR,ZRN1,S", "> $ANCPC,ZRN1,C,A,X,5", "< $ANCPC,ZRN1,R,V,U,3", "< $ANCPS,ZRN1,R,V,U",
                          "> $AITBR,ZRN1,S", "< $ANCPC,ZRN1,R,A,X,5", "< $ANCPS,ZRN1,R,V,U"}
        << QList<bool>{false, true, true, true};
    QTest::newRow("command-written-after-blanks")
        << QByteArrayList{askVsd, "> \t $AIVSD,40,0.0,0,,000000,00,00,0,0*70\r\n",
                          "< $AIVSD,37,0.0,0,,000000,00,00,0,0", askVsd, "< $AIVSD,40,0.0,0,,000000,00,00,0,0"}
        << QList<bool>{false, true};
    QTest::newRow("query-written-after-blanks")
        << QByteArrayList{"> $AIVSD,40,0.0,0,,000000,00,00,0,0", ">   $AIAIQ,VSD*3C\r\n",
                          "< $AIVSD,40,0.0,0,,000000,00,00,0,0"}
        << QList<bool>{true};
    QTest::newRow("command-written-behind-a-tag-block")
        << QByteArrayList{askVsd, "> \\s:r3*08\\$AIVSD,40,0.0,0,,000000,00,00,0,0*70\r\n",
                          "< $AIVSD,37,0.0,0,,000000,00,00,0,0", askVsd, "< $AIVSD,40,0.0,0,,000000,00,00,0,0"}
        << QList<bool>{false, true};
    // Program handed its line; the link has not written it yet.
    QTest::newRow("command-handed-not-yet-written")
        << QByteArrayList{askVsd, "+ $AIVSD,40,0.0,0,,000000,00,00,0,0*70\r\n", "< $AIVSD,37,0.0,0,,000000,00,00,0,0",
                          "< $AIVSD,37,0.0,0,,000000,00,00,0,0", "> $AIVSD,40,0.0,0,,000000,00,00,0,0*70\r\n",
                          askVsd, "< $AIVSD,40,0.0,0,,000000,00,00,0,0"}
        << QList<bool>{false, false, true};
    QTest::newRow("command-handed-never-written")
        << QByteArrayList{askVsd, "+ $AIVSD,40,0.0,0,,000000,00,00,0,0", "ended", "< $AIVSD,37,0.0,0,,000000,00,00,0,0"}
        << QList<bool>{true};
    QTest::newRow("a-new-link-session-forgets")
        << QByteArrayList{askVsd, "> $AIVSD,40,0.0,0,,000000,00,00,0,0", "reset",
                          "< $AIVSD,37,0.0,0,,000000,00,00,0,0"}
        << QList<bool>{true};
    // The query's answer was lost; the command since made it owed as stale.
    // A file's line then is no answer; queries written later count again.
    QTest::newRow("owed-answers-written-off")
        << QByteArrayList{askVsd, "> $AIVSD,40,0.0,0,,000000,00,00,0,0", "written off",
                          "< $AIVSD,50,0.0,0,,000000,00,00,0,0", askVsd, "> $AIVSD,41,0.0,0,,000000,00,00,0,0",
                          "< $AIVSD,40,0.0,0,,000000,00,00,0,0", askVsd, "< $AIVSD,41,0.0,0,,000000,00,00,0,0"}
        << QList<bool>{true, false, true};
    // A lost answer is not waited for once a newer query goes: that query's
    // answer, past the command, is the device's.
    QTest::newRow("lost-answer-given-up-by-a-newer-query")
        << QByteArrayList{askVsd, "overdue VSD", "> $AIVSD,40,0.0,0,,000000,00,00,0,0", askVsd,
                          "< $AIVSD,50,0.0,0,,000000,00,00,0,0"}
        << QList<bool>{true};
    QTest::newRow("lost-answer-overdue-after-the-command")
        << QByteArrayList{askVsd, "> $AIVSD,40,0.0,0,,000000,00,00,0,0", "overdue VSD", askVsd,
                          "< $AIVSD,50,0.0,0,,000000,00,00,0,0"}
        << QList<bool>{true};
    // One row's line of a function's answer lost; the other rows came.
    QTest::newRow("lost-line-given-up-by-a-newer-query")
        << QByteArrayList{"> $PZRN,Q,USER,183,,,",   "< $PZRN,R,USER,183,1,0,", "< $PZRN,R,USER,183,3,0,",
                          "overdue PZRN,USER,183",   "> $PZRN,C,USER,183,2,1,", "> $PZRN,Q,USER,183,,,",
                          "< $PZRN,R,USER,183,1,0,", "< $PZRN,R,USER,183,2,5,", "< $PZRN,R,USER,183,3,0,"}
        << QList<bool>{true, true, true, true, true};
    // Late past its window but before a newer query: still its own query's,
    // older than the command.
    QTest::newRow("overdue-answer-late-before-a-newer-query") << QByteArrayList{askVsd,
                                                                                "overdue VSD",
                                                                                "> $AIVSD,40,0.0,0,,000000,00,00,0,0",
                                                                                "< $AIVSD,37,0.0,0,,000000,00,00,0,0",
                                                                                askVsd,
                                                                                "< $AIVSD,40,0.0,0,,000000,00,00,0,0"}
                                                              << QList<bool>{false, true};
    // Overdue marks only the queries written before it; another key's stay owed.
    QTest::newRow("overdue-leaves-later-queries-and-other-keys")
        << QByteArrayList{askVsd,
                          "overdue VSD",
                          askVsd,
                          "> $AIAIQ,SSD",
                          "> $AIVSD,40,0.0,0,,000000,00,00,0,0",
                          "> $AISSD,CALL,NAME,1,2,3,4,0,AI",
                          "overdue SSD",
                          "< $AIVSD,37,0.0,0,,000000,00,00,0,0",
                          "< $AISSD,OLD,NAME,1,2,3,4,0,AI"}
        << QList<bool>{false, false};
    // An answer the unit owed comes after the import's line: it tells what
    // the unit held before the file; a later query's answer is the unit's.
    const QByteArray askUser183 = "> $PZRN,Q,USER,183,,,";
    QTest::newRow("imported-line-then-the-owed-answer") << QByteArrayList{askUser183,
                                                                          "written off",
                                                                          "imported $PZRN,R,USER,183,2,1,",
                                                                          "< $PZRN,R,USER,183,2,1,",
                                                                          "< $PZRN,R,USER,183,1,5,",
                                                                          "< $PZRN,R,USER,183,2,3,",
                                                                          askUser183,
                                                                          "< $PZRN,R,USER,183,2,3,"}
                                                        << QList<bool>{true, true, false, true};
    // Before the import's line the owed answer may be taken: the line replaces it.
    QTest::newRow("owed-answer-then-the-imported-line") << QByteArrayList{askVsd,
                                                                          "written off",
                                                                          "imported $AIVSD,40,0.0,0,,000000,00,00,0,0",
                                                                          "< $AIVSD,37,0.0,0,,000000,00,00,0,0",
                                                                          "< $AIVSD,40,0.0,0,,000000,00,00,0,0",
                                                                          "< $AIVSD,37,0.0,0,,000000,00,00,0,0"}
                                                        << QList<bool>{true, true, false};
    // A unit keeps a station's ACG and ACE as one: a file's ACG stands for
    // both, and the ACE the unit owed tells the name it held before.
    QTest::newRow("imported-acg-then-the-owed-ace")
        << QByteArrayList{"> $AIAIQ,ACE",
                          "written off",
                          "imported $AIACG,992501234,00,100,0,0,1,NEW LIGHT,0100200304,R",
                          "< $AIACG,992501234,00,100,0,0,1,NEW LIGHT,0100200304,R",
                          "< $AIACE,992501234,00,100,0,0,1,OLD LIGHT,0100200304,R",
                          "> $AIAIQ,ACE",
                          "< $AIACE,992501234,00,100,0,0,1,NEW LIGHT,0100200304,R"}
        << QList<bool>{true, false, true};
    QTest::newRow("write-off-keeps-a-command-handed")
        << QByteArrayList{askVsd, "+ $AIVSD,40,0.0,0,,000000,00,00,0,0", "written off",
                          "< $AIVSD,37,0.0,0,,000000,00,00,0,0", "> $AIVSD,40,0.0,0,,000000,00,00,0,0",
                          askVsd, "< $AIVSD,40,0.0,0,,000000,00,00,0,0"}
        << QList<bool>{false, true};
    // A noisy line lost one row of the first answer: the next answer's rows
    // each answer the later query, the one lost before as well.
    QTest::newRow("row-lost-then-command-then-a-later-answer")
        << QByteArrayList{"> $PZRN,Q,USER,183,,,",   "< $PZRN,R,USER,183,1,0,", "< $PZRN,R,USER,183,3,0,",
                          "> $PZRN,C,USER,183,2,1,", "> $PZRN,Q,USER,183,,,",   "< $PZRN,R,USER,183,1,0,",
                          "< $PZRN,R,USER,183,2,5,", "< $PZRN,R,USER,183,3,0,"}
        << QList<bool>{true, true, true, true, true};
    QTest::newRow("last-row-lost-then-command-then-a-later-answer")
        << QByteArrayList{"> $PZRN,Q,USER,183,,,",   "< $PZRN,R,USER,183,1,0,", "< $PZRN,R,USER,183,2,0,",
                          "> $PZRN,C,USER,183,3,1,", "> $PZRN,Q,USER,183,,,",   "< $PZRN,R,USER,183,1,0,",
                          "< $PZRN,R,USER,183,2,0,", "< $PZRN,R,USER,183,3,5,"}
        << QList<bool>{true, true, true, true, true};
    // The first row of the answer lost, or the query lost whole, and the
    // read's window over before the command: the later query's answer is the
    // device's, not the one before the command.
    QTest::newRow("first-row-lost-then-command-then-a-later-answer")
        << QByteArrayList{"> $PZRN,Q,USER,183,,,",   "< $PZRN,R,USER,183,2,0,", "< $PZRN,R,USER,183,3,0,",
                          "overdue PZRN,USER,183",   "> $PZRN,C,USER,183,1,1,", "> $PZRN,Q,USER,183,,,",
                          "< $PZRN,R,USER,183,1,5,", "< $PZRN,R,USER,183,2,0,", "< $PZRN,R,USER,183,3,0,"}
        << QList<bool>{true, true, true, true, true};
    QTest::newRow("query-lost-then-command-then-a-later-answer")
        << QByteArrayList{"> $AIAIQ,VSD", "overdue VSD", "> $AIVSD,40,0.0,0,,000000,00,00,0,0", "> $AIAIQ,VSD",
                          "< $AIVSD,41,0.0,0,,000000,00,00,0,0"}
        << QList<bool>{true};
    // A row lost from the answer to the query before the command, then that
    // answer repeated: the row's report in it is still older.
    QTest::newRow("row-lost-from-a-repeated-answer-before-the-command")
        << QByteArrayList{"> $PZRN,Q,USER,183,,,",   "> $PZRN,C,USER,183,2,1,", "< $PZRN,R,USER,183,1,0,",
                          "< $PZRN,R,USER,183,3,0,", "< $PZRN,R,USER,183,1,0,", "< $PZRN,R,USER,183,2,0,",
                          "< $PZRN,R,USER,183,3,0,"}
        << QList<bool>{true, true, true, false, true};
    // A K740's or R310's static-data block lists the "$PDBG" settings; its
    // lines are no sentences ("listed <id>"). The device's own "$PDBG" lines
    // answer no query and stay current.
    QTest::newRow("static-data-listed-before-the-command") << QByteArrayList{"> $PTST,,,,,16*1C\r\n",
                                                                             "> $PDBG,101,1,,,,,,*3A\r\n",
                                                                             "listed 101",
                                                                             "listed 703",
                                                                             "< $PDBG,101,0,,,,,,",
                                                                             "> $PTST,,,,,16",
                                                                             "listed 703",
                                                                             "listed 101"}
                                                           << QList<bool>{false, true, true, true, true};
    QTest::newRow("static-data-listed-after-a-command-handed")
        << QByteArrayList{"> $PTST,,,,,16",      "+ $PDBG,51,10,,,,,,", "listed 51",
                          "> $PDBG,51,10,,,,,,", "> $PTST,,,,,16",      "listed 51"}
        << QList<bool>{false, true};
    // The R310 reports some "$PDBG" settings under CFG 183 (703 as sub 53).
    QTest::newRow("debug-command-reported-under-cfg")
        << QByteArrayList{"> $PZRN,Q,CFG,183,,,",    "+ $PDBG,703,5,,,,,,",    "< $PZRN,R,CFG,183,51,1,",
                          "< $PZRN,R,CFG,183,53,4,", "> $PDBG,703,5,,,,,,",    "< $PZRN,R,CFG,183,53,4,",
                          "> $PZRN,Q,CFG,183,,,",    "< $PZRN,R,CFG,183,53,5,"}
        << QList<bool>{true, false, false, true};
    // A firmware transfer's commands and the device's reports of them set no setting.
    QTest::newRow("firmware-transfer-untracked")
        << QByteArrayList{"> $PZRN,Q,DFU,1,0,0,", "> $PZRN,C,DFU,1,3,1024,", "< $PZRN,R,DFU,1,3,1024,",
                          "< $PZRN,R,DFU,1,102,1,"}
        << QList<bool>{true, true};
    QTest::newRow("other-sentences-always-current")
        << QByteArrayList{"> $AIAIQ,SSD", "> $AISSD,CALL,NAME,1,2,3,4,0,AI", "< $GPRMC,120000,A,,,,,,,,,",
                          "< $PZRN,Q,USER,999,,,"}
        << QList<bool>{true, true};
}

void tst_xReplyOrder::order()
{
    QFETCH(QByteArrayList, events);
    QFETCH(QList<bool>, current);
    QList<bool> taken;
    for (const QByteArray& event : events) {
        if (event == "reset")
            xReplyOrder::reset();
        else if (event == "ended")
            xReplyOrder::handedEnded();
        else if (event == "written off")
            xReplyOrder::writeOff();
        else if (event.startsWith("imported "))
            xReplyOrder::imported(fieldsOf(event.mid(9)));
        else if (event.startsWith("overdue "))
            xReplyOrder::overdue({event.mid(8).toStdString()});
        else if (event.startsWith("listed "))
            taken << xReplyOrder::listed(event.mid(7).toInt());
        else if (event.startsWith("+ "))
            xReplyOrder::handed(std::string_view(event.constData() + 2, size_t(event.size() - 2)));
        else if (event.startsWith("> "))
            xReplyOrder::written(std::string_view(event.constData() + 2, size_t(event.size() - 2)));
        else
            taken << xReplyOrder::current(fieldsOf(event.mid(2)));
    }
    QCOMPARE(taken, current);
}

QTEST_APPLESS_MAIN(tst_xReplyOrder)
#include "tst_xReplyOrder.moc"
