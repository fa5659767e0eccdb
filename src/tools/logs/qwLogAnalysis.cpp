/*
 * Lets the user pick an AIS log by dialog or drop, counts its lines as a pre-check, and hands it
 * to an analysis engine that the page creates and deletes itself. Commands go out through
 * signal_SendMsg_2 to the engine's handleMsg. Reports come back as messages, which handleMsg looks
 * up in one static table that fills the log pane and the progress bar. The path field is the
 * shared input: the pre-check, the analysis and the line-by-line delivery each read it afresh when
 * they start.
 */
#include "qwLogAnalysis.h"

#include "core/ui/xqFileDialog.h"
#include "pages/traffic/qwTextLog.h"
#include "pages/traffic/xAisMsgFilter.h"
#include "qLogAnalysis.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "widgets/views/xqScrollArea.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QTimer>
#include <QHBoxLayout>
#include <QMimeData>
#include <QProgressBar>
#include <QThread>
#include <QVBoxLayout>

namespace {

// Indexed like m_Lists, whose size is 2 * xFilter_Count = 4; another filter kind needs two more
// texts here.
constexpr const char* ListPlaceholders[4] = {"MMSI allow list", "MMSI deny list", "Msg Id allow list",
                                             "Msg Id deny list"};

} // namespace

// The three steps depend on their order: setupDisp lays out widgets that init creates, and
// setupConnection connects them and the engine.
qwLogAnalysis::qwLogAnalysis(QWidget* parent) : xqWidget(parent), m_Reader(qLogAnalysis::MaxLineBytes)
{
    qDebug().noquote() << "qwLogAnalysis " << QThread::currentThreadId();
    init();
    setupDisp();
    setupConnection();
}

// Thread_Stop goes out while the engine still exists to take it. The engine is created without a
// QObject parent, so the page deletes it here.
qwLogAnalysis::~qwLogAnalysis()
{
    emit signal_SendMsg_2(xMsg::Thread_Stop, QVariant());
    delete m_Engine;
}

void qwLogAnalysis::init()
{
    setAcceptDrops(true);
    m_Engine = new qLogAnalysis;
    addChildWidget(m_Engine);

    m_PathField = new xqLineEdit(this);
    m_PathField->setPlaceholderText(QStringLiteral("drag drop the AIS log file here"));
    m_Browse = new xqPushButton(this);
    m_Browse->setText(QStringLiteral("..."));
    m_Browse->setToolTip(QStringLiteral("Browse"));
    m_Progress = new QProgressBar(this);
    for (int k = 0; k < 2 * xFilter_Count; ++k) {
        m_Lists[k] = new xqPlainTextEdit(this);
        m_Lists[k]->setPlaceholderText(QLatin1String(ListPlaceholders[k]));
    }
    m_Analysis = new xqPushButton(this);
    m_Analysis->setText(QStringLiteral("Analysis"));
    m_Analysis->setToolTip(QStringLiteral("Start analysis"));
    m_Log = new qwTextLog(this);
    m_Log->setLogFileName(QLatin1String(LogName));
    m_Log->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void qwLogAnalysis::setupDisp()
{
    auto* content = new xqWidget;
    auto* column = new QVBoxLayout;
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(new xqLabel(QStringLiteral("File"), content));
    fileRow->addWidget(m_PathField, 1);
    fileRow->addWidget(m_Browse);
    column->addLayout(fileRow);
    column->addWidget(m_Progress);
    auto* lists = new QHBoxLayout;
    for (xqPlainTextEdit* list : m_Lists)
        lists->addWidget(list);
    column->addLayout(lists);
    column->addWidget(m_Analysis);
    column->addWidget(m_Log, 1);
    xqScrollArea::setPageLayout(this, column, content);
}

// Both directions end in a handleMsg: the page's signal in the engine's, the engine's parent
// signal in the page's. Each lambda has its receiver as context object, so Qt drops the connection
// when that receiver is destroyed.
void qwLogAnalysis::setupConnection()
{
    connect(this, &qwLogAnalysis::signal_SendMsg_2, m_Engine,
            [this](xMsg::xMsgType msg, const QVariant& var) { m_Engine->handleMsg(msg, var); });
    serve(this, msgTable());
    connect(m_Engine, &qLogAnalysis::signal_SendMsgParent, this,
            [this](xMsg::xMsgType msg, const QVariant& var) { handleMsg(msg, var); });
    connect(m_Browse, &QPushButton::clicked, this, &qwLogAnalysis::onBrowse);
    connect(m_Analysis, &QPushButton::clicked, this, &qwLogAnalysis::onAnalysis);
}

void qwLogAnalysis::appendLog(const QString& text)
{
    m_Log->appendTheString(text + QLatin1Char('\n'));
}

// Built once, on first use, and shared by all pages of this class. The handlers capture nothing
// and get their page as an argument, so no page's state may be kept in the table.
const xqMsgTable<qwLogAnalysis>& qwLogAnalysis::msgTable()
{
    using P = qwLogAnalysis;
    static const xqMsgTable<P> table{
        {xMsg::LA_AppenLog, [](P& page, const QVariant& var) { page.appendLog(var.toString()); }},
        {xMsg::LA_UpdateProgress,
         [](P& page, const QVariant& var) {
             page.m_Progress->setValue(var.toInt());
             // The comparison reads the bar, not the message. With the bar's default range of 0 to
             // 100, a report of 99 only moves it, while 100 beeps and lists the counts.
             if (page.m_Progress->value() == page.m_Progress->maximum()) {
                 QApplication::beep();
                 page.handleResult();
             }
         }},
        {xMsg::LA_ParserDone, [](P& page, const QVariant&) { page.onParserDone(); }},
    };
    return table;
}

void qwLogAnalysis::handleMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}

// Names follows the order of qLogAnalysis::xLogCount, since k serves as index into both. For k = 2
// and a count of 57 the line reads "Rx Ch A 57".
void qwLogAnalysis::handleResult()
{
    static constexpr const char* Names[qLogAnalysis::LogCount] = {"Tx Ch A %1", "Tx Ch B %1", "Rx Ch A %1",
                                                                  "Rx Ch B %1"};
    for (int k = 0; k < qLogAnalysis::LogCount; ++k)
        appendLog(QString::fromLatin1(Names[k]).arg(m_Engine->logCount(qLogAnalysis::xLogCount(k))));
}

void qwLogAnalysis::preparserFile()
{
    const QString path = m_PathField->text();
    qDebug().noquote() << "std string:" << path;
    if (!QFileInfo::exists(path)) {
        appendLog(QStringLiteral("file not exist %1").arg(path));
        qDebug().noquote() << "Dropped file:" << path;
        return;
    }
    appendLog(QStringLiteral("get file %1").arg(path));
    m_Progress->setValue(0);
    QFile file(path);
    // A folder passes the exists test above, so it is sorted out here: "get file" is logged for
    // it, but no line count follows.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return;
    appendLog(QStringLiteral("line count %1").arg(xLogLineReader::countLines(file)));
}

// The empty path is tested on its own and reported like a missing file, with nothing after the
// colonless text. The engine hears of neither.
void qwLogAnalysis::onAnalysis()
{
    const QString path = m_PathField->text();
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        appendLog(QStringLiteral("file not exist %1").arg(path));
        return;
    }
    m_Progress->setValue(0);
    // The path goes first, so that the engine has its input by the time LA_Start arrives.
    emit signal_SendMsg_2(xMsg::LA_InputFile, path);
    emit signal_SendMsg_2(xMsg::LA_Start, QVariant());
}

// Delivers at most one line per call; the open state of m_File carries the position from one call
// to the next. A path that is no readable file ends the step without a message.
void qwLogAnalysis::onParserDone()
{
    // The delivery reads the path field's log from its first line.
    if (!m_File.isOpen()) {
        m_File.setFileName(m_PathField->text());
        if (!QFileInfo(m_File.fileName()).isFile() || !m_File.open(QIODevice::ReadOnly))
            return;
        m_Reader.restart();
    }
    QByteArray line;
    const xLogLineReader::xRead read = m_Reader.readComplete(m_File, line);
    if (read == xLogLineReader::Later) {
        // Through a too-long line a bounded piece a turn of the loop.
        QTimer::singleShot(0, this, &qwLogAnalysis::onParserDone);
        return;
    }
    if (read == xLogLineReader::End) {
        // Closing the file is what lets the next call start over: it finds the file closed, takes
        // the path field's current text and restarts the reader.
        m_Progress->setValue(m_Progress->maximum());
        m_File.close();
        return;
    }
    m_Progress->setValue(m_Progress->value() + 1);
    emit signal_SendMsg_2(xMsg::LA_ParserSentence, QString::fromUtf8(line));
}

void qwLogAnalysis::setupLogAnalysisPar()
{
    m_Progress->setValue(0);
    emit signal_SendMsg_2(xMsg::LA_InputFile, m_PathField->text());
}

void qwLogAnalysis::apppendRowData(const QString& text)
{
    appendLog(text);
}

void qwLogAnalysis::updateProgress()
{
    m_Progress->setValue(m_StoredProgress);
}

bool qwLogAnalysis::isInTheList(quint32 value, const QString& text)
{
    return xAisMsgFilter::isInTheList(value, text);
}

void qwLogAnalysis::onBrowse()
{
    const QString path =
        xqFileDialog::getOpenFileName(this, QStringLiteral("Open log File"), QDir::currentPath(),
                                      QStringLiteral("All file(*.*);; %1").arg(QStringLiteral("Text Files(*.txt)")));
    if (path.isEmpty())
        return;
    m_PathField->setText(path);
    preparserFile();
}

// Accepts whatever carries URLs; whether one of them is an existing local path is decided at the
// drop.
void qwLogAnalysis::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

// Takes the first URL that names an existing local path and ignores the rest. A web URL gives an
// empty toLocalFile() and is passed over. The pre-check is called explicitly because no connection
// here reacts to a change of the path field.
void qwLogAnalysis::dropEvent(QDropEvent* event)
{
    for (const QUrl& url : event->mimeData()->urls()) {
        const QString path = url.toLocalFile();
        if (path.isEmpty() || !QFileInfo::exists(path))
            continue;
        qDebug().noquote() << "Dropped file:" << path;
        m_PathField->setText(path);
        preparserFile();
        return;
    }
}
