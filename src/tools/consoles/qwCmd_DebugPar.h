#pragma once
// The "Debug Parameter" builder (four id/value pairs after DBG) and the
// "Text" builder (a text id and a text after TPS) of the Commands page.

#include "tools/consoles/qwCmdParts.h"
#include "tools/consoles/xCmd_DebugPar.h"

#include "widgets/base/xqWidget.h"

#include <array>

class xqGroupBox;
class xqLineEdit;
class xqPushButton;
class xqSpinBox;

class qwCmd_PDBG : public xqWidget
{
    Q_OBJECT
public:
    explicit qwCmd_PDBG(QWidget* parent = nullptr);

    xqGroupBox* groupBox() const { return m_Group; }
    xqLineEdit* idField(int i) const { return m_Ids.at(size_t(i)); }
    xqLineEdit* valueField(int i) const { return m_Values.at(size_t(i)); }
    xqCheckBox* formBox(int i) const { return m_Forms.at(size_t(i)); }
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
    xCmd_PDBG::Input input() const;

    xqGroupBox* m_Group = nullptr;
    std::array<xqLineEdit*, xCmd_PDBG::PairCount> m_Ids{};
    std::array<xqLineEdit*, xCmd_PDBG::PairCount> m_Values{};
    qwCmdParts::FormBoxWidgets m_Forms{};
    xqLineEdit* m_Preview = nullptr;
    xqPushButton* m_Send = nullptr;
    xCmd_PDBG::Model m_Model;
};

class qwCmd_PTPS : public xqWidget
{
    Q_OBJECT
public:
    explicit qwCmd_PTPS(QWidget* parent = nullptr);

    xqGroupBox* groupBox() const { return m_Group; }
    xqSpinBox* textIdBox() const { return m_TextId; }
    xqLineEdit* textField() const { return m_Text; }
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
    xCmd_PTPS::Input input() const;

    xqGroupBox* m_Group = nullptr;
    xqSpinBox* m_TextId = nullptr;
    xqLineEdit* m_Text = nullptr;
    xqCheckBox* m_Pzrn = nullptr;
    xqLineEdit* m_Preview = nullptr;
    xqPushButton* m_Send = nullptr;
    xCmd_PTPS::Model m_Model;
};
