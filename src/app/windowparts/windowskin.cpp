#include "windowskin.h"

#include "apputils.h"
#include "checkboxedge.h"
#include "collapsiblepanel.h"
#include "fieldedge.h"
#include "guidlistview.h"
#include "htmlhint.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFrame>

TWindowSkin::TWindowSkin(const TControls &controls) : m_controls(controls) {}

void TWindowSkin::Apply(TZupHtmlHint *hint)
{
    const QPalette palette = QApplication::palette();
    if (m_applied && palette == m_palette)
        return;
    // Recorded first: the style sheet below sends palette events of its own.
    m_applied = true;
    m_palette = palette;
    m_colors = SkinColorsFor(palette);
    QFile skin(QStringLiteral(":/skin/quorvale1.qss"));
    if (skin.open(QIODevice::ReadOnly | QIODevice::Text))
        m_controls.Window->setStyleSheet(SkinStyleSheet(QString::fromUtf8(skin.readAll()), m_colors));
    // After the style sheet, which gives every widget back the palette it
    // had before the sheet came.
    for (QCheckBox *box : m_controls.Panel->findChildren<QCheckBox *>())
        ShowCheckBoxEdgeOn(box, m_colors.Panel);
    ApplyPanelColors();
    TGuidListView *grid = m_controls.Grid;
    grid->SetSelectionColors(m_colors.Selection, m_colors.SelectionText, m_colors.InactiveSelection,
                             m_colors.InactiveSelectionText);
    grid->SetGridLineColor(m_colors.GridLine);
    if (hint)
        ApplyHintColors(hint, palette);
}

void TWindowSkin::ApplyPanelColors()
{
    // The settings panel holds the body; its header takes the skin's colours.
    for (QWidget *parent = m_controls.Panel; parent; parent = parent->parentWidget()) {
        if (auto *panel = qobject_cast<TZupCollapsiblePanel *>(parent)) {
            panel->setHeaderColorFrom(m_colors.PanelHeaderFrom);
            panel->setHeaderColorTo(m_colors.PanelHeaderTo);
            panel->setHeaderTextColor(m_colors.PanelHeaderText);
            break;
        }
    }
    // Every field shows its edge on the panel.
    for (QWidget *field : m_controls.Panel->findChildren<QWidget *>()) {
        if (IsInputField(field))
            ShowFieldEdgeOn(field, m_colors.Panel);
    }
}

void TWindowSkin::ApplyHintColors(TZupHtmlHint *hint, const QPalette &palette)
{
    // The program's blue arrow strip; a high-contrast palette's own tool-tip
    // colours in either mode, since its users chose them.
    TZupHtmlHintAppearance *appearance = hint->appearance();
    const TZupHintColorSet highContrast = TZupHintColorSet::fromPalette(palette);
    appearance->lightModeColors()->setColorSet(m_colors.HighContrast ? highContrast
                                                                     : TZupHintColorSet::programLight());
    appearance->darkModeColors()->setColorSet(m_colors.HighContrast ? highContrast
                                                                    : TZupHintColorSet::programDark());
    appearance->setColorMode(m_colors.Dark ? TZupHtmlHintAppearance::hhcmDark
                                           : TZupHtmlHintAppearance::hhcmLight);
}

void TWindowSkin::ApplyGridColors()
{
    TGuidListView *grid = m_controls.Grid;
    // Line colours of selected rows.
    grid->SetSelectedLineColors(DarkenColor(grid->SelectionColor(), 28),
                                DarkenColor(grid->InactiveSelectionColor(), 10));
    // The grid's surroundings share the header colour.
    grid->SetSurroundColor(m_colors.Header);
    m_controls.Footer->update();
    // Separator lines in the header-line colour.
    for (QFrame *line : m_controls.Lines) {
        QPalette pal = line->palette();
        pal.setColor(QPalette::Window, grid->GridLineColor());
        line->setPalette(pal);
    }
}
