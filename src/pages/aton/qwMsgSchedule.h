#pragma once
// The message schedule table of one AtoN station: a two-line column header,
// one schedule row per (message id, index) the owner asks for, and a
// description line under the grid for the row under the mouse.
//
// The rules are xAtoNScheduleTable's (rows by key, the device AtoN type, the
// real station's MMSI the rows follow). The owner adopts the table with
// addChildWidget so that the bus reaches it and its rows.
//
// Embedding it (the T57X settings page):
//   auto* table = new qwMsgSchedule(this);
//   addChildWidget(table);
//   table->setTitle(tr("Schedule"));
//   for (int key : xAtoNScheduleTable::T57XKeys) table->addSchedule(key);
//   connect(table, &xqWidget::signal_DataChanged, ...);
//   ... table->isChanged(), table->getSentence('C'), table->reset(),
//       table->updatePreviousData()
//
// GUI thread only.

#include "pages/aton/xAtoNScheduleTable.h"

#include "widgets/base/xqWidget.h"

#include <QVariant>

#include <array>
#include <string>
#include <vector>

class QGridLayout;
class qwAtoNMsgSchedule;
class xqGroupBox;
class xqLabel;

class qwMsgSchedule : public xqWidget
{
    Q_OBJECT
public:
    explicit qwMsgSchedule(QWidget* parent = nullptr);
    ~qwMsgSchedule() override;

    void setTitle(const QString& title);
    // A row for message id (bits 8-15) and index (bits 0-7); a key already
    // present adds nothing.
    void addSchedule(int key);
    // Places the fourteen header labels into the grid from the row on and
    // sets the grid's spacing to 0 and its column stretch factors.
    void setupHeader(QGridLayout* grid, int row);

    void updatePreviousData() { m_Table.updatePreviousData(); }
    bool isChanged() const { return m_Table.isChanged(); }
    // The rows as Program hands them to the link; once that batch went, each
    // row counts as what the device was sent (xAtoNScheduleRow::wentOut).
    std::vector<xAtoNScheduleRow::Sent> sent() const;
    void wentOut(const std::vector<xAtoNScheduleRow::Sent>& sent);
    std::vector<std::string> getSentence(char status) const { return m_Table.getSentence(status); }
    void reset();
    void updateData_AccessScheme();
    void updateText();
    void handle_Nmea0183(const QString& formatter);

    const xAtoNScheduleTable& rules() const { return m_Table; }
    const std::vector<qwAtoNMsgSchedule*>& rows() const { return m_Rows; }
    QString description() const;
    QString title() const;

public slots:
    void handleMsg(int msg, const QVariant& var);

private:
    static const xqMsgTable<qwMsgSchedule>& msgTable();
    void apply(const xAtoNScheduleTable::Reaction& reaction);
    void showRows();

    xAtoNScheduleTable m_Table;
    std::vector<qwAtoNMsgSchedule*> m_Rows;
    xqGroupBox* m_Group = nullptr;
    QGridLayout* m_Grid = nullptr;
    xqLabel* m_Description = nullptr;
    std::array<xqLabel*, xAtoNScheduleTable::Header.size()> m_Header{};
};
