#pragma once
// The AtoN VDL composer's message: the head of message 6 or 25 (or of the
// ABM/BBM data), the common head of the configuration message, the
// function's layout, the armored payload and the one sentence that carries it.
//
// The page sends one sentence: a message whose sentence would be longer than
// IEC 61162-1's 82 characters (line end included) is refused with the reason,
// as is a composition from a row or key that cannot go as shown.

#include "xAtoNVdlLayout.h"

#include <QMap>
#include <QString>
#include <QStringList>

class xAtoNVdlCompose
{
public:
    struct Item
    {
        const char* text;
        int data;
    };
    // The message id box ("Msg  6" with two blanks, "Msg 25").
    static const QList<Item>& messageItems();
    // The formatter box's texts, each its own data.
    static const QStringList& formatterItems();

    struct Input
    {
        int msgId = 6;
        int functionId = 0;
        QString formatter = QStringLiteral("VDO"); // "VDO", "VDM" or "ABM/BBM"
        int channel = 0;                            // 0: A, otherwise B
        int sequence = 0;                           // 0-9
        QString sourceMmsi = QStringLiteral("000000000");
        QString atonMmsi = QStringLiteral("000000000");
        QStringList rows; // the ten field rows' texts
        int latitude = 0; // 1/10000 minute
        int longitude = 0;
        QString aesKey;
    };
    // A sentence's characters without its line end (82 with CR LF).
    static constexpr int MaxSentenceChars = 80;
    // Keys of Output::errors besides the rows (0-9).
    static constexpr int KeyError = -2;
    static constexpr int SentenceError = -1;
    // The page's own: the position editor holds no position a device takes.
    static constexpr int PositionError = -3;
    // The two MMSI fields' reasons.
    static constexpr int SourceMmsiError = -4;
    static constexpr int AtoNMmsiError = -5;

    struct Output
    {
        QString payload;
        uint8_t fillBits = 0;
        QString sentence; // with checksum, without CR LF
        int bits = 0;     // bits written, heads included
        xAtoNVdlLayout::Result layout; // the rows the function uses, also while refused
        // Why the message cannot go as shown: by row, KeyError, or
        // SentenceError (the sentence too long; payload and sentence are
        // then shown, to say how long), or an MMSI's key. A row, key or
        // unfinished MMSI error leaves payload and sentence empty; an MMSI of
        // nine zeros shows them (what the message would carry) and holds it.
        QMap<int, QString> errors;
    };

    static bool isBinaryMessageSentence(const QString& formatter) { return formatter == QLatin1String("ABM/BBM"); }
    // Head of the message (or of the ABM/BBM data) and the common head.
    static void writeHeads(const Input& in, xData_AisMsgCodec& writer);
    static Output compose(const Input& in);
    // Why the rows the function uses or the key cannot go as shown.
    static QMap<int, QString> inputErrors(const Input& in);
    // The sentence around a payload: VDO/VDM "!AIVDx,1,1,seq,A|B,payload,fill",
    // ABM "!AIABM,1,1,seq,<AtoN MMSI text>,1|2,6,payload,fill", BBM
    // "!AIBBM,1,1,seq,1|2,70,payload,fill", each with its checksum.
    static QString updateVDM(const Input& in, const QString& payload, uint8_t fillBits);
    // The encryption key's sentence goes out without console echo and is
    // never written to the debug log.
    static bool isSecret(int functionId) { return functionId == 16; }
};
