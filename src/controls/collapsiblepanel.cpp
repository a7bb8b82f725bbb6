#include "widgets.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

TZupCollapsiblePanel::TZupCollapsiblePanel(QWidget *parent) : QWidget(parent), m_content(new QWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, m_headerHeight, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_content);
}

void TZupCollapsiblePanel::setCaption(const QString &text)
{
    m_caption = text;
    update(headerRect());
}

void TZupCollapsiblePanel::setCollapsedCaption(const QString &text)
{
    m_collapsedCaption = text;
    update(headerRect());
}

QString TZupCollapsiblePanel::shownCaption() const
{
    return (!m_expanded && !m_collapsedCaption.isEmpty()) ? m_collapsedCaption : m_caption;
}

void TZupCollapsiblePanel::setExpanded(bool expanded)
{
    if (m_expanded == expanded)
        return;
    m_expanded = expanded;
    applyState();
    emit expandedChanged(m_expanded);
}

void TZupCollapsiblePanel::applyState()
{
    // Collapsed, the panel is its header only, also inside a layout that
    // would stretch it.
    if (m_expanded) {
        setMaximumHeight(m_expandedMaximumHeight);
        m_content->show();
        // Placed by hand rather than by a layout, the panel gets its height back.
        if (height() < m_expandedHeight)
            resize(width(), m_expandedHeight);
    } else {
        m_expandedMaximumHeight = maximumHeight();
        m_expandedHeight = height();
        m_content->hide();
        setMaximumHeight(m_headerHeight);
    }
    updateGeometry();
    update();
}

void TZupCollapsiblePanel::setHeaderHeight(int height)
{
    m_headerHeight = std::clamp(height, 0, 500);
    layout()->setContentsMargins(0, m_headerHeight, 0, 0);
    if (!m_expanded)
        setMaximumHeight(m_headerHeight);
    update();
}

void TZupCollapsiblePanel::setHeaderColorFrom(const QColor &c)
{
    m_colorFrom = c;
    update(headerRect());
}

void TZupCollapsiblePanel::setHeaderColorTo(const QColor &c)
{
    m_colorTo = c;
    update(headerRect());
}

void TZupCollapsiblePanel::setHeaderTextColor(const QColor &c)
{
    m_textColor = c;
    update(headerRect());
}

void TZupCollapsiblePanel::paintEvent(QPaintEvent *)
{
    const QRect header = headerRect();
    if (header.isEmpty())
        return;
    QPainter painter(this);
    QLinearGradient gradient(header.topLeft(), header.bottomLeft());
    gradient.setColorAt(0, m_colorFrom);
    gradient.setColorAt(1, m_colorTo);
    painter.fillRect(header, gradient);

    // A chevron at the right shows which way a click goes.
    const int cx = header.right() - 12;
    const int cy = header.center().y();
    const int d = m_expanded ? -1 : 1;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(m_textColor, 1.6));
    painter.drawPolyline(
        QPolygonF({QPointF(cx - 4, cy - 2 * d), QPointF(cx, cy + 2 * d), QPointF(cx + 4, cy - 2 * d)}));
    painter.setRenderHint(QPainter::Antialiasing, false);

    QFont f = font();
    f.setBold(true);
    painter.setFont(f);
    painter.setPen(m_textColor);
    const QRect textRect = header.adjusted(6, 0, -24, 0);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(shownCaption(), Qt::ElideRight, textRect.width()));
}

void TZupCollapsiblePanel::mousePressEvent(QMouseEvent *event)
{
    m_pressedOnHeader =
        event->button() == Qt::LeftButton && headerRect().contains(event->position().toPoint());
    QWidget::mousePressEvent(event);
}

void TZupCollapsiblePanel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool onHeader = headerRect().contains(event->position().toPoint());
    const bool toggles = event->button() == Qt::LeftButton && m_pressedOnHeader && onHeader;
    m_pressedOnHeader = false;
    if (toggles)
        toggle();
    QWidget::mouseReleaseEvent(event);
}
