/*
 * Asks a check box's own style which edge it draws around an unticked indicator, so that a window
 * colour can be chosen that keeps the edge visible on a given panel. CheckBoxEdgeColor paints the
 * indicator at rest onto an image filled with the panel colour and reads back one edge pixel.
 * WindowColorShowingCheckBoxEdge hands that measure to WindowColorReaching, which redraws with
 * each candidate palette. ShowCheckBoxEdgeOn then gives the box the chosen colour, and only that
 * one.
 */
#include "checkboxedge.h"

#include "palettecolors.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

QColor CheckBoxEdgeColor(const QCheckBox *box, const QPalette &palette, const QColor &background)
{
    QStyle *style = box->style();
    QStyleOptionButton option;
    option.initFrom(box);
    // Hover, press, focus and tick can each change the edge colour, so only the resting, unticked
    // state is drawn.
    option.state &= ~(QStyle::State_On | QStyle::State_NoChange | QStyle::State_HasFocus |
                      QStyle::State_MouseOver | QStyle::State_Sunken);
    option.state |= QStyle::State_Off;
    option.palette = palette;
    const int width = style->pixelMetric(QStyle::PM_IndicatorWidth, &option, box);
    const int height = style->pixelMetric(QStyle::PM_IndicatorHeight, &option, box);
    // With no indicator size there is nothing to sample, so the edge counts as the background
    // itself.
    if (width <= 0 || height <= 0)
        return background;
    option.rect = QRect(0, 0, width, height);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // Filled first so that a translucent edge blends with the panel as it would on screen.
    image.fill(background);
    {
        // The painter must end before the pixel is read, hence its own scope.
        QPainter painter(&image);
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, box);
    }
    // The middle of the left side: clear of rounded corners.
    return image.pixelColor(0, height / 2);
}

QColor WindowColorShowingCheckBoxEdge(const QCheckBox *box, const QPalette &palette, const QColor &background,
                                      double minRatio)
{
    return WindowColorReaching(palette, background, minRatio, [box, &background](const QPalette &candidate) {
        return ContrastRatio(CheckBoxEdgeColor(box, candidate, background), background);
    });
}

void ShowCheckBoxEdgeOn(QCheckBox *box, const QColor &background)
{
    const QPalette application = QApplication::palette(box);
    const QColor window = WindowColorShowingCheckBoxEdge(box, application, background);
    // Nothing of its own unless needed: the box follows the application.
    QPalette own;
    if (window != application.color(QPalette::Active, QPalette::Window))
        own.setColor(QPalette::Window, window);
    // An empty palette also drops a window colour set earlier, so a box that no longer needs one
    // goes back to the application's.
    box->setPalette(own);
}
