// Every file the program writes, on a disk that fills while it writes (the
// process's file size limit, as a full disk without root): the write says it
// failed, and a file that was replaced keeps what it held before.

#include "core/xqSettings.h"
#include "firmware/xAtomicFile.h"
#include "pages/monitor/xDiagReport.h"
#include "pages/traffic/xLogFileWriter.h"
#include "tools/logs/xClassBLogExtractor.h"

#include "../pages/traffic/tstLogDir.h"

#include <QJsonObject>
#include <QtTest>

#include <functional>

namespace {

constexpr rlim_t kRoom = 12 * 1024; // what the disk takes of one file
const QByteArray kOld = "{\n    \"a\": {\n        \"b\": 1\n    }\n}\n";
// Past the room: what a writer writes. 14 KB fits in Qt's write buffer whole,
// so the write takes it all and only the flush falls short; 40 KB does not.
QByteArray kMore;
QString kMoreText;

// Writes `kMore` to the path; true when the writer says it did.
using tWriter = std::function<bool(const QString& path)>;

} // namespace

Q_DECLARE_METATYPE(tWriter)

class tst_FullDisk : public QObject
{
    Q_OBJECT
private slots:
    void aFailedWriteIsToldAndTheOldFileKept_data();
    void aFailedWriteIsToldAndTheOldFileKept();
};

void tst_FullDisk::aFailedWriteIsToldAndTheOldFileKept_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("replaces"); // the old file stays as it was
    QTest::addColumn<tWriter>("writer");

    QTest::newRow("settings") << "settings.json" << true << tWriter([](const QString&) {
        xqSettings::setSettingJson(QJsonObject{{QStringLiteral("a"), QJsonObject{{QStringLiteral("b"), 1}}},
                                               {QStringLiteral("big"), kMoreText}});
        const bool saved = xqSettings::saveToFile();
        return saved || xqSettings::saveProblem().isEmpty();
    });
    QTest::newRow("text-log-export") << "export.txt" << true << tWriter([](const QString& path) {
        return xLogFileWriter::replaceFile(path, kMore) == xLogFileWriter::Ok;
    });
    QTest::newRow("tx-record-append") << "record.txt" << false << tWriter([](const QString& path) {
        return xLogFileWriter::appendToFile(path, kMore) == xLogFileWriter::Ok;
    });
    QTest::newRow("recording") << "recording.txt" << false << tWriter([](const QString& path) {
        xLogFileWriter writer;
        return writer.startRecording(path) == xLogFileWriter::Ok
               && writer.fileWrite(kMoreText) == xLogFileWriter::Ok;
    });
    QTest::newRow("diagnostics-report") << "Diagnostics.txt" << true << tWriter([](const QString& path) {
        return xDiagReport::write(path, kMoreText);
    });
    QTest::newRow("class-b-save-log") << "saved.txt" << true << tWriter([](const QString& path) {
        return xClassBLogExtractor().saveLog(kMoreText, path) == xClassBLogExtractor::Save::Saved;
    });
    QTest::newRow("firmware-output") << "image.bin" << true << tWriter([](const QString& path) {
        xAtomicFile out(path.toStdString());
        return out.open() && out.write(kMore.constData(), size_t(kMore.size())) && out.commit();
    });
}

void tst_FullDisk::aFailedWriteIsToldAndTheOldFileKept()
{
    QFETCH(QString, name);
    QFETCH(bool, replaces);
    QFETCH(tWriter, writer);
    for (const int kb : {14, 40}) {
        kMore = QByteArray(kb * 1024, 'x');
        kMoreText = QString::fromLatin1(kMore);
        tstLogDir dir; // the working directory, where the settings file lives
        const QString path = QDir::current().filePath(name);
        QVERIFY(tstLogDir::write(path, kOld));
        {
            tstFileSizeLimit full(kRoom);
            QVERIFY2(!writer(path), qPrintable(QString("%1 KB").arg(kb)));
        }
        if (replaces)
            QCOMPARE(tstLogDir::read(path), kOld);
        // Nothing but the file itself is left behind.
        QCOMPARE(QDir::current().entryList(QDir::Files), QStringList{name});
    }
}

QTEST_MAIN(tst_FullDisk)
#include "tst_FullDisk.moc"
