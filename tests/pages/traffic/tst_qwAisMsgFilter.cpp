// The filter panel: each of its four editors feeds its own list of the
// rule, an edit applies to the next message, and folding the panel leaves
// the filter on.

#include "pages/traffic/qwAisMsgFilter.h"

#include "tstAisHeader.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqPlainTextEdit.h"

#include <QtTest>

class tst_qwAisMsgFilter : public QObject
{
    Q_OBJECT
private slots:
    void editorsFeedTheirLists_data();
    void editorsFeedTheirLists();
    void editsApplyAtOnceFoldedOrNot();
};

void tst_qwAisMsgFilter::editorsFeedTheirLists_data()
{
    QTest::addColumn<int>("editor"); // MMSI allow, MMSI deny, id allow, id deny
    QTest::addColumn<QString>("placeholder");
    QTest::addColumn<QString>("allowed"); // "mmsi/id" pairs that pass, of 1001/1, 1001/5, 1002/1, 1002/5
    QTest::newRow("mmsi-allow") << 0 << "MMSI allow list" << "1001/1 1001/5";
    QTest::newRow("mmsi-deny") << 1 << "MMSI deny list" << "1002/1 1002/5";
    QTest::newRow("id-allow") << 2 << "Msg Id allow list" << "1001/5 1002/5";
    QTest::newRow("id-deny") << 3 << "Msg Id deny list" << "1001/1 1002/1";
}

// The editor gets "1001" for the MMSI lists or " 5" for the id lists.
void tst_qwAisMsgFilter::editorsFeedTheirLists()
{
    QFETCH(int, editor);
    QFETCH(QString, placeholder);
    QFETCH(QString, allowed);
    qwAisMsgFilter panel;
    using F = xAisMsgFilter;
    xqPlainTextEdit* editors[] = {panel.mmsiList(F::xFilter_Allow), panel.mmsiList(F::xFilter_Deny),
                                  panel.msgIdList(F::xFilter_Allow), panel.msgIdList(F::xFilter_Deny)};
    QCOMPARE(editors[editor]->placeholderText(), placeholder);
    QTest::keyClicks(editors[editor], editor < 2 ? "1001" : " 5");
    QStringList passed;
    for (int mmsi : {1001, 1002})
        for (int id : {1, 5})
            if (panel.isAllow(mmsi, id) && panel.isAllow(tstAisHeader::packet(uint32_t(id), uint32_t(mmsi), 'A', false)))
                passed << QStringLiteral("%1/%2").arg(mmsi).arg(id);
    QCOMPARE(passed.join(' '), allowed);
}

void tst_qwAisMsgFilter::editsApplyAtOnceFoldedOrNot()
{
    qwAisMsgFilter panel;
    QVERIFY(panel.filterGroup()->isChecked());
    const auto packet = tstAisHeader::packet(1, 211000042, 'B', true);
    QVERIFY(panel.isAllow(packet));
    QVERIFY(!panel.isAllow(tstAisHeader::packet(1, 211000042, xData_AisMsgPacket::defChannel, true)));
    panel.setChecked(false);
    QVERIFY(!panel.filterGroup()->isChecked());
    panel.mmsiList(xAisMsgFilter::xFilter_Deny)->setPlainText("211000042");
    QVERIFY(!panel.isAllow(packet));
    panel.mmsiList(xAisMsgFilter::xFilter_Deny)->setPlainText("211000042abc");
    QVERIFY(panel.isAllow(packet));
    panel.mmsiList(xAisMsgFilter::xFilter_Allow)->setPlainText("\n \n");
    QVERIFY(!panel.isAllow(packet));
}

QTEST_MAIN(tst_qwAisMsgFilter)
#include "tst_qwAisMsgFilter.moc"
