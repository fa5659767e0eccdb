#pragma once
// The table of the vessel tables, pin pages and tools. It comes with an
// empty item model of its own (a page may fill it or install another), the
// application font, and one habit: a press on empty space takes the keyboard
// focus away from the table.
//
// GUI thread only.

#include <QString>
#include <QTableView>

class xqTableView : public QTableView
{
    Q_OBJECT
public:
    explicit xqTableView(QWidget* parent = nullptr);

    // The table, header and corner rules; empty while no theme of the
    // application's own is in use.
    static QString getStyleSheet();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
