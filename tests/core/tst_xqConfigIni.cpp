/*
 * Values from a config.ini in the working directory are read through xqConfigIni and checked for
 * form, fallback and silence in the log. The set-up moves the process into a temporary folder
 * before the first read, and the first test needs that folder to hold no file yet. Later tests
 * replace the file through writeConfig, which also pushes its time forward so that the next getter
 * sees the change. The table rows name a getter as text, and valueOf turns its result into text,
 * so one test body serves every value type.
 */
#include "core/xqConfigIni.h"
#include "core/xqSecretLine.h"
#include "core/xqSettings.h"
#include "support/xLogCapture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
// A missing value gets a text of its own, so it cannot be mistaken for an empty string.
QString shown(const std::optional<QString>& v)
{
    return v ? *v : QStringLiteral("<not configured>");
}

// Prints upper-case hex without leading zeros: 90 becomes 0x5A, and a configured 0 becomes 0x0,
// which stays distinct from a missing value.
template <typename N>
QString shownNumber(const std::optional<N>& v)
{
    return v ? QStringLiteral("0x") + QString::number(*v, 16).toUpper() : QStringLiteral("<not configured>");
}

// What a getter says, as text.
QString valueOf(const QString& getter)
{
    if (getter == QLatin1String("ResetGuard"))
        return shown(xqConfigIni::resetGuard());
    if (getter == QLatin1String("MidGuard"))
        return shown(xqConfigIni::midGuard());
    if (getter == QLatin1String("TpsGuard"))
        return shown(xqConfigIni::tpsGuard());
    if (getter == QLatin1String("ServiceNumber"))
        return shown(xqConfigIni::serviceNumber());
    if (getter == QLatin1String("PatchSerial"))
        return shown(xqConfigIni::patchSerial());
    // This getter and the next return a plain string, not an optional, because they fall back to a
    // built-in default.
    if (getter == QLatin1String("DevicePassword"))
        return xqConfigIni::devicePassword();
    if (getter == QLatin1String("EngineeringPassPhrase"))
        return xqConfigIni::engineeringPassPhrase();
    if (getter == QLatin1String("ScramblerXor"))
        return shownNumber(xqConfigIni::scramblerXor());
    if (getter == QLatin1String("ScramblerAdd"))
        return shownNumber(xqConfigIni::scramblerAdd());
    if (getter == QLatin1String("MarkerTag"))
        return shownNumber(xqConfigIni::markerTag());
    if (getter == QLatin1String("MergeMarker"))
        return shownNumber(xqConfigIni::mergeMarker());
    // The pair exists only when both halves do. It is printed in decimal, so 0xA5 with 23 reads
    // 165/23.
    if (getter == QLatin1String("Scrambler")) {
        const std::optional<xDFUScrambler> s = xqConfigIni::firmwareScrambler();
        return s ? QStringLiteral("%1/%2").arg(s->xorValue).arg(s->addValue) : QStringLiteral("<not configured>");
    }
    // Every name not matched above ends here, and all but Gatehouse select KvqZarn. A new getter
    // needs its own branch above, or its rows would test this preset.
    const auto preset = getter == QLatin1String("Gatehouse") ? xqConfigIni::Preset::Gatehouse
                                                              : xqConfigIni::Preset::KvqZarn;
    const std::optional<xqConfigIni::Server> server = xqConfigIni::connectionPreset(preset);
    return server ? QStringLiteral("%1:%2").arg(server->address).arg(server->port) : QStringLiteral("<not configured>");
}
} // namespace

// Qt Test runs the slots in the order they are declared, and the tests rely on it.
class tst_xqConfigIni : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    // Must stay the first test: the ones after it write config.ini, and this one checks that
    // reading alone does not create it.
    void nothingConfiguredAndNothingWritten();
    void values_data();
    void values();
    void valuesNeverReachTheLog();
    void placeholdersFilledFromTheFileReadNow();
    void wifiKeyMadeOnceAndKept();

private:
    void writeConfig(const QByteArray& text);

    // Created in initTestCase, where its validity can be checked. The folder is removed with this
    // object, after cleanupTestCase has left it.
    std::unique_ptr<QTemporaryDir> m_Dir;
    QString m_StartDir;
    // Seconds added to the file time, one more for each write. It is not reset between tests, so a
    // later write gets a later time than the one before.
    int m_Writes = 0;
};

void tst_xqConfigIni::initTestCase()
{
    // Before anything opens "./config.ini": the INI object binds to this folder.
    m_StartDir = QDir::currentPath();
    m_Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Dir->isValid());
    // A relative path now leads into the temporary folder, so the tests neither read nor change a
    // config.ini in the folder they were started from.
    QVERIFY(QDir::setCurrent(m_Dir->path()));
}

void tst_xqConfigIni::cleanupTestCase()
{
    QDir::setCurrent(m_StartDir);
}

// Replaces the whole file, so no key from an earlier row survives into the next one.
void tst_xqConfigIni::writeConfig(const QByteArray& text)
{
    QFile file(m_Dir->filePath(QStringLiteral("config.ini")));
    QVERIFY(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
    QCOMPARE(file.write(text), qint64(text.size()));
    QVERIFY(file.flush()); // before the time is set, or closing would set it again
    // A rewrite of the same size within one clock tick must still count as a change.
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(++m_Writes), QFileDevice::FileModificationTime));
}

void tst_xqConfigIni::nothingConfiguredAndNothingWritten()
{
    // The Wi-Fi key is left out on purpose: asking for it stores a new one, which would create the
    // file.
    for (const char* getter : {"ResetGuard", "MidGuard", "TpsGuard", "ServiceNumber", "PatchSerial", "ScramblerXor",
                               "ScramblerAdd", "MarkerTag", "MergeMarker", "Scrambler", "Gatehouse", "KvqZarn"})
        QCOMPARE(valueOf(QLatin1String(getter)), QStringLiteral("<not configured>"));
    // The two defaults differ only in the case of their first letter, so swapping them would be
    // caught here.
    QCOMPARE(xqConfigIni::devicePassword(), QStringLiteral("zarn&51946083"));
    QCOMPARE(xqConfigIni::engineeringPassPhrase(), QStringLiteral("Zarn&51946083"));
    // Forces pending writes out first. Without it, a default wrongly stored could still sit in
    // memory while the file seems absent.
    xqSettings::sync();
    QVERIFY(!QFile::exists(m_Dir->filePath(QStringLiteral("config.ini"))));
}

// Each row is a complete file, the getter to ask and the text expected from valueOf. A malformed
// value must look the same as a missing one.
void tst_xqConfigIni::values_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("getter");
    QTest::addColumn<QString>("expected");

    const QString none = QStringLiteral("<not configured>");
    QTest::newRow("reset-guard") << QByteArray("[Service]\nResetGuard=123456789\n") << "ResetGuard" << "123456789";
    // Exactly nine digits are required, so eight are refused, not padded.
    QTest::newRow("reset-guard-eight-digits") << QByteArray("[Service]\nResetGuard=12345678\n") << "ResetGuard"
                                              << none;
    QTest::newRow("reset-guard-letter") << QByteArray("[Service]\nResetGuard=12345678a\n") << "ResetGuard" << none;
    // Nine characters that a number parser would accept, but a sign is not a digit.
    QTest::newRow("reset-guard-sign") << QByteArray("[Service]\nResetGuard=+12345678\n") << "ResetGuard" << none;
    QTest::newRow("reset-guard-empty") << QByteArray("[Service]\nResetGuard=\n") << "ResetGuard" << none;
    // The right key with a good value, but under another section, does not count.
    QTest::newRow("reset-guard-other-section") << QByteArray("[Firmware]\nResetGuard=123456789\n") << "ResetGuard"
                                               << none;
    // The guard is kept as text. Read as a number it would come back as 1234 and lose its length.
    QTest::newRow("mid-guard-leading-zeros") << QByteArray("[Service]\nMidGuard=00001234\n") << "MidGuard"
                                             << "00001234";
    QTest::newRow("mid-guard-blanks-around") << QByteArray("[Service]\nMidGuard =  87654321  \n") << "MidGuard"
                                             << "87654321";
    QTest::newRow("mid-guard-quoted") << QByteArray("[Service]\nMidGuard=\"87654321\"\n") << "MidGuard" << "87654321";
    QTest::newRow("mid-guard-seven-digits") << QByteArray("[Service]\nMidGuard=1234567\n") << "MidGuard" << none;
    QTest::newRow("tps-guard") << QByteArray("[Service]\nTpsGuard=11223344\n") << "TpsGuard" << "11223344";
    // The comma spoils the whole value: neither 1122 nor the joined 11223344 may come out.
    QTest::newRow("tps-guard-unquoted-comma") << QByteArray("[Service]\nTpsGuard=1122,3344\n") << "TpsGuard" << none;
    QTest::newRow("service-number") << QByteArray("[Service]\nServiceNumber=55667788\n") << "ServiceNumber"
                                    << "55667788";
    QTest::newRow("service-number-nine-digits") << QByteArray("[Service]\nServiceNumber=556677889\n")
                                                << "ServiceNumber" << none;
    QTest::newRow("patch-serial") << QByteArray("[Service]\nPatchSerial=AB1234567\n") << "PatchSerial"
                                  << "AB1234567";
    // The length of nine is right, so it is the blank inside that gets this serial refused.
    QTest::newRow("patch-serial-blank-inside") << QByteArray("[Service]\nPatchSerial=AB12 4567\n") << "PatchSerial"
                                               << none;
    QTest::newRow("patch-serial-short") << QByteArray("[Service]\nPatchSerial=AB123456\n") << "PatchSerial" << none;

    QTest::newRow("device-password-set") << QByteArray("[Service]\nDevicePassword=dummy&1\n") << "DevicePassword"
                                         << "dummy&1";
    // An empty entry counts as not set, so the default applies and not an empty password.
    QTest::newRow("device-password-empty-default") << QByteArray("[Service]\nDevicePassword=\n") << "DevicePassword"
                                                   << "zarn&51946083";
    // Quotes keep the comma and the blank after it as part of the phrase.
    QTest::newRow("pass-phrase-quoted-comma") << QByteArray("[Service]\nEngineeringPassPhrase=\"a, b\"\n")
                                              << "EngineeringPassPhrase" << "a, b";
    // Without quotes the phrase is not cut down to "a": the default takes its place.
    QTest::newRow("pass-phrase-unquoted-comma-default") << QByteArray("[Service]\nEngineeringPassPhrase=a, b\n")
                                                        << "EngineeringPassPhrase" << "Zarn&51946083";

    QTest::newRow("xor-hex") << QByteArray("[Firmware]\nScramblerXor=0x5a\n") << "ScramblerXor" << "0x5A";
    QTest::newRow("xor-decimal") << QByteArray("[Firmware]\nScramblerXor=255\n") << "ScramblerXor" << "0xFF";
    // Zero is a configured value; a check that treats 0 as missing would fail here.
    QTest::newRow("xor-zero-is-a-value") << QByteArray("[Firmware]\nScramblerXor=0\n") << "ScramblerXor" << "0x0";
    // The value has to fit one byte. Cutting 256 down to eight bits would give 0, which the row
    // above accepts as real.
    QTest::newRow("xor-256") << QByteArray("[Firmware]\nScramblerXor=256\n") << "ScramblerXor" << none;
    QTest::newRow("xor-0x100") << QByteArray("[Firmware]\nScramblerXor=0x100\n") << "ScramblerXor" << none;
    QTest::newRow("xor-negative") << QByteArray("[Firmware]\nScramblerXor=-1\n") << "ScramblerXor" << none;
    // The prefix needs at least one digit after it; it must not be read as zero.
    QTest::newRow("add-prefix-only") << QByteArray("[Firmware]\nScramblerAdd=0x\n") << "ScramblerAdd" << none;
    QTest::newRow("add-trailing-letter") << QByteArray("[Firmware]\nScramblerAdd=12k\n") << "ScramblerAdd" << none;
    QTest::newRow("scrambler-both") << QByteArray("[Firmware]\nScramblerXor=0xA5\nScramblerAdd=23\n") << "Scrambler"
                                    << "165/23";
    // Half a scrambler is none: the missing part is not filled in with 0.
    QTest::newRow("scrambler-add-missing") << QByteArray("[Firmware]\nScramblerXor=0xA5\n") << "Scrambler" << none;
    QTest::newRow("marker-tag-32-bits") << QByteArray("[Firmware]\nMarkerTag=0xFFFFFFFF\n") << "MarkerTag"
                                        << "0xFFFFFFFF";
    // This is 2 to the power of 32, one more than the row above. Wrapped into 32 bits it would
    // read as 0.
    QTest::newRow("marker-tag-33-bits") << QByteArray("[Firmware]\nMarkerTag=4294967296\n") << "MarkerTag" << none;
    // The eight guard digits are taken as hex digits and form the upper 32 bits, with the tag in
    // the lower 32. Converted from decimal, 12345678 would give 0xBC614E instead.
    QTest::newRow("merge-marker") << QByteArray("[Service]\nMidGuard=12345678\n[Firmware]\nMarkerTag=0x5A524E31\n")
                                  << "MergeMarker" << "0x123456785A524E31";
    // The marker needs both sources, even though they stand in different sections. This row and
    // the next each leave one out.
    QTest::newRow("merge-marker-guard-missing") << QByteArray("[Firmware]\nMarkerTag=0x5A524E31\n") << "MergeMarker"
                                                << none;
    QTest::newRow("merge-marker-tag-missing") << QByteArray("[Service]\nMidGuard=12345678\n") << "MergeMarker" << none;

    QTest::newRow("gatehouse") << QByteArray("[Connection]\nGatehouseAddress=192.0.2.10\nGatehousePort=4001\n")
                               << "Gatehouse" << "192.0.2.10:4001";
    // Also the highest port allowed; 65536 is refused further down.
    QTest::newRow("kvq-zarn") << QByteArray("[Connection]\nKvqZarnAddress=198.51.100.7\nKvqZarnPort=65535\n")
                              << "KvqZarn" << "198.51.100.7:65535";
    // A complete pair for one server must not serve as a fallback for the other.
    QTest::newRow("preset-of-the-other-server") << QByteArray("[Connection]\nKvqZarnAddress=198.51.100.7\nKvqZarnPort=1\n")
                                                << "Gatehouse" << none;
    QTest::newRow("preset-port-missing") << QByteArray("[Connection]\nGatehouseAddress=192.0.2.10\n") << "Gatehouse"
                                         << none;
    QTest::newRow("preset-port-zero") << QByteArray("[Connection]\nGatehouseAddress=192.0.2.10\nGatehousePort=0\n")
                                      << "Gatehouse" << none;
    QTest::newRow("preset-port-too-big")
        << QByteArray("[Connection]\nGatehouseAddress=192.0.2.10\nGatehousePort=65536\n") << "Gatehouse" << none;
    // Some address parsers accept three parts and fill in the fourth. Here exactly four are
    // required.
    QTest::newRow("preset-three-parts") << QByteArray("[Connection]\nGatehouseAddress=192.0.2\nGatehousePort=4001\n")
                                        << "Gatehouse" << none;
    QTest::newRow("preset-part-over-255")
        << QByteArray("[Connection]\nGatehouseAddress=192.0.2.256\nGatehousePort=4001\n") << "Gatehouse" << none;
    // A name is refused, not looked up: a preset takes a numeric address only.
    QTest::newRow("preset-host-name")
        << QByteArray("[Connection]\nGatehouseAddress=ais.example\nGatehousePort=4001\n") << "Gatehouse" << none;
}

void tst_xqConfigIni::values()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, getter);
    QFETCH(QString, expected);

    // Written just before the getter runs, so each row also shows that a changed file is read
    // again within the same process.
    writeConfig(ini);
    QCOMPARE(valueOf(getter), expected);
}

// Mixes good and malformed values, since a warning about a bad value is the likeliest place for it
// to leak. Malformed are ResetGuard with its letter, TpsGuard with four digits, ScramblerAdd at
// 511, above one byte, and the port 77777, above 65535.
void tst_xqConfigIni::valuesNeverReachTheLog()
{
    writeConfig("[Service]\nResetGuard=98765432X\nMidGuard=24681357\nTpsGuard=1357\nServiceNumber=97531864\n"
                "PatchSerial=ZZ9999999\nDevicePassword=dummyPass\nEngineeringPassPhrase=dummyPhrase\n"
                "[Firmware]\nScramblerXor=0x3C\nScramblerAdd=0x1FF\nMarkerTag=0x13572468\n"
                "[Connection]\nGatehouseAddress=203.0.113.99\nGatehousePort=77777\n");
    QString log;
    {
        // Lives only in this block, around the getter calls. Its lines are copied out before it is
        // destroyed, because the checks below still need them.
        xLogCapture capture;
        // The results are dropped: only what the getters log matters here.
        for (const char* getter : {"ResetGuard", "MidGuard", "TpsGuard", "ServiceNumber", "PatchSerial",
                                   "DevicePassword", "EngineeringPassPhrase", "ScramblerXor", "ScramblerAdd",
                                   "MarkerTag", "MergeMarker", "Scrambler", "Gatehouse"})
            valueOf(QLatin1String(getter));
        log = capture.lines().join(QLatin1Char('\n'));
    }
    // The malformed keys are named...
    for (const char* key : {"ResetGuard", "TpsGuard", "ScramblerAdd", "GatehousePort"})
        QVERIFY2(log.contains(QLatin1String(key)), key);
    // ...but no value, well-formed or not, is ever shown.
    for (const char* value : {"98765432X", "24681357", "1357", "97531864", "ZZ9999999", "dummyPass", "dummyPhrase",
                              "0x3C", "0x1FF", "13572468", "203.0.113.99", "77777"})
        QVERIFY2(!log.contains(QLatin1String(value), Qt::CaseInsensitive), value);
}

// A kept text's placeholders are filled from the file as it reads when the
// text is sent: an edit counts, a missing value stops it by its key alone.
void tst_xqConfigIni::placeholdersFilledFromTheFileReadNow()
{
    // Only the bracketed field is replaced, by ServiceNumber. The rest of the row comes through
    // unchanged, the trailing comma included.
    const QString row = QStringLiteral("$PZRN,C,USER,999,6746,[masked],");
    writeConfig("[Service]\nServiceNumber=63524178\n");
    QCOMPARE(xqSecretLine::resolved(row), QString("$PZRN,C,USER,999,6746,63524178,"));
    writeConfig("[Service]\nServiceNumber=11223344\n");
    // The same row gives a new result with no reload call in between, so the earlier number was
    // not kept.
    QCOMPARE(xqSecretLine::resolved(row), QString("$PZRN,C,USER,999,6746,11223344,"));
    writeConfig("[Service]\nServiceNumber=1122334X\n"); // malformed: not configured
    QString reason;
    QVERIFY(!xqSecretLine::resolved(row, &reason));
    // The reason names the section and the key but not the malformed value, so it can be shown or
    // logged without giving that value away.
    QCOMPARE(reason, QString("[Service] ServiceNumber is not configured in config.ini: nothing was sent."));
}

void tst_xqConfigIni::wifiKeyMadeOnceAndKept()
{
    // A file with no [WiFi] section, so the first request has to make a key. The other entry is
    // there to see whether it survives the write.
    writeConfig("[Service]\nResetGuard=123456789\n");
    QString made;
    QString again;
    QString log;
    {
        xLogCapture capture;
        // The first call makes and stores the key, the second must find it. Both run under the
        // capture, so a log line about the making would be seen.
        made = xqConfigIni::wifiPassphraseKey();
        again = xqConfigIni::wifiPassphraseKey();
        log = capture.lines().join(QLatin1Char('\n'));
    }
    // 64 hex digits, which stand for 32 bytes.
    QCOMPARE(made.size(), 64);
    // fromHex skips characters that are not hex digits and toHex writes lower case, so the text
    // comes back unchanged only if it is lower-case hex throughout.
    QCOMPARE(QString::fromLatin1(QByteArray::fromHex(made.toLatin1()).toHex()), made);
    QCOMPARE(again, made);
    QVERIFY(!log.contains(made));
    // Stored beside the other values, which stay.
    QFile file(m_Dir->filePath(QStringLiteral("config.ini")));
    // There is no sync before this read, so the new key must be on disk by the time
    // wifiPassphraseKey returns.
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.contains("PassphraseKey=" + made.toLatin1()));
    // Storing the key rewrites the file, and a value from another section must still be readable
    // afterwards.
    QCOMPARE(valueOf(QStringLiteral("ResetGuard")), QStringLiteral("123456789"));

    // A key the installation sets is used as it stands; another installation
    // without one gets a key of its own.
    writeConfig("[WiFi]\nPassphraseKey=fleet key 7\n");
    // A key that is already set need not look like a made one: blanks, letters beyond f and
    // another length are all kept.
    QCOMPARE(xqConfigIni::wifiPassphraseKey(), QStringLiteral("fleet key 7"));
    writeConfig("[WiFi]\nPassphraseKey=fleet,key\n");
    // Unlike the pass phrase, a key with an unquoted comma is kept whole. Dropping it would put a
    // new key in place of the one the installation chose.
    QCOMPARE(xqConfigIni::wifiPassphraseKey(), QStringLiteral("fleet,key"));
    writeConfig("[Service]\nResetGuard=123456789\n");
    // The file has the same text as at the start of this test, yet the key must differ. So it is
    // neither a fixed value, nor derived from the file's text, nor left over in memory.
    QVERIFY(xqConfigIni::wifiPassphraseKey() != made);
}

// Builds a QCoreApplication and no GUI, so the tests also run on a machine without a display.
QTEST_GUILESS_MAIN(tst_xqConfigIni)
#include "tst_xqConfigIni.moc"
