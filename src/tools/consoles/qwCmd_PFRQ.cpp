/*
 * Edits the frequency, bandwidth, mode and IF of two channels and sends them as one command. Any
 * edit runs handelChange(), which copies the controls into m_Model; the sums, the preview and the
 * sent text are then all taken from the model, not from the controls. Presets only set the two
 * frequency boxes, whose change signals do the rest. After a Send, updatePreviousData() makes the
 * values sent the new baseline for telling what has changed.
 */
#include "qwCmd_PFRQ.h"

#include "tools/consoles/qwCmdParts.h"

#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/views/xqGroupBox.h"

#include <QDebug>
#include <QGridLayout>

namespace {

// The range has to be set before the value: a QSpinBox starts with a maximum of 99 and would cut
// any larger start value down to that.
xqSpinBox* frequencySpinBox(QWidget* parent, int32_t value)
{
    auto* box = new xqSpinBox(parent);
    box->setRange(0, xCmd_PFRQ::FrequencyMax);
    box->setSingleStep(xCmd_PFRQ::FrequencyStep);
    box->setValue(value);
    return box;
}

template <size_t N>
xqComboBox* itemList(QWidget* parent, const std::array<xCmd_PFRQ::Item, N>& items)
{
    auto* list = new xqComboBox(parent);
    // The tool tip is tested by its first character, so an item without one needs an empty string,
    // not a null pointer. The row just added is count() - 1, which is 0 for the first item.
    for (const xCmd_PFRQ::Item& item : items) {
        list->addItem_Int(QString::fromLatin1(item.text), item.data);
        if (*item.toolTip)
            list->setItemData(list->count() - 1, QString::fromLatin1(item.toolTip), Qt::ToolTipRole);
    }
    return list;
}

} // namespace

// The baseline is taken while the controls still hold their defaults. The first handelChange()
// then fills the sums and the preview, and as it also passes Send to qwCmdParts::show(), the
// highlight is cleared last so that the page opens without one.
qwCmd_PFRQ::qwCmd_PFRQ(QWidget* parent) : xqWidget(parent)
{
    setObjectName(QStringLiteral("qwCmd_PFRQ"));
    qDebug() << objectName();
    init(); // the controls start at their defaults
    setupDisp();
    setupConnection();
    updatePreviousData();
    handelChange();
    m_Group->setChecked(false);
    m_Send->setHighlight(false);
}

void qwCmd_PFRQ::init()
{
    // A default Input supplies the start frequencies and IF texts, so they have one source. The
    // bandwidth and mode lists simply start on the first row.
    const xCmd_PFRQ::Input start;
    m_Group = qwCmdParts::foldableGroup(QStringLiteral("Frequency"), this);
    m_PresetGroup = new xqGroupBox(this);
    m_PresetGroup->setTitle(QStringLiteral("pre setting"));
    for (size_t c = 0; c < ChannelCount; ++c) {
        m_Frequency[c] = frequencySpinBox(this, start.channels[c].frequency);
        m_Bandwidth[c] = itemList(this, xCmd_PFRQ::Bandwidths);
        m_Mode[c] = itemList(this, xCmd_PFRQ::Modes);
        m_If[c] = new xqLineEdit(this);
        m_If[c]->setAlignment(Qt::AlignRight);
        m_If[c]->setText(start.channels[c].intermediate);
        m_Sum[c] = new xqLabel(this);
    }
    for (size_t i = 0; i < m_PresetButtons.size(); ++i) {
        m_PresetButtons[i] = new xqPushButton(this);
        m_PresetButtons[i]->setText(QString::fromLatin1(xCmd_PFRQ::PresetButtons[i].text));
        m_PresetButtons[i]->setToolTip(QString::fromLatin1(xCmd_PFRQ::PresetButtons[i].toolTip));
    }
    for (size_t i = 0; i < m_SetFreq.size(); ++i) {
        m_PresetBoxes[i][0] = frequencySpinBox(this, xCmd_PFRQ::PresetPairs[i].a);
        m_PresetBoxes[i][1] = frequencySpinBox(this, xCmd_PFRQ::PresetPairs[i].b);
        m_SetFreq[i] = new xqPushButton(this);
        m_SetFreq[i]->setText(QStringLiteral("Set Freq"));
    }
    // One box is asked for and the first taken. Its change handler is handed over here, which is
    // why setupConnection() does not mention m_Pzrn.
    m_Pzrn = qwCmdParts::formBoxes(this, 1, [this] { handelChange(); })[0];
    m_Preview = qwCmdParts::previewLine(this);
    m_Send = qwCmdParts::sendButton(this);
}

void qwCmd_PFRQ::setupDisp()
{
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    const char* captions[] = {"Ch", "Frequency", "BW (KHz)", "Tx/Rx", "IF", "Freq + IF"};
    for (int c = 0; c < 6; ++c)
        grid->addWidget(new xqLabel(QString::fromLatin1(captions[c]), this), 0, c);
    // Row 0 holds the captions, so channel c sits on row c + 1. The letter is chosen for two
    // channels only; a third would also be labelled B.
    for (int c = 0; c < ChannelCount; ++c) {
        const size_t k = size_t(c);
        grid->addWidget(new xqLabel(c == 0 ? QStringLiteral("A") : QStringLiteral("B"), this), c + 1, 0);
        grid->addWidget(m_Frequency[k], c + 1, 1);
        grid->addWidget(m_Bandwidth[k], c + 1, 2);
        grid->addWidget(m_Mode[k], c + 1, 3);
        grid->addWidget(m_If[k], c + 1, 4);
        grid->addWidget(m_Sum[k], c + 1, 5);
    }
    // Spare width goes to the frequency and IF columns alone, one part to two: of 300 spare pixels
    // about 100 go to the frequency and 200 to the IF.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 2);
    auto* form = new QHBoxLayout;
    form->addWidget(m_Pzrn);
    form->addWidget(m_Preview);
    auto* controls = new QVBoxLayout;
    controls->addLayout(grid);
    controls->addLayout(form);
    auto* row = new QHBoxLayout;
    row->addLayout(controls, 1);
    row->addWidget(m_Send);

    setupDisp_PreSetting(m_PresetGroup);
    auto* box = new QVBoxLayout(m_Group);
    box->setContentsMargins(xqStyleSheet::contentMargins(1));
    box->addLayout(row, 1);
    box->addWidget(m_PresetGroup);
    qwCmdParts::holdGroup(this, m_Group, 0);
}

void qwCmd_PFRQ::setupDisp_PreSetting(QWidget* group)
{
    auto* buttons = new QHBoxLayout;
    for (xqPushButton* button : m_PresetButtons)
        buttons->addWidget(button);
    auto* columns = new QHBoxLayout;
    for (size_t i = 0; i < m_SetFreq.size(); ++i) {
        auto* column = new QVBoxLayout;
        column->addWidget(m_PresetBoxes[i][0]);
        column->addWidget(m_PresetBoxes[i][1]);
        column->addWidget(m_SetFreq[i]);
        columns->addLayout(column);
    }
    auto* layout = new QVBoxLayout(group);
    layout->setSpacing(1);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addLayout(buttons);
    layout->addLayout(columns);
}

// Must run after init(), since it connects the finished controls and looks up the spin boxes among
// the page's children, the preset boxes included.
void qwCmd_PFRQ::setupConnection()
{
    for (size_t c = 0; c < ChannelCount; ++c) {
        connect(m_Frequency[c], QOverload<int>::of(&QSpinBox::valueChanged), this, &qwCmd_PFRQ::handelChange);
        connect(m_Bandwidth[c], &QComboBox::currentTextChanged, this, &qwCmd_PFRQ::handelChange);
        connect(m_Mode[c], &QComboBox::currentTextChanged, this, &qwCmd_PFRQ::handelChange);
        connect(m_If[c], &QLineEdit::textChanged, this, &qwCmd_PFRQ::handelChange);
    }
    for (size_t i = 0; i < m_PresetButtons.size(); ++i)
        connect(m_PresetButtons[i], &QPushButton::clicked, this, [this, i] {
            setFrequency(uint(xCmd_PFRQ::PresetButtons[i].a), uint(xCmd_PFRQ::PresetButtons[i].b));
        });
    for (size_t i = 0; i < m_SetFreq.size(); ++i)
        connect(m_SetFreq[i], &QPushButton::clicked, this, [this, i] {
            // A preset box keeping a text it does not take sets nothing: its
            // value is not the one it shows (its reason stands under it).
            if (!m_PresetBoxes[i][0]->refusal().isEmpty() || !m_PresetBoxes[i][1]->refusal().isEmpty())
                return;
            setFrequency(uint(m_PresetBoxes[i][0]->value()), uint(m_PresetBoxes[i][1]->value()));
        });
    // Any box keeping a text it does not take holds Send (the page's sends
    // refuse then): said at Send, before it is clicked.
    for (xqSpinBox* box : findChildren<xqSpinBox*>())
        connect(box, &xqSpinBox::refusalChanged, this, &qwCmd_PFRQ::showPreview);
    connect(m_Send, &QPushButton::clicked, this, &qwCmd_PFRQ::handleSend);
    connect(m_Send, &xqPushButton::hovered, m_Preview, &xqLineEdit::setTheFocus);
}

// The limit is applied while the numbers are still unsigned: 4000000000 becomes FrequencyMax,
// whereas casting it to int first would make it negative. If both boxes change, the page
// recomposes twice, first with the new A and the old B, then with both.
void qwCmd_PFRQ::setFrequency(unsigned int a, unsigned int b)
{
    // Each box's own change recomposes; a value already shown changes nothing.
    m_Frequency[0]->setValue(int(qMin(a, uint(xCmd_PFRQ::FrequencyMax))));
    m_Frequency[1]->setValue(int(qMin(b, uint(xCmd_PFRQ::FrequencyMax))));
}

void qwCmd_PFRQ::setWidgetShow(bool show)
{
    m_Group->setChecked(show);
}

xCmd_PFRQ::Input qwCmd_PFRQ::input() const
{
    xCmd_PFRQ::Input in;
    // The braces fill the channel by position, so this order has to match the order of its
    // members.
    for (size_t c = 0; c < ChannelCount; ++c)
        in.channels[c] = {m_Frequency[c]->value(), m_Bandwidth[c]->getCurrentItemDataValue(),
                          m_Mode[c]->getCurrentItemDataValue(), m_If[c]->text()};
    in.pzrn = m_Pzrn->isChecked();
    return in;
}

// The model is updated first because the sums and the preview read from it.
void qwCmd_PFRQ::handelChange()
{
    m_Model.update(input());
    for (size_t c = 0; c < ChannelCount; ++c)
        m_Sum[c]->setText(QString::number(xCmd_PFRQ::frequencyPlusIf(m_Model.input().channels[c])));
    showPreview();
}

// The normal preview is shown first and a refusal then replaces it, so once no box refuses, the
// next call brings the sentence back. The first refusing box found gives the reason, and the
// preset boxes count too.
void qwCmd_PFRQ::showPreview()
{
    qwCmdParts::show(m_Model, m_Preview, m_Send);
    for (const xqSpinBox* box : findChildren<xqSpinBox*>())
        if (!box->refusal().isEmpty()) {
            qwCmdParts::showRefusal(QStringLiteral("Not sent: %1").arg(box->refusal()), m_Preview, m_Send);
            return;
        }
}

// Model and widgets each keep their own earlier values, so both have to be brought up to date
// together, or one would still report a change after a Send.
void qwCmd_PFRQ::updatePreviousData()
{
    m_Model.updatePreviousData();
    for (size_t c = 0; c < ChannelCount; ++c) {
        m_Frequency[c]->updatePreviousData();
        m_Bandwidth[c]->updatePreviousData();
        m_Mode[c]->updatePreviousData();
    }
    m_Model.clearHighlight();
    m_Send->setHighlight(false);
}

// The command is taken from the model before the baseline moves. The preview is drawn again at the
// end, because updatePreviousData() resets highlights but does not refresh the line or a refusal
// shown in it.
void qwCmd_PFRQ::handleSend()
{
    sendCommand(m_Model.send(), xSendData_NMEA0183);
    updatePreviousData();
    showPreview();
}
