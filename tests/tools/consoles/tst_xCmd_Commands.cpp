// The builders of the "Commands" page: each composition as it is previewed and
// sent, the form boxes, and when Send is highlighted.

#include "tools/consoles/xCmdSentence.h"
#include "tools/consoles/xCmd_DebugPar.h"
#include "tools/consoles/xCmd_DebugView.h"
#include "tools/consoles/xCmd_PFRQ.h"
#include "tools/consoles/xCmd_PZRN.h"
#include "tools/consoles/xCmd_PZRN_Debug.h"
#include "tools/consoles/xCmd_TestBench.h"

#include "tstConsole.h"

#include <QtTest>

// Lets FormBoxes travel through QTest::addColumn and QFETCH as a column type of formBoxes_data.
// The macro specialises a global template, so it has to stay outside the anonymous namespace and
// ahead of the code that uses the type.
Q_DECLARE_METATYPE(xCmdSentence::FormBoxes)

namespace {

// Bits that are not listed keep the value a fresh Input gives them, so {} stands for the untouched
// page. The index is used as given, so callers must stay within the 16-bit mask; 15 is the highest
// used here.
xCmd_DebugView::Input debugView(std::initializer_list<int> bits, bool pzrn = false)
{
    xCmd_DebugView::Input in;
    for (int b : bits)
        in.bits[size_t(b)] = true;
    in.pzrn = pzrn;
    return in;
}

// Fills just the first id and value pair. The remaining pairs keep their defaults and still show
// up as empty fields, so the composed sentence has eight fields after the formatter whatever is
// set here.
xCmd_PDBG::Input pdbg(const QString& id0, const QString& value0, xCmdSentence::FormBoxes forms = {})
{
    xCmd_PDBG::Input in;
    in.ids[0] = id0;
    in.values[0] = value0;
    in.forms = forms;
    return in;
}

// The test id is text because the builder takes what was typed. testIdItem is not set here; a test
// that needs the list choice as well sets it on the returned Input.
xCmd_TestBench::Input testBench(const QString& testId, int subType = 0, int subClass = 0, int runMode = 0,
                                xCmdSentence::FormBoxes forms = {})
{
    xCmd_TestBench::Input in;
    in.testId = testId;
    in.subType = subType;
    in.subClass = subClass;
    in.runMode = runMode;
    in.forms = forms;
    return in;
}

// Finds an item by its text, so that rows don't depend on the order of the table. Gives -1 when no
// item has exactly this text.
int testIdItem(const char* text)
{
    // Wrapping the text in QByteArray compares characters; comparing two plain char pointers would
    // compare addresses.
    for (size_t i = 0; i < xCmd_TestBench::TestIds.size(); ++i)
        if (QByteArray(xCmd_TestBench::TestIds[i].text) == text)
            return int(i);
    return -1;
}

// The order is PZRN, AIS, DSC, the same as box numbers 0, 1 and 2 in formBoxes_data. Each constant
// has a single box checked; FormBoxes{} with none checked is the bare "$P" form.
constexpr xCmdSentence::FormBoxes kPzrn = {true, false, false};
constexpr xCmdSentence::FormBoxes kAis = {false, true, false};
constexpr xCmdSentence::FormBoxes kDsc = {false, false, true};

} // namespace

// Qt Test finds the private slots by name and runs x() once for each row made by x_data(), so the
// two names must stay paired. In composition_data() and highlight_data() the builders already run
// while the rows are made; the matching test slots mainly compare the recorded results.
class tst_xCmd_Commands : public QObject
{
    Q_OBJECT

private slots:
    void composition_data();
    void composition();
    void refusal_data();
    void refusal();
    void benchTestId_data();
    void benchTestId();
    void formBoxes_data();
    void formBoxes();
    void highlight_data();
    void highlight();
    void frequencyPlusIf_data();
    void frequencyPlusIf();
    void tables();
};

// The two digits after '*' are the XOR of the characters between '$' and '*'. For "PTST,,,,,0" the
// two T cancel, P^S is 03, five commas make it 2F and '0' (30) makes it 1F. A changed field
// therefore needs a new checksum in its row too.
void tst_xCmd_Commands::composition_data()
{
    QTest::addColumn<QString>("composed");
    QTest::addColumn<QString>("expected");

    // Debug view
    QTest::newRow("view-start") << xCmd_DebugView::Model().preview() << "$PTST,,,,,0*1F";
    QTest::newRow("view-static-data") << xCmd_DebugView::compose(debugView({4})) << "$PTST,,,,,16*28";
    // The bits add up to one decimal field: 1 + 8 + 16 + 32 + 64 = 121.
    QTest::newRow("view-five-shown-bits") << xCmd_DebugView::compose(debugView({0, 3, 4, 5, 6}))
                                          << "$PTST,,,,,121*1D";
    // The PZRN form puts "$PZRN,C," where the bare form has "$P", so PTST becomes a TST field and
    // the five fields after it stay the same.
    QTest::newRow("view-pzrn-debug") << xCmd_DebugView::compose(debugView({6}, true)) << "$PZRN,C,TST,,,,,64*28";
    // The highest bit must come out as 32768; a signed 16-bit mask would print a negative number.
    QTest::newRow("view-bit-15") << xCmd_DebugView::compose(debugView({15})) << "$PTST,,,,,32768*17";

    // Debug parameter
    QTest::newRow("pdbg-start") << xCmd_PDBG::Model().preview() << "$PDBG,,,,,,,,*11";
    QTest::newRow("pdbg-pzrn") << xCmd_PDBG::compose(pdbg("163", "1", kPzrn)) << "$PZRN,C,DBG,163,1,,,,,,*11";
    QTest::newRow("pdbg-bare") << xCmd_PDBG::compose(pdbg("163", "0")) << "$PDBG,163,0,,,,,,*15";
    QTest::newRow("pdbg-ais") << xCmd_PDBG::compose(pdbg("", "", kAis)) << "$PZRN,C,AIS,DBG,,,,,,,,*63";
    QTest::newRow("pdbg-dsc") << xCmd_PDBG::compose(pdbg("", "", kDsc)) << "$PZRN,C,DSC,DBG,,,,,,,,*6C";
    // The comma is not escaped: "1,2" typed into one id box gives nine fields instead of eight,
    // and what follows moves one place to the right.
    QTest::newRow("pdbg-comma-adds-a-field") << xCmd_PDBG::compose(pdbg("1,2", "")) << "$PDBG,1,2,,,,,,,*3E";
    // A typed '*' stays in the sentence shown (and is refused for sending).
    QTest::newRow("pdbg-star-kept") << xCmd_PDBG::compose(pdbg("5*x", "9")) << "$PDBG,5*x,9,,,,,,*4F";

    // Text parameter
    QTest::newRow("ptps-start") << xCmd_PTPS::Model().preview() << "$PTPS,0,*37";
    QTest::newRow("ptps-bare") << xCmd_PTPS::compose({5, "ABC", false}) << "$PTPS,5,ABC*72";
    QTest::newRow("ptps-pzrn") << xCmd_PTPS::compose({5, "ABC", true}) << "$PZRN,C,TPS,5,ABC*77";
    // The comma in the text is kept too, so "A,B" reads as two fields on the line.
    QTest::newRow("ptps-comma-kept") << xCmd_PTPS::compose({7, "A,B", false}) << "$PTPS,7,A,B*1F";
    // The text goes as typed, runs of blanks included; the checksum covers
    // the line as sent.
    QTest::newRow("ptps-blank-run") << xCmd_PTPS::compose({0, "A  B", false}) << "$PTPS,0,A  B*34";

    // Test mode
    QTest::newRow("bench-start") << xCmd_TestBench::Model().preview() << "$PTST,0,0,,,*2F";
    // Sub class 2 goes out as the letter b and run mode 19 as S (64 + 19 = 83, the code of 'S'). A
    // 0 in either leaves its field empty, as the rows below show.
    QTest::newRow("bench-msg23-ais-b-so")
        << xCmd_TestBench::compose(testBench(xCmd_TestBench::testIdText(testIdItem("10221_MSG23")), 3, 2, 19, kAis))
        << "$PZRN,C,AIS,TST,10221,3,b,S,*6F";
    // The test id as typed: what cannot go as shown is refused (benchTestId), never read as another number.
    QTest::newRow("bench-negative-id-shown") << xCmd_TestBench::compose(testBench("-5")) << "$PTST,-5,0,,,*07";
    QTest::newRow("bench-letters-shown") << xCmd_TestBench::compose(testBench("abc")) << "$PTST,abc,0,,,*7F";
    QTest::newRow("bench-empty-shown") << xCmd_TestBench::compose(testBench("")) << "$PTST,,0,,,*1F";
    QTest::newRow("bench-id-in-no-item") << xCmd_TestBench::compose(testBench("12345")) << "$PTST,12345,0,,,*2E";
    QTest::newRow("bench-dsc") << xCmd_TestBench::compose(testBench("0", 0, 0, 0, kDsc))
                               << "$PZRN,C,DSC,TST,0,0,,,*52";
    // Stopping takes two sentences, both with test id 0, and their order is part of the contract:
    // the PZRN form at index 0, the bare one at index 1.
    QTest::newRow("bench-stop-pzrn-first") << xCmd_TestBench::stopSentences()[0] << "$PZRN,C,TST,0,0,,,*2A";
    QTest::newRow("bench-stop-then-bare") << xCmd_TestBench::stopSentences()[1] << "$PTST,0,0,,,*2F";

    // Frequency
    QTest::newRow("frq-start") << xCmd_PFRQ::Model().preview() << "$PFRQ,161975000,0,162025000,0*1A";
    {
        // Mode 1 and bandwidth 3 share one field, 13. Channel 0 is left at its defaults and gives
        // a single 0 there, not 00.
        xCmd_PFRQ::Input in;
        in.channels[1].mode = 1;      // Rx only
        in.channels[1].bandwidth = 3; // 12.5 (half)
        QTest::newRow("frq-b-rx-only-12.5-half") << xCmd_PFRQ::compose(in) << "$PFRQ,161975000,0,162025000,13*28";
    }
    {
        xCmd_PFRQ::Input in;
        // The frequency comes from the preset table by position, so this row also fails if the
        // presets are reordered or the value of this one changes.
        in.channels[0].frequency = in.channels[1].frequency = xCmd_PFRQ::PresetButtons[2].a; // "DSC"
        in.pzrn = true;
        QTest::newRow("frq-dsc-pzrn") << xCmd_PFRQ::compose(in) << "$PZRN,C,FRQ,156525000,0,156525000,0*10";
    }

    // Raw proprietary sentence and the console's query
    QTest::newRow("raw-config") << xCmd_PZRN_Debug::composeConfig({"CFG", "30", "", "1", ""})
                                << "$PZRN,C,CFG,30,,1,*25";
    // A query has Q in place of C. It sets two of the five fields and keeps the other three as
    // empty ones.
    QTest::newRow("raw-query") << xCmd_PZRN_Debug::composeQuery("CFG", "183") << "$PZRN,Q,CFG,183,,,*3F";
    // The comma inside "30,1" makes six fields out of five.
    QTest::newRow("raw-comma-shifts-fields") << xCmd_PZRN_Debug::composeConfig({"K7", "30,1", "", "", ""})
                                             << "$PZRN,C,K7,30,1,,,*37";
    // The typed '*' stays visible in the composition, but refusal() rejects the line, so
    // composition() skips the parser check for this row.
    QTest::newRow("raw-star-kept") << xCmd_PZRN_Debug::composeConfig({"CFG", "30", "", "1", "*X,Y"})
                                   << "$PZRN,C,CFG,30,,1,*X,Y*22";
    QTest::newRow("raw-blanks-at-the-end-kept") << xCmd_PZRN_Debug::composeConfig({"CFG", "30", "", "1", "AB  "})
                                                << "$PZRN,C,CFG,30,,1,AB  *26";
    // Built from the default constants, so changing either default means changing this text and
    // its checksum.
    QTest::newRow("console-query") << xCmd_PZRN().query(xCmd_PZRN::DefaultFormatter, xCmd_PZRN::DefaultFunctionId)
                                   << "$PZRN,Q,K765,599,,,*0D";
}

// What a composed line may carry to the device: printable ASCII, and a '*'
// only where its checksum starts.
void tst_xCmd_Commands::refusal_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("refusal"); // a part of it; empty: sent
    // The checksum is right for this line: the two blanks cancel each other in the XOR, so "AB  "
    // gives the same 31 as "AB".
    QTest::newRow("checksum") << "$PTPS,5,AB  *31" << "";
    // The last '*' starts a proper checksum; the one before it causes the refusal.
    QTest::newRow("typed-star") << "$PTPS,5,AB*CD*2B" << "\"*\" ends a sentence";
    // A '*' at the very end has no checksum digits after it, so it counts as a typed one.
    QTest::newRow("star-without-checksum") << "$PTPS,5,AB*" << "\"*\" ends a sentence";
    // The letter is written as an escape so that the row does not depend on the encoding of the
    // source file.
    QTest::newRow("not-ascii") << QStringLiteral("$PTPS,5,CAF\u00C9*00") << "printable ASCII";
    // The reason the page base gives when such a line is sent.
    QTest::newRow("line-break") << "$PTPS,5,A\r\nB*00"
                                << "it holds a line break: it would go out as more than one line";
}

// The first check settles whether the line is refused at all, the second whether the reason is the
// expected one. An accepted row passes the second trivially, since any string contains the empty
// one.
void tst_xCmd_Commands::refusal()
{
    QFETCH(QString, line);
    QFETCH(QString, refusal);
    const QString why = xCmdSentence::refusal(line);
    QCOMPARE(why.isEmpty(), refusal.isEmpty());
    QVERIFY2(why.contains(refusal), qPrintable(why));
}

// QCOMPARE leaves the function on a mismatch, so the parser sees a line only after its text has
// matched. An empty field list from parsedFields() counts as a parser failure.
void tst_xCmd_Commands::composition()
{
    QFETCH(QString, composed);
    QFETCH(QString, expected);
    QCOMPARE(composed, expected);
    // A line refused for sending never reaches a parser.
    if (xCmdSentence::refusal(composed).isEmpty())
        QVERIFY2(!tstConsole::parsedFields(composed).isEmpty(), "the line parser refuses the sentence as sent");
}

void tst_xCmd_Commands::formBoxes_data()
{
    using Boxes = xCmdSentence::FormBoxes;
    QTest::addColumn<Boxes>("before");
    QTest::addColumn<int>("box");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<Boxes>("after");
    QTest::addColumn<QString>("prefix");

    QTest::newRow("ais-unchecks-pzrn") << kPzrn << 1 << true << kAis << "$PZRN,C,AIS,";
    QTest::newRow("dsc-unchecks-pzrn") << kPzrn << 2 << true << kDsc << "$PZRN,C,DSC,";
    // Unchecking the checked box leaves none checked, which is a valid state and means the bare
    // form.
    QTest::newRow("unchecking-returns-to-bare") << kAis << 1 << false << Boxes{} << "$P";
    QTest::newRow("pzrn-from-none") << Boxes{} << 0 << true << kPzrn << "$PZRN,C,";
    // Unchecking clears just the box it names: box 0 was already clear, so DSC stays checked.
    QTest::newRow("unchecking-another-box-keeps-the-checked-one") << kDsc << 0 << false << kDsc << "$PZRN,C,DSC,";
}

// Takes the whole path from a click to the text: afterToggle() gives the new boxes, formOf() turns
// them into a form and prefix() gives the start of the sentence.
void tst_xCmd_Commands::formBoxes()
{
    using Boxes = xCmdSentence::FormBoxes;
    QFETCH(Boxes, before);
    QFETCH(int, box);
    QFETCH(bool, checked);
    QFETCH(Boxes, after);
    QFETCH(QString, prefix);
    const Boxes got = xCmdSentence::afterToggle(before, box, checked);
    QCOMPARE(got, after);
    QCOMPARE(xCmdSentence::prefix(xCmdSentence::formOf(got)), prefix);
}

// Each row drives one builder through a few steps and records whether Send is
// highlighted after each.
void tst_xCmd_Commands::highlight_data()
{
    QTest::addColumn<QVector<bool>>("observed");
    QTest::addColumn<QVector<bool>>("expected");

    {
        // The highlight compares the bits with those last sent, or with the starting ones before
        // any send. send() moves that reference to {4} but leaves the highlight on; {4, 3} then
        // differs, and {4} matches again and turns it off, even though the form box has changed
        // since.
        xCmd_DebugView::Model m;
        QVector<bool> seen{m.isHighlighted()};
        m.update(debugView({}, true)); // the form box does not count
        seen << m.isHighlighted();
        m.update(debugView({4}, true));
        seen << m.isHighlighted();
        m.send(); // stays until the next recomposition
        seen << m.isHighlighted();
        m.update(debugView({4, 3}));
        seen << m.isHighlighted();
        m.update(debugView({4})); // back to the sent state
        seen << m.isHighlighted();
        QTest::newRow("debug-view") << seen << QVector<bool>{false, false, true, true, true, false};
    }
    {
        xCmd_DebugView::Model m;
        xCmd_DebugView::Input hidden;
        hidden.bits[9] = true; // a hidden box still counts
        m.update(hidden);
        QTest::newRow("debug-view-hidden-bit") << QVector<bool>{m.isHighlighted()} << QVector<bool>{true};
    }
    {
        xCmd_PDBG::Model m;
        QVector<bool> seen{m.isHighlighted()};
        m.update(pdbg("", "", kDsc));
        seen << m.isHighlighted();
        m.update(pdbg("163", ""));
        seen << m.isHighlighted();
        // The forms were left at their default in the last update, so the sentence kept here must
        // be the bare one.
        const QString sent = m.send();
        seen << m.isHighlighted();
        m.update(pdbg("163", "1"));
        seen << m.isHighlighted();
        m.update(pdbg("163", "", kPzrn));
        // The seventh entry is not a highlight state; it checks the text that send() returned.
        seen << m.isHighlighted() << (sent == "$PDBG,163,,,,,,,*25");
        QTest::newRow("debug-parameter") << seen << QVector<bool>{false, false, true, true, true, false, true};
    }
    {
        // Nothing is sent here, so the reference stays the starting state: parameter 0 with no
        // text. Returning to it turns the highlight off, whatever the form box says.
        xCmd_PTPS::Model m;
        QVector<bool> seen;
        m.update({0, "", true});
        seen << m.isHighlighted();
        m.update({5, "", true});
        seen << m.isHighlighted();
        m.update({0, "", false});
        seen << m.isHighlighted();
        m.update({0, "T", false});
        seen << m.isHighlighted();
        QTest::newRow("text-parameter") << seen << QVector<bool>{false, true, false, true};
    }
    {
        xCmd_TestBench::Model m;
        QVector<bool> seen;
        m.update(testBench("0", 0, 0, 0, kAis));
        seen << m.isHighlighted();
        // Input holds the test id both as text and as an item index; both are set from item 12 so
        // that they agree.
        xCmd_TestBench::Input chosen = testBench(xCmd_TestBench::testIdText(12));
        chosen.testIdItem = 12;
        m.update(chosen);
        seen << m.isHighlighted();
        m.send();
        seen << m.isHighlighted();
        chosen.runMode = 18;
        m.update(chosen);
        seen << m.isHighlighted();
        // Turns the highlight off without touching the sent reference. Going back to run mode 0,
        // the state that was sent, therefore stays unhighlighted.
        m.clearHighlight(); // STOP
        seen << m.isHighlighted();
        chosen.runMode = 0;
        m.update(chosen);
        seen << m.isHighlighted();
        QTest::newRow("test-mode") << seen << QVector<bool>{false, true, true, true, false, false};
    }
    {
        // Here send() turns the highlight off itself, unlike in the other builders. Frequencies
        // and mode count. The last step matches the sent state although its frequencies differ
        // from the starting ones, so the reference is what was sent.
        xCmd_PFRQ::Model m;
        QVector<bool> seen;
        xCmd_PFRQ::Input in;
        in.channels[0].intermediate = "10700000"; // IF and form box do not count
        in.pzrn = true;
        m.update(in);
        seen << m.isHighlighted();
        in.channels[0].frequency = in.channels[1].frequency = 156525000;
        m.update(in);
        seen << m.isHighlighted();
        m.send(); // clears at once
        seen << m.isHighlighted();
        in.channels[1].mode = 2;
        m.update(in);
        seen << m.isHighlighted();
        in.channels[1].mode = 0;
        m.update(in);
        seen << m.isHighlighted();
        QTest::newRow("frequency") << seen << QVector<bool>{false, true, false, true, false};
    }
}

void tst_xCmd_Commands::highlight()
{
    QFETCH(QVector<bool>, observed);
    QFETCH(QVector<bool>, expected);
    QCOMPARE(observed, expected);
}

void tst_xCmd_Commands::frequencyPlusIf_data()
{
    QTest::addColumn<int>("frequency");
    QTest::addColumn<QString>("intermediate");
    QTest::addColumn<qint64>("sum");

    QTest::newRow("a-default") << 161975000 << "21400000" << qint64(183375000);
    QTest::newRow("b-default") << 162025000 << "45000000" << qint64(207025000);
    // The text must be a number as a whole; the 21 at its start is not picked out.
    QTest::newRow("not-a-number-is-0") << 161975000 << "21.4 MHz" << qint64(161975000);
    QTest::newRow("empty-is-0") << 156025000 << "" << qint64(156025000);
    // FrequencyMax is 999999999, and the sum 3147483646 exceeds a 32-bit int, so the addition has
    // to be done in 64 bits.
    QTest::newRow("past-32-bits") << xCmd_PFRQ::FrequencyMax << "2147483647" << qint64(3147483646);
    // A negative number is valid and lowers the sum; it is not treated as 0.
    QTest::newRow("negative-if") << 161975000 << "-21400000" << qint64(140575000);
}

void tst_xCmd_Commands::frequencyPlusIf()
{
    QFETCH(int, frequency);
    QFETCH(QString, intermediate);
    QFETCH(qint64, sum);
    // The two zeros fill the members between the frequency and the IF text; they have no part in
    // the sum.
    QCOMPARE(xCmd_PFRQ::frequencyPlusIf({frequency, 0, 0, intermediate}), sum);
}

// Spot checks of the tables against the texts the device and its manual use.
void tst_xCmd_Commands::tables()
{
    // The size is tied to the testIdText(44) check below, which asks for the index just past the
    // end and expects an empty string. Adding an item means changing both.
    QCOMPARE(xCmd_TestBench::TestIds.size(), size_t(44));
    // The lookup is exact, so the text has to be spelled just as it is in the table.
    QCOMPARE(xCmd_TestBench::testIdText(testIdItem("10623_TATIC_DATA_REPORT")), QString("10623"));
    // The number is not at the start of this text, so the id has to come from the item's data.
    QCOMPARE(xCmd_TestBench::testIdText(testIdItem("BIIT_SPI_CONN_TEST = 8001")), QString("8001"));
    QCOMPARE(xCmd_TestBench::testIdText(testIdItem("84130_POS_TEST_INPUT")), QString("84130"));
    QCOMPARE(xCmd_TestBench::testIdText(44), QString());
    // Every numbered item carries the number its text starts with.
    for (const auto& item : xCmd_TestBench::TestIds) {
        const QString text = item.text;
        // Items whose text starts with a letter, such as the BIIT one, are skipped. For the others
        // the part before the first '_' must equal the data: "10221_MSG23" needs 10221.
        if (text.at(0).isDigit())
            QCOMPARE(text.section('_', 0, 0).toInt(), item.data);
    }
    QCOMPARE(xCmd_TestBench::subClassText(0), QString("@ = none"));
    QCOMPARE(xCmd_TestBench::subClassText(2), QString("b=2"));
    QCOMPARE(xCmd_TestBench::subClassText(26), QString("z=26"));
    // Each run mode's letter is its data's place in the alphabet.
    for (const auto& mode : xCmd_TestBench::RunModes)
        if (mode.data > 0)
            QCOMPARE(int(mode.text[0]), 64 + mode.data);
    QCOMPARE(QString(xCmd_DebugView::CheckBoxText[4]), QString("Static Data"));
    // Bit 0 gives 1 and bit 15 gives 32768, together 0x8001: both ends of the mask.
    QCOMPARE(xCmd_DebugView::mask(debugView({0, 15}).bits), uint16_t(0x8001));
}

void tst_xCmd_Commands::benchTestId_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("sent"); // as typed; otherwise refused, naming the text
    QTest::newRow("listed") << "10221" << true;
    QTest::newRow("in-no-item") << "12345" << true;
    // The id is not turned into a number and back, so the zeros stay.
    QTest::newRow("leading-zeros-as-typed") << "007" << true;
    // The largest value of a signed 32-bit int; the next row is one higher and is refused.
    QTest::newRow("highest") << "2147483647" << true;
    QTest::newRow("beyond-32-bits") << "2147483648" << false; // read as 0 it stopped the running test
    QTest::newRow("far-beyond") << "99999999999999999999" << false;
    QTest::newRow("negative") << "-5" << false;
    QTest::newRow("letters") << "abc" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("trailing-blank") << "12 " << false;
    // Qt's own number parsing would accept the sign, so this row pins a stricter rule than
    // "converts to an int".
    QTest::newRow("plus-sign") << "+12" << false;
}

void tst_xCmd_Commands::benchTestId()
{
    QFETCH(QString, typed);
    QFETCH(bool, sent);
    xCmd_TestBench::Model m;
    // The refusal is known right after update(), before anything is sent.
    m.update(testBench(typed, 3, 0, 0, kPzrn));
    QCOMPARE(m.refusal().isEmpty(), sent);
    const QString line = m.send();
    if (!sent) {
        // The reason must quote the text as typed; for the empty id that is a pair of quotes with
        // nothing between them.
        QVERIFY2(m.refusal().contains(QLatin1Char('"') + typed + QLatin1Char('"')), qPrintable(m.refusal()));
        // send() must return no line for a refused id, so a caller has nothing to pass on.
        QVERIFY(line.isEmpty());
        return;
    }
    // composed() adds the checksum, so the rows need not spell it out. After sub type 3 the sub
    // class, the run mode and the last field are empty.
    QCOMPARE(line, xCmdSentence::composed(QStringLiteral("$PZRN,C,TST,") + typed + QStringLiteral(",3,,,")));
}

QTEST_APPLESS_MAIN(tst_xCmd_Commands)
#include "tst_xCmd_Commands.moc"
