/*
 * Builds the row and passes the accessors on to its two child widgets, which hold all its state:
 * the formatter name lives in the check box's caption and the sentence in the line's text, so
 * there is no second copy to keep in step.
 */
#include "qwGnssSentence.h"

#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqLineEdit.h"

#include <QHBoxLayout>

qwGnssSentence::qwGnssSentence(QWidget* parent) : xqWidget(parent)
{
    m_Check = new xqCheckBox(this);
    m_Line = new xqLineEdit(this);
    m_Line->setReadOnly(true);
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_Check);
    box->addWidget(m_Line, 1);
}

void qwGnssSentence::setFormatter(const QString& formatter)
{
    m_Check->setText(formatter);
}

QString qwGnssSentence::formatter() const
{
    return m_Check->text();
}

bool qwGnssSentence::isChecked() const
{
    return m_Check->isChecked();
}

void qwGnssSentence::setChecked(bool checked)
{
    m_Check->setChecked(checked);
}

void qwGnssSentence::setText(const QString& sentence)
{
    m_Line->setText(sentence.trimmed()); // its fields as composed: the checksum covers them
    m_Line->setCursorPosition(0);
}

QString qwGnssSentence::text() const
{
    return m_Line->text();
}
