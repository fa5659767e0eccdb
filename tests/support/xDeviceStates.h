#pragma once
// Generated device states for the differential check: what a simulated device
// holds and which of its answers are lost, drawn from each field's whole
// domain as a device may hold it, not from the program's own constants.
//
// A state is a list of changes from the product's start (xSimDevice): a
// parameter's value or text, an own-ship sentence's field, a $PDBG setting,
// an AtoN report line, a query the device never answers. Each change prints
// as one line, so a failure names the state it failed on.
//
//   xDeviceStates states(xSimDevice::T573);          // seed and count from the environment
//   const QString wrong = states.check([&](const xDeviceState& state) {
//       ... a road with the device prepared by state.applyTo ..., read, Program ...
//       return whatIsWrong; // empty when the property holds
//   });
//   QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
//
// check() runs count() states; on the first failing one it looks for a
// smaller state that fails too (dropping one change at a time while the check
// still fails) and reports the seed, the state's number and the smallest
// failing state with what was wrong.
//
// A check's states are a sweep, then states drawn from the seed. The sweep
// visits every option of every field (each value class of a number, each kind
// of text, each item of a list the field picks from), a few fields a state,
// then leaves each query of the read unanswered alone, then loses the first
// and the last line of each answer of several lines: a fault that one
// field's edge value shows is found whatever the seed and however few states
// are drawn. The drawn states combine fields and lost replies at random, and
// now and then lose one line of an answer of several lines (a schedule, a
// parameter, a line of static data, a piece of a key) while the rest come. How
// many states each check runs in CI is in xCheckBudget.h; ZARN_CHECK_STATES
// sets how many are drawn after the sweep and ZARN_CHECK_SEED the seed (a
// number, or "random" for one from the clock). Under ThreadSanitizer a check
// runs the first tenth of its states: it looks for races, and finds them in a
// few states as well as in hundreds.
//
// Time: in one drawn state in xCheckBudget::timeEvery, an answer of the read
// now and then comes late (past more lines), after another query's answer
// (swapped) or twice, and the check then reads again (Refresh), edits and
// programs while the Refresh's answer to what the user edits comes late past
// the Program's command, past more lines, or twice (xLateReplies.h). Delays
// are counted in lines the device receives, never in time; what is still
// held goes once the road is quiet.
//
// Values: a list's every value and values no list offers; a range's ends and
// beyond; 32-bit extremes. Texts: the longest, a longer one, IEC 61162-1
// escapes ("^2C"), two blanks, lower case, empty.

#include "support/xCheckBudget.h"
#include "support/xSimDevice.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QVector>

#include <functional>

// A 64-bit generator with a fixed sequence for a seed (splitmix64), the same
// on every machine and library.
//
// Drawing code asks for a choice among options (a class of value, an item of
// a list) with choose(), pick() or branch(), and for anything else (a length,
// a letter, how far beyond a range) with below() or chance(). A generator
// made by visit() takes, at every choice, the visit's option instead of a
// drawn one, so visits 0 .. needed() - 1 of one draw see every option of each
// of its choices; the rest stays drawn from the seed.
class xCheckRandom
{
public:
    explicit xCheckRandom(quint64 seed) : m_State(seed) {}
    static xCheckRandom visit(quint64 seed, int k);
    quint64 next();
    // 0 .. n-1 (n > 0).
    int below(int n);
    bool chance(int percent) { return below(100) < percent; }
    // One of n options (n > 0).
    int choose(int n);
    template <typename T>
    const T& pick(const QVector<T>& from)
    {
        return from[choose(from.size())];
    }
    // One of two ways of drawing, the first with this chance. On a visit the
    // choices after it take the visit's next digit, so both ways see every
    // option of what follows.
    bool branch(int percent);
    bool visiting() const { return m_Visit >= 0; }
    // How many visits see every option of every choice made so far.
    int needed() const { return m_Needed; }

private:
    quint64 m_State;
    int m_Visit = -1;
    int m_Divisor = 1;
    int m_Needed = 1;
};

struct xDeviceChange
{
    QByteArray text; // e.g. "USER 183,51 = 200", "silent: $PZRN,Q,USER,183,,,"
    std::function<void(xSimDevice&)> apply;
    bool silences = false; // a reply the device never sends
    bool losesLine = false; // one line of a reply the device never sends
    // A change of time that waits for a Refresh after the read: the answer to
    // the query the check names (the one reporting what the user then edits)
    // goes on a schedule. Not applied before the link.
    std::function<void(xSimDevice&, const QByteArray& query)> atRefresh;
    bool times = false; // a change of when answers go, not of what the device holds
};

class xDeviceState
{
public:
    QVector<xDeviceChange> changes;

    void applyTo(xSimDevice& device) const;
    // One change a line; "(the product's start)" when there is none.
    QString text() const;
    // Whether a query of the read goes unanswered.
    bool silencesAny() const;
    // Where a change is a query the device never answers.
    QByteArrayList silenced() const;
    // Whether one line of an answer of several is lost.
    bool losesAnyLine() const;
    // The queries whose answers lose a line.
    QByteArrayList partlyAnswered() const;
    // Whether the state draws time (xCheckBudget::timeEvery).
    bool drawsTime() const;
    // Whether the state times the answers to a Refresh after the read.
    bool timesRefresh() const;
    // Its time changes for the Refresh, on the answer to `query`.
    void applyAtRefresh(xSimDevice& device, const QByteArray& query) const;
};

// One field a device holds and a page shows, with the values a device may
// hold for it.
struct xDeviceField
{
    QByteArray name;
    std::function<xDeviceChange(xCheckRandom&)> draw;
};

class xDeviceStates
{
public:
    // The fields of the product's settings (and, for a T57X, its
    // stations), and the queries of its read.
    explicit xDeviceStates(xSimDevice::Product product, xCheckBudget budget = {});
    // Another make of device (a module): the caller gives fields and queries
    // (and, with setPartialQueries, those whose answers have several lines).
    xDeviceStates(QVector<xDeviceField> fields, QByteArrayList queries, xCheckBudget budget = {});

    static quint64 seed();
    // The states a run checks: the sweep's, then the drawn ones.
    int count() const;
    // How many of them the sweep is.
    int sweepCount() const;
    // What ZARN_CHECK_SEED names (a number, or "random" for one from the
    // clock), `fixed` without it; a check of another make draws from it too.
    static quint64 seedFromEnvironment(quint64 fixed);
    // What ZARN_CHECK_STATES names (above 0), `fixed` without it (a tenth
    // of it under ThreadSanitizer, at least one).
    static int statesFromEnvironment(int fixed);
    const QVector<xDeviceField>& fields() const { return m_Fields; }
    const QByteArrayList& queries() const { return m_Queries; }
    // The queries of the read whose answer has several lines.
    const QByteArrayList& partialQueries() const { return m_Partial; }
    void setPartialQueries(const QByteArrayList& queries) { m_Partial = queries; }
    void addField(const xDeviceField& field);

    // The n-th state of the seed: the sweep's n-th, then drawn ones (a few
    // fields drawn, and now and then one or several queries of the read
    // unanswered, every query in turn over the states, or one line of an
    // answer of several lost). The same seed and n give the same state.
    xDeviceState state(quint64 seed, int n) const;

    // Draws count() states and runs `property` on each; empty when it holds
    // for all, otherwise the seed, the state's number, the smallest failing
    // state found and what was wrong with it.
    QString check(const std::function<QString(const xDeviceState&)>& property) const;
    // The same over the states first .. first + count - 1 of the seed: a long
    // check in slices (a test row each), numbered as in the whole.
    QString check(const std::function<QString(const xDeviceState&)>& property, int first, int count) const;

    // --- field makers, for the products' tables and other makes ---------
    // A $PZRN parameter's value: the list's values, values beyond it, the
    // range's ends and beyond, 32-bit extremes (signed or not).
    static xDeviceField parameter(int function, int sub, QVector<qint64> listed, qint64 low, qint64 high,
                                  bool unsignedField = false);
    // A $PZRN parameter's text (the value stays as the device holds it).
    static xDeviceField parameterText(int function, int sub, int longest);
    // The texts a device may hold in a field of this length.
    static QByteArray drawText(xCheckRandom& random, int longest);
    // A number a device may hold where a list offers `listed`.
    static qint64 drawNumber(xCheckRandom& random, const QVector<qint64>& listed, qint64 low, qint64 high,
                             bool unsignedField);
    // A field of an own-ship sentence (SSD or VSD, 1-based after the address).
    static xDeviceField ownShipField(const QByteArray& formatter, int index, std::function<QByteArray(xCheckRandom&)> value);
    // A $PDBG setting: the range's values, and now and then a number far below it.
    static xDeviceField debugSetting(int id, QVector<qint64> listed, qint64 low, qint64 high);
    // The encryption key a device holds, as its CEK report carries it: none,
    // the shortest, the longest the editor takes and longer (a group of
    // sentences), lower case, odd length, not hexadecimal, escapes, no
    // printable character, the program's mask.
    static xDeviceField encryptionKey();
    // The command that programs what a query of the read reports
    // ("$AIAIQ,SSD": "$AISSD,"; "$PZRN,Q,USER,183,,,": "$PZRN,C,USER,183,"):
    // an answer late past the Program is released by it.
    static QByteArray commandFor(const QByteArray& query);
    // An AtoN report line the device holds in place of its own for that key.
    static xDeviceField atonLine(const QByteArray& name, std::function<QByteArray(xCheckRandom&)> line);

private:
    // A drawn state, numbered from the sweep's end.
    xDeviceState drawn(quint64 seed, int n) const;
    const QVector<xDeviceState>& sweep() const;

    QVector<xDeviceField> m_Fields;
    QByteArrayList m_Queries;
    QByteArrayList m_Partial;
    xCheckBudget m_Budget;
    mutable QVector<xDeviceState> m_Sweep;
    mutable bool m_SweepMade = false;
};
