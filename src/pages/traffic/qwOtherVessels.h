#pragma once
// The Other Vessels page: one full vessel table fed from the bus. Every
// announced station refreshes its entry and the detail tree at once and is
// queued; once a second the queue is drained into the table (repeats
// included, in arrival order), whether or not the page is shown or a device
// is connected. A disconnection empties the table and the target model.
//
// GUI thread only.

#include "pages/traffic/xStationQueue.h"
#include "widgets/base/xqWidget.h"

#include <QTimer>

#include <cstdint>


class qwOtherVessels : public xqWidget
{
    Q_OBJECT
public:
    static constexpr int DrainIntervalMs = 1000;

    explicit qwOtherVessels(QWidget* parent = nullptr);

    // Queues the station and refreshes its entry at once.
    void updateAisObjectData(uint32_t mmsi);
    qwVesselList* vesselList() const { return m_List; }
    int queuedCount() const { return m_Queue.size(); }

public slots:
    // Session_Disconnected, Update_Nmea0183_Formatter, Update_AisObjectData
    // and Update_Language; every other message is ignored.
    void handle_OtherMsg(int msg, const QVariant& var);
    // Feeds the queued stations to the table and empties the queue.
    void drainQueue();

private:
    qwVesselList* m_List = nullptr;
    xStationQueue m_Queue;
    QTimer m_DrainTimer;
};
