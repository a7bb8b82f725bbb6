#pragma once
// A plain window that shows a text for reading and copying: the parameters
// window of the run-time options uses it.

#include <QString>

class QDialog;
class QWidget;

// The window ShowTextWindow shows, built but not shown: a text box filling
// the window, holding the text in the given font and size (FixedPitchFont
// when no name is given), editable, with a vertical scroll bar only; on top
// of other windows, with only a close button in its title bar, of the given
// size, centred on the screen. Wrapped lines continue under their
// description (an option line's) or their first character, so that a
// narrow window never wraps into the option column. The caller owns it.
QDialog *CreateTextWindow(const QString &text, const QString &caption, int width, int height,
                          const QString &fontName, int fontSize, QWidget *parent = nullptr);

// The text the window's box holds, with CR LF line breaks.
QString TextWindowText(const QDialog *window);

// Shows the window modally and returns its text when it closes.
QString ShowTextWindow(const QString &text, const QString &caption, int width, int height,
                       const QString &fontName, int fontSize);
