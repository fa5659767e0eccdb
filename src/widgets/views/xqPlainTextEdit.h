#pragma once
// The styled multi-line text pane of consoles, log panes and command
// previews: monospaced font, a styled corner between the scroll bars, a copy
// on exactly Ctrl+C after Qt's own key handling, and a way to keep
// the caret and the scroll position while a page rewrites the whole text:
//   saveTextCursor(); clear(); appendPlainText(...); restoreTextCursor();
//
// Style property "xqPlainTextEdit": 1 the Wi-Fi kind (in the application
// sheet), 2 the console kind (its rule is not in the application sheet).
//
// GUI thread only.

#include <QPlainTextEdit>
#include <QString>
#include <QVariant>

class xqPlainTextEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    static const QString m_PropertyName; // "xqPlainTextEdit"

    explicit xqPlainTextEdit(QWidget* parent = nullptr);

    void init();
    void setTheProperty(const QVariant& value);
    void setTheFocus(bool) {}

    void saveTextCursor();
    // Puts the caret back at the saved position (clamped to the text, which
    // may have become shorter), then the scroll bar at its saved value.
    void restoreTextCursor();

    // Removes the oldest lines until the text holds at most `maxChars`
    // characters: a pane of received lines stays bounded whatever their
    // length (a line bound alone allows lines of any length).
    void keepLastChars(int maxChars);

    // Sets genStyleSheet() as `widget`'s own sheet.
    void setupStyleSheet(QWidget* widget);

    static QString genStyleSheet();
    static QString genStyleSheet_WiFi();
    static QString genStyleSheet_console();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    static int m_Count;
    int m_Number = 0;
    int m_SavedPosition = 0;
    int m_SavedScroll = 0;
};
