#pragma once
// Plays the main window's part on the bus: it owns the message centre, handles
// every message first (direct connection, made before anything is registered),
// sends through its own signal_Msg and registers components with addMessageBox.
// What it handles is recorded in the journal as "MainWindow" (declared: only
// the ids it declared).

#include "core/qMessageCenter.h"

#include <QObject>
#include <QVariant>

class xMsgJournal;

class xBusRegistrar : public QObject
{
    Q_OBJECT
public:
    explicit xBusRegistrar(xMsgJournal* journal, QObject* parent = nullptr);
    // As the main window links itself: declaring the ids it handles, so that
    // the others may take the short road between the components.
    xBusRegistrar(xMsgJournal* journal, const xqMsgIds& handled, QObject* parent = nullptr);

    static constexpr const char* kName = "MainWindow";

    QObject* addMessageBox(QObject* component) { return m_Center->addComponent(component); }
    qMessageCenter* center() const { return m_Center; }
    void send(int msg, const QVariant& var = QVariant()) { emit signal_Msg(msg, var); }

signals:
    void signal_Msg(int msg, const QVariant& var);

public slots:
    void handleMsg(int msg, const QVariant& var);

private:
    xMsgJournal* m_Journal;
    qMessageCenter* m_Center;
    xqMsgIds m_Handled = xqMsgIds::all();
};
