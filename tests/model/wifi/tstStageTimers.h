#pragma once
// The stage timers of a Wi-Fi command run on a clock of the test's own: the
// test takes each tick itself, and the run time-out falls due one minute of
// ticks after it was last started (before a tick that falls on the same
// moment). Shared by the machine's tests and the simulated device's.

#include "wifi/xWiFiStageMachine.h"

class tStageTimers : public xWiFiStageTimers
{
public:
    void startStageTick() override { m_Tick = true; }
    void stopStageTick() override { m_Tick = false; }
    void startRunTimeOut() override
    {
        m_TimeOut = true;
        m_TimeOutStart = m_Now;
    }
    void stopRunTimeOut() override { m_TimeOut = false; }
    int stageTickIntervalMs() const override { return 500; }

    // One tick of time passes: the machine's time-out slot or its stage slot
    // runs, as the real timers would call them.
    void advance(xWiFiStageMachine& machine)
    {
        m_Now += stageTickIntervalMs();
        if (m_TimeOut && m_Now - m_TimeOutStart >= 60000)
            machine.handle_TimeOut();
        else if (m_Tick)
            machine.handle_CommandStage();
    }
    bool isActive() const { return m_Tick || m_TimeOut; }

    bool m_Tick = false;
    bool m_TimeOut = false;
    int m_Now = 0;
    int m_TimeOutStart = 0;
};
