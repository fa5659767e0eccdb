/*
 * Packs each chooser's arguments into a Request and sends it through ask(), which gives it to the
 * installed answerer or else opens the matching QFileDialog.
 */
#include "core/ui/xqFileDialog.h"

#include <QFileDialog>

namespace {

xqFileDialog::Answerer& answerer()
{
    // Built on first use, so it is ready even for a call made during static initialisation.
    static xqFileDialog::Answerer a;
    return a;
}

} // namespace

QString xqFileDialog::getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                      const QString& filter, bool native)
{
    return ask({OpenFile, parent, caption, dir, filter, native});
}

QString xqFileDialog::getSaveFileName(QWidget* parent, const QString& caption, const QString& path,
                                      const QString& filter)
{
    // native is not listed and keeps its default, true; only getOpenFileName() can change it.
    return ask({SaveFile, parent, caption, path, filter});
}

QString xqFileDialog::getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir)
{
    return ask({Folder, parent, caption, dir, QString()});
}

void xqFileDialog::setAnswerer(Answerer a)
{
    answerer() = std::move(a);
}

QString xqFileDialog::ask(const Request& r)
{
    if (answerer())
        return answerer()(r);
    const QFileDialog::Options options = r.native ? QFileDialog::Options() : QFileDialog::DontUseNativeDialog;
    if (r.kind == Folder)
        return QFileDialog::getExistingDirectory(r.parent, r.caption, r.path,
                                                 options | QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (r.kind == OpenFile)
        return QFileDialog::getOpenFileName(r.parent, r.caption, r.path, r.filter, nullptr, options);
    // SaveFile is what remains; a new Kind without its own branch would end up here.
    return QFileDialog::getSaveFileName(r.parent, r.caption, r.path, r.filter, nullptr, options);
}
