/*
 * Plays a user's edits on a station editor without a GUI and checks both what the editor's view
 * shows and what the process-wide station store holds afterwards. Before each test and each data
 * row, init() refills the store with one real and two virtual stations; most tests then load a
 * station with setMMSI(), edit it and read the record back by MMSI or as sentences. Values a
 * device may hold outside the editor's lists and ranges run through many of the tests: they must
 * be shown, survive edits of other fields and stay available to pick again.
 */
#include "core/xLinkEnd.h"
#include "pages/aton/xAtoNStationEditor.h"

#include "tstAtoN.h"

#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "device/xData_AtoN.h"
#include "device/xZarnDeviceInfo.h"
#include "device/xZarnDevice_T573.h"

#include <QtTest>

#include <functional>
#include <optional>

namespace {

// The three MMSIs differ so that a write landing on the wrong station shows up when the records
// are compared.
constexpr uint32_t kReal = 201000001;
constexpr uint32_t kVirtual = 201000002;
constexpr uint32_t kOther = 201000003;

// The store with a real station and two virtual ones; `edit` changes the
// record of `mmsi` in place.
void setUpStore()
{
    // init() runs this again for each data row with the same three MMSIs, and each addStation()
    // below must succeed every time, so stations left by the previous row have to be gone first. A
    // failing QVERIFY returns from this helper only, but QtTest still records the failure.
    xLinkEnd::forgetUnit();
    QVERIFY(xData_AtoN::addStation(kReal, 'R'));
    QVERIFY(xData_AtoN::addStation(kVirtual, 'V'));
    QVERIFY(xData_AtoN::addStation(kOther, 'V'));
}

// Everything the sentences carry of a record, to compare records whole.
QString sentencesOf(uint32_t mmsi)
{
    // A missing station gives "none" instead of failing, so tests can also compare the store after
    // a station was deleted. A change is noticed only if one of the AID, ACF or ACG sentences
    // carries the field; fields outside them need a check of their own.
    const std::optional<xAtoNStationData> r = xData_AtoN::stationData(mmsi);
    if (!r)
        return QStringLiteral("none");
    return QString::fromStdString(r->get_AID(0, 1, 'C') + r->get_ACF('C') + r->get_ACG('C'));
}

// Joins all three stations, so that comparing the text before and after an action also catches a
// write to a station other than the one shown.
QString stores()
{
    return sentencesOf(kReal) + sentencesOf(kVirtual) + sentencesOf(kOther);
}

// The numbers the dimension boxes show: a device's value beyond a box's
// range on the box's own step stands for that value.
QList<int> shownDimensions(const xAtoNStationEditor::View& v)
{
    // HeldStep is a marker, not a number: it says the box stands on its extra step and the real
    // value is in dimensionHeld. If the marker appears without a held value, -1000 comes out,
    // which no expected list contains, so the comparison fails instead of passing by accident.
    QList<int> out;
    for (size_t i = 0; i < 4; ++i)
        out << (v.dimension[i] == xAtoNStationEditor::HeldStep ? v.dimensionHeld[i].value_or(-1000) : v.dimension[i]);
    return out;
}

// One field of the real station's record a device may hold beyond what
// the editor offers: its value in the record, the view's index or number
// and "Device value" held for it, and the user's choice of index or number.
struct HeldField
{
    // The record side works in int64_t for every field, wide enough for the ten-digit dimension as
    // well as for the small codes, so one test body can serve them all.
    std::function<int64_t(const xAtoNStationData&)> get;
    std::function<void(xAtoNStationData&, int64_t)> set;
    std::function<int(const xAtoNStationEditor::View&)> shown;
    // Empty when the device's value is one the editor offers itself; otherwise the raw value as a
    // number, not its index in the list.
    std::function<std::optional<int>(const xAtoNStationEditor::View&)> held;
    // Takes the same kind of number that `shown` returns. The test relies on this: it passes the
    // first shown index or step back in to pick the device's value again.
    std::function<void(xAtoNStationEditor&, int)> choose;
};

// Maps a row's field name to the accessors for that field. The names must match those in
// valuesBeyondTheEditor_data(): a name that matches no branch falls through to the last return and
// is treated as dimension D.
HeldField heldField(const QString& name)
{
    using E = xAtoNStationEditor;
    using V = E::View;
    using R = xAtoNStationData;
// Builds the five accessors from member names, which a function could not take as plain arguments.
// The decltype cast converts the test's 64-bit number to the member's own type. The lambdas
// capture nothing, so they stay valid after heldField() returns.
#define LIST_FIELD(member, index, heldMember, select)                                                                 \
    HeldField{[](const R& r) { return int64_t(r.member); }, [](R& r, int64_t v) { r.member = decltype(r.member)(v); }, \
              [](const V& v) { return v.index; }, [](const V& v) { return v.heldMember; },                           \
              [](E& e, int i) { e.select(i); }}
    if (name == "epfs")
        return LIST_FIELD(m_TypeOfEPFS, epfsIndex, epfsHeld, selectEpfs);
    if (name == "accuracy")
        return LIST_FIELD(m_PositionAccuracy, accuracyIndex, accuracyHeld, selectAccuracy);
    if (name == "behaviour")
        return LIST_FIELD(m_OffPositionBehaviour, behaviourIndex, behaviourHeld, selectBehaviour);
    if (name == "power")
        return LIST_FIELD(m_PowerLevel, powerIndex, powerHeld, selectPower);
    if (name == "acknowledgement")
        return LIST_FIELD(m_Acknowledgement, acknowledgementIndex, acknowledgementHeld, selectAcknowledgement);
    if (name == "operation-mode")
        return LIST_FIELD(m_SyncLostBehaviour, operationModeIndex, operationModeHeld, selectOperationMode);
    if (name == "type-of-aton")
        return LIST_FIELD(m_TypeOfAtoN, typeOfAtoNIndex, typeOfAtoNHeld, selectTypeOfAtoN);
    // Not a list, but it fits the macro: the view's threshold is the number itself or HeldStep,
    // and setThreshold() takes a number where the other fields take an index.
    if (name == "threshold")
        return LIST_FIELD(m_OffPositionThreshold, threshold, thresholdHeld, setThreshold);
#undef LIST_FIELD
    if (name == "channel-a")
        return {[](const R& r) { return int64_t(r.m_TxChannelA); },
                [](R& r, int64_t v) { r.m_TxChannelA = r.m_RxChannelA = uint16_t(v); },
                [](const V& v) { return v.channelAIndex; }, [](const V& v) { return v.channelAHeld; },
                [](E& e, int i) { e.selectChannel(0, i); }};
    // The index selects one part of the packed dimension. The lambdas capture it by value because
    // they outlive this call, while get and set work on the whole packed number.
    const int which = name == "dimension-a" ? 0 : 3; // A or D
    return {[](const R& r) { return int64_t(r.m_Dimension); }, [](R& r, int64_t v) { r.m_Dimension = uint64_t(v); },
            [which](const V& v) { return v.dimension[size_t(which)]; },
            [which](const V& v) { return v.dimensionHeld[size_t(which)]; },
            [which](E& e, int value) { e.setDimension(which, value); }};
}

} // namespace

// QtTest runs the private slots, and a slot whose name ends in _data supplies the rows for the
// slot without that ending. A new test therefore needs its declaration here, and its row columns
// must match the types it fetches.
class tst_xAtoNStationEditor : public QObject
{
    Q_OBJECT
private slots:
    void init();
    // Runs after each data row, also after a failed one, so the connected state does not leak into
    // later code. The device settings are not put back here; init() sets them anew each time.
    void cleanup() { xZarnAppConfig::setSessionConnected(false); }
    void lists();
    void dimensionsAndThreshold_data();
    void dimensionsAndThreshold();
    void valuesBeyondTheEditor_data();
    void valuesBeyondTheEditor();
    void floatingTypesCopyA();
    void enabling_data();
    void enabling();
    void virtualStationRulesOnChoice();
    void showingWritesNothing();
    void editsWriteTheRecord_data();
    void editsWriteTheRecord();
    void editAfterTheStationWasErased_data();
    void editAfterTheStationWasErased();
    void nameField_data();
    void nameField();
    void deviceInfoLocksTheRows_data();
    void deviceInfoLocksTheRows();
    void resetAndDelete();
};

// Gives each row the same start: a fresh store, a connected session and a device whose rows are
// unlocked. The connection matters because the editor disables its groups without it, as the
// disconnected rows of enabling_data() expect.
void tst_xAtoNStationEditor::init()
{
    setUpStore();
    xZarnAppConfig::setSessionConnected(true);
    xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_T57X);
    xZarnDevice_T573::setIsType3(true);
}

void tst_xAtoNStationEditor::lists()
{
    const std::vector<xAtoNText::ShownItem> channels = xAtoNStationEditor::channelItems();
    // The checked positions fit 57 channels per thousand: 1001 to 1028 are 28 items at indexes 0
    // to 27, 1060 to 1088 are 29 more from index 28, and the 2000s repeat the pattern, giving 114.
    // Checking both sides of the gap catches a run that is one item too long or too short.
    QCOMPARE(channels.size(), size_t(114));
    QCOMPARE(channels.front(), (xAtoNText::ShownItem{"CH1001(156.050MHz)", 1001}));
    QCOMPARE(channels[27], (xAtoNText::ShownItem{"CH1028(157.400MHz)", 1028}));
    QCOMPARE(channels[28], (xAtoNText::ShownItem{"CH1060(156.025MHz)", 1060}));
    QCOMPARE(channels[112], (xAtoNText::ShownItem{"CH2087(161.975MHz)", 2087}));
    QCOMPARE(channels.back(), (xAtoNText::ShownItem{"CH2088(162.025MHz)", 2088}));
    const std::vector<xAtoNText::ShownItem> types = xAtoNStationEditor::typeOfAtoNItems();
    QCOMPARE(types.size(), size_t(32));
    QCOMPARE(types[5], (xAtoNText::ShownItem{"(05) Light, withour sectors", 5}));
    QCOMPARE(types[31].text, QStringLiteral("(31) Light Vessel/LANBY/Rigs"));
}

void tst_xAtoNStationEditor::dimensionsAndThreshold_data()
{
    // Dimensions are packed in decimal as AAABBBCCDD, so 5115116363 reads as 511, 511, 63 and 63.
    // That number and the next two exceed 4294967295, the largest 32-bit value, hence the 64-bit
    // column; an A of 430 is the smallest that does so whatever B, C and D are.
    QTest::addColumn<qulonglong>("stored");
    QTest::addColumn<QList<int>>("shown"); // beyond a box's range too
    QTest::addColumn<uint>("threshold");
    QTest::newRow("largest") << 5115116363ull << QList<int>{511, 511, 63, 63} << 1000u;
    QTest::newRow("a-430") << 4301002003ull << QList<int>{430, 100, 20, 3} << 20002u;
    QTest::newRow("every-part-beyond") << 9999999999ull << QList<int>{999, 999, 99, 99} << 1500u;
    QTest::newRow("zero") << 0ull << QList<int>{0, 0, 0, 0} << 250u;
}

void tst_xAtoNStationEditor::dimensionsAndThreshold()
{
    QFETCH(qulonglong, stored);
    QFETCH(QList<int>, shown);
    QFETCH(uint, threshold);
    tstAtoN::editStation(kReal, [&](xAtoNStationData& r) {
        r.m_Dimension = stored;
        r.m_OffPositionThreshold = uint16_t(threshold);
        // A type that is not floating, so B, C and D are independent and the edit of D below does
        // not bring in the rule that copies A.
        r.m_TypeOfAtoN = 3;
    });
    xAtoNStationEditor editor;
    editor.setMMSI(kReal);
    QCOMPARE(shownDimensions(editor.view()), shown);
    const xAtoNStationEditor::View& v = editor.view();
    QCOMPARE(v.threshold == xAtoNStationEditor::HeldStep ? v.thresholdHeld.value_or(-1) : v.threshold, int(threshold));
    // Packing the expected parts must give the stored number again, which ties the list in the row
    // to the record's digits even where a part lies beyond its box.
    QCOMPARE(xAtoNStationEditor::packDimension(shown[0], shown[1], shown[2], shown[3]), quint64(stored));
    // An edit of another field leaves them as the record holds them (the
    // device's values, beyond what the boxes show).
    editor.selectPower(1);
    QCOMPARE(qulonglong(xData_AtoN::stationData(kReal)->m_Dimension), stored);
    QCOMPARE(uint(xData_AtoN::stationData(kReal)->m_OffPositionThreshold), threshold);
    // Edited, they go as shown.
    editor.setDimension(3, shown[3] == 0 ? 1 : shown[3] - 1);
    QVERIFY(xData_AtoN::stationData(kReal)->m_Dimension != stored);
}

void tst_xAtoNStationEditor::valuesBeyondTheEditor_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<qlonglong>("held");   // what the device holds, no item nor range has it
    QTest::addColumn<int>("other");        // an index or a number the user picks instead
    QTest::addColumn<qlonglong>("chosen"); // what the record holds then
    // `other` is what the user picks and `chosen` what the record then holds; for lists the two
    // often differ, since an index is not the item's value. Power index 1 stores 5, EPFS index 6
    // stores 15 and channel index 0 stores 1001.
    QTest::newRow("epfs") << "epfs" << 4ll << 1 << 1ll;
    QTest::newRow("epfs-largest") << "epfs" << 255ll << 6 << 15ll;
    QTest::newRow("accuracy") << "accuracy" << 2ll << 1 << 1ll;
    QTest::newRow("behaviour") << "behaviour" << 3ll << 1 << 1ll;
    QTest::newRow("power") << "power" << 3ll << 1 << 5ll;
    QTest::newRow("acknowledgement") << "acknowledgement" << 9ll << 1 << 1ll;
    QTest::newRow("operation-mode") << "operation-mode" << 9ll << 0 << 0ll;
    QTest::newRow("type-of-aton") << "type-of-aton" << 40ll << 3 << 3ll;
    QTest::newRow("channel-a") << "channel-a" << 3000ll << 0 << 1001ll;
    QTest::newRow("threshold") << "threshold" << 1500ll << 250 << 250ll;
    QTest::newRow("threshold-largest") << "threshold" << 65535ll << 1000 << 1000ll;
    // Only the edited part may change: A going from 999 to 40 turns 9990010203 into 400010203,
    // with B 001, C 02 and D 03 untouched. In the next row D going from 99 to 5 turns 10020399
    // into 10020305.
    QTest::newRow("dimension-a") << "dimension-a" << 9990010203ll << 40 << 400010203ll;
    QTest::newRow("dimension-d") << "dimension-d" << 10020399ll << 5 << 10020305ll;
}

// What the device holds beyond the lists and ranges is shown as its value
// and goes back as it came; the user's pick goes instead, and picking the
// device's value again brings it back.
void tst_xAtoNStationEditor::valuesBeyondTheEditor()
{
    QFETCH(QString, field);
    QFETCH(qlonglong, held);
    QFETCH(int, other);
    QFETCH(qlonglong, chosen);
    const HeldField f = heldField(field);
    tstAtoN::editStation(kReal, [&](xAtoNStationData& r) { f.set(r, held); });
    // Taken after the device's value went into the record, so it is the state to which the edits
    // below must return exactly.
    const QString before = stores();
    xAtoNStationEditor editor;
    editor.setMMSI(kReal);
    // Remembers where the editor placed the device's value, an index for lists or HeldStep for
    // number boxes, to pick that same entry again later.
    const int shownAt = f.shown(editor.view());
    QVERIFY(f.held(editor.view()).has_value());
    // The view holds one part of the dimension while the row gives the packed number. Dividing by
    // 10000000 leaves A, so 9990010203 gives 999; the remainder by 100 leaves D, so 10020399 gives
    // 99.
    const int64_t digits = field == "dimension-a" ? held / 10000000 : field == "dimension-d" ? held % 100 : held;
    QCOMPARE(int64_t(*f.held(editor.view())), digits);
    QVERIFY(!editor.isChanged());
    // Editing an unrelated field must write the name without replacing the device's value by
    // something the list or range offers.
    editor.setName(QStringLiteral("OTHER FIELD"));
    QCOMPARE(f.get(*xData_AtoN::stationData(kReal)), int64_t(held));

    f.choose(editor, other);
    QCOMPARE(f.get(*xData_AtoN::stationData(kReal)), int64_t(chosen));
    QVERIFY(f.held(editor.view()).has_value()); // still on offer
    f.choose(editor, shownAt);
    QCOMPARE(f.get(*xData_AtoN::stationData(kReal)), int64_t(held));
    // Emptying the name undoes the last remaining difference. The editor must then report no
    // change, so isChanged() has to depend on the current contents and not merely on an edit
    // having happened.
    editor.setName(QString());
    QCOMPARE(stores(), before);
    QVERIFY(!editor.isChanged());
}

void tst_xAtoNStationEditor::floatingTypesCopyA()
{
    // Shown from the device, a floating station's B, C and D are its own.
    tstAtoN::editStation(kReal, [](xAtoNStationData& r) {
        r.m_TypeOfAtoN = 25;
        r.m_Dimension = 400050302;
    });
    {
        // A separate scope ends this editor before the record is changed underneath it, so the
        // second half starts with a new one. 400050302 unpacks to 40, 5, 3 and 2, which shows that
        // loading does not apply the copy rule.
        xAtoNStationEditor shown;
        shown.setMMSI(kReal);
        QCOMPARE(shownDimensions(shown.view()), (QList<int>{40, 5, 3, 2}));
        QVERIFY(!shown.view().bcdEnabled);
        QCOMPARE(shown.view().shape, 2);
        QCOMPARE(qulonglong(xData_AtoN::stationData(kReal)->m_Dimension), 400050302ull);
    }
    // Back to a type that is not floating, so that selecting 25 below is a real switch and the
    // shape can be seen going from 1 to 2.
    tstAtoN::editStation(kReal, [](xAtoNStationData& r) { r.m_TypeOfAtoN = 0; });

    tstAtoN::editStation(kReal, [](xAtoNStationData& r) { r.m_Dimension = 100200304; });
    xAtoNStationEditor editor;
    editor.setMMSI(kReal);
    QCOMPARE(editor.view().shape, 1);
    editor.selectTypeOfAtoN(25);
    editor.setDimension(0, 40);
    // Compares the raw view numbers without shownDimensions(), so a box standing on HeldStep would
    // fail here: after an edit the copies must be ordinary values.
    QCOMPARE(QList<int>(editor.view().dimension.begin(), editor.view().dimension.end()), (QList<int>{40, 40, 40, 40}));
    QVERIFY(!editor.view().bcdEnabled);
    QCOMPARE(editor.view().shape, 2);
    editor.setDimension(0, 70);
    // B has the same range as A and takes 70, while C and D stop at their maximum of 63. Packed as
    // 070, 070, 63 and 63 this gives 700706363.
    QCOMPARE(QList<int>(editor.view().dimension.begin(), editor.view().dimension.end()), (QList<int>{70, 70, 63, 63}));
    QCOMPARE(qulonglong(xData_AtoN::stationData(kReal)->m_Dimension), 700706363ull);
    QCOMPARE(int(xData_AtoN::stationData(kReal)->m_TypeOfAtoN), 25);
    editor.selectTypeOfAtoN(3);
    QVERIFY(editor.view().bcdEnabled);
    QCOMPARE(editor.view().shape, 1);
    editor.setDimension(3, 99); // held at 63 by its range
    QCOMPARE(editor.view().dimension[3], 63);
}

void tst_xAtoNStationEditor::enabling_data()
{
    QTest::addColumn<uint>("mmsi");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("connected");
    // Groups station, position, dimensions, transceiver, schedule; then the
    // real-station controls, power, type of AtoN, EPFS, row 1 shown.
    QTest::addColumn<QString>("enabled");
    // A letter means enabled and a dash disabled. "SP--s ---- 0" therefore reads: station,
    // position and schedule groups on, dimensions and transceiver off, none of the four control
    // flags set, and row 1 hidden.
    QTest::newRow("real-connected") << uint(kReal) << 0 << true << "SPDTs RPAE 1";
    QTest::newRow("virtual-connected") << uint(kVirtual) << 1 << true << "SP--s ---- 0";
    QTest::newRow("synthetic-connected") << uint(kVirtual) << 2 << true << "SPD-s --A- 0";
    QTest::newRow("real-disconnected") << uint(kReal) << 0 << false << "----- RPAE 1";
    QTest::newRow("synthetic-disconnected") << uint(kVirtual) << 2 << false << "----- --A- 0";
    // The controls' own states stay; their groups are disabled.
    QTest::newRow("no-station") << 0u << 6 << true << "----- -PA- 1";
}

void tst_xAtoNStationEditor::enabling()
{
    QFETCH(uint, mmsi);
    QFETCH(int, type);
    QFETCH(bool, connected);
    QFETCH(QString, enabled);
    // The type goes straight into the record before the editor loads it, so the test sees the
    // states that follow from loading, not those left by a user's switch.
    if (mmsi == kVirtual)
        tstAtoN::editStation(kVirtual, [&](xAtoNStationData& r) { r.m_StationType = type; });
    // Overrides the connected state from init() and has to come before setMMSI(), so that the view
    // is worked out with the row's value.
    xZarnAppConfig::setSessionConnected(connected);
    xAtoNStationEditor editor;
    editor.setMMSI(mmsi);
    const xAtoNStationEditor::View& v = editor.view();
    const auto flag = [](bool on, char c) { return QChar(on ? c : '-'); };
    // Packs the flags into one text, so that a failure shows the whole pattern at once. R appears
    // only if the labels and the threshold are both enabled.
    const QString shown = QString() + flag(v.stationGroup, 'S') + flag(v.positionGroup, 'P')
                          + flag(v.dimensionGroup, 'D') + flag(v.transceiverGroup, 'T') + flag(v.scheduleGroup, 's')
                          + ' ' + flag(v.realLabelsEnabled && v.thresholdEnabled, 'R') + flag(v.powerEnabled, 'P')
                          + flag(v.typeOfAtoNEnabled, 'A') + flag(v.epfsEnabled, 'E') + ' '
                          + QChar(v.row1Visible ? '1' : '0');
    QCOMPARE(shown, enabled);
    QCOMPARE(v.mmsiText, mmsi == 0 ? QString() : QString::number(mmsi));
    QCOMPARE(v.stationTypeEnabled, type == 1 || type == 2);
    QCOMPARE(v.realItemEnabled, !(type == 1 || type == 2));
}

void tst_xAtoNStationEditor::virtualStationRulesOnChoice()
{
    tstAtoN::editStation(kVirtual, [](xAtoNStationData& r) {
        r.m_TypeOfAtoN = 9;
        r.m_TypeOfEPFS = 1;
    });
    xAtoNStationEditor editor;
    QList<bool> reports;
    // Registered before setMMSI(), so reports made while loading are recorded too. Reports of
    // false are allowed there; a report of true would mean that merely showing the station counted
    // as an edit.
    editor.addDataChangedListener([&](bool changed) { reports << changed; });
    // Selected and shown, the station keeps what the device holds: the
    // virtual station's rules apply to what the user changes, not to a
    // station merely shown (its type of AtoN 9 is no reference point).
    editor.setMMSI(kVirtual);
    QCOMPARE(int(xData_AtoN::stationData(kVirtual)->m_TypeOfAtoN), 9);
    QCOMPARE(int(xData_AtoN::stationData(kVirtual)->m_TypeOfEPFS), 1);
    QCOMPARE(editor.view().typeOfAtoNIndex, 9);
    QCOMPARE(xAtoNStationEditor::EpfsItems[size_t(editor.view().epfsIndex)].data, 1);
    QVERIFY(!editor.isChanged());
    QVERIFY(!reports.contains(true));
    // A user's switch to the virtual type applies them.
    editor.selectStationType(2);
    editor.selectStationType(1);
    QCOMPARE(int(xData_AtoN::stationData(kVirtual)->m_TypeOfAtoN), 1);
    QCOMPARE(int(xData_AtoN::stationData(kVirtual)->m_TypeOfEPFS), 7);

    // Switching to synthetic: type 2, type of AtoN and dimensions editable, EPFS still 7, row 1 hidden.
    editor.selectStationType(2);
    QCOMPARE(xData_AtoN::stationData(kVirtual)->m_StationType, 2);
    QVERIFY(editor.view().typeOfAtoNEnabled && editor.view().dimensionGroup);
    QCOMPARE(int(xData_AtoN::stationData(kVirtual)->m_TypeOfEPFS), 7);
    QVERIFY(!editor.view().row1Visible);
}

// Values the lists do not offer, out-of-range numbers: shown as the rules
// say, nothing written while showing.
void tst_xAtoNStationEditor::showingWritesNothing()
{
    // Nearly every value here is one the editor would not offer or accept: channel 0, power 3,
    // threshold 1500, type 40, EPFS 4 and a name with a comma. Behaviour 1 is an ordinary choice
    // and is set for the check that row 1 is enabled.
    tstAtoN::editStation(kReal, [](xAtoNStationData& r) {
        r.m_TxChannelA = r.m_RxChannelA = 0;
        r.m_PowerLevel = 3;
        r.m_OffPositionThreshold = 1500;
        r.m_TypeOfAtoN = 40;
        r.m_TypeOfEPFS = 4;
        r.m_Name = "ODD, NAME";
        r.m_OffPositionBehaviour = 1;
    });
    const QString before = stores();
    xAtoNStationEditor editor;
    QList<bool> reports;
    editor.addDataChangedListener([&](bool changed) { reports << changed; });
    editor.setMMSI(kReal);
    QCOMPARE(stores(), before);
    QVERIFY(!reports.contains(true));
    QCOMPARE(editor.view().typeOfAtoNHeld, std::optional<int>(40));
    QCOMPARE(editor.view().name, QStringLiteral("ODD, NAME"));
    QVERIFY(editor.view().row1Enabled); // "Use another schedule"
    // Refreshing the display and changing the language are further occasions to fill the controls
    // again; neither may be mistaken for a user's pick and write to the record.
    editor.updateDisp();
    editor.handleMsg(xMsg::Update_Language, QVariant());
    QCOMPARE(stores(), before);
    QVERIFY(!editor.isChanged());
}

void tst_xAtoNStationEditor::editsWriteTheRecord_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("acf"); // the real station's ACF body after the edit
    QTest::addColumn<QString>("acg");
    // The placeholder is the power. In the next text they are, in order, threshold, off-position
    // behaviour, operation mode, name and the ten-digit dimension. Each arg() call fills the
    // lowest placeholder left, so the order of the calls matters.
    const QString acf = QStringLiteral("$AIACF,201000001,0,9100.0000,N,18100.0000,E,0,2087,2088,2087,2088,%1,0,0,C");
    const QString acg = QStringLiteral("$AIACG,201000001,00,%1,0,%2,%3,%4,%5,C");
    // A row differs from the defaults only in the field it edits, so a side effect on another
    // field fails as well. The defaults are power 0, threshold 1000, behaviour 0, operation mode
    // 1, an empty name and zero dimensions.
    QTest::newRow("power-5-watt") << "power:1" << acf.arg(5) << acg.arg(1000).arg(0).arg(1).arg("").arg("0000000000");
    QTest::newRow("operation-mode-silent") << "opmode:0" << acf.arg(0)
                                           << acg.arg(1000).arg(0).arg(0).arg("").arg("0000000000");
    QTest::newRow("behaviour-another-schedule") << "behaviour:1" << acf.arg(0)
                                                << acg.arg(1000).arg(1).arg(1).arg("").arg("0000000000");
    QTest::newRow("threshold-250") << "threshold:250" << acf.arg(0)
                                   << acg.arg(250).arg(0).arg(1).arg("").arg("0000000000");
    QTest::newRow("name-upper-case") << "name:new light" << acf.arg(0)
                                     << acg.arg(1000).arg(0).arg(1).arg("NEW LIGHT").arg("0000000000");
    // B occupies the fourth to sixth digits, so 12 metres becomes 000 012 00 00.
    QTest::newRow("dimension-b") << "dimension:1=12" << acf.arg(0)
                                 << acg.arg(1000).arg(0).arg(1).arg("").arg("0000120000");
    // Index 0 is channel 1001. It must replace 2087 in both the transmit and the receive position,
    // while 2088 for channel B stays in both.
    QTest::newRow("channel-a-both-pairs") << "channel:0=0"
                                          << QStringLiteral("$AIACF,201000001,0,9100.0000,N,18100.0000,E,0,1001,2088,1001,2088,0,0,0,C")
                                          << acg.arg(1000).arg(0).arg(1).arg("").arg("0000000000");
}

void tst_xAtoNStationEditor::editsWriteTheRecord()
{
    QFETCH(QString, action);
    QFETCH(QString, acf);
    QFETCH(QString, acg);
    xAtoNStationEditor editor;
    editor.setMMSI(kReal);
    // An action reads verb:argument, and dimension and channel split the argument again at '='
    // into which one and its new value. An unknown verb would edit nothing and be caught by the
    // isChanged() check below.
    const QString verb = action.section(':', 0, 0);
    const QString arg = action.section(':', 1);
    if (verb == "power")
        editor.selectPower(arg.toInt());
    else if (verb == "opmode")
        editor.selectOperationMode(arg.toInt());
    else if (verb == "behaviour")
        editor.selectBehaviour(arg.toInt());
    else if (verb == "threshold")
        editor.setThreshold(arg.toInt());
    else if (verb == "name")
        QVERIFY(editor.setName(arg));
    else if (verb == "dimension")
        editor.setDimension(arg.section('=', 0, 0).toInt(), arg.section('=', 1).toInt());
    else if (verb == "channel")
        editor.selectChannel(arg.section('=', 0, 0).toInt(), arg.section('=', 1).toInt());
    QVERIFY(editor.isChanged());
    const xAtoNStationData r = xData_AtoN::realStation();
    // Cuts the sentence before '*', so the expected texts need no checksum. Without a '*' find()
    // returns npos and substr() keeps the whole text.
    const auto body = [](const std::string& s) { return QString::fromStdString(s.substr(0, s.find('*'))); };
    QCOMPARE(body(r.get_ACF('C')), acf);
    QCOMPARE(body(r.get_ACG('C')), acg);
}

void tst_xAtoNStationEditor::editAfterTheStationWasErased_data()
{
    QTest::addColumn<uint>("shown");
    QTest::addColumn<QString>("erase");
    QTest::newRow("virtual-deleted") << uint(kVirtual) << "delete";
    QTest::newRow("real-deleted") << uint(kReal) << "delete";
    QTest::newRow("store-reset") << uint(kVirtual) << "reset";
    // After the reset another MMSI becomes the real station. An edit that looked for "the real
    // station" instead of the MMSI the editor was showing would change that one.
    QTest::newRow("reset-then-other-station-real") << uint(kReal) << "reset-readd";
}

// No write to freed memory or to another station: the edit finds no record.
void tst_xAtoNStationEditor::editAfterTheStationWasErased()
{
    QFETCH(uint, shown);
    QFETCH(QString, erase);
    xAtoNStationEditor editor;
    editor.setMMSI(shown);
    if (erase == "delete") {
        xData_AtoN::deleteStation(shown);
    } else {
        xData_AtoN::reset();
        if (erase == "reset-readd")
            QVERIFY(xData_AtoN::addStation(kOther, 'R'));
    }
    // Taken after the erasure, so it records the store that the edits below must leave alone,
    // including a station added again.
    const QString before = stores();
    // The result tells whether the text is acceptable, not whether a record was written, so it is
    // true even though the station is gone.
    QVERIFY(editor.setName("EDITED"));
    editor.setDimension(0, 200);
    editor.selectPower(2);
    editor.selectStationType(2);
    // The rows write to a station's schedule on their own path, so they too must cope with the
    // missing record.
    editor.row(0).setChannelTicked(0, true);
    QCOMPARE(stores(), before);
    QVERIFY(!xData_AtoN::stationDataExist(shown));
    QVERIFY(!editor.deleteStation());
    // Shown again: the defaults, until the page moves the editor elsewhere.
    editor.updateDisp();
    QCOMPARE(editor.view().mmsiText, QString());
    editor.setMMSI(0);
    QCOMPARE(stores(), before);
}

void tst_xAtoNStationEditor::nameField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("stored");
    QTest::newRow("six-bit-text") << "LIGHT #2 (N) -A_B@[X]?" << true << "LIGHT #2 (N) -A_B@[X]?";
    QTest::newRow("lower-case-made-upper") << "buoy" << true << "BUOY";
    QTest::newRow("empty") << "" << true << "";
    // The limit is 34 characters: this row sits on it and the next one just above it.
    QTest::newRow("34-characters") << QString(34, 'A') << true << QString(34, 'A');
    QTest::newRow("35-characters") << QString(35, 'A') << false << "";
    // The row's name carries the character as hex, "refused-2c" for the comma, which keeps names
    // distinct and readable even for a tab. The character stands between two valid letters, so it
    // alone causes the refusal; a comma or '*' would break the fields of the sentence.
    for (const char* c : {",", "*", "$", "!", "\\", "^", "~", "{", "\t"})
        QTest::newRow(qPrintable(QStringLiteral("refused-%1").arg(QString::fromLatin1(c).toUtf8().toHex().constData())))
            << QStringLiteral("A%1B").arg(QString::fromLatin1(c)) << false << "";
    QTest::newRow("refused-non-ascii") << QString::fromUtf8("\xC3\x89") << false << "";
}

// The field shows what was typed; the record takes only what it stores and
// the ACG sentence carries, and a refused name is told why.
void tst_xAtoNStationEditor::nameField()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, stored);
    QCOMPARE(xAtoNStationEditor::isAcceptableName(typed), accepted);
    QCOMPARE(xAtoNStationEditor::nameRefusal(typed).isEmpty(), accepted);
    xAtoNStationEditor editor;
    editor.setMMSI(kReal);
    QCOMPARE(editor.setName(typed), accepted);
    // Holds for refused names too: the view keeps the typed text in upper case while the record
    // keeps its earlier name, here the empty one of a new station.
    QCOMPARE(editor.view().name, typed.toUpper());
    QCOMPARE(QString::fromStdString(xData_AtoN::realStation().m_Name), stored);
}

void tst_xAtoNStationEditor::deviceInfoLocksTheRows_data()
{
    QTest::addColumn<int>("productType");
    QTest::addColumn<bool>("isType3");
    QTest::addColumn<bool>("locked");
    QTest::newRow("t571") << 2 << false << true;
    QTest::newRow("t573") << 2 << true << false;
    QTest::newRow("class-b") << 3 << false << false;
}

void tst_xAtoNStationEditor::deviceInfoLocksTheRows()
{
    QFETCH(int, productType);
    QFETCH(bool, isType3);
    QFETCH(bool, locked);
    xAtoNStationEditor editor;
    editor.setMMSI(kReal);
    // Chosen while the settings from init() still leave the row unlocked, so there is a 1 in the
    // schedule which a locked device must turn back into 0.
    editor.row(0).selectAccessScheme(1);
    // Both settings must be in place before the message is handled, because the message itself
    // carries no data and the editor has to read them from the device state.
    xZarnDeviceInfo::setProductType(productType);
    xZarnDevice_T573::setIsType3(isType3);
    editor.handleMsg(xMsg::Update_DeviceInfo, QVariant());
    QCOMPARE(editor.deviceAtoNType(), locked ? 1 : 3);
    for (int i = 0; i < 2; ++i)
        QCOMPARE(editor.row(i).view().schemeEnabled, !locked);
    // section() counts from 0, so this is the ninth comma-separated part, where the access scheme
    // appears: 0 once the rows are locked, otherwise the 1 chosen above.
    QCOMPARE(tstAtoN::stored(kReal, 21, 0).section(',', 8, 8), locked ? QStringLiteral("0") : QStringLiteral("1"));
}

void tst_xAtoNStationEditor::resetAndDelete()
{
    xAtoNStationEditor editor;
    // With no station shown there is nothing to delete and the result is empty; after a deletion
    // it holds the MMSI that was removed.
    QVERIFY(!editor.deleteStation());
    editor.setMMSI(kOther);
    QCOMPARE(editor.deleteStation().value_or(0), kOther);
    // The station was just deleted, so the name lives in the view alone. reset() then clears the
    // shown MMSI but leaves that name in place.
    QVERIFY(editor.setName("KEPT"));
    editor.reset();
    QCOMPARE(editor.view().mmsiText, QString());
    QCOMPARE(editor.view().name, QStringLiteral("KEPT"));
    // Rows move with the shown station: row 1 only for the real station.
    editor.setMMSI(kReal);
    QCOMPARE(editor.row(0).mmsi(), kReal);
    QCOMPARE(editor.row(1).mmsi(), kReal);
    QVERIFY(editor.view().row1Visible);
    QVERIFY(editor.view().row1Enabled); // a new real station enables it
    // A new station already has behaviour 0 while row 1 is enabled. Going to 1 first makes the
    // return to 0 a change, and it is that change which disables the row and its check boxes.
    editor.selectBehaviour(1);
    editor.selectBehaviour(0); // "Maintain current schedule"
    QVERIFY(!editor.view().row1Enabled);
    QVERIFY(!editor.row(1).view().checkBoxesEnabled);
    editor.selectBehaviour(1);
    QVERIFY(editor.view().row1Enabled);
    QVERIFY(editor.row(1).view().checkBoxesEnabled);
    editor.setMMSI(kVirtual);
    QCOMPARE(editor.row(0).mmsi(), kVirtual);
    // Row 1 keeps the real station while a virtual one is shown, so it must be hidden and
    // disabled, or an edit in it would go to a station the user is not looking at.
    QCOMPARE(editor.row(1).mmsi(), kReal);
    QVERIFY(!editor.view().row1Enabled);
    QVERIFY(!editor.view().row1Visible);
    // A row's edit is written to the station's schedule and reported by the editor.
    QList<bool> reports;
    // Added after the station is loaded, so the list holds only what the single tick below causes:
    // exactly one report, and it is true.
    editor.addDataChangedListener([&](bool changed) { reports << changed; });
    editor.row(0).setChannelTicked(1, true);
    QCOMPARE(tstAtoN::stored(kVirtual, 21, 0).section(',', 11, 11), QStringLiteral("0000"));
    QCOMPARE(reports, QList<bool>{true});
}

// Starts the tests with a core application and no GUI, so the editor class must work without
// widgets. The include after it brings in the code generated for Q_OBJECT, which is needed because
// the class is declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_xAtoNStationEditor)
#include "tst_xAtoNStationEditor.moc"
