/*
 * Checks the latitude/longitude editor from outside, through its setters, getters and NMEA text
 * and through the spin boxes and lists found among its children. Setters take 1/10000 minute
 * whatever the fraction digit count, while getters answer in the unit of that count, so expected
 * readings differ from the values set when fewer than four digits are shown. 91° north and 181°
 * east stand for a position that is not available. Fixed cases come first; the last test types
 * generated input and recomputes from the displayed texts what the editor has to report.
 */
#include "support/xInputDraws.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/views/qwGnssPosition.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include <climits>
#include <cmath>

namespace {
// What the editor shows for one axis: "degree|minute|fraction|hemisphere".
QString shown(const qwGnssPosition& editor, bool latitude)
{
    // findChildren() lists direct children in their order under the parent, and the indexes rest
    // on it: boxes 0 to 2 are latitude degree, minute and fraction, 3 to 5 the same for longitude;
    // list 0 is north/south and list 1 east/west. A box inserted in the editor shifts them.
    const QList<xqSpinBox*> boxes = editor.findChildren<xqSpinBox*>(QString(), Qt::FindDirectChildrenOnly);
    const QList<xqComboBox*> lists = editor.findChildren<xqComboBox*>(QString(), Qt::FindDirectChildrenOnly);
    const int first = latitude ? 0 : 3;
    return QStringList{boxes[first]->text(), boxes[first + 1]->text(), boxes[first + 2]->text(),
                       lists[latitude ? 0 : 1]->currentText()}
        .join(QLatin1Char('|'));
}

// Gives the setters' unit, 1/10000 minute: minutes(25, 4, 3000) is 15000000 + 40000 + 3000 =
// 15043000. For south and west negate the result, not the degrees: minutes(-25, 4, 3000) would
// give -14957000.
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
    void beyondTheEndsIsAnError_data();
    void beyondTheEndsIsAnError();
    void typedInputGoesAsShown();
};

void tst_qwGnssPosition::freshEditorIsNotAvailable()
{
    qwGnssPosition editor;
    // 91 x 600000 = 54600000 and 181 x 600000 = 108600000. Both lie beyond the real ends of their
    // axes, yet a fresh editor is neither changed nor in error.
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
    // The axis not under test keeps its not-available value, which is why the expected fields hold
    // 9100 or 18100 for it.
    QTest::addColumn<bool>("latitude");
    QTest::addColumn<int>("digits");
    QTest::addColumn<int>("value"); // 1/10000 minute
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("read"); // 10^-digits minute
    QTest::addColumn<QString>("fields");

    QTest::newRow("lat-26-south") << true << 4 << -15600000 << "26|00|0000|South" << -15600000
                                  << "2600.0000,S,18100.0000,E";
    // 1234567 = 2 x 600000 + 3 x 10000 + 4567, so 2 degrees, 3 minutes and fraction 4567.
    QTest::newRow("lat-2-03.4567") << true << 4 << 1234567 << "02|03|4567|North" << 1234567
                                   << "0203.4567,N,18100.0000,E";
    QTest::newRow("lat-0") << true << 4 << 0 << "00|00|0000|North" << 0 << "0000.0000,N,18100.0000,E";
    QTest::newRow("lat-not-available") << true << 4 << 54600000 << "91|00|0000|North" << 54600000
                                       << "9100.0000,N,18100.0000,E";
    // 120000000 is 200 degrees sharp. The degree box stops at 91, and with minute and fraction
    // zero the result reads as not available.
    QTest::newRow("lat-200-clamped") << true << 4 << 120000000 << "91|00|0000|North" << 54600000
                                     << "9100.0000,N,18100.0000,E";
    // The magnitude 2147483648 does not fit an int, so a plain negation would overflow. It splits
    // into 3579 degrees, 8 minutes and 3648; only the degrees are held to 91, the rest and the
    // sign stay.
    QTest::newRow("lat-most-negative") << true << 4 << INT_MIN << "91|08|3648|South" << -minutes(91, 8, 3648)
                                       << "9108.3648,S,18100.0000,E";
    QTest::newRow("lon-26-west") << false << 4 << -15600000 << "026|00|0000|West" << -15600000
                                 << "9100.0000,N,02600.0000,W";
    QTest::newRow("lon-2-03.4567") << false << 4 << 1234567 << "002|03|4567|East" << 1234567
                                   << "9100.0000,N,00203.4567,E";
    QTest::newRow("lon-0") << false << 4 << 0 << "000|00|0000|East" << 0 << "9100.0000,N,00000.0000,E";
    QTest::newRow("lon-91") << false << 4 << 54600000 << "091|00|0000|East" << 54600000
                            << "9100.0000,N,09100.0000,E";
    // The same 200 degrees stop at 181 on this axis: 181 x 600000 = 108600000.
    QTest::newRow("lon-200-clamped") << false << 4 << 120000000 << "181|00|0000|East" << 108600000
                                     << "9100.0000,N,18100.0000,E";
    // One digit: the setters still take 1/10000 minute and cut the fraction.
    QTest::newRow("one-digit-lat-2-03.4") << true << 1 << 1234567 << "02|03|4|North" << 1234
                                          << "0203.4,N,18100.0,E";
    // With one digit a degree counts 60 x 10 = 600 units, so 26 degrees south read as -15600.
    QTest::newRow("one-digit-lat-26-south") << true << 1 << -15600000 << "26|00|0|South" << -15600
                                            << "2600.0,S,18100.0,E";
    // 9999 is cut to 9, not rounded up into the next minute: (121 x 60 + 30) x 10 + 9 = 72909,
    // negative for west.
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
    // Set before the value, so that the setter itself has to cut the fraction to the digit count.
    editor.setMinuteFractionDigit(digits);
    if (latitude)
        editor.setLatitude(value);
    else
        editor.setLongitude(value);
    // The fetched column hides the helper of the same name, hence the global qualifier.
    QCOMPARE(::shown(editor, latitude), shown);
    QCOMPARE(latitude ? editor.latitude() : editor.longitude(), read);
    QCOMPARE(editor.positionString(), fields);
}

void tst_qwGnssPosition::positionFieldsOfBothAxes()
{
    qwGnssPosition editor;
    // Different signs and a fraction with a leading zero: 500 has to come out as 0500, and neither
    // axis may take the other's hemisphere.
    editor.setLatLon(-minutes(25, 4, 3000), minutes(121, 30, 500));
    QCOMPARE(editor.positionString(), QStringLiteral("2504.3000,S,12130.0500,E"));
    QCOMPARE(editor.latitude(), -minutes(25, 4, 3000));
    QCOMPARE(editor.longitude(), minutes(121, 30, 500));
}

void tst_qwGnssPosition::digitCountIsKeptInRange()
{
    qwGnssPosition editor;
    QSignalSpy changed(&editor, &xqWidget::signal_DataChanged);
    // The spy is checked before the count really changes, as it is about the call that alters
    // nothing.
    editor.setMinuteFractionDigit(4); // the current count: nothing
    QVERIFY(changed.isEmpty());
    // Counts outside 1 to 4 move to the nearer end: 0 and -2 become 1, 9 becomes 4.
    editor.setMinuteFractionDigit(0);
    QCOMPARE(editor.minuteFractionDigit(), 1);
    editor.setMinuteFractionDigit(9);
    QCOMPARE(editor.minuteFractionDigit(), 4);
    editor.setMinuteFractionDigit(-2);
    QCOMPARE(editor.minuteFractionDigit(), 1);
    editor.setLatitude(minutes(10, 0, 9999));
    // 6009 in tenths of a minute. Unit and fraction have to be cut together; a full fraction on a
    // smaller unit would read as a different position.
    QCOMPARE(editor.latitude(), 10 * 60 * 10 + 9); // never 10 x 60 x 1 + 9999
}

// A position the editor holds keeps its meaning in the new unit, and an
// editor that was unchanged stays so.
void tst_qwGnssPosition::digitCountRescalesTheFraction()
{
    qwGnssPosition editor;
    editor.setLatitude(1234567);
    // Taken as the baseline at four digits. The digit changes below have to carry this baseline
    // along, or the cut fraction would show up as an edit.
    editor.updatePreviousData();
    editor.setMinuteFractionDigit(1);
    QCOMPARE(shown(editor, true), QStringLiteral("02|03|4|North"));
    // 2 x 600 + 3 x 10 + 4 = 1234 tenths of a minute.
    QCOMPARE(editor.latitude(), 1234);
    QVERIFY(!editor.isChanged());
    editor.setMinuteFractionDigit(4);
    // The digit 4 becomes 4000: 1200000 + 30000 + 4000. The 567 cut off earlier does not come
    // back, and the editor still counts as unchanged.
    QCOMPARE(editor.latitude(), 1234000);
    QVERIFY(!editor.isChanged());
}

void tst_qwGnssPosition::changesAndTheirSignal()
{
    qwGnssPosition editor;
    QSignalSpy changed(&editor, &xqWidget::signal_DataChanged);
    editor.setLatitude(-15600000);
    // The number of signals is left open, since one setter call fills several inputs; what counts
    // is that the last one reports a change.
    QVERIFY(!changed.isEmpty());
    QCOMPARE(changed.last().at(0).toBool(), true);
    QVERIFY(editor.isChanged());
    editor.updatePreviousData();
    QVERIFY(!editor.isChanged());
    // Box 4 is the longitude minute, behind the three latitude boxes and the longitude degree.
    auto* minute = editor.findChildren<xqSpinBox*>(QString(), Qt::FindDirectChildrenOnly).at(4);
    minute->stepUp(); // the user's edit of the longitude minutes
    QVERIFY(editor.isChanged());
}

void tst_qwGnssPosition::languageChangeKeepsTheHemispheres()
{
    qwGnssPosition editor;
    // South and west are the second entries of their lists, so a list that fell back to its first
    // entry while being retranslated would show up here.
    editor.setLatLon(-15600000, -minutes(121, 30, 500));
    editor.updatePreviousData();
    // Created after the position was set, so it records just what the language change emits.
    QSignalSpy changed(&editor, &xqWidget::signal_DataChanged);
    QTranslator chinese;
    QVERIFY(chinese.load(QDir(QStringLiteral(ZARN_QM_DIR)).filePath(QStringLiteral("position_zh_TW.qm"))));
    QCoreApplication::installTranslator(&chinese);
    // The test asks for the new texts itself, after installing and again after removing the
    // translator, because the compares follow directly.
    editor.updateText();
    QCOMPARE(shown(editor, true), QString::fromUtf8("26|00|0000|南"));
    QCOMPARE(shown(editor, false), QString::fromUtf8("121|30|0500|西"));
    QCOMPARE(editor.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly).value(0)->text(),
             QString::fromUtf8("緯度"));
    // The longitude degree box: its tip has to name 180 as the end of the range and 181 as the
    // default.
    QCOMPARE(editor.findChildren<xqSpinBox*>(QString(), Qt::FindDirectChildrenOnly).at(3)->toolTip(),
             QString::fromUtf8("度，0 ~ 180。預設為 181"));
    // The NMEA hemisphere letters belong to the sentence format and stay S and W whatever language
    // the lists show.
    QCOMPARE(editor.positionString(), QStringLiteral("2600.0000,S,12130.0500,W"));
    QVERIFY(!editor.isChanged());
    // Swapping the list texts must not look like an edit to a page that listens to this signal.
    QVERIFY(changed.isEmpty());
    QCoreApplication::removeTranslator(&chinese);
    editor.updateText();
    QCOMPARE(shown(editor, true), QStringLiteral("26|00|0000|South"));
    QCOMPARE(shown(editor, false), QStringLiteral("121|30|0500|West"));
}

void tst_qwGnssPosition::beyondTheEndsIsAnError_data()
{
    QTest::addColumn<int>("digits");
    QTest::addColumn<int>("latitude");  // 1/10000 minute
    QTest::addColumn<int>("longitude"); // 1/10000 minute
    QTest::addColumn<QString>("error"); // a part of the reason; empty: none

    // Holds the longitude's value; the latitude rows name their own constant.
    const int na = qwGnssPosition::NotAvailableLongitude;
    QTest::newRow("zero") << 4 << 0 << 0 << QString();
    QTest::newRow("lat-90-north-sharp") << 4 << minutes(90, 0, 0) << 0 << QString();
    QTest::newRow("lat-90-south-sharp") << 4 << -minutes(90, 0, 0) << 0 << QString();
    // One unit beyond 90 degrees, the smallest step the editor can show at four digits, is already
    // an error.
    QTest::newRow("lat-90-00.0001") << 4 << minutes(90, 0, 1) << 0
                                    << QString::fromUtf8("Latitude 90°00.0001' N is no position");
    QTest::newRow("lat-90-01-south") << 4 << -minutes(90, 1, 0) << 0 << QString::fromUtf8("Latitude 90°01.0000' S");
    QTest::newRow("lat-91-not-available") << 4 << qwGnssPosition::NotAvailableLatitude << 0 << QString();
    QTest::newRow("lat-91-30") << 4 << minutes(91, 30, 1234) << 0 << QString::fromUtf8("Latitude 91°30.1234' N");
    // 91 degrees with anything behind it is no longer the not-available value, and the reason then
    // quotes the one exact form that is.
    QTest::newRow("lat-91-00.0001") << 4 << minutes(91, 0, 1) << 0 << QString::fromUtf8("exactly 91°00' N");
    // The sign counts as well: 91 degrees sharp stands for not available in the north but is an
    // error in the south.
    QTest::newRow("lat-91-south") << 4 << -qwGnssPosition::NotAvailableLatitude << 0
                                  << QString::fromUtf8("Latitude 91°00.0000' S");
    QTest::newRow("lon-180-east-sharp") << 4 << 0 << minutes(180, 0, 0) << QString();
    QTest::newRow("lon-180-west-sharp") << 4 << 0 << -minutes(180, 0, 0) << QString();
    QTest::newRow("lon-180-30") << 4 << 0 << minutes(180, 30, 5678) << QString::fromUtf8("Longitude 180°30.5678' E");
    QTest::newRow("lon-181-not-available") << 4 << 0 << na << QString();
    QTest::newRow("lon-181-59") << 4 << 0 << minutes(181, 59, 5678) << QString::fromUtf8("exactly 181°00' E");
    QTest::newRow("lon-181-west") << 4 << 0 << -na << QString::fromUtf8("Longitude 181°00.0000' W");
    QTest::newRow("both-not-available") << 4 << qwGnssPosition::NotAvailableLatitude << na << QString();
    // Latitude first when both are beyond.
    QTest::newRow("both-beyond") << 4 << minutes(91, 1, 0) << minutes(181, 1, 0) << QStringLiteral("Latitude");
    // 1000 leaves the digit 1 after the cut, so the position is still beyond 90 degrees. Compare
    // the longitude row below, where 999 leaves 0 and the error is gone.
    QTest::newRow("one-digit-lat-90-00.1") << 1 << minutes(90, 0, 1000) << 0
                                           << QString::fromUtf8("Latitude 90°00.1' N");
    QTest::newRow("one-digit-lon-180-sharp") << 1 << 0 << minutes(180, 0, 999) << QString(); // cut to 180°00.0'
}

// Only 91 degrees north and 181 east sharp stand for "not available"; any
// other value beyond 90 (180) degrees is an error with its reason.
void tst_qwGnssPosition::beyondTheEndsIsAnError()
{
    QFETCH(int, digits);
    QFETCH(int, latitude);
    QFETCH(int, longitude);
    QFETCH(QString, error);
    qwGnssPosition editor;
    // The error is judged on what is left after the cut, so the digit count has to be in place
    // before the position.
    editor.setMinuteFractionDigit(digits);
    editor.setLatLon(latitude, longitude);
    QCOMPARE(editor.hasError(), !error.isEmpty());
    // An editor without error must not keep a reason either; with one, a part of the text is
    // enough for the match.
    if (error.isEmpty())
        QCOMPARE(editor.errorText(), QString());
    else
        QVERIFY2(editor.errorText().contains(error), qPrintable(editor.errorText()));
}

// Generated input typed into the boxes, each edit finished as the user
// leaves it: without an error the NMEA fields and the getters carry exactly
// what the boxes show; with one, the reason names the axis beyond its end.
void tst_qwGnssPosition::typedInputGoesAsShown()
{
    const xInputDraws draws(xInputDraws::EditorInput);
    // One editor serves the whole run, so a draw starts from what the previous one left, refused
    // texts included.
    qwGnssPosition editor;
    const QList<xqSpinBox*> boxes = editor.findChildren<xqSpinBox*>(QString(), Qt::FindDirectChildrenOnly);
    const QList<xqComboBox*> lists = editor.findChildren<xqComboBox*>(QString(), Qt::FindDirectChildrenOnly);
    // One list per box, in box order, with the values around which mistakes are likely: the last
    // plain degree, the end, the not-available degree, and the largest fraction for one to four
    // digits. It has to grow with the boxes, as it is indexed by the box number.
    const QVector<QVector<qint64>> bounds = {{0, 89, 90, 91}, {0, 59}, {0, 9, 99, 999, 9999},
                                             {0, 179, 180, 181}, {0, 59}, {0, 9, 99, 999, 9999}};
    // The lambda returns an empty string for a draw that holds and a description of the mismatch
    // otherwise.
    const QString wrong = draws.check([&](xCheckRandom& r) {
        editor.setMinuteFractionDigit(1 + r.below(4));
        for (int i = 0; i < boxes.size(); ++i) {
            if (r.chance(30))
                continue; // left as it was
            const QString typed = r.chance(15) ? xInputDraws::text(r, 5)
                                               : QString::number(xInputDraws::number(r, bounds[i]));
            // Selecting the old text first makes the typed one replace it rather than join it.
            boxes[i]->selectAll();
            xInputDraws::type(boxes[i], typed);
            // Enter ends the edit as leaving the box would, so the compares below see a finished
            // input.
            QTest::keyClick(boxes[i], Qt::Key_Enter);
        }
        for (xqComboBox* list : lists)
            list->setCurrentIndex(r.below(2));

        // Asked from the editor after the typing, since field width and unit both follow from it.
        const int d = editor.minuteFractionDigit();
        QStringList shown;
        for (xqSpinBox* b : boxes)
            shown << b->text();
        // A box keeping a text it does not take: the editor is in error and
        // names the axis, whatever the values behind.
        for (int i = 0; i < boxes.size(); ++i) {
            // A refused text has no value to compare with, so such a draw is judged by the error
            // alone and ends here.
            if (boxes[i]->refusal().isEmpty())
                continue;
            // The latitude's reason comes first, whichever it is.
            const QString axisName = i < 3 ? QStringLiteral("Latitude") : QString();
            if (!editor.hasError() || !editor.errorText().startsWith(axisName))
                return QStringLiteral("[%1] box %2 refuses [%3], the editor says error %4 [%5]")
                    .arg(shown.join(QLatin1Char('|')))
                    .arg(i)
                    .arg(boxes[i]->refusal())
                    .arg(editor.hasError())
                    .arg(editor.errorText());
            return QString();
        }
        // Works out from the displayed texts alone what one axis has to report: the getter's
        // value, whether it is a valid entry, and its NMEA field. Nothing is asked of the editor's
        // getters, so the two sides stay independent.
        const auto axis = [&](int first, bool lat) {
            const int degrees = shown[first].toInt(), minute = shown[first + 1].toInt(), fraction = shown[first + 2].toInt();
            // Row 0 is north or east; the index is used because the text depends on the language.
            const bool positive = lists[lat ? 0 : 1]->currentIndex() == 0;
            const int end = lat ? 90 : 180;
            const bool sharp = minute == 0 && fraction == 0;
            struct
            {
                qint64 value;
                bool takes;
                QString field;
            } a;
            // 121|30|0500 east at four digits gives (121 x 60 + 30) x 10000 + 500 = 72900500. The
            // sign covers the whole sum, so 0 degrees 30 minutes south is negative too.
            a.value = (qint64(degrees * 60 + minute) * qint64(std::pow(10, d)) + fraction) * (positive ? 1 : -1);
            // For the latitude, 89|59|9999 passes, 90|00|0000 passes in both hemispheres,
            // 90|00|0001 fails, and 91|00|0000 passes in the north but not in the south.
            a.takes = degrees < end || (degrees == end && sharp) || (degrees == end + 1 && sharp && positive);
            // toInt() drops leading zeros, so they are padded back: two digits of degrees for
            // latitude, three for longitude, two for minutes, d for the fraction. 2, 3 and 45 at
            // four digits become 0203.0045,N.
            a.field = QStringLiteral("%1%2.%3,%4")
                          .arg(degrees, lat ? 2 : 3, 10, QLatin1Char('0'))
                          .arg(minute, 2, 10, QLatin1Char('0'))
                          .arg(fraction, d, 10, QLatin1Char('0'))
                          .arg(QLatin1Char(lat ? (positive ? 'N' : 'S') : (positive ? 'E' : 'W')));
            return a;
        };
        const auto lat = axis(0, true);
        const auto lon = axis(3, false);
        const QString what = QStringLiteral("[%1] at %2 digits: ").arg(shown.join(QLatin1Char('|'))).arg(d);
        // Fields and getters are compared even for a position in error: beyond the ends the editor
        // still reports what it shows.
        if (editor.positionString() != lat.field + QLatin1Char(',') + lon.field)
            return what + QStringLiteral("fields %1, shown %2,%3").arg(editor.positionString(), lat.field, lon.field);
        if (editor.latitude() != lat.value || editor.longitude() != lon.value)
            return what + QStringLiteral("reads %1 %2").arg(editor.latitude()).arg(editor.longitude());
        // Equality is the mismatch here: an error while both axes are valid, or none while one is
        // not.
        if (editor.hasError() == (lat.takes && lon.takes))
            return what + QStringLiteral("error %1, reason [%2]").arg(editor.hasError()).arg(editor.errorText());
        // The longitude is expected in the reason only when the latitude is valid, the same order
        // as in the fixed cases.
        const QString axisName = !lat.takes ? QStringLiteral("Latitude") : QStringLiteral("Longitude");
        if (editor.hasError() && !editor.errorText().startsWith(axisName))
            return what + QStringLiteral("the reason [%1] does not name %2").arg(editor.errorText(), axisName);
        return QString();
    });
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

// Supplies a QApplication, without which no widget can be created. The moc include has to follow
// the class, as the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(tst_qwGnssPosition)
#include "tst_qwGnssPosition.moc"
