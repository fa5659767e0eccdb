#pragma once
// The engineering panel's "App Agent" tool: one check box, "qDebug", that
// switches the debug lines on the standard error stream on and off. The box
// starts unchecked whatever the output's state; other message kinds are not
// touched. The page reacts to no bus message.
//
// GUI thread only.

#include "widgets/base/xqWidget.h"

class xqCheckBox;
class xqGroupBox;

class qwAppAgent : public xqWidget
{
    Q_OBJECT
public:
    explicit qwAppAgent(QWidget* parent = nullptr);

    xqCheckBox* debugBox() const { return m_DebugBox; }

public slots:
    void handle_Change();

private:
    xqGroupBox* m_Group = nullptr;
    xqCheckBox* m_DebugBox = nullptr;
};
