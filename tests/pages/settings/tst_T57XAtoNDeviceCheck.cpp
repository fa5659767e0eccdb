// The differential check over the AtoN lists of the T57X settings page: the
// message schedule table, programmed with the page's Send, and the chaining
// list, whose rows set or delete an MMSI at once. The page reads the
// simulated T573, the user changes one thing (or nothing) and programs, and
// the device then holds exactly that change.
#include "pages/aton/qwAtoNMsgSchedule.h"
#include "pages/aton/qwAtoN_ChainingSetting.h"
#include "pages/aton/qwAtoN_MMSI_Configuration.h"
#include "pages/aton/qwMsgSchedule.h"
#include "pages/settings/qwDeviceSetting.h"
#include "pages/settings/qwDeviceSetting_T57X.h"

#include "core/xZarnAppConfig.h"
#include "device/xData_AtoN.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"
#include "support/xDeviceCheck.h"
#include "support/xWholeRoad.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QtTest>

namespace {

using State = xSimDevice::State;
using Edit = xDeviceCheckEdit;
using Prepare = xDeviceCheckPrepare;
using T57X = qwDeviceSetting_T57X;

const QByteArray kReal = QByteArray::number(xSimDevice::StationMmsi);
const Edit kNothing = [](QWidget*) {};

// A control of the schedule table's row (in the page's order: messages 0,
// 6 index 2, 6 index 6, 8, 12, 14), by the row's column.
template <typename Control>
Edit onSchedule(int row, int column, std::function<void(Control*)> edit)
{
    return [=](QWidget* w) {
        const std::vector<qwAtoNMsgSchedule*>& rows = static_cast<T57X*>(w)->scheduleTable()->rows();
        QVERIFY(size_t(row) < rows.size());
        auto* control = qobject_cast<Control*>(rows[size_t(row)]->controls()[size_t(column)]);
        QVERIFY(control);
        QVERIFY(control->isEnabled());
        edit(control);
    };
}
enum Column { Scheme = 2, EnableA = 3, IntervalB = 10 };

// The chaining list's row (0: the parent, 1 to 10: the children): the text
// typed into its MMSI field (none: the field as it is), then its button.
Edit onChaining(int row, std::optional<QString> text)
{
    return [=](QWidget* w) {
        qwAtoN_MMSI_Configuration* r = static_cast<T57X*>(w)->chaining()->row(row);
        if (text)
            xDeviceCheck::type(r->mmsiField(), *text);
        r->button()->click();
    };
}

// The device's chaining entries before the page reads it.
Prepare chained(std::initializer_list<std::pair<const char*, quint32>> entries)
{
    const std::vector<std::pair<const char*, quint32>> list(entries);
    return [list](xSimDevice& d) {
        for (const auto& [type, mmsi] : list)
            QVERIFY(d.atoN().command({"$AIAID", kReal, "1", QByteArray::number(mmsi), type, "C"}, 5));
    };
}

} // namespace

class tst_T57XAtoNDeviceCheck : public QObject
{
    Q_OBJECT
private slots:
    void check_data();
    void check();
};

void tst_T57XAtoNDeviceCheck::check_data()
{
    xDeviceCheck::addColumns();
    const int t573 = xSimDevice::T573;
    const QByteArray cbr = "CBR " + kReal + ",";

    // Read, then Send untouched (the T573's row is the settings check's): a
    // T571 allows FATDMA only, and the table holds it to that; the device
    // keeps what it held.
    QTest::newRow("t571-untouched") << int(xSimDevice::T571) << Prepare() << kNothing << State{} << QString();
    // The station list's answer held past the schedules' answer (or a later
    // setting's): the schedules named the own station before the page knew it,
    // and still tell what the device holds.
    QTest::newRow("station-list-after-schedules-untouched") << t573 << Prepare([](xSimDevice& d) {
        d.scheduleReply("$AIAIQ,AID", {0, "$AIAIQ,CBR*"});
    }) << kNothing << State{} << QString();
    QTest::newRow("station-list-after-a-later-setting-untouched") << t573 << Prepare([](xSimDevice& d) {
        d.scheduleReply("$AIAIQ,AID", {0, "$PZRN,Q,USER,623203,"});
    }) << kNothing << State{} << QString();

    // The schedule table, one field each.
    QTest::newRow("schedule-message-6-channel-a-off")
        << t573 << Prepare() << onSchedule<QCheckBox>(1, EnableA, [](QCheckBox* b) { b->click(); })
        << State{{cbr + "6,2", "$AICBR,992501234,06,2,00,00,-1,4500,0,00,00,-1,375,R"}} << QString();
    QTest::newRow("schedule-message-8-interval-b")
        << t573 << Prepare() << onSchedule<QComboBox>(3, IntervalB, [](QComboBox* c) { c->setCurrentIndex(5); })
        << State{{cbr + "8,3", "$AICBR,992501234,08,3,00,00,0400,2250,0,00,00,1400,4500,R"}} << QString();
    // RATDMA: the start slots are the device's to choose.
    QTest::newRow("schedule-message-0-ratdma")
        << t573 << Prepare() << onSchedule<QComboBox>(0, Scheme, [](QComboBox* c) { c->setCurrentIndex(1); })
        << State{{cbr + "0,0", "$AICBR,992501234,00,0,00,00,,2250,1,00,00,,2250,R"}} << QString();

    // The chaining list: a row's button sets or deletes its MMSI at once.
    QTest::newRow("chaining-untouched") << t573 << chained({{"P", 992509100}, {"C", 992509101}}) << kNothing
                                        << State{} << QString();
    QTest::newRow("chaining-set-parent") << t573 << Prepare() << onChaining(0, QStringLiteral("992509100"))
                                         << State{{"AID P 992509100", ""}} << QString();
    QTest::newRow("chaining-set-child") << t573 << chained({{"C", 992509101}})
                                        << onChaining(2, QStringLiteral("992509102"))
                                        << State{{"AID C 992509102", ""}} << QString();
    QTest::newRow("chaining-delete-parent") << t573 << chained({{"P", 992509100}, {"C", 992509101}})
                                            << onChaining(0, std::nullopt) << State{{"AID P 992509100", ""}}
                                            << QString();
    QTest::newRow("chaining-delete-second-child")
        << t573 << chained({{"C", 992509101}, {"C", 992509102}}) << onChaining(2, std::nullopt)
        << State{{"AID C 992509102", ""}} << QString();
    // The MMSI field keeps what is typed: blanks, a tenth digit and other
    // letters stay in sight, the row's Set refuses them (the chaining list's
    // own test checks the reason) and the device keeps its list.
    QTest::newRow("chaining-mmsi-with-two-blanks") << t573 << Prepare() << onChaining(1, QStringLiteral("9925  09103"))
                                                   << State{} << QString();
    QTest::newRow("chaining-mmsi-longest") << t573 << Prepare() << onChaining(1, QStringLiteral("9925091049"))
                                           << State{} << QString();
    QTest::newRow("chaining-mmsi-non-ascii") << t573 << Prepare()
                                             << onChaining(1, QStringLiteral("99250\u00C99105")) << State{}
                                             << QString();
    QTest::newRow("chaining-mmsi-empty") << t573 << Prepare() << onChaining(1, QString()) << State{} << QString();
}

void tst_T57XAtoNDeviceCheck::check()
{
    const xDeviceCheck::Row row = xDeviceCheck::row();

    xWholeRoad road;
    auto* advanced = new qwDeviceSetting;
    QVERIFY(road.adoptPage(advanced));
    QVERIFY(road.connectDevice(xSimDevice::Product(row.product), xSimDevice::LinkPty, 10000, row.prepare));
    T57X* page = advanced->t57xPage();
    page->setProgramPaceMs(5);
    page->setCurrentWidget(true);

    xDeviceCheck check(road);
    QVERIFY(check.settle());
    QTRY_VERIFY_WITH_TIMEOUT(page->programButton()->isEnabled(), 5000);
    const QString wrong =
        check.program(row, page, page->programButton(), [page] { return page->isSendingCommands(); });
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QTEST_MAIN(tst_T57XAtoNDeviceCheck)
#include "tst_T57XAtoNDeviceCheck.moc"
