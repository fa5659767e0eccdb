#pragma once
// The ConJing module page as the Wi-Fi page drives it: the read action and
// the reception of forwarded lines into the module model. Its widgets,
// editing and the other actions come with the full page; until then the
// page shows its message pane only.
//
// GUI thread only.

#include "tools/wifi/qwWiFi_ModulePage.h"
#include "wifi/xWiFi_Module_ConJing.h"

class qwWiFi_Module_ConJing : public qwWiFi_ModulePage
{
    Q_OBJECT
public:
    explicit qwWiFi_Module_ConJing(QWidget* parent = nullptr);

    void handle_btnRead() override;
    void process_AT_Command(const QString& line) override;
    void updateText() override;
    // A PSK reply is masked too, while the keyword is "PSK".
    QString maskedForLog(const QString& line) const override;
    // A command typed in the Wi-Fi console: its replies file under its keyword.
    void noteTypedCommand(const QString& command);

    xWiFi_Module_ConJing& model() { return m_Model; }

protected:
    void onCommandSent(const std::string& command) override { m_Model.noteCommandSent(command); }
    void onCommandGivenUp(const std::string&) override { m_Model.noteCommandGivenUp(); }

private:
    xWiFi_Module_ConJing m_Model;
};
