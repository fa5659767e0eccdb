// The PZRN console and its parameter groups as widgets: the groups and rows the
// replies build, Query and the two clears, "Config" sending the row as shown
// and its log line, binding rows to outside records, and the flow against the
// simulated device over a pty pair and over TCP.
#include "tools/consoles/qwCmd_PZRN.h"
#include "tools/consoles/qwCmd_PZRN_Debug.h"
#include "tools/consoles/qwPZRN.h"

#include "core/qZarnData.h"
#include "core/xMsg.h"
#include "support/xDeviceCheck.h"
#include "support/xWholeRoad.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqPlainTextEdit.h"

#include "tSentLines.h"

#include <QGridLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

Q_DECLARE_METATYPE(xPZRNPar)

namespace {

xPZRNPar record(const char* formatter, int32_t functionId, int32_t subId, int64_t value, const char* text = "")
{
    xPZRNPar r;
    r.setData(formatter, uint32_t(functionId), uint32_t(subId), int32_t(value), text);
    r.setValue(value); // a reply without a value included
    r.setSSF('R');
    return r;
}

// "K765_599:0=1,1=0x00011170|K765_600(off):..." : the groups top to bottom,
// "(off)" for a disabled one, each row's sub id and shown value (or text).
QString listText(const qwCmd_PZRN& console)
{
    QStringList groups;
    for (int i = 0; i < console.listLayout()->count() - 1; ++i) {
        auto* group = qobject_cast<qwPZRN*>(console.listLayout()->itemAt(i)->widget());
        if (!group)
            return QStringLiteral("not a group at %1").arg(i);
        QStringList rows;
        for (int r = 0; r < group->rowCount(); ++r) {
            const qwPZRN_Element* row = group->row(r);
            const QString value = row->getValueWidget()->text();
            rows << row->getSubIdWidget()->text() + QLatin1Char('=')
                        + (value.isEmpty() ? row->getTextWidget()->text() : value);
        }
        groups << QString::fromStdString(console.groupKey(i)) + (group->isEnabled() ? QString() : QStringLiteral("(off)"))
                      + QLatin1Char(':') + rows.join(QLatin1Char(','));
    }
    return groups.join(QLatin1Char('|'));
}

// The trailing item of the list is always the stretch spacer.
bool endsWithSpacer(const qwCmd_PZRN& console)
{
    QLayoutItem* last = console.listLayout()->itemAt(console.listLayout()->count() - 1);
    return last && last->spacerItem() && !last->widget();
}

void deliver(qwCmd_PZRN& console, const xPZRNPar& r)
{
    emit console.signalMsgToChild(xMsg::Update_xPZRN, qZarnData::variant(r));
}

// What the console shows in sight: the text of every label on screen, one a
// line (a tool tip is none).
QString shownText(const QWidget& console)
{
    QStringList shown;
    for (const QLabel* label : console.findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty())
            shown << label->text();
    return shown.join(QLatin1Char('\n'));
}

// The user's action on the console: keys typed, then a button clicked.
using tConsoleEdit = std::function<void(qwCmd_PZRN*)>;

// The query's two fields typed, then Query.
tConsoleEdit typedQuery(const QString& formatter, const QString& functionId)
{
    return [formatter, functionId](qwCmd_PZRN* c) {
        xDeviceCheck::type(c->formatterField(), formatter);
        xDeviceCheck::type(c->functionIdField(), functionId);
        c->queryButton()->click();
    };
}

// The USER 183 row of sub id 51: its value typed, then its Config.
tConsoleEdit typedValue51(const QString& value)
{
    return [value](qwCmd_PZRN* c) {
        qwPZRN_Element* row = c->groupCount() == 1 ? c->group(0)->rowOf("USER_183_51") : nullptr;
        QVERIFY(row);
        xDeviceCheck::type(row->getValueWidget(), value);
        row->getConfigWidget()->click();
    };
}

} // namespace

Q_DECLARE_METATYPE(tConsoleEdit)

class tst_qwCmd_PZRN : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void replies_data();
    void replies();
    void queryAndClears();
    void queryRefusedAsTyped_data();
    void queryRefusedAsTyped();
    void configSendsTheRowAsShown_data();
    void configSendsTheRowAsShown();
    void binding();
    void toggleShow();
    void endToEnd_data();
    void endToEnd();
    void refusedInSight_data();
    void refusedInSight();
    void thousandReplies();

private:
    QTemporaryDir m_Dir;
};

void tst_qwCmd_PZRN::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    QVERIFY(QDir::setCurrent(m_Dir.path())); // the agent keeps settings.json here
}

void tst_qwCmd_PZRN::replies_data()
{
    QTest::addColumn<QString>("functionId");
    QTest::addColumn<QVector<xPZRNPar>>("records");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("gridRows"); // grid rows of the first group

    QTest::newRow("sub-ids-stack-in-arrival-order")
        << "599" << QVector<xPZRNPar>{record("K765", 599, 7, 1), record("K765", 599, 2, 2), record("K765", 599, 5, 3)}
        << "K765_599:7=1,2=2,5=3" << 3;
    QTest::newRow("same-key-updates-in-place")
        << "599" << QVector<xPZRNPar>{record("K765", 599, 0, 1), record("K765", 599, 1, 5), record("K765", 599, 0, 9)}
        << "K765_599:0=9,1=5" << 2;
    QTest::newRow("absent-value-shows-the-text")
        << "599" << QVector<xPZRNPar>{record("K765", 599, 0, xPZRNPar::NoValue, "NAME")} << "K765_599:0=NAME" << 1;
    QTest::newRow("case-different-formatter-dropped")
        << "599" << QVector<xPZRNPar>{record("k765", 599, 0, 1), record("K765", 599, 1, 2)} << "K765_599:1=2" << 1;
    QTest::newRow("other-function-dropped")
        << "599" << QVector<xPZRNPar>{record("K765", 600, 0, 1)} << "" << 0;
    QTest::newRow("function-id-0-groups-in-arrival-order-disabled")
        << "0" << QVector<xPZRNPar>{record("K765", 600, 0, 1), record("K765", 3, 0, 2), record("K765", 600, 1, 3)}
        << "K765_600(off):0=1,1=3|K765_3(off):0=2" << 2;
    QTest::newRow("non-numeric-function-id-reads-0")
        << "x" << QVector<xPZRNPar>{record("K765", 12, 0, 1)} << "K765_12(off):0=1" << 1;
}

void tst_qwCmd_PZRN::replies()
{
    QFETCH(QString, functionId);
    QFETCH(QVector<xPZRNPar>, records);
    QFETCH(QString, list);
    QFETCH(int, gridRows);

    qwCmd_PZRN console;
    console.functionIdField()->setText(functionId);
    for (const xPZRNPar& r : records)
        deliver(console, r);
    QCOMPARE(listText(console), list);
    QVERIFY(endsWithSpacer(console));
    if (console.groupCount() > 0) {
        auto* grid = qobject_cast<QGridLayout*>(console.group(0)->layout());
        QVERIFY(grid);
        QCOMPARE(grid->rowCount(), gridRows);
    }
    // Groups stay disabled whatever the field says later.
    console.functionIdField()->setText(QStringLiteral("599"));
    for (int i = 0; i < console.groupCount(); ++i)
        QCOMPARE(console.group(i)->isEnabled(), !list.contains(QStringLiteral("(off)")));
}

void tst_qwCmd_PZRN::queryRefusedAsTyped_data()
{
    QTest::addColumn<QString>("formatter");
    QTest::addColumn<QString>("functionId");
    QTest::addColumn<QString>("refusal"); // a part of Query's tool tip; empty: sent
    QTest::newRow("star-in-formatter") << "US*R" << "183" << "\"*\" ends a sentence";
    QTest::newRow("star-in-function-id") << "USER" << "18*3" << "\"*\" ends a sentence";
    QTest::newRow("not-ascii") << QStringLiteral("US\u00C9R") << "183" << "printable ASCII";
    QTest::newRow("plain") << "USER" << "183" << "";
}

// The console's query goes as typed or not at all, saying why.
void tst_qwCmd_PZRN::queryRefusedAsTyped()
{
    QFETCH(QString, formatter);
    QFETCH(QString, functionId);
    QFETCH(QString, refusal);
    qwCmd_PZRN console;
    tSentLines sent(&console);
    deliver(console, record("K765", 599, 0, 1));
    console.formatterField()->setText(formatter);
    console.functionIdField()->setText(functionId);
    QCOMPARE(console.queryButton()->isEnabled(), refusal.isEmpty());
    QCOMPARE(console.queryButton()->toolTip().isEmpty(), refusal.isEmpty());
    QVERIFY2(console.queryButton()->toolTip().contains(refusal), qPrintable(console.queryButton()->toolTip()));
    console.sendQuery();
    if (refusal.isEmpty()) {
        QCOMPARE(sent.m_Lines, QStringList{QStringLiteral("$PZRN,Q,USER,183,,,*6C\r\n")});
    } else {
        QCOMPARE(sent.m_Lines, QStringList());
        QCOMPARE(console.groupCount(), 1); // nothing was queried, nothing cleared
    }
}

void tst_qwCmd_PZRN::queryAndClears()
{
    qwCmd_PZRN console;
    tSentLines sent(&console);
    deliver(console, record("K765", 599, 0, 1));
    console.group(0)->row(0)->getConfigWidget()->click();
    QTRY_COMPARE(sent.m_Lines.size(), 1);
    const QString logged = console.logPane()->toPlainText();
    QVERIFY(logged.startsWith(QStringLiteral("$PZRN,C,K765,599,0,1,*")));

    // Query: every group goes, the query as typed leaves, the log stays.
    console.queryButton()->click();
    QCOMPARE(console.groupCount(), 0);
    QCOMPARE(console.listLayout()->count(), 1);
    QVERIFY(endsWithSpacer(console));
    QCOMPARE(sent.m_Lines.last(), QStringLiteral("$PZRN,Q,K765,599,,,*0D\r\n"));
    QCOMPARE(console.logPane()->toPlainText(), logged);

    // Clear leaves the log; Clear Log leaves the groups.
    deliver(console, record("K765", 599, 0, 1));
    console.clearButton()->click();
    QCOMPARE(listText(console), QString());
    QCOMPARE(console.logPane()->toPlainText(), logged);
    deliver(console, record("K765", 599, 3, 4));
    console.clearLogButton()->click();
    QCOMPARE(console.logPane()->toPlainText(), QString());
    QCOMPARE(listText(console), QStringLiteral("K765_599:3=4"));
    QCOMPARE(sent.m_Lines.size(), 2); // the clears send nothing

    // A changed formatter drops the rest of a query's replies.
    console.formatterField()->setText(QStringLiteral("USER"));
    deliver(console, record("K765", 599, 4, 4));
    QCOMPARE(listText(console), QStringLiteral("K765_599:3=4"));
}

void tst_qwCmd_PZRN::configSendsTheRowAsShown_data()
{
    QTest::addColumn<qlonglong>("value");
    QTest::addColumn<QString>("edit"); // typed into the value field; null: untouched
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("sent");

    QTest::newRow("decimal") << 5LL << QString() << "5" << "$PZRN,C,USER,108,5,5,*7D\r\n";
    QTest::newRow("hex-unedited") << 211000000LL << QString() << "0x0C939AC0" << "$PZRN,C,USER,108,5,211000000,*7A\r\n";
    QTest::newRow("hex-negative-unedited") << -40000LL << QString() << "0xFFFF63C0" << "$PZRN,C,USER,108,5,-40000,*51\r\n";
    QTest::newRow("hex-edited") << 211000000LL << "0x10" << "0x10" << "$PZRN,C,USER,108,5,16,*4F\r\n";
    QTest::newRow("emptied-sends-0") << 7LL << "" << "" << "$PZRN,C,USER,108,5,0,*78\r\n";
    QTest::newRow("absent-value") << qlonglong(xPZRNPar::NoValue) << QString() << "" << "$PZRN,C,USER,108,5,,*48\r\n";
}

void tst_qwCmd_PZRN::configSendsTheRowAsShown()
{
    QFETCH(qlonglong, value);
    QFETCH(QString, edit);
    QFETCH(QString, shown);
    QFETCH(QString, sent);

    qwCmd_PZRN console;
    console.formatterField()->setText(QStringLiteral("USER"));
    console.functionIdField()->setText(QStringLiteral("108"));
    tSentLines lines(&console);
    deliver(console, record("USER", 108, 5, value));
    qwPZRN_Element* row = console.group(0)->row(0);
    if (!edit.isNull())
        row->getValueWidget()->setText(edit);
    QCOMPARE(row->getValueWidget()->text(), shown);
    row->getConfigWidget()->click();
    QTRY_COMPARE(lines.m_Lines, QStringList{sent});
    QCOMPARE(console.logPane()->toPlainText(), sent.trimmed() + QLatin1Char('\n'));
}

void tst_qwCmd_PZRN::binding()
{
    qwPZRN group;
    QSignalSpy changed(&group, &xqWidget::signal_DataChanged);
    group.updatePZRNData(record("T573", 999, 22, 16));
    group.updatePZRNData(record("T573", 999, 4, xPZRNPar::NoValue, "T573Y0042"));

    // A store record bound through its accessor.
    xPZRNPar store = record("T573", 999, 22, 24);
    int edits = 0;
    group.setPZRNDataRef(qwPZRN_Element::Binding{[&] { return store; }, [&](const std::function<void(xPZRNPar&)>& fn) {
                                                     ++edits;
                                                     fn(store);
                                                 }});
    QCOMPARE(group.row(0)->getValueWidget()->text(), QStringLiteral("24"));
    store.setValue(70000);
    QCOMPARE(group.row(0)->getValueWidget()->text(), QStringLiteral("24")); // until the owner redisplays
    group.updateDisplayData();
    QCOMPARE(group.row(0)->getValueWidget()->text(), QStringLiteral("0x00011170"));
    QCOMPARE(edits, 0); // showing writes nothing back
    QCOMPARE(changed.count(), 0);
    group.row(0)->getValueWidget()->setText(QStringLiteral("32"));
    QCOMPARE(store.value(), 32);
    QCOMPARE(changed.count(), 1);

    // A key without a row changes nothing; the pointer form binds a GUI-thread record.
    xPZRNPar other = record("T573", 999, 5, 1);
    group.setPZRNDataRef(&other);
    QCOMPARE(group.rowCount(), 2);
    xPZRNPar serial = record("T573", 999, 4, xPZRNPar::NoValue, "T573Y0099");
    group.setPZRNDataRef(&serial);
    QCOMPARE(group.row(1)->getTextWidget()->text(), QStringLiteral("T573Y0099"));
    group.row(1)->getTextWidget()->setText(QStringLiteral("T573Y0100"));
    QCOMPARE(serial.text(), std::string("T573Y0100"));
}

void tst_qwCmd_PZRN::toggleShow()
{
    qwPZRN group;
    group.show();
    group.updatePZRNData(record("K765", 599, 0, 1));
    group.updatePZRNData(record("K765", 599, 1, 2));
    group.toggleShow();
    QVERIFY(group.row(0)->getValueWidget()->isHidden());
    QVERIFY(group.row(1)->getConfigWidget()->isHidden());
    group.updatePZRNData(record("K765", 599, 1, 3)); // a record shows its own row again
    QVERIFY(!group.row(1)->getValueWidget()->isHidden());
    QVERIFY(group.row(0)->getValueWidget()->isHidden());
    group.toggleShow();
    QVERIFY(!group.row(0)->getValueWidget()->isHidden());
}

void tst_qwCmd_PZRN::endToEnd_data()
{
    QTest::addColumn<int>("link");
    QTest::newRow("pty") << int(xSimDevice::LinkPty);
    QTest::newRow("tcp") << int(xSimDevice::LinkTcp);
}

void tst_qwCmd_PZRN::endToEnd()
{
    QFETCH(int, link);
    xWholeRoad road;
    auto* console = new qwCmd_PZRN;
    QVERIFY(road.adoptPage(console));
    QVERIFY(road.connectDevice(xSimDevice::K765, xSimDevice::Link(link)));
    QTRY_COMPARE_WITH_TIMEOUT(road.progressBarFirsts(), (QList<int>{0, -1}), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!road.agent().isCommandRunning(), 10000);
    xSimDevice& device = *road.device();

    // The fields as they start: the K765 599 query, answered by two parameters.
    device.setReply("$PZRN,Q,K765,599,,,", {"$PZRN,R,K765,599,0,1,", "$PZRN,R,K765,599,1,70000,"});
    device.clearReceived();
    console->queryButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(listText(*console), QStringLiteral("K765_599:0=1,1=0x00011170"), 10000);
    QCOMPARE(device.receivedStartingWith("$PZRN,Q"), QByteArrayList{"$PZRN,Q,K765,599,,,*0D\r\n"});

    // The device's own table: one row per parameter of USER 183, in sub id order.
    console->formatterField()->setText(QStringLiteral("USER"));
    console->functionIdField()->setText(QStringLiteral("183"));
    console->queryButton()->click();
    const QString table = QStringLiteral("USER_183:1=3,2=0,29=1,51=5,52=3,53=4,101=1,115=0,1000=1");
    QTRY_COMPARE_WITH_TIMEOUT(listText(*console), table, 10000);

    // A row's Config reaches the device, which stores it; the pane logs it.
    device.clearReceived();
    qwPZRN_Element* row = console->group(0)->row(3);
    row->getValueWidget()->setText(QStringLiteral("7"));
    row->getConfigWidget()->click();
    const QByteArray config = "$PZRN,C,USER,183,51,7,*4D\r\n";
    QTRY_COMPARE_WITH_TIMEOUT(device.receivedStartingWith("$PZRN,C"), QByteArrayList{config}, 10000);
    QTRY_COMPARE(device.parameter(183, 51).value, qint64(7));
    QCOMPARE(console->logPane()->toPlainText(), QString::fromLatin1(config.trimmed()) + QLatin1Char('\n'));
    console->queryButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(listText(*console), QString(table).replace(QStringLiteral("51=5"), QStringLiteral("51=7")),
                              10000);

    // The raw builder under the log pane sends what it shows.
    qwCmd_PZRN_Debug* raw = console->rawBuilder();
    QVERIFY(!raw->groupBox()->isChecked());
    raw->formatterField()->setText(QStringLiteral("USER"));
    raw->functionIdField()->setText(QStringLiteral("183"));
    raw->subIdField()->setText(QStringLiteral("52"));
    raw->valueField()->setText(QStringLiteral("2"));
    device.clearReceived();
    raw->configButton()->click(); // folded: inert; a line of it would come before the next click's
    raw->groupBox()->setChecked(true);
    raw->configButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(device.received(), QByteArrayList{raw->previewLine()->text().toLatin1() + "\r\n"}, 10000);
    QTRY_COMPARE(device.parameter(183, 52).value, qint64(2));
}

void tst_qwCmd_PZRN::refusedInSight_data()
{
    QTest::addColumn<tConsoleEdit>("refused"); // keys that make a line the device cannot take, then its button
    QTest::addColumn<QString>("reason");       // a part of what the console shows
    QTest::addColumn<tConsoleEdit>("corrected");
    QTest::addColumn<QByteArray>("sent");         // the line that reaches the device once corrected
    QTest::addColumn<xSimDevice::State>("changed"); // what the device then holds differently

    const QByteArray query = "$PZRN,Q,USER,183,,,*6C\r\n";
    QTest::newRow("query-formatter-star") << typedQuery("US*R", "183") << "\"*\" ends a sentence"
                                          << typedQuery("USER", "183") << query << xSimDevice::State{};
    QTest::newRow("query-function-id-not-ascii")
        << typedQuery("USER", QStringLiteral("18\u00B33")) << "printable ASCII" << typedQuery("USER", "183") << query
        << xSimDevice::State{};
    QTest::newRow("query-past-sentence-length")
        << typedQuery(QString(80, QLatin1Char('U')), "183") << "characters long" << typedQuery("USER", "183")
        << query << xSimDevice::State{};
    const QByteArray config = "$PZRN,C,USER,183,51,7,*4D\r\n";
    const xSimDevice::State seven{{"USER 183,51", "7,"}};
    QTest::newRow("row-value-no-number") << typedValue51("7x") << "is no number" << typedValue51("7") << config
                                         << seven;
    QTest::newRow("row-value-past-32-bits")
        << typedValue51("99999999999") << "outside" << typedValue51("7") << config << seven;
}

// A line the device cannot take is refused where the console sends it, the
// reason on screen, and nothing goes; corrected, it goes.
void tst_qwCmd_PZRN::refusedInSight()
{
    QFETCH(tConsoleEdit, refused);
    QFETCH(QString, reason);
    QFETCH(tConsoleEdit, corrected);
    QFETCH(QByteArray, sent);
    QFETCH(xSimDevice::State, changed);

    xWholeRoad road;
    auto* console = new qwCmd_PZRN;
    QVERIFY(road.adoptPage(console));
    console->show();
    QVERIFY(road.connectDevice(xSimDevice::K765, xSimDevice::LinkPty));
    xDeviceCheck check(road);
    QVERIFY(check.settle());
    typedQuery("USER", "183")(console);
    QTRY_COMPARE_WITH_TIMEOUT(console->groupCount() == 1 ? console->group(0)->rowCount() : 0, 9, 10000);
    QVERIFY(check.settle());
    QVERIFY2(!shownText(*console).contains(QLatin1String("Not sent")), qPrintable(shownText(*console)));
    check.mark();
    xSimDevice& device = *road.device();
    device.clearReceived();

    refused(console);
    QVERIFY(check.settle());
    QVERIFY2(shownText(*console).contains(reason), qPrintable(shownText(*console)));
    QCOMPARE(device.receivedStartingWith("$PZRN"), QByteArrayList());
    QVERIFY2(check.changed().isEmpty(), qPrintable(check.changedText()));

    corrected(console);
    QVERIFY(check.settle());
    QVERIFY2(!shownText(*console).contains(reason), qPrintable(shownText(*console)));
    QCOMPARE(device.receivedStartingWith("$PZRN"), QByteArrayList{sent});
    const QString wrong = check.verdict(changed, QString(), QString());
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void tst_qwCmd_PZRN::thousandReplies()
{
    xWholeRoad road;
    auto* console = new qwCmd_PZRN;
    QVERIFY(road.adoptPage(console));
    QVERIFY(road.connectDevice(xSimDevice::K765, xSimDevice::LinkPty));
    QTRY_VERIFY_WITH_TIMEOUT(!road.agent().isCommandRunning(), 10000);
    QByteArrayList replies;
    for (int sub = 0; sub < 1000; ++sub)
        replies << "$PZRN,R,K765,599," + QByteArray::number(sub) + ',' + QByteArray::number(sub * 3) + ',';
    road.device()->setReply("$PZRN,Q,K765,599,,,", replies);
    console->queryButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(console->groupCount() == 1 ? console->group(0)->rowCount() : 0, 1000, 60000);
    QCOMPARE(console->group(0)->row(999)->getValueWidget()->text(), QStringLiteral("2997"));
    QCOMPARE(console->group(0)->row(0)->getSubIdWidget()->text(), QStringLiteral("0"));
}

QTEST_MAIN(tst_qwCmd_PZRN)
#include "tst_qwCmd_PZRN.moc"
