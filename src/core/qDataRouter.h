#pragma once
// The data router, on a thread of its own: each parsed sentence from the bus
// (Update_Nmea0183Data) goes to the process-wide store of its data type, and
// the router then announces on the bus what that sentence stored, with the
// typed update messages the pages, the device agent and the AIS target model
// act on. The end of a link (Session_LinkEnded, passed on by the parser
// stage) becomes Session_Disconnected, announced only after every line read
// before it was routed, so that stores are reset after those lines; the AIS
// messages the link left unfinished are dropped there. The end
// of an imported file (ImportSetting_Passed) passes on behind what the file's
// lines were announced as. Requests
// to send go straight from the hub to the session engine, past the router.
// Add_AtoNStation becomes the AID command that adds a station.
//
// Announcements never say what changed: receivers re-read the store they show.
// A multi-sentence set (AIS message, CEK key, TXT text, GSV cycle) is announced
// after the sentence that completed it; an AIS packet, a CEK key, a TXT text
// and a proprietary reply are announced only by the sentence that completed or
// stored them.

#include "core/xqObject.h"
#include "nmea/xNmea0183_Data.h"

#include <QThread>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

class QTimer;
class xData_MsgLog;

class xqWorkerThread;

class qDataRouter : public xqObject
{
    Q_OBJECT
public:
    // No parent: the router moves itself onto its own thread, named
    // "thread_qDataRouter_<n>", with its bus handler connected before the
    // thread starts, so nothing sent after construction is lost. The owner
    // deletes it from the thread that created it; that ends the thread first.
    qDataRouter();
    ~qDataRouter() override;

    // Sends the AID sentence that adds station `mmsi` to the real AtoN
    // station, then the version query. Nothing goes, and the user is told
    // why (MsgBox_AutoClose), while the device's own MMSI is unread, when
    // either MMSI is not nine digits other than all zeros, or when the wire
    // guard would refuse a line.
    void handleAddAtoNStation(uint32_t mmsi);
    // Why handleAddAtoNStation sends nothing for `mmsi` under own MMSI
    // `own`; empty when it sends.
    static QString addAtoNStationRefusal(uint32_t own, uint32_t mmsi);

    // How long an own message waits for its reports: the first one after a
    // link opens waits for a kind of report the device may never send, and a
    // Class B unit's next message, which would release it, may be minutes away.
    static constexpr int TxHoldMs = 2000;

public slots:
    void handle_ThreadStarted();
    // Runs the row of the router's table for the message.
    void handleMsg(int msg, const QVariant& var);
    void handelUpdateNmea0183(const xNmea0183_Data& data);

private:
    // Numbers the routers' object names; the first router is qDataRouter_1.
    static std::atomic<int> m_ThreadId;
    static const xqMsgTable<qDataRouter>& msgTable();
    void routeProprietary(const std::vector<std::string>& fields);
    void routeCommon(const xNmea0183_Data& data);
    void routeGnss(const xNmea0183_Data& data);
    void routeAis(const std::vector<std::string>& fields);
    void routeStoreWithFormatter(bool (*update)(const std::vector<std::string>&), const xNmea0183_Data& data);
    void routeTagBlock(const std::vector<std::string>& fields);
    // Runs `step` on the transmitted-message log under its lock, then
    // announces every message the log released.
    template <class Step>
    void feedTxMsgLog(Step step);

    void announceFormatter(const std::string& formatter);

    xqWorkerThread* m_Thread = nullptr;
    // Runs while the transmitted-message log holds a message; its end releases it.
    QTimer* m_TxHoldTimer = nullptr;
    // The transmitted-message log of xData_Main; used under xData_Main::Lock only.
    xData_MsgLog* m_TxMsgLog = nullptr;
    // UTC time of the last RMC sentence, stamped on received AIS messages.
    uint8_t m_UtcHour = 24;
    uint8_t m_UtcMinute = 60;
    uint8_t m_UtcSecond = 60;
};
