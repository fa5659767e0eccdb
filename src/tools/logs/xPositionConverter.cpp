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
    const int64_t d = degrees.toInt();
    const int64_t m = minutes.toInt() % 60;
    bool ok = false;
    const double s = withDecimalPoint(seconds).toDouble(&ok);
    int64_t fraction = 0;
    // Seconds too large for the sum change nothing rather than overflow.
    if (ok && std::isfinite(s)) {
        const double tenThousandths = std::trunc(s * 10000.0);
        if (std::fabs(tenThousandths) > 1e15)
            return std::nullopt;
        fraction = int64_t(tenThousandths) / 60;
    }
    const int64_t sum = d * 600000 + m * 10000 + fraction;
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
