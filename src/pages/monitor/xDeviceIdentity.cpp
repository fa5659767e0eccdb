/*
 * Turns a VER reply into the display texts of the identity rows and, separately, reads an
 * identifier as a number.
 */
#include "pages/monitor/xDeviceIdentity.h"

#include "device/xData_NmeaCommon.h"
#include "nmea/xNmea0183_ex.h"

#include <limits>

QString xDeviceIdentity::cleanFirmwareText(const QString& revision)
{
    static const QString kAtoN = QStringLiteral("ATON-");
    static const QString kType3 = QStringLiteral(" (TYPE 3)");
    QString text = revision;
    const int aton = text.indexOf(kAtoN);
    if (aton >= 0)
        text.remove(aton, kAtoN.size());
    // Searched only after the first removal, as an earlier index would be stale: in "ATON-1.2.3
    // (TYPE 3)" the suffix starts at 10 before it and at 5 after.
    const int type3 = text.indexOf(kType3);
    if (type3 >= 0)
        text.remove(type3, kType3.size());
    return text;
}

namespace {

// A VER text as the device holds it: the sentence carries reserved
// characters as IEC 61162-1 escapes ("SN^2C1" is "SN,1").
QString held(const std::string& text)
{
    return QString::fromStdString(xNmea0183_ex::decodeEscapes(text));
}

} // namespace

xDeviceIdentity::Values xDeviceIdentity::values(const xData_NmeaFtm_VER& ver)
{
    Values v;
    v[Row_DeviceType] = held(ver.m_DeviceType);
    v[Row_VendorId] = held(ver.m_VendorId);
    // The store's placeholder of "no device identified" is no identifier to show.
    if (ver.m_UniqueIdentifier != xData_NmeaFtm_VER::NoUniqueIdentifier)
        v[Row_UniqueIdentifier] = held(ver.m_UniqueIdentifier);
    v[Row_SerialNumber] = held(ver.m_ManufacturerSerialNo);
    v[Row_ModelCode] = held(ver.m_ModelCode);
    v[Row_FirmwareVersion] = cleanFirmwareText(held(ver.m_SoftwareRevision));
    v[Row_HardwareVersion] = held(ver.m_HardwareRevision);
    return v;
}

xDeviceIdentity::Values xDeviceIdentity::fromStore()
{
    return values(xData_NmeaCommon::FtmVER());
}

quint32 xDeviceIdentity::identifierNumber(const std::string& identifier)
{
    if (identifier.empty())
        return 0;
    quint64 value = 0;
    for (const char c : identifier) {
        if (c < '0' || c > '9')
            return 0;
        // The limit is checked after each digit, so value is at most 4294967295 before the next
        // multiplication and cannot overflow 64 bits. "4294967296" gives 0, while leading zeros do
        // no harm.
        value = value * 10 + quint64(c - '0');
        if (value > std::numeric_limits<quint32>::max())
            return 0;
    }
    return quint32(value);
}
