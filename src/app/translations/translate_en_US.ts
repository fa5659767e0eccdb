<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>qwAtoNStation</name>
    <message>
        <source>Channel A</source>
        <translation>Channel A</translation>
    </message>
    <message>
        <source>Channel B</source>
        <translation>Channel B</translation>
    </message>
    <message>
        <source>Silent (No transmission)</source>
        <translation>Silent (No transmission)</translation>
    </message>
    <message>
        <source>Continue operation</source>
        <translation>Continue operation</translation>
    </message>
</context>
<context>
    <name>qwDiagnostics</name>
    <message>
        <source>Save Report File</source>
        <translation>Save Report File</translation>
    </message>
    <message>
        <source>Log Files(*.txt)</source>
        <translation>Log Files(*.txt)</translation>
    </message>
</context>
<context>
    <name>qwFirmwareUpgrade</name>
    <message>
        <source>Connect the device with the computer and power on the device.</source>
        <translation>Connect the device with the computer and power on the device.</translation>
    </message>
    <message>
        <source>Select the related serial port and press &quot;Connect&quot; button.</source>
        <translation>Select the related serial port and press &quot;Connect&quot; button.</translation>
    </message>
    <message>
        <source>if the serial port is not show in the list, click &quot;Refresh&quot; button.</source>
        <translation>if the serial port is not show in the list, click &quot;Refresh&quot; button.</translation>
    </message>
    <message>
        <source>Select serial port, then press [Connect] button to connect your device.</source>
        <translation>Select serial port, then press [Connect] button to connect your device.</translation>
    </message>
    <message>
        <source>Choose the firmware upgrade file (*.pdfu).</source>
        <translation>Choose the firmware upgrade file (*.pdfu).</translation>
    </message>
    <message>
        <source>Press [Start] button to perform the firmware upgrade process.</source>
        <translation>Press [Start] button to perform the firmware upgrade process.</translation>
    </message>
    <message>
        <source>Please wait... This may take about 3 minutes.</source>
        <translation>Please wait... This may take about 3 minutes.</translation>
    </message>
    <message>
        <source>Do not un-plug your device while updating.</source>
        <translation>Do not un-plug your device while updating.</translation>
    </message>
    <message>
        <source>Click &quot;Browse&quot; to select the firmware upgrade %1 file.</source>
        <translation>Click &quot;Browse&quot; to select the firmware upgrade %1 file.</translation>
    </message>
    <message>
        <source>drag-and-drop is also accept.</source>
        <translation>drag-and-drop is also accept.</translation>
    </message>
    <message>
        <source>Open Firmware File</source>
        <translation>Open Firmware File</translation>
    </message>
    <message>
        <source>Connected: waiting for the device to identify itself.</source>
        <translation>Connected: waiting for the device to identify itself.</translation>
    </message>
    <message>
        <source>The connection to %1 was lost.</source>
        <translation>The connection to %1 was lost.</translation>
    </message>
    <message>
        <source>Press [Connect] button to connect again.</source>
        <translation>Press [Connect] button to connect again.</translation>
    </message>
    <message>
        <source>Enter the device&apos;s IP address and port, then press [Connect] button to connect your device.</source>
        <translation>Enter the device&apos;s IP address and port, then press [Connect] button to connect your device.</translation>
    </message>
    <message>
        <source>Reading the firmware image...</source>
        <translation>Reading the firmware image...</translation>
    </message>
</context>
<context>
    <name>qwKVQ108</name>
    <message>
        <source>Open Directory</source>
        <translation>Open Directory</translation>
    </message>
</context>
<context>
    <name>xqLanguist</name>
    <message>
        <source>File </source>
        <translation>File </translation>
    </message>
    <message>
        <source>View </source>
        <translation>View </translation>
    </message>
    <message>
        <source>Language </source>
        <translation>Language </translation>
    </message>
    <message>
        <source>Help </source>
        <translation>Help </translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Increase</source>
        <translation>Increase</translation>
    </message>
    <message>
        <source>Decrease</source>
        <translation>Decrease</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Chinese (Traditional Chinese)</source>
        <translation>Chinese (Traditional Chinese)</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>File open fail</source>
        <translation>File open fail</translation>
    </message>
    <message>
        <source>Serial Data</source>
        <translation>Serial Data</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>Basic Setting</source>
        <translation>Basic Setting</translation>
    </message>
    <message>
        <source>Advanced Setting</source>
        <translation>Advanced Setting</translation>
    </message>
    <message>
        <source>GNSS Status</source>
        <translation>GNSS Status</translation>
    </message>
    <message>
        <source>Diagnostics</source>
        <translation>Diagnostics</translation>
    </message>
    <message>
        <source>Firmware Upgrade</source>
        <translation>Firmware Upgrade</translation>
    </message>
    <message>
        <source>Other Vessels</source>
        <translation>Other Vessels</translation>
    </message>
    <message>
        <source>Home Page</source>
        <translation>Home Page</translation>
    </message>
    <message>
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>Auxiliary</source>
        <translation>Auxiliary</translation>
    </message>
    <message>
        <source>Device Functionality</source>
        <translation>Device Functionality</translation>
    </message>
    <message>
        <source>Read device settings</source>
        <translation>Read device settings</translation>
    </message>
    <message>
        <source>Program Device</source>
        <translation>Program Device</translation>
    </message>
    <message>
        <source>Send current setting to device</source>
        <translation>Send current setting to device</translation>
    </message>
    <message>
        <source>GPS</source>
        <translation>GPS</translation>
    </message>
    <message>
        <source>GLONASS</source>
        <translation>GLONASS</translation>
    </message>
    <message>
        <source>Galileo</source>
        <translation>Galileo</translation>
    </message>
    <message>
        <source>BeiDou</source>
        <translation>BeiDou</translation>
    </message>
    <message>
        <source>Altitude higher than 500m</source>
        <translation>Altitude higher than 500m</translation>
    </message>
    <message>
        <source>At sea level</source>
        <translation>At sea level</translation>
    </message>
    <message>
        <source>DSC Monitoring</source>
        <translation>DSC Monitoring</translation>
    </message>
    <message>
        <source>The option decides whether device will be able to<byte value="xd"/>
</source>
        <translation>The option decides whether device will be able to<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>receive shore station messages with its DSC receiver.</source>
        <translation>receive shore station messages with its DSC receiver.</translation>
    </message>
    <message>
        <source>Dummy VDO output</source>
        <translation>Dummy VDO output</translation>
    </message>
    <message>
        <source>Alarm sentence output</source>
        <translation>Alarm sentence output</translation>
    </message>
    <message>
        <source>The option decides whether the device will output alarm sentences<byte value="xd"/>
</source>
        <translation>The option decides whether the device will output alarm sentences<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>which are typically triggered when COG or HDG data is no more available.<byte value="xd"/>
</source>
        <translation>which are typically triggered when COG or HDG data is no more available.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Default setting is disable.<byte value="xd"/>
</source>
        <translation>Default setting is disable.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>The enable option activates alarm output.</source>
        <translation>The enable option activates alarm output.</translation>
    </message>
    <message>
        <source>Output all Rx messages</source>
        <translation>Output all Rx messages</translation>
    </message>
    <message>
        <source>G sensor detect</source>
        <translation>G sensor detect</translation>
    </message>
    <message>
        <source>When detect G-force over threshold,<byte value="xd"/>
</source>
        <translation>When detect G-force over threshold,<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>system will trigger transmit AIS message 12 with following text.<byte value="xd"/>
</source>
        <translation>system will trigger transmit AIS message 12 with following text.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>NMEA Converter</source>
        <translation>NMEA Converter</translation>
    </message>
    <message>
        <source>Convert NMEA 0183 to NMEA 2000</source>
        <translation>Convert NMEA 0183 to NMEA 2000</translation>
    </message>
    <message>
        <source>The message 27 is primarily intended for long range detection of AIS Class A and Class B &quot;SO&quot; equipped vessels typically by satellite.<byte value="xd"/>
</source>
        <translation>The message 27 is primarily intended for long range detection of AIS Class A and Class B &quot;SO&quot; equipped vessels typically by satellite.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>When the option is checked, the device will start transmitting message 27.<byte value="xd"/>
</source>
        <translation>When the option is checked, the device will start transmitting message 27.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>The frequency will be 156.775 and 156.825 MHz</source>
        <translation>The frequency will be 156.775 and 156.825 MHz</translation>
    </message>
    <message>
        <source>Enable data convert between NMEA 0183 and NMEA 2000.</source>
        <translation>Enable data convert between NMEA 0183 and NMEA 2000.</translation>
    </message>
    <message>
        <source>Send command</source>
        <translation>Send command</translation>
    </message>
    <message>
        <source>Encryption</source>
        <translation>Encryption</translation>
    </message>
    <message>
        <source>Encryption Key</source>
        <translation>Encryption Key</translation>
    </message>
    <message>
        <source>Encryption key, maximum 16 alphabetical characters.</source>
        <translation>Encryption key, maximum 16 alphabetical characters.</translation>
    </message>
    <message>
        <source>Real Station</source>
        <translation>Real Station</translation>
    </message>
    <message>
        <source>Virtual Station</source>
        <translation>Virtual Station</translation>
    </message>
    <message>
        <source>Synthetic Station</source>
        <translation>Synthetic Station</translation>
    </message>
    <message>
        <source>Add an AtoN Station</source>
        <translation>Add an AtoN Station</translation>
    </message>
    <message>
        <source>Current station count reach limit</source>
        <translation>Current station count reach limit</translation>
    </message>
    <message>
        <source>Sec.</source>
        <translation>Sec.</translation>
    </message>
    <message>
        <source>Min.</source>
        <translation>Min.</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Hour</translation>
    </message>
    <message>
        <source>Access Scheme</source>
        <translation>Access Scheme</translation>
    </message>
    <message>
        <source>Message Scheduling</source>
        <translation>Message Scheduling</translation>
    </message>
    <message>
        <source>Channel A</source>
        <translation>Channel A</translation>
    </message>
    <message>
        <source>Channel B</source>
        <translation>Channel B</translation>
    </message>
    <message>
        <source>Msg. ID</source>
        <translation>Msg. ID</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Start UTC</source>
        <translation>Start UTC</translation>
    </message>
    <message>
        <source>Start Slot</source>
        <translation>Start Slot</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Interval</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Reference point</source>
        <translation>Reference point</translation>
    </message>
    <message>
        <source>RACON</source>
        <translation>RACON</translation>
    </message>
    <message>
        <source>Fixed structure off-shore</source>
        <translation>Fixed structure off-shore</translation>
    </message>
    <message>
        <source>Emergency Wreck Marking Buoy</source>
        <translation>Emergency Wreck Marking Buoy</translation>
    </message>
    <message>
        <source>Light, withour sectors</source>
        <translation>Light, withour sectors</translation>
    </message>
    <message>
        <source>Light, with sectors</source>
        <translation>Light, with sectors</translation>
    </message>
    <message>
        <source>Leading Light Front</source>
        <translation>Leading Light Front</translation>
    </message>
    <message>
        <source>Leading Light Rear</source>
        <translation>Leading Light Rear</translation>
    </message>
    <message>
        <source>Beacon, Cardinal N</source>
        <translation>Beacon, Cardinal N</translation>
    </message>
    <message>
        <source>Beacon, Cardinal E</source>
        <translation>Beacon, Cardinal E</translation>
    </message>
    <message>
        <source>Beacon, Cardinal S</source>
        <translation>Beacon, Cardinal S</translation>
    </message>
    <message>
        <source>Beacon, Cardinal W</source>
        <translation>Beacon, Cardinal W</translation>
    </message>
    <message>
        <source>Beacon, Port hand</source>
        <translation>Beacon, Port hand</translation>
    </message>
    <message>
        <source>Beacon, Starboard hand</source>
        <translation>Beacon, Starboard hand</translation>
    </message>
    <message>
        <source>Beacon, Preferred Channel port hand</source>
        <translation>Beacon, Preferred Channel port hand</translation>
    </message>
    <message>
        <source>Beacon, Preferred Channel starboard hand</source>
        <translation>Beacon, Preferred Channel starboard hand</translation>
    </message>
    <message>
        <source>Beacon, Isolated danger</source>
        <translation>Beacon, Isolated danger</translation>
    </message>
    <message>
        <source>Beacon, Safe water</source>
        <translation>Beacon, Safe water</translation>
    </message>
    <message>
        <source>Beacon, Special mark</source>
        <translation>Beacon, Special mark</translation>
    </message>
    <message>
        <source>Cardinal Mark N</source>
        <translation>Cardinal Mark N</translation>
    </message>
    <message>
        <source>Cardinal Mark E</source>
        <translation>Cardinal Mark E</translation>
    </message>
    <message>
        <source>Cardinal Mark S</source>
        <translation>Cardinal Mark S</translation>
    </message>
    <message>
        <source>Cardinal Mark W</source>
        <translation>Cardinal Mark W</translation>
    </message>
    <message>
        <source>Port hand Mark</source>
        <translation>Port hand Mark</translation>
    </message>
    <message>
        <source>Starboard hand Mark</source>
        <translation>Starboard hand Mark</translation>
    </message>
    <message>
        <source>Preferred Channel Port hand</source>
        <translation>Preferred Channel Port hand</translation>
    </message>
    <message>
        <source>Preferred Channel Starboard hand</source>
        <translation>Preferred Channel Starboard hand</translation>
    </message>
    <message>
        <source>Isolated danger</source>
        <translation>Isolated danger</translation>
    </message>
    <message>
        <source>Safe Water</source>
        <translation>Safe Water</translation>
    </message>
    <message>
        <source>Special Mark</source>
        <translation>Special Mark</translation>
    </message>
    <message>
        <source>Light Vessel/LANBY/Rigs</source>
        <translation>Light Vessel/LANBY/Rigs</translation>
    </message>
    <message>
        <source>(0) Default(Undefined)</source>
        <translation>(0) Default(Undefined)</translation>
    </message>
    <message>
        <source>(1) GPS</source>
        <translation>(1) GPS</translation>
    </message>
    <message>
        <source>(2) GLONASS</source>
        <translation>(2) GLONASS</translation>
    </message>
    <message>
        <source>(3) Combined GPS/GLONASS</source>
        <translation>(3) Combined GPS/GLONASS</translation>
    </message>
    <message>
        <source>(7) Surveyed</source>
        <translation>(7) Surveyed</translation>
    </message>
    <message>
        <source>(8) Galileo</source>
        <translation>(8) Galileo</translation>
    </message>
    <message>
        <source>(15) Internal GNSS</source>
        <translation>(15) Internal GNSS</translation>
    </message>
    <message>
        <source>(0) Low (&gt; 10m)</source>
        <translation>(0) Low (&gt; 10m)</translation>
    </message>
    <message>
        <source>(1) High (&lt; 10m)</source>
        <translation>(1) High (&lt; 10m)</translation>
    </message>
    <message>
        <source>Maintain current schedule</source>
        <translation>Maintain current schedule</translation>
    </message>
    <message>
        <source>Use another schedule</source>
        <translation>Use another schedule</translation>
    </message>
    <message>
        <source>12.5 Watt</source>
        <translation>12.5 Watt</translation>
    </message>
    <message>
        <source>5 Watt</source>
        <translation>5 Watt</translation>
    </message>
    <message>
        <source>2 Watt</source>
        <translation>2 Watt</translation>
    </message>
    <message>
        <source>1 Watt</source>
        <translation>1 Watt</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Disable</translation>
    </message>
    <message>
        <source>Delete Station</source>
        <translation>Delete Station</translation>
    </message>
    <message>
        <source>When a MMSI is deleted, all associated messages and transmission schedules for that MMSI will be deleted.</source>
        <translation>When a MMSI is deleted, all associated messages and transmission schedules for that MMSI will be deleted.</translation>
    </message>
    <message>
        <source>Do you want to delete the station?</source>
        <translation>Do you want to delete the station?</translation>
    </message>
    <message>
        <source>Command:</source>
        <translation>Command:</translation>
    </message>
    <message>
        <source>enter NMEA 0183 command here</source>
        <translation>enter NMEA 0183 command here</translation>
    </message>
    <message>
        <source>Send Command</source>
        <translation>Send Command</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Enter Command:</source>
        <translation>Enter Command:</translation>
    </message>
    <message>
        <source>Received messages channel A</source>
        <translation>Received messages channel A</translation>
    </message>
    <message>
        <source>Received messages channel B</source>
        <translation>Received messages channel B</translation>
    </message>
    <message>
        <source>Transmitted messages channel A</source>
        <translation>Transmitted messages channel A</translation>
    </message>
    <message>
        <source>Transmitted messages channel B</source>
        <translation>Transmitted messages channel B</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Export Setting</source>
        <translation>Export Setting</translation>
    </message>
    <message>
        <source>Import Setting</source>
        <translation>Import Setting</translation>
    </message>
    <message>
        <source>Export Diagnosis</source>
        <translation>Export Diagnosis</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>Generate</translation>
    </message>
    <message>
        <source>Generate a report of basic ship information</source>
        <translation>Generate a report of basic ship information</translation>
    </message>
    <message>
        <source>Product Serial Number</source>
        <translation>Product Serial Number</translation>
    </message>
    <message>
        <source>Product Firmware Version</source>
        <translation>Product Firmware Version</translation>
    </message>
    <message>
        <source>Generate Configuration Summary</source>
        <translation>Generate Configuration Summary</translation>
    </message>
    <message>
        <source>Device Internal Data</source>
        <translation>Device Internal Data</translation>
    </message>
    <message>
        <source>System Check</source>
        <translation>System Check</translation>
    </message>
    <message>
        <source>Rx/Tx Statistic</source>
        <translation>Rx/Tx Statistic</translation>
    </message>
    <message>
        <source>Tx/Rx</source>
        <translation>Tx/Rx</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>AIS Channel A or B</source>
        <translation>AIS Channel A or B</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>AIS message count</source>
        <translation>AIS message count</translation>
    </message>
    <message>
        <source>Elapsed (sec)</source>
        <translation>Elapsed (sec)</translation>
    </message>
    <message>
        <source>Elapsed time since last update</source>
        <translation>Elapsed time since last update</translation>
    </message>
    <message>
        <source>Recevied</source>
        <translation>Recevied</translation>
    </message>
    <message>
        <source>Transmitted</source>
        <translation>Transmitted</translation>
    </message>
    <message>
        <source>Rx/Tx Statistics</source>
        <translation>Rx/Tx Statistics</translation>
    </message>
    <message>
        <source>Alarm Status</source>
        <translation>Alarm Status</translation>
    </message>
    <message>
        <source>Open setting file</source>
        <translation>Open setting file</translation>
    </message>
    <message>
        <source>Text file(*.txt)</source>
        <translation>Text file(*.txt)</translation>
    </message>
    <message>
        <source>More...</source>
        <translation>More...</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Lap (second)</source>
        <translation>Lap (second)</translation>
    </message>
    <message>
        <source>Match sentence</source>
        <translation>Match sentence</translation>
    </message>
    <message>
        <source>Key pattern</source>
        <translation>Key pattern</translation>
    </message>
    <message>
        <source>Tx status</source>
        <translation>Tx status</translation>
    </message>
    <message>
        <source>Antenna VSWR</source>
        <translation>Antenna VSWR</translation>
    </message>
    <message>
        <source>Rx Channel 1</source>
        <translation>Rx Channel 1</translation>
    </message>
    <message>
        <source>Rx Channel 2</source>
        <translation>Rx Channel 2</translation>
    </message>
    <message>
        <source>Direct synchronisation</source>
        <translation>Direct synchronisation</translation>
    </message>
    <message>
        <source>Device Type</source>
        <translation>Device Type</translation>
    </message>
    <message>
        <source>Vendor ID</source>
        <translation>Vendor ID</translation>
    </message>
    <message>
        <source>Unique Identifier</source>
        <translation>Unique Identifier</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>Serial Number</translation>
    </message>
    <message>
        <source>Model Code</source>
        <translation>Model Code</translation>
    </message>
    <message>
        <source>Firmware Version</source>
        <translation>Firmware Version</translation>
    </message>
    <message>
        <source>Hardware Version</source>
        <translation>Hardware Version</translation>
    </message>
    <message>
        <source>MMSI</source>
        <translation>MMSI</translation>
    </message>
    <message>
        <source>Ship&apos;s Name</source>
        <translation>Ship&apos;s Name</translation>
    </message>
    <message>
        <source>Call Sign</source>
        <translation>Call Sign</translation>
    </message>
    <message>
        <source>Vessel Type</source>
        <translation>Vessel Type</translation>
    </message>
    <message>
        <source>AtoN&apos;s Name</source>
        <translation>AtoN&apos;s Name</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>Tx Timeout</source>
        <translation>Tx Timeout</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Silent Mode</source>
        <translation>Silent Mode</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Is vessel MMSI valid?</source>
        <translation>Is vessel MMSI valid?</translation>
    </message>
    <message>
        <source>Is external power supply OK?</source>
        <translation>Is external power supply OK?</translation>
    </message>
    <message>
        <source>Is GNSS(GPS) position fixed?</source>
        <translation>Is GNSS(GPS) position fixed?</translation>
    </message>
    <message>
        <source>Has AIS received a position report?</source>
        <translation>Has AIS received a position report?</translation>
    </message>
    <message>
        <source>Has AIS transmitted a position report?</source>
        <translation>Has AIS transmitted a position report?</translation>
    </message>
    <message>
        <source>Reset is not configured ([Service] ResetGuard).</source>
        <translation>Reset is not configured ([Service] ResetGuard).</translation>
    </message>
    <message>
        <source>NMEA 2 Input/Output</source>
        <translation>NMEA 2 Input/Output</translation>
    </message>
    <message>
        <source>NMEA 2 Input</source>
        <translation>NMEA 2 Input</translation>
    </message>
    <message>
        <source>reset NMEA 0183 baud rate to 38400<byte value="xd"/>
GNSS output rate to 1 sec</source>
        <translation>reset NMEA 0183 baud rate to 38400<byte value="xd"/>
GNSS output rate to 1 sec</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Ship&apos;s Dimensions and GNSS Antenna Location</source>
        <translation>Ship&apos;s Dimensions and GNSS Antenna Location</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>0 ~ 511 meter</source>
        <translation>0 ~ 511 meter</translation>
    </message>
    <message>
        <source>0 ~ 63 meter</source>
        <translation>0 ~ 63 meter</translation>
    </message>
    <message>
        <source>Plesae contact your dealer if you are unsure of your MMSI number.</source>
        <translation>Plesae contact your dealer if you are unsure of your MMSI number.</translation>
    </message>
    <message>
        <source>MMSI clear is not configured ([Service] MidGuard).</source>
        <translation>MMSI clear is not configured ([Service] MidGuard).</translation>
    </message>
    <message>
        <source>MMSI clear is not configured ([Service] TpsGuard).</source>
        <translation>MMSI clear is not configured ([Service] TpsGuard).</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Disabled</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Enabled</translation>
    </message>
    <message>
        <source>Tag Block</source>
        <translation>Tag Block</translation>
    </message>
    <message>
        <source>UNIX time</source>
        <translation>UNIX time</translation>
    </message>
    <message>
        <source>Source Id</source>
        <translation>Source Id</translation>
    </message>
    <message>
        <source>Encryption Enabled</source>
        <translation>Encryption Enabled</translation>
    </message>
    <message>
        <source>Encryption Addressed</source>
        <translation>Encryption Addressed</translation>
    </message>
    <message>
        <source>Encryption Dest MMSI</source>
        <translation>Encryption Dest MMSI</translation>
    </message>
    <message>
        <source>Device value %1</source>
        <translation>Device value %1</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>Generate a new file name</source>
        <translation>Generate a new file name</translation>
    </message>
    <message>
        <source>record file path</source>
        <translation>record file path</translation>
    </message>
    <message>
        <source>File path</source>
        <translation>File path</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Recording</translation>
    </message>
    <message>
        <source>Start record</source>
        <translation>Start record</translation>
    </message>
    <message>
        <source> Path:</source>
        <translation> Path:</translation>
    </message>
    <message>
        <source>Claer log?</source>
        <translation>Claer log?</translation>
    </message>
    <message>
        <source>Elapsed Time:</source>
        <translation>Elapsed Time:</translation>
    </message>
    <message>
        <source>bottom</source>
        <translation>bottom</translation>
    </message>
    <message>
        <source>Srcoll to button</source>
        <translation>Srcoll to button</translation>
    </message>
    <message>
        <source>Hex mode</source>
        <translation>Hex mode</translation>
    </message>
    <message>
        <source>Display Hex data</source>
        <translation>Display Hex data</translation>
    </message>
    <message>
        <source>Font Size:</source>
        <translation>Font Size:</translation>
    </message>
    <message>
        <source>Set font size</source>
        <translation>Set font size</translation>
    </message>
    <message>
        <source>Clear log</source>
        <translation>Clear log</translation>
    </message>
    <message>
        <source>Save to File</source>
        <translation>Save to File</translation>
    </message>
    <message>
        <source>Save log to file</source>
        <translation>Save log to file</translation>
    </message>
    <message>
        <source>On</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <source>Degrees, 0 ~ 90. Default is 91</source>
        <translation>Degrees, 0 ~ 90. Default is 91</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minutes</translation>
    </message>
    <message>
        <source>Minutes of decimal-fraction part, one ten thousandth</source>
        <translation>Minutes of decimal-fraction part, one ten thousandth</translation>
    </message>
    <message>
        <source>Degrees, 0 ~ 180. Default is 181</source>
        <translation>Degrees, 0 ~ 180. Default is 181</translation>
    </message>
    <message>
        <source>Minutes, 0 ~ 59.</source>
        <translation>Minutes, 0 ~ 59.</translation>
    </message>
    <message>
        <source>Refresh serial port list</source>
        <translation>Refresh serial port list</translation>
    </message>
    <message>
        <source>Remote port</source>
        <translation>Remote port</translation>
    </message>
    <message>
        <source>Local IP</source>
        <translation>Local IP</translation>
    </message>
    <message>
        <source>Toggle connection type</source>
        <translation>Toggle connection type</translation>
    </message>
    <message>
        <source>Remote IP</source>
        <translation>Remote IP</translation>
    </message>
    <message>
        <source>Serial Port</source>
        <translation>Serial Port</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>   Connect</source>
        <translation>   Connect</translation>
    </message>
    <message>
        <source>Not connected: nothing was sent</source>
        <translation>Not connected: nothing was sent</translation>
    </message>
    <message>
        <source>Settings import waits until the device&apos;s settings are read (Cancel stops it)</source>
        <translation>Settings import waits until the device&apos;s settings are read (Cancel stops it)</translation>
    </message>
    <message>
        <source>File too large to import: %1 (limit %2)</source>
        <translation>File too large to import: %1 (limit %2)</translation>
    </message>
    <message>
        <source>%1 line(s) longer than %2 bytes skipped</source>
        <translation>%1 line(s) longer than %2 bytes skipped</translation>
    </message>
    <message>
        <source>%1 line(s) refused: a byte above 0x7F, which no device sends (a sentence carries printable ASCII only)</source>
        <translation>%1 line(s) refused: a byte above 0x7F, which no device sends (a sentence carries printable ASCII only)</translation>
    </message>
    <message>
        <source>%1 line(s) not applied: %2</source>
        <translation type="vanished">%1 line(s) not applied: %2</translation>
    </message>
    <message>
        <source>the identity of the unit the file was made from (this unit keeps its own)</source>
        <translation>the identity of the unit the file was made from (this unit keeps its own)</translation>
    </message>
    <message>
        <source>encryption settings, which this unit does not offer</source>
        <translation>encryption settings, which this unit does not offer</translation>
    </message>
    <message>
        <source>settings of another product, which this unit does not take</source>
        <translation>settings of another product, which this unit does not take</translation>
    </message>
    <message>
        <source>Send command failed (%1/%2): %3 (%4)</source>
        <translation>Send command failed (%1/%2): %3 (%4)</translation>
    </message>
    <message>
        <source>The reset guard number is not configured ([Service] ResetGuard in config.ini): nothing was sent.</source>
        <translation>The reset guard number is not configured ([Service] ResetGuard in config.ini): nothing was sent.</translation>
    </message>
    <message>
        <source>Create Station</source>
        <translation>Create Station</translation>
    </message>
    <message>
        <source>New AtoN MMSI</source>
        <translation>New AtoN MMSI</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>Send current AtoN Station settings to device</source>
        <translation>Send current AtoN Station settings to device</translation>
    </message>
    <message>
        <source>Add AtoN</source>
        <translation>Add AtoN</translation>
    </message>
    <message>
        <source>Retrieve setting from AIS AtoN device</source>
        <translation>Retrieve setting from AIS AtoN device</translation>
    </message>
    <message>
        <source>The MMSI of the AtoN Station</source>
        <translation>The MMSI of the AtoN Station</translation>
    </message>
    <message>
        <source>AtoN Station</source>
        <translation>AtoN Station</translation>
    </message>
    <message>
        <source>Dimensions and GPS Antenna Location</source>
        <translation>Dimensions and GPS Antenna Location</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Transceiver</source>
        <translation>Transceiver</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Delete AtoN Station</source>
        <translation>Delete AtoN Station</translation>
    </message>
    <message>
        <source>input AtoN Name here</source>
        <translation>input AtoN Name here</translation>
    </message>
    <message>
        <source>Name of Aids-to-Navigation, maximum 34 characters</source>
        <translation>Name of Aids-to-Navigation, maximum 34 characters</translation>
    </message>
    <message>
        <source>Transmitting power level</source>
        <translation>Transmitting power level</translation>
    </message>
    <message>
        <source>Type of electronic position fixing deive</source>
        <translation>Type of electronic position fixing deive</translation>
    </message>
    <message>
        <source>Off-position threshold, 0 ~ 1000 meter</source>
        <translation>Off-position threshold, 0 ~ 1000 meter</translation>
    </message>
    <message>
        <source>Type of Aids-to-Navigation</source>
        <translation>Type of Aids-to-Navigation</translation>
    </message>
    <message>
        <source>MMSI:</source>
        <translation>MMSI:</translation>
    </message>
    <message>
        <source>Station Type:</source>
        <translation>Station Type:</translation>
    </message>
    <message>
        <source>Type of AtoN</source>
        <translation>Type of AtoN</translation>
    </message>
    <message>
        <source>Type of EPFS</source>
        <translation>Type of EPFS</translation>
    </message>
    <message>
        <source>Position Accuracy</source>
        <translation>Position Accuracy</translation>
    </message>
    <message>
        <source>Off Position threshold</source>
        <translation>Off Position threshold</translation>
    </message>
    <message>
        <source>Off-Position behavior</source>
        <translation>Off-Position behavior</translation>
    </message>
    <message>
        <source>Power Level</source>
        <translation>Power Level</translation>
    </message>
    <message>
        <source>AtoN</source>
        <translation>AtoN</translation>
    </message>
    <message>
        <source>Remark</source>
        <translation>Remark</translation>
    </message>
    <message>
        <source>Initial</source>
        <translation>Initial</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>Lap</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Lap Time</source>
        <translation>Lap Time</translation>
    </message>
    <message>
        <source>File not exist</source>
        <translation>File not exist</translation>
    </message>
    <message>
        <source>NMEA 0183 Baud Rate</source>
        <translation>NMEA 0183 Baud Rate</translation>
    </message>
    <message>
        <source>Port 1</source>
        <translation>Port 1</translation>
    </message>
    <message>
        <source>Port 2</source>
        <translation>Port 2</translation>
    </message>
    <message>
        <source>GNSS Setting</source>
        <translation>GNSS Setting</translation>
    </message>
    <message>
        <source>Output Interval</source>
        <translation>Output Interval</translation>
    </message>
    <message>
        <source>GNSS System</source>
        <translation>GNSS System</translation>
    </message>
    <message>
        <source>NMEA Version</source>
        <translation>NMEA Version</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Enable long-range AIS broadcast Message 27</source>
        <translation>Enable long-range AIS broadcast Message 27</translation>
    </message>
    <message>
        <source>Enable NMEA Converter</source>
        <translation>Enable NMEA Converter</translation>
    </message>
    <message>
        <source>Disable Output</source>
        <translation>Disable Output</translation>
    </message>
    <message>
        <source>Configure NMEA 0183 Baud Rate</source>
        <translation>Configure NMEA 0183 Baud Rate</translation>
    </message>
    <message>
        <source>GNSS Update Rate</source>
        <translation>GNSS Update Rate</translation>
    </message>
    <message>
        <source>GNSS Mode</source>
        <translation>GNSS Mode</translation>
    </message>
    <message>
        <source>Advanced Configuration</source>
        <translation>Advanced Configuration</translation>
    </message>
    <message>
        <source>NMEA 1 Output</source>
        <translation>NMEA 1 Output</translation>
    </message>
    <message>
        <source>NMEA 1 Input</source>
        <translation>NMEA 1 Input</translation>
    </message>
    <message>
        <source>NMEA 2 Output</source>
        <translation>NMEA 2 Output</translation>
    </message>
    <message>
        <source>NMEA version</source>
        <translation>NMEA version</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Pin Assign</source>
        <translation>Pin Assign</translation>
    </message>
    <message>
        <source>No patch need to apply.</source>
        <translation>No patch need to apply.</translation>
    </message>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <source>NMEA 0183 Port 1</source>
        <translation>NMEA 0183 Port 1</translation>
    </message>
    <message>
        <source>NMEA 0183 Port 2</source>
        <translation>NMEA 0183 Port 2</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>Master</translation>
    </message>
    <message>
        <source>Slave</source>
        <translation>Slave</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Schedule</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>GNSS</source>
        <translation>GNSS</translation>
    </message>
    <message>
        <source>NMEA 0183</source>
        <translation>NMEA 0183</translation>
    </message>
    <message>
        <source>Status Inputs</source>
        <translation>Status Inputs</translation>
    </message>
    <message>
        <source>Chaining Setting</source>
        <translation>Chaining Setting</translation>
    </message>
    <message>
        <source>XDR Setting</source>
        <translation>XDR Setting</translation>
    </message>
    <message>
        <source>Low power</source>
        <translation>Low power</translation>
    </message>
    <message>
        <source>Set low power setting</source>
        <translation>Set low power setting</translation>
    </message>
    <message>
        <source>Retrieve device setting</source>
        <translation>Retrieve device setting</translation>
    </message>
    <message>
        <source>Enable NMEA 0183 port</source>
        <translation>Enable NMEA 0183 port</translation>
    </message>
    <message>
        <source>Port 1 Baud Rate</source>
        <translation>Port 1 Baud Rate</translation>
    </message>
    <message>
        <source>Port 2 Baud Rate</source>
        <translation>Port 2 Baud Rate</translation>
    </message>
    <message>
        <source>Lantern status port</source>
        <translation>Lantern status port</translation>
    </message>
    <message>
        <source>Dynamic Model</source>
        <translation>Dynamic Model</translation>
    </message>
    <message>
        <source>XDR Mapping</source>
        <translation>XDR Mapping</translation>
    </message>
    <message>
        <source>Low Power Mechanism</source>
        <translation>Low Power Mechanism</translation>
    </message>
    <message>
        <source>Enable low power mechanism</source>
        <translation>Enable low power mechanism</translation>
    </message>
    <message>
        <source>Wakeup input pin</source>
        <translation>Wakeup input pin</translation>
    </message>
    <message>
        <source>USB Rx</source>
        <translation>USB Rx</translation>
    </message>
    <message>
        <source>NMEA 0183 A Rx</source>
        <translation>NMEA 0183 A Rx</translation>
    </message>
    <message>
        <source>NMEA 0183 B Rx</source>
        <translation>NMEA 0183 B Rx</translation>
    </message>
    <message>
        <source>Off-Position Alarm Message Content Setting</source>
        <translation>Off-Position Alarm Message Content Setting</translation>
    </message>
    <message>
        <source>Alarm message text content</source>
        <translation>Alarm message text content</translation>
    </message>
    <message>
        <source>message content text</source>
        <translation>message content text</translation>
    </message>
    <message>
        <source>Set the content for the SRM message</source>
        <translation>Set the content for the SRM message</translation>
    </message>
    <message>
        <source>Destiantion MMSI</source>
        <translation>Destiantion MMSI</translation>
    </message>
    <message>
        <source>Redundant</source>
        <translation>Redundant</translation>
    </message>
    <message>
        <source>Enable redundancy mode</source>
        <translation>Enable redundancy mode</translation>
    </message>
    <message>
        <source>Repeater Function</source>
        <translation>Repeater Function</translation>
    </message>
    <message>
        <source>SART</source>
        <translation>SART</translation>
    </message>
    <message>
        <source>AIS Message 6</source>
        <translation>AIS Message 6</translation>
    </message>
    <message>
        <source>AIS Message 8</source>
        <translation>AIS Message 8</translation>
    </message>
    <message>
        <source>AIS Message 21</source>
        <translation>AIS Message 21</translation>
    </message>
    <message>
        <source>Output a dummy NMEA 0183 VDO sentence every second</source>
        <translation>Output a dummy NMEA 0183 VDO sentence every second</translation>
    </message>
    <message>
        <source>Output all received AIS messages</source>
        <translation>Output all received AIS messages</translation>
    </message>
    <message>
        <source>Reset settings</source>
        <translation>Reset settings</translation>
    </message>
    <message>
        <source>Reset advanced settings</source>
        <translation>Reset advanced settings</translation>
    </message>
    <message>
        <source>reset NMEA 0183 baud rate to 115200<byte value="xd"/>
GNSS output rate to 1 sec</source>
        <translation>reset NMEA 0183 baud rate to 115200<byte value="xd"/>
GNSS output rate to 1 sec</translation>
    </message>
    <message>
        <source>Reset AtoN Stations settings</source>
        <translation>Reset AtoN Stations settings</translation>
    </message>
    <message>
        <source>reset all AtoN stations setting</source>
        <translation>reset all AtoN stations setting</translation>
    </message>
    <message>
        <source>G sensor</source>
        <translation>G sensor</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>Threshold</translation>
    </message>
    <message>
        <source>Cooldown (second)</source>
        <translation>Cooldown (second)</translation>
    </message>
    <message>
        <source>SRM text</source>
        <translation>SRM text</translation>
    </message>
    <message>
        <source>Status Bits Logic</source>
        <translation>Status Bits Logic</translation>
    </message>
    <message>
        <source>(%1 #1) Light on</source>
        <translation>(%1 #1) Light on</translation>
    </message>
    <message>
        <source>(%1 #2) Light health</source>
        <translation>(%1 #2) Light health</translation>
    </message>
    <message>
        <source>(%1 #3) RACON status</source>
        <translation>(%1 #3) RACON status</translation>
    </message>
    <message>
        <source>DI</source>
        <translation>DI</translation>
    </message>
    <message>
        <source>%1 mg</source>
        <translation>%1 mg</translation>
    </message>
    <message>
        <source>set low power setting</source>
        <translation>set low power setting</translation>
    </message>
    <message>
        <source>refresh</source>
        <translation>refresh</translation>
    </message>
    <message>
        <source>Low power mechanism</source>
        <translation>Low power mechanism</translation>
    </message>
    <message>
        <source>VELKO</source>
        <translation>VELKO</translation>
    </message>
    <message>
        <source>Low power mode</source>
        <translation>Low power mode</translation>
    </message>
    <message>
        <source>CON1 RS-232 BaudRate</source>
        <translation>CON1 RS-232 BaudRate</translation>
    </message>
    <message>
        <source>CON2 RS-232 BaudRate</source>
        <translation>CON2 RS-232 BaudRate</translation>
    </message>
    <message>
        <source>GPS output Interval</source>
        <translation>GPS output Interval</translation>
    </message>
    <message>
        <source>20 = WIG</source>
        <translation>20 = WIG</translation>
    </message>
    <message>
        <source>30 = Vessel-Fishing</source>
        <translation>30 = Vessel-Fishing</translation>
    </message>
    <message>
        <source>31 = Vessel-Towing</source>
        <translation>31 = Vessel-Towing</translation>
    </message>
    <message>
        <source>32 = Vessel-Tow&gt;200m,breadth&gt;25m</source>
        <translation>32 = Vessel-Tow&gt;200m,breadth&gt;25m</translation>
    </message>
    <message>
        <source>33 = Vessel-Dredge,Underwater OP</source>
        <translation>33 = Vessel-Dredge,Underwater OP</translation>
    </message>
    <message>
        <source>34 = Vessel-Diving OP</source>
        <translation>34 = Vessel-Diving OP</translation>
    </message>
    <message>
        <source>35 = Vessel-Military OP</source>
        <translation>35 = Vessel-Military OP</translation>
    </message>
    <message>
        <source>36 = Vessel-Sailing</source>
        <translation>36 = Vessel-Sailing</translation>
    </message>
    <message>
        <source>37 = Vessel-Pleasure craft</source>
        <translation>37 = Vessel-Pleasure craft</translation>
    </message>
    <message>
        <source>40 = HSC</source>
        <translation>40 = HSC</translation>
    </message>
    <message>
        <source>50 = Pilot vessel</source>
        <translation>50 = Pilot vessel</translation>
    </message>
    <message>
        <source>51 = Search &amp; rescue vessel</source>
        <translation>51 = Search &amp; rescue vessel</translation>
    </message>
    <message>
        <source>52 = Tug</source>
        <translation>52 = Tug</translation>
    </message>
    <message>
        <source>53 = Port tender</source>
        <translation>53 = Port tender</translation>
    </message>
    <message>
        <source>54 = Anti-pollution vessel</source>
        <translation>54 = Anti-pollution vessel</translation>
    </message>
    <message>
        <source>55 = Law enforcement vessel</source>
        <translation>55 = Law enforcement vessel</translation>
    </message>
    <message>
        <source>58 = Medical transport</source>
        <translation>58 = Medical transport</translation>
    </message>
    <message>
        <source>59 = Resolution 18(Mob-83)</source>
        <translation>59 = Resolution 18(Mob-83)</translation>
    </message>
    <message>
        <source>60 = Passenger ship</source>
        <translation>60 = Passenger ship</translation>
    </message>
    <message>
        <source>70 = Cargo ship</source>
        <translation>70 = Cargo ship</translation>
    </message>
    <message>
        <source>80 = Tanker</source>
        <translation>80 = Tanker</translation>
    </message>
    <message>
        <source>90 = Other types of ship</source>
        <translation>90 = Other types of ship</translation>
    </message>
    <message>
        <source>Others, manual input</source>
        <translation>Others, manual input</translation>
    </message>
    <message>
        <source>0 = Under way using engine (default)</source>
        <translation>0 = Under way using engine (default)</translation>
    </message>
    <message>
        <source>1 = At Anchor</source>
        <translation>1 = At Anchor</translation>
    </message>
    <message>
        <source>2 = Not under command</source>
        <translation>2 = Not under command</translation>
    </message>
    <message>
        <source>3 = Restricted maneuverability</source>
        <translation>3 = Restricted maneuverability</translation>
    </message>
    <message>
        <source>4 = Constrained by draught</source>
        <translation>4 = Constrained by draught</translation>
    </message>
    <message>
        <source>5 = Moored</source>
        <translation>5 = Moored</translation>
    </message>
    <message>
        <source>6 = Aground</source>
        <translation>6 = Aground</translation>
    </message>
    <message>
        <source>7 = Engaged in fishing</source>
        <translation>7 = Engaged in fishing</translation>
    </message>
    <message>
        <source>8 = Under way sailing</source>
        <translation>8 = Under way sailing</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>Others</translation>
    </message>
    <message>
        <source>The MMSI can be programmed only once.</source>
        <translation>The MMSI can be programmed only once.</translation>
    </message>
    <message>
        <source>Configure Vessel Details</source>
        <translation>Configure Vessel Details</translation>
    </message>
    <message>
        <source>MMSI Number:</source>
        <translation>MMSI Number:</translation>
    </message>
    <message>
        <source>vessel MMSI</source>
        <translation>vessel MMSI</translation>
    </message>
    <message>
        <source>Set MMSI</source>
        <translation>Set MMSI</translation>
    </message>
    <message>
        <source>20 characters maximum</source>
        <translation>20 characters maximum</translation>
    </message>
    <message>
        <source>7 characters maximum</source>
        <translation>7 characters maximum</translation>
    </message>
    <message>
        <source>Vessel Type:</source>
        <translation>Vessel Type:</translation>
    </message>
    <message>
        <source>Navigational Status:</source>
        <translation>Navigational Status:</translation>
    </message>
    <message>
        <source>MMSI(Maritime Mobile Service Identity)<byte value="xd"/>
</source>
        <translation>MMSI(Maritime Mobile Service Identity)<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>A unique nine digit number that identifies a particular ship or shore station.<byte value="xd"/>
</source>
        <translation>A unique nine digit number that identifies a particular ship or shore station.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>GNSS NMEA Version shoud be V4.1</source>
        <translation>GNSS NMEA Version shoud be V4.1</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>N/A</translation>
    </message>
    <message>
        <source>Firmware upgrade file path</source>
        <translation>Firmware upgrade file path</translation>
    </message>
    <message>
        <source>Start firmware upgrade</source>
        <translation>Start firmware upgrade</translation>
    </message>
    <message>
        <source>Device model:</source>
        <translation>Device model:</translation>
    </message>
    <message>
        <source>Current firmware version:</source>
        <translation>Current firmware version:</translation>
    </message>
    <message>
        <source>New firmware version:</source>
        <translation>New firmware version:</translation>
    </message>
    <message>
        <source>Firmware file:</source>
        <translation>Firmware file:</translation>
    </message>
    <message>
        <source>The file cannot be opened.</source>
        <translation>The file cannot be opened.</translation>
    </message>
    <message>
        <source>Firmware images cannot be read: [Firmware] is not configured in config.ini.</source>
        <translation>Firmware images cannot be read: [Firmware] is not configured in config.ini.</translation>
    </message>
    <message>
        <source>The file is not a firmware image.</source>
        <translation>The file is not a firmware image.</translation>
    </message>
    <message>
        <source>The file is not a firmware image (*.pdfu).</source>
        <translation>The file is not a firmware image (*.pdfu).</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>The file is empty.</translation>
    </message>
    <message>
        <source>The firmware image is incomplete: a part of it is missing.</source>
        <translation>The firmware image is incomplete: a part of it is missing.</translation>
    </message>
    <message>
        <source>The device is powered by USB only, please connect with 12/24 VDC before configure Wi-Fi setting.</source>
        <translation>The device is powered by USB only, please connect with 12/24 VDC before configure Wi-Fi setting.</translation>
    </message>
    <message>
        <source>No device is connected. Connect a device to configure its Wi-Fi module.</source>
        <translation>No device is connected. Connect a device to configure its Wi-Fi module.</translation>
    </message>
    <message>
        <source>Command: </source>
        <translation>Command: </translation>
    </message>
    <message>
        <source>Command Mode</source>
        <translation>Command Mode</translation>
    </message>
    <message>
        <source>Data Mode</source>
        <translation>Data Mode</translation>
    </message>
    <message>
        <source>IP Adrress:</source>
        <translation>IP Adrress:</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>8-63 ASCII Characters</source>
        <translation>8-63 ASCII Characters</translation>
    </message>
    <message>
        <source>No Password</source>
        <translation>No Password</translation>
    </message>
    <message>
        <source>Show Password</source>
        <translation>Show Password</translation>
    </message>
    <message>
        <source>Password must be at least 8 characters long.</source>
        <translation>Password must be at least 8 characters long.</translation>
    </message>
    <message>
        <source>Read Wi-Fi setting</source>
        <translation>Read Wi-Fi setting</translation>
    </message>
    <message>
        <source>Please choose &quot;Access Point&quot; or &quot;Client&quot;.</source>
        <translation>Please choose &quot;Access Point&quot; or &quot;Client&quot;.</translation>
    </message>
    <message>
        <source>Setup access point</source>
        <translation>Setup access point</translation>
    </message>
    <message>
        <source>Succeed in connecting!</source>
        <translation>Succeed in connecting!</translation>
    </message>
    <message>
        <source>Failed to connect</source>
        <translation>Failed to connect</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>IP Address:</translation>
    </message>
    <message>
        <source>MAC Address:</source>
        <translation>MAC Address:</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>Change Password</translation>
    </message>
    <message>
        <source>Confirm Password</source>
        <translation>Confirm Password</translation>
    </message>
    <message>
        <source>Passwords match.</source>
        <translation>Passwords match.</translation>
    </message>
    <message>
        <source>Passwords do not match.</source>
        <translation>Passwords do not match.</translation>
    </message>
    <message>
        <source>The module&apos;s MAC address is not known yet: read the module first.</source>
        <translation>The module&apos;s MAC address is not known yet: read the module first.</translation>
    </message>
    <message>
        <source>Please wait, it may take about 1 minute</source>
        <translation>Please wait, it may take about 1 minute</translation>
    </message>
    <message>
        <source>&apos;&quot;&apos;, &apos;,&apos; and control characters cannot be entered.</source>
        <translation>&apos;&quot;&apos;, &apos;,&apos; and control characters cannot be entered.</translation>
    </message>
    <message>
        <source>Please check Wi-Fi is in Client Mode.</source>
        <translation>Please check Wi-Fi is in Client Mode.</translation>
    </message>
    <message>
        <source>Scan AP</source>
        <translation>Scan AP</translation>
    </message>
    <message>
        <source>Configure Wi-Fi to be %1</source>
        <translation>Configure Wi-Fi to be %1</translation>
    </message>
    <message>
        <source>enabled</source>
        <translation>enabled</translation>
    </message>
    <message>
        <source>disabled</source>
        <translation>disabled</translation>
    </message>
    <message>
        <source>You are about to reset to default.<byte value="xd"/>
</source>
        <translation>You are about to reset to default.<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>Do you want to continue?</translation>
    </message>
    <message>
        <source>Setup to default setting</source>
        <translation>Setup to default setting</translation>
    </message>
    <message>
        <source>You are about to switch to </source>
        <translation>You are about to switch to </translation>
    </message>
    <message>
        <source>[Client]</source>
        <translation>[Client]</translation>
    </message>
    <message>
        <source>[Access Point]</source>
        <translation>[Access Point]</translation>
    </message>
    <message>
        <source> mode.<byte value="xd"/>
Do you want to continue?</source>
        <translation> mode.<byte value="xd"/>
Do you want to continue?</translation>
    </message>
    <message>
        <source>Change Wi-Fi operation mode</source>
        <translation>Change Wi-Fi operation mode</translation>
    </message>
    <message>
        <source>Then select a point to connect.</source>
        <translation>Then select a point to connect.</translation>
    </message>
    <message>
        <source>Please check Wi-Fi is in Client Mode.<byte value="xd"/>
Then select a point to connect.</source>
        <translation>Please check Wi-Fi is in Client Mode.<byte value="xd"/>
Then select a point to connect.</translation>
    </message>
    <message>
        <source>Please input the password.</source>
        <translation>Please input the password.</translation>
    </message>
    <message>
        <source>Connect to AP</source>
        <translation>Connect to AP</translation>
    </message>
    <message>
        <source>Wi-Fi Information</source>
        <translation>Wi-Fi Information</translation>
    </message>
    <message>
        <source>Wi-Fi Configuration</source>
        <translation>Wi-Fi Configuration</translation>
    </message>
    <message>
        <source>Wi-Fi Mode</source>
        <translation>Wi-Fi Mode</translation>
    </message>
    <message>
        <source>SSID:</source>
        <translation>SSID:</translation>
    </message>
    <message>
        <source>Wi-Fi Module Firmware Version:</source>
        <translation>Wi-Fi Module Firmware Version:</translation>
    </message>
    <message>
        <source>Wi-Fi Service</source>
        <translation>Wi-Fi Service</translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>Factory Reset</translation>
    </message>
    <message>
        <source>Read Config</source>
        <translation>Read Config</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>Access Point</source>
        <translation>Access Point</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>SSID</source>
        <translation>SSID</translation>
    </message>
    <message>
        <source>32 ASCII Characters Maximum</source>
        <translation>32 ASCII Characters Maximum</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP Address</translation>
    </message>
    <message>
        <source>Subnet Mask</source>
        <translation>Subnet Mask</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Program Wi-Fi Module</source>
        <translation>Program Wi-Fi Module</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Timeout!</source>
        <translation>Timeout!</translation>
    </message>
    <message>
        <source>The module was not told everything: the link did not write a command</source>
        <translation type="vanished">The module was not told everything: the link did not write a command</translation>
    </message>
    <message>
        <source>North</source>
        <translation>North</translation>
    </message>
    <message>
        <source>South</source>
        <translation>South</translation>
    </message>
    <message>
        <source>East</source>
        <translation>East</translation>
    </message>
    <message>
        <source>West</source>
        <translation>West</translation>
    </message>
    <message>
        <source>The connection to the device was lost</source>
        <translation>The connection to the device was lost</translation>
    </message>
    <message>
        <source>This server is not configured: set %1Address and %1Port under [Connection] in config.ini.</source>
        <translation>This server is not configured: set %1Address and %1Port under [Connection] in config.ini.</translation>
    </message>
    <message>
        <source>The device is transmitting a certification test. Stop the transmission before disconnecting?</source>
        <translation>The device is transmitting a certification test. Stop the transmission before disconnecting?</translation>
    </message>
    <message>
        <source>The device is transmitting a certification test. Stop the transmission before closing?</source>
        <translation>The device is transmitting a certification test. Stop the transmission before closing?</translation>
    </message>
    <message>
        <source>The device is still transmitting the certification test.</source>
        <translation>The device is still transmitting the certification test.</translation>
    </message>
    <message>
        <source>The test was not sent (%1): nothing transmits.</source>
        <translation>The test was not sent (%1): nothing transmits.</translation>
    </message>
    <message>
        <source>The test was not sent (%1); another start of it went: the device may be transmitting.</source>
        <translation>The test was not sent (%1); another start of it went: the device may be transmitting.</translation>
    </message>
    <message>
        <source>The stop was not sent (%1): the device may still be transmitting.</source>
        <translation>The stop was not sent (%1): the device may still be transmitting.</translation>
    </message>
    <message>
        <source>Own MMSI:</source>
        <translation>Own MMSI:</translation>
    </message>
    <message>
        <source>Latitude:</source>
        <translation>Latitude:</translation>
    </message>
    <message>
        <source>Longitude:</source>
        <translation>Longitude:</translation>
    </message>
    <message>
        <source>COG:</source>
        <translation>COG:</translation>
    </message>
    <message>
        <source>SOG:</source>
        <translation>SOG:</translation>
    </message>
    <message>
        <source>Vessel Count:</source>
        <translation>Vessel Count:</translation>
    </message>
    <message>
        <source>Clear vessel list</source>
        <translation>Clear vessel list</translation>
    </message>
    <message>
        <source>MMSI allow list</source>
        <translation>MMSI allow list</translation>
    </message>
    <message>
        <source>MMSI deny list</source>
        <translation>MMSI deny list</translation>
    </message>
    <message>
        <source>Msg Id allow list</source>
        <translation>Msg Id allow list</translation>
    </message>
    <message>
        <source>Msg Id deny list</source>
        <translation>Msg Id deny list</translation>
    </message>
    <message>
        <source>File write fail</source>
        <translation>File write fail</translation>
    </message>
    <message>
        <source>Select the file to record to</source>
        <translation>Select the file to record to</translation>
    </message>
    <message>
        <source>Select a file to export</source>
        <translation>Select a file to export</translation>
    </message>
    <message>
        <source>Export complete</source>
        <translation>Export complete</translation>
    </message>
    <message>
        <source>Not connected: %1 of %2 lines were sent</source>
        <translation>Not connected: %1 of %2 lines were sent</translation>
    </message>
    <message>
        <source>Not connected: %1 of %2 lines were sent; line %3 may have reached the device</source>
        <translation>Not connected: %1 of %2 lines were sent; line %3 may have reached the device</translation>
    </message>
    <message>
        <source>%1 stopped sending after %2 of %3 lines; line %4 may have reached the device, the lines after it were not sent.</source>
        <translation>%1 stopped sending after %2 of %3 lines; line %4 may have reached the device, the lines after it were not sent.</translation>
    </message>
    <message>
        <source>%1 stopped sending after %2 of %3 lines; the others were not sent.</source>
        <translation>%1 stopped sending after %2 of %3 lines; the others were not sent.</translation>
    </message>
    <message>
        <source>Changes not yet programmed were dropped: %1</source>
        <translation>Changes not yet programmed were dropped: %1</translation>
    </message>
    <message>
        <source>Only letters, digits, blanks and the punctuation from ! to _ can be entered, at most %1.</source>
        <translation>Only letters, digits, blanks and the punctuation from ! to _ can be entered, at most %1.</translation>
    </message>
    <message>
        <source>Enter an SSID.</source>
        <translation>Enter an SSID.</translation>
    </message>
    <message>
        <source>The password must have 8 to 63 ASCII characters.</source>
        <translation>The password must have 8 to 63 ASCII characters.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be programmed: a sentence carries no , * $ ! \ ^ ~, no control character and nothing outside printable ASCII.</source>
        <translation>&quot;%1&quot; cannot be programmed: a sentence carries no , * $ ! \ ^ ~, no control character and nothing outside printable ASCII.</translation>
    </message>
    <message>
        <source>%1 is no longer listed: choose a port</source>
        <translation>%1 is no longer listed: choose a port</translation>
    </message>
    <message>
        <source>Auto detect: no device answered on %1 at any baud rate.</source>
        <translation>Auto detect: no device answered on %1 at any baud rate.</translation>
    </message>
    <message>
        <source>Click to dismiss</source>
        <translation>Click to dismiss</translation>
    </message>
    <message>
        <source>The connection to the device was lost: the transmitter may still be keyed by the certification test.</source>
        <translation>The connection to the device was lost: the transmitter may still be keyed by the certification test.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Importing settings: %1% (%2 line(s))</source>
        <translation>Importing settings: %1% (%2 line(s))</translation>
    </message>
    <message>
        <source>Settings import complete: %1 line(s)</source>
        <translation>Settings import complete: %1 line(s)</translation>
    </message>
    <message>
        <source>Settings import cancelled after %1 line(s)</source>
        <translation>Settings import cancelled after %1 line(s)</translation>
    </message>
    <message>
        <source>Settings import stopped after %1 line(s): the connection was lost</source>
        <translation>Settings import stopped after %1 line(s): the connection was lost</translation>
    </message>
    <message>
        <source>Not connected: no settings were imported</source>
        <translation>Not connected: no settings were imported</translation>
    </message>
    <message>
        <source>Not read from the device yet: %1. Program sends nothing until the device has reported these settings (Refresh reads them again).</source>
        <translation>Not read from the device yet: %1. Program sends nothing until the device has reported these settings (Refresh reads them again).</translation>
    </message>
    <message>
        <source>A field of the station holds what no sentence can carry (a name takes letters, digits and blanks, and no , * $ ! \ ^ ~): Program sends nothing until it is corrected.</source>
        <translation>A field of the station holds what no sentence can carry (a name takes letters, digits and blanks, and no , * $ ! \ ^ ~): Program sends nothing until it is corrected.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be sent: %2. Program sends nothing until it is corrected.</source>
        <translation>&quot;%1&quot; cannot be sent: %2. Program sends nothing until it is corrected.</translation>
    </message>
    <message>
        <source>Skipped: the sentences of the last period are still going out</source>
        <translation>Skipped: the sentences of the last period are still going out</translation>
    </message>
    <message>
        <source>The sentences of one period take longer than %1 s: they go out every %2 s</source>
        <translation>The sentences of one period take longer than %1 s: they go out every %2 s</translation>
    </message>
    <message>
        <source>The module was not read: there is no link to the device</source>
        <translation>The module was not read: there is no link to the device</translation>
    </message>
    <message>
        <source>The module was not read: the link did not write a command</source>
        <translation>The module was not read: the link did not write a command</translation>
    </message>
    <message>
        <source>Send command failed: %1 (%2)</source>
        <translation>Send command failed: %1 (%2)</translation>
    </message>
    <message>
        <source>Baud rate of the serial line behind the network bridge: lines are sent no faster than it carries them</source>
        <translation>Baud rate of the serial line behind the network bridge: lines are sent no faster than it carries them</translation>
    </message>
    <message>
        <source>The module refused &quot;%1&quot;: nothing after it was sent, and the settings were not stored.</source>
        <translation>The module refused &quot;%1&quot;: nothing after it was sent, and the settings were not stored.</translation>
    </message>
    <message>
        <source>operation mode</source>
        <translation>operation mode</translation>
    </message>
    <message>
        <source>channel</source>
        <translation>channel</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>IP address</translation>
    </message>
    <message>
        <source>subnet mask</source>
        <translation>subnet mask</translation>
    </message>
    <message>
        <source>gateway</source>
        <translation>gateway</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>port</source>
        <translation>port</translation>
    </message>
    <message>
        <source>security</source>
        <translation>security</translation>
    </message>
    <message>
        <source>Not read from the module: %1. Read it before programming.</source>
        <translation>Not read from the module: %1. Read it before programming.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed in the command pane: its key is shown masked, so the line stands for no sentence Program could send. Type the key in its field, or put the line back as the page wrote it.</source>
        <translation>&quot;%1&quot; was changed in the command pane: its key is shown masked, so the line stands for no sentence Program could send. Type the key in its field, or put the line back as the page wrote it.</translation>
    </message>
    <message>
        <source>AtoN station %1 is not added: the device&apos;s own MMSI has not been read yet.</source>
        <translation>AtoN station %1 is not added: the device&apos;s own MMSI has not been read yet.</translation>
    </message>
    <message>
        <source>%1 is no MMSI: an AtoN station is added by an MMSI of nine digits, not all zeros.</source>
        <translation>%1 is no MMSI: an AtoN station is added by an MMSI of nine digits, not all zeros.</translation>
    </message>
    <message>
        <source>%1 %2 is not a channel number: a region&apos;s channel has four digits (AIS 1 is 2087); a device reads %2 as %3.</source>
        <translation>%1 %2 is not a channel number: a region&apos;s channel has four digits (AIS 1 is 2087); a device reads %2 as %3.</translation>
    </message>
    <message>
        <source>%1 cannot be sent as it stands: a device takes a region only with both channels and a transition zone of 1 to 8 nautical miles, and drops any other without a word.</source>
        <translation>%1 cannot be sent as it stands: a device takes a region only with both channels and a transition zone of 1 to 8 nautical miles, and drops any other without a word.</translation>
    </message>
    <message>
        <source>Panel closed: the replay paused</source>
        <translation>Panel closed: the replay paused</translation>
    </message>
    <message>
        <source>Modbus address %1 cannot be programmed: the address is %2 to %3.</source>
        <translation>Modbus address %1 cannot be programmed: the address is %2 to %3.</translation>
    </message>
    <message>
        <source>A new station&apos;s MMSI is nine digits, not 000000000: Add sends nothing until one is typed.</source>
        <translation>A new station&apos;s MMSI is nine digits, not 000000000: Add sends nothing until one is typed.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; stands for a hidden secret in copies of a line: an entry holding it cannot be sent.</source>
        <translation>&quot;%1&quot; stands for a hidden secret in copies of a line: an entry holding it cannot be sent.</translation>
    </message>
    <message>
        <source>Destination MMSI &quot;%1&quot; cannot be programmed: an MMSI goes whole, nine digits. Program sends nothing until it is corrected.</source>
        <translation>Destination MMSI &quot;%1&quot; cannot be programmed: an MMSI goes whole, nine digits. Program sends nothing until it is corrected.</translation>
    </message>
    <message>
        <source>G sensor detect cannot be switched with the device&apos;s threshold %1: pick a threshold of 0 to %2 first.</source>
        <translation>G sensor detect cannot be switched with the device&apos;s threshold %1: pick a threshold of 0 to %2 first.</translation>
    </message>
    <message>
        <source>%1 is not a position: a region is sent only with both corners set, at most 90 degrees of latitude and 180 degrees of longitude.</source>
        <translation>%1 is not a position: a region is sent only with both corners set, at most 90 degrees of latitude and 180 degrees of longitude.</translation>
    </message>
    <message>
        <source>The module did not answer &quot;%1&quot;: nothing after it was sent, and the settings were not stored.</source>
        <translation>The module did not answer &quot;%1&quot;: nothing after it was sent, and the settings were not stored.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; refused</source>
        <translation>&quot;%1&quot; refused</translation>
    </message>
    <message>
        <source>&quot;%1&quot; not answered</source>
        <translation>&quot;%1&quot; not answered</translation>
    </message>
    <message>
        <source>%1 of %2 commands failed: %3</source>
        <translation>%1 of %2 commands failed: %3</translation>
    </message>
    <message>
        <source>The module was not read: the link to the device ended</source>
        <translation>The module was not read: the link to the device ended</translation>
    </message>
    <message>
        <source>The link to the device ended before the module&apos;s settings were read back.</source>
        <translation type="vanished">The link to the device ended before the module&apos;s settings were read back.</translation>
    </message>
    <message>
        <source>The link to the device ended during the run: the module was not told everything, and its settings were not read back.</source>
        <translation type="vanished">The link to the device ended during the run: the module was not told everything, and its settings were not read back.</translation>
    </message>
    <message>
        <source>The engineering panel was folded away: %1 stopped sending</source>
        <translation>The engineering panel was folded away: %1 stopped sending</translation>
    </message>
    <message>
        <source>Connection lost: the transmitter may still be keyed</source>
        <translation>Connection lost: the transmitter may still be keyed</translation>
    </message>
    <message>
        <source>Connection lost</source>
        <translation>Connection lost</translation>
    </message>
    <message>
        <source>The device is transmitting a certification test. Stop the transmission before restarting?</source>
        <translation>The device is transmitting a certification test. Stop the transmission before restarting?</translation>
    </message>
    <message>
        <source>The settings could not be saved; the settings file keeps what it held before.</source>
        <translation>The settings could not be saved; the settings file keeps what it held before.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be sent: %2. None of the lines was sent.</source>
        <translation>&quot;%1&quot; cannot be sent: %2. None of the lines was sent.</translation>
    </message>
    <message>
        <source>Not read from the device yet: AID. The chaining list sends nothing until the device has reported its own station, which heads every command (Refresh reads it again).</source>
        <translation>Not read from the device yet: AID. The chaining list sends nothing until the device has reported its own station, which heads every command (Refresh reads it again).</translation>
    </message>
    <message>
        <source>%1 is no MMSI: the chaining list sends an MMSI of nine digits, not all zeros, as it is typed.</source>
        <translation>%1 is no MMSI: the chaining list sends an MMSI of nine digits, not all zeros, as it is typed.</translation>
    </message>
    <message>
        <source>Nothing to set: type the MMSI, nine digits, not all zeros.</source>
        <translation>Nothing to set: type the MMSI, nine digits, not all zeros.</translation>
    </message>
    <message>
        <source>%1 %2 is no position: a device takes at most %3 degrees, or exactly %4 for &quot;not available&quot;.</source>
        <translation>%1 %2 is no position: a device takes at most %3 degrees, or exactly %4 for &quot;not available&quot;.</translation>
    </message>
    <message>
        <source>Not sent: %1 holds a character a sentence cannot carry (&quot;%2&quot;).</source>
        <translation>Not sent: %1 holds a character a sentence cannot carry (&quot;%2&quot;).</translation>
    </message>
    <message>
        <source>Not sent: %1 takes %2 to %3; it shows &quot;%4&quot;.</source>
        <translation type="vanished">Not sent: %1 takes %2 to %3; it shows &quot;%4&quot;.</translation>
    </message>
    <message>
        <source>Not read from the device yet: VER. Set MMSI waits until the device has said whether it holds an MMSI.</source>
        <translation>Not read from the device yet: VER. Set MMSI waits until the device has said whether it holds an MMSI.</translation>
    </message>
    <message>
        <source>The transducer ID pattern of &quot;%1&quot; holds what a sentence cannot carry as typed (, * $ ! \ ^ ~, a control character or a character outside printable ASCII): Program sends nothing until it is corrected.</source>
        <translation>The transducer ID pattern of &quot;%1&quot; holds what a sentence cannot carry as typed (, * $ ! \ ^ ~, a control character or a character outside printable ASCII): Program sends nothing until it is corrected.</translation>
    </message>
    <message>
        <source>%1 %2 is not a channel a device can take: channels are 1001-1028, 1060-1088, 2001-2028 and 2060-2088 (AIS 1 is 2087, AIS 2 is 2088).</source>
        <translation>%1 %2 is not a channel a device can take: channels are 1001-1028, 1060-1088, 2001-2028 and 2060-2088 (AIS 1 is 2087, AIS 2 is 2088).</translation>
    </message>
    <message>
        <source>&apos;&lt;&apos; cannot be entered: this module&apos;s answers holding it are not read, so the setting could not be confirmed.</source>
        <translation>&apos;&lt;&apos; cannot be entered: this module&apos;s answers holding it are not read, so the setting could not be confirmed.</translation>
    </message>
    <message>
        <source>Not sent: Minute/NM takes a number above 0, with &quot;.&quot; as its decimal mark; it shows &quot;%1&quot;.</source>
        <translation>Not sent: Minute/NM takes a number above 0, with &quot;.&quot; as its decimal mark; it shows &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Not sent: with Minute/NM &quot;%1&quot; the test point &quot;%2&quot; lies beyond 180 degrees of longitude.</source>
        <translation>Not sent: with Minute/NM &quot;%1&quot; the test point &quot;%2&quot; lies beyond 180 degrees of longitude.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; not sent (the link refused it)</source>
        <translation>&quot;%1&quot; not sent (the link refused it)</translation>
    </message>
    <message>
        <source>no sentence with a valid checksum</source>
        <translation>no sentence with a valid checksum</translation>
    </message>
    <message>
        <source>sentences no setting is read from</source>
        <translation>sentences no setting is read from</translation>
    </message>
    <message>
        <source>commands and queries, which set nothing (a settings file holds a unit&apos;s reports)</source>
        <translation>commands and queries, which set nothing (a settings file holds a unit&apos;s reports)</translation>
    </message>
    <message>
        <source>reports with a value no setting can hold (its store refuses them)</source>
        <translation>reports with a value no setting can hold (its store refuses them)</translation>
    </message>
    <message>
        <source>Read refused: it waits until the settings import ends (the device&apos;s answers would replace the settings the file sets)</source>
        <translation>Read refused: it waits until the settings import ends (the device&apos;s answers would replace the settings the file sets)</translation>
    </message>
    <message>
        <source>Settings import stopped after %1 line(s): %2</source>
        <translation>Settings import stopped after %1 line(s): %2</translation>
    </message>
    <message>
        <source>Settings import waits until the device identifies itself (Cancel stops it)</source>
        <translation>Settings import waits until the device identifies itself (Cancel stops it)</translation>
    </message>
    <message>
        <source>the device did not identify itself (no answer to its version query), so no setting could be applied; import again once it is identified</source>
        <translation>the device did not identify itself (no answer to its version query), so no setting could be applied; import again once it is identified</translation>
    </message>
    <message>
        <source>the device is of no product whose settings this program reads</source>
        <translation>the device is of no product whose settings this program reads</translation>
    </message>
    <message>
        <source>Import refused: a settings import is running; import again once it ends (Cancel stops it)</source>
        <translation>Import refused: a settings import is running; import again once it ends (Cancel stops it)</translation>
    </message>
    <message>
        <source>the device did not identify itself (no version query was sent: the connection bar&apos;s version query is off), so no setting could be applied; import again once it is identified</source>
        <translation>the device did not identify itself (no version query was sent: the connection bar&apos;s version query is off), so no setting could be applied; import again once it is identified</translation>
    </message>
    <message>
        <source>the device did not identify itself (its version query was held back while a run held the link), so no setting could be applied; import again once it is identified</source>
        <translation>the device did not identify itself (its version query was held back while a run held the link), so no setting could be applied; import again once it is identified</translation>
    </message>
    <message>
        <source>the device did not identify itself (its version query could not be written to the link), so no setting could be applied; import again once it is identified</source>
        <translation>the device did not identify itself (its version query could not be written to the link), so no setting could be applied; import again once it is identified</translation>
    </message>
    <message>
        <source>another unit answered on the link (its version reply names another unit), so the file&apos;s remaining lines were not applied to it</source>
        <translation>another unit answered on the link (its version reply names another unit), so the file&apos;s remaining lines were not applied to it</translation>
    </message>
    <message>
        <source>Not read from the device yet: the device&apos;s unique identifier (VER). Program sends nothing until the device has reported it: its commands are addressed to the unit by it.</source>
        <translation>Not read from the device yet: the device&apos;s unique identifier (VER). Program sends nothing until the device has reported it: its commands are addressed to the unit by it.</translation>
    </message>
    <message>
        <source>Waiting for the last connection&apos;s end to reach every page</source>
        <translation>Waiting for the last connection&apos;s end to reach every page</translation>
    </message>
    <message>
        <source>Stopped: the link ended. The lines go to the device on the link only when sent again.</source>
        <translation>Stopped: the link ended. The lines go to the device on the link only when sent again.</translation>
    </message>
    <message>
        <source>Stopped: the lines cannot be sent as they stand.</source>
        <translation>Stopped: the lines cannot be sent as they stand.</translation>
    </message>
    <message>
        <source>Stopped: the link ended. GNSS On and Tx Msg04 feed the device on the link only when switched on again.</source>
        <translation>Stopped: the link ended. GNSS On and Tx Msg04 feed the device on the link only when switched on again.</translation>
    </message>
    <message>
        <source>Not connected: it starts only while a link is open.</source>
        <translation>Not connected: it starts only while a link is open.</translation>
    </message>
    <message>
        <source>%1 may still be transmitting a certification test: its transmitter may still be keyed, and the device on this link has not identified itself as that unit, so the stop cannot reach it. Disconnect all the same?</source>
        <translation>%1 may still be transmitting a certification test: its transmitter may still be keyed, and the device on this link has not identified itself as that unit, so the stop cannot reach it. Disconnect all the same?</translation>
    </message>
    <message>
        <source>%1 may still be transmitting a certification test: its transmitter may still be keyed, and the device on this link has not identified itself as that unit, so the stop cannot reach it. Close all the same?</source>
        <translation>%1 may still be transmitting a certification test: its transmitter may still be keyed, and the device on this link has not identified itself as that unit, so the stop cannot reach it. Close all the same?</translation>
    </message>
    <message>
        <source>%1 may still be transmitting a certification test: its transmitter may still be keyed, and the device on this link has not identified itself as that unit, so the stop cannot reach it. Restart all the same?</source>
        <translation>%1 may still be transmitting a certification test: its transmitter may still be keyed, and the device on this link has not identified itself as that unit, so the stop cannot reach it. Restart all the same?</translation>
    </message>
    <message>
        <source>%1 may still be transmitting a certification test: its transmitter may still be keyed, and without a link the stop cannot be sent. Restart all the same?</source>
        <translation>%1 may still be transmitting a certification test: its transmitter may still be keyed, and without a link the stop cannot be sent. Restart all the same?</translation>
    </message>
    <message>
        <source>%1 may still be transmitting a certification test: its transmitter may still be keyed, and without a link the stop cannot be sent. Close all the same?</source>
        <translation>%1 may still be transmitting a certification test: its transmitter may still be keyed, and without a link the stop cannot be sent. Close all the same?</translation>
    </message>
    <message>
        <source>The device</source>
        <translation>The device</translation>
    </message>
    <message>
        <source>%1 may still be transmitting a certification test. Only that unit takes its stop: connect it again and press Stop Tx.</source>
        <translation>%1 may still be transmitting a certification test. Only that unit takes its stop: connect it again and press Stop Tx.</translation>
    </message>
    <message>
        <source>%1 may still be transmitting: the link ended during its certification test. Press Stop Tx to stop it.</source>
        <translation>%1 may still be transmitting: the link ended during its certification test. Press Stop Tx to stop it.</translation>
    </message>
    <message>
        <source>%1 may still be transmitting: the link ended during its certification test. Stop Tx waits until the device on the link identifies itself as that unit.</source>
        <translation>%1 may still be transmitting: the link ended during its certification test. Stop Tx waits until the device on the link identifies itself as that unit.</translation>
    </message>
    <message>
        <source>Program refused: it waits until the settings import ends (it would send the settings before the file&apos;s lines set them)</source>
        <translation>Program refused: it waits until the settings import ends (it would send the settings before the file&apos;s lines set them)</translation>
    </message>
    <message>
        <source>%1. Program sends nothing until it is corrected.</source>
        <translation>%1. Program sends nothing until it is corrected.</translation>
    </message>
    <message>
        <source>character %1 (%2) is not taken: %3</source>
        <translation>character %1 (%2) is not taken: %3</translation>
    </message>
    <message>
        <source>%1 characters, at most %2 are taken</source>
        <translation>%1 characters, at most %2 are taken</translation>
    </message>
    <message>
        <source>printable ASCII only</source>
        <translation>printable ASCII only</translation>
    </message>
    <message>
        <source>digits 0-9 only</source>
        <translation>digits 0-9 only</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a whole number from %2 to %3</source>
        <translation>&quot;%1&quot; is not a whole number from %2 to %3</translation>
    </message>
    <message>
        <source>%1 digits, an MMSI has 9</source>
        <translation>%1 digits, an MMSI has 9</translation>
    </message>
    <message>
        <source>%1 is above %2</source>
        <translation>%1 is above %2</translation>
    </message>
    <message>
        <source>hexadecimal digits 0-9, A-F only</source>
        <translation>hexadecimal digits 0-9, A-F only</translation>
    </message>
    <message>
        <source>%1 digits, %2 are needed</source>
        <translation>%1 digits, %2 are needed</translation>
    </message>
    <message>
        <source>AIS six-bit text only: A-Z, 0-9, blank and !&quot;#$%&amp;&apos;()*+,-./:;&lt;=&gt;?@[\]^_</source>
        <translation>AIS six-bit text only: A-Z, 0-9, blank and !&quot;#$%&amp;&apos;()*+,-./:;&lt;=&gt;?@[\]^_</translation>
    </message>
    <message>
        <source>AIS six-bit text only: A-Z, 0-9, blank and &quot;#%&amp;&apos;()+-./:;&lt;=&gt;?@[]_</source>
        <translation>AIS six-bit text only: A-Z, 0-9, blank and &quot;#%&amp;&apos;()+-./:;&lt;=&gt;?@[]_</translation>
    </message>
    <message>
        <source>a sentence carries no , * $ ! \ ^ ~, no control character and nothing outside printable ASCII</source>
        <translation>a sentence carries no , * $ ! \ ^ ~, no control character and nothing outside printable ASCII</translation>
    </message>
    <message>
        <source>%1. The record starts once it is corrected.</source>
        <translation>%1. The record starts once it is corrected.</translation>
    </message>
    <message>
        <source>lines with a NUL byte before their sentence ends (a line is read up to its first NUL)</source>
        <translation>lines with a NUL byte before their sentence ends (a line is read up to its first NUL)</translation>
    </message>
    <message>
        <source>proprietary sentences started with &apos;!&apos; (one starts with &apos;$&apos;)</source>
        <translation>proprietary sentences started with &apos;!&apos; (one starts with &apos;$&apos;)</translation>
    </message>
    <message>
        <source>lines holding two sentences (each sentence needs a line of its own)</source>
        <translation>lines holding two sentences (each sentence needs a line of its own)</translation>
    </message>
    <message>
        <source>sentences longer than the %1 characters, line end included, a sentence may have</source>
        <translation>sentences longer than the %1 characters, line end included, a sentence may have</translation>
    </message>
    <message>
        <source>Type a command to send.</source>
        <translation>Type a command to send.</translation>
    </message>
    <message>
        <source>Not an IPv4 address: four numbers 0 to 255 joined by &quot;.&quot;</source>
        <translation>Not an IPv4 address: four numbers 0 to 255 joined by &quot;.&quot;</translation>
    </message>
    <message>
        <source>Not sent: %1 takes %2 characters; it shows &quot;%3&quot;.</source>
        <translation>Not sent: %1 takes %2 characters; it shows &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>Not sent: %1 takes 0 to %2 with at most %3 decimals and &quot;.&quot; as the decimal mark; it shows &quot;%4&quot;.</source>
        <translation>Not sent: %1 takes 0 to %2 with at most %3 decimals and &quot;.&quot; as the decimal mark; it shows &quot;%4&quot;.</translation>
    </message>
    <message>
        <source>Not read from the device yet: AID. Add sends nothing until the device has reported its own station, which heads the command (Refresh reads it again).</source>
        <translation>Not read from the device yet: AID. Add sends nothing until the device has reported its own station, which heads the command (Refresh reads it again).</translation>
    </message>
    <message>
        <source>%1 is the unit&apos;s own station: Add sends nothing for it, a new station has an MMSI of its own.</source>
        <translation>%1 is the unit&apos;s own station: Add sends nothing for it, a new station has an MMSI of its own.</translation>
    </message>
    <message>
        <source>%1 is a station of the unit already: Add sends nothing for it.</source>
        <translation>%1 is a station of the unit already: Add sends nothing for it.</translation>
    </message>
    <message>
        <source>%1 of station %2</source>
        <translation>%1 of station %2</translation>
    </message>
    <message>
        <source>The name holds %1, which no station name carries (letters, digits, blanks and &quot; # % &amp; &apos; ( ) + - . / : ; &lt; = &gt; ? @ [ ] _): Program sends nothing until it is corrected.</source>
        <translation>The name holds %1, which no station name carries (letters, digits, blanks and &quot; # % &amp; &apos; ( ) + - . / : ; &lt; = &gt; ? @ [ ] _): Program sends nothing until it is corrected.</translation>
    </message>
    <message>
        <source>The name holds %1 characters, a station name at most %2: Program sends nothing until it is corrected.</source>
        <translation>The name holds %1 characters, a station name at most %2: Program sends nothing until it is corrected.</translation>
    </message>
    <message>
        <source>%1. Send sends nothing until it is corrected.</source>
        <translation>%1. Send sends nothing until it is corrected.</translation>
    </message>
    <message>
        <source>North East %1 is not north of South West %2: a region is the rectangle from its south-west corner north and east to its north-east corner.</source>
        <translation>North East %1 is not north of South West %2: a region is the rectangle from its south-west corner north and east to its north-east corner.</translation>
    </message>
    <message>
        <source>North East %1 is not east of South West %2: a region is the rectangle from its south-west corner east to its north-east corner, less than half the globe wide (it may cross 180 degrees).</source>
        <translation>North East %1 is not east of South West %2: a region is the rectangle from its south-west corner east to its north-east corner, less than half the globe wide (it may cross 180 degrees).</translation>
    </message>
    <message>
        <source>%1 line(s) not applied (line %2): %3</source>
        <translation>%1 line(s) not applied (line %2): %3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not taken: a time from %2 to %3 as %4</source>
        <translation>&quot;%1&quot; is not taken: a time from %2 to %3 as %4</translation>
    </message>
    <message>
        <source>%1. Nothing is sent until it is corrected.</source>
        <translation>%1. Nothing is sent until it is corrected.</translation>
    </message>
    <message>
        <source>The module answered all %1 commands OK.</source>
        <translation>The module answered all %1 commands OK.</translation>
    </message>
    <message>
        <source>Answered OK: %1.</source>
        <translation>Answered OK: %1.</translation>
    </message>
    <message>
        <source>Refused: %1.</source>
        <translation>Refused: %1.</translation>
    </message>
    <message>
        <source>Not answered: %1.</source>
        <translation>Not answered: %1.</translation>
    </message>
    <message>
        <source>Not written by the link: %1.</source>
        <translation>Not written by the link: %1.</translation>
    </message>
    <message>
        <source>Cut off before its answer: %1.</source>
        <translation>Cut off before its answer: %1.</translation>
    </message>
    <message>
        <source>Not sent: %1.</source>
        <translation>Not sent: %1.</translation>
    </message>
    <message>
        <source>The settings were not stored.</source>
        <translation>The settings were not stored.</translation>
    </message>
    <message>
        <source>The settings were stored (%1).</source>
        <translation>The settings were stored (%1).</translation>
    </message>
    <message>
        <source>The link to the device ended during the run.</source>
        <translation>The link to the device ended during the run.</translation>
    </message>
    <message>
        <source>The link did not write a command of the run.</source>
        <translation>The link did not write a command of the run.</translation>
    </message>
    <message>
        <source>The module&apos;s settings were not read back.</source>
        <translation>The module&apos;s settings were not read back.</translation>
    </message>
    <message>
        <source>The link to the device ended while the module&apos;s settings were read back.</source>
        <translation>The link to the device ended while the module&apos;s settings were read back.</translation>
    </message>
    <message>
        <source>The link did not write a command while the module&apos;s settings were read back.</source>
        <translation>The link did not write a command while the module&apos;s settings were read back.</translation>
    </message>
    <message>
        <source>Read back: %1 of %2 commands answered.</source>
        <translation>Read back: %1 of %2 commands answered.</translation>
    </message>
    <message>
        <source>A firmware upgrade is running. Exiting now stops it partway: the device may be left waiting in its loader, without working firmware, until the upgrade is run again. Exit?</source>
        <translation>A firmware upgrade is running. Exiting now stops it partway: the device may be left waiting in its loader, without working firmware, until the upgrade is run again. Exit?</translation>
    </message>
    <message>
        <source>A Wi-Fi module run is going on. Exiting now stops it partway: the module may keep only some of the settings sent, and the device stays in its Wi-Fi bridge until the next connection takes it out. Exit?</source>
        <translation>A Wi-Fi module run is going on. Exiting now stops it partway: the module may keep only some of the settings sent, and the device stays in its Wi-Fi bridge until the next connection takes it out. Exit?</translation>
    </message>
</context>
<context>
    <name>xqMyTabBar</name>
    <message>
        <source>Expand</source>
        <translation>Expand</translation>
    </message>
    <message>
        <source>Collapse</source>
        <translation>Collapse</translation>
    </message>
</context>
</TS>
