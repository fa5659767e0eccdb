<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>xqLanguist</name>
    <message>
        <source>Sec.</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>Min.</source>
        <translation>分鐘</translation>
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
        <source>Interval</source>
        <translation>間隔</translation>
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
        <source>Reference point</source>
        <translation>參考點</translation>
    </message>
    <message>
        <source>(1) GPS</source>
        <translation>(1) 全球定位系統</translation>
    </message>
    <message>
        <source>(7) Surveyed</source>
        <translation>(7) 測量</translation>
    </message>
    <message>
        <source>Maintain current schedule</source>
        <translation>維持目前排程</translation>
    </message>
    <message>
        <source>Use another schedule</source>
        <translation>使用另一排程</translation>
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
        <source>(1) High (&lt; 10m)</source>
        <translation>(1) 高 (&lt; 10m)</translation>
    </message>
    <message>
        <source>AtoN Station</source>
        <translation>助航站台</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>燒錄</translation>
    </message>
    <message>
        <source>AtoN</source>
        <translation>助航</translation>
    </message>
</context>
</TS>
