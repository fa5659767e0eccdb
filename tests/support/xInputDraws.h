#pragma once
// Generated user input for the checks over the editors that send: what a
// user may type or enter, drawn at random from a seed.
//
//   const xInputDraws draws(xInputDraws::EditorInput);
//   const QString wrong = draws.check([&](xCheckRandom& r) {
//       const QString typed = xInputDraws::text(r, 30);
//       ... the editor takes it; Send held with a reason, or what goes is what shows ...
//       return whatIsWrong; // empty when the property holds
//   });
//   QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
//
// Texts of any length and byte: printable ASCII, the characters that frame a
// sentence (, * $ ! \ ^ ~), control characters (tab, CR, NUL), blanks, lower
// case, non-ASCII letters, both decimal marks. Numbers at and just past each
// bound a check names, and anywhere between. A check draws count() inputs
// from seed(): ZARN_CHECK_SEED names another seed (or "random"),
// ZARN_CHECK_STATES another count; a failure names the seed and the draw.
#include "support/xDeviceStates.h"

#include <QString>
#include <QVector>

class QWidget;

#include <functional>

class xInputDraws
{
public:
    // Draws per check in CI: each is a handful of widget calls, no link.
    static constexpr int EditorInput = 300;
    // Draws per editor for a check through a whole page (xEditorCheck): each
    // builds the page afresh.
    static constexpr int PageInput = 40;
    // The same for a page that sends a paced batch: each draw also takes the
    // batch's pace (one such check took up to three minutes at sixteen under a
    // loaded CI's ASan); what the draws found stays as kept rows.
    static constexpr int BatchPageInput = 6;

    explicit xInputDraws(int fixedCount);
    quint64 seed() const { return m_Seed; }
    int count() const { return m_Count; }

    // A text of 0 to `longest` characters (now and then exactly `longest`,
    // or one more).
    static QString text(xCheckRandom& r, int longest);
    // A text of digits alone, 0 to `longest` of them (leading zeros, all
    // zeros, the full length and one more now and then).
    static QString digits(xCheckRandom& r, int longest);
    // A number: one of the bounds, one past it either way, or any value from
    // the lowest bound minus one to the highest plus one.
    static qint64 number(xCheckRandom& r, const QVector<qint64>& bounds);

    // Types the text into a widget key by key, as the user would: a
    // printable ASCII character by its key, any other as the text of a key
    // event (what a keyboard layout or an input method delivers).
    static void type(QWidget* target, const QString& text);

    // Runs the property on count() draws, each with its own generator;
    // empty when it holds for all, else the seed, the draw and what was wrong.
    QString check(const std::function<QString(xCheckRandom&)>& property) const;

private:
    quint64 m_Seed;
    int m_Count;
};
