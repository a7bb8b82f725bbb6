#pragma once
// The skin on the main window's controls: made from the application's
// palette, and made and handed to the controls again whenever the palette
// changes.

#include "skin.h"

#include <QList>
#include <QPalette>

class QFrame;
class QWidget;
class TGuidListView;
class TZupHtmlHint;

class TWindowSkin
{
public:
    // The controls that take colours of their own besides the style sheet.
    struct TControls
    {
        QWidget *Window = nullptr;
        // The settings panel's body, whose check boxes show their edges.
        QWidget *Panel = nullptr;
        TGuidListView *Grid = nullptr;
        QWidget *Footer = nullptr;
        QList<QFrame *> Lines;
    };

    explicit TWindowSkin(const TControls &controls);

    // Makes the skin from the application's palette when that has changed
    // since the last time, and hands its colours to the controls and to
    // the hint window, if there is one yet.
    void Apply(TZupHtmlHint *hint);
    // The grid's colours and the separator lines, from the skin.
    void ApplyGridColors();
    // The skin has been applied at least once (the palette may still be
    // the one it was made from).
    bool Applied() const { return m_applied; }
    const TSkinColors &Colors() const { return m_colors; }

private:
    // The settings panel's header and the edges of its fields.
    void ApplyPanelColors();
    void ApplyHintColors(TZupHtmlHint *hint, const QPalette &palette);

    TControls m_controls;
    TSkinColors m_colors;
    bool m_applied = false;
    QPalette m_palette;
};
