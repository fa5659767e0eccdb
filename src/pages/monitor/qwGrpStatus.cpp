/*
 * Shows the device's status lamps, with m_State deciding which are visible, which are lit and
 * which picture each uses. Ticks, device information and direct calls change that state first and
 * then call apply, which carries it to the widgets. The timer runs from construction, stops when
 * the session ends and starts again with the next one.
 */
#include "pages/monitor/qwGrpStatus.h"

#include "core/ui/xqStyleSheet.h"
#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "core/xqLanguist.h"
#include "device/xZarnDeviceInfo.h"
#include "widgets/views/qwLabelStatus.h"
#include "widgets/views/xqGroupBox.h"

#include <QDebug>
#include <QVBoxLayout>

namespace {

// Stretches the picture to the large icon size without keeping its proportions. A path that cannot
// be loaded gives an empty pixmap.
QPixmap lampPicture(const char* path)
{
    return QPixmap(QLatin1String(path))
        .scaled(xqStyleSheet::iconSize_Large(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

int appType()
{
    return int(xZarnAppConfig::getAppType());
}

} // namespace

qwGrpStatus::qwGrpStatus(QWidget* parent)
    : xqWidget(parent)
{
    setObjectName(QStringLiteral("qwGrpStatus"));
    qDebug().noquote() << objectName();
    init(this);
    updateText();
    setupDisp(this);
    setupConnection();
}

void qwGrpStatus::init(QWidget* w)
{
    m_GroupBox = new xqGroupBox(w);
    m_Timer.setInterval(TickMs);
    m_Timer.start();
    for (auto& lamp : m_Lamps)
        lamp = new qwLabelStatus(w);
    // Has to follow the loop, since apply touches every lamp widget.
    resetDeviceStatusIcon();
}

void qwGrpStatus::setupDisp(QWidget* w)
{
    auto* body = new QVBoxLayout(m_GroupBox);
    for (qwLabelStatus* lamp : m_Lamps)
        body->addWidget(lamp);
    body->addStretch(1);

    auto* outer = new QVBoxLayout(w);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(m_GroupBox, 1);
}

void qwGrpStatus::setupConnection()
{
    serve(this, msgTable());
    connect(&m_Timer, &QTimer::timeout, this, &qwGrpStatus::handleTimeout, Qt::UniqueConnection);
}

void qwGrpStatus::updateText()
{
    m_GroupBox->setTitle(xqLanguist::tr("Status"));
    for (int i = 0; i < xStatusLamps::LampCount; ++i)
        m_Lamps[size_t(i)]->setText(xqLanguist::tr(xStatusLamps::Lamps[size_t(i)].caption));
}

void qwGrpStatus::reset()
{
    m_State.reset(appType());
    apply();
}

void qwGrpStatus::setDeviceType(int productType)
{
    m_State.setDeviceType(productType, appType(), xStatusLamps::litBy(productType));
    apply();
}

void qwGrpStatus::handleTimeout()
{
    // Read once, so the product and the lamps looked up for it belong together even within one
    // tick.
    const int product = xZarnDeviceInfo::productType();
    m_State.tick(xZarnAppConfig::isSessionConnected(), product, appType(), xStatusLamps::litBy(product));
    apply();
}

void qwGrpStatus::resetDeviceStatusIcon()
{
    m_State.resetPictures();
    apply();
}

// Unlike setDeviceType and the tick, this passes no set of lit lamps; it only tells the state
// which product and app type it has.
void qwGrpStatus::handle_DeviceInfo()
{
    m_State.identify(xZarnDeviceInfo::productType(), appType());
    apply();
}

// Takes the product from the caller, not from the connected device. While the timer runs, the next
// tick works from the device's own product again.
void qwGrpStatus::lightModel(int productType)
{
    m_State.light(xStatusLamps::litBy(productType));
    apply();
}

void qwGrpStatus::setStatusLED_Velko() { lightModel(xZarnDeviceInfo::Product_Velko); }
void qwGrpStatus::setStatusLED_T573() { lightModel(xZarnDeviceInfo::Product_T57X); }
void qwGrpStatus::setStatusLED_K765() { lightModel(xZarnDeviceInfo::Product_K765); }
void qwGrpStatus::setStatusLED_R310() { lightModel(xZarnDeviceInfo::Product_R310); }
void qwGrpStatus::setStatusLED_K740() { lightModel(xZarnDeviceInfo::Product_K740); }

void qwGrpStatus::apply()
{
    for (int i = 0; i < xStatusLamps::LampCount; ++i) {
        const auto lamp = xStatusLamps::Lamp(i);
        qwLabelStatus* w = m_Lamps[size_t(i)];
        w->setVisible(m_State.isShown(lamp));
        const char* on = m_State.onPicture(lamp);
        // Compares addresses, not text, so that a tick does not load and scale two pictures per
        // lamp for nothing. Equal paths at different addresses only cost a reload, but different
        // paths must not share an address, or the old picture would stay.
        if (on != m_OnPictures[size_t(i)]) {
            w->setStatusPixmap(lampPicture(xStatusLamps::OffPicture), lampPicture(on));
            m_OnPictures[size_t(i)] = on;
        }
        w->setStatus(m_State.isLit(lamp));
    }
}

const xqMsgTable<qwGrpStatus>& qwGrpStatus::msgTable()
{
    using P = qwGrpStatus;
    static const xqMsgTable<P> table{
        {xMsg::Session_Connected, [](P& group, const QVariant&) { group.m_Timer.start(); }},
        {xMsg::Session_Disconnected,
         [](P& group, const QVariant&) {
             // With the ticks stopped, the state left by reset is not worked over every interval
             // while no device is connected; Session_Connected resumes them.
             group.m_Timer.stop();
             group.reset();
         }},
        {xMsg::Update_DeviceInfo, &P::handle_DeviceInfo},
        {xMsg::Update_Language, &P::updateText},
    };
    return table;
}

void qwGrpStatus::handleMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}
