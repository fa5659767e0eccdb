#pragma once
// The rules of one message schedule row (the widget qwAtoNMsgSchedule): the
// state of its controls and what each change does to the schedule that the
// AtoN store keeps under (MMSI, message id, index).
//
// The row holds no copy of the schedule: updateDisp shows the store's copy
// (xData_AtoN::getSchedule), and every write is one read-change-update inside
// one xData_AtoN::Lock. A schedule the store refuses (an MMSI of ten digits,
// a message id above 27) is not stored; the row goes on showing its controls.
//
// The widget mirrors view() into its controls with their signals blocked and
// calls the user-action members from the controls' signals; every member that
// writes the store tells the listeners (addDataChangedListener) with
// isChanged(), as the widget's signal_DataChanged does.
//
// Channel 0 is A, 1 is B.

#include "pages/aton/xAtoNText.h"

#include "device/xAtoNMsgSchedule.h"

#include <QString>
#include <QTime>
#include <QVariant>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class xAtoNScheduleRow
{
public:
    static constexpr int ACCESS_SCHEME_FATDMA = 0;
    static constexpr int ACCESS_SCHEME_RATDMA = 1;
    static constexpr int ACCESS_SCHEME_CSTDMA = 2;
    static constexpr int MSG_ID_DEFAULT = 100;
    static constexpr int MSG_ID_INDEX_DEFAULT = 0;
    // The start slot a RATDMA channel shows and stores.
    static constexpr int RatdmaStartSlot = xAtoNMsgSchedule::RatdmaStartSlot;

    // The slot-interval table; each item's text is its format with "%1"
    // replaced by the translated unit.
    struct Interval
    {
        const char* format;
        const char* unit;
        int32_t slotCount;
        bool fatdmaOnly;
    };
    static constexpr std::array<Interval, 23> Intervals = {{
        {" 10 %1", QT_TRANSLATE_NOOP("xqLanguist", "Sec."), 375, true},
        {" 12 %1", QT_TRANSLATE_NOOP("xqLanguist", "Sec."), 450, true},
        {" 20 %1", QT_TRANSLATE_NOOP("xqLanguist", "Sec."), 750, true},
        {" 30 %1", QT_TRANSLATE_NOOP("xqLanguist", "Sec."), 1125, true},
        {" 01 %1", QT_TRANSLATE_NOOP("xqLanguist", "Min."), 2250, false},
        {" 02 %1", QT_TRANSLATE_NOOP("xqLanguist", "Min."), 4500, false},
        {" 03 %1", QT_TRANSLATE_NOOP("xqLanguist", "Min."), 6750, false},
        {" 04 %1", QT_TRANSLATE_NOOP("xqLanguist", "Min."), 9000, false},
        {" 05 %1", QT_TRANSLATE_NOOP("xqLanguist", "Min."), 11250, false},
        {" 06 %1", QT_TRANSLATE_NOOP("xqLanguist", "Min."), 13500, false},
        {" 10 %1", QT_TRANSLATE_NOOP("xqLanguist", "Min."), 22500, false},
        {" 12 %1", QT_TRANSLATE_NOOP("xqLanguist", "Min."), 27000, false},
        {" 15 %1", QT_TRANSLATE_NOOP("xqLanguist", "Min."), 33750, false},
        {" 20 %1", QT_TRANSLATE_NOOP("xqLanguist", "Min."), 45000, false},
        {" 30 %1", QT_TRANSLATE_NOOP("xqLanguist", "Min."), 67500, false},
        {" 01 %1", QT_TRANSLATE_NOOP("xqLanguist", "Hour"), 135000, false},
        {" 02 %1", QT_TRANSLATE_NOOP("xqLanguist", "Hour"), 270000, false},
        {" 03 %1", QT_TRANSLATE_NOOP("xqLanguist", "Hour"), 405000, false},
        {" 04 %1", QT_TRANSLATE_NOOP("xqLanguist", "Hour"), 540000, false},
        {" 06 %1", QT_TRANSLATE_NOOP("xqLanguist", "Hour"), 810000, false},
        {" 08 %1", QT_TRANSLATE_NOOP("xqLanguist", "Hour"), 1080000, false},
        {" 12 %1", QT_TRANSLATE_NOOP("xqLanguist", "Hour"), 1620000, false},
        {" 24 %1", QT_TRANSLATE_NOOP("xqLanguist", "Hour"), 3240000, false},
    }};
    static constexpr std::array<xAtoNText::Item, 2> AccessSchemeItems = {{
        {" FATDMA", ACCESS_SCHEME_FATDMA},
        {" RATDMA", ACCESS_SCHEME_RATDMA},
    }};
    // Tool tips: the scheme list's is translated, the channel ones are plain
    // with "%1" the channel letter.
    static constexpr const char* AccessSchemeToolTip = QT_TRANSLATE_NOOP("xqLanguist", "Access Scheme");
    static constexpr const char* EnableToolTip = "Enable Channel %1 schedule";
    static constexpr const char* StartTimeToolTip = "Channel %1 start UTC time(Hour:Minute)";
    static constexpr const char* StartSlotToolTip = "Channel %1 start slot";
    static constexpr const char* IntervalToolTip = "Channel %1 slot interval";

    // The interval list of an access scheme: all 23 items under FATDMA, from
    // 1 minute on under any other scheme; data = slots.
    static std::vector<xAtoNText::ShownItem> intervalItems(int scheme);
    // The data of those items alone (no texts): what the rules look up.
    static const std::vector<int32_t>& intervalSlots(int scheme);
    static QString scheduleName(int msgId, int index);
    static QString description(int msgId, int index);

    // The state of one channel's controls.
    struct Channel
    {
        bool ticked = false;
        bool enabled = true; // the time edit and the interval list
        // What the row writes as start hour and minute: the user's time, or
        // the stored values as they were (a stored 24 or 60 is kept until the
        // user changes this channel's time).
        int hour = 0;
        int minute = 0;
        int startSlot = 0;
        int startSlotMin = -1;
        int startSlotMax = RatdmaStartSlot;
        bool startSlotEnabled = true;
        int intervalIndex = 0; // in intervalItems(scheme)
        // A stored interval the list does not offer (the list shows the next
        // larger one): written as it was until the user picks an interval on
        // this channel or the access scheme changes.
        std::optional<int32_t> keptInterval;

        // The time edit's time (00:00 to 23:59).
        QTime shownTime() const { return QTime(hour % 24, minute % 60); }
        bool operator==(const Channel& o) const
        {
            return ticked == o.ticked && enabled == o.enabled && hour == o.hour && minute == o.minute
                   && startSlot == o.startSlot && startSlotMin == o.startSlotMin && startSlotMax == o.startSlotMax
                   && startSlotEnabled == o.startSlotEnabled && intervalIndex == o.intervalIndex
                   && keptInterval == o.keptInterval;
        }
    };
    struct View
    {
        QString msgIdText;
        QString nameText;
        int scheme = ACCESS_SCHEME_FATDMA; // data of the selected access-scheme item
        bool schemeEnabled = true;
        bool labelsEnabled = true;    // message id and name labels
        bool checkBoxesEnabled = true;
        std::array<Channel, 2> channel;

        // The selected item's interval, and what the row writes: the kept
        // interval where there is one.
        int32_t interval(int ch) const;
        int32_t writtenInterval(int ch) const;
        bool operator==(const View& o) const
        {
            return msgIdText == o.msgIdText && nameText == o.nameText && scheme == o.scheme
                   && schemeEnabled == o.schemeEnabled && labelsEnabled == o.labelsEnabled
                   && checkBoxesEnabled == o.checkBoxesEnabled && channel == o.channel;
        }
        bool operator!=(const View& o) const { return !(*this == o); }
    };

    // Builds the row for (MMSI, message id, index). Construction ends by
    // writing the default view into the store: FATDMA, 00:00, both channels
    // unscheduled with interval 375.
    xAtoNScheduleRow(uint32_t mmsi, uint8_t msgId, uint8_t msgIdIndex);
    xAtoNScheduleRow(const xAtoNScheduleRow&) = delete;
    xAtoNScheduleRow& operator=(const xAtoNScheduleRow&) = delete;

    uint32_t mmsi() const { return m_MMSI; }
    uint8_t msgId() const { return m_MsgId; }
    uint8_t msgIdIndex() const { return m_MsgIdIndex; }
    // "qwAtoNMsgSchedule_<id>_<index>" of construction.
    QString objectName() const { return m_ObjectName; }
    const View& view() const { return m_View; }

    // Called with isChanged() after every write into the store.
    void addDataChangedListener(std::function<void(bool)> listener);

    // Shows the stored schedule; false (nothing changes) when none is stored.
    // A reply for the same key that arrives after the user changed the row
    // (a late answer of the read) is shown under the user's changes, which
    // are then written over it; otherwise it never writes.
    bool updateDisp();
    // Writes the shown values into the stored schedule (creating it from the
    // defaults when absent); false while the signal lock is held.
    bool handleViewChange();
    // Rebuilds the interval lists for the selected scheme and applies the
    // start-slot rules, writing nothing itself.
    void handleAccessSchemeChange();
    void enableChannel(int ch, bool on);

    // --- what the user does (the controls' signals); true when it wrote --
    bool selectAccessScheme(int scheme);
    bool setChannelTicked(int ch, bool on);
    bool setStartTime(int ch, const QTime& time);
    bool setStartSlot(int ch, int slot);
    bool selectInterval(int ch, int index);

    // --- what the owners call ------------------------------------------
    // Device AtoN type 1 forces FATDMA (writing when that changes the
    // selection) and locks the list; any other type unlocks it.
    bool updateDisp_AccessScheme(int deviceAtoNType);
    void setEditEnabled(bool on);
    // A non-zero MMSI becomes the row's and is shown; 0 shows the row's own
    // MMSI again unless that is 0 too. True when the view was refreshed.
    bool setMmsi(uint32_t mmsi);
    void setMsgIdandIndex(uint8_t msgId, uint8_t msgIdIndex);
    // The stored schedule's CBR sentence, or a default one's for this key.
    std::string getSentence(char status) const;
    void updatePreviousData();
    bool isChanged() const;
    // The row as Program hands it to the link (sent()); once that batch
    // went, the row counts as what the device was sent (wentOut): the
    // device's next report of it shows, and only what the user changed
    // after that stays on top of it.
    struct Sent
    {
        uint32_t mmsi = 0;
        uint8_t msgId = 0;
        uint8_t index = 0;
        View view;
    };
    Sent sent() const { return {m_MMSI, m_MsgId, m_MsgIdIndex, m_View}; }
    // Nothing for a row that shows another key by now.
    void wentOut(const Sent& sent);
    // Shows the store again, the user's changes forgotten.
    bool reset()
    {
        m_Stored = {m_MMSI, m_MsgId, m_MsgIdIndex, m_View};
        return updateDisp();
    }
    // A language change: the widget refills its lists' texts in place with
    // intervalItems(view().scheme); the selections and the store stay.
    void updateText() {}
    // The row's bus messages: a CBR or AAR reply shows the store again.
    // True when the view was refreshed.
    bool handleMsg(int msg, const QVariant& var);

    void lockSignal() { ++m_Lock; }
    void unlockSignal() { m_Lock = m_Lock > 0 ? m_Lock - 1 : 0; }
    bool isLockedSignal() const { return m_Lock > 0; }

    // The schedule stored under the row's key, if the key can be stored.
    std::optional<xAtoNMsgSchedule> storedSchedule() const;

private:
    struct Shown
    {
        int scheme;
        std::array<bool, 2> ticked;
        std::array<QTime, 2> time;
        std::array<int, 2> startSlot;
        std::array<int, 2> intervalIndex;
        bool operator==(const Shown& o) const
        {
            return scheme == o.scheme && ticked == o.ticked && time == o.time && startSlot == o.startSlot
                   && intervalIndex == o.intervalIndex;
        }
    };

    bool isStorable() const;
    xAtoNMsgSchedule defaultSchedule() const;
    Shown shown() const { return shownOf(m_View); }
    static Shown shownOf(const View& view);
    void setSlotValue(int ch, int value);
    void setSlotRange(int ch, int min, int max);
    void setSlotIntervalIdx(int ch, int32_t interval);
    void notify();
    // What the user changed from `was` in `edited`, put over the view.
    void keepEdited(const View& edited, const View& was);

    uint32_t m_MMSI;
    uint8_t m_MsgId;
    uint8_t m_MsgIdIndex;
    QString m_ObjectName;
    int m_Lock = 1;
    View m_View;
    Shown m_Previous{};
    // The view as it last showed the store, and the key it showed: what
    // differs from it now is the user's.
    struct StoredView
    {
        uint32_t mmsi = 0;
        uint8_t msgId = 0;
        uint8_t index = 0;
        View view;
    } m_Stored;
    std::vector<std::function<void(bool)>> m_Listeners;
};
