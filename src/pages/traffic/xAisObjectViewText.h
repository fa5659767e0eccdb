#pragma once
// What the AIS object detail tree shows of one target record: its rows
// (captions, tool tips, groups) in tree order and the value text of each of
// its 36 value rows. Pure functions of the record; the tree widget puts the
// texts into its value labels.

#include "ais/xData_AisObject.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

class xAisObjectViewText
{
public:
    // The value rows, in tree order.
    enum Value {
        Mmsi, ShipName, CallSign, VendorId, NavStatus,
        UtcDate, UtcTime,
        Latitude, Longitude, Altitude,
        Sog, Cog, Rot, PosAccuracy, Heading, TimeStamp, CommState, Destination, Epfs, TxCtlLongRange,
        Dimension, ShipType,
        AtoNName, AtoNType, AtoNStatus, VirtualAtoN,
        Manoeuvre, OffPosition,
        ClassBUnitFlag, ClassBDisplayFlag, ClassBDscFlag, ClassBBandFlag, ClassBMsg22Flag, ModeFlag, RaimFlag,
        CommStateSelectFlag,
        ValueCount
    };

    // One row of the tree: a value row (value >= 0) or a group row (value -1,
    // its children follow it). parent is the index of the group row in rows(),
    // -1 for a top-level row. toolTip is empty where the row has none.
    struct Row
    {
        const char* caption;
        const char* toolTip;
        int value;
        int parent;
    };
    static constexpr int RowCount = 41;
    static const std::array<Row, RowCount>& rows();

    // The 36 value texts of the record, in Value order. Position rows use
    // `positionStyle` (the position formatter's style; 2 as in the tables).
    static QStringList values(const xData_AisObject& o, int positionStyle = 2);

    // Single values, as the tree's updaters write them. The motion and
    // position texts show notAvailableText() for what xAisNotAvailable calls
    // not available; the vessel tables and the decoded message text use them too.
    static QString notAvailableText();
    // A six-bit text field as a receiver reads it: up to its first '@'
    // (code 0, which ends the text and pads the field).
    static QString aisText(const std::string& text);
    // The report's UTC second, or what 60 to 63 stand for (not available,
    // manual input, dead reckoning, positioning system inoperative).
    static QString timeStampText(uint8_t second);
    static QString sogText(uint16_t sog);
    static QString cogText(uint16_t cog);
    static QString headingText(uint16_t heading);
    // The coded rate of turn in degrees per minute (right positive); 127 and
    // -127 as "more than 5 degrees per 30 s" to the right or left.
    static QString rotText(int8_t rot);
    // axis 'N' for a latitude, 'E' for a longitude.
    static QString positionText(int position, int style, char axis);
    static QString utcDateText(uint16_t year, uint8_t month, uint8_t day);
    // "--" when the hour is 24 (not available).
    static QString utcTimeText(uint8_t hour, uint8_t minute, uint8_t second);
    // Message 9's altitude in metres.
    static QString altitudeText(uint16_t altitude);
    // The dimension word as the four distances to the reference point, in metres.
    static QString dimensionText(uint32_t dimension);
    static QString navStatusText(uint8_t status);
    static QString posAccuracyText(uint8_t accuracy);
    static QString manoeuvreText(uint8_t indicator);
    static QString epfsText(uint8_t type);
    static QString atonStatusText(uint8_t status);
};
