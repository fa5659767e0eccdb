#pragma once
// The AtoN VDL composer's message: the head of message 6 or 25 (or of the
// ABM/BBM data), the common head of the configuration message, the
// function's layout, the armored payload and the one sentence that carries it.

#include "xAtoNVdlLayout.h"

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
    struct Output
    {
        QString payload;
        uint8_t fillBits = 0;
        QString sentence; // with checksum, without CR LF
        int bits = 0;     // bits written, heads included
        xAtoNVdlLayout::Result layout;
    };

    static bool isBinaryMessageSentence(const QString& formatter) { return formatter == QLatin1String("ABM/BBM"); }
    // Head of the message (or of the ABM/BBM data) and the common head.
    static void writeHeads(const Input& in, xData_AisMsgCodec& writer);
    static Output compose(const Input& in);
    // The sentence around a payload: VDO/VDM "!AIVDx,1,1,seq,A|B,payload,fill",
    // ABM "!AIABM,1,1,seq,<AtoN MMSI text>,1|2,6,payload,fill", BBM
    // "!AIBBM,1,1,seq,1|2,70,payload,fill", each with its checksum.
    static QString updateVDM(const Input& in, const QString& payload, uint8_t fillBits);
    // The encryption key's sentence goes out without console echo and is
    // never written to the debug log.
    static bool isSecret(int functionId) { return functionId == 16; }
};
