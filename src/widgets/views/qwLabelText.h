#pragma once
// A caption and a value text (bold and larger), on one row or stacked: the
// caption top left, the value below it at the right.
//
// GUI thread only.

#include "widgets/base/xqWidget.h"

class xqLabel;

class qwLabelText : public xqWidget
{
    Q_OBJECT
public:
    explicit qwLabelText(QWidget* parent = nullptr, bool vertical = true);

    void setupDisp(QWidget* w, bool vertical);
    void setLabel(const QString& caption);
    void setText(const QString& value);
    xqLabel* label() const { return m_Label; }
    // The value label itself (not its text).
    xqLabel* text() const { return m_Text; }
    // Empties the value; the caption stays.
    void reset();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void init(QWidget* w);

    xqLabel* m_Label = nullptr;
    xqLabel* m_Text = nullptr;
};
