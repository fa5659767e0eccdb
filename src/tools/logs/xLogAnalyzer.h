#pragma once
// The offline analysis of a recorded text log of NMEA 0183 sentences: one
// pass over the log's bytes that keeps the log clock and positions from RMC
// and own-ship VDO sentences, assembles and decodes every AIS message once,
// counts them, and writes up to five outputs: a CSV of the decoded messages,
// a KML document of every station's track, a KML document of every
// station's last position, a summary report and a filtered copy of the log.
//
// It owns its parser, assembler, codec and target record, so live traffic
// assembled by the data router never mixes with a log; it touches no
// process-wide store. Plain C++ over bytes: the caller reads the file and
// hands over the sinks of the outputs (qLogAnalysisRun in the program).
//
// Output text ends lines with LF on every system. Lines longer than
// MaxLineBytes are counted and otherwise skipped.

#include "xLogFilter.h"
#include "xLogOutput.h"
#include "xLogText.h"

#include "ais/xAisMsg.h"
#include "ais/xData_AisMsgAssembler.h"
#include "ais/xData_AisObject.h"
#include "ais/xData_KML.h"
#include "ais/xData_LogData.h"
#include "nmea/xNmea0183.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class xLogAnalyzer
{
public:
    // The outputs, in the order of the page's options.
    enum Output { Out_Analysis, Out_KML, Out_ShipLocation, Out_LogInfo, Out_Filter, OutputCount };
    struct xOutputKind
    {
        const char* appendName;
        const char* extension;
    };
    static constexpr xOutputKind Outputs[OutputCount] = {
        {"Analysis", "csv"}, {"KML", "kml"}, {"ShipLocation", "kml"}, {"LogInfo", "txt"}, {"Filter", "txt"}};

    static constexpr size_t MaxLineBytes = 64 * 1024;
    static constexpr const char* XmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    static constexpr const char* KmlStartTag = "<kml xmlns=\"http://www.opengis.net/kml/2.2\">";
    static constexpr const char* IconUrl = "http://maps.google.com/mapfiles/kml/pushpin/ylw-pushpin.png";
    // The last second a date of the clock can hold (9999-12-31 23:59:59 UTC);
    // a TAG-block time above it is read as milliseconds.
    static constexpr int64_t MaxTagSeconds = 253402300799LL;

    // One track point: position in 1/10000 minute and the log clock as an
    // index into the run's clock table (the clock changes once a second at
    // most, a busy log has many points a second). 12 bytes, since a large log
    // keeps millions of them until the end of the run.
    struct xTrackPoint
    {
        int32_t lon;
        int32_t lat;
        uint32_t clock;
    };
    // A station's track points in the order they came, in chunks that the
    // analysis owns (valid until its next run): adding a point touches only
    // the station's record and its last chunk, not a tree node or a deque's
    // bookkeeping that a busy log has long pushed out of the cache.
    class xTrack
    {
    public:
        static constexpr uint32_t ChunkPoints = 64;
        struct xChunk
        {
            xChunk* next = nullptr;
            xTrackPoint points[ChunkPoints];
        };
        class const_iterator
        {
        public:
            const_iterator(const xChunk* chunk, uint32_t index) : m_Chunk(chunk), m_Index(index) {}
            const xTrackPoint& operator*() const { return m_Chunk->points[m_Index % ChunkPoints]; }
            const_iterator& operator++()
            {
                if (++m_Index % ChunkPoints == 0)
                    m_Chunk = m_Chunk->next;
                return *this;
            }
            bool operator!=(const const_iterator& o) const { return m_Index != o.m_Index; }

        private:
            const xChunk* m_Chunk;
            uint32_t m_Index;
        };

        bool empty() const { return m_Size == 0; }
        size_t size() const { return m_Size; }
        const xTrackPoint& front() const { return m_First->points[0]; }
        const xTrackPoint& back() const { return m_Last->points[(m_Size - 1) % ChunkPoints]; }
        const_iterator begin() const { return {m_First, 0}; }
        const_iterator end() const { return {nullptr, m_Size}; }
        // Adding: when the last chunk is full (or there is none), the owner
        // links a fresh one first.
        bool needsChunk() const { return m_Size % ChunkPoints == 0; }
        void addChunk(xChunk* fresh)
        {
            (m_Last ? m_Last->next : m_First) = fresh;
            m_Last = fresh;
        }
        void push_back(const xTrackPoint& p) { m_Last->points[m_Size++ % ChunkPoints] = p; }

    private:
        xChunk* m_First = nullptr;
        xChunk* m_Last = nullptr;
        uint32_t m_Size = 0;
    };

    xLogAnalyzer();

    // --- the run -----------------------------------------------------------
    // Resets every result of an earlier run.
    void analyzeFile_init();
    // Starts a run over a log of the given size: the filter lists, the sinks
    // of the outputs (null: not written) and the CSV header.
    void begin(uint64_t logFileSize, const std::array<xLogAnalysisSink*, OutputCount>& sinks,
               const std::array<std::string, xLogFilter::ListCount>& filterLists);
    // Bytes of the log, in order. False once the stop flag was seen: the run
    // ended after the line it had begun.
    bool feed(const char* data, size_t size);
    // The end of the log: its last line when it has no line end.
    void endOfLog();
    // After the last line: the ship-location document, the summary and the
    // track document.
    void finish();
    // Writes what is buffered and lets go of the sinks; false when an output's
    // write failed (outputFailed tells which).
    bool closeOutputs();
    bool outputFailed(Output o) const { return m_Out[o].failed(); }

    // Read between lines; a set flag ends the run at the next line.
    void setStopFlag(const std::atomic<bool>* stop) { m_Stop = stop; }
    // Called with (bytes read, log size) about a hundred times a run.
    void setProgress(std::function<void(uint64_t, uint64_t)> progress) { m_Progress = std::move(progress); }

    // --- the line steps ----------------------------------------------------
    // One line of the log without its line end.
    void processLine(std::string_view rawLine);
    // Log clock and positions from RMC and own-ship VDO; 1 when handled.
    int parserGNSS(const std::vector<std::string>& fields);
    // VDM/VDO into the assembler; 1 for those formatters. A message completed
    // by this sentence is analysed.
    int parserTxRx(const std::vector<std::string>& fields);
    // Decodes, writes and counts one complete AIS message.
    void processAisMessage(const xData_AisMsgPacket& packet);
    // The filtered copy: the line as cut (with CR LF) when the filter passes it.
    void processFilter(std::string_view line, const std::vector<std::string>& fields);
    const xLogFilter& filter() const { return m_Filter; }

    // --- the CSV ---------------------------------------------------------
    // The header (no message; the row numbers start again at 1) or the row of
    // a decoded message, without line end.
    std::string genCSVRecord(xAisMsg* msg);
    void processGenCSV(xAisMsg& msg);
    // A decoded payload's items (the header items for an empty payload).
    std::vector<std::string> analyzeEncapsulate(const std::string& payload);

    // --- the KML documents -------------------------------------------------
    // Records the position of a position report (messages 1-4, 18, 21).
    void processGenKML(uint32_t mmsi, const xData_AisObject& target, bool isTx);
    std::string getKML_Content() const;
    std::string getKML_Content_MMSI(uint32_t mmsi, const xTrack& points) const;
    std::string getKML_Placemark_Base() const;
    std::string genKML_Placemark(uint32_t mmsi, const xData_KML& point, const std::string& style) const;
    // Writes the ship-location document when that output is open.
    void processShipLocation();

    // --- the summary ------------------------------------------------------
    void processTxPowerCount(std::string_view line);
    void fillTxRxCountPerMin();
    // Writes the summary when that output is open.
    void processFileInfo();

    // --- results -------------------------------------------------------
    // The summary record; its maps are filled when the run ends.
    const xData_LogData& logData() const { return m_LogData; }
    // The tracks of the stations that sent a position report, by MMSI; valid
    // until the next run.
    std::map<uint32_t, const xTrack*> kmlTracks() const;
    const std::vector<std::string>& minuteTimes() const { return m_MinuteTimes; }
    uint64_t bytesRead() const { return m_BytesRead; }
    // Lines read so far.
    int64_t lineCount() const { return m_Lines; }

private:
    // A station's record: one cache line, looked up once per message.
    struct alignas(64) xStation
    {
        uint32_t mmsi = 0;
        int32_t rxCount = 0;
        // The last position the station reported while the own position was
        // known, and that own position: its distance is worked out at the end.
        bool hasDistance = false;
        int32_t lat = 0, lon = 0, ownLat = 0, ownLon = 0;
        xTrack track;
    };
    class xLines; // line writer shared by the KML documents

    void handleLine(std::string_view line);
    // The line steps over the parser's field views.
    template <typename Fields>
    int gnssFields(const Fields& fields);
    int txRxFields(const std::vector<std::string_view>& fields);
    void filterLine(std::string_view line, const std::vector<std::string_view>& fields);
    // m_Target's members that the outputs read back to their initial values.
    void freshTarget();
    // The CSV cells of the log clock, kept while the clock stays.
    std::string_view clockCells();
    // The CSV distance of a message's position from the last one; false when
    // either is not available.
    bool lastDistance(const xData_AisObject& o, double& nm);
    xData_AisObject::xLatitudeTrig latitudeTrig(int32_t lat);
    void takeTagTime(int64_t unixTime);
    void noteProgress();
    // Copies the station table and message-id counts into m_LogData's maps.
    void settle();
    xStation& station(uint32_t mmsi);
    xStation& addStation(uint32_t mmsi);
    // The stations with a track, by MMSI.
    std::vector<const xStation*> stationsWithTrack() const;
    // processGenKML with the station looked up already.
    void processGenKML(xStation& station, const xData_AisObject& target, bool isTx);
    void writeTrackDocument(xLogOutput& out) const;
    void appendPlacemark(xLines& lines, uint32_t mmsi, int32_t lon, int32_t lat, const xData_DateTime& clock,
                         bool withStyle) const;
    void appendPlacemark(xLines& lines, uint32_t mmsi, const xTrackPoint& p) const;
    void appendStation(xLines& lines, uint32_t mmsi, const xTrack& points) const;
    void pushTrackPoint(xTrack& track, const xTrackPoint& p);
    void appendShipLocation(xLines& lines) const;
    // The receiver station's placemark: the last position, no time.
    void appendBasePlacemark(xLines& lines) const;
    // Index of the log clock in m_Clocks, added when it changed.
    uint32_t clockIndex();

    xNmea0183 m_Parser;
    xData_AisMsgAssembler m_Assembler;
    xAisMsg m_Codec;
    xData_AisObject m_Target;
    const xData_AisObject m_FreshTarget;
    xLogFilter m_Filter;
    struct xLatitude
    {
        bool valid;
        int32_t lat;
        xData_AisObject::xLatitudeTrig trig;
    };
    std::array<xLatitude, 2> m_Latitudes{};
    size_t m_LastLatitude = 0;
    std::array<xLogOutput, OutputCount> m_Out;

    xData_LogData m_LogData;
    std::deque<xData_DateTime> m_Clocks; // of the track points, in the order they were added
    std::vector<std::unique_ptr<xTrack::xChunk>> m_TrackChunks; // of every station's track
    // The stations in the order they first appeared, found through an open
    // hash table of (MMSI << 32 | index + 1), 0 for a free slot, at most half
    // full: a probe costs a multiplication, not a division and a node.
    std::vector<xStation> m_Stations;
    std::vector<uint64_t> m_StationSlots;
    int m_StationSlotBits = 0;
    std::array<int32_t, 64> m_TxByMsgId{};
    std::array<int32_t, 64> m_RxByMsgId{};
    std::vector<std::string> m_MinuteTimes;
    std::vector<std::string> m_MinuteCounts;
    int32_t m_FirstMinuteRow = 1;
    // Track points are kept only while a KML document will be written.
    bool m_KeepTracks = true;
    uint32_t m_CsvRow = 1;

    // Reading.
    std::string m_Pending; // the line being read
    bool m_Overlong = false;
    std::string m_Line;    // scratch: the simplified line
    xLogText::xRow m_Row;  // scratch: a CSV row
    std::string m_Cell;    // scratch: a CSV text cell
    xLogText::xRow m_ClockCells;
    bool m_ClockCellsSet = false;
    int64_t m_ClockCellsSecs = 0;
    xData_DateTime m_ClockCellsClock;
    uint64_t m_BytesRead = 0;
    int64_t m_Lines = 0;
    uint64_t m_NextProgress = 0;
    const std::atomic<bool>* m_Stop = nullptr;
    std::function<void(uint64_t, uint64_t)> m_Progress;
    bool m_Stopped = false;
};
