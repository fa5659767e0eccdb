#pragma once
// The last look at a line before it goes on the link. A device drops a
// sentence whose checksum does not match, or that holds a byte it does not
// take, without a word; the session engine refuses such an item instead, with
// the reason, so that the user learns of it.
//
// Each line of an item is judged on its own, as what it is, whatever line
// came first. A line of a line item (not a raw block) is refused when
// - it holds a byte outside printable ASCII (0x20-0x7E), apart from its line
//   end (LF, or CR LF);
// - a sentence of it ("$", "!", or a TAG block "\...\" before one) carries a
//   checksum "*hh" that does not match its content, or a "*" not followed by
//   two hexadecimal digits and the line end. A sentence without "*" is left
//   to the device;
// - anything (a blank too) stands between a TAG block and the "$" or "!"
//   after it: the device reads the sentence from there, and what stands
//   before it is lost;
// - a sentence of it is longer than IEC 61162-1's 82 characters, counted from
//   its "$" or "!" (a TAG block before it has its own limit) with CR LF;
// - it holds the text that stands for a masked secret (xSecretFields::Mask):
//   a copy of a shown or stored line, not the real one.
// A module command for the Wi-Fi module (a line that starts with "AT", in any
// letter case; a CR alone ends it too) is held to the last rule and holds no
// control character (a NUL, a tab, DEL): the module's protocol takes other
// bytes (an SSID in UTF-8). What follows it in
// the item is judged line by line all the same. A raw line (a replayed log's
// line as the file holds it) is held to every rule but the first. A raw
// block (firmware, bootloader bytes) is not looked at: the exemption is the
// item's kind, never its content.
//
// Pure and linear over the bytes, no allocation for a good line; any thread.

#include <QString>

#include <string_view>

struct xTxItem;

class xqWireGuard
{
public:
    // A sentence's characters from "$" or "!" without its line end.
    static constexpr size_t MaxSentenceChars = 80;

    // Why the item must not go out; empty when it may.
    static QString problem(const xTxItem& item);

    // A typed line as the device reads it: without the blanks, tabs and line
    // end around it. Any other character at its ends (a no-break space)
    // stays, for problem() to refuse with its reason.
    static QString trimmed(const QString& line);
    // Why a typed line cannot go as the one line it is shown as: a line
    // break inside it (past its trimmed ends) would part it into lines the
    // device reads apart. Empty when there is none. Every editor that refuses
    // such a line gives this reason, so one line is refused in one way.
    static QString lineBreakProblem(const QString& line);
    // Where a line's sentence starts: past the TAG blocks ("\\...\\")
    // before it.
    static int sentenceStart(const QString& line);
    // A written line from where the device reads its sentence: past the
    // blanks and the TAG blocks before it.
    static std::string_view sentenceOf(std::string_view line);
};
