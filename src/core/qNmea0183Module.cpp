#include "core/qNmea0183Module.h"

#include "core/myMessageOutput.h"
#include "core/qZarnData.h"
#include "core/xMsg.h"
#include "core/xqLanguist.h"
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
std::string_view lineText(const QByteArray& line, std::string& decoded, bool& cut)
{
    const char* begin = line.constData();
    const auto* nul = static_cast<const char*>(std::memchr(begin, '\0', size_t(line.size())));
    cut = nul != nullptr;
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

qNmea0183Module::xRefusal qNmea0183Module::read(const QByteArray& line, xNmea0183& parser)
{
    std::string decoded;
    bool cut = false;
    const std::string_view text = lineText(line, decoded, cut);
    return read(text, cut, parser);
}

qNmea0183Module::xRefusal qNmea0183Module::read(std::string_view text, bool cut, xNmea0183& parser)
{
    parser.processLineData(text);
    if (!parser.isValid())
        return cut ? xRefusal::Nul : xRefusal::NoSentence;
    // What the parser let pass, though no device sends it as one sentence:
    // taken, it would set a part; or what cannot go back to the device.
    const std::string_view sentence = text.substr(text.find_first_of("$!"));
    const size_t end = xNmea0183::checksumAt(sentence) + 3;
    if (sentence.front() == '!' && parser.m_IsProprietary)
        return xRefusal::ProprietaryBang; // the store reads "$P..." only
    if (sentence.find_first_of("$!", end) != std::string_view::npos)
        return xRefusal::TwoSentences; // a lost line end: the second would be lost in silence
    if (end + 2 > kMaxSentenceChars)
        return xRefusal::TooLong;
    return xRefusal::None;
}

QString qNmea0183Module::refusalText(xRefusal why)
{
    switch (why) {
    case xRefusal::None: break;
    case xRefusal::NoSentence: return xqLanguist::tr("no sentence with a valid checksum");
    case xRefusal::Nul:
        return xqLanguist::tr("lines with a NUL byte before their sentence ends (a line is read up to its first NUL)");
    case xRefusal::ProprietaryBang: return xqLanguist::tr("proprietary sentences started with '!' (one starts with '$')");
    case xRefusal::TwoSentences:
        return xqLanguist::tr("lines holding two sentences (each sentence needs a line of its own)");
    case xRefusal::TooLong:
        return xqLanguist::tr("sentences longer than the %1 characters, line end included, a sentence may have")
            .arg(kMaxSentenceChars);
    }
    return QString();
}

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
    bool cut = false;
    const std::string_view text = lineText(oneLine, decoded, cut);
    if (!roadTakes(read(text, cut, m_Parser)))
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
