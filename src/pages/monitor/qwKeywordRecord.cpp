/*
 * Connects the input fields, result fields, lap clock and text log of the tab to one
 * xKeywordRecord, which holds the state and does the matching and counting. Edits are pushed into
 * the record as they happen, and received data passes through msgTable to the record, which
 * answers with a mask of the result fields to redraw. While a run is on, a timer asks the record
 * at each tick what is new and copies it to the clock, the log and the fields. Display methods
 * read back from the record, so it has to be changed before they are called.
 */
#include "pages/monitor/qwKeywordRecord.h"

#include "core/xMsg.h"
#include "core/xqByteText.h"
#include "core/xqLanguist.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqSplitter.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <limits>

namespace {

using K = xKeywordRecord;

// The formula row's captions, in their columns (the signs stay untranslated).
constexpr std::array<const char*, 4> kFormulaCaptions{{
    QT_TRANSLATE_NOOP("xqLanguist", "Remark"),
    QT_TRANSLATE_NOOP("xqLanguist", "Initial"),
    QT_TRANSLATE_NOOP("xqLanguist", "Step"),
    QT_TRANSLATE_NOOP("xqLanguist", "Lap"),
}};

// The range is set before the value because a spin box clamps its value to the range in force.
xqSpinBox* countBox(QWidget* parent)
{
    auto* box = new xqSpinBox(parent);
    box->setRange(K::MinCount, K::MaxCount);
    box->setValue(0);
    return box;
}

// Read-only stops typing, but the text can still be selected and copied, and setText still works.
xqLineEdit* readOnlyField(QWidget* parent)
{
    auto* field = new xqLineEdit(parent);
    field->setReadOnly(true);
    return field;
}

} // namespace

qwKeywordRecord::qwKeywordRecord(QWidget* parent, xKeywordRecord::Clock clock)
    : xqWidget(parent), m_Rec(std::move(clock))
{
    setObjectName(QStringLiteral("qwKeywordRecord"));
    qDebug().noquote() << objectName();
    initObject();
    setupDisp();
    updateText();
    resetRecord();
    // Connected last, so the values set during construction reach the widgets but not the record's
    // setters. The lap length, the initial 0 and the step 1 shown at the start must therefore
    // agree with what a new xKeywordRecord holds by itself; change them in both places.
    setupConnection();
    m_Setting->setChecked(false);
    m_Result->setChecked(false);
}

void qwKeywordRecord::initObject()
{
    m_Setting = new xqGroupBox(this);
    m_Setting->setFoldable(true);
    m_Result = new xqGroupBox(this);
    m_Result->setFoldable(true);
    m_Start = new xqPushButton(this);
    m_Reset = new xqPushButton(this);
    m_LapLength = new xqSpinBox(this);
    m_LapLength->setRange(K::MinLapSeconds, K::MaxLapSeconds);
    m_LapLength->setValue(K::DefaultLapSeconds);
    m_LapCaption = new xqLabel(this);
    m_LapClock = new xqLabel(this);
    m_Remark = readOnlyField(this);
    m_LapField = readOnlyField(this);
    m_Initial = new xqLineEdit(this);
    m_Step = new xqLineEdit(this);
    for (auto& l : m_FormulaCaptions)
        l = new xqLabel(this);
    // What is not a whole number is kept as typed and refused: the record
    // goes on with the last number the field took.
    for (xqLineEdit* e : {m_Initial, m_Step})
        e->setRule(xqLineEdit::integerRule(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    // The indexes follow kFormulaCaptions: 1 is "Initial" and 2 is "Step". Reordering that table
    // means changing these two lines as well.
    m_Initial->setNameLabel(m_FormulaCaptions[1]);
    m_Step->setNameLabel(m_FormulaCaptions[2]);
    m_Initial->setText(QStringLiteral("0"));
    m_Step->setText(QStringLiteral("1"));
    m_MatchCaption = new xqLabel(this);
    m_KeyCaption = new xqLabel(this);
    for (size_t k = 0; k < 2; ++k) {
        m_Patterns[k] = new xqLineEdit(this);
        m_Before[k] = countBox(this);
        m_After[k] = countBox(this);
        m_StartKeys[k] = new xqLineEdit(this);
        m_EndKeys[k] = new xqLineEdit(this);
    }
    for (auto& f : m_Fields)
        f = readOnlyField(this);
    m_TextLog = new qwTextLog(this);
    m_TextLog->setLogFileName(QLatin1String(K::LogName));
    m_Timer.setInterval(K::TickMs);
}

QWidget* qwKeywordRecord::setupDisp_Dashboard()
{
    auto* column = new QVBoxLayout(m_Setting);
    auto* lap = new QGridLayout;
    lap->addWidget(m_LapCaption, 0, 0);
    lap->addWidget(m_LapLength, 0, 1);
    lap->addWidget(m_LapClock, 0, 2);
    column->addLayout(lap);

    auto* formula = new QGridLayout;
    const std::array<xqLineEdit*, 4> fields{{m_Remark, m_Initial, m_Step, m_LapField}};
    const std::array<const char*, 3> signs{{"=", "+", "x"}};
    // Fields take the even columns and signs the odd ones between them: i = 0 gives field column 0
    // and "=" in column 1, i = 2 gives column 4 and "x" in column 5, and i = 3 gives column 6 with
    // no sign after it. The row then reads Remark = Initial + Step x Lap, under the captions in
    // the same pattern.
    for (int i = 0; i < 4; ++i) {
        formula->addWidget(m_FormulaCaptions[size_t(i)], 0, i * 2);
        formula->addWidget(fields[size_t(i)], 1, i * 2);
        if (i < 3) {
            formula->addWidget(new xqLabel(QLatin1String(signs[size_t(i)]), m_Setting), 0, i * 2 + 1);
            formula->addWidget(new xqLabel(QLatin1String(signs[size_t(i)]), m_Setting), 1, i * 2 + 1);
        }
    }
    formula->setColumnStretch(7, 1); // the spare width
    column->addLayout(formula);
    return m_Setting;
}

QWidget* qwKeywordRecord::setupDisp_Result()
{
    auto* splitter = new xqSplitter(m_Result);
    splitter->setOrientation(Qt::Horizontal);
    auto* left = new QWidget(splitter);
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setSpacing(1);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->addWidget(m_MatchCaption);
    for (xqLineEdit* f : m_Fields)
        leftColumn->addWidget(f);

    auto* right = new QWidget(splitter);
    auto* rightColumn = new QVBoxLayout(right);
    rightColumn->setSpacing(1);
    rightColumn->setContentsMargins(0, 0, 0, 0);
    rightColumn->addWidget(m_KeyCaption);
    // Makes a row without margins and without a parent; addLayout below takes ownership of it and
    // moves its widgets into the right-hand pane.
    auto row = [](std::initializer_list<QWidget*> widgets) {
        auto* l = new QHBoxLayout;
        l->setContentsMargins(0, 0, 0, 0);
        for (QWidget* w : widgets)
            l->addWidget(w);
        return l;
    };
    // One line per pattern, with its two counts on either side of it in the order they apply:
    // before, pattern, after. The key pairs follow as start and end.
    for (size_t k = 0; k < 2; ++k)
        rightColumn->addLayout(row({m_Before[k], m_Patterns[k], m_After[k]}));
    for (size_t j = 0; j < 2; ++j)
        rightColumn->addLayout(row({m_StartKeys[j], m_EndKeys[j]}));

    splitter->addWidget(left);
    splitter->addWidget(right);
    // Index 0 is the left pane and 1 the right, as added above. Of the width gained when the
    // window grows, the results get five parts and the keys one.
    splitter->setStretchFactor(0, 5);
    splitter->setStretchFactor(1, 1);
    auto* box = new QVBoxLayout(m_Result);
    box->addWidget(splitter);
    return m_Result;
}

void qwKeywordRecord::setupDisp()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(setupDisp_Dashboard());
    column->addWidget(setupDisp_Result());
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_Reset);
    buttons->addWidget(m_Start);
    column->addLayout(buttons);
    // The log is the one item with a stretch factor, so it takes the spare height when the groups
    // above need less.
    column->addWidget(m_TextLog, 1);
    addChildWidget(m_TextLog);
}

void qwKeywordRecord::setupConnection()
{
    serve(this, msgTable());
    // Clearing the log restarts the record's bookkeeping as well, whereas the Reset button below
    // empties the result fields and leaves log and timer alone.
    connect(m_TextLog, &qwTextLog::signal_ClearLog, this, &qwKeywordRecord::resetRecord);
    connect(m_Reset, &QAbstractButton::clicked, this, [this] {
        m_Rec.clearFields();
        // One bit per result field: with four fields this is 16 - 1 = 15, which redraws all of
        // them.
        showFields((1 << K::FieldCount) - 1);
    });
    connect(m_Start, &QAbstractButton::clicked, this, &qwKeywordRecord::onStartClicked);
    connect(&m_Timer, &QTimer::timeout, this, &qwKeywordRecord::handle_OneSecond);
    // The flag tells whether file recording was switched on or off; whatever text the record
    // returns for that is written into the log.
    connect(m_TextLog, &qwTextLog::signal_RecordStart, this,
            [this](bool started) { m_TextLog->appendTheString(m_Rec.handleRecordStart(started)); });

    connect(m_LapLength, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) { m_Rec.setLapLength(v); });
    connect(m_Initial, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Relies on refusal() already judging the new text. Example: after 12 the user types 12a;
        // the text is refused, the setter is not called and the record stays at 12.
        if (m_Initial->refusal().isEmpty())
            m_Rec.setInitialText(t);
    });
    connect(m_Step, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (m_Step->refusal().isEmpty())
            m_Rec.setStepText(t);
    });
    // k is captured by value, so each connection keeps its own index after the loop has ended.
    for (int k = 0; k < 2; ++k) {
        connect(m_Patterns[size_t(k)], &QLineEdit::textChanged, this, [this, k] { syncPattern(k); });
        for (xqSpinBox* box : {m_Before[size_t(k)], m_After[size_t(k)]})
            connect(box, qOverload<int>(&QSpinBox::valueChanged), this, [this, k] { syncPattern(k); });
        for (xqLineEdit* key : {m_StartKeys[size_t(k)], m_EndKeys[size_t(k)]})
            connect(key, &QLineEdit::textChanged, this, [this, k] { syncPair(k); });
    }
}

void qwKeywordRecord::syncPattern(int k)
{
    // Reads the text and both counts together whichever of them changed, so the record always gets
    // a complete pattern. The braces fill the record's struct by position: text, before, after.
    m_Rec.setKeyPattern(k, {m_Patterns[size_t(k)]->text(), m_Before[size_t(k)]->value(), m_After[size_t(k)]->value()});
}

void qwKeywordRecord::syncPair(int j)
{
    // Start key first, then end key; the order is what tells them apart in the record.
    m_Rec.setKeyPair(j, {m_StartKeys[size_t(j)]->text(), m_EndKeys[size_t(j)]->text()});
}

void qwKeywordRecord::updateText()
{
    m_Setting->setTitle(xqLanguist::tr("Setting"));
    m_Result->setTitle(xqLanguist::tr("Result"));
    m_Reset->setText(xqLanguist::tr("Reset"));
    // The button says what a click does: during a run it stops it.
    m_Start->setText(m_Rec.isRunning() ? QLatin1String(K::StopText) : xqLanguist::tr(K::StartText));
    // This puts the caption in place of the clock's time; during a run the next counted tick
    // writes the time again.
    m_LapClock->setText(xqLanguist::tr(K::LapTimeText));
    m_LapCaption->setText(xqLanguist::tr("Lap (second)"));
    for (size_t i = 0; i < kFormulaCaptions.size(); ++i)
        m_FormulaCaptions[i]->setText(xqLanguist::tr(kFormulaCaptions[i]));
    m_MatchCaption->setText(xqLanguist::tr("Match sentence"));
    m_KeyCaption->setText(xqLanguist::tr("Key pattern"));
}

const xqMsgTable<qwKeywordRecord>& qwKeywordRecord::msgTable()
{
    using P = qwKeywordRecord;
    static const xqMsgTable<P> table{
        {xMsg::Update_Language, &P::updateText},
        {xMsg::Session_DataReceive,
         [](P& page, const QVariant& var) {
             // A mask of 0 means no result field changed and nothing is redrawn. The timer is not
             // consulted, so received sentences are matched while the lap clock stands still too.
             if (const int mask = page.m_Rec.handleMsg(xMsg::Session_DataReceive, var))
                 page.showFields(mask);
         }},
    };
    return table;
}

void qwKeywordRecord::handle_MsgObject(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}

void qwKeywordRecord::showFields(int mask)
{
    // Bit n stands for field n. A mask of 5, binary 101, redraws fields 0 and 2 and leaves 1 and 3
    // untouched.
    for (int kind = 0; kind < K::FieldCount; ++kind) {
        if (!(mask & (1 << kind)))
            continue;
        xqLineEdit* f = m_Fields[size_t(kind)];
        f->setText(xqByteText::shownText(m_Rec.field(kind)));
        // setText leaves the cursor at the end, which would scroll a long text to its tail; moving
        // it to 0 shows the beginning.
        f->setCursorPosition(0);
    }
}

// Called at start, at reset and at a lap end. Editing Initial or Step does not call it, so the two
// fields keep their text until one of those happens.
void qwKeywordRecord::updateRemark()
{
    m_LapField->setText(m_Rec.lapText());
    m_Remark->setText(m_Rec.remarkText());
}

void qwKeywordRecord::onStartClicked()
{
    if (m_Rec.isRunning()) {
        // Stopping touches the timer, the record and the button; the log and the result fields
        // keep what the run produced.
        m_Timer.stop();
        m_Rec.stopRecord();
        m_Start->setText(QLatin1String(K::StartText));
        return;
    }
    startRecord();
}

void qwKeywordRecord::startRecord()
{
    // This method is public, so it can be called during a run; the check keeps such a call from
    // starting the running record again.
    if (m_Rec.isRunning())
        return;
    // A remark counted from a number other than the one shown is refused.
    for (const xqLineEdit* e : {m_Initial, m_Step}) {
        // Initial is checked before Step, and the first refused field is reported. The return
        // comes before anything has changed, so button, record and timer stay in their stopped
        // state.
        if (!e->refusal().isEmpty()) {
            emitMsgToParent(xMsg::MsgBox_AutoClose,
                            xqLanguist::tr("%1. The record starts once it is corrected.").arg(e->namedRefusal()));
            return;
        }
    }
    m_Start->setText(QLatin1String(K::StopText));
    // The record starts before the remark and the fields are drawn, since both are read from it.
    // The timer goes last; its first tick comes a full interval later.
    m_Rec.startRecord();
    updateRemark();
    showFields((1 << K::FieldCount) - 1);
    m_Timer.start();
}

void qwKeywordRecord::resetRecord()
{
    // The record is reset first because it supplies the header, and the log is cleared before the
    // header is added so that the header becomes its first text.
    const QString header = m_Rec.resetRecord();
    m_TextLog->clear();
    m_TextLog->appendTheString(header);
    updateRemark();
    showFields((1 << K::FieldCount) - 1);
}

void qwKeywordRecord::handle_OneSecond()
{
    // The three parts of the result are independent: a tick may bring a new clock text, rows for
    // the log, a lap end, or none of them.
    const K::xTick t = m_Rec.handle_OneSecond();
    if (t.m_Counted)
        m_LapClock->setText(t.m_ClockText);
    if (!t.m_Rows.isEmpty())
        m_TextLog->appendTheString(t.m_Rows);
    // A lap end can affect the lap number, the remark and the result fields, so all are read again
    // from the record instead of using a mask.
    if (t.m_LapEnded) {
        updateRemark();
        showFields((1 << K::FieldCount) - 1);
    }
}
