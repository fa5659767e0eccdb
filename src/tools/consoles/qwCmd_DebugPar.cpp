/*
 * Two builders that turn form input into a sentence and send it. In both, an edit leads to
 * handelChange, which gathers the fields into an Input, updates the model and shows its preview,
 * highlight and refusal. Send passes the model's sentence to sendCommand and then makes the
 * current input the new baseline for telling changes. The constructors create the widgets first,
 * then lay them out, connect them and show a first preview.
 */
#include "qwCmd_DebugPar.h"

#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/views/xqGroupBox.h"

#include <QDebug>
#include <QGridLayout>

// --- debug parameter ------------------------------------------------------------

qwCmd_PDBG::qwCmd_PDBG(QWidget* parent) : xqWidget(parent)
{
    qDebug() << "qwCmd_PDBG";
    init();
    setupDisp();
    setupConnection();
    handelChange();
    // Has to follow handelChange, which copies the model's highlight onto the button; the builder
    // thus starts without one.
    m_Send->setHighlight(false);
}

void qwCmd_PDBG::init()
{
    m_Group = qwCmdParts::foldableGroup(QStringLiteral("Debug Parameter"), this);
    for (int i = 0; i < xCmd_PDBG::PairCount; ++i) {
        m_Ids[size_t(i)] = new xqLineEdit(this);
        m_Values[size_t(i)] = new xqLineEdit(this);
    }
    // The callback reads every field of the form, so it may run only once init has made them all;
    // no box is toggled before that.
    m_Forms = qwCmdParts::formBoxes(this, 3, [this] { handelChange(); });
    m_Preview = qwCmdParts::previewLine(this);
    m_Send = qwCmdParts::sendButton(this);
}

void qwCmd_PDBG::setupDisp()
{
    auto* grid = new QGridLayout;
    grid->addWidget(new xqLabel(QStringLiteral("Debug Id"), this), 0, 1);
    grid->addWidget(new xqLabel(QStringLiteral("Debug Value"), this), 0, 2);
    for (int i = 0; i < xCmd_PDBG::PairCount; ++i) {
        // Grid row 0 holds the headings, so pair i sits in row i + 1: "Debug Par 0" is in row 1.
        grid->addWidget(new xqLabel(QStringLiteral("Debug Par %1").arg(i), this), i + 1, 0);
        grid->addWidget(m_Ids[size_t(i)], i + 1, 1);
        grid->addWidget(m_Values[size_t(i)], i + 1, 2);
    }
    auto* form = new QHBoxLayout;
    for (xqCheckBox* box : m_Forms)
        form->addWidget(box);
    form->addWidget(m_Preview);
    // The row below the last pair, across all three columns: with four pairs that is row 5.
    grid->addLayout(form, xCmd_PDBG::PairCount + 1, 0, 1, 3);
    m_Group->setLayout(qwCmdParts::beside(grid, m_Send));
    qwCmdParts::holdGroup(this, m_Group, 1);
}

void qwCmd_PDBG::setupConnection()
{
    for (int i = 0; i < xCmd_PDBG::PairCount; ++i) {
        // textChanged also fires when code sets the text, so the preview follows such changes as
        // well as typing.
        connect(m_Ids[size_t(i)], &QLineEdit::textChanged, this, &qwCmd_PDBG::handelChange);
        connect(m_Values[size_t(i)], &QLineEdit::textChanged, this, &qwCmd_PDBG::handelChange);
    }
    connect(m_Send, &QPushButton::clicked, this, &qwCmd_PDBG::handleSend);
    connect(m_Send, &xqPushButton::hovered, m_Preview, &xqLineEdit::setTheFocus);
}

xCmd_PDBG::Input qwCmd_PDBG::input() const
{
    xCmd_PDBG::Input in;
    for (size_t i = 0; i < m_Ids.size(); ++i) {
        in.ids[i] = m_Ids[i]->text();
        in.values[i] = m_Values[i]->text();
    }
    // The form boxes need no connection in setupConnection: formBoxes already calls handelChange
    // for them, after settling which one is checked.
    in.forms = qwCmdParts::formsOf(m_Forms);
    return in;
}

void qwCmd_PDBG::handelChange()
{
    // The model is updated before it is shown, since show only reads what update worked out.
    m_Model.update(input());
    qwCmdParts::show(m_Model, m_Preview, m_Send);
}

void qwCmd_PDBG::updatePreviousData()
{
    // Model and fields each keep a previous value, so they are stored together; otherwise the
    // model could report no change while a field still compares with its older value.
    m_Model.updatePreviousData();
    for (size_t i = 0; i < m_Ids.size(); ++i) {
        m_Ids[i]->updatePreviousData();
        m_Values[i]->updatePreviousData();
    }
}

void qwCmd_PDBG::handleSend()
{
    // The sentence is taken before the baseline moves. A refused input does not get here by a
    // click, because show has disabled the button.
    sendCommand(m_Model.send(), xSendData_NMEA0183);
    updatePreviousData();
    // The button's own click took the highlight; it stays until the next edit.
    qwCmdParts::show(m_Model, m_Preview, m_Send);
}

// --- text parameter -------------------------------------------------------------

qwCmd_PTPS::qwCmd_PTPS(QWidget* parent) : xqWidget(parent)
{
    qDebug() << "qwCmd_PTPS";
    init();
    setupDisp();
    setupConnection();
    handelChange();
    m_Group->setChecked(false);
    // After handelChange for the same reason as in the builder above.
    m_Send->setHighlight(false);
}

void qwCmd_PTPS::init()
{
    m_Group = qwCmdParts::foldableGroup(QStringLiteral("Text"), this);
    m_TextId = new xqSpinBox(this);
    m_TextId->setRange(0, xCmd_PTPS::TextIdMax);
    // Set before setupConnection, so this does not call handelChange while the other widgets are
    // still missing.
    m_TextId->setValue(0);
    m_Text = new xqLineEdit(this);
    // With a count of 1 only the first of the three slots holds a box, so that one is taken and
    // the rest dropped.
    m_Pzrn = qwCmdParts::formBoxes(this, 1, [this] { handelChange(); })[0];
    m_Preview = qwCmdParts::previewLine(this);
    m_Send = qwCmdParts::sendButton(this);
}

void qwCmd_PTPS::setupDisp()
{
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new xqLabel(QStringLiteral("Text ID"), this), 0, 0);
    grid->addWidget(m_TextId, 0, 1);
    grid->addWidget(new xqLabel(QStringLiteral("Text Value"), this), 0, 2);
    grid->addWidget(m_Text, 0, 3);
    auto* form = new QHBoxLayout;
    form->addWidget(m_Pzrn);
    form->addWidget(m_Preview);
    // The second row, across the four columns that the two labels and their fields take up above
    // it.
    grid->addLayout(form, 1, 0, 1, 4);
    m_Group->setLayout(qwCmdParts::beside(grid, m_Send));
    qwCmdParts::holdGroup(this, m_Group, 0);
}

void qwCmd_PTPS::setupConnection()
{
    // QSpinBox::valueChanged is overloaded in Qt 5, so the int version has to be picked
    // explicitly.
    connect(m_TextId, QOverload<int>::of(&QSpinBox::valueChanged), this, &qwCmd_PTPS::handelChange);
    connect(m_Text, &QLineEdit::textChanged, this, &qwCmd_PTPS::handelChange);
    connect(m_Send, &QPushButton::clicked, this, &qwCmd_PTPS::handleSend);
    connect(m_Send, &xqPushButton::hovered, m_Preview, &xqLineEdit::setTheFocus);
}

xCmd_PTPS::Input qwCmd_PTPS::input() const
{
    // Filled by position: id, text and form have to stay in the order the Input struct declares
    // them.
    return {m_TextId->value(), m_Text->text(), m_Pzrn->isChecked()};
}

void qwCmd_PTPS::handelChange()
{
    m_Model.update(input());
    qwCmdParts::show(m_Model, m_Preview, m_Send);
}

void qwCmd_PTPS::updatePreviousData()
{
    m_Model.updatePreviousData();
    m_TextId->updatePreviousData();
    m_Text->updatePreviousData();
}

void qwCmd_PTPS::handleSend()
{
    sendCommand(m_Model.send(), xSendData_NMEA0183);
    updatePreviousData();
    // Shown again so that preview and highlight reflect the model after the new baseline was
    // stored.
    qwCmdParts::show(m_Model, m_Preview, m_Send);
}
