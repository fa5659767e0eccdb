/*
 * Shows one check box in a scrolling page and passes its state on to the program's message output.
 * The constructor nests the box in a titled group, the group in a content widget and that in the
 * scroll area.
 */
#include "app/qwAppAgent.h"

#include "core/myMessageOutput.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqScrollArea.h"

#include <QDebug>
#include <QVBoxLayout>

qwAppAgent::qwAppAgent(QWidget* parent) : xqWidget(parent)
{
    setObjectName(QStringLiteral("qwAppAgent"));
    qDebug().noquote() << objectName();

    m_Group = new xqGroupBox(this);
    m_Group->setTitle(QStringLiteral("Debug"));
    m_DebugBox = new xqCheckBox(this);
    m_DebugBox->setText(QStringLiteral("qDebug"));
    // Set before the signal is connected at the end of the constructor, so building the page never
    // reaches handle_Change and leaves the message output as it was.
    m_DebugBox->setChecked(false);

    auto* groupLayout = new QVBoxLayout(m_Group);
    groupLayout->addWidget(m_DebugBox);
    groupLayout->addStretch(1);

    auto* content = new xqWidget(this);
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addWidget(m_Group);
    contentLayout->addStretch(1);

    auto* scroll = new xqScrollArea(this);
    scroll->setWidget(content);
    // Lets the content follow the width of the scroll area instead of staying at its own size
    // hint.
    scroll->setWidgetResizable(true);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(scroll, 1);

    connect(m_DebugBox, &xqCheckBox::checkStateChanged, this, &qwAppAgent::handle_Change);
}

void qwAppAgent::handle_Change()
{
    myMessageOutput_setMsgEnabled(0, m_DebugBox->isChecked());
}

