#pragma once
// A label or button whose text changes, kept as wide as the widest of the
// texts it may show (measured with its own font, style sheet and icon): what
// holds it neither resizes nor cuts it when the text changes.
//
// GUI thread only.

#include <QString>
#include <QStringList>

#include <algorithm>

// `W` has text(), setText() and sizeHint(): a QLabel or a QAbstractButton.
// The text it shows now counts among `texts`.
template <class W>
void xqFitTexts(W* widget, const QStringList& texts)
{
    widget->ensurePolished();
    const QString shown = widget->text();
    widget->setMinimumWidth(0);
    int widest = widget->sizeHint().width();
    for (const QString& text : texts) {
        widget->setText(text);
        widest = std::max(widest, widget->sizeHint().width());
    }
    widget->setText(shown);
    widget->setMinimumWidth(widest);
}
