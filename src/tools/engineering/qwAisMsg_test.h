#pragma once
// "AIS Msg Test": composes one AIS message field by field. Every change of a
// composing control stores the rows of the chosen message into one record
// (which keeps every value while the page lives, so a value shows again under
// every message that uses the same member), encodes it, armors it and wraps it
// into one to three VDO/VDM sentences of at most 82 characters; Send hands
// the sentence lines, as they stand, to the link. The rows, the mapper and the
// composition are xAisMsgFields / xAisMsgCompose; this page only reads and
// fills widgets.
//
// Positions are kept here in 1/10000 minute, whatever fraction digits the
// editors show for the message, so switching between 4 and 1 digits never
// moves a position. A row that cannot go as shown (a number its field cannot
// hold, a character without a six-bit code, a text too long) shows its error
// state with the reason, the sentence lines stay empty and Send waits. Send
// waits too, the reason shown, while the sentence lines (edited by hand) are
// not one whole message: a part of one alone is lost at the receiver.
//
// The page handles no bus message. GUI thread only.

#include "ais/xData_AisObject.h"
#include "tools/engineering/xAisMsgCompose.h"
#include "tools/engineering/xAisMsgFields.h"
#include "widgets/base/xqWidget.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <memory>

class QGridLayout;
class qwGnssPosition;
class qwMsgFieldData;
class xqCheckBox;
class xqComboBox;
class xqGroupBox;
class xqLabel;
class xqLineEdit;
class xqPlainTextEdit;
class xqPushButton;
class xqSpinBox;

class qwAisMsg_test : public xqWidget
{
    Q_OBJECT
public:
    static constexpr int RowCount = xAisMsgFields::MaxRows;

    explicit qwAisMsg_test(QWidget* parent = nullptr);
    ~qwAisMsg_test() override;

    void updateDispData();
    void store_ChangedData(int msgId);
    void handle_DataChange();
    void handle_TestItemChange();
    void handle_RegionItem(int number);

    // The positions the page keeps (1/10000 minute).
    const xAisMsgFields::Positions& positions() const { return m_Positions; }
    const xData_AisObject& record() const { return *m_Record; }
    uint8_t fillBits() const { return m_FillBits; }
    bool isPartB() const;

    xqComboBox* messageBox() const { return m_MsgId; }
    xqComboBox* formatterBox() const { return m_Formatter; }
    xqComboBox* channelBox() const { return m_Channel; }
    xqCheckBox* partABox() const { return m_PartA; }
    xqCheckBox* partBBox() const { return m_PartB; }
    xqSpinBox* testNumberBox() const { return m_TestNumber; }
    xqSpinBox* sequenceBox() const { return m_Sequence; }
    xqLineEdit* sourceMmsiField() const { return m_SourceMmsi; }
    xqPlainTextEdit* testText() const { return m_TestText; }
    xqPushButton* sendButton() const { return m_Send; }
    qwGnssPosition* positionEditor(int n) const { return n == 1 ? m_Position1 : m_Position2; }
    xqGroupBox* positionGroup() const { return m_PositionGroup; }
    // Lines 1 to xAisMsgCompose::MaxSentences; null for any other.
    xqLineEdit* payloadLine(int n) const { return lineOf(m_PayloadLines, n); }
    xqLineEdit* sentenceLine(int n) const { return lineOf(m_SentenceLines, n); }
    // Rows 0-15, then the text row (xAisMsgFields::TextRow).
    qwMsgFieldData* row(int index) const;
    // Why Send is held: the composition's first reason, or the sentence
    // lines not making one whole message or holding one the link would
    // refuse (hidden while none).
    xqLabel* reasonLabel() const { return m_Reason; }
    // The reason shown there, empty while Send sends.
    QString sendRefusal() const;

private:
    void init();
    void setupDisp();
    void setupDisp_VDM(QGridLayout* grid);
    void setupConnection();
    void addConnection(QWidget* w);
    void updateVDM(int total, int number);
    void takeTypedPosition(int editor);
    void setPosition(int editor, int latitude, int longitude);
    void showPositions();
    // Each row's error state and tool tip, Send and the reason label.
    void showErrors(const QMap<int, QString>& errors);
    // Send and the reason label from the composition and the sentence lines.
    void showSendState();
    // The sentence lines that hold text, in order.
    QStringList sentenceTexts() const;
    using Lines = std::array<xqLineEdit*, xAisMsgCompose::MaxSentences>;
    static xqLineEdit* lineOf(const Lines& lines, int n)
    {
        return n >= 1 && n <= int(lines.size()) ? lines[std::size_t(n - 1)] : nullptr;
    }

    xqGroupBox* m_ContentGroup = nullptr;
    xqGroupBox* m_PositionGroup = nullptr;
    xqGroupBox* m_SentenceGroup = nullptr;
    xqGroupBox* m_TestGroup = nullptr;
    xqComboBox* m_MsgId = nullptr;
    xqComboBox* m_Formatter = nullptr;
    xqComboBox* m_Channel = nullptr;
    xqCheckBox* m_PartA = nullptr;
    xqCheckBox* m_PartB = nullptr;
    xqComboBox* m_TestItem = nullptr;
    xqSpinBox* m_TestNumber = nullptr;
    xqSpinBox* m_Sequence = nullptr;
    xqLineEdit* m_SourceMmsi = nullptr;
    xqPlainTextEdit* m_TestText = nullptr;
    xqPushButton* m_Send = nullptr;
    xqPushButton* m_SetTestItem = nullptr;
    qwGnssPosition* m_Position1 = nullptr;
    qwGnssPosition* m_Position2 = nullptr;
    Lines m_PayloadLines{};
    Lines m_SentenceLines{};
    xqLabel* m_Reason = nullptr;
    QString m_ComposeError; // the first row that cannot go as shown
    uint8_t m_FillBits = 0;
    QString m_Payload;
    std::unique_ptr<xData_AisObject> m_Record;
    std::array<qwMsgFieldData*, RowCount> m_Rows{};
    qwMsgFieldData* m_AppData = nullptr;
    qwMsgFieldData* m_TextRow = nullptr;
    bool m_Refreshing = false;
    xAisMsgFields::Positions m_Positions;
    // What each editor showed after the page last set it (its own digits).
    int m_Shown[4] = {0, 0, 0, 0};
};
