// Generated input for the editors of the engineering composers that reach the
// device: what a user types either goes exactly as the editor shows it, or
// Send is held with the reason and nothing goes.

#include "aisReadBack.h"
#include "support/xEditorCheck.h"
#include "tools/engineering/qwAisMsg_test.h"
#include "tools/engineering/qwAtoNVDL_test.h"
#include "tools/engineering/qwGnssSentence.h"
#include "tools/engineering/qwGnssSimulator.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/views/qwGnssPosition.h"

#include <QtTest>

namespace {

template <class Page>
Page* as(xqWidget* p)
{
    return static_cast<Page*>(p);
}

// An MMSI as typed: nine digits or fewer or more, now and then any text.
QString typedMmsi(xCheckRandom& r)
{
    return r.chance(25) ? xInputDraws::text(r, 10) : xInputDraws::digits(r, 9);
}

// The message the sentences carry, read back as a receiver reads it, names
// the shown MMSI as its source: nine digits, exactly.
QString sourceIsShown(const QString& shown, const QStringList& sent)
{
    QString payload;
    int fill = 0;
    for (const QString& line : sent) {
        const QStringList f = xEditorCheck::fields(line);
        if (f.size() != 7)
            return QStringLiteral("not a VDM/VDO sentence: %1").arg(line.trimmed());
        payload += f.at(5);
        fill = f.at(6).toInt();
    }
    const quint32 mmsi = aisReadBack(payload, fill).m_MMSI;
    const QString nine = QStringLiteral("%1").arg(mmsi, 9, 10, QLatin1Char('0'));
    if (nine != shown)
        return QStringLiteral("shows [%1], the message's source is %2").arg(shown, nine);
    return QString();
}

// --- the GNSS simulator -----------------------------------------------------

using Gnss = qwGnssSimulator;
using F = xGnssSimValues;

// A number at or past its bounds, now and then any text.
std::function<QString(xCheckRandom&)> typedNumber(QVector<qint64> bounds, int longest)
{
    return [bounds, longest](xCheckRandom& r) {
        return r.chance(20) ? xInputDraws::text(r, longest) : QString::number(xInputDraws::number(r, bounds));
    };
}

// A simulator on a clock standing at a message 4 second, `row` ticked: the
// tick after "GNSS On" sends the row's sentence.
std::function<xqWidget*()> simulator(Gnss::Row row)
{
    return [row] {
        auto* page = new Gnss(nullptr, [] { return QDateTime(QDate(2026, 3, 1), QTime(12, 34, 50), Qt::UTC); });
        page->row(row)->setChecked(true);
        return page;
    };
}

// Text typed into a field the sentences carry: numbers in the field's form
// (a sign, a decimal mark of either kind) and, now and then, any text.
QString typedValue(xCheckRandom& r)
{
    if (r.chance(30))
        return xInputDraws::text(r, 12);
    QString out = r.chance(15) ? QStringLiteral("-") : QString();
    out += QString::number(r.below(1000));
    if (r.chance(60))
        out += (r.chance(80) ? QStringLiteral(".") : QStringLiteral(",")) + QString::number(r.below(10000));
    return out;
}

void addSimulator(const std::function<void(const QString&, const xEditorCase&)>& add)
{
    const auto gnssOn = [](xqWidget* p) -> QAbstractButton* { return static_cast<Gnss*>(p)->gnssOnButton(); };
    const auto tick = [](xqWidget* p) { static_cast<Gnss*>(p)->handle_Timeout(); };
    const auto note = [](xqWidget* p) { return static_cast<Gnss*>(p)->paceNote()->text(); };
    const auto field = [](F::Field f) { return [f](xqWidget* p) -> QWidget* { return static_cast<Gnss*>(p)->field(f); }; };
    struct Carried
    {
        const char* name;
        F::Field f;
        Gnss::Row row;
        int index; // of the field in the row's sentence
        int count; // fields of the sentence
        double top; // the most the field's validator takes (0: any text)
    };
    const Carried rows[] = {
        {"gnss-cog", F::Cog, Gnss::VTG, 1, 10, 360.0},   {"gnss-sog", F::Sog, Gnss::VTG, 5, 10, 102.4},
        {"gnss-heading", F::Heading, Gnss::HDT, 1, 3, 0}, {"gnss-altitude", F::Altitude, Gnss::GGA, 9, 15, 0},
        {"gnss-pdop", F::Pdop, Gnss::GSA, 15, 19, 0},    {"gnss-hdop", F::Hdop, Gnss::GSA, 16, 19, 0},
        {"gnss-vdop", F::Vdop, Gnss::GSA, 17, 19, 0},    {"gnss-error-latitude", F::ExpErrorLatitude, Gnss::GBS, 2, 11, 0},
        {"gnss-error-longitude", F::ExpErrorLongitude, Gnss::GBS, 3, 11, 0},
    };
    for (const Carried& r : rows)
        add(QLatin1String(r.name), xEditorCase{simulator(r.row), field(r.f), gnssOn, typedValue,
                                               [r](const QString& shown, const QStringList& sent) {
                                                   const QString wrong = xEditorCheck::field(r.index, r.count)(shown, sent);
                                                   if (!wrong.isEmpty() || r.top == 0.0 || shown.isEmpty())
                                                       return wrong;
                                                   // A number of the field's range, in the sentence's form.
                                                   bool ok = false;
                                                   const double v = QLocale::c().toDouble(shown, &ok);
                                                   if (!ok || v < 0 || v > r.top)
                                                       return QStringLiteral("shows [%1], beyond 0 to %2, and it went").arg(shown).arg(r.top);
                                                   return QString();
                                               },
                                               tick, note});
    add(QStringLiteral("gnss-talker"), xEditorCase{
        simulator(Gnss::RMC), field(F::Talker), gnssOn, [](xCheckRandom& r) { return xInputDraws::text(r, 3); },
        [](const QString& shown, const QStringList& sent) -> QString {
            if (sent.size() != 1 || !sent.first().startsWith(QLatin1Char('$') + shown + QLatin1String("RMC,")))
                return QStringLiteral("shows [%1], sent %2").arg(shown, sent.join(QLatin1Char('|')));
            return QString();
        },
        tick, note});
    // The position's degrees and minutes, as RMC carries them (ddmm.mmmm, dddmm.mmmm).
    const auto positionBox = [](int k) {
        return [k](xqWidget* p) -> QWidget* {
            return static_cast<Gnss*>(p)->positionEditor()->findChildren<xqSpinBox*>(QString(), Qt::FindDirectChildrenOnly).at(k);
        };
    };
    const auto part = [](int index, int from, int width) {
        return [index, from, width](const QString& shown, const QStringList& sent) -> QString {
            if (sent.size() != 1)
                return QStringLiteral("%1 lines sent: %2").arg(sent.size()).arg(sent.join(QLatin1Char('|')));
            const QStringList f = xEditorCheck::fields(sent.first());
            bool ok = false;
            if (f.size() != 14 || f.at(index).mid(from, width).toInt(&ok) != shown.toInt() || !ok)
                return QStringLiteral("shows [%1], sent %2").arg(shown, sent.first().trimmed());
            return QString();
        };
    };
    add(QStringLiteral("gnss-latitude-degrees"), xEditorCase{simulator(Gnss::RMC), positionBox(0), gnssOn,
                                                             typedNumber({0, 89, 90, 91}, 3), part(3, 0, 2), tick, note});
    add(QStringLiteral("gnss-latitude-minutes"), xEditorCase{simulator(Gnss::RMC), positionBox(1), gnssOn,
                                                             typedNumber({0, 59}, 3), part(3, 2, 2), tick, note});
    add(QStringLiteral("gnss-longitude-degrees"), xEditorCase{simulator(Gnss::RMC), positionBox(3), gnssOn,
                                                              typedNumber({0, 179, 180, 181}, 4), part(5, 0, 3), tick, note});
    // Message 4 of the simulated base station names the shown MMSI as its source.
    add(QStringLiteral("gnss-msg04-mmsi"), xEditorCase{
        simulator(Gnss::RMC), [](xqWidget* p) -> QWidget* { return static_cast<Gnss*>(p)->mmsiField(); },
        [](xqWidget* p) -> QAbstractButton* { return static_cast<Gnss*>(p)->txMsg04Button(); }, typedMmsi,
        [](const QString& shown, const QStringList& sent) {
            return sourceIsShown(QStringLiteral("%1").arg(shown.toUInt(), 9, 10, QLatin1Char('0')), sent);
        },
        tick, note});
}

// Every editor of these pages that reaches the device, by name.
QMap<QString, xEditorCase> editors()
{
    QMap<QString, xEditorCase> out;
    const auto add = [&out](const QString& name, const xEditorCase& c) { out.insert(name, c); };
    addSimulator(add);

    add(QStringLiteral("ais-test-source-mmsi"), xEditorCase{
        [] { return new qwAisMsg_test; }, [](xqWidget* p) { return as<qwAisMsg_test>(p)->sourceMmsiField(); },
        [](xqWidget* p) { return as<qwAisMsg_test>(p)->sendButton(); }, typedMmsi, sourceIsShown});
    add(QStringLiteral("aton-vdl-source-mmsi"), xEditorCase{
        [] { return new qwAtoNVDL_test; }, [](xqWidget* p) { return as<qwAtoNVDL_test>(p)->sourceMmsiField(); },
        [](xqWidget* p) { return as<qwAtoNVDL_test>(p)->sendButton(); }, typedMmsi, sourceIsShown});
    return out;
}

} // namespace


class tst_EngineeringEditorInputs : public QObject
{
    Q_OBJECT
private slots:
    void generatedInput_data();
    void generatedInput();
    // Draws that found a fault, kept.
    void keptDraws_data();
    void keptDraws();
};

void tst_EngineeringEditorInputs::generatedInput_data()
{
    QTest::addColumn<xEditorCase>("editor");
    QTest::addColumn<int>("draws");
    const QMap<QString, xEditorCase> all = editors();
    for (auto it = all.begin(); it != all.end(); ++it) // the simulator sends a paced batch
        QTest::newRow(qPrintable(it.key())) << it.value()
                                            << (it.key().startsWith(QLatin1String("gnss-")) ? xInputDraws::BatchPageInput
                                                                                           : xInputDraws::PageInput);
}

void tst_EngineeringEditorInputs::keptDraws_data()
{
    QTest::addColumn<xEditorCase>("editor");
    QTest::addColumn<QString>("typed");
    const QMap<QString, xEditorCase> all = editors();
    QTest::newRow("ais-source-mmsi-short") << all.value(QStringLiteral("ais-test-source-mmsi")) << QStringLiteral("1234");
    QTest::newRow("ais-source-mmsi-zero-typed-short") << all.value(QStringLiteral("ais-test-source-mmsi")) << QStringLiteral("0");
    QTest::newRow("aton-vdl-source-mmsi-short") << all.value(QStringLiteral("aton-vdl-source-mmsi")) << QStringLiteral("1234");
    // A field in its error state held the simulator's batch, and nothing said why.
    QTest::newRow("gnss-altitude-comma") << all.value(QStringLiteral("gnss-altitude")) << QStringLiteral("52,7");
    QTest::newRow("gnss-talker-star") << all.value(QStringLiteral("gnss-talker")) << QStringLiteral("G*");
    // A number beyond the validator's range stood in the field, and went.
    QTest::newRow("gnss-sog-beyond-range") << all.value(QStringLiteral("gnss-sog")) << QStringLiteral("500");
    QTest::newRow("gnss-cog-beyond-range") << all.value(QStringLiteral("gnss-cog")) << QStringLiteral("361");
}

void tst_EngineeringEditorInputs::keptDraws()
{
    QFETCH(xEditorCase, editor);
    QFETCH(QString, typed);
    const QString wrong = xEditorCheck::typing(editor, typed);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void tst_EngineeringEditorInputs::generatedInput()
{
    QFETCH(xEditorCase, editor);
    QFETCH(int, draws);
    const QString wrong = xEditorCheck::run(editor, xInputDraws(draws));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QTEST_MAIN(tst_EngineeringEditorInputs)
#include "tst_EngineeringEditorInputs.moc"
