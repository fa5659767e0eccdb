#pragma once
// The GNSS simulator's region test: two neighbouring regional channel areas
// and ten test positions inside, between and beyond them, a few nautical
// miles from an edge. Positions are in 1/10000 minute (600000 per degree).

#include <QString>
#include <QStringList>

#include <optional>

class xRegionTest
{
public:
    struct Region
    {
        int neLatitude;
        int neLongitude;
        int swLatitude;
        int swLongitude;
        unsigned channelA;
        unsigned channelB;
    };
    struct Position
    {
        int latitude;
        int longitude;
    };

    // The two editors' preset: region 2 lies east of region 1, sharing 011 E.
    static constexpr Region Region1{33600000, 6600000, 33000000, 6000000, 2022, 2024};
    static constexpr Region Region2{33600000, 7200000, 33000000, 6600000, 2018, 2020};
    // The minutes-per-NM field's text before it is first computed.
    static constexpr const char* InitialMinutePerNm = "1.755";

    // The combo box's item texts; an item's data is its index.
    static const QStringList& itemTexts();

    static double toRad(double degrees);
    // Great-circle distance in nautical miles (spherical law of cosines, earth
    // radius 3440 NM). Never NaN: the cosine is held within [-1, 1].
    static double calculateDistance(double lat1, double lon1, double lat2, double lon2);
    // Minutes of longitude per nautical mile at the mean of the two
    // latitudes, as the field shows it (six significant digits); nothing where
    // a minute of longitude has no length (a mean latitude of 90 degrees) or
    // the result is not a finite number, so the field keeps its text.
    static std::optional<QString> minutePerNm(int neLatitude, int swLatitude);
    // nm nautical miles of longitude, by the field's factor text, in
    // 1/10000 minute cut down to whole tenths of a minute. An unreadable or
    // non-finite factor gives 0; a result beyond the 32-bit range is held at
    // its edge (no test point lies there).
    static int convertNmToMinute(const QString& factorText, double nm);
    // The test position of an item (0-9) over the two regions as the editors
    // hold them; nothing for an unknown item or a point beyond 90 degrees of
    // latitude or 180 degrees of longitude, either side.
    static std::optional<Position> testPosition(int item, const Region& region1, const Region& region2,
                                                const QString& factorText);
};
