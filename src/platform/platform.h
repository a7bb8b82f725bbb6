#pragma once
// The one place that talks to the operating system. Everything above this
// layer is portable Qt and standard C++.

#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <stdexcept>

namespace platform {

// An operating-system failure: the code the system reported and the message
// built from it ("System Error.  Code: %d.\r\n%s%s", or "A call to an OS
// function failed" for code 0).
class EOSError : public std::runtime_error
{
public:
    EOSError(int code, const QString &message);
    int Code() const noexcept { return m_code; }
    QString Message() const { return m_message; }

private:
    int m_code;
    QString m_message;
};

// Builds the error of a failed system call from its code and the system's
// own message text for that code.
EOSError MakeOSError(int code);

// The system's own message text for an error code (strerror / FormatMessage).
QString SystemErrorMessage(int code);

// Fills the buffer from the system's cryptographic random source; raises
// EOSError when the source fails.
void FillRandomBytes(void *buffer, std::size_t size);

// One fresh GUID from the system, as its 16-byte memory image. On Windows
// this is CoCreateGuid; elsewhere random bytes with the version-4 and
// variant-10xx bits set. Raises EOSError on failure.
void CreateSystemGuid(unsigned char (&bytes)[16]);

// Tells the system that a large buffer about to be filled will be used
// whole, so that it may back it with large pages instead of taking one page
// fault per 4 KiB. Only a hint: nothing happens where it is not supported.
void AdviseLargeBuffer(void *buffer, std::size_t size);

// Low 32 bits of the high-resolution counter, used once to seed the
// pseudo-random generator.
quint32 HighResolutionCounter();

// Whether a window system can be reached: always on Windows and macOS;
// elsewhere an X11 or Wayland display must be named in the environment.
bool HasDisplayServer();

} // namespace platform
