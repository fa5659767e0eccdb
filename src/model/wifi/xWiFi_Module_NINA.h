#pragma once
// The u-blox NINA-W15x Wi-Fi module as the NINA page sees it: its settings in
// process-wide members, its AT replies turned into those members, the command
// sequences that set it up as an access point, as a client or join an access
// point, and its default access-point SSID and passphrase.
//
// GUI thread only, like the page that owns the one instance: the members are
// not guarded.

#include <cstddef>
#include "nmea/xData_LinkSession.h"

#include <cstdint>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

class xWiFi_Module_NINA
{
public:
    xWiFi_Module_NINA() = default;

    // --- replies ---------------------------------------------------------
    // Applies m_AT_Values to the settings by m_AT_Keyword (exact, case-sensitive).
    // A reply too short for its row, or a number that is not one, changes nothing.
    void parseATCommand();
    void parse_UWAPC();
    void parse_UWSSTAT();
    void parse_UWAPMACADDR();
    void parse_UWSC();
    void parse_UWCFG();
    void parse_UDSC();
    void parse_UNSTAT();

    // A forwarded line that starts with "+" and holds ":": the text between the
    // two is the keyword, the rest is cut into values (at "," and CR), and
    // parseATCommand applies them. False (nothing changed) for any other line.
    bool readReplyLine(std::string_view line);
    // A line that holds "NINA-W15X": its text before the first comma (without
    // the line end when it has none) becomes m_Firmware_Version. False otherwise.
    static bool readVersionLine(std::string_view line);
    // The reply just read gives a start-up value ("UWAPC" or "UWSC" with tag 0).
    bool isStartUpReply() const;
    // The reply just read is the station's connection status ("UWSSTAT" id 3);
    // status is its value (2: connected).
    bool isConnectStatusReply(int& status) const;

    // --- scan list ---------------------------------------------------------
    enum ScanChange { ScanDropped, ScanAdded, ScanReplaced, ScanKept };
    // The "UWSCAN" reply just read merged into the scan lists: one row per SSID
    // (quotes included), holding the strongest report. row is the row added or
    // replaced. A reply with fewer than six values or without numbers for
    // strength and authentication is dropped.
    ScanChange filterScanList(int& row);
    void clearScanList();
    // Makes the row the access point to join (SSID and authentication). False
    // for a row that does not exist.
    bool selectScanRow(int row);

    // --- helpers -----------------------------------------------------------
    // A text value as the module wrote it: without the double quotes around
    // it, or bare. False, `out` untouched, for one cut short (its closing
    // quote never came).
    static bool removeSymbol(std::string_view text, std::string& out);
    // The first 12 characters as 6 hexadecimal pairs; 1, or 0 when a character
    // is not a hexadecimal digit or the text is shorter.
    static int parse_mac12_hex(std::string_view text, uint8_t mac[6]);
    static uint64_t fnv1a64(const uint8_t* data, size_t size);
    // m_AP_SSID ("AIS-" and six Crockford Base32 characters of the MAC's hash)
    // and m_AP_Passphrase (eight characters of the MAC's HMAC-SHA256 under the
    // passphrase key) from m_AP_MAC_Number; both empty for a MAC that is not
    // 12 hexadecimal digits. Without a key the passphrase stays empty rather
    // than be computable from the MAC alone.
    static void resetSsidPasswordByMac();
    // The secret the default passphrase is derived with; never logged.
    static void setPassphraseKey(std::string key);
    // The module's link ended: every setting goes back to its start value, so
    // nothing of this module (its MAC, its security, its defaults) passes to
    // the next one.
    static void forgetModule();

    // --- command sequences (each line ends in CR LF) ------------------------
    // The security line keeps the module's security (none while it is not
    // known); a new passphrase goes out with a secured access point.
    static std::vector<std::string> getAPSentence();
    static std::vector<std::string> getClientSentence();
    static std::vector<std::string> getConnectSentence();
    // The read list, in reading order, without line ends.
    static std::vector<std::string> readCommands();
    // Sent at once when the module reports its station link down.
    static constexpr std::string_view LinkDownEvent = "+UUWLD:0,4";
    static constexpr std::string_view LinkDownAnswer = "AT+UWSCA=0,4\r\n";

    // --- settings (process-wide) -------------------------------------------
    // Read and set through these alone, so that whoever changes a setting is
    // found in one grep; copies out, never references into the settings.
    static std::string apSsid() { return m_AP_SSID; }
    static void setApSsid(std::string ssid) { m_AP_SSID = std::move(ssid); }
    static std::string apPassphrase() { return m_AP_Passphrase; }
    static void setApPassphrase(std::string passphrase) { m_AP_Passphrase = std::move(passphrase); }
    // The confirmation a person typed beside the passphrase.
    static void setApPassphrase2(std::string passphrase) { m_AP_Passphrase2 = std::move(passphrase); }
    static std::string apSecurity() { return m_AP_Security; }
    // The access-point sequence sends the passphrase (a new one goes out).
    static void setChangePassphraseFlag(bool change) { m_Change_Passphrase_Flag = change; }
    static std::string apIpAddress() { return m_AP_IP_Address; }
    static void setApIpAddress(std::string address) { m_AP_IP_Address = std::move(address); }
    static std::string apSubnetMask() { return m_AP_Subnet_Mask; }
    static void setApSubnetMask(std::string mask) { m_AP_Subnet_Mask = std::move(mask); }
    // The settings (xWiFi_Module_Define::xWiFi_Setting) reported in this
    // link session.
    static uint32_t reportedSettings() { return m_Reported.bits(); }
    static void noteReported(uint32_t settings) { m_Reported.note(settings); }
    static void clearReported() { m_Reported.clear(); }
    // Those the access-point sequence writes that are not known: the
    // sequence must not go out while any is.
    static uint32_t unreadAccessPointSettings();
    // A factory reset's defaults stand for every setting.
    static void takeDefaults();
    static uint8_t apChannel() { return m_AP_Channel; }
    static void setApChannel(uint8_t channel) { m_AP_Channel = channel; }
    // The MAC as the module wrote it (12 hexadecimal digits) and as shown.
    static std::string apMacNumber() { return m_AP_MAC_Number; }
    static void setApMacNumber(std::string mac) { m_AP_MAC_Number = std::move(mac); }
    static std::string apMac() { return m_AP_MAC; }
    static void setApMac(std::string mac) { m_AP_MAC = std::move(mac); }
    static uint16_t port() { return m_Port; }
    static void setPort(uint16_t port) { m_Port = port; }
    static uint8_t enableWiFiFlag() { return m_Enable_WiFi_Flag; }
    static void setEnableWiFiFlag(uint8_t enabled) { m_Enable_WiFi_Flag = enabled; }
    // 1 access point, 0 client.
    static int32_t statusFlag() { return m_Status_Flag; }
    static void setStatusFlag(int32_t status) { m_Status_Flag = status; }
    // The access point to join, as chosen from the scan list.
    static std::string clientSsid() { return m_Client_SSID; }
    static void setClientSsid(std::string ssid) { m_Client_SSID = std::move(ssid); }
    // The passphrase a person gave for the access point to join.
    static void takeClientPassphrase(std::string passphrase) { m_Client_Passphrase = std::move(passphrase); }
    static uint8_t clientAuthentication() { return m_Client_Authentication; }
    static void setClientAuthentication(uint8_t authentication) { m_Client_Authentication = authentication; }
    static std::string clientIp() { return m_Client_IP; }
    static void setClientIp(std::string address) { m_Client_IP = std::move(address); }
    static std::string firmwareVersion() { return m_Firmware_Version; }
    static void setFirmwareVersion(std::string version) { m_Firmware_Version = std::move(version); }
    // The station's connection: its access point and status (2: connected).
    static std::string connectSsid() { return m_Connect_SSID; }
    static void setConnectSsid(std::string ssid) { m_Connect_SSID = std::move(ssid); }
    static std::string connectBssid() { return m_Connect_BSSID; }
    static void setConnectBssid(std::string bssid) { m_Connect_BSSID = std::move(bssid); }
    static uint8_t connectStatus() { return m_Connect_Status; }
    static void setConnectStatus(uint8_t status) { m_Connect_Status = status; }

    // --- the instance's reply and scan lists --------------------------------
    std::string m_AT_Keyword;
    std::vector<std::string> m_AT_Values;
    std::vector<std::string> m_Scan_SSID;
    std::vector<std::string> m_Scan_BSSID;
    std::vector<std::string> m_Scan_RSSI;
    std::vector<std::string> m_Scan_Security;

private:
    // --- settings (process-wide; GUI thread only, not guarded) ---------------
    static std::string m_AP_SSID;
    static std::string m_AP_Passphrase;
    static std::string m_AP_Passphrase2;
    // The access point's security as the module reported it (the values of a
    // tag-5 reply, "1,1" open); empty while not known. Programming leaves it
    // as it is unless a new passphrase goes out.
    static std::string m_AP_Security;
    static bool m_Change_Passphrase_Flag;
    static std::string m_AP_IP_Address;
    static std::string m_AP_Subnet_Mask;
    // The access point's gateway (tag 103) and DHCP server (tag 106) as the
    // module reported them; a factory reset makes them the address and "1".
    static std::string m_AP_Gateway;
    static std::string m_AP_Dhcp;
    // The access-point settings (xWiFi_Module_Define::xWiFi_Setting) the
    // module reported in this link session, or a factory reset set.
    static xSessionBits m_Reported;
    static uint8_t m_AP_Channel;
    static std::string m_AP_MAC_Number;
    static std::string m_AP_MAC;
    static uint16_t m_Port;
    static uint8_t m_Enable_WiFi_Flag;
    static int32_t m_Status_Flag;
    static std::string m_Client_SSID;
    static std::string m_Client_Passphrase;
    static uint8_t m_Client_Authentication;
    static std::string m_Client_IP;
    static std::string m_Firmware_Version;
    static std::string m_Connect_SSID;
    static std::string m_Connect_BSSID;
    static uint8_t m_Connect_Status;

    bool number(size_t n, int64_t& out) const;

    static std::string s_PassphraseKey;
};
