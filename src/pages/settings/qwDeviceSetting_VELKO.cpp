/*
 * Builds a settings page that edits two baud-rate codes and an output interval held in the static
 * xZarnVelko store. showModel copies the store into the three lists, storeWidgets copies the lists
 * back, and genCommands turns the store into sentences, so the store is the link between what is
 * shown and what is sent. The base class qwSettingsPage drives these overrides, guided by the
 * pattern passed to its constructor. Whether Program is offered depends on which queries the store
 * still counts as unread, so the code calls updateProgramRefusal wherever that may have changed.
 */
#include "qwDeviceSetting_VELKO.h"

#include "widgets/base/xSettingsList.h"

#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "core/xqLanguist.h"
#include "device/xZarnDeviceInfo.h"
#include "device/xZarnVelko.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqWidgetGroup.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "widgets/views/xqScrollArea.h"
#include "widgets/views/xqSplitter.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStringList>
#include <QVBoxLayout>

namespace {

using L = xSettingsList::Kind;

qwSettingsPage::Pattern velkoPattern()
{
    qwSettingsPage::Pattern p;
    p.productType = xZarnDeviceInfo::Product_Velko;
    p.updateMsg = xMsg::Update_VelkoData;
    p.programFlags = qwDeviceSetting_VELKO::ProgramFlags;
    p.programPaceMs = qwDeviceSetting_VELKO::ProgramPaceMs;
    // With resetOnDisconnect off the old values stay on screen after a disconnection;
    // handleOtherMsg withdraws their standing as read values instead.
    p.storeUnchangedOnProgram = false;
    p.refreshUpdatesPane = false;
    p.resetOnDisconnect = false;
    return p;
}

} // namespace

// The position of a rate is its code, so reordering or inserting entries changes what is stored:
// 115200 is code 0 and 4800 is code 5. The loop in init has no other bound than the closing -1.
const int qwDeviceSetting_VELKO::BuadrateList_Velko[] = {115200, 57600, 38400, 19200, 9600, 4800, -1};

// The order of the calls matters: init creates the widgets that setupDisp places and updateText
// labels. setupConnection comes last, so filling the lists and setting the first texts does not
// reach handleDataChanged as an edit.
qwDeviceSetting_VELKO::qwDeviceSetting_VELKO(QWidget* parent) : qwSettingsPage(velkoPattern(), parent)
{
    setObjectName(QStringLiteral("qwDeviceSetting_VELKO"));
    setTheProperty(12);
    init();
    setupDisp();
    updateText();
    setupConnection();
    // The low power widgets are created for every application type and merely hidden here, so
    // updateText and setLowPower can use their pointers without a null test.
    if (xZarnAppConfig::getAppType() != xZarnAppConfig::AppType_ZarnDataLogger) {
        m_LblLowPower->hide();
        m_LowPowerCheck->hide();
        m_LowPower->hide();
    }
    updateProgramRefusal(); // nothing read yet
}

void qwDeviceSetting_VELKO::init()
{
    xZarnVelko model; // start values: codes 0, interval 1
    (void)model;
    m_Group = new xqGroupBox(this);
    m_Group->setTitle(QStringLiteral("Velko"));
    m_Con1 = new xqComboBox(this);
    m_Con2 = new xqComboBox(this);
    // Both lists are filled in array order, which makes the item index equal to the code; the item
    // data holds the rate itself.
    for (xqComboBox* box : {m_Con1, m_Con2})
        for (int i = 0; BuadrateList_Velko[i] > 0; ++i)
            box->addItem_Int(QString::number(BuadrateList_Velko[i]), BuadrateList_Velko[i]);
    m_Interval = new xqComboBox(this);
    // Item 0 has to be added first: the loop then puts interval i at index i, up to 10, and the
    // index can be stored as the interval.
    m_Interval->addItem_Int(QStringLiteral("Disable Output"), 0);
    for (int i = 1; i <= MaxInterval; ++i)
        m_Interval->addItem_Int(QString::number(i), i);
    m_LowPower = new xqComboBox(this);
    m_LowPowerCheck = new xqCheckBox(this);
    m_LblVelko = new xqLabel(this);
    m_LblLowPower = new xqLabel(this);
    m_LblCon1 = new xqLabel(this);
    m_LblCon2 = new xqLabel(this);
    m_LblInterval = new xqLabel(this);
    m_BtnLowPower = new xqPushButton(this);
    m_BtnRefresh = new xqPushButton(this);
    m_BtnProgram = new xqPushButton(this);
    m_Pane = new xqPlainTextEdit(this);
    // The lists must be filled by now, because showModel selects their items by index.
    showModel();
    widgetGroup()->updatePreviousData();
}

void qwDeviceSetting_VELKO::setupDisp_VelkoGrp()
{
    auto* grid = new QGridLayout(m_Group);
    grid->addWidget(m_LblVelko, 0, 0);
    grid->addWidget(m_LblLowPower, 1, 0);
    grid->addWidget(m_LowPowerCheck, 1, 1);
    grid->addWidget(m_LowPower, 1, 2);
    // Row 2 holds no widget; its minimum height keeps a gap between the low power row and the
    // connector settings.
    grid->setRowMinimumHeight(2, 8);
    grid->addWidget(m_LblCon1, 3, 0);
    grid->addWidget(m_Con1, 3, 1);
    grid->addWidget(m_LblCon2, 4, 0);
    grid->addWidget(m_Con2, 4, 1);
    grid->addWidget(m_LblInterval, 5, 0);
    grid->addWidget(m_Interval, 5, 1);
}

void qwDeviceSetting_VELKO::setupDisp()
{
    setupDisp_VelkoGrp();
    auto* plain = new QWidget;
    auto* plainBox = new QVBoxLayout(plain);
    plainBox->setSpacing(0);
    plainBox->setContentsMargins(0, 0, 0, 0);
    plainBox->addWidget(m_Group);
    // The scroll area resizes its content to the viewport, so this stretch takes the spare height
    // and keeps the group at the top.
    plainBox->addStretch(1);
    auto* scroll = new xqScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setWidget(plain);

    m_Splitter = paneSplitter(scroll, m_Pane);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_BtnLowPower);
    buttons->addWidget(m_BtnRefresh);
    buttons->addWidget(m_BtnProgram);
    buttons->addStretch(1);

    auto* box = new QVBoxLayout(this);
    box->addWidget(m_Splitter, 1);
    box->addLayout(buttons);
}

void qwDeviceSetting_VELKO::setupConnection()
{
    setupPattern(m_Pane, m_BtnProgram);
    connect(m_BtnLowPower, &QPushButton::clicked, this, &qwDeviceSetting_VELKO::setLowPower);
    connect(m_BtnRefresh, &QPushButton::clicked, this, &qwSettingsPage::requestRefresh);
    // The low power list and check box are left out: storeWidgets does not read them, so changing
    // them edits no setting.
    for (xqComboBox* box : {m_Con1, m_Con2, m_Interval})
        connect(box, &QComboBox::currentTextChanged, this, &qwSettingsPage::handleDataChanged);
}

void qwDeviceSetting_VELKO::updateText()
{
    m_BtnLowPower->setText(xqLanguist::tr("set low power setting"));
    m_BtnRefresh->setText(xqLanguist::tr("refresh"));
    m_BtnProgram->setText(xqLanguist::tr("Program Device"));
    {
        // Display only: refilled keeping the choice.
        const int chosen = qMax(0, m_LowPower->currentIndex());
        // Clearing and refilling moves the current index through -1 and 0; the blocker keeps these
        // passing states from listeners.
        const QSignalBlocker blocker(m_LowPower);
        m_LowPower->clear();
        m_LowPower->addItem_Int(xqLanguist::tr("Disable"), 0);
        m_LowPower->addItem_Int(xqLanguist::tr("Enable"), 1);
        // On the first call the empty list gave -1, which qMax raised to 0, so "Disable" is
        // selected; later an "Enable" choice survives a language change.
        m_LowPower->setCurrentIndex(chosen);
    }
    m_LowPowerCheck->setText(xqLanguist::tr("Low power mechanism"));
    // Only this item has words to translate. It is renamed in place, so the selection and the
    // index-to-interval match stay intact.
    m_Interval->setItemText(0, xqLanguist::tr("Disable Output"));
    m_LblVelko->setText(xqLanguist::tr("VELKO"));
    m_LblLowPower->setText(xqLanguist::tr("Low power mode"));
    m_LblCon1->setText(xqLanguist::tr("CON1 RS-232 BaudRate"));
    m_LblCon2->setText(xqLanguist::tr("CON2 RS-232 BaudRate"));
    m_LblInterval->setText(xqLanguist::tr("GPS output Interval"));
    updateProgramRefusal(); // a refusal shown in Program's tool tip, in the new language
}

void qwDeviceSetting_VELKO::showModel()
{
    const xZarnVelko::Settings s = xZarnVelko::settings();
    // ByIndex takes the code as a position, not as a baud rate: code 3 selects 19200.
    xSettingsList::showCode(m_Con1, int(s.m_RS232Baudrate[0]), L::ByIndex);
    xSettingsList::showCode(m_Con2, int(s.m_RS232Baudrate[1]), L::ByIndex);
    xSettingsList::showCode(m_Interval, int(s.m_GpsOutputInterval), L::ByIndex);
    // A reply may complete the read: Program follows at once (the highlight
    // waits for the next edit or program).
    updateProgramRefusal();
}

void qwDeviceSetting_VELKO::storeWidgets()
{
    const std::optional<int> con1 = xSettingsList::code(m_Con1, L::ByIndex);
    const std::optional<int> con2 = xSettingsList::code(m_Con2, L::ByIndex);
    const std::optional<int> interval = xSettingsList::code(m_Interval, L::ByIndex);
    xZarnVelko::editSettings([&](xZarnVelko::Settings& s) {
        // The test asks whether a code was read, not whether it is nonzero: code 0 (115200) is
        // stored, and so is interval 0 further down. A list that yields no code leaves its setting
        // as it was.
        if (con1)
            s.m_RS232Baudrate[0] = uint32_t(*con1);
        if (con2)
            s.m_RS232Baudrate[1] = uint32_t(*con2);
        if (interval)
            s.m_GpsOutputInterval = *interval;
    });
}

// Reads the store, not the lists, so an edit is in the sentences only once storeWidgets has
// written it.
std::vector<std::string> qwDeviceSetting_VELKO::genCommands(char status) const
{
    // A code the lists do not offer goes only as the device (or an imported
    // file) reported it, as it came: the page shows it as the device's value,
    // and a Program that left it out would leave the device holding another
    // value than the one shown.
    return xZarnVelko::getSentence(status);
}

QStringList qwDeviceSetting_VELKO::unreadSettings() const
{
    QStringList unread;
    for (const std::string& query : xZarnVelko::unread())
        unread << QString::fromStdString(query);
    return unread;
}

void qwDeviceSetting_VELKO::handleOtherMsg(int msg, const QVariant&)
{
    // The page keeps showing the last device's values, but they are no
    // longer what a connected device reported: Program waits for a new read.
    if (msg != xMsg::Session_Disconnected)
        return;
    // Forget first, then update: the refusal has to be worked out from a store that counts the
    // settings as unread again.
    xZarnVelko::forgetReported();
    updateProgramRefusal();
}

// Selecting index 0 means interval 0, no output. If another interval was selected, the change runs
// through handleDataChanged like a user's edit; this method itself sends nothing.
void qwDeviceSetting_VELKO::setLowPower()
{
    m_Interval->setCurrentIndex(0);
    m_LowPowerCheck->setChecked(true);
}
