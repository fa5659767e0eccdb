#pragma once
// The application override cursor a styled widget shows while the pointer is
// over it (pointing hand, text cursor, forbidden when disabled).
//
// Qt keeps override cursors on one stack and restoreOverrideCursor takes off
// whatever is on top. A widget that simply restored on leave would take off a
// busy cursor that another part of the program pushed during the hover, and
// leave its own behind. So a widget takes back exactly the cursor its own
// enter pushed, wherever it lies in the stack, and leaves every other cursor
// where it was: on leave, when the widget is hidden (no leave follows then)
// and when it is destroyed.
//
// A styled class holds one as a member, constructed with the widget, and
// calls push() in its enter handler and pop() in its leave handler.
// GUI thread only.

#include <QCursor>
#include <QObject>

class QWidget;

class xqOverrideCursor : public QObject
{
    Q_OBJECT
public:
    explicit xqOverrideCursor(QWidget* owner);
    ~xqOverrideCursor() override;
    xqOverrideCursor(const xqOverrideCursor&) = delete;
    xqOverrideCursor& operator=(const xqOverrideCursor&) = delete;

    // Shows `cursor`; a cursor this owner already shows is replaced.
    void push(const QCursor& cursor);
    // Takes back the cursor this owner pushed; nothing when it has none.
    void pop();
    bool isPushed() const { return m_Pushed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCursor m_Cursor;
    bool m_Pushed = false;
};
