#pragma once
// One message schedule row: the controls that edit the broadcast schedule of
// one message (message id, index) of one AtoN station (MMSI), bound to the
// schedule the AtoN store keeps under that key.
//
// The row's rules are xAtoNScheduleRow's; this widget builds the eleven
// controls, mirrors the rules' view into them with their signals blocked and
// hands each user action to the rules. It shows nothing itself: its owner
// places the controls cell by cell into its own grid (setupDisp, controls()),
// so hiding or disabling the row widget hides or disables its controls.
//
// A row either owns its rules (the constructor with a key) or works over
// rules its owner keeps (the schedule table, the station editor).
//
// GUI thread only.

#include "pages/aton/xAtoNScheduleRow.h"

#include "widgets/base/xqWidget.h"

#include <QPointer>

#include <array>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

class QGridLayout;
class QTime;
class xqCheckBox;
class xqComboBox;
class xqLabel;
class xqSpinBox;
class xqTimeEdit;

class qwAtoNMsgSchedule : public xqWidget
{
    Q_OBJECT
public:
    static constexpr int ACCESS_SCHEME_FATDMA = xAtoNScheduleRow::ACCESS_SCHEME_FATDMA;
    static constexpr int ACCESS_SCHEME_RATDMA = xAtoNScheduleRow::ACCESS_SCHEME_RATDMA;
    static constexpr int ACCESS_SCHEME_CSTDMA = xAtoNScheduleRow::ACCESS_SCHEME_CSTDMA;
    static constexpr int MSG_ID_DEFAULT = xAtoNScheduleRow::MSG_ID_DEFAULT;
    static constexpr int MSG_ID_INDEX_DEFAULT = xAtoNScheduleRow::MSG_ID_INDEX_DEFAULT;
    static constexpr int ControlCount = 11;

    // A row of its own for (MMSI, message id, index); writes the default view
    // into the store, as every new row does.
    qwAtoNMsgSchedule(unsigned int mmsi, unsigned char msgId, unsigned char msgIdIndex, QWidget* parent = nullptr);
    // A row over rules its owner keeps alive longer than this widget.
    qwAtoNMsgSchedule(xAtoNScheduleRow& rules, QWidget* parent = nullptr);
    ~qwAtoNMsgSchedule() override;

    xAtoNScheduleRow& rules() const { return *m_Row; }
    // The controls in column order: message id, name, access scheme, then
    // per channel A and B: enable, start UTC, start slot, interval.
    std::array<QWidget*, ControlCount> controls() const;
    // Adds the controls to the grid at the row, columns 0 to 10, centred.
    void setupDisp(QGridLayout* grid, int row);
    void addMsgSchedule(int, unsigned char, unsigned char) {}

    void updateDisp();
    void handleViewChange();
    void handleAccessSchemeChange();
    void enableChannel(int ch, bool on);
    void updateDisp_AccessScheme(int deviceAtoNType);
    void setEditEnabled(bool on);
    void setMmsi(unsigned int mmsi);
    void setMsgIdandIndex(unsigned char msgId, unsigned char msgIdIndex);
    std::string getSentence(char status) const { return m_Row->getSentence(status); }
    void updatePreviousData() { m_Row->updatePreviousData(); }
    bool isChanged() const { return m_Row->isChanged(); }
    void reset();
    // The translated texts again; the selections and the store stay.
    void updateText();
    void lockSignal() { m_Row->lockSignal(); }
    void unlockSignal() { m_Row->unlockSignal(); }
    bool isLockedSignal() const { return m_Row->isLockedSignal(); }

    // Shows the rules' view in the controls (signals blocked).
    void mirror();
    // The controls follow the row widget: hidden with it, shown with it.
    void setVisible(bool visible) override;

signals:
    void signal_hover(int MsgId, int MsgIdIndex);

public slots:
    void handle_MsgObj(int msg, const QVariant& var);

protected:
    void changeEvent(QEvent* event) override;

private:
    static const xqMsgTable<qwAtoNMsgSchedule>& msgTable();
    struct ChannelControls
    {
        xqCheckBox* enable = nullptr;
        xqTimeEdit* startTime = nullptr;
        xqSpinBox* startSlot = nullptr;
        xqComboBox* interval = nullptr;
    };

    void build();
    void setupConnection();
    void onHover(bool entered);

    std::unique_ptr<xAtoNScheduleRow> m_Own;
    xAtoNScheduleRow* m_Row;
    xqLabel* m_MsgId = nullptr;
    xqLabel* m_Name = nullptr;
    xqComboBox* m_AccessScheme = nullptr;
    std::array<ChannelControls, 2> m_Channel;
    bool m_ControlsVisible = true;
    // The schedule (MMSI, message id, index) the controls last showed: a
    // slot typed for it is not another schedule's.
    std::tuple<uint32_t, uint8_t, uint8_t> m_Shown{0, 0, 0};
};
