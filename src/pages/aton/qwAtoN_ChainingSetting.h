#pragma once
// The "Chaining List" group of an AIS AtoN device: the chaining parent
// (row 0) and up to ten chaining children (rows 1 to 10) from the device's
// AID replies, each set or deleted with one AID command per row.
//
// The rules are xAtoNChainingList's. Embedding it (the T57X settings page):
//   auto* chaining = new qwAtoN_ChainingSetting(this);
//   addChildWidget(chaining);   // the bus reaches it, its commands go up
//   layout->addWidget(chaining);
//
// GUI thread only.

#include "pages/aton/xAtoNChainingList.h"

#include "widgets/base/xqWidget.h"

#include <QVariant>

#include <array>

class qwAtoN_MMSI_Configuration;
class xqGroupBox;

class qwAtoN_ChainingSetting : public xqWidget
{
    Q_OBJECT
public:
    explicit qwAtoN_ChainingSetting(QWidget* parent = nullptr);

    void updateData_Chaining();
    void reset();

    const xAtoNChainingList& rules() const { return m_Rules; }
    qwAtoN_MMSI_Configuration* row(int i) const { return m_Rows[size_t(i)]; }
    xqGroupBox* group() const { return m_Group; }

public slots:
    void handle_MsgObj(int msg, const QVariant& var);

private:
    static const xqMsgTable<qwAtoN_ChainingSetting>& msgTable();
    void init();
    void setupDisp();
    void showRows();

    xAtoNChainingList m_Rules;
    xqGroupBox* m_Group = nullptr;
    std::array<qwAtoN_MMSI_Configuration*, xAtoNChainingList::RowCount> m_Rows{};
};
