#pragma once
// The addresses the Help menu opens and the one way the program hands a file
// or an address to the desktop: QDesktopServices, never a shell command.

#include "installedfiles.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QUrl>

namespace help {

// Every web address the program knows, kept together so that a moved page
// is mended in one place.
inline constexpr QStringView HomePage = u"https://quorvale.org/";
inline constexpr QStringView OnlineHelp = u"https://quorvale.org/help/";
inline constexpr QStringView GuidWikipedia = u"https://en.wikipedia.org/wiki/Universally_unique_identifier";
inline constexpr QStringView GuidMsdn =
    u"https://learn.microsoft.com/en-us/windows/win32/api/guiddef/ns-guiddef-guid";
inline constexpr QStringView GuidDelphi = u"https://docwiki.embarcadero.com/Libraries/en/System.TGUID";
inline constexpr QStringView GuidFreePascal = u"https://www.freepascal.org/docs-html/rtl/system/tguid.html";

// The Windows help file, looked for beside the program and in its "help"
// folder.
inline constexpr QStringView HelpFileName = u"Quorvale.chm";

// The HTML manual: its folder beside the program (a build folder or a
// portable copy) and its first page, which is also the first page of the
// installed copy in the documentation folder.
inline constexpr QStringView ManualFolderName = u"help";
inline constexpr QStringView ManualFileName = u"index.html";

} // namespace help

// The files the Help command tries, best first; the online help address
// follows them.
// Windows: Quorvale.chm beside the program, Quorvale.chm in its "help"
// folder, then the HTML manual help/index.html beside the program.
// Linux: the HTML manual help/index.html beside the program, then the
// installed manual ../share/quorvale/help/index.html.
QStringList HelpFileCandidates(const QString &programFolder, THostSystem system = HostSystem);

// The first of the candidates that is a file, as a native path, else the
// online help address. A missing file is no error: the next place wins.
QString HelpTarget(const QString &programFolder, THostSystem system = HostSystem);

// The address ShellOpen would hand to the desktop for a text: an existing or
// absolute path becomes a file address; otherwise only a well-formed http,
// https or file address passes. Empty when there is nothing to open.
QUrl ShellOpenUrl(const QString &text);

// Opens a file or web address with whatever program the desktop chooses.
// Blanks at both ends are ignored, and an empty text does nothing. False
// when there was something to open and it was not handed over: an address
// of any other scheme, or a desktop without a program for it.
bool ShellOpen(const QString &text);
