/*
 * Contrast helpers on the WCAG model. RelativeLuminance decodes each sRGB channel through
 * LinearChannel and weights it, and ContrastRatio compares two luminances. The pickers
 * (WindowColorReaching, SameHueReadableOn, EdgeColorOn) walk a fixed number of steps, either
 * mixing toward a colour or moving lightness, and return the first candidate that reaches the
 * wanted ratio. ReadableOn instead falls back to black or white at once.
 */
#include "palettecolors.h"

#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {

double LinearChannel(double c)
{
    // The sRGB decoding curve, linear below 0.04045. For example, 0.5 maps to (0.555 / 1.055)^2.4
    // ≈ 0.214.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

QColor MixColors(const QColor &from, const QColor &to, double t)
{
    // Each channel is rounded on its own, so 0 to 255 at t = 0.5 gives lround(127.5) = 128. The
    // result is always opaque, since alpha is not mixed.
    const auto channel = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()));
}

QColor WindowColorReaching(const QPalette &palette, const QColor &background, double minRatio,
                           const std::function<double(const QPalette &)> &contrast)
{
    const QColor own = palette.color(QPalette::Active, QPalette::Window);
    // The caller's function judges the whole palette, not just a pair of colours.
    if (contrast(palette) >= minRatio)
        return own;
    const QColor toward = palette.color(QPalette::Active, QPalette::WindowText);
    constexpr int Steps = 16;
    // Copied once; each step replaces only the Window role.
    QPalette candidate = palette;
    for (int i = 1; i <= Steps; ++i) {
        const QColor window = MixColors(background, toward, double(i) / Steps);
        candidate.setColor(QPalette::Window, window);
        if (contrast(candidate) >= minRatio)
            return window;
    }
    return own;
}

double RelativeLuminance(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return 0.2126 * LinearChannel(rgb.redF()) + 0.7152 * LinearChannel(rgb.greenF()) +
           0.0722 * LinearChannel(rgb.blueF());
}

double ContrastRatio(const QColor &a, const QColor &b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // Black against white gives (1 + 0.05) / (0 + 0.05) = 21, the top of the range.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsDarkPalette(const QPalette &palette)
{
    // HSL lightness runs 0 to 255, so 128 is the midpoint.
    return palette.color(QPalette::Active, QPalette::Window).lightness() < 128;
}

bool IsHighContrastPalette(const QPalette &palette)
{
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    return ContrastRatio(palette.color(QPalette::Active, QPalette::Highlight), base) >= 7.0 &&
           ContrastRatio(palette.color(QPalette::Active, QPalette::Text), base) >= 7.0;
}

QColor ReadableOn(const QColor &background, const QColor &preferred, double minRatio)
{
    if (ContrastRatio(background, preferred) >= minRatio)
        return preferred;
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    // On a tie black is chosen.
    return ContrastRatio(background, black) >= ContrastRatio(background, white) ? black : white;
}

QColor SameHueReadableOn(const QColor &background, const QColor &color, double minRatio)
{
    if (ContrastRatio(background, color) >= minRatio)
        return color;
    // A background that contrasts more with black is light, so the colour is moved toward black.
    const bool darken = ContrastRatio(background, Qt::black) >= ContrastRatio(background, Qt::white);
    const QColor hsl = color.toHsl();
    // One step per level of an 8-bit channel: the nearest colour that reads.
    constexpr int Steps = 255;
    const double from = hsl.lightnessF();
    const double to = darken ? 0.0 : 1.0;
    QColor candidate = color;
    for (int i = 1; i <= Steps; ++i) {
        // At i = 255 lightness lands exactly on 0 or 1. If even that fails, the loop ends and that
        // extreme candidate is returned.
        const double lightness = from + (to - from) * double(i) / Steps;
        candidate = QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), lightness).toRgb();
        if (ContrastRatio(background, candidate) >= minRatio)
            return candidate;
    }
    return candidate;
}

QColor EdgeColorOn(const QColor &background, const QColor &toward, double minRatio)
{
    // Sixteen steps are finer than the eye can tell apart on a 1-pixel line.
    constexpr int Steps = 16;
    for (int i = 1; i <= Steps; ++i) {
        const QColor candidate = MixColors(background, toward, double(i) / Steps);
        if (ContrastRatio(background, candidate) >= minRatio)
            return candidate;
    }
    return toward;
}
