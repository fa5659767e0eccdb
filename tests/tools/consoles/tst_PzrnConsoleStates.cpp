// The PZRN console over generated device states (xDeviceStates): the device
// holds a table of parameters with values from each one's whole domain (list
// values, range ends and beyond, 32-bit extremes and numbers beyond 32 bits)
// and texts with escapes, blanks and lower case, and now and then some of its
// replies to the console's query are lost. For every state, after Query:
// - each row shows what the device holds, and only replies that came have rows;
// - Config of each untouched row leaves the device as it was (the row goes
//   back exactly as reported), or is refused with the reason shown;
// - one edited value, typed in decimal or in the row's hexadecimal, changes
//   that parameter alone, to the number typed; one past 32 bits is refused.
// A failure names the seed and the smallest failing state (ZARN_CHECK_SEED,
// ZARN_CHECK_STATES run others by hand).
#include "tools/consoles/qwCmd_PZRN.h"
#include "tools/consoles/qwPZRN.h"

#include "nmea/xNmea0183_ex.h"
#include "support/xDeviceCheck.h"
#include "tConsoleStates.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"

#include <QSet>
#include <QtTest>

#include <limits>

namespace {

// One parameter of the table and the values a device may hold in it.
struct tSub
{
    int sub;
    QVector<qint64> listed;
    qint64 low;
    qint64 high;
    bool unsignedField;
    qint64 start;
    QByteArray text; // a text parameter when not null
};

const QVector<tSub>& table()
{
    static const QVector<tSub> subs = {
        {1, {0, 1, 2, 3, 4, 5}, 0, 6, false, 3, QByteArray()},                   // a list's code
        {52, {1, 3, 5, 15}, 0, 15, true, 3, QByteArray()},                       // 32-bit unsigned extremes
        {600, {-32768, 0, 65535, 65536}, -32768, 65535, false, 100, QByteArray()}, // decimal and hexadecimal shown
        {601, {0, 70000, 2147483647}, 0, 4294967295LL, true, 70000, QByteArray()}, // beyond 32 bits
        {602, {-40000, -1, 0}, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), false,
         -40000, QByteArray()}, // below 32 signed bits
        {1402, {0, 1}, 0, 1, false, 0, QByteArray("MAYDAY")}, // a text with its value
        {4, {0}, 0, 0, false, 0, QByteArray("SN2401-0042")},
    };
    return subs;
}

// The function the state is applied to: a new one for every state, so one
// road and one device serve every state and no state sees another's table.
struct tApplied
{
    int function = 0;
    QSet<int> lost;
    bool allLost = false;
};
tApplied g_Applied;

QVector<xDeviceField> fields()
{
    QVector<xDeviceField> out;
    for (const tSub& s : table()) {
        const int sub = s.sub;
        out << xDeviceField{"value " + QByteArray::number(sub), [s](xCheckRandom& random) {
                                const qint64 v =
                                    xDeviceStates::drawNumber(random, s.listed, s.low, s.high, s.unsignedField);
                                return xDeviceChange{"parameter " + QByteArray::number(s.sub) + " = "
                                                         + QByteArray::number(v),
                                                     [s, v](xSimDevice& d) {
                                                         d.setParameter(g_Applied.function, s.sub, v,
                                                                        d.parameter(g_Applied.function, s.sub).text);
                                                     }};
                            }};
        out << xDeviceField{"text " + QByteArray::number(sub), [sub](xCheckRandom& random) {
                                const QByteArray text = xDeviceStates::drawText(random, 16);
                                return xDeviceChange{"parameter " + QByteArray::number(sub) + " text = [" + text + "]",
                                                     [sub, text](xSimDevice& d) {
                                                         d.setParameter(g_Applied.function, sub,
                                                                        d.parameter(g_Applied.function, sub).value, text);
                                                     }};
                            }};
        out << xDeviceField{"lost " + QByteArray::number(sub), [sub](xCheckRandom&) {
                                return xDeviceChange{"lost: the reply of parameter " + QByteArray::number(sub),
                                                     [sub](xSimDevice&) { g_Applied.lost.insert(sub); }, true};
                            }};
    }
    out << xDeviceField{"lost all", [](xCheckRandom&) {
                            return xDeviceChange{"lost: every reply", [](xSimDevice&) { g_Applied.allLost = true; },
                                                 true};
                        }};
    return out;
}

QByteArray queryOf(int function)
{
    return "$PZRN,Q,USER," + QByteArray::number(function) + ",,,";
}

// The number a value field shows, read as the row's notation is written: "0x"
// and up to eight digits are 32 signed bits, more digits 64; decimal
// otherwise. False for a text that shows no number.
bool shownNumber(const QString& text, qint64& out)
{
    bool ok = false;
    if (text.startsWith(QLatin1String("0x"))) {
        const QString digits = text.mid(2);
        const quint64 bits = digits.toULongLong(&ok, 16);
        out = digits.size() <= 8 ? qint64(qint32(quint32(bits))) : qint64(bits);
        return ok && !digits.isEmpty();
    }
    out = text.toLongLong(&ok);
    return ok;
}

// A new number for the edited parameter, from its domain, and how it is typed.
QString typedNumber(const tSub& s, qint64 held, quint64 seed, qint64& value)
{
    xCheckRandom random(seed);
    value = xDeviceStates::drawNumber(random, s.listed, s.low, s.high, s.unsignedField);
    if (value == held)
        value = held == s.high ? held - 1 : held + 1;
    // In 32 signed bits the row also takes its own hexadecimal notation.
    if (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max()
        && random.chance(50))
        return QStringLiteral("0x") + QStringLiteral("%1").arg(quint32(qint32(value)), 8, 16, QLatin1Char('0')).toUpper();
    return QString::number(value);
}

} // namespace

class tst_PzrnConsoleStates : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void states();

private:
    QString stateCheck(const xDeviceState& state);

    QTemporaryDir m_Dir;
    xWholeRoad* m_Road = nullptr;
    qwCmd_PZRN* m_Console = nullptr;
    int m_Function = 7000;
};

void tst_PzrnConsoleStates::initTestCase()
{
    QVERIFY(tConsoleStates::start(m_Dir));
}

QString tst_PzrnConsoleStates::stateCheck(const xDeviceState& state)
{
    xSimDevice& device = *m_Road->device();
    const int function = ++m_Function;
    g_Applied = tApplied{function, {}, false};
    for (const tSub& s : table())
        device.setParameter(function, s.sub, s.start, s.text);
    state.applyTo(device);
    QSet<int> kept;
    for (const tSub& s : table())
        if (!g_Applied.allLost && !g_Applied.lost.contains(s.sub))
            kept.insert(s.sub);
    if (kept.size() < table().size()) {
        QByteArrayList replies;
        for (const tSub& s : table())
            if (kept.contains(s.sub)) {
                const xSimDevice::Parameter p = device.parameter(function, s.sub);
                replies << "$PZRN,R,USER," + QByteArray::number(function) + ',' + QByteArray::number(s.sub) + ','
                               + QByteArray::number(p.value) + ',' + p.text;
            }
        device.setReply(queryOf(function), replies);
    }

    // The read: the console's query and the replies that come.
    xDeviceCheck check(*m_Road);
    check.setQuietMs(100);
    xDeviceCheck::type(m_Console->formatterField(), QStringLiteral("USER"));
    xDeviceCheck::type(m_Console->functionIdField(), QString::number(function));
    m_Console->queryButton()->click();
    const auto rows = [&] { return m_Console->groupCount() == 1 ? m_Console->group(0)->rowCount() : 0; };
    if (!QTest::qWaitFor([&] { return rows() == kept.size(); }, 20000) || !check.settle({}, 100))
        return QStringLiteral("the read does not end: %1 rows of %2").arg(rows()).arg(kept.size());
    if (rows() != kept.size())
        return QStringLiteral("%1 rows, %2 replies came").arg(rows()).arg(kept.size());

    // What each row shows is what the device holds.
    QStringList wrong;
    QVector<qwPZRN_Element*> byTable;
    for (const tSub& s : table()) {
        qwPZRN_Element* row = nullptr;
        for (int r = 0; r < rows(); ++r)
            if (m_Console->group(0)->row(r)->getSubIdWidget()->text() == QString::number(s.sub))
                row = m_Console->group(0)->row(r);
        if (!kept.contains(s.sub)) {
            if (row)
                wrong << QStringLiteral("parameter %1 has a row, its reply was lost").arg(s.sub);
            continue;
        }
        if (!row) {
            QStringList subs;
            for (int r = 0; r < rows(); ++r)
                subs << m_Console->group(0)->row(r)->getSubIdWidget()->text();
            wrong << QStringLiteral("parameter %1 has no row (%2 groups, rows %3)")
                         .arg(s.sub)
                         .arg(m_Console->groupCount())
                         .arg(subs.join(QLatin1Char(' ')));
            continue;
        }
        byTable << row;
        const xSimDevice::Parameter held = device.parameter(function, s.sub);
        qint64 shown = 0;
        if (!shownNumber(row->getValueWidget()->text(), shown) || shown != held.value)
            wrong << QStringLiteral("parameter %1 shows [%2], the device holds %3")
                         .arg(s.sub)
                         .arg(row->getValueWidget()->text())
                         .arg(held.value);
        const QString text = QString::fromStdString(xNmea0183_ex::decodeEscapes(held.text.toStdString()));
        if (row->getTextWidget()->text() != text)
            wrong << QStringLiteral("parameter %1 shows the text [%2], the device holds [%3]")
                         .arg(s.sub)
                         .arg(row->getTextWidget()->text(), text);
    }
    if (!wrong.isEmpty())
        return wrong.join(QLatin1Char('\n'));

    // Config of every untouched row: the device keeps what it holds, or the
    // row is refused with its reason.
    check.mark();
    // The commands of this function the device received since `from`: a
    // console's line reaches the road one queued hop later, so the check
    // waits for them, not for a quiet time alone.
    const QByteArray command = "$PZRN,C,USER," + QByteArray::number(function) + ',';
    const auto commands = [&](int from) {
        int n = 0;
        for (const QByteArray& line : device.received().mid(from))
            n += line.startsWith(command) ? 1 : 0;
        return n;
    };
    int from = device.received().size();
    int clicked = 0;
    for (qwPZRN_Element* row : byTable) {
        xqPushButton* config = row->getConfigWidget();
        if (config->isEnabled()) {
            config->click();
            ++clicked;
        } else if (config->toolTip().isEmpty()) {
            return QStringLiteral("parameter %1: Config disabled without a reason").arg(row->getSubIdWidget()->text());
        }
    }
    if (!QTest::qWaitFor([&] { return commands(from) >= clicked; }, 20000) || !check.settle({}, 100))
        return QStringLiteral("the road is not quiet after the untouched Configs");
    QString verdict = check.verdict({}, QString(), QString());
    if (!verdict.isEmpty())
        return QStringLiteral("untouched Config:\n") + verdict;

    // One edit: that parameter alone changes, to the number typed.
    if (byTable.isEmpty())
        return QString();
    const quint64 seed = qHash(state.text()) ^ quint64(xDeviceStates::seed());
    qwPZRN_Element* row = byTable[int(seed % quint64(byTable.size()))];
    const int sub = row->getSubIdWidget()->text().toInt();
    const tSub& s = *std::find_if(table().begin(), table().end(), [sub](const tSub& t) { return t.sub == sub; });
    const xSimDevice::Parameter held = device.parameter(function, sub);
    qint64 value = 0;
    const QString typed = typedNumber(s, held.value, seed, value);
    check.mark();
    xDeviceCheck::type(row->getValueWidget(), typed);
    // A number past what 32 bits carry is no value of the device's field:
    // Config is refused, with the reason, and nothing goes.
    const bool carried =
        value >= std::numeric_limits<qint32>::min() && value <= qint64(std::numeric_limits<quint32>::max());
    if (!carried && !row->getConfigWidget()->isEnabled() && !row->getConfigWidget()->toolTip().isEmpty())
        return QString();
    if (!carried)
        return QStringLiteral("parameter %1: Config offered for [%2], past 32 bits").arg(sub).arg(typed);
    if (!row->getConfigWidget()->isEnabled())
        return QStringLiteral("parameter %1: Config refused for [%2]: %3")
            .arg(sub)
            .arg(typed, row->getConfigWidget()->toolTip());
    from = device.received().size();
    row->getConfigWidget()->click();
    if (!QTest::qWaitFor([&] { return commands(from) >= 1; }, 20000) || !check.settle({}, 100))
        return QStringLiteral("the road is not quiet after the edited Config");
    const QByteArray key = "USER " + QByteArray::number(function) + ',' + QByteArray::number(sub);
    verdict = check.verdict({{key, QByteArray::number(value) + ',' + held.text}}, QString(), QString());
    if (!verdict.isEmpty())
        return QStringLiteral("parameter %1 typed [%2]:\n").arg(sub).arg(typed) + verdict;
    return QString();
}

void tst_PzrnConsoleStates::states()
{
    m_Console = new qwCmd_PZRN;
    const QString wrong = tConsoleStates::run(m_Console, xSimDevice::K765, m_Road, fields(), xCheckBudgets::PzrnConsoleStates,
                                              [this](const xDeviceState& state) { return stateCheck(state); });
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QTEST_MAIN(tst_PzrnConsoleStates)
#include "tst_PzrnConsoleStates.moc"
