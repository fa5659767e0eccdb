#pragma once
// The "Debug View" builder: the TST sentence whose last field is the mask of
// debug views, one bit per box (only bits 0 and 3 to 6 have a visible box).

#include "tools/consoles/xCmd_DebugView.h"

#include "widgets/base/xqWidget.h"

#include <array>

class xqCheckBox;
class xqGroupBox;
class xqLineEdit;
class xqPushButton;

class qwCmd_DebugView : public xqWidget
{
    Q_OBJECT
public:
    explicit qwCmd_DebugView(QWidget* parent = nullptr);

    xqGroupBox* groupBox() const { return m_Group; }
    xqCheckBox* bitBox(int bit) const { return m_Bits.at(size_t(bit)); }
    xqCheckBox* pzrnBox() const { return m_Pzrn; }
    xqLineEdit* previewLine() const { return m_Preview; }
    xqPushButton* sendButton() const { return m_Send; }

    // Whether a tracked input differs from its value at start-up or at the
    // last Send; storing the tracked inputs as unchanged (Send does it).
    bool isChanged() const { return m_Model.isChanged(); }
    void updatePreviousData();

public slots:
    void handelChange();

private:
    void init();
    void setupDisp();
    void setupConnection();
    void handleSend();
    xCmd_DebugView::Input input() const;

    xqGroupBox* m_Group = nullptr;
    xqCheckBox* m_Pzrn = nullptr;
    xqLineEdit* m_Preview = nullptr;
    xqPushButton* m_Send = nullptr;
    std::array<xqCheckBox*, xCmd_DebugView::BitCount> m_Bits{};
    xCmd_DebugView::Model m_Model;
};
