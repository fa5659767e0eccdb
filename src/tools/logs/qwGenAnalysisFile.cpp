/*
 * Keeps one output's check box and path field in step with m_Option: a tick goes into the option,
 * and the label and path shown are read back from it.
 */
#include "qwGenAnalysisFile.h"

#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqLineEdit.h"

#include <QHBoxLayout>

qwGenAnalysisFile::qwGenAnalysisFile(QWidget* parent) : xqWidget(parent)
{
    // init() comes first: setupDisp() lays out the two widgets it makes, which are null until
    // then.
    init();
    setupDisp(this);
}

void qwGenAnalysisFile::init()
{
    m_CheckBox = new xqCheckBox(this);
    m_CheckBox->setText(m_Option.checkText());
    m_CheckBox->setChecked(false);
    m_PathField = new xqLineEdit(this);
    m_PathField->setReadOnly(true);
    connect(m_CheckBox, &QCheckBox::toggled, this, [this](bool on) { m_Option.setEnable(on); });
}

void qwGenAnalysisFile::setupDisp(QWidget* widget)
{
    auto* row = new QHBoxLayout(widget);
    row->addWidget(m_CheckBox, 0);
    row->addWidget(m_PathField, 1);
}

void qwGenAnalysisFile::setFileAppendName(const QString& name)
{
    m_Option.setFileAppendName(name);
    m_CheckBox->setText(m_Option.checkText());
}

void qwGenAnalysisFile::setSourceFilePath(const QString& path)
{
    m_Option.setSourceFilePath(path);
    m_PathField->setText(m_Option.filePath());
}
