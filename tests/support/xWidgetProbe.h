#pragma once
// Small probes for widget tests: the application's override-cursor stack,
// hover events and grabbed pixels. Header only: the support library itself
// links no widgets.

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QStringList>
#include <QWidget>

namespace xWidgetProbe {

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

// Empties the override stack; its cursors, top first.
inline QStringList takeCursorStack()
{
    QStringList stack;
    while (const QCursor* top = QGuiApplication::overrideCursor()) {
        stack << shapeName(top->shape());
        QGuiApplication::restoreOverrideCursor();
    }
    return stack;
}

// The override stack, top first, left as it is.
inline QStringList cursorStack()
{
    const QStringList stack = takeCursorStack();
    for (auto it = stack.crbegin(); it != stack.crend(); ++it)
        QGuiApplication::setOverrideCursor(QCursor(shapeOf(*it)));
    return stack;
}

// The pointer enters or leaves the widget, as the window system tells it.
inline void enter(QWidget* widget)
{
    QEvent event(QEvent::Enter);
    QCoreApplication::sendEvent(widget, &event);
}

inline void leave(QWidget* widget)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &event);
}

// One pixel of the widget as painted now; the centre by default.
inline QRgb pixelOf(QWidget& widget, QPoint at = QPoint(-1, -1))
{
    if (at.x() < 0)
        at = QPoint(widget.width() / 2, widget.height() / 2);
    return widget.grab().toImage().pixel(at);
}

} // namespace xWidgetProbe
