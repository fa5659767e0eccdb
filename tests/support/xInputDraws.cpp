/*
 * Turns a seeded generator into random texts, digit strings and numbers, types texts into a
 * widget, and runs a caller's property over many draws. The drawing functions keep no state
 * between calls: each one advances the generator it is given, so the order of calls inside a
 * property decides what it gets. The check loop stops at the first draw whose property returns a
 * non-empty text.
 */
#include "support/xInputDraws.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QTest>

#include <algorithm>

xInputDraws::xInputDraws(int fixedCount)
    : m_Seed(xDeviceStates::seedFromEnvironment(0x85A)), m_Count(xDeviceStates::statesFromEnvironment(fixedCount))
{
}

QString xInputDraws::text(xCheckRandom& r, int longest)
{
    static const QString framing = QStringLiteral(",*$!\\^~");
    static const QString controls = QStringLiteral("\t\r\n") + QChar(0) + QChar(0x7F);
    static const QString foreign = QStringLiteral("\u00D6\u00E9\u00DF\u4E2D\u00A0");
    const int length = r.chance(10) ? longest + r.below(2) : r.below(longest + 1);
    QString out;
    out.reserve(length);
    for (int i = 0; i < length; ++i) {
        switch (r.below(10)) {
        case 0: out += framing.at(r.below(framing.size())); break;
        case 1: out += controls.at(r.below(controls.size())); break;
        case 2: out += foreign.at(r.below(foreign.size())); break;
        case 3: out += QChar(QLatin1Char(char('a' + r.below(26)))); break;
        // The locale's mark comes from the default QLocale, so the same seed can give another text
        // under another locale.
        case 4: out += r.chance(50) ? QChar(QLatin1Char('.')) : QLocale().decimalPoint(); break;
        case 5: out += QChar(QLatin1Char(' ')); break;
        case 6: out += QChar(QLatin1Char(char('0' + r.below(10)))); break;
        default: out += QChar(QLatin1Char(char(0x20 + r.below(0x5F)))); break; // printable ASCII
        }
    }
    return out;
}

QString xInputDraws::digits(xCheckRandom& r, int longest)
{
    // With longest 5, the first branch gives 5 digits or, less often, 6; the other gives 0 to 5.
    const int length = r.chance(30) ? longest + (r.chance(30) ? 1 : 0) : r.below(longest + 1);
    const bool zeros = r.chance(15);
    QString out;
    for (int i = 0; i < length; ++i)
        out += QChar(QLatin1Char(zeros ? '0' : char('0' + r.below(10))));
    return out;
}

qint64 xInputDraws::number(xCheckRandom& r, const QVector<qint64>& bounds)
{
    // The bounds must not be empty, and must leave room for one step past them in qint64. Bounds 0
    // and 100 give -1 to 101, 103 values.
    const qint64 low = *std::min_element(bounds.begin(), bounds.end()) - 1;
    const qint64 high = *std::max_element(bounds.begin(), bounds.end()) + 1;
    if (r.chance(25))
        return low + qint64(r.next() % quint64(high - low + 1));
    return bounds.at(r.below(bounds.size())) + (r.below(3) - 1);
}

void xInputDraws::type(QWidget* target, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
            QTest::keyClicks(target, QString(c));
            continue;
        }
        // Key code 0 leaves the text as the only thing the widget can act on.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

QString xInputDraws::check(const std::function<QString(xCheckRandom&)>& property) const
{
    for (int n = 0; n < m_Count; ++n) {
        // The multiplier is odd, so each draw number gets a distinct seed, and draw n can be
        // rebuilt without running those before it.
        xCheckRandom r(m_Seed + quint64(n) * 0x9E3779B97F4A7C15ULL);
        const QString wrong = property(r);
        if (!wrong.isEmpty())
            return QStringLiteral("seed %1 (ZARN_CHECK_SEED=%1), draw %2 of %3: %4")
                .arg(m_Seed)
                .arg(n)
                .arg(m_Count)
                .arg(wrong);
    }
    return QString();
}
