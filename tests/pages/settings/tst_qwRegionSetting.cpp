// The regional channel editor: the ACA sentence its inputs give, corners in
// and out, and what "Send" hands up.
#include "pages/settings/qwRegionSetting.h"

#include "core/xMsg.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/qwGnssPosition.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
constexpr int Degree = 600000; // 1/10000 minute
}

class tst_qwRegionSetting : public QObject
{
    Q_OBJECT
private slots:
    void sentence_data();
    void sentence();
    void cornersReadBack_data();
    void cornersReadBack();
    void channelsRefreshThePreview();
    void sendHandsTheSentenceUp();
};

void tst_qwRegionSetting::sentence_data()
{
    QTest::addColumn<QList<int>>("corners"); // NE lat, lon, SW lat, lon
    QTest::addColumn<QString>("channelA");
    QTest::addColumn<QString>("channelB");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("preview");

    const QList<int> denmark{56 * Degree, 11 * Degree, 55 * Degree, 10 * Degree};
    QTest::newRow("denmark") << denmark << "2087" << "2088" << "4"
                             << "$AIACA,,5600.0,N,01100.0,E,5500.0,N,01000.0,E,4,2087,0,2088,0,0,0,,,*5E";
    QTest::newRow("channel-cleared") << denmark << "" << "2088" << "4"
                                     << "$AIACA,,5600.0,N,01100.0,E,5500.0,N,01000.0,E,4,,0,2088,0,0,0,,,*53";
    QTest::newRow("south-west-hemispheres")
        << QList<int>{-(33 * Degree + 301000), -(70 * Degree + 42000), -(34 * Degree), -(71 * Degree)} << "2060"
        << "2061" << "2" << "$AIACA,,3330.1,S,07004.2,W,3400.0,S,07100.0,W,2,2060,0,2061,0,0,0,,,*56";
}

void tst_qwRegionSetting::sentence()
{
    QFETCH(QList<int>, corners);
    QFETCH(QString, channelA);
    QFETCH(QString, channelB);
    QFETCH(QString, zone);
    QFETCH(QString, preview);

    qwRegionSetting editor;
    QCOMPARE(editor.zone()->text(), QStringLiteral("4"));
    editor.setPosition_NorthEast(corners[0], corners[1]);
    editor.setPosition_SouthWest(corners[2], corners[3]);
    editor.channelA()->setText(channelA);
    editor.channelB()->setText(channelB);
    editor.zone()->setText(zone);
    QCOMPARE(editor.preview()->text(), preview);
    QCOMPARE(editor.genACA(), preview);
    QVERIFY(editor.preview()->isReadOnly());
}

void tst_qwRegionSetting::cornersReadBack_data()
{
    QTest::addColumn<int>("latitude");
    QTest::addColumn<int>("longitude");
    QTest::addColumn<int>("latitudeBack");
    QTest::addColumn<int>("longitudeBack");
    QTest::newRow("whole-degrees") << 33600000 << 6600000 << 33600000 << 6600000;
    QTest::newRow("south-west") << -33600000 << -6600000 << -33600000 << -6600000;
    // One fraction digit: the ten-thousandths below a tenth are dropped.
    QTest::newRow("fraction-cut") << 33601234 << 6600999 << 33601000 << 6600000;
}

void tst_qwRegionSetting::cornersReadBack()
{
    QFETCH(int, latitude);
    QFETCH(int, longitude);
    QFETCH(int, latitudeBack);
    QFETCH(int, longitudeBack);
    qwRegionSetting editor;
    editor.setPosition_NorthEast(latitude, longitude);
    editor.setPosition_SouthWest(latitude, longitude);
    QCOMPARE(editor.latitude_NE(), latitudeBack);
    QCOMPARE(editor.longitude_NE(), longitudeBack);
    QCOMPARE(editor.latitude_SW(), latitudeBack);
    QCOMPARE(editor.longitude_SW(), longitudeBack);
}

void tst_qwRegionSetting::channelsRefreshThePreview()
{
    qwRegionSetting editor;
    QSignalSpy refreshed(editor.preview(), &QLineEdit::textChanged);
    editor.setChannel(2022, 2024);
    QCOMPARE(editor.channelA()->text(), QStringLiteral("2022"));
    QCOMPARE(editor.channelB()->text(), QStringLiteral("2024"));
    QCOMPARE(refreshed.count(), 2);
    QVERIFY(editor.preview()->text().contains(QStringLiteral(",2022,0,2024,0,")));
}

void tst_qwRegionSetting::sendHandsTheSentenceUp()
{
    qwRegionSetting editor;
    editor.setPosition_NorthEast(56 * Degree, 11 * Degree);
    editor.setPosition_SouthWest(55 * Degree, 10 * Degree);
    editor.setChannel(2087, 2088);
    QSignalSpy up(&editor, &xqWidget::signalMsgToParent);
    editor.sendButton()->click();
    QCOMPARE(up.count(), 1);
    QCOMPARE(up.at(0).at(0).toInt(), int(xMsg::Send_NMEA0183_Data));
    QCOMPARE(up.at(0).at(1).toString(),
             QStringLiteral("$AIACA,,5600.0,N,01100.0,E,5500.0,N,01000.0,E,4,2087,0,2088,0,0,0,,,*5E\r\n"));
}

QTEST_MAIN(tst_qwRegionSetting)
#include "tst_qwRegionSetting.moc"
