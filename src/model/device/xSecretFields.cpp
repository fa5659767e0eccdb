#include "device/xSecretFields.h"

#include "nmea/xNmea0183_ex.h"
#include "nmea/xWordScan.h"
#include "wifi/xWiFi_Module_ConJing.h"
#include "wifi/xWiFi_Module_Define.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

using Context = xSecretFields::Context;
using Source = xSecretFields::Source;
using Carry = xSecretFields::Carry;
using Marks = std::vector<unsigned char>;

// --- fields of a sentence ------------------------------------------------------------

// Equal texts; the names compared on every sentence are a few characters,
// where a library call costs more than the comparison.
bool same(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// Where `c` first stands in [from, to), `to` for none.
size_t findIn(std::string_view text, size_t from, size_t to, char c)
{
    if (from >= to)
        return to;
    const void* at = std::memchr(text.data() + from, c, to - from);
    return at ? size_t(static_cast<const char*>(at) - text.data()) : to;
}

// The first of two characters in [from, to), `to` for none.
size_t findEither(std::string_view text, size_t from, size_t to, char a, char b)
{
    const size_t first = findIn(text, from, to, a);
    return findIn(text, from, first, b);
}

struct Range
{
    size_t from = 0;
    size_t to = 0;
    bool found = false;
};

// The first fields of the sentence text[s, e) (0: the address, '$' or '!'
// included), checksums and all: the fields after a "*hh" count on. No rule
// looks past field 7.
struct Fields
{
    static constexpr int Max = 8;
    std::array<Range, Max> at{};

    Fields(std::string_view text, size_t s, size_t e)
    {
        size_t start = s;
        for (int index = 0; index < Max; ++index) {
            const size_t comma = findIn(text, start, e, ',');
            at[size_t(index)] = {start, comma, true};
            if (comma == e)
                break;
            start = comma + 1;
        }
    }
    Range operator[](int k) const { return k >= 0 && k < Max ? at[size_t(k)] : Range{}; }
};

// The field without a checksum and what follows it.
std::string_view value(std::string_view text, const Range& r)
{
    if (!r.found)
        return {};
    const std::string_view v = text.substr(r.from, r.to - r.from);
    return v.substr(0, v.find('*'));
}

// A checksum digit, or one already masked.
bool isChecksumChar(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f') || c == '-';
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
    // Read as far as it goes: a field no store takes whole still tells what
    // the line carries, and a secret in it stays masked.
    return xNmea0183_ex::parseLeading(text, 10, n) ? n : -1;
}

// What a sentence is called in the rules: the word of a proprietary address
// ("$PZRN" gives "PZRN"), else the formatter ("$AICEK" gives "CEK").
std::string_view sentenceName(std::string_view address)
{
    if (address.size() >= 2 && address[1] == 'P')
        return address.substr(1);
    return xNmea0183_ex::addressFormatter(address);
}

// --- the secret fields of sentences --------------------------------------------------

// How a field is told to hold a secret (a field holding the Mask always does).
enum class Test : uint8_t {
    Filled,   // anything in it
    Long,     // 8 characters or more: longer than any parameter number or value
    Negative, // a minus sign first: no MMSI is negative
};
constexpr size_t kLong = 8;

// A field that names the command: field `field` reads `text`.
struct Word
{
    int field = -1;
    std::string_view text;
};

struct SecretField
{
    std::string_view sentence;
    std::array<Word, 3> words;
    int field;
    Test test;
    unsigned kind;
    Source source;
    std::string_view prefix; // written before the setting's value in the field
    // Only while this field of the command holds the guard (Test::Long): the
    // erase command's service number follows the reset guard, where a
    // parameter's value follows its number.
    int afterGuard = -1;
};

// Within one command, rows go in field order (callers get the fields in
// text order).
constexpr std::array<SecretField, 12> kSecretFields{{
    {"CEK", {}, 5, Test::Filled, xSecretFields::EncryptionKey, Source::None, {}},
    {"AKE", {}, 2, Test::Filled, xSecretFields::EncryptionKey, Source::None, {}},
    {"AKE", {}, 3, Test::Filled, xSecretFields::EncryptionKey, Source::None, {}},
    {"SPW", {}, 4, Test::Filled, xSecretFields::Password, Source::None, {}},
    {"PZRN", {{{2, "USER"}, {3, "183"}}}, 4, Test::Long, xSecretFields::ServiceGuard, Source::ResetGuard, {}},
    {"PZRN", {{{2, "USER"}, {3, "183"}}}, 5, Test::Long, xSecretFields::ServiceGuard, Source::ServiceNumber, {}, 4},
    {"PZRN", {{{2, "USER"}, {3, "999"}, {4, "6746"}}}, 5, Test::Filled, xSecretFields::ServiceGuard,
     Source::ServiceNumber, {}},
    {"PZRN", {{{2, "MID"}}}, 3, Test::Negative, xSecretFields::ServiceGuard, Source::MidGuard, "-"},
    {"PMID", {}, 1, Test::Negative, xSecretFields::ServiceGuard, Source::MidGuard, "-"},
    {"PZRN", {{{2, "TPS"}, {3, "120"}}}, 4, Test::Filled, xSecretFields::ServiceGuard, Source::TpsGuard, {}},
    {"PTPS", {{{1, "120"}}}, 2, Test::Filled, xSecretFields::ServiceGuard, Source::TpsGuard, {}},
    {"PZRN", {{{2, "DFU"}, {3, "1"}}}, 4, Test::Long, xSecretFields::ServiceGuard, Source::MidGuard, {}},
}};

// Sentences whose secret fields are told by their place: how many fields
// their shape has (the address included) and which one holds the status
// letter (-1: none). One that departs from it (a field missing or added)
// tells no field's place, so every field after its address is secret.
struct Shape
{
    std::string_view sentence;
    int fields;
    int status;
    unsigned kind;
};
constexpr std::array<Shape, 3> kShapes{{
    {"CEK", 7, 6, xSecretFields::EncryptionKey},
    {"AKE", 5, 4, xSecretFields::EncryptionKey},
    {"SPW", 5, -1, xSecretFields::Password},
}};

const Shape* shapeOf(std::string_view name)
{
    for (const Shape& shape : kShapes)
        if (same(shape.sentence, name))
            return &shape;
    return nullptr;
}

bool keepsShape(std::string_view text, size_t s, size_t e, const Fields& fields, const Shape& shape)
{
    int count = 1;
    for (size_t i = s; i < e; ++i)
        count += text[i] == ',' ? 1 : 0;
    if (count != shape.fields)
        return false;
    if (shape.status < 0)
        return true;
    const std::string_view status = value(text, fields[shape.status]);
    return status.size() == 1 && ((status[0] >= 'A' && status[0] <= 'Z') || (status[0] >= 'a' && status[0] <= 'z'));
}

bool passes(std::string_view text, const Range& r, Test test)
{
    if (!r.found)
        return false;
    const std::string_view v = value(text, r);
    if (v == xSecretFields::Mask)
        return true;
    switch (test) {
    case Test::Filled: return hasContent(text, r);
    case Test::Long: return v.size() >= kLong;
    case Test::Negative: return !v.empty() && v.front() == '-';
    }
    return false;
}

bool names(std::string_view text, const Fields& fields, const SecretField& rule)
{
    for (const Word& w : rule.words)
        if (w.field >= 0 && !same(value(text, fields[w.field]), w.text))
            return false;
    return rule.afterGuard < 0 || passes(text, fields[rule.afterGuard], Test::Long);
}

// Sentences that carry an AIS binary message: where its armored payload is
// and, for ABM and BBM, which field names the message (-1: the payload's own
// first six bits).
struct BinaryFields
{
    std::string_view sentence;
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

// Whether any rule looks at a sentence of this name: an ordinary sentence
// costs this and no more.
bool mayCarrySecret(std::string_view name)
{
    for (const SecretField& rule : kSecretFields)
        if (same(rule.sentence, name))
            return true;
    for (const BinaryFields& rule : kBinaryFields)
        if (same(rule.sentence, name))
            return true;
    return false;
}

// The message ids of ABM and BBM under which the data is a binary message
// (6, 8, 25, 26, and 70, 71 for 25 and 26 with an application identifier).
bool isBinaryMessageId(int64_t id)
{
    return id == 6 || id == 8 || id == 25 || id == 26 || id == 70 || id == 71;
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

// Whether the payload holds `bits` bits.
bool holdsBits(std::string_view payload, int bits)
{
    return payload.size() * 6 >= size_t(bits);
}

// Whether the binary message carries the AtoN VDL key function, looking
// where its application identifier (or, in an unstructured message 25 or
// 26, the configuration message's own head) begins: Yes, No, or Short when
// the payload ends before that head does (a first fragment cut short).
enum class Told { No, Yes, Short };
Told carriesVdlKey(std::string_view payload, int messageIdField, int64_t messageId)
{
    int offset = 0;
    if (messageIdField >= 0) { // ABM, BBM: the payload starts with the data
        if (!isBinaryMessageId(messageId))
            return Told::No;
    } else {
        if (payload.empty())
            return Told::Short;
        switch (payloadBits(payload, 0, 6)) {
        case 6: offset = 72; break;
        case 8: offset = 40; break;
        case 25:
        case 26:
            if (!holdsBits(payload, 39))
                return Told::Short;
            offset = payloadBits(payload, 38, 1) == 1 ? 72 : 40;
            break;
        default: return Told::No;
        }
    }
    if (!holdsBits(payload, offset + 16))
        return Told::Short;
    return isKeyFunction(payload, offset) ? Told::Yes : Told::No;
}

// One secret of a text: characters [from, to), in the sentence [s, e) (s == e
// for a passphrase, which belongs to no sentence).
struct Found
{
    size_t from;
    size_t to;
    size_t s;
    size_t e;
    unsigned kind;
    Source source;
    std::string_view prefix;
    bool rest; // a passphrase up to the line end
};

// Payload characters that tell whether a binary message is the VDL key:
// its head up to the configuration function, wherever that stands.
constexpr size_t kKeyHead = 15;

// Whether the binary sentence's payload is VDL key, following the fragments
// of a key message (or of one whose head is still to come) in `carry`.
// `open` gets whether the message's head has not all come yet.
bool isVdlKeyPayload(std::string_view text, const Fields& fields, const BinaryFields& rule, std::string_view name,
                     Carry& carry, bool& open)
{
    const std::string_view payload = value(text, fields[rule.payload]);
    const int64_t total = number(value(text, fields[1]));
    const int64_t num = number(value(text, fields[2]));
    const std::string_view sequence = value(text, fields[3]);
    const bool pending = carry.next > 0 && carry.formatter == name && carry.sequence == sequence;
    if (num == 1) {
        const int64_t messageId = rule.messageId >= 0 ? number(value(text, fields[rule.messageId])) : -1;
        const Told told = carriesVdlKey(payload, rule.messageId, messageId);
        open = told == Told::Short;
        // Other messages go on between a key's fragments; only a new message
        // under the key's own sequence id ends it.
        if (pending)
            carry.next = 0;
        if (told != Told::No && total > 1) {
            carry.formatter.assign(name);
            carry.sequence.assign(sequence);
            carry.total = total;
            carry.next = 2;
            carry.messageId = messageId;
            carry.headOpen = open;
            carry.head.assign(open ? payload.substr(0, kKeyHead) : std::string_view());
        }
        return told == Told::Yes;
    }
    if (!pending || carry.next != num || carry.total != total) {
        // An ABM or BBM names its message in every sentence: one that
        // follows no key is told by its own data, as a first one is.
        return rule.messageId >= 0
               && carriesVdlKey(payload, rule.messageId, number(value(text, fields[rule.messageId]))) == Told::Yes;
    }
    carry.next = num < total ? num + 1 : 0;
    if (!carry.headOpen)
        return true; // a later fragment of the key
    carry.head.append(payload.substr(0, kKeyHead - std::min(kKeyHead, carry.head.size())));
    const Told told = carriesVdlKey(carry.head, rule.messageId, carry.messageId);
    open = told == Told::Short;
    carry.headOpen = open;
    if (told != Told::Yes && !open)
        carry.next = 0; // told: no key
    return told == Told::Yes;
}

// Whether the sentence's last field, still unfinished at the text's end,
// may turn out secret with what is to come: a field that counts from 8
// characters on, or a binary payload whose head is not all there yet.
bool undecided(std::string_view text, size_t s, size_t e, const Fields& fields, std::string_view name, bool headOpen)
{
    const size_t comma = text.rfind(',', e - 1);
    if (comma == std::string_view::npos || comma < s || findIn(text, comma, e, '*') != e)
        return false; // the address, or a checksum begun: the field has ended
    const size_t last = comma + 1;
    for (const SecretField& rule : kSecretFields) {
        const Range r = fields[rule.field];
        if (rule.test == Test::Long && r.found && r.from == last && same(rule.sentence, name)
            && names(text, fields, rule) && !passes(text, r, rule.test))
            return true;
    }
    for (const BinaryFields& rule : kBinaryFields) {
        if (!same(rule.sentence, name))
            continue;
        // The payload is told once the message's head has all come.
        const Range r = fields[rule.payload];
        return r.found && r.from == last && headOpen;
    }
    return false;
}

// Whether a VDM or VDO sentence is told to hold no key from its payload's
// first character alone: while no key message is pending, only the first
// fragment of a message 6, 8, 25 or 26 can be one. Most lines of a receiver's
// log end here, before their fields are taken.
bool plainAisSentence(std::string_view text, size_t s, size_t e, std::string_view name, const Carry& carry)
{
    if (carry.next != 0 || !(same(name, "VDM") || same(name, "VDO")))
        return false;
    size_t at = s;
    int commas = 0;
#ifdef XWORDSCAN_SSE2
    // The five commas before the payload usually lie in the sentence's
    // first sixteen characters: found at once there.
    if (e - s >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + s));
        unsigned marks = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(','))));
        for (; commas < 4 && marks != 0; ++commas)
            marks &= marks - 1;
        if (marks != 0) {
            commas = 5;
            at = s + xWordScan::lowestBit(marks) + 1;
        } else {
            commas = 0; // fewer than five there: counted one by one
        }
    }
#endif
    for (; commas < 5; ++at) {
        if (at == e)
            return true; // no payload field
        if (text[at] == ',')
            ++commas;
    }
    const int type = at < e ? xNmea0183_ex::I62_ConvAscii2Six(text[at]) : -1;
    return type != 6 && type != 8 && type != 25 && type != 26;
}

template <class F>
unsigned findInSentence(std::string_view text, size_t s, size_t e, Carry& carry, F& found, size_t* hold)
{
    const std::string_view name = sentenceName(value(text, {s, findIn(text, s, e, ','), true}));
    // An unfinished last sentence may still be held back (see undecided).
    if ((!hold || e != text.size()) && plainAisSentence(text, s, e, name, carry))
        return xSecretFields::None;
    if (!mayCarrySecret(name))
        return xSecretFields::None;
    const Fields fields(text, s, e);
    unsigned kinds = xSecretFields::None;
    if (const Shape* shape = shapeOf(name)) {
        // Whether the shape holds is known only once the sentence has ended
        // (or its checksum has come): until then nothing after its address
        // is shown.
        const size_t star = findIn(text, s, e, '*');
        if (hold && e == text.size() && fields[1].found && e - star < 3)
            *hold = fields[1].from;
        if (!keepsShape(text, s, e, fields, *shape)) {
            for (size_t comma = findIn(text, s, e, ','); comma < e;) {
                const Range r{comma + 1, findIn(text, comma + 1, e, ','), true};
                if (hasContent(text, r)) {
                    kinds |= shape->kind;
                    found(Found{r.from, r.to, s, e, shape->kind, Source::None, {}, false});
                }
                comma = r.to;
            }
            return kinds;
        }
    }
    for (const SecretField& rule : kSecretFields) {
        if (!same(rule.sentence, name) || !names(text, fields, rule))
            continue;
        const Range r = fields[rule.field];
        if (passes(text, r, rule.test)) {
            kinds |= rule.kind;
            found(Found{r.from, r.to, s, e, rule.kind, rule.source, rule.prefix, false});
        }
    }
    bool headOpen = false;
    for (const BinaryFields& rule : kBinaryFields) {
        if (!same(rule.sentence, name))
            continue;
        const Range payload = fields[rule.payload];
        if (payload.found && hasContent(text, payload)
            && isVdlKeyPayload(text, fields, rule, name, carry, headOpen)) {
            kinds |= xSecretFields::VdlKey;
            found(Found{payload.from, payload.to, s, e, xSecretFields::VdlKey, Source::None, {}, false});
        }
        break;
    }
    if (hold && e == text.size() && undecided(text, s, e, fields, name, headOpen))
        *hold = text.rfind(',', e - 1) + 1;
    return kinds;
}

// `hold` (when not null) gets where an undecided last field of the text
// begins (see undecided).
template <class F>
unsigned findInSentences(std::string_view text, size_t from, size_t to, Carry& carry, F& found, size_t* hold)
{
    unsigned kinds = xSecretFields::None;
    size_t s = findEither(text, from, to, '$', '!');
    while (s < to) {
        const size_t e = findEither(text, s + 1, to, '$', '!');
        kinds |= findInSentence(text, s, e, carry, found, hold);
        s = e;
    }
    return kinds;
}

// --- module lines --------------------------------------------------------------------

// Where the passphrase of a module line begins, npos for none; `prefixAt`
// gets where the line's passphrase prefix begins.
size_t passphraseAt(std::string_view line, Context context, size_t& prefixAt)
{
    size_t start = xWiFi_Module_Define::passphraseStart(line, &prefixAt);
    // A "+ok=0," reply is a passphrase by its shape alone; "+ok=<n>," only
    // when it answers a passphrase query. The earlier of a command's and a
    // reply's passphrase: it runs to the line end.
    const size_t reply = context == Context::PassphraseReplyDue ? xWiFi_Module_ConJing::replyPassphraseStart(line)
                                                                : xWiFi_Module_ConJing::shapePassphraseStart(line);
    if (reply < start) {
        start = reply;
        prefixAt = line.rfind("+ok=", reply);
    }
    return start;
}

char upper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// Where the line's last module command ("AT+", any letter case) begins.
size_t lastCommandAt(std::string_view line)
{
    for (size_t plus = line.rfind('+'); plus != std::string_view::npos && plus >= 2;
         plus = plus > 0 ? line.rfind('+', plus - 1) : std::string_view::npos) {
        if (upper(line[plus - 2]) == 'A' && upper(line[plus - 1]) == 'T')
            return plus - 2;
    }
    return std::string_view::npos;
}

// Each line of the text (cut at CR and LF) in turn.
template <class F>
void forEachLine(std::string_view text, F&& f)
{
    // Where the next CR and the next LF stand, each looked for again only
    // once passed (a text of many lines is read once).
    size_t cr = findIn(text, 0, text.size(), '\r');
    size_t lf = findIn(text, 0, text.size(), '\n');
    size_t from = 0;
    while (from <= text.size()) {
        const size_t to = std::min(cr, lf);
        if (to > from)
            f(from, to);
        from = to + 1;
        if (cr < from)
            cr = findIn(text, from, text.size(), '\r');
        if (lf < from)
            lf = findIn(text, from, text.size(), '\n');
    }
}

// Calls f(at) for every '$', '!', CR and LF of the text, in text order: the
// places where a sentence or a line begins or ends.
template <class F>
void forEachBreak(std::string_view text, F&& f)
{
    const char* const p = text.data();
    const size_t n = text.size();
    size_t at = 0;
#ifdef XWORDSCAN_SSE2
    const __m128i dollar = _mm_set1_epi8('$'), bang = _mm_set1_epi8('!');
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    for (; n - at >= 16; at += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, dollar), _mm_cmpeq_epi8(v, bang)),
                                         _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
        for (unsigned marks = unsigned(_mm_movemask_epi8(hit)); marks != 0; marks &= marks - 1)
            f(at + xWordScan::lowestBit(marks));
    }
#else
    if (xWordScan::LittleEndian) {
        using namespace xWordScan;
        for (; n - at >= 8; at += 8) {
            const uint64_t w = load(p + at);
            // Each of these marks exactly its own bytes: their lowest marked
            // byte is the next break.
            uint64_t marks = bytesEqual(w, '$') | bytesEqual(w, '!') | bytesEqual(w, '\r') | bytesEqual(w, '\n');
            for (; marks != 0; marks &= marks - 1)
                f(at + size_t(lowestMarkedByte(marks)));
        }
    }
#endif
    for (; at < n; ++at) {
        const char c = p[at];
        if (c == '$' || c == '!' || c == '\r' || c == '\n')
            f(at);
    }
}

// findSecrets for a text without '+': no module line, so each sentence
// runs from its '$' or '!' to the next one or to its line's end, and the
// text is read once. `hold` as for findInSentences, for a last sentence
// running to the text's end.
template <class F>
unsigned findSecretsInSentences(std::string_view text, Carry& carry, F& found, size_t* hold)
{
    unsigned kinds = xSecretFields::None;
    size_t s = std::string_view::npos; // the sentence begun, if any
    forEachBreak(text, [&](size_t at) {
        if (s != std::string_view::npos)
            kinds |= findInSentence(text, s, at, carry, found, nullptr);
        const char c = text[at];
        s = c == '$' || c == '!' ? at : std::string_view::npos;
    });
    if (s != std::string_view::npos)
        kinds |= findInSentence(text, s, text.size(), carry, found, hold);
    return kinds;
}

// Whether text[from, to) holds a character that begins or ends a sentence
// or a line, or a '+' (a module line).
bool hasBreakOrPlus(std::string_view text, size_t from, size_t to)
{
    const char* const p = text.data();
    size_t at = from;
#ifdef XWORDSCAN_SSE2
    const __m128i dollar = _mm_set1_epi8('$'), bang = _mm_set1_epi8('!'), plus = _mm_set1_epi8('+');
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    for (; to - at >= 16; at += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
        const __m128i hit = _mm_or_si128(
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, dollar), _mm_cmpeq_epi8(v, bang)), _mm_cmpeq_epi8(v, plus)),
            _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
        if (_mm_movemask_epi8(hit) != 0)
            return true;
        if (to - at > 16 && to - at < 32)
            at = to - 32; // the last sixteen read at once, overlapping those read
    }
#endif
    for (; at < to; ++at) {
        const char c = p[at];
        if (c == '$' || c == '!' || c == '+' || c == '\r' || c == '\n')
            return true;
    }
    return false;
}

// Whether the text is one VDM or VDO sentence of a plain address
// ("!AIVDM,...") that plainAisSentence clears and nothing else: before it
// only what begins no sentence or line (a tag block), after it only line
// ends, and no module line anywhere. The usual line of a receiver's log,
// told without taking its fields.
bool plainAisLine(std::string_view text, const Carry& carry)
{
    size_t e = text.size();
    while (e > 0 && (text[e - 1] == '\r' || text[e - 1] == '\n'))
        --e;
    // The first '$', '!', '+', CR or LF must start the sentence: a TAG block
    // before it is passed sixteen characters at a time.
    size_t s = 0;
    bool found = false;
#ifdef XWORDSCAN_SSE2
    const __m128i dollar = _mm_set1_epi8('$'), bang = _mm_set1_epi8('!'), plus = _mm_set1_epi8('+');
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    for (; e - s >= 16; s += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + s));
        const __m128i hit = _mm_or_si128(
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, dollar), _mm_cmpeq_epi8(v, bang)), _mm_cmpeq_epi8(v, plus)),
            _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
        const unsigned marks = unsigned(_mm_movemask_epi8(hit));
        if (marks != 0) {
            s += xWordScan::lowestBit(marks);
            found = true;
            break;
        }
    }
#endif
    for (; !found && s < e; ++s) {
        const char c = text[s];
        if (c == '$' || c == '!' || c == '+' || c == '\r' || c == '\n') {
            found = true;
            break;
        }
    }
    if (!found || (text[s] != '$' && text[s] != '!'))
        return false;
    if (e - s < 7 || text[s + 1] == 'P' || text[s + 6] != ',')
        return false;
    for (size_t k = s + 1; k < s + 6; ++k)
        if (text[k] == ',' || text[k] == '*')
            return false;
    return !hasBreakOrPlus(text, s + 1, e) && plainAisSentence(text, s, e, text.substr(s + 3, 3), carry);
}

// Every secret of the text, in text order. In a stream (`stream` true) a
// line's context comes from the lines before it; otherwise `context` holds
// for every line.
template <class F>
unsigned findSecrets(std::string_view text, Context context, bool stream, Carry& carry, F&& found,
                     size_t* hold = nullptr)
{
    if (!hold && plainAisLine(text, carry))
        return xSecretFields::None;
    // Most texts (every NMEA line) hold no '+': they are read in one pass.
    if (findIn(text, 0, text.size(), '+') == text.size())
        return findSecretsInSentences(text, carry, found, hold);
    unsigned kinds = xSecretFields::None;
    forEachLine(text, [&](size_t from, size_t to) {
        const std::string_view line = text.substr(from, to - from);
        // Module lines hold a '+'; no NMEA sentence does (nor its armoring).
        const bool module = line.find('+') != std::string_view::npos;
        size_t end = to;
        size_t passphrase = std::string_view::npos;
        if (module) {
            const Context lineContext =
                !stream ? context
                        : (carry.passphraseReplyDue ? Context::PassphraseReplyDue : Context::Plain);
            size_t prefixAt = 0;
            passphrase = passphraseAt(line, lineContext, prefixAt);
            if (passphrase != std::string_view::npos)
                end = from + prefixAt; // a passphrase may hold '$' or '!': no sentence is looked for in it
        }
        kinds |= findInSentences(text, from, end, carry, found, end == text.size() ? hold : nullptr);
        if (passphrase != std::string_view::npos && from + passphrase < to) {
            kinds |= xSecretFields::WiFiPassphrase;
            found(Found{from + passphrase, to, from, from, xSecretFields::WiFiPassphrase, Source::None, {}, true});
        }
        if (stream && module) {
            const size_t command = lastCommandAt(line);
            if (command != std::string_view::npos)
                carry.passphraseReplyDue = xWiFi_Module_ConJing::isPassphraseQuery(line.substr(command));
            else if (line.substr(xWiFi_Module_Define::replyStart(line), 3) == "+ok")
                carry.passphraseReplyDue = false; // the reply came
        }
    });
    return kinds;
}

// --- masking -------------------------------------------------------------------------

// What becomes of one character of a masked text.
enum Mark : unsigned char {
    Keep = 0,
    Piece = 1, // part of a secret field: one Mask per run between delimiters
    Digit = 2, // a checksum digit: '-'
    Rest = 3,  // a passphrase up to the line end: one Mask, whatever it holds
};

// Marks the secrets of a text as they are found; the marks are made only
// once there is one (an ordinary text allocates nothing).
struct Marker
{
    std::string_view text;
    Marks* marks; // null: only classifying
    bool used = false;

    void mark(size_t from, size_t to, Mark m)
    {
        if (!used) {
            marks->assign(text.size(), Keep);
            used = true;
        }
        for (size_t i = from; i < to; ++i) {
            unsigned char& at = (*marks)[i];
            // A checksum digit and a passphrase stay what they are.
            if (m != Piece || at == Keep)
                at = m;
        }
    }

    void operator()(const Found& f)
    {
        if (!marks)
            return;
        mark(f.from, f.to, f.rest ? Rest : Piece);
        // A sentence that shows a secret in part shows no checksum of it.
        for (size_t i = f.s; i < f.e; ++i) {
            if (text[i] != '*')
                continue;
            for (size_t j = i + 1; j < f.e && j <= i + 2 && isChecksumChar(text[j]); ++j)
                (*marks)[j] = Digit;
        }
    }
};

// Appends text[from, to) as its marks (null: none) show it; `last` is the
// mark of the character shown before `from` (Keep at a line's start) and
// gets that of the last one shown.
void show(std::string_view text, const Marks* marks, size_t from, size_t to, unsigned char& last, std::string& out)
{
    for (size_t i = from; i < to; ++i) {
        const char c = text[i];
        const unsigned char mark = marks ? (*marks)[i] : static_cast<unsigned char>(Keep);
        switch (mark) {
        case Keep: out += c; break;
        case Digit: out += '-'; break;
        case Piece:
            if (xSecretFields::isDelimiter(c))
                out += c;
            else if (i == 0 || last != Piece || xSecretFields::isDelimiter(text[i - 1]))
                out += xSecretFields::Mask;
            break;
        case Rest:
            if (last != Rest)
                out += xSecretFields::Mask;
            break;
        }
        last = mark;
    }
}

void build(std::string_view text, const Marks& marks, std::string& out)
{
    out.clear();
    out.reserve(text.size() + 16);
    unsigned char last = Keep;
    show(text, &marks, 0, text.size(), last, out);
}

unsigned maskText(std::string_view text, Context context, bool stream, Carry& carry, Marks* marks, std::string* shown)
{
    Marker marker{text, shown ? marks : nullptr};
    const unsigned kinds = findSecrets(text, context, stream, carry, marker);
    if (marker.used)
        build(text, *marks, *shown);
    return kinds;
}

// Every "*--" of the text gets the checksum of its sentence.
void fillChecksums(std::string& text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    for (size_t star = text.find("*--"); star != std::string::npos; star = text.find("*--", star + 1)) {
        const size_t s = text.find_last_of("$!", star);
        if (s == std::string::npos)
            continue;
        const int sum = xNmea0183_ex::calChecksum(std::string_view(text).substr(s, star + 1 - s));
        text[star + 1] = hex[(sum >> 4) & 0xF];
        text[star + 2] = hex[sum & 0xF];
    }
}

} // namespace

bool xSecretFields::isDelimiter(char c)
{
    // '$' and '!' too: a mask never swallows the start of a sentence, so a
    // masked text splits into the same sentences and fields as the original.
    return c == ',' || c == '*' || c == '\r' || c == '\n' || c == '\\' || c == '$' || c == '!';
}

unsigned xSecretFields::scan(std::string_view text, Context context, std::string* shown)
{
    Carry carry;
    Marks marks;
    return maskText(text, context, false, carry, &marks, shown);
}

unsigned xSecretFields::Stream::mask(std::string_view text, std::string& shown)
{
    return maskText(text, Context::Plain, true, m_Carry, &m_Marks, &shown);
}

void xSecretFields::Stream::restart()
{
    m_Carry = Carry();
    m_Line.clear();
    m_LineShown = 0;
    m_LastShown = Keep;
}

bool xSecretFields::Stream::piece(std::string_view piece, std::string& shown)
{
    // No line of ours is this long: one that is is judged as it stands
    // rather than held and scanned again with every piece.
    static constexpr size_t kLongestLine = 1024;
    std::string_view text = piece;
    if (!m_Line.empty()) {
        m_Joined.assign(m_Line);
        m_Joined.append(piece);
        text = m_Joined;
    }
    size_t open = text.find_last_of("\r\n");
    open = open == std::string_view::npos ? 0 : open + 1;
    if (text.size() - open > kLongestLine)
        open = text.size();
    const std::string_view ended = text.substr(0, open);
    const std::string_view line = text.substr(open);

    // The lines the text ends, then its unfinished line as it stands so far
    // (judged again with the next piece, from the carry where it begins).
    Marker endedMarker{ended, &m_Marks};
    findSecrets(ended, Context::Plain, true, m_Carry, endedMarker);
    Carry ahead = m_Carry;
    Marker lineMarker{line, &m_LineMarks};
    size_t hold = line.size();
    findSecrets(line, Context::Plain, true, ahead, lineMarker, &hold);

    // Where this piece's showing begins: in the lines it ends, or (the
    // unfinished line going on) in that line.
    const size_t from = m_LineShown;
    const size_t lineFrom = open > 0 ? 0 : from;
    hold = std::max(hold, lineFrom);
    const bool asItIs = !endedMarker.used && !lineMarker.used && hold == line.size() && from == m_Line.size();
    if (!asItIs) {
        shown.clear();
        if (open > 0) {
            show(ended, endedMarker.used ? &m_Marks : nullptr, from, open, m_LastShown, shown);
            m_LastShown = Keep; // a line of its own begins
        }
        show(line, lineMarker.used ? &m_LineMarks : nullptr, lineFrom, hold, m_LastShown, shown);
    } else {
        m_LastShown = Keep;
    }
    m_Line.assign(line);
    m_LineShown = hold;
    return !asItIs;
}

bool xSecretFields::resolve(std::string_view text, const Lookup& lookup, std::string& out, Missing& missing)
{
    out.clear();
    missing = Missing();
    bool ok = true;
    size_t copied = 0;
    Carry carry;
    findSecrets(text, Context::Plain, false, carry, [&](const Found& f) {
        const std::string_view field = text.substr(f.from, f.to - f.from);
        const std::string_view held = f.rest ? field : field.substr(0, field.find('*'));
        if (!ok || held != Mask)
            return; // a value of its own goes as it is
        std::optional<std::string> filled;
        if (f.source != Source::None && lookup)
            filled = lookup(f.source);
        if (!filled) {
            ok = false;
            missing = {f.kind, f.source};
            return;
        }
        out.append(text.substr(copied, f.from - copied));
        out.append(f.prefix);
        out.append(xNmea0183_ex::sentenceSafeText(*filled)); // one field, nothing more
        copied = f.from + Mask.size();
    });
    if (!ok)
        return false;
    out.append(text.substr(copied));
    if (out.find(Mask) != std::string::npos) {
        missing = {None, Source::None}; // a Mask no rule places
        return false;
    }
    fillChecksums(out);
    return true;
}

std::string_view xSecretFields::sourceKey(Source source)
{
    switch (source) {
    case Source::ResetGuard: return "ResetGuard";
    case Source::MidGuard: return "MidGuard";
    case Source::TpsGuard: return "TpsGuard";
    case Source::ServiceNumber: return "ServiceNumber";
    case Source::None: break;
    }
    return {};
}

std::string_view xSecretFields::kindName(unsigned kind)
{
    switch (kind) {
    case EncryptionKey: return "encryption key";
    case Password: return "password";
    case ServiceGuard: return "service guard number";
    case WiFiPassphrase: return "Wi-Fi passphrase";
    case VdlKey: return "AtoN VDL key";
    default: return "value";
    }
}
