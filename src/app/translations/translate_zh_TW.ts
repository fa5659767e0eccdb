<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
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
        <source>The option decides whether device will be able to&#xd;
</source>
        <translation>此選項決定裝置是否能以&#xd;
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
        <source>The option decides whether the device will output alarm sentences&#xd;
</source>
        <translation>此選項決定裝置是否輸出警報語句，&#xd;
</translation>
    </message>
    <message>
        <source>which are typically triggered when COG or HDG data is no more available.&#xd;
</source>
        <translation>通常在 COG 或 HDG 資料不再可用時觸發。&#xd;
</translation>
    </message>
    <message>
        <source>Default setting is disable.&#xd;
</source>
        <translation>預設為停用。&#xd;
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
        <source>When detect G-force over threshold,&#xd;
</source>
        <translation>偵測到 G 力超過門檻時，&#xd;
</translation>
    </message>
    <message>
        <source>system will trigger transmit AIS message 12 with following text.&#xd;
</source>
        <translation>系統將以下列文字發送 AIS 訊息 12。&#xd;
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
        <source>The message 27 is primarily intended for long range detection of AIS Class A and Class B &quot;SO&quot; equipped vessels typically by satellite.&#xd;
</source>
        <translation>訊息 27 主要供衛星遠距偵測配備 AIS Class A 與 Class B &quot;SO&quot; 的船舶。&#xd;
</translation>
    </message>
    <message>
        <source>When the option is checked, the device will start transmitting message 27.&#xd;
</source>
        <translation>勾選此選項後，裝置將開始發送訊息 27。&#xd;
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
</context>
</TS>
