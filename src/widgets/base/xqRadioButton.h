#pragma once
// The styled radio button: the application font, a remembered selection for
// the page that uses it, and one rule that reaches a widget only through
// setupStyleSheet (it is not part of the application sheet). It takes no
// part in a page's change tracking: the page asks it directly.
//
// GUI thread only.

#include <QRadioButton>

class xqRadioButton : public QRadioButton
{
    Q_OBJECT
public:
    explicit xqRadioButton(QWidget* parent = nullptr);
    explicit xqRadioButton(const QString& text, QWidget* parent = nullptr);

    void init(QWidget* w);
    void updatePreviousData() { m_PreviousData = isChecked(); }
    bool isChanged() const { return isChecked() != m_PreviousData; }

    static QString genStyleSheet();
    // Gives `w` this class's rules as its own sheet.
    void setupStyleSheet(QWidget* w);

private:
    bool m_PreviousData = false;
};
