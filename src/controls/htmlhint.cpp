/*
 * Implements the application-wide formatted hint: per-mode colour sets and an appearance that emit
 * `changed` only on a real change, a painter for laid-out runs, the hint window, and the component
 * that drives it. TZupHtmlHint installs itself as the application's event filter. It swallows Qt's
 * ToolTip events for widgets that have a hint, follows pointer moves over windows, and starts a
 * single-shot show timer with a long or short pause. When the timer fires, showHintFor lays the
 * text out in the window and starts the hide timer. Any click, key, wheel, leave or deactivation
 * cancels the hint. Each widget's hint also becomes its plain-text accessible description.
 */
#include "htmlhint.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <QWindow>

namespace {

// Used only when no screen is found, neither at the point nor as primary.
constexpr QRect FallbackScreen(0, 0, 1024, 768);

QRect ScreenRectAt(QPoint pos)
{
    // screenAt gives null for a point outside every screen, such as a gap between monitors, so the
    // primary screen is tried next.
    QScreen *screen = QGuiApplication::screenAt(pos);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : FallbackScreen;
}

QFont DefaultHintFont()
{
    // The window's font until setHintFont replaces it.
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(8);
    return f;
}

} // namespace

// ---------------------------------------------------------------------------

TZupHtmlHintModeColors::TZupHtmlHintModeColors(QObject *parent)
    : TZupHtmlHintModeColors(Defaults::Light, parent)
{}

// Each mode starts with a full default set chosen by `defaults`; the parentless constructor takes
// the light one.
TZupHtmlHintModeColors::TZupHtmlHintModeColors(Defaults defaults, QObject *parent)
    : QObject(parent), m_colors(defaults == Defaults::Dark ? TZupHintColorSet::darkDefaults()
                                                           : TZupHintColorSet::lightDefaults())
{}

void TZupHtmlHintModeColors::setColor(TZupHintColor which, const QColor &value)
{
    // `changed` fires only on a real change, so setting the same colour again causes no repaint.
    if (m_colors[which] == value)
        return;
    m_colors[which] = value;
    emit changed();
}

void TZupHtmlHintModeColors::setColorSet(const TZupHintColorSet &colors)
{
    if (m_colors == colors)
        return;
    m_colors = colors;
    emit changed();
}

// ---------------------------------------------------------------------------

TZupHtmlHintAppearance::TZupHtmlHintAppearance(QObject *parent)
    : QObject(parent), m_light(new TZupHtmlHintModeColors(TZupHtmlHintModeColors::Defaults::Light, this)),
      m_dark(new TZupHtmlHintModeColors(TZupHtmlHintModeColors::Defaults::Dark, this))
{
    // Edits to either mode, even the one not in force, are relayed, so the window repaints on any
    // colour change.
    connect(m_light, &TZupHtmlHintModeColors::changed, this, &TZupHtmlHintAppearance::changed);
    connect(m_dark, &TZupHtmlHintModeColors::changed, this, &TZupHtmlHintAppearance::changed);
}

// Shared by every scalar setter: assigns and emits `changed` only when the value differs.
template <typename T> void TZupHtmlHintAppearance::assign(T &member, T value)
{
    if (member == value)
        return;
    member = value;
    emit changed();
}

void TZupHtmlHintAppearance::setColorMode(TZupHtmlHintColorMode mode)
{
    assign(m_colorMode, mode);
}

void TZupHtmlHintAppearance::setShowArrow(bool on)
{
    assign(m_showArrow, on);
}

void TZupHtmlHintAppearance::setMarginX(int value)
{
    assign(m_marginX, value);
}

void TZupHtmlHintAppearance::setMarginY(int value)
{
    assign(m_marginY, value);
}

void TZupHtmlHintAppearance::setExtraBottomMargin(int value)
{
    assign(m_extraBottomMargin, value);
}

// ---------------------------------------------------------------------------

void DrawHintRuns(QPainter &painter, const QList<TZupHintRun> &runs)
{
    // Remembers the last font set, so consecutive runs with equal fonts call setFont only once;
    // the pointer stays valid because `runs` is not changed during the loop.
    const TZupHintFont *current = nullptr;
    for (const TZupHintRun &run : runs) {
        // A fully transparent background, such as the check box caption's, is skipped rather than
        // filled.
        if (run.background.alpha() > 0)
            painter.fillRect(run.rect, run.background);
        if (!current || !(*current == run.font)) {
            painter.setFont(run.font.toFont());
            current = &run.font;
        }
        painter.setPen(run.color);
        // The run's rect comes from the layout and text is not clipped to it; callers limit
        // drawing with setClipRect.
        painter.drawText(run.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                         run.text);
    }
}

// ---------------------------------------------------------------------------

TZupHtmlHintWindow::TZupHtmlHintWindow(QWidget *parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                          Qt::WindowDoesNotAcceptFocus),
      m_font(DefaultHintFont())
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void TZupHtmlHintWindow::setAppearance(const TZupHtmlHintAppearance *appearance)
{
    // Drops the destroyed-watch on the previous appearance, so its later destruction cannot reset
    // the pointer; a null argument returns to the window's own appearance.
    disconnect(m_appearanceGone);
    m_appearance = appearance ? appearance : &m_ownAppearance;
    if (appearance) {
        // If the shared appearance dies first, the window falls back to its own instead of keeping
        // a dangling pointer.
        m_appearanceGone =
            connect(appearance, &QObject::destroyed, this, [this] { m_appearance = &m_ownAppearance; });
    }
    update();
}

void TZupHtmlHintWindow::setHintFont(const QFont &font)
{
    m_font = font;
    update();
}

TZupHintLayoutOptions TZupHtmlHintWindow::layoutOptions(bool arrowOnLeft) const
{
    const TZupHtmlHintAppearance *a = m_appearance;
    TZupHintLayoutOptions options;
    options.style.font = TZupHintFont::fromFont(m_font);
    options.style.colors = a->currentColors()->colorSet();
    options.style.palette = palette();
    options.marginX = a->marginX();
    options.marginY = a->marginY();
    options.extraBottomMargin = a->extraBottomMargin();
    options.showArrow = a->showArrow();
    options.arrowOnLeft = arrowOnLeft;
    return options;
}

TZupHintLayout TZupHtmlHintWindow::calcHintLayout(const QString &text, bool arrowOnLeft) const
{
    return LayoutHint(text, layoutOptions(arrowOnLeft), TZupFontMetricsMeasurer());
}

void TZupHtmlHintWindow::activateHint(const QString &text, QPoint cursorGlobal)
{
    // The screen under the pointer decides the arrow side and bounds the window size; a 1200-wide
    // layout on a 1024-wide screen gives a 1024-wide window, with the layout unchanged and the
    // overflow clipped in paintEvent.
    const QRect screen = ScreenRectAt(cursorGlobal);
    m_text = text;
    m_arrowOnLeft = HintArrowOnLeft(cursorGlobal, screen);
    m_layout = calcHintLayout(text, m_arrowOnLeft);
    const QSize size = m_layout.windowSize.boundedTo(screen.size());
    setGeometry(QRect(HintWindowPosition(cursorGlobal, size, screen), size));
    show();
    update();
}

void TZupHtmlHintWindow::paintArrow(QPainter &painter, const TZupHintColorSet &colors) const
{
    const QRect strip = m_layout.arrowRect;
    painter.fillRect(strip, colors[TZupHintColor::ArrowBackground]);
    // The dividing line sits on the strip's edge towards the text.
    const int lineX = m_arrowOnLeft ? strip.right() : strip.left();
    painter.fillRect(QRect(lineX, strip.top(), 1, strip.height()), colors[TZupHintColor::ArrowRectBorder]);

    // A small triangle level with the first line, pointing at the pointer.
    const int cy = m_layout.textArea.top() + 1 + m_layout.lineHeight / 2;
    const int cx = strip.left() + (strip.width() - 1) / 2;
    // The tip lies 3 px towards the pointer's side and the 10 px tall base lies 2 px back; on the
    // left, dir -1 puts the tip at cx - 3.
    const int dir = m_arrowOnLeft ? -1 : 1;
    const QPolygon triangle(
        {QPoint(cx + 3 * dir, cy), QPoint(cx - 2 * dir, cy - 5), QPoint(cx - 2 * dir, cy + 5)});
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors[TZupHintColor::Arrow]);
    painter.drawPolygon(triangle);
    painter.setRenderHint(QPainter::Antialiasing, false);
}

void TZupHtmlHintWindow::paintEvent(QPaintEvent *)
{
    const TZupHtmlHintAppearance *a = m_appearance;
    const TZupHintColorSet &colors = a->currentColors()->colorSet();
    QPainter painter(this);
    painter.fillRect(rect(), colors[TZupHintColor::Background]);
    painter.setPen(colors[TZupHintColor::Border]);
    painter.setBrush(Qt::NoBrush);
    // Shrunk by one because an outlined rect reaches one pixel past its width and height; this
    // keeps the border inside the window.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!m_layout.arrowRect.isEmpty())
        paintArrow(painter, colors);

    // The clip excludes the 1 px border and the arrow strip, so runs cut off by a screen-bounded
    // window do not paint over them.
    const int arrow = m_layout.arrowRect.isEmpty() ? 0 : m_layout.arrowRect.width();
    QRect clip = rect().adjusted(1, 1, -1, -1);
    clip = m_arrowOnLeft ? clip.adjusted(arrow, 0, 0, 0) : clip.adjusted(0, 0, -arrow, 0);
    painter.setClipRect(clip);
    DrawHintRuns(painter, m_layout.markup.runs);
}

// ---------------------------------------------------------------------------

TZupHtmlHint::TZupHtmlHint(QObject *parent)
    : QObject(parent), m_appearance(new TZupHtmlHintAppearance(this)),
      m_window(std::make_unique<TZupHtmlHintWindow>())
{
    // The window has no parent and is owned by the unique_ptr, so it stays a top-level window.
    m_window->setAppearance(m_appearance);
    m_showTimer.setSingleShot(true);
    m_hideTimer.setSingleShot(true);
    connect(&m_showTimer, &QTimer::timeout, this, &TZupHtmlHint::showPendingHint);
    connect(&m_hideTimer, &QTimer::timeout, this, [this] { m_window->hide(); });
    // A change only repaints; margins and arrow visibility are laid out again at the next
    // activateHint.
    connect(m_appearance, &TZupHtmlHintAppearance::changed, m_window.get(), qOverload<>(&QWidget::update));
    // Widgets that already exist get their descriptions now; later ones get them through
    // ToolTipChange in eventFilter.
    if (qApp) {
        qApp->installEventFilter(this);
        for (QWidget *widget : QApplication::allWidgets())
            describeByHint(widget);
    }
}

void TZupHtmlHint::describeByHint(QWidget *widget)
{
    // Screen readers take a widget's description from its hint unless it
    // has one of its own; they read the mark-up out as it stands.
    static const char *const DescribedByHint = "zupDescribedByHint";
    // The marker lets an emptied hint clear only a description set here, not one the widget set
    // itself.
    const QString hint = widget->toolTip();
    if (!hint.isEmpty()) {
        widget->setAccessibleDescription(HintPlainText(hint));
        widget->setProperty(DescribedByHint, true);
    } else if (widget->property(DescribedByHint).toBool()) {
        widget->setAccessibleDescription(QString());
        widget->setProperty(DescribedByHint, QVariant());
    }
}

TZupHtmlHint::~TZupHtmlHint()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

QFont TZupHtmlHint::font() const
{
    return m_window->hintFont();
}

void TZupHtmlHint::setFont(const QFont &font)
{
    m_window->setHintFont(font);
}

void TZupHtmlHint::setEnabled(bool on)
{
    if (m_enabled == on)
        return;
    m_enabled = on;
    // Forgetting the control means the next pointer move over a control starts its pause afresh
    // under the new setting.
    cancel(true);
}

QWidget *TZupHtmlHint::hintOwner(QWidget *widget)
{
    // The walk stops at the first window, so a hint never comes from outside the widget's own
    // window; a null widget gives null.
    for (QWidget *w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (!w->toolTip().isEmpty())
            return w;
    }
    return nullptr;
}

QString TZupHtmlHint::plainTooltipText(const QString &hint)
{
    // Kept as typed: escaped, and in a block that keeps blanks and breaks.
    QString text = hint;
    // CRLF is replaced before lone CR, so "a\r\nb" gives one break, not two.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return QLatin1String("<p style='white-space:pre'>") + text.toHtmlEscaped() + QLatin1String("</p>");
}

bool TZupHtmlHint::showHintFor(QWidget *control, QPoint cursorGlobal)
{
    // The control and cursor are recorded even when nothing shows, so track sees this control as
    // current and starts no new pause for it.
    m_showTimer.stop();
    m_control = control;
    m_cursor = cursorGlobal;
    if (!control)
        return false;
    QString text = control->toolTip();
    bool canShow = true;
    // The handler edits a copy; the widget's toolTip() stays unchanged.
    if (m_onShowHint)
        m_onShowHint(text, canShow, control);
    if (!canShow || text.isEmpty()) {
        m_window->hide();
        return false;
    }
    m_window->activateHint(text, cursorGlobal);
    // Each show restarts the hide timer, so the hint goes away after hintHidePause unless it is
    // shown again.
    m_hideTimer.start(m_hintHidePause);
    return true;
}

void TZupHtmlHint::hideHint()
{
    cancel(false);
}

void TZupHtmlHint::showPendingHint()
{
    // m_control is a QPointer, so a widget deleted during the pause reads as null and nothing is
    // shown.
    if (m_control)
        showHintFor(m_control, m_cursor);
}

// With forgetControl false, m_control is kept, so track sees the same owner and the hint does not
// return until the pointer reaches another control.
void TZupHtmlHint::cancel(bool forgetControl)
{
    m_showTimer.stop();
    m_hideTimer.stop();
    m_window->hide();
    if (forgetControl)
        m_control = nullptr;
}

void TZupHtmlHint::track(QPoint cursorGlobal)
{
    QWidget *under = QApplication::widgetAt(cursorGlobal);
    // Moves over the hint window itself change nothing.
    if (under && under->window() == m_window.get())
        return;
    QWidget *owner = hintOwner(under);
    m_cursor = cursorGlobal;
    if (owner == m_control)
        return; // the hint stays (or stays away) while the pointer is over the same control
    const bool wasShowing = m_window->isVisible();
    cancel(true);
    m_control = owner;
    if (owner) {
        // Going from one visible hint to another control uses the short pause (25 ms by default);
        // otherwise the full pause (500 ms by default) applies.
        m_lastPause = wasShowing ? m_hintShortPause : m_hintPause;
        m_showTimer.start(m_lastPause);
    }
}

bool TZupHtmlHint::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ToolTipChange:
        if (watched->isWidgetType())
            describeByHint(static_cast<QWidget *>(watched));
        break;
    case QEvent::ToolTip: {
        auto *widget = qobject_cast<QWidget *>(watched);
        QWidget *owner = widget ? hintOwner(widget) : nullptr;
        // Returning true swallows Qt's own tooltip for every widget with an owner; only when
        // disabled is the typed text shown as a plain tooltip.
        if (!owner)
            return false; // hints of item views and the like stay with Qt
        if (!m_enabled) {
            const auto *help = static_cast<QHelpEvent *>(event);
            QToolTip::showText(help->globalPos(), plainTooltipText(owner->toolTip()), owner);
        }
        return true; // our own timers show the formatted hint
    }
    case QEvent::MouseMove:
        // Only window-type objects are handled, so each move is tracked once rather than once per
        // widget; moves with a button held, as in a drag, never start a hint.
        if (m_enabled && watched->isWindowType()) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->buttons() == Qt::NoButton)
                track(mouse->globalPosition().toPoint());
        }
        break;
    case QEvent::Leave:
        // Leaving a window hides the hint and forgets the control, so returning to the same
        // control starts its pause again.
        if (watched->isWindowType())
            cancel(true);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        // Seen by the window and then by the widget; either puts the hint away.
        cancel(false);
        break;
    case QEvent::ApplicationDeactivate:
        // Switching away from the application drops both the hint and the pending control.
        cancel(true);
        break;
    default:
        break;
    }
    return false;
}
