/*
 * Checks how a bootloader and an application become one firmware image of 0x100000 bytes, first in
 * memory through layout() and then on disk through merge(). Both results are compared with
 * expectedImage(), which builds the same bytes independently, so a change of layout has to be made
 * here as well. The marker reaches layout() as a plain number but merge() as an optional, where an
 * empty one means that nothing is configured. Qt Test calls init() before each data row, and the
 * rows that write files rely on the fresh folder it makes.
 */
#include "firmware/xFirmwareMerge.h"
#include "tstFirmwareFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace tstFirmwareFiles;

namespace {
// Dummy marker values: the tests never need the real ones.
const char kGuard[] = "12345678";
const quint32 kTag = 0x5A524E31;
// The guard's eight decimal digits become eight hex digits in the upper half and kTag is the lower
// half. Changing either constant means changing this value and the record bytes in expectedImage()
// too.
const quint64 kMarker = 0x123456785A524E31ull;

QByteArray bytesOf(const std::vector<uint8_t>& v)
{
    return QByteArray(reinterpret_cast<const char*>(v.data()), int(v.size()));
}

// Converting char to uint8_t works modulo 256, so a byte 0xFF arrives as 255 even where char is
// signed.
std::vector<uint8_t> vectorOf(const QByteArray& b)
{
    return std::vector<uint8_t>(b.begin(), b.end());
}

// The image as the layout describes it, built byte range by byte range.
QByteArray expectedImage(const QByteArray& bootloader, const QByteArray& application)
{
    // leftJustified() pads but does not cut: a bootloader above 0x20000 bytes would shift all that
    // follows, so call this only with sizes that fit.
    QByteArray image = bootloader.leftJustified(0x20000, '\xFF');
    // The application area ends at 0x20000 + 0xDF000 = 0xFF000, which is where the record starts.
    image += application.leftJustified(0xDF000, '\xFF');
    // kMarker in little-endian order, lowest byte 0x31 first, then a byte 1 and fifteen zeros.
    const char record[24] = {'\x31', '\x4E', '\x52', '\x5A', '\x78', '\x56', '\x34', '\x12', 1, 0, 0, 0, 0, 0, 0, 0,
                             0,      0,      0,      0,      0,      0,      0,      0};
    // The length must be given: without it the array would be read as a C string and end at the
    // first zero, after nine bytes.
    image += QByteArray(record, 24);
    // The record ends at 0xFF018, so 4072 bytes of 0xFF fill the image up to 0x100000.
    return image.leftJustified(0x100000, '\xFF');
}
} // namespace

class tst_xFirmwareMerge : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void marker_data();
    void marker();
    void layout_data();
    void layout();
    void mergeFiles_data();
    void mergeFiles();
    void refusals_data();
    void refusals();

private:
    QString path(const QString& name) const { return m_Dir->filePath(name); }

    // Holds the current row's folder. Assigning a new one destroys the old QTemporaryDir, which
    // removes its folder, so no row sees files left by an earlier one.
    std::unique_ptr<QTemporaryDir> m_Dir;
};

void tst_xFirmwareMerge::init()
{
    m_Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_Dir->isValid());
}

void tst_xFirmwareMerge::marker_data()
{
    // Values streamed into a row must have exactly the column's type, hence the quint32(0) and
    // quint64(0) casts below; a plain 0 would be an int.
    QTest::addColumn<QString>("guard");
    QTest::addColumn<quint32>("tag");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<quint64>("marker");

    QTest::newRow("bcd-and-tag") << kGuard << kTag << true << kMarker;
    // The digits are placed by position, not by numeric value: 99 with six leading zeros fills
    // only the lowest byte of the upper half.
    QTest::newRow("leading-zeros-kept") << "00000099" << quint32(0) << true << quint64(0x0000009900000000ull);
    QTest::newRow("nines") << "99999999" << quint32(0xFFFFFFFF) << true << quint64(0x99999999FFFFFFFFull);
    // A guard is accepted only with exactly eight decimal digits. The marker column of the refused
    // rows is a filler that marker() does not compare.
    QTest::newRow("seven-digits") << "1234567" << kTag << false << quint64(0);
    QTest::newRow("nine-digits") << "123456789" << kTag << false << quint64(0);
    QTest::newRow("letter") << "1234567a" << kTag << false << quint64(0);
    QTest::newRow("empty") << "" << kTag << false << quint64(0);
}

void tst_xFirmwareMerge::marker()
{
    QFETCH(QString, guard);
    QFETCH(quint32, tag);
    QFETCH(bool, valid);
    QFETCH(quint64, marker);

    const std::optional<uint64_t> m = xFirmwareMerge::marker(guard.toStdString(), tag);
    QCOMPARE(m.has_value(), valid);
    // A refused guard leaves the optional empty, and reading *m would then be undefined.
    if (valid)
        QCOMPARE(quint64(*m), marker);
}

void tst_xFirmwareMerge::layout_data()
{
    QTest::addColumn<int>("bootSize");
    QTest::addColumn<int>("appSize");
    QTest::addColumn<bool>("fits");

    // Two empty inputs still give a full image: the record at 0xFF000 and 0xFF everywhere else.
    QTest::newRow("both-empty") << 0 << 0 << true;
    QTest::newRow("small") << 1000 << 3000 << true;
    QTest::newRow("exact-fit-no-padding") << 0x20000 << 0xDF000 << true;
    // One byte over either area is refused, even though the other part leaves plenty of room: the
    // areas do not borrow space from each other.
    QTest::newRow("bootloader-one-over") << 0x20001 << 10 << false;
    QTest::newRow("application-one-over") << 10 << 0xDF001 << false;
}

void tst_xFirmwareMerge::layout()
{
    QFETCH(int, bootSize);
    QFETCH(int, appSize);
    QFETCH(bool, fits);

    const QByteArray boot = counting(bootSize);
    // The application bytes differ from the 0xFF padding, so a boundary that is off by one shows
    // up in the comparison.
    const QByteArray app = QByteArray(appSize, '\x5A');
    const std::vector<uint8_t> image = xFirmwareMerge::layout(vectorOf(boot), vectorOf(app), kMarker);
    // An empty vector means refusal. It can't be confused with a result, since even empty inputs
    // produce 1048576 bytes.
    if (!fits) {
        QVERIFY(image.empty());
        return;
    }
    QCOMPARE(int(image.size()), 1048576);
    QCOMPARE(bytesOf(image), expectedImage(boot, app));
}

void tst_xFirmwareMerge::mergeFiles_data()
{
    QTest::addColumn<int>("bootSize");
    QTest::addColumn<int>("appSize");
    QTest::addColumn<QStringList>("log");

    // The hex sizes are running totals: 0xFF000 after both areas, 0xFF018 after the 24-byte
    // record, 0x100000 after the last padding. The application padding is logged even when it is
    // 0.
    QTest::newRow("exact-fit") << 0x20000 << 913408
                               << QStringList{"File size 131072",     "write padding size 0", "Merge size 000ff000",
                                              "write DFU size 24",    "Merge size 000ff018",
                                              "write padding size 4072", "Merge size 00100000", "Merge file close"};
    // The application padding is 913408 - 3000 = 910408. The bootloader's own padding of 130072
    // bytes gets no log line, and only the total shows it.
    QTest::newRow("small") << 1000 << 3000
                           << QStringList{"File size 1000",       "write padding size 910408", "Merge size 000ff000",
                                          "write DFU size 24",    "Merge size 000ff018",
                                          "write padding size 4072", "Merge size 00100000", "Merge file close"};
}

void tst_xFirmwareMerge::mergeFiles()
{
    QFETCH(int, bootSize);
    QFETCH(int, appSize);
    QFETCH(QStringList, log);

    const QByteArray boot = counting(bootSize);
    const QByteArray app = QByteArray(appSize, '\x5A');
    QVERIFY(writeFile(path("boot.bin"), boot));
    QVERIFY(writeFile(path("app.rel.bin"), app));
    const QString merged = path("app_1.0_20240131_095807.bin");
    // The target exists beforehand, so this also covers replacing a file, and with one much
    // shorter than the new image.
    QVERIFY(writeFile(merged, "an earlier merge"));

    const xFirmwareMerge::Result result = xFirmwareMerge::merge(
        path8(path("boot.bin")), path8(path("app.rel.bin")), path8(merged), xFirmwareMerge::marker(kGuard, kTag));
    QVERIFY2(result.status.ok(), result.status.message.c_str());
    QStringList lines;
    for (const std::string& line : result.log)
        lines << QString::fromStdString(line);
    QCOMPARE(lines, log);
    QCOMPARE(readFile(merged), expectedImage(boot, app)); // the earlier file replaced whole
    QVERIFY(!QFileInfo::exists(merged + ".tmp"));
}

void tst_xFirmwareMerge::refusals_data()
{
    QTest::addColumn<int>("bootSize"); // -1: no such file
    QTest::addColumn<int>("appSize");
    QTest::addColumn<bool>("configured");
    QTest::addColumn<QString>("mergeName");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("line");

    const QString name = QStringLiteral("merged.bin");
    // Both input files are present here, so the missing marker is the only possible reason for the
    // refusal.
    QTest::newRow("not-configured") << 100 << 100 << false << name << int(xDFUResult::NotConfigured)
                                    << "Merge marker not configured ([Service] MidGuard and [Firmware] MarkerTag)";
    QTest::newRow("no-bootloader") << -1 << 100 << true << name << int(xDFUResult::OpenFail)
                                   << "Bootloader file open fail";
    QTest::newRow("no-application") << 100 << -1 << true << name << int(xDFUResult::OpenFail) << "App file open fail";
    QTest::newRow("bootloader-too-large") << 0x20001 << 100 << true << name << int(xDFUResult::TooLarge)
                                          << "Bootloader file too large: 131073 bytes, at most 131072";
    QTest::newRow("application-too-large") << 100 << 0xDF001 << true << name << int(xDFUResult::TooLarge)
                                           << "App file too large: 913409 bytes, at most 913408";
    QTest::newRow("folder-missing") << 100 << 100 << true << "none/merged.bin" << int(xDFUResult::CreateFail)
                                    << "Merge file create fail";
    // The parent folder exists but the name is taken by a directory. This is expected as
    // WriteFail, while a missing parent gives CreateFail.
    QTest::newRow("name-is-a-folder") << 100 << 100 << true << "folder" << int(xDFUResult::WriteFail)
                                      << "Merge file write fail";
}

void tst_xFirmwareMerge::refusals()
{
    QFETCH(int, bootSize);
    QFETCH(int, appSize);
    QFETCH(bool, configured);
    QFETCH(QString, mergeName);
    QFETCH(int, code);
    QFETCH(QString, line);

    if (bootSize >= 0)
        QVERIFY(writeFile(path("boot.bin"), QByteArray(bootSize, '\x01')));
    if (appSize >= 0)
        QVERIFY(writeFile(path("app.bin"), QByteArray(appSize, '\x02')));
    // Made for all rows, though only name-is-a-folder uses it as the target.
    QVERIFY(QDir(m_Dir->path()).mkdir(QStringLiteral("folder")));
    const QString merged = path(mergeName);
    // The two other target names can't hold an earlier file: one lies in a folder that doesn't
    // exist, the other is itself a folder.
    const bool previous = mergeName == QLatin1String("merged.bin");
    if (previous)
        QVERIFY(writeFile(merged, "an earlier merge"));

    const std::optional<uint64_t> marker = configured ? xFirmwareMerge::marker(kGuard, kTag) : std::nullopt;
    const xFirmwareMerge::Result result =
        xFirmwareMerge::merge(path8(path("boot.bin")), path8(path("app.bin")), path8(merged), marker);
    QCOMPARE(int(result.status.code), code);
    // A refusal logs its reason and nothing else. With a missing application, for example, no size
    // line for the readable bootloader may come first.
    QCOMPARE(result.log.size(), size_t(1));
    QCOMPARE(QString::fromStdString(result.log.front()), line);
    QCOMPARE(QString::fromStdString(result.status.message), line);
    // The other branch asks isFile() rather than exists(), because in the folder row the target
    // path does exist, as a directory.
    if (previous)
        QCOMPARE(readFile(merged), QByteArray("an earlier merge")); // nothing on disk changed
    else
        QVERIFY(!QFileInfo(merged).isFile());
    QVERIFY(!QFileInfo::exists(merged + ".tmp"));
}

QTEST_APPLESS_MAIN(tst_xFirmwareMerge)
#include "tst_xFirmwareMerge.moc"
