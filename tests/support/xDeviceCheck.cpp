#include "support/xDeviceCheck.h"

#include "core/xMsg.h"
#include "core/xTxItem.h"
#include "core/xqBurstCoalescer.h"
#include "core/xqMsgInbox.h"
#include "support/xWholeRoad.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

xDeviceCheck::xDeviceCheck(xWholeRoad& road) : m_Road(&road)
{
    qRegisterMetaType<xDeviceCheckEdit>();
    qRegisterMetaType<xDeviceCheckPrepare>();
}

xDeviceCheck::xDeviceCheck(xSimDevice& device) : m_Device(&device) {}

xSimDevice& xDeviceCheck::device() const
{
    return m_Road ? *m_Road->device() : *m_Device;
}

namespace {

// Runs the events that come, waiting for one when there are none, and
// returns at most `capMs` later. What settle() watches changes as events
// run (a line the device took, a message a page handled, an outcome): it
// sees each change as soon as it comes, and burns nothing while the road
// waits on a paced link or a timer, as a wait of a millisecond at a time did.
// What changes on another thread alone is seen at the cap.
void runEventsFor(int capMs)
{
    QTimer cap;
    cap.setSingleShot(true);
    cap.start(capMs);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

int xDeviceCheck::busSize() const
{
    return m_Road ? m_Road->journal().countOf(QString::fromLatin1(xWholeRoad::kMain)) : 0;
}

bool xDeviceCheck::settle(const std::function<bool()>& busy, int quietMs, int timeoutMs)
{
    xSimDevice* device = m_Road ? m_Road->device() : nullptr;
    if (!device)
        return false;
    if (quietMs < 0)
        quietMs = m_QuietMs;
    QElapsedTimer total;
    total.start();
    const auto snapshot = [&] {
        return std::make_tuple(busSize(), device->received().size(), device->sentLineCount());
    };
    // Every line the device wrote came off the link (the rest of the road
    // takes it: dry() below).
    const auto delivered = [&] {
        return m_Road->seenCount(xMsg::Session_DataReceive) >= device->sentLineCount();
    };
    // Every item handed to the road has its outcome (the link wrote it, or
    // said why not).
    const auto answered = [&] {
        const xMsgJournal& journal = m_Road->journal();
        const QString main = QString::fromLatin1(xWholeRoad::kMain);
        const int items = journal.countOf(main, xMsg::Send_NMEA0183_Data)
                          + journal.countOf(main, xMsg::Send_NMEA0183_Data_WithoutPromptInConsole)
                          + journal.countOf(main, xMsg::Session_DataTransmit_RawData);
        return journal.countOf(main, xMsg::Session_DataTransmit_Outcome) >= items;
    };
    // Every message on the bus handled to its end by its receiver (what the
    // pages were handed included, however far behind a loaded machine holds
    // them), and no refresh held back for a burst's end.
    const auto dry = [] {
        return xqMsgInbox::undeliveredMessages() == 0 && xqBurstCoalescer::pendingCount() == 0;
    };
    auto last = snapshot();
    QElapsedTimer quiet;
    quiet.start();
    while (total.elapsed() < timeoutMs) {
        runEventsFor(10);
        const auto now = snapshot();
        const bool working = (busy && busy()) || m_Road->agent().isCommandRunning() || !delivered() || !answered()
                             || m_Road->inFlight() || !dry();
        if (now != last || working) {
            last = now;
            quiet.restart();
        } else if (quiet.elapsed() >= quietMs) {
            // Quiet here: once more after what the receive road's stages
            // still hold has reached the pages.
            m_Road->drain();
            if (snapshot() == now && dry())
                return true;
            last = snapshot();
            quiet.restart();
        }
    }
    return false;
}

void xDeviceCheck::mark()
{
    m_Before = device().state();
    m_DropsAtMark = device().dropped().size();
    m_BusAtMark = busSize();
    m_OutcomesAtMark = m_Road ? m_Road->seenCount(xMsg::Session_DataTransmit_Outcome) : 0;
}

QStringList xDeviceCheck::notWritten() const
{
    QStringList out;
    if (!m_Road)
        return out;
    const QVector<xMsgEntry> outcomes = m_Road->seen(xMsg::Session_DataTransmit_Outcome);
    for (int i = m_OutcomesAtMark; i < outcomes.size(); ++i) {
        const xTxOutcome o = outcomes[i].var.value<xTxOutcome>();
        if (!o.isWritten())
            out << QStringLiteral("%1 (%2)").arg(o.item.shownText().trimmed(), o.reason);
    }
    return out;
}

QByteArrayList xDeviceCheck::changed() const
{
    return xSimDevice::differences(m_Before, device().state());
}

QString xDeviceCheck::changedText() const
{
    const xSimDevice::State now = device().state();
    QStringList out;
    for (const QByteArray& key : xSimDevice::differences(m_Before, now))
        out << QStringLiteral("%1: [%2] -> [%3]")
                   .arg(QString::fromLatin1(key), QString::fromLatin1(m_Before.value(key)),
                        QString::fromLatin1(now.value(key)));
    return out.join(QLatin1Char('\n'));
}

QByteArray xDeviceCheck::value(const QByteArray& key) const
{
    return device().state().value(key);
}

QVector<xSimDevice::Drop> xDeviceCheck::dropped() const
{
    return device().dropped().mid(m_DropsAtMark);
}

QString xDeviceCheck::droppedText() const
{
    QStringList out;
    for (const xSimDevice::Drop& d : dropped())
        out << QStringLiteral("%1 (%2)").arg(QString::fromLatin1(d.line.trimmed()), QString::fromLatin1(d.reason));
    return out.join(QLatin1Char('\n'));
}

QByteArrayList xDeviceCheck::sent() const
{
    QByteArrayList out;
    if (!m_Road)
        return out;
    const QVector<xMsgEntry> entries = m_Road->journal().entriesOf(QString::fromLatin1(xWholeRoad::kMain));
    for (int i = m_BusAtMark; i < entries.size(); ++i) {
        const int msg = entries[i].msg;
        if (msg == xMsg::Send_NMEA0183_Data || msg == xMsg::Send_NMEA0183_Data_WithoutPromptInConsole)
            out << xTxItem::fromPayload(entries[i].var).bytes;
    }
    return out;
}

void xDeviceCheck::addColumns()
{
    QTest::addColumn<int>("product");
    QTest::addColumn<xDeviceCheckPrepare>("prepare");
    QTest::addColumn<xDeviceCheckEdit>("edit");
    QTest::addColumn<xSimDevice::State>("expected");
    QTest::addColumn<QString>("refusal");
}

QString xDeviceCheck::verdict(const xSimDevice::State& expected, const QString& refusal, const QString& shown) const
{
    QStringList wrong;
    if (!dropped().isEmpty())
        wrong << QStringLiteral("the device dropped:\n") + droppedText();
    const QStringList unsent = notWritten();
    if (!unsent.isEmpty())
        wrong << QStringLiteral("not written to the device:\n") + unsent.join(QLatin1Char('\n'));
    const QByteArrayList differ = changed();
    if (!refusal.isEmpty()) {
        if (!shown.contains(refusal))
            wrong << QStringLiteral("the page shows [%1], not the refusal [%2]").arg(shown, refusal);
        if (!differ.isEmpty())
            wrong << QStringLiteral("refused, but the device changed:\n") + changedText();
        return wrong.join(QLatin1Char('\n'));
    }
    // A device left as it was may also mean nothing went: a row that expects
    // no change and no refusal expects Program to have gone.
    if (expected.isEmpty() && !shown.isEmpty())
        wrong << QStringLiteral("Program was refused: ") + shown;
    const xSimDevice::State now = device().state();
    QStringList unexpected;
    for (const QByteArray& key : differ)
        if (!expected.contains(key))
            unexpected << QString::fromLatin1(key);
    if (!unexpected.isEmpty())
        wrong << QStringLiteral("changed beyond the edit:\n") + changedText();
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (!differ.contains(it.key()))
            wrong << QStringLiteral("%1 did not change (holds [%2])")
                         .arg(QString::fromLatin1(it.key()), QString::fromLatin1(now.value(it.key())));
        else if (!it.value().isEmpty() && now.value(it.key()) != it.value())
            wrong << QStringLiteral("%1 holds [%2], not [%3]")
                         .arg(QString::fromLatin1(it.key()), QString::fromLatin1(now.value(it.key())),
                              QString::fromLatin1(it.value()));
    }
    return wrong.join(QLatin1Char('\n'));
}

QString xDeviceCheck::program(const Row& row, QWidget* page, QAbstractButton* button, const std::function<bool()>& busy)
{
    mark();
    row.edit(page);
    if (!settle())
        return QStringLiteral("the road is not quiet after the user's action");
    m_Programmed = button->isEnabled();
    // A disabled button without a tool tip is refused all the same.
    const QString shown = m_Programmed                ? QString()
                          : button->toolTip().isEmpty() ? QStringLiteral("(the button is disabled)")
                                                        : button->toolTip();
    m_ProgramRefusal = shown;
    button->click();
    if (!settle(busy))
        return QStringLiteral("the road is not quiet after programming");
    return verdict(row.expected, row.refusal, shown);
}

xDeviceCheck::Row xDeviceCheck::row()
{
    const auto column = [](const char* name, auto* out) {
        using T = std::remove_pointer_t<decltype(out)>;
        *out = *static_cast<T*>(QTest::qData(name, qMetaTypeId<T>()));
    };
    Row r;
    column("product", &r.product);
    column("prepare", &r.prepare);
    column("edit", &r.edit);
    column("expected", &r.expected);
    column("refusal", &r.refusal);
    return r;
}

void xDeviceCheck::type(QLineEdit* field, const QString& text)
{
    field->clear();
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClicks(field, QString(c));
        else
            field->insert(QString(c));
    }
}
