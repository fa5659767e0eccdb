#pragma once
// The secret under which the NINA module's default passphrase is derived from
// its MAC address: "./config.ini", [WiFi] PassphraseKey. When it is not set, a
// random key is made once and stored there, so the same MAC keeps giving the
// same passphrase on this installation while nobody can compute it from the
// MAC alone. The key is never logged.

#include <QByteArray>
#include <QString>

class xqWiFiPassphraseKey
{
public:
    static QString defaultIniPath();
    // The key of the INI file, made and stored when it has none. A file that
    // cannot be written still gives a key for this run (with a warning).
    static QByteArray load(const QString& iniPath = defaultIniPath());
    // load(), handed to the NINA model.
    static void install(const QString& iniPath = defaultIniPath());
};
