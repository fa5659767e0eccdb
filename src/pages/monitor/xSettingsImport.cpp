/*
 * Turns the import dialog's choice into an absolute path, or into an empty string unless it names
 * an existing file.
 */
#include "pages/monitor/xSettingsImport.h"

#include <QDir>
#include <QFileInfo>

QString xSettingsImport::initialFolder()
{
    return QStringLiteral(".") + QDir::separator();
}

QString xSettingsImport::importPath(const QString& chosen)
{
    if (chosen.isEmpty())
        return QString();
    const QFileInfo info(chosen);
    return info.isFile() ? info.absoluteFilePath() : QString();
}
