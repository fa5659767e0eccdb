/*
 * Shows the message counts an xTxRxRecorder keeps and writes the recorder's rows to a text log.
 * Bus messages pass through handleMsg straight to the recorder and draw nothing. A timer then
 * polls the recorder, whose answer says whether a log row is due and whether the labels need new
 * values. The Reset button and a confirmed clearing of the log both end in resetRecord, which
 * starts a new record.
 */
#include "pages/traffic/qwTxRxRecord.h"

#include "core/xMsg.h"

#include "pages/traffic/qwAisMsgFilter.h"
#include "pages/traffic/qwTextLog.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqScrollArea.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QVBoxLayout>

// Counts up and never down, so no two records of a process share an object name: the first is
// qwTxRxRecord_0, the next qwTxRxRecord_1, even if the first is gone by then.
int qwTxRxRecord::m_ObjectId = 0;

// The order of the calls matters: setupDisp lays out the widgets initObject made, resetRecord
// writes to the log and to the start label from setupDisp, and updateDisp fills the labels
// resetRecord leaves alone.
qwTxRxRecord::qwTxRxRecord(QWidget* parent, xTxRxRecorder::Clock clock, xLogFileWriter::Clock fileClock)
    : xqWidget(parent), m_Rec(std::move(clock))
{
    setObjectName(QStringLiteral("qwTxRxRecord_%1").arg(m_ObjectId++));
    qDebug() << objectName();
    initObject(fileClock);
    setupDisp();
    setupConnection();
    resetRecord();
    updateDisp();
    m_RecordGroup->setChecked(false);
    m_Filter->setChecked(true);
}

void qwTxRxRecord::initObject(const xLogFileWriter::Clock& fileClock)
{
    m_Filter = new qwAisMsgFilter(this);
    const qwAisMsgFilter* filter = m_Filter;
    // The recorder keeps a plain pointer to the filter. It stays valid because m_Rec, a member, is
    // destroyed before the QWidget base deletes its children, the filter among them.
    m_Rec.setFilter([filter](const xData_AisMsgPacket& p) { return filter->isAllow(p); });
    m_RecordGroup = new xqGroupBox(this);
    m_RecordGroup->setTitle(QStringLiteral("Tx Rx Record"));
    m_RecordGroup->setFoldable(true);
    m_ResetButton = new xqPushButton(this);
    m_ResetButton->setText(QStringLiteral("Reset"));
    m_ResetButton->setIcon(QIcon(QStringLiteral(":/restore.png")));
    m_ResetButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_TextLog = new qwTextLog(this, fileClock);
    m_TextLog->setLogFileName(QLatin1String(xTxRxRecorder::LogName));
    m_TextLog->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Its language, theme and record clock follow the bus, as in every page.
    addChildWidget(m_TextLog);
    m_Timer.setInterval(xTxRxRecorder::TimerMs);
    // Started before its signal is connected, which loses no tick: the event loop delivers
    // timeouts, not this code while it runs.
    m_Timer.start();
}

void qwTxRxRecord::setupDisp()
{
    auto* grid = new QGridLayout(m_RecordGroup);
    const auto caption = [this](const char* text) { return new xqLabel(QString::fromLatin1(text), m_RecordGroup); };
    const auto value = [this] { return new xqLabel(m_RecordGroup); };
    m_Start = value();
    m_End = value();
    m_Duration = value();
    grid->addWidget(caption("Start"), 0, 0);
    grid->addWidget(m_Start, 0, 1, 1, 2);
    grid->addWidget(caption("End"), 1, 0);
    grid->addWidget(m_End, 1, 1, 1, 2);
    grid->addWidget(caption("Duration"), 2, 0);
    grid->addWidget(m_Duration, 2, 1, 1, 2);
    grid->addWidget(caption("Channel"), 3, 0);
    grid->addWidget(caption("Rx"), 3, 1);
    grid->addWidget(caption("Tx"), 3, 2);
    // This order must match xTxRxRecorder::Column, and dir must match xTxRxRecorder::Direction, as
    // updateDisp casts the same indices to them. With dir 1 and col 2 the label lands in grid row
    // 6, column 2: the accumulated Tx count.
    const char* rows[] = {"A", "B", "Accumulate"};
    for (int col = 0; col < 3; ++col) {
        grid->addWidget(caption(rows[col]), 4 + col, 0);
        for (int dir = 0; dir < 2; ++dir) {
            m_Counts[size_t(dir)][size_t(col)] = value();
            // Rx in column 1, Tx in column 2.
            grid->addWidget(m_Counts[size_t(dir)][size_t(col)], 4 + col, 1 + dir);
        }
    }

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_RecordGroup, 1);
    row->addWidget(m_ResetButton, 0);
    auto* column = new QVBoxLayout;
    column->addLayout(row);
    column->addWidget(m_TextLog, 1);
    column->addWidget(m_Filter, 0);
    // Made without a parent: setLayout moves the group, button, log and filter into it, and
    // setWidget hands it to the scroll area, which then owns it.
    auto* inner = new QWidget;
    inner->setLayout(column);
    auto* area = new xqScrollArea(this);
    area->setWidgetResizable(true);
    area->setWidget(inner);
    auto* own = new QVBoxLayout(this);
    own->setSpacing(0);
    own->setContentsMargins(0, 0, 0, 0);
    own->addWidget(area, 1);
}

void qwTxRxRecord::setupConnection()
{
    serve(this, msgTable());
    connect(&m_Timer, &QTimer::timeout, this, &qwTxRxRecord::handle_OneSecond);
    // The log emits this once its view is empty, so the new header is the first text in it. The
    // Reset button leaves the old text standing above the new header.
    connect(m_TextLog, &qwTextLog::signal_ClearLog, this, &qwTxRxRecord::resetRecord);
    connect(m_ResetButton, &QPushButton::clicked, this, &qwTxRxRecord::resetRecord);
}

const xqMsgTable<qwTxRxRecord>& qwTxRxRecord::msgTable()
{
    using P = qwTxRxRecord;
    // Built on first use and shared by the records, so the handlers capture nothing and get their
    // page as an argument.
    static const xqMsgTable<P> table{
        // What the recorder keeps count of.
        {xMsg::Session_Connected, [](P& page, const QVariant& var) { page.m_Rec.handleMsg(xMsg::Session_Connected, var); }},
        {xMsg::Session_Disconnected,
         [](P& page, const QVariant& var) { page.m_Rec.handleMsg(xMsg::Session_Disconnected, var); }},
        {xMsg::Update_RxAisMsgLog, [](P& page, const QVariant& var) { page.m_Rec.handleMsg(xMsg::Update_RxAisMsgLog, var); }},
        {xMsg::Update_TxAisMsgLog, [](P& page, const QVariant& var) { page.m_Rec.handleMsg(xMsg::Update_TxAisMsgLog, var); }},
    };
    return table;
}

void qwTxRxRecord::handleMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}

void qwTxRxRecord::handle_OneSecond()
{
    const xTxRxRecorder::Tick tick = m_Rec.handle_OneSecond();
    // Row and refresh are checked apart, as a tick may bring either one without the other.
    if (!tick.m_Row.isEmpty())
        m_TextLog->appendTheString(tick.m_Row);
    if (tick.m_Refresh)
        updateDisp();
}

void qwTxRxRecord::resetRecord()
{
    // The recorder is reset first, so that startText below already gives the new record's start;
    // the other way round the label would keep the old one.
    m_TextLog->appendTheString(m_Rec.resetRecord());
    m_Start->setText(m_Rec.startText());
}

void qwTxRxRecord::updateDisp()
{
    m_End->setText(m_Rec.endText());
    m_Duration->setText(m_Rec.durationText());
    for (int dir = 0; dir < 2; ++dir)
        for (int col = 0; col < 3; ++col)
            m_Counts[size_t(dir)][size_t(col)]->setText(
                m_Rec.countText(xTxRxRecorder::Direction(dir), xTxRxRecorder::Column(col)));
}
