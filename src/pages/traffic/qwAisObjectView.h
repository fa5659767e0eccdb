#pragma once
// The AIS object detail tree: one caption/value row per field of a target
// record, in groups (UTC, Position, AtoN, Indicators, Flags). It has no
// messages, timers or input of its own: the table that embeds it calls
// updateDispData with the shown station's record whenever it chooses.
//
// GUI thread only. The record is read during the call alone (the caller holds
// the target model's lock).

#include "ais/xData_AisObject.h"
#include "pages/traffic/xAisObjectViewText.h"
#include "widgets/base/xqWidget.h"

#include <array>

class QTreeWidgetItem;
class xqLabel;
class xqTreeWidget;

class qwAisObjectView : public xqWidget
{
    Q_OBJECT
public:
    // Label kind of the value labels.
    static constexpr int ValueLabelType = 15;

    explicit qwAisObjectView(QWidget* parent = nullptr);

    // Rewrites every value label from the record, whatever its category
    // (the texts of xAisObjectViewText::values; "Time" shows "--" for hour 24).
    void updateDispData(const xData_AisObject& object);

    void init(QWidget* parent);
    void setupDisplay_TreeView();
    // One row: a child of `parentItem`, or a top-level row without one; the
    // value widget in column 1, an empty plain widget for a group row.
    QTreeWidgetItem* addDisplayData(const QString& caption, QWidget* value, QTreeWidgetItem* parentItem);


    // What a value row shows now.
    QString valueText(xAisObjectViewText::Value value) const;
    xqTreeWidget* tree() const { return m_Tree; }

private:
    void setValue(xAisObjectViewText::Value value, const QString& text);
    int positionStyle() const { return m_PosStyle + 1; }

    static int m_InstanceId;

    xqTreeWidget* m_Tree = nullptr;
    std::array<xqLabel*, xAisObjectViewText::ValueCount> m_Labels{};
    // Positions in the formatter's style 2 (degrees and minutes), as the tables show them.
    int m_PosStyle = 1;
};
