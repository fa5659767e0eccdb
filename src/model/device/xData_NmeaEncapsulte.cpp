/*
 * Turns one AIS message into ABM, BBM or MEB sentences. The message is armored into six-bit
 * characters, cut into pieces that fit the chosen sentence, and each piece is composed into a
 * sentence with its number and count. The steps share the object's members: m_EncapData holds
 * first the whole armored message and then the current piece, which the composers read together
 * with the counters. A text message read from a device therefore needs takeTextOfArmored before it
 * is composed again, because composing clears the armored data.
 */
#include "xData_NmeaEncapsulte.h"

#include "nmea/xAisMsg_ex.h"
#include "nmea/xModelLog.h"
#include "nmea/xNmea0183_ex.h"

namespace {

// Armored characters per sentence, so that each sentence stays within 82 characters.
constexpr uint8_t kBbmChars = 57;
// Ten fewer than BBM: the nine-digit destination and its comma take that room.
constexpr uint8_t kAbmChars = 47;
constexpr uint8_t kMebChars = 29;             // with a destination MMSI
constexpr uint8_t kMebCharsBroadcast = 38;    // without one
constexpr uint8_t kMebChannelFieldChars = 1; // gained when the channel field is left empty

std::string mmsi9(uint32_t mmsi)
{
    return xNmea0183_ex::Int2FixedField(mmsi, 9);
}

// The AIS text that armors back to exactly these characters (one six-bit
// character each, trailing '@' kept); empty when a character is not armoring.
std::string textOfArmored(const std::string& armored)
{
    std::string text;
    text.reserve(armored.size());
    for (char c : armored) {
        const int v = xNmea0183_ex::I62_ConvAscii2Six(c);
        if (v < 0)
            return std::string();
        // Six-bit values 0-31 are '@' to '_', so 1 becomes 'A'; 32-63 already equal their ASCII
        // codes, so 48 stays '0'.
        text += static_cast<char>(v < 32 ? v + 64 : v);
    }
    return text;
}

} // namespace

void xData_NmeaEncapsulte::reset()
{
    m_MMSI = 0;
    m_DestMMSI = NoDestination;
    m_MsgId = 0;
    m_MsgIndex = 0;
    m_BinaryFlag = 0;
    m_Behaviour = 0;
    m_FillBits = 0;
    m_Channel = 0;
    m_SeqId = 1;
    m_BinData.fill(0);
    m_TotalSentence = 1;
    m_SentenceNo = 1;
}

void xData_NmeaEncapsulte::takeTextOfArmored()
{
    // One character that is not armoring empties m_Text, and the message then composes to no
    // sentence.
    if (isTextMessage() && !m_EncapData.empty())
        m_Text = textOfArmored(m_EncapData);
}

void xData_NmeaEncapsulte::converBinToEncap()
{
    m_EncapData.clear();
    if (isTextMessage()) {
        // Each text character gives exactly one armored character, so nothing is left to pad.
        m_FillBits = 0;
        m_EncapData.reserve(m_Text.size());
        for (char c : m_Text)
            m_EncapData +=
                xNmea0183_ex::binToEncaptulated(xAisMsg_ex::convertAisAscii_8to6(static_cast<uint8_t>(c)));
    } else {
        m_EncapData = xNmea0183_ex::convertBinToEncap(std::string(), &m_FillBits, m_BinData.data(), m_BinLen);
    }
    m_EncapList.clear();
    // A piece size of 0 would never advance the loop. With 57, an armored length of 60 gives
    // pieces of 57 and 3.
    for (size_t at = 0; at < m_EncapData.size() && m_MaxChars > 0; at += m_MaxChars)
        m_EncapList.push_back(m_EncapData.substr(at, m_MaxChars));
}

template <typename Compose>
bool xData_NmeaEncapsulte::generate(uint8_t maxChars, Compose compose)
{
    m_MaxChars = maxChars;
    converBinToEncap();
    // Cleared before the size check, so a refused message leaves no sentences of an earlier one.
    // For BBM the limit is 9 * 57 = 513 armored characters.
    m_NmeaList.clear();
    if (m_EncapList.size() > MaxSentences) {
        xModelLog::bite(m_Refused, "Encapsulated message needs more than 9 sentences: not composed");
        m_EncapList.clear();
        return false;
    }
    m_TotalSentence = static_cast<uint8_t>(m_EncapList.size());
    m_NmeaList.reserve(m_EncapList.size());
    for (size_t i = 0; i < m_EncapList.size(); ++i) {
        m_SentenceNo = static_cast<uint8_t>(i + 1);
        // The composer takes its piece from here; afterwards m_EncapData holds only the last
        // piece.
        m_EncapData = m_EncapList[i];
        m_NmeaList.push_back(compose());
    }
    m_EncapList.clear();
    return true;
}

bool xData_NmeaEncapsulte::genMEB(char status)
{
    uint8_t maxChars = m_DestMMSI <= 999999999 ? kMebChars : kMebCharsBroadcast;
    if (m_Behaviour == 2) {
        // The change outlasts the call: m_Channel stays -1 until it is set again.
        m_Channel = -1;
        maxChars += kMebChannelFieldChars;
    }
    return generate(maxChars, [this, status] { return getMEB(status); });
}

bool xData_NmeaEncapsulte::genBBM()
{
    return generate(kBbmChars, [this] { return getBBM(); });
}

bool xData_NmeaEncapsulte::genABM()
{
    return generate(kAbmChars, [this] { return getABM(); });
}

std::string xData_NmeaEncapsulte::fillBitsField() const
{
    // Pieces are cut between whole characters, so padding can occur only in the last sentence.
    return m_SentenceNo == m_TotalSentence ? std::to_string(m_FillBits) : "0";
}

std::string xData_NmeaEncapsulte::getMEB(char status) const
{
    std::string s = "!AIMEB," + std::to_string(m_TotalSentence) + "," + std::to_string(m_SentenceNo) + ","
                    + std::to_string(m_SeqId) + ",";
    if (m_Channel >= 0)
        s += std::to_string(m_Channel);
    s += "," + mmsi9(m_MMSI) + "," + xNmea0183_ex::Int2FixedField(m_MsgId, 2) + "," + std::to_string(m_MsgIndex)
         + "," + std::to_string(m_Behaviour) + ",";
    // An omitted destination still keeps its comma, so the later fields hold their positions.
    if (m_MsgId != 8 && m_MsgId != 14 && m_DestMMSI <= 999999999)
        s += mmsi9(m_DestMMSI);
    s += "," + std::to_string(m_BinaryFlag) + "," + xNmea0183_ex::sentenceSafeText(std::string_view(&status, 1));
    return s + "," + m_EncapData + "," + fillBitsField();
}

std::string xData_NmeaEncapsulte::getBBM() const
{
    return "!AIBBM," + std::to_string(m_TotalSentence) + "," + std::to_string(m_SentenceNo) + ","
           + std::to_string(m_SeqId) + "," + std::to_string(m_Channel) + ","
           + xNmea0183_ex::Int2FixedField(m_MsgId, 2) + "," + m_EncapData + "," + fillBitsField();
}

std::string xData_NmeaEncapsulte::getABM() const
{
    return "!AIABM," + std::to_string(m_TotalSentence) + "," + std::to_string(m_SentenceNo) + ","
           + std::to_string(m_SeqId) + "," + mmsi9(m_DestMMSI) + "," + std::to_string(m_Channel) + ","
           + xNmea0183_ex::Int2FixedField(m_MsgId, 2) + "," + m_EncapData + "," + fillBitsField();
}
