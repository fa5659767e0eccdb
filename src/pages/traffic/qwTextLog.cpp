/*
 * Shows a running text log with controls for font size, hex mode, clearing, export and recording
 * to a file. A timer drives m_Log, whose text reaches the view in chunks through ViewAdapter:
 * inserted at once while the widget is visible, otherwise held until it is shown or its document
 * is asked for. Both ways end in insert, where makeRoom first removes the oldest lines to keep the
 * view bounded. The log's file writer is shared with the qwFileWriter strip, so the strip has to
 * be destroyed before the log.
 */
#include "pages/traffic/qwTextLog.h"

#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "core/xqLanguist.h"
#include "core/ui/xqFileDialog.h"
#include "core/ui/xqMessageBox.h"
#include "core/ui/xqStyleSheet.h"
#include "pages/traffic/qwFileWriter.h"
#include "widgets/base/qwLabelSwitchButton.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/base/xqTextFit.h"
#include "widgets/views/xqFrame.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "widgets/views/xqScrollArea.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <climits>
#include <QVBoxLayout>

namespace {

const QString kNoTitle = QStringLiteral(" ");

// Makes room for a chunk of `lines` lines and `chars` characters in a view
// that keeps at most `maxBlocks` blocks and xTextLog::MaxViewChars
// characters: the oldest lines go in one removal. The document's own bound
// removes them one block at a time and lays each out first (lines never
// shown, about to go), which cost a full log most of the GUI thread's time at
// a busy link. Returns how many lines of the chunk still fit (all but the
// oldest when the chunk alone fills the view).
int makeRoom(QTextDocument* doc, int lines, int chars, int maxBlocks)
{
    const int keep = maxBlocks - 1; // the empty block after the last line break
    const int blocks = doc->blockCount();
    // With maxBlocks 1001, a document of 900 blocks and a chunk of 200 lines, excess is 99: 801
    // blocks stay and the insert brings them to 1001. A chunk of 1000 lines or more fills the view
    // alone, so every block goes. Zero or less means that no line has to leave.
    const int excess = lines >= keep ? blocks : blocks + lines - maxBlocks;
    // Where what stays begins: after the excess blocks, and after enough
    // characters for the chunk's to fit.
    int from = excess <= 0 ? 0 : excess >= blocks ? doc->characterCount() : doc->findBlockByNumber(excess).position();
    // characterCount includes the final block separator, hence the minus one. Were the limit 1000,
    // a text of 900 characters and a chunk of 300 would give 200, the least that must go from the
    // top.
    const int overChars = doc->characterCount() - 1 + chars - xTextLog::MaxViewChars;
    if (overChars > from) {
        const QTextBlock block = doc->findBlock(overChars);
        // The cut is rounded up to a block start so that no partial line stays at the top. A cut
        // at 200 in a block that begins at 180, with the next at 230, moves to 230; a block
        // beginning at 200 is cut right there. In the last block or past the text there is no
        // later start, so the whole document goes.
        from = !block.isValid() || !block.next().isValid() ? doc->characterCount()
               : block.position() == overChars             ? overChars
                                                           : block.next().position();
    }
    if (from > 0) {
        QTextCursor top(doc);
        // Inside an edit block the cursor lays out no line to place itself.
        top.beginEditBlock();
        // The last position a cursor can take is characterCount() - 1, so a cut past it could not
        // be set and the selection runs to the end instead.
        if (from >= doc->characterCount() - 1)
            top.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        else
            top.setPosition(from, QTextCursor::KeepAnchor);
        top.removeSelectedText();
        top.endEditBlock();
    }
    return std::min(lines, keep);
}

} // namespace

// --- view ----------------------------------------------------------------------

void qwTextLog::ViewAdapter::appendChunk(const QString& chunk)
{
    if (m_Owner.isVisible()) {
        // Waiting text is older than this chunk and has to go in first to keep the log in order.
        showWaiting();
        insert(chunk);
        return;
    }
    const int lines = int(chunk.count(QLatin1Char('\n')));
    m_Waiting.emplace_back(chunk, lines);
    m_WaitingChars += chunk.size();
    m_WaitingLines += lines;
    // Drops the oldest chunk as long as the rest alone still fills the view, so a long hidden log
    // does not pile up text. With a line limit of 1000 and chunks of 400, 500 and 600 lines, 1100
    // remain without the first, so it goes; only 600 would remain without the second, so it stays
    // unless the characters reach their limit. The newest chunk is kept whatever its size.
    while (m_Waiting.size() > 1) {
        const auto& first = m_Waiting.front();
        if (m_WaitingLines - first.second < xTextLog::MaxViewLines
            && m_WaitingChars - first.first.size() < xTextLog::MaxViewChars)
            break;
        m_WaitingChars -= first.first.size();
        m_WaitingLines -= first.second;
        m_Waiting.pop_front();
    }
}

void qwTextLog::ViewAdapter::showWaiting()
{
    if (m_Waiting.empty())
        return;
    QString waiting;
    if (m_Waiting.size() == 1) {
        // A single chunk shares its QString data instead of copying the text; several are joined
        // so that the document is edited only once.
        waiting = m_Waiting.front().first;
    } else {
        waiting.reserve(m_WaitingChars);
        for (const auto& chunk : m_Waiting)
            waiting += chunk.first;
    }
    m_Waiting.clear();
    m_WaitingChars = 0;
    m_WaitingLines = 0;
    // Only whole chunks were dropped while waiting, so the joined text can still exceed a limit
    // and is cut to what the view keeps.
    const int from = xTextLog::keptFrom(waiting, xTextLog::MaxViewLines, xTextLog::MaxViewChars);
    insert(from == 0 ? waiting : waiting.mid(from));
}

void qwTextLog::ViewAdapter::insert(const QString& chunk)
{
    xqPlainTextEdit* view = m_Owner.m_LogView;
    QScrollBar* bar = view->verticalScrollBar();
    // Cursor and scroll state are read before any edit, because trimming and inserting change them
    // and the choice to follow new text depends on where the user stood.
    const QTextCursor before = view->textCursor();
    const int value = bar->value();
    const int maximum = bar->maximum();
    QTextDocument* doc = view->document();
    // Line feeds end lines (CR LF is one); a lone CR makes a block too, and
    // the document's own bound then removes what is left over.
    const int lines = int(chunk.count(QLatin1Char('\n')));
    // A maximumBlockCount of 0 means no limit in Qt; INT_MAX then turns off the trimming by lines
    // while the character limit still applies.
    const int fit =
        makeRoom(doc, lines, chunk.size(), doc->maximumBlockCount() > 0 ? doc->maximumBlockCount() : INT_MAX);
    QTextCursor end(doc);
    end.movePosition(QTextCursor::End);
    if (fit == lines) {
        end.insertText(chunk);
    } else {
        // The chunk's last `fit` lines.
        int from = chunk.size() - 1; // the chunk's own last line feed
        // Each turn steps back one line feed. In a chunk of three one-letter lines the feeds stand
        // at 1, 3 and 5; a fit of 2 goes from 5 to 3 to 1, and the text from 2 on, the last two
        // lines, is inserted.
        for (int n = 0; n < fit; ++n)
            from = chunk.lastIndexOf(QLatin1Char('\n'), from - 1);
        end.insertText(chunk.mid(from + 1));
    }
    // The view follows new text unless the user scrolled up or selected.
    if (m_Owner.m_ScrollBox->isChecked() || (value == maximum && !before.hasSelection())) {
        // Moving the cursor also drops a selection, so with the box ticked selected text does not
        // survive the next chunk.
        view->moveCursor(QTextCursor::End);
        bar->setValue(bar->maximum());
    } else {
        view->setTextCursor(before);
        bar->setValue(value);
    }
}

void qwTextLog::ViewAdapter::clear()
{
    // The waiting chunks go too, or text from before the clear would come back when the log is
    // next shown.
    m_Waiting.clear();
    m_WaitingChars = 0;
    m_WaitingLines = 0;
    m_Owner.m_LogView->clear();
}

// --- construction ------------------------------------------------------------

qwTextLog::qwTextLog(QWidget* parent, xLogFileWriter::Clock clock)
    : xqWidget(parent), m_Log(&m_ViewAdapter, clock), m_Export(clock)
{
    setTheProperty(12);
    init();
    setupDisp();
    updateText();
    setupConnection();
    m_ScrollBox->setChecked(true);
    m_FontSize->setValue(xqStyleSheet::getFontSize());
    // The spin box signals only a changed value, so this call sets the font even when the size
    // equals the one it started with.
    setViewFontSize(m_FontSize->value());
    const bool logger = xZarnAppConfig::isZarnDataLogger();
    m_ScrollBox->setVisible(logger);
    m_HexBox->setVisible(logger);
    m_FileWriter->setVisible(logger);
    m_FlushTimer.setInterval(xTextLog::FlushIntervalMs);
    m_FlushTimer.start();
}

// As a child widget the strip would otherwise be deleted by the QWidget destructor, after the
// member m_Log is gone, and its own destructor would then reset the failure handler of a dead
// writer.
qwTextLog::~qwTextLog()
{
    m_FlushTimer.stop();
    // The strip leaves before the recording file it drives.
    delete m_FileWriter;
}

void qwTextLog::init()
{
    m_TimeCaption = new xqLabel(this);
    m_TimeValue = new xqLabel(this);
    m_TimeValue->setText(m_RecordClock.text());
    // The clock ticks every second and its digits differ in width: kept as wide
    // as any time of up to 99 hours, a tick neither cuts it nor moves the row.
    QStringList times;
    // Which digit is widest depends on the font, so each one adds a short and a long form: for 8
    // these are "8:88:88" and "88:88:88".
    for (QChar digit = QLatin1Char('0'); digit <= QLatin1Char('9'); digit = QChar(digit.unicode() + 1)) {
        const QString two(2, digit);
        times << QStringLiteral("%1:%2:%2").arg(digit).arg(two) << QStringLiteral("%1:%1:%1").arg(two);
    }
    xqKeepFitted(m_TimeValue, times);
    m_ScrollBox = new xqCheckBox(this);
    m_HexBox = new xqCheckBox(this);
    m_FontCaption = new xqLabel(this);
    m_FontSize = new xqSpinBox(this);
    m_FontSize->setRange(1, 99);
    m_RecordSwitch = new qwLabelSwitchButton(this);
    m_ClearButton = new xqPushButton(this);
    m_ClearButton->setIcon(QIcon(QStringLiteral(":/clear.png")));
    m_SaveButton = new xqPushButton(this);
    m_SaveButton->setIcon(QIcon(QStringLiteral(":/export.png")));

    m_LogView = new xqPlainTextEdit(this);
    // An explicit minimum replaces the view's own size hint, so a low window squeezes the log
    // instead of being forced taller.
    m_LogView->setMinimumHeight(1);
    m_LogView->setReadOnly(true);
    m_LogView->setLineWrapMode(QPlainTextEdit::NoWrap);
    // An undo history would hold on to the text that trimming removes.
    m_LogView->document()->setUndoRedoEnabled(false);
    m_LogView->setMaximumBlockCount(xTextLog::MaxViewBlocks);

    m_FileWriter = new qwFileWriter(m_Log.fileWriter(), this);
    addChildWidget(m_FileWriter);
    // The switch is connected later, in setupConnection, so this first tick reaches neither m_Log
    // nor the clock.
    m_RecordSwitch->setChecked(true);
}

void qwTextLog::setupDisp()
{
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(m_TimeCaption);
    top->addWidget(m_TimeValue);
    top->addWidget(m_ScrollBox);
    top->addWidget(m_HexBox);
    top->addStretch(1);
    top->addWidget(m_FontCaption);
    top->addWidget(m_FontSize);
    top->addSpacing(10);
    top->addWidget(m_RecordSwitch);
    top->addWidget(xqFrame::getLine(QFrame::VLine));
    top->addWidget(m_ClearButton);
    top->addWidget(m_SaveButton);

    auto* box = new QVBoxLayout;
    box->setContentsMargins(0, 0, 0, 0);
    box->addLayout(top);
    box->addWidget(m_LogView, 1);
    box->addWidget(m_FileWriter, 0);
    if (!xZarnAppConfig::isZarnDataLogger()) {
        setLayout(box);
        return;
    }
    // On a datalogger the whole column sits in a scroll area, while elsewhere it is this widget's
    // own layout. The inner widget is made without a parent because setWidget hands it to the
    // area.
    auto* inner = new xqWidget;
    inner->setLayout(box);
    auto* area = new xqScrollArea(this);
    area->setWidgetResizable(true);
    area->setWidget(inner);
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(area, 1);
}

void qwTextLog::setupConnection()
{
    serve(this, msgTable());
    connect(m_FontSize, QOverload<int>::of(&QSpinBox::valueChanged), this, &qwTextLog::setViewFontSize);
    connect(&m_RecordClock, &xTextLogClock::signal_TimeChanged, m_TimeValue, &QLabel::setText);
    connect(&m_FlushTimer, &QTimer::timeout, this, &qwTextLog::handle_TimerUpdateText);
    connect(m_ClearButton, &QPushButton::clicked, this, &qwTextLog::handleClaerLog);
    connect(m_SaveButton, &QPushButton::clicked, this, [this] { exportToFile(QLatin1String(xTextLogExport::LogTag)); });
    connect(m_FileWriter, &qwFileWriter::signal_RecordStart, this, &qwTextLog::signal_RecordStart);
    // One switch sets both, so that the display and the elapsed time are halted and resumed
    // together.
    connect(m_RecordSwitch, &qwLabelSwitchButton::statusChanged, this, [this](bool on) {
        m_Log.setDisplayOn(on);
        m_RecordClock.setCounting(on);
    });
    connect(m_HexBox, &QCheckBox::toggled, this, [this](bool on) { m_Log.setHexMode(on); });
}

void qwTextLog::setViewFontSize(int points)
{
    // Works on a copy of the default font so that only the size changes. The spin box's range of 1
    // to 99 keeps the size above zero, as QFont requires.
    QFont font = m_LogView->document()->defaultFont();
    font.setPointSize(points);
    m_LogView->document()->setDefaultFont(font);
}

// --- operations --------------------------------------------------------------

QTextDocument* qwTextLog::document() const
{
    return logView()->document();
}

// Callers get the view with all held text in it, even while the log is hidden. ViewAdapter uses
// m_LogView directly, so an insert does not come back through here.
xqPlainTextEdit* qwTextLog::logView() const
{
    m_ViewAdapter.showWaiting();
    return m_LogView;
}

void qwTextLog::showEvent(QShowEvent* event)
{
    xqWidget::showEvent(event);
    m_ViewAdapter.showWaiting();
}

bool qwTextLog::isHexMode() const
{
    return m_HexBox->isChecked();
}

void qwTextLog::setLogFileName(const QString& name)
{
    // The log's writer names the file (datalogger only); the strip shows it.
    const QString path = m_Log.setLogFileName(name);
    // An empty path leaves the field as it is; any other text also enables the strip's Recording
    // box through textChanged.
    if (!path.isEmpty())
        m_FileWriter->pathEdit()->setText(path);
}

void qwTextLog::exportToFile(const QString& tag)
{
    const QString path = xqFileDialog::getSaveFileName(this, xqLanguist::tr(xTextLogExport::DialogCaption),
                                                       m_Export.defaultName(tag),
                                                       QString::fromLatin1(xTextLogExport::DialogFilter));
    if (path.isEmpty())
        return; // the user cancelled the chooser: nothing to write, nothing failed
    // Export reports with the same result codes as recording, so both share the two failure texts.
    switch (m_Log.exportToFile(path, m_Export)) {
    case xLogFileWriter::Ok:
        xqMessageBox::popUpMsgBox(xqLanguist::tr(xTextLogExport::CompleteText), QString(),
                                  QMessageBox::Information);
        break;
    case xLogFileWriter::OpenFailed:
        xqMessageBox::popUpMsgBox(xqLanguist::tr(xLogFileWriter::OpenFailText), kNoTitle, QMessageBox::Warning);
        break;
    case xLogFileWriter::WriteFailed:
        xqMessageBox::popUpMsgBox(xqLanguist::tr(xLogFileWriter::WriteFailText), kNoTitle, QMessageBox::Warning);
        break;
    }
}

void qwTextLog::handle_TimerUpdateText()
{
    // A view that has more waiting takes it in its next turns, the loop
    // running between them.
    const int interval = m_Log.flushTurn() ? 0 : xTextLog::FlushIntervalMs;
    // Setting the interval restarts a running timer, so it is done only on a change. At 0 the
    // timer fires on every turn of the event loop, which lets input and painting in between two
    // portions of a long backlog.
    if (m_FlushTimer.interval() != interval)
        m_FlushTimer.setInterval(interval);
}

void qwTextLog::handleClaerLog()
{
    xqMessageBox box(this);
    box.setIcon(QMessageBox::Information);
    box.setText(xqLanguist::tr("Claer log?"));
    box.setWindowTitle(kNoTitle);
    box.addBtn_YesNo();
    if (xqMessageBox::ask(box) != QMessageBox::Yes)
        return;
    // The log and the clock are reset before the signal, so its receivers find both already
    // cleared.
    m_Log.clear();
    m_RecordClock.reset();
    emit signal_ClearLog();
}

const xqMsgTable<qwTextLog>& qwTextLog::msgTable()
{
    using P = qwTextLog;
    // The clock gets the session messages under their own numbers, since it tells connect from
    // disconnect by the number passed to its handleMsg.
    static const xqMsgTable<P> table{
        {xMsg::Session_Connected,
         [](P& log, const QVariant& var) { log.m_RecordClock.handleMsg(xMsg::Session_Connected, var); }},
        {xMsg::Session_Disconnected,
         [](P& log, const QVariant& var) { log.m_RecordClock.handleMsg(xMsg::Session_Disconnected, var); }},
        {xMsg::Update_Language, [](P& log, const QVariant&) { log.updateText(); }},
        {xMsg::Update_StyleSheet, [](P& log, const QVariant&) { log.updateStyleSheet(); }},
    };
    return table;
}

void qwTextLog::handleMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}

// Runs once in the constructor and again on each Update_Language, so a caption set elsewhere would
// stay in the old language.
void qwTextLog::updateText()
{
    m_TimeCaption->setText(xqLanguist::tr("Elapsed Time:"));
    m_ScrollBox->setText(xqLanguist::tr("bottom"));
    m_ScrollBox->setToolTip(xqLanguist::tr("Srcoll to button"));
    m_HexBox->setText(xqLanguist::tr("Hex mode"));
    m_HexBox->setToolTip(xqLanguist::tr("Display Hex data"));
    m_FontCaption->setText(xqLanguist::tr("Font Size:"));
    m_FontSize->setToolTip(xqLanguist::tr("Set font size"));
    m_RecordSwitch->setText(xqLanguist::tr("Recording"));
    m_ClearButton->setText(xqLanguist::tr("Refresh"));
    m_ClearButton->setToolTip(xqLanguist::tr("Clear log"));
    m_SaveButton->setText(xqLanguist::tr("Save to File"));
    m_SaveButton->setToolTip(xqLanguist::tr("Save log to file"));
    m_FileWriter->updateText();
    if (!xZarnAppConfig::isZarnDataLogger())
        m_FileWriter->hide();
    m_RecordSwitch->updateText();
}

void qwTextLog::updateStyleSheet()
{
    QPalette palette = m_LogView->palette();
    switch (xqStyleSheet::getTheme()) {
    case xqStyleSheet::xTheme_Dark:
        palette.setColor(QPalette::WindowText, Qt::yellow);
        palette.setColor(QPalette::Text, Qt::red);
        break;
    case xqStyleSheet::xTheme_Light: palette.setColor(QPalette::WindowText, Qt::black); break;
    // For any other theme the view keeps the palette it has.
    default: return;
    }
    m_LogView->setPalette(palette);
}
