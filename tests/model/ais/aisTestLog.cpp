#include "aisTestLog.h"

#include "ais/xData_AisMsgAssembler.h"
#include "nmea/xNmea0183.h"
#include "nmea/xNmea0183_Formatters.h"

#include <QFile>
#include <QRegularExpression>

AisTestLog readAisTestLog(const QString& fileName)
{
    AisTestLog log;
    QFile f(QStringLiteral(ZARN_TEST_DATA_DIR "/nmea/") + fileName);
    if (!f.open(QIODevice::ReadOnly))
        return log;
    log.opened = true;
    static const QRegularExpression trailing(QStringLiteral("(\\*[0-9A-Fa-f]{2}),.*$"));
    xNmea0183 parser;
    xData_AisMsgAssembler assembler;
    while (!f.atEnd()) {
        QString line = QString::fromLatin1(f.readLine()).trimmed();
        line.replace(trailing, QStringLiteral("\\1"));
        parser.processLineData((line + "\r\n").toStdString());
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
