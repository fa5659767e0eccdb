#pragma once
// "VDL_Test": composes the AtoN configuration messages (DAC 990) that reach
// an AtoN station over the data link, as message 6 or 25 in one VDO, VDM, ABM
// or BBM sentence. Every change of a composing control reads the widgets
// afresh, composes (xAtoNVdlCompose) and shows payload and sentence; Send
// hands the sentence field's text, as it stands, to the link. The encryption
// key's function goes out unechoed.
//
// What cannot go as shown is refused before sending: a row (a number its
// field cannot hold, a character without a six-bit code, a text too long)
// or an incomplete key shows its error state with the reason and leaves the
// sentence empty; a sentence longer than 82 characters is shown with the
// reason. Send waits meanwhile.
//
// The page handles no bus message. GUI thread only.

#include "tools/engineering/xAtoNVdlLayout.h"
#include "widgets/base/xqWidget.h"

#include <QVariant>

#include <array>

class QGridLayout;
class QVBoxLayout;
class qwGnssPosition;
class qwMsgFieldData;
class xqComboBox;
class xqGroupBox;
class xqLabel;
class xqLineEdit;
class xqPushButton;

class qwAtoNVDL_test : public xqWidget
{
    Q_OBJECT
public:
    static constexpr int RowCount = xAtoNVdlLayout::MaxRows;

    explicit qwAtoNVDL_test(QWidget* parent = nullptr);

    void handle_DataChange();
    void updateVDM();

    uint8_t fillBits() const { return m_FillBits; }
    xqComboBox* messageBox() const { return m_MsgId; }
    xqComboBox* functionBox() const { return m_FunctionId; }
    xqComboBox* formatterBox() const { return m_Formatter; }
    xqComboBox* channelBox() const { return m_Channel; }
    xqComboBox* sequenceBox() const { return m_Sequence; }
    xqLineEdit* sourceMmsiField() const { return m_SourceMmsi; }
    xqLineEdit* atonMmsiField() const { return m_AtoNMmsi; }
    xqLineEdit* aesKeyField() const { return m_AesKey; }
    xqLineEdit* payloadField() const { return m_Payload; }
    xqLineEdit* sentenceField() const { return m_Sentence; }
    xqPushButton* sendButton() const { return m_Send; }
    qwGnssPosition* positionEditor() const { return m_Position; }
    xqGroupBox* positionGroup() const { return m_PositionGroup; }
    qwMsgFieldData* row(int i) const { return i >= 0 && i < RowCount ? m_Rows[std::size_t(i)] : nullptr; }
    xqLabel* reasonLabel() const { return m_Reason; }

private:
    void init();
    void setupDisp();
    void setupDisp_VDL_Content(QVBoxLayout* box);
    void setupDisp_VDM(QGridLayout* grid);
    void setupConnection();
    void addConnection(QWidget* w);
    void send();

    xqGroupBox* m_ContentGroup = nullptr;
    xqGroupBox* m_PositionGroup = nullptr;
    xqGroupBox* m_SentenceGroup = nullptr;
    xqComboBox* m_MsgId = nullptr;
    xqComboBox* m_FunctionId = nullptr;
    xqComboBox* m_Formatter = nullptr;
    xqComboBox* m_Channel = nullptr;
    xqComboBox* m_Sequence = nullptr;
    xqLineEdit* m_SourceMmsi = nullptr;
    xqLineEdit* m_AtoNMmsi = nullptr;
    xqPushButton* m_Send = nullptr;
    qwGnssPosition* m_Position = nullptr;
    xqLineEdit* m_AesKey = nullptr;
    xqLineEdit* m_Payload = nullptr;
    xqLineEdit* m_Sentence = nullptr;
    xqLabel* m_Reason = nullptr;
    uint8_t m_FillBits = 0;
    std::array<qwMsgFieldData*, RowCount> m_Rows{};
};
