#include "core/xqSettings.h"

#include "core/xqSecretLine.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>
#include <QSettings>
#include <QTextCodec>

QJsonObject xqSettings::m_SettingJson;
const QString xqSettings::m_fileName = QStringLiteral("settings.json");
QString xqSettings::m_filePath = QStringLiteral("./settings.json");
QString xqSettings::m_Protected;
QString xqSettings::m_ReadProblem;
QString xqSettings::m_SaveProblem;

namespace {
constexpr int kUtf8Mib = 106;

// Every text of the value with its secrets masked (xqSecretLine).
QJsonValue masked(const QJsonValue& value)
{
    if (value.isString())
        return xqSecretLine::masked(value.toString());
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (auto it = array.begin(); it != array.end(); ++it)
            *it = masked(*it);
        return array;
    }
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = masked(it.value());
        return object;
    }
    return value;
}
} // namespace

xqSettings::xqSettings(QObject* parent) : QObject(parent)
{
    readFromFile();
    qDebug() << m_filePath;
    qDebug() << ini().fileName();
}

xqSettings::~xqSettings()
{
    sync();
    saveToFile();
}

QSettings& xqSettings::ini()
{
    static QSettings settings(QStringLiteral("./config.ini"), QSettings::IniFormat);
    return settings;
}

void xqSettings::sync()
{
    ini().sync();
}

void xqSettings::updateFilePath()
{
    m_filePath = QDir::currentPath() + QLatin1Char('/') + m_fileName;
}

void xqSettings::readFromFile()
{
    updateFilePath();
    m_ReadProblem.clear();
    m_Protected.clear();
    const QFileInfo info(m_filePath);
    if (!info.exists() || info.isDir())
        return;
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // Its content may be perfectly good (a lock, permissions): the file is
        // not ours to move or to replace. The run starts from the defaults.
        leaveAlone(file.errorString());
        return;
    }
    const QByteArray raw = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        leaveAlone(file.errorString());
        return;
    }
    file.close();

    // The text ends at the first NUL (a file padded after a crash still reads).
    const int nul = raw.indexOf('\0');
    const QByteArray text = nul < 0 ? raw : raw.left(nul);
    QTextCodec::ConverterState state;
    const QString decoded = QTextCodec::codecForMib(kUtf8Mib)->toUnicode(text.constData(), text.size(), &state);
    if (state.invalidChars > 0) {
        // Decoding would replace the broken bytes and the next save would
        // write the damage back: the file is kept as it is.
        m_SettingJson = QJsonObject();
        keepAside(QStringLiteral("not valid UTF-8"));
        return;
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(decoded.toUtf8(), &error);
    if (error.error == QJsonParseError::NoError && doc.isObject()) {
        m_SettingJson = doc.object();
        return;
    }
    m_SettingJson = QJsonObject();
    if (!raw.trimmed().isEmpty()) // an empty file holds nothing to keep
        keepAside(doc.isArray() ? QStringLiteral("not a JSON object") : error.errorString());
}

void xqSettings::leaveAlone(const QString& reason)
{
    m_SettingJson = QJsonObject();
    m_Protected = m_filePath;
    m_ReadProblem = QStringLiteral("Settings file \"%1\" cannot be read (%2): starting with the default settings; "
                                   "the file is left as it is")
                        .arg(m_filePath, reason);
    qWarning().noquote() << m_ReadProblem;
}

void xqSettings::keepAside(const QString& reason)
{
    QString aside = m_filePath + QStringLiteral(".bad");
    for (int n = 1; QFileInfo::exists(aside); ++n)
        aside = m_filePath + QStringLiteral(".bad%1").arg(n);
    if (QFile::rename(m_filePath, aside)) {
        m_ReadProblem = QStringLiteral("Settings file \"%1\" (%2) kept as \"%3\"").arg(m_filePath, reason, aside);
        qWarning().noquote() << m_ReadProblem;
        return;
    }
    m_Protected = m_filePath;
    m_ReadProblem = QStringLiteral("Settings file \"%1\" (%2) cannot be moved aside; it will not be overwritten")
                        .arg(m_filePath, reason);
    qWarning().noquote() << m_ReadProblem;
}

bool xqSettings::saveToFile()
{
    // Whatever a page keeps, no secret reaches the file.
    const QByteArray text = QJsonDocument(masked(m_SettingJson).toObject()).toJson(QJsonDocument::Indented);
    updateFilePath();
    qDebug() << m_filePath;
    m_SaveProblem.clear();
    if (m_filePath == m_Protected && QFileInfo::exists(m_filePath)) {
        qWarning().noquote() << QStringLiteral("Settings file \"%1\" left unchanged").arg(m_filePath);
        return false;
    }
    QSaveFile file(m_filePath);
    const auto failed = [](const QString& why) {
        m_SaveProblem = QStringLiteral("Settings file \"%1\" not written: %2").arg(m_filePath, why);
        qWarning().noquote() << m_SaveProblem;
        return false;
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return failed(file.errorString());
    // A full disk takes part of the text without an error: committing that
    // would replace the good file by a cut one.
    const qint64 written = file.write(text);
    if (written != text.size()) {
        const QString why = written >= 0 ? QStringLiteral("only %1 of %2 bytes could be written (is the disk full?)")
                                               .arg(written)
                                               .arg(text.size())
                                         : file.errorString();
        file.cancelWriting();
        return failed(why);
    }
    // What the write buffered goes to the disk only now: commit() would
    // replace the good file even when this falls short.
    if (!file.flush()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return failed(why);
    }
    if (!file.commit())
        return failed(file.errorString());
    return true;
}
