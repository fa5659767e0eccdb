/*
 * Keeps one row per AIS record and answers the view from those rows. read copies a record's fields
 * into its row, works out range and bearing and stamps the row with the age clock. value turns a
 * row into what a column shows, cell adds alignment and banding, and lessThan compares the stored
 * numbers rather than the shown text for every numeric column. The reference position and the age
 * clock belong to the table, so a new reference leaves rows already read as they are, while one
 * step of the clock ages them all.
 */
#include "pages/traffic/xVesselTableModel.h"

#include "ais/xAisNotAvailable.h"
#include "pages/traffic/xAisObjectViewText.h"

#include "widgets/views/xqTableView.h"

#include <QBrush>
#include <QColor>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

QString notAvailable()
{
    return xAisObjectViewText::notAvailableText();
}

// A number to sort by; "N/A" below every value.
double sortValue(bool available, double value)
{
    // Two missing values compare equal, since minus infinity is not less than itself, so the
    // ordering stays consistent for the sort.
    return available ? value : -std::numeric_limits<double>::infinity();
}
} // namespace

// The titles stand in the order of the Column enum: a title's place is the column number that
// value, cell and lessThan switch on. A column added to one has to be added at the same place in
// the other.
xVesselTableModel::xVesselTableModel(QObject* parent)
    : xStationTableModel({QStringLiteral("No"), QStringLiteral("MMSI"), QStringLiteral("Ship's Name"),
                          QStringLiteral("Call Sign"), QStringLiteral("Class"), QStringLiteral("SOG(Kn)"),
                          QStringLiteral("COG"), QStringLiteral("Latitude"), QStringLiteral("Longitude"),
                          QStringLiteral("Range(NM)"), QString::fromUtf8("Bearing(\u00B0)"),
                          QStringLiteral("Report Age(s)")},
                         parent)
{
}

void xVesselTableModel::setReference(int32_t latitude, int32_t longitude)
{
    // Nothing is recalculated or signalled here: a row keeps its old range and bearing until read
    // runs for it again.
    m_RefLatitude = latitude;
    m_RefLongitude = longitude;
}

void xVesselTableModel::tickAge()
{
    // No row is touched: the age is worked out when shown. A row stamped at 40 shows 5 once the
    // clock stands at 45.
    ++m_AgeClock;
    columnChanged(ColAge);
}

QString xVesselTableModel::checkString(const std::string& text)
{
    return xAisObjectViewText::aisText(text);
}

void xVesselTableModel::keepText(QString& shown, const std::string& text)
{
    // Most reports repeat the text: it is made again only when it changed.
    // Only ASCII compares byte for character: other bytes are UTF-8, so any
    // such text is made again.
    const size_t end = std::min(text.find('@'), text.size());
    // Without an '@' find gives npos, and the minimum makes end the whole length. "ABC@@@" gives
    // end 3, so a shown "ABC" passes the length test and then matches letter by letter, and no new
    // string is built.
    bool same = size_t(shown.size()) == end;
    const QChar* kept = shown.constData();
    for (size_t i = 0; same && i < end; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        same = c < 0x80 && kept[i].unicode() == c;
    }
    if (!same)
        shown = checkString(text);
}

QString xVesselTableModel::formatClass(int category)
{
    switch (category) {
    case xData_AisObject::ClassA: return QStringLiteral("[A]");
    case xData_AisObject::ClassB: return QStringLiteral("[B]");
    case xData_AisObject::BaseStation: return QStringLiteral("[BASE]");
    case xData_AisObject::AtoN: return QStringLiteral("[AtoN]");
    default: return QStringLiteral("--");
    }
}

xStationTableModel::Columns xVesselTableModel::read(Row& row, xData_AisObject& o)
{
    // An aid to navigation has its name in a field of its own.
    keepText(row.name, o.m_Category == xData_AisObject::AtoN ? o.m_AtoNName : o.m_ShipName);
    keepText(row.callSign, o.m_CallSign);
    row.category = o.m_Category;
    row.sog = o.m_Sog;
    row.cog = o.m_Cog;
    row.latitude = o.m_Latitude;
    row.longitude = o.m_Longitude;
    // Both positions have to be available. Otherwise range and bearing in the row keep whatever
    // they held before, so they may be used only after testing placed, as value and lessThan do.
    row.placed = !xAisNotAvailable::position(m_RefLatitude, m_RefLongitude)
                 && !xAisNotAvailable::position(o.m_Latitude, o.m_Longitude);
    if (row.placed) {
        // The record keeps them too: its detail tree shows them.
        o.setRangeBearingRefPos(m_RefLatitude, m_RefLongitude);
        // Taken from the record only after the call above has worked them out for the current
        // reference.
        row.range = o.m_Range;
        row.bearing = o.m_Bearing;
    }
    // Age is the clock less this stamp, so it shows 0 until the next tick.
    row.heard = m_AgeClock;
    return {0, ColumnCount - 1}; // the age starts again: the row changed
}

QVariant xVesselTableModel::value(const Row& row, int column) const
{
    switch (column) {
    case ColNo: return row.number;
    case ColMmsi: return mmsiText(row.mmsi);
    case ColName: return row.name;
    case ColCallSign: return row.callSign;
    case ColClass: return formatClass(row.category);
    // SOG and COG are held in tenths: 123 shows as 12.3. Both branches are wrapped in QVariant
    // because a conditional needs one common type for text and number.
    case ColSog: return xAisNotAvailable::sog(row.sog) ? QVariant(notAvailable()) : QVariant(row.sog / 10.0);
    case ColCog: return xAisNotAvailable::cog(row.cog) ? QVariant(notAvailable()) : QVariant(row.cog / 10.0);
    case ColLatitude: return xAisObjectViewText::positionText(row.latitude, 2, 'N');
    case ColLongitude: return xAisObjectViewText::positionText(row.longitude, 2, 'E');
    case ColRange: return row.placed ? QString::number(row.range, 'f', 2) : notAvailable();
    // Tenths of a degree, as the COG: more digits would claim a precision
    // two positions in 1/10000 minute do not give.
    case ColBearing: return row.placed ? QString::number(row.bearing, 'f', 1) : notAvailable();
    case ColAge: return int(m_AgeClock - row.heard);
    default: return QVariant();
    }
}

QVariant xVesselTableModel::cell(const Row& row, int shown, int column, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return value(row, column);
    case Qt::TextAlignmentRole:
        if (column == ColNo)
            return int(Qt::AlignCenter);
        if (column == ColLatitude || column == ColLongitude)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    case Qt::BackgroundRole:
        // Uses the place in the view, not the row's own number, so the bands still alternate after
        // a sort.
        return QBrush(xqTableView::rowBackground(shown % 2 == 0));
    default:
        return QVariant();
    }
}

// Compares in ascending sense whatever sort order is passed in; the parameter is left unused.
bool xVesselTableModel::lessThan(const Row& a, const Row& b, int column, Qt::SortOrder) const
{
    const auto byValue = [](double x, double y) { return x < y; };
    switch (column) {
    case ColNo: return a.number < b.number;
    case ColMmsi: return a.mmsi < b.mmsi;
    case ColName: return a.name < b.name;
    case ColCallSign: return a.callSign < b.callSign;
    // Ordered by the shown text, not the category number: "--", "[A]", "[AtoN]", "[BASE]", "[B]",
    // because 'A' comes before ']' and ']' before 't'.
    case ColClass: return formatClass(a.category) < formatClass(b.category);
    case ColSog:
        return byValue(sortValue(!xAisNotAvailable::sog(a.sog), a.sog), sortValue(!xAisNotAvailable::sog(b.sog), b.sog));
    case ColCog:
        return byValue(sortValue(!xAisNotAvailable::cog(a.cog), a.cog), sortValue(!xAisNotAvailable::cog(b.cog), b.cog));
    case ColLatitude:
        // Each coordinate is tested on its own here, unlike range and bearing, which need the
        // whole position.
        return byValue(sortValue(!xAisNotAvailable::latitude(a.latitude), a.latitude),
                       sortValue(!xAisNotAvailable::latitude(b.latitude), b.latitude));
    case ColLongitude:
        return byValue(sortValue(!xAisNotAvailable::longitude(a.longitude), a.longitude),
                       sortValue(!xAisNotAvailable::longitude(b.longitude), b.longitude));
    case ColRange: return byValue(sortValue(a.placed, a.range), sortValue(b.placed, b.range));
    case ColBearing: return byValue(sortValue(a.placed, a.bearing), sortValue(b.placed, b.bearing));
    // The comparison is turned round because a later stamp means a smaller age: at clock 50,
    // stamps 48 and 40 are ages 2 and 10, and 48 > 40 puts the younger first.
    case ColAge: return a.heard > b.heard; // read longer ago: older
    default: return false;
    }
}
