// Generated input for the AtoN configuration's editors that reach the device:
// the station's name, position, threshold and dimensions (Program), a new
// station's MMSI (Add), and the chaining list's MMSI rows (Set). What a user types either goes exactly as
// the editor shows it, in a form the device takes, or the button is held
// with the reason and nothing goes.
//
// The page stands on a unit whose whole read is in the stores (Program sends
// only what the device reported), its batch caught as it leaves the page.

#include "core/xLinkEnd.h"
#include "pages/aton/qwAtoNBasic.h"
#include "pages/aton/qwAtoNMsgSchedule.h"
#include "pages/aton/qwAtoNStation.h"
#include "pages/aton/qwAtoN_ChainingSetting.h"
#include "pages/aton/qwAtoN_MMSI_Configuration.h"
#include "tstSentence.h"

#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "device/xData_AtoN.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"
#include "device/xZarnDevice_T573.h"
#include "nmea/xNmea0183.h"
#include "nmea/xNmea0183_ex.h"
#include "support/xEditorCheck.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/views/qwGnssPosition.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr uint32_t Own = 201000001;

void feed(const QByteArray& body)
{
    xNmea0183 parser;
    parser.processLineData(tstSentence::withChecksum(body).toStdString());
    xData_AtoN::updateByNmea0183(parser.getFields());
}

// A unit connected, nothing read yet.
void connectUnit()
{
    xLinkEnd::forgetUnit();
    xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_T57X);
    xZarnAppConfig::setSessionConnected(true);
}

// The stores as a T57X's whole read leaves them: its real station (a fixed
// type of AtoN, so that every dimension is the user's), both schedules.
void readUnit()
{
    feed("$AIAID,201000001,,201000001,R,R");
    feed("$AIACF,201000001,1,2502.1234,N,12130.5678,E,1,2087,2088,2087,2088,0,1,0,R");
    feed("$AIACG,201000001,00,500,0,0,1,BUOY,0100200304,R");
    feed("$AICBR,201000001,21,0,00,00,0100,3375,0,00,00,1225,3375,R");
    feed("$AICBR,201000001,21,1,00,00,-1,375,0,00,00,-1,375,R");
}

xqWidget* stationPage()
{
    connectUnit();
    // A page starts its stores afresh: the read comes after it.
    auto* page = new qwAtoNBasic;
    readUnit();
    page->setProgramIntervalMs(1);
    page->slotMsgFromParent(xMsg::Update_Nmea0183_Formatter, QStringLiteral("AID"));
    // A page that does not take the read holds Program: plainValueGoes fails on it.
    if (!QTest::qWaitFor([page] { return page->stationEditor()->mmsi() == Own && !page->isRefreshPending(); }, 10000))
        qWarning("the page did not take the read");
    return page;
}

qwAtoNBasic* basic(xqWidget* p)
{
    return static_cast<qwAtoNBasic*>(p);
}

// A number at or past its bounds, now and then any text.
std::function<QString(xCheckRandom&)> typedNumber(QVector<qint64> bounds, int longest)
{
    return [bounds, longest](xCheckRandom& r) {
        return r.chance(20) ? xInputDraws::text(r, longest) : QString::number(xInputDraws::number(r, bounds));
    };
}

// A number as the field carries it: leading zeros dropped, none for no number.
QString asNumber(const QString& field)
{
    bool ok = false;
    const qlonglong n = field.toLongLong(&ok);
    return ok && !field.isEmpty() ? QString::number(n) : QStringLiteral("<%1>").arg(field);
}

using Judge = std::function<QString(const QString&, const QStringList&)>;

// The batch's one line of `head` for the station, its field `index` read by
// `read`, is what the editor shows.
Judge carried(const QString& head, int index, std::function<QString(const QString&)> read)
{
    return [head, index, read](const QString& shown, const QStringList& sent) -> QString {
        QStringList lines;
        for (const QString& line : sent)
            if (line.startsWith(head + QLatin1Char(',')))
                lines << line.trimmed();
        if (lines.size() != 1)
            return QStringLiteral("%1 lines of %2 in %3").arg(lines.size()).arg(head, sent.join(QLatin1Char('|')));
        const QString got = read(xEditorCheck::fields(lines.first()).value(index));
        // A box shows its number with leading zeros.
        if (got != shown && got != asNumber(shown))
            return QStringLiteral("shows [%1], carries [%2] in %3").arg(shown, got, lines.first());
        return QString();
    };
}

xEditorCase stationCase(std::function<QWidget*(const qwAtoNStation::Ui&)> editor,
                        std::function<QString(xCheckRandom&)> draw, Judge judge)
{
    return xEditorCase{stationPage,
                       [editor](xqWidget* p) { return editor(basic(p)->stationEditor()->ui()); },
                       [](xqWidget* p) -> QAbstractButton* { return basic(p)->programButton(); }, draw, judge};
}

QWidget* positionBox(const qwAtoNStation::Ui& ui, int k)
{
    return ui.position->findChildren<xqSpinBox*>(QString(), Qt::FindDirectChildrenOnly).at(k);
}

// --- a new station ---------------------------------------------------------

// The station page with an MMSI in Create Station's field, so that Add is
// offered with its usual tool tip before the user types.
xqWidget* newStationPage()
{
    xqWidget* page = stationPage();
    basic(page)->newMmsiField()->setText(QStringLiteral("201000099"));
    return page;
}

// Add's line: one AID from the own station that adds the shown MMSI whole
// (nine digits, not zero, not the unit's own) as a virtual station; what
// follows it is a query.
QString addedStation(const QString& shown, const QStringList& sent)
{
    static const QRegularExpression nine(QStringLiteral("^[0-9]{9}$"));
    const QStringList f = sent.isEmpty() ? QStringList() : xEditorCheck::fields(sent.first());
    if (f.size() != 6 || f.at(0) != QLatin1String("$AIAID") || f.at(1) != QString::number(Own)
        || f.at(2) != QLatin1String("1") || f.at(3) != shown || f.at(4) != QLatin1String("V")
        || !nine.match(shown).hasMatch() || shown == QLatin1String("000000000") || shown == QString::number(Own))
        return QStringLiteral("shows [%1], sent %2").arg(shown, sent.join(QLatin1Char('|')));
    for (const QString& line : sent.mid(1))
        if (!line.startsWith(QLatin1String("$AIAIQ,")))
            return QStringLiteral("after the AID: %1").arg(line.trimmed());
    return QString();
}

// --- the chaining list ------------------------------------------------------

xqWidget* chainingList()
{
    connectUnit();
    auto* list = new qwAtoN_ChainingSetting;
    readUnit();
    list->handle_MsgObj(xMsg::Update_Nmea0183_Formatter, QStringLiteral("AID"));
    return list;
}

// The Set of a row: one AID for the own station that adds the shown MMSI
// whole (nine digits, not zero), then the AID query.
QString chainingSet(const QString& shown, const QStringList& sent)
{
    if (sent.size() != 2 || sent.at(1) != QLatin1String(xAtoNChainingList::FollowUpQuery))
        return QStringLiteral("sent %1").arg(sent.join(QLatin1Char('|')));
    const QStringList f = xEditorCheck::fields(sent.first());
    static const QRegularExpression nine(QStringLiteral("^[0-9]{9}$"));
    if (f.size() != 6 || f.at(0) != QLatin1String("$AIAID") || f.at(1) != QString::number(Own)
        || f.at(2) != QLatin1String("1") || f.at(3) != shown || !nine.match(shown).hasMatch()
        || shown == QLatin1String("000000000"))
        return QStringLiteral("shows [%1], sent %2").arg(shown, sent.first().trimmed());
    return QString();
}

// The row's two lines go up through the list, a queued hop each: every hop
// taken before the lines are judged.
void hopsTaken(xqWidget*)
{
    for (int hop = 0; hop < 3; ++hop)
        QCoreApplication::processEvents();
}

// Every editor of these pages that reaches the device, by name.
QMap<QString, xEditorCase> editors()
{
    QMap<QString, xEditorCase> out;
    using Ui = qwAtoNStation::Ui;
    const auto text = [](const QString& field) {
        return QString::fromStdString(xNmea0183_ex::decodeEscapes(field.toStdString()));
    };
    xEditorCase name = stationCase([](const Ui& ui) { return ui.name; },
                                   [](xCheckRandom& r) { return xInputDraws::text(r, 36); },
                                   carried(QStringLiteral("$AIACG"), 7, text));
    name.holds = [](const QString& typed) { return typed.toUpper(); }; // shown in capitals, as it goes
    out.insert(QStringLiteral("station-name"), name);
    out.insert(QStringLiteral("station-threshold"),
               stationCase([](const Ui& ui) { return ui.threshold; }, typedNumber({0, 1000, 9999}, 5),
                           carried(QStringLiteral("$AIACG"), 3, asNumber)));
    // AAABBBCCDD
    const int from[4] = {0, 3, 6, 8};
    const int width[4] = {3, 3, 2, 2};
    for (int i = 0; i < 4; ++i)
        out.insert(QStringLiteral("station-dimension-") + QChar('A' + i),
                   stationCase([i](const Ui& ui) { return ui.dimension[size_t(i)]; },
                               typedNumber({0, 63, 64, 511, 512, 999}, 4),
                               carried(QStringLiteral("$AIACG"), 8, [f = from[i], w = width[i]](const QString& field) {
                                   return field.size() == 10 ? asNumber(field.mid(f, w)) : QStringLiteral("<%1>").arg(field);
                               })));
    // ddmm.mmmm and dddmm.mmmm: the degrees and the whole minutes.
    const auto part = [](int f, int w) {
        return [f, w](const QString& field) { return asNumber(field.mid(f, w)); };
    };
    out.insert(QStringLiteral("station-latitude-degrees"),
               stationCase([](const Ui& ui) { return positionBox(ui, 0); }, typedNumber({0, 89, 90, 91, 99}, 3),
                           carried(QStringLiteral("$AIACF"), 3, part(0, 2))));
    out.insert(QStringLiteral("station-latitude-minutes"),
               stationCase([](const Ui& ui) { return positionBox(ui, 1); }, typedNumber({0, 59, 60}, 3),
                           carried(QStringLiteral("$AIACF"), 3, part(2, 2))));
    out.insert(QStringLiteral("station-longitude-degrees"),
               stationCase([](const Ui& ui) { return positionBox(ui, 3); }, typedNumber({0, 179, 180, 181, 999}, 4),
                           carried(QStringLiteral("$AIACF"), 5, part(0, 3))));
    // The message 21 schedule's start slot on each channel: CBR's fields 6 and 11.
    for (int ch = 0; ch < 2; ++ch)
        out.insert(QStringLiteral("station-schedule-start-slot-") + QChar('a' + ch),
                   xEditorCase{stationPage,
                               [ch](xqWidget* p) -> QWidget* {
                                   return basic(p)->stationEditor()->scheduleRow(0)->controls()[size_t(5 + 4 * ch)];
                               },
                               [](xqWidget* p) -> QAbstractButton* { return basic(p)->programButton(); },
                               typedNumber({-2, -1, 0, 2249, 2250, 9999}, 5),
                               carried(QStringLiteral("$AICBR,%1,21,0").arg(Own), 6 + 5 * ch, asNumber)});
    out.insert(QStringLiteral("station-new-mmsi"),
               xEditorCase{newStationPage, [](xqWidget* p) -> QWidget* { return basic(p)->newMmsiField(); },
                           [](xqWidget* p) -> QAbstractButton* { return basic(p)->addButton(); },
                           [](xCheckRandom& r) { return r.chance(25) ? xInputDraws::text(r, 10) : xInputDraws::digits(r, 9); },
                           addedStation});
    out.insert(QStringLiteral("chaining-child"),
               xEditorCase{chainingList,
                           [](xqWidget* p) -> QWidget* { return static_cast<qwAtoN_ChainingSetting*>(p)->row(1)->mmsiField(); },
                           [](xqWidget* p) -> QAbstractButton* { return static_cast<qwAtoN_ChainingSetting*>(p)->row(1)->button(); },
                           [](xCheckRandom& r) { return r.chance(25) ? xInputDraws::text(r, 10) : xInputDraws::digits(r, 9); },
                           chainingSet, hopsTaken});
    out.insert(QStringLiteral("chaining-parent"),
               xEditorCase{chainingList,
                           [](xqWidget* p) -> QWidget* { return static_cast<qwAtoN_ChainingSetting*>(p)->row(0)->mmsiField(); },
                           [](xqWidget* p) -> QAbstractButton* { return static_cast<qwAtoN_ChainingSetting*>(p)->row(0)->button(); },
                           [](xCheckRandom& r) { return r.chance(25) ? xInputDraws::text(r, 10) : xInputDraws::digits(r, 9); },
                           chainingSet, hopsTaken});
    return out;
}

} // namespace

class tst_AtoNEditorInputs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_Dir.isValid());
        QVERIFY(QDir::setCurrent(m_Dir.path())); // the agent's settings store writes here
    }
    void cleanupTestCase() { xZarnAppConfig::setSessionConnected(false); }
    // A value the device takes goes: the check would hold with a page that
    // never sends.
    void plainValueGoes_data();
    void plainValueGoes();
    void generatedInput_data();
    void generatedInput();
    // Draws that found a fault, kept.
    void keptDraws_data();
    void keptDraws();

private:
    QTemporaryDir m_Dir;
};

void tst_AtoNEditorInputs::plainValueGoes_data()
{
    QTest::addColumn<xEditorCase>("editor");
    QTest::addColumn<QString>("typed");
    const QMap<QString, xEditorCase> all = editors();
    const auto value = [](const QString& name) -> QString {
        if (name == QLatin1String("station-name"))
            return QStringLiteral("SEA STAR");
        if (name.startsWith(QLatin1String("chaining-")) || name == QLatin1String("station-new-mmsi"))
            return QStringLiteral("992501234");
        return QStringLiteral("12");
    };
    for (auto it = all.begin(); it != all.end(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.value() << value(it.key());
}

void tst_AtoNEditorInputs::plainValueGoes()
{
    QFETCH(xEditorCase, editor);
    QFETCH(QString, typed);
    {
        // An editor the page keeps disabled would pass every draw untyped.
        const std::unique_ptr<xqWidget> page(editor.page());
        QVERIFY2(editor.editor(page.get())->isEnabled(), "the editor takes no input on this page");
    }
    QStringList went;
    const QString wrong = xEditorCheck::typing(editor, typed, &went);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QVERIFY2(!went.isEmpty(), "held for a value the device takes");
}

void tst_AtoNEditorInputs::generatedInput_data()
{
    QTest::addColumn<xEditorCase>("editor");
    const QMap<QString, xEditorCase> all = editors();
    for (auto it = all.begin(); it != all.end(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.value();
}

void tst_AtoNEditorInputs::generatedInput()
{
    QFETCH(xEditorCase, editor);
    const QString wrong = xEditorCheck::run(editor, xInputDraws(xInputDraws::BatchPageInput));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void tst_AtoNEditorInputs::keptDraws_data()
{
    QTest::addColumn<xEditorCase>("editor");
    QTest::addColumn<QString>("typed");
    const QMap<QString, xEditorCase> all = editors();
    // An emptied row held its Set without a word.
    QTest::newRow("chaining-child-emptied") << all.value(QStringLiteral("chaining-child")) << QString();
    QTest::newRow("chaining-parent-emptied") << all.value(QStringLiteral("chaining-parent")) << QString();
    // Add sent a station 000000000, and held for eight digits with its usual tool tip.
    QTest::newRow("station-new-mmsi-zeros") << all.value(QStringLiteral("station-new-mmsi")) << QStringLiteral("000000000");
    // The unit's own MMSI was offered and sent as a new station; the device
    // ignores it, and nothing was said.
    QTest::newRow("station-new-mmsi-own") << all.value(QStringLiteral("station-new-mmsi")) << QString::number(Own);
    QTest::newRow("station-new-mmsi-eight-digits") << all.value(QStringLiteral("station-new-mmsi"))
                                                   << QStringLiteral("20100009");
}

void tst_AtoNEditorInputs::keptDraws()
{
    QFETCH(xEditorCase, editor);
    QFETCH(QString, typed);
    const QString wrong = xEditorCheck::typing(editor, typed);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QTEST_MAIN(tst_AtoNEditorInputs)
#include "tst_AtoNEditorInputs.moc"
