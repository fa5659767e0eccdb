/*
 * Builds a page of widgets, turns their contents into an AtoN payload and sentence, and hands that
 * sentence to the link. The constructor creates the widgets, lays them out, connects them and runs
 * the first composition. After that, a change in a composing control leads to handle_DataChange,
 * which gathers an Input, lets xAtoNVdlCompose do the encoding, and writes names, error states,
 * payload and sentence back to the widgets. The payload field and m_FillBits are shared state:
 * handle_DataChange sets both before updateVDM wraps them into the sentence. Send's enabled state
 * carries the outcome of the last composition, and send() relies on it.
 */
#include "qwAtoNVDL_test.h"

#include "tools/engineering/qwMsgFieldData.h"
#include "tools/engineering/xAtoNVdlCompose.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/views/qwGnssPosition.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqScrollArea.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

// The order matters: init creates the controls that setupDisp places, and setupDisp creates the
// field rows. handle_DataChange dereferences every entry of m_Rows, so it can run only after both.
qwAtoNVDL_test::qwAtoNVDL_test(QWidget* parent) : xqWidget(parent)
{
    setObjectName(QStringLiteral("qwAtoNVDL_test"));
    qDebug().noquote() << "qwAtoNVDL_test";
    init();
    setupDisp();
    setupConnection();
    // Function 0's rows named and the sentence shown: what Send would send is
    // in sight from the start.
    handle_DataChange();
}

// Defaults and list items are filled in before the addConnection loop at the end. Connected
// earlier, these changes would run handle_DataChange while m_Rows still holds null pointers.
void qwAtoNVDL_test::init()
{
    m_ContentGroup = new xqGroupBox(this);
    m_ContentGroup->setTitle(QStringLiteral("VDL content"));
    m_PositionGroup = new xqGroupBox(this);
    m_PositionGroup->setTitle(QStringLiteral("Position"));
    m_SentenceGroup = new xqGroupBox(this);
    m_SentenceGroup->setTitle(QStringLiteral("VDM"));

    m_MsgId = new xqComboBox(this);
    for (const xAtoNVdlCompose::Item& item : xAtoNVdlCompose::messageItems())
        m_MsgId->addItem_Int(QLatin1String(item.text), item.data);
    m_FunctionId = new xqComboBox(this);
    for (const xAtoNVdlLayout::Function& f : xAtoNVdlLayout::functions())
        m_FunctionId->addItem_Int(QLatin1String(f.item), f.id);
    m_Formatter = new xqComboBox(this);
    // The string serves as both label and item data, because handle_DataChange and updateVDM read
    // the formatter back with currentData().
    for (const QString& f : xAtoNVdlCompose::formatterItems())
        m_Formatter->addItem(f, f);
    m_Channel = new xqComboBox(this);
    m_Channel->addItem_Int(QStringLiteral("Channel A"), 0);
    m_Channel->addItem_Int(QStringLiteral("Channel B"), 1);
    m_Sequence = new xqComboBox(this);
    // The identifier is a single digit in the sentence, hence 0 to 9; each item's data equals the
    // digit it shows.
    for (int i = 0; i <= 9; ++i)
        m_Sequence->addItem_Int(QString::number(i), i);
    m_SourceMmsi = new xqLineEdit(this);
    m_SourceMmsi->setInputMask_MMSI();
    m_SourceMmsi->setText(QStringLiteral("000000000"));
    m_AtoNMmsi = new xqLineEdit(this);
    m_AtoNMmsi->setInputMask_MMSI();
    m_AtoNMmsi->setText(QStringLiteral("000000000"));
    m_Send = new xqPushButton(this);
    m_Send->setText(QStringLiteral("Send"));
    m_Send->setIcon(QIcon(QStringLiteral(":/arrow_enter.png")));
    m_Position = new qwGnssPosition(this);
    m_AesKey = new xqLineEdit(this);
    m_AesKey->setInputMask_Hex(16);
    m_Payload = new xqLineEdit(this);
    m_Sentence = new xqLineEdit(this);
    m_Reason = new xqLabel(this);
    m_Reason->hide();

    // The key is part of function 16's message: a key typed last must reach
    // the sentence as well.
    for (QWidget* w : std::initializer_list<QWidget*>{m_MsgId, m_FunctionId, m_Formatter, m_Channel, m_Sequence,
                                                      m_SourceMmsi, m_AtoNMmsi, m_AesKey})
        addConnection(w);
}

void qwAtoNVDL_test::setupDisp()
{
    auto* content = new QVBoxLayout;
    content->addWidget(new xqLabel(QStringLiteral("AtoN VDL Test"), this));
    auto* head = new QGridLayout;
    head->addWidget(new xqLabel(QStringLiteral("Msg ID"), this), 0, 0);
    head->addWidget(m_MsgId, 0, 1);
    head->addWidget(new xqLabel(QStringLiteral("Source MMSI"), this), 1, 0);
    head->addWidget(m_SourceMmsi, 1, 1);
    head->setColumnStretch(1, 1);
    content->addLayout(head);

    setupDisp_VDL_Content(new QVBoxLayout(m_ContentGroup));
    content->addWidget(m_ContentGroup);
    (new QVBoxLayout(m_PositionGroup))->addWidget(m_Position);
    content->addWidget(m_PositionGroup);
    content->addWidget(m_Payload);
    setupDisp_VDM(new QGridLayout(m_SentenceGroup));
    content->addWidget(m_SentenceGroup);
    content->addStretch(1);
    xqScrollArea::setPageLayout(this, content, new QWidget(this));
}

// Besides laying out, this creates the field rows. The three parts of a row go into one shared
// grid, so that names, bit lengths and editors line up across rows.
void qwAtoNVDL_test::setupDisp_VDL_Content(QVBoxLayout* box)
{
    auto line = [this](const QString& caption, QWidget* w) {
        auto* l = new QHBoxLayout;
        l->addWidget(new xqLabel(caption, this));
        l->addWidget(w, 1);
        return l;
    };
    box->addLayout(line(QStringLiteral("Function ID"), m_FunctionId));
    box->addLayout(line(QStringLiteral("MMSI of AtoN"), m_AtoNMmsi));
    auto* grid = new QGridLayout;
    for (int i = 0; i < RowCount; ++i) {
        auto* r = new qwMsgFieldData(this);
        m_Rows[std::size_t(i)] = r;
        grid->addWidget(r->m_FieldName, i, 0);
        grid->addWidget(r->m_BitLen, i, 1);
        grid->addWidget(r->m_FieldData, i, 2);
        // The row is live from here on, while later entries of m_Rows are still null; setting its
        // text inside this loop would start a composition too early.
        addConnection(r->fieldWidget());
    }
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(1, 0);
    grid->setColumnStretch(2, 1);
    box->addLayout(grid);
    box->addWidget(m_Reason);
    box->addLayout(line(QStringLiteral("AES Key"), m_AesKey));
    box->addStretch(1);
}

void qwAtoNVDL_test::setupDisp_VDM(QGridLayout* grid)
{
    grid->addWidget(new xqLabel(QStringLiteral("Formatter"), this), 0, 0);
    grid->addWidget(m_Formatter, 0, 1);
    grid->addWidget(new xqLabel(QStringLiteral("Sequential message identifier"), this), 1, 0);
    grid->addWidget(m_Sequence, 1, 1);
    grid->addWidget(new xqLabel(QStringLiteral("AIS Channel"), this), 2, 0);
    grid->addWidget(m_Channel, 2, 1);
    grid->addWidget(m_Sentence, 3, 0, 1, 2);
    grid->addWidget(m_Send, 4, 1);
    grid->setColumnStretch(1, 1);
}

void qwAtoNVDL_test::setupConnection()
{
    connect(m_Position, &qwGnssPosition::signal_DataChanged, this, [this](bool changed) {
        if (changed)
            handle_DataChange();
    });
    connect(m_Send, &QPushButton::clicked, this, &qwAtoNVDL_test::send);
}

// Picks the signal by widget type. Both signals also fire when code changes the text, not just the
// user, so a handler that writes to a connected widget has to block its signals. A widget of
// another type is only logged and stays unconnected. The payload and sentence fields are not
// passed here, so writing them does not start another composition.
void qwAtoNVDL_test::addConnection(QWidget* w)
{
    if (auto* line = qobject_cast<xqLineEdit*>(w))
        connect(line, &QLineEdit::textChanged, this, &qwAtoNVDL_test::handle_DataChange);
    else if (auto* box = qobject_cast<xqComboBox*>(w))
        connect(box, &QComboBox::currentTextChanged, this, &qwAtoNVDL_test::handle_DataChange);
    else
        qDebug() << "not implement object";
}

void qwAtoNVDL_test::handle_DataChange()
{
    xAtoNVdlCompose::Input in;
    in.msgId = m_MsgId->getCurrentItemDataValue();
    in.functionId = m_FunctionId->getCurrentItemDataValue();
    in.formatter = m_Formatter->currentData().toString();
    in.channel = m_Channel->getCurrentItemDataValue();
    in.sequence = m_Sequence->getCurrentItemDataValue();
    in.sourceMmsi = m_SourceMmsi->text();
    in.atonMmsi = m_AtoNMmsi->text();
    // A number row that takes a new field with nothing in it shows the 0 it
    // stands for; a row the user emptied stays empty (and is refused).
    const xAtoNVdlLayout::Result layout = xAtoNVdlLayout::rowsOf(in.functionId);
    // The name label still holds the name from the previous pass, since setFieldName runs further
    // down. An empty number row whose name changes from one field to another gets "0" here; on the
    // next pass the names match, so a row emptied by the user is left alone. This must come before
    // the rows are read into the input.
    for (int i = 0; i < layout.rows.size() && i < RowCount; ++i) {
        qwMsgFieldData* r = m_Rows[std::size_t(i)];
        if (layout.rows[i].number && r->getFiledData().isEmpty()
            && r->m_FieldName->text() != layout.rows[i].name) {
            // Without the blocker, the new text would call handle_DataChange again in the middle
            // of this pass.
            const QSignalBlocker block(r->fieldWidget());
            r->setFieldData(QStringLiteral("0"));
        }
    }
    // All rows are passed, including those the function does not use, so that index i means the
    // same row in the input, the layout and the errors.
    for (qwMsgFieldData* r : m_Rows)
        in.rows << r->getFiledData();
    in.latitude = m_Position->latitude();
    in.longitude = m_Position->longitude();
    in.aesKey = m_AesKey->text();
    xAtoNVdlCompose::Output out = xAtoNVdlCompose::compose(in);
    // A position the message carries goes only as a device takes it.
    if (out.layout.positionEnabled && m_Position->hasError()) {
        out.errors.insert(xAtoNVdlCompose::PositionError, m_Position->errorText());
        out.payload.clear();
    }
    for (int i = 0; i < RowCount; ++i) {
        qwMsgFieldData* r = m_Rows[std::size_t(i)];
        if (i < out.layout.rows.size()) {
            r->setFieldEnabled(true);
            r->setFieldName(out.layout.rows[i].name);
            r->setBitLen(out.layout.rows[i].bitLen);
        } else {
            r->setFieldEnabled(false);
        }
        // A row without an error yields an empty string, which also removes the error state and
        // tool tip left from an earlier pass, even on rows now disabled.
        const QString reason = out.errors.value(i);
        r->fieldWidget()->setTheError(!reason.isEmpty());
        r->fieldWidget()->setToolTip(reason);
    }
    const QString keyReason = out.errors.value(xAtoNVdlCompose::KeyError);
    m_AesKey->setTheError(!keyReason.isEmpty());
    m_AesKey->setToolTip(keyReason);
    m_PositionGroup->setEnabled(out.layout.positionEnabled);
    m_AesKey->setEnabled(out.layout.aesKeyEnabled);
    m_Send->setEnabled(out.errors.isEmpty());
    // With several errors, the one with the lowest key is shown.
    m_Reason->setText(out.errors.isEmpty() ? QString() : out.errors.first());
    m_Send->setToolTip(m_Reason->text());
    m_Reason->setVisible(!out.errors.isEmpty());
    m_FillBits = out.fillBits;
    m_Payload->setText(out.payload);
    // Both conditions count: errors with a payload present, as for a sentence that is too long,
    // still show the sentence while Send stays disabled.
    if (out.payload.isEmpty() && !out.errors.isEmpty())
        m_Sentence->clear(); // nothing to send while a row or the key cannot go as shown
    else
        updateVDM();
}

// Fills only the inputs the sentence wrapper is given here; the other members keep their defaults.
// The payload is read from its field, while the fill bits come from the last composition, so the
// two belong together only after handle_DataChange has set both.
void qwAtoNVDL_test::updateVDM()
{
    xAtoNVdlCompose::Input in;
    in.msgId = m_MsgId->getCurrentItemDataValue();
    in.formatter = m_Formatter->currentData().toString();
    in.channel = m_Channel->getCurrentItemDataValue();
    in.sequence = m_Sequence->getCurrentItemDataValue();
    in.atonMmsi = m_AtoNMmsi->text();
    m_Sentence->setText(xAtoNVdlCompose::updateVDM(in, m_Payload->text(), m_FillBits));
}

// The key's sentence leaves unechoed; nothing of it goes to the debug output.
void qwAtoNVDL_test::send()
{
    if (!m_Send->isEnabled())
        return; // a row, the key or the sentence's length holds it: the reason is shown
    // Decided by the function selected at the moment of sending, not by the text in the sentence
    // field.
    const bool secret = xAtoNVdlCompose::isSecret(m_FunctionId->getCurrentItemDataValue());
    sendCommand(m_Sentence->text(), secret ? xSendData_WithoutPromptInConsole : xSendData_NMEA0183);
}
