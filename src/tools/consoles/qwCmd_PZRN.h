#pragma once
// The "PZRN" tool: reads the device's proprietary parameter tables. Query
// empties the list and asks for a function group and function id; the
// device's replies (Update_xPZRN) form one qwPZRN group per function group and
// function id, in order of first arrival; each row's "Config" sends its
// "$PZRN,C" sentence, which the log pane keeps. The raw sentence builder sits
// below the log pane.
//
// GUI thread only.

#include "tools/consoles/xCmd_PZRN.h"

#include "widgets/base/xqWidget.h"

#include <string>
#include <vector>

class QVBoxLayout;
class qwCmd_PZRN_Debug;
class qwPZRN;
class qwPZRN_Element;
class xqLabel;
class xqLineEdit;
class xqPlainTextEdit;
class xqPushButton;
class xqScrollArea;
class xqSplitter;

class qwCmd_PZRN : public xqWidget
{
    Q_OBJECT
public:
    explicit qwCmd_PZRN(QWidget* parent = nullptr);

    // The query for the fields as typed; one the device could not take as
    // typed (a '*' in a field, a character outside printable ASCII) is not
    // sent, and Query is disabled with the reason as its tool tip and in the
    // notice line below the fields, where a row's refused Config also says why.
    void sendQuery();
    void removeOldPZrnData();
    void updatePZRNData(const xPZRNPar& record);
    void reset();
    bool isSupportFormatter(const std::string& formatter) const;
    void test();

    // --- for tests and owners --------------------------------------------
    int groupCount() const { return int(m_Groups.size()); }
    // Groups from top to bottom.
    qwPZRN* group(int i) const { return m_Groups.at(size_t(i)); }
    const std::string& groupKey(int i) const { return m_Model.groupKey(i); }
    xqLineEdit* formatterField() const { return m_Formatter; }
    xqLineEdit* functionIdField() const { return m_FunctionId; }
    xqPushButton* queryButton() const { return m_Query; }
    xqPushButton* clearButton() const { return m_Clear; }
    xqPushButton* clearLogButton() const { return m_ClearLog; }
    xqPlainTextEdit* logPane() const { return m_Log; }
    xqLabel* noticeLabel() const { return m_Notice; }
    qwCmd_PZRN_Debug* rawBuilder() const { return m_Debug; }
    xqSplitter* splitter() const { return m_Splitter; }
    // The list's layout: the groups, then the trailing spacer.
    QVBoxLayout* listLayout() const { return m_ListLayout; }

public slots:
    void handleMsg(int msg, const QVariant& var);
    void handle_SendConfig(const QString& sentence);

private:
    static const xqMsgTable<qwCmd_PZRN>& msgTable();
    void init();
    void setupDisp();
    void setupConnection();
    void addSpacer();
    QString queryRefusal() const;
    void showQueryRefusal();
    void takeIntoGroup(int index, const xPZRNPar& record);
    void showRowRefusal(const QString& group, const qwPZRN_Element* row);
    void showNotice();

    struct RowRefusal
    {
        const qwPZRN_Element* row;
        QString shown;
    };

    QVBoxLayout* m_ListLayout = nullptr;
    xqWidget* m_ListWidget = nullptr;
    xqScrollArea* m_Scroll = nullptr;
    qwCmd_PZRN_Debug* m_Debug = nullptr;
    std::vector<qwPZRN*> m_Groups; // in the model's order; owned by the list widget
    std::vector<std::string> m_SupportedFormatters;
    xqLineEdit* m_Formatter = nullptr;
    xqLineEdit* m_FunctionId = nullptr;
    xqPushButton* m_Query = nullptr;
    xqPushButton* m_Clear = nullptr;
    xqPushButton* m_ClearLog = nullptr;
    xqPlainTextEdit* m_Log = nullptr;
    xqLabel* m_Notice = nullptr;
    std::vector<RowRefusal> m_RowRefusals; // the rows refused now, in order of refusal
    xqSplitter* m_Splitter = nullptr;
    xCmd_PZRN m_Model;
};
