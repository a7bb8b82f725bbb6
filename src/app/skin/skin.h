#pragma once
// The program's skin, made from the palette: the familiar light blue-grey
// look on a light palette, a matching dark look on a dark one, and the
// palette's own colours on a high-contrast one. Plain values and text, no
// widgets, so that the rules are tested without a window.

#include <QColor>
#include <QPalette>
#include <QString>

struct TSkinColors
{
    bool Dark = false;
    bool HighContrast = false;

    // Menu bar, toolbar and status line.
    QColor Bar;
    QColor BarText;
    QColor BarDisabledText;
    QColor BarBorder;
    QColor ToolSeparator;
    QColor Hover;
    QColor HoverText;
    QColor HoverBorder;
    QColor Checked;
    QColor CheckedText;
    QColor CheckedBorder;

    // Pop-up menus.
    QColor Menu;
    QColor MenuText;
    QColor MenuDisabledText;
    QColor MenuBorder;
    QColor MenuSelected;
    QColor MenuSelectedText;

    // The list's surroundings: column headers, row indicator and footer.
    QColor Header;
    QColor HeaderText;
    QColor GridLine;
    // The settings panel's body.
    QColor Panel;
    // The settings panel's header: a gradient from one colour to the other,
    // and its caption.
    QColor PanelHeaderFrom;
    QColor PanelHeaderTo;
    QColor PanelHeaderText;

    // The list's selection while it has the focus and while it has not.
    QColor Selection;
    QColor SelectionText;
    QColor InactiveSelection;
    QColor InactiveSelectionText;

    friend bool operator==(const TSkinColors &, const TSkinColors &) = default;
};

// The look the program has always had, for a light palette.
TSkinColors LightSkinColors();
// The skin that suits `palette`.
TSkinColors SkinColorsFor(const QPalette &palette);

// `qssTemplate` with every "@Name@" replaced by the colour of that name
// (#rrggbb); unknown names are left as they are.
QString SkinStyleSheet(const QString &qssTemplate, const TSkinColors &colors);
