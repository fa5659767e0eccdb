/*
 * Keeps a field's name, bit length and value text directly in three controls, with no copy beside
 * them, so a getter returns what its control holds at that moment, user edits included.
 */
#include "qwMsgFieldData.h"

#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqSpinBox.h"

#include <QHBoxLayout>

qwMsgFieldData::qwMsgFieldData(QWidget* parent) : xqWidget(parent)
{
    // A holder only: hidden for good, so it never shows over the page it
    // belongs to, and deleted with that page.
    hide();
    init(this);
    // Must follow init(): the layout takes the controls created there.
    setupDisp(this);
}

void qwMsgFieldData::init(QWidget* w)
{
    m_BitLen = new xqSpinBox(w);
    // The range does the clamping for setBitLen(): 200 ends as 128 and -5 as 0.
    m_BitLen->setRange(0, MaxBitLen);
    m_BitLen->setValue(0);
    m_FieldData = new xqLineEdit(w);
    m_FieldName = new xqLabel(w);
}

void qwMsgFieldData::setupDisp(QWidget* w)
{
    auto* box = new QHBoxLayout;
    box->addWidget(m_FieldName, 0);
    box->addWidget(m_BitLen, 0);
    box->addWidget(m_FieldData, 1);
    // setFieldEnabled() leaves this control alone, so enabling a row does not bring the length
    // into view.
    m_BitLen->hide();
    w->setLayout(box);
}

void qwMsgFieldData::setFieldName(const QString& name)
{
    m_FieldName->setText(name);
}

void qwMsgFieldData::setFieldData(const QString& text)
{
    m_FieldData->setText(text);
}

void qwMsgFieldData::setFieldData(unsigned int value)
{
    m_FieldData->setText(QString::number(value));
}

void qwMsgFieldData::setFieldEnabled(bool enabled)
{
    m_FieldName->setVisible(enabled);
    m_FieldData->setVisible(enabled);
    if (!enabled) {
        m_BitLen->setValue(0);
        m_FieldName->setText(QString());
    }
}

void qwMsgFieldData::setBitLen(int bits)
{
    m_BitLen->setValue(bits);
}

int qwMsgFieldData::getBitLen() const
{
    return m_BitLen->value();
}

QString qwMsgFieldData::getFiledData() const
{
    return m_FieldData->text();
}
