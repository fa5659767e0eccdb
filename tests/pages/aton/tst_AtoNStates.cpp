// The differential check over the AtoN configuration page on generated
// device states (xDeviceStates): the stations beyond the one in the editor
// (the virtual station's name, position report and schedule), the real
// station's name and its other message 21 schedule, and the schedules of other
// messages, drawn as a device may hold them (escaped names, empty start slots,
// intervals no list offers, values beyond every list and the editor's
// ranges), and now and then a query of the page's read goes unanswered.
// For every state:
// - read, Program untouched: the device keeps everything; when a query went
//   unanswered, Program is refused naming what was not read, and nothing is sent;
// - read, the real station's name typed: its ACG and ACE alone change.
// A failure names the seed and the smallest failing state
// (ZARN_CHECK_SEED, ZARN_CHECK_STATES run others by hand).
#include "pages/aton/qwAtoNBasic.h"
#include "pages/aton/qwAtoNStation.h"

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

const QByteArray kReal = QByteArray::number(xSimDevice::StationMmsi);
const QByteArray kVirtual = QByteArray::number(xSimDevice::VirtualMmsi);

QByteArray slot(xCheckRandom& r)
{
    static const QVector<QByteArray> starts = {"", "-1", "0000", "0100", "2249"};
    return r.pick(starts);
}

QByteArray interval(xCheckRandom& r)
{
    static const QVector<QByteArray> intervals = {"375", "750", "1125", "2250", "3375", "4500", "6750"};
    return r.pick(intervals);
}

// A schedule line: message, index, then both channels' start slot and interval.
QByteArray schedule(const QByteArray& mmsi, const QByteArray& message, int index, xCheckRandom& r)
{
    return "$AICBR," + mmsi + ',' + message + ',' + QByteArray::number(index) + ",00,00," + slot(r) + ','
           + interval(r) + ",0,00,00," + slot(r) + ',' + interval(r) + ",R";
}

// A name a device holds: at most what its report line carries within the 82
// characters of a sentence (the virtual station's threshold field is a digit
// longer), never longer than a name is.
QByteArray name(xCheckRandom& r, int longest)
{
    return xDeviceStates::drawText(r, longest).left(longest);
}

// The queries of the page's read.
const QByteArrayList kQueries = {"$AIAIQ,AID", "$AIAIQ,ACF", "$AIAIQ,ACG", "$AIAIQ,CBR"};

xDeviceStates states()
{
    using S = xDeviceStates;
    QVector<xDeviceField> f;
    f << S::atonLine("virtual name",
                     [](xCheckRandom& r) { return "$AIACG," + kVirtual + ",00,1000,0,0,1," + name(r, 33) + ",0000000000,R"; })
      << S::atonLine("real name and threshold",
                     [](xCheckRandom& r) {
                         // A threshold beyond the editor's 1000, and flags beyond one bit.
                         static const QVector<QByteArray> thresholds = {"0", "100", "1000", "1500"};
                         static const QVector<QByteArray> flags = {"0,0,1", "1,1,0", "2,3,9"};
                         const QByteArray threshold = r.pick(thresholds);
                         return "$AIACG," + kReal + ",00," + threshold + ',' + r.pick(flags) + ','
                                + name(r, 37 - threshold.size()) + ",0100200304,R";
                     })
      << S::atonLine("virtual position",
                     [](xCheckRandom& r) {
                         static const QVector<QByteArray> channels = {"2087,2088", "2086,2087", "1023,2088", "2087,2087"};
                         // Types of AtoN, position sources, accuracies and power levels beyond every list.
                         static const QVector<QByteArray> types = {"1", "5", "7", "31", "33", "255"};
                         static const QVector<QByteArray> sources = {"0", "1", "15", "255"};
                         static const QVector<QByteArray> accuracies = {"0", "1", "2"};
                         static const QVector<QByteArray> powers = {"0", "5", "12"};
                         return "$AIACF," + kVirtual + ',' + r.pick(sources) + ",2503.0000,N,12131.0000,E,"
                                + r.pick(accuracies) + ',' + r.pick(channels) + ",2087,2088," + r.pick(powers) + ','
                                + r.pick(types) + ",1,R";
                     })
      << S::atonLine("virtual schedule", [](xCheckRandom& r) { return schedule(kVirtual, "21", 0, r); })
      << S::atonLine("real schedule 21,1", [](xCheckRandom& r) { return schedule(kReal, "21", 1, r); })
      << S::atonLine("real schedule 08,3", [](xCheckRandom& r) { return schedule(kReal, "08", 3, r); });
    return xDeviceStates(f, kQueries, 40);
}

QString stateCheck(const xDeviceState& state)
{
    xZarnAppConfig::restoreStartValues();
    xZarnAppConfig::setAppType(xZarnAppConfig::AppType_AtoN);
    xZarnDeviceInfo::m_ProductType = 0;
    xData_NmeaCommon::reset();
    xData_AtoN::reset();
    xData_AtoN::reset_MsgSchedule();

    xWholeRoad road;
    auto* page = new qwAtoNBasic;
    if (!road.adoptPage(page))
        return QStringLiteral("the page is not on the road");
    if (!road.connectDevice(xSimDevice::T573, xSimDevice::LinkPty, 10000, [&](xSimDevice& d) { state.applyTo(d); }))
        return QStringLiteral("the device does not connect");
    page->setProgramIntervalMs(5);
    xDeviceCheck check(road);
    check.setQuietMs(100);
    if (!check.settle({}, 500))
        return QStringLiteral("the read does not end");
    const auto busy = [page] { return page->isSendingCommands(); };

    // A query unanswered: Program refuses, naming it, and sends nothing.
    xDeviceCheck::Row untouched;
    untouched.edit = [](QWidget*) {};
    if (state.silencesAny()) {
        QStringList unread;
        for (const QByteArray& query : state.silenced())
            unread << QString::fromLatin1(query.mid(query.indexOf(',') + 1));
        unread.removeDuplicates();
        // Without the station list there are no stations whose other replies could be missed.
        if (unread.contains(QStringLiteral("AID")))
            unread = QStringList{QStringLiteral("AID")};
        untouched.refusal = QStringLiteral("Not read from the device yet: ");
        QString wrong = check.program(untouched, page, page->programButton(), busy);
        const QString shown = page->programButton()->toolTip();
        for (const QString& formatter : unread)
            if (!shown.contains(formatter))
                wrong += QStringLiteral("\nthe refusal [%1] does not name %2").arg(shown, formatter);
        if (!check.sent().isEmpty())
            wrong += QStringLiteral("\nrefused, but sent:\n") + QString::fromLatin1(check.sent().join("\n"));
        return wrong.isEmpty() ? QString() : QStringLiteral("untouched Program after a lost reply:\n") + wrong;
    }

    if (page->stationEditor()->mmsi() != xSimDevice::StationMmsi)
        return QStringLiteral("the editor shows %1, not the real station").arg(page->stationEditor()->mmsi());
    QString wrong = check.program(untouched, page, page->programButton(), busy);
    if (!wrong.isEmpty())
        return QStringLiteral("untouched Program:\n") + wrong;

    xDeviceCheck::Row named;
    named.edit = [page](QWidget*) { xDeviceCheck::type(page->stationEditor()->ui().name, QStringLiteral("EDITED NAME")); };
    named.expected = {{"ACG " + kReal, ""}, {"ACE " + kReal, ""}};
    wrong = check.program(named, page, page->programButton(), busy);
    if (!wrong.isEmpty())
        return QStringLiteral("name typed:\n") + wrong;
    if (!check.value("ACG " + kReal).contains(",EDITED NAME,"))
        return QStringLiteral("the device holds %1").arg(QString::fromLatin1(check.value("ACG " + kReal)));
    return QString();
}

} // namespace

class tst_AtoNStates : public QObject
{
    Q_OBJECT
private slots:
    void states()
    {
        const QString wrong = ::states().check(stateCheck);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
};

QTEST_MAIN(tst_AtoNStates)
#include "tst_AtoNStates.moc"
