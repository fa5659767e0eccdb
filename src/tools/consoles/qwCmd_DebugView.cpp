/*
 * Builds a debug view sentence from a set of check boxes, one per bit, and sends it. Any toggle
 * leads to handelChange, which reads all boxes into an Input, updates the model and shows the
 * preview. Send transmits the model's sentence and then stores the current state as the baseline
 * for later changes.
 */
#include "qwCmd_DebugView.h"

#include "tools/consoles/qwCmdParts.h"

#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/xqGroupBox.h"

#include <QBoxLayout>
#include <QDebug>

qwCmd_DebugView::qwCmd_DebugView(QWidget* parent) : xqWidget(parent)
{
    qDebug() << "qwCmd_DebugView";
    init();
    setupDisp();
    setupConnection();
    handelChange();
    // Follows handelChange, which has just set the button's highlight from the model.
    m_Send->setHighlight(false);
}

void qwCmd_DebugView::init()
{
    m_Group = qwCmdParts::foldableGroup(QStringLiteral("Debug View"), this);
    m_Pzrn = qwCmdParts::formBoxes(this, 1, [this] { handelChange(); })[0];
    m_Preview = qwCmdParts::previewLine(this);
    m_Preview->setFont_Monofont();
    m_Send = qwCmdParts::sendButton(this);
    // Every bit gets a box, though only those in ShownBits are laid out. The others have to be
    // hidden: as children outside any layout they would otherwise appear in the widget's top left
    // corner.
    for (int bit = 0; bit < xCmd_DebugView::BitCount; ++bit) {
        m_Bits[size_t(bit)] = new xqCheckBox(this);
        m_Bits[size_t(bit)]->setText(QString::fromLatin1(xCmd_DebugView::CheckBoxText[size_t(bit)]));
        m_Bits[size_t(bit)]->hide(); // the shown ones go into the layout below
    }
}

void qwCmd_DebugView::setupDisp()
{
    auto* bits = new QHBoxLayout;
    for (int bit : xCmd_DebugView::ShownBits) {
        bits->addWidget(m_Bits[size_t(bit)], 0, Qt::AlignLeft);
        // Undoes the explicit hide from init; adding a hidden widget to a layout does not make it
        // visible.
        m_Bits[size_t(bit)]->show();
    }
    auto* form = new QHBoxLayout;
    form->addWidget(m_Pzrn);
    form->addWidget(m_Preview);
    auto* controls = new QVBoxLayout;
    controls->addLayout(bits);
    controls->addLayout(form);
    m_Group->setLayout(qwCmdParts::beside(controls, m_Send));
    qwCmdParts::holdGroup(this, m_Group, 0);
}

void qwCmd_DebugView::setupConnection()
{
    connect(m_Send, &QPushButton::clicked, this, &qwCmd_DebugView::handleSend);
    connect(m_Send, &xqPushButton::hovered, m_Preview, &xqLineEdit::setTheFocus);
    // Hidden boxes are connected too, so checking one from code also updates the preview. The form
    // box is absent because formBoxes has connected it.
    for (xqCheckBox* box : m_Bits)
        connect(box, &QCheckBox::toggled, this, &qwCmd_DebugView::handelChange);
}

xCmd_DebugView::Input qwCmd_DebugView::input() const
{
    xCmd_DebugView::Input in;
    // Reads the hidden boxes as well: a bit without a visible box still goes into the input with
    // its box's state.
    for (size_t bit = 0; bit < m_Bits.size(); ++bit)
        in.bits[bit] = m_Bits[bit]->isChecked();
    in.pzrn = m_Pzrn->isChecked();
    return in;
}

void qwCmd_DebugView::handelChange()
{
    m_Model.update(input());
    qwCmdParts::show(m_Model, m_Preview, m_Send);
}

void qwCmd_DebugView::updatePreviousData()
{
    // Model and bit boxes move to the new baseline together; the form box is not among those
    // stored here.
    m_Model.updatePreviousData();
    for (xqCheckBox* box : m_Bits)
        box->updatePreviousData();
}

void qwCmd_DebugView::handleSend()
{
    // Sent before updatePreviousData, so the sentence is made while the model still has the
    // earlier baseline.
    sendCommand(m_Model.send(), xSendData_NMEA0183);
    updatePreviousData();
    // The button's own click took the highlight; it stays until the next change.
    qwCmdParts::show(m_Model, m_Preview, m_Send);
}
