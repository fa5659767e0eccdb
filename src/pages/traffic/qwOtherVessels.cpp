/*
 * Hosts one full vessel table and passes bus messages on to it. Announced station numbers are
 * unpacked from the message and queued in the table by announce; they become visible when the
 * table flushes, by itself or through drainQueue. The page keeps no vessel data of its own.
 */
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

    // The message table is handed over last because each of its handlers uses m_List, which must
    // exist by then.
    serve(this, msgTable());
}

const xqMsgTable<qwOtherVessels>& qwOtherVessels::msgTable()
{
    using P = qwOtherVessels;
    static const xqMsgTable<P> table{
        {xMsg::Session_Disconnected, [](P& page, const QVariant&) { page.m_List->reset(); }},
        {xMsg::Update_Nmea0183_Formatter, [](P& page, const QVariant& var) { page.m_List->handle_Nmea0183(var.toString()); }},
        {xMsg::Update_AisObjectData,
         [](P& page, const QVariant& var) { page.updateAisObjectData(qAisObjectData::stationsOf(var)); }},
        {xMsg::Update_Language, [](P& page, const QVariant&) { page.m_List->updateText(); }},
    };
    return table;
}

void qwOtherVessels::handle_OtherMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}

void qwOtherVessels::updateAisObjectData(const QVector<uint>& stations)
{
    m_List->announce(stations);
}

// The count is the table's own queue, which updateAisObjectData fills and drainQueue has the table
// show.
int qwOtherVessels::queuedCount() const
{
    return m_List->announcedCount();
}

void qwOtherVessels::drainQueue()
{
    m_List->flush();
}
