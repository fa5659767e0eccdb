/*
 * Drives a one-message schedule row widget through its real controls and compares two views of the
 * result: the CBR sentence in the AtoN store and a text summary of the controls. Edits go through
 * act(), while tstAtoN::store() plays the device by writing a sentence directly. After such a
 * direct write the row has to be told, by updateDisp(), a bus message or a retarget, before its
 * controls can match. The tests share the store, so init() resets the link state ahead of them.
 */
#include "core/xLinkEnd.h"
#include "pages/aton/qwAtoNMsgSchedule.h"

#include "tstAtoN.h"
#include "tstScheduleControls.h"

#include "core/xMsg.h"
#include "device/xData_AtoN.h"
#include "support/xCursorStack.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/base/xqTimeEdit.h"

#include <QGridLayout>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

namespace {

using namespace tstScheduleControls;

// The expected CBR sentences spell this number out as text, so a change here has to be made in
// those strings too.
constexpr uint32_t kMmsi = 201000001;

// What the user does with the row's real controls:
// tick:A, untick:B, scheme:1 (item index), time:B=23:59, slot:A=7, interval:B=1 (item index).
void act(qwAtoNMsgSchedule& row, const QString& action)
{
    const QString verb = action.section(QLatin1Char(':'), 0, 0);
    // Takes everything after the first colon, so "time:B=23:59" gives "B=23:59" and the later
    // section on '=' gives "23:59" whole.
    const QString arg = action.section(QLatin1Char(':'), 1);
    // One distance serves check box, time, slot and interval, so the control indexes must list
    // channel B's controls in the same order as channel A's. A scheme argument starts with a digit
    // and leaves the offset at 0.
    const int offset = arg.startsWith(QLatin1Char('B')) ? EnableB - EnableA : 0;
    const QString value = arg.section(QLatin1Char('='), 1);
    if (verb == QLatin1String("tick") || verb == QLatin1String("untick")) {
        auto* box = control<xqCheckBox>(row, EnableA + offset);
        // A click only toggles, so the box must first be in the opposite state. A failed QCOMPARE
        // returns from act() alone: the test is marked failed, but the caller goes on with its
        // next step.
        QCOMPARE(box->isChecked(), verb == QLatin1String("untick"));
        box->click();
    } else if (verb == QLatin1String("scheme")) {
        control<xqComboBox>(row, Scheme)->setCurrentIndex(arg.toInt());
    } else if (verb == QLatin1String("time")) {
        control<xqTimeEdit>(row, TimeA + offset)->setTime(QTime::fromString(value, QStringLiteral("hh:mm")));
    } else if (verb == QLatin1String("slot")) {
        control<xqSpinBox>(row, SlotA + offset)->setValue(value.toInt());
    } else if (verb == QLatin1String("interval")) {
        control<xqComboBox>(row, IntervalA + offset)->setCurrentIndex(value.toInt());
    } else {
        QFAIL(qPrintable("unknown action " + action));
    }
}

} // namespace

// QtTest runs the private slots by name: a slot ending in _data supplies the rows for the slot
// without that ending, and init() runs before each test function and each of its data rows.
class tst_qwAtoNMsgSchedule : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void controlsStoreAndShow_data();
    void controlsStoreAndShow();
    void typedSlotOutlivesOtherEdits_data();
    void typedSlotOutlivesOtherEdits();
    void typedSlotStaysWithItsSchedule();
    void languageKeepsSelectionsAndStore();
    void repliesAndRetarget();
    void hoverAndPlacement();
};

void tst_qwAtoNMsgSchedule::init()
{
    xLinkEnd::forgetUnit();
}

void tst_qwAtoNMsgSchedule::controlsStoreAndShow_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("stored"); // CBR body fields after the key
    // Scheme, channel A and channel B, split by bars. In these rows x follows the time and
    // interval of a channel that is off, and the slot has = on a ticked FATDMA channel and #
    // otherwise.
    QTest::addColumn<QString>("controls");
    QTest::newRow("new-row") << QStringList() << "00,00,-1,375,0,00,00,-1,375"
                             << "FATDMA | off 00:00x #-1 10 Sec.x | off 00:00x #-1 10 Sec.x";
    QTest::newRow("tick-a") << QStringList{"tick:A"} << "00,00,0000,375,0,00,00,-1,375"
                            << "FATDMA | on 00:00 =0 10 Sec. | off 00:00x #-1 10 Sec.x";
    // Intervals are stored in slots, 2250 to the minute: item 1 stores 450, and 450 / 2250 * 60
    // gives the 12 seconds shown; the default 375 gives 10.
    QTest::newRow("slot-and-interval") << QStringList{"tick:A", "slot:A=7", "interval:A=1"}
                                       << "00,00,0007,450,0,00,00,-1,375"
                                       << "FATDMA | on 00:00 =7 12 Sec. | off 00:00x #-1 10 Sec.x";
    // Changing the scheme moves both channels' intervals from 375 to 2250, even while they are
    // off. Ticking B under RATDMA then leaves its stored slot field empty, though the control
    // shows 2250.
    QTest::newRow("ratdma-then-tick-b") << QStringList{"scheme:1", "tick:B"} << "00,00,-1,2250,1,00,00,,2250"
                                        << "RATDMA | off 00:00x #-1 01 Min.x | on 00:00 #2250 01 Min.";
    QTest::newRow("time-23-59") << QStringList{"tick:B", "time:B=23:59"} << "00,00,-1,375,0,23,59,0000,375"
                                << "FATDMA | off 00:00x #-1 10 Sec.x | on 23:59 =0 10 Sec.";
    // Unticking drops the typed slot: 9 goes back to -1 and is not kept for the next tick.
    QTest::newRow("untick") << QStringList{"tick:A", "slot:A=9", "untick:A"} << "00,00,-1,375,0,00,00,-1,375"
                            << "FATDMA | off 00:00x #-1 10 Sec.x | off 00:00x #-1 10 Sec.x";
}

// Every control reaches the store and the controls show what the row holds.
void tst_qwAtoNMsgSchedule::controlsStoreAndShow()
{
    QFETCH(QStringList, actions);
    QFETCH(QString, stored);
    QFETCH(QString, controls);
    qwAtoNMsgSchedule row(kMmsi, 21, 0);
    // Attached after construction, so signals sent while the row is being built are not counted
    // and the row without actions must leave the spy empty.
    QSignalSpy changed(&row, &xqWidget::signal_DataChanged);
    for (const QString& a : actions)
        act(row, a);
    QCOMPARE(tstAtoN::stored(kMmsi, 21, 0), QStringLiteral("$AICBR,201000001,21,0,") + stored + ",C");
    QCOMPARE(shown(row), controls);
    QCOMPARE(changed.isEmpty(), actions.isEmpty());
    if (!changed.isEmpty())
        QCOMPARE(changed.last().at(0).toBool(), row.isChanged());
}

void tst_qwAtoNMsgSchedule::typedSlotOutlivesOtherEdits_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("tick-b") << "tick:B";
    // Channel B is still unticked here and in the next row. Setting a value from code works on a
    // disabled control, so these edits reach the row all the same.
    QTest::newRow("interval-b") << "interval:B=1";
    QTest::newRow("time-b") << "time:B=23:59";
    QTest::newRow("interval-a") << "interval:A=1";
}

// A start slot typed past the range stays as typed, refused in sight,
// through an edit of another control of the row; the store keeps the last
// slot the box took (the digits typed before the last one).
void tst_qwAtoNMsgSchedule::typedSlotOutlivesOtherEdits()
{
    QFETCH(QString, action);
    qwAtoNMsgSchedule row(kMmsi, 21, 0);
    act(row, "tick:A");
    auto* slot = control<xqSpinBox>(row, SlotA);
    QVERIFY(slot->isEnabled());
    // Selecting first makes the digits replace the 0 that ticking put there instead of being added
    // to it.
    slot->selectAll();
    QTest::keyClicks(slot, QStringLiteral("9999"));
    QCOMPARE(slot->cleanText(), QStringLiteral("9999"));
    const QString refusal = slot->refusal();
    QVERIFY(!refusal.isEmpty());
    // Field 6 of the sentence, counted from 0 at $AICBR, is channel A's start slot. It is stored
    // padded to four digits, hence the comparison as a number.
    const QString taken = tstAtoN::stored(kMmsi, 21, 0).section(',', 6, 6);
    QCOMPARE(taken.toInt(), slot->value());
    act(row, action);
    QCOMPARE(slot->cleanText(), QStringLiteral("9999"));
    QCOMPARE(slot->refusal(), refusal);
    QCOMPARE(tstAtoN::stored(kMmsi, 21, 0).section(',', 6, 6), taken);
}

// A slot refused on one schedule is not shown on the next schedule the row
// is turned to, even one with the same slot: it was typed for the former.
void tst_qwAtoNMsgSchedule::typedSlotStaysWithItsSchedule()
{
    qwAtoNMsgSchedule row(kMmsi, 21, 0);
    act(row, "tick:A");
    auto* slot = control<xqSpinBox>(row, SlotA);
    slot->selectAll();
    QTest::keyClicks(slot, QStringLiteral("9999"));
    QVERIFY(!slot->refusal().isEmpty());
    QString next = tstAtoN::stored(kMmsi, 21, 0);
    QVERIFY(!next.isEmpty());
    // Rebuilds the sentence with index 1 in field 3 and all else equal. As both schedules hold the
    // same slot, a refresh that acted only on a changed value would leave 9999 standing.
    QVERIFY(tstAtoN::store(next.section(',', 0, 2) + ",1," + next.section(',', 4)));
    row.setMsgIdandIndex(21, 1);
    QCOMPARE(slot->value(), tstAtoN::stored(kMmsi, 21, 1).section(',', 6, 6).toInt());
    QCOMPARE(slot->cleanText(), QString::number(slot->value()));
    QCOMPARE(slot->refusal(), QString());
}

// A language change gives the lists their translated texts and changes
// neither a selection nor the stored schedule (an hour of 24 included).
void tst_qwAtoNMsgSchedule::languageKeepsSelectionsAndStore()
{
    qwAtoNMsgSchedule row(kMmsi, 21, 0);
    // Hour 24 and minute 60 are outside what a QTime can hold, so the controls show 00:00 and
    // 23:00 while the store must keep 24,00 and 23,60.
    QVERIFY(tstAtoN::store("$AICBR,201000001,21,0,24,00,2250,4500,1,23,60,-1,9000,R"));
    row.updateDisp();
    const QString before = tstAtoN::stored(kMmsi, 21, 0);
    QCOMPARE(shown(row), QStringLiteral("RATDMA | on 00:00 #2250 02 Min. | off 23:00x #-1 04 Min.x"));
    QSignalSpy changed(&row, &xqWidget::signal_DataChanged);

    QTranslator chinese;
    QVERIFY(chinese.load(QDir(QStringLiteral(ZARN_QM_DIR)).filePath(QStringLiteral("aton_zh_TW.qm"))));
    QCoreApplication::installTranslator(&chinese);
    // The texts are fetched while the translator is installed; they stay translated after its
    // removal, which the comparisons below rely on.
    row.updateText();
    QCoreApplication::removeTranslator(&chinese);

    QCOMPARE(shown(row), QString::fromUtf8("RATDMA | on 00:00 #2250 02 分鐘 | off 23:00x #-1 04 分鐘x"));
    QCOMPARE(control<xqComboBox>(row, IntervalA)->itemText(0), QString::fromUtf8(" 01 分鐘"));
    QCOMPARE(control<xqComboBox>(row, Scheme)->toolTip(), QString::fromUtf8("存取方式"));
    QCOMPARE(tstAtoN::stored(kMmsi, 21, 0), before);
    QVERIFY(changed.isEmpty());
    // The next edit of channel B's interval keeps A's hour 24.
    act(row, "tick:B");
    // The time control shows 00:00 for A, so an edit of B that wrote back the displayed times
    // would turn 24,00 into 00,00.
    QCOMPARE(tstAtoN::stored(kMmsi, 21, 0).section(',', 4, 5), QStringLiteral("24,00"));
}

// A stored reply reaches the row through its bus handler; a new MMSI shows
// that station's schedule.
void tst_qwAtoNMsgSchedule::repliesAndRetarget()
{
    qwAtoNMsgSchedule row(0, 21, 0);
    QVERIFY(tstAtoN::store("$AICBR,000000000,21,0,01,02,0100,4500,0,00,00,-1,375,R"));
    // The formatter is matched with case: "cbr" must leave the old display although the store
    // already holds the new schedule.
    row.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("cbr"));
    QCOMPARE(shown(row, 0), QStringLiteral("off 00:00x #-1 10 Sec.x"));
    row.slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("CBR"));
    QCOMPARE(shown(row, 0), QStringLiteral("on 01:02 =100 02 Min."));

    QVERIFY(tstAtoN::store("$AICBR,201000001,21,0,05,06,2250,9000,1,00,00,-1,375,R"));
    row.setMmsi(kMmsi);
    // B's stored interval of 375 shows as 01 Min. here, not 10 Sec., because the row's scheme is
    // RATDMA.
    QCOMPARE(shown(row), QStringLiteral("RATDMA | on 05:06 #2250 04 Min. | off 00:00x #-1 01 Min.x"));
    row.updateDisp_AccessScheme(1); // a FATDMA-only device
    QVERIFY(!control<xqComboBox>(row, Scheme)->isEnabled());
    QCOMPARE(shown(row), QStringLiteral("FATDMA | on 05:06 =0 10 Sec. | off 00:00x #-1 10 Sec.x"));
    // Forcing FATDMA also rewrites the store: slot 2250 becomes 0000, interval 9000 becomes 375
    // and scheme 1 becomes 0, while the time 05,06 is kept.
    QCOMPARE(tstAtoN::stored(kMmsi, 21, 0).section(',', 4, 8), QStringLiteral("05,06,0000,375,0"));
    row.updateDisp_AccessScheme(3);
    QVERIFY(control<xqComboBox>(row, Scheme)->isEnabled());
    row.setEditEnabled(false);
    for (int c : {MsgId, Name, Scheme, EnableA, EnableB})
        QVERIFY2(!row.controls()[size_t(c)]->isEnabled(), qPrintable(QString::number(c)));
    QVERIFY(control<xqTimeEdit>(row, TimeA)->isEnabled()); // the channel controls follow the check boxes
}

// The controls sit in the owner's grid and follow the row widget's
// visibility and enabled state; the labels report the hovered message.
void tst_qwAtoNMsgSchedule::hoverAndPlacement()
{
    QWidget owner;
    auto* grid = new QGridLayout(&owner);
    auto* row = new qwAtoNMsgSchedule(kMmsi, 21, 1, &owner);
    row->setupDisp(grid, 4);
    for (int c = 0; c < qwAtoNMsgSchedule::ControlCount; ++c) {
        // Starting at -1 means a control missing from the grid cannot pass, since
        // getItemPosition() then leaves the values untouched.
        int r = -1, col = -1, rs = 0, cs = 0;
        grid->getItemPosition(grid->indexOf(row->controls()[size_t(c)]), &r, &col, &rs, &cs);
        QCOMPARE(QPoint(col, r), QPoint(c, 4));
    }
    QCOMPARE(control<xqLabel>(*row, MsgId)->text(), QStringLiteral("21"));
    QCOMPARE(control<xqLabel>(*row, Name)->toolTip(), xAtoNScheduleRow::description(21, 1));
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    // The controls are laid out in the owner's grid, so the row has to pass its own hiding and
    // showing on to them.
    row->hide();
    for (QWidget* c : row->controls())
        QVERIFY(c->isHidden());
    row->show();
    for (QWidget* c : row->controls())
        QVERIFY(c->isVisible());
    QVERIFY(row->width() == 0 && row->height() == 0);

    // With A on and B off, enabling the row again must bring back each channel's own state, not
    // simply enable every control.
    act(*row, "tick:A");
    row->setEnabled(false);
    for (QWidget* c : row->controls())
        QVERIFY(!c->isEnabled());
    row->setEnabled(true);
    QCOMPARE(shown(*row, 0), QStringLiteral("on 00:00 =0 10 Sec."));
    QCOMPARE(shown(*row, 1), QStringLiteral("off 00:00x #-1 10 Sec.x"));

    QSignalSpy hover(row, &qwAtoNMsgSchedule::signal_hover);
    xCursorStack::sendEnter(control<xqLabel>(*row, Name));
    xCursorStack::sendLeave(control<xqLabel>(*row, Name));
    xCursorStack::sendEnter(control<xqLabel>(*row, MsgId));
    QCOMPARE(hover.size(), 3);
    QCOMPARE(hover.at(0), (QVariantList{21, 1}));
    // Leaving a label reports -1, -1, meaning that no message is hovered.
    QCOMPARE(hover.at(1), (QVariantList{-1, -1}));
    QCOMPARE(hover.at(2), (QVariantList{21, 1}));
    xCursorStack::sendLeave(control<xqLabel>(*row, MsgId));
    xCursorStack::take();
}

QTEST_MAIN(tst_qwAtoNMsgSchedule)
#include "tst_qwAtoNMsgSchedule.moc"
