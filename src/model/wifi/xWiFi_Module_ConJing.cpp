/*
 * Turns a Wi-Fi module's AT replies into stored settings and those settings back into AT command
 * sequences. noteCommandSent fixes m_AT_Keyword; readLine then cuts the values out of the reply,
 * and parseATCommand hands them to the parser of that keyword, which checks them before it stores
 * them. While a scan answer runs, rows are merged into three parallel lists instead. m_Reported
 * (link session) and m_SureThisRun (current run) record which stored values came from the module,
 * and unreadAccessPointSettings tells from the first whether getAPSentence has real values to
 * send.
 */
#include "wifi/xWiFi_Module_ConJing.h"

#include "wifi/xWiFi_Module_Define.h"

#include "nmea/xNmea0183_ex.h"

#include <array>
#include <utility>

using Define = xWiFi_Module_Define;

// These start values are repeated in forgetModule, so a change here belongs there too. Until a
// reply sets the matching bit in m_Reported they are placeholders, not the module's settings.
std::string xWiFi_Module_ConJing::m_AP_SSID(Define::DefaultSsid);
std::string xWiFi_Module_ConJing::m_AP_Passphrase;
bool xWiFi_Module_ConJing::m_AP_Passphrase_Entered = false;
std::string xWiFi_Module_ConJing::m_AP_IP_Address(Define::DefaultAddress);
std::string xWiFi_Module_ConJing::m_AP_Subnet_Mask(Define::DefaultMask);
std::string xWiFi_Module_ConJing::m_Dhcp_Server("1");
std::string xWiFi_Module_ConJing::m_Dhcp_Client("0");
xSessionBits xWiFi_Module_ConJing::m_Reported;
uint8_t xWiFi_Module_ConJing::m_AP_Channel = Define::StartChannel;
uint16_t xWiFi_Module_ConJing::m_Port = Define::DefaultPort;
bool xWiFi_Module_ConJing::m_Enable_Passphrase_Flag = false;
// Empty means not known, which differs from "NONE": getAPSentence sends "AT+SECMODE=NONE" for a
// known open or secured mode when no passphrase is wanted, but leaves the line out for an empty
// one.
std::string xWiFi_Module_ConJing::m_AP_SecurityMode;
uint8_t xWiFi_Module_ConJing::m_Enable_WiFi_Flag = 1;
bool xWiFi_Module_ConJing::m_Status_Flag = true;
std::string xWiFi_Module_ConJing::m_Client_SSID;
std::string xWiFi_Module_ConJing::m_Client_Passphrase;
std::string xWiFi_Module_ConJing::m_Client_Authentication = "NONE";
std::string xWiFi_Module_ConJing::m_Client_SecurityMode = "NONE";
std::string xWiFi_Module_ConJing::m_Client_IP = "0.0.0.0";
std::string xWiFi_Module_ConJing::m_Firmware_Version;
std::string xWiFi_Module_ConJing::m_Connect_SSID;
bool xWiFi_Module_ConJing::m_Connect_Status = false;
std::string xWiFi_Module_ConJing::m_Connect_BSSID;
uint8_t xWiFi_Module_ConJing::m_Connect_Channel = 0;

namespace {
using tParser = bool (xWiFi_Module_ConJing::*)();

// Keywords are compared whole, so "SYSIP" cannot catch a "SYSIPSET" reply and the row order is
// free. The size must equal the number of rows: a larger one would add rows with an empty keyword
// and a null parser, and an empty m_AT_Keyword would match them.
constexpr std::array<std::pair<std::string_view, tParser>, 15> kRouting = {{
    {"SYSIPSET", &xWiFi_Module_ConJing::parse_SYSIPSET},
    {"SYSIP", &xWiFi_Module_ConJing::parse_SYSIP},
    {"WLANEN", &xWiFi_Module_ConJing::parse_WLANEN},
    {"OPMODE", &xWiFi_Module_ConJing::parse_OPMODE},
    {"APSSID", &xWiFi_Module_ConJing::parse_APSSID},
    {"SECMODE", &xWiFi_Module_ConJing::parse_SECMODE},
    {"PSK", &xWiFi_Module_ConJing::parse_PSK},
    {"APCHAN", &xWiFi_Module_ConJing::parse_APCHAN},
    {"STA", &xWiFi_Module_ConJing::parse_STA},
    {"SCAN", &xWiFi_Module_ConJing::parse_SCAN},
    {"STALINK", &xWiFi_Module_ConJing::parse_STALINK},
    {"DHCPDEN", &xWiFi_Module_ConJing::parse_DHCPDEN},
    {"DHCPCEN", &xWiFi_Module_ConJing::parse_DHCPCEN},
    {"TCPPORT", &xWiFi_Module_ConJing::parse_TCPPORT},
    {"VER", &xWiFi_Module_ConJing::parse_VER},
}};

// Each DHCP switch reported, besides the settings' bits.
constexpr uint32_t kDhcpServer = 1u << 16;
// Both switch bits share m_Reported and m_SureThisRun with the Define::Setting_ bits, so no
// setting may use bit 16 or 17.
constexpr uint32_t kDhcpClient = 1u << 17;

constexpr std::string_view kNotAssociated = "Not-Associated";
constexpr std::string_view kOpen = "NONE";
constexpr std::string_view kWpa2Psk = "WPA2-PSK";
constexpr size_t kMaxSsid = 32;
constexpr size_t kMaxPassphrase = 63;

// A security mode: a word of letters, digits and '-' that starts with a letter
// ("NONE", "WPA2-PSK"); a number never is one.
bool isSecurityWord(std::string_view text)
{
    if (text.empty() || text.size() > 16 || !((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z')))
        return false;
    for (char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'))
            return false;
    return true;
}

bool isSecuredMode(const std::string& mode)
{
    return !mode.empty() && mode != kOpen;
}

// Twelve hexadecimal digits, pairs optionally separated by ':' or '-'.
bool isBssid(std::string_view text)
{
    // Counts digits and lets a separator through only after whole pairs and never as the last
    // character: "00:1A:2B:3C:4D:5E" and "001A2B3C4D5E" both reach 12, while "0:01" fails at its
    // colon with one digit counted.
    int digits = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (xNmea0183_ex::hexDigitValue(text[i]) >= 0)
            ++digits;
        else if (!((text[i] == ':' || text[i] == '-') && digits % 2 == 0 && digits > 0 && i + 1 < text.size()))
            return false;
    }
    return digits == 12;
}

// A scan row's columns: BSSID, channel, strength and security are its last
// four, read from the right; the SSID is everything before them.
struct ScanColumns
{
    std::string_view ssid, bssid, channel, rssi, security;
};

// A line of a scan row's shape: numbers for the channel and the strength, a
// security word, and a BSSID before the channel when the SSID holds commas.
// What the SSID holds does not count: '$', '<' or "+ok" start or mark the
// module's other lines, and may be any network's name.
bool readScanRow(std::string_view line, ScanColumns& row)
{
    line = Define::withoutLineEnd(line);
    // The order is that of the columns from the right. "Cafe,Bar,00:1A:2B:3C:4D:5E,6,-48,WPA2"
    // gives security "WPA2", strength "-48", channel "6", then the BSSID, and leaves "Cafe,Bar" as
    // the SSID. The views point into the caller's line and must not outlive it; on false the row
    // may be partly filled.
    std::string_view* const fromRight[] = {&row.security, &row.rssi, &row.channel, &row.bssid};
    size_t end = line.size();
    for (std::string_view* column : fromRight) {
        // With end at 0 nothing is left to search, and end - 1 would wrap round to npos and make
        // rfind start again from the line's end. ",6,-48,WPA2" gets here after its channel and is
        // refused.
        const size_t comma = end == 0 ? std::string_view::npos : line.rfind(',', end - 1);
        if (comma == std::string_view::npos)
            return false;
        *column = line.substr(comma + 1, end - comma - 1);
        end = comma;
    }
    row.ssid = line.substr(0, end);
    // The parsed numbers are thrown away; they serve to test the shape. Without a comma in the
    // SSID the line has exactly five columns, so the BSSID column needs no check to tell where the
    // SSID ends.
    int64_t number = 0;
    return Define::readNumber(row.rssi, number) && Define::readNumber(row.channel, number)
           && isSecurityWord(row.security) && (row.ssid.find(',') == std::string_view::npos || isBssid(row.bssid));
}
} // namespace

// --- replies -------------------------------------------------------------------

bool xWiFi_Module_ConJing::number(size_t n, int64_t low, int64_t high, int64_t& out) const
{
    // n counts from 1, as the values of a reply do, and both limits are inclusive. The out value
    // counts only when the result is true, which is why the parsers read into a local first.
    return n >= 1 && n <= m_AT_Values.size() && Define::readNumber(m_AT_Values[n - 1], out) && out >= low
           && out <= high;
}

bool xWiFi_Module_ConJing::parseATCommand()
{
    for (const auto& [keyword, parser] : kRouting)
        if (keyword == m_AT_Keyword)
            return (this->*parser)();
    return true;
}

bool xWiFi_Module_ConJing::parse_SYSIPSET()
{
    // Both values are checked before either is stored, so a bad mask cannot leave a new address
    // beside an old mask.
    if (m_AT_Values.size() < 2 || !Define::isIPv4(m_AT_Values[0]) || !Define::isIPv4(m_AT_Values[1]))
        return false;
    m_AP_IP_Address = m_AT_Values[0];
    m_AP_Subnet_Mask = m_AT_Values[1];
    reported(Define::Setting_Address | Define::Setting_Mask);
    return true;
}

bool xWiFi_Module_ConJing::parse_SYSIP()
{
    if (m_AT_Values.empty() || !Define::isIPv4(m_AT_Values[0]))
        return false;
    m_Client_IP = m_AT_Values[0];
    return true;
}

bool xWiFi_Module_ConJing::parse_WLANEN()
{
    int64_t v = 0;
    if (!number(1, 0, 1, v))
        return false;
    m_Enable_WiFi_Flag = static_cast<uint8_t>(v);
    return true;
}

bool xWiFi_Module_ConJing::parse_OPMODE()
{
    int64_t v = 0;
    if (!number(1, 0, 2, v))
        return false;
    // 0 is access point; 1 and 2 both count as client. parse_SECMODE and parse_PSK choose their
    // target by this flag, so the mode has to be read before them.
    m_Status_Flag = v == 0;
    reported(Define::Setting_Mode);
    return true;
}

// A text reply is all of the reply: a comma in an SSID cuts no value off.
bool xWiFi_Module_ConJing::parse_APSSID()
{
    const std::string ssid = Define::joinedFrom(m_AT_Values, 1);
    if (ssid.empty() || ssid.size() > kMaxSsid)
        return false;
    m_AP_SSID = ssid;
    reported(Define::Setting_Ssid);
    return true;
}

bool xWiFi_Module_ConJing::parse_SECMODE()
{
    if (m_AT_Values.empty() || !isSecurityWord(m_AT_Values[0]))
        return false;
    m_Client_SecurityMode = m_AT_Values[0];
    // In access-point mode the reply is the access point's own security: a
    // Program that does not touch it must leave the module as secured as it
    // is. In client mode it is the station's, and says nothing of the access
    // point's.
    if (m_Status_Flag) {
        m_AP_SecurityMode = m_AT_Values[0];
        m_Enable_Passphrase_Flag = isSecuredMode(m_AP_SecurityMode);
        // Set directly rather than through reported(), so the security never enters m_Reported.
        // noteCommandGivenUp looks for this bit to decide whether m_AP_SecurityMode still holds.
        m_SureThisRun |= Define::Setting_Security;
    }
    return true;
}

bool xWiFi_Module_ConJing::parse_PSK()
{
    int64_t index = 0;
    // The index is checked for range but not stored. It helps to refuse a late reply to another
    // command whose first value is no number from 0 to 9.
    if (!number(1, 0, 9, index) || m_AT_Values.size() < 2 || m_AT_Values[1].size() > kMaxPassphrase)
        return false;
    if (m_Status_Flag) {
        m_AP_Passphrase = m_AT_Values[1];
        // Left set, the flag would make getAPSentence send the passphrase just read back as if a
        // person had typed it.
        m_AP_Passphrase_Entered = false;
    } else {
        m_Client_Passphrase = m_AT_Values[1];
    }
    return true;
}

bool xWiFi_Module_ConJing::parse_APCHAN()
{
    int64_t v = 0;
    if (!number(1, 1, 14, v))
        return false;
    m_AP_Channel = static_cast<uint8_t>(v);
    reported(Define::Setting_Channel);
    return true;
}

bool xWiFi_Module_ConJing::parse_STA()
{
    const std::string ssid = Define::joinedFrom(m_AT_Values, 1);
    // Unlike parse_APSSID this accepts an empty SSID, as long as the reply carried a value: a
    // station may have no access point set.
    if (m_AT_Values.empty() || ssid.size() > kMaxSsid)
        return false;
    m_Connect_SSID = ssid;
    return true;
}

bool xWiFi_Module_ConJing::parse_SCAN()
{
    // Nothing to store, but the result matters: readLine starts taking scan rows only when the
    // parser gives true.
    return true;
}

bool xWiFi_Module_ConJing::parse_STALINK()
{
    // The BSSID and channel of the last link stay in their members, so they mean something only
    // while m_Connect_Status is true.
    if (Define::value(m_AT_Values, 1) == kNotAssociated) {
        m_Connect_Status = false;
        return true;
    }
    int64_t channel = 0;
    if (m_AT_Values.size() < 2 || !isBssid(m_AT_Values[0]) || !number(2, 1, 14, channel))
        return false;
    m_Connect_BSSID = m_AT_Values[0];
    m_Connect_Channel = static_cast<uint8_t>(channel);
    m_Connect_Status = true;
    return true;
}

// Both switches are one setting: Program sends them together.
bool xWiFi_Module_ConJing::parse_DHCPDEN()
{
    int64_t v = 0;
    if (!number(1, 0, 1, v))
        return false;
    m_Dhcp_Server = std::to_string(v);
    reported(kDhcpServer);
    // Setting_Dhcp is noted by whichever of the two replies comes second. After DHCPDEN alone only
    // kDhcpServer is set; DHCPCEN then finds it and completes the pair.
    if (m_Reported.bits() & kDhcpClient)
        reported(Define::Setting_Dhcp);
    return true;
}

bool xWiFi_Module_ConJing::parse_DHCPCEN()
{
    int64_t v = 0;
    if (!number(1, 0, 1, v))
        return false;
    m_Dhcp_Client = std::to_string(v);
    reported(kDhcpClient);
    if (m_Reported.bits() & kDhcpServer)
        reported(Define::Setting_Dhcp);
    return true;
}

bool xWiFi_Module_ConJing::parse_TCPPORT()
{
    int64_t v = 0;
    // The range keeps the cast to uint16_t from losing bits and refuses port 0.
    if (!number(1, 1, 65535, v))
        return false;
    m_Port = static_cast<uint16_t>(v);
    reported(Define::Setting_Port);
    return true;
}

bool xWiFi_Module_ConJing::parse_VER()
{
    const std::string version = Define::joinedFrom(m_AT_Values, 1);
    if (version.empty())
        return false;
    m_Firmware_Version = version;
    return true;
}

std::string xWiFi_Module_ConJing::keywordOf(std::string_view command)
{
    command = Define::withoutLineEnd(command);
    if (command.size() < 3)
        return std::string();
    // Drops three characters without comparing them to "AT+". "AT+PSK=?" gives "PSK"; "AT+SCAN"
    // has no "=", so find gives npos and substr keeps all of it.
    command.remove_prefix(3);
    return std::string(command.substr(0, command.find('=')));
}

xWiFi_Module_ConJing::LineResult xWiFi_Module_ConJing::readLine(std::string_view line)
{
    LineResult result;
    if (line.empty())
        return result;
    // In the scan's answer a row is known by its shape, whatever its SSID
    // holds. The module's next result or the device's next sentence ends
    // the answer; its prompt or a row cut short does not.
    if (m_ScanInProgress && m_AT_Keyword == "SCAN") {
        // The row test comes before the reply and sentence tests, since a network named "+ok" or
        // "$x" would otherwise be taken for one of those and end the scan.
        if (isScanRow(line)) {
            result.scan = process_specific_AT_Command(line, result.row);
            return result;
        }
        // A line that ends the scan is not consumed here: it falls through, so a "+ok=" result is
        // still handled as a reply below.
        if (line.front() == '+' || line.front() == '$' || line.front() == '!')
            m_ScanInProgress = false;
        else if (!isPrompt(line))
            result.scan = ScanDropped;
    }
    // Returns with m_Answered untouched, so a sentence or prompt between a command and its reply
    // does not use up the reply.
    if (line.front() == '$' || line.front() == '!' || isPrompt(line))
        return result;
    if (line.find("+ok") == std::string_view::npos) {
        // An error is the command's one result: with m_Answered set, a later "+ok=" is counted as
        // a reply but its values are not applied.
        if (line.rfind("+ERR", 0) == 0)
            m_Answered = true;
        return result;
    }
    // Set before the m_Answered test, so the caller learns of a surplus "+ok" too, with parsed
    // left false.
    result.reply = true;
    if (m_Answered)
        return result;
    m_Answered = true;
    const size_t equals = line.find('=');
    // A bare "+ok" closes the command with no values; m_AT_Values still holds those of an earlier
    // reply.
    if (equals == std::string_view::npos)
        return result;
    m_AT_Values = Define::cutValues(line.substr(equals + 1));
    result.parsed = true;
    result.unfit = !parseATCommand();
    // A bare "+ok" to SCAN has already returned above, so rows are awaited only after a reply with
    // "=".
    if (!result.unfit && m_AT_Keyword == "SCAN" && m_Enable_WiFi_Flag != 0)
        m_ScanInProgress = true;
    return result;
}

// --- scan list -----------------------------------------------------------------

bool xWiFi_Module_ConJing::isScanRow(std::string_view line)
{
    ScanColumns row;
    return readScanRow(line, row);
}

bool xWiFi_Module_ConJing::isPrompt(std::string_view line)
{
    return !line.empty() && line.front() == '<';
}

xWiFi_Module_ConJing::ScanChange xWiFi_Module_ConJing::process_specific_AT_Command(std::string_view line, int& row)
{
    ScanColumns columns;
    int64_t rssi = 0;
    // Repeats the check readLine has made, because this method is public and can be given any
    // line. On ScanDropped row keeps the caller's value.
    if (!readScanRow(line, columns) || !Define::readNumber(columns.rssi, rssi))
        return ScanDropped;
    row = Define::findScanRow(m_Scan_SSID, columns.ssid);
    if (row < 0) {
        row = static_cast<int>(m_Scan_SSID.size());
        // The three lists share one index, so they must grow and be cleared together.
        m_Scan_SSID.emplace_back(columns.ssid);
        m_Scan_RSSI.emplace_back(columns.rssi);
        m_Scan_Security.emplace_back(columns.security);
        return ScanAdded;
    }
    int64_t stored = 0;
    // Strengths are compared as signed numbers: over a stored "-70" a "-48" replaces the row,
    // while "-80" or another "-70" keeps it. A stored text that is no number is replaced.
    if (Define::readNumber(m_Scan_RSSI[row], stored) && rssi <= stored)
        return ScanKept;
    m_Scan_RSSI[row] = std::to_string(rssi);
    m_Scan_Security[row] = std::string(columns.security);
    return ScanReplaced;
}

// Row numbers handed out earlier are void after this. A scan under way goes on and fills the lists
// anew.
void xWiFi_Module_ConJing::clearScanList()
{
    m_Scan_SSID.clear();
    m_Scan_RSSI.clear();
    m_Scan_Security.clear();
}

bool xWiFi_Module_ConJing::selectScanRow(int row)
{
    if (row < 0 || static_cast<size_t>(row) >= m_Scan_SSID.size())
        return false;
    // Takes the scan's word as it stands, such as "WPA2"; getConnectSentence makes the command's
    // "WPA2-PSK" from it.
    m_Client_Authentication = m_Scan_Security[row];
    m_Client_SSID = m_Scan_SSID[row];
    return true;
}

size_t xWiFi_Module_ConJing::replyPassphraseStart(std::string_view line)
{
    // A reply stands at its line's start: "+ok=<n>," inside a scan row's SSID
    // or a sentence's text is none.
    constexpr std::string_view kReply = "+ok=";
    const size_t ok = Define::replyStart(line);
    if (line.substr(ok, kReply.size()) != kReply)
        return std::string_view::npos;
    size_t i = ok + kReply.size();
    const size_t digits = i;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9')
        ++i;
    // At least one digit and then a comma are required. "+ok=0,abc" with the reply at 0 has its
    // comma at 5 and gives 6; "+ok=0," also gives 6, the line's size, for an empty passphrase, so
    // callers must allow a start at the end.
    return i > digits && i < line.size() && line[i] == ',' ? i + 1 : std::string_view::npos;
}

size_t xWiFi_Module_ConJing::shapePassphraseStart(std::string_view line)
{
    constexpr std::string_view kReply = "+ok=0,";
    const size_t at = Define::replyStart(line);
    // Stricter than replyPassphraseStart, which takes any number: "+ok=1,abc" gives npos here.
    return line.substr(at, kReply.size()) == kReply ? at + kReply.size() : std::string_view::npos;
}

bool xWiFi_Module_ConJing::isPassphraseQuery(std::string_view line)
{
    constexpr std::string_view kPsk = "AT+PSK";
    // Guards the indexing below, which reads the first six characters.
    if (line.size() < kPsk.size())
        return false;
    for (size_t i = 0; i < kPsk.size(); ++i) {
        const char c = line[i] >= 'a' && line[i] <= 'z' ? static_cast<char>(line[i] - 'a' + 'A') : line[i];
        if (c != kPsk[i])
            return false;
    }
    // "AT+PSK" and "at+psk=?" are queries; "AT+PSK=0,abc" sets a passphrase and is none.
    return Define::withoutLineEnd(line).find(',') == std::string_view::npos;
}

bool xWiFi_Module_ConJing::isPassphraseReply(std::string_view line)
{
    return replyPassphraseStart(line) != std::string_view::npos;
}

// --- command sequences -----------------------------------------------------------

std::vector<std::string> xWiFi_Module_ConJing::getAPSentence()
{
    // With the module already an access point, the DHCP switches go back as stored. Coming from
    // client mode they are fixed to client off and server on, which is why
    // unreadAccessPointSettings(true) does not ask for them.
    std::vector<std::string> lines = {
        "AT+DHCPCEN=" + (m_Status_Flag ? m_Dhcp_Client : std::string("0")) + "\r\n",
        "AT+DHCPDEN=" + (m_Status_Flag ? m_Dhcp_Server : std::string("1")) + "\r\n",
        "AT+OPMODE=0\r\n",
        "AT+APSSID=" + m_AP_SSID + "\r\n",
        "AT+APCHAN=" + std::to_string(m_AP_Channel) + "\r\n",
        "AT+SYSIPSET=" + m_AP_IP_Address + "," + m_AP_Subnet_Mask + "\r\n",
        "AT+TCPPORT=" + std::to_string(m_Port) + "\r\n",
    };
    if (m_Enable_Passphrase_Flag) {
        // A passphrase is wanted but the known mode is open or unknown, so WPA2-PSK is chosen; a
        // reported "WPA-PSK" is kept.
        const std::string mode = isSecuredMode(m_AP_SecurityMode) ? m_AP_SecurityMode : std::string(kWpa2Psk);
        lines.push_back("AT+SECMODE=" + mode + "\r\n");
        if (m_AP_Passphrase_Entered)
            lines.push_back("AT+PSK=0," + m_AP_Passphrase + "\r\n");
    } else if (!m_AP_SecurityMode.empty()) {
        lines.emplace_back("AT+SECMODE=NONE\r\n");
    }
    // The queries follow the writes, so their replies refresh the members with what the module
    // took. AT+APPLY stays last.
    for (const char* line :
         {"AT+OPMODE=?\n", "AT+APSSID=?\n", "AT+APCHAN=?\n", "AT+SYSIP\n", "AT+TCPPORT=?\n", "AT+APPLY\n"})
        lines.emplace_back(line);
    return lines;
}

std::vector<std::string> xWiFi_Module_ConJing::getClientSentence()
{
    return {"AT+DHCPCEN=1\r\n", "AT+DHCPDEN=0\r\n", "AT+OPMODE=1\r\n", "AT+SYSAPPLY\r\n", "AT+WAPPLY\r\n"};
}

std::vector<std::string> xWiFi_Module_ConJing::getConnectSentence()
{
    // "WPA2" becomes "WPA2-PSK" and "NONE" stays bare. Any other word is sent unchanged but still
    // gets the passphrase line, since only "NONE" leaves it out.
    const bool psk = m_Client_Authentication == "WPA" || m_Client_Authentication == "WPA2";
    std::vector<std::string> lines = {
        "AT+STA=" + m_Client_SSID + "\r\n",
        "AT+SECMODE=" + m_Client_Authentication + (psk ? "-PSK" : "") + "\r\n",
    };
    if (m_Client_Authentication != "NONE")
        lines.push_back("AT+PSK=0," + m_Client_Passphrase + "\r\n");
    lines.emplace_back("AT+WAPPLY\r\n");
    return lines;
}

void xWiFi_Module_ConJing::reported(uint32_t settings)
{
    // The two records live differently: m_Reported lasts for the link session, while noteRunEnded
    // empties m_SureThisRun.
    m_Reported.note(settings);
    m_SureThisRun |= settings;
}

void xWiFi_Module_ConJing::noteCommandGivenUp()
{
    m_AT_Keyword.clear();
    m_Answered = true;
    // The module's later answers in this run are not taken: a setting it
    // reported before the run and did not report again in it may have
    // changed since, and goes back to it only once read again.
    uint32_t sure = m_SureThisRun;
    // Setting_Dhcp can be set in this run by one switch while the other was reported before it.
    // Say DHCPCEN came in an earlier run and DHCPDEN in this one: the client bit is missing from
    // sure, so the pair counts as unknown until both are read again.
    if ((sure & (kDhcpServer | kDhcpClient)) != (kDhcpServer | kDhcpClient))
        sure &= ~uint32_t(Define::Setting_Dhcp);
    const uint32_t kept = m_Reported.bits() & sure;
    m_Reported.clear();
    m_Reported.note(kept);
    // The security has no bit in m_Reported, so emptying the text is how it becomes unknown;
    // keepsAccessPointPassphrase then gives false.
    if (!(sure & Define::Setting_Security))
        m_AP_SecurityMode.clear();
}

uint32_t xWiFi_Module_ConJing::unreadAccessPointSettings(bool switching)
{
    uint32_t needed = Define::Setting_Ssid | Define::Setting_Channel | Define::Setting_Address | Define::Setting_Mask
                      | Define::Setting_Port;
    // When switching, the sequence writes the mode and DHCP switches as constants, so they need
    // not be known. A result of 0 means nothing is missing.
    if (!switching)
        needed |= Define::Setting_Mode | Define::Setting_Dhcp;
    return needed & ~m_Reported.bits();
}

void xWiFi_Module_ConJing::takeDefaults()
{
    m_Dhcp_Server = "1";
    m_Dhcp_Client = "0";
    // Of the values, only the DHCP switches are set here; the other settings count as known with
    // whatever their members hold. m_SureThisRun belongs to an instance and is not touched, so a
    // command given up later still drops those not reported in its run.
    m_Reported.clear();
    m_Reported.note(Define::Setting_Mode | Define::Setting_Ssid | Define::Setting_Channel | Define::Setting_Address
                    | Define::Setting_Mask | Define::Setting_Dhcp | Define::Setting_Port);
}

bool xWiFi_Module_ConJing::keepsAccessPointPassphrase()
{
    return m_Enable_Passphrase_Flag && isSecuredMode(m_AP_SecurityMode);
}

void xWiFi_Module_ConJing::forgetModule()
{
    m_AP_SSID = Define::DefaultSsid;
    m_AP_Passphrase.clear();
    m_AP_Passphrase_Entered = false;
    m_AP_IP_Address = Define::DefaultAddress;
    m_AP_Subnet_Mask = Define::DefaultMask;
    m_Dhcp_Server = "1";
    m_Dhcp_Client = "0";
    // Makes the defaults above count as unread, so unreadAccessPointSettings names them again for
    // the next module. Scan lists and the pending keyword belong to the instance and stay as they
    // are.
    m_Reported.clear();
    m_AP_Channel = Define::StartChannel;
    m_Port = Define::DefaultPort;
    m_Enable_Passphrase_Flag = false;
    m_AP_SecurityMode.clear();
    m_Enable_WiFi_Flag = 1;
    m_Status_Flag = true;
    m_Client_SSID.clear();
    m_Client_Passphrase.clear();
    m_Client_Authentication = kOpen;
    m_Client_SecurityMode = kOpen;
    m_Client_IP = "0.0.0.0";
    m_Firmware_Version.clear();
    m_Connect_SSID.clear();
    m_Connect_Status = false;
    m_Connect_BSSID.clear();
    m_Connect_Channel = 0;
}

std::vector<std::string> xWiFi_Module_ConJing::readCommands()
{
    // The order matters: OPMODE precedes SECMODE and PSK, whose parsers depend on the mode, and
    // WLANEN precedes SCAN, which takes rows only with Wi-Fi enabled. SCAN is last because its
    // rows are accepted only while "SCAN" is the current keyword; another command would cut the
    // list short.
    return {"AT+WLANEN=?", "AT+OPMODE=?", "AT+APSSID=?", "AT+STA=?",     "AT+SECMODE=?",
            "AT+PSK=?",    "AT+SYSIPSET=?", "AT+TCPPORT=?", "AT+APCHAN=?", "AT+VER=?",
            "AT+SYSIP=?",  "AT+DHCPDEN=?", "AT+DHCPCEN=?", "AT+STALINK",  "AT+SCAN"};
}
