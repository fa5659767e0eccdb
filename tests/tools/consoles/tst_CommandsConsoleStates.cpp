// The Commands page's builders over generated states (xDeviceStates).
// Test mode and debug view: the device may be transmitting a test, and the
// user's inputs come from each control's whole domain (a test id from the
// list or typed: digits at and beyond 32 bits, leading zeros, letters,
// blanks, a sign, nothing; sub type at its ends; every sub class, run mode,
// form and debug view bit). Frequency and raw PZRN: the device holds its
// parameters from their whole domain, and the user types frequencies at and
// beyond the range's ends, IF texts of any kind, presets, and raw fields
// with reserved characters, '*', blanks at the ends, lower case, escapes,
// text beyond printable ASCII and over-long texts. For every state, after
// each builder's Send (Config, Query):
// - the device receives exactly the preview, whose fields are the user's
//   inputs as the controls show them, byte for byte, with a valid
//   checksum, and nothing else;
// - what cannot go as shown is refused before sending, the reason on the
//   button, and nothing reaches the device;
// - a raw command changes on the device at most the parameter it names.
// A failure names the seed and the smallest failing state (ZARN_CHECK_SEED,
// ZARN_CHECK_STATES run others by hand).
#include "tools/consoles/qwCmd_Commands.h"
#include "tools/consoles/qwCmd_DebugView.h"
#include "tools/consoles/qwCmd_PFRQ.h"
#include "tools/consoles/qwCmd_PZRN_Debug.h"
#include "tools/consoles/xCmd_PZRN_Debug.h"
#include "tools/consoles/qwCmd_TestBench.h"
#include "tools/consoles/xCmd_DebugView.h"
#include "tools/consoles/xCmd_TestBench.h"

#include "core/xMsg.h"
#include "core/xTxItem.h"
#include "support/xDeviceCheck.h"
#include "tConsoleStates.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/views/xqGroupBox.h"
#include "nmea/xNmea0183_ex.h"

#include <QtTest>

#include <array>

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
                            const int item = r.choose(int(xCmd_TestBench::TestIds.size()));
                            return input("test id: list item " + QByteArray::number(item),
                                         [item](tInputs& in) { in.testIdItem = item; });
                        }};
    out << xDeviceField{"test id typed", [](xCheckRandom& r) {
                            static const QVector<QString> edges = {
                                "0", "2147483647", "2147483648", "4294967296", "99999999999999999999", "007",
                                "-5", "abc", "12 ", " 12", "+3", "", "1e3", "0x10"};
                            const QString typed = r.branch(40) ? QString::number(r.below(2147483647))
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
                            const int v = r.choose(xCmd_TestBench::SubClassCount);
                            return input("sub class " + QByteArray::number(v), [v](tInputs& in) { in.subClass = v; });
                        }};
    out << xDeviceField{"run mode", [](xCheckRandom& r) {
                            const int v = r.choose(int(xCmd_TestBench::RunModes.size()));
                            return input("run mode item " + QByteArray::number(v),
                                         [v](tInputs& in) { in.runModeItem = v; });
                        }};
    out << xDeviceField{"bench form", [](xCheckRandom& r) {
                            const int v = r.choose(4) - 1;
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


// What the user sets on the frequency and raw PZRN builders in one state.
struct tRawFreq
{
    std::array<QString, 2> frequency = {QStringLiteral("161975000"), QStringLiteral("162025000")};
    int preset = -1; // a preset button (0-2) or "Set Freq" column (3-6) pressed last
    std::array<QString, 2> presetPair; // typed into that column's boxes
    std::array<int, 2> bandwidthItem{};
    std::array<int, 2> modeItem{};
    std::array<QString, 2> intermediate = {QStringLiteral("21400000"), QStringLiteral("45000000")};
    bool pzrn = false;
    // The raw builder's formatter, function id, sub id, value and text.
    std::array<QString, 5> raw = {QStringLiteral("USER"), QStringLiteral("183"), QStringLiteral("51"),
                                  QStringLiteral("1"), QString()};
    bool query = false;
};
tRawFreq g_Rf;

xDeviceChange rawFreqInput(const QByteArray& text, std::function<void(tRawFreq&)> set)
{
    return {text, [set](xSimDevice&) { set(g_Rf); }};
}

using tConsoleStates::quoted;

// A number typed into a box: at and beyond the range's ends, leading zeros,
// a sign, letters, blanks, nothing.
QString drawTypedNumber(xCheckRandom& r, qint64 high)
{
    if (r.branch(40))
        return QString::number(r.below(int(qMin<qint64>(high, 2147483647))));
    return r.pick(QVector<QString>{"0", QString::number(high), QString::number(high + 1), "4294967296",
                                   "99999999999999999999", "007", "-5", "+3", "abc", "1e3", " 12", "12 ", ""});
}

// A field of a raw sentence as a user may type it.
QString drawRawField(xCheckRandom& r, int longest)
{
    if (r.branch(20))
        return r.pick(QVector<QString>{"A,B", "A*B", "AB*", "A!B", "A$B", "A\\B", "A~B", "^2C", "AB  ", "  ",
                                       QString::fromUtf8("CAF\xc3\x89"), "A\tB"});
    if (r.branch(30))
        return drawTypedNumber(r, 2147483647);
    return QString::fromLatin1(xDeviceStates::drawText(r, longest));
}

QVector<xDeviceField> rawFreqFields()
{
    QVector<xDeviceField> out = xDeviceStates(xSimDevice::K765).fields(); // what the device holds
    for (int c = 0; c < 2; ++c) {
        const QByteArray ch = c == 0 ? "A" : "B";
        out << xDeviceField{"frequency " + ch, [c, ch](xCheckRandom& r) {
                                const QString t = drawTypedNumber(r, xCmd_PFRQ::FrequencyMax);
                                return rawFreqInput("frequency " + ch + " typed " + quoted(t),
                                                    [c, t](tRawFreq& in) { in.frequency[size_t(c)] = t; });
                            }};
        out << xDeviceField{"code " + ch, [c, ch](xCheckRandom& r) {
                                const int bw = r.choose(int(xCmd_PFRQ::Bandwidths.size()));
                                const int mode = r.choose(int(xCmd_PFRQ::Modes.size()));
                                return rawFreqInput("channel " + ch + " bandwidth item " + QByteArray::number(bw)
                                                        + ", mode item " + QByteArray::number(mode),
                                                    [=](tRawFreq& in) {
                                                        in.bandwidthItem[size_t(c)] = bw;
                                                        in.modeItem[size_t(c)] = mode;
                                                    });
                            }};
        out << xDeviceField{"IF " + ch, [c, ch](xCheckRandom& r) {
                                const QString t = drawRawField(r, 12);
                                return rawFreqInput("IF " + ch + " typed " + quoted(t),
                                                    [c, t](tRawFreq& in) { in.intermediate[size_t(c)] = t; });
                            }};
    }
    out << xDeviceField{"preset", [](xCheckRandom& r) {
                            const int p = r.choose(7);
                            std::array<QString, 2> pair;
                            for (QString& v : pair)
                                v = drawTypedNumber(r, xCmd_PFRQ::FrequencyMax);
                            QByteArray text = "preset " + QByteArray::number(p);
                            if (p >= 3)
                                text += " (Set Freq column " + QByteArray::number(p - 3) + ", typed " + quoted(pair[0])
                                        + ' ' + quoted(pair[1]) + ')';
                            return rawFreqInput(text, [p, pair](tRawFreq& in) {
                                in.preset = p;
                                in.presetPair = pair;
                            });
                        }};
    out << xDeviceField{"frequency form", [](xCheckRandom&) {
                            return rawFreqInput("frequency PZRN form", [](tRawFreq& in) { in.pzrn = true; });
                        }};
    static const char* const rawNames[] = {"formatter", "function id", "sub id", "value", "text"};
    for (int k = 0; k < 5; ++k)
        out << xDeviceField{QByteArray("raw ") + rawNames[k], [k](xCheckRandom& r) {
                                QString t;
                                if (k == 0)
                                    t = r.branch(50) ? r.pick(QVector<QString>{"USER", "user", "CFG", "ATN", "USERS"})
                                                     : drawRawField(r, 5);
                                else
                                    t = drawRawField(r, k == 4 ? 60 : 11);
                                return rawFreqInput(QByteArray("raw ") + rawNames[k] + " typed " + quoted(t),
                                                    [k, t](tRawFreq& in) { in.raw[size_t(k)] = t; });
                            }};
    out << xDeviceField{"raw query", [](xCheckRandom&) {
                            return rawFreqInput("raw Query pressed", [](tRawFreq& in) { in.query = true; });
                        }};
    return out;
}

// Whether a sentence ends in "*" and the two upper-case digits of the XOR of
// every byte between "$" and that "*".
bool checksumValid(const QString& line)
{
    const QByteArray bytes = line.toUtf8();
    const int star = bytes.lastIndexOf('*');
    if (star < 1 || star != bytes.size() - 3)
        return false;
    const int sum = xNmea0183_ex::checksum(std::string_view(bytes.constData() + 1, size_t(star - 1)));
    return bytes.mid(star + 1) == QByteArray::number(sum, 16).rightJustified(2, '0').toUpper();
}

// A sentence a device can take as shown: printable ASCII, no '*' but the
// checksum's, at most 82 characters with its checksum and line end.
bool goesAsShown(const QString& body)
{
    for (const QChar c : body)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E || c == QLatin1Char('*'))
            return false;
    return body.size() + 3 + 2 <= 82;
}

// A text as the user enters it: typed, or a control character pasted (a
// line edit takes no typed tab).
void enter(QLineEdit* field, const QString& text)
{
    field->clear();
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() >= 0x80)
            field->insert(QString(c));
        else
            QTest::keyClicks(field, QString(c));
    }
}

// A number typed into a spin box, then Enter: the box settles on what it shows.
void typeNumber(QSpinBox* box, const QString& text)
{
    auto* edit = box->findChild<QLineEdit*>();
    edit->selectAll();
    edit->del();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

} // namespace

class tst_CommandsConsoleStates : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void states();
    void frequencyAndRawStates();

private:
    QString stateCheck(const xDeviceState& state);
    QString rawFreqCheck(const xDeviceState& state);
    // The lines `builder` sent since journal entry `from`.
    QStringList sentBy(const QObject* builder, int from) const;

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
    const QString wrong = tConsoleStates::run(m_Page, xSimDevice::K765, m_Road, fields(), xCheckBudgets::CommandsConsoleStates,
                                              [this](const xDeviceState& state) { return stateCheck(state); });
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QStringList tst_CommandsConsoleStates::sentBy(const QObject* builder, int from) const
{
    QStringList out;
    const QVector<xMsgEntry> seen = m_Road->seen(xMsg::Send_NMEA0183_Data);
    for (int i = from; i < seen.size(); ++i) {
        const xTxItem item = seen[i].var.value<xTxItem>();
        if (xTxItem::senderObject(item.sender) == quintptr(builder))
            out << item.text().trimmed();
    }
    return out;
}

QString tst_CommandsConsoleStates::rawFreqCheck(const xDeviceState& state)
{
    xSimDevice& device = *m_Road->device();
    g_Rf = tRawFreq();
    state.applyTo(device);
    xDeviceCheck check(*m_Road);
    check.setQuietMs(50);
    check.mark();
    const int receivedAtMark = device.received().size();
    const int seenAtMark = m_Road->seen(xMsg::Send_NMEA0183_Data).size();
    QStringList wrong;

    // The frequency builder, as the user sets it.
    qwCmd_PFRQ* freq = m_Page->frequency();
    freq->groupBox()->setChecked(true);
    for (int c = 0; c < 2; ++c) {
        typeNumber(freq->frequencyBox(c), g_Rf.frequency[size_t(c)]);
        freq->bandwidthList(c)->setCurrentIndex(g_Rf.bandwidthItem[size_t(c)]);
        freq->modeList(c)->setCurrentIndex(g_Rf.modeItem[size_t(c)]);
        enter(freq->ifField(c), g_Rf.intermediate[size_t(c)]);
    }
    if (g_Rf.preset >= 0 && g_Rf.preset < 3) {
        freq->presetButton(g_Rf.preset)->click();
    } else if (g_Rf.preset >= 3) {
        for (int c = 0; c < 2; ++c)
            typeNumber(freq->presetBox(g_Rf.preset - 3, c), g_Rf.presetPair[size_t(c)]);
        freq->setFreqButton(g_Rf.preset - 3)->click();
    }
    freq->pzrnBox()->setChecked(!g_Rf.pzrn); // a change, so the builder composes
    freq->pzrnBox()->setChecked(g_Rf.pzrn);
    QString freqShown = g_Rf.pzrn ? QStringLiteral("$PZRN,C,FRQ") : QStringLiteral("$PFRQ");
    for (int c = 0; c < 2; ++c) {
        xqSpinBox* box = freq->frequencyBox(c);
        const QString typed = g_Rf.frequency[size_t(c)];
        bool number = !typed.isEmpty();
        for (const QChar ch : typed)
            number = number && ch.isDigit();
        bool fits = false;
        const qint64 typedValue = typed.toLongLong(&fits);
        if (g_Rf.preset < 0 && number && fits && typedValue <= xCmd_PFRQ::FrequencyMax
            && box->text() != QString::number(typedValue))
            wrong << QStringLiteral("frequency %1: typed [%2], the box shows [%3]").arg(c).arg(typed, box->text());
        const int code = 10 * freq->modeList(c)->currentData().toInt() + freq->bandwidthList(c)->currentData().toInt();
        freqShown += QLatin1Char(',') + box->text() + QLatin1Char(',') + QString::number(code);
    }
    const QString freqPreview = freq->previewLine()->text();
    // A box keeping a text it does not take holds Send, saying why.
    QString boxRefused;
    for (const xqSpinBox* box : freq->findChildren<xqSpinBox*>())
        if (boxRefused.isEmpty())
            boxRefused = box->refusal();
    QStringList freqExpected;
    if (!boxRefused.isEmpty()) {
        if (freq->sendButton()->isEnabled() || !freq->sendButton()->toolTip().contains(boxRefused))
            wrong << QStringLiteral("a frequency box refuses [%1], yet Send is %2 with [%3]")
                         .arg(boxRefused, freq->sendButton()->isEnabled() ? "enabled" : "disabled",
                              freq->sendButton()->toolTip());
    } else if (bodyOf(freqPreview.toLatin1()) != freqShown || !checksumValid(freqPreview)) {
        wrong << QStringLiteral("the frequency preview shows [%1], the controls [%2]").arg(freqPreview, freqShown);
    } else if (freq->sendButton()->isEnabled()) {
        freqExpected << freqPreview;
    } else {
        wrong << QStringLiteral("frequency Send refused [%1]: %2").arg(freqPreview, freq->sendButton()->toolTip());
    }
    freq->sendButton()->click();

    // The raw PZRN builder, as the user types it.
    qwCmd_PZRN_Debug* raw = m_Page->pzrnDebug();
    raw->groupBox()->setChecked(true);
    xqLineEdit* rawFields[] = {raw->formatterField(), raw->functionIdField(), raw->subIdField(), raw->valueField(),
                               raw->textField()};
    for (int k = 0; k < 5; ++k)
        enter(rawFields[k], g_Rf.raw[size_t(k)]);
    QStringList shownFields;
    for (int k = 0; k < 5; ++k) {
        const QString& typed = g_Rf.raw[size_t(k)]; // a formatter past its limit too
        if (rawFields[k]->text() != typed)
            wrong << QStringLiteral("raw field %1: typed [%2], it shows [%3]").arg(k).arg(typed, rawFields[k]->text());
        shownFields << rawFields[k]->text();
    }
    const QString rawShown = QStringLiteral("$PZRN,C,") + shownFields.join(QLatin1Char(','));
    const QString queryShown = QStringLiteral("$PZRN,Q,") + shownFields[0] + QLatin1Char(',') + shownFields[1]
                               + QStringLiteral(",,,");
    const QString rawPreview = raw->previewLine()->text();
    if (!rawPreview.startsWith(rawShown + QLatin1Char('*')) || !checksumValid(rawPreview))
        wrong << QStringLiteral("the raw preview shows [%1], the fields [%2]").arg(rawPreview, rawShown);
    QStringList rawExpected;
    // A formatter past its limit is kept and refused: neither line goes.
    const bool formatterFits = shownFields[0].size() <= xCmd_PZRN_Debug::FormatterMaxLength;
    const auto press = [&](xqPushButton* button, const QString& shown, const QString& line, const char* name) {
        if (goesAsShown(shown) && formatterFits) {
            if (!button->isEnabled())
                wrong << QStringLiteral("%1 refused [%2]: %3").arg(QLatin1String(name), shown, button->toolTip());
            else
                rawExpected << line;
        } else if (button->isEnabled() || !button->toolTip().startsWith(QLatin1String("Not sent:"))) {
            wrong << QStringLiteral("%1 [%2] cannot go as shown, yet the button is %3 with [%4]")
                         .arg(QLatin1String(name), shown, button->isEnabled() ? "enabled" : "disabled",
                              button->toolTip());
        }
        button->click();
    };
    press(raw->configButton(), rawShown, rawPreview, "Config");
    if (g_Rf.query)
        press(raw->queryButton(), queryShown, xCmdSentence::composed(queryShown), "Query");

    // What reached the device: exactly the lines expected, each once.
    const auto arrived = [&] {
        const QByteArrayList got = device.received().mid(receivedAtMark);
        for (const QString& line : freqExpected + rawExpected)
            if (!got.contains(line.toLatin1() + "\r\n"))
                return false;
        return true;
    };
    if (!QTest::qWaitFor(arrived, 10000) || !check.settle({}, 50))
        wrong << QStringLiteral("the device did not receive all of:\n  %1")
                     .arg((freqExpected + rawExpected).join(QStringLiteral("\n  ")));
    if (sentBy(freq, seenAtMark) != freqExpected)
        wrong << QStringLiteral("the frequency builder sent:\n  %1\nexpected:\n  %2")
                     .arg(sentBy(freq, seenAtMark).join(QStringLiteral("\n  ")), freqExpected.join(QStringLiteral("\n  ")));
    if (sentBy(raw, seenAtMark) != rawExpected)
        wrong << QStringLiteral("the raw builder sent:\n  %1\nexpected:\n  %2")
                     .arg(sentBy(raw, seenAtMark).join(QStringLiteral("\n  ")), rawExpected.join(QStringLiteral("\n  ")));
    if (!check.dropped().isEmpty())
        wrong << check.droppedText();
    // A raw command sets at most the one parameter it names, to what was typed.
    const QByteArrayList changed = check.changed();
    const bool commanded = !rawExpected.isEmpty() && shownFields[0] == QLatin1String("USER");
    if (changed.size() > 1 || (!changed.isEmpty() && !commanded))
        wrong << QStringLiteral("changed beyond the raw command: ") + check.changedText();
    else if (!changed.isEmpty() && !device.state().value(changed.front()).endsWith(',' + shownFields[4].toLatin1()))
        wrong << QStringLiteral("the raw command [%1] left %2").arg(rawPreview, check.changedText());
    wrong.removeAll(QString());
    return wrong.join(QLatin1Char('\n'));
}

void tst_CommandsConsoleStates::frequencyAndRawStates()
{
    m_Page = new qwCmd_Commands;
    const QString wrong = tConsoleStates::run(m_Page, xSimDevice::K765, m_Road, rawFreqFields(), xCheckBudgets::CommandsFrequencyAndRawStates,
                                              [this](const xDeviceState& state) { return rawFreqCheck(state); });
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QTEST_MAIN(tst_CommandsConsoleStates)
#include "tst_CommandsConsoleStates.moc"
