#pragma once
// A full disk, made without mounting anything: while a TFileSizeLimit lives,
// the system refuses every write that would make a regular file larger than
// the limit (RLIMIT_FSIZE), with EFBIG, exactly where a full disk refuses
// with ENOSPC. For a child process, LimitFileSizeInChild() does the same
// between fork and exec (QProcess::setChildProcessModifier).

#include <QProcess>
#include <QString>

#ifdef Q_OS_UNIX
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#define QUORVALE_HAS_FILE_SIZE_LIMIT 1

class TFileSizeLimit
{
public:
    explicit TFileSizeLimit(rlim_t bytes)
    {
        // The signal would end the process; the failed write is what counts.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        m_active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    TFileSizeLimit(const TFileSizeLimit &) = delete;
    TFileSizeLimit &operator=(const TFileSizeLimit &) = delete;

    bool IsActive() const { return m_active; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_active = false;
};

// Only async-signal-safe calls: this runs in the child before exec.
inline void LimitFileSizeInChild(rlim_t bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

// The system's text for the refusal the limit causes.
inline QString FileTooLargeText()
{
    return QString::fromLocal8Bit(std::strerror(EFBIG));
}
#endif

// Runs the process's program as on a full disk with a limit of 0 or more
// bytes; a negative limit leaves it as it is, as does a system without
// limits.
inline void LimitChildFileSize(QProcess &process, qint64 fileSizeLimit)
{
#ifdef QUORVALE_HAS_FILE_SIZE_LIMIT
    if (fileSizeLimit >= 0)
        process.setChildProcessModifier([fileSizeLimit] { LimitFileSizeInChild(rlim_t(fileSizeLimit)); });
#else
    Q_UNUSED(process);
    Q_UNUSED(fileSizeLimit);
#endif
}
