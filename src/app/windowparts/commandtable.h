#pragma once
// The main window's commands from one table (commandtable.cpp): an action
// for every command, built on the window and calling its handlers, and the
// states the table's rules give the actions.

#include "commandids.h"
#include "guidgridarea.h"

#include <QList>
#include <QStringView>

#include <array>
#include <initializer_list>

class QAction;
class QWidget;
class TListCommands;

// What the table's rows call: the window's own commands, and the parts that
// carry out the list commands and the view toggles. The window implements it;
// the table knows nothing else of it.
class TCommandHandlers
{
public:
    virtual void actGenerateExecute() = 0;
    virtual void actExitExecute() = 0;
    virtual void actSwitchPanelExecute() = 0;
    virtual void actStayOnTopExecute() = 0;
    virtual void actHelpExecute() = 0;
    // The help links: the address of the command's row.
    virtual void actHelpLinkExecute(QStringView address) = 0;
    virtual void actHelpAboutExecute() = 0;
    virtual void EditOutputForms() = 0;
    virtual void actResetExecute() = 0;
    virtual void actUpdateMenuLangExecute() = 0;
    // Built after the table, so asked for when a command runs.
    virtual TListCommands *ListCommands() const = 0;
    virtual TGuidGridArea *GridArea() const = 0;

protected:
    ~TCommandHandlers() = default;
};

// The window's state the command states are decided from.
struct TCommandContext
{
    TGridInfo Grid;
    // What the view toggles show.
    bool GridLines = true;
    bool RowIndicator = true;
    bool FooterShown = true;
};

class TCommandTable
{
public:
    // The actions belong to the window and call the handlers.
    TCommandTable(QWidget *window, TCommandHandlers *handlers);

    QAction *Action(TCommandId id) const { return m_actions[std::size_t(id)]; }
    QList<QAction *> Actions(std::initializer_list<TCommandId> ids) const;
    void SetIcons();
    // Enabled states and check marks by the rows' rules.
    void UpdateStates(const TCommandContext &context);

private:
    // The commands that need text on the clipboard.
    void UpdateClipboardStates();

    std::array<QAction *, CommandCount> m_actions{};
};
