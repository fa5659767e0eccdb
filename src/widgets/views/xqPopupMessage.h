#pragma once
// A frameless, always-on-top notice: a text over a busy progress bar, on the
// palette's light colour at alpha 200. Starts hidden; the owner shows and
// hides it.
//
// GUI thread only.

#include <QLabel>
#include <QProgressBar>
#include <QWidget>

class xqPopupMessage : public QWidget
{
    Q_OBJECT
public:
    explicit xqPopupMessage(QWidget* parent = nullptr);

    void init(QWidget* widget);
    void setupDisp(QWidget* widget);
    void setText(const QString& text);
    QString text() const { return m_Label.text(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel m_Label;
    QProgressBar m_ProgressBar;
};
