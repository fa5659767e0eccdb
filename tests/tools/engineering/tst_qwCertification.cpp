// The certification page: the sentences it composes for each choice, what it
// sends on Start and Stop, how its controls follow the session, and, in the
// engineering window against a simulated T573, a test transmission started,
// kept across a dropped link and stopped after the link came back.

#include "../../app/tLookKit.h"
#include "../../app/tWindowKit.h"
#include "tstSentence.h"

#include "support/xWholeRoad.h"

#include "app/qStopBeforeEnd.h"
#include "app/qwStatusBar.h"
#include "app/xAppLoop.h"
#include "core/ui/xqMessageBox.h"
#include "core/xMsg.h"
#include "core/xTxItem.h"
#include "core/xqTestTransmission.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"
#include "tools/engineering/qwCertification.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqInputDialog.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "widgets/views/xqSplitter.h"

#include <QProgressDialog>
#include <QScopeGuard>

#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using C = xZarnAppConfig;
using tstSentence::withChecksum;

namespace {

// The lines the page sends (Send_NMEA0183_Data), in order.
class tSent
{
public:
    explicit tSent(qwCertification& page)
    {
        QObject::connect(&page, &xqWidget::signalMsgToParent, &page, [this](int msg, const QVariant& var) {
            if (msg == xMsg::Send_NMEA0183_Data) {
                lines << var.toString();
                items << xTxItem::fromPayload(var);
            }
        });
    }
    // The first item sent whose line starts so; id 0 for none.
    xTxItem item(const QByteArray& start) const
    {
        for (const xTxItem& i : items)
            if (i.bytes.startsWith(start))
                return i;
        return xTxItem();
    }
    QStringList lines;
    QList<xTxItem> items;
};

QStringList viewLines(const qwCertification& page)
{
    return page.commandView()->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Answers a question as a user who presses Enter on it: the box's default
// button, whatever it is; the window's other boxes as tSeam does.
class tEnterSeam : public tSeam
{
public:
    int ask(xqMessageBox& box) override
    {
        const int scripted = tSeam::ask(box);
        if (m_EnterOn.isEmpty() || !box.text().contains(m_EnterOn))
            return scripted;
        box.show();
        QTest::keyClick(&box, Qt::Key_Return);
        box.hide();
        return box.clickedButton() ? box.standardButton(box.clickedButton()) : QMessageBox::NoButton;
    }
    QString m_EnterOn; // the question that Enter answers (empty: none)
};

// The view shows each sentence without its CR LF.
QString shown(const char* body)
{
    return withChecksum(QString::fromLatin1(body)).trimmed();
}

// A connected device of the product type whose VER report the page has seen.
void announce(qwCertification& page, int productType)
{
    xZarnDeviceInfo::setProductType(productType);
    page.handleMsg(xMsg::Update_Nmea0183_Formatter, QStringLiteral("VER"));
}

} // namespace

class tst_qwCertification : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void startState();
    void commandsByTestType_data();
    void commandsByTestType();
    void sentLinesCarryFreshChecksums();
    void oneUnfitLineHoldsThemAll();
    void frequencyIsTheSettledValue();
    void mapTakenOnDeviceInfo();
    void stopWithoutMapSendsNothing();
    void controlsFollowTheSession();
    void reconnectedDuringATest();
    void startLineOutcome_data();
    void startLineOutcome();
    void startsAndStopsInTurn_data();
    void startsAndStopsInTurn();
    void transmissionAcrossADroppedLink_data();
    void transmissionAcrossADroppedLink();
    void transmitterNotLeftKeyed_data();
    void transmitterNotLeftKeyed();
    void testBelongsToItsUnit();
    void anotherK765IsNotTheUnit_data();
    void anotherK765IsNotTheUnit();
    void keyedWhenTheLinkDrops_data();
    void keyedWhenTheLinkDrops();

private:
    QTemporaryDir m_Dir;
    QString m_SavedCurrent;
};

void tst_qwCertification::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    m_SavedCurrent = QDir::currentPath();
    // The window's agent writes its settings here; the language menu finds
    // the translations here.
    tWorkInWithTranslations(m_Dir.path());
    MainWindow::setSelectionPauseMs(0);
}

void tst_qwCertification::cleanupTestCase()
{
    QDir::setCurrent(m_SavedCurrent);
}

void tst_qwCertification::init()
{
    tConfigure(C::AppType_ZarnDataLogger, C::Brand_Default);
    xqTestTransmission::stopped();
}

void tst_qwCertification::startState()
{
    qwCertification page;
    QCOMPARE(page.objectName(), QStringLiteral("qwCertification"));
    for (int t = 0; t < qwCertification::TestTypeCount; ++t) {
        QVERIFY(!page.testTypeBox(t)->isChecked());
        QVERIFY(!page.testTypeBox(t)->isEnabled());
    }
    QCOMPARE(page.frequencyBox()->value(), 162025000);
    QCOMPARE(page.frequencyBox()->minimum(), 156025000);
    QCOMPARE(page.frequencyBox()->singleStep(), 25000);
    QCOMPARE(page.powerBox()->currentText(), QStringLiteral("12.5 Watt"));
    QVERIFY(!page.startButton()->isEnabled());
    QVERIFY(!page.stopButton()->isEnabled()); // no link yet
    QVERIFY(!page.stopButton()->icon().isNull());
    QVERIFY(page.commandMap().empty());
    QCOMPARE(page.commandView()->toPlainText(), QString());
    QCOMPARE(page.splitter()->sizes().value(1), 0); // the command view starts collapsed
}

void tst_qwCertification::commandsByTestType_data()
{
    QTest::addColumn<int>("productType");
    QTest::addColumn<int>("testType"); // -1: none checked
    QTest::addColumn<int>("frequency");
    QTest::addColumn<QString>("power");
    QTest::addColumn<QStringList>("expected");

    const QString frq = QStringLiteral("$PZRN,C,FRQ,162025000,0,162025000,0*10");
    QTest::newRow("00001111, 1 Watt")
        << 2 << int(qwCertification::Test_Signal00001111) << 162025000 << "1 Watt"
        << QStringList{frq, "$PZRN,C,DBG,13,0,,,,,,*26", "$PZRN,C,TST,83500,10,c,,*76", "$PZRN,C,USER,183,125,1,*79"};
    QTest::newRow("no type: frequency and power only")
        << 2 << -1 << 162025000 << "5 Watt" << QStringList{frq, shown("$PZRN,C,USER,183,125,5,")};
    QTest::newRow("12.5 Watt is 0")
        << 3 << -1 << 162025000 << "12.5 Watt" << QStringList{frq, shown("$PZRN,C,USER,183,125,0,")};
    QTest::newRow("carrier: debug on, carrier test")
        << 3 << int(qwCertification::Test_CarrierPower) << 156025000 << "2 Watt"
        << QStringList{shown("$PZRN,C,FRQ,156025000,0,156025000,0"), shown("$PZRN,C,DBG,13,1,,,,,,"),
                       shown("$PZRN,C,TST,10005,10,,,"), shown("$PZRN,C,USER,183,125,2,")};
    QTest::newRow("PRS 200 messages")
        << 2 << int(qwCertification::Test_SignalPrs200) << 161975000 << "1 Watt"
        << QStringList{shown("$PZRN,C,FRQ,161975000,0,161975000,0"), "$PZRN,C,DBG,13,0,,,,,,*26",
                       shown("$PZRN,C,TST,83500,10,e,,"), "$PZRN,C,USER,183,125,1,*79"};
    QTest::newRow("no map: no test lines")
        << int(xZarnDeviceInfo::Product_R310) << int(qwCertification::Test_Signal01010101) << 162025000
        << "1 Watt" << QStringList{frq, "$PZRN,C,USER,183,125,1,*79"};
}

// The view as each choice builds it, and Start sends exactly those lines.
void tst_qwCertification::commandsByTestType()
{
    QFETCH(int, productType);
    QFETCH(int, testType);
    QFETCH(int, frequency);
    QFETCH(QString, power);
    QFETCH(QStringList, expected);

    C::setSessionConnected(true);
    qwCertification page;
    tSent sent(page);
    page.handleMsg(xMsg::Session_Connected, QVariant());
    announce(page, productType);
    page.frequencyBox()->setValue(frequency);
    page.powerBox()->setCurrentIndex(page.powerBox()->findText(power));
    if (testType >= 0)
        page.testTypeBox(testType)->click();
    page.updateCommand(); // whatever the choice changed (or not)
    QCOMPARE(viewLines(page), expected);
    QVERIFY(page.startButton()->isEnabled());

    page.startButton()->click();
    QStringList withEnds;
    for (const QString& line : expected)
        withEnds << line + QStringLiteral("\r\n");
    QCOMPARE(sent.lines, withEnds);
    C::setSessionConnected(false);
}

// A line's checksum is computed again on sending, whatever it carries; empty
// lines are skipped; the stop command leaves as stored.
void tst_qwCertification::sentLinesCarryFreshChecksums()
{
    qwCertification page;
    tSent sent(page);
    announce(page, xZarnDeviceInfo::Product_T57X);
    page.commandView()->setPlainText(
        QStringLiteral("$PZRN,C,FRQ,162025000,0,162025000,0*FF\n\n$PZRN,C,DBG,13,0,,,,,,\n"));
    page.sendCommands();
    page.stopTx();
    QCOMPARE(sent.lines, (QStringList{"$PZRN,C,FRQ,162025000,0,162025000,0*10\r\n", "$PZRN,C,DBG,13,0,,,,,,*26\r\n",
                                      "$PZRN,C,TST,0,0,,,*2A\r\n"}));
}

// The test's lines go whole or not at all: one the link would refuse (too
// long for a sentence) holds every line before anything is sent, and no test
// is taken as started.
void tst_qwCertification::oneUnfitLineHoldsThemAll()
{
    qwCertification page;
    tSent sent(page);
    QStringList told;
    connect(&page, &xqWidget::signalMsgToParent, &page, [&told](int msg, const QVariant& var) {
        if (msg == xMsg::MsgBox_AutoClose)
            told << var.toString();
    });
    announce(page, xZarnDeviceInfo::Product_T57X);
    page.commandView()->setPlainText(QStringLiteral("$PZRN,C,FRQ,162025000,0,162025000,") + QString(60, QLatin1Char('0'))
                                     + QStringLiteral("\n$PZRN,C,TST,1,0,,,\n"));
    page.sendCommands();
    QCOMPARE(sent.lines, QStringList());
    QVERIFY(!xqTestTransmission::isRunning());
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.value(0).contains(QLatin1String("characters long")), qPrintable(told.value(0)));
}

// Half-typed digits never reach a sentence: the view keeps the last settled
// value while typing, and Start settles (or refuses) the text first.
void tst_qwCertification::frequencyIsTheSettledValue()
{
    C::setSessionConnected(true);
    qwCertification page;
    page.show();
    tSent sent(page);
    page.handleMsg(xMsg::Session_Connected, QVariant());
    announce(page, xZarnDeviceInfo::Product_T57X);
    page.updateCommand();
    const QString before = viewLines(page).value(0);
    QCOMPARE(before, QStringLiteral("$PZRN,C,FRQ,162025000,0,162025000,0*10"));

    xqSpinBox* box = page.frequencyBox();
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("15702"));
    QCOMPARE(viewLines(page).value(0), before);
    QTest::keyClicks(box, QStringLiteral("5000"));
    QCOMPARE(viewLines(page).value(0), before); // complete, not yet settled
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(viewLines(page).value(0), shown("$PZRN,C,FRQ,157025000,0,157025000,0"));

    // A text the box does not take when Start is pressed: the box keeps it
    // and says why, and nothing goes (its value is not what it shows).
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("16"));
    QCOMPARE(box->text(), QStringLiteral("16"));
    QVERIFY(!box->refusal().isEmpty());
    page.startButton()->click();
    QVERIFY2(sent.lines.isEmpty(), qPrintable(sent.lines.join('|')));
    QCOMPARE(box->value(), 157025000);

    // A stop carries none of the boxes: it goes whatever they hold.
    QVERIFY(page.stopButton()->isEnabled());
    page.stopButton()->click();
    QCOMPARE(sent.lines.size(), 1);
    QVERIFY2(sent.lines.first().startsWith(QStringLiteral("$PZRN,C,TST,")), qPrintable(sent.lines.first()));

    // Corrected, the test goes as shown.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("157025000"));
    QTest::keyClick(box, Qt::Key_Return);
    page.startButton()->click();
    QCOMPARE(sent.lines.value(1), withChecksum(QStringLiteral("$PZRN,C,FRQ,157025000,0,157025000,0")));
    C::setSessionConnected(false);
}

// The product type comes after the VER report: the device information update
// brings the map, the test lines and a working stop.
void tst_qwCertification::mapTakenOnDeviceInfo()
{
    C::setSessionConnected(true);
    qwCertification page;
    tSent sent(page);
    page.handleMsg(xMsg::Session_Connected, QVariant());
    announce(page, xZarnDeviceInfo::Product_None); // detection not done yet
    page.testTypeBox(qwCertification::Test_Signal00001111)->click();
    QCOMPARE(viewLines(page).size(), 2);

    xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_K765);
    page.handleMsg(xMsg::Update_DeviceInfo, QVariant());
    QCOMPARE(viewLines(page).value(2), QStringLiteral("$PZRN,C,TST,83500,10,c,,*76"));
    QVERIFY(page.startButton()->isEnabled());
    page.stopTx();
    QCOMPARE(sent.lines, QStringList{"$PZRN,C,TST,0,0,,,*2A\r\n"});
    QCOMPARE(page.noticeText(), QString());

    // A later report of another product empties the map again.
    announce(page, xZarnDeviceInfo::Product_K740);
    QVERIFY(page.commandMap().empty());
    C::setSessionConnected(false);
}

void tst_qwCertification::stopWithoutMapSendsNothing()
{
    C::setSessionConnected(true);
    qwCertification page;
    tSent sent(page);
    page.handleMsg(xMsg::Session_Connected, QVariant());
    page.testTypeBox(qwCertification::Test_CarrierPower)->click();
    page.startButton()->click();
    page.stopButton()->click();
    QCOMPARE(sent.lines.size(), 2); // frequency and power of the start, no stop
    QVERIFY(page.noticeText().contains(QStringLiteral("Device type unknown")));
    QVERIFY(!page.testTypeBox(0)->isEnabled()); // nothing stopped: the choices stay locked
    C::setSessionConnected(false);
}

void tst_qwCertification::controlsFollowTheSession()
{
    qwCertification page;
    announce(page, xZarnDeviceInfo::Product_T57X); // not connected: nothing enabled
    QVERIFY(!page.frequencyBox()->isEnabled());

    C::setSessionConnected(true);
    page.handleMsg(xMsg::Session_Connected, QVariant());
    QVERIFY(page.frequencyBox()->isEnabled() && page.powerBox()->isEnabled() && page.testTypeBox(4)->isEnabled());
    page.testTypeBox(1)->click();
    page.startButton()->click();
    QVERIFY(!page.frequencyBox()->isEnabled() && !page.testTypeBox(1)->isEnabled());
    QVERIFY(page.startButton()->isEnabled());
    page.stopButton()->click();
    QVERIFY(page.frequencyBox()->isEnabled());

    C::setSessionConnected(false);
    page.handleMsg(xMsg::Session_Disconnected, QVariant());
    QVERIFY(!page.frequencyBox()->isEnabled() && !page.powerBox()->isEnabled());
    QVERIFY(!page.startButton()->isEnabled() && !page.stopButton()->isEnabled());
    QCOMPARE(viewLines(page).size(), 4); // a disconnection keeps the view
}

// The link ended during a test: back on a link the page says the device
// may still transmit, with the choices and "Start Tx" off and "Stop Tx" on,
// also once the device is identified again; "Stop Tx" brings it back. The
// page cannot tell a lost link from one the user ended: it claims neither.
void tst_qwCertification::reconnectedDuringATest()
{
    qwCertification page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    C::setSessionConnected(true);
    page.handleMsg(xMsg::Session_Connected, QVariant());
    announce(page, xZarnDeviceInfo::Product_T57X);
    page.testTypeBox(qwCertification::Test_Signal01010101)->click();
    page.startButton()->click();
    QVERIFY(xqTestTransmission::isRunning());
    C::setSessionConnected(false);
    page.handleMsg(xMsg::Session_Disconnected, QVariant());

    const auto looksRunning = [&] {
        return !page.frequencyBox()->isEnabled() && !page.testTypeBox(0)->isEnabled() && !page.powerBox()->isEnabled()
               && !page.startButton()->isEnabled() && page.stopButton()->isEnabled()
               && page.noticeText().contains(QStringLiteral("may still be transmitting"));
    };
    QCoreApplication::processEvents();
    const QPoint stopAt = page.stopButton()->mapTo(&page, QPoint(0, 0));
    C::setSessionConnected(true);
    page.handleMsg(xMsg::Session_Connected, QVariant());
    QVERIFY(looksRunning());
    QVERIFY2(!page.noticeText().contains(QStringLiteral("lost")), qPrintable(page.noticeText()));
    // The notice comes below the buttons: Stop Tx stays where the user saw it.
    QCoreApplication::processEvents();
    QCOMPARE(page.stopButton()->mapTo(&page, QPoint(0, 0)), stopAt);
    announce(page, xZarnDeviceInfo::Product_T57X);
    page.handleMsg(xMsg::Update_DeviceInfo, QVariant());
    QVERIFY(looksRunning());

    page.stopButton()->click();
    QVERIFY(page.frequencyBox()->isEnabled() && page.testTypeBox(0)->isEnabled());
    QVERIFY(page.startButton()->isEnabled());
    QCOMPARE(page.noticeText(), QString());
}

void tst_qwCertification::startLineOutcome_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("linkEnded"); // the outcome came as the link ended
    QTest::addColumn<bool>("keyed");     // a stop is due
    QTest::newRow("written") << int(xTxOutcome::Written) << QString() << false << true;
    QTest::newRow("refused") << int(xTxOutcome::Refused) << QString(xTxOutcome::QueueFull) << false << false;
    QTest::newRow("still-queued-at-the-link-end")
        << int(xTxOutcome::NotSent) << QString(xTxOutcome::LinkLost) << true << false;
    // On its way when the link ended: the device may have it and transmit.
    QTest::newRow("interrupted-by-the-link-end")
        << int(xTxOutcome::Interrupted) << QString(xTxOutcome::MayHaveReached) << true << true;
}

// What the link made of the test line decides whether a stop is due: only a
// line that never went out leaves nothing keyed, and the page says so. A
// line the link's end cut may have keyed the transmitter: back on a link the
// page asks for Stop Tx.
void tst_qwCertification::startLineOutcome()
{
    QFETCH(int, result);
    QFETCH(QString, reason);
    QFETCH(bool, linkEnded);
    QFETCH(bool, keyed);
    C::setSessionConnected(true);
    const auto cleanup = qScopeGuard([] { C::setSessionConnected(false); });
    qwCertification page;
    tSent sent(page);
    page.handleMsg(xMsg::Session_Connected, QVariant());
    announce(page, xZarnDeviceInfo::Product_K765);
    page.testTypeBox(qwCertification::Test_CarrierPower)->click();
    page.startButton()->click();
    const xTxItem start = sent.item("$PZRN,C,TST,10005,");
    QVERIFY2(start.id != 0, qPrintable(sent.lines.join(QString())));
    QVERIFY(xqTestTransmission::isRunning());

    if (linkEnded) {
        C::setSessionConnected(false);
        page.handleMsg(xMsg::Session_Disconnected, QVariant());
    }
    xTxOutcome outcome;
    outcome.item = start;
    outcome.result = xTxOutcome::Result(result);
    outcome.reason = reason;
    outcome.linkLost = linkEnded;
    page.handleMsg(xMsg::Session_DataTransmit_Outcome, QVariant::fromValue(outcome));
    QCOMPARE(xqTestTransmission::isRunning(), keyed);
    QVERIFY2(page.noticeText().contains(QStringLiteral("nothing transmits")) == !keyed, qPrintable(page.noticeText()));
    if (!linkEnded)
        return;
    C::setSessionConnected(true);
    page.handleMsg(xMsg::Session_Connected, QVariant());
    announce(page, xZarnDeviceInfo::Product_K765);
    page.handleMsg(xMsg::Update_DeviceInfo, QVariant());
    QVERIFY2(page.noticeText().contains(QStringLiteral("may still be transmitting")) == keyed,
             qPrintable(page.noticeText()));
    QCOMPARE(page.startButton()->isEnabled(), !keyed);
    QVERIFY(page.stopButton()->isEnabled());
}

void tst_qwCertification::startsAndStopsInTurn_data()
{
    // Steps, in order: "S" presses Start Tx, "P" presses Stop Tx; "S2+" and
    // "S2-" are the link's outcome of the second start's test line (written,
    // refused), "P1+" and "P1-" that of the first stop.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("keyed"); // a stop is due at the end
    QTest::newRow("a-refused-start-after-a-written-one") << "S S1+ S S2-" << true;
    QTest::newRow("two-starts-in-flight-the-later-refused") << "S S S1+ S2-" << true;
    QTest::newRow("two-starts-in-flight-the-earlier-refused") << "S S S1- S2+" << true;
    QTest::newRow("a-start-pressed-before-the-stops-outcome") << "S S1+ P S P1+ S2+" << true;
    QTest::newRow("a-start-refused-after-a-written-stop") << "S S1+ P P1+ S S2-" << false;
    QTest::newRow("a-stop-after-two-starts") << "S S S1+ S2+ P P1+" << false;
    QTest::newRow("a-stop-the-link-refused") << "S S1+ P P1-" << true;
}

// Several starts and stops, their outcomes coming after the next press: the
// device transmits while a test line that went is not followed by a stop that
// went. A refused start ends nothing an earlier one keyed, and a stop's
// outcome does not end a test started after it.
void tst_qwCertification::startsAndStopsInTurn()
{
    QFETCH(QString, steps);
    QFETCH(bool, keyed);
    C::setSessionConnected(true);
    const auto cleanup = qScopeGuard([] {
        C::setSessionConnected(false);
        xqTestTransmission::stopped();
    });
    qwCertification page;
    tSent sent(page);
    page.handleMsg(xMsg::Session_Connected, QVariant());
    announce(page, xZarnDeviceInfo::Product_K765);
    page.testTypeBox(qwCertification::Test_CarrierPower)->click();
    QList<xTxItem> starts;
    QList<xTxItem> stops;
    const QByteArray stopLine = QByteArray::fromStdString(page.commandMap().at(qwCertification::StopCommand));
    for (const QString& step : steps.split(QLatin1Char(' '))) {
        if (step == QLatin1String("S") || step == QLatin1String("P")) {
            const bool start = step == QLatin1String("S");
            QVERIFY2((start ? page.startButton() : page.stopButton())->isEnabled(), qPrintable(step));
            const int before = sent.items.size();
            const int had = (start ? starts : stops).size();
            (start ? page.startButton() : page.stopButton())->click();
            for (const xTxItem& item : sent.items.mid(before)) {
                if (start && item.bytes.startsWith("$PZRN,C,TST,10005,"))
                    starts << item;
                else if (!start && item.bytes == stopLine)
                    stops << item;
            }
            QCOMPARE((start ? starts : stops).size(), had + 1); // the press sent its line
            continue;
        }
        const QList<xTxItem>& items = step.startsWith(QLatin1Char('S')) ? starts : stops;
        const int n = step.mid(1, 1).toInt();
        QVERIFY2(n >= 1 && n <= items.size(), qPrintable(step));
        xTxOutcome outcome;
        outcome.item = items.at(n - 1);
        outcome.result = step.endsWith(QLatin1Char('+')) ? xTxOutcome::Written : xTxOutcome::Refused;
        outcome.reason = outcome.isWritten() ? QString() : QString(xTxOutcome::QueueFull);
        page.handleMsg(xMsg::Session_DataTransmit_Outcome, QVariant::fromValue(outcome));
    }
    QCOMPARE(xqTestTransmission::isRunning(), keyed);
    // A refused start never tells that nothing transmits while something does.
    QVERIFY2(!keyed || !page.noticeText().contains(QStringLiteral("nothing transmits")), qPrintable(page.noticeText()));
}

void tst_qwCertification::transmissionAcrossADroppedLink_data()
{
    QTest::addColumn<int>("link");
    QTest::newRow("pty") << int(xSimDevice::LinkPty);
    QTest::newRow("tcp") << int(xSimDevice::LinkTcp);
}

// The registered page in the engineering window against a T573: before a
// link "Stop Tx" is off; on a fresh connection the test
// starts; the link drops and returns with the device still transmitting;
// "Stop Tx" waits until the device has identified itself as the unit the
// test started on, then stops it.
void tst_qwCertification::transmissionAcrossADroppedLink()
{
    QFETCH(int, link);
    tStubPages stubs{xPageRegistry::Page_Certification};
    tSeam seam;
    tStubTools tools; // no tool is looked at
    auto window = tWindow(C::AppType_ZarnDataLogger, C::Brand_Default, &seam);
    window->agent()->setIntervals(xWholeRoad::FastIntervals);
    window->show();
    auto* page = qobject_cast<qwCertification*>(window->page(xPageRegistry::Page_Certification));
    QVERIFY(page);
    QCOMPARE(tTabs(*window)->tabText(window->pageIndex(xPageRegistry::Page_Certification)),
             QStringLiteral("Certification"));
    window->tabWidget()->setCurrentIndex(window->pageIndex(xPageRegistry::Page_Certification));
    window->sessionConnection()->autoReconnectBox()->setChecked(false);

    QVERIFY(!page->stopButton()->isEnabled()); // no link, nothing to stop

    xSimDevice device(xSimDevice::T573);
    QVERIFY(tOpenLink(*window, device, link));
    QTRY_VERIFY_WITH_TIMEOUT(!page->commandMap().empty(), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(page->testTypeBox(qwCertification::Test_Signal00001111)->isEnabled(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(window->progressDialog()->isHidden() && !window->agent()->isCommandRunning(), 30000);
    page->testTypeBox(qwCertification::Test_Signal00001111)->click();
    page->powerBox()->setCurrentIndex(1);
    page->startButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(device.isTransmitting(), 10000);
    QCOMPARE(device.testTransmission(), QByteArray("$PZRN,C,TST,83500,10,c,,"));
    QTRY_VERIFY(device.received().contains("$PZRN,C,USER,183,125,1,*79\r\n"));
    QVERIFY(device.received().contains("$PZRN,C,FRQ,162025000,0,162025000,0*10\r\n"));

    device.dropLink();
    QTRY_VERIFY_WITH_TIMEOUT(!C::isSessionConnected(), 15000);
    // The status bar keeps the lost link in sight, and says what it leaves keyed.
    const xqLabel* notice = window->statusBarComponent()->notice();
    // What it leaves keyed comes first; the system's reason may follow.
    QTRY_VERIFY2(notice->text().contains(QStringLiteral("the transmitter may still be keyed")), qPrintable(notice->text()));
    QVERIFY2(notice->toolTip().startsWith(xqTestTransmission::lostWhileTransmitting()), qPrintable(notice->toolTip()));
    QVERIFY(notice->isVisible() && !window->statusBarComponent()->noticeTimer()->isActive());
    if (link == xSimDevice::LinkPty)
        QVERIFY(device.replug());
    {
        tPorts ports({device.hostPortName()});
        tConnectBar(*window->sessionConnection(), device, link);
        QTRY_VERIFY_WITH_TIMEOUT(C::isSessionConnected() && device.isHostConnected(), 15000);
    }
    QVERIFY(device.isTransmitting());
    QVERIFY(xqTestTransmission::isRunning());
    // Back on the link, the page does not look idle: the test may still run.
    QTRY_VERIFY(page->noticeText().contains(QStringLiteral("may still be transmitting")));
    QVERIFY(!page->testTypeBox(0)->isEnabled() && !page->startButton()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(page->stopButton()->isEnabled(), 15000);
    QTRY_VERIFY(notice->isHidden());
    device.clearReceived();
    page->stopButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!device.isTransmitting(), 10000);
    QVERIFY(device.received().contains("$PZRN,C,TST,0,0,,,*2A\r\n"));
    QCOMPARE(page->noticeText(), QString());
    QTRY_VERIFY(!xqTestTransmission::isRunning());
    QTRY_VERIFY_WITH_TIMEOUT(page->testTypeBox(0)->isEnabled(), 15000);
    window.reset();
}

void tst_qwCertification::transmitterNotLeftKeyed_data()
{
    QTest::addColumn<QString>("how");    // "disconnect", "exit" or "restart" (the engineering-mode gate)
    QTest::addColumn<bool>("linkLost");  // the device went before the user asked to end
    QTest::addColumn<bool>("yes");       // the user's answer to the question about the transmission
    QTest::addColumn<bool>("enter");     // given by Enter (the box's default), which must be `yes`
    QTest::newRow("disconnect-stop-first") << "disconnect" << false << true << false;
    QTest::newRow("disconnect-keep-transmitting") << "disconnect" << false << false << false;
    QTest::newRow("exit-stop-first") << "exit" << false << true << false;
    QTest::newRow("exit-keep-transmitting") << "exit" << false << false << false;
    QTest::newRow("restart-stop-first") << "restart" << false << true << false;
    QTest::newRow("restart-keep-transmitting") << "restart" << false << false << false;
    // Enter answers with what stops the transmitter.
    QTest::newRow("disconnect-enter-stops") << "disconnect" << false << true << true;
    QTest::newRow("exit-enter-stops") << "exit" << false << true << true;
    QTest::newRow("restart-enter-stops") << "restart" << false << true << true;
    // No link: nothing can stop the transmitter; the question says so and
    // offers to go all the same or to stay.
    QTest::newRow("exit-link-lost-all-the-same") << "exit" << true << true << false;
    QTest::newRow("exit-link-lost-stay") << "exit" << true << false << false;
    QTest::newRow("restart-link-lost-all-the-same") << "restart" << true << true << false;
    QTest::newRow("restart-link-lost-stay") << "restart" << true << false << false;
    // There Enter stays: going leaves the transmitter keyed.
    QTest::newRow("exit-link-lost-enter-stays") << "exit" << true << false << true;
    QTest::newRow("restart-link-lost-enter-stays") << "restart" << true << false << true;
}

// A K765 transmits a test; the user disconnects, closes the window or passes
// the engineering-mode gate (in the certification personality, which then
// restarts) and is asked, through the window's one seam. With the link up:
// the stop, when wanted, reaches the device before the link closes;
// otherwise the user is told that the device is still transmitting. With the
// link lost: the question offers no stop, only to go or to stay.
void tst_qwCertification::transmitterNotLeftKeyed()
{
    QFETCH(QString, how);
    QFETCH(bool, linkLost);
    QFETCH(bool, yes);
    QFETCH(bool, enter);
    tStubPages stubs{xPageRegistry::Page_Certification};
    tEnterSeam seam;
    tStubTools tools; // no tool is looked at
    const bool restart = how == QLatin1String("restart");
    auto window = tWindow(restart ? C::AppType_Certification : C::AppType_ZarnDataLogger, C::Brand_Default, &seam);
    window->agent()->setIntervals(xWholeRoad::FastIntervals);
    window->sessionConnection()->autoReconnectBox()->setChecked(false);
    window->show();
    auto* page = qobject_cast<qwCertification*>(window->page(xPageRegistry::Page_Certification));
    QVERIFY(page);
    xSimDevice device(xSimDevice::K765);
    QVERIFY(tOpenLink(*window, device, xSimDevice::LinkTcp));
    QTRY_VERIFY_WITH_TIMEOUT(!page->commandMap().empty(), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(window->progressDialog()->isHidden() && !window->agent()->isCommandRunning(), 30000);
    page->testTypeBox(qwCertification::Test_CarrierPower)->click();
    page->startButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(device.isTransmitting(), 10000);
    QVERIFY(xqTestTransmission::isRunning());
    if (linkLost) {
        device.dropLink();
        QTRY_VERIFY_WITH_TIMEOUT(!C::isSessionConnected(), 15000);
        QTRY_VERIFY(window->statusBarComponent()->notice()->isVisible());
        // Whatever became of the test line as the link went (written, or cut
        // on its way), the device took it: a stop is still due.
        QVERIFY2(xqTestTransmission::isRunning(), qPrintable(QStringLiteral("the test was taken as ended: ")
                                                             + page->noticeText()));
    }

    const int answer = yes ? QMessageBox::Yes : QMessageBox::No;
    if (enter)
        seam.m_EnterOn = QStringLiteral("transmitting a certification test");
    // Every way out ends the link first: a restart asks for it on the bus.
    bool endRequested = false;
    connect(window.get(), &MainWindow::signal_Msg, this, [&](int msg, const QVariant&) {
        endRequested = endRequested || msg == xMsg::Session_Diconnect_Manually;
    });
    bool exited = false;
    connect(window.get(), &MainWindow::exited, this, [&] { exited = true; });
    xqInputDialog::setAnswerer([](xqInputDialog&) { return std::optional<QString>("Zarn&51946083"); });
    const auto cleanup = qScopeGuard([&] {
        xqInputDialog::setAnswerer({});
        window.reset();
        xqTestTransmission::stopped();
    });
    if (linkLost) {
        const QString asked = qStopBeforeEnd::question(restart ? qStopBeforeEnd::Restart : qStopBeforeEnd::Close, false);
        if (restart) {
            seam.m_Answers = {answer};
            window->statusBarComponent()->handle_MultiClicked();
            QTRY_COMPARE(seam.m_Asked, QStringList{asked});
        } else {
            seam.m_Answers = {QMessageBox::Yes, answer}; // "Exit?", then the transmission
            window->close();
            QCOMPARE(seam.m_Asked, (QStringList{"Exit?", asked}));
        }
        QVERIFY(!asked.contains(QStringLiteral("Stop the transmission")));
        QVERIFY(asked.contains(QStringLiteral("may still be keyed")));
        QTRY_COMPARE(restart ? endRequested : exited, yes);
        QCOMPARE(restart ? exited : endRequested, false);
        if (!yes)
            QVERIFY(window->isVisible());
        QVERIFY(device.isTransmitting()); // nothing could reach it
        QVERIFY(xqTestTransmission::isRunning());
        return;
    }
    if (how == QLatin1String("disconnect")) {
        seam.m_Answers = {answer};
        window->sessionConnection()->connectButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!C::isSessionConnected(), 15000);
        QCOMPARE(seam.m_Asked, QStringList{xqTestTransmission::askBeforeDisconnect()});
    } else if (restart) {
        // The restart loop's own wait: the window ends the event loop with
        // exit code 2 once it may (the timer only bounds a failing run).
        seam.m_Answers = {answer};
        QTimer::singleShot(0, window.get(), [&] { window->statusBarComponent()->handle_MultiClicked(); });
        QTimer::singleShot(20000, window.get(), [] { QCoreApplication::exit(-1); });
        const int code = QCoreApplication::exec();
        QCOMPARE(code, 2);
        QCOMPARE(seam.m_Asked, QStringList{qStopBeforeEnd::question(qStopBeforeEnd::Restart, true)});
        if (yes) // written before the loop ended; the device reads it at its pace
            QTRY_VERIFY_WITH_TIMEOUT(!device.isTransmitting(), 10000);
        QCOMPARE(xqTestTransmission::isRunning(), !yes);
        QCOMPARE(device.isTransmitting(), !yes);
        if (yes)
            QVERIFY(device.received().contains("$PZRN,C,TST,0,0,,,*2A\r\n"));
        else // the program goes on in a new window: the user is told what it leaves keyed
            QCOMPARE(seam.m_Notices, QStringList{xqTestTransmission::stillTransmitting()});
        return;
    } else {
        seam.m_Answers = {QMessageBox::Yes, answer}; // "Exit?", then the transmission
        window->close();
        QTRY_VERIFY_WITH_TIMEOUT(exited, 15000);
        QCOMPARE(seam.m_Asked, (QStringList{"Exit?", xqTestTransmission::askBeforeExit()}));
        if (!yes) {
            QVERIFY(device.isTransmitting());
            return;
        }
    }
    QCOMPARE(device.isTransmitting(), !yes);
    QCOMPARE(xqTestTransmission::isRunning(), !yes);
    if (yes)
        QVERIFY(device.received().contains("$PZRN,C,TST,0,0,,,*2A\r\n"));
    else
        QTRY_VERIFY(seam.m_Notices.contains(xqTestTransmission::stillTransmitting()));
}

// A K765 transmits a test; its link is lost; a T573 connects. Identified,
// the T573 is another unit: the page names the K765 as the one that may
// still transmit and offers no stop; Exit and Disconnect on the T573 say so
// too, and the T573 is sent no stop. The K765 back on the link, and known
// as itself, takes the stop: then nothing transmits and nothing is due.
void tst_qwCertification::testBelongsToItsUnit()
{
    tStubPages stubs{xPageRegistry::Page_Certification};
    tSeam seam;
    tStubTools tools; // no tool is looked at
    auto window = tWindow(C::AppType_ZarnDataLogger, C::Brand_Default, &seam);
    window->agent()->setIntervals(xWholeRoad::FastIntervals);
    window->sessionConnection()->autoReconnectBox()->setChecked(false);
    window->show();
    auto* page = qobject_cast<qwCertification*>(window->page(xPageRegistry::Page_Certification));
    QVERIFY(page);
    const auto cleanup = qScopeGuard([&] {
        window.reset();
        xqTestTransmission::stopped();
    });
    xSimDevice unitA(xSimDevice::K765);
    xSimDevice unitB(xSimDevice::T573);
    const QString nameA = QStringLiteral("K765 %1").arg(QLatin1String(xSimDevice::SerialNumber));
    const QByteArray stop = "$PZRN,C,TST,0,0,,,";

    QVERIFY(tOpenLink(*window, unitA, xSimDevice::LinkTcp));
    QTRY_VERIFY_WITH_TIMEOUT(!page->commandMap().empty(), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(window->progressDialog()->isHidden() && !window->agent()->isCommandRunning(), 30000);
    page->testTypeBox(qwCertification::Test_CarrierPower)->click();
    page->startButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(unitA.isTransmitting(), 10000);
    unitA.dropLink();
    QTRY_VERIFY_WITH_TIMEOUT(!C::isSessionConnected(), 15000);

    QVERIFY(tOpenLink(*window, unitB, xSimDevice::LinkTcp));
    QTRY_VERIFY_WITH_TIMEOUT(C::isSessionConnected() && unitB.isHostConnected(), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(xZarnDeviceInfo::productType() == xZarnDeviceInfo::Product_T57X, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!page->commandMap().empty(), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(window->progressDialog()->isHidden() && !window->agent()->isCommandRunning(), 30000);

    seam.m_Answers = {QMessageBox::Yes, QMessageBox::No}; // "Exit?", then stay
    window->close();
    QVERIFY(window->isVisible() && C::isSessionConnected());
    QCOMPARE(seam.m_Asked.size(), 2);
    QVERIFY2(seam.m_Asked.value(1).contains(nameA), qPrintable(seam.m_Asked.value(1)));
    QVERIFY2(!seam.m_Asked.value(1).contains(QStringLiteral("Stop the transmission")), qPrintable(seam.m_Asked.value(1)));
    QVERIFY2(page->noticeText().contains(nameA), qPrintable(page->noticeText()));
    QVERIFY(!page->stopButton()->isEnabled() && !page->startButton()->isEnabled());
    QVERIFY(!page->testTypeBox(0)->isEnabled());

    seam.m_Asked.clear();
    seam.m_Answers = {QMessageBox::Yes}; // disconnect all the same
    window->sessionConnection()->connectButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!C::isSessionConnected(), 15000);
    QCOMPARE(unitB.receivedStartingWith(stop), QByteArrayList());
    QVERIFY(xqTestTransmission::isRunning());
    QVERIFY(unitA.isTransmitting());
    QCOMPARE(seam.m_Asked.size(), 1);
    QVERIFY2(seam.m_Asked.value(0).contains(nameA), qPrintable(seam.m_Asked.value(0)));

    QTRY_COMPARE_WITH_TIMEOUT(window->sessionConnection()->endsOnRoad(), 0, 15000);
    {
        tPorts ports({unitA.hostPortName()});
        tConnectBar(*window->sessionConnection(), unitA, xSimDevice::LinkTcp);
        QTRY_VERIFY_WITH_TIMEOUT(C::isSessionConnected() && unitA.isHostConnected(), 15000);
    }
    QTRY_VERIFY_WITH_TIMEOUT(page->stopButton()->isEnabled(), 15000);
    page->stopButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!unitA.isTransmitting(), 10000);
    QTRY_VERIFY(!xqTestTransmission::isRunning());
    QCOMPARE(page->noticeText(), QString());
    QCOMPARE(unitB.receivedStartingWith(stop), QByteArrayList());
}

void tst_qwCertification::anotherK765IsNotTheUnit_data()
{
    QTest::addColumn<QString>("how");     // the way out tried on unit B: "exit" or "restart"
    QTest::addColumn<bool>("identified"); // unit B identified itself, or has not answered yet
    QTest::addColumn<bool>("enter");      // the question on unit B answered by Enter (the box's default)
    QTest::newRow("other-serial-exit") << "exit" << true << false;
    QTest::newRow("other-serial-restart") << "restart" << true << false;
    QTest::newRow("not-identified-exit") << "exit" << false << false;
    QTest::newRow("other-serial-exit-enter-stays") << "exit" << true << true;
    QTest::newRow("other-serial-restart-enter-stays") << "restart" << true << true;
}

// A K765 transmits a test; its link is lost; another K765 (the same
// product, so the same stop sentence) connects, identified by another
// serial number or not identified yet. The way out tried on it names the
// first unit, the user stays (No, or Enter), then disconnects all the same: the second
// unit is never sent the stop, and the test still runs. The first unit back
// on the link and identified takes the stop from Stop Tx.
void tst_qwCertification::anotherK765IsNotTheUnit()
{
    QFETCH(QString, how);
    QFETCH(bool, identified);
    QFETCH(bool, enter);
    const bool restart = how == QLatin1String("restart");
    tStubPages stubs{xPageRegistry::Page_Certification};
    tEnterSeam seam;
    tStubTools tools; // no tool is looked at
    auto window = tWindow(restart ? C::AppType_Certification : C::AppType_ZarnDataLogger, C::Brand_Default, &seam);
    window->agent()->setIntervals(xWholeRoad::FastIntervals);
    window->sessionConnection()->autoReconnectBox()->setChecked(false);
    window->show();
    auto* page = qobject_cast<qwCertification*>(window->page(xPageRegistry::Page_Certification));
    QVERIFY(page);
    xqInputDialog::setAnswerer([](xqInputDialog&) { return std::optional<QString>("Zarn&51946083"); });
    const auto cleanup = qScopeGuard([&] {
        xqInputDialog::setAnswerer({});
        window.reset();
        xqTestTransmission::stopped();
    });
    xSimDevice unitA(xSimDevice::K765);
    xSimDevice unitB(xSimDevice::K765);
    unitB.setSerialNumber("SN2401-0077");
    unitB.setAnswering(identified);
    const QString nameA = QStringLiteral("K765 %1").arg(QLatin1String(xSimDevice::SerialNumber));
    const QByteArray stop = "$PZRN,C,TST,0,0,,,";

    QVERIFY(tOpenLink(*window, unitA, xSimDevice::LinkTcp));
    QTRY_VERIFY_WITH_TIMEOUT(!page->commandMap().empty(), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(window->progressDialog()->isHidden() && !window->agent()->isCommandRunning(), 30000);
    page->testTypeBox(qwCertification::Test_CarrierPower)->click();
    page->startButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(unitA.isTransmitting(), 10000);
    unitA.dropLink();
    QTRY_VERIFY_WITH_TIMEOUT(!C::isSessionConnected(), 15000);
    QTRY_COMPARE_WITH_TIMEOUT(window->sessionConnection()->endsOnRoad(), 0, 15000);

    QVERIFY(tOpenLink(*window, unitB, xSimDevice::LinkTcp));
    QTRY_VERIFY_WITH_TIMEOUT(C::isSessionConnected() && unitB.isHostConnected(), 15000);
    if (identified) {
        QTRY_VERIFY_WITH_TIMEOUT(xData_NmeaCommon::FtmVER().m_ManufacturerSerialNo == "SN2401-0077", 15000);
        QTRY_VERIFY_WITH_TIMEOUT(
            window->progressDialog()->isHidden() && !window->agent()->isCommandRunning(), 30000);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(unitB.received().contains("$AIAIQ,VER*3C\r\n"), 15000);
    }
    QTRY_VERIFY2(page->noticeText().contains(nameA), qPrintable(page->noticeText()));
    QVERIFY(!page->stopButton()->isEnabled() && !page->startButton()->isEnabled());

    if (enter)
        seam.m_EnterOn = nameA;
    if (restart) {
        seam.m_Answers = {QMessageBox::No}; // stay
        window->statusBarComponent()->handle_MultiClicked();
        QTRY_COMPARE(seam.m_Asked.size(), 1);
        QVERIFY2(seam.m_Asked.value(0).contains(nameA), qPrintable(seam.m_Asked.value(0)));
    } else {
        seam.m_Answers = {QMessageBox::Yes, QMessageBox::No}; // "Exit?", then stay
        window->close();
        QCOMPARE(seam.m_Asked.size(), 2);
        QVERIFY2(seam.m_Asked.value(1).contains(nameA), qPrintable(seam.m_Asked.value(1)));
    }
    QVERIFY(!seam.m_Asked.last().contains(QStringLiteral("Stop the transmission")));
    QVERIFY(window->isVisible() && C::isSessionConnected());

    seam.m_EnterOn.clear();
    seam.m_Asked.clear();
    seam.m_Answers = {QMessageBox::Yes}; // disconnect all the same
    window->sessionConnection()->connectButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!C::isSessionConnected(), 15000);
    QCOMPARE(seam.m_Asked.size(), 1);
    QVERIFY2(seam.m_Asked.value(0).contains(nameA), qPrintable(seam.m_Asked.value(0)));
    QCOMPARE(unitB.receivedStartingWith(stop), QByteArrayList());
    QVERIFY(xqTestTransmission::isRunning());
    QVERIFY(unitA.isTransmitting());

    QTRY_COMPARE_WITH_TIMEOUT(window->sessionConnection()->endsOnRoad(), 0, 15000);
    {
        tPorts ports({unitA.hostPortName()});
        tConnectBar(*window->sessionConnection(), unitA, xSimDevice::LinkTcp);
        QTRY_VERIFY_WITH_TIMEOUT(C::isSessionConnected() && unitA.isHostConnected(), 15000);
    }
    QTRY_VERIFY_WITH_TIMEOUT(page->stopButton()->isEnabled(), 15000);
    page->stopButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!unitA.isTransmitting(), 10000);
    QTRY_VERIFY(!xqTestTransmission::isRunning());
    QCOMPARE(unitB.receivedStartingWith(stop), QByteArrayList());
}

void tst_qwCertification::keyedWhenTheLinkDrops_data()
{
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<int>("rounds");         // Chinese, then English again, this many times
    QTest::addColumn<bool>("otherUnitBack"); // the link back is to another K765
    QTest::newRow("font-9") << 9 << 1 << false;
    QTest::newRow("font-10") << 10 << 1 << false;
    QTest::newRow("font-11") << 11 << 1 << false;
    QTest::newRow("font-12") << 12 << 1 << false;
    QTest::newRow("font-9-two-language-rounds") << 9 << 2 << false;
    QTest::newRow("font-9-another-unit-back") << 9 << 1 << true;
    QTest::newRow("font-12-another-unit-back") << 12 << 1 << true;
}

// The certification tool, the narrowest window that starts a test, at its
// least width and 96 DPI (main): a test runs on a K765 when the link drops. The status bar
// says the transmitter may still be keyed, whole, and keeps saying it while
// a sender's lines find no link and after the user picks Chinese; the link
// back (to the same unit or another K765), the page's notice takes no height
// the window did not have.
void tst_qwCertification::keyedWhenTheLinkDrops()
{
    QFETCH(int, fontSize);
    QFETCH(int, rounds);
    QFETCH(bool, otherUnitBack);
    const int styleFontSize = xqStyleSheet::getFontSize();
    tStubPages stubs{xPageRegistry::Page_Certification};
    tSeam seam;
    tConfigure(C::AppType_Certification, C::Brand_Default);
    C::setFontSize(fontSize);
    xqStyleSheet::setTheFontSize(fontSize);
    const QFont font = QApplication::font();
    QApplication::setFont(xAppLoop::applicationFont());
    const auto restoreFont = qScopeGuard([&] {
        QApplication::setFont(font);
        xqStyleSheet::setTheFontSize(styleFontSize);
    });
    auto window = std::make_unique<MainWindow>(Qt::Window, nullptr);
    window->setMsgBoxSeam(&seam);
    window->agent()->setIntervals(xWholeRoad::FastIntervals);
    xAppLoop::runOne(window.get());
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const auto settle = [] {
        for (int turn = 0; turn < 5; ++turn)
            QCoreApplication::processEvents();
    };
    settle();
    window->resize(window->minimumSizeHint().expandedTo(window->minimumSize()).width(), window->height());
    settle();
    const QSize size = window->size();
    QStringList problems;
    const auto sizeKept = [&](const char* when) {
        if (window->size() != size)
            problems << QStringLiteral("%1: window %2x%3 from %4x%5")
                            .arg(QLatin1String(when))
                            .arg(window->width())
                            .arg(window->height())
                            .arg(size.width())
                            .arg(size.height());
    };
    const xqLabel* notice = window->statusBarComponent()->notice();
    const auto keyedInSight = [&](const char* when, const QString& keyed) {
        const int needs = notice->fontMetrics().horizontalAdvance(keyed);
        if (notice->text() != keyed || !notice->isVisible() || notice->contentsRect().width() < needs
            || notice->visibleRegion().boundingRect() != notice->rect())
            problems << QStringLiteral("%1: \"%2\" in %3 px (%4 in sight), the kept notice needs %5")
                            .arg(QLatin1String(when), notice->isVisible() ? notice->text() : QString())
                            .arg(notice->contentsRect().width())
                            .arg(notice->visibleRegion().boundingRect().width())
                            .arg(needs);
    };
    auto* page = qobject_cast<qwCertification*>(window->page(xPageRegistry::Page_Certification));
    QVERIFY(page);
    window->sessionConnection()->autoReconnectBox()->setChecked(false);

    xSimDevice device(xSimDevice::K765);
    QVERIFY(tOpenLink(*window, device, xSimDevice::LinkTcp));
    QTRY_VERIFY_WITH_TIMEOUT(!page->commandMap().empty(), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(page->testTypeBox(qwCertification::Test_CarrierPower)->isEnabled(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(window->progressDialog()->isHidden() && !window->agent()->isCommandRunning(), 30000);
    page->testTypeBox(qwCertification::Test_CarrierPower)->click();
    page->startButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(device.isTransmitting(), 10000);
    settle();
    sizeKept("test started");

    device.dropLink();
    QTRY_VERIFY_WITH_TIMEOUT(!C::isSessionConnected(), 15000);
    const QString keyed = QStringLiteral("Connection lost: the transmitter may still be keyed");
    QTRY_COMPARE(notice->text(), keyed);
    settle();
    keyedInSight("link lost", keyed);
    sizeKept("link lost");

    const auto english = qScopeGuard([&] {
        if (window && window->theMenuBar()->menu(qwMenuBar::xMenuId_File)->title() != fileTitle(false))
            chooseLanguage(*window, false);
    });
    for (int round = 0; round < rounds; ++round) {
        chooseLanguage(*window, true);
        settle();
        keyedInSight(
            "Chinese chosen",
            QStringLiteral("\u9023\u7DDA\u4E2D\u65B7\uFF1A\u767C\u5C04\u6A5F\u53EF\u80FD\u4ECD\u5728\u767C\u5C04"));
        chooseLanguage(*window, false);
        settle();
        keyedInSight("English chosen again", keyed);
    }
    sizeKept("language round trip");

    // A sender goes on sending into the lost link, one line after another.
    tBusLog bus(*window);
    const auto outcomeCame = [&bus](quint64 id) {
        const QList<QVariant> outcomes = bus.payloads(xMsg::Session_DataTransmit_Outcome);
        return std::any_of(outcomes.begin(), outcomes.end(),
                           [id](const QVariant& o) { return o.value<xTxOutcome>().item.id == id; });
    };
    for (int line = 1; line <= 3; ++line) {
        const quint64 id = page->sendCommand(QStringLiteral("$AIAIQ,VER"));
        QVERIFY(id != 0);
        QTRY_VERIFY(outcomeCame(id));
        settle();
        keyedInSight(qPrintable(QStringLiteral("line %1 found no link").arg(line)), keyed);
    }

    // The link back: the page says the unit may still transmit.
    xSimDevice unitB(xSimDevice::K765);
    unitB.setSerialNumber("SN2401-0077");
    xSimDevice& back = otherUnitBack ? unitB : device;
    if (otherUnitBack)
        QVERIFY(tOpenLink(*window, unitB, xSimDevice::LinkTcp));
    else
        tConnectBar(*window->sessionConnection(), device, xSimDevice::LinkTcp);
    QTRY_VERIFY_WITH_TIMEOUT(C::isSessionConnected() && back.isHostConnected(), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(page->noticeText().contains(QStringLiteral("may still be transmitting")), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(window->progressDialog()->isHidden() && !window->agent()->isCommandRunning(), 30000);
    settle();
    sizeKept("link back");
    const QList<QLabel*> labels = page->findChildren<QLabel*>();
    const auto pageNotice =
        std::find_if(labels.begin(), labels.end(), [page](const QLabel* l) { return l->text() == page->noticeText(); });
    QVERIFY(pageNotice != labels.end());
    const QLabel* said = *pageNotice;
    if (!said->isVisible() || said->heightForWidth(said->width()) > said->height()
        || said->visibleRegion().boundingRect() != said->rect())
        problems << QStringLiteral("link back: the page's notice needs %1 px in %2x%3")
                        .arg(said->heightForWidth(said->width()))
                        .arg(said->width())
                        .arg(said->height());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));

    if (otherUnitBack) {
        window.reset();
        xqTestTransmission::stopped();
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(page->stopButton()->isEnabled(), 15000);
    page->stopButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!device.isTransmitting(), 10000);
    QTRY_VERIFY(!xqTestTransmission::isRunning());
    window.reset();
}

int main(int argc, char** argv)
{
    // A desktop's common 96 DPI, which leaves the status bar the least room
    // (the offscreen screen has 100), read when the screen is made: the
    // certification window is then 736 px wide at font 9.
    qputenv("QT_FONT_DPI", "96");
    QApplication app(argc, argv);
    tst_qwCertification test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_qwCertification.moc"
