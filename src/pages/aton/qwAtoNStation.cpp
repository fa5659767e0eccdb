/*
 * Builds the controls that edit one AtoN station and keeps them in step with the rules in
 * m_Editor. The constructor creates the controls, lays them out, fills their lists and only then
 * connects them, so that filling writes nothing into the record. A user's change runs a signal
 * handler, which calls the editor through act() and then mirror(), and mirror() copies the
 * editor's view back into the controls with the value signals blocked. Input that the rules or a
 * number box refuse stays visible, and hasError() and errorText() report it to the page.
 */
#include "pages/aton/qwAtoNStation.h"

#include "pages/aton/qwAtoNItems.h"
#include "pages/aton/qwAtoNMsgSchedule.h"
#include "pages/aton/qwDimensionPaint.h"
#include "pages/aton/qwMsgSchedule.h"

#include "core/xMsg.h"
#include "core/xqLanguist.h"
#include "core/ui/xqMessageBox.h"
#include "widgets/base/xSettingsList.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/base/xqToolButton.h"
#include "widgets/base/xqWidgetGroup.h"
#include "widgets/views/qwGnssPosition.h"
#include "widgets/views/xqGroupBox.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

using E = xAtoNStationEditor;

// QT_TRANSLATE_NOOP only marks the literal for the translation tools and returns it unchanged; the
// lookup happens in init() through xAtoNText::tr.
constexpr const char* kChannelA = QT_TRANSLATE_NOOP("qwAtoNStation", "Channel A");
constexpr const char* kChannelB = QT_TRANSLATE_NOOP("qwAtoNStation", "Channel B");

// A list's item, with the device's value no item has as its last item
// ("Device value N"), which stays while the user looks at other items.
void select(xqComboBox* box, int index, const std::optional<int>& held, bool enabled = true)
{
    // Without the blocker setCurrentIndex() would emit currentIndexChanged, and the handler would
    // take a mere display for a user's choice, write it into the record and call mirror() again.
    const QSignalBlocker block(box);
    // A held device value wins over the index. The bounds check matters for index -1: itemData(-1)
    // is an invalid variant whose toInt() gives 0, so a list with nothing selected would pass for
    // code 0.
    if (held)
        xSettingsList::showCode(box, *held, xSettingsList::Kind::ByData);
    else if (index >= 0 && index < box->count())
        xSettingsList::showKnownCode(box, box->itemData(index).toInt(), xSettingsList::Kind::ByData);
    // This comes after the calls above because the index may name the "Device value N" item, which
    // has to be in the list before it can be selected.
    box->setCurrentIndex(index);
    box->setEnabled(enabled);
}

// A spin box of the range 0 to `high`, with the device's value beyond it on
// the step below the range (E::HeldStep). A number typed past the range
// stays the user's, refused in sight, while the station keeps the value the
// box last took: an edit of another control does not put it back. Another
// station shown (`sameStation` false) drops it: it was typed for the one before.
void setValue(xqSpinBox* box, int value, int high, const std::optional<int>& held, bool sameStation,
              bool enabled = true)
{
    // A changed range can clamp the value and emit valueChanged, so the blocker has to cover the
    // range as well as the value.
    const QSignalBlocker block(box);
    // With high 1000, a held 1500 gives device 1500 and inRange false, so the box should have
    // minimum -1 and the special text "1500". With nothing held and value 40, device is 40 and the
    // box should have minimum 0 and no special text.
    const qint64 device = held ? *held : value;
    const bool inRange = device >= 0 && device <= high;
    // A refused text is kept only while everything else about the box still matches the view. If
    // the user types 5000 into a box at 40 with high 1000, the value stays 40 and an edit
    // elsewhere leaves the 5000 in sight. If the rules now give 50, or the range or the held value
    // differs, the box is set afresh and the typed text goes.
    const bool kept = sameStation && !box->refusal().isEmpty() && box->value() == value && box->maximum() == high
                      && box->minimum() == (inRange ? 0 : -1)
                      && box->specialValueText() == (inRange ? QString() : QString::number(device));
    if (!kept) {
        xSettingsList::showHeld(box, 0, high, device);
        box->setValue(value);
    }
    // The enabled state follows the view even when the typed text was kept.
    box->setEnabled(enabled);
}

// Lines up the widgets with their stretch factors: 0 keeps a widget near its size hint, 1 lets it
// take the spare width. The layout is returned without a parent, so the caller must add it to
// another layout, which then owns it.
QHBoxLayout* row(std::initializer_list<std::pair<QWidget*, int>> widgets)
{
    auto* line = new QHBoxLayout;
    for (const auto& w : widgets)
        line->addWidget(w.first, w.second);
    return line;
}

} // namespace

// The order matters: setupDisp() places what init() created, and updateText() ends in mirror(), so
// the controls and both schedule rows must exist by then. setupConnection() comes after the lists
// are filled.
qwAtoNStation::qwAtoNStation(QWidget* parent) : xqWidget(parent)
{
    setObjectName(QStringLiteral("qwAtoNStation"));
    init();
    setupDisp();
    updateText();
    setupConnection();
    mirror();
}

qwAtoNStation::~qwAtoNStation()
{
    qDebug().noquote() << QStringLiteral("~qwAtoNStation %1").arg(m_Editor.mmsi());
}

void qwAtoNStation::init()
{
    // The table widget itself stays hidden; setupDisp() uses it to put the column header into this
    // page's schedule grid, and updateText() translates it.
    m_Table = new qwMsgSchedule(this);
    m_Table->hide();
    addChildWidget(m_Table);
    m_Ui.groupStation = new xqGroupBox(this);
    m_Ui.groupPosition = new xqGroupBox(this);
    m_Ui.groupDimension = new xqGroupBox(this);
    m_Ui.groupTransceiver = new xqGroupBox(this);
    m_Ui.groupSchedule = new xqGroupBox(this);

    m_Ui.deleteButton = new xqToolButton(this);
    // Both rows work over rules that belong to the editor, so a change the editor makes to a
    // schedule shows as soon as mirror() reaches the row.
    m_Row0 = new qwAtoNMsgSchedule(m_Editor.row(0), this);
    m_Row1 = new qwAtoNMsgSchedule(m_Editor.row(1), this);
    addChildWidget(m_Row0);
    addChildWidget(m_Row1);

    m_Ui.mmsiCaption = new xqLabel(this);
    m_Ui.mmsi = new xqLabel(this);
    m_Ui.stationTypeCaption = new xqLabel(this);
    m_Ui.stationType = new xqComboBox(this);
    m_Ui.stationType->setEnabled(false);
    m_Ui.nameCaption = new xqLabel(this);
    m_Ui.name = new xqLineEdit(this);
    m_Ui.name->setInputMaskType(xqLineEdit::InputMask_Ais_6bit_ASCII, xAtoNStationData::MaxNameLength, -1);
    // What is typed or pasted stays in the field: the rules refuse a name the
    // record cannot store, the reason shown under it (a validator would drop
    // the key unseen).
    m_Ui.name->setValidator(nullptr);
    m_Ui.nameReason = new xqLabel(this);
    m_Ui.nameReason->setWordWrap(true);
    m_Ui.nameReason->hide();
    m_Ui.typeOfAtoNCaption = new xqLabel(this);
    m_Ui.typeOfAtoN = new xqComboBox(this);

    m_Ui.position = new qwGnssPosition(this);
    m_Ui.epfsCaption = new xqLabel(this);
    m_Ui.epfs = new xqComboBox(this);
    m_Ui.accuracyCaption = new xqLabel(this);
    m_Ui.accuracy = new xqComboBox(this);
    m_Ui.thresholdCaption = new xqLabel(this);
    m_Ui.threshold = new xqSpinBox(this);
    m_Ui.threshold->setRange(0, xAtoNStationData::MaxOffPositionThreshold);
    m_Ui.behaviourCaption = new xqLabel(this);
    m_Ui.behaviour = new xqComboBox(this);

    // Index 0 to 3 stands for A to D here, in the view and in setDimension(). A and B share the
    // limit MaxAB, C and D the limit MaxCD, and mirror() has to pass the same limits to
    // setValue().
    for (int i = 0; i < 4; ++i) {
        m_Ui.dimensionLetter[size_t(i)] = new xqLabel(QString(QLatin1Char(char('A' + i))), this);
        m_Ui.dimension[size_t(i)] = new xqSpinBox(this);
        m_Ui.dimension[size_t(i)]->setRange(0, i < 2 ? E::MaxAB : E::MaxCD);
        m_Ui.dimensionUnit[size_t(i)] = new xqLabel(this);
    }
    m_Ui.schematic = new qwDimensionPaint(this);
    // Only a starting shape; mirror() replaces it with the view's.
    m_Ui.schematic->setShapType(2);

    m_Ui.powerCaption = new xqLabel(this);
    m_Ui.power = new xqComboBox(this);
    m_Ui.channelACaption = new xqLabel(xAtoNText::tr(kChannelA, E::OwnContext), this);
    m_Ui.channelA = new xqComboBox(this);
    m_Ui.channelBCaption = new xqLabel(xAtoNText::tr(kChannelB, E::OwnContext), this);
    m_Ui.channelB = new xqComboBox(this);
    m_Ui.acknowledgement = new xqComboBox(this);
    m_Ui.operationMode = new xqComboBox(this);
    // No handler is connected yet, so these lists can be filled without the signal blocker that
    // updateText() needs.
    for (xqComboBox* box : {m_Ui.channelA, m_Ui.channelB})
        qwAtoNItems::fill(box, E::channelItems());
    qwAtoNItems::fill(m_Ui.operationMode, xAtoNText::translated(E::OperationModeItems, E::OwnContext));
}

void qwAtoNStation::setupDisp()
{
    auto* station = new QVBoxLayout(m_Ui.groupStation);
    QHBoxLayout* first = row({{m_Ui.mmsiCaption, 0}, {m_Ui.mmsi, 1}, {m_Ui.stationTypeCaption, 0}, {m_Ui.stationType, 0},
                              {m_Ui.deleteButton, 0}});
    first->setContentsMargins(0, 0, 0, 0);
    station->addLayout(first);
    station->addLayout(row({{m_Ui.nameCaption, 0}, {m_Ui.name, 1}}));
    station->addWidget(m_Ui.nameReason);
    station->addLayout(row({{m_Ui.typeOfAtoNCaption, 0}, {m_Ui.typeOfAtoN, 1}}));

    auto* position = new QVBoxLayout(m_Ui.groupPosition);
    position->addWidget(m_Ui.position);
    auto* sources = new QGridLayout;
    sources->addWidget(m_Ui.epfsCaption, 0, 0);
    sources->addWidget(m_Ui.epfs, 0, 1);
    sources->addWidget(m_Ui.accuracyCaption, 1, 0);
    sources->addWidget(m_Ui.accuracy, 1, 1);
    // The grid gets the stretch, so spare height goes to it as well as to the stretch at the end.
    position->addLayout(sources, 1);
    position->addLayout(row({{m_Ui.thresholdCaption, 0}, {m_Ui.threshold, 1}}));
    position->addLayout(row({{m_Ui.behaviourCaption, 0}, {m_Ui.behaviour, 1}}));
    position->addStretch();

    auto* dimension = new QHBoxLayout(m_Ui.groupDimension);
    dimension->addWidget(m_Ui.schematic, 1, Qt::AlignCenter);
    auto* values = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        values->addWidget(m_Ui.dimensionLetter[size_t(i)], i, 1);
        values->addWidget(m_Ui.dimension[size_t(i)], i, 2);
        values->addWidget(m_Ui.dimensionUnit[size_t(i)], i, 3);
    }
    dimension->addLayout(values);

    auto* transceiver = new QGridLayout(m_Ui.groupTransceiver);
    transceiver->addWidget(m_Ui.powerCaption, 0, 0);
    transceiver->addWidget(m_Ui.power, 0, 1);
    transceiver->addWidget(m_Ui.channelACaption, 1, 0);
    transceiver->addWidget(m_Ui.channelA, 1, 1);
    transceiver->addWidget(m_Ui.channelBCaption, 2, 0);
    transceiver->addWidget(m_Ui.channelB, 2, 1);
    // The expanding spacer in the row below the controls takes the spare height, which keeps the
    // three rows together at the top.
    transceiver->addItem(new QSpacerItem(1, 1, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);
    // These two lists are in no layout, so unless hidden they would appear at the page's top left
    // corner. They are still filled, connected and mirrored like the others.
    m_Ui.acknowledgement->hide();
    m_Ui.operationMode->hide();

    auto* schedule = new QGridLayout(m_Ui.groupSchedule);
    schedule->setSpacing(0);
    schedule->setContentsMargins(0, 0, 0, 0);
    m_Table->setupHeader(schedule, 0);
    m_Row0->setupDisp(schedule, 2);
    m_Row0->addMsgSchedule(-1, 21, 0);
    m_Row1->setupDisp(schedule, 3);
    // The row's controls sit in this grid and not inside the row widget; hiding the row reaches
    // them through its setVisible() override. mirror() shows the row again when the view asks for
    // it.
    m_Row1->hide();

    auto* left = new QVBoxLayout;
    left->addWidget(m_Ui.groupStation);
    left->addWidget(m_Ui.groupPosition);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(m_Ui.groupDimension);
    right->addWidget(m_Ui.groupTransceiver);
    auto* columns = new QHBoxLayout;
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addLayout(left);
    columns->addLayout(right);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addLayout(columns);
    page->addWidget(m_Ui.groupSchedule);
    page->addStretch();
}

namespace {

// The one list of boxes whose refusals are followed: boxRefusal() reads it and setupConnection()
// connects it. A new number box must be added here, and the array size raised, or its refusal goes
// unreported.
std::array<xqSpinBox*, 5> numberBoxes(const qwAtoNStation::Ui& ui)
{
    return {ui.dimension[0], ui.dimension[1], ui.dimension[2], ui.dimension[3], ui.threshold};
}

// What a number box holds that it cannot take, typed by the user; empty when
// every box holds a number.
QString boxRefusal(const qwAtoNStation::Ui& ui)
{
    // The first refusal wins, in the order A, B, C, D, threshold, so a second one shows only after
    // the first is put right.
    for (const xqSpinBox* box : numberBoxes(ui))
        if (box && !box->refusal().isEmpty())
            return box->refusal();
    return QString();
}

} // namespace

// The whole view is mirrored after an action because one choice can change other controls too: the
// station type, for example, decides which fields are enabled. The action runs before act()
// returns, so callers may capture their locals by reference.
template <typename Action>
void qwAtoNStation::act(Action action)
{
    action();
    mirror();
}

// Hands the list's index to the editor, not the item's data, so the items must stay in the order
// the editor's item tables give. The member pointer is captured by value because the connection
// outlives this call.
void qwAtoNStation::connectList(xqComboBox* box, void (xAtoNStationEditor::*select)(int))
{
    connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this, select](int index) { act([&] { (m_Editor.*select)(index); }); });
}

void qwAtoNStation::setupConnection()
{
    serve(this, msgTable());
    connect(m_Ui.deleteButton, &QToolButton::clicked, this, &qwAtoNStation::deleteStation);
    // The editor is a member of this widget, so the captured pointer stays valid for as long as
    // the editor can call the listener.
    m_Editor.addDataChangedListener([this](bool changed) { emit signal_DataChanged(changed); });
    connectList(m_Ui.stationType, &E::selectStationType);
    connectList(m_Ui.typeOfAtoN, &E::selectTypeOfAtoN);
    connectList(m_Ui.epfs, &E::selectEpfs);
    connectList(m_Ui.accuracy, &E::selectAccuracy);
    connectList(m_Ui.behaviour, &E::selectBehaviour);
    connectList(m_Ui.power, &E::selectPower);
    connectList(m_Ui.acknowledgement, &E::selectAcknowledgement);
    connectList(m_Ui.operationMode, &E::selectOperationMode);
    // selectChannel() also takes the channel, 0 for A and 1 for B, so connectList() does not fit
    // here.
    connect(m_Ui.channelA, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { act([&] { m_Editor.selectChannel(0, index); }); });
    connect(m_Ui.channelB, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { act([&] { m_Editor.selectChannel(1, index); }); });
    // Latitude and longitude are read from the widget together, so the editor gets them as one
    // position.
    connect(m_Ui.position, &xqWidget::signal_DataChanged, this,
            [this] { act([&] { m_Editor.setPosition(m_Ui.position->latitude(), m_Ui.position->longitude()); }); });
    connect(m_Ui.threshold, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this](int value) { act([&] { m_Editor.setThreshold(value); }); });
    // The index is captured by value, so each box keeps its own dimension after the loop has
    // ended.
    for (int i = 0; i < 4; ++i)
        connect(m_Ui.dimension[size_t(i)], QOverload<int>::of(&QSpinBox::valueChanged), this,
                [this, i](int value) { act([&] { m_Editor.setDimension(i, value); }); });
    // A box's refusal comes and goes with no value changed: Program follows it.
    for (xqSpinBox* box : numberBoxes(m_Ui))
        connect(box, &xqSpinBox::refusalChanged, this, [this] { handleViewChange(); });
    // The field's own handler has already made the text upper case.
    connect(m_Ui.name, &QLineEdit::textChanged, this, [this] { act([&] { m_Editor.setName(m_Ui.name->text()); }); });
}

// Copies one way, from the view to the controls, and may run at any time, also after an edit that
// changed nothing. A control added here needs its value signal blocked, or the handler would call
// act() and so mirror() again.
void qwAtoNStation::mirror()
{
    const E::View& v = m_Editor.view();
    // Compared before m_Shown is overwritten, or the station would always look the same and a
    // refused number typed for the last one would stay in the box.
    const bool sameStation = m_Editor.mmsi() == m_Shown;
    m_Shown = m_Editor.mmsi();
    // Qt keeps a child disabled while its parent is, so a control can be used only when the page,
    // its group and its own flag all allow it.
    setEnabled(v.editorEnabled);
    m_Ui.groupStation->setEnabled(v.stationGroup);
    m_Ui.groupPosition->setEnabled(v.positionGroup);
    m_Ui.groupDimension->setEnabled(v.dimensionGroup);
    m_Ui.groupTransceiver->setEnabled(v.transceiverGroup);
    m_Ui.groupSchedule->setEnabled(v.scheduleGroup);
    m_Ui.deleteButton->setEnabled(m_DeleteAllowed);

    m_Ui.mmsi->setText(v.mmsiText);
    {
        const QSignalBlocker block(m_Ui.stationType);
        m_Ui.stationType->setItemEnabled(0, v.realItemEnabled);
        m_Ui.stationType->setCurrentIndex(v.stationTypeIndex);
        m_Ui.stationType->setEnabled(v.stationTypeEnabled);
        m_Ui.stationType->setVisible(v.stationTypeVisible);
    }
    // Each typed key comes back here through textChanged and act(). setText() on an equal text
    // would still move the cursor to the end and drop the selection and the undo history, so it is
    // called only when the texts differ.
    if (m_Ui.name->text() != v.name) {
        const QSignalBlocker block(m_Ui.name);
        m_Ui.name->setText(v.name);
        m_Ui.name->handle_TextChanged(); // the error state follows the shown text
    }
    {
        // Worked out after the field is brought up to date, because setting the text also sets the
        // error state, and a refusal has to mark the field on top of that.
        const QString why = nameReason();
        m_Ui.nameReason->setText(why);
        m_Ui.nameReason->setVisible(!why.isEmpty());
        if (!why.isEmpty())
            m_Ui.name->setTheError(true);
    }
    select(m_Ui.typeOfAtoN, v.typeOfAtoNIndex, v.typeOfAtoNHeld, v.typeOfAtoNEnabled);

    // After an edit made in the position widget itself the values already match, so its fields are
    // not overwritten while the user is typing.
    if (m_Ui.position->latitude() != v.latitude || m_Ui.position->longitude() != v.longitude) {
        const QSignalBlocker block(m_Ui.position);
        m_Ui.position->setLatLon(v.latitude, v.longitude);
    }
    for (xqLabel* caption : {m_Ui.epfsCaption, m_Ui.accuracyCaption, m_Ui.thresholdCaption, m_Ui.behaviourCaption})
        caption->setEnabled(v.realLabelsEnabled);
    select(m_Ui.epfs, v.epfsIndex, v.epfsHeld, v.epfsEnabled);
    select(m_Ui.accuracy, v.accuracyIndex, v.accuracyHeld, v.accuracyEnabled);
    setValue(m_Ui.threshold, v.threshold, xAtoNStationData::MaxOffPositionThreshold, v.thresholdHeld, sameStation,
             v.thresholdEnabled);
    select(m_Ui.behaviour, v.behaviourIndex, v.behaviourHeld, v.behaviourEnabled);

    // A is enabled for each kind of station as far as its group is; B, C and D also need
    // bcdEnabled.
    for (size_t i = 0; i < 4; ++i)
        setValue(m_Ui.dimension[i], v.dimension[i], i < 2 ? E::MaxAB : E::MaxCD, v.dimensionHeld[i], sameStation,
                 i == 0 || v.bcdEnabled);
    m_Ui.schematic->setShapType(v.shape);

    select(m_Ui.power, v.powerIndex, v.powerHeld, v.powerEnabled);
    // The channel lists have no flag of their own and depend on the transceiver group alone.
    select(m_Ui.channelA, v.channelAIndex, v.channelAHeld);
    select(m_Ui.channelB, v.channelBIndex, v.channelBHeld);
    select(m_Ui.acknowledgement, v.acknowledgementIndex, v.acknowledgementHeld, v.acknowledgementEnabled);
    select(m_Ui.operationMode, v.operationModeIndex, v.operationModeHeld, v.operationModeEnabled);

    // The second row is mirrored even while hidden, so it is up to date when it appears.
    m_Row1->setVisible(v.row1Visible);
    m_Row1->setEnabled(v.row1Enabled);
    m_Row0->mirror();
    m_Row1->mirror();
}

// Switching to another MMSI makes mirror() drop refused numbers that were typed for the station
// shown before.
void qwAtoNStation::setMMSI(unsigned int mmsi)
{
    act([&] { m_Editor.setMMSI(mmsi); });
}

void qwAtoNStation::reset()
{
    act([&] { m_Editor.reset(); });
}

void qwAtoNStation::wentOut(const xAtoNStationEditor::Sent& sent)
{
    act([&] { m_Editor.wentOut(sent); });
}

void qwAtoNStation::updateDisp()
{
    act([&] { m_Editor.updateDisp(); });
}

// Checks the name, then the number boxes, then the other widgets of the group. The last need both
// an error and a change, so a faulty value that came from the device and was left alone does not
// count.
bool qwAtoNStation::editedFieldInError() const
{
    // A device's own text, shown as it holds it, goes back as it came: only
    // a field the user changed can hold what no sentence carries. The name
    // counts as changed against the station the editor last showed (its
    // field keeps no baseline of its own).
    if (m_Editor.nameEdited() && (m_Ui.name->isError() || !nameReason().isEmpty()))
        return true;
    if (!boxRefusal(m_Ui).isEmpty())
        return true;
    // The name is skipped because it was judged above against the editor's own record of edits.
    for (const QVariant& widget : widgetGroup()->widgets())
        if (widget.value<QObject*>() != m_Ui.name && widgetGroup()->hasError(widget) && widgetGroup()->isChanged(widget))
            return true;
    return false;
}

// The position is asked separately, and its error counts without the test for a change made here.
bool qwAtoNStation::hasError() const
{
    return editedFieldInError() || m_Ui.position->hasError();
}

// Judges the name in the editor's view, which equals the field's text once act() has passed it on.
QString qwAtoNStation::nameReason() const
{
    // A device's own name, shown as it holds it, goes back as it came.
    return m_Editor.nameEdited() ? E::nameRefusal(m_Editor.view().name) : QString();
}

// Gives one reason at a time: the name's, then a number box's, then the position's. If the name is
// refused and the position is wrong too, the caller gets the name's reason.
QString qwAtoNStation::errorText() const
{
    if (const QString why = nameReason(); !why.isEmpty())
        return why;
    if (const QString why = boxRefusal(m_Ui); !why.isEmpty())
        return why;
    // Another field is in error but has no text here. The empty string comes before the position
    // is asked, so the position's reason is not given for a different field.
    if (editedFieldInError())
        return QString();
    return m_Ui.position->errorText();
}

// Called without mirror(), since a refusal that comes or goes changes no value in the record.
void qwAtoNStation::handleViewChange()
{
    m_Editor.handleViewChange();
}

void qwAtoNStation::setDeleteAllowed(bool allowed)
{
    // Kept as well as applied, because mirror() sets the button from this member after each edit.
    m_DeleteAllowed = allowed;
    m_Ui.deleteButton->setEnabled(allowed);
}

void qwAtoNStation::deleteStation()
{
    // The MMSI is fetched before the question is asked, and this copy is what goes to the page.
    // Without a value there is nothing to ask about.
    const std::optional<uint32_t> mmsi = m_Editor.deleteStation();
    if (!mmsi)
        return;
    xqMessageBox box(this);
    box.setWindowTitle(xAtoNText::tr(E::DeleteTitle));
    box.setText(xAtoNText::tr(E::DeleteText));
    box.setInformativeText(xAtoNText::tr(E::DeleteQuestion));
    box.setIcon(QMessageBox::Question);
    box.addBtn_YesNo();
    // An answer other than Yes ends here, and the page hears nothing.
    if (xqMessageBox::ask(box) == QMessageBox::Yes)
        emitMsgToParent(xMsg::Delete_Station, QVariant::fromValue(uint(*mmsi)));
}

const xqMsgTable<qwAtoNStation>& qwAtoNStation::msgTable()
{
    using P = qwAtoNStation;
    // Built once, on the first call, and shared by all instances. The handlers therefore capture
    // nothing and get their page as an argument.
    static const xqMsgTable<P> table{
        {xMsg::Update_Language, [](P& page, const QVariant&) { page.updateText(); }},
        // The device's AtoN type (xAtoNStationEditor::handleMsg).
        {xMsg::Update_DeviceInfo,
         [](P& page, const QVariant& var) {
             // The controls are refreshed only when the editor reports that the message concerned
             // it.
             if (page.m_Editor.handleMsg(xMsg::Update_DeviceInfo, var))
                 page.mirror();
         }},
    };
    return table;
}

void qwAtoNStation::handleMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}

// Runs once from the constructor, where it fills these lists for the first time, and again at each
// Update_Language. The lists are refilled before the closing mirror(), which restores their
// selections from the view.
void qwAtoNStation::updateText()
{
    m_Ui.groupStation->setTitle(xqLanguist::tr("AtoN Station"));
    m_Ui.groupDimension->setTitle(xqLanguist::tr("Dimensions and GPS Antenna Location"));
    m_Ui.groupPosition->setTitle(xqLanguist::tr("Position"));
    m_Ui.groupTransceiver->setTitle(xqLanguist::tr("Transceiver"));

    m_Ui.deleteButton->setText(xqLanguist::tr("Delete"));
    m_Ui.deleteButton->setToolTip(xqLanguist::tr("Delete AtoN Station"));
    m_Ui.name->setPlaceholderText(xqLanguist::tr("input AtoN Name here"));
    m_Ui.name->setToolTip(xqLanguist::tr("Name of Aids-to-Navigation, maximum 34 characters"));
    m_Ui.power->setToolTip(xqLanguist::tr("Transmitting power level"));
    m_Ui.mmsi->setToolTip(xqLanguist::tr("The MMSI of the AtoN Station"));
    m_Ui.epfs->setToolTip(xqLanguist::tr("Type of electronic position fixing deive"));
    m_Ui.threshold->setToolTip(xqLanguist::tr("Off-position threshold, 0 ~ 1000 meter"));
    m_Ui.typeOfAtoN->setToolTip(xqLanguist::tr("Type of Aids-to-Navigation"));

    m_Ui.mmsiCaption->setText(xqLanguist::tr("MMSI:"));
    m_Ui.stationTypeCaption->setText(xqLanguist::tr("Station Type:"));
    m_Ui.nameCaption->setText(xqLanguist::tr("Name"));
    m_Ui.typeOfAtoNCaption->setText(xqLanguist::tr("Type of AtoN"));
    m_Ui.epfsCaption->setText(xqLanguist::tr("Type of EPFS"));
    m_Ui.accuracyCaption->setText(xqLanguist::tr("Position Accuracy"));
    m_Ui.thresholdCaption->setText(xqLanguist::tr("Off Position threshold"));
    m_Ui.behaviourCaption->setText(xqLanguist::tr("Off-Position behavior"));
    m_Ui.powerCaption->setText(xqLanguist::tr("Power Level"));
    for (xqLabel* unit : m_Ui.dimensionUnit)
        unit->setText(xqLanguist::tr("m"));

    // Same items, same data, same order: the texts change in place and
    // nothing is written into the record.
    const auto fill = [](xqComboBox* box, const std::vector<xAtoNText::ShownItem>& items) {
        // Refilling can move the current index, and the signal would reach the editor as if the
        // user had picked another item.
        const QSignalBlocker block(box);
        qwAtoNItems::fill(box, items);
    };
    fill(m_Ui.accuracy, xAtoNText::translated(E::AccuracyItems));
    fill(m_Ui.behaviour, xAtoNText::translated(E::BehaviourItems));
    fill(m_Ui.power, xAtoNText::translated(E::PowerItems));
    fill(m_Ui.epfs, xAtoNText::translated(E::EpfsItems));
    fill(m_Ui.typeOfAtoN, E::typeOfAtoNItems());
    fill(m_Ui.stationType, xAtoNText::translated(E::StationTypeItems));
    fill(m_Ui.acknowledgement, xAtoNText::translated(E::AcknowledgementItems));

    m_Table->updateText();
    m_Ui.position->updateText();
    m_Row0->updateText();
    m_Row1->updateText();
    mirror(); // a list's "Device value N" item again, after its items were refilled
}
