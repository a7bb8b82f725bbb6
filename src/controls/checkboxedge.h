#pragma once
// Unticked check boxes that can be seen on any panel.
//
// Styles draw a check box's edge from the palette's window colour (Fusion
// takes it a shade darker), so on a panel of another colour, or on a dark or
// high-contrast palette, the edge of an unticked box can vanish into the
// panel. Each style has its own rule, so the style itself is asked which
// edge it draws.

#include <QColor>
#include <QPalette>

class QCheckBox;

// The colour of the edge `box`'s style draws around an unticked indicator
// with `palette`, as it shows on `background`.
QColor CheckBoxEdgeColor(const QCheckBox *box, const QPalette &palette, const QColor &background);

// The window colour that makes `box`'s style draw its edge at least
// `minRatio` from `background`: the palette's own when that does already,
// else the colour nearest to `background` on the way to the palette's text
// colour that does (or the palette's own when no step gets there).
QColor WindowColorShowingCheckBoxEdge(const QCheckBox *box, const QPalette &palette, const QColor &background,
                                      double minRatio = 3.0);

// Gives `box` that window colour for the application's palette; every other
// colour keeps following the application.
void ShowCheckBoxEdgeOn(QCheckBox *box, const QColor &background);
