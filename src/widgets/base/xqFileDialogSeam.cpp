/*
 * Opens Qt's dialog for choosing one existing file, and keeps one shared instance, built on the
 * first call of system().
 */
#include "widgets/base/xqFileDialogSeam.h"

#include <QFileDialog>

QString xqFileDialogSeam::openFileName(QWidget* parent, const QString& caption, const QString& folder,
                                       const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

xqFileDialogSeam* xqFileDialogSeam::system()
{
    static xqFileDialogSeam seam;
    return &seam;
}
