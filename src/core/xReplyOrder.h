#pragma once
// Which query a setting's reply answers, in one link session.
//
// A reply names no query. The device answers its queries in the order it got
// them, so the replies for one setting answer that setting's queries in the
// order they were written. A reply that answers a query written before a
// command that since set the same setting tells what the device held before
// it took the command: the stores must not take it, or the value programmed
// would show (and be sent again) as it was before.
//
//   written()  every line the link writes, in the order written (the session
//              engine's thread): a query counts one more answer due for each
//              setting it asks for; a command pins the settings it sets: what
//              it set stands until the device reports the setting in answer
//              to a query written after it
//   current()  every received sentence, in the order read (the router's
//              thread), before a store takes it: false for an answer older
//              than the pin, and for a report of a pinned setting that
//              answers no query (a reply repeated)
//   listed()   a line of a K740's or R310's static-data block (the answer
//              to "$PTST,,,,,16", no sentence) that lists a "$PDBG" setting,
//              by its id, before the page takes it: as current()
//   handed()   a command a page hands to the link (Program), before it is
//              written: until then every answer to its settings is older
//   handedEnded() the page's batch ended: what was not written never will be
//   writeOff() the answers still owed will not come (an import's lines
//              follow, which answer no query): no line is taken for one; a
//              command handed and not written yet still makes older answers
//   imported() an import's line is handed to the road (its fields as the
//              road reads them): when it is read it is taken, and what it
//              sets stands as a command's does, so an answer the unit owed
//              and sends late tells what it held before the file
//   overdue()  a read's window ended: the answers to the queries written so
//              far for these keys (as written() keys them: "PZRN,<group>,
//              <function>", a formatter) came or were lost, whole or a line.
//              Once a newer query for the key is written, a line read answers
//              it or a later one: a lost answer is never waited for again, or
//              the newer query's answer would be taken for it (and, past a
//              command, not shown). An answer later than its window still
//              counts for its own query until a newer one goes.
//   reset()    a new link session (the agent)
//
// Settings are told apart as the replies carry them: a "$PZRN" parameter by
// group, function and sub id (a query asks for the whole function); an
// own-ship SSD or VSD, and the output selection (SPO), by its formatter;
// the TAG-block settings (CPC, CPS) by theirs, which one query ("$--TBR,
// <id>,S") asks for; an AtoN schedule (CBR, AAR) by station, message id and
// index; an AtoN station's configuration (ACF, ACG, ACE) by station, an ACG
// command setting the station's ACE too; a "$PDBG" setting by its id, which the
// static-data block answers. Other sentences are always current, and so is a line of a setting neither pinned nor
// asked for (a report the device makes unasked). An imported file's lines
// take the same road; an import writes off what is owed and pinned before its
// first line, or a query whose answer was lost would have the file's line
// taken for it; each of its lines then pins what it sets.
//
// Process-wide; each call takes the lock. A sentence of no tracked formatter
// costs a few comparisons and no allocation.

#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class xReplyOrder
{
public:
    static void reset();
    static void written(std::string_view line);
    static bool current(const std::vector<std::string>& fields);
    static bool listed(int debugId);
    static void handed(std::string_view line);
    static void handedEnded();
    static void writeOff();
    static void imported(const std::vector<std::string>& fields);
    static void overdue(const std::vector<std::string>& keys);

private:
    // The setting a sentence's fields name, and the query keys that ask for
    // it (a function's query, or the setting's own); empty when untracked.
    struct Setting
    {
        std::string row;
        std::string function; // "" for a sentence of one row
    };
    static bool settingOf(const std::vector<std::string_view>& fields, char status, Setting& setting);
    // What a command sets: its own setting, and the row a unit reports it under.
    static std::vector<Setting> commandSets(const std::vector<std::string_view>& fields);
    // A setting's count in counts: its row's and its function's. The lock is held.
    static int countOf(const std::unordered_map<std::string, int>& counts, const Setting& setting);
    static int asked(const Setting& setting);   // the lock is held
    static int settled(const Setting& setting); // the lock is held
    static bool take(const Setting& setting);
    // The answers of a function (or of a one-row setting) begun so far, and
    // the rows the latest of them brought: a row it brought already begins
    // the next one. A row lost on the way leaves its count behind no other's.
    struct Answers
    {
        int begun = 0;
        std::unordered_set<std::string> rows;
        bool closed = false; // the latest was given up: a row begins the next
    };

    static inline std::mutex m_Mutex;
    // Queries written, by the key they ask for (a function, a formatter).
    static inline std::unordered_map<std::string, int> m_Asked;
    // Replies that answered a query, by function (or row).
    static inline std::unordered_map<std::string, Answers> m_Answered;
    // Rows a command set, with the number of queries for the row written
    // before that command: answers up to that number are older than it.
    static inline std::unordered_map<std::string, int> m_Pinned;
    // Queries whose read's window ended, by key, until a newer one goes; then
    // their answers are settled, came or not.
    static inline std::unordered_map<std::string, int> m_Overdue;
    static inline std::unordered_map<std::string, int> m_Settled;
    // Commands handed and not written yet, by row.
    static inline std::unordered_map<std::string, int> m_Handed;
    // An import's lines handed to the road and not read yet, by row.
    static inline std::unordered_map<std::string, std::vector<std::vector<std::string>>> m_Imported;
};
