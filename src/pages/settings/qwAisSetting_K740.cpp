/*
 * Builds the K740 settings page and moves values between its widgets and the xZarnDevice_K740
 * store. showModel() copies the store into the widgets and keeps that copy in m_Shown;
 * storeWidgets() writes back what the user changed and takes the rest from m_Shown, so a list
 * standing on a substitute entry cannot alter a setting. The GNSS lists depend on each other and
 * have their own pair of methods, handleDataChanged_GNSS() to store and updateDispData_GNSS() to
 * show. Device texts arrive through the message table and can set the GNSS ROM version that
 * decides on the Galileo entries.
 */
#include "qwAisSetting_K740.h"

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
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqWidgetGroup.h"
#include "widgets/views/xqGroupBox.h"

#include <QDebug>
#include <QGridLayout>
#include <QMutexLocker>

namespace {

using L = xSettingsList::Kind;
using S = xZarnDevice_K740::Settings;
using Lang = xqLanguist;

// These two are the codes m_GNSS_NMEA_Version holds and also the data of the list's entries, so a
// ByData lookup finds the entry from the stored value.
constexpr int kV40 = 2;
constexpr int kV41 = 3;
// Must equal the number handlePZRN_Text() stores for a text with "3.01".
constexpr int kRomWithGalileo = 3;

qwSettingsPage::Pattern k740Pattern()
{
    qwSettingsPage::Pattern p;
    p.productType = xZarnDeviceInfo::Product_K740;
    p.updateMsg = xMsg::Update_UserData_K740;
    p.programFlags = qwClassBPage::ProgramFlags;
    p.programPaceMs = qwClassBPage::ProgramPaceMs;
    p.storeUnchangedOnProgram = true;
    return p;
}

using xClassBLists::isGalileoSystem;

} // namespace

xSettingsPoll* qwAisSetting_K740::pollState()
{
    // A function static gives all instances of this page one state, which outlives each of them.
    static xSettingsPoll state;
    return &state;
}

// The order of the steps matters. init() creates the widgets the later steps use, and updateText()
// fills the translated lists before setupConnection(), so this first filling does not run through
// the connections made there. refreshFromModel() comes after the lists have entries to select
// from, and the poll timer starts last, when the page is complete.
qwAisSetting_K740::qwAisSetting_K740(QWidget* parent) : qwClassBPage(k740Pattern(), parent)
{
    serveThrough(msgTable());
    setObjectName(QStringLiteral("qwAisSetting_K740"));
    qDebug() << objectName();
    init();
    setupDisp();
    updateText();
    setupConnection();
    refreshFromModel();
    showEngineeringPanes();
    m_BtnProgram->setHighlight(false);
    // Reset and Read stay available only in the data logger application.
    if (!xZarnAppConfig::isZarnDataLogger()) {
        m_BtnReset->hide();
        m_BtnRead->hide();
    }
    m_StaticData->hideWidget_K740();
    pollTimer().start();
}

void qwAisSetting_K740::init()
{
    m_GrpBaud = new xqGroupBox(this);
    m_GrpGnss = new xqGroupBox(this);
    m_GrpAdvanced = new xqGroupBox(this);
    // The loops run over the addresses of the members, so each assignment sets the member pointer
    // itself. A label or list added to the class must be added here too, before any other method
    // uses it.
    for (xqLabel** l : {&m_LblPort1, &m_LblPort2, &m_LblInterval, &m_LblSystem, &m_LblNmeaVersion, &m_LblMode,
                        &m_LblDsc, &m_LblDummyVdo, &m_LblAlarm})
        *l = new xqLabel(this);
    for (xqComboBox** c : {&m_Port1, &m_Port2, &m_Interval, &m_System, &m_NmeaVersion, &m_Mode, &m_Dsc, &m_DummyVdo,
                           &m_Alarm})
        *c = new xqComboBox(this);
    xSettingsList::refill(m_Port1, baudItems());
    xSettingsList::refill(m_Port2, baudItems());
    // Entry 0 means no output and is created without a text; updateText() names it by index, so it
    // must stay first. The entries after it carry 1 to 10 as both text and code.
    m_Interval->addItem_Int(QString(), 0);
    for (int i = 1; i <= 10; ++i)
        m_Interval->addItem_Int(QString::number(i), i);
    m_NmeaVersion->addItem_Int(QStringLiteral("V4.0 "), kV40);
    m_NmeaVersion->addItem_Int(QStringLiteral("V4.1 "), kV41);
    // Locked until updateDispData_GNSS() knows the device's version and system.
    m_NmeaVersion->setEnabled(false);
    m_Msg27 = new xqCheckBox(this);
    m_Converter = new xqCheckBox(this);
    widgetGroup()->updatePreviousData();
}

void qwAisSetting_K740::setupDisp()
{
    auto* baud = new QGridLayout(m_GrpBaud);
    baud->addWidget(m_LblPort1, 0, 0);
    baud->addWidget(m_Port1, 0, 1);
    baud->addWidget(m_LblPort2, 1, 0);
    baud->addWidget(m_Port2, 1, 1);
    auto* gnss = new QGridLayout(m_GrpGnss);
    gnss->addWidget(m_LblInterval, 0, 0);
    gnss->addWidget(m_Interval, 0, 1);
    gnss->addWidget(m_LblSystem, 1, 0);
    gnss->addWidget(m_System, 1, 1);
    gnss->addWidget(m_LblNmeaVersion, 2, 0);
    gnss->addWidget(m_NmeaVersion, 2, 1);
    gnss->addWidget(m_LblMode, 3, 0);
    gnss->addWidget(m_Mode, 3, 1);
    auto* advanced = new QGridLayout(m_GrpAdvanced);
    advanced->addWidget(m_LblDsc, 0, 0);
    advanced->addWidget(m_Dsc, 0, 1);
    advanced->addWidget(m_LblDummyVdo, 1, 0);
    advanced->addWidget(m_DummyVdo, 1, 1);
    advanced->addWidget(m_LblAlarm, 2, 0);
    advanced->addWidget(m_Alarm, 2, 1);
    advanced->addWidget(m_Msg27, 3, 0, 1, 2);
    advanced->addWidget(m_Converter, 4, 0, 1, 2);
    auto* grid = new QGridLayout;
    grid->addWidget(m_StaticData, 0, 0);
    grid->addWidget(m_Dimension, 0, 1);
    grid->addWidget(m_GrpBaud, 1, 0);
    // Spans two rows, so the advanced group stands beside both the baud rate and the GNSS group.
    grid->addWidget(m_GrpAdvanced, 1, 1, 2, 1);
    grid->addWidget(m_GrpGnss, 2, 0);
    layoutPage(grid, true);
}

void qwAisSetting_K740::setupConnection()
{
    setupCommonConnections();
    for (xqComboBox* box : {m_Port1, m_Port2, m_Interval, m_System, m_NmeaVersion, m_Mode, m_Dsc, m_DummyVdo, m_Alarm})
        connect(box, &QComboBox::currentTextChanged, this, &qwSettingsPage::handleDataChanged);
    for (xqCheckBox* box : {m_Msg27, m_Converter})
        connect(box, &xqCheckBox::checkStateChanged, this, &qwSettingsPage::handleDataChanged);
}

void qwAisSetting_K740::updateText()
{
    {
        // The lock covers the captions, the refilled lists and the GNSS selection that follows
        // them. It is released at the end of the block, before the dimension editor updates its
        // own texts.
        QMutexLocker locker(&pageLock());
        m_GrpBaud->setTitle(xqLanguist::tr("NMEA 0183 Baud Rate"));
        m_LblPort1->setText(xqLanguist::tr("Port 1"));
        m_LblPort2->setText(xqLanguist::tr("Port 2"));
        m_GrpGnss->setTitle(xqLanguist::tr("GNSS Setting"));
        m_LblInterval->setText(xqLanguist::tr("Output Interval"));
        m_LblSystem->setText(xqLanguist::tr("GNSS System"));
        m_LblNmeaVersion->setText(xqLanguist::tr("NMEA Version"));
        m_LblMode->setText(xqLanguist::tr("Mode"));
        m_GrpAdvanced->setTitle(xqLanguist::tr("Advanced Setting"));
        xClassBLists::captionAdvanced(m_LblDsc, m_LblDummyVdo, m_LblAlarm);
        m_Msg27->setText(xqLanguist::tr("Enable long-range AIS broadcast Message 27"));
        m_Msg27->setToolTip(Lang::text(Lang::Lang_Msg27Note));
        m_Converter->setText(xqLanguist::tr("Enable NMEA Converter"));
        m_Converter->setToolTip(Lang::text(Lang::Lang_NmeaConvertNote));
        updateCommonTexts();
        m_BtnAux->setText(QString());
        m_Interval->setItemText(0, xqLanguist::tr("Disable Output"));
        xSettingsList::refill(m_Mode, xClassBLists::modeItems());
        for (xqComboBox* box : {m_DummyVdo, m_Dsc, m_Alarm})
            xSettingsList::refill(box, xClassBLists::disableEnable());
        xSettingsList::refill(m_System, xClassBLists::gnssSystemItems());
        updateDispData_GNSS(); // the refilled entries' rules
    }
    m_Dimension->updateText();
}

void qwAisSetting_K740::showModel()
{
    const S s = xZarnDevice_K740::settings();
    // Remember exactly what the page is about to show; the store methods fall back on this copy
    // for each widget the user leaves alone.
    m_Shown = s;
    xSettingsList::showDeviceCode(m_Port1, int(s.m_Baudrate[0]), L::ByData);
    xSettingsList::showDeviceCode(m_Port2, int(s.m_Baudrate[1]), L::ByData);
    xClassBLists::showGnssOutput(m_Interval, s.m_GnssOutputOnOff != 0, s.m_GnssOutputInterval);
    xSettingsList::showDeviceCode(m_DummyVdo, s.m_DummayVdoOutput, L::ByData);
    updateDispData_GNSS();
    m_Msg27->setChecked(s.m_TxAisMsg27_Enable != 0);
    // Only 1 checks the box. A stored 2 shows as unchecked, and it is kept as 2 when the page is
    // stored, unless the user changes the box.
    m_Converter->setChecked(s.m_NMEA2000_Converter == 1);
    xSettingsList::showDeviceCode(m_Dsc, s.m_Monitoring, L::ByIndex);
    // The flag has the opposite sense to the list: a nonzero flag selects code 0, "Disable", and a
    // zero flag selects code 1, "Enable".
    xSettingsList::showDeviceCode(m_Alarm, s.m_ALR_DisableFlag != 0 ? 0 : 1, L::ByData);
}

// Reads the store afresh and not m_Shown, because storeWidgets() calls this right after writing
// the GNSS choices. The version row appears only for a version above 0.
void qwAisSetting_K740::updateDispData_GNSS()
{
    const S s = xZarnDevice_K740::settings();
    xSettingsList::showDeviceCode(m_System, s.m_GnssSystemSelect, L::ByIndex);
    const int version = s.m_GNSS_NMEA_Version;
    if (version > 0) {
        m_LblNmeaVersion->show();
        m_NmeaVersion->show();
        // The version the device holds, even beside a Galileo system (the
        // V4.1 that system needs is chosen with it when the user picks it).
        xSettingsList::showDeviceCode(m_NmeaVersion, version, L::ByData);
        m_NmeaVersion->setEnabled(!isGalileoSystem(s.m_GnssSystemSelect));
    } else {
        m_LblNmeaVersion->hide();
        m_NmeaVersion->hide();
        // The hidden list still stands on a valid entry. handleDataChanged_GNSS() does not read it
        // while the label is hidden, so this V4.0 is not stored.
        xSettingsList::showDeviceCode(m_NmeaVersion, kV40, L::ByData);
    }
    // The first flag asks for the ROM that has Galileo, the second for a version that allows it;
    // an absent version does not stand in the way. With ROM 3, version 2 gives true and false,
    // while version 3 or 0 gives true and true.
    xClassBLists::showGalileoEntries(m_System, s.m_GNSS_ROM_Version == kRomWithGalileo,
                                     version == kV41 || version <= 0);
    xSettingsList::showDeviceCode(m_Mode, s.m_GnssDynamicModel, L::ByData);
}

// Writes the system, version and dynamic model to the store. An empty system or mode leaves the
// stored value as it is, while an empty version falls back to the one in m_Shown. For example,
// with version 2 shown, a user who picks a Galileo system gets the list moved to V4.1 and 3
// stored; if the device itself reported that system and nothing was changed, 2 stays.
void qwAisSetting_K740::handleDataChanged_GNSS()
{
    const std::optional<int> system = xSettingsList::code(m_System, L::ByIndex);
    std::optional<int> version;
    // isHidden() reflects the label's own show() and hide() calls, so the version is handled even
    // while the page itself is not on screen.
    if (!m_LblNmeaVersion->isHidden()) {
        // A Galileo system the user picks takes V4.1 with it; one the device
        // reported stays beside the version it reported.
        if (system && isGalileoSystem(*system)) {
            if (m_System->isChanged())
                xSettingsList::showDeviceCode(m_NmeaVersion, kV41, L::ByData);
            m_NmeaVersion->setEnabled(false);
        } else {
            m_NmeaVersion->setEnabled(true);
        }
        if (m_System->isChanged() || m_NmeaVersion->isChanged())
            version = xSettingsList::code(m_NmeaVersion, L::ByData);
    }
    // The model as the page showed it until the user picks an entry: when
    // the link ends, the list drops its "Device value" item and stands on an
    // entry of its own, which must not go to the next unit.
    const std::optional<int> mode =
        m_Mode->isChanged() ? xSettingsList::code(m_Mode, L::ByData) : std::optional<int>(m_Shown.m_GnssDynamicModel);
    xZarnDevice_K740::editSettings([&](S& s) {
        if (system)
            s.m_GnssSystemSelect = *system;
        // No version was read when the row is hidden or neither list was changed, and then the
        // shown one is written back.
        s.m_GNSS_NMEA_Version = version ? *version : m_Shown.m_GNSS_NMEA_Version;
        if (mode)
            s.m_GnssDynamicModel = *mode;
    });
}

// Stores the page in three steps: ports, output and dummy VDO first, then the GNSS lists, then the
// monitoring, alarm and check box values. Each value comes from the widget if the user changed it
// and from m_Shown otherwise.
void qwAisSetting_K740::storeWidgets()
{
    const auto code = [](const xqComboBox* box) { return xSettingsList::code(box, L::ByData); };
    // A list the user did not change keeps the device's code the page showed:
    // without a link a list shows only the codes it offers, and one it does
    // not offer leaves the list on another unit's entry.
    const auto chosen = [&code](const xqComboBox* box, int shown) {
        return box->isChanged() ? code(box) : std::optional<int>(shown);
    };
    // The alarm has no fallback here because its list code is the inverse of the stored flag; the
    // last edit below settles it.
    const std::optional<int> port1 = chosen(m_Port1, int(m_Shown.m_Baudrate[0])),
                             port2 = chosen(m_Port2, int(m_Shown.m_Baudrate[1])),
                             vdo = chosen(m_DummyVdo, m_Shown.m_DummayVdoOutput), alarm = code(m_Alarm);
    // Monitoring is read by index, as showModel() selects it, so it cannot use the helper above,
    // which reads by data.
    const std::optional<int> dsc =
        m_Dsc->isChanged() ? xSettingsList::code(m_Dsc, L::ByIndex) : std::optional<int>(m_Shown.m_Monitoring);
    xZarnDevice_K740::editSettings([&](S& s) {
        if (port1)
            s.m_Baudrate[0] = uint32_t(*port1);
        if (port2)
            s.m_Baudrate[1] = uint32_t(*port2);
        // The output as the device holds it until the user picks an entry.
        if (m_Interval->isChanged())
            xClassBLists::storeGnssOutput(m_Interval, s.m_GnssOutputOnOff, s.m_GnssOutputInterval);
        else {
            s.m_GnssOutputOnOff = m_Shown.m_GnssOutputOnOff;
            s.m_GnssOutputInterval = m_Shown.m_GnssOutputInterval;
        }
        if (vdo)
            s.m_DummayVdoOutput = *vdo;
    });
    // The choices must reach the store before updateDispData_GNSS() reads them back; the other way
    // round, the stored entries would replace what the user just picked.
    handleDataChanged_GNSS();
    updateDispData_GNSS();
    // A box the user did not change keeps what the page showed.
    const int32_t converter = m_Converter->isChanged() ? (m_Converter->isChecked() ? 1 : 0) : m_Shown.m_NMEA2000_Converter;
    const int32_t msg27 = m_Msg27->isChanged() ? (m_Msg27->isChecked() ? 1 : 0) : m_Shown.m_TxAisMsg27_Enable;
    xZarnDevice_K740::editSettings([&](S& s) {
        if (dsc)
            s.m_Monitoring = *dsc;
        s.m_NMEA2000_Converter = converter;
        s.m_TxAisMsg27_Enable = msg27;
        // "Disable" is the flag set; a flag the user did not change stays as
        // the device holds it (any value but 0 shows as "Disable").
        if (alarm && m_Alarm->isChanged())
            s.m_ALR_DisableFlag = *alarm == 0 ? 1 : 0;
        else
            s.m_ALR_DisableFlag = m_Shown.m_ALR_DisableFlag;
    });
}

QStringList qwAisSetting_K740::unreadSettings() const
{
    // The own-ship queries come first, followed by those the K740 store still misses.
    QStringList unread = xClassBLists::ownShipUnread();
    for (const std::string& query : xZarnDevice_K740::unread())
        unread << QString::fromStdString(query);
    return unread;
}

void qwAisSetting_K740::updateSubEditorsPrevious()
{
    qwClassBPage::updateSubEditorsPrevious();
    // The store is the new baseline, so the shown copy has to move with it. With an older copy,
    // the next storeWidgets() would write outdated values back for every unchanged widget.
    m_Shown = xZarnDevice_K740::settings();
}

void qwAisSetting_K740::resetModel()
{
    xZarnDevice_K740::reset();
}

std::vector<std::string> qwAisSetting_K740::genCommands(char status) const
{
    return xClassBLists::ownShipThen(status, {xZarnDevice_K740::getSentence(status), xZarnDevice_K740::getSentence_PZARN(status)});
}

// Takes the GNSS ROM version from a device text that contains "204,". A text with "3.01" stores 3,
// which enables the ROM condition for the Galileo entries the next time updateDispData_GNSS()
// runs.
void qwAisSetting_K740::handlePZRN_Text(const QString& text)
{
    if (!text.contains(QLatin1String("204,")))
        return;
    int rom = 0;
    if (text.contains(QLatin1String("2.01")))
        rom = 2;
    else if (text.contains(QLatin1String("3.01")))
        rom = 3;
    // With neither version found, rom is still 0 and the stored version stays.
    if (rom)
        xZarnDevice_K740::editSettings([&](S& s) { s.m_GNSS_ROM_Version = int8_t(rom); });
}

const xqMsgTable<qwAisSetting_K740>& qwAisSetting_K740::msgTable()
{
    using P = qwAisSetting_K740;
    static const xqMsgTable<P> table{
        {xMsg::Update_xPZRN_Text,
         [](P& page, const QVariant& var) {
             // The product type is checked when the message arrives, so a text sent while another
             // product is connected does not change the K740 store.
             if (xZarnDeviceInfo::productType() == page.pattern().productType && var.canConvert<QString>())
                 page.handlePZRN_Text(var.toString());
         }},
    };
    return table;
}

void qwAisSetting_K740::handleOtherMsg(int msg, const QVariant& var)
{
    // The base class gets the message as well, whether or not this page's table has an entry for
    // it.
    msgTable().dispatch(*this, msg, var);
    qwClassBPage::handleOtherMsg(msg, var);
}
