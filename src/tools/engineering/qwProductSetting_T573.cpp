#include "qwProductSetting_T573.h"

#include "core/ui/xqMessageBox.h"
#include "core/xMsg.h"
#include "core/xqConfigIni.h"
#include "pages/settings/qwPZRN_Element.h"
#include "tools/consoles/qwPZRN.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/xqPlainTextEdit.h"

#include <limits>
#include <QDebug>
#include <QHBoxLayout>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {
using S = xZarnDevice_T573::Settings;

// A row's binding to its production record of the model: read a copy, edit
// under the model's lock.
qwPZRN_Element::Binding productionRecord(size_t i)
{
    return {[i] { return xZarnDevice_T573::read([i](const S& s) { return s.m_DeviceSettings[i]; }); },
            [i](const std::function<void(xPZRNPar&)>& fn) {
                xZarnDevice_T573::editSettings([&](S& s) { fn(s.m_DeviceSettings[i]); });
            }};
}

// "$PZRN,C,USER,<function>,<sub id>,<value>," from the configured texts, so
// leading zeros stay as configured; the checksum is added on sending.
QString guardedCommand(int function, const QString& subId, const QString& value)
{
    return QStringLiteral("$PZRN,C,USER,%1,%2,%3,").arg(function).arg(subId, value);
}
} // namespace

qwProductSetting_T573::qwProductSetting_T573(QWidget* parent) : qwProductTab(parent)
{
    setObjectName(QStringLiteral("qwProductSetting_T573"));
    qDebug().noquote() << objectName();

    m_Read = new xqPushButton(this);
    m_Read->setText(QStringLiteral("Read Device Settting"));
    m_Erase = new xqPushButton(this);
    m_Erase->setText(QStringLiteral("Erase Flash Data"));
    m_Erase->setToolTip(QStringLiteral("Erase all flash data"));
    m_Template = new xqPushButton(this);
    m_Template->setText(QStringLiteral("Set Template"));
    m_Unlock = new xqPushButton(this);
    m_Unlock->setText(QStringLiteral("Unlock"));
    m_Commands = new xqPlainTextEdit(this);
    m_Group = new qwPZRN(this);
    addChildWidget(m_Group);
    const S model = xZarnDevice_T573::settings();
    for (size_t i = 0; i < model.m_DeviceSettings.size(); ++i) {
        m_Group->updatePZRNData(model.m_DeviceSettings[i]);
        m_Group->setPZRNDataRef(productionRecord(i));
    }
    // A station count and a switch: no sign, 32 bits.
    for (const int i : {xZarnDevice_T573::Setting_MaxStation, xZarnDevice_T573::Setting_VdmTx})
        m_Group->row(i)->setValueRange(0, std::numeric_limits<uint32_t>::max());
    m_Notice = new xqLabel(this);
    m_Notice->setWordWrap(true);
    m_Notice->hide();

    auto* buttons = new QHBoxLayout;
    for (xqPushButton* b : {m_Read, m_Erase, m_Template, m_Unlock})
        buttons->addWidget(b);
    auto* column = new QVBoxLayout(this);
    column->addWidget(new xqLabel(QStringLiteral("T573/T571 device setting"), this));
    column->addLayout(buttons);
    column->addWidget(m_Group);
    column->addWidget(m_Notice);
    column->addStretch();
    column->addWidget(m_Commands);

    serve(this, msgTable());
    connect(m_Read, &QPushButton::clicked, this, &qwProductSetting_T573::handle_OnReadDevice);
    connect(m_Erase, &QPushButton::clicked, this, &qwProductSetting_T573::clear);
    connect(m_Template, &QPushButton::clicked, this, &qwProductSetting_T573::setTemplate);
    connect(m_Unlock, &QPushButton::clicked, this, &qwProductSetting_T573::unlock);
    connect(m_Group, &xqWidget::signal_DataChanged, this, &qwProductSetting_T573::handleChange);
    updateDispData();
}

QTextDocument* qwProductSetting_T573::getCommands()
{
    return m_Commands->document();
}

const xqMsgTable<qwProductSetting_T573>& qwProductSetting_T573::msgTable()
{
    using P = qwProductSetting_T573;
    static const xqMsgTable<P> table{
        {xMsg::Update_xPZRN, [](P& page, const QVariant&) { page.updateDispData(); }},
    };
    return table;
}

void qwProductSetting_T573::handleMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}

void qwProductSetting_T573::updateDispData()
{
    {
        const QScopedValueRollback<bool> guard(m_Refreshing, true);
        m_Group->updateDisplayData();
    }
    updateCommands();
}

void qwProductSetting_T573::handleChange()
{
    if (m_Refreshing)
        return; // the refresh's own redisplay; it rebuilds once when done
    updateCommands();
}

void qwProductSetting_T573::updateCommands()
{
    QStringList lines;
    for (const std::string& sentence : xZarnDevice_T573::getDeviceInfo())
        lines << xqWidget::prepareCommand(QString::fromStdString(sentence), true).trimmed();
    m_Commands->setPlainText(lines.join(QLatin1Char('\n')));
    const QString notice = editRefusal();
    m_Notice->setText(notice);
    m_Notice->setVisible(!notice.isEmpty());
}

QString qwProductSetting_T573::noticeText() const
{
    return m_Notice->isHidden() ? QString() : m_Notice->text();
}

bool qwProductSetting_T573::serialInError() const
{
    const qwPZRN_Element* row = m_Group->row(xZarnDevice_T573::Setting_SerialNumber);
    // The device's own serial number, shown as it holds it, goes back as it
    // came: only a text the user changed can hold what no sentence carries.
    return row && row->textEdited() && row->getTextWidget()->isError();
}

QString qwProductSetting_T573::editRefusal() const
{
    if (serialInError())
        return QString::fromLatin1(UnsafeSerialText);
    // A value the user typed that the device's field does not take stays out
    // of the model, so the pane still holds the one before it: what is shown
    // would not go.
    for (int i = 0; i < m_Group->rowCount(); ++i) {
        const qwPZRN_Element* row = m_Group->row(i);
        const QString title = row->getTitle()->text();
        if (row->refusal().isEmpty()) {
            if (row->valueCleared())
                return QString::fromLatin1(EmptyValueText).arg(title);
            continue;
        }
        const QString typed = row->getValueWidget()->text().trimmed();
        int64_t value = 0;
        if (!qwPZRN_Element::readValue(typed, value))
            return QString::fromLatin1(UnsafeValueText).arg(title);
        return QString::fromLatin1(RangeValueText)
            .arg(title, typed)
            .arg(qlonglong(row->valueMin()))
            .arg(qlonglong(row->valueMax()));
    }
    return QString();
}

QString qwProductSetting_T573::sendRefusal() const
{
    if (const QString why = editRefusal(); !why.isEmpty())
        return why;
    // A line the link would refuse stops the batch midway: none goes.
    const xLineRefusal line = firstRefusedLine(m_Commands->toPlainText().split(QLatin1Char('\n')), xSendData_NMEA0183);
    if (line.index >= 0)
        return QStringLiteral("\"%1\" cannot be sent: %2. Send Commands sends nothing until it is corrected.")
            .arg(line.line, line.reason);
    // What the device has not reported would go as this tab's defaults or
    // another unit's values: Send Commands waits for the whole read.
    QStringList unread;
    const S model = xZarnDevice_T573::settings();
    for (size_t i = 0; i < model.m_DeviceSettings.size(); ++i)
        if (!xZarnDevice_T573::productionReported(int(i)))
            unread << QStringLiteral("%1 (USER 999,%2)")
                          .arg(QString::fromStdString(model.m_DeviceSettings[i].title()))
                          .arg(model.m_DeviceSettings[i].subId());
    return unread.isEmpty() ? QString() : unreadText(unread);
}

bool qwProductSetting_T573::readyToSend()
{
    const QString why = sendRefusal();
    if (why.isEmpty())
        return true;
    xqMessageBox::popUpMsgBox(why);
    return false;
}

void qwProductSetting_T573::handle_OnReadDevice()
{
    emitMsgToParent(xMsg::Query_DeviceSetting, QVariant());
}

void qwProductSetting_T573::sendGuarded(const QString& sentence)
{
    sendCommand(sentence, xSendData_WithoutPromptInConsole);
}

void qwProductSetting_T573::clear()
{
    const std::optional<QString> guard = xqConfigIni::resetGuard();
    if (!guard) {
        xqMessageBox::popUpMsgBox(QString::fromLatin1(ResetGuardMissingText));
        return;
    }
    const std::optional<QString> service = xqConfigIni::serviceNumber();
    if (!service) {
        xqMessageBox::popUpMsgBox(QString::fromLatin1(ServiceNumberMissingText));
        return;
    }
    sendGuarded(guardedCommand(183, *guard, *service));
}

void qwProductSetting_T573::unlock()
{
    const std::optional<QString> service = xqConfigIni::serviceNumber();
    if (!service) {
        xqMessageBox::popUpMsgBox(QString::fromLatin1(ServiceNumberMissingText));
        return;
    }
    sendGuarded(guardedCommand(999, QString::number(UnlockSubId), *service));
}

void qwProductSetting_T573::setTemplate()
{
    // No template is defined for the T57X family.
}
