/*
 * Connects a text log to a read-only view. Appended text goes into m_Log, and the timer's flush
 * brings it back through ViewAdapter into the view. Recording uses the file writer inside the same
 * log.
 */
#include "pages/monitor/qwConsoleLog.h"

#include "widgets/views/xqPlainTextEdit.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

void qwConsoleLog::ViewAdapter::appendChunk(const QString& chunk)
{
    xqPlainTextEdit* view = m_Owner.m_LogView;
    QScrollBar* bar = view->verticalScrollBar();
    // Must be read before the insertion, which moves the maximum. A reader who has scrolled up or
    // selected text keeps their place.
    const bool follow = bar->value() == bar->maximum() && !view->textCursor().hasSelection();
    // A cursor of its own leaves the view's cursor and selection alone.
    QTextCursor end(view->document());
    end.movePosition(QTextCursor::End);
    end.insertText(chunk);
    if (follow)
        bar->setValue(bar->maximum());
}

QString qwConsoleLog::ViewAdapter::plainText() const
{
    return m_Owner.m_LogView->toPlainText();
}

void qwConsoleLog::ViewAdapter::clear()
{
    m_Owner.m_LogView->clear();
}

qwConsoleLog::qwConsoleLog(QWidget* parent, xLogFileWriter::Clock clock)
    : xqWidget(parent), m_Log(&m_ViewAdapter, std::move(clock))
{
    // m_Log already holds the adapter by now, but the adapter dereferences m_LogView, so nothing
    // may reach the view before this line.
    m_LogView = new xqPlainTextEdit(this);
    m_LogView->setMinimumHeight(1);
    m_LogView->setReadOnly(true);
    m_LogView->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_LogView->document()->setUndoRedoEnabled(false);
    m_LogView->setMaximumBlockCount(xTextLog::MaxViewBlocks);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_LogView);
    connect(this, &xqWidget::signalMsgToChild, this, &qwConsoleLog::handleMsg);
    connect(&m_FlushTimer, &QTimer::timeout, this, &qwConsoleLog::handle_TimerUpdateText);
    m_FlushTimer.start(xTextLog::FlushIntervalMs);
}

qwConsoleLog::~qwConsoleLog()
{
    m_FlushTimer.stop();
}

void qwConsoleLog::handleMsg(int, const QVariant&) {}

void qwConsoleLog::handleClaerLog()
{
    m_Log.clear();
    emit signal_ClearLog();
}

QTextDocument* qwConsoleLog::document() const
{
    return m_LogView->document();
}

void qwConsoleLog::setLogFileName(const QString& name)
{
    m_Path = m_Log.setLogFileName(name);
}

bool qwConsoleLog::startRecording(const QString& path)
{
    // A given path is remembered even if the start fails, and later starts without a path use it.
    if (!path.isEmpty())
        m_Path = path;
    if (m_Log.fileWriter().startRecording(m_Path) != xLogFileWriter::Ok)
        return false;
    emit signal_RecordStart(true);
    return true;
}

void qwConsoleLog::stopRecording()
{
    if (!m_Log.fileWriter().isRecording())
        return;
    // Pending lines must reach the file before it is closed.
    m_Log.flush();
    m_Log.fileWriter().stopRecording();
    emit signal_RecordStart(false);
}
