// Generated input for the editors of the engineering composers and the
// certification page that reach the device: what a user types either goes
// exactly as the editor shows it, or Send is held with the reason and nothing
// goes.

#include "aisReadBack.h"
#include "support/xEditorCheck.h"
#include "tools/engineering/qwAisMsg_test.h"
#include "tools/engineering/qwAtoNVDL_test.h"
#include "tools/engineering/qwCertification.h"
#include "tools/engineering/qwMsgFieldData.h"
#include "tools/engineering/xAisMsgFields.h"
#include "tools/engineering/xAtoNVdlLayout.h"
#include "core/xZarnAppConfig.h"
#include "device/xZarnDeviceInfo.h"
#include "tools/engineering/qwGnssSentence.h"
#include "tools/engineering/qwGnssSimulator.h"
#include "pages/settings/qwRegionSetting.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/views/qwGnssPosition.h"

#include <QGroupBox>
#include <QtTest>

#include <cmath>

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

// Nine zeros name no station: a message that went with them is a fault
// whatever it carries.
QString noStation(const QString& shown, const QStringList& sent)
{
    if (shown == QLatin1String("000000000"))
        return QStringLiteral("shows [%1], no station's MMSI, and went: %2").arg(shown, sent.join(QLatin1Char('|')).trimmed());
    return QString();
}

// The message the sentences carry, read back as a receiver reads it, names
// the shown MMSI as its source: nine digits, exactly, not all zeros.
QString sourceIsShown(const QString& shown, const QStringList& sent)
{
    if (const QString wrong = noStation(shown, sent); !wrong.isEmpty())
        return wrong;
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

// --- the AtoN VDL composer's AtoN MMSI --------------------------------------

// `width` bits of an armoured payload from bit `from`; -1 past its end.
qint64 payloadBits(const QString& payload, int from, int width)
{
    qint64 value = 0;
    for (int bit = from; bit < from + width; ++bit) {
        const int k = bit / 6;
        if (k >= payload.size())
            return -1;
        int v = payload.at(k).toLatin1() - 48;
        if (v > 40)
            v -= 8;
        value = (value << 1) | ((v >> (5 - bit % 6)) & 1);
    }
    return value;
}

// Message 6 from the composer: the AtoN MMSI is the 30 bits after the
// application's DAC and FI (after the message's own head in a VDO, after
// the ABM's DAC and FI in an ABM, whose field 4 names it too); nine digits, exactly.
QString atonMmsiIsShown(const QString& shown, const QStringList& sent)
{
    if (const QString wrong = noStation(shown, sent); !wrong.isEmpty())
        return wrong;
    if (sent.size() != 1)
        return QStringLiteral("%1 lines sent: %2").arg(sent.size()).arg(sent.join(QLatin1Char('|')));
    const QStringList f = xEditorCheck::fields(sent.first());
    const bool abm = f.value(0) == QLatin1String("!AIABM");
    if (abm ? (f.size() != 9 || f.at(4) != shown) : f.size() != 7)
        return QStringLiteral("shows [%1], sent %2").arg(shown, sent.first().trimmed());
    const qint64 mmsi = payloadBits(f.at(abm ? 7 : 5), abm ? 32 : 104, 30);
    if (mmsi < 0 || QStringLiteral("%1").arg(mmsi, 9, 10, QLatin1Char('0')) != shown)
        return QStringLiteral("shows [%1], the message carries %2: %3").arg(shown).arg(mmsi).arg(sent.first().trimmed());
    return QString();
}

// --- the AtoN VDL composer's function rows and key ---------------------------

// The function's fields start after the AtoN MMSI: bit 134 of a VDO's message 6.
constexpr int VdlFieldsFrom = 104 + 30;

// `width` bits (up to 64) of an armoured payload from bit `from`; false past its end.
bool payloadWord(const QString& payload, int from, int width, quint64& value)
{
    value = 0;
    for (int bit = from; bit < from + width; ++bit) {
        const int k = bit / 6;
        if (k >= payload.size())
            return false;
        int v = payload.at(k).toLatin1() - 48;
        if (v > 40)
            v -= 8;
        value = (value << 1) | quint64((v >> (5 - bit % 6)) & 1);
    }
    return true;
}

// Where the function's row `row` (or, row -1, its key block) lies in its fields.
struct VdlPlace
{
    xVdlField field{xVdlField::Zero, 0, nullptr};
    int from = -1;
};
VdlPlace vdlPlace(int id, int row)
{
    const xAtoNVdlLayout::Function* f = xAtoNVdlLayout::function(id);
    int from = VdlFieldsFrom;
    int k = 0;
    for (int i = 0; f != nullptr && i < f->fieldCount; ++i) {
        const xVdlField& field = f->fields[i];
        if (row < 0 ? field.kind == xVdlField::KeyBlock : (field.hasRow() && k++ == row))
            return {field, from};
        from += field.bits;
    }
    return {};
}

// The composer on message 6 (a VDO), the function chosen; each draw moves to
// the function's next row (a plain value or a kept draw types into row 0).
struct VdlRows
{
    int id;
    std::shared_ptr<int> turn = std::make_shared<int>(0);
    int count() const { return xAtoNVdlLayout::rowsOf(id).rows.size(); }
    int row() const { return *turn % count(); }
};
// The AtoN VDL composer with both MMSIs whole (it starts with nine zeros,
// which hold every message).
qwAtoNVDL_test* vdlPage()
{
    auto* page = new qwAtoNVDL_test;
    page->sourceMmsiField()->setText(QStringLiteral("992001235"));
    page->atonMmsiField()->setText(QStringLiteral("992501234"));
    return page;
}
xqWidget* vdlComposer(int id)
{
    auto* page = vdlPage();
    page->messageBox()->setCurrentIndex(page->messageBox()->getIndexByValue(6));
    page->functionBox()->setCurrentIndex(page->functionBox()->getIndexByValue(id));
    return page;
}

// A receiver reading the configuration finds in the row's field what the row
// shows: the number, the six-bit text (without the '@' that pads it), the bytes.
QString vdlRowReadsAsShown(int id, int row, const QString& shown, const QStringList& sent)
{
    if (sent.size() != 1 || xEditorCheck::fields(sent.first()).size() != 7)
        return QStringLiteral("%1 lines sent: %2").arg(sent.size()).arg(sent.join(QLatin1Char('|')));
    const QString payload = xEditorCheck::fields(sent.first()).at(5);
    const VdlPlace at = vdlPlace(id, row);
    const QString where = QStringLiteral("function %1 row %2 [%3]").arg(id).arg(row + 1).arg(QLatin1String(at.field.name));
    QString read;
    quint64 v = 0;
    switch (at.field.kind) {
    case xVdlField::Number:
        if (!payloadWord(payload, at.from, at.field.bits, v))
            return QStringLiteral("%1 past the payload: %2").arg(where, sent.first().trimmed());
        read = QString::number(v);
        break;
    case xVdlField::Text:
        for (int c = 0; c < at.field.bits / 6 && payloadWord(payload, at.from + 6 * c, 6, v); ++c)
            read += QChar(char(v < 32 ? v + 64 : v));
        while (read.endsWith(QLatin1Char('@')))
            read.chop(1);
        break;
    case xVdlField::Bytes: {
        QByteArray bytes;
        for (int c = 0; c < shown.toUtf8().size() && payloadWord(payload, at.from + 8 * c, 8, v); ++c)
            bytes += char(v);
        read = QString::fromUtf8(bytes);
        break;
    }
    default: return QStringLiteral("%1: no such row").arg(where);
    }
    bool ok = false;
    if (read == shown || (at.field.kind == xVdlField::Number && shown.toULongLong(&ok) == v && ok))
        return QString();
    return QStringLiteral("%1 shows [%2], a receiver reads [%3] from %4").arg(where, shown, read, sent.first().trimmed());
}

xEditorCase vdlRowCase(int id)
{
    const VdlRows rows{id};
    return xEditorCase{
        [id] { return vdlComposer(id); },
        [rows](xqWidget* p) -> QWidget* { return as<qwAtoNVDL_test>(p)->row(rows.row())->fieldWidget(); },
        [](xqWidget* p) -> QAbstractButton* { return as<qwAtoNVDL_test>(p)->sendButton(); },
        [rows](xCheckRandom& r) {
            ++*rows.turn;
            const xVdlField f = vdlPlace(rows.id, rows.row()).field;
            if (f.kind != xVdlField::Number || r.chance(20))
                return xInputDraws::text(r, f.kind == xVdlField::Number ? 21 : f.kind == xVdlField::Text ? f.bits / 6 + 1 : 84);
            if (f.bits >= 63)
                return r.chance(50) ? QStringLiteral("18446744073709551615") : QStringLiteral("18446744073709551616");
            const qint64 top = (qint64(1) << f.bits) - 1;
            return QString::number(xInputDraws::number(r, {0, top, top + 1}));
        },
        [rows](const QString& shown, const QStringList& sent) { return vdlRowReadsAsShown(rows.id, rows.row(), shown, sent); }};
}

// --- the AIS message composer's rows ----------------------------------------

// The message the sentences carry, read back: empty and the record when the
// lines are one message's sentences.
QString readBack(const QStringList& sent, xData_AisObject& out)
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
    out = aisReadBack(payload, fill);
    return QString();
}

// The composer on message `msgId` (part B of message 24 when asked).
std::function<xqWidget*()> composer(int msgId, bool partB)
{
    return [msgId, partB] {
        auto* page = new qwAisMsg_test;
        page->messageBox()->setCurrentIndex(page->messageBox()->getIndexByValue(msgId));
        if (partB)
            page->partBBox()->setChecked(true);
        return page;
    };
}

// A receiver reading the message finds in the row what the row shows (a
// number as the same number, a text without the '@' that pads its field).
std::function<QString(const QString&, const QStringList&)> rowReadsAsShown(int msgId, bool partB, int row)
{
    return [msgId, partB, row](const QString& shown, const QStringList& sent) -> QString {
        xData_AisObject o;
        if (const QString why = readBack(sent, o); !why.isEmpty())
            return why;
        QString read = row == xAisMsgFields::TextRow ? xAisMsgFields::showText(o)
                                                     : xAisMsgFields::show(msgId, partB, o).value(row).value;
        while (read.endsWith(QLatin1Char('@')))
            read.chop(1);
        bool a = false;
        bool b = false;
        const qlonglong n = shown.toLongLong(&a);
        if (read == shown || (a && read.toLongLong(&b) == n && b))
            return QString();
        // Message 22's broadcast form carries its corners where the stations
        // would be: a station row at zero (no station) is not in the message.
        if (msgId == 22 && !o.m_Addressed && (row == 5 || row == 6) && a && n == 0)
            return QString();
        return QStringLiteral("shows [%1], a receiver reads [%2] from %3").arg(shown, read, sent.join(QLatin1Char('|')));
    };
}

// What a user types into a row of the message: numbers at and past the
// field's width (its sign too), texts a character past the field, now and
// then any text.
QString typedRow(xCheckRandom& r, int msgId, bool partB, int row)
{
    const xAisRowSpec spec = xAisMsgFields::rows(msgId, partB).value(row);
    if (spec.kind == xAisRowSpec::VendorId)
        return xInputDraws::text(r, 8);
    if (spec.field.kind == xAisField::BytesToEnd)
        return xInputDraws::text(r, xAisMsgFields::maxBytes(msgId, partB, row) + 1);
    if (spec.field.kind != xAisField::Number)
        return xInputDraws::text(r, spec.field.bits / 6 + 1);
    if (r.chance(20))
        return xInputDraws::text(r, 12);
    int width = spec.mask != 0 ? spec.mask : spec.field.bits;
    if (spec.kind == xAisRowSpec::DimA || spec.kind == xAisRowSpec::DimB)
        width = 9;
    else if (spec.kind == xAisRowSpec::DimC || spec.kind == xAisRowSpec::DimD)
        width = 6;
    const qint64 top = spec.field.isSigned ? (qint64(1) << (width - 1)) - 1 : (qint64(1) << width) - 1;
    const qint64 bottom = spec.field.isSigned ? -top - 1 : 0;
    return QString::number(xInputDraws::number(r, {bottom - 1, bottom, 0, top, top + 1}));
}

// The composer on a message, each draw on the message's next row (a plain
// value or a kept draw types into row 0).
xEditorCase aisMessageCase(int msgId, bool partB)
{
    const auto turn = std::make_shared<int>(0);
    const int count = xAisMsgFields::rowCount(msgId, partB);
    return xEditorCase{
        composer(msgId, partB),
        [turn, count](xqWidget* p) -> QWidget* { return as<qwAisMsg_test>(p)->row(*turn % count)->fieldWidget(); },
        [](xqWidget* p) -> QAbstractButton* { return as<qwAisMsg_test>(p)->sendButton(); },
        [turn, count, msgId, partB](xCheckRandom& r) { return typedRow(r, msgId, partB, ++*turn % count); },
        [turn, count, msgId, partB](const QString& shown, const QStringList& sent) {
            const QString wrong = rowReadsAsShown(msgId, partB, *turn % count)(shown, sent);
            return wrong.isEmpty() ? wrong : QStringLiteral("row %1: %2").arg(*turn % count + 1).arg(wrong);
        }};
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
        // The page starts with its clock, position and region groups closed,
        // their editors off: a user opens a group to type into it.
        for (QWidget* editor : {static_cast<QWidget*>(page->yearBox()), static_cast<QWidget*>(page->positionEditor()),
                                static_cast<QWidget*>(page->minutePerNmField())})
            for (QWidget* w = editor; w != nullptr; w = w->parentWidget())
                if (auto* group = qobject_cast<QGroupBox*>(w)) {
                    group->setChecked(true);
                    break;
                }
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
    // 91 (181) degrees goes only as "not available": the axis's two fields
    // empty, as a receiver reads it (the editor holds any other minutes).
    const auto part = [](int index, int from, int width) {
        return [index, from, width](const QString& shown, const QStringList& sent) -> QString {
            if (sent.size() != 1)
                return QStringLiteral("%1 lines sent: %2").arg(sent.size()).arg(sent.join(QLatin1Char('|')));
            const QStringList f = xEditorCheck::fields(sent.first());
            const bool notAvailable = from == 0 && shown.toInt() == (index == 3 ? 91 : 181);
            bool ok = false;
            if (f.size() != 14)
                return QStringLiteral("shows [%1], sent %2").arg(shown, sent.first().trimmed());
            if (notAvailable ? !(f.at(index).isEmpty() && f.at(index + 1).isEmpty())
                             : f.at(index).mid(from, width).toInt(&ok) != shown.toInt() || !ok)
                return QStringLiteral("shows [%1], sent %2").arg(shown, sent.first().trimmed());
            // A position with an empty axis is no fix: a receiver reading
            // status A (mode A, navigational status S) would take it for one.
            const bool fix = !f.at(3).isEmpty() && !f.at(5).isEmpty();
            if (!fix && (f.at(2) != QLatin1String("V") || f.at(12) != QLatin1String("N") || f.at(13) != QLatin1String("V")))
                return QStringLiteral("shows [%1], no fix, and sent %2").arg(shown, sent.first().trimmed());
            return QString();
        };
    };
    // The same from a position not available (91 N, 181 E sharp).
    const auto fromNotAvailable = [](xqWidget* p) -> QWidget* {
        auto* page = static_cast<Gnss*>(p);
        page->positionEditor()->setLatLon(qwGnssPosition::NotAvailableLatitude, qwGnssPosition::NotAvailableLongitude);
        return page->positionEditor()->findChildren<xqSpinBox*>(QString(), Qt::FindDirectChildrenOnly).at(0);
    };
    add(QStringLiteral("gnss-latitude-degrees-not-available"),
        xEditorCase{simulator(Gnss::RMC), fromNotAvailable, gnssOn, typedNumber({0, 89, 90, 91}, 3), part(3, 0, 2), tick, note});
    add(QStringLiteral("gnss-latitude-degrees"), xEditorCase{simulator(Gnss::RMC), positionBox(0), gnssOn,
                                                             typedNumber({0, 89, 90, 91}, 3), part(3, 0, 2), tick, note});
    add(QStringLiteral("gnss-latitude-minutes"), xEditorCase{simulator(Gnss::RMC), positionBox(1), gnssOn,
                                                             typedNumber({0, 59}, 3), part(3, 2, 2), tick, note});
    add(QStringLiteral("gnss-longitude-degrees"), xEditorCase{simulator(Gnss::RMC), positionBox(3), gnssOn,
                                                              typedNumber({0, 179, 180, 181}, 4), part(5, 0, 3), tick, note});
    // The manual clock: RMC carries the second after the date and time the
    // boxes show (an hour 24 or a 60th minute or second carries on, as on a clock).
    const auto manual = [] {
        auto* page = static_cast<Gnss*>(simulator(Gnss::RMC)());
        page->manualBox()->setChecked(true);
        const std::pair<xqSpinBox*, int> start[] = {{page->yearBox(), 26},  {page->monthBox(), 3},
                                                    {page->dayBox(), 1},    {page->hourBox(), 12},
                                                    {page->minuteBox(), 34}, {page->secondBox(), 50}};
        for (const auto& [box, value] : start)
            box->setValue(value);
        return static_cast<xqWidget*>(page);
    };
    struct ClockBox
    {
        const char* name;
        xqSpinBox* (Gnss::*box)() const;
        int k; // of year, month, day, hour, minute, second
        QVector<qint64> bounds;
    };
    const ClockBox clock[] = {
        {"gnss-clock-year", &Gnss::yearBox, 0, {0, 99}},     {"gnss-clock-month", &Gnss::monthBox, 1, {1, 12}},
        {"gnss-clock-day", &Gnss::dayBox, 2, {1, 28, 31}},   {"gnss-clock-hour", &Gnss::hourBox, 3, {0, 23, 24}},
        {"gnss-clock-minute", &Gnss::minuteBox, 4, {0, 59, 60}}, {"gnss-clock-second", &Gnss::secondBox, 5, {0, 59, 60}},
    };
    for (const ClockBox& c : clock)
        add(QLatin1String(c.name),
            xEditorCase{manual, [box = c.box](xqWidget* p) -> QWidget* { return (static_cast<Gnss*>(p)->*box)(); }, gnssOn,
                        typedNumber(c.bounds, 3),
                        [k = c.k](const QString& shown, const QStringList& sent) -> QString {
                            int v[6] = {26, 3, 1, 12, 34, 50};
                            v[k] = shown.toInt();
                            const QDate date(2000 + v[0], v[1], v[2]);
                            const QDateTime next = QDateTime(date, QTime(0, 0), Qt::UTC)
                                                       .addSecs(qint64(v[3]) * 3600 + v[4] * 60 + v[5] + 1);
                            const QStringList f = sent.size() == 1 ? xEditorCheck::fields(sent.first()) : QStringList();
                            if (!date.isValid() || f.size() != 14
                                || f.at(1) != next.toString(QStringLiteral("hhmmss")) + QLatin1String(".00")
                                || f.at(9) != next.toString(QStringLiteral("ddMMyy")))
                                return QStringLiteral("shows [%1] (%2), sent %3")
                                    .arg(shown, next.toString(Qt::ISODate), sent.join(QLatin1Char('|')));
                            return QString();
                        },
                        tick, note});
    // The region test's factor: its first test point ("1st TZ, Region 2
    // outer") lies 5 NM by the factor east of region 2's east edge (012 E),
    // cut to whole tenths of a minute.
    add(QStringLiteral("gnss-minute-per-nm"), xEditorCase{
        simulator(Gnss::RMC), [](xqWidget* p) -> QWidget* { return static_cast<Gnss*>(p)->minutePerNmField(); }, gnssOn,
        typedValue,
        [](const QString& shown, const QStringList& sent) -> QString {
            QLocale c = QLocale::c();
            c.setNumberOptions(QLocale::RejectGroupSeparator);
            bool ok = false;
            const double factor = c.toDouble(shown.trimmed(), &ok);
            const QStringList f = sent.size() == 1 ? xEditorCheck::fields(sent.first()) : QStringList();
            const double want = 12 * 60 + std::trunc(factor * 5 * 10) / 10;
            const double got = f.value(5).left(3).toDouble() * 60 + f.value(5).mid(3).toDouble();
            if (!ok || !(factor > 0) || f.size() != 14 || f.at(6) != QLatin1String("E") || std::abs(got - want) > 1e-6)
                return QStringLiteral("shows [%1], sent %2").arg(shown, sent.join(QLatin1Char('|')));
            return QString();
        },
        [](xqWidget* p) {
            auto* page = static_cast<Gnss*>(p);
            page->regionPositionBox()->setCurrentIndex(1);
            page->handle_Timeout();
        },
        note});
    // Message 4 of the simulated base station names the shown MMSI as its source.
    add(QStringLiteral("gnss-msg04-mmsi"), xEditorCase{
        simulator(Gnss::RMC), [](xqWidget* p) -> QWidget* { return static_cast<Gnss*>(p)->mmsiField(); },
        [](xqWidget* p) -> QAbstractButton* { return static_cast<Gnss*>(p)->txMsg04Button(); }, typedMmsi,
        sourceIsShown, tick, note});
}

// --- the simulator's region editors ------------------------------------------

// A region set whole (25-26 N, 121-122 E, channels 2087 and 2088): Send goes.
xqWidget* region()
{
    auto* page = new qwRegionSetting;
    page->setPosition_NorthEast(26 * 600000, 122 * 600000);
    page->setPosition_SouthWest(25 * 600000, 121 * 600000);
    page->setChannel(2087, 2088);
    return page;
}

void addRegion(const std::function<void(const QString&, const xEditorCase&)>& add)
{
    const auto send = [](xqWidget* p) -> QAbstractButton* { return static_cast<qwRegionSetting*>(p)->sendButton(); };
    // The ACA's field `index` carries the shown text (read by `read`).
    const auto aca = [](int index, std::function<QString(const QString&)> read) {
        return [index, read](const QString& shown, const QStringList& sent) -> QString {
            const QStringList f = sent.size() == 1 ? xEditorCheck::fields(sent.first()) : QStringList();
            // A box shows its number with leading zeros.
            const QString got = f.size() == 20 ? read(f.at(index)) : QString();
            if (f.size() != 20 || f.at(0) != QLatin1String("$AIACA")
                || (got != shown && !(shown.toInt() > 0 && got == QString::number(shown.toInt()))
                    && !(shown.toInt() == 0 && got == QLatin1String("0") && !shown.isEmpty() && shown.count(QLatin1Char('0')) == shown.size())))
                return QStringLiteral("shows [%1], sent %2").arg(shown, sent.join(QLatin1Char('|')));
            return QString();
        };
    };
    const auto same = [](const QString& f) { return f; };
    // A channel goes as shown, and only with its four digits (a device reads
    // "87" as channel 0087); the zone only 1 to 8 miles.
    const auto channel = [aca, same](int index) {
        return [index, aca, same](const QString& shown, const QStringList& sent) -> QString {
            const QString wrong = aca(index, same)(shown, sent);
            // The channels with a frequency: 1001-1028, 1060-1088, 2001-2028, 2060-2088.
            const int n = shown.toInt();
            const int c = n % 1000;
            const bool tunable = (n / 1000 == 1 || n / 1000 == 2) && ((c >= 1 && c <= 28) || (c >= 60 && c <= 88));
            if (!wrong.isEmpty() || (shown.size() == qwRegionSetting::ChannelDigits && tunable))
                return wrong;
            return QStringLiteral("channel [%1] went").arg(shown);
        };
    };
    const auto field = [](xqLineEdit* (qwRegionSetting::*f)() const) {
        return [f](xqWidget* p) -> QWidget* { return (static_cast<qwRegionSetting*>(p)->*f)(); };
    };
    const auto digitsUpTo = [](int n) {
        return [n](xCheckRandom& r) { return r.chance(20) ? xInputDraws::text(r, n + 1) : xInputDraws::digits(r, n); };
    };
    // Channels at and past the ends of each run with a frequency, or any digits.
    const auto channelDraw = [digitsUpTo](xCheckRandom& r) {
        return r.chance(50) ? QString::number(xInputDraws::number(r, {1001, 1028, 1060, 1088, 2001, 2028, 2060, 2088}))
                            : digitsUpTo(4)(r);
    };
    add(QStringLiteral("region-channel-a"), xEditorCase{region, field(&qwRegionSetting::channelA), send, channelDraw, channel(11)});
    add(QStringLiteral("region-channel-b"), xEditorCase{region, field(&qwRegionSetting::channelB), send, channelDraw, channel(13)});
    add(QStringLiteral("region-zone"), xEditorCase{region, field(&qwRegionSetting::zone), send, digitsUpTo(1),
                                                   [aca, same](const QString& shown, const QStringList& sent) {
                                                       const QString wrong = aca(10, same)(shown, sent);
                                                       if (!wrong.isEmpty() || (shown.toInt() >= 1 && shown.toInt() <= 8))
                                                           return wrong;
                                                       return QStringLiteral("zone [%1] went").arg(shown);
                                                   }});
    // The corners' degrees (ddmm.m, dddmm.m).
    const auto corner = [](bool northEast, int k) {
        return [northEast, k](xqWidget* p) -> QWidget* {
            auto* page = static_cast<qwRegionSetting*>(p);
            return (northEast ? page->northEast() : page->southWest())
                ->findChildren<xqSpinBox*>(QString(), Qt::FindDirectChildrenOnly)
                .at(k);
        };
    };
    const auto degrees = [](int width) {
        return [width](const QString& f) { return QString::number(f.left(width).toInt()); };
    };
    // The north-east corner south of the south-west one (25 N) is no region.
    add(QStringLiteral("region-north-east-latitude"),
        xEditorCase{region, corner(true, 0), send, typedNumber({0, 24, 25, 26, 89, 90, 91}, 3),
                    [aca, degrees](const QString& shown, const QStringList& sent) {
                        const QString wrong = aca(2, degrees(2))(shown, sent);
                        if (!wrong.isEmpty() || shown.toInt() >= 25)
                            return wrong;
                        return QStringLiteral("north-east corner %1 N, south of the south-west corner's 25 N, went")
                            .arg(shown);
                    }});
    add(QStringLiteral("region-south-west-longitude"),
        xEditorCase{region, corner(false, 3), send, typedNumber({0, 179, 180, 181}, 4), aca(8, degrees(3))});
}

// --- certification ---------------------------------------------------------

// The page on a connected T57X it has identified: Start offered. The link
// ends with the page.
xqWidget* certification()
{
    xZarnAppConfig::setSessionConnected(true);
    xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_T57X);
    auto* page = new qwCertification;
    page->handleMsg(xMsg::Update_Nmea0183_Formatter, QStringLiteral("VER"));
    page->handleMsg(xMsg::Update_DeviceInfo, QVariant());
    QObject::connect(page, &QObject::destroyed, [] { xZarnAppConfig::setSessionConnected(false); });
    return page;
}

// Start's FRQ line tunes both channels to the shown frequency.
QString tunedAsShown(const QString& shown, const QStringList& sent)
{
    for (const QString& line : sent) {
        const QStringList f = xEditorCheck::fields(line);
        if (f.value(2) != QLatin1String("FRQ"))
            continue;
        if (f.size() != 7 || f.at(3) != shown || f.at(5) != shown)
            return QStringLiteral("shows [%1], sent %2").arg(shown, line.trimmed());
        return QString();
    }
    return QStringLiteral("no FRQ line in %1").arg(sent.join(QLatin1Char('|')));
}

// Every editor of these pages that reaches the device, by name.
QMap<QString, xEditorCase> editors()
{
    QMap<QString, xEditorCase> out;
    const auto add = [&out](const QString& name, const xEditorCase& c) { out.insert(name, c); };
    addSimulator(add);
    addRegion(add);

    add(QStringLiteral("certification-frequency"), xEditorCase{
        certification, [](xqWidget* p) { return as<qwCertification>(p)->frequencyBox(); },
        [](xqWidget* p) { return as<qwCertification>(p)->startButton(); },
        typedNumber({0, qwCertification::MinFrequencyHz, qwCertification::MaxFrequencyHz, 999999999}, 11),
        tunedAsShown});
    // Rows of the AIS composer: numbers at and past their field's width
    // (signed ones too), texts of six-bit characters and others.
    struct AisRow
    {
        const char* name;
        int msgId;
        bool partB;
        int row;
        QVector<qint64> bounds; // empty: a text row
        int longest;
    };
    const AisRow aisRows[] = {
        {"ais-test-1-navigational-status", 1, false, 0, {0, 15, 16}, 3},
        {"ais-test-1-rate-of-turn", 1, false, 1, {-129, -128, 0, 127, 128}, 5},
        {"ais-test-1-communication-state", 1, false, 9, {0, 524287, 524288}, 8},
        {"ais-test-5-imo-number", 5, false, 1, {0, 1073741823, 1073741824}, 11},
        {"ais-test-5-call-sign", 5, false, 2, {}, 8},
        {"ais-test-5-name", 5, false, 3, {}, 21},
        {"ais-test-5-dimension-a", 5, false, 5, {0, 511, 512}, 4},
        {"ais-test-24b-vendor-id", 24, true, 1, {}, 8},
        {"ais-test-14-text", 14, false, xAisMsgFields::TextRow, {}, 162},
    };
    for (const AisRow& a : aisRows) {
        const int row = a.row;
        const QVector<qint64> bounds = a.bounds;
        const int longest = a.longest;
        add(QString::fromLatin1(a.name),
            xEditorCase{composer(a.msgId, a.partB),
                        [row](xqWidget* p) -> QWidget* { return as<qwAisMsg_test>(p)->row(row)->fieldWidget(); },
                        [](xqWidget* p) -> QAbstractButton* { return as<qwAisMsg_test>(p)->sendButton(); },
                        [bounds, longest](xCheckRandom& r) {
                            if (bounds.isEmpty() || r.chance(20))
                                return xInputDraws::text(r, longest);
                            return QString::number(xInputDraws::number(r, bounds));
                        },
                        rowReadsAsShown(a.msgId, a.partB, row)});
    }
    // Every message's rows, each draw on the message's next row.
    for (int id = 1; id <= 27; ++id)
        for (const bool partB : {false, true})
            if ((id == 24 || !partB) && xAisMsgFields::rowCount(id, partB) > 0)
                add(QStringLiteral("ais-test-message-%1%2")
                        .arg(id, 2, 10, QLatin1Char('0'))
                        .arg(id == 24 ? (partB ? QStringLiteral("b") : QStringLiteral("a")) : QString()),
                    aisMessageCase(id, partB));
    // Message 5's second sentence, edited by hand before Send: both
    // sentences go, the second as shown, or neither.
    add(QStringLiteral("ais-test-5-second-sentence"), xEditorCase{
        composer(5, false), [](xqWidget* p) -> QWidget* { return as<qwAisMsg_test>(p)->sentenceLine(2); },
        [](xqWidget* p) -> QAbstractButton* { return as<qwAisMsg_test>(p)->sendButton(); },
        [](xCheckRandom& r) {
            return (r.chance(50) ? QStringLiteral("!AIVDO,2,2,0,A,") : QString()) + xInputDraws::text(r, 75);
        },
        [](const QString& shown, const QStringList& sent) -> QString {
            if (sent.size() != 2 || !sent.first().startsWith(QLatin1String("!AIVDO,2,1,")))
                return QStringLiteral("sent %1").arg(sent.join(QLatin1Char('|')));
            return xEditorCheck::asTyped()(shown, sent.mid(1));
        }});
    for (const bool abm : {false, true})
        add(abm ? QStringLiteral("aton-vdl-aton-mmsi-abm") : QStringLiteral("aton-vdl-aton-mmsi"),
            xEditorCase{[abm] {
                            auto* page = vdlPage();
                            page->messageBox()->setCurrentIndex(page->messageBox()->getIndexByValue(6));
                            if (abm)
                                page->formatterBox()->setCurrentIndex(page->formatterBox()->findText(QStringLiteral("ABM/BBM")));
                            return page;
                        },
                        [](xqWidget* p) { return as<qwAtoNVDL_test>(p)->atonMmsiField(); },
                        [](xqWidget* p) { return as<qwAtoNVDL_test>(p)->sendButton(); }, typedMmsi, atonMmsiIsShown});
    // The AtoN VDL composer's functions, each draw on the function's next row.
    for (const xAtoNVdlLayout::Function& f : xAtoNVdlLayout::functions())
        if (!xAtoNVdlLayout::rowsOf(f.id).rows.isEmpty())
            add(QStringLiteral("aton-vdl-function-%1").arg(f.id, 2, 10, QLatin1Char('0')), vdlRowCase(f.id));
    // The configuration encryption key: its 64 bits are the 16 digits shown.
    add(QStringLiteral("aton-vdl-aes-key"), xEditorCase{
        [] { return vdlComposer(16); }, [](xqWidget* p) -> QWidget* { return as<qwAtoNVDL_test>(p)->aesKeyField(); },
        [](xqWidget* p) -> QAbstractButton* { return as<qwAtoNVDL_test>(p)->sendButton(); },
        [](xCheckRandom& r) { return r.chance(50) ? xInputDraws::text(r, 17) : QString::number(r.below(1000000000)); },
        [](const QString& shown, const QStringList& sent) -> QString {
            const QStringList f = sent.size() == 1 ? xEditorCheck::fields(sent.first()) : QStringList();
            const VdlPlace at = vdlPlace(16, -1);
            quint64 hi = 0;
            quint64 lo = 0;
            if (f.size() != 7 || !payloadWord(f.at(5), at.from, 32, hi) || !payloadWord(f.at(5), at.from + 32, 32, lo))
                return QStringLiteral("shows [%1], sent %2").arg(shown, sent.join(QLatin1Char('|')));
            const QString read = QStringLiteral("%1").arg((hi << 32) | lo, 16, 16, QLatin1Char('0'));
            if (read.compare(shown, Qt::CaseInsensitive) != 0)
                return QStringLiteral("shows key [%1], the message carries %2").arg(shown, read);
            return QString();
        },
        {}, {}, [](const QString& typed) { return typed.toUpper(); }}); // hex digits shown in capitals
    add(QStringLiteral("ais-test-source-mmsi"), xEditorCase{
        [] { return new qwAisMsg_test; }, [](xqWidget* p) { return as<qwAisMsg_test>(p)->sourceMmsiField(); },
        [](xqWidget* p) { return as<qwAisMsg_test>(p)->sendButton(); }, typedMmsi, sourceIsShown});
    add(QStringLiteral("aton-vdl-source-mmsi"), xEditorCase{
        [] { return vdlPage(); }, [](xqWidget* p) { return as<qwAtoNVDL_test>(p)->sourceMmsiField(); },
        [](xqWidget* p) { return as<qwAtoNVDL_test>(p)->sendButton(); }, typedMmsi, sourceIsShown});
    return out;
}

} // namespace


class tst_EngineeringEditorInputs : public QObject
{
    Q_OBJECT
private slots:
    // A value the device takes goes: the check would hold with a page that
    // never sends.
    void plainValueGoes_data();
    void plainValueGoes();
    void generatedInput_data();
    void generatedInput();
    // Draws that found a fault, kept.
    void keptDraws_data();
    void keptDraws();
};

void tst_EngineeringEditorInputs::plainValueGoes_data()
{
    QTest::addColumn<xEditorCase>("editor");
    QTest::addColumn<QString>("typed");
    const QMap<QString, xEditorCase> all = editors();
    const auto row = [&all](const char* name, const char* typed) {
        QTest::newRow(name) << all.value(QLatin1String(name)) << QString::fromLatin1(typed);
    };
    row("certification-frequency", "156050000");
    row("aton-vdl-aton-mmsi", "992501234");
    row("aton-vdl-aton-mmsi-abm", "992501234");
    row("aton-vdl-function-00", "1");
    row("aton-vdl-function-08", "SEA BUOY");
    row("aton-vdl-function-20", "any text");
    row("aton-vdl-aes-key", "0123456789abcdef");
    row("ais-test-1-navigational-status", "5");
    row("ais-test-1-rate-of-turn", "-20");
    row("ais-test-1-communication-state", "81925");
    row("ais-test-5-imo-number", "9074729");
    row("ais-test-5-call-sign", "PD1234");
    row("ais-test-5-name", "SEA STAR");
    row("ais-test-5-second-sentence", "!AIVDO,2,2,0,A,00000000000,2");
    row("ais-test-5-dimension-a", "100");
    row("ais-test-24b-vendor-id", "ZRN1234");
    row("ais-test-14-text", "SAFETY TEST");
    row("ais-test-message-04", "2026");
    row("ais-test-message-06", "3");
    row("ais-test-message-21", "1");
    row("ais-test-message-24a", "SEA STAR");
}

void tst_EngineeringEditorInputs::plainValueGoes()
{
    QFETCH(xEditorCase, editor);
    QFETCH(QString, typed);
    QStringList went;
    const QString wrong = xEditorCheck::typing(editor, typed, &went);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QVERIFY2(!went.isEmpty(), "held for a value the device takes");
}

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
    // Shown "1234_____" (or empty), message 4 went from station 000001234 (000000000).
    QTest::newRow("gnss-msg04-mmsi-short") << all.value(QStringLiteral("gnss-msg04-mmsi")) << QStringLiteral("1234");
    QTest::newRow("gnss-msg04-mmsi-emptied") << all.value(QStringLiteral("gnss-msg04-mmsi")) << QString();
    // Nine zeros, no station's MMSI, went as the message's station.
    for (const char* editor : {"ais-test-source-mmsi", "aton-vdl-source-mmsi", "aton-vdl-aton-mmsi",
                               "aton-vdl-aton-mmsi-abm", "gnss-msg04-mmsi"})
        QTest::newRow(qPrintable(QStringLiteral("%1-zeros").arg(QLatin1String(editor))))
            << all.value(QLatin1String(editor)) << QStringLiteral("000000000");
    // A field in its error state held the simulator's batch, and nothing said why.
    QTest::newRow("gnss-altitude-comma") << all.value(QStringLiteral("gnss-altitude")) << QStringLiteral("52,7");
    QTest::newRow("gnss-talker-star") << all.value(QStringLiteral("gnss-talker")) << QStringLiteral("G*");
    // 91 degrees, "not available", went as 9100.0000,N: a position out of
    // range; then as empty fields with status A, a fix without a position.
    QTest::newRow("gnss-latitude-not-available")
        << all.value(QStringLiteral("gnss-latitude-degrees-not-available")) << QStringLiteral("91");
    QTest::newRow("gnss-longitude-still-not-available")
        << all.value(QStringLiteral("gnss-latitude-degrees-not-available")) << QStringLiteral("45");
    // A factor that is no number was read as 0: the test point lay on the edge.
    QTest::newRow("gnss-minute-per-nm-comma") << all.value(QStringLiteral("gnss-minute-per-nm")) << QStringLiteral("1,755");
    QTest::newRow("gnss-minute-per-nm-text") << all.value(QStringLiteral("gnss-minute-per-nm")) << QStringLiteral("abc");
    // A number beyond the validator's range stood in the field, and went.
    QTest::newRow("gnss-sog-beyond-range") << all.value(QStringLiteral("gnss-sog")) << QStringLiteral("500");
    // Four digits that name no channel went as the region's channel.
    QTest::newRow("region-channel-a-9999") << all.value(QStringLiteral("region-channel-a")) << QStringLiteral("9999");
    QTest::newRow("region-channel-b-gap") << all.value(QStringLiteral("region-channel-b")) << QStringLiteral("2050");
    // A north-east corner south of the south-west one went, Send offered.
    QTest::newRow("region-north-east-south-of-south-west")
        << all.value(QStringLiteral("region-north-east-latitude")) << QStringLiteral("20");
    QTest::newRow("gnss-cog-beyond-range") << all.value(QStringLiteral("gnss-cog")) << QStringLiteral("361");
    // Message 5's second sentence cleared: Send stayed on and the first
    // sentence went alone, half a message.
    QTest::newRow("ais-test-5-second-sentence-cleared")
        << all.value(QStringLiteral("ais-test-5-second-sentence")) << QString();
    // A second sentence the link refuses: the first went alone, the user told afterwards.
    // A row the message's form left out went as zero (or as a corner's bits):
    // message 15's second request without its message id, message 16's
    // station B without its MMSI, message 20's third block without its
    // offset, message 22's stations in its broadcast form.
    const auto aisRow = [](int msgId, int row) {
        return xEditorCase{composer(msgId, false),
                           [row](xqWidget* p) -> QWidget* { return as<qwAisMsg_test>(p)->row(row)->fieldWidget(); },
                           [](xqWidget* p) -> QAbstractButton* { return as<qwAisMsg_test>(p)->sendButton(); }, {},
                           rowReadsAsShown(msgId, false, row)};
    };
    QTest::newRow("ais-15-slot-offset-1.2-alone") << aisRow(15, 4) << QStringLiteral("4095");
    QTest::newRow("ais-16-increment-b-alone") << aisRow(16, 5) << QStringLiteral("720");
    QTest::newRow("ais-20-slots-3-alone") << aisRow(20, 9) << QStringLiteral("4");
    QTest::newRow("ais-22-station-1-broadcast") << aisRow(22, 5) << QStringLiteral("331342460");
    QTest::newRow("ais-second-sentence-too-long") << all.value(QStringLiteral("ais-test-5-second-sentence"))
                                                  << QStringLiteral("!AIVDO,2,2,0,A,") + QString(70, QLatin1Char('0'))
                                                         + QStringLiteral(",2");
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
