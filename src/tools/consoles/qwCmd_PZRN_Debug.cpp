/*
 * Composes a configuration sentence from five typed fields on every edit and decides anew whether
 * each button may send. Config sends the preview's text, while Query composes its own sentence
 * from the formatter and function id alone. Both refusals put the formatter's own rule ahead of
 * the check on the composed sentence. The preview must therefore be updated before configRefusal
 * is asked, as handleChange does.
 */
#include "qwCmd_PZRN_Debug.h"

#include "tools/consoles/qwCmdParts.h"
#include "tools/consoles/xCmd_PZRN_Debug.h"

#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/xqGroupBox.h"

#include <QDebug>
#include <QGridLayout>

int qwCmd_PZRN_Debug::m_InstanceId = 1;

qwCmd_PZRN_Debug::qwCmd_PZRN_Debug(QWidget* parent) : xqWidget(parent)
{
    // The counter is shared by all builders and never goes down, so the number of a destroyed
    // builder is not used again.
    setObjectName(QStringLiteral("qwCmd_PZRN_Debug_%1").arg(m_InstanceId++));
    qDebug() << objectName();
    init();
    setupDisp();
    setupConnection();
    m_Group->setChecked(false); // folded; nothing is composed before the first edit
    // Only Config is held here; Query is first judged in handleChange.
    qwCmdParts::holdUntilComposed(m_Config);
}

void qwCmd_PZRN_Debug::init()
{
    m_Group = qwCmdParts::foldableGroup(QStringLiteral("PZRN Parameter"), this);
    // No length limit cuts the formatter: a fifth key is kept and refused by
    // the field's rule, in sight, never dropped unseen.
    m_Formatter = new xqLineEdit(this);
    m_Formatter->setRule([](const QString& text) {
        // A text of exactly FormatterMaxLength characters passes; an empty result means the text
        // is accepted.
        return text.size() > xCmd_PZRN_Debug::FormatterMaxLength
                   ? xqLineEdit::lengthRefusal(text.size(), xCmd_PZRN_Debug::FormatterMaxLength)
                   : QString();
    });
    m_FunctionId = new xqLineEdit(this);
    m_SubId = new xqLineEdit(this);
    m_Value = new xqLineEdit(this);
    m_Text = new xqLineEdit(this);
    m_Preview = qwCmdParts::previewLine(this);
    m_Query = new xqPushButton(this);
    m_Query->setText(QStringLiteral("Query"));
    m_Config = new xqPushButton(this);
    m_Config->setText(QStringLiteral("Config"));
    m_Config->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_Notice = new xqLabel(this);
    m_Notice->setObjectName(QStringLiteral("notice"));
    m_Notice->setWordWrap(true);
    m_Notice->hide();
}

void qwCmd_PZRN_Debug::setupDisp()
{
    // Adding the widgets to the group's grid makes them children of the group, although they were
    // created with this builder as parent.
    auto* grid = new QGridLayout(m_Group);
    const char* captions[] = {"Formatter", "Function ID", "Sub ID", "Value", "Text"};
    xqLineEdit* fields[] = {m_Formatter, m_FunctionId, m_SubId, m_Value, m_Text};
    // Captions and fields are paired by position, so both arrays must keep the same order and
    // length as the loop bound.
    for (int c = 0; c < 5; ++c) {
        auto* caption = new xqLabel(QString::fromLatin1(captions[c]), this);
        fields[c]->setNameLabel(caption);
        grid->addWidget(caption, 0, c);
        grid->addWidget(fields[c], 1, c);
    }
    grid->addWidget(m_Query, 0, 5);
    // Spans two rows, beside both the fields and the preview.
    grid->addWidget(m_Config, 1, 5, 2, 1);
    grid->addWidget(m_Preview, 2, 0, 1, 5);
    grid->addWidget(m_Notice, 3, 0, 1, 6);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(xqStyleSheet::contentMargins(1));
    layout->addWidget(m_Group);
}

void qwCmd_PZRN_Debug::setupConnection()
{
    for (xqLineEdit* field : {m_Formatter, m_FunctionId, m_SubId, m_Value, m_Text})
        connect(field, &QLineEdit::textChanged, this, &qwCmd_PZRN_Debug::handleChange);
    connect(m_Config, &QPushButton::clicked, this, &qwCmd_PZRN_Debug::handle_SendCommand);
    connect(m_Query, &QPushButton::clicked, this, &qwCmd_PZRN_Debug::Handle_SendQuery);
}

QString qwCmd_PZRN_Debug::formatterRefusal() const
{
    const QString why = m_Formatter->namedRefusal();
    return why.isEmpty() ? QString() : QStringLiteral("Not sent: ") + why;
}

// Judges the sentence in the preview, not the fields, so it is only as current as the last
// handleChange.
QString qwCmd_PZRN_Debug::configRefusal() const
{
    const QString formatter = formatterRefusal();
    return formatter.isEmpty() ? xCmdSentence::refusal(m_Preview->text()) : formatter;
}

// Needs no preview: the query is composed from the fields at each call.
QString qwCmd_PZRN_Debug::queryRefusal() const
{
    const QString formatter = formatterRefusal();
    return formatter.isEmpty()
               ? xCmdSentence::refusal(xCmd_PZRN_Debug::composeQuery(m_Formatter->text(), m_FunctionId->text()))
               : formatter;
}

void qwCmd_PZRN_Debug::handleChange()
{
    m_Preview->setText(xCmd_PZRN_Debug::composeConfig(
        {m_Formatter->text(), m_FunctionId->text(), m_SubId->text(), m_Value->text(), m_Text->text()}));
    const QString config = configRefusal();
    qwCmdParts::showRefusal(config, m_Preview, m_Config);
    const QString query = queryRefusal();
    m_Query->setEnabled(query.isEmpty());
    m_Query->setToolTip(query);
    // One notice serves both buttons, and Config's reason comes first. A refusal caused by the
    // value field alone stops Config but leaves Query enabled, because the query does not contain
    // that field.
    const QString shown = config.isEmpty() ? query : config;
    m_Notice->setText(shown);
    m_Notice->setVisible(!shown.isEmpty());
}

void qwCmd_PZRN_Debug::handle_SendCommand()
{
    // Asked again because the slot is public and can run without a click on the enabled button.
    if (configRefusal().isEmpty())
        sendCommand(m_Preview->text(), xSendData_NMEA0183);
}

void qwCmd_PZRN_Debug::Handle_SendQuery()
{
    // The same composition that queryRefusal has just checked is what goes out.
    if (queryRefusal().isEmpty())
        sendCommand(xCmd_PZRN_Debug::composeQuery(m_Formatter->text(), m_FunctionId->text()), xSendData_NMEA0183);
}
