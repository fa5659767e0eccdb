#pragma once
// The two timers of a Wi-Fi module page's command-stage machine: the 500 ms
// stage tick and the 60 s run time-out, both repeating and created stopped.
// The page connects their timeouts to its stage and time-out slots (or lets
// drive() connect them to the machine); tests may pass shorter intervals.

#include "wifi/xWiFiStageMachine.h"

#include <QObject>
#include <QTimer>

class xqWiFiStageTimers : public QObject, public xWiFiStageTimers
{
    Q_OBJECT
public:
    static constexpr int StageTickMs = 500;
    static constexpr int RunTimeOutMs = 60000;

    explicit xqWiFiStageTimers(QObject* parent = nullptr, int stageTickMs = StageTickMs,
                               int runTimeOutMs = RunTimeOutMs);

    // Ticks and time-outs go straight to the machine.
    void drive(xWiFiStageMachine& machine);

    void startStageTick() override { m_Timer_CommandStage.start(); }
    void stopStageTick() override { m_Timer_CommandStage.stop(); }
    void startRunTimeOut() override { m_Timer_TimeOut.start(); }
    void stopRunTimeOut() override { m_Timer_TimeOut.stop(); }
    int stageTickIntervalMs() const override { return m_Timer_CommandStage.interval(); }

    QTimer m_Timer_CommandStage;
    QTimer m_Timer_TimeOut;
};
