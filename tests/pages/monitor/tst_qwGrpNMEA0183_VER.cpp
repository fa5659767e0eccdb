/*
 * Tests the group box that shows a device's VER identity as rows of caption and value. The
 * sentence is parsed into the static xData_NmeaCommon store first; the group copies it to its rows
 * when its VER handler runs, by a direct call or through an announcement. Further tests cover the
 * two forms, the request a click sends to the parent, the texts after a language change, and the
 * whole way from a simulated device. Parsing alone does not alter the rows, which is why the tests
 * feed first and announce afterwards.
 */
#include "core/xLinkEnd.h"
#include "pages/monitor/qwGrpNMEA0183_VER.h"

#include "tstSentence.h"

#include "core/xMsg.h"
#include "device/xData_NmeaCommon.h"
#include "nmea/xNmea0183_Formatters.h"
#include "support/xWholeRoad.h"
#include "widgets/base/xqLabel.h"
#include "widgets/views/qwLabelText.h"
#include "widgets/views/xqGroupBox.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QVBoxLayout>
#include <QtTest>

// Needed for the link column of identityFromTheSimulatedDevice, whose values travel in a QVariant.
Q_DECLARE_METATYPE(xSimDevice::Link)

namespace {

using Id = xDeviceIdentity;

// Fills the store without telling any group, so a test decides itself when and how the group hears
// of it.
void ver(const char* body)
{
    xData_NmeaCommon::updateByNmea0183(tstSentence::fieldsOf(body, xNmeaFmt::DT_Common));
}

// Takes every row in enum order, hidden ones included, so the compact form can be checked for
// values it does not show.
QStringList values(const qwGrpNMEA0183_VER& g)
{
    QStringList out;
    for (int i = 0; i < Id::RowCount; ++i)
        out << g.row(Id::Row(i))->text()->text();
    return out;
}

// The captions in the same order as values(), also regardless of visibility.
QStringList captions(const qwGrpNMEA0183_VER& g)
{
    QStringList out;
    for (int i = 0; i < Id::RowCount; ++i)
        out << g.row(Id::Row(i))->label()->text();
    return out;
}

// The rows the group box's body shows, top to bottom, by caption; a blank
// line is "".
QStringList shownLines(const qwGrpNMEA0183_VER& g)
{
    QStringList out;
    // Goes through the layout instead of the enum, so the result shows the order on screen and
    // includes lines that are not identity rows.
    QLayout* body = g.groupBox()->layout();
    for (int i = 0; i < body->count(); ++i) {
        // widget() is null for spacers and nested layouts, which are left out. isHidden() also
        // works on a group that was not shown yet.
        QWidget* w = body->itemAt(i)->widget();
        if (!w || w->isHidden())
            continue;
        // A row is tried first and gives its caption. A plain label gives its text, so a blank
        // line comes out as an empty string; other widgets add nothing.
        if (auto* row = qobject_cast<qwLabelText*>(w))
            out << row->label()->text();
        else if (auto* label = qobject_cast<QLabel*>(w))
            out << label->text();
    }
    return out;
}

// The firmware field is the one that is not shown as sent: "ATON-2.1.7 (TYPE 3)" becomes "2.1.7"
// in kVerShown. The two leading numbers and the last field have no row.
const char* const kVer = "$AIVER,1,1,AT,ZRN,123456789,SN-77,T573-AIS-AtoN,ATON-2.1.7 (TYPE 3),B,0";
// One empty string for each of the seven rows. The comparison covers the length too, so a new row
// in the enum needs an entry here and in kVerShown.
const QStringList kEmpty{"", "", "", "", "", "", ""};
const QStringList kVerShown{"AT", "ZRN", "123456789", "SN-77", "T573-AIS-AtoN", "2.1.7", "B"};

} // namespace

class tst_qwGrpNMEA0183_VER : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // QtTest calls this before each test and also before each data row, so the unit is forgotten
    // between the rows of one table as well.
    void init() { xLinkEnd::forgetUnit(); }
    void objectNamesCountFromOne(); // first: no group may exist before it
    void forms_data();
    void forms();
    void formatterAnnouncements_data();
    void formatterAnnouncements();
    void disconnectEmptiesValues();
    void clicksAskForDiagnostics_data();
    void clicksAskForDiagnostics();
    void languageChange();
    void identityFromTheSimulatedDevice_data();
    void identityFromTheSimulatedDevice();

private:
    QTemporaryDir m_Dir;
};

void tst_qwGrpNMEA0183_VER::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    QVERIFY(QDir::setCurrent(m_Dir.path())); // the agent's settings store writes here
}

// The number in the name counts the groups built in this process, whatever constructor arguments
// they got. That is why this test depends on its place in the class: a group built by an earlier
// test would shift both names.
void tst_qwGrpNMEA0183_VER::objectNamesCountFromOne()
{
    qwGrpNMEA0183_VER first;
    qwGrpNMEA0183_VER second(nullptr, 1);
    QCOMPARE(first.objectName(), QStringLiteral("qwGrpNMEA0183_VER_1"));
    QCOMPARE(second.objectName(), QStringLiteral("qwGrpNMEA0183_VER_2"));
}

void tst_qwGrpNMEA0183_VER::forms_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QStringList>("lines");
    const QStringList all{"Device Type",  "Vendor ID",        "Unique Identifier", "Serial Number",
                          "Model Code",   "Firmware Version", "Hardware Version"};
    // The two empty strings are labels without text below the two rows; they are part of the
    // expected layout.
    const QStringList compact{"Serial Number", "Firmware Version", "", ""};
    QTest::newRow("full") << 0 << all;
    QTest::newRow("compact") << 1 << compact;
    // 5 has no meaning of its own here; it checks that a number other than 0 and 1 falls back to
    // the compact form.
    QTest::newRow("any-other-form-is-compact") << 5 << compact;
}

// What each form shows, and that a refresh fills the hidden rows as well.
void tst_qwGrpNMEA0183_VER::forms()
{
    QFETCH(int, form);
    QFETCH(QStringList, lines);
    qwGrpNMEA0183_VER group(nullptr, form);
    QCOMPARE(shownLines(group), lines);
    QCOMPARE(group.groupBox()->title(), QStringLiteral("Diagnostics"));
    QCOMPARE(group.groupBox()->theProperty().toInt(), 1);
    QCOMPARE(values(group), kEmpty); // nothing until the first VER
    ver(kVer);
    // Calls the handler directly, so this test does not depend on how announcements are filtered;
    // formatterAnnouncements covers that.
    group.handle_Nmea0183Formatter_VER();
    QCOMPARE(values(group), kVerShown);
}

// The payload has to be exactly "VER": other case, a leading blank or a longer word must not
// match, and an invalid QVariant must be ignored.
void tst_qwGrpNMEA0183_VER::formatterAnnouncements_data()
{
    QTest::addColumn<QVariant>("payload");
    QTest::addColumn<bool>("refreshed");
    QTest::newRow("VER") << QVariant(QStringLiteral("VER")) << true;
    QTest::newRow("lower-case") << QVariant(QStringLiteral("ver")) << false;
    QTest::newRow("leading-blank") << QVariant(QStringLiteral(" VER")) << false;
    QTest::newRow("longer") << QVariant(QStringLiteral("VERX")) << false;
    QTest::newRow("other-formatter") << QVariant(QStringLiteral("ALR")) << false;
    QTest::newRow("no-payload") << QVariant() << false;
}

void tst_qwGrpNMEA0183_VER::formatterAnnouncements()
{
    QFETCH(QVariant, payload);
    QFETCH(bool, refreshed);
    qwGrpNMEA0183_VER group;
    // The store holds a full identity in every row of the table, so rows that stay empty show that
    // the announcement was turned down, not that data was lacking.
    ver(kVer);
    group.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, payload);
    QCOMPARE(values(group), refreshed ? kVerShown : kEmpty);
}

// The end of a session takes away the values only. Captions stay, and so does a title set by the
// host, unlike after a language change.
void tst_qwGrpNMEA0183_VER::disconnectEmptiesValues()
{
    qwGrpNMEA0183_VER group;
    group.setTheTitle(QStringLiteral("Device"));
    ver(kVer);
    group.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("VER"));
    group.slotMsgFromParent(xMsg::Session_Disconnected, QVariant());
    QCOMPARE(values(group), kEmpty);
    QCOMPARE(captions(group).first(), QStringLiteral("Device Type"));
    QCOMPARE(group.groupBox()->title(), QStringLiteral("Device"));
}

// The more label and the frame are switched together: with the label hidden, a click on the frame
// must not send a request either.
void tst_qwGrpNMEA0183_VER::clicksAskForDiagnostics_data()
{
    QTest::addColumn<bool>("moreVisible");
    QTest::addColumn<bool>("onLabel"); // else on the frame
    QTest::addColumn<int>("asked");
    QTest::newRow("label") << true << true << 1;
    QTest::newRow("frame") << true << false << 1;
    QTest::newRow("hidden-label") << false << true << 0;
    QTest::newRow("frame-not-clickable") << false << false << 0;
}

void tst_qwGrpNMEA0183_VER::clicksAskForDiagnostics()
{
    QFETCH(bool, moreVisible);
    QFETCH(bool, onLabel);
    QFETCH(int, asked);
    // Form 1, the compact one, is the form tried here. The group is really shown, since the clicks
    // are delivered as mouse events.
    qwGrpNMEA0183_VER group(nullptr, 1);
    group.resize(300, 200);
    group.show();
    QVERIFY(QTest::qWaitForWindowExposed(&group));
    group.setLblMoreVisiable(moreVisible);
    QCOMPARE(group.moreLabel()->isHidden(), !moreVisible);
    // Attached just before the click, so signals sent while the group was built and shown are not
    // counted.
    QSignalSpy up(&group, &xqWidget::signalMsgToParent);
    // The two pointers have different types, so one is cast to QWidget* to give the conditional
    // expression a common type.
    QWidget* target = onLabel ? static_cast<QWidget*>(group.moreLabel()) : group.groupBox();
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(2, 2));
    QCoreApplication::processEvents(); // the request leaves after the click
    QCOMPARE(up.count(), asked);
    // The message carries no payload. With no request expected the loop has nothing to check; the
    // count above covers that case.
    for (const auto& call : up) {
        QCOMPARE(call.at(0).toInt(), int(xMsg::Switch_Current_Tab_Diagnostic));
        QVERIFY(!call.at(1).isValid());
    }
}

// A language change sets every text again, the title included even after a
// host set its own.
void tst_qwGrpNMEA0183_VER::languageChange()
{
    qwGrpNMEA0183_VER group(nullptr, 1);
    group.setTheTitle(QStringLiteral("Device"));
    QTranslator chinese;
    // The directory comes from the build as a macro; the test needs the compiled monitor_zh_TW.qm
    // there and stops here without it.
    QVERIFY(chinese.load(QDir(QStringLiteral(ZARN_QM_DIR)).filePath(QStringLiteral("monitor_zh_TW.qm"))));
    QCoreApplication::installTranslator(&chinese);
    group.slotMsgFromParent(xMsg::Update_Language, QVariant());
    QCOMPARE(group.groupBox()->title(), QStringLiteral("診斷"));
    QCOMPARE(group.row(Id::Row_SerialNumber)->label()->text(), QStringLiteral("序號"));
    // This caption is expected in English even with the Chinese translator installed.
    QCOMPARE(group.row(Id::Row_FirmwareVersion)->label()->text(), QStringLiteral("Firmware Version"));

    // Back to English the same way. The title is now "Diagnostics" and not "Device": the host's
    // title is not kept, so a host that wants its own must set it again.
    QCoreApplication::removeTranslator(&chinese);
    group.slotMsgFromParent(xMsg::Update_Language, QVariant());
    QCOMPARE(group.groupBox()->title(), QStringLiteral("Diagnostics"));
    QCOMPARE(group.row(Id::Row_SerialNumber)->label()->text(), QStringLiteral("Serial Number"));
}

void tst_qwGrpNMEA0183_VER::identityFromTheSimulatedDevice_data()
{
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::newRow("pty") << xSimDevice::LinkPty;
    QTest::newRow("tcp") << xSimDevice::LinkTcp;
}

// A host page adopts the group, as the Diagnostics page does: the device's
// VER reply fills it, a later VER (an AtoN firmware text) refreshes it, and
// the end of the link empties it (over TCP the device drops the link; over
// the pty the connection page's announcement of a manual disconnect).
void tst_qwGrpNMEA0183_VER::identityFromTheSimulatedDevice()
{
    QFETCH(xSimDevice::Link, link);
    xWholeRoad road;
    auto* host = new xqWidget;
    // The host is the group's parent, and addChildWidget links it to the host's messages; the road
    // only gets to know the host.
    auto* group = new qwGrpNMEA0183_VER(host, 0);
    QVERIFY(host->addChildWidget(group));
    QVERIFY(road.adoptPage(host));
    QVERIFY(road.connectDevice(xSimDevice::K765, link));
    const xSimDevice::ProductInfo& info = xSimDevice::info(xSimDevice::K765);
    // The expected texts come from the simulator's own product table, apart from the vendor ID.
    // Waiting is needed, as the reply arrives through the event loop.
    QTRY_COMPARE(values(*group),
                 (QStringList{info.deviceType, "ZRN", xSimDevice::UniqueIdentifier, xSimDevice::SerialNumber,
                              info.modelCode, info.softwareRevision, info.hardwareRevision}));

    // Differs from the first identity, so the change on screen can only come from this second
    // sentence.
    road.device()->sendSentence(kVer);
    QTRY_COMPARE(values(*group), kVerShown);

    if (link == xSimDevice::LinkTcp)
        road.device()->dropLink();
    else
        road.send(xMsg::Session_Disconnected);
    // Both ways of ending the link must lead to the same empty rows, though only the TCP one
    // starts at the device.
    QTRY_COMPARE(values(*group), kEmpty);
}

QTEST_MAIN(tst_qwGrpNMEA0183_VER)
#include "tst_qwGrpNMEA0183_VER.moc"
