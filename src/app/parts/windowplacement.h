#pragma once
// Placing the program's secondary windows, and the size a window may take.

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

// Centres window on the window of its parent, kept inside the parent's screen.
// Without a parent the window stays where it is.
void CentreOnOwner(QWidget *window);
