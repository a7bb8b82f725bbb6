#pragma once
// Placing the program's windows so that they fit the screen they open on,
// at any scale factor, and the size a window may take.

#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

// Larger sides than this (in device pixels) exceed what Qt's paint engine
// and the window systems accept for one window's backing store.
inline constexpr int MaxWindowSideDevicePixels = 16384;

// The largest size the window may be given: the virtual desktop (every
// monitor together) of its screen, each side at most
// MaxWindowSideDevicePixels device pixels. A larger window only costs
// memory (gigabytes for its backing store) and shows nothing more.
QSize LargestWindowSize(const QWidget *window);

// What a window manager's frame adds around a window that has none yet:
// title bar and borders, estimated generously. A window that has been shown
// reports its real frame instead.
inline constexpr QMargins EstimatedFrameMargins(8, 36, 8, 8);

// `size` made small enough that, framed, it fits in `available`; never below
// `minimum`, even when the screen is smaller still.
QSize FitSize(QSize size, QSize minimum, QSize available, QMargins frame);
// `frame` moved so that it lies inside `available`; a frame larger than the
// area keeps its top-left corner on it, so that the title bar stays in reach.
QRect MoveInside(QRect frame, QRect available);

// Where a saved frame opens among the available areas of the screens (any
// number of monitors, side by side or not). A frame that lies on them stays
// where it is, even across two of them. Any other frame is moved inside one
// screen's area and, when larger, shrunk to it (never below `minimum` plus
// the frame): the screen that shows most of its title bar (the top
// titleBarHeight of the frame), or the one nearest to the title bar when no
// screen shows any of it (the monitor it was on has gone). Without areas the
// frame is returned as it is.
QRect PlaceSavedFrame(QRect frame, const QList<QRect> &areas, int titleBarHeight, QSize minimum);

// The available areas of every screen, the primary screen's first.
QList<QRect> AvailableScreenAreas();

// The largest size the window may take so that, framed, it fits the free
// area of its screen.
QSize RoomOnScreen(const QWidget *window);

// Fits a window to the available area of its screen: its size always, its
// place only when it has one (a window placed by no one is left to the
// window manager).
void FitToScreen(QWidget *window);

// Centres window on the window of its parent, fitted to the parent's screen.
// Without a parent the window is only fitted to its screen.
void CentreOnOwner(QWidget *window);
