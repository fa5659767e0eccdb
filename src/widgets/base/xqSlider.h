#pragma once
// The styled slider. It registers in the page it is made on, but the page's
// change tracking does not know the class (its queries log it); the slider's
// look comes only from its own setupStyleSheet, and it paints as QSlider.
//
// GUI thread only.

#include <QSlider>
#include <QVariant>

class xqSlider : public QSlider
{
    Q_OBJECT
public:
    explicit xqSlider(QWidget* parent = nullptr);

    void init() {}
    void setPropertyStatus(const QVariant& value);
    void updatePreviousData();
    void setPreviousData();
    bool isChanged() const;

    static QString genStyleSheet();
    void setupStyleSheet(QWidget* target);

signals:
    void hovered(bool isHovered);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int m_PreviousData = 0;
};
