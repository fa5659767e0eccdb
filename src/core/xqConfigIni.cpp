/*
 * Reads single keys of the INI file and gives each out as a checked value or as not configured.
 * Most getters go through text(), which syncs the shared QSettings object and refuses a missing,
 * empty or list value; digits() and number() add their own checks, and reportMalformed() logs what
 * fails them. firmwareScrambler(), mergeMarker() and connectionPreset() each combine two values
 * and need both. wifiPassphraseKey() stands apart: it reads the file itself, accepts a list value,
 * and stores a random key when there is none.
 */
#include "core/xqConfigIni.h"

#include "core/xqSettings.h"
#include "firmware/xFirmwareMerge.h"

#include <QDebug>
#include <QRandomGenerator>
#include <QSettings>
#include <QStringList>
#include <QVariant>

#include <algorithm>

namespace {
const QString DefaultDevicePassword = QStringLiteral("zarn&51946083");
const QString DefaultEngineeringPassPhrase = QStringLiteral("Zarn&51946083");

bool isAsciiDigit(QChar c)
{
    // Compared by range because QChar::isDigit() also accepts the digits of other scripts.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isAsciiAlnum(QChar c)
{
    return isAsciiDigit(c) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
           || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// Decimal digits, or "0x" and hexadecimal digits; no sign, no blanks.
std::optional<quint64> unsignedNumber(const QString& text, quint64 max)
{
    const bool hex = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    const QString body = hex ? text.mid(2) : text;
    // The largest quint64 has 20 decimal digits. A 20-digit number above it passes here and fails
    // in toULongLong().
    if (body.isEmpty() || body.size() > 20)
        return std::nullopt;
    // Each character is checked first because toULongLong() alone would let through a sign or
    // surrounding blanks.
    for (QChar c : body) {
        if (!(hex ? isAsciiDigit(c) || (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'))
                  : isAsciiDigit(c)))
            return std::nullopt;
    }
    bool ok = false;
    const quint64 value = body.toULongLong(&ok, hex ? 16 : 10);
    if (!ok || value > max)
        return std::nullopt;
    return value;
}

bool isIpv4(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString& part : parts) {
        // At most three digits also keeps toInt() within range: "256" passes here and is refused
        // by the value test below, while "010" counts as 10.
        if (part.isEmpty() || part.size() > 3)
            return false;
        for (QChar c : part) {
            if (!isAsciiDigit(c))
                return false;
        }
        if (part.toInt() > 255)
            return false;
    }
    return true;
}
} // namespace

void xqConfigIni::reportMalformed(const QString& key, const char* expected)
{
    // The key is split at its slash, so "Service/MidGuard" is logged as [Service] MidGuard.
    const int slash = key.indexOf(QLatin1Char('/'));
    qWarning().noquote() << QStringLiteral("config.ini [%1] %2 is not %3; taken as not configured")
                                .arg(key.left(slash), key.mid(slash + 1), QLatin1String(expected));
}

std::optional<QString> xqConfigIni::text(const QString& key)
{
    QSettings& ini = xqSettings::ini();
    ini.sync(); // picks up an edit of the file; nothing is ever written
    const QVariant value = ini.value(key);
    if (!value.isValid())
        return std::nullopt;
    if (value.type() == QVariant::StringList) {
        // An unquoted comma: INI splits the text, and joining it again could
        // lose blanks, so it is not taken.
        reportMalformed(key, "one text (quote a value holding a comma)");
        return std::nullopt;
    }
    const QString text = value.toString();
    // An empty value counts as not set, so it is not logged, unlike a malformed one.
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

std::optional<QString> xqConfigIni::digits(const QString& key, int count)
{
    const std::optional<QString> value = text(key);
    if (!value)
        return std::nullopt;
    // The value stays text, so leading zeros survive: "00123456" is eight digits and comes back
    // unchanged. The wording below knows the counts 9 and 8; another count needs its own.
    if (value->size() != count || !std::all_of(value->begin(), value->end(), isAsciiDigit)) {
        reportMalformed(key, count == 9 ? "9 decimal digits" : "8 decimal digits");
        return std::nullopt;
    }
    return value;
}

std::optional<quint64> xqConfigIni::number(const QString& key, quint64 max, const char* expected)
{
    const std::optional<QString> value = text(key);
    if (!value)
        return std::nullopt;
    // The bound is inclusive and zero passes; a caller that must refuse zero tests for it itself.
    const std::optional<quint64> n = unsignedNumber(*value, max);
    if (!n)
        reportMalformed(key, expected);
    return n;
}

std::optional<QString> xqConfigIni::resetGuard()
{
    return digits(QStringLiteral("Service/ResetGuard"), 9);
}

std::optional<QString> xqConfigIni::midGuard()
{
    return digits(QStringLiteral("Service/MidGuard"), 8);
}

std::optional<QString> xqConfigIni::tpsGuard()
{
    return digits(QStringLiteral("Service/TpsGuard"), 8);
}

std::optional<QString> xqConfigIni::serviceNumber()
{
    return digits(QStringLiteral("Service/ServiceNumber"), 8);
}

std::optional<QString> xqConfigIni::patchSerial()
{
    const QString key = QStringLiteral("Service/PatchSerial");
    const std::optional<QString> value = text(key);
    // A missing value skips this test and is returned as it came, without a second report.
    if (value && (value->size() != 9 || !std::all_of(value->begin(), value->end(), isAsciiAlnum))) {
        reportMalformed(key, "9 letters or digits");
        return std::nullopt;
    }
    return value;
}

QString xqConfigIni::devicePassword()
{
    // The default also replaces a value that text() refused, such as one with an unquoted comma,
    // after the warning is logged.
    return text(QStringLiteral("Service/DevicePassword")).value_or(DefaultDevicePassword);
}

QString xqConfigIni::engineeringPassPhrase()
{
    return text(QStringLiteral("Service/EngineeringPassPhrase")).value_or(DefaultEngineeringPassPhrase);
}

std::optional<quint8> xqConfigIni::scramblerXor()
{
    if (const auto n = number(QStringLiteral("Firmware/ScramblerXor"), 0xFF, "a byte (0-255 or 0x00-0xFF)"))
        return static_cast<quint8>(*n);
    return std::nullopt;
}

std::optional<quint8> xqConfigIni::scramblerAdd()
{
    if (const auto n = number(QStringLiteral("Firmware/ScramblerAdd"), 0xFF, "a byte (0-255 or 0x00-0xFF)"))
        return static_cast<quint8>(*n);
    return std::nullopt;
}

std::optional<quint32> xqConfigIni::markerTag()
{
    if (const auto n = number(QStringLiteral("Firmware/MarkerTag"), 0xFFFFFFFFu, "a 32-bit number"))
        return static_cast<quint32>(*n);
    return std::nullopt;
}

std::optional<xDFUScrambler> xqConfigIni::firmwareScrambler()
{
    // Both bytes are read before either is tested, so one call reports both keys when both are
    // malformed.
    const std::optional<quint8> x = scramblerXor();
    const std::optional<quint8> add = scramblerAdd();
    if (!x || !add)
        return std::nullopt;
    return xDFUScrambler{*x, *add};
}

std::optional<quint64> xqConfigIni::mergeMarker()
{
    const std::optional<QString> guard = midGuard();
    const std::optional<quint32> tag = markerTag();
    if (!guard || !tag)
        return std::nullopt;
    // The guard goes in as its digit text, leading zeros included, and the tag as a number.
    return xFirmwareMerge::marker(guard->toStdString(), *tag);
}

std::optional<xqConfigIni::Server> xqConfigIni::connectionPreset(Preset preset)
{
    const QString name = preset == Preset::Gatehouse ? QStringLiteral("Gatehouse") : QStringLiteral("KvqZarn");
    const QString addressKey = QStringLiteral("Connection/%1Address").arg(name);
    const QString portKey = QStringLiteral("Connection/%1Port").arg(name);
    std::optional<QString> address = text(addressKey);
    if (address && !isIpv4(*address)) {
        reportMalformed(addressKey, "a dotted IPv4 address");
        // Cleared instead of returning here, so the port is still read and a malformed one is
        // reported in the same call.
        address.reset();
    }
    std::optional<quint64> port = number(portKey, 65535, "a port 1-65535");
    // number() checks only the upper bound, so port 0 gets through it and is refused here.
    if (port && *port == 0) {
        reportMalformed(portKey, "a port 1-65535");
        port.reset();
    }
    if (!address || !port)
        return std::nullopt;
    return Server{*address, static_cast<quint16>(*port)};
}

QString xqConfigIni::wifiPassphraseKey()
{
    const QString key = QStringLiteral("WiFi/PassphraseKey");
    QSettings& ini = xqSettings::ini();
    // Loads the file's present state first, so a key added by an edit is found and not replaced by
    // a new one.
    ini.sync();
    // Any text is a key; one with an unquoted comma is taken whole rather
    // than replaced, so a key someone set is never lost.
    const QVariant value = ini.value(key);
    // A value written as a,b arrives as a list of two and is joined back with a comma. The same
    // file text gives the same key on every call, which passphrases derived from it depend on.
    const QString stored =
        value.type() == QVariant::StringList ? value.toStringList().join(QLatin1Char(',')) : value.toString();
    if (!stored.isEmpty())
        return stored;
    // Eight words of 32 bits fill 32 bytes, written as 64 hexadecimal digits. They come from the
    // system generator because the key is a secret.
    quint32 words[8];
    QRandomGenerator::system()->fillRange(words);
    const QString made = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex());
    ini.setValue(key, made);
    // setValue() only changes the object in memory; sync() writes the file now, so that status()
    // can tell whether it worked.
    ini.sync();
    if (ini.status() != QSettings::NoError)
        qWarning().noquote() << QStringLiteral("config.ini [WiFi] PassphraseKey could not be stored; default Wi-Fi "
                                               "passphrases will differ after a restart");
    return made;
}
