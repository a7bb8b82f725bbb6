/*
 * Debounces settings saves. Input events anywhere in the application, and moves, resizes and state
 * changes of the watched window, restart a single-shot timer whose timeout calls saveIfChanged.
 * SaveNow runs the check at once; it is used on the session manager's commit request and on the
 * end signals. After an end signal the program exits with status 0.
 */
#include "settingskeeper.h"

#include "sessionsignals.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QSessionManager>
#include <QTimer>
#include <QWidget>

TSettingsKeeper::TSettingsKeeper(QWidget *window, std::function<void()> saveIfChanged,
                                 std::function<void()> takeSavedState)
    : QObject(window), m_window(window), m_saveIfChanged(std::move(saveIfChanged)), m_pause(new QTimer(this)),
      m_endSignals(new TSessionEndSignals(this))
{
    m_pause->setSingleShot(true);
    m_pause->setInterval(DefaultDelayMs);
    connect(m_pause, &QTimer::timeout, this, [this] { m_saveIfChanged(); });
    connect(m_endSignals, &TSessionEndSignals::endRequested, this, &TSettingsKeeper::EndRequested);
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &) { SaveNow(); });
    // Every change the user makes starts with an input event; the window's
    // own moves and resizes (the window manager's included) come as events
    // to the window.
    QCoreApplication::instance()->installEventFilter(this);
    // A zero-delay single shot runs takeSavedState once the event loop is running, not inside the
    // constructor.
    QTimer::singleShot(0, this, std::move(takeSavedState));
}

void TSettingsKeeper::SetDelay(int ms)
{
    m_pause->setInterval(ms);
}

void TSettingsKeeper::Touch()
{
    m_pause->start();
}

void TSettingsKeeper::SaveNow()
{
    m_pause->stop();
    m_saveIfChanged();
}

bool TSettingsKeeper::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
    case QEvent::Drop:
    case QEvent::InputMethod:
        Touch();
        break;
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::WindowStateChange:
        // Geometry events from other widgets are ignored; only the window itself counts.
        if (watched == m_window)
            Touch();
        break;
    default:
        break;
    }
    // Returns false, so every event still reaches its target; the filter only watches.
    return false;
}

void TSettingsKeeper::EndRequested(int signal)
{
    SaveNow();
    emit ending(signal);
    QCoreApplication::exit(0);
}
