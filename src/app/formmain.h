#pragma once
// The main window: settings panel, GUID list, commands, status line.

#include <QLocale>
#include <QMainWindow>
#include <QStringList>

#include <memory>

#include "commandids.h"
#include "guidsession.h"
#include "guidtemplate.h"
#include "guidversions.h"
#include "languagemenu.h"
#include "runtimeoptions.h"
#include "windowskin.h"

#include <exception>
#include <initializer_list>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QLayout;
class QSpacerItem;
class QToolBar;
class QTimer;
class TCommandTable;
class TFormAbout;
class TFormEditList;
class TOutputFormChoice;
class TSettingsFile;
class TSettingsPanel;
class TStatusLabel;
struct TSettings;
class TZupHtmlHint;
class TGridFooter;
class TGuidListView;
class TLangMgr;
class TLangSection;
enum class TGuidKind : int;

// The grid summary the command states are decided from.
struct TGridInfo
{
    qint32 RowCount = 0;
    qint32 SelectedCount = 0;
    qint32 UnselectedCount = 0;
    qint32 CurrentRow = -1;
};

class TFormMain : public QMainWindow
{
    Q_OBJECT

public:
    // Reads its run-time parameters from the process's command line.
    explicit TFormMain(QWidget *parent = nullptr);
    // As if these parameters (without the program path) had been given.
    explicit TFormMain(const QStringList &runTimeParams, QWidget *parent = nullptr);
    ~TFormMain() override;

    // Exit status of a run that ended without closing its window: an
    // unattended start-up (--close without a display) that failed; also of
    // an unattended run whose settings file could not be written at close.
    static constexpr int ExitStartupFailed = 1;
    // The status the program ends with once its message loop returned
    // loopStatus: a failed settings save turns an unattended run's success
    // into ExitStartupFailed, as nobody saw the message.
    int ExitStatus(int loopStatus) const;

    // Process-wide values set at startup.
    QString MonospaceFont() const { return m_monospaceFont; }

    static QStringList MonospaceFontPreferences();
    // The first name found among the installed font families (case ignored),
    // or an empty text.
    static QString PickInstalledFont(const QStringList &names);
    void ApplyMonospaceFont(const QString &fontName);

    // The GUID parameters as the session holds them right now.
    TGuidRenderOptions CurrentRenderOptions() const;
    void SetStatus(const QString &text);
    // Hands a file or web address to the desktop; says so in the status line
    // when that fails.
    void OpenAddress(const QString &target);
    QString Status() const;

    // The parameters, the list and the commands on them, below the window.
    TGuidSession *Session() const { return m_session; }
    TGuidListModel *GuidList() const { return m_model; }
    TGuidListView *Grid() const { return m_grid; }

    TGridInfo GetGridInfo() const;
    bool IsValidRowIndex(int row) const;

    void InitControls();

    // The generation run; raises what stopped it after its closing steps.
    void GenerateRun();

    // The kind of GUID the session makes.
    TGuidKind GuidKind() const;
    // Appends the GUIDs of a text, one per line, to the list as one run.
    void PasteGuids(const QString &text);

    bool IsPanelExpanded() const;
    TZupHtmlHint *AppHint() const { return m_appHint; }
    TFormAbout *FormAbout() const { return m_formAbout; }
    TFormEditList *FormEditList() const { return m_formEditList; }

    // The user's output forms the format box lists after the built-in ones.
    TOutputFormChoice *OutputForms() const { return m_outputForms; }
    // Opens the editor on the forms, its preview showing the list's current
    // GUID.
    void EditOutputForms();

    // The settings file: read once during startup, written once at close.
    void LoadSettingsFromIni();
    void SaveSettingsToIni();
    // The window's state as the settings file keeps it, and back: the GUID
    // parameters come from and go to the session.
    TSettings SettingsFromControls() const;
    void SettingsToControls(const TSettings &settings);
    int FormatListHeight() const;

    // Language: the one manager, its section "MAIN", and the chosen file
    // (full path; empty for the built-in texts).
    TLangMgr *LangMgr() const { return m_language->Manager(); }
    TLangSection *lsMain() const { return m_language->MainSection(); }
    QString CurrentLangFile() const { return m_language->CurrentFile(); }
    QMenu *LanguageMenu() const { return m_language->Menu(); }

    // Refreshes the texts that are derived from others or are not bound
    // component properties.
    void SetLang();
    // The language of the texts in force, whose rule picks the plural form
    // of a counted text; the "C" locale's for the built-in texts.
    QLocale::Language TextLanguage() const { return m_language->TextLanguage(); }

    // What the command line asked for, and the parser that read it (none
    // once the window has closed).
    const TRunTimeOptions &RunTimeOptions() const { return m_runTimeOptions; }
    const TZuCmdLineParser *RunTimeParams() const { return m_runTimeParams.get(); }

signals:
    // Every text SetStatus shows, in order (progress texts included).
    void statusChanged(const QString &text);

public slots:
    void actGenerateExecute();
    void actExitExecute();
    void actCopySelectedExecute();
    void actCopyAllExecute();
    void actPasteGuidsExecute();
    void actSelectAllExecute();
    void actUnselectAllExecute();
    void actInvertSelectionExecute();
    void actRemoveSelectedExecute();
    void actClearListExecute();
    void actSaveList_SelectedExecute();
    void actSaveList_AllExecute();
    void actGridLinesExecute();
    void actGridRowIndicatorExecute();
    void actGridFooterExecute();
    void actSwitchPanelExecute();
    void actStayOnTopExecute();
    void actHelpExecute();
    // The help links: the address of the command's row.
    void actHelpLinkExecute(QStringView address);
    void actHelpAboutExecute();
    void actUpdateMenuLangExecute();
    void actResetExecute();
    // Edits the prefix list for btnEditPrefixList, the suffix list for
    // btnEditSuffixList; any other sender does nothing.
    void EditPrefixSuffixList(QObject *sender);

    // No menu of the toolbars: it could only hide the toolbar for good.
    QMenu *createPopupMenu() override { return nullptr; }

    // The skin in force, made from the application's palette.
    const TSkinColors &SkinColors() const { return m_skin->Colors(); }

protected:
    void closeEvent(QCloseEvent *event) override;
    // Follows a change of palette or theme while running.
    void changeEvent(QEvent *event) override;

private:
    // What both constructors do: build the window, then FormCreate.
    void CreateForm();
    void CreateActions();
    void CreateSettingsPanel();
    void CreateGridArea();
    void CreateMenus();
    void FormCreate();
    void PrepareControls();
    // The names and descriptions screen readers give the controls, from
    // the texts of the current language.
    void NameControls();
    void cbFormatChange();
    void FitGuidColumn();
    void chSwapBytesClick();
    void ngHeaderClick(int column);
    void ngMoveRows(int destination);
    void ClearSortIndicator();
    // Shows the order the list was last sorted in, or none.
    void ShowSortIndicator();
    void UpdateFooters(const TGridInfo &info);
    // The actions of the command table (commandtable.h).
    QAction *Command(TCommandId id) const;
    QList<QAction *> Commands(std::initializer_list<TCommandId> ids) const;
    void ConnectCommands();
    void SetIcons();
    // Enabled states and check marks by the command table's rules.
    void UpdateCommandStates(const TGridInfo &info);
    // The panel command says what a click would do to the panel.
    void ShowSwitchPanelCaption();
    // Commands the window system cannot carry out are shown unavailable,
    // with the reason as their hint.
    void ShowWindowSystemLimits();
    void CopyToClipboard(bool selectedOnly);
    // Puts text on the clipboard; raises EQuorvaleError, with the reason,
    // when the clipboard did not take it.
    void PutOnClipboard(const QString &text);
    void SaveList(bool selectedOnly);
    // The settings panel shows the session's parameters, which the list
    // needs not be redrawn for.
    void ShowParameters();

    // Run-time options (formmainoptions.cpp).
    void ProcessRunTimeParams();
    void CreateRunTimeTimers();
    // Writes the output file and arms the close timer, when asked.
    void RunUnattendedSteps();
    // Starts the timers of --help, --home and --version.
    void StartRunTimeRequests();
    // The settings file read over the window's initial values; those alone
    // when there is no file to read or it cannot be read.
    TSettings ReadSettingsFile();
    void SaveOutputFile(const QString &fileName);
    // Shows a start-up error; an unattended run without a display then ends.
    void StartupFailed(const std::exception_ptr &error);
    void tmRPHLTimer();
    void tmRPHMTimer();
    void tmRPVTimer();
    void tmRPETimer();

    // Process-wide values.
    QString m_programDir;
    QString m_settingsFilePath;
    QString m_monospaceFont;
    QString m_saveDir; // the save dialog's described start: the program's folder
    QString m_lastSaveName;
    QString m_lastSavedFolder; // of the last file written in this session
    bool m_settingsSaveFailed = false;
    bool m_updating = false;
    std::unique_ptr<TSettingsFile> m_settingsFile;
    int m_sortColumn = -1;
    std::unique_ptr<TWindowSkin> m_skin;
    bool m_sortAscending = true;

    TGuidSession *m_session = nullptr;
    TGuidListModel *m_model = nullptr; // the session's list
    TGuidListView *m_grid = nullptr;
    TGridFooter *m_footer = nullptr;
    TStatusLabel *m_lblStatus = nullptr;

    // The settings panel above the list.
    TSettingsPanel *m_panel = nullptr;
    TZupHtmlHint *m_appHint = nullptr;

    std::unique_ptr<TCommandTable> m_commands;
    QToolBar *m_toolBar = nullptr;
    QMenu *m_gridMenu = nullptr;
    QMenu *m_mnuView = nullptr;
    QMenu *m_popView = nullptr;
    TFormAbout *m_formAbout = nullptr;
    TFormEditList *m_formEditList = nullptr;

    TOutputFormChoice *m_outputForms = nullptr;

    // Language.
    std::unique_ptr<TLanguageMenu> m_language;

    // Run-time parameters: the parameters to parse when not the process's own.
    std::optional<QStringList> m_givenRunTimeParams;
    std::unique_ptr<TZuCmdLineParser> m_runTimeParams;
    TRunTimeOptions m_runTimeOptions;
    // The one-shot timers of the run-time requests, so that each runs once
    // the window is up: --help, --home, --version and the unattended close.
    struct TRunTimeTimers
    {
        QTimer *Help = nullptr;    // tmRPHL
        QTimer *Home = nullptr;    // tmRPHM
        QTimer *Version = nullptr; // tmRPV
        QTimer *Close = nullptr;   // tmRPE
    } m_runTimeTimers;
};
