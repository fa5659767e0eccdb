#pragma once
// The readable text of one AIS radio message: given the armored payload of a
// VDM or VDO sentence, one line per message field, "name: value" and CR LF,
// in the order of the fields in the message, after a name line and the
// header lines (message id, repeat indicator, user id).
//
// Self-contained: the renderer owns its codec and its record and never
// touches the target database, the target model or the bus. A renderer may be
// reused; each text depends on its payload alone. GUI thread; one renderer per
// display request.

#include "ais/xAisMsg.h"
#include "ais/xData_AisObject.h"

#include <QMap>
#include <QObject>
#include <QString>

#include <cstdint>

class qAisMsg : public QObject
{
    Q_OBJECT
public:
    qAisMsg();
    ~qAisMsg() override = default;

    // Fills the EPFS name table.
    void init();
    // Replaces the text by that of the message in `payload` with `fillBits`
    // fill bits. A payload with a character outside the armoring alphabet, or
    // an empty one, has no bits: its text is the header lines with 0.
    void setEncapsulate(const QString& payload, int fillBits);
    QString getMsgContnet() const { return m_Content; }

private:
    void appendMsgContent(const QString& name, int value);
    void appendMsgContent(const QString& name, const QString& value);
    void appendMsgContent_Mmsi(const QString& name, uint32_t mmsi);
    void appendMsgContent_Dimension(uint32_t dimension);
    void appendMsgContent_ETA(uint32_t eta);
    void appendMsgContent_EPFS(unsigned type);
    void appendMsgContent_MsgName(unsigned msgId);
    void appendMsgContent_BinData(const xData_AisObject& o);

    void appendText(const QString& name, const std::string& text);
    // Longitude ('E') or latitude ('N') in 1/10000 minute.
    void appendPosition(const QString& name, int64_t position, char axis);
    void appendBody(unsigned msgId, const xData_AisObject& o);

    xAisMsg m_Codec;
    xData_AisObject m_Record;
    QString m_Content;
    QMap<int, QString> m_EPFS;
};
