#pragma once
// What the NINA and the ConJing module pages share: the command-stage
// machine with its two timers, wired to the bus through the page base (bridge
// sentences, AT lines, Set_WiFi_BridgeMode, busy bar, progress dialog, debug
// log), the message pane, and the ends of a run as the user sees them: a
// failure count in the pane (and in a box after a write run), "Timeout!" in
// the pane and a box, the read-back after a write run.
//
// The operations the Wi-Fi page calls (handle_btnRead, process_AT_Command,
// updateText, reset) are the module pages' own.
//
// Lines that carry a passphrase leave unchanged and unechoed (flags 2|8);
// debug lines arrive masked from the machine.
//
// GUI thread only.

#include "widgets/base/xqWidget.h"
#include "wifi/xWiFiStageMachine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class xqLabel;
class xqPlainTextEdit;

class qwWiFi_ModulePage : public xqWidget
{
    Q_OBJECT
public:
    // Makes the stage timers of pages built from now on; empty restores the
    // page's own QTimers (500 ms tick, 60 s time-out). Tests step the machine
    // on a clock of their own.
    using TimersFactory = std::function<std::unique_ptr<xWiFiStageTimers>()>;
    static TimersFactory& timersFactory();

    // The suffix of every run title.
    static QString runTitle(const QString& action);

    ~qwWiFi_ModulePage() override;

    xWiFiStageMachine& machine() { return m_Machine; }
    xWiFiStageTimers& timers() { return *m_Timers; }
    xqPlainTextEdit* messagePane() const { return m_MessagePane; }
    // Empties the command buffer, appends the lines and starts a run of the kind.
    void runCommands(int kind, const QString& title, const std::vector<std::string>& lines);
    // The line as the consoles and views may show it.
    virtual QString maskedForLog(const QString& line) const;

    virtual void handle_btnRead() = 0;
    virtual void process_AT_Command(const QString& line) = 0;
    virtual void updateText() = 0;
    // Stops the run's timers and releases the run guard; the next run
    // switches the bridge on first.
    virtual void reset();

public slots:
    // Update_Language retranslates; the end of a session (none connected
    // again) resets the page.
    void handleMsg(int msg, const QVariant& var);
    void handle_CommandStage();
    void handle_TimeOut();

protected:
    // Lays out the caption over the message pane (the pane in app type 7 only).
    qwWiFi_ModulePage(const xWiFiStageMachine::Profile& profile, const QString& name, QWidget* parent);
    // A text in the translator's context "xqLanguist".
    static QString tr_(const char* text);
    xqLabel* caption() const { return m_Caption; }

    // The page's part of a run's end, after the pane and the box.
    virtual void onRunEnded(const xWiFiStageMachine::RunResult& result);
    virtual void onEndStage() {}
    virtual void onCommandSent(const std::string&) {}
    virtual void onCommandGivenUp(const std::string&) {}
    void appendMessage(const QString& text);
    void debugLine(const QString& text) const;

private:
    void runEnded(const xWiFiStageMachine::RunResult& result);
    static void informationBox(const QString& text);

    std::unique_ptr<xWiFiStageTimers> m_Timers;
    xWiFiStageMachine m_Machine;
    xqPlainTextEdit* m_MessagePane = nullptr;
    xqLabel* m_Caption = nullptr;
};
