#include "settingsfile.h"

#include "affixlists.h"
#include "fileio.h"
#include "filewriter.h"
#include "inidocument.h"
#include "outputformsection.h"
#include "platform.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

QString ProgramIniPath(const QString &programFilePath)
{
    const QFileInfo exe(programFilePath);
    const QString suffix = exe.suffix();
    const QString path = exe.filePath();
    return (suffix.isEmpty() ? path : path.left(path.size() - suffix.size() - 1)) + QStringLiteral(".ini");
}

bool HasFolderPart(const QString &name)
{
    return platform::NameHasFolderPart(name);
}

QString SettingsFilePath(const TSettingsPlace &place)
{
    QString folder = place.ProgramDir;
    QString path = ProgramIniPath(place.ProgramFilePath);
    // Installed programs live in folders the user cannot write to; the file
    // beside the program is used only when someone has put it there.
    if (!place.UserConfigDir.isEmpty() && !IsRegularFile(path)) {
        folder = place.UserConfigDir;
        path = folder + QStringLiteral("/quorvale.ini");
    }
    if (!place.HasIniFile || place.IniFile.trimmed().isEmpty())
        return path;
    if (HasFolderPart(place.IniFile))
        return place.IniFile;
    return folder + QDir::separator() + place.IniFile;
}

QString UserSettingsDir()
{
    const QString config = platform::UserConfigFolder();
    return config.isEmpty() ? QString() : config + QStringLiteral("/quorvale");
}

QString LanguageFileInFolder(const QString &langDir, const QString &fileName)
{
    if (fileName.isEmpty() || HasFolderPart(fileName) || fileName == QLatin1String("..") || langDir.isEmpty())
        return {};
    const QString path = langDir + u'/' + fileName;
    return IsRegularFile(path) ? path : QString();
}

TSettingsFile::TSettingsFile(const QString &fileName, const QString &userConfigDir)
    : m_fileName(fileName), m_userConfigDir(userConfigDir)
{}

bool TSettingsFile::Load(TSettings &settings, QSize desktop, bool noLoad, QStringList *notes)
{
    if (noLoad)
        return false;
    const QFileInfo info(m_fileName);
    if (!info.exists())
        return false;
    TIniDocument ini;
    TListSectionReader lists;
    try {
        if (!info.isFile())
            throw TFileError(
                m_fileName,
                QStringLiteral("Cannot open file \"%1\". It is not a regular file.").arg(m_fileName));
        // Only what the settings read is kept: a file grown large with
        // sections of its own costs one pass and little memory, and the
        // lists go straight into items.
        ini.LoadSectionsFromFile(
            m_fileName, SettingsSections(), ListSections(),
            [&lists](const QString &section, const TIniLine &line) { lists.Take(section, line); });
    } catch (...) {
        m_saveAllowed = false;
        throw;
    }
    m_readAsLatin1 = ini.ReadAsLatin1();
    ReadSettings(ini, settings, desktop, notes);
    lists.ApplyTo(settings.PrefixList, settings.SuffixList);
    return true;
}

QString TSettingsFile::Save(const TSettings &settings, bool noSave, QString *note) noexcept
{
    if (noSave || !m_saveAllowed)
        return {};
    try {
        // Left alone as --nosave would; the writer would refuse it anyway.
        if (IsWriteProtectedFile(m_fileName)) {
            if (note)
                *note = QStringLiteral("The settings file \"%1\" is write-protected; it was read and is left "
                                       "as it is.")
                            .arg(QDir::toNativeSeparators(m_fileName));
            return {};
        }
        const QFileInfo info(m_fileName);
        // The user's configuration folder is ours to create; any other
        // folder named on the command line must exist already.
        if (!m_userConfigDir.isEmpty() && info.absolutePath() == QDir(m_userConfigDir).absolutePath())
            QDir().mkpath(m_userConfigDir);
        // The file is copied through piece by piece with the program's own
        // sections put in, so that its other sections survive, byte for
        // byte, whatever their size. The lists are written anew from the settings, item by item:
        // their old lines are not read.
        TIniDocument ini;
        ini.LoadSectionsFromFile(m_fileName, SettingsSections(), ListSections(),
                                 [](const QString &, const TIniLine &) {});
        const QList<TIniSectionCopy> kept = DamagedOutputFormsCopies(ini);
        WriteSettingKeys(ini, settings);
        ini.MergeIntoFile(m_fileName, SettingsSections(), SettingsLists(settings), kept);
        return {};
    } catch (const TFileError &e) {
        return e.Message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}
