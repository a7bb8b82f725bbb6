#pragma once
// The main window's commands from one table (commandtable.cpp): an action
// for every command, built on the window and calling its slots, and the
// states the table's rules give the actions.

#include "commandids.h"
#include "formmain.h"

#include <QList>

#include <array>
#include <initializer_list>

class QAction;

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
    // The actions belong to the window.
    explicit TCommandTable(TFormMain *window);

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
