#include "xData_AtoN.h"

#include "nmea/xData_LinkSession.h"
#include "nmea/xModelLog.h"
#include "nmea/xNmea0183_Field.h"
#include "nmea/xNmea0183_ex.h"

#include <algorithm>

namespace {

using xNmea0183_Field::formatterOf;

using Fields = std::vector<std::string>;
using xNmea0183_Field::readInt;

constexpr uint32_t kMaxMmsi = 999999999;

bool isReply(const std::string& status)
{
    return !status.empty() && status[0] == 'R';
}

// Where each sentence the store reads carries its status letter; 0 for one
// it does not read.
size_t statusField(std::string_view formatter)
{
    if (formatter == "AID")
        return 5;
    if (formatter == "ACG" || formatter == "ACE")
        return 9;
    if (formatter == "MEB")
        return 11;
    if (formatter == "CBR" || formatter == "AAR")
        return 13;
    if (formatter == "ACF")
        return 15;
    return 0;
}

// An MMSI field: empty gives 0; false when it is not a number of at most nine digits.
bool readMmsi(const std::string& field, uint32_t& mmsi)
{
    // Digits only: a number read up to a stray character would name another station.
    return std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; })
           && readInt<uint32_t>(field, 0, mmsi) && mmsi <= kMaxMmsi;
}

// ddmm.mmmm: digits with one decimal point and at least one digit before it.
bool isPositionText(const std::string& text)
{
    const size_t point = text.find('.');
    return point != std::string::npos && point > 0 && text.find('.', point + 1) == std::string::npos
           && std::all_of(text.begin(), text.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
}

// A position and its hemisphere: the not-available value unless both are
// given; false when they are given but unreadable.
bool readPosition(const std::string& value, const std::string& hemisphere, const char (&letters)[3],
                  int32_t notAvailable, int32_t& out)
{
    out = notAvailable;
    if (value.empty() || hemisphere.empty())
        return true;
    if (hemisphere.size() != 1 || (hemisphere[0] != letters[0] && hemisphere[0] != letters[1])
        || !isPositionText(value))
        return false;
    out = xNmea0183_ex::getPosition(value, hemisphere[0]);
    return true;
}

// An ACF reply's values into `s`, each as the device reported it; false when
// one does not fit its field.
bool readAcf(const Fields& fields, xAtoNStationData& s)
{
    if (!readInt<uint8_t>(fields[2], 0, s.m_TypeOfEPFS)
        || !readPosition(fields[3], fields[4], "NS", 54600000, s.m_Latitude)
        || !readPosition(fields[5], fields[6], "EW", 108600000, s.m_Longitude)
        || !readInt<uint8_t>(fields[7], 0, s.m_PositionAccuracy) || !readInt<uint16_t>(fields[8], 2087, s.m_RxChannelA)
        || !readInt<uint16_t>(fields[9], 2088, s.m_RxChannelB) || !readInt<uint16_t>(fields[10], 2087, s.m_TxChannelA)
        || !readInt<uint16_t>(fields[11], 2088, s.m_TxChannelB) || !readInt(fields[12], s.m_PowerLevel)
        || !readInt<uint8_t>(fields[13], 0, s.m_TypeOfAtoN))
        return false;
    const char type = fields[14].empty() ? '\0' : fields[14][0];
    if (type >= '0' && type <= '2')
        s.m_StationType = type - '0';
    return true;
}

// An ACG or ACE reply's values (only their fields of `read`).
bool readAcx(const Fields& fields, xAtoNStationData& read, int64_t& dimension)
{
    return readInt<uint8_t>(fields[2], 0, read.m_AtoNStatus)
           && readInt<uint16_t>(fields[3], 1000, read.m_OffPositionThreshold)
           && readInt<uint8_t>(fields[4], 0, read.m_Acknowledgement)
           && readInt<uint8_t>(fields[5], 0, read.m_OffPositionBehaviour)
           && readInt<uint8_t>(fields[6], 1, read.m_SyncLostBehaviour) && readInt<int64_t>(fields[8], 0, dimension)
           && dimension >= 0 && uint64_t(dimension) <= xAtoNStationData::MaxDimension;
}

// A CBR or AAR reply as the schedule it stands for (the AAR's counts and
// intervals as the CBR's); false when a value does not fit or the schedule
// is not a valid one.
bool readSchedule(const Fields& fields, bool isAAR, xAtoNMsgSchedule& s)
{
    if (!readMmsi(fields[1], s.m_MMSI) || s.m_MMSI == 0)
        return false;
    bool ok = readInt<int8_t>(fields[2], 0, s.m_MsgId) && readInt<uint8_t>(fields[3], 0, s.m_MsgIdIndex)
              && readInt<uint8_t>(fields[8], 0, s.m_AccessScheme);
    // An empty start slot is no slot 0: a RATDMA channel has none of its own
    // (it holds 2250), a FATDMA one keeps the device's empty field.
    const int16_t emptySlot = s.m_AccessScheme == 1 ? xAtoNMsgSchedule::RatdmaStartSlot : xAtoNMsgSchedule::EmptyStartSlot;
    for (size_t ch = 0, at = 4; ok && ch < 2; ++ch, at += 5) {
        ok = readInt<uint8_t>(fields[at], 0, s.m_StartHour[ch]) && readInt<uint8_t>(fields[at + 1], 0, s.m_StartMinute[ch])
             && readInt<int16_t>(fields[at + 2], emptySlot, s.m_StartSlot[ch])
             && readInt<int32_t>(fields[at + 3], 0, s.m_SlotInterval[ch]);
    }
    if (!ok || !s.isValid())
        return false;
    if (isAAR) {
        if (s.m_MsgId == 21)
            --s.m_MsgIdIndex; // AAR counts message 21 schedules from 1
        if (s.m_AccessScheme == 1)
            for (int32_t& interval : s.m_SlotInterval)
                if (interval > 0)
                    interval = xAtoNMsgSchedule::secondsToSlots(interval);
    }
    return true;
}

// An MEB reply's fields into `r`; false when one does not fit.
bool readMeb(const Fields& fields, xData_NmeaEncapsulte& r)
{
    r.reset();
    if (!readInt(fields[1], r.m_TotalSentence) || !readInt(fields[2], r.m_SentenceNo)
        || !readInt(fields[3], r.m_SeqId) || !readInt(fields[4], r.m_Channel) || !readMmsi(fields[5], r.m_MMSI)
        || !readInt(fields[6], r.m_MsgId) || !readInt(fields[7], r.m_MsgIndex) || !readInt(fields[8], r.m_Behaviour)
        || !readInt(fields[9], r.m_DestMMSI) || !readInt(fields[10], r.m_BinaryFlag))
        return false;
    if (fields.size() > 12) {
        if (!xNmea0183_ex::isValidString(fields[12]))
            return false;
        r.m_EncapData = fields[12];
    }
    if (fields.size() > 13 && (!readInt(fields[13], r.m_FillBits) || r.m_FillBits > 5))
        return false;
    return true;
}

} // namespace

xData_AtoN::xData_AtoN()
{
    Lock lock;
    m_RealStation.m_StationType = xAtoNStationData::Type_Real;
    m_OtherStations.clear();
    m_ArrivalOrder.clear();
    ++m_StationEpoch;
    clearChaining();
    m_Chaining_Parent = 0;
    m_OtherUnitsOwn = 0;
    forgetEndedSession();
    m_StationsReported = false;
    m_DestinationReported = false;
    m_AcfReported.clear();
    m_AcgReported.clear();
    m_UnknownSchedules.clear();
}

void xData_AtoN::forgetEndedSession()
{
    const uint64_t now = xData_LinkSession::session();
    if (m_ReportedSession == now)
        return;
    m_ReportedSession = now;
    m_ScheduleReported = false;
    m_StationsReported = false;
    m_DestinationReported = false;
    m_AcfReported.clear();
    m_AcgReported.clear();
    m_ReportedSchedules.clear();
    m_UnknownSchedules.clear();
    m_OtherUnitsOwn = 0;
    // A message is the link's device's (reported, or typed for it): the next
    // device must not be sent the former one's alarm text.
    m_MEBList.clear();
    m_MebSet.clear();
    m_MebLines.clear();
    m_ImportedMeb.clear(); // the import ends with its link
}

void xData_AtoN::clearChaining()
{
    m_ChainingList.clear();
    m_ChainingSet.clear();
}

void xData_AtoN::reset()
{
    Lock lock;
    m_RealStation.reset();
    m_OtherStations.clear();
    m_ArrivalOrder.clear();
    ++m_StationEpoch;
    clearChaining();
    m_Chaining_Parent = 0;
    m_OtherUnitsOwn = 0;
    forgetEndedSession();
    m_StationsReported = false;
    m_DestinationReported = false;
    m_AcfReported.clear();
    m_AcgReported.clear();
}

bool xData_AtoN::stationsReported()
{
    Lock lock;
    forgetEndedSession();
    return m_StationsReported;
}

void xData_AtoN::reset_MsgSchedule()
{
    Lock lock;
    for (auto& entry : m_ScheduleList)
        entry.second.reset();
    forgetEndedSession();
    m_ScheduleReported = false;
    m_ReportedSchedules.clear();
}

bool xData_AtoN::scheduleReported()
{
    Lock lock;
    forgetEndedSession();
    return m_ScheduleReported;
}

bool xData_AtoN::takes(const Fields& fields)
{
    const size_t at = statusField(formatterOf(fields));
    return at > 0 && fields.size() > at && isReply(fields[at]);
}

bool xData_AtoN::readable(const Fields& fields)
{
    if (!takes(fields))
        return false;
    const std::string_view fmt = formatterOf(fields);
    uint32_t mmsi = 0;
    if (fmt == "AID")
        return readMmsi(fields[3], mmsi) && mmsi != 0;
    if (fmt == "ACF") {
        xAtoNStationData s;
        return readMmsi(fields[1], mmsi) && mmsi != 0 && readAcf(fields, s);
    }
    if (fmt == "ACG" || fmt == "ACE") {
        xAtoNStationData read;
        int64_t dimension = 0;
        return readMmsi(fields[1], mmsi) && mmsi != 0 && readAcx(fields, read, dimension);
    }
    if (fmt == "CBR" || fmt == "AAR") {
        xAtoNMsgSchedule s;
        return readSchedule(fields, fmt == "AAR", s);
    }
    xData_NmeaEncapsulte r;
    return fmt != "MEB" || readMeb(fields, r);
}

bool xData_AtoN::updateByNmea0183(const Fields& fields)
{
    const std::string_view fmt = formatterOf(fields);
    if (fmt == "AID")
        return updateByAID(fields);
    if (fmt == "AAR")
        return updateBySchedule(fields, true);
    if (fmt == "ACF")
        return updateByACF(fields);
    if (fmt == "ACG")
        return updateByACx(fields, false);
    if (fmt == "ACE")
        return updateByACx(fields, true);
    if (fmt == "CBR")
        return updateBySchedule(fields, false);
    if (fmt == "MEB")
        return updateByMEB(fields);
    return false;
}

bool xData_AtoN::updateByAID(const Fields& fields)
{
    uint32_t mmsi = 0;
    if (!takes(fields) || !readMmsi(fields[3], mmsi) || mmsi == 0)
        return false;
    const char letter = fields[4].empty() ? '\0' : fields[4][0];
    {
        Lock lock;
        forgetEndedSession();
        m_StationsReported = true;
        // A device reports one own station; another one, while this unit's
        // is known, is another unit's from an imported file.
        if (letter == 'R' && m_RealStation.m_MMSI != 0 && mmsi != m_RealStation.m_MMSI
            && m_OtherStations.count(mmsi) == 0)
            m_OtherUnitsOwn = mmsi;
        mmsi = asOwn(mmsi);
    }
    return addStation(mmsi, letter);
}

uint32_t xData_AtoN::asOwn(uint32_t mmsi)
{
    forgetEndedSession();
    return m_OtherUnitsOwn != 0 && mmsi == m_OtherUnitsOwn ? m_RealStation.m_MMSI : mmsi;
}

bool xData_AtoN::updateByACF(const Fields& fields)
{
    uint32_t mmsi = 0;
    if (!takes(fields) || !readMmsi(fields[1], mmsi) || mmsi == 0)
        return false;
    Lock lock;
    mmsi = asOwn(mmsi);
    xAtoNStationData* station = knownStation(mmsi);
    if (!station)
        return false;
    xAtoNStationData s = *station;
    // Each value as the device reported it, so that it goes back the same;
    // one that does not fit its field drops the reply (the station stays unread).
    if (!readAcf(fields, s))
        return false;
    *station = s;
    forgetEndedSession();
    m_AcfReported.insert(mmsi);
    return true;
}

bool xData_AtoN::updateByACx(const Fields& fields, bool createsStation)
{
    uint32_t mmsi = 0;
    if (!takes(fields) || !readMmsi(fields[1], mmsi) || mmsi == 0)
        return false;
    xAtoNStationData read; // only the ACG/ACE fields are taken from it
    int64_t dimension = 0;
    if (!readAcx(fields, read, dimension))
        return false;

    Lock lock;
    mmsi = asOwn(mmsi);
    xAtoNStationData* station = knownStation(mmsi);
    if (!station && createsStation) {
        addStation(mmsi, 'V');
        station = knownStation(mmsi);
    }
    if (!station)
        return false;
    station->m_AtoNStatus = read.m_AtoNStatus;
    station->m_OffPositionThreshold = read.m_OffPositionThreshold; // as reported: a page limits only what the user sets
    station->m_Acknowledgement = read.m_Acknowledgement;
    station->m_OffPositionBehaviour = read.m_OffPositionBehaviour;
    station->m_SyncLostBehaviour = read.m_SyncLostBehaviour;
    if (!fields[7].empty())
        station->m_Name = fields[7];
    station->m_Dimension = static_cast<uint64_t>(dimension);
    forgetEndedSession();
    m_AcgReported.insert(mmsi);
    return true;
}

bool xData_AtoN::updateBySchedule(const Fields& fields, bool isAAR)
{
    xAtoNMsgSchedule s;
    if (!takes(fields) || !readSchedule(fields, isAAR, s))
        return false;
    Lock lock;
    s.m_MMSI = asOwn(s.m_MMSI);
    if (!knownStation(s.m_MMSI)) {
        // Held for the station list's answer, which may come after it.
        forgetEndedSession();
        const auto same = std::find_if(m_UnknownSchedules.begin(), m_UnknownSchedules.end(),
                                       [&s](const xAtoNMsgSchedule& held) { return held.getKey() == s.getKey(); });
        if (same != m_UnknownSchedules.end())
            *same = s;
        else if (m_UnknownSchedules.size() < MaxUnknownSchedules)
            m_UnknownSchedules.push_back(s);
        return false;
    }
    if (!updateSchedule(s))
        return false;
    forgetEndedSession();
    m_ScheduleReported = true;
    m_ReportedSchedules.insert(s.getKey());
    return true;
}

bool xData_AtoN::updateByMEB(const Fields& fields)
{
    Lock lock;
    forgetEndedSession();
    // A sentence of an imported file stands for the user's setting; taken
    // off the notes whether or not the store takes it.
    MebOrigin origin = MebOrigin::Reported;
    const auto noted = std::find(m_ImportedMeb.begin(), m_ImportedMeb.end(), fields);
    if (noted != m_ImportedMeb.end()) {
        m_ImportedMeb.erase(noted);
        origin = MebOrigin::Set;
    }
    if (!takes(fields))
        return false;
    xData_NmeaEncapsulte r;
    if (!readMeb(fields, r) || !updateMebData(r, origin))
        return false;
    // Kept as it came for a report of the device's message (the export).
    if (origin == MebOrigin::Reported) {
        std::string line = fields[0];
        for (size_t i = 1; i < fields.size(); ++i)
            line.append(1, ',').append(fields[i]);
        m_MebLines[uint32_t(r.m_MsgId) * 256 + r.m_MsgIndex].push_back(std::move(line));
    }
    return true;
}

void xData_AtoN::noteImportedMeb(const Fields& fields)
{
    Lock lock;
    forgetEndedSession();
    // Beyond the bound the sentence counts as the device's: nothing of it
    // is sent unasked.
    if (m_ImportedMeb.size() >= MaxImportedMebNotes) {
        xModelLog::bite(m_RefusedImportNotes, "Imported MEB sentences beyond the notes' bound: taken as reported");
        return;
    }
    m_ImportedMeb.push_back(fields);
}

void xData_AtoN::importPassed()
{
    Lock lock;
    m_ImportedMeb.clear();
}

xAtoNStationData* xData_AtoN::knownStation(uint32_t mmsi)
{
    if (mmsi == m_RealStation.m_MMSI)
        return &m_RealStation;
    const auto it = m_OtherStations.find(mmsi);
    return it == m_OtherStations.end() ? nullptr : &it->second;
}

bool xData_AtoN::stationReported(uint32_t mmsi, std::string_view formatter)
{
    Lock lock;
    forgetEndedSession();
    if (formatter == "ACF")
        return m_AcfReported.count(mmsi) != 0;
    if (formatter == "ACG")
        return m_AcgReported.count(mmsi) != 0;
    return false;
}

bool xData_AtoN::scheduleReported(uint32_t mmsi, uint8_t msgId, uint8_t index)
{
    Lock lock;
    forgetEndedSession();
    return m_ReportedSchedules.count(xAtoNMsgSchedule::getKey(mmsi, msgId, index)) != 0;
}

bool xData_AtoN::stationDataExist(uint32_t mmsi)
{
    Lock lock;
    return knownStation(mmsi) != nullptr;
}

xAtoNStationData* xData_AtoN::getStationData(uint32_t mmsi)
{
    if (mmsi == 0) {
        m_StationTemp.reset();
        return &m_StationTemp;
    }
    return knownStation(mmsi);
}

std::optional<xAtoNStationData> xData_AtoN::stationData(uint32_t mmsi)
{
    Lock lock;
    const xAtoNStationData* station = knownStation(mmsi);
    return station ? std::optional<xAtoNStationData>(*station) : std::nullopt;
}

xAtoNStationData xData_AtoN::realStation()
{
    Lock lock;
    return m_RealStation;
}

void xData_AtoN::setRealStation(const xAtoNStationData& station)
{
    Lock lock;
    m_RealStation = station;
}

bool xData_AtoN::addStation(uint32_t mmsi, char aidLetter)
{
    if (mmsi == 0)
        return true;
    Lock lock;
    forgetEndedSession();
    xAtoNMsgSchedule schedule;
    schedule.m_MMSI = mmsi;
    schedule.m_MsgId = 21;
    switch (aidLetter) {
    case 'R':
        if (m_RealStation.m_MMSI == 0)
            m_RealStation.m_MMSI = mmsi;
        m_RealStation.m_StationType = xAtoNStationData::Type_Real;
        // Defaults that the CBR and AAR replies after the AID reply fill again.
        schedule.m_MsgIdIndex = 0;
        updateSchedule(schedule);
        m_ReportedSchedules.erase(schedule.getKey());
        schedule.m_MsgIdIndex = 1;
        updateSchedule(schedule);
        m_ReportedSchedules.erase(schedule.getKey());
        // Its schedules reported before it was known (its station list
        // answered late) are the device's still.
        for (auto it = m_UnknownSchedules.begin(); it != m_UnknownSchedules.end();) {
            xAtoNMsgSchedule held = *it;
            held.m_MMSI = asOwn(held.m_MMSI);
            if (held.m_MMSI != mmsi || mmsi != m_RealStation.m_MMSI) {
                ++it;
                continue;
            }
            if (updateSchedule(held)) {
                m_ScheduleReported = true;
                m_ReportedSchedules.insert(held.getKey());
            }
            it = m_UnknownSchedules.erase(it);
        }
        return true;
    case 'V':
        // A known station stays as it is; the real station is never listed twice.
        if (knownStation(mmsi))
            return true;
        if (m_OtherStations.size() >= MaxOtherStations) {
            xModelLog::bite(m_RefusedStations, "AtoN station table full: station replies not taken");
            return false;
        }
        {
            xAtoNStationData station;
            station.m_MMSI = mmsi;
            station.m_StationType = xAtoNStationData::Type_Virtual;
            m_OtherStations[mmsi] = station;
            m_ArrivalOrder.push_back(mmsi);
        }
        updateSchedule(schedule);
        m_ReportedSchedules.erase(schedule.getKey());
        return true;
    default:
        break;
    }
    if (knownStation(mmsi))
        return true;
    if (aidLetter == 'P')
        m_Chaining_Parent = mmsi;
    else if (aidLetter == 'C')
        return addChaining_Child(mmsi);
    else if (aidLetter == 'D') {
        m_Destination_MMSI = mmsi;
        m_DestinationReported = true;
    }
    return true;
}

void xData_AtoN::deleteStation(uint32_t mmsi)
{
    Lock lock;
    forgetEndedSession();
    m_AcfReported.erase(mmsi);
    m_AcgReported.erase(mmsi);
    if (mmsi == m_RealStation.m_MMSI) {
        m_RealStation.reset();
    } else if (m_OtherStations.erase(mmsi) != 0) {
        m_ArrivalOrder.erase(std::find(m_ArrivalOrder.begin(), m_ArrivalOrder.end(), mmsi));
        ++m_StationEpoch;
    } else {
        if (mmsi == m_Chaining_Parent) {
            m_Chaining_Parent = 0;
        } else {
            if (m_ChainingSet.erase(mmsi) != 0)
                m_ChainingList.erase(std::find(m_ChainingList.begin(), m_ChainingList.end(), mmsi));
        }
    }
}

std::map<uint32_t, xAtoNStationData> xData_AtoN::otherStationList()
{
    Lock lock;
    return m_OtherStations;
}

std::vector<xData_AtoN::StationSchedule> xData_AtoN::otherStationsWithSchedule(uint8_t msgId, uint8_t index)
{
    Lock lock;
    std::vector<StationSchedule> out;
    out.reserve(m_OtherStations.size());
    for (const auto& [mmsi, station] : m_OtherStations) {
        const auto it = m_ScheduleList.find(xAtoNMsgSchedule::getKey(mmsi, msgId, index));
        out.push_back({mmsi, station, it == m_ScheduleList.end() ? std::nullopt : std::optional<xAtoNMsgSchedule>(it->second)});
    }
    return out;
}

size_t xData_AtoN::otherStationCount()
{
    Lock lock;
    return m_OtherStations.size();
}

xData_AtoN::StationArrivals xData_AtoN::stationArrivals(uint64_t epoch, size_t seen)
{
    Lock lock;
    StationArrivals a;
    a.epoch = m_StationEpoch;
    a.count = m_ArrivalOrder.size();
    const size_t from = epoch == m_StationEpoch ? std::min(seen, a.count) : 0;
    a.mmsis.assign(m_ArrivalOrder.begin() + std::ptrdiff_t(from), m_ArrivalOrder.end());
    return a;
}

uint32_t xData_AtoN::getChaining_ParentMMSI()
{
    Lock lock;
    return m_Chaining_Parent;
}

std::vector<uint32_t> xData_AtoN::getChaining_Child()
{
    Lock lock;
    return m_ChainingList;
}

bool xData_AtoN::isChainingChild(uint32_t mmsi)
{
    Lock lock;
    return m_ChainingSet.count(mmsi) != 0;
}

bool xData_AtoN::addChaining_Child(uint32_t mmsi)
{
    Lock lock;
    if (mmsi == m_Chaining_Parent || m_ChainingSet.count(mmsi) != 0)
        return true;
    if (m_ChainingList.size() >= MaxChainingChildren) {
        xModelLog::bite(m_RefusedChaining, "AtoN chaining list full: chaining replies not taken");
        return false;
    }
    m_ChainingList.push_back(mmsi);
    m_ChainingSet.insert(mmsi);
    return true;
}

void xData_AtoN::chainingListReset()
{
    Lock lock;
    clearChaining();
}

void xData_AtoN::chainingParentReset()
{
    Lock lock;
    m_Chaining_Parent = 0;
}

uint32_t xData_AtoN::getDestinationMMSI()
{
    Lock lock;
    return m_Destination_MMSI;
}

void xData_AtoN::setDestinationMMSI(uint32_t mmsi)
{
    Lock lock;
    m_Destination_MMSI = mmsi;
}

bool xData_AtoN::destinationReported()
{
    Lock lock;
    forgetEndedSession();
    return m_DestinationReported;
}

std::optional<xAtoNMsgSchedule> xData_AtoN::getSchedule(uint8_t msgId, uint8_t index, int32_t mmsi)
{
    Lock lock;
    const uint32_t owner = mmsi < 0 ? m_RealStation.m_MMSI : static_cast<uint32_t>(mmsi);
    const auto it = m_ScheduleList.find(xAtoNMsgSchedule::getKey(owner, msgId, index));
    return it == m_ScheduleList.end() ? std::nullopt : std::optional<xAtoNMsgSchedule>(it->second);
}

bool xData_AtoN::updateSchedule(const xAtoNMsgSchedule& schedule)
{
    if (!schedule.isValid())
        return false;
    Lock lock;
    const std::string key = schedule.getKey();
    const auto it = m_ScheduleList.find(key);
    if (it != m_ScheduleList.end()) {
        it->second = schedule;
        return true;
    }
    if (m_ScheduleList.size() >= MaxSchedules) {
        xModelLog::bite(m_RefusedSchedules, "AtoN schedule table full: schedule replies not taken");
        return false;
    }
    m_ScheduleList.emplace(key, schedule);
    return true;
}

std::map<std::string, xAtoNMsgSchedule> xData_AtoN::scheduleDataList()
{
    Lock lock;
    return m_ScheduleList;
}

std::optional<xData_NmeaEncapsulte> xData_AtoN::getMebData(uint8_t msgId, uint8_t index)
{
    Lock lock;
    forgetEndedSession();
    const auto it = m_MEBList.find(uint32_t(msgId) * 256 + index);
    // A message whose later sentences have not come (an answer that lost
    // one) is not the device's message: shown, sent or exported, it would
    // cut the device's text short.
    if (it == m_MEBList.end() || it->second.m_SentenceNo != it->second.m_TotalSentence)
        return std::nullopt;
    return it->second;
}

std::optional<xData_AtoN::MebHeld> xData_AtoN::getMebHeld(uint8_t msgId, uint8_t index)
{
    Lock lock;
    std::optional<xData_NmeaEncapsulte> message = getMebData(msgId, index);
    if (!message)
        return std::nullopt;
    const uint32_t key = uint32_t(msgId) * 256 + index;
    if (m_MebSet.count(key) != 0)
        return MebHeld{std::move(*message), MebOrigin::Set, {}};
    const auto lines = m_MebLines.find(key);
    // All its sentences, or none: a message joined of the user's and the
    // device's sentences is no reply as it came.
    const bool whole = lines != m_MebLines.end() && lines->second.size() == size_t(message->m_TotalSentence);
    return MebHeld{std::move(*message), MebOrigin::Reported, whole ? lines->second : std::vector<std::string>()};
}

bool xData_AtoN::updateMebData(const xData_NmeaEncapsulte& r, MebOrigin origin)
{
    if (r.m_EncapData.size() > MaxMebChars) {
        xModelLog::bite(m_RefusedMeb, "MEB message longer than any AIS message: not taken");
        return false;
    }
    Lock lock;
    forgetEndedSession();
    const uint32_t key = uint32_t(r.m_MsgId) * 256 + r.m_MsgIndex;
    const bool first = r.m_TotalSentence == 1 || r.m_SentenceNo == 1;
    auto it = m_MEBList.find(key);
    if (it == m_MEBList.end()) {
        // A continuation whose first part this session never saw joins nothing;
        // an empty record left behind would be shown and sent as the message.
        if (!first)
            return false;
        if (m_MEBList.size() >= MaxMebMessages) {
            xModelLog::bite(m_RefusedMeb, "MEB message table full: MEB replies not taken");
            return false;
        }
        it = m_MEBList.emplace(key, xData_NmeaEncapsulte()).first;
    }
    xData_NmeaEncapsulte& stored = it->second;
    if (first) {
        m_MebLines.erase(key); // a reply's lines follow from the reader
        stored = r;
        stored.takeTextOfArmored();
        if (origin == MebOrigin::Set)
            m_MebSet.insert(key);
        else
            m_MebSet.erase(key);
        return true;
    }
    // A continuation joins only the message it continues, and never runs past
    // its own sentence count.
    if (r.m_TotalSentence <= 1 || r.m_TotalSentence != stored.m_TotalSentence
        || r.m_SentenceNo != stored.m_SentenceNo + 1 || r.m_SentenceNo > r.m_TotalSentence
        || r.m_SeqId != stored.m_SeqId)
        return false;
    if (stored.m_EncapData.size() + r.m_EncapData.size() > MaxMebChars) {
        xModelLog::bite(m_RefusedMeb, "MEB message longer than any AIS message: not taken");
        return false;
    }
    stored.m_SentenceNo = r.m_SentenceNo;
    stored.m_EncapData += r.m_EncapData;
    if (origin == MebOrigin::Reported)
        m_MebSet.erase(key); // partly the device's: not the user's message
    else
        m_MebLines.erase(key); // partly the user's: no longer the device's as it came
    stored.takeTextOfArmored();
    if (stored.m_SentenceNo == stored.m_TotalSentence)
        stored.m_FillBits = r.m_FillBits;
    return true;
}

void xData_AtoN::restoreMebData(uint8_t msgId, uint8_t index, const std::optional<MebHeld>& held)
{
    Lock lock;
    forgetEndedSession();
    const uint32_t key = uint32_t(msgId) * 256 + index;
    if (!held) {
        m_MEBList.erase(key);
        m_MebSet.erase(key);
        m_MebLines.erase(key);
        return;
    }
    // A copy of a stored message: it fitted the table when it was taken.
    if (!m_MEBList.count(key) && m_MEBList.size() >= MaxMebMessages)
        return;
    m_MEBList[key] = held->message;
    if (held->origin == MebOrigin::Set)
        m_MebSet.insert(key);
    else
        m_MebSet.erase(key);
    if (held->origin == MebOrigin::Reported && !held->reportedLines.empty())
        m_MebLines[key] = held->reportedLines;
    else
        m_MebLines.erase(key);
}

int32_t xData_AtoN::Frequnecy_FromChannel(uint16_t channel)
{
    const int band = channel / 1000;
    const int c = channel % 1000;
    const int32_t base = band == 1 ? 156025 : band == 2 ? 160625 : 0;
    if (base == 0)
        return 0;
    if (c >= 1 && c <= 28)
        return base + c * 50 - 25;
    if (c >= 60 && c <= 88)
        return base + c * 50 - 3000;
    return 0;
}
