// The text-log export: the proposed name (the device's identifier made safe
// for a file name) and the bytes written to the chosen file, and the
// results that decide between "Export complete" and a warning.

#include "core/xLinkEnd.h"
#include "pages/traffic/xTextLogExport.h"

#include "device/xData_NmeaCommon.h"

#include "tstLogDir.h"

#include <QtTest>

namespace {

// Fixed moment behind each expected stamp: 5 March 2026, 07:15:02 becomes 20260305_071502, with
// month, day and hour padded to two digits.
const QDateTime kNow(QDate(2026, 3, 5), QTime(7, 15, 2));

} // namespace

class tst_xTextLogExport : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each test function and each data row, so an identifier set through updateByVER
    // cannot reach a later check that expects an empty middle part.
    void cleanup() { xLinkEnd::forgetUnit(); }
    void defaultName_data();
    void defaultName();
    void defaultNameFromTheConnectedDevice();
    void write_data();
    void write();
};

void tst_xTextLogExport::defaultName_data()
{
    QTest::addColumn<QByteArray>("identifier");
    QTest::addColumn<QString>("name");
    QTest::newRow("identifier") << QByteArray("412345678") << "Log_412345678_20260305_071502.txt";
    // Exactly nine zeros stand for no identifier. Both separators stay, hence the double
    // underscore; ten zeros, two rows below, are kept as text.
    QTest::newRow("none-yet") << QByteArray("000000000") << "Log__20260305_071502.txt";
    QTest::newRow("empty") << QByteArray("") << "Log__20260305_071502.txt";
    QTest::newRow("more-zeros-is-an-identifier") << QByteArray("0000000000") << "Log_0000000000_20260305_071502.txt";
    QTest::newRow("path-separators") << QByteArray("a/b\\c") << "Log_a_b_c_20260305_071502.txt";
    // The six characters before x each come out as an underscore. With the separator after Log
    // that makes seven in a row, and no path step is left in the name.
    QTest::newRow("parent-folder") << QByteArray("../../x") << "Log_______x_20260305_071502.txt";
    QTest::newRow("single-dots-kept") << QByteArray("v1.2") << "Log_v1.2_20260305_071502.txt";
    // The literal is split because a hex escape takes as many hex digits as follow: unsplit, \x01c
    // would be read as one character.
    QTest::newRow("control-characters") << QByteArray("a\tb\x01" "c\x7F") << "Log_a_b_c__20260305_071502.txt";
    // Seven replaced characters between two separators give nine underscores.
    QTest::newRow("reserved-characters") << QByteArray("<>:\"|?*") << "Log_________20260305_071502.txt";
    QTest::newRow("non-ascii-kept") << QByteArray("\xC3\xA9t\xC3\xA9") << QString::fromUtf8("Log_\xC3\xA9t\xC3\xA9_20260305_071502.txt");
}

void tst_xTextLogExport::defaultName()
{
    QFETCH(QByteArray, identifier);
    QFETCH(QString, name);
    QCOMPARE(xTextLogExport::defaultName("Log", identifier.toStdString(), kNow), name);
}

// Before any VER reply the middle part is empty; after one it is the
// device's unique identifier.
void tst_xTextLogExport::defaultNameFromTheConnectedDevice()
{
    const xTextLogExport exporter([] { return kNow; });
    QCOMPARE(exporter.defaultName("Setting"), QStringLiteral("Setting__20260305_071502.txt"));
    // The name takes the field 412345678, not the SN-7 after it. This call must follow the first
    // comparison, which needs the state before any VER.
    xData_NmeaCommon::updateByVER({"$AIVER", "1", "1", "AI", "ZRN", "412345678", "SN-7", "K765", "5.2.3", "C", "0"});
    QCOMPARE(exporter.defaultName("Setting"), QStringLiteral("Setting_412345678_20260305_071502.txt"));
}

void tst_xTextLogExport::write_data()
{
    QTest::addColumn<QString>("target"); // below the temporary root, or an absolute path; empty: cancelled
    // A null array and an empty one differ here: an empty, non-null value would create an empty
    // file first.
    QTest::addColumn<QByteArray>("existing"); // null: no file before
    QTest::addColumn<QStringList>("texts"); // one export each
    QTest::addColumn<int>("result"); // of the last export
    QTest::addColumn<QByteArray>("content");

    // Expected before the text in every successful export. It ends its lines with \r\n, while the
    // log text keeps its own line ends, as "a\nb" shows.
    const QByteArray header = "\r\nExport record 20260305_071502\r\n\r\n";
    QTest::newRow("new-file") << "export.txt" << QByteArray() << QStringList{"a\nb"} << int(xLogFileWriter::Ok)
                              << header + "a\nb";
    // The save dialog asked before it offered the file: an export replaces it.
    QTest::newRow("second-export-replaces-the-first")
        << "export.txt" << QByteArray() << QStringList{"first", QString::fromUtf8("zw\xC3\xB6lf")}
        << int(xLogFileWriter::Ok) << header + "zw\xC3\xB6lf";
    QTest::newRow("existing-file-replaced") << "export.txt" << QByteArray("older") << QStringList{"new"}
                                            << int(xLogFileWriter::Ok) << header + "new";
    QTest::newRow("empty-log") << "export.txt" << QByteArray() << QStringList{""} << int(xLogFileWriter::Ok)
                               << header;
    QTest::newRow("cancelled-dialog") << "" << QByteArray() << QStringList{"x"} << int(xLogFileWriter::OpenFailed)
                                      << QByteArray();
    // plain.txt is a regular file, so no path below it can be opened.
    QTest::newRow("folder-under-a-regular-file") << "plain.txt/export.txt" << QByteArray() << QStringList{"x"}
                                                 << int(xLogFileWriter::OpenFailed) << QByteArray();
    // This Linux device opens normally and fails each write for lack of space, which separates
    // WriteFailed from OpenFailed.
    QTest::newRow("full-device") << "/dev/full" << QByteArray() << QStringList{"x"}
                                 << int(xLogFileWriter::WriteFailed) << QByteArray();
}

void tst_xTextLogExport::write()
{
    QFETCH(QString, target);
    QFETCH(QByteArray, existing);
    QFETCH(QStringList, texts);
    QFETCH(int, result);
    QFETCH(QByteArray, content);
    tstLogDir dir;
    QVERIFY(tstLogDir::write(dir.path("plain.txt"), "plain"));
    const QString path = target.isEmpty() || target.startsWith('/') ? target : dir.path(target);
    if (!existing.isNull())
        QVERIFY(tstLogDir::write(path, existing));
    const xTextLogExport exporter([] { return kNow; });
    int last = -1;
    // Each export overwrites the previous result, so only the last one is compared.
    for (const QString& text : texts)
        last = exporter.write(path, text);
    QCOMPARE(last, result);
    // A cancelled export has no file to read, and reading /dev/full would deliver zero bytes
    // without end.
    if (!path.isEmpty() && !path.startsWith("/dev/"))
        QCOMPARE(tstLogDir::read(path), content);
    // The neighbouring file must survive every row, above all the one that uses it as a folder.
    QCOMPARE(tstLogDir::read(dir.path("plain.txt")), QByteArray("plain"));
}

QTEST_GUILESS_MAIN(tst_xTextLogExport)
#include "tst_xTextLogExport.moc"
