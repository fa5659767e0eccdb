#pragma once
// Who holds the device's link besides the user. A firmware transfer
// (AppStatus_FirmwareUpgrade), a Wi-Fi module run (from its start to its end,
// its read-back included) and the device's AT bridge to its Wi-Fi module each
// need every line to be their own: a version query's bridge-off sentence
// would end the bridge, and any other sentence would reach the module as an
// AT command or come between a transfer's blocks. While the link is held the
// program's own senders (the version query, the agent's batches, the settings
// pages' polls) send nothing; the user's actions stay the user's.
//
// Any thread reads it; the GUI thread writes it.

class xqLinkHold
{
public:
    xqLinkHold() = delete;
    static bool isHeld();
    // A Wi-Fi module run starts (true) or has ended (false).
    static void setWiFiRun(bool on);
    static bool isWiFiRun();
};
