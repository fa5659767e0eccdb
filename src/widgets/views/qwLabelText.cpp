#include "widgets/views/qwLabelText.h"

#include "widgets/base/xqLabel.h"

#include <QBoxLayout>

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
