#include "core/xLinkEnd.h"
#include "core/xTxItem.h"
#include "core/xZarnAppConfig.h"
#include "core/xqTestTransmission.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"

#include <QtTest>

// The test's mark as keying lines leave toward a K765 and their outcomes
// come back: a line that may have reached the device keeps the unit marked;
// one that never left takes nothing away, not even another unit's mark.
class tst_xqTestTransmission : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void markFollowsTheLinesOutcomes_data();
    void markFollowsTheLinesOutcomes();
};

namespace {
const QByteArray kKeying = "$PZRN,C,TST,11130,0,,,*28\r\n";

void identify(const char* serial)
{
    xData_NmeaCommon::updateByVER({"$AIVER", "1", "1", "AI", "ZRN", "992501234", serial, "K765", "5.2.3", "C", "0"});
}
} // namespace

void tst_xqTestTransmission::cleanup()
{
    xqTestTransmission::stopped();
    xZarnAppConfig::setSessionConnected(false);
    xLinkEnd::forgetUnit();
}

void tst_xqTestTransmission::markFollowsTheLinesOutcomes_data()
{
    QTest::addColumn<bool>("firstUnitKeyed"); // unit A's test stands when unit B is on the link
    QTest::addColumn<QList<int>>("outcomes"); // of keying lines sent to B, in order (xTxOutcome::Result)
    QTest::addColumn<QString>("marked");      // the unit marked after them; empty: none

    const int written = xTxOutcome::Written;
    const int refused = xTxOutcome::Refused;
    const int notSent = xTxOutcome::NotSent;
    const int interrupted = xTxOutcome::Interrupted;
    const QString a = QStringLiteral("K765 SN-A");
    const QString b = QStringLiteral("K765 SN-B");
    QTest::newRow("written") << false << QList<int>{written} << b;
    QTest::newRow("refused") << false << QList<int>{refused} << QString();
    QTest::newRow("cut-on-its-way") << false << QList<int>{interrupted} << b;
    QTest::newRow("refused-then-written") << false << QList<int>{refused, written} << b;
    QTest::newRow("written-then-not-sent") << false << QList<int>{written, notSent} << b;
    QTest::newRow("other-unit-written") << true << QList<int>{written} << b;
    // B's line never left: A may still transmit, and its mark stands again.
    QTest::newRow("other-unit-refused") << true << QList<int>{refused} << a;
    QTest::newRow("other-unit-none-sent") << true << QList<int>{notSent, notSent} << a;
}

void tst_xqTestTransmission::markFollowsTheLinesOutcomes()
{
    QFETCH(bool, firstUnitKeyed);
    QFETCH(QList<int>, outcomes);
    QFETCH(QString, marked);

    xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_K765);
    xZarnAppConfig::setSessionConnected(true);
    if (firstUnitKeyed) {
        identify("SN-A");
        xqTestTransmission::start(xZarnDeviceInfo::Product_K765, xData_NmeaCommon::FtmVER());
    }
    identify("SN-B");

    // Every line leaves before any outcome comes, as lines queued on a slow link.
    QList<xTxItem> items;
    for (int i = 0; i < outcomes.size(); ++i) {
        items << xTxItem::make(QStringLiteral("sender"), kKeying);
        xqTestTransmission::goingOut(items.back());
        // On their way, the unit on the link is the one asked about.
        QVERIFY(xqTestTransmission::isRunning());
        QCOMPARE(xqTestTransmission::unitName(), QStringLiteral("K765 SN-B"));
        QVERIFY(xqTestTransmission::hasLinesOnTheirWay());
    }
    for (int i = 0; i < outcomes.size(); ++i) {
        xTxOutcome outcome;
        outcome.item = items.at(i);
        outcome.result = xTxOutcome::Result(outcomes.at(i));
        xqTestTransmission::follow(outcome);
    }
    QVERIFY(!xqTestTransmission::hasLinesOnTheirWay());
    QCOMPARE(xqTestTransmission::isRunning(), !marked.isEmpty());
    if (!marked.isEmpty())
        QCOMPARE(xqTestTransmission::unitName(), marked);
}

QTEST_GUILESS_MAIN(tst_xqTestTransmission)
#include "tst_xqTestTransmission.moc"
