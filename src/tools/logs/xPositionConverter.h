#pragma once
// The Class B editor's position converter: degrees, minutes and seconds, or
// decimal degrees, typed as text, to a position in 1/10000 minute (600000 per
// degree) for the position editor. nullopt means "change nothing".

#include <QString>

#include <cstdint>
#include <optional>

class xPositionConverter
{
public:
    static constexpr int32_t LatitudeLimit = 54000000;   // 90 degrees
    static constexpr int32_t LongitudeLimit = 108000000; // 180 degrees
    static constexpr int MinutesPerDegree = 60;
    static constexpr int SecondsPerMinute = 60;

    // The fractions (seconds, decimal degrees) take the current locale's
    // decimal mark as well as '.'.
    //
    // sign x (|d| x 600000 + m x 10000 + (s x 10000 truncated) / 60): degrees
    // and minutes read as integers, seconds as a decimal number, each 0 when
    // empty; the sign is the degrees' ("-0" too) and belongs to the whole
    // position. No range check of the degrees (the editor limits them);
    // nullopt when a part holds text that is no such number, the minutes or
    // the seconds are 60 or more, the minutes or seconds carry a sign, or
    // the sum leaves 32 bits.
    static std::optional<int32_t> fromDms(const QString& degrees, const QString& minutes, const QString& seconds);
    // An optional sign, digits with an optional fraction (or a point and
    // digits) and an optional exponent, times 600000 truncated; nullopt for
    // other text or a value beyond +-limit.
    static std::optional<int32_t> fromDegrees(const QString& typed, int32_t limit);
};
