/*
 * Builds the diagnostics page as two tabs and keeps it current while a device session is up.
 * Incoming messages go through one static table: AIS packets only raise the counters, while VER
 * and ALR sentences update their own labels at once. A timer, started on connect and stopped on
 * disconnect, carries the counters to the labels and lights the check lamps, so display work
 * follows the clock and not the traffic. The configuration report is written from the same
 * counters. The second tab holds a text log that is filled with settings sentences and saved to a
 * file.
 */
#include "pages/monitor/qwDiagnostics.h"

#include "core/qZarnData.h"
#include "core/ui/xqFileDialog.h"
#include "core/ui/xqMessageBox.h"
#include "core/ui/xqStyleSheet.h"
#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "core/xqLanguist.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"
#include "pages/monitor/qwAlarmStatus.h"
#include "pages/monitor/qwGrpNMEA0183_VER.h"
#include "pages/monitor/qwGrpStatus.h"
#include "pages/monitor/xAlarmTable.h"
#include "pages/monitor/xSettingsImport.h"
#include "pages/traffic/qwTextLog.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqTextFit.h"
#include "widgets/views/qwLabelStatus.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqMyTabBar.h"
#include "widgets/views/xqScrollArea.h"
#include "widgets/views/xqTabWidget.h"

#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

constexpr int kPageKind = 12;
constexpr int kDiagnosisGroupKind = 3;
constexpr int kValueLabelKind = 14;

// The index is the counter number used throughout the page: 0 and 1 are reception on A and B, 2
// and 3 transmission on A and B. The statistics table derives its rows and channel letters from
// the same order, so reordering means changing both. The macro only marks the literals for
// translation; updateText looks them up, which lets a language change reach them.
const char* const kCounterCaptions[xDiagCounters::CounterCount] = {
    QT_TRANSLATE_NOOP("xqLanguist", "Received messages channel A"),
    QT_TRANSLATE_NOOP("xqLanguist", "Received messages channel B"),
    QT_TRANSLATE_NOOP("xqLanguist", "Transmitted messages channel A"),
    QT_TRANSLATE_NOOP("xqLanguist", "Transmitted messages channel B"),
};

// The aspect ratio is ignored so that the on and off pictures come out at exactly the same size
// and a lamp does not shift when it changes.
QPixmap checkPicture(const char* path)
{
    return QPixmap(QLatin1String(path))
        .scaled(xqStyleSheet::iconSize_Large(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Gives "00000", "11111" and so on up to "99999". Which digit is widest depends on the font, so
// each one is offered for measuring.
QStringList fiveDigits()
{
    QStringList texts;
    for (char digit = '0'; digit <= '9'; ++digit)
        texts << QString(5, QLatin1Char(digit));
    return texts;
}

// Right alignment keeps the units digits of the values under each other as the numbers grow.
xqLabel* valueLabel(QWidget* parent, const QString& text = QString())
{
    auto* label = new xqLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setTheProperty(kValueLabelKind);
    return label;
}

// A null icon gives a button without a picture. The text stays empty until updateText sets it.
xqPushButton* button(QWidget* parent, const char* icon)
{
    auto* b = new xqPushButton(parent);
    if (icon)
        b->setIcon(QIcon(QLatin1String(icon)));
    return b;
}

} // namespace

// The order of the calls matters. initObject creates the widgets that the later steps use without
// a null check, setupDisp creates the alarm rows that updateText translates, and only then are the
// signals connected. The current tab can be chosen only after setupDisp has added it.
qwDiagnostics::qwDiagnostics(QWidget* parent)
    : xqWidget(parent), m_ImportFolder(xSettingsImport::initialFolder())
{
    setObjectName(QStringLiteral("qwDiagnostics"));
    qDebug().noquote() << objectName();
    setTheProperty(kPageKind);
    initObject();
    setupDisp();
    updateText();
    setupConnection();
    // The page starts as if no link were up; the connect message enables these buttons.
    setSessionButtonsEnabled(false);
    resetStatus();
    refresh();
    m_Tabs->setCurrentWidget(m_DiagnosticsTab);
    // In the other app types the bar is hidden, which leaves the user no tab to click, and the
    // page stays on the diagnostics tab chosen above.
    m_Tabs->tabBar()->setVisible(xZarnAppConfig::isZarnDataLogger());
}

qwDiagnostics::~qwDiagnostics()
{
    m_Timer.stop();
}

// Creates the widgets without placing them. They start as children of the page, so Qt deletes them
// with it; the layouts later move them under their groups.
void qwDiagnostics::initObject()
{
    // Sets only the interval. The timer starts with the connect message, so no tick comes before
    // there is a session.
    m_Timer.setInterval(TickMs);

    m_Tabs = new xqTabWidget(this);
    m_Tabs->setTabPosition(QTabWidget::South);
    m_DiagnosticsTab = new xqWidget(this);
    m_SentencesTab = new xqWidget(this);
    static_cast<xqWidget*>(m_DiagnosticsTab)->setTheProperty(kPageKind);
    static_cast<xqWidget*>(m_SentencesTab)->setTheProperty(kPageKind);

    m_Status = new qwGrpStatus(this);
    addChildWidget(m_Status);

    m_CheckGroup = new xqGroupBox(this);
    m_CheckGroup->setTheProperty(kDiagnosisGroupKind);
    // Both pictures are loaded and scaled once, then shared by the lamps. setStatusPixmap takes
    // the off picture first.
    const QPixmap on = checkPicture(xSystemCheck::OnPicture);
    const QPixmap off = checkPicture(xSystemCheck::OffPicture);
    for (auto& lamp : m_CheckLamps) {
        lamp = new qwLabelStatus(this);
        lamp->setStatusPixmap(off, on);
    }
    m_DeviceGroup = new xqGroupBox(this);
    m_DeviceGroup->setTheProperty(kDiagnosisGroupKind);
    m_StatisticGroup = new xqGroupBox(this);
    m_StatisticGroup->setTheProperty(kDiagnosisGroupKind);
    m_TableGroup = new xqGroupBox(this);
    m_TableGroup->setTheProperty(kDiagnosisGroupKind);
    m_AlarmGroup = new xqGroupBox(this);
    m_AlarmGroup->setTheProperty(kDiagnosisGroupKind);

    m_Identity = new qwGrpNMEA0183_VER(this, qwGrpNMEA0183_VER::Form_Full);
    m_Identity->setLblMoreVisiable(false);
    addChildWidget(m_Identity);

    m_SerialCaption = new xqLabel(this);
    m_Serial = valueLabel(this);
    m_FirmwareCaption = new xqLabel(this);
    m_Firmware = valueLabel(this);
    m_GenerateCaption = new xqLabel(this);
    // One index ties together a counter's caption, value, table count and elapsed time. The "0"
    // texts are what the user sees until the first tick, since the constructor resets the counters
    // but does not write them to the labels.
    for (int i = 0; i < xDiagCounters::CounterCount; ++i) {
        m_StatisticCaptions[size_t(i)] = new xqLabel(this);
        m_StatisticValues[size_t(i)] = valueLabel(this, QStringLiteral("0"));
        m_TableCounts[size_t(i)] = new xqLabel(QStringLiteral("0"), this);
        m_TableElapsed[size_t(i)] = new xqLabel(QStringLiteral("0"), this);
        // A count or a time that gains a digit neither gets cut until the next
        // layout nor moves its neighbours: each keeps the width of five digits
        // (a counter wraps after 65535).
        for (xqLabel* label : {m_StatisticValues[size_t(i)], m_TableCounts[size_t(i)], m_TableElapsed[size_t(i)]})
            xqKeepFitted(label, fiveDigits());
    }
    for (auto& header : m_TableHeaders)
        header = new xqLabel(this);
    for (auto& direction : m_TableDirections)
        direction = new xqLabel(this);

    m_Log = new qwTextLog(this);
    addChildWidget(m_Log);

    m_TableRefresh = button(this, ":/refresh.png");
    m_AlarmRefresh = button(this, ":/refresh.png");
    m_PageRefresh = button(this, ":/refresh.png");
    m_ExportSetting = button(this, ":/export.png");
    m_ImportSetting = button(this, ":/import.png");
    m_ExportDiagnosis = button(this, ":/export.png");
    m_Generate = button(this, nullptr);
}

void qwDiagnostics::setupDisp()
{
    m_Tabs->addTab(setupDisp_DiagnosticsTab(), QStringLiteral("Diagnostics"));
    m_Tabs->addTab(setupDisp_SentencesTab(), QStringLiteral("Sentences"));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(m_Tabs);
}

QWidget* qwDiagnostics::setupDisp_DiagnosticsTab()
{
    // In the other app types three groups are hidden but still built and laid out, so the update
    // methods can write to their labels without asking for the app type.
    const bool full = xZarnAppConfig::isZarnDataLogger();

    auto* checks = new QVBoxLayout(m_CheckGroup);
    for (qwLabelStatus* lamp : m_CheckLamps)
        checks->addWidget(lamp);
    checks->addStretch(1);

    auto* device = new QGridLayout(m_DeviceGroup);
    device->addWidget(m_SerialCaption, 0, 0);
    device->addWidget(m_Serial, 0, 1);
    device->addWidget(m_FirmwareCaption, 1, 0);
    device->addWidget(m_Firmware, 1, 1);
    // The empty expanding row takes the spare height and pushes the report row to the bottom of
    // the box.
    device->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);
    device->addWidget(m_GenerateCaption, 3, 0);
    device->addWidget(m_Generate, 3, 1);

    auto* statistic = new QGridLayout(m_StatisticGroup);
    for (int i = 0; i < xDiagCounters::CounterCount; ++i) {
        statistic->addWidget(m_StatisticCaptions[size_t(i)], i, 0);
        statistic->addWidget(m_StatisticValues[size_t(i)], i, 1);
    }
    statistic->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                       xDiagCounters::CounterCount, 0);

    auto* table = new QGridLayout(m_TableGroup);
    // The first header fills its cell in the default way; the others are centred like the values
    // below them.
    for (int c = 0; c < int(m_TableHeaders.size()); ++c)
        table->addWidget(m_TableHeaders[size_t(c)], 0, c, c == 0 ? Qt::Alignment() : Qt::AlignCenter);
    // Each direction label spans two rows: the first covers rows 1 and 2, the second rows 3 and 4,
    // next to the A and B rows of that direction.
    table->addWidget(m_TableDirections[0], 1, 0, 2, 1);
    table->addWidget(m_TableDirections[1], 3, 0, 2, 1);
    for (int i = 0; i < xDiagCounters::CounterCount; ++i) {
        // Row 0 holds the headers, so counter i goes to row i + 1. Counter 2, for example, lands
        // in row 3; it is even, so it gets "A", beside the second direction label.
        const int row = i + 1;
        table->addWidget(new xqLabel(i % 2 == 0 ? QStringLiteral("A") : QStringLiteral("B"), m_TableGroup), row, 1,
                         Qt::AlignCenter);
        table->addWidget(m_TableCounts[size_t(i)], row, 2, Qt::AlignCenter);
        table->addWidget(m_TableElapsed[size_t(i)], row, 3, Qt::AlignCenter);
    }
    table->addWidget(m_TableRefresh, 5, 1, Qt::AlignCenter);

    setupDisp_AlarmStatus();

    // Created without a parent because the scroll area takes ownership in setWidget below. Adding
    // the groups to its grid makes them children of this widget instead of the page.
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    grid->addWidget(m_Status, 0, 0);
    grid->addWidget(m_CheckGroup, 0, 1);
    grid->addWidget(m_DeviceGroup, 1, 0);
    grid->addWidget(m_StatisticGroup, 1, 1);
    grid->addWidget(m_Identity, 2, 0);
    grid->addWidget(m_TableGroup, 2, 1);
    grid->addWidget(m_AlarmGroup, 3, 0);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 1);
    // A grid gives hidden widgets no space, so without these three groups only the two upper rows
    // remain, and those are the rows that share the spare height.
    m_Identity->setVisible(full);
    m_TableGroup->setVisible(full);
    m_AlarmGroup->setVisible(full);

    auto* scroll = new xqScrollArea(m_DiagnosticsTab);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    auto* tab = new QVBoxLayout(m_DiagnosticsTab);
    tab->setContentsMargins(0, 0, 0, 0);
    tab->setSpacing(0);
    tab->addWidget(scroll, 1);
    // Placed outside the scroll area, so the button stays in reach however far the content is
    // scrolled.
    tab->addWidget(m_PageRefresh, 0, Qt::AlignHCenter);
    return m_DiagnosticsTab;
}

QWidget* qwDiagnostics::setupDisp_SentencesTab()
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ExportSetting);
    buttons->addWidget(m_ImportSetting);
    buttons->addWidget(m_ExportDiagnosis);
    buttons->addStretch(1);
    auto* tab = new QVBoxLayout(m_SentencesTab);
    tab->setContentsMargins(0, 0, 0, 0);
    tab->setSpacing(0);
    tab->addWidget(m_Log, 1);
    tab->addLayout(buttons);
    return m_SentencesTab;
}

void qwDiagnostics::setupDisp_AlarmStatus()
{
    // A widget holds one layout at a time, so an existing one has to go before the new grid can be
    // installed. Deleting null does nothing.
    delete m_AlarmGroup->layout();
    new QGridLayout(m_AlarmGroup);
    m_Alarms.clear();
    m_AlarmRows = 0;
    for (const xAlarmTable::Alarm& alarm : xAlarmTable::Alarms)
        addNmea0183_ALR(alarm.id, alarm.description);
    // After the loop m_AlarmRows is the next free row: with three alarms in rows 0 to 2, the
    // button goes to row 3.
    static_cast<QGridLayout*>(m_AlarmGroup->layout())->addWidget(m_AlarmRefresh, m_AlarmRows, 1, Qt::AlignCenter);
}

// Needs the grid already installed on the alarm group, because the layout is cast without a check.
// Ids must be distinct: a second row with the same id would take over the map entry, and the
// labels of the first would no longer follow the alarm records.
void qwDiagnostics::addNmea0183_ALR(int alarmId, const char* description)
{
    auto* row = new qwAlarmStatus(this);
    row->hide(); // only its two labels are laid out
    m_Alarms[alarmId] = row;
    auto* grid = static_cast<QGridLayout*>(m_AlarmGroup->layout());
    // Adding the labels to the grid makes them children of the alarm group, so they show even
    // though the row object that drives them is hidden.
    grid->addWidget(row->descriptionLabel(), m_AlarmRows, 0);
    grid->addWidget(row->conditionLabel(), m_AlarmRows, 1, Qt::AlignCenter);
    ++m_AlarmRows;
    row->setAlarmNumber(alarmId);
    row->setDescription(QLatin1String(description));
    row->setCondition(xAlarmTable::NotReported);
}

// To be called once. The unique flag guards only the timer connection; Qt cannot compare lambdas,
// so a second call would make each button act twice.
void qwDiagnostics::setupConnection()
{
    serve(this, msgTable());
    connect(&m_Timer, &QTimer::timeout, this, &qwDiagnostics::handle_Timeout, Qt::UniqueConnection);
    connect(this, &xqWidget::signal_TabSelectedChange, m_Status, [this](bool selected) {
        m_Status->setCurrentWidget(selected);
    });
    connect(m_TableRefresh, &QPushButton::clicked, this, [this] { resetStatus(); });
    connect(m_AlarmRefresh, &QPushButton::clicked, this, [this] { resetAlarms(); });
    connect(m_PageRefresh, &QPushButton::clicked, this, [this] { refresh(); });
    // The button only sends the menu action to the parent. It does not call exportSetting, which
    // expects the sentences to be in the log already.
    connect(m_ExportSetting, &QPushButton::clicked, this,
            [this] { emitMsgToParent(xMsg::MenuAction, int(xMsg::MenuAction_ExportSetting)); });
    connect(m_ImportSetting, &QPushButton::clicked, this, [this] { handleImportSetting(); });
    connect(m_ExportDiagnosis, &QPushButton::clicked, this, [this] { generateCfgReport(); });
    connect(m_Generate, &QPushButton::clicked, this, [this] { generateCfgReport(); });
}

// Covers only the table refresh and the two export buttons. Import and Generate are not in the
// list and stay enabled without a session.
void qwDiagnostics::setSessionButtonsEnabled(bool enabled)
{
    m_TableRefresh->setEnabled(enabled);
    m_ExportSetting->setEnabled(enabled);
    m_ExportDiagnosis->setEnabled(enabled);
}

// Runs once during construction and again on each language change, so a text set anywhere else
// keeps its old language. It needs the widgets and the alarm rows to exist.
void qwDiagnostics::updateText()
{
    m_TableRefresh->setText(xqLanguist::tr("Refresh"));
    m_AlarmRefresh->setText(xqLanguist::tr("Refresh"));
    m_PageRefresh->setText(xqLanguist::tr("Refresh"));
    m_ExportSetting->setText(xqLanguist::tr("Export Setting"));
    m_ImportSetting->setText(xqLanguist::tr("Import Setting"));
    m_ExportDiagnosis->setText(xqLanguist::tr("Export Diagnosis"));
    m_Generate->setText(xqLanguist::tr("Generate"));
    const QString reportTip = xqLanguist::tr("Generate a report of basic ship information");
    m_ExportDiagnosis->setToolTip(reportTip);
    m_Generate->setToolTip(reportTip);

    m_SerialCaption->setText(xqLanguist::tr("Product Serial Number"));
    m_FirmwareCaption->setText(xqLanguist::tr("Product Firmware Version"));
    m_GenerateCaption->setText(xqLanguist::tr("Generate Configuration Summary"));
    for (int i = 0; i < xSystemCheck::LampCount; ++i)
        m_CheckLamps[size_t(i)]->setText(xqLanguist::tr(xSystemCheck::Captions[size_t(i)]));
    for (int i = 0; i < xDiagCounters::CounterCount; ++i)
        m_StatisticCaptions[size_t(i)]->setText(xqLanguist::tr(kCounterCaptions[i]));
    m_DeviceGroup->setTitle(xqLanguist::tr("Device Internal Data"));
    m_CheckGroup->setTitle(xqLanguist::tr("System Check"));
    m_StatisticGroup->setTitle(xqLanguist::tr("Rx/Tx Statistic"));

    // These texts belong to groups that are hidden in the other app types, so they are set only
    // here.
    if (xZarnAppConfig::isZarnDataLogger()) {
        m_TableHeaders[0]->setText(xqLanguist::tr("Tx/Rx"));
        m_TableHeaders[1]->setText(xqLanguist::tr("Channel"));
        m_TableHeaders[1]->setToolTip(xqLanguist::tr("AIS Channel A or B"));
        m_TableHeaders[2]->setText(xqLanguist::tr("Count"));
        m_TableHeaders[2]->setToolTip(xqLanguist::tr("AIS message count"));
        m_TableHeaders[3]->setText(xqLanguist::tr("Elapsed (sec)"));
        m_TableHeaders[3]->setToolTip(xqLanguist::tr("Elapsed time since last update"));
        m_TableDirections[0]->setText(xqLanguist::tr("Recevied"));
        m_TableDirections[1]->setText(xqLanguist::tr("Transmitted"));
        m_TableGroup->setTitle(xqLanguist::tr("Rx/Tx Statistics"));
        m_AlarmGroup->setTitle(xqLanguist::tr("Alarm Status"));
    }
    for (auto& [id, row] : m_Alarms)
        row->updateText();
    m_Log->updateText();
}

// --- settings export ---------------------------------------------------------

void qwDiagnostics::clearLog()
{
    m_Log->clear();
}

// Appending does not yet put the sentences into the view; that takes a flush of the log, which
// exportSetting forces before it saves.
void qwDiagnostics::appendCommands(std::vector<std::string> sentences)
{
    for (const std::string& sentence : sentences)
        m_Log->appendTheString(QString::fromStdString(sentence));
}

void qwDiagnostics::exportSetting()
{
    // The appended sentences go into the view now, whatever the "Recording"
    // switch: a flush while the save dialog is open would otherwise pass them
    // to the recording only, and the export would miss them.
    xTextLog& log = m_Log->log();
    const bool displayOn = log.isDisplayOn();
    log.setDisplayOn(true);
    log.flush();
    // Put back before the save dialog opens, so the switch is as the user left it while the dialog
    // is up.
    log.setDisplayOn(displayOn);
    m_Log->exportToFile(QLatin1String(SettingTag));
}

// --- report and import -------------------------------------------------------

QString qwDiagnostics::cfgReportContent() const
{
    return m_Report.content(m_Counters.values());
}

void qwDiagnostics::generateCfgReport()
{
    const QString path = xqFileDialog::getSaveFileName(this, tr("Save Report File"), m_Report.proposedPath(),
                                                       tr("Log Files(*.txt)"));
    if (path.isEmpty())
        return;
    // The content is built after the dialog has returned, so the report holds the counts at the
    // moment of writing, not those from when the button was clicked.
    if (!xDiagReport::write(path, cfgReportContent()))
        xqMessageBox::popUpMsgBox(xqLanguist::tr(xDiagReport::WriteFailText), QStringLiteral(" "),
                                  QMessageBox::Warning);
}

void qwDiagnostics::handleImportSetting()
{
    const QString chosen = xqFileDialog::getOpenFileName(this, xqLanguist::tr("Open setting file"), m_ImportFolder,
                                                         xqLanguist::tr("Text file(*.txt)"));
    // An empty result means there is nothing to import: the user gets a message, and neither the
    // remembered folder nor the parent is touched.
    const QString path = xSettingsImport::importPath(chosen);
    if (path.isEmpty()) {
        xqMessageBox::popUpMsgBox(xqLanguist::tr(xSettingsImport::NotExistText), QStringLiteral(" "),
                                  QMessageBox::Information);
        return;
    }
    // Remembered so that the next dialog starts from this choice. The page does not read the file
    // itself; the parent receives the path.
    m_ImportFolder = path;
    emitMsgToParent(xMsg::ImportSetting, QVariant(path));
}

// --- counting, lamps, alarms -------------------------------------------------

void qwDiagnostics::handleAisMsg(const xData_AisMsgPacket& packet)
{
    m_Counters.count(packet);
}

// Clears the counters but not the labels, which keep the old figures until showCounts runs again.
void qwDiagnostics::resetStatus()
{
    m_Counters.reset();
}

// The check results and the lamps have to be cleared together: updateSystemCheck only ever
// switches lamps on, so this is the place where they go dark. The alarm rows are left alone; they
// have their own reset.
void qwDiagnostics::refresh()
{
    resetStatus();
    m_Status->reset();
    m_Check.clear();
    for (qwLabelStatus* lamp : m_CheckLamps)
        lamp->setStatus(false);
}

void qwDiagnostics::resetAlarms()
{
    for (auto& [id, row] : m_Alarms)
        row->setCondition(xAlarmTable::NotReported);
}

// A tick does nothing while the page is not the current one. No counts are lost by that, because
// packets arrive through the message table; the first tick after the user returns shows the full
// totals.
void qwDiagnostics::handle_Timeout()
{
    if (!xZarnAppConfig::isSessionConnected() || !isCurrentWidget())
        return;
    m_Status->handleTimeout();
    updateMsgCount();
    updateSystemCheck();
}

// Skips the label work while the page cannot be seen. A caller that must write the labels
// regardless uses showCounts directly.
void qwDiagnostics::updateMsgCount()
{
    if (!isVisible())
        return;
    showCounts();
}

void qwDiagnostics::showCounts()
{
    for (int i = 0; i < xDiagCounters::CounterCount; ++i) {
        const QString count = QString::number(m_Counters.value(i));
        m_TableCounts[size_t(i)]->setText(count);
        m_TableElapsed[size_t(i)]->setText(QString::number(m_Counters.elapsedSeconds(i)));
        m_StatisticValues[size_t(i)]->setText(count);
    }
}

// Lamps latch. If a check holds at one tick and fails at the next, its lamp stays lit until
// refresh, so the user also sees conditions that were met only briefly.
void qwDiagnostics::updateSystemCheck()
{
    m_Check.update(xSystemCheck::fromStores(m_Counters));
    for (int i = 0; i < xSystemCheck::LampCount; ++i)
        if (m_Check.isOn(xSystemCheck::Lamp(i)))
            m_CheckLamps[size_t(i)]->setStatus(true);
}

// Returns null for an id that has no row, so the caller must test the result.
qwAlarmStatus* qwDiagnostics::alarmRow(int alarmId) const
{
    const auto it = m_Alarms.find(alarmId);
    return it == m_Alarms.end() ? nullptr : it->second;
}

// The message carries only the name of the formatter; the handlers fetch the values themselves.
// Names other than these two are ignored.
void qwDiagnostics::handle_Nmea0183Formatter(const QString& formatter)
{
    if (formatter == QLatin1String("VER"))
        handle_Nmea0183Formatter_VER();
    else if (formatter == QLatin1String("ALR"))
        handle_Nmea0183_ALR();
}

void qwDiagnostics::handle_Nmea0183Formatter_VER()
{
    const xData_NmeaFtm_VER ver = xData_NmeaCommon::FtmVER();
    m_Serial->setText(QString::fromStdString(ver.m_ManufacturerSerialNo));
    m_Firmware->setText(QString::fromStdString(ver.m_SoftwareRevision));
}

void qwDiagnostics::handle_Nmea0183_ALR()
{
    // Empty when there is no record to take, and then the rows stay as they are. A record whose id
    // has no row changes nothing on the page either.
    const std::optional<xData_NmeaFtm_ALR> record = xAlarmTable::takeAlarm();
    if (!record)
        return;
    if (qwAlarmStatus* row = alarmRow(record->m_AlarmId)) {
        row->updateStatus(&*record);
        row->updateDisp();
    }
}

// Built on the first call and shared by all pages of this class, which is why the handlers capture
// nothing and get the page as an argument. One entry can serve several messages with the same
// handler.
const xqMsgTable<qwDiagnostics>& qwDiagnostics::msgTable()
{
    using P = qwDiagnostics;
    static const xqMsgTable<P> table{
        {xMsg::Session_Connected,
         [](P& page, const QVariant&) {
             // Cleared before the timer starts, so the first tick shows only what the new link
             // brought. The check lamps need no clearing here: the constructor and the disconnect
             // handler have done it, and without a session no tick can light them.
             page.m_Status->reset();
             page.resetStatus();
             // A new link may be another device: an alarm the last one
             // reported is not this one's.
             page.resetAlarms();
             page.m_Timer.start();
             page.setSessionButtonsEnabled(true);
         }},
        {xMsg::Session_Disconnected,
         [](P& page, const QVariant&) {
             page.m_Timer.stop();
             page.setSessionButtonsEnabled(false);
             // Nothing the device said holds once the link is gone: the
             // checks, lights and counts start again from nothing, shown or not.
             page.refresh();
             // The timer is already stopped, so no later tick would bring the zeros to the labels.
             // updateMsgCount would not do here, because it skips a hidden page.
             page.showCounts();
         }},
        {xMsg::Update_Nmea0183_Formatter,
         [](P& page, const QVariant& var) { page.handle_Nmea0183Formatter(var.toString()); }},
        {{xMsg::Update_RxAisMsgLog, xMsg::Update_TxAisMsgLog},
         [](P& page, const QVariant& var) {
             // Read in place: the record is the bus's own for this call.
             if (var.userType() == qMetaTypeId<qZarnData>())
                 page.handleAisMsg(static_cast<const qZarnData*>(var.constData())->m_AisMsgPacket);
         }},
        {{xMsg::Update_DeviceBIIT, xMsg::Update_CorVaneT573, xMsg::Update_UserData_K765, xMsg::Update_UserData_K740,
          xMsg::Update_UserData_R310},
         [](P& page, const QVariant&) { page.m_Status->setDeviceType(xZarnDeviceInfo::productType()); }},
        {xMsg::Update_Language, [](P& page, const QVariant&) { page.updateText(); }},
    };
    return table;
}

void qwDiagnostics::handleMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}
