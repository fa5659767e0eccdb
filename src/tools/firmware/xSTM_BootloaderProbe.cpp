/*
 * Runs one bootloader command at a time from the caller's ticks: startCommand() fills the transmit
 * buffer, tick() sends from it and passes what receive() has gathered to handleRawData(), which
 * reports through the answered hook. An answer is measured against the command started last, so
 * starting another while a reply is still arriving changes the length expected of it.
 */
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
    // The first byte waits a full interval too: at the default 50 ms a two-byte command leaves at
    // about 50 and 100 ms.
    m_NextTx = now() + m_Timing.txIntervalMs;
}

void xSTM_BootloaderProbe::tick()
{
    const qint64 t = now();
    if (isSending() && t >= m_NextTx) {
        const char byte = char(m_TxData[m_TxIndex++]);
        // Counted from this tick, not from the due time, so a late tick is not followed by a
        // burst.
        m_NextTx = t + m_Timing.txIntervalMs;
        if (m_Hooks.sendRaw)
            m_Hooks.sendRaw(QByteArray(1, byte));
    }
    const int length = answerLength();
    const bool complete = length > 0 && m_RxData.size() >= length;
    if (!m_RxData.isEmpty() && (complete || t - m_LastRx >= m_Timing.rxSilenceMs)) {
        const QByteArray answer = m_RxData;
        // Emptied before the answer is handled, so bytes a hook passes to receive() start a new
        // answer instead of being wiped.
        m_RxData.clear();
        handleRawData(answer);
    }
}

// The whole answer's length as the received bytes tell it; 0 while they do
// not tell it yet, or never will.
int xSTM_BootloaderProbe::answerLength() const
{
    if (m_RxData.isEmpty())
        return 0;
    const uint8_t first = uint8_t(m_RxData[0]);
    if (first == xSTM_Bootloader_Usart::NACK)
        return 1;
    if (first != xSTM_Bootloader_Usart::ACK)
        return 0;
    switch (m_Command) {
    case Cmd_GetVersion: return 5; // ACK, version, two option bytes, ACK
    case Cmd_Get:
    case Cmd_GetId:
        // ACK, N, N + 1 bytes, ACK
        return m_RxData.size() < 2 ? 0 : uint8_t(m_RxData[1]) + 4;
    }
    return 0;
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
    // Tested first, so a NACK that comes while evaluation is off does not stop the sending.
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
