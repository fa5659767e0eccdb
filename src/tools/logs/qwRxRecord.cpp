/*
 * Counts received AIS packets per channel against an expected rate and shows the outcome lap by
 * lap. Packets arrive over the bus through msgTable() and go straight into m_Rec, which holds the
 * counts and settings and formats the texts shown here. Labels are not repainted per packet:
 * m_Timer calls handle_OneSecond(), which copies the recorder's texts to the labels, the running
 * row and the text log. Edits in the ratio and lap fields travel the other way through
 * updateSetting(), and a field whose rule refuses its text holds Start until it is corrected.
 */
#include "tools/logs/qwRxRecord.h"

#include "core/qZarnData.h"
#include "core/xMsg.h"
#include "pages/traffic/qwAisMsgFilter.h"
#include "pages/traffic/qwTextLog.h"
#include "pages/traffic/xAisMsgFilter.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqScrollArea.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>

namespace {
// The fields' rules: why the recorder cannot read the text as it shows;
// empty when it can.
QString ratioRefusal(const QString& text)
{
    // Whatever ratioInput() does not rate Acceptable is refused, including text that is merely
    // incomplete. The limits in the message are plain text, so they have to be changed together
    // with the recorder's own.
    if (xRxRateRecorder::ratioInput(text) == xRxRateRecorder::RatioInput::Acceptable)
        return QString();
    return QStringLiteral("Not started: Ratio takes 0.10 to 37.50 with \".\" and at most 2 decimals; it shows "
                          "\"%1\".")
        .arg(text);
}

// A remark term: a whole number (an empty term counts 0).
xqLineEdit::xRule termRule(const char* caption)
{
    // The closure keeps the caption pointer, not a copy, so pass a string literal. Blanks around
    // the number are accepted, as in " 12 ", but blanks alone are not empty and get refused, as do
    // "1.5" and "3000000000", which overflows an int.
    return [caption](const QString& text) {
        bool ok = text.isEmpty();
        if (!ok)
            text.trimmed().toInt(&ok);
        // Both values go into a single arg() call, so a "%1" or "%2" typed by the user is shown as
        // it is and not replaced in turn.
        return ok ? QString() : QStringLiteral("Not started: %1 takes a whole number; it shows \"%2\".")
                                    .arg(QLatin1String(caption), text);
    };
}
} // namespace

// The order matters: initObject() creates the widgets that all later steps dereference, and the
// signals are connected last, so the texts set while building do not run the slots.
qwRxRecord::qwRxRecord(QWidget* parent, xRxRateRecorder::Clock clock) : xqWidget(parent), m_Rec(std::move(clock))
{
    setObjectName(QStringLiteral("qwRxRecord"));
    qDebug() << objectName();
    initObject();
    setupDisp();
    m_Rec.resetRecord();
    m_TextLog->clear();
    appendHeader();
    updateRemark();
    updateSetting();
    setupConnection();
}

// Creates the controls with the page as their first parent; the layouts made later move them into
// their group boxes. It must run once, before any setupDisp method.
void qwRxRecord::initObject()
{
    m_Setting = new xqGroupBox(this);
    m_Setting->setTitle(QStringLiteral("Setting"));
    m_Setting->setFoldable(true);
    // The fields keep every key; what the recorder cannot read as shown is
    // marked, said beside Start, and starts nothing.
    m_Ratio = new xqLineEdit(this);
    m_Ratio->setText(QStringLiteral("3.75"));
    m_Ratio->setRule(ratioRefusal);
    m_MsgPerLap = new xqLabel(this);
    m_LapLength = new xqSpinBox(this);
    m_LapLength->setRange(xRxRateRecorder::MinLap, xRxRateRecorder::MaxLap);
    m_LapLength->setValue(60);
    m_LapProgress = new xqLabel(this);
    m_Remark = new xqLineEdit(this);
    m_Remark->setReadOnly(true);
    m_Initial = new xqLineEdit(this);
    m_Initial->setText(QStringLiteral("0"));
    m_Initial->setRule(termRule("Initial"));
    m_Step = new xqLineEdit(this);
    m_Step->setText(QStringLiteral("1"));
    m_Step->setRule(termRule("Step"));
    m_CompletedLaps = new xqLineEdit(this);
    m_CompletedLaps->setReadOnly(true);
    for (int i = 0; i < xRxRateRecorder::Channels; ++i) {
        m_Channel[size_t(i)] = new xqCheckBox(this);
        m_Channel[size_t(i)]->setText(QStringLiteral("Ch %1").arg(xRxRateRecorder::channelLetter(i)));
        // The first two channels start ticked, the others unticked.
        m_Channel[size_t(i)]->setChecked(i < 2);
    }
    m_Result = new xqGroupBox(this);
    m_Result->setTitle(QStringLiteral("Result"));
    m_Result->setFoldable(true);
    m_Duration = new xqLabel(this);
    for (int i = 0; i < xRxRateRecorder::Channels; ++i) {
        m_Count[size_t(i)] = new xqLabel(this);
        m_RatioLabel[size_t(i)] = new xqLabel(this);
    }
    m_Start = new xqPushButton(this);
    m_Start->setText(QStringLiteral("Start"));
    m_StartNote = new xqLabel(this);
    m_StartNote->setObjectName(QStringLiteral("startNote"));
    m_StartNote->setWordWrap(true);
    m_StartNote->hide();
    m_Filter = new qwAisMsgFilter(this);
    const qwAisMsgFilter* filter = m_Filter;
    // The lambda holds a bare pointer to the filter. That holds up at destruction because m_Rec, a
    // member, goes before the QWidget base deletes its children, the filter among them.
    m_Rec.setFilter([filter](const xData_AisMsgPacket& p) { return filter->isAllow(p); });
    m_RunningRow = new xqLineEdit(this);
    m_TextLog = new qwTextLog(this);
    m_TextLog->setLogFileName(QLatin1String(LogName));
    m_TextLog->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Its language, theme and record clock follow the bus, as in every page.
    addChildWidget(m_TextLog);
    // Sets only the interval; the timer runs between startRecord() and stopRecord().
    m_Timer.setInterval(TickMs);
}

// Both grids start without a parent. Adding them to the column, which belongs to the box, makes
// the box the parent of the fields placed in them.
void qwRxRecord::setupDisp_Dashboard(QWidget* box)
{
    const auto label = [box](const char* text) { return new xqLabel(QString::fromLatin1(text), box); };
    auto* grid1 = new QGridLayout;
    grid1->addWidget(label("Ratio (Tx/second)"), 0, 0);
    grid1->addWidget(m_Ratio, 0, 1);
    grid1->addWidget(m_MsgPerLap, 0, 2);
    grid1->addWidget(label("Lap (second)"), 1, 0);
    grid1->addWidget(m_LapLength, 1, 1);
    grid1->addWidget(m_LapProgress, 1, 2);
    auto* grid2 = new QGridLayout;
    // The captions and the fields below share seven columns, so both rows read as one formula:
    // Remark = Initial + Step x Lap.
    const char* captions[] = {"Remark", "=", "Initial", "+", "Step", "x", "Lap"};
    for (int col = 0; col < 7; ++col)
        grid2->addWidget(label(captions[col]), 0, col);
    grid2->addWidget(m_Remark, 1, 0);
    grid2->addWidget(label("="), 1, 1);
    grid2->addWidget(m_Initial, 1, 2);
    grid2->addWidget(label("+"), 1, 3);
    grid2->addWidget(m_Step, 1, 4);
    grid2->addWidget(label("x"), 1, 5);
    grid2->addWidget(m_CompletedLaps, 1, 6);
    for (int i = 0; i < xRxRateRecorder::Channels; ++i)
        grid2->addWidget(m_Channel[size_t(i)], 2, i);
    // Column 7 lies just past the captions (0 to 6) and takes the spare width, which keeps the
    // formula packed to the left.
    grid2->setColumnStretch(7, 1);
    auto* column = new QVBoxLayout(box);
    column->addLayout(grid1);
    column->addLayout(grid2);
}

// Row 0 holds the captions, so channel i sits in row 1 + i: the first channel in row 1, the second
// in row 2.
void qwRxRecord::setupDisp_Result(QWidget* box)
{
    auto* duration = new QHBoxLayout;
    duration->addWidget(new xqLabel(QStringLiteral("Duration"), box));
    duration->addWidget(m_Duration, 1);
    auto* grid = new QGridLayout;
    grid->addWidget(new xqLabel(QStringLiteral("Count (actually/should)"), box), 0, 1, Qt::AlignCenter);
    grid->addWidget(new xqLabel(QStringLiteral("Ratio (%)"), box), 0, 2, Qt::AlignCenter);
    for (int i = 0; i < xRxRateRecorder::Channels; ++i) {
        grid->addWidget(new xqLabel(QStringLiteral("Ch %1").arg(xRxRateRecorder::channelLetter(i)), box), 1 + i, 0,
                        Qt::AlignCenter);
        grid->addWidget(m_Count[size_t(i)], 1 + i, 1, Qt::AlignCenter);
        grid->addWidget(m_RatioLabel[size_t(i)], 1 + i, 2, Qt::AlignRight | Qt::AlignVCenter);
    }
    auto* column = new QVBoxLayout(box);
    column->addLayout(duration);
    column->addLayout(grid);
}

void qwRxRecord::setupDisp()
{
    setupDisp_Dashboard(m_Setting);
    setupDisp_Result(m_Result);
    auto* top = new QHBoxLayout;
    top->addWidget(m_Setting);
    top->addWidget(m_Result);
    top->addWidget(m_Start);
    auto* column = new QVBoxLayout;
    column->addLayout(top);
    column->addWidget(m_StartNote);
    column->addWidget(m_Filter);
    column->addWidget(m_RunningRow);
    column->addWidget(m_TextLog, 1);
    xqScrollArea::setPageLayout(this, column, new QWidget);
}

void qwRxRecord::setupConnection()
{
    serve(this, msgTable());
    connect(m_Ratio, &QLineEdit::textChanged, this, &qwRxRecord::updateSetting);
    // The recorder reads "." whatever the locale: the locale's own decimal
    // mark, typed, shows as '.' at once, so what shows is what counts.
    connect(m_Ratio, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Replacing one character by one keeps the length, so the saved cursor position stays
        // valid; setText() alone would move the cursor to the end. With a decimal comma, "3,5"
        // becomes "3.5". setText() does not emit textEdited, so this handler does not call itself,
        // but it does emit textChanged, which brings the corrected text to updateSetting().
        const QChar mark = QLocale().decimalPoint();
        if (mark == QLatin1Char('.') || !text.contains(mark))
            return;
        const int cursor = m_Ratio->cursorPosition();
        m_Ratio->setText(QString(text).replace(mark, QLatin1Char('.')));
        m_Ratio->setCursorPosition(cursor);
    });
    // resetRecord() calls m_TextLog->clear() itself, so clear() must not emit this signal, or the
    // two would call each other without end.
    connect(m_TextLog, &qwTextLog::signal_ClearLog, this, &qwRxRecord::resetRecord);
    connect(m_LapLength, QOverload<int>::of(&QSpinBox::valueChanged), this, &qwRxRecord::updateSetting);
    // The recorder's state decides what a click does, not the button's caption.
    connect(m_Start, &QPushButton::clicked, this, [this] { isRecording() ? stopRecord() : startRecord(); });
    connect(&m_Timer, &QTimer::timeout, this, &qwRxRecord::handle_OneSecond);
    connect(m_TextLog, &qwTextLog::signal_RecordStart, this, [this](bool started) {
        // Every recording file starts with the column header.
        if (started)
            appendHeader();
    });
    // The rows read these when they are built; the remark terms apply from
    // the next refresh.
    for (int i = 0; i < xRxRateRecorder::Channels; ++i)
        connect(m_Channel[size_t(i)], &QCheckBox::toggled, this, [this, i](bool on) { m_Rec.setChannelTicked(i, on); });
    const auto terms = [this] {
        m_Rec.setRemarkTerms(m_Initial->text(), m_Step->text());
        updateStartNote();
    };
    connect(m_Initial, &QLineEdit::textChanged, this, terms);
    connect(m_Step, &QLineEdit::textChanged, this, terms);
}

const xqMsgTable<qwRxRecord>& qwRxRecord::msgTable()
{
    using P = qwRxRecord;
    // Built once and shared by every instance, so the handlers capture nothing and get the page as
    // an argument. The type check has to come before the cast, since constData() is untyped and
    // another payload would be read as a qZarnData.
    static const xqMsgTable<P> table{
        {xMsg::Update_RxAisMsgLog,
         [](P& page, const QVariant& var) {
             // Read in place; counting only, no repaint per packet.
             if (var.userType() == qMetaTypeId<qZarnData>())
                 page.handleRxAisMsgLog(static_cast<const qZarnData*>(var.constData())->m_AisMsgPacket);
         }},
    };
    return table;
}

void qwRxRecord::handle_MsgObject(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}

void qwRxRecord::appendHeader()
{
    m_TextLog->appendTheString(m_Rec.headerRow());
}

// The setters come before msgPerLapText(), so the label shows the values just entered. Runs on
// each change of the ratio or lap length and again from startRecord().
void qwRxRecord::updateSetting()
{
    m_Rec.setRatioText(m_Ratio->text());
    m_Rec.setLapLength(m_LapLength->value());
    m_MsgPerLap->setText(m_Rec.msgPerLapText());
    updateStartNote();
}

// Returns the first refusal in the order Ratio, Initial, Step. With both Ratio and Step unreadable
// only the Ratio message shows; the one for Step follows once Ratio is corrected.
QString qwRxRecord::startRefusal() const
{
    for (const xqLineEdit* field : {m_Ratio, m_Initial, m_Step})
        if (!field->refusal().isEmpty())
            return field->refusal();
    return QString();
}

void qwRxRecord::updateStartNote()
{
    const QString why = startRefusal();
    m_StartNote->setText(why);
    m_StartNote->setVisible(!why.isEmpty());
    // While recording the button means Stop, so it stays enabled even if a field becomes
    // unreadable during the run.
    m_Start->setEnabled(isRecording() || why.isEmpty());
}

void qwRxRecord::updateRemark()
{
    m_CompletedLaps->setText(m_Rec.completedLapsText());
    m_Remark->setText(m_Rec.remarkText());
}

void qwRxRecord::updateDisp()
{
    m_Duration->setText(m_Rec.durationText());
    for (int i = 0; i < xRxRateRecorder::Channels; ++i) {
        m_Count[size_t(i)]->setText(m_Rec.countText(i));
        m_RatioLabel[size_t(i)]->setText(m_Rec.ratioText(i));
    }
}

// Checks the fields again because callers other than the button can reach this method, and a
// disabled button does not stop them. The settings are handed over before the recorder starts, and
// the timer starts last, when the display already shows the new run.
void qwRxRecord::startRecord()
{
    if (!startRefusal().isEmpty()) {
        updateStartNote();
        return;
    }
    m_Start->setText(QStringLiteral("Stop"));
    updateSetting();
    m_Rec.startRecord();
    updateRemark();
    updateDisp();
    m_Timer.start();
}

void qwRxRecord::stopRecord()
{
    m_Timer.stop();
    m_Start->setText(QStringLiteral("Start"));
    m_Rec.stopRecord();
    // Has to follow m_Rec.stopRecord(), because it asks isRecording(): a field spoilt during the
    // run holds Start from here on.
    updateStartNote();
}

// Clears the log before writing the header, which would otherwise be wiped too. The timer and the
// button are left alone, so this does not end a run.
void qwRxRecord::resetRecord()
{
    m_Rec.resetRecord();
    m_TextLog->clear();
    appendHeader();
    updateRemark();
}

// At a 10 ms interval about a hundred timeouts fall into one second, and those that count no new
// second leave at the first return. A counted second refreshes the labels and the running row;
// only a tick that also carries a lap row adds to the log and refreshes the remark.
void qwRxRecord::handle_OneSecond()
{
    const xRxRateRecorder::Tick tick = m_Rec.handle_OneSecond();
    if (!tick.m_Counted)
        return;
    updateDisp();
    m_LapProgress->setText(m_Rec.lapProgressText());
    m_RunningRow->setText(tick.m_RunningRow);
    if (tick.m_LapRow.isEmpty())
        return;
    m_TextLog->appendTheString(tick.m_LapRow);
    updateRemark();
}

void qwRxRecord::apppendRowData(const QString& text)
{
    m_TextLog->appendTheString(text);
}

// Forwards to the filter's function, so page and filter cannot come to differ in how they match a
// value.
bool qwRxRecord::isInTheList(unsigned int value, const QString& text)
{
    return xAisMsgFilter::isInTheList(value, text);
}
