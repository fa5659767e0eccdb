#pragma once
// Encodes the three messages of a Class B station from typed values: the
// position report (message 18) and the static data report (message 24, parts
// A and B), each as an armoured payload and a single-sentence !AIVDM line.
// Keeps the station being composed between builds, as the editor's page does:
// a build writes its own fields and leaves the others. Message 18's motion
// values come from a random source that tests replace.

#include "ais/xAisMsg.h"
#include "ais/xData_AisObject.h"

#include <QString>

#include <cstdint>
#include <functional>

struct xClassBEncoded
{
    QString m_Payload;
    uint8_t m_FillBits = 0;
    QString m_Sentence; // !AIVDM,1,1,0,A,payload,fill*hh
    // Why the typed values cannot go as shown; payload and sentence are then empty.
    QString m_Error;
};

class xClassBMsgComposer
{
public:
    // Uniform 32-bit draws; the default is the framework's process-wide generator.
    using RandomSource = std::function<uint32_t()>;
    // Kinds of the three rows: message 18, 24 part A, 24 part B.
    enum Kind : int { Msg18 = 18, Msg24A = 24, Msg24B = 124 };
    static constexpr uint32_t CommState = 393222; // sync state 3, three slots
    static constexpr const char* VendorId = "ZRN";

    explicit xClassBMsgComposer(RandomSource random = {});
    void setRandomSource(RandomSource random);

    // MMSI from the field's digits; latitude and longitude in 1/10000 minute.
    // SOG 1-19 (0.1 knot), COG 0-3599 (0.1 degree) and heading 0-511 are drawn anew.
    xClassBEncoded buildMsg18(const QString& mmsiText, int32_t latitude, int32_t longitude);
    // The name in six-bit characters, at most 20 of them; any other name
    // (lower case, a letter without a six-bit code, longer) is refused with
    // the reason, never cut or changed.
    static constexpr int NameLength = 20;
    static constexpr const char* NameField = "Ship Name";
    xClassBEncoded buildMsg24A(const QString& mmsiText, const QString& name);
    // Type of ship and cargo 0-255; vendor "ZRN"; position fixing device 1.
    xClassBEncoded buildMsg24B(const QString& mmsiText, int shipType);

    // The single-sentence VDM line of a payload, with its checksum.
    static QString vdmSentence(const QString& payload, int fillBits);
    // The field's text read as a decimal MMSI; 0 when empty or no number.
    static uint32_t mmsiOf(const QString& text);

    const xData_AisObject& editedStation() const { return m_EditedStation; }

private:
    void startMessage(int msgId, const QString& mmsiText);
    xClassBEncoded encode();

    RandomSource m_Random;
    xData_AisObject m_EditedStation;
    xAisMsg m_AisMsg;
};
