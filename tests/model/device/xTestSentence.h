#pragma once
// Building sentences for the store tests without the code under test.

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class xTestSentence
{
public:
    // Fields of a sentence body without checksum, cut at every comma like the parser.
    static std::vector<std::string> fields(const QString& body)
    {
        std::vector<std::string> out;
        for (const QString& f : body.split(','))
            out.push_back(f.toStdString());
        return out;
    }

    // The body with "*hh" and CR LF; the checksum is worked out here, apart
    // from the composers under test.
    static QString withChecksum(const QString& body)
    {
        int cs = 0;
        for (int i = 1; i < body.size(); ++i)
            cs ^= body[i].toLatin1();
        return body + '*' + QString::number(cs, 16).rightJustified(2, '0').toUpper() + "\r\n";
    }
};
