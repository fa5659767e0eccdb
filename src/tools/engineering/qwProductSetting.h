#pragma once
// "Setup before shipping": one production tab per product model (T573, K765)
// and "Send Commands", which sends the command pane of the tab in view,
// one line per 300 ms, with progress. An identified device of a known family
// brings its tab to the front (connected, engineering mode only); the
// product model's update messages reach only their own tab.
//
// The tabs come from makers given at construction (without one: the model's
// own tab; a maker that makes nothing gives a bare command pane), so tests
// plug in their own. A tab may refuse "Send Commands" (readyToSend).
//
// GUI thread only.

#include "tools/engineering/qwProductTab.h"
#include "widgets/base/xqWidget.h"

#include <QVariant>

#include <functional>

class xqPushButton;
class xqTabWidget;

class qwProductSetting : public xqWidget
{
    Q_OBJECT
public:
    static constexpr int SendIntervalMs = 300;
    enum Tab { Tab_T573 = 0, Tab_K765 = 1 };
    using MakeTab = std::function<qwProductTab*(QWidget* parent)>;
    struct Tabs
    {
        MakeTab t573;
        MakeTab k765;
    };

    explicit qwProductSetting(QWidget* parent = nullptr, const Tabs& tabs = {});

    void handleMsg(int msg, const QVariant& var);
    void handle_UpdateDeviceInfo();
    void handle_SendCommands();

    xqTabWidget* tabWidget() const { return m_Tabs; }
    qwProductTab* tab(Tab t) const { return t == Tab_T573 ? m_T573 : m_K765; }
    xqPushButton* sendButton() const { return m_Send; }
    // Paces "Send Commands" at `ms` per line in place of its own pace (tests;
    // 0 or less: the page's own).
    void setSendIntervalMs(int ms) { m_SendIntervalMs = ms > 0 ? ms : SendIntervalMs; }

private:
    static const xqMsgTable<qwProductSetting>& msgTable();
    xqTabWidget* m_Tabs = nullptr;
    qwProductTab* m_T573 = nullptr;
    qwProductTab* m_K765 = nullptr;
    xqPushButton* m_Send = nullptr;
    int m_SendIntervalMs = SendIntervalMs;
};
