#pragma once
// The structured payload of the bus: one record of each kind a message can be
// about. A sender fills the one member its message carries (converting
// constructor) and wraps the record in a QVariant; a receiver checks that the
// payload converts to qZarnData, takes a copy and reads only that member:
//
//   Update_Nmea0183Data (21)                      m_Nmea0183Data
//   Update_RxAisMsgLog (28), Update_TxAisMsgLog (29)  m_AisMsgPacket
//   Update_xPZRN (33)                             m_PZRNPar
//   Update_xDebugPar (35)                         m_DebugPar
//
// The record crosses threads by value: members are owned values (copies never
// share). Every construction, default or converting, builds three AIS packets
// (m_AisMsgPacket and the two of m_MsgLog), each taking a new process-wide
// message index; a copy keeps the indexes of its source.

#include "ais/xData_AisMsgPacket.h"
#include "ais/xData_MsgLog.h"
#include "device/xAtoNMsgSchedule.h"
#include "device/xAtoNStationData.h"
#include "device/xData_ZARN.h"
#include "device/xDebugPar.h"
#include "device/xPZRNPar.h"
#include "nmea/xData_TagBlock.h"
#include "nmea/xNmea0183_Data.h"

#include "core/xqTsan.h"

#include <QMetaType>
#include <QVariant>

#include <utility>

class qZarnData
{
public:
    qZarnData() = default;
    explicit qZarnData(xPZRNPar par) : m_PZRNPar(std::move(par)) {}
    explicit qZarnData(xAtoNMsgSchedule schedule) : m_AtoNMsgSchedule(std::move(schedule)) {}
    explicit qZarnData(xAtoNStationData station) : m_AtoNStationData(std::move(station)) {}
    explicit qZarnData(const xData_ZARN&) {}     // the store's instance holds nothing
    explicit qZarnData(xData_MsgLog log) : m_MsgLog(std::move(log)) {}
    explicit qZarnData(const xData_TagBlock&) {} // the store's instance holds nothing
    explicit qZarnData(xDebugPar pair) : m_DebugPar(pair) {}
    explicit qZarnData(xData_AisMsgPacket packet) : m_AisMsgPacket(std::move(packet)) {}
    explicit qZarnData(xNmea0183_Data data) : m_Nmea0183Data(std::move(data)) {}
    qZarnData(const qZarnData&) = default;
    qZarnData(qZarnData&&) = default;
    qZarnData& operator=(const qZarnData&) = default;
    qZarnData& operator=(qZarnData&&) = default;
    // A record the bus shares between threads is freed with the last copy of
    // its variant, on whichever thread lets go last, after a count Qt keeps
    // where ThreadSanitizer cannot see. Every thread done with its copy has
    // released the record (xqMsgInbox::drain); whoever frees it acquires it
    // first. Nothing outside a ThreadSanitizer build.
    ~qZarnData() { xqTsan::acquire(this); }

    // QVariant::fromValue(qZarnData(member)) without the extra copy of the
    // record: the variant's own record is built once and the member copied
    // into it. The receive road builds one per line.
    template <class Member>
    static QVariant variant(const Member& member);

    xPZRNPar m_PZRNPar;
    xAtoNMsgSchedule m_AtoNMsgSchedule;
    xAtoNStationData m_AtoNStationData;
    xData_ZARN m_Data_ZARN;
    xData_MsgLog m_MsgLog;
    xData_TagBlock m_TagBlock;
    xDebugPar m_DebugPar{0, 0};
    xData_AisMsgPacket m_AisMsgPacket;
    xNmea0183_Data m_Nmea0183Data;

private:
    void assign(const xPZRNPar& v) { m_PZRNPar = v; }
    void assign(const xAtoNMsgSchedule& v) { m_AtoNMsgSchedule = v; }
    void assign(const xAtoNStationData& v) { m_AtoNStationData = v; }
    void assign(const xData_MsgLog& v) { m_MsgLog = v; }
    void assign(const xDebugPar& v) { m_DebugPar = v; }
    void assign(const xData_AisMsgPacket& v) { m_AisMsgPacket = v; }
    void assign(const xNmea0183_Data& v) { m_Nmea0183Data = v; }
};

// The model layer has no Qt: its records are declared to the meta-type system here.
Q_DECLARE_METATYPE(xNmea0183_Data)
Q_DECLARE_METATYPE(qZarnData)

template <class Member>
QVariant qZarnData::variant(const Member& member)
{
    QVariant var(qMetaTypeId<qZarnData>(), nullptr); // a default record, owned by the variant alone
    static_cast<qZarnData*>(var.data())->assign(member);
    return var;
}
