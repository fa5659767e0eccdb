/*
 * Lets a user compose an AIS message from field rows, two positions and sentence settings, and
 * send the resulting VDM or VDO lines. Choosing a message or part runs updateDispData, which fills
 * the rows from m_Record; an edit runs handle_DataChange, which composes payload lines and then
 * sentence lines. Send transmits the sentence lines as they stand, hand edits included, once
 * sendRefusal finds nothing. The positions kept in m_Positions may be finer than the editors show,
 * so composing uses them, and m_Shown tells typed changes apart. m_Refreshing holds off composing
 * while the rows are refilled.
 */
#include "qwAisMsg_test.h"

#include "core/xMsg.h"
#include "nmea/xSentenceParts.h"
#include "tools/engineering/qwMsgFieldData.h"
#include "tools/engineering/xAisMsgCompose.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/views/qwGnssPosition.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "widgets/views/xqScrollArea.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
// Positions are kept in 1/10000 minute: 26 degrees * 60 * 10000 = 15600000. Position 1 is the
// north-east corner and position 2 the south-west one, as handle_RegionItem fills them.
constexpr int kStartLatitude1 = 15600000, kStartLongitude1 = 73200000; // 26 N, 122 E
constexpr int kStartLatitude2 = 15000000, kStartLongitude2 = 72600000; // 25 N, 121 E

bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
           || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// Gives 1 for zero or a negative n, since the loop then does not run.
int powerOfTen(int n)
{
    int v = 1;
    while (n-- > 0)
        v *= 10;
    return v;
}
} // namespace

// The order matters: init creates the widgets that setupDisp places and both setup steps connect.
// The positions are set before updateDispData because that call ends in a composition, which reads
// m_Positions.
qwAisMsg_test::qwAisMsg_test(QWidget* parent) : xqWidget(parent)
{
    setObjectName(QStringLiteral("qwAisMsg_test"));
    qDebug().noquote() << "qwAisMsg_test";
    init();
    setupDisp();
    setupConnection();
    setPosition(1, kStartLatitude1, kStartLongitude1);
    setPosition(2, kStartLatitude2, kStartLongitude2);
    // Message 1's rows named and filled from the record: what the first
    // sentence carries is what the rows show.
    updateDispData();
}

qwAisMsg_test::~qwAisMsg_test() = default;

// Creates the widgets as children of this page, so Qt deletes them with it. Start values are set
// here before the connections exist, so filling a control composes nothing yet.
void qwAisMsg_test::init()
{
    m_Record = std::make_unique<xData_AisObject>();
    m_ContentGroup = new xqGroupBox(this);
    m_ContentGroup->setTitle(QStringLiteral("VDL content"));
    m_PositionGroup = new xqGroupBox(this);
    m_PositionGroup->setTitle(QStringLiteral("Position"));
    m_PositionGroup->setFoldable(true);
    m_SentenceGroup = new xqGroupBox(this);
    m_SentenceGroup->setTitle(QStringLiteral("VDM"));
    m_TestGroup = new xqGroupBox(this);
    m_TestGroup->setTitle(QStringLiteral("Test Item"));
    m_TestGroup->setFoldable(true);

    m_MsgId = new xqComboBox(this);
    const QStringList& items = xAisMsgFields::messageItems();
    // The item data is the message number, list position plus one: the first item stands for
    // message 1. Code that needs the message asks for this data, not for the index.
    for (int i = 0; i < items.size(); ++i)
        m_MsgId->addItem_Int(items[i], i + 1);
    m_Formatter = new xqComboBox(this);
    for (const char* f : {"VDO", "VDM"})
        m_Formatter->addItem(QLatin1String(f), QString::fromLatin1(f));
    m_Channel = new xqComboBox(this);
    m_Channel->addItem_Int(QStringLiteral("Channel A"), 0);
    m_Channel->addItem_Int(QStringLiteral("Channel B"), 1);
    m_PartA = new xqCheckBox(this);
    m_PartA->setText(QStringLiteral("24A"));
    m_PartA->setChecked(true);
    m_PartA->hide();
    m_PartB = new xqCheckBox(this);
    m_PartB->setText(QStringLiteral("24B"));
    m_PartB->hide();
    m_TestItem = new xqComboBox(this);
    const QStringList& tests = xAisMsgCompose::testItems();
    for (int i = 0; i < tests.size(); ++i)
        m_TestItem->addItem_Int(tests[i], i);
    m_TestNumber = new xqSpinBox(this);
    m_TestNumber->setRange(0, 2147483647);
    m_TestNumber->setValue(0);
    m_Sequence = new xqSpinBox(this);
    m_Sequence->setRange(0, xAisMsgCompose::MaxSequence);
    m_Sequence->setValue(xAisMsgCompose::DefaultSequence);
    m_SourceMmsi = new xqLineEdit(this);
    m_SourceMmsi->setInputMask_MMSI();
    m_SourceMmsi->setText(QStringLiteral("002000005"));
    m_TestText = new xqPlainTextEdit(this);
    m_Send = new xqPushButton(this);
    m_Send->setText(QStringLiteral("Send"));
    m_Send->setIcon(QIcon(QStringLiteral(":/arrow_enter.png")));
    m_SetTestItem = new xqPushButton(this);
    m_SetTestItem->setText(QStringLiteral("Set Test Item"));
    m_Position1 = new qwGnssPosition(this);
    m_Position2 = new qwGnssPosition(this);
    for (auto& line : m_PayloadLines)
        line = new xqLineEdit(this);
    for (auto& line : m_SentenceLines)
        line = new xqLineEdit(this);
    m_Reason = new xqLabel(this);
    m_Reason->hide();

    for (auto& r : m_Rows)
        r = new qwMsgFieldData(this);
    m_AppData = new qwMsgFieldData(this);
    m_AppData->setFieldName(QStringLiteral("Application Data"));
    // Hexadecimal digits: another key is kept and marked, and Send waits.
    m_AppData->fieldWidget()->setRule([](const QString& text) {
        for (int i = 0; i < text.size(); ++i)
            if (!isHexDigit(text.at(i)))
                return xqLineEdit::characterRefusal(text, i, QStringLiteral("hexadecimal digits 0-9, A-F only"));
        return QString();
    });
    m_AppData->fieldWidget()->setNameLabel(m_AppData->m_FieldName);
    m_AppData->setFieldData(QStringLiteral("7E3B3C3E7E"));
    m_TextRow = new qwMsgFieldData(this);
    m_TextRow->setFieldEnabled(false);

    // Connected last on purpose: adding combo box items and setting values emits change signals,
    // and handle_DataChange reads rows and editors that are created further up in this method.
    addConnection(m_Sequence);
    addConnection(m_Formatter);
    addConnection(m_Channel);
    addConnection(m_SourceMmsi);
}

void qwAisMsg_test::setupDisp()
{
    auto* content = new QVBoxLayout;
    content->addWidget(new xqLabel(QStringLiteral("AIS Message Test"), this));

    auto* head = new QGridLayout;
    head->addWidget(new xqLabel(QStringLiteral("Msg ID"), this), 0, 0);
    head->addWidget(m_MsgId, 0, 1);
    auto* source = new xqLabel(QStringLiteral("Source MMSI"), this);
    m_SourceMmsi->setNameLabel(source);
    head->addWidget(source, 1, 0);
    head->addWidget(m_SourceMmsi, 1, 1);
    auto* parts = new QHBoxLayout;
    parts->addWidget(m_PartA);
    parts->addWidget(m_PartB);
    head->addLayout(parts, 2, 0, 1, 2);
    head->setColumnStretch(1, 1);
    content->addLayout(head);

    auto* rowsBox = new QVBoxLayout(m_ContentGroup);
    auto* grid = new QGridLayout;
    // Puts one row's name, bit length and editor side by side, so the three columns line up over
    // the rows.
    auto place = [grid](qwMsgFieldData* r, int line) {
        grid->addWidget(r->m_FieldName, line, 0);
        grid->addWidget(r->m_BitLen, line, 1);
        grid->addWidget(r->m_FieldData, line, 2);
    };
    for (int i = 0; i < RowCount; ++i) {
        place(m_Rows[std::size_t(i)], i);
        addConnection(m_Rows[std::size_t(i)]->fieldWidget());
    }
    // The text row sits below the numbered rows and is connected in setupConnection. The
    // application-data row is not connected to handle_DataChange, so typing there leaves the
    // composed sentence as it is.
    place(m_TextRow, RowCount);
    place(m_AppData, RowCount + 1);
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(1, 0);
    grid->setColumnStretch(2, 1);
    rowsBox->addLayout(grid);
    rowsBox->addWidget(m_Reason);
    rowsBox->addStretch(1);
    content->addWidget(m_ContentGroup);

    auto* positions = new QVBoxLayout(m_PositionGroup);
    positions->addWidget(m_Position1);
    positions->addWidget(m_Position2);
    content->addWidget(m_PositionGroup);
    content->addWidget(m_PayloadLines[0], 1);
    for (std::size_t i = 1; i < m_PayloadLines.size(); ++i)
        content->addWidget(m_PayloadLines[i]);

    auto* sentence = new QGridLayout(m_SentenceGroup);
    setupDisp_VDM(sentence);
    content->addWidget(m_SentenceGroup);

    auto* test = new QVBoxLayout(m_TestGroup);
    auto* testLine = new QHBoxLayout;
    testLine->addWidget(m_TestItem, 1);
    testLine->addWidget(m_TestNumber);
    testLine->addWidget(m_SetTestItem);
    test->addLayout(testLine);
    test->addWidget(m_TestText);
    content->addWidget(m_TestGroup);
    content->addStretch(1);
    xqScrollArea::setPageLayout(this, content, new QWidget(this));
}

void qwAisMsg_test::setupDisp_VDM(QGridLayout* grid)
{
    grid->addWidget(new xqLabel(QStringLiteral("Formatter"), this), 0, 0);
    grid->addWidget(m_Formatter, 0, 1);
    grid->addWidget(new xqLabel(QStringLiteral("Slot No (Seq ID)"), this), 1, 0);
    grid->addWidget(m_Sequence, 1, 1);
    grid->addWidget(new xqLabel(QStringLiteral("AIS Channel"), this), 2, 0);
    grid->addWidget(m_Channel, 2, 1);
    int line = 3;
    // Sentence lines start at grid row 3, below the three settings, and line ends one past the
    // last of them, which is where Send goes.
    for (xqLineEdit* sentence : m_SentenceLines)
        grid->addWidget(sentence, line++, 0, 1, 2);
    grid->addWidget(m_Send, line, 1);
}

void qwAisMsg_test::setupConnection()
{
    connect(m_MsgId, &QComboBox::currentTextChanged, this, [this] { updateDispData(); });
    connect(m_Position1, &qwGnssPosition::signal_DataChanged, this, [this](bool changed) {
        if (changed)
            takeTypedPosition(1);
    });
    connect(m_Position2, &qwGnssPosition::signal_DataChanged, this, [this](bool changed) {
        if (changed)
            takeTypedPosition(2);
    });
    // A sentence line edited by hand is what Send sends: whether it still
    // makes a whole message is judged as it changes.
    for (xqLineEdit* sentence : m_SentenceLines)
        connect(sentence, &QLineEdit::textChanged, this, &qwAisMsg_test::showSendState);
    // Judges the lines again at the click instead of relying on the button's state. The whole list
    // is then offered to refuseLines before the first sendCommand, so a refusal comes while
    // nothing has gone out yet.
    connect(m_Send, &QPushButton::clicked, this, [this] {
        if (const QString why = sendRefusal(); !why.isEmpty()) {
            emitMsgToParent(xMsg::MsgBox_AutoClose, why);
            return;
        }
        const QStringList lines = sentenceTexts();
        // A message's sentences go together or not at all: one the link would
        // refuse (a line edited by hand) holds the others, with the reason.
        if (refuseLines(lines, xSendData_NMEA0183))
            return;
        for (const QString& line : lines)
            sendCommand(line, xSendData_NMEA0183);
    });
    connect(m_TestItem, &QComboBox::currentTextChanged, this, [this] { handle_TestItemChange(); });
    connect(m_TestNumber, qOverload<int>(&QSpinBox::valueChanged), this, [this] { handle_TestItemChange(); });
    // The two part boxes exclude each other. The other box is unchecked with its signals blocked,
    // otherwise its own handler would run updateDispData a second time. Unchecking 24A needs no
    // code here: for message 24, updateDispData sets 24B to the opposite of 24A, so one of the two
    // stays checked.
    connect(m_PartA, &QCheckBox::stateChanged, this, [this] {
        if (m_PartA->isChecked()) {
            const QSignalBlocker block(m_PartB);
            m_PartB->setChecked(false);
        }
        updateDispData();
    });
    connect(m_PartB, &QCheckBox::stateChanged, this, [this] {
        if (m_PartB->isChecked()) {
            const QSignalBlocker block(m_PartA);
            m_PartA->setChecked(false);
        }
        updateDispData();
    });
    addConnection(m_TextRow->fieldWidget());
    // The application-data row composes nothing; its refusal holds Send.
    connect(m_AppData->fieldWidget(), &xqLineEdit::refusalChanged, this, &qwAisMsg_test::showSendState);
}

// Routes a change of an input control to handle_DataChange, picking the signal by the widget's
// actual type. A widget of another kind is only logged and stays unconnected, so a new kind of
// control needs its own branch here.
void qwAisMsg_test::addConnection(QWidget* w)
{
    if (auto* line = qobject_cast<xqLineEdit*>(w))
        connect(line, &QLineEdit::textChanged, this, &qwAisMsg_test::handle_DataChange);
    else if (auto* box = qobject_cast<xqComboBox*>(w))
        connect(box, &QComboBox::currentTextChanged, this, &qwAisMsg_test::handle_DataChange);
    else if (auto* spin = qobject_cast<xqSpinBox*>(w))
        connect(spin, qOverload<int>(&QSpinBox::valueChanged), this, &qwAisMsg_test::handle_DataChange);
    else
        qDebug() << "not implement object";
}

// Looks at 24A alone, because updateDispData derives 24B from it. For another message the result
// is false, whatever the hidden boxes hold.
bool qwAisMsg_test::isPartB() const
{
    return m_MsgId->getCurrentItemDataValue() == 24 && !m_PartA->isChecked();
}

// Gives null for an index that is neither the text row nor one of the numbered rows, so a caller
// has to test the result.
qwMsgFieldData* qwAisMsg_test::row(int index) const
{
    if (index == xAisMsgFields::TextRow)
        return m_TextRow;
    return index >= 0 && index < RowCount ? m_Rows[std::size_t(index)] : nullptr;
}

// Renames and refills the rows for the chosen message from m_Record, then composes once. Rows
// beyond the message's own fields are disabled, not removed, so a row's index stays its field
// index.
void qwAisMsg_test::updateDispData()
{
    const int msgId = m_MsgId->getCurrentItemDataValue();
    m_Record->m_MsgId = msgId;
    // Filling a row changes its editor, which is connected to handle_DataChange. Without the flag
    // each filled row would start a composition from a mix of the old message's values and the new
    // one's.
    m_Refreshing = true;
    m_PartA->hide();
    m_PartB->hide();
    if (msgId == 24) {
        m_PartA->show();
        m_PartB->show();
        // The blockers last to the end of this block. An unblocked setChecked would enter
        // updateDispData again through the 24B handler.
        const QSignalBlocker blockA(m_PartA), blockB(m_PartB);
        m_PartB->setChecked(!m_PartA->isChecked());
    }
    const bool partB = isPartB();
    const QList<xAisMsgFields::Row> shown = xAisMsgFields::show(msgId, partB, *m_Record);
    for (int i = 0; i < RowCount; ++i) {
        qwMsgFieldData* r = m_Rows[std::size_t(i)];
        if (i < shown.size()) {
            r->setFieldEnabled(true);
            r->setFieldName(shown[i].name);
            r->setFieldData(shown[i].value);
        } else {
            r->setFieldEnabled(false);
        }
    }
    if (xAisMsgFields::hasTextRow(msgId)) {
        m_TextRow->setFieldEnabled(true);
        m_TextRow->setFieldName(QLatin1String(xAisMsgFields::TextRowName));
        m_TextRow->setFieldData(xAisMsgFields::showText(*m_Record));
    } else {
        m_TextRow->setFieldEnabled(false);
    }
    // Has to be cleared before the call below, which returns at once while the flag is set.
    m_Refreshing = false;
    handle_DataChange();
}

// Hands the rows, the text and the kept positions to xAisMsgFields::store for m_Record, without
// composing a sentence. The message number is the caller's, while the part comes from the boxes as
// they stand now.
void qwAisMsg_test::store_ChangedData(int msgId)
{
    QStringList values;
    for (qwMsgFieldData* r : m_Rows)
        values << r->getFiledData();
    xAisMsgFields::store(msgId, isPartB(), values, m_TextRow->getFiledData(), m_Positions, *m_Record);
}

// Composes the message afresh from the controls: input is gathered, errors are shown, then payload
// lines and finally sentence lines are written. Sentence lines edited by hand are therefore
// overwritten by the next change of a field.
void qwAisMsg_test::handle_DataChange()
{
    const int msgId = m_MsgId->getCurrentItemDataValue();
    if (m_Refreshing)
        return;
    xAisMsgCompose::Input in;
    in.msgId = msgId;
    in.partB = isPartB();
    // Values are taken from every row, disabled ones included, so that position i in the list is
    // row i; showErrors relies on the same numbering for the error keys.
    for (qwMsgFieldData* r : m_Rows)
        in.values << r->getFiledData();
    in.text = m_TextRow->getFiledData();
    in.positions = m_Positions;
    in.sourceMmsi = m_SourceMmsi->text();
    in.formatter = m_Formatter->currentData().toString();
    in.channel = m_Channel->getCurrentItemDataValue();
    in.sequence = m_Sequence->value();
    const xAisMsgCompose::Output out = xAisMsgCompose::compose(in, *m_Record);
    const bool enabled = xAisMsgFields::positionGroupEnabled(msgId, *m_Record);
    // A position the message carries goes only as a device takes it; its
    // reason comes first (below every row's key).
    QMap<int, QString> errors = out.errors;
    // Editor errors get the keys -1 and -2. QMap sorts by key, so when both editors are in error,
    // -2 comes ahead and showErrors reports editor 2's reason; the loop order has no effect on
    // that.
    if (enabled)
        for (int editor : {2, 1})
            if (positionEditor(editor)->hasError())
                errors.insert(-editor, positionEditor(editor)->errorText());
    showErrors(errors);
    m_PositionGroup->setEnabled(enabled);
    m_PositionGroup->setChecked(enabled);
    showPositions();
    m_FillBits = out.fillBits;
    m_Payload = out.payload;
    // value gives an empty string past the end of the list, so lines left over from a longer
    // message are cleared.
    for (std::size_t i = 0; i < m_PayloadLines.size(); ++i)
        m_PayloadLines[i]->setText(out.payloadLines.value(int(i)));
    if (!errors.isEmpty()) {
        // Nothing to send while a row cannot go as shown: the rows say why.
        for (xqLineEdit* sentence : m_SentenceLines)
            sentence->clear();
        return;
    }
    const int total = int(out.payloadLines.size());
    for (int n = 1; n <= total; ++n)
        updateVDM(total, n);
    // A line whose text did not change emits no signal, so the Send state is judged once more when
    // the lines are complete.
    showSendState();
}

// Writes one sentence line; number counts from 1, and a number without a line is ignored. The part
// is read back from the payload line on screen, so handle_DataChange must fill those lines and
// m_FillBits first.
void qwAisMsg_test::updateVDM(int total, int number)
{
    if (number < 1 || number > int(m_SentenceLines.size()))
        return;
    // The lines after this one wait for their own call (or stay empty).
    for (std::size_t i = std::size_t(number); i < m_SentenceLines.size(); ++i)
        m_SentenceLines[i]->clear();
    const QString part = m_PayloadLines[std::size_t(number - 1)]->text();
    m_SentenceLines[std::size_t(number - 1)]->setText(
        xAisMsgCompose::updateVDM(m_Formatter->currentData().toString(), total, number, m_Sequence->value(),
                                  m_Channel->getCurrentItemDataValue(), part,
                                  xAisMsgCompose::fillBitsOf(total, number, m_FillBits)));
}

void qwAisMsg_test::showErrors(const QMap<int, QString>& errors)
{
    // Runs one step past the numbered rows: the step i == RowCount handles the text row, whose
    // errors have their own key. A row without an entry gets an empty reason, which also removes a
    // mark left from before.
    for (int i = 0; i <= RowCount; ++i) {
        qwMsgFieldData* r = i < RowCount ? m_Rows[std::size_t(i)] : m_TextRow;
        const QString reason = errors.value(i < RowCount ? i : int(xAisMsgFields::TextRow));
        r->fieldWidget()->setTheError(!reason.isEmpty());
        r->fieldWidget()->setToolTip(reason);
    }
    // first gives the entry with the lowest key and must not be called on an empty map. Errors of
    // the position editors count here too, although no row is marked for them.
    m_ComposeError = errors.isEmpty() ? QString() : errors.first();
    showSendState();
}

// Collects the filled lines from top to bottom. An index into the result counts filled lines only,
// so it matches the line on screen as long as no earlier line is empty.
QStringList qwAisMsg_test::sentenceTexts() const
{
    QStringList lines;
    for (xqLineEdit* sentence : m_SentenceLines)
        if (!sentence->text().isEmpty())
            lines << sentence->text();
    return lines;
}

// Returns the first reason that holds Send, or an empty string when the lines may go. Checks run
// from the cause to the result: rows and positions, then fields that refuse their content, then
// the set of sentences, then the single lines.
QString qwAisMsg_test::sendRefusal() const
{
    if (!m_ComposeError.isEmpty())
        return m_ComposeError;
    // A field that keeps what it does not take names itself and its reason.
    for (const xqLineEdit* field : {m_SourceMmsi, m_AppData->fieldWidget()})
        if (const QString why = field->namedRefusal(); !why.isEmpty())
            return QStringLiteral("Not sent: %1.").arg(why);
    // A receiver takes a message of several sentences only whole: a line
    // cleared or edited out of it would leave the others going alone.
    std::vector<std::string> lines;
    for (const QString& line : sentenceTexts())
        lines.push_back(line.toStdString());
    const std::string problem = xSentenceParts::wholeMessageProblem(lines);
    if (!problem.empty())
        return QStringLiteral("Not sent: %1.").arg(QString::fromStdString(problem));
    // Every line meets the check Send's own meets, before any goes: one
    // refused after the others would leave them going alone.
    const xLineRefusal line = firstRefusedLine(sentenceTexts(), xSendData_NMEA0183);
    if (line.index >= 0)
        return QStringLiteral("Not sent: line %1: %2.").arg(line.index + 1).arg(line.reason);
    return QString();
}

// Sets button, tooltip and visible reason from one answer, so they cannot disagree. It runs on
// each change of a sentence line as well as after a composition.
void qwAisMsg_test::showSendState()
{
    const QString why = sendRefusal();
    m_Send->setEnabled(why.isEmpty());
    m_Send->setToolTip(why);
    m_Reason->setText(why);
    m_Reason->setVisible(!why.isEmpty());
}

// Serves both the item list and the number box. The old description is cleared first, so a number
// without a region leaves the text empty; the number has an effect only with the item whose data
// is 0.
void qwAisMsg_test::handle_TestItemChange()
{
    m_TestText->clear();
    if (m_TestItem->getCurrentItemDataValue() == 0)
        handle_RegionItem(m_TestNumber->value());
}

void qwAisMsg_test::handle_RegionItem(int number)
{
    const std::optional<xAisMsgCompose::TestRegion> region = xAisMsgCompose::testRegion(number);
    if (!region)
        return;
    const int index = m_MsgId->getIndexByValue(22);
    // Switching to message 22 runs updateDispData, which refills the rows from m_Record. The
    // region's values must therefore be written after it, or they would be overwritten.
    if (index != m_MsgId->currentIndex())
        m_MsgId->setCurrentIndex(index);
    const QStringList rows = xAisMsgCompose::testRegionRows(*region);
    for (int i = 0; i < rows.size() && i < RowCount; ++i)
        m_Rows[std::size_t(i)]->setFieldData(rows[i]);
    setPosition(1, region->neLatitude, region->neLongitude);
    setPosition(2, region->swLatitude, region->swLongitude);
    // setPosition blocks the editors' signals, so the new corners reach the sentence only through
    // this call; compositions started by the row changes above still used the old ones.
    handle_DataChange();
    m_TestText->setPlainText(QLatin1String(region->name));
}

// A position typed into an editor: taken at the editor's digits, and only
// for the axis the user changed, so a kept finer value is not rounded away
// by merely showing it with fewer digits.
void qwAisMsg_test::takeTypedPosition(int editor)
{
    qwGnssPosition* e = positionEditor(editor);
    // Brings the editor's digits to 1/10000 minute. With 1 digit the factor is 1000, so 26 degrees
    // shown as 15600 becomes 15600000; with 4 digits it is 1.
    const int scale = powerOfTen(4 - e->minuteFractionDigit());
    int& lat = editor == 1 ? m_Positions.latitude1 : m_Positions.latitude2;
    int& lon = editor == 1 ? m_Positions.longitude1 : m_Positions.longitude2;
    // m_Shown holds latitude and longitude for each editor in turn: editor 1 uses places 0 and 1,
    // editor 2 places 2 and 3.
    int* shown = &m_Shown[(editor - 1) * 2];
    if (e->latitude() != shown[0]) {
        lat = e->latitude() * scale;
        shown[0] = e->latitude();
    }
    if (e->longitude() != shown[1]) {
        lon = e->longitude() * scale;
        shown[1] = e->longitude();
    }
    handle_DataChange();
}

void qwAisMsg_test::setPosition(int editor, int latitude, int longitude)
{
    (editor == 1 ? m_Positions.latitude1 : m_Positions.latitude2) = latitude;
    (editor == 1 ? m_Positions.longitude1 : m_Positions.longitude2) = longitude;
    qwGnssPosition* e = positionEditor(editor);
    {
        // An unblocked signal would reach takeTypedPosition while m_Shown still holds the old
        // values, and the editor's coarser number would replace the one just kept.
        const QSignalBlocker block(e);
        e->setLatLon(latitude, longitude);
    }
    // Read back from the editor instead of copied from the arguments, because takeTypedPosition
    // compares against what the editor returns at its own digits.
    m_Shown[(editor - 1) * 2] = e->latitude();
    m_Shown[(editor - 1) * 2 + 1] = e->longitude();
}

// The editors show the message's digits, re-set from the kept positions with
// their signals blocked: no composition from inside a composition.
void qwAisMsg_test::showPositions()
{
    const int digits = xAisMsgFields::positionDigits(m_MsgId->getCurrentItemDataValue(), *m_Record);
    // Zero digits leaves both editors as they are, at the digits of an earlier message.
    if (digits == 0)
        return;
    for (int editor : {1, 2}) {
        qwGnssPosition* e = positionEditor(editor);
        // An editor already at the right digits is left alone, so a composition started by typing
        // in it does not re-set it under the user.
        if (e->minuteFractionDigit() == digits)
            continue;
        {
            const QSignalBlocker block(e);
            e->setMinuteFractionDigit(digits);
        }
        // Set from the kept values, so going to fewer digits and back brings the finer position up
        // again; it also renews m_Shown at the new digits.
        setPosition(editor, editor == 1 ? m_Positions.latitude1 : m_Positions.latitude2,
                    editor == 1 ? m_Positions.longitude1 : m_Positions.longitude2);
    }
}
