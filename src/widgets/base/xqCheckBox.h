#pragma once
// The styled check box: a plain look and a title look ("xCheckBoxType" 1),
// tracked by the page it is made on (checked against unchecked only), and
// its state change re-emitted typed as Qt::CheckState.
//
// GUI thread only.

#include <QCheckBox>
#include <QString>
#include <QVariant>

class xqCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    static const QString m_PropertyName; // "xCheckBoxType"

    explicit xqCheckBox(QWidget* parent = nullptr);

    // The default font and the state-change link; calling it again adds no
    // second link.
    void init();
    void setTheProperty(const QVariant& value);
    void updatePreviousData();
    bool isChanged() const; // a partial state counts as checked

    static QString genStyleSheet();
    static QString genStyleSheet_Title();
    void setupStyleSheet(QWidget* target);

signals:
    void checkStateChanged(Qt::CheckState state);
    void hovered(bool isHovered);

public slots:
    void handle_stateChanged(int state);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    static int m_Indicator_width;
    static int m_Indicator_height;
    bool m_PreviousData = false;
};
