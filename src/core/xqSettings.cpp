#include "core/xqSettings.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>
#include <QSettings>

QJsonObject xqSettings::m_SettingJson;
const QString xqSettings::m_fileName = QStringLiteral("settings.json");
QString xqSettings::m_filePath = QStringLiteral("./settings.json");
QString xqSettings::m_Protected;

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
    const QFileInfo info(m_filePath);
    if (!info.exists() || info.isDir())
        return;
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        keepAside(file.errorString());
        return;
    }
    const QByteArray raw = file.readAll();
    file.close();

    // The text ends at the first NUL (a file padded after a crash still reads).
    const int nul = raw.indexOf('\0');
    const QByteArray text = nul < 0 ? raw : raw.left(nul);
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QString::fromUtf8(text).toUtf8(), &error);
    if (error.error == QJsonParseError::NoError && doc.isObject()) {
        m_SettingJson = doc.object();
        return;
    }
    m_SettingJson = QJsonObject();
    if (!raw.trimmed().isEmpty()) // an empty file holds nothing to keep
        keepAside(doc.isArray() ? QStringLiteral("not a JSON object") : error.errorString());
}

void xqSettings::keepAside(const QString& reason)
{
    QString aside = m_filePath + QStringLiteral(".bad");
    for (int n = 1; QFileInfo::exists(aside); ++n)
        aside = m_filePath + QStringLiteral(".bad%1").arg(n);
    if (QFile::rename(m_filePath, aside)) {
        qWarning().noquote() << QStringLiteral("Settings file \"%1\" (%2) kept as \"%3\"").arg(m_filePath, reason, aside);
        return;
    }
    m_Protected = m_filePath;
    qWarning().noquote() << QStringLiteral("Settings file \"%1\" (%2) cannot be moved aside; it will not be overwritten")
                                .arg(m_filePath, reason);
}

bool xqSettings::saveToFile()
{
    const QByteArray text = QJsonDocument(m_SettingJson).toJson(QJsonDocument::Indented);
    updateFilePath();
    qDebug() << m_filePath;
    if (m_filePath == m_Protected && QFileInfo::exists(m_filePath)) {
        qWarning().noquote() << QStringLiteral("Settings file \"%1\" left unchanged").arg(m_filePath);
        return false;
    }
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qDebug() << "file opne failed:" << m_filePath;
        return false;
    }
    file.write(text);
    if (!file.commit()) {
        qWarning().noquote() << QStringLiteral("Settings file \"%1\" not written: %2").arg(m_filePath, file.errorString());
        return false;
    }
    return true;
}
