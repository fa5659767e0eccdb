#pragma once
// The STM32 built-in USART bootloader as a simulated device answers it, on raw
// bytes (ST AN3155): 7Fh alone gets ACK; a command is its code and the code's
// complement. Get (00h) -> ACK, count, version, codes, ACK; Get Version (01h)
// -> ACK, version, 00h, 00h, ACK; Get ID (02h) -> ACK, 01h, PID (0410h), ACK.
// A wrong complement or an unknown code gets NACK (1Fh).

#include <QByteArray>

class xSimStmBootloader
{
public:
    enum Fault { None, Nack, ShortAnswer, Silent };

    // 31h: eleven command codes; above 32h: twelve.
    void setVersion(quint8 version) { m_Version = version; }
    void setFault(Fault fault) { m_Fault = fault; }

    // Takes received bytes; returns the answer bytes.
    QByteArray receive(const QByteArray& bytes);
    // The commands received so far, as (code, complement) pairs.
    QByteArray commands() const { return m_Commands; }

private:
    QByteArray answer(quint8 code, quint8 complement) const;

    quint8 m_Version = 0x31;
    Fault m_Fault = None;
    QByteArray m_Pending;
    QByteArray m_Commands;
};
