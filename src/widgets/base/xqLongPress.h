#pragma once
// Turns a mouse press held for a given time into signal_LongPress. Installed
// as an event filter on the watched widget; it never consumes an event.
// A press (any button) starts the hold unless one runs already, a release
// ends it; the signal comes once per held press.
//
// GUI thread only.

#include <QObject>
#include <QTimer>

class xqLongPress : public QObject
{
    Q_OBJECT
public:
    xqLongPress(QObject* parent, int milliseconds);

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void signal_LongPress();

private:
    int m_Interval;
    QTimer m_Timer{this}; // ends with the filter
};
