#include "pages/traffic/qwOtherVessels.h"

#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "pages/traffic/qwVesselList.h"
#include "widgets/views/xqScrollArea.h"

#include <QVBoxLayout>

qwOtherVessels::qwOtherVessels(QWidget* parent) : xqWidget(parent)
{
    setObjectName(QStringLiteral("qwOtherVessels"));
    setTheProperty(12);
    m_DrainTimer.setInterval(DrainIntervalMs);
    m_DrainTimer.start();

    m_List = new qwVesselList(this, qwVesselList::Full);
    m_List->updateText();

    auto* content = new QVBoxLayout;
    content->setSpacing(0);
    content->setContentsMargins(0, 0, 0, 0);
    content->addWidget(m_List);
    xqScrollArea::setPageLayout(this, content, xZarnAppConfig::isZarnDataLogger() ? new QWidget : nullptr);

    connect(this, &xqWidget::signalMsgToChild, this, &qwOtherVessels::handle_OtherMsg);
    connect(&m_DrainTimer, &QTimer::timeout, this, &qwOtherVessels::drainQueue);
}

void qwOtherVessels::handle_OtherMsg(int msg, const QVariant& var)
{
    switch (msg) {
    case xMsg::Session_Disconnected:
        m_List->reset();
        break;
    case xMsg::Update_Nmea0183_Formatter:
        m_List->handle_Nmea0183(var.toString());
        break;
    case xMsg::Update_AisObjectData:
        updateAisObjectData(var.toUInt());
        break;
    case xMsg::Update_Language:
        m_List->updateText();
        break;
    default:
        break;
    }
}

void qwOtherVessels::updateAisObjectData(uint32_t mmsi)
{
    m_Queue.announce(*m_List, mmsi);
}

void qwOtherVessels::drainQueue()
{
    m_Queue.drainInto(*m_List);
}
