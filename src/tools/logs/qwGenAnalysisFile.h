#pragma once
// One row of the "Analysis" group of the "Play Log" page: a check box that
// decides whether the analysis writes one of its outputs, and a read-only
// field showing where. The rules (texts, derived path) are xGenAnalysisFile's;
// the analysis run opens and writes the file itself from the request the
// page builds out of these options.
//
// GUI thread only.

#include "widgets/base/xqWidget.h"
#include "xGenAnalysisFile.h"

class xqCheckBox;
class xqLineEdit;

class qwGenAnalysisFile : public xqWidget
{
    Q_OBJECT
public:
    explicit qwGenAnalysisFile(QWidget* parent = nullptr);

    // The check box reads "Generate <name>"; the shown path stays.
    void setFileAppendName(const QString& name);
    // The shown path stays.
    void setFileExtenstion(const QString& extension) { m_Option.setFileExtenstion(extension); }
    // The shown path becomes the output path derived from the log's path.
    void setSourceFilePath(const QString& path);
    bool isEnable() const { return m_Option.isEnable(); }
    QString filePath() const { return m_Option.filePath(); }
    // The option as the analysis request takes it.
    const xGenAnalysisFile& option() const { return m_Option; }
    // The row layout (check box, path field) on the given widget.
    void setupDisp(QWidget* widget);

    xqCheckBox* checkBox() const { return m_CheckBox; }
    xqLineEdit* pathField() const { return m_PathField; }

private:
    void init();

    xGenAnalysisFile m_Option;
    xqCheckBox* m_CheckBox = nullptr;
    xqLineEdit* m_PathField = nullptr;
};
