// Generated input for the settings pages' text and number fields that reach
// the device: a page fresh from what the simulated device reported, one field
// typed into key by key, Program clicked when it is offered. Either the batch
// carries exactly what the field shows, in a form the device takes, or
// Program is held with the reason and nothing goes.
//
// The device is read over the whole road (the pages program only what was
// read); the page under check stands beside it, its batch caught as it
// leaves the page. Every draw is a new link session with the unit: the pages
// write the stores as the user types.

#include "tSettingsStates.h"

#include "nmea/xNmea0183_ex.h"
#include "pages/settings/qwShipDimension.h"
#include "support/xEditorCheck.h"

#include <memory>
#include <utility>

namespace {

using Product = xSimDevice::Product;

// Draws per field in CI: each reads the unit again (about a second under
// ASan), and a plain value goes for every field besides. Ten a field found
// nothing more than two; ZARN_CHECK_STATES draws more by hand.
constexpr int SettingsDraws = 2;

// One road with one simulated unit at a time: a row of another product
// connects its own.
class Rigs
{
public:
    static Rigs& instance()
    {
        static Rigs rigs;
        return rigs;
    }

    // The product's unit connected afresh and read; empty, or why not. The
    // last draw's typing is in the stores: a new link session starts them
    // from the device alone, as the program does.
    QString readFor(Product product)
    {
        if (!m_Rig || m_Product != product) {
            m_Rig.reset();
            m_Rig = std::make_unique<tSettingsStates::Rig>(product);
            m_Product = product;
        } else if (!m_Rig->road().reconnectDevice(product, xSimDevice::LinkPty)) {
            return failed(QStringLiteral("the device does not connect"));
        }
        m_Rig->page()->setCurrentWidget(false);
        m_Rig->page()->setCurrentWidget(true);
        xDeviceCheck check(m_Rig->road());
        check.setQuietMs(0);
        const auto reading = [this] {
            return !m_Rig->detected()
                   || m_Rig->page()->programRefusal().contains(QLatin1String("Not read from the device"));
        };
        if (!check.settle(reading))
            return failed(QStringLiteral("the read does not end: %1").arg(m_Rig->page()->programRefusal()));
        return QString();
    }

    // The first read that did not end since the last call, for the test to
    // fail on (a page on an unread unit holds Program, which would pass).
    QString takeFailure() { return std::exchange(m_Failure, QString()); }

    // The road ends while the application still runs.
    void release() { m_Rig.reset(); }

private:
    QString failed(const QString& why)
    {
        if (m_Failure.isEmpty())
            m_Failure = why;
        return why;
    }
    std::unique_ptr<tSettingsStates::Rig> m_Rig;
    Product m_Product = Product::VELKO;
    QString m_Failure;
};

// A page of the product as a user opens it on the read unit: the device's
// values shown, its tab selected, no poll of its own, no pace to wait out.
template <class Page>
std::function<xqWidget*()> freshPage(Product product)
{
    return [product]() -> xqWidget* {
        // A page starts its stores afresh: it comes before the read.
        auto* page = new Page;
        Rigs::instance().readFor(product);
        page->setProgramPaceMs(0);
        page->pollTimer().stop();
        // What the read told the pages on the road: the own ship's and the
        // key's sentences in, then the page's refresh.
        for (const char* formatter : {"SSD", "VSD", "CEK"})
            page->slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QString::fromLatin1(formatter));
        if constexpr (!std::is_same_v<Page, qwDeviceSetting_T57X>) {
            page->staticData()->updateDispData();
            page->dimension()->updateDispData();
        }
        page->refreshFromModel();
        page->setCurrentWidget(true);
        return page;
    };
}

template <class Page>
Page* as(xqWidget* p)
{
    return static_cast<Page*>(p);
}

std::function<QString(xCheckRandom&)> typedText(int longest)
{
    return [longest](xCheckRandom& r) { return xInputDraws::text(r, longest); };
}

// A number at or past its bounds, now and then any text.
std::function<QString(xCheckRandom&)> typedNumber(QVector<qint64> bounds, int longest)
{
    return [bounds, longest](xCheckRandom& r) {
        return r.chance(20) ? xInputDraws::text(r, longest) : QString::number(xInputDraws::number(r, bounds));
    };
}

enum class Form { Text, Upper, Number, Mmsi, WholeMmsi, Hex };

// The batch's one line that starts with `head` carries what the field shows
// in its field `index`: as text (its escapes read as the characters they
// stand for), in capitals, as a number (a sentence may pad it with zeros) or
// as the hex digits of its characters (a key).
std::function<QString(const QString&, const QStringList&)> carried(const QString& head, int index, Form form)
{
    return [head, index, form](const QString& shown, const QStringList& sent) -> QString {
        QStringList lines;
        for (const QString& line : sent)
            if (line.startsWith(head + QLatin1Char(',')))
                lines << line.trimmed();
        // No key typed, none shown: the device keeps its own.
        if (form == Form::Hex && lines.isEmpty() && shown.isEmpty())
            return QString();
        if (lines.size() != 1)
            return QStringLiteral("%1 lines of %2 in %3").arg(lines.size()).arg(head, sent.join(QLatin1Char('|')));
        const QString field = xEditorCheck::fields(lines.first()).value(index);
        const QString held = QString::fromStdString(xNmea0183_ex::decodeEscapes(field.toStdString()));
        bool same = false;
        switch (form) {
        case Form::Text: same = held == shown; break;
        case Form::Upper:
            // An empty text goes as the AIS "not available" text.
            same = held == shown.toUpper()
                   || (shown.isEmpty() && !held.isEmpty() && held.count(QLatin1Char('@')) == held.size());
            break;
        case Form::Number: {
            bool a = false;
            bool b = false;
            same = field.toLongLong(&a) == shown.toLongLong(&b) && a && b;
            break;
        }
        case Form::Mmsi: {
            // None shows as an empty field and goes as 0.
            bool a = false;
            bool b = shown.isEmpty();
            const qint64 want = b ? 0 : shown.toLongLong(&b);
            same = field.toLongLong(&a) == want && a && b && !shown.contains(QLatin1Char('+'));
            break;
        }
        case Form::WholeMmsi:
            // A masked field shows a short MMSI with blanks: only nine digits
            // go, as shown.
            same = shown.size() == 9 && field == shown;
            break;
        case Form::Hex: same = field == QString::fromLatin1(shown.toLatin1().toHex().toUpper()); break;
        }
        return same ? QString() : QStringLiteral("shows [%1], sent %2").arg(shown, lines.first());
    };
}

// The off-position alarm's text: the MEB lines of message 12, index 2 carry
// it six-bit armoured, in capitals. An empty field leaves the device's own.
std::function<QString(const QString&, const QStringList&)> alarmText()
{
    return [](const QString& shown, const QStringList& sent) -> QString {
        QString armoured;
        int pieces = 0;
        for (const QString& line : sent) {
            const QStringList f = xEditorCheck::fields(line);
            if (f.value(0) == QLatin1String("!AIMEB") && f.value(6) == QLatin1String("12")
                && f.value(7) == QLatin1String("2")) {
                armoured += f.value(12);
                ++pieces;
            }
        }
        if (shown.isEmpty())
            return QString();
        QString held;
        for (const QChar c : armoured) {
            const int v = xNmea0183_ex::I62_ConvAscii2Six(char(c.toLatin1()));
            held += v < 0 ? QChar(0xFFFD) : QChar(v < 32 ? v + 64 : v);
        }
        if (pieces > 0 && held == shown.toUpper())
            return QString();
        return QStringLiteral("shows [%1], sent %2 (reads [%3])").arg(shown, sent.join(QLatin1Char('|')), held);
    };
}

xEditorCase editor(std::function<xqWidget*()> page, std::function<QWidget*(xqWidget*)> field,
                   std::function<QString(xCheckRandom&)> draw,
                   std::function<QString(const QString&, const QStringList&)> judge,
                   std::function<QString(const QString&)> holds = {})
{
    return xEditorCase{page,
                       field,
                       [](xqWidget* p) -> QAbstractButton* { return static_cast<qwSettingsPage*>(p)->programButton(); },
                       draw,
                       judge,
                       {},
                       {},
                       holds};
}

// A text field that shows what is typed in capitals, as it goes.
QString capitals(const QString& typed)
{
    return typed.toUpper();
}

// The own ship's editors every Class B page shows.
template <class Page>
void addOwnShip(QMap<QString, xEditorCase>& out, const QString& prefix, Product product)
{
    const auto page = freshPage<Page>(product);
    const auto data = [](xqWidget* p) { return as<Page>(p)->staticData(); };
    out.insert(prefix + QStringLiteral("-ship-name"),
               editor(page, [data](xqWidget* p) { return data(p)->nameField(); }, typedText(22),
                      carried(QStringLiteral("$AISSD"), 2, Form::Upper), capitals));
    out.insert(prefix + QStringLiteral("-call-sign"),
               editor(page, [data](xqWidget* p) { return data(p)->callSignField(); }, typedText(9),
                      carried(QStringLiteral("$AISSD"), 1, Form::Upper), capitals));
    // A number box takes keys once its list is on its last entry, manual
    // input, as the user picks it.
    const auto manual = [page, data](xqComboBox* (qwShipStaticData::*list)() const) {
        return [page, data, list]() -> xqWidget* {
            xqWidget* p = page();
            xqComboBox* box = (data(p)->*list)();
            box->setCurrentIndex(box->count() - 1);
            return p;
        };
    };
    out.insert(prefix + QStringLiteral("-ship-type"),
               editor(manual(&qwShipStaticData::shipTypeList), [data](xqWidget* p) { return data(p)->shipTypeNumber(); },
                      typedNumber({0, 99, 255}, 4), carried(QStringLiteral("$AIVSD"), 1, Form::Number)));
    out.insert(prefix + QStringLiteral("-navigational-status"),
               editor(manual(&qwShipStaticData::navStatusList),
                      [data](xqWidget* p) { return data(p)->navStatusNumber(); }, typedNumber({0, 15}, 3),
                      carried(QStringLiteral("$AIVSD"), 8, Form::Number)));
    for (int i = 0; i < 4; ++i)
        out.insert(prefix + QStringLiteral("-dimension-") + QChar('A' + i),
                   editor(page, [i](xqWidget* p) { return as<Page>(p)->dimension()->spinBox(i); },
                          typedNumber({0, 63, 511, 1022}, 5), carried(QStringLiteral("$AISSD"), 3 + i, Form::Number)));
}

// Every field of the settings pages that reaches the device, by product.
QMap<QString, xEditorCase> editors()
{
    QMap<QString, xEditorCase> out;
    addOwnShip<qwAisSetting_K765>(out, QStringLiteral("k765"), Product::K765);
    addOwnShip<qwAisSetting_K740>(out, QStringLiteral("k740"), Product::K740);
    addOwnShip<qwAisSetting_R310>(out, QStringLiteral("r310"), Product::R310);

    const auto k765 = freshPage<qwAisSetting_K765>(Product::K765);
    out.insert(QStringLiteral("k765-destination-mmsi"),
               editor(k765, [](xqWidget* p) { return as<qwAisSetting_K765>(p)->destMmsiField(); }, typedText(11),
                      carried(QStringLiteral("$PZRN,C,USER,108,5"), 5, Form::Mmsi)));
    out.insert(QStringLiteral("k765-key"),
               editor(k765, [](xqWidget* p) { return as<qwAisSetting_K765>(p)->keyEditor()->m_Key; }, typedText(17),
                      carried(QStringLiteral("$AICEK"), 5, Form::Hex)));
    const auto r310 = freshPage<qwAisSetting_R310>(Product::R310);
    out.insert(QStringLiteral("r310-destination-mmsi"),
               editor(r310, [](xqWidget* p) { return as<qwAisSetting_R310>(p)->destMmsiField(); }, typedText(11),
                      carried(QStringLiteral("$PZRN,C,CFG,108,5"), 5, Form::Mmsi)));
    out.insert(QStringLiteral("r310-key"),
               editor(r310, [](xqWidget* p) { return as<qwAisSetting_R310>(p)->keyEditor()->m_Key; }, typedText(17),
                      carried(QStringLiteral("$AICEK"), 5, Form::Hex)));

    using T = qwDeviceSetting_T57X;
    for (const Product product : {Product::T573, Product::T571}) {
        const QString prefix = product == Product::T573 ? QStringLiteral("t573") : QStringLiteral("t571");
        const auto t57x = freshPage<T>(product);
        out.insert(prefix + QStringLiteral("-destination-mmsi"),
                   editor(t57x, [](xqWidget* p) { return as<T>(p)->destinationField(); }, typedText(11),
                          carried(QStringLiteral("$AIAID"), 3, Form::WholeMmsi)));
        out.insert(prefix + QStringLiteral("-srm-text"),
                   editor(t57x, [](xqWidget* p) { return as<T>(p)->srmTextField(); }, typedText(T::SrmTextLength + 1),
                          carried(QStringLiteral("$PZRN,C,USER,183,1402"), 6, Form::Upper), capitals));
        out.insert(prefix + QStringLiteral("-gsensor-cool-down"),
                   editor(t57x, [](xqWidget* p) { return as<T>(p)->cooldownSpin(); },
                          typedNumber({T::CooldownMin, T::CooldownMax}, 4),
                          carried(QStringLiteral("$PZRN,C,USER,183,1403"), 5, Form::Number)));
        // The unit's g-sensor is on: the threshold goes with its sign positive.
        out.insert(prefix + QStringLiteral("-gsensor-threshold"),
                   editor(t57x, [](xqWidget* p) { return as<T>(p)->thresholdSpin(); },
                          typedNumber({0, T::ThresholdMax}, 4),
                          carried(QStringLiteral("$PZRN,C,USER,183,1401"), 5, Form::Number)));
        out.insert(prefix + QStringLiteral("-key"),
                   editor(t57x, [](xqWidget* p) { return as<T>(p)->keyEditor()->m_Key; }, typedText(17),
                          carried(QStringLiteral("$AICEK"), 5, Form::Hex)));
    }
    const auto t573 = freshPage<T>(Product::T573);
    out.insert(QStringLiteral("t573-alarm-text"),
               editor(t573, [](xqWidget* p) { return as<T>(p)->alarmTextField(); },
                      typedText(T::AlarmTextLength + 1), alarmText()));
    // The XDR row the device reported (slot 1): its transducer ID pattern.
    // The rows are the data logger's; the T573's rig runs as that.
    const auto t573Logger = [t573] {
        xZarnAppConfig::setAppType(xZarnAppConfig::AppType_ZarnDataLogger);
        return t573();
    };
    out.insert(QStringLiteral("t573-xdr-pattern"),
               editor(t573Logger, [](xqWidget* p) { return as<T>(p)->xdrRows().at(1)->getTextWidget(); }, typedText(40),
                      carried(QStringLiteral("$PZRN,C,USER,289,1"), 6, Form::Text)));
    out.insert(QStringLiteral("t573-modbus-address"),
               editor(t573, [](xqWidget* p) { return as<T>(p)->modbusAddress(); },
                      typedNumber({T::ModbusAddressMin, T::ModbusAddressMax}, 4),
                      carried(QStringLiteral("$PZRN,C,USER,183,5023"), 5, Form::Number)));
    return out;
}

} // namespace

class tst_SettingsEditorInputs : public QObject
{
    Q_OBJECT
private slots:
    void cleanupTestCase() { Rigs::instance().release(); }
    // A value the device takes goes: the check would hold with a page that
    // never programs.
    void plainValueGoes_data();
    void plainValueGoes();
    void generatedInput_data();
    void generatedInput();
    // Inputs that found a fault, kept.
    void keptDraws_data();
    void keptDraws();
};

void tst_SettingsEditorInputs::plainValueGoes_data()
{
    QTest::addColumn<xEditorCase>("editor");
    QTest::addColumn<QString>("typed");
    const QMap<QString, xEditorCase> all = editors();
    const auto value = [](const QString& name) -> QString {
        if (name.endsWith(QLatin1String("-ship-name")) || name.endsWith(QLatin1String("-srm-text"))
            || name.endsWith(QLatin1String("-alarm-text")))
            return QStringLiteral("SEA STAR");
        if (name.endsWith(QLatin1String("-call-sign")))
            return QStringLiteral("ABC12");
        if (name.endsWith(QLatin1String("-key")))
            return QStringLiteral("NEWKEY");
        if (name.endsWith(QLatin1String("-mmsi")))
            return QStringLiteral("992501234");
        return QStringLiteral("12");
    };
    for (auto it = all.begin(); it != all.end(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.value() << value(it.key());
}

void tst_SettingsEditorInputs::plainValueGoes()
{
    QFETCH(xEditorCase, editor);
    QFETCH(QString, typed);
    QStringList went;
    const QString wrong = xEditorCheck::typing(editor, typed, &went);
    const QString unread = Rigs::instance().takeFailure();
    QVERIFY2(unread.isEmpty(), qPrintable(unread));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QVERIFY2(!went.isEmpty(), "Program held for a value the device takes");
}

void tst_SettingsEditorInputs::generatedInput_data()
{
    QTest::addColumn<xEditorCase>("editor");
    const QMap<QString, xEditorCase> all = editors();
    for (auto it = all.begin(); it != all.end(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.value();
}

void tst_SettingsEditorInputs::generatedInput()
{
    QFETCH(xEditorCase, editor);
    const QString wrong = xEditorCheck::run(editor, xInputDraws(SettingsDraws));
    const QString unread = Rigs::instance().takeFailure();
    QVERIFY2(unread.isEmpty(), qPrintable(unread));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void tst_SettingsEditorInputs::keptDraws_data()
{
    QTest::addColumn<xEditorCase>("editor");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pasted");
    const QMap<QString, xEditorCase> all = editors();
    // Kept out of the model while Program sent the pattern the device had.
    QTest::newRow("xdr-pattern-comma") << all.value(QStringLiteral("t573-xdr-pattern")) << QStringLiteral("P,Q") << false;
    QTest::newRow("xdr-pattern-not-ascii") << all.value(QStringLiteral("t573-xdr-pattern")) << QStringLiteral("T\u00c4") << false;
    // Shown "1234_____" (or empty), it went as destination 000001234 (000000000).
    QTest::newRow("destination-mmsi-short") << all.value(QStringLiteral("t573-destination-mmsi")) << QStringLiteral("1234") << false;
    QTest::newRow("destination-mmsi-emptied") << all.value(QStringLiteral("t571-destination-mmsi")) << QString() << false;
    // The key field behind its password echo dropped a key its validator
    // refused, and cut a key past its length, with no reason shown: the
    // device got the shorter key.
    for (const char* page : {"k765-key", "r310-key", "t573-key"}) {
        const xEditorCase key = all.value(QLatin1String(page));
        for (const bool pasted : {false, true}) {
            const QString how = pasted ? QStringLiteral("-pasted") : QString();
            QTest::newRow(qPrintable(QLatin1String(page) + QStringLiteral("-refused-key") + how))
                << key << QStringLiteral("Geheim\u00fcKey1234") << pasted;
            QTest::newRow(qPrintable(QLatin1String(page) + QStringLiteral("-too-long") + how))
                << key << QStringLiteral("GeheimKey1234567890") << pasted;
        }
    }
}

void tst_SettingsEditorInputs::keptDraws()
{
    QFETCH(xEditorCase, editor);
    QFETCH(QString, typed);
    QFETCH(bool, pasted);
    const QString wrong =
        xEditorCheck::typing(editor, typed, nullptr, pasted ? xEditorCheck::Paste : xEditorCheck::Keys);
    const QString unread = Rigs::instance().takeFailure();
    QVERIFY2(unread.isEmpty(), qPrintable(unread));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QTEST_MAIN(tst_SettingsEditorInputs)
#include "tst_SettingsEditorInputs.moc"
