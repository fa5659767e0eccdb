#pragma once
// The data router, on a thread of its own: each parsed sentence from the bus
// (Update_Nmea0183Data) goes to the process-wide store of its data type, and
// the router then announces on the bus what that sentence stored, with the
// typed update messages the pages, the device agent and the AIS target model
// act on. In the other direction every request to send a sentence becomes
// Session_DataTransmit for the connection page.
//
// Announcements never say what changed: receivers re-read the store they show.
// A multi-sentence set (AIS message, CEK key, TXT text, GSV cycle) is announced
// once, after the sentence that completed it.

#include "core/xqObject.h"
#include "nmea/xNmea0183_Data.h"

#include <QThread>

#include <atomic>
#include <cstdint>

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

    // Numbers the routers' object names; the first router is qDataRouter_1.
    static std::atomic<int> m_ThreadId;

public slots:
    void handle_ThreadStarted();
    void handleMsg(int msg, const QVariant& var);
    void handelUpdateNmea0183(const xNmea0183_Data& data);

private:
    QThread* m_Thread = nullptr;
    // UTC time of the last RMC sentence, stamped on received AIS messages.
    uint8_t m_UtcHour = 24;
    uint8_t m_UtcMinute = 60;
    uint8_t m_UtcSecond = 60;
    // The sentence being routed; kept between sentences so its buffers are reused.
    xNmea0183_Data m_Nmea0183Data;
};
