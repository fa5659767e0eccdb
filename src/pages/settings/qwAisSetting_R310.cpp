/*
 * Runs the settings tab for the R310 on top of the common Class B page, adding four port lists,
 * GNSS and advanced settings and an encryption group. showModel fills the widgets from the static
 * model and keeps that copy in m_Shown; storeWidgets writes back what the user changed and m_Shown
 * for the rest. Both pass through updateDispData_GNSS, which ties the satellite system, the NMEA
 * version and the receiver module together. storeWidgets may therefore edit the model twice, the
 * second time to take over a version that those rules have forced. genCommands builds the
 * sentences from the resulting model and the key editor.
 */
#include "qwAisSetting_R310.h"

#include "pages/settings/qwEncryptionKey.h"
#include "pages/settings/qwShipDimension.h"
#include "pages/settings/qwShipStaticData.h"
#include "pages/settings/xClassBLists.h"

#include "core/xMsg.h"
#include "core/xqLanguist.h"
#include "core/xZarnAppConfig.h"
#include "device/xData_AisClassB.h"
#include "device/xZarnDeviceInfo.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqWidgetGroup.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqPlainTextEdit.h"

#include <QDebug>
#include <QGridLayout>
#include <QMutexLocker>

namespace {

using L = xSettingsList::Kind;
using S = xZarnDevice_R310::Settings;
using Lang = xqLanguist;

// The code of the "4.1" entry in the version list, compared directly with the version in the
// model.
constexpr int kV41 = 1;
// The receiver module value with which the system list is offered; with any other the system and
// version rows are hidden.
constexpr int kModuleWithSystems = 2;
// Grid rows of the port lists: NMEA 1 Input, NMEA 1 Output, NMEA 2 Input, NMEA 2 Output.
constexpr int kPortRow[] = {1, 0, 3, 2};

// Handed to the base constructor before the page exists, so it uses constants only. Unlike the
// K765 page, this one has its values stored as unchanged when Program starts.
qwSettingsPage::Pattern r310Pattern()
{
    qwSettingsPage::Pattern p;
    p.productType = xZarnDeviceInfo::Product_R310;
    p.updateMsg = xMsg::Update_UserData_R310;
    p.programFlags = qwClassBPage::ProgramFlags;
    p.programPaceMs = qwClassBPage::ProgramPaceMs;
    p.storeUnchangedOnProgram = true;
    p.editBeforeProgram = false; // the pane as it stands
    return p;
}

using xClassBLists::isGalileoSystem;

} // namespace

// The state lives as long as the program and is shared by the pages of this class, so the caller
// must not delete it.
xSettingsPoll* qwAisSetting_R310::pollState()
{
    static xSettingsPoll state;
    return &state;
}

// The order matters: init() makes the widgets, setupDisp() places them, updateText() fills the
// translated lists, and connections come last so that this filling is not taken for an edit.
qwAisSetting_R310::qwAisSetting_R310(QWidget* parent) : qwClassBPage(r310Pattern(), parent)
{
    setObjectName(QStringLiteral("qwAisSetting_R310"));
    qDebug() << objectName();
    setTheProperty(12);
    init();
    setupDisp();
    updateText();
    setupConnection();
    m_BtnProgram->setHighlight(false);
    if (!xZarnAppConfig::isZarnDataLogger())
        m_BtnReset->hide();
    // As after a disconnection.
    {
        // The lock covers the reset alone and is released before the refresh, which then shows the
        // emptied model.
        QMutexLocker locker(&pageLock());
        resetModel();
    }
    m_LastWiFi = -1;
    pollTimer().stop(); // until the first connection
    refreshFromModel();
    m_BtnProgram->setHighlight(false);
}

// Creates the widgets this page adds to the common ones. The static data and dimension editors,
// which setupDisp() places, are not made here but come with the base class.
void qwAisSetting_R310::init()
{
    m_Key = new qwEncryptionKey(this, QString());
    m_Key->setFormatter(QStringLiteral("CEK"));
    addChildWidget(m_Key);
    m_GrpBaud = new xqGroupBox(this);
    m_GrpGnss = new xqGroupBox(this);
    m_GrpAdvanced = new xqGroupBox(this);
    m_GrpEncryption = new xqGroupBox(this);
    for (size_t i = 0; i < m_Port.size(); ++i) {
        m_LblPort[i] = new xqLabel(this);
        m_Port[i] = new xqComboBox(this);
        xSettingsList::refill(m_Port[i], baudItems());
    }
    for (xqLabel** l : {&m_LblInterval, &m_LblMode, &m_LblSystem, &m_LblNmeaVersion, &m_LblDsc, &m_LblDummyVdo,
                        &m_LblAlarm, &m_LblDestMmsi})
        *l = new xqLabel(this);
    for (xqComboBox** c : {&m_Interval, &m_Mode, &m_System, &m_NmeaVersion, &m_Dsc, &m_DummyVdo, &m_Alarm})
        *c = new xqComboBox(this);
    // Without a text for now: updateText() names item 0 in the current language, so this entry
    // must stay the first one.
    m_Interval->addItem_Int(QString(), 0);
    for (int i = 1; i <= 10; ++i)
        m_Interval->addItem_Int(QString::number(i), i);
    m_NmeaVersion->addItem_Int(QStringLiteral("4.0"), 0);
    m_NmeaVersion->addItem_Int(QStringLiteral("4.1"), kV41);
    // Locked until updateDispData_GNSS() finds a known version together with a system that leaves
    // the choice open.
    m_NmeaVersion->setEnabled(false);
    m_EncEnabled = new xqCheckBox(this);
    m_EncAddressed = new xqCheckBox(this);
    m_DestMmsi = new xqLineEdit(this);
    xClassBLists::acceptMmsiDigits(m_DestMmsi, m_LblDestMmsi);
    // Hidden until the model names a receiver module with selectable systems; showModel() decides
    // that through updateDispData_GNSS().
    m_LblSystem->hide();
    m_System->hide();
    pollTimer().start();
    // Makes the present state of the widgets the starting point, so that filling the lists above
    // does not count as a change by the user.
    widgetGroup()->updatePreviousData();
}

// The arrangement only. The page keeps the port lists in the order of the model's baud rates, and
// the grid rows are chosen apart from that.
void qwAisSetting_R310::setupDisp()
{
    auto* baud = new QGridLayout(m_GrpBaud);
    for (size_t i = 0; i < m_Port.size(); ++i) {
        // Index 0 is NMEA 1 Output but goes to row 1, and index 1, the input, to row 0. Each input
        // thus stands above its output while m_Port[i] still matches m_Baudrate[i].
        baud->addWidget(m_LblPort[i], kPortRow[i], 0);
        baud->addWidget(m_Port[i], kPortRow[i], 1);
    }
    // Row 4 is empty, below the four ports in rows 0 to 3, and takes the spare height so that the
    // lists stay together at the top.
    baud->setRowStretch(4, 1);
    auto* gnss = new QGridLayout(m_GrpGnss);
    gnss->addWidget(m_LblInterval, 0, 0);
    gnss->addWidget(m_Interval, 0, 1);
    gnss->addWidget(m_LblMode, 1, 0);
    gnss->addWidget(m_Mode, 1, 1);
    gnss->addWidget(m_LblSystem, 2, 0);
    gnss->addWidget(m_System, 2, 1);
    gnss->addWidget(m_LblNmeaVersion, 3, 0);
    gnss->addWidget(m_NmeaVersion, 3, 1);
    gnss->setRowStretch(4, 1);
    auto* advanced = new QGridLayout(m_GrpAdvanced);
    advanced->addWidget(m_LblDsc, 0, 0);
    advanced->addWidget(m_Dsc, 0, 1);
    advanced->addWidget(m_LblDummyVdo, 1, 0);
    advanced->addWidget(m_DummyVdo, 1, 1);
    advanced->addWidget(m_LblAlarm, 2, 0);
    advanced->addWidget(m_Alarm, 2, 1);
    xClassBLists::layoutEncryption(new QGridLayout(m_GrpEncryption), m_EncEnabled, m_EncAddressed, m_LblDestMmsi,
                                   m_DestMmsi, m_Key);
    auto* grid = new QGridLayout;
    grid->addWidget(m_StaticData, 0, 0);
    grid->addWidget(m_Dimension, 0, 1);
    grid->addWidget(m_GrpBaud, 1, 0);
    grid->addWidget(m_GrpAdvanced, 1, 1);
    grid->addWidget(m_GrpEncryption, 2, 0);
    grid->addWidget(m_GrpGnss, 2, 1);
    layoutPage(grid, false);
}

// The common widgets are connected by the base class; here follow those that this page has added.
void qwAisSetting_R310::setupConnection()
{
    setupCommonConnections();
    connect(m_BtnAux, &QPushButton::clicked, m_Received, &QPlainTextEdit::clear);
    connect(m_Key, &xqWidget::signal_DataChanged, this, &qwSettingsPage::handleDataChanged);
    for (xqComboBox* box : m_Port)
        connect(box, &QComboBox::currentTextChanged, this, &qwSettingsPage::handleDataChanged);
    // The system list needs no slot of its own, because storeWidgets() applies the rules between
    // system and version.
    for (xqComboBox* box : {m_Interval, m_Mode, m_System, m_NmeaVersion, m_Dsc, m_DummyVdo, m_Alarm})
        connect(box, &QComboBox::currentTextChanged, this, &qwSettingsPage::handleDataChanged);
    for (xqCheckBox* box : {m_EncEnabled, m_EncAddressed})
        connect(box, &xqCheckBox::checkStateChanged, this, &qwSettingsPage::handleDataChanged);
    connect(m_DestMmsi, &QLineEdit::textChanged, this, &qwSettingsPage::handleDataChanged);
}

void qwAisSetting_R310::updateText()
{
    {
        // The inner block ends the lock before the dimension editor updates its own texts.
        QMutexLocker locker(&pageLock());
        m_GrpBaud->setTitle(xqLanguist::tr("NMEA 0183 Baud Rate"));
        m_LblPort[0]->setText(xqLanguist::tr("NMEA 1 Output"));
        m_LblPort[1]->setText(xqLanguist::tr("NMEA 1 Input"));
        m_LblPort[2]->setText(xqLanguist::tr("NMEA 2 Output"));
        // The caption depends on the model as well as on the language. showModel() makes the same
        // choice, so a change to one has to be made in both.
        m_LblPort[3]->setText(xZarnDevice_R310::settings().m_Enable_WiFi_Module_Model != 0 ? xqLanguist::tr("NMEA 2 Input/Output")
                                                                                          : xqLanguist::tr("NMEA 2 Input"));
        m_GrpGnss->setTitle(xqLanguist::tr("GNSS Setting"));
        m_LblInterval->setText(xqLanguist::tr("Output Interval"));
        m_LblMode->setText(xqLanguist::tr("Mode"));
        m_LblSystem->setText(xqLanguist::tr("GNSS System"));
        m_LblNmeaVersion->setText(xqLanguist::tr("NMEA version"));
        m_GrpAdvanced->setTitle(xqLanguist::tr("Advanced Setting"));
        xClassBLists::captionAdvanced(m_LblDsc, m_LblDummyVdo, m_LblAlarm);
        m_GrpEncryption->setTitle(Lang::text(Lang::Lang_Encryption));
        xClassBLists::captionEncryption(m_EncEnabled, m_EncAddressed, m_LblDestMmsi);
        updateCommonTexts();
        m_BtnAux->setText(xqLanguist::tr("Clear"));
        m_Interval->setItemText(0, xqLanguist::tr("Disable Output"));
        xSettingsList::refill(m_Mode, xClassBLists::modeItems());
        xSettingsList::refill(m_DummyVdo, xClassBLists::disableEnable());
        xSettingsList::refill(m_Dsc, xClassBLists::disableEnable());
        // The codes run against the order of the entries: "Disable" is at index 0 with code 1,
        // "Enable" at index 1 with code 0. Reading this list by index would turn the alarm setting
        // round.
        xSettingsList::refill(m_Alarm, {{xqLanguist::tr("Disable"), 1}, {xqLanguist::tr("Enable"), 0}});
        xSettingsList::refill(m_System, xClassBLists::gnssSystemItems());
        updateDispData_GNSS(false); // the refilled entries' rules
    }
    m_Dimension->updateText();
}

// Shows one copy of the settings and keeps it in m_Shown, the reference for widgets the user does
// not touch.
void qwAisSetting_R310::showModel()
{
    const S s = xZarnDevice_R310::settings();
    m_Shown = s;
    for (size_t i = 0; i < m_Port.size(); ++i)
        xSettingsList::showDeviceCode(m_Port[i], int(s.m_Baudrate[i]), L::ByData);
    // Two fields of the model share this list: the flag says whether there is output at all, the
    // interval which number applies. storeWidgets() has to write both back together.
    xClassBLists::showGnssOutput(m_Interval, s.m_GnssOutput_Enabled != 0, s.m_GnssOutputInterval);
    xSettingsList::showDeviceCode(m_DummyVdo, s.m_DummayVdoOutput, L::ByData);
    // The device's flag, as its own value when no item has it.
    xSettingsList::showDeviceCode(m_Alarm, s.m_ALR_Flag, L::ByData);
    updateDispData_GNSS(true);
    // Only 1 shows as checked. Another value appears unchecked but is kept in m_Shown, so it
    // returns to the model unless the user changes the box.
    m_EncEnabled->setChecked(s.m_Encryption_Enable == 1);
    // With a Wi-Fi module model set, the separate NMEA 2 output row disappears and the remaining
    // row is named for both directions.
    const bool wifiPort = s.m_Enable_WiFi_Module_Model != 0;
    m_LblPort[2]->setHidden(wifiPort);
    m_Port[2]->setHidden(wifiPort);
    m_LblPort[3]->setText(wifiPort ? xqLanguist::tr("NMEA 2 Input/Output") : xqLanguist::tr("NMEA 2 Input"));
    m_EncAddressed->setChecked(s.m_Encryption_Addressed == 1);
    // Matched by index, unlike the other lists; storeWidgets() reads it by index too, and the two
    // must stay alike.
    xSettingsList::showDeviceCode(m_Dsc, s.m_Monitoring, L::ByIndex);
    // Cleared first, so that an MMSI of 0 leaves an empty field and not the number of the device
    // shown before.
    m_DestMmsi->clear();
    if (s.m_Dest_MMSI != 0)
        m_DestMmsi->setText(QString::number(s.m_Dest_MMSI));
    const bool engineering = xZarnAppConfig::isZarnDataLogger();
    // The engineering mode shows the group at all times; otherwise the device has to report its
    // encryption function as 1.
    m_GrpEncryption->setVisible(engineering || s.m_Encryption_Function == 1);
    showEngineeringPanes();
}

// Applies the rules between module, system and version. With fromModel true it also sets the lists
// to the device's values; with false it leaves the user's choices standing and adjusts only what
// follows from them.
void qwAisSetting_R310::updateDispData_GNSS(bool fromModel)
{
    const S s = xZarnDevice_R310::settings();
    const bool systems = s.m_GnssModule == kModuleWithSystems;
    m_LblSystem->setHidden(!systems);
    m_System->setHidden(!systems);
    if (!systems) {
        m_LblNmeaVersion->hide();
        m_NmeaVersion->hide();
    }
    if (fromModel)
        xSettingsList::showDeviceCode(m_System, s.m_GnssSystemSelect, L::ByData);
    bool allowed = true;
    // A version below 0 hides the row and leaves allowed at true, so the Galileo entries are not
    // barred on the strength of a version nobody knows.
    if (s.m_GNSS_NMEA_Version >= 0 && systems) {
        m_LblNmeaVersion->show();
        m_NmeaVersion->show();
        if (fromModel)
            xSettingsList::showDeviceCode(m_NmeaVersion, s.m_GNSS_NMEA_Version, L::ByData);
        // A Galileo system the user picks takes version 4.1 with it; one the
        // device reported stays beside the version it reported.
        if (isGalileoSystem(s.m_GnssSystemSelect)) {
            // Sets the list, not the model. storeWidgets() reads the list again afterwards to
            // carry the forced version over.
            if (!fromModel && m_System->isChanged())
                xSettingsList::showDeviceCode(m_NmeaVersion, kV41, L::ByData);
            m_NmeaVersion->setEnabled(false);
        } else {
            m_NmeaVersion->setEnabled(true);
        }
        // Judged by the version in the model, not by the list: 0 bars the Galileo entries, 1
        // admits them. A version the user has just picked must therefore be stored before this
        // runs.
        allowed = s.m_GNSS_NMEA_Version == kV41;
    } else {
        m_LblNmeaVersion->hide();
        m_NmeaVersion->hide();
    }
    xClassBLists::showGalileoEntries(m_System, true, allowed);
    if (fromModel)
        xSettingsList::showDeviceCode(m_Mode, s.m_GnssDynamicModel, L::ByData);
}

// Reads the widgets, edits the model, applies the GNSS rules and, where these may have forced a
// version, edits the model again.
void qwAisSetting_R310::storeWidgets()
{
    const auto code = [](const xqComboBox* box) { return xSettingsList::code(box, L::ByData); };
    // A list the user did not change keeps the device's code the page showed:
    // when the link ends a list drops its "Device value" item and stands on
    // an entry of its own, which must not go to the next unit.
    const auto chosen = [&code](const xqComboBox* box, int shown) {
        // An unchanged list answers with the shown code, a changed one with the code of its entry.
        // An empty result leaves the model's field as it is.
        return box->isChanged() ? code(box) : std::optional<int>(shown);
    };
    std::array<std::optional<int>, 4> ports;
    for (size_t i = 0; i < ports.size(); ++i)
        ports[i] = chosen(m_Port[i], int(m_Shown.m_Baudrate[i]));
    // The system and alarm codes are read without that fallback, since the edit below tests for
    // itself whether the user changed them.
    const std::optional<int> vdo = chosen(m_DummyVdo, m_Shown.m_DummayVdoOutput), system = code(m_System),
                             mode = chosen(m_Mode, m_Shown.m_GnssDynamicModel), alarm = code(m_Alarm);
    const std::optional<int> dsc =
        m_Dsc->isChanged() ? xSettingsList::code(m_Dsc, L::ByIndex) : std::optional<int>(m_Shown.m_Monitoring);
    // isHidden() tells whether the row itself was hidden. isVisible() would also be false while
    // another tab is in front, and a picked version would then be lost.
    const bool versionShown = !m_NmeaVersion->isHidden();
    const std::optional<int> version = code(m_NmeaVersion);
    // A field the user did not change keeps what the page showed.
    const uint32_t dest = m_DestMmsi->isChanged() ? m_DestMmsi->text().toUInt() : m_Shown.m_Dest_MMSI;
    const int32_t encEnabled =
        m_EncEnabled->isChanged() ? (m_EncEnabled->isChecked() ? 1 : 0) : m_Shown.m_Encryption_Enable;
    const int32_t encAddressed =
        m_EncAddressed->isChanged() ? (m_EncAddressed->isChecked() ? 1 : 0) : m_Shown.m_Encryption_Addressed;
    // The system rule needs the module from the model under edit: a changed system is stored for
    // module 2 only, and with any other module it becomes 0.
    xZarnDevice_R310::editSettings([&](S& s) {
        for (size_t i = 0; i < ports.size(); ++i)
            if (ports[i])
                s.m_Baudrate[i] = uint32_t(*ports[i]);
        // The output as the device holds it until the user picks an entry.
        if (m_Interval->isChanged())
            xClassBLists::storeGnssOutput(m_Interval, s.m_GnssOutput_Enabled, s.m_GnssOutputInterval);
        else {
            s.m_GnssOutput_Enabled = m_Shown.m_GnssOutput_Enabled;
            s.m_GnssOutputInterval = m_Shown.m_GnssOutputInterval;
        }
        if (vdo)
            s.m_DummayVdoOutput = *vdo;
        // The rules act on what the user picked; the rest stays as shown.
        if (m_System->isChanged())
            s.m_GnssSystemSelect = s.m_GnssModule == kModuleWithSystems && system ? *system : 0;
        else
            s.m_GnssSystemSelect = m_Shown.m_GnssSystemSelect;
        // All three must hold: the row is shown, the entry has a code and the user changed it.
        // Otherwise the version from m_Shown stays, including a negative one.
        if (versionShown && version && m_NmeaVersion->isChanged())
            s.m_GNSS_NMEA_Version = *version;
        else
            s.m_GNSS_NMEA_Version = m_Shown.m_GNSS_NMEA_Version;
        if (mode)
            s.m_GnssDynamicModel = *mode;
        if (dsc)
            s.m_Monitoring = *dsc;
        s.m_Dest_MMSI = dest;
        s.m_Encryption_Enable = encEnabled;
        s.m_Encryption_Addressed = encAddressed;
        // The flag as the device holds it until the user picks an entry.
        s.m_ALR_Flag = alarm && m_Alarm->isChanged() ? *alarm : m_Shown.m_ALR_Flag;
    });
    // Has to follow the edit, as it reads the new system from the model. Say the version is 0 and
    // the user picks a Galileo system: the edit stores the system with version 0, this call moves
    // the list to code 1, and the edit below stores that 1.
    updateDispData_GNSS(false);
    // A Galileo system the user picked forces version 4.1: the model takes
    // the forced value (a version the device reported stays as it is).
    if (!m_NmeaVersion->isHidden() && (m_System->isChanged() || m_NmeaVersion->isChanged()))
        if (const std::optional<int> forced = code(m_NmeaVersion))
            xZarnDevice_R310::editSettings([&](S& s) { s.m_GNSS_NMEA_Version = *forced; });
}

// The own-ship queries come first, then those the R310 model still waits for.
QStringList qwAisSetting_R310::unreadSettings() const
{
    QStringList unread = xClassBLists::ownShipUnread();
    for (const std::string& query : xZarnDevice_R310::unread())
        unread << QString::fromStdString(query);
    return unread;
}

void qwAisSetting_R310::resetModel()
{
    xZarnDevice_R310::reset();
}

// The key editor is an addition of this page, so its edits are joined to those the base class
// knows. subEditorPages() and updateSubEditorsPrevious() must include it as well.
bool qwAisSetting_R310::subEditorsChanged() const
{
    return qwClassBPage::subEditorsChanged() || m_Key->isChanged();
}

// The base returns its list by value, so appending the key here does not alter anything the base
// keeps.
QList<const xqWidget*> qwAisSetting_R310::subEditorPages() const
{
    return qwClassBPage::subEditorPages() << m_Key;
}

// The snapshot is renewed along with the editors: an unchanged widget stores m_Shown, and an older
// copy would bring back values from before the last stored edit.
void qwAisSetting_R310::updateSubEditorsPrevious()
{
    qwClassBPage::updateSubEditorsPrevious();
    m_Key->updatePreviousData();
    m_Shown = xZarnDevice_R310::settings();
}

// The key sentences stand between the two groups of model sentences. The status letter reaches the
// own-ship and model parts but not the key.
std::vector<std::string> qwAisSetting_R310::genCommands(char status) const
{
    // The key in command form whatever the status, once known.
    return xClassBLists::ownShipThen(status, {xZarnDevice_R310::getSentence_PZARN(status), m_Key->cekSentences('C'),
                                      xZarnDevice_R310::getSentence(status)});
}
