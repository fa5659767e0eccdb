#include "pages/aton/qwAtoNBasic.h"

#include "pages/aton/qwAtoNStation.h"

#include "core/qImportReplay.h"
#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "core/xqLanguist.h"
#include "core/ui/xqIcon.h"
#include "core/ui/xqStyleSheet.h"
#include "device/xData_AtoN.h"
#include "device/xZarnDeviceInfo.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqListView.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqListWidget.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "widgets/views/xqScrollArea.h"
#include "widgets/views/xqSplitter.h"

#include <QDebug>
#include <QListWidgetItem>
#include <QHBoxLayout>
#include <QIcon>
#include <QScrollBar>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {


constexpr int kPageStyle = 12;
constexpr int kListStyle = 9;
constexpr int kMaxWidenSteps = 20;
// The station type an item's look was made for.
constexpr int kLookTypeRole = Qt::UserRole + 1;

QStringList lines(const std::vector<std::string>& sentences)
{
    QStringList out;
    for (const std::string& s : sentences)
        out << QString::fromStdString(s);
    return out;
}

xqPlainTextEdit* newBox(QWidget* parent)
{
    auto* box = new xqPlainTextEdit(parent);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setMinimumWidth(0);
    box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    return box;
}

} // namespace

const QSize qwAtoNBasic::m_iconSize(xAtoNConfigPage::IconSize, xAtoNConfigPage::IconSize);

qwAtoNBasic::qwAtoNBasic(QWidget* parent) : xqWidget(parent)
{
    setObjectName(QStringLiteral("qwAtoNBasic"));
    qDebug().noquote() << objectName();
    setTheProperty(kPageStyle);
    init();
    setupDisp();
    updateText();
    setupConnection();
    reset();
    updateStyleSheet();
    updateStationCount();
}

qwAtoNBasic::~qwAtoNBasic() = default;

int qwAtoNBasic::productType()
{
    return xZarnDeviceInfo::productType();
}

void qwAtoNBasic::init()
{
    m_StationList = new xqListWidget(this);
    m_StationList->setTheProperty(kListStyle);
    m_StationList->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    m_StationList->setIconSize(m_iconSize);
    // Every item is a station icon and nine digits: the list measures one item,
    // not a thousand, each time it lays them out during a burst.
    m_StationList->setUniformItemSizes(true);
    m_GroupAtoN = new xqGroupBox(this);
    m_GroupAtoN->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_GroupCreate = new xqGroupBox(this);
    m_GroupCreate->setTitle(xqLanguist::tr("Create Station"));
    m_NewMmsi = new xqLineEdit(this);
    m_NewMmsi->setAlignment(Qt::AlignRight);
    m_NewMmsi->setPlaceholderText(xqLanguist::tr("New AtoN MMSI"));
    m_Add = new xqPushButton(this);
    // Why Add refuses what the field holds, in sight beside it.
    m_AddReason = new xqLabel(this);
    m_AddReason->setObjectName(QStringLiteral("addReason"));
    m_AddReason->setWordWrap(true);
    m_AddReason->hide();
    m_Refresh = new xqPushButton(this);
    m_Refresh->setTheIcon(QIcon(QStringLiteral(":/refresh.png")), xqStyleSheet::iconSize());
    m_Editor = new qwAtoNStation(this);
    addChildWidget(m_Editor);
    m_CommandBox = newBox(this);
    m_ReplyBox = newBox(this);
    m_Program = new xqPushButton(this);
    // Why Program is refused, in sight under it.
    m_ProgramReason = new xqLabel(this);
    m_ProgramReason->setObjectName(QStringLiteral("programReason"));
    m_ProgramReason->setWordWrap(true);
    m_ProgramReason->hide();
    m_Program->setTheIcon(QIcon(QStringLiteral(":/edit_property.png")), xqStyleSheet::iconSize());
    m_Splitter = new xqSplitter(this);
    m_Burst = new xqBurstCoalescer(BurstQuietMs, BurstMaxDelayMs, [this] { refreshFromStore(); }, this);
    // The page's deferred work (list items, box rebuilds, box fills) goes one
    // piece a turn of the loop through this one timer: several timers due at
    // once would all run in the same turn, and their pieces would add up.
    m_WorkTimer = new QTimer(this);
    m_WorkTimer->setSingleShot(true);
    m_WorkTimer->setInterval(0);
    connect(m_WorkTimer, &QTimer::timeout, this, &qwAtoNBasic::workTurn);
}

void qwAtoNBasic::workTurn()
{
    if (!m_ToList.empty()) {
        listWaiting();
        // The burst's refresh ran before these items came: the width follows them.
        if (m_ToList.empty() && !m_Burst->isPending())
            fitStationList();
    } else if (!m_BoxesDue.isEmpty()) {
        // The command box first, as it is rebuilt first.
        const char box = m_BoxesDue.contains(QLatin1Char('C')) ? 'C' : 'R';
        m_BoxesDue.remove(QLatin1Char(box));
        buildSentences(box);
    } else if (m_CommandShown.build || m_ReplyShown.build) {
        const char status = m_CommandShown.build ? 'C' : 'R';
        xBoxShown& shown = shownOf(status);
        if (shown.build->step(StationsPerTurn)) {
            std::vector<std::string> sentences = shown.build->take();
            shown.build.reset();
            showSentences(status, std::move(sentences));
        }
    } else if (m_CommandShown.filling || m_ReplyShown.filling) {
        fillBox(m_CommandShown.filling ? 'C' : 'R');
    }
    if (hasWork())
        m_WorkTimer->start();
}

bool qwAtoNBasic::hasWork() const
{
    return !m_ToList.empty() || !m_BoxesDue.isEmpty() || m_CommandShown.build || m_ReplyShown.build
           || m_CommandShown.filling || m_ReplyShown.filling;
}

void qwAtoNBasic::setupDisp()
{
    auto* listBox = new QVBoxLayout(m_GroupAtoN);
    listBox->setSpacing(0);
    listBox->setContentsMargins(0, 0, 0, 0);
    listBox->addWidget(m_StationList);
    auto* create = new QVBoxLayout(m_GroupCreate);
    create->addWidget(m_NewMmsi);
    create->addWidget(m_Add);
    create->addWidget(m_AddReason);
    auto* left = new QVBoxLayout;
    left->addWidget(m_GroupAtoN, 1);
    left->addWidget(m_GroupCreate);
    left->addWidget(m_Refresh);

    m_Splitter->setOrientation(Qt::Horizontal);
    m_Splitter->setTheVisible(false);
    auto* scroll = new xqScrollArea(m_Splitter);
    scroll->setWidget(m_Editor);
    auto* boxes = new xqWidget(m_Splitter);
    auto* boxLayout = new QVBoxLayout(boxes);
    boxLayout->setSpacing(1);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->addWidget(m_CommandBox);
    boxLayout->addWidget(m_ReplyBox);
    m_Splitter->addWidget(scroll);
    m_Splitter->addWidget(boxes);
    m_Splitter->setStretchFactor(0, 1);
    m_Splitter->setStretchFactor(1, 0);
    m_Splitter->setCollapsible(0, false);
    m_Splitter->setCollapsible(1, true);
    m_Splitter->setSizes({1, 0});
    auto* right = new QVBoxLayout;
    right->addWidget(m_Splitter, 1);
    right->addWidget(m_Program, 0, Qt::AlignHCenter);
    right->addWidget(m_ProgramReason);

    auto* page = new QHBoxLayout(this);
    page->addLayout(left, 0);
    page->addLayout(right, 1);
}

void qwAtoNBasic::setupConnection()
{
    serve(this, msgTable());
    connect(m_Add, &QPushButton::clicked, this, &qwAtoNBasic::addNewStationData);
    connect(m_Refresh, &QPushButton::clicked, this, &qwAtoNBasic::handle_btnRefresh);
    connect(m_Editor, &xqWidget::signal_DataChanged, this, &qwAtoNBasic::handle_DataChanged);
    connect(m_Program, &QPushButton::clicked, this, &qwAtoNBasic::handle_SendCommand);
    // An import's start and end change what Program may do.
    connect(&qImportReplay::runningNotice(), &qImportRunning::changed, this, &qwAtoNBasic::updateButtons);
    connect(m_StationList, &QListWidget::currentTextChanged, this,
            [this](const QString& text) { m_Editor->setMMSI(text.toUInt()); });
    connect(m_NewMmsi, &QLineEdit::textChanged, this, &qwAtoNBasic::handle_OnChangeNewMMSI);
    // Complete or not, the batch is over: the controls come back, and Program
    // lights again when not everything reached the device.
    connect(this, &xqWidget::signal_SendCommandsEnded, this, [this](bool complete) {
        m_Rules.batchFinished(complete);
        if (complete && m_Sent)
            m_Editor->wentOut(*m_Sent);
        m_Sent.reset();
        updateButtons();
    });
}

const xqMsgTable<qwAtoNBasic>& qwAtoNBasic::msgTable()
{
    using P = qwAtoNBasic;
    static const xqMsgTable<P> table{
        // Each row acts for an AtoN device as xAtoNConfigPage::acts says.
        {xMsg::Update_Language, [](P& page, const QVariant&) { page.updateText(); }},
        {xMsg::Update_StyleSheet, [](P& page, const QVariant&) { page.updateStyleSheet(); }},
        {xMsg::Session_LinkEnded,
         [](P& page, const QVariant& var) { page.linkEnded(xMsg::linkEndedLink(var.toInt())); }},
        {xMsg::Session_Disconnected,
         [](P& page, const QVariant&) {
             page.linkEnded(0); // before the reset: the batch's end marks nothing after it
             page.reset();
             page.m_Editor->reset();
         }},
        {xMsg::Session_Connected,
         [](P& page, const QVariant&) {
             if (xAtoNConfigPage::acts(xMsg::Session_Connected, page.productType()))
                 page.updateButtons();
         }},
        {xMsg::Update_Nmea0183_Formatter,
         [](P& page, const QVariant& var) {
             if (!xAtoNConfigPage::acts(xMsg::Update_Nmea0183_Formatter, page.productType()))
                 return;
             if (const std::optional<QString> formatter = xAtoNText::formatterOf(var))
                 page.handle_Nmea0183(*formatter);
         }},
        {xMsg::Update_CorVaneT573,
         [](P& page, const QVariant&) {
             if (xAtoNConfigPage::acts(xMsg::Update_CorVaneT573, page.productType()))
                 page.updateStationCount();
         }},
        {xMsg::Delete_Station,
         [](P& page, const QVariant& var) {
             if (!xAtoNConfigPage::acts(xMsg::Delete_Station, page.productType()))
                 return;
             bool isNumber = false;
             const uint mmsi = var.toUInt(&isNumber);
             if (isNumber)
                 page.deleteStation(mmsi);
         }},
    };
    return table;
}

void qwAtoNBasic::handle_MsgObj(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}

void qwAtoNBasic::handle_Nmea0183(const QString& formatter)
{
    switch (xAtoNConfigPage::replyKind(formatter)) {
    case xAtoNConfigPage::Reply_Stations:
        updateStationData();
        m_LooksPending = true;
        m_Burst->trigger();
        break;
    case xAtoNConfigPage::Reply_Settings: m_Burst->trigger(); break;
    case xAtoNConfigPage::Reply_None: break;
    }
}

bool qwAtoNBasic::isRefreshPending() const
{
    return m_Burst->isPending() || hasWork();
}

void qwAtoNBasic::rebuildDueBoxes()
{
    const QString due = std::exchange(m_BoxesDue, QString());
    for (const QChar box : due)
        genSentence(box.toLatin1());
    finishBoxes();
}

void qwAtoNBasic::refreshFromStore()
{
    if (!m_BoxesDue.contains(QLatin1Char('R')))
        m_BoxesDue += QLatin1Char('R');
    m_WorkTimer->start();
    m_InRefresh = true;
    m_Editor->updateDisp();
    m_InRefresh = false;
    // The read goes on: Program waits until the device reported what it sends.
    m_Rules.setUnread(xAtoNConfigPage::unread(m_Rules.accepted()));
    updateButtons();
    if (std::exchange(m_LooksPending, false)) {
        updateTabBar();
        fitStationList();
    }
}

void qwAtoNBasic::genSentence(char status)
{
    if (status != 'C' && status != 'R')
        return;
    shownOf(status).build.reset(); // what it would compose is older
    showSentences(status, xAtoNConfigPage::getSettingCmds(status, leftOut(status)));
}

xAtoNConfigPage::LeftOut qwAtoNBasic::leftOut(char status) const
{
    // What Program sends; the reply box shows the store whole.
    return status == 'C' ? m_Rules.leftOut() : xAtoNConfigPage::LeftOut();
}

void qwAtoNBasic::buildSentences(char status)
{
    xBoxShown& shown = shownOf(status);
    shown.build.emplace(status, leftOut(status));
    if (!shown.build->step(StationsPerTurn)) {
        m_WorkTimer->start();
        return;
    }
    std::vector<std::string> sentences = shown.build->take();
    shown.build.reset();
    showSentences(status, std::move(sentences));
}

void qwAtoNBasic::showSentences(char status, std::vector<std::string> sentences)
{
    xqPlainTextEdit* box = status == 'C' ? m_CommandBox : m_ReplyBox;
    xBoxShown& shown = shownOf(status);
    // The same sentences in an unedited box (or one still filling with them)
    // are left as they stand.
    const bool same = sentences == shown.sentences;
    if (!same || (!shown.filling && box->document()->revision() != shown.revision)) {
        shown.sentences = std::move(sentences);
        if (!shown.filling) // not a fill begun again: the caret the user left
            box->saveTextCursor();
        shown.filling = true;
        shown.fillAt = 0;
        shown.refusal.clear();
        // A thousand stations fill thousands of lines: they go in from the
        // next turn of the loop on, BoxLinesPerTurn lines a turn, without an
        // undo step per line.
        if (shown.sentences.size() > size_t(BoxLinesPerTurn))
            m_WorkTimer->start();
        else
            fillBox(status);
    }
    if (status == 'C')
        updateButtons();
}

void qwAtoNBasic::fillBox(char status)
{
    xqPlainTextEdit* box = status == 'C' ? m_CommandBox : m_ReplyBox;
    xBoxShown& shown = shownOf(status);
    if (!shown.filling)
        return;
    const size_t from = shown.fillAt;
    const size_t to = std::min(shown.sentences.size(), from + size_t(BoxLinesPerTurn));
    const bool whole = to == shown.sentences.size();
    QString piece = xAtoNConfigPage::boxLines(shown.sentences, from, to);
    if (whole)
        piece += QLatin1String("\r\n");
    // What the box shows goes out whole or not at all: the first line that
    // cannot go names the refusal.
    if (status == 'C' && shown.refusal.isEmpty())
        shown.refusal = xAtoNConfigPage::lineRefusal(shown.sentences, from, to);
    if (from == 0) {
        box->setPlainText(piece);
    } else {
        // Each piece ends with its line feed and goes on the last, empty,
        // paragraph: the same paragraphs as the whole text set at once.
        QTextDocument* doc = box->document();
        doc->setUndoRedoEnabled(false);
        QTextCursor at(doc);
        at.movePosition(QTextCursor::End);
        at.insertText(piece);
        doc->setUndoRedoEnabled(true);
    }
    if (!whole) {
        shown.fillAt = to;
        m_WorkTimer->start();
        return;
    }
    shown.filling = false;
    if (status == 'C') {
        m_Rules.setLineRefusal(std::exchange(shown.refusal, QString()));
        updateButtons();
    }
    box->restoreTextCursor();
    shown.revision = box->document()->revision();
    if (m_CommandShown.filling || m_ReplyShown.filling) // the other box fills on
        m_WorkTimer->start();
}

void qwAtoNBasic::finishBoxes()
{
    for (const char status : {'C', 'R'}) {
        xBoxShown& shown = shownOf(status);
        if (!shown.build)
            continue;
        shown.build->step(int(shown.build->stations()));
        std::vector<std::string> sentences = shown.build->take();
        shown.build.reset();
        showSentences(status, std::move(sentences));
    }
    for (const char status : {'C', 'R'})
        while (shownOf(status).filling)
            fillBox(status);
}

void qwAtoNBasic::updateStationData()
{
    for (const uint32_t mmsi : m_Rules.updateStationData())
        m_ToList.push_back(mmsi);
    listWaiting();
    updateStationCount();
}

void qwAtoNBasic::listWaiting()
{
    if (m_ToList.empty())
        return;
    // One log line per turn, not one write per station.
    const uint32_t first = m_ToList.front();
    int n = 0;
    for (; n < ListedPerTurn && !m_ToList.empty(); ++n) {
        addStationTab(m_ToList.front());
        m_ToList.pop_front();
    }
    // Measured as they come: the burst's refresh fits the list's width
    // without measuring a thousand items in one turn.
    m_StationList->widestEntry();
    qDebug().noquote() << QStringLiteral("Add stations %1 (%2)").arg(xAtoNConfigPage::itemText(first)).arg(n);
    if (!m_ToList.empty())
        m_WorkTimer->start();
}

void qwAtoNBasic::addStationTab(unsigned int mmsi)
{
    auto* item = new QListWidgetItem(stationIcon(xAtoNConfigPage::IconReal), xAtoNConfigPage::itemText(mmsi));
    setLook(item);
    m_StationList->addItem(item);
    // The list's width follows its items once per burst (fitStationList):
    // measuring every item for every reply would grow with the list.
    if (m_StationList->count() == 1) {
        fitStationList();
        m_StationList->setCurrentRow(0);
    }
}

void qwAtoNBasic::fitStationList()
{
    m_StationList->resizeToNormal();
    // Wider while the texts still need the horizontal bar; an item text is
    // nine digits, so a few steps always do.
    for (int step = 0; step < kMaxWidenSteps && m_StationList->horizontalScrollBar()->isVisible()
                       && m_StationList->minimumWidth() < m_StationList->maximumWidth();
         ++step) {
        m_StationList->setMinimumWidth(m_StationList->minimumWidth() + 10);
        m_StationList->resize(m_StationList->minimumWidth(), m_StationList->height());
        qDebug() << "Add width";
    }
}

QIcon qwAtoNBasic::stationIcon(int iconId)
{
    auto it = m_Icons.find(iconId);
    if (it == m_Icons.end())
        it = m_Icons.insert(iconId, QIcon(xqIcon::getIcon(iconId, 0, m_iconSize)));
    return *it;
}

void qwAtoNBasic::setLook(QListWidgetItem* item)
{
    const uint32_t mmsi = item->text().toUInt();
    const int type = xAtoNConfigPage::itemType(mmsi);
    // An item whose station type is the one its look was made for stands as
    // it is: after a burst every item is looked at, and few change.
    const QVariant shownType = item->data(kLookTypeRole);
    if (shownType.isValid() && shownType.toInt() == type)
        return;
    const std::optional<xAtoNConfigPage::Look> look = xAtoNConfigPage::lookOf(mmsi, type);
    if (!look)
        return;
    // Items whose look stands as it is are left alone: the view repaints only what changed.
    if (item->data(Qt::UserRole).toInt() != look->iconId) {
        item->setIcon(stationIcon(look->iconId));
        item->setData(Qt::UserRole, look->iconId);
    }
    if (item->toolTip() != look->toolTip)
        item->setToolTip(look->toolTip);
    item->setData(kLookTypeRole, type);
}

void qwAtoNBasic::updateTabBar()
{
    for (int i = 0; i < m_StationList->count(); ++i)
        setLook(m_StationList->item(i));
}

void qwAtoNBasic::updateStationCount()
{
    // Room for the largest count from the start: a burst of replies that adds
    // a digit to the count would otherwise lay the whole window out again.
    const int limit = xAtoNConfigPage::maxStationCount(productType());
    m_GroupAtoN->setTitleReserve(xAtoNConfigPage::widestGroupTitle(limit));
    m_GroupAtoN->setTitle(xAtoNConfigPage::groupTitle(xZarnAppConfig::isSessionConnected(),
                                                      xAtoNConfigPage::stationCount(), limit));
    updateButtons();
}

void qwAtoNBasic::updateButtons()
{
    const xAtoNConfigPage::Buttons b = m_Rules.buttons(productType());
    m_Add->setEnabled(b.add);
    m_Add->setToolTip(b.addToolTip);
    m_AddReason->setText(b.addReason);
    m_AddReason->setVisible(!b.addReason.isEmpty());
    m_NewMmsi->setTheError(!b.addReason.isEmpty());
    m_NewMmsi->setEnabled(b.newMmsiField);
    m_Refresh->setEnabled(b.refresh);
    // Mid-import it would send the stations before the file's lines set them.
    const QString importing = qImportReplay::programRefusal();
    const QString refusal = importing.isEmpty() ? b.programRefusal : importing;
    m_Program->setEnabled(b.program && importing.isEmpty());
    // A disabled Program says why, as the settings pages do.
    m_Program->setToolTip(refusal.isEmpty() ? xqLanguist::tr("Send current AtoN Station settings to device") : refusal);
    m_ProgramReason->setText(refusal);
    m_ProgramReason->setVisible(!refusal.isEmpty());
    m_Program->setHighlight(b.programHighlighted);
    m_Editor->setDeleteAllowed(b.deleteStation);
}

void qwAtoNBasic::handle_OnChangeNewMMSI()
{
    m_Rules.setNewMmsiText(m_NewMmsi->text());
    updateButtons();
}

void qwAtoNBasic::sendToAgent(const QStringList& sentences)
{
    sendAgentCommands(sentences);
}

void qwAtoNBasic::clickRefresh()
{
    m_Refresh->animateClick(xAtoNConfigPage::RefreshClickMs);
}

void qwAtoNBasic::addNewStationData()
{
    const xAtoNConfigPage::AddCommand c = xAtoNConfigPage::addCommand(m_NewMmsi->text());
    if (!c.refusal.isEmpty()) {
        updateButtons();
        emitMsgToParent(xMsg::MsgBox_AutoClose, c.refusal);
        return;
    }
    sendCommand(QString::fromStdString(c.aid), xSendData_ATCommand); // complete as composed
    m_Rules.added(m_NewMmsi->text().toUInt(), xZarnAppConfig::sessionLink());
    clickRefresh();
}

void qwAtoNBasic::deleteStation(unsigned int mmsi)
{
    const std::optional<xAtoNConfigPage::DeleteCommand> c = xAtoNConfigPage::deleteStation(mmsi);
    if (!c)
        return;
    // A Program batch still going out was composed with the station: its
    // rest would add the station back once the delete has gone.
    if (isSendingCommands())
        cancelCommands();
    sendCommand(QString::fromStdString(c->aid), xSendData_ATCommand); // complete as composed
    m_StationList->setCurrentRow(0);
    reset();
    if (c->wasReal)
        sendToAgent({QString::fromLatin1(xAtoNConfigPage::VerQuery)});
    else
        clickRefresh();
}

void qwAtoNBasic::handle_btnRefresh()
{
    // Mid-import the reset and the answers would replace the stations the
    // file's lines set, which the end counts as imported.
    if (const QString why = qImportReplay::readRefusal(); !why.isEmpty()) {
        emitMsgToParent(xMsg::MsgBox_AutoClose, why);
        return;
    }
    reset();
    const std::vector<std::string> queries = xAtoNConfigPage::refreshQueries(productType());
    if (!queries.empty())
        sendToAgent(lines(queries));
}

void qwAtoNBasic::handle_SendCommand()
{
    if (const QString why = qImportReplay::programRefusal(); !why.isEmpty()) {
        updateButtons();
        emitMsgToParent(xMsg::MsgBox_AutoClose, why);
        return;
    }
    // What goes out is what the box shows once every edit is in it.
    if (m_BoxesDue.contains(QLatin1Char('C'))) {
        m_BoxesDue.remove(QLatin1Char('C'));
        genSentence('C');
    }
    finishBoxes();
    // Nothing goes out unless all of it can, as the device reported it or the user set it.
    m_Rules.setUnread(xAtoNConfigPage::unread(m_Rules.accepted()));
    if (const QString why = m_Rules.programRefusal(); !why.isEmpty()) {
        updateButtons();
        emitMsgToParent(xMsg::MsgBox_AutoClose, why);
        return;
    }
    m_ProgramLink = xZarnAppConfig::sessionLink();
    const bool taken = sendCommands(m_CommandBox->document(), xAtoNConfigPage::ProgramFlags, m_ProgramIntervalMs);
    m_Rules.programStarted(taken);
    if (taken)
        m_Sent = m_Editor->sent();
    updateButtons();
}

void qwAtoNBasic::handle_DataChanged(bool)
{
    updateTabBar();
    const xAtoNStationEditor::EditedLines edited = m_Editor->rules().editedLines();
    m_Rules.userSet(m_Editor->mmsi(), (edited.acf ? xAtoNConfigPage::Line_ACF : 0u)
                                          | (edited.acg ? xAtoNConfigPage::Line_ACG : 0u)
                                          | (edited.cbr0 ? xAtoNConfigPage::Line_CBR : 0u));
    m_Rules.editorChanged(m_Editor->isChanged(), m_Editor->hasError(), m_Editor->errorText());
    updateButtons();
    if (!m_InRefresh) {
        genSentence('C');
        return;
    }
    if (!m_BoxesDue.contains(QLatin1Char('C')))
        m_BoxesDue += QLatin1Char('C');
    m_WorkTimer->start();
}

namespace {

// Whether a station sentence of the export stands for what the device
// reported in this link session (a sentence of no station setting does).
bool reportedInThisLink(const std::string& sentence)
{
    const std::string body = sentence.substr(0, sentence.find('*'));
    std::vector<std::string> f;
    for (size_t at = 0;;) {
        const size_t comma = body.find(',', at);
        f.push_back(body.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        if (comma == std::string::npos)
            break;
        at = comma + 1;
    }
    if (f.size() < 4 || f[0].size() != 6)
        return true;
    const std::string fmt = f[0].substr(3);
    const uint32_t mmsi = uint32_t(std::strtoul(f[1].c_str(), nullptr, 10));
    if (fmt == "ACF")
        return xData_AtoN::stationReported(mmsi, "ACF");
    if (fmt == "ACG" || fmt == "ACE")
        return xData_AtoN::stationReported(mmsi, "ACG");
    if (fmt == "CBR" || fmt == "AAR") {
        const int msgId = std::atoi(f[2].c_str());
        int index = std::atoi(f[3].c_str());
        if (fmt == "AAR" && msgId == 21)
            --index; // AAR counts message 21 schedules from 1
        return index >= 0 && xData_AtoN::scheduleReported(mmsi, uint8_t(msgId), uint8_t(index));
    }
    return true;
}

} // namespace

std::vector<std::string> qwAtoNBasic::stationSettingCmds(char status)
{
    std::vector<std::string> out = getSettingCmds(status);
    if (status != 'R')
        return out;
    // A line an answer lost leaves a default in the store: a file must not
    // carry it to another unit as what this one holds.
    out.erase(std::remove_if(out.begin(), out.end(), [](const std::string& s) { return !reportedInThisLink(s); }),
              out.end());
    return out;
}

void qwAtoNBasic::reset()
{
    // Replies stored before the reset show first, as they would have.
    m_Burst->flush();
    rebuildDueBoxes();
    xData_AtoN::reset();
    m_ToList.clear();
    m_StationList->clear(); // the editor follows the list to no station
    m_Rules.resetList();
    m_NewMmsi->clear();
    handle_OnChangeNewMMSI();
    m_Editor->reset();
    m_Sent.reset(); // what the batch sent is no longer shown
    m_Rules.setUnread(xAtoNConfigPage::unread(m_Rules.accepted()));
    updateStationCount();
}

void qwAtoNBasic::linkEnded(int link)
{
    // The batch was composed for the unit of its link: the rest of it would
    // reach whatever unit comes next. An older link's end, late on the road,
    // leaves a batch sent since alone.
    if (isSendingCommands() && (link == 0 || link >= m_ProgramLink))
        cancelCommands();
    m_Rules.linkEnded(link);
}

void qwAtoNBasic::updateText()
{
    m_Program->setText(xqLanguist::tr("Program"));
    m_Program->setToolTip(xqLanguist::tr("Send current AtoN Station settings to device"));
    m_Add->setText(xqLanguist::tr("Add AtoN"));
    m_Refresh->setText(xqLanguist::tr("Refresh"));
    m_Refresh->setToolTip(xqLanguist::tr("Retrieve setting from AIS AtoN device"));
    m_NewMmsi->setToolTip(xqLanguist::tr("The MMSI of the AtoN Station"));
    updateStationCount();
    // The items' tool tips in the new language.
    for (int i = 0; i < m_StationList->count(); ++i)
        m_StationList->item(i)->setData(kLookTypeRole, QVariant());
    updateTabBar();
}

void qwAtoNBasic::updateStyleSheet()
{
    m_StationList->setStyleSheet(xqListView::genStyleSheet());
    m_StationList->style()->unpolish(m_StationList);
    m_StationList->style()->polish(m_StationList);
    // Icons are painted again in the new theme.
    m_Icons.clear();
    for (int i = 0; i < m_StationList->count(); ++i) {
        m_StationList->item(i)->setData(Qt::UserRole, QVariant());
        m_StationList->item(i)->setData(kLookTypeRole, QVariant());
    }
    updateTabBar();
}
