// The settings-file replay's limits: file size, line length (the session
// engine's rule: the line end counts), every line end (CR, LF, CR LF),
// slices through a line without end, the owner's filter, and the one count
// of skipped lines at the end; what it reports while it runs and how it
// ended, cancelled or cut by a lost link.

#include "core/qImportReplay.h"
#include "core/qSessionEngine.h"
#include "core/xMsg.h"
#include "device/xZarnDeviceInfo.h"
#include "nmea/xNmea0183_ex.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(qImportReplay::xStart)

namespace {
// What a replay put on the bus, as text: "text <progress text>", "bar a,b,c",
// "notice <text>".
struct tReports
{
    void take(int msg, const QVariant& var)
    {
        if (msg == xMsg::Update_ProgressDialogText)
            items << QStringLiteral("text ") + var.toString();
        else if (msg == xMsg::Update_ProgressBar) {
            QStringList values;
            for (int v : var.value<QList<int>>())
                values << QString::number(v);
            items << QStringLiteral("bar ") + values.join(QLatin1Char(','));
        } else if (msg == xMsg::MsgBox_AutoClose)
            items << QStringLiteral("notice ") + var.toString();
        else
            items << QStringLiteral("other %1").arg(msg);
    }
    QStringList items;
};
} // namespace

class tst_qImportReplay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_Dir.isValid());
        qRegisterMetaType<qImportReplay::xEnd>();
    }
    void defaults();
    void limits_data();
    void limits();
    void stopEndsTheReplay();
    void passphraseReplyLeavesMasked();
    void reportsHowFarAndHowItEnded_data();
    void reportsHowFarAndHowItEnded();
    void identityLines_data();
    void identityLines();
    void olderExportLines_data();
    void olderExportLines();
    void linesNoStoreTakes_data();
    void linesNoStoreTakes();
    void lookAlikeLines_data();
    void lookAlikeLines();
    void blankLinesPassedOver_data();
    void blankLinesPassedOver();
    void notAppliedLinesNamed_data();
    void notAppliedLinesNamed();
    void oneImportAtATime_data();
    void oneImportAtATime();
    void waitShownThenClosed_data();
    void waitShownThenClosed();

private:
    QString write(const QByteArray& bytes);
    QTemporaryDir m_Dir;
    int m_Files = 0;
};

QString tst_qImportReplay::write(const QByteArray& bytes)
{
    QFile file(m_Dir.filePath(QStringLiteral("f%1.txt").arg(++m_Files)));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return file.fileName();
}

void tst_qImportReplay::defaults()
{
    const qImportReplay replay;
    QCOMPARE(replay.limits().maxFileBytes, qint64(4 * 1024 * 1024));
    QCOMPARE(replay.limits().maxLineBytes, qSessionEngine::kMaxLineLength);
    QVERIFY(replay.limits().sliceBytes > 0);
    QVERIFY(!replay.isRunning());
}

void tst_qImportReplay::limits_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qint64>("maxFile");
    QTest::addColumn<int>("maxLine");
    QTest::addColumn<qImportReplay::xStart>("start");
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<int>("skipped");

    using S = qImportReplay::xStart;
    const QByteArray x300 = QByteArray(300, 'x');
    QTest::newRow("lf-crlf-empty-and-last-line-without-lf")
        << QByteArray("a\r\n\nb\nc") << qint64(64) << 8 << S::Started << QByteArrayList{"a", "b", "c"} << 0;
    // Each line end a file may hold, mixed, and a CR LF split by the replay's
    // reads (the file is read in slices of 16 bytes here): no line lost, none
    // joined to the next; the empty lines between them set nothing.
    QTest::newRow("cr-lf-and-crlf-mixed") << QByteArray("a\rb\nc\r\nd\r\re\n\rf") << qint64(64) << 8 << S::Started
                                          << QByteArrayList{"a", "b", "c", "d", "e", "f"} << 0;
    QTest::newRow("cr-only") << QByteArray("$PZRN,R,1\r$PZRN,R,2\r") << qint64(64) << 16 << S::Started
                             << QByteArrayList{"$PZRN,R,1", "$PZRN,R,2"} << 0;
    QByteArray crlfAcrossReads;
    QByteArrayList crlfAcrossReadsLines;
    for (int i = 0; i < 40; ++i) {
        crlfAcrossReads += QByteArray(i % 7, 'x') + "\r\n";
        if (i % 7 > 0) // an empty line is passed over
            crlfAcrossReadsLines << QByteArray(i % 7, 'x');
    }
    QTest::newRow("crlf-across-reads") << crlfAcrossReads << qint64(1024) << 8 << S::Started << crlfAcrossReadsLines
                                       << 0;
    QTest::newRow("line-at-the-limit-with-its-cr") << QByteArray("1234567\rok\r") << qint64(64) << 8 << S::Started
                                                   << QByteArrayList{"1234567", "ok"} << 0;
    QTest::newRow("line-one-byte-over-its-cr-skipped")
        << QByteArray("12345678\rok\r") << qint64(64) << 8 << S::Started << QByteArrayList{"ok"} << 1;
    QTest::newRow("long-line-ended-by-crlf-passed-over-whole")
        << QByteArray(300, 'x') + "\r\nok\r\n" << qint64(1024) << 8 << S::Started << QByteArrayList{"ok"} << 1;
    QTest::newRow("line-at-the-limit-with-its-lf") << QByteArray("1234567\n") << qint64(64) << 8 << S::Started
                                                   << QByteArrayList{"1234567"} << 0;
    QTest::newRow("line-one-byte-over-skipped")
        << QByteArray("12345678\nok\n") << qint64(64) << 8 << S::Started << QByteArrayList{"ok"} << 1;
    QTest::newRow("crlf-counts-like-the-link") << QByteArray("1234567\r\nok\n") << qint64(64) << 8 << S::Started
                                               << QByteArrayList{"ok"} << 1;
    QTest::newRow("last-line-without-lf-just-fits")
        << QByteArray("ok\n1234567") << qint64(64) << 8 << S::Started << QByteArrayList{"ok", "1234567"} << 0;
    QTest::newRow("last-line-without-lf-too-long")
        << QByteArray("ok\n12345678") << qint64(64) << 8 << S::Started << QByteArrayList{"ok"} << 1;
    // Passed over in slices far smaller than the line; both counted once at the end.
    QTest::newRow("file-without-line-feed") << x300 << qint64(1024) << 8 << S::Started << QByteArrayList{} << 1;
    QTest::newRow("two-long-lines-around-a-short-one")
        << x300 + "\nmid\n" + x300 + "\nend\n" << qint64(1024) << 8 << S::Started
        << QByteArrayList{"mid", "end"} << 2;
    // A byte-order mark at the file's start is no part of its first line.
    QTest::newRow("byte-order-mark-before-the-first-line")
        << QByteArray("\xEF\xBB\xBF" "a\nb\n") << qint64(64) << 8 << S::Started << QByteArrayList{"a", "b"} << 0;
    QTest::newRow("file-at-the-size-limit") << QByteArray("abc\n") << qint64(4) << 8 << S::Started
                                            << QByteArrayList{"abc"} << 0;
    QTest::newRow("file-one-byte-over-refused")
        << QByteArray("abcd\n") << qint64(4) << 8 << S::TooLarge << QByteArrayList{} << 0;
    QTest::newRow("empty-file") << QByteArray() << qint64(4) << 8 << S::Started << QByteArrayList{} << 0;
    // White space only is a blank line however long: passed over, not
    // counted as a long line (whose count the end would name).
    QTest::newRow("blank-line-far-over-the-limit") << "a\n" + QByteArray(300, ' ') + "\nb\n" << qint64(1024) << 8
                                                   << S::Started << QByteArrayList{"a", "b"} << 0;
    QTest::newRow("blank-line-one-byte-over-its-crlf")
        << "a\r\n" + QByteArray(7, '\t') + "\r\nb\r\n" << qint64(64) << 8 << S::Started << QByteArrayList{"a", "b"}
        << 0;
    QTest::newRow("blank-last-line-without-line-end-over-the-limit")
        << "a\n" + QByteArray(40, ' ') + "\t" << qint64(64) << 8 << S::Started << QByteArrayList{"a"} << 0;
    // Blanks first, a sentence's text after them, past the first slice: a long line.
    QTest::newRow("long-line-of-blanks-then-text-counted")
        << "a\n" + QByteArray(300, ' ') + "x\nb\n" << qint64(1024) << 8 << S::Started << QByteArrayList{"a", "b"} << 1;
}

void tst_qImportReplay::limits()
{
    QFETCH(QByteArray, file);
    QFETCH(qint64, maxFile);
    QFETCH(int, maxLine);
    QFETCH(qImportReplay::xStart, start);
    QFETCH(QByteArrayList, lines);
    QFETCH(int, skipped);

    const QString path = write(file);
    QVERIFY(!path.isEmpty());
    qImportReplay replay;
    replay.setLimits({maxFile, maxLine, 16});
    QByteArrayList seen;
    connect(&replay, &qImportReplay::signalLine, this, [&](const QByteArray& line) { seen << line; });
    QSignalSpy finished(&replay, &qImportReplay::signalEnded);

    QCOMPARE(replay.start(path, 0), start);
    QCOMPARE(replay.fileBytes(), qint64(file.size()));
    if (start != qImportReplay::xStart::Started) {
        QVERIFY(!replay.isRunning());
        // A file replayed behind it shows that the refused one gave nothing.
        QCOMPARE(replay.start(write("m\n"), 0), qImportReplay::xStart::Started);
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(seen, QByteArrayList{"m"});
        return;
    }
    QTRY_COMPARE(finished.size(), 1);
    QVERIFY(!replay.isRunning());
    QCOMPARE(seen, lines);
    QCOMPARE(finished.at(0).at(0).value<qImportReplay::xEnd>(), qImportReplay::xEnd::Complete);
    QCOMPARE(finished.at(0).at(1).toInt(), lines.size());
    QCOMPARE(finished.at(0).at(2).toInt(), skipped);
}

// The owner's filter passes lines over without a tick of their own; stop
// ends the replay where it stands, and a file that cannot start leaves a
// running replay going.
void tst_qImportReplay::stopEndsTheReplay()
{
    qImportReplay replay;
    replay.setSkip([](const QByteArray& line) { return line.startsWith("skip"); });
    QByteArrayList seen;
    connect(&replay, &qImportReplay::signalLine, this, [&](const QByteArray& line) { seen << line; });
    QSignalSpy finished(&replay, &qImportReplay::signalEnded);
    QCOMPARE(replay.start(write("skip 1\nskip 2\nkept\n" + QByteArray("more\n").repeated(1000)), 5),
             qImportReplay::xStart::Started);
    QTRY_VERIFY(!seen.isEmpty());
    QCOMPARE(seen.first(), QByteArray("kept"));

    QCOMPARE(replay.start(m_Dir.filePath("missing.txt"), 5), qImportReplay::xStart::CannotOpen);
    QVERIFY(replay.isRunning());
    replay.setLimits({4, 8, 16});
    QCOMPARE(replay.start(write("too large\n"), 5), qImportReplay::xStart::TooLarge);
    QVERIFY(replay.isRunning());

    replay.stop();
    QVERIFY(!replay.isRunning());
    QCOMPARE(finished.size(), 0);
    replay.setLimits({});
    // Nothing of the stopped file comes after it: the next file's first line is next.
    const int count = seen.size();
    QCOMPARE(replay.start(write("marker\n"), 5), qImportReplay::xStart::Started);
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(seen.mid(count), QByteArrayList{"marker"});
}

// A Wi-Fi module's passphrase reply leaves masked, judged by the query
// before it (also one the owner skips); sentences leave as they are.
void tst_qImportReplay::passphraseReplyLeavesMasked()
{
    qImportReplay replay;
    replay.setSkip([](const QByteArray& line) { return line.startsWith("AT+"); });
    QByteArrayList seen;
    connect(&replay, &qImportReplay::signalLine, this, [&](const QByteArray& line) { seen << line; });
    QSignalSpy finished(&replay, &qImportReplay::signalEnded);
    // "+ok=<n>," is a passphrase after its query; "+ok=0," by its shape alone.
    QCOMPARE(replay.start(write("AT+PSK=?\r\n+ok=1,Secret 99\r\n$AICEK,1,1,,U,3031,R*00\r\n+ok=1,Harbour\n"
                                "+ok=0,Quay pw\n"),
                          0),
             qImportReplay::xStart::Started);
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(seen,
             (QByteArrayList{"+ok=1,[masked]", "$AICEK,1,1,,U,3031,R*00", "+ok=1,Harbour", "+ok=0,[masked]"}));
}

void tst_qImportReplay::reportsHowFarAndHowItEnded_data()
{
    QTest::addColumn<int>("endAtLine"); // the owner ends the replay when this line comes; 0: never
    QTest::addColumn<int>("how");       // how it is ended then
    QTest::addColumn<int>("lines");     // lines handed on
    QTest::addColumn<QString>("lastProgress");
    QTest::addColumn<QString>("notice");
    using E = qImportReplay::xEnd;
    QTest::newRow("complete") << 0 << int(E::Complete) << 250 << "100% (250 line(s))"
                              << "Settings import complete: 250 line(s)";
    // 10 bytes of 2500 a line: line 118 began 47%, line 119 did not change it.
    QTest::newRow("cancelled-by-the-user") << 120 << int(E::Cancelled) << 119 << "47% (118 line(s))"
                                           << "Settings import cancelled after 119 line(s)";
    // The owner finds the link gone when a line comes: that line did not go.
    QTest::newRow("link-lost") << 3 << int(E::LinkLost) << 2 << "0% (1 line(s))"
                               << "Settings import stopped after 2 line(s): the connection was lost";
    // Stopped, program-wide, for the reason given (another unit answered).
    QTest::newRow("stopped-with-its-reason") << 3 << int(E::Stopped) << 2 << "0% (1 line(s))"
                                             << "Settings import stopped after 2 line(s): another unit answered";
}

// While it runs the replay reports the share of the file it read and the
// lines it handed on, at least every kReportLines lines and at every new
// percent; at its end it closes the progress and says in one notice how it
// ended, and hands on nothing more.
void tst_qImportReplay::reportsHowFarAndHowItEnded()
{
    QFETCH(int, endAtLine);
    QFETCH(int, how);
    QFETCH(int, lines);
    QFETCH(QString, lastProgress);
    QFETCH(QString, notice);
    QByteArray file;
    for (int i = 1; i <= 250; ++i)
        file += "$ZZ," + QByteArray::number(i).rightJustified(4, '0') + "\n"; // 10 bytes a line
    qImportReplay replay;
    tReports reports;
    replay.setReport([&](int msg, const QVariant& var) { reports.take(msg, var); });
    int seen = 0;
    connect(&replay, &qImportReplay::signalLine, this, [&](const QByteArray&) {
        if (++seen != endAtLine)
            return;
        if (qImportReplay::xEnd(how) == qImportReplay::xEnd::Stopped)
            qImportReplay::stopRunning(QStringLiteral("another unit answered"));
        else
            replay.end(qImportReplay::xEnd(how));
    });
    QSignalSpy ended(&replay, &qImportReplay::signalEnded);
    QCOMPARE(replay.start(write(file), 0), qImportReplay::xStart::Started);
    QVERIFY(reports.items.isEmpty()); // nothing shown before the first line
    QTRY_COMPARE(ended.size(), 1);
    QCOMPARE(replay.lines(), lines);
    QCOMPARE(ended.at(0).at(1).toInt(), lines);

    // The end: the dialog closed, the bar hidden, one notice.
    QCOMPARE(reports.items.mid(reports.items.size() - 3),
             (QStringList{"text ", "bar -1,0,0", "notice " + notice}));
    // Before it, progress only: each percent of the 10-byte lines once, in order.
    const QStringList progress = reports.items.mid(0, reports.items.size() - 3);
    QCOMPARE(progress.filter(QStringLiteral("text ")).size(), progress.size() / 2);
    QCOMPARE(progress.first(), QStringLiteral("bar 0,100,0"));
    QCOMPARE(progress.at(1), QStringLiteral("text Importing settings: 0% (1 line(s))"));
    QCOMPARE(progress.last(), QStringLiteral("text Importing settings: ") + lastProgress);
    int previous = -1;
    for (const QString& bar : progress.filter(QStringLiteral("bar "))) {
        const int percent = bar.section(QLatin1Char(','), 2).toInt();
        QVERIFY2(percent > previous, qPrintable(bar));
        previous = percent;
    }

    // Nothing after its end, and no second notice from a later end.
    const int count = seen;
    replay.end(qImportReplay::xEnd::Cancelled);
    QTest::qWait(20); // a while for a stray step of the stopped replay: nothing is ordered behind one
    QCOMPARE(seen, count);
    QCOMPARE(reports.items.filter(QStringLiteral("notice ")).size(), 1);
}

void tst_qImportReplay::identityLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("identity");
    QTest::newRow("ver") << QByteArray("$AIVER,1,1,AI,ZRN,UNIT,SN9,T573,9.9,1,0*00") << true;
    QTest::newRow("ver-other-talker-white-space-around") << QByteArray("\t $GPVER,1,1*00 ") << true;
    QTest::newRow("ver-without-fields") << QByteArray("$AIVER*3C") << true;
    // Where the road's parser reads it from: the first '$' or '!'.
    QTest::newRow("ver-behind-a-tag-block") << QByteArray("\\s:OTHER9999*00\\$AIVER,1,1,AI,ZRN,OTHER9999*00")
                                            << true;
    QTest::newRow("ver-behind-a-nul") << QByteArray("\0$AIVER,1,1*00", 14) << true;
    QTest::newRow("ship-behind-a-tag-block-naming-ver") << QByteArray("\\s:VER*00\\$AISSD,CALLSGN,DOVER*00")
                                                        << false;
    QTest::newRow("ship-named-dover") << QByteArray("$AISSD,CALLSGN,DOVER,10,20,3,4,0,AI*00") << false;
    QTest::newRow("station-named-river") << QByteArray("$AIACG,992501234,00,100,0,0,1,RIVER,0100200304,R*00")
                                         << false;
    QTest::newRow("query-of-the-identity") << QByteArray("$AIAIQ,VER*3C") << false;
    QTest::newRow("proprietary") << QByteArray("$PZRN,R,USER,183,2,1,*00") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

// The identity sentence a file was made from is passed over; a setting that
// holds "VER," in a text is not.
void tst_qImportReplay::identityLines()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, identity);
    QCOMPARE(qImportReplay::isIdentityLine(line), identity);
}

void tst_qImportReplay::olderExportLines_data()
{
    const auto sum = [](const char* body) {
        return QByteArray::fromStdString(xNmea0183_ex::appendChecksum(body, false));
    };
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("taken");
    // An earlier export wrote the destination and the XDR slots as commands.
    QTest::newRow("destination") << sum("$AIAID,992501234,1,002570001,D,C") << sum("$AIAID,992501234,1,002570001,D,R");
    QTest::newRow("xdr-slot") << sum("$PZRN,C,USER,289,1,5,") << sum("$PZRN,R,USER,289,1,5,");
    QTest::newRow("xdr-slot-white-space-around") << " " + sum("$PZRN,C,USER,289,3,67,T*") + "\t"
                                                 << sum("$PZRN,R,USER,289,3,67,T*");
    QTest::newRow("xdr-slot-without-checksum") << QByteArray("$PZRN,C,USER,289,1,5,")
                                               << QByteArray("$PZRN,R,USER,289,1,5,");
    // A wrong checksum stays wrong: the parser refuses the line as it would have.
    QTest::newRow("wrong-checksum-kept") << QByteArray("$PZRN,C,USER,289,1,5,*00")
                                         << QByteArray("$PZRN,R,USER,289,1,5,*00");
    // Any other command stays one, and the import does not take it.
    const QByteArray station = sum("$AIAID,992501234,1,992509001,V,C");
    const QByteArray parameter = sum("$PZRN,C,USER,183,2,1,");
    const QByteArray tagBlock = sum("$ANCPC,ZRN000123,C,A,U,1");
    QTest::newRow("virtual-station-command") << station << station;
    QTest::newRow("other-parameter-command") << parameter << parameter;
    QTest::newRow("tag-block-command") << tagBlock << tagBlock;
    const QByteArray report = sum("$AIAID,992501234,1,002570001,D,R");
    QTest::newRow("already-a-report") << report << report;
}

void tst_qImportReplay::olderExportLines()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, taken);
    QCOMPARE(qImportReplay::asReport(line), taken);

    // And so it leaves the replay.
    const QString path = write(line + "\r\n");
    QVERIFY(!path.isEmpty());
    qImportReplay replay;
    QSignalSpy lines(&replay, &qImportReplay::signalLine);
    QCOMPARE(replay.start(path, 0), qImportReplay::xStart::Started);
    QTRY_COMPARE(lines.size(), 1);
    QCOMPARE(lines.first().first().toByteArray(), taken);
}

void tst_qImportReplay::linesNoStoreTakes_data()
{
    using I = xZarnDeviceInfo;
    const auto sum = [](const char* body) {
        return QByteArray::fromStdString(xNmea0183_ex::appendChecksum(body, false));
    };
    const QString unchecked = QStringLiteral("no sentence with a valid checksum");
    const QString command = QStringLiteral("commands and queries, which set nothing (a settings file holds a unit's "
                                           "reports)");
    const QString unread = QStringLiteral("sentences no setting is read from");
    QTest::addColumn<int>("product");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("reason"); // empty: a store takes it

    const int t57x = I::Product_T57X;
    // The alarm text as earlier exports wrote it, and as it is read.
    const char* const alarm = "!AIMEB,1,1,1,,992501234,12,2,2,970000001,0,%1,89,0";
    const auto meb = [&](const char* status) { return QByteArray(alarm).replace("%1", status); };
    QTest::newRow("alarm-text-command-without-checksum") << t57x << meb("C") << unchecked;
    QTest::newRow("alarm-text-report-without-checksum") << t57x << meb("R") << unchecked;
    QTest::newRow("alarm-text-command") << t57x << sum(meb("C")) << command;
    QTest::newRow("alarm-text-report") << t57x << sum(meb("R")) << QString();
    QTest::newRow("parameter-command") << t57x << sum("$PZRN,C,USER,183,53,5,") << command;
    QTest::newRow("parameter-query") << t57x << sum("$PZRN,Q,USER,183,53,,") << command;
    QTest::newRow("parameter-report-without-checksum") << t57x << QByteArray("$PZRN,R,USER,183,53,5,") << unchecked;
    QTest::newRow("parameter-report-wrong-checksum") << t57x << QByteArray("$PZRN,R,USER,183,53,5,*00") << unchecked;
    QTest::newRow("parameter-report") << t57x << sum("$PZRN,R,USER,183,2,1,") << QString();
    QTest::newRow("tag-block-command") << t57x << sum("$ANCPC,OTHER9999,C,A,U,1") << command;
    QTest::newRow("tag-block-report-without-checksum") << t57x << QByteArray("$ANCPC,OTHER9999,R,A,U,1") << unchecked;
    QTest::newRow("tag-block-report") << t57x << sum("$ANCPC,OTHER9999,R,A,U,1") << QString();
    QTest::newRow("station-command") << t57x << sum("$AIAID,992501234,1,992509001,V,C") << command;
    QTest::newRow("schedule-report") << t57x << sum("$AICBR,992501234,21,0,00,00,0300,1125,0,00,00,1400,1125,R")
                                     << QString();
    QTest::newRow("output-selection") << t57x << sum("$AISPO,A,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,R") << QString();
    QTest::newRow("a-query") << t57x << sum("$AIAIQ,CBR") << unread;
    // A report its store refuses by a value: counted as not applied, not as imported.
    const QString refused = QStringLiteral("reports with a value no setting can hold (its store refuses them)");
    QTest::newRow("station-report") << t57x << sum("$AIAID,992501234,1,992509001,V,R") << QString();
    QTest::newRow("station-report-mmsi-not-a-number") << t57x << sum("$AIAID,992501234,1,99250900X,V,R") << refused;
    QTest::newRow("schedule-report-hour-25")
        << t57x << sum("$AICBR,992501234,21,0,25,00,0300,1125,0,00,00,1400,1125,R") << refused;
    QTest::newRow("station-setting-dimension-not-a-number")
        << t57x << sum("$AIACG,992501234,00,100,0,0,1,RIVER,X,R") << refused;
    QTest::newRow("parameter-report-value-not-a-number") << t57x << sum("$PZRN,R,USER,183,2,X,") << refused;
    QTest::newRow("parameter-report-value-with-trailing-letter") << t57x << sum("$PZRN,R,USER,183,2,1X,") << refused;
    QTest::newRow("schedule-report-hour-with-trailing-letter")
        << t57x << sum("$AICBR,992501234,21,0,12X,00,0300,1125,0,00,00,1400,1125,R") << refused;
    // Read as the road reads it: what the road drops is named, not counted as applied.
    QTest::newRow("nul-before-the-sentence")
        << t57x << QByteArray(1, '\0') + sum("$PZRN,R,USER,183,53,6,")
        << QStringLiteral("lines with a NUL byte before their sentence ends (a line is read up to its first NUL)");
    QTest::newRow("proprietary-started-with-bang")
        << t57x << sum("!PZRN,R,USER,183,53,6,")
        << QStringLiteral("proprietary sentences started with '!' (one starts with '$')");
    QTest::newRow("two-sentences-on-one-line")
        << t57x << sum("$PZRN,R,USER,183,2,1,") + sum("$PZRN,R,USER,183,53,6,")
        << QStringLiteral("lines holding two sentences (each sentence needs a line of its own)");
    QTest::newRow("longer-than-a-sentence-may-be")
        << t57x << sum(("$PZRN,R,USER,183,1402,0," + QByteArray(56, 'A')).constData())
        << QStringLiteral("sentences longer than the 82 characters, line end included, a sentence may have");
    QTest::newRow("parameter-report-value-past-32-bits") << t57x << sum("$PZRN,R,USER,183,2,99999999999,") << refused;
    QTest::newRow("parameter-report-hex-value-past-32-bits") << t57x << sum("$PZRN,R,USER,183,2,0x100000000,")
                                                            << refused;
    QTest::newRow("parameter-report-value-at-unsigned-32-bit-limit") << t57x << sum("$PZRN,R,USER,183,1403,4294967295,")
                                                                    << QString();
    QTest::newRow("parameter-report-value-at-32-bit-limits") << t57x << sum("$PZRN,R,USER,183,2,-2147483648,")
                                                            << QString();
    QTest::newRow("parameter-report-without-value") << t57x << sum("$PZRN,R,USER,183,1402,,TEXT") << QString();
    QTest::newRow("k765-own-ship") << int(I::Product_K765) << sum("$AISSD,CALLSGN,NAME,10,20,3,4,0,AI") << QString();
    QTest::newRow("k765-own-ship-dimension-not-a-number")
        << int(I::Product_K765) << sum("$AISSD,CALLSGN,NAME,X,20,3,4,0,AI") << refused;
    QTest::newRow("k765-own-ship-dimension-with-trailing-letter")
        << int(I::Product_K765) << sum("$AISSD,CALLSGN,NAME,10X,20,3,4,0,AI") << refused;
    // What a unit sends of the traffic sets nothing.
    QTest::newRow("gnss-position") << t57x << sum("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,")
                                   << unread;
    QTest::newRow("k740-gnss-position") << int(I::Product_K740) << sum("$GPRMC,123519,A,4807.038,N,01131.000,E,,,230394,,")
                                        << unread;
    QTest::newRow("ais-message") << t57x << sum("!AIVDM,1,1,,A,15M67FC000G?ufbE`FepT@3n00Sa,0") << unread;
    QTest::newRow("blank") << t57x << QByteArray(" \t") << QString();
    // The VELKO's page exports commands; its store reads replies.
    QTest::newRow("velko-command") << int(I::Product_Velko) << sum("$PZRN,C,ATN,24,2,3,") << command;
    QTest::newRow("velko-report") << int(I::Product_Velko) << sum("$PZRN,R,ATN,24,2,3,") << QString();
    // The K740's and R310's pages read their static data as text.
    QTest::newRow("k740-static-data-text") << int(I::Product_K740) << QByteArray("MMSI = 211000000") << QString();
    QTest::newRow("r310-static-data-start") << int(I::Product_R310) << QByteArray("STATIC DATA") << QString();
    QTest::newRow("k740-debug-setting") << int(I::Product_K740) << sum("$PDBG,101,0,,,,,,") << QString();
    QTest::newRow("k740-parameter-command") << int(I::Product_K740) << sum("$PZRN,C,CFG,183,51,3,") << command;
    QTest::newRow("k765-own-ship-without-checksum")
        << int(I::Product_K765) << QByteArray("$AISSD,CALLSGN,NAME,10,20,3,4,0,AI") << unchecked;
    // Before a unit is identified nothing is known of what it takes.
    QTest::newRow("no-unit-yet") << int(I::Product_None) << QByteArray("$PZRN,C,USER,183,53,5,") << QString();
}

// What the end of an import counts as not applied: what the road's parser
// refuses, and what the store a sentence goes to reads nothing from.
void tst_qImportReplay::linesNoStoreTakes()
{
    QFETCH(int, product);
    QFETCH(QByteArray, line);
    QFETCH(QString, reason);
    const int was = xZarnDeviceInfo::productType();
    xZarnDeviceInfo::setProductType(product);
    const QString said = qImportReplay::settingNotApplied(line);
    xZarnDeviceInfo::setProductType(was);
    QCOMPARE(said, reason);
}

void tst_qImportReplay::lookAlikeLines_data()
{
    using I = xZarnDeviceInfo;
    const auto sum = [](const char* body) {
        return QByteArray::fromStdString(xNmea0183_ex::appendChecksum(body, false));
    };
    const QString unread = QStringLiteral("sentences no setting is read from");
    const QString refused = qImportReplay::refusedValueText();
    QTest::addColumn<int>("product");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("taken"); // a store takes a setting from it
    const int t57x = I::Product_T57X;
    QTest::newRow("station-report-other-talker") << t57x << sum("$GPAID,992501234,1,992509001,V,R") << true;
    QTest::newRow("station-report-lowercase-address") << t57x << sum("$aiaid,992501234,1,992509001,V,R") << false;
    QTest::newRow("parameter-report-lowercase-address") << t57x << sum("$pzrn,R,USER,183,2,1,") << false;
    QTest::newRow("parameter-report-lowercase-status") << t57x << sum("$PZRN,r,USER,183,2,1,") << false;
    QTest::newRow("parameter-report-value-with-space") << t57x << sum("$PZRN,R,USER,183,2, 1,") << true;
    QTest::newRow("parameter-report-value-plus") << t57x << sum("$PZRN,R,USER,183,2,+1,") << true;
    QTest::newRow("station-mmsi-with-space") << t57x << sum("$AIAID,992501234,1, 992509001,V,R") << false;
    QTest::newRow("station-mmsi-leading-zeros") << t57x << sum("$AIAID,992501234,1,002570001,V,R") << true;
    QTest::newRow("schedule-hour-24") << t57x
                                      << sum("$AICBR,992501234,21,0,24,00,0300,1125,0,00,00,1400,1125,R") << true;
    QTest::newRow("gnss-with-ai-talker") << t57x << sum("$AIGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,")
                                         << false;
    QTest::newRow("velko-interval-report") << int(I::Product_Velko) << sum("$PZRN,R,ATN,25,0,600,") << true;
    QTest::newRow("velko-interval-report-x") << int(I::Product_Velko) << sum("$PZRN,R,ATN,25,0,X,") << false;
}

// Lines that look like a setting but differ by a byte; lines a store takes
// stay taken.
void tst_qImportReplay::lookAlikeLines()
{
    QFETCH(int, product);
    QFETCH(QByteArray, line);
    QFETCH(bool, taken);
    const int was = xZarnDeviceInfo::productType();
    xZarnDeviceInfo::setProductType(product);
    const QString said = qImportReplay::settingNotApplied(line);
    xZarnDeviceInfo::setProductType(was);
    QVERIFY2(said.isEmpty() == taken, qPrintable(said));
}

void tst_qImportReplay::blankLinesPassedOver_data()
{
    QTest::addColumn<QByteArray>("ending");
    QTest::newRow("lf") << QByteArray("\n");
    QTest::newRow("cr-cr-lf") << QByteArray("\r\r\n");
    QTest::newRow("lf-cr") << QByteArray("\n\r");
    QTest::newRow("crlf-then-blank-line") << QByteArray("\r\n\r\n");
    QTest::newRow("white-space-line") << QByteArray("\n \t\n");
}

// Three settings, whatever line ends (and blank lines) separate them: the
// end counts three lines imported, not the empty ones between them.
void tst_qImportReplay::blankLinesPassedOver()
{
    QFETCH(QByteArray, ending);
    const auto sum = [](const char* body) {
        return QByteArray::fromStdString(xNmea0183_ex::appendChecksum(body, false));
    };
    const QByteArray file = sum("$PZRN,R,USER,183,2,1,") + ending + sum("$PZRN,R,USER,183,2,2,") + ending
                            + sum("$PZRN,R,USER,183,2,3,") + ending;
    const int was = xZarnDeviceInfo::productType();
    xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_T57X);
    const auto restore = qScopeGuard([was] { xZarnDeviceInfo::setProductType(was); });
    qImportReplay replay;
    replay.setNotApplied(&qImportReplay::settingNotApplied);
    tReports reports;
    replay.setReport([&](int msg, const QVariant& var) { reports.take(msg, var); });
    QByteArrayList seen;
    connect(&replay, &qImportReplay::signalLine, this, [&](const QByteArray& line) { seen << line; });
    QSignalSpy ended(&replay, &qImportReplay::signalEnded);
    QCOMPARE(replay.start(write(file), 0), qImportReplay::xStart::Started);
    QTRY_COMPARE(ended.size(), 1);
    QCOMPARE(QStringLiteral("%1; %2 handed on").arg(reports.items.last()).arg(seen.size()),
             QStringLiteral("notice Settings import complete: 3 line(s); 3 handed on"));
}

void tst_qImportReplay::notAppliedLinesNamed_data()
{
    const QByteArray command = QByteArray::fromStdString(xNmea0183_ex::appendChecksum("$PZRN,C,USER,183,2,1,", false));
    const QByteArray report = QByteArray::fromStdString(xNmea0183_ex::appendChecksum("$PZRN,R,USER,183,2,1,", false));
    const QString commands = QStringLiteral("commands and queries, which set nothing (a settings file holds a unit's "
                                            "reports)");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("notice");
    QTest::newRow("blank-lines-counted-in-the-file")
        << "\r\n" + command + "\r\n \r\n" + report + "\r\n" + command + "\r\n"
        << QStringLiteral("Settings import complete: 1 line(s)\n2 line(s) not applied (line 2, 5): ") + commands;
    QTest::newRow("cr-and-lf-line-ends")
        << command + "\r" + report + "\n" + command + "\n"
        << QStringLiteral("Settings import complete: 1 line(s)\n2 line(s) not applied (line 1, 3): ") + commands;
    QTest::newRow("a-long-line-counted-in-the-file")
        << QByteArray(300, 'x') + "\n" + command + "\n"
        << QStringLiteral("Settings import complete: 0 line(s)\n1 line(s) longer than 128 bytes skipped\n1 line(s) "
                          "not applied (line 2): ")
               + commands;
    QByteArray many;
    for (int i = 0; i < 12; ++i)
        many += command + "\n";
    QTest::newRow("past-ten-lines-the-rest-left-out")
        << many
        << QStringLiteral("Settings import complete: 0 line(s)\n12 line(s) not applied (line 1, 2, 3, 4, 5, 6, 7, 8, "
                          "9, 10, ...): ")
               + commands;
}

// The end names the lines not applied by their number in the file, so that
// the user finds them: blank and skipped lines count, whatever the line end.
void tst_qImportReplay::notAppliedLinesNamed()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, notice);
    const int was = xZarnDeviceInfo::productType();
    xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_T57X);
    const auto restore = qScopeGuard([was] { xZarnDeviceInfo::setProductType(was); });
    qImportReplay replay;
    replay.setLimits({qImportReplay::kMaxFileBytes, 128, qImportReplay::kSliceBytes});
    replay.setNotApplied(&qImportReplay::settingNotApplied);
    tReports reports;
    replay.setReport([&](int msg, const QVariant& var) { reports.take(msg, var); });
    QSignalSpy ended(&replay, &qImportReplay::signalEnded);
    QCOMPARE(replay.start(write(file), 0), qImportReplay::xStart::Started);
    QTRY_COMPARE(ended.size(), 1);
    QCOMPARE(reports.items.last(), QStringLiteral("notice ") + notice);
}

void tst_qImportReplay::oneImportAtATime_data()
{
    QTest::addColumn<bool>("same"); // asked of the running replay itself, else of another
    QTest::newRow("the-same-replay") << true;
    QTest::newRow("another-replay") << false;
}

// A file asked for while a replay runs (the menu's import or the
// Diagnostics page's) is refused: the running one goes on to its end, every
// line of it handed on, and nothing of the refused file goes.
void tst_qImportReplay::oneImportAtATime()
{
    QFETCH(bool, same);
    QByteArray file;
    for (int i = 1; i <= 50; ++i)
        file += "$ZZ," + QByteArray::number(i) + "\n";
    qImportReplay first;
    qImportReplay other;
    qImportReplay& second = same ? first : other;
    QByteArrayList seen;
    for (qImportReplay* replay : {&first, &other})
        connect(replay, &qImportReplay::signalLine, this, [&](const QByteArray& line) { seen << line; });
    QSignalSpy ended(&first, &qImportReplay::signalEnded);
    // It waits (as for the unit's read) until the test lets it go on.
    bool held = true;
    first.setHold([&held] { return held ? QStringLiteral("held") : QString(); });
    QCOMPARE(first.start(write(file), 0), qImportReplay::xStart::Started);
    const QString refused = write("$ZZ,refused\n");
    QCOMPARE(second.start(refused, 0), qImportReplay::xStart::Busy);
    QVERIFY(first.isRunning());
    held = false;
    QTRY_COMPARE(ended.size(), 1);
    QCOMPARE(ended.at(0).at(0).value<qImportReplay::xEnd>(), qImportReplay::xEnd::Complete);
    QCOMPARE(seen.size(), 50);
    QVERIFY(!seen.contains("$ZZ,refused"));
    // Once it ended, the file goes.
    QCOMPARE(second.start(refused, 0), qImportReplay::xStart::Started);
    QTRY_COMPARE(seen.size(), 51);
    QCOMPARE(seen.last(), QByteArray("$ZZ,refused"));
}

void tst_qImportReplay::waitShownThenClosed_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("empty-file") << QByteArray();
    QTest::newRow("blank-lines-only") << QByteArray("  \n\n");
    QTest::newRow("one-line") << QByteArray("$ZZ,1\n");
}

// A replay that told the user why it waits closes that at its end, whatever
// the file held after the wait.
void tst_qImportReplay::waitShownThenClosed()
{
    QFETCH(QByteArray, file);
    qImportReplay replay;
    tReports reports;
    replay.setReport([&](int msg, const QVariant& var) { reports.take(msg, var); });
    QSignalSpy ended(&replay, &qImportReplay::signalEnded);
    bool held = true;
    replay.setHold([&held] { return held ? QStringLiteral("held") : QString(); });
    QCOMPARE(replay.start(write(file), 0), qImportReplay::xStart::Started);
    QTRY_VERIFY(reports.items.contains(QStringLiteral("text held")));
    held = false;
    QTRY_COMPARE(ended.size(), 1);
    QCOMPARE(reports.items.mid(reports.items.size() - 3).mid(0, 2), (QStringList{"text ", "bar -1,0,0"}));
}

QTEST_GUILESS_MAIN(tst_qImportReplay)
#include "tst_qImportReplay.moc"
