#include "formmain.h"

#include "apputils.h"
#include "asciitext.h"
#include "collapsiblepanel.h"
#include "commandtable.h"
#include "errorbox.h"
#include "fixedpitchfont.h"
#include "flatcombobox.h"
#include "formabout.h"
#include "formeditlist.h"
#include "guidlistview.h"
#include "helpcommands.h"
#include "htmlcheckbox.h"
#include "htmlhint.h"
#include "listcommands.h"
#include "minimumsize.h"
#include "outputformchoice.h"
#include "settings.h"
#include "settingskeeper.h"
#include "settingspanel.h"
#include "statuslabel.h"
#include "texts.h"
#include "windowsettings.h"
#include "windowsystem.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFrame>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QToolButton>

#include <exception>

// Resources of a static library are registered by hand.
static void InitAppResources()
{
    Q_INIT_RESOURCE(app);
}

TFormMain::TFormMain(QWidget *parent) : QMainWindow(parent)
{
    CreateForm(std::nullopt);
}

TFormMain::TFormMain(const QStringList &runTimeParams, QWidget *parent) : QMainWindow(parent)
{
    CreateForm(runTimeParams);
}

void TFormMain::CreateForm(std::optional<QStringList> runTimeParams)
{
    InitAppResources();
    setObjectName(QStringLiteral("FormMain"));
    m_session = new TGuidSession(this);
    m_model = m_session->List();
    CreateActions();
    CreateSettingsPanel();
    CreateGridArea();
    m_skin = std::make_unique<TWindowSkin>(TWindowSkin::TControls{this, m_panel->Frame()->content(), Grid(),
                                                                  m_gridArea->Footer(), m_panel->Lines()});
    CreateMenus();
    CreateListCommands();
    ConnectCommands();
    SetIcons();
    m_formAbout = new TFormAbout(this);
    m_formAbout->setObjectName(QStringLiteral("FormAbout"));
    m_formEditList = new TFormEditList(this);
    m_panel->BindListEditor(m_formEditList, Command(TCommandId::StayOnTop));
    m_runTime =
        std::make_unique<TRunTimeRequests>(std::move(runTimeParams), this, m_listCommands.get(), m_lblStatus);
    connect(m_runTime.get(), &TRunTimeRequests::helpRequested, this, &TFormMain::actHelpExecute);
    connect(m_runTime.get(), &TRunTimeRequests::homePageRequested, this,
            [this] { actHelpLinkExecute(help::HomePage); });
    connect(m_runTime.get(), &TRunTimeRequests::aboutRequested, this, &TFormMain::actHelpAboutExecute);
    m_settings = std::make_unique<TWindowSettings>(
        TWindowSettings::TControls{
            .Window = this,
            .Session = m_session,
            .Panel = m_panel,
            .GridArea = m_gridArea,
            .Commands = m_commands.get(),
            .Language = m_language.get(),
            .OutputForms = m_outputForms,
            .MonospaceFont = [this] { return m_monospaceFont; },
            .ApplyMonospaceFont = [this](const QString &name) { ApplyMonospaceFont(name); },
            .ShowParameters = [this] { ShowParameters(); },
            .Details = m_details},
        m_runTime->Options());
    ShowWindowSystemLimits();
    resize(760, 560);
    FormCreate();
}

TFormMain::~TFormMain()
{
    ClearStringLookup(this);
}

// --- Startup ----------------------------------------------------------------

QStringList TFormMain::MonospaceFontPreferences()
{
    return {QStringLiteral("Fira Mono"), QStringLiteral("Roboto Mono"), QStringLiteral("Consolas"),
            QStringLiteral("Courier New")};
}

QString TFormMain::PickInstalledFont(const QStringList &names)
{
    const QStringList families = QFontDatabase::families();
    for (const QString &name : names) {
        if (name.isEmpty())
            continue;
        for (const QString &family : families) {
            if (family.compare(name, Qt::CaseInsensitive) == 0)
                return name;
        }
    }
    return {};
}

void TFormMain::ApplyMonospaceFont(const QString &fontName)
{
    QStringList names = MonospaceFontPreferences();
    names.prepend(fontName);
    m_monospaceFont = PickInstalledFont(names);
    if (m_monospaceFont.isEmpty())
        return;
    QFont guidFont(m_monospaceFont);
    guidFont.setPointSizeF(FixedPitchFont().pointSizeF());
    m_model->SetGuidFont(guidFont);
    m_formEditList->SetMonospaceFont(m_monospaceFont);
    if (auto *formats = qobject_cast<QStandardItemModel *>(m_panel->FormatBox()->model())) {
        for (int i = 0; i < formats->rowCount(); ++i)
            formats->item(i, 1)->setFont(guidFont);
    }
}

void TFormMain::FormCreate()
{
    try {
        // The monospace font first: the run-time parameters window uses it.
        m_monospaceFont = PickInstalledFont(MonospaceFontPreferences());
        // Run-time parameters, and the parameters window when they ask for it.
        m_runTime->Process(m_monospaceFont);
        // Hints show their mark-up in the pack's hint window, for 30 seconds,
        // in the skin's colours (TWindowSkin).
        m_appHint = new TZupHtmlHint(this);
        m_appHint->setObjectName(QStringLiteral("AppHint"));
        m_appHint->setHintHidePause(30000);
        m_appHint->setEnabled(true);
        setWindowTitle(ProductNameText());
        QCoreApplication::setApplicationName(QStringLiteral("Quorvale"));
        // Never smaller than the panel's controls need, whatever the floor.
        KeepMinimumSize(this, QSize(346, 208))->SetYieldingPanel(m_panel->Frame());
        m_programDir = ProgramFolderPath(QCoreApplication::applicationDirPath());
        // The settings file, beside the program or in the user's
        // configuration folder, or the one named by -i.
        m_settings->LocateFile(m_programDir);
        SetStatus(QString());
        m_skin->Apply(m_appHint);
        PrepareControls();
        // First start: the language of the user's locale.
        m_language->Load(m_settings->FilePath());
        // The settings: the file, --reset and the run-time options, then the
        // controls.
        m_settings->Load();
        // Written whenever a setting changed and when the session ends the
        // program, as a resident program is seldom closed.
        new TSettingsKeeper(
            this, [this] { m_settings->SaveIfChanged(); }, [this] { m_settings->TakeSavedState(); });
        m_runTime->StartRequests();
        InitControls();
        // The Language menu and the chosen language's texts.
        m_language->Rebuild();
        m_language->ActivateChosen();
        SetLang();
        const QString langNote = m_language->ReportUnreadFile();
        if (m_session->Parameters().AutoGen)
            GenerateRun();
        // Shown after the generation's own text, so that they are seen.
        QStringList notes;
        if (m_settings->ReadAsLatin1())
            notes.append(QStringLiteral("The settings file is not UTF-8: it was read as Latin-1; its "
                                        "program's sections will be saved as UTF-8"));
        if (!langNote.isEmpty())
            notes.append(langNote);
        if (!notes.isEmpty())
            SetStatus(notes.join(QStringLiteral("; ")));
        // The output file and the close timer of an unattended run.
        m_runTime->RunUnattendedSteps();
    } catch (...) {
        m_runTime->StartupFailed(std::current_exception());
    }
}

void TFormMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::ApplicationPaletteChange:
    case QEvent::ThemeChange:
    case QEvent::StyleChange:
        // Before the end of startup the skin is made by FormCreate.
        if (m_skin && m_skin->Applied()) {
            m_skin->Apply(m_appHint);
            m_skin->ApplyGridColors();
        }
        break;
    default:
        break;
    }
}

void TFormMain::PrepareControls()
{
    // The rollback gives the flag back its earlier value, so that a refresh
    // inside a longer update (Reset) does not end that update early.
    const QScopedValueRollback<bool> updating(m_updating, true);
    // Line colours of selected rows, the grid's surroundings in the header
    // colour and the separator lines in the header-line colour.
    m_skin->ApplyGridColors();
    ApplyMonospaceFont(m_monospaceFont);
    // The list buttons and the hint take the window's font.
    m_panel->PrepareControls(font());
    m_appHint->setFont(font());
    m_formEditList->CopyButtonLook(m_panel->PrefixListButton());
    // The grid fills the space left (its layout stretch).
    m_listCommands->SetProgramFolder(m_programDir);
}

// --- Closing ----------------------------------------------------------------

void TFormMain::closeEvent(QCloseEvent *event)
{
    if (m_session->Busy()) {
        // A removal is yielding: ask it to stop, and stay open.
        m_session->RequestStop();
        event->ignore();
        return;
    }
    m_settings->Save();
    // Nothing reads the parameters afterwards.
    m_runTime->ReleaseParser();
    event->accept();
}

void TFormMain::actExitExecute()
{
    close();
}

int TFormMain::ExitStatus(int loopStatus) const
{
    return m_runTime->ExitStatus(loopStatus, m_settings->SaveFailed());
}

void TFormMain::actResetExecute()
{
    {
        // The format change must not redraw the list halfway through.
        const QScopedValueRollback<bool> updating(m_updating, true);
        m_settings->Reset();
    }
    InitControls();
}

// --- Status --------------------------------------------------------------------

void TFormMain::SetStatus(const QString &text)
{
    // The label says statusChanged, which the window passes on.
    m_lblStatus->SetStatusText(text);
}

QString TFormMain::Status() const
{
    return m_lblStatus->text();
}

// --- Generation run -----------------------------------------------------------

void TFormMain::actGenerateExecute()
{
    try {
        GenerateRun();
    } catch (...) {
        ShowErrorBox(this, std::current_exception());
    }
}

void TFormMain::GenerateRun()
{
    // A removal is walking the list; appending under it is refused.
    if (m_session->Busy())
        return;
    SetStatus(GetString(QStringLiteral("Status_Generating")));
    // Rows join the list one by one but are announced to the grid once, in
    // the closing steps; a run started from inside a yield appends after ours
    // and announces both.
    Grid()->BeginUpdate();
    TGenerationRun run = m_session->Generate();
    if (!run.Error && !run.CopyText.isEmpty()) {
        try {
            PutOnClipboard(run.CopyText);
        } catch (...) {
            run.Error = std::current_exception();
        }
    }

    // Closing steps, whatever happened above.
    if (run.Made > 0)
        m_gridArea->ClearSortIndicator();
    m_gridArea->ShowRowCount();
    Grid()->EndUpdate();
    Grid()->ScrollToRow(m_model->rowCount() - 1);
    InitControls();
    SetStatus(FillCountMarker(GetString(QStringLiteral("Status_Generated")), GroupDigits(run.Made)));
    if (run.Error)
        std::rethrow_exception(run.Error);
}

// --- Control states -------------------------------------------------------------

void TFormMain::InitControls()
{
    const QScopedValueRollback<bool> updating(m_updating, true);
    m_panel->ShowParameterStates();
    const TGridInfo info = m_gridArea->GetGridInfo();
    UpdateCommandStates(info);
    m_gridArea->UpdateFooters(info);
    // Every row shows a changed GUID parameter at once, in a column as wide
    // as the parameters make the rows.
    m_gridArea->FitGuidColumn();
}

void TFormMain::EditOutputForms()
{
    // The list's current GUID; while there is none, the GUID the manual's
    // template examples are written for, so that the preview reads as they do.
    TGuid sample{};
    if (const int current = Grid()->CurrentRow(); m_model->IsValidRow(current))
        sample = m_model->Guid(current);
    else
        TryRegistryTextToGuid(QStringLiteral("{6B29FC40-CA47-1067-B31D-00DD010662DA}"), sample);
    m_outputForms->Edit(sample, Command(TCommandId::StayOnTop)->isChecked());
}

void TFormMain::cbFormatChange()
{
    if (m_updating)
        return;
    m_gridArea->FitGuidColumn();
}

// --- View, window and help commands -------------------------------------------------

void TFormMain::actSwitchPanelExecute()
{
    // The panel reports the change, which refreshes the controls.
    m_panel->Frame()->toggle();
}

void TFormMain::actStayOnTopExecute()
{
    if (!WindowSystemTraitsOf(CurrentPlatformName()).KeepsAbove)
        return;
    SetTopmost(this, Command(TCommandId::StayOnTop)->isChecked());
}

void TFormMain::ShowWindowSystemLimits()
{
    if (WindowSystemTraitsOf(CurrentPlatformName()).KeepsAbove)
        return;
    // Shown, so that it is found where the manual says, but unavailable,
    // with the reason as its hint.
    QAction *stayOnTop = Command(TCommandId::StayOnTop);
    stayOnTop->setChecked(false);
    stayOnTop->setEnabled(false);
    stayOnTop->setToolTip(GetString(QStringLiteral("StayOnTop_Unavailable")));
}

void TFormMain::OpenAddress(const QString &target)
{
    // Without a word here, a desktop with no browser or viewer would leave
    // the user waiting for a window that never comes.
    if (!ShellOpen(target))
        SetStatus(QStringLiteral("Cannot open \"%1\"").arg(TrimControl(target)));
}

void TFormMain::actHelpExecute()
{
    OpenAddress(HelpTarget(m_programDir));
}

void TFormMain::UpdateCommandStates(const TGridInfo &info)
{
    m_commands->UpdateStates({info, Grid()->GridLines(), Grid()->RowIndicator(), m_gridArea->FooterShown()});
    ShowSwitchPanelCaption();
}

void TFormMain::ShowSwitchPanelCaption()
{
    Command(TCommandId::SwitchPanel)
        ->setText(m_panel->Frame()->isExpanded() ? GetString(QStringLiteral("SettingsPanel_Collapse"))
                                                 : GetString(QStringLiteral("SettingsPanel_Expand")));
}

void TFormMain::actHelpLinkExecute(QStringView address)
{
    OpenAddress(address.toString());
}

void TFormMain::actHelpAboutExecute()
{
    // A topmost main window would cover the modal window.
    const TTopmostHandOver handOver(this, Command(TCommandId::StayOnTop)->isChecked());
    m_formAbout->exec();
}

void TFormMain::ShowParameters()
{
    // The widgets tell the session values it holds already: no list redraw.
    const QScopedValueRollback<bool> updating(m_updating, true);
    m_panel->ShowParameters();
}
