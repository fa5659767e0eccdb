/*
 * Builds a page that holds two tabs. The constructor creates the tab widget and both record pages
 * before it lays them out, because setupDisp uses the pointers that initObject sets. The transmit
 * page is added first, so index 0 selects it at start.
 */
#include "tools/logs/qwVDLAnalysis.h"

#include "tools/logs/qwRxRecord.h"
#include "tools/logs/qwTxRecord.h"
#include "widgets/views/xqScrollArea.h"
#include "widgets/views/xqTabWidget.h"

#include <QDebug>
#include <QVBoxLayout>

qwVDLAnalysis::qwVDLAnalysis(QWidget* parent, xRxRateRecorder::Clock rxClock) : xqWidget(parent)
{
    setObjectName(QStringLiteral("qwVDLAnalysis"));
    qDebug() << objectName();
    initObject(std::move(rxClock));
    setupDisp();
    m_TabWidget->setCurrentIndex(0);
}

qwVDLAnalysis::~qwVDLAnalysis()
{
    qDebug() << objectName() << "deconstruction";
}

void qwVDLAnalysis::initObject(xRxRateRecorder::Clock rxClock)
{
    m_TabWidget = new xqTabWidget(this);
    m_TxRecord = new qwTxRecord(this);
    m_RxRecord = new qwRxRecord(this, std::move(rxClock));
}

void qwVDLAnalysis::addTabWidget(xqWidget* page, const QString& title)
{
    m_TabWidget->addTab(page, title);
    // Adding the tab only shows the page; this call adopts it, and without it bus messages
    // reaching the container would not be passed on.
    addChildWidget(page);
}

void qwVDLAnalysis::setupDisp()
{
    addTabWidget(m_TxRecord, QStringLiteral("Tx Record"));
    addTabWidget(m_RxRecord, QStringLiteral("Rx Record"));
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_TabWidget, 1);
    xqScrollArea::setPageLayout(this, column, new QWidget);
}
