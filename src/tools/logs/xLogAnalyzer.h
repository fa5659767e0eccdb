#pragma once
// The offline analysis of a recorded text log of NMEA 0183 sentences: one
// pass over the log's bytes that keeps the log clock and positions from RMC
// and own-ship VDO sentences, assembles and decodes every AIS message once,
// counts them, and writes up to five outputs: a CSV of the decoded messages,
// a KML document of every station's track, a KML document of every
// station's last position, a summary report and a filtered copy of the log
// (its secrets masked).
//
// It owns its parser, assembler, codec and target record, so live traffic
// assembled by the data router never mixes with a log; it touches no
// process-wide store. Plain C++ over bytes: the caller reads the file and
// hands over the sinks of the outputs (qLogAnalysisRun in the program).
//
// The CSV holds one row per decoded AIS message, each cell as the message
// carries it; "Class" names the class the message reports (1-3 "Class A", 18
// "Class B", 4 and 11 "Base Station", 21 "AtoN"), empty for the others. A
// "Name" or "CallSign" text is any station's: one starting with '=', '+', '-'
// or '@', which a spreadsheet would run as a formula, is written after a "'"
// (inside the quotes of a quoted cell); a script reading the file drops one
// "'" before those characters in those two columns. No other cell is marked.
//
// The log's lines are cut as every reader of the program cuts a file
// (xLineSplitter: CR, LF or CR LF, a leading byte-order mark dropped). Output
// text ends lines with LF on every system. Lines longer than MaxLineBytes
// are counted and otherwise skipped.
//
// Memory does not grow with the log: a station keeps its first and last
// position report, and the track points go in runs of TrackRunPoints to a
// scratch store (a temporary file in the program), each run sorted by MMSI;
// the track document merges the runs station by station at the end. Without
// a scratch store every point stays in memory.

#include "xLogFilter.h"
#include "xLogOutput.h"
#include "xLogText.h"

#include "ais/xAisMsg.h"
#include "ais/xData_AisMsgAssembler.h"
#include "ais/xData_AisObject.h"
#include "ais/xData_KML.h"
#include "ais/xData_LogData.h"
#include "device/xSecretFields.h"
#include "nmea/xLineSplitter.h"
#include "nmea/xNmea0183.h"

#include <array>
#include <atomic>
#include <cstdint>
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

    // The track points of the run are gathered in memory up to this many,
    // then written to the scratch store as one run (see setTrackRuns). Few
    // enough that the run and its grouped copy stay in the processor's cache,
    // reused run after run: larger runs cost more in fresh memory touched
    // than they save in runs merged at the end.
    static constexpr size_t TrackRunPoints = 32 * 1024;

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

    // Where the track points go once runPoints of them are gathered (null:
    // they stay in memory); set before begin, kept for later runs.
    void setTrackRuns(xLogAnalysisScratch* scratch, size_t runPoints = TrackRunPoints);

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
    // The filtered copy: the line as cut (from its TAG block or sentence
    // start, every byte after it as it came but for the white space at its
    // end, with CR LF) and one more LF, when the filter passes it.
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
    // The placemarks and the track of one station (empty for a station
    // without position report).
    std::string getKML_Content_MMSI(uint32_t mmsi) const;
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
    // The number of position reports of each station that sent one, by MMSI.
    std::map<uint32_t, uint32_t> trackSizes() const;
    // The runs of track points written to the scratch store so far.
    size_t trackRuns() const { return m_Runs.size(); }
    uint64_t bytesRead() const { return m_BytesRead; }
    // Lines read so far.
    int64_t lineCount() const { return m_Lines; }
    // Lines whose sentence the parser took, and lines that are not blank
    // and were not taken (no sentence, too short, refused, too long).
    int64_t analysedLines() const { return m_Analysed; }
    int64_t refusedLines() const { return m_Lines - m_Analysed - m_Blank; }

private:
    // A position report as the documents name it: position in 1/10000
    // minute and the log clock when it came.
    struct xReport
    {
        int32_t lon = 0;
        int32_t lat = 0;
        xData_DateTime clock;
    };
    // A station's record: one cache line, looked up once per message.
    struct alignas(64) xStation
    {
        uint32_t mmsi = 0;
        int32_t rxCount = 0;
        // The last position the station reported while the own position was
        // known, and that own position: its distance is worked out at the end.
        bool hasDistance = false;
        int32_t lat = 0, lon = 0, ownLat = 0, ownLon = 0;
        uint32_t reports = 0;   // position reports, available or not
        uint32_t shown = 0;     // of them with a position a globe viewer shows
        uint32_t runPoints = 0; // of those in the run being gathered
        xReport last;           // the first one is in m_FirstReports
    };
    // A point of a track: only points a viewer shows are kept.
    struct xTrackPoint
    {
        int32_t lon;
        int32_t lat;
    };
    // A point of the run being gathered, in log order.
    struct xRunPoint
    {
        uint32_t station; // index in m_Stations
        xTrackPoint point;
    };
    // A run in the scratch store: for each station in ascending MMSI order,
    // its MMSI, its number of points and the points in log order.
    struct xRun
    {
        uint64_t begin;
        uint64_t end;
    };
    // The run being gathered, grouped by station: the points of station i
    // start at begin[i].
    struct xGroupedRun
    {
        std::vector<xTrackPoint> points;
        std::vector<uint32_t> begin;
    };
    class xRunReader;
    class xLines; // line writer shared by the KML documents

    // A line without its end; crlfFollows: its CR LF come right after it in memory.
    void takeLine(std::string_view rawLine, bool crlfFollows);
    // A line past MaxLineBytes, its bytes dropped.
    void takeTooLong();
    // crlfFollows: the line's CR LF come right after it in memory.
    void handleLine(std::string_view line, bool crlfFollows);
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
    // either is not available. memo: the station's last distance, reused when
    // both positions are the ones it was worked out from (null: none).
    struct xDistanceMemo;
    bool lastDistance(const xData_AisObject& o, double& nm, xDistanceMemo* memo = nullptr);
    // processGenCSV with the station's distance memo (null: none).
    void writeCsvRow(xAisMsg& msg, xDistanceMemo* memo);
    xData_AisObject::xLatitudeTrig latitudeTrig(int32_t lat);
    void takeTagTime(int64_t unixTime);
    void noteProgress();
    // Copies the station table and message-id counts into m_LogData's maps.
    void settle();
    xStation& station(uint32_t mmsi);
    xStation& addStation(uint32_t mmsi);
    // The stations with a position report, by MMSI.
    std::vector<const xStation*> stationsWithTrack() const;
    size_t indexOf(const xStation& s) const { return size_t(&s - m_Stations.data()); }
    // processGenKML with the station looked up already.
    void processGenKML(xStation& station, const xData_AisObject& target, bool isTx);
    void writeTrackDocument(xLogOutput& out) const;
    void appendPlacemark(xLines& lines, uint32_t mmsi, int32_t lon, int32_t lat, const xData_DateTime& clock,
                         bool withStyle) const;
    void appendPlacemark(xLines& lines, uint32_t mmsi, const xReport& r) const;
    // A station's placemarks and track; its points come from the readers of
    // the runs (each left behind the station) and from the run in memory.
    // False when a run could not be read.
    bool appendStation(xLines& lines, const xStation& s, std::vector<xRunReader>& runs,
                       const xGroupedRun& gathered) const;
    void pushTrackPoint(xStation& s, const xTrackPoint& p);
    // The run in memory grouped by station, into out.
    void groupRun(xGroupedRun& out) const;
    // Writes the run in memory to the scratch store and forgets it; kept in
    // memory when the store refuses it.
    void spillRun();
    std::vector<xRunReader> runReaders() const;
    void appendShipLocation(xLines& lines) const;
    // The receiver station's placemark: the last position, no time.
    void appendBasePlacemark(xLines& lines) const;

    xNmea0183 m_Parser;
    xData_AisMsgAssembler m_Assembler;
    xAisMsg m_Codec;
    xData_AisObject m_Target;
    const xData_AisObject m_FreshTarget;
    xLogFilter m_Filter;
    xSecretFields::Stream m_Secrets; // the filtered copy's lines
    std::string m_Masked;
    // The sine and cosine of the latitudes met, by latitude: a station that
    // keeps its place (a base station, an AtoN, a moored ship) reports the
    // same latitude over and over. Direct-mapped, a fixed size whatever the
    // log: a latitude takes its slot from whichever held it.
    struct xLatitude
    {
        bool valid = false;
        int32_t lat = 0;
        xData_AisObject::xLatitudeTrig trig{};
    };
    static constexpr unsigned LatitudeSlotBits = 13;
    std::vector<xLatitude> m_Latitudes = std::vector<xLatitude>(size_t(1) << LatitudeSlotBits);
    xLatitude m_LastLatitude; // the latitude looked up last
    std::array<xLogOutput, OutputCount> m_Out;

    xData_LogData m_LogData;
    // The stations in the order they first appeared, found through an open
    // hash table of (MMSI << 32 | index + 1), 0 for a free slot, at most half
    // full: a probe costs a multiplication, not a division and a node.
    std::vector<xStation> m_Stations;
    std::vector<uint64_t> m_StationSlots;
    int m_StationSlotBits = 0;
    std::vector<xReport> m_FirstReports; // by station index
    // A station's last CSV distance and the two positions it was worked out
    // from, by station index: a station that keeps its place, reporting
    // after the same neighbour in the log as last time, gets the same
    // distance again without its cosines. Not-available positions never
    // match, as no distance is asked for them. The sine and cosine of lat
    // are kept with it: a moving station's next latitude is new to any
    // shared lookup, but one that keeps its latitude needs them again.
    struct xDistanceMemo
    {
        int32_t fromLat = xData_LogData::NotAvailableLat;
        int32_t fromLon = xData_LogData::NotAvailableLon;
        int32_t lat = xData_LogData::NotAvailableLat;
        int32_t lon = xData_LogData::NotAvailableLon;
        double nm = 0;
        xData_AisObject::xLatitudeTrig trig{};
    };
    std::vector<xDistanceMemo> m_DistanceMemos;
    std::vector<xRunPoint> m_RunPoints;
    // The stations with points in the run being gathered (runPoints > 0):
    // a run costs its own stations, not every station of the log.
    std::vector<uint32_t> m_RunStations;
    std::vector<xRun> m_Runs;
    xLogAnalysisScratch* m_Scratch = nullptr;
    size_t m_RunLimit = TrackRunPoints;
    uint64_t m_ScratchEnd = 0;
    bool m_ScratchFailed = false; // the store refused a run: the rest stays in memory
    xGroupedRun m_Grouped;        // scratch of spillRun
    std::array<int32_t, 64> m_TxByMsgId{};
    std::array<int32_t, 64> m_RxByMsgId{};
    // The per-minute table: the clock right after each change of minute and
    // the counts up to it (Tx A, Tx B, Rx A, Rx B); its text is made once.
    struct xMinuteRow
    {
        xData_DateTime clock;
        std::array<int32_t, 4> counts;
    };
    std::vector<xMinuteRow> m_MinuteRows;
    int32_t m_FirstMinuteRow = 1;
    // Track points are kept only while the track document will be written.
    bool m_KeepTracks = true;
    uint32_t m_CsvRow = 1;

    // Reading.
    xLineSplitter m_Split{MaxLineBytes};
    std::string m_Line;    // scratch: the line without its ends, with CR LF
    std::string m_Cell;    // scratch: a CSV text cell
    xLogText::xRow m_ClockCells;
    bool m_ClockCellsSet = false;
    int64_t m_ClockCellsSecs = 0;
    xData_DateTime m_ClockCellsClock;
    uint64_t m_BytesRead = 0;
    int64_t m_Lines = 0;
    int64_t m_Analysed = 0;
    int64_t m_Blank = 0;
    uint64_t m_NextProgress = 0;
    const std::atomic<bool>* m_Stop = nullptr;
    std::function<void(uint64_t, uint64_t)> m_Progress;
    bool m_Stopped = false;
};
