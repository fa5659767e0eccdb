/*
 * Keeps the page's fields and the model's static values in step in both directions.
 * updateDispalyData copies the model into the fields and handle_Change copies the fields into the
 * model; both work under the machine's guard, so neither sets off the other halfway. Command lines
 * are composed from the model, so it must hold the edits before a preview or a run is made.
 * Replies pass through the machine first, then the model's parser, and a parsed reply that fits
 * leads to a refresh of the fields. When a run ends, the controls and both groups are brought back
 * in line with the model.
 */
#include "tools/wifi/qwWiFi_Module_ConJing.h"
#include "tools/wifi/xWiFiText.h"

#include "core/xqLanguist.h"
#include "core/xqSecretLine.h"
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
using CJ = xWiFi_Module_ConJing;
using Define = xWiFi_Module_Define;

} // namespace

qwWiFi_Module_ConJing::~qwWiFi_Module_ConJing()
{
    // The values are static and outlive m_Model, so destroying the page would not clear them by
    // itself.
    xWiFi_Module_ConJing::forgetModule();
}

// The page's own widgets must exist before updateText, which sets their texts. It is called here
// because a virtual call from the base constructor would not reach this override.
qwWiFi_Module_ConJing::qwWiFi_Module_ConJing(QWidget* parent)
    : qwWiFi_ModulePage(M::conJingProfile(), QStringLiteral("qwWiFi_Module_ConJing"), parent)
{
    m_lblPassphrase = new xqLabel(this);
    m_Passphrase = new xqLineEdit(this);
    m_Passphrase->setEchoMode(QLineEdit::Password);
    watchPassphrase(m_Passphrase);
    m_chkNoPassword = new xqCheckBox(this);
    m_chkNoPassword->setChecked(true);
    m_chkShow = new xqCheckBox(this);

    m_valSSID = addInfoRow(m_lblInfoSSID);
    m_valIP = addInfoRow(m_lblInfoIP);
    m_valVersion = addInfoRow(m_lblInfoVersion);

    auto* grid = new QGridLayout;
    grid->addWidget(m_lblSSID, 0, 0);
    grid->addWidget(m_SSID, 0, 1, 1, 2);
    grid->addWidget(m_lblPassphrase, 1, 0);
    grid->addWidget(m_Passphrase, 1, 1);
    grid->addWidget(m_chkNoPassword, 1, 2);
    grid->addWidget(m_chkShow, 2, 1);
    grid->addWidget(m_EntryMessage, 3, 0, 1, 3);
    grid->addWidget(m_lblChannel, 4, 0);
    grid->addWidget(m_Channel, 4, 1, 1, 2);
    layoutFrame(grid);
    updateText();

    // Connected only after the widgets have their first values, so building the page does not
    // write half-filled fields into the model.
    for (xqLineEdit* edit : {m_SSID, m_Passphrase, m_Address, m_Mask, m_PortEdit})
        connect(edit, &QLineEdit::textChanged, this, &qwWiFi_Module_ConJing::handle_Change);
    // textEdited comes from typing only, while textChanged also follows setText. That is how a
    // passphrase put in by a refresh is told from one a person entered.
    connect(m_Passphrase, &QLineEdit::textEdited, this, [this] {
        // From now on the field holds a passphrase a person typed.
        CJ::setApPassphraseEntered(true);
        // Called again here so that the text is taken with the flag already set, whichever of the
        // two signals arrives first.
        handle_Change();
    });
    connect(m_chkNoPassword, &QCheckBox::stateChanged, this, &qwWiFi_Module_ConJing::handle_Change);
    connect(m_Channel, &QComboBox::currentTextChanged, this, &qwWiFi_Module_ConJing::handle_Change);
    bindShowPassword(m_chkShow, m_Passphrase);

    // This order matters: updateConfigData takes the port from the port field, which
    // updateDispalyData has just filled.
    updateDispalyData();
    updateConfigData();
}

void qwWiFi_Module_ConJing::updateText()
{
    updateFrameText();
    m_lblInfoIP->setText(xqLanguist::tr("IP Adrress:"));
    m_lblPassphrase->setText(xqLanguist::tr("Password"));
    m_Passphrase->setToolTip(xqLanguist::tr("8-63 ASCII Characters"));
    m_chkNoPassword->setText(xqLanguist::tr("No Password"));
    m_chkShow->setText(xqLanguist::tr("Show Password"));
}

QString qwWiFi_Module_ConJing::maskedForLog(const QString& line) const
{
    // A "+ok=<n>,..." line answers the passphrase query when that was the command.
    return xqSecretLine::masked(line, m_Model.m_AT_Keyword == "PSK" ? xqSecretLine::Context::PassphraseReplyDue
                                                                     : xqSecretLine::Context::Plain);
}

// A line typed in the console is not announced through onCommandSent, so the machine and the model
// are both told of it here.
void qwWiFi_Module_ConJing::noteTypedCommand(const QString& command)
{
    const std::string text = command.toStdString();
    machine().noteTypedCommand(text);
    noteCommand(text);
}

void qwWiFi_Module_ConJing::noteCommand(const std::string& command)
{
    m_Model.noteCommandSent(command);
}

// The previews come from the same getters that supply the runs, so call this after the model has
// taken the fields.
void qwWiFi_Module_ConJing::genCommands()
{
    showPreviews(CJ::getAPSentence(), CJ::getClientSentence(), CJ::getConnectSentence());
}

void qwWiFi_Module_ConJing::updateConfigData()
{
    const QString na = QStringLiteral("N/A");
    if (!CJ::enableWiFiFlag()) {
        for (xqLabel* l : {m_valSSID, m_valIP, m_valVersion})
            l->setText(na);
        return;
    }
    if (CJ::statusFlag()) {
        m_valSSID->setText(fromStd(CJ::apSsid()));
        m_valIP->setText(fromStd(CJ::apIpAddress()) + QStringLiteral(" : ") + m_PortEdit->text());
    } else if (CJ::connectStatus()) {
        m_valSSID->setText(fromStd(CJ::connectSsid()));
        m_valIP->setText(CJ::clientIp() == "0.0.0.0" ? na : fromStd(CJ::clientIp()));
    } else {
        m_valSSID->setText(na);
        m_valIP->setText(na);
    }
    m_valVersion->setText(fromStd(CJ::firmwareVersion()));
}

// Each setText below emits textChanged, and handle_Change then finds the guard taken and returns.
// Without the guard, the first field set would send the old contents of the others back into the
// model.
void qwWiFi_Module_ConJing::updateDispalyData()
{
    if (!machine().tryLockGuard())
        return;
    // An SSID typed and not sent is still judged as typed, not as the module's.
    if (!keepsEdit(m_SSID))
        m_ShownSsid = fromStd(CJ::apSsid());
    // handle_Change writes edits into the model, so for a kept edit this shows the typed text
    // again while m_ShownSsid stays at the earlier value.
    m_SSID->setText(fromStd(CJ::apSsid()));
    m_Address->setText(fromStd(CJ::apIpAddress()));
    m_Mask->setText(fromStd(CJ::apSubnetMask()));
    m_PortEdit->setText(QString::number(CJ::port()));
    m_Passphrase->setPlaceholderText(QString());
    if (!CJ::enablePassphraseFlag()) {
        m_chkNoPassword->setChecked(true);
        m_Passphrase->setEnabled(false);
        m_Passphrase->clear();
    } else {
        m_chkNoPassword->setChecked(false);
        m_Passphrase->setEnabled(true);
        // The module's passphrase stays the module's: a placeholder, never
        // text that could be programmed back.
        if (CJ::apPassphraseEntered()) {
            m_Passphrase->setText(fromStd(CJ::apPassphrase()));
        } else {
            m_Passphrase->clear();
            m_Passphrase->setPlaceholderText(QString::fromLatin1(Define::Mask.data(), int(Define::Mask.size())));
        }
    }
    showChannel(CJ::apChannel());
    m_Switch->setChecked(CJ::enableWiFiFlag() != 0);
    // The scan list is emptied at each refresh in access-point mode, so its rows last only in
    // client mode.
    const bool ap = CJ::statusFlag();
    showMode(ap ? 1 : 0);
    if (ap)
        clearScan();
    // The passphrase field needs both the mode and the passphrase flag: with an open access point
    // the SSID and channel can be edited but the passphrase cannot. Program's state here is
    // provisional, as handle_Change decides it below.
    for (QWidget* w : std::initializer_list<QWidget*>{m_btnProgram, m_SSID, m_Passphrase, m_Channel, m_chkNoPassword})
        w->setEnabled(ap && (w != m_Passphrase || CJ::enablePassphraseFlag()));
    m_btnRefresh->setEnabled(!ap);
    m_btnConnect->setEnabled(!ap);
    // Must follow the last field filled, or the refresh itself would count as a user's change and
    // light Program.
    takeShownAsUnchanged();
    genCommands();
    // Released before handle_Change, which would otherwise return at once and leave the message
    // and Program as they were.
    machine().unlockGuard();
    handle_Change();
}

void qwWiFi_Module_ConJing::handle_Change()
{
    if (!machine().tryLockGuard())
        return;
    CJ::setApSsid(m_SSID->text().toStdString());
    CJ::takeTypedApPassphrase(m_Passphrase->text().toStdString());
    CJ::setApIpAddress(m_Address->text().toStdString());
    CJ::setApSubnetMask(m_Mask->text().toStdString());
    bool ok = false;
    const uint port = m_PortEdit->text().toUInt(&ok);
    // Text that is no number, or is above 65535, is stored as 0. Without the range test "70000"
    // would be cut to 4464 by the cast.
    CJ::setPort(ok && port <= 0xFFFF ? static_cast<uint16_t>(port) : 0);
    CJ::setEnablePassphraseFlag(!m_chkNoPassword->isChecked());
    // The SSID field's enabled state stands in for access-point mode here, so updateDispalyData
    // must set it before this runs.
    m_Passphrase->setEnabled(CJ::enablePassphraseFlag() && m_SSID->isEnabled());
    m_chkClient->setChecked(!m_chkAP->isChecked());
    CJ::setApChannel(static_cast<uint8_t>(m_Channel->getCurrentItemDataValue()));
    genCommands();
    // A passphrase typed must be one the module takes; an untouched field
    // leaves the module's own, when it has one: an access point secured now
    // needs one typed.
    const bool valid = !CJ::enablePassphraseFlag()
                       || (CJ::apPassphraseEntered() ? Define::isPassphraseLength(CJ::apPassphrase())
                                                     : CJ::keepsAccessPointPassphrase());
    // An access point needs a name; the module would refuse an empty one.
    const bool named = !CJ::apSsid().empty();
    // The passphrase field is judged only while a passphrase is in use, so text left in it cannot
    // block an open access point.
    const QString refusal =
        entryRefusal(m_ShownSsid, CJ::enablePassphraseFlag() ? QList<xqLineEdit*>{m_Passphrase} : QList<xqLineEdit*>());
    // Nothing the module did not report goes back to it.
    // A passphrase goes with the access point's security: unknown, it is
    // not guessed.
    const QString unread =
        unreadText(CJ::unreadAccessPointSettings(false)
                   | (CJ::enablePassphraseFlag() && CJ::apSecurityMode().empty() ? Define::Setting_Security : 0));
    // One reason shows at a time, the first that applies. With an empty SSID and a five-character
    // passphrase, the missing name is reported first, and the length once a name is typed.
    m_EntryMessage->setText(!refusal.isEmpty() ? refusal
                            : !named           ? emptySsidText()
                            : !valid           ? xqLanguist::tr("Password must be at least 8 characters long.")
                                               : unread);
    m_btnProgram->setEnabled(valid && named && refusal.isEmpty() && unread.isEmpty() && CJ::statusFlag());
    // The highlight marks unsent edits and is independent of the enabled state: Program can be lit
    // while it is still refused.
    m_btnProgram->setHighlight(widgetGroup() && widgetGroup()->isChanged());
    machine().unlockGuard();
}

void qwWiFi_Module_ConJing::updateSwitchBtnData()
{
    showService(CJ::enableWiFiFlag() != 0);
}

void qwWiFi_Module_ConJing::handle_btnRead()
{
    // Unticked first, so that a passphrase does not stay in clear while the module is being read.
    m_chkShow->setChecked(false);
    runCommands(M::ReadRun, runTitle(xqLanguist::tr("Read Wi-Fi setting")), CJ::readCommands());
}

void qwWiFi_Module_ConJing::startToSendCommand()
{
    if (!m_chkAP->isChecked() && !m_chkClient->isChecked()) {
        messagePane()->clear();
        appendMessage(xqLanguist::tr("Please choose \"Access Point\" or \"Client\"."));
        return;
    }
    // Set before the sequence is composed, so the model already holds the chosen mode.
    CJ::setStatusFlag(m_chkAP->isChecked());
    runCommands(M::WriteRun, runTitle(xqLanguist::tr("Setup access point")), CJ::getAPSentence());
}

std::vector<std::string> qwWiFi_Module_ConJing::factoryReset()
{
    // reset() comes first because it ends a run under way and has the model take the page's
    // values; the defaults must be the last to write.
    reset();
    CJ::takeDefaults();
    // The defaults' access point is open, whatever the module's is now.
    CJ::setApSecurityMode("NONE");
    return CJ::getAPSentence();
}

QString qwWiFi_Module_ConJing::modeRefusal(int mode) const
{
    // Only the switch to access point can be refused here. The argument is true for a change of
    // mode, where handle_Change passes false for Program, which keeps it.
    return mode == 1 ? unreadText(CJ::unreadAccessPointSettings(true)) : QString();
}

std::vector<std::string> qwWiFi_Module_ConJing::modeSequence(int mode)
{
    return mode == 1 ? CJ::getAPSentence() : CJ::getClientSentence();
}

void qwWiFi_Module_ConJing::takeClientPassphrase(const QString& text)
{
    CJ::takeClientPassphrase(text.toStdString());
}

// The row must be a valid index into the model's three scan lists. Any security text other than
// "NONE", even an empty one, counts as secured.
void qwWiFi_Module_ConJing::fillScanRow(int row)
{
    setScanRow(row, fromStd(m_Model.m_Scan_RSSI[row]), m_Model.m_Scan_Security[row] != "NONE",
               fromStd(m_Model.m_Scan_SSID[row]));
    setSessionColor(row, CJ::connectStatus() && m_Model.m_Scan_SSID[row] == CJ::connectSsid());
}

void qwWiFi_Module_ConJing::colourScanRows()
{
    // Bounded by the table and the list alike, since a row without an entry in the list would be
    // read past its end.
    for (int row = 0; row < m_ScanModel->rowCount() && row < int(m_Model.m_Scan_SSID.size()); ++row)
        setSessionColor(row, CJ::connectStatus() && m_Model.m_Scan_SSID[row] == CJ::connectSsid());
}

void qwWiFi_Module_ConJing::process_AT_Command(const QString& line)
{
    const std::string text = line.toStdString();
    // The machine sees every line, even those the page then drops, because it has to follow the
    // run.
    const M::LineClass kind = machine().process_AT_Command(text);
    // A result the machine gives to a line given up changes nothing here.
    if (kind == M::LineEmpty || kind == M::LineData || kind == M::LinePrompt || kind == M::LineNoLine)
        return;
    const CJ::LineResult result = m_Model.readLine(text);
    // Handled before the parsed test, so a scan row is drawn whatever that flag says.
    if (result.scan == CJ::ScanAdded || result.scan == CJ::ScanReplaced)
        fillScanRow(result.row);
    if (!result.parsed)
        return;
    const std::string& keyword = m_Model.m_AT_Keyword;
    if (result.unfit) {
        // The keyword only: the values may hold a passphrase.
        debugLine(QStringLiteral("reply unfit for %1 dropped").arg(fromStd(keyword)));
        return;
    }
    // Keywords not named here, and STALINK when no join was requested, only get the refresh at the
    // end.
    if (keyword == "WLANEN") {
        updateSwitchBtnData();
    } else if (keyword == "OPMODE") {
        showMode(CJ::statusFlag() ? 1 : 0);
    } else if (keyword == "STALINK" && m_ConnectRequested == 1) {
        // Cleared before the box opens, so a further STALINK reply arriving meanwhile would not
        // bring up a second one.
        m_ConnectRequested = 0;
        informationBox(CJ::connectStatus() ? xqLanguist::tr("Succeed in connecting!")
                                           : xqLanguist::tr("Failed to connect"));
        colourScanRows();
        updateConfigData();
    } else if (keyword == "VER") {
        updateConfigData();
    }
    updateDispalyData();
}

void qwWiFi_Module_ConJing::resetFields()
{
    // Cleared first: the changes below may reach handle_Change, which judges the passphrase as
    // typed text while this flag is set.
    CJ::setApPassphraseEntered(false);
    m_SSID->setText(fromView(Define::DefaultSsid));
    m_Passphrase->clear();
    m_Passphrase->setPlaceholderText(QString());
    m_chkNoPassword->setChecked(true);
    m_chkShow->setChecked(false);
    m_Model.m_ScanInProgress = false;
}

void qwWiFi_Module_ConJing::onRunEnded(const M::RunResult& result)
{
    m_Model.noteRunEnded();
    // An abandoned run gives the controls back.
    if (result.outcome == M::RunResult::TimedOut || result.outcome == M::RunResult::NotWritten) {
        // Comes before the refresh, which then disables again whatever the current mode does not
        // allow.
        releaseControls();
        m_Model.m_ScanInProgress = false;
    }
    // With a read-back due the fields wait for its replies, which refresh them through
    // process_AT_Command. The information group is updated on every outcome.
    if (result.outcome != M::RunResult::ReadBackDue)
        updateDispalyData();
    updateConfigData();
}
