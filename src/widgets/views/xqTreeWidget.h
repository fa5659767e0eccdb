#pragma once
// The item tree of the GNSS status page and the AIS object detail view:
// white text on black in every theme.
//
// GUI thread only.

#include <QString>
#include <QTreeWidget>

class xqTreeWidget : public QTreeWidget
{
    Q_OBJECT
public:
    explicit xqTreeWidget(QWidget* parent = nullptr);

    static QString genStyleSheet();
};
