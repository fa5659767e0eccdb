#pragma once
// The export of a text log to a text file, without its dialogs: the proposed
// file name and the bytes written to the chosen file (an empty line, the
// "Export record " line with the time stamp, an empty line, then the log).
// The save dialog asks before it offers an existing file, so the export
// replaces that file: one export, one block, one replay on import.
//
// The proposed name carries the connected device's unique identifier from
// its VER reply; the identifier is the device's own text, so anything that
// would make the name a path or an invalid file name is replaced: path
// separators, "..", control characters and the characters Windows reserves.
// "000000000" (no device identified) counts as no identifier.
//
// The clock that stamps names and headers is a seam.

#include "pages/traffic/xLogFileWriter.h"

#include <QDateTime>
#include <QString>

#include <string>

class xTextLogExport
{
public:
    // Texts of the dialogs; translated in the context "xqLanguist".
    static constexpr const char* DialogCaption = QT_TRANSLATE_NOOP("xqLanguist", "Select a file to export");
    static constexpr const char* DialogFilter = "Text Files(*.txt)";
    static constexpr const char* CompleteText = QT_TRANSLATE_NOOP("xqLanguist", "Export complete");
    // The save button's tag.
    static constexpr const char* LogTag = "Log";

    // Without a clock the local time is used.
    explicit xTextLogExport(xLogFileWriter::Clock clock = {});

    // "<tag>_<identifier>_<time stamp>.txt" with the identifier of the VER store.
    QString defaultName(const QString& tag) const;
    static QString defaultName(const QString& tag, const std::string& identifier, const QDateTime& now);
    // The identifier as it may stand in a file name: empty for none or
    // "000000000", each unsafe character (and each dot of "..") as "_".
    static QString identifierPart(const std::string& identifier);
    // "\r\nExport record <stamp>\r\n\r\n".
    static QByteArray header(const QString& stamp);

    // Writes the header (stamped now) and the text's bytes (xqByteText) as
    // the file's whole content (xLogFileWriter::replaceFile). OpenFailed for an empty
    // path (a cancelled dialog) or a file that cannot be opened, WriteFailed
    // when not every byte reached the file; only Ok may be reported as
    // "Export complete".
    xLogFileWriter::Result write(const QString& path, const QString& text) const;

private:
    xLogFileWriter::Clock m_Clock;
};
