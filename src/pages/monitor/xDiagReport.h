#pragma once
// The diagnosis report: one JSON document (keys sorted, indented by four)
// with the program and operating system, the device's identity and
// settings, the own ship, the GNSS position and time and the Diagnostics
// page's counters; its file name and its writing.
//
// The clock is a seam: the page hands one to the report (tests a fixed time).

#include "pages/monitor/xDiagCounters.h"

#include <QDateTime>
#include <QString>

#include <functional>

class xDiagReport
{
public:
    using Clock = std::function<QDateTime()>;

    // Shown when the chosen file cannot be written; translated in the context "xqLanguist".
    static constexpr const char* WriteFailText = QT_TRANSLATE_NOOP("xqLanguist", "File open fail");

    // Without a clock the local time is used.
    explicit xDiagReport(Clock clock = {});

    // The report as the stores, the app type and the product type are now (cfgReportContent).
    QString content(const xDiagCounters::Values& counters) const;
    // "Diagnostics_<own MMSI, nine digits>_<time stamp>.txt".
    QString fileName() const;
    // The file name in the user's desktop folder.
    QString proposedPath() const;

    // The report for a given time, app type and product type.
    static QString content(const xDiagCounters::Values& counters, const QDateTime& now, int appType,
                           int productType);
    static QString fileName(quint32 ownMmsi, const QDateTime& now);
    // "yyyyMMdd_HHmmss": the log files' time stamp (xLogFileWriter::timeStamp).
    static QString timeStamp(const QDateTime& now);
    // Replaces the file with the report in UTF-8 (text mode: CR LF on
    // Windows). False when the file could not be opened or written; a file
    // that was there is then left as it was.
    static bool write(const QString& path, const QString& content);

private:
    Clock m_Clock;
};
