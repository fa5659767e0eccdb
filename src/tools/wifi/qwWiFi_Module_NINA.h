#pragma once
// The NINA module page as the Wi-Fi page drives it: the read action, the
// reception of forwarded lines into the module model, the reset at the end
// of a session. Its widgets, editing and the other actions (program, scan,
// mode, connect, factory reset) come with the full page; until then the
// page shows its message pane only.
//
// GUI thread only.

#include "tools/wifi/qwWiFi_ModulePage.h"
#include "wifi/xWiFi_Module_NINA.h"

class qwWiFi_Module_NINA : public qwWiFi_ModulePage
{
    Q_OBJECT
public:
    explicit qwWiFi_Module_NINA(QWidget* parent = nullptr);

    void handle_btnRead() override;
    void process_AT_Command(const QString& line) override;
    void updateText() override;
    void reset() override;

    xWiFi_Module_NINA& model() { return m_Model; }
    int readInProgress() const { return m_ReadInProgress; }

protected:
    void onRunEnded(const xWiFiStageMachine::RunResult& result) override;

private:
    xWiFi_Module_NINA m_Model;
    int m_ReadInProgress = 0;
};
