/*
 * Keeps a grid of parameter rows in step with arriving records and sends the sentences their
 * buttons ask for. A record goes through m_Rows, which turns its key into a row number; that
 * number indexes m_Elements and is also the grid row, so the two containers must grow together.
 * Binding and redisplay find their rows by the same numbers. Edits, Config clicks and hovers come
 * back through signals connected when the row is created.
 */
#include "qwPZRN.h"

#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"

#include <QGridLayout>

// init() has to come first, since it creates the header widgets and the grid used here. The header
// widgets are in no layout and are hidden one by one; setLayout then hands the grid to this
// widget.
qwPZRN::qwPZRN(QWidget* parent) : xqWidget(parent)
{
    init();
    for (QWidget* w : std::initializer_list<QWidget*>{m_Formatter, m_FunctionId, m_Query, m_Show})
        w->hide();
    setLayout(m_Grid);
    setupConnection();
}

void qwPZRN::init()
{
    m_Formatter = new xqLineEdit(this);
    m_FunctionId = new xqLineEdit(this);
    m_Query = new xqPushButton(this);
    m_Query->setText(QStringLiteral("Query"));
    m_Show = new xqPushButton(this);
    m_Show->setText(QStringLiteral("Show"));
    for (QWidget* w : std::initializer_list<QWidget*>{m_Formatter, m_FunctionId, m_Query, m_Show})
        w->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_Grid = new QGridLayout;
    m_Grid->setSpacing(2);
    m_Grid->setContentsMargins(0, 0, 0, 0);
    const int stretch[] = {0, 0, 0, 1, 0};
    for (int c = 0; c < 5; ++c)
        m_Grid->setColumnStretch(c, stretch[c]);
    m_Shown = true;
}

void qwPZRN::setupConnection()
{
    connect(m_Query, &QPushButton::clicked, this, &qwPZRN::handle_SendQuery);
    connect(m_Show, &QPushButton::clicked, this, &qwPZRN::toggleShow);
}

void qwPZRN::updatePZRNData(const xPZRNPar& record)
{
    const xCmd_PZRNGroup::Intake in = m_Rows.intake(record);
    if (!in.isNew) {
        qwPZRN_Element* row = m_Elements[size_t(in.row)];
        row->updatePZRN(record);
        row->show();
        return;
    }
    auto* row = new qwPZRN_Element(record, this);
    // The row's widgets live in this grid; the row object itself has no area.
    row->QWidget::hide();
    // Appended only for a new key, so its index has to equal in.row; a row left out or removed
    // would shift later lookups.
    m_Elements.push_back(row);
    const int r = in.row;
    m_Grid->addWidget(row->getTitle(), r, 0);
    m_Grid->addWidget(row->getSubIdWidget(), r, 1);
    m_Grid->addWidget(row->getValueWidget(), r, 2);
    m_Grid->addWidget(row->getTextWidget(), r, 3);
    m_Grid->addWidget(row->getComment(), r, 4);
    m_Grid->addWidget(row->getConfigWidget(), r, 5);
    // The hover signal passes only on or off, so the button carries a pointer to its row for
    // handle_Hover to read back.
    row->getConfigWidget()->setProperty("data", QVariant::fromValue(static_cast<QObject*>(row)));
    connect(row, &qwPZRN_Element::signal_Configure, this, &qwPZRN::handle_Configure);
    connect(row, &xqWidget::signal_DataChanged, this, [this] { emit signal_DataChanged(true); });
    connect(row->getConfigWidget(), &xqPushButton::hovered, this, &qwPZRN::handle_Hover);
    row->show();
}

qwPZRN_Element* qwPZRN::rowOf(const std::string& key) const
{
    const int r = m_Rows.rowOf(key);
    return r < 0 ? nullptr : m_Elements[size_t(r)];
}

// A row exists only once updatePZRNData has taken in its key, so a binding made earlier is not
// remembered.
void qwPZRN::setPZRNDataRef(const qwPZRN_Element::Binding& binding)
{
    if (!binding.read || !binding.edit)
        return;
    if (qwPZRN_Element* row = rowOf(binding.read().getKeyPattern(1)))
        row->setPZRNDataRef(binding);
}

void qwPZRN::setPZRNDataRef(xPZRNPar* record)
{
    if (!record)
        return;
    if (qwPZRN_Element* row = rowOf(record->getKeyPattern(1)))
        row->setPZRNDataRef(record);
}

void qwPZRN::updateDisplayData()
{
    for (int r : m_Rows.rowsInKeyOrder())
        m_Elements[size_t(r)]->updateDisp();
}

void qwPZRN::toggleShow()
{
    const bool wasShown = m_Shown;
    m_Shown = !m_Shown;
    for (qwPZRN_Element* row : m_Elements) {
        if (wasShown)
            row->hide();
        else
            row->show();
    }
}

void qwPZRN::handle_SendQuery()
{
    sendCommand(xCmd_PZRNGroup::headerQuery(m_Formatter->text(), m_FunctionId->text()), xSendData_NMEA0183);
}

void qwPZRN::highLightRow(qwPZRN_Element& row, bool on)
{
    row.getSubIdWidget()->setTheFocus(on);
    row.getValueWidget()->setTheFocus(on);
    row.getTextWidget()->setTheFocus(on);
}

void qwPZRN::handle_Configure(const QString& sentence)
{
    sendCommand(sentence, xSendData_NMEA0183);
    emit signal_SendConfigure(sentence);
}

void qwPZRN::handle_Hover(bool on)
{
    // sender() is null when this is called directly instead of through a signal, and the call then
    // does nothing.
    auto* button = qobject_cast<xqPushButton*>(sender());
    if (!button)
        return;
    if (auto* row = qobject_cast<qwPZRN_Element*>(button->property("data").value<QObject*>()))
        highLightRow(*row, on);
}
