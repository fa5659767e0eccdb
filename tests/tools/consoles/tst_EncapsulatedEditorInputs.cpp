// Generated input for every editor of the encapsulated message composer that
// reaches the device: what a user types either goes exactly as the editor
// shows it, in sentences the device takes, or the pane's Send is held with the
// reason and nothing goes. A pane goes as a paced batch, so a draw takes the
// batch's pace.

#include "support/xEditorCheck.h"
#include "tools/consoles/qwCmd_Encapsulated.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/views/xqPlainTextEdit.h"

#include <QtTest>

#include <optional>

namespace {

template <class Page>
Page* as(xqWidget* p)
{
    return static_cast<Page*>(p);
}

// A number at or past its bounds, now and then any text.
std::function<QString(xCheckRandom&)> typedNumber(QVector<qint64> bounds, int longest)
{
    return [bounds, longest](xCheckRandom& r) {
        return r.chance(20) ? xInputDraws::text(r, longest) : QString::number(xInputDraws::number(r, bounds));
    };
}

// A message as its pane's sentences carry it, read back field by field.
struct Encapsulated
{
    QString wrong;          // empty when the sentences make one whole message
    QList<QStringList> lines; // the fields of each sentence, without checksum
    QByteArray bits;        // the armored pieces read back, one byte per bit
};

// The pane's sentences (ABM, BBM or MEB: the payload and fill-bit fields are
// the last two) as one message: numbered 1 to n of n, one sequential id.
Encapsulated readBack(const QStringList& sent)
{
    Encapsulated m;
    QString armored;
    int fill = 0;
    for (int i = 0; i < sent.size(); ++i) {
        const QStringList f = xEditorCheck::fields(sent.at(i));
        if (f.size() < 8 || f.at(1) != QString::number(sent.size()) || f.at(2) != QString::number(i + 1)
            || f.at(3) != xEditorCheck::fields(sent.first()).value(3)) {
            m.wrong = QStringLiteral("sentence %1 of %2 is out of its message: %3").arg(i + 1).arg(sent.size()).arg(sent.at(i).trimmed());
            return m;
        }
        m.lines << f;
        armored += f.at(f.size() - 2);
        fill = f.last().toInt();
    }
    for (const QChar c : armored) {
        int v = c.unicode() - 48;
        if (v > 40)
            v -= 8;
        for (int b = 5; b >= 0; --b)
            m.bits += char((v >> b) & 1);
    }
    m.bits.chop(fill);
    return m;
}

QByteArray bytesOf(const QByteArray& bits)
{
    QByteArray out((bits.size() + 7) / 8, '\0');
    for (int i = 0; i < bits.size(); ++i)
        if (bits.at(i))
            out[i / 8] = char(out.at(i / 8) | (0x80 >> (i % 8)));
    return out;
}

// The bytes a user reads in the hexadecimal editor: its digits in pairs
// (an odd count makes the first one a byte alone), blanks and a "0x" between
// them; nullopt when it holds anything else, or goes on past its first line.
std::optional<QByteArray> hexShown(const QString& shown)
{
    QString digits = shown;
    while (digits.endsWith(QLatin1Char('\n')))
        digits.chop(1);
    digits.remove(QStringLiteral("0x"));
    digits.remove(QLatin1Char(' '));
    for (const QChar c : digits)
        if (!isxdigit(c.toLatin1()) || c.unicode() > 127)
            return std::nullopt;
    if (digits.size() % 2)
        digits.prepend(QLatin1Char('0'));
    return QByteArray::fromHex(digits.toLatin1());
}

// The pane's message carries the typed data behind its application
// identifier (DAC 0, FI 0: two zero bytes).
QString carriesData(const QString& shown, const QStringList& sent)
{
    const Encapsulated m = readBack(sent);
    if (!m.wrong.isEmpty())
        return m.wrong;
    const std::optional<QByteArray> typed = hexShown(shown);
    if (!typed)
        return QStringLiteral("shows [%1], no data, and sent %2").arg(shown, sent.join(QLatin1Char('|')));
    const QByteArray want = QByteArray(2, '\0') + *typed;
    if (m.bits.size() != 8 * want.size() || bytesOf(m.bits) != want)
        return QStringLiteral("shows [%1], the message carries %2").arg(shown, QString::fromLatin1(bytesOf(m.bits).toHex()));
    return QString();
}

// The pane's message carries the typed text in six-bit characters.
QString carriesText(const QString& shown, const QStringList& sent)
{
    const Encapsulated m = readBack(sent);
    if (!m.wrong.isEmpty())
        return m.wrong;
    QString text;
    for (int i = 0; i + 6 <= m.bits.size(); i += 6) {
        int v = 0;
        for (int b = 0; b < 6; ++b)
            v = (v << 1) | m.bits.at(i + b);
        text += QChar(v < 32 ? v + 64 : v);
    }
    if (m.bits.size() % 6 || text != shown)
        return QStringLiteral("shows [%1], the message carries [%2]").arg(shown, text);
    return QString();
}

// The same, and the message no longer than one of its kind carries (bytes
// with the identifier, or characters): a device would cut or drop the rest.
using Judge = std::function<QString(const QString&, const QStringList&)>;
Judge fitting(Judge carries, int most, bool text)
{
    return [carries, most, text](const QString& shown, const QStringList& sent) -> QString {
        const QString wrong = carries(shown, sent);
        if (!wrong.isEmpty())
            return wrong;
        const int size = text ? shown.size() : int(hexShown(shown).value_or(QByteArray()).size()) + 2;
        if (size > most)
            return QStringLiteral("shows [%1], %2 %3 went; the message carries at most %4")
                .arg(shown)
                .arg(size)
                .arg(text ? QStringLiteral("characters") : QStringLiteral("bytes"))
                .arg(most);
        return QString();
    };
}

// Every sentence of the message has the shown number in field `index`
// (written with leading zeros to its width).
std::function<QString(const QString&, const QStringList&)> everySentence(int index)
{
    return [index](const QString& shown, const QStringList& sent) -> QString {
        const Encapsulated m = readBack(sent);
        if (!m.wrong.isEmpty())
            return m.wrong;
        for (const QStringList& f : m.lines) {
            bool a = false;
            bool b = false;
            if (f.value(index).toLongLong(&a) != shown.toLongLong(&b) || !a || !b)
                return QStringLiteral("shows [%1], sent %2").arg(shown, f.join(QLatin1Char(',')));
        }
        return QString();
    };
}

// The same for a destination MMSI: 000000000 addresses no station.
std::function<QString(const QString&, const QStringList&)> destination(int index)
{
    return [index](const QString& shown, const QStringList& sent) -> QString {
        const QString wrong = everySentence(index)(shown, sent);
        if (!wrong.isEmpty() || shown.toLongLong() != 0)
            return wrong;
        return QStringLiteral("shows [%1], and the message went to 000000000").arg(shown);
    };
}

// The message's application identifier (its first 16 bits) carries the
// shown DAC (its top 10 bits).
QString carriesDac(const QString& shown, const QStringList& sent)
{
    const Encapsulated m = readBack(sent);
    if (!m.wrong.isEmpty())
        return m.wrong;
    const QByteArray id = bytesOf(m.bits.left(16)) + QByteArray(2, '\0');
    const int dac = ((quint8(id.at(0)) << 8) | quint8(id.at(1))) >> 6;
    if (m.bits.size() < 16 || QString::number(dac) != shown)
        return QStringLiteral("shows [%1], the message's DAC is %2").arg(shown).arg(dac);
    return QString();
}

// A composer page with the message id, channel and behaviour chosen, the
// data editor holding `hex`.
std::function<xqWidget*()> encapsulated(int msgId, int channel = 0, int behaviour = 0)
{
    return [msgId, channel, behaviour] {
        auto* page = new qwCmd_Encapsulated;
        const auto choose = [](xqComboBox* list, int data) {
            for (int i = 0; i < list->count(); ++i)
                if (list->itemData(i).toInt() == data)
                    list->setCurrentIndex(i);
        };
        choose(page->msgIdList(), msgId);
        choose(page->channelList(), channel);
        choose(page->behaviourList(), behaviour);
        if (msgId == 12 || msgId == 14)
            page->asciiField()->setText(QStringLiteral("HELLO"));
        return page;
    };
}

// Typed hexadecimal data: digits in pairs or not, blanks and "0x" between,
// any length up to past the most a message takes, now and then any text.
QString typedHex(xCheckRandom& r)
{
    if (r.chance(15))
        return xInputDraws::text(r, 40);
    static const QString digits = QStringLiteral("0123456789abcdefABCDEF");
    const int count = r.chance(15) ? 2 * xCmd_Encapsulated::MaxBytes - 4 + r.below(4) : r.below(2 * xCmd_Encapsulated::MaxBytes);
    QString out;
    for (int i = 0; i < count; ++i) {
        if (r.chance(10))
            out += r.chance(50) ? QStringLiteral(" ") : QStringLiteral("0x");
        out += digits.at(r.below(digits.size()));
    }
    if (r.chance(5))
        out += QLatin1Char('\n') + (r.chance(50) ? QString() : QStringLiteral("7E"));
    return out;
}

// Six-bit text of any length up to past what the field takes, now and then any text.
QString typedSixBit(xCheckRandom& r)
{
    if (r.chance(25))
        return xInputDraws::text(r, 40);
    const int count = r.chance(15) ? xCmd_Encapsulated::MaxAsciiChars - 6 + r.below(8) : r.below(xCmd_Encapsulated::MaxAsciiChars);
    QString out;
    for (int i = 0; i < count; ++i)
        out += QChar(QLatin1Char(char(0x20 + r.below(64))));
    return out;
}

// Every editor of the composer that reaches the device, by name.
QMap<QString, xEditorCase> editors()
{
    QMap<QString, xEditorCase> out;
    const auto add = [&out](const QString& name, const xEditorCase& c) { out.insert(name, c); };
    using P = qwCmd_Encapsulated;
    const auto hex = [](xqWidget* p) { return static_cast<QWidget*>(as<P>(p)->hexEditor()); };
    const auto send = [](int k) { return [k](xqWidget* p) { return static_cast<QAbstractButton*>(as<P>(p)->sendButton(k)); }; };
    // What one message carries in five slots (one for message 25).
    add(QStringLiteral("encap-data-abm"), xEditorCase{encapsulated(6), hex, send(0), typedHex, fitting(carriesData, 117, false)});
    add(QStringLiteral("encap-data-bbm"), xEditorCase{encapsulated(8), hex, send(1), typedHex, fitting(carriesData, 121, false)});
    add(QStringLiteral("encap-data-meb-broadcast"),
        xEditorCase{encapsulated(8, 0, 2), hex, send(2), typedHex, fitting(carriesData, 121, false)});
    add(QStringLiteral("encap-data-abm-channel-none"),
        xEditorCase{encapsulated(25, -1), hex, send(0), typedHex, fitting(carriesData, 12, false)});
    add(QStringLiteral("encap-data-26-bbm"), xEditorCase{encapsulated(26), hex, send(1), typedHex, fitting(carriesData, 118, false)});
    const auto ascii = [](xqWidget* p) { return static_cast<QWidget*>(as<P>(p)->asciiField()); };
    // The text field shows what is typed in capitals, as the message carries it.
    const auto capitals = [](const QString& typed) { return typed.toUpper(); };
    add(QStringLiteral("encap-text-12-abm"), xEditorCase{encapsulated(12), ascii, send(0), typedSixBit, fitting(carriesText, 156, true), {}, {}, capitals});
    add(QStringLiteral("encap-text-14-meb"), xEditorCase{encapsulated(14), ascii, send(2), typedSixBit, fitting(carriesText, 161, true), {}, {}, capitals});
    const auto mmsiDraw = [](xCheckRandom& r) {
        return r.chance(25) ? xInputDraws::text(r, 10) : QString::number(xInputDraws::number(r, {0, 1, 999999999}));
    };
    add(QStringLiteral("encap-destination-abm"), xEditorCase{
        encapsulated(6), [](xqWidget* p) { return static_cast<QWidget*>(as<P>(p)->destinationField()); }, send(0), mmsiDraw,
        destination(4)});
    add(QStringLiteral("encap-destination-meb"), xEditorCase{
        encapsulated(12), [](xqWidget* p) { return static_cast<QWidget*>(as<P>(p)->destinationField()); }, send(2), mmsiDraw,
        destination(9)});
    // Text on the channel "-1": one ABM (BBM) sentence shorter than a full piece.
    add(QStringLiteral("encap-text-12-abm-channel-none"),
        xEditorCase{encapsulated(12, -1), ascii, send(0), typedSixBit, fitting(carriesText, 46, true), {}, {}, capitals});
    add(QStringLiteral("encap-text-14-bbm-channel-none"),
        xEditorCase{encapsulated(14, -1), ascii, send(1), typedSixBit, fitting(carriesText, 56, true), {}, {}, capitals});
    add(QStringLiteral("encap-source-meb"), xEditorCase{
        encapsulated(8), [](xqWidget* p) { return static_cast<QWidget*>(as<P>(p)->sourceField()); }, send(2), mmsiDraw,
        everySentence(5)});
    add(QStringLiteral("encap-seq-id-bbm"), xEditorCase{
        encapsulated(8), [](xqWidget* p) { return static_cast<QWidget*>(as<P>(p)->seqIdBox()); }, send(1),
        typedNumber({0, xCmd_Encapsulated::SeqIdMax}, 3), everySentence(3)});
    add(QStringLiteral("encap-dac-abm"), xEditorCase{
        encapsulated(6), [](xqWidget* p) { return static_cast<QWidget*>(as<P>(p)->dacBox()); }, send(0),
        typedNumber({0, xCmd_Encapsulated::DacMax}, 5), carriesDac});
    return out;
}

} // namespace


class tst_EncapsulatedEditorInputs : public QObject
{
    Q_OBJECT
private slots:
    void generatedInput_data();
    void generatedInput();
    // Draws that found a fault, kept.
    void keptDraws_data();
    void keptDraws();
};

void tst_EncapsulatedEditorInputs::generatedInput_data()
{
    QTest::addColumn<xEditorCase>("editor");
    const QMap<QString, xEditorCase> all = editors();
    for (auto it = all.begin(); it != all.end(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.value();
}

void tst_EncapsulatedEditorInputs::generatedInput()
{
    QFETCH(xEditorCase, editor);
    const QString wrong = xEditorCheck::run(editor, xInputDraws(xInputDraws::BatchPageInput));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void tst_EncapsulatedEditorInputs::keptDraws_data()
{
    QTest::addColumn<xEditorCase>("editor");
    QTest::addColumn<QString>("typed");
    const QMap<QString, xEditorCase> all = editors();
    // An empty text composes no sentence: Send was offered and sent nothing.
    QTest::newRow("text-12-empty") << all.value(QStringLiteral("encap-text-12-abm")) << QString();
    QTest::newRow("text-14-meb-empty") << all.value(QStringLiteral("encap-text-14-meb")) << QString();
    // More than the message carries went, for the device to cut.
    QTest::newRow("text-12-157-characters") << all.value(QStringLiteral("encap-text-12-abm")) << QString(157, QLatin1Char('A'));
    QTest::newRow("data-6-118-bytes") << all.value(QStringLiteral("encap-data-abm")) << QString(2 * 116, QLatin1Char('1'));
    QTest::newRow("data-25-13-bytes") << all.value(QStringLiteral("encap-data-abm-channel-none"))
                                      << QString(2 * 11, QLatin1Char('1'));
    // 000000000 went as the destination.
    QTest::newRow("destination-zero") << all.value(QStringLiteral("encap-destination-abm")) << QStringLiteral("0");
    QTest::newRow("destination-nine-zeros-meb") << all.value(QStringLiteral("encap-destination-meb"))
                                                << QStringLiteral("000000000");
    // The group separator was let in and the number then read as 0.
    QTest::newRow("destination-group-separator") << all.value(QStringLiteral("encap-destination-abm"))
                                                 << QStringLiteral("1,028");
    QTest::newRow("source-group-separator") << all.value(QStringLiteral("encap-source-meb"))
                                            << QStringLiteral("991,234,567");
    // The pane of the kind the message does not go as kept Send offered: a
    // click sent nothing and said nothing.
    const auto otherPane = [&all](int msgId, int pane) {
        xEditorCase c = all.value(QStringLiteral("encap-data-abm"));
        c.page = encapsulated(msgId);
        c.send = [pane](xqWidget* p) { return static_cast<QAbstractButton*>(as<qwCmd_Encapsulated>(p)->sendButton(pane)); };
        c.judge = [](const QString& shown, const QStringList& sent) {
            return QStringLiteral("shows [%1], the pane of another kind sent %2").arg(shown, sent.join(QLatin1Char('|')));
        };
        return c;
    };
    QTest::newRow("message-6-bbm-pane") << otherPane(6, 1) << QStringLiteral("0A1B");
    QTest::newRow("message-8-abm-pane") << otherPane(8, 0) << QStringLiteral("0A1B");
    QTest::newRow("message-70-meb-pane") << otherPane(70, 2) << QStringLiteral("0A1B");
    QTest::newRow("message-71-meb-pane") << otherPane(71, 2) << QStringLiteral("0A1B");
}

void tst_EncapsulatedEditorInputs::keptDraws()
{
    QFETCH(xEditorCase, editor);
    QFETCH(QString, typed);
    const QString wrong = xEditorCheck::typing(editor, typed);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QTEST_MAIN(tst_EncapsulatedEditorInputs)
#include "tst_EncapsulatedEditorInputs.moc"
