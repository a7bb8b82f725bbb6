/*
 * Makes the edges of input fields visible by choosing a window colour each field's own style draws
 * them from. IsInputField picks the fields. FieldEdgeColor draws a field at rest onto an image of
 * the background and samples its left edge. EdgeContrast scores that edge against both the
 * background and the field's inside, and WindowColorReaching searches palettes by that score.
 * ShowFieldEdgeOn applies the result as a palette of the field's own, or for scroll areas as a
 * style-sheet border. KeepFieldEdgesVisible attaches a keeper that repeats this for every field of
 * a window on show, palette change and style change.
 */
#include "fieldedge.h"

#include "flatcombobox.h"
#include "palettecolors.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionSpinBox>
#include <QTextEdit>

#include <algorithm>

namespace {

bool InsideComboBox(const QWidget *widget)
{
    // A field inside a combo box is part of it; the combo is measured instead. The walk stops at
    // the window.
    for (const QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (qobject_cast<const QComboBox *>(parent))
            return true;
        if (parent->isWindow())
            break;
    }
    return false;
}

// Removes what would make the style draw a focused or hovered edge.
void AtRest(QStyleOption &option, const QWidget *field, const QPalette &palette, const QSize &size)
{
    option.initFrom(field);
    // Focus and hover can change the edge colour, so the field is drawn at rest.
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    option.palette = palette;
    // At the origin, the image's left column is the field's left edge.
    option.rect = QRect(QPoint(0, 0), size);
}

void DrawField(QPainter *painter, const QWidget *field, const QPalette &palette, const QSize &size)
{
    QStyle *style = field->style();
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(field)) {
        QStyleOptionSpinBox option;
        AtRest(option, field, palette, size);
        option.frame = spin->hasFrame();
        option.buttonSymbols = spin->buttonSymbols();
        // Every sub-control is drawn, so the frame comes out as it does on the widget.
        option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp |
                             QStyle::SC_SpinBoxDown;
        style->drawComplexControl(QStyle::CC_SpinBox, &option, painter, field);
    } else if (const auto *combo = qobject_cast<const QComboBox *>(field)) {
        QStyleOptionComboBox option;
        AtRest(option, field, palette, size);
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        option.subControls = QStyle::SC_All;
        style->drawComplexControl(QStyle::CC_ComboBox, &option, painter, field);
    } else if (qobject_cast<const QLineEdit *>(field)) {
        QStyleOptionFrame option;
        AtRest(option, field, palette, size);
        option.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
        option.midLineWidth = 0;
        option.state |= QStyle::State_Sunken;
        style->drawPrimitive(QStyle::PE_PanelLineEdit, &option, painter, field);
    } else if (const auto *frame = qobject_cast<const QFrame *>(field)) {
        QStyleOptionFrame option;
        AtRest(option, field, palette, size);
        option.frameShape = frame->frameShape();
        option.lineWidth = frame->lineWidth();
        option.midLineWidth = frame->midLineWidth();
        if (frame->frameShadow() == QFrame::Sunken)
            option.state |= QStyle::State_Sunken;
        else if (frame->frameShadow() == QFrame::Raised)
            option.state |= QStyle::State_Raised;
        // Any other kind draws nothing, so the sampled edge equals the background.
        style->drawControl(QStyle::CE_ShapedFrame, &option, painter, field);
    }
}

// The weaker of the edge's contrast with what lies around the field and
// with the field's inside.
double EdgeContrast(const QWidget *field, const QPalette &palette, const QColor &background)
{
    const QColor edge = FieldEdgeColor(field, palette, background);
    // A disabled field shows the Disabled group's inside, so that is what the edge is measured
    // against.
    const QColor inside =
        palette.color(field->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Base);
    // An edge at 4.5 against the panel but 1.2 against the inside scores 1.2, too weak although it
    // stands out from the panel.
    return std::min(ContrastRatio(edge, background), ContrastRatio(edge, inside));
}

class TFieldEdgeKeeper : public QObject
{
public:
    // Parented to the window, it is deleted with it.
    explicit TFieldEdgeKeeper(QWidget *window) : QObject(window), m_window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window) {
            switch (event->type()) {
            case QEvent::Show:
            case QEvent::ApplicationPaletteChange:
            case QEvent::StyleChange:
                Apply();
                break;
            default:
                break;
            }
        }
        // Events are only watched, never consumed.
        return QObject::eventFilter(watched, event);
    }

private:
    void Apply()
    {
        // The application's window colour for this window, not the window's own palette.
        const QColor background = QApplication::palette(m_window).color(QPalette::Active, QPalette::Window);
        // Every descendant, not only direct children.
        for (QWidget *field : m_window->findChildren<QWidget *>()) {
            if (IsInputField(field))
                ShowFieldEdgeOn(field, background);
        }
    }

    QWidget *m_window;
};

} // namespace

bool IsInputField(const QWidget *widget)
{
    if (!widget || widget->isWindow() || InsideComboBox(widget))
        return false;
    if (qobject_cast<const TZupFlatComboBox *>(widget))
        return false;
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget)) {
        // A spin box's own line edit: the spin box is measured as a whole.
        if (qobject_cast<const QAbstractSpinBox *>(widget->parentWidget()))
            return false;
        // A line edit without a frame draws no edge.
        return edit->hasFrame();
    }
    if (qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QComboBox *>(widget))
        return true;
    // A text box one types into, with a frame or without; a list with one.
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(widget))
        return !text->isReadOnly();
    if (const auto *text = qobject_cast<const QTextEdit *>(widget))
        return !text->isReadOnly();
    if (const auto *area = qobject_cast<const QAbstractScrollArea *>(widget))
        return area->frameShape() != QFrame::NoFrame;
    return false;
}

QColor FieldEdgeColor(const QWidget *field, const QPalette &palette, const QColor &background)
{
    // Before the first layout the size can be empty, so the size hint stands in.
    const QSize size =
        field->size().isValid() && !field->size().isEmpty() ? field->size() : field->sizeHint();
    // With nothing to sample, the edge counts as the background.
    if (size.width() <= 0 || size.height() <= 0)
        return background;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    {
        QPainter painter(&image);
        DrawField(&painter, field, palette, size);
    }
    // The middle of the left side: clear of rounded corners.
    return image.pixelColor(0, size.height() / 2);
}

QColor WindowColorShowingFieldEdge(const QWidget *field, const QPalette &palette, const QColor &background,
                                   double minRatio)
{
    return WindowColorReaching(palette, background, minRatio,
                               [field, &background](const QPalette &candidate) {
                                   return EdgeContrast(field, candidate, background);
                               });
}

namespace {

// A text box or a list: a window colour of its own would also fill the band
// between its frame and its inside, so it gets a plain line of the edge
// colour instead, and the palette's selection colour while it has the focus.
void DrawScrollAreaEdge(QAbstractScrollArea *area, const QColor &background)
{
    const QPalette palette = QApplication::palette(area);
    const QColor inside = palette.color(QPalette::Active, QPalette::Base);
    const QColor toward = palette.color(QPalette::Active, QPalette::Text);
    // Whichever of the inside and the background has the lower contrast with the text colour is
    // the base that EdgeColorOn works from.
    const QColor harder =
        ContrastRatio(inside, toward) < ContrastRatio(background, toward) ? inside : background;
    // The class name as selector limits the rule to widgets of this type.
    const QString type = QString::fromLatin1(area->metaObject()->className());
    const QString sheet =
        QStringLiteral("%1 { border: 1px solid %2; } %1:focus { border-color: palette(highlight); }")
            .arg(type, EdgeColorOn(harder, toward).name());
    // Set only when different, since the keeper runs again on every show.
    if (area->styleSheet() != sheet)
        area->setStyleSheet(sheet);
}

} // namespace

void ShowFieldEdgeOn(QWidget *field, const QColor &background)
{
    // Scroll areas get the border only, and their palette stays as it was.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(field)) {
        DrawScrollAreaEdge(area, background);
        return;
    }
    const QPalette application = QApplication::palette(field);
    const QColor window = WindowColorShowingFieldEdge(field, application, background);
    // Nothing of its own unless needed: the field follows the application.
    QPalette own;
    if (window != application.color(QPalette::Active, QPalette::Window))
        own.setColor(QPalette::Window, window);
    // An empty palette also drops a window colour set earlier, so the field goes back to the
    // application's.
    field->setPalette(own);
}

void KeepFieldEdgesVisible(QWidget *window)
{
    // No pointer is kept: the window owns the keeper as its parent.
    new TFieldEdgeKeeper(window);
}
