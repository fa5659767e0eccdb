#pragma once
// One output option of the log analysis without its widgets: the check
// box's text and state, the append name and extension, and the output path
// derived from the log's path. The analysis run (qLogAnalysisRun) opens,
// writes and closes the file itself from the path and state handed over in
// its request.

#include "qLogAnalysisRun.h"

#include <QString>

#include <array>

class xGenAnalysisFile
{
public:
    static constexpr const char* DefaultAppendName = "analysis";
    static constexpr const char* DefaultExtension = "txt";
    // The check box's text until an append name is given.
    static constexpr const char* GenFileText = "Gen file";
    static constexpr int OptionCount = xLogAnalyzer::OutputCount;
    using xOptions = std::array<xGenAnalysisFile, OptionCount>;

    // The check box's text: "Generate %1" with the append name once one was given.
    QString checkText() const { return m_CheckText; }
    // Keeps the name and sets the check box's text; the path stays as it is.
    void setFileAppendName(const QString& name);
    // Keeps the extension (without dot); the path stays as it is.
    void setFileExtenstion(const QString& extension) { m_Extension = extension; }
    QString appendName() const { return m_AppendName; }
    QString extension() const { return m_Extension; }
    // The path field: qLogAnalysisRun::outputPath of the log's path.
    void setSourceFilePath(const QString& path);
    // The path field's text; empty until a log was opened.
    QString filePath() const { return m_Path; }
    // The check box.
    void setEnable(bool on) { m_Enabled = on; }
    bool isEnable() const { return m_Enabled; }

    // The page's five options, in order: "Analysis" csv, "KML" kml,
    // "ShipLocation" kml, "LogInfo" txt, "Filter" txt.
    static xOptions pageOptions();
    // The analysis request of the "Analysis file" button: the log, the
    // options' states and paths, the six filter editors' texts in their order.
    static qLogAnalysisRun::xRequest request(const QString& logPath, const xOptions& options,
                                             const std::array<QString, xLogFilter::ListCount>& filterLists);

private:
    QString m_CheckText = QLatin1String(GenFileText);
    QString m_AppendName = QLatin1String(DefaultAppendName);
    QString m_Extension = QLatin1String(DefaultExtension);
    QString m_Path;
    bool m_Enabled = false;
};
