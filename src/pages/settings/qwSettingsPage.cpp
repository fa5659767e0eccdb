#include "qwSettingsPage.h"

#include "core/qImportReplay.h"
#include "core/xMsg.h"
#include "core/xReplyOrder.h"
#include "core/xZarnAppConfig.h"
#include "core/xqMsgInbox.h"
#include "core/xqLinkHold.h"
#include "core/xqLanguist.h"
#include "core/xqSecretLine.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/base/xqWidgetGroup.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "widgets/views/xqSplitter.h"

#include <QBoxLayout>
#include <QMetaProperty>
#include <QMutexLocker>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>

qwSettingsPage::qwSettingsPage(const Pattern& pattern, QWidget* parent) : xqWidget(parent), m_Pattern(pattern)
{
    m_PollTimer.setInterval(xSettingsPoll::TickMs);
    connect(&m_PollTimer, &QTimer::timeout, this, &qwSettingsPage::pollTick);
}

qwSettingsPage::~qwSettingsPage() = default;

void qwSettingsPage::setupPattern(xqPlainTextEdit* pane, xqPushButton* program)
{
    m_Pane = pane;
    m_Program = program;
    serve(this, baseTable(), &qwSettingsPage::handleMsg);
    connect(this, &xqWidget::signal_SendCommandsEnded, this, &qwSettingsPage::programEnded, Qt::UniqueConnection);
    if (m_Program) {
        connect(m_Program, &QPushButton::clicked, this, [this] { sendConfigure(); }, Qt::UniqueConnection);
        addNoticeLine();
    }
    // A spin box's refusal comes and goes with no value changed: Program follows it.
    QList<const xqWidget*> pages{this};
    pages += subEditorPages();
    for (const xqWidget* page : pages)
        for (const QVariant& widget : page->widgetGroup()->widgets())
            if (auto* box = qobject_cast<xqSpinBox*>(widget.value<QObject*>()))
                connect(box, &xqSpinBox::refusalChanged, this, &qwSettingsPage::updateHighlight, Qt::UniqueConnection);
    // An import's start and end change what Program may do.
    connect(&qImportReplay::runningNotice(), &qImportRunning::changed, this, &qwSettingsPage::updateHighlight,
            Qt::UniqueConnection);
    // A pane sent as it stands: a line the user edits there can keep Program from sending.
    if (m_Pane && !m_Pattern.editBeforeProgram)
        connect(
            m_Pane, &QPlainTextEdit::textChanged, this,
            [this] {
                if (!m_FillingPane)
                    updateProgramRefusal();
            },
            Qt::UniqueConnection);
}

namespace {

// The box layout that holds `item` (a widget or a layout) directly, searched
// from `layout` down; null when none does.
template <class Item>
QBoxLayout* boxHolding(QLayout* layout, Item* item)
{
    if (!layout)
        return nullptr;
    if (layout->indexOf(item) >= 0)
        return qobject_cast<QBoxLayout*>(layout);
    for (int i = 0; i < layout->count(); ++i)
        if (QBoxLayout* box = boxHolding(layout->itemAt(i)->layout(), item))
            return box;
    return nullptr;
}

} // namespace

void qwSettingsPage::addNoticeLine()
{
    if (m_Notice)
        return;
    m_Notice = new xqLabel(this);
    m_Notice->setObjectName(QStringLiteral("programNotice"));
    m_Notice->setWordWrap(true);
    m_Notice->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_Notice->hide();
    // Just above the row of Program, where the eye goes before a click (in
    // the layout of the widget that holds Program: a scrolled area's too).
    QLayout* top = m_Program->parentWidget() ? m_Program->parentWidget()->layout() : nullptr;
    QBoxLayout* row = boxHolding(top, static_cast<QWidget*>(m_Program));
    QBoxLayout* rows = row ? boxHolding(top, static_cast<QLayout*>(row)) : nullptr;
    if (rows && rows->direction() == QBoxLayout::TopToBottom)
        rows->insertWidget(rows->indexOf(row), m_Notice);
    else if (row)
        row->insertWidget(row->indexOf(m_Program), m_Notice, 1);
}

xqSplitter* qwSettingsPage::paneSplitter(QWidget* area, xqPlainTextEdit* pane)
{
    pane->setLineWrapMode(QPlainTextEdit::NoWrap);
    pane->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    pane->setMinimumWidth(0);
    auto* splitter = new xqSplitter(this);
    splitter->setOrientation(Qt::Horizontal);
    splitter->addWidget(area);
    splitter->addWidget(pane);
    splitter->setCollapsible(0, false);
    splitter->setCollapsible(1, true);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    splitter->setSizes({1, 0});
    return splitter;
}

std::vector<std::string> qwSettingsPage::getSettingCmds() const
{
    std::vector<std::string> out;
    for (std::string& line : genCommands('R'))
        if (!xqSecretLine::carriesSecret(line)) // a key line never leaves in the settings export
            out.push_back(std::move(line));
    return out;
}

const xqMsgTable<qwSettingsPage>& qwSettingsPage::baseTable()
{
    using P = qwSettingsPage;
    // A product's update refreshes the page of that product only.
    static const xqMsgTable<P> table{
        {xMsg::Update_VelkoData, [](P& page, const QVariant&) { page.productUpdated(xMsg::Update_VelkoData); }},
        {xMsg::Update_CorVaneT573, [](P& page, const QVariant&) { page.productUpdated(xMsg::Update_CorVaneT573); }},
        {xMsg::Update_UserData_K765, [](P& page, const QVariant&) { page.productUpdated(xMsg::Update_UserData_K765); }},
        {xMsg::Update_UserData_K740, [](P& page, const QVariant&) { page.productUpdated(xMsg::Update_UserData_K740); }},
        {xMsg::Update_UserData_R310, [](P& page, const QVariant&) { page.productUpdated(xMsg::Update_UserData_R310); }},
        {xMsg::Update_Language, [](P& page, const QVariant&) { page.updateText(); }},
        {xMsg::Session_Connected,
         [](P& page, const QVariant&) {
             if (page.pollState())
                 page.m_PollTimer.start();
         }},
        {xMsg::Session_LinkEnded,
         [](P& page, const QVariant& var) { page.linkEnded(xMsg::linkEndedLink(var.toInt())); }},
        {xMsg::Session_Disconnected,
         [](P& page, const QVariant&) {
             page.linkEnded(0); // before the reset: the batch's end marks nothing after it
             if (!page.m_Pattern.resetOnDisconnect)
                 return;
             page.m_PollTimer.stop();
             {
                 // Sub-editors report their reset as edits: under the lock the
                 // page's old values are not written into the reset model.
                 QMutexLocker locker(&page.m_PageLock);
                 page.resetSubEditors();
                 page.resetModel();
             }
             page.refreshFromModel();
         }},
    };
    return table;
}

void qwSettingsPage::productUpdated(int msg)
{
    if (msg != m_Pattern.updateMsg || xZarnDeviceInfo::productType() != m_Pattern.productType)
        return;
    // A read's answer comes as many lines, each an update of its own: showing
    // the whole model and recomposing the pane for each would cost the burst
    // many times over. Once, as the burst's delivery ends (the first delivery
    // to end, should one run inside another's handler).
    m_RefreshDue = true;
    xqMsgBatch::atEnd(this, [this] {
        if (m_RefreshDue)
            refreshFromModel();
    });
}

void qwSettingsPage::refreshKeepingEdits()
{
    // Read before the refresh shows the device's values over them, set again
    // after it: each then differs from what the device reported, as an edit
    // made once the answers were shown would.
    std::vector<std::pair<QPointer<QObject>, QVariant>> kept;
    QList<const xqWidget*> pages{this};
    pages += subEditorPages();
    for (const xqWidget* page : pages)
        for (const QVariant& widget : page->widgetGroup()->widgets())
            if (QObject* object = widget.value<QObject*>();
                object && object->metaObject()->userProperty().isValid() && page->widgetGroup()->isChanged(widget))
                kept.emplace_back(object, object->metaObject()->userProperty().read(object));
    for (QObject* object : untrackedEdits())
        if (object->metaObject()->userProperty().isValid())
            kept.emplace_back(object, object->metaObject()->userProperty().read(object));
    refreshFromModel();
    QMutexLocker locker(&m_PageLock); // shown again, not yet stored
    for (const auto& [object, value] : kept)
        if (object)
            object->metaObject()->userProperty().write(object, value);
}

void qwSettingsPage::handleMsg(int msg, const QVariant& var)
{
    // What comes after the updates finds the page showing them.
    if (m_RefreshDue && msg != m_Pattern.updateMsg)
        refreshFromModel();
    baseTable().dispatch(*this, msg, var);
    // A product's own update and a language change end here.
    if (msg == m_Pattern.updateMsg || msg == xMsg::Update_Language)
        return;
    handleOtherMsg(msg, var);
}

void qwSettingsPage::handleOtherMsg(int, const QVariant&) {}

void qwSettingsPage::linkEnded(int link)
{
    // A batch was composed for the unit of its link: the rest of it would
    // reach whatever unit comes next. An older link's end, late on the road,
    // leaves a batch sent since alone.
    if (isSendingCommands() && (link == 0 || link >= m_ProgramLink))
        cancelCommands();
}

void qwSettingsPage::programEnded(bool complete)
{
    xReplyOrder::handedEnded(); // what was not written will not be
    // Not everything reached the device: what the page shows is not what it
    // holds, whatever was stored as unchanged before the batch, so the edits
    // stay unsent (and Program lit) through later edits too.
    m_Unsent = !complete;
    if (!complete)
        updateHighlight();
}

void qwSettingsPage::refreshFromModel()
{
    QMutexLocker locker(&m_PageLock);
    m_RefreshDue = false;
    m_Unsent = false; // the device's values are shown again
    showModel();
    storeUnchanged();
    if (m_Pattern.refreshUpdatesPane) {
        updateHighlight();
        displayCommands();
    }
}

void qwSettingsPage::storeUnchanged()
{
    widgetGroup()->updatePreviousData();
    updateSubEditorsPrevious();
}

bool qwSettingsPage::isChanged() const
{
    return m_Unsent || widgetGroup()->isChanged() || subEditorsChanged();
}

bool qwSettingsPage::isProgramHighlighted() const
{
    return m_Program && m_Program->property("xBtnType").toInt() == xqPushButton::HighlightValue;
}

void qwSettingsPage::updateHighlight()
{
    if (m_Program)
        m_Program->setHighlight(isChanged());
    updateProgramRefusal();
}

QString qwSettingsPage::programRefusal() const
{
    // It would send the settings before the file's lines set them.
    if (const QString why = qImportReplay::programRefusal(); !why.isEmpty())
        return why;
    // Addressed to no unit, the device drops those lines and the batch
    // would still say it went.
    if (m_Pattern.addressesUnit && !xData_NmeaCommon::unitIdentified())
        return unidentifiedText();
    if (const QStringList unread = unreadSettings(); !unread.isEmpty())
        return unreadText(unread);
    if (const QString why = valueRefusal(); !why.isEmpty())
        return why;
    if (!m_Pattern.editBeforeProgram)
        if (const QString line = editedMaskedLine(); !line.isEmpty())
            return maskedLineText(line);
    if (const QString why = fieldRefusal(); !why.isEmpty())
        return why;
    // A line the road would refuse stops a batch midway, with the device
    // holding some of it: the page's own lines before the edit handler
    // recomposes the pane from them, the pane as it stands where it goes as
    // typed.
    QStringList lines;
    if (m_Pattern.editBeforeProgram)
        for (const std::string& line : genCommands('C'))
            lines << QString::fromStdString(line);
    else
        lines = outgoingLines();
    return batchRefusal(lines, m_Pattern.programFlags);
}

QString qwSettingsPage::fieldRefusal() const
{
    QList<const xqWidget*> pages{this};
    pages += subEditorPages();
    for (const xqWidget* page : pages) {
        for (const QVariant& widget : page->widgetGroup()->widgets()) {
            // A device's own text, shown as it holds it, goes back as it came:
            // only a text the user changed can hold what no sentence carries.
            // A spin box's text it does not take is the user's, never the device's.
            if (const auto* box = qobject_cast<const xqSpinBox*>(widget.value<QObject*>());
                box && !box->refusal().isEmpty())
                return xqLanguist::tr("%1. Program sends nothing until it is corrected.").arg(box->refusal());
            const auto* field = qobject_cast<const xqLineEdit*>(widget.value<QObject*>());
            if (!field || !field->isError() || !field->isChanged())
                continue;
            // The field's own reason names it, and never shows a key in clear.
            if (!field->refusal().isEmpty())
                return xqLanguist::tr("%1. Program sends nothing until it is corrected.").arg(field->namedRefusal());
            return refusalText(field->text());
        }
    }
    return QString();
}

QString qwSettingsPage::refusalText(const QString& text)
{
    return xqLanguist::tr("\"%1\" cannot be programmed: a sentence carries no , * $ ! \\ ^ ~, no control "
                          "character and nothing outside printable ASCII.")
        .arg(text);
}

QString qwSettingsPage::unreadText(const QStringList& unread)
{
    return xqLanguist::tr("Not read from the device yet: %1. Program sends nothing until the device has reported "
                          "these settings (Refresh reads them again).")
        .arg(unread.join(QStringLiteral(", ")));
}

QString qwSettingsPage::unidentifiedText()
{
    return xqLanguist::tr("Not read from the device yet: the device's unique identifier (VER). Program sends nothing "
                          "until the device has reported it: its commands are addressed to the unit by it.");
}

QString qwSettingsPage::maskedLineText(const QString& line)
{
    return xqLanguist::tr("\"%1\" was changed in the command pane: its key is shown masked, so the line stands for "
                          "no sentence Program could send. Type the key in its field, or put the line back as the "
                          "page wrote it.")
        .arg(line);
}

std::pair<QStringList, QStringList> qwSettingsPage::maskedLines() const
{
    return m_MaskedLines;
}

QString qwSettingsPage::editedMaskedLine() const
{
    if (!m_Pane)
        return QString();
    const QString mask = xqSecretLine::maskText();
    const QString pane = m_Pane->toPlainText();
    if (!pane.contains(mask))
        return QString();
    const QStringList masked = maskedLines().first;
    for (const QString& line : pane.split(QLatin1Char('\n')))
        if (line.contains(mask) && !masked.contains(line.trimmed()))
            return line.trimmed();
    return QString();
}

void qwSettingsPage::updateProgramRefusal()
{
    if (!m_Program)
        return;
    const QString why = programRefusal();
    m_Program->setEnabled(why.isEmpty() && programEnabled());
    if (m_Notice) {
        const QString field = fieldRefusal();
        m_Notice->setText(field);
        m_Notice->setVisible(!field.isEmpty());
    }
    if (why == m_RefusalShown)
        return;
    if (m_RefusalShown.isEmpty())
        m_ProgramToolTip = m_Program->toolTip();
    m_Program->setToolTip(why.isEmpty() ? m_ProgramToolTip : why);
    m_RefusalShown = why;
}

void qwSettingsPage::handleDataChanged()
{
    // An edit that lands while answers wait to be shown goes on top of them:
    // stored now, it would write the values shown before them back over them.
    if (m_RefreshDue && m_PageLock.tryLock(0)) {
        m_PageLock.unlock();
        refreshKeepingEdits();
    }
    if (!m_PageLock.tryLock(0))
        return;
    storeWidgets();
    displayCommands();
    updateHighlight();
    m_PageLock.unlock();
}

void qwSettingsPage::displayCommands()
{
    if (!m_Pane)
        return;
    m_FillingPane = true; // the page's own lines: nothing the user edited
    if (m_Pattern.keepPaneCursor)
        m_Pane->saveTextCursor();
    m_Pane->clear();
    // The lines go in as one edit: the pane lays its text out once, not once
    // a line (a read refills it at each answer that comes).
    QTextCursor fill(m_Pane->document());
    fill.beginEditBlock();
    // The sentences the masked lines stand for, as composed for the pane: a
    // key in pieces takes a new group number at each composing, so composed
    // again they would no longer be the lines shown.
    m_MaskedLines = {};
    for (const std::string& line : genCommands('C')) {
        const std::string shown = xqSecretLine::masked(line);
        if (shown != line) {
            m_MaskedLines.first << QString::fromStdString(shown).trimmed();
            m_MaskedLines.second << QString::fromStdString(line).trimmed();
        }
        m_Pane->appendPlainText(QString::fromStdString(shown).trimmed()); // blanks kept
    }
    if (m_Pattern.closingLine)
        m_Pane->appendPlainText(QStringLiteral("\r\n"));
    fill.endEditBlock();
    if (m_Pattern.keepPaneCursor)
        m_Pane->restoreTextCursor();
    m_FillingPane = false;
    if (!m_Pattern.editBeforeProgram)
        updateProgramRefusal(); // an edited line the refill replaced refuses no more
}

bool qwSettingsPage::sendConfigure()
{
    if (!m_Pane)
        return false;
    if (m_RefreshDue)
        refreshKeepingEdits(); // Program sends what the device last reported
    if (isSendingCommands()) {
        updateHighlight(); // the refused click took the button's highlight
        return false;
    }
    if (const QString why = programRefusal(); !why.isEmpty()) {
        updateHighlight();
        emitMsgToParent(xMsg::MsgBox_AutoClose, why);
        return false;
    }
    if (m_Pattern.editBeforeProgram)
        handleDataChanged();
    // The batch goes whole or not at all, and nothing counts as sent before it goes.
    if (const QString why = batchRefusal(outgoingLines(), m_Pattern.programFlags); !why.isEmpty()) {
        updateHighlight();
        emitMsgToParent(xMsg::MsgBox_AutoClose, why);
        return false;
    }
    if (m_Pattern.storeUnchangedOnProgram) {
        storeUnchanged();
        updateHighlight();
    }
    const bool started = sendPane();
    if (started)
        programStarted();
    return started;
}

bool qwSettingsPage::sendPane()
{
    // The pane shows keys masked: a masked line goes out as the sentence it
    // stands for. An edited one stands for none: nothing is sent.
    if (const QString edited = editedMaskedLine(); !edited.isEmpty()) {
        emitMsgToParent(xMsg::MsgBox_AutoClose, maskedLineText(edited));
        return false;
    }
    const QStringList lines = outgoingLines();
    // From now on an answer to the settings it sets is older than the Program.
    for (const QString& line : lines)
        xReplyOrder::handed(line.trimmed().toStdString());
    QTextDocument doc(lines.join(QLatin1Char('\n')));
    m_ProgramLink = xZarnAppConfig::sessionLink();
    const bool started = sendCommands(&doc, m_Pattern.programFlags, m_Pattern.programPaceMs);
    if (!started)
        xReplyOrder::handedEnded();
    return started;
}

QStringList qwSettingsPage::outgoingLines() const
{
    if (!m_Pane)
        return {};
    const auto [masked, real] = maskedLines();
    QStringList lines = m_Pane->toPlainText().split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (const int at = masked.indexOf(line.trimmed()); at >= 0)
            line = real.at(at);
    return lines;
}

bool qwSettingsPage::refreshRefused()
{
    // Mid-import the device's answers would replace what the file's lines
    // before them set, and the end would count those lines as imported.
    const QString why = qImportReplay::readRefusal();
    if (!why.isEmpty())
        emitMsgToParent(xMsg::MsgBox_AutoClose, why);
    return !why.isEmpty();
}

bool qwSettingsPage::requestRefresh()
{
    if (refreshRefused())
        return false;
    emitMsgToParent(xMsg::Query_DeviceSetting, QVariant());
    return true;
}

void qwSettingsPage::pollTick()
{
    xSettingsPoll* state = pollState();
    if (!state)
        return;
    const bool qualifies =
        xZarnDeviceInfo::productType() == m_Pattern.productType && xZarnAppConfig::isSessionConnected();
    xSettingsPoll::Input conditions = pollConditions(qualifies);
    // A firmware transfer or a Wi-Fi run owns the link: no query of the page's
    // own may come between their lines.
    conditions.blocked = conditions.blocked || xqLinkHold::isHeld();
    const xSettingsPoll::Tick tick = state->tick(conditions);
    const QString query = statusQuery(); // empty: the page sends none now
    if (tick == xSettingsPoll::Tick::Query && !query.isEmpty())
        sendCommand(query, statusQueryFlags());
    pollTicked(tick);
}
