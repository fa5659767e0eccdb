#pragma once
// The rules of the AtoN configuration page (the widget qwAtoNBasic, page 4
// "Basic Setting"): the configuration sentences generated from the AtoN
// store, the add, delete and refresh commands, the station list's items and
// looks, the station count and limit, and the state of the page's buttons.
//
// getSettingCmds is static and headless: the main window's settings export
// calls it with 'R' while a T57X is connected.

#include "device/xData_AtoN.h"
#include "pages/aton/xAtoNText.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class xAtoNConfigPage
{
public:
    static constexpr int PageId = 4;
    static constexpr const char* Title = QT_TRANSLATE_NOOP("xqLanguist", "Basic Setting");
    // Program: the command box through the page base's paced send (checksum
    // where missing, console echo, completion signal, progress), one line a second.
    static constexpr int ProgramFlags = 0x31;
    static constexpr int ProgramIntervalMs = 1000;
    // Add and delete click Refresh with this press animation.
    static constexpr int RefreshClickMs = 100;
    static constexpr const char* VerQuery = "$AIAIQ,VER*3C\r\n";
    static constexpr int IconReal = 2;    // xqIcon id of the AtoN icon, variant 0
    static constexpr int IconVirtual = 3; // variant 1
    static constexpr int IconSize = 24;

    // The configuration sentences of every station in the store, status 'C'
    // (commands) or 'R' (replies): AIDs, ACFs, ACGs (ACEs when the stored VER
    // used the older layout), then the message 21 schedules as CBR (AAR).
    // No VER sentence.
    static std::vector<std::string> getSettingCmds(char status);
    // A station's lines by what they set: its ACF, its ACG (ACE), its message
    // 21 schedule 0 (CBR or AAR).
    enum Line : unsigned { Line_ACF = 1, Line_ACG = 2, Line_CBR = 4 };
    // Other stations' lines left out, by MMSI (Line bits); their AIDs stay.
    using LeftOut = std::unordered_map<uint32_t, unsigned>;
    // The same without the lines `leftOut` names.
    static std::vector<std::string> getSettingCmds(char status, const LeftOut& leftOut);
    // The same sentences composed a few stations at a time, for a page that
    // builds them over several turns of its loop: the store is read whole at
    // construction, under one lock, so the sentences are those getSettingCmds
    // gave then, however the steps fall.
    class SettingCmdsBuild
    {
    public:
        explicit SettingCmdsBuild(char status, LeftOut leftOut = {});
        // Composes the sentences of up to `stations` more stations (at least
        // one); true once every station's are in.
        bool step(int stations);
        bool done() const { return m_Next == m_Others.size(); }
        size_t stations() const { return m_Others.size(); }
        // The sentences, in getSettingCmds' order; once done.
        std::vector<std::string> take();

    private:
        char m_Status;
        LeftOut m_LeftOut;
        bool m_OlderLayout;
        std::vector<xData_AtoN::StationSchedule> m_Others; // ascending MMSI, message 21 schedule 0
        size_t m_Next = 0; // the next of m_Others to compose
        uint32_t m_RealMmsi = 0;
        std::vector<std::string> m_Out; // sized whole at construction: each sentence goes to its place
    };
    // What a text box holds for these sentences: one line each, white space
    // simplified, then "\r\n" as a last paragraph (appendPlainText each).
    static QStringList boxParagraphs(const std::vector<std::string>& sentences);
    // The box's whole text: boxParagraphs joined by line feeds, made in one
    // pass (thousands of lines after a large burst).
    static QString boxText(const std::vector<std::string>& sentences);
    // The lines [from, to) of boxText, each with its line feed, without the
    // last paragraph: a box filled a piece at a time.
    static QString boxLines(const std::vector<std::string>& sentences, size_t from, size_t to);

    // What Program would send that the device has not reported in this link
    // session, as the queries of the read name it, by station ("AID" for no
    // station; "ACF, CBR of station 201000002"): a station without its ACF or
    // ACG reply, a message 21 schedule Program composes without its CBR
    // reply. A station the device accepted from Add (`accepted`) holds
    // nothing of that: Program leaves out what it did not report unless the
    // user set it (leftOut). Empty when every line Program composes stands
    // for what the device reported (or the user set).
    static QStringList unread(const std::unordered_set<uint32_t>& accepted = {});
    // Why Program refuses while `unread` is not empty.
    static QString unreadText(const QStringList& unread);
    // Why Program refuses to send these sentences: the first one the road
    // would refuse (too long for a sentence, ...), named with the reason;
    // empty when all of them can go. Program sends all of them or none.
    static QString lineRefusal(const std::vector<std::string>& sentences);
    // The same for the sentences [from, to): pieces checked in order, the
    // first refusal found is the whole's.
    static QString lineRefusal(const std::vector<std::string>& sentences, size_t from, size_t to);

    // Stations: the real one (always counted) plus the others in the store.
    static int stationCount();
    // VELKO and T57X report their limit; any other product 5.
    static int maxStationCount(int productType);
    // "AtoN ( 3/ 5)" while connected, "AtoN ( 0/ 5)" otherwise.
    static QString groupTitle(bool connected, int count, int limit);
    // The widest of these titles under `limit`: as many stations as the store holds.
    static QString widestGroupTitle(int limit);
    static bool isNewMmsi(const QString& text);
    // Messages 2, 22, 39 and 80 act only for products 1 and 2; 5, 49, 67 and 90 always.
    static bool acts(int msg, int productType);

    // The type a station stands as in its role: the unit's own station is
    // the real one and any other is virtual or synthetic, whatever station
    // type its ACF reply carries (that type goes back in the ACF as it came).
    // The AID letter, the list's look and the editor's controls follow it.
    static int typeInRole(const xAtoNStationData& station, bool own);

    // A station list item's icon and tool tip by the station's type in its
    // role; none for another type (the item keeps its look).
    struct Look
    {
        int iconId;
        QString toolTip;
    };
    static std::optional<Look> itemLook(uint32_t mmsi);
    // The station's type in its role (xAtoNStationData::Type_None when the
    // store has none), and the look of a station of that type.
    static int itemType(uint32_t mmsi);
    static std::optional<Look> lookOf(uint32_t mmsi, int type);

    enum Reply { Reply_None, Reply_Stations, Reply_Settings };
    // AID: new list items, reply box, editor, looks; ACF, ACG, CBR, ACE, AAR:
    // editor and reply box. Case-sensitive.
    static Reply replyKind(const QString& formatter);

    // Why Add sends nothing for the typed MMSI: what keeps a chaining row's
    // AID from going (the unit's own station unread, no whole MMSI), or a
    // station the unit has already (its own one included), which the device
    // ignores. Empty when it may go.
    static QString addRefusal(const QString& newMmsi);
    // Add: the AID to send at once, after which the page clicks Refresh;
    // none, with the reason, while addRefusal refuses.
    struct AddCommand
    {
        std::string aid;
        QString refusal;
    };
    static AddCommand addCommand(const QString& newMmsi);
    // Delete: the station's AID, already removed from the store; a real
    // station is followed by VerQuery, any other by a refresh. None for an
    // MMSI the store does not hold (0 included).
    struct DeleteCommand
    {
        std::string aid;
        bool wasReal;
    };
    static std::optional<DeleteCommand> deleteStation(uint32_t mmsi);
    // The queries Refresh hands to the agent: the T57X's or the VELKO's
    // station queries, nothing for any other product.
    static std::vector<std::string> refreshQueries(int productType);

    // --- stations added in this link session ---------------------------------
    // Add asked the device for the station on link `link`. Once the device
    // lists it, it is a station the device has just accepted: it has reported
    // no settings of it, and none holds Program.
    void added(uint32_t mmsi, int link);
    // The link `link` ended (0: any): its added stations are the device's like any.
    void linkEnded(int link);
    const std::unordered_set<uint32_t>& accepted() const { return m_Added; }
    // The user's edits of the station wrote these lines (Line bits).
    void userSet(uint32_t mmsi, unsigned lines);
    // The lines of accepted stations Program leaves out: what the device did
    // not report and the user did not set.
    LeftOut leftOut() const;

    // --- the station list ---------------------------------------------------
    // Appends the stations the store holds and the list lacks (the real
    // station first, then the others in ascending MMSI) and returns them;
    // nothing while the real station's MMSI is 0. Items are removed only by
    // resetList. Reads only the stations that arrived since the last call:
    // a reply costs what it adds, not the size of the table.
    std::vector<uint32_t> updateStationData();
    const std::vector<uint32_t>& items() const { return m_Items; }
    void resetList();
    static QString itemText(uint32_t mmsi) { return xAtoNText::mmsi9(mmsi); }

    // --- the buttons ---------------------------------------------------------
    struct Buttons
    {
        bool add = false;
        bool newMmsiField = true;
        QString addToolTip;
        // Why Add refuses what the field holds, shown beside it; empty while
        // the field is empty or what it holds may go.
        QString addReason;
        bool refresh = true;
        bool program = true;
        // Why Program is disabled, for its tool tip; empty while it is not
        // (or only while a batch runs).
        QString programRefusal;
        bool programHighlighted = false;
        bool deleteStation = true; // the editor's Delete
    };
    // Reads the station count and the limit of the product type.
    Buttons buttons(int productType) const;
    void setNewMmsiText(const QString& text) { m_NewMmsiText = text; }
    // What unread() and lineRefusal() last gave, for the buttons.
    void setUnread(const QStringList& unread) { m_Unread = unread; }
    void setLineRefusal(const QString& why) { m_LineRefusal = why; }
    // Why Program refuses now (unread settings first, then a line that cannot
    // go, then an editor field in error); empty when it may program.
    QString programRefusal() const;
    // The editor's change report: highlight when changed and without error.
    // `reason` says why the editor is in error when it knows (else the
    // refusal names the fields in general).
    void editorChanged(bool changed, bool hasError, const QString& reason = QString());
    // Program's batch was handed to the page base: taken, or refused
    // because one runs. The highlight goes only with a taken batch.
    void programStarted(bool taken);
    // The page base's batch ended. An incomplete one leaves the edits unsent:
    // Program lights again and stays lit through later change reports until
    // a complete program or a reset. A batch cut by a lost link ends the same
    // whichever comes first, its end or the reset of the disconnection: the
    // reset dropped the edits, nothing is left to light Program for.
    void batchFinished(bool complete);
    bool isBatchRunning() const { return m_BatchRunning; }
    // Edits the device does not have whole: the highlighted ones, and those
    // a Program still sends.
    bool hasUnsentEdits() const { return m_Highlight || m_BatchRunning; }

private:
    std::unordered_set<uint32_t> m_Added;
    int m_AddedLink = 0;
    std::unordered_map<uint32_t, unsigned> m_UserSet; // of the added stations; the store's reset drops it
    std::vector<uint32_t> m_Items;
    std::unordered_set<uint32_t> m_Listed; // the same MMSIs
    uint64_t m_StoreEpoch = 0;             // of the store's arrivals last read; 0: none read
    size_t m_StoreSeen = 0;
    QString m_NewMmsiText;
    QStringList m_Unread;
    QString m_LineRefusal;
    bool m_Highlight = false;
    bool m_EditorError = false;
    QString m_EditorReason;
    bool m_BatchRunning = false;
    bool m_Unsent = false; // the last program did not reach the device whole
    bool m_ResetInBatch = false; // the list was reset while the batch ran
};
