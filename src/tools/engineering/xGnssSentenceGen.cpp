/*
 * Builds NMEA 0183 sentences for a simulated GNSS receiver from one set of values. Each gen method
 * joins its fields with commas and hands the body to sentence(), which adds the start, talker and
 * formatter and has the checksum appended. hasFix() decides for several sentences at once: with
 * either axis not available, the status, mode and quality fields built on it report no fix,
 * whatever was selected. The typed texts go in as they stand, so fieldsInError() is to be asked
 * before generating.
 */
#include "xGnssSentenceGen.h"

#include "nmea/xNmea0183_ex.h"

namespace {

// Pads but does not cut: 7 gives "07", while 123 stays "123". Callers have to pass values below
// 100 to keep the fixed-width fields.
QString twoDigits(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// A zero char means nothing is selected and gives an empty field instead of a NUL inside the
// sentence.
QString letter(char c)
{
    return c != 0 ? QString(QLatin1Char(c)) : QString();
}

} // namespace

QString& xGnssSimValues::text(Field f)
{
    switch (f) {
    case Talker:
        return talker;
    case Cog:
        return cog;
    case Sog:
        return sog;
    case Heading:
        return heading;
    case Altitude:
        return altitude;
    case Pdop:
        return pdop;
    case Hdop:
        return hdop;
    case Vdop:
        return vdop;
    case ExpErrorLatitude:
        return expErrorLatitude;
    case ExpErrorLongitude:
        // Leaves the switch for the return below, so that every path returns a reference.
        break;
    }
    return expErrorLongitude;
}

QList<xGnssSimValues::Field> xGnssSimValues::fieldsInError() const
{
    // The result keeps the order of the list below. Only the typed texts are tested, not the date,
    // time or position.
    QList<Field> out;
    for (Field f : {Talker, Cog, Sog, Heading, Altitude, Pdop, Hdop, Vdop, ExpErrorLatitude, ExpErrorLongitude}) {
        if (!xNmea0183_ex::isSentenceText(text(f).toStdString()))
            out << f;
    }
    return out;
}

QString xGnssSentenceGen::getUTCtime(const xGnssSimValues& v)
{
    return twoDigits(v.hour) + twoDigits(v.minute) + twoDigits(v.second) + QStringLiteral(".00");
}

// Day, month, year: 3 February 25 gives "030225". The year has to be two digits already, as 2025
// would make the field eight long.
QString xGnssSentenceGen::getUTCdate(const xGnssSimValues& v)
{
    return twoDigits(v.day) + twoDigits(v.month) + twoDigits(v.year);
}

QString xGnssSentenceGen::getPosition(const xGnssSimValues& v)
{
    // The editor's 91 (181) degrees is "not available": a receiver knows that
    // as empty fields; "9100.0000,N" would read as a position out of range.
    const auto axis = [](int value, int notAvailable, int degreeDigits, const char* positive, const char* negative) {
        // One comma stands for two empty fields, value and letter, so the field count stays the
        // same. With both axes missing the result is ",,,", four empty fields.
        if (value == notAvailable)
            return QStringLiteral(",");
        return QString::fromStdString(xNmea0183_ex::convertPos2FixedLenField(value, degreeDigits)) + QLatin1Char(',')
               + QLatin1String(value < 0 ? negative : positive);
    };
    return axis(v.latitude, xGnssSimValues::LatitudeNotAvailable, 2, "N", "S") + QLatin1Char(',')
           + axis(v.longitude, xGnssSimValues::LongitudeNotAvailable, 3, "E", "W");
}

bool xGnssSentenceGen::hasFix(const xGnssSimValues& v)
{
    // One missing axis is enough to lose the fix, even though getPosition() still writes the other
    // one.
    return v.latitude != xGnssSimValues::LatitudeNotAvailable && v.longitude != xGnssSimValues::LongitudeNotAvailable;
}

QString xGnssSentenceGen::getStatus(const xGnssSimValues& v)
{
    return hasFix(v) ? letter(v.status) : QStringLiteral("V");
}

QString xGnssSentenceGen::getModeIndicator(const xGnssSimValues& v)
{
    return hasFix(v) ? letter(v.modeIndicator) : QStringLiteral("N");
}

QString xGnssSentenceGen::getNavigationalStatus(const xGnssSimValues& v)
{
    return hasFix(v) ? letter(v.navigationalStatus) : QStringLiteral("V");
}

QString xGnssSentenceGen::getSogKmh(const xGnssSimValues& v)
{
    bool ok = false;
    // One knot is 1.852 km/h, so "10" gives "18.52". A speed that is empty or not a number gives
    // 0.
    const double knots = getSOG(v).toDouble(&ok);
    return QString::number(ok ? knots * 1.852 : 0.0, 'g', 6);
}

QString xGnssSentenceGen::sentence(const xGnssSimValues& v, const char* formatter, const QString& body)
{
    // The talker and formatter join without a separator, "GP" and "RMC" becoming "$GPRMC,". The
    // comma is added here, so a body must not start with its own.
    const QString text = QLatin1Char('$') + v.talker + QLatin1String(formatter) + QLatin1Char(',') + body;
    return QString::fromStdString(xNmea0183_ex::appendChecksum(text.toStdString(), true));
}

QString xGnssSentenceGen::genRMC(const xGnssSimValues& v)
{
    // getPosition() is one list entry but four fields, so these 10 entries make 13 fields. The two
    // empty ones are the magnetic variation and its direction.
    return sentence(v, "RMC",
                    QStringList{getUTCtime(v), getStatus(v), getPosition(v), getSOG(v), getCOG(v), getUTCdate(v),
                                QString(), QString(), getModeIndicator(v), getNavigationalStatus(v)}
                        .join(QLatin1Char(',')));
}

QString xGnssSentenceGen::genGGA(const xGnssSimValues& v)
{
    // The quality depends on hasFix() alone, not on the selected mode; satellite count and geoid
    // separation are fixed.
    return sentence(v, "GGA",
                    QStringList{getUTCtime(v), getPosition(v), hasFix(v) ? QStringLiteral("1") : QStringLiteral("0"),
                                QStringLiteral("05"), getHDOP(v),
                                getAltitude(v), QStringLiteral("M"), QStringLiteral("17.2"), QStringLiteral("M"),
                                QString(), QString()}
                        .join(QLatin1Char(',')));
}

QString xGnssSentenceGen::genGLL(const xGnssSimValues& v)
{
    return sentence(
        v, "GLL",
        QStringList{getPosition(v), getUTCtime(v), getStatus(v), getModeIndicator(v)}.join(QLatin1Char(',')));
}

QString xGnssSentenceGen::genGNS(const xGnssSimValues& v)
{
    // The mode and navigational status stand fixed here, whatever the page
    // selects; without a fix they say so.
    const bool fix = hasFix(v);
    return sentence(v, "GNS",
                    QStringList{getUTCtime(v), getPosition(v), fix ? QStringLiteral("A") : QStringLiteral("N"),
                                QStringLiteral("14"), getHDOP(v), getAltitude(v), QStringLiteral("6.5"), QString(),
                                QString(), fix ? QStringLiteral("S") : QStringLiteral("V")}
                        .join(QLatin1Char(',')));
}

QString xGnssSentenceGen::genGSA(const xGnssSimValues& v)
{
    QStringList f{QStringLiteral("M"), getFixMode(v)};
    // The loop counter serves as the satellite number, so the 12 places read 00 to 11.
    for (int sat = 0; sat < 12; ++sat)
        f << twoDigits(sat);
    f << getPDOP(v) << getHDOP(v) << getVDOP(v) << QStringLiteral("0");
    return sentence(v, "GSA", f.join(QLatin1Char(',')));
}

QString xGnssSentenceGen::genVTG(const xGnssSimValues& v)
{
    // The same course fills the true and the magnetic field, as no variation is applied.
    return sentence(v, "VTG",
                    QStringList{getCOG(v), QStringLiteral("T"), getCOG(v), QStringLiteral("M"), getSOG(v), QStringLiteral("N"),
                                getSogKmh(v), QStringLiteral("K"), getModeIndicator(v)}
                        .join(QLatin1Char(',')));
}

QString xGnssSentenceGen::genDTM(const xGnssSimValues& v)
{
    // The body is constant; only the talker comes from the values.
    return sentence(v, "DTM", QStringLiteral("W84,,,,,,,P90"));
}

QString xGnssSentenceGen::genGBS(const xGnssSimValues& v)
{
    return sentence(v, "GBS",
                    QStringList{getUTCtime(v), v.expErrorLatitude, v.expErrorLongitude, QStringLiteral("0.0"),
                                QStringLiteral("0"), QStringLiteral("0.0"), QStringLiteral("0.0"),
                                QStringLiteral("0.0"), QString(), QString()}
                        .join(QLatin1Char(',')));
}

QString xGnssSentenceGen::genHDG(const xGnssSimValues& v)
{
    // Deviation and variation, each with its direction, stay empty but keep their places.
    return sentence(v, "HDG", v.heading + QStringLiteral(",,,,"));
}

QString xGnssSentenceGen::genHDT(const xGnssSimValues& v)
{
    return sentence(v, "HDT", v.heading + QStringLiteral(",T"));
}

QString xGnssSentenceGen::genTHS(const xGnssSimValues& v)
{
    // The mode is fixed to S, which marks the heading as simulated.
    return sentence(v, "THS", v.heading + QStringLiteral(",S"));
}
