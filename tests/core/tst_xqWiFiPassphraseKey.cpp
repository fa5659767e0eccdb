/*
 * Checks that the passphrase key is made once per config.ini and then stays there. load returns
 * the key under WiFi/PassphraseKey, creating it when absent; install puts the file's key to use
 * for the default passphrase that resetSsidPasswordByMac sets, so install has to come before the
 * reset.
 */
#include "core/xqWiFiPassphraseKey.h"
#include "wifi/xWiFi_Module_NINA.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class tst_xqWiFiPassphraseKey : public QObject
{
    Q_OBJECT
private slots:
    void madeOnceAndKept();
    void configuredKeyIsUsed();
    void installedKeyDecidesTheDefaultPassphrase();
};

void tst_xqWiFiPassphraseKey::madeOnceAndKept()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("config.ini");
    const QByteArray first = xqWiFiPassphraseKey::load(path);
    QCOMPARE(first.size(), 64);
    // fromHex skips what is not a hex digit and toHex writes lower case, so the round trip matches
    // when all 64 characters are lower-case hex digits, 32 bytes.
    QVERIFY(QByteArray::fromHex(first).toHex() == first);
    QCOMPARE(xqWiFiPassphraseKey::load(path), first);
    QCOMPARE(QSettings(path, QSettings::IniFormat).value("WiFi/PassphraseKey").toString().toUtf8(), first);

    // Another installation gets another key.
    QTemporaryDir other;
    QVERIFY(xqWiFiPassphraseKey::load(other.filePath("config.ini")) != first);
}

void tst_xqWiFiPassphraseKey::configuredKeyIsUsed()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("config.ini");
    {
        // The block ends this QSettings, which writes its values out, before load opens the file.
        QSettings ini(path, QSettings::IniFormat);
        ini.setValue("Service/ResetGuard", "123456789");
        ini.setValue("WiFi/PassphraseKey", "fleet key 7");
    }
    QCOMPARE(xqWiFiPassphraseKey::load(path), QByteArray("fleet key 7"));
    QCOMPARE(QSettings(path, QSettings::IniFormat).value("Service/ResetGuard").toString(), QString("123456789"));
}

void tst_xqWiFiPassphraseKey::installedKeyDecidesTheDefaultPassphrase()
{
    QTemporaryDir a;
    QTemporaryDir b;
    // Stays the same throughout, so a different passphrase below comes from the key.
    xWiFi_Module_NINA::m_AP_MAC_Number = "D4CA6E123456";
    xqWiFiPassphraseKey::install(a.filePath("config.ini"));
    xWiFi_Module_NINA::resetSsidPasswordByMac();
    const std::string first = xWiFi_Module_NINA::m_AP_Passphrase;
    QCOMPARE(first.size(), size_t(8));
    // Finds the key already in the file, so the passphrase must repeat.
    xqWiFiPassphraseKey::install(a.filePath("config.ini"));
    xWiFi_Module_NINA::resetSsidPasswordByMac();
    QCOMPARE(xWiFi_Module_NINA::m_AP_Passphrase, first);
    xqWiFiPassphraseKey::install(b.filePath("config.ini"));
    xWiFi_Module_NINA::resetSsidPasswordByMac();
    QVERIFY(xWiFi_Module_NINA::m_AP_Passphrase != first);
}

QTEST_GUILESS_MAIN(tst_xqWiFiPassphraseKey)
#include "tst_xqWiFiPassphraseKey.moc"
