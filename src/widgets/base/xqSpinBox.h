#pragma once
// The styled integer input: tracked by the page it is made on, its value
// shown zero-padded to a fixed number of digits.
//
// GUI thread only.

#include <QSpinBox>
#include <QVariant>

class xqSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    explicit xqSpinBox(QWidget* parent = nullptr);

    void init(QWidget* unused);
    void setPropertyStatus(const QVariant& value);
    void setTheFocus(bool) {}
    void updatePreviousData();
    // Undoes the user's edit: back to the stored value.
    void setPreviousData();
    bool isChanged() const;
    // The display width in digits (0: no zero fill); not the pixel width. The
    // shown text takes it the next time the box writes its value.
    void setFixedWidth(int digits);
    int fixedWidth() const { return m_FixedWidth; }

    static QString genStyleSheet();
    void setupStyleSheet(QWidget* target);

signals:
    void hovered(bool isHovered);

protected:
    QString textFromValue(int value) const override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int m_PreviousData = 0;
    int m_FixedWidth = 0;
};
