#pragma once
// The pack's painted controls as screen readers meet them: the settings
// panel's header is a button that is expanded or collapsed, the formatted
// check box a check box over its whole area, the About window's captions
// text and its address line a link, a separator line a separator, and the
// flat combo box is named by its accessible name rather than its value,
// which it gives as its text, its list's selected item and its Value. A
// tool bar is named by its title in force.

// Makes Qt's accessibility ask the pack for its controls; the controls call
// it when they are made, any number of times.
void EnsureZupAccessibility();

class QKeyEvent;

// Space, Return or Enter with no modifier (the keypad's Enter included): the
// keys that press a focused button or open a focused link.
bool IsActivationKey(const QKeyEvent *event);
