#pragma once
// What every sentence builder of the service consoles shares: the sentence
// forms that the form boxes choose, the preview line of a composed sentence,
// and how a typed number is read.

#include <QString>

#include <array>
#include <string>

// One item of a builder's list: the text shown and its integer item data.
struct xCmdItem
{
    const char* text;
    int data;
};

class xCmdSentence
{
public:
    // "$P" directly followed by the command word (the older bare form), or the
    // parameter-protocol forms "$PZRN,C,", "$PZRN,C,AIS," and "$PZRN,C,DSC,".
    enum class Form { Bare, PZRN, AIS, DSC };
    // The form boxes in their order on screen: PZRN, AIS, DSC.
    using FormBoxes = std::array<bool, 3>;
    static constexpr std::array<const char*, 3> FormBoxText = {"PZRN", "AIS", "DSC"};
    static constexpr std::array<const char*, 3> FormBoxToolTip = {"$PZRN,C", "$PZRN,C,AIS", "$PZRN,C,DSC"};

    static QString prefix(Form form);
    // The form of the first checked box in the order PZRN, AIS, DSC.
    static Form formOf(const FormBoxes& boxes);
    // The boxes after box `index` changed to `checked`: checking a box unchecks
    // the other two, so at most one is ever checked.
    static FormBoxes afterToggle(FormBoxes boxes, int index, bool checked);

    // A line typed whole (it may carry a checksum of its own) as a preview
    // shows it and Send transmits it: the text up to its first '*', trimmed
    // at its ends with its fields as typed, then '*' and the two checksum
    // digits of exactly that line. TAG blocks before the sentence stay as
    // typed, a blank after them too, and its first '*' after them counts.
    // A text of blanks gives an empty line, which sends nothing.
    static QString preview(const QString& text);
    // What a line typed whole holds after its sentence's '*' and the two
    // characters of a checksum, trimmed: preview() leaves it out.
    static QString afterChecksum(const QString& text);
    // The same for a sentence composed in UTF-8 by the model (its checksum and
    // line end are replaced).
    static QString preview(const std::string& sentence);
    // A builder's sentence from its fields: the text exactly as composed
    // (blanks at a field's end included, a typed '*' kept for refusal() to
    // refuse), then '*' and the checksum of all of it.
    static QString composed(const QString& text);

    // Why a line cannot go to the device as composed, empty when it can: a
    // sentence carries printable ASCII only (IEC 61162-1), so a character
    // outside it (a letter with an accent, a tab) is refused, not converted;
    // a '*' other than the checksum's would end it early, and is refused; a
    // sentence longer than IEC 61162-1's 82 characters is dropped by a device,
    // and is refused.
    static QString refusal(const QString& line);

    // A typed decimal number; 0 when the text is none or does not fit in 32 bits.
    static int readInt(const QString& text);
};
