// The text log's buffer: bytes as text or hex, what one flush hands to the
// recording file and to the view, a flush entered again from the view,
// export of lines appended just before, and appends from several threads
// during flushes (every line once, in each thread's order, in view and file;
// this program also runs under ThreadSanitizer).

#include "pages/traffic/xTextLog.h"

#include "core/xZarnAppConfig.h"
#include "core/xqLongLine.h"
#include "pages/traffic/xTextLogExport.h"

#include "tstLogDir.h"

#include <QtTest>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace {

const QDateTime kNow(QDate(2026, 3, 5), QTime(7, 15, 2));
const char* const kStamp = "20260305_071502";

// Stands in for the widget's view: keeps every chunk; a hook runs inside
// appendChunk, as an event loop entered from the view would.
class tView : public xTextLog::View
{
public:
    void appendChunk(const QString& chunk) override
    {
        m_Chunks << chunk;
        if (m_Hook)
            m_Hook();
    }
    QString plainText() const { return m_Chunks.join(QString()); }
    void clear() override { m_Chunks.clear(); }

    QStringList m_Chunks;
    std::function<void()> m_Hook;
};

} // namespace

class tst_xTextLog : public QObject
{
    Q_OBJECT
private slots:
    void appendedAs_data();
    void appendedAs();
    void secretsGoMaskedAcrossAppends();
    void flushClearAndExport_data();
    void flushClearAndExport();
    void flushEnteredFromTheViewWaitsItsTurn();
    void failedRecordingStillShowsTheChunk();
    void logNameNamesRecordingsInTheDatalogger_data();
    void logNameNamesRecordingsInTheDatalogger();
    void appendsFromThreadsDuringFlushes();
    void viewHoldsBoundedText_data();
    void viewHoldsBoundedText();
    void aTurnHandsTheViewABoundedPart_data();
    void aTurnHandsTheViewABoundedPart();
    void aBacklogKeepsTheNewestLines();
};

void tst_xTextLog::appendedAs_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("asString");
    QTest::addColumn<bool>("hexMode");
    QTest::addColumn<QString>("pending");
    QTest::newRow("utf8-text") << QByteArray("$GPRMC,\xC3\xA9\r\n") << false << false
                               << QString::fromUtf8("$GPRMC,\xC3\xA9\r\n");
    // A byte that is no UTF-8 stays a character of its own, written back as that byte.
    QTest::newRow("invalid-utf8-kept") << QByteArray("a\xFF" "b\xC3") << false << false
                                       << QString("a") + QChar(0xDCFF) + "b" + QChar(0xDCC3);
    QTest::newRow("nul-kept") << QByteArray("ab\0cd", 5) << false << false << QString::fromLatin1("ab\0cd", 5);
    QTest::newRow("hex-dollar-A") << QByteArray("$A") << false << true << "x24 x41 ";
    QTest::newRow("hex-keeps-every-byte") << QByteArray("\0\xFF\n", 3) << false << true << "x00 xFF x0A ";
    QTest::newRow("hex-nothing") << QByteArray() << false << true << "";
    QTest::newRow("string-is-text-in-hex-mode") << QByteArray("$A") << true << true << "$A";
}

void tst_xTextLog::appendedAs()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, asString);
    QFETCH(bool, hexMode);
    QFETCH(QString, pending);
    xTextLog log;
    log.setHexMode(hexMode);
    if (asString)
        log.appendTheString(QString::fromUtf8(bytes));
    else
        log.appendTheString(bytes);
    QCOMPARE(log.takePending(), pending);
    QCOMPARE(log.takePending(), QString());
}

// Whatever reaches the log goes on masked, in text and hex, a secret split
// over two appends (a VDL key's fragments, a key field cut between a read
// and a text) in both.
void tst_xTextLog::secretsGoMaskedAcrossAppends()
{
    xTextLog log;
    log.appendTheString(QByteArray("!AIVDO,2,1,3,A,600000000000uq3oT>jQ,0*1B\r\n"));
    log.appendTheString(QStringLiteral("$GPRMC,123519.00,A,2502.1234,N,12130.5678,E,0.5,54.7,191124,,,A*66\r\n"));
    log.appendTheString(QByteArray("!AIVDO,2,2,3,A,MtP4SA"));
    log.appendTheString(QStringLiteral("FN9btog000,0*47\r\n"));
    QCOMPARE(log.takePending(), QStringLiteral("!AIVDO,2,1,3,A,[masked],0*--\r\n"
                                               "$GPRMC,123519.00,A,2502.1234,N,12130.5678,E,0.5,54.7,191124,,,A*66\r\n"
                                               "!AIVDO,2,2,3,A,[masked],0*--\r\n"));
    log.setHexMode(true);
    log.appendTheString(QByteArray("$AICEK,1,1,,U,AB,R*00"));
    QCOMPARE(log.takePending(), xTextLog::hexText("$AICEK,1,1,,U,[masked],R*--"));
}

void tst_xTextLog::flushClearAndExport_data()
{
    QTest::addColumn<QStringList>("steps"); // "|" flush, "clear", "on"/"off" the display, else appended
    QTest::addColumn<QStringList>("chunks"); // what the view got, before the export
    QTest::addColumn<QByteArray>("exported"); // after the export's header
    QTest::addColumn<QByteArray>("recorded"); // after the start marker

    QTest::newRow("nothing-pending") << QStringList{"|"} << QStringList{} << QByteArray() << QByteArray();
    QTest::newRow("three-appends-one-chunk")
        << QStringList{"line 1\r\n", "line 2", " ends here", "|"} << QStringList{"line 1\r\nline 2 ends here\r\n"}
        << QByteArray("line 1\r\nline 2 ends here\r\n") << QByteArray("line 1\r\nline 2 ends here");
    // A character appended in two halves is written as its bytes; a long
    // line between short appends keeps its place.
    const QString ship = QString::fromUtf8("\xF0\x9F\x9A\xA2");
    const QString longLine = QString(5000, QLatin1Char('L')) + "\r\n";
    QTest::newRow("pieces-joined-as-appended")
        << QStringList{longLine, "a ", QString(ship.at(0)), ship.at(1) + QStringLiteral(" b\r\n"), longLine, "c", "|"}
        << QStringList{xqLongLine::cut(longLine) + "a " + ship + " b\r\n" + xqLongLine::cut(longLine) + "c\r\n"}
        << (longLine + "a " + ship + " b\r\n" + longLine + "c\r\n").toUtf8()
        << (longLine + "a " + ship + " b\r\n" + longLine + "c").toUtf8();
    QTest::newRow("chunk-with-line-end-unchanged")
        << QStringList{"a\r\n", "|", "b\n", "|", "|"} << QStringList{"a\r\n", "b\n"} << QByteArray("a\r\nb\n")
        << QByteArray("a\r\nb\n");
    QTest::newRow("display-off-recorded-never-shown")
        << QStringList{"off", "hidden\r\n", "|", "on", "|"} << QStringList{} << QByteArray()
        << QByteArray("hidden\r\n");
    QTest::newRow("lines-just-appended-are-exported")
        << QStringList{"shown\r\n", "|", "$AIVER,1\r\n"} << QStringList{"shown\r\n"}
        << QByteArray("shown\r\n$AIVER,1\r\n") << QByteArray("shown\r\n$AIVER,1\r\n");
    QTest::newRow("settings-export-with-display-off")
        << QStringList{"off", "earlier\r\n", "|", "pending\r\n", "clear", "$AIVER,1\r\n", "$AIVER,2\r\n"}
        << QStringList{} << QByteArray("$AIVER,1\r\n$AIVER,2\r\n")
        << QByteArray("earlier\r\npending\r\n$AIVER,1\r\n$AIVER,2\r\n");
    QTest::newRow("clear-drops-nothing-from-the-recording")
        << QStringList{"old\r\n", "clear", "new\r\n", "|"} << QStringList{"new\r\n"} << QByteArray("new\r\n")
        << QByteArray("old\r\nnew\r\n");
    QTest::newRow("nothing-since-the-clear")
        << QStringList{"old\r\n", "clear"} << QStringList{} << QByteArray() << QByteArray("old\r\n");
}

// One flush hands the pending text to the file unchanged and to the view
// completed by a line break; with the display off the text is recorded and
// never shown, not even after the display is on again. A clear flushes
// first, so the recording loses nothing. The settings export clears the log,
// appends its lines and exports at once: the file holds exactly those lines,
// whatever the flush timer and the display switch did.
void tst_xTextLog::flushClearAndExport()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, chunks);
    QFETCH(QByteArray, exported);
    QFETCH(QByteArray, recorded);
    tstLogDir dir;
    tView view;
    xTextLog log(&view, [] { return kNow; });
    const QString recording = log.fileWriter().setFileName("RawDataLog");
    QCOMPARE(log.fileWriter().startRecording(recording), xLogFileWriter::Ok);
    for (const QString& step : steps) {
        if (step == "|")
            log.flush();
        else if (step == "clear")
            log.clear();
        else if (step == "on" || step == "off")
            log.setDisplayOn(step == "on");
        else
            log.appendTheString(step);
    }
    QCOMPARE(view.m_Chunks, chunks);
    const xTextLogExport exporter([] { return kNow; });
    const QString path = dir.path("export.txt");
    QCOMPARE(log.exportToFile(path, exporter), xLogFileWriter::Ok);
    QCOMPARE(tstLogDir::read(path), "\r\nExport record 20260305_071502\r\n\r\n" + exported);
    QCOMPARE(tstLogDir::read(recording), tstLogDir::startMarker(kStamp) + recorded);
}

// A flush entered from inside a flush (an event loop run by the view or by a
// warning) does nothing, and text appended meanwhile on the GUI thread comes
// with the next flush: no deadlock, order kept.
void tst_xTextLog::flushEnteredFromTheViewWaitsItsTurn()
{
    tView view;
    xTextLog log(&view);
    int entered = 0;
    view.m_Hook = [&] {
        if (entered++ == 0) {
            log.appendTheString("second\r\n");
            QVERIFY(!log.flush());
        }
    };
    log.appendTheString("first\r\n");
    QVERIFY(log.flush());
    QVERIFY(log.flush());
    QVERIFY(!log.flush());
    QCOMPARE(view.m_Chunks, (QStringList{"first\r\n", "second\r\n"}));
}

// The disk fills up during a recording: the flush that failed ends the
// recording (the strip's handler learns it once), the view shows the chunk
// anyway, later flushes write nothing.
void tst_xTextLog::failedRecordingStillShowsTheChunk()
{
    tstLogDir dir;
    tView view;
    xTextLog log(&view, [] { return kNow; });
    int failures = 0;
    log.fileWriter().setFailureHandler([&](xLogFileWriter::Result) {
        ++failures;
        log.appendTheString("warned\r\n"); // the strip may log its warning
        QVERIFY(!log.flush());
    });
    const QString path = log.fileWriter().setFileName("RawDataLog");
    QCOMPARE(log.fileWriter().startRecording(path), xLogFileWriter::Ok);
    {
        tstFileSizeLimit limit(rlim_t(tstLogDir::startMarker(kStamp).size()));
        log.appendTheString("lost in the file\r\n");
        QVERIFY(log.flush());
    }
    QVERIFY(!log.fileWriter().isRecording());
    QVERIFY(log.flush());
    QCOMPARE(failures, 1);
    QCOMPARE(view.m_Chunks, (QStringList{"lost in the file\r\n", "warned\r\n"}));
    QCOMPARE(tstLogDir::read(path), tstLogDir::startMarker(kStamp));
}

void tst_xTextLog::logNameNamesRecordingsInTheDatalogger_data()
{
    QTest::addColumn<int>("appType");
    QTest::addColumn<bool>("named");
    QTest::newRow("datalogger") << int(xZarnAppConfig::AppType_ZarnDataLogger) << true;
    QTest::newRow("class-b-configurator") << int(xZarnAppConfig::AppType_AisClassB) << false;
}

void tst_xTextLog::logNameNamesRecordingsInTheDatalogger()
{
    QFETCH(int, appType);
    QFETCH(bool, named);
    tstLogDir dir;
    const auto previous = xZarnAppConfig::getAppType();
    xZarnAppConfig::setAppType(xZarnAppConfig::xZarnAppType(appType));
    xTextLog log(nullptr, [] { return kNow; });
    const QString path = log.setLogFileName("RawDataLog");
    xZarnAppConfig::setAppType(previous);
    QCOMPARE(log.logFileName(), QStringLiteral("RawDataLog"));
    QCOMPARE(path.endsWith("RawDataLog_2026-03-05_071502.txt"), named);
    QCOMPARE(path.isEmpty(), !named);
    QCOMPARE(log.fileWriter().logName(), named ? QStringLiteral("RawDataLog") : QString());
}

// Appenders never wait for the disk or the view, and the GUI thread appends
// too while it flushes: every line arrives once, each thread's lines in the
// order it appended them, the same in view and file.
void tst_xTextLog::appendsFromThreadsDuringFlushes()
{
    constexpr int Threads = 4;
    constexpr int Lines = 5000;
    tstLogDir dir;
    tView view;
    xTextLog log(&view, [] { return kNow; });
    const QString path = log.fileWriter().setFileName("RawDataLog");
    QCOMPARE(log.fileWriter().startRecording(path), xLogFileWriter::Ok);
    view.m_Hook = [&] { log.appendTheString(QStringLiteral("view %1\r\n").arg(view.m_Chunks.size())); };

    std::atomic<int> running{Threads};
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back([&log, &running, t] {
            for (int i = 0; i < Lines; ++i)
                log.appendTheString(QStringLiteral("t%1 %2\r\n").arg(t).arg(i));
            --running;
        });
    int gui = 0;
    while (running > 0) {
        log.appendTheString(QStringLiteral("gui %1\r\n").arg(gui++));
        log.flush();
    }
    for (std::thread& t : threads)
        t.join();
    view.m_Hook = nullptr;
    log.flush();
    QCOMPARE(log.fileWriter().stopRecording(), xLogFileWriter::Ok);

    const QString shown = view.plainText();
    const QByteArray file = tstLogDir::read(path);
    const QByteArray start = tstLogDir::startMarker(kStamp);
    const QByteArray stop = tstLogDir::stopMarker(kStamp);
    QVERIFY(file.startsWith(start) && file.endsWith(stop));
    QCOMPARE(QString::fromUtf8(file.mid(start.size(), file.size() - start.size() - stop.size())), shown);

    QVector<int> next(Threads, 0);
    int nextGui = 0;
    int nextView = 0;
    const QStringList lines = shown.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QStringList parts = line.split(' ');
        QCOMPARE(parts.size(), 2);
        const int n = parts[1].toInt();
        if (parts[0] == "gui") {
            QCOMPARE(n, nextGui++);
        } else if (parts[0] == "view") {
            QCOMPARE(n, ++nextView);
        } else {
            const int t = parts[0].mid(1).toInt();
            QCOMPARE(n, next[t]++);
        }
    }
    for (int t = 0; t < Threads; ++t)
        QCOMPARE(next[t], Lines);
    QCOMPARE(nextGui, gui);
}

void tst_xTextLog::viewHoldsBoundedText_data()
{
    QTest::addColumn<int>("length"); // of each line, without its CR LF
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("perFlush");
    QTest::newRow("short-lines-bounded-by-lines") << 10 << xTextLog::MaxViewLines + 7 << 1000;
    QTest::newRow("lines-at-the-cut-bounded-by-characters") << xTextLog::MaxLineChars << 1500 << 100;
    QTest::newRow("long-lines-cut-and-bounded") << 30000 << 1500 << 50;
    QTest::newRow("a-chunk-larger-than-the-view") << 5000 << 1500 << 1500;
}

// Whatever the lines' lengths, the view holds its last lines within both
// bounds, each line whole or cut and said to be, and the recording every
// byte.
void tst_xTextLog::viewHoldsBoundedText()
{
    QFETCH(int, length);
    QFETCH(int, lines);
    QFETCH(int, perFlush);
    const auto line = [length](int i) {
        return QStringLiteral("%1,").arg(i, 6, 10, QLatin1Char('0')) + QString(length - 7, QLatin1Char('L'));
    };
    tstLogDir dir;
    tView view;
    xTextLog log(&view, [] { return kNow; });
    const QString path = log.fileWriter().setFileName("RawDataLog");
    QCOMPARE(log.fileWriter().startRecording(path), xLogFileWriter::Ok);
    qint64 recorded = 0;
    for (int i = 0; i < lines; ++i) {
        log.appendTheString(line(i) + "\r\n");
        recorded += length + 2;
        if ((i + 1) % perFlush == 0 || i + 1 == lines)
            log.flush();
    }
    QCOMPARE(log.fileWriter().stopRecording(), xLogFileWriter::Ok);
    const QByteArray file = tstLogDir::read(path);
    QCOMPARE(file.size() - tstLogDir::startMarker(kStamp).size() - tstLogDir::stopMarker(kStamp).size(), recorded);
    QVERIFY(file.contains((line(lines / 2) + "\r\n").toLatin1()));

    // What an export takes: the newest lines whole, as many as the bounds hold.
    const int keepWhole = std::min({lines, xTextLog::MaxViewLines, xTextLog::MaxViewChars / (length + 2)});
    QString whole;
    for (int i = lines - keepWhole; i < lines; ++i)
        whole += line(i) + "\r\n";
    QCOMPARE(log.shownText().size(), whole.size());
    QVERIFY(log.shownText() == whole);
    // What the view shows: long lines cut, and said to be.
    const QString shownLine = xqLongLine::cut(line(0) + "\r\n");
    const int keep = std::min({lines, xTextLog::MaxViewLines, xTextLog::MaxViewChars / int(shownLine.size())});
    QString expected;
    for (int i = lines - keep; i < lines; ++i)
        expected += xqLongLine::cut(line(i) + "\r\n");
    for (const QString& chunk : view.m_Chunks)
        QVERIFY2(chunk.size() <= xTextLog::MaxViewChars, qPrintable(QString::number(chunk.size())));
    QVERIFY(view.plainText().endsWith(expected));
}

void tst_xTextLog::aTurnHandsTheViewABoundedPart_data()
{
    QTest::addColumn<int>("length"); // of each line, without its CR LF
    QTest::addColumn<int>("lines");
    QTest::newRow("short-lines") << 80 << 3000;
    QTest::newRow("long-lines-cut") << 30000 << 300;
    QTest::newRow("more-than-the-view-holds") << 5000 << 1500;
    // Each line a little longer than the view shows of it, more than the
    // view holds: the cuts barely shorten them.
    QTest::newRow("just-over-the-cut") << 1010 << 6000;
}

// A flood's worth of text reaches the view a turn's worth at a time, whole
// lines in order, each turn's text laid out while the window runs; what the
// view would drop at once never reaches it; the shown text and the recording
// get everything at once.
void tst_xTextLog::aTurnHandsTheViewABoundedPart()
{
    QFETCH(int, length);
    QFETCH(int, lines);
    const auto line = [length](int i) {
        return QStringLiteral("%1,").arg(i, 6, 10, QLatin1Char('0')) + QString(length - 7, QLatin1Char('L')) + "\r\n";
    };
    tView view;
    xTextLog log(&view);
    QString whole;
    QString cut;
    for (int i = 0; i < lines; ++i) {
        log.appendTheString(line(i));
        whole += line(i);
        cut += xqLongLine::cut(line(i));
    }
    int turns = 1;
    while (log.flushTurn())
        ++turns;
    QVERIFY(!log.viewBacklog());
    QCOMPARE(log.shownText(), whole.mid(xTextLog::keptFrom(whole, xTextLog::MaxViewLines, xTextLog::MaxViewChars)));
    const QString expected = cut.mid(xTextLog::keptFrom(cut, xTextLog::MaxViewLines, xTextLog::MaxViewChars));
    QCOMPARE(view.plainText().size(), expected.size());
    QVERIFY(view.plainText() == expected);
    QCOMPARE(view.m_Chunks.size(), turns);
    for (const QString& chunk : view.m_Chunks) {
        QVERIFY(chunk.endsWith(QLatin1Char('\n')));
        // Over the bound only as one line that is longer on its own.
        QVERIFY2(chunk.size() <= xTextLog::MaxViewTurnChars || chunk.count(QLatin1Char('\n')) == 1,
                 qPrintable(QString::number(chunk.size())));
    }
    QVERIFY(turns > 1);

    // A whole flush (an export, a clear) hands over what still waits.
    view.m_Chunks.clear();
    for (int i = 0; i < lines; ++i)
        log.appendTheString(line(i));
    QVERIFY(log.flushTurn());
    log.flush();
    QVERIFY(!log.viewBacklog());
    QVERIFY(view.plainText() == expected);
}

// The view takes a turn's worth while a flood brings more every flush: what
// waits keeps the newest lines within the view's bounds, whole, in order, and
// the view ends with them once it caught up.
void tst_xTextLog::aBacklogKeepsTheNewestLines()
{
    const auto line = [](int i) {
        return QStringLiteral("%1,").arg(i, 6, 10, QLatin1Char('0')) + QString(2000, QLatin1Char('L')) + "\r\n";
    };
    tView view;
    xTextLog log(&view);
    QString cut;
    int next = 0;
    for (int flush = 0; flush < 60; ++flush) {
        for (int i = 0; i < 100; ++i, ++next) {
            log.appendTheString(line(next));
            cut += xqLongLine::cut(line(next));
        }
        QVERIFY(log.flushTurn());
    }
    while (log.flushTurn()) {
    }
    const QString expected = cut.mid(xTextLog::keptFrom(cut, xTextLog::MaxViewLines, xTextLog::MaxViewChars));
    QVERIFY(expected.size() < cut.size());
    const QString shown = view.plainText();
    QVERIFY(shown.endsWith(expected));
    int last = -1;
    for (const QString& chunk : view.m_Chunks) {
        QVERIFY(chunk.endsWith(QLatin1Char('\n')));
        QVERIFY(chunk.size() <= xTextLog::MaxViewTurnChars);
    }
    for (const QString& shownLine : shown.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const int n = shownLine.section(QLatin1Char(','), 0, 0).toInt();
        QVERIFY2(n > last, qPrintable(shownLine.left(20)));
        last = n;
    }
    QCOMPARE(last, next - 1);
}

QTEST_GUILESS_MAIN(tst_xTextLog)
#include "tst_xTextLog.moc"
