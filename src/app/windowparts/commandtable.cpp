// The main window's command table: every command's action, caption, shortcut,
// icon, handler and enabled rule in one row, and the actions built from the
// rows.

#include "commandtable.h"

#include "appicons.h"
#include "helpcommands.h"
#include "listcommands.h"
#include "textcatalogue.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QWidget>

namespace {

constexpr QKeyCombination NoShortcut{};

// The list states the list commands need.
constexpr bool HasRows(const TCommandContext &context)
{
    return context.Grid.RowCount > 0;
}

constexpr bool HasSelection(const TCommandContext &context)
{
    return context.Grid.SelectedCount > 0;
}

constexpr bool HasUnselectedRows(const TCommandContext &context)
{
    return context.Grid.RowCount > 0 && context.Grid.UnselectedCount > 0;
}

// The built-in text of a command's catalogue row: "Caption" or "Hint".
QString BuiltInText(const char *name, const char *property)
{
    return CatalogueText(QString::fromLatin1(name) + u'.' + QString::fromLatin1(property));
}

struct TCommandRow
{
    TCommandId Id;
    // The action's object name and its row in the text catalogue.
    const char *Name;
    QKeyCombination Shortcut = NoShortcut;
    // Its image in the program's icon set, if it has one.
    const char *Icon = nullptr;
    // What it does: a slot of the window, a list command, a view toggle of
    // the list area (given the check mark), or, for a help link, the address
    // it opens.
    void (TCommandHandlers::*Handler)() = nullptr;
    void (TListCommands::*ListHandler)() = nullptr;
    void (TGuidGridArea::*ViewHandler)(bool) = nullptr;
    QStringView Address = {};
    // Enabled while the window is as the rule says; without a rule the
    // command's state is kept where it is decided (settings, window system).
    bool (*EnabledFor)(const TCommandContext &) = nullptr;
    // Enabled while the clipboard holds text.
    bool FollowsClipboard = false;
    bool EnabledAtStart = true;
    // A toggle: its check mark at start, and what the mark shows afterwards.
    bool Checkable = false;
    bool CheckedAtStart = false;
    bool (*CheckedFrom)(const TCommandContext &) = nullptr;
    // A caption that changes with the command's state, by its catalogue key.
    const char *CaptionKey = nullptr;
    // The caption of a command in no menu: it has no catalogue row and no
    // text to translate.
    const char *FixedCaption = nullptr;
};

constexpr TCommandRow Rows[] = {
    {.Id = TCommandId::Generate,
     .Name = "actGenerate",
     .Shortcut = Qt::Key_F9,
     .Icon = "generate",
     .Handler = &TCommandHandlers::actGenerateExecute},
    {.Id = TCommandId::Exit,
     .Name = "actExit",
     .Shortcut = Qt::ALT | Qt::Key_F4,
     .Icon = "exit",
     .Handler = &TCommandHandlers::actExitExecute},
    // Closes the window too, once the settings have switched it on.
    {.Id = TCommandId::Esc,
     .Name = "actEsc",
     .Shortcut = Qt::Key_Escape,
     .Handler = &TCommandHandlers::actExitExecute,
     .EnabledAtStart = false,
     .FixedCaption = "Esc"},
    {.Id = TCommandId::CopySelected,
     .Name = "actCopySelected",
     .Shortcut = Qt::CTRL | Qt::Key_C,
     .Icon = "clipboard_copy",
     .ListHandler = &TListCommands::CopySelected,
     .EnabledFor = HasSelection},
    {.Id = TCommandId::CopyAll,
     .Name = "actCopyAll",
     .Shortcut = Qt::CTRL | Qt::SHIFT | Qt::Key_C,
     .Icon = "clipboard_copy-all",
     .ListHandler = &TListCommands::CopyAll,
     .EnabledFor = HasRows},
    {.Id = TCommandId::PasteGuids,
     .Name = "actPasteGuids",
     .Shortcut = Qt::CTRL | Qt::Key_V,
     .ListHandler = &TListCommands::PasteFromClipboard,
     .FollowsClipboard = true},
    {.Id = TCommandId::SelectAll,
     .Name = "actSelectAll",
     .Icon = "select_all",
     .ListHandler = &TListCommands::SelectAll,
     .EnabledFor = HasUnselectedRows},
    {.Id = TCommandId::UnselectAll,
     .Name = "actUnselectAll",
     .Icon = "select_none",
     .ListHandler = &TListCommands::UnselectAll,
     .EnabledFor = HasSelection},
    {.Id = TCommandId::InvertSelection,
     .Name = "actInvertSelection",
     .Shortcut = Qt::CTRL | Qt::Key_I,
     .Icon = "select_invert",
     .ListHandler = &TListCommands::InvertSelection,
     .EnabledFor = HasRows},
    {.Id = TCommandId::RemoveSelected,
     .Name = "actRemoveSelected",
     .Shortcut = Qt::Key_Delete,
     .Icon = "document_text-remove",
     .ListHandler = &TListCommands::RemoveSelected,
     .EnabledFor = HasSelection},
    {.Id = TCommandId::ClearList,
     .Name = "actClearList",
     .Shortcut = Qt::SHIFT | Qt::Key_Delete,
     .Icon = "delete",
     .ListHandler = &TListCommands::Clear,
     .EnabledFor = HasRows},
    {.Id = TCommandId::SaveListSelected,
     .Name = "actSaveList_Selected",
     .Shortcut = Qt::CTRL | Qt::SHIFT | Qt::Key_S,
     .Icon = "save",
     .ListHandler = &TListCommands::SaveSelected,
     .EnabledFor = HasSelection},
    {.Id = TCommandId::SaveListAll,
     .Name = "actSaveList_All",
     .Shortcut = Qt::CTRL | Qt::Key_S,
     .Icon = "save_all",
     .ListHandler = &TListCommands::SaveAll,
     .EnabledFor = HasRows},
    {.Id = TCommandId::GridLines,
     .Name = "actGridLines",
     .Shortcut = Qt::CTRL | Qt::Key_1,
     .ViewHandler = &TGuidGridArea::ShowGridLines,
     .Checkable = true,
     .CheckedAtStart = true,
     .CheckedFrom = [](const TCommandContext &context) { return context.GridLines; }},
    {.Id = TCommandId::GridRowIndicator,
     .Name = "actGridRowIndicator",
     .Shortcut = Qt::CTRL | Qt::Key_2,
     .ViewHandler = &TGuidGridArea::ShowRowIndicator,
     .Checkable = true,
     .CheckedAtStart = true,
     .CheckedFrom = [](const TCommandContext &context) { return context.RowIndicator; }},
    {.Id = TCommandId::GridFooter,
     .Name = "actGridFooter",
     .Shortcut = Qt::CTRL | Qt::Key_3,
     .ViewHandler = &TGuidGridArea::ShowFooter,
     .Checkable = true,
     .CheckedAtStart = true,
     .CheckedFrom = [](const TCommandContext &context) { return context.FooterShown; }},
    {.Id = TCommandId::SwitchPanel,
     .Name = "actSwitchPanel",
     .Shortcut = Qt::CTRL | Qt::Key_4,
     .Handler = &TCommandHandlers::actSwitchPanelExecute,
     .CaptionKey = "SettingsPanel_Collapse"},
    // Unavailable where the window system cannot keep a window above
    // the others (ShowWindowSystemLimits).
    {.Id = TCommandId::StayOnTop,
     .Name = "actStayOnTop",
     .Shortcut = Qt::CTRL | Qt::Key_T,
     .Icon = "On top",
     .Handler = &TCommandHandlers::actStayOnTopExecute,
     .Checkable = true},
    {.Id = TCommandId::Help,
     .Name = "actHelp",
     .Shortcut = Qt::Key_F1,
     .Icon = "Help",
     .Handler = &TCommandHandlers::actHelpExecute},
    {.Id = TCommandId::HelpHomePage, .Name = "actHelpHomePage", .Icon = "home", .Address = help::HomePage},
    {.Id = TCommandId::HelpGuidWikipedia,
     .Name = "actHelpGuidWikipedia",
     .Icon = "web_page",
     .Address = help::GuidWikipedia},
    {.Id = TCommandId::HelpGuidMsdn,
     .Name = "actHelpGuidMsdn",
     .Icon = "web_page",
     .Address = help::GuidMsdn},
    {.Id = TCommandId::HelpGuidDelphi,
     .Name = "actHelpGuidDelphi",
     .Icon = "web_page",
     .Address = help::GuidDelphi},
    {.Id = TCommandId::HelpGuidFreePascal,
     .Name = "actHelpGuidFreePascal",
     .Icon = "web_page",
     .Address = help::GuidFreePascal},
    {.Id = TCommandId::HelpAbout,
     .Name = "actHelpAbout",
     .Shortcut = Qt::CTRL | Qt::SHIFT | Qt::Key_F1,
     .Icon = "info",
     .Handler = &TCommandHandlers::actHelpAboutExecute},
    {.Id = TCommandId::EditOutputForms,
     .Name = "actEditOutputForms",
     .Handler = &TCommandHandlers::EditOutputForms},
    {.Id = TCommandId::Reset, .Name = "actReset", .Handler = &TCommandHandlers::actResetExecute},
    // Reloads the current language file after a translator's edit.
    {.Id = TCommandId::UpdateMenuLang,
     .Name = "actUpdateMenuLang",
     .Shortcut = Qt::CTRL | Qt::SHIFT | Qt::Key_F12,
     .Handler = &TCommandHandlers::actUpdateMenuLangExecute,
     .FixedCaption = "Update language"},
};

static_assert(std::size(Rows) == CommandCount, "a row for every command");
static_assert(
    [] {
        for (std::size_t i = 0; i < std::size(Rows); ++i) {
            if (Rows[i].Id != TCommandId(i))
                return false;
        }
        return true;
    }(),
    "the rows in the order of their ids");

QAction *NewAction(const TCommandRow &row, QWidget *window, TCommandHandlers *handlers)
{
    auto *action = new QAction(BuiltInText(row.Name, "Caption"), window);
    action->setObjectName(QLatin1String(row.Name));
    // Without a hint of its own an action shows its caption as the tool tip.
    if (const QString hint = BuiltInText(row.Name, "Hint"); !hint.isEmpty())
        action->setToolTip(hint);
    if (row.Shortcut != NoShortcut)
        action->setShortcut(QKeySequence(row.Shortcut));
    // Shortcuts stay live while the grid's context menu or another child has focus.
    action->setShortcutContext(Qt::WindowShortcut);
    if (row.CaptionKey)
        action->setText(CatalogueText(QString::fromLatin1(row.CaptionKey)));
    if (row.FixedCaption)
        action->setText(QLatin1String(row.FixedCaption));
    action->setEnabled(row.EnabledAtStart);
    action->setCheckable(row.Checkable);
    action->setChecked(row.CheckedAtStart);
    window->addAction(action);
    // The list commands and the list area are built after the table.
    if (row.Handler)
        QObject::connect(action, &QAction::triggered, window,
                         [handlers, handler = row.Handler] { (handlers->*handler)(); });
    else if (row.ListHandler)
        QObject::connect(action, &QAction::triggered, window,
                         [handlers, handler = row.ListHandler] { (handlers->ListCommands()->*handler)(); });
    else if (row.ViewHandler)
        QObject::connect(action, &QAction::triggered, window,
                         [handlers, handler = row.ViewHandler](bool checked) {
                             (handlers->GridArea()->*handler)(checked);
                         });
    else
        QObject::connect(action, &QAction::triggered, window,
                         [handlers, address = row.Address] { handlers->actHelpLinkExecute(address); });
    return action;
}

} // namespace

TCommandTable::TCommandTable(QWidget *window, TCommandHandlers *handlers)
{
    for (const TCommandRow &row : Rows)
        m_actions[std::size_t(row.Id)] = NewAction(row, window, handlers);
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, window,
                     [this] { UpdateClipboardStates(); });
    UpdateClipboardStates();
}

QList<QAction *> TCommandTable::Actions(std::initializer_list<TCommandId> ids) const
{
    QList<QAction *> actions;
    actions.reserve(qsizetype(ids.size()));
    for (TCommandId id : ids)
        actions.append(Action(id));
    return actions;
}

void TCommandTable::SetIcons()
{
    for (const TCommandRow &row : Rows) {
        if (row.Icon)
            Action(row.Id)->setIcon(QuorvaleIcon(QLatin1String(row.Icon)));
    }
    // Its menu entry has an image, so the image carries the check mark.
    QAction *stayOnTop = Action(TCommandId::StayOnTop);
    stayOnTop->setIcon(WithCheckMarkWhenOn(stayOnTop->icon()));
}

void TCommandTable::UpdateStates(const TCommandContext &context)
{
    for (const TCommandRow &row : Rows) {
        if (row.EnabledFor)
            Action(row.Id)->setEnabled(row.EnabledFor(context));
        if (row.CheckedFrom)
            Action(row.Id)->setChecked(row.CheckedFrom(context));
    }
}

void TCommandTable::UpdateClipboardStates()
{
    // The formats are enough to know: the text itself may be large.
    const QMimeData *content = QGuiApplication::clipboard()->mimeData();
    const bool hasText = content && content->hasText();
    for (const TCommandRow &row : Rows) {
        if (row.FollowsClipboard)
            Action(row.Id)->setEnabled(hasText);
    }
}
