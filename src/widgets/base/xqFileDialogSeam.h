#pragma once
// Where a page's file dialogs run. The program opens the system's dialog; a
// test hands the page a seam of its own that answers at once, so no test
// waits on a modal dialog.
//
// GUI thread only.

#include <QString>

class QWidget;

class xqFileDialogSeam
{
public:
    virtual ~xqFileDialogSeam() = default;

    // The chosen file's path, or empty text when the user cancels.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter);

    // The seam of the system's dialogs, shared by every page that has no
    // other.
    static xqFileDialogSeam* system();
};
