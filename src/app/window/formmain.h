#pragma once
// The main window: settings panel, GUID list, commands, status line.

#include <QMainWindow>
#include <QStringList>

#include <memory>

#include "commandids.h"
#include "commandtable.h"
#include "guidgridarea.h"
#include "guidsession.h"
#include "guidtemplate.h"
#include "guidversions.h"
#include "languagemenu.h"
#include "runtimerequests.h"
#include "windowskin.h"

#include <initializer_list>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QLayout;
class QSpacerItem;
class QToolBar;
class TFormAbout;
class TFormEditList;
class TOutputFormChoice;
class TSettingsPanel;
class TStatusLabel;
class TZupHtmlHint;
class TGuidDetailsPane;
class TGuidListView;
class TListCommands;
class TWindowSettings;

class TFormMain : public QMainWindow, public TCommandHandlers
{
    Q_OBJECT

public:
    // Reads its run-time parameters from the process's command line.
    explicit TFormMain(QWidget *parent = nullptr);
    // As if these parameters (without the program path) had been given.
    explicit TFormMain(const QStringList &runTimeParams, QWidget *parent = nullptr);
    ~TFormMain() override;

    // The status the program ends with once its message loop returned
    // loopStatus (TRunTimeRequests::ExitStatus).
    int ExitStatus(int loopStatus) const;

    // Process-wide values set at startup.
    QString MonospaceFont() const { return m_monospaceFont; }

    static QStringList MonospaceFontPreferences();
    // The first name found among the installed font families (case ignored),
    // or an empty text.
    static QString PickInstalledFont(const QStringList &names);
    void ApplyMonospaceFont(const QString &fontName);

    void SetStatus(const QString &text);
    // Hands a file or web address to the desktop; says so in the status line
    // when that fails.
    void OpenAddress(const QString &target);
    QString Status() const;

    // The parameters, the list and the commands on them, below the window.
    TGuidSession *Session() const { return m_session; }
    TGuidListView *Grid() const { return m_gridArea->Grid(); }
    TGuidGridArea *GridArea() const override { return m_gridArea; }
    TListCommands *ListCommands() const override { return m_listCommands.get(); }
    // The settings file on the window's side, for the resident program's
    // switches and its writes before the window hides.
    TWindowSettings *Settings() const { return m_settings.get(); }

    void InitControls();

    // The generation run; raises what stopped it after its closing steps.
    void GenerateRun();

    // The user's output forms the format box lists after the built-in ones.
    TOutputFormChoice *OutputForms() const { return m_outputForms; }
    // Opens the editor on the forms, its preview showing the list's current
    // GUID.
    void EditOutputForms() override;

    // Language: the manager, its section "MAIN", the chosen file, the menu
    // and the language whose rule picks the plural form of a counted text.
    TLanguageMenu *Language() const { return m_language.get(); }

    // Refreshes the texts that are derived from others or are not bound
    // component properties.
    void SetLang();

signals:
    // Every text SetStatus shows, in order (progress texts included).
    void statusChanged(const QString &text);

public slots:
    void actGenerateExecute() override;
    void actExitExecute() override;
    void actSwitchPanelExecute() override;
    void actStayOnTopExecute() override;
    void actHelpExecute() override;
    // The help links: the address of the command's row.
    void actHelpLinkExecute(QStringView address) override;
    void actHelpAboutExecute() override;
    void actUpdateMenuLangExecute() override;
    void actResetExecute() override;

    // No menu of the toolbars: it could only hide the toolbar for good.
    QMenu *createPopupMenu() override { return nullptr; }

protected:
    void closeEvent(QCloseEvent *event) override;
    // Follows a change of palette or theme while running.
    void changeEvent(QEvent *event) override;

private:
    // What both constructors do: build the window, then FormCreate.
    void CreateForm(std::optional<QStringList> runTimeParams);
    void CreateActions();
    void CreateSettingsPanel();
    void CreateGridArea();
    void CreateMenus();
    void CreateListCommands();
    void FormCreate();
    void PrepareControls();
    // The names and descriptions screen readers give the controls, from
    // the texts of the current language.
    void NameControls();
    void cbFormatChange();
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
    // The settings panel shows the session's parameters, which the list
    // needs not be redrawn for.
    void ShowParameters();

    // Process-wide values.
    QString m_programDir;
    QString m_monospaceFont;
    bool m_updating = false;
    std::unique_ptr<TWindowSkin> m_skin;

    TGuidSession *m_session = nullptr;
    TGuidListModel *m_model = nullptr; // the session's list
    // The grid and its footer, and the commands on the list.
    TGuidGridArea *m_gridArea = nullptr;
    TGuidDetailsPane *m_details = nullptr;
    std::unique_ptr<TListCommands> m_listCommands;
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

    // The command line's requests, and the settings file, which reads the
    // options they hold.
    std::unique_ptr<TRunTimeRequests> m_runTime;
    std::unique_ptr<TWindowSettings> m_settings;
};
