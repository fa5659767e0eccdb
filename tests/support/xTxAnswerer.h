#pragma once
// Stands in for the link's side of the road out, for tests of a sender alone
// on the bus: every item sent (Send_NMEA0183_Data, ..._WithoutPromptInConsole,
// Session_DataTransmit_RawData) gets its outcome at once, written unless the
// test's rule says otherwise; Session_DataTransmit_Cancel is recorded. The end
// of an import (ImportSetting_Passed) comes back at once, as from a receive
// road with nothing on it.
//
// Lives on the test thread, registered on the hub like the session engine.

#include "core/xTxItem.h"
#include "core/xqObject.h"

#include <QByteArrayList>

#include <functional>

class xTxAnswerer : public xqObject
{
    Q_OBJECT
public:
    // The outcome of the index-th item (from 0) with these bytes.
    using Rule = std::function<xTxOutcome::Result(int index, const QByteArray& bytes)>;

    xTxAnswerer();

    void setRule(Rule rule) { m_Rule = std::move(rule); }
    // Items whose bytes are exactly `bytes` are refused, every other one written.
    void refuse(const QByteArray& bytes);
    // Stops answering (the item waits, as on a link that never writes it).
    void setAnswering(bool on) { m_Answering = on; }

    QByteArrayList items() const { return m_Items; }
    QStringList cancels() const { return m_Cancels; }

public slots:
    void handleMsg(int msg, const QVariant& var);

private:
    Rule m_Rule;
    bool m_Answering = true;
    QByteArrayList m_Items;
    QStringList m_Cancels;
};
