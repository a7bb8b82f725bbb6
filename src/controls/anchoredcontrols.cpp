/*
 * Keeps each side's control beside its host. A side's setters store values through assign, which
 * emits changed only on a real change. TZupAnchoredControls connects each side's changed to
 * placeSide, and when following the host it also re-places all four sides on the host's Move and
 * Resize events. placeSide feeds the side's place, the host geometry, the control size, the
 * spacing and the deltas to placeFor, then moves the control only if the result differs. Each side
 * maps its own five-value Position onto the shared twenty places through MapSide.
 */
#include "anchoredcontrols.h"

#include <QEvent>

#include <algorithm>

namespace {

// A side's own value mapped onto the twenty places; values outside the
// side's five count as its second one.
TZupAnchoredControl::TZupControlPos MapSide(int value, TZupAnchoredControl::TZupControlPos first)
{
    // For a right side, value 2 gives cpRightTopCorner + 2, which is cpRightCenter; value 7 or -1
    // falls back to index 1, which is cpRightTop.
    const int index = (value >= 0 && value <= 4) ? value : 1;
    return static_cast<TZupAnchoredControl::TZupControlPos>(first + index);
}

} // namespace

TZupAnchoredControl::TZupAnchoredControl(QWidget *host, QObject *parent) : QObject(parent), m_host(host) {}

void TZupAnchoredControl::setControl(QWidget *control)
{
    // Passing the host itself, or the control already held, changes nothing and emits nothing.
    if (control == m_host || control == m_control)
        return;
    // Drops the previous control's destroyed watch, so that control's later deletion cannot clear
    // the new one.
    disconnect(m_controlGone);
    m_control = control;
    if (control) {
        // Cleared here rather than through a weak pointer so that the side
        // reports the change and its owner sees an empty side at once.
        m_controlGone = connect(control, &QObject::destroyed, this, &TZupAnchoredControl::controlDestroyed);
        // placeFor works from the host's geometry, which is in its parent's coordinates, so the
        // control must share that parent to land in the right spot.
        QWidget *hostParent = m_host ? m_host->parentWidget() : nullptr;
        if (hostParent && control->parentWidget() != hostParent) {
            // setParent hides the widget, so it is shown again unless it had been hidden on
            // purpose; a deliberately hidden control stays hidden.
            const bool explicitlyHidden =
                control->isHidden() && control->testAttribute(Qt::WA_WState_ExplicitShowHide);
            control->setParent(hostParent);
            if (!explicitlyHidden)
                control->show();
        }
    }
    // Through the owner's connection, this places the new control at once.
    emit changed();
}

void TZupAnchoredControl::controlDestroyed()
{
    m_control = nullptr;
    // Clears the stale handle so a later setControl does not disconnect a dead connection.
    m_controlGone = {};
    emit changed();
}

void TZupAnchoredControl::setSpacing(int value)
{
    assign(m_spacing, value);
}

void TZupAnchoredControl::setDeltaPosX(int value)
{
    assign(m_deltaPosX, value);
}

void TZupAnchoredControl::setDeltaPosY(int value)
{
    assign(m_deltaPosY, value);
}

void TZupAnchoredControl::setControlPositionMode(TZupControlPositionMode mode)
{
    assign(m_mode, mode);
}

void TZupAnchoredControl::setCustomPosition(TZupControlPos pos)
{
    assign(m_customPosition, pos);
}

void TZupAnchoredControl::setEnabled(bool on)
{
    assign(m_enabled, on);
}

TZupAnchoredControl::TZupControlPos TZupAnchoredControl::effectivePosition() const
{
    // Custom values outside the twenty places fall back to cpTopLeft.
    if (m_mode == cpmCustom)
        return (m_customPosition >= cpTopLeftCorner && m_customPosition <= cpRightBottomCorner)
                   ? m_customPosition
                   : cpTopLeft;
    return sidePosition();
}

QPoint TZupAnchoredControl::placeFor(TZupControlPos place, const QRect &host, QSize size, int s, int dx,
                                     int dy)
{
    // 64-bit sums, then clamped: odd settings must not overflow.
    const qint64 L = host.x(), T = host.y(), W = host.width(), H = host.height();
    const qint64 w = size.width(), h = size.height();
    qint64 x = 0;
    qint64 y = 0;
    switch (place) {
    // Corner places sit diagonally outside the host; spacing applies only along the axis that
    // leaves the host's side.
    case cpTopLeftCorner:
        x = L - w;
        y = T - h - s;
        break;
    case cpTopLeft:
        x = L;
        y = T - h - s;
        break;
    case cpTopCenter:
        // Integer halves round down, so odd widths can lean the control one pixel left: W 101 and
        // w 21 give L+50-10.
        x = L + W / 2 - w / 2;
        y = T - h - s;
        break;
    case cpTopRight:
        x = L + W - w;
        y = T - h - s;
        break;
    case cpTopRightCorner:
        x = L + W;
        y = T - h - s;
        break;
    case cpBottomLeftCorner:
        x = L - w;
        y = T + H + s;
        break;
    case cpBottomLeft:
        x = L;
        y = T + H + s;
        break;
    case cpBottomCenter:
        x = L + W / 2 - w / 2;
        y = T + H + s;
        break;
    case cpBottomRight:
        x = L + W - w;
        y = T + H + s;
        break;
    case cpBottomRightCorner:
        x = L + W;
        y = T + H + s;
        break;
    case cpLeftTopCorner:
        x = L - w - s;
        y = T - h;
        break;
    case cpLeftTop:
        x = L - w - s;
        y = T;
        break;
    case cpLeftCenter:
        x = L - w - s;
        y = T + H / 2 - h / 2;
        break;
    case cpLeftBottom:
        x = L - w - s;
        y = T + H - h;
        break;
    case cpLeftBottomCorner:
        x = L - w - s;
        y = T + H;
        break;
    case cpRightTopCorner:
        x = L + W + s;
        y = T - h;
        break;
    case cpRightTop:
        x = L + W + s;
        y = T;
        break;
    case cpRightCenter:
        x = L + W + s;
        y = T + H / 2 - h / 2;
        break;
    case cpRightBottom:
        x = L + W + s;
        y = T + H - h;
        break;
    case cpRightBottomCorner:
        x = L + W + s;
        y = T + H;
        break;
    }
    // Clamps to ±16,777,216 after the deltas are added, so the int conversion cannot overflow.
    constexpr qint64 limit = 1 << 24;
    return {int(std::clamp<qint64>(x + dx, -limit, limit)), int(std::clamp<qint64>(y + dy, -limit, limit))};
}

TZupAnchoredControl::TZupControlPos TZupTopAnchoredControl::sidePosition() const
{
    return MapSide(m_position, cpTopLeftCorner);
}

TZupAnchoredControl::TZupControlPos TZupBottomAnchoredControl::sidePosition() const
{
    return MapSide(m_position, cpBottomLeftCorner);
}

TZupAnchoredControl::TZupControlPos TZupLeftAnchoredControl::sidePosition() const
{
    return MapSide(m_position, cpLeftTopCorner);
}

TZupAnchoredControl::TZupControlPos TZupRightAnchoredControl::sidePosition() const
{
    return MapSide(m_position, cpRightTopCorner);
}

// ---------------------------------------------------------------------------

TZupAnchoredControls::TZupAnchoredControls(QWidget *host, bool followHost)
    : QObject(host), m_host(host), m_top(new TZupTopAnchoredControl(host, this)),
      m_bottom(new TZupBottomAnchoredControl(host, this)), m_left(new TZupLeftAnchoredControl(host, this)),
      m_right(new TZupRightAnchoredControl(host, this))
{
    for (TZupAnchoredControl *side :
         {static_cast<TZupAnchoredControl *>(m_top), static_cast<TZupAnchoredControl *>(m_bottom),
          static_cast<TZupAnchoredControl *>(m_left), static_cast<TZupAnchoredControl *>(m_right)}) {
        // A change in one side re-places only that side.
        connect(side, &TZupAnchoredControl::changed, this, [this, side] { placeSide(side); });
    }
    // Without a host, nothing is watched, and placeSide returns early anyway.
    if (host && followHost)
        host->installEventFilter(this);
}

void TZupAnchoredControls::placeSide(TZupAnchoredControl *side)
{
    QWidget *control = side ? side->control() : nullptr;
    // An empty or disabled side leaves its control where it is.
    if (!control || !side->isEnabled() || !m_host)
        return;
    const QPoint target =
        TZupAnchoredControl::placeFor(side->effectivePosition(), m_host->geometry(), control->size(),
                                      side->spacing(), side->deltaPosX(), side->deltaPosY());
    // Skipping equal targets avoids needless moves and their Move events.
    if (target != control->pos())
        control->move(target);
}

void TZupAnchoredControls::placeAll()
{
    placeSide(m_top);
    placeSide(m_bottom);
    placeSide(m_left);
    placeSide(m_right);
}

bool TZupAnchoredControls::eventFilter(QObject *watched, QEvent *event)
{
    // The base result is returned, so the host still receives its own events.
    if (watched == m_host && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        placeAll();
    return QObject::eventFilter(watched, event);
}
