#pragma once
// The STM32 bootloader probe's conversation, headless: a command goes out one
// byte per interval (50 ms), received bytes are collected and evaluated as one
// answer once they hold the length the bootloader gives that answer (NACK
// alone; ACK and the command's frame, whose count byte tells the length of Get
// and Get ID). A serial adapter delivers in chunks and a busy PC reads late,
// so an answer may pause midway: silence ends one only when it stays short of
// its length or has none (no ACK), after a window no such pause reaches. The
// page calls tick() on a short timer, hands received raw bytes to receive() and sends
// what the sendRaw hook gives it as raw bytes; time comes from the injected
// clock.
//
// GUI thread only; no locks.

#include "xSTM_Bootloader_Usart.h"

#include <QByteArray>
#include <QString>

#include <functional>

class xSTM_BootloaderProbe
{
public:
    enum Command { Cmd_Get = 0, Cmd_GetVersion = 1, Cmd_GetId = 2 };
    enum Answer {
        Answer_Dropped,   // received while evaluation is off
        Answer_Nack,      // the bootloader refused the command
        Answer_Get,       // a Get answer, parsed into usart()
        Answer_ShortGet,  // a Get answer that starts with ACK but is cut short
        Answer_NotParsed, // kept as the current frame only (Get Version, Get ID, anything else)
    };

    struct Timing
    {
        int txIntervalMs = 50;
        int rxSilenceMs = 100; // ends an answer short of its length, or of none
    };

    struct Hooks
    {
        std::function<void(const QByteArray& bytes)> sendRaw; // one byte per call
        std::function<void(Answer answer)> answered;
        std::function<qint64()> clock; // milliseconds; defaults to a steady clock
    };

    explicit xSTM_BootloaderProbe(Hooks hooks);
    xSTM_BootloaderProbe(Hooks hooks, Timing timing);

    // Starts a command; one still going is abandoned. Bytes received so far
    // are kept.
    void startCommand(Command command);
    void tick();
    void receive(const QByteArray& bytes);
    void setRxEnabled(bool on) { m_RxEnable = on; }
    bool isRxEnabled() const { return m_RxEnable; }

    bool isSending() const { return m_TxIndex < m_TxLength; }
    Command command() const { return m_Command; }
    const xSTM_Bootloader_Usart& usart() const { return m_Usart; }

private:
    qint64 now() const;
    int answerLength() const;
    void handleRawData(const QByteArray& bytes);

    Hooks m_Hooks;
    Timing m_Timing;
    uint8_t m_TxData[256] = {};
    int m_TxLength = 0;
    int m_TxIndex = 0;
    qint64 m_NextTx = 0;
    bool m_RxEnable = false;
    QByteArray m_RxData;
    qint64 m_LastRx = 0;
    Command m_Command = Cmd_Get;
    xSTM_Bootloader_Usart m_Usart;
};
