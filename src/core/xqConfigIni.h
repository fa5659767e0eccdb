#pragma once
// The values of "./config.ini" that the program reads: service guard numbers
// and secrets ([Service]), the firmware image constants ([Firmware]), the
// preset servers ([Connection]) and the Wi-Fi passphrase key ([WiFi]). What
// the maker supplies per installation lives in that file, never in the code.
// The program writes only the passphrase key, once, when it is missing.
//
//   [Service]     ResetGuard=<9 digits>  MidGuard=<8 digits>  TpsGuard=<8 digits>
//                 ServiceNumber=<8 digits>  PatchSerial=<9 letters or digits>
//                 DevicePassword=<text>  EngineeringPassPhrase=<text>
//   [Firmware]    ScramblerXor=<0-255>  ScramblerAdd=<0-255>  MarkerTag=<32 bits>
//   [Connection]  GatehouseAddress=<IPv4>  GatehousePort=<1-65535>
//                 KvqZarnAddress=<IPv4>  KvqZarnPort=<1-65535>
//   [WiFi]        PassphraseKey=<text>
//
// Numbers of [Firmware] are decimal or "0x" hexadecimal. A text holding a
// comma must be written in double quotes (INI syntax).
//
// Every getter says "not configured" (std::nullopt) for a key that is
// missing, empty or malformed, distinctly from a value; a malformed key is
// reported in the log by its name and expected form, never by its content.
// Only the device password and the engineering pass phrase have defaults.
//
// GUI thread only, like xqSettings, whose INI object this reads; the file is
// looked at again on every call, so an edit counts without a restart.

#include "firmware/xDFU.h"

#include <QString>

#include <optional>

class xqConfigIni
{
public:
    // What a guarded action says when its number is not configured.
    static constexpr const char* ResetGuardMissingText = QT_TRANSLATE_NOOP("xqLanguist",
        "The reset guard number is not configured ([Service] ResetGuard in config.ini): nothing was sent.");
    static constexpr const char* ServiceNumberMissingText =
        "The service number is not configured ([Service] ServiceNumber in config.ini): nothing was sent.";

    // --- [Service] ---------------------------------------------------------------
    static std::optional<QString> resetGuard();    // USER 183 resets
    static std::optional<QString> midGuard();      // MMSI clear, jump to application, merge marker
    static std::optional<QString> tpsGuard();      // TPS,120 MMSI clear
    static std::optional<QString> serviceNumber(); // unlock and erase commands
    static std::optional<QString> patchSerial();   // the patch table's unit
    static QString devicePassword();               // the SPW password field's default
    static QString engineeringPassPhrase();        // the engineering-mode gate
    // None of them is ever written into a message, a log line or a file: a
    // command that carries one is masked by its shape (xqSecretLine), and
    // text that must speak of one names its key.

    // --- [Firmware] --------------------------------------------------------------
    static std::optional<quint8> scramblerXor();
    static std::optional<quint8> scramblerAdd();
    static std::optional<quint32> markerTag();
    // Both scrambler bytes, or not configured.
    static std::optional<xDFUScrambler> firmwareScrambler();
    // The merged image's marker from MidGuard and MarkerTag, or not configured.
    static std::optional<quint64> mergeMarker();

    // --- [Connection] ------------------------------------------------------------
    struct Server
    {
        QString address; // dotted IPv4
        quint16 port = 0;
    };
    enum class Preset { Gatehouse, KvqZarn };
    // Address and port of a preset server, or not configured when either is.
    static std::optional<Server> connectionPreset(Preset preset);

    // --- [WiFi] -------------------------------------------------------------------
    // The secret the NINA module's default passphrase is derived from its MAC
    // with. When it is missing, 256 random bits (64 hexadecimal digits) are
    // made and stored, so a MAC keeps its passphrase on this installation
    // while nobody can compute it from the MAC alone. A file that cannot be
    // written still gives a key for this run (with a warning). Never logged.
    static QString wifiPassphraseKey();

private:
    static std::optional<QString> text(const QString& key);
    static std::optional<QString> digits(const QString& key, int count);
    static std::optional<quint64> number(const QString& key, quint64 max, const char* expected);
    static void reportMalformed(const QString& key, const char* expected);
};
