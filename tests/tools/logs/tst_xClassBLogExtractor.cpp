/*
 * Tests the extractor that lists a log folder, reads one log into stations by MMSI, and shows and
 * saves a station's lines. Most tests point a fresh extractor at a temporary folder, open an entry
 * by name and compare the stations, the paths or the bytes on disk. The folder is rebuilt before
 * each run, so a test may delete or overwrite its files. The text, position and saved-bytes tests
 * call static functions and need no log. Debug messages are part of what is checked: an expected
 * one is announced before the call that prints it.
 */
#include "tools/logs/xClassBLogExtractor.h"

#include "tstAisLines.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tstAisLines;

namespace {

// Positions count ten-thousandths of a minute, 600000 to the degree: 26 * 600000 = 15600000.
constexpr int Lat = 15600000; // 26 degrees N
constexpr int Lon = 73200000; // 122 degrees E

// A failed check in here returns only from this helper; the calling test is marked failed but runs
// on.
void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), qint64(bytes.size()));
}

// The marker text keeps a file that can't be opened from passing as an empty one.
QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Keeps the log's own station order, so the comparisons also fix that order and show any duplicate
// station.
QList<quint32> mmsis(const xClassBLog& log)
{
    QList<quint32> out;
    for (size_t i = 0; i < log.stationCount(); ++i)
        out << log.station(i).m_MMSI;
    return out;
}

} // namespace

// A log folder: a subfolder, a hidden file and two logs.
class tst_xClassBLogExtractor : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void listing();
    void missingFolder();
    void openingLogs();
    void clickedFolderAndVanishedEntry();
    void stationLinesAndOutputPath();
    void bytesAsText_data();
    void bytesAsText();
    void positionTexts_data();
    void positionTexts();
    void save_data();
    void save();
    void savedBytes_data();
    void savedBytes();
    void saveRefusesTheLogRead();

private:
    // Replacing the pointer deletes the previous folder with whatever a test left in it.
    QScopedPointer<QTemporaryDir> m_Dir;
    // The exact text of a.log, kept so that a test can prove the file was left untouched.
    QString m_LogA;
};

// QtTest calls this before each test function, and again for each data row, so rows can't affect
// one another.
void tst_xClassBLogExtractor::init()
{
    m_Dir.reset(new QTemporaryDir);
    QVERIFY(m_Dir->isValid());
    const QDir dir(m_Dir->path());
    QVERIFY(dir.mkdir("sub"));
    // A valid message in a hidden file: were the file listed, it would show up as a further name.
    write(dir.filePath(".hidden"), vdm(msg18(999, Lat, Lon)).toLatin1());
    // The mix is deliberate: a line that is no message, one with blanks at both ends, and an MMSI
    // of 0 between the lines of the one real station. The lines are joined with CRLF and the last
    // has no line end.
    m_LogA = QStringList{"# a log", "  " + vdm(msg24A(1234567, "ALPHA"), 2) + "  ", vdm(msg18(1234567, Lat, Lon)),
                         vdm(msg18(0, Lat, Lon)), vdm(msg24B(1234567, 37))}
                 .join("\r\n");
    write(dir.filePath("a.log"), m_LogA.toLatin1());
    // Another station, south and west, so that a mix-up with a.log shows in both the MMSI and the
    // sign of the position.
    write(dir.filePath("b.log"), (vdm(msg18(222222222, -Lat, -Lon)) + "\n").toLatin1());
}

void tst_xClassBLogExtractor::listing()
{
    xClassBLogExtractor x;
    QVERIFY(x.changeFolder(m_Dir->path()));
    QStringList names = x.fileNames();
    // Sorted here, so the test does not depend on the order in which the folder is listed.
    names.sort();
    QCOMPARE(names, (QStringList{"a.log", "b.log", "sub"}));
    QCOMPARE(x.folder(), m_Dir->path());
}

void tst_xClassBLogExtractor::missingFolder()
{
    xClassBLogExtractor x;
    QVERIFY(x.changeFolder(m_Dir->path()));
    QCOMPARE(x.openEntry("a.log"), xClassBLogExtractor::Open::Opened);
    const QString gone = m_Dir->filePath("gone");
    // The text must match the printed message to the letter, spelling included; an announced
    // message that never comes fails the test.
    QTest::ignoreMessage(QtDebugMsg, qPrintable("folder does not exits. " + gone));
    QVERIFY(!x.changeFolder(gone));
    // A failed change of folder does not fall back to the old one: names, stations and source path
    // are all emptied, though a.log had been open.
    QVERIFY(x.fileNames().isEmpty());
    QCOMPARE(x.log().stationCount(), size_t(0));
    QVERIFY(x.sourcePath().isEmpty());
}

void tst_xClassBLogExtractor::openingLogs()
{
    xClassBLogExtractor x;
    x.changeFolder(m_Dir->path());
    const QString pathA = xClassBLogExtractor::entryPath(m_Dir->path(), "a.log");
    QTest::ignoreMessage(QtDebugMsg, qPrintable("file path: " + pathA));
    QTest::ignoreMessage(QtDebugMsg, "file does exits.");
    QCOMPARE(x.openEntry("a.log"), xClassBLogExtractor::Open::Opened);
    QCOMPARE(x.sourcePath(), pathA);
    QCOMPARE(mmsis(x.log()), QList<quint32>{1234567});
    QCOMPARE(x.log().station(0).m_Lines.size(), size_t(3)); // 24A, 18, 24B; MMSI 0 skipped

    // The second file replaces the stations of the first.
    QCOMPARE(x.openEntry("b.log"), xClassBLogExtractor::Open::Opened);
    QCOMPARE(mmsis(x.log()), QList<quint32>{222222222});
    QCOMPARE(x.log().station(0).m_Latitude, -Lat);
}

void tst_xClassBLogExtractor::clickedFolderAndVanishedEntry()
{
    xClassBLogExtractor x;
    x.changeFolder(m_Dir->path());
    QCOMPARE(x.openEntry("a.log"), xClassBLogExtractor::Open::Opened);

    // A subfolder is listed like a file, but opening it fails, and the stations read before must
    // survive that.
    const QString sub = xClassBLogExtractor::entryPath(m_Dir->path(), "sub");
    QTest::ignoreMessage(QtDebugMsg, qPrintable("file open error. " + sub));
    QCOMPARE(x.openEntry("sub"), xClassBLogExtractor::Open::OpenError);
    QCOMPARE(mmsis(x.log()), QList<quint32>{1234567});

    // Removed after the folder was listed, so the extractor still knows the name when it is asked
    // to open it.
    QVERIFY(QFile::remove(m_Dir->filePath("b.log")));
    QTest::ignoreMessage(QtDebugMsg, "file does not exits.");
    QCOMPARE(x.openEntry("b.log"), xClassBLogExtractor::Open::Missing);
    QCOMPARE(mmsis(x.log()), QList<quint32>{1234567});
    // The source path must go on naming the log whose stations are held, not the entry that
    // failed.
    QCOMPARE(x.sourcePath(), xClassBLogExtractor::entryPath(m_Dir->path(), "a.log"));
}

// A byte that is not part of valid UTF-8 becomes the single character 0xDC00 plus the byte, so
// 0xF8 gives 0xDCF8. Valid UTF-8 never yields such a lone low surrogate, which is what makes the
// way back unambiguous.
void tst_xClassBLogExtractor::bytesAsText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("ascii") << QByteArray("!AIVDM,1,1") << QString("!AIVDM,1,1");
    QTest::newRow("utf8-letters") << QByteArray("Bod\xC3\xB8 \xE6\xB8\xAF") << QString::fromUtf8("Bod\xC3\xB8 \xE6\xB8\xAF");
    // The first character is itself a surrogate pair in a QString; its low half must not be taken
    // for an escaped byte.
    QTest::newRow("outside-the-bmp-then-a-stray-byte")
        << QByteArray("\xF0\x9F\x9A\xA2\x80") << QString::fromUtf8("\xF0\x9F\x9A\xA2") + QChar(0xDC80);
    QTest::newRow("latin1-letter") << QByteArray("Bod\xF8 harbour") << QString("Bod") + QChar(0xDCF8) + " harbour";
    QTest::newRow("overlong-form") << QByteArray("\xC0\x80") << QString(QChar(0xDCC0)) + QChar(0xDC80);
    // These bytes would decode to the surrogate 0xD800. They have to be escaped one by one, or
    // text from real bytes could look like an escape.
    QTest::newRow("surrogate-encoded") << QByteArray("\xED\xA0\x80")
                                       << QString(QChar(0xDCED)) + QChar(0xDCA0) + QChar(0xDC80);
    QTest::newRow("cut-short-at-the-end") << QByteArray("a\xE2\x82") << QString("a") + QChar(0xDCE2) + QChar(0xDC82);
}

// A log's bytes shown as text and written back are the same bytes, whatever
// they are.
void tst_xClassBLogExtractor::bytesAsText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    const QString shown = xClassBLogExtractor::textOf(std::string_view(bytes.constData(), size_t(bytes.size())));
    QCOMPARE(shown, text);
    QCOMPARE(xClassBLogExtractor::bytesOf(shown), bytes);
}

void tst_xClassBLogExtractor::stationLinesAndOutputPath()
{
    xClassBLogExtractor x;
    x.changeFolder(m_Dir->path());
    x.openEntry("a.log");
    // As the log holds them, blanks at the ends included.
    QCOMPARE(x.stationLines(1234567), (QStringList{"  " + vdm(msg24A(1234567, "ALPHA"), 2) + "  ",
                                                   vdm(msg18(1234567, Lat, Lon)), vdm(msg24B(1234567, 37))}));
    QVERIFY(x.stationLines(7654321).isEmpty());
    // Seven digits stay seven: no leading zeros in the file name.
    QCOMPARE(x.outputPath(1234567), QDir::toNativeSeparators(m_Dir->path() + "/1234567_Filter.txt"));
}

void tst_xClassBLogExtractor::positionTexts_data()
{
    QTest::addColumn<bool>("has");
    QTest::addColumn<int>("lat");
    QTest::addColumn<int>("lon");
    QTest::addColumn<QString>("latText");
    QTest::addColumn<QString>("lonText");

    QTest::newRow("north-east") << true << Lat << Lon << QString::fromUtf8("26°00.0000' N")
                                << QString::fromUtf8("122°00.0000' E");
    // 12345 ten-thousandths are 1.2345 minutes, and the sign only picks the letter. The
    // longitude's single unit checks that leading zeros are kept in the fraction.
    QTest::newRow("south-west-fractions") << true << -(Lat + 12345) << -(Lon + 1) << QString::fromUtf8("26°01.2345' S")
                                          << QString::fromUtf8("122°00.0001' W");
    // 91 and 181 degrees, beyond any real position; with the flag false both texts stay empty.
    QTest::newRow("none-yet") << false << 54600000 << 108600000 << QString() << QString();
}

void tst_xClassBLogExtractor::positionTexts()
{
    QFETCH(bool, has);
    QFETCH(int, lat);
    QFETCH(int, lon);
    QFETCH(QString, latText);
    QFETCH(QString, lonText);
    xClassBStation s;
    s.m_HasPosition = has;
    s.m_Latitude = lat;
    s.m_Longitude = lon;
    QCOMPARE(xClassBLogExtractor::latitudeText(s), latText);
    QCOMPARE(xClassBLogExtractor::longitudeText(s), lonText);
}

void tst_xClassBLogExtractor::save_data()
{
    QTest::addColumn<QString>("target"); // below the folder; "@dir" the folder itself
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QString>("diagnostic");

    const int saved = int(xClassBLogExtractor::Save::Saved);
    const int openError = int(xClassBLogExtractor::Save::OpenError);
    QTest::newRow("new-file-crlf-no-end") << "1234567_Filter.txt" << "one\ntwo" << saved << QByteArray("one\r\ntwo")
                                          << QString();
    // The line that already ends in CRLF must not get a second CR, while the bare LF gains one.
    // The target may be overwritten because the open log is a.log.
    QTest::newRow("existing-file-replaced") << "b.log" << QString::fromUtf8("ä\r\nb\n") << saved
                                            << QByteArray("\xc3\xa4\r\nb\r\n") << QString();
    // The test appends the target's path to this text; an empty diagnostic means no message is
    // announced.
    QTest::newRow("folder-refused") << "@dir" << "x" << openError << QByteArray() << "file open error. ";
    QTest::newRow("missing-folder") << "nowhere/x.txt" << "x" << openError << QByteArray() << "file open error. ";
}

void tst_xClassBLogExtractor::save()
{
    QFETCH(QString, target);
    QFETCH(QString, text);
    QFETCH(int, result);
    QFETCH(QByteArray, written);
    QFETCH(QString, diagnostic);
    xClassBLogExtractor x;
    x.changeFolder(m_Dir->path());
    x.openEntry("a.log");
    const QString path = target == "@dir" ? m_Dir->path() : m_Dir->filePath(target);
    if (!diagnostic.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, qPrintable(diagnostic + path));
    QCOMPARE(int(x.saveLog(text, path)), result);
    if (result == int(xClassBLogExtractor::Save::Saved))
        QCOMPARE(read(path), written);
}

// Save Log writes the log's own bytes for every line the view still shows
// as it was filled, whatever the line holds; a line typed or edited is its
// text. "@k" in the view stands for the log's line k as the view shows it.
void tst_xClassBLogExtractor::savedBytes_data()
{
    QTest::addColumn<QByteArrayList>("station");
    QTest::addColumn<QStringList>("view");
    QTest::addColumn<QByteArray>("written");

    // Each line holds something a text view or a decoder could change: a tab, outer and double
    // blanks, a bare CR, a zero byte, a stray byte beside a valid no-break space, and a DEL. The
    // explicit length of 3 keeps the literal from ending at its zero byte.
    const QByteArrayList odd{"!AIVDM,1,1,,A,x,0*00\t", "  !AIVDM,1,1,,B,y  z,0*00  ", "a\rb", QByteArray("n\0l", 3),
                             "Bod\xF8 \xC2\xA0nbsp", "del\x7F"};
    QStringList asShown;
    for (int i = 0; i < odd.size(); ++i)
        asShown << QStringLiteral("@%1").arg(i);
    QTest::newRow("unedited-every-byte") << odd << asShown << odd.join("\r\n");
    QTest::newRow("line-deleted-one-added") << odd << QStringList{"@0", "typed  by\thand", "@2"}
                                            << QByteArray("!AIVDM,1,1,,A,x,0*00\t\r\ntyped  by\thand\r\na\rb");
    QTest::newRow("line-edited") << odd.mid(0, 2) << QStringList{"@0", "edited"}
                                 << QByteArray("!AIVDM,1,1,,A,x,0*00\t\r\nedited");
    QTest::newRow("nothing-from-a-log") << QByteArrayList{} << QStringList{"one", "two"} << QByteArray("one\r\ntwo");
}

void tst_xClassBLogExtractor::savedBytes()
{
    QFETCH(QByteArrayList, station);
    QFETCH(QStringList, view);
    QFETCH(QByteArray, written);
    // Swaps each "@k" for the form shownLine gives line k, so the rows need not spell out how odd
    // bytes are displayed.
    for (QString& line : view) {
        if (!line.startsWith('@'))
            continue;
        const QByteArray& bytes = station.at(line.mid(1).toInt());
        line = xClassBLogExtractor::shownLine(std::string_view(bytes.constData(), size_t(bytes.size())));
        // One line in a view, whatever it holds.
        QVERIFY(!line.contains('\r') && !line.contains('\n') && !line.contains(QChar(0)));
    }
    QCOMPARE(xClassBLogExtractor::savedBytes(view, station), written);
}

// The path goes through "sub", which init made, so it differs as text yet resolves to the open
// log. Comparing plain strings would let the save overwrite its own source.
void tst_xClassBLogExtractor::saveRefusesTheLogRead()
{
    xClassBLogExtractor x;
    x.changeFolder(m_Dir->path());
    x.openEntry("a.log");
    // Named differently, the same file: refused, left as it was.
    const QString sameFile = m_Dir->path() + "/sub/../a.log";
    QTest::ignoreMessage(QtDebugMsg, qPrintable("file save refused, it is the log being read. " + sameFile));
    QCOMPARE(x.saveLog("lost", sameFile), xClassBLogExtractor::Save::RefusedSource);
    QCOMPARE(read(m_Dir->filePath("a.log")), m_LogA.toLatin1());

    // A write that fails is reported.
    if (!QFileInfo::exists("/dev/full"))
        QSKIP("no /dev/full here");
    // This Linux device opens normally but refuses the data for lack of space, which tells a write
    // error from an open error.
    QTest::ignoreMessage(QtDebugMsg, "file write error. /dev/full");
    QCOMPARE(x.saveLog("x", "/dev/full"), xClassBLogExtractor::Save::WriteError);
}

// No widget is used here, so a core application is enough and the test runs without a display.
QTEST_GUILESS_MAIN(tst_xClassBLogExtractor)
#include "tst_xClassBLogExtractor.moc"
