#pragma once
// The Wi-Fi model tests compare standard strings as Qt text, so that a failed
// comparison shows both sides.

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

inline QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

inline QStringList lines(const std::vector<std::string>& list)
{
    QStringList out;
    for (const std::string& s : list)
        out << q(s);
    return out;
}
