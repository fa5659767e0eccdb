/*
 * Runs command sequences on a Wi-Fi module and shows their results, as the common part of the
 * module pages. A button handler checks its conditions, gets the lines from a method such as
 * scanCommands or connectSequence and gives them to runCommands, which loads m_Machine, takes the
 * link hold and starts it. The machine reports through the callbacks set in the constructor, and
 * its result arrives in runEnded, which tells of failures, starts a read-back when one is due and
 * otherwise frees the link. Messages about the session and about unwritten lines come in through
 * msgTable and can end a run early.
 */
#include "tools/wifi/qwWiFi_ModulePage.h"
#include "tools/wifi/xWiFiText.h"

#include "core/ui/xqMessageBox.h"
#include "core/ui/xqStyleSheet.h"
#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "core/xTxItem.h"
#include "core/xqLanguist.h"
#include "core/xqLinkHold.h"
#include "core/xqSecretLine.h"
#include "core/xqWiFiStageTimers.h"
#include "device/xSecretFields.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqInputDialog.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSwitchButton.h"
#include "widgets/base/xqWidgetGroup.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqImage.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "widgets/views/xqScrollArea.h"
#include "widgets/views/xqSplitter.h"
#include "widgets/views/xqTableView.h"
#include "wifi/xWiFi_Module_Define.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTextDocument>
#include <QItemSelectionModel>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QStandardItemModel>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {
using xWiFiText::fromStd;
using xWiFiText::fromView;
using M = xWiFiStageMachine;
using Define = xWiFi_Module_Define;

// Accepts the printable ASCII range, 0x20 to 0x7E. An empty text passes, so a caller must test the
// length separately, as handle_btnConnect does.
bool isAsciiText(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    return true;
}

// The first number carries the state, 0 for on and -1 for off; the other two stay 0.
QVariant busyBar(bool on)
{
    return QVariant::fromValue(QList<int>{on ? 0 : -1, 0, 0});
}

// Five bars are drawn at any level; those below it are blue and the rest grey. Bar i starts at x =
// 1 + 3i and is 3 + 2i high: the last one, i = 4, stands at x 13 with height 11, which still fits
// the 16-pixel picture.
void drawBars(QPainter& p, int level)
{
    for (int i = 0; i < 5; ++i) {
        const int h = 3 + i * 2;
        p.fillRect(QRect(1 + i * 3, 15 - h, 2, h), i < level ? QColor(40, 120, 200) : QColor(200, 200, 200));
    }
}

// Qt counts arc angles in sixteenths of a degree, so 180 * 16 is the half circle of the shackle.
// The body is painted after it and covers its lower ends.
void drawLock(QPainter& p)
{
    p.setPen(QPen(QColor(90, 90, 90), 1.5));
    p.drawArc(QRectF(4.5, 2, 7, 8), 0, 180 * 16);
    p.fillRect(QRectF(3, 7, 10, 8), QColor(90, 90, 90));
}

// Three quarter arcs run from 45 to 135 degrees, so they open upwards, with radii of 14, 28 and 42
// percent of the size: about 9, 18 and 27 pixels at size 64. Besides the colour, the mast below
// the dot tells the access point from the client.
void drawAntenna(QPainter& p, int size, bool client)
{
    const QColor c = client ? QColor(60, 140, 60) : QColor(40, 120, 200);
    p.setPen(QPen(c, size / 16.0));
    const QPointF centre(size / 2.0, size * 0.6);
    for (int r = 1; r <= 3; ++r) {
        const qreal w = size * 0.14 * r;
        p.drawArc(QRectF(centre.x() - w, centre.y() - w, 2 * w, 2 * w), 45 * 16, 90 * 16);
    }
    p.setBrush(c);
    p.drawEllipse(centre, size / 16.0, size / 16.0);
    if (!client)
        p.drawLine(centre, QPointF(centre.x(), size * 0.95));
}

// The SSID and passphrase fields' rule: the letters and every character from
// the blank to the underscore, at most maxLength, but never '"' or ',', which
// would end the value inside the AT line; empty when the text keeps it, else
// why not. The field keeps whatever was typed or pasted: a text this refuses
// is shown as refused and holds Program until it is corrected.
QString entryRule(const QString& text, int maxLength, bool refusesPromptMark)
{
    // The first offending character picks the message, and the length is judged only when every
    // character has passed: "a,~" is refused for its comma, "~a" for the tilde, which lies outside
    // the accepted ranges. An empty text passes.
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u == '"' || u == ',' || u < 0x20 || u == 0x7F)
            return qwWiFi_ModulePage::refusedEntryText();
        // Must come before the range test below, because '<' lies between the blank and the
        // underscore and would be accepted there.
        if (refusesPromptMark && u == '<')
            return qwWiFi_ModulePage::promptMarkText();
        if (!((u >= 0x20 && u <= 0x5F) || (u >= 'a' && u <= 'z')))
            return qwWiFi_ModulePage::rejectedEntryText(maxLength);
    }
    if (text.size() > maxLength)
        return qwWiFi_ModulePage::rejectedEntryText(maxLength);
    return QString();
}

// The parent owns the new widget through Qt's object tree, so the page's code deletes none of
// them.
template <class W>
W* make(QWidget* parent)
{
    return new W(parent);
}
} // namespace

// One factory is shared by all module pages and handed out by reference, so it can be set from
// outside. It has to be set before a page is built, because the constructor asks it once; while it
// is empty the page gets xqWiFiStageTimers.
qwWiFi_ModulePage::TimersFactory& qwWiFi_ModulePage::timersFactory()
{
    static TimersFactory factory;
    return factory;
}

QString qwWiFi_ModulePage::runTitle(const QString& action)
{
    return action + QStringLiteral(".\r\n\r\n") + xqLanguist::tr("Please wait, it may take about 1 minute");
}

// The names look like resource paths but no file is read: they select what is painted. A name
// ending in "_mode.png" gives a 64-pixel picture, any other a 16-pixel one. In ":/rssi3.png"
// character 6 is the level, 3. An unknown name, such as ":/empty.png", leaves the picture
// transparent.
QPixmap qwWiFi_ModulePage::picture(const QString& name)
{
    const bool panel = name.endsWith(QStringLiteral("_mode.png"));
    const int size = panel ? 64 : 16;
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (name.startsWith(QStringLiteral(":/rssi")))
        drawBars(p, name.mid(6, 1).toInt());
    else if (name == QStringLiteral(":/security.png"))
        drawLock(p);
    else if (panel)
        drawAntenna(p, size, name == QStringLiteral(":/client_mode.png"));
    return pixmap;
}

// Both a text that is no number and a level of 0 give an empty name, which setScanRow takes as no
// picture at all.
QString qwWiFi_ModulePage::rssiPicture(const QString& strength)
{
    int64_t value = 0;
    if (!Define::readNumber(strength.toStdString(), value))
        return {};
    const int level = Define::rssiLevel(value);
    return level == 0 ? QString() : QStringLiteral(":/rssi%1.png").arg(level);
}

QString qwWiFi_ModulePage::refusedEntryText()
{
    return xqLanguist::tr("'\"', ',' and control characters cannot be entered.");
}

QString qwWiFi_ModulePage::promptMarkText()
{
    return xqLanguist::tr("'<' cannot be entered: this module's answers holding it are not read, so the setting "
                          "could not be confirmed.");
}

QString qwWiFi_ModulePage::rejectedEntryText(int maxLength)
{
    return xqLanguist::tr("Only letters, digits, blanks and the punctuation from ! to _ can be entered, at most %1.")
        .arg(maxLength);
}

QString qwWiFi_ModulePage::passphraseLengthText()
{
    return xqLanguist::tr("The password must have 8 to 63 ASCII characters.");
}

QString qwWiFi_ModulePage::maskTextRefusal()
{
    return xqLanguist::tr("\"%1\" stands for a hidden secret in copies of a line: an entry holding it cannot be sent.")
        .arg(QString::fromLatin1(xSecretFields::Mask.data(), int(xSecretFields::Mask.size())));
}

bool qwWiFi_ModulePage::holdsMaskText(const QString& text)
{
    return text.contains(QLatin1String(xSecretFields::Mask.data(), int(xSecretFields::Mask.size())));
}

// Meant for a result whose run was stopped. Any stop kind other than Unanswered is worded as a
// refusal. The command is masked first, as the line that stopped the run may carry a passphrase.
QString qwWiFi_ModulePage::stoppedText(const M::RunResult& result) const
{
    const QString command = maskedForLog(QString::fromStdString(result.failedCommand)).trimmed();
    if (result.stopKind == M::Unanswered)
        return xqLanguist::tr(
                   "The module did not answer \"%1\": nothing after it was sent, and the settings were not stored.")
            .arg(command);
    return xqLanguist::tr("The module refused \"%1\": nothing after it was sent, and the settings were not stored.")
        .arg(command);
}

// An empty return means that nothing failed, and runEnded tests for just that.
QString qwWiFi_ModulePage::failuresText(const M::RunResult& result) const
{
    if (result.failed <= 0)
        return QString();
    QStringList lines;
    for (const M::Failure& f : result.failures) {
        const QString command = maskedForLog(QString::fromStdString(f.command)).trimmed();
        // A line the link did not write never reached the module: it was
        // neither refused by it nor left unanswered.
        const QString text = f.kind == M::Refused   ? xqLanguist::tr("\"%1\" refused")
                             : f.kind == M::NotSent ? xqLanguist::tr("\"%1\" not sent (the link refused it)")
                                                    : xqLanguist::tr("\"%1\" not answered");
        lines << text.arg(command);
    }
    // The commands go in last: arg replaces the lowest place marker left in the text, so a "%1"
    // inside a command would be taken for a marker if a number were filled in after it.
    return xqLanguist::tr("%1 of %2 commands failed: %3")
        .arg(result.failed)
        .arg(result.sent)
        .arg(lines.join(QStringLiteral(", ")));
}

// Tells in words how far a run got, one sentence per group of lines with the same fate, then
// whether the settings were stored. Two lines taken, one refused and two left give "Answered OK"
// with two commands, "Refused" with one and "Not sent" with two.
QString qwWiFi_ModulePage::progressText(const M::RunResult& result) const
{
    QStringList parts;
    QString stored;
    // The test for an empty list is needed because all_of is true for an empty range, and a run
    // without lines would be reported as fully answered.
    const bool allTaken = !result.lines.empty()
                          && std::all_of(result.lines.begin(), result.lines.end(),
                                         [](const M::Line& line) { return line.fate == M::LineTaken; });
    if (allTaken)
        parts << xqLanguist::tr("The module answered all %1 commands OK.").arg(result.lines.size());
    // Lines of one fate in a row make one group, the groups in the order the
    // lines went.
    QStringList group;
    for (size_t i = 0; i < result.lines.size(); ++i) {
        const M::Line& line = result.lines[i];
        QString shown = maskedForLog(QString::fromStdString(line.command)).trimmed();
        // A passphrase runs to its line's end wherever the text is masked
        // again (the box masks what it shows): the blank in place of the
        // separator before the mask keeps the rest of the line.
        const int mask = shown.indexOf(QLatin1String(xSecretFields::Mask.data(), int(xSecretFields::Mask.size())));
        if (mask > 0 && shown.at(mask - 1) == QLatin1Char(','))
            shown[mask - 1] = QLatin1Char(' ');
        const QString command = QLatin1Char('"') + shown + QLatin1Char('"');
        // The settings count as stored only when the store command itself was taken; one sent but
        // not answered leaves the text at "not stored".
        if (line.fate == M::LineTaken && m_Machine.profile().isStoreCommand(line.command))
            stored = command;
        group << command;
        // When all lines were taken, the opening sentence covers them and no group is written.
        // Otherwise a group stays open while the next line has the same fate; the bounds test
        // comes first, so the last line closes its group without reading past the end.
        if (allTaken || (i + 1 < result.lines.size() && result.lines[i + 1].fate == line.fate))
            continue;
        const QString list = group.join(QStringLiteral(", "));
        group.clear();
        switch (line.fate) {
        case M::LineTaken: parts << xqLanguist::tr("Answered OK: %1.").arg(list); break;
        case M::LineRefused: parts << xqLanguist::tr("Refused: %1.").arg(list); break;
        case M::LineUnanswered: parts << xqLanguist::tr("Not answered: %1.").arg(list); break;
        case M::LineNotSent: parts << xqLanguist::tr("Not written by the link: %1.").arg(list); break;
        case M::LineOpen: parts << xqLanguist::tr("Cut off before its answer: %1.").arg(list); break;
        case M::LineLeft: parts << xqLanguist::tr("Not sent: %1.").arg(list); break;
        }
    }
    parts << (stored.isEmpty() ? xqLanguist::tr("The settings were not stored.")
                               : xqLanguist::tr("The settings were stored (%1).").arg(stored));
    return parts.join(QLatin1Char('\n'));
}

// A filled m_ReadBackOf means that the run cut off was the read-back of an earlier run. The text
// then repeats what the earlier run achieved and adds how much of the read-back was answered;
// otherwise the result describes the cut run itself.
QString qwWiFi_ModulePage::cutText(const M::RunResult& result, bool linkEnded) const
{
    if (m_ReadBackOf.isEmpty())
        return QStringList{linkEnded ? xqLanguist::tr("The link to the device ended during the run.")
                                     : xqLanguist::tr("The link did not write a command of the run."),
                           progressText(result), xqLanguist::tr("The module's settings were not read back.")}
            .join(QLatin1Char('\n'));
    const auto answered = std::count_if(result.lines.begin(), result.lines.end(),
                                        [](const M::Line& line) { return line.fate == M::LineTaken; });
    return QStringList{linkEnded
                           ? xqLanguist::tr("The link to the device ended while the module's settings were read back.")
                           : xqLanguist::tr("The link did not write a command while the module's settings were "
                                            "read back."),
                       m_ReadBackOf,
                       xqLanguist::tr("Read back: %1 of %2 commands answered.").arg(answered).arg(result.lines.size())}
        .join(QLatin1Char('\n'));
}

// The argument is a set of Setting_ bits, one for each setting not read. The names follow the
// order of the table, and an empty text means that none of the listed settings is missing.
QString qwWiFi_ModulePage::unreadText(uint32_t unread)
{
    // The names are marked for translation here and translated in the loop, so they follow the
    // language at the time of the call.
    const std::pair<uint32_t, const char*> names[] = {
        {Define::Setting_Mode, QT_TRANSLATE_NOOP("xqLanguist", "operation mode")},
        {Define::Setting_Ssid, QT_TRANSLATE_NOOP("xqLanguist", "SSID")},
        {Define::Setting_Channel, QT_TRANSLATE_NOOP("xqLanguist", "channel")},
        {Define::Setting_Address, QT_TRANSLATE_NOOP("xqLanguist", "IP address")},
        {Define::Setting_Mask, QT_TRANSLATE_NOOP("xqLanguist", "subnet mask")},
        {Define::Setting_Gateway, QT_TRANSLATE_NOOP("xqLanguist", "gateway")},
        {Define::Setting_Dhcp, QT_TRANSLATE_NOOP("xqLanguist", "DHCP")},
        {Define::Setting_Port, QT_TRANSLATE_NOOP("xqLanguist", "port")},
        {Define::Setting_Security, QT_TRANSLATE_NOOP("xqLanguist", "security")},
    };
    QStringList missing;
    for (const auto& [bit, name] : names)
        if (unread & bit)
            missing << xqLanguist::tr(name);
    if (missing.isEmpty())
        return QString();
    return xqLanguist::tr("Not read from the module: %1. Read it before programming.")
        .arg(missing.join(QStringLiteral(", ")));
}

QString qwWiFi_ModulePage::emptySsidText()
{
    return xqLanguist::tr("Enter an SSID.");
}

// m_Machine is built from *m_Timers, so m_Timers must be declared before it in the class: members
// are initialised in the order of declaration, not in the order of this list.
qwWiFi_ModulePage::qwWiFi_ModulePage(const M::Profile& profile, const QString& name, QWidget* parent)
    : xqWidget(parent),
      m_Timers(timersFactory() ? timersFactory()() : std::make_unique<xqWiFiStageTimers>()),
      m_Machine(profile, *m_Timers), m_RefusesPromptMark(profile.ignoresPrompts)
{
    // Timers of another type, supplied by the factory, get no connection here, so
    // handle_CommandStage and handle_TimeOut then have to be called by other means.
    if (auto* own = dynamic_cast<xqWiFiStageTimers*>(m_Timers.get())) {
        connect(&own->m_Timer_CommandStage, &QTimer::timeout, this, &qwWiFi_ModulePage::handle_CommandStage);
        connect(&own->m_Timer_TimeOut, &QTimer::timeout, this, &qwWiFi_ModulePage::handle_TimeOut);
    }
    setObjectName(name);
    setTheProperty(12);

    // Every input widget is made on the page so that it joins the page's
    // change tracking; the layout adopts them later.
    m_InfoGroup = make<xqGroupBox>(this);
    m_ConfigGroup = make<xqGroupBox>(this);
    m_ModeGroup = make<xqGroupBox>(this);
    m_ApPanel = make<xqGroupBox>(this);
    m_ClientPanel = make<xqGroupBox>(this);
    m_ApPanel->setTheProperty(6);
    m_ClientPanel->setTheProperty(7);
    m_lblInfoSSID = make<xqLabel>(this);
    m_lblInfoIP = make<xqLabel>(this);
    m_lblInfoVersion = make<xqLabel>(this);
    m_lblService = make<xqLabel>(this);
    m_lblReset = make<xqLabel>(this);
    m_lblRead = make<xqLabel>(this);
    m_Switch = make<xqSwitchButton>(this);
    m_Switch->setChecked(true);
    m_btnReset = make<xqPushButton>(this);
    m_btnRead = make<xqPushButton>(this);
    m_chkAP = make<xqCheckBox>(this);
    m_chkClient = make<xqCheckBox>(this);
    m_chkAP->setTheProperty(1);
    m_chkClient->setTheProperty(1);
    m_chkAP->setChecked(true);
    m_ApImage = make<xqImage>(this);
    m_ClientImage = make<xqImage>(this);
    m_ApImage->setPixmap(picture(QStringLiteral(":/ap_mode.png")));
    m_ClientImage->setPixmap(picture(QStringLiteral(":/client_mode.png")));
    m_ApImage->setMinimumHeight(50);
    m_ClientImage->setMinimumHeight(50);
    m_lblSSID = make<xqLabel>(this);
    m_EntryMessage = make<xqLabel>(this);
    // A reason can name every setting: it wraps rather than widen the page.
    m_EntryMessage->setWordWrap(true);
    m_SSID = make<xqLineEdit>(this);
    m_lblChannel = make<xqLabel>(this);
    m_Channel = make<xqComboBox>(this);
    // The number is stored with the label, so showChannel can look an entry up by value. A
    // module's channel outside 1 to 11 gets an extra entry there.
    for (int c = 1; c <= 11; ++c)
        m_Channel->addItem_Int(QString::number(c), c);
    m_lblAddress = make<xqLabel>(this);
    m_Address = make<xqLineEdit>(this);
    m_lblMask = make<xqLabel>(this);
    m_Mask = make<xqLineEdit>(this);
    m_lblPort = make<xqLabel>(this);
    m_PortEdit = make<xqLineEdit>(this);
    // These six start hidden but still hold values: reset fills the edits with the default
    // address, mask and port.
    for (QWidget* hidden : std::initializer_list<QWidget*>{m_lblAddress, m_Address, m_lblMask, m_Mask, m_lblPort,
                                                           m_PortEdit})
        hidden->hide();
    m_btnProgram = make<xqPushButton>(this);
    m_ScanTable = make<xqTableView>(this);
    // The column order is relied on elsewhere: setScanRow writes the signal picture to 0, the lock
    // to 1 and the SSID to 2, and handle_Selected_SSID looks for an item in column 2.
    m_ScanModel = new QStandardItemModel(0, 3, m_ScanTable);
    m_ScanModel->setHorizontalHeaderLabels({QStringLiteral("RSSI"), QStringLiteral("Authentication"),
                                            QStringLiteral("SSID")});
    m_ScanTable->setModel(m_ScanModel);
    m_ScanTable->horizontalHeader()->hide();
    m_ScanTable->verticalHeader()->hide();
    m_ScanTable->setSortingEnabled(false);
    m_ScanTable->setShowGrid(false);
    m_ScanTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ScanTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_ScanTable->setColumnWidth(0, 50);
    m_ScanTable->setColumnWidth(1, 50);
    m_ScanTable->horizontalHeader()->setStretchLastSection(true);
    m_btnRefresh = make<xqPushButton>(this);
    m_btnConnect = make<xqPushButton>(this);
    m_PreviewAP = make<xqPlainTextEdit>(this);
    m_PreviewClient = make<xqPlainTextEdit>(this);
    m_PreviewConnect = make<xqPlainTextEdit>(this);
    m_CommandBuffer = make<xqPlainTextEdit>(this);
    m_MessagePane = make<xqPlainTextEdit>(this);
    m_MessagePane->setReadOnly(true);
    for (xqPlainTextEdit* edit : {m_PreviewAP, m_PreviewClient, m_PreviewConnect, m_CommandBuffer, m_MessagePane})
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_InfoGrid = new QGridLayout(m_InfoGroup);
    serve(this, msgTable());

    // The callbacks capture this page, so they must not outlive it; the destructor replaces them
    // with empty ones.
    M::Callbacks c;
    // The value returned by sendCommand goes back to the machine. A line the link fails to write
    // is reported to it later, by item id, through lineNotWritten.
    c.sendRaw = [this](const std::string& text) {
        return sendCommand(QString::fromStdString(text), xSendData_ATCommand);
    };
    c.sendCommand = [this](const std::string& text, bool secret) {
        return sendCommand(QString::fromStdString(text),
                           secret ? xSendData_ATCommand | xSendData_WithoutPromptInConsole : xSendData_ATCommand);
    };
    c.setBridgeMode = [this](int value) { emitMsgToParent(xMsg::Set_WiFi_BridgeMode, value); };
    c.showBusyBar = [this](bool on) { emitMsgToParent(xMsg::Update_ProgressBar, busyBar(on)); };
    c.showProgress = [this](const std::string& text) {
        emitMsgToParent(xMsg::Update_ProgressDialogText, QString::fromStdString(text));
    };
    c.debug = [this](const std::string& text) { debugLine(QString::fromStdString(text)); };
    c.commandSent = [this](const std::string& command) { onCommandSent(command); };
    c.commandGivenUp = [this](const std::string& command) { onCommandGivenUp(command); };
    c.endStage = [this] { onEndStage(); };
    c.runEnded = [this](const M::RunResult& result) { runEnded(result); };
    m_Machine.setCallbacks(std::move(c));
}

qwWiFi_ModulePage::~qwWiFi_ModulePage()
{
    // No callback may reach a page that is going.
    m_Machine.setCallbacks({});
    // The hold is kept outside the page, so a page destroyed during a run would otherwise leave
    // the link held.
    holdLink(false);
}

// Passes on changes only. Each page remembers its own hold, so the reset of a page that has no run
// does not clear a hold that the other module page has taken.
void qwWiFi_ModulePage::holdLink(bool on)
{
    if (on == m_HoldsLink)
        return;
    m_HoldsLink = on;
    xqLinkHold::setWiFiRun(on);
}

xqLabel* qwWiFi_ModulePage::addInfoRow(xqLabel* caption)
{
    auto* value = make<xqLabel>(this);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A new grid layout already reports one row while it is empty, so the first caption must be
    // placed in row 0 by asking whether a cell is taken there. After that rowCount is the next
    // free row: 1 for the second caption, 2 for the third.
    const int row = m_InfoGrid->rowCount() == 1 && !m_InfoGrid->itemAtPosition(0, 0) ? 0 : m_InfoGrid->rowCount();
    m_InfoGrid->addWidget(caption, row, 0);
    m_InfoGrid->addWidget(value, row, 1, Qt::AlignRight);
    return value;
}

// Arranges the widgets the constructor made and then connects them, so it must run after the
// constructor and only once: a second call would connect each button twice and start two runs per
// click. The given grid becomes part of the access point panel, which takes over its ownership.
void qwWiFi_ModulePage::layoutFrame(QGridLayout* apGrid)
{
    auto* config = new QGridLayout(m_ConfigGroup);
    config->addWidget(m_lblService, 0, 0);
    config->addWidget(m_Switch, 0, 2);
    config->addWidget(m_lblReset, 1, 0);
    config->addWidget(m_btnReset, 1, 2);
    config->addWidget(m_lblRead, 2, 0);
    config->addWidget(m_btnRead, 2, 2);
    config->setColumnStretch(0, 2);
    // One loop serves rows and columns alike, since the grid uses the indexes 0 to 2 in both
    // directions.
    for (int r = 0; r < 3; ++r) {
        config->setRowMinimumHeight(r, 27);
        config->setColumnMinimumWidth(r, 70);
    }

    auto* ap = new QVBoxLayout(m_ApPanel);
    auto* apTop = new QVBoxLayout;
    auto* apChoice = new QHBoxLayout;
    apChoice->addWidget(m_chkAP);
    apChoice->addStretch();
    apTop->addLayout(apChoice);
    apTop->addWidget(m_ApImage, 1);
    ap->addLayout(apTop, 1);
    auto* apBottom = new QVBoxLayout;
    apGrid->setContentsMargins(0, 0, 0, 0);
    apBottom->addLayout(apGrid);
    apBottom->addStretch();
    apBottom->addWidget(m_btnProgram);
    ap->addLayout(apBottom, 1);

    auto* client = new QVBoxLayout(m_ClientPanel);
    auto* clientTop = new QVBoxLayout;
    auto* clientChoice = new QHBoxLayout;
    clientChoice->addWidget(m_chkClient);
    clientChoice->addStretch();
    clientTop->addLayout(clientChoice);
    clientTop->addWidget(m_ClientImage, 1);
    client->addLayout(clientTop, 1);
    auto* clientBottom = new QVBoxLayout;
    clientBottom->addWidget(m_ScanTable);
    auto* scanButtons = new QHBoxLayout;
    scanButtons->addWidget(m_btnRefresh);
    scanButtons->addWidget(m_btnConnect);
    clientBottom->addLayout(scanButtons);
    client->addLayout(clientBottom, 1);

    auto* mode = new QHBoxLayout(m_ModeGroup);
    mode->setContentsMargins(0, 0, 0, 0);
    mode->addWidget(m_ApPanel);
    mode->addWidget(m_ClientPanel);

    auto* left = new xqWidget(this);
    left->setTheProperty(12);
    auto* column = new QVBoxLayout(left);
    auto* groups = new QHBoxLayout;
    groups->addWidget(m_InfoGroup, 1);
    groups->addWidget(m_ConfigGroup, 1);
    column->addLayout(groups);
    column->addWidget(m_ModeGroup);
    column->addStretch();
    column->addWidget(m_MessagePane);

    auto* right = new QWidget(this);
    auto* previews = new QVBoxLayout(right);
    previews->addWidget(m_PreviewAP, 2);
    previews->addWidget(m_PreviewClient, 1);
    previews->addWidget(m_PreviewConnect, 1);
    previews->addWidget(m_CommandBuffer, 1);

    auto* splitter = new xqSplitter(this);
    splitter->setOrientation(Qt::Horizontal);
    splitter->setHandleWidth(0);
    const int margin = style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    splitter->setContentsMargins(margin, margin, margin, margin);
    splitter->addWidget(left);
    splitter->addWidget(right);
    // The settings side cannot be dragged shut, while the side with the command previews can, and
    // starts with no width.
    splitter->setCollapsible(0, false);
    splitter->setCollapsible(1, true);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    splitter->setSizes({1, 0});

    auto* area = new xqScrollArea(this);
    area->setWidgetResizable(true);
    auto* inner = new QWidget;
    auto* innerBox = new QVBoxLayout(inner);
    innerBox->setSpacing(0);
    innerBox->setContentsMargins(0, 0, 0, 0);
    innerBox->addWidget(splitter);
    area->setWidget(inner);
    auto* box = new QVBoxLayout(this);
    box->setSpacing(0);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(area);

    // The mode decides just whether these views are seen. They are filled in either case, so the
    // methods that write to them need no test of the mode.
    const bool engineering = xZarnAppConfig::isZarnDataLogger();
    for (QWidget* w : std::initializer_list<QWidget*>{m_MessagePane, m_PreviewAP, m_PreviewClient, m_PreviewConnect,
                                                      m_CommandBuffer})
        w->setVisible(engineering);
    m_MessagePane->setEnabled(false);
    m_MessagePane->setFixedHeight(90);
    m_btnProgram->setHighlight(false);

    connect(m_btnProgram, &QPushButton::clicked, this, [this] { startToSendCommand(); });
    connect(m_btnRefresh, &QPushButton::clicked, this, &qwWiFi_ModulePage::handle_btnRefresh);
    connect(m_btnConnect, &QPushButton::clicked, this, &qwWiFi_ModulePage::handle_btnConnect);
    connect(m_btnRead, &QPushButton::clicked, this, [this] { handle_btnRead(); });
    connect(m_btnReset, &QPushButton::clicked, this, &qwWiFi_ModulePage::handle_btnReset);
    connect(m_Switch, &xqSwitchButton::statusChanged, this, &qwWiFi_ModulePage::handle_btnSwitchDeviceOnOff);
    // clicked comes from the user alone, whereas toggled would also fire when showMode sets the
    // boxes, and the question about switching would come up again.
    connect(m_chkAP, &QCheckBox::clicked, this, [this] { handle_ToggleSwitch(Define::xWiFi_AccessPoint); });
    connect(m_chkClient, &QCheckBox::clicked, this, [this] { handle_ToggleSwitch(Define::xWiFi_Client); });
    // The selection model belongs to the model set in the constructor. Setting another model on
    // the table would bring a new selection model, and this connection would no longer report
    // anything.
    connect(m_ScanTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { handle_Selected_SSID(m_ScanTable->currentIndex()); });
}

// Mode 0 is client mode, the one mode in which a scan is started; any other value, also a mode not
// known, ends with the message. The old rows go before the run, so the list cannot mix two scans.
void qwWiFi_ModulePage::handle_btnRefresh()
{
    if (currentMode() != 0) {
        m_MessagePane->clear();
        appendMessage(xqLanguist::tr("Please check Wi-Fi is in Client Mode."));
        return;
    }
    clearScan();
    runCommands(M::ReadRun, runTitle(xqLanguist::tr("Scan AP")), scanCommands());
}

// The switch has already moved when this runs, so its state is the wanted one and goes into both
// the title and the commands.
void qwWiFi_ModulePage::handle_btnSwitchDeviceOnOff()
{
    const bool on = m_Switch->checked();
    clearScan();
    runCommands(M::WriteRun,
                runTitle(xqLanguist::tr("Configure Wi-Fi to be %1").arg(on ? xqLanguist::tr("enabled") : xqLanguist::tr("disabled"))),
                serviceCommands(on));
}

// The refusal is looked up before the question, so nobody is asked to confirm a reset that cannot
// run. factoryReset is called only after Yes.
void qwWiFi_ModulePage::handle_btnReset()
{
    const QString refusal = factoryResetRefusal();
    if (!refusal.isEmpty()) {
        informationBox(refusal);
        return;
    }
    if (!question(xqLanguist::tr("You are about to reset to default.\r\n") + xqLanguist::tr("Do you want to continue?")))
        return;
    const std::vector<std::string> lines = factoryReset();
    runCommands(M::WriteRun, runTitle(xqLanguist::tr("Setup to default setting")), lines);
}

// The click has toggled the box already: anything but Yes shows the
// module's mode again. The mode itself follows the module's replies.
void qwWiFi_ModulePage::handle_ToggleSwitch(Define::xWiFi_OpMode mode)
{
    // Choosing the mode already in force asks nothing: yes stays false, and the code below merely
    // puts the boxes back.
    const int current = currentMode();
    bool yes = false;
    if (int(mode) != current)
        yes = question(xqLanguist::tr("You are about to switch to ")
                       + (mode == Define::xWiFi_Client ? xqLanguist::tr("[Client]") : xqLanguist::tr("[Access Point]"))
                       + xqLanguist::tr(" mode.\r\nDo you want to continue?"));
    // A switch that would program settings not read is refused, saying which;
    // one to access point, also while a field holds a refused entry (its
    // sequence programs the fields).
    QString refusal = yes ? modeRefusal(int(mode)) : QString();
    if (yes && refusal.isEmpty() && mode == Define::xWiFi_AccessPoint)
        refusal = m_EntryRefusal;
    if (!refusal.isEmpty()) {
        informationBox(refusal);
        yes = false;
    }
    // The current mode may be neither 0 nor 1. Without a Yes there is then no mode to show, and
    // the method leaves before it changes the display or the scan list.
    const int shown = yes ? int(mode) : current;
    if (shown != 0 && shown != 1)
        return;
    showMode(shown);
    clearScan();
    if (yes)
        runCommands(modeRunKind(), runTitle(xqLanguist::tr("Change Wi-Fi operation mode")), modeSequence(shown));
}

void qwWiFi_ModulePage::handle_Selected_SSID(const QModelIndex& index)
{
    // The tests depend on their order: the row number means something only for a valid index, and
    // selectScanRow is asked last, once the row is known to hold an SSID item. Failing any of them
    // clears the flag that handle_btnConnect looks at.
    if (!index.isValid() || !m_ScanModel->item(index.row(), 2) || !selectScanRow(index.row())) {
        m_SsidSelected = 0;
        return;
    }
    m_SsidSelected = 1;
    handle_Change();
}

// Connects to the network selected in the scan list. A secured one needs a passphrase first, and
// each check has its own message: characters the AT line cannot hold, then '<', then the mask
// text, then the length. Cancelling or failing a check leaves before anything is stored or sent;
// an open network goes straight to the run.
void qwWiFi_ModulePage::handle_btnConnect()
{
    if (m_SsidSelected == 0) {
        m_MessagePane->clear();
        appendMessage(xqLanguist::tr("Please check Wi-Fi is in Client Mode."));
        appendMessage(xqLanguist::tr("Then select a point to connect."));
        informationBox(xqLanguist::tr("Please check Wi-Fi is in Client Mode.\r\nThen select a point to connect."));
        return;
    }
    if (clientSecured()) {
        xqInputDialog::Request request;
        request.label = clientSsid();
        request.echo = QLineEdit::Password;
        request.blankIcon = true;
        request.title = xqLanguist::tr("Please input the password.");
        const std::optional<QString> text = xqInputDialog::getText(this, request);
        if (!text)
            return;
        // The passphrase goes inside an AT line, and a module takes a WPA
        // passphrase of 8 to 63 ASCII characters only.
        if (!Define::isEnterableText(text->toStdString())) {
            informationBox(refusedEntryText());
            return;
        }
        if (m_RefusesPromptMark && text->contains(QLatin1Char('<'))) {
            informationBox(promptMarkText());
            return;
        }
        if (holdsMaskText(*text)) {
            informationBox(maskTextRefusal());
            return;
        }
        if (!isAsciiText(*text) || !Define::isPassphraseLength(text->toStdString())) {
            informationBox(passphraseLengthText());
            return;
        }
        // The passphrase has to be taken over before connectSequence is called below, so the
        // sequence can be built with it.
        takeClientPassphrase(*text);
        handle_Change();
    }
    m_ConnectRequested = 1;
    runCommands(M::WriteRun, runTitle(xqLanguist::tr("Connect to AP")), connectSequence());
}

// Gives the controls back and forgets both the requested connection and the selected network.
// After this a row must be selected again before Connect does more than show its hint.
void qwWiFi_ModulePage::releaseControls()
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_InfoGroup, m_ModeGroup, m_ConfigGroup, m_btnRead, m_btnReset})
        w->setEnabled(true);
    m_ConnectRequested = 0;
    m_SsidSelected = 0;
}

// Safe to call repeatedly, as it only sets texts; m_lblInfoIP gets no caption here.
void qwWiFi_ModulePage::updateFrameText()
{
    m_InfoGroup->setTitle(xqLanguist::tr("Wi-Fi Information"));
    m_ConfigGroup->setTitle(xqLanguist::tr("Wi-Fi Configuration"));
    m_ModeGroup->setTitle(xqLanguist::tr("Wi-Fi Mode"));
    m_lblInfoSSID->setText(xqLanguist::tr("SSID:"));
    m_lblInfoVersion->setText(xqLanguist::tr("Wi-Fi Module Firmware Version:"));
    m_lblService->setText(xqLanguist::tr("Wi-Fi Service"));
    m_lblReset->setText(xqLanguist::tr("Factory Reset"));
    m_lblRead->setText(xqLanguist::tr("Read Config"));
    m_btnReset->setText(xqLanguist::tr("Reset"));
    m_btnRead->setText(xqLanguist::tr("Read"));
    m_chkAP->setText(xqLanguist::tr("Access Point"));
    m_chkClient->setText(xqLanguist::tr("Client"));
    m_lblSSID->setText(xqLanguist::tr("SSID"));
    m_SSID->setToolTip(xqLanguist::tr("32 ASCII Characters Maximum"));
    m_lblChannel->setText(xqLanguist::tr("Channel"));
    m_lblAddress->setText(xqLanguist::tr("IP Address"));
    m_lblMask->setText(xqLanguist::tr("Subnet Mask"));
    m_lblPort->setText(xqLanguist::tr("Port"));
    m_btnProgram->setText(xqLanguist::tr("Program Wi-Fi Module"));
    m_btnRefresh->setText(xqLanguist::tr("Refresh"));
    m_btnConnect->setText(xqLanguist::tr("Connect"));
    m_Switch->updateText();
}

// 1 is access point and 0 is client; any other value leaves the display as it was. Property 6
// marks the panel of the mode shown and 7 the other one, matching the start values set in the
// constructor.
void qwWiFi_ModulePage::showMode(int mode)
{
    if (mode != 0 && mode != 1)
        return;
    m_chkAP->setChecked(mode == 1);
    m_chkClient->setChecked(mode == 0);
    m_ApPanel->setTheProperty(mode == 1 ? 6 : 7);
    m_ClientPanel->setTheProperty(mode == 1 ? 7 : 6);
}

void qwWiFi_ModulePage::showChannel(int channel)
{
    // A channel the list does not offer is shown as the module's and kept
    // until the user picks another; the next refresh drops it.
    constexpr int kDeviceValueRole = Qt::UserRole + 57;
    // Runs backwards because removing an entry moves the later ones down, and a forward loop would
    // skip the one after it.
    for (int i = m_Channel->count() - 1; i >= 0; --i)
        if (m_Channel->itemData(i, kDeviceValueRole).isValid())
            m_Channel->removeItem(i);
    // A negative index means that the list lacks the channel: 13, for example, is added as "Device
    // value 13" and marked with the role, by which the loop above finds it next time.
    if (m_Channel->getIndexByValue(channel) < 0) {
        m_Channel->addItem_Int(xqLanguist::tr("Device value %1").arg(channel), channel);
        m_Channel->setItemData(m_Channel->count() - 1, true, kDeviceValueRole);
    }
    // Shown only: whether it is the module's or a pick not sent yet is the
    // refresh's to say (takeShownAsUnchanged).
    m_Channel->setCurrentIndex(m_Channel->getIndexByValue(channel));
}

// The configuration group and the switch itself are left enabled, or a service once switched off
// could not be switched on again. That is why the Read and Reset controls in that group are
// disabled one by one.
void qwWiFi_ModulePage::showService(bool on)
{
    m_Switch->setChecked(on);
    for (QWidget* w : std::initializer_list<QWidget*>{m_ModeGroup, m_InfoGroup, m_btnRead, m_btnReset, m_lblRead,
                                                      m_lblReset})
        w->setEnabled(on);
}

// The table rows and the lists behind them must be emptied together, because a selected network is
// passed on to selectScanRow as a row number only.
void qwWiFi_ModulePage::clearScan()
{
    m_ScanModel->removeRows(0, m_ScanModel->rowCount());
    clearScanLists();
}

// Updates an existing row in place and adds one at the end for a row number past it, so repeated
// scan answers do not double a network that keeps its row.
void qwWiFi_ModulePage::setScanRow(int row, const QString& strength, bool secured, const QString& ssid)
{
    if (row >= m_ScanModel->rowCount())
        m_ScanModel->insertRow(m_ScanModel->rowCount());
    auto cell = [&](int column) {
        QStandardItem* item = m_ScanModel->item(row, column);
        // A freshly inserted row has no items yet. The missing one is made here once and then
        // belongs to the model, which deletes it with the row.
        if (!item) {
            item = new QStandardItem;
            m_ScanModel->setItem(row, column, item);
        }
        return item;
    };
    const QString signal = rssiPicture(strength);
    cell(0)->setData(signal, Qt::UserRole);
    // An empty value removes the picture, which matters when a row that had one is written again
    // with an unreadable strength.
    cell(0)->setData(signal.isEmpty() ? QVariant() : QVariant(picture(signal)), Qt::DecorationRole);
    // No picture is painted for ":/empty.png", so the cell of an open network gets a transparent
    // one of the same size.
    const QString lock = secured ? QStringLiteral(":/security.png") : QStringLiteral(":/empty.png");
    cell(1)->setData(lock, Qt::UserRole);
    cell(1)->setData(picture(lock), Qt::DecorationRole);
    cell(2)->setText(ssid);
}

void qwWiFi_ModulePage::setSessionColor(int row, bool joined)
{
    // The theme's stripes and text; the joined network stands out in grey.
    QColor back = xqTableView::rowBackground(row % 2 == 0);
    QColor text = xqStyleSheet::isThemeDark() ? xqStyleSheet::getColor(xqStyleSheet::xSC_COLOR) : QColor(Qt::black);
    if (joined) {
        back = QColor(128, 128, 128);
        text = Qt::white;
    }
    // Cells without an item are passed over, so colours set before setScanRow has filled the row
    // have no effect.
    for (int column = 0; column < 3; ++column)
        if (QStandardItem* item = m_ScanModel->item(row, column)) {
            item->setBackground(QBrush(back));
            item->setForeground(QBrush(text));
        }
}

void qwWiFi_ModulePage::showPreviews(const std::vector<std::string>& ap, const std::vector<std::string>& client,
                                     const std::vector<std::string>& connect)
{
    // Rebuilt only when the text differs from what it shows: a reply that
    // changed nothing costs no relayout of three documents.
    auto fill = [this](xqPlainTextEdit* edit, const std::vector<std::string>& lines) {
        // The lines are masked before the comparison, so what is compared is what the view really
        // holds.
        QStringList shown;
        shown.reserve(int(lines.size()));
        for (const std::string& line : lines)
            shown << maskedForLog(QString::fromStdString(line)).trimmed(); // as it goes
        // The cheap count of lines is compared first, and the whole text only when it agrees. An
        // empty document still counts one block, hence the 1 for an empty list.
        if (edit->document()->blockCount() == qMax(1, shown.size())
            && edit->toPlainText() == shown.join(QLatin1Char('\n')))
            return;
        edit->clear();
        for (const QString& line : shown)
            edit->appendPlainText(line);
    };
    fill(m_PreviewAP, ap);
    fill(m_PreviewClient, client);
    fill(m_PreviewConnect, connect);
}

QString qwWiFi_ModulePage::entryRefusal(const QString& ssidShown, const QList<xqLineEdit*>& passphrases)
{
    // What the module reported goes back as it came; what a person typed must
    // fit inside the AT line, or it is refused here, never changed: the field
    // keeps it in the error look, and the first reason stays beside the
    // fields for as long as a field holds it.
    QString first;
    // Called for every field even after a reason was found, so each gets its own error look and a
    // corrected one loses it; only the first reason is kept for display.
    const auto judge = [&first](xqLineEdit* editor, const QString& reason) {
        editor->setTheError(!reason.isEmpty());
        if (first.isEmpty())
            first = reason;
    };
    const QString ssid = m_SSID->text();
    // Not even as the module reported it: the line would be refused mid-run.
    judge(m_SSID, holdsMaskText(ssid)   ? maskTextRefusal()
                  : ssid == ssidShown ? QString()
                                      : entryRule(ssid, MaxSsid, m_RefusesPromptMark));
    // The argument names the editors to be judged now. A watched editor missing from it gets an
    // empty reason, which clears an error look left from before.
    for (xqLineEdit* editor : qAsConst(m_PassphraseEditors)) {
        QString reason;
        if (passphrases.contains(editor)) {
            const QString passphrase = editor->text();
            reason = entryRule(passphrase, MaxPassphrase, m_RefusesPromptMark);
            if (reason.isEmpty() && holdsMaskText(passphrase))
                reason = maskTextRefusal();
        }
        judge(editor, reason);
    }
    // Kept after the call as well, because handle_ToggleSwitch refuses a switch to access point
    // while a field holds a refused entry.
    m_EntryRefusal = first;
    return first;
}

// A passphrase field must be registered here, or entryRefusal never judges it.
void qwWiFi_ModulePage::watchPassphrase(xqLineEdit* editor)
{
    m_PassphraseEditors << editor;
}

// The field starts hidden whatever the state of the box, so the box should start unchecked. The
// editor is the context of the connection, which therefore ends when the editor is destroyed.
void qwWiFi_ModulePage::bindShowPassword(xqCheckBox* box, xqLineEdit* editor)
{
    editor->setEchoMode(QLineEdit::Password);
    connect(box, &QCheckBox::toggled, editor,
            [editor](bool on) { editor->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password); });
}

void qwWiFi_ModulePage::informationBox(const QString& text)
{
    xqMessageBox::popUpMsgBox(text, xqLanguist::tr("Information"), QMessageBox::Information);
}

// No is the default button, so a hasty Enter changes nothing on the module, and any answer other
// than Yes counts as a refusal.
bool qwWiFi_ModulePage::question(const QString& text)
{
    xqMessageBox box;
    box.setIcon(QMessageBox::Information);
    box.setWindowTitle(xqLanguist::tr("Information"));
    box.setText(text);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No);
    return xqMessageBox::ask(box) == QMessageBox::Yes;
}

// Loads and starts a new run in place of the commands held before. The notes on a cut run and on a
// read-back belong to the run before, so they are cleared before the start; runEnded therefore
// sets m_ReadBackOf only after it has started the read-back.
void qwWiFi_ModulePage::runCommands(int kind, const QString& title, const std::vector<std::string>& lines)
{
    m_Machine.clearCommands();
    m_CommandBuffer->clear();
    for (const std::string& line : lines) {
        // The machine gets the real line, while the buffer view gets a masked copy.
        m_Machine.appendToSendBuffer(line);
        m_CommandBuffer->appendPlainText(maskedForLog(QString::fromStdString(line)).trimmed()); // as it goes
    }
    m_CutNote.clear();
    m_ReadBackOf.clear();
    holdLink(true); // before anything of the run can go
    m_Machine.startSendCommandProc(kind, title.toStdString());
}

// The previews, the command buffer, the failure texts, the debug output and the console of qwWiFi
// pass their lines through this call, so its rule decides what can be read there.
QString qwWiFi_ModulePage::maskedForLog(const QString& line) const
{
    return xqSecretLine::masked(line);
}

// Returns the page to its defaults after a session. The machine goes first, because ending a run
// calls runEnded, which may still write to the pane and fill m_CutNote; the pane is emptied after
// that, and then the note is added so that it stays readable.
void qwWiFi_ModulePage::reset()
{
    m_Machine.reset(); // a run under way ends here and says so (m_CutNote)
    holdLink(false);
    resetFields();
    m_Channel->setCurrentText(QString::number(Define::ResetChannel));
    m_Address->setText(fromView(Define::DefaultAddress));
    m_Mask->setText(fromView(Define::DefaultMask));
    m_PortEdit->setText(QString::number(Define::DefaultPort));
    showMode(xWiFi_Module_Define::xWiFi_AccessPoint);
    updateConfigData();
    m_MessagePane->clear();
    // Every reset of the same end shows it: the pane is the record.
    if (!m_CutNote.isEmpty())
        appendMessage(m_CutNote);
    clearScan();
    m_Switch->setChecked(true);
    releaseControls();
    // The model takes what is shown, also where a field already showed it.
    handle_Change();
}

const xqMsgTable<qwWiFi_ModulePage>& qwWiFi_ModulePage::msgTable()
{
    using P = qwWiFi_ModulePage;
    static const xqMsgTable<P> table{
        // A run goes on only while the link writes what it sends.
        {xMsg::Session_DataTransmit_Outcome,
         [](P& page, const QVariant& var) {
             const xTxOutcome outcome = var.value<xTxOutcome>();
             // Outcomes of lines from other senders arrive here too, so the sender is compared;
             // otherwise a line that another page failed to send would cut this page's run.
             if (!outcome.isWritten() && outcome.item.sender == page.txSender()) {
                 // Must be set before lineNotWritten, since the machine can call runEnded from
                 // there, and that reads it to tell a lost link from a refused line.
                 page.m_NotWrittenForNoLink = outcome.isLinkEnd();
                 page.m_Machine.lineNotWritten(outcome.item.id);
             }
         }},
        {xMsg::Update_UserData_K765, [](P& page, const QVariant&) { page.refreshKeepingEdits(); }},
        // A new link: what the last one's end cut is history.
        {xMsg::Session_Connected, [](P& page, const QVariant&) { page.m_CutNote.clear(); }},
        {xMsg::Update_Language,
         [](P& page, const QVariant&) {
             page.updateText();
             page.handle_Change(); // the reason beside the fields, in the new language
         }},
        // The rows carry their colours themselves: a theme change paints them anew.
        {xMsg::Update_StyleSheet, [](P& page, const QVariant&) { page.colourScanRows(); }},
        {xMsg::Session_Disconnected,
         [](P& page, const QVariant&) {
             // Whatever comes next, the module that was read is gone: nothing of it
             // (its MAC, its security) may pass to the next one.
             page.forgetModule();
             // The message can also arrive while a session is connected. The fields and the run
             // are then left alone and only updateConfigData follows the forgetting of the module.
             if (!xZarnAppConfig::isSessionConnected())
                 page.reset();
             else
                 page.updateConfigData();
         }},
    };
    return table;
}

// Notes the fields that differ from their last known value before the display is refreshed, so the
// user's unsent changes can be told from the module's values during the refresh. The list is valid
// just for that time and is emptied afterwards; without a widget group nothing is noted.
void qwWiFi_ModulePage::refreshKeepingEdits()
{
    if (xqWidgetGroup* group = widgetGroup())
        for (const QVariant& field : group->widgets())
            if (group->isChanged(field))
                m_KeptEdits << field.value<QObject*>();
    updateDispalyData();
    m_KeptEdits.clear();
}

// Makes the values now shown the base for later change detection. A field whose edit is kept is
// left out and so goes on counting as changed, which protects it in the next refresh too.
void qwWiFi_ModulePage::takeShownAsUnchanged()
{
    xqWidgetGroup* group = widgetGroup();
    if (!group)
        return;
    for (const QVariant& field : group->widgets())
        if (!keepsEdit(field.value<QObject*>()))
            group->updatePreviousData(field);
}

void qwWiFi_ModulePage::handleMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}

// This and handle_TimeOut receive the two timers connected in the constructor and pass them on;
// what an expired timer means is left to the machine.
void qwWiFi_ModulePage::handle_CommandStage()
{
    m_Machine.handle_CommandStage();
}

void qwWiFi_ModulePage::handle_TimeOut()
{
    m_Machine.handle_TimeOut();
}

// Does nothing here. runEnded calls it once for every outcome, and for a run with a read-back
// before that read-back is started.
void qwWiFi_ModulePage::onRunEnded(const M::RunResult&) {}

void qwWiFi_ModulePage::appendMessage(const QString& text)
{
    m_MessagePane->appendPlainText(text);
}

void qwWiFi_ModulePage::debugLine(const QString& text) const
{
    // The machine's lines hold the commands as sent, passphrases too.
    qDebug().noquote() << objectName() << maskedForLog(text).trimmed();
}

// The machine has already switched the bridge off (on a time-out) and closed
// the progress dialog (but before a read-back) when this runs. The message
// pane shows only in the engineering mode: elsewhere a box names what failed.
void qwWiFi_ModulePage::runEnded(const M::RunResult& result)
{
    // A stopped run is described by the command that stopped it, any other by the list of its
    // failures, which is empty when nothing failed.
    const QString failures = result.stopped ? stoppedText(result) : failuresText(result);
    const bool paneShown = xZarnAppConfig::isZarnDataLogger();
    // A run that tells the module something (NINA's mode switch is a read run
    // that stores), or a read-back of one: a cut says how far it got.
    const bool tells = result.kind == M::WriteRun || !m_ReadBackOf.isEmpty()
                       || std::any_of(result.lines.begin(), result.lines.end(), [this](const M::Line& line) {
                              return m_Machine.profile().isStoreCommand(line.command);
                          });
    switch (result.outcome) {
    case M::RunResult::Finished:
        if (!failures.isEmpty())
            appendMessage(failures);
        // A stopped run is told in a box in either mode, because the settings were not stored.
        // Other failures need the box only where the pane is hidden.
        if (result.stopped || (!failures.isEmpty() && !paneShown))
            informationBox(failures);
        onRunEnded(result);
        break;
    case M::RunResult::ReadBackDue:
        // The failures are told before the read-back begins, while the result of the first run is
        // still the matter at hand; the new run reports separately.
        if (!failures.isEmpty()) {
            appendMessage(failures);
            informationBox(failures);
        }
        onRunEnded(result);
        // Starts the next run from within the end of this one, so the machine may already be
        // running again when the code below the switch is reached.
        handle_btnRead();
        // The read run just started is this one's read-back: a cut of it
        // says what this one got done.
        if (m_Machine.isRunning())
            m_ReadBackOf = progressText(result);
        break;
    case M::RunResult::TimedOut:
        onRunEnded(result);
        appendMessage(xqLanguist::tr("Timeout!"));
        informationBox(xqLanguist::tr("Timeout!"));
        break;
    case M::RunResult::NotWritten:
        onRunEnded(result);
        if (tells) {
            // The reset that follows a link's end empties the pane: the
            // note is written after it again.
            const QString text = cutText(result, m_NotWrittenForNoLink);
            // The note is kept for reset only when the link has ended. If the link merely refused
            // a line, no reset follows from it and the text added to the pane is enough.
            if (m_NotWrittenForNoLink)
                m_CutNote = text;
            appendMessage(text);
            informationBox(text);
        } else if (m_NotWrittenForNoLink) {
            // Read without a link: the window says the link is not there (or
            // went); one message for one event, the pane keeps the record.
            appendMessage(xqLanguist::tr("The module was not read: there is no link to the device"));
        } else {
            appendMessage(xqLanguist::tr("The module was not read: the link did not write a command"));
            informationBox(xqLanguist::tr("The module was not read: the link did not write a command"));
        }
        break;
    case M::RunResult::LinkEnded:
        // Cut by the reset that follows the link's end; the window tells of
        // the link itself, so a read says so in the pane alone. The pane is
        // emptied by that reset: the note is written after it.
        onRunEnded(result);
        // A plain read changed nothing on the module, so a short note will do. After a run that
        // tells the module something, the user also gets a box saying how far it got.
        if (!tells) {
            m_CutNote = xqLanguist::tr("The module was not read: the link to the device ended");
        } else {
            m_CutNote = cutText(result, true);
            informationBox(m_CutNote);
        }
        break;
    }
    // A read-back's end ends what it reads back for.
    if (result.outcome != M::RunResult::ReadBackDue)
        m_ReadBackOf.clear();
    // A read-back started above holds the link on.
    if (!m_Machine.isRunning())
        holdLink(false);
}
