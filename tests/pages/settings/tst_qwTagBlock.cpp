// The TAG-block group over its store: construction, refresh without
// write-back, an edit, and a language change that keeps everything.
#include "pages/settings/qwTagBlock.h"

#include "core/xMsg.h"
#include "widgets/base/xqComboBox.h"

#include <QSignalSpy>
#include <QtTest>

class tst_qwTagBlock : public QObject
{
    Q_OBJECT
private slots:
    void constructionWritesDisabled();
    void refreshIsNoEdit();
    void edit_data();
    void edit();
    void languageKeepsEverything();
};

void tst_qwTagBlock::constructionWritesDisabled()
{
    xData_TagBlock::setTalkerFunction(TBPar_CPC, 'A');
    qwTagBlock group;
    for (int par = 0; par < TBPar_Count; ++par)
        QCOMPARE(xData_TagBlock::getTalkerFunction(par), 'V');
    QVERIFY(!group.list(TBPar_CPC)->isHidden());
    QVERIFY(!group.list(TBPar_CPS)->isHidden());
    QVERIFY(group.list(TBPar_CPD)->isHidden());
    QVERIFY(!group.isChanged());
}

void tst_qwTagBlock::refreshIsNoEdit()
{
    qwTagBlock group;
    QSignalSpy changed(&group, &xqWidget::signal_DataChanged);
    QVERIFY(xData_TagBlock::updateByCPC({"$ANCPC", "000000000", "R", "A", "V", "1"}));
    group.slotMsgFromParent(xMsg::Update_TagBlockData, QVariant());
    QCOMPARE(group.list(TBPar_CPC)->currentText(), QStringLiteral("Enabled"));
    QCOMPARE(changed.count(), 0);
    QVERIFY(!group.isChanged());
    QCOMPARE(xData_TagBlock::getTalkerFunction(TBPar_CPC), 'A');
}

void tst_qwTagBlock::edit_data()
{
    QTest::addColumn<int>("par");
    QTest::addColumn<int>("index");
    QTest::addColumn<char>("flag");
    QTest::newRow("source-id-on") << int(TBPar_CPS) << 1 << 'A';
    QTest::newRow("unix-time-on") << int(TBPar_CPC) << 1 << 'A';
    QTest::newRow("empty-list-is-off") << int(TBPar_CPS) << -1 << 'V';
}

void tst_qwTagBlock::edit()
{
    QFETCH(int, par);
    QFETCH(int, index);
    QFETCH(char, flag);
    qwTagBlock group;
    QSignalSpy changed(&group, &xqWidget::signal_DataChanged);
    group.list(par)->setCurrentIndex(index);
    QCOMPARE(xData_TagBlock::getTalkerFunction(par), flag);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toBool(), true);
    QCOMPARE(group.isChanged(), true);
    group.updatePreviousData();
    QVERIFY(!group.isChanged());
}

void tst_qwTagBlock::languageKeepsEverything()
{
    qwTagBlock group;
    group.list(TBPar_CPS)->setCurrentIndex(1);
    QSignalSpy changed(&group, &xqWidget::signal_DataChanged);
    group.slotMsgFromParent(xMsg::Update_Language, QVariant());
    QTRY_COMPARE(group.list(TBPar_CPS)->count(), 2);
    QCOMPARE(group.list(TBPar_CPS)->currentIndex(), 1);
    QCOMPARE(xData_TagBlock::getTalkerFunction(TBPar_CPS), 'A');
    QVERIFY(group.isChanged());
    QCOMPARE(changed.count(), 0);
}

QTEST_MAIN(tst_qwTagBlock)
#include "tst_qwTagBlock.moc"
