/*
 * Finds the help to open and hands files and addresses to the desktop. HelpTarget walks the
 * candidate list for the host system and falls back to the online help address. ShellOpen goes
 * through ShellOpenUrl, which turns paths into file addresses and lets through only http, https
 * and file addresses.
 */
#include "helpcommands.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace {

bool IsAllowedScheme(const QString &scheme)
{
    return scheme == u"http" || scheme == u"https" || scheme == u"file";
}

} // namespace

QStringList HelpFileCandidates(const QString &programFolder, THostSystem system)
{
    // With no program folder there are no local candidates, so HelpTarget goes straight to the
    // online address.
    if (programFolder.isEmpty())
        return {};
    const QDir program(programFolder);
    const QString helpFolder = help::ManualFolderName.toString();
    const QString manual = program.filePath(helpFolder + u'/' + help::ManualFileName.toString());
    if (system == THostSystem::Windows) {
        const QString chm = help::HelpFileName.toString();
        return {program.filePath(chm), program.filePath(helpFolder + u'/' + chm), manual};
    }
    const QString installedManual = QDir::cleanPath(
        program.filePath(installed::HelpFolder.toString() + u'/' + help::ManualFileName.toString()));
    return {manual, installedManual};
}

QString HelpTarget(const QString &programFolder, THostSystem system)
{
    for (const QString &candidate : HelpFileCandidates(programFolder, system)) {
        if (QFileInfo(candidate).isFile())
            return QDir::toNativeSeparators(candidate);
    }
    return help::OnlineHelp.toString();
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
    // The scheme is lower-cased before the check, so "HTTPS" passes too; a text that fails strict
    // parsing yields an empty URL.
    if (!url.isValid() || !IsAllowedScheme(url.scheme().toLower()))
        return {};
    return url;
}

bool ShellOpen(const QString &text)
{
    // Blank text returns true before any parsing, so only a non-empty text that yields no address,
    // or that the desktop refuses, counts as failure.
    if (text.trimmed().isEmpty())
        return true;
    const QUrl url = ShellOpenUrl(text);
    return !url.isEmpty() && QDesktopServices::openUrl(url);
}
