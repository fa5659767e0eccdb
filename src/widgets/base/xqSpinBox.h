#pragma once
// The styled integer input: tracked by the page it is made on, its value
// shown zero-padded to a fixed number of digits.
//
// A key is never dropped: the box keeps whatever was typed or pasted, through
// Enter, focus out and hiding, and while that text is no value in its range
// it shows the error look and its reason (refusal()) in a notice just below
// it; value() stays the last value it took. The arrows and setValue() put a
// value in its place.
//
// GUI thread only.

#include <QPointer>
#include <QSpinBox>
#include <QVariant>

class QLabel;

class xqSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    explicit xqSpinBox(QWidget* parent = nullptr);
    ~xqSpinBox() override;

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

    // Why the text shown is not taken, empty while it is a value in range.
    QString refusal() const { return m_Refusal; }
    // A text the range refuses: what the box shows for it.
    // The base's setValue() writes the value's text with no signal: this one
    // also clears the refusal when the value is the one already held.
    void setValue(int value);
    void stepBy(int steps) override;
    static QString rangeRefusal(const QString& text, int min, int max);

    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

    // Shows `why` just below `box`, on its window, or hides the notice when
    // `why` is empty or the box is not visible; made on first use.
    static void showNotice(QWidget* box, QPointer<QLabel>& notice, const QString& why);

    static QString genStyleSheet();
    void setupStyleSheet(QWidget* target);

signals:
    void hovered(bool isHovered);
    void refusalChanged(const QString& refusal);

protected:
    QString textFromValue(int value) const override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void updateRefusal();
    // Runs a base handler that would put the value's text back over a
    // refused one, and keeps the text typed.
    template <class Handler>
    void keepTyped(Handler handler);

    QString m_Refusal;
    bool m_Editing = false; // the user's edit is changing the text
    bool m_Typed = false;   // the text shown is the user's
    QPointer<QLabel> m_Notice;
    int m_PreviousData = 0;
    int m_FixedWidth = 0;
};
