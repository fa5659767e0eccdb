// The Commands page with its six builders as widgets: what each shows at
// start-up, what the controls compose, the form boxes, the Send highlight,
// that every button sends exactly what is shown (STOP its pair), and the
// sends against the simulated device over a pty pair and over TCP; in the
// engineering window, a test mode that keys the transmitter is not left
// keyed by Exit or Disconnect.
#include "../../app/tToolRig.h"

#include "core/xqTestTransmission.h"
#include "tools/consoles/qwCmd_Commands.h"
#include "tools/consoles/qwCmd_DebugPar.h"
#include "tools/consoles/qwCmd_DebugView.h"
#include "tools/consoles/qwCmd_PFRQ.h"
#include "tools/consoles/qwCmd_PZRN_Debug.h"
#include "tools/consoles/qwCmd_TestBench.h"

#include "support/xWholeRoad.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/views/xqGroupBox.h"

#include "tSentLines.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <vector>

namespace {

bool lit(const xqPushButton* send)
{
    return send->property("xBtnType").toInt() == xqPushButton::HighlightValue;
}

struct Builder
{
    const char* name;
    std::function<xqGroupBox*(qwCmd_Commands&)> group;
    std::function<xqLineEdit*(qwCmd_Commands&)> preview;
    std::function<xqPushButton*(qwCmd_Commands&)> send;
};

const std::vector<Builder>& builders()
{
    using P = qwCmd_Commands;
    static const std::vector<Builder> table = {
        {"Debug View", [](P& p) { return p.debugView()->groupBox(); }, [](P& p) { return p.debugView()->previewLine(); },
         [](P& p) { return p.debugView()->sendButton(); }},
        {"Debug Parameter", [](P& p) { return p.debugParameter()->groupBox(); },
         [](P& p) { return p.debugParameter()->previewLine(); }, [](P& p) { return p.debugParameter()->sendButton(); }},
        {"Test ID", [](P& p) { return p.testBench()->groupBox(); }, [](P& p) { return p.testBench()->previewLine(); },
         [](P& p) { return p.testBench()->sendButton(); }},
        {"Text", [](P& p) { return p.textParameter()->groupBox(); },
         [](P& p) { return p.textParameter()->previewLine(); }, [](P& p) { return p.textParameter()->sendButton(); }},
        {"Frequency", [](P& p) { return p.frequency()->groupBox(); }, [](P& p) { return p.frequency()->previewLine(); },
         [](P& p) { return p.frequency()->sendButton(); }},
        {"PZRN Parameter", [](P& p) { return p.pzrnDebug()->groupBox(); },
         [](P& p) { return p.pzrnDebug()->previewLine(); }, [](P& p) { return p.pzrnDebug()->configButton(); }},
    };
    return table;
}

// One composition through the controls: the actions, then the builder
// (index into builders()) whose preview is read.
struct Composition
{
    const char* name;
    int builder;
    std::function<void(qwCmd_Commands&)> act;
    const char* preview;
};

const std::vector<Composition>& compositions()
{
    using P = qwCmd_Commands;
    static const std::vector<Composition> table = {
        {"view-debug-pzrn", 0,
         [](P& p) {
             p.debugView()->bitBox(6)->setChecked(true);
             p.debugView()->pzrnBox()->setChecked(true);
         },
         "$PZRN,C,TST,,,,,64*28"},
        {"view-five-shown-bits", 0,
         [](P& p) {
             for (int bit : xCmd_DebugView::ShownBits)
                 p.debugView()->bitBox(bit)->setChecked(true);
         },
         "$PTST,,,,,121*1D"},
        {"pdbg-pair", 1,
         [](P& p) {
             p.debugParameter()->idField(0)->setText("7");
             p.debugParameter()->valueField(0)->setText("1");
         },
         "$PDBG,7,1,,,,,,*17"},
        // A typed '*' is shown as typed (and refused for sending).
        {"pdbg-typed-star-shown", 1, [](P& p) { p.debugParameter()->idField(0)->setText("5*x"); },
         "$PDBG,5*x,,,,,,,*76"},
        {"bench-msg23-ais-b-so", 2,
         [](P& p) {
             p.testBench()->testIdList()->setCurrentIndex(12); // 10221_MSG23
             p.testBench()->subTypeBox()->setValue(3);
             p.testBench()->subClassList()->setCurrentIndex(2); // b=2
             p.testBench()->runModeList()->setCurrentIndex(4);  // S=AIS Class B SO
             p.testBench()->formBox(1)->setChecked(true);       // AIS
         },
         "$PZRN,C,AIS,TST,10221,3,b,S,*6F"},
        {"bench-letters-shown", 2, [](P& p) { p.testBench()->testIdField()->setText("abc"); }, "$PTST,abc,0,,,*7F"},
        {"text-id-and-text", 3,
         [](P& p) {
             p.textParameter()->textIdBox()->setValue(5);
             p.textParameter()->textField()->setText("ABC");
         },
         "$PTPS,5,ABC*72"},
        {"frq-b-rx-only-12.5-half", 4,
         [](P& p) {
             p.frequency()->modeList(1)->setCurrentIndex(1);
             p.frequency()->bandwidthList(1)->setCurrentIndex(3);
         },
         "$PFRQ,161975000,0,162025000,13*28"},
        {"frq-dsc-preset-pzrn", 4,
         [](P& p) {
             p.frequency()->presetButton(2)->click();
             p.frequency()->pzrnBox()->setChecked(true);
         },
         "$PZRN,C,FRQ,156525000,0,156525000,0*10"},
        {"frq-set-freq-column", 4, [](P& p) { p.frequency()->setFreqButton(0)->click(); },
         "$PFRQ,160975000,0,161025000,0*18"},
        {"raw-config", 5,
         [](P& p) {
             p.pzrnDebug()->formatterField()->setText("CFG");
             p.pzrnDebug()->functionIdField()->setText("30");
             p.pzrnDebug()->valueField()->setText("1");
         },
         "$PZRN,C,CFG,30,,1,*25"},
        {"raw-typed-star-shown", 5,
         [](P& p) {
             p.pzrnDebug()->formatterField()->setText("CFG");
             p.pzrnDebug()->functionIdField()->setText("30");
             p.pzrnDebug()->textField()->setText("*X");
         },
         "$PZRN,C,CFG,30,,,*X*66"},
    };
    return table;
}

// A builder's own change tracking: a tracked input, an input that does not
// count, and whether storing the inputs as unchanged darkens Send at once.
struct Tracking
{
    const char* name;
    std::function<bool(qwCmd_Commands&)> isChanged;
    std::function<void(qwCmd_Commands&)> updatePreviousData;
    std::function<void(qwCmd_Commands&, bool)> setTracked; // true: away from the start value
    std::function<void(qwCmd_Commands&)> editUntracked;
    std::function<xqPushButton*(qwCmd_Commands&)> send;
    bool storingDarkens;
};

const std::vector<Tracking>& trackings()
{
    using P = qwCmd_Commands;
    static const std::vector<Tracking> table = {
        {"debug-view", [](P& p) { return p.debugView()->isChanged(); },
         [](P& p) { p.debugView()->updatePreviousData(); },
         [](P& p, bool away) { p.debugView()->bitBox(4)->setChecked(away); },
         [](P& p) { p.debugView()->pzrnBox()->setChecked(true); }, [](P& p) { return p.debugView()->sendButton(); },
         false},
        {"debug-parameter", [](P& p) { return p.debugParameter()->isChanged(); },
         [](P& p) { p.debugParameter()->updatePreviousData(); },
         [](P& p, bool away) { p.debugParameter()->valueField(3)->setText(away ? "9" : ""); },
         [](P& p) { p.debugParameter()->formBox(2)->setChecked(true); },
         [](P& p) { return p.debugParameter()->sendButton(); }, false},
        {"test-id", [](P& p) { return p.testBench()->isChanged(); },
         [](P& p) { p.testBench()->updatePreviousData(); },
         [](P& p, bool away) { p.testBench()->runModeList()->setCurrentIndex(away ? 5 : 0); },
         [](P& p) { p.testBench()->formBox(0)->setChecked(true); }, [](P& p) { return p.testBench()->sendButton(); },
         false},
        {"text", [](P& p) { return p.textParameter()->isChanged(); },
         [](P& p) { p.textParameter()->updatePreviousData(); },
         [](P& p, bool away) { p.textParameter()->textIdBox()->setValue(away ? 7 : 0); },
         [](P& p) { p.textParameter()->pzrnBox()->setChecked(true); },
         [](P& p) { return p.textParameter()->sendButton(); }, false},
        {"frequency", [](P& p) { return p.frequency()->isChanged(); },
         [](P& p) { p.frequency()->updatePreviousData(); },
         [](P& p, bool away) { p.frequency()->bandwidthList(1)->setCurrentIndex(away ? 2 : 0); },
         [](P& p) { p.frequency()->ifField(1)->setText("1"); }, [](P& p) { return p.frequency()->sendButton(); },
         true},
    };
    return table;
}

// Folded builders are inert (a folded group box disables its content).
void unfoldAll(qwCmd_Commands& page)
{
    for (const Builder& b : builders())
        b.group(page)->setChecked(true);
}

QStringList withLineEnds(const QStringList& lines)
{
    QStringList out;
    for (const QString& line : lines)
        out << line + QStringLiteral("\r\n");
    return out;
}

} // namespace

class tst_qwCmd_Commands : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void startUp_data();
    void startUp();
    void composition_data();
    void composition();
    void formBoxesAreExclusive();
    void highlight();
    void changeTracking_data();
    void changeTracking();
    void addedTestId();
    void buttonsSendWhatIsShown();
    void endToEnd_data();
    void endToEnd();
    void keyingTestIsStoppedBeforeTheEnd_data();
    void keyingTestIsStoppedBeforeTheEnd();

private:
    QTemporaryDir m_Dir;
};

void tst_qwCmd_Commands::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    QVERIFY(QDir::setCurrent(m_Dir.path())); // the agent keeps settings.json here
}

void tst_qwCmd_Commands::startUp_data()
{
    QTest::addColumn<int>("builder");
    QTest::addColumn<QString>("preview");
    QTest::addColumn<bool>("open");
    QTest::newRow("debug-view") << 0 << "$PTST,,,,,0*1F" << true;
    QTest::newRow("debug-parameter") << 1 << "$PDBG,,,,,,,,*11" << true;
    QTest::newRow("test-id") << 2 << "$PTST,0,0,,,*2F" << true;
    QTest::newRow("text") << 3 << "$PTPS,0,*37" << false;
    QTest::newRow("frequency") << 4 << "$PFRQ,161975000,0,162025000,0*1A" << false;
    QTest::newRow("pzrn-parameter-nothing-before-an-edit") << 5 << "" << false;
}

void tst_qwCmd_Commands::startUp()
{
    QFETCH(int, builder);
    QFETCH(QString, preview);
    QFETCH(bool, open);
    qwCmd_Commands page;
    page.show();
    const Builder& b = builders()[size_t(builder)];
    QCOMPARE(b.group(page)->title(), QString::fromLatin1(b.name));
    QCOMPARE(b.preview(page)->text(), preview);
    QVERIFY(b.preview(page)->isReadOnly());
    QCOMPARE(b.group(page)->isChecked(), open);
    QCOMPARE(b.preview(page)->isVisible(), open);
    QVERIFY(!lit(b.send(page)));
    // Stacked top to bottom in the table's order.
    if (builder > 0)
        QVERIFY(b.group(page)->mapTo(&page, QPoint()).y()
                > builders()[size_t(builder - 1)].group(page)->mapTo(&page, QPoint()).y());
    if (builder == 4) {
        QCOMPARE(page.frequency()->freqPlusIfLabel(0)->text(), QStringLiteral("183375000"));
        QCOMPARE(page.frequency()->freqPlusIfLabel(1)->text(), QStringLiteral("207025000"));
    }
}

void tst_qwCmd_Commands::composition_data()
{
    QTest::addColumn<int>("index");
    for (size_t i = 0; i < compositions().size(); ++i)
        QTest::newRow(compositions()[i].name) << int(i);
}

void tst_qwCmd_Commands::composition()
{
    QFETCH(int, index);
    const Composition& c = compositions()[size_t(index)];
    qwCmd_Commands page;
    unfoldAll(page);
    c.act(page);
    QCOMPARE(builders()[size_t(c.builder)].preview(page)->text(), QString::fromLatin1(c.preview));
}

void tst_qwCmd_Commands::formBoxesAreExclusive()
{
    qwCmd_Commands page;
    for (auto box : {std::function<xqCheckBox*(int)>([&](int i) { return page.debugParameter()->formBox(i); }),
                     std::function<xqCheckBox*(int)>([&](int i) { return page.testBench()->formBox(i); })}) {
        box(0)->setChecked(true);
        box(2)->setChecked(true);
        QVERIFY(!box(0)->isChecked());
        QVERIFY(!box(1)->isChecked());
        QCOMPARE(box(0)->toolTip(), QStringLiteral("$PZRN,C"));
        QCOMPARE(box(2)->toolTip(), QStringLiteral("$PZRN,C,DSC"));
    }
    QVERIFY(page.debugParameter()->previewLine()->text().startsWith(QStringLiteral("$PZRN,C,DSC,DBG,")));
    QVERIFY(page.testBench()->previewLine()->text().startsWith(QStringLiteral("$PZRN,C,DSC,TST,")));
    page.testBench()->formBox(2)->setChecked(false);
    QCOMPARE(page.testBench()->previewLine()->text(), QStringLiteral("$PTST,0,0,,,*2F"));
}

void tst_qwCmd_Commands::highlight()
{
    qwCmd_Commands page;
    unfoldAll(page);
    // Debug parameter: lit by an edit, still lit after Send, dark once an edit returns to what was sent.
    qwCmd_PDBG* pdbg = page.debugParameter();
    pdbg->formBox(0)->setChecked(true); // form boxes do not count
    QVERIFY(!lit(pdbg->sendButton()));
    pdbg->idField(1)->setText(QStringLiteral("9"));
    QVERIFY(lit(pdbg->sendButton()));
    pdbg->sendButton()->click();
    QVERIFY(lit(pdbg->sendButton()));
    pdbg->idField(1)->setText(QStringLiteral("90"));
    QVERIFY(lit(pdbg->sendButton()));
    pdbg->idField(1)->setText(QStringLiteral("9"));
    QVERIFY(!lit(pdbg->sendButton()));

    // Debug view: the PZRN box changes the preview, not the highlight.
    qwCmd_DebugView* view = page.debugView();
    view->pzrnBox()->setChecked(true);
    QCOMPARE(view->previewLine()->text(), QStringLiteral("$PZRN,C,TST,,,,,0*1A"));
    QVERIFY(!lit(view->sendButton()));
    view->bitBox(4)->setChecked(true);
    QVERIFY(lit(view->sendButton()));
    view->bitBox(4)->setChecked(false);
    QVERIFY(!lit(view->sendButton()));

    // Frequency: the IF fields do not count; Send darkens at once; a preset already shown changes nothing.
    qwCmd_PFRQ* frq = page.frequency();
    frq->ifField(0)->setText(QStringLiteral("21.4 MHz"));
    QCOMPARE(frq->freqPlusIfLabel(0)->text(), QStringLiteral("161975000"));
    QVERIFY(!lit(frq->sendButton()));
    frq->presetButton(0)->click(); // "Default": the values shown
    QVERIFY(!lit(frq->sendButton()));
    frq->presetButton(2)->click(); // "DSC"
    QVERIFY(lit(frq->sendButton()));
    frq->sendButton()->click();
    QVERIFY(!lit(frq->sendButton()));
    frq->presetButton(0)->click();
    QVERIFY(lit(frq->sendButton()));

    // Test ID: STOP darkens Send; a list item with the number already in the field recomposes nothing.
    qwCmd_TestBench* bench = page.testBench();
    bench->testIdField()->setText(QStringLiteral("8001"));
    QVERIFY(lit(bench->sendButton()));
    bench->stopButton()->click();
    QVERIFY(!lit(bench->sendButton()));
    bench->testIdList()->setCurrentIndex(2); // BIIT_SPI_CONN_TEST = 8001
    QVERIFY(!lit(bench->sendButton()));
    QCOMPARE(bench->previewLine()->text(), QStringLiteral("$PTST,8001,0,,,*16"));
    bench->testIdField()->setText(QStringLiteral("12345")); // typed by hand: the list does not follow
    QCOMPARE(bench->testIdList()->currentIndex(), 2);
    QVERIFY(lit(bench->sendButton()));
}

void tst_qwCmd_Commands::changeTracking_data()
{
    QTest::addColumn<int>("row");
    for (size_t i = 0; i < trackings().size(); ++i)
        QTest::newRow(trackings()[i].name) << int(i);
}

// isChanged follows the tracked inputs only; updatePreviousData makes the
// current values the ones an edit is compared with.
void tst_qwCmd_Commands::changeTracking()
{
    QFETCH(int, row);
    const Tracking& t = trackings()[size_t(row)];
    qwCmd_Commands page;
    unfoldAll(page);
    QVERIFY(!t.isChanged(page));
    t.editUntracked(page);
    QVERIFY(!t.isChanged(page));
    t.setTracked(page, true);
    QVERIFY(t.isChanged(page));
    QVERIFY(lit(t.send(page)));
    t.updatePreviousData(page);
    QVERIFY(!t.isChanged(page));
    QCOMPARE(lit(t.send(page)), !t.storingDarkens); // else dark at the next recomposition
    t.setTracked(page, false); // back to the start value, which is no longer the stored one
    QVERIFY(t.isChanged(page));
    QVERIFY(lit(t.send(page)));
    t.setTracked(page, true);
    QVERIFY(!t.isChanged(page));
    QVERIFY(!lit(t.send(page)));
}

// A test added to the list writes its own number into the field when chosen.
void tst_qwCmd_Commands::addedTestId()
{
    qwCmd_Commands page;
    unfoldAll(page);
    qwCmd_TestBench* bench = page.testBench();
    const int count = bench->testIdList()->count();
    QCOMPARE(count, int(xCmd_TestBench::TestIds.size()));
    bench->addTestId(QStringLiteral("99999_BENCH_CHECK"), 99999);
    QCOMPARE(bench->testIdList()->count(), count + 1);
    QCOMPARE(bench->testIdList()->itemText(count), QStringLiteral("99999_BENCH_CHECK"));
    bench->testIdList()->setCurrentIndex(count);
    QCOMPARE(bench->testIdField()->text(), QStringLiteral("99999"));
    QVERIFY(bench->previewLine()->text().startsWith(QStringLiteral("$PTST,99999,0,,,*")));
}

void tst_qwCmd_Commands::buttonsSendWhatIsShown()
{
    qwCmd_Commands page;
    tSentLines sent(&page);
    // Each click, then exactly these lines after the earlier ones (a builder's
    // lines reach the page one hop later). A click meant to send nothing is
    // followed by one that sends: a stray line would stand before its lines.
    QStringList expected;
    auto sends = [&](xqPushButton* button, const QStringList& lines) {
        button->click();
        expected += withLineEnds(lines);
        QTRY_COMPARE(sent.m_Lines, expected);
    };
    sends(page.textParameter()->sendButton(), {}); // folded: inert
    unfoldAll(page);
    sends(page.pzrnDebug()->configButton(), {}); // nothing composed before the first edit
    for (const Builder& b : builders())
        if (!b.preview(page)->text().isEmpty())
            sends(b.send(page), {b.preview(page)->text()});

    qwCmd_PZRN_Debug* raw = page.pzrnDebug();
    raw->formatterField()->setText(QStringLiteral("USER"));
    raw->functionIdField()->setText(QStringLiteral("183"));
    raw->subIdField()->setText(QStringLiteral("52"));
    const QString config = raw->previewLine()->text();
    sends(raw->configButton(), {config});
    sends(raw->configButton(), {config}); // the same line again
    sends(raw->queryButton(), {QStringLiteral("$PZRN,Q,USER,183,,,*6C")});
    QCOMPARE(raw->previewLine()->text(), config); // Query leaves the preview
    // STOP: the pair, whatever the controls hold.
    page.testBench()->testIdField()->setText(QStringLiteral("10221"));
    page.testBench()->formBox(1)->setChecked(true);
    sends(page.testBench()->stopButton(), {QStringLiteral("$PZRN,C,TST,0,0,,,*2A"), QStringLiteral("$PTST,0,0,,,*2F")});
}

void tst_qwCmd_Commands::endToEnd_data()
{
    QTest::addColumn<int>("link");
    QTest::newRow("pty") << int(xSimDevice::LinkPty);
    QTest::newRow("tcp") << int(xSimDevice::LinkTcp);
}

void tst_qwCmd_Commands::endToEnd()
{
    QFETCH(int, link);
    xWholeRoad road;
    auto* page = new qwCmd_Commands;
    QVERIFY(road.adoptPage(page));
    QVERIFY(road.connectDevice(xSimDevice::K765, xSimDevice::Link(link)));
    QTRY_COMPARE_WITH_TIMEOUT(road.progressBarFirsts(), (QList<int>{0, -1}), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!road.agent().isCommandRunning(), 10000);
    xSimDevice& device = *road.device();
    device.clearReceived();
    unfoldAll(*page);

    page->debugView()->bitBox(0)->setChecked(true);
    page->debugParameter()->idField(0)->setText(QStringLiteral("9"));
    page->debugParameter()->valueField(0)->setText(QStringLiteral("4"));
    page->debugParameter()->formBox(0)->setChecked(true);
    page->testBench()->testIdList()->setCurrentIndex(39); // 20000_SENITIVITY_TEST
    page->textParameter()->textField()->setText(QStringLiteral("A  B")); // sent as typed
    page->frequency()->presetButton(1)->click();
    page->pzrnDebug()->formatterField()->setText(QStringLiteral("USER"));
    page->pzrnDebug()->functionIdField()->setText(QStringLiteral("183"));
    page->pzrnDebug()->subIdField()->setText(QStringLiteral("52"));
    page->pzrnDebug()->valueField()->setText(QStringLiteral("2"));
    QByteArrayList expected;
    for (const Builder& b : builders()) {
        expected << b.preview(*page)->text().toLatin1() + "\r\n";
        b.send(*page)->click();
    }
    QCOMPARE(expected[1], QByteArray("$PZRN,C,DBG,9,4,,,,,,*19\r\n"));
    QTRY_COMPARE_WITH_TIMEOUT(device.received(), expected, 10000);
    QTRY_COMPARE(device.parameter(183, 52).value, qint64(2)); // the device took the raw command
}

void tst_qwCmd_Commands::keyingTestIsStoppedBeforeTheEnd_data()
{
    QTest::addColumn<int>("form"); // the form box checked (-1: none, the bare "$PTST," form)
    QTest::addColumn<QString>("then");
    QTest::addColumn<bool>("keys"); // the device's transmitter is keyed by the line
    QTest::newRow("tx-spectrum-exit-stops-first") << 0 << "exit" << true;
    QTest::newRow("tx-spectrum-disconnect-stops-first") << 0 << "disconnect" << true;
    QTest::newRow("tx-spectrum-stop-button-ends-it") << 0 << "stop" << true;
    QTest::newRow("bare-form-keys-nothing") << -1 << "exit" << false;
    QTest::newRow("tx-spectrum-test-0-sent-ends-it") << 0 << "send-0" << true;
}

// In the engineering window on a K765, the user starts TX_SPECTRUM from the
// Test ID builder, then closes the window, disconnects, presses STOP or sends
// test 0. A test that keys the transmitter is asked about, as one the
// certification page started, and the user's yes stops the device before the
// link ends; STOP or test 0 ends it, and nothing is asked afterwards.
void tst_qwCmd_Commands::keyingTestIsStoppedBeforeTheEnd()
{
    QFETCH(int, form);
    QFETCH(QString, then);
    QFETCH(bool, keys);
    tToolRig<qwCmd_Commands, xToolRegistry::Tool_Commands> rig;
    QVERIFY(rig.page);
    const auto cleanup = qScopeGuard([] { xqTestTransmission::stopped(); });
    rig.window->sessionConnection()->autoReconnectBox()->setChecked(false);
    QVERIFY(rig.connect(xSimDevice::LinkTcp, xSimDevice::K765));
    QTRY_VERIFY_WITH_TIMEOUT(xZarnDeviceInfo::productType() == xZarnDeviceInfo::Product_K765, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!rig.window->agent()->isCommandRunning(), 30000);
    xSimDevice& device = *rig.device;
    const QByteArray stop = "$PZRN,C,TST,0,0,,,*2A\r\n";
    bool exited = false;
    connect(rig.window.get(), &MainWindow::exited, this, [&] { exited = true; });

    qwCmd_TestBench* bench = rig.page->testBench();
    bench->groupBox()->setChecked(true);
    bench->testIdList()->setCurrentIndex(bench->testIdList()->findText(QStringLiteral("11130_TX_SPECTRUM")));
    if (form >= 0)
        bench->formBox(form)->setChecked(true);
    const QByteArray line = bench->previewLine()->text().toLatin1() + "\r\n";
    device.clearReceived();
    bench->sendButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(device.received().contains(line), 10000);
    QCOMPARE(device.isTransmitting(), keys);
    // Marked once the link reports the line written, which may come after the device has it.
    QTRY_COMPARE(xqTestTransmission::isRunning(), keys);

    if (then == QLatin1String("stop") || then == QLatin1String("send-0")) {
        if (then == QLatin1String("stop")) {
            bench->stopButton()->click();
        } else {
            bench->testIdField()->setText(QStringLiteral("0"));
            bench->sendButton()->click();
        }
        QTRY_VERIFY_WITH_TIMEOUT(!device.isTransmitting(), 10000);
        QTRY_VERIFY(!xqTestTransmission::isRunning());
        rig.seam.m_Answers = {QMessageBox::Yes};
        rig.window->close();
        QTRY_VERIFY_WITH_TIMEOUT(exited, 15000);
        QCOMPARE(rig.seam.m_Asked, QStringList{"Exit?"});
        return;
    }
    if (then == QLatin1String("disconnect")) {
        rig.seam.m_Answers = {QMessageBox::Yes};
        rig.window->sessionConnection()->connectButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!xZarnAppConfig::isSessionConnected(), 15000);
        QCOMPARE(rig.seam.m_Asked, QStringList{xqTestTransmission::askBeforeDisconnect()});
    } else {
        rig.seam.m_Answers = {QMessageBox::Yes, QMessageBox::Yes}; // "Exit?", then the transmission
        rig.window->close();
        QTRY_VERIFY_WITH_TIMEOUT(exited, 15000);
        QCOMPARE(rig.seam.m_Asked,
                 keys ? QStringList({"Exit?", xqTestTransmission::askBeforeExit()}) : QStringList{"Exit?"});
    }
    QVERIFY(!device.isTransmitting());
    QCOMPARE(device.received().contains(stop), keys);
    QVERIFY(!xqTestTransmission::isRunning());
}

QTEST_MAIN(tst_qwCmd_Commands)
#include "tst_qwCmd_Commands.moc"
