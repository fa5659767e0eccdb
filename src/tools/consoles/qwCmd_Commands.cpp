/*
 * Creates the six sentence builders and stacks them in one scrollable page. The builders do not
 * know of each other; this widget only owns and places them, and init has to run before setupDisp,
 * which lays out the pointers it fills.
 */
#include "qwCmd_Commands.h"

#include "tools/consoles/qwCmd_DebugPar.h"
#include "tools/consoles/qwCmd_DebugView.h"
#include "tools/consoles/qwCmd_PFRQ.h"
#include "tools/consoles/qwCmd_PZRN_Debug.h"
#include "tools/consoles/qwCmd_TestBench.h"

#include "widgets/views/xqScrollArea.h"

#include <QBoxLayout>
#include <QDebug>

qwCmd_Commands::qwCmd_Commands(QWidget* parent) : xqWidget(parent)
{
    qDebug() << "qwCmd_Commands";
    init();
    setupDisp();
}

void qwCmd_Commands::init()
{
    m_DebugView = new qwCmd_DebugView(this);
    addChildWidget(m_DebugView);
    m_PDBG = new qwCmd_PDBG(this);
    addChildWidget(m_PDBG);
    m_TestBench = new qwCmd_TestBench(this);
    addChildWidget(m_TestBench);
    m_PTPS = new qwCmd_PTPS(this);
    addChildWidget(m_PTPS);
    m_PFRQ = new qwCmd_PFRQ(this);
    addChildWidget(m_PFRQ);
    m_PZRN_Debug = new qwCmd_PZRN_Debug(this);
    addChildWidget(m_PZRN_Debug);
}

void qwCmd_Commands::setupDisp()
{
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    // The list type is spelled out because the pointers have different classes and no common type
    // could be deduced. Its order is the order on the page, from top to bottom.
    for (QWidget* builder : std::initializer_list<QWidget*>{m_DebugView, m_PDBG, m_TestBench, m_PTPS, m_PFRQ,
                                                            m_PZRN_Debug})
        column->addWidget(builder, 0);
    // Takes the spare height, so the builders stay together at the top.
    column->addStretch(1);
    xqScrollArea::setPageLayout(this, column, new xqWidget);
}
