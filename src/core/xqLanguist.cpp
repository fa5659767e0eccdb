/*
 * Keeps the program's fixed texts in the current language, looked up by index. m_Source holds the
 * English pieces, updateText() translates and joins them into m_strText, and text() hands out a
 * copy under the lock. Until updateText() has run, each text is empty, and it has to run again
 * after a translator changes, because text() itself translates nothing.
 */
#include "core/xqLanguist.h"

#include <QCoreApplication>
#include <QMutexLocker>

QMutex xqLanguist::m_Lock;
std::array<QString, xqLanguist::TextCount> xqLanguist::m_strText;

// A row's position is its index in text(), so rows must keep the order of the xqLang values; a row
// put in the middle shifts those after it. The context in each macro must equal the one given to
// translate(), or the translation is not found.
const std::array<xqLanguist::Pieces, xqLanguist::TextCount> xqLanguist::m_Source = {{
    {QT_TRANSLATE_NOOP("xqLanguist", "Read device settings")},
    {QT_TRANSLATE_NOOP("xqLanguist", "Program Device")},
    {QT_TRANSLATE_NOOP("xqLanguist", "Send current setting to device")},
    {QT_TRANSLATE_NOOP("xqLanguist", "GPS")},
    {QT_TRANSLATE_NOOP("xqLanguist", "GLONASS")},
    {QT_TRANSLATE_NOOP("xqLanguist", "Galileo")},
    {QT_TRANSLATE_NOOP("xqLanguist", "BeiDou")},
    {QT_TRANSLATE_NOOP("xqLanguist", "Altitude higher than 500m")},
    {QT_TRANSLATE_NOOP("xqLanguist", "At sea level")},
    {QT_TRANSLATE_NOOP("xqLanguist", "DSC Monitoring")},
    {QT_TRANSLATE_NOOP("xqLanguist", "The option decides whether device will be able to\r\n"),
     QT_TRANSLATE_NOOP("xqLanguist", "receive shore station messages with its DSC receiver.")},
    {QT_TRANSLATE_NOOP("xqLanguist", "Dummy VDO output")},
    {QT_TRANSLATE_NOOP("xqLanguist", "Alarm sentence output")},
    {QT_TRANSLATE_NOOP("xqLanguist", "The option decides whether the device will output alarm sentences\r\n"),
     QT_TRANSLATE_NOOP("xqLanguist", "which are typically triggered when COG or HDG data is no more available.\r\n"),
     QT_TRANSLATE_NOOP("xqLanguist", "Default setting is disable.\r\n"), QT_TRANSLATE_NOOP("xqLanguist", "The enable option activates alarm output.")},
    {QT_TRANSLATE_NOOP("xqLanguist", "Output all Rx messages")},
    {QT_TRANSLATE_NOOP("xqLanguist", "G sensor detect")},
    {QT_TRANSLATE_NOOP("xqLanguist", "When detect G-force over threshold,\r\n"),
     QT_TRANSLATE_NOOP("xqLanguist", "system will trigger transmit AIS message 12 with following text.\r\n")},
    {QT_TRANSLATE_NOOP("xqLanguist", "NMEA Converter")},
    {QT_TRANSLATE_NOOP("xqLanguist", "Convert NMEA 0183 to NMEA 2000")},
    {QT_TRANSLATE_NOOP("xqLanguist", "The message 27 is primarily intended for long range detection of AIS Class A and Class B "
       "\"SO\" equipped vessels typically by satellite.\r\n"),
     QT_TRANSLATE_NOOP("xqLanguist", "When the option is checked, the device will start transmitting message 27.\r\n"),
     QT_TRANSLATE_NOOP("xqLanguist", "The frequency will be 156.775 and 156.825 MHz")},
    {QT_TRANSLATE_NOOP("xqLanguist", "Enable data convert between NMEA 0183 and NMEA 2000.")},
    {QT_TRANSLATE_NOOP("xqLanguist", "Send command")},
    {QT_TRANSLATE_NOOP("xqLanguist", "Encryption")},
    {QT_TRANSLATE_NOOP("xqLanguist", "Encryption Key")},
    {QT_TRANSLATE_NOOP("xqLanguist", "Encryption key, maximum 16 alphabetical characters.")},
}};

QString xqLanguist::text(xqLang index)
{
    // An index outside the table gives an empty string. The test comes before the cast to size_t,
    // which would turn a negative index into a huge one.
    if (index < 0 || index >= TextCount)
        return QString();
    QMutexLocker lock(&m_Lock);
    return m_strText[size_t(index)];
}

void xqLanguist::updateText()
{
    // Translated outside the lock: a translator is user code.
    std::array<QString, TextCount> fresh;
    // Pieces are looked up one by one and joined in order, so each must match its translation
    // entry exactly, line ends included. Row 10, for example, joins two pieces into a two-line
    // text. A null slot is skipped, and a piece without a translation stays English.
    for (size_t i = 0; i < m_Source.size(); ++i)
        for (const char* piece : m_Source[i])
            if (piece)
                fresh[i] += QCoreApplication::translate("xqLanguist", piece);
    // The whole set is replaced under one lock, so a single text() call gets either the old text
    // or the new one, not a half-joined one.
    QMutexLocker lock(&m_Lock);
    m_strText = std::move(fresh);
}
