#pragma once
// A caption with a two-state lamp at the right edge (grey off, green on, or
// a pair of the owner's own images).
//
// GUI thread only.

#include "widgets/base/xqWidget.h"

#include <QPixmap>

class xqLabel;

class qwLabelStatus : public xqWidget
{
    Q_OBJECT
public:
    explicit qwLabelStatus(QWidget* parent = nullptr);

    void setupDisp(QWidget* w);
    void setText(const QString& text);
    QString text() const;
    void setStatus(bool on);
    // The owner's own images, unscaled; the lamp shows them from the next
    // setStatus or reset on.
    void setStatusPixmap(const QPixmap& off, const QPixmap& on);
    void reset();

    xqLabel* lamp() const { return m_Lamp; }

private:
    void init(QWidget* w);

    xqLabel* m_Label = nullptr;
    xqLabel* m_Lamp = nullptr;
    QPixmap m_Off;
    QPixmap m_On;
};
