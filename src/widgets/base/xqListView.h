#pragma once
// The styled list view: the popup of every combo box; its generator carries
// the rules of every list view of the application, the vertical tab list
// ("xListViewType" 8 and 9) included.
//
// GUI thread only.

#include <QListView>
#include <QString>
#include <QVariant>

class xqListView : public QListView
{
    Q_OBJECT
public:
    static const QString m_PropertyName; // "xListViewType"

    explicit xqListView(QWidget* parent = nullptr);

    // The theme's font on the given widget, the monospaced family on this one.
    void init(QWidget* widget);
    void setTheProperty(const QVariant& value);
    // As wide as column 0 needs, plus room for a scroll bar; nothing without rows.
    void resizeToNormal();
    void handel_SelectinChanged(const QModelIndex&, const QModelIndex&) {}
    void setTheFocus(bool) {}

    static QString genStyleSheet();
    static QString genStyleSheet_TabBar();
};
