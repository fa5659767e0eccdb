/*
 * Works out the ten test positions from two rectangular regions. testPosition() takes the mean
 * latitude of one region and a longitude at a set distance from one of its edges, or the centre.
 * The distance comes from convertNmToMinute(), which reads the factor as text, in the form
 * minutePerNm() gives it, so that form's six-digit rounding is part of the result. Sums are formed
 * in 64 bits and checked before they are narrowed to int.
 */
#include "xRegionTest.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double EarthRadiusNm = 3440.0;
// The extra unit is allowed because halving truncates: 108000001 / 2 is 54000000, still 90
// degrees.
constexpr qint64 LatitudeSumLimit = 108000001;  // twice 90 degrees, and a unit
constexpr qint64 LongitudeLimit = 108000000;    // 180 degrees
constexpr qint64 LongitudeSumLimit = 216000001; // twice 180 degrees, and a unit

} // namespace

const QStringList& xRegionTest::itemTexts()
{
    static const QStringList texts{
        QStringLiteral("Default"),
        QStringLiteral("1st TZ, Region 2 outer"),
        QStringLiteral("1st TZ, Region 2 inner"),
        QStringLiteral("Region 2"),
        QStringLiteral("2nd TZ, Region 2 inner, Region 1 outter"),
        QStringLiteral("2nd TZ, Region 2 outer, Region 1 inner"),
        QStringLiteral("Region 1"),
        QStringLiteral("3rd TZ, Region 1 inner"),
        QStringLiteral("3rd TZ, Region 1 outer"),
        QStringLiteral("High sea"),
    };
    return texts;
}

double xRegionTest::toRad(double degrees)
{
    return Pi * degrees / 180.0;
}

double xRegionTest::calculateDistance(double lat1, double lon1, double lat2, double lon2)
{
    const double c = std::sin(toRad(lat1)) * std::sin(toRad(lat2))
                     + std::cos(toRad(lat1)) * std::cos(toRad(lat2)) * std::cos(toRad(lon2 - lon1));
    return std::acos(std::clamp(c, -1.0, 1.0)) * EarthRadiusNm;
}

std::optional<QString> xRegionTest::minutePerNm(int neLatitude, int swLatitude)
{
    // 600000 units make a degree, so the preset latitudes 33600000 and 33000000 give a mean of
    // 55.5 degrees.
    const double meanLatitude = (double(neLatitude) + double(swLatitude)) / 2.0 / 600000.0;
    // The length of one minute of longitude along that parallel; at 55.5 degrees its inverse is
    // about 1.76.
    const double length = calculateDistance(meanLatitude, 0.0, meanLatitude, 1.0 / 60.0);
    const double factor = 1.0 / length;
    if (!(length > 0.0) || !std::isfinite(factor))
        return std::nullopt;
    return QString::number(factor, 'g', 6);
}

int xRegionTest::convertNmToMinute(const QString& factorText, double nm)
{
    bool ok = false;
    const double factor = factorText.toDouble(&ok);
    if (!ok || !std::isfinite(factor))
        return 0;
    // A factor of 1.755 and 5 NM give 87.75, cut to 87, so the result is 87000, which is 8.7
    // minutes.
    const double tenths = std::trunc(factor * nm * 10000.0 / 1000.0);
    if (!std::isfinite(tenths))
        return 0;
    // The limit is divided by 1000 beforehand so that the final multiplication stays within int.
    constexpr double limit = std::numeric_limits<int>::max() / 1000;
    return static_cast<int>(std::clamp(tenths, -limit, limit)) * 1000;
}

std::optional<xRegionTest::Position> xRegionTest::testPosition(int item, const Region& region1,
                                                               const Region& region2, const QString& factorText)
{
    if (item < 0 || item > 9)
        return std::nullopt;
    const Region& r = item <= 3 ? region2 : region1;
    const qint64 latitudeSum = qint64(r.neLatitude) + r.swLatitude;
    if (latitudeSum > LatitudeSumLimit || latitudeSum < -LatitudeSumLimit)
        return std::nullopt;
    const auto conv = [&](double nm) { return qint64(convertNmToMinute(factorText, nm)); };
    const qint64 ne = r.neLongitude;
    const qint64 sw = r.swLongitude;
    qint64 longitude = 0;
    switch (item) {
    case 3:
    case 6:
        if (ne + sw > LongitudeSumLimit || ne + sw < -LongitudeSumLimit)
            return std::nullopt;
        // For the preset region 2 the longitude is (7200000 + 6600000) / 2 = 6900000, or 11.5
        // degrees.
        return Position{int(latitudeSum / 2), int((ne + sw) / 2)};
    case 0:
        // The extra tenth of a minute puts this point just beyond that of item 1: 7200000 + 87000
        // + 1000 = 7288000 with the preset and a factor of 1.755.
        longitude = ne + conv(5) + 1000;
        break;
    case 1:
        longitude = ne + conv(5);
        break;
    case 2:
    case 5:
        longitude = ne - conv(4);
        break;
    case 4:
        longitude = ne + conv(4);
        break;
    case 7:
        longitude = sw + conv(4);
        break;
    case 8:
        longitude = sw - conv(5);
        break;
    default: // 9
        longitude = sw - conv(5) - 1000;
        break;
    }
    if (longitude > LongitudeLimit || longitude < -LongitudeLimit)
        return std::nullopt;
    return Position{int(latitudeSum / 2), int(longitude)};
}
