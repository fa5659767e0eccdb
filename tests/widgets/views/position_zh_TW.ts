<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>xqLanguist</name>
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
        <translation>分的小數部分，萬分之一</translation>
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
</context>
</TS>
