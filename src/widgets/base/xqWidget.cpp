#include "widgets/base/xqWidget.h"

#include "core/ui/xqStyleSheet.h"
#include "core/xMsg.h"
#include "core/xqLanguist.h"
#include "core/xqSecretLine.h"
#include "nmea/xNmea0183_ex.h"
#include "widgets/base/xqStyledWidget.h"
#include "widgets/base/xqWidgetGroup.h"

#include <QDebug>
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
} // namespace

xqWidget::xqWidget(QWidget* parent) : QWidget(parent)
{
    init(this);
    setupConnection();
}

xqWidget::~xqWidget() = default;

void xqWidget::init(QWidget* w)
{
    m_Number = xqStyledWidget::takeNumber(m_Count);
    xqStyledWidget::nameForDebug(w, "xqWidget", m_Number, true);
    m_WidgetGroup = new xqWidgetGroup(w);
    setTheProperty(QVariant(0));
    m_Timer.stop();
    // Never early: a device may need the whole interval between two lines.
    m_Timer.setTimerType(Qt::PreciseTimer);
    m_Timer.setInterval(DefaultIntervalMs);
    m_Selected = false;
}

void xqWidget::setupConnection()
{
    connect(&m_Timer, &QTimer::timeout, this, &xqWidget::slot_Timer_SendCommands, Qt::UniqueConnection);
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

QMetaObject::Connection xqWidget::connectMsgToParent(QObject* receiver, xqMsgHandler up)
{
    return xqMsgPort::connectUp(this, receiver, std::move(up));
}

void xqWidget::slotMsgFromParent(int msg, const QVariant& var)
{
    if (msg == xMsg::Update_StyleSheet)
        xqStyledWidget::repolish(this);
    else if (msg == xMsg::Session_DataTransmit_Failed && m_Timer.isActive())
        stopBatchOnFailedLine(var.toByteArray());
    emit signalMsgToChild(msg, var);
}

QByteArray xqWidget::batchLineBytes(int index) const
{
    const QString& line = m_Commands.at(index);
    if (m_CommandFlags & xSendData_ATCommand)
        return line.toLocal8Bit();
    return prepareCommand(line, !(m_CommandFlags & xSendData_WithoutChecksum)).toLocal8Bit();
}

void xqWidget::stopBatchOnFailedLine(const QByteArray& line)
{
    // The link refused a line of this batch: the lines after it would reach
    // the device without it, so the batch ends there, without "complete".
    for (int i = 0; i < m_CommandIndex && i < m_Commands.size(); ++i) {
        if (batchLineBytes(i) != line)
            continue;
        m_Timer.stop();
        qWarning().noquote() << objectName()
                             << QStringLiteral("batch stopped: line %1 of %2 not written").arg(i + 1).arg(m_Commands.size());
        emit signalMsgToParent(xMsg::Update_ProgressDialogText, QVariant(QString()));
        if (m_CommandFlags & xSendData_ProgressBar)
            emit signalMsgToParent(xMsg::Update_ProgressBar, progressBar(-1));
        return;
    }
}

void xqWidget::slotMsgFromChild(int msg, const QVariant& var)
{
    emit signalMsgToParent(msg, var);
}

void xqWidget::emitMsgToParent(int msg, const QVariant& var)
{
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
    QString line = text.simplified();
    const bool sentence = line.startsWith(QLatin1Char('$')) || line.startsWith(QLatin1Char('!'));
    // A checksum covers the blanks that simplifying took out: it is computed again.
    const bool blanksChanged = line.contains(QLatin1Char('*')) && line != text.trimmed();
    if (addChecksum && sentence && (!line.contains(QLatin1Char('*')) || blanksChanged))
        line = QString::fromStdString(xNmea0183_ex::appendChecksum(line.toUtf8().toStdString(), false));
    return line + QStringLiteral("\r\n");
}

void xqWidget::sendCommand(const QString& text, int flags)
{
    switch (flags) {
    case xSendData_WithoutChecksum: emitToOutsidelSendCommand(text, false, true); break;
    case xSendData_WithoutPromptInConsole: emitToOutsidelSendCommand(text, true, false); break;
    case xSendData_ATCommand: emitToOutsidelSendATCommand(text); break;
    case xSendData_ATCommand | xSendData_WithoutPromptInConsole:
        // A line carrying a secret: unchanged, and no console shows it.
        emit signalMsgToParent(xMsg::Send_NMEA0183_Data_WithoutPromptInConsole, QVariant(text));
        break;
    default: emitToOutsidelSendCommand(text, true, true); break;
    }
}

void xqWidget::emitToOutsidelSendCommand(const QString& text, bool addChecksum, bool promptInConsole)
{
    if (text.isEmpty())
        return;
    const int msg = promptInConsole ? xMsg::Send_NMEA0183_Data : xMsg::Send_NMEA0183_Data_WithoutPromptInConsole;
    emit signalMsgToParent(msg, QVariant(prepareCommand(text, addChecksum)));
}

void xqWidget::emitToOutsidelSendATCommand(const QString& text)
{
    emit signalMsgToParent(xMsg::Send_NMEA0183_Data, QVariant(text));
}

bool xqWidget::sendCommands(const QTextDocument* doc, int flags, int interval)
{
    if (m_Timer.isActive()) {
        qDebug().noquote() << objectName() << "sendCommands: a batch is running, the new one is dropped";
        return false;
    }
    m_CommandFlags = flags;
    m_Commands.clear();
    if (doc) {
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
            const QString line = block.text();
            if (!line.isEmpty())
                m_Commands << line;
        }
    }
    m_CommandIndex = 0;
    m_Timer.stop();
    m_Timer.setInterval(interval);
    m_Timer.start();
    if (flags & xSendData_ProgressBar)
        emit signalMsgToParent(xMsg::Update_ProgressBar, progressBar(0));
    return true;
}

void xqWidget::slot_Timer_SendCommands()
{
    if (m_CommandIndex < m_Commands.size()) {
        const QString line = m_Commands.at(m_CommandIndex);
        if (m_CommandFlags & xSendData_ATCommand)
            emitToOutsidelSendATCommand(line);
        else
            emitToOutsidelSendCommand(line, !(m_CommandFlags & xSendData_WithoutChecksum),
                                      !xqSecretLine::carriesSecret(line));
        ++m_CommandIndex;
        if (m_CommandIndex < m_Commands.size() && m_Timer.interval() > DefaultIntervalMs)
            emit signalMsgToParent(xMsg::Update_ProgressDialogText,
                                   QStringLiteral("%1 (%2/%3)")
                                       .arg(xqLanguist::text(xqLanguist::Lang_SendCommand))
                                       .arg(m_CommandIndex)
                                       .arg(m_Commands.size()));
        return;
    }
    m_Timer.stop();
    if (m_CommandFlags & xSendData_CompleteSignal)
        emit signal_SendCommandsComplete();
    emit signalMsgToParent(xMsg::Update_ProgressDialogText, QVariant(QString()));
    if (m_CommandFlags & xSendData_ProgressBar)
        emit signalMsgToParent(xMsg::Update_ProgressBar, progressBar(-1));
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
