/*
 * Shows the schedule table by pairing each rules row of m_Table with a widget row and mirroring
 * the rules into the widgets after a change. A message goes from handleMsg through the dispatch
 * table to the rules, and the Reaction they return tells apply() what to refresh. For sending,
 * sent() collects the rows' records and wentOut() hands them back to the rows afterwards.
 */
#include "pages/aton/qwMsgSchedule.h"

#include "pages/aton/qwAtoNMsgSchedule.h"

#include "core/xMsg.h"
#include "widgets/base/xqLabel.h"
#include "widgets/views/xqGroupBox.h"

#include <QDebug>
#include <QGridLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

qwMsgSchedule::qwMsgSchedule(QWidget* parent) : xqWidget(parent)
{
    setObjectName(QStringLiteral("qwMsgSchedule"));
    qDebug().noquote() << objectName();
    m_Description = new xqLabel(this);
    m_Group = new xqGroupBox(this);
    for (size_t i = 0; i < m_Header.size(); ++i) {
        const xAtoNScheduleTable::HeaderLabel& h = xAtoNScheduleTable::Header[i];
        auto* label = new xqLabel(this);
        label->setAlignment(Qt::AlignCenter);
        label->setFontWeight(h.bold ? QFont::Bold : QFont::Normal);
        label->setupStyleSheet(h.styleKind);
        m_Header[i] = label;
    }

    m_Grid = new QGridLayout(m_Group);
    m_Grid->setContentsMargins(1, 1, 1, 1);
    // The header labels must exist by now, because setupHeader only places what m_Header holds.
    setupHeader(m_Grid, 0);
    auto* box = new QVBoxLayout(this);
    box->addWidget(m_Group);
    // The expanding spacer takes the spare height, so the description stays at the lower edge.
    box->addItem(new QSpacerItem(1, 1, QSizePolicy::Fixed, QSizePolicy::Expanding));
    box->addWidget(m_Description);

    updateText();
    serve(this, msgTable());
    updatePreviousData();
    emit signal_DataChanged(true);
}

qwMsgSchedule::~qwMsgSchedule() = default;

void qwMsgSchedule::setTitle(const QString& title)
{
    m_Group->setTitle(title);
}

QString qwMsgSchedule::title() const
{
    return m_Group->title();
}

QString qwMsgSchedule::description() const
{
    return m_Description->text();
}

void qwMsgSchedule::setupHeader(QGridLayout* grid, int row)
{
    if (!grid)
        return;
    for (size_t i = 0; i < m_Header.size(); ++i) {
        const xAtoNScheduleTable::HeaderLabel& h = xAtoNScheduleTable::Header[i];
        // A label's row counts from the row passed in: with row 2, a label of header row 1 lands
        // in grid row 3. Adding it also makes it a child of the widget that owns the grid, here
        // the group box.
        grid->addWidget(m_Header[i], row + h.row, h.column, 1, h.columnSpan, Qt::AlignCenter);
    }
    grid->setSpacing(0);
    for (size_t c = 0; c < xAtoNScheduleTable::ColumnStretch.size(); ++c)
        grid->setColumnStretch(int(c), xAtoNScheduleTable::ColumnStretch[c]);
}

void qwMsgSchedule::addSchedule(int key)
{
    // The rules take the key first. A null result adds no widget, which keeps one widget per rules
    // row.
    xAtoNScheduleRow* rules = m_Table.addSchedule(key);
    if (!rules)
        return;
    auto* row = new qwAtoNMsgSchedule(*rules, this);
    m_Rows.push_back(row);
    addChildWidget(row);
    // A change in one row is passed on as a change of the whole table, whatever value the row's
    // own signal carried.
    connect(row, &xqWidget::signal_DataChanged, this, [this] { emit signal_DataChanged(true); });
    connect(row, &qwAtoNMsgSchedule::signal_hover, this, [this](int msgId, int index) {
        m_Description->setText(xAtoNScheduleTable::hoverText(msgId, index));
    });
    // The next free grid row is read after the rules have taken the new row in, so the row's own
    // place is one before it: 3 gives grid row 2.
    row->setupDisp(m_Grid, m_Table.nextGridRow() - 1);
}

void qwMsgSchedule::showRows()
{
    for (qwAtoNMsgSchedule* row : m_Rows)
        row->mirror();
}

void qwMsgSchedule::reset()
{
    m_Table.reset();
    showRows();
}

std::vector<xAtoNScheduleRow::Sent> qwMsgSchedule::sent() const
{
    std::vector<xAtoNScheduleRow::Sent> out;
    for (const auto& row : m_Table.rows())
        out.push_back(row->sent());
    return out;
}

// Every row is offered every record, so the order of the records does not matter here and a row is
// left to tell its own from the others.
void qwMsgSchedule::wentOut(const std::vector<xAtoNScheduleRow::Sent>& sent)
{
    for (const auto& row : m_Table.rows())
        for (const xAtoNScheduleRow::Sent& s : sent)
            row->wentOut(s);
}

void qwMsgSchedule::updateData_AccessScheme()
{
    m_Table.updateData_AccessScheme();
    showRows();
}

void qwMsgSchedule::updateText()
{
    for (size_t i = 0; i < m_Header.size(); ++i)
        m_Header[i]->setText(xAtoNText::tr(xAtoNScheduleTable::Header[i].text));
    for (qwAtoNMsgSchedule* row : m_Rows)
        row->updateText();
}

// The two flags are independent: a reaction may refresh the rows, the texts, both or neither.
void qwMsgSchedule::apply(const xAtoNScheduleTable::Reaction& reaction)
{
    // A row's own write already reached signal_DataChanged through the row.
    if (reaction.rowsShown)
        showRows();
    if (reaction.texts)
        updateText();
}

void qwMsgSchedule::handle_Nmea0183(const QString& formatter)
{
    apply(m_Table.handle_Nmea0183(formatter));
}

const xqMsgTable<qwMsgSchedule>& qwMsgSchedule::msgTable()
{
    using P = qwMsgSchedule;
    // Built once and shared by all instances, which is why the handlers receive the page as an
    // argument and capture nothing.
    static const xqMsgTable<P> table{
        {xMsg::Update_StyleSheet,
         [](P& page, const QVariant&) {
             // Only the header labels are restyled here, with the same style kind the constructor
             // gave them.
             for (size_t i = 0; i < page.m_Header.size(); ++i)
                 page.m_Header[i]->setupStyleSheet(xAtoNScheduleTable::Header[i].styleKind);
         }},
        // What the schedule table follows (xAtoNScheduleTable::handleMsg).
        {xMsg::Update_DeviceInfo,
         [](P& page, const QVariant& var) { page.apply(page.m_Table.handleMsg(xMsg::Update_DeviceInfo, var)); }},
        {xMsg::Update_Language,
         [](P& page, const QVariant& var) { page.apply(page.m_Table.handleMsg(xMsg::Update_Language, var)); }},
        {xMsg::Update_Nmea0183_Formatter,
         [](P& page, const QVariant& var) {
             page.apply(page.m_Table.handleMsg(xMsg::Update_Nmea0183_Formatter, var));
         }},
    };
    return table;
}

void qwMsgSchedule::handleMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}
