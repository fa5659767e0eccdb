/*
 * While answering is on, turns each message that yields bytes into an outcome emitted straight
 * back to the parent, the rule choosing the result; cancels are only recorded.
 */
#include "support/xTxAnswerer.h"

#include "core/xMsg.h"

xTxAnswerer::xTxAnswerer()
{
    setObjectName(QStringLiteral("xTxAnswerer"));
    connect(this, &xqObject::signalMsgToChild, this, &xTxAnswerer::handleMsg);
}

void xTxAnswerer::refuse(const QByteArray& bytes)
{
    // The bytes are captured by value because the rule outlives the caller's argument; this
    // replaces a rule given to setRule().
    m_Rule = [bytes](int, const QByteArray& b) { return b == bytes ? xTxOutcome::Refused : xTxOutcome::Written; };
}

void xTxAnswerer::handleMsg(int msg, const QVariant& var)
{
    if (msg == xMsg::Session_DataTransmit_Cancel) {
        m_Cancels << var.toString();
        return;
    }
    // No receive road: an import's end passes it at once.
    if (msg == xMsg::ImportSetting_Passed) {
        // The reply goes out under the same message id but with the later stage, so it does not
        // match here and cannot set off another reply.
        const int passed = var.toInt();
        if (xMsg::importPassedStage(passed) == xMsg::ImportPassedAtImport)
            emitMsgToParent(msg, xMsg::importPassed(xMsg::ImportPassedAfterRouter, xMsg::importPassedImport(passed)));
        return;
    }
    xTxOutcome outcome;
    outcome.item = xTxItem::fromRequest(msg, var);
    // Leaves before the item is recorded, so the rule's index counts answered items alone.
    if (outcome.item.bytes.isEmpty() || !m_Answering)
        return;
    const int index = m_Items.size();
    m_Items << outcome.item.bytes;
    outcome.result = m_Rule ? m_Rule(index, outcome.item.bytes) : xTxOutcome::Written;
    if (outcome.result == xTxOutcome::Refused)
        outcome.reason = QStringLiteral("refused by the test");
    else if (outcome.result == xTxOutcome::NotSent)
        outcome.reason = QLatin1String(xTxOutcome::NotConnected);
    emitMsgToParent(xMsg::Session_DataTransmit_Outcome, QVariant::fromValue(outcome));
}
