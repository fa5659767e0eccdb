#pragma once
// The AIS message composer's steps after the rows are stored: the record
// encoded and armored, the payload split over one or two VDO/VDM sentences,
// and the composer's test items (regional settings for message 22).

#include "xAisMsgFields.h"

#include <QString>
#include <QStringList>

#include <optional>

class xAisMsgCompose
{
public:
    // The first sentence carries at most this many payload characters.
    static constexpr int FirstSentenceChars = 60;
    static constexpr int DefaultSequence = 2250;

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
        int sequence = DefaultSequence;             // slot number in the sequential id field
    };
    struct Output
    {
        QString payload;
        uint8_t fillBits = 0;
        QStringList payloadLines; // one, or two when the payload is longer than 60 characters
        QStringList sentences;    // one per payload line, with checksum, without CR LF
    };

    // Message ids the codec writes: 1-16, 18-24 and 27.
    static bool isEncoded(int msgId);
    // The whole step: message id, repeat indicator 0 and source MMSI into the
    // record, the rows stored, the message encoded (an empty payload for the
    // ids the codec does not write), armored, split and wrapped.
    static Output compose(const Input& in, xData_AisObject& record);
    // The armored message of the record's message id; the fill bits of the
    // whole bytes armored go through fillBits.
    static QString payload(xData_AisObject& record, uint8_t& fillBits);
    static QStringList splitPayload(const QString& payload);
    // "!AI" + formatter, total, number, sequence, channel letter, payload part
    // and the fill bits of the whole payload, with checksum.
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
    // What a test region writes into message 22's rows 1 to 6: channel A,
    // channel B, Tx/Rx mode, power, addressed indicator and addressed station 1.
    static QStringList testRegionRows(const TestRegion& region);
};
