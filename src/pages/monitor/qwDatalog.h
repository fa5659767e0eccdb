#pragma once
// The page "Serial Data", the console of the device link: the raw log shows
// every received line and every sentence sent with console echo; a command
// gets its NMEA checksum in a preview and goes out with "Send"; a free text
// goes out with "Send Command"; six highlight patterns colour the raw log
// and keep the last line each matched, with presets. In the datalogger app
// type it also keeps a filtered log of the matching lines and the keyword
// record, and marks sent sentences. The rules are xDatalog's; this is its
// face.
//
// GUI thread only.

#include "pages/traffic/qwTextLog.h"
#include "pages/monitor/xDatalog.h"
#include "widgets/base/xqWidget.h"

#include <array>

class QLineEdit;
class qwKeywordRecord;
class xqCheckBox;
class xqGroupBox;
class xqLabel;
class xqLineEdit;
class xqPushButton;
class xqSyntaxHighlighter;
class xqTabWidget;

class qwDatalog : public xqWidget
{
    Q_OBJECT
public:
    explicit qwDatalog(QWidget* parent = nullptr);

    void handelCommandChange();
    bool checkWithPattern(const QString& line);
    void setPattern(int type);
    void updateText();

    const xDatalog& datalog() const { return m_Datalog; }
    qwTextLog* rawLog() const { return m_RawLog; }
    qwTextLog* filterLog() const { return m_FilterLog; }
    qwKeywordRecord* keywordRecord() const { return m_Keyword; }
    xqTabWidget* tabWidget() const { return m_Tabs; }
    xqLabel* rawLabel() const { return m_RawLabel; }
    xqLineEdit* rawField() const { return m_RawText; }
    xqCheckBox* crBox() const { return m_CrBox; }
    xqCheckBox* lfBox() const { return m_LfBox; }
    xqPushButton* rawSendButton() const { return m_RawSend; }
    xqGroupBox* patternGroup() const { return m_PatternGroup; }
    xqGroupBox* sendGroup() const { return m_SendGroup; }
    QLineEdit* patternField(int i) const { return m_PatternFields[size_t(i)]; }
    xqLineEdit* resultField(int i) const { return m_ResultFields[size_t(i)]; }
    xqPushButton* presetButton(int type) const { return m_Presets[size_t(type)]; }
    xqSyntaxHighlighter* highlighter() const { return m_Highlighter; }
    xqLineEdit* commandField() const { return m_Command; }
    xqLineEdit* previewField() const { return m_Preview; }
    xqLabel* lengthLabel() const { return m_Length; }
    // Why the typed command cannot be sent; hidden while it can.
    xqLabel* refusalLabel() const { return m_Refusal; }
    xqPushButton* sendButton() const { return m_Send; }

public slots:
    void handleMsg(int msg, const QVariant& var);
    void onSendCommand();

private:
    static const xqMsgTable<qwDatalog>& msgTable();
    // A line for the console: shown, matched and recorded.
    void consoleLine(int msg, const QVariant& var);
    void init();
    void setupDisp();
    void setupConnection();
    void onRawSend();
    // Sends the text unchanged (with sendCommand's `flags`: one sentence, or
    // free text); one the link would refuse is shown in the console as not
    // sent, with the reason, and goes nowhere.
    void sendAsItStands(const QString& text, int flags);
    void reloadPatterns();
    void showResults();
    void showTheGroups();

    xDatalog m_Datalog;
    bool m_Filling = false; // the preset fills the pattern fields
    qwTextLog* m_RawLog = nullptr;
    qwTextLog* m_FilterLog = nullptr;
    qwKeywordRecord* m_Keyword = nullptr;
    xqTabWidget* m_Tabs = nullptr;
    xqLabel* m_RawLabel = nullptr;
    xqLineEdit* m_RawText = nullptr;
    xqCheckBox* m_CrBox = nullptr;
    xqCheckBox* m_LfBox = nullptr;
    xqPushButton* m_RawSend = nullptr;
    xqGroupBox* m_PatternGroup = nullptr;
    std::array<QLineEdit*, xDatalog::PatternCount> m_PatternFields{};
    std::array<xqLineEdit*, xDatalog::PatternCount> m_ResultFields{};
    std::array<xqPushButton*, xDatalog::Presets.size()> m_Presets{};
    xqSyntaxHighlighter* m_Highlighter = nullptr;
    xqGroupBox* m_SendGroup = nullptr;
    xqLabel* m_CommandLabel = nullptr;
    xqLineEdit* m_Command = nullptr;
    xqLineEdit* m_Preview = nullptr;
    xqLabel* m_Length = nullptr;
    xqLabel* m_Refusal = nullptr;
    xqPushButton* m_Send = nullptr;
};
