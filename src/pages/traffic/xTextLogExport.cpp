/*
 * Builds a file name from a tag, the device identifier and the time, and writes a stamped header
 * plus the log text as one file. The name and the header each read the clock when they are made,
 * so their stamps can differ.
 */
#include "pages/traffic/xTextLogExport.h"

#include "core/xqByteText.h"
#include "device/xData_NmeaCommon.h"


namespace {

bool isUnsafe(QChar c)
{
    static const QString reserved = QStringLiteral("<>:\"/\\|?*");
    return c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control
           || reserved.contains(c);
}

} // namespace

xTextLogExport::xTextLogExport(xLogFileWriter::Clock clock)
    : m_Clock(clock ? std::move(clock) : xLogFileWriter::Clock([] { return QDateTime::currentDateTime(); }))
{
}

QString xTextLogExport::defaultName(const QString& tag) const
{
    return defaultName(tag, xData_NmeaCommon::FtmVER().m_UniqueIdentifier, m_Clock());
}

QString xTextLogExport::defaultName(const QString& tag, const std::string& identifier, const QDateTime& now)
{
    // One arg() call fills all three places in a single pass, so a "%3" inside the identifier
    // stays as text.
    return QStringLiteral("%1_%2_%3.txt").arg(tag, identifierPart(identifier), xLogFileWriter::timeStamp(now));
}

QString xTextLogExport::identifierPart(const std::string& identifier)
{
    if (identifier == xData_NmeaFtm_VER::NoUniqueIdentifier)
        return QString();
    QString out = QString::fromUtf8(identifier.data(), int(identifier.size()));
    for (QChar& c : out)
        if (isUnsafe(c))
            c = QLatin1Char('_');
    // A single dot stays: "a..b" becomes "a__b", "1.2" is unchanged.
    return out.replace(QStringLiteral(".."), QStringLiteral("__"));
}

QByteArray xTextLogExport::header(const QString& stamp)
{
    return "\r\nExport record " + stamp.toUtf8() + "\r\n\r\n";
}

xLogFileWriter::Result xTextLogExport::write(const QString& path, const QString& text) const
{
    return xLogFileWriter::replaceFile(path, header(xLogFileWriter::timeStamp(m_Clock())) + xqByteText::bytes(text));
}
