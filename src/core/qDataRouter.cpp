#include "core/qDataRouter.h"

#include "core/myMessageOutput.h"
#include "core/qZarnData.h"
#include "core/xMsg.h"

#include <QDebug>

std::atomic<int> qDataRouter::m_ThreadId{1};

qDataRouter::qDataRouter() : xqObject(nullptr)
{
    setObjectName(QStringLiteral("qDataRouter_%1").arg(m_ThreadId++));
    qDebug().noquote() << objectName() << QThread::currentThread();
    connect(this, &xqObject::signalMsgToChild, this, &qDataRouter::handleMsg);

    m_Thread = new QThread;
    m_Thread->setObjectName(QStringLiteral("thread_%1").arg(objectName()));
    moveToThread(m_Thread);
    connect(m_Thread, &QThread::started, this, &qDataRouter::handle_ThreadStarted);
    m_Thread->start(QThread::InheritPriority);
}

qDataRouter::~qDataRouter()
{
    m_Thread->quit();
    m_Thread->wait();
    delete m_Thread;
    qDebug().noquote() << "~qDataRouter()";
}

void qDataRouter::handle_ThreadStarted()
{
    qDebug().noquote() << objectName() << "started on" << QThread::currentThread();
}

void qDataRouter::handleMsg(int msg, const QVariant& var)
{
    switch (msg) {
    case xMsg::Update_Nmea0183Data:
        // Read in place: the record is the bus's own copy and stays alive for this call.
        if (var.userType() == qMetaTypeId<qZarnData>())
            handelUpdateNmea0183(static_cast<const qZarnData*>(var.constData())->m_Nmea0183Data);
        break;
    case xMsg::Send_NMEA0183_Data:
    case xMsg::Send_NMEA0183_Data_WithoutPromptInConsole:
        emitMsgToParent(xMsg::Session_DataTransmit, var);
        break;
    default:
        break;
    }
}

void qDataRouter::handelUpdateNmea0183(const xNmea0183_Data& data)
{
    m_Nmea0183Data = data;
    if (myMessageOutput_isMsgEnabled())
        qDebug().noquote() << QStringLiteral("[0183] %1").arg(QString::fromStdString(m_Nmea0183Data.m_FormatterText));
}
