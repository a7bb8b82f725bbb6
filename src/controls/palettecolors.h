#pragma once
// Colour rules that let the controls read well under any palette: light,
// dark or high-contrast. Contrast is measured as WCAG defines it (relative
// luminance, ratios from 1:1 to 21:1).

#include <QColor>

#include <functional>

class QPalette;

// WCAG relative luminance, 0 (black) to 1 (white).
double RelativeLuminance(const QColor &color);
// (lighter + 0.05) / (darker + 0.05): 4.5 is the floor for text, 3 for the
// edges of controls.
double ContrastRatio(const QColor &a, const QColor &b);

// The colour `t` of the way from `from` to `to` (0 to 1), channel by channel.
QColor MixColors(const QColor &from, const QColor &to, double t);

// The palette's window colour when `contrast` of the palette already reaches
// `minRatio`; else the first of sixteen steps from `background` toward the
// window text colour that does (finer than the eye tells apart), or the own
// window colour when none does. Controls whose edge the style draws from the
// window colour use it to make that edge show.
QColor WindowColorReaching(const QPalette &palette, const QColor &background, double minRatio,
                           const std::function<double(const QPalette &)> &contrast);

// A palette is dark when its window colour is: lightness below the middle.
bool IsDarkPalette(const QPalette &palette);
// A palette made for low vision: its selection stands out from the list
// background as strongly as text must (7:1). Ordinary themes stay far
// below that, so their selection may be replaced by the program's own.
bool IsHighContrastPalette(const QPalette &palette);

// `preferred` when it stands out from `background` by at least `minRatio`,
// else black or white, whichever stands out more.
QColor ReadableOn(const QColor &background, const QColor &preferred, double minRatio = 4.5);
// `color` when it stands out from `background` by at least `minRatio` as
// text must; else the same hue and saturation made darker (on a light
// background) or lighter (on a dark one), just as far as needed.
QColor SameHueReadableOn(const QColor &background, const QColor &color, double minRatio = 4.5);
// The colour nearest to `background` on the way to `toward` that stands out
// from it by at least `minRatio` (or `toward` itself when nothing nearer
// does): for frames and lines that must be seen without shouting.
QColor EdgeColorOn(const QColor &background, const QColor &toward, double minRatio = 3.0);
