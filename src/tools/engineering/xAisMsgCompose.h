#pragma once
// The AIS message composer's steps after the rows are stored: the record
// encoded and armored, the payload split over as many VDO/VDM sentences as
// IEC 61162-1's 82 characters (line end included) need, and the composer's
// test items (regional settings for message 22).
//
// Nothing is stored or composed while a row cannot go as shown
// (xAisMsgFields::rowError) or the sequential message identifier is outside
// 0 to 9: the output then says why, by row, and holds no sentence.

#include "xAisMsgFields.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

class xAisMsgCompose
{
public:
    // A sentence's characters without its line end (82 with CR LF).
    static constexpr int MaxSentenceChars = 80;
    // Payload characters of one sentence: what the longest head ("!AIVDO,9,9,9,A,")
    // and tail (",4*hh") leave of MaxSentenceChars.
    static constexpr int SentencePayloadChars = 60;
    // The longest message (1008 bits, 168 characters) takes three sentences.
    static constexpr int MaxSentences = 3;
    static constexpr int DefaultSequence = 0;
    static constexpr int MaxSequence = 9;
    // The key of the sequential message identifier's reason in Output::errors.
    static constexpr int SequenceError = -1;
    // The key of the source MMSI's reason: it comes before the others.
    static constexpr int SourceMmsiError = -3;

    struct Input
    {
        int msgId = 1;
        bool partB = false; // message 24
        QStringList values; // field rows, index 0 = row 1
        QString text;       // the safety-related text of 12 and 14
        xAisMsgFields::Positions positions;
        QString sourceMmsi = QStringLiteral("002000005");
        QString formatter = QStringLiteral("VDO"); // or "VDM"
        int channel = 0;                            // 0: A, otherwise B
        int sequence = DefaultSequence;             // the sequential message identifier, 0-9
    };
    struct Output
    {
        QString payload;
        uint8_t fillBits = 0;
        QStringList payloadLines; // 60 characters each, the last one the rest
        QStringList sentences;    // one per payload line, with checksum, without CR LF
        // Why the input cannot go as shown: by row (index 0 = row 1,
        // xAisMsgFields::TextRow the text row, SequenceError the identifier).
        // Not empty: nothing was stored, and there is no payload or sentence.
        QMap<int, QString> errors;
    };

    // Message ids the codec writes: 1-16, 18-24 and 27.
    static bool isEncoded(int msgId);
    // The whole step: every row checked, then message id, repeat indicator 0
    // and source MMSI into the record, the rows stored, the message encoded
    // (an empty payload for the ids the codec does not write), armored, split
    // and wrapped.
    static Output compose(const Input& in, xData_AisObject& record);
    // Why the rows in use (and the text row of 12 and 14) and the sequential
    // message identifier cannot go as shown; empty when all can.
    static QMap<int, QString> errors(const Input& in);
    // The armored message of the record's message id; the fill bits of the
    // whole bytes armored go through fillBits.
    static QString payload(xData_AisObject& record, uint8_t& fillBits);
    // The rows whose shown value the payload does not carry, read back as a
    // receiver reads the message, each with why.
    static QMap<int, QString> droppedRows(int msgId, bool partB, const QStringList& values, const QString& payload,
                                          uint8_t fillBits);
    // SentencePayloadChars characters per part, the last part the rest.
    static QStringList splitPayload(const QString& payload);
    // A sentence's fill-bit field: the payload's fill bits in the last
    // sentence, 0 in the others (a receiver takes each sentence's fill bits
    // off its part: any other count cuts bits out of the message).
    static uint8_t fillBitsOf(int total, int number, uint8_t payloadFillBits)
    {
        return number == total ? payloadFillBits : 0;
    }
    // "!AI" + formatter, total, number, sequence, channel letter, payload part
    // and the fill bits (fillBitsOf), with checksum.
    static QString updateVDM(const QString& formatter, int total, int number, int sequence, int channel,
                             const QString& payloadPart, uint8_t fillBits);

    // The test item box's one item (data 0).
    static const QStringList& testItems();
    // Regional operating settings of test numbers 1 to 11 for message 22.
    struct TestRegion
    {
        const char* name;
        unsigned channelA;
        unsigned channelB;
        int neLatitude;
        int neLongitude;
        int swLatitude;
        int swLongitude;
    };
    static std::optional<TestRegion> testRegion(int number);
    // What a test region writes into message 22's rows 1 to 8: channel A,
    // channel B, Tx/Rx mode, power, addressed indicator (broadcast), no
    // addressed stations, and the transitional zone size.
    static QStringList testRegionRows(const TestRegion& region);
};
