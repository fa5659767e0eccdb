/*
 * Checks the lookup of a firmware target by its box name and the file names built for its output.
 * byBox() gives a pointer that is null for an unknown box, so both tests check it before use. A
 * target then supplies its type, model code and extension, and outputFileName() builds the full
 * path. The merge name needs no target and comes from mergeFileName(). The time stamp is passed in
 * as text, which lets the expected names be written out in full.
 */
#include "firmware/xFirmwareTarget.h"

#include <QtTest>

class tst_xFirmwareTarget : public QObject
{
    Q_OBJECT
private slots:
    void targets_data();
    void targets();
    void names_data();
    void names();
};

void tst_xFirmwareTarget::targets_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("modelCode");
    QTest::addColumn<QString>("extension");

    // The model code is empty for this box, although the box is known; only a null target means
    // unknown.
    QTest::newRow("velko") << "VELKO" << 1 << "" << ".sbin";
    QTest::newRow("t573") << "T573" << 2 << "T573" << ".pdfu";
    QTest::newRow("k745") << "K745" << 3 << "AIS-B-CS" << ".pdfu";
    QTest::newRow("k790") << "K790" << 3 << "AIS-B-SO" << ".pdfu";
    // Type 0 stands for no target in this table, and the two empty texts after it are not
    // compared.
    QTest::newRow("unknown") << "K765" << 0 << "" << "";
}

void tst_xFirmwareTarget::targets()
{
    QFETCH(QString, box);
    QFETCH(int, type);
    QFETCH(QString, modelCode);
    QFETCH(QString, extension);

    const xFirmwareTarget* target = xFirmwareTarget::byBox(box.toStdString());
    QCOMPARE(target != nullptr, type != 0);
    if (!target)
        return;
    QCOMPARE(target->type, type);
    // Data and size are passed together, so the text need not end in a zero byte.
    QCOMPARE(QString::fromUtf8(target->modelCode.data(), int(target->modelCode.size())), modelCode);
    QCOMPARE(QString::fromUtf8(target->extension().data(), int(target->extension().size())), extension);
}

void tst_xFirmwareTarget::names_data()
{
    QTest::addColumn<QString>("box"); // empty: the merge name
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("appFile");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("expected");

    // The name carries SW_AIS_AtoN, not the model code T573, whereas the K745 and K790 names do
    // contain their model codes.
    QTest::newRow("t573") << "T573" << "C:/fw" << "app.rel.bin" << "1.0" << "C:/fw/SW_AIS_AtoN_1.0_20240131_095807.pdfu";
    QTest::newRow("k745") << "K745" << "C:/fw" << "app.rel.bin" << "1.0"
                          << "C:/fw/SW_AIS-B-CS_1.0_20240131_095807.pdfu";
    QTest::newRow("k790") << "K790" << "C:/fw" << "app.rel.bin" << "2.1"
                          << "C:/fw/SW_AIS-B-SO_2.1_20240131_095807.pdfu";
    // This target takes the application's base name, cut at the first dot so that app.rel.bin
    // gives app, and leaves the version out.
    QTest::newRow("velko-no-version") << "VELKO" << "C:/fw" << "app.rel.bin" << "1.0"
                                      << "C:/fw/app_20240131_095807.sbin";
    // The merge name uses the same base name but keeps the version, and ends in .bin.
    QTest::newRow("merge") << "" << "C:/fw" << "app.rel.bin" << "1.0" << "C:/fw/app_1.0_20240131_095807.bin";
    // The base name comes from the file name, never from a dotted folder.
    QTest::newRow("merge-dotted-folder-in-path") << "" << "/home/u/fw.v2" << "/home/u/fw.v2/app.rel.bin" << "1.0"
                                                 << "/home/u/fw.v2/app_1.0_20240131_095807.bin";
    // A backslash counts as a path separator too, whatever system the test runs on.
    QTest::newRow("velko-windows-path") << "VELKO" << "C:/fw.d" << "C:\\fw.d\\app.bin" << ""
                                        << "C:/fw.d/app_20240131_095807.sbin";
    // Each character that can't stand in a file name becomes one underscore, with no runs joined:
    // the eight after the 2 give eight, and the separator before the stamp makes nine.
    QTest::newRow("version-made-safe") << "T573" << "/fw" << "app.bin" << "1.0/beta:2*<>|?\"\\\t"
                                       << "/fw/SW_AIS_AtoN_1.0_beta_2_________20240131_095807.pdfu";
    // Dots are kept and the slash is replaced, so the version can't lead out of the folder.
    QTest::newRow("merge-version-made-safe") << "" << "/fw" << "app.bin" << "../x" << "/fw/app_.._x_20240131_095807.bin";
}

void tst_xFirmwareTarget::names()
{
    QFETCH(QString, box);
    QFETCH(QString, folder);
    QFETCH(QString, appFile);
    QFETCH(QString, version);
    QFETCH(QString, expected);

    const std::string stamp = "20240131_095807";
    std::string name;
    if (box.isEmpty()) {
        name = xFirmwareTarget::mergeFileName(folder.toStdString(), appFile.toStdString(), version.toStdString(), stamp);
    } else {
        const xFirmwareTarget* target = xFirmwareTarget::byBox(box.toStdString());
        // QVERIFY returns from the test on failure, which keeps the next line from using a null
        // pointer.
        QVERIFY(target);
        name = target->outputFileName(folder.toStdString(), appFile.toStdString(), version.toStdString(), stamp);
    }
    QCOMPARE(QString::fromStdString(name), expected);
}

QTEST_APPLESS_MAIN(tst_xFirmwareTarget)
#include "tst_xFirmwareTarget.moc"
