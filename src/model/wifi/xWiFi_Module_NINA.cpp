/*
 * Turns a NINA module's AT reply lines into settings and builds the AT command sequences that
 * program it. readReplyLine cuts a line into keyword and values and routes them to the parser for
 * that keyword; scan and status checks then read the same keyword and values, so they belong after
 * a successful readReplyLine. The settings are static, so instances share them, and m_Reported
 * tracks which access-point settings are known. getAPSentence writes whatever the fields hold
 * without a check of its own; unreadAccessPointSettings tells what is still unknown.
 */
#include "wifi/xWiFi_Module_NINA.h"

#include "wifi/xHmacSha256.h"
#include "wifi/xWiFi_Module_Define.h"

#include "nmea/xNmea0183_ex.h"

#include <array>
#include <utility>

using Define = xWiFi_Module_Define;

// These starting values are repeated in forgetModule, so a changed default has to be changed in
// both places.
std::string xWiFi_Module_NINA::m_AP_SSID(Define::DefaultSsid);
std::string xWiFi_Module_NINA::m_AP_Passphrase;
std::string xWiFi_Module_NINA::m_AP_Passphrase2;
// The "<mode>,<type>" text of tag 5 as last reported; empty means unknown, and getAPSentence then
// leaves the setting out unless a passphrase is being changed.
std::string xWiFi_Module_NINA::m_AP_Security;
// While false, getAPSentence sends no passphrase line, so the module keeps the one it holds.
bool xWiFi_Module_NINA::m_Change_Passphrase_Flag = false;
std::string xWiFi_Module_NINA::m_AP_IP_Address(Define::DefaultAddress);
std::string xWiFi_Module_NINA::m_AP_Subnet_Mask(Define::DefaultMask);
std::string xWiFi_Module_NINA::m_AP_Gateway(Define::DefaultAddress);
std::string xWiFi_Module_NINA::m_AP_Dhcp("1");
xSessionBits xWiFi_Module_NINA::m_Reported;
uint8_t xWiFi_Module_NINA::m_AP_Channel = Define::StartChannel;
std::string xWiFi_Module_NINA::m_AP_MAC_Number;
std::string xWiFi_Module_NINA::m_AP_MAC;
uint16_t xWiFi_Module_NINA::m_Port = Define::DefaultPort;
uint8_t xWiFi_Module_NINA::m_Enable_WiFi_Flag = 1;
// 1 for access point, 0 for client, as in xWiFi_OpMode; both parse_UWAPC and parse_UWSC write it,
// and the later reply wins.
int32_t xWiFi_Module_NINA::m_Status_Flag = 1;
std::string xWiFi_Module_NINA::m_Client_SSID;
std::string xWiFi_Module_NINA::m_Client_Passphrase;
uint8_t xWiFi_Module_NINA::m_Client_Authentication = 0;
std::string xWiFi_Module_NINA::m_Client_IP = "0.0.0.0";
std::string xWiFi_Module_NINA::m_Firmware_Version;
std::string xWiFi_Module_NINA::m_Connect_SSID;
std::string xWiFi_Module_NINA::m_Connect_BSSID;
uint8_t xWiFi_Module_NINA::m_Connect_Status = 0;
// Outlives forgetModule: it belongs to the application, not to a module. While empty, no
// passphrase is derived.
std::string xWiFi_Module_NINA::s_PassphraseKey;

namespace {
using tParser = void (xWiFi_Module_NINA::*)();

// Keywords are matched whole and case-sensitively. A null parser means the keyword is known but
// changes no setting here; filterScanList reads those values instead.
constexpr std::array<std::pair<std::string_view, tParser>, 8> kRouting = {{
    {"UWAPC", &xWiFi_Module_NINA::parse_UWAPC},
    {"UWSC", &xWiFi_Module_NINA::parse_UWSC},
    {"UWSCAN", nullptr}, // the page collects the scan lines
    {"UWCFG", &xWiFi_Module_NINA::parse_UWCFG},
    {"UWSSTAT", &xWiFi_Module_NINA::parse_UWSSTAT},
    {"UNSTAT", &xWiFi_Module_NINA::parse_UNSTAT},
    {"UDSC", &xWiFi_Module_NINA::parse_UDSC},
    {"UWAPMACADDR", &xWiFi_Module_NINA::parse_UWAPMACADDR},
}};

// Exactly 32 symbols, so a 5-bit group indexes it directly without a modulo.
constexpr std::string_view kCrockford = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
// Letters and digits only: nothing a module, a validator or a person could
// misread (no blank, quote, comma, 0/O, 1/I/l).
constexpr std::string_view kPassphraseAlphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghjkmnpqrstuvwxyz";
// The size is the divisor that picks each passphrase character, so changing it or the order would
// give a module another passphrase for the same key.
static_assert(kPassphraseAlphabet.size() == 55);

constexpr const char* kCrLf = "\r\n";
// Setting_Security is left out on purpose: getAPSentence can do without it, so an unreported
// security must not block the sequence.
constexpr uint32_t kAccessPointSettings = Define::Setting_Mode | Define::Setting_Ssid | Define::Setting_Channel
                                          | Define::Setting_Address | Define::Setting_Mask
                                          | Define::Setting_Gateway | Define::Setting_Dhcp | Define::Setting_Port;
// Security mode 2 (a passphrase) with WPA2.
constexpr std::string_view kWpa2 = "2,2";

// A tag-5 value ("<mode>,<type>") whose mode is not 1 (open).
bool isSecured(const std::string& security)
{
    int64_t mode = 0;
    // "2,2" gives mode 2 and true; "1,1" gives false. An empty text has no number and counts as
    // not secured. Without a comma, substr takes the whole text.
    return Define::readNumber(std::string_view(security).substr(0, security.find(',')), mode) && mode != 1;
}

// Nothing is escaped, so the text must hold no '"' itself; isEnterableText is the matching test.
std::string quoted(const std::string& text)
{
    return '"' + text + '"';
}
} // namespace

// --- replies -------------------------------------------------------------------

bool xWiFi_Module_NINA::number(size_t n, int64_t& out) const
{
    // n counts from 1, as in Define::value. False covers both a missing value and one without a
    // number, so parsers need no size check before it.
    return n >= 1 && n <= m_AT_Values.size() && Define::readNumber(m_AT_Values[n - 1], out);
}

void xWiFi_Module_NINA::parseATCommand()
{
    for (const auto& [keyword, parser] : kRouting) {
        if (keyword == m_AT_Keyword) {
            if (parser)
                (this->*parser)();
            return;
        }
    }
}

void xWiFi_Module_NINA::parse_UWAPC()
{
    // Starts at -1 because 0 is the configuration accepted below.
    int64_t configuration = -1;
    int64_t tag = 0;
    int64_t v = 0;
    // Another configuration's reply (a query typed in the console) is not
    // the access point the page reads and programs.
    if (!number(1, configuration) || configuration != 0 || !number(2, tag) || m_AT_Values.size() < 3)
        return;
    const std::string& text = m_AT_Values[2];
    switch (tag) {
    case 0:
        // Values other than 0 and 1 leave both the mode and its reported bit as they were.
        if (number(3, v) && (v == 0 || v == 1)) {
            m_Status_Flag = static_cast<int32_t>(v);
            m_Reported.note(Define::Setting_Mode);
        }
        break;
    case 2:
        // The SSID ends the line: written bare, it may hold commas.
        if (removeSymbol(Define::joinedFrom(m_AT_Values, 3), m_AP_SSID))
            m_Reported.note(Define::Setting_Ssid);
        break;
    case 5:
        // The value itself holds a comma: "0,5,2,2" is cut into four values, and joining from the
        // third restores "2,2".
        m_AP_Security = Define::joinedFrom(m_AT_Values, 3);
        if (!m_AP_Security.empty())
            m_Reported.note(Define::Setting_Security);
        break;
    case 4:
        // A channel that does not fit is not the module's: kept unknown
        // rather than cut to its low bits.
        if (number(3, v) && v >= 0 && v <= 255) {
            m_AP_Channel = static_cast<uint8_t>(v);
            m_Reported.note(Define::Setting_Channel);
        }
        break;
    case 101:
        // A text with an unpaired quote is refused by removeSymbol: the old address stays and the
        // bit is not set. The tags below work the same way.
        if (removeSymbol(text, m_AP_IP_Address))
            m_Reported.note(Define::Setting_Address);
        break;
    case 102:
        if (removeSymbol(text, m_AP_Subnet_Mask))
            m_Reported.note(Define::Setting_Mask);
        break;
    case 103:
        if (removeSymbol(text, m_AP_Gateway))
            m_Reported.note(Define::Setting_Gateway);
        break;
    case 106:
        if (removeSymbol(text, m_AP_Dhcp))
            m_Reported.note(Define::Setting_Dhcp);
        break;
    default: break;
    }
}

void xWiFi_Module_NINA::parse_UWSC()
{
    int64_t configuration = -1;
    int64_t tag = 0;
    int64_t v = 0;
    if (number(1, configuration) && configuration == 0 && number(2, tag) && tag == 0 && number(3, v)) {
        // Inverted, since this reply tells of the client side: an inactive client (0) is taken as
        // access-point mode (1).
        m_Status_Flag = v == 0 ? 1 : 0;
        m_Reported.note(Define::Setting_Mode);
    }
}

void xWiFi_Module_NINA::parse_UWCFG()
{
    int64_t tag = 0;
    int64_t v = 0;
    if (number(1, tag) && number(2, v) && tag == 0)
        m_Enable_WiFi_Flag = static_cast<uint8_t>(v);
}

void xWiFi_Module_NINA::parse_UWSSTAT()
{
    int64_t id = 0;
    int64_t v = 0;
    if (!number(1, id) || m_AT_Values.size() < 2)
        return;
    switch (id) {
    // The SSID is the last value, so a bare one with commas is joined again; on an unpaired quote
    // the former SSID stays.
    case 0: (void)removeSymbol(Define::joinedFrom(m_AT_Values, 2), m_Connect_SSID); break;
    case 1: m_Connect_BSSID = m_AT_Values[1]; break;
    case 3:
        if (number(2, v))
            m_Connect_Status = static_cast<uint8_t>(v);
        break;
    default: break;
    }
}

void xWiFi_Module_NINA::parse_UNSTAT()
{
    int64_t status = 0;
    // The second value selects the item; only 101 carries the address kept here, so the reply to
    // the 102 query changes nothing.
    if (number(2, status) && status == 101 && m_AT_Values.size() >= 3)
        m_Client_IP = m_AT_Values[2];
}

void xWiFi_Module_NINA::parse_UDSC()
{
    int64_t type = 0;
    int64_t port = 0;
    // The range check comes before the narrowing: 65536 would otherwise become port 0 and count as
    // reported.
    if (number(2, type) && type == 1 && number(3, port) && port >= 0 && port <= 0xFFFF) {
        m_Port = static_cast<uint16_t>(port);
        m_Reported.note(Define::Setting_Port);
    }
}

void xWiFi_Module_NINA::parse_UWAPMACADDR()
{
    const std::string_view mac = Define::value(m_AT_Values, 1);
    if (mac.empty())
        return;
    // The bare digits are kept beside the display form because resetSsidPasswordByMac needs them
    // without colons.
    m_AP_MAC_Number = std::string(mac);
    m_AP_MAC.clear();
    // Puts a colon between pairs: "0A1B2C" becomes "0A:1B:2C". With an odd length the last group
    // is a single character, as substr stops at the end.
    for (size_t i = 0; i < mac.size(); i += 2) {
        if (i > 0)
            m_AP_MAC += ':';
        m_AP_MAC.append(mac.substr(i, 2));
    }
}

// Expects the line with its CR, because the cut drops whatever follows the last ',' or CR:
// "+UWAPC:0,4,6" without CR would lose the 6. True means the line had a reply's form, not that a
// setting changed. On false the previous keyword and values remain, so the checks that read them
// would answer for the earlier reply.
bool xWiFi_Module_NINA::readReplyLine(std::string_view line)
{
    const size_t colon = line.find(':');
    if (line.empty() || line.front() != '+' || colon == std::string_view::npos)
        return false;
    m_AT_Keyword = std::string(line.substr(1, colon - 1));
    m_AT_Values = Define::cutQuotedValues(line.substr(colon + 1));
    parseATCommand();
    return true;
}

// Accepts the name anywhere in the line and keeps the text up to the first comma, or the whole
// line without its end. Such a line needs no '+', so readReplyLine would refuse it.
bool xWiFi_Module_NINA::readVersionLine(std::string_view line)
{
    if (line.find("NINA-W15X") == std::string_view::npos)
        return false;
    const size_t comma = line.find(',');
    m_Firmware_Version = std::string(comma == std::string_view::npos ? Define::withoutLineEnd(line)
                                                                      : line.substr(0, comma));
    return true;
}

// Looks at the last line readReplyLine accepted. Tag 0 is the one both parsers take the operation
// mode from; the configuration number is not compared here.
bool xWiFi_Module_NINA::isStartUpReply() const
{
    int64_t tag = 0;
    return (m_AT_Keyword == "UWAPC" || m_AT_Keyword == "UWSC") && number(2, tag) && tag == 0;
}

bool xWiFi_Module_NINA::isConnectStatusReply(int& status) const
{
    int64_t id = 0;
    int64_t v = 0;
    if (m_AT_Keyword != "UWSSTAT" || !number(1, id) || id != 3 || !number(2, v))
        return false;
    // Narrowed to 8 bits just as parse_UWSSTAT does, so the caller gets the same number as
    // m_Connect_Status.
    status = static_cast<int>(static_cast<uint8_t>(v));
    return true;
}

// --- scan list -----------------------------------------------------------------

xWiFi_Module_NINA::ScanChange xWiFi_Module_NINA::filterScanList(int& row)
{
    int64_t rssi = 0;
    int64_t auth = 0;
    if (m_AT_Keyword != "UWSCAN" || m_AT_Values.size() < 6 || !number(5, rssi) || !number(6, auth))
        return ScanDropped;
    // The quotes of the reply stay in the text; selectScanRow passes it on as it is, and
    // getConnectSentence therefore adds none.
    const std::string& ssid = m_AT_Values[2];
    row = Define::findScanRow(m_Scan_SSID, ssid);
    if (row < 0) {
        row = static_cast<int>(m_Scan_SSID.size());
        m_Scan_SSID.push_back(ssid);
        m_Scan_BSSID.push_back(m_AT_Values[0]);
        m_Scan_RSSI.push_back(std::to_string(rssi));
        m_Scan_Security.push_back(std::to_string(auth));
        return ScanAdded;
    }
    int64_t stored = 0;
    // RSSI is negative, so greater is stronger: with -60 stored, -70 or another -60 is kept out
    // and -50 replaces the row.
    if (Define::readNumber(m_Scan_RSSI[row], stored) && stored >= rssi)
        return ScanKept;
    m_Scan_BSSID[row] = m_AT_Values[0];
    m_Scan_RSSI[row] = std::to_string(rssi);
    m_Scan_Security[row] = std::to_string(auth);
    return ScanReplaced;
}

void xWiFi_Module_NINA::clearScanList()
{
    m_Scan_SSID.clear();
    m_Scan_BSSID.clear();
    m_Scan_RSSI.clear();
    m_Scan_Security.clear();
}

// Copies the SSID and authentication that getConnectSentence uses; the client passphrase is not
// touched and must be set separately. A row out of range, such as -1 for no selection, changes
// nothing.
bool xWiFi_Module_NINA::selectScanRow(int row)
{
    if (row < 0 || static_cast<size_t>(row) >= m_Scan_SSID.size())
        return false;
    int64_t auth = 0;
    (void)Define::readNumber(m_Scan_Security[row], auth); // stored as a number
    m_Client_Authentication = static_cast<uint8_t>(auth);
    m_Client_SSID = m_Scan_SSID[row];
    return true;
}

// --- helpers -------------------------------------------------------------------

bool xWiFi_Module_NINA::removeSymbol(std::string_view text, std::string& out)
{
    if (text.empty() || text.front() != '"') {
        out = std::string(text);
        return true;
    }
    if (text.size() < 2 || text.back() != '"')
        return false;
    out = std::string(text.substr(1, text.size() - 2));
    return true;
}

// Reads the first 12 characters as six bytes, "A5" giving 0xA5, and ignores the rest. Returns 1 on
// success and 0 otherwise; after a bad digit the earlier bytes of mac are already written, so it
// must not be used.
int xWiFi_Module_NINA::parse_mac12_hex(std::string_view text, uint8_t mac[6])
{
    if (text.size() < 12)
        return 0;
    for (size_t i = 0; i < 6; ++i) {
        const int high = xNmea0183_ex::hexDigitValue(text[2 * i]);
        const int low = xNmea0183_ex::hexDigitValue(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return 0;
        mac[i] = static_cast<uint8_t>(high << 4 | low);
    }
    return 1;
}

// FNV-1a: XOR before multiplying, with the product wrapping modulo 2^64. The SSID derived from a
// MAC depends on this exact order and these constants.
uint64_t xWiFi_Module_NINA::fnv1a64(const uint8_t* data, size_t size)
{
    uint64_t h = 0xcbf29ce484222325ULL;
    for (size_t i = 0; i < size; ++i) {
        h ^= data[i];
        h *= 0x100000001b3ULL;
    }
    return h;
}

// Derives the SSID from the MAC alone and the passphrase from MAC and key, so the same module gets
// the same texts again. Only the fields change: nothing is sent, and m_Change_Passphrase_Flag must
// be set for getAPSentence to write the passphrase.
void xWiFi_Module_NINA::resetSsidPasswordByMac()
{
    uint8_t mac[6] = {};
    // Without a readable MAC both texts are emptied rather than derived from zero bytes, which
    // would give such modules the same name.
    if (!parse_mac12_hex(m_AP_MAC_Number, mac)) {
        m_AP_SSID.clear();
        m_AP_Passphrase.clear();
        return;
    }
    const uint64_t h = fnv1a64(mac, sizeof mac);
    // Six characters from the lowest 30 bits of the hash, lowest group first; a group of 10 gives
    // 'A'.
    m_AP_SSID = "AIS-";
    for (int k = 0; k < 6; ++k)
        m_AP_SSID += kCrockford[(h >> (5 * k)) & 31];

    // Cleared before the key test, so that without a key no passphrase of an earlier module stays
    // beside the new SSID.
    m_AP_Passphrase.clear();
    if (s_PassphraseKey.empty())
        return;
    const xHmacSha256::Digest d =
        xHmacSha256::hmac(s_PassphraseKey, std::string_view(reinterpret_cast<const char*>(mac), sizeof mac));
    // Eight characters of four digest bytes each use up the 32 bytes of SHA-256 and reach the
    // shortest length isPassphraseLength accepts. Bytes are joined high first; a value of 57 gives
    // index 57 % 55 = 2, the '4'.
    for (size_t i = 0; i < 8; ++i) {
        // 32 bits per character: the bias of the modulo is below 2^-26.
        const uint32_t v = uint32_t(d[4 * i]) << 24 | uint32_t(d[4 * i + 1]) << 16 | uint32_t(d[4 * i + 2]) << 8
                           | uint32_t(d[4 * i + 3]);
        m_AP_Passphrase += kPassphraseAlphabet[v % kPassphraseAlphabet.size()];
    }
}

void xWiFi_Module_NINA::setPassphraseKey(std::string key)
{
    s_PassphraseKey = std::move(key);
}

// Returns the shared fields to their starting values, so that one module's settings are not shown
// or programmed for the next. Clearing m_Reported makes all access-point settings unread again.
// The passphrase key and the scan lists stay.
void xWiFi_Module_NINA::forgetModule()
{
    m_AP_SSID = Define::DefaultSsid;
    m_AP_Passphrase.clear();
    m_AP_Passphrase2.clear();
    m_AP_Security.clear();
    m_Change_Passphrase_Flag = false;
    m_AP_IP_Address = Define::DefaultAddress;
    m_AP_Subnet_Mask = Define::DefaultMask;
    m_AP_Gateway = Define::DefaultAddress;
    m_AP_Dhcp = "1";
    m_Reported.clear();
    m_AP_Channel = Define::StartChannel;
    m_AP_MAC_Number.clear();
    m_AP_MAC.clear();
    m_Port = Define::DefaultPort;
    m_Enable_WiFi_Flag = 1;
    m_Status_Flag = 1;
    m_Client_SSID.clear();
    m_Client_Passphrase.clear();
    m_Client_Authentication = 0;
    m_Client_IP = "0.0.0.0";
    m_Firmware_Version.clear();
    m_Connect_SSID.clear();
    m_Connect_BSSID.clear();
    m_Connect_Status = 0;
}

// 0 when the sequence has all it needs. With only the port missing the result is Setting_Port,
// 128.
uint32_t xWiFi_Module_NINA::unreadAccessPointSettings()
{
    return kAccessPointSettings & ~m_Reported.bits();
}

// Marks the whole set as known, including SSID, channel, address, mask and port, which it does not
// fill: the caller has to set those first. The gateway is copied from the address, so the address
// must be final by then.
void xWiFi_Module_NINA::takeDefaults()
{
    m_AP_Gateway = m_AP_IP_Address;
    m_AP_Dhcp = "1";
    m_Reported.note(kAccessPointSettings);
}

// --- command sequences -----------------------------------------------------------

std::vector<std::string> xWiFi_Module_NINA::getAPSentence()
{
    std::vector<std::string> lines = {
        "AT+UWSCA=0,4",
        "AT+UWSC=0,0,0",
        "AT+UWSCA=0,1",
        "AT+UWAPCA=0,4",
        "AT+UDCFG=6,2000,2000,30",
        "AT+UWAPC=0,0,1",
        "AT+UWAPC=0,2," + quoted(m_AP_SSID),
        "AT+UWAPC=0,4," + std::to_string(m_AP_Channel),
    };
    // A new passphrase needs a secured mode: a reported "2,2" is kept, while "1,1" or an unknown
    // one becomes WPA2. Without a new passphrase the reported security is written back as it was,
    // or left out when unknown.
    if (m_Change_Passphrase_Flag) {
        lines.push_back("AT+UWAPC=0,5," + (isSecured(m_AP_Security) ? m_AP_Security : std::string(kWpa2)));
        lines.push_back("AT+UWAPC=0,8," + quoted(m_AP_Passphrase));
    } else if (!m_AP_Security.empty()) {
        lines.push_back("AT+UWAPC=0,5," + m_AP_Security);
    }
    // The elements of a braced list are const, so each is copied into line, which can then be
    // moved. The std::string casts give the list one element type.
    for (std::string line : {
             "AT+UWAPC=0,101," + m_AP_IP_Address,
             "AT+UWAPC=0,102," + m_AP_Subnet_Mask,
             "AT+UWAPC=0,103," + m_AP_Gateway,
             "AT+UWAPC=0,106," + m_AP_Dhcp,
             std::string("AT+UWAPCA=0,1"),
             "AT+UDSC=1,1," + std::to_string(m_Port),
             std::string("AT+UMSM=1"),
             std::string("AT+UWAPC=0,0"),
             std::string("AT+UWSC=0,0"),
             std::string("AT+UWAPC=0,2"),
             std::string("AT+UWAPC=0,4"),
             std::string("AT+UWAPC=0,101"),
             std::string("AT+UWAPC=0,102"),
             std::string("AT+UDSC=1"),
             std::string("AT+UBTMODE=0"),
             std::string("AT&W"),
             std::string("AT+CPWROFF"),
         })
        lines.push_back(std::move(line));
    for (std::string& line : lines)
        line += kCrLf;
    return lines;
}

// Switches the mode only: it writes no SSID or passphrase, which is left to getConnectSentence,
// and depends on no reported setting.
std::vector<std::string> xWiFi_Module_NINA::getClientSentence()
{
    std::vector<std::string> lines = {
        "AT+UWAPCA=0,4", "AT+UWAPC=0,0,0", "AT+UWAPCA=0,1", "AT+UWSCA=0,4", "AT+UWSC=0,0,1",
        "AT+UWSCA=0,1",  "AT+UMSM=1",      "AT+UWAPC=0,0",  "AT+UWSC=0,0",  "AT+UBTMODE=0",
        "AT+UWSCAN",     "AT&W",           "AT+CPWROFF",
    };
    for (std::string& line : lines)
        line += kCrLf;
    return lines;
}

std::vector<std::string> xWiFi_Module_NINA::getConnectSentence()
{
    // SSID and passphrase go out exactly as stored, without quotes added here.
    std::vector<std::string> lines = {"AT+UWSCA=0,4", "AT+UWSC=0,2," + m_Client_SSID};
    // Any authentication but 0 needs m_Client_Passphrase filled beforehand; for an open network no
    // passphrase line is sent, even if one is still stored.
    if (m_Client_Authentication != 0) {
        lines.emplace_back("AT+UWSC=0,5,2,2");
        lines.push_back("AT+UWSC=0,8," + m_Client_Passphrase);
    } else {
        lines.emplace_back("AT+UWSC=0,5,1,1");
    }
    for (const char* line : {"AT+UWSC=0,100,2", "AT+UWSCA=0,1", "AT+UWSCA=0,3", "AT+UMSM=1", "AT&W", "AT+CPWROFF"})
        lines.emplace_back(line);
    for (std::string& line : lines)
        line += kCrLf;
    return lines;
}

// Unlike the sequences above, these come without CR LF, so the sender has to add it. The client
// query stands before the access-point one: with replies in that order, parse_UWAPC has the last
// word on m_Status_Flag.
std::vector<std::string> xWiFi_Module_NINA::readCommands()
{
    return {"AT+UWAPMACADDR", "AT+UWSC=0,0",     "AT+UWAPC=0",      "AT+UDSC=1",  "ATI9",
            "AT+UWCFG=0",     "AT+UNSTAT=0,101", "AT+UNSTAT=0,102", "AT+UWSSTAT", "AT+UWSCAN"};
}
