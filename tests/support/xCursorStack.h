#pragma once
// The application's override-cursor stack as the hover tests read it, and the
// enter and leave events a widget gets from the window system.

#include <QCoreApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QStringList>
#include <QWidget>

namespace xCursorStack {

inline QString shapeName(Qt::CursorShape shape)
{
    switch (shape) {
    case Qt::PointingHandCursor: return QStringLiteral("hand");
    case Qt::IBeamCursor: return QStringLiteral("text");
    case Qt::ForbiddenCursor: return QStringLiteral("forbidden");
    case Qt::WaitCursor: return QStringLiteral("busy");
    default: return QString::number(shape);
    }
}

inline Qt::CursorShape shapeOf(const QString& name)
{
    if (name == QLatin1String("hand"))
        return Qt::PointingHandCursor;
    if (name == QLatin1String("text"))
        return Qt::IBeamCursor;
    if (name == QLatin1String("forbidden"))
        return Qt::ForbiddenCursor;
    return Qt::WaitCursor;
}

// The stack's cursors, top first, leaving it as it was.
inline QStringList peek()
{
    QList<QCursor> taken;
    QStringList names;
    while (const QCursor* top = QGuiApplication::overrideCursor()) {
        taken.prepend(*top);
        names << shapeName(top->shape());
        QGuiApplication::restoreOverrideCursor();
    }
    for (const QCursor& cursor : taken)
        QGuiApplication::setOverrideCursor(cursor);
    return names;
}

// Empties the stack; its cursors, top first.
inline QStringList take()
{
    QStringList names;
    while (const QCursor* top = QGuiApplication::overrideCursor()) {
        names << shapeName(top->shape());
        QGuiApplication::restoreOverrideCursor();
    }
    return names;
}

inline void sendEnter(QWidget* widget)
{
    const QPointF local(widget->width() / 2.0, widget->height() / 2.0);
    QEnterEvent enter(local, local, widget->mapToGlobal(local.toPoint()));
    QCoreApplication::sendEvent(widget, &enter);
}

inline void sendLeave(QWidget* widget)
{
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &leave);
}

} // namespace xCursorStack
