#pragma once
// Where the settings file lives, and the one read at start and the one write
// at close, with the rules that keep a user's file safe.

#include "settings.h"

#include <QSize>
#include <QString>

// What decides the settings file's path.
struct TSettingsPlace
{
    QString ProgramFilePath; // the executable
    QString ProgramDir;      // its folder, no trailing separator
    // The user's own folder for the file (on Linux $XDG_CONFIG_HOME/quorvale).
    // Empty: the file always sits beside the program (the Windows rule).
    QString UserConfigDir;
    bool HasIniFile = false; // -i / --inifile given
    QString IniFile;         // its value
};

// The executable's path with its extension replaced by ".ini".
QString ProgramIniPath(const QString &programFilePath);

// True when the name has a folder part (a separator, or on Windows a drive
// colon), so that it is used as given rather than placed in a folder.
bool HasFolderPart(const QString &name);

// The settings file's path:
// - the program's own ".ini" beside it when UserConfigDir is empty, or when
//   that file exists (portable use); otherwise "quorvale.ini" in
//   UserConfigDir;
// - a non-blank -i value without a folder part names a file in that same
//   folder; one with a folder part is used unchanged; a blank one changes
//   nothing.
QString SettingsFilePath(const TSettingsPlace &place);

// This platform's UserConfigDir: empty on Windows, elsewhere the "quorvale"
// folder of the user's configuration folder ($XDG_CONFIG_HOME when that is
// an absolute path, else ~/.config).
QString UserSettingsDir();

// The full path of the language file `fileName` in `langDir` when that
// folder holds a file of that name; empty otherwise. The stored name is a
// bare file name: one with a folder part names nothing.
QString LanguageFileInFolder(const QString &langDir, const QString &fileName);

// The one read at start and the one write at close.
class TSettingsFile
{
public:
    explicit TSettingsFile(const QString &fileName, const QString &userConfigDir = QString());

    QString FileName() const { return m_fileName; }

    // Reads the file over `settings` unless `noLoad` or the file is missing
    // (then `settings` stays as it is). A file that exists but cannot be read
    // raises TFileError and turns saving off for this run, so a file we
    // could not read is never replaced by one without its unknown keys.
    // Returns whether the file was read. What was read past as damaged is
    // told on stderr, or added to `notes` when given (a second read of the
    // same file tells the user nothing new).
    bool Load(TSettings &settings, QSize desktop, bool noLoad, QStringList *notes = nullptr);

    // Writes `settings` into the file's current content and replaces the file
    // as a whole; the user's own sections keep every byte. Nothing happens
    // with `noSave` or after a failed read, nor to a file the user made
    // read-only (a choice, not a failure: `note`, when given, then says
    // so). Errors are swallowed: closing goes on; the message is returned
    // for whoever wants to log it (empty when nothing failed). A save that
    // would make the file larger than it may be read is such an error.
    QString Save(const TSettings &settings, bool noSave, QString *note = nullptr) noexcept;

    bool SaveAllowed() const { return m_saveAllowed; }
    // True when Load found a file without byte-order mark that is not
    // UTF-8 and read it as Latin-1; the next save writes it as UTF-8.
    bool ReadAsLatin1() const { return m_readAsLatin1; }

private:
    QString m_fileName;
    QString m_userConfigDir;
    bool m_saveAllowed = true;
    bool m_readAsLatin1 = false;
};
