#include "sessionsignals.h"

#include <QSocketNotifier>

#ifndef Q_OS_WIN
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

#ifndef Q_OS_WIN

namespace {

constexpr int EndSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The pipe from the handler to the event loop: written only by the handler,
// read only by the notifier.
int g_pipe[2] = {-1, -1};

void WriteSignalNumber(int signal)
{
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    // A full pipe already holds a request: this one may be dropped.
    [[maybe_unused]] const ssize_t written = write(g_pipe[1], &number, 1);
    errno = savedErrno;
}

} // namespace

TSessionEndSignals::TSessionEndSignals(QObject *parent) : QObject(parent)
{
    if (g_pipe[0] < 0 && pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning("Cannot watch for the end of the session: %s", std::strerror(errno));
        return;
    }
    m_notifier = new QSocketNotifier(qintptr(g_pipe[0]), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TSessionEndSignals::ReadRequests);
    struct sigaction action = {};
    action.sa_handler = &WriteSignalNumber;
    sigemptyset(&action.sa_mask);
    // Restarted calls keep Qt's own waits undisturbed; the handler is taken
    // back after one delivery, so a second request ends the process.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int signal : EndSignals)
        sigaction(signal, &action, nullptr);
}

TSessionEndSignals::~TSessionEndSignals()
{
    if (!m_notifier)
        return;
    for (const int signal : EndSignals)
        std::signal(signal, SIG_DFL);
}

void TSessionEndSignals::ReadRequests()
{
    unsigned char numbers[16];
    ssize_t got = 0;
    int first = 0;
    while ((got = read(g_pipe[0], numbers, sizeof numbers)) > 0) {
        if (first == 0)
            first = numbers[0];
    }
    if (first == 0 || m_told)
        return;
    m_told = true;
    emit endRequested(first);
}

#else

TSessionEndSignals::TSessionEndSignals(QObject *parent) : QObject(parent) {}
TSessionEndSignals::~TSessionEndSignals() = default;
void TSessionEndSignals::ReadRequests() {}

#endif
