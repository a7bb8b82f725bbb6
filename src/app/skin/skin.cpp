/*
 * Builds the skin's colour set from the desktop palette and fills a style-sheet template with it.
 * SkinColorsFor picks a variant in a fixed order (high contrast, then dark, then light), so a dark
 * high-contrast palette gets the high-contrast variant. The first two take their selection colours
 * from the palette; the light one keeps fixed ones. ChooseTexts runs last for every variant and
 * fits each text colour to the background already chosen. SkinStyleSheet then writes the colours
 * into the template's @Name@ placeholders.
 */
#include "skin.h"

#include "apputils.h"
#include "palettecolors.h"

#include <utility>

namespace {

// The list's own selection colours, as it has always shown them on a light
// desktop (Windows COLORREF values).
constexpr quint32 SelectionBgr = 12016384;
constexpr quint32 InactiveSelectionBgr = 15983834;

QColor Hex(quint32 rgb)
{
    // QColor::fromRgb(QRgb) ignores the alpha byte, so literals written without one still come out
    // opaque.
    return QColor::fromRgb(QRgb(rgb));
}

// The program's blue header, white on the light and on the dark variant.
void SetProgramPanelHeader(TSkinColors &c)
{
    // Shared by the light and the dark variant; the high-contrast variant sets these fields
    // itself.
    c.PanelHeaderFrom = Hex(0x4A7EBB);
    c.PanelHeaderTo = Hex(0x2B558C);
    c.PanelHeaderText = Qt::white;
}

} // namespace

TSkinColors LightSkinColors()
{
    // The text colours are left to ChooseTexts.
    TSkinColors c;
    c.Bar = Hex(0xF3F5F9);
    c.BarDisabledText = Hex(0x9AA3AE);
    c.BarBorder = Hex(0xD4DBE6);
    c.ToolSeparator = Hex(0xC8D1DE);
    c.Hover = Hex(0xDBE6F4);
    c.HoverBorder = Hex(0xA9BDD9);
    c.Checked = Hex(0xC5D7EF);
    c.CheckedBorder = Hex(0x7F9CC6);
    c.Menu = Hex(0xFFFFFF);
    c.MenuDisabledText = Hex(0x9AA3AE);
    c.MenuBorder = Hex(0xB9C4D6);
    c.MenuSelected = Hex(0xDBE6F4);
    c.Header = Hex(0xEEF1F6);
    c.GridLine = Hex(0xD4DBE6);
    c.Panel = Hex(0xF8F9FC);
    SetProgramPanelHeader(c);
    // Fixed selection colours, so on a light desktop the list looks the same whatever the
    // palette's highlight is.
    c.Selection = ColorFromBgr(SelectionBgr);
    c.SelectionText = Qt::white;
    c.InactiveSelection = ColorFromBgr(InactiveSelectionBgr);
    c.InactiveSelectionText = Qt::black;
    return c;
}

namespace {

// The same blue-grey family, dark; the selection is the palette's.
TSkinColors DarkVariant(const QPalette &palette)
{
    TSkinColors c;
    c.Dark = true;
    c.Bar = Hex(0x2B3038);
    c.BarDisabledText = Hex(0x7D8794);
    c.BarBorder = Hex(0x3D4550);
    c.ToolSeparator = Hex(0x4A5566);
    c.Hover = Hex(0x3A4A60);
    c.HoverBorder = Hex(0x52698A);
    c.Checked = Hex(0x34507A);
    c.CheckedBorder = Hex(0x6B8FC4);
    c.Menu = Hex(0x23272E);
    c.MenuDisabledText = Hex(0x7D8794);
    c.MenuBorder = Hex(0x4A5566);
    // The palette's highlight here makes ChooseTexts pick the palette's highlighted text for this
    // item, because Dark is set.
    c.MenuSelected = palette.color(QPalette::Active, QPalette::Highlight);
    c.Header = Hex(0x30353D);
    c.GridLine = Hex(0x3D4550);
    c.Panel = Hex(0x262A30);
    SetProgramPanelHeader(c);
    return c;
}

// A high-contrast palette's own colours everywhere: its users chose them.
TSkinColors HighContrastVariant(const QPalette &palette)
{
    // Without a group argument the lambda reads the Active group.
    const auto color = [&palette](QPalette::ColorRole role, QPalette::ColorGroup group = QPalette::Active) {
        return palette.color(group, role);
    };
    TSkinColors c;
    // Dark follows the palette, so the text choices still know the background's tone.
    c.Dark = IsDarkPalette(palette);
    c.HighContrast = true;
    c.Bar = color(QPalette::Window);
    c.BarDisabledText = color(QPalette::WindowText, QPalette::Disabled);
    c.BarBorder = EdgeColorOn(c.Bar, color(QPalette::WindowText));
    c.ToolSeparator = c.BarBorder;
    // Hover, checked and the menus' chosen item all use the one highlight colour.
    c.Hover = color(QPalette::Highlight);
    c.HoverBorder = color(QPalette::Highlight);
    c.Checked = color(QPalette::Highlight);
    c.CheckedBorder = EdgeColorOn(c.Bar, color(QPalette::WindowText));
    c.Menu = color(QPalette::Base);
    c.MenuDisabledText = color(QPalette::Text, QPalette::Disabled);
    c.MenuBorder = EdgeColorOn(c.Menu, color(QPalette::Text));
    c.MenuSelected = color(QPalette::Highlight);
    c.Header = color(QPalette::Window);
    c.GridLine = EdgeColorOn(color(QPalette::Base), color(QPalette::Text));
    c.Panel = color(QPalette::Window);
    // One colour, the palette's selection, as the menus' chosen item has it.
    c.PanelHeaderFrom = color(QPalette::Highlight);
    c.PanelHeaderTo = c.PanelHeaderFrom;
    c.PanelHeaderText = ReadableOn(c.PanelHeaderFrom, color(QPalette::HighlightedText));
    return c;
}

void TakePaletteSelection(TSkinColors &c, const QPalette &palette)
{
    c.Selection = palette.color(QPalette::Active, QPalette::Highlight);
    c.SelectionText = palette.color(QPalette::Active, QPalette::HighlightedText);
    // The Inactive group is read separately, so an unfocused list shows the palette's own inactive
    // selection.
    c.InactiveSelection = palette.color(QPalette::Inactive, QPalette::Highlight);
    c.InactiveSelectionText = palette.color(QPalette::Inactive, QPalette::HighlightedText);
}

// Text takes the palette's colour unless that would not read on the skin's
// background, as when a light palette comes with light text.
void ChooseTexts(TSkinColors &c, const QPalette &palette)
{
    const QColor windowText = palette.color(QPalette::Active, QPalette::WindowText);
    const QColor text = palette.color(QPalette::Active, QPalette::Text);
    const QColor highlighted = palette.color(QPalette::Active, QPalette::HighlightedText);
    c.BarText = ReadableOn(c.Bar, windowText);
    c.MenuText = ReadableOn(c.Menu, text);
    c.HeaderText = ReadableOn(c.Header, windowText);
    // On the palette's own highlight, the palette's text for it.
    c.HoverText = ReadableOn(c.Hover, c.HighContrast ? highlighted : c.BarText);
    c.CheckedText = ReadableOn(c.Checked, c.HighContrast ? highlighted : c.BarText);
    // Dark is included because the dark variant's chosen menu item is the palette's highlight too.
    c.MenuSelectedText = ReadableOn(c.MenuSelected, c.Dark || c.HighContrast ? highlighted : c.MenuText);
}

} // namespace

TSkinColors SkinColorsFor(const QPalette &palette)
{
    TSkinColors c;
    // High contrast is tested first, so it wins over dark.
    if (IsHighContrastPalette(palette)) {
        c = HighContrastVariant(palette);
        TakePaletteSelection(c, palette);
    } else if (IsDarkPalette(palette)) {
        c = DarkVariant(palette);
        TakePaletteSelection(c, palette);
    } else {
        c = LightSkinColors();
    }
    // Runs after every variant, because each text colour depends on the background already set.
    ChooseTexts(c, palette);
    return c;
}

QString SkinStyleSheet(const QString &qssTemplate, const TSkinColors &colors)
{
    // Only these names are replaced; a placeholder in the template without an entry here stays in
    // the sheet as written.
    const std::pair<const char *, QColor> named[] = {
        {"Bar", colors.Bar},
        {"BarText", colors.BarText},
        {"BarDisabledText", colors.BarDisabledText},
        {"BarBorder", colors.BarBorder},
        {"ToolSeparator", colors.ToolSeparator},
        {"Hover", colors.Hover},
        {"HoverText", colors.HoverText},
        {"HoverBorder", colors.HoverBorder},
        {"Checked", colors.Checked},
        {"CheckedText", colors.CheckedText},
        {"CheckedBorder", colors.CheckedBorder},
        {"Menu", colors.Menu},
        {"MenuText", colors.MenuText},
        {"MenuDisabledText", colors.MenuDisabledText},
        {"MenuBorder", colors.MenuBorder},
        {"MenuSelected", colors.MenuSelected},
        {"MenuSelectedText", colors.MenuSelectedText},
        {"Header", colors.Header},
        {"HeaderText", colors.HeaderText},
        {"GridLine", colors.GridLine},
        {"Panel", colors.Panel},
    };
    QString sheet = qssTemplate;
    for (const auto &[name, color] : named)
        sheet.replace(QLatin1Char('@') + QLatin1String(name) + QLatin1Char('@'), color.name(QColor::HexRgb));
    return sheet;
}
