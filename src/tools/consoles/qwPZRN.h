#pragma once
// A group of proprietary parameter rows of one function group and function
// id: one qwPZRN_Element per sub id, in a grid, in order of first arrival.
// A row's "Config" sends its "$PZRN,C" sentence and tells the owner
// (signal_SendConfigure). An owner that keeps the records itself binds each
// row to its record (setPZRNDataRef) and redisplays with updateDisplayData.
//
// The header (formatter and function-id fields, "Query", "Show") exists but
// is never shown.
//
// GUI thread only.

#include "tools/consoles/xCmd_PZRNGroup.h"

#include "pages/settings/qwPZRN_Element.h"
#include "widgets/base/xqWidget.h"

#include <vector>

class QGridLayout;
class xqLineEdit;
class xqPushButton;

class qwPZRN : public xqWidget
{
    Q_OBJECT
public:
    explicit qwPZRN(QWidget* parent = nullptr);

    // A new key gets a new row; a known key updates its row. The row is
    // shown either way.
    void updatePZRNData(const xPZRNPar& record);
    // Binds the row of the record's key (function group, function id, sub id)
    // to the record: it shows the record and writes its edits into it. The
    // accessor form is for records in a store (read gives a copy, edit runs
    // under the store's lock); the pointer form for a record the owner keeps
    // on the GUI thread for the life of the group. No row: nothing happens.
    void setPZRNDataRef(const qwPZRN_Element::Binding& binding);
    void setPZRNDataRef(xPZRNPar* record);
    // Every row redisplays its record, in key order.
    void updateDisplayData();
    void toggleShow();
    void handle_SendQuery();
    void highLightRow(qwPZRN_Element& row, bool on);

    int rowCount() const { return int(m_Elements.size()); }
    // Rows in order of creation (= grid row).
    qwPZRN_Element* row(int i) const { return m_Elements.at(size_t(i)); }
    // The row of a key with sub id ("K765_599_0"); null when there is none.
    qwPZRN_Element* rowOf(const std::string& key) const;
    xqLineEdit* headerFormatter() const { return m_Formatter; }
    xqLineEdit* headerFunctionId() const { return m_FunctionId; }

signals:
    void signal_SendConfigure(const QString& sentence);

private:
    void init();
    void setupConnection();
    void handle_Configure(const QString& sentence);
    void handle_Hover(bool on);

    xCmd_PZRNGroup m_Rows;
    std::vector<qwPZRN_Element*> m_Elements; // by row
    bool m_Shown = true;
    QGridLayout* m_Grid = nullptr;
    xqLineEdit* m_Formatter = nullptr;
    xqLineEdit* m_FunctionId = nullptr;
    xqPushButton* m_Query = nullptr;
    xqPushButton* m_Show = nullptr;
};
