/*
 * Decodes one AIS payload and writes it out as "name: value" lines in m_Content. setEncapsulate
 * checks the payload, lets the codec fill m_Record, writes the header lines and, for a whole
 * message, passes the record to appendBody. appendBody chooses the fields by message id, in the
 * order they are to appear, and sends each value through a writer suited to its kind. All writers
 * end in the text overload of appendMsgContent, so the line format is set in one place. Record and
 * text start afresh with every payload.
 */
#include "pages/traffic/qAisMsg.h"

#include "ais/xAisNotAvailable.h"
#include "pages/traffic/xAisObjectViewText.h"
#include "nmea/xNmea0183_ex.h"

#include <QStringList>

#include <array>
#include <limits>

namespace {
const QString kLineEnd = QStringLiteral("\r\n");

// Message names by the header's message id; ids past the table are "unknow".
constexpr std::array<const char*, 25> kMsgNames = {
    "unknow",                                              // 0
    "Position reports",                                    // 1
    "Position reports",                                    // 2
    "Position reports",                                    // 3
    "Base station report",                                 // 4
    "Ship static and voyage related data",                 // 5
    "Addressed binary message",                            // 6
    "Binary acknowledge",                                  // 7
    "Binary broadcast message",                            // 8
    "Standard search and rescue aircraft position report", // 9
    "Coordinated universal time and date inquiry",         // 10
    "unknow",                                              // 11
    "Addressed safety related message",                    // 12
    "Safety related acknowledge",                          // 13
    "Safety related broadcast message",                    // 14
    "Interrogation",                                       // 15
    "unknow",                                              // 16
    "unknow",                                              // 17
    "Standard class B equipment position report",          // 18
    "unknow",                                              // 19
    "Data link management message",                        // 20
    "Message 21: Aids-to-navigation report",               // 21
    "Channel management",                                  // 22
    "Group assignment command",                            // 23
    "Static data report",                                  // 24
};

// Type of electronic position fixing device, as the message text names it.
constexpr std::array<const char*, 16> kEpfsNames = {
    "undefined", "GPS", "GLONASS", "Combined GPS/GLONASS", "Loran-C", "Chayka", "integrated navifation system",
    "Serveyed",  "Galileo", "NA", "NA", "NA", "NA", "NA", "NA", "Internall GNSS",
};

// Four bit fields of a packed value, each unsigned decimal, blank-separated.
QString packedFields(uint32_t value, const std::array<int, 4>& shift, const std::array<int, 4>& bits)
{
    QStringList parts;
    // Each field is shifted down and masked to its width. For shifts 21, 12, 6, 0 and widths 9, 9,
    // 6, 6, the value 209797765 gives "100 20 10 5". A width must stay below 32 for the mask's
    // shift to be defined.
    for (size_t k = 0; k < shift.size(); ++k)
        parts << QString::number((value >> shift[k]) & ((1u << bits[k]) - 1));
    return parts.join(QLatin1Char(' '));
}

struct tDacName
{
    uint16_t dac;
    const char* name;
};
// appendMsgContent_BinData scans the whole table, so the order is free; a code not listed gets no
// name line, and one listed twice would get two.
constexpr tDacName kDacNames[] = {
    {1, "International application identifier"},
    {990, "AtoN"},
    {0, "Test application identifier"},
};
} // namespace

qAisMsg::qAisMsg()
{
    init();
}

void qAisMsg::init()
{
    // Keys 0 to 15 cover every value that the mask in appendMsgContent_EPFS lets through, so the
    // lookup there finds a name for each type.
    m_EPFS.clear();
    for (size_t key = 0; key < kEpfsNames.size(); ++key)
        m_EPFS.insert(int(key), QString::fromLatin1(kEpfsNames[key]));
}

void qAisMsg::setEncapsulate(const QString& payload, int fillBits)
{
    // Validity is checked before the codec sees the text; a rejected payload still runs through
    // the steps below, so the header lines are written for it too.
    std::string text = payload.toUtf8().toStdString();
    if (!xNmea0183_ex::isValidString(text))
        text.clear(); // no bits, as an empty payload
    m_Codec.setEncapData(text, uint8_t(fillBits));
    // A fresh record: a field this message does not carry (data link blocks
    // beyond those sent) shows 0, never what an earlier message left.
    m_Record = xData_AisObject();
    // The codec fills the record through this pointer, so it has to be set before process and is
    // taken away again right after it.
    m_Codec.setAisObject(&m_Record);
    // A message too short for its id shows its header only, not zeros.
    const bool whole = m_Codec.process(true);
    m_Codec.setAisObject(nullptr);

    m_Content.clear();
    // The header values come from the codec and not from the record, so they are written even when
    // process reports the message as incomplete.
    const unsigned msgId = m_Codec.getMessageId();
    appendMsgContent_MsgName(msgId);
    appendMsgContent(QStringLiteral("Msg Id"), int(msgId));
    appendMsgContent(QStringLiteral("Repeater Indicator"), int(m_Codec.repeatIndicator()));
    appendMsgContent_Mmsi(QStringLiteral("User Id"), m_Codec.userId());
    if (whole)
        appendBody(msgId, m_Record);
}

// --- line writers -----------------------------------------------------------

void qAisMsg::appendMsgContent(const QString& name, int value)
{
    appendMsgContent(name, QString::number(value));
}

void qAisMsg::appendMsgContent(const QString& name, const QString& value)
{
    // The two-value form of arg fills both markers in one pass, so a percent sign with a digit in
    // a received name comes out as plain text.
    m_Content += QStringLiteral("%1: %2").arg(name, value);
    m_Content += kLineEnd;
}

void qAisMsg::appendMsgContent_Mmsi(const QString& name, uint32_t mmsi)
{
    // Pads with zeros to nine digits, as MMSIs are written: 2345 becomes "000002345". Taking the
    // value unsigned keeps large numbers from turning negative.
    appendMsgContent(name, QStringLiteral("%1").arg(mmsi, 9, 10, QLatin1Char('0')));
}

void qAisMsg::appendMsgContent_Dimension(uint32_t dimension)
{
    // To bow 9 bits, to stern 9, to port 6, to starboard 6, from the top.
    appendMsgContent(QStringLiteral("Dimension"), packedFields(dimension, {21, 12, 6, 0}, {9, 9, 6, 6}));
}

// Month 12, day 25, 08:30 is packed as 838174 and comes out as "12 25 8 30", without leading
// zeros.
void qAisMsg::appendMsgContent_ETA(uint32_t eta)
{
    // Month 4 bits, day 5, hour 5, minute 6, from the top.
    appendMsgContent(QStringLiteral("ETA"), packedFields(eta, {16, 11, 6, 0}, {4, 5, 5, 6}));
}

void qAisMsg::appendMsgContent_EPFS(unsigned type)
{
    // The number is printed whole, while the name is looked up by its low four bits: 1 gives "1
    // GPS".
    appendMsgContent(QStringLiteral("EPFS"),
                     QStringLiteral("%1 %2").arg(type).arg(m_EPFS.value(int(type & 15), QStringLiteral("NA"))));
}

void qAisMsg::appendMsgContent_MsgName(unsigned msgId)
{
    // An id of 25 or more would run past the table. The line end added to the name leaves a blank
    // line before the fields: id 5 gives its name, then an empty line, then "Msg Id: 5".
    const char* name = msgId < kMsgNames.size() ? kMsgNames[msgId] : "unknow";
    appendMsgContent(QStringLiteral("AIS Message %1").arg(msgId), QString::fromLatin1(name) + kLineEnd);
}

void qAisMsg::appendMsgContent_BinData(const xData_AisObject& o)
{
    appendMsgContent(QStringLiteral("DAC"), int(o.m_Dac));
    appendMsgContent(QStringLiteral("Function identifier"), int(o.m_Fi));
    // Prints how many elements the application data holds, not the data.
    appendMsgContent(QStringLiteral("Binary data len"), int(o.m_AppData.size()));
    for (const tDacName& d : kDacNames)
        if (d.dac == o.m_Dac)
            appendMsgContent(QStringLiteral("DAC name"), QString::fromLatin1(d.name));
}

void qAisMsg::appendText(const QString& name, const std::string& text)
{
    appendMsgContent(name, QString::fromStdString(text));
}

void qAisMsg::appendPosition(const QString& name, int64_t position, char axis)
{
    // Corners come in 1/10 minute and are scaled up: keep far values far.
    const int64_t limit = std::numeric_limits<int>::max();
    // The lower bound is -limit, one above the smallest int, so the result can be negated without
    // overflow. A scaled value of 3000000000 becomes 2147483647 instead of wrapping to a wrong
    // place.
    const int clamped = int(position > limit ? limit : position < -limit ? -limit : position);
    appendMsgContent(name, xAisObjectViewText::positionText(clamped, 2, axis));
}

// --- message bodies ---------------------------------------------------------

void qAisMsg::appendBody(unsigned msgId, const xData_AisObject& o)
{
    const auto num = [this](const char* name, int value) { appendMsgContent(QString::fromLatin1(name), value); };
    const QString na = xAisObjectViewText::notAvailableText();
    // Splits with integer division, so no rounding comes in: 123 gives "12.3" and 5 gives "0.5".
    const auto tenths = [](unsigned v) { return QStringLiteral("%1.%2").arg(v / 10).arg(v % 10); };
    const auto lonLat = [this, &o] {
        appendPosition(QStringLiteral("Longitude"), o.m_Longitude, 'E');
        appendPosition(QStringLiteral("Latitude"), o.m_Latitude, 'N');
    };
    // The run that class A and class B position reports share.
    const auto motion = [&] {
        appendMsgContent(QStringLiteral("SOG"), xAisObjectViewText::sogText(o.m_Sog));
        num("PA", o.m_PosAccuracy);
        lonLat();
        // The test comes before tenths, which would print the code as a plausible angle: 3600, the
        // standard's code for no course, would read "360.0".
        appendMsgContent(QStringLiteral("COG"), xAisNotAvailable::cog(o.m_Cog) ? na : tenths(o.m_Cog));
        appendMsgContent(QStringLiteral("True heading"),
                         xAisNotAvailable::heading(o.m_Heading) ? na : QString::number(o.m_Heading));
        num("Time stamp", o.m_TimeStamp);
    };
    const auto corners = [this, &o] {
        // One degree is 600 in 1/10 minute and becomes 600000 here, in 1/10000 minute. The cast
        // comes first, so the product is formed in 64 bits and cannot wrap before appendPosition
        // clamps it.
        appendPosition(QStringLiteral("Longitude 1"), int64_t(o.m_NeLon) * 1000, 'E');
        appendPosition(QStringLiteral("Latitude 1"), int64_t(o.m_NeLat) * 1000, 'N');
        appendPosition(QStringLiteral("Longitude 2"), int64_t(o.m_SwLon) * 1000, 'E');
        appendPosition(QStringLiteral("Latitude 2"), int64_t(o.m_SwLat) * 1000, 'N');
    };

    switch (msgId) {
    case 1:
    case 2:
    case 3:
        num("Navigation Status", o.m_NavStatus);
        appendMsgContent(QStringLiteral("ROT"), xAisNotAvailable::rot(o.m_Rot) ? na : QString::number(o.m_Rot));
        motion();
        num("Spetical indicator", o.m_Manoeuvre);
        num("RAIM", o.m_Raim);
        num("Communication State", int(o.m_RadioStatus));
        break;
    case 4:
        // Date and time go out as plain numbers with no test for "not available": an hour of 24,
        // the standard's code for no hour, prints as 24.
        num("UTC year", o.m_UtcYear);
        num("UTC month", o.m_UtcMonth);
        num("UTC day", o.m_UtcDay);
        num("UTC hour", o.m_UtcHour);
        num("UTC minute", o.m_UtcMinute);
        num("UTC second", o.m_UtcSecond);
        num("Position accuracy", o.m_PosAccuracy);
        lonLat();
        appendMsgContent_EPFS(o.m_EpfdType);
        num("RAIM", o.m_Raim);
        num("Communication", int(o.m_RadioStatus));
        break;
    case 5:
        num("AIS version", o.m_AisVersion);
        num("IMO number", int(o.m_ImoNumber));
        appendText(QStringLiteral("Call sign"), o.m_CallSign);
        appendText(QStringLiteral("Name"), o.m_ShipName);
        num("Cargo type", o.m_ShipType);
        appendMsgContent_Dimension(o.m_Dimension);
        appendMsgContent_EPFS(o.m_EpfdType);
        appendMsgContent_ETA(o.m_Eta);
        // The draught is held in tenths of a metre: 75 gives "7.5 m" and 0 gives "0.0 m".
        appendMsgContent(QStringLiteral("Draught"),
                         QStringLiteral("%1.%2 m").arg(o.m_Draught / 10).arg(o.m_Draught % 10));
        num("DTE", o.m_Dte);
        break;
    case 6:
        num("Sequence number", o.m_SeqNo);
        // Goes through the MMSI writer to keep leading zeros, which num would drop.
        appendMsgContent_Mmsi(QStringLiteral("Destination ID"), o.m_DestId);
        num("Retransmit flag", o.m_Retransmit);
        appendMsgContent_BinData(o);
        break;
    case 15:
        appendMsgContent_Mmsi(QStringLiteral("Destination ID 1"), o.m_Dest[0].m_MMSI);
        num("Message ID 1.1", o.m_ReqMsgId11);
        num("Slot offset 1.1", o.m_SlotOffset11);
        num("Message ID 1.2", o.m_ReqMsgId12);
        num("Slot offset 1.2", o.m_SlotOffset12);
        // Printed for an interrogation of one station too; the fields it does not carry then show
        // what the fresh record holds.
        appendMsgContent_Mmsi(QStringLiteral("Destination ID 2"), o.m_Dest[1].m_MMSI);
        num("Message ID 2.1", o.m_ReqMsgId21);
        break;
    case 18:
        // Uses the same run as messages 1 to 3, so a change in motion alters the text of both
        // classes.
        motion();
        num("Unit flag", o.m_CsUnit);
        num("Display flag", o.m_DisplayFlag);
        num("DSC flag", o.m_DscFlag);
        num("Band flag", o.m_BandFlag);
        num("Msg 22 flag", o.m_Msg22Flag);
        num("Assigned Mode flag", o.m_AssignedMode);
        num("RAIM", o.m_Raim);
        num("Communication State", int(o.m_RadioStatus));
        break;
    case 20:
        // Always the four blocks; those the message does not carry show 0.
        for (int k = 0; k < 4; ++k) {
            appendMsgContent(QStringLiteral("Office number %1").arg(k + 1), int(o.m_DlmOffset[k]));
            appendMsgContent(QStringLiteral("Number of slots%1").arg(k + 1), int(o.m_DlmSlots[k]));
            appendMsgContent(QStringLiteral("Time-out %1").arg(k + 1), int(o.m_DlmTimeout[k]));
            appendMsgContent(QStringLiteral("Increment %1").arg(k + 1), int(o.m_DlmIncrement[k]));
        }
        break;
    case 21:
        num("Type of AtoN", o.m_AtoNType);
        appendText(QStringLiteral("Name"), o.m_AtoNName);
        num("Position accuracy", o.m_PosAccuracy);
        lonLat();
        appendMsgContent_Dimension(o.m_Dimension);
        appendMsgContent_EPFS(o.m_EpfdType);
        num("Time stamp", o.m_TimeStamp);
        num("Off-position", o.m_OffPosition);
        num("AtoN Status", o.m_AtoNStatus);
        num("RAIM", o.m_Raim);
        num("Virtual AtoN flag", o.m_VirtualAtoN);
        num("Assigned mode flag", o.m_AssignedMode);
        break;
    case 22:
        num("Channel A", o.m_ChannelA);
        num("Channel B", o.m_ChannelB);
        num("Tx/Rx mode", o.m_TxRxMode);
        num("Power", o.m_Power);
        // Corners and station IDs are both printed; in the standard they share the same bits, and
        // the addressed indicator tells which reading applies.
        corners();
        num("Addressed Msg Indicator", o.m_Addressed);
        num("Bandwidth Ch A", o.m_BandwidthA);
        num("Bandwidth Ch B", o.m_BandwidthB);
        num("Transitional zone size", o.m_ZoneSize);
        num("Addressed station ID 1", int(o.m_AddrDest1));
        num("Addressed station ID 2", int(o.m_AddrDest2));
        break;
    case 23:
        corners();
        num("Station type", o.m_StationType);
        num("Type of ship and cargo type", o.m_ShipType);
        num("Tx/Rx mode", o.m_TxRxMode);
        num("Reporting interval", o.m_ReportInterval);
        num("Quiet time", o.m_QuietTime);
        break;
    case 24:
        num("Part number", o.m_PartNo);
        // The two parts carry different fields: part 0 adds only the name, part 1 the type,
        // vendor, call sign and dimension data. For any other part number the text ends with that
        // number's line.
        if (o.m_PartNo == 0) {
            appendText(QStringLiteral("Name"), o.m_ShipName);
        } else if (o.m_PartNo == 1) {
            num("Cargo type", o.m_ShipType);
            appendText(QStringLiteral("ManufacturerId"), o.m_VendorId);
            num("Unit Model Code", o.m_UnitModel);
            num("Unit Serial Number", int(o.m_SerialNo));
            appendText(QStringLiteral("Call Sign"), o.m_CallSign);
            appendMsgContent_Dimension(o.m_Dimension);
            appendMsgContent_EPFS(o.m_EpfdType);
        }
        break;
    default: // 0, 7 to 14, 16, 17, 19, above 24: the header only
        break;
    }
}
