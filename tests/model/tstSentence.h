#pragma once
// Sentence lines for the model tests: a body gets its checksum here (computed
// independently of the code under test), and the line parser turns it into the
// field list that the data router hands to a store.

#include "nmea/xNmea0183.h"

#include <QByteArray>
#include <QtGlobal>

#include <string>
#include <vector>

namespace tstSentence {

// "$..." + "*HH" + CR LF: XOR of the characters after the start character.
inline QByteArray withChecksum(const QByteArray& body)
{
    int cs = 0;
    for (int i = 1; i < body.size(); ++i)
        cs ^= static_cast<unsigned char>(body[i]);
    return body + '*' + QByteArray::number(cs, 16).rightJustified(2, '0').toUpper() + "\r\n";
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
