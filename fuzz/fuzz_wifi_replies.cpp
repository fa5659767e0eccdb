// Any byte string, cut into lines, through the Wi-Fi modules' reply readers the
// way a module page hands forwarded lines on: first the command-stage machine
// (mode, result codes), then the NINA or ConJing model (replies, scan lines,
// version line, masking), with the machine ticking between lines and the
// sequence builders reading whatever the replies stored.
// A crash or sanitizer report fails the run.
#include "wifi/xWiFiStageMachine.h"
#include "wifi/xWiFi_Module_ConJing.h"
#include "wifi/xWiFi_Module_Define.h"
#include "wifi/xWiFi_Module_NINA.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {
// The timer calls do nothing because no event loop runs here: the fuzz entry point calls
// handle_CommandStage itself after each line.
class tTimers : public xWiFiStageTimers
{
public:
    void startStageTick() override {}
    void stopStageTick() override {}
    void startRunTimeOut() override {}
    void stopRunTimeOut() override {}
    int stageTickIntervalMs() const override { return 500; }
};

struct tModule
{
    // Declared before the two machines: members are built in declaration order, and both machines'
    // initialisers take it.
    tTimers timers;
    xWiFiStageMachine nina{xWiFiStageMachine::ninaProfile(), timers};
    xWiFiStageMachine conJing{xWiFiStageMachine::conJingProfile(), timers};
    xWiFi_Module_NINA ninaModel;
    xWiFi_Module_ConJing conJingModel;
};

void ninaLine(tModule& m, std::string_view line)
{
    // The stage machine sees the line first, and its verdict decides whether the model sees it at
    // all: empty and data lines stop here.
    const xWiFiStageMachine::LineClass kind = m.nina.process_AT_Command(line);
    (void)xWiFi_Module_Define::passphraseStart(line);
    if (kind == xWiFiStageMachine::LineEmpty || kind == xWiFiStageMachine::LineData)
        return;
    xWiFi_Module_NINA::readVersionLine(line);
    if (!m.ninaModel.readReplyLine(line))
        return;
    int row = -1;
    int status = 0;
    // The keyword is tested first, so filterScanList runs for UWSCAN replies alone, and a row is
    // selected unless the line was dropped.
    if (m.ninaModel.m_AT_Keyword == "UWSCAN" && m.ninaModel.filterScanList(row) != xWiFi_Module_NINA::ScanDropped)
        m.ninaModel.selectScanRow(row);
    (void)m.ninaModel.isStartUpReply();
    (void)m.ninaModel.isConnectStatusReply(status);
    if (m.ninaModel.m_AT_Keyword == "UWAPMACADDR")
        xWiFi_Module_NINA::resetSsidPasswordByMac();
}

void conJingLine(tModule& m, std::string_view line, size_t n)
{
    static const std::vector<std::string> commands = xWiFi_Module_ConJing::readCommands();
    // Every third line is preceded by a noted command, taken in turn: n = 0 notes commands[0], n =
    // 3 commands[1], n = 6 commands[2], wrapping at the end of the list. The list must not be
    // empty, or the modulo divides by zero.
    if (n % 3 == 0)
        m.conJingModel.noteCommandSent(commands[(n / 3) % commands.size()]);
    const xWiFiStageMachine::LineClass kind = m.conJing.process_AT_Command(line);
    (void)xWiFi_Module_ConJing::replyPassphraseStart(line);
    if (kind == xWiFiStageMachine::LineEmpty || kind == xWiFiStageMachine::LineData
        || kind == xWiFiStageMachine::LinePrompt)
        return;
    const xWiFi_Module_ConJing::LineResult r = m.conJingModel.readLine(line);
    if (r.scan == xWiFi_Module_ConJing::ScanAdded || r.scan == xWiFi_Module_ConJing::ScanReplaced)
        m.conJingModel.selectScanRow(r.row);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Static, so models and machines carry their state from one input to the next; a failure may
    // depend on earlier inputs.
    static tModule m;
    xWiFi_Module_NINA::setPassphraseKey("fuzz");
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (xWiFiStageMachine* machine : {&m.nina, &m.conJing}) {
        machine->clearCommands();
        // The input's first line doubles as a command to send; with no newline, find gives npos
        // and substr takes the whole input.
        machine->appendToSendBuffer(input.substr(0, input.find('\n')));
        machine->appendToSendBuffer("AT+UWSSTAT");
        machine->startSendCommandProc(static_cast<int>(size % 2), "Fuzz");
    }
    size_t n = 0;
    for (size_t start = 0; start < input.size(); ++n) {
        size_t end = input.find('\n', start);
        // The newline stays with its line: "ab\ncd" gives "ab\n", then "cd". As end is past start
        // each time, the loop ends.
        end = end == std::string_view::npos ? input.size() : end + 1;
        const std::string_view line = input.substr(start, end - start);
        ninaLine(m, line);
        conJingLine(m, line, n);
        m.nina.handle_CommandStage();
        m.conJing.handle_CommandStage();
        start = end;
    }
    // True for 0, 7, 14 lines and so on, so an empty input gets here too.
    if (n % 7 == 0) {
        m.nina.handle_TimeOut();
        m.conJing.reset();
    }
    xWiFi_Module_NINA::getAPSentence();
    xWiFi_Module_NINA::getConnectSentence();
    xWiFi_Module_ConJing::getAPSentence();
    xWiFi_Module_ConJing::getConnectSentence();
    // Checked between inputs only: the list outlives each input and would otherwise keep growing,
    // while a single input may still take it past 64.
    if (m.ninaModel.m_Scan_SSID.size() > 64)
        m.ninaModel.clearScanList();
    if (m.conJingModel.m_Scan_SSID.size() > 64)
        m.conJingModel.clearScanList();
    return 0;
}
