#include "helpcommands.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace {

QString HelpFileIn(const QString &folder)
{
    const QString path = QDir(folder).filePath(help::kHelpFileName.toString());
    return QFileInfo(path).isFile() ? QDir::toNativeSeparators(path) : QString();
}

bool IsAllowedScheme(const QString &scheme)
{
    return scheme == u"http" || scheme == u"https" || scheme == u"file";
}

} // namespace

QString HelpTarget(const QString &programFolder)
{
    if (!programFolder.isEmpty()) {
        if (QString beside = HelpFileIn(programFolder); !beside.isEmpty())
            return beside;
        if (QString inHelp = HelpFileIn(QDir(programFolder).filePath(QStringLiteral("help")));
            !inHelp.isEmpty())
            return inHelp;
    }
    return help::kOnlineHelp.toString();
}

QUrl ShellOpenUrl(const QString &text)
{
    const QString target = text.trimmed();
    if (target.isEmpty())
        return {};
    // Paths first: on Windows "C:\x" would otherwise parse as an address of
    // the scheme "c".
    if (QDir::isAbsolutePath(target) || QFileInfo::exists(target))
        return QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
    const QUrl url(target, QUrl::StrictMode);
    if (!url.isValid() || !IsAllowedScheme(url.scheme().toLower()))
        return {};
    return url;
}

bool ShellOpen(const QString &text)
{
    if (text.trimmed().isEmpty())
        return true;
    const QUrl url = ShellOpenUrl(text);
    return !url.isEmpty() && QDesktopServices::openUrl(url);
}
