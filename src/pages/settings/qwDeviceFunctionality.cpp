/*
 * Matches the serial number a connected device reports against a table of patch functions and, on
 * a hit, offers the patch's commands for sending. A VER message clears the page and looks the
 * serial up; the function found writes its text into two panes, and Apply sends what the command
 * pane holds. Patch functions are plain callables without a page argument, so they reach the panes
 * through static pointers, set while the page is built and nulled when it is destroyed.
 */
#include "qwDeviceFunctionality.h"

#include "pages/monitor/qwGrpNMEA0183_VER.h"

#include "core/xMsg.h"
#include "core/xqConfigIni.h"
#include "core/xqLanguist.h"
#include "core/xZarnAppConfig.h"
#include "device/xData_NmeaCommon.h"
#include "nmea/xNmea0183_ex.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "widgets/views/xqScrollArea.h"

#include <QDebug>
#include <QDragEnterEvent>
#include <QVBoxLayout>

// Class-wide, so only one page may live at a time: a second would take these pointers over, and
// destroying either would null them for both.
xqPlainTextEdit* qwDeviceFunctionality::m_Description = nullptr;
xqPlainTextEdit* qwDeviceFunctionality::m_Commands = nullptr;

namespace {

// How the log names the unit the patch is for.
constexpr const char* kPatchUnit = "[Service] PatchSerial";

// The station-count patch: the unit leaves the factory with too few AtoN
// stations; 16, then its identity read again.
void setStationCountTo16()
{
    qwDeviceFunctionality::appendDescription(QStringLiteral("Set AtoN stations count to 16."));
    qwDeviceFunctionality::appendCommands(
        QString::fromStdString(xNmea0183_ex::appendChecksum("$PZRN,C,ATN,22,0,16,", false)));
    qwDeviceFunctionality::appendCommands(QStringLiteral("$AIAIQ,VER*3C"));
}

} // namespace

qwDeviceFunctionality::qwDeviceFunctionality(QWidget* parent) : xqWidget(parent)
{
    setObjectName(QStringLiteral("qwDeviceFunctionality"));
    qDebug() << objectName();
    setAcceptDrops(true);
    init();
    setupDisp();
    setupConnection();
    registerPatchHandler();
    reset();
    // Where the pane is hidden it is still filled and still supplies what Apply sends.
    m_Commands->setVisible(xZarnAppConfig::isZarnDataLogger());
}

qwDeviceFunctionality::~qwDeviceFunctionality()
{
    // The panes die with the page: patch functions must not reach them.
    m_Description = nullptr;
    m_Commands = nullptr;
}

void qwDeviceFunctionality::init()
{
    m_Identity = new qwGrpNMEA0183_VER(this, qwGrpNMEA0183_VER::Form_Compact);
    m_Identity->setLblMoreVisiable(false);
    m_Identity->setGroupboxProperty(0);
    addChildWidget(m_Identity);
    m_Apply = new xqPushButton(this);
    m_Apply->setText(xqLanguist::tr("Apply"));
    m_Description = new xqPlainTextEdit(this);
    m_Description->setReadOnly(true);
    m_Commands = new xqPlainTextEdit(this);
    m_Commands->setReadOnly(true);
}

void qwDeviceFunctionality::setupDisp()
{
    auto* column = new QVBoxLayout;
    column->addWidget(m_Identity);
    column->addWidget(m_Description);
    column->addWidget(m_Apply);
    column->addWidget(m_Commands);
    column->addStretch(1);
    // Here the content widget takes the column and becomes parent of its widgets; the page's own
    // layout then holds just the scroll area.
    if (xZarnAppConfig::isZarnDataLogger()) {
        auto* content = new xqWidget;
        content->setLayout(column);
        auto* scroll = new xqScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setWidget(content);
        auto* outer = new QVBoxLayout(this);
        outer->setSpacing(0);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(scroll);
    } else {
        setLayout(column);
    }
}

void qwDeviceFunctionality::setupConnection()
{
    // Direct: the page looks up before its identity group refills itself.
    serve(this, msgTable());
    connect(m_Apply, &QPushButton::clicked, this, &qwDeviceFunctionality::handle_btnSendComamnds);
}

void qwDeviceFunctionality::registerPatchHandler()
{
    // Clearing first lets a repeated call drop an entry whose configured serial has changed or
    // gone.
    m_PatchHandlers.clear();
    // The unit's serial number is configuration, never built in.
    if (const std::optional<QString> serial = xqConfigIni::patchSerial())
        m_PatchHandlers[*serial] = [] {
            qDebug().noquote() << kPatchUnit;
            setStationCountTo16();
        };
}

void qwDeviceFunctionality::reset()
{
    m_Identity->clear();
    m_Description->clear();
    m_Commands->clear();
    // Apply stays off until a lookup succeeds, so an empty command pane is not sent.
    m_Apply->setEnabled(false);
}

void qwDeviceFunctionality::updateDeviceSerialNumber(const QString& serial)
{
    // Each VER report starts from empty panes; otherwise a repeated report, such as the answer to
    // the patch's own identity query, would list the commands twice.
    reset();
    // The match is exact and case-sensitive: "ab12" does not find "AB12".
    const auto it = m_PatchHandlers.find(serial);
    // The configured unit is a [Service] value: the log names its key.
    qDebug().noquote() << "Serial number:" << (it == m_PatchHandlers.end() ? serial : QLatin1String(kPatchUnit));
    if (it == m_PatchHandlers.end()) {
        appendDescription(xqLanguist::tr(NoPatch));
        return;
    }
    it->second();
    m_Apply->setEnabled(true);
}

void qwDeviceFunctionality::appendDescription(const QString& text)
{
    if (m_Description)
        m_Description->appendPlainText(text.simplified());
}

void qwDeviceFunctionality::appendCommands(const QString& text)
{
    // Line breaks inside the text become spaces, so each call adds one line: pass one command per
    // call.
    if (m_Commands)
        m_Commands->appendPlainText(text.simplified());
}

const xqMsgTable<qwDeviceFunctionality>& qwDeviceFunctionality::msgTable()
{
    using P = qwDeviceFunctionality;
    // Either kind of disconnection clears the page, so commands looked up for one unit do not
    // linger for the next.
    static const xqMsgTable<P> table{
        {{xMsg::Session_Diconnect_Manually, xMsg::Session_Disconnected}, &P::reset},
        {xMsg::Update_Nmea0183_Formatter,
         [](P& page, const QVariant& var) {
             // The identity emptied after the link ended is no device.
             if (var.toString() == QLatin1String("VER") && xZarnAppConfig::isSessionConnected())
                 page.updateDeviceSerialNumber(QString::fromStdString(xData_NmeaCommon::FtmVER().ManufacturerSerialNo()));
         }},
    };
    return table;
}

void qwDeviceFunctionality::handle_OtherMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}

void qwDeviceFunctionality::handle_btnSendComamnds()
{
    sendCommands(m_Commands->document(), ApplyFlags, ApplyIntervalMs);
}

void qwDeviceFunctionality::dragEnterEvent(QDragEnterEvent* event)
{
    // Refusing the enter event keeps drops from reaching this page, although the constructor turns
    // accepting them on.
    event->ignore();
}
