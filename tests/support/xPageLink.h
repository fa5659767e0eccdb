#pragma once
// Plays the link for a bus component tested alone (a page, a tool): every
// item it sends up (Send_NMEA0183_Data, ..._WithoutPromptInConsole,
// Session_DataTransmit_RawData) gets its outcome back into the component,
// queued as the bus would deliver it; written unless the rule says otherwise.
//
//   qwMyPage page;
//   xPageLink link(&page);                       // every line written
//   xPageLink link(&page, [](int i, const QByteArray&) {
//       return i == 1 ? xTxOutcome::NotSent : xTxOutcome::Written; });

#include "core/xMsg.h"
#include "core/xTxItem.h"

#include <QByteArrayList>
#include <QMetaObject>
#include <QPointer>

#include <functional>

template <class Component>
class xPageLink
{
public:
    using Rule = std::function<xTxOutcome::Result(int index, const QByteArray& bytes)>;

    explicit xPageLink(Component* component, Rule rule = {}) : m_Rule(std::move(rule))
    {
        // The link's own context: it may go before the component does.
        QObject::connect(component, &Component::signalMsgToParent, &m_Context,
                         [this, component](int msg, const QVariant& var) { answer(component, msg, var); });
    }
    // A link that never answers: every item stays in flight.
    void setAnswering(bool on) { m_Answering = on; }
    // The item of this index (from 0) stays on its way: never answered.
    void holdItem(int index) { m_Held = index; }
    QByteArrayList items() const { return m_Items; }

private:
    void answer(Component* component, int msg, const QVariant& var)
    {
        xTxOutcome o;
        o.item = xTxItem::fromRequest(msg, var);
        if (!m_Answering || o.item.bytes.isEmpty())
            return;
        if (m_Items.size() == m_Held) {
            m_Items << o.item.bytes;
            return; // on its way for good
        }
        o.result = m_Rule ? m_Rule(m_Items.size(), o.item.bytes) : xTxOutcome::Written;
        m_Items << o.item.bytes;
        if (o.result == xTxOutcome::Refused)
            o.reason = QStringLiteral("refused");
        else if (o.result == xTxOutcome::NotSent)
            o.reason = QLatin1String(xTxOutcome::LinkClosed);
        QPointer<Component> target = component;
        QMetaObject::invokeMethod(
            component,
            [target, o] {
                if (target)
                    target->slotMsgFromParent(xMsg::Session_DataTransmit_Outcome, QVariant::fromValue(o));
            },
            Qt::QueuedConnection);
    }

    QObject m_Context;
    Rule m_Rule;
    bool m_Answering = true;
    int m_Held = -1;
    QByteArrayList m_Items;
};
