// The differential check over the AtoN configuration page: it reads the
// simulated T57X's stations, the user changes one thing of the real station
// (its identity, transceiver or message 21 schedules; or nothing) and
// programs, and the device then holds exactly that change.
#include "pages/aton/qwAtoNBasic.h"
#include "pages/aton/qwAtoNMsgSchedule.h"
#include "pages/aton/qwAtoNStation.h"

#include "core/qImportReplay.h"
#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "core/ui/xqMessageBox.h"
#include "device/xData_AtoN.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"
#include "support/xDeviceCheck.h"
#include "support/xWholeRoad.h"
#include "tstSentence.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqToolButton.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqListWidget.h"

#include "widgets/base/xqLabel.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/views/qwGnssPosition.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QComboBox>
#include <QTimeEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <limits>

namespace {

using State = xSimDevice::State;
using Edit = xDeviceCheckEdit;
using Prepare = xDeviceCheckPrepare;

// No batch paced by time: the device answers as fast as the line carries it,
// and the device information comes before the read starts.
constexpr qZarnAgent::xIntervals kUnpaced{0, 0, 0, 5};

// The settles wait for states alone. The read: the device's answer to the
// version query made it a T57X (the read has begun), and the page has shown
// and listed what the read brought.
std::function<bool()> reading(qwAtoNBasic* page)
{
    return
        [page] { return xZarnDeviceInfo::productType() != xZarnDeviceInfo::Product_T57X || page->isRefreshPending(); };
}
// The page still sending, or still to show what came.
std::function<bool()> busy(qwAtoNBasic* page)
{
    return [page] { return page->isSendingCommands() || page->isRefreshPending(); };
}

const QByteArray kReal = QByteArray::number(xSimDevice::StationMmsi);

Edit onStation(std::function<void(const qwAtoNStation::Ui&)> edit)
{
    return [edit](QWidget* w) { edit(static_cast<qwAtoNBasic*>(w)->stationEditor()->ui()); };
}

// The real station's name, typed.
Edit typeName(const QString& text)
{
    return onStation([text](const qwAtoNStation::Ui& ui) { xDeviceCheck::type(ui.name, text); });
}

// A control of the real station's message 21 schedule row (0: index 0, 1:
// index 1), in the row's column order, as the user works it.
template <typename Control>
Edit onSchedule(int row, int column, std::function<void(Control*)> edit)
{
    return [=](QWidget* w) {
        auto* control = qobject_cast<Control*>(
            static_cast<qwAtoNBasic*>(w)->stationEditor()->scheduleRow(row)->controls()[size_t(column)]);
        QVERIFY(control);
        QVERIFY(control->isEnabled());
        edit(control);
    };
}

// The real station's position typed into the editor's boxes, each box left
// with Enter as the user leaves it: latitude degrees, minutes, fraction,
// then longitude's; -1 leaves a box as it is. The hemispheres stay.
Edit typePosition(std::array<int, 6> typed)
{
    return onStation([typed](const qwAtoNStation::Ui& ui) {
        const QList<xqSpinBox*> boxes = ui.position->findChildren<xqSpinBox*>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(boxes.size(), 6);
        for (int i = 0; i < 6; ++i) {
            if (typed[size_t(i)] < 0)
                continue;
            boxes[i]->selectAll();
            QTest::keyClicks(boxes[i], QString::number(typed[size_t(i)]));
            QTest::keyClick(boxes[i], Qt::Key_Enter);
        }
    });
}

// The schedule row's columns.
enum Column { EnableA = 3, IntervalA = 6, EnableB = 7, StartB = 8 };

} // namespace

class tst_AtoNDeviceCheck : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void check_data();
    void check();
    void deleteNamesTheRole_data();
    void deleteNamesTheRole();
    void programWhileImporting();
    void addRefusedInSight_data();
    void addRefusedInSight();
    void programAfterAdd_data();
    void programAfterAdd();
    void refreshWhileRefused_data();
    void refreshWhileRefused();
    void addThenNextUnit_data();
    void addThenNextUnit();
    void refreshThenProgram_data();
    void refreshThenProgram();
    void lateAnswerAfterProgram_data();
    void lateAnswerAfterProgram();
};

void tst_AtoNDeviceCheck::init()
{
    xZarnAppConfig::setAppType(xZarnAppConfig::AppType_AtoN);
}

void tst_AtoNDeviceCheck::check_data()
{
    xDeviceCheck::addColumns();
    const int t573 = xSimDevice::T573;
    QTest::newRow("untouched") << t573 << Prepare() << Edit([](QWidget*) {}) << State{} << QString();
    // The name goes in ACG and ACE alike: either changes both.
    QTest::newRow("name-with-two-blanks")
        << t573 << Prepare() << typeName("SEA  LIGHT")
        << State{{"ACG " + kReal, "$AIACG,992501234,00,100,0,0,1,SEA  LIGHT,0100200304,R"}, {"ACE " + kReal, ""}}
        << QString();
    QTest::newRow("name-longest")
        << t573 << Prepare() << typeName("ABCDEFGHIJKLMNOPQRSTUVWXYZ01234567")
        << State{{"ACG " + kReal, ""}, {"ACE " + kReal, ""}} << QString();
    // A name no sentence carries stays as typed, refused: the device keeps its own.
    QTest::newRow("name-comma-refused") << t573 << Prepare() << typeName("SEA,LIGHT") << State{}
                                        << QStringLiteral("The name holds ,");
    QTest::newRow("name-35-characters-refused") << t573 << Prepare()
                                                << typeName("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345678") << State{}
                                                << QStringLiteral("The name holds 35 characters");
    // A letter whose capital is another character is no six-bit one: it is
    // refused as typed, not replaced by a capital the user did not type.
    QTest::newRow("name-sharp-s-refused") << t573 << Prepare() << typeName(QStringLiteral("Stra\u00DFenlicht"))
                                          << State{} << QStringLiteral("The name holds");
    // A number box swallows no key: a dimension past what the box takes, or
    // with a letter in it, stays as typed and is refused.
    const auto typeDimension = [](int box, const QString& text) {
        return onStation([box, text](const qwAtoNStation::Ui& ui) {
            xqSpinBox* b = ui.dimension[size_t(box)];
            b->selectAll();
            QTest::keyClicks(b, text);
            QTest::keyClick(b, Qt::Key_Enter);
            QCOMPARE(b->cleanText(), text);
        });
    };
    QTest::newRow("dimension-c-70-refused") << t573 << Prepare() << typeDimension(2, "70") << State{}
                                            << QStringLiteral("70");
    QTest::newRow("dimension-a-letter-refused") << t573 << Prepare() << typeDimension(0, "1x5") << State{}
                                                << QStringLiteral("1x5");
    QTest::newRow("channel-a") << t573 << Prepare()
                               << onStation([](const qwAtoNStation::Ui& ui) {
                                      ui.channelA->setCurrentIndex(ui.channelA->findData(2086));
                                  })
                               << State{{"ACF " + kReal, ""}} << QString();

    // What the user left alone stays as the device holds it: a virtual
    // station merely selected keeps its type of AtoN (5) and its position
    // source; a name edit copies no channel; names with escapes, in the editor
    // or not, go back as they came.
    const QByteArray kVirtual = QByteArray::number(xSimDevice::VirtualMmsi);
    const auto selectVirtual = [kVirtual](QWidget* w) {
        QListWidget* list = static_cast<qwAtoNBasic*>(w)->stationList();
        const QList<QListWidgetItem*> found = list->findItems(QString::fromLatin1(kVirtual), Qt::MatchContains);
        QVERIFY(!found.isEmpty());
        list->setCurrentItem(found.first());
        QTRY_COMPARE(static_cast<qwAtoNBasic*>(w)->stationEditor()->mmsi(), unsigned(xSimDevice::VirtualMmsi));
    };
    QTest::newRow("virtual-selected-untouched") << t573 << Prepare() << Edit(selectVirtual) << State{} << QString();
    // The virtual station's threshold (1000) is a digit longer than the real
    // one's: the longest name the field takes makes its ACG one character too
    // long for a sentence. Program refuses it before sending anything (the
    // lines before it in the box included), and says why.
    QTest::newRow("virtual-name-longest-too-long-for-its-sentence")
        << t573 << Prepare() << Edit([selectVirtual](QWidget* w) {
               selectVirtual(w);
               xDeviceCheck::type(static_cast<qwAtoNBasic*>(w)->stationEditor()->ui().name,
                                  QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ01234567"));
           })
        << State{} << QStringLiteral("cannot be sent: its sentence is");
    QTest::newRow("name-only-keeps-receive-channels")
        << t573 << Prepare([](xSimDevice& d) {
               d.atoN().report("$AIACF,992501234,1,2502.1234,N,12130.5678,E,1,2086,2085,2087,2088,0,1,0,R");
           })
        << typeName("NEW LIGHT") << State{{"ACG " + kReal, ""}, {"ACE " + kReal, ""}} << QString();
    QTest::newRow("escaped-names-kept")
        << t573 << Prepare([kVirtual](xSimDevice& d) {
               d.atoN().report("$AIACG," + kReal + ",00,100,0,0,1,SEA^2CSTAR,0100200304,R");
               d.atoN().report("$AIACG," + kVirtual + ",00,1000,0,0,1,BUOY^2C1,0000000000,R");
           })
        << Edit([](QWidget*) {}) << State{} << QString();
    // The real station's name as the device reports it, with an escape for
    // a character no sentence carries: Program goes, untouched or after
    // another field's edit, and the name goes back as it came.
    for (const QByteArray name : {"SEA^2CSTAR", "BUOY^2A1", "^5E", "^7E", "^5C", "^24"}) {
        const Prepare named = [name](xSimDevice& d) {
            d.atoN().report("$AIACG," + kReal + ",00,100,0,0,1," + name + ",0100200304,R");
        };
        QTest::newRow(("escaped-name-untouched " + name).constData())
            << t573 << named << Edit([](QWidget*) {}) << State{} << QString();
        QTest::newRow(("escaped-name-threshold " + name).constData())
            << t573 << named << onStation([](const qwAtoNStation::Ui& ui) {
                   ui.threshold->selectAll();
                   QTest::keyClicks(ui.threshold, QStringLiteral("250"));
                   QTest::keyClick(ui.threshold, Qt::Key_Enter);
               })
            << State{{"ACG " + kReal, "$AIACG," + kReal + ",00,250,0,0,1," + name + ",0100200304,R"},
                     {"ACE " + kReal, "$AIACE," + kReal + ",00,250,0,0,1," + name + ",0100200304,R"}}
            << QString();
    }

    // Message 21 schedules. The device reports index 0 on both channels every
    // 3375 slots, an interval the lists do not offer: an edit of another
    // field leaves it as the device holds it.
    const QByteArray cbr0 = "CBR " + kReal + ",21,0";
    const QByteArray cbr1 = "CBR " + kReal + ",21,1";
    // The device holds 25 02.1234 N, 121 30.5678 E. Only 90 (180) degrees
    // sharp and the "not available" 91 N / 181 E sharp go; anything beyond
    // is refused with the reason and the device keeps its position.
    const QByteArray acf = "ACF " + kReal;
    const auto acfWith = [](const QByteArray& position) {
        return "$AIACF,992501234,1," + position + ",1,2087,2088,2087,2088,0,1,0,R";
    };
    QTest::newRow("position-91-30-north-refused")
        << t573 << Prepare() << typePosition({91, 30, -1, -1, -1, -1}) << State{}
        << QString::fromUtf8("Latitude 91°30.1234' N is no position");
    QTest::newRow("position-180-30-east-refused")
        << t573 << Prepare() << typePosition({-1, -1, -1, 180, -1, -1}) << State{}
        << QString::fromUtf8("Longitude 180°30.5678' E is no position");
    QTest::newRow("position-181-59-east-refused")
        << t573 << Prepare() << typePosition({-1, -1, -1, 181, 59, -1}) << State{}
        << QString::fromUtf8("Longitude 181°59.5678' E is no position");
    QTest::newRow("position-90-and-180-sharp")
        << t573 << Prepare() << typePosition({90, 0, 0, 180, 0, 0})
        << State{{acf, acfWith("9000.0000,N,18000.0000,E")}} << QString();
    QTest::newRow("position-not-available")
        << t573 << Prepare() << typePosition({91, 0, 0, 181, 0, 0})
        << State{{acf, acfWith("9100.0000,N,18100.0000,E")}} << QString();

    // The station type an ACF carries is not the station's role: the unit's
    // own station keeps its transceiver settings whatever its ACF says, and
    // the type goes back as the device holds it; another station whose ACF
    // says real stays another, its type kept.
    const auto ownSays = [](const QByteArray& type) {
        return Prepare([type](xSimDevice& d) {
            d.atoN().report("$AIACF,992501234,1,2502.1234,N,12130.5678,E,1,2087,2088,2087,2088,0,1," + type + ",R");
        });
    };
    for (const QByteArray type : {"1", "2"})
        QTest::newRow(("own-acf-says-" + type + "-power").constData())
            << t573 << ownSays(type) << onStation([](const qwAtoNStation::Ui& ui) {
                   QVERIFY(ui.groupTransceiver->isEnabled() && ui.power->isEnabled());
                   QCOMPARE(ui.stationType->currentText(), QStringLiteral("Real Station"));
                   ui.power->setCurrentIndex(ui.power->findData(5));
               })
            << State{{acf, "$AIACF,992501234,1,2502.1234,N,12130.5678,E,1,2087,2088,2087,2088,5,1," + type + ",R"}}
            << QString();
    QTest::newRow("another-acf-says-real-name")
        << t573 << Prepare([](xSimDevice& d) {
               d.atoN().report("$AIACF,992509001,7,2503.0000,N,12131.0000,E,1,2087,2088,2087,2088,0,5,0,R");
           })
        << Edit([selectVirtual](QWidget* w) {
               selectVirtual(w);
               const qwAtoNStation::Ui& ui = static_cast<qwAtoNBasic*>(w)->stationEditor()->ui();
               QCOMPARE(ui.stationType->currentText(), QStringLiteral("Virtual Station"));
               QVERIFY(!ui.groupTransceiver->isEnabled());
               xDeviceCheck::type(ui.name, QStringLiteral("NEW BUOY"));
           })
        << State{{"ACG " + kVirtual, "$AIACG," + kVirtual + ",00,1000,0,0,1,NEW BUOY,0000000000,R"},
                 {"ACE " + kVirtual, ""}}
        << QString();

    QTest::newRow("schedule-channel-b-off")
        << t573 << Prepare() << onSchedule<QCheckBox>(0, EnableB, [](QCheckBox* b) { b->click(); })
        << State{{cbr0, "$AICBR,992501234,21,0,00,00,0100,3375,0,00,00,-1,3375,R"}} << QString();
    QTest::newRow("schedule-channel-b-start")
        << t573 << Prepare()
        << onSchedule<QTimeEdit>(0, StartB, [](QTimeEdit* t) { t->setTime(QTime(12, 30)); })
        << State{{cbr0, "$AICBR,992501234,21,0,00,00,0100,3375,0,12,30,1225,3375,R"}} << QString();
    QTest::newRow("schedule-interval-a")
        << t573 << Prepare() << onSchedule<QComboBox>(0, IntervalA, [](QComboBox* c) { c->setCurrentIndex(4); })
        << State{{cbr0, "$AICBR,992501234,21,0,00,00,0100,2250,0,00,00,1225,3375,R"}} << QString();
    QTest::newRow("schedule-index1-channel-a-on")
        << t573 << Prepare() << onSchedule<QCheckBox>(1, EnableA, [](QCheckBox* b) { b->click(); })
        << State{{cbr1, "$AICBR,992501234,21,1,00,00,0000,375,0,00,00,-1,375,R"}} << QString();
}

void tst_AtoNDeviceCheck::check()
{
    const xDeviceCheck::Row row = xDeviceCheck::row();

    xWholeRoad road(kUnpaced);
    auto* page = new qwAtoNBasic;
    QVERIFY(road.adoptPage(page));
    QVERIFY(road.connectDevice(xSimDevice::Product(row.product), xSimDevice::LinkPty, 10000, row.prepare));
    page->setProgramIntervalMs(5);
    xDeviceCheck check(road);
    check.setQuietMs(0);
    QVERIFY(check.settle(reading(page)));
    QTRY_COMPARE_WITH_TIMEOUT(page->stationEditor()->mmsi(), unsigned(xSimDevice::StationMmsi), 5000);
    QVERIFY(check.settle(busy(page)));
    const QString wrong = check.program(row, page, page->programButton(), busy(page));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    if (row.refusal.isEmpty())
        QVERIFY2(check.programmed(), qPrintable(QStringLiteral("Program refused: ") + check.programRefusal()));
}

// A confirmed delete names the station's role, not the type its ACF
// carries: the device deletes only the station its AID names in that role.
void tst_AtoNDeviceCheck::deleteNamesTheRole_data()
{
    QTest::addColumn<QByteArray>("acf"); // the deleted station's ACF as the device holds it
    QTest::addColumn<uint>("mmsi");
    QTest::addColumn<QByteArray>("aid"); // the delete the device gets
    QTest::addColumn<quint32>("real");   // the device's stations after it
    QTest::addColumn<QList<quint32>>("virtuals");
    QTest::addColumn<bool>("program"); // clicked in the delete's turn, before the page has the delete

    const uint own = xSimDevice::StationMmsi;
    const uint other = xSimDevice::VirtualMmsi;
    const QByteArray ownAcf = "$AIACF,992501234,1,2502.1234,N,12130.5678,E,1,2087,2088,2087,2088,0,1,";
    const QByteArray otherAcf = "$AIACF,992509001,7,2503.0000,N,12131.0000,E,1,2087,2088,2087,2088,0,5,";
    for (const QByteArray type : {"1", "2"})
        QTest::addRow("own-acf-says-%s", type.constData())
            << ownAcf + type + ",R" << own << QByteArray("$AIAID,992501234,0,992501234,R,C") << quint32(0)
            << QList<quint32>{other} << false;
    const QByteArray deleteOther = "$AIAID,992501234,0,992509001,V,C";
    QTest::newRow("another-acf-says-real")
        << otherAcf + "0,R" << other << deleteOther << quint32(own) << QList<quint32>{} << false;
    // Program's batch, composed while the page still held the station, does
    // not add it back once the delete has gone.
    QTest::newRow("another-then-program")
        << otherAcf + "1,R" << other << deleteOther << quint32(own) << QList<quint32>{} << true;
}

void tst_AtoNDeviceCheck::deleteNamesTheRole()
{
    QFETCH(QByteArray, acf);
    QFETCH(uint, mmsi);
    QFETCH(QByteArray, aid);
    QFETCH(quint32, real);
    QFETCH(QList<quint32>, virtuals);
    QFETCH(bool, program);

    xWholeRoad road(kUnpaced);
    auto* page = new qwAtoNBasic;
    QVERIFY(road.adoptPage(page));
    QVERIFY(road.connectDevice(xSimDevice::T573, xSimDevice::LinkPty, 10000,
                               [acf](xSimDevice& d) { d.atoN().report(acf); }));
    xDeviceCheck check(road);
    check.setQuietMs(0);
    QVERIFY(check.settle(reading(page)));
    QTRY_COMPARE_WITH_TIMEOUT(page->stationEditor()->mmsi(), unsigned(xSimDevice::StationMmsi), 5000);
    QVERIFY(check.settle(busy(page)));
    const QList<QListWidgetItem*> found =
        page->stationList()->findItems(QString::number(mmsi).rightJustified(9, QLatin1Char('0')), Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    page->stationList()->setCurrentItem(found.first());
    QTRY_COMPARE(page->stationEditor()->mmsi(), mmsi);
    xqMessageBox::setAnswerer([](xqMessageBox&) { return int(QMessageBox::Yes); });
    page->stationEditor()->ui().deleteButton->click();
    xqMessageBox::setAnswerer({});
    if (program) {
        QVERIFY2(page->programButton()->isEnabled(), qPrintable(page->programButton()->toolTip()));
        page->programButton()->click();
    }
    QTRY_VERIFY(road.sentLines().contains(QString::fromLatin1(tstSentence::withChecksum(aid))));
    // The device has the line once it answers what the page asks next.
    QVERIFY(check.settle(busy(page)));
    QCOMPARE(road.device()->atoN().realMmsi(), real);
    QCOMPARE(road.device()->atoN().virtualStations(), virtuals);
}

// Program while an import runs (here it waits for a read whose answers the
// unit holds back) would send the stations before the file's lines set them:
// it is refused, the reason in sight, and nothing reaches the unit. Once the
// import is complete, Program goes again.
void tst_AtoNDeviceCheck::programWhileImporting()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("settings.txt"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    QVERIFY(out.write(tstSentence::withChecksum("$PZRN,R,USER,183,2,1,") + "\r\n") > 0);
    out.close();

    xWholeRoad road(kUnpaced);
    auto* page = new qwAtoNBasic;
    QVERIFY(road.adoptPage(page));
    QVERIFY(road.connectDevice(xSimDevice::T573, xSimDevice::LinkPty, 10000));
    page->setProgramIntervalMs(5);
    xDeviceCheck check(road);
    check.setQuietMs(0);
    QVERIFY(check.settle(reading(page)));
    QTRY_COMPARE_WITH_TIMEOUT(page->stationEditor()->mmsi(), unsigned(xSimDevice::StationMmsi), 5000);
    QVERIFY(check.settle(busy(page)));
    QTRY_VERIFY(page->programButton()->isEnabled());
    check.mark();

    // The unit's settings read again, the answers held back; the import waits for them.
    road.device()->setHoldingReplies(true);
    road.send(xMsg::Query_DeviceSetting, QVariant());
    road.send(xMsg::ImportSetting, path);
    QTRY_VERIFY(road.agent().isImportRunning());
    QTRY_VERIFY(!page->programButton()->isEnabled());
    QCOMPARE(page->programButton()->toolTip(), qImportReplay::programRefusedText());
    const int told = road.texts(xMsg::MsgBox_AutoClose).size();
    page->handle_SendCommand();
    QVERIFY(!page->isSendingCommands());
    QTRY_COMPARE(road.texts(xMsg::MsgBox_AutoClose).value(told), qImportReplay::programRefusedText());

    road.device()->setHoldingReplies(false);
    QTRY_VERIFY_WITH_TIMEOUT(road.texts(xMsg::MsgBox_AutoClose).size() > told + 1, 30000);
    QCOMPARE(road.texts(xMsg::MsgBox_AutoClose).value(told + 1), QStringLiteral("Settings import complete: 1 line(s)"));
    QVERIFY(check.settle(busy(page)));
    QTRY_VERIFY(page->programButton()->isEnabled());
    QVERIFY2(check.changed().isEmpty(), qPrintable(check.changedText()));
}

void tst_AtoNDeviceCheck::addRefusedInSight_data()
{
    QTest::addColumn<Prepare>("prepare");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reason"); // shown beside Add; empty: Add goes
    QTest::addColumn<QByteArrayList>("changed");
    QTest::newRow("own-station") << Prepare() << QStringLiteral("992501234")
                                 << QStringLiteral("992501234 is the unit's own station") << QByteArrayList{};
    QTest::newRow("existing-virtual") << Prepare() << QStringLiteral("992509001")
                                      << QStringLiteral("992509001 is a station of the unit already")
                                      << QByteArrayList{};
    // The unit's own station heads the AID: with its answer lost it is unknown.
    QTest::newRow("aid-answer-lost") << Prepare([](xSimDevice& d) { d.setReply("$AIAIQ,AID", {}); })
                                     << QStringLiteral("992509777")
                                     << QStringLiteral("Not read from the device yet: AID") << QByteArrayList{};
    QTest::newRow("all-zeros") << Prepare() << QStringLiteral("000000000") << QStringLiteral("nine digits, not 000000000")
                               << QByteArrayList{};
    // A key past the nine digits stays in the field, refused in sight.
    QTest::newRow("ten-digits") << Prepare() << QStringLiteral("9925090021") << QStringLiteral("nine digits")
                                << QByteArrayList{};
    QTest::newRow("a-letter") << Prepare() << QStringLiteral("99250900A") << QStringLiteral("nine digits")
                              << QByteArrayList{};
    QTest::newRow("new-station") << Prepare() << QStringLiteral("992509002") << QString()
                                 << QByteArrayList{"AID V 992509002"};
}

// Add refuses what the device would ignore (the unit's own station, one it
// has, an AID headed by an unknown own station) before anything is sent,
// the reason in sight beside it; a new station goes and the device has it.
void tst_AtoNDeviceCheck::addRefusedInSight()
{
    QFETCH(Prepare, prepare);
    QFETCH(QString, typed);
    QFETCH(QString, reason);
    QFETCH(QByteArrayList, changed);

    xWholeRoad road(kUnpaced);
    auto* page = new qwAtoNBasic;
    QVERIFY(road.adoptPage(page));
    QVERIFY(road.connectDevice(xSimDevice::T573, xSimDevice::LinkPty, 10000, prepare));
    xDeviceCheck check(road);
    check.setQuietMs(0);
    QVERIFY(check.settle(reading(page)));
    QVERIFY(check.settle(busy(page)));
    check.mark();

    xDeviceCheck::type(page->newMmsiField(), typed);
    QCOMPARE(page->newMmsiField()->text(), typed);
    QCOMPARE(page->addButton()->isEnabled(), reason.isEmpty());
    auto* shown = page->findChild<QLabel*>(QStringLiteral("addReason"));
    QVERIFY(shown);
    if (reason.isEmpty()) {
        QVERIFY(shown->isHidden() && !page->newMmsiField()->isError());
    } else {
        QVERIFY2(shown->text().contains(reason), qPrintable(shown->text()));
        QVERIFY(shown->isVisibleTo(page) && page->newMmsiField()->isError());
    }
    page->addNewStationData(); // as a click that got past the button
    QVERIFY(check.settle(busy(page)));
    QCOMPARE(check.changed(), changed);
    QVERIFY2(check.dropped().isEmpty(), qPrintable(check.droppedText()));
    if (!reason.isEmpty())
        QVERIFY(check.sent().isEmpty());
}

void tst_AtoNDeviceCheck::programAfterAdd_data()
{
    QTest::addColumn<int>("product");
    QTest::addColumn<Prepare>("prepare");
    QTest::addColumn<QStringList>("added"); // typed into the new-MMSI field and added, in turn
    QTest::addColumn<bool>("refreshed");    // Refresh clicked once more after the add
    QTest::addColumn<QString>("selected");  // the station then shown; empty: the one shown
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<State>("expected");
    QTest::addColumn<QString>("refusal"); // Program's, naming the station; empty: it goes
    const int t573 = xSimDevice::T573;
    const QStringList added{QStringLiteral("992509002")};
    const QString own = QString::fromLatin1(kReal);
    const QByteArray aid = "AID V 992509002";
    QTest::newRow("added-untouched") << t573 << Prepare() << added << false << QString() << Edit([](QWidget*) {})
                                     << State{{aid, ""}} << QString();
    QTest::newRow("added-own-name")
        << t573 << Prepare() << added << false << own << typeName("NEW LIGHT")
        << State{{aid, ""}, {"ACG " + kReal, "$AIACG,992501234,00,100,0,0,1,NEW LIGHT,0100200304,R"},
                 {"ACE " + kReal, ""}}
        << QString();
    // What the device has not reported for the new station goes as the user
    // set it (the line whole, as the editor shows it), and only that.
    QTest::newRow("added-its-name") << t573 << Prepare() << added << false << added.first() << typeName("NEW BUOY")
                                    << State{{aid, ""},
                                             {"ACG 992509002", "$AIACG,992509002,00,1000,0,0,1,NEW BUOY,0000000000,R"},
                                             {"ACE 992509002", ""}}
                                    << QString();
    QTest::newRow("added-its-schedule")
        << t573 << Prepare() << added << false << added.first()
        << onSchedule<QCheckBox>(0, EnableA, [](QCheckBox* b) { b->click(); })
        << State{{aid, ""}, {"CBR 992509002,21,0", ""}} << QString();
    QTest::newRow("added-refreshed-own-name")
        << t573 << Prepare() << added << true << own << typeName("NEW LIGHT")
        << State{{aid, ""}, {"ACG " + kReal, ""}, {"ACE " + kReal, ""}} << QString();
    // Two stations added one after the other: the first holds nothing back
    // once the second is in, and either can be configured.
    const QStringList two{QStringLiteral("992509002"), QStringLiteral("992509003")};
    const QByteArray aid3 = "AID V 992509003";
    QTest::newRow("added-two-the-first-named")
        << t573 << Prepare() << two << false << two.first() << typeName("NEW BUOY")
        << State{{aid, ""}, {aid3, ""},
                 {"ACG 992509002", "$AIACG,992509002,00,1000,0,0,1,NEW BUOY,0000000000,R"}, {"ACE 992509002", ""}}
        << QString();
    QTest::newRow("added-two-the-second-scheduled")
        << t573 << Prepare() << two << true << two.last()
        << onSchedule<QCheckBox>(0, EnableA, [](QCheckBox* b) { b->click(); })
        << State{{aid, ""}, {aid3, ""}, {"CBR 992509003,21,0", ""}} << QString();
    // A T571 has the page too.
    QTest::newRow("t571-added-its-name")
        << int(xSimDevice::T571) << Prepare() << added << false << added.first() << typeName("NEW BUOY")
        << State{{aid, ""}, {"ACG 992509002", "$AIACG,992509002,00,1000,0,0,1,NEW BUOY,0000000000,R"},
                 {"ACE 992509002", ""}}
        << QString();
    // A station the device has and whose answer was lost: Program waits for
    // it, naming it.
    QTest::newRow("answer-lost-names-the-station")
        << t573 << Prepare([](xSimDevice& d) { d.loseReplyLine("$AIAIQ,ACF", -1); }) << QStringList() << false << own
        << typeName("NEW LIGHT") << State{} << QStringLiteral("ACF of station 992509001");
}

// A station the device has just accepted (it reports no ACF, ACG or CBR for
// it yet) keeps no station from being programmed, and can be configured.
void tst_AtoNDeviceCheck::programAfterAdd()
{
    QFETCH(int, product);
    QFETCH(Prepare, prepare);
    QFETCH(QStringList, added);
    QFETCH(bool, refreshed);
    QFETCH(QString, selected);
    QFETCH(Edit, edit);
    QFETCH(State, expected);
    QFETCH(QString, refusal);

    xWholeRoad road(kUnpaced);
    auto* page = new qwAtoNBasic;
    QVERIFY(road.adoptPage(page));
    QVERIFY(road.connectDevice(xSimDevice::Product(product), xSimDevice::LinkPty, 10000, prepare));
    page->setProgramIntervalMs(5);
    xDeviceCheck check(road);
    check.setQuietMs(0);
    QVERIFY(check.settle(reading(page)));
    QTRY_COMPARE_WITH_TIMEOUT(page->stationEditor()->mmsi(), unsigned(xSimDevice::StationMmsi), 5000);
    QVERIFY(check.settle(busy(page)));
    check.mark();

    for (const QString& mmsi : added) {
        xDeviceCheck::type(page->newMmsiField(), mmsi);
        QVERIFY2(page->addButton()->isEnabled(), qPrintable(page->addButton()->toolTip()));
        page->addButton()->click();
        // Add clicks Refresh: the device's stations are read again.
        QTRY_VERIFY_WITH_TIMEOUT(!page->stationList()->findItems(mmsi, Qt::MatchExactly).isEmpty(), 10000);
        QVERIFY(check.settle(busy(page)));
    }
    if (refreshed) {
        page->refreshButton()->click();
        QVERIFY(check.settle(busy(page)));
        for (const QString& mmsi : added)
            QCOMPARE(page->stationList()->findItems(mmsi, Qt::MatchExactly).size(), 1);
    }
    if (!selected.isEmpty()) {
        const QList<QListWidgetItem*> found = page->stationList()->findItems(selected, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        page->stationList()->setCurrentItem(found.first());
        QTRY_COMPARE(page->stationEditor()->mmsi(), selected.toUInt());
    }
    edit(page);
    QVERIFY(check.settle(busy(page)));
    // What holds Program is in sight under it, not in its tool tip alone.
    auto* reason = page->findChild<QLabel*>(QStringLiteral("programReason"));
    QVERIFY(reason);
    const QString shown = reason->isVisibleTo(page) ? reason->text() : QString();
    QCOMPARE(page->programButton()->isEnabled(), shown.isEmpty());
    if (refusal.isEmpty())
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
    page->programButton()->click();
    QVERIFY(check.settle(busy(page)));
    const QString wrong = check.verdict(expected, refusal, shown);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void tst_AtoNDeviceCheck::addThenNextUnit_data()
{
    QTest::addColumn<bool>("addDone"); // the add and its read done before the link ends
    QTest::newRow("after-the-add") << true;
    QTest::newRow("while-the-add-goes") << false;
}

// A station added on one unit belongs to that unit's link: the next unit,
// which has no such station, is read as it is and gets nothing of the add,
// the station can be added to it, and an untouched Program leaves it as it
// was.
void tst_AtoNDeviceCheck::addThenNextUnit()
{
    QFETCH(bool, addDone);
    const QString added = QStringLiteral("992509002");
    xWholeRoad road(kUnpaced);
    auto* page = new qwAtoNBasic;
    QVERIFY(road.adoptPage(page));
    QVERIFY(road.connectDevice(xSimDevice::T573, xSimDevice::LinkPty));
    page->setProgramIntervalMs(5);
    xDeviceCheck check(road);
    check.setQuietMs(0);
    QVERIFY(check.settle(reading(page)));
    QVERIFY(check.settle(busy(page)));
    xDeviceCheck::type(page->newMmsiField(), added);
    QVERIFY2(page->addButton()->isEnabled(), qPrintable(page->addButton()->toolTip()));
    page->addButton()->click();
    if (addDone) {
        QTRY_VERIFY_WITH_TIMEOUT(!page->stationList()->findItems(added, Qt::MatchExactly).isEmpty(), 10000);
        QVERIFY(check.settle(busy(page)));
    }

    QVERIFY(road.reconnectDevice(xSimDevice::T573, xSimDevice::LinkPty));
    QVERIFY(check.settle(reading(page)));
    QTRY_COMPARE_WITH_TIMEOUT(page->stationEditor()->mmsi(), unsigned(xSimDevice::StationMmsi), 5000);
    QVERIFY(check.settle(busy(page)));
    QTRY_VERIFY(!page->stationList()->findItems(QString::number(xSimDevice::VirtualMmsi), Qt::MatchExactly).isEmpty());
    QCOMPARE(page->stationList()->findItems(added, Qt::MatchExactly).size(), 0);
    QVERIFY(!road.device()->state().contains("AID V " + added.toLatin1()));
    check.mark();

    xDeviceCheck::type(page->newMmsiField(), added);
    QVERIFY2(page->addButton()->isEnabled(), qPrintable(page->addButton()->toolTip()));
    auto* reason = page->findChild<QLabel*>(QStringLiteral("programReason"));
    QVERIFY(reason);
    const QString shown = reason->isVisibleTo(page) ? reason->text() : QString();
    QVERIFY2(shown.isEmpty(), qPrintable(shown));
    page->programButton()->click();
    QVERIFY(check.settle(busy(page)));
    const QString wrong = check.verdict(State{}, QString(), shown);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void tst_AtoNDeviceCheck::refreshThenProgram_data()
{
    QTest::addColumn<int>("product");
    QTest::addColumn<int>("productType"); // the one the device's version reply makes it
    QTest::newRow("t573") << int(xSimDevice::T573) << int(xZarnDeviceInfo::Product_T57X);
    QTest::newRow("velko") << int(xSimDevice::VELKO) << int(xZarnDeviceInfo::Product_Velko);
}

// Refresh after the read on connection: the page has the device's stations
// again before Program goes, and Program changes only what the user edited.
void tst_AtoNDeviceCheck::refreshThenProgram()
{
    QFETCH(int, product);
    QFETCH(int, productType);

    xWholeRoad road(kUnpaced);
    auto* page = new qwAtoNBasic;
    QVERIFY(road.adoptPage(page));
    QVERIFY(road.connectDevice(xSimDevice::Product(product), xSimDevice::LinkPty, 10000, {}));
    page->setProgramIntervalMs(5);
    xDeviceCheck check(road);
    check.setQuietMs(0);
    QVERIFY(check.settle([productType] { return xZarnDeviceInfo::productType() != productType; }));
    QVERIFY(check.settle(busy(page)));
    QTRY_COMPARE_WITH_TIMEOUT(page->stationEditor()->mmsi(), unsigned(xSimDevice::StationMmsi), 5000);
    QVERIFY(check.settle(busy(page)));
    check.mark();

    page->refreshButton()->click();
    QVERIFY(check.settle(busy(page)));
    QTRY_COMPARE_WITH_TIMEOUT(page->stationEditor()->mmsi(), unsigned(xSimDevice::StationMmsi), 5000);
    typeName("NEW LIGHT")(page);
    QVERIFY(check.settle(busy(page)));
    auto* reason = page->findChild<QLabel*>(QStringLiteral("programReason"));
    QVERIFY(reason);
    const QString shown = reason->isVisibleTo(page) ? reason->text() : QString();
    QVERIFY2(shown.isEmpty(), qPrintable(shown));
    page->programButton()->click();
    QVERIFY(check.settle(busy(page)));
    const QString wrong = check.verdict(
        State{{"ACG " + kReal, "$AIACG,992501234,00,100,0,0,1,NEW LIGHT,0100200304,R"}, {"ACE " + kReal, ""}},
        QString(), shown);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void tst_AtoNDeviceCheck::lateAnswerAfterProgram_data()
{
    QTest::addColumn<QByteArray>("query");    // Refresh's query whose answer comes late
    QTest::addColumn<Edit>("edit");           // programmed, or else ...
    QTest::addColumn<QByteArray>("imported"); // ... the file's line
    QTest::addColumn<State>("expected");
    const QByteArray acf = "$AIACF,992501234,1,2502.1234,N,12130.5678,E,1,2086,2088,2086,2088,0,1,0,R";
    const QByteArray acg = "$AIACG,992501234,00,100,0,0,1,NEW LIGHT,0100200304,R";
    const State acgSet{{"ACG " + kReal, acg}, {"ACE " + kReal, "$AIACE" + acg.mid(6)}};
    QTest::newRow("acf-programmed") << QByteArray("$AIAIQ,ACF") << onStation([](const qwAtoNStation::Ui& ui) {
        ui.channelA->setCurrentIndex(ui.channelA->findData(2086));
    }) << QByteArray() << State{{"ACF " + kReal, acf}};
    QTest::newRow("acg-programmed") << QByteArray("$AIAIQ,ACG") << typeName("NEW LIGHT") << QByteArray() << acgSet;
    QTest::newRow("acf-imported") << QByteArray("$AIAIQ,ACF") << Edit() << acf << State{{"ACF " + kReal, acf}};
    QTest::newRow("acg-imported") << QByteArray("$AIAIQ,ACG") << Edit() << acg << acgSet;
}

// The connection read's answer held back past its read; Refresh reads the
// stations again, an edit is programmed, then the old answer comes: it tells
// what the unit held before Program, so the page keeps the edit and an
// untouched Program sends it again.
void tst_AtoNDeviceCheck::lateAnswerAfterProgram()
{
    QFETCH(QByteArray, query);
    QFETCH(Edit, edit);
    QFETCH(QByteArray, imported);
    QFETCH(State, expected);
    xWholeRoad road(kUnpaced);
    auto* page = new qwAtoNBasic;
    QVERIFY(road.adoptPage(page));
    QVERIFY(road.connectDevice(xSimDevice::T573, xSimDevice::LinkPty, 10000, [query](xSimDevice& d) {
        d.scheduleReply(query, xReplyTiming{std::numeric_limits<int>::max(), {}, 1, 0});
    }));
    page->setProgramIntervalMs(5);
    xSimDevice& device = *road.device();
    xDeviceCheck check(road);
    check.setQuietMs(0);
    QTRY_VERIFY_WITH_TIMEOUT(!device.receivedStartingWith(query + '*').isEmpty(), 10000);
    QVERIFY(check.settle(reading(page)));
    QVERIFY(check.settle(busy(page)));
    check.mark();

    page->refreshButton()->click();
    QVERIFY(check.settle(busy(page)));
    QTRY_COMPARE_WITH_TIMEOUT(page->stationEditor()->mmsi(), unsigned(xSimDevice::StationMmsi), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(page->programButton()->isEnabled(), 10000);
    if (edit) {
        edit(page);
        page->programButton()->click();
    } else {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("settings.txt"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QVERIFY(out.write(tstSentence::withChecksum(imported) + "\r\n") > 0);
        out.close();
        const int ended = road.texts(xMsg::MsgBox_AutoClose).size();
        road.send(xMsg::ImportSetting, path);
        QTRY_VERIFY_WITH_TIMEOUT(road.texts(xMsg::MsgBox_AutoClose).size() > ended, 30000);
        QCOMPARE(road.texts(xMsg::MsgBox_AutoClose).value(ended),
                 QStringLiteral("Settings import complete: 1 line(s)"));
    }
    QVERIFY(check.settle(busy(page)));
    QVERIFY(device.lateReplyCount() > 0);
    device.sendLateReplies();
    QVERIFY(check.settle(busy(page)));
    QTRY_VERIFY_WITH_TIMEOUT(page->programButton()->isEnabled(), 10000);
    page->programButton()->click();
    QVERIFY(check.settle(busy(page)));
    const QString wrong = check.verdict(expected, QString(), QString());
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QTEST_MAIN(tst_AtoNDeviceCheck)
#include "tst_AtoNDeviceCheck.moc"

// A refused name typed, then Refresh, answered or left unanswered: Program
// sends none of it; while the field still holds it, its refusal is in sight.
void tst_AtoNDeviceCheck::refreshWhileRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<bool>("answered");
    for (const bool answered : {false, true}) {
        const QString suffix = answered ? QStringLiteral("-answered") : QString();
        QTest::newRow(qPrintable("name-comma" + suffix))
            << QStringLiteral("SEA,LIGHT") << QStringLiteral("The name holds ,") << answered;
        QTest::newRow(qPrintable("name-35-characters" + suffix))
            << QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345678")
            << QStringLiteral("The name holds 35 characters") << answered;
    }
}

void tst_AtoNDeviceCheck::refreshWhileRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    QFETCH(bool, answered);

    xWholeRoad road(kUnpaced);
    auto* page = new qwAtoNBasic;
    QVERIFY(road.adoptPage(page));
    QVERIFY(road.connectDevice(xSimDevice::T573, xSimDevice::LinkPty, 10000, {}));
    page->setProgramIntervalMs(5);
    xDeviceCheck check(road);
    check.setQuietMs(0);
    QVERIFY(check.settle(reading(page)));
    QTRY_COMPARE_WITH_TIMEOUT(page->stationEditor()->mmsi(), unsigned(xSimDevice::StationMmsi), 5000);
    QVERIFY(check.settle(busy(page)));
    check.mark();

    typeName(typed)(page);
    road.device()->setAnswering(answered);
    const int before = road.device()->received().size();
    page->refreshButton()->click();
    // The refresh's queries reached the device, and what it answered the page.
    QVERIFY(check.settle([&road, before] { return road.device()->received().size() <= before; }));
    QVERIFY(check.settle(busy(page)));

    // The device's name shown again in place of what was typed: nothing is
    // refused any more, and Program goes untouched.
    if (page->stationEditor()->ui().name->text() != typed)
        refusal.clear();
    const QLabel* reason = page->stationEditor()->ui().nameReason;
    const QString shown = page->programButton()->isEnabled() ? QString()
                          : reason->isVisibleTo(page)       ? reason->text()
                                                            : page->programButton()->toolTip();
    // Unanswered, what the refresh did not bring may refuse first.
    if (!answered && !shown.isEmpty())
        refusal = shown;
    road.device()->setAnswering(true);
    page->programButton()->click();
    QVERIFY(check.settle(busy(page)));
    const QString wrong = check.verdict(State{}, refusal, shown);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}
