/*
 * Checks that the command maps of both products hold the same eight complete sentences, checksum
 * and line ending included, under keys 0 to 7.
 */
#include "device/xCommandMap.h"

#include <QtTest>

class tst_xCommandMap : public QObject
{
    Q_OBJECT
private slots:
    void commandSentences();
};

void tst_xCommandMap::commandSentences()
{
    const QStringList expected = {
        "$PZRN,C,TST,0,0,,,*2A\r\n",      "$PZRN,C,DBG,13,1,,,,,,*27\r\n",  "$PZRN,C,DBG,13,0,,,,,,*26\r\n",
        "$PZRN,C,TST,10005,10,,,*1F\r\n", "$PZRN,C,TST,83500,10,b,,*77\r\n", "$PZRN,C,TST,83500,10,c,,*76\r\n",
        "$PZRN,C,TST,83500,10,d,,*71\r\n", "$PZRN,C,TST,83500,10,e,,*70\r\n",
    };
    const xCommandMap map;
    for (const auto* product : {&map.m_CmdMap_T573, &map.m_CmdMap_K765}) {
        // Once the size matches and keys 0 to 7 are found, no further key can be in the map.
        QCOMPARE(int(product->size()), expected.size());
        for (int key = 0; key < expected.size(); ++key)
            QCOMPARE(QString::fromStdString(product->at(key)), expected[key]);
    }
}

QTEST_APPLESS_MAIN(tst_xCommandMap)
#include "tst_xCommandMap.moc"
