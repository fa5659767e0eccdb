#pragma once
// The value texts of the GNSS Status page, from the GNSS store: date, time,
// position in the three cycled styles, fix, speed and course over ground,
// dilutions of precision, altitude and the satellite counts; and the rows of
// the page's values tree.

#include <QString>
#include <QtGlobal>

#include <array>
#include <cstdint>

class xGnssTexts
{
public:
    xGnssTexts() = delete;

    enum Field : int {
        Field_None, // a tree row without a value
        Field_Date,
        Field_Time,
        Field_Utc, // date and time, for the UTC tile
        Field_Latitude,
        Field_Longitude,
        Field_Altitude,
        Field_Fix,
        Field_PDOP,
        Field_HDOP,
        Field_VDOP,
        Field_SOG,
        Field_COG,
        Field_InUse,
        Field_InTrack,
        Field_InView,
        FieldCount
    };
    using Values = std::array<QString, FieldCount>;

    // One row of the values tree; parent is the index of its parent row, -1 at top level.
    struct TreeRow
    {
        const char* caption;
        int parent;
        const char* tooltip; // empty: none
        Field field;
    };
    static constexpr std::array<TreeRow, 17> TreeRows = {{
        {"UTC", -1, "", Field_None},
        {"Date", 0, "", Field_Date},
        {"Time", 0, "", Field_Time},
        {"Position", -1, "", Field_None},
        {"Latitude", 3, "", Field_Latitude},
        {"Longitude", 3, "", Field_Longitude},
        {"Altitude (meter)", 3, "", Field_Altitude},
        {"DOP", -1, "dilution of precision", Field_None},
        {"PDOP", 7, "position dilution of precision", Field_PDOP},
        {"HDOP", 7, "horizontal dilution of precision", Field_HDOP},
        {"VDOP", 7, "vertical dilution of precision", Field_VDOP},
        {"SOG (knot)", -1, "speed over ground", Field_SOG},
        {"COG", -1, "course over ground", Field_COG},
        {"Satellite", -1, "", Field_None},
        {"In Use", 13, "number of satellite in use", Field_InUse},
        {"In Track", 13, "number of satellite in track", Field_InTrack},
        {"In View", 13, "number of satellite in view", Field_InView},
    }};

    static constexpr int PositionStyleCount = 3;

    // Hundredths of a knot: "--" for 10230, else "12.05 kn".
    static QString sogText(uint16_t sog);
    // Hundredths of a degree: "--" for 36000, else "45.05°".
    static QString cogText(uint16_t cog);
    // Hundredths: "--" for 0, else "1.50".
    static QString dopText(uint16_t dop);
    // Tenths of a metre: "--" for 0, else "-1.5", "-0.5", "12.3".
    static QString altitudeText(int32_t altitude);
    // "3D", "2D", anything else "Lost".
    static QString fixText(int fixMode);
    // The position formatter with style index + 1 (decimal degrees, degrees
    // and minutes, degrees minutes and seconds); axis 'N' or 'E'.
    static QString positionText(int32_t position, int styleIndex, char axis);
    // The next style index of a click on a position tile: 1, 2, 0, 1, ...
    static int nextPositionStyle(int styleIndex) { return (styleIndex + 1) % PositionStyleCount; }

    // Every value of the page from the store (each value read once).
    static Values fromStore(int positionStyleIndex);
};
