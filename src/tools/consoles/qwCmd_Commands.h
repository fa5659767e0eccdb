#pragma once
// The "Commands" tool: six independent sentence builders stacked in one
// scrollable column (Debug View, Debug Parameter, Test ID, Text, Frequency,
// PZRN Parameter), each folding by its group-box title.

#include "widgets/base/xqWidget.h"

class qwCmd_DebugView;
class qwCmd_PDBG;
class qwCmd_PFRQ;
class qwCmd_PTPS;
class qwCmd_PZRN_Debug;
class qwCmd_TestBench;

class qwCmd_Commands : public xqWidget
{
    Q_OBJECT
public:
    explicit qwCmd_Commands(QWidget* parent = nullptr);

    qwCmd_DebugView* debugView() const { return m_DebugView; }
    qwCmd_PDBG* debugParameter() const { return m_PDBG; }
    qwCmd_TestBench* testBench() const { return m_TestBench; }
    qwCmd_PTPS* textParameter() const { return m_PTPS; }
    qwCmd_PFRQ* frequency() const { return m_PFRQ; }
    qwCmd_PZRN_Debug* pzrnDebug() const { return m_PZRN_Debug; }

private:
    void init();
    void setupDisp();

    qwCmd_DebugView* m_DebugView = nullptr;
    qwCmd_PDBG* m_PDBG = nullptr;
    qwCmd_TestBench* m_TestBench = nullptr;
    qwCmd_PTPS* m_PTPS = nullptr;
    qwCmd_PFRQ* m_PFRQ = nullptr;
    qwCmd_PZRN_Debug* m_PZRN_Debug = nullptr;
};
