#include "core/qNmea0183Module.h"

#include "core/myMessageOutput.h"
#include "core/qZarnData.h"
#include "core/xMsg.h"
#include "device/xData_NmeaCommon.h"

#include <QDebug>

#include <algorithm>
#include <cstring>
#include <string>

namespace {
// The line up to its first NUL. The engine has already dropped every byte
// from 0x80 up, so this is plain ASCII; a line that reaches the bus some other
// way goes through the UTF-8 decoding the stage promises.
std::string lineText(const QByteArray& line)
{
    const char* begin = line.constData();
    const auto length = static_cast<size_t>(qstrnlen(begin, uint(line.size())));
    const bool ascii = std::all_of(begin, begin + length, [](char c) { return (c & 0x80) == 0; });
    if (ascii)
        return std::string(begin, length);
    return QString::fromUtf8(begin, int(length)).toStdString();
}
} // namespace

qNmea0183Module::qNmea0183Module() : xqObject(nullptr)
{
    setObjectName(QStringLiteral("qNmea0183Module"));
    qDebug().noquote() << objectName();
    connect(this, &xqObject::signalMsgToChild, this, &qNmea0183Module::handleMsg);

    m_Thread = new QThread;
    m_Thread->setObjectName(QStringLiteral("thread_%1").arg(objectName()));
    moveToThread(m_Thread);
    m_Thread->start(QThread::InheritPriority);
}

qNmea0183Module::~qNmea0183Module()
{
    m_Thread->quit();
    m_Thread->wait();
    delete m_Thread;
}

QString qNmea0183Module::formatPos(int position, int style, unsigned char axis)
{
    return QString::fromStdString(xNmea0183_ex::formatPos(position, style, static_cast<char>(axis)));
}

void qNmea0183Module::handleMsg(int msg, const QVariant& var)
{
    if (msg == xMsg::Session_DataReceive)
        oneLineData_BA(var.toByteArray());
}

void qNmea0183Module::oneLineData_BA(const QByteArray& oneLine)
{
    const std::string text = lineText(oneLine);
    m_Parser.processLineData(text);
    if (!m_Parser.isValid())
        return;
    const QVariant payload = qZarnData::variant(m_Parser.data());
    if (myMessageOutput_isMsgEnabled()) {
        // Keys never reach the log in clear.
        std::string shown = xData_NmeaCommon::maskedForLog(text);
        while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r'))
            shown.pop_back();
        qDebug().noquote() << QStringLiteral("[Rx] %1").arg(QString::fromStdString(shown));
    }
    emitMsgToParent(xMsg::Update_Nmea0183Data, payload);
}
