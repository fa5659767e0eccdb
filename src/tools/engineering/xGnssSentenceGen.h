#pragma once
// The GNSS simulator's sentences as plain functions of the values its page
// shows: each generator gives one complete sentence with checksum and CR LF.
// Field texts go in as typed; fieldsInError() tells which of them would break
// a sentence's framing.

#include <QList>
#include <QString>

struct xGnssSimValues
{
    QString talker = QStringLiteral("GP");
    int year = 0; // two digits; 2000 is added where a full year is needed
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    // 91 (181) degrees north (east) sharp: not available, empty fields.
    static constexpr int LatitudeNotAvailable = 54600000;
    static constexpr int LongitudeNotAvailable = 108600000;
    int latitude = 15353020;  // 1/10000 minute, negative south
    int longitude = 72980849; // 1/10000 minute, negative west
    QString cog = QStringLiteral("123.4");
    QString sog = QStringLiteral("12.34");
    QString heading = QStringLiteral("123.4");
    QString altitude = QStringLiteral("52.7");
    QString pdop = QStringLiteral("4.35");
    QString hdop = QStringLiteral("3.24");
    QString vdop = QStringLiteral("2.91");
    int fixMode = 3;
    char status = 'A';
    char modeIndicator = 'A';
    char navigationalStatus = 'S';
    QString expErrorLatitude = QStringLiteral("-3.2");
    QString expErrorLongitude = QStringLiteral("5.09");
    QString mmsi = QStringLiteral("002000005"); // of message 4

    // The typed texts that go into sentences unchanged.
    enum Field { Talker, Cog, Sog, Heading, Altitude, Pdop, Hdop, Vdop, ExpErrorLatitude, ExpErrorLongitude };
    QString& text(Field f);
    const QString& text(Field f) const { return const_cast<xGnssSimValues*>(this)->text(f); }
    // The typed texts a sentence cannot carry as they stand (a character that
    // IEC 61162-1 reserves or outside printable ASCII):
    // a sentence built from them would not read back as it was meant, so none
    // is sent while one is listed.
    QList<Field> fieldsInError() const;
};

class xGnssSentenceGen
{
public:
    // Field texts as the sentences carry them.
    static QString getUTCtime(const xGnssSimValues& v); // hhmmss.00
    static QString getUTCdate(const xGnssSimValues& v); // ddmmyy
    // ddmm.mmmm,N,dddmm.mmmm,E; an axis not available as two empty fields.
    static QString getPosition(const xGnssSimValues& v);
    static QString getFixMode(const xGnssSimValues& v) { return QString::number(v.fixMode); }
    // The typed texts, exactly as typed.
    static QString getSOG(const xGnssSimValues& v) { return v.sog; }
    static QString getCOG(const xGnssSimValues& v) { return v.cog; }
    static QString getAltitude(const xGnssSimValues& v) { return v.altitude; }
    static QString getPDOP(const xGnssSimValues& v) { return v.pdop; }
    static QString getHDOP(const xGnssSimValues& v) { return v.hdop; }
    static QString getVDOP(const xGnssSimValues& v) { return v.vdop; }
    // False while an axis is "not available": a receiver without a fix sends
    // its position fields empty, status V, mode N and GGA quality 0, and so
    // do the sentences then, whatever the page selects.
    static bool hasFix(const xGnssSimValues& v);
    // The chosen letters (V, N, V without a fix); empty when a combo box carries none.
    static QString getStatus(const xGnssSimValues& v);
    static QString getModeIndicator(const xGnssSimValues& v);
    static QString getNavigationalStatus(const xGnssSimValues& v);
    // The SOG text read as knots, in km/h with at most six significant digits
    // ("22.8537" for "12.34"); an unreadable SOG counts as 0.
    static QString getSogKmh(const xGnssSimValues& v);

    static QString genRMC(const xGnssSimValues& v);
    static QString genGGA(const xGnssSimValues& v);
    static QString genGLL(const xGnssSimValues& v);
    static QString genGNS(const xGnssSimValues& v);
    static QString genGSA(const xGnssSimValues& v);
    static QString genVTG(const xGnssSimValues& v);
    static QString genDTM(const xGnssSimValues& v);
    static QString genGBS(const xGnssSimValues& v);
    static QString genHDG(const xGnssSimValues& v);
    static QString genHDT(const xGnssSimValues& v);
    static QString genTHS(const xGnssSimValues& v);

    // "$", talker, formatter, ",", body, then checksum and CR LF.
    static QString sentence(const xGnssSimValues& v, const char* formatter, const QString& body);
};
