#pragma once
// What the two Wi-Fi module models, their command-stage machine and their
// pages share: the operation mode the mode choices pass, the module kinds the
// settings pages announce, and the text rules of AT lines and their replies.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class xWiFi_Module_Define
{
public:
    // The mode choices' value; the same numbers as the models' operation mode.
    enum xWiFi_OpMode { xWiFi_Client = 0, xWiFi_AccessPoint = 1 };
    // The module kind a settings page announces with Update_WiFi_Tab.
    enum xWiFi_ModuleKind { xWiFi_NoModule = -1, xWiFi_Unpowered = 0, xWiFi_ConJing = 1, xWiFi_NINA = 2 };

    // The access-point settings a module's access-point sequence writes. Each
    // goes out only as the module reported it in this link session, or as a
    // person or a factory reset set it: until then the sequence is refused.
    enum xWiFi_Setting : uint32_t {
        Setting_Mode = 1u << 0,
        Setting_Ssid = 1u << 1,
        Setting_Channel = 1u << 2,
        Setting_Address = 1u << 3,
        Setting_Mask = 1u << 4,
        Setting_Gateway = 1u << 5,
        Setting_Dhcp = 1u << 6,
        Setting_Port = 1u << 7,
        Setting_Security = 1u << 8,
    };

    // Shown in an empty passphrase field while the module holds a passphrase.
    static constexpr std::string_view Mask = "********";

    // What a module page shows and programs after a reset (the models start
    // from the same texts, but on channel 1).
    static constexpr std::string_view DefaultSsid = "RIZ-ErAz";
    static constexpr std::string_view DefaultAddress = "192.168.2.1";
    static constexpr std::string_view DefaultMask = "255.255.255.0";
    static constexpr uint16_t DefaultPort = 3333;
    static constexpr uint8_t ResetChannel = 6;
    static constexpr uint8_t StartChannel = 1;

    // The text without its line end (every trailing CR and LF); nothing else
    // changes, so blanks inside an SSID or a passphrase stay as typed.
    static std::string_view withoutLineEnd(std::string_view text);
    // A reply's values: every ',' and every CR ends the value collected so far
    // (empty values included); what follows the last cut (the LF) is dropped.
    static std::vector<std::string> cutValues(std::string_view text);
    // The same, but a ',' between double quotes belongs to its value (a NINA
    // module quotes its texts, and an SSID may hold a comma); the quotes stay.
    static std::vector<std::string> cutQuotedValues(std::string_view text);
    // Values n (counted from 1) to the last, joined by ',' again: a text reply
    // whose text held commas.
    static std::string joinedFrom(const std::vector<std::string>& values, size_t n);
    // The value's leading decimal integer (leading white space and a sign
    // allowed, anything after the digits ignored). False without one.
    static bool readNumber(std::string_view text, int64_t& out);
    // Value n (counted from 1) or empty when the list is shorter.
    static std::string_view value(const std::vector<std::string>& values, size_t n);

    // Text a person may put into an SSID or a passphrase that goes inside an
    // AT line: no '"' or ',' (they would end the value) and no control
    // character (it would end or split the line).
    static bool isEnterableText(std::string_view text);
    // A WPA2 passphrase: 8 to 63 characters.
    static bool isPassphraseLength(std::string_view text);
    // Dotted IPv4 address, four numbers 0-255.
    static bool isIPv4(std::string_view text);

    // The signal picture of a scan row: 5 for -50..-1 down to 1 for
    // -99999..-81; 0 (no picture) for 0 and above or below -99999.
    static int rssiLevel(int64_t rssi);
    // The first row whose SSID equals the given one byte for byte, or -1.
    static int findScanRow(const std::vector<std::string>& ssids, std::string_view ssid);

    // A sent AT line that carries a passphrase: "AT+UWAPC=<c>,8,",
    // "AT+UWSC=<c>,8," or "AT+PSK=<c>," for any configuration <c>, blanks
    // around the numbers, any letter case (as the console lets a person type
    // it), found anywhere in the line.
    static bool carriesSecret(std::string_view line);
    // Where the passphrase of a line that carries one begins (it runs to the
    // line end): after a secret-carrying AT command or after a NINA
    // "+UWAPC:<c>,8," or "+UWSC:<c>,8," reply standing at the line's start
    // (replyStart). npos for any other line; `prefixAt` (when not null) gets
    // where the command or reply begins. What a person or a file gets of such
    // a line is the application's one masking rule, not this model's.
    static size_t passphraseStart(std::string_view line, size_t* prefixAt = nullptr);
    // Where a module's reply stands in a line: its start, past blanks and a
    // console's or the debug output's tag ("[Rx] ") before it. A reply's
    // shape anywhere else (in a scan row's SSID, a sentence's text) is none.
    static size_t replyStart(std::string_view line);

    // "n of m commands failed".
    static std::string failureText(int failed, int sent);
};
