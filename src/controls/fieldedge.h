#pragma once
// Text fields whose edge can be seen under any palette.
//
// Styles draw the edge of a line edit, a spin box, a combo box or a text box
// from the palette's window colour (Fusion takes it a shade darker). Where
// that colour is the field's inside as well, as on a high-contrast palette
// of black boxes on black, or where the field lies on a panel of its own
// colour, the edge vanishes and only the focused field shows a frame. As
// with check boxes, the style itself is asked which edge it draws.

#include <QColor>
#include <QPalette>

class QWidget;

// A control one types into or chooses from that draws its edge through the
// style: line edits with a frame (not those inside a spin box or combo box),
// spin boxes, combo boxes other than the pack's flat one, which draws its
// own, and framed text boxes and lists.
bool IsInputField(const QWidget *widget);

// The colour of the edge `field`'s style draws with `palette`, as it shows
// on `background`: the middle of its left side.
QColor FieldEdgeColor(const QWidget *field, const QPalette &palette, const QColor &background);

// The window colour that makes `field`'s style draw its edge at least
// `minRatio` from `background` and from the field's inside: the palette's
// own when that does already, else the colour nearest to `background` on
// the way to the palette's text colour that does (or the palette's own when
// no step gets there).
QColor WindowColorShowingFieldEdge(const QWidget *field, const QPalette &palette, const QColor &background,
                                   double minRatio = 3.0);

// Gives `field` that window colour for the application's palette; every
// other colour keeps following the application. A text box or a list gets a
// line of an edge colour instead, which a window colour would not give it
// alone.
void ShowFieldEdgeOn(QWidget *field, const QColor &background);

// Shows the edge of every input field of `window` on the window's own colour
// whenever the window is shown and when the palette or the style changes.
void KeepFieldEdgesVisible(QWidget *window);
