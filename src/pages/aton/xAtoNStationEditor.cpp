/*
 * Holds the editable view of one AtoN station and keeps it in step with the station's record in
 * the xData_AtoN store. Reading goes through updateDisp, which fills the view from record() and
 * then sets what may be edited. Writing goes from a user action into the view and through
 * handleViewChange into the record, after which the listeners are told. m_ShownView and
 * m_ShownRecord remember the last state shown, so only fields that differ from it count as edits.
 * m_Guard stops a fill or a notification from starting another write.
 */
#include "xAtoNStationEditor.h"

#include "xAtoNConfigPage.h"

#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "device/xData_AtoN.h"
#include "device/xZarnProductTable.h"
#include "nmea/xNmea0183_ex.h"

#include <QDebug>
#include <QRegularExpression>

#include <algorithm>

namespace {

using xAtoNText::indexOfData;

// Why a typed name is refused.
const char* const kNameChar = QT_TRANSLATE_NOOP("xqLanguist", "The name holds %1, which no station name carries (letters, digits, blanks and \" # % & ' ( ) + - . / : ; < = > ? @ [ ] _): Program sends nothing until it is corrected.");
// %1 is the length of the name, %2 the limit; nameRefusal fills them in that order.
const char* const kNameLength = QT_TRANSLATE_NOOP("xqLanguist", "The name holds %1 characters, a station name at most %2: Program sends nothing until it is corrected.");

constexpr int kEpfsSurveyed = 7;
constexpr int kTypeReferencePoint = 1;

// Reads an item's data by list position; a position outside the list, such as -1 for no selection,
// gives the fallback instead of reading past the array.
template <typename Items>
int dataAt(const Items& items, int index, int fallback = 0)
{
    return index >= 0 && index < int(items.size()) ? items[size_t(index)].data : fallback;
}

// The index that shows the device's code: its item's, or the list's
// "Device value N" item after the items when none has it.
template <typename Items>
int showCode(const Items& items, int code, std::optional<int>& held)
{
    // With five items and a code none of them has, the result is index 5 and `held` keeps the
    // code; codeAt turns index 5 back into it. A code that is found clears `held`, so no earlier
    // value lingers.
    const int index = indexOfData(items, code, -1);
    held = index < 0 ? std::optional<int>(code) : std::nullopt;
    return index < 0 ? int(items.size()) : index;
}

// The code the shown index stands for.
template <typename Items>
int codeAt(const Items& items, int index, const std::optional<int>& held)
{
    return held && index == int(items.size()) ? *held : dataAt(items, index);
}

// The channel version of showCode: an unlisted channel gets the index just past the list, which is
// what it - begin() yields when find reaches the end, and its number is kept in `held`.
int showChannel(uint16_t channel, std::optional<int>& held)
{
    const std::vector<uint16_t>& list = xAtoNStationEditor::channels();
    const auto it = std::find(list.begin(), list.end(), channel);
    held = it == list.end() ? std::optional<int>(channel) : std::nullopt;
    return int(it - list.begin());
}

// Reverses showChannel. An index that is neither in the list nor the held item gives channel 0.
uint16_t channelAt(int index, const std::optional<int>& held)
{
    const std::vector<uint16_t>& list = xAtoNStationEditor::channels();
    if (held && index == int(list.size()))
        return uint16_t(*held);
    return index >= 0 && index < int(list.size()) ? list[size_t(index)] : 0;
}

// A spin box's value for the device's number: the number, or the box's
// HeldStep when its range 0 to `high` cannot hold it.
int showNumber(int value, int high, std::optional<int>& held)
{
    // Both ends of the range count as inside, so 0 and `high` are shown as they are and clear
    // `held`.
    if (value >= 0 && value <= high) {
        held.reset();
        return value;
    }
    held = value;
    return xAtoNStationEditor::HeldStep;
}

// The number a spin box's value stands for.
int numberOf(int shown, const std::optional<int>& held)
{
    return shown == xAtoNStationEditor::HeldStep && held ? *held : shown;
}

// Number of entries a list shows: its items, plus one while a device value is held. choose uses it
// as the upper bound for an index.
int count(size_t items, const std::optional<int>& held)
{
    return int(items) + (held ? 1 : 0);
}

} // namespace

// Builds the list texts with a two-digit code in front, so code 5 starts with "(05) ". The data
// equals the position, which lets the rest of the editor use the type index as the code itself.
std::vector<xAtoNText::ShownItem> xAtoNStationEditor::typeOfAtoNItems()
{
    std::vector<xAtoNText::ShownItem> items;
    for (int i = 0; i < int(TypeOfAtoNNames.size()); ++i)
        items.push_back({QStringLiteral("(%1) ").arg(i, 2, 10, QLatin1Char('0'))
                             + xAtoNText::tr(TypeOfAtoNNames[size_t(i)]),
                         i});
    return items;
}

// Tries the codes 1001 to 1088 and 2001 to 2088 and keeps those with a non-zero frequency. The
// list is built once, on first use, and its ascending order defines the channel indices kept in
// the view.
const std::vector<uint16_t>& xAtoNStationEditor::channels()
{
    static const std::vector<uint16_t> list = [] {
        std::vector<uint16_t> out;
        for (uint16_t prefix = 1; prefix <= 2; ++prefix)
            for (uint16_t c = 1; c <= 88; ++c)
                if (xData_AtoN::Frequnecy_FromChannel(uint16_t(prefix * 1000 + c)) != 0)
                    out.push_back(uint16_t(prefix * 1000 + c));
        return out;
    }();
    return list;
}

QString xAtoNStationEditor::channelText(uint16_t channel)
{
    // The remainder is padded to three digits: 162025 kHz splits into 162 and 25 and must read
    // 162.025, not 162.25.
    const int32_t khz = xData_AtoN::Frequnecy_FromChannel(channel);
    return QStringLiteral("CH%1(%2.%3MHz)").arg(channel).arg(khz / 1000).arg(khz % 1000, 3, 10, QLatin1Char('0'));
}

std::vector<xAtoNText::ShownItem> xAtoNStationEditor::channelItems()
{
    std::vector<xAtoNText::ShownItem> items;
    for (uint16_t channel : channels())
        items.push_back({channelText(channel), channel});
    return items;
}

// Packs the four sides into decimal fields, three digits each for a and b and two each for c and
// d: 12, 8, 3, 4 become 120080304. Nothing is checked here, so a side wider than its field would
// spill into its neighbour; callers must pass values that fit.
uint64_t xAtoNStationEditor::packDimension(int a, int b, int c, int d)
{
    return uint64_t(a) * 10000000ULL + uint64_t(b) * 10000ULL + uint64_t(c) * 100ULL + uint64_t(d);
}

// Takes the fields off from the right: 120080304 gives d = 4, c = 3, b = 8 and a = 12. The leading
// field is capped at 999, since a number with more than ten digits would leave a larger quotient
// there.
std::array<int, 4> xAtoNStationEditor::unpackDimension(uint64_t v)
{
    const int d = int(v % 100);
    const int c = int((v / 100) % 100);
    const int b = int((v / 10000) % 1000);
    const int a = int(std::min<uint64_t>(v / 10000000, 999));
    return {a, b, c, d};
}

// The whole name must match, and the lower bound of 0 makes an empty name acceptable. The
// character set appears again in nameRefusal, and the two must stay the same for the reason given
// to match the refusal.
QString xAtoNStationEditor::namePattern()
{
    return QStringLiteral(R"(^[a-zA-Z0-9 "#%&'()+\-./:;<=>?@\[\]_]{0,%1}$)").arg(xAtoNStationData::MaxNameLength);
}

bool xAtoNStationEditor::isAcceptableName(const QString& name)
{
    static const QRegularExpression pattern(namePattern());
    return pattern.match(name).hasMatch();
}

QString xAtoNStationEditor::nameRefusal(const QString& name)
{
    if (isAcceptableName(name))
        return QString();
    // Looks for the first character outside the set. Only when each one passes can the length be
    // the reason, which is why the length text comes after the loop.
    static const QRegularExpression one(QStringLiteral(R"(^[a-zA-Z0-9 "#%&'()+\-./:;<=>?@\[\]_]$)"));
    for (const QChar c : name)
        if (!one.match(QString(c)).hasMatch()) {
            // A control character has no visible form, so it is named by its code: a tab appears
            // as 0x09.
            const QString shown = c.unicode() < 0x20 || c.unicode() == 0x7F
                                      ? QStringLiteral("0x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'))
                                      : QString(c);
            return xAtoNText::tr(kNameChar).arg(shown);
        }
    return xAtoNText::tr(kNameLength).arg(name.size()).arg(xAtoNStationData::MaxNameLength);
}

// Both rows start on message 21 with MMSI 0, one on index 0 and one on index 1. Their constructors
// have already written their defaults when the listeners are added, so those first writes do not
// reach handleViewChange. The callbacks hold `this`, which is sound because the rows are members
// and end with the editor.
xAtoNStationEditor::xAtoNStationEditor() : m_Row0(0, 21, 0), m_Row1(0, 21, 1)
{
    qDebug() << "qwAtoNStation";
    m_Row0.addDataChangedListener([this](bool) { handleViewChange(); });
    m_Row1.addDataChangedListener([this](bool) { handleViewChange(); });
    m_View.shape = 2;
    updateDisp();
}

void xAtoNStationEditor::addDataChangedListener(std::function<void(bool)> listener)
{
    m_Listeners.push_back(std::move(listener));
}

// Calls the listeners in the order they were added, on the caller's own stack, so a listener may
// call back into the editor before the change that caused it has finished.
void xAtoNStationEditor::notify(bool changed)
{
    for (const auto& listener : m_Listeners)
        listener(changed);
}

// Returns a copy, so callers can read it without holding the store's lock, but it does not follow
// later writes. A station the store does not have also gives a default record.
xAtoNStationData xAtoNStationEditor::record() const
{
    if (m_MMSI == 0)
        return xAtoNStationData(); // the store's scratch record, always the defaults
    return xData_AtoN::stationData(m_MMSI).value_or(xAtoNStationData());
}

int xAtoNStationEditor::stationType() const
{
    return typeOf(record());
}

int xAtoNStationEditor::typeOf(const xAtoNStationData& r)
{
    // The editor's controls follow the station's role (the unit's own
    // station has the transceiver and the off-position schedule), not the
    // station type its ACF carries, which goes back as it came.
    if (r.m_MMSI == 0)
        return r.m_StationType;
    return xAtoNConfigPage::typeInRole(r, r.m_MMSI == xData_AtoN::realStation().m_MMSI);
}

// Moves the editor to another station. m_MMSI changes first because stationType() reads the record
// under it. Row 1 follows only to a real station; for other types it keeps its old key, which is
// why isChanged and updatePreviousData leave it out there.
void xAtoNStationEditor::setMMSI(uint32_t mmsi)
{
    if (mmsi != m_MMSI) {
        m_MMSI = mmsi;
        // While the rows move to the new station, a row's own write must not
        // carry the view, still the previous station's, into the new record.
        m_Guard = true;
        m_Row0.updateDisp_AccessScheme(m_DeviceAtoNType);
        m_Row0.setMmsi(mmsi);
        if (stationType() == xAtoNStationData::Type_Real) {
            m_Row1.setMmsi(mmsi);
            m_View.row1Enabled = true;
            m_Row1.setEditEnabled(true);
            m_Row1.updateDisp_AccessScheme(m_DeviceAtoNType);
        } else {
            m_View.row1Enabled = false;
            m_Row1.setEditEnabled(false);
        }
        m_Guard = false;
    }
    // This runs after the guard is released and fills the view from the new station's record; the
    // state it leaves then becomes the baseline for later changes.
    updateDisp();
    updatePreviousData();
}

void xAtoNStationEditor::reset()
{
    m_View.mmsiText.clear();
    m_Row0.reset();
    m_Row1.reset();
    const xAtoNStationData r = record();
    if (r.m_MMSI != 0)
        return;
    // With no station record, the rows return to the message id and indices the constructor gave
    // them, and the view is filled with the default record.
    m_Row0.setMmsi(0);
    m_Row1.setMmsi(0);
    m_Row0.setMsgIdandIndex(21, 0);
    m_Row1.setMsgIdandIndex(21, 1);
    updateDispData(r);
    updatePreviousData();
    updateDisp();
}

void xAtoNStationEditor::updateDisp()
{
    const xAtoNStationData r = record();
    // A reply for the station shown after the user changed it (a late answer
    // of the read): what the user changed stays on top of it.
    const bool keepEdits = r.m_MMSI != 0 && r.m_MMSI == m_ShownRecord.m_MMSI && isChanged();
    // Both copies must be taken before the refill: updateDispData overwrites m_View and, through
    // updatePreviousData, m_ShownView as well. Afterwards nothing would tell the user's changes
    // from the reply's.
    const View edited = m_View;
    const View was = m_ShownView;
    updateEnabled(r);
    if (r.m_MMSI == 0) {
        m_View.mmsiText.clear();
    } else {
        m_View.mmsiText = QString::number(r.m_MMSI);
        m_View.editorEnabled = true;
    }
    const int type = typeOf(r);
    if (type == xAtoNStationData::Type_Real)
        m_View.row1Visible = true;
    else if (type == xAtoNStationData::Type_Virtual || type == xAtoNStationData::Type_Synthetic)
        m_View.row1Visible = false;
    // The order matters: updateEnabled sets the broad switches, updateDispData fills in the
    // values, and updateObjShow then narrows the switches by type and may force values on top of
    // those just loaded.
    updateDispData(r);
    updateObjShow(type);
    if (keepEdits)
        keepEdited(edited, was);
}

// Puts the user's changes back over a freshly filled view, field by field. If the user changed the
// power while the reply brings a new name, the name comes from the reply and the power from the
// user. Texts and enabled states outside these fields stay as the reply set them.
void xAtoNStationEditor::keepEdited(const View& edited, const View& was)
{
    View& v = m_View;
    const auto keep = [](auto& now, const auto& typed, const auto& shown) {
        if (typed != shown)
            now = typed;
    };
    keep(v.stationTypeIndex, edited.stationTypeIndex, was.stationTypeIndex);
    keep(v.name, edited.name, was.name);
    // An index and its held value move together: the index past the list means nothing without the
    // code that belongs to it.
    if (edited.typeOfAtoNIndex != was.typeOfAtoNIndex)
        v.typeOfAtoNIndex = edited.typeOfAtoNIndex, v.typeOfAtoNHeld = edited.typeOfAtoNHeld;
    // Latitude and longitude are one position, so a change to either keeps both and never mixes
    // the user's half with the reply's.
    if (edited.latitude != was.latitude || edited.longitude != was.longitude)
        v.latitude = edited.latitude, v.longitude = edited.longitude;
    if (edited.epfsIndex != was.epfsIndex)
        v.epfsIndex = edited.epfsIndex, v.epfsHeld = edited.epfsHeld;
    if (edited.accuracyIndex != was.accuracyIndex)
        v.accuracyIndex = edited.accuracyIndex, v.accuracyHeld = edited.accuracyHeld;
    if (edited.threshold != was.threshold)
        v.threshold = edited.threshold, v.thresholdHeld = edited.thresholdHeld;
    if (edited.behaviourIndex != was.behaviourIndex)
        v.behaviourIndex = edited.behaviourIndex, v.behaviourHeld = edited.behaviourHeld;
    if (edited.dimension != was.dimension)
        v.dimension = edited.dimension, v.dimensionHeld = edited.dimensionHeld;
    if (edited.powerIndex != was.powerIndex)
        v.powerIndex = edited.powerIndex, v.powerHeld = edited.powerHeld;
    if (edited.channelAIndex != was.channelAIndex)
        v.channelAIndex = edited.channelAIndex, v.channelAHeld = edited.channelAHeld;
    if (edited.channelBIndex != was.channelBIndex)
        v.channelBIndex = edited.channelBIndex, v.channelBHeld = edited.channelBHeld;
    if (edited.acknowledgementIndex != was.acknowledgementIndex)
        v.acknowledgementIndex = edited.acknowledgementIndex, v.acknowledgementHeld = edited.acknowledgementHeld;
    if (edited.operationModeIndex != was.operationModeIndex)
        v.operationModeIndex = edited.operationModeIndex, v.operationModeHeld = edited.operationModeHeld;
    handleViewChange(); // into the record, over the reply
}

// Switches the labels and the four controls as one set; updateObjShow runs later in updateDisp and
// can override the single controls by type.
void xAtoNStationEditor::setRealControlsEnabled(bool on)
{
    m_View.realLabelsEnabled = on;
    m_View.epfsEnabled = on;
    m_View.accuracyEnabled = on;
    m_View.thresholdEnabled = on;
    m_View.behaviourEnabled = on;
}

// Starts with the groups off and switches them on only when a session is connected and the record
// has an MMSI. Either early return therefore leaves the five groups disabled.
void xAtoNStationEditor::updateEnabled(const xAtoNStationData& r)
{
    View& v = m_View;
    v.stationGroup = v.positionGroup = v.dimensionGroup = v.transceiverGroup = v.scheduleGroup = false;
    v.realItemEnabled = true;
    v.stationTypeIndex = 0;
    v.stationTypeEnabled = false;
    if (!xZarnAppConfig::isSessionConnected())
        return;
    const bool real = typeOf(r) == xAtoNStationData::Type_Real;
    if (r.m_MMSI == 0) {
        setRealControlsEnabled(real);
        return;
    }
    v.dimensionGroup = v.stationGroup = v.scheduleGroup = v.positionGroup = true;
    // Only a real station gets the transceiver group; the flag was cleared above, so other types
    // keep it off.
    if (real)
        v.transceiverGroup = true;
    setRealControlsEnabled(real);
}

void xAtoNStationEditor::updateDispData(const xAtoNStationData& r)
{
    View& v = m_View;
    // From here to the release below, a write by a row cannot come back through handleViewChange
    // and store a half-filled view.
    m_Guard = true;
    const int type = typeOf(r);
    if (type == xAtoNStationData::Type_Virtual || type == xAtoNStationData::Type_Synthetic) {
        // The fallback is the present index, so a type the list lacks leaves the selection as it
        // was.
        v.stationTypeIndex = indexOfData(StationTypeItems, type, v.stationTypeIndex);
        v.realItemEnabled = false;
        v.stationTypeEnabled = true;
        v.stationTypeVisible = true;
    } else if (type == xAtoNStationData::Type_Real) {
        v.realItemEnabled = true;
        v.stationTypeIndex = 0;
        v.stationTypeEnabled = false;
    }
    // Every field as the device holds it: a value no item has as the
    // list's "Device value N" item, one beyond a box's range on its own step.
    v.epfsIndex = showCode(EpfsItems, r.m_TypeOfEPFS, v.epfsHeld);
    // The names have no data of their own: the position is the code, so a comparison with the
    // table size replaces the lookup that showCode does.
    if (r.m_TypeOfAtoN < TypeOfAtoNNames.size()) {
        v.typeOfAtoNIndex = int(r.m_TypeOfAtoN);
        v.typeOfAtoNHeld.reset();
    } else {
        v.typeOfAtoNIndex = int(TypeOfAtoNNames.size());
        v.typeOfAtoNHeld = int(r.m_TypeOfAtoN);
    }
    const std::array<int, 4> digits = unpackDimension(r.m_Dimension);
    // The first two sides are limited by MaxAB, the last two by MaxCD. Each side has its own held
    // value, so one oversized side does not affect the other three.
    for (size_t i = 0; i < 4; ++i)
        v.dimension[i] = showNumber(digits[i], i < 2 ? MaxAB : MaxCD, v.dimensionHeld[i]);
    v.powerIndex = showCode(PowerItems, r.m_PowerLevel, v.powerHeld);
    v.acknowledgementIndex = showCode(AcknowledgementItems, r.m_Acknowledgement, v.acknowledgementHeld);
    const int behaviour = showCode(BehaviourItems, r.m_OffPositionBehaviour, v.behaviourHeld);
    if (behaviour != v.behaviourIndex) {
        v.behaviourIndex = behaviour;
        applyBehaviourRule(); // the list's own handler runs even while the view is filled
    }
    v.operationModeIndex = showCode(OperationModeItems, r.m_SyncLostBehaviour, v.operationModeHeld);
    v.threshold = showNumber(r.m_OffPositionThreshold, xAtoNStationData::MaxOffPositionThreshold, v.thresholdHeld);
    // What the device holds: an escape shows as the character it stands for.
    v.name = QString::fromStdString(xNmea0183_ex::decodeEscapes(r.m_Name));
    v.latitude = r.m_Latitude;
    v.longitude = r.m_Longitude;
    v.accuracyIndex = showCode(AccuracyItems, r.m_PositionAccuracy, v.accuracyHeld);
    v.channelAIndex = showChannel(r.m_TxChannelA, v.channelAHeld);
    v.channelBIndex = showChannel(r.m_TxChannelB, v.channelBHeld);
    applyDimensionRule(false); // B, C, D as the device holds them
    m_Guard = false;
    // What was just loaded becomes the baseline, and for that reason the listeners are told false:
    // nothing differs from the record yet.
    updatePreviousData();
    notify(false);
}

// Sets what may be edited for the station type. When the user has just chosen the type, it also
// forces the values that go with it, and each forced value is written at once through
// handleViewChange. An unknown type leaves the switches as updateEnabled set them.
void xAtoNStationEditor::updateObjShow(int type)
{
    View& v = m_View;
    const auto forceTypeOfAtoN = [&](int index) {
        if (v.typeOfAtoNIndex == index)
            return;
        v.typeOfAtoNIndex = index;
        // The new type may change the shape and the sides B, C and D, so the rule runs before the
        // write and both reach the record together.
        applyDimensionRule(true);
        handleViewChange();
    };
    const auto forceSurveyed = [&] {
        const int index = indexOfData(EpfsItems, kEpfsSurveyed, v.epfsIndex);
        if (v.epfsIndex == index)
            return;
        v.epfsIndex = index;
        handleViewChange();
    };
    switch (type) {
    case xAtoNStationData::Type_Virtual:
        v.powerEnabled = v.thresholdEnabled = v.typeOfAtoNEnabled = false;
        // m_TypeChosen is true only while selectStationType runs updateDisp. Without this test,
        // merely showing a virtual station would rewrite its type of AtoN and its EPFS.
        if (m_TypeChosen) { // a station shown as the device holds it keeps its values
            forceTypeOfAtoN(kTypeReferencePoint);
            forceSurveyed();
        }
        v.epfsEnabled = false;
        v.dimensionGroup = false;
        v.acknowledgementEnabled = v.accuracyEnabled = v.behaviourEnabled = v.operationModeEnabled = false;
        break;
    case xAtoNStationData::Type_Synthetic:
        v.powerEnabled = false;
        // Only where the groups are enabled at all: without a connection
        // every group stays disabled.
        v.dimensionGroup = v.stationGroup;
        v.thresholdEnabled = v.acknowledgementEnabled = false;
        v.typeOfAtoNEnabled = true;
        v.epfsEnabled = false;
        if (m_TypeChosen)
            forceSurveyed();
        v.accuracyEnabled = v.behaviourEnabled = v.operationModeEnabled = false;
        break;
    case xAtoNStationData::Type_Real:
        v.powerEnabled = v.thresholdEnabled = v.acknowledgementEnabled = v.accuracyEnabled = true;
        v.behaviourEnabled = v.operationModeEnabled = v.typeOfAtoNEnabled = true;
        break;
    default: break;
    }
}

// Sets the dimension drawing by type: a floating type gets shape 2 and locks B, C and D, any other
// gets shape 1 and frees them. copyA is true when the type has just changed and A must be copied
// to the locked sides, and false when a record is loaded.
void xAtoNStationEditor::applyDimensionRule(bool copyA)
{
    View& v = m_View;
    if (isFloatingType(v.typeOfAtoNIndex)) {
        v.shape = 2;
        v.bcdEnabled = false;
        if (copyA)
            applyFloatingRule();
    } else {
        v.shape = 1;
        v.bcdEnabled = true;
    }
}

// Makes the other sides follow A for a floating type. C and D have the smaller limit: an A above
// MaxCD goes unchanged into B, while C and D stop at MaxCD.
void xAtoNStationEditor::applyFloatingRule()
{
    // A shown as the device's value beyond its box copies nothing.
    if (isFloatingType(m_View.typeOfAtoNIndex) && m_View.dimension[0] != HeldStep) {
        const int a = m_View.dimension[0];
        m_View.dimension[1] = a;
        m_View.dimension[2] = std::min(a, MaxCD);
        m_View.dimension[3] = std::min(a, MaxCD);
    }
}

// The first behaviour in the list disables the second schedule row, any other enables it. A held
// device value sits past the end of the list, so it counts as one of the others.
void xAtoNStationEditor::applyBehaviourRule()
{
    const bool on = m_View.behaviourIndex != 0;
    m_View.row1Enabled = on;
    m_Row1.setEditEnabled(on);
}

// Reduces a view to the values that count as a change. The two channel indices share one number,
// so A at 3 and B at 12 give 3012; the list has at most 176 channels, so B stays below 1000. The
// last pair is told apart only while the operation mode index stays below 10.
xAtoNStationEditor::Shown xAtoNStationEditor::shownOf(const View& v)
{
    return Shown{{v.stationTypeIndex, v.typeOfAtoNIndex, v.epfsIndex, v.accuracyIndex, v.threshold, v.behaviourIndex,
                  v.dimension[0], v.dimension[1], v.dimension[2], v.dimension[3], v.powerIndex,
                  v.channelAIndex * 1000 + v.channelBIndex, v.acknowledgementIndex * 10 + v.operationModeIndex},
                 {v.latitude, v.longitude},
                 v.name};
}

// Takes the present state as unchanged. The three members belong together: m_Previous answers
// isChanged, while m_ShownView and m_ShownRecord let handleViewChange decide field by field.
// Setting one without the others would make the two disagree.
void xAtoNStationEditor::updatePreviousData()
{
    m_Previous = shown();
    m_ShownView = m_View;
    m_ShownRecord = record();
    m_Row0.updatePreviousData();
    if (stationType() == xAtoNStationData::Type_Real)
        m_Row1.updatePreviousData();
}

// A snapshot by value of the view, the record and both rows, to be given back to wentOut; changes
// made in between do not alter it.
xAtoNStationEditor::Sent xAtoNStationEditor::sent() const
{
    return {m_MMSI, m_View, record(), m_Row0.sent(), m_Row1.sent()};
}

void xAtoNStationEditor::wentOut(const Sent& sent)
{
    // The editor may have moved to another station since the snapshot was taken, and its baseline
    // must not be replaced by the old station's.
    if (sent.mmsi == 0 || sent.mmsi != m_MMSI)
        return;
    // The baseline becomes what was sent, not what is shown now. If the user typed a new name
    // after the snapshot, the name still differs from the baseline and isChanged stays true.
    m_Previous = shownOf(sent.view);
    m_ShownView = sent.view;
    m_ShownRecord = sent.record;
    m_Row0.wentOut(sent.row0);
    m_Row1.wentOut(sent.row1);
    notify(isChanged());
}

// Finds which sentences differ from what was last shown or sent. Both sides are built with the
// same status letter, so only the station's data can make them differ. It compares records, not
// views: a refused name that is still in the field makes isChanged true but marks no line here.
xAtoNStationEditor::EditedLines xAtoNStationEditor::editedLines() const
{
    EditedLines e;
    const xAtoNStationData now = record();
    if (m_MMSI == 0 || now.m_MMSI != m_ShownRecord.m_MMSI)
        return e;
    e.acf = now.get_ACF('C') != m_ShownRecord.get_ACF('C');
    e.acg = now.get_ACG('C') != m_ShownRecord.get_ACG('C');
    e.cbr0 = m_Row0.isChanged();
    // Row 1 belongs to this station only when it is real; otherwise it may still be on an earlier
    // key.
    e.cbr1 = stationType() == xAtoNStationData::Type_Real && m_Row1.isChanged();
    return e;
}

bool xAtoNStationEditor::isChanged() const
{
    return !(shown() == m_Previous) || m_Row0.isChanged()
           || (stationType() == xAtoNStationData::Type_Real && m_Row1.isChanged());
}

// Deletes nothing itself: it returns the MMSI the caller is to delete, or nothing when the shown
// station has no record.
std::optional<uint32_t> xAtoNStationEditor::deleteStation() const
{
    const uint32_t mmsi = record().m_MMSI;
    return mmsi == 0 ? std::nullopt : std::optional<uint32_t>(mmsi);
}

bool xAtoNStationEditor::handleMsg(int msg, const QVariant&)
{
    const xZarnProductTable::Row* product = xZarnProductTable::current();
    // Any other message, or a product without an AtoN type, leaves the type and the rows alone.
    // The stored type is used again when setMMSI moves the rows.
    if (msg != xMsg::Update_DeviceInfo || !product || !product->atonType)
        return false;
    m_DeviceAtoNType = product->atonType();
    m_Row0.updateDisp_AccessScheme(m_DeviceAtoNType);
    m_Row1.updateDisp_AccessScheme(m_DeviceAtoNType);
    return true;
}

bool xAtoNStationEditor::handleViewChange()
{
    // The guard is set while the view is being filled, while the rows move, and while this method
    // is still running.
    if (m_Guard)
        return false;
    m_Guard = true;
    {
        // The pointer from getStationData leads into the store, so it is used only inside this
        // block. The lock ends with the block, before the listeners are called.
        xData_AtoN::Lock lock;
        xAtoNStationData* r = xData_AtoN::getStationData(m_MMSI);
        // A record another station's (the editor moved on) has nothing shown to keep.
        if (r && m_ShownRecord.m_MMSI != r->m_MMSI)
            m_ShownRecord = *r;
        // Without a record nothing is stored, yet the listeners are still told and the result is
        // true; false means only that the guard was set.
        if (r) {
            const View& v = m_View;
            const View& was = m_ShownView;
            const xAtoNStationData& held = m_ShownRecord;
            // The type the user chose; one shown for the station's role (a
            // station whose ACF says real shown as virtual) stays as reported.
            const int type = dataAt(StationTypeItems, v.stationTypeIndex, -1);
            if (v.stationTypeIndex != was.stationTypeIndex
                && (type == xAtoNStationData::Type_Virtual || type == xAtoNStationData::Type_Synthetic))
                r->m_StationType = type;
            // Each field as the user set it, or as the record held it when shown.
            r->m_TypeOfEPFS = v.epfsIndex != was.epfsIndex ? uint8_t(codeAt(EpfsItems, v.epfsIndex, v.epfsHeld))
                                                           : held.m_TypeOfEPFS;
            const bool moved = v.latitude != was.latitude || v.longitude != was.longitude;
            r->m_Latitude = moved ? v.latitude : held.m_Latitude;
            r->m_Longitude = moved ? v.longitude : held.m_Longitude;
            r->m_PositionAccuracy = v.accuracyIndex != was.accuracyIndex
                                        ? uint8_t(codeAt(AccuracyItems, v.accuracyIndex, v.accuracyHeld))
                                        : held.m_PositionAccuracy;
            // A channel the user picked is the station's for both directions.
            if (v.channelAIndex != was.channelAIndex)
                r->m_RxChannelA = r->m_TxChannelA = channelAt(v.channelAIndex, v.channelAHeld);
            else
                r->m_RxChannelA = held.m_RxChannelA, r->m_TxChannelA = held.m_TxChannelA;
            // The else branch restores receive and transmit separately, because the device may
            // have reported different channels for the two.
            if (v.channelBIndex != was.channelBIndex)
                r->m_RxChannelB = r->m_TxChannelB = channelAt(v.channelBIndex, v.channelBHeld);
            else
                r->m_RxChannelB = held.m_RxChannelB, r->m_TxChannelB = held.m_TxChannelB;
            r->m_PowerLevel = v.powerIndex != was.powerIndex ? uint8_t(codeAt(PowerItems, v.powerIndex, v.powerHeld))
                                                             : held.m_PowerLevel;
            // The names carry no data, so codeAt cannot serve here: the index is the code, except
            // for the item past the end, which stands for the held one. A negative index counts as
            // 0.
            const int typeOfAtoN = v.typeOfAtoNHeld && v.typeOfAtoNIndex == int(TypeOfAtoNNames.size())
                                       ? *v.typeOfAtoNHeld
                                       : std::max(v.typeOfAtoNIndex, 0);
            r->m_TypeOfAtoN = v.typeOfAtoNIndex != was.typeOfAtoNIndex ? uint8_t(typeOfAtoN) : held.m_TypeOfAtoN;
            r->m_OffPositionThreshold = v.threshold != was.threshold ? uint16_t(numberOf(v.threshold, v.thresholdHeld))
                                                                     : held.m_OffPositionThreshold;
            r->m_Acknowledgement = v.acknowledgementIndex != was.acknowledgementIndex
                                       ? uint8_t(codeAt(AcknowledgementItems, v.acknowledgementIndex,
                                                        v.acknowledgementHeld))
                                       : held.m_Acknowledgement;
            r->m_OffPositionBehaviour = v.behaviourIndex != was.behaviourIndex
                                            ? uint8_t(codeAt(BehaviourItems, v.behaviourIndex, v.behaviourHeld))
                                            : held.m_OffPositionBehaviour;
            r->m_SyncLostBehaviour = v.operationModeIndex != was.operationModeIndex
                                         ? uint8_t(codeAt(OperationModeItems, v.operationModeIndex,
                                                          v.operationModeHeld))
                                         : held.m_SyncLostBehaviour;
            // The view holds the decoded text, so an untouched name must come from the held record
            // to keep the form it was reported in.
            if (v.name == was.name)
                r->m_Name = held.m_Name; // as the device reported it (escapes kept)
            else if (isAcceptableName(v.name))
                r->setName(v.name.toStdString());
            // else: a name refused stays in the field only; the record keeps its last
            r->m_Dimension = v.dimension != was.dimension
                                 ? packDimension(numberOf(v.dimension[0], v.dimensionHeld[0]),
                                                 numberOf(v.dimension[1], v.dimensionHeld[1]),
                                                 numberOf(v.dimension[2], v.dimensionHeld[2]),
                                                 numberOf(v.dimension[3], v.dimensionHeld[3]))
                                 : held.m_Dimension;
        }
    }
    // The guard is still set here, so a listener that calls a setter changes the view but starts
    // no second write.
    notify(isChanged());
    m_Guard = false;
    return true;
}

// --- what the user does ------------------------------------------------------

bool xAtoNStationEditor::choose(int& current, int index, int count)
{
    // The true result means that the selection really moved, so callers write and notify only
    // then. Choosing the present item again has no effect.
    if (index == current || index < 0 || index >= count)
        return false;
    current = index;
    return true;
}

bool xAtoNStationEditor::choose(int& current, int index, int items, const std::optional<int>& held)
{
    // Allows the item for a held device value too: with four items, index 4 is accepted while a
    // value is held and refused otherwise. The leading :: names the count function above.
    return choose(current, index, ::count(size_t(items), held));
}

void xAtoNStationEditor::selectStationType(int index)
{
    if (!choose(m_View.stationTypeIndex, index, int(StationTypeItems.size())))
        return;
    // Any item other than synthetic is stored as virtual, so the real type is not written from
    // here.
    const int type = StationTypeItems[size_t(index)].data == xAtoNStationData::Type_Synthetic
                         ? xAtoNStationData::Type_Synthetic
                         : xAtoNStationData::Type_Virtual;
    {
        // The record gets the type before updateDisp, which reads the type back from the record to
        // fill the view and choose the forced values.
        xData_AtoN::Lock lock;
        if (xAtoNStationData* r = xData_AtoN::getStationData(m_MMSI))
            r->m_StationType = type;
    }
    m_TypeChosen = true;
    updateDisp();
    m_TypeChosen = false;
    // Runs after the flag is cleared and stores the view as updateDisp left it, forced values
    // included.
    handleViewChange();
}

bool xAtoNStationEditor::setName(const QString& name)
{
    // Only a-z are raised: any other letter stays as typed, to be refused.
    QString upper = name;
    for (QChar& c : upper)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    // The field takes the text even when it is not acceptable, so the user can correct it;
    // handleViewChange keeps such a name out of the record. The result tells the caller whether
    // the name is acceptable.
    if (upper != m_View.name) {
        m_View.name = upper;
        handleViewChange();
    }
    return isAcceptableName(upper);
}

void xAtoNStationEditor::selectTypeOfAtoN(int index)
{
    if (!choose(m_View.typeOfAtoNIndex, index, int(TypeOfAtoNNames.size()), m_View.typeOfAtoNHeld))
        return;
    // A newly chosen floating type copies A to the other sides first, so one write stores the type
    // and the dimension.
    applyDimensionRule(true);
    handleViewChange();
}

// Does not compare with the present position: handleViewChange runs even when the same position is
// set again. Both values are set before that call, so no half-moved position is written.
void xAtoNStationEditor::setPosition(int32_t latitude, int32_t longitude)
{
    m_View.latitude = latitude;
    m_View.longitude = longitude;
    handleViewChange();
}

void xAtoNStationEditor::selectEpfs(int index)
{
    if (choose(m_View.epfsIndex, index, int(EpfsItems.size()), m_View.epfsHeld))
        handleViewChange();
}

void xAtoNStationEditor::selectAccuracy(int index)
{
    if (choose(m_View.accuracyIndex, index, int(AccuracyItems.size()), m_View.accuracyHeld))
        handleViewChange();
}

// HeldStep is accepted only while a device value is held; without one it is clamped like any other
// number, and a negative entry becomes 0.
void xAtoNStationEditor::setThreshold(int metres)
{
    // The box's own step back to the device's value, or a value within the editor's limits.
    const int value = metres == HeldStep && m_View.thresholdHeld
                          ? HeldStep
                          : std::clamp<int>(metres, 0, xAtoNStationData::MaxOffPositionThreshold);
    if (value == m_View.threshold)
        return;
    m_View.threshold = value;
    handleViewChange();
}

void xAtoNStationEditor::selectBehaviour(int index)
{
    if (!choose(m_View.behaviourIndex, index, int(BehaviourItems.size()), m_View.behaviourHeld))
        return;
    // The second row is switched before the write, so listeners already find it in the state that
    // goes with the new behaviour.
    applyBehaviourRule();
    handleViewChange();
}

// `which` runs from 0 for A to 3 for D, and other values are ignored. A value beyond the side's
// limit is clamped, so a B above MaxAB becomes MaxAB.
void xAtoNStationEditor::setDimension(int which, int value)
{
    if (which < 0 || which > 3)
        return;
    const int shown = value == HeldStep && m_View.dimensionHeld[size_t(which)]
                          ? HeldStep
                          : std::clamp(value, 0, which < 2 ? MaxAB : MaxCD);
    if (shown == m_View.dimension[size_t(which)])
        return;
    m_View.dimension[size_t(which)] = shown;
    // Only A leads the others, so a change to B, C or D copies nothing. The copy comes before the
    // write, and the record gets the four sides at once.
    if (which == 0)
        applyFloatingRule();
    handleViewChange();
}

void xAtoNStationEditor::selectPower(int index)
{
    if (choose(m_View.powerIndex, index, int(PowerItems.size()), m_View.powerHeld))
        handleViewChange();
}

void xAtoNStationEditor::selectChannel(int ch, int index)
{
    // Any ch other than 0 binds to channel B here; the test below lets only 0 and 1 through, so a
    // wrong number changes nothing.
    int& current = ch == 0 ? m_View.channelAIndex : m_View.channelBIndex;
    const std::optional<int>& held = ch == 0 ? m_View.channelAHeld : m_View.channelBHeld;
    if ((ch == 0 || ch == 1) && choose(current, index, int(channels().size()), held))
        handleViewChange();
}

void xAtoNStationEditor::selectAcknowledgement(int index)
{
    if (choose(m_View.acknowledgementIndex, index, int(AcknowledgementItems.size()), m_View.acknowledgementHeld))
        handleViewChange();
}

// The selected mode ends up in the record's m_SyncLostBehaviour, which updateDispData also reads
// to show this list.
void xAtoNStationEditor::selectOperationMode(int index)
{
    if (choose(m_View.operationModeIndex, index, int(OperationModeItems.size()), m_View.operationModeHeld))
        handleViewChange();
}
