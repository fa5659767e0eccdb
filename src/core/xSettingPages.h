#pragma once
// What the main window's settings export needs of four pages, as small
// interfaces the pages implement: the Diagnostics page's sentence log, the
// AtoN page's station and schedule sentences and the device-setting pages'
// sentences (AtoN station, Class B transponder). The window finds them by casting the page of the page id; a page
// that is not built in the active app type (or does not implement its
// interface yet) contributes nothing.
//
// GUI thread only.

#include <string>
#include <vector>

// The Diagnostics page.
class xSettingLog
{
public:
    virtual ~xSettingLog() = default;
    // Empties the sentence log.
    virtual void clearLog() = 0;
    // Appends each sentence, in order, to the sentence log.
    virtual void appendCommands(std::vector<std::string> sentences) = 0;
    // Writes the sentence log to a file the user chooses, tag "Setting".
    virtual void exportSetting() = 0;
};

// The AtoN "Basic Setting" page: the sentences of every station and schedule,
// in command form ('C') or report form ('R'). Named apart from the page's own
// getSettingCmds, which is static (it reads only the stores).
class xStationSettingSource
{
public:
    virtual ~xStationSettingSource() = default;
    virtual std::vector<std::string> stationSettingCmds(char status) = 0;
};

// The "Advanced Setting" page (AtoN station) and the "Configuration" page
// (Class B transponder): their report-form setting sentences.
class xDeviceSettingSource
{
public:
    virtual ~xDeviceSettingSource() = default;
    virtual std::vector<std::string> getSettingCmds() = 0;
};
