// The log analysis page on a bus with its engine: a log dropped or chosen is
// pre-checked, "Analysis" runs the engine, whose reports reach the page only
// over the bus; at 100 % the four counts are listed.

#include "tools/logs/qwLogAnalysis.h"

#include "core/xZarnAppConfig.h"
#include "pages/traffic/qwTextLog.h"
#include "support/xBusRegistrar.h"
#include "support/xDropUrls.h"
#include "support/xModalAnswers.h"
#include "support/xMsgJournal.h"
#include "tools/logs/qLogAnalysis.h"
#include "tstAnalysisLog.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"

#include <QMimeData>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include <memory>

namespace {

const QString Main = QString::fromLatin1(xBusRegistrar::kName);

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace

class tst_qwLogAnalysis : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void analysis_data();
    void analysis();
    void nothingToAnalyse_data();
    void nothingToAnalyse();
    void dropsAndBrowse();
    void destroyedMidRun();
    void isInTheList_data();
    void isInTheList();

private:
    QStringList logLines() const;
    QStringList engineLines() const;
    bool settled(int tickMs);

    std::unique_ptr<QTemporaryDir> m_Dir;
    std::unique_ptr<xMsgJournal> m_Journal;
    std::unique_ptr<xBusRegistrar> m_Bus;
    std::unique_ptr<qwLogAnalysis> m_Page;
};

void tst_qwLogAnalysis::init()
{
    m_Dir = std::make_unique<QTemporaryDir>();
    m_Journal = std::make_unique<xMsgJournal>();
    m_Bus = std::make_unique<xBusRegistrar>(m_Journal.get());
    m_Page = std::make_unique<qwLogAnalysis>();
    m_Page->engine()->setTickInterval(1);
    QVERIFY(m_Bus->addMessageBox(m_Page.get()));
}

void tst_qwLogAnalysis::cleanup()
{
    m_Page.reset();
    m_Bus.reset();
    m_Journal.reset();
    xZarnAppConfig::setSessionConnected(false);
}

// What the page's log shows, line by line (after its flush).
QStringList tst_qwLogAnalysis::logLines() const
{
    m_Page->log()->handle_TimerUpdateText();
    return m_Page->log()->document()->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The engine's texts as the bus carried them.
QStringList tst_qwLogAnalysis::engineLines() const
{
    QStringList out;
    for (const xMsgEntry& e : m_Journal->entriesOf(Main))
        if (e.msg == xMsg::LA_AppenLog)
            out << e.var.toString();
    return out;
}

// Everything sent before has come round: a tick's time has passed, and a
// marker sent after it along the engine's road (through the page, while
// there is one) reached the bus's journal behind it.
bool tst_qwLogAnalysis::settled(int tickMs)
{
    bool ticked = false;
    QTimer::singleShot(3 * tickMs, [&ticked] { ticked = true; });
    if (!QTest::qWaitFor([&ticked] { return ticked; }))
        return false;
    if (m_Page)
        m_Page->engine()->emitMsgToParent(xMsg::Update_UI, QVariant());
    else
        m_Bus->send(xMsg::Update_UI);
    return QTest::qWaitFor([this] {
        const QVector<xMsgEntry> seen = m_Journal->entriesOf(Main);
        return !seen.isEmpty() && seen.constLast().msg == xMsg::Update_UI;
    });
}

void tst_qwLogAnalysis::analysis_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<QStringList>("counts");
    QTest::addColumn<int>("results"); // times the counts are listed
    const QStringList tenCounts{"Tx Ch A 0", "Tx Ch B 0", "Rx Ch A 1", "Rx Ch B 1"};
    QTest::newRow("last-line-ended") << tstAnalysisLog::tenLines(true) << 11 << tenCounts << 1;
    QTest::newRow("last-line-open") << tstAnalysisLog::tenLines(false) << 10 << tenCounts << 2;
    QTest::newRow("no-ais") << QByteArray("junk\r\n$GPRMC,1\r\n") << 3
                            << QStringList{"Tx Ch A 0", "Tx Ch B 0", "Rx Ch A 0", "Rx Ch B 0"} << 1;
    QTest::newRow("empty") << QByteArray() << 1 << QStringList{"Tx Ch A 0", "Tx Ch B 0", "Rx Ch A 0", "Rx Ch B 0"}
                           << 1;
}

// Drop, pre-check, Analysis: the engine's lines come back over the bus, the
// bar reaches 100 and the counts follow; once for a log ending with a line
// break, twice when its last line has none (100 % is reported twice).
void tst_qwLogAnalysis::analysis()
{
    QFETCH(QByteArray, log);
    QFETCH(int, lineCount);
    QFETCH(QStringList, counts);
    QFETCH(int, results);
    const QString path = m_Dir->filePath("log.txt");
    QVERIFY(writeAll(path, log));
    xDropUrls(m_Page.get(), {QUrl::fromLocalFile(path)});
    QCOMPARE(m_Page->pathField()->text(), path);
    QCOMPARE(logLines(), (QStringList{"get file " + path, QStringLiteral("line count %1").arg(lineCount)}));
    QVERIFY(engineLines().isEmpty());

    m_Page->analysisButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(engineLines().contains("parserFile done"), 30000);
    // The page shows the engine's lines in the order sent; the last one closes them.
    QTRY_VERIFY(logLines().contains("parserFile done"));
    QCOMPARE(m_Page->progressBar()->value(), 100);
    const QStringList shown = logLines();
    for (const QString& line : engineLines())
        QVERIFY2(shown.contains(line), qPrintable(line));
    QCOMPARE(shown.count(counts[2]), results);
    // The engine's last line follows its final 100 %.
    QCOMPARE(shown.last(), QStringLiteral("parserFile done"));
    QCOMPARE(shown.mid(shown.size() - 5, 4), counts);
    QVERIFY(!m_Page->engine()->isRunning());
}

void tst_qwLogAnalysis::nothingToAnalyse_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty-path") << QString();
    QTest::newRow("missing") << "absent.txt";
}

// Analysis of a path that does not exist says so and sends nothing to the engine.
void tst_qwLogAnalysis::nothingToAnalyse()
{
    QFETCH(QString, name);
    const QString path = name.isEmpty() ? QString() : m_Dir->filePath(name);
    m_Page->pathField()->setText(path);
    m_Page->analysisButton()->click();
    QVERIFY(settled(qLogAnalysis::TickMs));
    QCOMPARE(logLines(), QStringList{"file not exist " + path});
    QVERIFY(engineLines().isEmpty());
    QVERIFY(!m_Page->engine()->isRunning());
}

// Several dropped files: the first that exists is taken. A folder exists but
// has no line count. The chooser's choice is pre-checked too.
void tst_qwLogAnalysis::dropsAndBrowse()
{
    QVERIFY(writeAll(m_Dir->filePath("a.txt"), "1\n2\n"));
    QVERIFY(writeAll(m_Dir->filePath("b.txt"), "1\n"));
    QVERIFY(QDir(m_Dir->path()).mkpath("sub"));
    xDropUrls(m_Page.get(), {QUrl::fromLocalFile(m_Dir->filePath("gone.txt")), QUrl::fromLocalFile(m_Dir->filePath("a.txt")),
                          QUrl::fromLocalFile(m_Dir->filePath("b.txt"))});
    QCOMPARE(m_Page->pathField()->text(), m_Dir->filePath("a.txt"));
    xDropUrls(m_Page.get(), {QUrl::fromLocalFile(m_Dir->filePath("sub"))});
    xModalAnswers modal;
    modal.m_Paths = QStringList{m_Dir->filePath("b.txt")};
    m_Page->browseButton()->click();
    QCOMPARE(modal.m_Requests.size(), 1);
    QCOMPARE(modal.m_Requests[0].caption, QStringLiteral("Open log File"));
    QCOMPARE(modal.m_Requests[0].filter, QStringLiteral("All file(*.*);; Text Files(*.txt)"));
    QCOMPARE(logLines(), (QStringList{"get file " + m_Dir->filePath("a.txt"), "line count 3",
                                      "get file " + m_Dir->filePath("sub"), "get file " + m_Dir->filePath("b.txt"),
                                      "line count 2"}));
}

// Destroying the page in mid-run stops its engine: no tick afterwards.
void tst_qwLogAnalysis::destroyedMidRun()
{
    QByteArray log;
    for (int i = 0; i < 2000; ++i)
        log += tstAnalysisLog::tenLines(true);
    const QString path = m_Dir->filePath("long.txt");
    QVERIFY(writeAll(path, log));
    m_Page->engine()->setTickInterval(5);
    m_Page->pathField()->setText(path);
    m_Page->analysisButton()->click();
    QTRY_VERIFY(m_Page->engine()->isRunning() && m_Page->engine()->lineIndex() > 0);
    m_Page.reset();
    QVERIFY(settled(5)); // what was on its way when the page went
    const int seen = m_Journal->entriesOf(Main).size();
    QVERIFY(settled(5));
    int progress = 0;
    const QVector<xMsgEntry> entries = m_Journal->entriesOf(Main);
    for (int i = seen; i < entries.size(); ++i)
        progress += entries[i].msg == xMsg::LA_UpdateProgress ? 1 : 0;
    QCOMPARE(progress, 0);
}

void tst_qwLogAnalysis::isInTheList_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<uint>("value");
    QTest::addColumn<bool>("found");
    QTest::newRow("second-line") << "1\n2" << 2u << true;
    QTest::newRow("bad-line-before") << "x\n3" << 3u << true;
    QTest::newRow("empty") << "" << 0u << false;
    QTest::newRow("prefix-only") << "12" << 1u << false;
    QTest::newRow("largest") << "4294967295" << 4294967295u << true;
}

void tst_qwLogAnalysis::isInTheList()
{
    QFETCH(QString, list);
    QFETCH(uint, value);
    QFETCH(bool, found);
    QCOMPARE(qwLogAnalysis::isInTheList(value, list), found);
}

QTEST_MAIN(tst_qwLogAnalysis)
#include "tst_qwLogAnalysis.moc"
