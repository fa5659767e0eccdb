/*
 * Checks how settings held in static memory travel to and from settings.json in the working
 * directory. Building an xqSettings reads the file and the end of its life writes it; some tests
 * call the static read and save directly instead. Each test runs in a fresh temporary folder made
 * current, because the file is found through the working directory. The cases differ in what must
 * survive: memory when the file is missing, the bytes when they cannot be parsed, the file itself
 * when it cannot be opened.
 */
#include "core/xqSettings.h"

#include "core/xqSecretLine.h"

#include <QDir>
#include <QJsonArray>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {
// An unopenable file and an empty one both give an empty array, so a test that must tell them
// apart asks QFile::exists.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True when the whole text was taken; the file is closed on return, so a read that follows sees
// it.
bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QJsonObject object(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}
} // namespace

class tst_xqSettings : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void missingFileGivesEmptyObjectAndWritesIt();
    void roundTripThroughTheFile();
    void fileHoldsNoSecret();
    void unreadableContent_data();
    void unreadableContent();
    void secondBadFileDoesNotReplaceTheFirst();
    void missingFileKeepsWhatMemoryHolds();
    void fileIsLookedUpInTheWorkingDirectory();
    void failedWriteKeepsFileAndMemory();
    void fileThatCannotBeOpenedIsLeftAlone();

private:
    QString path(const QString& name) const { return m_Dir->filePath(name); }

    // Deletes the folder and its files on reset; path() relies on it and so works between init and
    // cleanup.
    std::unique_ptr<QTemporaryDir> m_Dir;
    QString m_StartDir;
};

// Runs before each test and each data row. The memory of xqSettings is static and outlives a test,
// so it is emptied here; otherwise entries of one test would show in the next.
void tst_xqSettings::init()
{
    m_StartDir = QDir::currentPath();
    m_Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Dir->isValid());
    QVERIFY(QDir::setCurrent(m_Dir->path()));
    xqSettings::setSettingJson(QJsonObject());
}

// Leaves the folder before deleting it: some systems refuse to remove a current directory, and the
// next init would otherwise record a folder that is gone.
void tst_xqSettings::cleanup()
{
    QDir::setCurrent(m_StartDir);
    m_Dir.reset();
}

void tst_xqSettings::missingFileGivesEmptyObjectAndWritesIt()
{
    {
        xqSettings store;
        QVERIFY(xqSettings::settingJson().isEmpty());
        QCOMPARE(xqSettings::filePath(), path("settings.json"));
    }
    QCOMPARE(readAll(path("settings.json")), QByteArray("{\n}\n"));
}

void tst_xqSettings::roundTripThroughTheFile()
{
    {
        xqSettings store;
        // Changes memory alone; the file gets the entry when store ends with this scope.
        xqSettings::setEntry(QStringLiteral("qwCmd_TestCmd"), object(R"({"cmd": "$PZRN,Q,CFG,108,,,", "n": 3})"));
    }
    QCOMPARE(readAll(path("settings.json")),
             QByteArray("{\n    \"qwCmd_TestCmd\": {\n        \"cmd\": \"$PZRN,Q,CFG,108,,,\",\n        \"n\": 3\n    }\n}\n"));
    // Memory still holds the entry, so it is emptied first: the 3 below can then come from the
    // file alone.
    xqSettings::setSettingJson(QJsonObject());
    xqSettings store;
    QCOMPARE(xqSettings::settingJson().value("qwCmd_TestCmd").toObject().value("n").toInt(), 3);
}

// Whatever a page keeps, texts reach the file masked (at any depth); memory
// keeps what the page put there.
void tst_xqSettings::fileHoldsNoSecret()
{
    const QJsonObject page = object(R"({"rows": ["$AICEK,1,1,,U,ABCD,C*11", "$PZRN,C,MID,-24681357,"],
                                        "deep": {"line": "AT+PSK=0,s3cret"}, "n": 3})");
    {
        xqSettings store;
        xqSettings::setEntry(QStringLiteral("somePage"), page);
    }
    const QByteArray file = readAll(path("settings.json"));
    for (const char* secret : {"ABCD", "24681357", "s3cret"})
        QVERIFY2(!file.contains(secret), secret);
    const QJsonObject saved = QJsonDocument::fromJson(file).object().value("somePage").toObject();
    // The checksum goes with the field, *11 becoming *--, since the masked sentence no longer fits
    // it.
    QCOMPARE(saved.value("rows").toArray().at(0).toString(), QStringLiteral("$AICEK,1,1,,U,[masked],C*--"));
    QCOMPARE(saved.value("rows").toArray().at(1).toString(), QStringLiteral("$PZRN,C,MID,[masked],"));
    QCOMPARE(saved.value("deep").toObject().value("line").toString(), QStringLiteral("AT+PSK=0,[masked]"));
    QCOMPARE(saved.value("n").toInt(), 3);
    QCOMPARE(xqSettings::settingJson().value("somePage").toObject(), page);
}

// expected is what memory holds after the read and the file after the next write; keptAside tells
// whether the old bytes must turn up in settings.json.bad.
void tst_xqSettings::unreadableContent_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QJsonObject>("expected");
    QTest::addColumn<bool>("keptAside");
    QTest::newRow("not-json") << QByteArray("hello") << QJsonObject() << true;
    QTest::newRow("array-at-top") << QByteArray("[1, 2]") << QJsonObject() << true;
    QTest::newRow("truncated-write") << QByteArray(R"({"qwCmd_TestCmd": {"cmd": "$AIAIQ,V)") << QJsonObject() << true;
    // The size is given because a plain char pointer would stop at the first NUL: 8 bytes of
    // object, 3 NULs and 7 of garbage make 18. The object is complete before the first NUL, so the
    // tail is dropped and nothing is set aside.
    QTest::newRow("nul-ends-a-valid-text") << QByteArray(R"({"a": 1})" "\0\0\0garbage", 18)
                                           << object(R"({"a": 1})") << false;
    // Here the NUL falls before the object closes: 6 + 1 + 2 bytes. The literals stay apart
    // because \0 followed by 1 in one literal would be read as the single octal escape \01.
    QTest::newRow("nul-inside-the-object") << QByteArray(R"({"a": )" "\0" R"(1})", 9) << QJsonObject() << true;
    QTest::newRow("empty-file-nothing-to-keep") << QByteArray() << QJsonObject() << false;
    QTest::newRow("only-nuls-kept-aside") << QByteArray(4, '\0') << QJsonObject() << true;
    QTest::newRow("invalid-utf8-kept-aside") << QByteArray("{\"qwCmd\": \"caf\xe9\"}") << QJsonObject() << true;
    // E2 82 opens a three-byte sequence whose last byte is absent.
    QTest::newRow("truncated-utf8-sequence") << QByteArray("{\"a\": \"\xe2\x82\"}") << QJsonObject() << true;
    // The literal is split after \xb8 because b and e are hex digits and would be taken into the
    // escape.
    QTest::newRow("valid-utf8-read") << QByteArray("{\"name\": \"K\xc3\xb8" "benhavn\"}")
                                     << object("{\"name\": \"K\xc3\xb8" "benhavn\"}") << false;
}

void tst_xqSettings::unreadableContent()
{
    QFETCH(QByteArray, content);
    QFETCH(QJsonObject, expected);
    QFETCH(bool, keptAside);
    QVERIFY(writeAll(path("settings.json"), content));
    // A file that is there but unreadable must wipe this entry, unlike a missing file, which
    // leaves memory as it was.
    xqSettings::setEntry(QStringLiteral("stale"), 1);
    {
        xqSettings store;
        QCOMPARE(xqSettings::settingJson(), expected);
        QCOMPARE(QFile::exists(path("settings.json.bad")), keptAside);
        if (keptAside)
            QCOMPARE(readAll(path("settings.json.bad")), content);
    }
    // With the store gone the file has been rewritten from memory, so unusable content gives way
    // to an empty object.
    QCOMPARE(QJsonDocument::fromJson(readAll(path("settings.json"))).object(), expected);
}

void tst_xqSettings::secondBadFileDoesNotReplaceTheFirst()
{
    QVERIFY(writeAll(path("settings.json"), "first"));
    xqSettings::readFromFile();
    QVERIFY(writeAll(path("settings.json"), "second"));
    xqSettings::readFromFile();
    QCOMPARE(readAll(path("settings.json.bad")), QByteArray("first"));
    QCOMPARE(readAll(path("settings.json.bad1")), QByteArray("second"));
}

void tst_xqSettings::missingFileKeepsWhatMemoryHolds()
{
    xqSettings::setEntry(QStringLiteral("qwGnssStatus"), 5);
    xqSettings::readFromFile();
    QCOMPARE(xqSettings::settingJson().value("qwGnssStatus").toInt(), 5);
}

void tst_xqSettings::fileIsLookedUpInTheWorkingDirectory()
{
    QVERIFY(writeAll(path("settings.json"), R"({"where": "top"})"));
    QVERIFY(QDir(m_Dir->path()).mkdir("sub"));
    QVERIFY(writeAll(path("sub/settings.json"), R"({"where": "sub"})"));
    // init made the upper folder current; both the read and filePath() must follow this later
    // switch, so the path cannot be fixed once at the start.
    QVERIFY(QDir::setCurrent(path("sub")));
    xqSettings::readFromFile();
    QCOMPARE(xqSettings::settingJson().value("where").toString(), QStringLiteral("sub"));
    QCOMPARE(xqSettings::filePath(), path("sub/settings.json"));
}

// A folder in place of the file: nothing can be read or written there.
void tst_xqSettings::failedWriteKeepsFileAndMemory()
{
    QVERIFY(QDir(m_Dir->path()).mkdir("settings.json"));
    xqSettings::setEntry(QStringLiteral("kept"), true);
    // Must neither clear memory nor move the folder aside as if it were a bad file.
    xqSettings::readFromFile();
    QVERIFY(!xqSettings::saveToFile());
    QVERIFY(QFileInfo(path("settings.json")).isDir());
    QVERIFY(!QFile::exists(path("settings.json.bad")));
    QCOMPARE(xqSettings::settingJson().value("kept").toBool(), true);
}

// A good file that cannot be opened (here: no file descriptor left, which
// also fails for root) is neither moved aside nor overwritten: the run starts
// from the defaults and says why.
void tst_xqSettings::fileThatCannotBeOpenedIsLeftAlone()
{
#ifdef Q_OS_UNIX
    const QByteArray content = "{\n    \"qwGnssStatus\": 5\n}\n";
    QVERIFY(writeAll(path("settings.json"), content));
    xqSettings::setEntry(QStringLiteral("stale"), 1);
    {
        rlimit saved{};
        QVERIFY(getrlimit(RLIMIT_NOFILE, &saved) == 0);
        // open returns the lowest free descriptor. If that is 5, then 0 to 4 are taken, and a
        // limit of 5 allows numbers up to 4, so the next open has none to get.
        const int lowestFree = ::open("/dev/null", O_RDONLY);
        QVERIFY(lowestFree >= 0);
        ::close(lowestFree);
        rlimit none = saved;
        // The hard limit stays as it was, so the soft one can be raised back without privileges.
        none.rlim_cur = rlim_t(lowestFree);
        QVERIFY(setrlimit(RLIMIT_NOFILE, &none) == 0);
        xqSettings::readFromFile();
        QVERIFY(setrlimit(RLIMIT_NOFILE, &saved) == 0);
    }
    QVERIFY(xqSettings::settingJson().isEmpty());
    QVERIFY(xqSettings::readProblem().contains(QStringLiteral("cannot be read")));
    QVERIFY(!QFile::exists(path("settings.json.bad")));
    xqSettings::setEntry(QStringLiteral("changed"), true);
    // Saving is refused after a read that could not open the file; otherwise the nearly empty
    // memory would overwrite good settings. The successful read below lifts this.
    QVERIFY(!xqSettings::saveToFile());
    QCOMPARE(readAll(path("settings.json")), content);

    // Readable again at the next start: read as usual, saved as usual.
    xqSettings::readFromFile();
    QVERIFY(xqSettings::readProblem().isEmpty());
    QCOMPARE(xqSettings::settingJson().value("qwGnssStatus").toInt(), 5);
    QVERIFY(xqSettings::saveToFile());
#else
    QSKIP("needs a way to make an existing file fail to open");
#endif
}

QTEST_GUILESS_MAIN(tst_xqSettings)
#include "tst_xqSettings.moc"
