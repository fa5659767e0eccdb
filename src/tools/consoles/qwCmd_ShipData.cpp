/*
 * Builds four sentence builders and stacks them on one scrolling page. In each of them a changed
 * input runs handelChange, which hands the field values to a compose function and shows the
 * resulting sentence, or the reason it cannot go, in a preview. Send then transmits the text of
 * that preview, so what is shown is what leaves. The SPO builder also depends on the outputs the
 * device last reported, which are kept outside it in xData_NmeaCommon, and so it recomposes on
 * device messages too.
 */
#include "tools/consoles/qwCmd_ShipData.h"

#include "core/xMsg.h"
#include "core/xqConfigIni.h"
#include "device/xData_NmeaCommon.h"
#include "nmea/xNmea0183_Field.h"
#include "tools/consoles/qwCmdParts.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqScrollArea.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QVBoxLayout>
#include <QtDebug>

#include <algorithm>
#include <climits>
#include <initializer_list>

namespace {

// The builder's own layout: only its group box.
xqGroupBox* groupOf(xqWidget* builder, const char* title, bool foldable)
{
    // The group is the only item of the builder's layout; the caller puts its own grid or column
    // inside the group. A foldable group starts open.
    auto* group = new xqGroupBox(builder);
    group->setTitle(QString::fromLatin1(title));
    if (foldable) {
        group->setFoldable(true);
        group->setChecked(true);
    }
    auto* own = new QVBoxLayout(builder);
    own->setSpacing(0);
    own->setContentsMargins(0, 0, 0, 0);
    own->addWidget(group);
    return group;
}

xqPushButton* button(QWidget* parent, const QString& text)
{
    auto* b = new xqPushButton(parent);
    b->setText(text);
    return b;
}

xqLineEdit* previewField(QWidget* parent, bool readOnly)
{
    // With readOnly false the user can edit the composed sentence by hand, and sendPreview sends
    // it as edited.
    auto* field = new xqLineEdit(parent);
    field->setReadOnly(readOnly);
    return field;
}

xqCheckBox* checkBox(QWidget* parent, const QString& text)
{
    auto* box = new xqCheckBox(parent);
    box->setText(text);
    return box;
}

xqSpinBox* spinBox(QWidget* parent, int min, int max)
{
    auto* box = new xqSpinBox(parent);
    // The range comes before the value, because a spin box clamps its value to the range in force.
    box->setRange(min, max);
    box->setValue(0);
    return box;
}

template <std::size_t N>
void fill(xqComboBox* list, const std::array<xCmdItem, N>& items)
{
    // Items are added in array order, so a constant such as DefaultLevelItem can be used as a list
    // index.
    for (const xCmdItem& item : items)
        list->addItem_Int(QString::fromLatin1(item.text), item.data);
}

// The fields the composition named show their error state, the others not.
void markErrors(std::initializer_list<xqLineEdit*> fields, const std::vector<int>& errors)
{
    // An error number is a field's position in the list passed in. With protected sentence, unique
    // id, password and value, error 2 marks the password. The caller's order must match the
    // numbering of its compose function.
    int i = 0;
    for (xqLineEdit* field : fields)
        field->setTheError(std::find(errors.begin(), errors.end(), i++) != errors.end());
}

void sendPreview(xqWidget* builder, const xqLineEdit* preview)
{
    // An empty preview means nothing was composed, and then nothing is sent.
    if (!preview->text().isEmpty())
        builder->sendCommand(preview->text(), xqWidget::xSendData_NMEA0183);
}

} // namespace

// --- qwSecretPreview -------------------------------------------------------------

qwSecretPreview::qwSecretPreview(QWidget* parent) : xqLineEdit(parent)
{
    // Typing cannot change the shown text, so it stays the counterpart of the sentence kept in
    // m_Real.
    setReadOnly(true);
}

// Holds two forms of one sentence: the widget's text is the shown form, and the real one is
// reachable only by copying. Both are set together so that a copy always matches what is
// displayed.
void qwSecretPreview::setSentence(const QString& shown, const QString& real)
{
    m_Real = real;
    setText(shown);
}

void qwSecretPreview::copyReal() const
{
    // With no real sentence the clipboard keeps what it had.
    if (!m_Real.isEmpty())
        QGuiApplication::clipboard()->setText(m_Real);
}

void qwSecretPreview::keyPressEvent(QKeyEvent* event)
{
    // Caught before the base class, which would copy the selected part of the shown text. Here the
    // whole real sentence is copied, whatever is selected.
    if (event->matches(QKeySequence::Copy)) {
        copyReal();
        event->accept();
        return;
    }
    xqLineEdit::keyPressEvent(event);
}

void qwSecretPreview::contextMenuEvent(QContextMenuEvent* event)
{
    // Replaces the line edit's standard menu, whose Copy would take the shown text. The menu can
    // live on the stack because exec returns only after it has closed.
    QMenu menu(this);
    QAction* copy = menu.addAction(QStringLiteral("Copy"));
    copy->setEnabled(!m_Real.isEmpty());
    connect(copy, &QAction::triggered, this, [this] { copyReal(); });
    menu.exec(event->globalPos());
}

// --- qwCmd_PMID -------------------------------------------------------------------

qwCmd_PMID::qwCmd_PMID(QWidget* parent) : xqWidget(parent)
{
    xqGroupBox* group = groupOf(this, "MMSI/IMO", true);
    m_MmsiOn = checkBox(this, QStringLiteral("MMSI"));
    // The full int range lets the box keep any number it can hold; handelChange decides which ones
    // may be sent.
    m_Mmsi = spinBox(this, INT_MIN, INT_MAX);
    m_ImoOn = checkBox(this, QStringLiteral("IMO"));
    m_Imo = spinBox(this, INT_MIN, INT_MAX);
    m_Pzrn = checkBox(this, QStringLiteral("PZRN"));
    m_Preview = previewField(this, true);
    m_Send = button(this, QStringLiteral("Send\r\nPMID"));

    auto* grid = new QGridLayout(group);
    grid->addWidget(m_MmsiOn, 0, 0);
    grid->addWidget(m_Mmsi, 0, 1);
    grid->addWidget(m_ImoOn, 1, 0);
    grid->addWidget(m_Imo, 1, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(m_Pzrn);
    row->addWidget(m_Preview, 1);
    row->addWidget(m_Send);
    grid->addLayout(row, 2, 0, 1, 2);

    xqWidget::setupConnection();
    for (xqSpinBox* box : {m_Mmsi, m_Imo})
        connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, [this] { handelChange(); });
    for (xqCheckBox* box : {m_MmsiOn, m_ImoOn, m_Pzrn})
        connect(box, &xqCheckBox::checkStateChanged, this, [this] { handelChange(); });
    connect(m_Send, &QPushButton::clicked, this, [this] { sendPreview(this, m_Preview); });
    qwCmdParts::holdUntilComposed(m_Send);
}

// Composes first and judges the numbers afterwards, so a refused number still appears in the
// preview. Only one reason is given, and the MMSI's comes before the IMO number's.
void qwCmd_PMID::handelChange()
{
    m_Preview->setText(xCmd_PMID::compose(
        {m_MmsiOn->isChecked(), m_Mmsi->value(), m_ImoOn->isChecked(), m_Imo->value(), m_Pzrn->isChecked()}));
    // The boxes take any number; what no unit holds as its MMSI or IMO
    // number (zeros, a sign, more digits) is shown but not sent.
    QString refusal;
    // A number is judged only while its box is checked. The MMSI passes from 1 to 999999999, so 0
    // and 1000000000 are refused; the IMO number passes from 0 to 9999999, so 0 is accepted and -1
    // is not.
    if (m_MmsiOn->isChecked() && (m_Mmsi->value() < 1 || m_Mmsi->value() > 999999999))
        refusal = QStringLiteral("Not sent: %1 is no MMSI, which is nine digits, not all zeros.").arg(m_Mmsi->value());
    else if (m_ImoOn->isChecked() && (m_Imo->value() < 0 || m_Imo->value() > 9999999))
        refusal = QStringLiteral("Not sent: %1 is no IMO number, which is at most seven digits.").arg(m_Imo->value());
    qwCmdParts::showRefusal(refusal, m_Preview, m_Send);
}

// --- qwCmd_SSD --------------------------------------------------------------------

qwCmd_SSD::qwCmd_SSD(QWidget* parent) : xqWidget(parent)
{
    xqGroupBox* group = groupOf(this, "SSD - AIS Ship Static data", true);
    m_CallSign = new xqLineEdit(this);
    m_CallSign->setInputMaskType(xqLineEdit::InputMask_Ais_6bit_ASCII, xCmd_SSD::CallSignLength);
    m_ShipName = new xqLineEdit(this);
    m_ShipName->setInputMaskType(xqLineEdit::InputMask_Ais_6bit_ASCII, xCmd_SSD::ShipNameLength);
    m_Source = new xqComboBox(this);
    // The visible text and the value for the sentence are separate: handelChange reads the item's
    // data, not its text.
    for (const auto& source : xCmd_SSD::Sources)
        m_Source->addItem(QString::fromLatin1(source.text), QString::fromLatin1(source.data));
    // The order is a, b, c, d, as handelChange reads them by index. The first two share one upper
    // limit and the last two another.
    m_Dims = {spinBox(this, 0, xCmd_SSD::DimensionABMax), spinBox(this, 0, xCmd_SSD::DimensionABMax),
              spinBox(this, 0, xCmd_SSD::DimensionCDMax), spinBox(this, 0, xCmd_SSD::DimensionCDMax)};
    m_Dte = checkBox(this, QStringLiteral("DTE (Data Termial Equipment) indicator\r\nkeyboard and dispaly is supported"));
    m_Preview = previewField(this, true);
    m_Send = button(this, QStringLiteral("Send\r\nSSD"));
    // Why Send sends nothing, where the user looks.
    m_Notice = new xqLabel(this);
    m_Notice->setObjectName(QStringLiteral("notice"));
    m_Notice->setWordWrap(true);
    m_Notice->hide();

    auto* grid = new QGridLayout(group);
    auto* callSignLabel = new xqLabel(QStringLiteral("Call Sign"), this);
    auto* shipNameLabel = new xqLabel(QStringLiteral("Ship Name"), this);
    m_CallSign->setNameLabel(callSignLabel);
    m_ShipName->setNameLabel(shipNameLabel);
    grid->addWidget(callSignLabel, 0, 0);
    grid->addWidget(m_CallSign, 0, 1);
    grid->addWidget(shipNameLabel, 1, 0);
    grid->addWidget(m_ShipName, 1, 1);
    grid->addWidget(new xqLabel(QStringLiteral("Reference point"), this), 2, 0);
    grid->addWidget(m_Source, 2, 1);
    // The four boxes fill columns 1 to 4, which is why the preview row and the notice span five
    // columns.
    for (int k = 0; k < 4; ++k)
        grid->addWidget(m_Dims[size_t(k)], 3, k + 1);
    grid->addWidget(new xqLabel(QStringLiteral("DTE"), this), 4, 0);
    grid->addWidget(m_Dte, 4, 1, 1, 4);
    auto* row = new QHBoxLayout;
    row->addWidget(m_Preview, 1);
    row->addWidget(m_Send);
    grid->addLayout(row, 5, 0, 1, 5);
    grid->addWidget(m_Notice, 6, 0, 1, 5);

    xqWidget::setupConnection();
    for (xqLineEdit* field : {m_CallSign, m_ShipName})
        // The field may already have turned the text to upper case, signals
        // held, by the time this runs: what it shows is what composes.
        connect(field, &QLineEdit::textChanged, this, [this, field] {
            // Typing "ab" sets "AB", which emits textChanged again; the second pass finds nothing
            // to change and composes. So there is one composition per edit, made from the
            // upper-case text.
            const QString upper = xqLineEdit::latinCapitals(field->text());
            if (upper != field->text())
                field->setText(upper); // runs the composition again with the upper-case text
            else
                handelChange();
        });
    for (xqSpinBox* box : m_Dims)
        connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, [this] { handelChange(); });
    connect(m_Dte, &xqCheckBox::checkStateChanged, this, [this] { handelChange(); });
    connect(m_Source, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { handelChange(); });
    connect(m_Send, &QPushButton::clicked, this, [this] { sendPreview(this, m_Preview); });
    qwCmdParts::holdUntilComposed(m_Send);
}

// Combines two sources of refusal: the compose function's verdict on the whole input and each text
// field's own rule. The field rule wins and also empties the preview, so Send has nothing to
// transmit.
void qwCmd_SSD::handelChange()
{
    xCmd_SSD::Input in;
    in.callSign = m_CallSign->text();
    in.shipName = m_ShipName->text();
    in.a = m_Dims[0]->value();
    in.b = m_Dims[1]->value();
    in.c = m_Dims[2]->value();
    in.d = m_Dims[3]->value();
    in.dte = m_Dte->isChecked();
    in.source = m_Source->currentData().toString();
    xCmdComposed out = xCmd_SSD::compose(in);
    // A field keeps what its form refuses (too long, or no six-bit text a
    // sentence carries): nothing is composed of it, and its reason is given.
    for (xqLineEdit* field : {m_CallSign, m_ShipName}) {
        if (field->refusal().isEmpty())
            continue;
        // The loop stops at the first refused field, so if both are refused the call sign's reason
        // is the one shown.
        out.preview.clear();
        out.refusal = QStringLiteral("Not sent: ") + field->namedRefusal();
        break;
    }
    int i = 0;
    for (xqLineEdit* field : {m_CallSign, m_ShipName})
        field->setTheError(!field->refusal().isEmpty()
                           || std::find(out.errors.begin(), out.errors.end(), i++) != out.errors.end());
    m_Preview->setText(out.preview);
    qwCmdParts::showRefusal(out.refusal, m_Preview, m_Send);
    // The notice repeats the reason given to showRefusal and disappears as soon as there is none.
    m_Notice->setText(out.refusal);
    m_Notice->setVisible(!out.refusal.isEmpty());
}

// --- qwCmd_EPV --------------------------------------------------------------------

qwCmd_EPV::qwCmd_EPV(QWidget* parent) : xqWidget(parent)
{
    xqGroupBox* group = groupOf(this, "EPV", false);
    m_Protected = new xqLineEdit(this);
    // The starting values are set before the signals are connected, so filling them in composes
    // nothing.
    m_Protected->setText(QString::fromLatin1(xCmd_EPV::DefaultProtectedSentence));
    m_UniqueId = new xqLineEdit(this);
    m_Level = new xqComboBox(this);
    fill(m_Level, xCmd_EPV::Levels);
    // Possible only after fill, as an index needs its item to exist.
    m_Level->setCurrentIndex(xCmd_EPV::DefaultLevelItem);
    m_Password = new xqLineEdit(this);
    m_Password->setEchoMode(QLineEdit::Password);
    // The field starts with the configured device password, displayed as mask characters because
    // of the echo mode.
    m_Password->setText(xqConfigIni::devicePassword());
    m_Property = new xqComboBox(this);
    fill(m_Property, xCmd_EPV::Properties);
    m_Value = new xqLineEdit(this);
    m_Spw = new qwSecretPreview(this);
    m_Epv = previewField(this, true);
    m_Send = button(this, QStringLiteral("Send"));

    auto* grid = new QGridLayout(group);
    // The array order is the row order on screen. Send goes one row below the last, at row 8 for
    // these eight entries.
    const std::array<std::pair<const char*, QWidget*>, 8> rows = {{
        {"SPW - Protected Sentecne", m_Protected},
        {"SPW/EPV - Unique Identifier", m_UniqueId},
        {"SPW - Password Level", m_Level},
        {"SPW - Password", m_Password},
        {"EPV - Property Identifier", m_Property},
        {"EPV - Property Value", m_Value},
        {"SPW", m_Spw},
        {"EPV", m_Epv},
    }};
    for (int r = 0; r < int(rows.size()); ++r) {
        grid->addWidget(new xqLabel(QString::fromLatin1(rows[size_t(r)].first), this), r, 0);
        grid->addWidget(rows[size_t(r)].second, r, 1);
    }
    grid->addWidget(m_Send, int(rows.size()), 1);

    xqWidget::setupConnection();
    for (xqLineEdit* field : {m_Protected, m_UniqueId, m_Password, m_Value})
        connect(field, &QLineEdit::textChanged, this, [this] { handelChange(); });
    for (xqComboBox* list : {m_Level, m_Property})
        connect(list, &QComboBox::currentTextChanged, this, [this] { handelChange(); });
    // Only the EPV line is sent from here; the SPW line can be taken over by copying it.
    connect(m_Send, &QPushButton::clicked, this, [this] { sendPreview(this, m_Epv); });
    qwCmdParts::holdUntilComposed(m_Send);
}

// Produces two sentences from one set of inputs. The level and the property go in as the integers
// stored with the list items, not as their texts.
void qwCmd_EPV::handelChange()
{
    xCmd_EPV::Input in;
    in.protectedSentence = m_Protected->text();
    in.uniqueId = m_UniqueId->text();
    in.level = m_Level->getCurrentItemDataValue();
    in.password = m_Password->text();
    in.property = m_Property->getCurrentItemDataValue();
    in.value = m_Value->text();
    const xCmd_EPV::Result out = xCmd_EPV::compose(in);
    // The two lists are left out, so the error numbers count the four text fields only.
    markErrors({m_Protected, m_UniqueId, m_Password, m_Value}, out.errors);
    // The shown form goes on screen, and the real one is kept for Copy.
    m_Spw->setSentence(out.spwShown, out.spw);
    m_Epv->setText(out.epv);
    qwCmdParts::showRefusal(out.refusal, m_Epv, m_Send);
}

// --- qwCmd_SPO --------------------------------------------------------------------

qwCmd_SPO::qwCmd_SPO(QWidget* parent) : xqWidget(parent)
{
    xqGroupBox* group = groupOf(this, "SPO", false);
    m_Mmsi = new xqLineEdit(this);
    m_Vdm = checkBox(this, QStringLiteral("VSI with each VDM output"));
    m_Vdo = checkBox(this, QStringLiteral("VSI with each VDO output"));
    // This preview can be edited. An edit lasts until the next input change or device report, when
    // handelChange overwrites it.
    m_Preview = previewField(this, false);
    m_Send = button(this, QStringLiteral("Send"));
    m_Query = button(this, QStringLiteral("Query"));

    auto* column = new QVBoxLayout(group);
    auto* grid = new QGridLayout;
    grid->addWidget(new xqLabel(QStringLiteral("MMSI"), this), 0, 0);
    grid->addWidget(m_Mmsi, 0, 1);
    grid->addWidget(m_Vdm, 1, 0, 1, 2);
    grid->addWidget(m_Vdo, 2, 0, 1, 2);
    column->addLayout(grid);
    auto* row = new QHBoxLayout;
    row->addWidget(new xqLabel(QStringLiteral("SPO"), this));
    row->addWidget(m_Preview, 1);
    row->addWidget(m_Send);
    row->addWidget(m_Query);
    column->addLayout(row);

    xqWidget::setupConnection();
    serve(this, msgTable());
    connect(m_Mmsi, &QLineEdit::textChanged, this, [this] { handelChange(); });
    for (xqCheckBox* box : {m_Vdm, m_Vdo})
        connect(box, &xqCheckBox::checkStateChanged, this, [this] { handelChange(); });
    connect(m_Send, &QPushButton::clicked, this, [this] { send(); });
    // The query is a constant that needs no input, so it can be sent while Send is still waiting
    // for the device's outputs.
    connect(m_Query, &QPushButton::clicked, this,
            [this] { sendCommand(QString::fromLatin1(xCmd_SPO::Query), xSendData_NMEA0183); });
    // Nothing is composed before the first input, but Send says at once
    // what it waits for.
    if (!xData_NmeaCommon::spoReported())
        qwCmdParts::showRefusal(QString::fromLatin1(xCmd_SPO::NotRead), m_Preview, m_Send);
}

const xqMsgTable<qwCmd_SPO>& qwCmd_SPO::msgTable()
{
    using P = qwCmd_SPO;
    // The message carries the name of the sentence that was updated; names other than these two
    // are ignored.
    static const xqMsgTable<P> table{
        {xMsg::Update_Nmea0183_Formatter,
         [](P& builder, const QVariant& var) {
             if (var.toString() == QLatin1String("SPO"))
                 builder.showReported();
             // A link's end or a new device's VER: the last device's outputs
             // are forgotten, so its sentence must no longer show as sendable.
             else if (var.toString() == QLatin1String("VER"))
                 builder.handelChange();
         }},
    };
    return table;
}

// Copies the device's reported outputs into the inputs, then composes from them. A report of fewer
// than 15 fields leaves the inputs as they are, but the sentence is still composed anew.
void qwCmd_SPO::showReported()
{
    const std::vector<std::string> reported = xData_NmeaCommon::reportedSPO();
    if (reported.size() >= 15) {
        // A field counts as on when it reads as a nonzero integer: "1" is on, while "0" and text
        // that is no number are off.
        const auto on = [](const std::string& field) {
            int32_t v = 0;
            return xNmea0183_Field::readInt(field, v) && v != 0;
        };
        m_Mmsi->setText(QString::fromStdString(reported[1]));
        m_Vdm->setChecked(on(reported[12]));
        m_Vdo->setChecked(on(reported[13]));
    }
    // The setters above trigger handelChange only when they change a value. This call covers a
    // report that matches the inputs already shown.
    handelChange();
}

void qwCmd_SPO::handelChange()
{
    // The reported fields go in along with the inputs, so the result depends on the last report
    // and must be renewed whenever that changes.
    const xCmdComposed out = xCmd_SPO::compose(
        {m_Mmsi->text(), m_Vdm->isChecked(), m_Vdo->isChecked(), xData_NmeaCommon::reportedSPO()});
    markErrors({m_Mmsi}, out.errors);
    m_Preview->setText(out.preview);
    qwCmdParts::showRefusal(out.refusal, m_Preview, m_Send);
}

void qwCmd_SPO::send()
{
    // A new link forgets the last one's reply: its outputs are no longer known.
    if (!xData_NmeaCommon::spoReported()) {
        // Composing again brings the preview and the reason up to date with the missing report,
        // and nothing is sent.
        handelChange();
        return;
    }
    sendPreview(this, m_Preview);
}

// --- qwCmd_ShipData ---------------------------------------------------------------

qwCmd_ShipData::qwCmd_ShipData(QWidget* parent) : xqWidget(parent)
{
    qDebug().noquote() << "qwCmd_ShipData";
    setupDisp();
}

// Needs m_Layout, so setupDisp creates the layout first. Builders appear on the page in the order
// they are added.
void qwCmd_ShipData::addSubCmd(xqWidget* builder)
{
    m_Layout->addWidget(builder);
    addChildWidget(builder);
}

void qwCmd_ShipData::setupDisp()
{
    m_Layout = new QVBoxLayout;
    auto* inner = new xqWidget(this);
    m_PMID = new qwCmd_PMID(this);
    m_SSD = new qwCmd_SSD(this);
    m_EPV = new qwCmd_EPV(this);
    m_SPO = new qwCmd_SPO(this);
    // The element type is spelled out because the four pointers have different types, from which a
    // plain braced list cannot deduce one.
    for (xqWidget* builder : std::initializer_list<xqWidget*>{m_PMID, m_SSD, m_EPV, m_SPO})
        addSubCmd(builder);
    // Added after the builders, the stretch takes the spare height and keeps them together at the
    // top.
    m_Layout->addStretch(1);
    xqScrollArea::setPageLayout(this, m_Layout, inner);
}
