/*
 * Pairs received bytes into a code and its complement and answers each pair; a half-received
 * command waits in m_Pending for the next call.
 */
#include "support/xSimStmBootloader.h"

namespace {
constexpr char kAck = char(0x79);
constexpr char kNack = char(0x1F);
// Commands of bootloader version 3.1; 3.3 has extended erase and Get checksum.
constexpr char kCodes31[] = {0x00, 0x01, 0x02, 0x11, 0x21, 0x31, 0x43, 0x63, 0x73, char(0x82), char(0x92)};
// The lists start with 00h, so they are copied by sizeof; as C strings they would come out empty.
constexpr char kCodes33[] = {0x00, 0x01, 0x02, 0x11, 0x21, 0x31, 0x44, 0x63, 0x73, char(0x82), char(0x92), char(0xA1)};
} // namespace

QByteArray xSimStmBootloader::receive(const QByteArray& bytes)
{
    QByteArray out;
    for (char b : bytes) {
        // 7Fh is the lone start byte just between commands; as a second byte it is the complement
        // of 80h.
        if (m_Pending.isEmpty() && quint8(b) == 0x7F) {
            if (m_Fault != Silent)
                out += kAck;
            continue;
        }
        m_Pending += b;
        if (m_Pending.size() < 2)
            continue;
        m_Commands += m_Pending;
        out += answer(quint8(m_Pending[0]), quint8(m_Pending[1]));
        m_Pending.clear();
    }
    return out;
}

QByteArray xSimStmBootloader::answer(quint8 code, quint8 complement) const
{
    if (m_Fault == Silent)
        return QByteArray();
    if (m_Fault == Nack || quint8(~code) != complement)
        return QByteArray(1, kNack);
    QByteArray out(1, kAck);
    switch (code) {
    case 0x00: {
        const QByteArray codes = m_Version > 0x32 ? QByteArray(kCodes33, sizeof kCodes33)
                                                  : QByteArray(kCodes31, sizeof kCodes31);
        // The count leaves out the version byte: eleven codes give 0Bh.
        out += char(codes.size());
        out += char(m_Version);
        out += codes;
        out += kAck;
        // Six bytes leave ACK, count, version and three codes.
        if (m_Fault == ShortAnswer)
            out.truncate(6);
        return out;
    }
    case 0x01: return out + char(m_Version) + '\0' + '\0' + kAck;
    case 0x02: return out + '\x01' + '\x04' + '\x10' + kAck;
    default: return QByteArray(1, kNack);
    }
}
