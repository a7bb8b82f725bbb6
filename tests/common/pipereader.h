#pragma once
// Reads a named pipe to its end on a thread of its own. A writer's open
// blocks until the pipe has a reader, so the test starts this before it
// writes, then takes what came through.

#include <QByteArray>
#include <QFile>

#include <fcntl.h>

#include <thread>

class TPipeReader
{
public:
    // The pipe's name as the system spells it, so any bytes will do.
    explicit TPipeReader(const QByteArray &path)
        : m_thread([this, path] {
              QFile pipe;
              const int descriptor = ::open(path.constData(), O_RDONLY);
              if (descriptor >= 0 && pipe.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
                  m_received = pipe.readAll();
          })
    {}
    explicit TPipeReader(const QString &path) : TPipeReader(QFile::encodeName(path)) {}
    ~TPipeReader() { Wait(); }
    TPipeReader(const TPipeReader &) = delete;
    TPipeReader &operator=(const TPipeReader &) = delete;

    // All that was written, once the writer has closed the pipe.
    QByteArray Received()
    {
        Wait();
        return m_received;
    }

private:
    void Wait()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    QByteArray m_received; // before m_thread: filled by it
    std::thread m_thread;
};
