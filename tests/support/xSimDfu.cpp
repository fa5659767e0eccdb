/*
 * Plays the receiving end of a firmware update in memory, by one of two protocols picked by
 * m_ProductType. Types 2 and 3 get their blocks as text sentences through answerLine, while type 1
 * gets an announcement there, then raw bytes through takeRaw until the announced count is reached.
 * An announcement must come before the blocks, since it sets m_BlockCount and clears what was
 * stored. Both paths meet in acknowledge, where faults planted with setFault lose, double or spoil
 * the reply.
 */
#include "support/xSimDfu.h"

#include "nmea/xNmea0183_ex.h"

namespace {
QByteArray sentence(const QByteArray& text)
{
    return QByteArray::fromStdString(xNmea0183_ex::appendChecksum(text.toStdString(), true));
}

// Writes 0 to out when the field is empty or not a number, so callers must test the result.
bool readInt(const QByteArray& field, qint64& out)
{
    bool ok = false;
    out = field.toLongLong(&ok);
    return ok;
}

bool isGuard(const QByteArray& field)
{
    if (field.size() != 8)
        return false;
    for (char c : field)
        if (c < '0' || c > '9')
            return false;
    return true;
}
} // namespace

// A positive count runs down per strike, a negative one lasts, and 0 disables the fault for a
// numbered block. Setting the same pair again replaces what was left.
void xSimDfu::setFault(Fault fault, int block, int times)
{
    m_Faults[fault].insert(block, times);
}

bool xSimDfu::strikes(Fault fault, int block)
{
    auto it = m_Faults.find(fault);
    if (it == m_Faults.end() || !it->contains(block))
        return false;
    // Block 0 stands for faults not tied to a block; its count is ignored, so they strike every
    // time.
    if (block != 0) {
        int& left = (*it)[block];
        if (left == 0)
            return false;
        if (left > 0)
            --left;
    }
    return true;
}

bool xSimDfu::takeDropRequest()
{
    const bool drop = m_DropRequest;
    m_DropRequest = false;
    return drop;
}

// Type 3 sends no confirmation sentence, so here NeverConfirms shows as a missing version after
// the jump.
std::optional<QByteArray> xSimDfu::versionAfterJump() const
{
    if (m_ProductType == 3 && m_Faults.contains(NeverConfirms))
        return std::nullopt;
    return m_UpgradedVersion;
}

// --- sentences ---------------------------------------------------------------

std::optional<QByteArray> xSimDfu::answerLine(const QByteArray& body)
{
    // No value means the sentence is not for the updater; an empty array means it was handled in
    // silence.
    const QByteArrayList fields = body.split(',');
    const QByteArray address = fields.value(0);
    if (m_ProductType == 2 || m_ProductType == 3) {
        if (address == "$PZRN" && fields.value(2) == "DFU")
            return answerDfu(fields);
        return std::nullopt;
    }
    if (m_ProductType == 1) {
        if (address == "$PDBG" && fields.value(1) == "103")
            return answerPdbg(fields);
        if (address == "$PTPS" && fields.value(1) == "40")
            return answerPtps(fields);
    }
    return std::nullopt;
}

QByteArray xSimDfu::answerDfu(const QByteArrayList& fields)
{
    qint64 function = 0, sub = 0, value = 0;
    // The trailing comma counts: "$PZRN,C,DFU,1,103,1," splits into seven fields, the last one
    // empty.
    if (fields.size() != 7 || fields[1] != "C" || !readInt(fields[3], function) || !readInt(fields[4], sub))
        return QByteArray(); // queries and anything malformed: no answer
    if (function == 2)
        return answerBlock(fields);
    if (function != 1 || !readInt(fields[5], value))
        return QByteArray();
    if (sub == 103) {
        ++m_EnterCommands;
        m_InUpgrade = true;
        return strikes(NeverReady, 0) ? QByteArray() : sentence("$PZRN,R,DFU,1,103,1,");
    }
    if (!m_InUpgrade)
        return QByteArray();
    if (sub == 1) {
        ++m_Announcements;
        m_BlockCount = int(value);
        // m_Arrivals is kept, so its counts run on across announcements.
        m_Lines.clear();
        m_Confirmed = false;
    } else if (sub == 3) {
        m_BinSize = value;
    } else if (isGuard(fields[4]) && value == 1) {
        m_Jumped = true;
        m_JumpGuard = fields[4];
        m_InUpgrade = false;
    }
    return QByteArray();
}

QByteArray xSimDfu::answerBlock(const QByteArrayList& fields)
{
    qint64 block = 0, bytes = 0;
    const QByteArray& line = fields[6];
    if (!m_InUpgrade || !readInt(fields[4], block) || !readInt(fields[5], bytes))
        return QByteArray();
    // In order only: a block beyond the next one, or of another length than
    // it says, is not taken.
    if (block < 1 || block > m_BlockCount || block > m_Lines.size() + 1 || bytes * 2 != line.size())
        return QByteArray();
    // A resend overwrites its line without growing m_Lines. With 5 blocks stored, 1 to 6 are taken
    // and 7 is ignored.
    m_Arrivals[int(block)] += 1;
    m_Lines[int(block)] = line;
    // The line must be stored first, because ackSentence takes the byte count from m_Lines.
    QByteArray out = acknowledge(int(block), int(block));
    // m_Confirmed stops a resent block from confirming twice. The confirmation goes out even if a
    // fault has emptied the acknowledgement.
    if (m_ProductType == 2 && m_Lines.size() == m_BlockCount && !m_Confirmed) {
        m_Confirmed = true;
        if (!strikes(NeverConfirms, 0)) {
            const QByteArray confirmation = sentence("$PZRN,R,DFU,1,102,1,");
            out = strikes(ConfirmsFirst, 0) ? confirmation + out : out + confirmation;
        }
    }
    return out;
}

QByteArray xSimDfu::answerPdbg(const QByteArrayList& fields)
{
    qint64 count = 0;
    if (!readInt(fields.value(2), count) || count < 1)
        return QByteArray();
    ++m_Announcements;
    m_BlockCount = int(count);
    m_CodeBlocks.clear();
    m_Partial.clear();
    m_Confirmed = false;
    // Raw mode starts even when NeverReady withholds the answer.
    m_RawMode = true;
    return strikes(NeverReady, 0) ? QByteArray() : sentence("$PDBG,104,0,,,,,,");
}

QByteArray xSimDfu::answerPtps(const QByteArrayList& fields)
{
    ++m_ChecksumSentences;
    bool ok = false;
    const quint32 checksum = fields.value(2).toUInt(&ok, 16);
    // The sum is compared only for 263-byte blocks, the one layout overallChecksum can read; with
    // other sizes any well-formed value passes.
    const bool right = ok && fields.value(2).size() == 8 && m_CodeBlocks.size() == m_BlockCount
                       && (m_CodeBlockSize != 263 || checksum == overallChecksum());
    if (!right || m_Faults.contains(NeverConfirms))
        return QByteArray();
    return sentence("$PDBG,104,-8888,,,,,,");
}

// --- code blocks -------------------------------------------------------------

QByteArray xSimDfu::takeRaw(QByteArray& buffer)
{
    QByteArray out;
    int used = 0;
    while (m_RawMode && used < buffer.size()) {
        // A '$' between blocks starts a sentence and stays in the buffer; inside a block it is
        // plain data.
        if (m_Partial.isEmpty() && buffer.at(used) == '$')
            break;
        // With 263-byte blocks, 300 bytes give one full block and leave 37 in m_Partial for the
        // next call.
        const int take = qMin(m_CodeBlockSize - m_Partial.size(), buffer.size() - used);
        m_Partial += buffer.mid(used, take);
        used += take;
        if (m_Partial.size() == m_CodeBlockSize) {
            out += codeBlockArrived(m_Partial);
            m_Partial.clear();
        }
    }
    buffer.remove(0, used);
    return out;
}

QByteArray xSimDfu::codeBlockArrived(const QByteArray& block)
{
    m_CodeBlocks << block;
    const int number = m_CodeBlocks.size();
    m_Arrivals[number] += 1;
    // For the third of 10 blocks this gives 1, 10 or 3. Faults still go by the arrival number.
    const int value = m_VelkoAck == AckConstant ? 1 : m_VelkoAck == AckEchoCount ? m_BlockCount : number;
    QByteArray out = acknowledge(number, value);
    if (number == m_BlockCount) {
        // Ends the loop in takeRaw, so bytes after the last block stay in the buffer.
        m_RawMode = false;
        out += sentence("$PDBG,104,-8889,,,,,,");
    }
    return out;
}

QByteArray xSimDfu::ackSentence(int number) const
{
    if (m_ProductType == 1)
        return sentence("$PDBG,104," + QByteArray::number(number) + ",,,,,,");
    // A block not stored yet, as WrongBlockAck may name, is reported with 0 bytes.
    const QByteArray line = m_Lines.value(number);
    return sentence("$PZRN,R,DFU,2," + QByteArray::number(number) + ',' + QByteArray::number(line.size() / 2)
                    + ',');
}

QByteArray xSimDfu::acknowledge(int block, int number)
{
    // The first fault that strikes wins and the later ones keep their counts: with DropLink and
    // LoseAck both set once for a block, its first arrival drops the link and its second goes
    // unanswered.
    if (strikes(DropLink, block)) {
        m_DropRequest = true;
        return QByteArray();
    }
    if (strikes(LoseAck, block))
        return QByteArray();
    if (strikes(DuplicateAck, block))
        return ackSentence(number) + ackSentence(number);
    if (strikes(WrongBlockAck, block))
        return ackSentence(number + 1);
    if (strikes(BadChecksumAck, block)) {
        QByteArray s = ackSentence(number);
        const int star = s.lastIndexOf('*');
        // Changes the second checksum digit to one that surely differs: "*5A" becomes "*50", and
        // "*50" becomes "*51".
        s[star + 2] = s[star + 2] == '0' ? '1' : '0';
        return s;
    }
    return ackSentence(number);
}

// --- what arrived -------------------------------------------------------------

QByteArrayList xSimDfu::dataLines() const
{
    QByteArrayList lines;
    // A missing block leaves an empty entry, so block k stays at index k - 1.
    for (int k = 1; k <= m_BlockCount; ++k)
        lines << m_Lines.value(k);
    return lines;
}

int xSimDfu::blocksReceived() const
{
    // Type 1 counts every arrival, resends included; the others count distinct blocks.
    return m_ProductType == 1 ? m_CodeBlocks.size() : m_Lines.size();
}

quint32 xSimDfu::overallChecksum() const
{
    quint32 sum = 0;
    for (const QByteArray& block : m_CodeBlocks) {
        if (block.size() != 263)
            continue;
        // Low byte first: 0x00 then 0x11 give 0x1100, which is type 1 and length 256. The cap of
        // 256 keeps the last index at 261, inside the block.
        const unsigned lenType = uchar(block[4]) | unsigned(uchar(block[5])) << 8;
        const unsigned type = lenType >> 12;
        const int length = qMin(int(lenType & 0xFFF), 256);
        if (type != 1 && type != 2)
            continue;
        for (int i = 0; i < length; ++i)
            sum += uchar(block[6 + i]);
    }
    return sum;
}
