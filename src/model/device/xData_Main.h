#pragma once
// Holder of what belongs to one device connection: the two AIS message logs,
// and the reset that runs when the link is lost, so that the next device is
// identified from scratch.

#include "ais/xData_MsgLog.h"
#include "nmea/xStoreGuard.h"

class xData_Main : public xStoreGuard<xData_Main>
{
public:
    // Ends the link session (xData_LinkSession: everything the device reported
    // is forgotten), then resets, in this order: the AtoN store, the Class B
    // own-ship store, the common-sentence store (identity, text assembly and
    // alarms only), the TAG-block store, the received-message log and the
    // transmitted-message log. The GNSS store, the product models' values,
    // the key and the output selection keep their values (none of them counts
    // as reported any more). Each store is reset under its own
    // lock, one after the other.
    static void reset();

    // The received-message log (only reset; it takes no part in routing) and
    // the transmitted-message log that the data router feeds. Caller holds
    // xData_Main::Lock for as long as it uses the pointer.
    static xData_MsgLog* RxMsgLogData() ZARN_REQUIRES(s_Mutex);
    static xData_MsgLog* TxMsgLogData() ZARN_REQUIRES(s_Mutex);

private:
    static xData_MsgLog m_RxMsgLog ZARN_GUARDED_BY(s_Mutex); // constructed first
    static xData_MsgLog m_TxMsgLog ZARN_GUARDED_BY(s_Mutex);
};
