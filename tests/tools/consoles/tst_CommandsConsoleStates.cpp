// The Commands page's test mode and debug view builders over generated
// states (xDeviceStates): the device may be transmitting a test, and the
// user's inputs come from each control's whole domain (a test id from the
// list or typed: digits at and beyond 32 bits, leading zeros, letters,
// blanks, a sign, nothing; sub type at its ends; every sub class, run mode,
// form and debug view bit). For every state, after each builder's Send:
// - the device receives exactly the preview, whose fields are the user's
//   inputs as typed, byte for byte, and nothing else;
// - what cannot go as shown is refused before sending, the reason on Send,
//   and nothing reaches the device.
// A failure names the seed and the smallest failing state (ZARN_CHECK_SEED,
// ZARN_CHECK_STATES run others by hand).
#include "tools/consoles/qwCmd_Commands.h"
#include "tools/consoles/qwCmd_DebugView.h"
#include "tools/consoles/qwCmd_TestBench.h"
#include "tools/consoles/xCmd_DebugView.h"
#include "tools/consoles/xCmd_TestBench.h"

#include "support/xDeviceCheck.h"
#include "tConsoleStates.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"

#include <QtTest>

namespace {

// What the user sets on the two builders in one state; the start-up values
// unless a field of the state draws another.
struct tInputs
{
    int testIdItem = -1; // a list item chosen; -1: the id typed
    QString typedId = QStringLiteral("0");
    int subType = 0;
    int subClass = 0;  // item data
    int runModeItem = 0;
    int benchForm = -1; // form box checked, -1: none
    QVector<int> viewBits;
    bool viewPzrn = false;
};
tInputs g_In;

xDeviceChange input(const QByteArray& text, std::function<void(tInputs&)> set)
{
    return {text, [set](xSimDevice&) { set(g_In); }};
}

QVector<xDeviceField> fields()
{
    QVector<xDeviceField> out;
    out << xDeviceField{"running test", [](xCheckRandom& r) {
                            const QByteArray body = "$PZRN,C,TST," + QByteArray::number(1 + r.below(90000)) + ",1,,,";
                            return xDeviceChange{"the device transmits " + body,
                                                 [body](xSimDevice& d) { d.setTestTransmission(body); }};
                        }};
    out << xDeviceField{"test id item", [](xCheckRandom& r) {
                            const int item = r.below(int(xCmd_TestBench::TestIds.size()));
                            return input("test id: list item " + QByteArray::number(item),
                                         [item](tInputs& in) { in.testIdItem = item; });
                        }};
    out << xDeviceField{"test id typed", [](xCheckRandom& r) {
                            static const QVector<QString> edges = {
                                "0", "2147483647", "2147483648", "4294967296", "99999999999999999999", "007",
                                "-5", "abc", "12 ", " 12", "+3", "", "1e3", "0x10"};
                            const QString typed = r.chance(40) ? QString::number(r.below(2147483647))
                                                                : r.pick(edges);
                            return input("test id typed: [" + typed.toLatin1() + "]", [typed](tInputs& in) {
                                in.testIdItem = -1;
                                in.typedId = typed;
                            });
                        }};
    out << xDeviceField{"sub type", [](xCheckRandom& r) {
                            const int v = r.pick(QVector<int>{0, 1, 2147483647, r.below(2147483647)});
                            return input("sub type " + QByteArray::number(v), [v](tInputs& in) { in.subType = v; });
                        }};
    out << xDeviceField{"sub class", [](xCheckRandom& r) {
                            const int v = r.below(xCmd_TestBench::SubClassCount);
                            return input("sub class " + QByteArray::number(v), [v](tInputs& in) { in.subClass = v; });
                        }};
    out << xDeviceField{"run mode", [](xCheckRandom& r) {
                            const int v = r.below(int(xCmd_TestBench::RunModes.size()));
                            return input("run mode item " + QByteArray::number(v),
                                         [v](tInputs& in) { in.runModeItem = v; });
                        }};
    out << xDeviceField{"bench form", [](xCheckRandom& r) {
                            const int v = r.below(4) - 1;
                            return input("test form box " + QByteArray::number(v),
                                         [v](tInputs& in) { in.benchForm = v; });
                        }};
    out << xDeviceField{"view bits", [](xCheckRandom& r) {
                            QVector<int> bits;
                            for (int bit : xCmd_DebugView::ShownBits)
                                if (r.chance(50))
                                    bits << bit;
                            QByteArray text = "debug view bits";
                            for (int b : bits)
                                text += ' ' + QByteArray::number(b);
                            return input(text, [bits](tInputs& in) { in.viewBits = bits; });
                        }};
    out << xDeviceField{"view form", [](xCheckRandom&) {
                            return input("debug view PZRN form", [](tInputs& in) { in.viewPzrn = true; });
                        }};
    return out;
}

// The sentence's fields as the user set them, before the checksum.
QString benchLine(const tInputs& in, const QString& testId)
{
    static const char* const prefixes[] = {"$PZRN,C,", "$PZRN,C,AIS,", "$PZRN,C,DSC,"};
    QString s = in.benchForm < 0 ? QStringLiteral("$P") : QString::fromLatin1(prefixes[in.benchForm]);
    s += QStringLiteral("TST,") + testId + QLatin1Char(',') + QString::number(in.subType) + QLatin1Char(',');
    if (in.subClass > 0)
        s += QChar(char16_t(u'a' + in.subClass - 1));
    s += QLatin1Char(',');
    const int mode = xCmd_TestBench::RunModes[size_t(in.runModeItem)].data;
    if (mode > 0)
        s += QChar(char16_t(u'A' + mode - 1));
    return s + QLatin1Char(',');
}

QString viewLine(const tInputs& in)
{
    int mask = 0;
    for (int bit : in.viewBits)
        mask |= 1 << bit;
    return (in.viewPzrn ? QStringLiteral("$PZRN,C,") : QStringLiteral("$P")) + QStringLiteral("TST,,,,,")
           + QString::number(mask);
}

QString bodyOf(const QByteArray& line)
{
    const int star = line.lastIndexOf('*');
    return QString::fromLatin1(star < 0 ? line : line.left(star));
}

} // namespace

class tst_CommandsConsoleStates : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void states();

private:
    QString stateCheck(const xDeviceState& state);

    QTemporaryDir m_Dir;
    xWholeRoad* m_Road = nullptr;
    qwCmd_Commands* m_Page = nullptr;
};

void tst_CommandsConsoleStates::initTestCase()
{
    QVERIFY(tConsoleStates::start(m_Dir));
}

QString tst_CommandsConsoleStates::stateCheck(const xDeviceState& state)
{
    xSimDevice& device = *m_Road->device();
    device.setTestTransmission(QByteArray());
    g_In = tInputs();
    state.applyTo(device);

    // The user's inputs, as the user sets them.
    qwCmd_TestBench* bench = m_Page->testBench();
    if (g_In.testIdItem >= 0) {
        // A list item writes its number into the field; choosing another
        // first makes the choice a change even when the item is current.
        bench->testIdList()->setCurrentIndex(g_In.testIdItem == 0 ? 1 : 0);
        bench->testIdList()->setCurrentIndex(g_In.testIdItem);
    } else {
        xDeviceCheck::type(bench->testIdField(), g_In.typedId);
    }
    bench->subTypeBox()->setValue(g_In.subType);
    bench->subClassList()->setCurrentIndex(bench->subClassList()->findData(g_In.subClass));
    bench->runModeList()->setCurrentIndex(g_In.runModeItem);
    for (int i = 0; i < 3; ++i)
        bench->formBox(i)->setChecked(i == g_In.benchForm);
    qwCmd_DebugView* view = m_Page->debugView();
    for (int bit : xCmd_DebugView::ShownBits)
        view->bitBox(bit)->setChecked(g_In.viewBits.contains(bit));
    view->pzrnBox()->setChecked(g_In.viewPzrn);

    const QString testId = g_In.testIdItem >= 0
                               ? QString::number(xCmd_TestBench::TestIds[size_t(g_In.testIdItem)].data)
                               : g_In.typedId;
    if (bench->testIdField()->text() != testId)
        return QStringLiteral("the test id field shows [%1], the user set [%2]").arg(bench->testIdField()->text(), testId);
    QStringList wrong;
    const QString expectedBench = benchLine(g_In, testId);
    if (bodyOf(bench->previewLine()->text().toLatin1()) != expectedBench)
        wrong << QStringLiteral("the test preview shows [%1], the user set [%2]")
                     .arg(bench->previewLine()->text(), expectedBench);
    bool number = !testId.isEmpty();
    for (const QChar c : testId)
        number = number && c.isDigit();
    const bool sendable = number && testId.toLongLong() <= 2147483647;

    xDeviceCheck check(*m_Road);
    check.setQuietMs(50);
    check.mark();
    const int receivedAtMark = device.received().size();
    QStringList expected;
    const QString benchPreview = bench->previewLine()->text();
    if (bench->sendButton()->isEnabled()) {
        bench->sendButton()->click();
        if (!sendable)
            wrong << QStringLiteral("the test id [%1] was sent").arg(testId);
        else
            expected << benchPreview;
    } else if (sendable) {
        wrong << QStringLiteral("Send refused the test id [%1]: %2").arg(testId, bench->sendButton()->toolTip());
    } else if (!bench->sendButton()->toolTip().contains(QLatin1Char('"') + testId + QLatin1Char('"'))) {
        wrong << QStringLiteral("Send refused [%1] without naming it: [%2]").arg(testId, bench->sendButton()->toolTip());
    }
    if (bodyOf(view->previewLine()->text().toLatin1()) != viewLine(g_In))
        wrong << QStringLiteral("the debug view preview shows [%1], the user set [%2]")
                     .arg(view->previewLine()->text(), viewLine(g_In));
    expected << view->previewLine()->text();
    view->sendButton()->click();
    const auto builderLines = [&] {
        int n = 0;
        for (const QByteArray& line : device.received().mid(receivedAtMark))
            n += line.contains("TST,") ? 1 : 0;
        return n;
    };
    if (!QTest::qWaitFor([&] { return builderLines() >= expected.size(); }, 20000) || !check.settle({}, 50))
        return QStringLiteral("the device received %1 lines of %2").arg(builderLines()).arg(expected.size());

    QStringList got;
    // The builders' sentences (the agent's own queries aside).
    for (const QByteArray& line : device.received().mid(receivedAtMark))
        if (line.contains("TST,"))
            got << QString::fromLatin1(line).trimmed();
    if (got != expected)
        wrong << QStringLiteral("the device received:\n  %1\nthe previews showed:\n  %2")
                     .arg(got.join(QStringLiteral("\n  ")), expected.join(QStringLiteral("\n  ")));
    if (!check.dropped().isEmpty())
        wrong << check.droppedText();
    return wrong.join(QLatin1Char('\n'));
}

void tst_CommandsConsoleStates::states()
{
    m_Page = new qwCmd_Commands;
    const QString wrong = tConsoleStates::run(m_Page, xSimDevice::K765, m_Road, fields(), 150,
                                              [this](const xDeviceState& state) { return stateCheck(state); });
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QTEST_MAIN(tst_CommandsConsoleStates)
#include "tst_CommandsConsoleStates.moc"
