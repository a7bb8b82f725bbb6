#pragma once
// The settings file on the window's side: which control holds which
// setting, and when the file is read and written. The rules (keys, limits,
// defaults, the lists' order) live in src/settings.

#include <QString>

#include "settings.h"

#include <functional>
#include <memory>
#include <optional>

class QWidget;
class TCommandTable;
class TGuidDetailsPane;
class TGuidGridArea;
class TGuidSession;
class TLanguageMenu;
class TOutputFormChoice;
class TSettingsFile;
class TSettingsPanel;
struct TRunTimeOptions;

class TWindowSettings
{
public:
    // The window's parts whose state the settings file keeps: the window's
    // bounds, the session's parameters, the panel, the list area and its
    // view commands, the language, the user's output forms and the
    // monospace font.
    struct TControls
    {
        QWidget *Window = nullptr;
        TGuidSession *Session = nullptr;
        TSettingsPanel *Panel = nullptr;
        TGuidGridArea *GridArea = nullptr;
        TCommandTable *Commands = nullptr;
        TLanguageMenu *Language = nullptr;
        TOutputFormChoice *OutputForms = nullptr;
        // The monospace font in use, and the one to use: the window picks
        // an installed one and gives it to the list and the editors.
        std::function<QString()> MonospaceFont;
        std::function<void(const QString &)> ApplyMonospaceFont;
        // Shows the session's parameters in the panel without redrawing
        // the list.
        std::function<void()> ShowParameters;
        TGuidDetailsPane *Details = nullptr;
    };

    // The options are the run-time options in force, read before the file.
    TWindowSettings(TControls controls, const TRunTimeOptions &options);
    ~TWindowSettings();
    TWindowSettings(const TWindowSettings &) = delete;
    TWindowSettings &operator=(const TWindowSettings &) = delete;

    // The settings file, beside the program or in the user's configuration
    // folder, or the one named by -i.
    void LocateFile(const QString &programDir);
    QString FilePath() const { return m_filePath; }

    // Read once during startup: the file, --reset and the run-time options,
    // then the controls once.
    void Load();
    // Written at close; a failure is noted on stderr (SaveFailed).
    void Save();
    // Written only when the window's state differs from what the file was
    // last given (or the run-time options changed what it held); the
    // writes of a program that runs for a whole session. True when written.
    bool SaveIfChanged();
    // Takes the window's state as the one the file holds, once the window
    // stands where the window system put it.
    void TakeSavedState();
    bool SaveFailed() const { return m_saveFailed; }
    // The file read was not UTF-8 and was read as Latin-1.
    bool ReadAsLatin1() const;

    // The window's state as the settings file keeps it, and back: the GUID
    // parameters come from and go to the session.
    TSettings FromControls() const;
    void ToControls(const TSettings &settings);
    // Puts the Reset command's values on the controls.
    void Reset();

    // The resident program's notification switch, kept in the file with
    // the window's settings.
    bool TrayNotify() const { return m_trayNotify; }
    void SetTrayNotify(bool on) { m_trayNotify = on; }

private:
    // The settings file read over the window's initial values; those alone
    // when there is no file to read or it cannot be read.
    TSettings ReadFile();

    TControls m_controls;
    const TRunTimeOptions &m_options;
    QString m_filePath;
    std::unique_ptr<TSettingsFile> m_file;
    bool m_saveFailed = false;
    // Whether Esc closes the program; the Esc command follows it.
    bool m_escExit = false;
    // What the file was last given, as the window's state; none while the
    // run-time options have changed what it holds and it was not written.
    std::optional<TSettings> m_savedState;
    bool m_optionsChangedFile = false;
    bool m_trayNotify = true;
    bool m_trayNotifyInFile = false;
    bool m_saveNoteShown = false;
};
