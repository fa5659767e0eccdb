// The Encapsulated console over generated states (xDeviceStates): the device
// (a T573) holds encapsulated messages of its own, and the user's inputs
// come from each control's whole domain (binary data from none to the most a
// message carries and beyond, odd digit counts, "0x" prefixes, blanks, lower
// case, a stray character, a second line; six-bit texts up to their longest;
// every message id, channel, behaviour, index and sequential id; MMSI fields
// empty, 0, at their top; DAC and function id at their ends). For every
// state, after each Send:
// - the device receives exactly the pane's sentences, whose fields and
//   payload are what the controls show: the bytes of the data as typed (the
//   application identifier first), or the six-bit text;
// - what cannot go as shown (data that is no hexadecimal, or too long; an
//   empty MMSI field a sentence carries) is refused before sending, the
//   reason on Send, and nothing of that kind reaches the device;
// - an MEB changes the device's message of that id and index alone.
// A failure names the seed and the smallest failing state (ZARN_CHECK_SEED,
// ZARN_CHECK_STATES run others by hand).
#include "tools/consoles/qwCmd_Encapsulated.h"
#include "tools/consoles/xCmd_Encapsulated.h"

#include "nmea/xNmea0183_ex.h"
#include "support/xDeviceCheck.h"
#include "tConsoleStates.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqPlainTextEdit.h"

#include <QTextBlock>
#include <QtTest>

namespace {

using S = xDeviceStates;

// The inputs of one generated state. The item members are positions in the page's lists, not the
// values behind them, so `msgItem` has to go through `MsgIds` to give a message id. The defaults
// stand for every control a state leaves alone.
struct tInputs
{
    int msgItem = 0;
    int seqId = 0;
    int channelItem = 0;
    int behaviourItem = 0;
    int indexItem = 1;
    QString source = QStringLiteral("991234567");
    QString destination = QStringLiteral("1028");
    bool mebDestination = false;
    bool binaryFlag = false;
    bool applicationId = true;
    int dac = 0;
    int functionId = 0;
    QString hex = QStringLiteral("7E 3B 3C 3E 7E");
    QString ascii;
};
// Shared between the field setters, which write it, and `stateCheck`, which types it into the
// page. It is global because a change's function is handed only the device.
tInputs g_In;

// Wraps a change of the user's inputs as a device change. The device argument is ignored and no
// control is touched here: the setter only alters `g_In`, and the page follows later in
// `stateCheck`.
xDeviceChange input(const QByteArray& text, std::function<void(tInputs&)> set)
{
    return {text, [set](xSimDevice&) { set(g_In); }};
}

QString hexText(xCheckRandom& r)
{
    // Mostly a few bytes; now and then the most a message carries, or more.
    const int bytes = r.pick(QVector<int>{0, 1, 2, r.below(40), r.below(40), 147, 149, 150});
    QString out;
    for (int i = 0; i < bytes; ++i) {
        // Padded to two digits, so that a value such as 5 becomes "05" and the pairs after it stay
        // aligned. Only the pair is ever put in capitals; the prefix stays "0x", the one spelling
        // `typedBytes` removes.
        const QString pair = QStringLiteral("%1").arg(r.below(256), 2, 16, QLatin1Char('0'));
        out += (r.chance(20) ? QStringLiteral("0x") : QString()) + (r.chance(50) ? pair.toUpper() : pair);
        if (r.chance(50))
            out += QLatin1Char(' ');
    }
    // Three of the eight outcomes spoil or stretch the data; the other five leave it as built.
    // With no bytes drawn, the ending is the whole text.
    switch (r.choose(8)) {
    case 0: return out + QStringLiteral("A"); // an odd digit count
    case 1: return out + QStringLiteral("G"); // no hexadecimal digit
    case 2: return out + QStringLiteral("\nZZ"); // a second line
    default: return out;
    }
}

// Each generator draws its values first and captures them by value in the change, so applying a
// change again needs no random numbers and gives the same inputs. The description is made from the
// same values, which lets a reported state be read back by hand.
QVector<xDeviceField> fields()
{
    QVector<xDeviceField> out;
    // The device's own messages.
    out << xDeviceField{"held MEB", [](xCheckRandom& r) {
                            const int msg = r.pick(QVector<int>{6, 8, 12, 14, 25, 26});
                            const int index = r.choose(8);
                            // A blank and '^' are outside the payload alphabet ('0' to 'W' and '`'
                            // to 'w'), so both are swapped for characters inside it. Capitals come
                            // first, which leaves the 'w' put in afterwards in lower case.
                            const QByteArray data = S::drawText(r, 20).toUpper().replace(' ', '0').replace('^', 'w');
                            // One complete sentence, 1 of 1, with no channel, behaviour 2, no
                            // destination and no fill bits. Id 8 at index 3 gives
                            // "!AIMEB,1,1,0,,991234567,08,3,2,,0,C,", then the data and ",0".
                            const QByteArray line = "!AIMEB,1,1,0,,991234567," + QByteArray::number(msg).rightJustified(2, '0')
                                                    + ',' + QByteArray::number(index) + ",2,,0,C," + data + ",0";
                            // Unlike the other fields, this one acts on the device itself and
                            // leaves `g_In` alone.
                            return xDeviceChange{"the device holds " + line, [line](xSimDevice& d) { d.holdMeb({line}); }};
                        }};
    out << xDeviceField{"message id", [](xCheckRandom& r) {
                            const int item = r.choose(int(xCmd_Encapsulated::MsgIds.size()));
                            return input("message id item " + QByteArray::number(item),
                                         [item](tInputs& in) { in.msgItem = item; });
                        }};
    out << xDeviceField{"header", [](xCheckRandom& r) {
                            const int seq = r.choose(10);
                            const int channel = r.choose(int(xCmd_Encapsulated::Channels.size()));
                            const int behaviour = r.choose(int(xCmd_Encapsulated::Behaviours.size()));
                            const int index = r.choose(xCmd_Encapsulated::MsgIndexCount);
                            const bool flag = r.branch(50);
                            const bool dest = r.branch(50);
                            return input("seq " + QByteArray::number(seq) + ", channel item " + QByteArray::number(channel)
                                             + ", behaviour item " + QByteArray::number(behaviour) + ", index "
                                             + QByteArray::number(index) + ", binary flag " + QByteArray::number(flag)
                                             + ", MEB destination " + QByteArray::number(dest),
                                         [=](tInputs& in) {
                                             in.seqId = seq;
                                             in.channelItem = channel;
                                             in.behaviourItem = behaviour;
                                             in.indexItem = index;
                                             in.binaryFlag = flag;
                                             in.mebDestination = dest;
                                         });
                        }};
    out << xDeviceField{"MMSIs", [](xCheckRandom& r) {
                            // "0001028" and "1028" are the same number written differently; the
                            // header check compares values, so either spelling may appear in the
                            // sentence.
                            static const QVector<QString> mmsis = {"", "0", "1028", "999999999", "0001028",
                                                                   "211000042"};
                            const QString source = r.pick(mmsis);
                            const QString dest = r.pick(mmsis);
                            return input("source [" + source.toLatin1() + "], destination [" + dest.toLatin1() + "]",
                                         [=](tInputs& in) {
                                             in.source = source;
                                             in.destination = dest;
                                         });
                        }};
    out << xDeviceField{"application identifier", [](xCheckRandom& r) {
                            const bool on = r.branch(60);
                            // 1023 and 63 fill the ten bits of the DAC and the six of the function
                            // id; together they make the identifier FFFF.
                            const int dac = r.pick(QVector<int>{0, 1, 235, 1023});
                            const int fi = r.pick(QVector<int>{0, 1, 63});
                            return input("application identifier " + QByteArray(on ? "on" : "off") + ", DAC "
                                             + QByteArray::number(dac) + ", FI " + QByteArray::number(fi),
                                         [=](tInputs& in) {
                                             in.applicationId = on;
                                             in.dac = dac;
                                             in.functionId = fi;
                                         });
                        }};
    out << xDeviceField{"binary data", [](xCheckRandom& r) {
                            const QString hex = hexText(r);
                            return input("binary data [" + hex.toLatin1() + "]", [hex](tInputs& in) { in.hex = hex; });
                        }};
    out << xDeviceField{"six-bit text", [](xCheckRandom& r) {
                            QByteArray text = S::drawText(r, r.branch(20) ? 161 : 30);
                            return input("six-bit text typed [" + text + "]",
                                         [text](tInputs& in) { in.ascii = QString::fromLatin1(text); });
                        }};
    return out;
}

// Cuts the checksum off a received sentence, since the pane's lines are compared without one. A
// line with no '*' comes back whole.
QString bodyOf(const QString& line)
{
    const int star = line.lastIndexOf(QLatin1Char('*'));
    return star < 0 ? line : line.left(star);
}

// The bytes the hex editor's first line stands for, the application
// identifier first: what the user typed, read as the page's labels say.
QByteArray typedBytes(const tInputs& in)
{
    QString digits = in.hex.section(QLatin1Char('\n'), 0, 0);
    digits.remove(QStringLiteral("0x")).remove(QLatin1Char(' '));
    // The DAC takes the upper ten bits and the function id the lower six, written as four digits
    // so that leading zeros survive. DAC 235 with function id 1 is 235 * 64 + 1 = 15041, typed as
    // "3ac1".
    if (in.applicationId)
        digits.prepend(QStringLiteral("%1").arg((in.dac << 6) + in.functionId, 4, 16, QLatin1Char('0')));
    if (digits.size() % 2)
        digits.prepend(QLatin1Char('0'));
    return QByteArray::fromHex(digits.toLatin1());
}

// The payload of a kind's sentences, de-armored; `field` is the piece's
// field, the fill bits the last.
QByteArray payloadOf(const QStringList& bodies, int field, int& bits)
{
    QByteArray armored;
    int fill = 0;
    for (const QString& b : bodies) {
        const QStringList f = b.split(QLatin1Char(','));
        armored += f.value(field).toLatin1();
        // Overwritten by each sentence, so the last one's count remains: only the end of the
        // joined payload is padded.
        fill = f.value(field + 1).toInt();
    }
    // One byte for each armored character is more than enough room, as a character carries only
    // six bits.
    QByteArray out(armored.size(), '\0');
    uint16_t n = 0;
    xNmea0183_ex::convertEncapToBin(reinterpret_cast<uint8_t*>(out.data()), size_t(out.size()), &n,
                                    armored.toStdString(), fill);
    // The count is in bits, and the bytes are rounded up from it. The default inputs make 2 + 5
    // bytes, 56 bits: ten characters hold 60, so the fill is 4, `n` is 56 and seven bytes are
    // kept.
    bits = n;
    return out.left((n + 7) / 8);
}

// The six-bit text an armored payload carries.
QString sixBitText(const QStringList& bodies, int field)
{
    QString out;
    for (const QString& b : bodies)
        for (const QChar c : b.split(QLatin1Char(',')).value(field)) {
            // Undoes the armoring, whose alphabet skips the eight characters after 'W', then maps
            // the six-bit value to its letter. Armored '1' gives 1, below 32, so 'A'. Armored 'h'
            // gives 104 - 48 = 56, less 8 is 48, which is the digit '0'. One armored character is
            // exactly one character of text, so pieces can be read in turn without the fill bits.
            int v = c.unicode() - 48;
            if (v > 40)
                v -= 8;
            out += QChar(v < 32 ? v + 64 : v);
        }
    return out;
}

} // namespace

// Runs one page against one simulated device over all the states. `states` hands `stateCheck` to
// the runner, which calls it for a state and takes an empty text as a pass.
class tst_EncapsulatedConsoleStates : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void states();

private:
    QString stateCheck(const xDeviceState& state);

    QTemporaryDir m_Dir;
    // Null until `states` passes it to `tConsoleStates::run`. `stateCheck` dereferences it at
    // once, so it can be called only from within that run.
    xWholeRoad* m_Road = nullptr;
    qwCmd_Encapsulated* m_Page = nullptr;
};

void tst_EncapsulatedConsoleStates::initTestCase()
{
    // Qt Test calls this before the other slots and skips them if it fails, so no state is tried
    // without a successful start.
    QVERIFY(tConsoleStates::start(m_Dir));
}

// Applies one state, fills in the page, then presses the three Send buttons in turn. Faults are
// gathered so that one run reports them together; only a road that does not settle or sentences
// that do not arrive end it early, since later readings would then mean nothing.
QString tst_EncapsulatedConsoleStates::stateCheck(const xDeviceState& state)
{
    xSimDevice& device = *m_Road->device();
    // Reset before `applyTo`, whose changes write into it. Otherwise inputs from the previous
    // state would leak in, and a failing state could not be reproduced alone.
    g_In = tInputs();
    state.applyTo(device);
    xDeviceCheck check(*m_Road);
    check.setQuietMs(50);
    // Marked after the state is applied, so the messages the device was given to hold belong to
    // the starting point and are not taken for changes made by Send.
    check.mark();

    qwCmd_Encapsulated& p = *m_Page;
    p.msgIdList()->setCurrentIndex(g_In.msgItem);
    p.seqIdBox()->setValue(g_In.seqId);
    p.channelList()->setCurrentIndex(g_In.channelItem);
    p.behaviourList()->setCurrentIndex(g_In.behaviourItem);
    p.msgIndexList()->setCurrentIndex(g_In.indexItem);
    xDeviceCheck::type(p.sourceField(), g_In.source);
    xDeviceCheck::type(p.destinationField(), g_In.destination);
    p.mebDestinationBox()->setChecked(g_In.mebDestination);
    p.binaryFlagBox()->setChecked(g_In.binaryFlag);
    p.applicationIdGroup()->setChecked(g_In.applicationId);
    p.dacBox()->setValue(g_In.dac);
    p.functionIdBox()->setValue(g_In.functionId);
    const int msg = xCmd_Encapsulated::MsgIds[size_t(g_In.msgItem)].id;
    // Messages 12 and 14 carry six-bit text, the others bytes. This decides which editor the
    // payload is judged against.
    const bool text = msg == 12 || msg == 14;
    if (text)
        xDeviceCheck::type(p.asciiField(), g_In.ascii);
    // Filled for text messages too, whose payload is still judged by the text field alone.
    // `setPlainText` keeps the line break of a generated second line.
    p.hexEditor()->setPlainText(g_In.hex);

    // In the order of the page's `pane(k)` and `sendButton(k)`; the three must stay in step.
    static const char* const kinds[] = {"!AIABM", "!AIBBM", "!AIMEB"};
    // Where the payload stands in each kind, counting the "!AIABM" part as field 0. The fill bits
    // follow in the next field.
    static const int pieceField[] = {7, 6, 12};
    QStringList wrong;
    for (int k = 0; k < 3; ++k) {
        const QString name = QString::fromLatin1(kinds[k]).mid(3);
        QStringList pane;
        // Read before the click, so that the comparison is with what the user saw when pressing
        // Send.
        for (QTextBlock b = p.pane(k)->document()->begin(); b.isValid(); b = b.next())
            if (!b.text().isEmpty())
                pane << b.text();
        // The device's log keeps growing through the three sends; everything before this position
        // belongs to earlier ones.
        const int from = device.received().size();
        // Evaluated afresh at each call because it is polled while sentences arrive. Lines of
        // other kinds are left out.
        const auto received = [&] {
            QStringList out;
            for (const QByteArray& line : device.received().mid(from))
                if (line.startsWith(kinds[k]))
                    out << bodyOf(QString::fromLatin1(line).trimmed());
            return out;
        };
        xqPushButton* send = p.sendButton(k);
        if (!send->isEnabled()) {
            if (!send->toolTip().startsWith(QLatin1String("Not sent:")))
                wrong << QStringLiteral("%1: Send disabled without a reason [%2]").arg(name, send->toolTip());
            // Qt ignores a click on a disabled button, so nothing may arrive. The road is left to
            // settle before looking, or a late sentence would be missed.
            send->click();
            if (!check.settle([&] { return p.isSendingCommands(); }, 50))
                return QStringLiteral("%1: the road is not quiet").arg(name);
            if (!received().isEmpty())
                wrong << QStringLiteral("%1: refused, yet the device received %2").arg(name, received().join(' '));
            continue;
        }
        if (p.encapsulatedField()->text() == QLatin1String(xCmd_Encapsulated::Invalid))
            wrong << QStringLiteral("%1: Send enabled, though the data shows \"invalid\"").arg(name);
        send->click();
        // Waiting for at least the expected number, then for quiet, also catches surplus
        // sentences: they would come in during the settling and fail the comparison below.
        if (!QTest::qWaitFor([&] { return received().size() >= pane.size(); }, 20000)
            || !check.settle([&] { return p.isSendingCommands(); }, 50))
            return QStringLiteral("%1: the device received %2 of %3 sentences").arg(name).arg(received().size()).arg(pane.size());
        // Count, order and text must all agree. From here on the pane's lines can be examined in
        // place of the received ones.
        if (received() != pane) {
            wrong << QStringLiteral("%1: the device received\n  %2\nthe pane showed\n  %3")
                         .arg(name, received().join(QStringLiteral("\n  ")), pane.join(QStringLiteral("\n  ")));
            continue;
        }
        // With no sentence there is no payload to read, and `front()` below needs at least one.
        if (pane.isEmpty())
            continue;
        // The payload is what the user typed.
        if (text) {
            const QString sent = sixBitText(pane, pieceField[k]);
            // Compared with what the field shows, not with `g_In.ascii`, because the field may
            // alter what is typed, for instance into capitals.
            if (sent != p.asciiField()->text())
                wrong << QStringLiteral("%1: carries the text [%2], the field shows [%3]").arg(name, sent, p.asciiField()->text());
        } else {
            int bits = 0;
            const QByteArray sent = payloadOf(pane, pieceField[k], bits);
            // The bit count is checked as well, since rounding up hides a wrong fill: 54 and 56
            // bits both make seven bytes.
            if (sent != typedBytes(g_In) || bits != typedBytes(g_In).size() * 8)
                wrong << QStringLiteral("%1: carries %2 (%3 bits), the user typed %4 [%5]")
                             .arg(name, QString::fromLatin1(sent.toHex()))
                             .arg(bits)
                             .arg(QString::fromLatin1(typedBytes(g_In).toHex()), g_In.hex);
        }
        // The header fields are the controls'.
        const QStringList f = pane.front().split(QLatin1Char(','));
        const int channel = p.channelList()->currentData().toInt();
        // Compares as numbers, so leading zeros do not matter. The tests for empty are needed
        // because an empty text converts to 0 and would otherwise match a shown "0".
        const auto number = [](const QString& field, const QString& shown) {
            return !field.isEmpty() && field.toLongLong() == shown.toLongLong() && !shown.isEmpty();
        };
        // The sequential id is in field 3 for all three kinds; the fields after it differ. They
        // are read from the first sentence.
        bool ok = f.value(3).toInt() == g_In.seqId;
        if (k == 0)
            ok = ok && number(f.value(4), p.destinationField()->text()) && f.value(5).toInt() == channel
                 && f.value(6).toInt() == msg;
        // A BBM has no destination, so its channel and message id stand one field earlier than in
        // an ABM.
        if (k == 1)
            ok = ok && f.value(4).toInt() == channel && f.value(5).toInt() == msg;
        if (k == 2) {
            const int behaviour = p.behaviourList()->currentData().toInt();
            // The channel field must be empty when the list's value is negative or the behaviour
            // is 2, whatever channel is then selected.
            const bool noChannel = channel < 0 || behaviour == 2;
            // Messages 8 and 14 never carry a destination, and 25 and 26 do so only with the box
            // ticked. Message 25 with the box off must therefore leave field 9 empty, while
            // message 6 must fill it.
            const bool destination = !(msg == 8 || msg == 14 || ((msg == 25 || msg == 26) && !g_In.mebDestination));
            ok = ok && (noChannel ? f.value(4).isEmpty() : f.value(4).toInt() == channel)
                 && number(f.value(5), p.sourceField()->text()) && f.value(6).toInt() == msg
                 && f.value(7).toInt() == p.msgIndexList()->currentData().toInt() && f.value(8).toInt() == behaviour
                 && (destination ? number(f.value(9), p.destinationField()->text()) : f.value(9).isEmpty())
                 && f.value(10) == QString::number(g_In.binaryFlag ? 1 : 0) && f.value(11) == QLatin1String("C");
        }
        if (!ok)
            wrong << QStringLiteral("%1: the fields [%2] are not the controls' (source [%3], destination [%4])")
                         .arg(name, pane.front(), p.sourceField()->text(), p.destinationField()->text());
    }
    // An MEB changes the device's message of its id and index alone.
    const QByteArray key = "MEB " + QByteArray::number(msg) + ',' + QByteArray::number(p.msgIndexList()->currentData().toInt());
    // The key has the form "MEB 8,3", id then index. No change at all passes too, as when the MEB
    // was refused.
    for (const QByteArray& changed : check.changed())
        if (changed != key)
            wrong << QStringLiteral("changed beyond the message sent: ") + check.changedText();
    if (!check.dropped().isEmpty())
        wrong << check.droppedText();
    // The loop above adds the same full text for each unexpected key, so repeats are folded into
    // one.
    wrong.removeDuplicates();
    return wrong.join(QLatin1Char('\n'));
}

void tst_EncapsulatedConsoleStates::states()
{
    // Created before the run, because `stateCheck` reaches the page through this member.
    m_Page = new qwCmd_Encapsulated;
    const QString wrong = tConsoleStates::run(m_Page, xSimDevice::T573, m_Road, fields(), xCheckBudgets::EncapsulatedConsoleStates,
                                              [this](const xDeviceState& state) { return stateCheck(state); });
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

// The test class is declared in this source file, so its moc output has to be included here, after
// the class, for the program to link.
QTEST_MAIN(tst_EncapsulatedConsoleStates)
#include "tst_EncapsulatedConsoleStates.moc"
