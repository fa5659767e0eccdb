// The recording file: names and time stamps, the bytes of a recording
// (markers, appended texts, existing files, missing folders) and what happens
// when the file cannot be opened or written.

#include "pages/traffic/xLogFileWriter.h"

#include "tstLogDir.h"

#include <QFileInfo>
#include <QtTest>

namespace {

// The month, day, hour and second each have one digit, so the padding shows: this time gives
// 2026-03-05_071502 in a file name and 20260305_071502 in a stamp.
const QDateTime kNow(QDate(2026, 3, 5), QTime(7, 15, 2));

} // namespace

class tst_xLogFileWriter : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with its _data slot by name and runs the test once per row, so the two
    // must be renamed together.
    void names_data();
    void names();
    void newNameFollowsTheClock();
    void recording_data();
    void recording();
    void openFails_data();
    void openFails();
    void startMarkerOnAFullDevice();
    void failedWriteEndsTheRecording();
    void removedFolderEndsTheRecording_data();
    void removedFolderEndsTheRecording();
    void destructionLeavesNoStopMarker();
};

void tst_xLogFileWriter::names_data()
{
    QTest::addColumn<QString>("logName");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("stamp");
    QTest::newRow("raw-log") << "RawDataLog" << kNow << "RawDataLog_2026-03-05_071502.txt" << "20260305_071502";
    // An empty log name drops out but its separator stays, so the file name begins with the
    // underscore.
    QTest::newRow("unnamed-log-starts-with-underscore")
        << "" << kNow << "_2026-03-05_071502.txt" << "20260305_071502";
    QTest::newRow("last-second-of-a-year") << "TxRxRecord" << QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59))
                                           << "TxRxRecord_2025-12-31_235959.txt" << "20251231_235959";
    // Year 987 must be padded to 0987 and midnight to 000000, or the names would lose their fixed
    // width and no longer sort by time.
    QTest::newRow("midnight-and-short-year") << "KeywordRecord" << QDateTime(QDate(987, 1, 2), QTime(0, 0, 0))
                                             << "KeywordRecord_0987-01-02_000000.txt" << "09870102_000000";
}

// The folder is "LogFile" beside the working directory, written with the
// system's separators.
void tst_xLogFileWriter::names()
{
    QFETCH(QString, logName);
    QFETCH(QDateTime, now);
    QFETCH(QString, fileName);
    QFETCH(QString, stamp);
    tstLogDir dir;
    const QString path = xLogFileWriter::recordingPath(logName, now);
    // The expected text keeps the ".." as it stands, since the path is joined and not resolved.
    // The next check compares absolute paths, which shows that it leads to the test's own log
    // folder.
    QCOMPARE(path, QDir::toNativeSeparators(QDir::currentPath() + "/../LogFile/" + fileName));
    QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(dir.logFolder()).absoluteFilePath());
    QCOMPARE(xLogFileWriter::defaultFolder(), QDir::toNativeSeparators(QDir::currentPath() + "/../LogFile"));
    QCOMPARE(xLogFileWriter::timeStamp(now), stamp);
}

void tst_xLogFileWriter::newNameFollowsTheClock()
{
    tstLogDir dir;
    QDateTime now = kNow;
    // The clock captures now by reference, so changing the variable moves the writer's time
    // without a new writer.
    xLogFileWriter w([&] { return now; });
    const QString first = w.setFileName("RxRecord");
    QVERIFY(first.endsWith("RxRecord_2026-03-05_071502.txt"));
    now = now.addSecs(1);
    // The name given to setFileName is kept and joined with the time of the call: one second after
    // 07:15:02 gives 071503. logName() stays the bare name, without a date.
    QVERIFY(w.newFileName().endsWith("RxRecord_2026-03-05_071503.txt"));
    QCOMPARE(w.currentTimeStamp(), QStringLiteral("20260305_071503"));
    QCOMPARE(w.logName(), QStringLiteral("RxRecord"));
}

void tst_xLogFileWriter::recording_data()
{
    QTest::addColumn<QByteArray>("existing"); // null: no folder, no file
    QTest::addColumn<QList<QStringList>>("recordings");
    QTest::addColumn<QByteArray>("expected");

    // The clock stands still, so the start and stop markers of every recording here carry the same
    // stamp.
    const QByteArray start = tstLogDir::startMarker("20260305_071502");
    const QByteArray stop = tstLogDir::stopMarker("20260305_071502");
    QTest::newRow("missing-folder-created")
        << QByteArray() << QList<QStringList>{{"$GPGGA,1\r\n", "$AIVDM,2\r\n"}}
        << start + "$GPGGA,1\r\n$AIVDM,2\r\n" + stop;
    // Line breaks come from the texts alone: the empty one adds nothing, and "c" is followed
    // directly by the stop marker.
    QTest::newRow("texts-unchanged-no-separators")
        << QByteArray() << QList<QStringList>{{"a", "b\r\n", "", "c"}} << start + "ab\r\nc" + stop;
    QTest::newRow("existing-file-appended")
        << QByteArray("earlier\r\n") << QList<QStringList>{{"x\r\n"}} << "earlier\r\n" + start + "x\r\n" + stop;
    // Both recordings use one path, so the second start must append behind the first stop marker
    // instead of emptying the file.
    QTest::newRow("two-recordings-two-blocks")
        << QByteArray() << QList<QStringList>{{"one\r\n"}, {"two\r\n"}}
        << start + "one\r\n" + stop + start + "two\r\n" + stop;
    // QByteArray("") is empty but not null, so the test creates an empty file first. The inner
    // braces are one recording without texts, which leaves just the two markers.
    QTest::newRow("empty-recording") << QByteArray("") << QList<QStringList>{{}} << start + stop;
    // A chunk is written whole, a NUL in it too.
    QTest::newRow("utf8-and-text-after-nul-kept")
        << QByteArray() << QList<QStringList>{{QString::fromUtf8("Gr\xC3\xBC\xC3\x9F" "e\r\n"),
                                               QString::fromUtf8("kept") + QChar(0) + "also\r\nnext\r\n"}}
        << start + "Gr\xC3\xBC\xC3\x9F" "e\r\nkept" + QByteArray(1, '\0') + "also\r\nnext\r\n" + stop;
}

void tst_xLogFileWriter::recording()
{
    QFETCH(QByteArray, existing);
    QFETCH(QList<QStringList>, recordings);
    QFETCH(QByteArray, expected);
    tstLogDir dir;
    xLogFileWriter w([] { return kNow; });
    const QString path = w.setFileName("RawDataLog");
    if (!existing.isNull()) {
        QVERIFY(QDir().mkpath(dir.logFolder()));
        QVERIFY(tstLogDir::write(path, existing));
    }
    // Naming the file must not create it. Otherwise the rows without a file would not show that
    // startRecording makes the folder and the file itself.
    QVERIFY(!QFileInfo::exists(path) || !existing.isNull());
    for (const QStringList& texts : recordings) {
        // Ok here means that nothing failed, not that the text was stored. This text and the one
        // after the stop are missing from the expected bytes, so the comparison at the end would
        // reveal either of them.
        QCOMPARE(w.fileWrite("before the start"), xLogFileWriter::Ok);
        QCOMPARE(w.startRecording(path), xLogFileWriter::Ok);
        QVERIFY(w.isRecording());
        QCOMPARE(w.recordingFile(), path);
        for (const QString& t : texts)
            QCOMPARE(w.fileWrite(t), xLogFileWriter::Ok);
        QCOMPARE(w.stopRecording(), xLogFileWriter::Ok);
        QVERIFY(!w.isRecording());
        QCOMPARE(w.fileWrite("after the stop"), xLogFileWriter::Ok);
    }
    QCOMPARE(tstLogDir::read(path), expected);
}

void tst_xLogFileWriter::openFails_data()
{
    QTest::addColumn<QString>("relative"); // below the temporary root; empty: an empty path
    QTest::newRow("folder-under-a-regular-file") << "plain.txt/LogFile/RawDataLog.txt";
    QTest::newRow("path-is-a-folder") << "work";
    QTest::newRow("empty-path") << "";
}

// Tests run as root, which ignores permissions: a regular file where a
// folder must be stands for a folder that cannot be made.
void tst_xLogFileWriter::openFails()
{
    QFETCH(QString, relative);
    tstLogDir dir;
    QVERIFY(tstLogDir::write(dir.path("plain.txt"), "kept"));
    // The empty row passes an empty path itself, not one joined to the temporary root.
    const QString path = relative.isEmpty() ? QString() : dir.path(relative);
    xLogFileWriter w([] { return kNow; });
    int failures = 0;
    w.setFailureHandler([&](xLogFileWriter::Result) { ++failures; });
    QCOMPARE(w.startRecording(path), xLogFileWriter::OpenFailed);
    QVERIFY(!w.isRecording());
    QCOMPARE(w.fileWrite("nothing\r\n"), xLogFileWriter::Ok);
    // Stopping when nothing was started is no error and does not call the handler either.
    QCOMPARE(w.stopRecording(), xLogFileWriter::Ok);
    QCOMPARE(tstLogDir::read(dir.path("plain.txt")), QByteArray("kept"));
    QCOMPARE(failures, 0); // the caller of startRecording warns
}

void tst_xLogFileWriter::startMarkerOnAFullDevice()
{
    xLogFileWriter w([] { return kNow; });
    // On Linux /dev/full opens normally and refuses every write for lack of space, so the result
    // is WriteFailed and not OpenFailed. The start marker has to reach the device within this
    // call, or the error would go unnoticed until a later write.
    QCOMPARE(w.startRecording("/dev/full"), xLogFileWriter::WriteFailed);
    QVERIFY(!w.isRecording());
    QCOMPARE(w.fileWrite("nothing\r\n"), xLogFileWriter::Ok);
}

// A write that fails after the recording started (the disk filled up) ends
// the recording at once and tells the handler once; later texts go nowhere.
void tst_xLogFileWriter::failedWriteEndsTheRecording()
{
    tstLogDir dir;
    xLogFileWriter w([] { return kNow; });
    QList<xLogFileWriter::Result> failures;
    w.setFailureHandler([&](xLogFileWriter::Result r) { failures << r; });
    const QString path = w.setFileName("RawDataLog");
    QCOMPARE(w.startRecording(path), xLogFileWriter::Ok);
    const QByteArray start = tstLogDir::startMarker("20260305_071502");
    {
        // Room for the marker and four more bytes: "fits" uses them up exactly, so the next text
        // fails at its first byte. The block keeps the limit away from the checks that follow.
        tstFileSizeLimit limit(rlim_t(start.size() + 4));
        QCOMPARE(w.fileWrite("fits"), xLogFileWriter::Ok);
        QCOMPARE(w.fileWrite("does not fit\r\n"), xLogFileWriter::WriteFailed);
    }
    QVERIFY(!w.isRecording());
    QCOMPARE(failures, QList<xLogFileWriter::Result>{xLogFileWriter::WriteFailed});
    QCOMPARE(w.fileWrite("later\r\n"), xLogFileWriter::Ok);
    QCOMPARE(w.stopRecording(), xLogFileWriter::Ok);
    QCOMPARE(failures.size(), 1);
    // Neither the later text nor a stop marker is in the file, so the Ok results above came from
    // calls that wrote nothing.
    QCOMPARE(tstLogDir::read(path), start + "fits");
}

void tst_xLogFileWriter::removedFolderEndsTheRecording_data()
{
    QTest::addColumn<int>("write"); // 0: one text, 1: pieces, 2: the stop
    QTest::newRow("text") << 0;
    // The pieces "lo" and "st\r\n" make up the same bytes as the single text, but go through the
    // overload that takes a vector.
    QTest::newRow("pieces") << 1;
    QTest::newRow("stop") << 2;
}

// The folder removed while recording: the system still takes the writes into
// the removed file, so nothing fails by itself. The next write or the stop
// ends the recording and says so (the stop to its caller, which warns).
void tst_xLogFileWriter::removedFolderEndsTheRecording()
{
    QFETCH(int, write);
    tstLogDir dir;
    xLogFileWriter w([] { return kNow; });
    QList<xLogFileWriter::Result> failures;
    w.setFailureHandler([&](xLogFileWriter::Result r) { failures << r; });
    const QString path = w.setFileName("RawDataLog");
    QCOMPARE(w.startRecording(path), xLogFileWriter::Ok);
    QCOMPARE(w.fileWrite("kept\r\n"), xLogFileWriter::Ok);
    // The recording is still open at this point. The text written before shows that it worked
    // until the folder went.
    QVERIFY(QDir(QFileInfo(path).absolutePath()).removeRecursively());
    const xLogFileWriter::Result result = write == 0   ? w.fileWrite("lost\r\n")
                                          : write == 1 ? w.fileWrite(std::vector<QString>{"lo", "st\r\n"})
                                                       : w.stopRecording();
    QCOMPARE(result, xLogFileWriter::WriteFailed);
    QVERIFY(!w.isRecording());
    QCOMPARE(failures, write == 2 ? QList<xLogFileWriter::Result>{}
                                  : QList<xLogFileWriter::Result>{xLogFileWriter::WriteFailed});
}

// The writer goes out of scope while still recording. What was written must be in the file by
// then, but the stop marker comes from stopRecording and not from the destructor, so a recording
// without one was not stopped properly.
void tst_xLogFileWriter::destructionLeavesNoStopMarker()
{
    tstLogDir dir;
    QString path;
    {
        xLogFileWriter w([] { return kNow; });
        path = w.setFileName("KeywordRecord");
        QCOMPARE(w.startRecording(path), xLogFileWriter::Ok);
        QCOMPARE(w.fileWrite("last line\r\n"), xLogFileWriter::Ok);
    }
    QCOMPARE(tstLogDir::read(path), tstLogDir::startMarker("20260305_071502") + "last line\r\n");
}

// Nothing here needs a window, so the main without a GUI is enough. The moc file has to be
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_xLogFileWriter)
#include "tst_xLogFileWriter.moc"
