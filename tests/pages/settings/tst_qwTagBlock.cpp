// The TAG-block group over its store: construction, refresh without
// write-back, an edit, and a language change that keeps everything.
#include "pages/settings/qwTagBlock.h"

#include "core/xMsg.h"
#include "widgets/base/xqComboBox.h"

#include <QSignalSpy>
#include <QtTest>

// Each test builds its own group, and that construction also resets the static store's flags to V.
// So tests that need a reported flag load it after the group exists and then announce it, as the
// group reads the store on the message.
class tst_qwTagBlock : public QObject
{
    Q_OBJECT
private slots:
    void constructionWritesDisabled();
    void refreshIsNoEdit();
    void edit_data();
    void edit();
    void languageKeepsEverything();
    void untouchedListKeepsTheReportedFlag_data();
    void untouchedListKeepsTheReportedFlag();
};

void tst_qwTagBlock::constructionWritesDisabled()
{
    // Set before the group exists, to show that construction overwrites a flag that was on.
    xData_TagBlock::setTalkerFunction(TBPar_CPC, 'A');
    qwTagBlock group;
    for (int par = 0; par < TBPar_Count; ++par)
        QCOMPARE(xData_TagBlock::getTalkerFunction(par), 'V');
    // isHidden() rather than isVisible(), because the group itself is never shown and isVisible()
    // would be false for every list.
    QVERIFY(!group.list(TBPar_CPC)->isHidden());
    QVERIFY(!group.list(TBPar_CPS)->isHidden());
    QVERIFY(group.list(TBPar_CPD)->isHidden());
    QVERIFY(!group.isChanged());
}

void tst_qwTagBlock::refreshIsNoEdit()
{
    qwTagBlock group;
    QSignalSpy changed(&group, &xqWidget::signal_DataChanged);
    // The fourth entry is the flag, here A. The update changes only the store; the list follows
    // with the message below.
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
    // The flag is V already, yet setting the index to -1 still counts as an edit and is signalled.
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
    // Takes the present state as the new baseline, so the edit no longer counts as a change.
    group.updatePreviousData();
    QVERIFY(!group.isChanged());
}

void tst_qwTagBlock::languageKeepsEverything()
{
    qwTagBlock group;
    // Edited before the spy is created, so a signal counted later could come only from the
    // language change.
    group.list(TBPar_CPS)->setCurrentIndex(1);
    QSignalSpy changed(&group, &xqWidget::signal_DataChanged);
    group.slotMsgFromParent(xMsg::Update_Language, QVariant());
    QTRY_COMPARE(group.list(TBPar_CPS)->count(), 2);
    QCOMPARE(group.list(TBPar_CPS)->currentIndex(), 1);
    QCOMPARE(xData_TagBlock::getTalkerFunction(TBPar_CPS), 'A');
    // The edit is still pending: a language change must not move the baseline.
    QVERIFY(group.isChanged());
    QCOMPARE(changed.count(), 0);
}

void tst_qwTagBlock::untouchedListKeepsTheReportedFlag_data()
{
    QTest::addColumn<QList<int>>("cpcPicks"); // the UNIX time list's picks, in order
    QTest::addColumn<char>("cpc");           // the flag the store holds after them
    QTest::addColumn<char>("cps");
    // The device reported a flag no list offers for CPC, A for CPS.
    QTest::newRow("other-list-edited") << QList<int>{} << 'X' << 'V';
    // Putting the list back to 0 restores the reported X, not the V that index 0 otherwise stands
    // for.
    QTest::newRow("picked-then-put-back") << QList<int>{1, 0} << 'X' << 'V';
    QTest::newRow("picked") << QList<int>{1} << 'A' << 'V';
}

void tst_qwTagBlock::untouchedListKeepsTheReportedFlag()
{
    QFETCH(QList<int>, cpcPicks);
    QFETCH(char, cpc);
    QFETCH(char, cps);
    qwTagBlock group;
    QVERIFY(xData_TagBlock::updateByCPC({"$ANCPC", "000000000", "R", "X", "V", "1"}));
    QVERIFY(xData_TagBlock::updateByCPS({"$ANCPS", "000000000", "R", "A", "V"}));
    group.slotMsgFromParent(xMsg::Update_TagBlockData, QVariant());
    // A flag that no list offers is shown as index 0, so the list alone cannot tell X from V.
    QCOMPARE(group.list(TBPar_CPC)->currentIndex(), 0);
    for (int pick : cpcPicks)
        group.list(TBPar_CPC)->setCurrentIndex(pick);
    // A was reported, so this is a real change and stores V; in the first row it must leave the X
    // of the other list alone.
    group.list(TBPar_CPS)->setCurrentIndex(0); // the user's edit of the other list
    QCOMPARE(xData_TagBlock::getTalkerFunction(TBPar_CPC), cpc);
    QCOMPARE(xData_TagBlock::getTalkerFunction(TBPar_CPS), cps);
    // The prefix ends at the asterisk because the checksum changes with the flag.
    QVERIFY(QString::fromStdString(xData_TagBlock::getSentence('C').front())
                .startsWith(QStringLiteral("$ANCPC,000000000,C,%1,V,1*").arg(QLatin1Char(cpc))));
}

QTEST_MAIN(tst_qwTagBlock)
#include "tst_qwTagBlock.moc"
