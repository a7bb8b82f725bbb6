#pragma once
// The one place that talks to the operating system. Everything above this
// layer is portable Qt and standard C++.

#include "errors.h"

#include <QByteArray>
#include <QString>
#include <QStringConverter>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>

#include <cstddef>
#include <optional>

namespace platform {

// An operating-system failure: the code the system reported and the message
// built from it ("System Error.  Code: %d.\r\n%s%s", or "A call to an OS
// function failed" for code 0).
class EOSError : public EQuorvaleError
{
public:
    EOSError(int code, const QString &message);
    int Code() const noexcept { return m_code; }

private:
    int m_code;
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

// Milliseconds since 1970-01-01 00:00 UTC by the system's real-time clock.
quint64 UnixTimeMilliseconds();

// --- Byte streams of a console program --------------------------------------

// The standard streams as the system numbers them.
inline constexpr int StandardInput = 0;
inline constexpr int StandardOutput = 1;
inline constexpr int StandardError = 2;

// The arguments a console program was started with, its own path first.
// Linux arguments are bytes: a byte that is not part of valid UTF-8 becomes
// the lone surrogate U+DC80 to U+DCFF, so ArgumentBytes() gives it back.
QStringList ConsoleArguments(int argc, char **argv);

// The bytes of an argument (or of text built from one) as the system
// delivered them: UTF-8, with the stand-ins of ConsoleArguments() turned
// back into their bytes. On Windows plain UTF-8.
QByteArray ArgumentBytes(QStringView text);

// --- Files named by arguments Qt cannot spell -------------------------------
// Qt's file classes take names as text; a Linux file name that is not UTF-8
// needs the system's calls. Only for names with such bytes: the others go
// through Qt as usual. Never true on Windows.
bool HasRawNameBytes(QStringView argument);

// Opens an existing file for reading; -1 with errno set on failure.
int OpenRawNameForReading(QStringView argument);

// Writes the whole buffer to a stream, resuming after partial writes and
// interrupted calls. Returns 0, or the system's error code (errno).
int WriteAll(int stream, const char *data, std::size_t size);

// Asks the system to put a written file's bytes on the disk (fsync). Returns
// 0, or the system's error code; a file that cannot be synced (a device)
// counts as done.
int SyncFileToDisk(int handle);

// Starts putting a range of a file being written on the disk, without
// waiting: the sync at the end then has only the last bytes left to wait
// for. A hint; where the system has no such call it does nothing.
void StartWriteBack(int handle, qint64 offset, qint64 length);

// True for the error code of a write into a pipe whose reader has gone.
bool IsBrokenPipe(int code);

// Prepares a console program's streams: writing into a closed pipe then
// fails with an error code instead of ending the process by a signal, and
// the standard streams carry bytes unchanged (no CR LF translation).
void PrepareConsoleStreams();

// Catches Ctrl+C and termination requests so that a long run can stop
// between two blocks and clean up. InterruptSignal() gives the signal caught,
// or 0; EndByInterruptSignal() then ends the process the way that signal
// would have, so the caller sees the usual status.
void CatchInterruptSignals();
int InterruptSignal();
[[noreturn]] void EndByInterruptSignal(int signal);

// Low 32 bits of the high-resolution counter, used once to seed the
// pseudo-random generator.
quint32 HighResolutionCounter();

// Whether a window system can be reached: always on Windows and macOS;
// elsewhere an X11 or Wayland display must be named in the environment.
bool HasDisplayServer();

// Whether a display named in the environment answers: a local X server's or
// a Wayland compositor's socket accepts a connection. A display that cannot
// be checked from here (an X server on another host) counts as reachable, so
// only a display known to be gone gives false. Always true on Windows and
// macOS.
bool DisplayServerReachable();

// The socket of a local X server for a DISPLAY value (":0", ":1.0",
// "unix:2" give "/tmp/.X11-unix/X0" and so on); empty for an X server on
// another host or a value of another form.
QString LocalX11SocketPath(QStringView display);

// --- The system's conventions -----------------------------------------------

// Whether the program is built for Windows, for the rules the rest of the
// program states for each system (where the shipped files are) and tests
// for both.
#ifdef Q_OS_WIN
inline constexpr bool BuiltForWindows = true;
#else
inline constexpr bool BuiltForWindows = false;
#endif

// Whether an option may start with '/' as well as '-', as is the custom on
// Windows.
inline constexpr bool SlashStartsOptions = BuiltForWindows;

// The command line as the one text Windows hands a program (GetCommandLine);
// empty where the system hands over only the split arguments.
std::optional<QString> SystemCommandLine();

// The locale identifier of the program's main thread (GetThreadLocale),
// which names the user's language on Windows; empty elsewhere, where the
// language comes from the environment.
std::optional<quint32> ThreadLocaleId();

// Whether a file name says which folder it is in rather than naming a file
// of a folder given elsewhere: a '/' anywhere, on Windows also '\' or a
// drive's ':'.
bool NameHasFolderPart(QStringView name);

// The folder under which each program keeps its per-user settings in a
// folder of its own (XDG_CONFIG_HOME, else ~/.config); empty on Windows,
// where a program keeps its settings beside it.
QString UserConfigFolder();

// How the system's text files are encoded.
struct TTextFileEncoding
{
    QStringConverter::Encoding Encoding;
    bool ByteOrderMark; // a UTF-8 byte-order mark starts the file
};

// Windows keeps its ANSI code page for text files, with a byte-order mark
// when that code page is UTF-8; elsewhere UTF-8 without one is the rule.
TTextFileEncoding TextFileEncoding();

} // namespace platform
