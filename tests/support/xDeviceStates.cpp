/*
 * Builds repeatable pseudo-random states of a simulated device and runs a property against them,
 * reporting the first failure cut down to fewer changes. A state is a list of changes, each made
 * by a field that takes its value from a seeded generator. The generator either draws freely or
 * visits the choices of one field by number. The constructor gathers a product's fields and read
 * queries; sweep() visits the fields' choices and adds states with unanswered queries and lost
 * lines, and drawn() mixes random changes. check() walks both as one numbered sequence, so a seed
 * and a state number bring a failure back while fields and queries stay the same.
 */
#include "support/xDeviceStates.h"

#include "core/xqTsan.h"
#include "device/xSecretFields.h"

#include <QDateTime>
#include <QStringList>

#include <limits>

// --- random -----------------------------------------------------------------

quint64 xCheckRandom::next()
{
    // SplitMix64: the state moves on by a fixed odd step, and the shifts and multiplications
    // scramble a copy of it. Equal states give equal sequences on any platform, which is what
    // makes a reported seed worth having.
    quint64 z = (m_State += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Gives 0 to n - 1. With n of 1 or less it returns 0 without calling next(), so there is no
// division by zero and the later draws stay where they were.
int xCheckRandom::below(int n)
{
    return n <= 1 ? 0 : int(next() % quint64(n));
}

// In visiting mode choose() and branch() read their answers from k, while next() and below() still
// draw from the seed. A negative m_Visit means free drawing.
xCheckRandom xCheckRandom::visit(quint64 seed, int k)
{
    xCheckRandom r(seed);
    r.m_Visit = k;
    return r;
}

int xCheckRandom::choose(int n)
{
    if (m_Visit < 0)
        return below(n);
    // The number of visits needed to see all n options; the maximum is kept because another choice
    // in the same draw may need more. m_Divisor stays as it is, so several choose() calls in one
    // draw advance side by side: 13 options and 14 options are both covered by 14 visits, not by
    // 182.
    m_Needed = qMax(m_Needed, n * m_Divisor);
    return n <= 1 ? 0 : (m_Visit / m_Divisor) % n;
}

bool xCheckRandom::branch(int percent)
{
    if (m_Visit < 0)
        return chance(percent);
    // Visits 0, 2, 4 take the first way and 1, 3, 5 the second. Doubling the divisor afterwards
    // makes a following choose(3) give 0, 1, 2 on visits 0, 2, 4, and raises the visits needed to
    // 3 * 2 = 6.
    m_Needed = qMax(m_Needed, 2 * m_Divisor);
    const bool first = (m_Visit / m_Divisor) % 2 == 0;
    m_Divisor *= 2;
    return first;
}

// --- a state ----------------------------------------------------------------

void xDeviceState::applyTo(xSimDevice& device) const
{
    // Changes run in list order, so of two that set the same value the later one wins. A change
    // that acts at a Refresh has no apply function and is passed over, as calling an empty
    // std::function throws.
    for (const xDeviceChange& c : changes)
        if (c.apply)
            c.apply(device);
}

// True for a change that delays or repeats an answer, be it at the read or at a Refresh;
// timesRefresh() answers for the second kind alone.
bool xDeviceState::drawsTime() const
{
    for (const xDeviceChange& c : changes)
        if (c.times)
            return true;
    return false;
}

bool xDeviceState::timesRefresh() const
{
    for (const xDeviceChange& c : changes)
        if (c.atRefresh)
            return true;
    return false;
}

// The counterpart of applyTo() for the moment of a Refresh. Which query is delayed is known only
// then, so the caller passes it in.
void xDeviceState::applyAtRefresh(xSimDevice& device, const QByteArray& query) const
{
    for (const xDeviceChange& c : changes)
        if (c.atRefresh)
            c.atRefresh(device, query);
}

QString xDeviceState::text() const
{
    // A state without changes gets words of its own, so that a failure reduced to nothing still
    // names a state in the report.
    if (changes.isEmpty())
        return QStringLiteral("(the product's start)");
    QStringList lines;
    for (const xDeviceChange& c : changes)
        lines << QString::fromLatin1(c.text);
    return lines.join(QLatin1Char('\n'));
}

bool xDeviceState::silencesAny() const
{
    for (const xDeviceChange& c : changes)
        if (c.silences)
            return true;
    return false;
}

QByteArrayList xDeviceState::silenced() const
{
    // The query is cut from the change's text behind the first space: "silent: $AIAIQ,SSD" gives
    // "$AIAIQ,SSD". The wording in silence() must keep its first space right before the query.
    QByteArrayList out;
    for (const xDeviceChange& c : changes)
        if (c.silences)
            out << c.text.mid(c.text.indexOf(' ') + 1);
    return out;
}

bool xDeviceState::losesAnyLine() const
{
    for (const xDeviceChange& c : changes)
        if (c.losesLine)
            return true;
    return false;
}

QByteArrayList xDeviceState::partlyAnswered() const
{
    QByteArrayList out;
    for (const xDeviceChange& c : changes)
        if (c.losesLine)
            out << c.text.mid(c.text.indexOf(": ") + 2);
    return out;
}

// --- field makers -------------------------------------------------------------

namespace {

xDeviceChange silence(const QByteArray& query)
{
    // Silence is an empty reply set for the query. The closing true is the flag that silencesAny()
    // and silenced() look for.
    return {"silent: " + query, [query](xSimDevice& d) { d.setReply(query, {}); }, true};
}

// Line n of the answer (modulo its lines; -1 the last) lost.
xDeviceChange loseLine(const QByteArray& query, int n)
{
    xDeviceChange c{"lost line " + QByteArray::number(n) + " of: " + query,
                    [query, n](xSimDevice& d) { d.loseReplyLine(query, n); }};
    c.losesLine = true;
    return c;
}

// An answer of the read late past one to three more lines, after another
// query's answer, or twice (once more a line late).
xDeviceChange lateAtRead(const QByteArrayList& queries, xCheckRandom& random)
{
    // The list must not be empty, as two queries are picked from it; drawn() calls this only when
    // the read has queries.
    const QVector<QByteArray> from(queries.begin(), queries.end());
    const QByteArray query = random.pick(from);
    xReplyTiming timing;
    QByteArray how;
    switch (random.below(4)) {
    case 0:
        timing.afterLines = 1 + random.below(3);
        how = "past " + QByteArray::number(timing.afterLines) + " more line(s)";
        break;
    case 1: {
        const QByteArray other = random.pick(from);
        // An answer can't wait for itself, so when both picks fall on one query the change becomes
        // a plain delay of one line.
        if (other == query) {
            timing.afterLines = 1;
            how = "past 1 more line(s)";
        } else {
            // The star is what precedes the checksum in an NMEA sentence, so this text stands for
            // the whole query, unlike the open-ended beginnings that commandFor() returns.
            timing.afterLine = other + '*';
            how = "after the answer to " + other;
        }
        break;
    }
    case 2:
        timing.copies = 2;
        how = "twice";
        break;
    default:
        timing.afterLines = 1;
        timing.copies = 2;
        how = "twice, past 1 more line(s)";
        break;
    }
    // Query and timing are captured by value, because the change is applied long after these
    // locals are gone.
    xDeviceChange c{"time: at the read, " + how + ": " + query,
                    [query, timing](xSimDevice& d) { d.scheduleReply(query, timing); }};
    c.times = true;
    return c;
}

// The Refresh's answer to what the user then edits: past the Program's
// command to it (half the time), past one to four more lines, or twice past
// the Program.
xDeviceChange lateAtRefresh(xCheckRandom& random)
{
    xReplyTiming timing;
    bool pastProgram = false;
    QByteArray how;
    switch (random.below(4)) {
    case 0:
    case 1:
        pastProgram = true;
        how = "past the Program's command";
        break;
    case 2:
        timing.afterLines = 1 + random.below(4);
        how = "past " + QByteArray::number(timing.afterLines) + " more line(s)";
        break;
    default:
        pastProgram = true;
        timing.copies = 2;
        how = "twice, past the Program's command";
        break;
    }
    xDeviceChange c{"time: at a Refresh, the answer to what the user edits " + how, {}};
    c.times = true;
    c.atRefresh = [timing, pastProgram](xSimDevice& d, const QByteArray& query) {
        // A copy is filled in at each call, since the command to wait for follows from the query:
        // for "$AIAIQ,SSD" it is "$AISSD,".
        xReplyTiming t = timing;
        if (pastProgram)
            t.afterLine = xDeviceStates::commandFor(query);
        d.scheduleReply(query, t);
    };
    return c;
}

// Capitals and digits, or with lower set a mix in which small letters come in too. A length of 0
// gives an empty array. The result holds no comma, star or caret, so it can stand as one field of
// a sentence.
QByteArray letters(xCheckRandom& random, int length, bool lower)
{
    static const char upper[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static const char small[] = "abcdefghijklmnopqrstuvwxyz";
    QByteArray out;
    for (int i = 0; i < length; ++i)
        out += lower && random.chance(50) ? small[random.below(26)] : upper[random.below(36)];
    return out;
}

} // namespace

// Text for a field of the given length, with some results too long or empty on purpose. Commas
// appear only in escaped form, which lets callers put the result straight into a comma-separated
// sentence.
QByteArray xDeviceStates::drawText(xCheckRandom& random, int longest)
{
    static const QVector<QByteArray> escapes = {"^2C", "^2A", "^21", "^24", "^5E", "^7E", "^5C"};
    // Drawn: a kind of text, an escape among the others. Visited: each kind,
    // and each escape as a kind of its own.
    int kind = 0;
    int escape = -1;
    if (random.visiting()) {
        // The seven escapes make 14 options: 0 and 1 are kinds 0 and 1, 2 to 6 are kinds 3 to 7,
        // and 7 to 13 are kind 2 with one escape each. Option 9 gives escape 9 - 7 = 2, "^21". A
        // further escape in the table widens the range by itself.
        const int option = random.choose(7 + escapes.size());
        kind = option < 2 ? option : option < 7 ? option + 1 : 2;
        escape = option < 7 ? -1 : option - 7;
    } else {
        kind = random.below(8);
    }
    switch (kind) {
    case 0: return letters(random, longest, false);                       // the longest
    case 1: return letters(random, longest + 1 + random.below(6), false); // longer than the field
    case 2: {                                                              // an escape inside
        // An escape takes three characters, so a short field can be exceeded: with longest 7 the
        // text has from 1 + 3 + 0 = 4 to 3 + 3 + 3 = 9 characters.
        const QByteArray a = letters(random, 1 + random.below(qMax(1, longest / 2)), false);
        const QByteArray e = escape >= 0 ? escapes[escape] : escapes[random.below(escapes.size())];
        return a + e + letters(random, random.below(4), false);
    }
    case 3: {                                                              // two blanks
        // One less than half leaves room for the blanks: with longest 20 it is 9, and the text has
        // at most 9 + 2 + 9 = 20 characters.
        const int half = qMax(1, longest / 2 - 1);
        return letters(random, half, false) + "  " + letters(random, 1 + random.below(half), false);
    }
    case 4: return letters(random, 1 + random.below(qMax(1, longest)), true); // lower case
    case 5: return QByteArray();                                               // empty
    // The blanks at both ends count towards the length, hence longest - 2 for the part between
    // them.
    case 6: return " " + letters(random, 1 + random.below(qMax(1, longest - 2)), false) + " ";
    default: return letters(random, 1 + random.below(qMax(1, longest)), false);
    }
}

// Picks a number for a field with a list of offered values and a range; the result may lie outside
// both on purpose. Drawn freely, three cases in eight take a listed value, and one each goes to
// the low end, the high end, a value beyond the range, a 32-bit extreme and any number within the
// range.
qint64 xDeviceStates::drawNumber(xCheckRandom& random, const QVector<qint64>& listed, qint64 low, qint64 high,
                                 bool unsignedField)
{
    // At least 1, so the remainders below never divide by zero, even if high lies under low.
    const qint64 span = qMax<qint64>(1, high - low + 1);
    if (random.visiting()) {
        // Every list value, then each value class below once.
        QVector<qint64> options = listed;
        options << low << high << high + 1 + random.below(300);
        if (!(unsignedField && low <= 0))
            options << low - 1 - random.below(3);
        if (unsignedField)
            options << qint64(std::numeric_limits<quint32>::max()) << (qint64(1) << 31);
        else
            options << qint64(std::numeric_limits<qint32>::max()) << qint64(std::numeric_limits<qint32>::min());
        options << low + qint64(random.next() % quint64(span));
        // Repeated values are dropped so that no visit goes to waste. The list 0, 1, 3, 4, 5 with
        // range 0 to 6 gives 10 distinct values, or 11 if the draw inside the range hits 2. The
        // size can thus differ between visits; choose() wraps by remainder, so the index always
        // fits.
        QVector<qint64> distinct;
        for (qint64 v : options)
            if (!distinct.contains(v))
                distinct << v;
        return distinct[random.choose(distinct.size())];
    }
    switch (random.below(8)) {
    case 0:
    case 1:
    case 2: return listed.isEmpty() ? low : random.pick(listed); // every list value
    case 3: return low;                                         // range ends
    case 4: return high;
    case 5: // beyond the range (an unsigned field holds no negative value)
        // With high 10 this gives 11 to 310. An unsigned field goes below its range only if low is
        // above 0: a low of 10 still yields 7 to 9. chance() stands first, so it is drawn for
        // unsigned fields too.
        if (random.chance(50) || (unsignedField && low <= 0))
            return high + 1 + random.below(300);
        return low - 1 - random.below(3);
    case 6:                                                                                       // extremes
        // 4294967295 is the largest unsigned 32-bit number, and 2147483648 is the first that no
        // longer fits a signed one.
        if (unsignedField)
            return random.chance(50) ? qint64(std::numeric_limits<quint32>::max()) : qint64(1) << 31;
        return random.chance(50) ? qint64(std::numeric_limits<qint32>::max()) : qint64(std::numeric_limits<qint32>::min());
    default: // a value no list offers, inside the range
        return low + qint64(random.next() % quint64(span));
    }
}

xDeviceField xDeviceStates::parameter(int function, int sub, QVector<qint64> listed, qint64 low, qint64 high,
                                      bool unsignedField)
{
    const QByteArray name = QByteArray::number(function) + ',' + QByteArray::number(sub);
    return {name, [=](xCheckRandom& random) {
                const qint64 v = drawNumber(random, listed, low, high, unsignedField);
                // Only the number is replaced. The text is read from the device when the change is
                // applied, so a parameterText() change of the same parameter in the same state
                // survives in either order.
                return xDeviceChange{"parameter " + name + " = " + QByteArray::number(v),
                                     [=](xSimDevice& d) { d.setParameter(function, sub, v, d.parameter(function, sub).text); }};
            }};
}

xDeviceField xDeviceStates::parameterText(int function, int sub, int longest)
{
    const QByteArray name = QByteArray::number(function) + ',' + QByteArray::number(sub) + " text";
    return {name, [=](xCheckRandom& random) {
                const QByteArray text = drawText(random, longest);
                // The mirror of parameter(): the number on the device is kept. The brackets make
                // blanks at either end, and an empty text, visible in a report.
                return xDeviceChange{"parameter " + name + " = [" + text + "]", [=](xSimDevice& d) {
                                         d.setParameter(function, sub, d.parameter(function, sub).value, text);
                                     }};
            }};
}

xDeviceField xDeviceStates::encryptionKey()
{
    return {"CEK", [](xCheckRandom& r) {
                // As the device's CEK report carries it: digit pairs of a
                // key of characters (any length, lower case too), and what
                // is no such key. Visited, each of the listed keys is a kind
                // of its own.
                static const QVector<QByteArray> notHex = {"ZZ", "4B5G", "4B^2C59", "^5E41"};
                static const QVector<QByteArray> unprintable = {"0107", "C3A9", "7F41"};
                int kind = 0;
                int item = -1;
                if (r.visiting()) {
                    // There are 15 options: 0 to 5 are the kinds of the same number, 6 and 7 are
                    // kinds 8 and 9, 8 to 11 the entries of notHex, and 12 to 14 those of
                    // unprintable. Option 13 is kind 7 with item 13 - 8 - 4 = 1, "C3A9".
                    const int option = r.choose(8 + notHex.size() + unprintable.size());
                    kind = option < 6 ? option : option < 8 ? option + 2 : option < 8 + notHex.size() ? 6 : 7;
                    item = option < 8 ? -1 : option < 8 + notHex.size() ? option - 8 : option - 8 - notHex.size();
                } else {
                    kind = r.below(10);
                }
                QByteArray hex;
                switch (kind) {
                case 0: hex = QByteArray(); break;                                    // none
                case 1: hex = "41"; break;                                            // the shortest
                case 2: hex = letters(r, 16, false).toHex().toUpper(); break;         // the longest typed
                // 17 to 32 characters make 34 to 64 digits, so the lengths fall on both sides of
                // 53.
                case 3: hex = letters(r, 17 + r.below(16), false).toHex().toUpper(); break; // longer: 53 digits and more go as a group
                case 4: hex = drawText(r, 16).toHex(); break;                         // lower case, escapes, blanks
                // The added digit leaves the last pair incomplete: one character gives three
                // digits, sixteen give 33.
                case 5: hex = letters(r, 1 + r.below(16), false).toHex().toUpper() + "4"; break; // odd length
                case 6: hex = item >= 0 ? notHex[item] : notHex[r.below(notHex.size())]; break; // not hex
                case 7: hex = item >= 0 ? unprintable[item] : unprintable[r.below(unprintable.size())]; break; // no printable character
                case 8: hex = QByteArray(xSecretFields::Mask.data(), int(xSecretFields::Mask.size())); break;
                default: hex = QByteArray("a,*$^~\\!").toHex().toUpper(); break;     // reserved characters, as digits
                }
                return xDeviceChange{"CEK = [" + hex + "]", [=](xSimDevice& d) { d.setEncryptionKey(hex); }};
            }};
}

xDeviceField xDeviceStates::ownShipField(const QByteArray& formatter, int index,
                                         std::function<QByteArray(xCheckRandom&)> value)
{
    const QByteArray name = formatter + " field " + QByteArray::number(index);
    return {name, [=](xCheckRandom& random) {
                const QByteArray v = value(random);
                return xDeviceChange{name + " = [" + v + "]", [=](xSimDevice& d) {
                                         // mid(3) turns "$AISSD" into "SSD". The sentence is read
                                         // back at the time of applying, so changes to several of
                                         // its fields in one state add up.
                                         QByteArrayList fields = d.ownShipSentence(formatter.mid(3)).split(',');
                                         // A sentence too short to have the field stays as it is
                                         // and is not lengthened. The value must not contain a
                                         // comma, or join() would shift the fields behind it.
                                         if (index < fields.size())
                                             fields[index] = v;
                                         d.setOwnShipSentence(fields.join(','));
                                     }};
            }};
}

xDeviceField xDeviceStates::debugSetting(int id, QVector<qint64> listed, qint64 low, qint64 high)
{
    const QByteArray name = "PDBG " + QByteArray::number(id);
    // Visited, even visits go through drawNumber() and odd ones give a far value, so the field
    // asks for twice the visits. Far values begin at low - 4 because drawNumber() itself reaches
    // down to low - 3; for low 0 they run from -4 to -1048579.
    return {name, [=](xCheckRandom& random) {
                // A device holds any 32-bit number here: now and then one far
                // below the range, beyond the few just under it.
                const qint64 v = random.branch(85) ? drawNumber(random, listed, low, high, false)
                                                   : low - 4 - random.below(1 << 20);
                return xDeviceChange{name + " = " + QByteArray::number(v),
                                     [=](xSimDevice& d) { d.setDebugValue(id, v); }};
            }};
}

xDeviceField xDeviceStates::atonLine(const QByteArray& name, std::function<QByteArray(xCheckRandom&)> line)
{
    // The drawn line is both what report() receives and the change's text, so the sweep counts two
    // different lines as two options.
    return {name, [=](xCheckRandom& random) {
                const QByteArray l = line(random);
                return xDeviceChange{"holds " + l, [=](xSimDevice& d) { d.atoN().report(l); }};
            }};
}

// --- the products -------------------------------------------------------------

namespace {

QByteArray numberText(qint64 v)
{
    return QByteArray::number(v);
}

void addT57X(QVector<xDeviceField>& f, QByteArrayList& q)
{
    using S = xDeviceStates;
    const QVector<qint64> baud = {0, 1, 3, 4, 5};
    f << S::parameter(183, 1, baud, 0, 6) << S::parameter(183, 2, baud, 0, 6)
      << S::parameter(183, 29, {0, 1}, 0, 1) << S::parameter(183, 51, {0, 1, 2, 5, 10}, 0, 10)
      << S::parameter(183, 52, {1, 3, 5, 15}, 0, 15, true) << S::parameter(183, 62, {0, 1}, 0, 1)
      << S::parameter(183, 53, {4, 5}, 0, 8) << S::parameter(183, 1000, {0, 1}, 0, 1)
      << S::parameter(183, 1401, {-127, -20, 0, 20, 127}, -127, 127) << S::parameterText(183, 1402, 16)
      << S::parameter(183, 1403, {10, 30, 255}, 10, 255, true) << S::parameter(183, 2201, {0, 1, 2}, 0, 2)
      << S::parameter(183, 5021, {0, 1}, 0, 1) << S::parameter(183, 5023, {1, 17, 247}, 1, 247)
      << S::parameter(183, 13711, {0, 1}, 0, 1) << S::parameter(183, 6243901, {0, 1}, 0, 1)
      << S::parameter(183, 6243902, {0, 1}, 0, 1) << S::parameter(623203, 623203, {0, 1}, 0, 1);
    // Wake-up sources, digital inputs, status bits, repeated messages: each a flag or a list.
    for (int sub = 1224; sub <= 1228; ++sub)
        f << S::parameter(183, sub, {0, 1}, 0, 1);
    for (int sub : {401, 402, 403, 12601, 12602, 12603, 12604})
        f << S::parameter(183, sub, {0, 1}, 0, 1);
    for (int sub : {114, 6, 8, 21})
        f << S::parameter(623203, sub, {0, 1}, 0, 1);
    // The XDR mapping: a slot (titled or not) holds a transducer unit, as a
    // character's code or any other number, and an ID pattern.
    f << xDeviceField{"USER 289", [](xCheckRandom& r) {
                          // The slot, 0 to 24, comes from the seed, while unit and text are
                          // visited side by side. A sweep therefore meets the options of both, but
                          // not each combination of unit, text and slot.
                          const int slot = r.below(25);
                          const qint64 unit = S::drawNumber(r, {'C', 'P', 'H', 'M', 'D', 'N'}, 0, 255, false);
                          const QByteArray text = S::drawText(r, 20);
                          return xDeviceChange{"parameter 289," + QByteArray::number(slot) + " = "
                                                   + QByteArray::number(unit) + " [" + text + "]",
                                               [=](xSimDevice& d) { d.setParameter(289, slot, unit, text); }};
                      }};
    // The VSI outputs of the output selection (fields 12 and 13 of SPO).
    for (int field : {12, 13})
        f << xDeviceField{"SPO " + QByteArray::number(field), [field](xCheckRandom& r) {
                              static const QVector<QByteArray> values = {"0", "1", "2", "9"};
                              const QByteArray v = r.pick(values);
                              return xDeviceChange{"SPO field " + QByteArray::number(field) + " = " + v,
                                                   [=](xSimDevice& d) {
                                                       // The selection is read, altered in one place and
                                                       // written back, so fields 12 and 13 can both change
                                                       // in one state. Index 13 needs a list of at least 14
                                                       // entries.
                                                       QByteArrayList spo = d.outputSelection();
                                                       spo[field] = v;
                                                       d.setOutputSelection(spo.join(','));
                                                   }};
                          }};
    // The destination of the station's addressed messages: none, the ends of
    // the nine digits, one with leading zeros.
    f << xDeviceField{"AID D", [](xCheckRandom& r) {
                          static const QVector<QByteArray> mmsis = {"000000001", "002570001", "992501235", "999999999"};
                          const QByteArray mmsi = r.pick(mmsis);
                          return xDeviceChange{"destination " + mmsi, [=](xSimDevice& d) {
                                                   // The destination is set through the station's
                                                   // command handling, for the same station number that
                                                   // addAtoN() uses for its first station.
                                                   d.atoN().command({"$AIAID", "992501234", "1", mmsi, "D", "C"},
                                                                    16);
                                               }};
                      }};
    // The TAG-block flags and the key: a device holds its own, not the program's start values.
    for (const QByteArray& formatter : {QByteArray("CPC"), QByteArray("CPS")})
        f << xDeviceField{formatter, [formatter](xCheckRandom& r) {
                              const QByteArray flag = r.chance(50) ? "A" : "V";
                              return xDeviceChange{formatter + " = " + flag,
                                                   [=](xSimDevice& d) { d.setTagBlockFlag(formatter, flag); }};
                          }}
          << xDeviceField{formatter + " tail", [formatter](xCheckRandom& r) {
                              // The fields after the flag: any letter, and CPC's number over its domain.
                              QByteArray tail = r.pick(QVector<QByteArray>{"U", "V", "A", "R", "X", ""});
                              // Flag and tail are separate fields, so a state may change one or
                              // both. Among the numbers, 256 and 4294967296 are one more than 8
                              // and 32 bits can hold; "007" has leading zeros and the last is
                              // empty.
                              if (formatter == "CPC")
                                  tail += ','
                                          + r.pick(QVector<QByteArray>{"0", "1", "2", "60", "255", "256", "4294967296",
                                                                       "007", ""});
                              return xDeviceChange{formatter + " tail = [" + tail + "]",
                                                   [=](xSimDevice& d) { d.setTagBlockTail(formatter, tail); }};
                          }};
    f << S::encryptionKey();
    // These are the queries that go unanswered or late in the states. For the same products
    // addAtoN() appends four more to the list, which makes nine.
    q << "$PZRN,Q,USER,183,,," << "$PZRN,Q,USER,623203,,," << "$AIAIQ,SPO" << "$AIAIQ,CEK"
      << QByteArray("$AITBR,") + xSimDevice::UniqueIdentifier + ",S";
}

// The queries of each product's read whose answers have several lines: its
// parameters, schedules, stations, XDR rows, a key in pieces, static data.
QByteArrayList partialQueries(xSimDevice::Product product)
{
    // Without a default label, a compiler that warns of unhandled enum values points here when a
    // product is added. The list serves lost lines alone and needn't match the read's queries: the
    // one for USER 289 is not among those addT57X() adds.
    switch (product) {
    case xSimDevice::T573:
    case xSimDevice::T571:
        return {"$PZRN,Q,USER,183,,,", "$PZRN,Q,USER,623203,,,", "$PZRN,Q,USER,289,,,", "$AIAIQ,CBR",
                "$AIAIQ,AID",          "$AIAIQ,ACF",             "$AIAIQ,ACG",          "$AIAIQ,CEK"};
    case xSimDevice::K765: return {"$PZRN,Q,USER,183,,,", "$PZRN,Q,USER,108,,,"};
    case xSimDevice::K740: return {"$PZRN,Q,CFG,183,,,", "$PZRN,Q,CFG,31,,,", "$PTST,,,,,16"};
    case xSimDevice::R310:
        return {"$PZRN,Q,CFG,108,,,", "$PZRN,Q,CFG,183,,,", "$PZRN,Q,CFG,61108,,,", "$PTST,,,,,16", "!AIAIQ,CEK"};
    case xSimDevice::VELKO: return {"$PZRN,Q,ATN,24,0,0,", "$PZRN,Q,ATN,25,0,0,"};
    }
    return {};
}

void addK765(QVector<xDeviceField>& f, QByteArrayList& q)
{
    using S = xDeviceStates;
    // The own-ship fields of this product are added by the constructor, whereas addK740() and
    // addR310() add them themselves. Doing it in both places would list each field twice and so
    // draw it twice as often.
    f << S::parameter(183, 1, {0, 1, 2, 3, 4, 5}, 0, 6) << S::parameter(183, 2, {0, 1, 2, 3, 4, 5}, 0, 6)
      << S::parameter(183, 29, {0, 1}, 0, 1) << S::parameter(183, 51, {0, 1, 2, 5, 10}, 0, 10)
      << S::parameter(183, 52, {1, 3, 5, 15}, 0, 15, true) << S::parameter(183, 53, {4, 5}, 0, 8)
      << S::parameter(183, 101, {0, 1}, 0, 1) << S::parameter(183, 115, {0, 1}, 0, 1)
      << S::parameter(183, 1000, {0, 1}, 0, 1) << S::encryptionKey();
    q << "$AIAIQ,SSD" << "$AIAIQ,VSD" << "$PZRN,Q,USER,183,,," << "$PZRN,Q,USER,108,,,";
}

void addClassBOwnShip(QVector<xDeviceField>& f)
{
    using S = xDeviceStates;
    f << S::ownShipField("$AISSD", 1, [](xCheckRandom& r) { return S::drawText(r, 7); })
      << S::ownShipField("$AISSD", 2, [](xCheckRandom& r) { return S::drawText(r, 20); })
      << S::ownShipField("$AISSD", 3, [](xCheckRandom& r) { return numberText(S::drawNumber(r, {0, 40, 511}, 0, 511, true)); })
      << S::ownShipField("$AISSD", 5, [](xCheckRandom& r) { return numberText(S::drawNumber(r, {0, 4, 63}, 0, 63, true)); })
      << S::ownShipField("$AIVSD", 1, [](xCheckRandom& r) { return numberText(S::drawNumber(r, {0, 37, 52, 99}, 0, 99, true)); })
      << S::ownShipField("$AIVSD", 2, [](xCheckRandom& r) {
             // Kept as text because the form matters as well as the value: 7.25 has two decimals,
             // "0" has none, and the last is empty.
             static const QVector<QByteArray> draughts = {"0.0", "2.5", "25.5", "7.25", "0", ""};
             return r.pick(draughts);
         })
      << S::ownShipField("$AIVSD", 4, [](xCheckRandom& r) { return S::drawText(r, 20); })
      << S::ownShipField("$AIVSD", 5, [](xCheckRandom& r) {
             // Next to the six-digit times stand an empty one and one of only four digits.
             static const QVector<QByteArray> etas = {"000000", "123000", "235959", "246000", "", "1230"};
             return r.pick(etas);
         })
      << S::ownShipField("$AIVSD", 8, [](xCheckRandom& r) { return numberText(S::drawNumber(r, {0, 1, 5, 15}, 0, 15, true)); });
}

void addK740(QVector<xDeviceField>& f, QByteArrayList& q)
{
    using S = xDeviceStates;
    f << S::parameter(183, 1, {0, 1, 2, 3, 4, 5}, 0, 6) << S::parameter(183, 2, {0, 1, 2, 3, 4, 5}, 0, 6)
      << S::parameter(183, 1000, {2, 3}, 0, 3) << S::parameter(183, 3000, {0, 1}, 0, 1)
      << S::parameter(31, 4, {0, 1}, 0, 1) << S::parameter(31, 5, {75, 80}, 0, 255)
      << S::parameter(31, 6, {76, 80}, 0, 255) << S::parameter(31, 7, {0, 1}, 0, 1)
      << S::parameter(31, 8, {0, 1, 2, 3, 4}, 0, 4) << S::parameter(888, 29, {0, 1}, 0, 1)
      << S::debugSetting(101, {0, 1}, 0, 1) << S::debugSetting(50, {0, 1}, 0, 1)
      << S::debugSetting(51, {1, 2, 5, 10}, 0, 10) << S::debugSetting(703, {4, 5}, 0, 8);
    addClassBOwnShip(f);
    q << "$AIAIQ,SSD" << "$AIAIQ,VSD" << "$PZRN,Q,CFG,183,,," << "$PZRN,Q,CFG,31,,," << "$PZRN,Q,CFG,888,,,"
      << "$PTST,,,,,16";
}

void addR310(QVector<xDeviceField>& f, QByteArrayList& q)
{
    using S = xDeviceStates;
    // For 108,5 the range ends at nine digits, so the values beyond it, 1000000000 to 1000000299,
    // have ten. Being unsigned with low 0, it gets no negative ones.
    f << S::parameter(108, 2, {0, 1}, 0, 1) << S::parameter(108, 3, {0, 1}, 0, 1)
      << S::parameter(108, 4, {0, 1}, 0, 1) << S::parameter(108, 5, {0, 211000000, 999999999}, 0, 999999999, true)
      << S::parameter(108, 6, {0, 1}, 0, 1) << S::parameter(61108, 8, {0, 1, 2, 3, 4}, 0, 4)
      << S::parameter(61108, 183, {0, 1}, 0, 1) << S::parameter(183, 10, {0, 1, 2, 5, 6}, 0, 6)
      << S::parameter(183, 11, {0, 1, 2, 5, 6}, 0, 6) << S::parameter(183, 20, {0, 1, 2, 5, 6}, 0, 6)
      << S::parameter(183, 21, {0, 1, 2, 5, 6}, 0, 6) << S::parameter(183, 29, {0, 1}, 0, 1)
      << S::parameter(183, 51, {1, 2, 5, 10}, 0, 10) << S::parameter(183, 53, {4, 5}, 0, 8)
      << S::debugSetting(50, {0, 1}, 0, 1) << S::debugSetting(101, {0, 1}, 0, 1) << S::encryptionKey();
    addClassBOwnShip(f);
    // The key query begins with an exclamation mark for this product; commandFor() keeps that
    // first character in the command it derives.
    q << "$AIAIQ,SSD" << "$AIAIQ,VSD" << "$PZRN,Q,CFG,108,,," << "$PZRN,Q,CFG,183,,," << "$PZRN,Q,CFG,61108,,,"
      << "$PTST,,,,,16" << "!AIAIQ,CEK";
}

// The VELKO page's settings: the two baud codes and the GPS output interval
// (0 output off, the list offers 1 to 10); the queries as the agent sends
// them (sub id 0, value 0).
void addVelko(QVector<xDeviceField>& f, QByteArrayList& q)
{
    using S = xDeviceStates;
    // The lists fill their ranges completely, so for these three parameters a value that isn't
    // listed is also out of range.
    f << S::parameter(24, 2, {0, 1, 2, 3, 4, 5}, 0, 5) << S::parameter(24, 3, {0, 1, 2, 3, 4, 5}, 0, 5)
      << S::parameter(25, 51, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0, 10);
    q << "$PZRN,Q,ATN,24,0,0," << "$PZRN,Q,ATN,25,0,0,";
}

// AtoN stations: the real one and the virtual one, each as a device may
// report it (names with escapes among them), and a schedule without start slots.
void addAtoN(QVector<xDeviceField>& f, QByteArrayList& q)
{
    using S = xDeviceStates;
    for (const QByteArray& mmsi : {QByteArray("992501234"), QByteArray("992509001")}) {
        // The number is copied into the lambda, since the list this loop runs over no longer
        // exists when the field is drawn.
        f << S::atonLine("ACG " + mmsi, [mmsi](xCheckRandom& r) {
            const QByteArray name = S::drawText(r, 20);
            const QByteArray threshold = numberText(S::drawNumber(r, {100, 500, 1000}, 0, 1000, true));
            // The name contains no raw comma, so even one that is too long leaves the fields
            // behind it in place.
            return "$AIACG," + mmsi + ",00," + threshold + ",0,0,1," + name + ",0100200304,R";
        });
        f << S::atonLine("ACF " + mmsi, [mmsi](xCheckRandom& r) {
            static const QVector<QByteArray> types = {"1", "5", "7", "15", "31"};
            return "$AIACF," + mmsi + "," + r.pick(types) + ",2503.0000,N,12131.0000,E,1,2087,2088,2087,2088,0,5,1,R";
        });
    }
    f << S::atonLine("CBR 992509001,21,0", [](xCheckRandom& r) {
        // The three reports name the same station, message and sub id. They differ in their start
        // slots: none, 0200 in the first half only, and -1 in both.
        static const QVector<QByteArray> lines = {
            "$AICBR,992509001,21,0,00,00,,2250,1,00,00,,2250,R",
            "$AICBR,992509001,21,0,00,00,0200,2250,0,00,00,,3375,R",
            "$AICBR,992509001,21,0,00,00,-1,375,0,00,00,-1,375,R",
        };
        return r.pick(lines);
    });
    q << "$AIAIQ,AID" << "$AIAIQ,ACF" << "$AIAIQ,ACG" << "$AIAIQ,CBR";
}

} // namespace

// The order in which fields and queries are added is part of what a seed means: sweep() mixes a
// field's index into its seeds and drawn() picks by position. Inserting or moving an entry changes
// the states behind known numbers.
xDeviceStates::xDeviceStates(xSimDevice::Product product, xCheckBudget budget) : m_Budget(budget)
{
    switch (product) {
    case xSimDevice::T573:
    case xSimDevice::T571:
        addT57X(m_Fields, m_Queries);
        addAtoN(m_Fields, m_Queries);
        break;
    case xSimDevice::VELKO: addVelko(m_Fields, m_Queries); break;
    case xSimDevice::K765:
        addK765(m_Fields, m_Queries);
        addClassBOwnShip(m_Fields);
        break;
    case xSimDevice::K740: addK740(m_Fields, m_Queries); break;
    case xSimDevice::R310: addR310(m_Fields, m_Queries); break;
    }
    // The leading :: names the function in the unnamed namespace above, past any class member of
    // that name.
    m_Partial = ::partialQueries(product);
}

// For a caller's own fields and queries. m_Partial isn't filled here, so the object makes no
// states with lost lines.
xDeviceStates::xDeviceStates(QVector<xDeviceField> fields, QByteArrayList queries, xCheckBudget budget)
    : m_Fields(std::move(fields)), m_Queries(std::move(queries)), m_Budget(budget)
{
}

void xDeviceStates::addField(const xDeviceField& field)
{
    m_Fields << field;
    // The kept sweep lacks the new field, so the next call of sweep() builds it again. State
    // numbers noted before may then mean other states.
    m_SweepMade = false;
}

quint64 xDeviceStates::seedFromEnvironment(quint64 fixed)
{
    const QByteArray env = qgetenv("ZARN_CHECK_SEED");
    // Multiplying by an odd number modulo 2^64 is one-to-one, so two different clock values never
    // give the same seed.
    if (env == "random")
        return quint64(QDateTime::currentMSecsSinceEpoch()) * 2654435761u;
    bool ok = false;
    // Base 0 accepts prefixes: 0x73A and 1850 are the same seed, and a leading zero means octal.
    // An unset or unreadable variable leaves ok false and yields the fixed seed.
    const quint64 v = env.toULongLong(&ok, 0);
    return ok ? v : fixed;
}

int xDeviceStates::statesFromEnvironment(int fixed)
{
    bool ok = false;
    // A positive number from the environment is used as it stands, under TSan too. Unset,
    // unreadable or 0 falls back to the fixed number.
    const int n = qEnvironmentVariableIntValue("ZARN_CHECK_STATES", &ok);
    if (ok && n > 0)
        return n;
#ifdef ZARN_UNDER_TSAN
    // Races show in a few draws as well as in all of them (as count()).
    return qMax(1, fixed / 10);
#else
    return fixed;
#endif
}

quint64 xDeviceStates::seed()
{
    // Chosen once per process. With "random" set, a second call would read the clock again, yet
    // the sweep, the drawn states and the report must share one seed.
    static const quint64 chosen = seedFromEnvironment(0x73A);
    return chosen;
}

int xDeviceStates::count() const
{
    bool ok = false;
    // Here 0 is accepted, unlike in statesFromEnvironment(): it means the whole sweep and no drawn
    // states.
    const int n = qEnvironmentVariableIntValue("ZARN_CHECK_STATES", &ok);
    if (ok && n >= 0)
        return sweepCount() + n;
#ifdef ZARN_UNDER_TSAN
    // The sum is cut, so the sweep is shortened as well: 200 swept and 100 drawn states leave 30,
    // all from the start of the sweep. At least one state remains, so a check can't pass without
    // running.
    return qMax(1, (sweepCount() + m_Budget.drawn) / 10);
#else
    return sweepCount() + m_Budget.drawn;
#endif
}

int xDeviceStates::sweepCount() const
{
    return sweep().size();
}

namespace {

// A bound on one field's visits, whatever its choices.
constexpr int kMostVisits = 64;

} // namespace

const QVector<xDeviceState>& xDeviceStates::sweep() const
{
    // The list is built on first use and kept; callers hold a reference to it that a rebuild after
    // addField() refills in place. No lock guards this, so the first call belongs before the
    // object is shared between threads.
    if (m_SweepMade)
        return m_Sweep;
    // Set before the work, so that the empty result of a budget without a sweep is remembered too.
    m_SweepMade = true;
    m_Sweep.clear();
    if (!m_Budget.sweep)
        return m_Sweep;
    // Each field's options, visit by visit, each once.
    QVector<QVector<xDeviceChange>> options(m_Fields.size());
    int rounds = 0;
    for (int f = 0; f < m_Fields.size(); ++f) {
        QByteArrayList seen;
        // One visit is made in any case; its needed() then tells how many the choices ask for, and
        // a later visit that meets a larger choice can raise the number again.
        int needed = 1;
        for (int k = 0; k < needed && k < kMostVisits; ++k) {
            // Mixing in the field and visit numbers varies the parts that are drawn freely. The +
            // 1 keeps field 0 and visit 0 from multiplying to zero and leaving the seed untouched.
            xCheckRandom r = xCheckRandom::visit(seed() ^ (quint64(f + 1) * 0xD1B54A32D192ED03ULL)
                                                     ^ (quint64(k + 1) * 0x9E3779B97F4A7C15ULL),
                                                 k);
            xDeviceChange change = m_Fields[f].draw(r);
            needed = qMax(needed, r.needed());
            // The text is what identifies a change here. Two changes that differ in something
            // their text doesn't say would count as one, and the second would be lost.
            if (!seen.contains(change.text)) {
                seen << change.text;
                options[f] << std::move(change);
            }
        }
        rounds = qMax(rounds, options[f].size());
    }
    // Round by round each field's next option, a few fields a state, never
    // one field twice in a state.
    xDeviceState current;
    // With two fields a state, field A with three options and B with one give the states A0 B0,
    // then A1, then A2: the next option of A closes the current state because A is already in it.
    QVector<int> inCurrent;
    for (int k = 0; k < rounds; ++k) {
        for (int f = 0; f < options.size(); ++f) {
            if (k >= options[f].size())
                continue;
            // A budget of 0 fields a state acts as 1.
            if (inCurrent.contains(f) || current.changes.size() == qMax(1, m_Budget.fieldsPerState)) {
                m_Sweep << current;
                current = xDeviceState();
                inCurrent.clear();
            }
            current.changes << options[f][k];
            inCurrent << f;
        }
    }
    if (!current.changes.isEmpty())
        m_Sweep << current;
    // Then each query of the read unanswered, alone.
    for (const QByteArray& query : m_Queries) {
        // Kept alone, so that a failure points at this one query. For VELKO the sweep ends with 2
        // such states and 2 * 2 states with a lost line.
        xDeviceState lost;
        lost.changes << silence(query);
        m_Sweep << lost;
    }
    // Then each answer of several lines without its first line, and without
    // its last: where a block opens and where it ends.
    for (const QByteArray& query : m_Partial)
        for (const int line : {0, -1}) {
            xDeviceState lost;
            lost.changes << loseLine(query, line);
            m_Sweep << lost;
        }
    return m_Sweep;
}

xDeviceState xDeviceStates::state(quint64 seed, int n) const
{
    // Swept states come from seed(), whatever seed is passed in. The argument matters from the
    // first drawn state on, which is drawn(seed, 0).
    const int swept = sweepCount();
    return n < swept ? sweep()[n] : drawn(seed, n - swept);
}

xDeviceState xDeviceStates::drawn(quint64 seed, int n) const
{
    // Each state has its own generator, so state n can be rebuilt without making the ones before
    // it.
    xCheckRandom random(seed ^ (quint64(n + 1) * 0xD1B54A32D192ED03ULL));
    xDeviceState out;
    // Every query of the read in turn goes unanswered, one state in five;
    // now and then several at once.
    if (!m_Queries.isEmpty() && n % 5 == 4) {
        // n / 5 counts the states of this kind: n = 4, 9, 14 silence queries 0, 1, 2, starting
        // over at the end of the list. The extra pick may hit the same query, which then just gets
        // its empty reply twice.
        out.changes << silence(m_Queries[(n / 5) % m_Queries.size()]);
        if (random.chance(30))
            out.changes << silence(random.pick(QVector<QByteArray>(m_Queries.begin(), m_Queries.end())));
    }
    // Every answer of several lines in turn loses one of them, one state in
    // five; the line is drawn.
    if (!m_Partial.isEmpty() && n % 5 == 2)
        out.changes << loseLine(m_Partial[(n / 5) % m_Partial.size()], random.below(64));
    // One to four changes, and the same field may come up more than once; the later change is then
    // applied last.
    const int fields = 1 + random.below(4);
    for (int i = 0; i < fields && !m_Fields.isEmpty(); ++i)
        out.changes << random.pick(m_Fields).draw(random);
    // Time from a generator of its own: the states' fields stay as the seed
    // drew them before.
    if (m_Budget.timeEvery > 0 && n % m_Budget.timeEvery == 0 && !m_Queries.isEmpty()) {
        xCheckRandom time(seed ^ (quint64(n + 1) * 0x94D049BB133111EBULL));
        // About 70 in 100 timed states delay an answer at the read, while all of them delay one at
        // a Refresh. Drawn state 0 is timed for any positive timeEvery, as 0 % timeEvery is 0.
        if (time.chance(70))
            out.changes << lateAtRead(m_Queries, time);
        out.changes << lateAtRefresh(time);
    }
    return out;
}

// Gives the beginning of the command that sets what the query asks for, left open at the end
// because the values aren't known. A query of no known form, such as the $AITBR one, comes back
// unchanged.
QByteArray xDeviceStates::commandFor(const QByteArray& query)
{
    // "$AIAIQ,SSD" -> "$AISSD,", "!AIAIQ,CEK" -> "!AICEK,"
    if (query.size() > 7 && query.mid(3, 4) == "AIQ,")
        return query.left(3) + query.mid(7) + ',';
    // "$PZRN,Q,USER,183,,," -> "$PZRN,C,USER,183,"
    if (query.startsWith("$PZRN,Q,")) {
        // value() returns an empty array for a field the query doesn't have, where a plain index
        // would be out of range.
        const QByteArrayList f = query.split(',');
        return "$PZRN,C," + f.value(2) + ',' + f.value(3) + ',';
    }
    // The static-data text of a K740 or R310: its settings go as $PDBG.
    if (query.startsWith("$PTST,"))
        return "$PDBG,";
    return query;
}

QString xDeviceStates::check(const std::function<QString(const xDeviceState&)>& property) const
{
    return check(property, 0, count());
}

QString xDeviceStates::check(const std::function<QString(const xDeviceState&)>& property, int first, int count) const
{
    const quint64 s = seed();
    // The parameter hides the method of the same name, hence this->count(). The window is clipped
    // to the total: of 50 states, first 40 and count 20 run states 40 to 49. A window past the end
    // runs nothing and returns the empty string of a pass.
    const int n = this->count();
    for (int i = first; i < qMin(n, first + count); ++i) {
        const xDeviceState state = this->state(s, i);
        // An empty string means the property holds, any other is the reason it doesn't. The
        // property is called again on reduced states, so its result must depend on the state alone
        // and not on earlier calls.
        QString wrong = property(state);
        if (wrong.isEmpty())
            continue;
        // The smallest failing state: drop one change at a time while the
        // property still fails without it.
        xDeviceState smallest = state;
        // Going from the back keeps the indexes of untried changes valid after a removal. If A and
        // C of A, B, C cause the failure together, dropping C passes, dropping B still fails and
        // is kept, dropping A passes: A and C remain.
        for (int k = smallest.changes.size() - 1; k >= 0; --k) {
            xDeviceState fewer = smallest;
            fewer.changes.remove(k);
            const QString still = property(fewer);
            if (!still.isEmpty()) {
                // State and reason are replaced together, so the report's reason belongs to the
                // state it shows.
                smallest = fewer;
                wrong = still;
            }
        }
        const int swept = sweepCount();
        // The state's text and the reason go in last through one arg() call with two values, so a
        // percent sign followed by a digit in either isn't taken for a marker.
        return QStringLiteral("seed %1 (ZARN_CHECK_SEED=%1), state %2 of %3 (%4; then ZARN_CHECK_STATES=%5 "
                              "drawn); smallest failing state:\n%6\nwrong:\n%7")
            .arg(s)
            .arg(i)
            .arg(n)
            .arg(i < swept ? QStringLiteral("the sweep's, states 0-%1").arg(swept - 1)
                           : QStringLiteral("drawn, after the sweep's %1").arg(swept))
            .arg(n - swept)
            .arg(smallest.text(), wrong);
    }
    return QString();
}
