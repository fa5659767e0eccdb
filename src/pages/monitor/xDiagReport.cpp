/*
 * Collects program, system and device data into one JSON text and saves it to disk. The member
 * overloads fetch what changes from call to call (clock time, app type, product type, own MMSI)
 * and pass it to the static overloads, which do the formatting; the static content() still reads
 * the device stores itself. The finished text goes to write() as a separate step, and secrets are
 * masked there, so the string content() returns is not yet masked.
 */
#include "pages/monitor/xDiagReport.h"

#include "core/xZarnAppConfig.h"
#include "core/xqSecretLine.h"
#include "device/xData_AisClassB.h"
#include "device/xData_AppVerison.h"
#include "device/xData_GNSS.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"
#include "device/xZarnProductTable.h"
#include "nmea/xNmea0183_ex.h"
#include "pages/traffic/xLogFileWriter.h"

#include <QSaveFile>
#include <QStandardPaths>
#include <QSysInfo>

#include <nlohmann/json.hpp>

#include <string>

namespace {

using json = nlohmann::json;

std::string utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

// A section without entries leaves no key in the report, so a reader has to expect missing
// sections. The brace lists passed below become JSON objects because each element is a pair
// starting with a string.
void insertIfNotEmpty(json& doc, const char* key, json section)
{
    if (!section.empty())
        doc[key] = std::move(section);
}

// An unknown product type and a product without a diagData function both give an empty object,
// which insertIfNotEmpty then leaves out.
json deviceData(int productType)
{
    const xZarnProductTable::Row* product = xZarnProductTable::find(productType);
    return product && product->diagData ? product->diagData() : json::object();
}

} // namespace

// An empty function is replaced here because calling one throws; the other methods can therefore
// call m_Clock without a test.
xDiagReport::xDiagReport(Clock clock)
    : m_Clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); }))
{
}

QString xDiagReport::content(const xDiagCounters::Values& counters) const
{
    return content(counters, m_Clock(), xZarnAppConfig::getAppType(), xZarnDeviceInfo::productType());
}

// Reads the clock anew, so the stamp in the name can be later than the SystemTime of a content()
// made before it.
QString xDiagReport::fileName() const
{
    return fileName(xData_AisClassB::mmsi(), m_Clock());
}

QString xDiagReport::proposedPath() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) + QLatin1Char('/') + fileName();
}

QString xDiagReport::content(const xDiagCounters::Values& counters, const QDateTime& now, int appType,
                             int productType)
{
    json doc = json::object();
    insertIfNotEmpty(doc, "AisConfigurationTool",
                     {{"SystemTime", utf8(now.toString(QStringLiteral("yyyyMMdd HH:mm:ss")))},
                      {"Version", xData_AppVerison::getAppVersion()}});
    insertIfNotEmpty(doc, "OperatingSystem",
                     {{"Architecture", utf8(QSysInfo::currentCpuArchitecture())},
                      {"Type", utf8(QSysInfo::productType())},
                      {"Version", utf8(QSysInfo::productVersion())}});
    insertIfNotEmpty(doc, "DeviceVersion", xData_NmeaCommon::getJsonData());
    insertIfNotEmpty(doc, "GNSS",
                     {{"Latitude", xNmea0183_ex::formatPos(xData_GNSS::latitude(), 4, 'N')},
                      {"Longitude", xNmea0183_ex::formatPos(xData_GNSS::longitude(), 4, 'E')},
                      {"Date", xData_GNSS::dateText()},
                      {"Time", xData_GNSS::timeText()}});
    if (appType == xZarnAppConfig::AppType_AisClassB || appType == xZarnAppConfig::AppType_ZarnDataLogger)
        insertIfNotEmpty(doc, "AisData", xData_AisClassB::getJsonData());
    insertIfNotEmpty(doc, "DeviceData", deviceData(productType));
    insertIfNotEmpty(doc, "Diagnostics",
                     {{"RxCountChA", std::to_string(counters[xDiagCounters::Rx_A])},
                      {"RxCountChB", std::to_string(counters[xDiagCounters::Rx_B])},
                      {"TxCountChA", std::to_string(counters[xDiagCounters::Tx_A])},
                      {"TxCountChB", std::to_string(counters[xDiagCounters::Tx_B])}});
    // Texts come from the device as it sent them: a byte that is no UTF-8
    // becomes U+FFFD instead of aborting the report.
    const std::string text = doc.dump(4, ' ', false, json::error_handler_t::replace);
    return QString::fromUtf8(text.data(), int(text.size()));
}

QString xDiagReport::fileName(quint32 ownMmsi, const QDateTime& now)
{
    // The MMSI is padded with zeros on the left: 2320001 gives "002320001", and 0 gives nine
    // zeros.
    return QStringLiteral("Diagnostics_%1_%2.txt").arg(ownMmsi, 9, 10, QLatin1Char('0')).arg(timeStamp(now));
}

QString xDiagReport::timeStamp(const QDateTime& now)
{
    return xLogFileWriter::timeStamp(now);
}

bool xDiagReport::write(const QString& path, const QString& content)
{
    // QSaveFile writes to a temporary file and puts it in the target's place in commit(), so a
    // failure before that leaves the old report untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    const QByteArray bytes = xqSecretLine::masked(content).toUtf8(); // the report leaves the ship
    // flush(): a commit after a short flush would replace the old report by a cut one.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    // Can still fail here, when the temporary file cannot take the target's place.
    return file.commit();
}
