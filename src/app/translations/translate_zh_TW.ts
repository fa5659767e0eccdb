<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>qwAisSetting_K740</name>
    <message>
        <source>NMEA 0183 Baud Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GNSS Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output Interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GNSS System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NMEA Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable long-range AIS broadcast Message 27</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable NMEA Converter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable Output</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qwAisSetting_K765</name>
    <message>
        <source>Configure NMEA 0183 Baud Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GNSS Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GNSS Update Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GNSS Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GNSS System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encryption</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qwAisSetting_R310</name>
    <message>
        <source>NMEA 0183 Baud Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NMEA 1 Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NMEA 1 Input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NMEA 2 Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NMEA 2 Input/Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NMEA 2 Input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GNSS Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output Interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GNSS System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NMEA version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qwAtoNStation</name>
    <message>
        <source>Channel A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Silent (No transmission)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue operation</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qwDeviceSetting_T57X</name>
    <message>
        <source>Low power</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set low power setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retrieve device setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable NMEA 0183 port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port 1 Baud Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port 2 Baud Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lantern status port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GNSS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output Interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GNSS System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dynamic Model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encryption</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XDR Mapping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low Power Mechanism</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off-Position Alarm Message Content Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm message text content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>message content text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the content for the SRM message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Destiantion MMSI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redundant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable redundancy mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Repeater Function</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output a dummy NMEA 0183 VDO sentence every second</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output all received AIS messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset advanced settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>reset NMEA 0183 baud rate to 115200<byte value="xd"/>
GNSS output rate to 1 sec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset AtoN Stations settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>reset all AtoN stations setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>G sensor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cooldown (second)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SRM text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status Bits Logic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 mg</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qwDeviceSetting_VELKO</name>
    <message>
        <source>set low power setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low power mechanism</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VELKO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low power mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CON1 RS-232 BaudRate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CON2 RS-232 BaudRate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPS output Interval</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qwDiagnostics</name>
    <message>
        <source>Save Report File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log Files(*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qwKVQ108</name>
    <message>
        <source>Open Directory</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>qwShipStaticData</name>
    <message>
        <source>Configure Vessel Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MMSI Number:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>vessel MMSI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set MMSI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ship&apos;s Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>20 characters maximum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call Sign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>7 characters maximum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vessel Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Navigational Status:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MMSI(Maritime Mobile Service Identity)<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A unique nine digit number that identifies a particular ship or shore station.<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>xqLanguist</name>
    <message>
        <source>File </source>
        <translation>檔案 </translation>
    </message>
    <message>
        <source>View </source>
        <translation>檢視 </translation>
    </message>
    <message>
        <source>Language </source>
        <translation>語言 </translation>
    </message>
    <message>
        <source>Help </source>
        <translation>說明 </translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>選單</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>匯入</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>匯出</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>結束</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>淺色</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>深色</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>水平</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>垂直</translation>
    </message>
    <message>
        <source>Increase</source>
        <translation>放大字型</translation>
    </message>
    <message>
        <source>Decrease</source>
        <translation>縮小字型</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Chinese (Traditional Chinese)</source>
        <translation>中文 (繁體中文)</translation>
    </message>
    <message>
        <source>About</source>
        <translation>關於</translation>
    </message>
    <message>
        <source>File open fail</source>
        <translation>檔案開啟失敗</translation>
    </message>
    <message>
        <source>Serial Data</source>
        <translation>序列資料</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>組態設定</translation>
    </message>
    <message>
        <source>Basic Setting</source>
        <translation>基本設定</translation>
    </message>
    <message>
        <source>Advanced Setting</source>
        <translation>進階設定</translation>
    </message>
    <message>
        <source>GNSS Status</source>
        <translation>GNSS 狀態</translation>
    </message>
    <message>
        <source>Diagnostics</source>
        <translation>診斷</translation>
    </message>
    <message>
        <source>Firmware Upgrade</source>
        <translation>韌體更新</translation>
    </message>
    <message>
        <source>Other Vessels</source>
        <translation>其他船舶</translation>
    </message>
    <message>
        <source>Home Page</source>
        <translation>首頁</translation>
    </message>
    <message>
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>Auxiliary</source>
        <translation>輔助</translation>
    </message>
    <message>
        <source>Device Functionality</source>
        <translation>裝置功能</translation>
    </message>
    <message>
        <source>Read device settings</source>
        <translation>讀取裝置設定</translation>
    </message>
    <message>
        <source>Program Device</source>
        <translation>寫入裝置</translation>
    </message>
    <message>
        <source>Send current setting to device</source>
        <translation>傳送目前設定至裝置</translation>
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
        <translation>北斗</translation>
    </message>
    <message>
        <source>Altitude higher than 500m</source>
        <translation>海拔高於 500 公尺</translation>
    </message>
    <message>
        <source>At sea level</source>
        <translation>海平面</translation>
    </message>
    <message>
        <source>DSC Monitoring</source>
        <translation>DSC 監聽</translation>
    </message>
    <message>
        <source>The option decides whether device will be able to<byte value="xd"/>
</source>
        <translation>此選項決定裝置是否能以<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>receive shore station messages with its DSC receiver.</source>
        <translation>其 DSC 接收機接收岸台訊息。</translation>
    </message>
    <message>
        <source>Dummy VDO output</source>
        <translation>虛擬 VDO 輸出</translation>
    </message>
    <message>
        <source>Alarm sentence output</source>
        <translation>警報語句輸出</translation>
    </message>
    <message>
        <source>The option decides whether the device will output alarm sentences<byte value="xd"/>
</source>
        <translation>此選項決定裝置是否輸出警報語句，<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>which are typically triggered when COG or HDG data is no more available.<byte value="xd"/>
</source>
        <translation>通常在 COG 或 HDG 資料不再可用時觸發。<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Default setting is disable.<byte value="xd"/>
</source>
        <translation>預設為停用。<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>The enable option activates alarm output.</source>
        <translation>啟用後即輸出警報。</translation>
    </message>
    <message>
        <source>Output all Rx messages</source>
        <translation>輸出所有接收訊息</translation>
    </message>
    <message>
        <source>G sensor detect</source>
        <translation>G 感測器偵測</translation>
    </message>
    <message>
        <source>When detect G-force over threshold,<byte value="xd"/>
</source>
        <translation>偵測到 G 力超過門檻時，<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>system will trigger transmit AIS message 12 with following text.<byte value="xd"/>
</source>
        <translation>系統將以下列文字發送 AIS 訊息 12。<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>NMEA Converter</source>
        <translation>NMEA 轉換器</translation>
    </message>
    <message>
        <source>Convert NMEA 0183 to NMEA 2000</source>
        <translation>將 NMEA 0183 轉換為 NMEA 2000</translation>
    </message>
    <message>
        <source>The message 27 is primarily intended for long range detection of AIS Class A and Class B &quot;SO&quot; equipped vessels typically by satellite.<byte value="xd"/>
</source>
        <translation>訊息 27 主要供衛星遠距偵測配備 AIS Class A 與 Class B &quot;SO&quot; 的船舶。<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>When the option is checked, the device will start transmitting message 27.<byte value="xd"/>
</source>
        <translation>勾選此選項後，裝置將開始發送訊息 27。<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>The frequency will be 156.775 and 156.825 MHz</source>
        <translation>頻率為 156.775 與 156.825 MHz</translation>
    </message>
    <message>
        <source>Enable data convert between NMEA 0183 and NMEA 2000.</source>
        <translation>啟用 NMEA 0183 與 NMEA 2000 之間的資料轉換。</translation>
    </message>
    <message>
        <source>Send command</source>
        <translation>傳送命令</translation>
    </message>
    <message>
        <source>Encryption</source>
        <translation>加密</translation>
    </message>
    <message>
        <source>Encryption Key</source>
        <translation>加密金鑰</translation>
    </message>
    <message>
        <source>Encryption key, maximum 16 alphabetical characters.</source>
        <translation>加密金鑰，最多 16 個英文字母。</translation>
    </message>
    <message>
        <source>Send command failed (%1/%2): %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Real Station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Virtual Station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synthetic Station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add an AtoN Station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current station count reach limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sec.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access Scheme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message Scheduling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Msg. ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start UTC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Slot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reference point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RACON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fixed structure off-shore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Emergency Wreck Marking Buoy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Light, withour sectors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Light, with sectors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leading Light Front</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leading Light Rear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beacon, Cardinal N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beacon, Cardinal E</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beacon, Cardinal S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beacon, Cardinal W</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beacon, Port hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beacon, Starboard hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beacon, Preferred Channel port hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beacon, Preferred Channel starboard hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beacon, Isolated danger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beacon, Safe water</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beacon, Special mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cardinal Mark N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cardinal Mark E</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cardinal Mark S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cardinal Mark W</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port hand Mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starboard hand Mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferred Channel Port hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferred Channel Starboard hand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Isolated danger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Safe Water</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Special Mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Light Vessel/LANBY/Rigs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(0) Default(Undefined)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(1) GPS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(2) GLONASS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(3) Combined GPS/GLONASS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(7) Surveyed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(8) Galileo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(15) Internal GNSS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(0) Low (&gt; 10m)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(1) High (&lt; 10m)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maintain current schedule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use another schedule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>12.5 Watt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5 Watt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2 Watt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 Watt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Station</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When a MMSI is deleted, all associated messages and transmission schedules for that MMSI will be deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to delete the station?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Command:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>enter NMEA 0183 command here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Command</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter Command:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Received messages channel A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Received messages channel B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transmitted messages channel A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transmitted messages channel B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Diagnosis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate a report of basic ship information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product Serial Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product Firmware Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate Configuration Summary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Internal Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rx/Tx Statistic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tx/Rx</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AIS Channel A or B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AIS message count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elapsed (sec)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elapsed time since last update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recevied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transmitted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rx/Tx Statistics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open setting file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text file(*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lap (second)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Match sentence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key pattern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tx status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Antenna VSWR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rx Channel 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rx Channel 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Direct synchronisation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vendor ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unique Identifier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Model Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hardware Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MMSI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ship&apos;s Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call Sign</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vessel Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AtoN&apos;s Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Power</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tx Timeout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Silent Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Is vessel MMSI valid?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Is external power supply OK?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Is GNSS(GPS) position fixed?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Has AIS received a position report?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Has AIS transmitted a position report?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset is not configured ([Service] ResetGuard).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NMEA 2 Input/Output</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NMEA 2 Input</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>reset NMEA 0183 baud rate to 38400<byte value="xd"/>
GNSS output rate to 1 sec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ship&apos;s Dimensions and GNSS Antenna Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0 ~ 511 meter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0 ~ 63 meter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plesae contact your dealer if you are unsure of your MMSI number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MMSI clear is not configured ([Service] MidGuard).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MMSI clear is not configured ([Service] TpsGuard).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tag Block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UNIX time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source Id</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encryption Enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encryption Addressed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encryption Dest MMSI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device value %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate a new file name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>record file path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Path:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Claer log?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elapsed Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bottom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Srcoll to button</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hex mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Hex data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font Size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set font size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save to File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save log to file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Degrees, 0 ~ 90. Default is 91</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minutes of decimal-fraction part, one ten thousandth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Degrees, 0 ~ 180. Default is 181</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minutes, 0 ~ 59.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>xqMyTabBar</name>
    <message>
        <source>Expand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Collapse</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
