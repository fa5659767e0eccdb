#pragma once
// Which fields of a text hold a secret, and the text with them masked: the
// pure part of the one rule the application applies to everything it shows,
// logs or stores (core/xqSecretLine, which every such exit calls and which
// keeps the [Service] values of config.ini). Plain code over bytes, so the
// receive road's input can be fuzzed through it.
//
// A text carries a secret when it holds
// - an encryption key: the key field of a CEK sentence, the key fields of an
//   AKE sentence (sent or reported);
// - a password: the password field of an SPW sentence;
// - a service value (one of those handed in): any field that contains one,
//   whatever the sentence or text;
// - a Wi-Fi passphrase: the passphrase of a NINA or ConJing command
//   ("AT+UWAPC=0,8,", "AT+UWSC=0,8,", "AT+PSK=0,", any letter case) or of a
//   NINA reply ("+UWAPC:0,8,", "+UWSC:0,8,"), up to the line end; a ConJing
//   "+ok=<n>,<passphrase>" reply only when the caller knows one is due;
// - an AtoN VDL key: the payload of a VDM, VDO, ABM or BBM sentence whose
//   binary message carries DAC 990, configuration function 16, and of the
//   fragments that follow it in the same text.
//
// A masked text keeps its shape: every secret field is replaced by Mask (a
// field a service value spans keeps its commas, one Mask per piece), the
// checksum of each sentence that had one becomes "--" (it would give away
// the XOR of the secret's characters), and everything else is left as it
// was: other fields, TAG blocks, text before a sentence, line ends. Fields
// after a "*hh" still count as fields of their sentence, and every sentence
// of a text is looked at, so two sentences on one line, a text of many lines
// and a key split over two sentences are all covered. Masking a masked text
// changes nothing.
//
// No state: safe on any thread. An ordinary line costs a few scans and no
// allocation.

#include <string>
#include <string_view>
#include <vector>

class xSecretFields
{
public:
    // Stands for a secret field. Holds no NMEA delimiter (a masked sentence
    // still splits into the same fields), no armoring character (a masked
    // payload is no message) and no '<' (a ConJing module's prompt).
    static constexpr std::string_view Mask = "[masked]";

    enum Kind : unsigned {
        None = 0,
        EncryptionKey = 1u << 0,  // CEK, AKE
        Password = 1u << 1,       // SPW
        ServiceValue = 1u << 2,   // a [Service] value of config.ini
        WiFiPassphrase = 1u << 3, // NINA and ConJing commands and replies
        VdlKey = 1u << 4,         // AtoN VDL configuration function 16
    };

    // What a Wi-Fi module's line is: a ConJing passphrase reply ("+ok=0,...")
    // looks like other replies and is known only from the query sent before.
    enum class Context { Plain, PassphraseReplyDue };

    // The kinds of secret the text carries (or'ed), None for an ordinary
    // text. When `shown` is not null and a secret was found, it receives the
    // text masked. Each service value must hold a character other than the
    // field delimiters.
    static unsigned scan(std::string_view text, Context context, const std::vector<std::string>& serviceValues,
                         std::string* shown);
    // Whether a character ends a field or starts a sentence: ',', '*', CR,
    // LF, '\\', '$' and '!'. A mask keeps every one of them.
    static bool isDelimiter(char c);
};
