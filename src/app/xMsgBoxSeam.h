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

    // Runs a question (modally, or through the answerer a test installed on
    // xqMessageBox); returns the standard button pressed.
    virtual int ask(xqMessageBox& box) { return xqMessageBox::ask(box); }
    // Shows a notice that closes itself after two seconds.
    virtual void notify(xqMessageBox& box, const QString& text) { box.popUpMsgBox_AutoClose(text); }
};
