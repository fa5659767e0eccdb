#pragma once
// The raw proprietary sentence builder ("PZRN Parameter"): formatter,
// function id, sub id, value and text typed by hand; Config sends the
// "$PZRN,C" line shown, Query the "$PZRN,Q" line of the formatter and
// function id. Hosted by the Commands page and by the PZRN console. A field
// keeps what was typed; what the device cannot take shows its error state and
// the reason under the preview, and neither button sends it.

#include "widgets/base/xqWidget.h"

class xqGroupBox;
class xqLabel;
class xqLineEdit;
class xqPushButton;

class qwCmd_PZRN_Debug : public xqWidget
{
    Q_OBJECT
public:
    explicit qwCmd_PZRN_Debug(QWidget* parent = nullptr);

    xqGroupBox* groupBox() const { return m_Group; }
    xqLineEdit* formatterField() const { return m_Formatter; }
    xqLineEdit* functionIdField() const { return m_FunctionId; }
    xqLineEdit* subIdField() const { return m_SubId; }
    xqLineEdit* valueField() const { return m_Value; }
    xqLineEdit* textField() const { return m_Text; }
    xqLineEdit* previewLine() const { return m_Preview; }
    xqPushButton* queryButton() const { return m_Query; }
    xqPushButton* configButton() const { return m_Config; }
    // Why Config or Query sends nothing; hidden while both may send.
    xqLabel* noticeLabel() const { return m_Notice; }

public slots:
    void handleChange();
    void handle_SendCommand();
    void Handle_SendQuery();

private:
    // Numbers the builders' object names 1, 2, ... in order of creation.
    static int m_InstanceId;
    void init();
    void setupDisp();
    void setupConnection();
    // Why the formatter cannot go as typed; empty when it can.
    QString formatterRefusal() const;
    QString configRefusal() const;
    QString queryRefusal() const;

    xqGroupBox* m_Group = nullptr;
    xqLineEdit* m_Formatter = nullptr;
    xqLineEdit* m_FunctionId = nullptr;
    xqLineEdit* m_SubId = nullptr;
    xqLineEdit* m_Value = nullptr;
    xqLineEdit* m_Text = nullptr;
    xqLineEdit* m_Preview = nullptr;
    xqPushButton* m_Query = nullptr;
    xqPushButton* m_Config = nullptr;
    xqLabel* m_Notice = nullptr;
};
