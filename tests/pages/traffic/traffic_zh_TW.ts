<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A small translation of the vessel table's texts, built into a .qm for the retranslation test. -->
<TS version="2.1" language="zh_TW">
<context>
    <name>xqLanguist</name>
    <message>
        <source>Own MMSI:</source>
        <translation>本船 MMSI:</translation>
    </message>
    <message>
        <source>Vessel Count:</source>
        <translation>船舶數量:</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Clear vessel list</source>
        <translation>清除船舶列表</translation>
    </message>
</context>
</TS>
