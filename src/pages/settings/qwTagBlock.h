#pragma once
// The TAG-block output group of the T57X page: one list per TAG parameter of
// the process-wide xData_TagBlock store, "Disabled" ('V') or "Enabled" ('A');
// only the UNIX time (CPC) and source identifier (CPS) lists are shown. Edits
// go into the store at once; the owning page sends the store's sentences. A
// list the user did not change leaves the store's flag as it was shown (a
// flag no list offers stays as the device reported it).
//
// Its lock keeps a refresh from the store (Update_TagBlockData) and a
// language change from being written back or reported as an edit.
//
// GUI thread only.

#include "nmea/xData_TagBlock.h"

#include "widgets/base/xqWidget.h"

#include <QMutex>
#include <QVariant>

#include <array>

class xqComboBox;
class xqGroupBox;
class xqLabel;

class qwTagBlock : public xqWidget
{
    Q_OBJECT
public:
    explicit qwTagBlock(QWidget* parent = nullptr);

    void updateDispData();
    bool isChanged() const;
    void updatePreviousData();
    void updateText();

    xqComboBox* list(int par) const { return m_Lists.at(size_t(par)); }
    xqGroupBox* groupBox() const { return m_Group; }

public slots:
    void handleMsg(int msg, const QVariant& var);
    void handleDataChanged();

private:
    static const xqMsgTable<qwTagBlock>& msgTable();
    void init();
    void setupDisp();
    void setupConnection();
    static void fill(xqComboBox* box);

    QMutex m_Lock;
    xqGroupBox* m_Group = nullptr;
    std::array<xqComboBox*, TBPar_Count> m_Lists{};
    xqLabel* m_LblUnixTime = nullptr;
    xqLabel* m_LblSourceId = nullptr;
    // The store's flags when the lists were last stored as unchanged.
    std::array<char, TBPar_Count> m_Shown{};
};
