#include "xData_Main.h"

#include "device/xData_AisClassB.h"
#include "device/xData_AtoN.h"
#include "device/xData_NmeaCommon.h"
#include "nmea/xData_LinkSession.h"
#include "nmea/xData_TagBlock.h"

xData_MsgLog xData_Main::m_RxMsgLog;
xData_MsgLog xData_Main::m_TxMsgLog;

void xData_Main::reset()
{
    // Each store takes its own lock; ours is held only for the logs, so no two
    // store locks are ever held together. What the link's device reported is
    // forgotten first, in one place: nothing of it stands for the next device.
    xData_LinkSession::end();
    xData_AtoN::reset();
    xData_AisClassB::reset();
    xData_NmeaCommon::reset();
    xData_TagBlock::reset();
    Lock lock;
    m_RxMsgLog.reset();
    m_TxMsgLog.reset();
}

xData_MsgLog* xData_Main::RxMsgLogData()
{
    return &m_RxMsgLog;
}

xData_MsgLog* xData_Main::TxMsgLogData()
{
    return &m_TxMsgLog;
}
