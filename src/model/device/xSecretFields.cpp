#include "device/xSecretFields.h"

#include "nmea/xNmea0183_ex.h"
#include "wifi/xWiFi_Module_ConJing.h"
#include "wifi/xWiFi_Module_Define.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

using Context = xSecretFields::Context;

// What becomes of one character of a masked text.
enum Mark : uint8_t {
    Keep = 0,
    Piece = 1, // part of a secret field: one Mask per run between delimiters
    Digit = 2, // a checksum digit: '-'
    Rest = 3,  // a passphrase up to the line end: one Mask, whatever it holds
    Prefix = 4, // what announces a passphrase: kept, and no service value masks it
};

// The marks of a text being masked; null while only classifying.
using Marks = std::vector<uint8_t>;

// Sentence key fields by formatter: first and last field (0: the address).
struct KeyFields
{
    std::string_view formatter;
    int first;
    int last;
    unsigned kind;
};
constexpr std::array<KeyFields, 3> kKeyFields{{
    {"CEK", 5, 5, xSecretFields::EncryptionKey},
    {"AKE", 2, 3, xSecretFields::EncryptionKey},
    {"SPW", 4, 4, xSecretFields::Password},
}};

// Sentences that carry an AIS binary message: where its armored payload is
// and, for ABM and BBM, which field names the message (-1: the payload's own
// first six bits).
struct BinaryFields
{
    std::string_view formatter;
    int payload;
    int messageId;
};
constexpr std::array<BinaryFields, 4> kBinaryFields{{
    {"VDM", 5, -1},
    {"VDO", 5, -1},
    {"ABM", 7, 6},
    {"BBM", 6, 5},
}};
constexpr int64_t kAtoNDac = 990;
constexpr int64_t kKeyFunction = 16;

// The message ids of ABM and BBM under which the data is a binary message
// (6, 8, 25, 26, and 70, 71 for 25 and 26 with an application identifier).
bool isBinaryMessageId(int64_t id)
{
    return id == 6 || id == 8 || id == 25 || id == 26 || id == 70 || id == 71;
}

// A checksum digit, or one already masked.
bool isChecksumChar(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f') || c == '-';
}

void mark(Marks* marks, size_t from, size_t to, Mark m)
{
    if (!marks)
        return;
    for (size_t i = from; i < to; ++i) {
        uint8_t& at = (*marks)[i];
        // A checksum digit and a passphrase stay what they are.
        if (m != Piece || at == Keep)
            at = m;
    }
}

// --- [Service] values ----------------------------------------------------------------

// Every field that holds a [Service] value, marked whole.
unsigned markServiceValues(std::string_view text, const std::vector<std::string>& values, Marks* marks)
{
    unsigned kinds = xSecretFields::None;
    for (const std::string& value : values) {
        for (size_t at = text.find(value); at != std::string_view::npos; at = text.find(value, at + 1)) {
            kinds |= xSecretFields::ServiceValue;
            if (!marks)
                return kinds;
            size_t from = at;
            while (from > 0 && !xSecretFields::isDelimiter(text[from - 1]))
                --from;
            size_t to = at + value.size();
            while (to < text.size() && !xSecretFields::isDelimiter(text[to]))
                ++to;
            mark(marks, from, to, Piece);
        }
    }
    return kinds;
}

// --- sentences -----------------------------------------------------------------------

struct Range
{
    size_t from = 0;
    size_t to = 0;
    bool found = false;
};

// Field k of the sentence text[s, e) (0: the address, '$' or '!' included),
// checksums and all: the fields after a "*hh" count on.
Range field(std::string_view text, size_t s, size_t e, int k)
{
    int index = 0;
    size_t start = s;
    for (size_t i = s; i <= e; ++i) {
        if (i == e || text[i] == ',') {
            if (index == k)
                return {start, i, true};
            ++index;
            start = i + 1;
        }
    }
    return {};
}

// The field without a checksum and what follows it.
std::string_view value(std::string_view text, const Range& r)
{
    const std::string_view v = text.substr(r.from, r.to - r.from);
    return v.substr(0, v.find('*'));
}

// Whether the field holds anything but delimiters and checksum digits.
bool hasContent(std::string_view text, const Range& r)
{
    for (size_t i = r.from; i < r.to; ++i) {
        if (xSecretFields::isDelimiter(text[i]))
            continue;
        const bool checksumDigit = (i >= 1 && text[i - 1] == '*' && isChecksumChar(text[i]))
                                   || (i >= 2 && text[i - 2] == '*' && isChecksumChar(text[i - 1])
                                       && isChecksumChar(text[i]));
        if (!checksumDigit)
            return true;
    }
    return false;
}

int64_t number(std::string_view text)
{
    int64_t n = -1;
    return xNmea0183_ex::parseInt64(text, n) ? n : -1;
}

// `count` bits of the armored payload from bit `offset` on, or -1 when the
// payload is shorter or holds a character outside the armoring alphabet.
int64_t payloadBits(std::string_view payload, int offset, int count)
{
    int64_t out = 0;
    for (int bit = offset; bit < offset + count; ++bit) {
        const size_t c = size_t(bit / 6);
        if (c >= payload.size())
            return -1;
        const int six = xNmea0183_ex::I62_ConvAscii2Six(payload[c]);
        if (six < 0)
            return -1;
        out = (out << 1) | ((six >> (5 - bit % 6)) & 1);
    }
    return out;
}

bool isKeyFunction(std::string_view payload, int offset)
{
    return payloadBits(payload, offset, 10) == kAtoNDac && payloadBits(payload, offset + 10, 6) == kKeyFunction;
}

// Whether the binary message carries the AtoN VDL key function, looking
// where its application identifier (or, in an unstructured message 25, the
// configuration message's own head) begins.
bool carriesVdlKey(std::string_view payload, int messageIdField, int64_t messageId)
{
    if (messageIdField >= 0) // ABM, BBM: the payload starts with the data
        return isBinaryMessageId(messageId) && isKeyFunction(payload, 0);
    switch (payloadBits(payload, 0, 6)) {
    case 6: return isKeyFunction(payload, 72);
    case 8: return isKeyFunction(payload, 40);
    case 25: return isKeyFunction(payload, payloadBits(payload, 38, 1) == 1 ? 72 : 40);
    default: return false;
    }
}

// The fragments of a multi-sentence VDM/VDO whose first one carried the key.
struct VdlFragments
{
    std::string_view formatter;
    std::string_view sequence;
    int64_t total = 0;
    int64_t next = 0; // the number of the fragment expected next; 0: none
};

unsigned markSentence(std::string_view text, size_t s, size_t e, Marks* marks, VdlFragments& fragments)
{
    unsigned kinds = xSecretFields::None;
    const std::string_view formatter = xNmea0183_ex::addressFormatter(value(text, field(text, s, e, 0)));
    for (const KeyFields& rule : kKeyFields) {
        if (rule.formatter != formatter)
            continue;
        for (int k = rule.first; k <= rule.last; ++k) {
            const Range r = field(text, s, e, k);
            if (r.found && hasContent(text, r)) {
                kinds |= rule.kind;
                mark(marks, r.from, r.to, Piece);
            }
        }
    }
    for (const BinaryFields& rule : kBinaryFields) {
        if (rule.formatter != formatter)
            continue;
        const Range payload = field(text, s, e, rule.payload);
        if (!payload.found || !hasContent(text, payload))
            break;
        bool key = false;
        if (rule.messageId < 0) {
            const int64_t total = number(value(text, field(text, s, e, 1)));
            const int64_t num = number(value(text, field(text, s, e, 2)));
            const std::string_view sequence = value(text, field(text, s, e, 3));
            if (num == 1) {
                key = carriesVdlKey(value(text, payload), -1, -1);
                fragments = key && total > 1 ? VdlFragments{formatter, sequence, total, 2} : VdlFragments{};
            } else if (fragments.next > 0 && fragments.formatter == formatter && fragments.sequence == sequence
                       && fragments.total == total && fragments.next == num) {
                key = true;
                fragments.next = num < total ? num + 1 : 0;
            }
        } else {
            const int64_t id = number(value(text, field(text, s, e, rule.messageId)));
            key = carriesVdlKey(value(text, payload), rule.messageId, id);
        }
        if (key) {
            kinds |= xSecretFields::VdlKey;
            mark(marks, payload.from, payload.to, Piece);
        }
        break;
    }
    return kinds;
}

// A sentence that shows a secret in part shows no checksum of it.
void markChecksums(std::string_view text, size_t s, size_t e, Marks* marks)
{
    if (!marks || std::all_of(marks->begin() + long(s), marks->begin() + long(e), [](uint8_t m) { return m == Keep; }))
        return;
    for (size_t i = s; i < e; ++i) {
        if (text[i] != '*')
            continue;
        for (size_t j = i + 1; j < e && j <= i + 2 && isChecksumChar(text[j]); ++j)
            (*marks)[j] = Digit;
    }
}

// --- lines ---------------------------------------------------------------------------

// Where the passphrase of a module line begins, npos for none; `prefixAt`
// gets where the line's passphrase prefix begins.
size_t passphraseAt(std::string_view line, Context context, size_t& prefixAt)
{
    if (line.find('+') == std::string_view::npos) // the busy NMEA road pays one scan
        return std::string_view::npos;
    size_t start = xWiFi_Module_Define::passphraseStart(line, &prefixAt);
    if (context == Context::PassphraseReplyDue) {
        // The earlier of a command's and a reply's passphrase: it runs to the line end.
        const size_t reply = xWiFi_Module_ConJing::replyPassphraseStart(line);
        if (reply < start) {
            start = reply;
            prefixAt = line.rfind("+ok=", reply);
        }
    }
    return start;
}

// The passphrase of a module line, marked; returns where the line's
// sentences end (the passphrase's prefix, or the line end). The prefix itself
// is kept as it is, so a masked line is still seen as one that carries it.
size_t markPassphrase(std::string_view text, size_t from, size_t to, Context context, Marks* marks,
                      unsigned& kinds)
{
    size_t prefixAt = 0;
    const size_t passphrase = passphraseAt(text.substr(from, to - from), context, prefixAt);
    if (passphrase == std::string_view::npos)
        return to;
    if (from + passphrase < to) {
        kinds |= xSecretFields::WiFiPassphrase;
        mark(marks, from + prefixAt, from + passphrase, Prefix);
        mark(marks, from + passphrase, to, Rest);
    }
    return from + prefixAt; // a passphrase may hold '$' or '!': no sentence is looked for in it
}

unsigned markSentences(std::string_view text, size_t from, size_t to, Marks* marks, VdlFragments& fragments)
{
    unsigned kinds = xSecretFields::None;
    size_t s = text.find_first_of("$!", from);
    while (s < to) {
        size_t e = text.find_first_of("$!", s + 1);
        if (e > to)
            e = to;
        kinds |= markSentence(text, s, e, marks, fragments);
        markChecksums(text, s, e, marks);
        s = e;
    }
    return kinds;
}

// Each line of the text (cut at CR and LF) in turn.
template <class F>
void forEachLine(std::string_view text, F&& f)
{
    size_t from = 0;
    while (from <= text.size()) {
        size_t to = text.find_first_of("\r\n", from);
        if (to == std::string_view::npos)
            to = text.size();
        if (to > from)
            f(from, to);
        from = to + 1;
    }
}

// Passphrases first (their prefixes are then safe from a service value's
// mask, which could otherwise hide that a line carries one), then service
// values, then the sentences, whose checksums go with any mark inside them.
unsigned scanText(std::string_view text, Context context, const std::vector<std::string>& values, Marks* marks)
{
    unsigned kinds = xSecretFields::None;
    forEachLine(text, [&](size_t from, size_t to) { markPassphrase(text, from, to, context, marks, kinds); });
    kinds |= markServiceValues(text, values, marks);
    if (kinds != xSecretFields::None && !marks)
        return kinds;
    VdlFragments fragments;
    forEachLine(text, [&](size_t from, size_t to) {
        unsigned ignored = xSecretFields::None;
        kinds |= markSentences(text, from, markPassphrase(text, from, to, context, nullptr, ignored), marks, fragments);
    });
    return kinds;
}

std::string build(std::string_view text, const Marks& marks)
{
    std::string out;
    out.reserve(text.size() + 16);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (marks[i]) {
        case Keep:
        case Prefix: out += c; break;
        case Digit: out += '-'; break;
        case Piece:
            if (xSecretFields::isDelimiter(c))
                out += c;
            else if (i == 0 || marks[i - 1] != Piece || xSecretFields::isDelimiter(text[i - 1]))
                out += xSecretFields::Mask;
            break;
        case Rest:
            if (i == 0 || marks[i - 1] != Rest)
                out += xSecretFields::Mask;
            break;
        }
    }
    return out;
}

} // namespace

bool xSecretFields::isDelimiter(char c)
{
    // '$' and '!' too: a mask never swallows the start of a sentence, so a
    // masked text splits into the same sentences and fields as the original.
    return c == ',' || c == '*' || c == '\r' || c == '\n' || c == '\\' || c == '$' || c == '!';
}

unsigned xSecretFields::scan(std::string_view text, Context context, const std::vector<std::string>& serviceValues,
                             std::string* shown)
{
    const unsigned kinds = scanText(text, context, serviceValues, nullptr);
    if (kinds == None || !shown)
        return kinds;
    Marks marks(text.size(), Keep);
    scanText(text, context, serviceValues, &marks);
    *shown = build(text, marks);
    return kinds;
}
