#include "core/ui/xqFileDialog.h"

#include <QFileDialog>

namespace {

xqFileDialog::Answerer& answerer()
{
    static xqFileDialog::Answerer a;
    return a;
}

} // namespace

QString xqFileDialog::getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                      const QString& filter)
{
    return ask({OpenFile, parent, caption, dir, filter});
}

QString xqFileDialog::getSaveFileName(QWidget* parent, const QString& caption, const QString& path,
                                      const QString& filter)
{
    return ask({SaveFile, parent, caption, path, filter});
}

void xqFileDialog::setAnswerer(Answerer a)
{
    answerer() = std::move(a);
}

QString xqFileDialog::ask(const Request& r)
{
    if (answerer())
        return answerer()(r);
    if (r.kind == OpenFile)
        return QFileDialog::getOpenFileName(r.parent, r.caption, r.path, r.filter);
    return QFileDialog::getSaveFileName(r.parent, r.caption, r.path, r.filter);
}
