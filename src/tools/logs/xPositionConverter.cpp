#include "xPositionConverter.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {
// A user writes a fraction with the locale's decimal mark; '.' is taken too.
QString withDecimalPoint(QString text)
{
    const QChar mark = QLocale().decimalPoint();
    if (mark != QLatin1Char('.'))
        text.replace(mark, QLatin1Char('.'));
    return text;
}
} // namespace

std::optional<int32_t> xPositionConverter::fromDms(const QString& degrees, const QString& minutes,
                                                   const QString& seconds)
{
    // An empty part is 0; any other text that is no number changes nothing.
    // The sign is the position's, written once before the degrees: -26 30
    // is 26 degrees 30 minutes south, not -26 + 30 minutes. Minutes and
    // seconds count away from the equator (meridian) and carry no sign.
    bool ok = true;
    const auto signed_ = [](const QString& part) {
        const QString t = part.trimmed();
        return t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'));
    };
    const auto whole = [&ok](const QString& part) -> int64_t {
        bool number = part.isEmpty();
        const int64_t v = number ? 0 : part.toLongLong(&number);
        ok = ok && number;
        return v;
    };
    const int64_t d = whole(degrees);
    const int64_t m = whole(minutes);
    bool secondsOk = true;
    const double s = seconds.isEmpty() ? 0.0 : withDecimalPoint(seconds).toDouble(&secondsOk);
    if (!ok || !secondsOk || !std::isfinite(s) || std::abs(d) > (int64_t(1) << 40))
        return std::nullopt;
    // 60 minutes are the next degree and 60 seconds the next minute, written
    // as such: carrying them over would show another position than the one
    // typed.
    if (signed_(minutes) || signed_(seconds) || m < 0 || m >= MinutesPerDegree || s < 0 || s >= SecondsPerMinute)
        return std::nullopt;
    // Seconds too large for the sum change nothing rather than overflow.
    const double tenThousandths = std::trunc(s * 10000.0);
    if (tenThousandths > 1e15)
        return std::nullopt;
    const int64_t fraction = int64_t(tenThousandths) / 60;
    const bool negative = d < 0 || degrees.trimmed().startsWith(QLatin1Char('-')); // "-0" too
    const int64_t magnitude = std::abs(d) * 600000 + m * 10000 + fraction;
    const int64_t sum = negative ? -magnitude : magnitude;
    if (sum < std::numeric_limits<int32_t>::min() || sum > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return int32_t(sum);
}

std::optional<int32_t> xPositionConverter::fromDegrees(const QString& typed, int32_t limit)
{
    const QString text = withDecimalPoint(typed);
    static const QRegularExpression pattern(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    // Compared before converting: a product beyond the range, however large, is ignored.
    const double v = std::trunc(value * 600000.0);
    if (!(std::fabs(v) <= double(limit)))
        return std::nullopt;
    return int32_t(v);
}
