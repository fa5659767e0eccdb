#pragma once
// Where the main window's modal boxes run: the "Exit?" question and the
// notice that closes itself. The program runs them modally; a test hands the
// window a seam of its own that answers at once, so no test waits on exec().
//
// GUI thread only.

#include "core/ui/xqMessageBox.h"

#include <QString>

class xMsgBoxSeam
{
public:
    virtual ~xMsgBoxSeam() = default;

    // Runs a question; returns the standard button pressed. By default
    // through the box's own seam (run), which tests may answer too.
    virtual int ask(xqMessageBox& box) { return box.run(); }
    // Shows a notice that closes itself after two seconds.
    virtual void notify(xqMessageBox& box, const QString& text) { box.popUpMsgBox_AutoClose(text); }
};
