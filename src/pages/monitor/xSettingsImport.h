#pragma once
// The Diagnostics page's settings import: which file the agent is given and
// where the next import dialog starts.

#include <QString>

class xSettingsImport
{
public:
    // Shown when nothing can be imported; translated in the context "xqLanguist".
    static constexpr const char* NotExistText = QT_TRANSLATE_NOOP("xqLanguist", "File not exist");

    // The folder the first dialog starts in: the working directory.
    static QString initialFolder();
    // The absolute path to hand to the agent, or empty (cancelled dialog,
    // missing file, a folder): then "File not exist" and nothing is sent.
    static QString importPath(const QString& chosen);
};
