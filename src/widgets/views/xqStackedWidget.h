#pragma once
// The borderless page stack of the composite tab widget. The tab-bar flag and
// position are kept for the owner; they change neither the display nor the
// rules.
//
// GUI thread only.

#include <QStackedWidget>
#include <QString>
#include <QTabWidget>

class xqStackedWidget : public QStackedWidget
{
    Q_OBJECT
public:
    explicit xqStackedWidget(QWidget* parent = nullptr);

    void init();
    void setTabBarEnabled(bool enabled) { m_TabBarEnabled = enabled; }
    bool isTabBarEnabled() const { return m_TabBarEnabled; }
    void setTabPosition(QTabWidget::TabPosition position) { m_TabPosition = position; }
    QTabWidget::TabPosition tabPosition() const { return m_TabPosition; }
    void updateDisp() {}

    static QString genStyleSheet();

private:
    bool m_TabBarEnabled = false;
    QTabWidget::TabPosition m_TabPosition = QTabWidget::North;
};
