#include "app/qwStatusBar.h"

#include "app/xMsgBoxSeam.h"
#include "core/qNmea0183Module.h"
#include "core/ui/xqIcon.h"
#include "core/ui/xqMessageBox.h"
#include "core/ui/xqStyleSheet.h"
#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "core/xqLanguist.h"
#include "core/xqConfigIni.h"
#include "device/xData_GNSS.h"
#include "widgets/base/xqInputDialog.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqTextFit.h"
#include "widgets/views/xqProgressBar.h"
#include "widgets/views/xqStatusBar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>

namespace {
constexpr int kClockMs = 100;

const QColor kBlack(0, 0, 0);
const QColor kGreen(0, 255, 0);
const QColor kYellow(255, 255, 0);
const QColor kCyan(0, 255, 255);

// The notice: it takes the room the fields leave and asks for none, so no
// text sets the window's width; a text longer than the room ends in "…"
// (the whole of it is its tool tip).
class NoticeLabel : public xqLabel
{
public:
    using xqLabel::xqLabel;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        const QRect room = contentsRect();
        const QString elided = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
        if (elided == text()) {
            xqLabel::paintEvent(event);
            return;
        }
        QStyleOption option;
        option.initFrom(this);
        QPainter painter(this);
        style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
        style()->drawItemText(&painter, room, int(alignment()), option.palette, isEnabled(), elided,
                              foregroundRole());
    }
};

// The gate's pattern: the configured pass phrase taken literally, found
// anywhere in the typed text, letters in their case. Read when the gate is
// used and kept nowhere.
bool passes(const QString& typed)
{
    const QString phrase = xqConfigIni::engineeringPassPhrase();
    return !phrase.isEmpty() && typed.contains(phrase, Qt::CaseSensitive);
}
} // namespace

qwStatusBar::qwStatusBar(QWidget* parent) : xqWidget(parent)
{
    setObjectName(QStringLiteral("qwStatusBar"));
    m_LastTime = QTime();
    m_FixMode = 0;
    // The store's data are process-wide; a new handle starts them empty.
    m_Gnss = std::make_unique<xData_GNSS>();
    init();
    setupDisp();
    setupConnection();
    updateConnectionStatus(false);
    keepRoomForAnyScript();
    if (xZarnAppConfig::isZarnDataLogger())
        m_ProgressBar->show();
    hide();
}

qwStatusBar::~qwStatusBar() = default;

QStatusBar* qwStatusBar::getStatusBar() const
{
    return m_StatusBar;
}

xqLabel* qwStatusBar::field(int index) const
{
    return index >= 0 && index < FieldCount ? m_Fields[size_t(index)] : nullptr;
}

void qwStatusBar::init()
{
    m_StatusBar = new xqStatusBar(this);
    m_PosStyle = 1;
    m_FieldStyle = genStyleSheet_Content();
    for (xqLabel*& label : m_Fields) {
        label = new xqLabel(this);
        label->setStyleSheet(m_FieldStyle);
        label->setMidLineWidth(0);
    }
    m_Fields[Version]->setMultiClickEvent(true);
    m_ClockTimer = new QTimer(this);
    m_ClockTimer->setInterval(kClockMs);
    m_ClockTimer->start();
    m_ProgressBar = new xqProgressBar(this);
    // It fills what the fields leave, and asks for nothing: shown during a
    // read, it must not make the window wider or taller.
    m_ProgressBar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_ProgressBar->hide();
    m_Notice = new NoticeLabel(this);
    m_Notice->setObjectName(QStringLiteral("statusNotice"));
    // The fields' own font and height: a notice never makes the bar, and so
    // the window, taller, whatever the application's font size.
    m_Notice->setStyleSheet(m_FieldStyle);
    m_Notice->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_Notice->hide();
    m_NoticeTimer = new QTimer(this);
    m_NoticeTimer->setSingleShot(true);
    m_NoticeTimer->setInterval(NoticeMs);
}

void qwStatusBar::showNotice(const QString& text, NoticeKind kind, const QString& whole)
{
    if (kind == Kept) {
        showKeptNotice([text] { return text; }, [whole] { return whole; });
        return;
    }
    // A kept notice stands until the user reconnects or dismisses it, and a
    // stopped tool's notice for its time: what passes by says less (a line
    // that found no link, the link being lost), unless it says that a tool
    // the user started was stopped.
    const bool stoppedShown = m_StoppedShown && m_NoticeTimer->isActive();
    if ((!m_KeptNotice.isEmpty() || stoppedShown) && kind != Stopped)
        return;
    m_StoppedShown = kind == Stopped;
    m_NoticeTimer->start();
    m_Notice->setToolTip(whole.isEmpty() ? text : whole);
    m_Notice->setText(text);
    m_Notice->show();
    showFieldsBesideNotice(false);
}

void qwStatusBar::showKeptNotice(Words text, Words whole)
{
    m_KeptText = std::move(text);
    m_KeptWhole = std::move(whole);
    m_NoticeTimer->stop();
    putKeptNotice();
}

void qwStatusBar::putKeptNotice()
{
    m_KeptNotice = m_KeptText ? m_KeptText() : QString();
    if (m_KeptNotice.isEmpty()) {
        dismissKeptNotice();
        return;
    }
    const QString whole = m_KeptWhole ? m_KeptWhole() : QString();
    m_Notice->setToolTip((whole.isEmpty() ? m_KeptNotice : whole) + QLatin1Char('\n')
                         + xqLanguist::tr("Click to dismiss"));
    m_Notice->setText(m_KeptNotice);
    m_Notice->show();
    showFieldsBesideNotice(false);
}

void qwStatusBar::changeEvent(QEvent* event)
{
    // A notice passing over the kept one keeps its time; the kept one comes
    // back after it in the new language.
    if (event->type() == QEvent::LanguageChange && !m_KeptNotice.isEmpty() && !m_NoticeTimer->isActive())
        putKeptNotice();
    xqWidget::changeEvent(event);
}

void qwStatusBar::keepRoomForAnyScript()
{
    // The bar is as tall as a line with a Chinese glyph in the fields' font
    // from the start (the glyph comes from a taller fallback font in most
    // systems): a Chinese notice shown later never makes it taller.
    xqFitAnyScriptHeight(m_Fields[State]);
}

void qwStatusBar::showFieldsBesideNotice(bool show)
{
    // A notice takes their room: it says what the user must know now, and
    // the window's least width leaves it little beside them (the name keeps
    // room for the longest address). The version, the gate, comes back with
    // them.
    m_Fields[Name]->setVisible(show);
    m_Fields[Clock]->setVisible(show);
    m_Fields[Version]->setVisible(show);
}

void qwStatusBar::endPassingNotice()
{
    m_NoticeTimer->stop();
    if (!m_KeptNotice.isEmpty()) {
        putKeptNotice();
        return;
    }
    m_Notice->clear();
    m_Notice->hide();
    showFieldsBesideNotice(true);
}

void qwStatusBar::dismissKeptNotice()
{
    m_KeptNotice.clear();
    m_KeptText = nullptr;
    m_KeptWhole = nullptr;
    if (!m_NoticeTimer->isActive())
        endPassingNotice();
}

void qwStatusBar::setupDisp()
{
    auto* row = new QWidget(m_StatusBar);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int i : {Icon, State, Name, Clock})
        layout->addWidget(m_Fields[size_t(i)], 0, Qt::AlignLeft);
    // The notice and the progress bar come and go inside a middle part that
    // is always there and asks for no width: neither they nor the spacing
    // beside them ever set the window's width.
    auto* middle = new QWidget(row);
    middle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* inside = new QHBoxLayout(middle);
    inside->setContentsMargins(0, 0, 0, 0);
    m_Notice->setParent(middle);
    m_ProgressBar->setParent(middle);
    inside->addWidget(m_Notice, 1000);
    const auto filler = [middle] {
        auto* w = new QWidget(middle);
        w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
        return w;
    };
    inside->addWidget(filler(), 1);
    inside->addWidget(m_ProgressBar, 1000);
    inside->addWidget(filler(), 1);
    layout->addWidget(middle, 1);
    for (int i : {Position, Utc, Version})
        layout->addWidget(m_Fields[size_t(i)], 0, Qt::AlignRight);
    m_StatusBar->addWidget(row, 1);
}

void qwStatusBar::setupConnection()
{
    serve(this, msgTable());
    connect(m_NoticeTimer, &QTimer::timeout, this, &qwStatusBar::endPassingNotice);
    // A click dismisses the kept notice it shows, not one a passing notice
    // stands over.
    connect(m_Notice, &xqLabel::clicked, this, [this] {
        if (!m_NoticeTimer->isActive())
            dismissKeptNotice();
    });
    connect(m_Fields[Position], &xqLabel::clicked, this, &qwStatusBar::cyclePositionStyle);
    connect(m_Fields[Version], &xqLabel::signal_MultiClicked, this, &qwStatusBar::handle_MultiClicked);
    connect(m_ClockTimer, &QTimer::timeout, this, &qwStatusBar::onTimeout);
}

QString qwStatusBar::genStyleSheet_Content() const
{
    xqStyleSheet b;
    b.addContent(QStringLiteral("font-family: \"%1\";").arg(xqStyleSheet::monospacedFont()));
    b.addContent(QStringLiteral("font-weight: normal;"));
    b.addContent(QStringLiteral("font-size: 8pt;"));
    b.addContent(QStringLiteral("border: 0px solid;"));
    b.addContent(QStringLiteral("padding-top: 0px;"));
    b.addContent(QStringLiteral("padding-bottom: 2px;"));
    b.addContent(QStringLiteral("padding-left: 2px;"));
    b.addContent(QStringLiteral("padding-right: 2px;"));
    b.addContent(QStringLiteral("margin: 0px;"));
    b.addContent(QStringLiteral("border-radius: 0px;"));
    return b.getContent();
}

void qwStatusBar::setItemBKColor(int index, const QColor& color)
{
    xqStyleSheet b;
    b.addContent(m_FieldStyle);
    b.setForegroundColor(color);
    m_Fields[size_t(index)]->setStyleSheet(b.getContent());
}

void qwStatusBar::updateText(int index, const QString& text)
{
    xqLabel* label = field(index);
    if (!label)
        return;
    label->setText(text);
    if (index == Name)
        fitName();
}

void qwStatusBar::fitName()
{
    // The link's name changes with the link's kind, port and address: its
    // field keeps room for the longest address from the start, so a new link
    // neither widens the window nor has its name cut.
    xqFitTexts(m_Fields[Name], {QStringLiteral("Ethernet 255.255.255.255:65535")});
}

void qwStatusBar::updateUtiliyVersion(const QString& version)
{
    m_Fields[Version]->setText(QStringLiteral("Utility: %1").arg(version));
}

void qwStatusBar::updateConnectionStatus(bool connected)
{
    m_Connected = connected;
    m_Fields[State]->setText(connected ? QStringLiteral("   Connected") : QStringLiteral("Disconnected"));
    const QColor color = xqStyleSheet::isThemeLight() ? kBlack : (connected ? kGreen : kYellow);
    const QIcon icon = xqIcon::updateIconTheme(
        connected ? QStringLiteral(":/connected.png") : QStringLiteral(":/disconnected.png"), color);
    m_Fields[Icon]->setPixmap(icon.pixmap(QSize(16, 16), QIcon::Normal, QIcon::Off));
    setItemBKColor(State, color);
}

void qwStatusBar::onTimeout()
{
    const QTime now = QTime::currentTime();
    if (m_LastTime.isValid() && now.second() == m_LastTime.second())
        return;
    m_LastTime = now;
    m_Fields[Clock]->setText(QStringLiteral("%1:%2:%3")
                                 .arg(now.hour(), 2, 10, QLatin1Char('0'))
                                 .arg(now.minute(), 2, 10, QLatin1Char('0'))
                                 .arg(now.second(), 2, 10, QLatin1Char('0')));
}

void qwStatusBar::updateGnssUtcTime()
{
    if (!m_ShowGnss || !m_Gnss)
        return;
    m_Fields[Utc]->setText(QStringLiteral("UTC %1 %2")
                               .arg(QString::fromStdString(xData_GNSS::dateText()),
                                    QString::fromStdString(xData_GNSS::timeText())));
}

void qwStatusBar::updateGnssPosition(int latitude, int longitude)
{
    if (!m_ShowGnss || !m_Gnss)
        return;
    const int style = m_PosStyle + 1;
    m_Fields[Position]->setText(QStringLiteral("%1 %2").arg(qNmea0183Module::formatPos(latitude, style, 'N'),
                                                            qNmea0183Module::formatPos(longitude, style, 'E')));
    setItemBKColor(Position, positionColor());
}

QColor qwStatusBar::positionColor() const
{
    return xqStyleSheet::isThemeLight() ? kBlack : (m_FixMode == 3 ? kGreen : kCyan);
}

void qwStatusBar::cyclePositionStyle()
{
    m_PosStyle = (m_PosStyle + 1) % 3;
    if (m_Gnss)
        updateGnssPosition(xData_GNSS::latitude(), xData_GNSS::longitude());
}

void qwStatusBar::updateGnssFixMode(int mode)
{
    if (mode == m_FixMode)
        return;
    m_FixMode = mode;
    if (m_Gnss)
        updateGnssPosition(xData_GNSS::latitude(), xData_GNSS::longitude());
}

void qwStatusBar::updateProgressBar(const QList<int>& values)
{
    // A negative minimum hides the bar whatever follows; showing needs the
    // minimum, maximum and value.
    if (!values.isEmpty() && values[0] < 0) {
        m_ProgressBar->hide();
        return;
    }
    if (values.size() < 3)
        return;
    m_ProgressBar->show();
    m_ProgressBar->setMinimum(values[0]);
    m_ProgressBar->setMaximum(values[1]);
    m_ProgressBar->setValue(values[2]);
}

void qwStatusBar::handle_UpdateAppType()
{
    const int type = xZarnAppConfig::getAppType();
    m_ShowGnss = type == xZarnAppConfig::AppType_Configuration || type == xZarnAppConfig::AppType_AtoN
                 || type == xZarnAppConfig::AppType_AisClassB || type == xZarnAppConfig::AppType_ZarnDataLogger;
}

void qwStatusBar::updateStyleSheet()
{
    m_FieldStyle = genStyleSheet_Content();
    m_Notice->setStyleSheet(m_FieldStyle);
    updateConnectionStatus(m_Connected);
    keepRoomForAnyScript();
    // A shown position takes the new theme's colour now: the old one may be
    // unreadable on the new ground (cyan on light grey).
    if (!m_Fields[Position]->text().isEmpty())
        setItemBKColor(Position, positionColor());
    fitName();
}

namespace {
// A list of integers from a payload: a QList<int>, or a variant list whose
// entries all convert. Anything else gives an empty list.
QList<int> integers(const QVariant& var)
{
    if (var.canConvert<QList<int>>() && var.userType() == qMetaTypeId<QList<int>>())
        return var.value<QList<int>>();
    QList<int> out;
    if (var.type() != QVariant::List)
        return out;
    for (const QVariant& v : var.toList()) {
        bool ok = false;
        const int n = v.toInt(&ok);
        if (!ok)
            return {};
        out << n;
    }
    return out;
}
} // namespace

const xqMsgTable<qwStatusBar>& qwStatusBar::msgTable()
{
    using P = qwStatusBar;
    static const xqMsgTable<P> table{
        {xMsg::Session_Connected,
         [](P& bar, const QVariant&) {
             bar.updateConnectionStatus(true);
             bar.dismissKeptNotice(); // the user is back on a link
         }},
        {xMsg::Session_Disconnected,
         [](P& bar, const QVariant&) {
             bar.updateConnectionStatus(false);
             // The device's position and time are no longer live.
             bar.m_Fields[Utc]->clear();
             bar.m_Fields[Position]->clear();
         }},
        {xMsg::Update_GnssData,
         [](P& bar, const QVariant&) {
             bar.updateGnssUtcTime();
             if (bar.m_Gnss)
                 bar.updateGnssPosition(xData_GNSS::latitude(), xData_GNSS::longitude());
         }},
        {xMsg::Update_GnssFixMode, [](P& bar, const QVariant& var) { bar.updateGnssFixMode(var.toInt()); }},
        {xMsg::Update_AppType, &P::handle_UpdateAppType},
        {xMsg::Update_ProgressBar, [](P& bar, const QVariant& var) { bar.updateProgressBar(integers(var)); }},
        {xMsg::Update_StyleSheet, &P::updateStyleSheet},
    };
    return table;
}

void qwStatusBar::handleMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}

void qwStatusBar::handle_MultiClicked()
{
    xqMessageBox box(this);
    xqInputDialog::Request request;
    request.label = QStringLiteral(" ");
    request.echo = QLineEdit::Password;
    request.blankIcon = true;
    const std::optional<QString> typed = xqInputDialog::getText(this, request);
    if (!typed)
        return;
    if (!passes(*typed))
        return;
    if (xZarnAppConfig::isZarnDataLogger()) {
        box.setIcon(QMessageBox::Information);
        box.setText(QStringLiteral("Already engineering mode"));
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        xqMessageBox::updateIcon(&box);
        if (m_Seam)
            m_Seam->ask(box);
        else
            box.exec();
        return;
    }
    // The window ends the link and itself: a certification test still
    // transmitting is asked about first, as on every way out.
    emitMsgToParent(xMsg::Action_Reboot, 2);
}
