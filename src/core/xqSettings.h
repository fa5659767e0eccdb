#pragma once
// The settings store: one JSON object kept in memory for the whole run, read
// from "settings.json" in the working directory when the store is created and
// written back when it is destroyed (and once more by the entry point at the
// end). Components keep their state under a top-level key equal to their
// object name. Beside it an INI object on "./config.ini" is only synchronised.
//
// The file never holds a secret: every text is written masked (xqSecretLine),
// memory keeps what the pages put there.
//
// Nothing a user saved is lost silently: the file is replaced atomically; a
// file whose content cannot be used (not JSON, truncated, not an object,
// invalid UTF-8) is first moved aside as "settings.json.bad" (or .bad1, .bad2,
// ... when that name is taken), and one that cannot be moved is never
// overwritten; a file that exists but cannot be opened (permissions, a lock)
// is left untouched, the run starts from the defaults and the file is not
// overwritten at the end.
//
// GUI thread only: components read and replace their entries through the
// accessors below.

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

    // Replaces the object in memory by the file's object. A missing file
    // keeps what memory holds; a file that cannot be opened or holds no
    // usable JSON object gives an empty object.
    static void readFromFile();
    // What went wrong with the last read, for the user; empty when nothing did.
    static QString readProblem() { return m_ReadProblem; }
    // False when the file could not be written; memory is unchanged either
    // way. A write that fails, or takes part of the text (a full disk),
    // leaves the old file as it was.
    static bool saveToFile();
    // Why the last save could not write the file, for the user; empty after
    // a save that wrote it (and for a file deliberately left alone).
    static QString saveProblem() { return m_SaveProblem; }
    static void sync();

    // The whole object, a copy; setSettingJson() replaces it.
    static QJsonObject settingJson() { return m_SettingJson; }
    static void setSettingJson(const QJsonObject& json) { m_SettingJson = json; }
    // Puts one component's entry under its key, replacing what was there.
    static void setEntry(const QString& key, const QJsonValue& value) { m_SettingJson.insert(key, value); }
    // The file the last read or write used.
    static QString filePath() { return m_filePath; }

    static const QString m_fileName;

private:
    static QJsonObject m_SettingJson;
    static QString m_filePath; // the working directory, "/" and m_fileName at each read and write

    friend class xqConfigIni; // the one reader of "./config.ini"
    static QSettings& ini();
    static void updateFilePath();
    static void keepAside(const QString& reason);
    static void leaveAlone(const QString& reason);

    static QString m_Protected;   // a path whose file must not be overwritten
    static QString m_ReadProblem;
    static QString m_SaveProblem;
};
