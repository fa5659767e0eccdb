#pragma once
// The engineering tool panel of app type 7: one tab widget with the tabs on
// the east side, folded to a column of icons, and one tool page per tab, in
// the order of the tool table (xToolRegistry).
//
// The panel is on the bus; its tool pages are not: it relays every bus
// message down to each tool page, shown or not, and every message of a tool
// page up to the bus, unchanged (both hops queued). On Update_StyleSheet it
// recolours its tab icons. A close request only hides it; its tools are
// closed all the same (closeTools), as when the window's splitter folds the
// panel away: nothing the user cannot see keeps sending.
//
// GUI thread only.

#include "widgets/base/xqWidget.h"

#include <QIcon>
#include <QString>
#include <QStringList>

class xqTabWidget;

class qwCommand : public xqWidget
{
    Q_OBJECT
public:
    explicit qwCommand(QWidget* parent = nullptr);

    void setupControlSet(QWidget* parent);
    void addControlSet(xqWidget* page, const QIcon& icon, const QString& title);

    xqTabWidget* tabWidget() const { return m_TabWidget; }
    // Each tool gets a close event and ends what it runs on its own (the
    // GNSS simulator's feeds, a log replay, Test Cmd's repetition); a paced
    // batch still running anywhere in the panel is cancelled. The pages stay.
    // Returns the titles of the tools that stopped sending: a batch
    // cancelled, or a feed, replay or repetition of their own ended.
    QStringList closeTools();

public slots:
    void handleMsg(int msg, const QVariant& var);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    static const xqMsgTable<qwCommand>& msgTable();
    xqTabWidget* m_TabWidget = nullptr;
};
