/*
 * A panel that collapses to a header strip, with a scroll area below it for the content. The panel
 * paints the header's gradient, chevron and caption itself across its top headerHeight pixels. A
 * header widget lies over that strip to take focus, keys and screen-reader queries, while mouse
 * clicks pass through to the panel. The layout's top margin keeps the scroll area below the strip.
 * The scroll area watches the content for layout changes and reports the content's whole height,
 * capped by the panel's limit. setExpanded runs applyState, which hides the content and caps the
 * panel's height, and saves the height and maximum so they can be restored when the panel expands
 * again.
 */
#include "collapsiblepanel.h"

#include "accessibility.h"
#include "accesskeys.h"
#include "collapsiblepanelheader.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The content's scroll area: it asks for the content's whole height at its
// width, and insists on no more than the panel's limit.
class TZupContentScrollArea : public QScrollArea
{
public:
    explicit TZupContentScrollArea(TZupCollapsiblePanel *panel) : QScrollArea(panel), m_panel(panel)
    {
        setFrameShape(QFrame::NoFrame);
        // The content is sized to the viewport, so its width follows the panel; with horizontal
        // scrolling off, only the height can overflow.
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Tab goes from the header straight to the controls.
        setFocusPolicy(Qt::NoFocus);
    }

    // The filter only reacts to events of widget(), so this must come after setWidget.
    void watchContent(QWidget *content) { content->installEventFilter(this); }

    // Asks for the whole height, so a layout with room shows the content without a scroll bar.
    QSize sizeHint() const override { return QSize(contentWidth(), wholeHeight()); }

    QSize minimumSizeHint() const override
    {
        const int limit = m_panel->contentHeightLimit();
        const int whole = wholeHeight();
        // With whole 400 and limit 250, the hint is 250 and the rest scrolls; with limit -1 it is
        // 400.
        return QSize(contentWidth(), limit < 0 ? whole : std::min(whole, limit));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The content's layout sets its minimum height for the width it got:
        // the panel's own needs follow.
        if (watched == widget() &&
            (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize)) {
            const int whole = wholeHeight();
            // Re-reported only on change, so a resize that leaves the height as it was does not
            // start the parent's layout again.
            if (whole != m_reportedHeight) {
                m_reportedHeight = whole;
                updateGeometry();
            }
        }
        return QScrollArea::eventFilter(watched, event);
    }

private:
    int wholeHeight() const
    {
        const QWidget *content = widget();
        if (!content)
            return 0;
        // The larger of an explicit minimum and the layout's minimum hint.
        return std::max(content->minimumHeight(), content->minimumSizeHint().height());
    }

    int contentWidth() const
    {
        const QWidget *content = widget();
        if (!content)
            return 0;
        int width = std::max(content->minimumWidth(), content->minimumSizeHint().width());
        // A visible scroll bar takes width from the viewport, so its width is added to keep the
        // content's minimum clear of it.
        if (verticalScrollBar()->isVisible())
            width += verticalScrollBar()->sizeHint().width();
        return width;
    }

    TZupCollapsiblePanel *m_panel;
    // -1 so the first layout event always reports.
    int m_reportedHeight = -1;
};

} // namespace

TZupCollapsiblePanelHeader::TZupCollapsiblePanelHeader(TZupCollapsiblePanel *panel)
    : QWidget(panel), m_panel(panel)
{
    EnsureZupAccessibility();
    // The panel paints the header and takes its clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Tab reaches it; clicks cannot focus it, since they pass through to the panel.
    setFocusPolicy(Qt::TabFocus);
}

void TZupCollapsiblePanelHeader::setAccessKeyFrom(const QString &caption)
{
    // Drops the earlier grab so a changed caption leaves no old key behind; 0 means none is held.
    if (m_shortcutId != 0)
        releaseShortcut(m_shortcutId);
    const QKeySequence key = QKeySequence::mnemonic(caption);
    // A caption without "&" gives an empty sequence and no grab.
    m_shortcutId = key.isEmpty() ? 0 : grabShortcut(key);
}

bool TZupCollapsiblePanelHeader::event(QEvent *event)
{
    if (event->type() == QEvent::Shortcut) {
        const auto *shortcut = static_cast<QShortcutEvent *>(event);
        // Only its own grab is taken here; other shortcut events go on to QWidget.
        if (shortcut->shortcutId() == m_shortcutId) {
            setFocus(Qt::ShortcutFocusReason);
            // A key shared with another control only moves the focus.
            if (!shortcut->isAmbiguous())
                m_panel->toggle();
            // Consumed even when ambiguous, so the key does nothing more than move the focus.
            return true;
        }
    }
    return QWidget::event(event);
}

void TZupCollapsiblePanelHeader::keyPressEvent(QKeyEvent *event)
{
    // Activation keys toggle and stop here; any other key, Tab included, goes on to QWidget.
    if (IsActivationKey(event)) {
        m_panel->toggle();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TZupCollapsiblePanelHeader::paintEvent(QPaintEvent *)
{
    // Only the focus frame is drawn here; the gradient and caption come from the panel underneath.
    if (!hasFocus())
        return;
    // In the header's text colour, which stands out from its gradient.
    QPainter painter(this);
    painter.setPen(QPen(m_panel->headerTextColor(), 1, Qt::DotLine));
    // A 1-pixel stroke reaches one pixel beyond the rect's right and bottom, so -3 leaves the same
    // two-pixel gap as 2 on the left: on a header 100 wide the frame runs from x 2 to 97.
    painter.drawRect(rect().adjusted(2, 2, -3, -3));
}

// ---------------------------------------------------------------------------

TZupCollapsiblePanel::TZupCollapsiblePanel(QWidget *parent) : QWidget(parent)
{
    // The header first: Tab reaches it before the controls below it.
    m_header = new TZupCollapsiblePanelHeader(this);
    auto *scroll = new TZupContentScrollArea(this);
    m_scroll = scroll;
    // The scroll area takes ownership of the content through setWidget.
    m_content = new QWidget;
    m_scroll->setWidget(m_content);
    scroll->watchContent(m_content);
    auto *layout = new QVBoxLayout(this);
    // The top margin reserves the header strip; the header widget is placed by hand over it, not
    // by the layout.
    layout->setContentsMargins(0, m_headerHeight, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_scroll);
    placeHeader();
}

void TZupCollapsiblePanel::setCaption(const QString &text)
{
    m_caption = text;
    // The screen reader hears the caption without its "&" marker, and the header takes the key it
    // marks.
    m_header->setAccessibleName(WithoutAccessKey(text));
    m_header->setAccessKeyFrom(text);
    update(headerRect());
}

void TZupCollapsiblePanel::placeHeader()
{
    m_header->setGeometry(headerRect());
    // A zero header height hides the widget, so it cannot take the focus.
    m_header->setVisible(m_headerHeight > 0);
}

void TZupCollapsiblePanel::resizeEvent(QResizeEvent *event)
{
    // The layout does not manage the header, so it follows the panel's width here.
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
    // The collapsed caption is used only while collapsed and not empty.
    return (!m_expanded && !m_collapsedCaption.isEmpty()) ? m_collapsedCaption : m_caption;
}

void TZupCollapsiblePanel::setExpanded(bool expanded)
{
    // The same state again sends no signal and no accessibility event, and the saved heights stay
    // untouched.
    if (m_expanded == expanded)
        return;
    m_expanded = expanded;
    applyState();
    QAccessible::State changed;
    changed.expanded = true;
    // Both flags mark which states changed, so a screen reader re-reads expanded and collapsed
    // together.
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
        // Restored before the resize below, which the header-height cap would otherwise clamp.
        setMaximumHeight(m_expandedMaximumHeight);
        m_scroll->show();
        m_content->show();
        // Placed by hand rather than by a layout, the panel gets its height back.
        if (height() < m_expandedHeight)
            resize(width(), m_expandedHeight);
    } else {
        // Read before setMaximumHeight below overwrites them; the guard in setExpanded keeps a
        // second collapse from saving the capped values.
        m_expandedMaximumHeight = maximumHeight();
        m_expandedHeight = height();
        m_content->hide();
        m_scroll->hide();
        setMaximumHeight(m_headerHeight);
    }
    // The parent layout re-reads the hints, which change with the scroll area hidden or shown.
    updateGeometry();
    update();
}

int TZupCollapsiblePanel::contentMinimumHeight() const
{
    // The scroll area's hint already applies the height limit.
    return m_expanded ? m_scroll->minimumSizeHint().height() : 0;
}

void TZupCollapsiblePanel::setContentHeightLimit(int limit)
{
    // Any negative value becomes -1, so -5 after -1 is no change and causes no relayout.
    limit = std::max(limit, -1);
    if (limit == m_contentHeightLimit)
        return;
    m_contentHeightLimit = limit;
    // The scroll area's minimum hint reads the limit, so it must report again.
    m_scroll->updateGeometry();
}

void TZupCollapsiblePanel::setHeaderHeight(int height)
{
    // For example, 600 becomes 500, and -3 becomes 0, which hides the header.
    m_headerHeight = std::clamp(height, 0, 500);
    layout()->setContentsMargins(0, m_headerHeight, 0, 0);
    // While collapsed, the cap follows the new header height; while expanded, the saved maximum is
    // left alone.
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
    // With a zero header height nothing is painted.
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
    // Expanded, d is -1: the ends sit at cy+2 and the tip at cy-2, pointing up; collapsed, the
    // chevron points down.
    const int d = m_expanded ? -1 : 1;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(m_textColor, 1.6));
    painter.drawPolyline(
        QPolygonF({QPointF(cx - 4, cy - 2 * d), QPointF(cx, cy + 2 * d), QPointF(cx + 4, cy - 2 * d)}));
    // Turned off again, so the antialiasing is limited to the chevron.
    painter.setRenderHint(QPainter::Antialiasing, false);

    QFont f = font();
    f.setBold(true);
    painter.setFont(f);
    painter.setPen(m_textColor);
    // Six pixels of left inset; 24 on the right keep the text clear of the chevron, which spans
    // right-16 to right-8.
    const QRect textRect = header.adjusted(6, 0, -24, 0);
    // Both drawing and elision treat "&" as a mnemonic, so the marker is neither drawn nor counted
    // in the width.
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic,
                     painter.fontMetrics().elidedText(shownCaption(), Qt::ElideRight, textRect.width(),
                                                      Qt::TextShowMnemonic));
}

void TZupCollapsiblePanel::mousePressEvent(QMouseEvent *event)
{
    // Only a left press inside the header arms the toggle.
    m_pressedOnHeader =
        event->button() == Qt::LeftButton && headerRect().contains(event->position().toPoint());
    QWidget::mousePressEvent(event);
}

void TZupCollapsiblePanel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool onHeader = headerRect().contains(event->position().toPoint());
    // As with a button, a press on the header that is released outside it does not toggle.
    const bool toggles = event->button() == Qt::LeftButton && m_pressedOnHeader && onHeader;
    // Cleared on every release, so the next press starts afresh.
    m_pressedOnHeader = false;
    if (toggles)
        toggle();
    QWidget::mouseReleaseEvent(event);
}
