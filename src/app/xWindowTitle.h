#pragma once
// The main window's title: a base text by app type (and brand, for app type
// 3), followed while a session is connected by the device's identity from its
// VER reply: " -- " and each non-empty field (model code in app type 7 only,
// software revision, serial number, unique identifier). The unique identifier
// the store holds before any reply ("000000000") counts as empty.

#include <QString>

class xData_NmeaFtm_VER;

class xWindowTitle
{
public:
    xWindowTitle() = delete;

    static QString baseText(int appType, int brand);
    static QString deviceInfo(const xData_NmeaFtm_VER& ver, int appType);
    // The whole title.
    static QString text(int appType, int brand, bool connected, const xData_NmeaFtm_VER& ver);
};
