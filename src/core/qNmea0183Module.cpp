#include "core/qNmea0183Module.h"

#include "core/myMessageOutput.h"
#include "core/qZarnData.h"
#include "core/xMsg.h"
#include "core/xqThread.h"
#include "core/xqSecretLine.h"

#include <QDebug>

#include <cstring>
#include <string>
#include <string_view>

namespace {
// The line up to its first NUL. The engine has already dropped every byte
// from 0x80 up, so this is plain ASCII and is read in place; a line that
// reaches the bus some other way goes through the UTF-8 decoding the stage
// promises, into `decoded`.
std::string_view lineText(const QByteArray& line, std::string& decoded)
{
    const char* begin = line.constData();
    const auto* nul = static_cast<const char*>(std::memchr(begin, '\0', size_t(line.size())));
    const size_t length = nul ? size_t(nul - begin) : size_t(line.size());
    // One pass without an early exit, so that it vectorises: lines are short.
    unsigned char bits = 0;
    for (size_t i = 0; i < length; ++i)
        bits |= static_cast<unsigned char>(begin[i]);
    if (bits < 0x80)
        return std::string_view(begin, length);
    decoded = QString::fromUtf8(begin, int(length)).toStdString();
    return decoded;
}
} // namespace

qNmea0183Module::qNmea0183Module() : xqObject(nullptr)
{
    setObjectName(QStringLiteral("qNmea0183Module"));
    qDebug().noquote() << objectName();
    serve(this, msgTable());

    m_Thread = new xqWorkerThread;
    m_Thread->setObjectName(QStringLiteral("thread_%1").arg(objectName()));
    moveToThread(m_Thread);
    m_Thread->start(QThread::InheritPriority);
}

qNmea0183Module::~qNmea0183Module()
{
    m_Thread->quitAndWait();
    delete m_Thread;
}

QString qNmea0183Module::formatPos(int position, int style, unsigned char axis)
{
    return QString::fromStdString(xNmea0183_ex::formatPos(position, style, static_cast<char>(axis)));
}

const xqMsgTable<qNmea0183Module>& qNmea0183Module::msgTable()
{
    using P = qNmea0183Module;
    static const xqMsgTable<P> table{
        {xMsg::Session_DataReceive, [](P& p, const QVariant& var) { p.oneLineData_BA(var.toByteArray()); }},
        {xMsg::Session_LinkEnded,
         [](P& p, const QVariant& var) {
             // Behind the parsed sentences of every line read before it.
             const int end = var.toInt();
             if (xMsg::linkEndedStage(end) == xMsg::LinkEndedAtLink)
                 p.emitMsgToParent(xMsg::Session_LinkEnded,
                                   xMsg::linkEnded(xMsg::LinkEndedAfterParser, xMsg::linkEndedLink(end)));
         }},
        {xMsg::ImportSetting_Passed,
         [](P& p, const QVariant& var) {
             // Behind the parsed sentences of the file's lines.
             const int passed = var.toInt();
             if (xMsg::importPassedStage(passed) == xMsg::ImportPassedAtImport)
                 p.emitMsgToParent(xMsg::ImportSetting_Passed,
                                   xMsg::importPassed(xMsg::ImportPassedAfterParser, xMsg::importPassedImport(passed)));
         }},
    };
    return table;
}

void qNmea0183Module::handleMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}

void qNmea0183Module::oneLineData_BA(const QByteArray& oneLine)
{
    std::string decoded;
    const std::string_view text = lineText(oneLine, decoded);
    m_Parser.processLineData(text);
    if (!m_Parser.isValid())
        return;
    const QVariant payload = qZarnData::variant(m_Parser.data());
    // Keys and guards never reach the log in clear, whichever handler takes
    // it; every line is judged (a key's later fragments), logged or not.
    const bool masked = m_Secrets.mask(text, m_Shown) != xqSecretLine::None;
    if (myMessageOutput_isMsgEnabled()) {
        std::string_view shown = masked ? std::string_view(m_Shown) : text;
        while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r'))
            shown.remove_suffix(1);
        qDebug().noquote() << QStringLiteral("[Rx] %1").arg(QString::fromUtf8(shown.data(), int(shown.size())));
    }
    emitMsgToParent(xMsg::Update_Nmea0183Data, payload);
}
