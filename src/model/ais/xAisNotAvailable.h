#pragma once
// Which values of a target's motion and position mean "not available": the
// ones ITU-R M.1371 reserves for it (heading 511, rate of turn -128, altitude
// 4095, SOG 1023, COG 3600, latitude 91 and longitude 181 degrees), and the
// values beyond a field's range, which carry no more meaning. Every view that
// shows these fields asks here, so none shows a reserved value as data.

#include <cstdint>

class xAisNotAvailable
{
public:
    // What a view shows in place of such a value.
    static constexpr const char* Text = "N/A";

    enum Field { Heading, Rot, Altitude, Sog, Cog, Latitude, Longitude };

    // Units as the target record holds them: degrees, the coded rate of turn,
    // the altitude field, 1/10 knot, 1/10 degree, 1/10000 minute.
    static constexpr bool isNotAvailable(Field field, int64_t value)
    {
        switch (field) {
        case Heading: return value < 0 || value > 359;
        case Rot: return value == -128;
        case Altitude: return value < 0 || value >= 4095;
        case Sog: return value < 0 || value >= 1023;
        case Cog: return value < 0 || value >= 3600;
        case Latitude: return value < -MaxLatitude || value > MaxLatitude;
        case Longitude: return value < -MaxLongitude || value > MaxLongitude;
        }
        return true;
    }

    static constexpr bool heading(int64_t v) { return isNotAvailable(Heading, v); }
    static constexpr bool rot(int64_t v) { return isNotAvailable(Rot, v); }
    static constexpr bool altitude(int64_t v) { return isNotAvailable(Altitude, v); }
    static constexpr bool sog(int64_t v) { return isNotAvailable(Sog, v); }
    static constexpr bool cog(int64_t v) { return isNotAvailable(Cog, v); }
    static constexpr bool latitude(int64_t v) { return isNotAvailable(Latitude, v); }
    static constexpr bool longitude(int64_t v) { return isNotAvailable(Longitude, v); }
    static constexpr bool position(int64_t lat, int64_t lon) { return latitude(lat) || longitude(lon); }

private:
    static constexpr int64_t MaxLatitude = 90 * 600000;
    static constexpr int64_t MaxLongitude = 180 * 600000;
};
