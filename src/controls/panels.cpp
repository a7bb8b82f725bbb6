/*
 * Constructors and painting for three widgets. The picture button only creates its
 * anchored-controls holder. The separator line is a frameless QFrame held one pixel high that
 * fills its own background. The simple panel's setters store a value and request a repaint. Its
 * paintEvent then draws a fill or gradient, an optional border and an optional centred caption.
 */
#include "accessibility.h"
#include "picturebutton.h"
#include "separatorline.h"
#include "simplepanel.h"

#include <QLinearGradient>
#include <QPainter>

TZupPictureButton::TZupPictureButton(QWidget *parent)
    : QPushButton(parent), m_anchors(new TZupAnchoredControls(this))
{}

// ---------------------------------------------------------------------------

TZupSeparatorLine::TZupSeparatorLine(QWidget *parent) : QFrame(parent)
{
    EnsureZupAccessibility();
    setFrameShape(QFrame::NoFrame);
    setFixedHeight(1);
    // Auto-fill paints the frame's background role from the palette, which gives the line its
    // colour.
    setAutoFillBackground(true);
}

// ---------------------------------------------------------------------------

TZupSimplePanel::TZupSimplePanel(QWidget *parent) : QWidget(parent), m_anchors(new TZupAnchoredControls(this))
{}

void TZupSimplePanel::setCaption(const QString &text)
{
    m_caption = text;
    update();
}

void TZupSimplePanel::setColor(const QColor &c)
{
    m_color = c;
    update();
}

void TZupSimplePanel::setGradientColor(const QColor &c)
{
    m_gradientColor = c;
    update();
}

void TZupSimplePanel::setGradientDirection(Qt::Orientation direction)
{
    m_direction = direction;
    update();
}

void TZupSimplePanel::setBorderColor(const QColor &c)
{
    m_borderColor = c;
    update();
}

void TZupSimplePanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor from = m_color.isValid() ? m_color : palette().color(QPalette::Window);
    if (m_gradientColor.isValid()) {
        // The gradient spans the whole widget: top to bottom when vertical, left to right
        // otherwise, starting from Color.
        const QPointF end = m_direction == Qt::Vertical ? QPointF(0, height()) : QPointF(width(), 0);
        QLinearGradient gradient(QPointF(0, 0), end);
        gradient.setColorAt(0, from);
        gradient.setColorAt(1, m_gradientColor);
        painter.fillRect(rect(), gradient);
    } else {
        painter.fillRect(rect(), from);
    }
    if (m_borderColor.isValid()) {
        painter.setPen(m_borderColor);
        // Inset by one pixel so the right and bottom border lines stay visible.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (!m_caption.isEmpty()) {
        // The caption always uses the palette's WindowText, whatever Color or GradientColor are
        // set to.
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect(), Qt::AlignCenter, m_caption);
    }
}
