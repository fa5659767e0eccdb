// The record-to-file strip: the path field and its buttons, Browse through
// the chooser's seam, and the Recording box's clicks: what reaches the file,
// what the strip signals and shows, and how it warns when the file cannot be
// opened or written.

#include "pages/traffic/qwFileWriter.h"

#include "core/xZarnAppConfig.h"
#include "support/xModalAnswers.h"
#include "tstLogDir.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqToolButton.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QtTest>

namespace {

const QDateTime kNow(QDate(2026, 3, 5), QTime(7, 15, 2));

// The strip over a writer with a clock the test moves.
struct tStrip
{
    QDateTime m_Now = kNow;
    xLogFileWriter m_Writer{[this] { return m_Now; }};
    qwFileWriter m_Strip{m_Writer};
    QSignalSpy m_Started{&m_Strip, &qwFileWriter::signal_RecordStart};

    // "t" for each true, "f" for each false signalled.
    QString signalled() const
    {
        QString out;
        for (const QList<QVariant>& args : m_Started)
            out += args.at(0).toBool() ? QLatin1Char('t') : QLatin1Char('f');
        return out;
    }
    // Idle: field editable, buttons usable; recording: all locked.
    bool locked() const
    {
        return !m_Strip.pathEdit()->isEnabled() && m_Strip.pathEdit()->isReadOnly()
               && !m_Strip.browseButton()->isEnabled() && !m_Strip.newNameButton()->isEnabled();
    }
    bool free() const
    {
        return m_Strip.pathEdit()->isEnabled() && !m_Strip.pathEdit()->isReadOnly()
               && m_Strip.browseButton()->isEnabled() && m_Strip.newNameButton()->isEnabled();
    }
};

enum Where { InLogFolder, UnderARegularFile, FullDevice };

} // namespace

Q_DECLARE_METATYPE(Where)

class tst_qwFileWriter : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { xZarnAppConfig::setAppType(xZarnAppConfig::AppType_Default); }
    void pathFieldEnablesTheBox();
    void newNameButton_data();
    void newNameButton();
    void browse_data();
    void browse();
    void recordingClicks_data();
    void recordingClicks();
    void failedWriteStopsTheRecording();
};

void tst_qwFileWriter::pathFieldEnablesTheBox()
{
    tStrip s;
    QVERIFY(!s.m_Strip.recordBox()->isEnabled());
    QTest::keyClick(s.m_Strip.pathEdit(), Qt::Key_A);
    QVERIFY(s.m_Strip.recordBox()->isEnabled());
    QTest::keyClick(s.m_Strip.pathEdit(), Qt::Key_Backspace);
    QVERIFY(!s.m_Strip.recordBox()->isEnabled());
    QVERIFY(s.free());
}

void tst_qwFileWriter::newNameButton_data()
{
    QTest::addColumn<int>("appType");
    QTest::addColumn<QString>("logName");
    QTest::addColumn<bool>("shown");
    QTest::newRow("datalogger-named-log") << int(xZarnAppConfig::AppType_ZarnDataLogger) << "RawDataLog" << true;
    QTest::newRow("datalogger-unnamed-log-starts-with-underscore")
        << int(xZarnAppConfig::AppType_ZarnDataLogger) << "" << true;
    QTest::newRow("other-app-type-hides-the-button") << int(xZarnAppConfig::AppType_AisClassB) << "TxRecord"
                                                     << false;
}

// Each click names a file after the moment of the click.
void tst_qwFileWriter::newNameButton()
{
    QFETCH(int, appType);
    QFETCH(QString, logName);
    QFETCH(bool, shown);
    tstLogDir dir;
    xZarnAppConfig::setAppType(xZarnAppConfig::xZarnAppType(appType));
    tStrip s;
    s.m_Strip.show();
    QCOMPARE(s.m_Strip.newNameButton()->isVisible(), shown);
    s.m_Strip.setFileName(logName);
    const QString folder = QDir::toNativeSeparators(QDir::currentPath() + "/../LogFile/");
    QCOMPARE(s.m_Strip.filePath(), folder + logName + "_2026-03-05_071502.txt");
    QVERIFY(s.m_Strip.recordBox()->isEnabled());
    s.m_Now = s.m_Now.addSecs(61);
    s.m_Strip.newNameButton()->click();
    QCOMPARE(s.m_Strip.filePath(), folder + logName + "_2026-03-05_071603.txt");
}

void tst_qwFileWriter::browse_data()
{
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("field");
    QTest::newRow("picked-file-replaces-the-field") << QStringList{"/data/picked.txt"} << "/data/picked.txt";
    QTest::newRow("cancel-empties-the-field") << QStringList{} << "";
}

void tst_qwFileWriter::browse()
{
    QFETCH(QStringList, answers);
    QFETCH(QString, field);
    tstLogDir dir;
    xModalAnswers modal;
    modal.m_Paths = answers;
    tStrip s;
    s.m_Strip.pathEdit()->setText("typed.txt");
    s.m_Strip.browseButton()->click();
    QCOMPARE(modal.m_Requests.size(), 1);
    const xqFileDialog::Request& r = modal.m_Requests.first();
    QCOMPARE(r.kind, xqFileDialog::OpenFile);
    QCOMPARE(r.parent, &s.m_Strip);
    QCOMPARE(r.path, QDir::toNativeSeparators(QDir::currentPath() + "/../LogFile"));
    QCOMPARE(r.filter, QStringLiteral("Text Files(*.txt)"));
    QVERIFY(!r.caption.isEmpty());
    QCOMPARE(s.m_Strip.filePath(), field);
    QCOMPARE(s.m_Strip.recordBox()->isEnabled(), !field.isEmpty());
}

void tst_qwFileWriter::recordingClicks_data()
{
    QTest::addColumn<Where>("where");
    QTest::addColumn<QByteArray>("existing"); // null: no LogFile folder yet
    QTest::addColumn<QStringList>("warnings");
    const QByteArray none;
    QTest::newRow("missing-folder-created-two-blocks")
        << InLogFolder << none << QStringList();
    QTest::newRow("existing-file-appended") << InLogFolder << QByteArray("earlier\r\n") << QStringList();
    QTest::newRow("unopenable-path-warns-and-stays-idle")
        << UnderARegularFile << none << QStringList{"File open fail", "File open fail"};
    QTest::newRow("start-marker-on-a-full-device-warns")
        << FullDevice << none << QStringList{"File write fail", "File write fail"};
}

// Two clicks on the box each time: start, stop, start again, stop, with the
// clock moved between them. Where the file cannot be opened or written
// each try warns, leaves the box unticked and signals nothing.
void tst_qwFileWriter::recordingClicks()
{
    QFETCH(Where, where);
    QFETCH(QByteArray, existing);
    QFETCH(QStringList, warnings);
    tstLogDir dir;
    xModalAnswers modal;
    QString path = dir.logFolder() + "/rec.txt";
    if (!existing.isNull()) {
        QVERIFY(QDir().mkpath(dir.logFolder()));
        QVERIFY(tstLogDir::write(path, existing));
    }
    if (where == UnderARegularFile) {
        QVERIFY(tstLogDir::write(dir.path("plain"), "x"));
        path = dir.path("plain/rec.txt");
    } else if (where == FullDevice) {
        path = "/dev/full";
    }
    tStrip s;
    s.m_Strip.pathEdit()->setText(path);
    const bool works = where == InLogFolder;
    QByteArray expected = existing;
    for (int round = 0; round < 2; ++round) {
        s.m_Strip.recordBox()->click();
        QCOMPARE(s.m_Strip.recordBox()->isChecked(), works);
        QCOMPARE(s.m_Strip.isRecording(), works);
        QCOMPARE(s.locked(), works);
        if (works) {
            s.m_Writer.fileWrite("line\r\n");
            s.m_Now = s.m_Now.addSecs(5);
            s.m_Strip.recordBox()->click();
            QVERIFY(s.free());
            QVERIFY(!s.m_Strip.isRecording());
            expected += tstLogDir::startMarker(round == 0 ? "20260305_071502" : "20260305_071507")
                        + "line\r\n" + tstLogDir::stopMarker(round == 0 ? "20260305_071507" : "20260305_071512");
        }
    }
    QCOMPARE(s.signalled(), works ? QString("tftf") : QString());
    QCOMPARE(modal.m_Boxes, warnings);
    if (where == UnderARegularFile)
        QVERIFY(!QFileInfo::exists(path));
    if (works)
        QCOMPARE(tstLogDir::read(path), expected);
    QVERIFY(s.free());
}

// A write that fails while recording (the disk is full) ends the recording:
// the box is unticked, the controls freed, false signalled, and the warning
// follows once the writing code has returned.
void tst_qwFileWriter::failedWriteStopsTheRecording()
{
    tstLogDir dir;
    xModalAnswers modal;
    tStrip s;
    const QString path = dir.logFolder() + "/rec.txt";
    s.m_Strip.pathEdit()->setText(path);
    s.m_Strip.recordBox()->click();
    QVERIFY(s.m_Strip.isRecording());
    const qint64 size = QFileInfo(path).size();
    {
        tstFileSizeLimit limit(rlim_t(size + 4));
        QCOMPARE(s.m_Writer.fileWrite("longer than four bytes"), xLogFileWriter::WriteFailed);
    }
    QVERIFY(!s.m_Strip.recordBox()->isChecked());
    QVERIFY(!s.m_Strip.isRecording());
    QVERIFY(s.free());
    QCOMPARE(s.signalled(), QString("tf"));
    QVERIFY(modal.m_Boxes.isEmpty());
    QTRY_COMPARE(modal.m_Boxes, QStringList{"File write fail"});
    // Idle again: a new click records anew.
    s.m_Strip.recordBox()->click();
    QVERIFY(s.m_Strip.isRecording());
    QCOMPARE(s.signalled(), QString("tft"));
}

QTEST_MAIN(tst_qwFileWriter)
#include "tst_qwFileWriter.moc"
