/*
 * Parses each received line, updates the shared device stores from it, then calls the matching
 * callbacks from those stores before returning; callbacks left unset are skipped.
 */
#include "support/xDfuReplies.h"

#include "device/xData_NmeaCommon.h"
#include "device/xData_ZARN.h"
#include "nmea/xNmea0183.h"

void xDfuReplies::deliverLine(const QByteArray& line) const
{
    xNmea0183 parser;
    parser.processLineData(line.toStdString());
    if (!parser.isValid())
        return;
    const std::vector<std::string> fields = parser.getFields();
    if (fields.at(0) == "$AIVER") {
        xData_NmeaCommon::updateByNmea0183(fields);
        if (version)
            version(QString::fromStdString(xData_NmeaCommon::FtmVER().m_SoftwareRevision));
        return;
    }
    if (!xData_ZARN::updateByNmea0183(fields))
        return;
    if (xData_ZARN::isPzrn() && xData_ZARN::pzrnData().formatter() == "DFU" && dfu)
        dfu(xData_ZARN::pzrnData());
    // Takes pairs until none is left, whatever their id and even with ack104 unset, so none waits
    // for a later line.
    for (xDebugPar pair(0, 0); xData_ZARN::takeDebugPar(pair);)
        if (pair.m_Id == 104 && ack104)
            ack104(pair.m_Value);
}

void xDfuReplies::deliver(const QByteArray& bytes) const
{
    // "A\r\nB\r\n" splits into "A\r", "B\r" and an empty tail, which is skipped; the others get
    // their line feed back.
    for (const QByteArray& line : bytes.split('\n'))
        if (!line.isEmpty())
            deliverLine(line + '\n');
}
