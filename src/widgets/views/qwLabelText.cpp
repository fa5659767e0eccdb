#include "widgets/views/qwLabelText.h"

#include "widgets/base/xqLabel.h"
#include "widgets/base/xqTextFit.h"

#include <QBoxLayout>
#include <QEvent>

qwLabelText::qwLabelText(QWidget* parent, bool vertical) : xqWidget(parent)
{
    init(this);
    setupDisp(this, vertical);
    reset();
}

void qwLabelText::init(QWidget* w)
{
    m_Label = new xqLabel(w);
    m_Text = new xqLabel(w);
    m_Text->setTheProperty(14); // bold, larger
    m_Text->installEventFilter(this);
    m_Label->installEventFilter(this);
}

bool qwLabelText::eventFilter(QObject* watched, QEvent* event)
{
    // Caption and value keep the height of a text with accents, descenders
    // and a Chinese glyph (from a taller fallback font in most systems) from
    // their first styling on: a value coming or going, or the other
    // language, never moves what lies below them, nor makes the window taller.
    auto* label = qobject_cast<xqLabel*>(watched);
    if ((label == m_Text || label == m_Label)
        && (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange
            || event->type() == QEvent::FontChange)) {
        xqFitAnyScriptHeight(label);
    }
    return xqWidget::eventFilter(watched, event);
}

void qwLabelText::setupDisp(QWidget* w, bool vertical)
{
    QBoxLayout* layout = nullptr;
    if (vertical) {
        const auto row = [](QWidget* first, QWidget* second) {
            auto* r = new QHBoxLayout;
            r->setSpacing(0);
            r->setContentsMargins(0, 0, 0, 0);
            if (first)
                r->addWidget(first);
            r->addStretch(1);
            if (second)
                r->addWidget(second);
            return r;
        };
        layout = new QVBoxLayout;
        layout->setSpacing(0);
        layout->addLayout(row(m_Label, nullptr));
        layout->addLayout(row(nullptr, m_Text));
    } else {
        layout = new QHBoxLayout;
        layout->addWidget(m_Label);
        layout->addStretch(1);
        layout->addWidget(m_Text);
    }
    layout->setContentsMargins(0, 0, 0, 0);
    w->setLayout(layout);
}

void qwLabelText::setLabel(const QString& caption)
{
    m_Label->setText(caption);
}

void qwLabelText::setText(const QString& value)
{
    m_Text->setText(value);
}

void qwLabelText::reset()
{
    m_Text->clear();
}
