// The analysis output options: the output path each derives from the log's
// path, the check box texts, and the request the "Analysis file" button makes.

#include "tools/logs/xGenAnalysisFile.h"

#include <QtTest>

// Checks path and text derivation plus the assembled request by comparing values. The table test
// takes a fresh set from pageOptions() for each row, so no row sees a path left by another. The
// last test follows the page's order: set the source path on every option, enable some, then build
// the request.
class tst_xGenAnalysisFile : public QObject
{
    Q_OBJECT
private slots:
    void sourcePath_data();
    void sourcePath();
    void laterNameOrExtensionKeepsThePath();
    void pageOptionsAndRequest();
};

void tst_xGenAnalysisFile::sourcePath_data()
{
    QTest::addColumn<QString>("source");
    // Index into pageOptions(), so the rows depend on its order: 0 Analysis, 1 KML, 2
    // ShipLocation, 3 LogInfo, 4 Filter.
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("path");
    QTest::newRow("plain") << "D:/logs/day1.txt" << 0 << "D:/logs/day1_Analysis.csv";
    // Only dots after the last slash count: cutting at the folder's dot would give
    // "D:/logs/2024_Analysis.csv".
    QTest::newRow("dotted-folder") << "D:/logs/2024.05/day1.txt" << 0 << "D:/logs/2024.05/day1_Analysis.csv";
    // The name ends at its first dot, so ".1" goes along with ".txt".
    QTest::newRow("two-dots-in-name") << "log.1.txt" << 0 << "log_Analysis.csv";
    QTest::newRow("no-dot") << "/var/log/ais/day1" << 3 << "/var/log/ais/day1_LogInfo.txt";
    QTest::newRow("current-folder") << "./x.txt" << 0 << "./x_Analysis.csv";
    QTest::newRow("parent-folder") << "../logs/x.txt" << 1 << "../logs/x_KML.kml";
    QTest::newRow("ship-location") << "/logs/x.log" << 2 << "/logs/x_ShipLocation.kml";
    QTest::newRow("filter") << "/logs/x.log" << 4 << "/logs/x_Filter.txt";
}

void tst_xGenAnalysisFile::sourcePath()
{
    QFETCH(QString, source);
    QFETCH(int, option);
    QFETCH(QString, path);
    xGenAnalysisFile::xOptions options = xGenAnalysisFile::pageOptions();
    options[size_t(option)].setSourceFilePath(source);
    QCOMPARE(options[size_t(option)].filePath(), path);
}

void tst_xGenAnalysisFile::laterNameOrExtensionKeepsThePath()
{
    xGenAnalysisFile o;
    QCOMPARE(o.checkText(), QStringLiteral("Gen file"));
    QCOMPARE(o.filePath(), QString());
    o.setSourceFilePath(QStringLiteral("/logs/x.txt"));
    QCOMPARE(o.filePath(), QStringLiteral("/logs/x_analysis.txt"));
    // Both setters leave the stored path alone, while the check text follows at once. The path is
    // rebuilt only by setSourceFilePath(), even when it is given the same source again.
    o.setFileAppendName(QStringLiteral("LogInfo"));
    o.setFileExtenstion(QStringLiteral("csv"));
    QCOMPARE(o.checkText(), QStringLiteral("Generate LogInfo"));
    QCOMPARE(o.filePath(), QStringLiteral("/logs/x_analysis.txt"));
    o.setSourceFilePath(QStringLiteral("/logs/x.txt"));
    QCOMPARE(o.filePath(), QStringLiteral("/logs/x_LogInfo.csv"));
}

void tst_xGenAnalysisFile::pageOptionsAndRequest()
{
    xGenAnalysisFile::xOptions options = xGenAnalysisFile::pageOptions();
    QStringList texts;
    for (xGenAnalysisFile& o : options) {
        texts << o.checkText();
        o.setSourceFilePath(QStringLiteral("/logs/day1.txt"));
    }
    QCOMPARE(texts, (QStringList{"Generate Analysis", "Generate KML", "Generate ShipLocation", "Generate LogInfo",
                                 "Generate Filter"}));
    options[1].setEnable(true);
    options[4].setEnable(true);
    // Six different values, so lists swapped or dropped on the way into the request would show.
    const std::array<QString, xLogFilter::ListCount> lists{"1", "2", "3", "4", "5", "6"};
    const qLogAnalysisRun::xRequest r = xGenAnalysisFile::request(QStringLiteral("/logs/day1.txt"), options, lists);
    QCOMPARE(r.logPath, QStringLiteral("/logs/day1.txt"));
    QStringList enabled;
    for (const qLogAnalysisRun::xOutput& out : r.outputs)
        if (out.enabled)
            enabled << out.path;
    QCOMPARE(enabled, (QStringList{"/logs/day1_KML.kml", "/logs/day1_Filter.txt"}));
    // Option 0 was not enabled, yet it keeps its place and path in the request; only its flag
    // tells it apart.
    QCOMPARE(r.outputs[0].path, QStringLiteral("/logs/day1_Analysis.csv"));
    QCOMPARE(r.filterLists, lists);
}

QTEST_GUILESS_MAIN(tst_xGenAnalysisFile)
#include "tst_xGenAnalysisFile.moc"
