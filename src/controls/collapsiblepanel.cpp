#include "collapsiblepanel.h"

#include "accessibility.h"
#include "accesskeys.h"
#include "collapsiblepanelheader.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

TZupCollapsiblePanelHeader::TZupCollapsiblePanelHeader(TZupCollapsiblePanel *panel)
    : QWidget(panel), m_panel(panel)
{
    EnsureZupAccessibility();
    // The panel paints the header and takes its clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::TabFocus);
}

void TZupCollapsiblePanelHeader::setAccessKeyFrom(const QString &caption)
{
    if (m_shortcutId != 0)
        releaseShortcut(m_shortcutId);
    const QKeySequence key = QKeySequence::mnemonic(caption);
    m_shortcutId = key.isEmpty() ? 0 : grabShortcut(key);
}

bool TZupCollapsiblePanelHeader::event(QEvent *event)
{
    if (event->type() == QEvent::Shortcut) {
        const auto *shortcut = static_cast<QShortcutEvent *>(event);
        if (shortcut->shortcutId() == m_shortcutId) {
            setFocus(Qt::ShortcutFocusReason);
            // A key shared with another control only moves the focus.
            if (!shortcut->isAmbiguous())
                m_panel->toggle();
            return true;
        }
    }
    return QWidget::event(event);
}

void TZupCollapsiblePanelHeader::keyPressEvent(QKeyEvent *event)
{
    if (IsActivationKey(event)) {
        m_panel->toggle();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TZupCollapsiblePanelHeader::paintEvent(QPaintEvent *)
{
    if (!hasFocus())
        return;
    // In the header's text colour, which stands out from its gradient.
    QPainter painter(this);
    painter.setPen(QPen(m_panel->headerTextColor(), 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(2, 2, -3, -3));
}

// ---------------------------------------------------------------------------

TZupCollapsiblePanel::TZupCollapsiblePanel(QWidget *parent) : QWidget(parent)
{
    // The header first: Tab reaches it before the controls below it.
    m_header = new TZupCollapsiblePanelHeader(this);
    m_content = new QWidget(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, m_headerHeight, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_content);
    placeHeader();
}

void TZupCollapsiblePanel::setCaption(const QString &text)
{
    m_caption = text;
    m_header->setAccessibleName(WithoutAccessKey(text));
    m_header->setAccessKeyFrom(text);
    update(headerRect());
}

void TZupCollapsiblePanel::placeHeader()
{
    m_header->setGeometry(headerRect());
    m_header->setVisible(m_headerHeight > 0);
}

void TZupCollapsiblePanel::resizeEvent(QResizeEvent *event)
{
    placeHeader();
    QWidget::resizeEvent(event);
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
    QAccessible::State changed;
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent stateChange(m_header, changed);
    QAccessible::updateAccessibility(&stateChange);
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
    placeHeader();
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
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic,
                     painter.fontMetrics().elidedText(shownCaption(), Qt::ElideRight, textRect.width(),
                                                      Qt::TextShowMnemonic));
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
