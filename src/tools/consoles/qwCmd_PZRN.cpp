/*
 * Turns each accepted device record into a row of a group widget and sends the query that asks for
 * them. A record goes from the message table to updatePZRNData, where the model decides whether it
 * is taken and into which group, and then to takeIntoGroup. m_Groups and the model share one
 * numbering, so both are filled in step and cleared together. Reasons why the query or a row
 * cannot be sent are gathered in one notice, which showNotice rebuilds from the current state.
 */
#include "qwCmd_PZRN.h"

#include "tools/consoles/xCmdSentence.h"
#include "tools/consoles/xCmd_PZRN_Debug.h"

#include "tools/consoles/qwCmd_PZRN_Debug.h"
#include "tools/consoles/qwPZRN.h"

#include "core/qZarnData.h"
#include "core/xMsg.h"
#include "core/xqSecretLine.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "widgets/views/xqScrollArea.h"
#include "widgets/views/xqSplitter.h"

#include <QBoxLayout>
#include <QDebug>
#include <QSpacerItem>

#include <algorithm>

// The order is fixed: setupDisp lays out and setupConnection connects the widgets that init
// creates.
qwCmd_PZRN::qwCmd_PZRN(QWidget* parent) : xqWidget(parent)
{
    setObjectName(QStringLiteral("qwCmd_PZRN"));
    qDebug() << objectName();
    init();
    setupDisp();
    setupConnection();
    m_Log->clear();
}

void qwCmd_PZRN::init()
{
    m_SupportedFormatters = {"T573"};
    m_Formatter = new xqLineEdit(this);
    // Both defaults are set before setupConnection runs, so they do not trigger showQueryRefusal.
    m_Formatter->setText(QString::fromLatin1(xCmd_PZRN::DefaultFormatter));
    m_FunctionId = new xqLineEdit(this);
    m_FunctionId->setText(QString::fromLatin1(xCmd_PZRN::DefaultFunctionId));
    m_Query = new xqPushButton(this);
    m_Query->setText(QStringLiteral("Query"));
    m_Clear = new xqPushButton(this);
    m_Clear->setText(QStringLiteral("Clear"));
    m_ClearLog = new xqPushButton(this);
    m_ClearLog->setText(QStringLiteral("Clear Log"));
    m_Log = new xqPlainTextEdit(this);
    m_Notice = new xqLabel(this);
    m_Notice->setObjectName(QStringLiteral("notice"));
    m_Notice->setWordWrap(true);
    m_Notice->hide();

    m_ListWidget = new xqWidget(this);
    m_ListLayout = new QVBoxLayout(m_ListWidget);
    m_ListLayout->setSpacing(0);
    m_ListLayout->setContentsMargins(0, 0, 0, 0);
    m_Scroll = new xqScrollArea(this);
    m_Scroll->setWidgetResizable(true);
    m_Scroll->setWidget(m_ListWidget);
    // The spacer has to be in the list before the first group, because updatePZRNData inserts each
    // group just ahead of the last item.
    addSpacer();

    m_Debug = new qwCmd_PZRN_Debug(this);
    addChildWidget(m_Debug);
}

void qwCmd_PZRN::addSpacer()
{
    m_ListLayout->addItem(new QSpacerItem(1, 1, QSizePolicy::Ignored, QSizePolicy::Expanding));
}

void qwCmd_PZRN::setupDisp()
{
    auto* upper = new xqWidget(this);
    auto* upperBox = new QVBoxLayout(upper);
    upperBox->setSpacing(1);
    upperBox->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->addWidget(m_Formatter);
    row->addWidget(m_FunctionId);
    row->addWidget(m_Query);
    row->addWidget(m_Clear);
    upperBox->addLayout(row);
    upperBox->addWidget(m_Notice);
    upperBox->addWidget(m_Scroll, 1);

    auto* lower = new xqWidget(this);
    auto* lowerBox = new QVBoxLayout(lower);
    lowerBox->setSpacing(1);
    lowerBox->setContentsMargins(0, 0, 0, 0);
    lowerBox->addWidget(m_Log, 1);
    lowerBox->addWidget(m_ClearLog);
    lowerBox->addWidget(m_Debug);

    m_Splitter = new xqSplitter(this);
    m_Splitter->setOrientation(Qt::Vertical);
    m_Splitter->addWidget(upper);
    m_Splitter->addWidget(lower);
    // When the tool is resized, the list takes the change in height and the log pane keeps its
    // own.
    m_Splitter->setStretchFactor(0, 1);
    m_Splitter->setStretchFactor(1, 0);
    m_Splitter->setSizes({1, 0}); // the log pane opens when the user drags the handle

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_Splitter);
}

void qwCmd_PZRN::setupConnection()
{
    serve(this, msgTable());
    connect(m_Query, &QPushButton::clicked, this, &qwCmd_PZRN::sendQuery);
    for (xqLineEdit* field : {m_Formatter, m_FunctionId})
        connect(field, &QLineEdit::textChanged, this, &qwCmd_PZRN::showQueryRefusal);
    connect(m_Clear, &QPushButton::clicked, this, &qwCmd_PZRN::removeOldPZrnData);
    connect(m_ClearLog, &QPushButton::clicked, m_Log, &QPlainTextEdit::clear);
}

const xqMsgTable<qwCmd_PZRN>& qwCmd_PZRN::msgTable()
{
    using P = qwCmd_PZRN;
    // Built once and shared by all instances, which is why the handler gets its page as an
    // argument. A payload that is no qZarnData is ignored.
    static const xqMsgTable<P> table{
        {xMsg::Update_xPZRN,
         [](P& page, const QVariant& var) {
             if (var.canConvert<qZarnData>())
                 page.updatePZRNData(var.value<qZarnData>().m_PZRNPar);
         }},
    };
    return table;
}

void qwCmd_PZRN::handleMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}

// Composes the query without sending it; an empty result means it may go. The button state, the
// notice and sendQuery all ask here, so they agree.
QString qwCmd_PZRN::queryRefusal() const
{
    return xCmdSentence::refusal(xCmd_PZRN_Debug::composeQuery(m_Formatter->text(), m_FunctionId->text()));
}

void qwCmd_PZRN::showQueryRefusal()
{
    // The query goes as typed or not at all: Query says why it cannot.
    const QString refusal = queryRefusal();
    m_Query->setEnabled(refusal.isEmpty());
    m_Query->setToolTip(refusal);
    showNotice();
}

// Keeps at most one entry per row. A newly refused row is appended, a row refused again has its
// text replaced in place, and a row no longer refused is erased.
void qwCmd_PZRN::showRowRefusal(const QString& group, const qwPZRN_Element* row)
{
    // Only the rows refused now are kept, so a reply or a key costs no walk
    // over the whole table.
    const QString why = row->configRefusal();
    auto it = std::find_if(m_RowRefusals.begin(), m_RowRefusals.end(),
                           [row](const RowRefusal& r) { return r.row == row; });
    if (why.isEmpty() && it == m_RowRefusals.end())
        return;
    if (why.isEmpty()) {
        m_RowRefusals.erase(it);
    } else {
        const QString shown = QStringLiteral("%1 sub id %2: %3").arg(group, row->getSubIdWidget()->text(), why);
        if (it == m_RowRefusals.end())
            m_RowRefusals.push_back({row, shown});
        else
            it->shown = shown;
    }
    showNotice();
}

void qwCmd_PZRN::showNotice()
{
    // What a tool tip alone would hide: the query's reason, then each
    // refused row's, where the console sends.
    QStringList lines;
    if (const QString query = queryRefusal(); !query.isEmpty())
        lines << QStringLiteral("Query: ") + query;
    for (const RowRefusal& r : m_RowRefusals)
        lines << r.shown;
    m_Notice->setText(lines.join(QLatin1Char('\n')));
    m_Notice->setVisible(!lines.isEmpty());
}

void qwCmd_PZRN::sendQuery()
{
    // Checked here too, since this public method can be called without the button.
    if (!queryRefusal().isEmpty())
        return;
    // The list is emptied before the query goes out, so its replies do not mix with rows of an
    // earlier one.
    removeOldPZrnData();
    sendCommand(m_Model.query(m_Formatter->text(), m_FunctionId->text()), xSendData_NMEA0183);
}

void qwCmd_PZRN::removeOldPZrnData()
{
    // A layout item does not own its widget, so both are deleted. The spacer has no widget, and
    // deleting null does nothing.
    while (QLayoutItem* item = m_ListLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_Groups.clear();
    // The entries point at rows of the groups just deleted, so they must go before showNotice
    // runs.
    m_RowRefusals.clear();
    m_Model.clear();
    // The loop took the trailing spacer as well.
    addSpacer();
    showNotice();
}

void qwCmd_PZRN::updatePZRNData(const xPZRNPar& record)
{
    const xCmd_PZRN::Intake in = m_Model.intake(m_Formatter->text(), m_FunctionId->text(), record);
    if (!in.taken)
        return;
    if (!in.newGroup) {
        qwPZRN* group = m_Groups[size_t(in.group)];
        takeIntoGroup(in.group, record);
        group->show();
        return;
    }
    auto* group = new qwPZRN(this);
    qDebug() << QString::fromStdString(m_Model.groupKey(in.group));
    // Must come before takeIntoGroup, which looks the group up by its index here.
    m_Groups.push_back(group);
    if (in.disabled)
        group->setEnabled(false);
    // Goes in above the spacer: with two groups present the count is 3, so the third group gets
    // index 2.
    m_ListLayout->insertWidget(m_ListLayout->count() - 1, group, 0);
    takeIntoGroup(in.group, record);
    addChildWidget(group);
    connect(group, &qwPZRN::signal_SendConfigure, this, &qwCmd_PZRN::handle_SendConfig);
    group->show();
}

// Tells a new row from an updated one by the row count before and after the update. If it grows
// from 4 to 5, the new row is number 4, the old count.
void qwCmd_PZRN::takeIntoGroup(int index, const xPZRNPar& record)
{
    qwPZRN* group = m_Groups[size_t(index)];
    const int rows = group->rowCount();
    group->updatePZRNData(record);
    const QString key = QString::fromStdString(m_Model.groupKey(index));
    if (group->rowCount() > rows) {
        // A new row: its edits are watched for a line the device cannot take.
        const qwPZRN_Element* row = group->row(rows);
        // Connected only when the row is added, so later records for it do not stack up
        // connections.
        for (xqLineEdit* field : {row->getValueWidget(), row->getTextWidget()})
            connect(field, &QLineEdit::textChanged, this, [this, key, row] { showRowRefusal(key, row); });
        showRowRefusal(key, row);
    } else if (const qwPZRN_Element* row = group->rowOf(record.getKeyPattern(1))) {
        showRowRefusal(key, row); // shown anew as the device reports it
    }
}

// Only writes to the log; nothing is sent from here.
void qwCmd_PZRN::handle_SendConfig(const QString& sentence)
{
    m_Log->appendPlainText(xqSecretLine::masked(sentence)); // a typed guard shows masked
}

// Clears the log alone; groups, model and notice stay.
void qwCmd_PZRN::reset()
{
    m_Log->clear();
}

bool qwCmd_PZRN::isSupportFormatter(const std::string& formatter) const
{
    return std::find(m_SupportedFormatters.begin(), m_SupportedFormatters.end(), formatter)
           != m_SupportedFormatters.end();
}

void qwCmd_PZRN::test()
{
    // Takes the same path as a device record, so the model may also decline it.
    xPZRNPar sample;
    sample.setData("T573", 10, 0, 0, "Test");
    updatePZRNData(sample);
}
