#pragma once
// The main window's commands, one id each. The command table
// (commandtable.cpp) gives every id its action: name, caption, shortcut,
// icon, handler and the rule that enables it.

#include <cstddef>

enum class TCommandId : int
{
    Generate,
    Exit,
    Esc,
    CopySelected,
    CopyAll,
    PasteGuids,
    SelectAll,
    UnselectAll,
    InvertSelection,
    RemoveSelected,
    ClearList,
    SaveListSelected,
    SaveListAll,
    GridLines,
    GridRowIndicator,
    GridFooter,
    SwitchPanel,
    StayOnTop,
    Help,
    HelpHomePage,
    HelpGuidWikipedia,
    HelpGuidMsdn,
    HelpGuidDelphi,
    HelpGuidFreePascal,
    HelpAbout,
    EditOutputForms,
    Reset,
    UpdateMenuLang,
};

inline constexpr std::size_t CommandCount = std::size_t(TCommandId::UpdateMenuLang) + 1;
