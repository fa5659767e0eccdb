/*
 * Simulates a GNSS receiver: composes sentences and an AIS message 4 from the page's fields and
 * feeds them to the device on the link. A timer tick drives it: handle_Timeout works out the time,
 * writes it to the date and time boxes, lets handleChange recompose the rows and the preview, then
 * sends. values() gathers the widgets' contents for the generators. The two feed switches share
 * one link tie, m_FeedLink, and go off together when that link ends. Several methods write the one
 * note label; m_PositionHeld and m_Msg04Held remember the reasons, so that a settled one can be
 * told from another's text.
 */
#include "qwGnssSimulator.h"

#include "core/xMsg.h"
#include "core/xqLanguist.h"
#include "pages/settings/qwRegionSetting.h"
#include "tools/engineering/qwGnssSentence.h"
#include "tools/engineering/xAisMsg04.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/base/xqWidgetGroup.h"
#include "widgets/views/qwGnssPosition.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "widgets/views/xqScrollArea.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

namespace {

// init captions m_Rows[r] with the entry at r, and writeRow picks the row by its Row value, so
// this order has to follow the Row enum. An entry out of place would show a sentence under another
// formatter's name.
const char* const kFormatters[qwGnssSimulator::RowCount] = {"RMC", "VTG", "GGA", "GSA", "GLL", "GNS",
                                                            "DTM", "GBS", "HDG", "HDT", "THS"};

// Label and start text of the typed fields, by xGnssSimValues::Field.
struct FieldRow
{
    const char* caption;
    const char* start;
};
// The array takes its size from its rows, so the compiler does not tie it to m_Fields. init and
// fieldRefusal index it by field number: a field added to the enum needs its row here, at the same
// place.
const FieldRow kFieldRows[] = {
    {"Talker ID", "GP"}, {"COG degree", "123.4"}, {"SOG knot", "12.34"}, {"Heading True", "123.4"},
    {"Altitude", "52.7"}, {"PDOP", "4.35"},       {"HDOP", "3.24"},      {"VDOP", "2.91"},
    {"Exp error latitude", "-3.2"}, {"Exp error longitude", "5.09"},
};

// The fields that take a bounded decimal: "." as its mark whatever the PC's
// language (a comma would split the sentence's field), at most 4 decimals.
// What the field holds beyond that is kept and refused, never dropped.
struct DecimalRange
{
    std::size_t field;
    double top;
};
// Both tops are inclusive: a COG of 360.0 goes, 360.1 is refused. A field without an entry here,
// such as Altitude, gets no number check in fieldRefusal.
constexpr DecimalRange kDecimalRanges[] = {{std::size_t(xGnssSimValues::Cog), 360.0},
                                          {std::size_t(xGnssSimValues::Sog), 102.4}};
constexpr int kDecimals = 4;
constexpr int kTalkerLength = 2;

// A field's rule: why its text cannot go into its sentence as typed; empty
// when it can.
QString fieldRefusal(std::size_t f, const QString& text)
{
    // Stands before the empty text and the rules by field, so that it covers the fields that have
    // no rule of their own as well.
    if (!xqLineEdit::isSentenceSafe(text))
        return xqLanguist::tr("Not sent: %1 holds a character a sentence cannot carry (\"%2\").")
            .arg(QLatin1String(kFieldRows[f].caption), text);
    // An empty field goes as an empty field.
    if (text.isEmpty())
        return QString();
    if (f == std::size_t(xGnssSimValues::Talker)) {
        // Only the upper end is checked: "GP" passes, "GPS" is refused rather than cut to two
        // characters.
        if (text.size() <= kTalkerLength)
            return QString();
        return xqLanguist::tr("Not sent: %1 takes %2 characters; it shows \"%3\".")
            .arg(QLatin1String(kFieldRows[f].caption))
            .arg(kTalkerLength)
            .arg(text);
    }
    for (const DecimalRange& range : kDecimalRanges) {
        if (range.field != f)
            continue;
        static const QRegularExpression form(QStringLiteral("^\\d*(?:\\.\\d{0,%1})?$").arg(kDecimals));
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (form.match(text).hasMatch() && ok && value <= range.top)
            return QString();
        return xqLanguist::tr("Not sent: %1 takes 0 to %2 with at most %3 decimals and \".\" as the decimal mark; "
                              "it shows \"%4\".")
            .arg(QLatin1String(kFieldRows[f].caption))
            .arg(range.top)
            .arg(kDecimals)
            .arg(text);
    }
    return QString();
}

xqSpinBox* spinBox(QWidget* page, int min, int max, int value, int digits = 0)
{
    auto* box = new xqSpinBox(page);
    box->setRange(min, max);
    if (digits > 0)
        box->setFixedWidth(digits);
    // Set after the range, because QSpinBox bounds a value to the range in force: against its
    // default of 0 to 99, a time zone of -5 would become 0.
    box->setValue(value);
    return box;
}

xqPushButton* switchButton(QWidget* page, const QString& text)
{
    auto* button = new xqPushButton(page);
    button->setText(text);
    button->setCheckable(true);
    button->setTheProperty(xqPushButton::SwitchValue);
    button->setIconSize(QSize(48, 24));
    button->handle_Toggled(); // the glyph from the start, not from the first toggle
    // Right to left puts the switch icon on the right of the text.
    button->setLayoutDirection(Qt::RightToLeft);
    return button;
}

xqGroupBox* foldableGroup(QWidget* page, const QString& title)
{
    auto* group = new xqGroupBox(page);
    group->setTitle(title);
    group->setFoldable(true);
    return group;
}

} // namespace

// The page takes the time from m_Clock alone, both for the default time zone and for the ticks, so
// a caller can run it on a clock of its own; an empty one falls back to the system's local time.
// The steps in the body depend on their order: presetRegions needs the editors from init, the
// group boxes exist only after setupDisp, and the switching of m_Manual works through a connection
// made in setupConnection.
qwGnssSimulator::qwGnssSimulator(QWidget* parent, Clock clock)
    : xqWidget(parent), m_Clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); }))
{
    setObjectName(QStringLiteral("qwGnssSimulator"));
    init();
    presetRegions();
    setupDisp();
    setupConnection();
    updatePreviousData();
    // Leaves the date and time boxes disabled: automatic mode.
    m_Manual->setChecked(true);
    // A check box starts unchecked, so unchecking it alone would signal nothing. It takes the
    // change from checked to unchecked to run the lambda in setupConnection that disables the six
    // boxes.
    m_Manual->setChecked(false);
    m_RegionGroup->setChecked(true);
    m_RegionGroup->setChecked(false);
    m_PositionGroup->setChecked(false);
    m_UtcGroup->setChecked(false);
    // Gives the rows their first sentences from the start values; with the timer idle, no tick
    // would do it.
    handleChange();
    setDefaultPos();
    handle_EnableTimer(); // idle: "Enable Timer" starts off
}

void qwGnssSimulator::init()
{
    m_EnableTimer = new xqCheckBox(this);
    m_EnableTimer->setText(QStringLiteral("Enable Timer"));
    m_Period = spinBox(this, 1, 99, 1);
    m_CountdownLabel = new xqLabel(this);
    m_PaceNote = new xqLabel(this);

    m_Manual = new xqCheckBox(this);
    m_Manual->setText(QStringLiteral("UTC Manually"));
    m_Year = spinBox(this, 0, 99, 0, 2);
    m_Month = spinBox(this, 1, 12, 1, 2);
    m_Day = spinBox(this, 1, 31, 1, 2);
    m_Hour = spinBox(this, 0, 24, 0, 2);
    m_Minute = spinBox(this, 0, 60, 0, 2);
    m_Second = spinBox(this, 0, 60, 0, 2);
    m_Timezone = spinBox(this, -23, 23, xGnssSimClock::defaultTimezone(m_Clock()));

    m_Position = new qwGnssPosition(this);
    m_Position->setMinuteFractionDigit(4);
    m_RegionPosition = new xqComboBox(this);
    const QStringList& items = xRegionTest::itemTexts();
    // The item's number is stored as its data, because handle_RegionLocationChange hands that
    // number to testPosition to name the chosen test point.
    for (int i = 0; i < items.size(); ++i)
        m_RegionPosition->addItem_Int(items[i], i);
    m_Default = new xqPushButton(this);
    m_Default->setText(QStringLiteral("Default"));

    for (std::size_t f = 0; f < m_Fields.size(); ++f) {
        m_Fields[f] = new xqLineEdit(this);
        m_Fields[f]->setText(QLatin1String(kFieldRows[f].start));
        // f is captured by value: the field asks its rule long after the loop variable is gone.
        m_Fields[f]->setRule([f](const QString& text) { return fieldRefusal(f, text); });
    }
    m_FixMode = new xqComboBox(this);
    m_FixMode->addItem_Int(QStringLiteral("Not Fix"), 1);
    m_FixMode->addItem_Int(QStringLiteral("2D"), 2);
    m_FixMode->addItem_Int(QStringLiteral("3D"), 3);
    m_FixMode->setCurrentIndexByValue(3);
    m_Status = new xqComboBox(this);
    // The data is a QChar, as values() reads the choice back through getItemData_Char and not from
    // the text on display.
    m_Status->addItem(QStringLiteral("A"), QChar('A'));
    m_Status->setItemData(0, QStringLiteral("Data valid"), Qt::ToolTipRole);
    m_Status->addItem(QStringLiteral("V"), QChar('V'));
    m_Status->setItemData(1, QStringLiteral("Navigation receiver warning"), Qt::ToolTipRole);
    m_ModeIndicator = new xqComboBox(this);
    for (char c : {'A', 'D', 'E', 'F', 'M', 'N', 'P', 'R', 'S', 'V'})
        m_ModeIndicator->addItem(QString(QLatin1Char(c)), QChar(c));
    m_NavigationalStatus = new xqComboBox(this);
    for (char c : {'S', 'C', 'U', 'V'})
        m_NavigationalStatus->addItem(QString(QLatin1Char(c)), QChar(c));

    m_MinutePerNm = new xqLineEdit(this);
    // Only a start text: presetRegions soon replaces it with the factor computed from Region 1,
    // and it stays where no factor comes out.
    m_MinutePerNm->setText(QLatin1String(xRegionTest::InitialMinutePerNm));
    m_MinutePerNmButton = new xqPushButton(this);
    m_MinutePerNmButton->setText(QStringLiteral("Minute/NM"));
    m_Region1 = new qwRegionSetting(this);
    m_Region2 = new qwRegionSetting(this);
    // The editors' own "Send" leaves through this page.
    addChildWidget(m_Region1);
    addChildWidget(m_Region2);

    m_ToggleChecked = new xqPushButton(this);
    m_ToggleChecked->setText(QStringLiteral("Toggle checked"));
    m_ToggleChecked->setCheckable(true);
    for (int r = 0; r < RowCount; ++r) {
        m_Rows[std::size_t(r)] = new qwGnssSentence(this);
        m_Rows[std::size_t(r)]->setFormatter(QLatin1String(kFormatters[r]));
    }

    m_Preview = new xqPlainTextEdit(this);
    m_Preview->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_GnssOn = switchButton(this, QStringLiteral("GNSS On"));

    m_Mmsi = new xqLineEdit(this);
    m_Mmsi->setInputMask_MMSI();
    m_Mmsi->setRule(xqLineEdit::integerRule(1, 999999999)); // 000000000 names no station
    m_Mmsi->setText(QStringLiteral("002000005"));
    m_Msg04 = new xqLineEdit(this);
    m_TxMsg04 = switchButton(this, QStringLiteral("Tx Msg04"));

    m_TickTimer.setInterval(TickMs);
}

void qwGnssSimulator::presetRegions()
{
    const auto preset = [](qwRegionSetting* editor, const xRegionTest::Region& r) {
        editor->setPosition_NorthEast(r.neLatitude, r.neLongitude);
        editor->setPosition_SouthWest(r.swLatitude, r.swLongitude);
        editor->setChannel(r.channelA, r.channelB);
    };
    preset(m_Region1, xRegionTest::Region1);
    preset(m_Region2, xRegionTest::Region2);
    // Has to come last, since it computes the factor from the latitudes just put into the Region 1
    // editor.
    handle_UpdateMinutePerNm();
}

// The foldable groups are created here and not in init, so code that touches m_UtcGroup or its
// siblings has to run after this method.
void qwGnssSimulator::setupDisp()
{
    auto* top = new QHBoxLayout;
    top->addWidget(m_EnableTimer);
    top->addWidget(m_Period);
    top->addWidget(m_CountdownLabel);
    top->addWidget(m_PaceNote);
    top->addStretch(1);

    m_UtcGroup = foldableGroup(this, QStringLiteral("UTC Date Time"));
    auto* utc = new QGridLayout(m_UtcGroup);
    utc->addWidget(m_Manual, 0, 0);
    utc->addWidget(new xqLabel(QStringLiteral("Year"), this), 0, 1);
    utc->addWidget(new xqLabel(QStringLiteral("Month"), this), 0, 2);
    utc->addWidget(new xqLabel(QStringLiteral("Day"), this), 0, 3);
    utc->addWidget(new xqLabel(QStringLiteral("UTC Date"), this), 1, 0);
    utc->addWidget(m_Year, 1, 1);
    utc->addWidget(m_Month, 1, 2);
    utc->addWidget(m_Day, 1, 3);
    utc->addWidget(new xqLabel(QStringLiteral("Hour"), this), 2, 1);
    utc->addWidget(new xqLabel(QStringLiteral("Minute"), this), 2, 2);
    utc->addWidget(new xqLabel(QStringLiteral("Second"), this), 2, 3);
    utc->addWidget(new xqLabel(QStringLiteral("Timezone"), this), 2, 4);
    utc->addWidget(new xqLabel(QStringLiteral("UTC Time"), this), 3, 0);
    utc->addWidget(m_Hour, 3, 1);
    utc->addWidget(m_Minute, 3, 2);
    utc->addWidget(m_Second, 3, 3);
    utc->addWidget(m_Timezone, 3, 4);

    m_PositionGroup = foldableGroup(this, QStringLiteral("GNSS Position Setting"));
    auto* position = new QVBoxLayout(m_PositionGroup);
    position->addWidget(m_Position);
    auto* regionRow = new QHBoxLayout;
    regionRow->addWidget(m_RegionPosition, 1);
    regionRow->addWidget(m_Default);
    position->addLayout(regionRow);

    m_SettingGroup = foldableGroup(this, QStringLiteral("GNSS setting 2"));
    auto* setting = new QGridLayout(m_SettingGroup);
    int r = 0;
    // Captures r by reference and moves it on, so the order of the calls is the order on screen.
    // That is why the two "Exp error" fields have a loop of their own after the combo boxes.
    const auto addRow = [&](const QString& caption, QWidget* control) {
        setting->addWidget(new xqLabel(caption, this), r, 0);
        setting->addWidget(control, r, 1);
        ++r;
    };
    using F = xGnssSimValues;
    for (F::Field f : {F::Talker, F::Cog, F::Sog, F::Heading, F::Altitude, F::Pdop, F::Hdop, F::Vdop})
        addRow(QLatin1String(kFieldRows[f].caption), field(f));
    addRow(QStringLiteral("Fix Mode"), m_FixMode);
    addRow(QStringLiteral("Status"), m_Status);
    addRow(QStringLiteral("Mode Indicator"), m_ModeIndicator);
    addRow(QStringLiteral("Navigational status"), m_NavigationalStatus);
    for (F::Field f : {F::ExpErrorLatitude, F::ExpErrorLongitude})
        addRow(QLatin1String(kFieldRows[f].caption), field(f));

    m_RegionGroup = foldableGroup(this, QStringLiteral("Region Test"));
    auto* region = new QVBoxLayout(m_RegionGroup);
    auto* factorRow = new QHBoxLayout;
    factorRow->addWidget(new xqLabel(QStringLiteral("Minute/NM:"), this));
    factorRow->addWidget(m_MinutePerNm, 1);
    factorRow->addWidget(m_MinutePerNmButton);
    region->addLayout(factorRow);
    for (const auto& [caption, editor] : {std::pair{"Region 1", m_Region1}, std::pair{"Region 2", m_Region2}}) {
        auto* label = new xqLabel(QLatin1String(caption), this);
        label->setAlignment(Qt::AlignCenter);
        region->addWidget(label);
        region->addWidget(editor);
    }

    m_OutputGroup = foldableGroup(this, QStringLiteral("Output sentence"));
    auto* output = new QGridLayout(m_OutputGroup);
    output->addWidget(m_ToggleChecked, 0, 0, 1, 2, Qt::AlignLeft);
    // Grid row 0 holds the toggle button, so each sentence sits one lower than its index: RMC,
    // index 0, in row 1 and THS, index 10, in row 11.
    for (int i = 0; i < RowCount; ++i)
        output->addWidget(m_Rows[std::size_t(i)], i + 1, 0, 1, 2);

    auto* left = new QVBoxLayout;
    left->addLayout(top);
    left->addWidget(m_SettingGroup);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    for (xqGroupBox* g : {m_UtcGroup, m_PositionGroup, m_RegionGroup, m_OutputGroup})
        right->addWidget(g);
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 0);
    columns->addLayout(right, 1);

    // The switch leads the row: in sight in the panel as it opens.
    auto* send = new QHBoxLayout;
    // Ignored across, together with the stretch of 1 below: the preview takes the width that is
    // left, and a long unwrapped sentence does not ask the page for more.
    m_Preview->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    send->addWidget(m_GnssOn);
    send->addWidget(m_Preview, 1);

    m_Msg04Group = foldableGroup(this, QStringLiteral("AIS Message 04"));
    auto* msg04 = new QGridLayout(m_Msg04Group);
    msg04->addWidget(m_Mmsi, 0, 0);
    msg04->addWidget(m_Msg04, 1, 0);
    msg04->addWidget(m_TxMsg04, 0, 1, 2, 1);
    msg04->setColumnStretch(0, 1);

    auto* content = new QVBoxLayout;
    content->addLayout(columns);
    content->addStretch(1);
    content->addLayout(send);
    content->addWidget(m_Msg04Group);
    xqScrollArea::setPageLayout(this, content, new QWidget(this));
}

void qwGnssSimulator::setupConnection()
{
    connect(&m_TickTimer, &QTimer::timeout, this, &qwGnssSimulator::handle_Timeout);
    serve(this, msgTable());
    // clicked comes from the user only, not from setChecked. Code that switches this feed off
    // therefore sets the caption itself, as stopFeeding and feedSwitchedOn do.
    connect(m_GnssOn, &QPushButton::clicked, this, [this] {
        m_GnssOn->setText(m_GnssOn->isChecked() ? QStringLiteral("GNSS Off") : QStringLiteral("GNSS On"));
        if (m_GnssOn->isChecked())
            feedSwitchedOn(m_GnssOn);
    });
    // toggled also fires when code changes the switch, so a setChecked(false) passes through here
    // again; the test of "on" keeps that from tying a link.
    connect(m_TxMsg04, &QPushButton::toggled, this, [this](bool on) {
        if (on)
            feedSwitchedOn(m_TxMsg04);
    });
    for (xqSpinBox* box : {m_Year, m_Month, m_Day, m_Hour, m_Minute, m_Second})
        connect(box, &QSpinBox::textChanged, this, &qwGnssSimulator::handleChange);
    connect(m_Position, &xqWidget::signal_DataChanged, this, &qwGnssSimulator::handleChange);
    // The time zone box is not among them: it is read in automatic mode, just when these six are
    // disabled.
    connect(m_Manual, &xqCheckBox::checkStateChanged, this, [this](Qt::CheckState state) {
        for (xqSpinBox* box : {m_Year, m_Month, m_Day, m_Hour, m_Minute, m_Second})
            box->setEnabled(state != Qt::Unchecked);
    });
    // Checking rows does not rebuild the preview by itself. The choice takes effect when
    // handleChange next runs genGnssData, with the timer on at the next new second.
    connect(m_ToggleChecked, &QPushButton::clicked, this, [this] {
        for (qwGnssSentence* row : m_Rows)
            row->setChecked(m_ToggleChecked->isChecked());
    });
    connect(m_Default, &QPushButton::clicked, this, &qwGnssSimulator::setDefaultPos);
    connect(m_RegionPosition, &QComboBox::currentTextChanged, this, &qwGnssSimulator::handle_RegionLocationChange);
    connect(m_MinutePerNmButton, &QPushButton::clicked, this, &qwGnssSimulator::handle_UpdateMinutePerNm);
    connect(m_EnableTimer, &xqCheckBox::checkStateChanged, this, &qwGnssSimulator::handle_EnableTimer);
    // Typing here refreshes the note at once, while the sentences pick the new text up at the next
    // handleChange.
    for (xqLineEdit* f : m_Fields)
        connect(f, &QLineEdit::textChanged, this, &qwGnssSimulator::updateHeldNote);
    connect(m_MinutePerNm, &QLineEdit::textChanged, this, &qwGnssSimulator::updateHeldNote);
    connect(m_Mmsi, &QLineEdit::textChanged, this, &qwGnssSimulator::updateMsg04Note);
    // Connected after the feed's own handler, so it runs once feedSwitchedOn has decided. It reads
    // the switch and not the signal's argument: a feed just refused counts as off here and gets no
    // message 4 note.
    connect(m_TxMsg04, &QPushButton::toggled, this, &qwGnssSimulator::updateMsg04Note);
}

// --- values and generators ------------------------------------------------------

xGnssSimValues qwGnssSimulator::values() const
{
    // A fresh snapshot for each generator call. Nothing is checked here: a refused text goes into
    // the values as typed and shows in the rows, and it is hasFieldError that keeps the batch from
    // going out.
    xGnssSimValues v;
    for (std::size_t f = 0; f < m_Fields.size(); ++f)
        v.text(xGnssSimValues::Field(f)) = m_Fields[f]->text();
    v.year = m_Year->value();
    v.month = m_Month->value();
    v.day = m_Day->value();
    v.hour = m_Hour->value();
    v.minute = m_Minute->value();
    v.second = m_Second->value();
    v.latitude = m_Position->latitude();
    v.longitude = m_Position->longitude();
    v.fixMode = m_FixMode->getCurrentItemDataValue();
    v.status = xqComboBox::getItemData_Char(m_Status);
    v.modeIndicator = xqComboBox::getItemData_Char(m_ModeIndicator);
    v.navigationalStatus = xqComboBox::getItemData_Char(m_NavigationalStatus);
    v.mmsi = m_Mmsi->text();
    return v;
}

// Lets a generator show its sentence and return it in one step. The row keeps it trimmed, while
// the caller gets it as composed, line end included if it has one.
QString qwGnssSimulator::writeRow(Row r, const QString& sentence)
{
    m_Rows[std::size_t(r)]->setText(sentence);
    return sentence;
}

// The eleven sentence generators work alike: a snapshot from values(), the composing in
// xGnssSentenceGen, and writeRow for the row of the same name. The snapshot is taken anew each
// time, so they can be called alone and in any order.
QString qwGnssSimulator::genRMC()
{
    return writeRow(RMC, xGnssSentenceGen::genRMC(values()));
}
QString qwGnssSimulator::genGGA()
{
    return writeRow(GGA, xGnssSentenceGen::genGGA(values()));
}
QString qwGnssSimulator::genGLL()
{
    return writeRow(GLL, xGnssSentenceGen::genGLL(values()));
}
QString qwGnssSimulator::genGNS()
{
    return writeRow(GNS, xGnssSentenceGen::genGNS(values()));
}
QString qwGnssSimulator::genGSA()
{
    return writeRow(GSA, xGnssSentenceGen::genGSA(values()));
}
QString qwGnssSimulator::genVTG()
{
    return writeRow(VTG, xGnssSentenceGen::genVTG(values()));
}
QString qwGnssSimulator::genDTM()
{
    return writeRow(DTM, xGnssSentenceGen::genDTM(values()));
}
QString qwGnssSimulator::genGBS()
{
    return writeRow(GBS, xGnssSentenceGen::genGBS(values()));
}
QString qwGnssSimulator::genHDG()
{
    return writeRow(HDG, xGnssSentenceGen::genHDG(values()));
}
QString qwGnssSimulator::genHDT()
{
    return writeRow(HDT, xGnssSentenceGen::genHDT(values()));
}
QString qwGnssSimulator::genTHS()
{
    return writeRow(THS, xGnssSentenceGen::genTHS(values()));
}

// The getters from here on return one part of a sentence from a fresh snapshot and, unlike the
// generators above, leave the rows alone.
QString qwGnssSimulator::getUTCtime() const
{
    return xGnssSentenceGen::getUTCtime(values());
}
QString qwGnssSimulator::getUTCdate() const
{
    return xGnssSentenceGen::getUTCdate(values());
}
QString qwGnssSimulator::getPosition() const
{
    return xGnssSentenceGen::getPosition(values());
}
QString qwGnssSimulator::getFixMode() const
{
    return xGnssSentenceGen::getFixMode(values());
}
QString qwGnssSimulator::getSOG() const
{
    return xGnssSentenceGen::getSOG(values());
}
QString qwGnssSimulator::getCOG() const
{
    return xGnssSentenceGen::getCOG(values());
}
QString qwGnssSimulator::getAltitude() const
{
    return xGnssSentenceGen::getAltitude(values());
}
QString qwGnssSimulator::getPDOP() const
{
    return xGnssSentenceGen::getPDOP(values());
}
QString qwGnssSimulator::getHDOP() const
{
    return xGnssSentenceGen::getHDOP(values());
}
QString qwGnssSimulator::getVDOP() const
{
    return xGnssSentenceGen::getVDOP(values());
}
QString qwGnssSimulator::getStatus() const
{
    return xGnssSentenceGen::getStatus(values());
}
QString qwGnssSimulator::getModeIndicator() const
{
    return xGnssSentenceGen::getModeIndicator(values());
}
QString qwGnssSimulator::getNavigationalStatus() const
{
    return xGnssSentenceGen::getNavigationalStatus(values());
}
// Writes to no widget in spite of its prefix; the message 4 line on the page is filled by
// handle_Timeout from getAisMsg04_Vdo.
QString qwGnssSimulator::genAisMsg04() const
{
    return xAisMsg04::genAisMsg04(values());
}
QString qwGnssSimulator::getAisMsg04_Vdo() const
{
    return xAisMsg04::getAisMsg04_Vdo(values());
}

void qwGnssSimulator::handleChange()
{
    genRMC();
    genGGA();
    genGSA();
    genGLL();
    genVTG();
    genDTM();
    genGBS();
    genHDG();
    genHDT();
    genTHS();
    genGNS();
    // Comes after all the generators, because it copies the rows' text: called earlier, the
    // preview would mix new sentences with those of the last change.
    genGnssData();
    updateHeldNote();
}

// Returns the first reason found: the position, then the typed fields in their order, then
// Minute/NM. With several errors the user sees the next one when the first is mended. Empty means
// that none of these holds the batch.
QString qwGnssSimulator::heldReason() const
{
    if (const QString position = m_Position->errorText(); !position.isEmpty())
        return position;
    for (const xqLineEdit* field : m_Fields)
        if (!field->refusal().isEmpty())
            return field->refusal();
    return minutePerNmError();
}

QString qwGnssSimulator::minutePerNmError() const
{
    // The region test's points lie this factor's miles off the regions'
    // edges: a text read as 0 would put them on the edges, unseen.
    const QString text = m_MinutePerNm->text();
    bool ok = false;
    const double factor = text.toDouble(&ok);
    if (!ok || !std::isfinite(factor) || factor <= 0.0)
        return xqLanguist::tr("Not sent: Minute/NM takes a number above 0, with \".\" as its decimal mark; it shows "
                              "\"%1\".")
            .arg(text);
    const xRegionTest::Region r1 = regionOf(m_Region1);
    const xRegionTest::Region r2 = regionOf(m_Region2);
    // Tries the factor on each test point before one is chosen. A point that exists with a factor
    // of 0 but not with the typed one was pushed out of range by the factor; an item without a
    // point even at 0 is passed over, since the factor is not the cause.
    for (int item = 0; item < xRegionTest::itemTexts().size(); ++item)
        if (xRegionTest::testPosition(item, r1, r2, QStringLiteral("0")) && !xRegionTest::testPosition(item, r1, r2, text))
            return xqLanguist::tr("Not sent: with Minute/NM \"%1\" the test point \"%2\" lies beyond 180 degrees of "
                                  "longitude.")
                .arg(text, xRegionTest::itemTexts().at(item));
    return QString();
}

void qwGnssSimulator::updateHeldNote()
{
    // What holds the sentences (and message 4's position) back: the note says why.
    const bool factorError = !minutePerNmError().isEmpty();
    if (m_MinutePerNm->isError() != factorError)
        m_MinutePerNm->setTheError(factorError);
    // A reason found here replaces whatever the label shows. When none is left, the label changes
    // only if it still holds the text remembered in m_PositionHeld. With COG at "400" the label
    // shows its refusal; corrected to "40", that text gives way to message 4's reason or to
    // nothing, while a note written by another method in the meantime stays.
    const QString held = heldReason();
    if (!held.isEmpty())
        m_PaceNote->setText(held);
    else if (m_PaceNote->text() == m_PositionHeld)
        m_PaceNote->setText(m_Msg04Held);
    // Stored last, as the comparison above needs the reason of the previous call.
    m_PositionHeld = held;
}

QString qwGnssSimulator::msg04Refusal() const
{
    // The field's own refusal: a short MMSI would name station 000001234.
    const QString why = m_Mmsi->refusal();
    return why.isEmpty() ? QString() : QStringLiteral("Message 4 not sent: MMSI: ") + why;
}

void qwGnssSimulator::updateMsg04Note()
{
    const QString why = msg04Refusal();
    // Said as typed and for as long as it holds, not only on message 4's
    // seconds: a batch's note must not hide it, nor outlive the mend.
    const QString held = m_TxMsg04->isChecked() ? why : QString();
    // Message 4's reason gives way to other notes: it is written only over an empty label or over
    // its own earlier text. m_Msg04Held keeps it all the same, so that updateHeldNote and
    // sendGnssData can bring it back when the label is free.
    if (!held.isEmpty()) {
        if (m_PaceNote->text().isEmpty() || m_PaceNote->text() == m_Msg04Held)
            m_PaceNote->setText(held);
    } else if (!m_Msg04Held.isEmpty() && m_PaceNote->text() == m_Msg04Held) {
        m_PaceNote->clear();
    }
    m_Msg04Held = held;
}

void qwGnssSimulator::genGnssData()
{
    // Rebuilt from nothing each time, because this document is what sendGnssData sends. It follows
    // m_Rows, so the sentences go out in the order of kFormatters and not in the order
    // handleChange composes them.
    m_Preview->clear();
    for (qwGnssSentence* row : m_Rows)
        if (row->isChecked())
            m_Preview->appendPlainText(row->text().trimmed()); // fields as composed, checksum and all
}

bool qwGnssSimulator::hasFieldError() const
{
    // The position is asked twice: for its error text through heldReason, and for its error state,
    // which holds the batch even when there is no text to show.
    return !heldReason().isEmpty() || m_Position->hasError();
}

// --- clock and sending ------------------------------------------------------------

xGnssSimClock::Fields qwGnssSimulator::typedFields() const
{
    return {m_Year->value(), m_Month->value(), m_Day->value(), m_Hour->value(), m_Minute->value(), m_Second->value()};
}

void qwGnssSimulator::writeFields(const xGnssSimClock::Fields& f)
{
    const std::pair<xqSpinBox*, int> writes[] = {{m_Hour, f.hour},   {m_Minute, f.minute}, {m_Second, f.second},
                                                 {m_Year, f.year},   {m_Month, f.month},   {m_Day, f.day}};
    for (const auto& [box, value] : writes) {
        // In manual mode a field typed past its range stays the user's,
        // refused in sight (the batch is held for it), until it is corrected.
        if (m_Manual->isChecked() && !box->refusal().isEmpty())
            continue;
        // Without the blocker each box that changes would run handleChange on a mix of old and new
        // fields, up to six times a second. handle_Timeout calls it once, after all the boxes are
        // written.
        const QSignalBlocker blocker(box);
        box->setValue(value);
    }
}

void qwGnssSimulator::handle_Timeout()
{
    const QDateTime now = m_Clock();
    const qint64 second = now.toSecsSinceEpoch();
    // Several ticks may fall into one second, and only the first of them does the work. The test
    // is for a different second and not for a later one, so the page goes on when the clock is set
    // back.
    if (second == m_LastSecond)
        return;
    m_LastSecond = second;

    // In manual mode the boxes are both input and output: the time is made from what they show and
    // the result is written back, so each tick goes on from the last one or from what the user
    // typed since.
    const QDateTime utc = m_Manual->isChecked() ? xGnssSimClock::manualUtc(typedFields())
                                                : xGnssSimClock::automaticUtc(now, m_Timezone->value());
    writeFields(xGnssSimClock::fieldsOf(utc));
    // Between the two on purpose: the generators read the time from the boxes written above, and
    // the batch below is taken from the preview rebuilt here.
    handleChange();
    // A feed whose link ended feeds nothing to whatever link is open now.
    if ((m_GnssOn->isChecked() || m_TxMsg04->isChecked()) && !m_FeedLink.isOpen())
        feedLinkEnded();
    // If the link was found closed, both switches are off by now, so neither this call nor the
    // message 4 branch below sends.
    sendGnssData();
    // Refreshed each second even with Tx Msg04 off, and before the branch below, which sends the
    // text of this very line.
    m_Msg04->setText(getAisMsg04_Vdo().trimmed());
    // Handed over at once, so it leaves ahead of the batch's first line.
    if (m_TxMsg04->isChecked() && xGnssSimClock::isMsg04Second(utc.time().second()) && !m_Position->hasError()) {
        // Of the entries on the page, only an error in the position or the MMSI keeps message 4
        // back here; a refused COG stops the batch but not this message. The reason replaces any
        // note on show, unlike in updateMsg04Note, and is remembered in m_Msg04Held so that it can
        // be taken away later.
        if (const QString why = msg04Refusal(); !why.isEmpty())
            m_PaceNote->setText(m_Msg04Held = why);
        else
            sendCommand(m_Msg04->text(), xSendData_NMEA0183);
    }
}

// Called once for each new second. countDown stands first in the condition below, so && cannot
// skip it while a field is in error, and the rhythm of the periods is kept.
void qwGnssSimulator::sendGnssData()
{
    if (!m_GnssOn->isChecked())
        return;
    // A negative count means that no batch has gone yet and there is nothing to measure from; the
    // first batch handed over sets it to 0.
    if (m_SecondsSinceBatch >= 0)
        ++m_SecondsSinceBatch;
    // A field in its error state holds the batch back; the countdown goes on.
    if (xGnssSimClock::countDown(m_Countdown, m_Period->value()) && !hasFieldError()) {
        if (isSendingCommands()) {
            // The page base would drop it: the user learns that it was.
            m_Skipped = true;
            if (m_PaceNote->text().isEmpty())
                m_PaceNote->setText(xqLanguist::tr("Skipped: the sentences of the last period are still going out"));
        } else if (sendCommands(m_Preview->document(), xSendData_NMEA0183, LineIntervalMs)) {
            // After a skipped period the note gives the real pace instead. With a period of 1, if
            // two seconds in a row find the lines still going out and the third sends, it says
            // that they take longer than 1 s and go out every 3 s. Without a skip, an older note
            // is cleared away here; no field's reason can be lost, since hasFieldError was false.
            if (!m_Skipped)
                m_PaceNote->setText(m_Msg04Held); // what still holds message 4, or nothing
            else if (m_SecondsSinceBatch > 0)
                m_PaceNote->setText(
                    xqLanguist::tr("The sentences of one period take longer than %1 s: they go out every %2 s")
                        .arg(m_Period->value())
                        .arg(m_SecondsSinceBatch));
            // Reset only when the batch was accepted. If sendCommands returns false, the skip and
            // the seconds stay, and the next batch that goes reports the whole gap.
            m_Skipped = false;
            m_SecondsSinceBatch = 0;
        }
    }
    m_CountdownLabel->setText(xGnssSimClock::countdownText(m_Countdown));
}

bool qwGnssSimulator::sendsOnItsOwn() const
{
    // Looks at the switches alone: a feed that is on counts even while the tick timer is stopped.
    return m_GnssOn->isChecked() || m_TxMsg04->isChecked();
}

void qwGnssSimulator::stopFeeding()
{
    m_GnssOn->setChecked(false);
    // setChecked does not emit clicked, so the handler that changes the caption does not run and
    // the text is put back by hand.
    m_GnssOn->setText(QStringLiteral("GNSS On"));
    m_TxMsg04->setChecked(false);
    cancelCommands(); // the rest of a batch under way stays unsent
}

const xqMsgTable<qwGnssSimulator>& qwGnssSimulator::msgTable()
{
    using P = qwGnssSimulator;
    // Built once and shared by all pages of this class, so the handlers capture nothing and get
    // their page as an argument. Both messages lead to linkEnded, each with its own number, which
    // endedBy needs to judge whose link ended.
    static const xqMsgTable<P> table{
        {xMsg::Session_LinkEnded,
         [](P& page, const QVariant& var) { page.linkEnded(xMsg::Session_LinkEnded, var); }},
        {xMsg::Session_Disconnected,
         [](P& page, const QVariant& var) { page.linkEnded(xMsg::Session_Disconnected, var); }},
    };
    return table;
}

void qwGnssSimulator::handleMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}

QString qwGnssSimulator::linkEndedNote()
{
    // feedSwitchedOn recognises this note on the label by comparing the text, so it is composed in
    // this one place.
    return xqLanguist::tr("Stopped: the link ended. GNSS On and Tx Msg04 feed the device on the link only when "
                          "switched on again.");
}

void qwGnssSimulator::feedSwitchedOn(xqPushButton* feed)
{
    // A feed running keeps the link it was switched on for; with no link
    // open, a feed does not go on.
    const bool other = (feed == m_GnssOn ? m_TxMsg04 : m_GnssOn)->isChecked();
    // With the other feed running, its link has to be open still, and no new tie is made;
    // otherwise this feed is the first, and tie() has to find a link.
    if (!(other ? m_FeedLink.isOpen() : m_FeedLink.tie())) {
        feed->setChecked(false);
        // Taken from the switch and not written as a fixed text: when Tx Msg04 is the feed
        // refused, a GNSS feed that is on keeps its "GNSS Off".
        m_GnssOn->setText(m_GnssOn->isChecked() ? QStringLiteral("GNSS Off") : QStringLiteral("GNSS On"));
        m_PaceNote->setText(xqSenderLink::notConnectedText());
        return;
    }
    if (m_PaceNote->text() == linkEndedNote() || m_PaceNote->text() == xqSenderLink::notConnectedText()) {
        // A feed that runs makes the old link note untrue. Message 4's reason goes in first, and
        // updateHeldNote then puts a field's reason over it if there is one.
        m_PaceNote->setText(m_Msg04Held);
        updateHeldNote();
    }
}

void qwGnssSimulator::linkEnded(int msg, const QVariant& var)
{
    // Each stage of the road passes the end on, and the router announces it;
    // the first switches the feeds off. An older link's end, late on the
    // road, leaves a feed switched on since alone.
    if ((!m_GnssOn->isChecked() && !m_TxMsg04->isChecked()) || !m_FeedLink.endedBy(msg, var))
        return;
    feedLinkEnded();
}

void qwGnssSimulator::feedLinkEnded()
{
    m_FeedLink.untie();
    stopFeeding();
    // Replaces whatever the label shows. It stays after the feeds are off, until a feed is
    // switched on with success or another reason is written over it.
    m_PaceNote->setText(linkEndedNote());
}

void qwGnssSimulator::stopForTheEnd()
{
    // With both feeds off there was nothing to stop, so the note is left as it is.
    if (m_GnssOn->isChecked() || m_TxMsg04->isChecked())
        feedLinkEnded();
}

// Uses stopFeeding and not feedLinkEnded, as the link itself may well be open: no note about its
// end appears. The old tie does no harm, because the next feed switched on makes a new one.
void qwGnssSimulator::closeEvent(QCloseEvent* event)
{
    // Closed with the engineering panel: a position the device is fed must be
    // in sight, so the feed ends here and is switched on again by hand.
    stopFeeding();
    xqWidget::closeEvent(event);
}

void qwGnssSimulator::handle_EnableTimer()
{
    // Both feeds hang on this timer: while it is stopped their switches may be on, but no tick
    // composes or sends anything, and the countdown stands still.
    if (m_EnableTimer->isChecked())
        m_TickTimer.start();
    else
        m_TickTimer.stop();
}

// --- position and region test --------------------------------------------------

void qwGnssSimulator::setDefaultPos()
{
    setPosition(DefaultLatitude, DefaultLongitude);
}

void qwGnssSimulator::setPosition(int latitude, int longitude)
{
    m_Position->setLatitude(latitude);
    m_Position->setLongitude(longitude);
}

xRegionTest::Region qwGnssSimulator::regionOf(const qwRegionSetting* editor)
{
    // Only the corners matter to testPosition's callers here, so both channels are filled with 0.
    // The order is north-east before south-west, latitude before longitude, as the struct is
    // filled by position.
    return {editor->latitude_NE(), editor->longitude_NE(), editor->latitude_SW(), editor->longitude_SW(), 0, 0};
}

void qwGnssSimulator::handle_UpdateMinutePerNm()
{
    // Only Region 1's latitudes are used, though the factor then serves the test points of both
    // regions. Without a result the field keeps its text, the user's own included.
    if (const auto factor = xRegionTest::minutePerNm(m_Region1->latitude_NE(), m_Region1->latitude_SW()))
        m_MinutePerNm->setText(*factor);
}

void qwGnssSimulator::handle_RegionLocationChange()
{
    if (!minutePerNmError().isEmpty())
        return; // the field shows its error, the note why
    // The number stored with the item in init picks the point. Where the regions yield none for
    // it, the position stays as it was.
    const auto point = xRegionTest::testPosition(m_RegionPosition->currentData().toInt(), regionOf(m_Region1),
                                                 regionOf(m_Region2), m_MinutePerNm->text());
    if (point)
        setPosition(point->latitude, point->longitude);
}

void qwGnssSimulator::updatePreviousData()
{
    widgetGroup()->updatePreviousData();
}

bool qwGnssSimulator::isChanged() const
{
    return widgetGroup()->isChanged();
}
