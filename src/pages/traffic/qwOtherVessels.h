#pragma once
// The Other Vessels page: one full vessel table fed from the bus. The
// stations of every announcement go to the table, which shows them at its
// next flush (a fraction of a second), whether or not the page is shown or a
// device is connected. A disconnection empties the table and the target model.
//
// GUI thread only.

#include "widgets/base/xqWidget.h"

#include <QVector>

class qwVesselList;

class qwOtherVessels : public xqWidget
{
    Q_OBJECT
public:
    explicit qwOtherVessels(QWidget* parent = nullptr);

    // The announced stations, for the table's next flush.
    void updateAisObjectData(const QVector<uint>& stations);
    qwVesselList* vesselList() const { return m_List; }
    // Stations announced that the table has not shown yet.
    int queuedCount() const;

public slots:
    // Session_Disconnected, Update_Nmea0183_Formatter, Update_AisObjectData
    // and Update_Language; every other message is ignored.
    void handle_OtherMsg(int msg, const QVariant& var);
    // The table shows the announced stations now.
    void drainQueue();

private:
    static const xqMsgTable<qwOtherVessels>& msgTable();
    qwVesselList* m_List = nullptr;
};
