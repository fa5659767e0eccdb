#include "wifi/xWiFi_Module_Define.h"

#include "nmea/xNmea0183_ex.h"

#include <array>

namespace {
// Prefixes after which a passphrase follows, up to the line end.
constexpr std::array<std::string_view, 5> kSecretPrefixes = {
    "AT+UWAPC=0,8,", "AT+UWSC=0,8,", "AT+PSK=0,", "+UWAPC:0,8,", "+UWSC:0,8,",
};

char upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Where the passphrase of a secret-carrying line starts (after the earliest
// prefix of the line), or npos; the prefix's own start goes to prefixAt.
size_t secretStart(std::string_view line, size_t prefixCount, size_t* prefixAt)
{
    for (size_t at = 0; at < line.size(); ++at) {
        for (size_t p = 0; p < prefixCount; ++p) {
            const std::string_view prefix = kSecretPrefixes[p];
            size_t i = 0;
            while (i < prefix.size() && at + i < line.size() && upper(line[at + i]) == prefix[i])
                ++i;
            if (i == prefix.size()) {
                if (prefixAt)
                    *prefixAt = at;
                return at + i;
            }
        }
    }
    return std::string_view::npos;
}
} // namespace

std::string_view xWiFi_Module_Define::withoutLineEnd(std::string_view text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

std::vector<std::string> xWiFi_Module_Define::cutValues(std::string_view text)
{
    std::vector<std::string> values;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ',' || text[i] == '\r') {
            values.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return values;
}

std::vector<std::string> xWiFi_Module_Define::cutQuotedValues(std::string_view text)
{
    std::vector<std::string> values;
    size_t start = 0;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"')
            quoted = !quoted;
        else if ((text[i] == ',' && !quoted) || text[i] == '\r') {
            values.emplace_back(text.substr(start, i - start));
            start = i + 1;
            quoted = false;
        }
    }
    return values;
}

std::string xWiFi_Module_Define::joinedFrom(const std::vector<std::string>& values, size_t n)
{
    std::string text;
    for (size_t i = n; i >= 1 && i <= values.size(); ++i) {
        if (i > n)
            text += ',';
        text += values[i - 1];
    }
    return text;
}

bool xWiFi_Module_Define::readNumber(std::string_view text, int64_t& out)
{
    return xNmea0183_ex::parseInt64(text, out);
}

std::string_view xWiFi_Module_Define::value(const std::vector<std::string>& values, size_t n)
{
    return n >= 1 && n <= values.size() ? std::string_view(values[n - 1]) : std::string_view();
}

bool xWiFi_Module_Define::isEnterableText(std::string_view text)
{
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == ',' || u < 0x20 || u == 0x7f)
            return false;
    }
    return true;
}

bool xWiFi_Module_Define::isPassphraseLength(std::string_view text)
{
    return text.size() >= 8 && text.size() <= 63;
}

bool xWiFi_Module_Define::isIPv4(std::string_view text)
{
    int parts = 0;
    size_t i = 0;
    while (true) {
        int digits = 0;
        int number = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 4; ++i, ++digits)
            number = number * 10 + (text[i] - '0');
        if (digits == 0 || digits > 3 || number > 255)
            return false;
        ++parts;
        if (i == text.size())
            return parts == 4;
        if (text[i] != '.' || parts == 4)
            return false;
        ++i;
    }
}

int xWiFi_Module_Define::rssiLevel(int64_t rssi)
{
    if (rssi >= 0 || rssi < -99999)
        return 0;
    if (rssi >= -50)
        return 5;
    if (rssi >= -60)
        return 4;
    if (rssi >= -70)
        return 3;
    if (rssi >= -80)
        return 2;
    return 1;
}

int xWiFi_Module_Define::findScanRow(const std::vector<std::string>& ssids, std::string_view ssid)
{
    for (size_t row = 0; row < ssids.size(); ++row)
        if (ssids[row] == ssid)
            return static_cast<int>(row);
    return -1;
}

bool xWiFi_Module_Define::carriesSecret(std::string_view line)
{
    // The reply prefixes are the last two: a sent line never starts with "+".
    return secretStart(line, kSecretPrefixes.size() - 2, nullptr) != std::string_view::npos;
}

size_t xWiFi_Module_Define::passphraseStart(std::string_view line, size_t* prefixAt)
{
    return secretStart(line, kSecretPrefixes.size(), prefixAt);
}

std::string xWiFi_Module_Define::failureText(int failed, int sent)
{
    return std::to_string(failed) + " of " + std::to_string(sent) + " commands failed";
}
