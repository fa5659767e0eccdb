/*
 * Logs transmitted AIS packets and shows a count and an average power for channels A and B. A
 * packet comes in over the bus through msgTable(), m_Rec turns it into a text row, and the row
 * goes into the text log before the labels are refreshed from the recorder. Reset and the log's
 * own clear signal both lead to resetRecord(), which restarts the recorder and the log together.
 * The log's shown text can also be appended to a file the user picks.
 */
#include "tools/logs/qwTxRecord.h"

#include "core/qZarnData.h"
#include "core/xMsg.h"
#include "core/ui/xqFileDialog.h"
#include "core/ui/xqMessageBox.h"
#include "pages/traffic/qwTextLog.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/xqGroupBox.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QPlainTextEdit>
#include <QVBoxLayout>

// resetRecord() comes last because it writes the header row and refreshes the labels, so the log
// and the labels must exist by then.
qwTxRecord::qwTxRecord(QWidget* parent) : xqWidget(parent)
{
    setObjectName(QStringLiteral("qwTxRecord"));
    qDebug() << objectName();
    initObject();
    setupDisp_Dashboard();
    setupDisp();
    setupConnection();
    resetRecord();
}

void qwTxRecord::initObject()
{
    m_RecordGroup = new xqGroupBox(this);
    m_RecordGroup->setTitle(QStringLiteral("Tx Record"));
    m_TextLog = new qwTextLog(this);
    m_TextLog->setLogFileName(QLatin1String(LogName));
    m_TextLog->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Its language, theme and record clock follow the bus, as in every page.
    addChildWidget(m_TextLog);
    m_ResetButton = new xqPushButton(this);
    m_ResetButton->setText(QStringLiteral("Reset"));
    m_ResetButton->setIcon(QIcon(QStringLiteral(":/restore.png")));
    m_ResetButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

// Creates the count and power labels as well as placing them, so updateDisp() must not run before
// the loop has finished. Row 0 holds the captions; channel index 0 is A in row 1, index 1 is B in
// row 2.
void qwTxRecord::setupDisp_Dashboard()
{
    auto* grid = new QGridLayout(m_RecordGroup);
    grid->addWidget(new xqLabel(QStringLiteral("Tx Count"), m_RecordGroup), 0, 1);
    grid->addWidget(new xqLabel(QStringLiteral("Tx power (Avg.)"), m_RecordGroup), 0, 2);
    for (int ch = 0; ch < 2; ++ch) {
        grid->addWidget(new xqLabel(QStringLiteral("Ch %1").arg(QLatin1Char(ch == 0 ? 'A' : 'B')), m_RecordGroup),
                        1 + ch, 0);
        m_Count[size_t(ch)] = new xqLabel(m_RecordGroup);
        m_Power[size_t(ch)] = new xqLabel(m_RecordGroup);
        grid->addWidget(m_Count[size_t(ch)], 1 + ch, 1);
        grid->addWidget(m_Power[size_t(ch)], 1 + ch, 2);
    }
    updateDisp();
}

void qwTxRecord::setupDisp()
{
    auto* top = new QHBoxLayout;
    top->addWidget(m_RecordGroup, 1);
    top->addWidget(m_ResetButton, 0);
    auto* column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addWidget(m_TextLog, 1);
}

void qwTxRecord::setupConnection()
{
    serve(this, msgTable());
    connect(m_ResetButton, &QPushButton::clicked, this, &qwTxRecord::resetRecord);
    // resetRecord() clears the log itself, so this relies on clear() not emitting signal_ClearLog;
    // otherwise the two would call each other endlessly.
    connect(m_TextLog, &qwTextLog::signal_ClearLog, this, &qwTxRecord::resetRecord);
}

const xqMsgTable<qwTxRecord>& qwTxRecord::msgTable()
{
    using P = qwTxRecord;
    // One table serves all instances, which is why the handler takes the page as an argument. The
    // payload type is checked first because the cast from constData() checks nothing.
    static const xqMsgTable<P> table{
        {xMsg::Update_TxAisMsgLog,
         [](P& page, const QVariant& var) {
             // Read in place: the record is the bus's own for this call.
             if (var.userType() == qMetaTypeId<qZarnData>())
                 page.handleTxAisMsgLog(static_cast<const qZarnData*>(var.constData())->m_AisMsgPacket);
         }},
    };
    return table;
}

void qwTxRecord::handle_MsgObject(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}

// An empty row from the recorder means there is nothing to show, so neither the log nor the labels
// are touched.
void qwTxRecord::handleTxAisMsgLog(const xData_AisMsgPacket& packet)
{
    const QString row = m_Rec.handleTxAisMsgLog(packet);
    if (row.isEmpty())
        return;
    m_TextLog->appendTheString(row);
    updateDisp();
}

// Feeds the recorder a channel and power directly and refreshes the labels, without adding a row
// to the log.
void qwTxRecord::updateTxCountPower(char channel, unsigned int power)
{
    m_Rec.updateTxCountPower(channel, power);
    updateDisp();
}

void qwTxRecord::updateDisp()
{
    for (int ch = 0; ch < 2; ++ch) {
        m_Count[size_t(ch)]->setText(QString::number(m_Rec.txCount(ch)));
        m_Power[size_t(ch)]->setText(QString::number(m_Rec.txPowerAvg(ch)));
    }
}

// Writes to the view passed in, not to the page's own log; the view must not be null.
void qwTxRecord::apppendRowData(QPlainTextEdit* view, const QStringList& items)
{
    view->appendPlainText(getRowString(items));
}

void qwTxRecord::popUpMessageBox(const QString& text)
{
    // The box lives on the stack, so it is gone when this method returns.
    xqMessageBox box(this);
    box.setText(text);
    xqMessageBox::ask(box);
}

void qwTxRecord::exportToFile()
{
    const QString path = xqFileDialog::getOpenFileName(this, QLatin1String(xTxRecorder::ExportCaption),
                                                       xLogFileWriter::defaultFolder(),
                                                       QLatin1String(xTxRecorder::ExportFilter));
    // The rows still pending reach the view first, so the export holds every
    // row shown, as the view got it.
    m_TextLog->log().flush();
    // The time stamp is taken after the file dialog has closed, so it gives the time of the export
    // and not of the click.
    const QByteArray text = xTxRecorder::exportText(xLogFileWriter::getCurrentTimeStamp(),
                                                    m_TextLog->log().shownText());
    // The result of the append picks the message, so a failed open and a failed write are told
    // apart for the user.
    switch (xLogFileWriter::appendToFile(path, text)) {
    case xLogFileWriter::Ok: popUpMessageBox(QStringLiteral("Export complete")); break;
    case xLogFileWriter::OpenFailed: popUpMessageBox(QLatin1String(xLogFileWriter::OpenFailText)); break;
    case xLogFileWriter::WriteFailed: popUpMessageBox(QLatin1String(xLogFileWriter::WriteFailText)); break;
    }
}

// The clear must precede the header, or the header row would be removed with the old rows. The
// labels are refreshed last, from the recorder as it stands after its reset.
void qwTxRecord::resetRecord()
{
    m_Rec.resetRecord();
    m_TextLog->clear();
    m_TextLog->appendTheString(xTxRecorder::headerRow());
    updateDisp();
}
