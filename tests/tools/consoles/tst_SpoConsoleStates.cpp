// The Ship Data console's SPO builder over generated states of an AtoN
// station (xDeviceStates; a T573), a new link each: the device holds outputs
// from each field's whole domain (flags beyond 0 and 1, empty fields,
// letters, escapes, numbers beyond 32 bits), and now and then its SPO reply
// is lost. The user types an MMSI (reserved characters, '*', blanks at the
// ends, over-long) and sets the VSI boxes. For every state:
// - the controls show what the device reported; without a reply Send is
//   refused with a reason that names SPO, and no sentence is shown;
// - Send transmits exactly the preview: the MMSI as shown, every output as
//   the device reported it, a VSI box the user turned as 1 or 0; the device
//   then holds that, and nothing else changed;
// - what cannot go as shown is refused before sending, the reason on Send,
//   and no SPO reaches the device.
// A failure names the seed and the smallest failing state (ZARN_CHECK_SEED,
// ZARN_CHECK_STATES run others by hand).
#include "tools/consoles/qwCmd_ShipData.h"
#include "tools/consoles/xCmd_ShipData.h"

#include "nmea/xNmea0183_ex.h"
#include "support/xDeviceCheck.h"
#include "tConsoleStates.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"

#include <QtTest>

namespace {

// The SPO builder's state: the outputs the device holds (fields 2 to 14 of
// its SPO) and what the user sets.
struct tSpo
{
    bool mmsiTyped = false;
    QString mmsi;
    int vdm = -1; // the box set by the user (0, 1), -1: left as shown
    int vdo = -1;
};
tSpo g_Spo;

xDeviceChange input(const QByteArray& text, std::function<void(tSpo&)> set)
{
    return {text, [set](xSimDevice&) { set(g_Spo); }};
}

using tConsoleStates::drawTyped;
using tConsoleStates::quoted;

QString bodyOf(const QString& line)
{
    const int star = line.lastIndexOf(QLatin1Char('*'));
    return star < 0 ? line : line.left(star);
}

// The SPO sentences the device received since `from`.
QStringList spoReceived(const xSimDevice& device, int from, const QByteArray& prefix)
{
    QStringList out;
    for (const QByteArray& line : device.received().mid(from))
        if (line.startsWith(prefix))
            out << QString::fromLatin1(line).trimmed();
    return out;
}

const QByteArray kSpoStart = "$AISPO,x,E,0,1,1,0,0,0,0,0,0,0,0,0,C";

QVector<xDeviceField> spoFields()
{
    QVector<xDeviceField> out;
    for (int k = 2; k <= 14; ++k)
        out << xDeviceField{"SPO field " + QByteArray::number(k), [k](xCheckRandom& r) {
                                const QByteArray v = r.pick(QVector<QByteArray>{
                                    "0", "1", "2", "9", "-1", "", "E", "A", "a", "2147483648", "99999999999", "^2C"});
                                return xDeviceChange{"the device's SPO field " + QByteArray::number(k) + " [" + v + "]",
                                                     [k, v](xSimDevice& d) {
                                                         QByteArrayList f = d.outputSelection();
                                                         f[k] = v;
                                                         d.setOutputSelection(f.join(','));
                                                     }};
                            }};
    out << xDeviceField{"SPO MMSI", [](xCheckRandom& r) {
                            // Now and then far beyond an MMSI: a sentence longer than 82 characters.
                            const QString t = drawTyped(r, r.branch(20) ? 60 : 9);
                            return input("SPO MMSI typed " + quoted(t), [t](tSpo& in) {
                                in.mmsiTyped = true;
                                in.mmsi = t;
                            });
                        }};
    for (int box = 0; box < 2; ++box)
        out << xDeviceField{box == 0 ? "SPO VDM box" : "SPO VDO box", [box](xCheckRandom& r) {
                                const int on = r.choose(2);
                                return input(QByteArray(box == 0 ? "SPO VDM box set " : "SPO VDO box set ")
                                                 + QByteArray::number(on),
                                             [box, on](tSpo& in) { (box == 0 ? in.vdm : in.vdo) = on; });
                            }};
    return out;
}

// A device's VSI field as a box shows it: on for a number other than 0;
// off for 0 and for what a switch cannot hold (empty, a letter, a number
// beyond 32 bits), which goes back as it came unless the user turns the box.
bool shownOn(const QByteArray& field)
{
    bool ok = false;
    const int v = field.toInt(&ok);
    return ok && v != 0;
}

} // namespace

class tst_SpoConsoleStates : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void states();

private:
    QString spoCheck(const xDeviceState& state);

    QTemporaryDir m_Dir;
    xWholeRoad* m_Road = nullptr;
    qwCmd_ShipData* m_Page = nullptr;
};

void tst_SpoConsoleStates::initTestCase()
{
    QVERIFY(tConsoleStates::start(m_Dir));
}

QString tst_SpoConsoleStates::spoCheck(const xDeviceState& state)
{
    g_Spo = tSpo();
    const auto prepare = [&state](xSimDevice& d) {
        d.setOutputSelection(kSpoStart);
        state.applyTo(d);
    };
    if (!m_Road->reconnectDevice(xSimDevice::T573, xSimDevice::LinkPty, 10000, prepare))
        return QStringLiteral("the device does not connect");
    xSimDevice& device = *m_Road->device();
    xDeviceCheck check(*m_Road);
    check.setQuietMs(50);
    // The read reached SPO (answered or not), and what came back has
    // reached the console.
    if (!QTest::qWaitFor([&] { return !spoReceived(device, 0, "$AIAIQ,SPO").isEmpty(); }, 10000) || !check.settle())
        return QStringLiteral("the read at the link's start does not end");
    m_Road->drain();
    check.mark();
    const int from = device.received().size();
    const QByteArrayList held = device.outputSelection();
    const bool reported = !state.silencesAny();

    qwCmd_SPO* spo = m_Page->spo();
    QStringList wrong;
    // What the controls show before the user touches them.
    if (!reported) {
        if (spo->sendButton()->isEnabled() || !spo->sendButton()->toolTip().contains(QLatin1String("SPO"))
            || !spo->preview()->text().isEmpty())
            wrong << QStringLiteral("no SPO reply, yet Send is %1 with [%2] and the preview shows [%3]")
                         .arg(spo->sendButton()->isEnabled() ? "enabled" : "disabled", spo->sendButton()->toolTip(),
                              spo->preview()->text());
    } else {
        if (spo->mmsiField()->text() != QLatin1String(xSimDevice::UniqueIdentifier))
            wrong << QStringLiteral("the MMSI field shows [%1], the device reported [%2]")
                         .arg(spo->mmsiField()->text(), QLatin1String(xSimDevice::UniqueIdentifier));
        if (spo->vdmBox()->isChecked() != shownOn(held[12]) || spo->vdoBox()->isChecked() != shownOn(held[13]))
            wrong << QStringLiteral("the VSI boxes show %1 %2, the device holds [%3] [%4]")
                         .arg(spo->vdmBox()->isChecked())
                         .arg(spo->vdoBox()->isChecked())
                         .arg(QString::fromLatin1(held[12]), QString::fromLatin1(held[13]));
    }

    // The user's inputs.
    if (g_Spo.mmsiTyped)
        xDeviceCheck::type(spo->mmsiField(), g_Spo.mmsi);
    if (g_Spo.vdm >= 0)
        spo->vdmBox()->setChecked(g_Spo.vdm == 1);
    if (g_Spo.vdo >= 0)
        spo->vdoBox()->setChecked(g_Spo.vdo == 1);

    // The sentence the controls stand for: a box left as the device's state
    // keeps the device's field.
    QString shown = QStringLiteral("$AISPO,") + spo->mmsiField()->text();
    for (int k = 2; k <= 14; ++k) {
        QByteArray f = held[k];
        xqCheckBox* box = k == 12 ? spo->vdmBox() : k == 13 ? spo->vdoBox() : nullptr;
        if (box && box->isChecked() != shownOn(f))
            f = box->isChecked() ? "1" : "0";
        shown += QLatin1Char(',') + QString::fromLatin1(f);
    }
    shown += QStringLiteral(",C");
    bool goes = reported && shown.size() + 5 <= 82;
    for (const QChar c : spo->mmsiField()->text())
        goes = goes && c.unicode() >= 0x20 && c.unicode() <= 0x7E
               && !xNmea0183_ex::isReservedCharacter(char(c.unicode()));
    xqPushButton* send = spo->sendButton();
    const QString preview = spo->preview()->text();
    if (goes && !send->isEnabled()) {
        wrong << QStringLiteral("Send refused [%1]: %2").arg(shown, send->toolTip());
    } else if (!goes && send->isEnabled()) {
        wrong << QStringLiteral("[%1] cannot go as shown, yet Send is enabled").arg(shown);
    } else if (!goes && (reported ? !send->toolTip().startsWith(QLatin1String("Not sent:"))
                                  : !send->toolTip().contains(QLatin1String("SPO")))) {
        wrong << QStringLiteral("Send refused [%1] with the reason [%2]").arg(shown, send->toolTip());
    } else if (goes && (bodyOf(preview) != shown || preview != xCmdSentence::preview(shown))) {
        wrong << QStringLiteral("the preview shows [%1], the controls [%2]").arg(preview, shown);
    }
    send->click();
    const auto spoLines = [&] { return spoReceived(device, from, "$AISPO,"); };
    if (goes && !QTest::qWaitFor([&] { return !spoLines().isEmpty(); }, 10000))
        wrong << QStringLiteral("Send was enabled, the device received no SPO") ;
    if (!check.settle({}, 50))
        wrong << QStringLiteral("the road is not quiet");
    const QStringList got = spoLines();
    if (goes && got != QStringList{preview})
        wrong << QStringLiteral("the device received [%1], the preview showed [%2]").arg(got.join(' '), preview);
    if (!goes && !got.isEmpty())
        wrong << QStringLiteral("refused, yet the device received [%1]").arg(got.join(' '));
    // A device takes only what names it: another unit's identifier typed
    // goes as shown and the device ignores it.
    const bool named = spo->mmsiField()->text() == QString::fromLatin1(device.mmsi());
    if (goes && named && QString::fromLatin1(device.state().value("SPO")) != shown.section(QLatin1Char(','), 2, 14))
        wrong << QStringLiteral("the device holds [%1], the controls show [%2]")
                     .arg(QString::fromLatin1(device.state().value("SPO")), shown);
    for (const QByteArray& key : check.changed())
        if (key != "SPO")
            wrong << QStringLiteral("changed beyond SPO: ") + check.changedText();
    for (const xSimDevice::Drop& d : check.dropped())
        if (named || d.reason != "addressed to another unit") {
            wrong << check.droppedText();
            break;
        }
    wrong.removeAll(QString());
    return wrong.join(QLatin1Char('\n'));
}

void tst_SpoConsoleStates::states()
{
    // A new link for every state: the AtoN station's read paced at 20 ms a
    // line rather than the agent's test pace.
    xWholeRoad whole({20, 20, 20, 5});
    m_Page = new qwCmd_ShipData;
    QVERIFY(whole.adoptPage(m_Page));
    m_Road = &whole;
    const xDeviceStates states(spoFields(), {"$AIAIQ,SPO"}, xCheckBudgets::SpoConsoleStates);
    const QString wrong = states.check([this](const xDeviceState& state) { return spoCheck(state); });
    m_Road = nullptr;
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QTEST_MAIN(tst_SpoConsoleStates)
#include "tst_SpoConsoleStates.moc"
