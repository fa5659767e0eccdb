/*
 * Plays a log file through qLogReplay and runs a filtered analysis of the same file through
 * qLogAnalysisRun, both created and owned by this page. A new path is checked by the replay, whose
 * state signal then sets the buttons through applyState; both workers share one log pane and one
 * progress bar. Access to the path field hangs on two flags, m_PathOpen from the replay and
 * m_Analyzing from the analysis, which updatePathAccess combines. Closing the page stops the
 * analysis but only pauses a playing replay.
 */
#include "qwPlayLog.h"

#include "core/ui/xqFileDialog.h"
#include "core/xqLanguist.h"
#include "core/ui/xqStyleSheet.h"
#include "qwGenAnalysisFile.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSlider.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "widgets/views/xqScrollArea.h"

#include <QDebug>
#include <QDir>
#include <QDragEnterEvent>
#include <QCloseEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStyle>
#include <QVBoxLayout>

#include <climits>
#include <initializer_list>

// The position is the only link between a text, its editor in m_Lists and the list that
// analyzeFile passes on, so a change of order has to be made in all of them.
const std::array<const char*, qwPlayLog::ListCount> qwPlayLog::ListPlaceholders{
    "MMSI allowed list",      "MMSI denied list",      "Msg Id allowed list", "Msg Id denied list",
    "Formatter allowed list", "Formatter denied list",
};

namespace {

// The range has to be set before the value: a QSpinBox starts with 0 to 99, so a value of 1000 set
// first would be cut to 99. The lower bound of 1 keeps zero out of the intervals and line counts
// taken from these boxes.
xqSpinBox* spinBox(QWidget* parent, int value)
{
    auto* box = new xqSpinBox(parent);
    box->setRange(1, INT_MAX);
    box->setValue(value);
    return box;
}

xqPushButton* button(QWidget* parent, const QString& text)
{
    auto* b = new xqPushButton(parent);
    b->setText(text);
    return b;
}

} // namespace

// init runs before setupConnection, so the starting values it sets trigger none of the page's
// handlers.
qwPlayLog::qwPlayLog(QWidget* parent) : xqWidget(parent)
{
    setObjectName(QStringLiteral("qwPlayLog"));
    qDebug().noquote() << objectName();
    setAcceptDrops(true);
    init();
    setupDisp();
    setupConnection();
}

// m_Run is also a QObject child of the page. Deleting it by hand takes it off the parent's child
// list, so it is not freed a second time there.
qwPlayLog::~qwPlayLog()
{
    // A run ends at its next line, before the controls go; its outputs are
    // closed with what they hold.
    delete m_Run;
}

void qwPlayLog::init()
{
    m_Replay = new qLogReplay(this);
    addChildWidget(m_Replay);
    m_Run = new qLogAnalysisRun(this);

    m_ResendBox = new xqCheckBox(this);
    m_ResendBox->setText(QStringLiteral("Auto resend"));
    m_ResendInterval = spinBox(this, 1000);
    // The value set in the box above does not reach the timer, because the two are connected only
    // later; both therefore have to start with the same number.
    m_TimerResend.setInterval(1000);

    m_PathField = new xqLineEdit(this);
    m_PathField->setObjectName(QStringLiteral("pathField"));
    // Before the connections: no check runs at start-up.
    m_PathField->setText(QLatin1String(xLogReplay::DefaultPath));
    m_Browse = button(this, QStringLiteral("..."));
    m_Browse->setToolTip(QStringLiteral("Browse"));
    m_Spare = spinBox(this, INT_MAX);
    // This start value is not sent to the replay either: setLinesPerTick is called only when the
    // box changes, so box and replay must begin from the same default.
    m_JamboLine = spinBox(this, xLogReplay::DefaultLinesPerTick);
    m_Play = button(this, QStringLiteral("Play Log"));
    m_Play->setIcon(xqStyleSheet::getIcon(QStyle::SP_MediaPlay));
    // Stays off until a state report of the replay enables it in applyState; the analysis button
    // below starts the same way.
    m_Play->setEnabled(false);
    m_Stop = button(this, QStringLiteral("Stop"));
    m_Stop->setIcon(xqStyleSheet::getIcon(QStyle::SP_MediaStop));

    m_LineField = new xqLineEdit(this);
    m_PlayLine = button(this, QStringLiteral("Play Line"));
    m_HexField = new xqLineEdit(this);
    m_HexSend = button(this, QStringLiteral("Send"));
    // Neither sends what its field holds: a button offered for it would
    // seem to send and do nothing.
    for (xqPushButton* held : {m_PlayLine, m_HexSend}) {
        held->setEnabled(false);
        held->setToolTip(QStringLiteral("Sends nothing: a log's lines go out with \"Play Log\"."));
    }

    for (int k = 0; k < ListCount; ++k) {
        m_Lists[size_t(k)] = new xqPlainTextEdit(this);
        m_Lists[size_t(k)]->setPlaceholderText(QLatin1String(ListPlaceholders[size_t(k)]));
    }
    m_Progress = new QProgressBar(this);
    m_ProgressText = new xqLabel(this);
    m_EnableLog = new xqCheckBox(this);
    m_EnableLog->setText(QStringLiteral("Enable Log"));
    m_EnableLog->setChecked(true);
    m_LogPane = new QPlainTextEdit(this);
    m_LogPane->setObjectName(QStringLiteral("logPane"));
    m_ClearLog = button(this, QStringLiteral("Clear log"));

    // Option k takes its name part and extension from xLogAnalyzer::Outputs[k], and analyzeFile
    // reads the options back by the same index.
    for (int k = 0; k < OptionCount; ++k) {
        auto* option = new qwGenAnalysisFile(this);
        option->setFileAppendName(QLatin1String(xLogAnalyzer::Outputs[k].appendName));
        option->setFileExtenstion(QLatin1String(xLogAnalyzer::Outputs[k].extension));
        m_Options[size_t(k)] = option;
    }
    m_Analysis = button(this, QStringLiteral("Analysis file"));
    m_Analysis->setEnabled(false);
}

void qwPlayLog::setupDisp()
{
    m_Content = new xqWidget;
    auto* column = new QVBoxLayout;

    m_ResendGroup = new xqGroupBox(m_Content);
    m_ResendGroup->setTitle(QStringLiteral("Auto Resend"));
    auto* resend = new QVBoxLayout(m_ResendGroup);
    resend->addWidget(m_ResendBox);
    auto* resendRow = new QHBoxLayout;
    resendRow->addWidget(new xqLabel(QStringLiteral("Resend Interval (ms) "), m_ResendGroup));
    resendRow->addWidget(m_ResendInterval);
    resend->addLayout(resendRow);

    m_FileGroup = new xqGroupBox(m_Content);
    m_FileGroup->setTitle(QStringLiteral("Log File"));
    auto* file = new QVBoxLayout(m_FileGroup);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(new xqLabel(QStringLiteral("File Path"), m_FileGroup));
    pathRow->addWidget(m_PathField, 1);
    pathRow->addWidget(m_Browse);
    file->addLayout(pathRow);
    // Play and Stop lead the row: in sight in the panel as it opens.
    auto* playRow = new QHBoxLayout;
    playRow->addWidget(m_Play);
    playRow->addWidget(m_Stop);
    playRow->addWidget(m_Spare);
    playRow->addWidget(new xqLabel(QStringLiteral("Jambo Line"), m_FileGroup));
    playRow->addWidget(m_JamboLine);
    file->addLayout(playRow);

    // Built, never shown: nothing reaches the device through them.
    m_LineGroup = new xqGroupBox(this);
    m_LineGroup->setTitle(QStringLiteral("Line Command"));
    auto* line = new QHBoxLayout(m_LineGroup);
    line->addWidget(m_LineField);
    line->addWidget(m_PlayLine);
    m_LineGroup->hide();
    m_HexGroup = new xqGroupBox(this);
    m_HexGroup->setTitle(QStringLiteral("Hex Data"));
    auto* hex = new QHBoxLayout(m_HexGroup);
    hex->addWidget(m_HexField);
    hex->addWidget(m_HexSend);
    m_HexGroup->hide();

    m_FilterGroup = new xqGroupBox(m_Content);
    m_FilterGroup->setTitle(QStringLiteral("Filter"));
    auto* filter = new QVBoxLayout(m_FilterGroup);
    auto* lists = new QHBoxLayout;
    for (xqPlainTextEdit* list : m_Lists)
        lists->addWidget(list);
    filter->addLayout(lists);
    auto* grid = new QGridLayout;
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(1, 1);
    filter->addLayout(grid);
    auto* slider = new xqSlider(m_FilterGroup);
    slider->setFocusPolicy(Qt::StrongFocus);
    slider->setTickPosition(QSlider::TicksBothSides);
    slider->setTickInterval(10);
    slider->setSingleStep(1);
    slider->hide();
    (new xqLabel(m_FilterGroup))->hide();
    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(m_Progress, 1);
    progressRow->addWidget(m_ProgressText);
    filter->addLayout(progressRow);
    filter->addWidget(m_EnableLog);
    filter->addWidget(m_LogPane, 1);
    filter->addWidget(m_ClearLog);

    m_AnalysisGroup = new xqGroupBox(m_Content);
    m_AnalysisGroup->setTitle(QStringLiteral("Analysis"));
    auto* analysis = new QVBoxLayout(m_AnalysisGroup);
    analysis->setContentsMargins(0, 0, 0, 0);
    for (qwGenAnalysisFile* option : m_Options)
        analysis->addWidget(option);
    analysis->addWidget(m_Analysis);
    m_AnalysisGroup->setFoldable(true);

    column->addWidget(m_ResendGroup);
    column->addWidget(m_FileGroup);
    column->addWidget(m_FilterGroup);
    column->addWidget(m_AnalysisGroup);
    column->addStretch(1);
    xqScrollArea::setPageLayout(this, column, m_Content);
}

// The controls never touch the two workers' results directly: replay and analysis report by
// signal, and the slots connected here turn that into button states, progress and log lines.
void qwPlayLog::setupConnection()
{
    connect(m_Browse, &QPushButton::clicked, this, &qwPlayLog::onBrowse);
    // A path set whole (Browse, a drop) is checked at once; a typed one when
    // the user is done with it (Enter, focus out, Play), not per keystroke.
    connect(m_PathField, &QLineEdit::textChanged, this, [this](const QString& path) {
        // QLineEdit clears the modified flag on setText and sets it on typing, which is how the
        // two kinds of change are told apart.
        if (!m_PathField->isModified())
            m_Replay->checkInputFile(path);
    });
    connect(m_PathField, &QLineEdit::editingFinished, this, &qwPlayLog::checkTypedPath);
    connect(m_Play, &QPushButton::clicked, this, [this] {
        // An edited path that has not been checked yet is checked now, and a failed check keeps
        // the replay from being started.
        if (checkTypedPath())
            m_Replay->onPlayLog();
    });
    connect(m_Stop, &QPushButton::clicked, m_Replay, &qLogReplay::onStop);
    connect(m_JamboLine, QOverload<int>::of(&QSpinBox::valueChanged), m_Replay, &qLogReplay::setLinesPerTick);
    connect(m_Replay, &qLogReplay::signal_LogLine, this, &qwPlayLog::appendLog);
    // The signal also carries the state, but the table of control settings is looked up by entry,
    // so only the second argument is used.
    connect(m_Replay, &qLogReplay::signal_StateChanged, this, [this](int, int entry) { applyState(entry); });
    connect(m_Replay, &qLogReplay::signal_Progress, this, &qwPlayLog::showProgress);
    connect(m_Replay, &qLogReplay::signal_SourcePath, this, [this](const QString& path) {
        for (qwGenAnalysisFile* option : m_Options)
            option->setSourceFilePath(path);
    });

    connect(m_ResendBox, &xqCheckBox::checkStateChanged, this, [this](Qt::CheckState state) {
        m_HexSend->setText(state == Qt::Checked ? QStringLiteral("Auto Send") : QStringLiteral("Send"));
    });
    connect(m_ResendInterval, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this](int ms) { m_TimerResend.setInterval(ms); });
    connect(m_ClearLog, &QPushButton::clicked, this, &qwPlayLog::ClearLog);

    connect(m_Analysis, &QPushButton::clicked, this, &qwPlayLog::analyzeFile);
    connect(m_Run, &qLogAnalysisRun::progress, this, [this](qint64 done, qint64 total) {
        // The product is formed in 64 bits before it is narrowed, since 30,000,000 * 100 would no
        // longer fit an int. 512 of 2048 gives 25, and the division rounds down, so 999 of 1000
        // still shows 99. A total of 0 counts as complete and avoids a division by zero.
        showProgress(total > 0 ? int(done * 100 / total) : 100, 100);
    });
    connect(m_Run, &qLogAnalysisRun::logLine, this, &qwPlayLog::appendLog);
    // The controls are released whichever way the run ended; its result flag is not looked at.
    connect(m_Run, &qLogAnalysisRun::finished, this, [this](bool) { setAnalyzing(false); });
}

// Applies one row of the replay's control table. Unchanged leaves a control as an earlier entry
// set it. The path's setting is stored rather than applied directly, so that an entry arriving
// during an analysis cannot unlock the field. The analysis button can be set at once: while its
// group is disabled it stays unusable and shows its own state when the group is enabled again.
void qwPlayLog::applyState(int entry)
{
    const xLogReplay::xControls& c = xLogReplay::controls(xLogReplay::xEntry(entry));
    m_Play->setEnabled(c.playEnabled);
    m_Play->setIcon(xqStyleSheet::getIcon(c.pauseIcon ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    if (c.path != xLogReplay::xAccess::Unchanged)
        m_PathOpen = c.path == xLogReplay::xAccess::Enabled;
    updatePathAccess();
    if (c.analysis != xLogReplay::xAccess::Unchanged)
        m_Analysis->setEnabled(c.analysis == xLogReplay::xAccess::Enabled);
}

// The maximum goes first because QProgressBar ignores a value beyond its range: with the bar still
// at 100, a step to 250 of 1000 would be lost. The text is made from what the bar then holds, so
// the two agree.
void qwPlayLog::showProgress(int value, int maximum)
{
    m_Progress->setMaximum(maximum);
    m_Progress->setValue(value);
    m_ProgressText->setText(xLogReplay::progressText({m_Progress->value(), m_Progress->maximum()}));
}

// appendPlainText alone follows new text only if the view is already at the bottom. Moving the
// cursor to the end brings each new line into sight, at the price of any selection the user has
// made in the pane.
void qwPlayLog::appendLog(const QString& text)
{
    m_LogPane->appendPlainText(text);
    QTextCursor cursor = m_LogPane->textCursor();
    cursor.movePosition(QTextCursor::End);
    m_LogPane->setTextCursor(cursor);
}

void qwPlayLog::ClearLog()
{
    m_LogPane->clear();
}

bool qwPlayLog::playLog()
{
    return m_Replay->playLog(m_PathField->text());
}

// A negative count means that the file could not be counted. It is logged and still returned, so a
// caller has to test for it before using the number.
qint64 qwPlayLog::getFileLineCount(const QString& path)
{
    const qint64 lines = xLogReplay::fileLineCount(path);
    if (lines < 0)
        appendLog(QLatin1String(xLogReplay::LineCountFailText));
    return lines;
}

// Checks the path only if it was edited since the last check. True for an unedited field means
// that nothing new was typed, not that the path has passed.
bool qwPlayLog::checkTypedPath()
{
    if (!m_PathField->isModified())
        return true;
    // Cleared before the check, so that a further editingFinished, such as a focus loss right
    // after Enter, returns at once instead of checking the same text twice.
    m_PathField->setModified(false);
    return m_Replay->checkInputFile(m_PathField->text()) == xLogReplay::Check_Ok;
}

void qwPlayLog::onBrowse()
{
    const QString path = xqFileDialog::getOpenFileName(this, QLatin1String(xLogReplay::BrowseCaption),
                                                       QDir::toNativeSeparators(QStringLiteral("./")),
                                                       QLatin1String(xLogReplay::BrowseFilter));
    if (path.isEmpty())
        return;
    // Setting the text runs the replay's check through textChanged if the path differs from the
    // one shown; the bar is reset after that.
    m_PathField->setText(path);
    m_Progress->setValue(0);
}

void qwPlayLog::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

// Each path is set, and so checked, in turn; with several files dropped the last one remains in
// the field.
void qwPlayLog::dropEvent(QDropEvent* event)
{
    // The path field is locked while a replay plays or an analysis runs;
    // stopped or finished, another log can be dropped.
    if (!m_PathField->isEnabled())
        return;
    for (const QString& path : xLogReplay::dropPaths(event->mimeData()->urls()))
        m_PathField->setText(path);
}

// Only a playing replay counts; a paused one does not.
bool qwPlayLog::sendsOnItsOwn() const
{
    return m_Replay->state() == xLogReplay::State_Playing;
}

void qwPlayLog::stopForTheEnd()
{
    m_Replay->stopForTheEnd();
}

// The analysis is stopped whatever the replay does. The replay is paused only from the playing
// state, so closing an idle or already paused page adds no line to the log.
void qwPlayLog::closeEvent(QCloseEvent* event)
{
    m_Run->stop();
    // Closed with the engineering panel: lines reach the device only while
    // the page is in sight. Paused, not stopped: Play goes on where it stood.
    if (m_Replay->state() == xLogReplay::State_Playing) {
        m_Replay->playLog_Pause();
        appendLog(xqLanguist::tr(xLogReplay::PanelClosedText));
    }
    xqWidget::closeEvent(event);
}

// Copies the options and list texts into one request before the run starts, and does nothing while
// a run is still going.
void qwPlayLog::analyzeFile()
{
    if (m_Run->isRunning())
        return;
    xGenAnalysisFile::xOptions options;
    for (int k = 0; k < OptionCount; ++k)
        options[size_t(k)] = m_Options[size_t(k)]->option();
    std::array<QString, ListCount> lists;
    for (int k = 0; k < ListCount; ++k)
        lists[size_t(k)] = m_Lists[size_t(k)]->toPlainText();
    showProgress(0, 100);
    // Locking has to come before start: if the run ended within that call, its finished signal
    // would release the controls, and a later lock would then stay on. A refused start is released
    // by hand below.
    setAnalyzing(true);
    if (!m_Run->start(xGenAnalysisFile::request(m_PathField->text(), options, lists)))
        setAnalyzing(false);
}

void qwPlayLog::setAnalyzing(bool on)
{
    // The path, lists and options stay as the run took them while it lasts;
    // "Play Log" (Pause), "Stop" and "Jambo Line" keep steering a replay.
    // The controls keep their own states underneath.
    m_Analyzing = on;
    // m_Spare is named singly because it shares its group with Play, Stop and the line count box,
    // which have to stay usable; the other three are disabled as whole groups.
    for (QWidget* w : std::initializer_list<QWidget*>{m_ResendGroup, m_Spare, m_FilterGroup, m_AnalysisGroup})
        w->setEnabled(!on);
    updatePathAccess();
}

// The field opens only when both sides allow it. If a replay stops during an analysis, m_PathOpen
// may turn true but the field stays locked until setAnalyzing(false) calls here again; if the
// analysis ends while a replay plays, m_PathOpen still holds it shut.
void qwPlayLog::updatePathAccess()
{
    const bool open = m_PathOpen && !m_Analyzing;
    m_PathField->setEnabled(open);
    m_Browse->setEnabled(open);
}
