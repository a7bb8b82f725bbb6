/*
 * Resolves the language folder from the program's folder; cleanPath folds
 * bin/../share/quorvale/lang down to share/quorvale/lang.
 */
#include "installedfiles.h"

#include <QDir>
#include <QFileInfo>

QString LangFolderPath(const QString &programFolder, THostSystem system)
{
    const QDir program(programFolder);
    const QString beside = program.filePath(installed::LangFolderName.toString());
    if (system == THostSystem::Windows || QFileInfo(beside).isDir())
        return QDir::toNativeSeparators(beside);
    const QString shared = QDir::cleanPath(
        program.filePath(installed::DataFolder.toString() + u'/' + installed::LangFolderName.toString()));
    return QDir::toNativeSeparators(QFileInfo(shared).isDir() ? shared : beside);
}
