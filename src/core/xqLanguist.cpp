#include "core/xqLanguist.h"

#include <QCoreApplication>
#include <QMutexLocker>

QMutex xqLanguist::m_Lock;
std::array<QString, xqLanguist::TextCount> xqLanguist::m_strText;

#define L(text) QT_TRANSLATE_NOOP("xqLanguist", text)

const std::array<xqLanguist::Pieces, xqLanguist::TextCount> xqLanguist::m_Source = {{
    {L("Read device settings")},
    {L("Program Device")},
    {L("Send current setting to device")},
    {L("GPS")},
    {L("GLONASS")},
    {L("Galileo")},
    {L("BeiDou")},
    {L("Altitude higher than 500m")},
    {L("At sea level")},
    {L("DSC Monitoring")},
    {L("The option decides whether device will be able to\r\n"),
     L("receive shore station messages with its DSC receiver.")},
    {L("Dummy VDO output")},
    {L("Alarm sentence output")},
    {L("The option decides whether the device will output alarm sentences\r\n"),
     L("which are typically triggered when COG or HDG data is no more available.\r\n"),
     L("Default setting is disable.\r\n"), L("The enable option activates alarm output.")},
    {L("Output all Rx messages")},
    {L("G sensor detect")},
    {L("When detect G-force over threshold,\r\n"),
     L("system will trigger transmit AIS message 12 with following text.\r\n")},
    {L("NMEA Converter")},
    {L("Convert NMEA 0183 to NMEA 2000")},
    {L("The message 27 is primarily intended for long range detection of AIS Class A and Class B "
       "\"SO\" equipped vessels typically by satellite.\r\n"),
     L("When the option is checked, the device will start transmitting message 27.\r\n"),
     L("The frequency will be 156.775 and 156.825 MHz")},
    {L("Enable data convert between NMEA 0183 and NMEA 2000.")},
    {L("Send command")},
    {L("Encryption")},
    {L("Encryption Key")},
    {L("Encryption key, maximum 16 alphabetical characters.")},
}};
#undef L

QString xqLanguist::text(xqLang index)
{
    if (index < 0 || index >= TextCount)
        return QString();
    QMutexLocker lock(&m_Lock);
    return m_strText[size_t(index)];
}

void xqLanguist::updateText()
{
    // Translated outside the lock: a translator is user code.
    std::array<QString, TextCount> fresh;
    for (size_t i = 0; i < m_Source.size(); ++i)
        for (const char* piece : m_Source[i])
            if (piece)
                fresh[i] += QCoreApplication::translate("xqLanguist", piece);
    QMutexLocker lock(&m_Lock);
    m_strText = std::move(fresh);
}
