#include "minimumsize.h"

#include "collapsiblepanel.h"

#include <QEvent>
#include <QLayout>
#include <QWidget>

#include <algorithm>

TMinimumSizeKeeper::TMinimumSizeKeeper(QWidget *window, QSize floor)
    : QObject(window), m_window(window), m_floor(floor)
{
    setObjectName(QStringLiteral("MinimumSizeKeeper"));
    window->installEventFilter(this);
    Update();
}

void TMinimumSizeKeeper::SetFloor(QSize floor)
{
    m_floor = floor;
    Update();
}

void TMinimumSizeKeeper::SetYieldingPanel(TZupCollapsiblePanel *panel)
{
    m_panel = panel;
    Update();
}

void TMinimumSizeKeeper::LimitPanelHeight()
{
    if (!m_panel)
        return;
    // The panel's content may give up all but a line of text, whatever the
    // width and the screen: its height then never pushes the window's
    // minimum past the floor or off the screen, and the content scrolls
    // instead. While there is room the layout gives it its whole height.
    m_panel->setContentHeightLimit(m_panel->fontMetrics().height());
}

QSize TMinimumSizeKeeper::Required() const
{
    QSize required = m_floor;
    if (QLayout *layout = m_window->layout()) {
        // The layout works out its needs first (the window itself may hold a
        // stale minimum).
        layout->activate();
        required = required.expandedTo(layout->totalMinimumSize());
    }
    return required;
}

void TMinimumSizeKeeper::Update()
{
    LimitPanelHeight();
    const QSize required = Required();
    if (m_window->minimumSize() != required)
        m_window->setMinimumSize(required);
}

bool TMinimumSizeKeeper::eventFilter(QObject *watched, QEvent *event)
{
    // The layout has handled a layout request by the time filters see it.
    // A window moved to another screen has another room.
    if (watched == m_window &&
        (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize ||
         event->type() == QEvent::ScreenChangeInternal || event->type() == QEvent::Show))
        Update();
    return QObject::eventFilter(watched, event);
}

TMinimumSizeKeeper *KeepMinimumSize(QWidget *window, QSize floor)
{
    return new TMinimumSizeKeeper(window, floor);
}
