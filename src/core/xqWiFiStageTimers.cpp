/*
 * Sets both timer intervals and forwards timeouts to the stage machine, starting neither timer.
 */
#include "core/xqWiFiStageTimers.h"

xqWiFiStageTimers::xqWiFiStageTimers(QObject* parent, int stageTickMs, int runTimeOutMs) : QObject(parent)
{
    m_Timer_CommandStage.setInterval(stageTickMs);
    m_Timer_TimeOut.setInterval(runTimeOutMs);
}

void xqWiFiStageTimers::drive(xWiFiStageMachine& machine)
{
    // Captured by reference, so the machine must outlive these connections.
    connect(&m_Timer_CommandStage, &QTimer::timeout, this, [&machine] { machine.handle_CommandStage(); });
    connect(&m_Timer_TimeOut, &QTimer::timeout, this, [&machine] { machine.handle_TimeOut(); });
}
