#include "wifi/xWiFi_Module_Define.h"

#include "nmea/xNmea0183_ex.h"

#include <algorithm>
#include <array>

namespace {
// The lines that carry a passphrase up to their end: a command or reply head,
// then its numbers, each ended by a comma: the configuration (any, even left
// out) and, where there is one, the parameter (the passphrase's). A module
// or a person may put blanks before the '=' or ':' and around each number.
struct SecretShape
{
    std::string_view head;
    int parameter; // -1: the head is followed by the configuration alone
    bool reply;    // a reply stands at its line's start; a command anywhere
};
constexpr std::array<SecretShape, 5> kSecretPrefixes = {{
    {"AT+UWAPC=", 8, false},
    {"AT+UWSC=", 8, false},
    {"AT+PSK=", -1, false},
    {"+UWAPC:", 8, true},
    {"+UWSC:", 8, true},
}};

char upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Where the passphrase begins when the shape stands at `at`, or npos.
size_t shapeEnd(std::string_view line, size_t at, const SecretShape& shape)
{
    size_t i = at;
    for (size_t h = 0; h < shape.head.size(); ++h, ++i) {
        // A module ignores blanks before the '=' (':' in a reply) as well.
        if (h + 1 == shape.head.size())
            while (i < line.size() && isBlank(line[i]))
                ++i;
        if (i == line.size() || upper(line[i]) != shape.head[h])
            return std::string_view::npos;
    }
    for (int n = 0; n < (shape.parameter < 0 ? 1 : 2); ++n) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        const size_t digits = i;
        int value = 0;
        for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
            value = std::min(value * 10 + (line[i] - '0'), 1000);
        if (n == 1 && (i == digits || value != shape.parameter))
            return std::string_view::npos;
        while (i < line.size() && isBlank(line[i]))
            ++i;
        if (i == line.size() || line[i] != ',')
            return std::string_view::npos;
        ++i;
    }
    return i;
}

// Where the passphrase of a secret-carrying line starts, or npos: after a
// reply standing at the line's start (`replies`), or else after the earliest
// command of the line. The shape's own start goes to prefixAt.
size_t secretStart(std::string_view line, bool replies, size_t* prefixAt)
{
    size_t replyAt = std::string_view::npos;
    size_t replyEnd = std::string_view::npos;
    if (replies) {
        const size_t at = xWiFi_Module_Define::replyStart(line);
        for (const SecretShape& shape : kSecretPrefixes)
            if (shape.reply && at < line.size() && (replyEnd = shapeEnd(line, at, shape)) != std::string_view::npos) {
                replyAt = at;
                break;
            }
    }
    for (size_t at = 0; at < line.size() && at < replyAt; ++at) {
        if (upper(line[at]) != 'A')
            continue;
        for (const SecretShape& shape : kSecretPrefixes) {
            const size_t end = shape.reply ? std::string_view::npos : shapeEnd(line, at, shape);
            if (end != std::string_view::npos) {
                if (prefixAt)
                    *prefixAt = at;
                return end;
            }
        }
    }
    if (replyEnd != std::string_view::npos && prefixAt)
        *prefixAt = replyAt;
    return replyEnd;
}
} // namespace

size_t xWiFi_Module_Define::replyStart(std::string_view line)
{
    const auto pastBlanks = [line](size_t i) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        return i;
    };
    // A console or the debug output shows a line after its tag ("[Rx] ").
    const size_t at = pastBlanks(0);
    const size_t tagEnd = at < line.size() && line[at] == '[' ? line.find(']', at) : std::string_view::npos;
    return tagEnd == std::string_view::npos ? at : pastBlanks(tagEnd + 1);
}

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
    // Commands only: a sent line is no reply.
    return secretStart(line, false, nullptr) != std::string_view::npos;
}

size_t xWiFi_Module_Define::passphraseStart(std::string_view line, size_t* prefixAt)
{
    return secretStart(line, true, prefixAt);
}

std::string xWiFi_Module_Define::failureText(int failed, int sent)
{
    return std::to_string(failed) + " of " + std::to_string(sent) + " commands failed";
}
