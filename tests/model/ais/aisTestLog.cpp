/*
 * Feeds a log line by line through one parser and one assembler and copies out each message as its
 * last sentence completes it, so fragments are joined across lines.
 */
#include "aisTestLog.h"

#include "ais/xData_AisMsgAssembler.h"
#include "nmea/xNmea0183.h"
#include "nmea/xNmea0183_Formatters.h"

#include <QFile>

AisTestLog readAisTestLog(const QString& fileName)
{
    AisTestLog log;
    QFile f(QStringLiteral(ZARN_TEST_DATA_DIR "/nmea/") + fileName);
    // Leaves opened false, which tells the caller a missing log from one without messages.
    if (!f.open(QIODevice::ReadOnly))
        return log;
    log.opened = true;
    xNmea0183 parser;
    xData_AisMsgAssembler assembler;
    while (!f.atEnd()) {
        // Lines as recorded, receiver fields after the checksum included.
        parser.processLineData(f.readLine().toStdString());
        // Invalid lines never reach the assembler or the sentence count.
        if (!parser.isValid() || parser.data().m_DataType != xNmeaFmt::DT_Ais)
            continue;
        ++log.aisSentences;
        switch (assembler.updateByNmea0183(parser.data().m_Fields)) {
        case xAisAssembly::RxComplete:
            log.packets.push_back(assembler.m_Vdm);
            break;
        case xAisAssembly::TxComplete:
            log.packets.push_back(assembler.m_Vdo);
            break;
        default:
            break;
        }
    }
    return log;
}
