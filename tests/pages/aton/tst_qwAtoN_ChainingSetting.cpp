#include "core/xLinkEnd.h"
#include "pages/aton/qwAtoN_ChainingSetting.h"

#include "pages/aton/qwAtoN_MMSI_Configuration.h"
#include "tstSentence.h"

#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "device/xData_AtoN.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"
#include "support/xDeviceCheck.h"
#include "support/xWholeRoad.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqScrollArea.h"

#include <QGridLayout>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// What a row shows: caption, field (r = read-only), button text and value,
// "-" for a disabled button.
QString shown(const qwAtoN_MMSI_Configuration& row)
{
    return QStringLiteral("%1|%2%3|%4=%5%6")
        .arg(row.label()->text(), row.mmsiField()->text(), row.mmsiField()->isReadOnly() ? "r" : "",
             row.button()->text(), row.button()->getTheUserData().toString(),
             row.button()->isEnabled() ? "" : "-");
}

QStringList shown(const qwAtoN_ChainingSetting& list)
{
    QStringList out;
    for (int i = 0; i < xAtoNChainingList::RowCount; ++i)
        out << shown(*list.row(i));
    return out;
}

// The T57X settings page as it embeds the list.
class tSettingsPage : public xqWidget
{
public:
    tSettingsPage()
    {
        m_List = new qwAtoN_ChainingSetting(this);
        addChildWidget(m_List);
        (new QVBoxLayout(this))->addWidget(m_List);
    }
    qwAtoN_ChainingSetting* m_List;
};

} // namespace

class tst_qwAtoN_ChainingSetting : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup() { xZarnAppConfig::setAppType(xZarnAppConfig::AppType_Default); }
    void rowsShowTheStore();
    void typedSetSendsTheCommand();
    void layoutAndScrollArea();
    void setShowsInTheNextAidReply();
    void refusedSetReachesNothing_data();
    void refusedSetReachesNothing();

private:
    QTemporaryDir m_Dir;
};

void tst_qwAtoN_ChainingSetting::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    QVERIFY(QDir::setCurrent(m_Dir.path())); // the agent's settings store writes here
}

void tst_qwAtoN_ChainingSetting::init()
{
    xLinkEnd::forgetUnit();
}

// Eleven stored children show as ten; child 0 is an empty, editable row; a
// disconnect empties every row.
void tst_qwAtoN_ChainingSetting::rowsShowTheStore()
{
    qwAtoN_ChainingSetting list;
    QCOMPARE(shown(list).first(), QStringLiteral("Parent||  Set =1-"));
    QCOMPARE(shown(list).last(), QStringLiteral("Child ||  Set =1-"));
    QVERIFY(xData_AtoN::addStation(201000001, 'R'));
    QVERIFY(xData_AtoN::addStation(777, 'P'));
    for (uint32_t child : {0u, 11u, 12u, 13u, 14u, 15u, 16u, 17u, 18u, 19u, 20u})
        QVERIFY(xData_AtoN::addChaining_Child(child));
    list.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("aid"));
    QCOMPARE(shown(list).first(), QStringLiteral("Parent||  Set =1-"));
    list.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("AID"));
    const QStringList rows = shown(list);
    QCOMPARE(rows.first(), QStringLiteral("Parent|000000777r|Delete=0"));
    QCOMPARE(rows.at(1), QStringLiteral("Child ||  Set =1-"));
    QCOMPARE(rows.at(2), QStringLiteral("Child |000000011r|Delete=0"));
    QCOMPARE(rows.last(), QStringLiteral("Child |000000019r|Delete=0"));
    list.slotMsgFromParent(xMsg::Session_Disconnected, QVariant());
    for (const QString& r : shown(list))
        QVERIFY2(r.endsWith(QLatin1String("||  Set =1-")), qPrintable(r));
}

// A typed MMSI goes only whole and only once the device's own station is
// read: until then the button is off with the reason as its tool tip, and
// a click sends nothing. Then Set sends the AID with the number as typed and
// the AID query, and empties the store's child list.
void tst_qwAtoN_ChainingSetting::typedSetSendsTheCommand()
{
    QVERIFY(xData_AtoN::addStation(88, 'C'));
    qwAtoN_ChainingSetting list;
    qwAtoN_MMSI_Configuration* row = list.row(3);
    row->mmsiField()->setFocus();
    row->mmsiField()->setCursorPosition(0);
    QTest::keyClicks(row->mmsiField(), "000001234");
    QCOMPARE(shown(*row), QStringLiteral("Child |000001234|  Set =1-"));
    QVERIFY2(row->button()->toolTip().contains("Not read from the device yet: AID"), qPrintable(row->button()->toolTip()));
    QSignalSpy up(row, &xqWidget::signalMsgToParent);
    row->button()->click();
    QVERIFY(up.isEmpty());

    QVERIFY(xData_AtoN::addStation(201000001, 'R'));
    list.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("AID")); // the reply is in
    QTRY_COMPARE(row->mmsiField()->text(), QString()); // the rows are redrawn from the store
    row->mmsiField()->setCursorPosition(0);
    QTest::keyClicks(row->mmsiField(), "000001234");
    QCOMPARE(shown(*row), QStringLiteral("Child |000001234|  Set =1"));
    QVERIFY(row->button()->toolTip().isEmpty());
    row->mmsiField()->backspace(); // "00000123": no MMSI
    QCOMPARE(shown(*row), QStringLiteral("Child |00000123|  Set =1-"));
    QVERIFY2(row->button()->toolTip().contains("00000123 is no MMSI"), qPrintable(row->button()->toolTip()));
    QTest::keyClicks(row->mmsiField(), "4");
    row->button()->click();
    QCOMPARE(up.size(), 2);
    QCOMPARE(up.at(0).at(0).toInt(), int(xMsg::Send_NMEA0183_Data));
    QCOMPARE(up.at(0).at(1).toString(), QString::fromLatin1(tstSentence::withChecksum("$AIAID,201000001,1,000001234,C,C")));
    QCOMPARE(up.at(1).at(0).toInt(), int(xMsg::Send_DelayToSendComamnds));
    QCOMPARE(up.at(1).at(1).toString(), QStringLiteral("$AIAIQ,AID*31\r\n"));
    QVERIFY(xData_AtoN::getChaining_Child().empty());
    // Nothing typed: the button is off and a click sends nothing.
    up.clear();
    list.row(4)->button()->click();
    QVERIFY(up.isEmpty());
}

void tst_qwAtoN_ChainingSetting::layoutAndScrollArea()
{
    {
        qwAtoN_ChainingSetting list;
        QCOMPARE(list.group()->title(), QStringLiteral("Chaining List"));
        auto* grid = qobject_cast<QGridLayout*>(list.group()->layout());
        QVERIFY(grid);
        int r = -1, c = -1, rs = 0, cs = 0;
        grid->getItemPosition(grid->indexOf(list.row(10)->button()), &r, &c, &rs, &cs);
        QCOMPARE(QPoint(c, r), QPoint(2, 10));
        QVERIFY(!list.findChild<xqScrollArea*>());
    }
    xZarnAppConfig::setAppType(xZarnAppConfig::AppType_ZarnDataLogger);
    qwAtoN_ChainingSetting list;
    auto* scroll = list.findChild<xqScrollArea*>();
    QVERIFY(scroll);
    QCOMPARE(scroll->widget(), static_cast<QWidget*>(list.group()));
}

// End to end: a Set typed and clicked on the embedded list reaches the
// device, and the device's next AID reply shows the child in the row.
void tst_qwAtoN_ChainingSetting::setShowsInTheNextAidReply()
{
    xWholeRoad road;
    auto* page = new tSettingsPage;
    QVERIFY(road.adoptPage(page));
    qwAtoN_ChainingSetting& list = *page->m_List;
    QVERIFY(road.connectDevice(xSimDevice::T573, xSimDevice::LinkPty));
    QTRY_COMPARE_WITH_TIMEOUT(list.rules().rows()[1].ownMmsi, uint(xSimDevice::StationMmsi), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(road.progressBarFirsts(), (QList<int>{0, -1}), 20000);

    qwAtoN_MMSI_Configuration* row = list.row(1);
    QTest::keyClicks(row->mmsiField(), "000001234");
    row->button()->click();
    QTRY_COMPARE_WITH_TIMEOUT(shown(*row), QStringLiteral("Child |000001234r|Delete=0"), 10000);
    QCOMPARE(road.device()->atoN().chainingChildren(), QList<quint32>{1234});
    const QByteArrayList received = road.device()->received();
    const int set = received.indexOf(tstSentence::withChecksum("$AIAID,992501234,1,000001234,C,C"));
    QVERIFY(set >= 0);
    QCOMPARE(received.value(set + 1), QByteArray("$AIAIQ,AID*31\r\n"));

    row->button()->click(); // now "Delete"
    // The row empties as the list is asked for again, before the device has
    // read the delete: the device's state is waited for, then the row's.
    QTRY_VERIFY_WITH_TIMEOUT(road.device()->atoN().chainingChildren().isEmpty(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(shown(*row), QStringLiteral("Child ||  Set =1-"), 10000);
}

void tst_qwAtoN_ChainingSetting::refusedSetReachesNothing_data()
{
    QTest::addColumn<bool>("aidAnswered");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal"); // a part of the button's tool tip
    QTest::newRow("aid-unanswered") << false << "992509555" << "Not read from the device yet: AID";
    QTest::newRow("four-digits") << true << "1234" << "1234 is no MMSI";
    QTest::newRow("zero") << true << "0" << "0 is no MMSI";
    QTest::newRow("all-zeros") << true << "000000000" << "000000000 is no MMSI";
    // A key the MMSI cannot take stays in the field, refused.
    QTest::newRow("ten-digits") << true << "9925095551" << "9925095551 is no MMSI";
    QTest::newRow("letter") << true << "99250955A" << "99250955A is no MMSI";
}

// On the embedded list against the device: a Set the row refuses keeps its
// button off with the reason, and the device receives no AID and keeps its
// chaining list.
void tst_qwAtoN_ChainingSetting::refusedSetReachesNothing()
{
    QFETCH(bool, aidAnswered);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    xWholeRoad road;
    auto* page = new tSettingsPage;
    QVERIFY(road.adoptPage(page));
    qwAtoN_ChainingSetting& list = *page->m_List;
    QVERIFY(road.connectDevice(xSimDevice::T573, xSimDevice::LinkPty, 10000, [aidAnswered](xSimDevice& d) {
        if (!aidAnswered)
            d.setReply("$AIAIQ,AID", {});
    }));
    xDeviceCheck check(road);
    QVERIFY(check.settle());
    QCOMPARE(list.rules().rows()[1].ownMmsi, aidAnswered ? uint(xSimDevice::StationMmsi) : 0u);
    check.mark();

    qwAtoN_MMSI_Configuration* row = list.row(1);
    QTest::keyClicks(row->mmsiField(), typed);
    QCOMPARE(row->mmsiField()->text(), typed);
    QVERIFY(!row->button()->isEnabled());
    QVERIFY2(row->button()->toolTip().contains(refusal), qPrintable(row->button()->toolTip()));
    // In sight: the field in error and the reason beside it.
    QVERIFY(row->mmsiField()->isError());
    QVERIFY(row->reasonLabel()->isVisibleTo(&list));
    QVERIFY2(row->reasonLabel()->text().contains(refusal), qPrintable(row->reasonLabel()->text()));
    row->button()->click();
    QVERIFY(check.settle());
    QVERIFY2(check.changed().isEmpty(), qPrintable(check.changedText()));
    for (const QByteArray& line : road.device()->received())
        QVERIFY2(!line.startsWith("$AIAID"), line.constData());
}

QTEST_MAIN(tst_qwAtoN_ChainingSetting)
#include "tst_qwAtoN_ChainingSetting.moc"
