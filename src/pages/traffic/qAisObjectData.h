#pragma once
// The AIS target view model: one entry per station (MMSI) heard on the link.
//
// One class, two roles:
// - the master, created once by the main window and registered on the bus,
//   runs on a thread of its own. It decodes every packet of
//   Update_RxAisMsgLog and Update_TxAisMsgLog into the process-wide target
//   database (xData_AisDataBase), creates the station's entry on first sight,
//   counts the packet and takes the MMSI of every transmitted packet as the
//   own ship. A packet that names no station (no whole header, a user id
//   above the MMSI range) changes nothing;
// - the entries (qAisObjectData::Entry), plain records made by the master
//   on its thread, one per MMSI, each bound to its station's record (the one
//   the database holds now). They take no messages and are no bus
//   components: a hundred thousand of them cost little beside their records. Like the database, the model keeps at most
//   xData_AisDataBase::MaxTargets of them, forgetting the least recently heard.
//   Each forgotten MMSI is noted in a bounded journal that the tables read
//   (forgottenSince), so that they show what the model holds.
//
// Announcements. The stations heard are announced together, at most ten
// times a second: the first station heard after an announcement starts
// AnnounceMs, and then one Update_AisObjectData carries every station heard
// meanwhile, each once, in the order first heard (a QVector<uint>; read it
// with stationsOf, which also takes a single MMSI). A busy link thus costs
// the pages a few messages a second, not one per packet.
//
// The entries, the entry map, the own-ship values and the records are shared
// by the model thread and the GUI thread. xData_AisDataBase's recursive store
// lock is the one model lock (qAisObjectData::Lock): the model thread holds it
// while it handles a packet; a view holds it for the whole of one refresh (look
// entries up, read their records) and for the whole of one clearing
// (xData_AisDataBase::reset followed by clearAisData). Entry pointers and
// records are used only while holding it. The tables keep no pointer: they
// copy what they show at their flush.

#include "ais/xData_AisDataBase.h"
#include "core/xqObject.h"

#include <QThread>
#include <QTimer>
#include <QVector>

#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <vector>

class xAisMsg;

class xqWorkerThread;

class qAisObjectData : public xqObject
{
    Q_OBJECT
public:
    // The one model lock.
    using Lock = xData_AisDataBase::Lock;

    // The least time between two announcements.
    static constexpr int AnnounceMs = 100;
    // No own ship yet.
    static constexpr uint32_t NoOwnShip = 0xFFFFFFFFu;

    // The master: no parent; it moves itself onto its own thread, with its bus
    // handler connected before the thread starts. The owner deletes it from the
    // thread that created it; that ends the thread first. Entries and own-ship
    // values outlive it.
    qAisObjectData();
    ~qAisObjectData() override;

    // One station's entry (caller holds Lock).
    class Entry
    {
    public:
        // The station's record. Views write only its range and bearing
        // (setRangeRefPos, setBearingRefPos).
        const xData_AisObject* AisObjectData() const { return m_Record.get(); }
        xData_AisObject* AisObjectData() { return m_Record.get(); }

    private:
        friend class qAisObjectData;
        explicit Entry(std::shared_ptr<xData_AisObject> record) : m_Record(std::move(record)) {}

        std::shared_ptr<xData_AisObject> m_Record;
        std::list<uint32_t>::iterator m_Recent; // its place in m_RecentOrder()
        uint64_t m_HeardRound = 0;              // the round in which it was last noted
    };

    // --- the model (caller holds Lock) ----------------------------------
    // The entry of the MMSI, or null. A look-up, never a scan.
    static Entry* getAisData(uint32_t mmsi);
    // Destroys every entry and forgets the own-ship entry; the own MMSI stays. Callers reset xData_AisDataBase in
    // the same locked step.
    static void clearAisData();
    // MMSI of the last transmitted packet; NoOwnShip before the first.
    static uint32_t ownShipMMSI();
    // The own ship's entry; null until a transmitted packet names it (again
    // after clearAisData).
    static Entry* ownShipAisData();
    static int entryCount();
    // Entries kept at the most, like the target database's records: past it
    // the least recently heard station's entry goes (tests lower it).
    static void setEntryLimit(size_t limit);

    // The MMSIs whose entries the limit took, for a table that lists
    // entries: those forgotten since `cursor`, oldest first; the cursor moves
    // on. A table that starts takes forgetCursor() as its cursor. One that
    // fell behind by more than the journal keeps (ForgetJournal) gets `lost`:
    // it then checks each row against getAisData. An MMSI heard again since
    // it was forgotten has an entry again: its row stays.
    static constexpr size_t ForgetJournal = 100000;
    struct Forgotten
    {
        std::vector<uint32_t> mmsis;
        bool lost = false;
    };
    static Forgotten forgottenSince(uint64_t& cursor);
    static uint64_t forgetCursor();

    // Whether the packet's payload holds a whole message header (38 bits of
    // valid armoring): anything shorter has no station to speak of.
    static bool hasHeader(const xData_AisMsgPacket& packet);

    // The stations of an Update_AisObjectData payload: the announced set, or
    // a single MMSI as an unsigned integer; none for anything else.
    static QVector<uint> stationsOf(const QVariant& var);

public slots:
    void handle_ThreadStarted();
    // Update_RxAisMsgLog and Update_TxAisMsgLog with a qZarnData payload;
    // every other message is ignored.
    void handleMsg(int msg, const QVariant& var);
    // Decodes, registers and counts one packet (received or transmitted) and
    // notes its station for the next announcement; model thread (a test may
    // call it from any one thread). A packet without a whole header changes
    // nothing. Returns whether a station took it.
    bool handleTxAisMsgLog(const xData_AisMsgPacket& packet);

private:
    static const xqMsgTable<qAisObjectData>& msgTable();
    // Notes the station for the next announcement; under Lock.
    void noteHeard(uint32_t mmsi, Entry* entry);
    // Sends the stations noted since the last announcement; model thread.
    void announce();
    // The station's entry, made on first sight, bound to `record`; under Lock.
    static Entry* entryFor(uint32_t mmsi, const std::shared_ptr<xData_AisObject>& record);

    using EntryMap = std::map<uint32_t, std::unique_ptr<Entry>>;
    // The static state; each used under Lock only.
    static EntryMap& m_AisObjectList();
    static std::list<uint32_t>& m_RecentOrder(); // MMSIs, most recently heard first
    static std::deque<uint32_t>& m_ForgetLog();   // the journal's last ForgetJournal MMSIs
    static uint64_t m_ForgetEnd;                  // MMSIs ever journalled
    static size_t m_EntryLimit;
    static uint64_t m_Round; // the announcement being gathered; an entry noted in it is not noted again
    static uint32_t m_OwnShipMMSI;
    static Entry* m_OwnShipAisObject;

    xqWorkerThread* m_Thread = nullptr;
    std::unique_ptr<xAisMsg> m_Codec; // model thread only
    QTimer* m_AnnounceTimer = nullptr; // model thread
    // Under Lock: the stations heard since the last announcement and
    // whether the timer is asked for.
    QVector<uint> m_Heard;
    bool m_AnnounceDue = false;
};
