#pragma once
// The styled drop-down menu. It shows the tool tip of the entry under the
// pointer on a tool-tip request (an entry without a tip of its own shows
// none) and hides any tool tip on every other event it receives, so a tip
// never outlives the pointer's rest on its entry.
//
// GUI thread only.

#include <QMenu>
#include <QString>

class xqMenu : public QMenu
{
    Q_OBJECT
public:
    static const char m_PropertyName[]; // "xMenuType"; nothing sets a value

    explicit xqMenu(QWidget* parent = nullptr);

    // Gives `widget` the default font.
    void init(QWidget* widget);
    bool event(QEvent* event) override;
    // The tool tip set on the action; empty when none was set (Qt would
    // answer the action's own text).
    static QString ownToolTip(const QAction* action);

    static QString genStyleSheet();
};
