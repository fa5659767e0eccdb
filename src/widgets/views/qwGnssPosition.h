#pragma once
// The latitude/longitude editor: degrees, whole minutes, a fraction of the
// minute and a hemisphere, for latitude and longitude.
//
// Positions are signed integers, north and east positive. The setters take
// 1/10000 minute (600000 per degree); the getters return 10^-d minute, d the
// minute-fraction digit count (1 to 4, 4 at start), and positionString()
// gives the four NMEA 0183 position fields (ddmm.f,N,dddmm.f,E). 91 degrees
// north and 181 degrees east sharp (54600000, 108600000) are "not
// available", the editor's start; any other value beyond 90 (180) degrees is
// no position a device takes, and the editor is in error (errorText).
//
// Its inputs register in the editor's own change-tracking group; the page
// asks the editor itself (isChanged, updatePreviousData, hasError). Every
// change of an input, the setters' included, emits signal_DataChanged(true).
//
// GUI thread only.

#include "widgets/base/xqWidget.h"

class xqComboBox;
class xqLabel;
class xqSpinBox;

class qwGnssPosition : public xqWidget
{
    Q_OBJECT
public:
    static constexpr int NotAvailableLatitude = 54600000;   // 91 degrees
    static constexpr int NotAvailableLongitude = 108600000; // 181 degrees

    explicit qwGnssPosition(QWidget* parent = nullptr);

    void init(QWidget* w);
    void setupDisp(QWidget* w);
    void setupConnection();
    void handleChange();

    // 1/10000 minute; each part is clamped to its box's range.
    void setLatitude(int value);
    void setLongitude(int value);
    void setLatLon(int latitude, int longitude);
    // 10^-d minute, read from what the boxes show.
    int latitude() const;
    int longitude() const;
    // Kept to 1..4. The fraction boxes take the new range and their values
    // the new unit (4567 ten-thousandths become 4 tenths).
    void setMinuteFractionDigit(int digits);
    int minuteFractionDigit() const { return m_FractionDigit; }
    QString positionString() const;

    // Captions, tool tips and hemisphere names in the current language; the
    // chosen hemispheres stay.
    void updateText();
    void updatePreviousData();
    bool isChanged() const;
    // True while errorText() says why, or an input of the editor's group is in error.
    bool hasError() const;
    // Why what the editor shows cannot go: an axis beyond 90 (180) degrees
    // that is not the "not available" marker; empty when it can.
    QString errorText() const;

private:
    struct Axis
    {
        xqSpinBox* degree;
        xqSpinBox* minute;
        xqSpinBox* fraction;
        xqComboBox* hemisphere;
    };
    Axis latitudeAxis() const { return {m_LatDegree, m_LatMinute, m_LatFraction, m_LatHemisphere}; }
    Axis longitudeAxis() const { return {m_LonDegree, m_LonMinute, m_LonFraction, m_LonHemisphere}; }
    void setAxis(const Axis& axis, int value);
    int axisValue(const Axis& axis) const;
    // Why the axis (ending at `end` degrees) cannot go; empty when it can.
    QString axisError(const Axis& axis, int end, bool latitude) const;
    // Refills a hemisphere list in the current language, keeping its choice.
    static void fillHemispheres(xqComboBox* box, const char* positive, const char* negative);

    int m_FractionScale = 10000;
    int m_FractionDigit = 4;
    xqSpinBox* m_LatDegree = nullptr;
    xqSpinBox* m_LatMinute = nullptr;
    xqSpinBox* m_LatFraction = nullptr;
    xqSpinBox* m_LonDegree = nullptr;
    xqSpinBox* m_LonMinute = nullptr;
    xqSpinBox* m_LonFraction = nullptr;
    xqComboBox* m_LatHemisphere = nullptr;
    xqComboBox* m_LonHemisphere = nullptr;
    xqLabel* m_LatLabel = nullptr;
    xqLabel* m_LonLabel = nullptr;
};
