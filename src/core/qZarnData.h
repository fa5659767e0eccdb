#pragma once
// The structured payload of the bus: one record of each kind a message can be
// about. A sender fills the one member its message carries (converting
// constructor) and wraps the record in a QVariant; a receiver checks that the
// payload converts to qZarnData, takes a copy and reads only that member.
//
// The record crosses threads by value: members are owned values (copies never
// share), and copying or moving it costs what its members cost.

#include "nmea/xNmea0183_Data.h"

#include <QMetaType>

#include <utility>

class qZarnData
{
public:
    qZarnData() = default;
    explicit qZarnData(xNmea0183_Data data) : m_Nmea0183Data(std::move(data)) {}

    xNmea0183_Data m_Nmea0183Data; // Update_Nmea0183Data
};

// The model layer has no Qt: its records are declared to the meta-type system here.
Q_DECLARE_METATYPE(xNmea0183_Data)
Q_DECLARE_METATYPE(qZarnData)
