/*
 * Checks which chosen paths the settings import accepts, in a temporary directory made current so
 * that relative names resolve there. An empty, missing or folder path must give an empty string,
 * and an existing file its absolute path.
 */
#include "pages/monitor/xSettingsImport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class tst_xSettingsImport : public QObject
{
    Q_OBJECT
private slots:
    void importPath();
};

void tst_xSettingsImport::importPath()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir::setCurrent(dir.path()));
    // Opening for writing creates the file and leaves it empty, so acceptance here cannot depend
    // on its content.
    QFile file("settings.txt");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(QDir().mkdir("folder"));

    QCOMPARE(xSettingsImport::importPath(""), QString());               // dialog cancelled
    QCOMPARE(xSettingsImport::importPath("missing.txt"), QString());    // gone since it was chosen
    QCOMPARE(xSettingsImport::importPath("folder"), QString());         // not a file
    QCOMPARE(xSettingsImport::importPath("settings.txt"), QDir(dir.path()).absoluteFilePath("settings.txt"));
    QCOMPARE(QDir(xSettingsImport::initialFolder()).absolutePath(), QDir(dir.path()).absolutePath());
}

QTEST_GUILESS_MAIN(tst_xSettingsImport)
#include "tst_xSettingsImport.moc"
