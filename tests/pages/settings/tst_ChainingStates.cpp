// The differential check over the chaining list of the T57X settings page on
// generated device states (xDeviceStates): the device holds a chaining
// parent or none and any number of children, more than the list's ten rows
// among them, with MMSIs over their whole domain (leading zeros, the largest).
// For every state:
// - what each row shows is what the device holds (the parent, then the
//   first ten children in the device's order);
// - read, Program untouched: the device keeps every entry;
// - read, one row's button (Delete on a shown MMSI, Set on an empty row
//   with a new MMSI typed): the device differs in that entry alone, and the
//   rows show what it then holds.
// A failure names the seed and the smallest failing state
// (ZARN_CHECK_SEED, ZARN_CHECK_STATES run others by hand).
#include "pages/aton/qwAtoN_ChainingSetting.h"
#include "pages/aton/qwAtoN_MMSI_Configuration.h"
#include "pages/settings/qwDeviceSetting.h"
#include "pages/settings/qwDeviceSetting_T57X.h"

#include "core/xZarnAppConfig.h"
#include "device/xData_AtoN.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"
#include "support/xDeviceCheck.h"
#include "support/xDeviceStates.h"
#include "support/xWholeRoad.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"

#include <QtTest>

namespace {

using T57X = qwDeviceSetting_T57X;

const QByteArray kReal = QByteArray::number(xSimDevice::StationMmsi);
// Typed into an empty row: an MMSI no drawn state holds.
const quint32 kTyped = 992509555;

QByteArray mmsi9(quint32 mmsi)
{
    return QByteArray::number(mmsi).rightJustified(9, '0');
}

// An MMSI as a device may hold one in its chaining list: small ones (leading
// zeros), the largest, any other; never one of the device's own stations.
quint32 drawMmsi(xCheckRandom& r)
{
    switch (r.choose(4)) {
    case 0: return quint32(1 + r.below(999));
    case 1: return 999999999;
    default: return quint32(100000000 + r.below(899999999));
    }
}

bool isFree(const xSimDevice& d, quint32 mmsi)
{
    return mmsi != xSimDevice::StationMmsi && mmsi != xSimDevice::VirtualMmsi && mmsi != kTyped
           && mmsi != d.atoN().chainingParent() && !d.atoN().chainingChildren().contains(mmsi);
}

bool aid(xSimDevice& d, quint32 mmsi, const char* type)
{
    return d.atoN().command({"$AIAID", kReal, "1", mmsi9(mmsi), type, "C"}, 5);
}

xDeviceStates states()
{
    QVector<xDeviceField> f;
    f << xDeviceField{"parent", [](xCheckRandom& r) {
                          const quint32 mmsi = drawMmsi(r);
                          return xDeviceChange{"chaining parent " + mmsi9(mmsi), [mmsi](xSimDevice& d) {
                                                   if (isFree(d, mmsi))
                                                       aid(d, mmsi, "P");
                                               }};
                      }};
    f << xDeviceField{"children", [](xCheckRandom& r) {
                          // Up to the list's rows, and beyond them.
                          static const QVector<int> counts = {1, 2, 9, 10, 11, 13};
                          QVector<quint32> children;
                          for (int n = r.pick(counts); n > 0; --n)
                              children << drawMmsi(r);
                          QByteArrayList text;
                          for (quint32 mmsi : children)
                              text << mmsi9(mmsi);
                          return xDeviceChange{"chaining children " + text.join(' '), [children](xSimDevice& d) {
                                                   for (quint32 mmsi : children)
                                                       if (isFree(d, mmsi))
                                                           aid(d, mmsi, "C");
                                               }};
                      }};
    return xDeviceStates(f, {}, xCheckBudgets::ChainingStates);
}

// Empty when every row shows what the device holds.
QString shownAsHeld(const qwAtoN_ChainingSetting* list, const xSimDevice& d)
{
    QStringList held{d.atoN().chainingParent() ? QString::fromLatin1(mmsi9(d.atoN().chainingParent())) : QString()};
    const QList<quint32> children = d.atoN().chainingChildren();
    for (int i = 0; i < xAtoNChainingList::RowCount - 1; ++i)
        held << (i < children.size() ? QString::fromLatin1(mmsi9(children[i])) : QString());
    QStringList wrong;
    for (int i = 0; i < xAtoNChainingList::RowCount; ++i) {
        const QString shown = list->row(i)->mmsiField()->text().remove(QLatin1Char(' ')).remove(QLatin1Char('_'));
        if (shown != held[i])
            wrong << QStringLiteral("row %1 shows [%2], the device holds [%3]").arg(i).arg(shown, held[i]);
    }
    return wrong.join(QLatin1Char('\n'));
}

QString stateCheck(const xDeviceState& state)
{
    // No batch paced by time: the device answers as fast as the line carries it.
    xWholeRoad road(qZarnAgent::xIntervals{0, 0, 0, 5});
    auto* advanced = new qwDeviceSetting;
    if (!road.adoptPage(advanced))
        return QStringLiteral("the page is not on the road");
    if (!road.connectDevice(xSimDevice::T573, xSimDevice::LinkPty, 10000, [&](xSimDevice& d) { state.applyTo(d); }))
        return QStringLiteral("the device does not connect");
    T57X* page = advanced->t57xPage();
    page->setProgramPaceMs(5);
    page->setCurrentWidget(true);
    xDeviceCheck check(road);
    check.setQuietMs(0);
    const auto busy = [page] { return page->isSendingCommands(); };
    // The device's answer to the version query made it a T57X: the read has begun.
    const auto reading = [page] {
        return xZarnDeviceInfo::productType() != xZarnDeviceInfo::Product_T57X || page->isSendingCommands();
    };
    if (!check.settle(reading))
        return QStringLiteral("the read does not end");
    if (!QTest::qWaitFor([page] { return page->programButton()->isEnabled(); }, 5000))
        return QStringLiteral("Program stays refused: ") + page->programButton()->toolTip();
    const xSimDevice& device = *road.device();
    qwAtoN_ChainingSetting* list = page->chaining();
    QString wrong = shownAsHeld(list, device);
    if (!wrong.isEmpty())
        return QStringLiteral("after the read:\n") + wrong;

    xDeviceCheck::Row untouched;
    untouched.edit = [](QWidget*) {};
    wrong = check.program(untouched, page, page->programButton(), busy);
    if (!wrong.isEmpty())
        return QStringLiteral("untouched Program:\n") + wrong;

    // One row's button, the row drawn from the state.
    const int row = int(qHash(state.text()) % uint(xAtoNChainingList::RowCount));
    const QByteArray shown = list->row(row)->mmsiField()->text().remove(QLatin1Char(' ')).toLatin1();
    const QByteArray type = row == 0 ? "P" : "C";
    xDeviceCheck::Row edited;
    if (shown.isEmpty()) {
        edited.edit = [list, row](QWidget*) {
            xDeviceCheck::type(list->row(row)->mmsiField(), QString::number(kTyped));
            list->row(row)->button()->click();
        };
        edited.expected = {{"AID " + type + ' ' + mmsi9(kTyped), ""}};
    } else {
        edited.edit = [list, row](QWidget*) { list->row(row)->button()->click(); };
        edited.expected = {{"AID " + type + ' ' + shown, ""}};
    }
    wrong = check.program(edited, page, page->programButton(), busy);
    if (!wrong.isEmpty())
        return QStringLiteral("row %1's button:\n").arg(row) + wrong;
    if (!check.value("AID " + type + ' ' + (shown.isEmpty() ? mmsi9(kTyped) : shown)).isEmpty() == !shown.isEmpty())
        return QStringLiteral("row %1's button left the entry as it was").arg(row);
    wrong = shownAsHeld(list, device);
    if (!wrong.isEmpty())
        return QStringLiteral("after row %1's button:\n").arg(row) + wrong;
    return QString();
}

} // namespace

class tst_ChainingStates : public QObject
{
    Q_OBJECT
private slots:
    void states()
    {
        const QString wrong = ::states().check(stateCheck);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
};

QTEST_MAIN(tst_ChainingStates)
#include "tst_ChainingStates.moc"
