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
// check() draws count() states from seed(); on the first failing one it looks
// for a smaller state that fails too (dropping one change at a time while the
// check still fails) and reports the seed, the state's number and the smallest
// failing state with what was wrong.
//
// ZARN_CHECK_SEED sets the seed (a number, or "random" for one from the
// clock); ZARN_CHECK_STATES how many states a check draws. Without them the
// seed is fixed and each check draws its own default count (a tenth of it
// under ThreadSanitizer, which looks for races and finds them in a few states
// as well as in hundreds).
//
// Values: a list's every value and values no list offers; a range's ends and
// beyond; 32-bit extremes. Texts: the longest, a longer one, IEC 61162-1
// escapes ("^2C"), two blanks, lower case, empty.

#include "support/xSimDevice.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QVector>

#include <functional>

// A 64-bit generator with a fixed sequence for a seed (splitmix64), the same
// on every machine and library.
class xCheckRandom
{
public:
    explicit xCheckRandom(quint64 seed) : m_State(seed) {}
    quint64 next();
    // 0 .. n-1 (n > 0).
    int below(int n);
    bool chance(int percent) { return below(100) < percent; }
    template <typename T>
    const T& pick(const QVector<T>& from)
    {
        return from[below(from.size())];
    }

private:
    quint64 m_State;
};

struct xDeviceChange
{
    QByteArray text; // e.g. "USER 183,51 = 200", "silent: $PZRN,Q,USER,183,,,"
    std::function<void(xSimDevice&)> apply;
    bool silences = false; // a reply the device never sends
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
    explicit xDeviceStates(xSimDevice::Product product, int defaultCount = 200);
    // Another make of device (a module): the caller gives fields and queries.
    xDeviceStates(QVector<xDeviceField> fields, QByteArrayList queries, int defaultCount = 200);

    static quint64 seed();
    int count() const;
    const QVector<xDeviceField>& fields() const { return m_Fields; }
    const QByteArrayList& queries() const { return m_Queries; }
    void addField(const xDeviceField& field) { m_Fields << field; }

    // The n-th state of the seed: a few fields drawn, and now and then one
    // or several queries of the read unanswered (every query in turn over the
    // states). The same seed and n give the same state.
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
    // A $PDBG setting.
    static xDeviceField debugSetting(int id, QVector<qint64> listed, qint64 low, qint64 high);
    // The encryption key a device holds, as its CEK report carries it: none,
    // the shortest, the longest the editor takes and longer (a group of
    // sentences), lower case, odd length, not hexadecimal, escapes, no
    // printable character, the program's mask.
    static xDeviceField encryptionKey();
    // An AtoN report line the device holds in place of its own for that key.
    static xDeviceField atonLine(const QByteArray& name, std::function<QByteArray(xCheckRandom&)> line);

private:
    QVector<xDeviceField> m_Fields;
    QByteArrayList m_Queries;
    int m_DefaultCount = 200;
};
