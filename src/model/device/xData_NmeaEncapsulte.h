#pragma once
// One AIS message handed to the device for transmission, and the ABM, BBM or
// MEB sentences that carry it. Also the form in which the AtoN store keeps the
// MEB messages read from the device.
//
// Use: set the fields (m_MsgId and either m_BinData with m_BinLen or, for
// messages 12 and 14, m_Text), call genMEB/genBBM/genABM, then getNmeaList.
// The sentences begin with '!' and carry no checksum: the send path adds it.

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class xData_NmeaEncapsulte
{
public:
    static constexpr uint32_t NoDestination = 0xFFFFFFFF;
    // The sentence number and count are one digit each: a message that needs
    // more sentences is refused, never sent with a wrapped count.
    static constexpr size_t MaxSentences = 9;

    xData_NmeaEncapsulte() = default;
    // The counters and identities back to their start values; texts, lists,
    // m_BinLen and m_MaxChars stay.
    void reset();

    // Messages 12 and 14 are texts; every other message is binary data.
    bool isTextMessage() const { return (m_MsgId & ~2) == 12; }
    // Armors the message into m_EncapData and cuts it into m_EncapList. A text
    // message armors m_Text and nothing else: an empty text gives no piece.
    void converBinToEncap();
    // A text message read from the device (armored data in m_EncapData) takes
    // its text from that data, so that it composes again; nothing for a
    // binary message, nor for a record with nothing armored (a text the
    // page built keeps it).
    void takeTextOfArmored();

    // Each composes the sentences into m_NmeaList; false (and no sentence)
    // when the message needs more than MaxSentences.
    bool genMEB(char status);
    bool genBBM();
    bool genABM();
    // One sentence from the current piece (m_EncapData) and counters.
    std::string getMEB(char status) const;
    std::string getBBM() const;
    std::string getABM() const;
    std::vector<std::string> getNmeaList() const { return m_NmeaList; }

    uint32_t m_MMSI = 0;
    uint32_t m_DestMMSI = NoDestination;
    uint8_t m_MsgId = 0;
    uint8_t m_MsgIndex = 0;
    uint8_t m_BinaryFlag = 0;
    uint8_t m_Behaviour = 0;
    uint8_t m_FillBits = 0;
    int8_t m_Channel = 0; // -1 leaves the MEB channel field empty
    uint8_t m_SeqId = 1;
    uint8_t m_BinLen = 0; // valid bytes in m_BinData
    std::string m_EncapData;
    std::string m_Text;
    std::array<uint8_t, 256> m_BinData{};
    uint8_t m_TotalSentence = 1;
    uint8_t m_SentenceNo = 1;
    uint8_t m_MaxChars = 0;
    std::vector<std::string> m_EncapList;
    std::vector<std::string> m_NmeaList;

private:
    // Runs the composition with the given piece size and sentence composer.
    template <typename Compose>
    bool generate(uint8_t maxChars, Compose compose);
    std::string fillBitsField() const;

    static inline std::atomic<uint64_t> m_Refused{0};
};
