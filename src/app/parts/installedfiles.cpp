#include "installedfiles.h"

#include <QDir>
#include <QFileInfo>

QString LangFolderPath(const QString &programFolder, THostSystem system)
{
    const QDir program(programFolder);
    const QString beside = program.filePath(installed::kLangFolderName.toString());
    if (system == THostSystem::Windows || QFileInfo(beside).isDir())
        return QDir::toNativeSeparators(beside);
    const QString shared = QDir::cleanPath(
        program.filePath(installed::kDataFolder.toString() + u'/' + installed::kLangFolderName.toString()));
    return QDir::toNativeSeparators(QFileInfo(shared).isDir() ? shared : beside);
}
