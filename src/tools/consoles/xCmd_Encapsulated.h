#pragma once
// The encapsulated message composer apart from its widgets: reading the typed
// hexadecimal data, the ABM, BBM and MEB sentences composed from it (or from
// the six-bit text of messages 12 and 14), and the two test conversions.
// The sentences carry no checksum; the page base's send adds it per line.

#include "tools/consoles/xCmdSentence.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class xCmd_Encapsulated
{
public:
    // The armoring takes at most 149 bytes (the application identifier
    // included) and the conversion back at most 133 characters (100 bytes);
    // beyond that the page shows Invalid and composes nothing.
    static constexpr int MaxBytes = 149;
    static constexpr int MaxEncapChars = 133;
    static constexpr int MaxAsciiChars = 161;
    static constexpr const char* Invalid = "invalid";
    static constexpr const char* QueryMeb = "$AIAIQ,MEB*37";

    struct MsgKind
    {
        const char* text;
        int id;
        bool abm;
        bool bbm;
        bool meb;
    };
    // The "Msg ID" list and the sentences each id composes.
    static constexpr std::array<MsgKind, 8> MsgIds = {{
        {"06, Binary addressed", 6, true, false, true},
        {"08, Binary broadcast", 8, false, true, true},
        {"12, Addressed safety related", 12, true, false, true},
        {"14, Safety related broadcast", 14, false, true, true},
        {"25, Msg 25", 25, true, true, true},
        {"26, Msg 26", 26, true, true, true},
        {"70, Msg 25 (no DAC FI)", 70, true, true, false},
        {"71, Msg 26 (no DAC FI)", 71, true, true, false},
    }};
    static constexpr std::array<xCmdItem, 5> Channels = {{
        {"0, no channel preference", 0},
        {"1, Tx Channel A", 1},
        {"2, Tx Channel B", 2},
        {"3, Tx Channels A and B", 3},
        {"-1, null field, MEB", -1},
    }};
    static constexpr std::array<xCmdItem, 4> Behaviours = {{
        {"0, stored in volatile memory", 0},
        {"1, single transmission", 1},
        {"2, stored in non-volatile memory", 2},
        {"3, delete the stored message", 3},
    }};
    static constexpr int MsgIndexCount = 8; // items "0" to "7"
    static constexpr int SeqIdMax = 9;
    static constexpr int DacMax = 1023;
    static constexpr int FunctionIdMax = 63;
    static constexpr int MmsiMax = 999999999;

    struct Input
    {
        int seqId = 0;
        int msgId = 6;
        bool mebDestination = false; // "Destination MMSI (MEB)"
        QString destination = QStringLiteral("1028");
        int channel = 0;
        int behaviour = 0;
        int msgIndex = 1;
        QString source = QStringLiteral("991234567");
        bool binaryFlag = false;
        bool applicationId = true; // the group is checked
        int dac = 0;
        int functionId = 0;
        QString ascii;
        QString hex = QStringLiteral("7E 3B 3C 3E 7E"); // the whole editor text
    };

    // The hexadecimal data as read from the editor's first line.
    struct Data
    {
        bool valid = false;
        QByteArray bytes;
        QString sizeLabel;    // "Bin data size %1"
        QString sizeField;    // the digits read, upper case
        QString encapsulated; // the armored bytes, or Invalid
        QString refusal;      // when not valid: why, naming the character or the byte count
    };
    // "0x" (lower-case x) and blanks are dropped; any other character that is
    // no hexadecimal digit, or more than MaxBytes bytes, makes it Invalid (the
    // rest of Data then stays empty: the page keeps what it showed). With the
    // application identifier on, (DAC << 6) + FI leads as 4 digits. An odd
    // digit count makes the first digit a byte of its own.
    static Data readData(const QString& editorText, bool applicationId, int dac, int functionId);

    // What a message id does to the two data editors; nullopt: left as they are.
    struct Editors
    {
        std::optional<bool> asciiReadOnly;
        std::optional<bool> hexEnabled;
    };
    static Editors editorsFor(int msgId);
    static const MsgKind* kindOf(int msgId);

    struct Result
    {
        Editors editors;
        Data data;
        bool composed = false; // false: nothing to send, the panes are emptied
        QStringList abm;
        QStringList bbm;
        QStringList meb;
        // ABM, BBM, MEB: why a kind the message has cannot go as the fields
        // show it (an MMSI field it carries is empty or all zeros, no text or
        // data to carry, more than it carries), its pane then empty.
        std::array<QString, 3> refusals;
    };
    static Result compose(const Input& input);

    // What each kind (ABM, BBM, MEB) carries of a message with these fields:
    // what its slots carry (capacityBits), or less where a full piece's
    // sentence would be longer than a line may be (the channel "-1" in ABM and
    // BBM), leaving one shorter sentence (bySentences). 0 bits for a kind the
    // message does not have.
    struct Carriage
    {
        int bits = 0;
        bool bySentences = false;
    };
    static std::array<Carriage, 3> carriage(const Input& input);

    // What one message of the id carries in five slots (one slot for 25 and
    // 70), in bits of binary data (the application identifier included) or of
    // six-bit text (12, 14): the message's own fields take the rest, an
    // addressed one its destination too. 0 for an id not in the list.
    static int capacityBits(int msgId, bool addressed);

    // "Encap" -> "Bin": the bytes of the armored text in upper-case
    // hexadecimal; nullopt when it yields no bits ("Bin" keeps its text);
    // Invalid beyond MaxEncapChars.
    static std::optional<QString> encapToBin(const QString& encap);

    // "Bin" -> "Encap": the hexadecimal digits (anything else skipped) armored;
    // Invalid beyond MaxBytes.
    static QString binToEncap(const QString& bin);

private:
    // The sentences of each kind, without the refusal of an empty one.
    static Result composeKinds(const Input& input);
};
