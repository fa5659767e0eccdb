#include "widgets/base/xqWidget.h"

#include "core/ui/xqStyleSheet.h"
#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "core/xqLanguist.h"
#include "core/xqTestTransmission.h"
#include "core/xqTxPacer.h"
#include "core/xqWireGuard.h"
#include "core/xqSecretLine.h"
#include "nmea/xNmea0183_ex.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/base/xqStyledWidget.h"
#include "widgets/base/xqWidgetGroup.h"

#include <algorithm>
#include <QDebug>
#include <QMetaMethod>
#include <QPainter>
#include <QStyleOption>
#include <QTextBlock>
#include <QTextDocument>

int xqWidget::m_Count = 1;
const QString xqWidget::m_PropertyName = QStringLiteral("xWidgetType");

namespace {
QVariant progressBar(int first)
{
    return QVariant::fromValue(QList<int>{first, 0, 0});
}

// One line: a line break inside would part it into lines the device reads
// apart, the first without its checksum. A module command goes as typed.
// Empty when the line may go on.
QString breaksInside(const QString& line, int flags)
{
    if (flags & xqWidget::xSendData_ATCommand)
        return QString();
    return xqWireGuard::lineBreakProblem(line);
}

// The bytes a batch line leaves as.
QByteArray batchBytes(const QString& line, int flags)
{
    if (flags & xqWidget::xSendData_ATCommand)
        return xTxItem::lineBytes(line);
    return xTxItem::lineBytes(
        xqWidget::prepareCommand(line, !(flags & xqWidget::xSendData_WithoutChecksum)));
}
} // namespace

xqWidget::xqWidget(QWidget* parent) : QWidget(parent)
{
    // What slotMsgFromParent acts on itself, whatever the page's table says:
    // the re-polish, a link's end for its batch, and the outcomes of its own
    // lines for its batch.
    setBaseMsgs({xMsg::Update_StyleSheet, xMsg::Session_LinkEnded, xMsg::Session_Disconnected},
                {xMsg::Session_DataTransmit_Outcome});
    init(this);
    setupConnection();
}

xqWidget::~xqWidget()
{
    // Adopted sub-pages that go with this page pass their last words on
    // past it.
    markGoing();
    m_Going = true;
    // The last words go up the bus only: what listens to the page itself is
    // going with it (or was gone before it).
    disconnect(this, &xqWidget::signalMsgToParent, this, nullptr);
    // The page's own handlers are gone with the derived page: a running
    // batch's end is told up the bus only.
    disconnect(m_Pacer, nullptr, this, nullptr);
    const bool running = m_Pacer->isRunning();
    // Lines of a page that is gone do not go out late.
    const bool withdrawn = m_Pacer->cancel();
    if (m_HasSent && !withdrawn)
        lastWords(xMsg::Session_DataTransmit_Cancel, txSender());
    if (running) {
        lastWords(xMsg::Update_ProgressDialogText, QVariant(QString()));
        if (m_CommandFlags & xSendData_ProgressBar)
            lastWords(xMsg::Update_ProgressBar, progressBar(-1));
    }
    delete m_Pacer;
}

void xqWidget::lastWords(int msg, const QVariant& var)
{
    sendLastWords(msg, var);
    emit signalMsgToParent(msg, var);
}

void xqWidget::init(QWidget* w)
{
    m_Number = xqStyledWidget::takeNumber(m_Count);
    xqStyledWidget::nameForDebug(w, "xqWidget", m_Number, true);
    m_WidgetGroup = new xqWidgetGroup(w);
    setTheProperty(QVariant(0));
    if (!m_Pacer) {
        // No Qt parent: the page deletes it itself, after cancelling it.
        m_Pacer = new xqTxPacer([this](int msg, const QVariant& var) {
            if (m_Going)
                lastWords(msg, var);
            else
                emitMsgToParent(msg, var);
        });
        connect(m_Pacer, &xqTxPacer::lineSent, this, &xqWidget::batchLineSent);
        connect(m_Pacer, &xqTxPacer::finished, this, &xqWidget::batchFinished);
    }
    m_Selected = false;
}

void xqWidget::setupConnection()
{
    // The batch sender is linked once, in init.
}

// --- message tree ------------------------------------------------------------

bool xqWidget::addChildWidget(QObject* child)
{
    return xqMsgPort::link(this, &xqWidget::signalMsgToChild, &xqWidget::slotMsgFromChild, child);
}

void xqWidget::delChildWidget(QObject* child)
{
    if (auto* page = qobject_cast<xqWidget*>(child))
        page->unlinkUp(this);
}

void xqWidget::slotMsgFromParent(int msg, const QVariant& var)
{
    if (msg == xMsg::Update_StyleSheet)
        xqStyledWidget::repolish(this);
    else if (msg == xMsg::Session_DataTransmit_Outcome && m_Pacer->isRunning())
        m_Pacer->takeOutcome(var.value<xTxOutcome>());
    else if ((msg == xMsg::Session_LinkEnded || msg == xMsg::Session_Disconnected) && m_Pacer->isRunning())
        batchLinkEnded(msg == xMsg::Session_LinkEnded ? xMsg::linkEndedLink(var.toInt()) : 0);
    if (msg == xMsg::Session_DataTransmit_Outcome && !m_SingleIds.empty())
        singleOutcome(var.value<xTxOutcome>());
    emit signalMsgToChild(msg, var);
}

void xqWidget::connectNotify(const QMetaMethod& signal)
{
    if (signal == QMetaMethod::fromSignal(&xqWidget::signalMsgToChild))
        listenerConnected(true);
}

void xqWidget::disconnectNotify(const QMetaMethod& signal)
{
    if (signal == QMetaMethod::fromSignal(&xqWidget::signalMsgToChild))
        listenerConnected(false);
}

void xqWidget::slotMsgFromChild(int msg, const QVariant& var)
{
    emitMsgToParent(msg, var);
}

void xqWidget::emitMsgToParent(int msg, const QVariant& var)
{
    sendUp(msg, var);
    emit signalMsgToParent(msg, var);
}

void xqWidget::emitToChild(int msg, const QVariant& var)
{
    emit signalMsgToChild(msg, var);
}

// --- selected tab, group ------------------------------------------------------

void xqWidget::setCurrentWidget(bool isSelected)
{
    if (isSelected == m_Selected)
        return;
    m_Selected = isSelected;
    emit signal_TabSelectedChange(isSelected);
}

void xqWidget::addWidgetGroup(const QVariant& widget)
{
    m_WidgetGroup->addWidget(widget);
}

// --- sending -------------------------------------------------------------------

QString xqWidget::prepareCommand(const QString& text, bool addChecksum)
{
    // A line goes as it stands (a run of blanks in a text field is the
    // user's text): only its ends, a line end the caller gave among them, are
    // trimmed. What cannot go, a tab or another control character inside, is
    // refused by the wire guard with its reason, never changed here.
    QString line = xqWireGuard::trimmed(text);
    // TAG blocks before the sentence go as typed, their '*' their own; the
    // sentence after them gets its checksum when it has none.
    const int start = xqWireGuard::sentenceStart(line);
    const QString rest = line.mid(start);
    const bool sentence = rest.startsWith(QLatin1Char('$')) || rest.startsWith(QLatin1Char('!'));
    if (addChecksum && sentence && !rest.contains(QLatin1Char('*')))
        line =
            line.left(start) + QString::fromStdString(xNmea0183_ex::appendChecksum(rest.toUtf8().toStdString(), false));
    return line + QStringLiteral("\r\n");
}

QString xqWidget::txSender() const
{
    return xTxItem::senderKey(objectName(), this);
}

bool xqWidget::refuseSpinBox()
{
    // A spin box showing a text it does not take holds another value: what
    // would go is not what is shown.
    for (const xqSpinBox* box : findChildren<xqSpinBox*>()) {
        if (box->refusal().isEmpty())
            continue;
        emitMsgToParent(xMsg::MsgBox_AutoClose,
                        xqLanguist::tr("%1. Nothing is sent until it is corrected.").arg(box->refusal()));
        return true;
    }
    return false;
}

quint64 xqWidget::sendItem(int msg, const QByteArray& bytes)
{
    const xTxItem item = xTxItem::make(txSender(), bytes, msg == xMsg::Session_DataTransmit_RawData);
    // Held here, before anything goes: the link would refuse it after Send.
    if (const QString problem = xqWireGuard::problem(item); !problem.isEmpty()) {
        qDebug().noquote() << objectName() << "not sent:" << item.shownText() << problem;
        emitMsgToParent(xMsg::MsgBox_AutoClose,
                        xqLanguist::tr("Send command failed: %1 (%2)").arg(item.shownText(), problem));
        return 0;
    }
    m_HasSent = true;
    // A keying test line is marked as it leaves: a way out taken before the
    // link has it still asks.
    xqTestTransmission::goingOut(item);
    emitMsgToParent(msg, QVariant::fromValue(item));
    return item.id;
}

quint64 xqWidget::sendCommand(const QString& text, int flags)
{
    if (refuseSpinBox())
        return 0;
    quint64 id = 0;
    switch (flags) {
    case xSendData_WithoutChecksum: id = emitToOutsidelSendCommand(text, false, true); break;
    case xSendData_WithoutPromptInConsole: id = emitToOutsidelSendCommand(text, true, false); break;
    case xSendData_ATCommand: id = emitToOutsidelSendATCommand(text); break;
    case xSendData_ATCommand | xSendData_WithoutPromptInConsole:
        // A line carrying a secret: unchanged, and no console shows it.
        id = sendItem(xMsg::Send_NMEA0183_Data_WithoutPromptInConsole, xTxItem::lineBytes(text));
        break;
    default: id = emitToOutsidelSendCommand(text, true, true); break;
    }
    if (id != 0) {
        // Bounded, should outcomes not reach this page.
        static constexpr size_t kMaxWaiting = 64;
        if (m_SingleIds.size() >= kMaxWaiting)
            m_SingleIds.pop_front();
        m_SingleIds.push_back(id);
    }
    return id;
}

void xqWidget::singleOutcome(const xTxOutcome& outcome)
{
    const auto it = std::find(m_SingleIds.begin(), m_SingleIds.end(), outcome.item.id);
    if (it == m_SingleIds.end())
        return;
    m_SingleIds.erase(it);
    if (outcome.result != xTxOutcome::Refused || outcome.isLinkEnd())
        return;
    emitMsgToParent(xMsg::MsgBox_AutoClose, xqLanguist::tr("Send command failed: %1 (%2)")
                                                .arg(outcome.item.shownText(), outcome.reason));
}

quint64 xqWidget::emitToOutsidelSendCommand(const QString& text, bool addChecksum, bool promptInConsole)
{
    if (text.isEmpty())
        return 0;
    if (const QString inner = breaksInside(text, xSendData_NMEA0183); !inner.isEmpty()) {
        emitMsgToParent(xMsg::MsgBox_AutoClose, xqLanguist::tr("Send command failed: %1 (%2)")
                                                    .arg(xqSecretLine::masked(xqWireGuard::trimmed(text)), inner));
        return 0;
    }
    const int msg = promptInConsole ? xMsg::Send_NMEA0183_Data : xMsg::Send_NMEA0183_Data_WithoutPromptInConsole;
    return sendItem(msg, xTxItem::lineBytes(prepareCommand(text, addChecksum)));
}

quint64 xqWidget::emitToOutsidelSendATCommand(const QString& text)
{
    return sendItem(xMsg::Send_NMEA0183_Data, xTxItem::lineBytes(text));
}

bool xqWidget::isSendingCommands() const
{
    return m_Pacer->isRunning();
}

bool xqWidget::sendCommands(const QTextDocument* doc, int flags, int interval)
{
    if (m_Pacer->isRunning()) {
        qDebug().noquote() << objectName() << "sendCommands: a batch is running, the new one is dropped";
        return false;
    }
    if (interval < 0 || interval > xqTxPacer::MaxIntervalMs) {
        qDebug().noquote() << objectName() << "sendCommands: interval" << interval << "ms refused";
        return false;
    }
    QVector<xqTxPacer::xLine> lines;
    QStringList texts;
    if (doc) {
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
            const QString line = block.text();
            if (line.isEmpty())
                continue;
            xqTxPacer::xLine out;
            out.msg = !(flags & xSendData_ATCommand) && xqSecretLine::carriesSecret(line)
                          ? xMsg::Send_NMEA0183_Data_WithoutPromptInConsole
                          : xMsg::Send_NMEA0183_Data;
            out.item.bytes = batchBytes(line, flags);
            out.item.echo = out.msg == xMsg::Send_NMEA0183_Data;
            lines << out;
            texts << line;
        }
    }
    // A batch the link would stop midway leaves the device with part of it.
    if (refuseSpinBox() || refuseLines(texts, flags))
        return false;
    m_CommandFlags = flags;
    m_CommandInterval = interval;
    m_Pacer->setSender(txSender());
    m_BatchLink = xZarnAppConfig::sessionLink();
    m_HasSent = m_HasSent || !lines.isEmpty();
    m_Pacer->start(lines, interval);
    emit signal_SendCommandsProgress(0, lines.size());
    if (flags & xSendData_ProgressBar)
        emitMsgToParent(xMsg::Update_ProgressBar, progressBar(0));
    return true;
}

xqWidget::xLineRefusal xqWidget::firstRefusedLine(const QStringList& lines, int flags)
{
    xLineRefusal refusal;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.isEmpty())
            continue; // sendCommands skips it
        // The check a line sent alone meets, so no line of a batch is
        // refused after others have gone.
        QString problem = breaksInside(line, flags);
        if (problem.isEmpty())
            problem = xqWireGuard::problem(xTxItem::make(QString(), batchBytes(line, flags)));
        if (problem.isEmpty())
            continue;
        refusal.index = i;
        refusal.line = xqSecretLine::masked(xqWireGuard::trimmed(line)); // a key is never shown
        refusal.reason = problem;
        break;
    }
    return refusal;
}

QString xqWidget::batchRefusal(const QStringList& lines, int flags)
{
    const xLineRefusal refusal = firstRefusedLine(lines, flags);
    if (refusal.index < 0)
        return QString();
    return xqLanguist::tr("\"%1\" cannot be sent: %2. Program sends nothing until it is corrected.")
        .arg(refusal.line, refusal.reason);
}

bool xqWidget::refuseLines(const QStringList& lines, int flags)
{
    const xLineRefusal refusal = firstRefusedLine(lines, flags);
    if (refusal.index < 0)
        return false;
    qDebug().noquote() << objectName() << "batch not sent:" << refusal.line << refusal.reason;
    emitMsgToParent(xMsg::MsgBox_AutoClose, xqLanguist::tr("\"%1\" cannot be sent: %2. None of the lines was sent.")
                                                .arg(refusal.line, refusal.reason));
    return true;
}

bool xqWidget::sendAgentCommands(const QStringList& lines)
{
    // The agent sends each line trimmed, with CR LF and nothing added.
    if (refuseSpinBox() || refuseLines(lines, xSendData_WithoutChecksum))
        return false;
    emitMsgToParent(xMsg::Send_DelayToSendComamnds, lines);
    return true;
}

void xqWidget::cancelCommands()
{
    (void)m_Pacer->cancel();
}

void xqWidget::batchLinkEnded(int link)
{
    // A batch was composed for the unit of its link: the rest of it would
    // reach whatever unit comes next. An older link's end, late on the road,
    // leaves a batch sent since alone.
    if (link != 0 && link < m_BatchLink)
        return;
    m_CutByLinkEnd = true;
    (void)m_Pacer->cancel();
    m_CutByLinkEnd = false;
}

void xqWidget::batchLineSent(int sent, int total)
{
    emit signal_SendCommandsProgress(sent, total);
    if (sent < total && m_CommandInterval > DefaultIntervalMs)
        emitMsgToParent(xMsg::Update_ProgressDialogText,
                               QStringLiteral("%1 (%2/%3)")
                                   .arg(xqLanguist::text(xqLanguist::Lang_SendCommand))
                                   .arg(sent)
                                   .arg(total));
}

void xqWidget::batchFinished(bool complete, int failedIndex, const xTxOutcome& failure)
{
    m_BatchFailure = complete ? xTxOutcome() : failure;
    // Withdrawn at its link's end: the link cut it, which the window tells
    // the user once; the page tells it as a link's end, not as a stop.
    if (m_CutByLinkEnd)
        m_BatchFailure.reason = QLatin1String(xTxOutcome::LinkClosed);
    if (!complete && !m_CutByLinkEnd && failure.reason != QLatin1String(xTxOutcome::Cancelled)) {
        qWarning().noquote() << objectName()
                             << QStringLiteral("batch stopped: line %1 of %2 not written (%3)")
                                    .arg(failedIndex + 1)
                                    .arg(m_Pacer->count())
                                    .arg(failure.reason);
        // With no link the status bar says so, a lost link the window; anything else is told here.
        if (!failure.isLinkEnd())
            emitMsgToParent(xMsg::MsgBox_AutoClose,
                                   xqLanguist::tr("Send command failed (%1/%2): %3 (%4)")
                                       .arg(failedIndex + 1)
                                       .arg(m_Pacer->count())
                                       .arg(failure.item.shownText(), failure.reason));
    }
    if (complete && (m_CommandFlags & xSendData_CompleteSignal))
        emit signal_SendCommandsComplete();
    emitMsgToParent(xMsg::Update_ProgressDialogText, QVariant(QString()));
    if (m_CommandFlags & xSendData_ProgressBar)
        emitMsgToParent(xMsg::Update_ProgressBar, progressBar(-1));
    emit signal_SendCommandsEnded(complete, complete ? -1 : failedIndex);
}

// --- style -----------------------------------------------------------------------

void xqWidget::setTheProperty(const QVariant& value)
{
    if (value.toInt() == 0)
        ++m_Count;
    xqStyledWidget::setStyleProperty(this, m_PropertyName, value);
}

QString xqWidget::genStyleSheet()
{
    const auto sel = [](int value) { return xqStyledWidget::variantSelector(QStringLiteral("QWidget"), m_PropertyName, value); };
    const QString radius = QStringLiteral("border-radius: %1px;").arg(xqStyleSheet::getTheRadius());
    const QString margin = QStringLiteral("margin: %1px;").arg(xqStyleSheet::getLayoutMargin());
    const QString flatBorder = QStringLiteral("border-width: 0px;border-style: solid;");

    xqStyleSheet b;
    QString out;
    xqStyledWidget::rule(b, sel(0)).addContent(QStringLiteral("background: transparent;"));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, sel(1)).setBackgroundColor(QColor(Qt::green));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, sel(2)).setBackgroundColor(xqStyleSheet::getColor(xqStyleSheet::xSC_TAB_CONTENT_BK));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, sel(3)).setBackgroundColor(xqStyleSheet::getColor(xqStyleSheet::xSC_TAB_CONTENT_BK_2));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, sel(7)).addContent(margin);
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, sel(6)).addContent(QStringLiteral("border: none;background: transparent;"));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, sel(8)).addContent(flatBorder + radius + margin);
    b.setBackgroundColor(xqStyleSheet::getColor(xqStyleSheet::xSC_GRPBOX_BK));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, sel(9) + QStringLiteral(", ") + sel(10)).addContent(flatBorder + radius);
    b.setBackgroundColor(xqStyleSheet::getColor(xqStyleSheet::xSC_GRPBOX_BK));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, sel(12)).setBackgroundColor(xqStyleSheet::getColor(xqStyleSheet::xSC_CONFIG_CONTENT_BK));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, sel(11)).setBackgroundColor(xqStyleSheet::getColor(xqStyleSheet::xSC_EDIT_BK));
    out += b.genStyleSheet();
    return out;
}

void xqWidget::paintEvent(QPaintEvent* event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}
