/*
 * Takes split TAG-block sentences into the static store and builds the CPC and CPS sentences from
 * it. The readers differ only in what they pass to updateByCPx: storeCPx checks and stores under
 * the store's lock, then the flag is noted in xData_LinkSession after that lock is released.
 * getSentence needs both records, as it sends a stored tail only while the link record has its
 * flag. An identifier from setUniqueIdentifier outranks those in CPC and CPS lines until reset().
 * An import must call noteImported before its line is stored, and importPassed after its last
 * line.
 */
#include "xData_TagBlock.h"

#include "nmea/xData_LinkSession.h"

#include "xNmea0183_Field.h"
#include "xNmea0183_ex.h"

#include <algorithm>

namespace {

using xNmea0183_Field::formatterOf;

// Reads the counter fields 5 to 9 into a copy; an empty field keeps the value,
// and the two flag bytes keep the low 8 bits of their number.
bool readIncrement(const std::vector<std::string>& fields, xData_TagBlockIncrement& inc)
{
    // The flags are bytes but are read as 32-bit numbers, starting from their present values so
    // that an empty field keeps them; 300 is stored as 44.
    int32_t firstFlag = inc.m_FirstFlag;
    int32_t secondFlag = inc.m_SecondFlag;
    // A bad number stops the chain with earlier fields already written to inc, which is why the
    // caller passes a copy.
    if (!xNmea0183_Field::readInt(fields[5], firstFlag) || !xNmea0183_Field::readInt(fields[6], secondFlag)
        || !xNmea0183_Field::readInt(fields[7], inc.m_FirstNumber)
        || !xNmea0183_Field::readInt(fields[8], inc.m_SecondNumber)
        || !xNmea0183_Field::readInt(fields[9], inc.m_ThirdNumber))
        return false;
    inc.m_FirstFlag = static_cast<uint8_t>(firstFlag);
    inc.m_SecondFlag = static_cast<uint8_t>(secondFlag);
    return true;
}

// Fields the device sends that are not kept must still be numbers.
bool numbersOnly(const std::vector<std::string>& fields, size_t from, size_t to)
{
    int64_t v = 0;
    // The caller has checked that there are at least `to` fields; with from equal to `to`, nothing
    // is checked and the answer is true.
    for (size_t i = from; i < to; ++i)
        if (!xNmea0183_Field::readInt<int64_t>(fields[i], 0, v))
            return false;
    return true;
}

// The status letter: 'R' a reply, anything else a command or a query.
bool isReply(const std::vector<std::string>& fields)
{
    // Needs three fields, which both callers check first. Only the first letter of the status
    // counts.
    return !fields[2].empty() && fields[2][0] == 'R';
}

} // namespace

bool xData_TagBlock::takes(const std::vector<std::string>& fields)
{
    return fields.size() >= 3 && isReply(fields);
}

bool xData_TagBlock::updateByNmea0183(const std::vector<std::string>& fields)
{
    const std::string_view fmt = formatterOf(fields);
    if (fmt == "CPC")
        return updateByCPC(fields);
    if (fmt == "CPD")
        return updateByCPD(fields);
    if (fmt == "CPG")
        return updateByCPG(fields);
    if (fmt == "CPN")
        return updateByCPN(fields);
    if (fmt == "CPS")
        return updateByCPS(fields);
    if (fmt == "CPT")
        return updateByCPT(fields);
    // CPR has a slot in the table but no reader, so it ends here as not taken.
    return false;
}

bool xData_TagBlock::updateByCPC(const std::vector<std::string>& fields)
{
    // Six fields, because storeCPx copies fields 4 and 5 of a CPC reply without a further size
    // check.
    return updateByCPx(fields, "CPC", TBPar_CPC, 6, nullptr);
}

bool xData_TagBlock::updateByCPD(const std::vector<std::string>& fields)
{
    return updateByCPx(fields, "CPD", TBPar_CPD, 5, nullptr);
}

bool xData_TagBlock::updateByCPG(const std::vector<std::string>& fields)
{
    // Ten fields, because readIncrement reads up to index 9. The counter is passed by address and
    // touched only under the lock in storeCPx.
    return updateByCPx(fields, "CPG", TBPar_CPG, 10, &m_GroupIncrement);
}

bool xData_TagBlock::updateByCPN(const std::vector<std::string>& fields)
{
    return updateByCPx(fields, "CPN", TBPar_CPN, 10, &m_LineCountIncrement);
}

bool xData_TagBlock::updateByCPS(const std::vector<std::string>& fields)
{
    return updateByCPx(fields, "CPS", TBPar_CPS, 5, nullptr);
}

bool xData_TagBlock::updateByCPT(const std::vector<std::string>& fields)
{
    return updateByCPx(fields, "CPT", TBPar_CPT, 9, nullptr);
}

bool xData_TagBlock::updateByCPx(const std::vector<std::string>& fields, std::string_view formatter, int par,
                                 size_t replyFields, xData_TagBlockIncrement* increment)
{
    bool flagReported = false;
    if (!storeCPx(fields, formatter, par, replyFields, increment, flagReported))
        return false;
    // Done after storeCPx has released the store's lock, so the two locks are never nested. A
    // reply with an empty flag field is taken but not noted.
    if (flagReported)
        xData_LinkSession::note(reportName(par));
    return true;
}

std::string xData_TagBlock::reportName(int par)
{
    // Indexed by par, so the order must follow xTagBlockPar. The "TBR " prefix below is the one
    // reset() forgets by.
    static constexpr std::array<std::string_view, TBPar_Count> kNames = {"CPC", "CPD", "CPG", "CPN",
                                                                          "CPR", "CPS", "CPT"};
    return "TBR " + std::string(kNames[size_t(par)]);
}

bool xData_TagBlock::storeCPx(const std::vector<std::string>& fields, std::string_view formatter, int par,
                              size_t replyFields, xData_TagBlockIncrement* increment, bool& flagReported)
{
    if (fields.size() < 3 || formatterOf(fields) != formatter)
        return false;
    const bool keepsIdentifier = par == TBPar_CPC || par == TBPar_CPS;
    const std::string& id = fields[1];
    if (keepsIdentifier && xNmea0183_ex::hasReservedCharacter(id))
        return false;
    const bool reply = isReply(fields);

    // Once the connected unit gave its identity, a line naming another one
    // sets its settings, never the identifier the commands address; a line
    // of an imported file never names the unit, known or not: it names the
    // unit the file was made from.
    Lock lock;
    // Once a note was dropped, an imported line can no longer be told from the unit's own, so each
    // CPC or CPS line counts as imported until importPassed() or reset().
    bool imported = m_ImportNotesLost && keepsIdentifier;
    if (const auto noted = std::find(m_ImportedLines.begin(), m_ImportedLines.end(), fields);
        noted != m_ImportedLines.end()) {
        // One note goes per line: a line that stands twice in the file was noted twice, and each
        // passing takes one note.
        m_ImportedLines.erase(noted); // taken off whether or not the line is taken
        imported = true;
    }
    const bool takesIdentifier = keepsIdentifier && !id.empty() && m_UnitIdentifier.empty() && !imported;
    if (!reply) {
        if (!keepsIdentifier || id.empty())
            return false;
        if (takesIdentifier)
            m_UniqueIdentifier = id;
        // A command with an identifier counts as taken even when the stored one stays; its flags
        // are never read.
        return true;
    }
    if (fields.size() < replyFields)
        return false;
    // Work on a copy: a bad number in field 9 must not leave the stored counter half changed.
    xData_TagBlockIncrement inc = increment ? *increment : xData_TagBlockIncrement();
    // Without a counter, the fields from 5 up to replyFields are only checked: 5 to 8 for CPT,
    // none for CPD with its 5.
    if (increment ? !readIncrement(fields, inc) : !numbersOnly(fields, 5, replyFields))
        return false;

    // Nothing below can refuse the reply any more, so a refused one has changed no setting.
    if (takesIdentifier)
        m_UniqueIdentifier = id;
    // An empty field keeps the stored flag and does not count as a report of it.
    if (!fields[3].empty()) {
        m_ParData[par].m_Function = fields[3][0];
        flagReported = true;
    }
    if (!fields[4].empty())
        m_ParData[par].m_SecondFlag = fields[4][0];
    // Kept as they came for the sentences sent back: CPC carries a number after the second flag.
    if (par == TBPar_CPC || par == TBPar_CPS)
        m_ReportedTail[par].assign(fields.begin() + 4, fields.begin() + (par == TBPar_CPC ? 6 : 5));
    if (increment)
        *increment = inc;
    return true;
}

void xData_TagBlock::noteImported(const std::vector<std::string>& fields)
{
    const std::string_view fmt = formatterOf(fields);
    if (fmt != "CPC" && fmt != "CPS")
        return;
    Lock lock;
    // With 256 notes held, the next line is not noted and the mark is set instead.
    if (m_ImportedLines.size() >= MaxImportedNotes) {
        m_ImportNotesLost = true;
        return;
    }
    m_ImportedLines.push_back(fields);
}

void xData_TagBlock::importPassed()
{
    Lock lock;
    m_ImportedLines.clear();
    m_ImportNotesLost = false;
}

bool xData_TagBlock::reported(int par)
{
    if (par < 0 || par >= TBPar_Count)
        return false;
    return xData_LinkSession::reported(reportName(par));
}

void xData_TagBlock::reset()
{
    // The link record takes and releases its own lock here, before the store's is taken.
    xData_LinkSession::forgetStartingWith("TBR ");
    Lock lock;
    for (std::vector<std::string>& tail : m_ReportedTail)
        tail.clear();
    // m_UniqueIdentifier itself stays, but with this empty the next CPC or CPS line that is not
    // imported may replace it.
    m_UnitIdentifier.clear();
    m_ImportedLines.clear(); // the import ends with its link
    m_ImportNotesLost = false;
}


char xData_TagBlock::getTalkerFunction(int par)
{
    if (par < 0 || par >= TBPar_Count)
        return TBFunc_Off;
    Lock lock;
    return m_ParData[par].m_Function;
}

bool xData_TagBlock::setTalkerFunction(int par, char func)
{
    if (par < 0 || par >= TBPar_Count || (func != TBFunc_On && func != TBFunc_Off))
        return false;
    Lock lock;
    m_ParData[par].m_Function = func;
    return true;
}

bool xData_TagBlock::restoreTalkerFunction(int par, char func)
{
    if (par < 0 || par >= TBPar_Count)
        return false;
    Lock lock;
    // No check for 'A' or 'V' as in setTalkerFunction: storeCPx keeps whatever letter a reply
    // carried, and that must be restorable.
    m_ParData[par].m_Function = func;
    return true;
}

bool xData_TagBlock::setUniqueIdentifier(const std::string& id)
{
    if (xNmea0183_ex::hasReservedCharacter(id))
        return false;
    Lock lock;
    m_UniqueIdentifier = id;
    // "000000000" is stored as the identifier but leaves the unit unknown, so storeCPx may still
    // take one from a line.
    m_UnitIdentifier = id == kNoIdentifier ? std::string() : id;
    return true;
}

xData_TagBlockFunction xData_TagBlock::parData(int par)
{
    if (par < 0 || par >= TBPar_Count)
        return xData_TagBlockFunction();
    Lock lock;
    return m_ParData[par];
}

std::vector<std::string> xData_TagBlock::getSentence(char status)
{
    const std::string ssf = xNmea0183_ex::sentenceSafeText(std::string_view(&status, 1));
    std::string id;
    char cpc = TBFunc_Off;
    char cps = TBFunc_Off;
    std::vector<std::string> cpcTail;
    std::vector<std::string> cpsTail;
    // A reply of an earlier link stands for nothing this device holds.
    const bool cpcReported = reported(TBPar_CPC);
    // Asked before the lock below, because reported() takes the link record's lock.
    const bool cpsReported = reported(TBPar_CPS);
    {
        // One lock for all the copies, so that identifier, flags and tails belong to the same
        // state.
        Lock lock;
        id = xNmea0183_ex::sentenceSafeText(m_UniqueIdentifier);
        cpc = m_ParData[TBPar_CPC].m_Function;
        cps = m_ParData[TBPar_CPS].m_Function;
        if (cpcReported)
            cpcTail = m_ReportedTail[TBPar_CPC];
        if (cpsReported)
            cpsTail = m_ReportedTail[TBPar_CPS];
    }
    // What the device did not report goes as a null field, never a value of ours.
    cpcTail.resize(2);
    // The sizes fix the number of commas: an unreported CPC tail becomes ",," and a CPS tail ",",
    // so status 'C' with flag 'V' gives "$ANCPC,000000000,C,V,," before the checksum.
    cpsTail.resize(1);
    const auto tail = [](const std::vector<std::string>& fields) {
        std::string out;
        for (const std::string& f : fields)
            out += "," + f;
        return out;
    };
    // The flag may be any character a reply carried, so it passes through the same text filter as
    // the identifier.
    const std::string cpcFlag = xNmea0183_ex::sentenceSafeText(std::string_view(&cpc, 1));
    const std::string cpsFlag = xNmea0183_ex::sentenceSafeText(std::string_view(&cps, 1));
    return {
        xNmea0183_ex::appendChecksum("$ANCPC," + id + "," + ssf + "," + cpcFlag + tail(cpcTail), true),
        xNmea0183_ex::appendChecksum("$ANCPS," + id + "," + ssf + "," + cpsFlag + tail(cpsTail), true),
    };
}
