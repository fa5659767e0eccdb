#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/views/qwGnssPosition.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include <climits>

namespace {
// What the editor shows for one axis: "degree|minute|fraction|hemisphere".
QString shown(const qwGnssPosition& editor, bool latitude)
{
    const QList<xqSpinBox*> boxes = editor.findChildren<xqSpinBox*>(QString(), Qt::FindDirectChildrenOnly);
    const QList<xqComboBox*> lists = editor.findChildren<xqComboBox*>(QString(), Qt::FindDirectChildrenOnly);
    const int first = latitude ? 0 : 3;
    return QStringList{boxes[first]->text(), boxes[first + 1]->text(), boxes[first + 2]->text(),
                       lists[latitude ? 0 : 1]->currentText()}
        .join(QLatin1Char('|'));
}

constexpr int minutes(int degrees, int wholeMinutes, int tenThousandths)
{
    return degrees * 600000 + wholeMinutes * 10000 + tenThousandths;
}
} // namespace

// The latitude/longitude editor: setters, getters and the NMEA fields, the
// fraction digit count, change state and a language change.
class tst_qwGnssPosition : public QObject
{
    Q_OBJECT
private slots:
    void freshEditorIsNotAvailable();
    void setAndRead_data();
    void setAndRead();
    void positionFieldsOfBothAxes();
    void digitCountIsKeptInRange();
    void digitCountRescalesTheFraction();
    void changesAndTheirSignal();
    void languageChangeKeepsTheHemispheres();
};

void tst_qwGnssPosition::freshEditorIsNotAvailable()
{
    qwGnssPosition editor;
    QCOMPARE(editor.latitude(), qwGnssPosition::NotAvailableLatitude);
    QCOMPARE(editor.longitude(), qwGnssPosition::NotAvailableLongitude);
    QCOMPARE(editor.positionString(), QStringLiteral("9100.0000,N,18100.0000,E"));
    QCOMPARE(shown(editor, true), QStringLiteral("91|00|0000|North"));
    QCOMPARE(shown(editor, false), QStringLiteral("181|00|0000|East"));
    QVERIFY(!editor.isChanged());
    QVERIFY(!editor.hasError());
    QCOMPARE(editor.minuteFractionDigit(), 4);
}

void tst_qwGnssPosition::setAndRead_data()
{
    QTest::addColumn<bool>("latitude");
    QTest::addColumn<int>("digits");
    QTest::addColumn<int>("value"); // 1/10000 minute
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("read"); // 10^-digits minute
    QTest::addColumn<QString>("fields");

    QTest::newRow("lat-26-south") << true << 4 << -15600000 << "26|00|0000|South" << -15600000
                                  << "2600.0000,S,18100.0000,E";
    QTest::newRow("lat-2-03.4567") << true << 4 << 1234567 << "02|03|4567|North" << 1234567
                                   << "0203.4567,N,18100.0000,E";
    QTest::newRow("lat-0") << true << 4 << 0 << "00|00|0000|North" << 0 << "0000.0000,N,18100.0000,E";
    QTest::newRow("lat-not-available") << true << 4 << 54600000 << "91|00|0000|North" << 54600000
                                       << "9100.0000,N,18100.0000,E";
    QTest::newRow("lat-200-clamped") << true << 4 << 120000000 << "91|00|0000|North" << 54600000
                                     << "9100.0000,N,18100.0000,E";
    QTest::newRow("lat-most-negative") << true << 4 << INT_MIN << "91|08|3648|South" << -minutes(91, 8, 3648)
                                       << "9108.3648,S,18100.0000,E";
    QTest::newRow("lon-26-west") << false << 4 << -15600000 << "026|00|0000|West" << -15600000
                                 << "9100.0000,N,02600.0000,W";
    QTest::newRow("lon-2-03.4567") << false << 4 << 1234567 << "002|03|4567|East" << 1234567
                                   << "9100.0000,N,00203.4567,E";
    QTest::newRow("lon-0") << false << 4 << 0 << "000|00|0000|East" << 0 << "9100.0000,N,00000.0000,E";
    QTest::newRow("lon-91") << false << 4 << 54600000 << "091|00|0000|East" << 54600000
                            << "9100.0000,N,09100.0000,E";
    QTest::newRow("lon-200-clamped") << false << 4 << 120000000 << "181|00|0000|East" << 108600000
                                     << "9100.0000,N,18100.0000,E";
    // One digit: the setters still take 1/10000 minute and cut the fraction.
    QTest::newRow("one-digit-lat-2-03.4") << true << 1 << 1234567 << "02|03|4|North" << 1234
                                          << "0203.4,N,18100.0,E";
    QTest::newRow("one-digit-lat-26-south") << true << 1 << -15600000 << "26|00|0|South" << -15600
                                            << "2600.0,S,18100.0,E";
    QTest::newRow("one-digit-lon-121-30.9999") << false << 1 << -minutes(121, 30, 9999) << "121|30|9|West"
                                               << -((121 * 60 + 30) * 10 + 9) << "9100.0,N,12130.9,W";
}

void tst_qwGnssPosition::setAndRead()
{
    QFETCH(bool, latitude);
    QFETCH(int, digits);
    QFETCH(int, value);
    QFETCH(QString, shown);
    QFETCH(int, read);
    QFETCH(QString, fields);
    qwGnssPosition editor;
    editor.setMinuteFractionDigit(digits);
    if (latitude)
        editor.setLatitude(value);
    else
        editor.setLongitude(value);
    QCOMPARE(::shown(editor, latitude), shown);
    QCOMPARE(latitude ? editor.latitude() : editor.longitude(), read);
    QCOMPARE(editor.positionString(), fields);
}

void tst_qwGnssPosition::positionFieldsOfBothAxes()
{
    qwGnssPosition editor;
    editor.setLatLon(-minutes(25, 4, 3000), minutes(121, 30, 500));
    QCOMPARE(editor.positionString(), QStringLiteral("2504.3000,S,12130.0500,E"));
    QCOMPARE(editor.latitude(), -minutes(25, 4, 3000));
    QCOMPARE(editor.longitude(), minutes(121, 30, 500));
}

void tst_qwGnssPosition::digitCountIsKeptInRange()
{
    qwGnssPosition editor;
    QSignalSpy changed(&editor, &xqWidget::signal_DataChanged);
    editor.setMinuteFractionDigit(4); // the current count: nothing
    QVERIFY(changed.isEmpty());
    editor.setMinuteFractionDigit(0);
    QCOMPARE(editor.minuteFractionDigit(), 1);
    editor.setMinuteFractionDigit(9);
    QCOMPARE(editor.minuteFractionDigit(), 4);
    editor.setMinuteFractionDigit(-2);
    QCOMPARE(editor.minuteFractionDigit(), 1);
    editor.setLatitude(minutes(10, 0, 9999));
    QCOMPARE(editor.latitude(), 10 * 60 * 10 + 9); // never 10 x 60 x 1 + 9999
}

// A position the editor holds keeps its meaning in the new unit, and an
// editor that was unchanged stays so.
void tst_qwGnssPosition::digitCountRescalesTheFraction()
{
    qwGnssPosition editor;
    editor.setLatitude(1234567);
    editor.updatePreviousData();
    editor.setMinuteFractionDigit(1);
    QCOMPARE(shown(editor, true), QStringLiteral("02|03|4|North"));
    QCOMPARE(editor.latitude(), 1234);
    QVERIFY(!editor.isChanged());
    editor.setMinuteFractionDigit(4);
    QCOMPARE(editor.latitude(), 1234000);
    QVERIFY(!editor.isChanged());
}

void tst_qwGnssPosition::changesAndTheirSignal()
{
    qwGnssPosition editor;
    QSignalSpy changed(&editor, &xqWidget::signal_DataChanged);
    editor.setLatitude(-15600000);
    QVERIFY(!changed.isEmpty());
    QCOMPARE(changed.last().at(0).toBool(), true);
    QVERIFY(editor.isChanged());
    editor.updatePreviousData();
    QVERIFY(!editor.isChanged());
    auto* minute = editor.findChildren<xqSpinBox*>(QString(), Qt::FindDirectChildrenOnly).at(4);
    minute->stepUp(); // the user's edit of the longitude minutes
    QVERIFY(editor.isChanged());
}

void tst_qwGnssPosition::languageChangeKeepsTheHemispheres()
{
    qwGnssPosition editor;
    editor.setLatLon(-15600000, -minutes(121, 30, 500));
    editor.updatePreviousData();
    QSignalSpy changed(&editor, &xqWidget::signal_DataChanged);
    QTranslator chinese;
    QVERIFY(chinese.load(QDir(QStringLiteral(ZARN_QM_DIR)).filePath(QStringLiteral("position_zh_TW.qm"))));
    QCoreApplication::installTranslator(&chinese);
    editor.updateText();
    QCOMPARE(shown(editor, true), QString::fromUtf8("26|00|0000|南"));
    QCOMPARE(shown(editor, false), QString::fromUtf8("121|30|0500|西"));
    QCOMPARE(editor.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly).value(0)->text(),
             QString::fromUtf8("緯度"));
    QCOMPARE(editor.findChildren<xqSpinBox*>(QString(), Qt::FindDirectChildrenOnly).at(3)->toolTip(),
             QString::fromUtf8("度，0 ~ 180。預設為 181"));
    QCOMPARE(editor.positionString(), QStringLiteral("2600.0000,S,12130.0500,W"));
    QVERIFY(!editor.isChanged());
    QVERIFY(changed.isEmpty());
    QCoreApplication::removeTranslator(&chinese);
    editor.updateText();
    QCOMPARE(shown(editor, true), QStringLiteral("26|00|0000|South"));
    QCOMPARE(shown(editor, false), QStringLiteral("121|30|0500|West"));
}

QTEST_MAIN(tst_qwGnssPosition)
#include "tst_qwGnssPosition.moc"
