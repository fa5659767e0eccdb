#pragma once
// Helpers shared by the console tests: the line parser's verdict on a composed
// sentence, so that every composition row also proves that the device would
// accept the line as sent.

#include "nmea/xNmea0183.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace tstConsole {

// The parser's fields of the line as the page base sends it (CR LF appended);
// empty when the parser refuses it.
inline QStringList parsedFields(const QString& line)
{
    xNmea0183 parser;
    parser.processLineData((line + QStringLiteral("\r\n")).toStdString());
    QStringList out;
    if (!parser.isValid())
        return out;
    for (const std::string& f : parser.getFields())
        out.append(QString::fromStdString(f));
    return out;
}

} // namespace tstConsole
