#pragma once
// The connected device's identity as the identity group shows it: seven rows
// taken from the stored VER reply, the firmware text without its AtoN
// decorations, and the unique identifier read as the own MMSI.

#include "device/xData_NmeaFtm_VER.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <string>

class xDeviceIdentity
{
public:
    xDeviceIdentity() = delete;

    enum Row : int {
        Row_DeviceType,
        Row_VendorId,
        Row_UniqueIdentifier,
        Row_SerialNumber,
        Row_ModelCode,
        Row_FirmwareVersion,
        Row_HardwareVersion,
        RowCount
    };
    struct RowSpec
    {
        const char* caption; // translated in the context "xqLanguist"
        bool compact;        // also shown in the compact form
    };
    static constexpr std::array<RowSpec, RowCount> Rows = {{
        {QT_TRANSLATE_NOOP("xqLanguist", "Device Type"), false},
        {QT_TRANSLATE_NOOP("xqLanguist", "Vendor ID"), false},
        {QT_TRANSLATE_NOOP("xqLanguist", "Unique Identifier"), false},
        {QT_TRANSLATE_NOOP("xqLanguist", "Serial Number"), true},
        {QT_TRANSLATE_NOOP("xqLanguist", "Model Code"), false},
        {QT_TRANSLATE_NOOP("xqLanguist", "Firmware Version"), true},
        {QT_TRANSLATE_NOOP("xqLanguist", "Hardware Version"), false},
    }};

    using Values = std::array<QString, RowCount>;

    // The software revision without the first "ATON-" and then without the
    // first " (TYPE 3)" (both case-sensitive): "ATON-1.2.3 (TYPE 3)" is "1.2.3".
    static QString cleanFirmwareText(const QString& revision);

    // The row values of an identity, in row order, texts read as UTF-8 and
    // shown as the device holds them (IEC 61162-1 escapes as the characters
    // they stand for, before the firmware text's decorations go); the
    // store's "no device" placeholder identifier shows as empty.
    static Values values(const xData_NmeaFtm_VER& ver);
    // The same from one copy of the store.
    static Values fromStore();

    // The unique identifier as a number: 0 unless the whole text is decimal
    // digits whose value fits 32 bits. Before any VER it reads "000000000",
    // which is 0 as well (no own MMSI).
    static quint32 identifierNumber(const std::string& identifier);
};
