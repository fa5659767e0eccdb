// The settings-file replay's limits: file size, line length (the session
// engine's rule: the line feed counts), slices through a line without end,
// the owner's filter, and the one count of skipped lines at the end.

#include "core/qImportReplay.h"
#include "core/qSessionEngine.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(qImportReplay::xStart)

class tst_qImportReplay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(m_Dir.isValid()); }
    void defaults();
    void limits_data();
    void limits();
    void stopEndsTheReplay();
    void passphraseReplyLeavesMasked();

private:
    QString write(const QByteArray& bytes);
    QTemporaryDir m_Dir;
    int m_Files = 0;
};

QString tst_qImportReplay::write(const QByteArray& bytes)
{
    QFile file(m_Dir.filePath(QStringLiteral("f%1.txt").arg(++m_Files)));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return file.fileName();
}

void tst_qImportReplay::defaults()
{
    const qImportReplay replay;
    QCOMPARE(replay.limits().maxFileBytes, qint64(4 * 1024 * 1024));
    QCOMPARE(replay.limits().maxLineBytes, qSessionEngine::kMaxLineLength);
    QVERIFY(replay.limits().sliceBytes > 0);
    QVERIFY(!replay.isRunning());
}

void tst_qImportReplay::limits_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qint64>("maxFile");
    QTest::addColumn<int>("maxLine");
    QTest::addColumn<qImportReplay::xStart>("start");
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<int>("skipped");

    using S = qImportReplay::xStart;
    const QByteArray x300 = QByteArray(300, 'x');
    QTest::newRow("lf-crlf-empty-and-last-line-without-lf")
        << QByteArray("a\r\n\nb\nc") << qint64(64) << 8 << S::Started << QByteArrayList{"a", "", "b", "c"} << 0;
    QTest::newRow("line-at-the-limit-with-its-lf") << QByteArray("1234567\n") << qint64(64) << 8 << S::Started
                                                   << QByteArrayList{"1234567"} << 0;
    QTest::newRow("line-one-byte-over-skipped")
        << QByteArray("12345678\nok\n") << qint64(64) << 8 << S::Started << QByteArrayList{"ok"} << 1;
    QTest::newRow("crlf-counts-like-the-link") << QByteArray("1234567\r\nok\n") << qint64(64) << 8 << S::Started
                                               << QByteArrayList{"ok"} << 1;
    QTest::newRow("last-line-without-lf-just-fits")
        << QByteArray("ok\n1234567") << qint64(64) << 8 << S::Started << QByteArrayList{"ok", "1234567"} << 0;
    QTest::newRow("last-line-without-lf-too-long")
        << QByteArray("ok\n12345678") << qint64(64) << 8 << S::Started << QByteArrayList{"ok"} << 1;
    // Passed over in slices far smaller than the line; both counted once at the end.
    QTest::newRow("file-without-line-feed") << x300 << qint64(1024) << 8 << S::Started << QByteArrayList{} << 1;
    QTest::newRow("two-long-lines-around-a-short-one")
        << x300 + "\nmid\n" + x300 + "\nend\n" << qint64(1024) << 8 << S::Started
        << QByteArrayList{"mid", "end"} << 2;
    QTest::newRow("file-at-the-size-limit") << QByteArray("abc\n") << qint64(4) << 8 << S::Started
                                            << QByteArrayList{"abc"} << 0;
    QTest::newRow("file-one-byte-over-refused")
        << QByteArray("abcd\n") << qint64(4) << 8 << S::TooLarge << QByteArrayList{} << 0;
    QTest::newRow("empty-file") << QByteArray() << qint64(4) << 8 << S::Started << QByteArrayList{} << 0;
}

void tst_qImportReplay::limits()
{
    QFETCH(QByteArray, file);
    QFETCH(qint64, maxFile);
    QFETCH(int, maxLine);
    QFETCH(qImportReplay::xStart, start);
    QFETCH(QByteArrayList, lines);
    QFETCH(int, skipped);

    const QString path = write(file);
    QVERIFY(!path.isEmpty());
    qImportReplay replay;
    replay.setLimits({maxFile, maxLine, 16});
    QByteArrayList seen;
    connect(&replay, &qImportReplay::signalLine, this, [&](const QByteArray& line) { seen << line; });
    QSignalSpy finished(&replay, &qImportReplay::signalFinished);

    QCOMPARE(replay.start(path, 0), start);
    QCOMPARE(replay.fileBytes(), qint64(file.size()));
    if (start != qImportReplay::xStart::Started) {
        QVERIFY(!replay.isRunning());
        // A file replayed behind it shows that the refused one gave nothing.
        QCOMPARE(replay.start(write("m\n"), 0), qImportReplay::xStart::Started);
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(seen, QByteArrayList{"m"});
        return;
    }
    QTRY_COMPARE(finished.size(), 1);
    QVERIFY(!replay.isRunning());
    QCOMPARE(seen, lines);
    QCOMPARE(finished.at(0).at(0).toInt(), skipped);
}

// The owner's filter passes lines over without a tick of their own; stop
// ends the replay where it stands, and a file that cannot start leaves a
// running replay going.
void tst_qImportReplay::stopEndsTheReplay()
{
    qImportReplay replay;
    replay.setSkip([](const QByteArray& line) { return line.startsWith("skip"); });
    QByteArrayList seen;
    connect(&replay, &qImportReplay::signalLine, this, [&](const QByteArray& line) { seen << line; });
    QSignalSpy finished(&replay, &qImportReplay::signalFinished);
    QCOMPARE(replay.start(write("skip 1\nskip 2\nkept\n" + QByteArray("more\n").repeated(1000)), 5),
             qImportReplay::xStart::Started);
    QTRY_VERIFY(!seen.isEmpty());
    QCOMPARE(seen.first(), QByteArray("kept"));

    QCOMPARE(replay.start(m_Dir.filePath("missing.txt"), 5), qImportReplay::xStart::CannotOpen);
    QVERIFY(replay.isRunning());
    replay.setLimits({4, 8, 16});
    QCOMPARE(replay.start(write("too large\n"), 5), qImportReplay::xStart::TooLarge);
    QVERIFY(replay.isRunning());

    replay.stop();
    QVERIFY(!replay.isRunning());
    QCOMPARE(finished.size(), 0);
    replay.setLimits({});
    // Nothing of the stopped file comes after it: the next file's first line is next.
    const int count = seen.size();
    QCOMPARE(replay.start(write("marker\n"), 5), qImportReplay::xStart::Started);
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(seen.mid(count), QByteArrayList{"marker"});
}

// A Wi-Fi module's passphrase reply leaves masked, judged by the query
// before it (also one the owner skips); sentences leave as they are.
void tst_qImportReplay::passphraseReplyLeavesMasked()
{
    qImportReplay replay;
    replay.setSkip([](const QByteArray& line) { return line.startsWith("AT+"); });
    QByteArrayList seen;
    connect(&replay, &qImportReplay::signalLine, this, [&](const QByteArray& line) { seen << line; });
    QSignalSpy finished(&replay, &qImportReplay::signalFinished);
    QCOMPARE(replay.start(write("AT+PSK=?\r\n+ok=0,Secret 99\r\n$AICEK,1,1,,U,3031,R*00\r\n+ok=0,Harbour\n"), 0),
             qImportReplay::xStart::Started);
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(seen, (QByteArrayList{"+ok=0,[masked]", "$AICEK,1,1,,U,3031,R*00", "+ok=0,Harbour"}));
}

QTEST_GUILESS_MAIN(tst_qImportReplay)
#include "tst_qImportReplay.moc"
