#pragma once
// The ids of the message bus. A message is (id, payload); the payload kind of each
// id is fixed by its sender and checked by its receivers (a payload that does not
// convert is ignored). The names are the system's own, misspellings included.

#include <QObject>

class xMsg : public QObject
{
    Q_OBJECT
public:
    xMsg() = delete;

    enum xMsgType {
        Session_Close = 0,
        Session_Connect = 1,
        Session_Connected = 2,
        Session_Diconnect = 3,
        Session_Diconnect_Manually = 4,
        Session_Disconnected = 5,
        Session_DataReceive = 6,
        Session_DataReceive_RawData = 7,
        Session_DataReceive_TcpSocket = 8,
        Session_DataTransmit = 9,
        Session_DataTransmit_RawData = 10,
        Session_Reconnect = 11,
        Session_SetAutoReconnectEnabled = 12,
        Session_SetQueryVerEnabled = 13,
        Switch_Current_Tab_Configuration = 14,
        Switch_Current_Tab_Diagnostic = 15,
        Switch_Current_Tab_GNSS = 16,
        Switch_Current_Tab_OtherVessel = 17,
        Switch_Current_Tab_WiFi = 18,
        Update_Layout = 19,
        Update_DisplayData = 20,
        Update_Nmea0183Data = 21,
        Update_Nmea0183_Formatter = 22,
        Update_Nmea0183_Formatter_TXT = 23,
        Update_GnssData = 24,
        Update_GnssFixMode = 25,
        Update_DeviceInfo = 26,
        Update_AtoNData = 27,
        Update_RxAisMsgLog = 28,
        Update_TxAisMsgLog = 29,
        Update_TagBlockData = 30,
        // A line for the console went onto the link now (the session engine
        // handed it to the port); payload xTxItem. Sent by the connection
        // bar, in turn with the received lines.
        Update_SendData = 31,
        Update_AisObjectData = 32,
        Update_xPZRN = 33,
        Update_xPZRN_Text = 34,
        Update_xDebugPar = 35,
        Update_ZarnData = 36,
        Update_AppTitle = 37,
        Update_DeviceBIIT = 38,
        Update_CorVaneT573 = 39,
        Update_VelkoData = 40,
        Update_UserData_K765 = 41,
        Update_UserData_K740 = 42,
        Update_UserData_R310 = 43,
        Update_AppType = 44,
        Update_ToggleMax = 45,
        Update_WindowState_Min = 46,
        Update_ShipListSelect = 47,
        Update_SessionRawData = 48,
        Update_Language = 49,
        Update_UI = 50,
        Add_ExportSetting = 51,
        Action_Reboot = 52,
        MenuAction = 53,
        ImportSetting = 54,
        MsgBox_AutoClose = 55,
        Send_Commands = 56,
        Send_NMEA0183_Data = 57,
        Send_NMEA0183_Data_WithoutPromptInConsole = 58,
        Send_DelayToSendComamnds = 59,
        Query_Version = 60,
        Query_DeviceSetting = 61,
        Update_WindowState = 62,
        Update_WindowPosition = 63,
        Update_ApplyStyleSheet = 64,
        Update_ProgressBar = 65,
        Update_ProgressDialogText = 66,
        Update_StyleSheet = 67,
        Event_Close = 68,
        QT_WindowState = 69,
        QT_SetWindowState = 70,
        LA_InputFile = 71,
        LA_MmsiAllow = 72,
        LA_ParserDone = 73,
        LA_ParserSentence = 74,
        LA_UpdateProgress = 75,
        LA_Start = 76,
        LA_AppenLog = 77,
        Thread_Stop = 78,
        Thread_Add = 79,
        Delete_Station = 80,
        Add_AtoNStation = 81,
        Schedule_Changed = 82,
        File_Export = 83,
        Set_WiFi_BridgeMode = 84,
        Update_AT_Command = 85,
        Transmit_AT_Command = 86,
        Update_WiFi_Tab = 87,
        // What became of one item sent to the device (Send_NMEA0183_Data,
        // ..._WithoutPromptInConsole, Session_DataTransmit_RawData): written,
        // refused or not sent; payload xTxOutcome. Sent by the session engine,
        // and by a paced batch for the items it stopped before sending.
        Session_DataTransmit_Outcome = 88,
        // A sender withdraws its items still queued for the link; payload: its
        // sender key. Each withdrawn item gets the outcome "not sent".
        Session_DataTransmit_Cancel = 89,
        // The end of a link travelling the receive road behind the lines read
        // before it; payload: the stage that passed it on and the link it
        // ended (linkEnded). The connection bar hears of the end by a signal
        // of the session engine, which may overtake the engine's last lines
        // (they can still wait for the hub), so it asks the engine (stage 2),
        // which puts it on the road behind every line it sent (stage 0); the
        // parser stage passes it on (1). The data router turns stage 1 into
        // Session_Disconnected, so stores are reset after those lines were
        // applied, unless a later link is up by then: the end of an old link
        // never ends a new one.
        Session_LinkEnded = 90,
        // The end of an imported settings file travelling the receive road
        // behind the file's lines: put on the bus by the import (stage 0)
        // once its last line is handed on, passed on by the parser stage (1)
        // and the data router (2) behind what those lines became; payload
        // importPassed. The import is told complete when stage 2 comes back,
        // so the notice never comes before the pages were handed what the
        // file set.
        ImportSetting_Passed = 91,
        // The bytes of a line the link ended before its line end came (a
        // peer that closed, a port that went or was closed), without a line
        // end and masked as a received line is; payload QByteArray. Sent by
        // the session engine before the link's end. No sentence: it is for
        // the consoles and their recordings to show as cut, never parsed.
        Session_DataReceive_Cut = 92,
        xMsgCount = 93,
    };
    Q_ENUM(xMsgType)

    // Who passed Session_LinkEnded on.
    enum LinkEndedStage { LinkEndedAtLink = 0, LinkEndedAfterParser = 1, LinkEndedAtBar = 2 };
    // The payload of Session_LinkEnded: the stage and the number of the link
    // that ended (xZarnAppConfig::sessionLink; 0: not known, never stale).
    static int linkEnded(LinkEndedStage stage, int link) { return link * 4 + int(stage); }
    static LinkEndedStage linkEndedStage(int payload) { return LinkEndedStage(payload & 3); }
    static int linkEndedLink(int payload) { return payload >> 2; }

    // Who passed ImportSetting_Passed on, and its payload: the stage and the
    // number of the import it ends.
    enum ImportPassedStage { ImportPassedAtImport = 0, ImportPassedAfterParser = 1, ImportPassedAfterRouter = 2 };
    static int importPassed(ImportPassedStage stage, int import) { return import * 4 + int(stage); }
    static ImportPassedStage importPassedStage(int payload) { return ImportPassedStage(payload & 3); }
    static int importPassedImport(int payload) { return payload >> 2; }

    // The action a MenuAction message carries: chosen in the menu (or, for
    // the settings export, on the Diagnostics page) and carried out by the
    // main window.
    enum xMenuAction {
        MenuAction_ImportSetting = 0,
        MenuAction_ExportSetting = 1,
        MenuAction_Exit = 2,
        MenuAction_ThemeLight = 3,
        MenuAction_ThemeDark = 4,
        MenuAction_TabsOnTop = 5,
        MenuAction_TabsOnLeft = 6,
        MenuAction_FontLarger = 7,
        MenuAction_FontSmaller = 8,
        MenuAction_English = 9,
        MenuAction_Chinese = 10,
        MenuAction_About = 11,
    };
    Q_ENUM(xMenuAction)
};
