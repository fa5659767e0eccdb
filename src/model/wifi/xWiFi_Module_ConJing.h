#pragma once
// The ConJing Wi-Fi module as the ConJing page sees it: its settings in
// process-wide members, its "+ok=" replies turned into those members (the
// keyword comes from the command the reply answers), its scan lines, and the
// command sequences that set it up as an access point, as a client or join
// an access point.
//
// GUI thread only, like the page that owns the one instance: the members are
// not guarded.

#include "nmea/xData_LinkSession.h"

#include <cstdint>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

class xWiFi_Module_ConJing
{
public:
    xWiFi_Module_ConJing() = default;

    // --- replies ---------------------------------------------------------
    // Applies m_AT_Values to the settings by m_AT_Keyword (exact,
    // case-sensitive). Values that cannot be a reply to that keyword (a late
    // reply to another command, a short reply) are dropped: false, nothing
    // changed. Keywords without a row change nothing and give true.
    bool parseATCommand();
    bool parse_SYSIPSET();
    bool parse_SYSIP();
    bool parse_WLANEN();
    bool parse_OPMODE();
    bool parse_APSSID();
    bool parse_SECMODE();
    bool parse_PSK();
    bool parse_APCHAN();
    bool parse_STA();
    bool parse_SCAN();
    bool parse_STALINK();
    bool parse_DHCPDEN();
    bool parse_DHCPCEN();
    bool parse_TCPPORT();
    bool parse_VER();

    // The keyword of a command: its text between "AT+" and the first "=", or
    // all of it after "AT+" when it has no "=" (line end dropped).
    static std::string keywordOf(std::string_view command);
    // A command line went out: its reply belongs to its keyword from now on.
    void noteCommandSent(std::string_view command)
    {
        m_AT_Keyword = keywordOf(command);
        m_Answered = false;
    }
    // A command was given up: a reply that still comes belongs to nothing,
    // and what the module reported before the run and not again in it is
    // no longer known (m_Reported, the access point's security).
    void noteCommandGivenUp();
    // A run ended: the next one starts with nothing reported in it.
    void noteRunEnded() { m_SureThisRun = 0; }

    enum ScanChange { ScanNone, ScanDropped, ScanAdded, ScanReplaced, ScanKept };
    struct LineResult
    {
        bool reply = false;  // a "+ok" reply (the machine counts it)
        bool parsed = false; // it carried values, handed to parseATCommand
        bool unfit = false;  // those values were dropped
        ScanChange scan = ScanNone;
        int row = -1; // the scan row added or replaced
    };
    // One forwarded line that the machine did not take as NMEA data or a
    // prompt: ends or feeds a scan under way, and applies a "+ok=" reply. A
    // "SCAN" reply starts taking scan lines while Wi-Fi is enabled; a line of
    // a scan row's shape is one, whatever its SSID holds ('$', '<', "+ok"),
    // and a result or a sentence that is none ends the scan. Which
    // line a result belongs to is the stage machine's to say: the page hands
    // over only the open line's. A command has one result ("+ok..." or
    // "+ERR"): one more after it (a command typed in the console, outside the
    // machine's runs) changes nothing.
    LineResult readLine(std::string_view line);
    // One scan line ("SSID,BSSID,channel,RSSI,SECURITY"): merged into the scan
    // lists, one row per SSID holding the strongest report. The columns are
    // read from the right, so an SSID may hold commas when the column before
    // its channel has a BSSID's shape. A line not of a row's shape: dropped.
    ScanChange process_specific_AT_Command(std::string_view line, int& row);
    // A line of a scan row's shape (line end or not): five columns or more,
    // read from the right; a number for the channel and the strength, a
    // security word ("NONE", "WPA2"), a BSSID's shape before the channel when
    // the SSID holds commas. Whatever the SSID holds does not count.
    static bool isScanRow(std::string_view line);
    // The module's prompt ("<+ok>"): a line that starts with '<'. A reply or
    // a row holding '<' further on (an SSID may) is none.
    static bool isPrompt(std::string_view line);
    void clearScanList();
    // Makes the row the access point to join (SSID and security). False for a
    // row that does not exist.
    bool selectScanRow(int row);
    // Where the passphrase of a line in the form of a passphrase reply begins
    // (after "+ok=<n>," at the line's start, Define::replyStart; it runs to
    // the line end), npos for any other line.
    // Whether such a line is a passphrase reply is known only from the query
    // sent before it (isPassphraseQuery).
    static size_t replyPassphraseStart(std::string_view line);
    // Where the text after "+ok=0," at the line's start begins, npos for
    // none. Of this module's replies only the passphrase reply has that
    // form, so a line of it carries a passphrase whatever came before it (a
    // reply whose query went unseen, a replayed log cut after its query).
    static size_t shapePassphraseStart(std::string_view line);
    // A passphrase query: an "AT+PSK" line (any letter case, as a console
    // lets a person type it) that sets nothing, i.e. has no comma. Its reply
    // carries the module's passphrase.
    static bool isPassphraseQuery(std::string_view line);
    // A "+ok=" reply in the form a passphrase reply has: a number, a comma and
    // a value ("+ok=0,..."). Of this module's other replies only an SSID that
    // itself starts with a number and a comma looks alike.
    static bool isPassphraseReply(std::string_view line);

    // --- command sequences --------------------------------------------------
    // The security line keeps the access point's security as the module
    // reported it (WPA-PSK stays WPA-PSK); while that is not known (the module
    // was read in client mode) an open choice leaves the line out, so the
    // module keeps its own. The passphrase line goes out only with a
    // passphrase a person entered (m_AP_Passphrase_Entered): a read-back or a
    // placeholder never becomes one.
    static std::vector<std::string> getAPSentence();
    static std::vector<std::string> getClientSentence();
    static std::vector<std::string> getConnectSentence();
    // The read list, in reading order, without line ends.
    static std::vector<std::string> readCommands();
    // The access point is secured now and the module keeps a passphrase for
    // it (a secured security it reported): a new one is not needed.
    static bool keepsAccessPointPassphrase();
    // The module's link ended: every setting goes back to its start value, so
    // nothing of this module (its security above all) passes to the next one.
    static void forgetModule();

    // --- settings (process-wide) -------------------------------------------
    // Read and set through these alone, so that whoever changes a setting is
    // found in one grep; copies out, never references into the settings.
    static std::string apSsid() { return m_AP_SSID; }
    static void setApSsid(std::string ssid) { m_AP_SSID = std::move(ssid); }
    static std::string apPassphrase() { return m_AP_Passphrase; }
    static void setApPassphrase(std::string passphrase) { m_AP_Passphrase = std::move(passphrase); }
    // A person typed the passphrase (set by the page; a reply clears it).
    static bool apPassphraseEntered() { return m_AP_Passphrase_Entered; }
    static void setApPassphraseEntered(bool entered) { m_AP_Passphrase_Entered = entered; }
    // The passphrase field's text becomes the passphrase only once a person
    // typed in it: a read-back or a placeholder never does.
    static void takeTypedApPassphrase(std::string passphrase)
    {
        if (m_AP_Passphrase_Entered)
            m_AP_Passphrase = std::move(passphrase);
    }
    static std::string apIpAddress() { return m_AP_IP_Address; }
    static void setApIpAddress(std::string address) { m_AP_IP_Address = std::move(address); }
    static std::string apSubnetMask() { return m_AP_Subnet_Mask; }
    static void setApSubnetMask(std::string mask) { m_AP_Subnet_Mask = std::move(mask); }
    // The settings (xWiFi_Module_Define::xWiFi_Setting) reported in this
    // link session.
    static void noteReported(uint32_t settings) { m_Reported.note(settings); }
    static void clearReported() { m_Reported.clear(); }
    // Those the access-point sequence writes that are not known: the
    // sequence must not go out while any is. Programming an access point
    // (mode kept) sends the DHCP switches as reported; switching to one sets
    // them.
    static uint32_t unreadAccessPointSettings(bool switching);
    // A factory reset's defaults stand for every setting.
    static void takeDefaults();
    static uint8_t apChannel() { return m_AP_Channel; }
    static void setApChannel(uint8_t channel) { m_AP_Channel = channel; }
    static uint16_t port() { return m_Port; }
    static void setPort(uint16_t port) { m_Port = port; }
    // The access point is to be secured (a passphrase goes with it).
    static bool enablePassphraseFlag() { return m_Enable_Passphrase_Flag; }
    static void setEnablePassphraseFlag(bool enabled) { m_Enable_Passphrase_Flag = enabled; }
    static std::string apSecurityMode() { return m_AP_SecurityMode; }
    static void setApSecurityMode(std::string mode) { m_AP_SecurityMode = std::move(mode); }
    static uint8_t enableWiFiFlag() { return m_Enable_WiFi_Flag; }
    static void setEnableWiFiFlag(uint8_t enabled) { m_Enable_WiFi_Flag = enabled; }
    // True access point, false client.
    static bool statusFlag() { return m_Status_Flag; }
    static void setStatusFlag(bool accessPoint) { m_Status_Flag = accessPoint; }
    // The access point to join, as chosen from the scan list.
    static std::string clientSsid() { return m_Client_SSID; }
    static void setClientSsid(std::string ssid) { m_Client_SSID = std::move(ssid); }
    static std::string clientPassphrase() { return m_Client_Passphrase; }
    // A person gave the passphrase of the access point chosen: that one is
    // the one joined from now on (its scan row shows the link).
    static void takeClientPassphrase(std::string passphrase)
    {
        m_Connect_SSID = m_Client_SSID;
        m_Client_Passphrase = std::move(passphrase);
    }
    static std::string clientAuthentication() { return m_Client_Authentication; }
    static void setClientAuthentication(std::string authentication)
    {
        m_Client_Authentication = std::move(authentication);
    }
    static std::string clientSecurityMode() { return m_Client_SecurityMode; }
    static std::string clientIp() { return m_Client_IP; }
    static std::string firmwareVersion() { return m_Firmware_Version; }
    static void setFirmwareVersion(std::string version) { m_Firmware_Version = std::move(version); }
    // The station's connection: its access point and whether it is up.
    static std::string connectSsid() { return m_Connect_SSID; }
    static void setConnectSsid(std::string ssid) { m_Connect_SSID = std::move(ssid); }
    static bool connectStatus() { return m_Connect_Status; }
    static std::string connectBssid() { return m_Connect_BSSID; }
    static uint8_t connectChannel() { return m_Connect_Channel; }

    // --- the instance's exchange and scan state -----------------------------
    std::string m_AT_Keyword;
    // The command of m_AT_Keyword has had its result (or was given up).
    bool m_Answered = true;
    std::vector<std::string> m_AT_Values;
    std::vector<std::string> m_Scan_SSID;
    std::vector<std::string> m_Scan_RSSI;
    std::vector<std::string> m_Scan_Security;
    bool m_ScanInProgress = false;
    // The settings (and Setting_Security) the module reported in the run
    // under way.
    uint32_t m_SureThisRun = 0;

private:
    // --- settings (process-wide; GUI thread only, not guarded) ---------------
    static std::string m_AP_SSID;
    static std::string m_AP_Passphrase;
    // Set by the page when a person typed m_AP_Passphrase; cleared when a
    // reply replaces it.
    static bool m_AP_Passphrase_Entered;
    static std::string m_AP_IP_Address;
    static std::string m_AP_Subnet_Mask;
    // The DHCP server and client switches ("1" on, "0" off) as the module
    // reported them; Program in access-point mode sends them back so.
    static std::string m_Dhcp_Server;
    static std::string m_Dhcp_Client;
    // The access-point settings (xWiFi_Module_Define::xWiFi_Setting) the
    // module reported in this link session, or a factory reset set.
    static xSessionBits m_Reported;
    static uint8_t m_AP_Channel;
    static uint16_t m_Port;
    static bool m_Enable_Passphrase_Flag;
    // The access point's security as the module reported it in access-point
    // mode ("NONE", "WPA-PSK", "WPA2-PSK"); empty while not known.
    static std::string m_AP_SecurityMode;
    static uint8_t m_Enable_WiFi_Flag;
    static bool m_Status_Flag;
    static std::string m_Client_SSID;
    static std::string m_Client_Passphrase;
    static std::string m_Client_Authentication;
    static std::string m_Client_SecurityMode;
    static std::string m_Client_IP;
    static std::string m_Firmware_Version;
    static std::string m_Connect_SSID;
    static bool m_Connect_Status;
    static std::string m_Connect_BSSID;
    static uint8_t m_Connect_Channel;

    // The module reported these settings: in this link session and in this run.
    void reported(uint32_t settings);
    bool number(size_t n, int64_t low, int64_t high, int64_t& out) const;
};
