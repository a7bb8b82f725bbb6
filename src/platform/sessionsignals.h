#pragma once
// The requests to end that a program on a desktop gets from outside instead
// of a Close: SIGTERM (the session manager, systemd, kill), SIGHUP (the
// terminal or the session went away) and SIGINT (Ctrl+C in the terminal it
// was started from). They arrive as a Qt signal in the event loop, where the
// program may still save its settings; nothing runs inside the signal
// handler but a write into a pipe.

#include <QObject>

class QSocketNotifier;

class TSessionEndSignals : public QObject
{
    Q_OBJECT

public:
    // Takes over the three signals until destroyed; one object at a time.
    explicit TSessionEndSignals(QObject *parent = nullptr);
    ~TSessionEndSignals() override;

signals:
    // Once for the first request. A second one of the same kind ends the
    // process the usual way, so that a program that hangs while it ends can
    // still be stopped.
    void endRequested(int signal);

private:
    void ReadRequests();

    QSocketNotifier *m_notifier = nullptr;
    bool m_told = false;
};
