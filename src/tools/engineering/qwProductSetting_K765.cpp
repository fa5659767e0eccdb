#include "tools/engineering/qwProductSetting_K765.h"

#include "core/xMsg.h"
#include "core/xqWireGuard.h"
#include "core/xqConfigIni.h"
#include "device/xZarnDevice_K765.h"
#include "device/xData_ZARN.h"
#include "nmea/xNmea0183_ex.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqPlainTextEdit.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <limits>
#include <optional>

namespace {

struct RowText
{
    const char* title;
    const char* comment;
};
constexpr std::array<RowText, qwProductSetting_K765::RowCount> kRows = {{
    {"Serial Number", ""},
    {"Manufacture", "0:none, 1:ZARN, 2:Brannoc, 3:Sorvan, 4:K510"},
    {"Wi-Fi Module", "0:none, 1:ublox Nina"},
}};

constexpr int kConfigButtonKind = 13;
constexpr int kUnlockSubId = 6746;
constexpr int kResetKeepMmsi = 1;
constexpr int kResetIncludeMmsi = 2;
// The device clears its MMSI with the reset only after this test sentence.
const char* const kClearMmsiFirst = "$PTST,,,,,96*20\r\n";

const char* const kNoResetGuard = xqConfigIni::ResetGuardMissingText;
const char* const kNoServiceNumber = xqConfigIni::ServiceNumberMissingText;

// A decimal field as the device's value (32 bits, as the reader takes it);
// none for a text that is no such number (it would not go out as shown).
std::optional<int32_t> deviceNumber(const QString& text)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return static_cast<int32_t>(v);
}

constexpr int32_t kProductionSub[qwProductSetting_K765::RowCount] = {4, 6251, 6253};

QString sentence(const std::string& body, bool crLf)
{
    return QString::fromStdString(xNmea0183_ex::appendChecksum(body, crLf));
}

} // namespace

qwProductSetting_K765::qwProductSetting_K765(QWidget* parent) : qwProductTab(parent)
{
    setObjectName(QStringLiteral("qwProductSetting_K765"));
    qDebug().noquote() << objectName();
    // The production tab starts from the model's defaults; it is built with
    // the engineering panel, before any device is read.
    xZarnDevice_K765::reset();
    init();
    setupDisp();
    setupConnection();
    updateGuards();
    updateDispData();
}

void qwProductSetting_K765::init()
{
    m_Read = new xqPushButton(this);
    m_Read->setText(QStringLiteral("Read Setting"));
    m_Read->setToolTip(QStringLiteral("Read device setting"));
    m_Template = new xqPushButton(this);
    m_Template->setText(QStringLiteral("Set Template"));
    m_Unlock = new xqPushButton(this);
    m_Unlock->setText(QStringLiteral("Unlock"));
    m_ResetKeep = new xqPushButton(this);
    m_ResetKeep->setText(QStringLiteral("Reset all user setting, keep MMSI"));
    m_ResetInclude = new xqPushButton(this);
    m_ResetInclude->setText(QStringLiteral("Reset all user setting, include MMSI"));
    for (size_t i = 0; i < kRows.size(); ++i) {
        m_Edits[i] = new xqLineEdit(this);
        m_Config[i] = new xqPushButton(this);
        m_Config[i]->setText(QStringLiteral("Config"));
        m_Config[i]->setTheProperty(kConfigButtonKind);
    }
    // The serial number fills its sentence at most: what the sentence holds
    // besides it is its line with the model's empty serial number (the model
    // was just reset).
    const std::vector<std::string> lines = xZarnDevice_K765::getDeviceInfo();
    const int frame = lines.empty() ? 0 : QString::fromStdString(lines.front()).trimmed().size();
    m_SerialMaxChars = int(xqWireGuard::MaxSentenceChars) - frame;
    m_Edits[Row_SerialNumber]->setInputMaskType(xqLineEdit::InputMask_SentenceText, m_SerialMaxChars);
    // The device holds these as 32-bit signed values.
    for (const int row : {Row_Manufacture, Row_WiFiModule})
        m_Edits[size_t(row)]->setRule(xqLineEdit::integerRule(std::numeric_limits<int32_t>::min(),
                                                               std::numeric_limits<int32_t>::max()));
    m_Pane = new xqPlainTextEdit(this);
    m_Notice = new xqLabel(this);
    m_Notice->setWordWrap(true);
    m_Notice->hide();
}

void qwProductSetting_K765::setupDisp()
{
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_Read);
    buttons->addWidget(m_Template);
    buttons->addWidget(m_Unlock);

    auto* reset = new xqGroupBox(this);
    reset->setTitle(QStringLiteral("Reset"));
    auto* resetBox = new QVBoxLayout(reset);
    resetBox->addWidget(m_ResetKeep);
    resetBox->addWidget(m_ResetInclude);

    auto* grid = new QGridLayout;
    for (size_t i = 0; i < kRows.size(); ++i) {
        const int r = int(i);
        auto* title = new xqLabel(QString::fromLatin1(kRows[i].title), this);
        m_Edits[i]->setNameLabel(title);
        grid->addWidget(title, r, 0);
        grid->addWidget(m_Edits[i], r, 1);
        grid->addWidget(new xqLabel(QString::fromLatin1(kRows[i].comment), this), r, 2);
        grid->addWidget(m_Config[i], r, 3);
    }

    auto* column = new QVBoxLayout(this);
    column->addWidget(new xqLabel(QStringLiteral("K765 Device Information"), this));
    column->addLayout(buttons);
    column->addWidget(reset);
    column->addLayout(grid);
    column->addWidget(m_Notice);
    column->addStretch(1);
    column->addWidget(m_Pane);
}

void qwProductSetting_K765::setupConnection()
{
    // The line edit updates its error state on its own first connection, so
    // the state is current when these run.
    for (xqLineEdit* edit : m_Edits)
        connect(edit, &QLineEdit::textChanged, this, &qwProductSetting_K765::handleChange);
    for (int row = 0; row < RowCount; ++row)
        connect(m_Config[size_t(row)], &QAbstractButton::clicked, this, [this, row] { sendRowCommand(row); });
    connect(m_Read, &QAbstractButton::clicked, this, &qwProductSetting_K765::handle_OnReadDevice);
    connect(m_Template, &QAbstractButton::clicked, this, &qwProductSetting_K765::setTemplate);
    connect(m_Unlock, &QAbstractButton::clicked, this, &qwProductSetting_K765::unlock);
    connect(m_ResetKeep, &QAbstractButton::clicked, this, &qwProductSetting_K765::resetKeepMmsi);
    connect(m_ResetInclude, &QAbstractButton::clicked, this, &qwProductSetting_K765::resetIncludeMmsi);
}

QTextDocument* qwProductSetting_K765::getCommands()
{
    return m_Pane->document();
}

void qwProductSetting_K765::updateDispData()
{
    {
        const QScopedValueRollback<bool> hold(m_Refreshing, true);
        const xZarnDevice_K765::Settings s = xZarnDevice_K765::settings();
        // The device's own text, an escape shown as the character it stands
        // for; it goes back as it came until the user changes it.
        m_ShownSerial = QString::fromStdString(xNmea0183_ex::decodeEscapes(s.m_Serial_Number));
        m_Edits[Row_SerialNumber]->setText(m_ShownSerial);
        m_Edits[Row_Manufacture]->setText(QString::number(s.m_Manufacture));
        m_Edits[Row_WiFiModule]->setText(QString::number(s.m_WiFi_Module));
    }
    updateCommands();
}

void qwProductSetting_K765::updateCommands()
{
    const std::vector<std::string> lines = xZarnDevice_K765::getDeviceInfo();
    m_Pane->clear();
    for (size_t i = 0; i < lines.size(); ++i) {
        // As the line will go out: a checksum that covers what the pane shows.
        const QString line = xqWidget::prepareCommand(QString::fromStdString(lines[i]), true).trimmed();
        m_Pane->appendPlainText(line);
        if (i < m_RowCommands.size())
            m_RowCommands[i] = line;
    }
}

std::optional<int32_t> qwProductSetting_K765::checkedNumber(int row)
{
    // The field's own rule refuses what the device cannot hold as shown.
    const xqLineEdit* edit = m_Edits[size_t(row)];
    return edit->refusal().isEmpty() ? deviceNumber(edit->text()) : std::nullopt;
}

QString qwProductSetting_K765::numberProblem(int row) const
{
    return m_Edits[size_t(row)]->namedRefusal();
}

bool qwProductSetting_K765::serialInError() const
{
    return m_Edits[Row_SerialNumber]->isError() && m_Edits[Row_SerialNumber]->text() != m_ShownSerial;
}

QString qwProductSetting_K765::sendProblem() const
{
    const QString serial = m_Edits[Row_SerialNumber]->text();
    if (serialInError() && serial.size() > m_SerialMaxChars && xqLineEdit::isSentenceSafe(serial))
        return QStringLiteral("The serial number has %1 characters; its sentence holds at most %2 (%3 characters "
                              "with its line end, as a sentence may have): nothing was sent.")
            .arg(serial.size())
            .arg(m_SerialMaxChars)
            .arg(xqWireGuard::MaxSentenceChars + 2);
    if (serialInError())
        return QString::fromLatin1(UnsafeSerialText);
    for (const int row : {Row_Manufacture, Row_WiFiModule})
        if (m_Edits[size_t(row)]->isError())
            return numberProblem(row) + QStringLiteral(": nothing was sent.");
    // A device's value field goes back as it came while nobody changes it:
    // one whose number the field cannot show would go otherwise than shown.
    for (const int row : {Row_Manufacture, Row_WiFiModule}) {
        const std::optional<std::string> field = xZarnDevice_K765::productionValueField(kProductionSub[row]);
        int64_t held = 0;
        if (field && xData_ZARN::convertToInt(*field, held)
            && QString::number(qlonglong(held)) != m_Edits[size_t(row)]->text())
            return QStringLiteral("%1: the device reported \"%2\", which the field cannot show as it is (it takes a "
                                  "number from -2147483648 to 2147483647): nothing was sent.")
                .arg(QString::fromLatin1(kRows[size_t(row)].title), QString::fromStdString(*field));
    }
    return QString();
}

QString qwProductSetting_K765::unreadProblem() const
{
    QStringList unread;
    for (int row = 0; row < RowCount; ++row)
        if (!xZarnDevice_K765::productionReported(kProductionSub[row]))
            unread << QStringLiteral("%1 (USER 999,%2)")
                          .arg(QString::fromLatin1(kRows[size_t(row)].title))
                          .arg(kProductionSub[row]);
    return unread.isEmpty() ? QString() : unreadText(unread);
}

void qwProductSetting_K765::handleChange()
{
    // A field that cannot go out as shown stays out of the model (other pages
    // report it) and holds every production-data send; its error state and
    // tool tip say why.
    const std::optional<int32_t> wifi = checkedNumber(Row_WiFiModule);
    const std::optional<int32_t> manufacture = checkedNumber(Row_Manufacture);
    if (m_Refreshing) {
        updateSendable();
        return;
    }
    {
        const QScopedValueRollback<bool> hold(m_Refreshing, true);
        // The serial number as shown stays the model's own (the device's text,
        // escapes and all).
        const std::optional<std::string> serial =
            m_Edits[Row_SerialNumber]->isError() || m_Edits[Row_SerialNumber]->text() == m_ShownSerial
                ? std::nullopt
                : std::optional<std::string>(m_Edits[Row_SerialNumber]->text().toUtf8().toStdString());
        xZarnDevice_K765::editSettings([&](xZarnDevice_K765::Settings& s) {
            if (serial)
                s.m_Serial_Number = *serial;
            if (wifi)
                s.m_WiFi_Module = *wifi;
            if (manufacture)
                s.m_Manufacture = *manufacture;
        });
    }
    // Judged on the model as edited: a device's value the user typed over
    // goes back as it came no more.
    updateSendable();
    updateCommands();
}

void qwProductSetting_K765::handle_OnReadDevice()
{
    emitMsgToParent(xMsg::Query_DeviceSetting, QVariant());
}

void qwProductSetting_K765::sendRowCommand(int row)
{
    if (row < 0 || row >= RowCount || !checkSendable(sendProblem()))
        return;
    sendCommand(m_RowCommands[size_t(row)], xSendData_NMEA0183);
}

void qwProductSetting_K765::setTemplate()
{
    m_Edits[Row_SerialNumber]->setText(QStringLiteral("1"));
    m_Edits[Row_Manufacture]->setText(QStringLiteral("2"));
    m_Edits[Row_WiFiModule]->setText(QStringLiteral("3"));
}

void qwProductSetting_K765::unlock()
{
    updateGuards();
    const std::optional<QString> number = xqConfigIni::serviceNumber();
    if (!number) {
        notify(QString::fromLatin1(kNoServiceNumber));
        return;
    }
    notify(QString());
    const std::string body = "$PZRN,C,USER,999," + std::to_string(kUnlockSubId) + ',' + number->toStdString() + ',';
    // The service number is not echoed in the console.
    sendCommand(sentence(body, false), xSendData_WithoutPromptInConsole);
}

void qwProductSetting_K765::resetKeepMmsi()
{
    sendReset(kResetKeepMmsi, false);
}

void qwProductSetting_K765::resetIncludeMmsi()
{
    sendReset(kResetIncludeMmsi, true);
}

void qwProductSetting_K765::sendReset(int value, bool clearMmsi)
{
    updateGuards();
    const std::optional<QString> guard = xqConfigIni::resetGuard();
    if (!guard) {
        notify(QString::fromLatin1(kNoResetGuard));
        return;
    }
    notify(QString());
    if (clearMmsi)
        sendCommand(QString::fromLatin1(kClearMmsiFirst), xSendData_NMEA0183);
    const std::string body = "$PZRN,C,USER,183," + guard->toStdString() + ',' + std::to_string(value) + ',';
    // The guard number is not echoed in the console.
    sendCommand(sentence(body, true), xSendData_WithoutPromptInConsole);
}

bool qwProductSetting_K765::readyToSend()
{
    // What the device has not reported would go as this tab's defaults or
    // another unit's values: Send Commands waits for the whole read.
    const QString problem = sendProblem();
    return checkSendable(problem.isEmpty() ? unreadProblem() : problem);
}

bool qwProductSetting_K765::checkSendable(const QString& problem)
{
    if (problem.isEmpty())
        return true;
    notify(problem);
    m_Refused = true;
    return false;
}

void qwProductSetting_K765::updateSendable()
{
    // A disabled Config says why, and so does the notice line while a field
    // holds what cannot go: a tool tip alone is not seen.
    const QString problem = sendProblem();
    const bool sendable = problem.isEmpty();
    for (xqPushButton* button : m_Config) {
        button->setEnabled(sendable);
        button->setToolTip(problem);
    }
    if (!sendable) {
        if (noticeText() != problem) // logged once, not per key
            notify(problem);
        m_Refused = true;
    } else if (m_Refused) {
        m_Refused = false;
        notify(QString());
    }
}

void qwProductSetting_K765::updateGuards()
{
    const bool resetGuard = xqConfigIni::resetGuard().has_value();
    const bool serviceNumber = xqConfigIni::serviceNumber().has_value();
    for (xqPushButton* b : {m_ResetKeep, m_ResetInclude}) {
        b->setEnabled(resetGuard);
        b->setToolTip(resetGuard ? QString() : QString::fromLatin1(kNoResetGuard));
    }
    m_Unlock->setEnabled(serviceNumber);
    m_Unlock->setToolTip(serviceNumber ? QStringLiteral("Unlock flash protect")
                                       : QString::fromLatin1(kNoServiceNumber));
}

void qwProductSetting_K765::showEvent(QShowEvent* event)
{
    // config.ini may have been edited since: an edit counts without a restart.
    updateGuards();
    qwProductTab::showEvent(event);
}

void qwProductSetting_K765::notify(const QString& text)
{
    m_Notice->setText(text);
    m_Notice->setVisible(!text.isEmpty());
    if (!text.isEmpty())
        qDebug().noquote() << objectName() << text;
}

QString qwProductSetting_K765::noticeText() const
{
    return m_Notice->text();
}
