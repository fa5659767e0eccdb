#pragma once
// The application's styled modal message box: no title text, the application
// font, small standard icons on Yes/OK/No, an optional auto-close after two
// seconds and its own rules in the application style sheet.
//
// Every modal run of a question or a notice goes through ask(), the seam of
// this box: it runs the box, or, in a test, hands the built box to the
// installed answerer instead, so no test waits on a real exec().

#include <QMessageBox>
#include <QTimer>

#include <functional>

class xqMessageBox : public QMessageBox
{
    Q_OBJECT
public:
    static constexpr int AutoCloseMs = 2000;

    explicit xqMessageBox(QWidget* parent = nullptr);
    ~xqMessageBox() override;

    // Shows the text modally and closes the box 2000 ms after the last notice.
    // While the box is already up, the new text replaces the old one and the
    // timer restarts; that call returns at once with QMessageBox::NoButton and
    // the run already in progress goes on. Otherwise returns the modal result.
    int popUpMsgBox_AutoClose(const QString& text);
    // A one-off box without parent, run modally and destroyed.
    static void popUpMsgBox(const QString& text, const QString& title, const QMessageBox::Icon& icon);
    // The same, plain: no title text, no icon.
    static void popUpMsgBox(const QString& text);
    // Yes and No, No the default.
    void addBtn_YesNo();

    // Where a page's question runs: modally, or, when a test has installed
    // an answerer, handed to it as built (not shown) instead. Returns the
    // standard button pressed. No test waits on a real exec(). The box's
    // texts are masked first (xqSecretLine), like every notice's.
    static int ask(xqMessageBox& box);
    using Answerer = std::function<int(xqMessageBox& box)>;
    // An empty function restores the modal run.
    static void setAnswerer(Answerer answerer);
    // Apply icon on Yes and OK, cancel icon on No, 20 x 20, default font; null does nothing.
    static void updateIcon(QMessageBox* box);
    // The box's rules for the application style sheet, in the current theme.
    static QString genStyleSheet();

public slots:
    void handle_Timeout();

private:
    QTimer m_Timer;
    bool m_InModalRun = false;
};
