#include "widgets/base/xqOverrideCursor.h"

#include <QEvent>
#include <QGuiApplication>
#include <QList>
#include <QWidget>

xqOverrideCursor::xqOverrideCursor(QWidget* owner)
{
    if (owner)
        owner->installEventFilter(this);
}

xqOverrideCursor::~xqOverrideCursor()
{
    pop();
}

void xqOverrideCursor::push(const QCursor& cursor)
{
    if (m_Pushed && m_Cursor == cursor)
        return;
    pop();
    m_Cursor = cursor;
    QGuiApplication::setOverrideCursor(cursor);
    m_Pushed = true;
}

void xqOverrideCursor::pop()
{
    if (!m_Pushed)
        return;
    m_Pushed = false;
    // Take off what lies above ours, then ours, and put the others back in
    // their order. Should ours be gone already (someone restored it), the
    // whole stack comes off and goes back unchanged.
    QList<QCursor> above; // deepest first
    while (const QCursor* top = QGuiApplication::overrideCursor()) {
        const QCursor cursor = *top;
        QGuiApplication::restoreOverrideCursor();
        if (cursor == m_Cursor)
            break;
        above.prepend(cursor);
    }
    for (const QCursor& cursor : above)
        QGuiApplication::setOverrideCursor(cursor);
}

bool xqOverrideCursor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide)
        pop();
    return QObject::eventFilter(watched, event);
}
