/*
 * Shows the settings of one product type as tabs of widgets and turns the user's changes into
 * device sentences. showModel() fills the widgets from the shared model and keeps a copy in
 * m_Shown; storeWidgets() writes back what the user changed and takes the rest from that copy.
 * genCommands() composes the unit's settings from the model and not from the widgets, so an edit
 * must be stored before it can be sent. valueRefusal() and unreadSettings() tell the base page
 * what stands in the way of programming. The schedule, TAG-block and key editors keep change marks
 * of their own.
 */
#include "qwDeviceSetting_T57X.h"

#include "pages/aton/qwAtoN_ChainingSetting.h"
#include "pages/aton/qwMsgSchedule.h"
#include "pages/aton/xAtoNScheduleTable.h"
#include "pages/settings/qwEncryptionKey.h"
#include "pages/settings/qwPZRN_Element.h"
#include "pages/settings/qwTagBlock.h"
#include "pages/settings/xGnssSelection.h"
#include "widgets/base/xSettingsList.h"

#include "core/qZarnData.h"
#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "core/xqConfigIni.h"
#include "core/xqLanguist.h"
#include "core/ui/xqMessageBox.h"
#include "device/xAtoNStationData.h"
#include "device/xData_AtoN.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"
#include "device/xZarnDevice_T573.h"
#include "nmea/xData_TagBlock.h"
#include "nmea/xNmea0183_ex.h"
#include "widgets/base/qwLabelSwitchButton.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/base/xqWidgetGroup.h"
#include "widgets/views/xqFrame.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqMyTabBar.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "widgets/views/xqScrollArea.h"
#include "widgets/views/xqSplitter.h"
#include "widgets/views/xqTabWidget.h"

#include <QButtonGroup>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace {

using L = xSettingsList::Kind;
using xSettingsList::showHeld;
using xSettingsList::showsHeld;
using S = xZarnDevice_T573::Settings;

// This pair is the key of the stored off-position alarm message. storeAlarmRecord() reads,
// replaces and restores the record under it, so all three calls must use the same two numbers or a
// restore would hit another record.
constexpr int kAlarmMsgId = 12;
constexpr int kAlarmIndex = 2;

// Collects what the base page has to know about this product; the constructor hands it over before
// anything else exists. productType is used again in msgTable(), where it keeps another product's
// replies from refreshing this page.
qwSettingsPage::Pattern t57xPattern()
{
    qwSettingsPage::Pattern p;
    p.productType = xZarnDeviceInfo::Product_T57X;
    p.updateMsg = xMsg::Update_CorVaneT573;
    p.programFlags = qwDeviceSetting_T57X::ProgramFlags;
    p.programPaceMs = qwDeviceSetting_T57X::ProgramPaceMs;
    p.storeUnchangedOnProgram = true;
    p.keepPaneCursor = true;
    p.addressesUnit = true; // CPC, CPS, SPO and CEK name the unit
    return p;
}

void append(std::vector<std::string>& out, const std::vector<std::string>& more)
{
    out.insert(out.end(), more.begin(), more.end());
}

// Changes the tick without running the handlers of setupConnection(): neither the rules between
// the boxes nor the edit handler see it. The blocker ends with the function, so the next click of
// the user is reported as usual.
void setCheckedQuiet(xqCheckBox* box, bool checked)
{
    const QSignalBlocker blocker(box);
    box->setChecked(checked);
}

// A page inside its own resizable scroll area: content, then a stretch.
xqWidget* scrolledPage(QWidget* content)
{
    auto* page = new xqWidget;
    page->setTheProperty(12);
    auto* inner = new QWidget;
    auto* box = new QVBoxLayout(inner);
    box->addWidget(content);
    box->addStretch(1);
    auto* scroll = new xqScrollArea;
    scroll->setWidgetResizable(true);
    // The scroll area takes ownership of inner here. The layout is already installed on it at this
    // point, which Qt asks for, since a widget laid out after setWidget() may stay invisible.
    scroll->setWidget(inner);
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    return page;
}

// Refills a translated list with its items, keeping the selected entry
// (the first when none was selected).
void refill(xqComboBox* box, const std::vector<std::pair<const char*, int>>& items)
{
    // With signals on, clear() and the first addItem_Int() would each report a new current text,
    // and the edit handler would store a half-filled list as the user's choice.
    const QSignalBlocker blocker(box);
    // Read before clear(), which drops the selection. The code survives a change of language while
    // the text does not: with code 2 chosen, the list is refilled and code 2 is selected again
    // under its new text.
    const std::optional<int> chosen = xSettingsList::code(box, L::ByData);
    box->clear();
    for (const auto& [text, code] : items)
        box->addItem_Int(xqLanguist::tr(text), code);
    if (chosen)
        xSettingsList::showCode(box, *chosen, L::ByData);
    else
        box->setCurrentIndex(0);
}

// The English texts double as translation keys: init() adds them as they are and refill()
// translates them. Code 1 is the one updateDisp() tests for when it decides whether Modbus may
// have the port.
const std::vector<std::pair<const char*, int>> kLanternItems = {
    {QT_TRANSLATE_NOOP("xqLanguist", "None"), 0},
    {QT_TRANSLATE_NOOP("xqLanguist", "NMEA 0183 Port 1"), 1},
    {QT_TRANSLATE_NOOP("xqLanguist", "NMEA 0183 Port 2"), 2},
};
// Position and code run in opposite directions here: the first entry carries code 1, the second
// code 0. The role must therefore be read and shown by its item data; an index would swap the two
// roles.
const std::vector<std::pair<const char*, int>> kRoleItems = {
    {QT_TRANSLATE_NOOP("xqLanguist", "Master"), 1},
    {QT_TRANSLATE_NOOP("xqLanguist", "Slave"), 0},
};

} // namespace

// One state for the whole process, created at the first call and shared by every instance of the
// page. It outlives the widgets, so a flag set through one instance is seen by the next.
xSettingsPoll& qwDeviceSetting_T57X::poll()
{
    static xSettingsPoll state;
    return state;
}

// The order matters. init() creates the widgets, setupDisp() and updateText() use them, and
// setupConnection() comes after both so that building and labelling run no edit handler. Only then
// does refreshFromModel() bring in the model's values, with the rules between the widgets already
// connected.
qwDeviceSetting_T57X::qwDeviceSetting_T57X(QWidget* parent) : qwSettingsPage(t57xPattern(), parent)
{
    serveThrough(msgTable());
    setObjectName(QStringLiteral("qwDeviceSetting_T57X"));
    qDebug() << objectName();
    setTheProperty(12);
    {
        // Both objects are gone at the closing brace; they are made only for what their
        // construction leaves behind. This has to come before init(), which reads settings() to
        // build the XDR rows.
        xZarnDevice_T573 model; // the model's defaults and XDR titles
        xData_AtoN aton;
        (void)model;
        (void)aton;
    }
    poll().skipOnce = true;
    // The AtoN page coalesces the same AID replies at 100/1000 ms; offset from it so
    // the two refreshes of one burst run in different turns of the event loop.
    m_AidRefresh = new xqBurstCoalescer(150, 1150, [this] { refreshFromModel(); }, this);
    init();
    setupDisp();
    updateText();
    setupConnection();
    m_Tab->setCurrentIndex(0);
    refreshFromModel();
    handleDataChanged();
    // The group is hidden and not left out, so showModel() and storeWidgets() can use its switch
    // and address box without testing for null. The XDR group is handled the other way: it is not
    // created at all.
    if (!xZarnAppConfig::isZarnDataLogger())
        m_ModbusGroup->hide();
}

// --- construction ------------------------------------------------------------

void qwDeviceSetting_T57X::init()
{
    // Every fixed widget is created in this method, because the later steps use the pointers
    // without a test. Values set here reach no handler, as nothing is connected yet.
    m_Tab = new xqTabWidget(this);
    m_Pane = new xqPlainTextEdit(this);
    m_BtnLowPower = new xqPushButton(this);
    m_BtnSend = new xqPushButton(this);
    m_BtnRefresh = new xqPushButton(this);

    m_NmeaGroup = new xqGroupBox(this);
    m_NmeaGroup->setTitle(QStringLiteral("NMEA 0183"));
    m_LblEnable = new xqLabel(this);
    m_LblBaud1 = new xqLabel(this);
    m_LblBaud2 = new xqLabel(this);
    m_LblLantern = new xqLabel(this);
    m_EnableNmea = new xqCheckBox(this);
    m_Baud1 = new xqComboBox(this);
    m_Baud2 = new xqComboBox(this);
    setupBaudrate(m_Baud1);
    setupBaudrate(m_Baud2);
    m_LanternPort = new xqComboBox(this);
    for (const auto& [text, code] : kLanternItems)
        m_LanternPort->addItem_Int(QString::fromLatin1(text), code);
    m_ModbusGroup = new xqGroupBox(this);
    m_ModbusGroup->setTitle(QStringLiteral("Modbus"));
    m_ModbusSwitch = new qwLabelSwitchButton(this);
    m_ModbusSwitch->setText(QStringLiteral("RTU slave mode enabled"));
    m_ModbusSwitch->setUserData(1, 0);
    m_LblModbusAddress = new xqLabel(QStringLiteral("Address"), this);
    m_ModbusAddress = new xqSpinBox(this);
    m_ModbusAddress->setRange(ModbusAddressMin, ModbusAddressMax);
    m_TagBlock = new qwTagBlock(this);
    addChildWidget(m_TagBlock);

    m_GnssGroup = new xqGroupBox(this);
    m_LblInterval = new xqLabel(this);
    m_LblSystem = new xqLabel(this);
    m_LblDynamic = new xqLabel(this);
    m_GnssInterval = new xqComboBox(this);
    // This entry must stay first: updateText() translates it by index 0 and setLowPowerSetting()
    // selects it by index 0. The loop below keeps index and code equal, so the entry "5" has index
    // 5 and code 5.
    m_GnssInterval->addItem_Int(QStringLiteral("Disable Output"), 0);
    for (int i = 1; i <= 10; ++i)
        m_GnssInterval->addItem_Int(QString::number(i), i);
    // The loop variable is a reference to the pointer, so that the new box lands in the array; a
    // plain copy would leave the slots unset. The position of a box in m_Gnss is also its bit in
    // m_GnssSystemSelect.
    for (xqCheckBox*& box : m_Gnss)
        box = new xqCheckBox(this);
    // Left empty here on purpose: its entries are translated texts, and updateText() fills them in
    // before the first refresh.
    m_DynamicModel = new xqComboBox(this);

    m_Schedule = new qwMsgSchedule(this);
    addChildWidget(m_Schedule);
    m_Schedule->setTitle(QStringLiteral("Schedule"));
    for (int key : xAtoNScheduleTable::T57XKeys)
        m_Schedule->addSchedule(key);
    m_Schedule->updatePreviousData();

    m_EncryptionGroup = new xqGroupBox(this);
    m_Key = new qwEncryptionKey(this, QString());
    m_Key->setFormatter(QStringLiteral("CEK"));
    addChildWidget(m_Key);
    m_Chaining = new qwAtoN_ChainingSetting(this);
    addChildWidget(m_Chaining);

    // Rows exist only in this configuration. Elsewhere m_XdrRows stays empty, so the loops over it
    // in showModel(), valueRefusal() and setupConnection() do nothing, and the layout and the
    // texts test m_XdrGroup first.
    if (xZarnAppConfig::isZarnDataLogger()) {
        m_XdrGroup = new xqGroupBox(this);
        const S model = xZarnDevice_T573::settings();
        for (int i = 0; i < xZarnDevice_T573::XdrSlotCount; ++i) {
            auto* row = new qwPZRN_Element(model.m_XdrMapping[size_t(i)], this);
            row->setDataType(qwPZRN_Element::PzrnData_XDR);
            // The row gets access to its slot through two functions and holds no pointer into the
            // model. Both capture i by value, as they run long after the loop has ended. Because a
            // row writes its own slot this way, storeWidgets() has no line for the XDR mapping.
            row->setPZRNDataRef(qwPZRN_Element::Binding{
                [i] { return xZarnDevice_T573::read([i](const S& s) { return s.m_XdrMapping[size_t(i)]; }); },
                [i](const std::function<void(xPZRNPar&)>& fn) {
                    xZarnDevice_T573::editSettings([&](S& s) { fn(s.m_XdrMapping[size_t(i)]); });
                }});
            m_XdrRows.push_back(row);
        }
    }

    m_LowPowerGroup = new xqGroupBox(this);
    for (xqCheckBox*& box : m_Wakeup)
        box = new xqCheckBox(this);
    m_OffPosGroup = new xqGroupBox(this);
    m_LblAlarmText = new xqLabel(this);
    m_LblDestMmsi = new xqLabel(this);
    m_AlarmText = new xqLineEdit(this);
    // Armoured into an MEB: the characters that frame a sentence go too.
    m_AlarmText->setInputMaskType(xqLineEdit::InputMask_Ais_6bit_Armored, AlarmTextLength);
    m_DestMmsi = new xqLineEdit(this);
    m_DestMmsi->setAlignment(Qt::AlignRight);
    m_DestMmsi->setInputMask_MMSI();
    m_RedundantGroup = new xqGroupBox(this);
    m_RedundantEnable = new xqCheckBox(this);
    m_RedundantRole = new xqComboBox(this);
    for (const auto& [text, code] : kRoleItems)
        m_RedundantRole->addItem_Int(QString::fromLatin1(text), code);
    m_VdlGroup = new xqGroupBox(this);
    m_VdlGroup->setTitle(QStringLiteral("VDL Signal Information"));
    m_VsiVdm = new qwLabelSwitchButton(this);
    m_VsiVdm->setText(QStringLiteral("VSI with each VDM"));
    m_VsiVdo = new qwLabelSwitchButton(this);
    m_VsiVdo->setText(QStringLiteral("VSI with each VDO"));
    m_RepeaterGroup = new xqGroupBox(this);
    // The title's own tick is the on/off switch of the whole function; Qt disables the boxes
    // inside while it is off. A group box made checkable starts out checked, hence the explicit
    // setChecked(false). Its changes are followed by comparing with m_RepeaterPrevious.
    m_RepeaterGroup->setCheckable(true);
    m_RepeaterGroup->setChecked(false);
    for (xqCheckBox*& box : m_Repeat)
        box = new xqCheckBox(this);
    m_OtherGroup = new xqGroupBox(this);
    m_OtherGroup->setTitle(QStringLiteral("Other"));
    for (qwLabelSwitchButton*& sw : m_Options) {
        sw = new qwLabelSwitchButton(this);
        // The two values are the ones the model uses for on and off. showModel() selects the state
        // by 1 or 0 and storeWidgets() reads the same numbers back through getCurrentUserData(),
        // so they must match on both sides.
        sw->setUserData(1, 0);
    }
    m_LblReset = new xqLabel(this);
    m_BtnResetAdvanced = new xqPushButton(this);
    m_BtnResetStations = new xqPushButton(this);
    m_GsensorGroup = new xqGroupBox(this);
    m_GsensorSwitch = new qwLabelSwitchButton(this);
    m_LblThreshold = new xqLabel(this);
    m_LblCooldown = new xqLabel(this);
    m_LblSrmText = new xqLabel(this);
    m_LblMg = new xqLabel(this);
    m_Threshold = new xqSpinBox(this);
    // The box holds only the size of the threshold. Whether detection is on sits in the sign of
    // the stored value and is shown by m_GsensorSwitch, so a negative number is never offered
    // here.
    m_Threshold->setRange(0, ThresholdMax);
    m_Threshold->setSingleStep(1);
    m_Threshold->setValue(0);
    m_Cooldown = new xqSpinBox(this);
    m_Cooldown->setRange(CooldownMin, CooldownMax);
    m_Cooldown->setSingleStep(1);
    m_Cooldown->setValue(10);
    m_SrmText = new xqLineEdit(this);
    m_SrmText->setAlignment(Qt::AlignLeft);
    m_SrmText->setInputMaskType(xqLineEdit::InputMask_Ais_6bit_ASCII, SrmTextLength);
    // A refused field is named by its caption above Program.
    m_AlarmText->setNameLabel(m_LblAlarmText);
    m_DestMmsi->setNameLabel(m_LblDestMmsi);
    m_SrmText->setNameLabel(m_LblSrmText);

    m_SourceGroup = new xqGroupBox(this);
    m_SourceGroup->setTitle(QStringLiteral("AtoN Status Bits Source"));
    m_SourceGroup->setAlignment(Qt::AlignLeft);
    m_SrcAce = new xqCheckBox(this);
    m_SrcAce->setText(QStringLiteral("ACE Sentece"));
    m_SrcExternal = new xqCheckBox(this);
    m_SrcExternal->setText(QStringLiteral("External pin input"));
    m_SourceButtons = new QButtonGroup(this);
    // Exclusive means that ticking one box unticks the other and that the user cannot clear both.
    // showModel() relies on this: it ticks the right box and leaves the other to the group.
    m_SourceButtons->setExclusive(true);
    m_SourceButtons->addButton(m_SrcAce);
    m_SourceButtons->addButton(m_SrcExternal);
    // An exclusive group starts with nothing ticked. This gives it a valid state from the
    // beginning, and it agrees with showModel(), which shows every source other than 1 as this
    // box.
    m_SrcAce->setChecked(true);
    m_StatusConfigGroup = new xqGroupBox(this);
    m_StatusConfigGroup->setTitle(QStringLiteral("AtoN Status Bits Configuration"));
    // The order is fixed by the index: showModel() and storeWidgets() tie 0 to m_Light_Fitted, 1
    // to m_RACON_Fitted and 2 to m_RACON_Monitored. Changing the order of the names alone would
    // label the boxes wrongly.
    const std::array<const char*, 3> fitted = {"Light Fitted", "RACON Fitted", "RACON Monitored"};
    for (size_t i = 0; i < m_Fitted.size(); ++i) {
        m_Fitted[i] = new xqCheckBox(this);
        m_Fitted[i]->setText(QString::fromLatin1(fitted[i]));
    }
    m_LogicGroup = new xqGroupBox(this);
    for (size_t i = 0; i < m_Logic.size(); ++i) {
        m_LblLogic[i] = new xqLabel(this);
        m_Logic[i] = new xqComboBox(this);
        m_Logic[i]->addItem_Int(QStringLiteral("Active Low"), 0);
        m_Logic[i]->addItem_Int(QStringLiteral("Active High"), 1);
    }
}

// Fills one rate list; both ports use it. Index and code part ways at the gap: 38400 is the third
// entry, index 2, but carries code 3. Callers must go by item data. Padding to six places puts two
// blanks before 4800 and none before 115200.
void qwDeviceSetting_T57X::setupBaudrate(xqComboBox* box)
{
    // Item data are the device's codes; code 2 is not offered.
    static const std::array<std::pair<int, int>, 5> rates = {{{4800, 0}, {9600, 1}, {38400, 3}, {57600, 4},
                                                               {115200, 5}}};
    for (const auto& [rate, code] : rates)
        box->addItem_Int(QString::number(rate).rightJustified(6, QLatin1Char(' ')), code);
}

void qwDeviceSetting_T57X::setupDisp()
{
    // The tab bar is kept separate from the pages because the layout below places it by hand: bar,
    // dividing line, then the splitter with the pages and the text pane.
    m_Tab->setTabPosition(QTabWidget::West);
    m_Tab->setTabBarSeparate(true);
    m_Tab->tabBar()->setFolding(false);
    if (QWidget* folding = m_Tab->tabBar()->foldingButton())
        folding->hide();

    const QIcon setting(QStringLiteral(":/setting.png"));
    // Each setupDisp function arranges widgets that init() has already made and returns the page's
    // content, which goes into a scroll area of its own. The array positions follow the tab order,
    // and position 0 is the tab the constructor opens.
    m_Pages[0] = scrolledPage(setupDisp_MsgSchedulePage());
    m_Pages[1] = scrolledPage(setupDisp_OtherPage());
    m_Pages[2] = scrolledPage(setupDisp_GnssPage());
    m_Pages[3] = scrolledPage(setupDisp_Nmea0813Page());
    m_Pages[4] = scrolledPage(setupDisp_StatusInputsPage());
    m_Pages[5] = scrolledPage(setupDisp_Chaining());
    // Titled in English; the tab bar translates them (Update_Language too).
    m_Tab->addTab(m_Pages[0], QIcon(QStringLiteral(":/schedule.png")),
                  QStringLiteral(QT_TRANSLATE_NOOP("xqLanguist", "Schedule")));
    m_Tab->addTab(m_Pages[1], setting, QStringLiteral(QT_TRANSLATE_NOOP("xqLanguist", "Other")));
    m_Tab->addTab(m_Pages[2], QIcon(QStringLiteral(":/satellite.png")),
                  QStringLiteral(QT_TRANSLATE_NOOP("xqLanguist", "GNSS")));
    m_Tab->addTab(m_Pages[3], setting, QStringLiteral(QT_TRANSLATE_NOOP("xqLanguist", "NMEA 0183")));
    m_Tab->addTab(m_Pages[4], setting, QStringLiteral(QT_TRANSLATE_NOOP("xqLanguist", "Status Inputs")));
    m_Tab->addTab(m_Pages[5], setting,
                  QStringLiteral(QT_TRANSLATE_NOOP("xqLanguist", "Chaining Setting")));
    // The tab is added last, so the positions of the six others are the same with and without it.
    // Its index is taken from addTab() and not assumed.
    if (m_XdrGroup) {
        m_Pages[6] = scrolledPage(setupDisp_XdrMappingPage());
        m_XdrTabIndex = m_Tab->addTab(m_Pages[6], setting,
                                      QStringLiteral(QT_TRANSLATE_NOOP("xqLanguist", "XDR Setting")));
    }

    m_Splitter = paneSplitter(m_Tab, m_Pane);
    m_Splitter->setTheVisible(false); // no handle line

    auto* line = new xqFrame(this, 0);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* top = new QHBoxLayout;
    top->setSpacing(0);
    top->addWidget(m_Tab->tabBar());
    top->addWidget(line);
    // Only the splitter has a stretch factor, so it takes all spare width while the tab bar and
    // the line keep their own.
    top->addWidget(m_Splitter, 1);

    m_BtnLowPower->setIcon(QIcon(QStringLiteral(":/lowBattery.png")));
    m_BtnSend->setIcon(QIcon(QStringLiteral(":/arrow_enter.png")));
    m_BtnRefresh->setIcon(QIcon(QStringLiteral(":/refresh.png")));
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    buttons->addWidget(m_BtnLowPower);
    buttons->addWidget(m_BtnSend);
    buttons->addWidget(m_BtnRefresh);
    buttons->addStretch(1);

    auto* plain = new QWidget;
    auto* rows = new QVBoxLayout(plain);
    rows->setContentsMargins(0, 0, 4, 0);
    rows->addLayout(top, 1);
    rows->addLayout(buttons);
    // Bar, pages and buttons together sit in a further scroll area. In a small window the whole
    // page can be scrolled, so the buttons below the pages stay within reach.
    auto* scroll = new xqScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setWidget(plain);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(scroll);
}

QWidget* qwDeviceSetting_T57X::setupDisp_Nmea0813Page()
{
    setupDisp_Nmea0813Grp();
    setupDisp_ModbusGrp();
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    grid->addWidget(m_NmeaGroup, 0, 0);
    grid->addWidget(m_TagBlock, 0, 1);
    // The Modbus group is alone in its row. When the constructor hides it, the row collapses and
    // the groups above are not affected.
    grid->addWidget(m_ModbusGroup, 1, 0);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    return content;
}

void qwDeviceSetting_T57X::setupDisp_Nmea0813Grp()
{
    auto* grid = new QGridLayout(m_NmeaGroup);
    const std::array<std::pair<xqLabel*, QWidget*>, 4> rows = {
        {{m_LblEnable, m_EnableNmea}, {m_LblBaud1, m_Baud1}, {m_LblBaud2, m_Baud2}, {m_LblLantern, m_LanternPort}}};
    for (int r = 0; r < int(rows.size()); ++r) {
        grid->addWidget(rows[size_t(r)].first, r, 0);
        grid->addWidget(rows[size_t(r)].second, r, 1);
    }
    // The stretch goes to the row after the last one, here row 4 after rows 0 to 3, so spare
    // height gathers at the bottom and does not pull the fields apart.
    grid->setRowStretch(int(rows.size()), 1);
}

void qwDeviceSetting_T57X::setupDisp_ModbusGrp()
{
    auto* box = new QVBoxLayout(m_ModbusGroup);
    box->addWidget(m_ModbusSwitch);
    auto* row = new QHBoxLayout;
    row->addWidget(m_LblModbusAddress);
    row->addWidget(m_ModbusAddress);
    box->addLayout(row);
    box->addStretch(1);
}

QWidget* qwDeviceSetting_T57X::setupDisp_GnssPage()
{
    auto* grid = new QGridLayout(m_GnssGroup);
    grid->addWidget(m_LblInterval, 0, 0);
    grid->addWidget(m_GnssInterval, 0, 1);
    grid->addWidget(m_LblSystem, 1, 0);
    // The order on screen differs from the bit order, so the boxes are fetched by their bit name
    // and only the column comes from the loop. Column 0 holds the caption, hence the + 1.
    const std::array<int, 4> order = {Gnss_GPS, Gnss_Galileo, Gnss_GLONASS, Gnss_BeiDou};
    for (size_t c = 0; c < order.size(); ++c)
        grid->addWidget(m_Gnss[size_t(order[c])], 1, int(c) + 1);
    grid->addWidget(m_LblDynamic, 2, 0);
    grid->addWidget(m_DynamicModel, 2, 1, 1, 3);
    return m_GnssGroup;
}

QWidget* qwDeviceSetting_T57X::setupDisp_MsgSchedulePage()
{
    // The schedule editor brings its own layout and serves as the page's content directly; the
    // other pages gather their groups first.
    return m_Schedule;
}

QWidget* qwDeviceSetting_T57X::setupDisp_OtherPage()
{
    setupDisp_LowPowerGrp();
    setupDisp_OffPosSRMGrp();
    setupDisp_RedundantGrp();
    setupDisp_VdlSignalGrp();
    setupDisp_RepeaterGrp();
    setupDisp_OtherGroup();
    setupDisp_GsensorGrp();
    auto* content = new QWidget;
    auto* columns = new QHBoxLayout(content);
    auto* left = new QVBoxLayout;
    // The casts give the braced list a single element type. Without them the loop could not deduce
    // one from different pointer types.
    for (QWidget* w : {static_cast<QWidget*>(m_LowPowerGroup), static_cast<QWidget*>(m_OffPosGroup),
                       static_cast<QWidget*>(m_RedundantGroup), static_cast<QWidget*>(m_VdlGroup)})
        left->addWidget(w);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(m_RepeaterGroup), static_cast<QWidget*>(m_OtherGroup),
                       static_cast<QWidget*>(m_GsensorGroup)})
        right->addWidget(w);
    right->addStretch(1);
    columns->addLayout(left);
    columns->addLayout(right);
    return content;
}

void qwDeviceSetting_T57X::setupDisp_LowPowerGrp()
{
    auto* box = new QVBoxLayout(m_LowPowerGroup);
    for (xqCheckBox* check : m_Wakeup)
        box->addWidget(check);
    box->addStretch(1);
}

void qwDeviceSetting_T57X::setupDisp_OffPosSRMGrp()
{
    auto* grid = new QGridLayout(m_OffPosGroup);
    grid->addWidget(m_LblAlarmText, 0, 0);
    grid->addWidget(m_AlarmText, 0, 1);
    grid->addWidget(m_LblDestMmsi, 1, 0);
    grid->addWidget(m_DestMmsi, 1, 1);
}

void qwDeviceSetting_T57X::setupDisp_RedundantGrp()
{
    auto* box = new QVBoxLayout(m_RedundantGroup);
    box->addWidget(m_RedundantEnable);
    box->addWidget(m_RedundantRole);
    box->addStretch(1);
}

void qwDeviceSetting_T57X::setupDisp_VdlSignalGrp()
{
    auto* box = new QVBoxLayout(m_VdlGroup);
    box->addWidget(m_VsiVdm);
    box->addWidget(m_VsiVdo);
}

void qwDeviceSetting_T57X::setupDisp_RepeaterGrp()
{
    auto* box = new QVBoxLayout(m_RepeaterGroup);
    for (xqCheckBox* check : m_Repeat)
        box->addWidget(check);
    box->addStretch(1);
}

void qwDeviceSetting_T57X::setupDisp_OtherGroup()
{
    auto* grid = new QGridLayout(m_OtherGroup);
    for (int r = 0; r < int(m_Options.size()); ++r)
        grid->addWidget(m_Options[size_t(r)], r, 0, 1, 2);
    // Rows 3 and 4 are fixed numbers. They are free as long as the option switches fill rows 0 to
    // 2; a fourth switch would be placed on top of this label, so the numbers must move along with
    // the array.
    grid->addWidget(m_LblReset, 3, 0);
    grid->addWidget(m_BtnResetAdvanced, 3, 1);
    grid->addWidget(m_BtnResetStations, 4, 1);
}

void qwDeviceSetting_T57X::setupDisp_GsensorGrp()
{
    auto* grid = new QGridLayout(m_GsensorGroup);
    grid->addWidget(m_GsensorSwitch, 0, 0, 1, 3);
    grid->addWidget(m_LblThreshold, 1, 0);
    grid->addWidget(m_Threshold, 1, 1);
    grid->addWidget(m_LblMg, 1, 2);
    grid->addWidget(m_LblCooldown, 2, 0);
    grid->addWidget(m_Cooldown, 2, 1);
    grid->addWidget(m_LblSrmText, 3, 0);
    grid->addWidget(m_SrmText, 3, 1, 1, 2);
    grid->setRowStretch(4, 1);
}

QWidget* qwDeviceSetting_T57X::setupDisp_StatusInputsPage()
{
    auto* source = new QHBoxLayout(m_SourceGroup);
    source->addWidget(m_SrcAce, 1);
    source->addWidget(m_SrcExternal, 1);
    auto* config = new QVBoxLayout(m_StatusConfigGroup);
    for (xqCheckBox* check : m_Fitted)
        config->addWidget(check);
    setupDisp_DigitalInputGrp();
    auto* content = new QWidget;
    auto* box = new QVBoxLayout(content);
    box->addWidget(m_SourceGroup);
    box->addWidget(m_StatusConfigGroup);
    box->addWidget(m_LogicGroup);
    box->addStretch(1);
    return content;
}

void qwDeviceSetting_T57X::setupDisp_DigitalInputGrp()
{
    auto* grid = new QGridLayout(m_LogicGroup);
    for (int r = 0; r < int(m_Logic.size()); ++r) {
        grid->addWidget(m_LblLogic[size_t(r)], r, 0);
        grid->addWidget(m_Logic[size_t(r)], r, 2);
    }
    grid->setRowStretch(int(m_Logic.size()), 1);
}

QWidget* qwDeviceSetting_T57X::setupDisp_Chaining()
{
    auto* enc = new QVBoxLayout(m_EncryptionGroup);
    // The key editor is not placed as a widget; its label and its field are taken out and put into
    // the group. The editor object still has to live on, since it holds the change mark and
    // composes the CEK sentences.
    enc->addWidget(m_Key->m_Label);
    enc->addWidget(m_Key->m_Key);
    auto* content = new QWidget;
    auto* box = new QVBoxLayout(content);
    box->addWidget(m_EncryptionGroup);
    box->addWidget(m_Chaining);
    box->addStretch(1);
    return content;
}

QWidget* qwDeviceSetting_T57X::setupDisp_XdrMappingPage()
{
    auto* grid = new QGridLayout(m_XdrGroup);
    grid->addWidget(new xqLabel(QStringLiteral("Sensor"), m_XdrGroup), 0, 0);
    grid->addWidget(new xqLabel(QStringLiteral("Transducer unit"), m_XdrGroup), 0, 1);
    grid->addWidget(new xqLabel(QStringLiteral("Transducer ID pattern"), m_XdrGroup), 0, 2);
    // Row 0 holds the column headings, so the record with index i stands in grid row i + 1.
    for (int i = 0; i < int(m_XdrRows.size()); ++i) {
        qwPZRN_Element* row = m_XdrRows[size_t(i)];
        grid->addWidget(row->getTitle(), i + 1, 0);
        grid->addWidget(row->getValueWidget(), i + 1, 1);
        grid->addWidget(row->getTextWidget(), i + 1, 2);
        // A row brings more parts than this table has columns for. The two that are not placed are
        // hidden, as they would otherwise be drawn outside the layout.
        row->getSubIdWidget()->hide();
        row->getConfigWidget()->hide();
        row->updateDisp(); // an untitled record hides its row
    }
    auto* content = new QWidget;
    auto* box = new QHBoxLayout(content);
    box->addWidget(m_XdrGroup);
    box->addStretch(1);
    return content;
}

void qwDeviceSetting_T57X::setupConnection()
{
    setupPattern(m_Pane, m_BtnSend);
    connect(m_BtnLowPower, &QPushButton::clicked, this, &qwDeviceSetting_T57X::setLowPowerSetting);
    connect(m_BtnRefresh, &QPushButton::clicked, this, &qwDeviceSetting_T57X::handleButtonRefresh);
    // A schedule the device took is no edit of the user's any more: the
    // unit's next report of it shows, however late the rows see it.
    connect(this, &xqWidget::signal_SendCommandsEnded, this, [this](bool complete) {
        // Only a batch that went out completely clears the edit marks. After one that broke off,
        // the rows still count as the user's edits and a later report does not overwrite them
        // unnoticed.
        if (complete && m_ScheduleSent)
            m_Schedule->wentOut(*m_ScheduleSent);
        // Dropped in either case, so that the end of a later batch of other commands cannot report
        // this schedule as sent a second time.
        m_ScheduleSent.reset();
    });
    connect(m_BtnResetAdvanced, &QPushButton::clicked, this, [this] { sendReset(Reset_Advanced); });
    connect(m_BtnResetStations, &QPushButton::clicked, this, [this] { sendReset(Reset_Stations); });

    const auto edit = [this] { handleDataChanged(); };
    // Rules first: they act on the widgets, also during a refresh.
    for (xqCheckBox* box : m_Gnss)
        connect(box, &QCheckBox::stateChanged, this, &qwDeviceSetting_T57X::handleGnssDataChanged);
    // These two wake-up sources exclude each other. Only ticking runs the rule; unticking one
    // leaves the other alone, so both may be off. The box number is captured by value because the
    // handler outlives the loop.
    for (int box : {Wakeup_Usb, Wakeup_NmeaB})
        connect(m_Wakeup[size_t(box)], &QCheckBox::stateChanged, this, [this, box](int state) {
            if (state == Qt::Checked)
                excludeWakeup(box);
        });
    // The boxes are connected a second time. Qt runs handlers in the order of connection, so
    // handleGnssDataChanged() has already put the selection in order when the edit handler stores
    // it. Swapping the two loops would store the state before the rule.
    for (xqCheckBox* box : m_Gnss)
        connect(box, &QCheckBox::stateChanged, this, edit);
    // The outer list needs elements of one type. m_Wakeup is an array of five boxes, so five
    // single ones are packed into an array of the same size, and the sixth goes with the next
    // loop.
    for (const auto& list : {m_Wakeup, std::array<xqCheckBox*, 5>{m_EnableNmea, m_RedundantEnable, m_SrcAce,
                                                                   m_SrcExternal, m_Fitted[0]}})
        for (xqCheckBox* box : list)
            connect(box, &QCheckBox::stateChanged, this, edit);
    for (xqCheckBox* box : {m_Fitted[1], m_Fitted[2], m_Repeat[0], m_Repeat[1], m_Repeat[2], m_Repeat[3]})
        connect(box, &QCheckBox::stateChanged, this, edit);
    for (xqComboBox* box : {m_Baud1, m_Baud2, m_LanternPort, m_GnssInterval, m_DynamicModel, m_RedundantRole,
                            m_Logic[0], m_Logic[1], m_Logic[2]})
        connect(box, &QComboBox::currentTextChanged, this, edit);
    for (qwLabelSwitchButton* sw : {m_ModbusSwitch, m_VsiVdm, m_VsiVdo, m_Options[0], m_Options[1], m_Options[2],
                                    m_GsensorSwitch})
        connect(sw, &qwLabelSwitchButton::statusChanged, this, edit);
    // valueChanged has more than one overload in Qt 5, and the address of an overloaded signal is
    // ambiguous until the int version is named.
    for (xqSpinBox* spin : {m_ModbusAddress, m_Threshold, m_Cooldown})
        connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), this, edit);
    for (xqLineEdit* field : {m_AlarmText, m_DestMmsi, m_SrmText})
        connect(field, &QLineEdit::textChanged, this, edit);
    connect(m_RepeaterGroup, &QGroupBox::toggled, this, edit);
    // The chaining editor is not in this list, and genCommands() takes nothing from it: its
    // changes do not count as edits of this page.
    for (xqWidget* sub : {static_cast<xqWidget*>(m_Schedule), static_cast<xqWidget*>(m_TagBlock),
                          static_cast<xqWidget*>(m_Key)})
        connect(sub, &xqWidget::signal_DataChanged, this, edit);
    for (qwPZRN_Element* row : m_XdrRows)
        connect(row, &xqWidget::signal_DataChanged, this, edit);
}

// --- texts ---------------------------------------------------------------------

void qwDeviceSetting_T57X::updateText()
{
    // Sets every text that depends on the language, at construction and again whenever the
    // language changes. It must leave the settings untouched, which is why the lists are refilled
    // with signals blocked and the chosen code put back.
    m_Tab->updateText();
    m_BtnLowPower->setText(xqLanguist::tr("Low power"));
    m_BtnLowPower->setToolTip(xqLanguist::tr("Set low power setting"));
    m_BtnSend->setText(xqLanguist::text(xqLanguist::Lang_ProgramDevice));
    m_BtnSend->setToolTip(xqLanguist::text(xqLanguist::Lang_SendCurrentSetting));
    m_BtnRefresh->setText(xqLanguist::text(xqLanguist::Lang_ReadDeviceSettings));
    m_BtnRefresh->setToolTip(xqLanguist::tr("Retrieve device setting"));

    m_LblEnable->setText(xqLanguist::tr("Enable NMEA 0183 port"));
    m_EnableNmea->setText(xqLanguist::tr("Enable"));
    m_LblBaud1->setText(xqLanguist::tr("Port 1 Baud Rate"));
    m_LblBaud2->setText(xqLanguist::tr("Port 2 Baud Rate"));
    m_LblLantern->setText(xqLanguist::tr("Lantern status port"));
    refill(m_LanternPort, kLanternItems);

    m_GnssGroup->setTitle(xqLanguist::tr("GNSS"));
    m_LblInterval->setText(xqLanguist::tr("Output Interval"));
    // Only this entry has words in it; the others are plain numbers. Changing the text in place
    // keeps the selection, so no refill is needed.
    m_GnssInterval->setItemText(0, xqLanguist::tr("Disable Output"));
    m_LblSystem->setText(xqLanguist::tr("GNSS System"));
    m_Gnss[Gnss_GPS]->setText(xqLanguist::text(xqLanguist::Lang_GPS));
    m_Gnss[Gnss_GLONASS]->setText(xqLanguist::text(xqLanguist::Lang_GLONASS));
    m_Gnss[Gnss_Galileo]->setText(xqLanguist::text(xqLanguist::Lang_Galileo));
    m_Gnss[Gnss_BeiDou]->setText(xqLanguist::text(xqLanguist::Lang_BeiDou));
    m_LblDynamic->setText(xqLanguist::tr("Dynamic Model"));
    {
        // The same steps as refill(), written out because these two texts come from
        // xqLanguist::text() and not from translation keys. The codes are 4 and 5, so index 0
        // stands for code 4.
        const QSignalBlocker blocker(m_DynamicModel);
        const std::optional<int> chosen = xSettingsList::code(m_DynamicModel, L::ByData);
        m_DynamicModel->clear();
        m_DynamicModel->addItem_Int(xqLanguist::text(xqLanguist::Lang_AltitudeHigh), 4);
        m_DynamicModel->addItem_Int(xqLanguist::text(xqLanguist::Lang_AtSeaLevel), 5);
        if (chosen)
            xSettingsList::showCode(m_DynamicModel, *chosen, L::ByData);
        else
            m_DynamicModel->setCurrentIndex(0);
    }

    m_EncryptionGroup->setTitle(xqLanguist::tr("Encryption"));
    m_Key->updateText();
    if (m_XdrGroup)
        m_XdrGroup->setTitle(xqLanguist::tr("XDR Mapping"));

    m_LowPowerGroup->setTitle(xqLanguist::tr("Low Power Mechanism"));
    // The order follows the Wakeup_ constants: the master switch first, then the four sources. The
    // macro only marks a text for translation; the lookup happens in the loop below, in the
    // language that is current at that moment.
    const std::array<const char*, 5> wakeup = {
        QT_TRANSLATE_NOOP("xqLanguist", "Enable low power mechanism"),
        QT_TRANSLATE_NOOP("xqLanguist", "Wakeup input pin"),
        QT_TRANSLATE_NOOP("xqLanguist", "USB Rx"),
        QT_TRANSLATE_NOOP("xqLanguist", "NMEA 0183 A Rx"),
        QT_TRANSLATE_NOOP("xqLanguist", "NMEA 0183 B Rx"),
    };
    for (size_t i = 0; i < m_Wakeup.size(); ++i)
        m_Wakeup[i]->setText(xqLanguist::tr(wakeup[i]));
    m_OffPosGroup->setTitle(xqLanguist::tr("Off-Position Alarm Message Content Setting"));
    m_LblAlarmText->setText(xqLanguist::tr("Alarm message text content"));
    m_AlarmText->setPlaceholderText(xqLanguist::tr("message content text"));
    m_AlarmText->setToolTip(xqLanguist::tr("Set the content for the SRM message"));
    m_LblDestMmsi->setText(xqLanguist::tr("Destiantion MMSI"));
    m_RedundantGroup->setTitle(xqLanguist::tr("Redundant"));
    m_RedundantEnable->setText(xqLanguist::tr("Enable redundancy mode"));
    refill(m_RedundantRole, kRoleItems);
    m_RepeaterGroup->setTitle(xqLanguist::tr("Repeater Function"));
    const std::array<const char*, 4> repeat = {
        QT_TRANSLATE_NOOP("xqLanguist", "SART"),
        QT_TRANSLATE_NOOP("xqLanguist", "AIS Message 6"),
        QT_TRANSLATE_NOOP("xqLanguist", "AIS Message 8"),
        QT_TRANSLATE_NOOP("xqLanguist", "AIS Message 21"),
    };
    for (size_t i = 0; i < m_Repeat.size(); ++i)
        m_Repeat[i]->setText(xqLanguist::tr(repeat[i]));
    m_Options[Switch_DummyVdo]->setText(xqLanguist::text(xqLanguist::Lang_DummyVdoOutput));
    m_Options[Switch_DummyVdo]->setToolTip(xqLanguist::tr("Output a dummy NMEA 0183 VDO sentence every second"));
    m_Options[Switch_OutputAllRx]->setText(xqLanguist::text(xqLanguist::Lang_OutputAllRx));
    m_Options[Switch_OutputAllRx]->setToolTip(xqLanguist::tr("Output all received AIS messages"));
    m_Options[Switch_AlarmOutput]->setText(xqLanguist::text(xqLanguist::Lang_AlarmSentenceOutput));
    m_Options[Switch_AlarmOutput]->setToolTip(xqLanguist::text(xqLanguist::Lang_AlarmSentenceNote));
    m_LblReset->setText(xqLanguist::tr("Reset settings"));
    m_BtnResetAdvanced->setText(xqLanguist::tr("Reset advanced settings"));
    m_BtnResetAdvanced->setToolTip(xqLanguist::tr("reset NMEA 0183 baud rate to 115200\r\nGNSS output rate to 1 sec"));
    m_BtnResetStations->setText(xqLanguist::tr("Reset AtoN Stations settings"));
    m_BtnResetStations->setToolTip(xqLanguist::tr("reset all AtoN stations setting"));
    m_GsensorGroup->setTitle(xqLanguist::tr("G sensor"));
    m_GsensorSwitch->setText(xqLanguist::text(xqLanguist::Lang_GSensorDetect));
    m_GsensorSwitch->setToolTip(xqLanguist::text(xqLanguist::Lang_GSensorNote));
    m_LblThreshold->setText(xqLanguist::tr("Threshold"));
    m_LblCooldown->setText(xqLanguist::tr("Cooldown (second)"));
    m_LblSrmText->setText(xqLanguist::tr("SRM text"));
    for (qwLabelSwitchButton* sw : {m_ModbusSwitch, m_VsiVdm, m_VsiVdo, m_Options[0], m_Options[1], m_Options[2],
                                    m_GsensorSwitch})
        sw->updateText();

    m_LogicGroup->setTitle(xqLanguist::tr("Status Bits Logic"));
    // %1 is filled in after the translation, so that the short form of the input can be translated
    // by itself. With "DI" left as it is, the first caption reads "(DI #1) Light on".
    const std::array<const char*, 3> logic = {
        QT_TRANSLATE_NOOP("xqLanguist", "(%1 #1) Light on"),
        QT_TRANSLATE_NOOP("xqLanguist", "(%1 #2) Light health"),
        QT_TRANSLATE_NOOP("xqLanguist", "(%1 #3) RACON status"),
    };
    for (size_t i = 0; i < m_LblLogic.size(); ++i)
        m_LblLogic[i]->setText(xqLanguist::tr(logic[i]).arg(xqLanguist::tr("DI")));
    // The label combines a translated pattern with the current value, so it is rebuilt here and
    // not simply given a text.
    updateMgLabel();
}

void qwDeviceSetting_T57X::updateStyleSheet()
{
    m_Tab->updateStyleSheet();
}

// --- rules acting on the widgets ---------------------------------------------

std::array<QCheckBox*, 4> qwDeviceSetting_T57X::gnssBoxes() const
{
    // Hands the boxes over in bit order under their Qt base type, which xGnssSelection works with.
    // The two groups passed along with them are positions in this array.
    return {m_Gnss[0], m_Gnss[1], m_Gnss[2], m_Gnss[3]};
}

void qwDeviceSetting_T57X::handleGnssDataChanged()
{
    // GPS or GLONASS with Galileo or BeiDou; Galileo with BeiDou alone.
    xGnssSelection::apply(gnssBoxes(), {Gnss_GPS, Gnss_GLONASS}, {Gnss_Galileo, Gnss_BeiDou});
}

// Clears the partner of the box just ticked. It does so quietly, as the edit handler of the ticked
// box runs next anyway and stores both: ticking USB while NMEA 0183 B is on clears B first and
// then saves the pair.
void qwDeviceSetting_T57X::excludeWakeup(int checkedBox)
{
    const int other = checkedBox == Wakeup_Usb ? Wakeup_NmeaB : Wakeup_Usb;
    setCheckedQuiet(m_Wakeup[size_t(other)], false);
}

void qwDeviceSetting_T57X::updateMgLabel()
{
    // While the box shows a held value from outside its range, its number is not the device's, so
    // the size comes from m_Shown. The result is 64 bits wide because both the size and the
    // product with MgPerStep may not fit 32.
    const int64_t steps = showsHeld(m_Threshold) ? std::llabs(int64_t(m_Shown.m_GsensorThreshold)) : m_Threshold->value();
    m_LblMg->setText(xqLanguist::tr("%1 mg").arg(qlonglong(steps * MgPerStep)));
}

void qwDeviceSetting_T57X::updateDispLowPower()
{
    const bool on = m_Wakeup[Wakeup_Enable]->isChecked();
    // Counts through the sources between the two constants, so they must stay consecutive.
    // Disabling a box keeps its tick: the choice is there again when the mechanism is switched
    // back on, and it is stored meanwhile.
    for (int i = Wakeup_Pin; i <= Wakeup_NmeaB; ++i)
        m_Wakeup[size_t(i)]->setEnabled(on);
}

// The configuration and the logic of the inputs apply to the external pins, so both groups are
// greyed out for the other source. Their values are kept and still go to the model.
void qwDeviceSetting_T57X::updateDispStatusBits()
{
    const bool external = m_SrcExternal->isChecked();
    m_StatusConfigGroup->setEnabled(external);
    m_LogicGroup->setEnabled(external);
}

// Enables and disables the widgets that depend on others. showModel() passes false and
// storeWidgets() passes true; only with true may this method change a setting as well.
void qwDeviceSetting_T57X::updateDisp(bool userEdit)
{
    const bool gsensor = m_GsensorSwitch->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(m_LblThreshold), static_cast<QWidget*>(m_LblCooldown),
                       static_cast<QWidget*>(m_LblSrmText), static_cast<QWidget*>(m_LblMg),
                       static_cast<QWidget*>(m_Threshold), static_cast<QWidget*>(m_Cooldown),
                       static_cast<QWidget*>(m_SrmText)})
        w->setEnabled(gsensor);
    // Lantern status on port 1 takes the port from Modbus. The user's choice
    // of port 1 turns Modbus off; a device holding both is shown as it is.
    const bool lanternOnPort1 = xSettingsList::code(m_LanternPort, L::ByData) == 1;
    m_ModbusGroup->setEnabled(!lanternOnPort1);
    if (lanternOnPort1 && userEdit && m_LanternPort->isChanged()) {
        // The caller is already handling an edit, so the switch must not start another one.
        // storeWidgets() calls this method before it reads the switch and so meets the new state.
        const QSignalBlocker blocker(m_ModbusSwitch);
        m_ModbusSwitch->setChecked(false);
    }
    // Follows the block above because it reads the switch that block may just have turned off.
    m_LblModbusAddress->setEnabled(m_ModbusSwitch->isChecked());
    m_ModbusAddress->setEnabled(m_ModbusSwitch->isChecked());
    m_RedundantRole->setEnabled(m_RedundantEnable->isChecked());
    // Whether the unit has this option depends on the connected type, so it is asked afresh at
    // each refresh and each edit.
    m_Options[Switch_OutputAllRx]->setEnabled(xZarnDevice_T573::IsType3());
}

// --- refresh -------------------------------------------------------------------

void qwDeviceSetting_T57X::showModel()
{
    const S s = xZarnDevice_T573::settings();
    // The copy and the widgets must come from the same s. storeWidgets() falls back on m_Shown for
    // every untouched widget, so a copy taken at another moment would write values back that the
    // user never saw.
    m_Shown = s;
    m_ShownVsiVdm = xData_NmeaCommon::vsiWithVdm();
    m_ShownVsiVdo = xData_NmeaCommon::vsiWithVdo();
    xSettingsList::showCode(m_Baud1, int(s.m_Baudrate[0]), L::ByData);
    xSettingsList::showCode(m_Baud2, int(s.m_Baudrate[1]), L::ByData);
    xSettingsList::showCode(m_GnssInterval, int(s.m_GnssOutputInterval), L::ByData);
    // The switch knows the states 1 and 0 only, so other values are reduced to them for display. A
    // 3 shows as on, while m_Shown keeps the 3 and an untouched switch gives it back.
    m_Options[Switch_DummyVdo]->setCurrentStatusByUserData(s.m_DummayVdoOutput != 0 ? 1 : 0);
    m_Options[Switch_OutputAllRx]->setCurrentStatusByUserData(s.m_OutputAllAisMsg != 0 ? 1 : 0);
    m_Options[Switch_AlarmOutput]->setCurrentStatusByUserData(s.m_AlarmEnabled != 0 ? 1 : 0);
    xSettingsList::showCode(m_LanternPort, s.m_LanternStatusPort, L::ByData);
    m_EnableNmea->setChecked(s.m_EnableNmea0183 != 0);
    // None reported: none held (a former device's stays in the store).
    const uint32_t destination = xData_AtoN::destinationReported() ? xData_AtoN::getDestinationMMSI() : 0;
    // An MMSI has nine digits, and leading zeros count. 2500001 is shown as "002500001", and no
    // destination as nine zeros; both satisfy isWholeMmsi().
    m_DestMmsi->setText(QString::number(destination).rightJustified(9, QLatin1Char('0')));
    // The boxes show the device's selection as it is: the rules between them
    // act on the user's changes only.
    for (int bit = 0; bit < int(m_Gnss.size()); ++bit)
        setCheckedQuiet(m_Gnss[size_t(bit)], (s.m_GnssSystemSelect >> bit) & 1u);
    // As the ticks were set without signals, the rule handler has not run. The boxes are brought
    // in line with the new selection here, without changing a tick.
    xGnssSelection::enableFor(gnssBoxes(), {Gnss_GPS, Gnss_GLONASS}, {Gnss_Galileo, Gnss_BeiDou});
    // Quiet as well: a device may report both excluding sources as on, and with signals the second
    // tick would clear the first.
    for (size_t i = 0; i < m_Wakeup.size(); ++i)
        setCheckedQuiet(m_Wakeup[i], s.m_WakeupSrc[i] != 0);
    // A device's value is kept as it came (a temporary entry when no entry
    // has it). While nothing was reported the list shows its first entry but
    // the model keeps none: nothing is sent for it until the user chooses.
    if (s.m_GnssDynamicModelKnown)
        xSettingsList::showDeviceCode(m_DynamicModel, int(s.m_GnssDynamicModel), L::ByData);
    else
        xSettingsList::showKnownCode(m_DynamicModel, int(s.m_GnssDynamicModel), L::ByData);
    m_RepeaterGroup->setChecked(s.m_RepeaterFunc != 0);
    for (size_t i = 0; i < m_Repeat.size(); ++i)
        m_Repeat[i]->setChecked(s.m_RepeatMsg[i] != 0);

    // The magnitude, in 64 bits: the negation of INT_MIN does not fit 32.
    showHeld(m_Threshold, 0, ThresholdMax, std::llabs(int64_t(s.m_GsensorThreshold)));
    showHeld(m_Cooldown, CooldownMin, CooldownMax, int64_t(s.m_GsensorCooldown_second));
    // What the device holds: an escape shows as the character it stands for.
    m_SrmText->setText(QString::fromStdString(xNmea0183_ex::decodeEscapes(s.m_GsensorSrmText)));
    // The sign decides, and 0 counts as on. A stored -40 shows 40 in the box with the switch off;
    // storeWidgets() turns the same pair back into -40.
    m_GsensorSwitch->setChecked(s.m_GsensorThreshold >= 0);

    (s.m_AtoNStatusBitsSource == 1 ? m_SrcExternal : m_SrcAce)->setChecked(true);
    // Zero and negative values alike show as unticked. An untouched box still returns the original
    // number when the page is stored.
    m_Fitted[0]->setChecked(s.m_Light_Fitted > 0);
    m_Fitted[1]->setChecked(s.m_RACON_Fitted > 0);
    m_Fitted[2]->setChecked(s.m_RACON_Monitored > 0);
    for (size_t i = 0; i < m_Logic.size(); ++i)
        xSettingsList::showCode(m_Logic[i], s.m_DigitalInput_Functionality[i], L::ByData);

    // The rows fetch their records through the binding given in init(), so they are told to redraw
    // and are not handed a value from s.
    for (qwPZRN_Element* row : m_XdrRows)
        row->updateDisp();

    m_RedundantEnable->setChecked(s.m_RedundantEnable != 0);
    xSettingsList::showCode(m_RedundantRole, s.m_RedundanntMasterSlave, L::ByData);
    // Here only 1 is on; any other number shows as off and is kept until the user changes the
    // switch.
    m_ModbusSwitch->setChecked(s.m_Modbus_Enabled == 1);
    // The range takes in an address the device holds beyond it, so the box
    // shows it whole; the user cannot program another such (valueRefusal).
    m_ModbusAddress->setRange(qMin(ModbusAddressMin, s.m_Modbus_Address), qMax(ModbusAddressMax, s.m_Modbus_Address));
    // The range has to be widened first: a spin box clamps a value to its range, and the device's
    // address would be shown altered.
    m_ModbusAddress->setValue(s.m_Modbus_Address);
    m_VsiVdm->setChecked(xData_NmeaCommon::vsiWithVdm() != 0);
    m_VsiVdo->setChecked(xData_NmeaCommon::vsiWithVdo() != 0);

    // These four come last because they read the widgets filled above, and the blocked signals did
    // not trigger them.
    updateDisp(false);
    updateDispLowPower();
    updateDispStatusBits();
    updateMgLabel();
}

// --- edit ----------------------------------------------------------------------

void qwDeviceSetting_T57X::storeWidgets()
{
    // Brings the dependent widgets up to date before anything is read. The last of the four calls
    // can turn Modbus off, so it must stay ahead of the reads below.
    updateMgLabel();
    updateDispLowPower();
    updateDispStatusBits();
    updateDisp(true);

    // A setting goes to the model only when the user changed its widget;
    // any other keeps the value the page showed (the device's, whole), so a
    // value no widget can show is never written back altered.
    const S shown = m_Shown;
    // The result takes the type of the kept field, as the model mixes integer types. Choosing
    // 115200 gives 5; an untouched list returns the shown value, even a code that no entry has. A
    // list without a current code also keeps it.
    const auto listed = [](xqComboBox* box, auto kept) -> decltype(kept) {
        const std::optional<int> code = xSettingsList::code(box, L::ByData);
        return box->isChanged() && code ? decltype(kept)(*code) : kept;
    };
    // For tick boxes and the like: a held 7 stays 7 while untouched, and becomes 0 or 1 once the
    // user changes it.
    const auto ticked = [](auto* box, int32_t kept) { return box->isChanged() ? (box->isChecked() ? 1 : 0) : kept; };
    // A switch shows on for any value but 0; it is changed when it no longer
    // shows what the page showed (a preset sets switches without a click).
    const auto switched = [](qwLabelSwitchButton* sw, int32_t kept) {
        // A held 3 counts as on. While the switch is on, 3 is returned; once it is off, the states
        // differ and its user data 0 is taken.
        return sw->isChecked() != (kept != 0) ? sw->getCurrentUserData().toInt() : kept;
    };
    // Starts from the shown selection and alters only the bits of changed boxes, so bits without a
    // box survive. From 21, binary 10101, unticking box 0 gives 20, and bit 4 stays set.
    uint32_t mask = shown.m_GnssSystemSelect;
    for (size_t bit = 0; bit < m_Gnss.size(); ++bit)
        if (m_Gnss[bit]->isChanged())
            mask = m_Gnss[bit]->isChecked() ? (mask | 1u << bit) : (mask & ~(1u << bit));
    const int threshold = m_Threshold->value();
    // Switch and size together make up the stored threshold. On with 40 gives 40, off with 40
    // gives -40. Off with 0 needs GsensorOffValue, as the negative of 0 is 0 again and that means
    // on.
    const bool gsensorOn = m_GsensorSwitch->isChecked();
    // A threshold the device holds beyond the range goes back only as it
    // came: switched, Program is refused (valueRefusal).
    const bool gsensorChanged =
        !showsHeld(m_Threshold)
        && (gsensorOn != (shown.m_GsensorThreshold >= 0) || threshold != std::llabs(int64_t(shown.m_GsensorThreshold)));
    const bool dynamicChosen = m_DynamicModel->isChanged(); // the user picked an entry
    const std::optional<int> dynamic = xSettingsList::code(m_DynamicModel, L::ByData);
    // The group box is compared with the state noted at the last baseline, where the single boxes
    // are asked for their own change mark.
    const bool repeaterChanged = m_RepeaterGroup->isChecked() != m_RepeaterPrevious;
    // One click changes both boxes of the exclusive pair, so either mark is enough to show that
    // the user chose a source.
    const bool sourceChanged = m_SrcExternal->isChanged() || m_SrcAce->isChanged();
    // A text the field reports as wrong is not stored. The model then keeps the shown text, never
    // a part of the typed one.
    const bool srmChanged = m_SrmText->isChanged() && !m_SrmText->isError();

    // Each field is assigned in every pass, changed or not. When the user takes an edit back, the
    // widget counts as unchanged again and the shown value overwrites the one stored a moment ago.
    // Assigning only the changed fields would leave the withdrawn edit in the model.
    xZarnDevice_T573::editSettings([&](S& s) {
        s.m_Baudrate[0] = listed(m_Baud1, shown.m_Baudrate[0]);
        s.m_Baudrate[1] = listed(m_Baud2, shown.m_Baudrate[1]);
        s.m_GnssOutputInterval = listed(m_GnssInterval, shown.m_GnssOutputInterval);
        s.m_DummayVdoOutput = switched(m_Options[Switch_DummyVdo], shown.m_DummayVdoOutput);
        s.m_OutputAllAisMsg = switched(m_Options[Switch_OutputAllRx], shown.m_OutputAllAisMsg);
        s.m_EnableNmea0183 = ticked(m_EnableNmea, shown.m_EnableNmea0183);
        s.m_GnssSystemSelect = mask;
        for (size_t i = 0; i < m_Wakeup.size(); ++i)
            s.m_WakeupSrc[i] = ticked(m_Wakeup[i], shown.m_WakeupSrc[i]);
        // Value and flag travel together. A choice marks the model as known; withdrawing it
        // restores both, so an unreported model becomes unreported again and is not sent.
        if (dynamic && dynamicChosen) {
            s.m_GnssDynamicModel = *dynamic;
            s.m_GnssDynamicModelKnown = true;
        } else {
            s.m_GnssDynamicModel = shown.m_GnssDynamicModel;
            s.m_GnssDynamicModelKnown = shown.m_GnssDynamicModelKnown;
        }
        s.m_AlarmEnabled = switched(m_Options[Switch_AlarmOutput], shown.m_AlarmEnabled);
        s.m_LanternStatusPort = listed(m_LanternPort, shown.m_LanternStatusPort);
        s.m_RepeaterFunc = repeaterChanged ? (m_RepeaterGroup->isChecked() ? 1 : 0) : shown.m_RepeaterFunc;
        for (size_t i = 0; i < m_Repeat.size(); ++i)
            s.m_RepeatMsg[i] = ticked(m_Repeat[i], shown.m_RepeatMsg[i]);
        s.m_AtoNStatusBitsSource = sourceChanged ? (m_SrcExternal->isChecked() ? 1 : 0) : shown.m_AtoNStatusBitsSource;
        s.m_Light_Fitted = ticked(m_Fitted[0], shown.m_Light_Fitted);
        s.m_RACON_Fitted = ticked(m_Fitted[1], shown.m_RACON_Fitted);
        s.m_RACON_Monitored = ticked(m_Fitted[2], shown.m_RACON_Monitored);
        for (size_t i = 0; i < m_Logic.size(); ++i)
            s.m_DigitalInput_Functionality[i] = listed(m_Logic[i], shown.m_DigitalInput_Functionality[i]);
        s.m_RedundantEnable = ticked(m_RedundantEnable, shown.m_RedundantEnable);
        s.m_RedundanntMasterSlave = listed(m_RedundantRole, shown.m_RedundanntMasterSlave);
        // Off is a negative threshold; 0 would read back as on.
        s.m_GsensorThreshold = !gsensorChanged ? shown.m_GsensorThreshold
                               : gsensorOn     ? threshold
                                               : (threshold > 0 ? -threshold : GsensorOffValue);
        // A held value outside the range is kept even when the box counts as changed, because its
        // number would not be the device's.
        s.m_GsensorCooldown_second =
            m_Cooldown->isChanged() && !showsHeld(m_Cooldown) ? uint32_t(m_Cooldown->value())
                                                              : shown.m_GsensorCooldown_second;
        s.m_GsensorSrmText = srmChanged ? m_SrmText->text().toStdString() : shown.m_GsensorSrmText;
        s.m_Modbus_Enabled = ticked(m_ModbusSwitch, shown.m_Modbus_Enabled);
        s.m_Modbus_Address = m_ModbusAddress->isChanged() ? m_ModbusAddress->value() : shown.m_Modbus_Address;
    });

    // text() leaves out the blanks of the input mask, so a half-typed number is stored short,
    // "1234" as 1234, and an empty field as 0. valueRefusal() checks the text itself and keeps
    // such a number from being programmed.
    const uint32_t destination = m_DestMmsi->text().toUInt();
    xData_AtoN::setDestinationMMSI(destination);
    storeAlarmRecord(destination);
    // These two settings live outside the T573 settings, which is why they have shown copies of
    // their own. The rule is the same: untouched means the shown value goes back.
    xData_NmeaCommon::setVsiWithVdm(m_VsiVdm->isChanged() ? (m_VsiVdm->isChecked() ? 1 : 0) : m_ShownVsiVdm);
    xData_NmeaCommon::setVsiWithVdo(m_VsiVdo->isChanged() ? (m_VsiVdo->isChecked() ? 1 : 0) : m_ShownVsiVdo);
}

// Runs with each stored edit, so once for every character typed. The first pass with a text saves
// the record that was there, later passes replace only the page's own text, and an emptied field
// brings the saved record back.
void qwDeviceSetting_T57X::storeAlarmRecord(uint32_t destination)
{
    // Only a typed alarm text creates or changes the record: an empty field
    // must not send an empty text over the device's own. A text typed and
    // cleared again gives the record back as it was (none, or the device's).
    // A text the field refuses leaves the record as it is.
    if (!m_AlarmText->refusal().isEmpty())
        return;
    const QString text = m_AlarmText->text();
    if (text.isEmpty()) {
        if (m_AlarmBeforeTyped)
            xData_AtoN::restoreMebData(kAlarmMsgId, kAlarmIndex, *m_AlarmBeforeTyped);
        // Dropped after the restore, so the next text typed saves a fresh copy and does not fall
        // back on an outdated one.
        m_AlarmBeforeTyped.reset();
        return;
    }
    const std::optional<xData_AtoN::MebHeld> stored = xData_AtoN::getMebHeld(kAlarmMsgId, kAlarmIndex);
    // Saved only once per typing. For "HELP" the copy is taken at "H"; a copy taken at "HE" would
    // already contain the page's own "H" and the device's record would be lost.
    if (!m_AlarmBeforeTyped)
        m_AlarmBeforeTyped = stored;
    xData_NmeaEncapsulte record;
    // Starting from the stored message keeps the fields that are not set below as the device has
    // them.
    if (stored)
        record = stored->message;
    record.m_MsgId = kAlarmMsgId;
    record.m_MsgIndex = kAlarmIndex;
    record.m_TotalSentence = 1; // replaces the stored message
    record.m_SentenceNo = 1;
    // The stored payload belongs to the former text; left in place, it would stand beside the new
    // one in the same record.
    record.m_EncapData.clear();
    record.m_Text = text.toUtf8().toStdString();
    record.m_DestMMSI = destination;
    xData_AtoN::updateMebData(record, xData_AtoN::MebOrigin::Set);
}

// --- sentences -----------------------------------------------------------------

std::vector<std::string> qwDeviceSetting_T57X::genCommands(char status) const
{
    // The destination goes as the device reported it, or as the user set it;
    // a device that reported none keeps none (not one of MMSI 0). Its status
    // is the one asked, so that an export holds it as a report, which an
    // import takes.
    std::vector<std::string> out;
    if (xData_AtoN::destinationReported() || m_DestMmsi->isChanged()) {
        // The destination travels as a station entry of its own type, listed under the real
        // station's MMSI. It is composed on the spot from the stored number and is not one of the
        // stored stations.
        xAtoNStationData destination;
        destination.m_MMSI = xData_AtoN::getDestinationMMSI();
        destination.m_StationType = xAtoNStationData::Type_Destination;
        out.push_back(destination.get_AID(xData_AtoN::realStation().m_MMSI, 1, status));
    }
    // A report (the export) holds a schedule only as the device reported it
    // in this link, or as the user set it: a row of an answer that lost its
    // line holds a default, which a file must not carry to another unit as
    // that unit's schedule.
    const uint32_t real = xData_AtoN::realStation().m_MMSI;
    for (const auto& row : m_Schedule->rules().rows()) {
        // A row without an MMSI stands for the real station. If that is not known either, the
        // number stays 0, and a report leaves the row out unless the user edited it, since nothing
        // can show that the device reported it.
        const uint32_t mmsi = row->mmsi() != 0 ? row->mmsi() : real;
        if (status != 'R' || row->isChanged()
            || (mmsi != 0 && xData_AtoN::scheduleReported(mmsi, row->msgId(), row->msgIdIndex())))
            out.push_back(row->getSentence(status));
    }
    // The TAG-block flags likewise: unread, the store holds defaults.
    if (status != 'R' || m_TagBlock->isChanged()
        || (xData_TagBlock::reported(TBPar_CPC) && xData_TagBlock::reported(TBPar_CPS)))
        append(out, xData_TagBlock::getSentence(status));
    append(out, m_Key->cekSentences(status));
    append(out, xData_NmeaCommon::getConfig_SPO(status));
    append(out, xZarnDevice_T573::getSentence(status));
    // The same condition under which init() builds the rows, so no mapping is sent that the user
    // has no tab for.
    if (xZarnAppConfig::isZarnDataLogger())
        append(out, xZarnDevice_T573::getSentence_XDR(status));
    return out;
}

// --- change tracking -----------------------------------------------------------

bool qwDeviceSetting_T57X::subEditorsChanged() const
{
    // Adds the parts that carry their own marks to the page's change state. The repeater group is
    // compared by hand here, just as in storeWidgets() and untrackedEdits(); all three must use
    // the same baseline.
    return m_Schedule->isChanged() || m_TagBlock->isChanged() || m_Key->isChanged()
           || m_RepeaterGroup->isChecked() != m_RepeaterPrevious;
}

QList<const xqWidget*> qwDeviceSetting_T57X::subEditorPages() const
{
    return {m_TagBlock, m_Key};
}

// Moves the baseline to the present state, for the model copy and the editors at once. After baud
// code 5 was programmed, the list counts as unchanged and storeWidgets() takes the shown value; if
// m_Shown still held the old code, the next edit of any other field would write that back.
void qwDeviceSetting_T57X::updateSubEditorsPrevious()
{
    // What is stored now counts as shown: after a program the user's values
    // are what the device was sent.
    m_Shown = xZarnDevice_T573::settings();
    m_ShownVsiVdm = xData_NmeaCommon::vsiWithVdm();
    m_ShownVsiVdo = xData_NmeaCommon::vsiWithVdo();
    m_Schedule->updatePreviousData();
    m_TagBlock->updatePreviousData();
    m_Key->updatePreviousData();
    m_RepeaterPrevious = m_RepeaterGroup->isChecked();
}

QList<QObject*> qwDeviceSetting_T57X::untrackedEdits() const
{
    // The result names the widget itself, and an empty list means that nothing outside the normal
    // tracking has changed.
    if (m_RepeaterGroup->isChecked() != m_RepeaterPrevious)
        return {m_RepeaterGroup};
    return {};
}

void qwDeviceSetting_T57X::programStarted()
{
    // The typed alarm text is on its way to the device: clearing the field
    // from now on leaves it there.
    m_AlarmBeforeTyped.reset();
    // Taken at the start, because the user may go on editing while the batch is sent. The handler
    // for the end of the batch passes on this copy, so later edits keep their marks.
    m_ScheduleSent = m_Schedule->sent();
}

// Returns the reason for the first value that must not be sent, or an empty text when all may go.
// It only reads, so it can be asked at any time and the edits stay as they are.
QString qwDeviceSetting_T57X::valueRefusal() const
{
    // A device's own address beyond the range goes back as it came; another
    // the user typed there is no Modbus address.
    const int address = m_ModbusAddress->value();
    if (m_ModbusAddress->isChanged() && (address < ModbusAddressMin || address > ModbusAddressMax))
        return modbusRefusalText(address);
    // The field's mask shows a shorter MMSI with blanks ("1234_____"), which
    // would go padded with zeros as another station's: it goes only whole.
    if (m_DestMmsi->isChanged() && !isWholeMmsi(m_DestMmsi->text()))
        return destinationRefusalText(m_DestMmsi->displayText());
    // storeWidgets() keeps the held threshold in this case, so the sign would not follow the
    // switch and the user's change would be lost without a word. Picking a value within the range
    // ends the held state.
    if (showsHeld(m_Threshold) && m_GsensorSwitch->isChecked() != (m_Shown.m_GsensorThreshold >= 0))
        return thresholdRefusalText(m_Threshold->specialValueText());
    // An XDR pattern the sentence cannot carry stays out of the model: the
    // batch would hold the one before it, not what the row shows.
    for (const qwPZRN_Element* row : m_XdrRows)
        if (!row->refusal().isEmpty())
            return xqLanguist::tr("The transducer ID pattern of \"%1\" holds what a sentence cannot carry as typed "
                                  "(, * $ ! \\ ^ ~, a control character or a character outside printable ASCII): "
                                  "Program sends nothing until it is corrected.")
                .arg(row->getTitle()->text());
    return QString();
}

// The length is checked together with the characters, which are compared with '0' to '9' directly:
// QChar::isDigit() would also accept digits of other scripts. "002500001" passes, "1234" does not.
bool qwDeviceSetting_T57X::isWholeMmsi(const QString& text)
{
    return text.size() == 9
           && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

QString qwDeviceSetting_T57X::destinationRefusalText(const QString& shown)
{
    return xqLanguist::tr("Destination MMSI \"%1\" cannot be programmed: an MMSI goes whole, nine digits. Program sends "
                          "nothing until it is corrected.")
        .arg(shown);
}

QString qwDeviceSetting_T57X::modbusRefusalText(int address)
{
    return xqLanguist::tr("Modbus address %1 cannot be programmed: the address is %2 to %3.")
        .arg(address)
        .arg(ModbusAddressMin)
        .arg(ModbusAddressMax);
}

QString qwDeviceSetting_T57X::thresholdRefusalText(const QString& held)
{
    return xqLanguist::tr("G sensor detect cannot be switched with the device's threshold %1: pick a threshold of 0 "
                          "to %2 first.")
        .arg(held)
        .arg(ThresholdMax);
}

// Names what has not been read from the device yet, one entry per query; an empty list means that
// everything is known. Sending before that would put the model's defaults in place of the device's
// own values.
QStringList qwDeviceSetting_T57X::unreadSettings() const
{
    QStringList unread;
    for (const std::string& query : xZarnDevice_T573::unread())
        unread << QString::fromStdString(query);
    if (!xData_NmeaCommon::spoReported())
        unread << QStringLiteral("SPO");
    // The TAG-block flags go out whole (CPC and CPS): both as the device holds them.
    if (!xData_TagBlock::reported(TBPar_CPC) || !xData_TagBlock::reported(TBPar_CPS))
        unread << QStringLiteral("TBR");
    // Each schedule Program sends (the real station's), as the device
    // reported it: an answer with one of its lines lost names that schedule.
    const uint32_t real = xData_AtoN::realStation().m_MMSI;
    // Without any schedule a single "CBR" stands for them all. Once some have arrived, the missing
    // ones are named one by one, the message number with two digits: message 6, index 1 gives "CBR
    // 06,1".
    if (!xData_AtoN::scheduleReported()) {
        unread << QStringLiteral("CBR");
    } else {
        for (const auto& row : m_Schedule->rules().rows()) {
            const uint32_t mmsi = row->mmsi() != 0 ? row->mmsi() : real;
            // With no MMSI in the row and no known real station there is nothing to look up, so
            // the row is passed over here.
            if (mmsi != 0 && !xData_AtoN::scheduleReported(mmsi, row->msgId(), row->msgIdIndex()))
                unread << QStringLiteral("CBR %1,%2")
                              .arg(int(row->msgId()), 2, 10, QLatin1Char('0'))
                              .arg(int(row->msgIdIndex()));
        }
    }
    if (!xData_AtoN::stationsReported()) // the destination goes to the station the device reports
        unread << QStringLiteral("AID");
    return unread;
}

void qwDeviceSetting_T57X::resetModel()
{
    xZarnDevice_T573::reset();
    xData_AtoN::reset_MsgSchedule();
}

void qwDeviceSetting_T57X::resetSubEditors()
{
    m_Schedule->reset();
    // A text typed for the device that left is not the next one's; the
    // record it replaced went with that device's link.
    m_AlarmBeforeTyped.reset();
    // clear() would report a changed text and start the edit handler in the middle of the reset,
    // writing the widgets of the former device into the fresh model. The saved alarm record is
    // dropped before this for the same reason: it must not be restored.
    const QSignalBlocker blocker(m_AlarmText);
    m_AlarmText->clear();
}

// --- buttons -------------------------------------------------------------------

void qwDeviceSetting_T57X::handleButtonRefresh()
{
    if (refreshRefused())
        return; // the edits stay as they are
    // Comes after the refusal test, as it gives up the marks of the user's edits; the highlight is
    // then redrawn from the new state, and the request goes out last.
    storeUnchanged();
    updateHighlight();
    requestRefresh();
}

// Presets the widgets and sends nothing; the values take the same way as any edit and wait for
// Program. Every setter may run the edit handler, so the model passes through intermediate states
// until the call at the end.
void qwDeviceSetting_T57X::setLowPowerSetting()
{
    m_GnssInterval->setCurrentIndex(0);
    m_Options[Switch_AlarmOutput]->setCurrentStatusByUserData(0);
    m_EnableNmea->setChecked(false);
    // GPS is ticked before the others are cleared, so the rules between the boxes are not run on
    // an empty selection along the way.
    m_Gnss[Gnss_GPS]->setChecked(true);
    for (int bit : {Gnss_GLONASS, Gnss_Galileo, Gnss_BeiDou})
        m_Gnss[size_t(bit)]->setChecked(false);
    // The master switch is among the five, so the other four boxes are greyed out afterwards.
    for (xqCheckBox* box : m_Wakeup)
        box->setChecked(false);
    handleDataChanged(); // the alarm switch's own setting runs no handler
}

QString qwDeviceSetting_T57X::resetSentence(int value)
{
    const std::optional<QString> guard = xqConfigIni::resetGuard();
    // An empty text is the sign for a missing guard value. Nothing is composed in that case, and
    // sendReset() tests for it before it sends.
    if (!guard)
        return {};
    // The guard goes in as configured: nine digits, leading zeros kept.
    return xqWidget::prepareCommand(QStringLiteral("$PZRN,C,USER,183,%1,%2,").arg(*guard).arg(value), true);
}

// Serves both reset buttons, which differ only in the value passed. Without a configured guard the
// user gets a message box, the log an entry and the device nothing.
void qwDeviceSetting_T57X::sendReset(int value)
{
    const QString sentence = resetSentence(value);
    if (sentence.isEmpty()) {
        qDebug().noquote() << objectName() << "reset not sent: [Service] ResetGuard is not configured";
        xqMessageBox::popUpMsgBox(xqLanguist::tr(NotConfiguredText));
        return;
    }
    sendCommand(sentence, xSendData_ATCommand); // complete as composed
}

// --- poll and messages ---------------------------------------------------------

QString qwDeviceSetting_T57X::statusQuery() const
{
    return QString::fromLatin1(StatusQuery);
}

int qwDeviceSetting_T57X::statusQueryFlags() const
{
    return xqWidget::xSendData_WithoutPromptInConsole;
}

xSettingsPoll::Input qwDeviceSetting_T57X::pollConditions(bool qualifies) const
{
    // The page polls only while the application is idle, in addition to the conditions the base
    // page has already checked. The other two inputs are constant for this page.
    return {qualifies && xZarnAppConfig::appStatus() == xZarnAppConfig::AppStatus_Idle, false, false};
}

const xqMsgTable<qwDeviceSetting_T57X>& qwDeviceSetting_T57X::msgTable()
{
    using P = qwDeviceSetting_T57X;
    // Built at the first call and shared by all instances. That works because the handlers capture
    // nothing and get the page they act on as an argument.
    static const xqMsgTable<P> table{
        {xMsg::Update_Nmea0183_Formatter,
         [](P& page, const QVariant& var) {
             // A schedule answer may come alone, late: nothing else would
             // show it, nor let Program go once every row is read.
             const QString formatter = var.toString();
             // The product test comes first, as replies of another product use the same sentence
             // names. The trigger only asks for a refresh, and the coalescer turns a run of
             // replies into few of them.
             if (xZarnDeviceInfo::productType() == page.pattern().productType
                 && (formatter == QLatin1String("AID") || formatter == QLatin1String("CBR")
                     || formatter == QLatin1String("AAR")))
                 page.m_AidRefresh->trigger();
         }},
        {xMsg::Update_xPZRN,
         [](P& page, const QVariant& var) {
             // A QVariant of another type would convert to a default-built object without an
             // error, so its type is tested before the value is used.
             if (xZarnDeviceInfo::productType() != page.pattern().productType || !var.canConvert<qZarnData>())
                 return;
             const xPZRNPar par = var.value<qZarnData>().m_PZRNPar;
             // A DFU report sets the same flag as the constructor does. It sits in the shared
             // state of poll(), so it holds for every instance of the page.
             if (par.formatter() == "DFU" && par.ssf() == 'R')
                 page.poll().skipOnce = true;
         }},
    };
    return table;
}

void qwDeviceSetting_T57X::handleOtherMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}
