#pragma once
// Which fields of a text hold a secret, and the text with them masked: the
// pure part of the one rule the application applies to everything it shows,
// logs or stores (core/xqSecretLine wraps it for Qt texts). Plain code over
// bytes, so the receive road's input can be fuzzed through it.
//
// A field is secret because of what its sentence is and where the field
// stands in it, never because of a value found in it: a line of any other
// shape passes byte for byte, whatever numbers or words it holds. A text
// carries a secret when it holds
// - an encryption key: the key field of a CEK sentence, the key fields of an
//   AKE sentence (sent or reported);
// - a password: the password field of an SPW sentence;
// - a service guard, one of the [Service] numbers of config.ini in the
//   command that carries it (any status letter):
//     the sub id of "$PZRN,x,USER,183" when it is longer than any parameter
//     number (8 characters or more: the reset guard), and, behind that guard
//     only, its value when that is as long (the service number of the erase
//     command; a parameter's value of 8 digits is no secret);
//     the value of "$PZRN,x,USER,999,6746" (the service number);
//     the MMSI of "$PZRN,x,MID" or "$PMID" when it is negative (the MMSI
//     clear's guard);
//     the value of "$PZRN,x,TPS,120" or "$PTPS,120" (the TPS guard);
//     the sub id of "$PZRN,x,DFU,1" when it has 8 characters or more (the
//     jump to the application's guard);
// - a Wi-Fi passphrase: the passphrase of a NINA or ConJing command
//   ("AT+UWAPC=<c>,8,", "AT+UWSC=<c>,8,", "AT+PSK=<c>,", any configuration
//   <c>, blanks around the numbers, any letter case) or of a NINA reply
//   ("+UWAPC:<c>,8,", "+UWSC:<c>,8,"), up to the line end; a ConJing
//   "+ok=0,<passphrase>" reply by its shape (no other reply of the module
//   has it), whatever came before it; "+ok=<n>,<passphrase>" only when it
//   answers a passphrase query (the caller knows, or a Stream saw the query).
//   A reply stands at its line's start (after a console's "[Rx] " tag): the
//   shape inside a scan row's SSID or a sentence's text is no reply;
// - an AtoN VDL key: the payload of a VDM, VDO, ABM or BBM sentence whose
//   binary message (6, 8, 25 or 26) carries DAC 990, configuration function
//   16, and of the fragments that follow it in the same text (or Stream);
//   a message whose head up to the function is cut across fragments is told
//   by the fragment that completes it, which is masked with those after it
//   (the fragments before hold no bit of the key and pass);
// - any field after the address of a CEK, AKE or SPW sentence whose shape
//   departs from its own (a field missing or added, no status letter): the
//   key or password then has no known place.
//
// A masked text keeps its shape: every secret field is replaced by Mask, the
// checksum of each sentence that had one becomes "--" (it would give away
// the XOR of the secret's characters), and everything else is left as it
// was: other fields, TAG blocks, text before a sentence, line ends. Fields
// after a "*hh" still count as fields of their sentence, and every sentence
// of a text is looked at, so two sentences on one line, a text of many lines
// and a key split over two sentences are all covered. Masking a masked text
// changes nothing.
//
// No state but a Stream's: the static functions are safe on any thread. A
// line of no secret shape costs a scan for '+' and a look at the address of
// each of its sentences, and no allocation.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class xSecretFields
{
public:
    // Stands for a secret field: the one mask text of the program (what is
    // shown, logged and stored in a secret's place, and what the road to the
    // device refuses). Holds no NMEA delimiter (a masked sentence still splits
    // into the same fields), no armoring character (a masked payload is no
    // message) and no '<' (a ConJing module's prompt).
    static constexpr std::string_view Mask = "[masked]";

    enum Kind : unsigned {
        None = 0,
        EncryptionKey = 1u << 0,  // CEK, AKE
        Password = 1u << 1,       // SPW
        ServiceGuard = 1u << 2,   // a [Service] number in its command
        WiFiPassphrase = 1u << 3, // NINA and ConJing commands and replies
        VdlKey = 1u << 4,         // AtoN VDL configuration function 16
    };

    // The [Service] setting of config.ini a service guard field holds.
    enum class Source { None, ResetGuard, MidGuard, TpsGuard, ServiceNumber };

    // What a Wi-Fi module's line is: a ConJing passphrase reply ("+ok=0,...")
    // looks like other replies and is known only from the query sent before.
    enum class Context { Plain, PassphraseReplyDue };

    // The kinds of secret the text carries (or'ed), None for an ordinary
    // text. When `shown` is not null and a secret was found, it receives the
    // text masked.
    static unsigned scan(std::string_view text, Context context, std::string* shown);

    // What the lines of a text or stream carry over to the lines after them.
    struct Carry
    {
        // The VDL key message whose fragments are still to come: its
        // formatter, sequence id, fragment count and the fragment expected
        // next (0: none). While `headOpen`, whether it is the key is still
        // to be told: its fragments so far fell short of its head (up to
        // the function), which `head` holds with an ABM's or BBM's message id.
        std::string formatter;
        std::string sequence;
        long long total = 0;
        long long next = 0;
        std::string head;
        long long messageId = -1;
        bool headOpen = false;
        // The last module command seen was a passphrase query.
        bool passphraseReplyDue = false;
    };

    // The lines of one stream (a replayed or imported file, a recording, a
    // log's filtered copy), each judged by its shape and the lines before it:
    // a ConJing "+ok=<n>,..." reply is a passphrase when the last module
    // command before it was a passphrase query ("AT+PSK" setting nothing), and
    // the fragments after a VDL key's first one are key too. One owner at a
    // time (not thread-safe on its own).
    class Stream
    {
    public:
        // The kinds the text carries; when it carries any, `shown` gets the
        // text masked (otherwise it is left alone: the text is shown as it is).
        unsigned mask(std::string_view text, std::string& shown);
        // A piece of the stream as it comes (a read, an append): the line the
        // pieces before left unfinished goes on in it and is judged whole, so
        // a secret field cut between two pieces stays masked up to its end
        // whatever the cut. The piece shows what it adds to the masked text,
        // but for the last field of an unfinished line while whether it is
        // secret depends on what is still to come (a guard counts from 8
        // characters on, a binary payload's head tells whether it is a key):
        // that field is held back and shown with the piece that decides it.
        // Returns whether the piece shows other than it is (`shown` then gets
        // what it shows; otherwise it is left alone).
        bool piece(std::string_view piece, std::string& shown);
        // A new stream: nothing seen before.
        void restart();

    private:
        Carry m_Carry; // for a piece: as it stands where the unfinished line begins
        std::vector<unsigned char> m_Marks; // kept for the next secret line
        // The unfinished line of the pieces so far, how much of it is shown
        // and what became of the last character shown.
        std::string m_Line;
        size_t m_LineShown = 0;
        unsigned char m_LastShown = 0;
        std::string m_Joined;
        std::vector<unsigned char> m_LineMarks;
    };

    // A masked text made whole again where it can be: every Mask standing in
    // a service guard field gets the value of the field's [Service] setting
    // (from `lookup`), and each sentence that got one has its checksum
    // computed again ("*--" becomes the real "*hh"). A field that holds a
    // value of its own stays as it is. It cannot be done for a Mask in any
    // other place (a password, a key, a passphrase: nothing keeps them) or
    // when the setting is not configured: then `missing` tells which kind
    // and setting (kind None: a Mask outside every secret field).
    struct Missing
    {
        unsigned kind = None;
        Source source = Source::None;
    };
    using Lookup = std::function<std::optional<std::string>(Source)>;
    static bool resolve(std::string_view text, const Lookup& lookup, std::string& out, Missing& missing);

    // The setting's key in config.ini's [Service] section ("ResetGuard"),
    // empty for None.
    static std::string_view sourceKey(Source source);
    // What a kind of secret is called in a message ("password"); a single
    // kind only.
    static std::string_view kindName(unsigned kind);

    // Whether a character ends a field or starts a sentence: ',', '*', CR,
    // LF, '\\', '$' and '!'. A mask keeps every one of them.
    static bool isDelimiter(char c);
};
