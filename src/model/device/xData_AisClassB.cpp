/*
 * Keeps a Class B unit's static and voyage data and writes it back as SSD and VSD sentences that
 * repeat unchanged fields just as the device reported them. An accepted sentence is stored three
 * ways: as members, as raw fields and as a snapshot of the members' values. When a sentence is
 * requested, programmed compares the present values with the snapshot and picks the raw or the
 * newly composed text for each field. The store lock guards this data; the link session is called
 * only while that lock is not held.
 */
#include "xData_AisClassB.h"

#include "nmea/xData_LinkSession.h"

#include "nmea/xNmea0183_Field.h"
#include "nmea/xNmea0183_ex.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

namespace {

using xNmea0183_Field::formatterOf;

// Field maxima of the SSD and VSD layouts: values above are sent as the maximum.
constexpr uint32_t kMaxDimensionAB = 511;
constexpr uint32_t kMaxDimensionCD = 63;
constexpr uint32_t kMaxPersonsOnBoard = 8191;

// ETA day and month are two-digit fields.
bool readTwoDigits(const std::string& field, uint32_t& value)
{
    // Works on a copy: an empty field leaves the held value in it, which must also be at most 99,
    // and the caller's value changes only on success.
    uint32_t v = value;
    if (!xNmea0183_Field::readInt(field, v) || v > 99)
        return false;
    value = v;
    return true;
}

// A text with nothing left to send becomes a field full of '@', which checkString turns back into
// an empty text when the device reports it.
std::string safeOrFill(const std::string& text, int length)
{
    const std::string safe = xNmea0183_ex::sentenceSafeText(text, length);
    return safe.empty() ? std::string(static_cast<size_t>(length), '@') : safe;
}


// An SSD's dimensions and DTE flag; an empty field leaves what they hold.
bool readSsdNumbers(const std::vector<std::string>& fields, uint32_t (&dim)[4], uint32_t& dte)
{
    // Fields 3 to 6 are A to D, and the caller has made sure they exist. A failure can leave some
    // of dim already changed, so callers pass local copies.
    for (int i = 0; i < 4; ++i)
        if (!xNmea0183_Field::readInt(fields[3 + i], dim[i]))
            return false;
    return xNmea0183_Field::readInt(fields[7], dte);
}

// A VSD's numbers; an empty field leaves what they hold.
struct VsdNumbers
{
    // storeVSD fills this struct by position, so a change of the order here must be made there
    // too.
    uint32_t type, persons, day, month, nav, regional;
    // Signed and 64 bits wide, so a negative or too large draught can be recognised and refused
    // before it is narrowed.
    int64_t draught;
};
bool readVsdNumbers(const std::vector<std::string>& fields, VsdNumbers& v)
{
    // The regional field may be missing: it is read only when there are more than nine fields,
    // counting the address.
    if (!xNmea0183_Field::readInt(fields[1], v.type) || !xNmea0183_Field::readInt(fields[3], v.persons)
        || !readTwoDigits(fields[6], v.day) || !readTwoDigits(fields[7], v.month)
        || !xNmea0183_Field::readInt(fields[8], v.nav)
        || (fields.size() > 9 && !xNmea0183_Field::readInt(fields[9], v.regional)))
        return false;
    // The draught is held in tenths, so 3.5 becomes 35; an empty field keeps the held value.
    return fields[2].empty()
           || (xNmea0183_ex::parseFixed(fields[2], 1, v.draught) && v.draught >= 0
               && v.draught <= std::numeric_limits<uint32_t>::max());
}

} // namespace

void xData_AisClassB::reset()
{
    // Both earlier replies are forgotten, so that they no longer count as reported for the cleared
    // data.
    xData_LinkSession::forget("SSD");
    xData_LinkSession::forget("VSD");
    Lock lock;
    m_MMSI = 0;
    m_CallSign.clear();
    m_ShipName.clear();
    m_Pos_Ref_A = m_Pos_Ref_B = m_Pos_Ref_C = m_Pos_Ref_D = 0;
    m_DTE_Flag = 0;
    m_SourceIdentifier.clear();
    m_TypeOfShip_CargoCategory = 37;
    m_Draught = 0;
    m_PersonsOnBoard = 0;
    m_Destinaion.clear();
    m_ETA_UTC = "246000"; // hour 24, minute 60: not available
    m_ETA_Day = m_ETA_Month = 0;
    m_NavigationalStatus = 0;
    m_RegionalApplication = 0;
    m_SsdReported.clear();
    m_VsdReported.clear();
    // The snapshots must follow the assignments above. They then equal the present values, and as
    // long as nothing is reported or set, get_SSD and get_VSD return an empty text.
    m_SsdDerived = ssdValues();
    m_VsdDerived = vsdValues();
}

bool xData_AisClassB::updateByNmea0183(const std::vector<std::string>& fields)
{
    const std::string_view fmt = formatterOf(fields);
    if (fmt == "SSD")
        return updateBySSD(fields);
    if (fmt == "VSD")
        return updateByVSD(fields);
    return false;
}

bool xData_AisClassB::readable(const std::vector<std::string>& fields)
{
    const std::string_view fmt = formatterOf(fields);
    if (fields.size() < 9 || (fmt != "SSD" && fmt != "VSD"))
        return false;
    // Applies the same number checks as the store methods, but to zeroed locals, so it changes
    // neither the data nor the link session.
    if (fmt == "SSD") {
        uint32_t dim[4] = {};
        uint32_t dte = 0;
        return readSsdNumbers(fields, dim, dte);
    }
    VsdNumbers v{};
    return readVsdNumbers(fields, v);
}

bool xData_AisClassB::updateBySSD(const std::vector<std::string>& fields)
{
    if (!storeSSD(fields))
        return false;
    // Reached only for a sentence that was stored, and after storeSSD has released the lock.
    xData_LinkSession::note("SSD");
    return true;
}

bool xData_AisClassB::storeSSD(const std::vector<std::string>& fields)
{
    // The address and eight data fields are required, because fields up to index 8 are read below.
    if (fields.size() < 9 || formatterOf(fields) != "SSD")
        return false;
    Lock lock;
    // The copies start with the held values, so an empty number field keeps its value. If a later
    // field cannot be read, they are dropped and the record stays as it was.
    uint32_t dim[4] = {m_Pos_Ref_A, m_Pos_Ref_B, m_Pos_Ref_C, m_Pos_Ref_D};
    uint32_t dte = m_DTE_Flag;
    if (!readSsdNumbers(fields, dim, dte))
        return false;

    // Texts differ from the numbers here: an empty or all-'@' call sign or name clears the held
    // one, while an empty source further down leaves it.
    m_CallSign = checkString(fields[1]);
    m_ShipName = checkString(fields[2]);
    m_Pos_Ref_A = dim[0];
    m_Pos_Ref_B = dim[1];
    m_Pos_Ref_C = dim[2];
    m_Pos_Ref_D = dim[3];
    m_DTE_Flag = dte;
    if (!fields[8].empty())
        m_SourceIdentifier = fields[8];
    // Kept without the address, in the order of ssdFields and ssdValues, because programmed
    // matches the three lists by index.
    m_SsdReported.assign(fields.begin() + 1, fields.begin() + 9);
    // Taken after the members are set; an earlier snapshot would make the values just received
    // look like later changes.
    m_SsdDerived = ssdValues();
    return true;
}

bool xData_AisClassB::updateByVSD(const std::vector<std::string>& fields)
{
    if (!storeVSD(fields))
        return false;
    xData_LinkSession::note("VSD");
    return true;
}

bool xData_AisClassB::storeVSD(const std::vector<std::string>& fields)
{
    if (fields.size() < 9 || formatterOf(fields) != "VSD")
        return false;
    Lock lock;
    VsdNumbers v{m_TypeOfShip_CargoCategory, m_PersonsOnBoard, m_ETA_Day, m_ETA_Month,
                 m_NavigationalStatus, m_RegionalApplication, m_Draught};
    if (!readVsdNumbers(fields, v))
        return false;
    const uint32_t day = v.day, month = v.month, nav = v.nav, regional = v.regional;

    m_TypeOfShip_CargoCategory = v.type;
    // The cast loses nothing, as readVsdNumbers has refused values outside the 32-bit range.
    m_Draught = static_cast<uint32_t>(v.draught);
    m_PersonsOnBoard = v.persons;
    if (!fields[4].empty())
        m_Destinaion = fields[4];
    if (!fields[5].empty())
        m_ETA_UTC = fields[5];
    m_ETA_Day = day;
    m_ETA_Month = month;
    m_NavigationalStatus = nav;
    m_RegionalApplication = regional;
    // This may hold only eight entries when the regional field was missing; programmed then uses
    // the composed text for the ninth.
    m_VsdReported.assign(fields.begin() + 1, fields.end());
    m_VsdDerived = vsdValues();
    return true;
}

std::string xData_AisClassB::checkString(std::string_view text)
{
    // Only trailing '@' are cut: "MARE@@" gives "MARE", and "A@B@" gives "A@B". A text that is
    // empty or all '@' finds no end and gives an empty string.
    const size_t end = text.find_last_not_of('@');
    return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string xData_AisClassB::composeSSD(std::string_view callSign, std::string_view shipName, uint32_t a,
                                        uint32_t b, uint32_t c, uint32_t d, uint32_t dte, std::string_view source)
{
    std::string s = "$AISSD,";
    s += xNmea0183_ex::sentenceSafeText(callSign, CallSignLength) + ",";
    s += xNmea0183_ex::sentenceSafeText(shipName, ShipNameLength) + ",";
    // Larger dimensions are capped, not refused: an A of 600 goes out as 511.
    s += std::to_string(std::min(a, kMaxDimensionAB)) + ",";
    s += std::to_string(std::min(b, kMaxDimensionAB)) + ",";
    s += std::to_string(std::min(c, kMaxDimensionCD)) + ",";
    s += std::to_string(std::min(d, kMaxDimensionCD)) + ",";
    s += std::to_string(dte & 1) + ",";
    s += xNmea0183_ex::sentenceSafeText(source);
    return xNmea0183_ex::appendChecksum(s, true);
}

std::vector<std::string> xData_AisClassB::ssdFields()
{
    // composeSSD's fields: its sentence without address and checksum.
    std::string s = composeSSD(safeOrFill(m_CallSign, CallSignLength), safeOrFill(m_ShipName, ShipNameLength),
                               m_Pos_Ref_A, m_Pos_Ref_B, m_Pos_Ref_C, m_Pos_Ref_D, m_DTE_Flag, m_SourceIdentifier);
    // The address with its comma, "$AISSD,", is seven characters long, so this keeps what lies
    // between it and the '*' of the checksum.
    s = s.substr(7, s.rfind('*') - 7);
    std::vector<std::string> out;
    size_t from = 0;
    // The split needs texts without commas of their own, since one would shift the fields after
    // it.
    for (size_t comma = s.find(','); comma != std::string::npos; comma = s.find(',', from)) {
        out.push_back(s.substr(from, comma - from));
        from = comma + 1;
    }
    // The source has no comma after it and is added here even when empty, so the list keeps its
    // eight entries.
    out.push_back(s.substr(from));
    return out;
}

std::vector<std::string> xData_AisClassB::vsdFields()
{
    // Nine entries in the order of vsdValues, limited to what the sentence carries: 9000 persons
    // become 8191, and the masks keep the low bits of the type, status and regional values.
    return {std::to_string(m_TypeOfShip_CargoCategory & 0xFF),
            string_format("%f", m_Draught / 10.0),
            std::to_string(std::min(m_PersonsOnBoard, kMaxPersonsOnBoard)),
            xNmea0183_ex::sentenceSafeText(m_Destinaion, DestinationLength),
            xNmea0183_ex::sentenceSafeText(m_ETA_UTC),
            xNmea0183_ex::Int2FixedField(m_ETA_Day, 2),
            xNmea0183_ex::Int2FixedField(m_ETA_Month, 2),
            std::to_string(m_NavigationalStatus & 0xF),
            std::to_string(m_RegionalApplication & 0xF)};
}

std::vector<std::string> xData_AisClassB::ssdValues()
{
    // These are the members without the limits of ssdFields, so a change from 600 to 700 is
    // noticed although both are sent as 511. The callers hold the lock.
    return {m_CallSign,
            m_ShipName,
            std::to_string(m_Pos_Ref_A),
            std::to_string(m_Pos_Ref_B),
            std::to_string(m_Pos_Ref_C),
            std::to_string(m_Pos_Ref_D),
            std::to_string(m_DTE_Flag),
            m_SourceIdentifier};
}

std::vector<std::string> xData_AisClassB::vsdValues()
{
    // The draught stays in tenths here; this text serves only for comparison and is never sent.
    return {std::to_string(m_TypeOfShip_CargoCategory),
            std::to_string(m_Draught),
            std::to_string(m_PersonsOnBoard),
            m_Destinaion,
            m_ETA_UTC,
            std::to_string(m_ETA_Day),
            std::to_string(m_ETA_Month),
            std::to_string(m_NavigationalStatus),
            std::to_string(m_RegionalApplication)};
}

std::string xData_AisClassB::programmed(const char* address, const std::vector<std::string>& composed,
                                        const std::vector<std::string>& values,
                                        const std::vector<std::string>& reported,
                                        const std::vector<std::string>& valuesThen)
{
    if (reported.empty() && values == valuesThen)
        return std::string(); // nothing read, nothing changed: the device keeps its own
    std::string s = address;
    for (size_t i = 0; i < composed.size(); ++i) {
        // A name reported as "MARE@@" is held as "MARE" and goes out as "MARE@@" until the held
        // value changes; then the composed text is used. If nothing was reported, one changed
        // value is enough to send the whole sentence composed. The list of values must be as long
        // as the composed one.
        const bool asReported = i < reported.size() && i < valuesThen.size() && values[i] == valuesThen[i];
        s += ',' + (asReported ? reported[i] : composed[i]);
    }
    return xNmea0183_ex::appendChecksum(s, true);
}

std::string xData_AisClassB::get_SSD()
{
    // A reply of an earlier link stands for nothing this device holds.
    const bool reported = ssdReported();
    Lock lock;
    // After a change of link an empty list replaces the old reply, but the snapshot still counts:
    // a sentence is written only if a value has changed since it was taken.
    return programmed("$AISSD", ssdFields(), ssdValues(), reported ? m_SsdReported : std::vector<std::string>(),
                      m_SsdDerived);
}

std::string xData_AisClassB::get_VSD()
{
    // Asked before the lock is taken, as in get_SSD.
    const bool reported = vsdReported();
    Lock lock;
    return programmed("$AIVSD", vsdFields(), vsdValues(), reported ? m_VsdReported : std::vector<std::string>(),
                      m_VsdDerived);
}

std::vector<std::string> xData_AisClassB::getConfigSentence()
{
    std::vector<std::string> out;
    // The list is evaluated from left to right, so SSD comes before VSD, and each call takes the
    // lock for itself. The loop variable is a copy because the list's elements are const and could
    // not be moved from.
    for (std::string s : {get_SSD(), get_VSD()})
        if (!s.empty())
            out.push_back(std::move(s));
    return out;
}

bool xData_AisClassB::ssdReported()
{
    return xData_LinkSession::reported("SSD");
}

bool xData_AisClassB::vsdReported()
{
    return xData_LinkSession::reported("VSD");
}

nlohmann::json xData_AisClassB::getJsonData()
{
    // Held until the object is built, so its values belong to one state of the record.
    Lock lock;
    nlohmann::json dimension = {
        {"A", m_Pos_Ref_A},
        {"B", m_Pos_Ref_B},
        {"C", m_Pos_Ref_C},
        {"D", m_Pos_Ref_D},
    };
    return {
        {"MMSI", m_MMSI},
        {"ShipName", m_ShipName},
        {"CallSign", m_CallSign},
        {"ShipeCargoType", m_TypeOfShip_CargoCategory},
        {"NavigationalStatus", m_NavigationalStatus},
        {"Dimension", dimension},
    };
}

// --- setters ----------------------------------------------------------------

void xData_AisClassB::setMMSI(uint32_t mmsi)
{
    Lock lock;
    // Neither SSD nor VSD as composed here carries the MMSI, so this changes no sentence.
    m_MMSI = mmsi;
}

bool xData_AisClassB::setText(std::string& member, const std::string& text, int maxLength)
{
    // The length counts bytes. A refused text leaves the member as it was. No lock is taken here.
    if (text.size() > static_cast<size_t>(maxLength) || xNmea0183_ex::hasReservedCharacter(text))
        return false;
    member = text;
    return true;
}

void xData_AisClassB::keepCallSign(const std::string& held)
{
    Lock lock;
    // Stored without the length and character checks of setText.
    m_CallSign = held;
}

void xData_AisClassB::keepShipName(const std::string& held)
{
    Lock lock;
    m_ShipName = held;
}

void xData_AisClassB::setPosRef(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    // One lock covers all four, so a reader that takes it cannot see a mix of old and new
    // dimensions. Limits are applied only when composeSSD writes them.
    Lock lock;
    m_Pos_Ref_A = a;
    m_Pos_Ref_B = b;
    m_Pos_Ref_C = c;
    m_Pos_Ref_D = d;
}

void xData_AisClassB::setTypeOfShipCargoCategory(uint32_t type)
{
    Lock lock;
    // Kept in full, although vsdFields sends only the low eight bits.
    m_TypeOfShip_CargoCategory = type;
}

void xData_AisClassB::setNavigationalStatus(uint32_t status)
{
    Lock lock;
    // Also kept in full; vsdFields sends the low four bits, so 17 would go out as 1.
    m_NavigationalStatus = status;
}
