#pragma once
// Where the program finds the files it ships with. A build folder or a
// portable copy keeps them beside the program; an installed program sits in
// <prefix>/bin and finds them under <prefix>/share. Windows keeps everything
// beside the program.

#include "platform.h"

#include <QString>
#include <QStringView>

enum class THostSystem
{
    Windows,
    Linux, // and every other system with the same installed layout
};

inline constexpr THostSystem HostSystem =
    platform::BuiltForWindows ? THostSystem::Windows : THostSystem::Linux;

namespace installed {

// The installed folders, relative to the program's own folder (bin).
inline constexpr QStringView DataFolder = u"../share/quorvale";
inline constexpr QStringView HelpFolder = u"../share/quorvale/help";

// The language folder's name, beside the program and in the data folder.
inline constexpr QStringView LangFolderName = u"lang";

} // namespace installed

// The language folder: "lang" beside the program; on Linux, when that folder
// does not exist, the installed one ("../share/quorvale/lang"). When neither
// exists the folder beside the program is named, which simply lists nothing.
QString LangFolderPath(const QString &programFolder, THostSystem system = HostSystem);
