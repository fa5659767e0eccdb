/*
 * Turns the raw integers of the GNSS store into the texts the page shows. fromStore() reads the
 * store and sends the numbers through the formatters, which are static and keep no state, so they
 * can be called alone with any value. Where a number means "no value", the formatter gives "--" in
 * place of digits.
 */
#include "pages/monitor/xGnssTexts.h"

#include "core/qNmea0183Module.h"
#include "device/xData_GNSS.h"

#include <cstdlib>

namespace {

// "<whole>.<two-digit hundredths>"
QString hundredths(uint32_t value)
{
    // The remainder needs its leading zero: 1205 gives "12" and "05", which without padding would
    // read 12.5.
    return QStringLiteral("%1.%2").arg(value / 100).arg(value % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

QString xGnssTexts::sogText(uint16_t sog)
{
    if (sog == xData_GNSS::SogNotAvailable)
        return QStringLiteral("--");
    return hundredths(sog) + QStringLiteral(" kn");
}

QString xGnssTexts::cogText(uint16_t cog)
{
    if (cog == xData_GNSS::CogNotAvailable)
        return QStringLiteral("--");
    return hundredths(cog) + QChar(0x00B0);
}

QString xGnssTexts::dopText(uint16_t dop)
{
    if (dop == 0)
        return QStringLiteral("--");
    return hundredths(dop);
}

// A real altitude of exactly 0 is shown as "--" too, since 0 is the mark for no value.
QString xGnssTexts::altitudeText(int32_t altitude)
{
    if (altitude == 0)
        return QStringLiteral("--");
    // Widened first, because the lowest 32-bit value has no positive counterpart in 32 bits. The
    // sign is written apart from the digits: -5 / 10 is 0 and would lose the minus, while this way
    // -5 gives "-0.5".
    const qint64 magnitude = std::llabs(qint64(altitude));
    return QStringLiteral("%1%2.%3")
        .arg(altitude < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 10)
        .arg(magnitude % 10);
}

QString xGnssTexts::fixText(int fixMode)
{
    switch (fixMode) {
    case 3: return QStringLiteral("3D");
    case 2: return QStringLiteral("2D");
    default: return QStringLiteral("Lost");
    }
}

QString xGnssTexts::positionText(int32_t position, int styleIndex, char axis)
{
    return qNmea0183Module::formatPos(position, styleIndex + 1, static_cast<unsigned char>(axis));
}

xGnssTexts::Values xGnssTexts::fromStore(int positionStyleIndex)
{
    Values v;
    v[Field_Date] = QString::fromStdString(xData_GNSS::dateText());
    v[Field_Time] = QString::fromStdString(xData_GNSS::timeText());
    // Built from the two entries above, so those must be filled first; the tile and the tree rows
    // then agree.
    v[Field_Utc] = QStringLiteral("%1 %2").arg(v[Field_Date], v[Field_Time]);
    v[Field_Latitude] = positionText(xData_GNSS::latitude(), positionStyleIndex, 'N');
    v[Field_Longitude] = positionText(xData_GNSS::longitude(), positionStyleIndex, 'E');
    v[Field_Altitude] = altitudeText(xData_GNSS::altitude());
    v[Field_Fix] = fixText(xData_GNSS::fixMode());
    v[Field_PDOP] = dopText(xData_GNSS::pdop());
    v[Field_HDOP] = dopText(xData_GNSS::hdop());
    v[Field_VDOP] = dopText(xData_GNSS::vdop());
    v[Field_SOG] = sogText(xData_GNSS::sogKnots());
    v[Field_COG] = cogText(xData_GNSS::cogDegreeTrue());
    v[Field_InUse] = QString::number(xData_GNSS::getSatelliteInUse_count());
    v[Field_InTrack] = QString::number(xData_GNSS::getSatelliteInTrack_count());
    v[Field_InView] = QString::number(xData_GNSS::getSatelliteInView_count());
    return v;
}
