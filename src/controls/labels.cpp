/*
 * Two single-line text widgets that draw their own caption. TZupLinkLabel turns a left click, or a
 * key that IsActivationKey accepts, into activate(): that emits clicked() and then hands the
 * target to the desktop service. TZupShadowLabel draws its caption twice, first offset in the
 * shadow colour and then in place in the text colour, over an optional filled band. While AutoSize
 * is on, each label resizes to its sizeHint() whenever the caption, the font or the shadow offset
 * changes; the hint comes from TextSize.
 */
#include "accessibility.h"
#include "linklabel.h"
#include "shadowlabel.h"

#include <QDesktopServices>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

namespace {

// Keeps drawn text on one line, matching TextSize, which measures a single line.
constexpr Qt::TextFlag LabelFlags = Qt::TextSingleLine;

// Width is the advance of the whole string and height is one line of the font, so an empty caption
// gives a zero-width, font-high size.
QSize TextSize(const QFont &font, const QString &text)
{
    const QFontMetrics fm(font);
    return QSize(fm.horizontalAdvance(text), fm.height());
}

} // namespace

TZupLinkLabel::TZupLinkLabel(QWidget *parent) : QWidget(parent), m_anchors(new TZupAnchoredControls(this))
{
    EnsureZupAccessibility();
    setCursor(Qt::PointingHandCursor);
    // Reached with Tab like any link; a click does not take the focus.
    setFocusPolicy(Qt::TabFocus);
    // With the default AutoSize on and no caption yet, this gives the widget zero width and the
    // font's height.
    fitSize();
}

void TZupLinkLabel::setCaption(const QString &text)
{
    m_caption = text;
    fitSize();
    update();
}

QString TZupLinkLabel::target() const
{
    // Url wins only when it holds non-blank text. For example, Url "  " with caption " abc "
    // yields "abc".
    return (m_url.trimmed().isEmpty() ? m_caption : m_url).trimmed();
}

void TZupLinkLabel::setColor(const QColor &c)
{
    m_color = c;
    update();
}

void TZupLinkLabel::setAutoSize(bool on)
{
    m_autoSize = on;
    fitSize();
}

// With AutoSize off the widget keeps whatever size it was given; the setters still repaint.
void TZupLinkLabel::fitSize()
{
    if (m_autoSize)
        resize(sizeHint());
}

bool TZupLinkLabel::openTarget() const
{
    const QString t = target();
    if (t.isEmpty())
        return false;
    // Handed to the system as an address or a file, never to a shell. Only web,
    // mail and file addresses are opened: other schemes can start programs.
    const QUrl url = QUrl::fromUserInput(t);
    static const QStringList allowedSchemes = {QStringLiteral("http"), QStringLiteral("https"),
                                               QStringLiteral("mailto"), QStringLiteral("file")};
    if (!url.isValid() || !allowedSchemes.contains(url.scheme(), Qt::CaseInsensitive))
        return false;
    return QDesktopServices::openUrl(url);
}

void TZupLinkLabel::activate()
{
    // clicked() fires before the open attempt and whatever its outcome, so listeners run even when
    // the target is empty or refused.
    emit clicked();
    openTarget();
}

QSize TZupLinkLabel::sizeHint() const
{
    return TextSize(font(), m_caption);
}

void TZupLinkLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(m_color); // the same in every state, disabled included
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | LabelFlags, m_caption);
    if (hasFocus()) {
        painter.setPen(QPen(m_color, 1, Qt::DotLine));
        // Shrunk by one pixel so the right and bottom edges of the dotted frame fall inside the
        // widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TZupLinkLabel::keyPressEvent(QKeyEvent *event)
{
    if (IsActivationKey(event)) {
        event->accept();
        activate();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TZupLinkLabel::mousePressEvent(QMouseEvent *event)
{
    // A press with any other button clears the flag, so its release cannot count as a click.
    m_pressed = event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
}

void TZupLinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // A click needs a left press and a left release, with the release inside the widget; dragging
    // out before releasing cancels it.
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        activate();
    QWidget::mouseReleaseEvent(event);
}

void TZupLinkLabel::changeEvent(QEvent *event)
{
    // A new font changes TextSize, so the widget is refitted before the base class handles the
    // event.
    if (event->type() == QEvent::FontChange)
        fitSize();
    QWidget::changeEvent(event);
}

// ---------------------------------------------------------------------------

TZupShadowLabel::TZupShadowLabel(QWidget *parent) : QWidget(parent), m_anchors(new TZupAnchoredControls(this))
{
    EnsureZupAccessibility();
    fitSize();
}

void TZupShadowLabel::setCaption(const QString &text)
{
    m_caption = text;
    fitSize();
    update();
}

void TZupShadowLabel::setTextColor(const QColor &c)
{
    m_textColor = c;
    update();
}

void TZupShadowLabel::setShadowColor(const QColor &c)
{
    m_shadowColor = c;
    update();
}

void TZupShadowLabel::setShadowOffsetX(int dx)
{
    // Held to -50..50, so 80 is stored as 50; the size is refitted because sizeHint adds the
    // offset.
    m_shadowOffset.setX(std::clamp(dx, -50, 50));
    fitSize();
    update();
}

void TZupShadowLabel::setShadowOffsetY(int dy)
{
    m_shadowOffset.setY(std::clamp(dy, -50, 50));
    fitSize();
    update();
}

void TZupShadowLabel::setColor(const QColor &c)
{
    m_color = c;
    update();
}

void TZupShadowLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void TZupShadowLabel::setAutoSize(bool on)
{
    m_autoSize = on;
    fitSize();
}

void TZupShadowLabel::fitSize()
{
    if (m_autoSize)
        resize(sizeHint());
}

QSize TZupShadowLabel::sizeHint() const
{
    // For example, text 100×16 with offset (-3, 2) gives 103×18.
    return TextSize(font(), m_caption) + QSize(std::abs(m_shadowOffset.x()), std::abs(m_shadowOffset.y()));
}

void TZupShadowLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // With an invalid colour nothing is filled here.
    if (m_color.isValid())
        painter.fillRect(rect(), m_color);
    const int flags = int(m_alignment) | LabelFlags;
    // The text keeps its place; the shadow falls on the side the offset says.
    const QRect textRect =
        rect().adjusted(std::max(0, -m_shadowOffset.x()), std::max(0, -m_shadowOffset.y()),
                        -std::max(0, m_shadowOffset.x()), -std::max(0, m_shadowOffset.y()));
    // An offset of (0, 0) would hide the shadow under the text, so it is not drawn at all.
    if (m_shadowColor.isValid() && !m_shadowOffset.isNull()) {
        painter.setPen(m_shadowColor);
        painter.drawText(textRect.translated(m_shadowOffset), flags, m_caption);
    }
    painter.setPen(m_textColor);
    painter.drawText(textRect, flags, m_caption);
}

void TZupShadowLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        fitSize();
    QWidget::changeEvent(event);
}
