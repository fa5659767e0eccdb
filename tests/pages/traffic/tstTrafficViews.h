#pragma once
// What the end-to-end tests of the traffic views check, whether the views sit
// on a bare receive road or in the main window: the vessel table's rows, the
// rows the simulated device's traffic scene must give, the Ship List's counts
// against the target model, and a marker station that ends the traffic.

#include "pages/traffic/qAisObjectData.h"
#include "pages/traffic/qwShipList.h"
#include "pages/traffic/qwVesselList.h"
#include "pages/traffic/xShipTableModel.h"
#include "support/xSimDevice.h"
#include "tstTrafficModel.h"
#include "widgets/views/xqTableView.h"

#include <QStringList>
#include <QVector>

#include <cstdint>

// "mmsi name" of every row of the vessel table, sorted.
inline QStringList tVesselRows(const qwVesselList* list)
{
    QStringList out;
    const QAbstractItemModel* m = list->rowModel();
    for (int row = 0; row < m->rowCount(); ++row)
        out << m->index(row, qwVesselList::ColMmsi).data().toString() + ' '
                   + m->index(row, qwVesselList::ColName).data().toString();
    out.sort();
    return out;
}

// The rows of tVesselRows for a scene of `targets` stations (the own ship
// has none).
inline QStringList tSceneRows(int targets)
{
    QStringList out;
    for (int i = 0; i < targets; ++i)
        out << QStringLiteral("%1 %2").arg(xSimDevice::trafficMmsi(i), 9, 10, QLatin1Char('0'))
                   .arg(QString::fromLatin1(xSimDevice::trafficName(i)));
    out.sort();
    return out;
}

// A station heard after the scene: once it is announced, nothing sent before
// it is still on its way.
constexpr uint32_t tMarkerMmsi = 999999999;

// Stops the scene and sends the marker station after it.
inline void tEndTraffic(xSimDevice& device)
{
    device.stopTraffic();
    device.sendSentence(QByteArray("!AIVDM,1,1,,A,") + positionOf(tMarkerMmsi).text().toLatin1() + ",0");
}

inline bool tHasEntry(uint32_t mmsi)
{
    qAisObjectData::Lock lock;
    return qAisObjectData::getAisData(mmsi) != nullptr;
}

// The scene's stations, the own ship and the marker: those a Ship List lists.
inline QVector<uint32_t> tSceneStations(int targets)
{
    QVector<uint32_t> out{tMarkerMmsi, xSimDevice::OwnMmsi};
    for (int i = 0; i < targets; ++i)
        out << xSimDevice::trafficMmsi(i);
    return out;
}

// Stations whose Ship List row differs from their entry's counts ("no row"
// for a station without one).
inline QStringList tShipListMismatches(const qwShipList* ships, const QVector<uint32_t>& stations)
{
    QStringList out;
    qAisObjectData::Lock lock;
    for (uint32_t mmsi : stations) {
        const qAisObjectData::Entry* entry = qAisObjectData::getAisData(mmsi);
        if (!entry) {
            out << QStringLiteral("%1 no entry").arg(mmsi);
            continue;
        }
        const xData_AisObject* o = entry->AisObjectData();
        const QString want =
            QStringLiteral("%1 %2 %3").arg(mmsi, 9, 10, QLatin1Char('0')).arg(o->m_RxCount).arg(o->m_TxCount);
        const int row = ships->rowOf(mmsi);
        QString got = QStringLiteral("no row");
        if (row >= 0) {
            const QAbstractItemModel* m = ships->tableView()->model(); // as shown, sorted or not
            got = QStringList{m->index(row, qwShipList::ColMmsi).data().toString(),
                              m->index(row, qwShipList::ColRx).data().toString(),
                              m->index(row, qwShipList::ColTx).data().toString()}
                      .join(' ');
        }
        if (got != want)
            out << got + " != " + want;
    }
    return out;
}
