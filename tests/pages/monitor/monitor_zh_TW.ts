<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A small translation of the monitoring groups' texts, built into a .qm for the retranslation tests. -->
<TS version="2.1" language="zh_TW">
<context>
    <name>xqLanguist</name>
    <message>
        <source>Tx status</source>
        <translation>發射狀態</translation>
    </message>
    <message>
        <source>Diagnostics</source>
        <translation>診斷</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>序號</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>狀態</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>電源</translation>
    </message>
    <message>
        <source>System Check</source>
        <translation>系統檢查</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>組態</translation>
    </message>
</context>
</TS>
