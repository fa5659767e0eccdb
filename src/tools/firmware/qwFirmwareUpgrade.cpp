/*
 * Leads the user through a firmware upgrade: choosing an image, checking it against the connected
 * device, starting the transfer and telling how it ended. The transfer itself is m_Transfer, which
 * calls back through hooks() and is advanced by m_StageTimer. A path from the chooser or a drop
 * goes through takePath() and checkInputPath() to readyUpgrade(), which enables Start. m_Step
 * holds the stage shown (0 no device, 1 choose a file, 2 ready, 3 running), and m_Dfu holds the
 * image that onStart() sends. A large image is read on a worker thread and handed back through the
 * event queue.
 */
#include "tools/firmware/qwFirmwareUpgrade.h"

#include "core/qZarnData.h"
#include "core/ui/xqFileDialog.h"
#include "core/ui/xqMessageBox.h"
#include "core/xMsg.h"
#include "core/xTxItem.h"
#include "core/xqLanguist.h"
#include "core/xZarnAppConfig.h"
#include "core/xqConfigIni.h"
#include "core/xqSecretLine.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"
#include "device/xZarnProductTable.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/xqPopupMessage.h"

#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QSplitter>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// setRawReceive() sends this same name when it asks for raw data and when it ends that.
const char* const kRawReceiver = "qwFirmwareUpgrade";

int productType()
{
    return xZarnDeviceInfo::productType();
}

// reset() shows the same dashes, so an empty record equals the label and handelDeviceInfoUpdate()
// logs no change for it.
QString orDashes(const std::string& text)
{
    return text.empty() ? QStringLiteral("--") : QString::fromStdString(text);
}

// Takes one record out of a bus value through a member pointer. A value of another type gives the
// record of a newly built qZarnData instead. The record is returned by value because the object it
// comes from is a temporary.
template <class Record>
Record recordOf(const QVariant& var, Record qZarnData::*member)
{
    if (var.canConvert<qZarnData>())
        return var.value<qZarnData>().*member;
    return qZarnData().*member;
}
} // namespace

// One object for all pages of the process. The constructor hands it to the transfer, so values
// meant for a page belong here before that page is built.
xFirmwareTransfer::Timing& qwFirmwareUpgrade::timing()
{
    static xFirmwareTransfer::Timing t;
    return t;
}

// Shared by all pages and empty at first; once filled, it takes the place of the product's folder
// in onBrowse().
QString& qwFirmwareUpgrade::defaultDirectory()
{
    static QString folder;
    return folder;
}

// hooks() runs before init() has created the widgets. That works because its lambdas merely
// capture the page and touch the widgets when they are called, so the transfer must not call them
// before init() is through.
qwFirmwareUpgrade::qwFirmwareUpgrade(QWidget* parent)
    : xqWidget(parent), m_Transfer(hooks(), timing())
{
    setObjectName(QStringLiteral("qwFirmwareUpgrade"));
    setTheProperty(12);
    setAcceptDrops(true);
    init();
    setupDisp();
    updateText();
    setupConnection();
    reset();
    setUpgrdeDoc();
    // Without the data logger the user has no Skip check box, so a mismatch found by
    // isDfuFileMatchDevice() cannot be overridden there.
    if (!xZarnAppConfig::isZarnDataLogger()) {
        m_CheckSkip->hide();
        m_BtnTest->hide();
    }
}

// Destroying a std::thread that is still joinable ends the program, so the destructor waits for a
// read that is going on, however long the rest of it takes.
qwFirmwareUpgrade::~qwFirmwareUpgrade()
{
    // Its result, posted meanwhile, goes with this object's posted events.
    if (m_ImageReader.joinable())
        m_ImageReader.join();
    // Sends a message only when raw data is still asked for, as it is when the page is closed
    // during a code block run.
    setRawReceive(false);
    m_WaitingPopup->hide();
    delete m_WaitingPopup;
}

// The callbacks hold a plain pointer to the page. They stay valid because the page owns the
// transfer that keeps them.
xFirmwareTransfer::Hooks qwFirmwareUpgrade::hooks()
{
    xFirmwareTransfer::Hooks h;
    // Sentences and code blocks share the one road to the device, so they
    // leave in the order sent (a block never overtakes its announcement).
    h.sendSentence = [this](const QByteArray& s, bool echo) {
        // Latin-1 maps each byte to one character, so the sentence reaches sendCommand() without
        // loss.
        return sendCommand(QString::fromLatin1(s), echo ? xSendData_NMEA0183 : xSendData_WithoutPromptInConsole);
    };
    h.sendRaw = [this](const QByteArray& bytes) { sendItem(xMsg::Session_DataTransmit_RawData, bytes); };
    h.emitMsg = [this](int msg, const QVariant& value) { emitMsgToParent(msg, value); };
    h.log = [this](const QString& line) { appedLog(line); };
    h.progress = [this](const xFirmwareTransfer::Progress& p) {
        // The maximum goes first: QProgressBar ignores a value outside its range, so a value that
        // fits the new, larger range would be dropped under the old one.
        m_ProgressBar->setMaximum(p.maximum);
        // A negative value shows as an empty bar, while percentText() below gets it unchanged.
        m_ProgressBar->setValue(qMax(0, p.value));
        m_LabelPercent->setText(xFirmwareTransfer::percentText(p.value, p.maximum));
    };
    h.waitingPopup = [this](bool shown) { m_WaitingPopup->setVisible(shown); };
    h.finished = [this](const xFirmwareTransfer::Result& r) { transferFinished(r); };
    return h;
}

// --- construction -----------------------------------------------------------------

void qwFirmwareUpgrade::init()
{
    m_FileArea = new QWidget(this);
    m_StartArea = new QWidget(this);
    // Hidden until the user gets to them, they keep their room: the page,
    // and the window of the firmware upgrade tool, keep their size when they
    // appear.
    for (QWidget* area : {m_FileArea, m_StartArea}) {
        QSizePolicy policy = area->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        area->setSizePolicy(policy);
    }
    m_LabelModelCaption = new xqLabel(this);
    m_LabelModel = new xqLabel(xqLanguist::tr("N/A"), this);
    m_LabelCurrentCaption = new xqLabel(this);
    m_LabelCurrent = new xqLabel(this);
    m_LabelNewCaption = new xqLabel(this);
    m_LabelNew = new xqLabel(this);
    m_LabelFileCaption = new xqLabel(this);
    m_PathEdit = new xqLineEdit(this);
    // Typing is blocked; a path comes in as a whole, and the textChanged handler then starts its
    // check.
    m_PathEdit->setReadOnly(true);
    m_PathEdit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_BtnBrowse = new xqPushButton(this);
    m_BtnBrowse->setIcon(QIcon(QStringLiteral(":/browse.png")));
    m_BtnBrowse->setText(QStringLiteral("..."));
    m_ProgressBar = new QProgressBar(this);
    m_ProgressBar->setTextVisible(false);
    m_LabelPercent = new xqLabel(QStringLiteral("0.0%"), this);
    m_BtnStart = new xqPushButton(this);
    m_BtnStart->setIcon(QIcon(QStringLiteral(":/play.png")));
    m_BtnStart->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Start is enabled in two places: by readyUpgrade() after a good check, and by onStop() when
    // the link still stands after a run.
    m_BtnStart->setEnabled(false);
    m_Guidance = new QTextBrowser(this);
    m_Guidance->setProperty("xWidgetType", 1);
    m_Guidance->setStyleSheet(QStringLiteral("QTextBrowser{border:none;background:transparent;}"));
    m_Log = new QPlainTextEdit(this);
    m_Log->setReadOnly(true);
    // With the vertical policy Ignored the log's size hint does not count, so its height is what
    // the splitter gives it.
    m_Log->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    m_BtnClearLog = new xqPushButton(this);
    m_BtnClearLog->setText(QStringLiteral("Clear Log"));
    m_CheckSkip = new xqCheckBox(this);
    m_CheckSkip->setText(QStringLiteral("Skip check"));
    m_BtnTest = new xqPushButton(this);
    m_BtnTest->setText(QStringLiteral("Test"));
    // Without a parent it is a window of its own, so no parent deletes it and the destructor has
    // to.
    m_WaitingPopup = new xqPopupMessage(nullptr);
    m_WaitingPopup->setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
    m_WaitingPopup->setText(QStringLiteral("Wait device ready for firmware upgrade."));
    m_WaitingPopup->hide();
    m_StageTimer = new QTimer(this);
    // The transfer gets a tick every 10 ms during a run. An active timer is also the sign by which
    // handelDeviceInfoUpdate() knows that a run is on.
    m_StageTimer->setInterval(10);
}

void qwFirmwareUpgrade::setupDisp()
{
    auto* file = new QVBoxLayout(m_FileArea);
    // Caption and value meet in the middle of the row: the caption is aligned right, the value
    // left.
    const auto row = [file](QLabel* caption, QLabel* value) {
        auto* r = new QHBoxLayout;
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        r->addWidget(caption);
        r->addWidget(value);
        file->addLayout(r);
    };
    row(m_LabelModelCaption, m_LabelModel);
    row(m_LabelCurrentCaption, m_LabelCurrent);
    row(m_LabelNewCaption, m_LabelNew);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(m_LabelFileCaption);
    pathRow->addWidget(m_PathEdit, 1);
    pathRow->addWidget(m_BtnBrowse);
    file->addLayout(pathRow);
    file->addStretch();

    auto* start = new QVBoxLayout(m_StartArea);
    auto* barRow = new QHBoxLayout;
    barRow->addWidget(m_ProgressBar, 1);
    barRow->addWidget(m_LabelPercent);
    start->addLayout(barRow);
    start->addWidget(m_BtnStart, 0, Qt::AlignHCenter);
    start->addStretch();

    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->addWidget(m_FileArea);
    leftLayout->addWidget(m_StartArea);
    leftLayout->addWidget(m_Guidance);
    leftLayout->addStretch();

    auto* logGroup = new QGroupBox(this);
    auto* logLayout = new QVBoxLayout(logGroup);
    auto* engRow = new QHBoxLayout;
    engRow->addWidget(m_CheckSkip);
    engRow->addWidget(m_BtnTest);
    engRow->addStretch();
    logLayout->addLayout(engRow);
    logLayout->addWidget(m_Log);
    logLayout->addWidget(m_BtnClearLog);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setHandleWidth(1);
    splitter->addWidget(left);
    splitter->addWidget(logGroup);
    splitter->setCollapsible(0, false);
    splitter->setCollapsible(1, true);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    const bool engineering = xZarnAppConfig::isZarnDataLogger();
    // The sizes are relative: 1 and 1 share the height equally, 1 and 0 fold the log away. The
    // user can drag it open again, while the upper part is not collapsible.
    splitter->setSizes({1, engineering ? 1 : 0});

    auto* page = new QVBoxLayout(this);
    page->setSpacing(0);
    if (engineering) {
        page->setContentsMargins(0, 0, 0, 0);
        auto* scroll = new QScrollArea(this);
        scroll->setWidgetResizable(true);
        auto* holder = new QWidget(scroll);
        auto* holderLayout = new QVBoxLayout(holder);
        holderLayout->setContentsMargins(0, 0, 0, 0);
        holderLayout->setSpacing(0);
        holderLayout->addWidget(splitter);
        scroll->setWidget(holder);
        page->addWidget(scroll);
    } else {
        page->addWidget(splitter);
    }
    setProgressBarValue(-1);
}

// Runs at construction and again on each Update_Language. Guidance and log lines already written
// stay in the language they were written in.
void qwFirmwareUpgrade::updateText()
{
    m_BtnBrowse->setToolTip(xqLanguist::tr("Browse"));
    m_PathEdit->setToolTip(xqLanguist::tr("Firmware upgrade file path"));
    m_BtnStart->setText(xqLanguist::tr("Start"));
    m_BtnStart->setToolTip(xqLanguist::tr("Start firmware upgrade"));
    m_LabelModelCaption->setText(xqLanguist::tr("Device model:"));
    m_LabelCurrentCaption->setText(xqLanguist::tr("Current firmware version:"));
    m_LabelNewCaption->setText(xqLanguist::tr("New firmware version:"));
    m_LabelFileCaption->setText(xqLanguist::tr("Firmware file:"));
}

void qwFirmwareUpgrade::setupConnection()
{
    serve(this, msgTable());
    connect(m_BtnBrowse, &QPushButton::clicked, this, &qwFirmwareUpgrade::onBrowse);
    connect(m_BtnStart, &QPushButton::clicked, this, &qwFirmwareUpgrade::onStart);
    connect(m_StageTimer, &QTimer::timeout, this, &qwFirmwareUpgrade::onUpgradeTimeout);
    // A new path is checked as soon as it is shown. Emptying the field, as reset() and a cancelled
    // chooser do, checks nothing and leaves the image in m_Dfu.
    connect(m_PathEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!text.isEmpty())
            checkInputPath();
    });
    connect(m_BtnClearLog, &QPushButton::clicked, m_Log, &QPlainTextEdit::clear);
    connect(m_BtnTest, &QPushButton::clicked, this, [this] { m_WaitingPopup->setVisible(m_WaitingPopup->isHidden()); });
}

void qwFirmwareUpgrade::setUpgrdeDoc()
{
    appedLog(tr("Connect the device with the computer and power on the device."));
    appedLog(tr("Select the related serial port and press \"Connect\" button."));
    appedLog(tr("if the serial port is not show in the list, click \"Refresh\" button."));
}

// --- getters ------------------------------------------------------------------------

QString qwFirmwareUpgrade::logText() const { return m_Log->toPlainText(); }
QString qwFirmwareUpgrade::guidanceText() const { return m_Guidance->toPlainText(); }
QString qwFirmwareUpgrade::deviceModelText() const { return m_LabelModel->text(); }
QString qwFirmwareUpgrade::currentVersionText() const { return m_LabelCurrent->text(); }
QString qwFirmwareUpgrade::newVersionText() const { return m_LabelNew->text(); }
QString qwFirmwareUpgrade::percentText() const { return m_LabelPercent->text(); }
bool qwFirmwareUpgrade::isWaitingPopupShown() const { return m_WaitingPopup->isVisible(); }

// --- state ------------------------------------------------------------------------------

void qwFirmwareUpgrade::reset()
{
    m_LabelModel->setText(QStringLiteral("--"));
    m_LabelCurrent->setText(QStringLiteral("--"));
    m_LabelNew->setText(QStringLiteral("--"));
    // m_Dfu keeps its image. A read still going on in the worker thread will find its path gone
    // from the field, and imageReadAside() then drops the result.
    m_PathEdit->clear();
    m_BtnStart->setEnabled(false);
    setProgressBarValue(-1);
    m_StageTimer->stop();
    // Back at step 0, the next device information opens the choice of a file again. A lost link
    // and the last failure are still told, as neither text is cleared here.
    updateComment(0);
    xZarnAppConfig::setAppStatus(xZarnAppConfig::AppStatus_Idle);
}

// Ends a run but keeps the path and the loaded image, so that the user can start again without
// choosing; reset() empties the path and the labels as well. A lost connection reported by
// handelConnectionStatus() comes here too.
void qwFirmwareUpgrade::onStop()
{
    m_BtnBrowse->setEnabled(true);
    m_PathEdit->setAcceptDrops(true);
    m_StageTimer->stop();
    m_BtnStart->setText(xqLanguist::tr("Start"));
    // Without a link Start would only refuse: it waits for the next one,
    // where the device names itself and the image is checked again.
    const bool linked = xZarnAppConfig::isSessionConnected();
    m_BtnStart->setEnabled(linked);
    // Does nothing after a DFU run, which did not ask for raw data.
    setRawReceive(false);
    xZarnAppConfig::setAppStatus(xZarnAppConfig::AppStatus_Idle);
    if (!linked) {
        updateComment(0); // why Start is off, with the run's failure under it
        return;
    }
    // A path that came to the field during the run is checked now.
    if (showsUncheckedPath())
        checkInputPath();
}

// simplified() turns line breaks and runs of blanks into single spaces, so each call makes one log
// line. Masking comes first and sees the text as it was passed in.
void qwFirmwareUpgrade::appedLog(const QString& text)
{
    // The jump sentence carries the MidGuard: it shows masked.
    m_Log->appendPlainText(xqSecretLine::masked(text).simplified());
}

void qwFirmwareUpgrade::popUpMessageBox(const QString& text)
{
    xqMessageBox::popUpMsgBox(text, QStringLiteral(" "), QMessageBox::NoIcon);
}

// A negative value stands for no run: the bar shows 0, and the message carries -1 in its first and
// last entry. A value of 30 with a maximum of 100 is sent as {0, 100, 30}.
void qwFirmwareUpgrade::setProgressBarValue(int value)
{
    m_ProgressBar->setValue(qMax(0, value));
    // Paints the bar at once, without waiting for the event loop.
    m_ProgressBar->repaint();
    // The value is read back from the bar, which ignores one outside its range, so the text agrees
    // with what the bar shows.
    m_LabelPercent->setText(xFirmwareTransfer::percentText(m_ProgressBar->value(), m_ProgressBar->maximum()));
    emitMsgToParent(xMsg::Update_ProgressBar,
                    QVariant::fromValue(QList<int>{value < 0 ? -1 : 0, m_ProgressBar->maximum(), value}));
}

// Sets m_Step, which other handlers read as the page's state, and writes the guidance for it.
// Where isFirmwarUpgrade() holds, areas not yet needed are hidden; elsewhere they stay visible but
// disabled. Step 3 leaves both areas as they are, and a step outside 0 to 3 shows nothing but a
// kept failure.
void qwFirmwareUpgrade::updateComment(int step)
{
    m_Step = step;
    m_Guidance->clear();
    const bool tool = xZarnAppConfig::isFirmwarUpgrade();
    switch (step) {
    case 0:
        if (tool) {
            m_FileArea->hide();
            m_StartArea->hide();
        } else {
            m_FileArea->setEnabled(false);
            m_StartArea->setEnabled(false);
        }
        // m_LostLink is set by a loss announced through linkLost() and cleared by the next
        // connection.
        if (!m_LostLink.isEmpty())
            m_Guidance->append(tr("The connection to %1 was lost.").arg(m_LostLink));
        // The short hint is enough when the link selected now is of the same kind as the lost one.
        // After a change between serial and network the user needs the full instruction for the
        // new kind.
        if (!m_LostLink.isEmpty() && m_LostSerial == m_SerialLink)
            m_Guidance->append(tr("Press [Connect] button to connect again."));
        else if (m_SerialLink)
            m_Guidance->append(tr("Select serial port, then press [Connect] button to connect your device."));
        else
            m_Guidance->append(
                tr("Enter the device's IP address and port, then press [Connect] button to connect your device."));
        break;
    case 1:
        if (tool) {
            m_FileArea->show();
            m_StartArea->hide();
        } else {
            m_FileArea->setEnabled(true);
            m_StartArea->setEnabled(false);
        }
        m_Guidance->append(tr("Choose the firmware upgrade file (*.pdfu)."));
        break;
    case 2:
        if (tool) {
            m_FileArea->show();
            m_StartArea->show();
        } else {
            m_FileArea->setEnabled(true);
            m_StartArea->setEnabled(true);
        }
        m_Guidance->append(tr("Press [Start] button to perform the firmware upgrade process."));
        break;
    case 3:
        m_Guidance->append(tr("Please wait... This may take about 3 minutes."));
        m_Guidance->append(tr("Do not un-plug your device while updating."));
        break;
    default: break;
    }
    if (!m_Failure.isEmpty())
        m_Guidance->append(m_Failure);
}

// While connected, or past step 0, the guidance stays as it is and only the stored values change.
// The link in use keeps its name in m_OpenLink.
void qwFirmwareUpgrade::setLink(const QString& name, bool serial)
{
    m_LinkName = name;
    m_SerialLink = serial;
    if (m_Step == 0 && !xZarnAppConfig::isSessionConnected())
        updateComment(0);
}

// Sets a flag and nothing else; the Session_Disconnected handler turns it into m_LostLink and
// m_LostSerial. A disconnection without this call leaves those two alone.
void qwFirmwareUpgrade::linkLost()
{
    // Told as the end passes the hub, when the link's own connection may
    // still wait for this page: taken with the end, in the bus's order, so
    // that connection does not clear it.
    m_LossComing = true;
}

// --- bus --------------------------------------------------------------------------------

const xqMsgTable<qwFirmwareUpgrade>& qwFirmwareUpgrade::msgTable()
{
    using P = qwFirmwareUpgrade;
    // Built once and shared by all pages: the lambdas capture nothing and get the page they act on
    // as an argument.
    static const xqMsgTable<P> table{
        {xMsg::Session_Connected,
         [](P& page, const QVariant&) {
             page.m_FileArea->show();
             page.emitMsgToParent(xMsg::Session_SetAutoReconnectEnabled, false);
             // Kept for the message about a loss, since setLink() may have put another name into
             // m_LinkName by then.
             page.m_OpenLink = page.m_LinkName;
             page.m_LostLink.clear();
             // Connected over whatever link: no port is left to choose, the
             // device is still to say who it is.
             if (page.m_Step == 0) {
                 // updateComment(0) would ask the user to connect again, so the text is written
                 // here. m_Step stays 0, which lets the device information move the page on to
                 // step 1.
                 page.m_Guidance->clear();
                 page.m_Guidance->append(tr("Connected: waiting for the device to identify itself."));
                 // A unit left in its loader by a cut run never identifies
                 // itself: why it may be there stays in sight.
                 if (!page.m_Failure.isEmpty())
                     page.m_Guidance->append(page.m_Failure);
             }
         }},
        {xMsg::Session_Diconnect,
         [](P& page, const QVariant&) {
             // During a run the transfer decides what a missing link means, so the page is left as
             // it is until the run ends.
             if (!page.m_Transfer.isRunning())
                 page.reset();
         }},
        {xMsg::Session_Diconnect_Manually,
         [](P& page, const QVariant&) {
             page.m_Transfer.manualDisconnect(); // a run ends failed; finished() stops the page
             page.reset();
         }},
        // What the link made of the page's own sentences (the jump among them).
        {xMsg::Session_DataTransmit_Outcome,
         [](P& page, const QVariant& var) {
             const xTxOutcome outcome = var.value<xTxOutcome>();
             // Outcomes of other senders are passed over, as their ids mean nothing to this
             // transfer.
             if (outcome.item.sender == page.txSender())
                 page.m_Transfer.lineOutcome(outcome.item.id, outcome.isWritten(), outcome.reason);
         }},
        {xMsg::Session_Disconnected,
         [](P& page, const QVariant&) {
             page.appedLog(QStringLiteral("connection disconnected"));
             if (page.m_LossComing) {
                 // The flag counts for one disconnection, so a later one without a new linkLost()
                 // is not taken for a loss.
                 page.m_LossComing = false;
                 // m_OpenLink is empty when no connection was announced yet or its link had no
                 // name; the selected link's name stands in then.
                 page.m_LostLink = page.m_OpenLink.isEmpty() ? page.m_LinkName : page.m_OpenLink;
                 page.m_LostSerial = page.m_SerialLink;
             }
             // The loss has to be recorded before this point, because reset() writes the guidance
             // from it.
             if (!page.m_Transfer.isRunning())
                 page.reset();
             else if (page.m_Step == 0) // a run keeps its own guidance: the transfer says how it ended
                 page.updateComment(0);
         }},
        {xMsg::Update_Nmea0183_Formatter,
         [](P& page, const QVariant& var) {
             // The VER reply as soon as it is parsed: the device information
             // announcement comes a second later and reads the store as it is
             // then, so it cannot tell when the device spoke.
             if (var.toString() == QLatin1String("VER"))
                 page.m_Transfer.handleDeviceVersion(
                     QString::fromStdString(xData_NmeaCommon::FtmVER().m_SoftwareRevision));
         }},
        {xMsg::Update_DeviceInfo, [](P& page, const QVariant&) { page.handelDeviceInfoUpdate(); }},
        {xMsg::Update_xPZRN,
         [](P& page, const QVariant& var) {
             const xPZRNPar par = recordOf(var, &qZarnData::m_PZRNPar);
             if (par.formatter() == "DFU")
                 page.m_Transfer.procPZRN_DFU(par);
         }},
        {xMsg::Update_xDebugPar,
         [](P& page, const QVariant& var) {
             const xDebugPar pair = recordOf(var, &qZarnData::m_DebugPar);
             if (pair.m_Id == 104)
                 page.m_Transfer.FirmwareUpgrade_AckValueHandle(pair.m_Value);
         }},
        {xMsg::Update_Language, [](P& page, const QVariant&) { page.updateText(); }},
    };
    return table;
}

void qwFirmwareUpgrade::handle_OtherMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}

// Sets the label without a log line. When the device information later brings the same revision,
// it finds it already shown and does not log it either.
void qwFirmwareUpgrade::handelSWVersion(QString strVersion)
{
    m_LabelCurrent->setText(strVersion);
}

// The new state is not looked at: a change in either direction puts the page back to its start.
void qwFirmwareUpgrade::handelConntionChange(bool)
{
    reset();
}

void qwFirmwareUpgrade::handelConnectionStatus(bool connected)
{
    if (!connected)
        onStop();
}

// Takes the page from waiting for the device to choosing a file, and checks a path that is already
// shown against the device now connected.
void qwFirmwareUpgrade::handelDeviceInfoUpdate()
{
    // During a run the labels must stay as they are and no check may begin.
    if (m_StageTimer->isActive())
        return;
    // The announcement follows the unit's VER by a moment and can come after
    // its link ended: with no link there is no file to choose, the loss stays.
    if (!xZarnAppConfig::isSessionConnected())
        return;
    const xData_NmeaFtm_VER ver = xData_NmeaCommon::FtmVER();
    const QString model = orDashes(ver.m_ModelCode);
    // Comparing with the label keeps repeated announcements of the same device out of the log.
    if (model != m_LabelModel->text()) {
        m_LabelModel->setText(model);
        appedLog(QStringLiteral("Device model: %1").arg(model));
        appedLog(QString());
    }
    const QString revision = orDashes(ver.m_SoftwareRevision);
    if (revision != m_LabelCurrent->text()) {
        m_LabelCurrent->setText(revision);
        appedLog(QStringLiteral("Device firmware version: %1").arg(revision));
        appedLog(QString());
    }
    // An empty pattern means that the product takes no image known here; the step and the Browse
    // button then stay as they are.
    const QString pattern = imagePattern();
    if (pattern.isEmpty())
        return;
    m_PathEdit->setPlaceholderText(pattern);
    if (!m_PathEdit->text().isEmpty()) {
        m_StartArea->show();
        checkInputPath();
    }
    // With Browse enabled this runs only at step 0. A check made just above that has already
    // reached step 1 or 2 therefore keeps its guidance, including the reason for a refusal.
    if (!m_BtnBrowse->isEnabled() || m_Step == 0) {
        m_BtnBrowse->setEnabled(true);
        updateComment(1);
        appedLog(tr("Click \"Browse\" to select the firmware upgrade %1 file.").arg(pattern));
        appedLog(tr("drag-and-drop is also accept."));
        appedLog(QString());
    }
}

QString qwFirmwareUpgrade::imagePattern() const
{
    switch (xZarnProductTable::firmwareOf(productType())) {
    case xZarnProductTable::Firmware_CodeBlocks: return QStringLiteral("*.sbin");
    case xZarnProductTable::Firmware_Dfu: return QStringLiteral("*.pdfu");
    default: return QString();
    }
}

// --- choosing and checking an image ---------------------------------------------------------

void qwFirmwareUpgrade::onBrowse()
{
    // The folder is relative to the current directory, not to the application: with /a/b as
    // current directory cleanPath() makes it /a/FirmwareUpgrade_BinFile.
    QString folder = QDir::current().absoluteFilePath(QStringLiteral("../FirmwareUpgrade_BinFile"));
    const xZarnProductTable::Row* product = xZarnProductTable::find(productType());
    if (product && !product->firmwareFolder.empty())
        folder += QLatin1Char('/') + QLatin1String(product->firmwareFolder.data(), int(product->firmwareFolder.size()));
    folder = QDir::toNativeSeparators(QDir::cleanPath(folder));
    // A product that is not in the table gives a null pointer and gets the filter for binary
    // files.
    const QString filter = product && product->firmware == xZarnProductTable::Firmware_Dfu
                               ? QStringLiteral("DFU Files(*.pdfu)")
                               : QStringLiteral("Binary Files(*.bin *.sbin)");
    if (!defaultDirectory().isEmpty())
        folder = defaultDirectory();
    const QString caption = tr("Open Firmware File");
    const QString chosen = xqFileDialog::getOpenFileName(this, caption, folder, filter);
    // The whole path, file name included, is the start of the next dialog. After a cancel it is
    // empty, and the product's folder is used again.
    defaultDirectory() = chosen;
    takePath(chosen);
}

// A path from the chooser or a drop is checked once: by the field's change
// handler when it differs from the path shown, here when it is the same (the
// file may have changed since).
void qwFirmwareUpgrade::takePath(const QString& path)
{
    // The field holds native separators, so the new path is converted before the comparison;
    // otherwise an unchanged path would look different on Windows.
    const QString shown = QDir::toNativeSeparators(path);
    if (m_PathEdit->text() == shown)
        checkInputPath();
    else
        m_PathEdit->setText(shown);
}

// onStart() disables Browse, so testing that button also keeps files from being dropped on the
// page during a run.
void qwFirmwareUpgrade::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls() && m_BtnBrowse->isEnabled())
        event->acceptProposedAction();
    else
        event->ignore();
}

// Each existing local path is taken in turn, so of several dropped files the last one stays in the
// field. Folders pass as well, since checkInputFolder() accepts them.
void qwFirmwareUpgrade::dropEvent(QDropEvent* event)
{
    for (const QUrl& url : event->mimeData()->urls()) {
        const QString path = url.toLocalFile();
        if (path.isEmpty() || !QFileInfo::exists(path))
            continue; // not a local file, or gone
        takePath(path);
    }
}

// m_CheckedPath is the path of the last check that was begun, whether or not the image was found
// good.
bool qwFirmwareUpgrade::showsUncheckedPath() const
{
    return !m_PathEdit->text().isEmpty() && m_PathEdit->text() != m_CheckedPath;
}

// Picks the check that suits the connected product; for a product of neither kind nothing is
// checked, though the path counts as checked. During a run it returns at once, so that m_Dfu is
// not replaced, and onStop() makes up for it.
void qwFirmwareUpgrade::checkInputPath()
{
    if (m_PathEdit->text().isEmpty() || m_Transfer.isRunning())
        return;
    // Stored before the check begins, because readImageAside() takes its copy of the path from
    // here.
    m_CheckedPath = m_PathEdit->text();
    const xZarnProductTable::FirmwareKind kind = xZarnProductTable::firmwareOf(productType());
    if (kind == xZarnProductTable::Firmware_CodeBlocks)
        checkInputFolder();
    else if (kind == xZarnProductTable::Firmware_Dfu)
        checkInputFile();
}

// The common end of a check that found no usable image. The reason has to be added after
// updateComment(), which clears the guidance.
void qwFirmwareUpgrade::fileRefused(const QString& logLine, const QString& reason)
{
    appedLog(logLine);
    m_BtnStart->setEnabled(false);
    updateComment(1);
    // The log pane is folded away outside engineering mode: the reason goes
    // under the guidance, where the user looks after choosing a file.
    m_Guidance->append(reason);
}

// The two named codes get a text of their own. The last text serves all others, also an ok result,
// since imageRead() can refuse a file that was read without error but holds no image.
QString qwFirmwareUpgrade::refusalText(const xDFUResult& result)
{
    switch (result.code) {
    case xDFUResult::OpenFail: return xqLanguist::tr("The file cannot be opened.");
    case xDFUResult::NotConfigured:
        return xqLanguist::tr("Firmware images cannot be read: [Firmware] is not configured in config.ini.");
    default:
        break;
    }
    return xqLanguist::tr("The file is not a firmware image.");
}

// Goes from the cheap tests to the costly one: suffix, size, then content. Small files are read
// and judged before this returns; for others the verdict comes later through imageReadAside().
void qwFirmwareUpgrade::checkInputFile()
{
    m_BtnStart->setEnabled(false);
    // There is one thread member, and assigning to a std::thread that is still joinable would end
    // the program.
    if (isReadingImage())
        return; // the path shown is checked when the read going on is over
    const QString path = QDir::fromNativeSeparators(m_PathEdit->text());
    // The comparison respects case and looks at the part after the last dot: a.b.pdfu passes,
    // a.PDFU does not.
    if (QFileInfo(path).suffix() != QLatin1String("pdfu")) {
        popUpMessageBox(QStringLiteral("Invalid firmware file.\r\n") + QStringLiteral("Please check."));
        m_LabelNew->setText(QStringLiteral("N/A"));
        fileRefused(QStringLiteral("Invalid file"), xqLanguist::tr("The file is not a firmware image (*.pdfu)."));
        return;
    }
    // A missing file also reports size 0. isFile() keeps it from being called empty; it goes on to
    // the reader instead, whose result tells the cause.
    if (QFileInfo(path).isFile() && QFileInfo(path).size() == 0) {
        fileRefused(QStringLiteral("File invalid"), xqLanguist::tr("The file is empty."));
        return;
    }
    const QFileInfo info(path);
    // Reading a file above ReadHereBytes, or opening something that is no regular file, can take
    // long and would hold up the GUI, so both go to the thread.
    if (!info.isFile() || info.size() > ReadHereBytes) {
        readImageAside(path);
        return;
    }
    m_Dfu.setScrambler(xqConfigIni::firmwareScrambler());
    m_Dfu.m_InputFile = path.toStdString();
    imageRead(m_Dfu.checkInputFile());
}

// The thread works on an xDFU of its own, so m_Dfu stays unchanged until the result is accepted.
// The shared pointer keeps that object alive in the lambda and afterwards in the result. The
// configuration is read here, before the thread starts.
void qwFirmwareUpgrade::readImageAside(const QString& path)
{
    m_Guidance->append(tr("Reading the firmware image..."));
    auto dfu = std::make_shared<xDFU>();
    dfu->setScrambler(xqConfigIni::firmwareScrambler());
    dfu->m_InputFile = path.toStdString();
    // The text as the field shows it, which imageReadAside() compares with the field to tell
    // whether the result is still wanted.
    const QString shown = m_CheckedPath;
    // The gate is copied at this point, so a later change of m_ImageReadGate does not reach a
    // thread already started. When set, it runs before the file is read and can hold the thread
    // back.
    m_ImageReader = std::thread([this, dfu, shown, gate = m_ImageReadGate] {
        if (gate)
            gate();
        const xDFUResult result = dfu->checkInputFile();
        {
            std::lock_guard<std::mutex> lock(m_ImageReadLock);
            m_ImageReadDone = ImageReadAside{dfu, shown, result};
        }
        // Posted by name: the result crosses under the lock, where
        // ThreadSanitizer sees the order, not inside a functor that only Qt's
        // locks would order.
        QMetaObject::invokeMethod(this, "imageReadAside", Qt::QueuedConnection);
    });
}

// Takes over the worker's result on the GUI thread. The result is used only if the field still
// shows the path it was read from.
void qwFirmwareUpgrade::imageReadAside()
{
    std::optional<ImageReadAside> done;
    {
        std::lock_guard<std::mutex> lock(m_ImageReadLock);
        // The swap moves the result out and leaves the member empty, so the lock is held for a
        // moment only.
        done.swap(m_ImageReadDone);
    }
    if (!done)
        return;
    // The join has to come before the check below, which may start a new read and assign another
    // thread to m_ImageReader.
    m_ImageReader.join(); // over but for its return
    // Another path came meanwhile, or the page was reset: the image read is
    // not the one shown, which is checked now.
    if (m_PathEdit->text() != done->shown) {
        checkInputPath();
        return;
    }
    // m_Dfu changes only here, so a result that was dropped leaves the image loaded before in
    // place.
    m_Dfu = std::move(*done->dfu);
    imageRead(done->result);
}

// Judges the image in m_Dfu, whichever way it was read. It is refused for having no data, then for
// being incomplete, then for not matching the device; what passes goes to readyUpgrade().
void qwFirmwareUpgrade::imageRead(const xDFUResult& result)
{
    if (!result.ok())
        appedLog(QString::fromStdString(result.message));
    appedLog(QStringLiteral("Bin size %1").arg(m_Dfu.m_BinSize));
    appedLog(QStringLiteral("Block count %1").arg(m_Dfu.getTotalBlockCount()));
    // Text that holds no data block is no image at all, not an incomplete one.
    if (!m_Dfu.m_IsLoaded || m_Dfu.m_FileType != xDFU::TypeText || m_Dfu.getTotalBlockCount() <= 0) {
        fileRefused(QStringLiteral("File invalid"), refusalText(result));
        return;
    }
    // Called before the test for completeness, so that models, sizes and checksums are in the log
    // for an incomplete image too.
    const bool match = isDfuFileMatchDevice();
    // An incomplete image would leave the device without firmware: Skip check
    // does not pass it.
    if (!m_Dfu.isComplete()) {
        popUpMessageBox(QStringLiteral("The file content is incomplete.."));
        fileRefused(QStringLiteral("The file content is incomplete.."),
                    xqLanguist::tr("The firmware image is incomplete: a part of it is missing."));
        return;
    }
    // The reason has already been shown and logged by isDfuFileMatchDevice(), so just the guidance
    // goes back to choosing a file. Start is still off from checkInputFile().
    if (!match) {
        updateComment(1);
        return;
    }
    readyUpgrade(QString::fromStdString(m_Dfu.m_Version));
}

// The exception works one way: a T573 image is accepted for a T571 device, but a T571 image is not
// accepted for a T573.
bool qwFirmwareUpgrade::isDfuModelMatch() const
{
    const std::string device = xData_NmeaCommon::FtmVER().m_ModelCode;
    const std::string& image = m_Dfu.m_ModelCode;
    return image == device || (image == "T573" && (device == "T573" || device == "T571"));
}

// Logs the details and tests the model and the checksum. Both tests always run, so a file that
// fails both gets two messages. With Skip check set the answer is true even then, after the
// messages were shown.
bool qwFirmwareUpgrade::isDfuFileMatchDevice()
{
    // Fills up to eight hex digits with zeros, so the value 0x1a2b is written as 00001a2b.
    const auto hex8 = [](quint32 v) { return QStringLiteral("%1").arg(v, 8, 16, QLatin1Char('0')); };
    appedLog(QStringLiteral("Device model: %1").arg(QString::fromStdString(xData_NmeaCommon::FtmVER().m_ModelCode)));
    appedLog(QStringLiteral("DFU model: %1").arg(QString::fromStdString(m_Dfu.m_ModelCode)));
    appedLog(QStringLiteral("DFU binary data size: %1").arg(m_Dfu.m_BinSize));
    appedLog(QStringLiteral("DFU block count: %1").arg(m_Dfu.getTotalBlockCount()));
    appedLog(QStringLiteral("DFU checksum: 0x%1").arg(hex8(m_Dfu.getChecksum())));
    appedLog(QStringLiteral("DFU bin data checksum: 0x%1").arg(hex8(m_Dfu.calChecksum())));
    bool ok = true;
    if (!isDfuModelMatch()) {
        const QString text = QStringLiteral("The selected file does not match the device model.");
        popUpMessageBox(text);
        appedLog(text);
        ok = false;
    }
    if (m_Dfu.getChecksum() != m_Dfu.calChecksum()) {
        const QString text = QStringLiteral("The file content is incomplete..");
        popUpMessageBox(text);
        appedLog(text);
        ok = false;
    }
    return ok || m_CheckSkip->isChecked();
}

// For code block products the path stands for a folder: a chosen file is replaced by the folder it
// lies in. The csv lists found there name the images, and parserCsv() loads them.
void qwFirmwareUpgrade::checkInputFolder()
{
    m_BtnStart->setEnabled(false);
    QString path = QDir::fromNativeSeparators(m_PathEdit->text());
    const QFileInfo info(path);
    if (!info.isDir() && info.isFile())
        path = info.absolutePath();
    if (path.isEmpty()) {
        appedLog(QStringLiteral("invalid path"));
        return;
    }
    appedLog(QDir::toNativeSeparators(path));
    QDir folder(path);
    // Sorted, so the chosen image does not depend on the file system's order.
    const QStringList lists = folder.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
    // Name filters ignore case unless QDir::CaseSensitive is given, so this test is what limits
    // the lists to a lower-case suffix.
    for (const QString& name : lists)
        if (QFileInfo(name).suffix() == QLatin1String("csv"))
            parserCsv(path + QLatin1Char('/') + name);
    // parserCsv() returns nothing, so the Start button serves as its answer: it is on when the
    // last image tried was usable.
    if (!m_BtnStart->isEnabled()) {
        // No image will run: no version may stand as the one that would.
        m_LabelNew->setText(QStringLiteral("N/A"));
        updateComment(1);
    }
}

// Lines that do not parse and images that do not exist are skipped. Each image found is loaded
// into the same m_Dfu, so a later entry, also from a later list, replaces an earlier one, and
// m_Dfu ends up with the last image tried.
void qwFirmwareUpgrade::parserCsv(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString folder = QFileInfo(path).absolutePath();
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        const std::optional<xDFUListEntry> entry = xDFU::parseListLine(line.toStdString());
        if (!entry)
            continue;
        appedLog(QString::fromStdString(entry->fileName));
        // Names in a list are relative to the list's own folder: app.sbin in a list under /fw
        // means /fw/app.sbin.
        const QString image = folder + QLatin1Char('/') + QString::fromStdString(entry->fileName);
        if (!QFileInfo(image).isFile())
            continue;
        m_Dfu.m_InputFile = image.toStdString();
        const xDFUResult result = m_Dfu.checkInputFile();
        // The version comes from the list. It is set after the file was read, so the list has the
        // last word over anything the reading stored.
        m_Dfu.m_Version = QString::fromStdString(entry->version).simplified().toStdString();
        const bool usable = result.ok() && m_Dfu.isComplete() &&
                            (m_Dfu.m_FileType == xDFU::TypeCodeBlock_v1 || m_Dfu.m_FileType == xDFU::TypeCodeBlock_v2) &&
                            m_Dfu.getTotalBlockCount() > 0;
        if (!usable) {
            // An image that was read without error can still be incomplete, of another type or
            // without blocks; the result has no failure message for that, hence the fixed text.
            appedLog(result.ok() ? QStringLiteral("File invalid") : QString::fromStdString(result.message));
            // An earlier entry may have enabled Start, but m_Dfu no longer holds that image, so
            // Start has to go off again.
            m_BtnStart->setEnabled(false);
            continue;
        }
        appedLog(QStringLiteral("Image chosen: %1").arg(QDir::toNativeSeparators(image)));
        readyUpgrade(QString::fromStdString(m_Dfu.m_Version));
    }
}

// The common end of a successful check. The caller must have left the checked image in m_Dfu,
// since onStart() builds the transfer's image from it. A version that is already shown is not
// logged again.
void qwFirmwareUpgrade::readyUpgrade(const QString& version)
{
    m_BtnStart->setEnabled(true);
    if (m_LabelNew->text() != version) {
        m_LabelNew->setText(version);
        appedLog(QStringLiteral("Upgrade to firmawre: %1").arg(version));
        appedLog(QString());
    }
    // Clears what the bar still shows of the run before.
    setProgressBarValue(-1);
    updateComment(2);
    appedLog(QStringLiteral("Click \"Start\" button to perform firmware upgrade"));
}

// --- the run ----------------------------------------------------------------------------

void qwFirmwareUpgrade::setRawReceive(bool on)
{
    // A repeated call sends nothing, so callers such as onStop() and the destructor need not know
    // whether raw data was asked for.
    if (m_RawAsked == on)
        return;
    m_RawAsked = on;
    emitMsgToParent(xMsg::Update_SessionRawData, QVariantList{QString::fromLatin1(kRawReceiver), on});
}

void qwFirmwareUpgrade::onStart()
{
    // The image loaded is the one of the path checked: a path shown since is
    // checked first, and Start follows what that check finds. (A cancelled
    // chooser empties the field and keeps the image chosen before.)
    if (showsUncheckedPath()) {
        checkInputPath();
        return;
    }
    // Read once, so that the image, the settings and the choice of raw data below all speak of the
    // same product.
    const int type = productType();
    const xFirmwareTransfer::Image image = xFirmwareTransfer::imageFrom(m_Dfu, type);
    xFirmwareTransfer::Settings settings;
    settings.productType = type;
    settings.guard = xqConfigIni::midGuard();
    settings.engineering = xZarnAppConfig::isZarnDataLogger();
    settings.debugMode = xZarnAppConfig::isDebugMode();
    // An empty text means that the run has begun. On a refusal the page stays as it was, with
    // Start still enabled for another try.
    const QString refusal = m_Transfer.start(image, settings);
    if (!refusal.isEmpty()) {
        appedLog(refusal);
        popUpMessageBox(refusal);
        return;
    }
    m_BtnStart->setEnabled(false);
    m_BtnBrowse->setEnabled(false);
    m_PathEdit->setAcceptDrops(false); // the run's image stays the one shown
    m_Failure.clear();
    m_WaitingPopup->hide(); // the run shows it while the link is missing; a "Test" press is over
    // Code block runs ask for raw data as long as they last; onStop() ends it.
    if (xZarnProductTable::firmwareOf(type) == xZarnProductTable::Firmware_CodeBlocks)
        setRawReceive(true);
    updateComment(3);
    // From here on the ticks carry the run, until onStop() or reset() stops the timer.
    m_StageTimer->start();
}

void qwFirmwareUpgrade::onUpgradeTimeout()
{
    m_Transfer.tick();
}

// Reached through the finished hook, for every outcome. The result's text is written before
// onStop(), which may replace the guidance when the link is gone or another path is waiting to be
// checked.
void qwFirmwareUpgrade::transferFinished(const xFirmwareTransfer::Result& result)
{
    m_Guidance->clear();
    m_Guidance->append(result.text);
    // Stored before onStop() runs, because the guidance written there for a missing link adds this
    // text below.
    if (result.outcome == xFirmwareTransfer::Result::Failed)
        m_Failure = result.text; // kept in sight by every later guidance until the next run
    onStop();
    // Without a link the guidance tells of the link first; a failure is
    // under it already, any other end goes there too.
    if (!xZarnAppConfig::isSessionConnected() && result.outcome != xFirmwareTransfer::Result::Failed)
        m_Guidance->append(result.text);
    // The product type comes from the transfer, as the device information may have changed since
    // the start. A completed DFU run empties the page; after a code block run the path and the
    // versions stay.
    if (result.outcome == xFirmwareTransfer::Result::Complete
        && xZarnProductTable::firmwareOf(m_Transfer.productType()) != xZarnProductTable::Firmware_CodeBlocks) {
        popUpMessageBox(QStringLiteral("Firmware upgrade finish."));
        reset();
    }
}
