#pragma once
// The AtoN station editor: one station's identity, position, dimensions (with
// the dimension schematic), transmitter settings and its message 21
// schedules, shown from the AtoN store and written back into it at every edit.
//
// The rules are xAtoNStationEditor's (the editor keeps the MMSI, never a
// pointer into the store; enabling rules of real, virtual and synthetic
// stations). This widget builds the controls, mirrors the rules' view into
// them with their signals blocked and hands every user action to the rules.
// Its Delete button asks through the message box's seam and then hands the
// deletion to the page as Delete_Station.
//
// GUI thread only.

#include "pages/aton/xAtoNStationEditor.h"

#include "widgets/base/xqWidget.h"

#include <QVariant>

#include <array>

class QGridLayout;
class qwAtoNMsgSchedule;
class qwDimensionPaint;
class qwGnssPosition;
class qwMsgSchedule;
class xqComboBox;
class xqGroupBox;
class xqLabel;
class xqLineEdit;
class xqSpinBox;
class xqToolButton;

class qwAtoNStation : public xqWidget
{
    Q_OBJECT
public:
    // The editor's controls (the schedule rows' are the rows' own).
    struct Ui
    {
        xqGroupBox* groupStation = nullptr;
        xqGroupBox* groupPosition = nullptr;
        xqGroupBox* groupDimension = nullptr;
        xqGroupBox* groupTransceiver = nullptr;
        xqGroupBox* groupSchedule = nullptr;

        xqLabel* mmsiCaption = nullptr;
        xqLabel* mmsi = nullptr;
        xqLabel* stationTypeCaption = nullptr;
        xqComboBox* stationType = nullptr;
        xqToolButton* deleteButton = nullptr;
        xqLabel* nameCaption = nullptr;
        xqLineEdit* name = nullptr;
        xqLabel* nameReason = nullptr; // why a typed name is refused, under it
        xqLabel* typeOfAtoNCaption = nullptr;
        xqComboBox* typeOfAtoN = nullptr;

        qwGnssPosition* position = nullptr;
        xqLabel* epfsCaption = nullptr;
        xqComboBox* epfs = nullptr;
        xqLabel* accuracyCaption = nullptr;
        xqComboBox* accuracy = nullptr;
        xqLabel* thresholdCaption = nullptr;
        xqSpinBox* threshold = nullptr;
        xqLabel* behaviourCaption = nullptr;
        xqComboBox* behaviour = nullptr;

        qwDimensionPaint* schematic = nullptr;
        std::array<xqLabel*, 4> dimensionLetter{};
        std::array<xqSpinBox*, 4> dimension{};
        std::array<xqLabel*, 4> dimensionUnit{};

        xqLabel* powerCaption = nullptr;
        xqComboBox* power = nullptr;
        xqLabel* channelACaption = nullptr;
        xqComboBox* channelA = nullptr;
        xqLabel* channelBCaption = nullptr;
        xqComboBox* channelB = nullptr;
        xqComboBox* acknowledgement = nullptr;
        xqComboBox* operationMode = nullptr;
    };
    const Ui& ui() const { return m_Ui; }

    explicit qwAtoNStation(QWidget* parent = nullptr);
    ~qwAtoNStation() override;

    // --- what the page calls ----------------------------------------------
    void setMMSI(unsigned int mmsi);
    unsigned int mmsi() const { return m_Editor.mmsi(); }
    void reset();
    void updateDisp();
    bool isChanged() const { return m_Editor.isChanged(); }
    // What Program hands to the link, and that batch gone (xAtoNStationEditor).
    xAtoNStationEditor::Sent sent() const { return m_Editor.sent(); }
    void wentOut(const xAtoNStationEditor::Sent& sent);
    bool hasError() const;
    // Why, when hasError() names the position: its reason; empty for a
    // field in error (the page gives the reason of those).
    QString errorText() const;
    void updateText();
    // The Delete button's action: the confirmation, then Delete_Station.
    void deleteStation();
    // The page keeps Delete off while its batch runs.
    void setDeleteAllowed(bool allowed);

    const xAtoNStationEditor& rules() const { return m_Editor; }
    qwAtoNMsgSchedule* scheduleRow(int i) const { return i == 0 ? m_Row0 : m_Row1; }

public slots:
    void handleMsg(int msg, const QVariant& var);
    void handleViewChange();

private:
    // A field the user changed holds what no sentence carries.
    bool editedFieldInError() const;
    // Why the name the user typed is refused; empty when it is not.
    QString nameReason() const;
    static const xqMsgTable<qwAtoNStation>& msgTable();
    void init();
    void setupDisp();
    void setupConnection();
    // Shows the rules' view in every control and in both schedule rows.
    void mirror();
    // Runs a user action on the rules, then shows the result.
    template <typename Action>
    void act(Action action);
    void connectList(xqComboBox* box, void (xAtoNStationEditor::*select)(int));

    xAtoNStationEditor m_Editor;
    bool m_DeleteAllowed = true;
    // The station the controls last showed: a number typed for it is not
    // another station's.
    uint32_t m_Shown = 0;
    Ui m_Ui;
    qwMsgSchedule* m_Table = nullptr;
    qwAtoNMsgSchedule* m_Row0 = nullptr;
    qwAtoNMsgSchedule* m_Row1 = nullptr;
};
