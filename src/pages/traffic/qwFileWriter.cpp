/*
 * Lays the controls for recording a text log to a file on one row and turns their clicks into
 * start and stop calls on the log's writer. The path field is the hub: a generated name or a
 * picked file lands there, its text decides whether the box can be ticked, and a start takes its
 * path from it. A failed write comes back from the writer through a handler, which returns the
 * strip to idle. The controls must exist before setupDisp, updateText and setupConnection use
 * them.
 */
#include "pages/traffic/qwFileWriter.h"

#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "core/xqLanguist.h"
#include "core/ui/xqFileDialog.h"
#include "core/ui/xqMessageBox.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqToolButton.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QTimer>

namespace {

xqToolButton* iconButton(const char* icon)
{
    auto* b = new xqToolButton(nullptr);
    b->setIcon(QIcon(QString::fromLatin1(icon)));
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setTheProperty(4);
    return b;
}

} // namespace

qwFileWriter::qwFileWriter(xLogFileWriter& writer, QWidget* parent) : xqWidget(parent), m_Writer(writer)
{
    m_RecordBox = new xqCheckBox(nullptr);
    // The path field starts empty, so there is nothing to record to; the textChanged connection
    // enables the box once a path is there.
    m_RecordBox->setEnabled(false);
    m_PathLabel = new xqLabel(nullptr);
    m_NewNameButton = iconButton(":/refresh.png");
    m_PathEdit = new xqLineEdit(nullptr);
    m_PathEdit->setMinimumWidth(1);
    m_BrowseButton = iconButton(":/browse.png");
    setupDisp();
    updateText();
    setupConnection();
}

qwFileWriter::~qwFileWriter()
{
    // The handler captures this strip and the writer outlives it, so a later failed write would
    // otherwise call into a destroyed object.
    m_Writer.setFailureHandler({});
}

void qwFileWriter::setupDisp()
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_RecordBox);
    row->addWidget(m_PathLabel);
    row->addWidget(m_NewNameButton);
    row->addWidget(m_PathEdit, 1);
    row->addWidget(m_BrowseButton);
    m_NewNameButton->setVisible(xZarnAppConfig::isZarnDataLogger());
}

void qwFileWriter::setupConnection()
{
    serve(this, msgTable());
    connect(m_BrowseButton, &QToolButton::clicked, this, &qwFileWriter::onBrowse);
    connect(m_NewNameButton, &QToolButton::clicked, this, &qwFileWriter::newFileName);
    // Only a click runs it: the box set from code changes nothing.
    connect(m_RecordBox, &QCheckBox::clicked, this, &qwFileWriter::handleChange);
    // textChanged also fires for setText, so a path put in by setFileName, newFileName or onBrowse
    // switches the box just as typing does.
    connect(m_PathEdit, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_RecordBox->setEnabled(!text.isEmpty()); });
    m_Writer.setFailureHandler([this](xLogFileWriter::Result) { onWriteFailed(); });
}

void qwFileWriter::setFileName(const QString& logName)
{
    m_PathEdit->setText(m_Writer.setFileName(logName));
}

QString qwFileWriter::filePath() const
{
    return m_PathEdit->text();
}

void qwFileWriter::newFileName()
{
    m_PathEdit->setText(m_Writer.newFileName());
}

void qwFileWriter::onBrowse()
{
    // A cancel empties the field (and so disables the box), as a pick replaces it.
    m_PathEdit->setText(xqFileDialog::getOpenFileName(this, xqLanguist::tr(xLogFileWriter::BrowseCaption),
                                                      xLogFileWriter::defaultFolder(),
                                                      QString::fromLatin1(xLogFileWriter::BrowseFilter)));
}

void qwFileWriter::handleChange()
{
    // The box has already changed its state when clicked arrives, so isChecked tells what the user
    // wants now: unticked stops, ticked starts.
    if (!m_RecordBox->isChecked()) {
        // A stop frees the controls and reports false whatever its result; a failure only adds the
        // warning.
        const xLogFileWriter::Result r = m_Writer.stopRecording();
        lockControls(false);
        emit signal_RecordStart(false);
        if (r != xLogFileWriter::Ok)
            warn(xLogFileWriter::WriteFailText);
        return;
    }
    const xLogFileWriter::Result r = m_Writer.startRecording(m_PathEdit->text());
    if (r == xLogFileWriter::Ok) {
        lockControls(true);
        emit signal_RecordStart(true);
        return;
    }
    // No signal_RecordStart leaves on this path: true was never sent, so listeners have nothing to
    // undo.
    warn(r == xLogFileWriter::OpenFailed ? xLogFileWriter::OpenFailText : xLogFileWriter::WriteFailText);
    untick();
}

void qwFileWriter::onWriteFailed()
{
    // Called from inside the log's flush: the strip goes idle now, the
    // modal warning runs once the flush has returned.
    untick();
    emit signal_RecordStart(false);
    // The strip is the timer's context object, so if it is destroyed before the event loop turns,
    // no warning appears.
    QTimer::singleShot(0, this, [] { warn(xLogFileWriter::WriteFailText); });
}

void qwFileWriter::untick()
{
    // setChecked does not emit clicked, so this never re-enters handleChange.
    m_RecordBox->setChecked(false);
    lockControls(false);
}

// The Recording box is not touched here, because it is the user's way to stop.
void qwFileWriter::lockControls(bool recording)
{
    m_PathEdit->setEnabled(!recording);
    m_PathEdit->setReadOnly(recording);
    m_BrowseButton->setEnabled(!recording);
    m_NewNameButton->setEnabled(!recording);
}

void qwFileWriter::warn(const char* text)
{
    xqMessageBox::popUpMsgBox(xqLanguist::tr(text));
}

const xqMsgTable<qwFileWriter>& qwFileWriter::msgTable()
{
    using P = qwFileWriter;
    static const xqMsgTable<P> table{
        {xMsg::Update_Language, [](P& writer, const QVariant&) { writer.updateText(); }},
    };
    return table;
}

void qwFileWriter::handleMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}

// Runs from the constructor, on Update_Language and from qwTextLog::updateText, so it must stay
// repeatable; it sets captions and hints and leaves the path itself alone.
void qwFileWriter::updateText()
{
    m_BrowseButton->setToolTip(xqLanguist::tr("Browse"));
    m_NewNameButton->setToolTip(xqLanguist::tr("Generate a new file name"));
    m_PathEdit->setPlaceholderText(xqLanguist::tr("record file path"));
    m_PathEdit->setToolTip(xqLanguist::tr("File path"));
    m_RecordBox->setText(xqLanguist::tr("Recording"));
    m_RecordBox->setToolTip(xqLanguist::tr("Start record"));
    m_PathLabel->setText(xqLanguist::tr(" Path:"));
}
