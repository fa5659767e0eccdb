#pragma once
// The "Test ID" builder: the TST sentence that puts the device into a test
// mode, and STOP, which sends the two sentences that end any test mode.
//
// A test line that keys the transmitter, once written, marks a test
// transmission and a stop the unit took ends it, as for any sender
// (xqTestTransmission::follow).

#include "tools/consoles/qwCmdParts.h"
#include "tools/consoles/xCmd_TestBench.h"

#include "widgets/base/xqWidget.h"

class xqComboBox;
class xqGroupBox;
class xqLineEdit;
class xqPushButton;
class xqSpinBox;

class qwCmd_TestBench : public xqWidget
{
    Q_OBJECT
public:
    explicit qwCmd_TestBench(QWidget* parent = nullptr);

    xqGroupBox* groupBox() const { return m_Group; }
    xqComboBox* testIdList() const { return m_TestIdList; }
    xqLineEdit* testIdField() const { return m_TestId; }
    xqSpinBox* subTypeBox() const { return m_SubType; }
    xqComboBox* subClassList() const { return m_SubClass; }
    xqComboBox* runModeList() const { return m_RunMode; }
    xqCheckBox* formBox(int i) const { return m_Forms.at(size_t(i)); }
    xqLineEdit* previewLine() const { return m_Preview; }
    xqPushButton* sendButton() const { return m_Send; }
    xqPushButton* stopButton() const { return m_Stop; }

    void setupTestId();
    // Appends a test to the list: its text, its number as item data.
    void addTestId(const QString& text, int id);
    // Whether a tracked control (test id field and list, sub type, sub class,
    // run mode) differs from its value at start-up or at the last Send;
    // storing them as unchanged (Send does it).
    bool isChanged() const { return m_Model.isChanged(); }
    void updatePreviousData();

public slots:
    void handleChange();

private:
    void init();
    void setupDisp();
    void setupConnection();
    void handleSend();
    void handleStop();
    void handleTestIdItem(int index);
    xCmd_TestBench::Input input() const;

    xqGroupBox* m_Group = nullptr;
    xqComboBox* m_TestIdList = nullptr;
    xqLineEdit* m_TestId = nullptr;
    xqSpinBox* m_SubType = nullptr;
    xqComboBox* m_SubClass = nullptr;
    xqComboBox* m_RunMode = nullptr;
    qwCmdParts::FormBoxWidgets m_Forms{};
    xqLineEdit* m_Preview = nullptr;
    xqPushButton* m_Send = nullptr;
    xqPushButton* m_Stop = nullptr;
    xCmd_TestBench::Model m_Model;
};
