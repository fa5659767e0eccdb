#pragma once
// One row of the chaining list: a caption ("Parent" or "Child "), the MMSI
// field (nine digits; what else is typed stays, refused in sight beside the
// row) and the button that sets ("  Set ") or deletes
// ("Delete") that MMSI on the device with one AID command, followed by a
// read-back of the device's AID list.
//
// The row's rules are row `index` of the list's xAtoNChainingList; the row
// mirrors them and hands the typing and the button to them. Its controls are
// placed into the list's grid (controls()).
//
// GUI thread only.

#include "pages/aton/xAtoNChainingList.h"

#include "widgets/base/xqWidget.h"

#include <array>

class xqLabel;
class xqLineEdit;
class xqPushButton;

class qwAtoN_MMSI_Configuration : public xqWidget
{
    Q_OBJECT
public:
    qwAtoN_MMSI_Configuration(xAtoNChainingList& rules, int index, QWidget* parent = nullptr);

    // Label, MMSI field, button, the reason a typed MMSI is refused.
    std::array<QWidget*, 4> controls() const;
    xqLineEdit* mmsiField() const { return m_Mmsi; }
    xqPushButton* button() const { return m_Button; }
    xqLabel* label() const { return m_Label; }
    xqLabel* reasonLabel() const { return m_Reason; }

    // Shows the row's rules (signals blocked).
    void updateDispaly();
    void handle_btnCommad();

private:
    void setupConnection();

    xAtoNChainingList& m_Rules;
    int m_Index;
    xqLineEdit* m_Mmsi = nullptr;
    xqLabel* m_Label = nullptr;
    xqPushButton* m_Button = nullptr;
    xqLabel* m_Reason = nullptr;
};
