#pragma once
// The "Tx/Rx record" tool of the engineering panel: the transmit record and
// the receive rate record as two tabs of its own. Both pages are adopted as
// children, so the bus messages that reach the container reach them; the
// container itself handles none.
//
// GUI thread only.

#include "tools/logs/xRxRateRecorder.h"
#include "widgets/base/xqWidget.h"

class qwRxRecord;
class qwTxRecord;
class xqTabWidget;

class qwVDLAnalysis : public xqWidget
{
    Q_OBJECT
public:
    // The clock is the receive rate page's seam; empty means the system's.
    explicit qwVDLAnalysis(QWidget* parent = nullptr, xRxRateRecorder::Clock rxClock = {});
    ~qwVDLAnalysis() override;

    void addTabWidget(xqWidget* page, const QString& title);

    xqTabWidget* tabWidget() const { return m_TabWidget; }
    qwTxRecord* txRecord() const { return m_TxRecord; }
    qwRxRecord* rxRecord() const { return m_RxRecord; }

private:
    void initObject(xRxRateRecorder::Clock rxClock);
    void setupDisp();

    xqTabWidget* m_TabWidget = nullptr;
    qwTxRecord* m_TxRecord = nullptr;
    qwRxRecord* m_RxRecord = nullptr;
};
