/*
 * Builds a tile from two labels, a name and a value, and forwards texts and clicks between them
 * and the caller. The labels themselves store the texts, so the getters read back what is shown.
 */
#include "widgets/views/xqInstrumentData.h"

#include "widgets/base/xqLabel.h"

#include <QVBoxLayout>

xqInstrumentData::xqInstrumentData(QWidget* parent) : QWidget(parent)
{
    // init comes first because the two calls after it use the labels it creates.
    init(this);
    setupDisp();
    setupConnection();
}

void xqInstrumentData::init(QWidget* w)
{
    m_NamePos = xName_TopLeft;
    // The instrument rules are the labels' own: the application sheet has none.
    const QString sheet = xqLabel::genStyleSheet_Instrument();

    m_NameLabel = new xqLabel(w);
    m_NameLabel->setTheProperty(8);
    m_NameLabel->setStyleSheet(sheet);

    m_ValueLabel = new xqLabel(w);
    m_ValueLabel->setTheProperty(9);
    m_ValueLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_ValueLabel->setContentsMargins(0, 0, 0, 0);
    m_ValueLabel->setStyleSheet(sheet);
}

void xqInstrumentData::setupDisp()
{
    auto* box = new QVBoxLayout;
    box->setSpacing(0);
    box->setContentsMargins(0, 0, 0, 0);
    if (m_NamePos == xName_TopLeft) {
        // The name has stretch 0 and keeps its own height; the value has stretch 1, so it takes
        // the remaining height and is centred in it.
        box->addWidget(m_NameLabel, 0, Qt::AlignLeft);
        box->addWidget(m_ValueLabel, 1, Qt::AlignCenter);
    }
    setLayout(box);
}

void xqInstrumentData::setupConnection()
{
    // Signal is connected to signal, so no slot is needed in between.
    connect(m_NameLabel, &xqLabel::clicked, this, &xqInstrumentData::clicked);
    connect(m_ValueLabel, &xqLabel::clicked, this, &xqInstrumentData::clicked);
}

void xqInstrumentData::setName(const QString& text)
{
    m_NameLabel->setText(text);
}

void xqInstrumentData::setValue(const QString& text)
{
    m_ValueLabel->setText(text);
}

QString xqInstrumentData::name() const
{
    return m_NameLabel->text();
}

QString xqInstrumentData::value() const
{
    return m_ValueLabel->text();
}
