#pragma once
// The file choosers: pick an existing file to open, or name a file to save.
//
// Pages ask through these functions, the seam of the choosers: in the
// program they run the platform's modal dialog; a test installs an answerer
// that sees the request and returns the path in place of the user, so no
// test waits on a real exec().
//
// GUI thread only.

#include <QString>

#include <functional>

class QWidget;

class xqFileDialog
{
public:
    xqFileDialog() = delete;

    enum Kind { OpenFile, SaveFile, Folder };
    struct Request
    {
        Kind kind = OpenFile;
        QWidget* parent = nullptr;
        QString caption;
        QString path; // the folder to start in, or the proposed file
        QString filter;
        bool native = true; // false: Qt's own dialog in place of the platform's
    };

    // An existing file; empty when cancelled.
    static QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                   const QString& filter, bool native = true);
    // The file to write (it may not exist yet); empty when cancelled.
    static QString getSaveFileName(QWidget* parent, const QString& caption, const QString& path,
                                   const QString& filter);
    // An existing folder (folders shown only, symbolic links not resolved);
    // empty when cancelled.
    static QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir);

    // Returns the chosen path, empty for a cancel. An empty function
    // restores the real dialogs.
    using Answerer = std::function<QString(const Request& request)>;
    static void setAnswerer(Answerer answerer);

private:
    static QString ask(const Request& request);
};
