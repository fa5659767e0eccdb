#include "qwClassBPage.h"

#include "pages/settings/qwShipDimension.h"
#include "pages/settings/qwShipStaticData.h"
#include "pages/settings/xClassBLists.h"

#include "core/qZarnData.h"
#include "core/xMsg.h"
#include "core/xqLanguist.h"
#include "core/xqLongLine.h"
#include "core/xqSecretLine.h"
#include "core/xZarnAppConfig.h"
#include "device/xZarnDeviceInfo.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "widgets/views/xqSplitter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>

using Lang = xqLanguist;

qwClassBPage::qwClassBPage(const Pattern& pattern, QWidget* parent) : qwSettingsPage(pattern, parent)
{
    serveThrough(msgTable());
    m_StaticData = new qwShipStaticData(this);
    addChildWidget(m_StaticData);
    m_Dimension = new qwShipDimension(this);
    addChildWidget(m_Dimension);
    m_BtnRead = new xqPushButton(this);
    m_BtnRead->setIcon(QIcon(QStringLiteral(":/refresh.png")));
    m_BtnProgram = new xqPushButton(this);
    m_BtnProgram->setIcon(QIcon(QStringLiteral(":/arrow_enter.png")));
    m_BtnReset = new xqPushButton(this);
    m_BtnReset->setIcon(QIcon(QStringLiteral(":/restore.png")));
    m_BtnAux = new xqPushButton(this);
    m_Pane = new xqPlainTextEdit(this);
    m_Pane->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_Pane->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_Pane->setMinimumWidth(0);
    m_Received = new xqPlainTextEdit(this);
}

xSettingsList::Items qwClassBPage::baudItems()
{
    return {{QStringLiteral("38400"), 2}, {QStringLiteral("9600"), 5}, {QStringLiteral("4800"), 6}};
}

void qwClassBPage::layoutPage(QGridLayout* groups, bool splitterStretch)
{
    QWidget* scroll = xClassBLists::scrolledGroups(groups);
    auto* right = new QWidget;
    auto* rightBox = new QVBoxLayout(right);
    rightBox->setSpacing(0);
    rightBox->setContentsMargins(0, 0, 0, 0);
    rightBox->addWidget(m_Pane, 3);
    rightBox->addWidget(m_Received, 1);
    rightBox->addWidget(m_BtnAux);

    m_Splitter = xClassBLists::commandSplitter(this, scroll, right, splitterStretch);
    xClassBLists::layoutPage(this, m_Splitter, m_BtnReset, m_BtnProgram, m_BtnRead);
}

void qwClassBPage::setupCommonConnections()
{
    setupPattern(m_Pane, m_BtnProgram);
    connect(m_BtnRead, &QPushButton::clicked, this, &qwClassBPage::readDevice);
    connect(m_BtnReset, &QPushButton::clicked, this, &qwClassBPage::handle_SendResetCommand);
    connect(m_StaticData, &xqWidget::signal_DataChanged, this, &qwSettingsPage::handleDataChanged);
    connect(m_Dimension, &xqWidget::signal_DataChanged, this, &qwSettingsPage::handleDataChanged);
}

void qwClassBPage::updateCommonTexts()
{
    m_BtnRead->setText(Lang::text(Lang::Lang_ReadDeviceSettings));
    m_BtnRead->setToolTip(Lang::text(Lang::Lang_ReadDeviceSettings));
    m_BtnProgram->setText(Lang::text(Lang::Lang_ProgramDevice));
    m_BtnProgram->setToolTip(Lang::text(Lang::Lang_SendCurrentSetting));
    m_BtnReset->setText(xqLanguist::tr("Reset"));
    m_BtnReset->setToolTip(xqLanguist::tr("reset NMEA 0183 baud rate to 38400\r\nGNSS output rate to 1 sec"));
}

void qwClassBPage::showEngineeringPanes()
{
    const bool engineering = xZarnAppConfig::isZarnDataLogger();
    m_Received->setVisible(engineering);
    m_BtnAux->setVisible(engineering);
}

bool qwClassBPage::subEditorsChanged() const
{
    return m_StaticData->isChanged() || m_Dimension->isChanged();
}

QList<const xqWidget*> qwClassBPage::subEditorPages() const
{
    return {m_StaticData, m_Dimension};
}

void qwClassBPage::updateSubEditorsPrevious()
{
    m_StaticData->updatePreviousData();
    m_Dimension->updatePreviousData();
}

// On a disconnection, under the page lock and before the page stores its
// values as unchanged: the own-ship group's emptied fields are the page's
// new unchanged state, not an edit that lights Program.
void qwClassBPage::resetSubEditors()
{
    m_StaticData->reset();
}

void qwClassBPage::readDevice()
{
    if (refreshRefused())
        return; // the edits stay as they are
    storeUnchanged();
    requestRefresh();
    m_BtnProgram->setHighlight(false);
}

void qwClassBPage::handle_SendResetCommand()
{
    sendCommand(QString::fromLatin1(ResetCommand), xSendData_NMEA0183);
}

xSettingsPoll::Input qwClassBPage::pollConditions(bool qualifies) const
{
    return {qualifies, xZarnAppConfig::isWiFiBridgetMode(), bridgeResetsCount()};
}

void qwClassBPage::pollTicked(xSettingsPoll::Tick tick)
{
    if (tick != xSettingsPoll::Tick::Counted && tick != xSettingsPoll::Tick::Query)
        return;
    const int state = wifiModuleKind();
    if (state == m_LastWiFi)
        return;
    m_LastWiFi = state;
    emitMsgToParent(xMsg::Update_WiFi_Tab, state);
}

void qwClassBPage::handleDataReceived(const QString& text)
{
    // The device's reads come in pieces: a line is read once it is whole
    // (a line cut between two reads had been read as two, neither a setting).
    m_StaticPartial += text;
    const int lineEnd = m_StaticPartial.lastIndexOf(QLatin1Char('\n'));
    if (lineEnd < 0)
        return;
    const QString whole = m_StaticPartial.left(lineEnd);
    m_StaticPartial.remove(0, lineEnd + 1);
    bool stored = false;
    bool wasOpen = staticDataOpen();
    for (const QString& line : whole.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty() && parseStaticLine(trimmed.toStdString()))
            stored = true;
        // A block the device listed has ended (its end marker closed it).
        const bool open = staticDataOpen();
        if (wasOpen && !open)
            ++m_StaticBlocksRead;
        wasOpen = open;
    }
    if (stored)
        refreshFromModel();
}

void qwClassBPage::showDataReceived(const QString& received)
{
    // The device's reads come in pieces: the pane shows whole lines, each
    // judged by its shape and the lines before it (a key message's later
    // fragment), so a secret split between two reads is masked whole.
    m_ReceivedPartial += received;
    const int lineEnd = m_ReceivedPartial.lastIndexOf(QLatin1Char('\n'));
    if (lineEnd < 0)
        return;
    const QString text = m_ReceivedSecrets.masked(m_ReceivedPartial.left(lineEnd + 1));
    m_ReceivedPartial.remove(0, lineEnd + 1);
    QScrollBar* bar = m_Received->verticalScrollBar();
    const bool follow = bar->value() == bar->maximum() && !m_Received->textCursor().hasSelection();
    const int kept = bar->value();
    QTextCursor end(m_Received->document());
    end.movePosition(QTextCursor::End);
    end.insertText(xqLongLine::cut(text.endsWith(QLatin1Char('\n')) ? text : text + QStringLiteral("\r\n")));
    m_Received->keepLastChars(ReceivedCharLimit);
    if (follow)
        bar->setValue(bar->maximum());
    else
        bar->setValue(kept);
}

const xqMsgTable<qwClassBPage>& qwClassBPage::msgTable()
{
    using P = qwClassBPage;
    static const xqMsgTable<P> table{
        {xMsg::Session_Disconnected,
         [](P& page, const QVariant&) {
             page.m_LastWiFi = -1;
             page.m_StaticPartial.clear();
             page.m_BtnProgram->setHighlight(false);
         }},
        {xMsg::Session_DataReceive,
         [](P& page, const QVariant& var) {
             if (xZarnDeviceInfo::productType() != page.pattern().productType)
                 return;
             QByteArray bytes = var.toByteArray();
             const int nul = bytes.indexOf('\0');
             if (nul >= 0)
                 bytes.truncate(nul);
             const QString text = QString::fromUtf8(bytes);
             // The engineering pane shows what the device sent the page.
             if (xZarnAppConfig::isZarnDataLogger())
                 page.showDataReceived(text);
             // A read cut at a NUL byte ends there, its line with it.
             page.handleDataReceived(nul >= 0 ? text + QLatin1Char('\n') : text);
         }},
        // A device reports these settings in its static data; an imported
        // settings file holds them as the export writes them, "$PDBG" lines.
        {xMsg::Update_xDebugPar,
         [](P& page, const QVariant& var) {
             if (xZarnDeviceInfo::productType() != page.pattern().productType || !var.canConvert<qZarnData>())
                 return;
             if (page.takeDebugPar(var.value<qZarnData>().m_DebugPar))
                 page.refreshFromModel();
         }},
    };
    return table;
}

void qwClassBPage::handleOtherMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}
