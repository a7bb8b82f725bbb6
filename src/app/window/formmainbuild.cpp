// Building the main window: its commands, settings panel, list area and menus.

#include "formmain.h"

#include "appicons.h"
#include "collapsiblepanel.h"
#include "commandtable.h"
#include "fixedpitchfont.h"
#include "flatcombobox.h"
#include "guiddetailspane.h"
#include "guidlistview.h"
#include "installedfiles.h"
#include "listcommands.h"
#include "outputformchoice.h"
#include "settingspanel.h"
#include "statuslabel.h"
#include "textcatalogue.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The built-in text of a component's catalogue row: "Caption", "Hint", ...
QString BuiltInText(const char *name, const char *property)
{
    // The catalogue key is the name and the property joined by a dot: "mnuFile" and "Caption" look
    // up "mnuFile.Caption".
    return CatalogueText(QString::fromLatin1(name) + u'.' + QString::fromLatin1(property));
}

} // namespace

void TFormMain::CreateActions()
{
    // The window is both the parent and the handler of the actions. Command, Commands, CreateMenus
    // and SetIcons all go through m_commands, so this must run first; the list commands and the
    // grid area are asked for only when an action fires, so they can be built later.
    m_commands = std::make_unique<TCommandTable>(this, this);
}

QAction *TFormMain::Command(TCommandId id) const
{
    // The table holds one action per id, and that same action goes into the menu bar, the tool bar
    // and the grid menu, so one enabled state or check mark shows in all of them.
    return m_commands->Action(id);
}

QList<QAction *> TFormMain::Commands(std::initializer_list<TCommandId> ids) const
{
    return m_commands->Actions(ids);
}

void TFormMain::CreateSettingsPanel()
{
    // Built first: the format chooser below takes its format box, and CreateGridArea later adds it
    // to the central layout.
    m_panel = new TSettingsPanel(m_session, this);
    connect(m_panel->OutputFormsButton(), &QToolButton::clicked, this, &TFormMain::EditOutputForms);
    // The font is passed as a function, so the chooser reads m_monospaceFont whenever it needs it,
    // not its value at this moment.
    m_outputForms = new TOutputFormChoice(
        m_session, m_panel->FormatBox(), [this] { return m_monospaceFont; }, this);
    // A change in the list of forms and a change of the chosen row both end in cbFormatChange.
    connect(m_outputForms, &TOutputFormChoice::formsChanged, this, &TFormMain::cbFormatChange);

    // The panel asks this function for the chosen template whenever it needs one, so it follows
    // the chooser's current row.
    m_panel->Bind([this] { return m_outputForms->ChosenTemplate(); });
    connect(m_session, &TGuidSession::parametersChanged, this, &TFormMain::ShowParameters);
    connect(m_panel->Frame(), &TZupCollapsiblePanel::expandedChanged, this, &TFormMain::InitControls);
    connect(m_panel->FormatBox(), &QComboBox::currentIndexChanged, this, &TFormMain::cbFormatChange);
    connect(m_panel, &TSettingsPanel::controlChanged, this, &TFormMain::InitControls);
}

void TFormMain::CreateGridArea()
{
    // Needs m_panel, so CreateSettingsPanel must have run. The panel's lines are added before the
    // grid area is built, and the details pane and the bottom line after it.
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("pnMain"));
    auto *layout = new QVBoxLayout(central);
    // No margins and no spacing, so the parts and their lines sit edge to edge.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_panel->AddWithLines(layout, central);

    m_gridArea = new TGuidGridArea(m_session, central, layout);
    // The details pane gets the grid's own selection model, so both work from one selection.
    m_details = new TGuidDetailsPane(m_session->List(), Grid()->selectionModel(), central);
    layout->addWidget(m_details);
    m_panel->AddBottomLine(layout, central);
    setCentralWidget(central);

    m_lblStatus = new TStatusLabel(this);
    m_lblStatus->setObjectName(QStringLiteral("lblStatus"));
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    statusBar()->setSizeGripEnabled(true);
    // A stretch of 1 gives the label the status bar's free width.
    statusBar()->addWidget(m_lblStatus, 1);
    connect(m_lblStatus, &TStatusLabel::statusChanged, this, &TFormMain::statusChanged);

    connect(m_gridArea, &TGuidGridArea::rowsChanged, this, &TFormMain::InitControls);
    // A new current row refreshes the footers from fresh grid information, except while m_updating
    // is set.
    connect(Grid()->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!m_updating)
            m_gridArea->UpdateFooters(m_gridArea->GetGridInfo());
    });
}

void TFormMain::CreateMenus()
{
    using enum TCommandId;
    // Needs m_commands from CreateActions, m_details from CreateGridArea, and Grid() for the
    // context menu at the end.
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MenuBar"));
    QMenu *mnuFile = bar->addMenu(BuiltInText("mnuFile", "Caption"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFile->addAction(Command(Generate));
    mnuFile->addSeparator();
    mnuFile->addAction(Command(SaveListSelected));
    mnuFile->addAction(Command(SaveListAll));
    mnuFile->addSeparator();
    mnuFile->addAction(Command(StayOnTop));
    mnuFile->addSeparator();
    mnuFile->addAction(Command(Exit));

    QMenu *mnuEdit = bar->addMenu(BuiltInText("mnuEdit", "Caption"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    mnuEdit->addActions(Commands({CopySelected, CopyAll, PasteGuids}));
    mnuEdit->addSeparator();
    mnuEdit->addActions(Commands({SelectAll, UnselectAll, InvertSelection}));
    mnuEdit->addSeparator();
    mnuEdit->addActions(Commands({RemoveSelected, ClearList}));
    mnuEdit->addSeparator();
    mnuEdit->addAction(Command(EditOutputForms));
    mnuEdit->addAction(Command(Reset));

    QMenu *mnuView = bar->addMenu(BuiltInText("mnuView", "Caption"));
    mnuView->setObjectName(QStringLiteral("mnuView"));
    // Kept, together with m_popView below, so that SetLang can give the grid menu's View submenu
    // this menu's title again after a change of language.
    m_mnuView = mnuView;
    mnuView->addActions(Commands({GridLines, GridRowIndicator, GridFooter}));
    mnuView->addAction(m_details->ToggleAction());
    mnuView->addSeparator();
    mnuView->addAction(Command(SwitchPanel));

    QMenu *mnuHelp = bar->addMenu(BuiltInText("mnuHelp", "Caption"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuHelp->addActions(Commands({Help, HelpHomePage}));
    mnuHelp->addSeparator();
    mnuHelp->addActions(Commands({HelpGuidWikipedia, HelpGuidMsdn, HelpGuidDelphi, HelpGuidFreePascal}));
    mnuHelp->addSeparator();
    mnuHelp->addAction(Command(HelpAbout));

    // Filled once the language files are known; disabled while none is listed.
    QMenu *mnuLanguage = bar->addMenu(BuiltInText("mnuLanguage", "Caption"));
    mnuLanguage->setObjectName(QStringLiteral("mnuLanguage"));
    mnuLanguage->setEnabled(false);
    // The language folder: beside the executable, or the installed one.
    m_language = std::make_unique<TLanguageMenu>(LangFolderPath(QCoreApplication::applicationDirPath()),
                                                 mnuLanguage, this);
    connect(m_language.get(), &TLanguageMenu::languageChanged, this, &TFormMain::SetLang);

    // The tool bar's title comes from a catalogue key of its own, with no ".Caption" part.
    m_toolBar = addToolBar(CatalogueText(u"Toolbar_Name"));
    m_toolBar->setObjectName(QStringLiteral("tbMain"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_toolBar->addAction(Command(Generate));
    // Only Generate shows its caption beside its icon. The cast gives null if the tool bar's
    // widget is not a tool button, and then that button keeps the icon-only style.
    if (auto *button = qobject_cast<QToolButton *>(m_toolBar->widgetForAction(Command(Generate))))
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toolBar->addSeparator();
    m_toolBar->addActions(Commands({SaveListSelected, SaveListAll}));
    m_toolBar->addSeparator();
    m_toolBar->addActions(Commands({SelectAll, CopySelected, RemoveSelected, ClearList}));
    // A blank widget that expands pushes Stay on top to the far end of the tool bar.
    auto *spacer = new QWidget(m_toolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolBar->addWidget(spacer);
    m_toolBar->addAction(Command(StayOnTop));

    m_gridMenu = new QMenu(this);
    m_gridMenu->setObjectName(QStringLiteral("pmGrid"));
    m_gridMenu->addAction(Command(Generate));
    m_gridMenu->addSeparator();
    m_gridMenu->addActions(Commands({CopySelected, CopyAll, PasteGuids}));
    m_gridMenu->addSeparator();
    m_gridMenu->addActions(Commands({SelectAll, UnselectAll, InvertSelection}));
    m_gridMenu->addSeparator();
    m_gridMenu->addActions(Commands({SaveListSelected, SaveListAll}));
    m_gridMenu->addSeparator();
    m_gridMenu->addActions(Commands({RemoveSelected, ClearList}));
    m_gridMenu->addSeparator();
    // The submenu takes the View menu's title as it is now; SetLang copies it again after each
    // change of language.
    QMenu *viewSub = m_gridMenu->addMenu(mnuView->title());
    m_popView = viewSub;
    viewSub->setObjectName(QStringLiteral("pmGridView"));
    viewSub->addActions(Commands({GridLines, GridRowIndicator, GridFooter}));
    viewSub->addAction(m_details->ToggleAction());
    viewSub->addSeparator();
    viewSub->addAction(Command(SwitchPanel));
    // The request's position is in viewport coordinates, so it is mapped from the viewport to put
    // the menu under the pointer.
    Grid()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Grid(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_gridMenu->popup(Grid()->viewport()->mapToGlobal(pos)); });
}

void TFormMain::CreateListCommands()
{
    // Takes the grid area, the status label and the language menu, so CreateGridArea and
    // CreateMenus must run first; m_language.get() is null before CreateMenus.
    m_listCommands = std::make_unique<TListCommands>(
        TListCommands::TParts{this, m_session, m_gridArea, m_lblStatus, m_language.get()});
    // Any change the list commands make to the list refreshes the window's controls.
    connect(m_listCommands.get(), &TListCommands::listChanged, this, &TFormMain::InitControls);
}

void TFormMain::ConnectCommands()
{
    connect(Grid(), &TGuidListView::selectAllRequested, this, [this] {
        // The grid's own select-all request follows the SelectAll command's enabled rule, so it
        // does nothing while the list is empty or every row is already selected.
        if (Command(TCommandId::SelectAll)->isEnabled())
            m_listCommands->SelectAll();
    });
}

void TFormMain::SetIcons()
{
    // The command icons come from the table's rows; the window icon is looked up by AppIconName.
    m_commands->SetIcons();
    setWindowIcon(QuorvaleIcon(AppIconName.toString()));
}
