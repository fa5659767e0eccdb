<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>qwAtoNStation</name>
    <message>
        <source>Channel A</source>
        <translation>頻道 A</translation>
    </message>
    <message>
        <source>Channel B</source>
        <translation>頻道 B</translation>
    </message>
    <message>
        <source>Silent (No transmission)</source>
        <translation>靜默 (不發送)</translation>
    </message>
    <message>
        <source>Continue operation</source>
        <translation>繼續運作</translation>
    </message>
</context>
<context>
    <name>qwDiagnostics</name>
    <message>
        <source>Save Report File</source>
        <translation>儲存報告檔案</translation>
    </message>
    <message>
        <source>Log Files(*.txt)</source>
        <translation>記錄檔 (*.txt)</translation>
    </message>
</context>
<context>
    <name>qwFirmwareUpgrade</name>
    <message>
        <source>Connect the device with the computer and power on the device.</source>
        <translation>請將裝置連接至電腦並開啟裝置電源。</translation>
    </message>
    <message>
        <source>Select the related serial port and press &quot;Connect&quot; button.</source>
        <translation>請選擇對應的序列埠，再按「連線」按鈕。</translation>
    </message>
    <message>
        <source>if the serial port is not show in the list, click &quot;Refresh&quot; button.</source>
        <translation>若清單中沒有該序列埠，請按「重新整理」按鈕。</translation>
    </message>
    <message>
        <source>Select serial port, then press [Connect] button to connect your device.</source>
        <translation>請選擇序列埠，再按 [連線] 按鈕連線至裝置。</translation>
    </message>
    <message>
        <source>Choose the firmware upgrade file (*.pdfu).</source>
        <translation>請選擇韌體更新檔 (*.pdfu)。</translation>
    </message>
    <message>
        <source>Press [Start] button to perform the firmware upgrade process.</source>
        <translation>請按 [開始] 按鈕執行韌體更新。</translation>
    </message>
    <message>
        <source>Please wait... This may take about 3 minutes.</source>
        <translation>請稍候…約需 3 分鐘。</translation>
    </message>
    <message>
        <source>Do not un-plug your device while updating.</source>
        <translation>更新期間請勿拔除裝置。</translation>
    </message>
    <message>
        <source>Click &quot;Browse&quot; to select the firmware upgrade %1 file.</source>
        <translation>請按「瀏覽」選擇韌體更新檔 %1。</translation>
    </message>
    <message>
        <source>drag-and-drop is also accept.</source>
        <translation>亦可直接拖放檔案。</translation>
    </message>
    <message>
        <source>Open Firmware File</source>
        <translation>開啟韌體檔案</translation>
    </message>
    <message>
        <source>Connected: waiting for the device to identify itself.</source>
        <translation>已連線：等待裝置回報其身分。</translation>
    </message>
    <message>
        <source>The connection to %1 was lost.</source>
        <translation>與 %1 的連線已中斷。</translation>
    </message>
    <message>
        <source>Press [Connect] button to connect again.</source>
        <translation>請按 [連線] 按鈕重新連線。</translation>
    </message>
    <message>
        <source>Enter the device&apos;s IP address and port, then press [Connect] button to connect your device.</source>
        <translation>請輸入裝置的 IP 位址與埠號，再按 [連線] 按鈕連線至裝置。</translation>
    </message>
    <message>
        <source>Reading the firmware image...</source>
        <translation>正在讀取韌體映像檔...</translation>
    </message>
</context>
<context>
    <name>qwKVQ108</name>
    <message>
        <source>Open Directory</source>
        <translation>開啟資料夾</translation>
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
        <source>Real Station</source>
        <translation>實體站台</translation>
    </message>
    <message>
        <source>Virtual Station</source>
        <translation>虛擬站台</translation>
    </message>
    <message>
        <source>Synthetic Station</source>
        <translation>合成站台</translation>
    </message>
    <message>
        <source>Add an AtoN Station</source>
        <translation>新增 AtoN 站台</translation>
    </message>
    <message>
        <source>Current station count reach limit</source>
        <translation>站台數量已達上限</translation>
    </message>
    <message>
        <source>Sec.</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>Min.</source>
        <translation>分</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>小時</translation>
    </message>
    <message>
        <source>Access Scheme</source>
        <translation>存取方式</translation>
    </message>
    <message>
        <source>Message Scheduling</source>
        <translation>訊息排程</translation>
    </message>
    <message>
        <source>Channel A</source>
        <translation>頻道 A</translation>
    </message>
    <message>
        <source>Channel B</source>
        <translation>頻道 B</translation>
    </message>
    <message>
        <source>Msg. ID</source>
        <translation>訊息 ID</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名稱</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>啟用</translation>
    </message>
    <message>
        <source>Start UTC</source>
        <translation>起始 UTC</translation>
    </message>
    <message>
        <source>Start Slot</source>
        <translation>起始時槽</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>間隔</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>預設</translation>
    </message>
    <message>
        <source>Reference point</source>
        <translation>參考點</translation>
    </message>
    <message>
        <source>RACON</source>
        <translation>RACON</translation>
    </message>
    <message>
        <source>Fixed structure off-shore</source>
        <translation>離岸固定結構物</translation>
    </message>
    <message>
        <source>Emergency Wreck Marking Buoy</source>
        <translation>緊急沉船標示浮標</translation>
    </message>
    <message>
        <source>Light, withour sectors</source>
        <translation>燈標，無光弧</translation>
    </message>
    <message>
        <source>Light, with sectors</source>
        <translation>燈標，有光弧</translation>
    </message>
    <message>
        <source>Leading Light Front</source>
        <translation>導航燈 (前)</translation>
    </message>
    <message>
        <source>Leading Light Rear</source>
        <translation>導航燈 (後)</translation>
    </message>
    <message>
        <source>Beacon, Cardinal N</source>
        <translation>立標，北方位</translation>
    </message>
    <message>
        <source>Beacon, Cardinal E</source>
        <translation>立標，東方位</translation>
    </message>
    <message>
        <source>Beacon, Cardinal S</source>
        <translation>立標，南方位</translation>
    </message>
    <message>
        <source>Beacon, Cardinal W</source>
        <translation>立標，西方位</translation>
    </message>
    <message>
        <source>Beacon, Port hand</source>
        <translation>立標，左舷</translation>
    </message>
    <message>
        <source>Beacon, Starboard hand</source>
        <translation>立標，右舷</translation>
    </message>
    <message>
        <source>Beacon, Preferred Channel port hand</source>
        <translation>立標，推薦航道左舷</translation>
    </message>
    <message>
        <source>Beacon, Preferred Channel starboard hand</source>
        <translation>立標，推薦航道右舷</translation>
    </message>
    <message>
        <source>Beacon, Isolated danger</source>
        <translation>立標，孤立危險物</translation>
    </message>
    <message>
        <source>Beacon, Safe water</source>
        <translation>立標，安全水域</translation>
    </message>
    <message>
        <source>Beacon, Special mark</source>
        <translation>立標，特殊標誌</translation>
    </message>
    <message>
        <source>Cardinal Mark N</source>
        <translation>北方位標</translation>
    </message>
    <message>
        <source>Cardinal Mark E</source>
        <translation>東方位標</translation>
    </message>
    <message>
        <source>Cardinal Mark S</source>
        <translation>南方位標</translation>
    </message>
    <message>
        <source>Cardinal Mark W</source>
        <translation>西方位標</translation>
    </message>
    <message>
        <source>Port hand Mark</source>
        <translation>左舷標</translation>
    </message>
    <message>
        <source>Starboard hand Mark</source>
        <translation>右舷標</translation>
    </message>
    <message>
        <source>Preferred Channel Port hand</source>
        <translation>推薦航道左舷標</translation>
    </message>
    <message>
        <source>Preferred Channel Starboard hand</source>
        <translation>推薦航道右舷標</translation>
    </message>
    <message>
        <source>Isolated danger</source>
        <translation>孤立危險物標</translation>
    </message>
    <message>
        <source>Safe Water</source>
        <translation>安全水域標</translation>
    </message>
    <message>
        <source>Special Mark</source>
        <translation>特殊標誌</translation>
    </message>
    <message>
        <source>Light Vessel/LANBY/Rigs</source>
        <translation>燈船/大型自動導航浮標/鑽油平台</translation>
    </message>
    <message>
        <source>(0) Default(Undefined)</source>
        <translation>(0) 預設 (未定義)</translation>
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
        <translation>(3) GPS/GLONASS 組合</translation>
    </message>
    <message>
        <source>(7) Surveyed</source>
        <translation>(7) 實測定位</translation>
    </message>
    <message>
        <source>(8) Galileo</source>
        <translation>(8) Galileo</translation>
    </message>
    <message>
        <source>(15) Internal GNSS</source>
        <translation>(15) 內建 GNSS</translation>
    </message>
    <message>
        <source>(0) Low (&gt; 10m)</source>
        <translation>(0) 低 (&gt; 10 公尺)</translation>
    </message>
    <message>
        <source>(1) High (&lt; 10m)</source>
        <translation>(1) 高 (&lt; 10 公尺)</translation>
    </message>
    <message>
        <source>Maintain current schedule</source>
        <translation>維持目前排程</translation>
    </message>
    <message>
        <source>Use another schedule</source>
        <translation>改用另一排程</translation>
    </message>
    <message>
        <source>12.5 Watt</source>
        <translation>12.5 瓦</translation>
    </message>
    <message>
        <source>5 Watt</source>
        <translation>5 瓦</translation>
    </message>
    <message>
        <source>2 Watt</source>
        <translation>2 瓦</translation>
    </message>
    <message>
        <source>1 Watt</source>
        <translation>1 瓦</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>停用</translation>
    </message>
    <message>
        <source>Delete Station</source>
        <translation>刪除站台</translation>
    </message>
    <message>
        <source>When a MMSI is deleted, all associated messages and transmission schedules for that MMSI will be deleted.</source>
        <translation>刪除 MMSI 時，該 MMSI 的所有相關訊息與發送排程都會一併刪除。</translation>
    </message>
    <message>
        <source>Do you want to delete the station?</source>
        <translation>確定要刪除此站台嗎？</translation>
    </message>
    <message>
        <source>Command:</source>
        <translation>命令：</translation>
    </message>
    <message>
        <source>enter NMEA 0183 command here</source>
        <translation>在此輸入 NMEA 0183 命令</translation>
    </message>
    <message>
        <source>Send Command</source>
        <translation>傳送命令</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>傳送</translation>
    </message>
    <message>
        <source>Enter Command:</source>
        <translation>輸入命令：</translation>
    </message>
    <message>
        <source>Received messages channel A</source>
        <translation>頻道 A 接收訊息數</translation>
    </message>
    <message>
        <source>Received messages channel B</source>
        <translation>頻道 B 接收訊息數</translation>
    </message>
    <message>
        <source>Transmitted messages channel A</source>
        <translation>頻道 A 發送訊息數</translation>
    </message>
    <message>
        <source>Transmitted messages channel B</source>
        <translation>頻道 B 發送訊息數</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>重新整理</translation>
    </message>
    <message>
        <source>Export Setting</source>
        <translation>匯出設定</translation>
    </message>
    <message>
        <source>Import Setting</source>
        <translation>匯入設定</translation>
    </message>
    <message>
        <source>Export Diagnosis</source>
        <translation>匯出診斷</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>產生</translation>
    </message>
    <message>
        <source>Generate a report of basic ship information</source>
        <translation>產生船舶基本資訊報告</translation>
    </message>
    <message>
        <source>Product Serial Number</source>
        <translation>產品序號</translation>
    </message>
    <message>
        <source>Product Firmware Version</source>
        <translation>產品韌體版本</translation>
    </message>
    <message>
        <source>Generate Configuration Summary</source>
        <translation>產生組態摘要</translation>
    </message>
    <message>
        <source>Device Internal Data</source>
        <translation>裝置內部資料</translation>
    </message>
    <message>
        <source>System Check</source>
        <translation>系統檢查</translation>
    </message>
    <message>
        <source>Rx/Tx Statistic</source>
        <translation>收發統計</translation>
    </message>
    <message>
        <source>Tx/Rx</source>
        <translation>收/發</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>頻道</translation>
    </message>
    <message>
        <source>AIS Channel A or B</source>
        <translation>AIS 頻道 A 或 B</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>數量</translation>
    </message>
    <message>
        <source>AIS message count</source>
        <translation>AIS 訊息數量</translation>
    </message>
    <message>
        <source>Elapsed (sec)</source>
        <translation>經過 (秒)</translation>
    </message>
    <message>
        <source>Elapsed time since last update</source>
        <translation>距上次更新經過的時間</translation>
    </message>
    <message>
        <source>Recevied</source>
        <translation>接收</translation>
    </message>
    <message>
        <source>Transmitted</source>
        <translation>發送</translation>
    </message>
    <message>
        <source>Rx/Tx Statistics</source>
        <translation>收發統計</translation>
    </message>
    <message>
        <source>Alarm Status</source>
        <translation>警報狀態</translation>
    </message>
    <message>
        <source>Open setting file</source>
        <translation>開啟設定檔</translation>
    </message>
    <message>
        <source>Text file(*.txt)</source>
        <translation>文字檔 (*.txt)</translation>
    </message>
    <message>
        <source>More...</source>
        <translation>更多…</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>狀態</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>結果</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重設</translation>
    </message>
    <message>
        <source>Lap (second)</source>
        <translation>每圈 (秒)</translation>
    </message>
    <message>
        <source>Match sentence</source>
        <translation>符合語句</translation>
    </message>
    <message>
        <source>Key pattern</source>
        <translation>關鍵字樣式</translation>
    </message>
    <message>
        <source>Tx status</source>
        <translation>發送狀態</translation>
    </message>
    <message>
        <source>Antenna VSWR</source>
        <translation>天線駐波比</translation>
    </message>
    <message>
        <source>Rx Channel 1</source>
        <translation>接收頻道 1</translation>
    </message>
    <message>
        <source>Rx Channel 2</source>
        <translation>接收頻道 2</translation>
    </message>
    <message>
        <source>Direct synchronisation</source>
        <translation>直接同步</translation>
    </message>
    <message>
        <source>Device Type</source>
        <translation>裝置類型</translation>
    </message>
    <message>
        <source>Vendor ID</source>
        <translation>廠商 ID</translation>
    </message>
    <message>
        <source>Unique Identifier</source>
        <translation>唯一識別碼</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>序號</translation>
    </message>
    <message>
        <source>Model Code</source>
        <translation>型號代碼</translation>
    </message>
    <message>
        <source>Firmware Version</source>
        <translation>韌體版本</translation>
    </message>
    <message>
        <source>Hardware Version</source>
        <translation>硬體版本</translation>
    </message>
    <message>
        <source>MMSI</source>
        <translation>MMSI</translation>
    </message>
    <message>
        <source>Ship&apos;s Name</source>
        <translation>船名</translation>
    </message>
    <message>
        <source>Call Sign</source>
        <translation>呼號</translation>
    </message>
    <message>
        <source>Vessel Type</source>
        <translation>船舶類型</translation>
    </message>
    <message>
        <source>AtoN&apos;s Name</source>
        <translation>AtoN 名稱</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>電源</translation>
    </message>
    <message>
        <source>Tx Timeout</source>
        <translation>發送逾時</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>Silent Mode</source>
        <translation>靜默模式</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Is vessel MMSI valid?</source>
        <translation>船舶 MMSI 是否有效？</translation>
    </message>
    <message>
        <source>Is external power supply OK?</source>
        <translation>外部電源是否正常？</translation>
    </message>
    <message>
        <source>Is GNSS(GPS) position fixed?</source>
        <translation>GNSS (GPS) 是否已定位？</translation>
    </message>
    <message>
        <source>Has AIS received a position report?</source>
        <translation>AIS 是否已接收船位報告？</translation>
    </message>
    <message>
        <source>Has AIS transmitted a position report?</source>
        <translation>AIS 是否已發送船位報告？</translation>
    </message>
    <message>
        <source>Reset is not configured ([Service] ResetGuard).</source>
        <translation>未設定重設功能 ([Service] ResetGuard)。</translation>
    </message>
    <message>
        <source>NMEA 2 Input/Output</source>
        <translation>NMEA 2 輸入/輸出</translation>
    </message>
    <message>
        <source>NMEA 2 Input</source>
        <translation>NMEA 2 輸入</translation>
    </message>
    <message>
        <source>reset NMEA 0183 baud rate to 38400<byte value="xd"/>
GNSS output rate to 1 sec</source>
        <translation>NMEA 0183 鮑率重設為 38400<byte value="xd"/>
GNSS 輸出間隔重設為 1 秒</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>套用</translation>
    </message>
    <message>
        <source>Ship&apos;s Dimensions and GNSS Antenna Location</source>
        <translation>船舶尺寸與 GNSS 天線位置</translation>
    </message>
    <message>
        <source>m</source>
        <translation>公尺</translation>
    </message>
    <message>
        <source>0 ~ 511 meter</source>
        <translation>0 ~ 511 公尺</translation>
    </message>
    <message>
        <source>0 ~ 63 meter</source>
        <translation>0 ~ 63 公尺</translation>
    </message>
    <message>
        <source>Plesae contact your dealer if you are unsure of your MMSI number.</source>
        <translation>若不確定 MMSI 號碼，請洽詢經銷商。</translation>
    </message>
    <message>
        <source>MMSI clear is not configured ([Service] MidGuard).</source>
        <translation>未設定 MMSI 清除功能 ([Service] MidGuard)。</translation>
    </message>
    <message>
        <source>MMSI clear is not configured ([Service] TpsGuard).</source>
        <translation>未設定 MMSI 清除功能 ([Service] TpsGuard)。</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>停用</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>啟用</translation>
    </message>
    <message>
        <source>Tag Block</source>
        <translation>TAG 區塊</translation>
    </message>
    <message>
        <source>UNIX time</source>
        <translation>UNIX 時間</translation>
    </message>
    <message>
        <source>Source Id</source>
        <translation>來源 ID</translation>
    </message>
    <message>
        <source>Encryption Enabled</source>
        <translation>啟用加密</translation>
    </message>
    <message>
        <source>Encryption Addressed</source>
        <translation>定址加密</translation>
    </message>
    <message>
        <source>Encryption Dest MMSI</source>
        <translation>加密目的 MMSI</translation>
    </message>
    <message>
        <source>Device value %1</source>
        <translation>裝置值 %1</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>瀏覽</translation>
    </message>
    <message>
        <source>Generate a new file name</source>
        <translation>產生新檔名</translation>
    </message>
    <message>
        <source>record file path</source>
        <translation>記錄檔路徑</translation>
    </message>
    <message>
        <source>File path</source>
        <translation>檔案路徑</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>記錄</translation>
    </message>
    <message>
        <source>Start record</source>
        <translation>開始記錄</translation>
    </message>
    <message>
        <source> Path:</source>
        <translation> 路徑：</translation>
    </message>
    <message>
        <source>Claer log?</source>
        <translation>清除記錄？</translation>
    </message>
    <message>
        <source>Elapsed Time:</source>
        <translation>經過時間：</translation>
    </message>
    <message>
        <source>bottom</source>
        <translation>置底</translation>
    </message>
    <message>
        <source>Srcoll to button</source>
        <translation>捲動至底部</translation>
    </message>
    <message>
        <source>Hex mode</source>
        <translation>十六進位</translation>
    </message>
    <message>
        <source>Display Hex data</source>
        <translation>以十六進位顯示資料</translation>
    </message>
    <message>
        <source>Font Size:</source>
        <translation>字型大小：</translation>
    </message>
    <message>
        <source>Set font size</source>
        <translation>設定字型大小</translation>
    </message>
    <message>
        <source>Clear log</source>
        <translation>清除記錄</translation>
    </message>
    <message>
        <source>Save to File</source>
        <translation>儲存至檔案</translation>
    </message>
    <message>
        <source>Save log to file</source>
        <translation>將記錄儲存至檔案</translation>
    </message>
    <message>
        <source>On</source>
        <translation>開</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>關</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>緯度</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>經度</translation>
    </message>
    <message>
        <source>Degrees, 0 ~ 90. Default is 91</source>
        <translation>度，0 ~ 90。預設為 91</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>分</translation>
    </message>
    <message>
        <source>Minutes of decimal-fraction part, one ten thousandth</source>
        <translation>分的小數部分，單位為萬分之一</translation>
    </message>
    <message>
        <source>Degrees, 0 ~ 180. Default is 181</source>
        <translation>度，0 ~ 180。預設為 181</translation>
    </message>
    <message>
        <source>Minutes, 0 ~ 59.</source>
        <translation>分，0 ~ 59。</translation>
    </message>
    <message>
        <source>Refresh serial port list</source>
        <translation>重新整理序列埠清單</translation>
    </message>
    <message>
        <source>Remote port</source>
        <translation>遠端埠</translation>
    </message>
    <message>
        <source>Local IP</source>
        <translation>本機 IP</translation>
    </message>
    <message>
        <source>Toggle connection type</source>
        <translation>切換連線類型</translation>
    </message>
    <message>
        <source>Remote IP</source>
        <translation>遠端 IP</translation>
    </message>
    <message>
        <source>Serial Port</source>
        <translation>序列埠</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>中斷連線</translation>
    </message>
    <message>
        <source>   Connect</source>
        <translation>   連線</translation>
    </message>
    <message>
        <source>Not connected: nothing was sent</source>
        <translation>未連線：未傳送任何資料</translation>
    </message>
    <message>
        <source>Settings import waits until the device&apos;s settings are read (Cancel stops it)</source>
        <translation>設定匯入將等待裝置設定讀取完成 (取消可停止)</translation>
    </message>
    <message>
        <source>File too large to import: %1 (limit %2)</source>
        <translation>檔案過大，無法匯入：%1 (上限 %2)</translation>
    </message>
    <message>
        <source>%1 line(s) longer than %2 bytes skipped</source>
        <translation>已略過 %1 行超過 %2 位元組的資料</translation>
    </message>
    <message>
        <source>%1 line(s) refused: a byte above 0x7F, which no device sends (a sentence carries printable ASCII only)</source>
        <translation>已拒絕 %1 行：含有高於 0x7F 的位元組，裝置不會傳送 (語句只含可列印的 ASCII 字元)</translation>
    </message>
    <message>
        <source>%1 line(s) not applied: %2</source>
        <translation type="vanished">未套用 %1 行：%2</translation>
    </message>
    <message>
        <source>the identity of the unit the file was made from (this unit keeps its own)</source>
        <translation>製作此檔案之裝置的識別資料 (本裝置保留自己的識別資料)</translation>
    </message>
    <message>
        <source>encryption settings, which this unit does not offer</source>
        <translation>加密設定，本裝置不提供加密功能</translation>
    </message>
    <message>
        <source>settings of another product, which this unit does not take</source>
        <translation>其他產品的設定，本裝置不採用</translation>
    </message>
    <message>
        <source>Send command failed (%1/%2): %3 (%4)</source>
        <translation>傳送命令失敗 (%1/%2)：%3 (%4)</translation>
    </message>
    <message>
        <source>The reset guard number is not configured ([Service] ResetGuard in config.ini): nothing was sent.</source>
        <translation>未設定重設保護碼 (config.ini 的 [Service] ResetGuard)：未傳送任何資料。</translation>
    </message>
    <message>
        <source>Create Station</source>
        <translation>建立站台</translation>
    </message>
    <message>
        <source>New AtoN MMSI</source>
        <translation>新 AtoN MMSI</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>寫入</translation>
    </message>
    <message>
        <source>Send current AtoN Station settings to device</source>
        <translation>將目前 AtoN 站台設定傳送至裝置</translation>
    </message>
    <message>
        <source>Add AtoN</source>
        <translation>新增 AtoN</translation>
    </message>
    <message>
        <source>Retrieve setting from AIS AtoN device</source>
        <translation>從 AIS AtoN 裝置讀取設定</translation>
    </message>
    <message>
        <source>The MMSI of the AtoN Station</source>
        <translation>AtoN 站台的 MMSI</translation>
    </message>
    <message>
        <source>AtoN Station</source>
        <translation>AtoN 站台</translation>
    </message>
    <message>
        <source>Dimensions and GPS Antenna Location</source>
        <translation>尺寸與 GPS 天線位置</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Transceiver</source>
        <translation>收發機</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>Delete AtoN Station</source>
        <translation>刪除 AtoN 站台</translation>
    </message>
    <message>
        <source>input AtoN Name here</source>
        <translation>在此輸入 AtoN 名稱</translation>
    </message>
    <message>
        <source>Name of Aids-to-Navigation, maximum 34 characters</source>
        <translation>助航設施名稱，最多 34 個字元</translation>
    </message>
    <message>
        <source>Transmitting power level</source>
        <translation>發射功率等級</translation>
    </message>
    <message>
        <source>Type of electronic position fixing deive</source>
        <translation>電子定位裝置類型</translation>
    </message>
    <message>
        <source>Off-position threshold, 0 ~ 1000 meter</source>
        <translation>偏位門檻，0 ~ 1000 公尺</translation>
    </message>
    <message>
        <source>Type of Aids-to-Navigation</source>
        <translation>助航設施類型</translation>
    </message>
    <message>
        <source>MMSI:</source>
        <translation>MMSI：</translation>
    </message>
    <message>
        <source>Station Type:</source>
        <translation>站台類型：</translation>
    </message>
    <message>
        <source>Type of AtoN</source>
        <translation>AtoN 類型</translation>
    </message>
    <message>
        <source>Type of EPFS</source>
        <translation>EPFS 類型</translation>
    </message>
    <message>
        <source>Position Accuracy</source>
        <translation>定位精度</translation>
    </message>
    <message>
        <source>Off Position threshold</source>
        <translation>偏位門檻</translation>
    </message>
    <message>
        <source>Off-Position behavior</source>
        <translation>偏位處置</translation>
    </message>
    <message>
        <source>Power Level</source>
        <translation>功率等級</translation>
    </message>
    <message>
        <source>AtoN</source>
        <translation>AtoN</translation>
    </message>
    <message>
        <source>Remark</source>
        <translation>備註</translation>
    </message>
    <message>
        <source>Initial</source>
        <translation>初始</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>步進</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>圈數</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>長度</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Lap Time</source>
        <translation>單圈時間</translation>
    </message>
    <message>
        <source>File not exist</source>
        <translation>檔案不存在</translation>
    </message>
    <message>
        <source>NMEA 0183 Baud Rate</source>
        <translation>NMEA 0183 鮑率</translation>
    </message>
    <message>
        <source>Port 1</source>
        <translation>埠 1</translation>
    </message>
    <message>
        <source>Port 2</source>
        <translation>埠 2</translation>
    </message>
    <message>
        <source>GNSS Setting</source>
        <translation>GNSS 設定</translation>
    </message>
    <message>
        <source>Output Interval</source>
        <translation>輸出間隔</translation>
    </message>
    <message>
        <source>GNSS System</source>
        <translation>GNSS 系統</translation>
    </message>
    <message>
        <source>NMEA Version</source>
        <translation>NMEA 版本</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>Enable long-range AIS broadcast Message 27</source>
        <translation>啟用長距離 AIS 廣播訊息 27</translation>
    </message>
    <message>
        <source>Enable NMEA Converter</source>
        <translation>啟用 NMEA 轉換器</translation>
    </message>
    <message>
        <source>Disable Output</source>
        <translation>停用輸出</translation>
    </message>
    <message>
        <source>Configure NMEA 0183 Baud Rate</source>
        <translation>設定 NMEA 0183 鮑率</translation>
    </message>
    <message>
        <source>GNSS Update Rate</source>
        <translation>GNSS 更新率</translation>
    </message>
    <message>
        <source>GNSS Mode</source>
        <translation>GNSS 模式</translation>
    </message>
    <message>
        <source>Advanced Configuration</source>
        <translation>進階組態</translation>
    </message>
    <message>
        <source>NMEA 1 Output</source>
        <translation>NMEA 1 輸出</translation>
    </message>
    <message>
        <source>NMEA 1 Input</source>
        <translation>NMEA 1 輸入</translation>
    </message>
    <message>
        <source>NMEA 2 Output</source>
        <translation>NMEA 2 輸出</translation>
    </message>
    <message>
        <source>NMEA version</source>
        <translation>NMEA 版本</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Pin Assign</source>
        <translation>腳位定義</translation>
    </message>
    <message>
        <source>No patch need to apply.</source>
        <translation>無須套用修補。</translation>
    </message>
    <message>
        <source>None</source>
        <translation>無</translation>
    </message>
    <message>
        <source>NMEA 0183 Port 1</source>
        <translation>NMEA 0183 埠 1</translation>
    </message>
    <message>
        <source>NMEA 0183 Port 2</source>
        <translation>NMEA 0183 埠 2</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>主機</translation>
    </message>
    <message>
        <source>Slave</source>
        <translation>從機</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>排程</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>其他</translation>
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
        <translation>狀態輸入</translation>
    </message>
    <message>
        <source>Chaining Setting</source>
        <translation>串接設定</translation>
    </message>
    <message>
        <source>XDR Setting</source>
        <translation>XDR 設定</translation>
    </message>
    <message>
        <source>Low power</source>
        <translation>低功耗</translation>
    </message>
    <message>
        <source>Set low power setting</source>
        <translation>套用低功耗設定</translation>
    </message>
    <message>
        <source>Retrieve device setting</source>
        <translation>讀取裝置設定</translation>
    </message>
    <message>
        <source>Enable NMEA 0183 port</source>
        <translation>啟用 NMEA 0183 埠</translation>
    </message>
    <message>
        <source>Port 1 Baud Rate</source>
        <translation>埠 1 鮑率</translation>
    </message>
    <message>
        <source>Port 2 Baud Rate</source>
        <translation>埠 2 鮑率</translation>
    </message>
    <message>
        <source>Lantern status port</source>
        <translation>燈具狀態埠</translation>
    </message>
    <message>
        <source>Dynamic Model</source>
        <translation>動態模型</translation>
    </message>
    <message>
        <source>XDR Mapping</source>
        <translation>XDR 對應</translation>
    </message>
    <message>
        <source>Low Power Mechanism</source>
        <translation>低功耗機制</translation>
    </message>
    <message>
        <source>Enable low power mechanism</source>
        <translation>啟用低功耗機制</translation>
    </message>
    <message>
        <source>Wakeup input pin</source>
        <translation>喚醒輸入腳位</translation>
    </message>
    <message>
        <source>USB Rx</source>
        <translation>USB 接收</translation>
    </message>
    <message>
        <source>NMEA 0183 A Rx</source>
        <translation>NMEA 0183 A 接收</translation>
    </message>
    <message>
        <source>NMEA 0183 B Rx</source>
        <translation>NMEA 0183 B 接收</translation>
    </message>
    <message>
        <source>Off-Position Alarm Message Content Setting</source>
        <translation>偏位警報訊息內容設定</translation>
    </message>
    <message>
        <source>Alarm message text content</source>
        <translation>警報訊息文字內容</translation>
    </message>
    <message>
        <source>message content text</source>
        <translation>訊息內容文字</translation>
    </message>
    <message>
        <source>Set the content for the SRM message</source>
        <translation>設定 SRM 訊息的內容</translation>
    </message>
    <message>
        <source>Destiantion MMSI</source>
        <translation>目的 MMSI</translation>
    </message>
    <message>
        <source>Redundant</source>
        <translation>備援</translation>
    </message>
    <message>
        <source>Enable redundancy mode</source>
        <translation>啟用備援模式</translation>
    </message>
    <message>
        <source>Repeater Function</source>
        <translation>轉發功能</translation>
    </message>
    <message>
        <source>SART</source>
        <translation>SART</translation>
    </message>
    <message>
        <source>AIS Message 6</source>
        <translation>AIS 訊息 6</translation>
    </message>
    <message>
        <source>AIS Message 8</source>
        <translation>AIS 訊息 8</translation>
    </message>
    <message>
        <source>AIS Message 21</source>
        <translation>AIS 訊息 21</translation>
    </message>
    <message>
        <source>Output a dummy NMEA 0183 VDO sentence every second</source>
        <translation>每秒輸出一筆虛擬 NMEA 0183 VDO 語句</translation>
    </message>
    <message>
        <source>Output all received AIS messages</source>
        <translation>輸出所有接收到的 AIS 訊息</translation>
    </message>
    <message>
        <source>Reset settings</source>
        <translation>重設設定</translation>
    </message>
    <message>
        <source>Reset advanced settings</source>
        <translation>重設進階設定</translation>
    </message>
    <message>
        <source>reset NMEA 0183 baud rate to 115200<byte value="xd"/>
GNSS output rate to 1 sec</source>
        <translation>NMEA 0183 鮑率重設為 115200<byte value="xd"/>
GNSS 輸出間隔重設為 1 秒</translation>
    </message>
    <message>
        <source>Reset AtoN Stations settings</source>
        <translation>重設 AtoN 站台設定</translation>
    </message>
    <message>
        <source>reset all AtoN stations setting</source>
        <translation>重設所有 AtoN 站台設定</translation>
    </message>
    <message>
        <source>G sensor</source>
        <translation>G 感測器</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>門檻</translation>
    </message>
    <message>
        <source>Cooldown (second)</source>
        <translation>冷卻時間 (秒)</translation>
    </message>
    <message>
        <source>SRM text</source>
        <translation>SRM 文字</translation>
    </message>
    <message>
        <source>Status Bits Logic</source>
        <translation>狀態位元邏輯</translation>
    </message>
    <message>
        <source>(%1 #1) Light on</source>
        <translation>(%1 #1) 燈亮</translation>
    </message>
    <message>
        <source>(%1 #2) Light health</source>
        <translation>(%1 #2) 燈具狀態</translation>
    </message>
    <message>
        <source>(%1 #3) RACON status</source>
        <translation>(%1 #3) RACON 狀態</translation>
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
        <translation>套用低功耗設定</translation>
    </message>
    <message>
        <source>refresh</source>
        <translation>重新整理</translation>
    </message>
    <message>
        <source>Low power mechanism</source>
        <translation>低功耗機制</translation>
    </message>
    <message>
        <source>VELKO</source>
        <translation>VELKO</translation>
    </message>
    <message>
        <source>Low power mode</source>
        <translation>低功耗模式</translation>
    </message>
    <message>
        <source>CON1 RS-232 BaudRate</source>
        <translation>CON1 RS-232 鮑率</translation>
    </message>
    <message>
        <source>CON2 RS-232 BaudRate</source>
        <translation>CON2 RS-232 鮑率</translation>
    </message>
    <message>
        <source>GPS output Interval</source>
        <translation>GPS 輸出間隔</translation>
    </message>
    <message>
        <source>20 = WIG</source>
        <translation>20 = 地效翼船</translation>
    </message>
    <message>
        <source>30 = Vessel-Fishing</source>
        <translation>30 = 船舶-捕魚中</translation>
    </message>
    <message>
        <source>31 = Vessel-Towing</source>
        <translation>31 = 船舶-拖曳中</translation>
    </message>
    <message>
        <source>32 = Vessel-Tow&gt;200m,breadth&gt;25m</source>
        <translation>32 = 船舶-拖曳長&gt;200m,寬&gt;25m</translation>
    </message>
    <message>
        <source>33 = Vessel-Dredge,Underwater OP</source>
        <translation>33 = 船舶-疏浚或水下作業</translation>
    </message>
    <message>
        <source>34 = Vessel-Diving OP</source>
        <translation>34 = 船舶-潛水作業</translation>
    </message>
    <message>
        <source>35 = Vessel-Military OP</source>
        <translation>35 = 船舶-軍事作業</translation>
    </message>
    <message>
        <source>36 = Vessel-Sailing</source>
        <translation>36 = 船舶-帆船</translation>
    </message>
    <message>
        <source>37 = Vessel-Pleasure craft</source>
        <translation>37 = 船舶-遊艇</translation>
    </message>
    <message>
        <source>40 = HSC</source>
        <translation>40 = 高速船</translation>
    </message>
    <message>
        <source>50 = Pilot vessel</source>
        <translation>50 = 引水船</translation>
    </message>
    <message>
        <source>51 = Search &amp; rescue vessel</source>
        <translation>51 = 搜救船</translation>
    </message>
    <message>
        <source>52 = Tug</source>
        <translation>52 = 拖船</translation>
    </message>
    <message>
        <source>53 = Port tender</source>
        <translation>53 = 港勤船</translation>
    </message>
    <message>
        <source>54 = Anti-pollution vessel</source>
        <translation>54 = 防污染船</translation>
    </message>
    <message>
        <source>55 = Law enforcement vessel</source>
        <translation>55 = 執法船</translation>
    </message>
    <message>
        <source>58 = Medical transport</source>
        <translation>58 = 醫療運輸船</translation>
    </message>
    <message>
        <source>59 = Resolution 18(Mob-83)</source>
        <translation>59 = 第 18 號決議 (Mob-83)</translation>
    </message>
    <message>
        <source>60 = Passenger ship</source>
        <translation>60 = 客船</translation>
    </message>
    <message>
        <source>70 = Cargo ship</source>
        <translation>70 = 貨船</translation>
    </message>
    <message>
        <source>80 = Tanker</source>
        <translation>80 = 油輪</translation>
    </message>
    <message>
        <source>90 = Other types of ship</source>
        <translation>90 = 其他類型船舶</translation>
    </message>
    <message>
        <source>Others, manual input</source>
        <translation>其他，手動輸入</translation>
    </message>
    <message>
        <source>0 = Under way using engine (default)</source>
        <translation>0 = 使用引擎航行中 (預設)</translation>
    </message>
    <message>
        <source>1 = At Anchor</source>
        <translation>1 = 錨泊</translation>
    </message>
    <message>
        <source>2 = Not under command</source>
        <translation>2 = 操縱失靈</translation>
    </message>
    <message>
        <source>3 = Restricted maneuverability</source>
        <translation>3 = 操縱受限</translation>
    </message>
    <message>
        <source>4 = Constrained by draught</source>
        <translation>4 = 受吃水限制</translation>
    </message>
    <message>
        <source>5 = Moored</source>
        <translation>5 = 繫泊</translation>
    </message>
    <message>
        <source>6 = Aground</source>
        <translation>6 = 擱淺</translation>
    </message>
    <message>
        <source>7 = Engaged in fishing</source>
        <translation>7 = 從事捕魚</translation>
    </message>
    <message>
        <source>8 = Under way sailing</source>
        <translation>8 = 駛帆航行中</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>其他</translation>
    </message>
    <message>
        <source>The MMSI can be programmed only once.</source>
        <translation>MMSI 只能寫入一次。</translation>
    </message>
    <message>
        <source>Configure Vessel Details</source>
        <translation>設定船舶資料</translation>
    </message>
    <message>
        <source>MMSI Number:</source>
        <translation>MMSI 號碼：</translation>
    </message>
    <message>
        <source>vessel MMSI</source>
        <translation>船舶 MMSI</translation>
    </message>
    <message>
        <source>Set MMSI</source>
        <translation>設定 MMSI</translation>
    </message>
    <message>
        <source>20 characters maximum</source>
        <translation>最多 20 個字元</translation>
    </message>
    <message>
        <source>7 characters maximum</source>
        <translation>最多 7 個字元</translation>
    </message>
    <message>
        <source>Vessel Type:</source>
        <translation>船舶類型：</translation>
    </message>
    <message>
        <source>Navigational Status:</source>
        <translation>航行狀態：</translation>
    </message>
    <message>
        <source>MMSI(Maritime Mobile Service Identity)<byte value="xd"/>
</source>
        <translation>MMSI (海上行動業務識別碼)<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>A unique nine digit number that identifies a particular ship or shore station.<byte value="xd"/>
</source>
        <translation>識別特定船舶或岸台的唯一九位數號碼。<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>GNSS NMEA Version shoud be V4.1</source>
        <translation>GNSS NMEA 版本須為 V4.1</translation>
    </message>
    <message>
        <source>N/A</source>
        <translation>N/A</translation>
    </message>
    <message>
        <source>Firmware upgrade file path</source>
        <translation>韌體更新檔路徑</translation>
    </message>
    <message>
        <source>Start firmware upgrade</source>
        <translation>開始韌體更新</translation>
    </message>
    <message>
        <source>Device model:</source>
        <translation>裝置型號：</translation>
    </message>
    <message>
        <source>Current firmware version:</source>
        <translation>目前韌體版本：</translation>
    </message>
    <message>
        <source>New firmware version:</source>
        <translation>新韌體版本：</translation>
    </message>
    <message>
        <source>Firmware file:</source>
        <translation>韌體檔案：</translation>
    </message>
    <message>
        <source>The file cannot be opened.</source>
        <translation>無法開啟檔案。</translation>
    </message>
    <message>
        <source>Firmware images cannot be read: [Firmware] is not configured in config.ini.</source>
        <translation>無法讀取韌體映像檔：config.ini 未設定 [Firmware]。</translation>
    </message>
    <message>
        <source>The file is not a firmware image.</source>
        <translation>此檔案不是韌體映像檔。</translation>
    </message>
    <message>
        <source>The file is not a firmware image (*.pdfu).</source>
        <translation>此檔案不是韌體映像檔 (*.pdfu)。</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>檔案是空的。</translation>
    </message>
    <message>
        <source>The firmware image is incomplete: a part of it is missing.</source>
        <translation>韌體映像檔不完整：缺少部分內容。</translation>
    </message>
    <message>
        <source>The device is powered by USB only, please connect with 12/24 VDC before configure Wi-Fi setting.</source>
        <translation>裝置目前僅由 USB 供電，設定 Wi-Fi 前請先接上 12/24 VDC 電源。</translation>
    </message>
    <message>
        <source>No device is connected. Connect a device to configure its Wi-Fi module.</source>
        <translation>未連線任何裝置。請先連線裝置，再設定其 Wi-Fi 模組。</translation>
    </message>
    <message>
        <source>Command: </source>
        <translation>命令： </translation>
    </message>
    <message>
        <source>Command Mode</source>
        <translation>命令模式</translation>
    </message>
    <message>
        <source>Data Mode</source>
        <translation>資料模式</translation>
    </message>
    <message>
        <source>IP Adrress:</source>
        <translation>IP 位址：</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密碼</translation>
    </message>
    <message>
        <source>8-63 ASCII Characters</source>
        <translation>8-63 個 ASCII 字元</translation>
    </message>
    <message>
        <source>No Password</source>
        <translation>無密碼</translation>
    </message>
    <message>
        <source>Show Password</source>
        <translation>顯示密碼</translation>
    </message>
    <message>
        <source>Password must be at least 8 characters long.</source>
        <translation>密碼長度至少須為 8 個字元。</translation>
    </message>
    <message>
        <source>Read Wi-Fi setting</source>
        <translation>讀取 Wi-Fi 設定</translation>
    </message>
    <message>
        <source>Please choose &quot;Access Point&quot; or &quot;Client&quot;.</source>
        <translation>請選擇「存取點」或「用戶端」。</translation>
    </message>
    <message>
        <source>Setup access point</source>
        <translation>設定存取點</translation>
    </message>
    <message>
        <source>Succeed in connecting!</source>
        <translation>連線成功！</translation>
    </message>
    <message>
        <source>Failed to connect</source>
        <translation>連線失敗</translation>
    </message>
    <message>
        <source>IP Address:</source>
        <translation>IP 位址：</translation>
    </message>
    <message>
        <source>MAC Address:</source>
        <translation>MAC 位址：</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>變更密碼</translation>
    </message>
    <message>
        <source>Confirm Password</source>
        <translation>確認密碼</translation>
    </message>
    <message>
        <source>Passwords match.</source>
        <translation>密碼相符。</translation>
    </message>
    <message>
        <source>Passwords do not match.</source>
        <translation>密碼不相符。</translation>
    </message>
    <message>
        <source>The module&apos;s MAC address is not known yet: read the module first.</source>
        <translation>尚未取得模組的 MAC 位址：請先讀取模組。</translation>
    </message>
    <message>
        <source>Please wait, it may take about 1 minute</source>
        <translation>請稍候，約需 1 分鐘</translation>
    </message>
    <message>
        <source>&apos;&quot;&apos;, &apos;,&apos; and control characters cannot be entered.</source>
        <translation>不可輸入「&quot;」、「,」與控制字元。</translation>
    </message>
    <message>
        <source>Please check Wi-Fi is in Client Mode.</source>
        <translation>請確認 Wi-Fi 處於用戶端模式。</translation>
    </message>
    <message>
        <source>Scan AP</source>
        <translation>掃描存取點</translation>
    </message>
    <message>
        <source>Configure Wi-Fi to be %1</source>
        <translation>將 Wi-Fi 設為%1</translation>
    </message>
    <message>
        <source>enabled</source>
        <translation>啟用</translation>
    </message>
    <message>
        <source>disabled</source>
        <translation>停用</translation>
    </message>
    <message>
        <source>You are about to reset to default.<byte value="xd"/>
</source>
        <translation>即將重設為預設值。<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Do you want to continue?</source>
        <translation>是否繼續？</translation>
    </message>
    <message>
        <source>Setup to default setting</source>
        <translation>重設為預設設定</translation>
    </message>
    <message>
        <source>You are about to switch to </source>
        <translation>即將切換至</translation>
    </message>
    <message>
        <source>[Client]</source>
        <translation>[用戶端]</translation>
    </message>
    <message>
        <source>[Access Point]</source>
        <translation>[存取點]</translation>
    </message>
    <message>
        <source> mode.<byte value="xd"/>
Do you want to continue?</source>
        <translation>模式。<byte value="xd"/>
是否繼續？</translation>
    </message>
    <message>
        <source>Change Wi-Fi operation mode</source>
        <translation>變更 Wi-Fi 運作模式</translation>
    </message>
    <message>
        <source>Then select a point to connect.</source>
        <translation>再選擇要連線的存取點。</translation>
    </message>
    <message>
        <source>Please check Wi-Fi is in Client Mode.<byte value="xd"/>
Then select a point to connect.</source>
        <translation>請確認 Wi-Fi 處於用戶端模式。<byte value="xd"/>
再選擇要連線的存取點。</translation>
    </message>
    <message>
        <source>Please input the password.</source>
        <translation>請輸入密碼。</translation>
    </message>
    <message>
        <source>Connect to AP</source>
        <translation>連線至存取點</translation>
    </message>
    <message>
        <source>Wi-Fi Information</source>
        <translation>Wi-Fi 資訊</translation>
    </message>
    <message>
        <source>Wi-Fi Configuration</source>
        <translation>Wi-Fi 組態</translation>
    </message>
    <message>
        <source>Wi-Fi Mode</source>
        <translation>Wi-Fi 模式</translation>
    </message>
    <message>
        <source>SSID:</source>
        <translation>SSID：</translation>
    </message>
    <message>
        <source>Wi-Fi Module Firmware Version:</source>
        <translation>Wi-Fi 模組韌體版本：</translation>
    </message>
    <message>
        <source>Wi-Fi Service</source>
        <translation>Wi-Fi 服務</translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>恢復原廠設定</translation>
    </message>
    <message>
        <source>Read Config</source>
        <translation>讀取組態</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>讀取</translation>
    </message>
    <message>
        <source>Access Point</source>
        <translation>存取點</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>用戶端</translation>
    </message>
    <message>
        <source>SSID</source>
        <translation>SSID</translation>
    </message>
    <message>
        <source>32 ASCII Characters Maximum</source>
        <translation>最多 32 個 ASCII 字元</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP 位址</translation>
    </message>
    <message>
        <source>Subnet Mask</source>
        <translation>子網路遮罩</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>埠</translation>
    </message>
    <message>
        <source>Program Wi-Fi Module</source>
        <translation>寫入 Wi-Fi 模組</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>連線</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>資訊</translation>
    </message>
    <message>
        <source>Timeout!</source>
        <translation>逾時！</translation>
    </message>
    <message>
        <source>The module was not told everything: the link did not write a command</source>
        <translation type="vanished">模組未收到全部命令：連線未寫出某道命令</translation>
    </message>
    <message>
        <source>North</source>
        <translation>北</translation>
    </message>
    <message>
        <source>South</source>
        <translation>南</translation>
    </message>
    <message>
        <source>East</source>
        <translation>東</translation>
    </message>
    <message>
        <source>West</source>
        <translation>西</translation>
    </message>
    <message>
        <source>The connection to the device was lost</source>
        <translation>與裝置的連線已中斷</translation>
    </message>
    <message>
        <source>This server is not configured: set %1Address and %1Port under [Connection] in config.ini.</source>
        <translation>此伺服器尚未設定：請在 config.ini 的 [Connection] 下設定 %1Address 與 %1Port。</translation>
    </message>
    <message>
        <source>The device is transmitting a certification test. Stop the transmission before disconnecting?</source>
        <translation>裝置正在發送認證測試。是否先停止發送再中斷連線？</translation>
    </message>
    <message>
        <source>The device is transmitting a certification test. Stop the transmission before closing?</source>
        <translation>裝置正在發送認證測試。是否先停止發送再關閉？</translation>
    </message>
    <message>
        <source>The device is still transmitting the certification test.</source>
        <translation>裝置仍在發送認證測試。</translation>
    </message>
    <message>
        <source>The test was not sent (%1): nothing transmits.</source>
        <translation>測試未送出 (%1)：目前沒有任何發送。</translation>
    </message>
    <message>
        <source>The test was not sent (%1); another start of it went: the device may be transmitting.</source>
        <translation>測試未送出 (%1)；另一次啟動已送出：裝置可能正在發送。</translation>
    </message>
    <message>
        <source>The stop was not sent (%1): the device may still be transmitting.</source>
        <translation>停止命令未送出 (%1)：裝置可能仍在發送。</translation>
    </message>
    <message>
        <source>Own MMSI:</source>
        <translation>本船 MMSI：</translation>
    </message>
    <message>
        <source>Latitude:</source>
        <translation>緯度：</translation>
    </message>
    <message>
        <source>Longitude:</source>
        <translation>經度：</translation>
    </message>
    <message>
        <source>COG:</source>
        <translation>COG：</translation>
    </message>
    <message>
        <source>SOG:</source>
        <translation>SOG：</translation>
    </message>
    <message>
        <source>Vessel Count:</source>
        <translation>船舶數量：</translation>
    </message>
    <message>
        <source>Clear vessel list</source>
        <translation>清除船舶清單</translation>
    </message>
    <message>
        <source>MMSI allow list</source>
        <translation>MMSI 允許清單</translation>
    </message>
    <message>
        <source>MMSI deny list</source>
        <translation>MMSI 拒絕清單</translation>
    </message>
    <message>
        <source>Msg Id allow list</source>
        <translation>訊息 ID 允許清單</translation>
    </message>
    <message>
        <source>Msg Id deny list</source>
        <translation>訊息 ID 拒絕清單</translation>
    </message>
    <message>
        <source>File write fail</source>
        <translation>檔案寫入失敗</translation>
    </message>
    <message>
        <source>Select the file to record to</source>
        <translation>選擇記錄檔案</translation>
    </message>
    <message>
        <source>Select a file to export</source>
        <translation>選擇匯出檔案</translation>
    </message>
    <message>
        <source>Export complete</source>
        <translation>匯出完成</translation>
    </message>
    <message>
        <source>Not connected: %1 of %2 lines were sent</source>
        <translation>未連線：%2 行中已傳送 %1 行</translation>
    </message>
    <message>
        <source>Not connected: %1 of %2 lines were sent; line %3 may have reached the device</source>
        <translation>未連線：%2 行中已傳送 %1 行；第 %3 行可能已送達裝置</translation>
    </message>
    <message>
        <source>%1 stopped sending after %2 of %3 lines; line %4 may have reached the device, the lines after it were not sent.</source>
        <translation>%1 在傳送 %3 行中的 %2 行後停止；第 %4 行可能已送達裝置，其後各行未傳送。</translation>
    </message>
    <message>
        <source>%1 stopped sending after %2 of %3 lines; the others were not sent.</source>
        <translation>%1 在傳送 %3 行中的 %2 行後停止；其餘各行未傳送。</translation>
    </message>
    <message>
        <source>Changes not yet programmed were dropped: %1</source>
        <translation>尚未寫入的變更已捨棄：%1</translation>
    </message>
    <message>
        <source>Only letters, digits, blanks and the punctuation from ! to _ can be entered, at most %1.</source>
        <translation>只能輸入英文字母、數字、空格及 ! 至 _ 的標點符號，最多 %1 個字元。</translation>
    </message>
    <message>
        <source>Enter an SSID.</source>
        <translation>請輸入 SSID。</translation>
    </message>
    <message>
        <source>The password must have 8 to 63 ASCII characters.</source>
        <translation>密碼須為 8 至 63 個 ASCII 字元。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be programmed: a sentence carries no , * $ ! \ ^ ~, no control character and nothing outside printable ASCII.</source>
        <translation>「%1」無法寫入設備：語句不能包含 , * $ ! \ ^ ~、控制字元或可列印 ASCII 以外的字元。</translation>
    </message>
    <message>
        <source>%1 is no longer listed: choose a port</source>
        <translation>%1 已不在清單中：請選擇連接埠</translation>
    </message>
    <message>
        <source>Auto detect: no device answered on %1 at any baud rate.</source>
        <translation>自動偵測：%1 在所有鮑率下都沒有裝置回應。</translation>
    </message>
    <message>
        <source>Click to dismiss</source>
        <translation>按一下即可關閉</translation>
    </message>
    <message>
        <source>The connection to the device was lost: the transmitter may still be keyed by the certification test.</source>
        <translation>與裝置的連線已中斷：發射機可能仍因認證測試而在發射。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Importing settings: %1% (%2 line(s))</source>
        <translation>正在匯入設定：%1% (%2 行)</translation>
    </message>
    <message>
        <source>Settings import complete: %1 line(s)</source>
        <translation>設定匯入完成：%1 行</translation>
    </message>
    <message>
        <source>Settings import cancelled after %1 line(s)</source>
        <translation>設定匯入已在 %1 行後取消</translation>
    </message>
    <message>
        <source>Settings import stopped after %1 line(s): the connection was lost</source>
        <translation>設定匯入已在 %1 行後停止：與裝置的連線中斷</translation>
    </message>
    <message>
        <source>Not connected: no settings were imported</source>
        <translation>未連線：未匯入任何設定</translation>
    </message>
    <message>
        <source>Not read from the device yet: %1. Program sends nothing until the device has reported these settings (Refresh reads them again).</source>
        <translation>尚未從裝置讀取：%1。在裝置回報這些設定之前，燒錄不會送出任何內容（重新整理會再次讀取）。</translation>
    </message>
    <message>
        <source>A field of the station holds what no sentence can carry (a name takes letters, digits and blanks, and no , * $ ! \ ^ ~): Program sends nothing until it is corrected.</source>
        <translation>站台的某個欄位含有語句無法攜帶的內容（名稱只接受字母、數字與空白，不可含 , * $ ! \ ^ ~）：在更正之前，燒錄不會送出任何內容。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be sent: %2. Program sends nothing until it is corrected.</source>
        <translation>&quot;%1&quot; 無法送出：%2。在更正之前，燒錄不會送出任何內容。</translation>
    </message>
    <message>
        <source>Skipped: the sentences of the last period are still going out</source>
        <translation>已略過：上一週期的語句仍在傳送中</translation>
    </message>
    <message>
        <source>The sentences of one period take longer than %1 s: they go out every %2 s</source>
        <translation>一個週期的語句傳送時間超過 %1 秒：實際每 %2 秒送出一次</translation>
    </message>
    <message>
        <source>The module was not read: there is no link to the device</source>
        <translation>未讀取模組：與裝置之間沒有連線</translation>
    </message>
    <message>
        <source>The module was not read: the link did not write a command</source>
        <translation>未讀取模組：連線未寫出某道命令</translation>
    </message>
    <message>
        <source>Send command failed: %1 (%2)</source>
        <translation>傳送命令失敗：%1 (%2)</translation>
    </message>
    <message>
        <source>Baud rate of the serial line behind the network bridge: lines are sent no faster than it carries them</source>
        <translation>網路橋接器後方序列線路的鮑率：傳送速度不超過該線路所能承載</translation>
    </message>
    <message>
        <source>The module refused &quot;%1&quot;: nothing after it was sent, and the settings were not stored.</source>
        <translation>模組拒絕了「%1」：其後的命令均未送出，設定也未儲存。</translation>
    </message>
    <message>
        <source>operation mode</source>
        <translation>操作模式</translation>
    </message>
    <message>
        <source>channel</source>
        <translation>頻道</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>IP 位址</translation>
    </message>
    <message>
        <source>subnet mask</source>
        <translation>子網路遮罩</translation>
    </message>
    <message>
        <source>gateway</source>
        <translation>閘道</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP 設定</translation>
    </message>
    <message>
        <source>port</source>
        <translation>連接埠</translation>
    </message>
    <message>
        <source>security</source>
        <translation>安全性</translation>
    </message>
    <message>
        <source>Not read from the module: %1. Read it before programming.</source>
        <translation>尚未從模組讀取：%1。請先讀取再設定。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was changed in the command pane: its key is shown masked, so the line stands for no sentence Program could send. Type the key in its field, or put the line back as the page wrote it.</source>
        <translation>「%1」已在指令窗格中被修改：其金鑰以遮罩顯示，因此這一行不代表燒錄可送出的任何語句。請在金鑰欄位輸入金鑰，或將這一行恢復為頁面所寫的內容。</translation>
    </message>
    <message>
        <source>AtoN station %1 is not added: the device&apos;s own MMSI has not been read yet.</source>
        <translation>未新增 AtoN 站台 %1：尚未讀取裝置本身的 MMSI。</translation>
    </message>
    <message>
        <source>%1 is no MMSI: an AtoN station is added by an MMSI of nine digits, not all zeros.</source>
        <translation>%1 不是 MMSI：新增 AtoN 站台需要九位數且不全為零的 MMSI。</translation>
    </message>
    <message>
        <source>%1 %2 is not a channel number: a region&apos;s channel has four digits (AIS 1 is 2087); a device reads %2 as %3.</source>
        <translation>%1 %2 不是頻道編號：區域的頻道為四位數（AIS 1 為 2087）；裝置會將 %2 讀為 %3。</translation>
    </message>
    <message>
        <source>%1 cannot be sent as it stands: a device takes a region only with both channels and a transition zone of 1 to 8 nautical miles, and drops any other without a word.</source>
        <translation>%1 無法照目前內容送出：裝置只接受兩個頻道皆有值且過渡區為 1 至 8 海浬的區域，其他的會被默默丟棄。</translation>
    </message>
    <message>
        <source>Panel closed: the replay paused</source>
        <translation>面板已關閉：重播已暫停</translation>
    </message>
    <message>
        <source>Modbus address %1 cannot be programmed: the address is %2 to %3.</source>
        <translation>Modbus 位址 %1 無法寫入設備：位址為 %2 至 %3。</translation>
    </message>
    <message>
        <source>A new station&apos;s MMSI is nine digits, not 000000000: Add sends nothing until one is typed.</source>
        <translation>新站台的 MMSI 為九位數字，不可為 000000000：輸入之前，新增不會送出任何內容。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; stands for a hidden secret in copies of a line: an entry holding it cannot be sent.</source>
        <translation>「%1」在語句的副本中代表隱藏的密碼：含有它的輸入無法送出。</translation>
    </message>
    <message>
        <source>Destination MMSI &quot;%1&quot; cannot be programmed: an MMSI goes whole, nine digits. Program sends nothing until it is corrected.</source>
        <translation>目的 MMSI &quot;%1&quot; 無法寫入設備：MMSI 須完整，九位數字。在更正之前，燒錄不會送出任何內容。</translation>
    </message>
    <message>
        <source>G sensor detect cannot be switched with the device&apos;s threshold %1: pick a threshold of 0 to %2 first.</source>
        <translation>設備的門檻 %1 無法切換 G 感測器偵測：請先選擇 0 至 %2 的門檻。</translation>
    </message>
    <message>
        <source>%1 is not a position: a region is sent only with both corners set, at most 90 degrees of latitude and 180 degrees of longitude.</source>
        <translation>%1 不是位置：區域只有在兩個角都已設定、緯度不超過 90 度且經度不超過 180 度時才會送出。</translation>
    </message>
    <message>
        <source>The module did not answer &quot;%1&quot;: nothing after it was sent, and the settings were not stored.</source>
        <translation>模組沒有回應「%1」：其後的命令均未送出，設定也未儲存。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; refused</source>
        <translation>「%1」被拒絕</translation>
    </message>
    <message>
        <source>&quot;%1&quot; not answered</source>
        <translation>「%1」沒有回應</translation>
    </message>
    <message>
        <source>%1 of %2 commands failed: %3</source>
        <translation>%2 個命令中有 %1 個失敗：%3</translation>
    </message>
    <message>
        <source>The module was not read: the link to the device ended</source>
        <translation>未讀取模組：與裝置的連線已中斷</translation>
    </message>
    <message>
        <source>The link to the device ended before the module&apos;s settings were read back.</source>
        <translation type="vanished">在讀回模組設定之前，與裝置的連線已中斷。</translation>
    </message>
    <message>
        <source>The link to the device ended during the run: the module was not told everything, and its settings were not read back.</source>
        <translation type="vanished">執行期間與裝置的連線中斷：模組未收到全部命令，設定也未讀回。</translation>
    </message>
    <message>
        <source>The engineering panel was folded away: %1 stopped sending</source>
        <translation>工程面板已收合：%1 已停止發送</translation>
    </message>
    <message>
        <source>Connection lost: the transmitter may still be keyed</source>
        <translation>連線中斷：發射機可能仍在發射</translation>
    </message>
    <message>
        <source>Connection lost</source>
        <translation>連線中斷</translation>
    </message>
    <message>
        <source>The device is transmitting a certification test. Stop the transmission before restarting?</source>
        <translation>裝置正在發送認證測試。是否先停止發送再重新啟動？</translation>
    </message>
    <message>
        <source>The settings could not be saved; the settings file keeps what it held before.</source>
        <translation>無法儲存設定；設定檔保留原有內容。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be sent: %2. None of the lines was sent.</source>
        <translation>&quot;%1&quot; 無法送出：%2。所有行都沒有送出。</translation>
    </message>
    <message>
        <source>Not read from the device yet: AID. The chaining list sends nothing until the device has reported its own station, which heads every command (Refresh reads it again).</source>
        <translation>尚未從裝置讀取：AID。裝置回報其本台之前，串接清單不送出任何內容，本台位於每個命令之首（重新整理會再讀取）。</translation>
    </message>
    <message>
        <source>%1 is no MMSI: the chaining list sends an MMSI of nine digits, not all zeros, as it is typed.</source>
        <translation>%1 不是 MMSI：串接清單只照輸入送出九位數且不全為零的 MMSI。</translation>
    </message>
    <message>
        <source>Nothing to set: type the MMSI, nine digits, not all zeros.</source>
        <translation>沒有可設定的內容：請輸入 MMSI，九位數且不全為零。</translation>
    </message>
    <message>
        <source>%1 %2 is no position: a device takes at most %3 degrees, or exactly %4 for &quot;not available&quot;.</source>
        <translation>%1 %2 不是位置：裝置最多接受 %3 度，或恰為 %4 表示「無法取得」。</translation>
    </message>
    <message>
        <source>Not sent: %1 holds a character a sentence cannot carry (&quot;%2&quot;).</source>
        <translation>未傳送：%1 含有語句無法攜帶的字元 (&quot;%2&quot;)。</translation>
    </message>
    <message>
        <source>Not sent: %1 takes %2 to %3; it shows &quot;%4&quot;.</source>
        <translation type="vanished">未傳送：%1 的範圍為 %2 至 %3；目前顯示 &quot;%4&quot;。</translation>
    </message>
    <message>
        <source>Not read from the device yet: VER. Set MMSI waits until the device has said whether it holds an MMSI.</source>
        <translation>尚未從裝置讀取：VER。在裝置回報是否已有 MMSI 之前，無法設定 MMSI。</translation>
    </message>
    <message>
        <source>The transducer ID pattern of &quot;%1&quot; holds what a sentence cannot carry as typed (, * $ ! \ ^ ~, a control character or a character outside printable ASCII): Program sends nothing until it is corrected.</source>
        <translation>&quot;%1&quot; 的感測器 ID 樣式含有語句無法照原樣攜帶的字元（, * $ ! \ ^ ~、控制字元或可列印 ASCII 以外的字元）：修正之前不會寫入任何設定。</translation>
    </message>
    <message>
        <source>%1 %2 is not a channel a device can take: channels are 1001-1028, 1060-1088, 2001-2028 and 2060-2088 (AIS 1 is 2087, AIS 2 is 2088).</source>
        <translation>%1 %2 不是裝置可接受的頻道：頻道為 1001-1028、1060-1088、2001-2028 及 2060-2088（AIS 1 為 2087，AIS 2 為 2088）。</translation>
    </message>
    <message>
        <source>&apos;&lt;&apos; cannot be entered: this module&apos;s answers holding it are not read, so the setting could not be confirmed.</source>
        <translation>無法輸入「&lt;」：此模組含有它的回覆不會被讀取，因此無法確認設定。</translation>
    </message>
    <message>
        <source>Not sent: Minute/NM takes a number above 0, with &quot;.&quot; as its decimal mark; it shows &quot;%1&quot;.</source>
        <translation>未傳送：Minute/NM 須為大於 0 的數字，以 &quot;.&quot; 為小數點；目前顯示 &quot;%1&quot;。</translation>
    </message>
    <message>
        <source>Not sent: with Minute/NM &quot;%1&quot; the test point &quot;%2&quot; lies beyond 180 degrees of longitude.</source>
        <translation>未傳送：Minute/NM 為 &quot;%1&quot; 時，測試點 &quot;%2&quot; 超出經度 180 度。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; not sent (the link refused it)</source>
        <translation>「%1」未傳送（連線拒絕了它）</translation>
    </message>
    <message>
        <source>no sentence with a valid checksum</source>
        <translation>不是校驗碼正確的語句</translation>
    </message>
    <message>
        <source>sentences no setting is read from</source>
        <translation>不含任何設定的語句</translation>
    </message>
    <message>
        <source>commands and queries, which set nothing (a settings file holds a unit&apos;s reports)</source>
        <translation>命令與查詢，不設定任何值（設定檔存放的是裝置的回報）</translation>
    </message>
    <message>
        <source>reports with a value no setting can hold (its store refuses them)</source>
        <translation>含有設定無法存放之值的回報（被儲存拒絕）</translation>
    </message>
    <message>
        <source>Read refused: it waits until the settings import ends (the device&apos;s answers would replace the settings the file sets)</source>
        <translation>讀取已拒絕：請等待設定匯入結束 (裝置的回覆會取代檔案所設定的值)</translation>
    </message>
    <message>
        <source>Settings import stopped after %1 line(s): %2</source>
        <translation>設定匯入已在 %1 行後停止：%2</translation>
    </message>
    <message>
        <source>Settings import waits until the device identifies itself (Cancel stops it)</source>
        <translation>設定匯入將等待裝置回報其身分 (取消可停止)</translation>
    </message>
    <message>
        <source>the device did not identify itself (no answer to its version query), so no setting could be applied; import again once it is identified</source>
        <translation>裝置未回報其身分 (版本查詢無回應)，無法套用任何設定；請待裝置回報身分後再匯入</translation>
    </message>
    <message>
        <source>the device is of no product whose settings this program reads</source>
        <translation>此裝置不屬於本程式可讀取設定的產品</translation>
    </message>
    <message>
        <source>Import refused: a settings import is running; import again once it ends (Cancel stops it)</source>
        <translation>匯入已拒絕：設定匯入正在進行中；請待其結束後再匯入 (按「取消」可停止)</translation>
    </message>
    <message>
        <source>the device did not identify itself (no version query was sent: the connection bar&apos;s version query is off), so no setting could be applied; import again once it is identified</source>
        <translation>裝置未回報其身分 (未送出版本查詢：連線列的版本查詢已關閉)，無法套用任何設定；請待裝置回報身分後再匯入</translation>
    </message>
    <message>
        <source>the device did not identify itself (its version query was held back while a run held the link), so no setting could be applied; import again once it is identified</source>
        <translation>裝置未回報其身分 (連線被其他作業占用，版本查詢暫緩送出)，無法套用任何設定；請待裝置回報身分後再匯入</translation>
    </message>
    <message>
        <source>the device did not identify itself (its version query could not be written to the link), so no setting could be applied; import again once it is identified</source>
        <translation>裝置未回報其身分 (版本查詢無法寫入連線)，無法套用任何設定；請待裝置回報身分後再匯入</translation>
    </message>
    <message>
        <source>another unit answered on the link (its version reply names another unit), so the file&apos;s remaining lines were not applied to it</source>
        <translation>連線上回應的是另一台裝置 (其版本回覆指出另一台裝置)，檔案其餘各行未套用至該裝置</translation>
    </message>
    <message>
        <source>Not read from the device yet: the device&apos;s unique identifier (VER). Program sends nothing until the device has reported it: its commands are addressed to the unit by it.</source>
        <translation>尚未從裝置讀取：裝置的唯一識別碼（VER）。在裝置回報之前，燒錄不會送出任何內容：其命令以此識別碼指定本機。</translation>
    </message>
    <message>
        <source>Waiting for the last connection&apos;s end to reach every page</source>
        <translation>正在等待上一個連線的結束傳達到每個頁面</translation>
    </message>
    <message>
        <source>Stopped: the link ended. The lines go to the device on the link only when sent again.</source>
        <translation>已停止：連線已結束。需再次送出，這些命令才會送到目前連線的裝置。</translation>
    </message>
    <message>
        <source>Stopped: the lines cannot be sent as they stand.</source>
        <translation>已停止：這些命令無法照原樣送出。</translation>
    </message>
    <message>
        <source>Stopped: the link ended. GNSS On and Tx Msg04 feed the device on the link only when switched on again.</source>
        <translation>已停止：連線已結束。需再次開啟 GNSS On 與 Tx Msg04，才會向目前連線的裝置送出資料。</translation>
    </message>
    <message>
        <source>Not connected: it starts only while a link is open.</source>
        <translation>未連線：僅在連線開啟時才能啟動。</translation>
    </message>
    <message>
        <source>%1 may still be transmitting a certification test: its transmitter may still be keyed, and the device on this link has not identified itself as that unit, so the stop cannot reach it. Disconnect all the same?</source>
        <translation>%1 可能仍在發送認證測試：其發射機可能仍在發射，而此連線上的裝置尚未回報為該機，停止命令無法送達。仍要中斷連線嗎？</translation>
    </message>
    <message>
        <source>%1 may still be transmitting a certification test: its transmitter may still be keyed, and the device on this link has not identified itself as that unit, so the stop cannot reach it. Close all the same?</source>
        <translation>%1 可能仍在發送認證測試：其發射機可能仍在發射，而此連線上的裝置尚未回報為該機，停止命令無法送達。仍要關閉嗎？</translation>
    </message>
    <message>
        <source>%1 may still be transmitting a certification test: its transmitter may still be keyed, and the device on this link has not identified itself as that unit, so the stop cannot reach it. Restart all the same?</source>
        <translation>%1 可能仍在發送認證測試：其發射機可能仍在發射，而此連線上的裝置尚未回報為該機，停止命令無法送達。仍要重新啟動嗎？</translation>
    </message>
    <message>
        <source>%1 may still be transmitting a certification test: its transmitter may still be keyed, and without a link the stop cannot be sent. Restart all the same?</source>
        <translation>%1 可能仍在發送認證測試：其發射機可能仍在發射，而沒有連線就無法送出停止命令。仍要重新啟動嗎？</translation>
    </message>
    <message>
        <source>%1 may still be transmitting a certification test: its transmitter may still be keyed, and without a link the stop cannot be sent. Close all the same?</source>
        <translation>%1 可能仍在發送認證測試：其發射機可能仍在發射，而沒有連線就無法送出停止命令。仍要關閉嗎？</translation>
    </message>
    <message>
        <source>The device</source>
        <translation>裝置</translation>
    </message>
    <message>
        <source>%1 may still be transmitting a certification test. Only that unit takes its stop: connect it again and press Stop Tx.</source>
        <translation>%1 可能仍在發送認證測試。只有該機能接收其停止命令：請重新連線該機並按 Stop Tx。</translation>
    </message>
    <message>
        <source>%1 may still be transmitting: the link ended during its certification test. Press Stop Tx to stop it.</source>
        <translation>%1 可能仍在發射：其認證測試期間連線已結束。請按 Stop Tx 停止發射。</translation>
    </message>
    <message>
        <source>%1 may still be transmitting: the link ended during its certification test. Stop Tx waits until the device on the link identifies itself as that unit.</source>
        <translation>%1 可能仍在發射：其認證測試期間連線已結束。Stop Tx 將等到連線上的裝置回報為該機後才可使用。</translation>
    </message>
    <message>
        <source>Program refused: it waits until the settings import ends (it would send the settings before the file&apos;s lines set them)</source>
        <translation>寫入已拒絕：請等待設定匯入結束 (否則會在檔案的設定套用之前送出設定)</translation>
    </message>
    <message>
        <source>%1. Program sends nothing until it is corrected.</source>
        <translation>%1。更正之前，寫入不會送出任何內容。</translation>
    </message>
    <message>
        <source>character %1 (%2) is not taken: %3</source>
        <translation>第 %1 個字元 (%2) 不被接受：%3</translation>
    </message>
    <message>
        <source>%1 characters, at most %2 are taken</source>
        <translation>%1 個字元，最多接受 %2 個</translation>
    </message>
    <message>
        <source>printable ASCII only</source>
        <translation>僅限可列印 ASCII</translation>
    </message>
    <message>
        <source>digits 0-9 only</source>
        <translation>僅限數字 0-9</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a whole number from %2 to %3</source>
        <translation>「%1」不是 %2 至 %3 之間的整數</translation>
    </message>
    <message>
        <source>%1 digits, an MMSI has 9</source>
        <translation>%1 位數字，MMSI 為 9 位</translation>
    </message>
    <message>
        <source>%1 is above %2</source>
        <translation>%1 大於 %2</translation>
    </message>
    <message>
        <source>hexadecimal digits 0-9, A-F only</source>
        <translation>僅限十六進位數字 0-9、A-F</translation>
    </message>
    <message>
        <source>%1 digits, %2 are needed</source>
        <translation>%1 位數字，需要 %2 位</translation>
    </message>
    <message>
        <source>AIS six-bit text only: A-Z, 0-9, blank and !&quot;#$%&amp;&apos;()*+,-./:;&lt;=&gt;?@[\]^_</source>
        <translation>僅限 AIS 六位元文字：A-Z、0-9、空白及 !&quot;#$%&amp;&apos;()*+,-./:;&lt;=&gt;?@[\]^_</translation>
    </message>
    <message>
        <source>AIS six-bit text only: A-Z, 0-9, blank and &quot;#%&amp;&apos;()+-./:;&lt;=&gt;?@[]_</source>
        <translation>僅限 AIS 六位元文字：A-Z、0-9、空白及 &quot;#%&amp;&apos;()+-./:;&lt;=&gt;?@[]_</translation>
    </message>
    <message>
        <source>a sentence carries no , * $ ! \ ^ ~, no control character and nothing outside printable ASCII</source>
        <translation>語句不能包含 , * $ ! \ ^ ~、控制字元或可列印 ASCII 以外的字元</translation>
    </message>
    <message>
        <source>%1. The record starts once it is corrected.</source>
        <translation>%1。更正之後才會開始記錄。</translation>
    </message>
    <message>
        <source>lines with a NUL byte before their sentence ends (a line is read up to its first NUL)</source>
        <translation>語句結束前含有 NUL 位元組的行 (一行只讀到第一個 NUL 為止)</translation>
    </message>
    <message>
        <source>proprietary sentences started with &apos;!&apos; (one starts with &apos;$&apos;)</source>
        <translation>以 &apos;!&apos; 開頭的專屬語句 (專屬語句以 &apos;$&apos; 開頭)</translation>
    </message>
    <message>
        <source>lines holding two sentences (each sentence needs a line of its own)</source>
        <translation>含有兩個語句的行 (每個語句須獨佔一行)</translation>
    </message>
    <message>
        <source>sentences longer than the %1 characters, line end included, a sentence may have</source>
        <translation>超過語句上限 %1 個字元 (含行尾) 的語句</translation>
    </message>
    <message>
        <source>Type a command to send.</source>
        <translation>請輸入要傳送的指令。</translation>
    </message>
    <message>
        <source>Not an IPv4 address: four numbers 0 to 255 joined by &quot;.&quot;</source>
        <translation>不是 IPv4 位址：須為以 &quot;.&quot; 連接的四個 0 至 255 的數字</translation>
    </message>
    <message>
        <source>Not sent: %1 takes %2 characters; it shows &quot;%3&quot;.</source>
        <translation>未傳送：%1 最多 %2 個字元；目前顯示 &quot;%3&quot;。</translation>
    </message>
    <message>
        <source>Not sent: %1 takes 0 to %2 with at most %3 decimals and &quot;.&quot; as the decimal mark; it shows &quot;%4&quot;.</source>
        <translation>未傳送：%1 的範圍為 0 至 %2，最多 %3 位小數，小數點為 &quot;.&quot;；目前顯示 &quot;%4&quot;。</translation>
    </message>
    <message>
        <source>%1 of station %2</source>
        <translation>站台 %2 的 %1</translation>
    </message>
    <message>
        <source>Not read from the device yet: AID. Add sends nothing until the device has reported its own station, which heads the command (Refresh reads it again).</source>
        <translation>尚未從裝置讀取：AID。裝置回報其本台之前，新增不送出任何內容，本台位於命令之首（重新整理會再讀取）。</translation>
    </message>
    <message>
        <source>%1 is the unit&apos;s own station: Add sends nothing for it, a new station has an MMSI of its own.</source>
        <translation>%1 是本機自身的站台：新增不會為其送出任何內容，新站台須有自己的 MMSI。</translation>
    </message>
    <message>
        <source>%1 is a station of the unit already: Add sends nothing for it.</source>
        <translation>%1 已是本機的站台：新增不會為其送出任何內容。</translation>
    </message>
    <message>
        <source>The name holds %1, which no station name carries (letters, digits, blanks and &quot; # % &amp; &apos; ( ) + - . / : ; &lt; = &gt; ? @ [ ] _): Program sends nothing until it is corrected.</source>
        <translation>名稱含有 %1，站台名稱無法承載（可用字母、數字、空白及 &quot; # % &amp; &apos; ( ) + - . / : ; &lt; = &gt; ? @ [ ] _）：修正之前寫入不送出任何內容。</translation>
    </message>
    <message>
        <source>The name holds %1 characters, a station name at most %2: Program sends nothing until it is corrected.</source>
        <translation>名稱有 %1 個字元，站台名稱最多 %2 個：修正之前寫入不送出任何內容。</translation>
    </message>
    <message>
        <source>%1. Send sends nothing until it is corrected.</source>
        <translation>%1。更正之前不會送出任何內容。</translation>
    </message>
    <message>
        <source>North East %1 is not north of South West %2: a region is the rectangle from its south-west corner north and east to its north-east corner.</source>
        <translation>東北角 %1 不在西南角 %2 的北方：區域是從西南角往北、往東到東北角的矩形。</translation>
    </message>
    <message>
        <source>North East %1 is not east of South West %2: a region is the rectangle from its south-west corner east to its north-east corner, less than half the globe wide (it may cross 180 degrees).</source>
        <translation>東北角 %1 不在西南角 %2 的東方：區域是從西南角往東到東北角的矩形，寬度小於半個地球 (可跨越 180 度經線)。</translation>
    </message>
    <message>
        <source>%1 line(s) not applied (line %2): %3</source>
        <translation>未套用 %1 行 (第 %2 行)：%3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not taken: a time from %2 to %3 as %4</source>
        <translation>「%1」不被接受：時間須在 %2 至 %3 之間，格式為 %4</translation>
    </message>
    <message>
        <source>%1. Nothing is sent until it is corrected.</source>
        <translation>%1。更正之前，不會送出任何內容。</translation>
    </message>
    <message>
        <source>The module answered all %1 commands OK.</source>
        <translation>模組對全部 %1 道命令皆回覆 OK。</translation>
    </message>
    <message>
        <source>Answered OK: %1.</source>
        <translation>已回覆 OK：%1。</translation>
    </message>
    <message>
        <source>Refused: %1.</source>
        <translation>被拒絕：%1。</translation>
    </message>
    <message>
        <source>Not answered: %1.</source>
        <translation>未回覆：%1。</translation>
    </message>
    <message>
        <source>Not written by the link: %1.</source>
        <translation>連線未寫出：%1。</translation>
    </message>
    <message>
        <source>Cut off before its answer: %1.</source>
        <translation>回覆之前被中斷：%1。</translation>
    </message>
    <message>
        <source>Not sent: %1.</source>
        <translation>未送出：%1。</translation>
    </message>
    <message>
        <source>The settings were not stored.</source>
        <translation>設定未儲存。</translation>
    </message>
    <message>
        <source>The settings were stored (%1).</source>
        <translation>設定已儲存（%1）。</translation>
    </message>
    <message>
        <source>The link to the device ended during the run.</source>
        <translation>執行期間與裝置的連線中斷。</translation>
    </message>
    <message>
        <source>The link did not write a command of the run.</source>
        <translation>連線未寫出本次執行的某道命令。</translation>
    </message>
    <message>
        <source>The module&apos;s settings were not read back.</source>
        <translation>模組設定未讀回。</translation>
    </message>
    <message>
        <source>The link to the device ended while the module&apos;s settings were read back.</source>
        <translation>讀回模組設定期間，與裝置的連線中斷。</translation>
    </message>
    <message>
        <source>The link did not write a command while the module&apos;s settings were read back.</source>
        <translation>讀回模組設定期間，連線未寫出某道命令。</translation>
    </message>
    <message>
        <source>Read back: %1 of %2 commands answered.</source>
        <translation>讀回：%2 道命令中已回覆 %1 道。</translation>
    </message>
    <message>
        <source>A firmware upgrade is running. Exiting now stops it partway: the device may be left waiting in its loader, without working firmware, until the upgrade is run again. Exit?</source>
        <translation>韌體更新正在進行。現在離開會使其中途停止：裝置可能停留在載入程式中等待韌體，沒有可用的韌體，直到再次執行更新。要離開嗎？</translation>
    </message>
    <message>
        <source>A Wi-Fi module run is going on. Exiting now stops it partway: the module may keep only some of the settings sent, and the device stays in its Wi-Fi bridge until the next connection takes it out. Exit?</source>
        <translation>Wi-Fi 模組作業正在進行。現在離開會使其中途停止：模組可能只保留部分已送出的設定，且裝置會停留在 Wi-Fi 橋接模式，直到下次連線將其切回。要離開嗎？</translation>
    </message>
</context>
<context>
    <name>xqMyTabBar</name>
    <message>
        <source>Expand</source>
        <translation>展開</translation>
    </message>
    <message>
        <source>Collapse</source>
        <translation>收合</translation>
    </message>
</context>
</TS>
