#pragma once
// Process-wide store of the connected AtoN device's configuration: its own
// (real) station, the other stations it transmits for, the chaining list, the
// broadcast schedules and the MEB messages, as the device reports them in the
// AID, ACF, ACG, ACE, CBR, AAR and MEB replies.
//
// The router thread feeds it; the GUI thread reads, edits and resets it. All
// state is static and guarded by xData_AtoN::Lock. Getters return copies;
// getStationData hands out a pointer into the store and is used only while the
// caller holds an xData_AtoN::Lock.

#include "device/xAtoNMsgSchedule.h"
#include "device/xAtoNStationData.h"
#include "device/xData_NmeaEncapsulte.h"
#include "nmea/xAisMsg_MsgBase.h"
#include "nmea/xNmea0183_Formatters.h"
#include "nmea/xStoreGuard.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class xData_AtoN : public xStoreGuard<xData_AtoN>
{
public:
    // Bounds under hostile input, far above what a station reports (a T573
    // serves up to 32 stations): beyond them a reply creates nothing more and
    // the log says so.
    static constexpr size_t MaxOtherStations = 1024;
    static constexpr size_t MaxSchedules = 16384;
    static constexpr size_t MaxChainingChildren = 1024;
    static constexpr size_t MaxMebMessages = 256;
    // Imported MEB sentences noted and not yet on the store: every sentence
    // of every message the table holds.
    static constexpr size_t MaxImportedMebNotes = MaxMebMessages * xData_NmeaEncapsulte::MaxSentences;
    // The armored data of one stored MEB message: the longest AIS message.
    static constexpr size_t MaxMebChars = xAisMsg_MsgBase::MaxPayloadChars;

    static constexpr const std::array<std::string_view, 7>& m_AtoN_Fmt = xNmeaFmt::AtoNFmt;

    // A page's store object: marks the real station as real and forgets the
    // other stations and the chaining data.
    xData_AtoN();

    // On disconnect: the real station back to its defaults, the other stations
    // and the chaining data forgotten; schedules, the destination MMSI and the
    // scratch record stay. MEB messages belong to the link session: once the
    // link ended they are gone.
    static void reset();
    // Every stored schedule keeps its identity and gets the default timing.
    static void reset_MsgSchedule();
    // Whether a schedule reply (CBR or AAR) came since the last reset of the
    // schedules: until then nothing stands for the device's schedules.
    static bool scheduleReported();
    // Whether a station reply (AID) came since the last reset.
    static bool stationsReported();
    // Whether the station's ACF, or its ACG (or ACE), reply came since the
    // station was created: until then its record holds defaults, not the
    // device's settings.
    static bool stationReported(uint32_t mmsi, std::string_view formatter);
    // Whether a schedule reply (CBR or AAR) for this key came since the last
    // reset of the schedules (a station's AID reply sets its message 21
    // schedules back to defaults: they are unread until reported again).
    static bool scheduleReported(uint32_t mmsi, uint8_t msgId, uint8_t index);

    // One received AtoN sentence. Only replies (status "R") are read; a reply
    // that is short, holds a number field without a number, or names a station
    // the store does not know (ACF, ACG, CBR, AAR) changes nothing and gives false.
    static bool updateByNmea0183(const std::vector<std::string>& fields);
    // Whether a line of the store's sentences is in the form it reads, a
    // report: a command or a line of another sentence sets nothing here.
    static bool takes(const std::vector<std::string>& fields);
    // Whether the store reads such a line, its stations aside: a report
    // (takes) whose every value fits its field, as updateByNmea0183 reads it.
    static bool readable(const std::vector<std::string>& fields);

    // True for the real station's MMSI or an other station's.
    static bool stationDataExist(uint32_t mmsi);
    // Caller holds xData_AtoN::Lock when it calls and for as long as it uses
    // the record.
    // MMSI 0: the scratch record, reset to the defaults (for composing the AID
    // of a chaining or destination MMSI); the real or an other station's MMSI:
    // that station's record; any other MMSI: nullptr.
    static xAtoNStationData* getStationData(uint32_t mmsi) ZARN_REQUIRES(s_Mutex);
    // Copies of a known station's record; nothing for an unknown MMSI.
    static std::optional<xAtoNStationData> stationData(uint32_t mmsi);
    static xAtoNStationData realStation();
    static void setRealStation(const xAtoNStationData& station);

    // Station creation from an AID (or ACE) reply; false when a bound refused it.
    static bool addStation(uint32_t mmsi, char aidLetter);
    static void deleteStation(uint32_t mmsi);
    static std::map<uint32_t, xAtoNStationData> otherStationList();
    // The other stations in ascending MMSI, each with its stored schedule of
    // message `msgId`, index `index` (none when none is stored), read in one
    // pass: a page that composes every station's sentences.
    struct StationSchedule
    {
        uint32_t mmsi;
        xAtoNStationData station;
        std::optional<xAtoNMsgSchedule> schedule;
    };
    static std::vector<StationSchedule> otherStationsWithSchedule(uint8_t msgId, uint8_t index);
    static size_t otherStationCount();

    // For a view that follows the stations as they arrive, without copying
    // the whole table on every reply: the other stations' MMSIs in the order
    // the store took them, from the `seen`-th on, while none was removed
    // since the view read `epoch`; after a removal (a reset, a delete) all of
    // them, under the new epoch. The view keeps `epoch` and `count` for its next call.
    struct StationArrivals
    {
        uint64_t epoch = 0;
        size_t count = 0;
        std::vector<uint32_t> mmsis;
    };
    static StationArrivals stationArrivals(uint64_t epoch, size_t seen);

    static uint32_t getChaining_ParentMMSI();
    static std::vector<uint32_t> getChaining_Child();
    static bool isChainingChild(uint32_t mmsi);
    // False when the list is full (the MMSI is not added).
    static bool addChaining_Child(uint32_t mmsi);
    static void chainingListReset();
    // Forgets the chaining parent: before the AID replies are read again, so
    // that a parent the device no longer holds is not kept.
    static void chainingParentReset();
    static uint32_t getDestinationMMSI();
    static void setDestinationMMSI(uint32_t mmsi);
    // Whether an AID reply reported the destination since the last reset: a
    // device without one reports none, and the stored MMSI (0 from the start,
    // or a former device's) is then no destination the device holds.
    static bool destinationReported();

    // A negative MMSI stands for the real station's.
    static std::optional<xAtoNMsgSchedule> getSchedule(uint8_t msgId, uint8_t index, int32_t mmsi);
    // Stores a copy of a valid schedule under its key; false for an invalid one
    // or a new key beyond MaxSchedules.
    static bool updateSchedule(const xAtoNMsgSchedule& schedule);
    static std::map<std::string, xAtoNMsgSchedule> scheduleDataList();

    // The stored message, once all its sentences came.
    static std::optional<xData_NmeaEncapsulte> getMebData(uint8_t msgId, uint8_t index);
    // Who a stored message stands for: the device, which reported it (it
    // holds it already, so nothing of it goes back), or the user, who typed
    // it or imported it from a settings file (it goes to the device).
    enum class MebOrigin { Reported, Set };
    struct MebHeld
    {
        xData_NmeaEncapsulte message;
        MebOrigin origin = MebOrigin::Reported;
        // A reported message's sentences as they came (fields joined, no
        // checksum), for a report of it: rebuilt, its fields would change.
        // Empty for the user's message.
        std::vector<std::string> reportedLines;
    };
    // The stored message and its origin, once all its sentences came.
    static std::optional<MebHeld> getMebHeld(uint8_t msgId, uint8_t index);
    // A single sentence or a first sentence replaces the stored message; a
    // continuation (same total and sequence id, next sentence number, not past
    // the total) appends its data. False when the record was refused: a
    // continuation that continues nothing, data beyond MaxMebChars, a new key
    // beyond MaxMebMessages. A message counts as set only while every
    // sentence of it was.
    static bool updateMebData(const xData_NmeaEncapsulte& record, MebOrigin origin);
    // Puts back a message as a copy once held it: the record whole with its
    // origin, or none.
    static void restoreMebData(uint8_t msgId, uint8_t index, const std::optional<MebHeld>& held);
    // The fields of an MEB sentence of a settings file, noted as the import
    // hands the line on: the reply the road then brings with exactly these
    // fields is the file's (set by the user), not the device's. The device's
    // own replies are told apart by their fields, whenever they come.
    static void noteImportedMeb(const std::vector<std::string>& fields);
    // The import's lines have all been routed: a noted sentence that did not
    // come by now was refused on the road and never comes.
    static void importPassed();

    // Channel number (1001-1028, 1060-1088, 2001-2028, 2060-2088) to kHz; 0 when not a channel.
    static int32_t Frequnecy_FromChannel(uint16_t channel);

private:
    static bool updateByAID(const std::vector<std::string>& fields);
    static bool updateByACF(const std::vector<std::string>& fields);
    static bool updateByACx(const std::vector<std::string>& fields, bool createsStation);
    static bool updateBySchedule(const std::vector<std::string>& fields, bool isAAR);
    static bool updateByMEB(const std::vector<std::string>& fields);
    static xAtoNStationData* knownStation(uint32_t mmsi) ZARN_REQUIRES(s_Mutex);
    static void clearChaining() ZARN_REQUIRES(s_Mutex);
    // What was reported counts in its link session only
    // (xData_LinkSession): once the link ended, the flags below and the MEB
    // messages are forgotten before they are read or set.
    static void forgetEndedSession() ZARN_REQUIRES(s_Mutex);
    // The station an MMSI of a reply stands for: a settings file from another
    // unit names that unit's own station, which stands for this unit's own
    // (its MMSI is the unit's identity, as its identifier is).
    static uint32_t asOwn(uint32_t mmsi) ZARN_REQUIRES(s_Mutex);

    static inline uint64_t m_ReportedSession ZARN_GUARDED_BY(s_Mutex) = 0; // the session the flags below belong to
    static inline bool m_ScheduleReported ZARN_GUARDED_BY(s_Mutex) = false;
    static inline bool m_StationsReported ZARN_GUARDED_BY(s_Mutex) = false;
    static inline bool m_DestinationReported ZARN_GUARDED_BY(s_Mutex) = false;
    static inline std::unordered_set<uint32_t> m_AcfReported ZARN_GUARDED_BY(s_Mutex); // stations whose ACF came
    static inline std::unordered_set<uint32_t> m_AcgReported ZARN_GUARDED_BY(s_Mutex); // ... whose ACG or ACE came
    static inline std::unordered_set<std::string>
        m_ReportedSchedules ZARN_GUARDED_BY(s_Mutex); // schedule keys a CBR or AAR filled
    // CBR and AAR replies of this session naming a station not known yet: the
    // own station's are taken when its AID reply comes (answered late).
    static inline std::vector<xAtoNMsgSchedule> m_UnknownSchedules ZARN_GUARDED_BY(s_Mutex);
    static constexpr size_t MaxUnknownSchedules = 64;
    static inline std::atomic<uint64_t> m_RefusedStations{0};
    static inline std::atomic<uint64_t> m_RefusedSchedules{0};
    static inline std::atomic<uint64_t> m_RefusedChaining{0};
    static inline std::atomic<uint64_t> m_RefusedMeb{0};
    static inline std::atomic<uint64_t> m_RefusedImportNotes{0};

    static inline xAtoNStationData m_RealStation ZARN_GUARDED_BY(s_Mutex);
    static inline std::map<uint32_t, xAtoNStationData> m_OtherStations ZARN_GUARDED_BY(s_Mutex);
    static inline std::vector<uint32_t>
        m_ArrivalOrder ZARN_GUARDED_BY(s_Mutex);                        // the keys of m_OtherStations, oldest first
    static inline uint64_t m_StationEpoch ZARN_GUARDED_BY(s_Mutex) = 1; // moves on when a station goes
    static inline xAtoNStationData m_StationTemp ZARN_GUARDED_BY(s_Mutex);
    static inline std::map<std::string, xAtoNMsgSchedule> m_ScheduleList ZARN_GUARDED_BY(s_Mutex);
    static inline std::map<uint32_t, xData_NmeaEncapsulte> m_MEBList ZARN_GUARDED_BY(s_Mutex);
    static inline std::unordered_set<uint32_t> m_MebSet ZARN_GUARDED_BY(s_Mutex); // keys of m_MEBList the user set
    static inline std::map<uint32_t, std::vector<std::string>>
        m_MebLines ZARN_GUARDED_BY(s_Mutex); // keys of m_MEBList the device reported
    // MEB sentences of an import on the road, oldest first (noteImportedMeb).
    static inline std::vector<std::vector<std::string>> m_ImportedMeb ZARN_GUARDED_BY(s_Mutex);
    static inline std::vector<uint32_t> m_ChainingList ZARN_GUARDED_BY(s_Mutex);       // insertion order
    static inline std::unordered_set<uint32_t> m_ChainingSet ZARN_GUARDED_BY(s_Mutex); // the same MMSIs, for look-ups
    static inline uint32_t m_Chaining_Parent ZARN_GUARDED_BY(s_Mutex) = 0;
    static inline uint32_t m_Destination_MMSI ZARN_GUARDED_BY(s_Mutex) = 0;
    // The own station's MMSI in a file from another unit, imported in this
    // link session (0: none).
    static inline uint32_t m_OtherUnitsOwn ZARN_GUARDED_BY(s_Mutex) = 0;
};
