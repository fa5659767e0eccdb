/*
 * Turns the page's controls into three lists of sentences and decides, pane by pane, whether Send
 * may go. Each tracked control's change ends in handelChange(), which snapshots the controls
 * through input(), has xCmd_Encapsulated compose them, stores a refusal per pane and then fills
 * the panes. Filling a pane fires its own textChanged, which runs showSendState(), so the refusals
 * have to be stored before the text is written. The index 0, 1, 2 means ABM, BBM, MEB in all the
 * per-pane arrays here, and they must keep that order together. The two test fields at the bottom
 * convert into each other and take no part in the composition.
 */
#include "tools/consoles/qwCmd_Encapsulated.h"

#include "core/xMsg.h"
#include "nmea/xAisMsg_ex.h"
#include "nmea/xSentenceParts.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "widgets/views/xqScrollArea.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QVBoxLayout>
#include <QtDebug>

namespace {
constexpr int BatchIntervalMs = 50;
constexpr std::array<const char*, 3> SendTexts = {"Send ABM", "Send BBM", "Send MEB"};
constexpr std::array<const char*, 3> Kinds = {"ABM", "BBM", "MEB"};

// Both ends of the range are included, so max is itself a value the user can pick. The box starts
// at 0, and since it is connected only later, setting it up composes nothing.
xqSpinBox* spinBox(QWidget* parent, int max)
{
    auto* box = new xqSpinBox(parent);
    box->setRange(0, max);
    box->setValue(0);
    return box;
}

// Builds the destination and source fields alike. The start text goes in last, once the digits
// rule is in place, and stays a string: input() passes on the field's text, not a number, so
// leading zeros survive.
xqLineEdit* mmsiField(QWidget* parent, const char* toolTip, const char* placeholder, const char* text)
{
    auto* field = new xqLineEdit(parent);
    field->setAlignment(Qt::AlignRight);
    field->setToolTip(QString::fromLatin1(toolTip));
    field->setPlaceholderText(QString::fromLatin1(placeholder));
    // Digits alone, nine at most: a key beyond that is kept and marked with
    // the reason, and the kinds that carry the field refuse their Send.
    field->setRule(xqLineEdit::digitsRule(9));
    field->setText(QString::fromLatin1(text));
    return field;
}

// Each row carries its number as item data next to the text shown. input() reads that data and
// never the row position, so rows can be reordered without changing what is composed.
template <std::size_t N>
void fill(xqComboBox* list, const std::array<xCmdItem, N>& items)
{
    for (const xCmdItem& item : items)
        list->addItem_Int(QString::fromLatin1(item.text), item.data);
}
} // namespace

// The order matters: init() titles and checks m_AppId, so that group has to exist first, and
// setupDisp() lays out what init() made. Connections come after the start values are set, which
// keeps half-built pages from composing; the one composition for the start values is the explicit
// call at the end.
qwCmd_Encapsulated::qwCmd_Encapsulated(QWidget* parent) : xqWidget(parent)
{
    m_AppId = new xqGroupBox(this);
    m_Dac = spinBox(this, xCmd_Encapsulated::DacMax);
    m_FunctionId = spinBox(this, xCmd_Encapsulated::FunctionIdMax);
    qDebug().noquote() << "qwCmd_Encapsulated";
    init();
    setupDisp();
    setupConnection();
    // The panes show, and Send sends, what the fields hold from the start.
    handelChange();
}

void qwCmd_Encapsulated::init()
{
    m_QueryMeb = new xqPushButton(this);
    m_QueryMeb->setText(QStringLiteral("Query MEB"));
    m_SeqId = spinBox(this, xCmd_Encapsulated::SeqIdMax);
    m_MsgId = new xqComboBox(this);
    for (const auto& kind : xCmd_Encapsulated::MsgIds)
        m_MsgId->addItem_Int(QString::fromLatin1(kind.text), kind.id);
    m_MebDestination = new xqCheckBox(this);
    m_MebDestination->setText(QStringLiteral("Destination MMSI (MEB)"));
    m_Destination = mmsiField(this, "Destiantion ID", "Destination ID", "1028");
    m_Channel = new xqComboBox(this);
    fill(m_Channel, xCmd_Encapsulated::Channels);

    m_Meb = new xqGroupBox(this);
    m_Meb->setTitle(QStringLiteral("MEB"));
    m_Behaviour = new xqComboBox(this);
    fill(m_Behaviour, xCmd_Encapsulated::Behaviours);
    m_MsgIndex = new xqComboBox(this);
    for (int i = 0; i < xCmd_Encapsulated::MsgIndexCount; ++i)
        m_MsgIndex->addItem_Int(QString::number(i), i);
    // The rows are numbered from 0 and each row's data equals its position, so index 1 selects
    // message index 1, not the first row.
    m_MsgIndex->setCurrentIndex(1);
    m_Source = mmsiField(this, "MMSI of source", "Source ID", "991234567");
    m_BinaryFlag = new xqCheckBox(this);
    m_BinaryFlag->setText(QStringLiteral("Binary flag (MEB)"));

    m_AppId->setTitle(QStringLiteral("Application Identifier"));
    m_AppId->setCheckable(true);
    m_AppId->setChecked(true);

    m_Ascii = new xqLineEdit(this);
    m_Ascii->setInputMaskType(xqLineEdit::InputMask_Ais_6bit_ASCII, xCmd_Encapsulated::MaxAsciiChars);
    m_Hex = new xqPlainTextEdit(this);
    m_Hex->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_Hex->setPlainText(QStringLiteral("7E 3B 3C 3E 7E"));
    m_SizeLabel = new xqLabel(QStringLiteral("Bin data size"), this);
    m_SizeField = new xqLineEdit(this);
    m_SizeField->setReadOnly(true);
    m_Encapsulated = new xqLineEdit(this);
    m_Encapsulated->setReadOnly(true);
    for (size_t k = 0; k < m_Panes.size(); ++k) {
        m_Panes[k] = new xqPlainTextEdit(this);
        m_Panes[k]->setReadOnly(true);
        m_SendButtons[k] = new xqPushButton(this);
        m_SendButtons[k]->setText(QString::fromLatin1(SendTexts[k]));
        m_Reasons[k] = new xqLabel(this);
        m_Reasons[k]->setWordWrap(true);
        // A reason label takes no room until showSendState() has something to put in it.
        m_Reasons[k]->hide();
    }
    // Heights are counted in text lines of the pane font, so they follow the font size: with a
    // line spacing of 16 pixels the hex editor gets 48 and each pane 96. The panes must exist
    // before this is measured.
    const int line = QFontMetrics(m_Panes[0]->font()).lineSpacing();
    m_Hex->setFixedHeight(3 * line);
    for (xqPlainTextEdit* pane : m_Panes)
        pane->setFixedHeight(6 * line);
    m_TestEncap = new xqLineEdit(this);
    m_TestBin = new xqLineEdit(this);
}

// Constructing the grid with m_Meb as parent already installs it there, so setupDisp() can ignore
// the returned layout. Labels made with the page as parent move to the group when the grid takes
// them.
QLayout* qwCmd_Encapsulated::setupDisp_MEB()
{
    auto* grid = new QGridLayout(m_Meb);
    grid->addWidget(new xqLabel(QStringLiteral("Broadcast behavior"), this), 0, 0);
    grid->addWidget(m_Behaviour, 0, 1);
    grid->addWidget(new xqLabel(QStringLiteral("Msg ID index"), this), 1, 0);
    grid->addWidget(m_MsgIndex, 1, 1);
    auto* source = new xqLabel(QStringLiteral("Source MMSI"), this);
    m_Source->setNameLabel(source);
    grid->addWidget(source, 2, 0);
    grid->addWidget(m_Source, 2, 1);
    grid->addWidget(new xqLabel(QStringLiteral("Binary flag"), this), 3, 0);
    grid->addWidget(m_BinaryFlag, 3, 1);
    return grid;
}

QLayout* qwCmd_Encapsulated::setupDisp_ApplicationId()
{
    auto* grid = new QGridLayout(m_AppId);
    grid->addWidget(new xqLabel(QStringLiteral("DAC"), this), 0, 0);
    grid->addWidget(m_Dac, 0, 1);
    grid->addWidget(new xqLabel(QStringLiteral("Function Id"), this), 1, 0);
    grid->addWidget(m_FunctionId, 1, 1);
    return grid;
}

void qwCmd_Encapsulated::setupDisp()
{
    auto* head = new QGridLayout;
    head->setContentsMargins(0, 0, 0, 0);
    head->addWidget(new xqLabel(QStringLiteral("Encap"), this), 0, 0);
    head->addWidget(m_QueryMeb, 0, 1);
    head->addWidget(new xqLabel(QStringLiteral("Seq ID"), this), 1, 0);
    head->addWidget(m_SeqId, 1, 1);
    head->addWidget(new xqLabel(QStringLiteral("Msg ID"), this), 2, 0);
    head->addWidget(m_MsgId, 2, 1);
    head->addWidget(m_MebDestination, 3, 0);
    head->addWidget(m_Destination, 3, 1);
    head->addWidget(new xqLabel(QStringLiteral("AIS Channel"), this), 4, 0);
    head->addWidget(m_Channel, 4, 1);
    setupDisp_MEB();
    auto* top = new QHBoxLayout;
    top->addLayout(head);
    top->addWidget(m_Meb);

    setupDisp_ApplicationId();

    auto* data = new QGridLayout;
    data->setContentsMargins(0, 0, 0, 0);
    // The row counter advances only on the second widget of a pair, which keeps a label and its
    // field on one line. Four pairs use rows 0 to 3, then each pane takes two rows: ABM 4 with its
    // reason on 5, BBM 6 and 7, MEB 8 and 9.
    int row = 0;
    auto* ascii = new xqLabel(QStringLiteral("Ascii Charactor"), this);
    m_Ascii->setNameLabel(ascii);
    data->addWidget(ascii, row, 0);
    data->addWidget(m_Ascii, row++, 1);
    data->addWidget(new xqLabel(QStringLiteral("Binary Data (hex)"), this), row, 0);
    data->addWidget(m_Hex, row++, 1);
    data->addWidget(m_SizeLabel, row, 0);
    data->addWidget(m_SizeField, row++, 1);
    data->addWidget(new xqLabel(QStringLiteral("Encapsulate Data"), this), row, 0);
    data->addWidget(m_Encapsulated, row++, 1);
    for (size_t k = 0; k < m_Panes.size(); ++k) {
        data->addWidget(m_SendButtons[k], row, 0);
        data->addWidget(m_Panes[k], row++, 1);
        data->addWidget(m_Reasons[k], row++, 1);
    }

    auto* test = new QGridLayout;
    test->addWidget(new xqLabel(QStringLiteral("Encap"), this), 0, 0);
    test->addWidget(m_TestEncap, 0, 1);
    test->addWidget(new xqLabel(QStringLiteral("Bin"), this), 1, 0);
    test->addWidget(m_TestBin, 1, 1);

    auto* content = new QVBoxLayout;
    content->addLayout(top);
    content->addWidget(m_AppId);
    content->addLayout(data);
    content->addLayout(test);
    content->addStretch();
    xqScrollArea::setPageLayout(this, content, new QWidget(this));
}

// Needs all controls from init(). The same change handler serves every composing control, so a new
// input must be connected here as well as read in input(), or the panes would go stale when it
// changes.
void qwCmd_Encapsulated::setupConnection()
{
    xqWidget::setupConnection();
    const auto change = [this] { handelChange(); };
    for (xqCheckBox* box : {m_MebDestination, m_BinaryFlag})
        connect(box, &xqCheckBox::checkStateChanged, this, change);
    for (xqLineEdit* field : {m_Ascii, m_Source, m_Destination})
        connect(field, &QLineEdit::textChanged, this, change);
    connect(m_Hex, &QPlainTextEdit::textChanged, this, change);
    for (xqComboBox* list : {m_MsgId, m_Channel, m_Behaviour, m_MsgIndex})
        connect(list, QOverload<int>::of(&QComboBox::currentIndexChanged), this, change);
    for (xqSpinBox* box : {m_SeqId, m_Dac, m_FunctionId})
        connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, change);
    connect(m_AppId, &xqGroupBox::stateChangeds, this, change);

    connect(m_QueryMeb, &QPushButton::clicked, this,
            [this] { sendCommand(QString::fromLatin1(xCmd_Encapsulated::QueryMeb), xSendData_NMEA0183); });
    for (size_t k = 0; k < m_Panes.size(); ++k) {
        // The refusal is worked out again at the click, whatever state the button was left in, and
        // a refused pane sends none of its lines. What goes out is the pane's document, not a
        // fresh composition.
        connect(m_SendButtons[k], &QPushButton::clicked, this, [this, k] {
            if (const QString why = sendRefusal(int(k)); !why.isEmpty()) {
                emitMsgToParent(xMsg::MsgBox_AutoClose, why);
                return;
            }
            sendCommands(m_Panes[k]->document(), xSendData_NMEA0183, BatchIntervalMs);
        });
        // The send state depends on the pane's text as well as on the stored refusal, so each
        // change of the text judges it again.
        connect(m_Panes[k], &QPlainTextEdit::textChanged, this, [this, k] { showSendState(int(k)); });
    }
    connect(m_TestEncap, &QLineEdit::textChanged, this, [this] { handel_Test_EncapToBin(); });
    connect(m_TestBin, &QLineEdit::textChanged, this, [this] { handel_Test_BinTpEncap(); });
}

// Reads every control, including those the chosen message has no use for; sorting that out is left
// to compose(). handelChange() and showLimits() both call it, so it must stay free of side
// effects.
xCmd_Encapsulated::Input qwCmd_Encapsulated::input() const
{
    xCmd_Encapsulated::Input in;
    in.seqId = m_SeqId->value();
    in.msgId = m_MsgId->getCurrentItemDataValue();
    in.mebDestination = m_MebDestination->isChecked();
    in.destination = m_Destination->text();
    in.channel = m_Channel->getCurrentItemDataValue();
    in.behaviour = m_Behaviour->getCurrentItemDataValue();
    in.msgIndex = m_MsgIndex->getCurrentItemDataValue();
    in.source = m_Source->text();
    in.binaryFlag = m_BinaryFlag->isChecked();
    in.applicationId = m_AppId->isChecked();
    in.dac = m_Dac->value();
    in.functionId = m_FunctionId->value();
    in.ascii = m_Ascii->text();
    in.hex = m_Hex->toPlainText();
    return in;
}

void qwCmd_Encapsulated::handelChange()
{
    m_DataValid = false;
    const xCmd_Encapsulated::Result r = xCmd_Encapsulated::compose(input());
    // The editor states are optional: where the composition gives no value, the editor keeps the
    // state it had.
    if (r.editors.asciiReadOnly)
        m_Ascii->setReadOnly(*r.editors.asciiReadOnly);
    if (r.editors.hexEnabled)
        m_Hex->setEnabled(*r.editors.hexEnabled);
    // What cannot go as the fields show it refuses its Send, saying why: a
    // sentence the link would refuse too (the pieces have their fixed sizes,
    // so a longer field before them, as the channel's "-1", can make a
    // full piece's sentence too long to go).
    const std::array<const QStringList*, 3> lists = {&r.abm, &r.bbm, &r.meb};
    // The pointers in the lists refer to r, which lives to the end of this method. Below, the
    // first reason found wins, in this order: the composition's own, a kind the message does not
    // go as, a field holding what it does not take, and last a sentence the link would refuse. A
    // null kind skips the second test.
    const xCmd_Encapsulated::MsgKind* kind = xCmd_Encapsulated::kindOf(r.data.valid ? input().msgId : -1);
    for (size_t k = 0; k < m_SendButtons.size(); ++k) {
        QString refusal = r.data.valid ? r.refusals[k] : r.data.refusal;
        if (refusal.isEmpty() && kind != nullptr && !hasKind(*kind, int(k)))
            refusal = notOfKindText(*kind, int(k));
        if (refusal.isEmpty())
            refusal = fieldRefusal(int(k));
        if (refusal.isEmpty()) {
            // The index counts from 0 and is negative when no line is refused. With three
            // sentences and index 1, the reason reads "sentence 2 of 3 cannot go".
            const xLineRefusal line = firstRefusedLine(*lists[k], xSendData_NMEA0183);
            if (line.index >= 0)
                refusal = QStringLiteral("Not sent: sentence %1 of %2 cannot go, %3.")
                              .arg(line.index + 1)
                              .arg(lists[k]->size())
                              .arg(line.reason);
        }
        // Stored before showSendState(), which reads it back through sendRefusal(). At this point
        // the pane still holds its former text; the state is judged again as the text is replaced
        // below.
        m_Refusals[k] = refusal;
        showSendState(int(k));
    }
    showLimits();
    // The size label, the size field and m_BinData are not touched on this path, so binaryData()
    // goes on returning the bytes of the last valid composition.
    if (!r.data.valid) {
        // Nothing the fields hold can be sent: no pane keeps an earlier
        // composition for Send to send.
        m_Encapsulated->setText(r.data.encapsulated);
        for (xqPlainTextEdit* pane : m_Panes)
            pane->clear();
        return;
    }
    m_DataValid = true;
    m_SizeLabel->setText(r.data.sizeLabel);
    m_SizeField->setText(r.data.sizeField);
    m_Encapsulated->setText(r.data.encapsulated);
    m_BinData = r.data.bytes;
    // Clearing and appending line by line fires textChanged along the way, so a message of several
    // sentences is briefly judged while only part of it is there. The last append sees the whole
    // message and settles the button and the reason.
    for (size_t k = 0; k < m_Panes.size(); ++k) {
        m_Panes[k]->clear();
        for (const QString& line : *lists[k])
            m_Panes[k]->appendPlainText(line);
    }
}

// An index outside 0 to 2 gives false, so this is the one per-pane helper here that accepts any k.
bool qwCmd_Encapsulated::hasKind(const xCmd_Encapsulated::MsgKind& kind, int k)
{
    const bool has[3] = {kind.abm, kind.bbm, kind.meb};
    return k >= 0 && k < 3 && has[k];
}

// The id is padded to two digits. For message 6, going as ABM or MEB, and k = 1 the text is "Not
// sent: message 06 has no BBM sentence; it goes as ABM or MEB."
QString qwCmd_Encapsulated::notOfKindText(const xCmd_Encapsulated::MsgKind& kind, int k)
{
    QStringList kinds;
    for (int other = 0; other < 3; ++other)
        if (hasKind(kind, other))
            kinds << QLatin1String(Kinds[size_t(other)]);
    return QStringLiteral("Not sent: message %1 has no %2 sentence; it goes as %3.")
        .arg(kind.id, 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(Kinds[size_t(k)]), kinds.join(QStringLiteral(" or ")));
}

// Fields are asked in the order they are added, and the first with a reason is reported. For
// message 12 the ABM pane checks the text and then the destination, MEB checks the text, the
// destination and the source, and BBM checks the text alone. For a message other than 12 and 14
// BBM has no field to check and the result is empty.
QString qwCmd_Encapsulated::fieldRefusal(int k) const
{
    // The fields each kind carries: ABM the destination, MEB the source and
    // (for some messages) the destination; the text for messages 12 and 14.
    QList<const xqLineEdit*> fields;
    const int id = m_MsgId->getCurrentItemDataValue();
    if (id == 12 || id == 14)
        fields << m_Ascii;
    if (k == 0 || k == 2)
        fields << m_Destination;
    if (k == 2)
        fields << m_Source;
    for (const xqLineEdit* field : fields)
        if (const QString why = field->namedRefusal(); !why.isEmpty())
            return QStringLiteral("Not sent: %1.").arg(why);
    return QString();
}

// k must be 0 to 2, as it indexes the arrays directly. A stored refusal is returned before the
// pane is looked at, so the check of the lines runs only for a composition that was accepted.
// Blank lines are left out of that check.
QString qwCmd_Encapsulated::sendRefusal(int k) const
{
    if (!m_Refusals[size_t(k)].isEmpty())
        return m_Refusals[size_t(k)];
    // The pane's sentences are one message: a receiver takes it only whole,
    // so a pane that holds part of one sends none of it.
    std::vector<std::string> lines;
    for (const QString& line : m_Panes[size_t(k)]->toPlainText().split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            lines.push_back(line.toStdString());
    const std::string problem = xSentenceParts::wholeMessageProblem(lines);
    return problem.empty() ? QString() : QStringLiteral("Not sent: %1.").arg(QString::fromStdString(problem));
}

// Button, tool tip and label all take the one answer from sendRefusal(), so they cannot disagree:
// an empty reason enables Send and hides the label.
void qwCmd_Encapsulated::showSendState(int k)
{
    const QString why = sendRefusal(k);
    m_SendButtons[size_t(k)]->setEnabled(why.isEmpty());
    m_SendButtons[size_t(k)]->setToolTip(why);
    m_Reasons[size_t(k)]->setText(why);
    m_Reasons[size_t(k)]->setVisible(!why.isEmpty());
}

void qwCmd_Encapsulated::showLimits()
{
    // The editor that feeds the message names what each of its kinds
    // carries with the fields as set; more is refused on Send.
    const xCmd_Encapsulated::Input in = input();
    const bool text = in.msgId == 12 || in.msgId == 14;
    const std::array<xCmd_Encapsulated::Carriage, 3> carried = xCmd_Encapsulated::carriage(in);
    QStringList parts;
    // Bits are turned into whole units, rounding down: 170 bits are 28 characters of six bits, or
    // 21 bytes. Kinds with no bits are left out, and if none remain the tool tip is empty.
    for (size_t k = 0; k < carried.size(); ++k)
        if (carried[k].bits > 0)
            parts << QStringLiteral("%1 %2 %3")
                         .arg(QLatin1String(Kinds[k]))
                         .arg(text ? carried[k].bits / 6 : carried[k].bits / 8)
                         .arg(text ? QStringLiteral("characters") : QStringLiteral("bytes"));
    const QString limit =
        parts.isEmpty() ? QString()
                        : QStringLiteral("Message %1 carries at most: %2%3.")
                              .arg(in.msgId)
                              .arg(parts.join(QStringLiteral(", ")))
                              .arg(text ? QString() : QStringLiteral(" (the application identifier included)"));
    // Just one editor feeds the message, so the other one's tool tip is cleared; otherwise a limit
    // from the earlier message id would stay on it.
    m_Ascii->setToolTip(text ? limit : QString());
    m_Hex->setToolTip(text ? QString() : limit);
}

// Text that does not convert leaves the other field as it was. The blocker keeps the written field
// from converting straight back and rewriting what the user is still typing.
void qwCmd_Encapsulated::handel_Test_EncapToBin()
{
    const std::optional<QString> bin = xCmd_Encapsulated::encapToBin(m_TestEncap->text());
    if (!bin)
        return;
    const QSignalBlocker block(m_TestBin);
    m_TestBin->setText(*bin);
}

// The counterpart of handel_Test_EncapToBin(), except that the result is written every time,
// whatever was typed.
void qwCmd_Encapsulated::handel_Test_BinTpEncap()
{
    const QString encap = xCmd_Encapsulated::binToEncap(m_TestBin->text());
    const QSignalBlocker block(m_TestEncap);
    m_TestEncap->setText(encap);
}

void qwCmd_Encapsulated::onAsciiDataChange()
{
    const int id = m_MsgId->getCurrentItemDataValue();
    if (id != 12 && id != 14)
        return;
    QString hex;
    for (uint8_t v : xAisMsg_ex::I62_ConvAscii2Six(m_Ascii->text().toStdString()))
        hex += QString::number(v, 16).toUpper();
    // With the editor's signals blocked, handelChange() does not run, so the panes keep their
    // sentences until another control changes.
    const QSignalBlocker block(m_Hex);
    m_Hex->setPlainText(hex);
}

// Constructing the layout with the widget as parent installs it and gives the widget its
// ownership. The widget must not be null.
void qwCmd_Encapsulated::setupMaxData(QWidget* widget)
{
    if (widget->layout() == nullptr)
        new QGridLayout(widget);
}
