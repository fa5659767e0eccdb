/*
 * Builds the captioned switch and keeps a baseline, m_PreviousData, against which isChanged
 * compares the switch's present state. Program-side setters move state and baseline together,
 * while setEdited moves only the state. The switch's own signal is passed on through
 * handel_stateusChange.
 */
#include "widgets/base/qwLabelSwitchButton.h"

#include "core/xqLanguist.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqStyledWidget.h"
#include "widgets/base/xqSwitchButton.h"

#include <QHBoxLayout>

qwLabelSwitchButton::qwLabelSwitchButton(QWidget* parent) : xqWidget(parent)
{
    xqStyledWidget::joinPageGroup(this);
    // init comes first: the layout and the connection both use the switch it makes.
    init(this);
    setupDisp();
    setupConnection();
}

void qwLabelSwitchButton::init(QWidget* w)
{
    m_Switch = new xqSwitchButton(w);
    m_Switch->setMinimumSize(55, 20);
    m_Switch->setMaximumSize(55, 20);
    m_Switch->updateText();
    m_Label = new xqLabel(w);
    // The baseline is read from the new switch, so the widget starts out unchanged whatever state
    // the switch begins in.
    m_PreviousData = m_Switch->checked();
    m_OnValue = QVariant(1);
    m_OffValue = QVariant(0);
}

void qwLabelSwitchButton::setupDisp()
{
    auto* row = new QHBoxLayout;
    row->setSpacing(5);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_Label);
    // The stretch takes the spare width, keeping the caption at one end and the switch at the
    // other.
    row->addStretch(1);
    row->addWidget(m_Switch);
    setLayout(row);
}

void qwLabelSwitchButton::setupConnection()
{
    connect(m_Switch, &xqSwitchButton::statusChanged, this, &qwLabelSwitchButton::handel_stateusChange,
            Qt::UniqueConnection);
}

void qwLabelSwitchButton::setText(const QString& text)
{
    m_Label->setText(text);
}

QString qwLabelSwitchButton::text() const
{
    return m_Label->text();
}

bool qwLabelSwitchButton::isChecked() const
{
    return m_Switch->checked();
}

void qwLabelSwitchButton::setAndStore(bool checked)
{
    m_Switch->setChecked(checked);
    m_Switch->update();
    // Read back from the switch rather than copied from the argument, so the baseline is the state
    // it really took.
    m_PreviousData = m_Switch->checked();
}

void qwLabelSwitchButton::setChecked(bool checked)
{
    setAndStore(checked);
}

void qwLabelSwitchButton::setEdited(bool checked)
{
    m_Switch->setChecked(checked);
    m_Switch->update();
}

// Compares states, not toggles: off, switched on and then off again counts as unchanged.
bool qwLabelSwitchButton::isChanged() const
{
    return m_Switch->checked() != m_PreviousData;
}

void qwLabelSwitchButton::updatePreviousData()
{
    m_PreviousData = m_Switch->checked();
}

void qwLabelSwitchButton::setUserData(const QVariant& on, const QVariant& off)
{
    m_OnValue = on;
    m_OffValue = off;
}

QVariant qwLabelSwitchButton::getCurrentUserData() const
{
    return m_Switch->checked() ? m_OnValue : m_OffValue;
}

void qwLabelSwitchButton::setCurrentStatusByUserData(int value)
{
    // The on value is tested first, so it wins if both values are equal. With 1 and 0, a value of
    // 5 leaves state and baseline alone.
    if (value == m_OnValue.toInt())
        setAndStore(true);
    else if (value == m_OffValue.toInt())
        setAndStore(false);
}

void qwLabelSwitchButton::updateText()
{
    m_Switch->setTextOn(xqLanguist::tr("On"));
    m_Switch->setTextOff(xqLanguist::tr("Off"));
}

void qwLabelSwitchButton::handel_stateusChange(bool checked)
{
    emit statusChanged(checked);
}
