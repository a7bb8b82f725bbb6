#include "windowplacement.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

QSize LargestWindowSize(const QWidget *window)
{
    const QScreen *screen = window ? window->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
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
    if (!owner)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(owner->frameGeometry().center());
    if (const QScreen *screen = owner->screen()) {
        const QRect available = screen->availableGeometry();
        frame.moveLeft(qBound(available.left(), frame.left(),
                              qMax(available.left(), available.right() - frame.width() + 1)));
        frame.moveTop(qBound(available.top(), frame.top(),
                             qMax(available.top(), available.bottom() - frame.height() + 1)));
    }
    window->move(frame.topLeft());
}
