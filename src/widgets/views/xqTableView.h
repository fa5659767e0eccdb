#pragma once
// The table of the vessel tables, pin pages and tools. It comes with an
// empty item model of its own (a page may fill it or install another), the
// application font, and one habit: a press on empty space takes the keyboard
// focus away from the table. On request its columns are never narrower than
// their titles: they share the width while it is enough, and the table
// scrolls sideways when it is not. A change of many cells repaints only those
// in sight (Qt would repaint the whole table for it, in sight or not), unless
// the table can be edited.
//
// GUI thread only.

#include <QString>
#include <QTableView>
#include <QVector>

class xqTableView : public QTableView
{
    Q_OBJECT
public:
    explicit xqTableView(QWidget* parent = nullptr);

    // The table, header and corner rules; empty while no theme of the
    // application's own is in use.
    static QString getStyleSheet();
    // A data row's background in the theme: the table's own, or the shade of
    // every other row.
    static QColor rowBackground(bool shaded);

    // Columns at least as wide as their titles and the texts of the rows in
    // sight, sharing what room is left; laid out again as rows arrive in
    // sight (while shown), as the table resizes and when it is shown. Call
    // after the model is set.
    void setColumnsFitTitles(bool on);
    // Lays the columns out again (after a title changed).
    void fitColumns();
    // Every column as wide as its texts in sight and its title, with room
    // for the sort arrow where a click sorts.
    void fitColumnsToContents();
    // Widths for columns of these least widths in `available` pixels: each
    // its least width and an even share of what is left (the first columns
    // take the odd pixels); the least widths alone when they need more.
    static QVector<int> fitWidths(const QVector<int>& minimums, int available);
    // What a sortable column needs beyond its title's width so that its
    // centred title clears the sort arrow; 0 where no arrow shows.
    int sortArrowRoom() const;

    // The part of the viewport that shows the cells from topLeft to
    // bottomRight; empty when none is in sight.
    QRect changedRect(const QModelIndex& topLeft, const QModelIndex& bottomRight) const;

protected slots:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QVector<int>& roles = QVector<int>()) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Rows first..last arrived: a fit when they are in sight or above it.
    void rowsArrived(int first);

    bool m_FitTitles = false;
    QMetaObject::Connection m_RowsArrived;
};
