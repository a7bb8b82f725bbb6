// The main window's command table: every command's action, caption, shortcut,
// icon, handler and enabled rule in one row, and the code that builds the
// actions from the rows and keeps their states.

#include "formmain.h"

#include "appicons.h"
#include "collapsiblepanel.h"
#include "guidlistview.h"
#include "helpcommands.h"
#include "textcatalogue.h"
#include "texts.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QToolButton>

namespace {

constexpr QKeyCombination NoShortcut{};

// The list states the list commands need.
constexpr bool HasRows(const TGridInfo &info)
{
    return info.RowCount > 0;
}

constexpr bool HasSelection(const TGridInfo &info)
{
    return info.SelectedCount > 0;
}

constexpr bool HasUnselectedRows(const TGridInfo &info)
{
    return info.RowCount > 0 && info.UnselectedCount > 0;
}

// The built-in text of a command's catalogue row: "Caption" or "Hint".
QString BuiltInText(const char *name, const char *property)
{
    return CatalogueText(QString::fromLatin1(name) + u'.' + QString::fromLatin1(property));
}

} // namespace

struct TFormMain::TCommandRow
{
    TCommandId Id;
    // The action's object name and its row in the text catalogue.
    const char *Name;
    QKeyCombination Shortcut = NoShortcut;
    // Its image in the program's icon set, if it has one.
    const char *Icon = nullptr;
    // What it does: a member function, or, for a help link, the address
    // it opens.
    void (TFormMain::*Handler)() = nullptr;
    QStringView Address = {};
    // Enabled while the list is as the rule says; without a rule the
    // command's state is kept where it is decided (settings, window system).
    bool (*EnabledFor)(const TGridInfo &) = nullptr;
    // Enabled while the clipboard holds text.
    bool FollowsClipboard = false;
    bool EnabledAtStart = true;
    // A toggle: its check mark at start, and what the mark shows afterwards.
    bool Checkable = false;
    bool CheckedAtStart = false;
    bool (*CheckedFrom)(const TFormMain &) = nullptr;
    // A caption that changes with the command's state, by its catalogue key.
    const char *CaptionKey = nullptr;
    // The caption of a command in no menu: it has no catalogue row and no
    // text to translate.
    const char *FixedCaption = nullptr;
};

std::span<const TFormMain::TCommandRow> TFormMain::CommandRows()
{
    using I = TCommandId;
    using F = TFormMain;
    static constexpr TCommandRow Rows[] = {
        {.Id = I::Generate,
         .Name = "actGenerate",
         .Shortcut = Qt::Key_F9,
         .Icon = "generate",
         .Handler = &F::actGenerateExecute},
        {.Id = I::Exit,
         .Name = "actExit",
         .Shortcut = Qt::ALT | Qt::Key_F4,
         .Icon = "exit",
         .Handler = &F::actExitExecute},
        // Closes the window too, once the settings have switched it on.
        {.Id = I::Esc,
         .Name = "actEsc",
         .Shortcut = Qt::Key_Escape,
         .Handler = &F::actExitExecute,
         .EnabledAtStart = false,
         .FixedCaption = "Esc"},
        {.Id = I::CopySelected,
         .Name = "actCopySelected",
         .Shortcut = Qt::CTRL | Qt::Key_C,
         .Icon = "clipboard_copy",
         .Handler = &F::actCopySelectedExecute,
         .EnabledFor = HasSelection},
        {.Id = I::CopyAll,
         .Name = "actCopyAll",
         .Shortcut = Qt::CTRL | Qt::SHIFT | Qt::Key_C,
         .Icon = "clipboard_copy-all",
         .Handler = &F::actCopyAllExecute,
         .EnabledFor = HasRows},
        {.Id = I::PasteGuids,
         .Name = "actPasteGuids",
         .Shortcut = Qt::CTRL | Qt::Key_V,
         .Handler = &F::actPasteGuidsExecute,
         .FollowsClipboard = true},
        {.Id = I::SelectAll,
         .Name = "actSelectAll",
         .Icon = "select_all",
         .Handler = &F::actSelectAllExecute,
         .EnabledFor = HasUnselectedRows},
        {.Id = I::UnselectAll,
         .Name = "actUnselectAll",
         .Icon = "select_none",
         .Handler = &F::actUnselectAllExecute,
         .EnabledFor = HasSelection},
        {.Id = I::InvertSelection,
         .Name = "actInvertSelection",
         .Shortcut = Qt::CTRL | Qt::Key_I,
         .Icon = "select_invert",
         .Handler = &F::actInvertSelectionExecute,
         .EnabledFor = HasRows},
        {.Id = I::RemoveSelected,
         .Name = "actRemoveSelected",
         .Shortcut = Qt::Key_Delete,
         .Icon = "document_text-remove",
         .Handler = &F::actRemoveSelectedExecute,
         .EnabledFor = HasSelection},
        {.Id = I::ClearList,
         .Name = "actClearList",
         .Shortcut = Qt::SHIFT | Qt::Key_Delete,
         .Icon = "delete",
         .Handler = &F::actClearListExecute,
         .EnabledFor = HasRows},
        {.Id = I::SaveListSelected,
         .Name = "actSaveList_Selected",
         .Shortcut = Qt::CTRL | Qt::SHIFT | Qt::Key_S,
         .Icon = "save",
         .Handler = &F::actSaveList_SelectedExecute,
         .EnabledFor = HasSelection},
        {.Id = I::SaveListAll,
         .Name = "actSaveList_All",
         .Shortcut = Qt::CTRL | Qt::Key_S,
         .Icon = "save_all",
         .Handler = &F::actSaveList_AllExecute,
         .EnabledFor = HasRows},
        {.Id = I::GridLines,
         .Name = "actGridLines",
         .Shortcut = Qt::CTRL | Qt::Key_1,
         .Handler = &F::actGridLinesExecute,
         .Checkable = true,
         .CheckedAtStart = true,
         .CheckedFrom = [](const TFormMain &form) { return form.m_grid->GridLines(); }},
        {.Id = I::GridRowIndicator,
         .Name = "actGridRowIndicator",
         .Shortcut = Qt::CTRL | Qt::Key_2,
         .Handler = &F::actGridRowIndicatorExecute,
         .Checkable = true,
         .CheckedAtStart = true,
         .CheckedFrom = [](const TFormMain &form) { return form.m_grid->RowIndicator(); }},
        {.Id = I::GridFooter,
         .Name = "actGridFooter",
         .Shortcut = Qt::CTRL | Qt::Key_3,
         .Handler = &F::actGridFooterExecute,
         .Checkable = true,
         .CheckedAtStart = true,
         .CheckedFrom = [](const TFormMain &form) { return !form.m_footer->isHidden(); }},
        {.Id = I::SwitchPanel,
         .Name = "actSwitchPanel",
         .Shortcut = Qt::CTRL | Qt::Key_4,
         .Handler = &F::actSwitchPanelExecute,
         .CaptionKey = "SettingsPanel_Collapse"},
        // Unavailable where the window system cannot keep a window above
        // the others (ShowWindowSystemLimits).
        {.Id = I::StayOnTop,
         .Name = "actStayOnTop",
         .Shortcut = Qt::CTRL | Qt::Key_T,
         .Icon = "On top",
         .Handler = &F::actStayOnTopExecute,
         .Checkable = true},
        {.Id = I::Help,
         .Name = "actHelp",
         .Shortcut = Qt::Key_F1,
         .Icon = "Help",
         .Handler = &F::actHelpExecute},
        {.Id = I::HelpHomePage, .Name = "actHelpHomePage", .Icon = "home", .Address = help::HomePage},
        {.Id = I::HelpGuidWikipedia, .Name = "actHelpGuidWikipedia", .Address = help::GuidWikipedia},
        {.Id = I::HelpGuidMsdn, .Name = "actHelpGuidMsdn", .Address = help::GuidMsdn},
        {.Id = I::HelpGuidDelphi, .Name = "actHelpGuidDelphi", .Address = help::GuidDelphi},
        {.Id = I::HelpGuidFreePascal, .Name = "actHelpGuidFreePascal", .Address = help::GuidFreePascal},
        {.Id = I::HelpAbout,
         .Name = "actHelpAbout",
         .Shortcut = Qt::CTRL | Qt::SHIFT | Qt::Key_F1,
         .Icon = "info",
         .Handler = &F::actHelpAboutExecute},
        {.Id = I::Reset, .Name = "actReset", .Handler = &F::actResetExecute},
        // Reloads the current language file after a translator's edit.
        {.Id = I::UpdateMenuLang,
         .Name = "actUpdateMenuLang",
         .Shortcut = Qt::CTRL | Qt::SHIFT | Qt::Key_F12,
         .Handler = &F::actUpdateMenuLangExecute,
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
    return Rows;
}

QList<QAction *> TFormMain::Commands(std::initializer_list<TCommandId> ids) const
{
    QList<QAction *> actions;
    actions.reserve(qsizetype(ids.size()));
    for (TCommandId id : ids)
        actions.append(Command(id));
    return actions;
}

QAction *TFormMain::NewAction(const TCommandRow &row)
{
    auto *action = new QAction(BuiltInText(row.Name, "Caption"), this);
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
    addAction(action);
    return action;
}

void TFormMain::CreateActions()
{
    for (const TCommandRow &row : CommandRows())
        m_commands[std::size_t(row.Id)] = NewAction(row);
}

void TFormMain::ConnectCommands()
{
    for (const TCommandRow &row : CommandRows()) {
        QAction *action = Command(row.Id);
        if (row.Handler)
            connect(action, &QAction::triggered, this, row.Handler);
        else
            connect(action, &QAction::triggered, this,
                    [this, address = row.Address] { actHelpLinkExecute(address); });
    }
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &TFormMain::UpdateClipboardCommands);
    UpdateClipboardCommands();
    for (QToolButton *button : {m_btnEditPrefixList, m_btnEditSuffixList})
        connect(button, &QToolButton::clicked, this, [this, button] { EditPrefixSuffixList(button); });
    connect(m_grid, &TGuidListView::selectAllRequested, this, [this] {
        if (Command(TCommandId::SelectAll)->isEnabled())
            actSelectAllExecute();
    });
}

void TFormMain::SetIcons()
{
    for (const TCommandRow &row : CommandRows()) {
        if (row.Icon)
            Command(row.Id)->setIcon(QuorvaleIcon(QLatin1String(row.Icon)));
    }
    // Its menu entry has an image, so the image carries the check mark.
    QAction *stayOnTop = Command(TCommandId::StayOnTop);
    stayOnTop->setIcon(WithCheckMarkWhenOn(stayOnTop->icon()));
    setWindowIcon(QuorvaleIcon(AppIconName.toString()));
}

void TFormMain::UpdateCommandStates(const TGridInfo &info)
{
    for (const TCommandRow &row : CommandRows()) {
        if (row.EnabledFor)
            Command(row.Id)->setEnabled(row.EnabledFor(info));
        if (row.CheckedFrom)
            Command(row.Id)->setChecked(row.CheckedFrom(*this));
    }
    ShowSwitchPanelCaption();
}

void TFormMain::UpdateClipboardCommands()
{
    // The formats are enough to know: the text itself may be large.
    const QMimeData *content = QGuiApplication::clipboard()->mimeData();
    const bool hasText = content && content->hasText();
    for (const TCommandRow &row : CommandRows()) {
        if (row.FollowsClipboard)
            Command(row.Id)->setEnabled(hasText);
    }
}

void TFormMain::ShowSwitchPanelCaption()
{
    Command(TCommandId::SwitchPanel)
        ->setText(m_fpSettings->isExpanded() ? GetString(QStringLiteral("SettingsPanel_Collapse"))
                                             : GetString(QStringLiteral("SettingsPanel_Expand")));
}
