// The replay's rules: the path check and the drops, the bytes a log line
// leaves as and where it goes, the line count, the pace, and the progress
// bar's numbers.

#include "tools/logs/xLogReplay.h"

#include "core/xMsg.h"

#include <QTemporaryDir>
#include <QtTest>

#include <climits>

// The tests call xLogReplay's functions directly, without a replay running. What they share is the
// temporary folder: initTestCase fills it, and fileLineCount adds files of its own later. No test
// may create "missing.txt" there, as several rows rely on its absence.
class tst_xLogReplay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void check_data();
    void check();
    void drops_data();
    void drops();
    void lineBytes_data();
    void lineBytes();
    void route_data();
    void route();
    void fileLineCount_data();
    void fileLineCount();
    void pace_data();
    void pace();
    void progress_data();
    void progress();

private:
    QTemporaryDir m_Dir;
};

// Qt Test runs this once before the first test, so the rows of check and drops find their files in
// place.
void tst_xLogReplay::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    QDir(m_Dir.path()).mkpath(QStringLiteral("folder.d"));
    for (const char* name : {"a.txt", "b.log", "empty.txt"}) {
        QFile f(m_Dir.filePath(QLatin1String(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // empty.txt is created but gets no bytes: it exists with size 0.
        if (QByteArray(name) != "empty.txt")
            f.write("$GPRMC,1\r\n");
    }
}

void tst_xLogReplay::check_data()
{
    QTest::addColumn<QString>("name"); // below the temporary folder; "" the empty path
    QTest::addColumn<int>("check");
    QTest::addColumn<QString>("pane");
    QTest::newRow("good-file") << "a.txt" << int(xLogReplay::Check_Ok) << "File close";
    // An empty log is still a file that opens, so it passes the check.
    QTest::newRow("empty-file") << "empty.txt" << int(xLogReplay::Check_Ok) << "File close";
    QTest::newRow("missing") << "missing.txt" << int(xLogReplay::Check_NotExist) << "File not exist";
    QTest::newRow("empty-path") << "" << int(xLogReplay::Check_NotExist) << "File not exist";
    // A folder exists but cannot be opened as a file, so the answer differs from that for a
    // missing path.
    QTest::newRow("folder") << "folder.d" << int(xLogReplay::Check_OpenFail) << "File open fail";
}

void tst_xLogReplay::check()
{
    QFETCH(QString, name);
    QFETCH(int, check);
    QFETCH(QString, pane);
    // An empty name has to stay an empty path; joined to the folder it would name the folder
    // itself, and the row would test something else.
    const QString path = name.isEmpty() ? QString() : m_Dir.filePath(name);
    QCOMPARE(int(xLogReplay::checkInputFile(path)), check);
    QCOMPARE(xLogReplay::checkText(xLogReplay::xCheck(check)), pane);
}

void tst_xLogReplay::drops_data()
{
    QTest::addColumn<QStringList>("dropped"); // names below the temporary folder, or whole URLs with "://"
    QTest::addColumn<QStringList>("written");
    QTest::newRow("missing-ignored") << QStringList{"missing.txt"} << QStringList();
    QTest::newRow("two-files-second-stays-last") << QStringList{"a.txt", "b.log"} << QStringList{"a.txt", "b.log"};
    QTest::newRow("missing-between") << QStringList{"a.txt", "missing.txt"} << QStringList{"a.txt"};
    // Drops are sifted by existence, not by kind: the folder stays in the list, while
    // checkInputFile answers the same folder with an open failure.
    QTest::newRow("folder-is-written") << QStringList{"folder.d"} << QStringList{"folder.d"};
    QTest::newRow("remote-url-ignored") << QStringList{"http://localhost/a.txt"} << QStringList();
}

void tst_xLogReplay::drops()
{
    QFETCH(QStringList, dropped);
    QFETCH(QStringList, written);
    QList<QUrl> urls;
    // Entries with "://" are taken as URLs as they stand; the rest become file URLs below the
    // temporary folder.
    for (const QString& d : dropped)
        urls << (d.contains("://") ? QUrl(d) : QUrl::fromLocalFile(m_Dir.filePath(d)));
    QStringList expected;
    for (const QString& w : written)
        expected << m_Dir.filePath(w);
    // Comparing whole lists checks the order as well: the file dropped last must stay last.
    QCOMPARE(xLogReplay::dropPaths(urls), expected);
}

// Each expected value ends in exactly one CR LF, whatever ended the line given.
void tst_xLogReplay::lineBytes_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("bytes");
    // White space at the ends is no part of the line; inside, blanks, tabs
    // and a stray CR are bytes of the line: two blanks in a text field are
    // the text its checksum covers.
    QTest::newRow("outer-trimmed-inner-blanks-kept") << QByteArray("  $GPRMC,1   2,3 \t")
                                                     << QByteArray("$GPRMC,1   2,3\r\n");
    // With CR LF taken off a line that ended in CR CR LF, one CR is left. If it were not trimmed,
    // the line would leave with two.
    QTest::newRow("cr-of-a-cr-cr-lf-file") << QByteArray("$AIAIQ,VER*3C\r") << QByteArray("$AIAIQ,VER*3C\r\n");
    QTest::newRow("tab-and-blank-after-checksum") << QByteArray("$AIAIQ,VER*3C\t ")
                                                  << QByteArray("$AIAIQ,VER*3C\r\n");
    QTest::newRow("three-leading-blanks") << QByteArray("   $AIAIQ,VER*3C") << QByteArray("$AIAIQ,VER*3C\r\n");
    QTest::newRow("inner-tab-and-cr-kept") << QByteArray("\t$A,B\tC\rD\r") << QByteArray("$A,B\tC\rD\r\n");
    QTest::newRow("blanks-only-bare-cr-lf") << QByteArray(" \t\r ") << QByteArray("\r\n");
    // The checksum is the XOR of the characters between $ and *. A blank is 0x20, so losing one of
    // the two would turn the sum from 4D into 6D, and the sentence would no longer match its
    // checksum.
    QTest::newRow("text-with-two-blanks-and-its-checksum") << QByteArray("$PZRN,C,USER,183,1402,0,AB  CD*4D")
                                                           << QByteArray("$PZRN,C,USER,183,1402,0,AB  CD*4D\r\n");
    QTest::newRow("empty-line-bare-cr-lf") << QByteArray() << QByteArray("\r\n");
    QTest::newRow("no-checksum-added") << QByteArray("$AIAIQ,VER") << QByteArray("$AIAIQ,VER\r\n");
    QTest::newRow("stray-cr-inside") << QByteArray("!AIVDM,1\r,2") << QByteArray("!AIVDM,1\r,2\r\n");
    // The lengths are given because a QByteArray made from a bare C string ends at the first NUL:
    // without the 3, the line would be just "a".
    QTest::newRow("nul-kept") << QByteArray("a\0b", 3) << QByteArray("a\0b\r\n", 5);
    // A log's bytes go as they are: a Latin-1 letter is no UTF-8, and stays.
    QTest::newRow("latin1-kept") << QByteArray("$ZZTXT,caf\xe9") << QByteArray("$ZZTXT,caf\xe9\r\n");
    QTest::newRow("invalid-utf8-kept") << QByteArray("x\xff\xfey") << QByteArray("x\xff\xfey\r\n");
    QTest::newRow("utf8-kept") << QByteArray("# \xd0\x92\xd0\xbb") << QByteArray("# \xd0\x92\xd0\xbb\r\n");
    // Only ASCII white space is simplified; a no-break space is a byte like any other.
    QTest::newRow("nbsp-not-white-space") << QByteArray("a\xa0 b") << QByteArray("a\xa0 b\r\n");
}

void tst_xLogReplay::lineBytes()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, bytes);
    QCOMPARE(xLogReplay::lineBytes(line), bytes);
}

// Without a connection the bytes make no difference: even the Latin-1 line takes the receive road.
// With one, plain ASCII sentences go as NMEA data, and lines with a NUL, a DEL or a byte above
// ASCII go as raw data.
void tst_xLogReplay::route_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("msg");
    QTest::newRow("receive-road") << QByteArray("$GPRMC,1\r\n") << false << int(xMsg::Session_DataReceive);
    QTest::newRow("receive-road-latin1") << QByteArray("$ZZTXT,caf\xe9\r\n") << false << int(xMsg::Session_DataReceive);
    QTest::newRow("device-sentence") << QByteArray("$GPRMC,1\r\n") << true << int(xMsg::Send_NMEA0183_Data);
    QTest::newRow("device-empty-line") << QByteArray("\r\n") << true << int(xMsg::Send_NMEA0183_Data);
    // The tilde, 0x7E, is the last printable ASCII character. Together with the DEL row, 0x7F, it
    // pins the border between the two ways of sending.
    QTest::newRow("device-tilde-is-ascii") << QByteArray("$ZZ,~\r\n") << true << int(xMsg::Send_NMEA0183_Data);
    QTest::newRow("device-latin1-as-bytes") << QByteArray("$ZZTXT,caf\xe9\r\n") << true
                                            << int(xMsg::Session_DataTransmit_RawData);
    QTest::newRow("device-nul-as-bytes") << QByteArray("a\0b\r\n", 5) << true << int(xMsg::Session_DataTransmit_RawData);
    QTest::newRow("device-del-as-bytes") << QByteArray("a\x7f\r\n") << true << int(xMsg::Session_DataTransmit_RawData);
}

// Where a line goes, its bytes unchanged.
void tst_xLogReplay::route()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, connected);
    QFETCH(int, msg);
    const xLogReplay::xSend out = xLogReplay::route(bytes, connected);
    QCOMPARE(out.msg, msg);
    QCOMPARE(out.bytes, bytes);
}

// A line ends at LF, and bytes after the last LF count as one more line: "a\r\nb" has one LF and a
// rest, which makes 2.
void tst_xLogReplay::fileLineCount_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // written unless the name is a folder or missing
    QTest::addColumn<qint64>("lines");
    QTest::newRow("empty") << "empty.txt" << QByteArray() << qint64(0);
    QTest::newRow("one-line-with-lf") << "one.txt" << QByteArray("a\n") << qint64(1);
    QTest::newRow("last-line-without-lf") << "last.txt" << QByteArray("a\r\nb") << qint64(2);
    QTest::newRow("empty-lines") << "blank.txt" << QByteArray("\n\n\n") << qint64(3);
    QTest::newRow("lone-cr-is-no-line-end") << "cr.txt" << QByteArray("a\rb\n") << qint64(1);
    // Long enough to show a count that wrongly takes each piece read from the file for a line.
    QTest::newRow("long-line") << "long.txt" << QByteArray(200000, 'x') + "\n" << qint64(1);
    // A file that cannot be read gives -1, which keeps it apart from an empty one with 0 lines.
    QTest::newRow("missing") << "missing.txt" << QByteArray() << qint64(-1);
    QTest::newRow("folder") << "folder.d" << QByteArray() << qint64(-1);
}

void tst_xLogReplay::fileLineCount()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(qint64, lines);
    QDir(m_Dir.path()).mkpath(QStringLiteral("folder.d"));
    // These two names must not be written: one has to stay absent, and the other is a folder,
    // which cannot be opened for writing.
    if (name != "missing.txt" && name != "folder.d") {
        // The file object ends with this block, which closes it and flushes its buffer. Counting
        // while it was still open could miss bytes not yet written.
        QFile f(m_Dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(content), qint64(content.size()));
    }
    QCOMPARE(xLogReplay::fileLineCount(m_Dir.filePath(name)), lines);
}

void tst_xLogReplay::pace_data()
{
    QTest::addColumn<int>("linesPerTick");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("batch");
    QTest::newRow("receive-road-10") << 10 << false << 10;
    QTest::newRow("receive-road-1") << 1 << false << 1;
    // At least one line goes per tick; a batch of 0 would never move the replay forward.
    QTest::newRow("receive-road-0-sends-1") << 0 << false << 1;
    // With a device connected the setting does not count: 10 lines per tick still give a batch of
    // 1.
    QTest::newRow("device-one-at-a-time") << 10 << true << 1;
}

void tst_xLogReplay::pace()
{
    QFETCH(int, linesPerTick);
    QFETCH(bool, connected);
    QFETCH(int, batch);
    QCOMPARE(xLogReplay::batchSize(linesPerTick, connected), batch);
}

// A progress bar takes int values. Sizes up to INT_MAX are shown in bytes, larger ones in
// thousandths with 1000 as the maximum.
void tst_xLogReplay::progress_data()
{
    QTest::addColumn<qint64>("done");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("text");
    // A size of 0 must give 0/0 and not end in a division by zero.
    QTest::newRow("empty-log") << qint64(0) << qint64(0) << 0 << 0 << "0/0";
    QTest::newRow("bytes") << qint64(512) << qint64(85460) << 512 << 85460 << "512/85460";
    QTest::newRow("largest-in-bytes") << qint64(INT_MAX) << qint64(INT_MAX) << INT_MAX << INT_MAX
                                      << "2147483647/2147483647";
    // 2^31 is one more than INT_MAX, the first size shown per mille. One byte of it is 1 * 1000 /
    // 2^31, which rounds down to 0.
    QTest::newRow("2-gib-per-mille") << qint64(1) << (qint64(1) << 31) << 0 << 1000 << "0/1000";
    // 3 GiB of 6 GiB is 500 of 1000. Both numbers are shifted as qint64, since they do not fit in
    // an int.
    QTest::newRow("6-gib-half") << (qint64(3) << 30) << (qint64(6) << 30) << 500 << 1000 << "500/1000";
    QTest::newRow("6-gib-end") << (qint64(6) << 30) << (qint64(6) << 30) << 1000 << 1000 << "1000/1000";
    // 20 bytes done of 10 are held at 10, so the value never exceeds the maximum.
    QTest::newRow("past-the-size-clamped") << qint64(20) << qint64(10) << 10 << 10 << "10/10";
}

void tst_xLogReplay::progress()
{
    QFETCH(qint64, done);
    QFETCH(qint64, size);
    QFETCH(int, value);
    QFETCH(int, maximum);
    QFETCH(QString, text);
    const xLogReplay::xProgress p = xLogReplay::progress(done, size);
    QCOMPARE(p.value, value);
    QCOMPARE(p.maximum, maximum);
    QCOMPARE(xLogReplay::progressText(p), text);
}

// Runs the tests on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_xLogReplay)
#include "tst_xLogReplay.moc"
