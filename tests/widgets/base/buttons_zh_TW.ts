<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A small translation of button texts, built into a .qm for the retranslation tests. -->
<TS version="2.1" language="zh_TW">
<context>
    <name>xqLanguist</name>
    <message>
        <source>Send</source>
        <translation>傳送</translation>
    </message>
    <message>
        <source>Program device</source>
        <translation>寫入設備</translation>
    </message>
</context>
</TS>
