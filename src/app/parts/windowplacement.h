#pragma once
// Placing the program's secondary windows.

class QWidget;

// Centres window on the window of its parent, kept inside the parent's screen.
// Without a parent the window stays where it is.
void CentreOnOwner(QWidget *window);
