#include "minimumsize.h"

#include <QEvent>
#include <QLayout>
#include <QWidget>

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
    const QSize required = Required();
    if (m_window->minimumSize() != required)
        m_window->setMinimumSize(required);
}

bool TMinimumSizeKeeper::eventFilter(QObject *watched, QEvent *event)
{
    // The layout has handled a layout request by the time filters see it.
    if (watched == m_window && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize))
        Update();
    return QObject::eventFilter(watched, event);
}

TMinimumSizeKeeper *KeepMinimumSize(QWidget *window, QSize floor)
{
    return new TMinimumSizeKeeper(window, floor);
}
