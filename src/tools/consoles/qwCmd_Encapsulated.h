#pragma once
// The "Encapsulate" tab of the engineering panel: composes the ABM, BBM and
// MEB sentences of a binary message (typed in hexadecimal) or of a six-bit
// text (messages 12 and 14), shows them without checksum and sends a pane's
// sentences a line per 50 ms; queries the stored MEB messages; two test
// fields convert between armored text and hexadecimal.
//
// Data the armoring cannot take shows "invalid" and composes nothing; a pane
// whose message holds more than its kind carries (its slots, or its
// sentences where a full piece makes one too long), with a sentence the
// link would refuse, of a kind the message does not go as, or holding only
// part of a message, holds its Send, saying why under the pane. The editor
// in use names what each kind carries in its tool tip. Keeps nothing
// between runs and takes no bus message. GUI thread only.

#include "tools/consoles/xCmd_Encapsulated.h"
#include "widgets/base/xqWidget.h"

#include <QByteArray>

class xqCheckBox;
class xqComboBox;
class xqGroupBox;
class xqLabel;
class xqLineEdit;
class xqPlainTextEdit;
class xqPushButton;
class xqSpinBox;

class qwCmd_Encapsulated : public xqWidget
{
public:
    explicit qwCmd_Encapsulated(QWidget* parent = nullptr);

    // One composition from the controls.
    void handelChange();
    void handel_Test_EncapToBin();
    void handel_Test_BinTpEncap();
    // Message ids 12 and 14: the hexadecimal editor takes the six-bit values
    // of the text (called by nothing on the page).
    void onAsciiDataChange();
    // Gives a widget without a layout an empty grid layout; a layout it has
    // stays.
    static void setupMaxData(QWidget* widget);

    // --- parts, for the panel's tests ---------------------------------------
    xqPushButton* queryMebButton() const { return m_QueryMeb; }
    xqSpinBox* seqIdBox() const { return m_SeqId; }
    xqComboBox* msgIdList() const { return m_MsgId; }
    xqCheckBox* mebDestinationBox() const { return m_MebDestination; }
    xqLineEdit* destinationField() const { return m_Destination; }
    xqComboBox* channelList() const { return m_Channel; }
    xqComboBox* behaviourList() const { return m_Behaviour; }
    xqComboBox* msgIndexList() const { return m_MsgIndex; }
    xqLineEdit* sourceField() const { return m_Source; }
    xqCheckBox* binaryFlagBox() const { return m_BinaryFlag; }
    xqGroupBox* applicationIdGroup() const { return m_AppId; }
    xqSpinBox* dacBox() const { return m_Dac; }
    xqSpinBox* functionIdBox() const { return m_FunctionId; }
    xqLineEdit* asciiField() const { return m_Ascii; }
    xqPlainTextEdit* hexEditor() const { return m_Hex; }
    xqLabel* sizeLabel() const { return m_SizeLabel; }
    xqLineEdit* sizeField() const { return m_SizeField; }
    xqLineEdit* encapsulatedField() const { return m_Encapsulated; }
    xqPlainTextEdit* pane(int k) const { return m_Panes[size_t(k)]; } // 0 ABM, 1 BBM, 2 MEB
    xqPushButton* sendButton(int k) const { return m_SendButtons[size_t(k)]; }
    // Why the pane's Send is held, in sight under the pane (hidden while none).
    xqLabel* reasonLabel(int k) const { return m_Reasons[size_t(k)]; }
    // The reason shown there, empty while Send sends.
    QString sendRefusal(int k) const;
    // The reason for a pane of a kind the message does not go as.
    static QString notOfKindText(const xCmd_Encapsulated::MsgKind& kind, int k);
    xqLineEdit* encapTestField() const { return m_TestEncap; }
    xqLineEdit* binTestField() const { return m_TestBin; }
    QByteArray binaryData() const { return m_BinData; }

private:
    void init();
    void setupDisp();
    QLayout* setupDisp_MEB();
    QLayout* setupDisp_ApplicationId();
    void setupConnection();
    xCmd_Encapsulated::Input input() const;
    // The text field's or the data editor's tool tip: what each kind of the
    // message carries.
    void showLimits();
    // A pane's Send and reason from the composition and the pane's lines.
    void showSendState(int k);
    static bool hasKind(const xCmd_Encapsulated::MsgKind& kind, int k);
    // The first field the pane's kind carries that holds what it does not
    // take, named with the reason; empty when none.
    QString fieldRefusal(int k) const;

    QByteArray m_BinData;
    bool m_DataValid = false;

    xqPushButton* m_QueryMeb = nullptr;
    xqSpinBox* m_SeqId = nullptr;
    xqComboBox* m_MsgId = nullptr;
    xqCheckBox* m_MebDestination = nullptr;
    xqLineEdit* m_Destination = nullptr;
    xqComboBox* m_Channel = nullptr;
    xqGroupBox* m_Meb = nullptr;
    xqComboBox* m_Behaviour = nullptr;
    xqComboBox* m_MsgIndex = nullptr;
    xqLineEdit* m_Source = nullptr;
    xqCheckBox* m_BinaryFlag = nullptr;
    xqGroupBox* m_AppId = nullptr;
    xqSpinBox* m_Dac = nullptr;
    xqSpinBox* m_FunctionId = nullptr;
    xqLineEdit* m_Ascii = nullptr;
    xqPlainTextEdit* m_Hex = nullptr;
    xqLabel* m_SizeLabel = nullptr;
    xqLineEdit* m_SizeField = nullptr;
    xqLineEdit* m_Encapsulated = nullptr;
    std::array<xqPlainTextEdit*, 3> m_Panes{};
    std::array<xqPushButton*, 3> m_SendButtons{};
    std::array<xqLabel*, 3> m_Reasons{};
    std::array<QString, 3> m_Refusals; // the composition's, per pane
    xqLineEdit* m_TestEncap = nullptr;
    xqLineEdit* m_TestBin = nullptr;
};
