#pragma once
// The styled time input, tracked by the page it is made on.
//
// Its text always follows its display format, so a key or paste the format
// or range refuses cannot stay typed: the time stays as it was and the box
// shows the refusal with its reason (refusal()) in a notice just below it,
// until the next key it takes.
//
// GUI thread only.

#include <QPointer>
#include <QTime>
#include <QTimeEdit>
#include <QVariant>

class QLabel;

class xqTimeEdit : public QTimeEdit
{
    Q_OBJECT
public:
    explicit xqTimeEdit(QWidget* parent = nullptr);
    ~xqTimeEdit() override;

    void init(QWidget* widget);
    void setPropertyStatus(const QVariant& value);
    void setTheFocus(bool) {}
    void updatePreviousData();
    // True for every valid time before the first updatePreviousData().
    bool isChanged() const;

    // Why the last key or paste was refused, empty once one is taken.
    QString refusal() const { return m_Refusal; }

    QValidator::State validate(QString& input, int& pos) const override;

    static QString genStyleSheet();
    void setupStyleSheet(QWidget* target);

signals:
    void hovered(bool isHovered);
    void refusalChanged(const QString& refusal);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setRefusal(const QString& why);

    QString m_Refusal;
    QPointer<QLabel> m_Notice;
    bool m_InKey = false;              // a key is being handled
    mutable QString m_RefusedText;     // what the validator refused during it
    QTime m_PreviousData; // null until stored
};
