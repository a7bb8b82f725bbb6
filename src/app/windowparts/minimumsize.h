#pragma once
// A window's minimum size that follows its layout.
//
// A window given a fixed minimum size (346 x 208 for the main window) no
// longer takes its layout's minimum: Qt lets it shrink below what the
// controls need, and they are clipped or drawn over each other. The keeper
// holds the minimum at the floor or at the layout's minimum, whichever is
// larger, and follows the layout as it changes (a panel that collapses, or
// wraps onto more lines as the window narrows).
//
// A panel named by SetYieldingPanel never adds more than a line of text
// to that minimum: at any width, and on a screen too small for the panel
// whole (a small screen at a large scale factor), it gives up height, its
// content scrolling, so that the window can be made as small as the floor
// allows and its minimum fits the screen.

#include <QObject>
#include <QSize>

class QWidget;
class TZupCollapsiblePanel;

class TMinimumSizeKeeper : public QObject
{
    Q_OBJECT

public:
    // Owned by the window.
    TMinimumSizeKeeper(QWidget *window, QSize floor);

    QSize Floor() const { return m_floor; }
    void SetYieldingPanel(TZupCollapsiblePanel *panel);
    void SetFloor(QSize floor);
    // What the minimum is now: the floor, grown to the layout's minimum.
    QSize Required() const;
    void Update();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void LimitPanelHeight();

    QWidget *m_window;
    QSize m_floor;
    TZupCollapsiblePanel *m_panel = nullptr;
};

// Sets the window's minimum size to floor, kept at least as large as its
// layout needs from now on.
TMinimumSizeKeeper *KeepMinimumSize(QWidget *window, QSize floor);
