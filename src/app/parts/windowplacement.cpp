/*
 * Works out where a window may go and how large it may be so that it fits the screens' free areas.
 * The rectangle functions (FitSize, MoveInside, PlaceSavedFrame) do the arithmetic; the widget
 * functions look up the window's screen and frame margins and then call them. A frame is the
 * client size plus margins: the real ones from a visible native window, else
 * EstimatedFrameMargins. Each widget function fits the size first and clamps the place afterwards,
 * so the clamp sees the frame the resized window will have.
 */
#include "windowplacement.h"

#include <QGuiApplication>
#include <QRect>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

// Falls back to the estimate for a hidden or not yet created native window, and for one whose
// platform reports all-zero margins, so a size is never fitted without room for a frame.
QMargins FrameMarginsOf(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    if (handle && handle->isVisible()) {
        const QMargins margins = handle->frameMargins();
        if (!margins.isNull())
            return margins;
    }
    return EstimatedFrameMargins;
}

// May still return null when the application has no screen at all; every caller checks for that.
const QScreen *ScreenOf(const QWidget *window)
{
    if (const QScreen *screen = window->screen())
        return screen;
    return QGuiApplication::primaryScreen();
}

// The window's frame as it will be on the screen: its real frame once it
// has been shown, else its size with room for the frame it will get.
QRect ExpectedFrame(const QWidget *window)
{
    // Before the first show, an 800x600 window with the estimated margins (8, 36, 8, 8) gives a
    // 816x644 frame at its current top-left.
    return QRect(window->frameGeometry().topLeft(), window->size().grownBy(FrameMarginsOf(window)));
}

// Shrinks the window to the screen's free area, with room for its frame.
void FitSizeToScreen(QWidget *window, const QRect &available)
{
    const QSize size =
        FitSize(window->size(), window->minimumSize(), available.size(), FrameMarginsOf(window));
    // Resizes only on a real change.
    if (size != window->size())
        window->resize(size);
}

// The square of the distance between two rectangles; 0 when they meet.
qint64 SquaredDistance(const QRect &a, const QRect &b)
{
    // An axis gap is positive only when one rectangle lies wholly to one side of the other: a
    // spanning x 0..99 and b starting at 150 give dx = 51. Squares are taken in 64 bits so large
    // gaps cannot overflow.
    const qint64 dx = std::max({0, b.left() - a.right(), a.left() - b.right()});
    const qint64 dy = std::max({0, b.top() - a.bottom(), a.top() - b.bottom()});
    return dx * dx + dy * dy;
}

qint64 AreaOf(const QRect &r)
{
    // An empty rectangle, such as the intersection of two that do not meet, counts as 0.
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}

bool LiesOn(const QRect &frame, const QList<QRect> &areas)
{
    // The areas are joined into one region, so a frame across two touching monitors still lies on
    // them; any uncovered pixel, such as a gap between monitors, leaves a remainder.
    QRegion covered;
    for (const QRect &area : areas)
        covered += area;
    return QRegion(frame).subtracted(covered).isEmpty();
}

// The area that shows most of the title bar, else the one nearest to it.
QRect HomeArea(const QRect &titleBar, const QList<QRect> &areas)
{
    const auto showsMore = [&titleBar](const QRect &a, const QRect &b) {
        return AreaOf(a & titleBar) < AreaOf(b & titleBar);
    };
    // Callers pass at least one area. On a tie std::max_element keeps the first, so the primary
    // screen wins when the areas come from AvailableScreenAreas.
    const QRect best = *std::max_element(areas.cbegin(), areas.cend(), showsMore);
    if (AreaOf(best & titleBar) > 0)
        return best;
    const auto nearer = [&titleBar](const QRect &a, const QRect &b) {
        return SquaredDistance(a, titleBar) < SquaredDistance(b, titleBar);
    };
    return *std::min_element(areas.cbegin(), areas.cend(), nearer);
}

} // namespace

QRect PlaceSavedFrame(QRect frame, const QList<QRect> &areas, int titleBarHeight, QSize minimum)
{
    if (areas.isEmpty() || LiesOn(frame, areas))
        return frame;
    // The strip is never taller than the frame itself.
    const QRect titleBar(frame.topLeft(), QSize(frame.width(), std::min(titleBarHeight, frame.height())));
    const QRect home = HomeArea(titleBar, areas);
    // The minimum is applied after the bound, so it wins over a smaller screen: 3000x2000 on a
    // 1920x1040 area with minimum 400x300 becomes 1920x1040.
    frame.setSize(frame.size().boundedTo(home.size()).expandedTo(minimum));
    return MoveInside(frame, home);
}

QList<QRect> AvailableScreenAreas()
{
    QList<QRect> areas;
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (primary)
        areas.append(primary->availableGeometry());
    // The primary screen is skipped here because it was appended first.
    for (const QScreen *screen : QGuiApplication::screens())
        if (screen != primary)
            areas.append(screen->availableGeometry());
    return areas;
}

QSize RoomOnScreen(const QWidget *window)
{
    const QScreen *screen = ScreenOf(window);
    if (!screen)
        return LargestWindowSize(window);
    return screen->availableGeometry().size().shrunkBy(FrameMarginsOf(window));
}

QSize FitSize(QSize size, QSize minimum, QSize available, QMargins frame)
{
    // shrunkBy takes left+right and top+bottom off: 2000x1200 in 1920x1040 with margins (8, 36, 8,
    // 8) gives room 1904x996, and so 1904x996.
    const QSize room = available.shrunkBy(frame);
    return QSize(std::max(std::min(size.width(), room.width()), minimum.width()),
                 std::max(std::min(size.height(), room.height()), minimum.height()));
}

QRect MoveInside(QRect frame, QRect available)
{
    // right() is inclusive, so right() - width + 1 is the last left edge that keeps the frame
    // inside. The std::max keeps the upper bound no lower than the lower one when the frame is
    // wider than the area, which pins the frame to the area's left edge.
    frame.moveLeft(std::clamp(frame.left(), available.left(),
                              std::max(available.left(), available.right() - frame.width() + 1)));
    frame.moveTop(std::clamp(frame.top(), available.top(),
                             std::max(available.top(), available.bottom() - frame.height() + 1)));
    return frame;
}

void FitToScreen(QWidget *window)
{
    const QScreen *screen = ScreenOf(window);
    // The window manager sizes maximized and full-screen windows itself.
    if (!screen || window->isMaximized() || window->isFullScreen())
        return;
    const QRect available = screen->availableGeometry();
    FitSizeToScreen(window, available);
    // WA_Moved is set only once code has given the window an explicit position.
    if (!window->testAttribute(Qt::WA_Moved))
        return;
    const QRect frame = ExpectedFrame(window);
    const QRect inside = MoveInside(frame, available);
    if (inside.topLeft() != frame.topLeft())
        window->move(inside.topLeft());
}

QSize LargestWindowSize(const QWidget *window)
{
    const QScreen *screen = window ? window->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // A ratio below 1 is treated as 1; at ratio 2 each side is at most 8192 logical pixels.
    const qreal ratio = screen ? std::max<qreal>(screen->devicePixelRatio(), 1) : 1;
    const int side = int(std::floor(MaxWindowSideDevicePixels / ratio));
    QSize largest(side, side);
    if (screen && !screen->virtualGeometry().isEmpty())
        largest = largest.boundedTo(screen->virtualGeometry().size());
    return largest;
}

void CentreOnOwner(QWidget *window)
{
    const QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    const QScreen *screen = owner ? ScreenOf(owner) : ScreenOf(window);
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    FitSizeToScreen(window, available);
    if (!owner)
        return;
    // Centred by the frame it has now, kept inside by the one it will have.
    QRect centred = window->frameGeometry();
    centred.moveCenter(owner->frameGeometry().center());
    // The size used for clamping also counts a frame the window does not have yet.
    const QRect frame(centred.topLeft(), ExpectedFrame(window).size());
    window->move(MoveInside(frame, available).topLeft());
}
