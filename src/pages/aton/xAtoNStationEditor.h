#pragma once
// The rules of the AtoN station editor (the widget qwAtoNStation): the state
// of its controls, the enabling rules of real, virtual and synthetic stations
// and what each edit writes into the station's record.
//
// The editor keeps the station's MMSI, never a pointer into the store: it
// shows copies (xData_AtoN::stationData) and writes each edit inside one
// xData_AtoN::Lock through getStationData(mmsi). Once the store has erased
// the station (delete, Refresh, disconnect), an edit finds no record and is
// dropped, and the editor shows the defaults until the page re-targets it.
//
// The widget mirrors view() into its controls with their signals blocked and
// calls the user-action members from the controls' signals. It owns the two
// schedule rows' widgets over row(0) and row(1), whose writes reach the
// editor through the rows' listeners. Listeners of the editor get the
// argument of signal_DataChanged.

#include "pages/aton/xAtoNScheduleRow.h"
#include "pages/aton/xAtoNText.h"

#include "device/xAtoNStationData.h"

#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class xAtoNStationEditor
{
public:
    using Item = xAtoNText::Item;
    // The editor's own translation context (the channel captions and the
    // operation-mode items); every other text is in "xqLanguist".
    static constexpr const char* OwnContext = "qwAtoNStation";

    static constexpr std::array<Item, 3> StationTypeItems = {{
        {QT_TRANSLATE_NOOP("xqLanguist", "Real Station"), xAtoNStationData::Type_Real},
        {QT_TRANSLATE_NOOP("xqLanguist", "Virtual Station"), xAtoNStationData::Type_Virtual},
        {QT_TRANSLATE_NOOP("xqLanguist", "Synthetic Station"), xAtoNStationData::Type_Synthetic},
    }};
    static constexpr std::array<const char*, 32> TypeOfAtoNNames = {{
        QT_TRANSLATE_NOOP("xqLanguist", "Default"),
        QT_TRANSLATE_NOOP("xqLanguist", "Reference point"),
        QT_TRANSLATE_NOOP("xqLanguist", "RACON"),
        QT_TRANSLATE_NOOP("xqLanguist", "Fixed structure off-shore"),
        QT_TRANSLATE_NOOP("xqLanguist", "Emergency Wreck Marking Buoy"),
        QT_TRANSLATE_NOOP("xqLanguist", "Light, withour sectors"),
        QT_TRANSLATE_NOOP("xqLanguist", "Light, with sectors"),
        QT_TRANSLATE_NOOP("xqLanguist", "Leading Light Front"),
        QT_TRANSLATE_NOOP("xqLanguist", "Leading Light Rear"),
        QT_TRANSLATE_NOOP("xqLanguist", "Beacon, Cardinal N"),
        QT_TRANSLATE_NOOP("xqLanguist", "Beacon, Cardinal E"),
        QT_TRANSLATE_NOOP("xqLanguist", "Beacon, Cardinal S"),
        QT_TRANSLATE_NOOP("xqLanguist", "Beacon, Cardinal W"),
        QT_TRANSLATE_NOOP("xqLanguist", "Beacon, Port hand"),
        QT_TRANSLATE_NOOP("xqLanguist", "Beacon, Starboard hand"),
        QT_TRANSLATE_NOOP("xqLanguist", "Beacon, Preferred Channel port hand"),
        QT_TRANSLATE_NOOP("xqLanguist", "Beacon, Preferred Channel starboard hand"),
        QT_TRANSLATE_NOOP("xqLanguist", "Beacon, Isolated danger"),
        QT_TRANSLATE_NOOP("xqLanguist", "Beacon, Safe water"),
        QT_TRANSLATE_NOOP("xqLanguist", "Beacon, Special mark"),
        QT_TRANSLATE_NOOP("xqLanguist", "Cardinal Mark N"),
        QT_TRANSLATE_NOOP("xqLanguist", "Cardinal Mark E"),
        QT_TRANSLATE_NOOP("xqLanguist", "Cardinal Mark S"),
        QT_TRANSLATE_NOOP("xqLanguist", "Cardinal Mark W"),
        QT_TRANSLATE_NOOP("xqLanguist", "Port hand Mark"),
        QT_TRANSLATE_NOOP("xqLanguist", "Starboard hand Mark"),
        QT_TRANSLATE_NOOP("xqLanguist", "Preferred Channel Port hand"),
        QT_TRANSLATE_NOOP("xqLanguist", "Preferred Channel Starboard hand"),
        QT_TRANSLATE_NOOP("xqLanguist", "Isolated danger"),
        QT_TRANSLATE_NOOP("xqLanguist", "Safe Water"),
        QT_TRANSLATE_NOOP("xqLanguist", "Special Mark"),
        QT_TRANSLATE_NOOP("xqLanguist", "Light Vessel/LANBY/Rigs"),
    }};
    static constexpr std::array<Item, 7> EpfsItems = {{
        {QT_TRANSLATE_NOOP("xqLanguist", "(0) Default(Undefined)"), 0},
        {QT_TRANSLATE_NOOP("xqLanguist", "(1) GPS"), 1},
        {QT_TRANSLATE_NOOP("xqLanguist", "(2) GLONASS"), 2},
        {QT_TRANSLATE_NOOP("xqLanguist", "(3) Combined GPS/GLONASS"), 3},
        {QT_TRANSLATE_NOOP("xqLanguist", "(7) Surveyed"), 7},
        {QT_TRANSLATE_NOOP("xqLanguist", "(8) Galileo"), 8},
        {QT_TRANSLATE_NOOP("xqLanguist", "(15) Internal GNSS"), 15},
    }};
    static constexpr std::array<Item, 2> AccuracyItems = {{
        {QT_TRANSLATE_NOOP("xqLanguist", "(0) Low (> 10m)"), 0},
        {QT_TRANSLATE_NOOP("xqLanguist", "(1) High (< 10m)"), 1},
    }};
    static constexpr std::array<Item, 2> BehaviourItems = {{
        {QT_TRANSLATE_NOOP("xqLanguist", "Maintain current schedule"), 0},
        {QT_TRANSLATE_NOOP("xqLanguist", "Use another schedule"), 1},
    }};
    static constexpr std::array<Item, 4> PowerItems = {{
        {QT_TRANSLATE_NOOP("xqLanguist", "12.5 Watt"), 0},
        {QT_TRANSLATE_NOOP("xqLanguist", "5 Watt"), 5},
        {QT_TRANSLATE_NOOP("xqLanguist", "2 Watt"), 2},
        {QT_TRANSLATE_NOOP("xqLanguist", "1 Watt"), 1},
    }};
    static constexpr std::array<Item, 2> AcknowledgementItems = {{
        {QT_TRANSLATE_NOOP("xqLanguist", "Enable"), 0},
        {QT_TRANSLATE_NOOP("xqLanguist", "Disable"), 1},
    }};
    static constexpr std::array<Item, 2> OperationModeItems = {{
        {QT_TRANSLATE_NOOP("qwAtoNStation", "Silent (No transmission)"), 0},
        {QT_TRANSLATE_NOOP("qwAtoNStation", "Continue operation"), 1},
    }};
    // The Delete button's confirmation (Yes and No, No the default).
    static constexpr const char* DeleteTitle = QT_TRANSLATE_NOOP("xqLanguist", "Delete Station");
    static constexpr const char* DeleteText = QT_TRANSLATE_NOOP(
        "xqLanguist", "When a MMSI is deleted, all associated messages and transmission schedules for that MMSI will "
                      "be deleted.");
    static constexpr const char* DeleteQuestion = QT_TRANSLATE_NOOP("xqLanguist", "Do you want to delete the station?");

    static constexpr int FirstFloatingType = 20; // type-of-AtoN codes 20 to 31 float
    static constexpr int MaxAB = 511;
    static constexpr int MaxCD = 63;

    // "(05) Light, withour sectors": item i has data i.
    static std::vector<xAtoNText::ShownItem> typeOfAtoNItems();
    // The 114 channel numbers with a frequency, in list order.
    static const std::vector<uint16_t>& channels();
    static QString channelText(uint16_t channel); // "CH2087(161.975MHz)"
    static std::vector<xAtoNText::ShownItem> channelItems();
    static bool isFloatingType(int typeOfAtoNIndex) { return typeOfAtoNIndex >= 20 && typeOfAtoNIndex <= 31; }
    // A, B, C, D as the ten digits AAABBBCCDD, and back (each up to its digits).
    static uint64_t packDimension(int a, int b, int c, int d);
    static std::array<int, 4> unpackDimension(uint64_t value);
    // The step a spin box shows a device's value beyond its range on
    // (xSettingsList::showHeld): one below its range, which starts at 0.
    static constexpr int HeldStep = -1;
    // What the Name field accepts: what the station record stores and the
    // sentence can carry (AIS six-bit text without , * $ ! \ ^, lower-case
    // letters typed are made upper case), at most 34 characters.
    static QString namePattern();
    static bool isAcceptableName(const QString& name);
    // Why the record cannot take the name (too long, a character it cannot
    // carry, named); empty when it can.
    static QString nameRefusal(const QString& name);

    struct View
    {
        QString mmsiText;
        bool editorEnabled = true;
        // Groups "AtoN Station", "Position", "Dimensions and GPS Antenna
        // Location", "Transceiver" and the schedule group.
        bool stationGroup = false;
        bool positionGroup = false;
        bool dimensionGroup = false;
        bool transceiverGroup = false;
        bool scheduleGroup = false;
        bool realLabelsEnabled = true; // the four captions below the position editor

        int stationTypeIndex = 0;
        bool stationTypeEnabled = false;
        bool stationTypeVisible = true;
        bool realItemEnabled = true; // the "Real Station" item
        QString name;
        int typeOfAtoNIndex = 0; // -1: no selection
        bool typeOfAtoNEnabled = true;

        int32_t latitude = 54600000;
        int32_t longitude = 108600000;
        int epfsIndex = 0;
        bool epfsEnabled = true;
        int accuracyIndex = 0;
        bool accuracyEnabled = true;
        int threshold = 0;
        bool thresholdEnabled = true;
        int behaviourIndex = 0;
        bool behaviourEnabled = true;

        std::array<int, 4> dimension{}; // A, B, C, D
        bool bcdEnabled = true;
        int shape = 2; // the schematic's: 1 fixed, 2 floating

        int powerIndex = 0;
        bool powerEnabled = true;
        int channelAIndex = 0;
        int channelBIndex = 0;
        int acknowledgementIndex = 0;
        bool acknowledgementEnabled = true;
        int operationModeIndex = 0;
        bool operationModeEnabled = true;

        bool row1Visible = true;
        bool row1Enabled = true;

        // What the device holds where no item of a list has it: the list's
        // last item stands for it ("Device value N", the index one past the
        // items); and beyond a spin box's range: the box's HeldStep stands
        // for it. Either stays the device's value until the station is shown
        // anew; the user may pick it again after picking another.
        std::optional<int> typeOfAtoNHeld;
        std::optional<int> epfsHeld;
        std::optional<int> accuracyHeld;
        std::optional<int> thresholdHeld;
        std::optional<int> behaviourHeld;
        std::array<std::optional<int>, 4> dimensionHeld{};
        std::optional<int> powerHeld;
        std::optional<int> channelAHeld;
        std::optional<int> channelBHeld;
        std::optional<int> acknowledgementHeld;
        std::optional<int> operationModeHeld;
    };

    xAtoNStationEditor();
    xAtoNStationEditor(const xAtoNStationEditor&) = delete;
    xAtoNStationEditor& operator=(const xAtoNStationEditor&) = delete;

    uint32_t mmsi() const { return m_MMSI; }
    const View& view() const { return m_View; }
    xAtoNScheduleRow& row(int i) { return i == 0 ? m_Row0 : m_Row1; }
    int deviceAtoNType() const { return m_DeviceAtoNType; }
    void addDataChangedListener(std::function<void(bool)> listener);

    // --- what the page calls ----------------------------------------------
    void setMMSI(uint32_t mmsi);
    void reset();
    void updateDisp();
    bool isChanged() const;
    // The station as Program hands the editor's lines to the link (sent());
    // once that batch went, the station and its schedule rows count as what
    // the device was sent (wentOut): the device's next report shows, and
    // only what the user changed after that stays on top of it.
    struct Sent
    {
        uint32_t mmsi = 0;
        View view;
        xAtoNStationData record;
        xAtoNScheduleRow::Sent row0;
        xAtoNScheduleRow::Sent row1;
    };
    Sent sent() const;
    // Nothing for a station no longer shown.
    void wentOut(const Sent& sent);
    // The sentences of the shown station the user's edits changed from what
    // was last shown (or went out): its ACF, its ACG (ACE), the CBR of its
    // message 21 schedule 0 and 1.
    struct EditedLines
    {
        bool acf = false;
        bool acg = false;
        bool cbr0 = false;
        bool cbr1 = false;
    };
    EditedLines editedLines() const;
    // The name differs from the one the editor last showed from its record
    // (the device's name, escapes shown as the characters they stand for).
    bool nameEdited() const { return m_View.name != m_Previous.name; }
    // The MMSI the confirmed Delete hands to the page (Delete_Station); none
    // while no station is shown.
    std::optional<uint32_t> deleteStation() const;
    // Update_DeviceInfo of a T57X sets the device AtoN type for both rows;
    // true when the view may have changed.
    bool handleMsg(int msg, const QVariant& var);

    // --- what the user does -----------------------------------------------
    void selectStationType(int index);
    // The name as typed (upper case) is shown; the record takes it only when
    // it is acceptable (false otherwise: the record keeps its name, and the
    // shown one is refused until corrected).
    bool setName(const QString& name);
    void selectTypeOfAtoN(int index);
    void setPosition(int32_t latitude, int32_t longitude);
    void selectEpfs(int index);
    void selectAccuracy(int index);
    void setThreshold(int metres);
    void selectBehaviour(int index);
    // 0 A, 1 B, 2 C, 3 D; the spin boxes' ranges apply.
    void setDimension(int which, int value);
    void selectPower(int index);
    void selectChannel(int ch, int index);
    void selectAcknowledgement(int index);
    void selectOperationMode(int index);

    // Writes the shown values into the station's record; false while the
    // view is being filled from the store.
    bool handleViewChange();

private:
    struct Shown
    {
        std::array<int, 13> indexes;
        std::array<int32_t, 2> position;
        QString name;
        bool operator==(const Shown& o) const
        {
            return indexes == o.indexes && position == o.position && name == o.name;
        }
    };

    xAtoNStationData record() const;
    int stationType() const;
    static int typeOf(const xAtoNStationData& r);
    Shown shown() const { return shownOf(m_View); }
    static Shown shownOf(const View& view);
    void updatePreviousData();
    void updateEnabled(const xAtoNStationData& r);
    void updateDispData(const xAtoNStationData& r);
    // The fields the user changed from what `was` showed, as `edited` held
    // them, put back over a new reply.
    void keepEdited(const View& edited, const View& was);
    void updateObjShow(int stationType);
    void setRealControlsEnabled(bool on);
    // The type of AtoN's shape and B, C, D enabled; `copyA` also sets B, C,
    // D to A for a floating type (the user chose the type, not the device).
    void applyDimensionRule(bool copyA);
    void applyFloatingRule();
    void applyBehaviourRule();
    void notify(bool changed);
    // A list's new selection: false when it is the current one or no item.
    static bool choose(int& current, int index, int count);
    // The same with the list's "Device value N" item when it has one.
    static bool choose(int& current, int index, int count, const std::optional<int>& held);

    uint32_t m_MMSI = 0;
    int m_DeviceAtoNType = 3;
    bool m_Guard = false;
    View m_View;
    Shown m_Previous{};
    // The view and the record as last shown (or stored as unchanged): a
    // field the user did not change keeps the record's value, so nothing the
    // user left alone is normalised or copied over (a device's type of AtoN,
    // its receive channels, its name as it came).
    View m_ShownView;
    xAtoNStationData m_ShownRecord;
    // The station type was just changed by the user: its rules apply.
    bool m_TypeChosen = false;
    xAtoNScheduleRow m_Row0;
    xAtoNScheduleRow m_Row1;
    std::vector<std::function<void(bool)>> m_Listeners;
};
