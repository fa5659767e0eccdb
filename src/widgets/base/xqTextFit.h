#pragma once
// A label or button whose text changes, kept as wide as the widest of the
// texts it may show (measured with its own font, style sheet and icon): what
// holds it neither resizes nor cuts it when the text changes.
//
// GUI thread only.

#include <QEvent>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <functional>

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

// Runs `fit` now and again whenever `widget`'s style or font changes (the
// application's style sheet comes after the widget is made).
inline void xqRefitOnStyle(QWidget* widget, std::function<void()> fit)
{
    class Fitter : public QObject
    {
    public:
        Fitter(QWidget* w, std::function<void()> f) : QObject(w), m_Fit(std::move(f))
        {
            w->installEventFilter(this);
        }
        bool eventFilter(QObject*, QEvent* event) override
        {
            const QEvent::Type type = event->type();
            if (type == QEvent::Polish || type == QEvent::StyleChange || type == QEvent::FontChange)
                m_Fit();
            return false;
        }

    private:
        std::function<void()> m_Fit;
    };
    new Fitter(widget, fit);
    fit();
}

// Keeps `widget` fitted to `texts` as xqFitTexts does, from its styling on.
template <class W>
void xqKeepFitted(W* widget, const QStringList& texts)
{
    xqRefitOnStyle(widget, [widget, texts] { xqFitTexts(widget, texts); });
}

// A label kept as tall as a line with accents, descenders and a Chinese
// glyph in its own font and style (the glyph comes from a taller fallback
// font in most systems): another text, or the other language, never makes
// it, or what holds it, taller. Run again when its style or font changes.
template <class W>
void xqFitAnyScriptHeight(W* widget)
{
    widget->ensurePolished();
    const QString shown = widget->text();
    widget->setMinimumHeight(0);
    widget->setText(QStringLiteral("\u00C5gy|\u9023"));
    const int height = widget->sizeHint().height();
    widget->setText(shown);
    widget->setMinimumHeight(height);
}

// Keeps `widget` as tall as xqFitAnyScriptHeight makes it, from its styling on.
template <class W>
void xqKeepAnyScriptHeight(W* widget)
{
    xqRefitOnStyle(widget, [widget] { xqFitAnyScriptHeight(widget); });
}
