<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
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
        <source>The option decides whether device will be able to&#xd;
</source>
        <translation>The option decides whether device will be able to&#xd;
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
        <source>The option decides whether the device will output alarm sentences&#xd;
</source>
        <translation>The option decides whether the device will output alarm sentences&#xd;
</translation>
    </message>
    <message>
        <source>which are typically triggered when COG or HDG data is no more available.&#xd;
</source>
        <translation>which are typically triggered when COG or HDG data is no more available.&#xd;
</translation>
    </message>
    <message>
        <source>Default setting is disable.&#xd;
</source>
        <translation>Default setting is disable.&#xd;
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
        <source>When detect G-force over threshold,&#xd;
</source>
        <translation>When detect G-force over threshold,&#xd;
</translation>
    </message>
    <message>
        <source>system will trigger transmit AIS message 12 with following text.&#xd;
</source>
        <translation>system will trigger transmit AIS message 12 with following text.&#xd;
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
        <source>The message 27 is primarily intended for long range detection of AIS Class A and Class B &quot;SO&quot; equipped vessels typically by satellite.&#xd;
</source>
        <translation>The message 27 is primarily intended for long range detection of AIS Class A and Class B &quot;SO&quot; equipped vessels typically by satellite.&#xd;
</translation>
    </message>
    <message>
        <source>When the option is checked, the device will start transmitting message 27.&#xd;
</source>
        <translation>When the option is checked, the device will start transmitting message 27.&#xd;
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
</context>
</TS>
