#pragma once
// A one-line prompt: blank title, only a close button in the title bar, its
// top-left corner at the centre of the primary screen.
//
// Pages ask through getText(), the seam of this dialog: it builds the
// dialog from a request and runs it, or, in a test, hands the built dialog to
// the installed answerer instead of running it. A request carries what the
// caller sets on the dialog, so a new setting (an echo mode, say) is one more
// field of Request and one line in getText().
//
// GUI thread only.

#include <QInputDialog>
#include <QLineEdit>

#include <functional>
#include <optional>

class xqInputDialog : public QInputDialog
{
public:
    explicit xqInputDialog(QWidget* parent = nullptr);

    // The blank title and the title bar with the close button only.
    static void init(QWidget* widget);

    struct Request
    {
        QString label; // the prompt above the field
        QString text;  // what the field starts with
        QLineEdit::EchoMode echo = QLineEdit::Normal;
        bool blankIcon = false; // no window icon (the application's otherwise)
        QString title;          // the window title (blank otherwise)
    };
    // The text the user accepted; nothing when the dialog was cancelled.
    static std::optional<QString> getText(QWidget* parent, const Request& request);

    // Tests answer in place of the user: the answerer sees the dialog as
    // built (not shown) and returns the accepted text or nothing. An empty
    // function restores the real dialog.
    using Answerer = std::function<std::optional<QString>(xqInputDialog& dialog)>;
    static void setAnswerer(Answerer answerer);
};
