#include "xSTM_BootloaderProbe.h"

#include <QDebug>

#include <chrono>

xSTM_BootloaderProbe::xSTM_BootloaderProbe(Hooks hooks) : xSTM_BootloaderProbe(std::move(hooks), Timing())
{
}

xSTM_BootloaderProbe::xSTM_BootloaderProbe(Hooks hooks, Timing timing)
    : m_Hooks(std::move(hooks)), m_Timing(timing)
{
}

qint64 xSTM_BootloaderProbe::now() const
{
    if (m_Hooks.clock)
        return m_Hooks.clock();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void xSTM_BootloaderProbe::startCommand(Command command)
{
    m_Command = command;
    switch (command) {
    case Cmd_Get: m_TxLength = m_Usart.genGetCommand(m_TxData); break;
    case Cmd_GetVersion: m_TxLength = m_Usart.genGetVersion(m_TxData); break;
    case Cmd_GetId: m_TxLength = m_Usart.genGetCommand(m_TxData, xSTM_Bootloader_Usart::CMD_GET_ID); break;
    }
    m_TxIndex = 0;
    m_NextTx = now() + m_Timing.txIntervalMs;
}

void xSTM_BootloaderProbe::tick()
{
    const qint64 t = now();
    if (isSending() && t >= m_NextTx) {
        const char byte = char(m_TxData[m_TxIndex++]);
        m_NextTx = t + m_Timing.txIntervalMs;
        if (m_Hooks.sendRaw)
            m_Hooks.sendRaw(QByteArray(1, byte));
    }
    if (!m_RxData.isEmpty() && t - m_LastRx >= m_Timing.rxSilenceMs) {
        const QByteArray answer = m_RxData;
        m_RxData.clear();
        handleRawData(answer);
    }
}

void xSTM_BootloaderProbe::receive(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    m_RxData += bytes;
    m_LastRx = now();
}

void xSTM_BootloaderProbe::handleRawData(const QByteArray& bytes)
{
    Answer answer = Answer_NotParsed;
    if (!m_RxEnable) {
        answer = Answer_Dropped;
    } else if (uint8_t(bytes[0]) == xSTM_Bootloader_Usart::NACK) {
        m_TxIndex = m_TxLength; // nothing more of the refused command goes out
        qDebug() << "STM NACK";
        answer = Answer_Nack;
    } else {
        m_Usart.setData(reinterpret_cast<const uint8_t*>(bytes.constData()), bytes.size());
        if (m_Command == Cmd_Get) {
            if (m_Usart.process_GetCommand())
                answer = Answer_Get;
            else if (uint8_t(bytes[0]) == xSTM_Bootloader_Usart::ACK)
                answer = Answer_ShortGet;
        }
    }
    if (m_Hooks.answered)
        m_Hooks.answered(answer);
}
