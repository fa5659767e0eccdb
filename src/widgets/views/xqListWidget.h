#pragma once
// The transparent, borderless item list (vertical tab list, station list). It
// shares the list view's style property "xListViewType", so the list view's
// rules for a value style it too. Its vertical scroll bar shows only while
// the pointer is over it, and its minimum width follows its widest entry at
// every resize, within the width its owner allows. The widest entry is kept
// between resizes: only entries added since are measured, and all of them
// again only after an entry changes or goes, or the look changes.
//
// GUI thread only.

#include <QListWidget>
#include <QString>
#include <QVariant>

class xqListWidget : public QListWidget
{
    Q_OBJECT
public:
    static const QString m_PropertyName; // "xListViewType"

    explicit xqListWidget(QWidget* parent = nullptr);
    ~xqListWidget() override;

    void init(QWidget* widget);
    void setTheProperty(const QVariant& value);
    // Sets "xListViewType" too, as the list view's tab-list values do.
    void setPropertyStatus(const QVariant& value);
    // Minimum width: the scroll bar's hinted width, the widest entry (0 for
    // none) and 10, but never above the maximum width; a fixed width stays.
    void resizeToNormal();
    // The widest entry's width, measuring the entries added since it was last
    // known (all of them after a change): an owner that adds many over several
    // turns of the loop measures them as they come, and its next resize has
    // none left to measure.
    int widestEntry();

    // Red-backed list rules; not part of the application sheet.
    static QString genStyleSheet();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void remeasureAll();
    void entriesAdded(int first, int last);

    int m_Widest = -1;     // -1: unknown, measure every entry
    int m_AddedFrom = -1;  // rows still to measure, -1 for none
    int m_AddedTo = -1;
};
