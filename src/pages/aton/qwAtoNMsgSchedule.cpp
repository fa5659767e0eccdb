/*
 * Shows one schedule row as a line of controls and carries the user's edits back to it. The state
 * lives in the xAtoNScheduleRow: an edit goes to the row first, then mirror() copies the row's
 * view back into the controls with their signals blocked, so a refresh does not return as an edit.
 * Replies from the device take the same path through the message table. The controls start as
 * children of this widget and can be moved into an owner's grid, so visibility and enabling are
 * passed on to them by hand.
 */
#include "pages/aton/qwAtoNMsgSchedule.h"

#include "core/xMsg.h"

#include "pages/aton/qwAtoNItems.h"

#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/base/xqTimeEdit.h"

#include <QEvent>
#include <QGridLayout>
#include <QSignalBlocker>

namespace {

// Puts the channel's letter into the format: 0 gives A, any other number B.
QString channelText(const char* format, int ch)
{
    return QString::fromLatin1(format).arg(ch == 0 ? QLatin1Char('A') : QLatin1Char('B'));
}

} // namespace

// This widget owns its row here. m_Row is initialised from m_Own, so the class has to declare
// m_Own before m_Row.
qwAtoNMsgSchedule::qwAtoNMsgSchedule(unsigned int mmsi, unsigned char msgId, unsigned char msgIdIndex, QWidget* parent)
    : xqWidget(parent), m_Own(std::make_unique<xAtoNScheduleRow>(mmsi, msgId, msgIdIndex)), m_Row(m_Own.get())
{
    build();
}

// The row belongs to the caller and is only pointed to, so it must outlive this widget; m_Own
// stays empty.
qwAtoNMsgSchedule::qwAtoNMsgSchedule(xAtoNScheduleRow& rules, QWidget* parent) : xqWidget(parent), m_Row(&rules)
{
    build();
}

qwAtoNMsgSchedule::~qwAtoNMsgSchedule() = default;

void qwAtoNMsgSchedule::build()
{
    setObjectName(m_Row->objectName());
    // The row shows nothing itself and must cover nothing of its owner.
    setFixedSize(0, 0);
    const QString description = xAtoNScheduleRow::description(m_Row->msgId(), m_Row->msgIdIndex());
    m_MsgId = new xqLabel(this);
    m_Name = new xqLabel(this);
    for (xqLabel* label : {m_MsgId, m_Name}) {
        label->setToolTip(description);
        label->setAlignment(Qt::AlignCenter);
    }
    m_AccessScheme = new xqComboBox(this);
    for (const xAtoNText::Item& item : xAtoNScheduleRow::AccessSchemeItems)
        m_AccessScheme->addItem_Int(QString::fromLatin1(item.text), item.data);
    m_AccessScheme->adjustWidth();
    for (int ch = 0; ch < 2; ++ch) {
        ChannelControls& c = m_Channel[size_t(ch)];
        c.enable = new xqCheckBox(this);
        c.enable->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Ignored);
        c.enable->setToolTip(channelText(xAtoNScheduleRow::EnableToolTip, ch));
        c.startTime = new xqTimeEdit(this);
        c.startTime->setTimeRange(QTime(0, 0), QTime(23, 59));
        c.startTime->setDisplayFormat(QStringLiteral("hh:mm"));
        c.startTime->setToolTip(channelText(xAtoNScheduleRow::StartTimeToolTip, ch));
        c.startSlot = new xqSpinBox(this);
        c.startSlot->setSingleStep(1);
        c.startSlot->setToolTip(channelText(xAtoNScheduleRow::StartSlotToolTip, ch));
        c.interval = new xqComboBox(this);
        c.interval->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Ignored);
        c.interval->setToolTip(channelText(xAtoNScheduleRow::IntervalToolTip, ch));
    }
    // updateText() already mirrors the row, so the controls must all exist by now. The connections
    // come after it: adding the first access scheme above moved that list from index -1 to 0,
    // which a connected handler would have passed to the row as a choice.
    updateText();
    setupConnection();
    m_Row->addDataChangedListener([this](bool changed) { emit signal_DataChanged(changed); });
    mirror();
}

// The order is the column order in the grid: labels and access scheme in columns 0 to 2, channel A
// in 3 to 6, channel B in 7 to 10. Column headings of an owner have to follow it.
std::array<QWidget*, qwAtoNMsgSchedule::ControlCount> qwAtoNMsgSchedule::controls() const
{
    const ChannelControls& a = m_Channel[0];
    const ChannelControls& b = m_Channel[1];
    return {m_MsgId,     m_Name,       m_AccessScheme, a.enable,      a.startTime, a.startSlot,
            a.interval,  b.enable,     b.startTime,    b.startSlot,   b.interval};
}

// Adding a control to a grid that is installed on a widget makes that widget its parent, which
// takes it out of this zero-sized one, where it would be clipped away.
void qwAtoNMsgSchedule::setupDisp(QGridLayout* grid, int row)
{
    if (!grid)
        return;
    int column = 0;
    for (QWidget* control : controls())
        grid->addWidget(control, row, column++, Qt::AlignHCenter | Qt::AlignVCenter);
    // Placed into another widget's grid, the controls take the row's visibility.
    for (QWidget* control : controls())
        control->setVisible(m_ControlsVisible);
}

void qwAtoNMsgSchedule::setupConnection()
{
    serve(this, msgTable());
    for (xqLabel* label : {m_MsgId, m_Name})
        connect(label, &xqLabel::signal_hover, this, &qwAtoNMsgSchedule::onHover);
    connect(m_AccessScheme, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
        m_Row->selectAccessScheme(xqComboBox::getItemDataValue(m_AccessScheme, index));
        mirror();
    });
    for (int ch = 0; ch < 2; ++ch) {
        ChannelControls& c = m_Channel[size_t(ch)];
        connect(c.enable, &xqCheckBox::hovered, this, [c](bool hovered) {
            c.startTime->setTheFocus(hovered);
            c.startSlot->setTheFocus(hovered);
            c.interval->setTheFocus(hovered);
        });
        // clicked comes from the user's action and not from setChecked(), unlike toggled.
        connect(c.enable, &QCheckBox::clicked, this, [this, ch](bool checked) {
            m_Row->setChannelTicked(ch, checked);
            mirror();
        });
        connect(c.startTime, &QTimeEdit::timeChanged, this, [this, ch](const QTime& time) {
            m_Row->setStartTime(ch, time);
            mirror();
        });
        connect(c.startSlot, QOverload<int>::of(&QSpinBox::valueChanged), this, [this, ch](int value) {
            m_Row->setStartSlot(ch, value);
            mirror();
        });
        // The row gets the index here, not the item's data as with the access scheme. The index is
        // meaningful because mirror() keeps this list filled with the intervals of the row's
        // current scheme.
        connect(c.interval, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this, ch](int index) {
            m_Row->selectInterval(ch, index);
            mirror();
        });
    }
}

// Leaving a label sends -1, -1, which no message can have since both numbers are unsigned chars.
void qwAtoNMsgSchedule::onHover(bool entered)
{
    if (entered)
        emit signal_hover(m_Row->msgId(), m_Row->msgIdIndex());
    else
        emit signal_hover(-1, -1);
}

void qwAtoNMsgSchedule::mirror()
{
    const xAtoNScheduleRow::View& v = m_Row->view();
    const bool on = isEnabled();
    m_MsgId->setText(v.msgIdText);
    m_Name->setText(v.nameText);
    m_MsgId->setEnabled(on && v.labelsEnabled);
    m_Name->setEnabled(on && v.labelsEnabled);
    {
        const QSignalBlocker block(m_AccessScheme);
        m_AccessScheme->setCurrentIndex(xAtoNText::indexOfData(xAtoNScheduleRow::AccessSchemeItems, v.scheme,
                                                               m_AccessScheme->currentIndex()));
        m_AccessScheme->setEnabled(on && v.schemeEnabled);
    }
    const std::vector<xAtoNText::ShownItem> items = xAtoNScheduleRow::intervalItems(v.scheme);
    const std::tuple<uint32_t, uint8_t, uint8_t> shown{m_Row->mmsi(), m_Row->msgId(), m_Row->msgIdIndex()};
    // Compared and stored once, ahead of the loop, so that both channels see the same answer.
    const bool sameSchedule = shown == m_Shown;
    m_Shown = shown;
    for (int ch = 0; ch < 2; ++ch) {
        const xAtoNScheduleRow::Channel& s = v.channel[size_t(ch)];
        ChannelControls& c = m_Channel[size_t(ch)];
        const QSignalBlocker b1(c.enable), b2(c.startTime), b3(c.startSlot), b4(c.interval);
        c.enable->setChecked(s.ticked);
        c.enable->setEnabled(on && v.checkBoxesEnabled);
        // Setting a time converts it through the local time zone, which
        // rereads the zone's file: every AID reply of a burst shows the rows.
        if (c.startTime->time() != s.shownTime())
            c.startTime->setTime(s.shownTime());
        c.startTime->setEnabled(on && s.enabled);
        // A slot typed past the range stays the user's, refused in sight,
        // while the row keeps the slot the box last took: an edit of another
        // control does not put the row's slot over it. Another schedule
        // shown drops it: it was typed for the one before.
        const bool ranged = c.startSlot->minimum() != s.startSlotMin || c.startSlot->maximum() != s.startSlotMax;
        // The range goes in before the value, because a spin box clamps to the range it has: going
        // from 0-100 to 0-2000 with slot 1500, the value set first would end as 100.
        if (ranged)
            c.startSlot->setRange(s.startSlotMin, s.startSlotMax);
        // The box is left alone only if range, schedule and value are unchanged and it shows a
        // refusal. Say the row holds slot 100 and the user types one past the maximum: ticking a
        // channel then keeps the typed text, but once the row's slot becomes 200 the box shows
        // 200.
        if (ranged || !sameSchedule || c.startSlot->value() != s.startSlot || c.startSlot->refusal().isEmpty())
            c.startSlot->setValue(s.startSlot);
        c.startSlot->setEnabled(on && s.startSlotEnabled);
        // Filling may clear the list and lose its selection, so the index is set afterwards.
        qwAtoNItems::fill(c.interval, items);
        c.interval->setCurrentIndex(s.intervalIndex);
        c.interval->setEnabled(on && s.enabled);
    }
}

void qwAtoNMsgSchedule::setVisible(bool visible)
{
    xqWidget::setVisible(visible);
    m_ControlsVisible = visible;
    // Controls still on this widget follow it anyway; those in an owner's
    // grid are shown or hidden here.
    for (QWidget* control : controls())
        if (control && control->parentWidget() != this)
            control->setVisible(visible);
}

// Controls in an owner's grid do not inherit this widget's enabled state, so mirror() combines it
// with the row's own flags each time it changes. The m_MsgId test leaves out a change that arrives
// before the controls exist.
void qwAtoNMsgSchedule::changeEvent(QEvent* event)
{
    xqWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && m_MsgId)
        mirror();
}

// The row's listener only emits signal_DataChanged and moves no control. An owner that changes a
// shared row directly therefore has to come through a method that mirrors, such as this one, for
// the change to be seen.
void qwAtoNMsgSchedule::updateDisp()
{
    m_Row->updateDisp();
    mirror();
}

void qwAtoNMsgSchedule::handleViewChange()
{
    m_Row->handleViewChange();
}

void qwAtoNMsgSchedule::handleAccessSchemeChange()
{
    m_Row->handleAccessSchemeChange();
    mirror();
}

void qwAtoNMsgSchedule::enableChannel(int ch, bool on)
{
    m_Row->enableChannel(ch, on);
    mirror();
}

void qwAtoNMsgSchedule::updateDisp_AccessScheme(int deviceAtoNType)
{
    m_Row->updateDisp_AccessScheme(deviceAtoNType);
    mirror();
}

void qwAtoNMsgSchedule::setEditEnabled(bool on)
{
    m_Row->setEditEnabled(on);
    mirror();
}

// Another station makes mirror() see a different schedule, so a refused slot still standing in a
// box gives way to the new row's slot.
void qwAtoNMsgSchedule::setMmsi(unsigned int mmsi)
{
    m_Row->setMmsi(mmsi);
    mirror();
}

void qwAtoNMsgSchedule::setMsgIdandIndex(unsigned char msgId, unsigned char msgIdIndex)
{
    m_Row->setMsgIdandIndex(msgId, msgIdIndex);
    mirror();
}

void qwAtoNMsgSchedule::reset()
{
    m_Row->reset();
    mirror();
}

void qwAtoNMsgSchedule::updateText()
{
    m_AccessScheme->setToolTip(xAtoNText::tr(xAtoNScheduleRow::AccessSchemeToolTip));
    m_Row->updateText();
    mirror(); // refills the interval texts in place, same selection
}

// One table serves all instances, which is why its handler takes the page as an argument and
// captures nothing.
const xqMsgTable<qwAtoNMsgSchedule>& qwAtoNMsgSchedule::msgTable()
{
    using P = qwAtoNMsgSchedule;
    static const xqMsgTable<P> table{
        // A schedule reply refreshes the row (xAtoNScheduleRow::handleMsg).
        {xMsg::Update_Nmea0183_Formatter,
         [](P& page, const QVariant& var) {
             // The controls are refreshed only if the row reports that the reply concerned it,
             // which spares the work for the other replies of a burst.
             if (page.m_Row->handleMsg(xMsg::Update_Nmea0183_Formatter, var))
                 page.mirror();
         }},
    };
    return table;
}

void qwAtoNMsgSchedule::handle_MsgObj(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}
