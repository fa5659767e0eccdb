#pragma once
// The user-interface texts that several pages share, fetched by index, and the
// translation context ("xqLanguist") of most of the user interface.
//
// A text is the concatenation of its pieces; each piece is a source text of
// its own for the translation (a piece that ends a line carries its CR LF).
// updateText refills the table in the current language: a piece the installed
// translation lacks stays in English. The main window calls it at start and on
// Update_Language, before the pages fetch their texts again.
//
// Meant for the GUI thread; the table is guarded all the same, so a late
// reader on another thread never sees a half-written text.

#include <QMutex>
#include <QObject>
#include <QString>

#include <array>

using xqLang = int;

class xqLanguist : public QObject
{
    Q_OBJECT
public:
    xqLanguist() = delete;

    static constexpr int TextCount = 25;
    static constexpr int MaxPieces = 4;
    using Pieces = std::array<const char*, MaxPieces>; // unused trailing entries are null

    enum : xqLang {
        Lang_ReadDeviceSettings = 0,
        Lang_ProgramDevice = 1,
        Lang_SendCurrentSetting = 2,
        Lang_GPS = 3,
        Lang_GLONASS = 4,
        Lang_Galileo = 5,
        Lang_BeiDou = 6,
        Lang_AltitudeHigh = 7,
        Lang_AtSeaLevel = 8,
        Lang_DscMonitoring = 9,
        Lang_DscMonitoringNote = 10,
        Lang_DummyVdoOutput = 11,
        Lang_AlarmSentenceOutput = 12,
        Lang_AlarmSentenceNote = 13,
        Lang_OutputAllRx = 14,
        Lang_GSensorDetect = 15,
        Lang_GSensorNote = 16,
        Lang_NmeaConverter = 17,
        Lang_Nmea0183To2000 = 18,
        Lang_Msg27Note = 19,
        Lang_NmeaConvertNote = 20,
        Lang_SendCommand = 21,
        Lang_Encryption = 22,
        Lang_EncryptionKey = 23,
        Lang_EncryptionKeyNote = 24,
    };

    static const std::array<Pieces, TextCount> m_Source;

    // The current text; empty before the first updateText and for an index
    // outside 0 to 24.
    static QString text(xqLang index);
    static void updateText();

private:
    static QMutex m_Lock;
    static std::array<QString, TextCount> m_strText;
};
