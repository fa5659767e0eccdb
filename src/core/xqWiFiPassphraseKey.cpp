/*
 * Reads a text key from an INI file, creating one when the stored value is empty, and hands it to
 * the NINA module class.
 */
#include "core/xqWiFiPassphraseKey.h"

#include "wifi/xWiFi_Module_NINA.h"

#include <QDebug>
#include <QRandomGenerator>
#include <QSettings>

namespace {
constexpr const char* kKey = "WiFi/PassphraseKey";
constexpr int kRandomWords = 8; // 256 bits
} // namespace

QString xqWiFiPassphraseKey::defaultIniPath()
{
    return QStringLiteral("./config.ini");
}

QByteArray xqWiFiPassphraseKey::load(const QString& iniPath)
{
    QSettings ini(iniPath, QSettings::IniFormat);
    const QByteArray stored = ini.value(kKey).toString().toUtf8();
    if (!stored.isEmpty())
        return stored;
    quint32 words[kRandomWords];
    QRandomGenerator::system()->fillRange(words);
    // Eight 32-bit words are 32 bytes, so 64 hex characters; being plain ASCII, they read back
    // from the file as the same bytes.
    const QByteArray key = QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex();
    ini.setValue(kKey, QString::fromLatin1(key));
    // Writes now, so that status() below can report a failed write; setValue() alone may defer it.
    ini.sync();
    if (ini.status() != QSettings::NoError)
        qWarning().noquote() << QStringLiteral("Wi-Fi passphrase key could not be stored in \"%1\"; "
                                               "default passphrases will differ after a restart")
                                    .arg(iniPath);
    return key;
}

void xqWiFiPassphraseKey::install(const QString& iniPath)
{
    xWiFi_Module_NINA::setPassphraseKey(load(iniPath).toStdString());
}
