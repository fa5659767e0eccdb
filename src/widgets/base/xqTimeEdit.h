#pragma once
// The styled time input, tracked by the page it is made on.
//
// GUI thread only.

#include <QTime>
#include <QTimeEdit>
#include <QVariant>

class xqTimeEdit : public QTimeEdit
{
    Q_OBJECT
public:
    explicit xqTimeEdit(QWidget* parent = nullptr);

    void init(QWidget* widget);
    void setPropertyStatus(const QVariant& value);
    void setTheFocus(bool) {}
    void updatePreviousData();
    // True for every valid time before the first updatePreviousData().
    bool isChanged() const;

    static QString genStyleSheet();
    void setupStyleSheet(QWidget* target);

signals:
    void hovered(bool isHovered);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QTime m_PreviousData; // null until stored
};
