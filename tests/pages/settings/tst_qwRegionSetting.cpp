// The regional channel editor: the ACA sentence its inputs give, corners in
// and out, what "Send" hands up, and what a device holds after it.
#include "pages/settings/qwRegionSetting.h"

#include "core/xMsg.h"
#include "support/xDeviceCheck.h"
#include "support/xWholeRoad.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/qwGnssPosition.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// Sixty minutes of 10000 parts each. 56 * Degree is 33600000, and 180 * Degree is 108000000, well
// inside an int.
constexpr int Degree = 600000; // 1/10000 minute

// A corner as the editor names it in a refusal.
QString shown(const char* latitude, const char* longitude)
{
    // The literals passed in hold a degree sign, so they are decoded as UTF-8. Latitude comes
    // first, then a blank and the longitude: "56°00.0'N 011°00.0'E".
    return QStringLiteral("%1 %2").arg(QString::fromUtf8(latitude), QString::fromUtf8(longitude));
}
} // namespace

// The first four tests use an editor on its own and look at its text and signals. The last two put
// it on an xWholeRoad with a simulated device and compare what that device holds after Send.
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
    void deviceHoldsWhatWasShown_data();
    void deviceHoldsWhatWasShown();
    void cornersMakeARegion_data();
    void cornersMakeARegion();
};

void tst_qwRegionSetting::sentence_data()
{
    // The order is that of the setter arguments, north-east corner first, and also that of the
    // corners in the sentence.
    QTest::addColumn<QList<int>>("corners"); // NE lat, lon, SW lat, lon
    QTest::addColumn<QString>("channelA");
    QTest::addColumn<QString>("channelB");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("preview");

    const QList<int> denmark{56 * Degree, 11 * Degree, 55 * Degree, 10 * Degree};
    // After the corners come the zone, channel A, a 0, channel B and another 0. Degrees take two
    // digits in a latitude and three in a longitude, so 11 degrees east is 01100.0,E. The field
    // before the first corner stays empty.
    QTest::newRow("denmark") << denmark << "2087" << "2088" << "4"
                             << "$AIACA,,5600.0,N,01100.0,E,5500.0,N,01000.0,E,4,2087,0,2088,0,0,0,,,*5E";
    // A cleared channel leaves its field empty and keeps the commas, so the fields behind it do
    // not move. The preview still shows such a sentence; it is Send that refuses it.
    QTest::newRow("channel-cleared") << denmark << "" << "2088" << "4"
                                     << "$AIACA,,5600.0,N,01100.0,E,5500.0,N,01000.0,E,4,,0,2088,0,0,0,,,*53";
    // The sign becomes the hemisphere letter and the rest is split into degrees and minutes:
    // 301000 is 30.1 minutes, so 33 degrees south becomes 3330.1,S, and 42000 is 4.2 minutes,
    // giving 07004.2,W.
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
    // A new editor starts with zone 4. The device tests rely on it: they never set the zone for
    // the first region, yet expect a 4 in what the device holds.
    QCOMPARE(editor.zone()->text(), QStringLiteral("4"));
    editor.setPosition_NorthEast(corners[0], corners[1]);
    editor.setPosition_SouthWest(corners[2], corners[3]);
    editor.channelA()->setText(channelA);
    editor.channelB()->setText(channelB);
    editor.zone()->setText(zone);
    // No refresh is called after the setters: the preview has to follow each input by itself and
    // match what genACA() builds at that moment.
    QCOMPARE(editor.preview()->text(), preview);
    QCOMPARE(editor.genACA(), preview);
    QVERIFY(editor.preview()->isReadOnly());
}

void tst_qwRegionSetting::cornersReadBack_data()
{
    QTest::addColumn<int>("latitude");
    QTest::addColumn<int>("longitude");
    // Only "fraction-cut" comes back changed. 33601234 is 56 degrees and 0.1234 minutes, kept as
    // 0.1, so 33601000 returns. 6600999 is 11 degrees and 0.0999 minutes, which rounding would
    // make 0.1; cutting makes it 0.0 and gives 6600000.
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
    // Both corners get the same point. The setters accept that although it makes no region, since
    // the corners are judged for Send and not while they are entered.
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
    // One refresh for each channel field. textChanged comes only when the text really differs, so
    // both steps produced a new sentence.
    QCOMPARE(refreshed.count(), 2);
    QVERIFY(editor.preview()->text().contains(QStringLiteral(",2022,0,2024,0,")));
}

void tst_qwRegionSetting::sendHandsTheSentenceUp()
{
    qwRegionSetting editor;
    editor.setPosition_NorthEast(56 * Degree, 11 * Degree);
    editor.setPosition_SouthWest(55 * Degree, 10 * Degree);
    editor.setChannel(2087, 2088);
    // The spy starts after the inputs are set, so the single message counted below comes from the
    // click.
    QSignalSpy up(&editor, &xqWidget::signalMsgToParent);
    editor.sendButton()->click();
    QCOMPARE(up.count(), 1);
    QCOMPARE(up.at(0).at(0).toInt(), int(xMsg::Send_NMEA0183_Data));
    // What goes up is the previewed sentence with its line end, CR and LF, which the preview
    // itself does not carry.
    QCOMPARE(up.at(0).at(1).toString(),
             QStringLiteral("$AIACA,,5600.0,N,01100.0,E,5500.0,N,01000.0,E,4,2087,0,2088,0,0,0,,,*5E\r\n"));
}

void tst_qwRegionSetting::deviceHoldsWhatWasShown_data()
{
    QTest::addColumn<int>("product");
    // One of "channelA", "channelB", "zone" or "southWest". The test sends each name it does not
    // recognize to channel B, so a misspelled one would edit that field without notice.
    QTest::addColumn<QString>("field"); // edited after the first Send
    QTest::addColumn<QString>("text");
    // Only the difference made by the second Send is listed. An empty State says the device must
    // hold exactly what the first Send left.
    QTest::addColumn<xSimDevice::State>("changed"); // by the second Send, and nothing else
    QTest::addColumn<QString>("refusal");           // Send refused, with this reason, instead
    // The device's regions are keyed by their corners. A change of zone or channel therefore
    // appears under this same key, with the new value beside it.
    const QByteArray denmark = "ACA 5600.0,N,01100.0,E,5500.0,N,01000.0,E";
    QTest::newRow("k765-channel-b") << int(xSimDevice::K765) << "channelB" << "2084"
                                    << xSimDevice::State{{denmark, "4,2087,0,2084,0,0,0,C,1,"}} << QString();
    QTest::newRow("t573-zone") << int(xSimDevice::T573) << "zone" << "2"
                               << xSimDevice::State{{denmark, "2,2087,0,2088,0,0,0,C,1,"}} << QString();
    // 8 is the highest zone taken; 9 and 0 are refused further down.
    QTest::newRow("t573-zone-8") << int(xSimDevice::T573) << "zone" << "8"
                                 << xSimDevice::State{{denmark, "8,2087,0,2088,0,0,0,C,1,"}} << QString();
    // A channel goes as shown, four digits: a shorter one would reach the
    // device as another number than the field shows.
    QTest::newRow("r310-channel-a-short") << int(xSimDevice::R310) << "channelA" << "87" << xSimDevice::State{}
                                          << qwRegionSetting::channelRefusalText(QStringLiteral("Channel A"), "87");
    // Three digits are refused for their number, just as two are, and the reason quotes the text
    // as typed.
    QTest::newRow("k740-channel-b-three-digits")
        << int(xSimDevice::K740) << "channelB" << "208" << xSimDevice::State{}
        << qwRegionSetting::channelRefusalText(QStringLiteral("Channel B"), "208");
    // Four digits that name no channel: a device drops the region.
    QTest::newRow("r310-channel-a-leading-zeros") << int(xSimDevice::R310) << "channelA" << "0087" << xSimDevice::State{}
                                                  << qwRegionSetting::unknownChannelText(QStringLiteral("Channel A"), "0087");
    QTest::newRow("k765-channel-b-9999") << int(xSimDevice::K765) << "channelB" << "9999" << xSimDevice::State{}
                                         << qwRegionSetting::unknownChannelText(QStringLiteral("Channel B"), "9999");
    // 2029 lies in a gap of the channel numbers that ends at 2060, the number accepted in
    // "t573-channel-b-gap-end". A check for four digits and a lowest and highest channel alone
    // would let it through.
    QTest::newRow("t573-channel-a-gap") << int(xSimDevice::T573) << "channelA" << "2029" << xSimDevice::State{}
                                        << qwRegionSetting::unknownChannelText(QStringLiteral("Channel A"), "2029");
    // The last three digits are those of the valid 2087; it is the leading 3 that names no
    // channel.
    QTest::newRow("k740-channel-b-band-3") << int(xSimDevice::K740) << "channelB" << "3087" << xSimDevice::State{}
                                           << qwRegionSetting::unknownChannelText(QStringLiteral("Channel B"), "3087");
    // 1001 is accepted while 0087 and 9999 are not, so the lower edge of the channel numbers is
    // covered from both sides.
    QTest::newRow("r310-channel-a-lowest") << int(xSimDevice::R310) << "channelA" << "1001"
                                           << xSimDevice::State{{denmark, "4,1001,0,2088,0,0,0,C,1,"}} << QString();
    QTest::newRow("t573-channel-b-gap-end") << int(xSimDevice::T573) << "channelB" << "2060"
                                            << xSimDevice::State{{denmark, "4,2087,0,2060,0,0,0,C,1,"}} << QString();
    // Other corners are another region: the first one stays as it was.
    QTest::newRow("k740-south-west-corner") << int(xSimDevice::K740) << "southWest" << ""
                                            << xSimDevice::State{{"ACA 5600.0,N,01100.0,E,5400.0,N,01000.0,E",
                                                                  "4,2087,0,2088,0,0,0,C,1,"}}
                                            << QString();
    // What a device drops is not sent as if it took it.
    QTest::newRow("k765-channel-b-cleared") << int(xSimDevice::K765) << "channelB" << "" << xSimDevice::State{}
                                            << qwRegionSetting::refusalText(QStringLiteral("Channel B"));
    QTest::newRow("t573-zone-cleared") << int(xSimDevice::T573) << "zone" << "" << xSimDevice::State{}
                                       << qwRegionSetting::refusalText(QStringLiteral("Transition Zone size"));
    // A key the field's form does not take is kept, shown and refused by name.
    QTest::newRow("k765-channel-a-five-digits")
        << int(xSimDevice::K765) << "channelA" << "20871" << xSimDevice::State{}
        << qwRegionSetting::fieldRefusalText("Channel A: " + xqLineEdit::lengthRefusal(5, 4));
    // The 2 is the position of the letter counted from zero: "2", "0", then "a".
    QTest::newRow("t573-channel-b-letter")
        << int(xSimDevice::T573) << "channelB" << "20a8" << xSimDevice::State{}
        << qwRegionSetting::fieldRefusalText("Channel B: "
                                             + xqLineEdit::characterRefusal("20a8", 2, QStringLiteral("digits 0-9 only")));
    // Two characters where the field takes one. This is refused for its form, before its value as
    // a zone matters.
    QTest::newRow("r310-zone-two-digits") << int(xSimDevice::R310) << "zone" << "12" << xSimDevice::State{}
                                          << qwRegionSetting::fieldRefusalText("Transition Zone size: "
                                                                               + xqLineEdit::lengthRefusal(2, 1));
    // A single digit fits the form of the field, so 0 gets the refusal for a missing or unusable
    // zone, the same text as a cleared field.
    QTest::newRow("r310-zone-0") << int(xSimDevice::R310) << "zone" << "0" << xSimDevice::State{}
                                 << qwRegionSetting::refusalText(QStringLiteral("Transition Zone size"));
    QTest::newRow("k740-zone-9") << int(xSimDevice::K740) << "zone" << "9" << xSimDevice::State{}
                                 << qwRegionSetting::refusalText(QStringLiteral("Transition Zone size"));
}

// Send: the device then holds the region as the editor showed it; one field
// edited and sent again changes that field of that region alone.
void tst_qwRegionSetting::deviceHoldsWhatWasShown()
{
    QFETCH(int, product);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(xSimDevice::State, changed);
    QFETCH(QString, refusal);
    xWholeRoad road;
    auto* editor = new qwRegionSetting;
    QVERIFY(road.adoptPage(editor));
    QVERIFY(road.connectDevice(xSimDevice::Product(product), xSimDevice::LinkPty));
    xDeviceCheck check(road);
    QVERIFY(check.settle());
    // As the GNSS simulator sets it up.
    editor->setPosition_NorthEast(56 * Degree, 11 * Degree);
    editor->setPosition_SouthWest(55 * Degree, 10 * Degree);
    // The zone is left at the editor's default, which is the 4 in the state expected below.
    editor->setChannel(2087, 2088);

    xDeviceCheck::Row first;
    // Nothing to edit: the region was entered above, and this first round only presses Send and
    // checks that the device takes it.
    first.edit = [](QWidget*) {};
    first.expected = {{"ACA 5600.0,N,01100.0,E,5500.0,N,01000.0,E", "4,2087,0,2088,0,0,0,C,1,"}};
    QString wrong = check.program(first, editor, editor->sendButton(), {});
    // program() hands back a description of what went wrong; an empty string is success, and the
    // text becomes the failure message.
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    xDeviceCheck::Row edited;
    edited.edit = [&](QWidget*) {
        // The corner goes through its setter, as the simulator enters it, while zone and channels
        // are typed into their fields, so that input the form does not take goes the way of the
        // keyboard.
        if (field == QLatin1String("southWest"))
            editor->setPosition_SouthWest(54 * Degree, 10 * Degree);
        else
            xDeviceCheck::type(field == QLatin1String("zone")       ? editor->zone()
                               : field == QLatin1String("channelA") ? editor->channelA()
                                                                    : editor->channelB(),
                               text);
    };
    edited.expected = changed;
    edited.refusal = refusal;
    // Created after the first region was sent, so that sentence is not among the messages recorded
    // here.
    QSignalSpy up(editor, &xqWidget::signalMsgToParent);
    wrong = check.program(edited, editor, editor->sendButton(), {});
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    // A refused input must stay as typed, so that the reason shown refers to what the user sees.
    // The corner row has no typed text to compare.
    if (field != QLatin1String("southWest")) { // what was typed is what the field holds
        const xqLineEdit* typed = field == QLatin1String("zone")       ? editor->zone()
                                  : field == QLatin1String("channelA") ? editor->channelA()
                                                                       : editor->channelB();
        QCOMPARE(typed->text(), text);
    }
    QCOMPARE(editor->notice()->text(), refusal);
    // isVisibleTo() asks whether the notice would show if the editor did, so the answer does not
    // depend on a window being on screen. Without a refusal the notice has to be hidden, not
    // merely empty.
    QCOMPARE(editor->notice()->isVisibleTo(editor), !refusal.isEmpty());
    if (!refusal.isEmpty()) {
        // Send called all the same (the simulator's own button): the reason in a message, nothing sent.
        up.clear();
        // Calls send() directly, past the editor's button. The one message counted is the box with
        // the reason, which proves that no sentence went up beside it.
        editor->send();
        QCOMPARE(up.count(), 1);
        QCOMPARE(up.at(0).at(0).toInt(), int(xMsg::MsgBox_AutoClose));
        QCOMPARE(up.at(0).at(1).toString(), refusal);
        return;
    }
    // The device reports the region the editor shows.
    const int sequence = field == QLatin1String("southWest") ? 1 : 0;
    // Everything from the asterisk on is dropped, because the device's report differs in some
    // fields and the preview's checksum would not fit it.
    QString report = editor->preview()->text().section(QLatin1Char('*'), 0, 0);
    // The preview leaves the sequence field empty, and the device fills it in: 0 for the first
    // region, 1 for the second one that changed corners create.
    report.replace(QStringLiteral("$AIACA,,"), QStringLiteral("$AIACA,%1,").arg(sequence));
    // The preview ends in "0,0,0,,,". Taking off the three commas and adding ",C,1," gives
    // "0,0,0,C,1,", the end of the device's own report.
    report.chop(3); // source, in use and time of change: the device's own
    QVERIFY2(road.device()->regions().contains(report.toLatin1() + ",C,1,"), qPrintable(report));
}

void tst_qwRegionSetting::cornersMakeARegion_data()
{
    QTest::addColumn<int>("product");
    QTest::addColumn<QList<int>>("corners"); // NE lat, lon, SW lat, lon
    QTest::addColumn<xSimDevice::State>("changed");
    QTest::addColumn<QString>("refusal");
    const QString n56e11 = shown("56\u00B000.0'N", "011\u00B000.0'E");
    const QString n55e10 = shown("55\u00B000.0'N", "010\u00B000.0'E");
    // The default zone and the two channels set in the test, the same for each region that is
    // accepted, so the rows differ in their corners alone.
    const QString value = QStringLiteral("4,2087,0,2088,0,0,0,C,1,");
    QTest::newRow("t573-north-east-south-of-south-west")
        << int(xSimDevice::T573) << QList<int>{55 * Degree, 11 * Degree, 56 * Degree, 10 * Degree} << xSimDevice::State{}
        << qwRegionSetting::notNorthText(shown("55\u00B000.0'N", "011\u00B000.0'E"),
                                         shown("56\u00B000.0'N", "010\u00B000.0'E"));
    // Equal corners have neither height nor width. The reason given is the one about north, so
    // latitude is judged before longitude.
    QTest::newRow("k765-equal-corners") << int(xSimDevice::K765)
                                        << QList<int>{56 * Degree, 11 * Degree, 56 * Degree, 11 * Degree}
                                        << xSimDevice::State{} << qwRegionSetting::notNorthText(n56e11, n56e11);
    QTest::newRow("k740-poles-and-180-swapped")
        << int(xSimDevice::K740) << QList<int>{-90 * Degree, -180 * Degree, 90 * Degree, 180 * Degree}
        << xSimDevice::State{}
        << qwRegionSetting::notNorthText(shown("90\u00B000.0'S", "180\u00B000.0'W"),
                                         shown("90\u00B000.0'N", "180\u00B000.0'E"));
    // The latitudes are in order here, which leaves the missing width as the only reason to
    // refuse.
    QTest::newRow("r310-same-meridian") << int(xSimDevice::R310)
                                        << QList<int>{56 * Degree, 10 * Degree, 55 * Degree, 10 * Degree}
                                        << xSimDevice::State{}
                                        << qwRegionSetting::notEastText(shown("56\u00B000.0'N", "010\u00B000.0'E"),
                                                                        n55e10);
    // 180 W and 180 E are one meridian: no width.
    QTest::newRow("t573-180-west-and-east")
        << int(xSimDevice::T573) << QList<int>{56 * Degree, -180 * Degree, 55 * Degree, 180 * Degree}
        << xSimDevice::State{}
        << qwRegionSetting::notEastText(shown("56\u00B000.0'N", "180\u00B000.0'W"),
                                        shown("55\u00B000.0'N", "180\u00B000.0'E"));
    // Going east from 11 to 10 degrees takes 359 degrees, so this is no narrow region but nearly
    // the whole globe, and is refused.
    QTest::newRow("k765-north-east-west-of-south-west")
        << int(xSimDevice::K765) << QList<int>{56 * Degree, 10 * Degree, 55 * Degree, 11 * Degree}
        << xSimDevice::State{}
        << qwRegionSetting::notEastText(shown("56\u00B000.0'N", "010\u00B000.0'E"),
                                        shown("55\u00B000.0'N", "011\u00B000.0'E"));
    // From 80 west to 100 east is exactly 180 degrees, where neither side is the eastern one. That
    // width is already too much.
    QTest::newRow("k740-half-the-globe")
        << int(xSimDevice::K740) << QList<int>{56 * Degree, 100 * Degree, 55 * Degree, -80 * Degree}
        << xSimDevice::State{}
        << qwRegionSetting::notEastText(shown("56\u00B000.0'N", "100\u00B000.0'E"),
                                        shown("55\u00B000.0'N", "080\u00B000.0'W"));
    // A plain comparison would refuse this, as -179 is less than 179. Eastward across the 180
    // meridian the width is -179 - 179 + 360 = 2 degrees, so the region is valid.
    QTest::newRow("t573-across-180")
        << int(xSimDevice::T573) << QList<int>{56 * Degree, -179 * Degree, 55 * Degree, 179 * Degree}
        << xSimDevice::State{{"ACA 5600.0,N,17900.0,W,5500.0,N,17900.0,E", value.toLatin1()}} << QString();
    // With negative numbers the order still counts: -33 is north of -34 and -70 is east of -71.
    QTest::newRow("r310-southern-hemisphere")
        << int(xSimDevice::R310) << QList<int>{-33 * Degree, -70 * Degree, -34 * Degree, -71 * Degree}
        << xSimDevice::State{{"ACA 3300.0,S,07000.0,W,3400.0,S,07100.0,W", value.toLatin1()}} << QString();
}

// Corners that make no rectangle from south-west to north-east: Send is
// refused with the reason in sight, and the device holds what it held.
void tst_qwRegionSetting::cornersMakeARegion()
{
    QFETCH(int, product);
    QFETCH(QList<int>, corners);
    QFETCH(xSimDevice::State, changed);
    QFETCH(QString, refusal);
    xWholeRoad road;
    auto* editor = new qwRegionSetting;
    QVERIFY(road.adoptPage(editor));
    QVERIFY(road.connectDevice(xSimDevice::Product(product), xSimDevice::LinkPty));
    xDeviceCheck check(road);
    QVERIFY(check.settle());
    // Only the channels are set ahead. No region is sent before the row under test, so a refused
    // row leaves the device without a change.
    editor->setChannel(2087, 2088);

    xDeviceCheck::Row row;
    // Both corners are set within one edit, and they are judged together at Send. An order that is
    // wrong only between the two setters does no harm.
    row.edit = [&](QWidget*) {
        editor->setPosition_NorthEast(corners[0], corners[1]);
        editor->setPosition_SouthWest(corners[2], corners[3]);
    };
    row.expected = changed;
    row.refusal = refusal;
    const QString wrong = check.program(row, editor, editor->sendButton(), {});
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QCOMPARE(editor->notice()->text(), refusal);
    // The notice appears only with a refusal, so an accepted pair of corners must leave it hidden
    // as well as empty.
    QCOMPARE(editor->notice()->isVisibleTo(editor), !refusal.isEmpty());
}

QTEST_MAIN(tst_qwRegionSetting)
#include "tst_qwRegionSetting.moc"
