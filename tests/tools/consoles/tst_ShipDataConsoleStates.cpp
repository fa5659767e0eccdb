// The Ship Data console's MID, SSD and EPV builders over generated states
// (xDeviceStates): the device (a K765) holds its own ship static data and
// MMSI from each field's whole domain, and the user's inputs come from each
// control's whole domain (texts with ^hh escapes, reserved characters, two
// blanks, lower case, blanks at the ends, empty, the longest and longer,
// over-long for a sentence; numbers at and beyond their ends). For every state, after each builder's
// Send:
// - the device receives exactly the preview, whose fields are what the
//   controls show, byte for byte; an SSD it takes is what it then holds;
// - what cannot go as shown is refused before sending, the reason on Send,
//   and nothing of that builder reaches the device;
// - nothing else on the device changes.
// A failure names the seed and the smallest failing state (ZARN_CHECK_SEED,
// ZARN_CHECK_STATES run others by hand).
#include "tools/consoles/qwCmd_ShipData.h"

#include "support/xDeviceCheck.h"
#include "tConsoleStates.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"

#include <QtTest>

#include <climits>

namespace {

using S = xDeviceStates;

// What the user sets on the three builders in one state; the start-up
// values unless a field of the state draws another.
struct tInputs
{
    bool mmsiOn = false;
    int mmsi = 0;
    bool imoOn = false;
    int imo = 0;
    bool midPzrn = false;
    QString callSign;
    QString shipName;
    std::array<int, 4> dims{};
    bool dte = false;
    int sourceItem = 0;
    QString protectedSentence = QStringLiteral("EPV");
    QString uniqueId;
    int levelItem = 1;
    QString password = QStringLiteral("pw");
    QString value;
};
tInputs g_In;

xDeviceChange input(const QByteArray& text, std::function<void(tInputs&)> set)
{
    return {text, [set](xSimDevice&) { set(g_In); }};
}

int drawInt(xCheckRandom& r)
{
    return r.pick(QVector<int>{INT_MIN, -1, 0, 5, 999999999, 1000000000, INT_MAX, int(r.below(INT_MAX))});
}

using tConsoleStates::drawTyped;
using tConsoleStates::quoted;

QVector<xDeviceField> fields()
{
    QVector<xDeviceField> out;
    // The device's own data.
    out << S::ownShipField("$AISSD", 1, [](xCheckRandom& r) { return S::drawText(r, 7); })
        << S::ownShipField("$AISSD", 2, [](xCheckRandom& r) { return S::drawText(r, 20); })
        << S::ownShipField("$AISSD", 3,
                           [](xCheckRandom& r) { return QByteArray::number(S::drawNumber(r, {0, 40, 511}, 0, 511, true)); });
    out << xDeviceField{"MMSI", [](xCheckRandom& r) {
                            const QByteArray mmsi = r.pick(QVector<QByteArray>{"", "211000042", "000000001", "999999999"});
                            return xDeviceChange{"the device's MMSI [" + mmsi + "]",
                                                 [mmsi](xSimDevice& d) { d.setMmsi(mmsi); }};
                        }};
    // The user's inputs.
    out << xDeviceField{"MID MMSI", [](xCheckRandom& r) {
                            const int v = drawInt(r);
                            return input("MID MMSI " + QByteArray::number(v), [v](tInputs& in) {
                                in.mmsiOn = true;
                                in.mmsi = v;
                            });
                        }};
    out << xDeviceField{"MID IMO", [](xCheckRandom& r) {
                            const int v = drawInt(r);
                            return input("MID IMO " + QByteArray::number(v), [v](tInputs& in) {
                                in.imoOn = true;
                                in.imo = v;
                            });
                        }};
    out << xDeviceField{"MID form", [](xCheckRandom&) {
                            return input("MID PZRN form", [](tInputs& in) { in.midPzrn = true; });
                        }};
    out << xDeviceField{"SSD call sign", [](xCheckRandom& r) {
                            const QString t = drawTyped(r, 7);
                            return input("SSD call sign typed " + quoted(t), [t](tInputs& in) { in.callSign = t; });
                        }};
    out << xDeviceField{"SSD name", [](xCheckRandom& r) {
                            const QString t = drawTyped(r, 20);
                            return input("SSD name typed " + quoted(t), [t](tInputs& in) { in.shipName = t; });
                        }};
    out << xDeviceField{"SSD dimensions", [](xCheckRandom& r) {
                            std::array<int, 4> dims{};
                            QByteArray text = "SSD dimensions";
                            for (size_t k = 0; k < 4; ++k) {
                                const int high = k < 2 ? 511 : 63;
                                dims[k] = int(S::drawNumber(r, {0, high / 2}, 0, high, true));
                                text += ' ' + QByteArray::number(dims[k]);
                            }
                            return input(text, [dims](tInputs& in) { in.dims = dims; });
                        }};
    out << xDeviceField{"SSD DTE and source", [](xCheckRandom& r) {
                            const bool dte = r.branch(50);
                            const int source = r.choose(2);
                            return input("SSD DTE " + QByteArray::number(dte) + " source item " + QByteArray::number(source),
                                         [=](tInputs& in) {
                                             in.dte = dte;
                                             in.sourceItem = source;
                                         });
                        }};
    out << xDeviceField{"EPV unique id", [](xCheckRandom& r) {
                            const QString t = drawTyped(r, 15);
                            return input("EPV unique id typed " + quoted(t), [t](tInputs& in) { in.uniqueId = t; });
                        }};
    out << xDeviceField{"EPV value", [](xCheckRandom& r) {
                            // Now and then far beyond a value: a sentence longer than 82 characters.
                            const QString t = drawTyped(r, r.branch(20) ? 70 : 9);
                            return input("EPV value typed " + quoted(t), [t](tInputs& in) { in.value = t; });
                        }};
    out << xDeviceField{"EPV protected sentence and level", [](xCheckRandom& r) {
                            const QString t = drawTyped(r, 3);
                            const int level = r.choose(2);
                            return input("SPW sentence typed " + quoted(t) + " level item " + QByteArray::number(level),
                                         [=](tInputs& in) {
                                             in.protectedSentence = t;
                                             in.levelItem = level;
                                         });
                        }};
    out << xDeviceField{"EPV password", [](xCheckRandom& r) {
                            const QString t = drawTyped(r, 12);
                            return input("SPW password typed " + quoted(t), [t](tInputs& in) { in.password = t; });
                        }};
    return out;
}

QString bodyOf(const QString& line)
{
    const int star = line.lastIndexOf(QLatin1Char('*'));
    return star < 0 ? line : line.left(star);
}

// The sentences of one builder the device received since `from`.
QStringList receivedOf(const xSimDevice& device, int from, const QStringList& prefixes)
{
    QStringList out;
    for (const QByteArray& line : device.received().mid(from)) {
        const QString text = QString::fromLatin1(line).trimmed();
        for (const QString& p : prefixes)
            if (text.startsWith(p))
                out << text;
    }
    return out;
}

} // namespace

class tst_ShipDataConsoleStates : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void states();

private:
    QString stateCheck(const xDeviceState& state);
    // Send of one builder: the device receives exactly the preview, whose
    // body is `shown`; or Send is refused with its reason and nothing of
    // the builder arrives.
    QString sendOne(const char* name, xqPushButton* send, const QString& preview, const QString& shown,
                    const QStringList& prefixes);

    QTemporaryDir m_Dir;
    xWholeRoad* m_Road = nullptr;
    qwCmd_ShipData* m_Page = nullptr;
};

void tst_ShipDataConsoleStates::initTestCase()
{
    QVERIFY(tConsoleStates::start(m_Dir));
}

QString tst_ShipDataConsoleStates::sendOne(const char* name, xqPushButton* send, const QString& preview,
                                           const QString& shown, const QStringList& prefixes)
{
    xSimDevice& device = *m_Road->device();
    const int from = device.received().size();
    xDeviceCheck check(*m_Road);
    check.setQuietMs(50);
    if (!send->isEnabled()) {
        if (!send->toolTip().startsWith(QLatin1String("Not sent:")))
            return QStringLiteral("%1: Send disabled without a reason [%2]").arg(QLatin1String(name), send->toolTip());
        send->click();
        if (!check.settle({}, 50))
            return QStringLiteral("%1: the road is not quiet").arg(QLatin1String(name));
        const QStringList got = receivedOf(device, from, prefixes);
        return got.isEmpty() ? QString()
                             : QStringLiteral("%1: refused, yet the device received %2")
                                   .arg(QLatin1String(name), got.join(QLatin1Char(' ')));
    }
    send->click();
    if (!QTest::qWaitFor([&] { return !receivedOf(device, from, prefixes).isEmpty(); }, 5000) || !check.settle({}, 50))
        return QStringLiteral("%1: Send was enabled, the device received nothing; the preview showed [%2]")
            .arg(QLatin1String(name), preview);
    const QStringList got = receivedOf(device, from, prefixes);
    if (got != QStringList{preview})
        return QStringLiteral("%1: the device received [%2], the preview showed [%3]")
            .arg(QLatin1String(name), got.join(QLatin1Char(' ')), preview);
    if (bodyOf(preview) != shown)
        return QStringLiteral("%1: sent [%2], the controls show [%3]").arg(QLatin1String(name), preview, shown);
    if (!check.dropped().isEmpty())
        return QStringLiteral("%1: ").arg(QLatin1String(name)) + check.droppedText();
    return QString();
}

QString tst_ShipDataConsoleStates::stateCheck(const xDeviceState& state)
{
    xSimDevice& device = *m_Road->device();
    device.setOwnShipSentence("$AISSD,SIMCALL,SIM VESSEL,40,10,4,6,0,AI");
    device.setMmsi(xSimDevice::UniqueIdentifier);
    g_In = tInputs();
    state.applyTo(device);
    xDeviceCheck check(*m_Road);
    check.mark();

    // The user's inputs, as the user sets them.
    qwCmd_PMID* mid = m_Page->pmid();
    mid->mmsiBox()->setChecked(g_In.mmsiOn);
    mid->mmsiNumber()->setValue(g_In.mmsi);
    mid->imoBox()->setChecked(g_In.imoOn);
    mid->imoNumber()->setValue(g_In.imo);
    mid->formBox()->setChecked(!g_In.midPzrn); // a change, so the builder composes
    mid->formBox()->setChecked(g_In.midPzrn);
    qwCmd_SSD* ssd = m_Page->ssd();
    xDeviceCheck::type(ssd->callSignField(), g_In.callSign);
    xDeviceCheck::type(ssd->shipNameField(), g_In.shipName);
    for (int k = 0; k < 4; ++k)
        ssd->dimension(k)->setValue(g_In.dims[size_t(k)]);
    ssd->dteBox()->setChecked(!g_In.dte);
    ssd->dteBox()->setChecked(g_In.dte);
    ssd->sourceList()->setCurrentIndex(g_In.sourceItem);
    qwCmd_EPV* epv = m_Page->epv();
    xDeviceCheck::type(epv->protectedSentenceField(), g_In.protectedSentence);
    xDeviceCheck::type(epv->uniqueIdField(), g_In.uniqueId);
    epv->levelList()->setCurrentIndex(g_In.levelItem);
    xDeviceCheck::type(epv->passwordField(), g_In.password);
    xDeviceCheck::type(epv->valueField(), g_In.value);

    QStringList wrong;
    // MID: each number as its box shows it, or an empty field.
    {
        const QString preview = mid->preview()->text();
        QStringList f = bodyOf(preview).split(QLatin1Char(','));
        const int at = g_In.midPzrn ? 3 : 1;
        const auto shownField = [](bool on, int value, const QString& sent) {
            return on ? sent.toLongLong() == value && !sent.isEmpty() : sent.isEmpty();
        };
        QString shown = bodyOf(preview);
        if (f.size() != at + 2 || !shownField(g_In.mmsiOn, mid->mmsiNumber()->value(), f[at])
            || !shownField(g_In.imoOn, mid->imoNumber()->value(), f[at + 1]))
            shown = QStringLiteral("MMSI %1 %2, IMO %3 %4")
                        .arg(g_In.mmsiOn ? "on" : "off")
                        .arg(mid->mmsiNumber()->value())
                        .arg(g_In.imoOn ? "on" : "off")
                        .arg(mid->imoNumber()->value());
        wrong << sendOne("MID", mid->sendButton(), preview, shown, {"$PMID,", "$PZRN,C,MID,"});
    }
    // SSD: the texts as the fields show them, the numbers as the boxes do.
    QString ssdShown = QStringLiteral("$AISSD,") + ssd->callSignField()->text() + QLatin1Char(',')
                       + ssd->shipNameField()->text();
    for (int k = 0; k < 4; ++k)
        ssdShown += QLatin1Char(',') + QString::number(ssd->dimension(k)->value());
    ssdShown += QLatin1Char(',') + QString::number(ssd->dteBox()->isChecked() ? 1 : 0) + QLatin1Char(',')
                + ssd->sourceList()->currentData().toString();
    const bool ssdSent = ssd->sendButton()->isEnabled();
    wrong << sendOne("SSD", ssd->sendButton(), ssd->preview()->text(), ssdShown, {"$AISSD,"});
    if (ssdSent && QString::fromLatin1(device.ownShipSentence("SSD")) != ssdShown)
        wrong << QStringLiteral("SSD: the device holds [%1], the controls show [%2]")
                     .arg(QString::fromLatin1(device.ownShipSentence("SSD")), ssdShown);
    // EPV: the fields as typed.
    const QString epvShown = QStringLiteral("$AIEPV,C,AI,") + epv->uniqueIdField()->text() + QStringLiteral(",106,")
                             + epv->valueField()->text();
    wrong << sendOne("EPV", epv->sendButton(), epv->epvPreview()->text(), epvShown, {"$AIEPV,", "$AISPW,"});

    // Nothing else on the device changed.
    for (const QByteArray& key : check.changed())
        if (key != "SSD" && key != "MMSI")
            wrong << QStringLiteral("changed beyond the builders: ") + check.changedText();
    wrong.removeAll(QString());
    return wrong.join(QLatin1Char('\n'));
}

void tst_ShipDataConsoleStates::states()
{
    m_Page = new qwCmd_ShipData;
    const QString wrong = tConsoleStates::run(m_Page, xSimDevice::K765, m_Road, fields(), xCheckBudgets::ShipDataConsoleStates,
                                              [this](const xDeviceState& state) { return stateCheck(state); });
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QTEST_MAIN(tst_ShipDataConsoleStates)
#include "tst_ShipDataConsoleStates.moc"
