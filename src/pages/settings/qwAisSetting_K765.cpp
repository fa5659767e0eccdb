/*
 * Builds the K765 settings tab and carries values between its widgets, the device model and the
 * command pane. showModel copies the model into the widgets and keeps the same copy in m_Shown;
 * storeWidgets goes the other way and takes m_Shown for a widget the user left alone; genCommands
 * then turns the model and the typed key into sentences. The model and the poll state are static,
 * so they are shared by the pages and outlive them. Device messages come in through msgTable,
 * while poll ticks drive the Wi-Fi report and the state of the Program button. Construction has a
 * fixed order: widgets, layout, texts, connections, and last a reset with a refresh.
 */
#include "qwAisSetting_K765.h"

#include "pages/settings/qwEncryptionKey.h"
#include "pages/settings/qwShipDimension.h"
#include "pages/settings/qwShipStaticData.h"
#include "pages/settings/xClassBLists.h"
#include "pages/settings/xGnssSelection.h"
#include "widgets/base/xSettingsList.h"

#include "core/ui/xqMessageBox.h"
#include "core/xMsg.h"
#include "core/xqConfigIni.h"
#include "core/xqLanguist.h"
#include "core/xZarnAppConfig.h"
#include "core/qZarnData.h"
#include "device/xData_AisClassB.h"
#include "device/xPZRNPar.h"
#include "device/xZarnDevice_K765.h"
#include "device/xZarnDeviceInfo.h"
#include "nmea/xNmea0183_ex.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqWidgetGroup.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "widgets/views/xqScrollArea.h"
#include "widgets/views/xqSplitter.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMutexLocker>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

using L = xSettingsList::Kind;
using S = xZarnDevice_K765::Settings;
using Lang = xqLanguist;

// The base class constructor takes this before the page itself exists, so it may use constants but
// no member of the page. Pattern fields not set here keep the defaults of the struct.
qwSettingsPage::Pattern k765Pattern()
{
    qwSettingsPage::Pattern p;
    p.productType = xZarnDeviceInfo::Product_K765;
    p.updateMsg = xMsg::Update_UserData_K765;
    p.programFlags = qwAisSetting_K765::ProgramFlags;
    p.programPaceMs = qwAisSetting_K765::ProgramPaceMs;
    p.storeUnchangedOnProgram = false; // programStarted: the page's own lists only
    p.editBeforeProgram = false;       // the pane as typed
    p.closingLine = false;
    p.keepPaneCursor = true;
    return p;
}

// Which GNSS box is which bit of the model's mask.
constexpr int kGps = 0;
constexpr int kGalileo = 1;
constexpr int kGlonass = 2;
constexpr int kBeiDou = 3;

} // namespace

// One state for the whole program: pollState() hands it to the base class, and the message
// handlers set skipOnce on the same object. A second page would share the count and the skip with
// the first.
xSettingsPoll& qwAisSetting_K765::poll()
{
    static xSettingsPoll state;
    return state;
}

// When this body starts the base part is complete, so virtual calls the base makes from here on
// reach the overrides of this class. They need the widgets, which is why nothing may refresh
// before init() has run.
qwAisSetting_K765::qwAisSetting_K765(QWidget* parent) : qwSettingsPage(k765Pattern(), parent)
{
    serveThrough(msgTable());
    setObjectName(QStringLiteral("qwAisSetting_K765"));
    qDebug() << objectName();
    setTheProperty(12);
    // Both objects are made for what their constructors do and are not used again; the rest of the
    // page reaches the K765 settings through static functions.
    xData_AisClassB ownShip; // both stores start from their defaults
    xZarnDevice_K765 model;
    (void)ownShip;
    (void)model;
    // init() creates what setupDisp() places. updateText() fills the translated lists before
    // setupConnection(), so the first filling does not reach handleDataChanged as if the user had
    // edited something.
    init();
    setupDisp();
    updateText();
    setupConnection();
    m_BtnProgram->setEnabled(false); // until a tick finds the tab selected and a link open
    refreshFromModel();
    m_BtnProgram->setHighlight(false);
    // The widgets are hidden, not left out: storeWidgets() and statusQuery() go on reading them.
    // The query box, checked in init(), therefore keeps its effect while its group is out of
    // sight.
    if (!xZarnAppConfig::isZarnDataLogger()) {
        m_BtnReset->hide();
        m_GrpEncryption->hide();
        m_GrpDebug->hide();
    }
    m_Pane->setMinimumWidth(0);
    pollTimer().start();
    poll().skipOnce = true;
    // As after a disconnection, the timer left running.
    {
        // One lock spans both resets, so code that takes the same lock cannot find the own-ship
        // editors cleared and the model still old. The block ends it before the refresh below.
        QMutexLocker locker(&pageLock());
        resetSubEditors();
        resetModel();
    }
    refreshFromModel();
    m_BtnProgram->setHighlight(false);
}

// Creates the widgets and the entries that need no translation. The mode, DSC, dummy VDO, alarm
// and converter lists stay empty here, because updateText() fills them in the current language.
void qwAisSetting_K765::init()
{
    m_StaticData = new qwShipStaticData(this);
    addChildWidget(m_StaticData);
    m_Dimension = new qwShipDimension(this);
    addChildWidget(m_Dimension);
    m_GrpBaud = new xqGroupBox(this);
    m_GrpGnss = new xqGroupBox(this);
    m_GrpAdvanced = new xqGroupBox(this);
    m_GrpEncryption = new xqGroupBox(this);
    m_GrpDebug = new xqGroupBox(this);
    // The list holds the addresses of the members, since the members themselves have to receive
    // the new pointers. A label left out would stay null and fail at its first use in setupDisp().
    for (xqLabel** l : {&m_LblPort1, &m_LblPort2, &m_LblRate, &m_LblMode, &m_LblSystem, &m_LblDsc, &m_LblDummyVdo,
                        &m_LblAlarm, &m_LblConverter, &m_LblDestMmsi})
        *l = new xqLabel(this);
    for (xqComboBox** c : {&m_Port1, &m_Port2, &m_Rate, &m_Mode, &m_Dsc, &m_DummyVdo, &m_Alarm, &m_Converter})
        *c = new xqComboBox(this);
    for (xqComboBox* port : {m_Port1, m_Port2}) {
        // The codes are not the positions: 38400 bps is the third entry, index 2, but has code 3.
        // That is why the port lists are shown and read by data and not by index.
        port->addItem_Int(QStringLiteral(" 4800-bps"), 0);
        port->addItem_Int(QStringLiteral(" 9600-bps"), 1);
        port->addItem_Int(QStringLiteral("38400-bps"), 3);
    }
    // "Disable Output" must stay the first entry, because updateText() renames item 0. The numbers
    // carry themselves as code, so entry "5" stores 5 and the disabled entry stores 0.
    m_Rate->addItem_Int(QStringLiteral("Disable Output"), 0);
    for (int i = 1; i <= 10; ++i)
        m_Rate->addItem_Int(QString::number(i), i);
    for (xqCheckBox*& box : m_Gnss) {
        box = new xqCheckBox(this);
        box->setChecked(false);
    }
    m_EncEnabled = new xqCheckBox(this);
    m_EncAddressed = new xqCheckBox(this);
    m_DestMmsi = new xqLineEdit(this);
    xClassBLists::acceptMmsiDigits(m_DestMmsi, m_LblDestMmsi);
    m_Key = new qwEncryptionKey(this, QStringLiteral("CEK"));
    addChildWidget(m_Key);
    m_QueryStatus = new xqCheckBox(this);
    m_QueryStatus->setText(QStringLiteral("Query device status"));
    // Checked from the start, so statusQuery() returns the query until the user clears the box.
    m_QueryStatus->setChecked(true);
    m_BtnReset = new xqPushButton(this);
    m_BtnReset->setIcon(QIcon(QStringLiteral(":/restore.png")));
    m_BtnProgram = new xqPushButton(this);
    m_BtnProgram->setIcon(QIcon(QStringLiteral(":/arrow_enter.png")));
    m_BtnRead = new xqPushButton(this);
    m_BtnRead->setIcon(QIcon(QStringLiteral(":/refresh.png")));
    m_Pane = new xqPlainTextEdit(this);
}

// Places what init() has made. A layout constructed with a group box installs itself there and
// gives the box ownership of the widgets added to it.
void qwAisSetting_K765::setupDisp()
{
    auto* baud = new QGridLayout(m_GrpBaud);
    baud->addWidget(m_LblPort1, 0, 0);
    baud->addWidget(m_Port1, 0, 1);
    baud->addWidget(m_LblPort2, 1, 0);
    baud->addWidget(m_Port2, 1, 1);

    auto* gnss = new QGridLayout(m_GrpGnss);
    gnss->addWidget(m_LblRate, 0, 0);
    // The rate and mode lists span four columns, the same four that the GNSS boxes fill one by one
    // in the row below.
    gnss->addWidget(m_Rate, 0, 1, 1, 4);
    gnss->addWidget(m_LblMode, 1, 0);
    gnss->addWidget(m_Mode, 1, 1, 1, 4);
    gnss->addWidget(m_LblSystem, 2, 0);
    // Columns in the order GPS, Galileo, GLONASS, BeiDou.
    for (int i = 0; i < 4; ++i)
        gnss->addWidget(m_Gnss[size_t(i)], 2, 1 + i);

    auto* advanced = new QGridLayout(m_GrpAdvanced);
    advanced->addWidget(m_LblDsc, 0, 0);
    advanced->addWidget(m_Dsc, 0, 1);
    advanced->addWidget(m_LblDummyVdo, 1, 0);
    advanced->addWidget(m_DummyVdo, 1, 1);
    advanced->addWidget(m_LblAlarm, 2, 0);
    advanced->addWidget(m_Alarm, 2, 1);
    advanced->addWidget(m_LblConverter, 3, 0);
    advanced->addWidget(m_Converter, 3, 1);

    xClassBLists::layoutEncryption(new QGridLayout(m_GrpEncryption), m_EncEnabled, m_EncAddressed, m_LblDestMmsi,
                                   m_DestMmsi, m_Key);

    auto* debug = new QHBoxLayout(m_GrpDebug);
    debug->addWidget(m_QueryStatus);
    debug->addStretch(1);

    // Made without a parent, because scrolledGroups() takes it below and puts the groups into the
    // scrolled side of the splitter.
    auto* grid = new QGridLayout;
    grid->addWidget(m_StaticData, 0, 0);
    grid->addWidget(m_Dimension, 0, 1);
    grid->addWidget(m_GrpBaud, 1, 0);
    grid->addWidget(m_GrpAdvanced, 1, 1);
    grid->addWidget(m_GrpGnss, 2, 0);
    grid->addWidget(m_GrpEncryption, 2, 1);
    grid->addWidget(m_GrpDebug, 3, 0);

    m_Splitter = xClassBLists::commandSplitter(this, xClassBLists::scrolledGroups(grid), m_Pane, true);
    xClassBLists::layoutPage(this, m_Splitter, m_BtnReset, m_BtnProgram, m_BtnRead);
}

// Leads the user's edits to handleDataChanged. A new editable widget has to be connected here as
// well as handled in showModel() and storeWidgets(), or its edits go unnoticed.
void qwAisSetting_K765::setupConnection()
{
    setupPattern(m_Pane, m_BtnProgram);
    connect(m_BtnRead, &QPushButton::clicked, this, &qwSettingsPage::requestRefresh);
    connect(m_BtnReset, &QPushButton::clicked, this, &qwAisSetting_K765::handle_SendResetCommand);
    connect(m_StaticData, &xqWidget::signal_DataChanged, this, &qwSettingsPage::handleDataChanged);
    connect(m_Dimension, &xqWidget::signal_DataChanged, this, &qwSettingsPage::handleDataChanged);
    connect(m_Key, &xqWidget::signal_DataChanged, this, &qwSettingsPage::handleDataChanged);
    for (xqComboBox* box : {m_Port1, m_Port2, m_Rate, m_Mode, m_Dsc, m_DummyVdo, m_Alarm, m_Converter})
        connect(box, &QComboBox::currentTextChanged, this, &qwSettingsPage::handleDataChanged);
    for (xqCheckBox* box : {m_EncEnabled, m_EncAddressed, m_QueryStatus})
        connect(box, &xqCheckBox::checkStateChanged, this, &qwSettingsPage::handleDataChanged);
    connect(m_DestMmsi, &QLineEdit::textChanged, this, &qwSettingsPage::handleDataChanged);
    // The rule between the boxes runs first, so that handleDataChanged finds the selection already
    // settled and does not take up a combination the rule is about to undo.
    for (xqCheckBox* box : m_Gnss)
        connect(box, &xqCheckBox::checkStateChanged, this, [this] {
            handleGnssDataChanged();
            handleDataChanged();
        });
    // The selected flag is ignored, as regularCheckProc() asks for itself whether this is the
    // current tab.
    connect(this, &xqWidget::signal_TabSelectedChange, this, [this](bool) { regularCheckProc(); });
}

// Holds the page lock while texts and list entries change. It touches captions and entries, not
// the model, so a change of language leaves the stored settings alone.
void qwAisSetting_K765::updateText()
{
    QMutexLocker locker(&pageLock());
    m_GrpBaud->setTitle(xqLanguist::tr("Configure NMEA 0183 Baud Rate"));
    m_LblPort1->setText(xqLanguist::tr("Port 1"));
    m_LblPort2->setText(xqLanguist::tr("Port 2"));
    m_GrpGnss->setTitle(xqLanguist::tr("GNSS Setting"));
    m_LblRate->setText(xqLanguist::tr("GNSS Update Rate"));
    // Only this entry of the rate list has words in it. Renaming it in place keeps its code 0 and
    // the current selection, which a refill would have to restore.
    m_Rate->setItemText(0, xqLanguist::tr("Disable Output"));
    m_LblMode->setText(xqLanguist::tr("GNSS Mode"));
    xSettingsList::refill(m_Mode, xClassBLists::modeItems());
    m_LblSystem->setText(xqLanguist::tr("GNSS System"));
    m_Gnss[kGps]->setText(Lang::text(Lang::Lang_GPS));
    m_Gnss[kGalileo]->setText(Lang::text(Lang::Lang_Galileo));
    m_Gnss[kGlonass]->setText(Lang::text(Lang::Lang_GLONASS));
    m_Gnss[kBeiDou]->setText(Lang::text(Lang::Lang_BeiDou));
    m_GrpAdvanced->setTitle(xqLanguist::tr("Advanced Configuration"));
    xClassBLists::captionAdvanced(m_LblDsc, m_LblDummyVdo, m_LblAlarm);
    m_LblConverter->setText(Lang::text(Lang::Lang_NmeaConverter));
    m_LblConverter->setToolTip(Lang::text(Lang::Lang_Nmea0183To2000));
    for (xqComboBox* box : {m_Dsc, m_DummyVdo, m_Alarm, m_Converter})
        xSettingsList::refill(box, xClassBLists::disableEnable());
    m_GrpEncryption->setTitle(xqLanguist::tr("Encryption"));
    xClassBLists::captionEncryption(m_EncEnabled, m_EncAddressed, m_LblDestMmsi);
    m_GrpDebug->setTitle(QStringLiteral("Debug"));
    m_BtnReset->setText(xqLanguist::tr("Reset"));
    m_BtnProgram->setText(Lang::text(Lang::Lang_ProgramDevice));
    m_BtnProgram->setToolTip(Lang::text(Lang::Lang_SendCurrentSetting));
    m_BtnRead->setText(Lang::text(Lang::Lang_ReadDeviceSettings));
    m_BtnRead->setToolTip(Lang::text(Lang::Lang_ReadDeviceSettings));
    m_Dimension->updateText();
}

// Takes one copy of the settings and uses it both for the widgets and for m_Shown. Reading the
// model twice could record a value that the widgets never displayed.
void qwAisSetting_K765::showModel()
{
    const S s = xZarnDevice_K765::settings();
    m_Shown = s;
    // The lists are matched by code. A code without an entry appears as an item of its own, so an
    // unfamiliar device value is shown and not replaced by a neighbour.
    xSettingsList::showDeviceCode(m_Port1, int(s.m_Baudrate[0]), L::ByData);
    xSettingsList::showDeviceCode(m_Port2, int(s.m_Baudrate[1]), L::ByData);
    xSettingsList::showDeviceCode(m_Rate, int(s.m_GnssOutputInterval), L::ByData);
    xSettingsList::showDeviceCode(m_Mode, int(s.m_GnssDynamicModel), L::ByData);
    xSettingsList::showDeviceCode(m_DummyVdo, int(s.m_DummayVdoOutput), L::ByData);
    xSettingsList::showDeviceCode(m_Alarm, int(s.m_AlarmEnabled), L::ByData);
    xSettingsList::showDeviceCode(m_Dsc, int(s.m_DscMonitoringEnable), L::ByData);
    xSettingsList::showDeviceCode(m_Converter, int(s.m_NmeaConverterEnable), L::ByData);
    // The boxes show the device's selection as it is: the rule between them
    // acts on the user's changes only.
    for (int i = 0; i < 4; ++i) {
        // Without the blocker the first setChecked would start the exclusion rule while the other
        // boxes still show the former selection.
        const QSignalBlocker quiet(m_Gnss[size_t(i)]);
        // Bit i belongs to box i: a mask of 5, binary 0101, checks GPS and GLONASS. Bits above the
        // fourth have no box, but they survive in m_Shown.
        m_Gnss[size_t(i)]->setChecked((s.m_GnssSystemSelect >> i) & 1U);
    }
    // Follows the loop because it has to judge the finished selection, and the blocked signals
    // have kept the rule from running by itself.
    xGnssSelection::enableFor({m_Gnss[0], m_Gnss[1], m_Gnss[2], m_Gnss[3]}, {kGps, kGalileo}, {kGlonass, kBeiDou});
    m_EncEnabled->setChecked(s.m_Encryption_Enable != 0);
    m_EncAddressed->setChecked(s.m_Encryption_Addressed != 0);
    // An MMSI of 0 means none and leaves the field empty. storeWidgets() turns an empty text back
    // into 0, so the value makes the round trip.
    m_DestMmsi->setText(s.m_Encryption_Dest_MMSI ? QString::number(s.m_Encryption_Dest_MMSI) : QString());
}

// Collects the values from the widgets first and then writes them in a single edit of the model.
// The optional values may be empty, when a list has no code to give, and such a field then keeps
// what the model holds.
void qwAisSetting_K765::storeWidgets()
{
    // A list the user did not change keeps the device's code the page showed:
    // when the link ends a list drops its "Device value" item and stands on
    // an entry of its own, which must not go to the next unit.
    const auto chosen = [](const xqComboBox* box, int shown) {
        return box->isChanged() ? xSettingsList::code(box, L::ByData) : std::optional<int>(shown);
    };
    const std::optional<int> port1 = chosen(m_Port1, int(m_Shown.m_Baudrate[0])),
                             port2 = chosen(m_Port2, int(m_Shown.m_Baudrate[1])),
                             rate = chosen(m_Rate, m_Shown.m_GnssOutputInterval),
                             mode = chosen(m_Mode, m_Shown.m_GnssDynamicModel),
                             vdo = chosen(m_DummyVdo, m_Shown.m_DummayVdoOutput),
                             dsc = chosen(m_Dsc, m_Shown.m_DscMonitoringEnable),
                             converter = chosen(m_Converter, m_Shown.m_NmeaConverterEnable),
                             alarm = chosen(m_Alarm, m_Shown.m_AlarmEnabled);
    // A box the user did not change keeps what the page showed.
    uint32_t mask = m_Shown.m_GnssSystemSelect;
    // Starts from the shown mask and alters changed bits alone. With 3 shown (GPS and Galileo),
    // clearing Galileo gives 3 & ~2 = 1, and checking BeiDou gives 1 | 8 = 9. Bits without a box
    // pass through as they were.
    for (int i = 0; i < 4; ++i)
        if (m_Gnss[size_t(i)]->isChanged())
            mask = m_Gnss[size_t(i)]->isChecked() ? (mask | 1U << i) : (mask & ~(1U << i));
    // toUInt() gives 0 for an empty text or one that is no number, which is the value for no
    // destination.
    const uint32_t dest = m_DestMmsi->isChanged() ? m_DestMmsi->text().toUInt() : m_Shown.m_Encryption_Dest_MMSI;
    // The box knows two states, the model an integer. A device value of 2 shows as checked and
    // stays 2 until the user changes the box; after that 1 or 0 is stored.
    const int32_t encEnabled =
        m_EncEnabled->isChanged() ? (m_EncEnabled->isChecked() ? 1 : 0) : m_Shown.m_Encryption_Enable;
    const int32_t encAddressed =
        m_EncAddressed->isChanged() ? (m_EncAddressed->isChecked() ? 1 : 0) : m_Shown.m_Encryption_Addressed;
    xZarnDevice_K765::editSettings([&](S& s) {
        if (port1)
            s.m_Baudrate[0] = uint32_t(*port1);
        if (port2)
            s.m_Baudrate[1] = uint32_t(*port2);
        if (rate)
            s.m_GnssOutputInterval = *rate;
        if (vdo)
            s.m_DummayVdoOutput = *vdo;
        if (dsc)
            s.m_DscMonitoringEnable = *dsc;
        if (converter)
            s.m_NmeaConverterEnable = *converter;
        if (alarm)
            s.m_AlarmEnabled = *alarm;
        if (mode)
            s.m_GnssDynamicModel = *mode;
        // These four need no test: each was worked out above, either from its widget or from
        // m_Shown, and so has a value.
        s.m_GnssSystemSelect = mask;
        s.m_Encryption_Dest_MMSI = dest;
        s.m_Encryption_Enable = encEnabled;
        s.m_Encryption_Addressed = encAddressed;
    });
}

// Puts the own-ship queries before those of the model, whose std::string entries are converted for
// the Qt list.
QStringList qwAisSetting_K765::unreadSettings() const
{
    QStringList unread = xClassBLists::ownShipUnread();
    for (const std::string& query : xZarnDevice_K765::unread())
        unread << QString::fromStdString(query);
    return unread;
}

// The two groups name boxes by their index in the first list, so that list must keep the bit order
// of the mask.
void qwAisSetting_K765::handleGnssDataChanged()
{
    // GPS or Galileo with GLONASS or BeiDou; GLONASS with BeiDou alone.
    xGnssSelection::apply({m_Gnss[0], m_Gnss[1], m_Gnss[2], m_Gnss[3]}, {kGps, kGalileo}, {kGlonass, kBeiDou});
}

// The status letter goes to the own-ship and model sentences; the key part has a fixed 'C'. Since
// the method is const and only reads, the pane can be rebuilt from it at will.
std::vector<std::string> qwAisSetting_K765::genCommands(char status) const
{
    // The K765 never reports its key: a key goes out only once typed.
    return xClassBLists::ownShipThen(status, {xZarnDevice_K765::getSentence(status), m_Key->cekSentences('C')});
}

void qwAisSetting_K765::resetModel()
{
    xZarnDevice_K765::reset();
}

// The child editors keep their own record of changes. These three must be the same as in
// subEditorPages(), or an edit in one would count in one place and not in the other.
bool qwAisSetting_K765::subEditorsChanged() const
{
    return m_StaticData->isChanged() || m_Dimension->isChanged() || m_Key->isChanged();
}

// m_Shown has to move on with the model when edits become the new starting point. Say the rate was
// shown as 1 and 5 was stored since: with the old copy, an unchanged rate list would put 1 back at
// the next storeWidgets().
void qwAisSetting_K765::updateSubEditorsPrevious()
{
    m_Shown = xZarnDevice_K765::settings();
    m_StaticData->updatePreviousData();
    m_Dimension->updatePreviousData();
    m_Key->updatePreviousData();
}

void qwAisSetting_K765::resetSubEditors()
{
    m_StaticData->reset();
    m_Dimension->reset();
}

void qwAisSetting_K765::programStarted()
{
    widgetGroup()->updatePreviousData();
}

QString qwAisSetting_K765::statusQuery() const
{
    return m_QueryStatus->isChecked() ? QString::fromLatin1(StatusQuery) : QString();
}

// The values are given by position, so their order has to match the members of Input. An app
// status other than 0 makes the tick count as not qualifying, whatever the caller found.
xSettingsPoll::Input qwAisSetting_K765::pollConditions(bool qualifies) const
{
    return {qualifies && xZarnAppConfig::appStatus() == 0, xZarnAppConfig::isWiFiBridgetMode(), true};
}

// A tick that sends the query is a counting tick too, so both kinds run the checks. On other ticks
// the Wi-Fi kind and the Program state stay as last found.
void qwAisSetting_K765::pollTicked(xSettingsPoll::Tick tick)
{
    if (tick == xSettingsPoll::Tick::Counted || tick == xSettingsPoll::Tick::Query) {
        regularCheckWiFi();
        regularCheckProc();
    }
}

void qwAisSetting_K765::regularCheckWiFi()
{
    const int state = xZarnDevice_K765::wifiModuleKind();
    if (state == m_LastWiFi)
        return;
    // Remembered before the message goes out, so that a handler which leads back here finds the
    // kind already known and does not report it twice.
    m_LastWiFi = state;
    emitMsgToParent(xMsg::Update_WiFi_Tab, state);
}

// Called from poll ticks, from a change of tab and from the session messages. While another tab is
// selected it returns early and m_ProgramReady keeps its last value; selecting this tab checks it
// again.
void qwAisSetting_K765::regularCheckProc()
{
    if (!isCurrentWidget())
        return;
    // programEnabled() passes this flag on to the base class, so it is set before the refusal is
    // worked out anew.
    m_ProgramReady = xZarnAppConfig::isSessionConnected();
    updateProgramRefusal();
}

QList<const xqWidget*> qwAisSetting_K765::subEditorPages() const
{
    return {m_StaticData, m_Dimension, m_Key};
}

// Sends the device reset, provided a guard value is configured. Without one the user gets a
// message and the method ends before any sentence is built.
void qwAisSetting_K765::handle_SendResetCommand()
{
    const std::optional<QString> guard = xqConfigIni::resetGuard();
    if (!guard) {
        xqMessageBox box(this);
        box.setIcon(QMessageBox::Information);
        box.setText(xqLanguist::tr("Reset is not configured ([Service] ResetGuard)."));
        xqMessageBox::ask(box);
        return;
    }
    // With a guard of 1234 the body reads "$PZRN,C,USER,183,1234,1,Reset setting"; the checksum is
    // then added to this finished text, so it has to come last.
    const std::string body = "$PZRN,C,USER,183," + guard->toStdString() + ",1,Reset setting";
    sendCommand(QString::fromStdString(xNmea0183_ex::appendChecksum(body, true)), xSendData_WithoutPromptInConsole);
}

// Built once, at the first call, and shared by the pages. The handlers therefore capture nothing
// and get the page they work on as an argument.
const xqMsgTable<qwAisSetting_K765>& qwAisSetting_K765::msgTable()
{
    using P = qwAisSetting_K765;
    static const xqMsgTable<P> table{
        // Program follows the link at once, not at the next poll tick: on the
        // program's first link it stayed disabled, without a reason, until then.
        {xMsg::Session_Connected, [](P& page, const QVariant&) { page.regularCheckProc(); }},
        {xMsg::Session_Disconnected,
         [](P& page, const QVariant&) {
             // No kind remembered, so after the next connection the Wi-Fi module is reported again
             // even if it is the same one as before.
             page.m_LastWiFi = -1;
             page.m_BtnProgram->setHighlight(false);
             page.poll().skipOnce = true;
             page.regularCheckProc();
         }},
        // An own-ship report refreshes the ship-data editors by themselves;
        // the pane, which Program sends as it stands, follows it here (an
        // SSD alone, as an imported file may hold, left the device's former
        // name in the pane and Program sent that).
        {xMsg::Update_Nmea0183_Formatter,
         [](P& page, const QVariant& var) {
             // Own-ship reports are not tied to one product, hence the check of the product type:
             // this page ignores them while another device is connected.
             const QString formatter = var.toString();
             if (xZarnDeviceInfo::productType() != page.pattern().productType
                 || (formatter != QLatin1String("SSD") && formatter != QLatin1String("VSD")))
                 return;
             // Both editors are brought up to date before the refresh, so the page is redrawn once
             // with the new ship data in place.
             page.m_StaticData->updateDispData();
             page.m_Dimension->updateDispData();
             page.refreshFromModel();
         }},
        {xMsg::Update_xPZRN,
         [](P& page, const QVariant& var) {
             // canConvert() comes before value(), which would otherwise hand back a default-made
             // qZarnData and hide that the message carried something else.
             if (xZarnDeviceInfo::productType() != page.pattern().productType || !var.canConvert<qZarnData>())
                 return;
             const xPZRNPar par = var.value<qZarnData>().m_PZRNPar;
             if (par.formatter() == "DFU" && par.ssf() == 'R')
                 page.poll().skipOnce = true;
         }},
    };
    return table;
}

// Uses the same table that the constructor gave to serveThrough(), so a new message needs just one
// new entry there.
void qwAisSetting_K765::handleOtherMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}
