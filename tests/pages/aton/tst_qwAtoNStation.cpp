#include "core/xLinkEnd.h"
#include "pages/aton/qwAtoNStation.h"

#include "pages/aton/qwDimensionPaint.h"
#include "tstAtoN.h"
#include "tstScheduleControls.h"

#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "core/ui/xqMessageBox.h"
#include "device/xData_AtoN.h"
#include "device/xZarnDeviceInfo.h"
#include "device/xZarnDevice_T573.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqToolButton.h"
#include "widgets/views/qwGnssPosition.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

namespace {

using namespace tstScheduleControls;

constexpr uint32_t kReal = 201000001;
constexpr uint32_t kVirtual = 201000002;

void setUpStore()
{
    xLinkEnd::forgetUnit();
    QVERIFY(xData_AtoN::addStation(kReal, 'R'));
    QVERIFY(xData_AtoN::addStation(kVirtual, 'V'));
}

QString record(uint32_t mmsi)
{
    const std::optional<xAtoNStationData> r = xData_AtoN::stationData(mmsi);
    return r ? QString::fromStdString(r->get_ACF('C') + r->get_ACG('C')) : QStringLiteral("none");
}

QString dimensions(const qwAtoNStation& e)
{
    QStringList out;
    for (xqSpinBox* box : e.ui().dimension)
        out << QString::number(box->value()) + (box->isEnabled() ? "" : "x");
    return out.join('/');
}

// The editor's own lists.
QList<xqComboBox*> lists(const qwAtoNStation& e)
{
    const qwAtoNStation::Ui& u = e.ui();
    return {u.stationType, u.typeOfAtoN, u.epfs, u.accuracy, u.behaviour, u.power, u.channelA, u.channelB,
            u.acknowledgement, u.operationMode};
}

} // namespace

class tst_qwAtoNStation : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void deleteAsksThroughTheSeam_data();
    void deleteAsksThroughTheSeam();
    void controlsShowTheStation();
    void floatingTypeThroughTheControls();
    void nameAsTyped_data();
    void nameAsTyped();
    void typedNumberOutlivesOtherEdits_data();
    void typedNumberOutlivesOtherEdits();
    void typedNumberStaysWithItsStation_data();
    void typedNumberStaysWithItsStation();
    void editAfterTheStationWasErased();
    void languageKeepsSelections();
    void rowsFollowTheStationAndDevice();
};

void tst_qwAtoNStation::init()
{
    setUpStore();
    xZarnAppConfig::setSessionConnected(true);
}

void tst_qwAtoNStation::cleanup()
{
    xqMessageBox::setAnswerer({});
    xZarnAppConfig::setSessionConnected(false);
}

void tst_qwAtoNStation::deleteAsksThroughTheSeam_data()
{
    QTest::addColumn<uint>("shown");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("sent");
    QTest::newRow("yes") << uint(kVirtual) << int(QMessageBox::Yes) << true << true;
    QTest::newRow("no") << uint(kVirtual) << int(QMessageBox::No) << true << false;
    QTest::newRow("closed") << uint(kReal) << int(QMessageBox::NoButton) << true << false;
    QTest::newRow("no-station") << 0u << int(QMessageBox::Yes) << false << false;
}

// Delete asks "Delete Station" with Yes and No (No the default); only Yes
// hands the station's MMSI up as Delete_Station.
void tst_qwAtoNStation::deleteAsksThroughTheSeam()
{
    QFETCH(uint, shown);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, sent);
    qwAtoNStation editor;
    editor.setMMSI(shown);
    QStringList seen;
    xqMessageBox::setAnswerer([&](xqMessageBox& box) {
        seen << box.windowTitle() << box.text() << box.informativeText();
        const bool yesNo = box.button(QMessageBox::Yes) && box.defaultButton() == box.button(QMessageBox::No);
        seen << QStringLiteral("yes-no:%1 question:%2").arg(yesNo).arg(box.icon() == QMessageBox::Question);
        return answer;
    });
    QSignalSpy up(&editor, &xqWidget::signalMsgToParent);
    editor.ui().deleteButton->click();
    QCOMPARE(!seen.isEmpty(), asked);
    if (asked)
        QCOMPARE(seen, (QStringList{"Delete Station",
                                    "When a MMSI is deleted, all associated messages and transmission schedules for "
                                    "that MMSI will be deleted.",
                                    "Do you want to delete the station?", "yes-no:1 question:1"}));
    QCOMPARE(up.size(), sent ? 1 : 0);
    if (sent) {
        QCOMPARE(up.at(0).at(0).toInt(), int(xMsg::Delete_Station));
        QCOMPARE(up.at(0).at(1).toUInt(), shown);
    }
    QVERIFY(xData_AtoN::stationDataExist(kVirtual)); // the page deletes, not the editor
}

void tst_qwAtoNStation::controlsShowTheStation()
{
    tstAtoN::editStation(kReal, [](xAtoNStationData& r) {
        r.setName("NORTH LIGHT");
        r.m_TypeOfAtoN = 5;
        r.m_OffPositionThreshold = 1500;
        r.m_PowerLevel = 5;
        r.m_TypeOfEPFS = 4;
        r.m_Dimension = 4301002003ull;
        r.m_TxChannelA = r.m_RxChannelA = 1060;
        r.m_Latitude = 1234567;
    });
    qwAtoNStation editor;
    QSignalSpy changed(&editor, &xqWidget::signal_DataChanged);
    editor.setMMSI(kReal);
    QCOMPARE(editor.ui().mmsi->text(), QStringLiteral("201000001"));
    QCOMPARE(editor.ui().name->text(), QStringLiteral("NORTH LIGHT"));
    QCOMPARE(editor.ui().typeOfAtoN->currentText(), QStringLiteral("(05) Light, withour sectors"));
    QCOMPARE(editor.ui().power->currentText(), QStringLiteral("5 Watt"));
    QCOMPARE(editor.ui().threshold->text(), QStringLiteral("1500")); // the device's, beyond the box's 1000
    QCOMPARE(editor.ui().epfs->currentText(), QStringLiteral("Device value 4"));
    QCOMPARE(dimensions(editor), QStringLiteral("430/100/20/3"));
    QCOMPARE(editor.ui().position->latitude(), 1234567);
    xqComboBox* channels = editor.ui().channelA;
    QCOMPARE(channels->count(), 114);
    QCOMPARE(channels->itemText(27), QStringLiteral("CH1028(157.400MHz)"));
    QCOMPARE(channels->itemText(28), QStringLiteral("CH1060(156.025MHz)"));
    QCOMPARE(channels->currentText(), QStringLiteral("CH1060(156.025MHz)"));
    QCOMPARE(editor.ui().stationType->currentText(), QStringLiteral("Real Station"));
    QVERIFY(!editor.ui().stationType->isEnabled());
    QVERIFY(editor.ui().power->isEnabled());
    QVERIFY(!changed.isEmpty());
    QCOMPARE(changed.last().at(0).toBool(), false);
    QVERIFY(!editor.isChanged());
    QVERIFY(!editor.hasError());

    // Editing through a control writes the record and reports the change.
    editor.ui().threshold->setValue(250);
    QCOMPARE(int(xData_AtoN::realStation().m_OffPositionThreshold), 250);
    QCOMPARE(changed.last().at(0).toBool(), true);
    QVERIFY(editor.isChanged());
    // The step below the range is the device's value again, the list's last item too.
    editor.ui().threshold->setValue(editor.ui().threshold->minimum());
    QCOMPARE(int(xData_AtoN::realStation().m_OffPositionThreshold), 1500);
    QCOMPARE(editor.ui().threshold->text(), QStringLiteral("1500"));
    editor.ui().epfs->setCurrentIndex(1);
    QCOMPARE(int(xData_AtoN::realStation().m_TypeOfEPFS), 1);
    QCOMPARE(editor.ui().epfs->itemText(editor.ui().epfs->count() - 1), QStringLiteral("Device value 4"));
    editor.ui().epfs->setCurrentIndex(editor.ui().epfs->count() - 1);
    QCOMPARE(int(xData_AtoN::realStation().m_TypeOfEPFS), 4);
    editor.ui().threshold->setValue(250);

    // A virtual station: its values shown as the device holds them, disabled; row 1 hidden.
    editor.setMMSI(kVirtual);
    QCOMPARE(editor.ui().typeOfAtoN->currentText(), QStringLiteral("(00) Default"));
    QVERIFY(!editor.ui().typeOfAtoN->isEnabled() && !editor.ui().epfs->isEnabled());
    QVERIFY(editor.ui().stationType->isEnabled());
    QVERIFY(editor.scheduleRow(1)->controls()[0]->isHidden());
    QVERIFY(!editor.scheduleRow(0)->controls()[0]->isHidden());
    QVERIFY(!editor.isChanged());

    // Without a connection every group is disabled.
    xZarnAppConfig::setSessionConnected(false);
    editor.updateDisp();
    QVERIFY(!editor.ui().name->isEnabled());
    QVERIFY(!control<xqCheckBox>(*editor.scheduleRow(0), EnableA)->isEnabled());
}

// Type of AtoN 20-31 floats: B, C and D follow A and are locked; the
// schematic shows the buoy. A fixed type frees them and shows the structure.
void tst_qwAtoNStation::floatingTypeThroughTheControls()
{
    qwAtoNStation editor;
    editor.setMMSI(kReal);
    editor.ui().typeOfAtoN->setCurrentIndex(25);
    editor.ui().dimension[0]->setValue(40);
    QCOMPARE(dimensions(editor), QStringLiteral("40/40x/40x/40x"));
    QCOMPARE(editor.ui().schematic->shapType(), 2);
    editor.ui().dimension[0]->setValue(70);
    QCOMPARE(dimensions(editor), QStringLiteral("70/70x/63x/63x"));
    QCOMPARE(xData_AtoN::realStation().m_Dimension, 700706363ull);
    editor.ui().typeOfAtoN->setCurrentIndex(3);
    QCOMPARE(dimensions(editor), QStringLiteral("70/70/63/63"));
    QCOMPARE(editor.ui().schematic->shapType(), 1);
    editor.ui().dimension[0]->setValue(511);
    editor.ui().dimension[1]->setValue(511);
    QCOMPARE(xData_AtoN::realStation().m_Dimension, 5115116363ull);
}

void tst_qwAtoNStation::nameAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reason"); // shown under the field; empty: the record takes the name
    QTest::addColumn<QString>("stored"); // the record's name: the last one typed it could take
    QTest::newRow("six-bit-lower-case") << QStringLiteral("buoy 1a") << QString() << QStringLiteral("BUOY 1A");
    QTest::newRow("34-characters") << QString(34, QLatin1Char('B')) << QString() << QString(34, QLatin1Char('B'));
    QTest::newRow("comma") << QStringLiteral("buoy,1*a") << QStringLiteral("The name holds ,") << QStringLiteral("BUOY");
    QTest::newRow("brace") << QStringLiteral("sea{light") << QStringLiteral("The name holds {") << QStringLiteral("SEA");
    QTest::newRow("35-characters") << QString(35, QLatin1Char('B'))
                                   << QStringLiteral("The name holds 35 characters, a station name at most 34")
                                   << QString(34, QLatin1Char('B'));
}

// The Name field keeps every key typed (lower case made upper case); a name
// the record cannot store is refused in sight, the field in error and the
// reason under it, and the record keeps the name it had.
void tst_qwAtoNStation::nameAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, reason);
    QFETCH(QString, stored);
    qwAtoNStation editor;
    editor.setMMSI(kReal);
    xqLineEdit* name = editor.ui().name;
    name->clear();
    QTest::keyClicks(name, typed);
    QCOMPARE(name->text(), typed.toUpper());
    QCOMPARE(editor.hasError(), !reason.isEmpty());
    QCOMPARE(name->isError(), !reason.isEmpty());
    QCOMPARE(editor.ui().nameReason->isVisibleTo(&editor), !reason.isEmpty());
    QVERIFY2(editor.ui().nameReason->text().startsWith(reason), qPrintable(editor.ui().nameReason->text()));
    QCOMPARE(QString::fromStdString(xData_AtoN::realStation().m_Name), stored);
    if (reason.isEmpty())
        return;
    // Corrected: the record takes it, and the reason goes.
    name->selectAll();
    QTest::keyClicks(name, "sea light");
    QVERIFY(!editor.hasError() && !name->isError() && editor.ui().nameReason->isHidden());
    QCOMPARE(QString::fromStdString(xData_AtoN::realStation().m_Name), QStringLiteral("SEA LIGHT"));
}

void tst_qwAtoNStation::typedNumberOutlivesOtherEdits_data()
{
    QTest::addColumn<int>("box"); // -1 the threshold, else the dimension's index
    QTest::addColumn<QString>("edit");
    QTest::newRow("threshold-then-name") << -1 << "name";
    QTest::newRow("threshold-then-power") << -1 << "power";
    QTest::newRow("dimension-a-then-name") << 0 << "name";
    QTest::newRow("dimension-c-then-power") << 2 << "power";
}

// A number typed past its box's range stays as typed, refused in sight,
// through an edit of another control; the record keeps the value the box
// last took (the digits typed before the last one).
void tst_qwAtoNStation::typedNumberOutlivesOtherEdits()
{
    QFETCH(int, box);
    QFETCH(QString, edit);
    qwAtoNStation editor;
    editor.setMMSI(kReal);
    xqSpinBox* number = box < 0 ? editor.ui().threshold : editor.ui().dimension[size_t(box)];
    QVERIFY(number->isEnabled());
    number->selectAll();
    QTest::keyClicks(number, QStringLiteral("9999"));
    const QString refusal = number->refusal();
    QVERIFY(!refusal.isEmpty());
    const xAtoNStationData before = xData_AtoN::realStation();
    if (edit == QLatin1String("name"))
        QTest::keyClicks(editor.ui().name, QStringLiteral("X"));
    else
        editor.ui().power->setCurrentIndex(editor.ui().power->currentIndex() == 0 ? 1 : 0);
    QCOMPARE(number->cleanText(), QStringLiteral("9999"));
    QCOMPARE(number->refusal(), refusal);
    QCOMPARE(xData_AtoN::realStation().m_OffPositionThreshold, before.m_OffPositionThreshold);
    QCOMPARE(xData_AtoN::realStation().m_Dimension, before.m_Dimension);
}

void tst_qwAtoNStation::typedNumberStaysWithItsStation_data()
{
    QTest::addColumn<int>("box"); // -1 the threshold, else the dimension's index
    QTest::newRow("threshold") << -1;
    QTest::newRow("dimension-a") << 0;
}

// A number refused on one station is not shown on the next station picked,
// even when that one holds the same numbers: it would stand there, refused,
// for a value nobody typed for it and hold its Program back.
void tst_qwAtoNStation::typedNumberStaysWithItsStation()
{
    QFETCH(int, box);
    qwAtoNStation editor;
    editor.setMMSI(kReal);
    xqSpinBox* number = box < 0 ? editor.ui().threshold : editor.ui().dimension[size_t(box)];
    number->selectAll();
    QTest::keyClicks(number, QStringLiteral("9999"));
    QVERIFY(!number->refusal().isEmpty());
    const xAtoNStationData real = xData_AtoN::realStation();
    tstAtoN::editStation(kVirtual, [&real](xAtoNStationData& r) {
        r.m_Dimension = real.m_Dimension;
        r.m_OffPositionThreshold = real.m_OffPositionThreshold;
    });
    editor.setMMSI(kVirtual);
    QCOMPARE(number->cleanText(), QString::number(number->value()));
    QCOMPARE(number->refusal(), QString());
    QCOMPARE(editor.errorText(), QString());
}

// Under the sanitizers: once the store has erased the shown station, edits
// through the controls find no record and touch no other station.
void tst_qwAtoNStation::editAfterTheStationWasErased()
{
    qwAtoNStation editor;
    editor.setMMSI(kVirtual);
    xData_AtoN::deleteStation(kVirtual);
    const QString real = record(kReal);
    QTest::keyClicks(editor.ui().name, "X");
    editor.ui().dimension[0]->setValue(99);
    editor.ui().stationType->setCurrentIndex(2);
    control<xqCheckBox>(*editor.scheduleRow(0), EnableA)->click();
    QCOMPARE(record(kVirtual), QStringLiteral("none"));
    QCOMPARE(record(kReal), real);

    editor.setMMSI(kReal);
    xData_AtoN::reset();
    editor.ui().dimension[2]->setValue(12);
    QCOMPARE(record(kReal), QStringLiteral("none"));
}

// A language change translates the lists in place: same items, same
// selections, nothing written.
void tst_qwAtoNStation::languageKeepsSelections()
{
    tstAtoN::editStation(kReal, [](xAtoNStationData& r) {
        r.m_TypeOfEPFS = 1;
        r.m_PositionAccuracy = 1;
        r.m_OffPositionBehaviour = 1;
        r.m_PowerLevel = 3; // no item has it
    });
    qwAtoNStation editor;
    editor.setMMSI(kReal);
    const QString before = record(kReal);
    QSignalSpy changed(&editor, &xqWidget::signal_DataChanged);
    QList<int> indexes;
    for (xqComboBox* box : lists(editor))
        indexes << box->currentIndex();

    QTranslator chinese;
    QVERIFY(chinese.load(QDir(QStringLiteral(ZARN_QM_DIR)).filePath(QStringLiteral("aton_zh_TW.qm"))));
    QCoreApplication::installTranslator(&chinese);
    editor.slotMsgFromParent(xMsg::Update_Language, QVariant());
    QCoreApplication::removeTranslator(&chinese);

    QCOMPARE(editor.ui().epfs->currentText(), QString::fromUtf8("(1) 全球定位系統"));
    QCOMPARE(editor.ui().behaviour->currentText(), QString::fromUtf8("使用另一排程"));
    QCOMPARE(editor.ui().accuracy->currentText(), QString::fromUtf8("(1) 高 (< 10m)"));
    QCOMPARE(editor.ui().stationType->currentText(), QString::fromUtf8("實體站台"));
    QCOMPARE(editor.ui().power->currentText(), QStringLiteral("Device value 3"));
    QList<int> after;
    for (xqComboBox* box : lists(editor))
        after << box->currentIndex();
    QCOMPARE(after, indexes);
    QCOMPARE(record(kReal), before);
    for (const QList<QVariant>& c : changed)
        QCOMPARE(c.at(0).toBool(), false);
    QVERIFY(!editor.isChanged());
}

// Row 1 follows the behaviour list of a real station; a T57X other than the
// T573 locks both rows to FATDMA.
void tst_qwAtoNStation::rowsFollowTheStationAndDevice()
{
    qwAtoNStation editor;
    editor.setMMSI(kReal);
    qwAtoNMsgSchedule* row1 = editor.scheduleRow(1);
    QVERIFY(!row1->controls()[0]->isHidden());
    editor.ui().behaviour->setCurrentIndex(1);
    editor.ui().behaviour->setCurrentIndex(0);
    QVERIFY(!control<xqCheckBox>(*row1, EnableA)->isEnabled());
    editor.ui().behaviour->setCurrentIndex(1);
    QVERIFY(control<xqCheckBox>(*row1, EnableA)->isEnabled());
    control<xqComboBox>(*editor.scheduleRow(0), Scheme)->setCurrentIndex(1);
    QCOMPARE(tstAtoN::stored(kReal, 21, 0).section(',', 8, 8), QStringLiteral("1"));

    xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_T57X);
    xZarnDevice_T573::setIsType3(false);
    editor.slotMsgFromParent(xMsg::Update_DeviceInfo, QVariant());
    for (int i = 0; i < 2; ++i) {
        QVERIFY(!control<xqComboBox>(*editor.scheduleRow(i), Scheme)->isEnabled());
        QCOMPARE(control<xqComboBox>(*editor.scheduleRow(i), Scheme)->currentText(), QStringLiteral(" FATDMA"));
    }
    QCOMPARE(tstAtoN::stored(kReal, 21, 0).section(',', 8, 8), QStringLiteral("0"));
}

QTEST_MAIN(tst_qwAtoNStation)
#include "tst_qwAtoNStation.moc"
