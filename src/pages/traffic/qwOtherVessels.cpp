#include "pages/traffic/qwOtherVessels.h"

#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "pages/traffic/qAisObjectData.h"
#include "pages/traffic/qwVesselList.h"
#include "widgets/views/xqScrollArea.h"

#include <QVBoxLayout>

qwOtherVessels::qwOtherVessels(QWidget* parent) : xqWidget(parent)
{
    setObjectName(QStringLiteral("qwOtherVessels"));
    setTheProperty(12);

    m_List = new qwVesselList(this, qwVesselList::Full);
    m_List->updateText();

    auto* content = new QVBoxLayout;
    content->setSpacing(0);
    content->setContentsMargins(0, 0, 0, 0);
    content->addWidget(m_List);
    xqScrollArea::setPageLayout(this, content, xZarnAppConfig::isZarnDataLogger() ? new QWidget : nullptr);

    connect(this, &xqWidget::signalMsgToChild, this, &qwOtherVessels::handle_OtherMsg);
    handlesLineMsgs({xMsg::Update_Nmea0183_Formatter});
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
        updateAisObjectData(qAisObjectData::stationsOf(var));
        break;
    case xMsg::Update_Language:
        m_List->updateText();
        break;
    default:
        break;
    }
}

void qwOtherVessels::updateAisObjectData(const QVector<uint>& stations)
{
    m_List->announce(stations);
}

int qwOtherVessels::queuedCount() const
{
    return m_List->announcedCount();
}

void qwOtherVessels::drainQueue()
{
    m_List->flush();
}
