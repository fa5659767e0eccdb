#pragma once
// The rules of every tree view, with a menu-like variant for
// "xTreeViewType" = 1 (tall items, a coloured bar left of the selected one).
//
// GUI thread only.

#include <QString>
#include <QTreeView>

class xqTreeView : public QTreeView
{
    Q_OBJECT
public:
    enum xTreeViewType {
        xTreeView_None = 0,
        xTreeView_Menu = 1,
    };
    Q_ENUM(xTreeViewType)

    static const QString m_PropertyName; // "xTreeViewType"

    using QTreeView::QTreeView;

    // The base rule, then the menu variant's.
    static QString genStyleSheet();
    static QString genStyleSheet_Menu();
};
