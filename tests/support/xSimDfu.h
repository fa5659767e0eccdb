#pragma once
// The bootloader side of a simulated device's firmware transfer, link-free:
// xSimDevice feeds it what arrives on its link and writes back what it
// returns; a test can also talk to it in process.
//
// Product types 2 (T57X) and 3 (K765), "$PZRN,...,DFU" sentences:
//   C,DFU,1,103,1      enter upgrade mode      -> R,DFU,1,103,1 (ready)
//   C,DFU,1,1,<n>      block count (starts a fresh transfer)
//   C,DFU,1,3,<size>   image length
//   Q,DFU,1,0,0        status query             -> nothing
//   C,DFU,2,<k>,<bytes>,<hex>  block k, kept by number (a resend overwrites)
//                                               -> R,DFU,2,<k>,<bytes>
//                      after the last block, type 2 only -> R,DFU,1,102,1
//   C,DFU,1,<8 digits>,1  jump to the application; a VER query then reports
//                      the upgraded version (type 3 checks it).
// Product type 1 (VELKO):
//   $PDBG,103,<n>      block count (starts a fresh transfer) -> $PDBG,104,0
//   then n code blocks as raw bytes, each           -> $PDBG,104,<a positive value>
//                      (the blocks so far, a constant 1 or the announced
//                      count: setVelkoAck)
//   after the last one                              -> $PDBG,104,-8889
//   $PTPS,40,<8 hex digits> the overall checksum    -> $PDBG,104,-8888 when right
// Between code blocks a "$" starts a sentence (a code block starts with
// "C0DE"), so a new announcement after a lost acknowledgement is understood.
//
// Faults: block faults strike at the first arrival of that block, or at
// the first few (blocks counted from 1 for every product type).

#include <QByteArray>
#include <QByteArrayList>
#include <QMap>

#include <optional>

class xSimDfu
{
public:
    enum Fault {
        LoseAck,        // the block's acknowledgement is not sent
        DuplicateAck,   // sent twice
        BadChecksumAck, // sent with a wrong checksum
        WrongBlockAck,  // sent for the next block's number instead
        DropLink,       // the device drops the link when the block arrives
        NeverReady,     // no ready report (types 2, 3: 1/103; type 1: 104 = 0)
        NeverConfirms,  // type 2: no 1/102; type 1: no -8888; type 3: no VER after the jump
        ConfirmsFirst,  // type 2: 1/102 goes before the last block's acknowledgement, in one burst
    };

    // Type 1: the value that acknowledges a code block; any positive one.
    enum VelkoAck {
        AckBlocksSoFar, // 1, 2, 3, ...
        AckConstant,    // 1 every time
        AckEchoCount,   // the block count announced, every time
    };

    explicit xSimDfu(int productType) : m_ProductType(productType) {}

    int productType() const { return m_ProductType; }
    // A block fault strikes at the first `times` arrivals of the block (every
    // arrival for a negative count); a fault without a block (0) always.
    void setFault(Fault fault, int block = 0, int times = 1);
    void clearFaults() { m_Faults.clear(); }
    // Record size of the code blocks of type 1 (263, or 268 for version 2).
    void setCodeBlockSize(int size) { m_CodeBlockSize = size; }
    // What VER reports after the jump (empty: the version before).
    void setUpgradedVersion(const QByteArray& version) { m_UpgradedVersion = version; }
    void setVelkoAck(VelkoAck form) { m_VelkoAck = form; }

    // A received sentence's text before "*" (its checksum already checked).
    // Not a firmware sentence: nullopt; otherwise the bytes to send back
    // (sentences with checksum and CR LF; possibly none).
    std::optional<QByteArray> answerLine(const QByteArray& body);
    // Type 1 between the ready report and the last block.
    bool wantsRawBytes() const { return m_RawMode; }
    // Takes code-block bytes from the front of buffer, up to a block boundary
    // where a "$" starts a sentence; returns the bytes to send back.
    QByteArray takeRaw(QByteArray& buffer);
    // True once after a DropLink fault struck.
    bool takeDropRequest();

    // The VER software revision to report after the jump; nullopt: stay
    // silent (NeverConfirms on type 3); empty: no change.
    std::optional<QByteArray> versionAfterJump() const;

    // --- what arrived -------------------------------------------------------
    int enterCommands() const { return m_EnterCommands; }
    int announcements() const { return m_Announcements; }
    int announcedBlockCount() const { return m_BlockCount; }
    qint64 announcedBinSize() const { return m_BinSize; }
    // Types 2, 3: the data lines of blocks 1..n as received (missing ones empty).
    QByteArrayList dataLines() const;
    // Type 1: the code blocks as received, one after the other.
    QByteArray codeBlocks() const { return m_CodeBlocks.join(); }
    int blocksReceived() const;
    // How often block k arrived, counted from 1 (resends show here).
    int arrivals(int block) const { return m_Arrivals.value(block); }
    int checksumSentences() const { return m_ChecksumSentences; }
    bool jumped() const { return m_Jumped; }
    QByteArray jumpGuard() const { return m_JumpGuard; }
    // The sum of the stored data bytes of the received version 1 code blocks.
    quint32 overallChecksum() const;

private:
    QByteArray answerDfu(const QByteArrayList& fields);
    QByteArray answerBlock(const QByteArrayList& fields);
    QByteArray answerPdbg(const QByteArrayList& fields);
    QByteArray answerPtps(const QByteArrayList& fields);
    QByteArray codeBlockArrived(const QByteArray& block);
    // The acknowledgement of block k, with the fault that strikes it.
    QByteArray acknowledge(int block, int number);
    QByteArray ackSentence(int number) const;
    bool strikes(Fault fault, int block);

    int m_ProductType;
    QMap<Fault, QMap<int, int>> m_Faults; // block -> strikes left (negative: every time); block 0: no block
    bool m_DropRequest = false;
    int m_CodeBlockSize = 263;
    VelkoAck m_VelkoAck = AckBlocksSoFar;
    QByteArray m_UpgradedVersion;

    bool m_InUpgrade = false;
    bool m_RawMode = false;
    bool m_Confirmed = false;
    int m_EnterCommands = 0;
    int m_Announcements = 0;
    int m_BlockCount = 0;
    qint64 m_BinSize = 0;
    QMap<int, QByteArray> m_Lines; // types 2, 3: block number -> data line
    QByteArrayList m_CodeBlocks;   // type 1
    QByteArray m_Partial;          // type 1: the code block arriving
    QMap<int, int> m_Arrivals;
    int m_ChecksumSentences = 0;
    bool m_Jumped = false;
    QByteArray m_JumpGuard;
};
