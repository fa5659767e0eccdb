/*
 * Builds a text prompt, fills it from a request and returns the accepted text. In getText the
 * constructor sets flags and place, the request's fields follow, and then either the installed
 * answerer or a modal run decides the result. The answerer sits in one function-local static, so
 * setAnswerer affects every later getText call.
 */
#include "widgets/base/xqInputDialog.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>

namespace {
xqInputDialog::Answerer& answerer()
{
    static xqInputDialog::Answerer instance;
    return instance;
}

constexpr Qt::WindowFlags kFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint
                                   | Qt::WindowCloseButtonHint;
} // namespace

xqInputDialog::xqInputDialog(QWidget* parent) : QInputDialog(parent, Qt::MSWindowsFixedSizeDialogHint)
{
    init(this);
    // After the flags: changing them may place the window anew.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center());
}

void xqInputDialog::init(QWidget* widget)
{
    if (!widget)
        return;
    widget->setWindowTitle(QStringLiteral(" "));
    widget->setWindowFlags(kFlags);
}

std::optional<QString> xqInputDialog::getText(QWidget* parent, const Request& request)
{
    // Lives on the stack, so an answerer must not keep the reference past its call.
    xqInputDialog dialog(parent);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setLabelText(request.label);
    dialog.setTextValue(request.text);
    dialog.setTextEchoMode(request.echo);
    // An empty title leaves the blank one that init set.
    if (!request.title.isEmpty())
        dialog.setWindowTitle(request.title);
    if (request.blankIcon) {
        // A null icon falls back to the application's; a transparent one shows nothing.
        QPixmap blank(16, 16);
        blank.fill(Qt::transparent);
        dialog.setWindowIcon(QIcon(blank));
    }
    if (answerer())
        return answerer()(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

void xqInputDialog::setAnswerer(Answerer answer)
{
    answerer() = std::move(answer);
}
