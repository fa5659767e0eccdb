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
    // Those the access-point sequence writes that are not known: the
    // sequence must not go out while any is.
    static uint32_t unreadAccessPointSettings();
    // A factory reset's defaults stand for every setting.
    static void takeDefaults();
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

    // --- the instance's reply and scan lists --------------------------------
    std::string m_AT_Keyword;
    std::vector<std::string> m_AT_Values;
    std::vector<std::string> m_Scan_SSID;
    std::vector<std::string> m_Scan_BSSID;
    std::vector<std::string> m_Scan_RSSI;
    std::vector<std::string> m_Scan_Security;

private:
    bool number(size_t n, int64_t& out) const;

    static std::string s_PassphraseKey;
};
