#pragma once
// Where the main window's file chooser runs. The program shows Qt's own
// (non-native) open-file dialog; a test hands the window a chooser of its own
// that answers at once, so no test waits on exec().
//
// GUI thread only.

#include <QFileDialog>
#include <QString>

class xFileChooser
{
public:
    virtual ~xFileChooser() = default;

    // The chosen file's name, or empty when the dialog was cancelled.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter)
    {
        return QFileDialog::getOpenFileName(parent, caption, folder, filter, nullptr,
                                            QFileDialog::DontUseNativeDialog);
    }
};
