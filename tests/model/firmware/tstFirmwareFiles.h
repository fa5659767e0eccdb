#pragma once
// Files for the firmware tests: written and read whole, independently of the
// code under test.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <string>

namespace tstFirmwareFiles {

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// size bytes of i mod 256.
inline QByteArray counting(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i & 0xFF);
    return bytes;
}

inline std::string path8(const QString& path)
{
    return path.toStdString(); // UTF-8
}

} // namespace tstFirmwareFiles
