#pragma once
// Sentence lines for the model tests: a body gets its checksum here (computed
// independently of the code under test), and the line parser turns it into the
// field list that the data router hands to a store.

#include "nmea/xNmea0183.h"
#include "nmea/xNmea0183_ex.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <string>
#include <vector>

namespace tstSentence {

// "$..." + "*HH" + CR LF: XOR of the characters after the start character.
inline QByteArray withChecksum(const QByteArray& body)
{
    const int cs = xNmea0183_ex::checksum(std::string_view(body.constData(), size_t(body.size())).substr(1));
    return body + '*' + QByteArray::number(cs, 16).rightJustified(2, '0').toUpper() + "\r\n";
}

inline QByteArray withChecksum(const char* body)
{
    return withChecksum(QByteArray(body));
}

inline QString withChecksum(const QString& body)
{
    return QString::fromLatin1(withChecksum(body.toLatin1()));
}

// Fields of a sentence body without checksum, cut at every comma like the
// parser; for feeding a store directly.
inline std::vector<std::string> fields(const QString& body)
{
    std::vector<std::string> out;
    for (const QString& f : body.split(','))
        out.push_back(f.toStdString());
    return out;
}

// The parser's fields of a sentence body; stops the test when the parser does
// not give the line the expected data type, since every row would then prove nothing.
inline std::vector<std::string> fieldsOf(const QByteArray& body, int dataType)
{
    xNmea0183 parser;
    parser.processLineData(withChecksum(body).toStdString());
    if (!parser.isValid() || parser.data().m_DataType != dataType)
        qFatal("not a sentence of data type %d: %s", dataType, body.constData());
    return parser.data().m_Fields;
}

} // namespace tstSentence
