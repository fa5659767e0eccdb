#pragma once
// The "Test ID" builder: the TST sentence that puts the device into a test
// mode, and STOP, which sends the two sentences that end any test mode.
//
// A test line that keys the transmitter marks a test transmission
// (xqTestTransmission), as the certification page's do, so no way out of the
// link or the program leaves it keyed without a word; a stop that the unit
// took (STOP, or test 0 sent) ends it.

#include "tools/consoles/qwCmdParts.h"
#include "tools/consoles/xCmd_TestBench.h"

#include "core/xTxItem.h"
#include "core/xqMsgTable.h"
#include "widgets/base/xqWidget.h"

#include <deque>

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
    static const xqMsgTable<qwCmd_TestBench>& msgTable();
    // A line sent (its id, 0: none) that may start or end a test transmission.
    void followTest(quint64 id, const QByteArray& line);
    void takeOutcome(const xTxOutcome& outcome);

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
    std::deque<quint64> m_Starts; // test lines that key, their outcome still due
    std::deque<quint64> m_Stops;  // lines that end a test, their outcome still due
    quint64 m_FirstStart = 0;     // the start that marked the test: undone if it never went
    quint64 m_LastStart = 0;
};
