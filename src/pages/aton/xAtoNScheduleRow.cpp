/*
 * Holds the state of one AtoN message schedule row and carries it between the view and the store.
 * Replies and a change of station come in through updateDisp, which rebuilds the view from the
 * stored schedule and lays unsent edits back over it. User edits change the view first and then go
 * through handleViewChange, which writes them to the store and notifies the listeners. Two
 * baselines serve different questions: m_Stored tells which fields the user edited since the store
 * was read, m_Previous tells whether the row counts as changed. The signal lock keeps a view that
 * is half rebuilt from being written back.
 */
#include "xAtoNScheduleRow.h"

#include "core/xMsg.h"
#include "device/xData_AtoN.h"

#include <QDebug>

#include <algorithm>

namespace {

constexpr uint32_t kMaxMmsi = 999999999;
constexpr int kMaxMsgId = 27;
constexpr int kMaxIndex = 7;
constexpr int kFatdmaMaxStartSlot = xAtoNMsgSchedule::MaxStartSlot;

// What the user sets differs (not what the row enables or labels).
bool userChanged(const xAtoNScheduleRow::View& a, const xAtoNScheduleRow::View& b)
{
    if (a.scheme != b.scheme)
        return true;
    for (size_t ch = 0; ch < 2; ++ch) {
        const xAtoNScheduleRow::Channel& x = a.channel[ch];
        const xAtoNScheduleRow::Channel& y = b.channel[ch];
        if (x.ticked != y.ticked || x.hour != y.hour || x.minute != y.minute || x.startSlot != y.startSlot
            || x.intervalIndex != y.intervalIndex || x.keptInterval != y.keptInterval)
            return true;
    }
    return false;
}

bool validChannel(int ch)
{
    return ch == 0 || ch == 1;
}

} // namespace

// Walks Intervals in the same order and with the same filter as intervalSlots, so an item's
// position in this list is also the index of its slot count. Changing the order or filter in one
// of them alone would make intervalIndex pick the wrong count.
std::vector<xAtoNText::ShownItem> xAtoNScheduleRow::intervalItems(int scheme)
{
    std::vector<xAtoNText::ShownItem> items;
    for (const Interval& i : Intervals)
        if (scheme == ACCESS_SCHEME_FATDMA || !i.fatdmaOnly)
            items.push_back({QString::fromLatin1(i.format).arg(xAtoNText::tr(i.unit)), int(i.slotCount)});
    return items;
}

const std::vector<int32_t>& xAtoNScheduleRow::intervalSlots(int scheme)
{
    // Built once: every AID reply of a burst looks the intervals up again.
    static const auto slotsOf = [](bool fatdma) {
        std::vector<int32_t> out;
        for (const Interval& i : Intervals)
            if (fatdma || !i.fatdmaOnly)
                out.push_back(i.slotCount);
        return out;
    };
    static const std::vector<int32_t> fatdma = slotsOf(true), other = slotsOf(false);
    return scheme == ACCESS_SCHEME_FATDMA ? fatdma : other;
}

QString xAtoNScheduleRow::scheduleName(int msgId, int index)
{
    return QString::fromStdString(xAtoNMsgSchedule::getMsgScheduleName(msgId, index));
}

QString xAtoNScheduleRow::description(int msgId, int index)
{
    return QString::fromStdString(xAtoNMsgSchedule::getMsgDescription(msgId, index));
}

// An interval the list does not offer is written back as it came; the listed count at
// intervalIndex is used only when no such value is kept.
int32_t xAtoNScheduleRow::View::writtenInterval(int ch) const
{
    return channel[size_t(ch)].keptInterval.value_or(interval(ch));
}

int32_t xAtoNScheduleRow::View::interval(int ch) const
{
    const std::vector<int32_t>& counts = intervalSlots(scheme);
    const int i = channel[size_t(ch)].intervalIndex;
    // An index outside the scheme's list gives 0 instead of reading past its end.
    return i >= 0 && i < int(counts.size()) ? counts[size_t(i)] : 0;
}

xAtoNScheduleRow::xAtoNScheduleRow(uint32_t mmsi, uint8_t msgId, uint8_t msgIdIndex)
    : m_MMSI(mmsi), m_MsgId(msgId), m_MsgIdIndex(msgIdIndex),
      m_ObjectName(QStringLiteral("qwAtoNMsgSchedule_%1_%2").arg(msgId).arg(msgIdIndex))
{
    qDebug().noquote() << m_ObjectName;
    m_View.msgIdText = QString::number(msgId);
    m_View.nameText = scheduleName(msgId, msgIdIndex);
    // The lock is held from the start; the controls take their first state.
    handleAccessSchemeChange();
    enableChannel(0, false);
    enableChannel(1, false);
    unlockSignal();
    // Unlocked now: the default view goes into the store.
    m_View.scheme = ACCESS_SCHEME_FATDMA;
    // Fits the slot ranges and values to FATDMA before handleViewChange stores the view.
    // updateDisp then reads the schedule back, which also sets the m_Stored baseline.
    handleAccessSchemeChange();
    handleViewChange();
    updateDisp();
}

void xAtoNScheduleRow::addDataChangedListener(std::function<void(bool)> listener)
{
    m_Listeners.push_back(std::move(listener));
}

void xAtoNScheduleRow::notify()
{
    // Taken once before the loop, so each listener hears the same answer.
    const bool changed = isChanged();
    for (const auto& listener : m_Listeners)
        listener(changed);
}

bool xAtoNScheduleRow::isStorable() const
{
    return m_MMSI <= kMaxMmsi && m_MsgId <= kMaxMsgId && m_MsgIdIndex <= kMaxIndex;
}

std::optional<xAtoNMsgSchedule> xAtoNScheduleRow::storedSchedule() const
{
    if (!isStorable())
        return std::nullopt;
    // The cast keeps the value because isStorable has already limited the MMSI to 999999999, which
    // fits an int32_t.
    return xData_AtoN::getSchedule(m_MsgId, m_MsgIdIndex, int32_t(m_MMSI));
}

// Sets only the key; the times, slots and intervals stay as xAtoNMsgSchedule initialises them.
xAtoNMsgSchedule xAtoNScheduleRow::defaultSchedule() const
{
    xAtoNMsgSchedule s;
    s.m_MMSI = m_MMSI;
    s.m_MsgId = int8_t(m_MsgId);
    s.m_MsgIdIndex = m_MsgIdIndex;
    return s;
}

void xAtoNScheduleRow::setSlotValue(int ch, int value)
{
    Channel& c = m_View.channel[size_t(ch)];
    c.startSlot = std::clamp(value, c.startSlotMin, c.startSlotMax);
}

void xAtoNScheduleRow::setSlotRange(int ch, int min, int max)
{
    Channel& c = m_View.channel[size_t(ch)];
    c.startSlotMin = min;
    c.startSlotMax = max;
    // Setting the present value again clamps it to the new limits, so startSlot never stays
    // outside a range that has shrunk.
    setSlotValue(ch, c.startSlot);
}

// Brings both channels in line with m_View.scheme, which the caller sets first. An interval index
// means nothing in another scheme's list, so it returns to 0 and a kept interval is dropped. Start
// slots restart too: under FATDMA a ticked channel gets 0, under RATDMA or CSTDMA it gets
// RatdmaStartSlot, and an unticked one gets -1.
void xAtoNScheduleRow::handleAccessSchemeChange()
{
    lockSignal();
    for (Channel& c : m_View.channel) {
        c.intervalIndex = 0; // a rebuilt list selects its first item
        c.keptInterval.reset();
    }
    unlockSignal();
    for (int ch = 0; ch < 2; ++ch) {
        Channel& c = m_View.channel[size_t(ch)];
        if (m_View.scheme == ACCESS_SCHEME_FATDMA) {
            // The range comes before the value, since setSlotValue clamps to the limits in force
            // at that moment.
            setSlotRange(ch, -1, kFatdmaMaxStartSlot);
            setSlotValue(ch, 0);
            if (c.ticked)
                c.startSlotEnabled = true;
            else
                setSlotValue(ch, -1);
        } else if (m_View.scheme == ACCESS_SCHEME_RATDMA || m_View.scheme == ACCESS_SCHEME_CSTDMA) {
            setSlotRange(ch, -1, RatdmaStartSlot);
            c.startSlotEnabled = false;
            setSlotValue(ch, c.ticked ? RatdmaStartSlot : -1);
        }
    }
}

// Sets the start slot and what can be edited, but not `ticked`, which the callers set themselves.
// Switching on overwrites the start slot, so a particular slot has to be set after this call.
void xAtoNScheduleRow::enableChannel(int ch, bool on)
{
    if (!validChannel(ch))
        return;
    Channel& c = m_View.channel[size_t(ch)];
    c.enabled = on;
    const bool known = m_View.scheme == ACCESS_SCHEME_FATDMA || m_View.scheme == ACCESS_SCHEME_RATDMA;
    if (on) {
        if (m_View.scheme == ACCESS_SCHEME_FATDMA) {
            c.startSlotEnabled = true;
            setSlotValue(ch, 0);
        } else if (m_View.scheme == ACCESS_SCHEME_RATDMA) {
            c.startSlotEnabled = false;
            setSlotValue(ch, RatdmaStartSlot);
        }
    } else {
        setSlotValue(ch, -1);
        if (known)
            c.startSlotEnabled = false;
    }
}

// Selects the first listed count that is not below the interval and keeps the exact value when it
// is not listed. With counts 100 and 200, for example, 150 selects 200 but 150 is still what gets
// written.
void xAtoNScheduleRow::setSlotIntervalIdx(int ch, int32_t interval)
{
    Channel& c = m_View.channel[size_t(ch)];
    const std::vector<int32_t>& counts = intervalSlots(m_View.scheme);
    const bool listed = std::find(counts.begin(), counts.end(), interval) != counts.end();
    c.keptInterval = listed ? std::nullopt : std::optional<int32_t>(interval);
    for (size_t i = 0; i < counts.size(); ++i) {
        // Compared unsigned, so a negative interval counts as a very large one. When no count is
        // large enough, intervalIndex stays as it was, which is 0 when updateDisp calls.
        if (uint32_t(counts[i]) >= uint32_t(interval)) {
            c.intervalIndex = int(i);
            return;
        }
    }
}

// Returns false and leaves the view alone when the key cannot be stored or the store has no
// schedule for it.
bool xAtoNScheduleRow::updateDisp()
{
    const std::optional<xAtoNMsgSchedule> s = storedSchedule();
    if (!s)
        return false;
    const bool sameKey = m_Stored.mmsi == m_MMSI && m_Stored.msgId == m_MsgId && m_Stored.index == m_MsgIdIndex;
    // Edits are carried over only while the row still stands for the same station, message and
    // index. After a change of key the differences belong to another schedule.
    const bool keepEdits = sameKey && m_MMSI != 0 && userChanged(m_View, m_Stored.view);
    const View edited = m_View;
    const View was = m_Stored.view;
    lockSignal();
    m_View.msgIdText = QString::number(s->m_MsgId);
    m_View.nameText = QString::fromStdString(s->getMsgScheduleName());
    m_View.scheme = s->m_AccessScheme & 1;
    // Must follow the scheme and precede the channels: it sets the slot ranges and clears the
    // intervals, and setSlotIntervalIdx searches the list of the scheme now in the view.
    handleAccessSchemeChange();
    for (int ch = 0; ch < 2; ++ch) {
        Channel& c = m_View.channel[size_t(ch)];
        c.hour = s->m_StartHour[size_t(ch)];
        c.minute = s->m_StartMinute[size_t(ch)];
        setSlotIntervalIdx(ch, s->m_SlotInterval[size_t(ch)]);
        const int slot = s->m_StartSlot[size_t(ch)];
        const bool scheduled = slot != xAtoNMsgSchedule::NoStartSlot;
        enableChannel(ch, scheduled);
        // After enableChannel, which has just put a default there. A stored slot of 100 under
        // FATDMA would otherwise show as 0.
        setSlotValue(ch, slot);
        c.ticked = scheduled;
    }
    unlockSignal();
    // Taken before the edits are laid over the view, so m_Stored holds what the store gave and the
    // edits still stand out against it.
    m_Stored = {m_MMSI, m_MsgId, m_MsgIdIndex, m_View};
    if (keepEdits)
        keepEdited(edited, was);
    return true;
}

// Merges three views: `was` is the former baseline, `edited` the user's view and m_View the fresh
// one. Only fields the user changed from `was` are taken over. If the user changed just the
// interval and a reply brings a new hour, the row ends with the new hour and the user's interval.
void xAtoNScheduleRow::keepEdited(const View& edited, const View& was)
{
    if (edited.scheme != m_View.scheme) {
        // Another access scheme on one side: the channels stand for other
        // lists, so the row goes as the user left it.
        const bool schemeEnabled = m_View.schemeEnabled;
        m_View = edited;
        m_View.schemeEnabled = schemeEnabled;
    } else {
        for (size_t ch = 0; ch < 2; ++ch) {
            const Channel& e = edited.channel[ch];
            const Channel& w = was.channel[ch];
            Channel& c = m_View.channel[ch];
            // Handled before the start slot, because enableChannel replaces the slot and would
            // wipe out an edited one.
            if (e.ticked != w.ticked) {
                c.ticked = e.ticked;
                lockSignal();
                enableChannel(int(ch), e.ticked);
                unlockSignal();
            }
            if (e.hour != w.hour || e.minute != w.minute)
                c.hour = e.hour, c.minute = e.minute;
            if (e.startSlot != w.startSlot)
                setSlotValue(int(ch), e.startSlot);
            if (e.intervalIndex != w.intervalIndex || e.keptInterval != w.keptInterval)
                c.intervalIndex = e.intervalIndex, c.keptInterval = e.keptInterval;
        }
    }
    handleViewChange(); // into the store, over the reply
}

// Returns false without storing or notifying while the signals are locked. Otherwise the listeners
// are told even if the key cannot be stored or the store refuses the schedule.
bool xAtoNScheduleRow::handleViewChange()
{
    if (isLockedSignal())
        return false;
    if (isStorable()) {
        // Held over the read, the change and the write, so fields the row does not set are carried
        // over from the schedule being replaced.
        xData_AtoN::Lock lock;
        xAtoNMsgSchedule s = storedSchedule().value_or(defaultSchedule());
        s.m_AccessScheme = uint8_t(m_View.scheme);
        for (size_t ch = 0; ch < 2; ++ch) {
            const Channel& c = m_View.channel[ch];
            s.m_StartHour[ch] = uint8_t(c.hour);
            s.m_StartMinute[ch] = uint8_t(c.minute);
            // An unticked channel is stored as NoStartSlot whatever slot the view holds;
            // updateDisp reads that value back as unticked.
            s.m_StartSlot[ch] = int16_t(c.ticked ? c.startSlot : xAtoNMsgSchedule::NoStartSlot);
            s.m_SlotInterval[ch] = m_View.writtenInterval(int(ch));
        }
        xData_AtoN::updateSchedule(s); // a refused schedule leaves the store as it was
    }
    notify();
    return true;
}

bool xAtoNScheduleRow::selectAccessScheme(int scheme)
{
    if (scheme == m_View.scheme || (scheme != ACCESS_SCHEME_FATDMA && scheme != ACCESS_SCHEME_RATDMA))
        return false;
    m_View.scheme = scheme;
    handleAccessSchemeChange();
    return handleViewChange();
}

// Ticking goes through enableChannel even when the channel is ticked already, so under FATDMA the
// start slot returns to 0. Time and interval are kept.
bool xAtoNScheduleRow::setChannelTicked(int ch, bool on)
{
    if (!validChannel(ch))
        return false;
    lockSignal();
    m_View.channel[size_t(ch)].ticked = on;
    enableChannel(ch, on);
    unlockSignal();
    return handleViewChange();
}

bool xAtoNScheduleRow::setStartTime(int ch, const QTime& time)
{
    if (!validChannel(ch) || !time.isValid())
        return false;
    Channel& c = m_View.channel[size_t(ch)];
    const QTime minute(time.hour(), time.minute());
    // The time is cut to whole minutes before comparing. A held hour of 24 or minute of 60 is no
    // clock time, so picking even the time already shown counts as a change and replaces it.
    if (minute == c.shownTime() && c.hour < 24 && c.minute < 60)
        return false;
    c.hour = minute.hour();
    c.minute = minute.minute();
    return handleViewChange();
}

bool xAtoNScheduleRow::setStartSlot(int ch, int slot)
{
    if (!validChannel(ch))
        return false;
    // Compared after clamping: asking for a slot above the maximum while already at the maximum
    // changes nothing and returns false.
    const int before = m_View.channel[size_t(ch)].startSlot;
    setSlotValue(ch, slot);
    if (m_View.channel[size_t(ch)].startSlot == before)
        return false;
    return handleViewChange();
}

bool xAtoNScheduleRow::selectInterval(int ch, int index)
{
    if (!validChannel(ch) || index < 0 || index >= int(intervalSlots(m_View.scheme).size()))
        return false;
    Channel& c = m_View.channel[size_t(ch)];
    // Picking the selected item again still counts while an interval is kept, since it replaces
    // the unlisted value with the listed count.
    if (index == c.intervalIndex && !c.keptInterval)
        return false;
    c.intervalIndex = index;
    c.keptInterval.reset(); // the user's pick from now on
    return handleViewChange();
}

// Device type 1 is held to FATDMA: the choice is disabled, and another scheme is switched over,
// stored and reported. Returns true only when that switch took place.
bool xAtoNScheduleRow::updateDisp_AccessScheme(int deviceAtoNType)
{
    if (deviceAtoNType != 1) {
        m_View.schemeEnabled = true;
        return false;
    }
    const bool changes = m_View.scheme != ACCESS_SCHEME_FATDMA;
    m_View.schemeEnabled = false;
    if (!changes)
        return false;
    m_View.scheme = ACCESS_SCHEME_FATDMA;
    handleAccessSchemeChange();
    return handleViewChange();
}

void xAtoNScheduleRow::setEditEnabled(bool on)
{
    m_View.labelsEnabled = on;
    // Overrides what updateDisp_AccessScheme set, so for device type 1 that call has to come after
    // this one to keep the scheme disabled.
    m_View.schemeEnabled = on;
    m_View.checkBoxesEnabled = on;
}

// An MMSI of 0 keeps the present station and just reads it again; it fails when the row has no
// station yet.
bool xAtoNScheduleRow::setMmsi(uint32_t mmsi)
{
    if (mmsi != 0)
        m_MMSI = mmsi;
    else if (m_MMSI == 0)
        return false;
    return updateDisp();
}

// Changes the key and the name only. The channels and msgIdText follow at the next updateDisp.
void xAtoNScheduleRow::setMsgIdandIndex(uint8_t msgId, uint8_t msgIdIndex)
{
    m_MsgId = msgId;
    m_MsgIdIndex = msgIdIndex;
    m_View.nameText = scheduleName(msgId, msgIdIndex);
}

// Built from the store, not the view; edits are included because handleViewChange has written them
// there.
std::string xAtoNScheduleRow::getSentence(char status) const
{
    return storedSchedule().value_or(defaultSchedule()).gen_CBR(status);
}

// Leaves out keptInterval, so isChanged compares only what is displayed, while userChanged
// compares the kept value as well.
xAtoNScheduleRow::Shown xAtoNScheduleRow::shownOf(const View& view)
{
    Shown s{};
    s.scheme = view.scheme;
    for (size_t ch = 0; ch < 2; ++ch) {
        const Channel& c = view.channel[ch];
        s.ticked[ch] = c.ticked;
        s.time[ch] = c.shownTime();
        s.startSlot[ch] = c.startSlot;
        s.intervalIndex[ch] = c.intervalIndex;
    }
    return s;
}

void xAtoNScheduleRow::updatePreviousData()
{
    m_Previous = shown();
}

bool xAtoNScheduleRow::isChanged() const
{
    return !(shown() == m_Previous);
}

// Makes the view that was sent the new baseline, not the present one, so edits made since the
// sending still count as changed. Ignored when the row has moved to another key in the meantime.
void xAtoNScheduleRow::wentOut(const Sent& sent)
{
    if (sent.mmsi == 0 || sent.mmsi != m_MMSI || sent.msgId != m_MsgId || sent.index != m_MsgIdIndex)
        return;
    m_Stored = {sent.mmsi, sent.msgId, sent.index, sent.view};
    m_Previous = shownOf(sent.view);
}

bool xAtoNScheduleRow::handleMsg(int msg, const QVariant& var)
{
    if (msg != xMsg::Update_Nmea0183_Formatter)
        return false;
    const std::optional<QString> formatter = xAtoNText::formatterOf(var);
    // Only the two schedule sentences matter here, matched case-sensitively; any other formatter
    // leaves the row untouched.
    if (!formatter || (*formatter != QLatin1String("CBR") && *formatter != QLatin1String("AAR")))
        return false;
    return updateDisp();
}
