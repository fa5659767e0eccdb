#pragma once
// The parts of one multi-sentence message (VDM/VDO, ABM, BBM, MEB and the
// like: the total of sentences in field 1, the sentence's own number in
// field 2, the sequential message identifier in field 3). A receiver takes
// such a message only whole, so a sender checks its lines before any goes:
// one part alone is no message, only a part of one that is lost.

#include <string>
#include <vector>

class xSentenceParts
{
public:
    // Empty when `lines`, in order, are the sentences 1 to N of one message
    // of N sentences with one address (talker and formatter) and one
    // sequential message identifier; otherwise what is wrong, in words for
    // the user (lines counted from 1). A line may carry its checksum and a
    // TAG block; it is read trimmed. No line at all is no message either.
    static std::string wholeMessageProblem(const std::vector<std::string>& lines);
};
