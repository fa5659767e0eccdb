// Generated input for the editors of the log tools that reach the device:
// what a user types either goes exactly as the editor shows it, in a form the
// device takes, or Send is held with the reason and nothing goes.

#include "../engineering/aisReadBack.h"
#include "support/xEditorCheck.h"
#include "tools/logs/qwKVQ108.h"
#include "tools/logs/qwPlayLog.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/views/qwGnssPosition.h"

#include <QtTest>

#include <cmath>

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

// --- the Class B message composer -------------------------------------------

// A composer with an MMSI and only `row` ticked.
std::function<xqWidget*()> classB(qwKVQ108::Row row)
{
    return [row] {
        auto* page = new qwKVQ108;
        page->mmsiField()->setText(QStringLiteral("123456789"));
        page->rowBox(row)->setChecked(true);
        return page;
    };
}

// The one message sent, read back as a receiver reads it.
std::optional<xData_AisObject> message(const QStringList& sent, QString* wrong)
{
    if (sent.size() != 1) {
        *wrong = QStringLiteral("%1 lines sent: %2").arg(sent.size()).arg(sent.join(QLatin1Char('|')));
        return std::nullopt;
    }
    const QStringList f = xEditorCheck::fields(sent.first());
    if (f.size() != 7 || f.at(0) != QLatin1String("!AIVDM") || f.at(1) != QLatin1String("1")) {
        *wrong = QStringLiteral("not a single VDM sentence: %1").arg(sent.first().trimmed());
        return std::nullopt;
    }
    return aisReadBack(f.at(5), f.at(6).toInt());
}

using Judge = std::function<QString(const QString&, const QStringList&)>;

// What the message carries, as text, against what the editor shows.
Judge carries(std::function<QString(const xData_AisObject&)> read)
{
    return [read](const QString& shown, const QStringList& sent) -> QString {
        QString wrong;
        const std::optional<xData_AisObject> o = message(sent, &wrong);
        if (!o)
            return wrong;
        const QString got = read(*o);
        if (got != shown)
            return QStringLiteral("shows [%1], the message carries [%2]").arg(shown, got);
        return QString();
    };
}

QString nameOf(const xData_AisObject& o)
{
    QString name = QString::fromStdString(o.m_ShipName);
    while (name.endsWith(QLatin1Char('@')))
        name.chop(1);
    return name;
}

// A part of the message's position: whole degrees, or minutes (of 1/10000 minute).
QString degreesOf(int32_t position)
{
    return QString::number(std::abs(position) / 600000);
}
QString minutesOf(int32_t position)
{
    return QString::number(std::abs(position) / 10000 % 60);
}

// One box of the position editor: 0 to 2 latitude degrees, minutes and
// fraction, 3 to 5 the same of longitude.
std::function<QWidget*(xqWidget*)> positionBox(int k)
{
    return [k](xqWidget* p) -> QWidget* {
        return as<qwKVQ108>(p)->positionEditor()->findChildren<xqSpinBox*>(QString(), Qt::FindDirectChildrenOnly).at(k);
    };
}


// Every editor of these tools that reaches the device, by name.
QMap<QString, xEditorCase> editors()
{
    QMap<QString, xEditorCase> out;
    const auto add = [&out](const QString& name, const xEditorCase& c) { out.insert(name, c); };
    const auto send = [](xqWidget* p) { return static_cast<QAbstractButton*>(as<qwKVQ108>(p)->sendButton()); };
    using K = qwKVQ108;

    const auto mmsi = [](xCheckRandom& r) { return r.chance(25) ? xInputDraws::text(r, 10) : xInputDraws::digits(r, 9); };
    const auto mmsiNumber = [](const xData_AisObject& o) { return QString::number(o.m_MMSI); };
    // The message names the station the field shows whole: nine digits (the
    // mask shows "1234" as "1234_____"), not all zeros, which name none.
    const auto mmsiJudge = [mmsiNumber](const QString& shown, const QStringList& sent) -> QString {
        bool digits = shown.size() == 9;
        for (const QChar c : shown)
            digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const uint number = digits ? shown.toUInt() : 0;
        if (number == 0)
            return QStringLiteral("shows [%1], no station's whole MMSI, and went: %2")
                .arg(shown, sent.join(QLatin1Char('|')).trimmed());
        return carries(mmsiNumber)(QString::number(number), sent);
    };
    add(QStringLiteral("class-b-mmsi-18"), xEditorCase{
        classB(K::Row18), [](xqWidget* p) -> QWidget* { return as<K>(p)->mmsiField(); }, send, mmsi, mmsiJudge});
    add(QStringLiteral("class-b-mmsi-24b"), xEditorCase{
        classB(K::Row24B), [](xqWidget* p) -> QWidget* { return as<K>(p)->mmsiField(); }, send, mmsi, mmsiJudge});
    add(QStringLiteral("class-b-ship-name"), xEditorCase{
        classB(K::Row24A), [](xqWidget* p) -> QWidget* { return as<K>(p)->nameField(); }, send,
        [](xCheckRandom& r) {
            if (r.chance(50))
                return xInputDraws::text(r, 22);
            QString name; // upper-case six-bit text, at the field's bound now and then
            const int n = r.chance(20) ? 20 + r.below(2) : r.below(21);
            for (int i = 0; i < n; ++i)
                name += QChar(QLatin1Char(char(r.chance(15) ? ' ' : 'A' + r.below(26))));
            return name;
        },
        carries(nameOf)});
    add(QStringLiteral("class-b-ship-type"), xEditorCase{
        classB(K::Row24B), [](xqWidget* p) -> QWidget* { return as<K>(p)->typeField(); }, send,
        typedNumber({0, 255}, 4), carries([](const xData_AisObject& o) { return QString::number(o.m_ShipType); })});
    // A box shows its number with leading zeros.
    const auto latitude = [](std::function<QString(int32_t)> part) -> Judge {
        return [part](const QString& shown, const QStringList& sent) {
            return carries([part](const xData_AisObject& o) { return part(o.m_Latitude); })(
                QString::number(shown.toInt()), sent);
        };
    };
    const auto longitude = [](std::function<QString(int32_t)> part) -> Judge {
        return [part](const QString& shown, const QStringList& sent) {
            return carries([part](const xData_AisObject& o) { return part(o.m_Longitude); })(
                QString::number(shown.toInt()), sent);
        };
    };
    add(QStringLiteral("class-b-latitude-degrees"), xEditorCase{
        classB(K::Row18), positionBox(0), send, typedNumber({0, 89, 90, 91}, 3), latitude(degreesOf)});
    add(QStringLiteral("class-b-latitude-minutes"), xEditorCase{
        classB(K::Row18), positionBox(1), send, typedNumber({0, 59}, 3), latitude(minutesOf)});
    add(QStringLiteral("class-b-longitude-degrees"), xEditorCase{
        classB(K::Row18), positionBox(3), send, typedNumber({0, 179, 180, 181}, 4), longitude(degreesOf)});
    add(QStringLiteral("class-b-longitude-minutes"), xEditorCase{
        classB(K::Row18), positionBox(4), send, typedNumber({0, 59}, 3), longitude(minutesOf)});
    // The position converter's decimal degrees: a number within the axis's
    // ends (the locale's decimal mark or '.') goes as that position (to
    // 1/10000 minute, cut); any other text sets no position, and Send is held
    // rather than send the position editor's own.
    const auto converted = [](bool latitude) -> Judge {
        return [latitude](const QString& shown, const QStringList& sent) -> QString {
            QString wrong;
            const std::optional<xData_AisObject> o = message(sent, &wrong);
            if (!o)
                return wrong;
            QLocale c = QLocale::c();
            c.setNumberOptions(QLocale::RejectGroupSeparator);
            QString text = shown;
            text.replace(QLocale().decimalPoint(), QLatin1Char('.'));
            bool ok = shown.trimmed() == shown && !shown.isEmpty();
            const double v = ok ? c.toDouble(text, &ok) : 0.0;
            if (shown.isEmpty())
                return QString(); // an empty converter sets nothing and holds nothing
            if (!ok || !std::isfinite(v) || std::fabs(v) > (latitude ? 90.0 : 180.0))
                return QStringLiteral("shows [%1], no position, and the message went").arg(shown);
            const qint64 want = qint64(std::trunc(v * 600000.0));
            const qint64 got = latitude ? o->m_Latitude : o->m_Longitude;
            if (got != want)
                return QStringLiteral("shows [%1], the message's position is %2 (1/10000 minute)").arg(shown).arg(got);
            return QString();
        };
    };
    // Numbers with either decimal mark, now and then a sentence's separator
    // inside, or any text.
    const auto decimalDegrees = [](xCheckRandom& r) {
        if (r.chance(25))
            return xInputDraws::text(r, 12);
        static const QString separators = QStringLiteral(",*$!\\^~");
        QString out = r.chance(30) ? QStringLiteral("-") : QString();
        out += QString::number(r.below(200));
        if (r.chance(70))
            out += (r.chance(85) ? QStringLiteral(".") : QStringLiteral(",")) + QString::number(r.below(100000));
        if (r.chance(25))
            out.insert(r.below(out.size() + 1), separators.at(r.below(separators.size())));
        return out;
    };
    add(QStringLiteral("class-b-converter-latitude"), xEditorCase{
        classB(K::Row18), [](xqWidget* p) -> QWidget* { return as<K>(p)->latitudeDegrees(); }, send, decimalDegrees,
        converted(true)});
    add(QStringLiteral("class-b-converter-longitude"), xEditorCase{
        classB(K::Row18), [](xqWidget* p) -> QWidget* { return as<K>(p)->longitudeDegrees(); }, send, decimalDegrees,
        converted(false)});
    // The degrees, minutes and seconds fields: whole numbers (seconds a
    // decimal one), an empty part 0; text that is no number sets no position
    // and holds Send, never a silent 0.
    const auto dmsPart = [](bool latitude, int part) {
        return [latitude, part](xqWidget* p) -> QWidget* {
            return latitude ? as<K>(p)->latitudeDms(part) : as<K>(p)->longitudeDms(part);
        };
    };
    const auto dmsDraw = [](xCheckRandom& r) {
        if (r.chance(35))
            return xInputDraws::text(r, 6);
        static const QString separators = QStringLiteral(",*$!\\^~");
        QString out = QString::number(r.below(200));
        if (r.chance(25))
            out.insert(r.below(out.size() + 1), separators.at(r.below(separators.size())));
        return out;
    };
    const auto dmsJudge = [](bool latitude, int part) -> Judge {
        return [latitude, part](const QString& shown, const QStringList& sent) -> QString {
            QString wrong;
            const std::optional<xData_AisObject> o = message(sent, &wrong);
            if (!o)
                return wrong;
            // Left empty beside empty parts: nothing typed, nothing converted.
            if (shown.isEmpty())
                return QString();
            bool ok = false;
            QString text = shown;
            if (part == 2)
                text.replace(QLocale().decimalPoint(), QLatin1Char('.'));
            QLocale c = QLocale::c();
            c.setNumberOptions(QLocale::RejectGroupSeparator);
            const double v = part == 2 ? c.toDouble(text.trimmed(), &ok) : double(c.toLongLong(text.trimmed(), &ok));
            if (!ok)
                return QStringLiteral("shows [%1], no number, and the message went").arg(shown);
            const qint64 got = std::abs(latitude ? o->m_Latitude : o->m_Longitude);
            const qint64 want = part == 0 ? qint64(std::fabs(v)) * 600000
                                : part == 1 ? qint64(std::fabs(v)) % 60 * 10000
                                            : qint64(std::trunc(std::fabs(v) * 10000.0)) / 60;
            // Beyond the editor's ends the position editor's own check decides.
            if (part == 0 && std::fabs(v) > (latitude ? 90 : 180))
                return QString();
            if (part == 2 && std::fabs(v) >= 3600.0 * (latitude ? 90 : 180))
                return QString();
            if (got != want)
                return QStringLiteral("shows [%1], the message's position is %2 (1/10000 minute)").arg(shown).arg(got);
            return QString();
        };
    };
    const char* const dmsNames[3] = {"degrees", "minutes", "seconds"};
    for (int part = 0; part < 3; ++part)
        for (bool latitude : {true, false})
            add(QStringLiteral("class-b-converter-%1-%2")
                    .arg(latitude ? QLatin1String("latitude") : QLatin1String("longitude"), QLatin1String(dmsNames[part])),
                xEditorCase{classB(K::Row18), dmsPart(latitude, part), send, dmsDraw, dmsJudge(latitude, part)});
    // The replay page's line and hex fields (built, never shown).
    add(QStringLiteral("play-log-line"), xEditorCase{
        [] { return new qwPlayLog; }, [](xqWidget* p) -> QWidget* { return as<qwPlayLog>(p)->lineField(); },
        [](xqWidget* p) -> QAbstractButton* { return as<qwPlayLog>(p)->playLineButton(); },
        [](xCheckRandom& r) {
            return (r.chance(50) ? QStringLiteral("!AIVDM,1,1,0,A,") : QString()) + xInputDraws::text(r, 90);
        },
        xEditorCheck::line()});
    add(QStringLiteral("play-log-hex"), xEditorCase{
        [] { return new qwPlayLog; }, [](xqWidget* p) -> QWidget* { return as<qwPlayLog>(p)->hexField(); },
        [](xqWidget* p) -> QAbstractButton* { return as<qwPlayLog>(p)->hexSendButton(); },
        [](xCheckRandom& r) { return xInputDraws::text(r, 90); }, xEditorCheck::line()});
    // The row's sentence as the user edits it before Send.
    add(QStringLiteral("class-b-sentence-24a"), xEditorCase{
        classB(K::Row24A), [](xqWidget* p) -> QWidget* { return as<K>(p)->sentenceField(K::Row24A); }, send,
        [](xCheckRandom& r) {
            return (r.chance(50) ? QStringLiteral("!AIVDM,1,1,0,A,") : QString()) + xInputDraws::text(r, 70);
        },
        xEditorCheck::asTyped()});
    // The same beside a ticked message 18: both go, or neither.
    add(QStringLiteral("class-b-sentence-24a-beside-18"), xEditorCase{
        [] {
            xqWidget* page = classB(K::Row24A)();
            as<K>(page)->rowBox(K::Row18)->setChecked(true);
            return page;
        },
        [](xqWidget* p) -> QWidget* { return as<K>(p)->sentenceField(K::Row24A); }, send,
        [](xCheckRandom& r) {
            return (r.chance(50) ? QStringLiteral("!AIVDM,1,1,0,A,") : QString()) + xInputDraws::text(r, 70);
        },
        [](const QString& shown, const QStringList& sent) -> QString {
            if (sent.size() != 2 || !sent.first().startsWith(QLatin1String("!AIVDM,1,1,")))
                return QStringLiteral("sent %1").arg(sent.join(QLatin1Char('|')));
            return xEditorCheck::asTyped()(shown, sent.mid(1));
        }});
    return out;
}

} // namespace


class tst_LogToolEditorInputs : public QObject
{
    Q_OBJECT
private slots:
    void generatedInput_data();
    void generatedInput();
    // Draws that found a fault, kept.
    void keptDraws_data();
    void keptDraws();
    // The converter's degrees, minutes and seconds: a sign typed on the
    // degrees belongs to the whole position.
    void signedDegrees_data();
    void signedDegrees();
};

void tst_LogToolEditorInputs::generatedInput_data()
{
    QTest::addColumn<xEditorCase>("editor");
    const QMap<QString, xEditorCase> all = editors();
    for (auto it = all.begin(); it != all.end(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.value();
}

void tst_LogToolEditorInputs::generatedInput()
{
    QFETCH(xEditorCase, editor);
    const QString wrong = xEditorCheck::run(editor, xInputDraws(xInputDraws::PageInput));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void tst_LogToolEditorInputs::keptDraws_data()
{
    QTest::addColumn<xEditorCase>("editor");
    QTest::addColumn<QString>("typed");
    const QMap<QString, xEditorCase> all = editors();
    // Send with no row ticked, or a ticked row's sentence emptied, sent
    // nothing and said nothing.
    xEditorCase none = all.value(QStringLiteral("class-b-mmsi-18"));
    none.page = [] { return new qwKVQ108; };
    QTest::newRow("class-b-no-row-ticked") << none << QStringLiteral("123456789");
    QTest::newRow("class-b-sentence-emptied") << all.value(QStringLiteral("class-b-sentence-24a")) << QString();
    // Send was offered for a 24A sentence the link refuses: message 18 went
    // alone, and the user was told the 24A was not sent.
    QTest::newRow("class-b-sentence-too-long-beside-18")
        << all.value(QStringLiteral("class-b-sentence-24a-beside-18"))
        << QStringLiteral("!AIVDM,1,1,0,A,") + QString(70, QLatin1Char('A')) + QStringLiteral(",0");
    // The replay page's buttons were offered and sent nothing.
    QTest::newRow("play-line-offered") << all.value(QStringLiteral("play-log-line")) << QStringLiteral("$AITXT,01,01,01,A");
    // A converter field on text it does not take left the position as it
    // was, and Send sent that position.
    QTest::newRow("class-b-degrees-separator") << all.value(QStringLiteral("class-b-converter-latitude")) << QStringLiteral("12*5");
    QTest::newRow("class-b-degrees-comma") << all.value(QStringLiteral("class-b-converter-longitude")) << QStringLiteral("1,234");
    // A part that is no number counted as 0.
    QTest::newRow("class-b-dms-minutes-letters") << all.value(QStringLiteral("class-b-converter-latitude-minutes")) << QStringLiteral("3O");
    QTest::newRow("class-b-dms-degrees-decimal") << all.value(QStringLiteral("class-b-converter-longitude-degrees")) << QStringLiteral("26.5");
    QTest::newRow("hex-send-offered") << all.value(QStringLiteral("play-log-hex")) << QStringLiteral("7E");
    // Shown "1234_____", the messages named station 000001234; nine zeros
    // named no station, and went.
    for (const char* editor : {"class-b-mmsi-18", "class-b-mmsi-24b"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1-short").arg(QLatin1String(editor))))
            << all.value(QLatin1String(editor)) << QStringLiteral("1234");
        QTest::newRow(qPrintable(QStringLiteral("%1-zeros").arg(QLatin1String(editor))))
            << all.value(QLatin1String(editor)) << QStringLiteral("000000000");
    }
}

void tst_LogToolEditorInputs::keptDraws()
{
    QFETCH(xEditorCase, editor);
    QFETCH(QString, typed);
    const QString wrong = xEditorCheck::typing(editor, typed);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void tst_LogToolEditorInputs::signedDegrees_data()
{
    QTest::addColumn<bool>("latitude");
    QTest::addColumn<QString>("degrees");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<int>("position"); // 1/10000 minute, south and west below 0
    // -26 and 30 minutes went as 25 30' S, -5 and 30 as 4 30' S.
    QTest::newRow("south-26-30") << true << QStringLiteral("-26") << QStringLiteral("30") << -(26 * 600000 + 300000);
    QTest::newRow("south-5-30") << true << QStringLiteral("-5") << QStringLiteral("30") << -(5 * 600000 + 300000);
    QTest::newRow("west-122-30") << false << QStringLiteral("-122") << QStringLiteral("30") << -(122 * 600000 + 300000);
    QTest::newRow("north-26-30") << true << QStringLiteral("26") << QStringLiteral("30") << 26 * 600000 + 300000;
}

void tst_LogToolEditorInputs::signedDegrees()
{
    QFETCH(bool, latitude);
    QFETCH(QString, degrees);
    QFETCH(QString, minutes);
    QFETCH(int, position);
    xEditorCase c = editors().value(latitude ? QStringLiteral("class-b-converter-latitude-degrees")
                                             : QStringLiteral("class-b-converter-longitude-degrees"));
    const auto page = c.page;
    c.page = [page, latitude, minutes] {
        xqWidget* p = page();
        auto* k = static_cast<qwKVQ108*>(p);
        xEditorCheck::enter(latitude ? k->latitudeDms(1) : k->longitudeDms(1), minutes, xEditorCheck::Keys);
        return p;
    };
    c.judge = [latitude, position](const QString& shown, const QStringList& sent) -> QString {
        QString wrong;
        const std::optional<xData_AisObject> o = message(sent, &wrong);
        if (!o)
            return wrong;
        const int got = latitude ? o->m_Latitude : o->m_Longitude;
        return got == position ? QString()
                               : QStringLiteral("degrees [%1]: the message's position is %2, not %3").arg(shown).arg(got).arg(position);
    };
    const QString wrong = xEditorCheck::typing(c, degrees);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QTEST_MAIN(tst_LogToolEditorInputs)
#include "tst_LogToolEditorInputs.moc"
