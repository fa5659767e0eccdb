// A settings file imported while an answer of the connected unit's read is
// still on its way: the unit holds it back past the read's time (a slow or
// busy unit), the import goes in meanwhile, and the answer comes after the
// file's lines. It tells what the unit held before the file set it: the
// file's values stand, and an untouched Program sends them. The simulated
// device's state is what counts.
#include "tSettingsStates.h"

#include "support/xImportFiles.h"
#include "support/xLateReplies.h"

#include <QTemporaryDir>

#include <limits>

Q_DECLARE_METATYPE(xReplyTiming)

namespace {
using namespace tSettingsStates;
using namespace xImportFiles;
} // namespace

class tst_ImportLateReplies : public QObject
{
    Q_OBJECT
private slots:
    void lateReplyAfterImport_data();
    void lateReplyAfterImport();
};

// Each row: the answer to one query of the read held back (whole, all but
// its first line, or twice) until the import is complete.
void tst_ImportLateReplies::lateReplyAfterImport_data()
{
    QTest::addColumn<int>("product");
    QTest::addColumn<QByteArray>("query"); // the read's query whose answer comes late
    QTest::addColumn<xReplyTiming>("timing");
    QTest::addColumn<QByteArrayList>("lines");       // the file's
    QTest::addColumn<xSimDevice::State>("expected"); // what Program then sets
    const int held = std::numeric_limits<int>::max();
    const QByteArrayList encryption = {withChecksum("$PZRN,R,USER,108,3,1,"), withChecksum("$PZRN,R,USER,108,4,1,"),
                                       withChecksum("$PZRN,R,USER,108,5,211000000,")};
    const xSimDevice::State encrypted{{"USER 108,3", "1,"}, {"USER 108,4", "1,"}, {"USER 108,5", "211000000,"}};
    QTest::newRow("k765-encryption") << int(xSimDevice::K765) << QByteArray("$PZRN,Q,USER,108,,,")
                                     << xReplyTiming{held, {}, 1, 0} << encryption << encrypted;
    QTest::newRow("k765-encryption-first-line-in-time") << int(xSimDevice::K765) << QByteArray("$PZRN,Q,USER,108,,,")
                                                        << xReplyTiming{held, {}, 1, 1} << encryption << encrypted;
    QTest::newRow("k765-encryption-twice") << int(xSimDevice::K765) << QByteArray("$PZRN,Q,USER,108,,,")
                                           << xReplyTiming{held, {}, 2, 0} << encryption << encrypted;
    QTest::newRow("r310-encryption") << int(xSimDevice::R310) << QByteArray("$PZRN,Q,CFG,108,,,")
                                     << xReplyTiming{held, {}, 1, 0}
                                     << QByteArrayList{withChecksum("$PZRN,R,CFG,108,3,1,"),
                                                       withChecksum("$PZRN,R,CFG,108,4,1,"),
                                                       withChecksum("$PZRN,R,CFG,108,5,211000000,")}
                                     << xSimDevice::State{
                                            {"CFG 108,3", "1,"}, {"CFG 108,4", "1,"}, {"CFG 108,5", "211000000,"}};
    const QByteArrayList port = {withChecksum("$PZRN,R,USER,183,2,1,")};
    QTest::newRow("t573-user-183") << int(xSimDevice::T573) << QByteArray("$PZRN,Q,USER,183,,,")
                                   << xReplyTiming{held, {}, 1, 0} << port << xSimDevice::State{{"USER 183,2", "1,"}};
    QTest::newRow("t573-output-selection")
        << int(xSimDevice::T573) << QByteArray("$AIAIQ,SPO") << xReplyTiming{held, {}, 1, 0}
        << QByteArrayList{withChecksum("$AISPO,992501234,E,1,1,1,0,0,0,0,0,0,0,0,0,R")}
        << xSimDevice::State{{"SPO", "E,1,1,1,0,0,0,0,0,0,0,0,0"}};
    // The file's schedule is the user's: the unit's older one neither
    // overwrites it nor leaves Program refused as not read.
    const QByteArray schedule = "$AICBR,992501234,06,2,00,00,-1,4500,0,00,00,-1,375,R";
    QTest::newRow("t573-schedule") << int(xSimDevice::T573) << QByteArray("$AIAIQ,CBR") << xReplyTiming{held, {}, 1, 0}
                                   << QByteArrayList{withChecksum(schedule)}
                                   << xSimDevice::State{{"CBR 992501234,6,2", schedule}};
    QTest::newRow("t573-tag-block") << int(xSimDevice::T573) << "$AITBR," + QByteArray(OtherUnit) + ",S"
                                    << xReplyTiming{held, {}, 1, 0}
                                    << QByteArrayList{withChecksum("$ANCPC,OTHER9999,R,A,X,5"),
                                                      withChecksum("$ANCPS,OTHER9999,R,A,X")}
                                    << xSimDevice::State{{"CPC", "A,X,5"}, {"CPS", "A,X"}};
}

void tst_ImportLateReplies::lateReplyAfterImport()
{
    QFETCH(int, product);
    QFETCH(QByteArray, query);
    QFETCH(xReplyTiming, timing);
    QFETCH(QByteArrayList, lines);
    QFETCH(xSimDevice::State, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("settings.txt"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    QVERIFY(out.write(lines.join("\r\n") + "\r\n") > 0);
    out.close();

    Rig rig{xSimDevice::Product(product)};
    xDeviceState unit;
    unit.changes << xDeviceChange{"the answer late", [product, query, timing](xSimDevice& d) {
                                      if (product != xSimDevice::T573) { // encryption offered and off
                                          d.setParameter(108, 2, 1);
                                          for (const int sub : {3, 4, 5})
                                              d.setParameter(108, sub, 0);
                                      }
                                      d.scheduleReply(query, timing);
                                  }};
    QCOMPARE(rig.connect(ofAnotherUnit(unit)), QString());
    xWholeRoad& road = rig.road();
    xSimDevice& device = *road.device();
    xDeviceCheck check(road);
    check.setQuietMs(0);
    QTRY_VERIFY_WITH_TIMEOUT(!device.receivedStartingWith(query + '*').isEmpty(), 20000);
    QVERIFY(check.settle([&rig] { return !rig.detected(); }));
    check.mark();
    const xSimDevice::State before = device.state();

    const int ended = road.texts(xMsg::MsgBox_AutoClose).size();
    road.send(xMsg::ImportSetting, path);
    QTRY_VERIFY_WITH_TIMEOUT(road.texts(xMsg::MsgBox_AutoClose).size() > ended, 30000);
    QCOMPARE(road.texts(xMsg::MsgBox_AutoClose).value(ended),
             QStringLiteral("Settings import complete: %1 line(s)").arg(lines.size()));
    QVERIFY(check.settle([&rig] { return !rig.detected(); }));
    QVERIFY(device.lateReplyCount() > 0);
    device.sendLateReplies();
    QVERIFY(check.settle([&rig] { return !rig.detected(); }));
    QCOMPARE(device.state(), before);

    xDeviceCheck::Row untouched;
    untouched.edit = [](QWidget*) {};
    untouched.expected = expected;
    qwSettingsPage* page = rig.page();
    QTRY_VERIFY2_WITH_TIMEOUT(page->programButton()->isEnabled(), qPrintable(page->programButton()->toolTip()), 10000);
    const QString wrong =
        check.program(untouched, page, page->programButton(), [page] { return page->isSendingCommands(); });
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QTEST_MAIN(tst_ImportLateReplies)
#include "tst_ImportLateReplies.moc"
