#pragma once
// The rows of a vessel table (the Other Vessels page, the Home page's compact
// table): "No", "MMSI", "Ship's Name", "Call Sign", "Class", "SOG(Kn)", "COG",
// "Latitude", "Longitude", "Range(NM)", "Bearing(°)", "Report Age(s)".
//
// Range and bearing are worked out from the reference position (the own
// ship's) when a row is read; "N/A" while either position is not available.
// The report age is the table's clock, which counts seconds only while a
// device is connected, less the clock when the row was last read: a tick
// moves the clock and signals the age column once, whatever the rows.
// Rows are banded by their place in the view. A sort orders the rows once;
// numbers (SOG, COG, positions, range, bearing, age) sort by value, with "N/A"
// below every value, texts by text.
//
// GUI thread only.

#include "pages/traffic/xStationTableModel.h"

class xVesselTableModel : public xStationTableModel
{
public:
    enum Column {
        ColNo, ColMmsi, ColName, ColCallSign, ColClass, ColSog, ColCog, ColLatitude, ColLongitude, ColRange,
        ColBearing, ColAge, ColumnCount
    };

    explicit xVesselTableModel(QObject* parent = nullptr);

    // The own ship's position, for the rows read from now on.
    void setReference(int32_t latitude, int32_t longitude);
    // One second more on every row's age.
    void tickAge();

    // The text without its trailing '@' padding.
    static QString checkString(const std::string& text);
    // The text as checkString shows it into `shown`, unless it shows so already.
    static void keepText(QString& shown, const std::string& text);
    // "[A]", "[B]", "[BASE]", "[AtoN]" or "--".
    static QString formatClass(int category);

protected:
    Columns read(Row& row, xData_AisObject& record) override;
    QVariant cell(const Row& row, int shown, int column, int role) const override;
    bool lessThan(const Row& a, const Row& b, int column, Qt::SortOrder order) const override;

private:
    QVariant value(const Row& row, int column) const;

    int32_t m_RefLatitude = xData_AisObject::NotAvailableLat;
    int32_t m_RefLongitude = xData_AisObject::NotAvailableLon;
    qint64 m_AgeClock = 0;
};
