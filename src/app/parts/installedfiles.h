#pragma once
// Where the program finds the files it ships with. A build folder or a
// portable copy keeps them beside the program; an installed program sits in
// <prefix>/bin and finds them under <prefix>/share. Windows keeps everything
// beside the program.

#include <QString>
#include <QStringView>

enum class THostSystem
{
    Windows,
    Linux, // and every other system with the same installed layout
};

#ifdef Q_OS_WIN
inline constexpr THostSystem kHostSystem = THostSystem::Windows;
#else
inline constexpr THostSystem kHostSystem = THostSystem::Linux;
#endif

namespace installed {

// The installed folders, relative to the program's own folder (bin).
inline constexpr QStringView kDataFolder = u"../share/quorvale";
inline constexpr QStringView kHelpFolder = u"../share/quorvale/help";

// The language folder's name, beside the program and in the data folder.
inline constexpr QStringView kLangFolderName = u"lang";

} // namespace installed

// The language folder: "lang" beside the program; on Linux, when that folder
// does not exist, the installed one ("../share/quorvale/lang"). When neither
// exists the folder beside the program is named, which simply lists nothing.
QString LangFolderPath(const QString &programFolder, THostSystem system = kHostSystem);
