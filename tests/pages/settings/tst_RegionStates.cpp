// The regional channel editor over generated device states: the device holds
// regions over each field's whole domain (none, one, the eight it keeps, more;
// corners at and beyond the ends of latitude and longitude, or empty;
// channels, zone, bandwidths, mode and power at and beyond their ends, values
// no field offers, empty; any source, in-use flag and time), and now and then
// a query of the read (the region query among them) goes unanswered. The
// editor reads nothing from the device; for every state, on each product that
// keeps regions:
// - the editor as constructed (corners not available): Send is refused with
//   the reason and nothing is sent;
// - the region the GNSS simulator sets up, sent untouched: the device holds it
//   as the preview shows it and every other region as it held it (when it
//   already held eight, its oldest goes, as a device makes room);
// - then one edit of a field, sent: that field of that region changes alone
//   (other corners are another region), or Send is refused with the reason
//   and nothing is sent.
// A failure names the seed and the smallest failing state (ZARN_CHECK_SEED,
// ZARN_CHECK_STATES run others by hand).
#include "pages/settings/qwRegionSetting.h"

#include "core/xMsg.h"
#include "core/xTxItem.h"
#include "device/xZarnDeviceInfo.h"
#include "support/xDeviceCheck.h"
#include "support/xDeviceStates.h"
#include "support/xWholeRoad.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/qwGnssPosition.h"

#include <QtTest>

namespace {

constexpr int Degree = 600000; // 1/10000 minute

// The first region the GNSS simulator sets up in its editors.
const QByteArray PresetCorners = "5600.0,N,01100.0,E,5500.0,N,01000.0,E";

QByteArray oneOf(xCheckRandom& random, const QVector<QByteArray>& values)
{
    return random.pick(values);
}

QByteArray corner(xCheckRandom& random)
{
    // Latitude and longitude at their ends, beyond them ("not available" and
    // more), any inside, empty; either hemisphere or none.
    const QByteArray latitude = oneOf(random, {"0000.0", "4530.5", "8959.9", "9000.0", "9100.0", "9959.9", ""});
    const QByteArray longitude =
        oneOf(random, {"00000.0", "01100.0", "17959.9", "18000.0", "18100.0", "35959.9", ""});
    return latitude + ',' + oneOf(random, {"N", "S", ""}) + ',' + longitude + ',' + oneOf(random, {"E", "W", ""});
}

// A region as the device reports it (sequence number first, no checksum):
// its corners drawn, or the editor's.
QByteArray region(xCheckRandom& random, int sequence, bool editorsCorners)
{
    const QByteArray corners = editorsCorners ? PresetCorners : corner(random) + ',' + corner(random);
    const QVector<QByteArray> channels = {"2087", "2088", "2022", "0", "1", "9999", "10000", "0087", "-1", ""};
    QByteArrayList f{"$AIACA", QByteArray::number(sequence), corners,
                     oneOf(random, {"1", "4", "8", "0", "9", "15", ""}),             // transition zone
                     oneOf(random, channels), oneOf(random, {"0", "1", "2", ""}),   // channel A, bandwidth
                     oneOf(random, channels), oneOf(random, {"0", "1", "2", ""}),   // channel B, bandwidth
                     oneOf(random, {"0", "1", "2", "3", ""}),                       // transmit/receive mode
                     oneOf(random, {"0", "1", "2", ""}),                            // power
                     oneOf(random, {"A", "B", "C", "D", "M", ""}),                  // information source
                     oneOf(random, {"0", "1", ""}),                                 // in use
                     oneOf(random, {"", "000000.00", "123456.78", "235959.99", "240000"})}; // time of change
    return f.join(',');
}

xDeviceChange holding(const QByteArrayList& lines)
{
    QByteArray text = lines.isEmpty() ? QByteArray("holds no region") : "holds " + lines.join(" | ");
    return {text, [lines](xSimDevice& d) {
                for (const QByteArray& line : lines)
                    d.holdRegion(line);
            }};
}

// One edit of the editor, and what the device then holds under the region's
// corners ("ACA <corners>"), or the refusal Send shows instead.
struct Edit
{
    const char* name;
    std::function<void(qwRegionSetting*)> apply;
    QByteArray corners;
    QByteArray entry;
    QString refusal;
};

QVector<Edit> edits()
{
    const auto typed = [](xqLineEdit* (qwRegionSetting::*field)() const, const char* text) {
        return [=](qwRegionSetting* e) { xDeviceCheck::type((e->*field)(), QString::fromLatin1(text)); };
    };
    const QByteArray tail = ",C,1,"; // from an ACA sentence, in use, no time of change
    return {
        {"channel A 2087", typed(&qwRegionSetting::channelA, "2087"), PresetCorners, "4,2087,0,2024,0,0,0" + tail, {}},
        {"channel A 1001", typed(&qwRegionSetting::channelA, "1001"), PresetCorners, "4,1001,0,2024,0,0,0" + tail, {}},
        {"channel B 2060", typed(&qwRegionSetting::channelB, "2060"), PresetCorners, "4,2022,0,2060,0,0,0" + tail, {}},
        // Four digits that name no channel a device can tune.
        {"channel A 0001", typed(&qwRegionSetting::channelA, "0001"), {}, {},
         qwRegionSetting::unknownChannelText(QStringLiteral("Channel A"), QStringLiteral("0001"))},
        {"channel B 9999", typed(&qwRegionSetting::channelB, "9999"), {}, {},
         qwRegionSetting::unknownChannelText(QStringLiteral("Channel B"), QStringLiteral("9999"))},
        {"channel B 0000", typed(&qwRegionSetting::channelB, "0000"), {}, {},
         qwRegionSetting::unknownChannelText(QStringLiteral("Channel B"), QStringLiteral("0000"))},
        // Fewer digits than the field's four reach the device as another number.
        {"channel A 1", typed(&qwRegionSetting::channelA, "1"), {}, {},
         qwRegionSetting::channelRefusalText(QStringLiteral("Channel A"), QStringLiteral("1"))},
        {"channel B 0", typed(&qwRegionSetting::channelB, "0"), {}, {},
         qwRegionSetting::channelRefusalText(QStringLiteral("Channel B"), QStringLiteral("0"))},
        {"zone 1", typed(&qwRegionSetting::zone, "1"), PresetCorners, "1,2022,0,2024,0,0,0" + tail, {}},
        {"zone 8", typed(&qwRegionSetting::zone, "8"), PresetCorners, "8,2022,0,2024,0,0,0" + tail, {}},
        {"north-east corner 90 N 180 E", [](qwRegionSetting* e) { e->setPosition_NorthEast(90 * Degree, 180 * Degree); },
         "9000.0,N,18000.0,E,5500.0,N,01000.0,E", "4,2022,0,2024,0,0,0" + tail, {}},
        {"south-west corner 90 S 10 W",
         [](qwRegionSetting* e) { e->setPosition_SouthWest(-90 * Degree, -10 * Degree); },
         "5600.0,N,01100.0,E,9000.0,S,01000.0,W", "4,2022,0,2024,0,0,0" + tail, {}},
        // Corners that make no rectangle from south-west to north-east: from
        // 180 W east to 11 E is more than half the globe.
        {"south-west corner 90 S 180 W",
         [](qwRegionSetting* e) { e->setPosition_SouthWest(-90 * Degree, -180 * Degree); }, {}, {},
         qwRegionSetting::notEastText(QString::fromUtf8("56\u00B000.0'N 011\u00B000.0'E"),
                                      QString::fromUtf8("90\u00B000.0'S 180\u00B000.0'W"))},
        {"north-east corner 55 N", [](qwRegionSetting* e) { e->setPosition_NorthEast(55 * Degree, 11 * Degree); }, {},
         {},
         qwRegionSetting::notNorthText(QString::fromUtf8("55\u00B000.0'N 011\u00B000.0'E"),
                                       QString::fromUtf8("55\u00B000.0'N 010\u00B000.0'E"))},
        {"south-west corner 0 0", [](qwRegionSetting* e) { e->setPosition_SouthWest(0, 0); },
         "5600.0,N,01100.0,E,0000.0,N,00000.0,E", "4,2022,0,2024,0,0,0" + tail, {}},
        // Corners that are no position: not available (where the editor
        // starts), beyond the ends.
        {"north-east corner not available",
         [](qwRegionSetting* e) {
             e->setPosition_NorthEast(qwGnssPosition::NotAvailableLatitude, qwGnssPosition::NotAvailableLongitude);
         },
         {}, {}, qwRegionSetting::cornerRefusalText(QStringLiteral("North East"))},
        {"south-west corner 90 30.0 S", [](qwRegionSetting* e) { e->setPosition_SouthWest(-(90 * Degree + 300000), 0); },
         {}, {}, qwRegionSetting::cornerRefusalText(QStringLiteral("South West"))},
        {"north-east corner 180 00.1 E",
         [](qwRegionSetting* e) { e->setPosition_NorthEast(56 * Degree, 180 * Degree + 1000); }, {}, {},
         qwRegionSetting::cornerRefusalText(QStringLiteral("North East"))},
        {"channel A cleared", typed(&qwRegionSetting::channelA, ""), {}, {},
         qwRegionSetting::refusalText(QStringLiteral("Channel A"))},
        {"zone 0", typed(&qwRegionSetting::zone, "0"), {}, {},
         qwRegionSetting::refusalText(QStringLiteral("Transition Zone size"))},
        {"zone 9", typed(&qwRegionSetting::zone, "9"), {}, {},
         qwRegionSetting::refusalText(QStringLiteral("Transition Zone size"))},
    };
}

constexpr char EditPrefix[] = "the user's edit: ";

QVector<xDeviceField> regionFields()
{
    return {
        // Not the device's: the field the user edits after the untouched
        // Send, drawn with the state so that a smaller state keeps it.
        {"edit",
         [](xCheckRandom& random) {
             static const QVector<Edit> table = edits();
             const int n = random.choose(table.size());
             return xDeviceChange{EditPrefix + QByteArray::number(n) + " (" + table[n].name + ')',
                                  [](xSimDevice&) {}};
         }},
        {"no region", [](xCheckRandom&) { return holding({}); }},
        // One region, the eight a device keeps, and more than it keeps.
        {"regions",
         [](xCheckRandom& random) {
             static const QVector<int> counts = {1, 2, 7, 8, 9, 12};
             const int n = random.pick(counts);
             QByteArrayList lines;
             for (int i = 0; i < n; ++i)
                 lines << region(random, i, false);
             return holding(lines);
         }},
        // A region with the editor's corners: a Send takes its place.
        {"the editor's region", [](xCheckRandom& random) { return holding({region(random, random.below(10), true)}); }},
    };
}

// The queries of the product's read, and the region query.
QByteArrayList queries(xSimDevice::Product product)
{
    QByteArrayList q = xDeviceStates(product).queries();
    q << "$AIAIQ,ACA";
    return q;
}

// The corners of each region the device holds, oldest first.
QByteArrayList heldCorners(const xSimDevice& device)
{
    QByteArrayList out;
    for (const QByteArray& line : device.regions())
        out << line.split(',').mid(2, 8).join(',');
    return out;
}

// What the device must hold after a Send of `corners` with `entry`: that
// region, and room made when it is new to a device holding eight.
xSimDevice::State afterSend(const xSimDevice& device, const QByteArray& corners, const QByteArray& entry)
{
    const QByteArrayList held = heldCorners(device);
    xSimDevice::State expected;
    if (device.state().value("ACA " + corners) != entry)
        expected.insert("ACA " + corners, entry);
    if (!held.contains(corners) && held.size() == 8)
        expected.insert("ACA " + held.first(), QByteArray()); // gone: checked below
    return expected;
}

// The ACA lines put on the bus since the mark.
int acaSent(const xDeviceCheck& check)
{
    int n = 0;
    for (const QByteArray& line : check.sent())
        n += line.startsWith("$AIACA,") ? 1 : 0;
    return n;
}

// One road, its threads and the editor for every state; each state is a new
// device on a new link.
class Rig
{
public:
    explicit Rig(xSimDevice::Product product) : m_Product(product), m_Road(qZarnAgent::xIntervals{0, 0, 0, 5})
    {
        m_Editor = new qwRegionSetting;
        m_Fresh = new qwRegionSetting;
        m_Ready = m_Road.adoptPage(m_Editor) && m_Road.adoptPage(m_Fresh)
                  && m_Road.connectDevice(product, xSimDevice::LinkPty);
    }

    qwRegionSetting* editor() const { return m_Editor; }
    // An editor no one touches: as constructed, in every state.
    qwRegionSetting* fresh() const { return m_Fresh; }
    xWholeRoad& road() { return m_Road; }

    bool detected() const { return xZarnDeviceInfo::productType() == xSimDevice::info(m_Product).productType; }

    QString connect(const xDeviceState& state)
    {
        if (!m_Ready)
            return QStringLiteral("the editor is not on the road");
        const auto prepare = [&](xSimDevice& d) {
            xZarnDeviceInfo::setProductType(0);
            state.applyTo(d);
        };
        if (!m_Road.reconnectDevice(m_Product, xSimDevice::LinkPty, 10000, prepare))
            return QStringLiteral("the device does not connect");
        return QString();
    }

    // As the GNSS simulator sets up its first editor.
    void preset()
    {
        m_Editor->setPosition_NorthEast(56 * Degree, 11 * Degree);
        m_Editor->setPosition_SouthWest(55 * Degree, 10 * Degree);
        m_Editor->setChannel(2022, 2024);
        m_Editor->zone()->setText(QStringLiteral("4"));
    }

private:
    xSimDevice::Product m_Product;
    xWholeRoad m_Road;
    qwRegionSetting* m_Editor = nullptr;
    qwRegionSetting* m_Fresh = nullptr;
    bool m_Ready = false;
};

// A refused Send: the reason shown, and nothing sent.
QString refused(xDeviceCheck& check, const QString& refusal, qwRegionSetting* editor)
{
    xDeviceCheck::Row row;
    row.edit = [](QWidget*) {};
    row.refusal = refusal;
    const QString wrong = check.program(row, editor, editor->sendButton(), {});
    if (!wrong.isEmpty())
        return wrong;
    if (const int n = acaSent(check))
        return QStringLiteral("refused, but %1 ACA sent").arg(n);
    return QString();
}

// A Send that must leave the device holding `expected` and nothing else new.
QString sends(xDeviceCheck& check, qwRegionSetting* editor, const xSimDevice::State& expected,
              const std::function<void(QWidget*)>& edit)
{
    xDeviceCheck::Row row;
    row.edit = edit;
    row.expected = expected;
    const QString wrong = check.program(row, editor, editor->sendButton(), {});
    if (!wrong.isEmpty())
        return wrong;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        if (it.value().isEmpty() && !check.value(it.key()).isEmpty())
            return QStringLiteral("%1 still held: [%2]").arg(QString::fromLatin1(it.key()),
                                                              QString::fromLatin1(check.value(it.key())));
    return QString();
}

QString regionStateCheck(Rig& rig, const xDeviceState& state, const QVector<Edit>& edits)
{
    const QString unconnected = rig.connect(state);
    if (!unconnected.isEmpty())
        return unconnected;
    xDeviceCheck check(rig.road());
    check.setQuietMs(0);
    if (!check.settle([&] { return !rig.detected(); }))
        return QStringLiteral("the read does not end");
    const xSimDevice& device = *rig.road().device();
    qwRegionSetting* editor = rig.editor();

    QString wrong = refused(check, qwRegionSetting::cornerRefusalText(QStringLiteral("North East")), rig.fresh());
    if (!wrong.isEmpty())
        return QStringLiteral("the editor as constructed:\n") + wrong;

    rig.preset();
    const QByteArray shown = editor->preview()->text().section(QLatin1Char('*'), 0, 0).toLatin1();
    const QByteArrayList fields = shown.split(',');
    const QByteArray corners = fields.mid(2, 8).join(',');
    const QByteArray entry = fields.mid(10, 7).join(',') + ",C,1,";
    wrong = sends(check, editor, afterSend(device, corners, entry), [](QWidget*) {});
    if (!wrong.isEmpty())
        return QStringLiteral("untouched Send of [%1]:\n%2").arg(QString::fromLatin1(shown), wrong);

    // The state's edit (the last drawn), or the first one.
    int chosen = 0;
    for (const xDeviceChange& c : state.changes)
        if (c.text.startsWith(EditPrefix))
            chosen = c.text.mid(int(sizeof(EditPrefix)) - 1).split(' ').value(0).toInt();
    const Edit& edit = edits[chosen];
    const QString named = QStringLiteral("Send after the edit \"%1\":\n").arg(QLatin1String(edit.name));
    if (!edit.refusal.isEmpty()) {
        edit.apply(editor);
        wrong = refused(check, edit.refusal, editor);
        return wrong.isEmpty() ? QString() : named + wrong;
    }
    const xSimDevice::State expected = afterSend(device, edit.corners, edit.entry);
    wrong = sends(check, editor, expected, [&](QWidget*) { edit.apply(editor); });
    return wrong.isEmpty() ? QString() : named + wrong;
}

} // namespace

class tst_RegionStates : public QObject
{
    Q_OBJECT
private slots:
    void states_data();
    void states();
};

void tst_RegionStates::states_data()
{
    QTest::addColumn<int>("product");
    QTest::newRow("k765") << int(xSimDevice::K765);
    QTest::newRow("k740") << int(xSimDevice::K740);
    QTest::newRow("r310") << int(xSimDevice::R310);
    QTest::newRow("t573") << int(xSimDevice::T573);
    QTest::newRow("t571") << int(xSimDevice::T571);
}

void tst_RegionStates::states()
{
    QFETCH(int, product);
    const auto p = xSimDevice::Product(product);
    const xDeviceStates states(regionFields(), queries(p), xCheckBudgets::RegionStates);
    const QVector<Edit> table = edits();
    Rig rig(p);
    const QString wrong = states.check([&](const xDeviceState& state) { return regionStateCheck(rig, state, table); });
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QTEST_MAIN(tst_RegionStates)
#include "tst_RegionStates.moc"
