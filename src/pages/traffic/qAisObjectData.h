#pragma once
// The AIS target view model: one entry per station (MMSI) heard on the link.
//
// One class, two roles:
// - the master, created once by the main window and registered on the bus,
//   runs on a thread of its own. It decodes every packet of
//   Update_RxAisMsgLog and Update_TxAisMsgLog into the process-wide target
//   database (xData_AisDataBase), creates the station's entry on first sight,
//   counts the packet, takes the MMSI of every transmitted packet as the own
//   ship, and announces the station with Update_AisObjectData (the MMSI as an
//   unsigned integer). A packet that names no station (no whole header, a
//   user id above the MMSI range) changes and announces nothing;
// - the entries, created by the master on its thread, one per MMSI, each
//   bound to its station's record (the one the database holds now). They take
//   no messages. Like the database, the model keeps at most
//   xData_AisDataBase::MaxTargets of them, forgetting the least recently heard.
//   Each forgotten MMSI is noted in a bounded journal that the tables read
//   (forgottenSince), so that they show what the model holds.
//
// The entries, the entry map, the own-ship values and the records are shared
// by the model thread and the GUI thread. xData_AisDataBase's recursive store
// lock is the one model lock (qAisObjectData::Lock): the model thread holds it
// while it handles a packet; a view holds it for the whole of one refresh (look
// an entry up, update, read its record) and for the whole of one clearing
// (xData_AisDataBase::reset followed by clearAisData). Entry pointers and
// records are used only while holding it.
//
// Display cells. Each entry has three QStandardItem cells (MMSI as nine
// zero-filled digits, transmitted count, received count) whose texts update()
// writes. A table may place them in its item model: it asks for them with
// getTargetTableInfo(model), and from then on that model owns them and the
// entry never destroys them. The entry notes the hand-over itself (a table
// need not ask an item): isTableInfoTaken() says whether a live model holds
// the cells. When the taking model is destroyed, the next update() gives the
// entry fresh cells of its own; a table that removes the rows without
// destroying its model clears the target model in the same locked step.
// After a clear made elsewhere, a table still shows cells that no entry
// refreshes: the new entry's cells are not taken, so the table has the entry
// adopt the row's cells (adoptTableInfo).

#include "ais/xData_AisDataBase.h"
#include "core/xqObject.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QThread>

#include <array>
#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <vector>

class QStandardItem;
class xAisMsg;

class qAisObjectData : public xqObject
{
    Q_OBJECT
public:
    // The one model lock.
    using Lock = xData_AisDataBase::Lock;

    enum Cell { MmsiCell = 0, TxCountCell = 1, RxCountCell = 2, CellCount = 3 };
    // No own ship yet.
    static constexpr uint32_t NoOwnShip = 0xFFFFFFFFu;

    // The master: no parent; it moves itself onto its own thread, with its bus
    // handler connected before the thread starts. The owner deletes it from the
    // thread that created it; that ends the thread first. Entries and own-ship
    // values outlive it.
    qAisObjectData();
    ~qAisObjectData() override;

    // --- an entry (GUI thread, caller holds Lock) -----------------------
    // Rewrites the three cell texts from the record.
    void update();
    // Hands the three cells (MMSI, transmitted count, received count) to the
    // item model `taker`, which places them and owns them from now on. Empty
    // for the master, for a null taker and while a live model holds them.
    QList<QStandardItem*> getTargetTableInfo(QObject* taker);
    // Instead of handing out its own cells, takes over the three cells (MMSI,
    // transmitted count, received count) of a row that `taker` already holds
    // (a row of a station forgotten or cleared meanwhile): the taker keeps
    // owning them, the entry writes its texts into them from now on. A table
    // thus reuses a row without replacing its items; the model that holds the
    // entry's cells may also move the entry to another of its rows. False
    // (nothing changes) for the master, a null taker or cell, and while
    // another live model holds the entry's cells.
    bool adoptTableInfo(QObject* taker, const QList<QStandardItem*>& cells);
    // Whether a live model holds this entry's cells.
    bool isTableInfoTaken() const;
    // The three cell texts, in cell order.
    QStringList getTargetTableTexts() const;
    // The station's record; null for the master. Views write only its range
    // and bearing (setRangeRefPos, setBearingRefPos).
    const xData_AisObject* AisObjectData() const { return m_Record.get(); }
    xData_AisObject* AisObjectData() { return m_Record.get(); }

    // --- the model (caller holds Lock) ----------------------------------
    // The entry of the MMSI, or null. A look-up, never a scan.
    static qAisObjectData* getAisData(uint32_t mmsi);
    // Destroys every entry (cells a model holds stay with it) and forgets the
    // own-ship entry; the own MMSI stays. Callers reset xData_AisDataBase in
    // the same locked step.
    static void clearAisData();
    // MMSI of the last transmitted packet; NoOwnShip before the first.
    static uint32_t ownShipMMSI();
    // The own ship's entry; null until a transmitted packet names it (again
    // after clearAisData).
    static qAisObjectData* ownShipAisData();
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

public slots:
    void handle_ThreadStarted();
    // Update_RxAisMsgLog and Update_TxAisMsgLog with a qZarnData payload;
    // every other message is ignored.
    void handleMsg(int msg, const QVariant& var);
    // Decodes, registers, counts and announces one packet (received or
    // transmitted); model thread. A packet without a whole header changes
    // nothing and announces nothing. Returns whether it was announced.
    bool handleTxAisMsgLog(const xData_AisMsgPacket& packet);

private:
    // An entry of the station's record; model thread, under Lock.
    explicit qAisObjectData(std::shared_ptr<xData_AisObject> record);
    void writeCells();
    // The station's entry, made on first sight, bound to `record`; under Lock.
    static qAisObjectData* entryFor(uint32_t mmsi, const std::shared_ptr<xData_AisObject>& record);

    using EntryMap = std::map<uint32_t, std::unique_ptr<qAisObjectData>>;
    // The static state; each used under Lock only.
    static EntryMap& m_AisObjectList();
    static std::list<uint32_t>& m_RecentOrder(); // MMSIs, most recently heard first
    static std::deque<uint32_t>& m_ForgetLog();   // the journal's last ForgetJournal MMSIs
    static uint64_t m_ForgetEnd;                  // MMSIs ever journalled
    static size_t m_EntryLimit;
    static uint32_t m_OwnShipMMSI;
    static qAisObjectData* m_OwnShipAisObject;

    // master
    QThread* m_Thread = nullptr;
    std::unique_ptr<xAisMsg> m_Codec; // model thread only

    // entry
    std::shared_ptr<xData_AisObject> m_Record;
    std::list<uint32_t>::iterator m_Recent; // its place in m_RecentOrder()
    std::array<QStandardItem*, CellCount> m_Cells{};
    bool m_CellsTaken = false;
    QPointer<QObject> m_CellsTaker;
};
