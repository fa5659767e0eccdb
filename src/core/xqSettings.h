#pragma once
// The settings store: one JSON object kept in memory for the whole run, read
// from "settings.json" in the working directory when the store is created and
// written back when it is destroyed (and once more by the entry point at the
// end). Components keep their state under a top-level key equal to their
// object name. Beside it an INI object on "./config.ini" is only synchronised.
//
// Nothing a user saved is lost silently: the file is replaced atomically, and
// a file that does not hold a JSON object (malformed, truncated, an array,
// unreadable) is first moved aside as "settings.json.bad" (or .bad1, .bad2,
// ... when that name is taken); one that cannot be moved is never
// overwritten.
//
// GUI thread only: components read and assign m_SettingJson directly.

#include <QJsonObject>
#include <QObject>
#include <QString>

class QSettings;

class xqSettings : public QObject
{
    Q_OBJECT
public:
    explicit xqSettings(QObject* parent = nullptr);
    ~xqSettings() override; // synchronises the INI object, then writes the file

    // Replaces m_SettingJson by the file's object. A missing file keeps what
    // memory holds; a file without a JSON object gives an empty object.
    static void readFromFile();
    // False when the file could not be written; memory is unchanged either way.
    static bool saveToFile();
    static void sync();

    static QJsonObject m_SettingJson;
    static const QString m_fileName;
    static QString m_filePath; // the working directory, "/" and m_fileName at each read and write

private:
    friend class xqConfigIni; // the one reader of "./config.ini"
    static QSettings& ini();
    static void updateFilePath();
    static void keepAside(const QString& reason);

    static QString m_Protected; // a path whose unreadable file could not be moved aside
};
