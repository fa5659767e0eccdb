/*
 * Ties the Wi-Fi page's widgets to the process-wide settings of the NINA model and builds the AT
 * command lists from them. An edit reaches handle_Change, which copies the editors into the model,
 * judges the entry and rebuilds the previews. A reply line reaches process_AT_Command, goes into
 * the model and comes back to the widgets through updateDispalyData and updateConfigData. Both
 * directions take the machine's guard, so a refresh is not mistaken for an edit. Whether a
 * passphrase is sent depends on m_PassphraseTyped and m_DefaultsArmed, which reads, resets and
 * Program clear or set in a fixed order.
 */
#include "tools/wifi/qwWiFi_Module_NINA.h"
#include "tools/wifi/xWiFiText.h"

#include "core/xqConfigIni.h"
#include "core/xqLanguist.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSwitchButton.h"
#include "widgets/base/xqWidgetGroup.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "widgets/views/xqTableView.h"

#include <QGridLayout>
#include <QStandardItemModel>

namespace {
using xWiFiText::fromStd;
using xWiFiText::fromView;
using M = xWiFiStageMachine;
using NINA = xWiFi_Module_NINA;
using Define = xWiFi_Module_Define;

} // namespace

qwWiFi_Module_NINA::~qwWiFi_Module_NINA()
{
    xWiFi_Module_NINA::forgetModule();
}

qwWiFi_Module_NINA::qwWiFi_Module_NINA(QWidget* parent)
    : qwWiFi_ModulePage(M::ninaProfile(), QStringLiteral("qwWiFi_Module_NINA"), parent)
{
    // The labels this page adds must exist before addInfoRow and the grid below use them; the
    // remaining ones used there come from the base page.
    m_lblInfoMAC = new xqLabel(this);
    m_chkChange = new xqCheckBox(this);
    m_lblPassphrase = new xqLabel(this);
    m_Passphrase = new xqLineEdit(this);
    m_lblPassphrase2 = new xqLabel(this);
    m_Passphrase2 = new xqLineEdit(this);
    m_chkShow = new xqCheckBox(this);
    m_chkShow2 = new xqCheckBox(this);
    for (xqLineEdit* edit : {m_Passphrase, m_Passphrase2}) {
        edit->setEchoMode(QLineEdit::Password);
        watchPassphrase(edit);
    }

    m_valSSID = addInfoRow(m_lblInfoSSID);
    m_valIP = addInfoRow(m_lblInfoIP);
    m_valVersion = addInfoRow(m_lblInfoVersion);
    m_valMAC = addInfoRow(m_lblInfoMAC);

    auto* grid = new QGridLayout;
    grid->addWidget(m_lblSSID, 0, 0);
    grid->addWidget(m_SSID, 0, 1, 1, 2);
    grid->addWidget(m_chkChange, 1, 0, 1, 3);
    grid->addWidget(m_lblPassphrase, 2, 0);
    grid->addWidget(m_Passphrase, 2, 1);
    grid->addWidget(m_chkShow, 2, 2);
    grid->addWidget(m_lblPassphrase2, 3, 0);
    grid->addWidget(m_Passphrase2, 3, 1);
    grid->addWidget(m_chkShow2, 3, 2);
    grid->addWidget(m_EntryMessage, 4, 0, 1, 3);
    grid->addWidget(m_lblChannel, 5, 0);
    grid->addWidget(m_Channel, 5, 1, 1, 2);
    layoutFrame(grid);
    updateText();

    // Connected only after the layout and texts are set. From here on a change in one of these
    // editors runs handle_Change, whether a person or the program made it.
    for (xqLineEdit* edit : {m_SSID, m_Address, m_Mask, m_PortEdit, m_Passphrase, m_Passphrase2})
        connect(edit, &QLineEdit::textChanged, this, &qwWiFi_Module_NINA::handle_Change);
    // textEdited fires for a person's typing and not for setText or clear. Defaults filled in by
    // resetFields therefore never count as typed, while textChanged above still sees them.
    for (xqLineEdit* edit : {m_Passphrase, m_Passphrase2})
        connect(edit, &QLineEdit::textEdited, this, [this] { m_PassphraseTyped = true; });
    connect(m_chkChange, &QCheckBox::stateChanged, this, &qwWiFi_Module_NINA::handle_Change);
    connect(m_Channel, &QComboBox::currentTextChanged, this, &qwWiFi_Module_NINA::handle_Change);
    bindShowPassword(m_chkShow, m_Passphrase);
    bindShowPassword(m_chkShow2, m_Passphrase2);

    // The first refresh comes after the connections: it fills the editors under the guard and ends
    // with one handle_Change, which sets the messages and the Program button.
    updateDispalyData();
    updateConfigData();
}

// Every widget named here is used without a null check, so the constructor calls this only once
// they are all made.
void qwWiFi_Module_NINA::updateText()
{
    updateFrameText();
    m_lblInfoIP->setText(xqLanguist::tr("IP Address:"));
    m_lblInfoMAC->setText(xqLanguist::tr("MAC Address:"));
    m_chkChange->setText(xqLanguist::tr("Change Password"));
    m_lblPassphrase->setText(xqLanguist::tr("Password"));
    m_lblPassphrase2->setText(xqLanguist::tr("Confirm Password"));
    m_Passphrase->setToolTip(xqLanguist::tr("8-63 ASCII Characters"));
    m_Passphrase2->setToolTip(xqLanguist::tr("8-63 ASCII Characters"));
    m_chkShow->setText(xqLanguist::tr("Show Password"));
    m_chkShow2->setText(xqLanguist::tr("Show Password"));
}

bool qwWiFi_Module_NINA::isChanged() const
{
    // Without a widget group nothing is tracked, and the page counts as unchanged.
    return widgetGroup() && widgetGroup()->isChanged();
}

// The tick is tested on its own because handle_Change also sets m_PassphraseValid to 1 when the
// box is unticked. Example: after a session's reset the box is ticked and the two defaults match,
// but nothing was typed or armed, so the answer is false.
bool qwWiFi_Module_NINA::sendsPassphrase() const
{
    return m_chkChange->isChecked() && m_PassphraseValid == 1 && (m_PassphraseTyped || m_DefaultsArmed);
}

// The flag lives in the model and outlasts this call, so it is set afresh each time just before
// the lines are built. Calling getAPSentence directly would use whatever the last caller left
// there.
std::vector<std::string> qwWiFi_Module_NINA::accessPointSequence()
{
    NINA::setChangePassphraseFlag(sendsPassphrase());
    return NINA::getAPSentence();
}

void qwWiFi_Module_NINA::genCommands()
{
    showPreviews(accessPointSequence(), NINA::getClientSentence(), NINA::getConnectSentence());
}

void qwWiFi_Module_NINA::displayCommands()
{
    genCommands(); // each preview is emptied before it is filled
}

// Shows the model in the editors. The guard is held while they are filled: otherwise the first
// setText would run handle_Change, which would copy the old address, mask and port texts over the
// model's values before they are shown. If the guard is already taken, the refresh is skipped
// altogether.
void qwWiFi_Module_NINA::updateDispalyData()
{
    if (!machine().tryLockGuard())
        return;
    // An SSID typed and not sent is still judged as typed, not as the module's.
    if (!keepsEdit(m_SSID))
        m_ShownSsid = fromStd(NINA::apSsid());
    m_SSID->setText(fromStd(NINA::apSsid()));
    m_Address->setText(fromStd(NINA::apIpAddress()));
    m_Mask->setText(fromStd(NINA::apSubnetMask()));
    m_PortEdit->setText(QString::number(NINA::port()));
    const bool change = m_chkChange->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{m_chkShow, m_chkShow2, m_Passphrase, m_Passphrase2})
        w->setEnabled(change);
    // With the box unticked no passphrase is being entered, so leftovers are removed and cannot
    // reappear when it is ticked again.
    if (!change) {
        m_Passphrase->clear();
        m_Passphrase2->clear();
    }
    showChannel(NINA::apChannel());
    m_Switch->setChecked(NINA::enableWiFiFlag() != 0);
    // Any other status leaves the mode, the scan list and these controls as they are.
    if (NINA::statusFlag() == 0 || NINA::statusFlag() == 1) {
        const bool ap = NINA::statusFlag() == 1;
        showMode(NINA::statusFlag());
        if (ap)
            clearScan();
        // For the SSID and channel this state stands. Program, the passphrase editor and the show
        // boxes are set again by the handle_Change at the end, whose verdict is the last.
        for (QWidget* w : std::initializer_list<QWidget*>{m_btnProgram, m_SSID, m_Passphrase, m_Channel, m_chkShow,
                                                          m_chkShow2})
            w->setEnabled(ap);
        m_btnRefresh->setEnabled(!ap);
        m_btnConnect->setEnabled(!ap);
    }
    // Taken as the new baseline only after the values are in place, and before handle_Change asks
    // isChanged for the highlight of Program.
    takeShownAsUnchanged();
    genCommands();
    // Released before handle_Change, which takes the guard itself and would otherwise return at
    // once.
    machine().unlockGuard();
    handle_Change();
}

// Fills the information rows from one of four cases: service off, access point, client that has
// joined, client that has not. With the service off even the version shows N/A; in the other three
// it is shown.
void qwWiFi_Module_NINA::updateConfigData()
{
    const QString na = QStringLiteral("N/A");
    if (!NINA::enableWiFiFlag()) {
        for (xqLabel* l : {m_valSSID, m_valIP, m_valVersion, m_valMAC})
            l->setText(na);
        return;
    }
    if (NINA::statusFlag() != 0) {
        m_valSSID->setText(fromStd(NINA::apSsid()));
        // The port comes from the editor rather than the model, so a port being typed shows here
        // at the next call.
        m_valIP->setText(fromStd(NINA::apIpAddress()) + QStringLiteral(" : ") + m_PortEdit->text());
        m_valMAC->setText(fromStd(NINA::apMac()));
    } else if (NINA::connectStatus() == 2) {
        m_valSSID->setText(fromStd(NINA::connectSsid()));
        m_valIP->setText(NINA::clientIp() == "0.0.0.0" ? na : fromStd(NINA::clientIp()));
        m_valMAC->setText(fromStd(NINA::apMac()));
    } else {
        for (xqLabel* l : {m_valSSID, m_valIP, m_valMAC})
            l->setText(na);
    }
    m_valVersion->setText(fromStd(NINA::firmwareVersion()));
}

// Copies the editors into the model, then decides the message and whether Program may be pressed.
// The texts set on m_EntryMessage overwrite one another, so the later checks win: the passphrase
// verdict, then the empty SSID, then the refusal. The unread settings are named only when none of
// those objects.
void qwWiFi_Module_NINA::handle_Change()
{
    if (!machine().tryLockGuard())
        return;
    NINA::setApSsid(m_SSID->text().toStdString());
    NINA::setApIpAddress(m_Address->text().toStdString());
    NINA::setApSubnetMask(m_Mask->text().toStdString());
    bool ok = false;
    const uint port = m_PortEdit->text().toUInt(&ok);
    // Text that is no number, or a number above 65535, becomes port 0: "70000" parses but would
    // not fit 16 bits, and the range test keeps it from being cut down to 4464.
    NINA::setPort(ok && port <= 0xFFFF ? static_cast<uint16_t>(port) : 0);
    if (m_chkChange->isChecked()) {
        for (QWidget* w : std::initializer_list<QWidget*>{m_chkShow, m_Passphrase, m_chkShow2, m_Passphrase2})
            w->setEnabled(true);
        const std::string passphrase = m_Passphrase->text().toStdString();
        const std::string confirmation = m_Passphrase2->text().toStdString();
        NINA::setApPassphrase(passphrase);
        NINA::setApPassphrase2(confirmation);
        // Length is judged before the comparison, so two equal entries of seven letters still
        // report the length and stay invalid.
        if (passphrase.size() < 8) {
            m_EntryMessage->setText(xqLanguist::tr("Password must be at least 8 characters long."));
            m_PassphraseValid = 0;
        } else if (passphrase == confirmation && !confirmation.empty()) {
            m_EntryMessage->setText(xqLanguist::tr("Passwords match."));
            m_PassphraseValid = 1;
        } else {
            m_EntryMessage->setText(xqLanguist::tr("Passwords do not match."));
            m_PassphraseValid = 0;
        }
    } else {
        // No new passphrase is asked for, so there is nothing to hold Program back;
        // sendsPassphrase keeps the line out by testing the tick.
        m_PassphraseValid = 1;
        for (QWidget* w : std::initializer_list<QWidget*>{m_chkShow, m_Passphrase, m_chkShow2, m_Passphrase2})
            w->setEnabled(false);
        m_EntryMessage->clear();
    }
    // An access point needs a name; the module would refuse an empty one.
    const bool named = !NINA::apSsid().empty();
    if (!named)
        m_EntryMessage->setText(emptySsidText());
    // The passphrase editors are judged only while a change is asked for, so text in disabled
    // editors cannot block Program.
    const QString refusal =
        entryRefusal(m_ShownSsid, m_chkChange->isChecked() ? QList<xqLineEdit*>{m_Passphrase, m_Passphrase2}
                                                           : QList<xqLineEdit*>());
    if (!refusal.isEmpty())
        m_EntryMessage->setText(refusal);
    // Nothing the module did not report goes back to it. A new passphrase
    // goes with the access point's security: while that is not read, it is
    // refused rather than sent with a security the module may not hold.
    const QString unread =
        unreadText(NINA::unreadAccessPointSettings()
                   | (m_chkChange->isChecked() && (NINA::reportedSettings() & Define::Setting_Security) == 0
                          ? Define::Setting_Security
                          : 0));
    if (refusal.isEmpty() && named && m_PassphraseValid == 1 && !unread.isEmpty())
        m_EntryMessage->setText(unread);
    // Program sets up an access point: in client mode the mode choice does.
    m_btnProgram->setEnabled(m_PassphraseValid == 1 && named && refusal.isEmpty() && unread.isEmpty()
                             && NINA::statusFlag() == 1);
    // The access-point box decides and the client box follows. If neither is ticked, the client
    // box becomes ticked.
    m_chkClient->setChecked(!m_chkAP->isChecked());
    m_chkAP->setChecked(!m_chkClient->isChecked());
    NINA::setApChannel(static_cast<uint8_t>(m_Channel->getCurrentItemDataValue()));
    // Must follow the setters above, since the previews are built from the model and not from the
    // editors.
    displayCommands();
    m_btnProgram->setHighlight(isChanged());
    machine().unlockGuard();
}

void qwWiFi_Module_NINA::handle_btnRead()
{
    // A read shows the module as it is: it never asks for a new passphrase
    // (after a reconnection the reset's default may not even be known).
    m_chkChange->setChecked(false);
    // Cleared only once the box is unticked: handle_Change writes the editors to the model's
    // passphrase only while it is ticked, so this does not store an empty one.
    m_Passphrase->clear();
    m_chkShow->setChecked(false);
    m_chkShow2->setChecked(false);
    m_Passphrase2->clear();
    // What a person typed before the read is no longer theirs to send.
    m_PassphraseTyped = false;
    m_ReadInProgress = 1;
    runCommands(M::ReadRun, runTitle(xqLanguist::tr("Read Wi-Fi setting")), NINA::readCommands());
}

// Sends the access-point lines, or only shows a message when no mode is chosen.
void qwWiFi_Module_NINA::startToSendCommand()
{
    if (!m_chkAP->isChecked() && !m_chkClient->isChecked()) {
        messagePane()->clear();
        appendMessage(xqLanguist::tr("Please choose \"Access Point\" or \"Client\"."));
        return;
    }
    NINA::setStatusFlag(m_chkAP->isChecked() ? 1 : 0);
    const std::vector<std::string> lines = accessPointSequence();
    // Arming counts for one sequence. The lines are already built, so clearing it here does not
    // change them, and a later Program needs a typed passphrase again.
    m_DefaultsArmed = false;
    runCommands(M::WriteRun, runTitle(xqLanguist::tr("Setup access point")), lines);
}

std::vector<std::string> qwWiFi_Module_NINA::factoryReset()
{
    // Armed before the reset because resetFields fetches the key only when armed. The base's reset
    // is called by name, since this class's own reset would disarm first.
    m_DefaultsArmed = true;
    qwWiFi_ModulePage::reset();
    NINA::takeDefaults();
    // Built while still armed, so that sendsPassphrase can let the default through; disarming
    // before this line would drop it.
    std::vector<std::string> lines = accessPointSequence();
    m_DefaultsArmed = false;
    return lines;
}

QString qwWiFi_Module_NINA::factoryResetRefusal() const
{
    // The default SSID and passphrase come from the MAC: without it the reset
    // would program an empty SSID and no passphrase.
    uint8_t mac[6] = {};
    // Only the verdict of the parse matters; the bytes are not used. An empty string returned
    // below means that the reset may go ahead.
    if (!NINA::parse_mac12_hex(NINA::apMacNumber(), mac))
        return xqLanguist::tr("The module's MAC address is not known yet: read the module first.");
    return QString();
}

QString qwWiFi_Module_NINA::modeRefusal(int mode) const
{
    // Only the switch to access point sends these settings, so client mode is never refused here.
    return mode == 1 ? unreadText(NINA::unreadAccessPointSettings()) : QString();
}

std::vector<std::string> qwWiFi_Module_NINA::modeSequence(int mode)
{
    return mode == 1 ? accessPointSequence() : NINA::getClientSentence();
}

bool qwWiFi_Module_NINA::clientSecured() const
{
    return NINA::clientAuthentication() != 0;
}

void qwWiFi_Module_NINA::takeClientPassphrase(const QString& text)
{
    NINA::takeClientPassphrase(text.toStdString());
}

void qwWiFi_Module_NINA::fillScanRow(int row)
{
    int64_t security = 0;
    (void)Define::readNumber(m_Model.m_Scan_Security[row], security);
    setScanRow(row, fromStd(m_Model.m_Scan_RSSI[row]), security != 0, fromStd(m_Model.m_Scan_SSID[row]));
    setSessionColor(row, NINA::connectStatus() == 2 && m_Model.m_Scan_BSSID[row] == NINA::connectBssid());
}

// Marks the joined access point again on rows already listed. The loop stops at the shorter of the
// table and the model's list, as both are indexed by the same row.
void qwWiFi_Module_NINA::colourScanRows()
{
    for (int row = 0; row < m_ScanModel->rowCount() && row < int(m_Model.m_Scan_BSSID.size()); ++row)
        setSessionColor(row, NINA::connectStatus() == 2 && m_Model.m_Scan_BSSID[row] == NINA::connectBssid());
}

// Takes one line from the module. The machine classifies it first, and empty and data lines end
// there. A version line updates the information rows but is still offered to readReplyLine; a line
// that is no reply leaves the editors alone.
void qwWiFi_Module_NINA::process_AT_Command(const QString& line)
{
    const std::string text = line.toStdString();
    const M::LineClass kind = machine().process_AT_Command(text);
    if (kind == M::LineEmpty || kind == M::LineData)
        return;
    if (NINA::readVersionLine(text))
        updateConfigData();
    if (!m_Model.readReplyLine(text))
        return;
    const std::string& keyword = m_Model.m_AT_Keyword;
    if (keyword == "UWSCAN") {
        // A scan listed during a read would mix with the read's own scan.
        if (m_ReadInProgress == 1)
            return;
        int row = -1;
        // filterScanList says through row which entry it touched. For any other outcome the table
        // stays as it is.
        const NINA::ScanChange change = m_Model.filterScanList(row);
        if (change == NINA::ScanAdded || change == NINA::ScanReplaced)
            fillScanRow(row);
    }
    if (keyword == "UWCFG")
        showService(NINA::enableWiFiFlag() != 0);
    if (m_Model.isStartUpReply()) {
        showMode(NINA::statusFlag());
        // In client mode the read's closing scan fills the empty list.
        if (NINA::statusFlag() == 0 && m_ReadInProgress == 1 && m_ScanModel->rowCount() == 0)
            m_ReadInProgress = 0;
    }
    int status = 0;
    if (m_ConnectRequested == 1 && m_Model.isConnectStatusReply(status)) {
        // Cleared with the first status that answers the request, so later status replies are not
        // announced again.
        m_ConnectRequested = 0;
        informationBox(status == 2 ? xqLanguist::tr("Succeed in connecting!") : xqLanguist::tr("Failed to connect"));
        colourScanRows();
    }
    // Reached by replies of other kinds too, so whatever the model took from the line shows
    // without a case of its own.
    updateDispalyData();
}

void qwWiFi_Module_NINA::resetFields()
{
    m_PassphraseTyped = false;
    m_ReadInProgress = 0;
    // The key is fetched here, not at construction: it is made (and written
    // to config.ini) the first time it is asked for.
    if (m_DefaultsArmed)
        NINA::setPassphraseKey(xqConfigIni::wifiPassphraseKey().toStdString());
    NINA::resetSsidPasswordByMac();
    // Copied before any editor is touched. If the change box is already ticked, setting the SSID
    // runs handle_Change, which would put the old editor text over the new default in the model.
    const QString passphrase = fromStd(NINA::apPassphrase());
    m_SSID->setText(fromStd(NINA::apSsid()));
    m_Passphrase->setText(passphrase);
    m_Passphrase2->setText(passphrase);
    // Ticked after both editors hold the same text, so the check this sets off sees a matching
    // pair.
    m_chkChange->setChecked(true);
    m_chkShow->setChecked(false);
    m_chkShow2->setChecked(false);
}

void qwWiFi_Module_NINA::reset()
{
    m_DefaultsArmed = false;
    qwWiFi_ModulePage::reset();
}

void qwWiFi_Module_NINA::onRunEnded(const M::RunResult& result)
{
    // An abandoned run gives the controls back.
    if (result.outcome == M::RunResult::TimedOut || result.outcome == M::RunResult::NotWritten)
        releaseControls();
    // With a read-back due the work goes on: the read flag stays, and the editors are not
    // refreshed yet. The information rows below are updated for every outcome.
    if (result.outcome != M::RunResult::ReadBackDue)
        m_ReadInProgress = 0;
    if (result.outcome != M::RunResult::ReadBackDue)
        updateDispalyData();
    updateConfigData();
}
