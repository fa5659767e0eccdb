/*
 * Checks the log handler in two steps. The function that builds a line is called in this process
 * with a given elapsed time, type and text, and its bytes are compared whole. The installed
 * handler is then run in a helper process, because its output goes to that process's standard
 * error, which runProbe() collects. Those tests check the exact text and switching by message
 * type, then that lines logged from several threads at once stay whole and in order.
 */
#include "core/myMessageOutput.h"

#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

class tst_myMessageOutput : public QObject
{
    Q_OBJECT
private slots:
    void lineFormat_data();
    void lineFormat();
    void standardError_data();
    void standardError();
    void threadsNeverInterleave();
};

namespace {
// A helper that does not start, overruns 60 seconds or exits with an error yields a text beginning
// "probe failed". That text can't be mistaken for the empty output the "off" row expects.
QByteArray runProbe(const QStringList& args)
{
    QProcess probe;
    probe.start(QStringLiteral(ZARN_CORE_PROBE), args);
    if (!probe.waitForFinished(60000) || probe.exitCode() != 0)
        return QByteArray("probe failed: ") + probe.readAllStandardError();
    return probe.readAllStandardError();
}
} // namespace

void tst_myMessageOutput::lineFormat_data()
{
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("msg");
    QTest::addColumn<QByteArray>("expected");
    // 12045 ms splits into 12 seconds, padded to four columns, and 045 milliseconds, which keep
    // their leading zero.
    QTest::newRow("seconds-right-aligned-ms-zero-padded")
        << qint64(12045) << int(QtDebugMsg) << "hello" << QByteArray("[  12.045 Debug] hello\r\n");
    QTest::newRow("zero") << qint64(0) << int(QtWarningMsg) << "w" << QByteArray("[   0.000  Warn] w\r\n");
    QTest::newRow("critical") << qint64(1) << int(QtCriticalMsg) << "c" << QByteArray("[   0.001 Criti] c\r\n");
    QTest::newRow("fatal") << qint64(999) << int(QtFatalMsg) << "f" << QByteArray("[   0.999 Fatal] f\r\n");
    QTest::newRow("info") << qint64(1000) << int(QtInfoMsg) << "i" << QByteArray("[   1.000  Info] i\r\n");
    QTest::newRow("widest-four-columns") << qint64(9999999) << int(QtDebugMsg) << "x"
                                         << QByteArray("[9999.999 Debug] x\r\n");
    // 10000 seconds need five digits, so the column grows and no digit is cut off.
    QTest::newRow("longer-runs-widen") << qint64(10000000) << int(QtDebugMsg) << "x"
                                       << QByteArray("[10000.000 Debug] x\r\n");
    QTest::newRow("placeholders-in-text-kept") << qint64(5) << int(QtDebugMsg) << "%1 and %2"
                                               << QByteArray("[   0.005 Debug] %1 and %2\r\n");
    QTest::newRow("empty-text") << qint64(5) << int(QtDebugMsg) << "" << QByteArray("[   0.005 Debug] \r\n");
    // Whoever logs a key line, it leaves masked (the rule is xqSecretLine's).
    QTest::newRow("key-masked") << qint64(5) << int(QtWarningMsg) << "Not written (closed): $AICEK,1,1,,U,ABCD,C*11"
                                << QByteArray("[   0.005  Warn] Not written (closed): $AICEK,1,1,,U,[masked],C*--\r\n");
}

void tst_myMessageOutput::lineFormat()
{
    QFETCH(qint64, elapsedMs);
    QFETCH(int, type);
    QFETCH(QString, msg);
    QFETCH(QByteArray, expected);
    QCOMPARE(myMessageOutput_line(elapsedMs, QtMsgType(type), msg), expected);
}

void tst_myMessageOutput::standardError_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("written");
    QTest::newRow("on-after-init") << "on" << true;
    QTest::newRow("switched-off-writes-nothing") << "off" << false;
    QTest::newRow("other-type-does-not-switch") << "other-type" << true;
}

// The real handler in a real process: exact lines on stderr, CR LF each.
void tst_myMessageOutput::standardError()
{
    QFETCH(QString, mode);
    QFETCH(bool, written);
    const QByteArray out = runProbe({"log", mode});
    if (!written) {
        QCOMPARE(out, QByteArray());
        return;
    }
    // Splitting at LF leaves the CR at the end of a line, which is why the expected texts carry
    // it.
    const QList<QByteArray> lines = out.split('\n');
    QCOMPARE(lines.size(), 5); // four lines and nothing after the last LF
    QCOMPARE(lines.last(), QByteArray());
    const QStringList texts{"Debug] hello\r", " Warn] careful %1 stays\r", "Criti] broken\r", " Info] note\r"};
    const QRegularExpression time(QStringLiteral("^\\[[ \\d]{3}\\d\\.\\d{3} "));
    for (int i = 0; i < 4; ++i) {
        const QString line = QString::fromLocal8Bit(lines[i]);
        QVERIFY2(time.match(line).hasMatch(), qPrintable(line));
        // The bracket, four columns of seconds, the point, three of milliseconds and a space make
        // ten characters, so the rest starts at the type, itself right-aligned to five.
        QCOMPARE(line.mid(10), texts[i]);
    }
}

void tst_myMessageOutput::threadsNeverInterleave()
{
    const int threads = 8, perThread = 300;
    const QByteArray out = runProbe({"threads", QString::number(threads), QString::number(perThread)});
    QList<QByteArray> lines = out.split('\n');
    QCOMPARE(lines.takeLast(), QByteArray());
    QCOMPARE(lines.size(), threads * perThread);

    // The 200 filler characters make a line long enough that text from another thread landing
    // inside it would break the match.
    const QRegularExpression whole(
        QStringLiteral("^\\[[ \\d]{3}\\d\\.\\d{3} Debug\\] t(\\d+) n(\\d+) x{200} end\\r$"));
    QMap<int, int> next;
    for (const QByteArray& raw : qAsConst(lines)) {
        const QRegularExpressionMatch m = whole.match(QString::fromLatin1(raw));
        QVERIFY2(m.hasMatch(), raw.constData());
        const int thread = m.captured(1).toInt();
        // A thread not seen before starts at 0 in the map, so its first line must be n0, the next
        // n1 and so on. Together with 8 * 300 = 2400 lines and eight threads found, this rules out
        // lost, repeated and reordered lines.
        QCOMPARE(m.captured(2).toInt(), next[thread]++);
    }
    QCOMPARE(next.size(), threads);
}

QTEST_GUILESS_MAIN(tst_myMessageOutput)
#include "tst_myMessageOutput.moc"
