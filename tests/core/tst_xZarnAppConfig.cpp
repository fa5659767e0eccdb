/*
 * Start-up rows and direct calls check the same static configuration from two sides. A start-up
 * row hands a program path and options to a helper process, which prints five numbers on one line,
 * and that line is compared as text. The other tests call xZarnAppConfig inside the test process,
 * so they share its state: the session test leaves the session closed and the bridge off, and the
 * last test restores the start values before it ends.
 */
#include "core/xZarnAppConfig.h"

#include <QProcess>
#include <QtTest>

// Start-up fills a process-wide configuration that never goes back (a brand of 0
// is locked), so each row runs the start-up in a fresh helper process.
class tst_xZarnAppConfig : public QObject
{
    Q_OBJECT
private slots:
    void startUp_data();
    void startUp();
    void wordsCompareWithoutCase_data();
    void wordsCompareWithoutCase();
    void closingTheSessionEndsTheBridge();
    void startValuesComeBackBrandLockIncluded();
};

void tst_xZarnAppConfig::startUp_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("expected"); // app type, brand, theme, font size, tab orientation

    const QString plain = QStringLiteral("/opt/zarn/AisUtility");
    QTest::newRow("plain-name-start-values") << plain << QStringList() << "0 3 1 9 0";
    // The name alone sets three things here: type 7, brand 0 and tab orientation 1. Compare the
    // plain name above, which gives 0, 3 and 0.
    QTest::newRow("datalogger-name-type7-brand0-tabs-left")
        << "/opt/zarn/ZARN_Datalogger.exe" << QStringList() << "7 0 1 9 1";
    // Sorvan would be brand 1, but the name is applied before the options, so brand 0 is already
    // locked when --brand is read.
    QTest::newRow("datalogger-brand-locked") << "/opt/ZARN_Datalogger" << QStringList{"--brand", "sorvan"}
                                             << "7 0 1 9 1";
    // Options work from left to right: --mode has locked brand 0 before --brand could set 2.
    QTest::newRow("mode-datalogger-locks-later-brand")
        << plain << QStringList{"--mode", "zarndatalogger", "--brand", "brannoc"} << "7 0 1 9 1";
    QTest::newRow("brannoc-name") << "C:\\Tools\\Brannoc_AIS_ClassB_Configuration.exe" << QStringList()
                                  << "3 2 1 9 0";
    QTest::newRow("sorvan-name") << "/x/Sorvan_AIS_System_Configurator" << QStringList() << "3 1 1 9 0";
    QTest::newRow("configuration-tool-name") << "/x/AIS_Configuration_Tool" << QStringList() << "1 3 1 9 0";
    QTest::newRow("aton-name") << "/x/AtoN_Configuration_Tool" << QStringList() << "2 3 1 9 0";
    // The AtoN text stands further left in the path and gives type 2 by itself, yet type 4 must
    // win.
    QTest::newRow("search-order-beats-path-position")
        << "/AtoN_Configuration_Tool/FirmwareUpgrade.exe" << QStringList() << "4 3 1 9 0";
    QTest::newRow("name-is-case-sensitive") << "/opt/zarn_datalogger" << QStringList() << "0 3 1 9 0";
    QTest::newRow("option-word-any-case") << plain << QStringList{"--MODE", "aton"} << "2 3 1 9 0";
    // The word default does not reset the type to 0: the 4 from the program name stays.
    QTest::newRow("mode-default-leaves-type") << "/x/FirmwareUpgrade" << QStringList{"--mode", "default"}
                                              << "4 3 1 9 0";
    QTest::newRow("mode-unknown-leaves-type") << "/x/FirmwareUpgrade" << QStringList{"--mode", "nonsense"}
                                              << "4 3 1 9 0";
    // An option keeps taking values until the next option. Type 2 is set first, then certification
    // replaces it with 5.
    QTest::newRow("last-value-wins") << plain << QStringList{"--mode", "aton", "certification"} << "5 3 1 9 0";
    QTest::newRow("theme-dark-any-case") << plain << QStringList{"--theme", "Dark"} << "0 3 2 9 0";
    QTest::newRow("theme-unknown-keeps-light") << plain << QStringList{"--theme", "blue"} << "0 3 1 9 0";
    QTest::newRow("font-size") << plain << QStringList{"--fontSize", "12"} << "0 3 1 12 0";
    // The whole value must be a number. Reading just the leading digits would give 12 instead of
    // the kept 9.
    QTest::newRow("font-size-with-unit-ignored") << plain << QStringList{"--fontSize", "12pt"} << "0 3 1 9 0";
    QTest::newRow("font-size-negative-ignored") << plain << QStringList{"--fontSize", "-3"} << "0 3 1 9 0";
    // The value is above 2147483647 and must be dropped, not wrapped into some other size.
    QTest::newRow("font-size-over-32-bits-ignored")
        << plain << QStringList{"--fontSize", "99999999999"} << "0 3 1 9 0";
    QTest::newRow("font-size-empty-ignored") << plain << QStringList{"--fontSize", ""} << "0 3 1 9 0";
    // As with --mode, default keeps what the name chose, here brand 1, and does not go back to 3.
    QTest::newRow("brand-default-changes-nothing")
        << "/x/Sorvan_AIS_System_Configurator" << QStringList{"--brand", "default"} << "3 1 1 9 0";
    QTest::newRow("brand-sorvan") << plain << QStringList{"--brand", "SORVAN"} << "0 1 1 9 0";
    // An unknown option still ends the value list of --mode. Otherwise certification would turn
    // type 2 into 5.
    QTest::newRow("unknown-option-ignores-its-values")
        << plain << QStringList{"--mode", "aton", "--device", "certification"} << "2 3 1 9 0";
    // None of the three odd values ends --mode, so the aton after them still counts and gives type
    // 2.
    QTest::newRow("lone-hyphen-and-empty-are-ignored-values")
        << plain << QStringList{"--mode", "-", "", "-aton", "aton"} << "2 3 1 9 0";
    QTest::newRow("value-before-any-option-ignored") << plain << QStringList{"aton", "dark"} << "0 3 1 9 0";
    QTest::newRow("all-options") << plain
                                 << QStringList{"--mode", "aisclassb", "--theme", "dark", "--fontSize", "11",
                                                "--brand", "brannoc"}
                                 << "3 2 2 11 0";
}

void tst_xZarnAppConfig::startUp()
{
    QFETCH(QString, path);
    QFETCH(QStringList, args);
    QFETCH(QString, expected);
    QProcess probe;
    // The helper takes "config" as its task, then the path that plays the program name, then the
    // options of the row.
    probe.start(QStringLiteral(ZARN_CORE_PROBE), QStringList{"config", path} + args);
    // This is also false when the helper cannot start, so the exit code and output are read only
    // after a finished run.
    QVERIFY(probe.waitForFinished(30000));
    QCOMPARE(probe.exitCode(), 0);
    QCOMPARE(QString::fromLatin1(probe.readAllStandardOutput()).trimmed(), expected);
}

void tst_xZarnAppConfig::wordsCompareWithoutCase_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("equal");
    QTest::newRow("same") << "theme" << "theme" << true;
    QTest::newRow("case-differs") << "fontSize" << "FONTSIZE" << true;
    // Guards against a comparison that stops at the end of the shorter word.
    QTest::newRow("prefix-is-not-equal") << "mode" << "modes" << false;
    QTest::newRow("both-empty") << "" << "" << true;
    QTest::newRow("one-letter-differs") << "dark" << "dart" << false;
}

void tst_xZarnAppConfig::wordsCompareWithoutCase()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, equal);
    QCOMPARE(xZarnAppConfig::isStrEqual(a.toStdString(), b.toStdString()), equal);
}

void tst_xZarnAppConfig::closingTheSessionEndsTheBridge()
{
    xZarnAppConfig::setSessionConnected(true);
    xZarnAppConfig::setWiFiBridgeMode(true);
    // Reporting an open session again must leave the bridge on; only the change to false ends it.
    xZarnAppConfig::setSessionConnected(true);
    QVERIFY(xZarnAppConfig::isWiFiBridgetMode());
    xZarnAppConfig::setSessionConnected(false);
    QVERIFY(!xZarnAppConfig::isSessionConnected());
    QVERIFY(!xZarnAppConfig::isWiFiBridgetMode());
}

void tst_xZarnAppConfig::startValuesComeBackBrandLockIncluded()
{
    // The first element is the program name, as in argv. Type, brand, theme, font size and tabs
    // all move away from their start values, so the checks after the restore cannot pass by
    // accident.
    xZarnAppConfig::parserArg({"/opt/ZARN_Datalogger", "--theme", "dark", "--fontSize", "14"});
    xZarnAppConfig::setSessionConnected(true);
    xZarnAppConfig::setBrand(xZarnAppConfig::Brand_Sorvan);
    QCOMPARE(xZarnAppConfig::getBrand(), xZarnAppConfig::Brand_Zarn); // locked

    xZarnAppConfig::restoreStartValues();
    QCOMPARE(xZarnAppConfig::getAppType(), xZarnAppConfig::AppType_Default);
    QCOMPARE(xZarnAppConfig::getBrand(), xZarnAppConfig::Brand_Default);
    QCOMPARE(xZarnAppConfig::getTheme(), xZarnAppConfig::Theme_None);
    QCOMPARE(xZarnAppConfig::getFontSize(), 9);
    QCOMPARE(xZarnAppConfig::getMenuIndexBarOrientation(), 0);
    QVERIFY(!xZarnAppConfig::isSessionConnected());
    // Getting the start brand back is not enough: a new brand must be accepted again, which shows
    // that the lock went too.
    xZarnAppConfig::setBrand(xZarnAppConfig::Brand_Sorvan);
    QCOMPARE(xZarnAppConfig::getBrand(), xZarnAppConfig::Brand_Sorvan);
    // The configuration outlives this test, so Sorvan must not stay behind.
    xZarnAppConfig::restoreStartValues();
}

QTEST_GUILESS_MAIN(tst_xZarnAppConfig)
#include "tst_xZarnAppConfig.moc"
