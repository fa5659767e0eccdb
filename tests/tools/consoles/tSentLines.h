#pragma once
// What a console page sends: the lines it puts on the bus as Send_NMEA0183_Data,
// exactly as they leave (checksum and CR LF included). A builder's lines reach
// its page one queued hop later, so tests wait for them.

#include "core/xMsg.h"
#include "widgets/base/xqWidget.h"

#include <QObject>
#include <QStringList>

class tSentLines : public QObject
{
public:
    explicit tSentLines(xqWidget* page)
    {
        connect(page, &xqWidget::signalMsgToParent, this, [this](int msg, const QVariant& var) {
            if (msg == xMsg::Send_NMEA0183_Data)
                m_Lines << var.toString();
        });
    }
    QStringList m_Lines;
};
