/*
 * Tests the message scheduling table as a bare widget, inside a page that passes bus messages on,
 * and on that page connected to a simulated device. Expected values are read from the grid cells,
 * the row controls, the sentences the table builds and the stored sentences. The stored sentences
 * outlive a single widget, so init() forgets the unit before each run. The table's rows are
 * addressed by position, so the order in which the page adds its keys matters to the tests.
 */
#include "core/xLinkEnd.h"
#include "pages/aton/qwMsgSchedule.h"

#include "tstAtoN.h"
#include "tstScheduleControls.h"
#include "tstSentence.h"

#include "core/xMsg.h"
#include "device/xData_AtoN.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"
#include "device/xZarnDevice_T573.h"
#include "support/xCursorStack.h"
#include "support/xWholeRoad.h"
#include "widgets/base/xqLabel.h"
#include "widgets/views/xqGroupBox.h"

#include <QGridLayout>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QVBoxLayout>
#include <QtTest>

// QTest::addColumn and QFETCH handle both enums as meta types, for the data rows of
// rowsFollowTheDevice().
Q_DECLARE_METATYPE(xSimDevice::Product)
Q_DECLARE_METATYPE(xSimDevice::Link)

namespace {

using namespace tstScheduleControls;

// A settings page as the T57X page embeds the table: adopted as a child
// page, so the bus reaches it and its rows.
class tSchedulePage : public xqWidget
{
public:
    tSchedulePage()
    {
        // The page is the Qt parent and deletes the table, so m_Table needs no delete.
        m_Table = new qwMsgSchedule(this);
        addChildWidget(m_Table);
        m_Table->setTitle(QStringLiteral("Schedule"));
        for (int key : xAtoNScheduleTable::T57XKeys)
            m_Table->addSchedule(key);
        // The high byte is the message ID, the low byte the index: 0x1500 is message 21 (0x15),
        // index 0. It is added last because rowsFollowTheDevice() takes it with rows().back().
        m_Table->addSchedule(0x1500);
        (new QVBoxLayout(this))->addWidget(m_Table);
    }
    qwMsgSchedule* m_Table;
};

// Uses the first group box found, which must exist. A layout that is no grid gives null, which
// headerAndRows() checks.
QGridLayout* gridOf(const qwMsgSchedule& table)
{
    return qobject_cast<QGridLayout*>(table.findChild<xqGroupBox*>()->layout());
}

// Where a widget sits in a grid: "row,column,span".
QString cell(QGridLayout* grid, QWidget* w)
{
    // For a widget outside the grid indexOf() gives -1 and getItemPosition() writes nothing, so
    // the result is "-1,-1,0".
    int r = -1, c = -1, rs = 0, cs = 0;
    grid->getItemPosition(grid->indexOf(w), &r, &c, &rs, &cs);
    return QStringLiteral("%1,%2,%3").arg(r).arg(c).arg(cs);
}

} // namespace

class tst_qwMsgSchedule : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void headerAndRows();
    void descriptionFollowsTheMouse();
    void editsAndLanguage();
    void rowsFollowTheDevice_data();
    void rowsFollowTheDevice();

private:
    QTemporaryDir m_Dir;
};

void tst_qwMsgSchedule::initTestCase()
{
    // A failure here makes Qt Test skip the test functions, so none of them runs in the wrong
    // directory.
    QVERIFY(m_Dir.isValid());
    QVERIFY(QDir::setCurrent(m_Dir.path())); // the agent's settings store writes here
}

void tst_qwMsgSchedule::init()
{
    // Runs before each data row too, so the T571 row does not start with the T573 of the row
    // before.
    xLinkEnd::forgetUnit();
}

void tst_qwMsgSchedule::headerAndRows()
{
    qwMsgSchedule table;
    QGridLayout* grid = gridOf(table);
    QVERIFY(grid);
    // This also finds labels outside the header grid, hence the indexOf() filter. The order of the
    // labels is compared along with their cells.
    const QList<xqLabel*> labels = table.findChildren<xqLabel*>();
    QStringList header;
    for (xqLabel* l : labels)
        if (grid->indexOf(l) >= 0)
            header << l->text() + "@" + cell(grid, l);
    QCOMPARE(header.join(' '),
             QStringLiteral("Message Scheduling@0,0,3 Channel A@0,3,4 Channel B@0,7,4 Msg. ID@1,0,1 Name@1,1,1 "
                            "Access Scheme@1,2,1 Enable@1,3,1 Start UTC@1,4,1 Start Slot@1,5,1 Interval@1,6,1 "
                            "Enable@1,7,1 Start UTC@1,8,1 Start Slot@1,9,1 Interval@1,10,1"));
    QCOMPARE(grid->columnStretch(2), 15);
    QCOMPARE(grid->spacing(), 0);
    QVERIFY(!table.isChanged());
    QVERIFY(table.getSentence('C').empty());

    // Adding a key twice keeps one row, so three calls give two rows. They start at grid row 2,
    // below the two header rows, and fill columns 0 to 10.
    table.addSchedule(0x1500);
    table.addSchedule(0x1500);
    table.addSchedule(0x0602);
    QCOMPARE(table.rows().size(), size_t(2));
    QCOMPARE(cell(grid, table.rows()[0]->controls()[0]), QStringLiteral("2,0,1"));
    QCOMPARE(cell(grid, table.rows()[1]->controls()[10]), QStringLiteral("3,10,1"));
    QCOMPARE(control<xqLabel>(*table.rows()[1], MsgId)->text(), QStringLiteral("6"));
    // The getSentence of a key nothing else stored is the row's default.
    QCOMPARE(QByteArray::fromStdString(table.getSentence('C')[0]),
             tstSentence::withChecksum("$AICBR,000000000,21,0,00,00,-1,375,0,00,00,-1,375,C"));
}

void tst_qwMsgSchedule::descriptionFollowsTheMouse()
{
    qwMsgSchedule table;
    table.addSchedule(0x1501);
    xqLabel* name = control<xqLabel>(*table.rows()[0], Name);
    xCursorStack::sendEnter(name);
    QCOMPARE(table.description(), QStringLiteral("off-position message 21 transmission schedule."));
    xCursorStack::sendLeave(name);
    QCOMPARE(table.description(), QString());
    xCursorStack::take();
}

// An edit on a row's control reports the table changed; a language change
// through the bus translates header and lists and writes nothing.
void tst_qwMsgSchedule::editsAndLanguage()
{
    tSchedulePage page;
    qwMsgSchedule& table = *page.m_Table;
    // Called before the spy exists, so the spy counts only what the click causes.
    table.updatePreviousData();
    QSignalSpy changed(&table, &xqWidget::signal_DataChanged);
    control<xqCheckBox>(*table.rows()[3], EnableB)->click();
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toBool(), true);
    QVERIFY(table.isChanged());
    const QString stored = tstAtoN::stored(0, 8, 3);
    // Field 11 is channel B's start slot: the click turns the default -1 into 0000.
    QCOMPARE(stored.section(',', 11, 11), QStringLiteral("0000"));

    QTranslator chinese;
    QVERIFY(chinese.load(QDir(QStringLiteral(ZARN_QM_DIR)).filePath(QStringLiteral("aton_zh_TW.qm"))));
    QCoreApplication::installTranslator(&chinese);
    page.slotMsgFromParent(xMsg::Update_Language, QVariant());
    QTRY_COMPARE(control<xqComboBox>(*table.rows()[3], IntervalB)->currentText(), QString::fromUtf8(" 10 秒"));
    // Removed before reset(), after which the interval is expected in English again.
    QCoreApplication::removeTranslator(&chinese);
    const QList<xqLabel*> labels = table.findChildren<xqLabel*>();
    QVERIFY(std::any_of(labels.begin(), labels.end(),
                        [](xqLabel* l) { return l->text() == QString::fromUtf8("訊息排程"); }));
    // Refilling a combo box can fire its change signals. The same sentence and a count still at 1
    // show that none was taken for an edit.
    QCOMPARE(tstAtoN::stored(0, 8, 3), stored);
    QCOMPARE(changed.size(), 1);

    table.reset();
    // The reset keeps the stored edit: channel B stays on, with slot 0000 shown as =0.
    QCOMPARE(shown(*table.rows()[3], 1), QString::fromUtf8("on 00:00 =0 10 Sec."));
}

void tst_qwMsgSchedule::rowsFollowTheDevice_data()
{
    QTest::addColumn<xSimDevice::Product>("product");
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::newRow("t573-tcp") << xSimDevice::T573 << xSimDevice::LinkTcp;
    QTest::newRow("t571-pty") << xSimDevice::T571 << xSimDevice::LinkPty;
}

// End to end on a test page: after the device's AID and CBR replies the
// rows show the station's stored schedules; a T571 locks them to FATDMA.
void tst_qwMsgSchedule::rowsFollowTheDevice()
{
    QFETCH(xSimDevice::Product, product);
    QFETCH(xSimDevice::Link, link);
    const bool t573 = product == xSimDevice::T573;
    xWholeRoad road;
    auto* page = new tSchedulePage;
    QVERIFY(road.adoptPage(page));
    qwAtoNMsgSchedule* onPosition = page->m_Table->rows().back(); // message 21, index 0
    control<xqComboBox>(*onPosition, Scheme)->setCurrentIndex(1);  // chosen before any device is known

    QVERIFY(road.connectDevice(product, link));
    // The rows are compared only after the CBR reply, which carries the schedules. Its fields 6
    // and 11, 0100 and 1225, are the start slots shown for channels A and B.
    QVERIFY(road.waitForText(xMsg::Update_Nmea0183_Formatter, QStringLiteral("CBR"), 20000));
    // "$AICBR,992501234,21,0,00,00,0100,3375,0,00,00,1225,3375,R"
    QTRY_COMPARE(shown(*onPosition, 0), QStringLiteral("on 00:00 =100 02 Min."));
    QCOMPARE(shown(*onPosition, 1), QStringLiteral("on 00:00 =1225 02 Min."));
    QCOMPARE(onPosition->rules().mmsi(), uint(xSimDevice::StationMmsi));
    for (const qwAtoNMsgSchedule* row : page->m_Table->rows())
        QCOMPARE(control<xqComboBox>(*row, Scheme)->isEnabled(), t573);
    QCOMPARE(control<xqComboBox>(*onPosition, Scheme)->currentText(), QStringLiteral(" FATDMA"));
    // This is the entry the early choice went to, not the station's, whose field 8 is 0. A T573
    // leaves the chosen 1 there, while a T571 has it set back to 0.
    QCOMPARE(tstAtoN::stored(0, 21, 0).section(',', 8, 8), t573 ? QStringLiteral("1") : QStringLiteral("0"));
}

QTEST_MAIN(tst_qwMsgSchedule)
#include "tst_qwMsgSchedule.moc"
