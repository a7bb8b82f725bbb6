#pragma once

#include <QFrame>

// A one-pixel line between areas of a window, filled with its palette's
// window colour; screen readers hear a separator, not a frame.
class TZupSeparatorLine : public QFrame
{
    Q_OBJECT
public:
    explicit TZupSeparatorLine(QWidget *parent = nullptr);
};
