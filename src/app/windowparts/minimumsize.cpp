#include "minimumsize.h"

#include "collapsiblepanel.h"
#include "windowplacement.h"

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

void TMinimumSizeKeeper::FitPanelToScreen()
{
    QLayout *layout = m_window->layout();
    if (!m_panel || !layout)
        return;
    layout->activate();
    // What the rest of the window needs does not depend on the limit.
    const int rest = layout->totalMinimumSize().height() - m_panel->contentMinimumHeight();
    const int room = RoomOnScreen(m_window).height();
    // Two lines of text at least, however small the screen: the panel
    // still shows what it holds, a line at a time.
    const int least = 2 * m_panel->fontMetrics().height();
    m_panel->setContentHeightLimit(std::max(room - rest, least));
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
    FitPanelToScreen();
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
