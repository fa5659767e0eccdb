// The differential check over the AtoN configuration page on generated
// device states (xDeviceStates): the stations beyond the one in the editor
// (the virtual station's name, position report and schedule), the real
// station's name and its other message 21 schedule, and the schedules of other
// messages, drawn as a device may hold them (escaped names, empty start slots,
// intervals no list offers, values beyond every list and the editor's
// ranges), and now and then a query of the page's read goes unanswered.
// For every state:
// - what each field of the station editor shows is what the device holds
//   for the real station (a value no list offers as its "Device value N"
//   item, one beyond a spin box's range as that number);
// - read, Program untouched: Program goes and the device keeps everything;
//   when a query went unanswered, Program is refused naming what was not
//   read, and nothing is sent;
// - read, the real station's threshold typed: Program goes, its ACG and ACE
//   alone change, and the name stays as the device held it;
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
#include "nmea/xNmea0183_ex.h"
#include "widgets/base/xSettingsList.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/views/qwGnssPosition.h"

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

// A device's report is a sentence: with its checksum and line end at most 82
// characters. A drawn position line longer than that is no state a device
// can be in; the same line with the first (short) item of each list stands
// in for it.
QByteArray fitting(const std::function<QByteArray(bool)>& line)
{
    const QByteArray drawn = line(false);
    return drawn.size() + 5 <= 82 ? drawn : line(true);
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
                         // A threshold beyond the editor's 1000, flags beyond one bit, and
                         // dimensions beyond the spin boxes (A 999, B 888, C 77, D 66).
                         static const QVector<QByteArray> thresholds = {"0", "100", "1000", "1500", "65535"};
                         static const QVector<QByteArray> flags = {"0,0,1", "1,1,0", "2,3,9"};
                         static const QVector<QByteArray> dimensions = {"0100200304", "0400050302", "9998887766"};
                         const QByteArray threshold = r.pick(thresholds);
                         return "$AIACG," + kReal + ",00," + threshold + ',' + r.pick(flags) + ','
                                + name(r, 37 - threshold.size()) + ',' + r.pick(dimensions) + ",R";
                     })
      << S::atonLine("real position",
                     [](xCheckRandom& r) {
                         // Every list's values, and values no list offers; a floating type of AtoN.
                         static const QVector<QByteArray> sources = {"0", "1", "7", "15", "4", "255"};
                         static const QVector<QByteArray> accuracies = {"0", "1", "2"};
                         static const QVector<QByteArray> received = {"2087,2088", "2086,2087"};
                         static const QVector<QByteArray> sent = {"2087,2088", "1001,2088", "2087,1023", "3000,2050"};
                         static const QVector<QByteArray> powers = {"0", "5", "2", "1", "3", "255"};
                         static const QVector<QByteArray> types = {"0", "1", "5", "25", "31", "32", "255"};
                         const int s = r.choose(sources.size()), a = r.choose(accuracies.size()),
                                   rx = r.choose(received.size()), tx = r.choose(sent.size()),
                                   p = r.choose(powers.size()), t = r.choose(types.size());
                         return fitting([=](bool first) {
                             return "$AIACF," + kReal + ',' + sources[first ? 0 : s] + ",2502.1234,N,12130.5678,E,"
                                    + accuracies[a] + ',' + received[rx] + ',' + sent[tx] + ',' + powers[first ? 0 : p]
                                    + ',' + types[first ? 0 : t] + ",0,R";
                         });
                     })
      << S::atonLine("virtual position",
                     [](xCheckRandom& r) {
                         static const QVector<QByteArray> channels = {"2087,2088", "2086,2087", "1023,2088", "2087,2087"};
                         // Types of AtoN, position sources, accuracies and power levels beyond every list.
                         static const QVector<QByteArray> types = {"1", "5", "7", "31", "33", "255"};
                         static const QVector<QByteArray> sources = {"0", "1", "15", "255"};
                         static const QVector<QByteArray> accuracies = {"0", "1", "2"};
                         static const QVector<QByteArray> powers = {"0", "5", "12"};
                         const int s = r.choose(sources.size()), a = r.choose(accuracies.size()),
                                   c = r.choose(channels.size()), p = r.choose(powers.size()),
                                   t = r.choose(types.size());
                         return fitting([=](bool first) {
                             return "$AIACF," + kVirtual + ',' + sources[first ? 0 : s] + ",2503.0000,N,12131.0000,E,"
                                    + accuracies[a] + ',' + channels[c] + ",2087,2088," + powers[first ? 0 : p] + ','
                                    + types[first ? 0 : t] + ",1,R";
                         });
                     })
      << S::atonLine("virtual schedule", [](xCheckRandom& r) { return schedule(kVirtual, "21", 0, r); })
      << S::atonLine("real schedule 21,1", [](xCheckRandom& r) { return schedule(kReal, "21", 1, r); })
      << S::atonLine("real schedule 08,3", [](xCheckRandom& r) { return schedule(kReal, "08", 3, r); });
    return xDeviceStates(f, kQueries, xCheckBudgets::AtoNStates);
}

// One field of the station editor, judged against the real station's
// report lines (fields as the device sends them, 0 the address): empty when
// it shows what the device holds, else what it shows instead.
struct Field
{
    const char* name;
    std::function<QString(const qwAtoNStation*, const QByteArrayList& acf, const QByteArrayList& acg)> judge;
};
using Held = std::function<qint64(const QByteArrayList& acf, const QByteArrayList& acg)>;

QString shows(const QString& shown, qint64 held)
{
    return QStringLiteral("shows [%1], the device holds [%2]").arg(shown).arg(held);
}

Held acf(int index)
{
    return [=](const QByteArrayList& f, const QByteArrayList&) { return f.value(index).toLongLong(); };
}
Held acg(int index)
{
    return [=](const QByteArrayList&, const QByteArrayList& f) { return f.value(index).toLongLong(); };
}
// One of the dimension's digit groups AAABBBCCDD: `divisor` and `modulus` pick it.
Held dimension(qint64 divisor, qint64 modulus)
{
    return [=](const QByteArrayList&, const QByteArrayList& f) { return f.value(8).toLongLong() / divisor % modulus; };
}
// A position field pair ("2502.1234", "N") in 1/10000 minute.
Held position(int index)
{
    return [=](const QByteArrayList& f, const QByteArrayList&) {
        const double value = f.value(index).toDouble();
        const qint64 degrees = qint64(value / 100);
        const qint64 tenThousandths = qRound64((value - degrees * 100) * 10000);
        const qint64 whole = degrees * 600000 + tenThousandths;
        return f.value(index + 1) == "S" || f.value(index + 1) == "W" ? -whole : whole;
    };
}

// A list: the item carrying the device's code, a temporary one for a code no item has.
Field list(const char* name, xqComboBox* qwAtoNStation::Ui::*box, Held held)
{
    return {name, [=](const qwAtoNStation* e, const QByteArrayList& a, const QByteArrayList& g) {
                const xqComboBox* shown = e->ui().*box;
                const std::optional<int> code = xSettingsList::code(shown, xSettingsList::Kind::ByData);
                const qint64 value = held(a, g);
                return code && *code == value ? QString() : shows(shown->currentText(), value);
            }};
}

// A spin box: the device's number, beyond its range too.
Field spin(const char* name, std::function<const xqSpinBox*(const qwAtoNStation*)> box, Held held)
{
    return {name, [=](const qwAtoNStation* e, const QByteArrayList& a, const QByteArrayList& g) {
                const QString shown = box(e)->text();
                const qint64 value = held(a, g);
                return shown == QString::number(value) ? QString() : shows(shown, value);
            }};
}

const QVector<Field>& fields()
{
    using U = qwAtoNStation::Ui;
    const auto dimensionBox = [](int i) {
        return [i](const qwAtoNStation* e) -> const xqSpinBox* { return e->ui().dimension[size_t(i)]; };
    };
    static const QVector<Field> table = {
        list("type of EPFS", &U::epfs, acf(2)),
        list("position accuracy", &U::accuracy, acf(7)),
        list("channel A", &U::channelA, acf(10)),
        list("channel B", &U::channelB, acf(11)),
        list("power level", &U::power, acf(12)),
        list("type of AtoN", &U::typeOfAtoN, acf(13)),
        spin("off-position threshold", [](const qwAtoNStation* e) -> const xqSpinBox* { return e->ui().threshold; },
             acg(3)),
        list("acknowledgement", &U::acknowledgement, acg(4)),
        list("off-position behaviour", &U::behaviour, acg(5)),
        list("operation mode", &U::operationMode, acg(6)),
        spin("dimension A", dimensionBox(0), dimension(10000000, 1000)),
        spin("dimension B", dimensionBox(1), dimension(10000, 1000)),
        spin("dimension C", dimensionBox(2), dimension(100, 100)),
        spin("dimension D", dimensionBox(3), dimension(1, 100)),
        {"latitude",
         [](const qwAtoNStation* e, const QByteArrayList& a, const QByteArrayList& g) {
             const qint64 value = position(3)(a, g);
             const int shown = e->ui().position->latitude();
             return shown == value ? QString() : shows(QString::number(shown), value);
         }},
        {"longitude",
         [](const qwAtoNStation* e, const QByteArrayList& a, const QByteArrayList& g) {
             const qint64 value = position(5)(a, g);
             const int shown = e->ui().position->longitude();
             return shown == value ? QString() : shows(QString::number(shown), value);
         }},
        // An AIS text: shown in capitals, having no lower case.
        {"name",
         [](const qwAtoNStation* e, const QByteArrayList&, const QByteArrayList& g) {
             const QString want = QString::fromStdString(xNmea0183_ex::decodeEscapes(g.value(7).toStdString()));
             const QString shown = e->ui().name->text();
             return shown.compare(want, Qt::CaseInsensitive) == 0
                        ? QString()
                        : QStringLiteral("shows [%1], the device holds [%2]").arg(shown, want);
         }},
    };
    return table;
}

// Every field of the editor against what the device holds for the real station.
QString shownAsHeld(const qwAtoNStation* editor, const xSimDevice& device)
{
    const QMap<QByteArray, QByteArray> held = device.atoN().state();
    const QByteArrayList a = held.value("ACF " + kReal).split(',');
    const QByteArrayList g = held.value("ACG " + kReal).split(',');
    QStringList wrong;
    for (const Field& field : fields()) {
        const QString shown = field.judge(editor, a, g);
        if (!shown.isEmpty())
            wrong << QStringLiteral("%1 %2").arg(QLatin1String(field.name), shown);
    }
    return wrong.join(QLatin1Char('\n'));
}

QString stateCheck(const xDeviceState& state)
{
    xZarnAppConfig::setAppType(xZarnAppConfig::AppType_AtoN);

    // No batch paced by time: the device answers as fast as the line carries it.
    xWholeRoad road(qZarnAgent::xIntervals{0, 0, 0, 5});
    auto* page = new qwAtoNBasic;
    if (!road.adoptPage(page))
        return QStringLiteral("the page is not on the road");
    if (!road.connectDevice(xSimDevice::T573, xSimDevice::LinkPty, 10000, [&](xSimDevice& d) { state.applyTo(d); }))
        return QStringLiteral("the device does not connect");
    page->setProgramIntervalMs(5);
    xDeviceCheck check(road);
    check.setQuietMs(0);
    // The device's answer to the version query made it a T57X (the read has
    // begun), and the page has shown and listed what the read brought.
    const auto reading = [page] {
        return xZarnDeviceInfo::productType() != xZarnDeviceInfo::Product_T57X || page->isRefreshPending();
    };
    if (!check.settle(reading))
        return QStringLiteral("the read does not end");
    const auto busy = [page] { return page->isSendingCommands() || page->isRefreshPending(); };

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
    QString wrong = shownAsHeld(page->stationEditor(), *road.device());
    if (!wrong.isEmpty())
        return QStringLiteral("the station editor:\n") + wrong;
    wrong = check.program(untouched, page, page->programButton(), busy);
    if (!wrong.isEmpty())
        return QStringLiteral("untouched Program:\n") + wrong;
    // A device left as it was may also mean Program never went.
    if (!check.programmed())
        return QStringLiteral("untouched Program refused: ") + check.programRefusal();

    // Another field than the name edited: the name goes back as the device
    // reported it (escapes and all), and Program goes.
    // A threshold of no more digits than the held one: the sentence is no
    // longer than the device's.
    const QByteArray acgBefore = check.value("ACG " + kReal);
    const QByteArray held = acgBefore.split(',').value(3);
    const QByteArray threshold = held.size() <= 1 ? (held == "1" ? "2" : "1")
                                 : held.size() == 2 ? (held == "10" ? "11" : "10")
                                 : held.size() == 3 ? (held == "250" ? "251" : "250")
                                                    : (held == "1000" ? "999" : "1000");
    xDeviceCheck::Row thresholdRow;
    thresholdRow.edit = [page, threshold](QWidget*) {
        xqSpinBox* box = page->stationEditor()->ui().threshold;
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(threshold));
        QTest::keyClick(box, Qt::Key_Enter);
    };
    thresholdRow.expected = {{"ACG " + kReal, ""}, {"ACE " + kReal, ""}};
    wrong = check.program(thresholdRow, page, page->programButton(), busy);
    if (!wrong.isEmpty())
        return QStringLiteral("threshold typed:\n") + wrong;
    if (!check.programmed())
        return QStringLiteral("Program refused after a threshold edit: ") + check.programRefusal();
    const QList<QByteArray> acg = check.value("ACG " + kReal).split(',');
    if (acg.value(3) != threshold || acg.value(7) != acgBefore.split(',').value(7))
        return QStringLiteral("after a threshold edit the device holds %1 (before: %2)")
            .arg(QString::fromLatin1(check.value("ACG " + kReal)), QString::fromLatin1(acgBefore));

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
