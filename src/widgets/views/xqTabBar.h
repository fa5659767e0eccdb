#pragma once
// The styled horizontal tab bar: the form xqMyTabBar shows for tabs on top or
// at the bottom. Its generator holds the QTabBar rules of the application
// sheet, with one selected-tab variant per value of "xTabBarType" (8: the
// main window's page bar and the tool panel, 9: every other tab set).
//
// GUI thread only.

#include <QString>
#include <QTabBar>
#include <QVariant>

class xqTabBar : public QTabBar
{
    Q_OBJECT
public:
    static const QString m_PropertyName; // "xTabBarType"

    explicit xqTabBar(QWidget* parent = nullptr);

    void setTheProperty(const QVariant& value);
    static QString genStyleSheet();

signals:
    void hovered(bool entered);

protected:
    void enterEvent(QEvent* event) override;
    // Pushes no override cursor, so it takes none back: a cursor someone
    // else set during the hover stays.
    void leaveEvent(QEvent* event) override;
};
