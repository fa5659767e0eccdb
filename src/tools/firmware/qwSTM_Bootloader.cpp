/*
 * Turns button clicks into bootloader commands and passes raw bytes between the link and the
 * probe, which holds the conversation. Outgoing bytes leave through the probe's first hook as
 * raw-data messages; incoming ones reach it through handleMsg() and the message table. A 5 ms
 * timer calls the probe's tick(), and each answer the probe reports is kept as the last kind and
 * added to a count.
 */
#include "tools/firmware/qwSTM_Bootloader.h"

#include "core/xMsg.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqPushButton.h"

#include <QDebug>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const char* const kBootloaderReceiver = "qwSTM_Bootloader";
}

qwSTM_Bootloader::qwSTM_Bootloader(QWidget* parent)
    : xqWidget(parent),
      m_Probe(xSTM_BootloaderProbe::Hooks{
          [this](const QByteArray& bytes) { sendItem(xMsg::Session_DataTransmit_RawData, bytes); },
          [this](xSTM_BootloaderProbe::Answer answer) {
              m_LastAnswer = answer;
              ++m_Answers;
              if (answer == xSTM_BootloaderProbe::Answer_Nack)
                  qDebug().noquote() << "STM NACK";
          },
          {}})
{
    m_RxEnable = new xqCheckBox(this);
    m_GetCommand = new xqPushButton(this);
    m_GetCommand->setText(QStringLiteral("Get command"));
    m_GetVersion = new xqPushButton(this);
    m_GetVersion->setText(QStringLiteral("Get Version"));
    m_GetId = new xqPushButton(this);
    m_GetId->setText(QStringLiteral("Get ID"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_RxEnable);
    layout->addWidget(m_GetCommand);
    layout->addWidget(m_GetVersion);
    layout->addWidget(m_GetId);

    // Runs from construction on, whether or not a command is under way.
    m_Timer = new QTimer(this);
    m_Timer->setInterval(5);
    connect(m_Timer, &QTimer::timeout, this, [this] { m_Probe.tick(); });
    m_Timer->start();
    serve(this, msgTable());
    connect(m_RxEnable, &QCheckBox::toggled, this, [this](bool on) { m_Probe.setRxEnabled(on); });
    connect(m_GetCommand, &QPushButton::clicked, this, [this] { m_Probe.startCommand(xSTM_BootloaderProbe::Cmd_Get); });
    connect(m_GetVersion, &QPushButton::clicked, this,
            [this] { m_Probe.startCommand(xSTM_BootloaderProbe::Cmd_GetVersion); });
    connect(m_GetId, &QPushButton::clicked, this, [this] { m_Probe.startCommand(xSTM_BootloaderProbe::Cmd_GetId); });
    // The answers arrive only as raw bytes; ask once the page is on the bus.
    QTimer::singleShot(0, this, [this] { askRawBytes(true); });
}

qwSTM_Bootloader::~qwSTM_Bootloader()
{
    // If the page dies before the constructor's queued request has run, Qt drops that call with
    // its context object, and this "off" goes out alone.
    askRawBytes(false);
}

void qwSTM_Bootloader::askRawBytes(bool on)
{
    emitMsgToParent(xMsg::Update_SessionRawData, QVariantList{QString::fromLatin1(kBootloaderReceiver), on});
}

const xqMsgTable<qwSTM_Bootloader>& qwSTM_Bootloader::msgTable()
{
    using P = qwSTM_Bootloader;
    // Built once, on the first call, and shared by all pages, so the handler takes the page as a
    // parameter instead of capturing one.
    static const xqMsgTable<P> table{
        {xMsg::Session_DataReceive_RawData,
         [](P& page, const QVariant& var) { page.m_Probe.receive(var.toByteArray()); }},
    };
    return table;
}

void qwSTM_Bootloader::handleMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}
