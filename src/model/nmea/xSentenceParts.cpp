#include "xSentenceParts.h"

#include "xNmea0183_ex.h"

#include <string_view>

namespace {
// The two views point into the caller's line, not into a copy, so a Part is usable only while that
// line lives unchanged.
struct Part
{
    int64_t total = 0;
    int64_t number = 0;
    std::string_view address; // start character, talker and formatter
    std::string_view sequence;
};

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// Fields 1 to 3 of the sentence, or false when it names no part of a message.
bool partOf(std::string_view line, Part& part)
{
    line = trimmed(line);
    if (!line.empty() && line.front() == '\\') { // a TAG block before the sentence
        // The search starts at 1 to pass the opening backslash; a block that is never closed makes
        // the line unreadable.
        const size_t end = line.find('\\', 1);
        if (end == std::string_view::npos)
            return false;
        line.remove_prefix(end + 1);
    }
    // Cut only after the TAG block is gone: the block may hold a '*' of its own, and cutting there
    // would lose the sentence. Without a '*' the whole line stays.
    line = line.substr(0, line.find('*'));
    // "!AIVDM,2,1,3,A" gives "!AIVDM", "2", "1" and "3". Fields the line lacks stay empty: an
    // empty total or number fails below, an empty sequence is accepted.
    std::string_view fields[4];
    for (std::string_view& field : fields) {
        const size_t comma = line.find(',');
        field = line.substr(0, comma);
        line = comma == std::string_view::npos ? std::string_view() : line.substr(comma + 1);
    }
    part.address = fields[0];
    part.sequence = fields[3];
    return xNmea0183_ex::parseInt64(fields[1], part.total) && xNmea0183_ex::parseInt64(fields[2], part.number)
           && part.total >= 1 && part.number >= 1;
}
} // namespace

std::string xSentenceParts::wholeMessageProblem(const std::vector<std::string>& lines)
{
    if (lines.empty())
        return "there is no sentence to send";
    Part first;
    const int64_t count = int64_t(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string line = std::to_string(i + 1);
        Part part;
        if (!partOf(lines[i], part))
            return "line " + line + " does not say which sentence of its message it is";
        if (i == 0)
            first = part;
        // With the next test this forces every total to equal the line count, so totals need no
        // comparison between lines.
        if (part.total > count)
            return "sentence " + std::to_string(part.number) + " of " + std::to_string(part.total)
                   + " would go without the rest of its message: a message goes whole or not at all";
        if (part.total < count)
            return "line " + line + " says its message has " + std::to_string(part.total) + " sentence"
                   + (part.total == 1 ? "" : "s") + ", and " + std::to_string(count)
                   + " lines are here: a message goes whole or not at all";
        if (part.number != int64_t(i) + 1)
            return "line " + line + " is sentence " + std::to_string(part.number) + " of "
                   + std::to_string(part.total) + ": a message goes whole, its sentences in order";
        // A receiver puts a message together from sentences of one kind and
        // talker: another address begins another message.
        if (part.address != first.address)
            return "line " + line + " is a " + std::string(part.address) + " sentence, line 1 a "
                   + std::string(first.address) + ": the sentences of one message share their address";
        if (part.sequence != first.sequence)
            return "line " + line + " carries the sequential message identifier \"" + std::string(part.sequence)
                   + "\", line 1 \"" + std::string(first.sequence) + "\": the sentences of one message share it";
    }
    return std::string();
}
