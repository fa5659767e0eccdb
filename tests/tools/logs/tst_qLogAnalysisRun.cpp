/*
 * Checks the log analysis by the files it writes, the lines it says and the progress it reports.
 * Most tests build a Run, which copies a log into a temporary folder, asks for a set of outputs
 * beside it and calls analyze() directly with a Recorder as listener. The output bytes are then
 * compared with stored files or with those of another run. The last tests use the qLogAnalysisRun
 * object instead, whose worker reports through signals, and so need the event loop, spies set up
 * before start() and a wait for finished. Some tests call outside programs to read the KML.
 */
#include "tools/logs/qLogAnalysisRun.h"

#include "ais/xData_NmeaAisMsg.h"
#include "core/qImportReplay.h"
#include "core/qDataRouter.h"
#include "core/qNmea0183Module.h"
#include "core/qSessionEngine.h"
#include "core/qZarnData.h"
#include "core/xMsg.h"
#include "nmea/xNmea0183.h"
#include "support/xBusRegistrar.h"
#include "support/xMsgJournal.h"
#include "support/xSessionLink.h"
#include "support/xSimDevice.h"
#include "tstSentence.h"
#include "../../pages/traffic/tstLogDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The macro comes from the build and must be a string literal, as it is joined to the rest of the
// path at compile time.
const QString DataDir = QStringLiteral(ZARN_TEST_DATA_DIR "/../tools/logs/data");
const QString NmeaDir = QStringLiteral(ZARN_TEST_DATA_DIR "/nmea");
// One bit for each output, bit k standing for Output(k). With five outputs this would be 32 - 1 =
// 31, the five low bits set.
constexpr int AllOutputs = (1 << xLogAnalyzer::OutputCount) - 1;

// The file's bytes; a missing file gives a text no output can hold.
QByteArray readAll(const QString& path)
{
    // The path is part of the text, so two missing files at different places do not compare equal
    // either.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing> ") + path.toUtf8();
}

// A sentence body with its checksum and CR LF.
std::string sentence(const std::string& body)
{
    return tstSentence::withChecksum(QByteArray::fromStdString(body)).toStdString();
}

// Keeps what analyze() reports, in the order of the calls, so a test can compare the lines as one
// list and see whether there was any progress.
class Recorder : public qLogAnalysisRun::xReporter
{
public:
    void progress(quint64 done, quint64 total) override { steps.append({done, total}); }
    void logLine(const std::string& text) override { lines << QString::fromStdString(text); }
    QVector<QPair<quint64, quint64>> steps;
    QStringList lines;
};

// A run of the log `name` (copied into dir) with the outputs of `mask`
// written into dir as <base>_<option>.<extension>.
struct Run
{
    QString dir;
    QString log;
    qLogAnalysisRun::xRequest request;
    Recorder recorder;
    // Starts as Failed, so a Run that was never called cannot pass for a completed one.
    qLogAnalysisRun::xEnd end = qLogAnalysisRun::xEnd::Failed;
    xData_LogData result;

    // The outputs are placed beside the log, so the log is copied first: the folder of the test
    // data stays as it is, and two runs in different folders cannot meet.
    Run(const QString& dirPath, const QString& source, int mask = AllOutputs) : dir(dirPath)
    {
        log = QDir(dir).filePath(QFileInfo(source).fileName());
        // QFile::copy does not overwrite, so a copy left by an earlier Run in the same folder has
        // to go first.
        QFile::remove(log);
        QFile::copy(source, log);
        request.logPath = log;
        for (int k = 0; k < xLogAnalyzer::OutputCount; ++k) {
            // Bit k of the mask switches output k. The path is filled in for a switched-off output
            // as well, which lets a test look at the file such a run must leave alone.
            request.outputs[size_t(k)].enabled = (mask >> k) & 1;
            request.outputs[size_t(k)].path = outputOf(xLogAnalyzer::Output(k));
        }
    }
    // Puts the path together from the output table without the program's own outputPath(), which
    // has a test of its own. Only the last suffix is cut: all-types.aivdm gives all-types_ and the
    // output's name.
    QString outputOf(xLogAnalyzer::Output o) const
    {
        const xLogAnalyzer::xOutputKind& kind = xLogAnalyzer::Outputs[o];
        return QDir(dir).filePath(QStringLiteral("%1_%2.%3")
                                      .arg(QFileInfo(log).completeBaseName(), QLatin1String(kind.appendName),
                                           QLatin1String(kind.extension)));
    }
    qLogAnalysisRun::xEnd operator()()
    {
        // Nothing sets this flag, so the run goes on to its own end. analyze() hands its end back
        // as a return value, and the outputs can be read straight after the call.
        const std::atomic<bool> stop{false};
        end = qLogAnalysisRun::analyze(request, recorder, stop, &result);
        return end;
    }
};

// The point placemarks of a KML file as GDAL's reader (the one globe viewers
// share) gives them: "name<TAB>longitude<TAB>latitude" per point.
QStringList pointsRead(const QString& kml)
{
    QProcess ogr;
    ogr.start(QStringLiteral("ogrinfo"), {QStringLiteral("-ro"), QStringLiteral("-al"), QStringLiteral("-q"), kml});
    // A tool that is absent, hangs or fails gives a single line that cannot match a list of
    // points, so the comparison fails with the reason in it. The same holds when the log has no
    // points at all.
    if (!ogr.waitForFinished(60000) || ogr.exitCode() != 0)
        return {QStringLiteral("ogrinfo failed: ") + ogr.readAllStandardError()};
    QStringList points;
    QString name;
    // The pattern has to span the whole line and wants a height of exactly 0, so other geometry,
    // such as a track's line, gives no point.
    const QRegularExpression point(QStringLiteral("^\\s*POINT Z \\(([-0-9.e]+) ([-0-9.e]+) 0\\)$"));
    for (const QString& line : QString::fromUtf8(ogr.readAllStandardOutput()).split('\n')) {
        // The name is printed before its geometry, so it is kept until the next point line. The
        // prefix is 18 characters long, hence mid(18).
        if (line.startsWith(QStringLiteral("  Name (String) = ")))
            name = line.mid(18);
        // Both coordinates pass through a double and come out with six decimals, as in
        // pointsExpected(). That way 4.5 and 4.50 both read 4.500000 and only the value counts.
        const QRegularExpressionMatch m = point.match(line);
        if (m.hasMatch())
            points << QStringLiteral("%1\t%2\t%3").arg(name).arg(m.captured(1).toDouble(), 0, 'f', 6)
                          .arg(m.captured(2).toDouble(), 0, 'f', 6);
    }
    return points;
}

// Reads a stored list of points into the form pointsRead() gives. Each line needs three fields set
// apart by tabs: name, longitude, latitude.
QStringList pointsExpected(const QString& path)
{
    QStringList points;
    for (const QString& line : QString::fromUtf8(readAll(path)).split('\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split('\t');
        points << QStringLiteral("%1\t%2\t%3").arg(f[0]).arg(f[1].toDouble(), 0, 'f', 6).arg(f[2].toDouble(), 0, 'f', 6);
    }
    return points;
}

bool wellFormed(const QString& xml)
{
    // execute() returns a negative number when the program cannot be started, so a system without
    // xmllint fails the check instead of passing it.
    return QProcess::execute(QStringLiteral("xmllint"), {QStringLiteral("--noout"), xml}) == 0;
}

} // namespace

class tst_qLogAnalysisRun : public QObject
{
    Q_OBJECT
private slots:
    void goldenOutputs_data();
    void goldenOutputs();
    void nothingAnalysedIsSaid_data();
    void nothingAnalysedIsSaid();
    void importAndAnalysisSeeTheSameLines();
    void realLogs_data();
    void realLogs();
    void sameLogTwiceAndUncheckedOutputs();
    void failedOutputs_data();
    void failedOutputs();
    void fullDiskKeepsEarlierOutputs();
    void missingLog();
    void liveAssemblyIsNotTouched();
    void analysisBesideTheLiveRoad();
    void workerReportsAndCompletes();
    void stopEndsTheRunAtTheNextLine();
    void outputPaths_data();
    void outputPaths();
};

void tst_qLogAnalysisRun::goldenOutputs_data()
{
    QTest::addColumn<QString>("log");
    QTest::addColumn<int>("runPoints"); // track points gathered before they are put aside
    QTest::addColumn<QString>("said");
    const QString complete = QStringLiteral("analysis complete");
    QTest::newRow("fixture") << QStringLiteral("fixture") << int(xLogAnalyzer::TrackRunPoints) << complete;
    // With a bound of 1 every track point is put aside by itself and the merge has the most to do.
    // The expected files are the same as for the usual bound, so the bound must not show in any
    // output.
    QTest::newRow("fixture, tracks put aside point by point") << QStringLiteral("fixture") << 1 << complete;
    // An empty log is no failure: the run ends as Complete, its outputs are written and compared,
    // and only the spoken line differs.
    QTest::newRow("empty-log") << QStringLiteral("empty") << int(xLogAnalyzer::TrackRunPoints)
                               << QStringLiteral("nothing analysed: 0 line(s) refused");
}

void tst_qLogAnalysisRun::goldenOutputs()
{
    QFETCH(QString, log);
    QFETCH(int, runPoints);
    QFETCH(QString, said);
    QTemporaryDir dir;
    Run run(dir.path(), DataDir + QLatin1Char('/') + log + QStringLiteral(".log"));
    run.request.trackRunPoints = size_t(runPoints);
    QCOMPARE(run(), qLogAnalysisRun::xEnd::Complete);
    QCOMPARE(run.recorder.lines, QStringList{said});
    for (int k = 0; k < xLogAnalyzer::OutputCount; ++k) {
        const xLogAnalyzer::xOutputKind& kind = xLogAnalyzer::Outputs[k];
        const QString expected = QStringLiteral("%1/expected/%2_%3.%4")
                                     .arg(DataDir, log, QLatin1String(kind.appendName), QLatin1String(kind.extension));
        const QByteArray got = readAll(run.outputOf(xLogAnalyzer::Output(k)));
        const QByteArray want = readAll(expected);
        // QCOMPARE shortens long byte arrays in its message, so the whole output is printed first.
        // It can then be set beside the stored file.
        if (got != want)
            qWarning().noquote() << kind.appendName << "differs:\n" << got;
        QCOMPARE(got, want);
    }
}

// A run that analysed no sentence says so, with the lines it refused
// (blank lines are no refusal); one analysed sentence makes it complete.
void tst_qLogAnalysisRun::nothingAnalysedIsSaid_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("said");
    const QByteArray rmc =
        QByteArray::fromStdString(sentence("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"));
    QTest::newRow("blank-lines-only") << QByteArray("\r\n  \r\n\n")
                                      << QStringLiteral("nothing analysed: 0 line(s) refused");
    // Three lines are refused: junk, a sentence whose checksum does not fit, and a bare start of a
    // sentence. The blank fourth line is not counted.
    QTest::newRow("all-refused") << QByteArray("junk\r\n$GPRMC,1,2,3*00\r\n!AIVDM\r\n\r\n")
                                 << QStringLiteral("nothing analysed: 3 line(s) refused");
    QTest::newRow("too-long-only") << QByteArray(int(xLogAnalyzer::MaxLineBytes) + 10, '$') + "\n"
                                   << QStringLiteral("nothing analysed: 1 line(s) refused");
    // Blank lines are no refusal, whatever their length.
    QTest::newRow("too-long-blank") << QByteArray(int(xLogAnalyzer::MaxLineBytes) + 10, ' ') + "\r\n"
                                    << QStringLiteral("nothing analysed: 0 line(s) refused");
    // A byte-order mark with nothing behind it is no line, so nothing is refused.
    QTest::newRow("mark-only") << QByteArray("\xEF\xBB\xBF") << QStringLiteral("nothing analysed: 0 line(s) refused");
    // Each CR ends a line here: two lines are refused, and the last CR closes a blank one that is
    // not counted.
    QTest::newRow("cr-only-refused") << QByteArray("junk\r$GPRMC,1,2,3*00\r\r")
                                     << QStringLiteral("nothing analysed: 2 line(s) refused");
    QTest::newRow("one-analysed") << QByteArray("junk\r\n") + rmc << QStringLiteral("analysis complete");
    // CR-only ends at the line bound: a sentence behind blanks, the line as
    // long as the bound (taken) and one byte longer (refused).
    const QByteArray bare = rmc.trimmed();
    // Blanks fill the line up to MaxLineBytes: the padding is the bound less the sentence's size,
    // and adding the sentence gives the bound again. The junk on both sides is refused, but one
    // analysed sentence is enough for a complete run.
    QTest::newRow("cr-only-line-of-the-bound")
        << "junk\r" + QByteArray(int(xLogAnalyzer::MaxLineBytes) - bare.size(), ' ') + bare + "\rjunk\r"
        << QStringLiteral("analysis complete");
    // One more blank makes the line a byte too long, so the sentence is lost with it. The long
    // line and the two junk lines make three refusals.
    QTest::newRow("cr-only-line-past-the-bound")
        << "junk\r" + QByteArray(int(xLogAnalyzer::MaxLineBytes) + 1 - bare.size(), ' ') + bare + "\rjunk\r"
        << QStringLiteral("nothing analysed: 3 line(s) refused");
}

void tst_qLogAnalysisRun::nothingAnalysedIsSaid()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, said);
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("src.log"));
    {
        // The braces close the file, and so flush it, before Run copies it.
        QFile f(source);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QTemporaryDir out;
    // The log and the one output go into a folder of their own, apart from the source. Copying a
    // file onto its own path would remove it first.
    Run run(out.path(), source, 1 << xLogAnalyzer::Out_Analysis);
    QCOMPARE(run(), qLogAnalysisRun::xEnd::Complete);
    QCOMPARE(run.recorder.lines, QStringList{said});
}

// A file with every line end, a byte-order mark, a line past every reader's
// bound and a last line without an end: the settings import hands on the
// same lines as the analysis copies (its filtered copy, no list set).
void tst_qLogAnalysisRun::importAndAnalysisSeeTheSameLines()
{
    // The checksum helper also adds CR LF. Trimming it off lets the test choose the line end for
    // each sentence.
    const auto bare = [](const char* body) { return QByteArray::fromStdString(sentence(body)).trimmed(); };
    const QByteArrayList lines{bare("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"),
                               bare("$AIALR,120000.00,001,A,V,AIS: Tx malfunction"),
                               bare("$GPGLL,4916.45,N,12311.12,W,225444,A"), bare("$AITXT,01,01,02,LAST")};
    // The text before the x's is 7 bytes, so this line is 7 bytes longer than the bound.
    const QByteArray overlong = "$GPTXT," + QByteArray(int(xLogAnalyzer::MaxLineBytes), 'x');
    // In order: the mark and a line ended by CR, a line ended by LF, a blank line, the overlong
    // line, a line ended by CR LF, and one with no end. That makes six lines, of which four should
    // come through.
    const QByteArray file =
        "\xEF\xBB\xBF" + lines[0] + "\r" + lines[1] + "\n\r\n" + overlong + "\r\n" + lines[2] + "\r\n" + lines[3];
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("mixed.log"));
    {
        QFile f(source);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(file) == file.size());
    }

    qImportReplay replay;
    QByteArrayList imported;
    connect(&replay, &qImportReplay::signalLine, this, [&imported](const QByteArray& line) { imported << line; });
    // The spy stands before start(), so an early end of the replay cannot be missed.
    QSignalSpy ended(&replay, &qImportReplay::signalEnded);
    QCOMPARE(replay.start(source, 0), qImportReplay::xStart::Started);
    QTRY_COMPARE(ended.size(), 1);

    QTemporaryDir out;
    Run run(out.path(), source, 1 << xLogAnalyzer::Out_Filter);
    QCOMPARE(run(), qLogAnalysisRun::xEnd::Complete);
    QByteArrayList copied;
    // Splitting at LF leaves a CR at the end of a line, so lines are trimmed before they are
    // compared, and the empty piece after the last line end is dropped.
    for (const QByteArray& line : readAll(run.outputOf(xLogAnalyzer::Out_Filter)).split('\n'))
        if (!line.trimmed().isEmpty())
            copied << line.trimmed();
    QCOMPARE(imported, lines);
    QCOMPARE(copied, lines);
    QCOMPARE(run.result.m_LineCount, 6); // the blank one and the long one count
}

void tst_qLogAnalysisRun::realLogs_data()
{
    QTest::addColumn<QString>("log");
    // The file name serves as the row's name too, so a failure says which recording it was.
    for (const char* log : {"transponder-ais-gnss.log", "classb-msg18-24-27.log", "sixbit-text-edge-cases.log",
                            "all-types.aivdm", "tagblock-grouped.nmea", "receiver-mixed-with-empty-payloads.txt"})
        QTest::newRow(log) << QString::fromLatin1(log);
}

void tst_qLogAnalysisRun::realLogs()
{
    // Expected outputs made apart from the program (data/make-expected-real.py
    // with gpsdecode); "*" in the expected CSV stands for any value.
    QFETCH(QString, log);
    QTemporaryDir dir;
    Run run(dir.path(), NmeaDir + QLatin1Char('/') + log);
    QCOMPARE(run(), qLogAnalysisRun::xEnd::Complete);
    const QString expected = DataDir + QStringLiteral("/expected/") + QFileInfo(log).completeBaseName();

    const QStringList got = QString::fromUtf8(readAll(run.outputOf(xLogAnalyzer::Out_Analysis))).split('\n');
    const QStringList want = QString::fromUtf8(readAll(expected + QStringLiteral("_Analysis.csv"))).split('\n');
    // The row counts have to agree first, as the loop reads want[row] for every row of got. The
    // cell counts are checked within the loop for the same reason.
    QCOMPARE(got.size(), want.size());
    for (int row = 0; row < got.size(); ++row) {
        const QStringList g = got[row].split(','), w = want[row].split(',');
        QCOMPARE(g.size(), w.size());
        for (int c = 0; c < g.size(); ++c)
            if (w[c] != QLatin1String("*") && g[c] != w[c])
                QFAIL(qPrintable(QStringLiteral("row %1 cell %2: %3\nexpected %4").arg(row).arg(c).arg(got[row], want[row])));
    }
    QCOMPARE(readAll(run.outputOf(xLogAnalyzer::Out_LogInfo)), readAll(expected + QStringLiteral("_LogInfo.txt")));
    QCOMPARE(readAll(run.outputOf(xLogAnalyzer::Out_Filter)), readAll(expected + QStringLiteral("_Filter.txt")));

    // Only the points of the two KML files are compared, read back by another program, so their
    // layout is free as long as it is well-formed.
    for (const auto& [output, points] : {std::pair{xLogAnalyzer::Out_KML, "_points.txt"},
                                         std::pair{xLogAnalyzer::Out_ShipLocation, "_shippoints.txt"}}) {
        const QString kml = run.outputOf(output);
        QVERIFY2(wellFormed(kml), qPrintable(kml));
        QCOMPARE(pointsRead(kml), pointsExpected(expected + QLatin1String(points)));
    }

    // The track points put aside in runs of a few and merged at the end give
    // the same bytes in every output.
    QTemporaryDir dir2;
    // The same file name in another folder, so the base names of the outputs agree and they can be
    // paired by number.
    Run inRuns(dir2.path(), NmeaDir + QLatin1Char('/') + log);
    inRuns.request.trackRunPoints = 3;
    QCOMPARE(inRuns(), qLogAnalysisRun::xEnd::Complete);
    for (int k = 0; k < xLogAnalyzer::OutputCount; ++k)
        QCOMPARE(readAll(inRuns.outputOf(xLogAnalyzer::Output(k))), readAll(run.outputOf(xLogAnalyzer::Output(k))));
}

void tst_qLogAnalysisRun::sameLogTwiceAndUncheckedOutputs()
{
    QTemporaryDir dir;
    Run first(dir.path(), DataDir + QStringLiteral("/fixture.log"));
    QCOMPARE(first(), qLogAnalysisRun::xEnd::Complete);
    QList<QByteArray> outputs;
    for (int k = 0; k < xLogAnalyzer::OutputCount; ++k)
        outputs << readAll(first.outputOf(xLogAnalyzer::Output(k)));

    // The second run writes only the CSV and the summary: the other files
    // keep the first run's bytes (marked here), the written ones come out the same.
    for (xLogAnalyzer::Output o : {xLogAnalyzer::Out_KML, xLogAnalyzer::Out_ShipLocation, xLogAnalyzer::Out_Filter}) {
        QFile f(first.outputOf(o));
        QVERIFY(f.open(QIODevice::Append));
        f.write("earlier run");
    }
    // Works in the first run's folder, so its outputs carry the same paths. The log itself is
    // removed and copied again.
    Run second(dir.path(), DataDir + QStringLiteral("/fixture.log"),
               (1 << xLogAnalyzer::Out_Analysis) | (1 << xLogAnalyzer::Out_LogInfo));
    QCOMPARE(second(), qLogAnalysisRun::xEnd::Complete);
    for (int k = 0; k < xLogAnalyzer::OutputCount; ++k) {
        const bool written = k == xLogAnalyzer::Out_Analysis || k == xLogAnalyzer::Out_LogInfo;
        QCOMPARE(readAll(second.outputOf(xLogAnalyzer::Output(k))),
                 written ? outputs[k] : outputs[k] + "earlier run");
    }
}

void tst_qLogAnalysisRun::failedOutputs_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<QString>("path"); // "" : a folder that does not exist
    QTest::addColumn<QString>("told"); // the pane's line, before the path
    QTest::addColumn<QString>("why");  // after it
    // A line is put together as told + path + why. A failed write ends with the system's reason,
    // while a file that could not be opened ends with the path.
    const QString full = QStringLiteral("File write fail ");
    const QString noRoom = QStringLiteral(": No space left on device");
    QTest::newRow("csv-disk-full") << int(xLogAnalyzer::Out_Analysis) << QStringLiteral("/dev/full") << full << noRoom;
    QTest::newRow("track-disk-full") << int(xLogAnalyzer::Out_KML) << QStringLiteral("/dev/full") << full << noRoom;
    QTest::newRow("summary-disk-full") << int(xLogAnalyzer::Out_LogInfo) << QStringLiteral("/dev/full") << full
                                       << noRoom;
    QTest::newRow("filter-no-folder") << int(xLogAnalyzer::Out_Filter) << QString()
                                      << QStringLiteral("File open fail ") << QString();
}

void tst_qLogAnalysisRun::failedOutputs()
{
    QFETCH(int, output);
    QFETCH(QString, path);
    QFETCH(QString, told);
    QFETCH(QString, why);
    // Only the rows that write to /dev/full need it. The row with an empty path runs on any
    // system.
    if (!QFileInfo::exists(QStringLiteral("/dev/full")) && !path.isEmpty())
        QSKIP("no /dev/full on this system");
    QTemporaryDir dir;
    // An undisturbed run in its own folder gives the bytes the other outputs must still have when
    // one of them fails.
    Run golden(dir.path(), DataDir + QStringLiteral("/fixture.log"));
    QCOMPARE(golden(), qLogAnalysisRun::xEnd::Complete);
    QList<QByteArray> outputs;
    for (int k = 0; k < xLogAnalyzer::OutputCount; ++k)
        outputs << readAll(golden.outputOf(xLogAnalyzer::Output(k)));

    QTemporaryDir dir2;
    Run run(dir2.path(), DataDir + QStringLiteral("/fixture.log"));
    if (path.isEmpty())
        path = dir2.filePath(QStringLiteral("no-such-folder/out.txt"));
    run.request.outputs[size_t(output)].path = path;
    QCOMPARE(run(), qLogAnalysisRun::xEnd::Failed);
    // One line for the one failed output, and no completion message after it.
    QCOMPARE(run.recorder.lines, QStringList{told + path + why});
    for (int k = 0; k < xLogAnalyzer::OutputCount; ++k)
        if (k != output)
            QCOMPARE(readAll(run.outputOf(xLogAnalyzer::Output(k))), outputs[k]);
}

// The disk fills while a run writes over an earlier run's outputs: the ones
// that could not be written whole are named with the system's reason, and
// every earlier output stays as it was, nothing else left beside them.
void tst_qLogAnalysisRun::fullDiskKeepsEarlierOutputs()
{
    QTemporaryDir dir;
    Run golden(dir.path(), NmeaDir + QStringLiteral("/all-types.aivdm"));
    QCOMPARE(golden(), qLogAnalysisRun::xEnd::Complete);
    QList<QByteArray> outputs;
    for (int k = 0; k < xLogAnalyzer::OutputCount; ++k)
        outputs << readAll(golden.outputOf(xLogAnalyzer::Output(k)));
    // The list holds the log and every output. Comparing it again at the end shows a half-written
    // file left under another name.
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    constexpr int kRoom = 8 * 1024; // less than the CSV and the filtered copy
    // Guards the test itself: if the two outputs fitted into the limit, the second run would not
    // fail and nothing would be tested.
    QVERIFY(outputs[xLogAnalyzer::Out_Analysis].size() > kRoom && outputs[xLogAnalyzer::Out_Filter].size() > kRoom);

    // Built outside the braces because the constructor copies the log, which has to be done before
    // the file size limit applies.
    Run again(dir.path(), NmeaDir + QStringLiteral("/all-types.aivdm"));
    {
        tstFileSizeLimit full(kRoom);
        QCOMPARE(again(), qLogAnalysisRun::xEnd::Failed);
    }
    for (int k = 0; k < xLogAnalyzer::OutputCount; ++k) {
        const QString path = again.outputOf(xLogAnalyzer::Output(k));
        QCOMPARE(readAll(path), outputs[k]);
        // Only outputs above the limit must be named. A smaller one may be written again, and with
        // the same log its bytes come out unchanged.
        if (outputs[k].size() > kRoom)
            QVERIFY2(again.recorder.lines.contains(QStringLiteral("File write fail %1: File too large").arg(path)),
                     qPrintable(again.recorder.lines.join('\n')));
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), files);
}

void tst_qLogAnalysisRun::missingLog()
{
    QTemporaryDir dir;
    Run run(dir.path(), DataDir + QStringLiteral("/fixture.log"));
    // The log was copied, but the request now points elsewhere. outputOf() still goes by the
    // copied name, so the check below looks at the very paths the request holds.
    run.request.logPath = dir.filePath(QStringLiteral("absent.log"));
    QCOMPARE(run(), qLogAnalysisRun::xEnd::Failed);
    QCOMPARE(run.recorder.lines, QStringList{QStringLiteral("File is not exist")});
    QVERIFY(run.recorder.steps.isEmpty());
    for (int k = 0; k < xLogAnalyzer::OutputCount; ++k)
        QVERIFY(!QFileInfo::exists(run.outputOf(xLogAnalyzer::Output(k))));
}

void tst_qLogAnalysisRun::liveAssemblyIsNotTouched()
{
    // The data router holds the first half of a live two-part message while
    // a log is analysed; the log's outputs are those of a quiet run, and the
    // live message still completes with its second half.
    QTemporaryDir quietDir, busyDir;
    Run quiet(quietDir.path(), DataDir + QStringLiteral("/fixture.log"));
    QCOMPARE(quiet(), qLogAnalysisRun::xEnd::Complete);

    // Takes one sentence apart with a parser of its own and returns the fields. Field 0 is the
    // sentence's name, which puts the payload in field 5.
    auto fields = [](const std::string& body) {
        xNmea0183 parser;
        parser.processLineData(sentence(body));
        return parser.getFields();
    };
    const auto part1 = fields("!AIVDM,2,1,3,A,55NBjP01mtGIL@CW;SM<D60P5Ld000000000000P0`<3557l0<50@kk@K5h@00000000000,0");
    const auto part2 = fields("!AIVDM,2,2,3,A,00000000000,2");
    // The function is static, so the half message it keeps outlives this call and is shared by the
    // process. The quiet run has to come before it and the busy one between the two halves.
    QCOMPARE(xData_NmeaAisMsg::updateByNmea0183(part1), xAisAssembly::Fragment);

    Run busy(busyDir.path(), DataDir + QStringLiteral("/fixture.log"));
    QCOMPARE(busy(), qLogAnalysisRun::xEnd::Complete);
    for (int k = 0; k < xLogAnalyzer::OutputCount; ++k)
        QCOMPARE(readAll(busy.outputOf(xLogAnalyzer::Output(k))), readAll(quiet.outputOf(xLogAnalyzer::Output(k))));
    QCOMPARE(xData_NmeaAisMsg::updateByNmea0183(part2), xAisAssembly::RxComplete);
    // The completed message must hold both payloads and nothing from the fixture log analysed in
    // between.
    QCOMPARE(xData_NmeaAisMsg::getVdm().m_EncapData, part1[5] + part2[5]);
}

void tst_qLogAnalysisRun::analysisBesideTheLiveRoad()
{
    // A device streams traffic over a pty through the engine, parser stage and
    // router while a log is analysed on the worker; the router holds the first
    // half of a device message the whole time. The analysis writes what a
    // quiet run writes, and the device's message still completes.
#if defined(__SANITIZE_THREAD__)
    QSKIP("the road's threads and event loops are Qt's, which ThreadSanitizer cannot see into");
#endif
    xMsgJournal journal;
    auto bus = std::make_unique<xBusRegistrar>(&journal);
    auto device = std::make_unique<xSimDevice>(xSimDevice::K765);
    QVERIFY2(device->start(xSimDevice::LinkPty), qPrintable(device->errorString()));
    auto engine = std::make_unique<qSessionEngine>();
    auto link = std::make_unique<xSessionLink>(engine.get());
    auto parser = std::make_unique<qNmea0183Module>();
    auto router = std::make_unique<qDataRouter>();
    // Each object has to be on the bus before the link is opened, or messages sent on opening
    // would miss it.
    for (QObject* c : std::initializer_list<QObject*>{engine.get(), link.get(), parser.get(), router.get()})
        QVERIFY(bus->addMessageBox(c));
    device->attach(engine.get());
    link->open();
    QVERIFY(QTest::qWaitFor([&] { return device->isHostConnected(); }, 10000));

    const QByteArray first = "!AIVDM,2,1,7,B,55NBjP01mtGIL@CW;SM<D60P5Ld000000000000P0`<3557l0<50@kk@K5h@,0";
    const QByteArray second = "!AIVDM,2,2,7,B,00000000000,2";
    // Looks for a received message with exactly this payload. A two-part message is found only
    // under its joined payload.
    auto announced = [&journal](const QByteArray& payload) {
        for (const xMsgEntry& e : journal.entriesOf(QString::fromLatin1(xBusRegistrar::kName)))
            if (e.msg == xMsg::Update_RxAisMsgLog
                && e.var.value<qZarnData>().m_AisMsgPacket.m_EncapData == payload.toStdString())
                return true;
        return false;
    };
    auto announcements = [&journal] {
        int n = 0;
        for (const xMsgEntry& e : journal.entriesOf(QString::fromLatin1(xBusRegistrar::kName)))
            n += e.msg == xMsg::Update_RxAisMsgLog ? 1 : 0;
        return n;
    };
    device->startStreaming(5);
    // One streamed message has come the whole way before the half is sent, so the road is known to
    // work by then.
    QVERIFY(QTest::qWaitFor([&] { return announced("13aDp<PP000IwSlN?Wm@0?wN2<1T"); }, 10000));
    device->sendSentence(first);
    // Streamed messages sent after it are announced: the router holds the first half.
    const int before = announcements();
    // A single new message might have been on its way before the half was sent, so two are
    // awaited: with 4 announced before, the wait ends at 6.
    QVERIFY(QTest::qWaitFor([&] { return announcements() >= before + 2; }, 10000));

    QTemporaryDir dir;
    Run run(dir.path(), DataDir + QStringLiteral("/fixture.log"));
    qLogAnalysisRun worker;
    QSignalSpy finished(&worker, &qLogAnalysisRun::finished);
    QVERIFY(worker.start(run.request));
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.first().at(0).toBool(), true);
    // The stored files are those of goldenOutputs(), so the worker beside a busy road has to match
    // a direct call byte for byte.
    for (int k = 0; k < xLogAnalyzer::OutputCount; ++k) {
        const xLogAnalyzer::xOutputKind& kind = xLogAnalyzer::Outputs[k];
        QCOMPARE(readAll(run.outputOf(xLogAnalyzer::Output(k))),
                 readAll(QStringLiteral("%1/expected/fixture_%2.%3")
                             .arg(DataDir, QLatin1String(kind.appendName), QLatin1String(kind.extension))));
    }

    device->sendSentence(second);
    // The text up to the payload, !AIVDM,2,1,7,B, with its last comma, is 15 characters long, and
    // the payload behind it 60. With the second half's 11 zeros this is the whole message.
    QVERIFY(QTest::qWaitFor([&] { return announced(first.mid(15, 60) + "00000000000"); }, 10000));
    device->stopStreaming();
    // What is registered with the bus goes before the bus. The journal is a local declared first,
    // so it is destroyed last.
    router.reset();
    parser.reset();
    engine.reset();
    link.reset();
    bus.reset();
}

void tst_qLogAnalysisRun::workerReportsAndCompletes()
{
    QTemporaryDir dir;
    // A log of a few hundred lines: progress comes in about a hundred steps.
    QByteArray text = readAll(NmeaDir + QStringLiteral("/transponder-ais-gnss.log"));
    const QString log = dir.filePath(QStringLiteral("big.log"));
    {
        QFile f(log);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    qLogAnalysisRun run;
    // Set up before start(), as the worker may report at once.
    QSignalSpy progress(&run, &qLogAnalysisRun::progress);
    QSignalSpy lines(&run, &qLogAnalysisRun::logLine);
    QSignalSpy finished(&run, &qLogAnalysisRun::finished);
    qLogAnalysisRun::xRequest request;
    request.logPath = log;
    request.outputs[xLogAnalyzer::Out_LogInfo] = {true, dir.filePath(QStringLiteral("big_LogInfo.txt"))};
    QVERIFY(run.start(request));
    QVERIFY(run.isRunning());
    // The refused start must not disturb the run that is going: the checks below still expect its
    // normal end.
    QVERIFY(!run.start(request)); // one run at a time
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.takeFirst().at(0).toBool(), true);
    QVERIFY(!run.isRunning());
    QCOMPARE(lines.takeLast().at(0).toString(), QStringLiteral("analysis complete"));
    // The log has 1500 lines, so a signal for each would be far above this range. The steps follow
    // the share of bytes done, and the margin allows for lines that do not end on a step.
    QVERIFY2(progress.size() >= 90 && progress.size() <= 110, qPrintable(QString::number(progress.size())));
    // Starting below zero lets a first step of 0 bytes pass. From then on the count may stand
    // still but not fall, and it has to end at the file's size.
    qint64 last = -1;
    for (const QList<QVariant>& p : progress) {
        QVERIFY(p.at(0).toLongLong() >= last);
        last = p.at(0).toLongLong();
        QCOMPARE(p.at(1).toLongLong(), qint64(text.size()));
    }
    QCOMPARE(last, qint64(text.size()));
    QCOMPARE(run.logData().m_LineCount, 1500);
}

void tst_qLogAnalysisRun::stopEndsTheRunAtTheNextLine()
{
    QTemporaryDir dir;
    // A long log, so the run is still going when asked to stop.
    const QString log = dir.filePath(QStringLiteral("long.log"));
    {
        QFile f(log);
        QVERIFY(f.open(QIODevice::WriteOnly));
        const QByteArray text = readAll(NmeaDir + QStringLiteral("/transponder-ais-gnss.log"));
        // 400 copies of 1500 lines make 600000 lines, which gives stop() time to arrive before the
        // end.
        for (int k = 0; k < 400; ++k)
            f.write(text);
    }
    qLogAnalysisRun::xRequest request;
    request.logPath = log;
    for (int k = 0; k < xLogAnalyzer::OutputCount; ++k)
        request.outputs[size_t(k)] = {true, dir.filePath(QStringLiteral("out%1").arg(k))};

    auto run = std::make_unique<qLogAnalysisRun>();
    QSignalSpy lines(run.get(), &qLogAnalysisRun::logLine);
    QSignalSpy finished(run.get(), &qLogAnalysisRun::finished);
    QSignalSpy progress(run.get(), &qLogAnalysisRun::progress);
    QVERIFY(run->start(request));
    // Waits for the first step, so that the stop meets a run that is already reading.
    QVERIFY(progress.wait(60000));
    run->stop();
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.takeFirst().at(0).toBool(), false);
    QCOMPARE(lines.takeLast().at(0).toString(), QStringLiteral("analysis stopped"));
    // Fewer lines than the log holds: the run broke off and did not merely change its last
    // message.
    QVERIFY(run->logData().m_LineCount < 400 * 1500);
    // The outputs are closed: the CSV holds whole rows only.
    const QByteArray csv = readAll(dir.filePath(QStringLiteral("out0")));
    QVERIFY(csv.endsWith('\n'));

    // Destroying a running analysis ends it too.
    QVERIFY(run->start(request));
    run.reset();
}

void tst_qLogAnalysisRun::outputPaths_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("path");
    // The suffix comes from the file name: a dot in a folder name or in "./"
    // never cuts the path.
    QTest::newRow("dot-in-folder") << "D:/logs/2024.05/day1.txt" << "Analysis" << "csv"
                                   << "D:/logs/2024.05/day1_Analysis.csv";
    QTest::newRow("no-dot") << "/logs/day1" << "LogInfo" << "txt" << "/logs/day1_LogInfo.txt";
    QTest::newRow("no-dot-in-name-dotted-folder") << "/logs/v1.2/day1" << "KML" << "kml" << "/logs/v1.2/day1_KML.kml";
    QTest::newRow("relative") << "./day1.txt" << "KML" << "kml" << "./day1_KML.kml";
    // If the path were filled in by one replacement after another, the %1 in the folder's own text
    // would be taken for a place to fill. It has to come through unchanged.
    QTest::newRow("percent-in-path") << "/logs/%1 day.txt" << "Filter" << "txt" << "/logs/%1 day_Filter.txt";
}

void tst_qLogAnalysisRun::outputPaths()
{
    QFETCH(QString, source);
    QFETCH(QString, name);
    QFETCH(QString, extension);
    QFETCH(QString, path);
    QCOMPARE(qLogAnalysisRun::outputPath(source, name, extension), path);
    // The time is passed in, so the name is fixed: one-digit hours, minutes and seconds are
    // padded, and 8:09:07 becomes 080907. The dot in the folder name must not cut this path
    // either.
    const QDateTime at(QDate(2024, 5, 1), QTime(8, 9, 7));
    QCOMPARE(qLogAnalysisRun::GenerateNewFilePath(QStringLiteral("/logs/2024.05/day1.txt"), at),
             QStringLiteral("/logs/2024.05/day1_2024-05-01_080907_Filter.txt"));
}

QTEST_GUILESS_MAIN(tst_qLogAnalysisRun)
#include "tst_qLogAnalysisRun.moc"
