/*
 * Prepares the output options of a log analysis: each derives its file path from the log's path,
 * and request() packs their states and paths with the filter texts for the run.
 */
#include "xGenAnalysisFile.h"

void xGenAnalysisFile::setFileAppendName(const QString& name)
{
    m_AppendName = name;
    m_CheckText = QStringLiteral("Generate %1").arg(name);
}

void xGenAnalysisFile::setSourceFilePath(const QString& path)
{
    // Uses the name and extension held now, so both must be set before this call.
    m_Path = qLogAnalysisRun::outputPath(path, m_AppendName, m_Extension);
}

xGenAnalysisFile::xOptions xGenAnalysisFile::pageOptions()
{
    xOptions options;
    for (int k = 0; k < OptionCount; ++k) {
        options[size_t(k)].setFileAppendName(QLatin1String(xLogAnalyzer::Outputs[k].appendName));
        options[size_t(k)].setFileExtenstion(QLatin1String(xLogAnalyzer::Outputs[k].extension));
    }
    return options;
}

qLogAnalysisRun::xRequest xGenAnalysisFile::request(const QString& logPath, const xOptions& options,
                                                    const std::array<QString, xLogFilter::ListCount>& filterLists)
{
    qLogAnalysisRun::xRequest r;
    r.logPath = logPath;
    // A switched-off option still hands over its path, with its state false.
    for (int k = 0; k < OptionCount; ++k)
        r.outputs[size_t(k)] = {options[size_t(k)].isEnable(), options[size_t(k)].filePath()};
    r.filterLists = filterLists;
    return r;
}
